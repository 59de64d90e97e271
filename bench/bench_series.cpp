// The ten bodies of one chart moment (Sun, Moon, Mercury ... Pluto): Morvalen's series against
// Swiss Ephemeris computing the same ten bodies. The moment moves on by a few hours each
// iteration, as in a time graphic, so that no cache serves a repeated date.
#include <benchmark/benchmark.h>

#include "astro/Bodies.h"

#ifdef MORVALEN_HAVE_SWE
#include <swephexp.h>
#endif

namespace {

constexpr double kStartJd = 2447892.5;  // 1990
constexpr double kStepDays = 0.37;
constexpr double kSpanDays = 36525.0;

double nextJd(double& jd) {
    jd += kStepDays;
    if (jd > kStartJd + kSpanDays) jd = kStartJd;
    return jd;
}

}  // namespace

static void BM_SeriesTenBodies(benchmark::State& state) {
    double jd = kStartJd;
    for (auto _ : state) {
        const astro::Positions p = astro::computeBodies(nextJd(jd));
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_SeriesTenBodies);

#ifdef MORVALEN_HAVE_SWE

namespace {

// The same bodies and reference frames as a chart: the Sun apparent, the others without nutation.
void sweTenBodies(benchmark::State& state, int ephemerisFlag) {
    static const int kBodies[] = {SE_SUN,     SE_MOON,   SE_MERCURY, SE_VENUS,   SE_MARS,
                                  SE_JUPITER, SE_SATURN, SE_URANUS,  SE_NEPTUNE, SE_PLUTO};
    swe_set_ephe_path(const_cast<char*>(SWE_EPHE_PATH));
    double jd = kStartJd;
    double xx[6];
    char err[AS_MAXCH];
    for (auto _ : state) {
        const double t = nextJd(jd);
        for (int b : kBodies) {
            const int flags = ephemerisFlag | (b == SE_SUN ? 0 : SEFLG_NONUT);
            if (swe_calc(t, b, flags, xx, err) < 0) {
                state.SkipWithError(err);
                return;
            }
            benchmark::DoNotOptimize(xx);
        }
    }
    swe_close();
}

}  // namespace

// With the ephemeris files (sepl_18/semo_18 of swe-basic-data), and with the built-in Moshier
// theory that needs no files.
static void BM_SweTenBodiesFiles(benchmark::State& state) { sweTenBodies(state, SEFLG_SWIEPH); }
BENCHMARK(BM_SweTenBodiesFiles);
static void BM_SweTenBodiesMoshier(benchmark::State& state) { sweTenBodies(state, SEFLG_MOSEPH); }
BENCHMARK(BM_SweTenBodiesMoshier);

#endif  // MORVALEN_HAVE_SWE
