#pragma once
// The settings menu ("&Einstellungen"): each entry opens its settings dialog modally.

namespace morvalen::shell {

class Morvalen_Main;

// Connects the settings entries whose dialogs exist.
void Installiere_Einstellungsbefehle(Morvalen_Main& main);

}  // namespace morvalen::shell
