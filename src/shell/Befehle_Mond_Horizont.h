#pragma once
// The Extras commands on the chart on show: the new and full moons of a year over the wheel
// ("&Voll-/Neumonde" and its toolbar button), the fertility cycle ("&Fruchtbarkeitszyklus") and
// the horizon chart ("&Horizontsystem"). They belong to the commands that only a radix or combin
// on show enables.

namespace morvalen::shell {

class Morvalen_Main;

// Connects the three commands to their menu entries and the toolbar button.
void Installiere_Mond_Horizont_Befehle(Morvalen_Main& main);

// The horizon command: turns the chart on show into its horizon chart (not stored) and redraws
// the open chart window as its horizon diagram.
void Men_Extra_Horizont_Click(Morvalen_Main& main);

}  // namespace morvalen::shell
