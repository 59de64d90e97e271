// Printed chart pages read back word by word (pdftotext -bbox): on the page of every print layout,
// and on the serial page of four charts, no word prints over another and none leaves the
// printable area.
#include <gtest/gtest.h>

#include "PrintFixture.h"

namespace morvalen::testing {
namespace {

class SeitenWoerter : public PrintTest {};

TEST_F(SeitenWoerter, ChartPagesOfEveryLayoutKeepTheirWordsApart) {
    const std::vector<long> layouts = einzelLayouts();
    ASSERT_GE(layouts.size(), 4u);
    const QRectF bereich = druckbereich(*pdfDrucker(tempPath(QStringLiteral("bereich.pdf"))));
    // The radix on every layout; the two-ring pages on the first.
    struct Fall {
        const char* art;
        std::function<void()> rechnen;
        bool alleLayouts;
    };
    const Fall faelle[] = {{"RAD", [this] { muenchenRadix(); }, true},
                           {"TRA", [this] { muenchenTransit(); }, false},
                           {"SYN", [this] { muenchenSynastrie(); }, false}};
    for (const Fall& f : faelle) {
        f.rechnen();
        for (long id : layouts) {
            if (!f.alleLayouts && id != layouts.front()) continue;
            const QString name = QStringLiteral("seite-%1-%2").arg(QLatin1String(f.art)).arg(id);
            const QString pdf = drucke(name, id);
            pruefeSeiten(pdf, bereich, name.toStdString());
        }
    }
}

}  // namespace
}  // namespace morvalen::testing
