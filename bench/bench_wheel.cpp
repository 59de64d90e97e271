// Redrawing the chart wheel and the data panel beside it: every resize, every tick of the
// animated current sky and every change of the chart redraws the whole wheel and the whole panel,
// so a redraw must stay well below a frame.
#include <benchmark/benchmark.h>
#include <QFile>
#include <QTemporaryDir>

#include "BenchHilfen.h"
#include "config/clCAspekte.h"
#include "config/clCDarstellungen.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "config/clcFarbschema.h"
#include "dbcore/Db.h"
#include "horoscope/Rechnen.h"
#include "horoscope/clHoroskop.h"
#include "platform/widgets/ImageSurface.h"
#include "texts/DatenZeichnung.h"
#include "wheel/WheelDrawing.h"

using namespace morvalen;

namespace {

// The full radix of the benchmarks, its kind and screen layout current.
bool makeRadix() {
    if (!bench::Voller_Radix()) return false;
    return Config_Darstellungen.Find_ID(Config_Horoskopart.Darstellung()) == 1;
}

}  // namespace

// Draw_Chart of a full radix (ring, axes, cusps, house numbers, aspect lines, fourteen glyphs)
// into a 1600 x 1200 window picture.
static void BM_DrawChartRadix(benchmark::State& state) {
    QTemporaryDir dir;
    if (!bench::Kopie_oeffnen(dir.path(), db::DB_Horoskop, db::HorosFile)) {
        state.SkipWithError("HOROS2.db not available");
        return;
    }
    Reset_Horoskop_akt();
    if (!makeRadix()) {
        state.SkipWithError("radix kind or layout missing");
        return;
    }
    platform::ImageSurface surface(QSize(1600, 1200));
    wheel::WheelDrawing drawing;
    for (auto _ : state) {
        drawing.Draw_Chart(surface);
        benchmark::DoNotOptimize(surface.image().constBits());
    }
    state.counters["hotspots"] = static_cast<double>(drawing.Hotspots().Count());
    Reset_Horoskop_akt();
    Config_Darstellungen.Unload();
    Config_Horoskopart.Unload();
    Config_Farbschema.Unload();
    Config_Aspekte.Unload();
    Config_Planeten.Unload();
    Config_Parameter.Unload();
    db::close(db::DB_Horoskop);
}
BENCHMARK(BM_DrawChartRadix)->Unit(benchmark::kMillisecond);

// Horoskop_Daten_Update of the same radix into the panel's four pictures at their designed sizes:
// person box, aspect grid with its glyphs and hot spots, positions and cusps, distribution.
static void BM_HoroskopDatenUpdate(benchmark::State& state) {
    QTemporaryDir dir;
    if (!bench::Kopie_oeffnen(dir.path(), db::DB_Horoskop, db::HorosFile)) {
        state.SkipWithError("HOROS2.db not available");
        return;
    }
    Reset_Horoskop_akt();
    if (!makeRadix()) {
        state.SkipWithError("radix kind or layout missing");
        return;
    }
    COMMON::Rechnen_Verteilung(Horoskop_akt);
    platform::ImageSurface person(QSize(269, 57)), aspekt(QSize(269, 361)), planeten(QSize(253, 337)),
        verteilung(QSize(253, 321));
    texts::DatenZeichnung panel;
    for (auto _ : state) {
        panel.Horoskop_Daten_Update(person, aspekt, planeten, verteilung);
        benchmark::DoNotOptimize(aspekt.image().constBits());
    }
    state.counters["hotspots"] = static_cast<double>(panel.Hotspot_List().Count());
    Reset_Horoskop_akt();
    Config_Darstellungen.Unload();
    Config_Farbschema.Unload();
    bench::Kataloge_entladen();
    db::close(db::DB_Horoskop);
}
BENCHMARK(BM_HoroskopDatenUpdate)->Unit(benchmark::kMillisecond);
