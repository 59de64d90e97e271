#pragma once
// The astro-map: a child window of the main window with a world map on which the planetary lines
// of the current chart are drawn (GeoZeichnung.h). It draws when it opens and on every click: the
// left button zooms in around the clicked point (up to 16 times), any other button shows the
// whole world again. It does not follow later changes of the current chart by itself. While it is
// open, FormGeo_offen is set and the print dialog prints the map (PrintGeo) instead of a chart page.
//
// A drawing lets pending window events run between its steps. A click while it runs ends it and
// starts a new one with the new zoom, without a drawing within a drawing; a close while it runs
// hides the window, ends the drawing and closes the window once the drawing has returned, so
// nothing is drawn into a deleted window.
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "analysis/GeoZeichnung.h"

class QMdiArea;
class QMdiSubWindow;

namespace morvalen::platform {
class SurfaceWidget;
}

namespace morvalen::analysis {

// True while the astro-map is open.
extern bool FormGeo_offen;

class FormGeo : public QWidget {
    Q_OBJECT
public:
    // The open map, nullptr when none is open.
    static FormGeo* instance();
    // Opens the map of Horoskop_akt in `area` (the main window's client area; nullptr: a window of
    // its own). A chart that is not stored is refused with a message; then nullptr.
    static FormGeo* Show(QMdiArea* area);
    // Closes the open map (nothing when none is open).
    static void Unload();
    // Runs at every point where a drawing lets window events run, instead of the events (tests);
    // while empty, pending events run when 20 ms have passed since they last ran.
    static std::function<void()>& Ereignisse_Hook();

    ~FormGeo() override;

    Q_INVOKABLE void Init_Language();
    // Prints the map as it is shown, with the title and the chart's birth data above it, on one
    // landscape page of the program's printer.
    void PrintGeo(const QString& Drucktitel);
    // The same page on a printer surface; ends the job.
    void Drucke(Surface& drucker, const QString& Drucktitel);
    // A click on the map (x, y in twips of the picture).
    void PicGeo_MouseDown(Qt::MouseButton button, double x, double y);

    morvalen::platform::SurfaceWidget* PicGeo() const { return picGeo_; }
    QMdiSubWindow* Frame() const { return frame_; }
    const Kartenzustand& Karte() const { return karte_; }
    // The lines of the last finished drawing, with their labels.
    const Planetenlinien& Linien() const { return linien_; }
    bool Zeichnet() const { return zeichnet_; }
    int HelpContextID() const { return 20410; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit FormGeo(QMdiArea* area);
    bool Form_Load();
    void Zeichnen();
    double bildBreite() const;
    double bildHoehe() const;
    const Umrisse& umrisse();

    QPointer<QMdiArea> area_;
    QMdiSubWindow* frame_ = nullptr;
    morvalen::platform::SurfaceWidget* picGeo_ = nullptr;
    Kartenzustand karte_;
    Planetenlinien linien_;
    Umrisse umrisse_;
    bool umrisseGelesen_ = false;
    bool zeichnet_ = false;
    bool nochmal_ = false;
    bool geschlossen_ = false;
    QElapsedTimer seitEreignissen_;
    QString fehlerText_, fehlerTitel_, titelVorsatz_;
};

}  // namespace morvalen::analysis
