/*
 * Times a calendar date's round trip through MJD and CALDAT plus one LMST call, and supplies the
 * benchmark program's main.
 */
#include <benchmark/benchmark.h>

#include "astro/MVMOD1.h"

static void BM_MjdCaldatLmst(benchmark::State& state) {
    double acc = 0;
    for (auto _ : state) {
        double mjd = MVMOD1::MJD(15, 7, 1985, 10.0);
        int d, m, y;
        double h;
        MVMOD1::CALDAT(mjd, d, m, y, h);
        // Adding up both results keeps the compiler from dropping the calls as unused.
        acc += MVMOD1::LMST(mjd, -11.5755) + d;
        benchmark::DoNotOptimize(acc);
    }
}
BENCHMARK(BM_MjdCaldatLmst);

BENCHMARK_MAIN();
