// The planet tables of the serial sheet of four charts, where the rows are lowest: the glyphs of
// one column stack one per row between the row rules and must keep apart, for births nobody
// chose for the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// The faults of the planet tables (a column headed "Geozentr..." ruled into rows): a glyph whose
// ink a row rule runs through, or two glyphs whose ink overlaps.
std::vector<std::string> tabellenGlyphenFehler(const PruefSurface& s, const std::string& name) {
    std::vector<std::string> fehler;
    const auto& el = s.elemente();
    for (const Seitenelement& titel : el) {
        if (titel.art != Seitenelement::Text || !titel.text.startsWith(QStringLiteral("Geozentr"))) continue;
        // The rules: horizontal lines below the title across its whole width, a row apart.
        std::vector<const Seitenelement*> regeln;
        for (const Seitenelement& e : el)
            if (e.art == Seitenelement::Linie && e.seite == titel.seite && std::abs(e.a.y() - e.b.y()) < 1e-6 &&
                e.a.y() > titel.box.top() && e.a.y() < titel.box.top() + 80 &&
                std::min(e.a.x(), e.b.x()) <= titel.box.left() && std::max(e.a.x(), e.b.x()) >= titel.box.right())
                regeln.push_back(&e);
        std::sort(regeln.begin(), regeln.end(), [](auto* a, auto* b) { return a->a.y() < b->a.y(); });
        EXPECT_GE(regeln.size(), 10u) << name << ": rules of the table under \"" << titel.text.toStdString() << "\"";
        if (regeln.size() < 10) continue;
        const double links = std::min(regeln[0]->a.x(), regeln[0]->b.x());
        const double rechts = std::max(regeln[0]->a.x(), regeln[0]->b.x());
        const double oben = regeln.front()->a.y(), unten = regeln.back()->a.y();
        std::vector<const Seitenelement*> glyphen;
        for (const Seitenelement& e : el)
            if (e.art == Seitenelement::Glyphe && e.seite == titel.seite && e.box.center().x() > links &&
                e.box.center().x() < rechts && e.box.center().y() > oben && e.box.center().y() < unten)
                glyphen.push_back(&e);
        EXPECT_GE(glyphen.size(), 10u) << name << ": glyphs of the table";
        const auto ort = [](const Seitenelement& e) {
            return e.text.toStdString() + " (" + std::to_string(e.box.left()) + ", " + std::to_string(e.box.top()) +
                   " mm)";
        };
        for (size_t i = 0; i < glyphen.size(); ++i) {
            const Seitenelement& g = *glyphen[i];
            for (const Seitenelement* r : regeln) {
                const double halb = r->stiftMm / 2;
                if (r->a.y() + halb > g.box.top() && r->a.y() - halb < g.box.bottom())
                    fehler.push_back(name + ": the rule at " + std::to_string(r->a.y()) + " mm runs through " + ort(g));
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
        const auto f = tabellenGlyphenFehler(s, "4-up sheet " + std::to_string(satz + 1));
        fehler.insert(fehler.end(), f.begin(), f.end());
    }
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler, 60);
}

}  // namespace
}  // namespace morvalen::testing
