// The zodiac ring on paper: no line printed across the wheel (connectors, cusp lines, axes)
// runs through a sign glyph, on radix, transit and synastry pages of births nobody picked, on
// every single-chart layout. The ring's own circles and the degree scale's short ticks that
// stand beside the glyphs are not what a reader sees as a line through a sign.
#include <gtest/gtest.h>

#include <cmath>

#include "../print/PrintFixture.h"
#include "Seitenpruefung.h"
#include "Strecke.h"
#include "Tintenpruefung.h"
#include "Zufallsgeburten.h"

namespace morvalen::testing {
namespace {

// The lines of the page that cross a sign glyph's box by more than a touch, each named with the
// glyph. Circles and arcs (the ring's own rims) and ticks shorter than the glyph is high are
// left to the general page check.
std::vector<std::string> linienDurchZeichen(const PruefSurface& s, const std::string& name) {
    constexpr double kBeruehrung = 0.05;  // mm
    std::vector<std::string> fehler;
    const auto& el = s.elemente();
    for (const Seitenelement& g : el) {
        if (!istZeichenGlyphe(g)) continue;
        const QRectF innen = g.box.adjusted(kBeruehrung, kBeruehrung, -kBeruehrung, -kBeruehrung);
        for (const Seitenelement& l : el) {
            if (l.art != Seitenelement::Linie || l.seite != g.seite || !l.text.isEmpty()) continue;
            if (!l.quelle.startsWith(QLatin1String("Line")) && l.quelle != QLatin1String("Chord")) continue;
            const QPointF d = l.b - l.a;
            if (std::hypot(d.x(), d.y()) < g.box.height()) continue;
            // A line whose stretch inside the box is longer than a touch.
            const auto drin = streckeImRechteck(l.a, l.b, innen);
            if (drin && (drin->second - drin->first) * std::hypot(d.x(), d.y()) > kBeruehrung)
                fehler.push_back(name + ", page " + std::to_string(g.seite) + ": " + l.quelle.toStdString() +
                                 " crosses sign " + g.text.toStdString() + " at (" +
                                 std::to_string(g.box.center().x()) + ", " + std::to_string(g.box.center().y()) +
                                 ") mm");
        }
    }
    return fehler;
}

class ZeichenRingSeiten : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        Print::Seitenteile_einsetzen();
    }
};

TEST_F(ZeichenRingSeiten, NoLineCrossesASignGlyph) {
    const std::vector<Zufallsgeburt> g = zufallsGeburten(20);
    std::vector<long> ids;
    for (size_t i = 0; i < g.size(); ++i) ids.push_back(geburtSpeichern(g[i], QStringLiteral("Z%1").arg(i + 1)));
    const std::vector<long> layouts = einzelLayouts();
    ASSERT_GE(layouts.size(), 4u);
    std::vector<std::string> fehler;
    for (const char* code : {"RAD", "TRA", "SYN"})
        for (size_t i = 0; i < ids.size(); ++i)
            for (long id : layouts) {
                const std::string name =
                    std::string(code) + " of birth " + std::to_string(i + 1) + ", layout " + std::to_string(id);
                vergessen();
                Print::Seitenteile_einsetzen();
                Reset_Horoskop_akt();
                const std::string c = code;
                if (c == "RAD") {
                    Horoskop_akt.Load_Horoskop(ids[i]);
                    messages.clear();
                    Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
                } else if (c == "TRA") {
                    aufRadix("TRA", ids[i], QStringLiteral("TRA Z%1").arg(i + 1), 1 + int(i * 3) % 28,
                             1 + int(i * 5) % 12, 2020 + int(i) % 8);
                } else {
                    synastrie(ids[i], ids[(i + 1) % ids.size()], QStringLiteral("SYN Z%1").arg(i + 1));
                }
                PruefSurface s;
                if (!Print::Print_Grafik(s, id, QStringLiteral("Druckprobe"))) fehler.push_back(name + ": not printed");
                messages.clear();
                const auto seite = linienDurchZeichen(s, name);
                fehler.insert(fehler.end(), seite.begin(), seite.end());
            }
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);
}

}  // namespace
}  // namespace morvalen::testing
