// The transit scan of a time graphic: one year of transits (TRZ, one step a day) of every moving
// point (Sun ... Pluto, node, Lilith, Chiron) to a full radix with houses, with the shipped
// kind's aspects and orbs. Against it, Swiss Ephemeris computing the same positions (the same
// bodies for the same 366 days) in the same run.
#include <benchmark/benchmark.h>

#include <array>

#include "BenchHilfen.h"
#include "astro/MVMOD1.h"
#include "config/clCHoroskopart.h"
#include "dbcore/Db.h"
#include "horoscope/clHoroskop.h"
#include "timegraphics/Planetenuhr.h"
#include "timegraphics/Transitscan.h"

#ifdef MORVALEN_HAVE_SWE
#include <swephexp.h>
#endif

using namespace morvalen;

namespace {

void BM_TransitScanTRZYear(benchmark::State& state) {
    const bench::Radixumgebung umgebung(state);
    if (!umgebung.bereit()) return;
    timegraphics::Scan_Daten d;
    timegraphics::Scan_Daten_fuer(Horoskop_akt, Config_Horoskopart.Find_Short(QStringLiteral("TRZ")),
                                  QStringLiteral("progressiv"), d);
    const timegraphics::Zeitraum zr = timegraphics::Zeitraum_aus(1, 2024, 12, 2024);
    const int punkte[] = {d.ID_SON, d.ID_MON, d.ID_MER, d.ID_VEN, d.ID_MAR, d.ID_JUP, d.ID_SAT,
                          d.ID_URA, d.ID_NEP, d.ID_PLU, d.ID_MKN, d.ID_LIL, d.ID_CHI};
    timegraphics::Transit_Zeilen z;
    int eintraege = 0;
    for (auto _ : state) {
        // Each graphic starts without the days' Suns of the one before.
        d.Momente = {};
        eintraege = 0;
        for (int p : punkte) {
            z.Leeren();
            timegraphics::Calculate_Transit(d, p, zr.von, zr.bis, z);
            for (int i = 1; i <= timegraphics::kZeilen; ++i) eintraege += z[i].Anzahl;
        }
        benchmark::DoNotOptimize(eintraege);
    }
    state.counters["entries"] = eintraege;
}
BENCHMARK(BM_TransitScanTRZYear)->Unit(benchmark::kMillisecond);

#ifdef MORVALEN_HAVE_SWE
void BM_SweTRZYearPositions(benchmark::State& state) {
    swe_set_ephe_path(const_cast<char*>(SWE_EPHE_PATH));
    const int koerper[] = {SE_SUN,    SE_MOON,    SE_MERCURY, SE_VENUS,     SE_MARS,      SE_JUPITER, SE_SATURN,
                           SE_URANUS, SE_NEPTUNE, SE_PLUTO,   SE_MEAN_NODE, SE_MEAN_APOG, SE_CHIRON};
    const double von = MVMOD1::MJD(1, 1, 2024, 0) + 2400000.5;
    double xx[6];
    char err[AS_MAXCH];
    // Each side in the order that is fastest for it: the scan goes point by point, Swiss
    // Ephemeris day by day, since it keeps what it computed for one date (the Earth, the Sun)
    // for the next body of the same date.
    for (auto _ : state) {
        for (int t = 0; t < 366; ++t)
            for (int k : koerper) {
                swe_calc_ut(von + t, k, SEFLG_SWIEPH, xx, err);
                benchmark::DoNotOptimize(xx[0]);
            }
    }
    swe_close();
}
BENCHMARK(BM_SweTRZYearPositions)->Unit(benchmark::kMillisecond);
#endif

// The planetary clock of 2024: the ten planets among themselves, one step a day, every event
// narrowed down to its moment.
void BM_PlanetenuhrJahr(benchmark::State& state) {
    const bench::Radixumgebung umgebung(state);
    if (!umgebung.bereit()) return;
    const long puz = Config_Horoskopart.Find_Short(QStringLiteral("PUZ"));
    if (puz == 0) {
        state.SkipWithError("no clock kind");
        return;
    }
    timegraphics::Scan_Daten d;
    timegraphics::Scan_Daten_fuer(Horoskop_akt, puz, QStringLiteral("progressiv"), d);
    std::array<bool, 15> aktiv{};
    for (int p : {d.ID_SON, d.ID_MON, d.ID_MER, d.ID_VEN, d.ID_MAR, d.ID_JUP, d.ID_SAT, d.ID_URA, d.ID_NEP, d.ID_PLU})
        aktiv[static_cast<size_t>(p)] = true;
    const timegraphics::Zeitraum zr = timegraphics::Zeitraum_aus(1, 2024, 12, 2024);
    int eintraege = 0;
    for (auto _ : state) {
        const timegraphics::PUZ_Ergebnis e = timegraphics::Calculate_PUZ(d, aktiv, zr.von, zr.bis);
        eintraege = 0;
        for (const auto& z : e.Zeilen)
            for (int i = 1; i <= timegraphics::kPUZ_Zeichen; ++i) eintraege += z[i].Anzahl;
        benchmark::DoNotOptimize(eintraege);
    }
    state.counters["entries"] = eintraege;
}
BENCHMARK(BM_PlanetenuhrJahr)->Unit(benchmark::kMillisecond);

}  // namespace
