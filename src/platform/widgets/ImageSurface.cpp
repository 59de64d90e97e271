/*
 * Keeps a drawing in an off-screen image and opens its painter only when drawing needs one. The
 * painter stays open between drawing calls and is ended before the image is handed out or
 * replaced. The image can be larger than the visible size because shrinking leaves it as it is.
 */
#include "platform/widgets/ImageSurface.h"

#include <QPainter>
#include <algorithm>

namespace morvalen::platform {

namespace {
QImage makeImage(QSize size, RgbColor back) {
    QImage img(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    // An inch is 0.0254 m, so the division turns dots per inch into dots per metre.
    const int dpm = qRound(ImageSurface::kDpi / 0.0254);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(toQColor(back));
    return img;
}
}  // namespace

ImageSurface::ImageSurface(QSize pixels) : visible_(pixels.expandedTo(QSize(1, 1))) {
    image_ = makeImage(visible_, vbWhite);
}

ImageSurface::~ImageSurface() { endPainting(); }

void ImageSurface::resize(QSize pixels) {
    visible_ = pixels.expandedTo(QSize(1, 1));
    if (visible_.width() <= image_.width() && visible_.height() <= image_.height()) return;
    endPainting();
    // Each dimension takes the larger value: 800x600 resized to 1000x300 gives 1000x600.
    QImage grown = makeImage(visible_.expandedTo(image_.size()), BackColor());
    {
        // The block ends this painter before the image is moved.
        QPainter p(&grown);
        p.drawImage(0, 0, image_);
    }
    image_ = std::move(grown);
}

const QImage& ImageSurface::image() {
    endPainting();
    return image_;
}

QPainter* ImageSurface::activePainter() {
    if (!painter_) {
        // A new painter starts with default pen, brush and font, so earlier settings do not
        // survive endPainting.
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, true);
        painter_->setRenderHint(QPainter::TextAntialiasing, true);
    }
    return painter_.get();
}

void ImageSurface::endPainting() {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

void ImageSurface::changed() {
    if (onChanged_) onChanged_();
}

QPaintDevice* ImageSurface::metricsDevice() const { return const_cast<QImage*>(&image_); }

void ImageSurface::clearAll(RgbColor back) {
    // The whole picture, also the part outside the visible size, so a later enlargement shows
    // no remains of an older drawing.
    if (QPainter* p = activePainter()) {
        p->fillRect(QRect(QPoint(0, 0), image_.size()), toQColor(back));
        changed();
    }
}

}  // namespace morvalen::platform
