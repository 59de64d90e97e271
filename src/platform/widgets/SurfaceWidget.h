#pragma once
// A window area that shows a retained picture (ImageSurface): drawing goes into the picture,
// every paint shows it, so covering, exposing and resizing never lose what was drawn. Owners
// redraw on `resized` when the new size should change the drawing, and read clicks in scale
// units from `mouseDown` / `mouseUp`.
#include <QWidget>

#include "platform/widgets/ImageSurface.h"

namespace morvalen::platform {

class SurfaceWidget : public QWidget {
    Q_OBJECT
public:
    explicit SurfaceWidget(QWidget* parent = nullptr);

    // The picture, always of the widget's present size: a widget placed while it is hidden (on a
    // tab page not in front) gets its resize event only when it shows, but whoever draws on it
    // before must already draw at its real size.
    ImageSurface& surface();

signals:
    void resized();
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ImageSurface surface_;
};

}  // namespace morvalen::platform
