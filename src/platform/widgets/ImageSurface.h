#pragma once
// A retained picture: everything drawn lands in a QImage that a window shows on every paint, so
// the drawing survives being covered, exposed and resized. The image has 96 dots per inch, so
// one pixel is 15 twips.
#include <QImage>
#include <functional>
#include <memory>

#include "platform/widgets/PainterSurface.h"

namespace morvalen::platform {

class ImageSurface : public PainterSurface {
public:
    static constexpr double kDpi = 96.0;

    explicit ImageSurface(QSize pixels = QSize(1, 1));
    ~ImageSurface() override;

    // Makes the picture at least this large; what is drawn stays, new area gets BackColor.
    // The picture never shrinks, so a window made smaller and larger again keeps its drawing.
    void resize(QSize pixels);
    // The visible size the scale refers to (the window's client size), in pixels.
    QSize visibleSize() const { return visible_; }
    // The picture, with every primitive so far painted into it.
    const QImage& image();

    // Called after every primitive (a window schedules its repaint here).
    void setChangedHandler(std::function<void()> handler) { onChanged_ = std::move(handler); }

protected:
    QPainter* activePainter() override;
    void changed() override;
    QSizeF deviceSize() const override { return QSizeF(visible_); }
    double deviceDpi() const override { return kDpi; }
    QPaintDevice* metricsDevice() const override;
    void clearAll(RgbColor back) override;

private:
    void endPainting();

    QImage image_;
    QSize visible_;
    std::unique_ptr<QPainter> painter_;
    std::function<void()> onChanged_;
};

}  // namespace morvalen::platform
