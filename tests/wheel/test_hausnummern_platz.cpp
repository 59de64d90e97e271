// The placement of the house numbers inside the wheel, which the window and the printed wheel
// share, on a drawn-up wheel of equal houses: a line's end never stands just left of a number at
// its middle height, where it reads as a minus sign in front of the digits, and a number that finds
// no room in its house stands, where it must stand inside after all, off the lines and the other
// numbers, or is left out where none reads as its house's. Outside the rim, the numbers of slivers
// between two close axes stand between them.
#include <gtest/gtest.h>

#include <QLineF>
#include <QRectF>
#include <cmath>

#include "Strecke.h"
#include "wheel/WheelMarks.h"

using morvalen::wheel::hausnummernInnen;
using morvalen::wheel::Markenumfeld;
using morvalen::wheel::Nummernmass;
using morvalen::wheel::Nummernplatz;
using morvalen::wheel::Trennlinie;

namespace morvalen::testing {
namespace {

constexpr double kBogen = 3.14159265358979323846 / 180;

// A wheel of radius 450 around (500, 500), its zodiac ring's inner circle at 400, 0 degrees at
// 9 o'clock; the house numbers' boxes 20 x 16 from radius 100 out, at one size.
struct Platzrad {
    Markenumfeld u;
    MVMOD2::Hausspitzen spitzen{};
    std::vector<Trennlinie> linien;
    Platzrad() {
        u.mitte = QPointF(500, 500);
        u.zodiakInnen = 400;
        u.zodiakAussen = 450;
        u.bereich = QRectF(0, 0, 1000, 1000);
        u.luft = 1;
        for (int h = 1; h <= 12; ++h) spitzen[static_cast<size_t>(h)] = 30.0 * (h - 1);
    }
    // The point at longitude l and radius r, counted as the page shows it.
    QPointF bei(double l, double r) const { return {500 - r * std::cos(l * kBogen), 500 + r * std::sin(l * kBogen)}; }
    void spitzenlinien() {
        for (int h = 1; h <= 12; ++h) {
            const double l = spitzen[static_cast<size_t>(h)];
            linien.push_back({QLineF(bei(l, 50), bei(l, 400)), 0});
        }
    }
    std::array<Nummernplatz, 13> setzen() const {
        return hausnummernInnen(u, spitzen, {7}, 200, linien, [](int, double) {
            return Nummernmass{QSizeF(20, 16), QPointF(), 100};
        });
    }
};

QRectF feld(QPointF mitte) { return {mitte.x() - 10, mitte.y() - 8, 20, 16}; }

// Whether an end of l, the line running on from it to the left, stands within the box's height
// left of it and within its middle half.
bool endetLinksDavor(const QLineF& l, const QRectF& box) {
    for (const auto& [ende, anderes] : {std::pair{l.p1(), l.p2()}, std::pair{l.p2(), l.p1()}}) {
        const bool neben = std::abs(ende.y() - box.center().y()) <= box.height() / 4;
        const double vor = box.left() - ende.x();
        if (neben && vor >= 0 && vor <= box.height() && anderes.x() < ende.x()) return true;
    }
    return false;
}

// A waagerechte line ending 3 units left of house 1's number where it stands alone (on its
// house's middle at 15 degrees, radius 100) read as "-1": the number moves off, still in its house.
TEST(HausnummernPlatz, NoLineEndsJustLeftOfANumber) {
    Platzrad rad;
    const QPointF dort = rad.bei(15, 100);
    EXPECT_TRUE(rad.setzen()[1].innen);
    EXPECT_NEAR(rad.setzen()[1].mitte.x(), dort.x(), 1e-6) << "without the line, on its house's middle";
    rad.linien.push_back({QLineF(dort - QPointF(70, 0), dort - QPointF(13, 0)), 0});
    const auto platz = rad.setzen();
    ASSERT_TRUE(platz[1].innen);
    const QRectF box = feld(platz[1].mitte);
    EXPECT_FALSE(endetLinksDavor(rad.linien.back().linie, box))
        << "number 1 at " << box.x() << ", " << box.y() << " right of the line's end";
    EXPECT_FALSE(streckeTrifft(rad.linien.back().linie, box));
    const QPointF c = platz[1].mitte - rad.u.mitte;
    const double l = std::fmod(std::atan2(c.y(), -c.x()) / kBogen + 360, 360);
    EXPECT_GT(l, 0);
    EXPECT_LT(l, 30);
}

// House 1 half a degree wide between its cusp lines has no room for its number anywhere inside:
// where it must stand inside after all (no room outside either) it stood on its house's middle,
// across both lines, and then beside them, where its own cusp line runs between it and its house
// and it reads as a neighbour's. It is left out; the other numbers stand in their houses.
TEST(HausnummernPlatz, ANumberWithoutRoomInsideItsHouseIsLeftOut) {
    Platzrad rad;
    rad.spitzen[2] = 0.5;
    rad.spitzenlinien();
    const auto platz = rad.setzen();
    ASSERT_FALSE(platz[1].innen);
    EXPECT_FALSE(platz[1].notfalls);
    for (int h = 2; h <= 12; ++h) ASSERT_TRUE(platz[static_cast<size_t>(h)].innen) << h;
}

// Just below the polar circles the MC can lie a degree or two past the DC (and the IC as far past
// the AC): the three houses between the two axes are narrower at the rim than a number, and their
// numbers, outside the rim, stood across an axis from their houses, where a reader takes them for
// the houses there. They stand on the wedge between the two axes instead (the caller stops the axes
// at them), their centres between the axes, in the houses' order out from the rim; where the wedge
// has room along the ring (the MC 12 degrees past the DC), the numbers stand as ever, off the axes.
TEST(HausnummernPlatz, SliversBetweenTwoCloseAxesStandOnTheirWedge) {
    const struct {
        double keil;  // how far the MC lies past the DC, degrees
        bool aufAchsen;
    } faelle[] = {{1.8, true}, {12, false}};
    for (const auto& fall : faelle) {
        Platzrad rad;
        rad.u.bereich = QRectF(-100, -100, 1200, 1200);
        const double k = fall.keil;
        const double spitzen[13] = {0,   0,           k / 3,           2 * k / 3, k,       60 + k, 120,
                                    180, 180 + k / 3, 180 + 2 * k / 3, 180 + k,   240 + k, 300};
        for (int h = 1; h <= 12; ++h) rad.spitzen[static_cast<size_t>(h)] = spitzen[h];
        for (const int h : {1, 4, 7, 10}) rad.u.linien.emplace_back(rad.bei(spitzen[h], 50), rad.bei(spitzen[h], 490));
        std::array<std::vector<QSizeF>, 13> felder{};
        for (const int h : {1, 2, 3, 7, 8, 9}) felder[static_cast<size_t>(h)] = {QSizeF(12, 16)};
        const auto platz = morvalen::wheel::hausnummernAussen(rad.u, rad.spitzen, felder, 2);
        for (const int h : {1, 2, 3, 7, 8, 9}) {
            const auto& p = platz[static_cast<size_t>(h)];
            ASSERT_TRUE(p) << "number " << h << " with the MC " << k << " degrees past the DC";
            EXPECT_EQ(p->aufAchsen, fall.aufAchsen) << "number " << h << " with the MC " << k << " past the DC";
            // Its longitude, from the axis that opens its quadrant.
            const QPointF d = p->mitte - rad.u.mitte;
            const double l = std::atan2(d.y(), -d.x()) / kBogen;
            const double ab = std::remainder(l - spitzen[h < 7 ? 1 : 7], 360.0);
            EXPECT_GT(ab, 0) << "number " << h << " across the axis before its houses, MC " << k << " past the DC";
            EXPECT_LT(ab, k) << "number " << h << " across the axis after its houses, MC " << k << " past the DC";
        }
    }
}

}  // namespace
}  // namespace morvalen::testing
