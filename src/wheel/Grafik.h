#pragma once
// The chart window: a child window of the main window that shows the wheel of the current
// horoscope Horoskop_akt beside the data panel. One instance at a time, reached through
// Grafik::instance(). A click on a glyph shows its text in the status bar while the button is
// held; a resize redraws the wheel; for the animated current sky (kind AKA) a timer recomputes
// and redraws the chart every 5000 ms. Closing it closes the windows that show data of the chart.
//
// The window talks to the main window and the data panel only through grafikHost().
#include <QPointer>
#include <QWidget>

#include "wheel/WheelDrawing.h"

class QMdiArea;
class QMdiSubWindow;
class QTimer;

namespace morvalen::platform {
class SurfaceWidget;
}

namespace morvalen::wheel {

class Grafik : public QWidget {
    Q_OBJECT
public:
    // The open chart window, nullptr when none is open.
    static Grafik* instance();
    // Opens the chart window for the current horoscope in `area` (the main window's client area):
    // the load steps run, which size the window, show it, fill the data panel, draw the wheel,
    // enable printing and enter the chart into the history. An open window is only shown.
    static Grafik* Show(QMdiArea* area);
    // Closes the open chart window (nothing when none is open).
    static void Unload();

    ~Grafik() override;

    // Clears the picture and the hot-spot list and draws the wheel of the current chart; with
    // `monde` the lunations of the current chart's table over it (see Monde).
    void Draw_Chart(bool monde = false);
    // Asks for a year (FormJahr) and draws the wheel once more with that year's new and full moons
    // and eclipses over it; a cancelled dialog computes and draws nothing.
    void Monde();
    // Caption and texts in the current language (English when common parameter 36 is 2); the
    // language switch finds it through the meta-object system.
    Q_INVOKABLE void Init_Language();
    // The tick of Timer1: recomputes and redraws an animated current sky (kind AKA current in
    // Config_Horoskopart); does nothing for any other kind.
    void Timer1_Timer();

    WheelDrawing& Drawing() { return drawing_; }
    morvalen::platform::SurfaceWidget* Picture() const { return picture_; }
    QMdiSubWindow* Frame() const { return frame_; }
    QTimer* Timer1() const { return timer_; }
    int HelpContextID() const { return helpContext_; }

    // Designed size in twips, kept when the load stops early.
    static constexpr int kDesignWidth = 5100;
    static constexpr int kDesignHeight = 4845;
    // The least picture, in pixels. The wheel grows and shrinks with the window while its texts
    // (AC, MC, the house numbers, the moons' dates) keep their size: in a smaller picture they no
    // longer fit beside it ("AC" cut at the edge, "MC" on a sign glyph, the moons' discs on each
    // other). In a main window too small for it beside the data panel the panel stands right of
    // it, and the main window's area scrolls to both.
    static constexpr int kKleinstesBild = 500;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit Grafik(QMdiArea* area);
    void Form_Load();
    void Form_Unload();
    void onResize();
    void onMouseDown(double x, double y);
    void onMouseUp();
    // Size and position of the frame in twips of the main window's client area.
    void setFrameTwips(double left, double top, double width, double height);

    QPointer<QMdiArea> area_;
    QMdiSubWindow* frame_ = nullptr;
    morvalen::platform::SurfaceWidget* picture_ = nullptr;
    QTimer* timer_ = nullptr;
    WheelDrawing drawing_;
    int helpContext_ = 0;
    long artId_ = 0;  // the kind whose name the caption shows; 0 before a chart is drawn
    bool unloaded_ = false;
};

}  // namespace morvalen::wheel
