/*
 * Measures a drawing by reducing its primitives to points, with which dazu widens a single box.
 * Pen widths are ignored, so the box follows the geometry and not the outer edge of the strokes.
 * Texts are measured by the other surface, whose font is changed for the moment and then put back.
 */
#include "platform/widgets/UmrissSurface.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace morvalen::platform {

UmrissSurface::UmrissSurface(Surface& mass) : mass_(mass) {
    FontName(mass.FontName());
    FontSize(mass.FontSize());
    FontBold(mass.FontBold());
}

void UmrissSurface::drawLine(QPointF a, QPointF b, const Pen&) {
    dazu(a);
    dazu(b);
}

void UmrissSurface::drawRect(QPointF a, QPointF b, const Pen&, std::optional<RgbColor>) {
    dazu(a);
    dazu(b);
}

void UmrissSurface::drawCircle(QPointF c, double r, const Pen&, std::optional<RgbColor>) {
    dazu(c - QPointF(r, r));
    dazu(c + QPointF(r, r));
}

// An arc runs counter-clockwise as seen on the surface (y grows downwards).
void UmrissSurface::drawArc(QPointF c, double r, double start, double end, const Pen&) {
    if (end <= start) end += 2 * std::numbers::pi;  // equal angles: the full circle
    constexpr int kSchritte = 32;
    for (int i = 0; i <= kSchritte; ++i) {
        // Samples 33 points, both ends included. On a full circle the step is 11.25 degrees, so
        // the box falls short by less than 0.5 percent of r on a side.
        const double w = start + (end - start) * i / kSchritte;
        dazu(c + QPointF(r * std::cos(w), -r * std::sin(w)));
    }
}

void UmrissSurface::drawText(QPointF oben, const QString& text, RgbColor) {
    const QString name = mass_.FontName();
    const double groesse = mass_.FontSize();
    const bool fett = mass_.FontBold();
    mass_.FontName(FontName());
    mass_.FontSize(FontSize());
    mass_.FontBold(FontBold());
    dazu(oben);
    dazu(oben + QPointF(mass_.TextWidth(text), mass_.TextHeight(text)));
    mass_.FontName(name);
    mass_.FontSize(groesse);
    mass_.FontBold(fett);
}

QPaintDevice* UmrissSurface::metricsDevice() const {
    // Static because the caller gets a bare pointer. At 1440 dpi this is 56693 dots per metre,
    // matching deviceDpi.
    static QImage bild = [] {
        QImage b(1, 1, QImage::Format_RGB32);
        const int dpm = qRound(1440.0 / 0.0254);
        b.setDotsPerMeterX(dpm);
        b.setDotsPerMeterY(dpm);
        return b;
    }();
    return &bild;
}

void UmrissSurface::dazu(QPointF p) {
    // The first point sets both corners; otherwise the initial zeros would pull the origin into
    // the box.
    if (leer_) {
        x1_ = x2_ = p.x();
        y1_ = y2_ = p.y();
        leer_ = false;
        return;
    }
    x1_ = std::min(x1_, p.x());
    x2_ = std::max(x2_, p.x());
    y1_ = std::min(y1_, p.y());
    y2_ = std::max(y2_, p.y());
}

}  // namespace morvalen::platform
