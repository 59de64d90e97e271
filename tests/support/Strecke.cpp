#include "Strecke.h"

#include <algorithm>
#include <cmath>

namespace morvalen::testing {

std::optional<std::pair<double, double>> streckeImRechteck(QPointF p, QPointF q, const QRectF& r) {
    // The segment's parameters between the box's two sides, one axis after the other.
    double t0 = 0, t1 = 1;
    const double d[2] = {q.x() - p.x(), q.y() - p.y()};
    const double a[2] = {p.x(), p.y()};
    const double lo[2] = {r.left(), r.top()}, hi[2] = {r.right(), r.bottom()};
    for (int k = 0; k < 2; ++k) {
        if (std::abs(d[k]) < 1e-12) {
            if (a[k] < lo[k] || a[k] > hi[k]) return std::nullopt;
            continue;
        }
        double u = (lo[k] - a[k]) / d[k], v = (hi[k] - a[k]) / d[k];
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return std::nullopt;
    }
    return std::pair{t0, t1};
}

std::optional<std::pair<double, double>> streckeImKreis(QPointF p, QPointF q, QPointF m, double r) {
    // |p + t (q - p) - m|² = r² as a t² + b t + c = 0.
    const QPointF d = q - p, f = p - m;
    const double a = d.x() * d.x() + d.y() * d.y();
    const double c = f.x() * f.x() + f.y() * f.y() - r * r;
    if (a < 1e-18) {
        if (c <= 0) return std::pair{0.0, 1.0};
        return std::nullopt;
    }
    const double b = 2 * (f.x() * d.x() + f.y() * d.y());
    const double disk = b * b - 4 * a * c;
    if (disk < 0) return std::nullopt;
    const double w = std::sqrt(disk);
    const double t0 = std::max(0.0, (-b - w) / (2 * a)), t1 = std::min(1.0, (-b + w) / (2 * a));
    if (t0 > t1) return std::nullopt;
    return std::pair{t0, t1};
}

bool streckeTrifft(const QLineF& l, const QRectF& r) { return streckeImRechteck(l.p1(), l.p2(), r).has_value(); }

double abstandZurStrecke(QPointF p, const QLineF& l) {
    const QPointF d = l.p2() - l.p1();
    const double n = d.x() * d.x() + d.y() * d.y();
    const double t = n > 0 ? std::clamp(QPointF::dotProduct(p - l.p1(), d) / n, 0.0, 1.0) : 0.0;
    const QPointF q = l.p1() + d * t - p;
    return std::hypot(q.x(), q.y());
}

double abstandZurBox(const QLineF& l, const QRectF& r) {
    if (streckeTrifft(l, r)) return 0;
    // Apart, the nearest two points are an end of the segment and the box, or a corner of the box
    // and the segment.
    const auto zurBox = [&](QPointF p) {
        const double dx = std::max({0.0, r.left() - p.x(), p.x() - r.right()});
        const double dy = std::max({0.0, r.top() - p.y(), p.y() - r.bottom()});
        return std::hypot(dx, dy);
    };
    double d = std::min(zurBox(l.p1()), zurBox(l.p2()));
    for (const QPointF e : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        d = std::min(d, abstandZurStrecke(e, l));
    return d;
}

}  // namespace morvalen::testing
