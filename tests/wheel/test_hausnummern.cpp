// House numbers of the window's wheel on charts whose houses are a few degrees wide (Placidus and
// Regiomontanus beyond 60 degrees): each inside its own house, clear of the other numbers and of
// every cusp line, and on a ground that hides the aspect lines, at a small and a large window.
#include <gtest/gtest.h>

#include <QLineF>
#include <QRectF>
#include <cmath>
#include <sstream>

#include "RechenFixture.h"
#include "astro/Haeuser.h"
#include "horoscope/DerivedMath.h"
#include "platform/widgets/RecordingSurface.h"
#include "wheel/WheelDrawing.h"

using morvalen::platform::RecordingSurface;
using morvalen::wheel::WheelDrawing;
using morvalen::wheel::WheelMeasures;

namespace morvalen::testing {
namespace {

class Hausnummern : public RechenTest {
protected:
    // What is wrong with the house numbers of the current chart drawn at `pixel` x `pixel`.
    std::vector<std::string> pruefen(int pixel, const std::string& name) {
        RecordingSurface s(QSize(pixel, pixel));
        WheelDrawing wheel;
        wheel.Draw_Chart(s);
        const std::vector<Prim> prims = parseLog(s.log());
        const WheelMeasures& m = wheel.Measures();
        const clHoroskop& h = *wheel.InnerChart();
        std::vector<std::string> fehler;
        auto fehlt = [&](const std::string& was) {
            fehler.push_back(name + ", " + std::to_string(pixel) + " px: " + was);
        };
        if (!h.Hat_Haeuser()) return fehler;

        const QPointF c(m.centreX, m.centreY);
        // The cusp lines: every cusp from the middle circle out to the zodiac's inner circle.
        std::vector<std::pair<QPointF, QPointF>> spitzen;
        for (int k = 1; k <= 12; ++k) {
            const float a = morvalen::wheel::wheelAngle(h.Haus_Laenge(k), wheel.ReferenceAngle());
            spitzen.emplace_back(m.at(a, m.middleCircle), m.at(a, m.zodiacInner));
        }
        struct Nummer {
            int haus;
            QRectF box;
            size_t wo;
        };
        std::vector<Nummer> nummern;
        for (size_t k = 0; k < prims.size(); ++k) {
            const Prim& p = prims[k];
            if (p.kind != QLatin1String("Print") || !p.has(QStringLiteral("font=MS Sans Serif")) ||
                p.has(QStringLiteral(" bold")))
                continue;
            s.FontName(QStringLiteral("MS Sans Serif"));
            s.FontBold(false);
            s.FontSize(p.n[2]);
            nummern.push_back({p.text.toInt(), QRectF(p.n[0], p.n[1], s.TextWidth(p.text), s.TextHeight(p.text)), k});
        }
        if (nummern.size() != 12) fehlt(std::to_string(nummern.size()) + " house numbers");

        const MVMOD2::Hausspitzen hs = MVMOD2::Spitzen_von(h);
        for (const Nummer& n : nummern) {
            const std::string nr = "\"" + std::to_string(n.haus) + "\"";
            // Its own house: the longitude of its centre lies in it, outside the ring beside it.
            const QPointF d = n.box.center() - c;
            const double laenge = std::fmod(
                wheel.ReferenceAngle() + std::atan2(d.y(), -d.x()) * 180 / morvalen::wheel::kWheelPi + 720, 360.0);
            const double r = std::hypot(d.x(), d.y());
            if (r < m.zodiacInner && MVMOD2::Haus_von(laenge, hs) != n.haus)
                fehlt(nr + " in house " + std::to_string(MVMOD2::Haus_von(laenge, hs)));
            if (r >= m.zodiacInner && r <= m.zodiacOuter) fehlt(nr + " on the zodiac ring");
            for (const auto& [a, b] : spitzen)
                if (segmentInRect(a, b, n.box)) fehlt(nr + " on a cusp line");
            for (const Nummer& o : nummern)
                if (o.haus > n.haus && o.box.intersects(n.box)) fehlt(nr + " on \"" + std::to_string(o.haus) + "\"");
            // A line crossing the digits is drawn before their ground, which covers them.
            std::optional<size_t> grund;
            const QRectF ziffern = n.box.adjusted(0, 0.1 * n.box.height(), 0, -0.1 * n.box.height());
            for (size_t k = 0; k < n.wo; ++k) {
                const Prim& p = prims[k];
                if (p.kind == QLatin1String("Box") && !p.has(QStringLiteral("fill=none")) &&
                    QRectF(QPointF(p.n[0], p.n[1]), QPointF(p.n[2], p.n[3])).normalized().contains(ziffern))
                    grund = k;
            }
            for (size_t k = 0; k < prims.size(); ++k) {
                const Prim& p = prims[k];
                if (p.kind != QLatin1String("Line") || !segmentInRect({p.n[0], p.n[1]}, {p.n[2], p.n[3]}, ziffern))
                    continue;
                if (!grund || k > *grund) fehlt(nr + " under " + p.line.toStdString());
            }
        }
        return fehler;
    }

    static std::string alle(const std::vector<std::string>& f) {
        std::ostringstream o;
        for (size_t i = 0; i < f.size() && i < 40; ++i) o << f[i] << "\n";
        return o.str();
    }
};

// The radix of 9 April 1992 at 70.2 N, whose houses 3, 4, 9 and 10 are about six degrees wide in
// Regiomontanus and whose cusps run clockwise there, and the generator's births beyond 60 degrees
// in both hemispheres, in every house system.
TEST_F(Hausnummern, NarrowHousesKeepTheirNumbersApartInsideAndOffTheLines) {
    const Zufallsgeburt polar = polargeburtSchmaleHaeuser();
    std::vector<std::pair<std::string, Zufallsgeburt>> geburten{{"9 Apr 1992 at 70.2 N", polar}};
    int i = 0;
    for (const Zufallsgeburt& g : zufallsGeburtenHoch(16)) geburten.emplace_back("birth " + std::to_string(++i), g);

    std::vector<std::string> fehler;
    int schmal = 0;
    for (auto& [name, g] : geburten)
        for (long system = 1; system <= 4; ++system) {
            radixRechnen(system, &g);
            if (!Horoskop_akt.Hat_Haeuser()) continue;
            double engste = 360;
            for (int k = 1; k <= 12; ++k)
                engste = std::min(engste, std::fabs(horoscope::Winkel_180(Horoskop_akt.Haus_Laenge(k % 12 + 1) -
                                                                          Horoskop_akt.Haus_Laenge(k))));
            schmal += engste < 10;
            for (const int pixel : {500, 800}) {
                const auto f = pruefen(pixel, name + ", system " + std::to_string(system));
                fehler.insert(fehler.end(), f.begin(), f.end());
            }
        }
    // The sample holds what it is for: houses of a few degrees.
    EXPECT_GE(schmal, 3);

    // Cusps that run clockwise with houses 3-5 and 9-11 of 4.4, 5 and 7.7 degrees (as a
    // Regiomontanus birth at 69.4 N has them), the MC's thick line between "9" and "10"; in a
    // window of 300 pixels some numbers are set smaller and some outside the zodiac ring, and on
    // a transit's smaller wheel among the outer ring's glyphs.
    const double cusps[13] = {0, 200, 160, 120, 115.6, 110.6, 102.9, 20, 340, 300, 295.6, 290.6, 282.9};
    for (const long kind : {Kind::RAD, Kind::TRA}) {
        if (kind == Kind::RAD)
            makeRadix();
        else
            makeTwoRing(kind, 47);
        for (clHoroskop* h : {&Horoskop_akt, kind == Kind::RAD ? &Horoskop_akt : Horoskop_akt.ReferenzHoroskop(1)}) {
            for (int k = 1; k <= 12; ++k) h->Haus_Laenge(k, cusps[k]);
            h->Planet_Laenge(15, cusps[1]);
            h->Planet_Laenge(16, cusps[10]);
        }
        for (const int pixel : {300, 500, 800}) {
            const auto f = pruefen(pixel, "clockwise houses of 4.4 degrees, kind " + std::to_string(kind));
            fehler.insert(fehler.end(), f.begin(), f.end());
        }
    }
    EXPECT_TRUE(fehler.empty()) << fehler.size() << " faults:\n" << alle(fehler);
}

}  // namespace
}  // namespace morvalen::testing
