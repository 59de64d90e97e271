#include "shell/Befehle_Mond_Horizont.h"

#include "config/clCHoroskopart.h"
#include "horoscope/clHoroskop.h"
#include "shell/Horoskopbefehle.h"
#include "shell/Morvalen_Main.h"
#include "wheel/Grafik.h"
#include "wheel/fFruchtb.h"

namespace morvalen::shell {

using wheel::Grafik;

void Men_Extra_Horizont_Click(Morvalen_Main& main) {
    // The kind the chart was shown as names the horizon chart's printout.
    Config_Horoskopart.Store = Config_Horoskopart.Name();
    const long hor = Config_Horoskopart.Find_Short(QStringLiteral("HOR"));
    if (hor == 0) {
        Horoskopart_fehlt(QStringLiteral("HOR"), QStringLiteral("Morvalen_Main.Men_Extra_Horizont"));
        return;
    }
    Horoskop_akt.Typ_ID(hor);
    Horoskop_akt.Rechne_Horoskop(false);
    // The window stays open with its caption; it only draws the diagram instead of the wheel.
    Grafik* g = Grafik::instance();
    if (!g) return;
    g->Draw_Chart();
    // A horizon chart has no houses and no time to correct: the commands follow the kind now
    // shown, as they would for any chart opened as a horizon chart.
    main.Druck_enabled(true);
}

void Installiere_Mond_Horizont_Befehle(Morvalen_Main& main) {
    const auto monde = [] {
        if (Grafik* g = Grafik::instance()) g->Monde();
    };
    main.Befehl(QStringLiteral("Men_Extra_Mond"), monde);
    main.Befehl(QStringLiteral("TB_Com_Mond"), monde);
    main.Befehl(QStringLiteral("Men_Extra_Frucht"), [&main] { wheel::Zeige_fFruchtb(&main); });
    main.Befehl(QStringLiteral("Men_Extra_Horizont"), [&main] { Men_Extra_Horizont_Click(main); });
}

}  // namespace morvalen::shell
