// The aspect finder over one year: every first point against the Sun as the second point, every
// aspect of the shipped catalogue, for a radix (both points move), at the scan step of 0.5 day
// with every crossing refined to its exact moment. Chiron comes from the shipped table; AC and MC are
// those of a radix in Wien with Placidus houses, and of one beyond the southern polar circle with
// Regiomontanus houses.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "BenchHilfen.h"
#include "analysis/AspektSuche.h"
#include "astro/MVMOD1.h"
#include "dbcore/Db.h"
#include "horoscope/clHoroskop.h"

using namespace morvalen;

namespace {

// One year of every point against the Sun for a radix of the given house system and place.
void AspektFinderJahr(benchmark::State& state, const char* hausCode, double westen, double breite) {
    QTemporaryDir dir;
    if (!bench::Kopie_oeffnen(dir.path(), db::DB_Horoskop, db::HorosFile) ||
        !bench::Kopie_oeffnen(dir.path(), db::DB_Ephe, db::EpheFile)) {
        state.SkipWithError("shipped databases not available");
        return;
    }
    bench::Programm_Datenordner(dir.path());
    Reset_Horoskop_akt();
    Horoskop_akt.Typ_ID(1);  // RAD
    Horoskop_akt.New_Horoskop();
    analysis::Suchrahmen r = analysis::Init_Suche();
    r.hausCode = hausCode;
    r.radixHaeuser = true;
    r.ortLaenge = westen;
    r.ortBreite = breite;
    r.radixTag = MVMOD1::MJD(17, 5, 1990, 12.5833) + 0.5;
    r.radixUT = 12.5833;
    analysis::Suchauftrag a;
    a.punkt1 = 0;
    a.punkt2 = 1;
    // Argument 0: no aspect chosen, the scan alone.
    a.sel = analysis::Aspektauswahl(state.range(0) ? 0 : 99999, r.aspekte);
    a.start = MVMOD1::MJD(1, 1, 2024, 0) + 0.5;
    a.ende = MVMOD1::MJD(31, 12, 2024, 0) + 0.5;
    size_t treffer = 0;
    for (auto _ : state) {
        const auto liste = analysis::Suche(r, a);
        treffer = liste.size();
        benchmark::DoNotOptimize(liste.data());
    }
    state.counters["results"] = static_cast<double>(treffer);
    Reset_Horoskop_akt();
    bench::Programm_Datenordner_verlassen();
    bench::Kataloge_entladen();
    db::close(db::DB_Ephe);
    db::close(db::DB_Horoskop);
}
void BM_AspektFinderJahrAllePunkte(benchmark::State& state) { AspektFinderJahr(state, "PLA", -16.3725, 48.2085); }
BENCHMARK(BM_AspektFinderJahrAllePunkte)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(0);

// The same at 66.66 S with Regiomontanus houses, where the moving AC sweeps through half the
// zodiac within hours and turns to the other horizon point at once: the scan adds its samples.
void BM_AspektFinderJahrAllePunktePolar(benchmark::State& state) { AspektFinderJahr(state, "REG", -34.4036, -66.6615); }
BENCHMARK(BM_AspektFinderJahrAllePunktePolar)->Unit(benchmark::kMillisecond)->Arg(1);

}  // namespace
