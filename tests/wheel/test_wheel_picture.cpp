// The fixed radix rendered into a 1000 x 1000 picture (saved as a test artifact) and read back
// pixel by pixel: the zodiac ring, the sign glyphs and every point glyph stand where their
// longitudes put them.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <cmath>

#include "WheelFixture.h"
#include "platform/widgets/ImageSurface.h"
#include "wheel/Glyphs.h"
#include "wheel/WheelDrawing.h"

using morvalen::platform::ImageSurface;
using morvalen::wheel::wheelAngle;
using morvalen::wheel::WheelDrawing;
using morvalen::wheel::WheelMeasures;

namespace morvalen::testing {
namespace {

// The glyphs of the main chart in a colour nothing else of the wheel uses.
constexpr int kMagenta = 255 + 65536 * 255;

bool isMagenta(QRgb c) { return qRed(c) > 200 && qBlue(c) > 200 && qGreen(c) < 90; }
bool isDark(QRgb c) { return qRed(c) < 110 && qGreen(c) < 110 && qBlue(c) < 110; }
bool isColour(QRgb c, int rgb) {
    const QColor want(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    return std::abs(qRed(c) - want.red()) < 40 && std::abs(qGreen(c) - want.green()) < 40 &&
           std::abs(qBlue(c) - want.blue()) < 40;
}

// Bounding box of the pixels that pass a test within a square window around a centre (pixels).
template <typename Test>
QRectF boundsNear(const QImage& img, QPointF centre, int half, Test test) {
    int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
    for (int y = int(centre.y()) - half; y <= int(centre.y()) + half; ++y)
        for (int x = int(centre.x()) - half; x <= int(centre.x()) + half; ++x) {
            if (x < 0 || y < 0 || x >= img.width() || y >= img.height() || !test(img.pixel(x, y))) continue;
            x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
        }
    if (x2 < 0) return {};
    return QRectF(QPointF(x1, y1), QPointF(x2 + 1, y2 + 1));
}

class WheelPictureTest : public WheelTest {};

TEST_F(WheelPictureTest, RadixPictureShowsRingSignsAndGlyphsAtTheirLongitudes) {
    makeRadix();
    Config_Farbschema.Farbe_Planeten(1, false, kMagenta);
    ImageSurface surface(QSize(1000, 1000));
    surface.BackColor(morvalen::platform::vbWhite);
    WheelDrawing drawing;
    drawing.Draw_Chart(surface);
    const QImage img = surface.image().copy(0, 0, 1000, 1000);

    const QString folder = QStringLiteral(MORVALEN_TEST_ARTIFACTS);
    QDir().mkpath(folder);
    ASSERT_TRUE(img.save(folder + QStringLiteral("/wheel-radix-1000.png")));

    const WheelMeasures& m = drawing.Measures();
    const double ref = kCusps[1];
    auto px = [](QPointF twips) { return twips / 15.0; };

    // The two circles of the zodiac ring: dark at their radius, between the sign boundaries.
    for (double lon = 3.5; lon < 360; lon += 30) {
        for (float r : {m.zodiacOuter, m.zodiacInner}) {
            const QPointF p = px(m.at(wheelAngle(lon, ref), r));
            EXPECT_TRUE(boundsNear(img, p, 1, isDark).isValid()) << "circle " << r << " at " << lon;
        }
        // Inside the ring, halfway between the circles and away from the glyph, it is white.
        const QPointF inside = px(m.at(wheelAngle(lon, ref), (m.zodiacOuter + m.zodiacInner) / 2));
        EXPECT_EQ(img.pixel(inside.toPoint()), qRgb(255, 255, 255)) << lon;
    }

    // Each sign glyph in its element's colour, centred in its sign.
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const int colour = static_cast<int>(Config_Farbschema.Farbe_Zeichen(1, i + 1, true));
        const QPointF want = px(m.at(wheelAngle(30.0 * i + 15, ref), (m.zodiacOuter + m.zodiacInner) / 2));
        const QRectF glyph = boundsNear(img, want, 14, [&](QRgb c) { return isColour(c, colour); });
        ASSERT_TRUE(glyph.isValid());
        EXPECT_NEAR(glyph.center().x(), want.x(), 3);
        EXPECT_NEAR(glyph.center().y(), want.y(), 3);
        EXPECT_GT(glyph.width(), 6);
    }

    // Each point glyph on the ray of its longitude, inside the zodiac ring, its box a half
    // diagonal in from the inner point radius (the points stand apart, so none gave way).
    for (const Punkt_t& p : kRadix) {
        SCOPED_TRACE(p.id);
        surface.FontName(QStringLiteral("Arial"));
        surface.FontSize(7);
        // The box that holds all the glyph's strokes (Mercury's horns rise above its nominal size).
        const COMMON::Symbol_Feld feld =
            COMMON::Get_Symbol_Feld(surface, static_cast<std::int16_t>(p.id), m.glyphSize, QString());
        const float w = feld.w, h = feld.h;
        const float radius = m.innerPoints - std::sqrt(w * w + h * h) / 2;
        const QPointF want = px(m.at(wheelAngle(p.laenge, ref), radius));
        const QRectF glyph = boundsNear(img, want, 40, isMagenta);
        ASSERT_TRUE(glyph.isValid());
        // Strokes need not fill their box evenly: compare direction and distance from the centre
        // with a few pixels to spare, far less than the 25 degrees between two points.
        const QPointF centre = px(QPointF(m.centreX, m.centreY));
        const QPointF got = glyph.center() - centre, expected = want - centre;
        const double turn =
            std::remainder(std::atan2(got.y(), got.x()) - std::atan2(expected.y(), expected.x()), 2 * M_PI) * 180 /
            M_PI;
        EXPECT_NEAR(turn, 0, 2.0);
        EXPECT_NEAR(std::hypot(got.x(), got.y()), std::hypot(expected.x(), expected.y()), 8);
        // Only this glyph was found: its pixels fit its box, give or take the stroke width.
        EXPECT_LE(glyph.width(), 1.25 * w / 15 + 2);
        EXPECT_LE(glyph.height(), 1.25 * h / 15 + 2);
    }
}

}  // namespace
}  // namespace morvalen::testing

namespace morvalen::testing {
namespace {

TEST_F(WheelPictureTest, TransitPictureShowsTheSecondChartOutsideTheZodiacRing) {
    makeTwoRing(Kind::TRA, 40);
    constexpr int kTeal = 200 * 256 + 200 * 65536;  // (0, 200, 200): no other colour of the wheel
    Config_Farbschema.Farbe_Planetenzus(1, false, kTeal);
    ImageSurface surface(QSize(1000, 1000));
    WheelDrawing drawing;
    drawing.Draw_Chart(surface);
    const QImage img = surface.image().copy(0, 0, 1000, 1000);
    ASSERT_TRUE(img.save(QStringLiteral(MORVALEN_TEST_ARTIFACTS "/wheel-transit-1000.png")));

    // Every transit point (AC and MC included) has its glyph beyond the outer point radius,
    // within the sideways reach of the placement (two thirds of 20 degrees) of its longitude.
    const WheelMeasures& m = drawing.Measures();
    const QPointF centre(m.centreX / 15, m.centreY / 15);
    const double minRadius = m.outerPoints / 15;
    for (int i = 1; i <= 16; ++i) {
        if (!Horoskop_akt.Planet_aktiv(i)) continue;
        SCOPED_TRACE(i);
        const double want = wheelAngle(Horoskop_akt.Planet_Laenge(i), kCusps[1]);
        bool found = false;
        for (int y = 0; y < img.height() && !found; ++y)
            for (int x = 0; x < img.width() && !found; ++x) {
                const double dx = x + 0.5 - centre.x(), dy = y + 0.5 - centre.y();
                if (std::hypot(dx, dy) <= minRadius || !isColour(img.pixel(x, y), kTeal)) continue;
                // Wheel angle a lies at (-cos a, sin a).
                const double a = std::atan2(dy, -dx);
                found = std::fabs(std::remainder(a - want, 2 * M_PI)) < 14.0 * M_PI / 180;
            }
        EXPECT_TRUE(found);
    }
}

}  // namespace
}  // namespace morvalen::testing
