#include "shell/Befehle_Geo.h"

#include "analysis/FormGeo.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "print/Druck_Layout.h"
#include "shell/Morvalen_Main.h"
#include "wheel/GrafikHost.h"

namespace morvalen::shell {

using analysis::FormGeo;

void Men_Extra_Geo_Click(Morvalen_Main& main) {
    // A chart whose houses could not be computed (Placidus beyond the polar circles keeps its
    // system with a cusp 1 of -1) has none, as one without a house system.
    if (!Horoskop_akt.Hat_Haeuser()) {
        // The same German text in both languages.
        platform::MsgBox(QStringLiteral("Die Geo-Funktion kann nur ausgeführt werden, wenn für das Horoskop Häuser "
                                        "berechnet wurden"),
                         QStringLiteral("Keine Häuser berechnet"));
        return;
    }
    FormGeo::Show(main.mdiArea());
}

void Installiere_Geobefehle(Morvalen_Main& main) {
    Morvalen_Main* fenster = &main;
    const auto geo = [fenster] { Men_Extra_Geo_Click(*fenster); };
    main.Befehl(QStringLiteral("Men_Extra_Geo"), geo);
    main.Befehl(QStringLiteral("TB_Com_Geo"), geo);

    Druck_Layout::Ansichten& a = Druck_Layout::ansichten();
    a.FormGeo_offen = [] { return analysis::FormGeo_offen && FormGeo::instance() != nullptr; };
    a.PrintGeo = [](const QString& titel) {
        if (FormGeo* f = FormGeo::instance()) f->PrintGeo(titel);
    };

    wheel::GrafikHost& host = wheel::grafikHost();
    auto andere = host.Begleiter_Schliessen;
    host.Begleiter_Schliessen = [andere] {
        FormGeo::Unload();
        if (andere) andere();
    };
}

}  // namespace morvalen::shell
