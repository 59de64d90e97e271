#include "shell/Befehle_Zeitraum.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <algorithm>
#include <iterator>
#include <memory>

#include "config/clCHoroskopart.h"
#include "entry/Datein_Transite.h"
#include "horoscope/clHoroskop.h"
#include "shell/Global.h"
#include "shell/Horoskopbefehle.h"
#include "shell/Morvalen_Main.h"
#include "timegraphics/Trans_Grafik.h"
#include "wheel/Grafik.h"

namespace morvalen::shell {

namespace {

using timegraphics::Trans_Grafik;

struct Zeitraumbefehl {
    const char* name;  // menu entry
    const char* code;  // period kind
    Basiswahl basis;
};

const Zeitraumbefehl kZeitraumbefehle[] = {
    {"Men_Tra1_Radix_sel", "TRZ", Basiswahl::Selbes_Radix},
    {"Men_Tra1_Radix_best", "TRZ", Basiswahl::Bestehendes_Radix},
    {"Men_Tra1_Combin_best", "TRZ", Basiswahl::Bestehendes_Combin},
    {"Men_Prog1_sel", "PRZ", Basiswahl::Selbes_Radix},
    {"Men_Prog1_best", "PRZ", Basiswahl::Bestehendes_Radix},
    {"Men_Prog1_Combin_best", "PRZ", Basiswahl::Bestehendes_Combin},
    {"Men_Dir1_sel", "DRZ", Basiswahl::Selbes_Radix},
    {"Men_Dir1_best", "DRZ", Basiswahl::Bestehendes_Radix},
    {"Men_Dir1_Combin_best", "DRZ", Basiswahl::Bestehendes_Combin},
};

// A period command makes its period chart current while the chart window it covers still shows
// the chart before: that chart is kept here with its window until the time graphic closes.
struct Verdeckt {
    QPointer<wheel::Grafik> fenster;
    std::unique_ptr<clHoroskop> chart;
};
Verdeckt& verdeckt() {
    static Verdeckt v;
    return v;
}

// Whether a kind is one of the period kinds, which only the time graphic shows. The kind cursor
// stays where it was.
bool Periodenart(long typ) {
    clCHoroskopart& arten = Config_Horoskopart;
    const long vorher = arten.id();
    bool periode = false;
    if (arten.Find_ID(typ) == 1) {
        const QString code = arten.Name_kurz();
        periode = code == QLatin1String("PUZ") ||
                  std::any_of(std::begin(kZeitraumbefehle), std::end(kZeitraumbefehle),
                              [&code](const Zeitraumbefehl& b) { return code == QLatin1String(b.code); });
    }
    arten.Find_ID(vorher);
    return periode;
}

// Before the period chart replaces the current one: keeps the chart on show, if any. A period
// command that ended without its time graphic (its period dialog cancelled, say) has left its
// period kind in the current chart while the chart window went on showing the chart kept then:
// that chart stays the one to come back to.
void Verdeckten_merken() {
    Verdeckt& v = verdeckt();
    wheel::Grafik* fenster = wheel::Grafik::instance();
    if (fenster && v.fenster == fenster && v.chart && Periodenart(Horoskop_akt.Typ_ID())) return;
    v.fenster = fenster;
    v.chart = fenster ? Horoskop_akt.Kopie() : nullptr;
}

// The time graphic has closed: the commands follow the view left on screen. The chart window it
// covered shows its chart again as the current one; without that window (closed meanwhile, or
// replaced by another chart's) the current chart is the one on show, or there is none.
void Zeitgrafik_geschlossen() {
    Verdeckt& v = verdeckt();
    std::unique_ptr<clHoroskop> chart = std::move(v.chart);
    wheel::Grafik* fenster = v.fenster;
    v.fenster = nullptr;
    Morvalen_Main* main = Morvalen_Main::instance();
    wheel::Grafik* offen = wheel::Grafik::instance();
    if (chart && fenster && fenster == offen) {
        Horoskop_akt = std::move(*chart);
        Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
    }
    if (main) main->Druck_enabled(offen != nullptr);
}

void Zeitraum_Befehl(const Zeitraumbefehl& b, Morvalen_Main& main) {
    const QString titel = QStringLiteral("Morvalen_Main.") + QString::fromLatin1(b.name);
    // Transits on a stored combin close the chart window too; the others leave it under the
    // time graphic.
    if (QString::fromLatin1(b.name) == QLatin1String("Men_Tra1_Combin_best")) wheel::Grafik::Unload();
    Trans_Grafik::Unload();
    Verdeckten_merken();

    const long artVorher = Horoskop_akt.Typ_ID();
    const long idVorher = Horoskop_akt.id();
    const Basis basis = Basis_waehlen(b.basis, titel, &main);
    if (basis.schliessfeld) {
        // The chooser closed by its close box has set nothing: the chart stays as it was.
        Horoskop_akt.Typ_ID(artVorher);
        Horoskop_akt.id(idVorher);
        Config_Horoskopart.Find_ID(artVorher);
        return;
    }
    if (basis.id <= 0) return;
    const QString code = QString::fromLatin1(b.code);
    const long art = Config_Horoskopart.Find_Short(code);
    if (art == 0) {
        Horoskopart_fehlt(code, titel);
        return;
    }
    Horoskop_akt.Typ_ID(art);
    Horoskop_akt.Add_Referenz(basis.id, true);
    Horoskop_akt.id(0);
    // Loading the reference moved the kind cursor to the base's kind.
    Config_Horoskopart.Find_ID(art);
    const clHoroskop* referenz = Horoskop_akt.Referenz_ohne_Meldung(1);
    if (!referenz || referenz->id() != basis.id) return;
    if (!Datein_Transite::Show(&main) || Horoskop_akt.id() < 0) return;
    Trans_Grafik::Show(main.mdiArea());
}

// The planetary clock needs no base chart: the kind, the period dialog and the window.
void Planetenuhr_Befehl(Morvalen_Main& main) {
    Trans_Grafik::Unload();
    Verdeckten_merken();
    const long art = Config_Horoskopart.Find_Short(QStringLiteral("PUZ"));
    if (art == 0) {
        Horoskopart_fehlt(QStringLiteral("PUZ"), QStringLiteral("Morvalen_Main.Men_aktuell_zeitraum"));
        return;
    }
    Horoskop_akt.Typ_ID(art);
    Horoskop_akt.id(0);
    if (!Datein_Transite::Show(&main) || Horoskop_akt.id() < 0) return;
    Trans_Grafik::Show(main.mdiArea());
}

}  // namespace

void Installiere_Zeitraumbefehle(Morvalen_Main& main) {
    timegraphics::Zeitgrafik_Hooks& h = timegraphics::zeitgrafikHooks();
    h.Druck_enabled = [](bool an) {
        if (Morvalen_Main* m = Morvalen_Main::instance()) m->Druck_enabled(an);
    };
    h.Monatsname = [](int monat, int format) {
        return monat >= 1 && monat <= 12 && format >= 1 && format <= 3 ? Month_Strings[monat][format] : QString();
    };
    h.Debug_Mode = [] { return Debug_Mode; };
    h.Geschlossen = [] { Zeitgrafik_geschlossen(); };

    for (const Zeitraumbefehl& b : kZeitraumbefehle)
        main.Befehl(QString::fromLatin1(b.name), [&main, &b] { Zeitraum_Befehl(b, main); });
    main.Befehl(QStringLiteral("Men_aktuell_zeitraum"), [&main] { Planetenuhr_Befehl(main); });

    // The "&Selbes Radix" entries work now: prepared as their submenus open (after the
    // preparation the chart commands connected, so this one has the last word).
    const char* const selbes[][2] = {
        {"Men_Tra1", "Men_Tra1_Radix_sel"}, {"Men_Prog1", "Men_Prog1_sel"}, {"Men_Dir1", "Men_Dir1_sel"}};
    for (const auto& s : selbes) {
        const QString eintrag = QString::fromLatin1(s[1]);
        Selbes_Radix_vorbereiten(main.action(eintrag), true);
        if (auto* menu = main.findChild<QMenu*>(QString::fromLatin1(s[0])))
            QObject::connect(menu, &QMenu::aboutToShow, &main,
                             [&main, eintrag] { Selbes_Radix_vorbereiten(main.action(eintrag), true); });
    }
}

}  // namespace morvalen::shell
