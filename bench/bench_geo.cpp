// Redrawing the astro-map: every click on the map redraws it whole, at the default zoom with all
// country outlines, the places of that zoom, the four lines of every point and their labels.
#include <benchmark/benchmark.h>
#include <QTemporaryDir>
#include <QTime>

#include "BenchHilfen.h"
#include "analysis/GeoZeichnung.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "config/clcFarbschema.h"
#include "dbcore/Db.h"
#include "horoscope/clHoroskop.h"
#include "platform/widgets/ImageSurface.h"

using namespace morvalen;

namespace {

// A window picture of 1600 x 1000 pixels (15 twips each) and the full radix born in München.
struct GeoBank {
    QTemporaryDir dir;
    bool ok = false;
    GeoBank() {
        ok = bench::Kopie_oeffnen(dir.path(), db::DB_Horoskop, db::HorosFile) &&
             bench::Kopie_oeffnen(dir.path(), db::DB_Orte, db::OrteFile);
        Reset_Horoskop_akt();
        ok = ok && bench::Voller_Radix();
        Horoskop_akt.Tag(15);
        Horoskop_akt.Monat(7);
        Horoskop_akt.Jahr(1985);
        Horoskop_akt.zeit(QTime(12, 0));
        Horoskop_akt.Zeitzone(1);
        Horoskop_akt.Sommerzeit(1);
    }
    ~GeoBank() {
        Reset_Horoskop_akt();
        bench::Kataloge_entladen();
        Config_Farbschema.Unload();
        db::closeAll();
    }
};

void redraw(benchmark::State& state, bool umrisseLesen) {
    GeoBank bank;
    if (!bank.ok) {
        state.SkipWithError("databases not available");
        return;
    }
    platform::ImageSurface bild(QSize(1600, 1000));
    const analysis::Geostil st = analysis::Geostil::Bildschirm(analysis::Kartenzustand::Anfang(1600 * 15, 1000 * 15));
    analysis::Umrisse umrisse = analysis::Lies_Umrisse();
    analysis::Planetenlinien linien;
    for (auto _ : state) {
        if (umrisseLesen) umrisse = analysis::Lies_Umrisse();
        bild.Cls();
        analysis::Zeichne_Geo(bild, st, umrisse, analysis::Linieneingabe_aus(Horoskop_akt), linien, nullptr);
        benchmark::DoNotOptimize(bild.image().constBits());
    }
    state.counters["outline_points"] = static_cast<double>(umrisse.Punkte.size());
}

}  // namespace

// The redraw of a click: outlines kept by the window, places read for the zoom.
static void BM_GeoRedraw(benchmark::State& state) { redraw(state, false); }
BENCHMARK(BM_GeoRedraw)->Unit(benchmark::kMillisecond);

// The first drawing of a window, which also reads every outline in one ordered query.
static void BM_GeoRedrawWithOutlineQuery(benchmark::State& state) { redraw(state, true); }
BENCHMARK(BM_GeoRedrawWithOutlineQuery)->Unit(benchmark::kMillisecond);

// The planetary lines alone: meridians and rising and setting curves of fourteen points.
static void BM_GeoLines(benchmark::State& state) {
    GeoBank bank;
    if (!bank.ok) {
        state.SkipWithError("databases not available");
        return;
    }
    const analysis::Kartenzustand k = analysis::Kartenzustand::Anfang(1600 * 15, 1000 * 15);
    const analysis::Linieneingabe ein = analysis::Linieneingabe_aus(Horoskop_akt);
    for (auto _ : state) benchmark::DoNotOptimize(analysis::Berechne_Planetenlinien(k, ein));
}
BENCHMARK(BM_GeoLines)->Unit(benchmark::kMicrosecond);
