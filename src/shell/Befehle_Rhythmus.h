#pragma once
// The seven-year rhythm commands: the extras entry and the toolbar button open the rhythm window,
// the print entry the rhythm print dialog, each for a chart with houses.

namespace morvalen::shell {

class Morvalen_Main;

void Installiere_Rhythmusbefehle(Morvalen_Main& main);

}  // namespace morvalen::shell
