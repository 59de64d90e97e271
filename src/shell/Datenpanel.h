#pragma once
// The data panel beside the chart window: the chart window loads it while it sizes itself (and
// takes the panel's real width), shows and refills it when it opens and on every tick of the
// animated current sky, and closes it when it closes.

namespace morvalen::shell {

class Morvalen_Main;

// Fills the chart window's panel hooks for this main window. The windows that close with the
// chart window and were installed before stay installed.
void Installiere_Datenpanel(Morvalen_Main& main);

}  // namespace morvalen::shell
