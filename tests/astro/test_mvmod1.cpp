/*
 * Pins the calendar, sidereal time, angle and coordinate routines to known values, limits and
 * inverse pairs. MJD is tested first against fixed dates and then supplies the input for CALDAT,
 * so an error in it can surface in both tests. The tests share no state and may run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "astro/MVMOD1.h"
#include "astro/MVMOD2.h"

using namespace MVMOD1;

TEST(MJD, CalendarReformAndReferenceDates) {
    EXPECT_DOUBLE_EQ(MJD(15, 10, 1582, 0) - MJD(4, 10, 1582, 0), 1.0);
    // A date inside the ten dropped days is counted as Gregorian: 10 October lies five days before
    // the 15th, hence four before the Julian 4th.
    EXPECT_DOUBLE_EQ(MJD(4, 10, 1582, 0) - MJD(10, 10, 1582, 0), 4.0);
    EXPECT_DOUBLE_EQ(MJD(17, 11, 1858, 0), 0.0);
    EXPECT_DOUBLE_EQ(MJD(1, 1, 2000, 12), 51544.5);
    EXPECT_DOUBLE_EQ(MJD(29, 2, 2000, 6) - MJD(1, 1, 2000, 0), 59.25);
}

TEST(CALDAT, RoundTripsAcrossTheReform) {
    struct Case {
        double mjd;
        int d, m, y;
        double h;
    };
    const Case cases[] = {
        {MJD(4, 10, 1582, 0), 4, 10, 1582, 0},
        {MJD(4, 10, 1582, 0) + 1, 15, 10, 1582, 0},
        {MJD(1, 1, 2000, 18), 1, 1, 2000, 18},
        {MJD(29, 2, 1900, 0), 1, 3, 1900, 0},  // 1900 is no leap year in the Gregorian calendar
        {MJD(31, 12, 2399, 23.5), 31, 12, 2399, 23.5},
    };
    for (const auto& c : cases) {
        int d, m, y;
        double h;
        CALDAT(c.mjd, d, m, y, h);
        EXPECT_EQ(d, c.d);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(y, c.y);
        // The hour comes back from the fraction of a large day number, so it is compared with a
        // tolerance.
        EXPECT_NEAR(h, c.h, 1e-6);
    }
}

TEST(LMST, GreenwichAndOneHourEastOrWest) {
    const double g = LMST(51544.5, 0);
    EXPECT_NEAR(g, 18.697374558, 1e-6);  // GMST at J2000.0
    // Longitude counts positive to the west: -15 degrees puts local time one hour ahead of
    // Greenwich.
    EXPECT_NEAR(LMST(51544.5, -15), std::fmod(g + 1, 24), 1e-9);
    EXPECT_NEAR(LMST(51544.5, 15), g - 1, 1e-9);
    const double wrapped = LMST(51544.5, -15 * 6);  // 6 hours east wraps past 24
    EXPECT_NEAR(wrapped, g + 6 - 24, 1e-9);
    EXPECT_GE(wrapped, 0);
    EXPECT_LT(wrapped, 24);
}

TEST(Obliquity, AtJ2000) { EXPECT_DOUBLE_EQ(Obliquity(0), 23.43929111); }

TEST(ATN2, QuadrantsAndOrigin) {
    EXPECT_EQ(ATN2(0, 0), 0);
    // The first argument is y and the second x, the reverse of ATN2_Rad.
    EXPECT_DOUBLE_EQ(ATN2(1, 0), 90);
    EXPECT_DOUBLE_EQ(ATN2(0, -1), 180);
    EXPECT_DOUBLE_EQ(ATN2(-1, 0), -90);
    double r, th, ph;
    POLAR(-1, 0, 0, r, th, ph);
    EXPECT_DOUBLE_EQ(ph, 180);
    EXPECT_DOUBLE_EQ(th, 0);
    EXPECT_DOUBLE_EQ(r, 1);
    POLAR(0, -1, 0, r, th, ph);
    // POLAR reports its longitude from 0 up to 360, where ATN2 gives -90 for the same direction.
    EXPECT_DOUBLE_EQ(ph, 270);
    POLAR(0, 0, 0, r, th, ph);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(th, 0);
    EXPECT_EQ(ph, 0);
}

TEST(ASN, ExactValuesThresholdAndClampBeyondOne) {
    EXPECT_EQ(ASN(1), 90);
    EXPECT_EQ(ASN(-1), -90);
    EXPECT_NEAR(ASN(0.5), 30, 1e-9);
    EXPECT_DOUBLE_EQ(ASN(0.00000005), 0.00000005 / Rad_pro_Grad);
    EXPECT_EQ(ASN(1.0000001), 90);
    EXPECT_EQ(ASN(-3), -90);
    EXPECT_FALSE(std::isnan(ASN_Rad(1.5)));
    // The tolerance is tighter than the error of the nine-decimal pi (about 2e-10 after halving),
    // so the clamp must return half of this rounded constant.
    EXPECT_NEAR(ASN_Rad(1.5), 3.141592654 / 2, 1e-12);
    EXPECT_NEAR(ASN_Rad(-1.5), -3.141592654 / 2, 1e-12);
    EXPECT_NEAR(ASN_Rad(0.5), 0.5235987756, 1e-9);
}

TEST(FRAC, AlwaysInUnitInterval) {
    EXPECT_DOUBLE_EQ(FRAC(2.5), 0.5);
    EXPECT_DOUBLE_EQ(FRAC(-0.25), 0.75);
    EXPECT_EQ(FRAC(3), 0);
    // 1 - 1e-20 rounds to 1.0 in double, so a plain x - floor(x) would leave the interval here.
    EXPECT_LT(FRAC(-1e-20), 1.0);
}

TEST(Norm360, AllFourFormsAgree) {
    using Fn = double (*)(double);
    const Fn forms[] = {MVMOD2::Norm_360_Vorzeichen, MVMOD2::Norm_360_Int, MVMOD2::Norm_360_Schritt,
                        MVMOD2::Norm_360_Schleife};
    struct Case {
        double in, out;
    };
    // -720.5 needs three full turns added and 1085 three removed; a single correction by 360 is
    // not enough.
    const Case cases[] = {{-30, 330}, {360, 0}, {720, 0}, {0, 0}, {359.5, 359.5}, {-720.5, 359.5}, {1085, 5}};
    for (Fn f : forms)
        for (const auto& c : cases) EXPECT_NEAR(f(c.in), c.out, 1e-9) << c.in;
}

TEST(NichtNull, KeepsAwayFromZero) {
    EXPECT_EQ(MVMOD2::Nicht_Null(0), 1e-16);
    EXPECT_EQ(MVMOD2::Nicht_Null(-1e-20), -1e-16);
    EXPECT_EQ(MVMOD2::Nicht_Null(2e-16), 2e-16);
}

TEST(WinkelDifferenz, FoldsIntoHalfOpenInterval) {
    EXPECT_DOUBLE_EQ(MVMOD2::Winkel_Differenz(10, 350), 20);
    EXPECT_DOUBLE_EQ(MVMOD2::Winkel_Differenz(350, 10), -20);
    EXPECT_DOUBLE_EQ(MVMOD2::Winkel_Differenz(180, 0), 180);
    // -180 folds to +180, so opposite points give the same result in either order.
    EXPECT_DOUBLE_EQ(MVMOD2::Winkel_Differenz(0, 180), 180);
}

TEST(EQUHOR, BodyOnTheMeridian) {
    double h, az;
    EQUHOR(10, 0, 48, h, az);
    // Azimuth counts from the south: at latitude 48 a body of declination 10 culminates there, 52
    // degrees high.
    EXPECT_NEAR(az, 0, 1e-9);
    EXPECT_NEAR(h, 90 - 48 + 10, 1e-9);
}

TEST(HelioToGeo, BodyBeyondTheEarthAndPolarHeight) {
    double L, R;
    // The Sun stands at longitude 0, distance 1, so the Earth is at heliocentric 180; the body at
    // distance 2 that way is 1 beyond it.
    MVMOD2::Helio_to_Geo(0, 1, 180, 2, 0, L, R);
    EXPECT_NEAR(L, 180, 1e-9);
    EXPECT_NEAR(R, 1, 1e-9);
    // |Z| > R would take the root of a negative number: the body counts as above the Sun.
    MVMOD2::Helio_to_Geo(0, 1, 90, 1, 1.5, L, R);
    EXPECT_FALSE(std::isnan(L));
    EXPECT_NEAR(L, 0, 1e-9);  // seen from the Earth at 180, the Sun's direction
    EXPECT_NEAR(R, std::sqrt(1 + 1.5 * 1.5), 1e-9);
}

TEST(ECLEQU, RotationRoundTrip) {
    double y = 0.3, z = -0.2;
    ECLEQU(0.1, 0, y, z);
    EQUECL(0.1, 0, y, z);
    EXPECT_NEAR(y, 0.3, 1e-12);
    EXPECT_NEAR(z, -0.2, 1e-12);
}
