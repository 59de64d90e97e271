// The planetary clock of 2024 against Swiss Ephemeris: Mercury's stations and sign ingresses,
// and the one exact Jupiter-Uranus conjunction of April.
#ifdef MORVALEN_HAVE_SWE

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SweFixture.h"
#include "astro/MVMOD1.h"
#include "astro/MVMOD2.h"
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
                                     double a = 0, b = 0;
                                     se(SE_MERCURY, x, a, b);
                                     return b > 0;
                                 })});
        if (static_cast<int>(l / 30) != static_cast<int>(l0 / 30))
            ingresse.push_back({static_cast<int>(l / 30) + 1, wechsel(t - 1, t, [&](double x) {
                                    double a = 0, b = 0;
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

// Each moment of `uhr` to the nearest unmatched one of `wahr` within `toleranz` (of that one);
// counts the oracle's moments found, the clock's moments without one, and those found twice.
struct Abgleich {
    int gefunden = 0, fehlend = 0, zuviel = 0, doppelt = 0;
};
template <class T>
void abgleichen(const std::vector<double>& uhr, const std::vector<double>& wahr, T toleranz, Abgleich& a,
                std::vector<int>& treffer, const std::string& was) {
    treffer.assign(wahr.size(), 0);
    for (double u : uhr) {
        size_t beste = wahr.size();
        for (size_t i = 0; i < wahr.size(); ++i) {
            if (std::fabs(wahr[i] - u) > toleranz(i)) continue;
            if (beste == wahr.size() || (treffer[i] == 0 && treffer[beste] > 0) ||
                ((treffer[i] == 0) == (treffer[beste] == 0) && std::fabs(wahr[i] - u) < std::fabs(wahr[beste] - u)))
                beste = i;
        }
        if (beste == wahr.size()) {
            ++a.zuviel;
            ADD_FAILURE() << was << ": extra at MJD " << u;
        } else if (treffer[beste]++ > 0) {
            ++a.doppelt;
            ADD_FAILURE() << was << ": twice at MJD " << u;
        }
    }
    for (size_t i = 0; i < wahr.size(); ++i) {
        if (treffer[i] > 0) {
            ++a.gefunden;
        } else {
            ++a.fehlend;
            ADD_FAILURE() << was << ": missing at MJD " << wahr[i];
        }
    }
}

TEST_F(PlanetenuhrSwe, EveryStationIngressAndExactAspectOf2027) {
    muenchenRadix();
    const long puz = art("PUZ");
    ASSERT_GT(puz, 0);
    Scan_Daten d;
    Scan_Daten_fuer(Horoskop_akt, puz, QStringLiteral("progressiv"), d);
    const struct {
        int id;
        int swe;
    } koerper[] = {{d.ID_SON, SE_SUN},    {d.ID_MER, SE_MERCURY}, {d.ID_VEN, SE_VENUS},
                   {d.ID_MAR, SE_MARS},   {d.ID_JUP, SE_JUPITER}, {d.ID_SAT, SE_SATURN},
                   {d.ID_URA, SE_URANUS}, {d.ID_NEP, SE_NEPTUNE}, {d.ID_PLU, SE_PLUTO}};
    std::array<bool, 15> aktiv{};
    for (const auto& k : koerper) aktiv[static_cast<size_t>(k.id)] = true;
    const Zeitraum zr = Zeitraum_aus(1, 2027, 12, 2027);
    const PUZ_Ergebnis e = Calculate_PUZ(d, aktiv, zr.von, zr.bis);
    ASSERT_FALSE(e.Zu_viele_Aspekte);
    const auto zeilen = [&](int p) -> const Transit_Zeilen& {
        return e.Zeilen[static_cast<size_t>(std::find(e.Planeten.begin(), e.Planeten.end(), p) - e.Planeten.begin())];
    };

    // Swiss Ephemeris in quarter days over the year, the end included.
    std::vector<double> zeiten;
    for (double t = zr.von;; t = std::min(t + 0.25, zr.bis)) {
        zeiten.push_back(t);
        if (t >= zr.bis) break;
    }
    const size_t N = zeiten.size();
    std::vector<std::vector<double>> lon(std::size(koerper), std::vector<double>(N)), tempo = lon;
    for (size_t k = 0; k < std::size(koerper); ++k)
        for (size_t i = 0; i < N; ++i) se_programm(koerper[k].swe, zeiten[i], lon[k][i], tempo[k][i]);
    // The moment in (a, b] at which f changes its sign, by bisection.
    const auto wechsel = [](double a, double b, auto f) {
        const bool fa = f(a) >= 0;
        for (int i = 0; i < 50; ++i) {
            const double m = (a + b) / 2;
            ((f(m) >= 0) == fa ? a : b) = m;
        }
        return b;
    };

    Abgleich stationen, ingresse, aspekte;
    std::vector<int> treffer;
    int merkur = 0, dreifach = 0;
    for (size_t k = 0; k < std::size(koerper); ++k) {
        const int swe = koerper[k].swe;
        std::vector<double> st, in;
        for (size_t i = 1; i < N; ++i) {
            if ((tempo[k][i - 1] > 0) != (tempo[k][i] > 0))
                st.push_back(wechsel(zeiten[i - 1], zeiten[i], [&](double x) {
                    double l = 0, v = 0;
                    se_programm(swe, x, l, v);
                    return v;
                }));
            const double z0 = std::floor(lon[k][i - 1] / 30), z1 = std::floor(lon[k][i] / 30);
            if (z0 != z1) {
                const double grenze = (std::fabs(z1 - z0) > 6 ? 0.0 : std::max(z0, z1) * 30);
                in.push_back(wechsel(zeiten[i - 1], zeiten[i], [&](double x) {
                    double l = 0, v = 0;
                    se_programm(swe, x, l, v);
                    return MVMOD2::Winkel_Differenz(l, grenze) * (z1 > z0 || z1 == 0 ? 1 : -1);
                }));
            }
        }
        const Transit_Zeilen& z = zeilen(koerper[k].id);
        std::vector<double> uhrSt, uhrIn;
        for (int i = 1; i < z[kPUZ_Richtung].Anzahl; ++i) uhrSt.push_back(z[kPUZ_Richtung].Exakt[i]);
        for (int i = 1; i < z[kPUZ_Zeichen].Anzahl; ++i) uhrIn.push_back(z[kPUZ_Zeichen].Exakt[i]);
        // A station is a slow turn: its moment is known to a fraction of a day; an ingress to minutes.
        abgleichen(
            uhrSt, st, [](size_t) { return 0.25; }, stationen, treffer, "station of " + std::to_string(koerper[k].id));
        abgleichen(
            uhrIn, in, [](size_t) { return 0.01; }, ingresse, treffer, "ingress of " + std::to_string(koerper[k].id));

        // Every aspect angle of the clock's kind with each partner, in both rows of the pair. The
        // program's series of Neptune stands up to about 20 arcseconds off Swiss Ephemeris, which
        // is a few hours where two outer planets creep past each other.
        for (size_t q = 0; q < std::size(koerper); ++q) {
            if (q == k) continue;
            const int P = koerper[k].id, Q = koerper[q].id;
            for (int a = 1; a <= d.Anzahl_Aspekte; ++a) {
                if (d.Orbis(P, Q, a) <= 0) continue;
                std::vector<double> wahr, relativ;
                const float w0 = d.Asp_Winkel[static_cast<size_t>(a)];
                for (float w = w0; w <= 180; w += w0) {
                    const auto f = [&](double lp, double lq) {
                        return abstand_zu(MVMOD2::Winkel_Differenz(lp, lq), w);
                    };
                    for (size_t i = 1; i < N; ++i) {
                        if (!passiert(f(lon[k][i - 1], lon[q][i - 1]), f(lon[k][i], lon[q][i]))) continue;
                        const double t = wechsel(zeiten[i - 1], zeiten[i], [&](double x) {
                            double lp = 0, lq = 0, v = 0;
                            se_programm(koerper[k].swe, x, lp, v);
                            se_programm(koerper[q].swe, x, lq, v);
                            return f(lp, lq);
                        });
                        wahr.push_back(t);
                        relativ.push_back(std::fabs(tempo[k][i] - tempo[q][i]));
                    }
                    if (w0 <= 0 || !d.Asp_Vielfache[static_cast<size_t>(a)]) break;
                }
                std::vector<double> uhr;
                const Transit_Zeile& r = z[Q];
                for (int i = 0; i < r.Anzahl; ++i)
                    if (r.Aspekt[i] == a && r.Exakt[i] != 0) uhr.push_back(r.Exakt[i]);
                abgleichen(
                    uhr, wahr, [&](size_t i) { return 0.01 + (30.0 / 3600.0) / std::max(relativ[i], 1e-4); }, aspekte,
                    treffer, "aspect " + std::to_string(a) + " of " + std::to_string(P) + " to " + std::to_string(Q));
                if (P == d.ID_MER) merkur += static_cast<int>(wahr.size());
                // Three exact moments within one retrograde loop.
                std::sort(wahr.begin(), wahr.end());
                for (size_t i = 2; i < wahr.size(); ++i) dreifach += wahr[i] - wahr[i - 2] < 120;
            }
        }
    }
    for (const Abgleich* a : {&stationen, &ingresse, &aspekte}) {
        EXPECT_EQ(a->fehlend, 0);
        EXPECT_EQ(a->zuviel, 0);
        EXPECT_EQ(a->doppelt, 0);
    }
    EXPECT_GE(stationen.gefunden, 14);
    EXPECT_GE(ingresse.gefunden, 30);
    EXPECT_GE(aspekte.gefunden, 200);
    EXPECT_GE(merkur, 40);
    EXPECT_GE(dreifach, 1);
}

}  // namespace
}  // namespace morvalen::testing

#endif
