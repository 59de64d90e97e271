#pragma once
// The entry dialogs of the derived charts in the dialog register: the solar return, progression
// and direction, combin and composite, and synastry; and the keywords editor and the extended
// search of the horoscope browser. Installed before the chart commands, which
// enable the entries whose dialogs exist.
namespace morvalen::shell {

void Installiere_Eingabedialoge();

}  // namespace morvalen::shell
