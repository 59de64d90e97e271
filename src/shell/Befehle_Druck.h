#pragma once
// The print commands of the main window: "&Grafik ..." in the print menu and the toolbar's print
// button open the print dialog, "&Seriendruck" and its toolbar button the serial print. Printing
// uses the program's printer (the one the printer set-up changes); the energy view's open flag
// tells the chart page what to print.

namespace morvalen::shell {

class Morvalen_Main;

void Installiere_Druckbefehle(Morvalen_Main& main);

}  // namespace morvalen::shell
