// The wheel drawn on the recording surface: its measures per window size and kind, the zodiac
// ring, axes, cusps and house numbers, the aspect lines, the point rings and their hot spots.
#include <gtest/gtest.h>

#include <QPointF>
#include <algorithm>
#include <cmath>

#include "Tinte.h"
#include "WheelFixture.h"
#include "platform/widgets/RecordingSurface.h"
#include "wheel/Glyphs.h"
#include "wheel/WheelDrawing.h"

using morvalen::platform::RecordingSurface;
using morvalen::wheel::degreeText;
using morvalen::wheel::wheelAngle;
using morvalen::wheel::WheelDrawing;
using morvalen::wheel::WheelMeasures;

namespace morvalen::testing {
namespace {

constexpr double kTol = 0.002;  // the log writes three decimals

bool near(double a, double b, double tol = kTol) { return std::fabs(a - b) <= tol; }
bool nearPoint(double x, double y, QPointF p, double tol = kTol) { return near(x, p.x(), tol) && near(y, p.y(), tol); }

std::vector<Prim> ofKind(const std::vector<Prim>& prims, const QString& kind) {
    std::vector<Prim> out;
    std::copy_if(prims.begin(), prims.end(), std::back_inserter(out), [&](const Prim& p) { return p.kind == kind; });
    return out;
}

// Prints of a text in a font ("MS Sans Serif size=7", ...).
std::vector<Prim> printsOf(const std::vector<Prim>& prims, const QString& text, const QString& font = QString()) {
    std::vector<Prim> out;
    for (const Prim& p : prims)
        if (p.kind == QLatin1String("Print") && p.text == text && (font.isEmpty() || p.has(font))) out.push_back(p);
    return out;
}

// Lines that start at a point.
std::vector<Prim> linesFrom(const std::vector<Prim>& prims, QPointF a, double tol = kTol) {
    std::vector<Prim> out;
    for (const Prim& p : ofKind(prims, QStringLiteral("Line")))
        if (nearPoint(p.n[0], p.n[1], a, tol)) out.push_back(p);
    return out;
}

// The lines drawn in black (connectors, ticks, boundaries), without the aspect lines.
std::vector<Prim> blackLines(const std::vector<Prim>& lines) {
    std::vector<Prim> out;
    for (const Prim& p : lines)
        if (p.has(QStringLiteral("color=0 ")) || p.line.endsWith(QStringLiteral("color=0"))) out.push_back(p);
    return out;
}

// Whether some line joins the two points (either way round).
bool hasLine(const std::vector<Prim>& prims, QPointF a, QPointF b, double tol = kTol) {
    for (const Prim& p : ofKind(prims, QStringLiteral("Line")))
        if ((nearPoint(p.n[0], p.n[1], a, tol) && nearPoint(p.n[2], p.n[3], b, tol)) ||
            (nearPoint(p.n[0], p.n[1], b, tol) && nearPoint(p.n[2], p.n[3], a, tol)))
            return true;
    return false;
}

class WheelDrawingTest : public WheelTest {
protected:
    // Draws the current chart on a recording surface of the given pixel size.
    std::vector<Prim> draw(QSize pixels = QSize(1000, 1000)) {
        surface = std::make_unique<RecordingSurface>(pixels);
        drawing.Draw_Chart(*surface);
        return parseLog(surface->log());
    }
    // Centre of a printed text, measured in its font.
    QPointF centreOf(const Prim& print, const QString& font, double size) {
        surface->FontName(font);
        surface->FontSize(size);
        surface->FontBold(false);
        return {print.n[0] + surface->TextWidth(print.text) / 2, print.n[1] + surface->TextHeight(print.text) / 2};
    }
    // The hot-spot text under the middle of box `index` of a ring.
    QString hotSpotText(const clPosKreis& ring, int index) {
        float xm = 0, ym = 0, x0 = 0, y0 = 0;
        QVariant data;
        ring.Get_Object(static_cast<std::int16_t>(index), xm, ym, x0, y0, data);
        const WheelMeasures& m = drawing.Measures();
        const float half = m.hotSpotSide() / 2;
        return drawing.Find(m.centreX + x0 + half, m.centreY + y0 + half);
    }
    std::vector<int> userData(const clPosKreis& ring) {
        std::vector<int> ids;
        for (int i = 1; i <= ring.Count(); ++i) {
            float xm = 0, ym = 0, x0 = 0, y0 = 0;
            QVariant data;
            ring.Get_Object(static_cast<std::int16_t>(i), xm, ym, x0, y0, data);
            ids.push_back(data.toInt());
        }
        return ids;
    }

    WheelDrawing drawing;
    std::unique_ptr<RecordingSurface> surface;
};

TEST_F(WheelDrawingTest, MeasuresFollowTheWindowSizeAndTheKind) {
    struct Case {
        QSize pixels;
        long kind;
        float factor;
    };
    for (const Case& k :
         {Case{{1000, 1000}, Kind::RAD, 1}, Case{{1200, 800}, Kind::RAD, 1}, Case{{800, 1200}, Kind::RAD, 1},
          Case{{1000, 1000}, Kind::TRA, 0.85f}, Case{{1200, 800}, Kind::SOL, 0.85f}}) {
        SCOPED_TRACE(::testing::Message() << k.pixels.width() << "x" << k.pixels.height() << " kind " << k.kind);
        Reset_Horoskop_akt();
        if (k.factor == 1)
            makeRadix(k.kind);
        else
            makeTwoRing(k.kind, 40);
        const auto prims = draw(k.pixels);
        const float W = k.pixels.width() * 15.0f, H = k.pixels.height() * 15.0f;
        const float c = W >= H ? H / 1050 : W / 1000;
        const float r = c * k.factor;
        const WheelMeasures& m = drawing.Measures();
        EXPECT_FLOAT_EQ(m.c, c);
        EXPECT_FLOAT_EQ(m.glyphSize, 2.5f * r);

        // The ring's three circles, drawn black and 2 wide around (W/2, H/2.1).
        std::vector<double> radii;
        for (const Prim& p : ofKind(prims, QStringLiteral("Circle")))
            if (p.has(QStringLiteral("width=2")) && nearPoint(p.n[0], p.n[1], QPointF(W / 2, H / 2.1)))
                radii.push_back(p.n[2]);
        ASSERT_EQ(radii.size(), 3u);
        EXPECT_NEAR(radii[0], 445 * r, kTol);
        EXPECT_NEAR(radii[1], 355 * r, kTol);
        EXPECT_NEAR(radii[2], 65 * r, kTol);

        // The ascendant axis reaches 490 units out; the AC label stands at its left end.
        EXPECT_TRUE(hasLine(prims, {W / 2 - 490 * r, H / 2.1}, {W / 2 - 65 * r, H / 2.1}));
        const auto ac = printsOf(prims, QStringLiteral("AC"), QStringLiteral("size=9 bold"));
        ASSERT_EQ(ac.size(), 1u);
        EXPECT_NEAR(ac[0].n[0], W / 2 - 490 * r, kTol);
    }
}

TEST_F(WheelDrawingTest, PeriodKindsKeepTheMeasuresOfThePreviousDrawingAndTheHorizonDrawsNoWheel) {
    makeRadix();
    draw(QSize(1000, 1000));
    const WheelMeasures before = drawing.Measures();

    makeCurrent(Kind::TRZ);
    draw(QSize(1200, 600));
    EXPECT_FLOAT_EQ(drawing.Measures().c, before.c);
    EXPECT_FLOAT_EQ(drawing.Measures().zodiacOuter, before.zodiacOuter);
    EXPECT_FLOAT_EQ(drawing.Measures().centreX, before.centreX);

    // The horizon chart draws its diagram instead of the wheel: no sign glyphs, and of the
    // circles around the centre only the diagram's two.
    makeCurrent(Kind::HOR);
    const auto prims = draw(QSize(1000, 1000));
    int circles = 0;
    for (const Prim& p : prims) {
        EXPECT_FALSE(p.has(QStringLiteral("font=Wingdings"))) << p.line.toStdString();
        circles += p.kind == QLatin1String("Circle") && std::fabs(p.n[0] - drawing.Measures().centreX) < 0.01 &&
                   std::fabs(p.n[1] - drawing.Measures().centreY) < 0.01;
    }
    EXPECT_EQ(circles, 2);
    EXPECT_EQ(drawing.HelpContext(), 20420);
}

TEST_F(WheelDrawingTest, ZodiacRingHasTwelveSignsAndATickForEveryDegree) {
    makeRadix();
    const auto prims = draw();
    const WheelMeasures& m = drawing.Measures();
    const double ref = kCusps[1];
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const float b = wheelAngle(30.0 * i, ref);
        EXPECT_TRUE(hasLine(prims, m.at(b, m.zodiacOuter), m.at(b, m.zodiacInner)));
        const auto glyph = printsOf(prims, QString(QChar(94 + i)), QStringLiteral("font=Wingdings size=14"));
        ASSERT_EQ(glyph.size(), 1u);
        EXPECT_EQ(glyph[0].n.back(), Config_Farbschema.Farbe_Zeichen(1, i + 1, true));
        const QPointF at = centreOf(glyph[0], QStringLiteral("Wingdings"), 14);
        const QPointF want = m.at(wheelAngle(30.0 * i + 15, ref), (m.zodiacOuter + m.zodiacInner) / 2);
        EXPECT_NEAR(at.x(), want.x(), 0.01);
        EXPECT_NEAR(at.y(), want.y(), 0.01);
    }
    int longTicks = 0, shortTicks = 0;
    for (int d = 0; d <= 360; ++d) {
        const float b = wheelAngle(d, ref);
        if (hasLine(prims, m.at(b, d % 10 == 0 ? m.longTick : m.shortTick), m.at(b, m.zodiacInner)))
            ++(d % 10 == 0 ? longTicks : shortTicks);
    }
    EXPECT_EQ(longTicks, 37);
    EXPECT_EQ(shortTicks, 324);
}

TEST_F(WheelDrawingTest, AxesCuspsAndHouseNumbersFollowTheCusps) {
    makeRadix();
    const auto prims = draw();
    const WheelMeasures& m = drawing.Measures();
    const double ref = kCusps[1];

    // MC axis through the centre, label beside its outer end.
    const float a = wheelAngle(kCusps[10], ref);
    const QPointF mcEnd = m.at(a, m.axis);
    EXPECT_TRUE(hasLine(prims, mcEnd, m.at(a, m.middleCircle)));
    EXPECT_TRUE(hasLine(prims, m.at(a + morvalen::wheel::kWheelPi, m.axis),
                        m.at(a + morvalen::wheel::kWheelPi, m.middleCircle), 0.01));
    const auto mc = printsOf(prims, QStringLiteral("MC"), QStringLiteral("size=9 bold"));
    ASSERT_EQ(mc.size(), 1u);
    surface->FontName(QStringLiteral("MS Sans Serif"));
    surface->FontSize(9);
    surface->FontBold(true);
    EXPECT_NEAR(mc[0].n[0], mcEnd.x() + surface->TextWidth(QStringLiteral("MC")) / 2, kTol);
    EXPECT_NEAR(mc[0].n[1], mcEnd.y(), kTol);

    // Grey cusps 2, 3, 5, 6 and their opposites 8, 9, 11, 12; never the axes.
    std::vector<Prim> grey;
    for (const Prim& p : ofKind(prims, QStringLiteral("Line")))
        if (p.has(QStringLiteral("color=8421504"))) grey.push_back(p);
    EXPECT_EQ(grey.size(), 8u);
    for (int h : {2, 3, 5, 6}) {
        const float b = wheelAngle(kCusps[h], ref);
        EXPECT_TRUE(hasLine(grey, m.at(b, m.zodiacInner), m.at(b, m.middleCircle))) << h;
    }

    // House numbers halfway between their cusps.
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        const auto number = printsOf(prims, QString::number(i), QStringLiteral("font=MS Sans Serif size=7"));
        ASSERT_EQ(number.size(), 1u);
        double next = kCusps[i == 12 ? 1 : i + 1];
        if (next < kCusps[i]) next += 360;
        const QPointF want = m.at(wheelAngle((kCusps[i] + next) / 2, ref), m.houseNumbers);
        const QPointF at = centreOf(number[0], QStringLiteral("MS Sans Serif"), 7);
        EXPECT_NEAR(at.x(), want.x(), 0.01);
        EXPECT_NEAR(at.y(), want.y(), 0.01);
    }
}

TEST_F(WheelDrawingTest, HouseAcrossAriesIsNumberedAtZeroDegreesNotOpposite) {
    makeRadix();
    const double cusps[13] = {0, 10, 40, 70, 100, 130, 160, 190, 220, 250, 280, 310, 350};
    for (int i = 1; i <= 12; ++i) Horoskop_akt.Haus_Laenge(i, cusps[i]);
    const auto prims = draw();
    const WheelMeasures& m = drawing.Measures();
    const auto twelve = printsOf(prims, QStringLiteral("12"), QStringLiteral("font=MS Sans Serif size=7"));
    ASSERT_EQ(twelve.size(), 1u);
    const QPointF at = centreOf(twelve[0], QStringLiteral("MS Sans Serif"), 7);
    const QPointF want = m.at(wheelAngle(0, 10), m.houseNumbers);
    EXPECT_NEAR(at.x(), want.x(), 0.01);
    EXPECT_NEAR(at.y(), want.y(), 0.01);
    // 0° is 10° above 9 o'clock here, on the left of the centre.
    EXPECT_LT(at.x(), m.centreX);
}

// Regiomontanus beyond the polar circle, cusps that run clockwise (the radix of 9 Apr 1992 at
// 70.2467 N): each number stands inside its own house, the clockwise arc from its cusp to the
// next, and not in the arc the other way round (where "1" landed inside house 7).
TEST_F(WheelDrawingTest, ClockwiseHousesAreNumberedInsideTheirOwnHouse) {
    makeRadix();
    const double cusps[13] = {0,      332.36, 290.23, 281.09, 275.40, 268.86, 253.38,
                              152.36, 110.23, 101.09, 95.40,  88.86,  73.38};
    for (int i = 1; i <= 12; ++i) Horoskop_akt.Haus_Laenge(i, cusps[i]);
    const auto prims = draw();
    const WheelMeasures& m = drawing.Measures();
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        const auto number = printsOf(prims, QString::number(i), QStringLiteral("font=MS Sans Serif size=7"));
        ASSERT_EQ(number.size(), 1u);
        const QPointF at = centreOf(number[0], QStringLiteral("MS Sans Serif"), 7);
        const double a = std::atan2(at.y() - m.centreY, m.centreX - at.x());
        const double laenge = std::fmod(cusps[1] + a * 180 / morvalen::wheel::kWheelPi + 720, 360.0);
        // Clockwise from cusp i: the number lies before the next cusp.
        const double weg = std::fmod(cusps[i] - laenge + 360, 360.0);
        const double breite = std::fmod(cusps[i] - cusps[i % 12 + 1] + 360, 360.0);
        EXPECT_GT(weg, 0.2 * breite) << laenge;
        EXPECT_LT(weg, 0.8 * breite) << laenge;
    }
}

TEST_F(WheelDrawingTest, WithoutHousesAriesLiesAtNineOClockAndNothingOfTheHousesIsDrawn) {
    makeRadix(Kind::RAD, false);
    const auto prims = draw();
    const WheelMeasures& m = drawing.Measures();
    const float cx = m.centreX, cy = m.centreY;

    // 0° Aries: the first sign boundary lies on the horizontal left of the centre.
    EXPECT_TRUE(hasLine(prims, {cx - m.zodiacOuter, cy}, {cx - m.zodiacInner, cy}));
    // The Sun's connector starts at 15°, counted from 9 o'clock.
    EXPECT_EQ(blackLines(linesFrom(prims, m.at(wheelAngle(15, 0), m.zodiacInner), 0.01)).size(), 1u);

    EXPECT_TRUE(printsOf(prims, QStringLiteral("AC")).empty());
    EXPECT_TRUE(printsOf(prims, QStringLiteral("MC")).empty());
    for (int i = 1; i <= 12; ++i) EXPECT_TRUE(printsOf(prims, QString::number(i)).empty()) << i;
    for (const Prim& p : prims) EXPECT_FALSE(p.has(QStringLiteral("color=8421504"))) << p.line.toStdString();
    // No axes: nothing reaches the axis radius.
    EXPECT_FALSE(hasLine(prims, {cx - m.axis, cy}, {cx - m.middleCircle, cy}));

    // Only the fourteen points are clickable; the AC corner answers nothing.
    EXPECT_EQ(drawing.Hotspots().Count(), 14);
    EXPECT_EQ(drawing.Find(cx - m.axis + 1, cy - 1), QString());
    ASSERT_NE(drawing.OuterRing(), nullptr);
    EXPECT_EQ(drawing.OuterRing()->Count(), 0);
}

TEST_F(WheelDrawingTest, HotSpotsNameThePointItsDegreeAndRetrogradeMotion) {
    makeRadix();
    draw();
    const clPosKreis& ring = *drawing.InnerRing();
    // Inner boxes in point order: the points 1..14 are all active in a radix.
    ASSERT_EQ(ring.Count(), 14);
    struct Case {
        int id;
        const char* german;
        const char* english;
    };
    const Case cases[] = {{1, "Sonne  15 °  00'", "Sun  15 °  00'"},
                          {3, "Merkur  08 °  00' rückläufig", "Mercury  08 °  00' retrograde"},
                          {6, "Jupiter  25 °  00' rückläufig", "Jupiter  25 °  00' retrograde"},
                          {11, "Mondknoten  04 °  00' rückläufig", "Moonnodes  04 °  00' retrograde"}};
    for (const Case& k : cases) EXPECT_EQ(hotSpotText(ring, k.id), QString::fromUtf8(k.german)) << k.id;

    // AC and MC labels, in German and in English.
    const WheelMeasures& m = drawing.Measures();
    EXPECT_EQ(drawing.Find(m.centreX - m.axis + 1, m.centreY - 1), QString::fromUtf8("Aszendent  10 °  00'"));

    setEnglish(true);
    Config_Planeten.Unload();
    drawing.Texte = morvalen::wheel::GrafikTexte::forLanguage(true);
    draw();
    for (const Case& k : cases)
        EXPECT_EQ(hotSpotText(*drawing.InnerRing(), k.id), QString::fromUtf8(k.english)) << k.id;
    EXPECT_EQ(drawing.Find(m.centreX - m.axis + 1, m.centreY - 1), QString::fromUtf8("Ascendant  10 °  00'"));
}

TEST_F(WheelDrawingTest, OuterRingMarksRetrogradeByTheOuterChartsOwnMotion) {
    // Solar return: the return inside, the radix (with its retrograde Mercury) outside.
    makeTwoRing(Kind::SOL, 40);
    Horoskop_akt.Planet_Speed(3, 1.5);
    makeCurrent(Kind::SOL);
    draw();
    ASSERT_EQ(drawing.InnerChart(), &Horoskop_akt);
    ASSERT_EQ(drawing.OuterChart(), Horoskop_akt.ReferenzHoroskop(1));

    const std::vector<int> inner = userData(*drawing.InnerRing());
    const std::vector<int> outer = userData(*drawing.OuterRing());
    const int innerMercury = static_cast<int>(std::find(inner.begin(), inner.end(), 3) - inner.begin()) + 1;
    // The outer ring starts with the AC label and the MC direction.
    ASSERT_GE(outer.size(), 4u);
    EXPECT_EQ(outer[0], 15);
    EXPECT_EQ(outer[1], 16);
    const int outerMercury = static_cast<int>(std::find(outer.begin() + 2, outer.end(), 3) - outer.begin()) + 1;
    EXPECT_EQ(hotSpotText(*drawing.InnerRing(), innerMercury), QString::fromUtf8("Merkur  18 °  00'"));
    EXPECT_EQ(hotSpotText(*drawing.OuterRing(), outerMercury), QString::fromUtf8("Merkur  08 °  00' rückläufig"));
}

TEST_F(WheelDrawingTest, TwoRingWheelShowsTheOuterChartsAxesAsGlyphsAndNeverTheInnerOnes) {
    makeTwoRing(Kind::TRA, 40);
    const auto prims = draw();
    const WheelMeasures& m = drawing.Measures();
    ASSERT_EQ(drawing.InnerChart(), Horoskop_akt.ReferenzHoroskop(1));  // transit: radix inside

    const std::vector<int> inner = userData(*drawing.InnerRing());
    EXPECT_EQ(std::count(inner.begin(), inner.end(), 15) + std::count(inner.begin(), inner.end(), 16), 0);
    const std::vector<int> outer = userData(*drawing.OuterRing());
    // Beyond the AC label, the MC direction and the MC label: every active transit point, AC and
    // MC included (besides the fixed boxes of no point that keep the glyphs on the picture).
    std::vector<int> placed;
    std::copy_if(outer.begin() + 3, outer.end(), std::back_inserter(placed), [](int id) { return id != 0; });
    EXPECT_EQ(std::count(placed.begin(), placed.end(), 15), 1);
    EXPECT_EQ(std::count(placed.begin(), placed.end(), 16), 1);
    EXPECT_EQ(printsOf(prims, QStringLiteral("AC"), QStringLiteral("font=Arial size=7")).size(), 1u);

    // Each transit point has a mark across the zodiac ring in the second ring's colour, from its
    // inner rim to its outer rim; where a sign glyph stands in its way, the mark stops at the
    // glyph and goes on beyond it.
    const int zus = static_cast<int>(Config_Farbschema.Farbe_Planetenzus(1, true));
    for (int i : placed) {
        SCOPED_TRACE(i);
        const float a = wheelAngle(Horoskop_akt.Planet_Laenge(i), kCusps[1]);
        const QPointF innen = m.at(a, m.zodiacInner), aussen = m.at(a, m.zodiacOuter);
        const QPointF d = aussen - innen;
        const double laenge = std::hypot(d.x(), d.y());
        // How far along the mark's way a point lies, and how far off it.
        const auto weit = [&](double x, double y) {
            return ((x - innen.x()) * d.x() + (y - innen.y()) * d.y()) / laenge;
        };
        const auto ab = [&](double x, double y) {
            return std::abs((x - innen.x()) * d.y() - (y - innen.y()) * d.x()) / laenge;
        };
        std::vector<Prim> marks;
        for (const Prim& p : ofKind(prims, QStringLiteral("Line")))
            if (p.has(QStringLiteral("color=%1").arg(zus)) && ab(p.n[0], p.n[1]) < 0.01 && ab(p.n[2], p.n[3]) < 0.01 &&
                weit(p.n[0], p.n[1]) > -0.01 && weit(p.n[2], p.n[3]) < laenge + 0.01)
                marks.push_back(p);
        ASSERT_FALSE(marks.empty());
        EXPECT_NEAR(marks.front().n[0], innen.x(), 0.01);
        EXPECT_NEAR(marks.front().n[1], innen.y(), 0.01);
        EXPECT_NEAR(marks.back().n[2], aussen.x(), 0.01);
        EXPECT_NEAR(marks.back().n[3], aussen.y(), 0.01);
        for (size_t k = 1; k < marks.size(); ++k)
            EXPECT_GT(weit(marks[k].n[0], marks[k].n[1]), weit(marks[k - 1].n[2], marks[k - 1].n[3]));
        // ... and a connector 15 units (x 0.85) long from the mark's outer end.
        std::vector<Prim> conn;
        for (const Prim& p : linesFrom(prims, m.at(a, m.zodiacOuter), 0.01))
            if (p.has(QStringLiteral("color=%1").arg(zus))) conn.push_back(p);
        ASSERT_EQ(conn.size(), 1u);
        EXPECT_NEAR(std::hypot(conn[0].n[2] - conn[0].n[0], conn[0].n[3] - conn[0].n[1]), 15 * m.c * 0.85, 0.05);
    }
}

// An outer chart without houses keeps in its AC and MC what an earlier computation left (a
// transit computed without houses after a radix with them): they are no glyphs of the ring.
TEST_F(WheelDrawingTest, AnOuterChartWithoutHousesShowsNoAxesAsGlyphs) {
    for (long system : {0L, 1L}) {
        SCOPED_TRACE(system);
        makeTwoRing(Kind::TRA, 40);
        Horoskop_akt.Haeusersystem_ID(system);
        if (system) Horoskop_akt.Haus_Laenge(1, -1);  // Placidus beyond the polar circle
        ASSERT_TRUE(Horoskop_akt.Planet_aktiv(15));
        draw();
        const std::vector<int> outer = userData(*drawing.OuterRing());
        const std::vector<int> placed(outer.begin() + 3, outer.end());
        EXPECT_EQ(std::count(placed.begin(), placed.end(), 15), 0);
        EXPECT_EQ(std::count(placed.begin(), placed.end(), 16), 0);
        EXPECT_EQ(std::count(placed.begin(), placed.end(), 1), 1);
    }
}

TEST_F(WheelDrawingTest, MidheavenBoxHoldsItsPlaceAndPushesOuterGlyphsAside) {
    // A transit Sun standing exactly on the radix midheaven.
    makeTwoRing(Kind::TRA, 0);
    Horoskop_akt.Planet_Laenge(1, kCusps[10]);
    makeCurrent(Kind::TRA);
    draw();
    const clPosKreis& outer = *drawing.OuterRing();
    const WheelMeasures& m = drawing.Measures();
    float xm = 0, ym = 0, x0 = 0, y0 = 0;
    QVariant data;
    outer.Get_Object(2, xm, ym, x0, y0, data);
    ASSERT_EQ(data.toInt(), 16);
    // Its centre lies on the MC direction, half a diagonal beyond the ring's start.
    const float a = wheelAngle(kCusps[10], kCusps[1]);
    const float h = std::hypot(xm - x0, ym - y0);
    EXPECT_NEAR(xm, -(m.outerPoints + h) * std::cos(a), 0.5);
    EXPECT_NEAR(ym, (m.outerPoints + h) * std::sin(a), 0.5);

    // The Sun's box does not cover it.
    const std::vector<int> ids = userData(outer);
    const int sun = static_cast<int>(std::find(ids.begin() + 3, ids.end(), 1) - ids.begin()) + 1;
    float sxm = 0, sym = 0, sx0 = 0, sy0 = 0;
    outer.Get_Object(static_cast<std::int16_t>(sun), sxm, sym, sx0, sy0, data);
    const bool apart = std::fabs(sxm - xm) >= (sxm - sx0) + (xm - x0) || std::fabs(sym - ym) >= (sym - sy0) + (ym - y0);
    EXPECT_TRUE(apart) << "sun (" << sxm << "," << sym << ") mc (" << xm << "," << ym << ")";
}

// The axis labels hold their places against the outer ring: a partner's node at the MC, or any
// point at the AC, moves aside rather than onto "MC" or "AC" (the rings kept those boxes by a
// corner taken for the centre, and the MC label's not at all).
TEST_F(WheelDrawingTest, OuterGlyphsKeepOffTheAxisLabels) {
    for (double laenge : {2.0, 6.0, 10.0, 14.0, 18.0, 92.0, 96.0, 100.0, 104.0, 108.0}) {
        SCOPED_TRACE(laenge);
        // The outer ring's code is the same for every two-ring kind: the transit's own points.
        makeTwoRing(Kind::TRA, 40);
        Horoskop_akt.Planet_Laenge(11, laenge);
        makeCurrent(Kind::TRA);
        Tinte s(QSize(1000, 1000));
        drawing.Draw_Chart(s);
        const WheelMeasures& m = drawing.Measures();
        const clPosKreis& outer = *drawing.OuterRing();
        for (const char* achse : {"AC", "MC"}) {
            const Tinte::Text* label = s.finde(QString::fromLatin1(achse));
            ASSERT_NE(label, nullptr) << achse;
            for (int i = 4; i <= outer.Count(); ++i) {
                float xm = 0, ym = 0, x0 = 0, y0 = 0;
                QVariant data;
                outer.Get_Object(static_cast<std::int16_t>(i), xm, ym, x0, y0, data);
                const QRectF box(m.centreX + x0, m.centreY + y0, 2 * (xm - x0), 2 * (ym - y0));
                EXPECT_FALSE(box.intersects(label->box)) << achse << " under glyph " << data.toInt();
            }
        }
    }
}

TEST_F(WheelDrawingTest, SynastryWithoutItsSecondPartnerDrawsTheFirstAndReportsTheGapOnce) {
    Horoskop_akt.Typ_ID(Kind::SYN);
    Horoskop_akt.New_Horoskop();
    fillRadix(*Horoskop_akt.ReferenzHoroskop(1), Kind::RAD);
    makeCurrent(Kind::SYN);
    draw();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Referenz-Horoskop nicht gefunden; RfNr = 2"));
    EXPECT_EQ(drawing.InnerChart(), Horoskop_akt.ReferenzHoroskop(1));
    EXPECT_EQ(drawing.OuterChart(), nullptr);
    // The first partner's points and axes are there; no outer glyph is.
    EXPECT_EQ(drawing.InnerRing()->Count(), 14);
    EXPECT_EQ(drawing.OuterRing()->Count(), 3);
    EXPECT_EQ(drawing.Hotspots().Count(), 16);
}

TEST_F(WheelDrawingTest, CrowdedPointsMoveTheirGlyphsButConnectorsStartAtTheTruePositions) {
    makeRadix();
    for (int i = 1; i <= 4; ++i) Horoskop_akt.Planet_Laenge(i, 200.0 + i);
    makeCurrent(Kind::RAD);
    const auto prims = draw();
    const WheelMeasures& m = drawing.Measures();
    const clPosKreis& ring = *drawing.InnerRing();
    float prevRadius = 1e9;
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const QPointF start = m.at(wheelAngle(200.0 + i, kCusps[1]), m.zodiacInner);
        const auto conn = blackLines(linesFrom(prims, start, 0.01));
        ASSERT_EQ(conn.size(), 1u);
        EXPECT_NEAR(std::hypot(conn[0].n[2] - conn[0].n[0], conn[0].n[3] - conn[0].n[1]), 15 * m.c, 0.05);
        float xm = 0, ym = 0, x0 = 0, y0 = 0;
        QVariant data;
        ring.Get_Object(static_cast<std::int16_t>(i), xm, ym, x0, y0, data);
        // Later boxes were pushed further inward (or sideways once the ring was used up).
        const float radius = std::hypot(xm, ym);
        if (i == 2) {
            EXPECT_LT(radius, prevRadius);
        }
        prevRadius = radius;
        for (int j = 1; j < i; ++j) {
            float jm = 0, jy = 0, jx0 = 0, jy0 = 0;
            ring.Get_Object(static_cast<std::int16_t>(j), jm, jy, jx0, jy0, data);
            EXPECT_TRUE(std::fabs(jm - xm) > 1 || std::fabs(jy - ym) > 1) << "boxes " << j << " and " << i;
        }
    }
}

TEST_F(WheelDrawingTest, AspectLinesTakeColourAndStyleFromTheSchemeAndOnlyKindsTheLayoutShows) {
    makeRadix();
    Horoskop_akt.Asp_Clear();
    Horoskop_akt.Add_Aspekt(1, 5, 4, 0.5f, true);    // square
    Horoskop_akt.Add_Aspekt(2, 7, 6, 0.5f, false);   // semisquare: colour 253, remainder 1
    Horoskop_akt.Add_Aspekt(3, 9, 5, 0.5f, false);   // sextile, coloured 200 below: remainder 2
    Horoskop_akt.Add_Aspekt(4, 15, 1, 0.5f, false);  // Venus conjunct AC
    Horoskop_akt.Add_Aspekt(16, 8, 3, 0.5f, false);  // MC as first point: never drawn
    Config_Farbschema.Farbe_Aspekt(1, 5, false, 200);
    makeCurrent(Kind::RAD);

    const WheelMeasures* m = nullptr;
    auto ends = [&](int i, int j) {
        const double ref = drawing.ReferenceAngle();
        return std::pair{m->at(wheelAngle(Horoskop_akt.Planet_Laenge(i), ref), m->zodiacInner),
                         m->at(wheelAngle(Horoskop_akt.Planet_Laenge(j), ref), m->zodiacInner)};
    };
    struct Case {
        const char* name;
        bool squareShown;
        bool houses;
    };
    for (const Case& k : {Case{"all", true, true}, Case{"square off", false, true}, Case{"no houses", true, false}}) {
        SCOPED_TRACE(k.name);
        Config_Darstellungen.Aspekt_Darstellung_Aktiv(4, k.squareShown);
        Horoskop_akt.Haeusersystem_ID(k.houses ? 1 : 0);
        const auto prims = draw();
        m = &drawing.Measures();
        std::vector<Prim> lines;
        for (const Prim& p : ofKind(prims, QStringLiteral("Line"))) {
            for (int c : {198, 253, 200, 36093, 16711680})
                if (p.has(QStringLiteral("color=%1").arg(c)) && !p.has(QStringLiteral("width=2"))) lines.push_back(p);
        }
        const auto [s1, s2] = ends(1, 5);
        EXPECT_EQ(hasLine(lines, s1, s2), k.squareShown);
        const auto [h1, h2] = ends(2, 7);
        ASSERT_TRUE(hasLine(lines, h1, h2));
        const auto [x1, x2] = ends(3, 9);
        ASSERT_TRUE(hasLine(lines, x1, x2));
        const auto [c1, c2] = ends(4, 15);
        EXPECT_EQ(hasLine(lines, c1, c2), k.houses);
        const auto [t1, t2] = ends(16, 8);
        EXPECT_FALSE(hasLine(lines, t1, t2));
        for (const Prim& p : lines) {
            const QString l = p.line;
            if (l.contains(QStringLiteral("color=253")))
                EXPECT_TRUE(l.endsWith(QStringLiteral("style=dash")));
            else if (l.contains(QStringLiteral("color=200")))
                EXPECT_TRUE(l.endsWith(QStringLiteral("style=dot")));
            else
                EXPECT_FALSE(l.contains(QStringLiteral("style="))) << l.toStdString();
        }
        EXPECT_EQ(lines.size(), 2u + (k.squareShown ? 1 : 0) + (k.houses ? 1 : 0));
        // Lines come first: the ring is drawn over their ends.
        const auto firstCircle =
            std::find_if(prims.begin(), prims.end(), [](const Prim& p) { return p.kind == "Circle"; });
        for (const Prim& p : lines)
            EXPECT_LT(std::find_if(prims.begin(), prims.end(), [&](const Prim& q) { return q.line == p.line; }),
                      firstCircle);
        // The pen is left alone: the ring after the lines is black.
        EXPECT_TRUE(firstCircle->has(QStringLiteral("color=0")));
    }
}

TEST_F(WheelDrawingTest, EmptyMiddleCircleIsFilledWithTheBackgroundToCoverTheLines) {
    makeRadix();
    for (bool empty : {true, false}) {
        SCOPED_TRACE(empty);
        Config_Darstellungen.Mittelkreis_leer(empty);
        const auto prims = draw();
        const WheelMeasures& m = drawing.Measures();
        std::vector<Prim> middle;
        for (const Prim& p : ofKind(prims, QStringLiteral("Circle")))
            if (near(p.n[2], m.middleCircle)) middle.push_back(p);
        ASSERT_EQ(middle.size(), 1u);
        EXPECT_TRUE(middle[0].has(empty ? QStringLiteral("fill=16777215") : QStringLiteral("fill=none")))
            << middle[0].line.toStdString();
    }
}

}  // namespace
}  // namespace morvalen::testing
