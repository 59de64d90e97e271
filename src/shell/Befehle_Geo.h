#pragma once
// The astro-map commands: "&Geo" in the Extras menu and its toolbar button open the map of the
// chart on show, which must have houses. While the map is open the print dialog prints it, and
// the map closes with the chart window.

namespace morvalen::shell {

class Morvalen_Main;

void Installiere_Geobefehle(Morvalen_Main& main);

// The command: the map of Horoskop_akt, or the message that a chart without houses has none.
void Men_Extra_Geo_Click(Morvalen_Main& main);

}  // namespace morvalen::shell
