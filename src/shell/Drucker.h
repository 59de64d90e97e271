#pragma once
// The program's one printer object: the printer set-up changes it, and all printing uses it.
class QPrinter;

namespace morvalen::shell {

QPrinter& Programm_Drucker();

}  // namespace morvalen::shell
