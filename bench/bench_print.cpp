// One chart page to PDF: the print dialog's "Drucken" must come back without a noticeable wait.
#include <benchmark/benchmark.h>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include "BenchHilfen.h"
#include "config/clCAspekte.h"
#include "config/clCDarstellungen.h"
#include "config/clCDruckbilder.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "config/clcFarbschema.h"
#include "dbcore/Db.h"
#include "horoscope/Rechnen.h"
#include "horoscope/clHoroskop.h"
#include "platform/widgets/PrinterSurface.h"
#include "print/Print.h"

using namespace morvalen;

// Print_Grafik of a full radix with the Standard layout (head block, ring, cusps with degree
// labels, aspect lines, fourteen labelled glyphs) into an A4 PDF file, the file written. With
// argument 1 the radix has every point but the Moon in one stellium of 40 degrees and prints on
// the bold layout, whose ring has no room for all labels at the layout's size: the placement tries
// its orders and sizes before the page comes. With argument 2 the radix is born at Tromsø
// (69.65 N, 18.95 E) on 20 June 1990 at 01:00 UT with Regiomontanus houses, narrow beside the
// axes, and the page shows the 25 new and full moons and eclipses of 2026: each mark looks for a
// place by its longitude on a ring crowded with cusp labels and house numbers.
static void BM_PrintChartPagePdf(benchmark::State& state) {
    const bool gedraengt = state.range(0) == 1;
    const bool monde = state.range(0) == 2;
    QTemporaryDir dir;
    if (!bench::Kopie_oeffnen(dir.path(), db::DB_Horoskop, db::HorosFile)) {
        state.SkipWithError("HOROS2.db not available");
        return;
    }
    // The tables and the moons are drawn by the parts the program puts in at its start.
    Print::Seitenteile_einsetzen();
    Reset_Horoskop_akt();
    Horoskop_akt.Name(QStringLiteral("Anna"));
    if (!bench::Voller_Radix()) {
        state.SkipWithError("radix kind missing");
        return;
    }
    if (gedraengt) {
        for (int i = 1; i <= 14; ++i)
            if (i != 2) Horoskop_akt.Planet_Laenge(i, 200.0 + 3.1 * i);
        COMMON::Rechne_Aspekte(Horoskop_akt);
    }
    if (monde) {
        constexpr double kJD = 2448062.5 + 1.0 / 24;
        Horoskop_akt.Haeusersystem_ID(3);
        COMMON::Rechne_Planeten(kJD, Horoskop_akt);
        COMMON::Rechne_Haeuser(kJD, -18.95f, 69.65f, Horoskop_akt);
        COMMON::Rechne_Aspekte(Horoskop_akt);
        if (Horoskop_akt.Haus_Laenge(1) < 0 || !Horoskop_akt.Rechne_Eklipsen(2026)) {
            state.SkipWithError("the polar chart or its moons were not computed");
            return;
        }
    }
    const long layout = gedraengt || monde ? 4 : 1;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(dir.filePath(QStringLiteral("seite.pdf")));
    bool ok = true;
    for (auto _ : state) {
        platform::PrinterSurface surface(printer);
        ok = ok && Print::Print_Grafik(surface, layout, QStringLiteral("Anna"));
    }
    if (!ok) state.SkipWithError("the page was not printed");
    Reset_Horoskop_akt();
    Config_Druckbilder.Unload();
    Config_Darstellungen.Unload();
    Config_Horoskopart.Unload();
    Config_Farbschema.Unload();
    Config_Aspekte.Unload();
    Config_Planeten.Unload();
    Config_Parameter.Unload();
    db::close(db::DB_Horoskop);
}
BENCHMARK(BM_PrintChartPagePdf)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
