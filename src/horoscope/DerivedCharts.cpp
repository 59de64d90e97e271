// Direction, solar return, combin, composite, horizon chart and lunar-phase return on the charts.
#include "horoscope/DerivedCharts.h"

#include <QString>
#include <QTime>
#include <vector>

#include "astro/Bodies.h"
#include "astro/CoordText.h"
#include "astro/MVMOD1.h"
#include "astro/MVMOD2.h"
#include "astro/Sonderpunkte.h"
#include "astro/Vektorzustand.h"
#include "config/DateTime.h"
#include "config/clCHausersystem.h"
#include "config/clCPlaneten.h"
#include "horoscope/HaeuserMeldung.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"

using morvalen::platform::MsgBox;
namespace hc = morvalen::horoscope;

namespace {

constexpr double kMJD_Offset = 2400000.5;
// Chiron's table answers this in all three values for a date it does not cover.
constexpr double kChiron_fehlt = 999.0;

int punkt(const char* code) { return Config_Planeten.Find_Name_kurz(QString::fromLatin1(code)); }

// A longitude of -1 is the mark of a point without data for its moment.
void ohne_Daten_schreiben(clHoroskop& H, int id) {
    H.Planet_Laenge(id, -1.0);
    H.Planet_Speed(id, -1.0);
}

}  // namespace

namespace COMMON {

void Rechne_Direktion(double JD, double& Bogen) {
    const double L = astro::sunAt(JD).apparent.lon;
    const int son = punkt("SON");
    if (son == 0) return;
    const clHoroskop* radix = Horoskop_akt.ReferenzHoroskop(1);
    if (radix == nullptr) return;

    Bogen = hc::Sonnenbogen(L, radix->Planet_Laenge(son));
    // All points but the last two (AC and MC), which follow the directed cusps.
    for (int id = 1; id <= radix->Max_Planet() - 2; ++id) {
        // A point the radix lacks (inactive there, or without data) reads 0 there: directed, it
        // would stand at the arc itself.
        if (!radix->Hat_Punkt(id)) {
            ohne_Daten_schreiben(Horoskop_akt, id);
            continue;
        }
        Horoskop_akt.Planet_Laenge(id, hc::Dirigiere(radix->Planet_Laenge(id), Bogen));
        // The arc itself, not a rate per day: the time graphics and the data panel read it so.
        Horoskop_akt.Planet_Speed(id, Bogen);
    }
}

void Rechne_Direktion_Haeuser(double Bogen) {
    const clHoroskop* radix = Horoskop_akt.ReferenzHoroskop(1);
    if (radix == nullptr) return;
    // A radix without houses has cusps of no meaning (0, or -1 in cusp 1): shifting them by the
    // arc would invent houses. They are passed on as they are.
    const bool ohne_Haeuser = !radix->Hat_Haeuser();
    for (int haus = 1; haus <= 12; ++haus) {
        const double c = radix->Haus_Laenge(haus);
        Horoskop_akt.Haus_Laenge(haus, ohne_Haeuser ? c : hc::Dirigiere(c, Bogen));
    }
    const int ac = punkt("AC");
    const int mc = punkt("MC");
    if (ohne_Haeuser) {
        if (ac != 0) Horoskop_akt.Planet_Laenge(ac, -1.0);
        if (mc != 0) Horoskop_akt.Planet_Laenge(mc, -1.0);
        return;
    }
    if (ac != 0) Horoskop_akt.Planet_Laenge(ac, Horoskop_akt.Haus_Laenge(1));
    if (mc != 0) Horoskop_akt.Planet_Laenge(mc, Horoskop_akt.Haus_Laenge(10));
}

bool Rechne_Solardatum(int Jahr, const clHoroskop& Radix, QString& Zeit, Datum& Datum) {
    astro::Vektorzustand_bereinigen();
    const int son = punkt("SON");
    if (son == 0) {
        MsgBox(QStringLiteral("Planet SON nicht gefunden"), QStringLiteral("Common.Rechne_Solardatum"));
        return false;
    }
    const double L0 = Radix.Planet_Laenge(son);
    const auto t = hc::Suche_Solardatum(L0, hc::Solar_Fenstermitte(Radix.Tag(), Radix.Monat(), Jahr));
    if (!t) {
        MsgBox(QStringLiteral("Sonnenposition nicht gefunden; L=") + QString::number(L0, 'g', 15),
               QStringLiteral("Rechnen_Solardatum"));
        return false;
    }
    const hc::Kalenderzeit k = hc::Kalenderzeit_aus_JD(*t);
    Datum = {k.Tag, k.Monat, k.Jahr};
    Zeit = hc::Zeittext(k);
    return true;
}

int Solarjahr(const clHoroskop& Sol, const clHoroskop& Radix) {
    const double jd = hc::UT_JD(Sol.Tag(), Sol.Monat(), Sol.Jahr(), hc::Uhrzeit_Stunden(Sol.zeit()), Sol.Zeitzone(),
                                Sol.Sommerzeit());
    return hc::Solarjahr(Radix.Tag(), Radix.Monat(), Sol.Jahr(), jd);
}

void Solar_Frage(clHoroskop& Sol, int Jahr, const clHoroskop* Radix) {
    Sol.Jahr(Jahr);
    Sol.Monat(1);
    Sol.Tag(1);
    if (Radix) {
        const hc::Kalenderzeit k = hc::Kalenderzeit_aus_JD(hc::Solar_Fenstermitte(Radix->Tag(), Radix->Monat(), Jahr));
        Sol.Jahr(k.Jahr);
        Sol.Monat(k.Monat);
        Sol.Tag(k.Tag);
    }
    Sol.zeit(QTime(12, 0));
}

void Rechnen_Comb() {
    std::vector<hc::Combin_Glied> glieder;
    const int n = Horoskop_akt.Max_Referenzhoroskop();
    for (int r = 1; r <= n; ++r) {
        const clHoroskop* ref = Horoskop_akt.ReferenzHoroskop(r);
        if (ref == nullptr) continue;
        const double jd = hc::UT_JD(ref->Tag(), ref->Monat(), ref->Jahr(), hc::Uhrzeit_Stunden(ref->zeit()),
                                    ref->Zeitzone(), ref->Sommerzeit());
        glieder.push_back({jd - kMJD_Offset, ref->Laenge(), ref->Breite()});
    }
    if (glieder.empty()) return;
    const hc::Combin_Glied mittel = hc::Combin_Mittel(glieder);

    Horoskop_akt.Laenge(mittel.Laenge);
    Horoskop_akt.Breite(mittel.Breite);
    Horoskop_akt.Ort(QString::fromStdString(MVMOD2::Convert_Breite_to_String_kurz(mittel.Breite) + ";" +
                                            MVMOD2::Convert_Laenge_to_String_kurz(mittel.Laenge)));
    Horoskop_akt.Land(QStringLiteral(" "));

    const hc::Kalenderzeit k = hc::Kalenderzeit_aus_JD(mittel.MJD_UT + kMJD_Offset);
    Horoskop_akt.Tag(k.Tag);
    Horoskop_akt.Monat(k.Monat);
    Horoskop_akt.Jahr(k.Jahr);
    Horoskop_akt.Zeitzone(0);
    Horoskop_akt.Sommerzeit(0);

    QString zeit = hc::Zeittext(k);
    if (DateTime::Check_Zeitstring(zeit) != 0)
        Horoskop_akt.zeit(QTime::fromString(zeit, QStringLiteral("HH:mm:ss")));
    else
        MsgBox(QStringLiteral("Ungültiger Zeit-String des Combin-Datums"), QStringLiteral("Fehler in Rechnen_Comb"));
}

void Rechnen_Komposit() {
    const clHoroskop* r1 = Horoskop_akt.ReferenzHoroskop(1);
    if (r1 == nullptr) return;
    std::vector<const clHoroskop*> glieder{r1};
    const int n = Horoskop_akt.Max_Referenzhoroskop();
    for (int r = 2; r <= n; ++r)
        if (const clHoroskop* ref = Horoskop_akt.ReferenzHoroskop(r)) glieder.push_back(ref);

    for (int id = 1; id <= r1->Max_Planet(); ++id) {
        // The midpoint of a point that one member lacks (inactive there, without data, or an axis
        // of a member without houses) is unknown: that member would give 0 or -1 to it.
        bool alle = true;
        for (const clHoroskop* g : glieder) alle = alle && id <= g->Max_Planet() && g->Hat_Punkt(id);
        if (!alle) {
            ohne_Daten_schreiben(Horoskop_akt, id);
            continue;
        }
        double L = r1->Planet_Laenge(id), S = r1->Planet_Speed(id);
        for (size_t g = 1; g < glieder.size(); ++g) {
            L = COMMON::Halbsumme(L, glieder[g]->Planet_Laenge(id));
            S += glieder[g]->Planet_Speed(id);
        }
        Horoskop_akt.Planet_Laenge(id, L);
        Horoskop_akt.Planet_Speed(id, S);
    }

    // The houses are built around the midpoint of the members' MCs; a member without houses has
    // none to give, and the composite then has none (-1).
    bool mitHaeusern = true;
    for (const clHoroskop* g : glieder) mitHaeusern = mitHaeusern && g->Hat_Haeuser();
    double mc = -1;
    if (mitHaeusern) {
        mc = r1->Haus_Laenge(10);
        for (size_t g = 1; g < glieder.size(); ++g) mc = COMMON::Halbsumme(mc, glieder[g]->Haus_Laenge(10));
    }
    Horoskop_akt.Haus_Laenge(10, mc);
    Rechnen_Komposit_Haeuser(r1->Breite());
}

void Rechnen_Komposit_Haeuser(float Breite) {
    const long system = Horoskop_akt.Haeusersystem_ID();
    if (system <= 0) {
        // No houses: the AC and MC points keep their midpoints.
        for (int haus = 1; haus <= 12; ++haus) Horoskop_akt.Haus_Laenge(haus, 0.0);
        return;
    }
    if (Horoskop_akt.Haus_Laenge(10) < 0) {
        // No MC to build the houses around: a composite without houses, marked as every chart
        // whose houses cannot be computed is.
        for (int haus = 1; haus <= 12; ++haus) Horoskop_akt.Haus_Laenge(haus, -1.0);
        if (const int ac = punkt("AC")) ohne_Daten_schreiben(Horoskop_akt, ac);
        if (const int mc = punkt("MC")) ohne_Daten_schreiben(Horoskop_akt, mc);
        return;
    }
    const double sternzeit = hc::Komposit_Sternzeit(Horoskop_akt.Haus_Laenge(10));

    QString code = QStringLiteral("PLA");
    if (Config_Hausersystem.Find_ID_gemeldet(system, QStringLiteral("Häusersystem nicht gefunden, ID="),
                                             QStringLiteral("Rechnen_Komposit_Häuser")))
        code = Config_Hausersystem.Name_kurz();
    // Only Placidus and equal houses can be built without a moment; Koch and Regiomontanus are
    // built as Placidus.
    const bool gleich = code == QLatin1String("EQU");

    const std::array<double, 12> c = hc::Komposit_Haeuser(gleich, sternzeit, Breite);
    if (c[0] < 0) morvalen::astro::Melde_Haeuser_polar();
    for (int haus = 1; haus <= 12; ++haus) Horoskop_akt.Haus_Laenge(haus, c[haus - 1]);
    if (const int ac = punkt("AC")) Horoskop_akt.Planet_Laenge(ac, c[0]);
    if (const int mc = punkt("MC")) Horoskop_akt.Planet_Laenge(mc, c[9]);
}

void Rechne_Horizont(const clHoroskop& H, double JD, double Distanz, double Breite, double Laenge, double& Hoehe,
                     double& Azimut) {
    hc::Horizont(H.Jahr(), H.Laenge(), H.Breite(), JD, Distanz, Breite, Laenge, Hoehe, Azimut);
}

void Rechne_Planeten_Horizont(double JD, clHoroskop& H) {
    astro::Vektorzustand_bereinigen();
    const astro::SunState sonne = astro::sunAt(JD);

    const auto schreibe = [&](int id, double R, double B, double L) {
        double hoehe, azimut;
        Rechne_Horizont(H, JD, R, B, L, hoehe, azimut);
        H.Planet_Azimut(id, azimut);
        H.Planet_Hoehe(id, hoehe);
    };

    static const char* const kKoerper[astro::kBodyCount] = {"SON", "MON", "MER", "VEN", "MAR",
                                                            "JUP", "SAT", "URA", "NEP", "PLU"};
    for (int b = 0; b < astro::kBodyCount; ++b) {
        const int id = punkt(kKoerper[b]);
        if (id == 0) return;
        const astro::Position p = astro::planetAt(static_cast<astro::Body>(b), sonne);
        schreibe(id, p.dist, p.lat, p.lon);
    }

    double L, R, B, Speed;
    int id = punkt("MKN");
    if (id == 0) return;
    MVMOD2::Calc_Mondknoten(JD, L, R, B, Speed);
    schreibe(id, R, B, L);

    id = punkt("LIL");
    if (id == 0) return;
    MVMOD2::Calc_Lilith(JD, L, R, B, Speed);
    schreibe(id, R, B, L);

    id = punkt("CHI");
    if (id == 0) return;
    double Z;
    MVMOD2::Calc_Chiron(JD, L, R, Z);
    if (L == kChiron_fehlt || R == kChiron_fehlt) {
        // No table record around the moment: no place in the sky to show.
        ohne_Daten_schreiben(H, id);
        H.Planet_Azimut(id, 0.0);
        H.Planet_Hoehe(id, 0.0);
        return;
    }
    double Lg, Rg;
    MVMOD2::Helio_to_Geo(sonne.apparent.lon, sonne.apparent.dist, L, R, Z, Lg, Rg);
    // The table gives Chiron's height above the ecliptic as a distance; seen from the Earth, which
    // stays in that plane, it stands at the angle whose sine is height over geocentric distance.
    const double Bg = Rg > 0 ? MVMOD1::ASN(Z / Rg) : 0.0;
    schreibe(id, Rg, Bg, Lg);
}

}  // namespace COMMON

namespace Service {

void Rechne_Mondphasen_Wiederkehr(int Flag, int& Jahr, int& Monat, int& Tag, int& Stunde, int& Minute, int& Sekunde) {
    astro::Vektorzustand_bereinigen();
    const double t0 = MVMOD1::MJD(Tag, Monat, Jahr, Stunde + Minute / 60.0 + Sekunde / 3600.0) + kMJD_Offset;
    const int son = punkt("SON");
    if (son == 0) return;
    const double Ls0 = Horoskop_akt.Planet_Laenge(son);
    const int mon = punkt("MON");
    if (mon == 0) return;
    const double Lm0 = Horoskop_akt.Planet_Laenge(mon);

    const double t = hc::Suche_Mondphasen_Wiederkehr(hc::Phasenwinkel(Ls0, Lm0), t0, Flag != 0);
    const hc::Kalenderzeit k =
        hc::Kalenderzeit_aus_JD(t + (Horoskop_akt.Sommerzeit() + Horoskop_akt.Zeitzone()) / 24.0);
    Jahr = k.Jahr;
    Monat = k.Monat;
    Tag = k.Tag;
    Stunde = k.Stunde;
    Minute = k.Minute;
    Sekunde = k.Sekunde;
}

}  // namespace Service
