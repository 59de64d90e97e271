#pragma once
// The commands of the analysis views: the distribution diagrams ("Verteilungs&diagramm" and its
// toolbar button, with a radix or combin on show) and the energy relationships on the same radix,
// a stored radix or a stored combin (submenu "Energie-&Beziehungen"). Also the hooks through
// which the print dialog and the chart page print these views while they are open, and their
// closing together with the chart window.

namespace morvalen::shell {

class Morvalen_Main;

void Installiere_Ansichtenbefehle(Morvalen_Main& main);

}  // namespace morvalen::shell
