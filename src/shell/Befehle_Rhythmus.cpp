#include "shell/Befehle_Rhythmus.h"

#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "shell/Drucker.h"
#include "shell/Morvalen_Main.h"
#include "timegraphics/RH7.h"
#include "timegraphics/fRh7.h"
#include "wheel/GrafikHost.h"

namespace morvalen::shell {

void Installiere_Rhythmusbefehle(Morvalen_Main& main) {
    using timegraphics::fRh7;
    // The rhythm runs through the houses: a chart without them, or of a kind whose cusps are not
    // the person's own, gets the message instead of a table built on missing cusps.
    const auto rhythmus = [&main] {
        if (!timegraphics::RH7::Rhythmus_moeglich(Horoskop_akt)) {
            platform::MsgBox(main.Rh7_Meldung(), platform::vbOKOnly, main.Rh7_Titel());
            return;
        }
        fRh7::Show(main.mdiArea());
    };
    main.Befehl(QStringLiteral("Men_Extra_Rhythmus"), rhythmus);
    main.Befehl(QStringLiteral("TB_Com_RH7"), rhythmus);
    fRh7::Druck_Hook() = [&main](const std::function<void(platform::Surface&)>& seite) { Drucke_Seite(main, seite); };

    wheel::GrafikHost& host = wheel::grafikHost();
    auto andere = host.Begleiter_Schliessen;
    host.Begleiter_Schliessen = [andere] {
        fRh7::Unload();
        if (andere) andere();
    };
}

}  // namespace morvalen::shell
