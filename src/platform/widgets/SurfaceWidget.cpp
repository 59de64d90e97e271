/*
 * Keeps a picture at the size of its widget, copies the exposed part to the screen on each paint
 * and reports mouse clicks in the picture's scale units.
 */
#include "platform/widgets/SurfaceWidget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace morvalen::platform {

SurfaceWidget::SurfaceWidget(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the area before a paint, so paintEvent must cover the whole exposed
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface_.resize(size());
    // update() only schedules a paint, and Qt merges several requests into one.
    surface_.setChangedHandler([this] { update(); });
}

ImageSurface& SurfaceWidget::surface() {
    if (surface_.visibleSize() != size()) surface_.resize(size());
    return surface_;
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // The picture is never smaller than the widget (resizeEvent grows it first).
    p.drawImage(event->rect(), surface_.image(), event->rect());
}

void SurfaceWidget::resizeEvent(QResizeEvent* event) {
    // The picture must have its new size before resized() goes out, since receivers may redraw at
    // once.
    surface_.resize(event->size());
    QWidget::resizeEvent(event);
    emit resized();
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event) {
    const QPointF at = surface_.pixelsToScale(event->position());
    emit mouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = surface_.pixelsToScale(event->position());
    emit mouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

}  // namespace morvalen::platform
