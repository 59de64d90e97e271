// The wheel's measures, its kinds with one and two rings, its angle convention and the degree
// text of the hot spots.
#include <gtest/gtest.h>

#include <cmath>

#include "wheel/WheelGeometry.h"

using morvalen::wheel::degreeText;
using morvalen::wheel::isTwoRingKind;
using morvalen::wheel::ringFactor;
using morvalen::wheel::wheelAngle;
using morvalen::wheel::WheelMeasures;

// Checks the wheel's arithmetic without drawing anything: fixed inputs go in and the results are
// compared with worked values. WheelMeasures::compute turns width, height and ring factor into a
// unit, a centre and radii, and its at() places a wheelAngle and a radius around that centre. The
// checks of kinds and degree text need no measures. The tests share no state, so they can run in
// any order.
TEST(WheelMeasures, UnitComesFromTheShorterSideAndEveryRadiusFromTheUnit) {
    struct Case {
        float w, h, factor, c;
    };
    // Wider than high (and square): the height counts 1050 units; narrower: the width 1000.
    for (const Case& k : {Case{21000, 10500, 1, 10}, Case{15000, 15000, 1, 15000.0f / 1050}, Case{10000, 21000, 1, 10},
                          Case{21000, 10500, 0.85f, 10}}) {
        SCOPED_TRACE(testing::Message() << k.w << "x" << k.h << " factor " << k.factor);
        const WheelMeasures m = WheelMeasures::compute(k.w, k.h, k.factor);
        // The radii and sizes scale with the ring factor while c itself does not: with c 10 and
        // factor 0.85, r is 8.5 and zodiacOuter 3782.5.
        const float r = k.c * k.factor;
        EXPECT_FLOAT_EQ(m.c, k.c);
        EXPECT_FLOAT_EQ(m.centreX, k.w / 2);
        // When the height sets the unit, this puts the centre 500 of the 1050 units from the top:
        // 10500 / 2.1 is 5000.
        EXPECT_FLOAT_EQ(m.centreY, k.h / 2.1f);
        EXPECT_FLOAT_EQ(m.zodiacOuter, 445 * r);
        EXPECT_FLOAT_EQ(m.zodiacInner, 355 * r);
        EXPECT_FLOAT_EQ(m.shortTick, 365 * r);
        EXPECT_FLOAT_EQ(m.longTick, 375 * r);
        EXPECT_FLOAT_EQ(m.innerPoints, 340 * r);
        EXPECT_FLOAT_EQ(m.outerPoints, 460 * r);
        EXPECT_FLOAT_EQ(m.middleCircle, 65 * r);
        EXPECT_FLOAT_EQ(m.houseNumbers, 85 * r);
        EXPECT_FLOAT_EQ(m.axis, 490 * r);
        EXPECT_FLOAT_EQ(m.glyphSize, 2.5f * r);
        EXPECT_FLOAT_EQ(m.hotSpotSide(), 37.5f * r);
    }
}

TEST(WheelMeasures, KindsWithTwoRingsShrinkTheWheelAndThePeriodKindsKeepTheirs) {
    for (const char* kind : {"SYN", "SOL", "TRA", "PRO", "DIR"}) {
        EXPECT_TRUE(isTwoRingKind(kind)) << kind;
        EXPECT_EQ(ringFactor(kind), 0.85f) << kind;
    }
    for (const char* kind : {"COM", "RAD", "KST", "AKT", "AKA", "HOR"}) {
        EXPECT_FALSE(isTwoRingKind(kind)) << kind;
        EXPECT_EQ(ringFactor(kind), 1.0f) << kind;
    }
    // These codes, and an empty one, yield no factor at all rather than 1, so a caller has to test
    // the optional before using it.
    for (const char* kind : {"TRZ", "PRZ", "DRZ", "PUZ", ""}) {
        EXPECT_FALSE(isTwoRingKind(kind)) << kind;
        EXPECT_FALSE(ringFactor(kind).has_value()) << kind;
    }
}

TEST(WheelMeasures, AscendantAtNineOClockAndTheZodiacRunsCounterClockwise) {
    const WheelMeasures m = WheelMeasures::compute(1050, 1050, 1);
    struct Case {
        double longitude, reference;
        double dx, dy;  // direction from the centre, y downwards
    };
    // Longitude 190 with reference 100 gives a quarter turn from the left, which points down
    // because y grows downwards.
    for (const Case& k : {Case{100, 100, -1, 0}, Case{190, 100, 0, 1}, Case{280, 100, 1, 0}, Case{10, 100, 0, -1},
                          Case{0, 0, -1, 0}, Case{90, 0, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << k.longitude << " with reference " << k.reference);
        const QPointF p = m.at(wheelAngle(k.longitude, k.reference), 100);
        EXPECT_NEAR(p.x() - m.centreX, 100 * k.dx, 1e-3);
        EXPECT_NEAR(p.y() - m.centreY, 100 * k.dy, 1e-3);
    }
}

TEST(WheelMeasures, DegreeTextIsThePositionWithinTheSign) {
    struct Case {
        double longitude;
        const char* text;
    };
    // 29.9999 is 29 degrees 59.994 minutes; rounding to whole minutes carries into the next sign.
    for (const Case& k : {Case{0, "00 °  00'"}, Case{15.5, "15 °  30'"}, Case{45.25, "15 °  15'"},
                          Case{359.5, "29 °  30'"}, Case{360, "00 °  00'"}, Case{29.9999, "00 °  00'"}}) {
        EXPECT_EQ(degreeText(k.longitude), QString::fromUtf8(k.text)) << k.longitude;
    }
    // The last half minute of every sign is 0 00' of the next, never 30 00' (29 59' 30" was);
    // half a minute earlier still 29 59'.
    for (int z = 1; z <= 12; ++z)
        for (double sekunden : {30.0, 20.0, 15.0}) {
            const double ende = 30.0 * z;
            // 30 / 3600 has no exact binary value, so the exact half minute must round up
            // whichever side the double lands on.
            EXPECT_EQ(degreeText(ende - sekunden / 3600), QString::fromUtf8("00 °  00'")) << z << " " << sekunden;
            // 61 seconds before the end is 29 58' 59", which rounds up to 59'.
            EXPECT_EQ(degreeText(ende - (sekunden + 31) / 3600), QString::fromUtf8("29 °  59'"))
                << z << " " << sekunden;
        }
    EXPECT_EQ(degreeText(359 + 59.0 / 60 + 45.0 / 3600), QString::fromUtf8("00 °  00'"));
}
