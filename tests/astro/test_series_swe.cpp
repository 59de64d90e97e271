// Accuracy of the series against an independent ephemeris (Swiss Ephemeris, test-only) at
// 1200 dates spread over 1800-2200 (Pluto 1890-2100), compared at the same Julian date so that
// Delta T does not enter: the Sun against its apparent place, the Moon and the planets against
// the mean equinox of date. A wrong or missing coefficient row shows up as an error above these
// tolerances; so would handing GEOCEN the apparent Sun (Venus and Mars up to 2').
#ifdef MORVALEN_HAVE_SWE

#include <gtest/gtest.h>
#include "Swe.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "astro/Bodies.h"

#include "Winkelabstand.h"

using morvalen::testing::wrap180;

namespace {

double jdOfYear(double year) { return 2451545.0 + (year - 2000.0) * 365.25; }

struct Tolerance {
    astro::Body body;
    int swe;
    double fromYear, toYear;
    double lonArcsec, latArcsec;
};

}  // namespace

TEST(SeriesAccuracy, AgreesWithSwissEphemerisWithinTheSeriesAccuracy) {
    const Tolerance table[] = {
        {astro::Body::SUN, SE_SUN, 1800, 2200, 6, 12},  // latitude carries the nutation in obliquity
        {astro::Body::MOON, SE_MOON, 1800, 2200, 15, 4},
        {astro::Body::MER, SE_MERCURY, 1800, 2200, 10, 3},
        {astro::Body::VEN, SE_VENUS, 1800, 2200, 16, 7},
        {astro::Body::MAR, SE_MARS, 1800, 2200, 28, 5},
        {astro::Body::JUP, SE_JUPITER, 1800, 2200, 12, 3},
        {astro::Body::SAT, SE_SATURN, 1800, 2200, 14, 4},
        {astro::Body::URA, SE_URANUS, 1800, 2200, 11, 3},
        {astro::Body::NEP, SE_NEPTUNE, 1800, 2200, 45, 3},  // the published series drifts slowly
        {astro::Body::PLU, SE_PLUTO, 1890, 2100, 18, 3},
    };
    constexpr int kDates = 1200;

    swe_set_ephe_path(const_cast<char*>(SWE_EPHE_PATH));
    for (const auto& t : table) {
        double maxLon = 0, maxLat = 0, worstJd = 0;
        int moshier = 0;
        const double jd0 = jdOfYear(t.fromYear), jd1 = jdOfYear(t.toYear);
        for (int i = 0; i < kDates; ++i) {
            // Golden-ratio steps: spread evenly over the range and over the hours of the day.
            const double f = std::fmod(0.5 + i * 0.6180339887498949, 1.0);
            const double jd = jd0 + f * (jd1 - jd0);
            const int flags = SEFLG_SWIEPH | (t.body == astro::Body::SUN ? 0 : SEFLG_NONUT);
            double xx[6];
            char err[AS_MAXCH] = "";
            const int ret = swe_calc(jd, t.swe, flags, xx, err);
            ASSERT_GE(ret, 0) << err;
            if (ret & SEFLG_MOSEPH) ++moshier;  // ephemeris files missing: the built-in theory serves
            const astro::Position p = astro::computeBody(t.body, jd);
            const double dLon = std::fabs(wrap180(p.lon - xx[0])) * 3600;
            const double dLat = std::fabs(p.lat - xx[1]) * 3600;
            if (dLon > maxLon) maxLon = dLon, worstJd = jd;
            maxLat = std::max(maxLat, dLat);
        }
        const char* code = astro::bodyCode(t.body);
        std::printf("  %-4s max |dlon| %5.1f\"  max |dlat| %4.1f\"  (%s)\n", code, maxLon, maxLat,
                    moshier ? "Moshier" : "ephemeris files");
        EXPECT_LE(maxLon, t.lonArcsec) << code << " worst at JD " << worstJd;
        EXPECT_LE(maxLat, t.latArcsec) << code;
    }
    swe_close();
}

#endif  // MORVALEN_HAVE_SWE
