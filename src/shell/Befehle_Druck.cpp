/*
 * Ties two print dialogs to a menu entry and a toolbar button each, the pair sharing one handler.
 */
#include "shell/Befehle_Druck.h"

#include "print/Druck_Layout.h"
#include "print/Druckausgabe.h"
#include "print/Print.h"
#include "print/Seriendruck.h"
#include "shell/Global.h"
#include "shell/Morvalen_Main.h"

namespace morvalen::shell {

void Installiere_Druckbefehle(Morvalen_Main& main) {
    Print::Seitenteile_einsetzen();
    // The flag is read at each call, not at installation, so the answer follows it as it changes;
    // only the value 1 counts as open.
    Print::seitenteile().Energie_Grafik_offen = [] { return Energie_Grafik_offen == 1; };
    Morvalen_Main* fenster = &main;
    const auto drucken = [fenster] { Druck_Layout::Show(fenster); };
    main.Befehl(QStringLiteral("Men_Druck_Grafik"), drucken);
    main.Befehl(QStringLiteral("TB_Com_Print"), drucken);
    // The serial print works on stored charts: it needs no open chart.
    const auto serie = [fenster] { Seriendruck::Show(fenster); };
    main.Befehl(QStringLiteral("Men_Seriendruck"), serie);
    main.Befehl(QStringLiteral("TB_Com_Printserie"), serie);
}

}  // namespace morvalen::shell
