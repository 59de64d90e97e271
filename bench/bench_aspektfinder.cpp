// The aspect finder over one year: every first point against the Sun as the second point, every
// aspect of the shipped catalogue, for a radix (both points move), at the scan step of 0.5 day
// with every crossing refined to its exact moment. Chiron comes from the shipped table; AC and MC are
// those of a radix in Wien with Placidus houses, and of one beyond the southern polar circle with
// Regiomontanus houses. And the finder's window over twenty years, its grid on the screen.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTime>

#include "BenchHilfen.h"
#include "analysis/AspektSuche.h"
#include "analysis/fAspektFinder.h"
#include "astro/MVMOD1.h"
#include "config/DateTime.h"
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

// The finder's window from the click on "Finden" to the last of its rows: every point against the
// Sun over twenty years, about 6,000 results listed in its grid while the window is shown. What
// the search costs beyond BM_AspektFinderJahrAllePunkte is the window's: letting events run at
// every scan date, filling the grid, and drawing it and the progress bar.
void BM_AspektFinderFensterZwanzigJahre(benchmark::State& state) {
    const bench::Radixumgebung umgebung(state);
    if (!umgebung.bereit()) return;
    Horoskop_akt.Tag(17);
    Horoskop_akt.Monat(5);
    Horoskop_akt.Jahr(1990);
    Horoskop_akt.zeit(QTime(14, 35));
    analysis::fAspektFinder* w = analysis::fAspektFinder::Show(nullptr);
    w->Inp_DatStart()->setText(DateTime::FormatDatumstring(2000, 1, 1));
    w->Inp_DatEnde()->setText(DateTime::FormatDatumstring(2019, 12, 31));
    size_t treffer = 0;
    for (auto _ : state) {
        w->Com_Suche()->click();
        treffer = w->Ergebnisse().size();
    }
    if (treffer == 0) state.SkipWithError("the search found nothing");
    state.counters["results"] = static_cast<double>(treffer);
    analysis::fAspektFinder::Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_AspektFinderFensterZwanzigJahre)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
