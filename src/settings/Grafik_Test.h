#pragma once
// The print-layout test page: shows how a chart page printed with the layout that
// Config_Druckbilder holds (saved or not) looks. Its sample chart is the current sky, computed in
// Horoskop_akt while the page is open; the chart the user had is put back when it closes. The
// page draws itself once, when it opens, in window twips: every layout value v lies at s * v,
// s being the window's width / 1000, and every font at half the layout's point size, so that the
// whole page fits the window. A click anywhere closes it.
#include <QDialog>
#include <QImage>
#include <QPointF>
#include <array>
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
    // The drawing steps, with the page scale s (twips per layout unit); Show_Grafik_Test calls
    // them in this order after the head, the tables only when their layout switch is set.
    void Show_Aspekt_Grafik(float s);
    void Show_Tierkreis(float s);
    void Show_Planeten(float s);
    void Show_Planetdaten(float s);
    void Show_Aspektdiagramm(float s);
    void Show_Elementdaten(float s);

    // The page as drawn, at 96 dpi, the size of the window.
    const QImage& Bild() { return seite_.image(); }
    // Draws the page from the head on, for the chart Horoskop_akt holds, on `flaeche` with the
    // scale s: the window's picture, or a surface of a test's own.
    void Zeichne(morvalen::platform::Surface& flaeche, float s);
    // False when no picture was drawn (no screen layout).
    bool Gezeichnet() const { return gezeichnet_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // What every step draws from, computed once at the start of the drawing.
    struct Masse {
        float s = 1;
        int dick = 1, duenn = 1;
        int glyphStrich = 1, aspStrich = 1;
        double cx = 0, cy = 0;
        double aussen = 0, ringInnen = 0, skala = 0, kurz = 0, innen = 0, haeuser = 0, planeten = 0, achsen = 0;
        double glyphe = 0;
    };
    void rechneMasse(float s);
    void zeichneKopf();
    // The point at radius r in the direction of ecliptic longitude lambda, the ascendant `ac` on
    // the left; and the point opposite it.
    QPointF punkt(double ac, double r, double lambda) const;
    QPointF gegenueber(double ac, double r, double lambda) const;
    void zurueck();

    morvalen::platform::ImageSurface seite_;
    morvalen::platform::Surface* flaeche_ = &seite_;
    Masse m_;
    std::unique_ptr<clHoroskop> gesichert_;  // the user's chart while the page shows the sky
    bool gezeichnet_ = false;
};

// Shows the page modally.
void Show(QWidget* parent = nullptr);

// The lane (1..10) of the planet glyph at `laenge` among the lanes the earlier points hold (-1
// for an empty cell): the first lane without an earlier point within 10 degrees (across 0 Widder
// too), lane 1 when all ten are taken.
int Bahn_waehlen(const std::array<std::array<float, 14>, 10>& bahnen, int punkt, float laenge);

}  // namespace Grafik_Test
