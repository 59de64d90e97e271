#pragma once
// The plane geometry of the ink checks, of their own and none of the drawing code's: where a
// segment runs inside a box or a disc, whether it comes into a box at all, and how near a point
// or a box comes to a segment. Boxes and discs are closed: their edge counts as inside.
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <optional>
#include <utility>

namespace morvalen::testing {

// The parameters t in [0, 1] of the points p + t (q - p) that lie in box r, or none.
std::optional<std::pair<double, double>> streckeImRechteck(QPointF p, QPointF q, const QRectF& r);
// The same for the disc of centre m and radius r.
std::optional<std::pair<double, double>> streckeImKreis(QPointF p, QPointF q, QPointF m, double r);
// Whether segment l runs into box r or touches it.
bool streckeTrifft(const QLineF& l, const QRectF& r);
// The distance from point p to segment l.
double abstandZurStrecke(QPointF p, const QLineF& l);
// The least distance between segment l and box r (0 where it runs into it).
double abstandZurBox(const QLineF& l, const QRectF& r);

}  // namespace morvalen::testing
