// The wheel's house numbers and the year's moons as a reader finds them, on paper and in the chart
// window's picture, measured from what was drawn: the wheels by their circles, the numbers and
// dates by their ink, the lines by their ends. A house number stands in its own house, inside the
// wheel or just outside its rim, and never leaves the paper or the picture. A lunation's tick and
// the line that joins a moved symbol to it keep clear of every text (a line that runs behind a text
// or ends at one reads as part of it: "–4°02'"), cross no other moon's line and touch no axis;
// no line of the wheel runs through a moon's symbol or date.
#include <gtest/gtest.h>

#include <QLineF>
#include <QRegularExpression>
#include <array>
#include <cmath>
#include <map>

#include "../print/PrintFixture.h"
#include "Seitenpruefung.h"
#include "Strecke.h"
#include "Tintenpruefung.h"
#include "print/Seriendruck.h"
#include "wheel/WheelDrawing.h"
#include "wheel/WheelParts.h"

namespace morvalen::testing {
namespace {

// A wheel on the page: three circles or more around one centre, the largest its rim.
struct Rad {
    QPointF mitte;
    double rand = 0;
};
std::vector<Rad> raeder(const PruefSurface& s) {
    std::vector<std::pair<QPointF, std::vector<double>>> gruppen;
    for (const PruefSurface::Kreis& k : s.kreise()) {
        auto g = std::find_if(gruppen.begin(), gruppen.end(), [&](const auto& x) {
            return std::hypot(x.first.x() - k.mitte.x(), x.first.y() - k.mitte.y()) < 0.05;
        });
        if (g == gruppen.end()) {
            gruppen.push_back({k.mitte, {}});
            g = gruppen.end() - 1;
        }
        g->second.push_back(k.radius);
    }
    std::vector<Rad> r;
    for (const auto& [mitte, radien] : gruppen)
        if (radien.size() >= 3) r.push_back({mitte, *std::max_element(radien.begin(), radien.end())});
    return r;
}

std::string mm(double v) { return QString::number(v, 'f', 1).toStdString() + " mm"; }

// Each house number of `rad` as the ink check reads a number by its house (hausnummernPruefen): in
// its own house's sector, inside the wheel or just outside the rim, or with the numbers of narrow
// neighbours in a row in the houses' order within reach of their joint sector; and inside `bereich`
// (the text " h " on paper, "h" on the screen; where several stand, the one nearest the wheel).
std::vector<std::string> nummernFehler(const PruefSurface& s, const Rad& rad, const std::array<double, 13>& spitzen,
                                       const QRectF& bereich, bool papier, const std::string& name) {
    Radkarte karte;
    karte.bezug = spitzen[1];
    karte.haeuser = true;
    karte.spitzen = spitzen;
    Tintenregeln regeln{bereich.size()};
    regeln.bildschirm = !papier;
    std::vector<std::string> fehler = hausnummernPruefen(s, {1, rad.mitte, rad.rand}, karte, regeln, name);
    static const QRegularExpression muster(QStringLiteral("^ ?(\\d{1,2}) ?$"));
    std::map<int, const Seitenelement*> nummern;
    const auto abstand = [&](const Seitenelement& e) {
        return std::hypot(e.box.center().x() - rad.mitte.x(), e.box.center().y() - rad.mitte.y());
    };
    for (const Seitenelement& e : s.elemente()) {
        if (e.art != Seitenelement::Text) continue;
        const QString t = papier ? e.gesetzt : e.text;
        if (papier && !(t.startsWith(QLatin1Char(' ')) && t.endsWith(QLatin1Char(' ')))) continue;
        const auto m = muster.match(t);
        if (!m.hasMatch()) continue;
        const int h = m.captured(1).toInt();
        if (h < 1 || h > 12) continue;
        if (!nummern.count(h) || abstand(e) < abstand(*nummern[h])) nummern[h] = &e;
    }
    for (const auto& [h, e] : nummern)
        if (!bereich.contains(e->box))
            fehler.push_back(name + ": house number " + std::to_string(h) + " leaves the paper or picture");
    return fehler;
}

// What the moons drawn after element `basis` do wrong: a moon's line within `luft` mm of a text
// (its own date included) or crossing another moon's line, a moon's line outside the wheel within
// a tenth of a millimetre of a line of the wheel, or a line of the wheel through a moon's symbol or
// date.
std::vector<std::string> mondFehler(const PruefSurface& s, size_t basis, const Rad& rad, double luft,
                                    const std::string& name) {
    const auto& el = s.elemente();
    std::vector<std::string> fehler;
    std::vector<const Seitenelement*> linien;
    for (size_t k = basis; k < el.size(); ++k)
        if (el[k].art == Seitenelement::Linie && el[k].quelle.startsWith(QLatin1String("Line")))
            linien.push_back(&el[k]);
    const auto wo = [](QPointF p) { return "(" + mm(p.x()) + ", " + mm(p.y()) + ")"; };
    for (const Seitenelement* l : linien) {
        for (const Seitenelement& t : el)
            if (t.art == Seitenelement::Text &&
                streckeTrifft(QLineF(l->a, l->b), t.box.adjusted(-luft, -luft, luft, luft)))
                fehler.push_back(name + ": a moon's line " + wo(l->a) + "-" + wo(l->b) + " runs into or ends at \"" +
                                 t.text.toStdString() + "\"");
        for (const Seitenelement* m : linien) {
            if (m <= l) continue;
            QPointF x;
            if (QLineF(l->a, l->b).intersects(QLineF(m->a, m->b), &x) != QLineF::BoundedIntersection) continue;
            // A joining line starts at its own tick's end.
            const double ende = std::min({QLineF(x, l->a).length(), QLineF(x, l->b).length(), QLineF(x, m->a).length(),
                                          QLineF(x, m->b).length()});
            if (ende > 0.05) fehler.push_back(name + ": two moons' lines cross at " + wo(x));
        }
        const double aussen = std::min(QLineF(rad.mitte, l->a).length(), QLineF(rad.mitte, l->b).length());
        if (aussen > rad.rand + 0.1)
            for (size_t k = 0; k < basis; ++k) {
                const Seitenelement& w = el[k];
                if (w.art != Seitenelement::Linie || !w.quelle.startsWith(QLatin1String("Line"))) continue;
                const QLineF wl(w.a, w.b), ml(l->a, l->b);
                const double d = std::min({abstandZurStrecke(l->a, wl), abstandZurStrecke(l->b, wl),
                                           abstandZurStrecke(w.a, ml), abstandZurStrecke(w.b, ml)});
                if (d < 0.1 || QLineF(l->a, l->b).intersects(QLineF(w.a, w.b), nullptr) == QLineF::BoundedIntersection)
                    fehler.push_back(name + ": a moon's line " + wo(l->a) + "-" + wo(l->b) +
                                     " touches a line of the wheel");
            }
    }
    for (size_t k = basis; k < el.size(); ++k) {
        const Seitenelement& m = el[k];
        if (m.art != Seitenelement::Text && m.art != Seitenelement::Glyphe) continue;
        const QRectF innen = m.box.adjusted(0.05, 0.05, -0.05, -0.05);
        for (size_t j = 0; j < basis; ++j) {
            const Seitenelement& w = el[j];
            if (w.art == Seitenelement::Linie && streckeTrifft(QLineF(w.a, w.b), innen))
                fehler.push_back(name + ": a line of the wheel (" + w.quelle.toStdString() + " " + wo(w.a) + "-" +
                                 wo(w.b) + ") runs through the moon's " +
                                 (m.art == Seitenelement::Text ? "date \"" + m.text.toStdString() + "\"" : "symbol") +
                                 " at " + wo(m.box.center()));
        }
    }
    return fehler;
}

class WheelMarken : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        Print::Seitenteile_einsetzen();
    }
    struct Geburt {
        const char* name;
        int tag, monat, jahr;
        QTime zeit;  // with an hour of summer time, which the fixture's charts count
        const char *ort, *land;
        long system;
        std::vector<int> jahre;  // of the moons
    };
    // Murmansk: Regiomontanus beyond the polar circle, cusps running clockwise, houses 2-5 of 3.9
    // to 7.8 degrees; Tromsø: Regiomontanus in June; Berlin: Placidus, an eclipse by the AC.
    static std::vector<Geburt> geburten() {
        return {{"Murmansk", 7, 11, 1988, QTime(16, 38), "Murmansk", "Russland", 3, {2027, 2032}},
                {"Tromsø", 20, 6, 1990, QTime(3, 0), "Tromsø", "Norwegen", 3, {2026}},
                {"Berlin", 15, 3, 1980, QTime(15, 30), "Berlin", "Deutschland", 1, {2026, 2031}}};
    }
    long speichern(const Geburt& g) {
        Reset_Horoskop_akt();
        Horoskop_akt.New_Horoskop();
        const long id = rechne(QString::fromUtf8(g.name), "RAD", g.tag, g.monat, g.jahr, g.zeit, true,
                               QString::fromUtf8(g.ort), QString::fromUtf8(g.land), g.system);
        Reset_Horoskop_akt();
        return id;
    }
    void laden(const char* code, long id) {
        vergessen();
        Print::Seitenteile_einsetzen();
        Reset_Horoskop_akt();
        if (std::string(code) == "RAD") {
            Horoskop_akt.Load_Horoskop(id);
            Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
        } else {
            aufRadix(code, id, QStringLiteral("Transit"), 3, 4, 2024);
        }
        messages.clear();
    }
    // The cusps of the chart whose houses the wheel shows.
    static std::array<double, 13> spitzen() {
        std::array<double, 13> c{};
        const clHoroskop* h = wheel::pickWheelCharts().inner;
        for (int i = 1; i <= 12; ++i) c[static_cast<size_t>(i)] = h->Haus_Laenge(i);
        return c;
    }
    // The paper less 5 mm at every edge, as the printer of the print dialog places it.
    static QRectF papier(QSizeF gross = QSizeF(210, 297)) { return QRectF(QPointF(5, 5), gross - QSizeF(10, 10)); }
};

// Murmansk: houses 2 to 5 a few degrees wide, the cusps running clockwise; its numbers left the
// paper or stood 12-25 mm beyond the rim. Tromsø: houses 1-4 and 7-10 of under a degree each beside
// the axes, where the axes' and cusps' labels took the room outside the rim; the numbers stood
// inside the wheel up to 5 degrees from their houses, run together ("4 1 3").
TEST_F(WheelMarken, HouseNumbersStandInOrJustOutsideTheirOwnHouseOnEveryPage) {
    std::vector<std::string> fehler;
    for (const Geburt& g : {geburten()[0], geburten()[1]}) {
        const long id = speichern(g);
        laden("RAD", id);
        // The houses the faults showed in.
        const std::array<double, 13> c = spitzen();
        const auto bogen = [&](int h) { return std::abs(std::remainder(c[h == 12 ? 1 : h + 1] - c[h], 360.0)); };
        if (std::string(g.name) == "Murmansk")
            EXPECT_LT(std::fmod(c[2] - c[3] + 360, 360.0), 8.0);
        else
            for (const int h : {1, 2, 3, 4, 7, 8, 9, 10}) EXPECT_LT(bogen(h), 1.0) << g.name << " house " << h;
        for (const char* code : {"RAD", "TRA"})
            for (const long layout : einzelLayouts()) {
                const std::string name = std::string(g.name) + " " + code + ", layout " + std::to_string(layout);
                laden(code, id);
                PruefSurface s;
                ASSERT_TRUE(Print::Print_Grafik(s, layout, QStringLiteral("Druckprobe"))) << name;
                messages.clear();
                laden(code, id);
                const std::vector<Rad> r = raeder(s);
                ASSERT_EQ(r.size(), 1u) << name;
                for (const std::string& f : nummernFehler(s, r[0], spitzen(), papier(), true, name))
                    fehler.push_back(f);
            }
        // The serial sheet of four: a small wheel with its head close above it and its tables below.
        for (const long layout : {5L, 6L}) {
            vergessen();
            Print::Seitenteile_einsetzen();
            ASSERT_NE(Config_Druckbilder.Load_Druckbild(layout), 0);
            const QSizeF gross = Config_Druckbilder.Querformat ? QSizeF(297, 210) : QSizeF(210, 297);
            PruefSurface s(gross);
            Seriendruck::Serie_zeichnen(s, {id});
            messages.clear();
            laden("RAD", id);
            const std::vector<Rad> r = raeder(s);
            ASSERT_GE(r.size(), 1u);
            for (const std::string& f :
                 nummernFehler(s, r[0], spitzen(), papier(gross), true,
                               std::string(g.name) + ", serial layout " + std::to_string(layout)))
                fehler.push_back(f);
        }
    }
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);
}

// The year's moons on paper: no tick or joining line runs into, behind or up to a text (at the
// DC of the Murmansk radix with the moons of 2027 and 2032 a tick ended at "4°02'", reading
// "–4°02'"; on the Tromsø radix with the moons of 2026 a line ran behind the house numbers outside
// the wheel, broken at each, and on the Berlin radix into the AC's "17°56'").
TEST_F(WheelMarken, PrintedMoonLinesKeepClearOfEveryText) {
    std::vector<std::string> fehler;
    for (const Geburt& g : geburten()) {
        const long id = speichern(g);
        for (const int jahr : g.jahre)
            for (const long layout : einzelLayouts()) {
                const std::string name =
                    std::string(g.name) + ", moons of " + std::to_string(jahr) + ", layout " + std::to_string(layout);
                // The page without the moons first: what the moons add comes after it.
                laden("RAD", id);
                PruefSurface ohne;
                ASSERT_TRUE(Print::Print_Grafik(ohne, layout, QStringLiteral("Druckprobe")));
                laden("RAD", id);
                ASSERT_TRUE(Horoskop_akt.Rechne_Eklipsen(static_cast<float>(jahr)));
                PruefSurface s;
                ASSERT_TRUE(Print::Print_Grafik(s, layout, QStringLiteral("Druckprobe")));
                messages.clear();
                const std::vector<Rad> r = raeder(s);
                ASSERT_EQ(r.size(), 1u) << name;
                for (const std::string& f : mondFehler(s, ohne.elemente().size(), r[0], 0.4, name))
                    if (f.find("runs into or ends at") != std::string::npos) fehler.push_back(f);
            }
    }
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);
}

// The chart window's picture at 500 to 1366 pixels: every text inside the picture (at 500 pixels
// the "MC" label was cut by its edge); the house numbers by their houses, as the ink check reads
// them (Murmansk's narrow clockwise houses stood 130 pixels beyond the rim at 1366 pixels; Tromsø's
// slivers by the AC and the DC, houses 1-4 and 7-10 of under a degree each, had their rows split or
// moved off along the ring, "2 3 4" beside house 5's sector and "8 9 10" beside house 11's, at every
// size); no line of the wheel through a
// moon's symbol or date (the Berlin radix's MC axis ended inside "10-26", the outer circle ran
// through Tromsø's "12-22"); from 800 pixels on, no moon's line into or at a text ("7-29"'s line
// ended on house number 7).
TEST_F(WheelMarken, ScreenMoonsAndHouseNumbersReadAsTheirOwn) {
    std::vector<std::string> fehler;
    for (const Geburt& g : geburten()) {
        const long id = speichern(g);
        for (const int pixel : {500, 800, 1024, 1366})
            for (const int jahr : g.jahre) {
                const std::string name =
                    std::string(g.name) + ", " + std::to_string(pixel) + " px, moons of " + std::to_string(jahr);
                laden("RAD", id);
                // The window's picture as a surface with a background colour, at the screen's 96 dpi.
                const QSizeF gross(pixel * 25.4 / 96, pixel * 0.75 * 25.4 / 96);
                PruefSurface s(gross, 96, false);
                wheel::WheelDrawing w;
                w.Draw_Chart(s);
                const size_t basis = s.elemente().size();
                ASSERT_TRUE(Horoskop_akt.Rechne_Eklipsen(static_cast<float>(jahr)));
                w.Gra_Mond(s);
                const std::vector<Rad> r = raeder(s);
                ASSERT_EQ(r.size(), 1u) << name;
                const QRectF bild(QPointF(0, 0), gross);
                for (const std::string& f : nummernFehler(s, r[0], spitzen(), bild, false, name)) fehler.push_back(f);
                // A pixel and a half: the screen's least gap a reader sees.
                for (const std::string& f : mondFehler(s, basis, r[0], 1.5 * 25.4 / 96, name))
                    if (f.find("runs through the moon's") != std::string::npos ||
                        (pixel >= 800 && f.find("runs into or ends at") != std::string::npos))
                        fehler.push_back(f);
                for (const Seitenelement& e : s.elemente())
                    if (e.art == Seitenelement::Text && !bild.contains(e.box))
                        fehler.push_back(name + ": \"" + e.text.toStdString() + "\" cut by the picture's edge");
            }
    }
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);
}

}  // namespace
}  // namespace morvalen::testing
