// The transit scan of a one-year TRZ of the München radix against Swiss Ephemeris: every exact
// transit of Jupiter ... Pluto to a radix point that the scan reports lies within a day step of
// the moment Swiss Ephemeris gives, and every such moment of the year is reported.
#ifdef MORVALEN_HAVE_SWE

#include <cmath>
#include <vector>

#include "SweFixture.h"
#include "astro/MVMOD2.h"

namespace morvalen::testing {
namespace {

using namespace timegraphics;

struct Exakt {
    int punkt;
    int aspekt;
    double tag;    // day number (MJD, UT)
    double tempo;  // degrees per day of the moving body then
    bool gefunden = false;
};

class TransitscanSwe : public ZeitgrafikSweTest {
protected:
    // Signed distance from the exact aspect on one side (the aspect angle ahead or behind).
    static double abstand(double lon, double radix, double winkel, int seite) {
        return MVMOD2::Winkel_Differenz(lon, radix + seite * winkel);
    }
};

TEST_F(TransitscanSwe, OneYearOfOuterPlanetTransitsMatchesSwissEphemeris) {
    periode("TRZ", 1, 2024, 12, 2024);
    const Scan_Daten d = daten();
    const Zeitraum zr = Zeitraum_aus(1, 2024, 12, 2024);
    const struct {
        int id;
        int swe;
    } koerper[] = {{d.ID_JUP, SE_JUPITER},
                   {d.ID_SAT, SE_SATURN},
                   {d.ID_URA, SE_URANUS},
                   {d.ID_NEP, SE_NEPTUNE},
                   {d.ID_PLU, SE_PLUTO}};
    int verglichen = 0;
    for (const auto& k : koerper) {
        SCOPED_TRACE(k.id);
        Transit_Zeilen z;
        z.Leeren();
        ASSERT_EQ(Calculate_Transit(d, k.id, zr.von, zr.bis, z), Scan_Ende::Fertig);

        // The oracle: sign changes of the distance from each exact aspect, half-day samples
        // refined by bisection.
        std::vector<Exakt> se_exakt;
        for (int p = 1; p <= d.Anzahl_Punkte; ++p) {
            if (!d.Radix_aktiv[p]) continue;
            for (int a = 1; a <= d.Anzahl_Aspekte; ++a) {
                if (d.Orbis(k.id, p, a) <= 0) continue;
                const double w = d.Asp_Winkel[a];
                for (int seite : {1, -1}) {
                    if (seite == -1 && (w == 0 || w == 180)) continue;
                    double l0 = 0, v0 = 0;
                    se(k.swe, zr.von, l0, v0);
                    double f0 = abstand(l0, d.Radix_Laenge[p], w, seite);
                    for (double t = zr.von + 0.5; t <= zr.bis; t += 0.5) {
                        double l1 = 0, v1 = 0;
                        se(k.swe, t, l1, v1);
                        const double f1 = abstand(l1, d.Radix_Laenge[p], w, seite);
                        if ((f0 >= 0) != (f1 >= 0) && std::fabs(f0 - f1) < 90) {
                            double lo = t - 0.5, hi = t, flo = f0;
                            for (int i = 0; i < 40; ++i) {
                                const double mid = (lo + hi) / 2;
                                double lm = 0, vm = 0;
                                se(k.swe, mid, lm, vm);
                                const double fm = abstand(lm, d.Radix_Laenge[p], w, seite);
                                if ((fm >= 0) == (flo >= 0)) {
                                    lo = mid;
                                    flo = fm;
                                } else {
                                    hi = mid;
                                }
                            }
                            double lx = 0, vx = 0;
                            se(k.swe, lo, lx, vx);
                            se_exakt.push_back({p, a, lo, vx});
                        }
                        f0 = f1;
                    }
                }
            }
        }

        // Every exact moment of the scan lies within its day step (plus what a few arcseconds
        // between the two ephemerides mean in time for a slow body) of a moment of the oracle.
        for (int p = 1; p <= kPunkte; ++p) {
            for (int e = 0; e < z[p].Anzahl; ++e) {
                const double t = z[p].Exakt[e];
                if (t == 0) continue;
                bool passt = false;
                for (Exakt& x : se_exakt) {
                    const double toleranz = 1.0 + (3.0 / 3600.0) / std::max(std::fabs(x.tempo), 1e-4);
                    if (x.punkt == p && x.aspekt == z[p].Aspekt[e] && std::fabs(x.tag - t) <= toleranz) {
                        passt = true;
                        x.gefunden = true;
                    }
                }
                EXPECT_TRUE(passt) << "point " << p << " aspect " << z[p].Aspekt[e] << " exact at MJD " << t;
                ++verglichen;
            }
        }
        // And none of the oracle's moments is missing: a moment needs a step before it inside the
        // period, and two within one step cancel out for any daily scan.
        for (const Exakt& x : se_exakt) {
            if (x.gefunden || x.tag < zr.von + 1 || x.tag > zr.bis - 1) continue;
            bool paar = false;
            for (const Exakt& y : se_exakt)
                if (&y != &x && y.punkt == x.punkt && y.aspekt == x.aspekt && std::fabs(y.tag - x.tag) < 1.5)
                    paar = true;
            EXPECT_TRUE(paar) << "missing: point " << x.punkt << " aspect " << x.aspekt << " at MJD " << x.tag;
        }
    }
    // The year holds outer-planet transits to this radix at all.
    EXPECT_GE(verglichen, 5);
}

TEST_F(TransitscanSwe, EveryExactTransitOfAYearIsFoundOnceUpToTheLastDay) {
    // Clara, born on the last evening of 1970: the Sun returns to her Sun on the last day of 2027.
    const long radix = radixSpeichern(QStringLiteral("Clara"), 31, 12, 1970, QTime(21, 0));
    Horoskop_akt.Typ_ID(art("TRZ"));
    Horoskop_akt.Add_Referenz(radix, true);
    Horoskop_akt.id(0);
    Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
    Zeitraum_Richtung = QStringLiteral("progressiv");
    const Scan_Daten d = daten();
    const Zeitraum zr = Zeitraum_aus(1, 2027, 12, 2027);
    const struct {
        int id;
        int swe;
    } koerper[] = {{d.ID_SON, SE_SUN},    {d.ID_MER, SE_MERCURY}, {d.ID_VEN, SE_VENUS},
                   {d.ID_MAR, SE_MARS},   {d.ID_JUP, SE_JUPITER}, {d.ID_SAT, SE_SATURN},
                   {d.ID_URA, SE_URANUS}, {d.ID_NEP, SE_NEPTUNE}, {d.ID_PLU, SE_PLUTO}};
    int gefunden = 0, fehlend = 0, zuviel = 0, doppelt = 0, letzterTag = 0;
    for (const auto& k : koerper) {
        Transit_Zeilen z;
        z.Leeren();
        ASSERT_EQ(Calculate_Transit(d, k.id, zr.von, zr.bis, z), Scan_Ende::Fertig);

        // The oracle: quarter-day samples of Swiss Ephemeris, each change of sign of the distance
        // from an exact aspect (ahead or behind the radix point) refined by bisection.
        std::vector<double> zeiten, laengen;
        for (double t = zr.von;; t = std::min(t + 0.25, zr.bis)) {
            double l = 0, v = 0;
            se_programm(k.swe, t, l, v);
            zeiten.push_back(t);
            laengen.push_back(l);
            if (t >= zr.bis) break;
        }
        std::vector<Exakt> se_exakt;
        for (int p = 1; p <= d.Anzahl_Punkte; ++p) {
            if (!d.Radix_aktiv[p]) continue;
            for (int a = 1; a <= d.Anzahl_Aspekte; ++a) {
                const double w = d.Asp_Winkel[a];
                if (d.Orbis(k.id, p, a) <= 0 || w > 180) continue;
                for (int seite : {1, -1}) {
                    if (seite == -1 && (w == 0 || w == 180)) continue;
                    const double ziel = d.Radix_Laenge[p];
                    for (size_t i = 1; i < zeiten.size(); ++i) {
                        const double f0 = abstand(laengen[i - 1], ziel, w, seite);
                        const double f1 = abstand(laengen[i], ziel, w, seite);
                        if ((f0 >= 0) == (f1 >= 0) || std::fabs(f0 - f1) >= 90) continue;
                        double lo = zeiten[i - 1], hi = zeiten[i], l = 0, v = 0;
                        for (int n = 0; n < 40; ++n) {
                            const double m = (lo + hi) / 2;
                            se_programm(k.swe, m, l, v);
                            ((abstand(l, ziel, w, seite) >= 0) == (f0 >= 0) ? lo : hi) = m;
                        }
                        se_programm(k.swe, lo, l, v);
                        se_exakt.push_back({p, a, lo, v});
                    }
                }
            }
        }

        // One to one: each exact moment of the scan to the nearest unmatched one of the oracle
        // for the same point and aspect, within the day step (plus what a few arcseconds between
        // the two ephemerides mean in time for a slow body).
        std::vector<int> treffer(se_exakt.size(), 0);
        for (int p = 1; p <= kPunkte; ++p)
            for (int e = 0; e < z[p].Anzahl; ++e) {
                // Passages already under way at the start or still at the end: exact outside the year.
                const double t = z[p].Exakt[e];
                if (t == 0) continue;
                size_t beste = se_exakt.size();
                for (size_t i = 0; i < se_exakt.size(); ++i) {
                    const Exakt& x = se_exakt[i];
                    const double toleranz = 1.0 + (3.0 / 3600.0) / std::max(std::fabs(x.tempo), 1e-4);
                    if (x.punkt != p || x.aspekt != z[p].Aspekt[e] || std::fabs(x.tag - t) > toleranz) continue;
                    if (beste == se_exakt.size() || (treffer[i] == 0 && treffer[beste] > 0) ||
                        ((treffer[i] == 0) == (treffer[beste] == 0) &&
                         std::fabs(x.tag - t) < std::fabs(se_exakt[beste].tag - t)))
                        beste = i;
                }
                if (beste == se_exakt.size()) {
                    ++zuviel;
                    ADD_FAILURE() << "extra: body " << k.id << " point " << p << " aspect " << z[p].Aspekt[e]
                                  << " at MJD " << t;
                } else if (treffer[beste]++ > 0) {
                    ++doppelt;
                    ADD_FAILURE() << "twice: body " << k.id << " point " << p << " at MJD " << t;
                }
            }
        for (size_t i = 0; i < se_exakt.size(); ++i) {
            if (treffer[i] > 0) {
                ++gefunden;
                if (se_exakt[i].tag >= std::floor(zr.bis)) ++letzterTag;
            } else {
                ++fehlend;
                ADD_FAILURE() << "missing: body " << k.id << " point " << se_exakt[i].punkt << " aspect "
                              << se_exakt[i].aspekt << " at MJD " << se_exakt[i].tag;
            }
        }
    }
    EXPECT_EQ(fehlend, 0);
    EXPECT_EQ(zuviel, 0);
    EXPECT_EQ(doppelt, 0);
    EXPECT_GE(gefunden, 300);
    // The return of the Sun (and whatever else) on 31 December.
    EXPECT_GE(letzterTag, 1);
}

}  // namespace
}  // namespace morvalen::testing

#endif
