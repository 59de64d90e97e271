// House cusps, the house and the quadrant of a longitude.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "astro/Haeuser.h"
#include "astro/MVMOD2.h"

#ifdef MORVALEN_HAVE_SWE
#include "Swe.h"
#endif

using namespace PLACIDUSM;

namespace {

constexpr double kPi = 3.14159265358979;
// Julian centuries from JD 2415020.5 to J2000, and the obliquity of date that Koch and
// Regiomontanus use for it.
const double kT2000 = (2451545.0 - 2415020.5) / 36525.0;
const double kEpsT2000 = 23.452294 - 0.0130125 * kT2000;

double Abstand(double a, double b) { return std::fabs(MVMOD2::Winkel_Differenz(a, b)); }

// Cusps 1, 2, 3, 10, 11, 12 of one system as the chart computation picks them.
struct Sechs {
    double c[13] = {};
};
Sechs Spitzen(char system, double T, double RAMC, double phi) {
    Sechs s;
    switch (system) {
        case 'P':
            s.c[10] = Calc_MC(RAMC);
            s.c[1] = Calc_Aszendent(RAMC, phi);
            s.c[11] = Haus_Placidus_11(RAMC, phi);
            s.c[12] = Haus_Placidus_12(RAMC, phi);
            s.c[2] = Haus_Placidus_2(RAMC, phi);
            s.c[3] = Haus_Placidus_3(RAMC, phi);
            break;
        case 'R':
            s.c[10] = Calc_MC(RAMC);
            s.c[1] = Calc_Aszendent(RAMC, phi);
            for (int n : {11, 12, 2, 3}) s.c[n] = Haus_Regiomontanus(T, RAMC, n, phi);
            break;
        case 'K':
            for (int n : {10, 1, 11, 12, 2, 3}) s.c[n] = Haus_Koch(T, RAMC, n, phi);
            break;
        case 'E':
            s.c[1] = Calc_Aszendent(RAMC, phi);
            for (int n : {10, 11, 12, 2, 3}) s.c[n] = GEOCENM::Haus_Equal(s.c[1], n);
            break;
    }
    return s;
}

TEST(Haeuser, AscendantAndMcAtTheDescribedPlaces) {
    // Southern latitude: the ascendant about 100 degrees after the MC, in Aquarius, not near the
    // descendant.
    double mc = Calc_MC(200), ac = Calc_Aszendent(200, -33.9);
    double nach_mc = MVMOD2::Norm_360_Int(ac - mc);
    EXPECT_GT(nach_mc, 90);
    EXPECT_LT(nach_mc, 110);
    EXPECT_EQ(static_cast<int>(ac / 30) + 1, 11);
    // Central Europe: ascendant in Leo.
    EXPECT_EQ(static_cast<int>(Calc_Aszendent(10, 48.2) / 30) + 1, 5);
    // On the equator the latitude is taken as 1e-7 radians.
    EXPECT_NEAR(Calc_Aszendent(0, 0), 90, 1e-5);
    EXPECT_NE(Calc_Aszendent(0, 0), 90);

    EXPECT_EQ(Calc_MC(0), 0);
    EXPECT_EQ(Calc_MC(180), 180);
    for (double r : {90.0, 270.0}) {  // raised by 1e-8: just past the solstice point
        EXPECT_GT(Calc_MC(r), r) << r;
        EXPECT_LT(Calc_MC(r), r + 1e-6) << r;
    }
}

TEST(Haeuser, CuspsFollowEachOtherAroundTheCircle) {
    for (char system : {'P', 'K', 'R'}) {
        const Sechs s = Spitzen(system, kT2000, 10, 48.2);
        const double c4 = MVMOD2::Norm_360_Int(s.c[10] + 180);
        const double folge[] = {s.c[10], s.c[11], s.c[12], s.c[1], s.c[2], s.c[3], c4};
        double summe = 0;
        for (int i = 1; i < 7; ++i) {
            const double schritt = MVMOD2::Norm_360_Int(folge[i] - folge[i - 1]);
            EXPECT_GT(schritt, 0) << system << i;
            EXPECT_LT(schritt, 90) << system << i;
            summe += schritt;
        }
        EXPECT_NEAR(summe, 180, 1e-9) << system;
    }
}

TEST(Haeuser, Atn2RadAndEqualHouses) {
    struct Fall {
        double x, y, a;
    };
    const Fall faelle[] = {
        {0, 0, kPi / 2},      {0, -1, 3 * kPi / 2},  {-1, 0, kPi},         {1, 0, 0}, {0, 1, kPi / 2}, {1, 1, kPi / 4},
        {-1, 1, 3 * kPi / 4}, {-1, -1, 5 * kPi / 4}, {1, -1, 7 * kPi / 4},
    };
    for (const auto& f : faelle) EXPECT_NEAR(ATN2_Rad(f.x, f.y), f.a, 1e-12) << f.x << "," << f.y;

    struct Gleich {
        double asc;
        int n;
        double spitze;
    };
    for (const Gleich& g : {Gleich{350, 2, 20}, Gleich{350, 1, 350}, Gleich{0, 1, 0}, Gleich{10, 10, 280},
                            Gleich{100, 12, 70}, Gleich{330, 2, 0}}) {
        EXPECT_NEAR(GEOCENM::Haus_Equal(g.asc, g.n), g.spitze, 1e-12) << g.asc << " " << g.n;
        EXPECT_LT(GEOCENM::Haus_Equal(g.asc, g.n), 360);
    }
}

// A first Placidus pass that ends on 0 degrees leaves the second pass with 0/0 for the pole; the
// cusp is the equinox point for every pole.
TEST(Haeuser, PlacidusCuspOnTheEquinoxPointIsZero) {
    struct Fall {
        double ramc;
        double (*spitze)(double, double);
    };
    const Fall faelle[] = {
        {330, Haus_Placidus_11}, {300, Haus_Placidus_12}, {240, Haus_Placidus_2}, {210, Haus_Placidus_3}};
    for (const auto& f : faelle)
        for (double phi : {-60.0, -33.9, 0.0, 12.5, 48.2, 66.0}) {
            const double c = f.spitze(f.ramc, phi);
            EXPECT_EQ(c, 0.0) << f.ramc << " " << phi;
            EXPECT_FALSE(std::signbit(c)) << f.ramc << " " << phi;
        }
}

TEST(Haeuser, ACuspIsNeverExactly360NorMinusZero) {
    // Just below RAMC 270 a southern polar ascendant lands on 360 - 1e-14, which rounds to 360.
    for (double phi : {-85.0, -70.0, 70.0, 80.0})
        for (double r : {std::nextafter(270.0, 0.0), 270.0, std::nextafter(90.0, 0.0), std::nextafter(360.0, 0.0)}) {
            const double ac = Calc_Aszendent(r, phi);
            EXPECT_GE(ac, 0) << phi << " " << r;
            EXPECT_LT(ac, 360) << phi << " " << r;
            EXPECT_FALSE(std::signbit(ac)) << phi << " " << r;
        }
    EXPECT_EQ(Calc_Aszendent(std::nextafter(270.0, 0.0), -80), 0.0);
}

// Beyond the polar circle Placidus has no cusps at all and Koch none where the MC's ascensional
// difference does not exist: those routines answer -1, and Haeuser_berechenbar says so before.
// No routine ever answers NaN or a value outside [0, 360) other than -1.
TEST(Haeuser, PolarLatitudesGiveMinusOneNeverNaN) {
    int polar_pla = 0, polar_koc = 0;
    for (double phi = -90; phi <= 90; phi += 0.5)
        for (double ramc = 0; ramc < 360; ramc += 7.5) {
            for (char system : {'P', 'K', 'R', 'E'}) {
                const Sechs s = Spitzen(system, kT2000, ramc, phi);
                for (int n : {1, 2, 3, 10, 11, 12}) {
                    const double c = s.c[n];
                    ASSERT_FALSE(std::isnan(c)) << system << " " << phi << " " << ramc << " " << n;
                    ASSERT_TRUE(c == -1 || (c >= 0 && c < 360)) << system << phi << " " << ramc << " " << n;
                }
            }
            const std::string codes[] = {"PLA", "KOC", "REG", "EQU"};
            const char systeme[] = {'P', 'K', 'R', 'E'};
            for (int i = 0; i < 4; ++i) {
                const bool ok = Haeuser_berechenbar(codes[i], kT2000, ramc, phi);
                const Sechs s = Spitzen(systeme[i], kT2000, ramc, phi);
                // Placidus keeps its MC and ascendant; its intermediate cusps go.
                const bool minus_eins = systeme[i] == 'P' ? s.c[11] == -1 : s.c[1] == -1;
                EXPECT_EQ(ok, !minus_eins) << codes[i] << " " << phi << " " << ramc;
                if (!ok && i == 0) ++polar_pla;
                if (!ok && i == 1) ++polar_koc;
            }
        }
    EXPECT_TRUE(Haeuser_berechenbar("PLA", 0, 0, 66.54));  // the polar circle of 23.45 degrees
    EXPECT_FALSE(Haeuser_berechenbar("PLA", 0, 0, 66.56));
    EXPECT_FALSE(Haeuser_berechenbar("PLA", 0, 0, -66.56));
    // Koch, like Placidus, has no cusps beyond the polar circle at any RAMC (there the MC's
    // semi-arc exists for part of the day, and there its cusps run out of order), here the polar
    // circle of the obliquity of date.
    EXPECT_FALSE(Haeuser_berechenbar("KOC", kT2000, 0, 80));   // sin RAMC = 0
    EXPECT_FALSE(Haeuser_berechenbar("KOC", kT2000, 90, 70));  // 2.75 * 0.43 > 1
    EXPECT_TRUE(Haeuser_berechenbar("KOC", kT2000, 90, 90 - kEpsT2000 - 1e-6));
    EXPECT_FALSE(Haeuser_berechenbar("KOC", kT2000, 0, -(90 - kEpsT2000 + 1e-6)));
    EXPECT_TRUE(Haeuser_berechenbar("XYZ", kT2000, 90, 89));
    EXPECT_GT(polar_pla, 0);
    EXPECT_GT(polar_koc, 0);
    EXPECT_EQ(polar_pla, polar_koc);  // the two polar circles differ by 0.01 degrees
}

// The ascendant is the ecliptic point on the eastern horizon at every latitude: its hour angle
// lies between -180 and 0 degrees. Beyond the polar circles, while the MC stands below the
// horizon, the plain formula gives the western point instead (a sixth of the day at 70
// degrees).
TEST(Haeuser, TheAscendantRisesInTheEastAtEveryLatitude) {
    const double grad = kPi / 180.0, eps = 23.45 * grad;
    for (double phi = -89.5; phi <= 89.5; phi += 0.5)
        for (double ramc = 0.125; ramc < 360; ramc += 2.5) {
            const double ac = Calc_Aszendent(ramc, phi);
            ASSERT_TRUE(ac >= 0 && ac < 360) << phi << " " << ramc;
            const double l = ac * grad;
            const double alpha = std::atan2(std::sin(l) * std::cos(eps), std::cos(l));
            const double delta = std::asin(std::sin(eps) * std::sin(l));
            const double p = phi * grad, H = ramc * grad - alpha;
            const double hoehe = std::sin(p) * std::sin(delta) + std::cos(p) * std::cos(delta) * std::cos(H);
            // On the equator the latitude is taken as 1e-7 radians.
            EXPECT_NEAR(hoehe, 0, 1e-6) << "on the horizon: phi " << phi << " ramc " << ramc;
            EXPECT_LT(std::sin(H), 0) << "in the east: phi " << phi << " ramc " << ramc;
        }
}

// Koch has no cusps beyond the polar circle of the obliquity of date, in either hemisphere and at
// any RAMC; up to it its cusps follow each other around the circle, every house narrower than
// 180 degrees.
TEST(Haeuser, KochHasNoCuspsBeyondThePolarCircleAndTwelveInOrderUpToIt) {
    const double polarkreis = 90 - kEpsT2000;
    for (double betrag : {polarkreis + 1e-6, 67.0, 69.65, 70.0, 75.0, 80.0, 89.0})
        for (double phi : {betrag, -betrag})
            for (double ramc = 0; ramc < 360; ramc += 1.25) {
                EXPECT_FALSE(Haeuser_berechenbar("KOC", kT2000, ramc, phi)) << phi << " " << ramc;
                for (int n : {10, 11, 12, 1, 2, 3}) EXPECT_EQ(Haus_Koch(kT2000, ramc, n, phi), -1) << phi << " " << n;
            }
    for (double betrag : {0.0, 33.9, 48.2, 60.0, 64.0, 66.0, 66.5, polarkreis - 1e-6})
        for (double phi : {betrag, -betrag})
            for (double ramc = 0; ramc < 360; ramc += 1.25) {
                const Sechs s = Spitzen('K', kT2000, ramc, phi);
                const double c4 = MVMOD2::Norm_360_Int(s.c[10] + 180);
                const double folge[] = {s.c[10], s.c[11], s.c[12], s.c[1], s.c[2], s.c[3], c4};
                double summe = 0;
                for (int i = 1; i < 7; ++i) {
                    const double breite = MVMOD2::Norm_360_Int(folge[i] - folge[i - 1]);
                    EXPECT_GE(breite, 0) << phi << " " << ramc << " " << i;
                    EXPECT_LT(breite, 180) << phi << " " << ramc << " " << i;
                    summe += breite;
                }
                EXPECT_NEAR(summe, 180, 1e-6) << phi << " " << ramc;
            }
}

// The exact Placidus cusp with the routines' fixed obliquity: the ecliptic point whose right
// ascension stands H + q * AD after the RAMC, AD being the ascensional difference of the point's
// own declination (cusp 11: 30 + AD/3, 12: 60 + 2AD/3, 2: 120 + 2AD/3, 3: 150 + AD/3). Found by
// scanning the ecliptic for the sign change and halving the bracket.
double Placidus_exakt(double ramc, double phi, double H, double q) {
    const double grad = kPi / 180.0;
    const double eps = 23.45 * grad;
    const auto rest = [&](double lambda) {
        const double l = lambda * grad;
        const double alpha = std::atan2(std::sin(l) * std::cos(eps), std::cos(l)) / grad;
        const double delta = std::asin(std::sin(eps) * std::sin(l));
        const double ad = std::asin(std::clamp(std::tan(phi * grad) * std::tan(delta), -1.0, 1.0)) / grad;
        return MVMOD2::Winkel_Differenz(alpha, ramc + H + q * ad);
    };
    constexpr double schritt = 0.25;
    for (double lo = 0; lo < 360; lo += schritt) {
        double hi = lo + schritt;
        double r_lo = rest(lo);
        const double r_hi = rest(hi);
        // A jump of the angle difference across +-180 is no root.
        if ((r_lo > 0) == (r_hi > 0) || std::fabs(r_lo - r_hi) > 90) continue;
        double a = lo;
        for (int i = 0; i < 60; ++i) {
            const double m = (a + hi) / 2;
            if ((rest(m) > 0) == (r_lo > 0)) {
                a = m;
                r_lo = rest(m);
            } else {
                hi = m;
            }
        }
        return (a + hi) / 2;
    }
    return -1;
}

TEST(Haeuser, PlacidusCuspsTrisectTheSemiArcUpToThePolarCircle) {
    struct Spitze {
        double (*routine)(double, double);
        double H, q;
    };
    const Spitze spitzen[] = {{Haus_Placidus_11, 30, 1.0 / 3},
                              {Haus_Placidus_12, 60, 2.0 / 3},
                              {Haus_Placidus_2, 120, 2.0 / 3},
                              {Haus_Placidus_3, 150, 1.0 / 3}};
    // The polar circle of 23.45 degrees: the last latitude the routines accept.
    const double polarkreis = std::atan(1 / std::tan(23.45 * kPi / 180)) * 180 / kPi;
    const double breiten[] = {0, 12.5, 33.9, 48.2, 52, 55, 60, 62.5, 64, 65, 66, 66.5, polarkreis - 1e-9};
    double groesster = 0;
    for (double betrag : breiten)
        for (double phi : {betrag, -betrag})
            for (double ramc = 0; ramc < 360; ramc += 2.5)
                for (const Spitze& s : spitzen) {
                    const double soll = Placidus_exakt(ramc, phi, s.H, s.q);
                    ASSERT_GE(soll, 0) << phi << " " << ramc << " " << s.H;
                    const double ist = s.routine(ramc, phi);
                    groesster = std::max(groesster, Abstand(ist, soll));
                    EXPECT_LT(Abstand(ist, soll), 0.001) << "phi " << phi << " ramc " << ramc << " H " << s.H;
                }
    // Converged, not merely within the limit: all that is left is the replacement pole at latitude 0
    // (1e-6 radians for cusps 2 and 3, about 2e-5 degrees).
    EXPECT_LT(groesster, 1e-4);
}

#ifdef MORVALEN_HAVE_SWE
// Against Swiss Ephemeris' house routine for the same RAMC, latitude and obliquity (23.45 degrees
// for the ascendant, MC and Placidus cusps, the obliquity of date for Koch and Regiomontanus).
// The Placidus intermediate cusps are iterated to convergence and agree within 0.001 degrees at
// every latitude; the other cusps within 0.05 degrees.
TEST(Haeuser, AgreeWithSwissEphemeris) {
    for (double phi = -60; phi <= 60; phi += 5)
        for (double ramc = 0; ramc < 360; ramc += 5) {
            for (char system : {'P', 'K', 'R', 'E'}) {
                const Sechs s = Spitzen(system, kT2000, ramc, phi);
                double c[13], ascmc[10];
                const double eps = system == 'K' ? kEpsT2000 : 23.45;
                ASSERT_EQ(swe_houses_armc(ramc, phi, eps, system, c, ascmc), morvalen::testing::kSweOk);
                double c_datum[13];
                ASSERT_EQ(swe_houses_armc(ramc, phi, kEpsT2000, system, c_datum, ascmc), morvalen::testing::kSweOk);
                for (int n : {1, 2, 3, 10, 11, 12}) {
                    const bool zwischen = n != 1 && n != 10;
                    const double soll = system == 'R' && zwischen ? c_datum[n] : c[n];
                    const double toleranz = system == 'P' && zwischen ? 0.001 : 0.05;
                    EXPECT_LT(Abstand(s.c[n], soll), toleranz)
                        << system << " phi " << phi << " ramc " << ramc << " n " << n;
                }
            }
        }
}
#endif

#ifdef MORVALEN_HAVE_SWE
// Beyond the polar circles as well: Swiss Ephemeris' ascendant is the eastern horizon point, and
// its Regiomontanus cusps turn with it (with the obliquity of date for cusps 11, 12, 2, 3, which
// turn where the MC of that obliquity stands below the horizon). The Regiomontanus routine takes
// pi to ten digits, which shows in the sixth decimal near the poles.
TEST(Haeuser, AscendantAndRegiomontanusCuspsAgreeWithSwissEphemerisUpToThePoles) {
    int verglichen = 0;
    for (double phi = -89; phi <= 89; phi += 1)
        for (double ramc = 0.3; ramc < 360; ramc += 1.5) {
            double c[13], c_datum[13], ascmc[10], ascmc_datum[10];
            ASSERT_EQ(swe_houses_armc(ramc, phi, 23.45, 'R', c, ascmc), morvalen::testing::kSweOk);
            ASSERT_EQ(swe_houses_armc(ramc, phi, kEpsT2000, 'R', c_datum, ascmc_datum), morvalen::testing::kSweOk);
            // On the equator the latitude is taken as 1e-7 radians (2e-6 degrees off).
            EXPECT_LT(Abstand(Calc_Aszendent(ramc, phi), ascmc[0]), 1e-5) << "phi " << phi << " ramc " << ramc;
            for (int n : {11, 12, 2, 3})
                EXPECT_LT(Abstand(Haus_Regiomontanus(kT2000, ramc, n, phi), c_datum[n]), 1e-4)
                    << "phi " << phi << " ramc " << ramc << " n " << n;
            ++verglichen;
        }
    EXPECT_GT(verglichen, 40000);
}

// Where the polar circles of the two obliquities differ (66.55 to 66.58 degrees), and at every
// polar latitude on the solstitial colure (RAMC exactly 90 and 270, where the ascendant formula
// meets both horizon points at once), the MC and cusps 11, 12, 2, 3 each turn by their own
// obliquity: AC and MC as Swiss Ephemeris with 23.45 degrees, the intermediate cusps as with the
// obliquity of date.
TEST(Haeuser, RegiomontanusTurnsByTheObliquityItIsComputedWith) {
    struct Fall {
        double phi, ramc;
    };
    std::vector<Fall> faelle;
    for (double phi = 66.55; phi <= 66.5801; phi += 0.0025)
        for (double ramc = 0; ramc < 360; ramc += 0.25) {
            faelle.push_back({phi, ramc});
            faelle.push_back({-phi, ramc});
        }
    for (double phi = 67; phi <= 89; phi += 1)
        for (double ramc : {90.0, 270.0}) {
            faelle.push_back({phi, ramc});
            faelle.push_back({-phi, ramc});
        }
    int gedreht = 0;
    for (double T : {0.9, kT2000, -0.5}) {
        const double eps_datum = 23.452294 - 0.0130125 * T;
        for (const Fall& f : faelle) {
            double c[13], c_datum[13], ascmc[10], ascmc_datum[10];
            ASSERT_EQ(swe_houses_armc(f.ramc, f.phi, 23.45, 'R', c, ascmc), morvalen::testing::kSweOk);
            ASSERT_EQ(swe_houses_armc(f.ramc, f.phi, eps_datum, 'R', c_datum, ascmc_datum), morvalen::testing::kSweOk);
            const Achsen a = Achsen_fuer("REG", T, f.ramc, f.phi);
            EXPECT_LT(Abstand(a.AC, ascmc[0]), 1e-5) << "AC phi " << f.phi << " ramc " << f.ramc;
            EXPECT_LT(Abstand(a.MC, ascmc[1]), 1e-5) << "MC phi " << f.phi << " ramc " << f.ramc;
            for (int n : {11, 12, 2, 3})
                EXPECT_LT(Abstand(Haus_Regiomontanus(T, f.ramc, n, f.phi), c_datum[n]), 1e-4)
                    << "T " << T << " phi " << f.phi << " ramc " << f.ramc << " n " << n;
            if (Abstand(ascmc_datum[1], Calc_MC(f.ramc)) > 90) ++gedreht;
        }
    }
    EXPECT_GT(gedreht, 1000);  // the cases reach into the turned division
}
#endif

// ---- The house and the quadrant of a longitude ------------------------------------------------

class Chart : public MVMOD2::HausQuelle {
public:
    Chart(std::vector<double> spitzen, long system) : spitzen_(std::move(spitzen)), system_(system) {}
    double Haus_Laenge(int& Haus) const override {
        if (Haus == 13) Haus = 1;
        return spitzen_.at(Haus - 1);
    }
    long Haeusersystem_ID() const override { return system_; }

private:
    std::vector<double> spitzen_;
    long system_;
};

TEST(GetHaus, HouseOfALongitude) {
    // Cusps that pass through 0 between houses 3 and 4.
    const Chart chart({280, 310, 340, 10, 40, 70, 100, 130, 160, 190, 220, 250}, 1);
    struct Fall {
        double laenge;
        int haus;
    };
    const Fall faelle[] = {
        {280, 1},   {40, 5},   {280 - 0.001, 12}, {0, 3},   {359.999, 3}, {10, 4},
        {9.999, 3}, {250, 12}, {249.999, 11},     {100, 7}, {300, 1},     {360, 3},
    };
    for (const auto& f : faelle) {
        int h = -5;
        MVMOD2::Get_Haus(f.laenge, chart, h);
        EXPECT_EQ(h, f.haus) << f.laenge;
    }
    // A chart without houses: cusp 1 of -1, or no house system.
    for (const Chart& ohne : {Chart({-1, 179, 179, 179, 179, 179, 179, 179, 179, 179, 179, 179}, 1),
                              Chart({280, 310, 340, 10, 40, 70, 100, 130, 160, 190, 220, 250}, 0),
                              Chart({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, -3)}) {
        int h = 7;
        MVMOD2::Get_Haus(123, ohne, h);
        EXPECT_EQ(h, 0);
    }
}

// Regiomontanus beyond the polar circle runs clockwise for part of the sidereal day (the radix of
// 9 Apr 1992 01:55:37, zone +1, at 70.2467 N 64.4512 E): a house is then the arc from its cusp to
// the next one clockwise, and the house numbers stand in the middle of that arc.
TEST(GetHaus, CuspsThatRunClockwise) {
    const std::vector<double> c = {332.36, 290.23, 281.09, 275.40, 268.86, 253.38,
                                   152.36, 110.23, 101.09, 95.40,  88.86,  73.38};
    const Chart chart(c, 1);
    MVMOD2::Hausspitzen s{};
    for (int n = 1; n <= 12; ++n) s[static_cast<size_t>(n)] = c[static_cast<size_t>(n - 1)];
    EXPECT_EQ(MVMOD2::Haeuser_Richtung(s), -1);
    struct Fall {
        double laenge;
        int haus;
    };
    const Fall faelle[] = {
        {19.43, 12}, {332.36, 1}, {332.37, 12}, {300, 1},    {290.23, 2}, {285, 2},  {95.40, 10},
        {95.41, 9},  {90, 10},    {80, 11},     {73.38, 12}, {73.37, 12}, {350, 12}, {0, 12},
        {152.36, 7}, {200, 6},    {253.38, 6},  {253.39, 5}, {360, 12},   {272, 4},  {120, 7},
    };
    for (const auto& f : faelle) {
        int h = -5;
        MVMOD2::Get_Haus(f.laenge, chart, h);
        EXPECT_EQ(h, f.haus) << f.laenge;
        EXPECT_EQ(MVMOD2::Haus_von(f.laenge, s), f.haus) << f.laenge;
    }
    // The middle of each house lies in that house: house 1 between 332.36 and 290.23 clockwise,
    // house 12 across 0 Aries.
    EXPECT_NEAR(MVMOD2::Haus_Mitte(s, 1), 311.295, 1e-9);
    EXPECT_NEAR(MVMOD2::Haus_Mitte(s, 12), 22.87, 1e-9);
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(MVMOD2::Haus_von(MVMOD2::Haus_Mitte(s, n), s), n) << n;
    // And the usual way round: house 3 across 0 Aries.
    MVMOD2::Hausspitzen u{0, 280, 310, 340, 10, 40, 70, 100, 130, 160, 190, 220, 250};
    EXPECT_EQ(MVMOD2::Haeuser_Richtung(u), 1);
    EXPECT_NEAR(MVMOD2::Haus_Mitte(u, 3), 355, 1e-9);
    EXPECT_NEAR(MVMOD2::Bogen_ab_Spitze(5, u, 3), 25, 1e-9);
    EXPECT_NEAR(MVMOD2::Bogen_ab_Spitze(330, s, 1), 2.36, 1e-9);
}

TEST(GetQuadrant, QuadrantOfALongitude) {
    struct Fall {
        double ac, mc, laenge;
        int quadrant;
    };
    const Fall faelle[] = {
        // AC 100, MC 10: IC 190, DC 280.
        {100, 10, 100, 1},
        {100, 10, 190, 2},
        {100, 10, 280, 3},
        {100, 10, 10, 4},
        {100, 10, 150, 1},
        {100, 10, 200, 2},
        {100, 10, 300, 3},
        {100, 10, 99.999, 4},
        // Axes across 0: AC 350, MC 260, IC 80, DC 170.
        {350, 260, 350, 1},
        {350, 260, 5, 1},
        {350, 260, 80, 2},
        {350, 260, 170, 3},
        {350, 260, 260, 4},
        {350, 260, 300, 4},
        // Cusps that run clockwise (AC 332.36, MC 95.40, IC 275.40): the quadrants do too.
        {332.36, 95.40, 332.36, 1},
        {332.36, 95.40, 300, 1},
        {332.36, 95.40, 275.40, 2},
        {332.36, 95.40, 200, 2},
        {332.36, 95.40, 152.36, 3},
        {332.36, 95.40, 120, 3},
        {332.36, 95.40, 95.40, 4},
        {332.36, 95.40, 19.43, 4},
    };
    for (const auto& f : faelle) {
        int q = -1;
        MVMOD2::Get_Quadrant(f.ac, f.mc, f.laenge, q);
        EXPECT_EQ(q, f.quadrant) << f.ac << " " << f.mc << " " << f.laenge;
    }
}

}  // namespace
