// The ruled tables of the chart pages, the planet tables and the aspect grid: the glyphs of a
// column stack one per row between the row rules, and a grid's glyphs stand one per cell, and
// none may touch a rule or another glyph, for births nobody chose for the test. Most crowded on
// the serial sheet of four charts, where the rows are lowest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "../print/PrintFixture.h"
#include "Seitenpruefung.h"
#include "Zufallsgeburten.h"
#include "config/clCDruckbilder.h"
#include "print/Print.h"
#include "print/Seriendruck.h"

namespace morvalen::testing {
namespace {

class SeitenTabellen : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        Print::Seitenteile_einsetzen();
    }
};

// The faults of the ruled tables of a page: a glyph whose ink a rule runs through, or two glyphs
// whose ink overlaps. A ruled table is ten or more level lines of one length, one under the other
// (the planet tables, the aspect grid, the distribution), with the upright lines that run down
// through it (the grid's columns); its glyphs are those whose centre lies inside it. Returns the
// faults and counts the tables found into `tabellen`.
std::vector<std::string> tabellenGlyphenFehler(const PruefSurface& s, const std::string& name,
                                               int* tabellen = nullptr) {
    std::vector<std::string> fehler;
    const auto& el = s.elemente();
    const auto gerade = [](const Seitenelement& e) {
        return e.art == Seitenelement::Linie && e.text.isEmpty() &&
               (e.quelle == QLatin1String("Line") || e.quelle == QLatin1String("Box"));
    };
    // Level lines by page and extent (to a hundredth of a millimetre).
    std::map<std::tuple<int, long, long>, std::vector<const Seitenelement*>> ebenen;
    for (const Seitenelement& e : el)
        if (gerade(e) && std::abs(e.a.y() - e.b.y()) < 1e-6 && std::abs(e.a.x() - e.b.x()) > 1)
            ebenen[{e.seite, std::lround(std::min(e.a.x(), e.b.x()) * 100),
                    std::lround(std::max(e.a.x(), e.b.x()) * 100)}]
                .push_back(&e);
    const auto ort = [](const Seitenelement& e) {
        return e.text.toStdString() + " (" + std::to_string(e.box.left()) + ", " + std::to_string(e.box.top()) + " mm)";
    };
    // Lines of one length more than 20 mm apart belong to different tables (on a serial sheet the
    // charts one above the other have tables of the same place and width).
    std::vector<std::pair<std::tuple<int, long, long>, std::vector<const Seitenelement*>>> gruppen;
    for (auto& [schluessel, linien] : ebenen) {
        std::sort(linien.begin(), linien.end(), [](auto* a, auto* b) { return a->a.y() < b->a.y(); });
        for (size_t i = 0; i < linien.size(); ++i) {
            if (i == 0 || linien[i]->a.y() - linien[i - 1]->a.y() > 20) gruppen.push_back({schluessel, {}});
            gruppen.back().second.push_back(linien[i]);
        }
    }
    for (auto& [schluessel, regeln] : gruppen) {
        if (regeln.size() < 10) continue;
        if (tabellen) ++*tabellen;
        const int seite = std::get<0>(schluessel);
        const double links = std::get<1>(schluessel) / 100.0, rechts = std::get<2>(schluessel) / 100.0;
        double oben = regeln.front()->a.y(), unten = oben;
        for (const Seitenelement* r : regeln) {
            oben = std::min(oben, r->a.y());
            unten = std::max(unten, r->a.y());
        }
        // The upright rules: inside the table's width, down through most of its height.
        for (const Seitenelement& e : el)
            if (gerade(e) && e.seite == seite && std::abs(e.a.x() - e.b.x()) < 1e-6 && e.a.x() > links - 0.01 &&
                e.a.x() < rechts + 0.01 && std::min(e.a.y(), e.b.y()) > oben - 0.5 &&
                std::max(e.a.y(), e.b.y()) < unten + 0.5 && std::abs(e.a.y() - e.b.y()) > (unten - oben) / 2)
                regeln.push_back(&e);
        std::vector<const Seitenelement*> glyphen;
        for (const Seitenelement& e : el)
            if (e.art == Seitenelement::Glyphe && e.seite == seite && e.box.center().x() > links &&
                e.box.center().x() < rechts && e.box.center().y() > oben && e.box.center().y() < unten)
                glyphen.push_back(&e);
        for (size_t i = 0; i < glyphen.size(); ++i) {
            const Seitenelement& g = *glyphen[i];
            for (const Seitenelement* r : regeln) {
                const double halb = r->stiftMm / 2;
                const QRectF strich = QRectF(r->a, r->b).normalized().adjusted(-halb, -halb, halb, halb);
                if (strich.intersects(g.box))
                    fehler.push_back(name + ": the rule from (" + std::to_string(r->a.x()) + ", " +
                                     std::to_string(r->a.y()) + ") mm runs through " + ort(g));
            }
            for (size_t k = i + 1; k < glyphen.size(); ++k)
                if (g.box.intersects(glyphen[k]->box))
                    fehler.push_back(name + ": " + ort(g) + " over " + ort(*glyphen[k]));
        }
    }
    return fehler;
}

TEST_F(SeitenTabellen, FourChartSheetTableGlyphsKeepApart) {
    const std::vector<Zufallsgeburt> g = zufallsGeburten(8);
    std::vector<std::string> fehler;
    for (int satz = 0; satz < 2; ++satz) {
        std::vector<long> ids;
        for (int i = satz * 4; i < satz * 4 + 4; ++i)
            ids.push_back(geburtSpeichern(g[static_cast<size_t>(i)], QStringLiteral("T%1").arg(i + 1)));
        ASSERT_NE(Config_Druckbilder.Load_Druckbild(6), 0);
        PruefSurface s;
        Seriendruck::Serie_zeichnen(s, ids);
        EXPECT_EQ(messages.count(), 0);
        messages.clear();
        int tabellen = 0;
        const auto f = tabellenGlyphenFehler(s, "4-up sheet " + std::to_string(satz + 1), &tabellen);
        fehler.insert(fehler.end(), f.begin(), f.end());
        // Each chart's planet table, aspect grid and distribution.
        EXPECT_GE(tabellen, 12) << satz;
    }
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler, 60);
}

// The chart pages of every single-chart layout, a radix and a synastry of drawn births: the
// aspect grid's glyphs keep within their cells as the planet table's keep within their rows.
TEST_F(SeitenTabellen, TableGlyphsKeepOffTheRulesOnEveryLayout) {
    const std::vector<Zufallsgeburt> g = zufallsGeburten(3);
    std::vector<long> ids;
    for (size_t i = 0; i < g.size(); ++i) ids.push_back(geburtSpeichern(g[i], QStringLiteral("T%1").arg(i + 1)));
    std::vector<std::string> fehler;
    for (const long layout : einzelLayouts())
        for (size_t i = 0; i < ids.size(); ++i) {
            vergessen();
            Print::Seitenteile_einsetzen();
            const bool syn = i + 1 == ids.size();
            if (syn) {
                synastrie(ids[0], ids[1], QStringLiteral("T1 und T2"));
            } else {
                Reset_Horoskop_akt();
                Horoskop_akt.Load_Horoskop(ids[i]);
                Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
            }
            messages.clear();
            PruefSurface s;
            ASSERT_TRUE(Print::Print_Grafik(s, layout, QStringLiteral("Druckprobe")));
            const std::string name = std::string(syn ? "SYN" : "RAD") + " of birth " + std::to_string(i + 1) +
                                     ", layout " + std::to_string(layout);
            const auto f = tabellenGlyphenFehler(s, name);
            fehler.insert(fehler.end(), f.begin(), f.end());
        }
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler, 60);
}

}  // namespace
}  // namespace morvalen::testing
