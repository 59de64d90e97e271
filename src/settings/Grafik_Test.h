#pragma once
// The print-layout test page: shows how a chart page printed with the layout that
// Config_Druckbilder holds (saved or not) looks. Its sample chart is the current sky, computed in
// Horoskop_akt while the page is open; the chart the user had is put back when it closes. The
// page is drawn once, by the same page procedures as the printed page, into a picture of an A4
// page that the window shows scaled to its size; a click anywhere closes it.
#include <QDialog>
#include <QImage>
#include <memory>

#include "platform/widgets/ImageSurface.h"

class clHoroskop;

namespace Grafik_Test {

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    Q_INVOKABLE void Init_Language();

    // Computes the sample chart and draws the whole page.
    void Show_Grafik_Test();
    // The page as drawn, at 96 dpi (an A4 page is 794 x 1123 pixels).
    const QImage& Bild() { return seite_.image(); }
    // False when no picture was drawn (no screen layout).
    bool Gezeichnet() const { return gezeichnet_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void zurueck();

    morvalen::platform::ImageSurface seite_;
    std::unique_ptr<clHoroskop> gesichert_;  // the user's chart while the page shows the sky
    bool gezeichnet_ = false;
};

// Shows the page modally.
void Show(QWidget* parent = nullptr);

}  // namespace Grafik_Test
