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
                    double l0, v0;
                    se(k.swe, zr.von, l0, v0);
                    double f0 = abstand(l0, d.Radix_Laenge[p], w, seite);
                    for (double t = zr.von + 0.5; t <= zr.bis; t += 0.5) {
                        double l1, v1;
                        se(k.swe, t, l1, v1);
                        const double f1 = abstand(l1, d.Radix_Laenge[p], w, seite);
                        if ((f0 >= 0) != (f1 >= 0) && std::fabs(f0 - f1) < 90) {
                            double lo = t - 0.5, hi = t, flo = f0;
                            for (int i = 0; i < 40; ++i) {
                                const double mid = (lo + hi) / 2;
                                double lm, vm;
                                se(k.swe, mid, lm, vm);
                                const double fm = abstand(lm, d.Radix_Laenge[p], w, seite);
                                if ((fm >= 0) == (flo >= 0)) {
                                    lo = mid;
                                    flo = fm;
                                } else {
                                    hi = mid;
                                }
                            }
                            double lx, vx;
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

}  // namespace
}  // namespace morvalen::testing

#endif
