#include "shell/Befehle_Druck.h"

#include "print/Druck_Layout.h"
#include "print/Druckausgabe.h"
#include "print/Print.h"
#include "shell/Drucker.h"
#include "shell/Global.h"
#include "shell/Morvalen_Main.h"

namespace morvalen::shell {

void Installiere_Druckbefehle(Morvalen_Main& main) {
    Print::Set_Drucker(&Programm_Drucker());
    Print::seitenteile().Energie_Grafik_offen = [] { return Energie_Grafik_offen == 1; };
    Morvalen_Main* fenster = &main;
    const auto drucken = [fenster] { Druck_Layout::Show(fenster); };
    main.Befehl(QStringLiteral("Men_Druck_Grafik"), drucken);
    main.Befehl(QStringLiteral("TB_Com_Print"), drucken);
}

}  // namespace morvalen::shell
