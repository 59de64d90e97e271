/*
 * Turns the picture's size into the wheel's radii, and longitudes into wheel angles and degree
 * texts. The factor from ringFactor scales the radii in compute, and an angle from wheelAngle is
 * what at expects.
 */
#include "wheel/WheelGeometry.h"

#include <QStringList>
#include <cmath>

#include "astro/CoordText.h"
#include "platform/plain/BasicText.h"
#include "wheel/WheelParts.h"

namespace morvalen::wheel {

WheelMeasures WheelMeasures::compute(float width, float height, float factor) {
    WheelMeasures m;
    m.c = width >= height ? height / 1050.0f : width / 1000.0f;
    m.centreX = width / 2.0f;
    m.centreY = height / 2.1f;
    // At factor 0.85 the zodiac ring's outer radius shrinks from 445 to about 378 units, leaving
    // room for the outer glyphs.
    const float k = m.c * factor;
    m.zodiacOuter = 445 * k;
    m.zodiacInner = 355 * k;
    m.shortTick = 365 * k;
    m.longTick = 375 * k;
    m.innerPoints = 340 * k;
    m.outerPoints = 460 * k;
    m.middleCircle = 65 * k;
    m.houseNumbers = 85 * k;
    m.axis = 490 * k;
    m.glyphSize = 2.5f * k;
    return m;
}

// The frame's reference is 0 because a already has the reference angle subtracted.
QPointF WheelMeasures::at(float a, float r) const { return WheelFrame{QPointF(centreX, centreY), 0}.at(a, r); }

std::optional<float> ringFactor(const QString& kind) {
    if (isTwoRingKind(kind)) return 0.85f;
    static const QStringList oneRing = {QStringLiteral("COM"), QStringLiteral("RAD"), QStringLiteral("KST"),
                                        QStringLiteral("AKT"), QStringLiteral("AKA"), QStringLiteral("HOR")};
    // The match is case-sensitive, so "rad" gets no factor.
    if (oneRing.contains(kind)) return 1.0f;
    return std::nullopt;
}

bool isTwoRingKind(const QString& kind) {
    static const QStringList twoRing = {QStringLiteral("SYN"), QStringLiteral("SOL"), QStringLiteral("TRA"),
                                        QStringLiteral("PRO"), QStringLiteral("DIR")};
    return twoRing.contains(kind);
}

float wheelAngle(double longitude, double reference) {
    // Not reduced to one turn: longitude 10 with reference 350 gives -340°, about -5.93, the same
    // direction as 20°.
    return static_cast<float>((longitude - reference) * kWheelPi / 180.0);
}

QString degreeText(double longitude) {
    // 29.9996 becomes 30000 here, so it counts as 0° of the next sign.
    const std::int32_t r = morvalen::basic::CLng(longitude * 1000.0);
    int zeichen = 0;
    std::string symbol;
    float grad = 0;
    COMMON::Position_im_Zeichen(r / 1000.0, zeichen, symbol, grad);
    return QString::fromStdString(COMMON::Convert_Grad_to_String(grad));
}

}  // namespace morvalen::wheel
