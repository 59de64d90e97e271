// Glyph placement without overlap (clPosKreis) and the connector from a point to its glyph.
#include <gtest/gtest.h>
#include <QPointF>
#include <QVariant>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "TestEnv.h"
#include "wheel/clPosKreis.h"

namespace {

constexpr float kMaxShift = 62.83185308f / 180.0f;

struct Placed {
    float x, y, x0, y0;
    QVariant data;
};

Placed get(const clPosKreis& k, std::int16_t index) {
    Placed p{};
    k.Get_Object(index, p.x, p.y, p.x0, p.y0, p.data);
    return p;
}

float radiusOf(const Placed& p) { return std::hypot(p.x, p.y); }
// The box's angle in the ring's convention (centre at (-r cos g, r sin g)).
float angleOf(const Placed& p) { return std::atan2(p.y, -p.x); }

}  // namespace

TEST(clPosKreis, TheFirstBoxSitsWithItsNearEdgeAtTheStartRadius) {
    // Inward ring as inside the zodiac ring: from 340 towards 85.
    clPosKreis k;
    k.Set_Kreis(340, 85);
    const float grad = 0.7f;
    EXPECT_EQ(k.Add_Object(grad, 30, 40, true, 7), 1);  // half diagonal 25
    const Placed p = get(k, 1);
    EXPECT_NEAR(p.x, -315 * std::cos(grad), 1e-3);
    EXPECT_NEAR(p.y, 315 * std::sin(grad), 1e-3);
    EXPECT_FLOAT_EQ(p.x0, p.x - 15);
    EXPECT_FLOAT_EQ(p.y0, p.y - 20);
    EXPECT_EQ(p.data.toInt(), 7);

    // Outward ring: the centre lies half a diagonal beyond the start radius.
    clPosKreis out;
    out.Set_Kreis(460, 1000);
    out.Add_Object(0, 30, 40, true, 1);
    EXPECT_FLOAT_EQ(get(out, 1).x, -485);
    EXPECT_FLOAT_EQ(get(out, 1).y, 0);
}

TEST(clPosKreis, AnOverlappingBoxMovesAlongTheRingFirst) {
    clPosKreis k;
    k.Set_Kreis(340, 85);
    const float a = 1.0f, b = a + 5.0f * 3.141592654f / 180.0f;  // 5 degrees apart
    k.Add_Object(a, 30, 30, true, 1);
    k.Add_Object(b, 30, 30, true, 2);
    const Placed first = get(k, 1), second = get(k, 2);
    EXPECT_NEAR(angleOf(second), b, 1e-5);         // no sideways shift
    EXPECT_LT(radiusOf(second), radiusOf(first));  // moved inward
    // In steps of 0.3 half diagonals from the start position.
    const float h = std::sqrt(30.f * 30.f + 30.f * 30.f) / 2;
    const float steps = (radiusOf(first) - radiusOf(second)) / (0.3f * h);
    EXPECT_NEAR(steps, std::round(steps), 1e-3);
    EXPECT_GE(steps, 1);
}

TEST(clPosKreis, FixedAndUnshiftableBoxesStayWhereTheyArePut) {
    clPosKreis k;
    k.Set_Kreis(460, 2000);
    EXPECT_EQ(k.Add_Object_XY(-500, 0, 100, 100, 15), 1);
    // Not shiftable: placed at the start radius even though it overlaps the fixed box.
    EXPECT_EQ(k.Add_Object(0, 40, 30, false, 16), 2);
    EXPECT_FLOAT_EQ(get(k, 2).x, -485);
    // A shiftable box at the same angle is pushed away from both.
    k.Add_Object(0, 40, 30, true, 1);
    EXPECT_LT(get(k, 3).x, -550 - 20);
    EXPECT_FLOAT_EQ(get(k, 1).x, -500);
    EXPECT_EQ(get(k, 1).data.toInt(), 15);
}

TEST(clPosKreis, WithoutRadialRoomABoxGoesStraightToTheSidewaysStages) {
    clPosKreis k;
    k.Set_Kreis(100, 100);
    k.Add_Object(0, 10, 10, true, 1);
    k.Add_Object(0, 10, 10, true, 2);
    const Placed p = get(k, 2);
    const float h = std::sqrt(200.f) / 2;
    EXPECT_NEAR(radiusOf(p), 100 + h, 1e-3);
    EXPECT_NEAR(angleOf(p), kMaxShift / 3.01f, 1e-5);
    // A third box at the same angle finds +6.6° taken and tries −6.6°.
    k.Add_Object(0, 10, 10, true, 3);
    EXPECT_NEAR(angleOf(get(k, 3)), -kMaxShift / 3.01f, 1e-5);
}

TEST(clPosKreis, ABoxThatFindsNoPlaceKeepsItsLastTry) {
    clPosKreis k;
    k.Set_Kreis(100, 200);
    k.Add_Object_XY(0, 0, 10000, 10000, 0);  // covers the whole ring
    k.Add_Object(0.5f, 10, 10, true, 1);
    const Placed p = get(k, 2);
    const float h = std::sqrt(200.f) / 2;
    EXPECT_NEAR(angleOf(p), 0.5f - 2 * kMaxShift / 3.01f, 1e-5);  // the last sideways stage
    // At the end of its radial scan: the first radius not short of the end radius by h.
    EXPECT_GE(radiusOf(p), 200 - h - 1e-3);
    EXPECT_LT(radiusOf(p), 200 - h + 0.3f * h);
}

TEST(clPosKreis, TouchingCountsAsOverlapButACrossingLikeAPlusSignDoesNot) {
    struct Case {
        const char* what;
        float fx, fy, fw, fh;  // the fixed box
        float angle, r, w, h;  // the new box: its centre at radius r, its size
        bool moved;
    };
    const Case cases[] = {
        // new box 6 x 8 at (-100, 0); the fixed box's right edge at x = -103 touches its left edge
        {"touching edges", -105, 0, 4, 8, 0, 100, 6, 8, true},
        {"a hair apart", -105.01f, 0, 4, 8, 0, 100, 6, 8, false},
        // a horizontal bar across a vertical one, no corner or centre inside the other
        {"plus sign", -100, 0, 20, 2, std::atan2(5.f, 105.f), std::hypot(105.f, 5.f), 2, 20, false},
        {"centre inside", -100, 0, 20, 2, std::atan2(5.f, 100.f), std::hypot(100.f, 5.f), 2, 20, true},
    };
    for (const Case& c : cases) {
        clPosKreis k;
        const float half = std::sqrt(c.w * c.w + c.h * c.h) / 2;
        k.Set_Kreis(c.r - half, c.r - half + 1000);
        k.Add_Object_XY(c.fx, c.fy, c.fw, c.fh, 0);
        k.Add_Object(c.angle, c.w, c.h, true, 1);
        const Placed p = get(k, 2);
        EXPECT_EQ(std::abs(radiusOf(p) - c.r) > 1e-3f, c.moved) << c.what;
    }
}

TEST(clPosKreis, ZeroSizedBoxesEndTheirSearch) {
    // Two boxes without size at one spot overlap (a point on a point); the second has no radial
    // step and must still finish, shifted sideways.
    clPosKreis k;
    k.Set_Kreis(100, 300);
    k.Add_Object(0, 0, 0, true, 1);
    k.Add_Object(0, 0, 0, true, 2);
    const Placed p = get(k, 2);
    EXPECT_NEAR(radiusOf(p), 100, 1e-3);
    EXPECT_NEAR(angleOf(p), kMaxShift / 3.01f, 1e-5);
    // A zero-sized box inside a fixed box tries every stage and stays.
    k.Add_Object_XY(-100, 0, 50, 50, 0);
    EXPECT_EQ(k.Add_Object(0, 0, 0, true, 3), 4);
}

class clPosKreisMessages : public morvalen::testing::MorvalenTest {};

TEST_F(clPosKreisMessages, AnIndexOutsideTheBoxesIsReportedAndLeavesTheOutputs) {
    clPosKreis k;
    k.Set_Kreis(10, 20);
    k.Add_Object(0, 1, 1, true, 1);
    for (std::int16_t bad : {std::int16_t(0), std::int16_t(2), std::int16_t(-1)}) {
        messages.clear();
        float x = 1, y = 2, x0 = 3, y0 = 4;
        QVariant data(99);
        k.Get_Object(bad, x, y, x0, y0, data);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("Index ungültig: %1").arg(bad));
        EXPECT_EQ(messages.last().title, QStringLiteral("clPosKreis.Get_Object"));
        EXPECT_EQ(x, 1);
        EXPECT_EQ(y, 2);
        EXPECT_EQ(x0, 3);
        EXPECT_EQ(y0, 4);
        EXPECT_EQ(data.toInt(), 99);
    }
}

TEST(Connector, PointsFromThePositionTowardsTheGlyphAndSkipsAZeroLength) {
    float ex = -1, ey = -1;
    ASSERT_TRUE(morvalen::wheel::connectorEnd(100, 100, 100 + 30, 100 - 40, 15, ex, ey));
    EXPECT_FLOAT_EQ(ex, 109);
    EXPECT_FLOAT_EQ(ey, 88);
    // The glyph centre on the true position: no direction, no connector, outputs untouched.
    EXPECT_FALSE(morvalen::wheel::connectorEnd(100, 100, 100, 100, 15, ex, ey));
    EXPECT_FLOAT_EQ(ex, 109);
    EXPECT_FALSE(morvalen::wheel::connectorEnd(0, 0, NAN, 0, 15, ex, ey));
}

// On paper a box that finds no free place within the sideways reach stays within it, overlapping,
// so that its caller can try it smaller there, rather than print it signs away from its point:
// a ring whose free places all lie 25 degrees or more from the box's angle.
TEST(clPosKreis, OnPaperABoxStaysWithinTheSidewaysReach) {
    clPosKreis k;
    k.Weiter_suchen = true;
    k.Set_Kreis(300, 340);
    // Fixed boxes over everything of the ring within 25 degrees either side of angle 0 (the
    // ring's left side), and at the box's own angle.
    for (float g = -25; g <= 25; g += 1.0f) {
        const float a = g * 3.141592654f / 180;
        k.Add_Object_XY(-320 * std::cos(a), 320 * std::sin(a), 12, 60, 0);
    }
    const std::int16_t i = k.Add_Object(0, 20, 20, true, 1);
    EXPECT_FALSE(k.Frei(i));
    EXPECT_LE(std::abs(angleOf(get(k, i))), kMaxShift + 1e-5);
    // Farther out on the same ring it finds its place.
    clPosKreis frei;
    frei.Weiter_suchen = true;
    frei.Set_Kreis(300, 340);
    frei.Add_Object_XY(-320, 0, 12, 60, 0);
    const std::int16_t j = frei.Add_Object(0, 20, 20, true, 1);
    EXPECT_TRUE(frei.Frei(j));
    EXPECT_LE(std::abs(angleOf(get(frei, j))), kMaxShift + 1e-5);
}

// The wheel's search tests places without adding a box, against the boxes near the strip it looks
// along: on rings of random boxes (fixed seed), with and without the crossing rule of paper, each
// place answers as the box added there would, touching and crossing boxes included.
TEST(clPosKreis, APlaceTestedWithoutItsBoxAnswersAsTheBoxAddedThere) {
    std::mt19937 zufall(11);
    std::uniform_real_distribution<float> ort(-60, 60), groesse(0, 25);
    int belegt = 0, frei = 0;
    for (const bool papier : {false, true})
        for (int ring = 0; ring < 40; ++ring) {
            clPosKreis k;
            k.Weiter_suchen = papier;
            k.Set_Kreis(10, 80);
            for (int i = 0; i < 12; ++i) k.Add_Object_XY(ort(zufall), ort(zufall), groesse(zufall), groesse(zufall), i);
            // Whole-number places and sizes as well, where edges meet exactly.
            k.Add_Object_XY(20, 20, 10, 10, 99);
            for (int i = 0; i < 60; ++i) {
                const bool ganz = i % 3 == 0;
                const float x = ganz ? std::round(ort(zufall)) : ort(zufall),
                            y = ganz ? std::round(ort(zufall)) : ort(zufall);
                const float w = ganz ? std::round(groesse(zufall)) : groesse(zufall),
                            h = ganz ? std::round(groesse(zufall)) : groesse(zufall);
                const std::int16_t n = k.Add_Object_XY(x, y, w, h, -1);
                const bool soll = k.Frei(n);
                k.Entferne_Letztes();
                // Among all of the ring's boxes, and among those near a strip around the place,
                // as the search gathers them.
                EXPECT_EQ(k.Frei_bei(x, y, w, h, k.Boxen_bei(-1e6f, -1e6f, 1e6f, 1e6f)), soll)
                    << x << "," << y << " " << w << "x" << h;
                const auto nahe = k.Boxen_bei(x - w / 2 - 5, y - h / 2 - 1, x + w / 2 + 1, y + h / 2 + 7);
                EXPECT_EQ(k.Frei_bei(x, y, w, h, nahe), soll) << x << "," << y << " " << w << "x" << h;
                (soll ? frei : belegt)++;
            }
        }
    // Both answers were met often.
    EXPECT_GT(frei, 200);
    EXPECT_GT(belegt, 200);
}

// A box takes only a place its caller accepts (a point's glyph where it reads as its point's): on
// a ring blocked across its width at the box's own angle, the box goes sideways, to the first of
// the ring's stages the caller accepts; where it accepts none, the box keeps its last try. Judged
// by the angle of the box's centre, from the top-left corner the caller is asked about.
TEST(clPosKreis, ABoxTakesOnlyAPlaceItsCallerAccepts) {
    constexpr float kGrad = 3.141592654f / 180;
    const struct {
        const char* name;
        std::function<bool(float, float)> annehmen;  // of the box's centre
        float winkel;                                // degrees, where the box ends
        bool angenommen;
    } faelle[] = {
        {"every place", nullptr, 20 / 3.01f, true},
        {"none below the axis", [](float, float y) { return y <= 0; }, -20 / 3.01f, true},
        {"none within 10 degrees", [](float x, float y) { return std::abs(std::atan2(y, -x)) > 10 * kGrad; },
         40 / 3.01f, true},
        {"only one beyond the ring's stages", [](float x, float y) { return std::atan2(y, -x) > 30 * kGrad; },
         -40 / 3.01f, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        clPosKreis k;
        k.Set_Kreis(460, 520);
        k.Add_Object_XY(-490, 0, 100, 80, 0);
        if (f.annehmen) k.Annehmen = [&](float x0, float y0) { return f.annehmen(x0 + 10, y0 + 10); };
        const std::int16_t i = k.Add_Object(0, 20, 20, true, 1);
        EXPECT_NEAR(angleOf(get(k, i)) / kGrad, f.winkel, 1e-3);
        EXPECT_TRUE(k.Frei(i));
        if (f.annehmen) {
            EXPECT_EQ(f.annehmen(get(k, i).x, get(k, i).y), f.angenommen);
        }
    }
}

// A glyph that reads as its point's nowhere on its ring stands on its own longitude, farther along
// the ring: at the first place free of every box from the ring's start on to radius `bis`; where
// none is, at the first that covers none of the boxes held to (here those whose data is 1 or
// more), else at the ring's start. On an inward ring and an outward one; the middle of its strokes
// on the longitude where they sit off its box's middle.
TEST(clPosKreis, AGlyphWithoutAPlaceStandsOnItsLongitudeFartherAlongTheRing) {
    const struct {
        const char* name;
        float anfang, ende, bis;
        // Fixed boxes, 20 wide and 20 deep, at these radii on the glyph's angle, with their data.
        std::vector<std::pair<float, int>> boxen;
        float radius;  // of the glyph's ink's middle
        bool frei;
        QPointF versatz = {};  // of the ink's middle from the box's centre
    } faelle[] = {
        {"free at the start", 300, 200, 100, {}, 300 - 5 * std::sqrt(2.0f), true},
        {"past a point", 300, 200, 100, {{290, 1}}, 273.8370f, true},
        {"past the ring's end", 300, 200, 100, {{290, 1}, {270, 0}, {250, 0}, {230, 0}, {210, 0}}, 193.2268f, true},
        {"over a house number", 300, 200, 200, {{290, 0}, {270, 1}, {250, 0}, {230, 0}, {210, 0}}, 292.9289f, false},
        {"at the start over everything",
         300,
         200,
         200,
         {{290, 1}, {270, 1}, {250, 1}, {230, 1}, {210, 1}},
         292.9289f,
         false},
        {"outwards past a point", 460, 600, 700, {{470, 2}}, 486.1630f, true},
        // A glyph whose strokes sit off its box's middle: its strokes' middle on the angle.
        {"its ink on the angle", 300, 200, 100, {}, 292.9289f, true, {1.5, -2}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // (Left and right of the centre, where the boxes' sides face the ring's way.)
        for (const float grad : {0.0f, 3.141592654f}) {
            clPosKreis k;
            k.Set_Kreis(f.anfang, f.ende);
            for (const auto& [r, data] : f.boxen)
                k.Add_Object_XY(-r * std::cos(grad), r * std::sin(grad), 20, 20, data);
            const std::int16_t i = k.Add_Object_auf_Laenge(
                grad, 10, 10, f.bis, [](const QVariant& d) { return d.toInt() >= 1; }, 9,
                static_cast<float>(f.versatz.x()), static_cast<float>(f.versatz.y()));
            Placed p = get(k, i);
            p.x += static_cast<float>(f.versatz.x());
            p.y += static_cast<float>(f.versatz.y());
            EXPECT_NEAR(std::remainder(angleOf(p) - grad, 2 * 3.141592654f), 0, 1e-5);
            EXPECT_NEAR(radiusOf(p), f.radius, 1e-2);
            EXPECT_EQ(k.Frei(i), f.frei);
            EXPECT_TRUE(k.Auf_Laenge(i));
            EXPECT_EQ(p.data.toInt(), 9);
        }
    }
}
