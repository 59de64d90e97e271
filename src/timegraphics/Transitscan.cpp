#include "timegraphics/Transitscan.h"

#include <algorithm>
#include <cmath>

#include "astro/Bodies.h"
#include "astro/MVMOD1.h"
#include "astro/MVMOD2.h"
#include "astro/Sonderpunkte.h"
#include "config/clCAspekte.h"
#include "config/clCHausersystem.h"
#include "config/clCHoroskopart.h"
#include "config/clCPlaneten.h"
#include "horoscope/DerivedMath.h"
#include "horoscope/clHoroskop.h"

namespace morvalen::timegraphics {

namespace {

constexpr double kMJD_Offset = 2400000.5;
// A step this close to the end of the period (under 10 seconds) counts as standing on it.
constexpr double kAm_Ende = 1e-4;

double norm360(double x) {
    x = std::fmod(x, 360.0);
    if (x < 0) x += 360.0;
    return x >= 360.0 ? 0.0 : x;
}

// a folded into -180 < a <= 180.
float falte180(float a) {
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

// The axes of the moment at the radix's place, at the birth's hour of the scanned day: a day
// step of the transits thus shows the axes advancing by the sidereal day's surplus rather than
// spinning once round the zodiac per step. -1 where the radix's house system has none, as a
// chart of that moment has none.
double Achse(const Scan_Daten& d, bool ac, double MJD) {
    if (d.Haeusersystem.empty()) return -1;
    int tag, monat, jahr;
    double stunde;
    MVMOD1::CALDAT(MJD, tag, monat, jahr, stunde);
    const double d1 = MVMOD1::MJD(tag, monat, jahr, d.UT_Radix);
    const double theta = MVMOD1::LMST(d1, d.Laenge) + (stunde - d.UT_Radix) / 360.0;
    const double RAMC = norm360(theta / 24.0 * 360.0);
    const double T1900 = (d1 + kMJD_Offset - 2415020.5) / 36525.0;
    const PLACIDUSM::Achsen a = PLACIDUSM::Achsen_fuer(d.Haeusersystem, T1900, RAMC, d.Breite);
    return ac ? a.AC : a.MC;
}

// Appends an entry to a row; false when the row is full.
bool anhaengen(Transit_Zeile& z) {
    if (z.Anzahl >= kEintraege) return false;
    ++z.Anzahl;
    return true;
}

}  // namespace

void Transit_Zeilen::Leeren() {
    for (Transit_Zeile& z : Zeile) {
        z.Aktiv = false;
        z.Anzahl = 0;
    }
}

int Transit_Zeilen::Mit_Eintraegen() const {
    int n = 0;
    for (int i = 1; i <= kZeilen; ++i)
        if (Zeile[i].Anzahl > 0) ++n;
    return n;
}

double Radix_Haeuser::Haus_Laenge(int& Haus) const {
    if (Haus == 13) Haus = 1;
    if (Haus < 1 || Haus > 12) Haus = 1;
    return Spitze[Haus];
}

bool Scan_Daten_aus(const clHoroskop& h, const QString& Richtung, Scan_Daten& d) {
    const clHoroskop* r = h.Referenz_ohne_Meldung(1);
    if (!r) return false;
    Scan_Daten_fuer(*r, h.Typ_ID(), Richtung, d);
    return true;
}

void Scan_Daten_fuer(const clHoroskop& radix, long typ, const QString& Richtung, Scan_Daten& d) {
    const clHoroskop* r = &radix;
    d = Scan_Daten{};

    Config_Horoskopart.Find_ID(typ);
    const QString kurz = Config_Horoskopart.Name_kurz();
    d.Art = kurz == QLatin1String("PRZ") ? Zeitart::PRZ : kurz == QLatin1String("DRZ") ? Zeitart::DRZ : Zeitart::TRZ;
    d.progressiv = Richtung == QLatin1String("progressiv");

    // The birth moment in UT; a UT before midnight counts into the previous day.
    double ut =
        r->zeit().hour() + r->zeit().minute() / 60.0 + r->zeit().second() / 3600.0 - r->Zeitzone() - r->Sommerzeit();
    double tagVersatz = 0;
    if (ut < 0) {
        ut += 24;
        tagVersatz = -1;
    }
    d.UT_Radix = ut;
    d.JD_Radix = MVMOD1::MJD(r->Tag(), r->Monat(), r->Jahr(), ut) + 0.5 + tagVersatz;

    auto id = [](const char* code) { return Config_Planeten.Find_Name_kurz(QString::fromLatin1(code)); };
    d.ID_SON = id("SON");
    d.ID_MON = id("MON");
    d.ID_MER = id("MER");
    d.ID_VEN = id("VEN");
    d.ID_MAR = id("MAR");
    d.ID_JUP = id("JUP");
    d.ID_SAT = id("SAT");
    d.ID_URA = id("URA");
    d.ID_NEP = id("NEP");
    d.ID_PLU = id("PLU");
    d.ID_MKN = id("MKN");
    d.ID_LIL = id("LIL");
    d.ID_LUZ = id("LUZ");
    d.ID_CHI = id("CHI");
    d.ID_AC = id("AC");
    d.ID_MC = id("MC");

    if (r->Haeusersystem_ID() > 0 && Config_Hausersystem.Find_ID(r->Haeusersystem_ID()) != 0)
        d.Haeusersystem = Config_Hausersystem.Name_kurz().toStdString();
    d.Laenge = r->Laenge();
    d.Breite = r->Breite();

    // The radix's own house system decides whether its AC and MC are points of the scan: those
    // are the cusps the scan measures against.
    d.Anzahl_Punkte = r->Haeusersystem_ID() > 0 ? r->Max_Planet() : r->Max_Planet() - 2;
    if (d.Anzahl_Punkte > kPunkte) d.Anzahl_Punkte = kPunkte;
    for (int p = 1; p <= d.Anzahl_Punkte; ++p) {
        d.Radix_aktiv[p] = r->Hat_Punkt(p);
        d.Radix_Laenge[p] = r->Planet_Laenge(p);
    }
    for (int i = 1; i <= 12; ++i) d.Haeuser.Spitze[i] = r->Haus_Laenge(i);
    d.Haeuser.System_ID = r->Haeusersystem_ID();

    // Reading the radix may have moved the kind cursor to the radix's kind.
    Config_Horoskopart.Find_ID(typ);
    d.Anzahl_Aspekte = Config_Aspekte.Anzahl();
    d.Asp_Winkel.assign(d.Anzahl_Aspekte + 1, 0.0f);
    d.Asp_Vielfache.assign(d.Anzahl_Aspekte + 1, 0);
    for (int a = 1; a <= d.Anzahl_Aspekte; ++a)
        if (Config_Aspekte.Find_ID(a) != 0) {
            d.Asp_Winkel[a] = Config_Aspekte.Winkel();
            d.Asp_Vielfache[a] = Config_Aspekte.Vielfache() ? 1 : 0;
        }
    d.Orben.assign((kPunkte + 1) * (kPunkte + 1) * (d.Anzahl_Aspekte + 1), 0.0f);
    std::array<float, kPunkte + 1> punktOrbis{};
    for (int p = 1; p <= kPunkte; ++p) punktOrbis[p] = Config_Horoskopart.Planet_Orbis(p);
    for (int a = 1; a <= d.Anzahl_Aspekte; ++a) {
        if (!Config_Horoskopart.Aspekt_Aktiv(a)) continue;
        const float prozent = Config_Horoskopart.Aspekt_Orbis(a);
        for (int p = 1; p <= kPunkte; ++p)
            for (int q = 1; q <= kPunkte; ++q) d.Orbis(p, q, a) = (punktOrbis[p] + punktOrbis[q]) / 2 * prozent / 100;
    }
}

Scan_Moment Moment_aus(const Scan_Daten& d, double JD) {
    Scan_Moment m;
    m.JD = JD;
    if (d.Art != Zeitart::TRZ) {
        // The progression rule of the derived charts, from the birth's day number in UT.
        static const QString vor = QStringLiteral("progressiv"), zurueck = QStringLiteral("regressiv");
        COMMON::Rechne_Progressiv_JD(d.JD_Radix - 0.5, JD, d.progressiv ? vor : zurueck, m.JD);
    }
    m.Sonne = astro::sunAt(m.JD + kMJD_Offset);
    return m;
}

double Calculate_Planet(const Scan_Daten& d, int Planet, double JD) {
    return Calculate_Planet(d, Planet, Moment_aus(d, JD));
}

double Calculate_Planet(const Scan_Daten& d, int Planet, const Scan_Moment& m) {
    const double JD = m.JD;
    const double jd = JD + kMJD_Offset;
    const astro::SunState& sonne = m.Sonne;
    const double Ls = sonne.apparent.lon, Rs = sonne.apparent.dist;

    if (d.Art == Zeitart::DRZ) {
        // A point the radix lacks has nothing to direct.
        if (Planet < 1 || Planet > kPunkte || !d.Radix_aktiv[Planet] || !d.Radix_aktiv[d.ID_SON]) return -1;
        double A = Ls - d.Radix_Laenge[d.ID_SON];
        if (A < 0) A += 360;
        return norm360(d.Radix_Laenge[Planet] + A);
    }

    if (Planet == d.ID_SON) return Ls;
    if (Planet == d.ID_MON) return astro::moonAt(jd).lon;
    const int koerper[] = {d.ID_MER, d.ID_VEN, d.ID_MAR, d.ID_JUP, d.ID_SAT, d.ID_URA, d.ID_NEP, d.ID_PLU};
    const astro::Body body[] = {astro::Body::MER, astro::Body::VEN, astro::Body::MAR, astro::Body::JUP,
                                astro::Body::SAT, astro::Body::URA, astro::Body::NEP, astro::Body::PLU};
    for (int i = 0; i < 8; ++i)
        if (Planet == koerper[i]) return astro::planetAt(body[i], sonne).lon;

    double L, R, B, speed;
    if (Planet == d.ID_MKN) {
        MVMOD2::Calc_Mondknoten(jd, L, R, B, speed);
        return L;
    }
    if (Planet == d.ID_LIL) {
        MVMOD2::Calc_Lilith(jd, L, R, B, speed);
        return L;
    }
    if (Planet == d.ID_LUZ) return MVMOD2::Luzifer_Geo(jd, Ls, Rs, L, R) ? L : -1;
    if (Planet == d.ID_CHI) return MVMOD2::Chiron_Geo(jd, Ls, Rs, L, R) ? L : -1;
    if (Planet == d.ID_AC) return Achse(d, true, JD);
    if (Planet == d.ID_MC) return Achse(d, false, JD);
    return -1;
}

Raster Raster_aus(double von, double bis) {
    Raster r;
    r.von = von;
    r.bis = bis;
    if (bis - von < 50) r.s = static_cast<float>((bis - von) / 200);
    if (!(r.s > 0)) return r;
    while (von + static_cast<double>(r.regulaer) * r.s <= bis) ++r.regulaer;
    // The last regular step can lie up to a step before the end (00:00 of the last day): the end
    // is a step of its own unless the last one already stands on it.
    r.ende = r.regulaer == 0 || r.Moment(r.regulaer - 1) < bis - kAm_Ende;
    return r;
}

float Abstand_Aspekt(float x, float w) {
    if (w == 0) return x;
    if (w == 180) return falte180(x - 180.0f);
    return std::fabs(x) - w;
}

namespace {

// The day of a moment, within the period: an aspect exact between two steps that lie outside its
// orb still gets a bar of that day.
double Tag_Beginn(const Raster& r, double t) { return std::max(r.von, std::floor(t)); }
double Tag_Ende(const Raster& r, double t) { return std::min(r.bis, std::floor(t) + 1); }

// The moments of the grid r for the kind of d, computed once and shared by the scans of all moving
// points of one graphic.
const std::vector<Scan_Moment>& Momente_fuer(const Scan_Daten& d, const Raster& r) {
    Scan_Daten::Momente_Speicher& m = d.Momente;
    if (m.Momente.size() != static_cast<size_t>(r.Anzahl()) || m.von != r.von || m.bis != r.bis || m.Art != d.Art ||
        m.progressiv != d.progressiv || m.JD_Radix != d.JD_Radix) {
        m.von = r.von;
        m.bis = r.bis;
        m.Art = d.Art;
        m.progressiv = d.progressiv;
        m.JD_Radix = d.JD_Radix;
        m.Momente.resize(static_cast<size_t>(r.Anzahl()));
        for (long i = 0; i < r.Anzahl(); ++i) m.Momente[static_cast<size_t>(i)] = Moment_aus(d, r.Moment(i));
    }
    return m.Momente;
}

}  // namespace

int Exakt_eintragen(Transit_Zeile& z, int i, double t, double tag, const Raster& r) {
    if (z.Exakt[i] != 0) {
        if (z.Anzahl >= kEintraege) return -1;
        const double E = z.Exakt[i];
        const double m = E + (tag - E) / 2;
        const double ende = z.Ende[i];
        z.Ende[i] = m;
        const int n = z.Anzahl++;
        z.Aspekt[n] = z.Aspekt[i];
        z.Beginn[n] = m;
        z.Exakt[n] = t;
        z.Ende[n] = ende;
        return n;
    }
    z.Exakt[i] = t;
    z.Beginn[i] = std::min(z.Beginn[i], Tag_Beginn(r, t));
    if (z.Ende[i] != 0) z.Ende[i] = std::max(z.Ende[i], Tag_Ende(r, t));
    return i;
}

bool Nur_exakt(Transit_Zeile& z, int a, double t, const Raster& r) {
    if (z.Anzahl >= kEintraege) return false;
    const int n = z.Anzahl++;
    z.Aktiv = true;
    z.Aspekt[n] = a;
    z.Beginn[n] = Tag_Beginn(r, t);
    z.Exakt[n] = t;
    z.Ende[n] = Tag_Ende(r, t);
    return true;
}

Scan_Ende Calculate_Transit(const Scan_Daten& d, int Planet, double JD_von, double JD_bis, Transit_Zeilen& zeilen) {
    const Raster raster = Raster_aus(JD_von, JD_bis);
    if (raster.Anzahl() == 0) return Scan_Ende::Fertig;
    const std::vector<Scan_Moment>& momente = Momente_fuer(d, raster);

    // State of the previous step per radix point: its aspect, the entry of that aspect, and the
    // signed distance from every aspect.
    std::array<int, kPunkte + 1> aspektVorher{};
    std::array<int, kPunkte + 1> offen{};
    offen.fill(-1);
    const int A = d.Anzahl_Aspekte;
    std::vector<float> gVorher(static_cast<size_t>((kPunkte + 1) * (A + 1)), 0.0f);
    double lVorher = 0;
    double tagVorher = 0;
    int richtungVorher = 0;
    int hausVorher = 0;
    bool ersterSchritt = true;
    Transit_Zeile& richtung = zeilen[kZeile_Richtung];
    Transit_Zeile& haeuser = zeilen[kZeile_Haus];

    for (long i = 0; i < raster.Anzahl(); ++i) {
        const double tag = raster.Moment(i);
        const double l = Calculate_Planet(d, Planet, momente[static_cast<size_t>(i)]);
        if (l < 0) return Scan_Ende::Ohne_Position;

        if (!ersterSchritt) {
            float delta = static_cast<float>(l - lVorher);
            if (std::fabs(delta) > 180)
                delta = static_cast<float>(l < lVorher ? l + 360 - lVorher : l - (lVorher + 360));
            const int r = delta >= 0 ? 1 : -1;
            if (r != richtungVorher || richtung.Anzahl == 0) {
                if (!anhaengen(richtung)) return Scan_Ende::Zu_viele;
                richtung.Aktiv = true;
                richtung.Aspekt[richtung.Anzahl - 1] = r;
                richtung.Exakt[richtung.Anzahl - 1] = tag;
                richtungVorher = r;
            }
        }
        int haus = 0;
        MVMOD2::Get_Haus(l, d.Haeuser, haus);
        if (!ersterSchritt && (haus != hausVorher || haeuser.Anzahl == 0)) {
            if (!anhaengen(haeuser)) return Scan_Ende::Zu_viele;
            haeuser.Aspekt[haeuser.Anzahl - 1] = haus;
            haeuser.Exakt[haeuser.Anzahl - 1] = tag;
        }
        hausVorher = haus;

        for (int p = 1; p <= d.Anzahl_Punkte; ++p) {
            if (!d.Radix_aktiv[p]) continue;
            const double Lr = d.Radix_Laenge[p];
            float D = static_cast<float>(std::fabs(l - Lr));
            // Separations up to 185 stay unfolded, so an opposition is seen crossing 180.
            if (D > 185) D = 360 - D;
            int a = 0;
            for (int k = 1; k <= A; ++k) {
                const float orbis = d.Orbis(Planet, p, k);
                // An orb of 0 is an aspect the kind has off, even at an exact hit.
                if (orbis > 0 && std::fabs(D - d.Asp_Winkel[k]) <= orbis) {
                    a = k;
                    break;
                }
            }
            Transit_Zeile& z = zeilen[p];
            const int aVorher = aspektVorher[p];
            if (a != aVorher) {
                z.Aktiv = true;
                if (aVorher != 0 && offen[p] >= 0) z.Ende[offen[p]] = tag;
            }

            // Exact moments since the last step, of every aspect, whatever the orb at the two
            // steps: a fast point can pass an aspect's whole orb between two of them.
            const float x = falte180(static_cast<float>(l - Lr));
            double tNeu = 0;  // of the aspect that comes into orb at this step
            float* gv = &gVorher[static_cast<size_t>(p * (A + 1))];
            for (int k = 1; k <= A; ++k) {
                const float w = d.Asp_Winkel[k];
                if (!(d.Orbis(Planet, p, k) > 0) || w > 180) continue;
                const float g = Abstand_Aspekt(x, w);
                if (!ersterSchritt && Exakt_zwischen(gv[k], g)) {
                    // Linear interpolation of the zero between the two steps.
                    const double t = tagVorher + std::fabs(gv[k] * (tag - tagVorher) / (g - gv[k]));
                    if (k == aVorher && offen[p] >= 0) {
                        const int e = Exakt_eintragen(z, offen[p], t, tag, raster);
                        if (e < 0) return Scan_Ende::Zu_viele;
                        offen[p] = e;
                    } else if (k == a) {
                        tNeu = t;
                    } else if (!Nur_exakt(z, k, t, raster)) {
                        return Scan_Ende::Zu_viele;
                    }
                }
                gv[k] = g;
            }

            if (a != aVorher) {
                offen[p] = -1;
                if (a != 0) {
                    if (!anhaengen(z)) return Scan_Ende::Zu_viele;
                    const int n = z.Anzahl - 1;
                    z.Aspekt[n] = a;
                    z.Beginn[n] = tag;
                    z.Exakt[n] = 0;
                    z.Ende[n] = 0;
                    if (tNeu != 0) Exakt_eintragen(z, n, tNeu, tag, raster);
                    offen[p] = n;
                }
            }
            aspektVorher[p] = a;
        }
        lVorher = l;
        tagVorher = tag;
        ersterSchritt = false;
    }
    return Scan_Ende::Fertig;
}

Zeitraum Zeitraum_aus(int Monat_von, int Jahr_von, int Monat_bis, int Jahr_bis) {
    Zeitraum z;
    z.von = MVMOD1::MJD(1, Monat_von, Jahr_von, 0);
    int m = Monat_bis + 1, j = Jahr_bis;
    if (m > 12) {
        m = 1;
        ++j;
    }
    z.bis = MVMOD1::MJD(1, m, j, 0) - 0.00001;
    return z;
}

int Get_Monatsformat(double von, double bis) {
    const double spanne = bis - von;
    if (spanne > 735) return 3;
    if (spanne > 370) return 2;
    return 1;
}

}  // namespace morvalen::timegraphics
