#pragma once
// The picture of the chart window: the zodiac ring with signs, ticks, axes, cusps and house
// numbers, the aspect lines, and the point glyphs of one or two charts, drawn on any surface
// (the window's picture, an image, a recording). It keeps what one drawing leaves behind for the
// window: the measures, the two placement rings and the hot-spot list that answers clicks.
//
// What is drawn is decided by the current chart kind of Config_Horoskopart, its screen layout in
// Config_Darstellungen and the current horoscope Horoskop_akt with its reference charts.
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "wheel/Glyphs.h"
#include "wheel/WheelGeometry.h"
#include "wheel/WheelMarks.h"
#include "wheel/WheelParts.h"
#include "wheel/clPosKreis.h"
#include "wheel/clVector.h"

class clHoroskop;

namespace morvalen::platform {
class Surface;
}

namespace morvalen::wheel {

// The window's texts in the current language.
struct GrafikTexte {
    QString Caption = QStringLiteral("Grafik");
    QString Ruecklaeufig = QStringLiteral(" rückläufig");
    QString Darstellung_fehlt = QStringLiteral("Darstellung nicht gefunden ID=");
    QString Unbekannter_Typ = QStringLiteral("Unbekannter Horoskoptyp: ");
    QString Aszendent = QStringLiteral("Aszendent");
    QString Mondfinsternis = QStringLiteral("Mondfinsternis");
    QString Sonnenfinsternis = QStringLiteral("Sonnenfinsternis");
    QString Vollmond = QStringLiteral("Vollmond");
    QString Neumond = QStringLiteral("Neumond");

    // German for every language parameter but 2 (English).
    static GrafikTexte forLanguage(bool english);
};

class WheelDrawing {
public:
    WheelDrawing();
    ~WheelDrawing();

    // Clears the surface and the hot-spot list and draws the current chart: aspect lines, zodiac
    // ring and the point ring(s), or for the horizon chart (HOR) its horizon diagram. The
    // surface's size in twips gives the measures. With `monde` the lunations of Horoskop_akt's
    // table over it as well (Gra_Mond), for which the rows of the narrow houses' numbers outside
    // the zodiac ring make room.
    void Draw_Chart(morvalen::platform::Surface& surface, bool monde = false);

    // The drawing steps, in the order Draw_Chart calls them; each uses the measures of the
    // running drawing.
    void Gra_Aspekte(morvalen::platform::Surface& surface);
    void Gra_Kreis(morvalen::platform::Surface& surface);
    void Gra_Planeten(morvalen::platform::Surface& surface);
    // The house numbers of the inner chart (cusps 1-12), part of Gra_Kreis: each inside its own
    // house, clear of its cusp lines and of the other numbers, on a ground that hides the aspect
    // lines; smaller in a house too narrow for it, outside the zodiac ring where even that is not
    // enough.
    void Gra_Hausnummern(morvalen::platform::Surface& surface);
    void Gra_Planeten_zus(morvalen::platform::Surface& surface);
    // The horizon diagram instead of the wheel: compass circle, and every point's glyph in the
    // direction of its azimuth with its direction in degrees (W left, N up, O right, S down).
    void Gra_Horizont(morvalen::platform::Surface& surface);
    // The filled entries of Horoskop_akt's table of new and full moons over the picture of the
    // last drawing: a mark across the zodiac ring at the Moon's longitude, the event's symbol,
    // its date and a hot spot naming it with date and time (UT).
    void Gra_Mond(morvalen::platform::Surface& surface);
    // Where the last Gra_Mond drew the symbol of entry i (1-28) of the table: its drawing
    // position, the centre of its circle; nothing for an empty entry.
    std::optional<QPointF> Mondsymbol(int i) const {
        return i >= 1 && i <= static_cast<int>(mondSymbole_.size()) ? mondSymbole_[static_cast<size_t>(i - 1)]
                                                                    : std::nullopt;
    }

    // Reserves the box of glyph `id` with label `text` (at the glyph size, in the surface's
    // current font) on `ring` at wheel angle `angle`; returns the box's index.
    std::int16_t Place_Symbol(morvalen::platform::Surface& surface, clPosKreis& ring, std::int16_t id, float angle,
                              const QString& text, bool Shiftable);
    // Keeps the outer ring's glyphs off `text`, printed with its top-left corner at (x, y) in the
    // surface's current font.
    void festesFeld(morvalen::platform::Surface& surface, float x, float y, const QString& text, int id);

    // Status text of the glyph under (x, y) twips, "" between glyphs.
    QString Find(float x, float y);
    // The hot-spot list (created on first use) and the rings of the last drawing.
    clVector& Hotspots();
    void Clear_Hotspots();
    const clPosKreis* InnerRing() const { return inner_.get(); }
    const clPosKreis* OuterRing() const { return outer_.get(); }
    const WheelMeasures& Measures() const { return m_; }

    // 0 until the first drawing, 1 afterwards.
    int Drawn() const { return drawn_; }
    // Whether the last drawing showed the year's moons.
    bool MitMonden() const { return monde_; }
    void Reset_Drawn() { drawn_ = 0; }
    // Help context of the last drawing (20420 for the horizon chart), 0 when none was set.
    int HelpContext() const { return helpContext_; }

    GrafikTexte Texte;

    // The charts of the last drawing: drawn inside the zodiac ring, and outside it for the
    // two-ring kinds (nullptr for the one-ring kinds or a missing reference chart).
    clHoroskop* InnerChart() const { return innerChart_; }
    clHoroskop* OuterChart() const { return outerChart_; }
    // Longitude at 9 o'clock in the last drawing.
    double ReferenceAngle() const { return reference_; }

private:
    // The sizes a number may take, the first the usual one; their font, set at the usual size; a
    // number's ground at the surface's size, and the box kept clear around it.
    static inline const std::vector<double> kNummernGroessen = {7, 6, 5};
    static void nummernSchrift(morvalen::platform::Surface& surface);
    static QSizeF nummernGrund(const morvalen::platform::Surface& surface, int h);
    static QSizeF nummernFeld(const morvalen::platform::Surface& surface, int h);
    // Where each number stands inside its house (innenPlatz_), before anything is set outside the
    // zodiac ring: nothing there bears on it.
    void nummernInnenSetzen(morvalen::platform::Surface& surface, const double (&cusps)[13]);
    // The boxes of the numbers without room inside (empty: none), at each of their sizes.
    std::array<std::vector<QSizeF>, 13> nummernDraussenFelder(morvalen::platform::Surface& surface) const;
    // Where the numbers without room inside would stand outside the zodiac ring before the axes'
    // labels are set (the MC axis at wheel angle aMc): the room the labels leave them.
    std::vector<QRectF> nummernVorab(morvalen::platform::Surface& surface, float aMc);
    // Picks the inner and outer chart of the current kind and the reference angle.
    void chooseCharts();
    WheelFrame frame() const { return {QPointF(m_.centreX, m_.centreY), reference_}; }
    // Wheel angle of a longitude with the running drawing's reference angle.
    float angle(double longitude) const { return wheelAngle(longitude, reference_); }
    void placePoints(morvalen::platform::Surface& surface, clHoroskop& chart, bool outer);
    // The radius of a lunation symbol's circle, in twips (it is drawn at size 20).
    static constexpr double kMondRadius = 5 * 20;
    // What the running drawing holds, for the placement of the house numbers and the moons; with
    // `mcRichtung` false without the MC direction's box, which no one sees.
    Markenumfeld umfeld(const morvalen::platform::Surface& surface, bool mcRichtung = true) const;
    // The box of glyph `id` with label `text` at the glyph size, for the points 1-14 with air
    // after the strokes for the glyph pen, and where the glyph's origin lies in it.
    COMMON::Symbol_Feld glyphField(const morvalen::platform::Surface& surface, std::int16_t id,
                                   const QString& text) const;

    WheelMeasures m_;
    bool haveMeasures_ = false;
    double reference_ = 0;  // longitude at 9 o'clock
    int drawn_ = 0;
    int helpContext_ = 0;
    std::unique_ptr<clVector> hotspots_;
    std::unique_ptr<clPosKreis> inner_;
    std::unique_ptr<clPosKreis> outer_;
    // The index in outer_ of the MC direction's box (0: none).
    std::int16_t mcRichtung_ = 0;
    // The AC and MC labels of the running drawing, surface units: the outer connectors stop short.
    std::vector<QRectF> axisTexts_;
    // The sign glyphs of the running drawing: the outer ring's marks across the zodiac ring stop
    // at them.
    std::vector<QRectF> signGlyphs_;
    // The axes and the house numbers' grounds of the running drawing: the moons keep clear of them.
    std::vector<QLineF> achsenLinien_;
    std::vector<QRectF> nummernTexte_;
    // The grounds of the numbers of slivers that stand on the wedge between two axes: those axes
    // stop there. And where the numbers of their rows stand: set before the axes, they keep their
    // places.
    std::vector<QRectF> aufAchsen_;
    // Those before which the two axes stop at the rim.
    std::vector<QRectF> amRand_;
    std::array<std::optional<Nummerdraussen>, 13> keilVorab_{};
    // Where every number outside the rim stood when set before the axes: a row that would now
    // stand across an axis from its houses may go back there.
    std::array<std::optional<Nummerdraussen>, 13> vorab_{};
    // Where the house numbers stand inside their houses in the running drawing.
    std::array<Nummernplatz, 13> innenPlatz_{};
    // The outer ring's marks across the zodiac ring and its connectors of the running drawing:
    // the moons' symbols keep off them as they do off the axes.
    std::vector<QLineF> verbinder_;
    std::vector<std::optional<QPointF>> mondSymbole_;
    // Whether the running drawing draws the lunations of Horoskop_akt's table over the wheel.
    bool monde_ = false;
    // The filled entries of Horoskop_akt's table (their index 1-28, events and hot-spot texts) and
    // their marks placed in what the drawing holds so far, in the dates' font, which stays set;
    // the symbols' and dates' boxes the marks took and the least gap of that placement.
    struct Mondbild {
        std::vector<int> eintrag;
        std::vector<Mondereignis> ereignisse;
        std::vector<QString> texte;
        std::vector<Mondmarke> marken;
        std::vector<QRectF> scheiben, daten;
        double luft = 0;
    };
    Mondbild mondmarken(morvalen::platform::Surface& surface) const;
    clHoroskop* innerChart_ = nullptr;
    clHoroskop* outerChart_ = nullptr;
    WheelCharts charts_;
};

}  // namespace morvalen::wheel
