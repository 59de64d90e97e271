// The Sun, Moon and planet series: reference positions, the series scheme, GEOCEN, PREC and the
// behaviour over the whole range of dates a chart can ask for.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "astro/Bodies.h"
#include "astro/GEOCENM.h"
#include "astro/MOONM.h"
#include "astro/MVMOD1.h"
#include "astro/Planets.h"
#include "astro/SUN200M.h"
#include "astro/Series.h"

#include "Winkelabstand.h"

using morvalen::testing::wrap180;

namespace {

struct GoldenRow {
    double jd, T;
    std::string body;
    double lon, lat;
};

std::vector<GoldenRow> readGolden() {
    std::ifstream in(MORVALEN_SOURCE_DIR "/tests/astro/data/series_golden.csv");
    std::vector<GoldenRow> rows;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::stringstream ss(line);
        std::string f[5];
        for (auto& x : f) std::getline(ss, x, ',');
        rows.push_back({std::stod(f[0]), std::stod(f[1]), f[2], std::stod(f[3]), std::stod(f[4])});
    }
    return rows;
}

astro::Body bodyOf(const std::string& code) {
    for (int i = 0; i < astro::kBodyCount; ++i)
        if (code == astro::bodyCode(static_cast<astro::Body>(i))) return static_cast<astro::Body>(i);
    throw std::runtime_error("unknown body " + code);
}

}  // namespace

// Reference positions at five dates (1900 to 2100): the Sun apparent, the Moon, and each planet
// through GEOCEN mode 2 with the Sun's geometric place. Handing GEOCEN the apparent Sun instead
// would move Venus and Mars here by up to 2'.
TEST(SeriesGolden, ReproducesTheReferencePositions) {
    const auto rows = readGolden();
    ASSERT_EQ(rows.size(), 50u);
    std::map<double, astro::Positions> byDate;
    for (const auto& r : rows) {
        EXPECT_NEAR(astro::centuries(r.jd), r.T, 1e-12) << r.jd;
        auto it = byDate.find(r.jd);
        if (it == byDate.end()) it = byDate.emplace(r.jd, astro::computeBodies(r.jd)).first;
        const astro::Position& p = it->second[bodyOf(r.body)];
        EXPECT_NEAR(wrap180(p.lon - r.lon), 0.0, 1e-6) << r.body << " at JD " << r.jd;
        EXPECT_NEAR(p.lat, r.lat, 1e-6) << r.body << " at JD " << r.jd;
    }
}

// The one entry point and the per-body functions give the same numbers, so a caller may pick
// either without changing a chart.
TEST(Bodies, SetAndSingleBodiesAgree) {
    for (double jd : {2415020.5, 2447892.75, 2460000.5, 2488070.5}) {
        const astro::Positions all = astro::computeBodies(jd);
        const astro::SunState sun = astro::sunAt(jd);
        for (int i = 0; i < astro::kBodyCount; ++i) {
            const auto b = static_cast<astro::Body>(i);
            const astro::Position one = astro::computeBody(b, jd);
            const astro::Position viaSun = astro::planetAt(b, sun);
            EXPECT_EQ(one.lon, all[b].lon) << astro::bodyCode(b);
            EXPECT_EQ(one.lat, all[b].lat) << astro::bodyCode(b);
            EXPECT_EQ(one.dist, all[b].dist) << astro::bodyCode(b);
            EXPECT_EQ(viaSun.lon, all[b].lon) << astro::bodyCode(b);
        }
        EXPECT_EQ(astro::moonAt(jd).lon, all[astro::Body::MOON].lon);
    }
    const char* codes[] = {"SUN", "MOON", "MER", "VEN", "MAR", "JUP", "SAT", "URA", "NEP", "PLU"};
    for (int i = 0; i < astro::kBodyCount; ++i) EXPECT_STREQ(astro::bodyCode(static_cast<astro::Body>(i)), codes[i]);
}

TEST(SeriesScheme, TablesOfMultiplesHoldCosAndSinOfEachMultiple) {
    for (double M : {0.0, 0.7, 2.9, 4.1, 6.2}) {
        SERIES::Vielfache<-10, 16> t;
        t.fillUp(M, 16);
        for (int i = 0; i <= 16; ++i) {
            EXPECT_NEAR(t.C(i), std::cos(i * M), 1e-12) << "M " << M << " i " << i;
            EXPECT_NEAR(t.S(i), std::sin(i * M), 1e-12) << "M " << M << " i " << i;
        }
        t.mirror(1);
        t.mirror(2);
        EXPECT_EQ(t.C(-2), t.C(2));
        EXPECT_EQ(t.S(-2), -t.S(2));
        t.fillDown(M, -10);  // a perturber's table: entry -2 holds (cos 2M', -sin 2M')
        for (int i = -10; i <= -1; ++i) {
            EXPECT_NEAR(t.C(i), std::cos(i * M), 1e-12) << "M " << M << " i " << i;
            EXPECT_NEAR(t.S(i), std::sin(i * M), 1e-12) << "M " << M << " i " << i;
        }
        double c2, s2;
        SERIES::ADDTHE(std::cos(M), std::sin(M), std::cos(M), std::sin(M), c2, s2);
        EXPECT_NEAR(c2, std::cos(2 * M), 1e-15);
        EXPECT_NEAR(s2, std::sin(2 * M), 1e-15);
    }
}

// A row with IT = 1 adds T times the cosine and sine of the row before it, IT = 2 T squared,
// IT = 3 T cubed; a following IT = 0 row starts a new argument.
TEST(SeriesScheme, RowsWithPowersOfTScaleThePairOfTheRowBefore) {
    const double M = 1.1, Mp = 0.4, T = -0.73;
    SERIES::Vielfache<0, 3> planet;
    planet.fillUp(M, 3);
    SERIES::Vielfache<-2, 0> stoerer;
    stoerer.setUnit();
    stoerer.fillDown(Mp, -2);
    const SERIES::Row rows[] = {
        {3, -2, 0, 1, 2, 3, 4, 5, 6},          //
        {3, -2, 1, 10, 20, 30, 40, 50, 60},    //
        {3, -2, 2, 100, 200, 300, 400, 0, 0},  //
        {3, -2, 3, 7, 0, 0, 0, 0, 0},          //
        {1, -1, 0, 0.5, 0, 0, 0, 0, 0},        //
    };
    SERIES::Sums sum;
    SERIES::RunGroup(planet, stoerer, T, rows, sum);
    const double c = std::cos(3 * M - 2 * Mp), s = std::sin(3 * M - 2 * Mp);
    const double c1 = std::cos(M - Mp);
    EXPECT_NEAR(sum.DL, (1 + 10 * T + 100 * T * T + 7 * T * T * T) * c + (2 + 20 * T + 200 * T * T) * s + 0.5 * c1,
                1e-12);
    EXPECT_NEAR(sum.DR, (3 + 30 * T + 300 * T * T) * c + (4 + 40 * T + 400 * T * T) * s, 1e-12);
    EXPECT_NEAR(sum.DB, (5 + 50 * T) * c + (6 + 60 * T) * s, 1e-12);
}

TEST(GEOCEN, ModesAndSpecialBodies) {
    const double T = 0.1234;
    const double LP = 123.4, BP = 1.7, RP = 1.52, LS = 281.0, BS = 0.0002, RS = 0.9833;
    double XP, YP, ZP, XS, YS, ZS, XG, YG, ZG, DELTA;

    // Mode 0: the plain sum of the two vectors.
    GEOCENM::GEOCEN(T, LP, BP, RP, LS, BS, RS, GEOCENM::Mars, 0, XP, YP, ZP, XS, YS, ZS, XG, YG, ZG, DELTA);
    double x, y, z;
    MVMOD1::CART(RP, BP, LP, x, y, z);
    EXPECT_NEAR(XP, x, 1e-14);
    EXPECT_NEAR(YP, y, 1e-14);
    EXPECT_NEAR(ZP, z, 1e-14);
    MVMOD1::CART(RS, BS, LS, x, y, z);
    EXPECT_NEAR(XS, x, 1e-14);
    EXPECT_EQ(XG, XP + XS);
    EXPECT_EQ(YG, YP + YS);
    EXPECT_EQ(ZG, ZP + ZS);
    EXPECT_NEAR(DELTA, std::sqrt(XG * XG + YG * YG + ZG * ZG), 1e-15);

    // The Earth (3) has no geocentric position, in every mode.
    for (int mode : {0, 1, 2}) {
        GEOCENM::GEOCEN(T, LP, BP, RP, LS, BS, RS, GEOCENM::Erde, mode, XP, YP, ZP, XS, YS, ZS, XG, YG, ZG, DELTA);
        EXPECT_EQ(XG, 0.0);
        EXPECT_EQ(YG, 0.0);
        EXPECT_EQ(ZG, 0.0);
        EXPECT_EQ(DELTA, 0.0);
    }

    // A body without rates of its own (the Sun, or an unknown number): mode 1 is mode 0.
    for (int iplan : {0, 10, -1}) {
        double X0, Y0, Z0, X1, Y1, Z1;
        GEOCENM::GEOCEN(T, LP, BP, RP, LS, BS, RS, iplan, 0, XP, YP, ZP, XS, YS, ZS, X0, Y0, Z0, DELTA);
        GEOCENM::GEOCEN(T, LP, BP, RP, LS, BS, RS, iplan, 1, XP, YP, ZP, XS, YS, ZS, X1, Y1, Z1, DELTA);
        EXPECT_EQ(X0, X1) << iplan;
        EXPECT_EQ(Y0, Y1) << iplan;
        EXPECT_EQ(Z0, Z1) << iplan;
    }
    // ... whereas a planet moves during the light time.
    double X0, Y0, Z0, X1, Y1, Z1;
    GEOCENM::GEOCEN(T, LP, BP, RP, LS, BS, RS, GEOCENM::Mars, 0, XP, YP, ZP, XS, YS, ZS, X0, Y0, Z0, DELTA);
    GEOCENM::GEOCEN(T, LP, BP, RP, LS, BS, RS, GEOCENM::Mars, 1, XP, YP, ZP, XS, YS, ZS, X1, Y1, Z1, DELTA);
    EXPECT_GT(std::hypot(X1 - X0, Y1 - Y0), 1e-6);
}

// The Sun alone through mode 2 is shifted back along its orbit by the annual aberration, about
// 20.5 arc seconds, through the year; its latitude stays put when it starts on the ecliptic.
TEST(GEOCEN, SunInModeTwoLagsByTheAnnualAberration) {
    for (double T : {-1.5, -0.3, 0.0, 0.11, 0.37, 0.62, 0.9, 1.8}) {
        double L, B, R;
        SUN200M::SUN200_Geometric(T, L, B, R);
        double XP, YP, ZP, XS, YS, ZS, XG, YG, ZG, DELTA;
        GEOCENM::GEOCEN(T, 0, 0, 0, L, 0, R, GEOCENM::Sonne, 2, XP, YP, ZP, XS, YS, ZS, XG, YG, ZG, DELTA);
        EXPECT_EQ(XP, 0.0);
        EXPECT_EQ(ZP, 0.0);
        double r, b, l;
        MVMOD1::POLAR(XG, YG, ZG, r, b, l);
        const double shift = wrap180(l - L) * 3600;
        EXPECT_GT(shift, -21.5) << T;
        EXPECT_LT(shift, -19.5) << T;
        EXPECT_EQ(b, 0.0) << T;
    }
}

// Every routine over 1500 .. 2500, including negative T and T just below zero: longitudes
// in [0, 360) and latitudes and distances where the bodies really are. A grossly wrong row or
// a mean anomaly that fails to reduce shows here first.
TEST(SeriesRange, EveryBodyStaysInItsRangeForPositiveAndNegativeT) {
    using Fn = void (*)(double, double&, double&, double&);
    struct Case {
        const char* name;
        Fn fn;
        double maxLat, rMin, rMax;
    };
    const Case cases[] = {
        {"SUN200", SUN200M::SUN200, 0.01, 0.982, 1.018},  // the eccentricity was larger in 1500
        {"MER200", MER200M::MER200, 7.1, 0.307, 0.467},  {"VEN200", VEN200M::VEN200, 3.5, 0.718, 0.729},
        {"MAR200", MAR200M::MAR200, 1.9, 1.38, 1.67},    {"JUP200", JUP200M::JUP200, 1.4, 4.94, 5.47},
        {"SAT200", SAT200M::SAT200, 2.6, 9.0, 10.1},     {"URA200", URA200M::URA200, 0.8, 18.2, 20.1},
        {"NEP200", NEP200M::NEP200, 1.8, 29.7, 30.4},    {"PLU200", PLU200M::PLU200, 17.5, 29.6, 49.4},
    };
    const double Ts[] = {-5.0, -2.0, -1.0, -0.5, -1e-12, 0.0, 1e-12, 0.2315, 1.0, 2.0, 5.0};
    for (const auto& c : cases) {
        for (double T : Ts) {
            // Pluto's series is fitted to the 20th and 21st centuries only.
            if (std::string(c.name) == "PLU200" && std::fabs(T) > 2) continue;
            double L = -1, B = -1, R = -1;
            c.fn(T, L, B, R);
            EXPECT_GE(L, 0.0) << c.name << " T " << T;
            EXPECT_LT(L, 360.0) << c.name << " T " << T;
            EXPECT_LE(std::fabs(B), c.maxLat) << c.name << " T " << T;
            EXPECT_GE(R, c.rMin) << c.name << " T " << T;
            EXPECT_LE(R, c.rMax) << c.name << " T " << T;
        }
    }
    for (double T : Ts) {
        const double before = T;
        double L, B, R, L2, B2, R2;
        MOONM::MOON(T, L, B, R);
        MOONM::MOON(T, L2, B2, R2);
        EXPECT_EQ(T, before);
        EXPECT_EQ(L, L2) << "two calls with one T differ";
        EXPECT_EQ(B, B2);
        EXPECT_EQ(R, R2);
        EXPECT_GE(L, 0.0) << T;
        EXPECT_LT(L, 360.0) << T;
        EXPECT_LE(std::fabs(B), 5.35) << T;
        EXPECT_GE(R, 55.7) << T;
        EXPECT_LE(R, 63.9) << T;
    }
}

// PREC: the identity at 1950.0 (T = -0.5); a century later longitudes on the ecliptic have
// advanced by the general precession (1.397 degrees) and latitudes by the tilt of the ecliptic
// (47 arc seconds times the sine of the distance from the node at 174.4 degrees).
TEST(PREC, IdentityAt1950AndOneCenturyOfPrecession) {
    const double places[][2] = {{0, 0}, {10, 5}, {174.4, -15}, {250.7, 17}, {359.99, -3}, {90, 0}, {300, 0}};
    for (const auto& pl : places) {
        double L = pl[0], B = pl[1];
        PLU200M::PREC(-0.5, L, B);
        EXPECT_NEAR(wrap180(L - pl[0]), 0.0, 1e-7) << pl[0] << "/" << pl[1];
        EXPECT_NEAR(B, pl[1], 1e-7) << pl[0] << "/" << pl[1];
    }
    for (double L0 : {0.0, 45.0, 90.0, 174.4, 200.0, 264.4, 330.0}) {
        double L = L0, B = 0;
        PLU200M::PREC(0.5, L, B);
        EXPECT_NEAR(wrap180(L - L0), 1.39697, 2e-5) << L0;
        const double node = 3.044 * 57.2957795;
        EXPECT_NEAR(B * 3600, 0.000228 * 206264.8 * std::sin((node - L0) / 57.2957795), 0.01) << L0;
    }
}
