#pragma once
// The mouse pointer around a chart computation: the hourglass while it runs, the normal arrow
// afterwards. The horoscope code has no windows, so the program installs the function that
// changes the pointer (tests install a recorder); without one the calls do nothing.
namespace morvalen::horoscope {

using Mauszeiger_Funktion = void (*)(bool sanduhr);

// Installs f (nullptr: none). Returns the function installed before.
Mauszeiger_Funktion Set_Mauszeiger_Funktion(Mauszeiger_Funktion f);
// The hourglass (true) or the normal arrow (false).
void Mauszeiger(bool sanduhr);

}  // namespace morvalen::horoscope
