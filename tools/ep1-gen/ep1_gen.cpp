// Writes the Chiron table as CSV (JD,L,R,B) to standard output: Chiron's heliocentric ecliptic
// longitude L (degrees), distance R (AU) and height above the ecliptic B = R * sin(latitude) (AU),
// every 10 days from 1800 up to and including the first date after the end of 2399 (so that the
// interpolation covers every moment of 2399). Values have 7 decimals, which keeps the table's
// rounding far below the 0.01 degree the charts show.
#include <swephexp.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr double kFirstJd = 2378504.5;    // 1800 January 5, 0h UT
constexpr double kEndOf2399 = 2597640.5;  // 2400 January 1, 0h UT
constexpr double kStep = 10.0;
}  // namespace

int main(int argc, char** argv) {
    const char* ephePath = argc > 1 ? argv[1] : SWE_EPHE_PATH;
    swe_set_ephe_path(const_cast<char*>(ephePath));
    std::printf("JD,L,R,B\n");
    long rows = 0;
    for (double jd = kFirstJd;; jd += kStep) {
        double xx[6];
        char err[AS_MAXCH] = {0};
        const int32 flags = SEFLG_SWIEPH | SEFLG_HELCTR;
        const int32 got = swe_calc_ut(jd, SE_CHIRON, flags, xx, err);
        if (got < 0 || (got & SEFLG_SWIEPH) == 0) {
            // A fallback to another ephemeris would silently change the table's source.
            std::fprintf(stderr, "JD %.1f: %s\n", jd, err[0] ? err : "Swiss Ephemeris file not used");
            swe_close();
            return EXIT_FAILURE;
        }
        const double lat = xx[1] * M_PI / 180.0;
        std::printf("%.1f,%.7f,%.7f,%.7f\n", jd, xx[0], xx[2], xx[2] * std::sin(lat));
        ++rows;
        if (jd > kEndOf2399) break;
    }
    swe_close();
    std::fprintf(stderr, "%ld rows\n", rows);
    return EXIT_SUCCESS;
}
