#pragma once
// The time correction: "&Korrektur" opens its window (or brings it to the front); the window
// closes with the chart window. The tool panel under the data panel finds the chart's notes file
// through the main window, and the map page of the place editor opens in the user's browser.

namespace morvalen::shell {

class Morvalen_Main;

void Installiere_Korrekturbefehle(Morvalen_Main& main);

}  // namespace morvalen::shell
