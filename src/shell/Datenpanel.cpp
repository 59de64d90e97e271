/*
 * Hands the shared graphic host callbacks that measure, show, move and close the data panel, so
 * that its caller needs to know only the host.
 */
#include "shell/Datenpanel.h"

#include <QMdiArea>
#include <QPointer>

#include "shell/Morvalen_Main.h"
#include "texts/Horoskop_Daten.h"
#include "wheel/GrafikHost.h"

namespace morvalen::shell {

void Installiere_Datenpanel(Morvalen_Main& main) {
    using texts::Horoskop_Daten;
    wheel::GrafikHost& host = wheel::grafikHost();
    // The hooks may outlive the main window; without its area the panel stands alone.
    QPointer<QMdiArea> flaeche = main.mdiArea();
    auto bereich = [flaeche] { return flaeche.data(); };
    host.Daten_Breite = [bereich] { return Horoskop_Daten::Load(bereich())->BreiteTwips(); };
    host.Daten_Anzeigen = [bereich] {
        Horoskop_Daten* panel = Horoskop_Daten::Load(bereich());
        panel->show();
        panel->Horoskop_Daten_Update();
    };
    host.Daten_Rechts_von = [](int x) {
        if (Horoskop_Daten* panel = Horoskop_Daten::instance()) panel->Rechts_von(x);
    };
    // The earlier callback is copied before the member is overwritten, so the new one can still
    // call it after unloading the panel; an empty one is skipped.
    auto andere = host.Begleiter_Schliessen;
    host.Begleiter_Schliessen = [andere] {
        Horoskop_Daten::Unload();
        if (andere) andere();
    };
}

}  // namespace morvalen::shell
