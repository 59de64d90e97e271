// One radix chart from a Julian date, as the chart computation runs it after the birth data are
// converted: positions with daily motions of the fourteen points (Chiron from the shipped table;
// Luzifer, off in the shipped radix kind, not looked for),
// Placidus cusps with AC and MC, the four aspect layers and the distribution weights. Against it,
// Swiss Ephemeris computing eleven bodies (Sun ... Pluto and Chiron) with speeds plus Placidus
// houses for the same moments in the same run. The moment moves on each iteration.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "BenchHilfen.h"
#include "dbcore/Db.h"
#include "horoscope/Rechnen.h"
#include "horoscope/clHoroskop.h"

#ifdef MORVALEN_HAVE_SWE
#include <swephexp.h>
#endif

using namespace morvalen;

namespace {

constexpr double kStartJd = 2447892.5;  // 1990
constexpr double kStepDays = 0.37;
constexpr double kSpanDays = 36525.0;
constexpr float kWien_Laenge = -16.3725f, kWien_Breite = 48.2085f;

double nextJd(double& jd) {
    jd += kStepDays;
    if (jd > kStartJd + kSpanDays) jd = kStartJd;
    return jd;
}

// Copies of the shipped horoscope and ephemeris databases, opened for the run.
class Datenbanken {
public:
    bool ok = false;
    Datenbanken() {
        ok = bench::Kopie_oeffnen(dir_.path(), db::DB_Horoskop, db::HorosFile) &&
             bench::Kopie_oeffnen(dir_.path(), db::DB_Ephe, db::EpheFile);
        bench::Programm_Datenordner(dir_.path());
    }
    ~Datenbanken() {
        bench::Programm_Datenordner_verlassen();
        // The catalogues read these copies: forget them before the files go.
        bench::Kataloge_entladen();
        db::close(db::DB_Ephe);
        db::close(db::DB_Horoskop);
    }

private:
    QTemporaryDir dir_;
};

void BM_RadixChart(benchmark::State& state) {
    Datenbanken dbs;
    if (!dbs.ok) {
        state.SkipWithError("shipped databases not available");
        return;
    }
    Reset_Horoskop_akt();
    clHoroskop& h = Horoskop_akt;
    h.Typ_ID(1);            // RAD
    h.Haeusersystem_ID(1);  // Placidus
    const auto radix = [&h](double t) {
        COMMON::Rechne_Planeten(t, h);
        COMMON::Rechne_Haeuser(t, kWien_Laenge, kWien_Breite, h);
        COMMON::Rechne_Aspekte(h);
        COMMON::Rechnen_Verteilung(h);
        benchmark::DoNotOptimize(h.GewichtungZeichen(1, false));
    };
    // One chart before the clock runs: the Chiron table and the catalogues are read once per
    // session, not per chart (Swiss Ephemeris below opens its files the same way).
    radix(kStartJd - 1);
    double jd = kStartJd;
    for (auto _ : state) radix(nextJd(jd));
    Reset_Horoskop_akt();
}
BENCHMARK(BM_RadixChart);

#ifdef MORVALEN_HAVE_SWE

void BM_SweElevenBodiesAndPlacidus(benchmark::State& state) {
    static const int kBodies[] = {SE_SUN,    SE_MOON,   SE_MERCURY, SE_VENUS, SE_MARS,  SE_JUPITER,
                                  SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO, SE_CHIRON};
    swe_set_ephe_path(const_cast<char*>(SWE_EPHE_PATH));
    double jd = kStartJd;
    double xx[6], cusps[13], ascmc[10];
    char err[AS_MAXCH];
    for (int b : kBodies) swe_calc_ut(kStartJd - 1, b, SEFLG_SWIEPH | SEFLG_SPEED, xx, err);
    for (auto _ : state) {
        const double t = nextJd(jd);
        for (int b : kBodies) {
            if (swe_calc_ut(t, b, SEFLG_SWIEPH | SEFLG_SPEED, xx, err) < 0) {
                state.SkipWithError(err);
                return;
            }
            benchmark::DoNotOptimize(xx);
        }
        swe_houses(t, -kWien_Laenge, kWien_Breite, 'P', cusps, ascmc);
        benchmark::DoNotOptimize(cusps);
    }
    swe_close();
}
BENCHMARK(BM_SweElevenBodiesAndPlacidus);

#endif  // MORVALEN_HAVE_SWE

}  // namespace
