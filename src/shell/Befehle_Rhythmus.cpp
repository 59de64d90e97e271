#include "shell/Befehle_Rhythmus.h"

#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "shell/Morvalen_Main.h"
#include "timegraphics/RH7.h"
#include "timegraphics/fRh7.h"
#include "timegraphics/fRh7_druck.h"
#include "wheel/GrafikHost.h"

namespace morvalen::shell {

void Installiere_Rhythmusbefehle(Morvalen_Main& main) {
    using timegraphics::fRh7;
    using timegraphics::fRh7_druck;
    // The rhythm runs through the houses: a chart without them gets the message instead of a table
    // built on missing cusps; any chart with them, of whatever kind, gets its rhythm.
    const auto mitHaeusern = [&main](auto oeffnen) {
        return [&main, oeffnen] {
            if (!timegraphics::RH7::Rhythmus_moeglich(Horoskop_akt)) {
                platform::MsgBox(main.Rh7_Meldung(), platform::vbOKOnly, main.Rh7_Titel());
                return;
            }
            oeffnen(main.mdiArea());
        };
    };
    const auto rhythmus = mitHaeusern([](QMdiArea* area) { fRh7::Show(area); });
    main.Befehl(QStringLiteral("Men_Extra_Rhythmus"), rhythmus);
    main.Befehl(QStringLiteral("TB_Com_RH7"), rhythmus);
    main.Befehl(QStringLiteral("Men_Druck_Rh7"), mitHaeusern([](QMdiArea* area) { fRh7_druck::Show(area); }));

    wheel::GrafikHost& host = wheel::grafikHost();
    auto andere = host.Begleiter_Schliessen;
    host.Begleiter_Schliessen = [andere] {
        // The print dialog prints the chart on show: it goes with it.
        fRh7_druck::Unload();
        fRh7::Unload();
        if (andere) andere();
    };
}

}  // namespace morvalen::shell
