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
// its orders and sizes before the page comes.
static void BM_PrintChartPagePdf(benchmark::State& state) {
    const bool gedraengt = state.range(0) == 1;
    QTemporaryDir dir;
    if (!bench::Kopie_oeffnen(dir.path(), db::DB_Horoskop, db::HorosFile)) {
        state.SkipWithError("HOROS2.db not available");
        return;
    }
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
    const long layout = gedraengt ? 4 : 1;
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
BENCHMARK(BM_PrintChartPagePdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
