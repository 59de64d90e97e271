#pragma once
// The geometry the placement of house numbers and lunation marks shares: segments against boxes
// and each other, boxes around points, and where on the wheel a point stands. Only the placement's
// own files include it.
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <utility>

#include "wheel/WheelGeometry.h"
#include "wheel/WheelMarks.h"
#include "wheel/WheelParts.h"

namespace morvalen::wheel::marken {

constexpr double kGrad = kWheelPi / 180;

// The stretch [t0, t1] of l inside r, touching included, when there is one.
inline std::optional<std::pair<double, double>> strecke(const QLineF& l, const QRectF& r) {
    return stretchInside(l.p1(), l.p2(), r, true);
}

// Whether the segment l runs through (or touches) rectangle r. (Most segments pass far off: their
// box tells so before any arithmetic along them.)
inline bool schneidet(const QLineF& l, const QRectF& r) {
    if (r.isEmpty() || std::max(l.x1(), l.x2()) < r.left() || std::min(l.x1(), l.x2()) > r.right() ||
        std::max(l.y1(), l.y2()) < r.top() || std::min(l.y1(), l.y2()) > r.bottom())
        return false;
    return strecke(l, r).has_value();
}

inline double punktAbstand(QPointF p, const QLineF& l) {
    const QPointF d = l.p2() - l.p1();
    const double n = d.x() * d.x() + d.y() * d.y();
    const double t = n > 0 ? std::clamp(QPointF::dotProduct(p - l.p1(), d) / n, 0.0, 1.0) : 0.0;
    const QPointF q = l.p1() + d * t - p;
    return std::sqrt(q.x() * q.x() + q.y() * q.y());
}

// The least distance between two segments.
inline double abstand(const QLineF& a, const QLineF& b) {
    if (a.intersects(b, nullptr) == QLineF::BoundedIntersection) return 0;
    return std::min(
        {punktAbstand(a.p1(), b), punktAbstand(a.p2(), b), punktAbstand(b.p1(), a), punktAbstand(b.p2(), a)});
}

// Whether two segments come nearer each other than d (where their boxes lie farther apart, they
// cannot).
inline bool naeherAls(const QLineF& a, const QLineF& b, double d) {
    if (std::min(a.x1(), a.x2()) - std::max(b.x1(), b.x2()) >= d ||
        std::min(b.x1(), b.x2()) - std::max(a.x1(), a.x2()) >= d ||
        std::min(a.y1(), a.y2()) - std::max(b.y1(), b.y2()) >= d ||
        std::min(b.y1(), b.y2()) - std::max(a.y1(), a.y2()) >= d)
        return false;
    return abstand(a, b) < d;
}

// The same point to the last bit (QPointF's == allows for rounding).
inline bool gleich(QPointF a, QPointF b) { return a.x() == b.x() && a.y() == b.y(); }

inline QRectF um(QPointF mitte, QSizeF groesse) {
    return {mitte.x() - groesse.width() / 2, mitte.y() - groesse.height() / 2, groesse.width(), groesse.height()};
}
inline QRectF weiter(const QRectF& r, double d) { return r.adjusted(-d, -d, d, d); }

inline bool beruehrt(const QRectF& a, std::span<const QRectF> boxen, double luft) {
    const QRectF g = weiter(a, luft);
    const double gl = std::min(g.left(), g.right()), gr = std::max(g.left(), g.right());
    const double go = std::min(g.top(), g.bottom()), gu = std::max(g.top(), g.bottom());
    // (A box wholly beside it cannot overlap it: most are told so without the exact test.)
    return std::any_of(boxen.begin(), boxen.end(), [&](const QRectF& b) {
        if (std::min(b.left(), b.right()) > gr || std::max(b.left(), b.right()) < gl ||
            std::min(b.top(), b.bottom()) > gu || std::max(b.top(), b.bottom()) < go)
            return false;
        return g.intersects(b);
    });
}

// Whether the circle of radius r around m passes through rectangle b.
inline bool kreisDurch(const QRectF& b, QPointF m, double r) {
    const double nx = std::clamp(m.x(), b.left(), b.right()), ny = std::clamp(m.y(), b.top(), b.bottom());
    const double fx = std::max(std::abs(b.left() - m.x()), std::abs(b.right() - m.x()));
    const double fy = std::max(std::abs(b.top() - m.y()), std::abs(b.bottom() - m.y()));
    return std::hypot(nx - m.x(), ny - m.y()) <= r && std::hypot(fx, fy) >= r;
}

// Whether lines across a ring that end on its circle of radius r around m (the zodiac ring's
// signs' boundaries and degree ticks) end just left of box at its middle height, where an end
// reads as a minus sign in front of the digits: right of the centre the lines that run in from
// there, `hinaus` left of it the lines that run out.
inline bool ringEndeDavor(const QRectF& box, QPointF m, double r, bool hinaus) {
    const QRectF davor(box.left() - box.height(), box.top() + 0.2 * box.height(), box.height(), 0.6 * box.height());
    const QPointF d = davor.center() - m;
    const double x = hinaus ? -d.x() : d.x();
    return x > 0 && std::abs(d.y()) <= x && kreisDurch(davor, m, r);
}

// The longitude at a point of the picture.
inline double laengeBei(const Markenumfeld& u, QPointF p) {
    const QPointF c = p - u.mitte;
    return std::fmod(u.referenz + std::atan2(c.y(), -c.x()) / kGrad + 720.0, 360.0);
}

// Whether house h's number in `box` reads as its house's (liestAlsEigenes): in its house, or beside
// it with no axis of `u.achsen` between, within a label's reach.
inline bool liestAlsHaus(const Markenumfeld& u, const MVMOD2::Hausspitzen& spitzen, int h, const QRectF& box) {
    Leseumfeld lese{u.mitte, u.zodiakAussen, u.achsen, {}, {}, {}};
    for (int i = 1; i <= 12; ++i) lese.linien.push_back(u.winkel(spitzen[static_cast<size_t>(i)]));
    const Lesart haus{Lesart::Art::Haus, u.winkel(spitzen[static_cast<size_t>(h)]),
                      u.winkel(spitzen[static_cast<size_t>(h % 12 + 1)]), std::nullopt, kLeseWeiteGrad * kGrad};
    return liestAlsEigenes(lese, haus, box);
}

}  // namespace morvalen::wheel::marken
