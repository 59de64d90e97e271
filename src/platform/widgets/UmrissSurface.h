#pragma once
// A surface that draws nothing and keeps the box of everything it is given: the room a glyph or a
// label takes, measured by drawing it. Texts are measured in the font of the surface it stands
// for, so the box is the one the real drawing will take there.
#include <QRectF>

#include "platform/widgets/Surface.h"

namespace morvalen::platform {

class UmrissSurface : public Surface {
public:
    // Measures for `mass`, starting in its font.
    explicit UmrissSurface(Surface& mass);
    // The box of all drawn so far, in scale units; empty when nothing was drawn.
    QRectF box() const { return leer_ ? QRectF() : QRectF(QPointF(x1_, y1_), QPointF(x2_, y2_)); }

    // The box a drawing takes when it starts at (x, y) on `s`.
    template <class Zeichnen>
    static QRectF Box_von(Surface& s, double x, double y, Zeichnen zeichnen) {
        UmrissSurface u(s);
        u.CurrentX(x);
        u.CurrentY(y);
        zeichnen(u);
        return u.box();
    }

protected:
    void drawLine(QPointF a, QPointF b, const Pen&) override;
    void drawRect(QPointF a, QPointF b, const Pen&, std::optional<RgbColor>) override;
    void drawCircle(QPointF c, double r, const Pen&, std::optional<RgbColor>) override;
    void drawArc(QPointF c, double r, double start, double end, const Pen&) override;
    void drawPoint(QPointF p, RgbColor, double) override { dazu(p); }
    void drawText(QPointF oben, const QString& text, RgbColor) override;
    void clearAll(RgbColor) override {}
    QSizeF deviceSize() const override { return {1e6, 1e6}; }
    double deviceDpi() const override { return 1440.0; }
    QPaintDevice* metricsDevice() const override;

private:
    void dazu(QPointF p);

    Surface& mass_;
    bool leer_ = true;
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

}  // namespace morvalen::platform
