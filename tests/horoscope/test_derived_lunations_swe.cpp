// The new and full moons of a year against an independent ephemeris (Swiss Ephemeris, test-only):
// every moment within ten minutes of the moment at which Swiss Ephemeris puts the Sun-Moon
// elongation at 0 or 180 degrees, none missing, and the year's eclipses flagged.
#ifdef MORVALEN_HAVE_SWE

#include <gtest/gtest.h>
#include "Swe.h"

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "astro/MVMOD1.h"
#include "horoscope/DerivedMath.h"

using namespace morvalen::horoscope;

namespace {

// Moon minus Sun minus the target elongation, folded into (-180, 180], in true UT.
double elongation(double jdUt, double ziel) {
    double sonne[6], mond[6];
    char err[AS_MAXCH] = "";
    swe_calc_ut(jdUt, SE_SUN, SEFLG_SWIEPH, sonne, err);
    swe_calc_ut(jdUt, SE_MOON, SEFLG_SWIEPH, mond, err);
    return Winkel_180(mond[0] - sonne[0] - ziel);
}

// The moments of the year at which the elongation passes the target (rising through it).
std::vector<double> sweLunationen(int jahr, double ziel) {
    std::vector<double> out;
    const double von = MVMOD1::MJD(1, 1, jahr, 0) + 2400000.5;
    const double bis = MVMOD1::MJD(1, 1, jahr + 1, 0) + 2400000.5;
    for (double t = von; t < bis; t += 0.25) {
        double a = t, b = t + 0.25;
        const double fa = elongation(a, ziel), fb = elongation(b, ziel);
        if (!(fa < 0 && fb >= 0)) continue;  // the jump at the opposite phase runs the other way
        for (int i = 0; i < 40; ++i) {
            const double m = (a + b) / 2;
            (elongation(m, ziel) < 0 ? a : b) = m;
        }
        if (a < bis && a >= von) out.push_back(a);
    }
    return out;
}

std::tuple<int, int> monatTag(double jd) {
    const Kalenderzeit k = Kalenderzeit_aus_JD(jd);
    return {k.Monat, k.Tag};
}

}  // namespace

TEST(LunationsSwe, NewAndFullMoonsOf2024WithinTenMinutesAndEclipsesFlagged) {
    swe_set_ephe_path(const_cast<char*>(SWE_EPHE_PATH));
    const Lunationstabelle tab = Rechne_Lunationen(2024);

    const std::vector<double> neu = sweLunationen(2024, 0.0), voll = sweLunationen(2024, 180.0);
    ASSERT_EQ(neu.size(), 13u);
    ASSERT_EQ(voll.size(), 12u);

    std::set<std::tuple<bool, int, int>> finsternisse;
    for (int haelfte = 0; haelfte < 2; ++haelfte) {
        const std::vector<double>& swe = haelfte == 0 ? neu : voll;
        std::vector<double> unsere;
        for (int i = haelfte * 14; i < haelfte * 14 + 14; ++i) {
            if (tab[i].Laenge == -1) continue;
            unsere.push_back(tab[i].JD);
            if (tab[i].Finsternis)
                finsternisse.insert(
                    {tab[i].Vollmond, std::get<0>(monatTag(tab[i].JD)), std::get<1>(monatTag(tab[i].JD))});
        }
        ASSERT_EQ(unsere.size(), swe.size()) << (haelfte ? "full moons" : "new moons");
        for (size_t i = 0; i < swe.size(); ++i) {
            const double minuten = (unsere[i] - swe[i]) * 1440.0;
            EXPECT_LE(std::fabs(minuten), 10.0) << (haelfte ? "full moon " : "new moon ") << i + 1;
        }
    }

    // 2024: lunar eclipses 25 March and 18 September, solar eclipses 8 April and 2 October; no
    // other lunation of the year stands within 15 degrees of a node.
    const std::set<std::tuple<bool, int, int>> erwartet = {{true, 3, 25}, {false, 4, 8}, {true, 9, 18}, {false, 10, 2}};
    EXPECT_EQ(finsternisse, erwartet);
    swe_close();
}

// The same for a year no other test uses, to a minute: the oracle takes the places as the series
// give them (the Sun's apparent place of date, the Moon without nutation) at the moment the
// program computes for a Julian date, which the series take as their own time, without the
// difference between that and UT (delta T). The program's moment of a lunation is therefore the
// true UT moment plus delta T.
TEST(LunationsSwe, NewAndFullMoonsOf2031WithinAMinuteOfTheProgramsConvention) {
    swe_set_ephe_path(const_cast<char*>(SWE_EPHE_PATH));
    auto phase = [](double jdUt, double ziel) {
        double sonne[6], mond[6];
        char err[AS_MAXCH] = "";
        swe_calc_ut(jdUt, SE_SUN, SEFLG_SWIEPH, sonne, err);
        swe_calc_ut(jdUt, SE_MOON, SEFLG_SWIEPH | SEFLG_NONUT, mond, err);
        return Winkel_180(mond[0] - sonne[0] - ziel);
    };
    const Lunationstabelle tab = Rechne_Lunationen(2031);
    const double von = MVMOD1::MJD(1, 1, 2031, 0) + 2400000.5;
    const double bis = MVMOD1::MJD(1, 1, 2032, 0) + 2400000.5;
    for (const double ziel : {0.0, 180.0}) {
        std::vector<double> soll;
        for (double t = von - 1; t < bis + 1; t += 0.05) {
            double a = t, b = t + 0.05;
            if (!(phase(a, ziel) < 0 && phase(b, ziel) >= 0)) continue;
            while (b - a > 0.01 / 86400) {
                const double m = 0.5 * (a + b);
                (phase(m, ziel) < 0 ? a : b) = m;
            }
            const double programm = a + swe_deltat(a);
            if (programm >= von && programm < bis) soll.push_back(programm);
        }
        std::vector<double> ist;
        for (int i = ziel == 0 ? 0 : 14; i < (ziel == 0 ? 14 : 28); ++i)
            if (tab[i].Laenge != -1) ist.push_back(tab[i].JD);
        ASSERT_EQ(ist.size(), soll.size()) << (ziel == 0 ? "new moons" : "full moons");
        ASSERT_GE(soll.size(), 12u);
        for (size_t i = 0; i < soll.size(); ++i)
            EXPECT_NEAR((ist[i] - soll[i]) * 86400, 0, 60) << (ziel == 0 ? "new moon " : "full moon ") << i + 1;
    }
    swe_close();
}

#endif  // MORVALEN_HAVE_SWE
