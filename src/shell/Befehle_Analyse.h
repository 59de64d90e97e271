#pragma once
// The Extras commands of the midpoint list ("Halb&summen" and its toolbar button) and of the
// aspect finder ("&Aspekte suchen"), and the printer path of the midpoint list's print button.

namespace morvalen::shell {

class Morvalen_Main;

void Installiere_Analysebefehle(Morvalen_Main& main);

}  // namespace morvalen::shell
