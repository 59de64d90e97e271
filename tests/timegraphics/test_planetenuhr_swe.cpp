// The planetary clock of 2024 against Swiss Ephemeris: Mercury's stations and sign ingresses,
// and the one exact Jupiter-Uranus conjunction of April.
#ifdef MORVALEN_HAVE_SWE

#include <cmath>
#include <vector>

#include "SweFixture.h"
#include "astro/MVMOD1.h"
#include "timegraphics/Planetenuhr.h"

namespace morvalen::testing {
namespace {

using namespace timegraphics;

class PlanetenuhrSwe : public ZeitgrafikSweTest {
protected:
    // The moment in (a, b] where f changes from its value at a, by bisection.
    template <class F>
    static double wechsel(double a, double b, F f) {
        const auto fa = f(a);
        for (int i = 0; i < 50; ++i) {
            const double m = (a + b) / 2;
            (f(m) == fa ? a : b) = m;
        }
        return b;
    }
};

TEST_F(PlanetenuhrSwe, MercuryStationsIngressesAndTheJupiterUranusConjunctionOf2024) {
    muenchenRadix();
    const long puz = art("PUZ");
    ASSERT_GT(puz, 0);
    Scan_Daten d;
    Scan_Daten_fuer(Horoskop_akt, puz, QStringLiteral("progressiv"), d);
    std::array<bool, 15> aktiv{};
    for (int p : {d.ID_SON, d.ID_MER, d.ID_VEN, d.ID_MAR, d.ID_JUP, d.ID_SAT, d.ID_URA, d.ID_NEP, d.ID_PLU})
        aktiv[static_cast<size_t>(p)] = true;
    const Zeitraum zr = Zeitraum_aus(1, 2024, 12, 2024);
    const PUZ_Ergebnis e = Calculate_PUZ(d, aktiv, zr.von, zr.bis);
    const auto zeilen = [&](int p) -> const Transit_Zeilen& {
        return e.Zeilen[static_cast<size_t>(std::find(e.Planeten.begin(), e.Planeten.end(), p) - e.Planeten.begin())];
    };

    // Swiss Ephemeris, day by day, each change narrowed down.
    std::vector<std::pair<int, double>> stationen, ingresse;
    double l0 = 0, v0 = 0;
    se(SE_MERCURY, zr.von, l0, v0);
    for (double t = zr.von + 1; t <= zr.bis + 1e-9; t += 1) {
        double l = 0, v = 0;
        se(SE_MERCURY, t, l, v);
        if ((v > 0) != (v0 > 0))
            stationen.push_back({v > 0 ? 1 : -1, wechsel(t - 1, t, [&](double x) {
                                     double a, b;
                                     se(SE_MERCURY, x, a, b);
                                     return b > 0;
                                 })});
        if (static_cast<int>(l / 30) != static_cast<int>(l0 / 30))
            ingresse.push_back({static_cast<int>(l / 30) + 1, wechsel(t - 1, t, [&](double x) {
                                    double a, b;
                                    se(SE_MERCURY, x, a, b);
                                    return static_cast<int>(a / 30);
                                })});
        l0 = l;
        v0 = v;
    }
    // 2024: Mercury turns direct on 2 January, then three retrograde stations each followed by a
    // direct one.
    ASSERT_EQ(stationen.size(), 7u);
    const Transit_Zeile& r = zeilen(d.ID_MER)[kPUZ_Richtung];
    ASSERT_EQ(r.Anzahl, 8);  // the direction at the start, then the seven stations
    EXPECT_EQ(r.Aspekt[0], -1);
    int rueck = 0;
    for (size_t i = 0; i < stationen.size(); ++i) {
        EXPECT_EQ(r.Aspekt[i + 1], stationen[i].first) << i;
        // A station is a slow turn: its moment is known to a fraction of the day step.
        EXPECT_NEAR(r.Exakt[i + 1], stationen[i].second, 0.25) << i;
        rueck += stationen[i].first < 0;
    }
    EXPECT_EQ(rueck, 3);

    const Transit_Zeile& z = zeilen(d.ID_MER)[kPUZ_Zeichen];
    ASSERT_EQ(static_cast<size_t>(z.Anzahl), ingresse.size() + 1);
    for (size_t i = 0; i < ingresse.size(); ++i) {
        EXPECT_EQ(z.Aspekt[i + 1], ingresse[i].first) << i;
        EXPECT_NEAR(z.Exakt[i + 1], ingresse[i].second, 0.01) << i;  // a quarter of an hour
    }

    // Jupiter and Uranus: exactly one exact conjunction, in April, in each planet's row.
    double lj = 0, lu = 0, v = 0;
    const double april = wechsel(MVMOD1::MJD(1, 4, 2024, 0), MVMOD1::MJD(1, 5, 2024, 0), [&](double x) {
        se(SE_JUPITER, x, lj, v);
        se(SE_URANUS, x, lu, v);
        return std::remainder(lj - lu, 360.0) > 0;
    });
    for (auto [p, q] : {std::pair{d.ID_JUP, d.ID_URA}, std::pair{d.ID_URA, d.ID_JUP}}) {
        const Transit_Zeile& k = zeilen(p)[q];
        int exakt = 0;
        for (int i = 0; i < k.Anzahl; ++i)
            if (d.Asp_Winkel[static_cast<size_t>(k.Aspekt[i])] == 0 && k.Exakt[i] != 0) {
                ++exakt;
                EXPECT_NEAR(k.Exakt[i], april, 0.05);
            }
        EXPECT_EQ(exakt, 1) << p;
    }
}

}  // namespace
}  // namespace morvalen::testing

#endif
