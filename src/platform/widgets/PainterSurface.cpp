/*
 * Turns the primitives of a Surface into QPainter calls. A drawing method gets its painter from
 * activePainter, mostly through prepare, which also sets pen and brush, and calls changed once the
 * primitive is painted. Without a painter it returns quietly and changed is not called.
 */
#include "platform/widgets/PainterSurface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace morvalen::platform {

namespace {
constexpr double kPi = 3.14159265358979323846;

Qt::PenStyle penStyle(int drawStyle) {
    switch (drawStyle) {
        case vbDash:
            return Qt::DashLine;
        case vbDot:
            return Qt::DotLine;
        default:
            return Qt::SolidLine;
    }
}
}  // namespace

// Sets the whole pen and the brush on each call, because the same painter can serve many
// primitives and would otherwise keep the last one's fill or cap.
QPainter* PainterSurface::prepare(const Pen& pen, std::optional<RgbColor> fill) {
    QPainter* p = activePainter();
    if (!p) return nullptr;
    QPen qpen(toQColor(pen.color));
    qpen.setWidthF(pen.width);
    qpen.setStyle(penStyle(pen.style));
    qpen.setCapStyle(pen.width > 1 ? Qt::RoundCap : Qt::FlatCap);
    qpen.setJoinStyle(Qt::RoundJoin);
    p->setPen(qpen);
    p->setBrush(fill ? QBrush(toQColor(*fill)) : QBrush(Qt::NoBrush));
    return p;
}

void PainterSurface::drawLine(QPointF a, QPointF b, const Pen& pen) {
    if (QPainter* p = prepare(pen, std::nullopt)) {
        p->drawLine(toDevice(a), toDevice(b));
        changed();
    }
}

void PainterSurface::drawRect(QPointF a, QPointF b, const Pen& pen, std::optional<RgbColor> fill) {
    if (QPainter* p = prepare(pen, fill)) {
        // The corners may come in any order; normalized() swaps them where width or height would
        // be negative.
        p->drawRect(QRectF(toDevice(a), toDevice(b)).normalized());
        changed();
    }
}

void PainterSurface::drawCircle(QPointF c, double r, const Pen& pen, std::optional<RgbColor> fill) {
    if (QPainter* p = prepare(pen, fill)) {
        const double rd = toDeviceX(r);
        p->drawEllipse(toDevice(c), rd, rd);
        changed();
    }
}

void PainterSurface::drawArc(QPointF c, double r, double start, double end, const Pen& pen) {
    QPainter* p = prepare(pen, std::nullopt);
    if (!p) return;
    // Angles are radians. From 3π/2 to π/2 the difference is -π, and adding 2π makes the sweep π;
    // from 0 to 5π it is cut down to π.
    double span = end - start;
    while (span <= 0) span += 2 * kPi;  // passes 2π to 0; equal angles give the full circle
    while (span > 2 * kPi) span -= 2 * kPi;
    const double rd = toDeviceX(r);
    const QPointF cd = toDevice(c);
    const QRectF box(cd.x() - rd, cd.y() - rd, 2 * rd, 2 * rd);
    // Qt counts angles counter-clockwise as seen on the device, as the surface does.
    QPainterPath path;
    // Starts the path on the arc itself; otherwise arcTo would first draw a line from the path's
    // origin.
    path.arcMoveTo(box, start * 180.0 / kPi);
    path.arcTo(box, start * 180.0 / kPi, span * 180.0 / kPi);
    p->drawPath(path);
    changed();
}

void PainterSurface::drawPoint(QPointF p, RgbColor color, double width) {
    QPainter* painter = prepare(Pen{color, width, vbSolid}, std::nullopt);
    if (!painter) return;
    QPen pen = painter->pen();
    // A point has no length, so the cap gives it its shape; this replaces the cap that prepare
    // chose for lines.
    pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::SquareCap);
    painter->setPen(pen);
    painter->drawPoint(toDevice(p));
    changed();
}

void PainterSurface::drawText(QPointF topLeft, const QString& text, RgbColor color) {
    QPainter* p = prepare(Pen{color, 1, vbSolid}, std::nullopt);
    if (!p) return;
    const QFont font = currentFont();
    p->setFont(font);
    const QPointF d = toDevice(topLeft);
    // QPainter places text by its baseline, so the ascent, measured at the device's resolution, is
    // added to the top edge.
    QFontMetricsF fm(font, p->device());
    p->drawText(QPointF(d.x(), d.y() + fm.ascent()), mappedText(FontName(), text));
    changed();
}

void PainterSurface::clearAll(RgbColor back) {
    if (QPainter* p = activePainter()) {
        const QSizeF size = deviceSize();
        p->fillRect(QRectF(QPointF(0, 0), size), toQColor(back));
        changed();
    }
}

}  // namespace morvalen::platform
