/*
 * Writes each primitive as one entry of log_ instead of painting it. Coordinates, radii and angles
 * are logged as they arrive, without conversion to device pixels, and pass through num so that
 * equal drawings give equal text. Entries stay in call order until clearLog.
 */
#include "platform/widgets/RecordingSurface.h"

#include <cmath>

namespace morvalen::platform {

namespace {
QString pt(QPointF p) {
    return QStringLiteral("(%1,%2)").arg(RecordingSurface::num(p.x()), RecordingSurface::num(p.y()));
}

QString penSuffix(double width, int style) {
    QString s;
    // The defaults, width 1 and a solid line, are left out, as is a style other than dash and dot.
    if (width != 1) s += QStringLiteral(" width=%1").arg(RecordingSurface::num(width));
    if (style == vbDash) s += QStringLiteral(" style=dash");
    if (style == vbDot) s += QStringLiteral(" style=dot");
    return s;
}

// Tests whether a fill is present, not its value, so a fill of colour 0 logs as "0" and not as
// "none".
QString fillText(std::optional<RgbColor> fill) { return fill ? QString::number(*fill) : QStringLiteral("none"); }
}  // namespace

RecordingSurface::RecordingSurface(QSize pixels, bool hasBackColor, double dpi)
    : size_(pixels), hasBackColor_(hasBackColor), dpi_(dpi), metrics_(1, 1, QImage::Format_RGB32) {
    // QImage keeps its resolution in dots per metre, as a whole number: 96 dpi gives 3779.5,
    // rounded to 3780. The image serves only for measuring text.
    const int dpm = qRound(dpi / 0.0254);
    metrics_.setDotsPerMeterX(dpm);
    metrics_.setDotsPerMeterY(dpm);
}

// Rounds to three decimals and trims the tail: 1.5 goes from "1.500" to "1.5", and 100 from
// "100.000" to "100." to "100". The fixed decimal point is what stops the trimming before the
// zeros of the whole part.
QString RecordingSurface::num(double v) {
    double r = std::round(v * 1000.0) / 1000.0;
    if (r == 0) r = 0;  // no "-0"
    QString s = QString::number(r, 'f', 3);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s;
}

void RecordingSurface::drawLine(QPointF a, QPointF b, const Pen& pen) {
    // The + binds tighter than <<, so the suffix joins this entry instead of becoming one of its
    // own.
    log_ << QStringLiteral("Line %1-%2 color=%3").arg(pt(a), pt(b)).arg(pen.color) + penSuffix(pen.width, pen.style);
}

void RecordingSurface::drawRect(QPointF a, QPointF b, const Pen& pen, std::optional<RgbColor> fill) {
    log_ << QStringLiteral("Box %1-%2 color=%3 fill=%4").arg(pt(a), pt(b)).arg(pen.color).arg(fillText(fill)) +
                penSuffix(pen.width, pen.style);
}

void RecordingSurface::drawCircle(QPointF c, double r, const Pen& pen, std::optional<RgbColor> fill) {
    log_ << QStringLiteral("Circle %1 r=%2 color=%3 fill=%4").arg(pt(c), num(r)).arg(pen.color).arg(fillText(fill)) +
                penSuffix(pen.width, pen.style);
}

void RecordingSurface::drawArc(QPointF c, double r, double start, double end, const Pen& pen) {
    // The angles are logged as given, in radians; a sweep past zero is not normalised here as
    // PainterSurface does when it paints.
    log_ << QStringLiteral("Arc %1 r=%2 from=%3 to=%4 color=%5")
                    .arg(pt(c), num(r), num(start), num(end))
                    .arg(pen.color) +
                penSuffix(pen.width, pen.style);
}

void RecordingSurface::drawPoint(QPointF p, RgbColor color, double width) {
    log_ << QStringLiteral("PSet %1 color=%2").arg(pt(p)).arg(color) + penSuffix(width, vbSolid);
}

void RecordingSurface::drawText(QPointF topLeft, const QString& text, RgbColor color) {
    // Concatenated rather than formatted, so a text with "%1" in it is logged as it is.
    log_ << QStringLiteral("Print ") + pt(topLeft) + QStringLiteral(" \"") + text + QStringLiteral("\" font=") +
                FontName() + QStringLiteral(" size=") + num(FontSize()) +
                (FontBold() ? QStringLiteral(" bold") : QString()) +
                (FontItalic() ? QStringLiteral(" italic") : QString()) +
                (FontUnderline() ? QStringLiteral(" underline") : QString()) + QStringLiteral(" color=") +
                QString::number(color);
}

// A clear is logged like any other call and leaves the earlier entries in place.
void RecordingSurface::clearAll(RgbColor back) { log_ << QStringLiteral("Cls color=%1").arg(back); }

}  // namespace morvalen::platform
