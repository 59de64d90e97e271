#pragma once
// The part of a Surface that paints with a QPainter: the image and the printer backends differ
// only in where the painter comes from and when it starts.
#include "platform/widgets/Surface.h"

class QPainter;

namespace morvalen::platform {

class PainterSurface : public Surface {
protected:
    // The painter to draw with, begun on the device (a backend may begin it lazily here);
    // nullptr when the device cannot be painted on.
    virtual QPainter* activePainter() = 0;

    void drawLine(QPointF a, QPointF b, const Pen& pen) override;
    void drawRect(QPointF a, QPointF b, const Pen& pen, std::optional<RgbColor> fill) override;
    void drawCircle(QPointF c, double r, const Pen& pen, std::optional<RgbColor> fill) override;
    void drawArc(QPointF c, double r, double start, double end, const Pen& pen) override;
    void drawPoint(QPointF p, RgbColor color, double width) override;
    void drawText(QPointF topLeft, const QString& text, RgbColor color) override;
    void clearAll(RgbColor back) override;

    // Called after every primitive (the window schedules a repaint).
    virtual void changed() {}

private:
    QPainter* prepare(const Pen& pen, std::optional<RgbColor> fill);
};

}  // namespace morvalen::platform
