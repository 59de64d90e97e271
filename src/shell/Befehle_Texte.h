#pragma once
// The commands of the interpretation texts: "&Interpretationshilfe" and its toolbar button open
// the text panel under the chart window, "&Horoskopelemente" the general texts window; the text
// panel closes with the chart window. "Interpretationstexte &Drucken" and the print menu's
// "&Interpretationstexte" open the text print dialog.

namespace morvalen::shell {

class Morvalen_Main;

void Installiere_Textbefehle(Morvalen_Main& main);

}  // namespace morvalen::shell
