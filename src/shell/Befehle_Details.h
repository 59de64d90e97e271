#pragma once
// The hidden Extras entries "&Detail Grad" (the detail view) and "&Ansicht Fullscreen" (the
// full-screen view), and the redrawing of the wheel and the data panel after a detail level
// changed.

namespace morvalen::shell {

class Morvalen_Main;

void Installiere_Detailbefehle(Morvalen_Main& main);

}  // namespace morvalen::shell
