#pragma once
// The measures of the chart wheel and its angle convention. Everything is derived from the
// picture's width and height in twips so that the wheel fills any window: one unit c is a
// thousandth of the smaller side (the height counts 1050 units, so the wheel sits a little above
// the middle with room for the outer ring's labels), and every circle is a fixed number of units.
//
// A longitude is drawn at the angle (longitude - reference angle), measured counter-clockwise from
// 9 o'clock; the reference angle is the ascendant of the chart drawn inside, so the ascendant lies
// at 9 o'clock. Without houses the reference is 0 and 0° Aries lies at 9 o'clock.
#include <QPointF>
#include <QString>
#include <optional>

namespace morvalen::wheel {

// The program's value of pi in every wheel angle (kept so printed and shown wheels agree).
constexpr double kWheelPi = 3.141592654;

struct WheelMeasures {
    float c = 0;             // unit
    float centreX = 0;       // W / 2
    float centreY = 0;       // H / 2.1
    float zodiacOuter = 0;   // 445 c: outer circle of the zodiac ring
    float zodiacInner = 0;   // 355 c: inner circle; true positions of the points; aspect line ends
    float shortTick = 0;     // 365 c: outer end of a whole-degree tick
    float longTick = 0;      // 375 c: outer end of a ten-degree tick
    float innerPoints = 0;   // 340 c: start of the inner placement ring
    float outerPoints = 0;   // 460 c: start of the outer placement ring
    float middleCircle = 0;  // 65 c: innermost circle; inner end of axes and cusp lines
    float houseNumbers = 0;  // 85 c: house numbers; end of the inner placement ring
    float axis = 0;          // 490 c: outer end of the AC and MC axes
    float glyphSize = 0;     // 2.5 c: size factor of the point glyphs

    // Measures of a picture of width x height twips; every radius and the glyph size are
    // multiplied by `factor` (0.85 for the two-ring kinds), the unit and the centre are not.
    static WheelMeasures compute(float width, float height, float factor);

    // The side of a glyph's hot-spot square.
    float hotSpotSide() const { return 15 * glyphSize; }
    // The point at radius r and wheel angle a (radians).
    QPointF at(float a, float r) const;
};

// Radius factor of a chart kind (its short code): 0.85 for the two-ring kinds SYN, SOL, TRA,
// PRO, DIR; 1 for COM, RAD, KST, AKT, AKA and HOR; none for every other kind (the period kinds),
// whose window keeps the measures of its previous drawing.
std::optional<float> ringFactor(const QString& kind);
bool isTwoRingKind(const QString& kind);

// Wheel angle in radians of a longitude for the given reference angle (both in degrees).
float wheelAngle(double longitude, double reference);

// Position within its sign as the hot-spot texts show it ("15 ° 30'"): the longitude to
// thousandths of a degree, rounded half to even, then to the whole minute and taken within its
// sign (COMMON::Position_im_Zeichen), so the last half minute of a sign is 0 ° 00' of the next.
QString degreeText(double longitude);

}  // namespace morvalen::wheel
