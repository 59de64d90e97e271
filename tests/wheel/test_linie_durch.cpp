// Whether a line runs through a label's box (laeuftDurch, keineLinieDurch): the placement of "MC",
// of its ground inside the rim and of the points by the axes keeps a line off a box by it, so a
// line that only touches the box counts as well as one that crosses it: along an edge it would
// run on the label's ink, at a corner it would point at it.
#include <gtest/gtest.h>

#include <QLineF>
#include <QRectF>
#include <vector>

#include "wheel/WheelParts.h"

using morvalen::wheel::keineLinieDurch;
using morvalen::wheel::laeuftDurch;

namespace morvalen::testing {
namespace {

TEST(LinieDurch, ALineThatCrossesEndsInOrTouchesABoxRunsThroughIt) {
    // x 10 to 40, y 20 to 30.
    const QRectF box(10, 20, 30, 10);
    const struct {
        const char* was;
        QPointF a, b;
        QRectF r;
        bool durch;
    } faelle[] = {
        {"across it", {0, 25}, {50, 25}, box, true},
        {"above it", {0, 10}, {50, 10}, box, false},
        {"from inside it out", {20, 25}, {60, 25}, box, true},
        {"wholly inside it", {20, 22}, {30, 28}, box, true},
        {"ending on its left edge", {0, 25}, {10, 25}, box, true},
        {"ending a hair short of its left edge", {0, 25}, {9.999, 25}, box, false},
        {"leaving its top edge upwards", {20, 20}, {20, 0}, box, true},
        {"along its top edge, inside the corners", {15, 20}, {35, 20}, box, true},
        {"along its top edge, past both corners", {0, 20}, {50, 20}, box, true},
        {"on its top edge's line, beyond its corner", {50, 20}, {60, 20}, box, false},
        {"along its right edge, past both corners", {40, 0}, {40, 50}, box, true},
        {"through its top-left corner only", {0, 30}, {20, 10}, box, true},
        {"ending on its bottom-right corner", {50, 40}, {40, 30}, box, true},
        {"a hair past its top-left corner", {0, 29.99}, {20, 9.99}, box, false},
        {"a point inside it", {20, 25}, {20, 25}, box, true},
        {"a point on its edge", {10, 25}, {10, 25}, box, true},
        {"a point beside it", {5, 25}, {5, 25}, box, false},
        // A box without width (a rule's ground): a line along it or across it runs through it.
        {"along a box without width", {25, 0}, {25, 40}, QRectF(25, 20, 0, 10), true},
        {"ending inside a box without width", {25, 0}, {25, 25}, QRectF(25, 20, 0, 10), true},
        {"across a box without height", {20, 0}, {20, 40}, QRectF(10, 20, 30, 0), true},
        {"along a box without height", {0, 20}, {50, 20}, QRectF(10, 20, 30, 0), true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(laeuftDurch(f.r, f.a, f.b), f.durch);
        EXPECT_EQ(laeuftDurch(f.r, f.b, f.a), f.durch);
        EXPECT_EQ(keineLinieDurch(f.r, {QLineF(f.a, f.b), QLineF(100, 100, 200, 200)}), !f.durch);
    }
}

}  // namespace
}  // namespace morvalen::testing
