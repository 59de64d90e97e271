#pragma once
// The print settings of the settings menu: "G&rafikparameter für Druck" opens the print-layout
// editor, "&Visitenkarte" the business-card dialog, both modal.

namespace morvalen::shell {

class Morvalen_Main;

void Installiere_Druckeinstellungen(Morvalen_Main& main);

}  // namespace morvalen::shell
