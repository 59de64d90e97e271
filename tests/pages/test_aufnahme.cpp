// A record of what the wheel's pages and pictures draw, to compare before and after a change of
// placement: with MORVALEN_AUFNAHME set to a folder, writes every primitive (RecordingSurface's
// log) of the radix and transit pages of ordinary births on every single-chart layout, with and
// without the year's moons, and of the chart window's picture at 500, 800 and 1366 pixels, one
// file per page or picture. Compare two such folders with `diff -r`. Without the variable it
// does nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextStream>

#include "../print/PrintFixture.h"
#include "Seitenpruefung.h"
#include "Zufallsgeburten.h"
#include "wheel/WheelDrawing.h"

namespace morvalen::testing {
namespace {

class Aufnahme : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        Print::Seitenteile_einsetzen();
    }
    static void schreiben(const QString& ordner, const QString& name, const QStringList& log) {
        QFile f(ordner + QLatin1Char('/') + name + QStringLiteral(".log"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream(&f) << log.join(QLatin1Char('\n')) << '\n';
    }
};

TEST_F(Aufnahme, WheelPagesAndPicturesOfOrdinaryBirths) {
    const QString ordner = qEnvironmentVariable("MORVALEN_AUFNAHME");
    if (ordner.isEmpty()) GTEST_SKIP() << "MORVALEN_AUFNAHME names no folder";
    ASSERT_TRUE(QDir().mkpath(ordner));
    // The births the generator draws as they fall (the second half), and the München radix.
    const std::vector<Zufallsgeburt> g = zufallsGeburten(16);
    std::vector<long> ids{radixSpeichern(QStringLiteral("Anna"), 15, 7, 1985, QTime(12, 0))};
    for (size_t i = 8; i < g.size(); ++i) ids.push_back(geburtSpeichern(g[i], QStringLiteral("A%1").arg(i + 1)));
    for (size_t i = 0; i < ids.size(); ++i)
        for (const char* code : {"RAD", "TRA"})
            for (const int jahr : {0, 2026}) {
                const auto rechnen = [&] {
                    vergessen();
                    Print::Seitenteile_einsetzen();
                    Reset_Horoskop_akt();
                    if (QByteArray(code) == "RAD") {
                        Horoskop_akt.Load_Horoskop(ids[i]);
                        Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
                    } else {
                        aufRadix(code, ids[i], QStringLiteral("T%1").arg(i), 3, 4, 2024);
                    }
                    messages.clear();
                    if (jahr && QByteArray(code) == "RAD") Horoskop_akt.Rechne_Eklipsen(static_cast<float>(jahr));
                };
                const QString name = QStringLiteral("%1-%2-%3").arg(QLatin1String(code)).arg(i).arg(jahr);
                for (const long layout : einzelLayouts()) {
                    rechnen();
                    PruefSurface s;
                    Print::Print_Grafik(s, layout, QStringLiteral("Druckprobe"));
                    messages.clear();
                    schreiben(ordner, name + QStringLiteral("-layout%1").arg(layout), s.log());
                }
                for (const int pixel : {500, 800, 1366}) {
                    rechnen();
                    platform::RecordingSurface s(QSize(pixel, pixel * 3 / 4));
                    wheel::WheelDrawing w;
                    w.Draw_Chart(s);
                    if (jahr) {
                        Horoskop_akt.Rechne_Eklipsen(static_cast<float>(jahr));
                        w.Gra_Mond(s);
                    }
                    schreiben(ordner, name + QStringLiteral("-screen%1").arg(pixel), s.log());
                }
            }
}

}  // namespace
}  // namespace morvalen::testing
