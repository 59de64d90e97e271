#pragma once
// Charts on paper. Print_Grafik prints the chart of Horoskop_akt as a page of its own, laid out
// by a print layout of Config_Druckbilder, and ends the job; Print_Grafik_Serie draws a chart
// onto a page the caller keeps open (several charts on one sheet, a cover page). Both hand over
// to the page procedure of the chart's kind, which sets the wheel geometry, prints the head block
// and calls the wheel rings, the aspect lines, the planets and the tables of the layout.
//
// Page coordinates: a layout gives positions and radii in thousandths of the page width; the
// point (u, v) prints at ((u + Druck_X0) * Faktor, (v + Druck_Y0) * Faktor) twips, Faktor being
// twips per layout unit. Font sizes are points, line widths printer pixels.
//
// Everything draws on the Surface it is given (the printer, or a recording in tests); nothing
// here opens a painter of its own.
#include <QLineF>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "wheel/Glyphs.h"
#include "wheel/WheelMarks.h"
#include "wheel/clPosKreis.h"

class clHoroskop;

namespace morvalen::platform {
class Surface;
}
namespace morvalen::config {
struct Ortstexte;
}

namespace Print {

using morvalen::platform::Surface;

// The printed-page geometry, in twips unless said otherwise. Every page starts from zero: the
// entry points clear it before they set the offsets and pens, so no measure of an earlier page
// (the second planet ring of a two-ring page, say) is drawn on the next.
struct Seitenmasse {
    float Faktor = 0;             // twips per layout unit
    float Druck_X0 = 0;           // offset of the chart, layout units
    float Druck_Y0 = 0;           // offset of the chart, layout units
    float Druck_Strich_dick = 0;  // pen widths, printer pixels
    float Druck_Strich_duenn = 0;
    float Mitte_X = 0;  // wheel centre
    float Mitte_Y = 0;
    float Radius_aussen = 0;        // outer circle of the zodiac ring
    float Radius_aussen_klein = 0;  // inner circle of the zodiac ring
    float Radius_Skala = 0;         // end of the ten-degree ticks
    float Radius_Teilstrich = 0;    // end of the one-degree ticks
    float Radius_innen = 0;         // middle circle
    float Radius_Haeuser = 0;       // house numbers
    float Radius_Planeten = 0;      // inner ring of points
    float Radius_Planeten_zus = 0;  // outer ring of points (two-ring pages)
    float Radius_Achsen = 0;        // end of the AC/MC axes
    float Objektgroesse = 0;        // glyph size factor
    QString Titel;                  // the name the head block prints
};

// The page being drawn: its measures and the three placement rings that the wheel frame makes
// and the planets fill.
struct Druckseite {
    Seitenmasse m;
    std::unique_ptr<clPosKreis> PosKreis_aussen;
    std::unique_ptr<clPosKreis> PosKreis_innen;
    std::unique_ptr<clPosKreis> PosKreis_Spitzen;
    // The texts of the head block, in page twips: the wheel's labels are placed around them (on a
    // small chart of a serial page the head reaches into the wheel's label rings).
    std::vector<QRectF> Kopftexte;
    // The axes' texts around the wheel (AC, the AC and DC degrees, MC with its degree), in page
    // twips: the outer ring's connectors stop short of them.
    std::vector<QRectF> Achsentexte;
    // The sign glyphs of the zodiac ring and the degree labels inside the wheel (of the cusps and
    // the IC), in page twips: the axes and the points' marks and connectors drawn after them
    // stop at their ground.
    std::vector<QRectF> Zeichen;
    std::vector<QRectF> Spitzentexte;
    // Those degree labels as placed, each with its ground, its text and its size in points, for
    // Print_Spitzentexte.
    struct Beschriftung {
        QRectF grund;
        QString text;
        double punkte = 0;
    };
    std::vector<Beschriftung> Spitzenbeschriftung;
    // Texts of several lines inside the wheel ("MC" with its degree where the head leaves it no room
    // outside), each with its ground and its lines (top-left corner, font, size, bold), for
    // Print_Spitzentexte.
    struct Textzeile {
        QPointF ecke;
        QString text;
        QString schrift;
        double punkte = 0;
        bool fett = false;
    };
    struct Innentext {
        QRectF grund;
        std::vector<Textzeile> zeilen;
    };
    std::vector<Innentext> Innentexte;
    // The house numbers' digits, in page twips (their boxes in the rings hold a blank either side).
    std::vector<QRectF> Hausnummern;
    // The house numbers inside the wheel as placed, each run " h " with its top-left corner, its
    // size in points and the white ground under its digits, for Print_Spitzentexte.
    struct Hausnummerdruck {
        QPointF ecke;
        QString text;
        double punkte = 0;
        QRectF grund;
    };
    std::vector<Hausnummerdruck> Nummerndruck;
    // Whether the page shows the year's moons (Print_Mond, after everything else).
    bool MitMonden = false;
    // The year's moons as Print_Kreis set them, before the cusps' degrees (Monde_setzen), for
    // Print_Mond to draw: each event with its mark.
    struct Monde {
        std::vector<morvalen::wheel::Mondereignis> ereignisse;
        std::vector<morvalen::wheel::Mondmarke> marken;
    };
    std::optional<Monde> Mondvorab;
    // The axes as drawn, from their outer end in: the moons' lines keep clear of them.
    std::vector<QLineF> Achsenlinien;
    // The points placed on the wheel's rings so far, each by its glyph's strokes and its label's
    // digits, in page twips: a point placed later keeps its label nearer its own glyph than theirs.
    struct Punktbild {
        QRectF glyphe, label;
    };
    std::vector<Punktbild> Punktbilder;
    // The inner ring's degree labels with the ground that reaches on left of them, in page twips:
    // the second chart's marks across the zodiac ring, drawn after them, stop at that ground.
    std::vector<QRectF> Punktlabels;
};
Druckseite& Seite();

// The parts of a chart page that other windows print. Each is called with the printer (the tables
// and views also with the page's Faktor) while the page is open and reads Seite(); one left empty
// prints nothing. The moons take their measures from Seite() alone.
struct Seitenteile {
    std::function<void(Surface&, float)> Printer_Planetdaten;     // planet table (Pladata_Ja)
    std::function<void(Surface&, float)> Printer_Planetdaten2;    // second partner's (SYN)
    std::function<void(Surface&, float)> Printer_Aspektdiagramm;  // aspect grid (Asptab_Ja)
    std::function<void(Surface&, float)> Printer_Verteilung;      // distribution (Vert_Ja)
    std::function<void(Surface&)> Print_Mond;                     // moons, when Eklipsen
    // The horizon chart's page; while empty a horizon chart has no page.
    std::function<void(Surface&, float)> Print_Grafik_Horizont;
    // The energy view: while it is open a radix page prints it in place of the wheel.
    std::function<bool()> Energie_Grafik_offen;
    std::function<void(Surface&, float)> Energie_Print;
};
Seitenteile& seitenteile();

// Prints Horoskop_akt as one page with layout `layoutId`, the head block naming the chart
// `titel` (the chart's own name is not touched), and ends the job. The caller makes the chart's
// kind current in Config_Horoskopart. True when the page went to the printer; otherwise a
// message said why and the job was thrown away.
bool Print_Grafik(Surface& drucker, long layoutId, const QString& titel);

// Draws Horoskop_akt with the layout loaded in Config_Druckbilder at scale Faktor, shifted by
// (x, y) layout units, onto the open page, which stays open. False after a message.
bool Print_Grafik_Serie(Surface& drucker, float Faktor, float x, float y);

// Whether the layout loaded in Config_Druckbilder prints degree labels: a degree size of 1 point
// or less switches them off, as a name size of 1 switches off the head (the text print's cover
// layout has both); at the sizes' multiples they would print at 1.5 points.
bool Gradzahlen_im_Druckbild();

// The smallest size a printed text is set at, in points: smaller, a reader cannot make it out on
// paper. A layout's size (or the multiple of it an element uses) below it prints at this size;
// the small layouts of the serial sheets store sizes down to 3 points.
constexpr double kKleinsteSchrift = 5;
inline double Lesbar(double punkte) { return std::max(punkte, kKleinsteSchrift); }

// How far from a surface's top and left edges, in twips, ink keeps 5 mm from the paper's edge
// (with half a millimetre to spare) on a printer that draws from the corner of its printable
// area, which it keeps the usual 10 points in.
double Randabstand();
// The part of surface `s` where ink keeps 5 mm from the paper's edges, in its scale units.
QRectF Tintenbereich(const Surface& s);

// The page procedures by kind; each takes the page's Faktor.
void Print_Grafik_Radix(Surface& drucker, float Faktor);
void Print_Grafik_Combin(Surface& drucker, float Faktor);
void Print_Grafik_Komposit(Surface& drucker, float Faktor);
void Print_Grafik_Solar(Surface& drucker, float Faktor);
void Print_Grafik_Synastrie(Surface& drucker, float Faktor);
// Transit, progression and direction (told apart by the current kind's short code).
void Print_Grafik_Transit(Surface& drucker, float Faktor);

// The wheel frame: zodiac ring, sign glyphs, degree scale, middle circle, and with houses the
// cusps, axes and house numbers. Makes the three placement rings new and places the degree
// labels of the cusps and the IC in them (Print_Spitzentexte prints them).
void Print_Kreis(Surface& drucker, float Faktor);
// The two places beside the MC axis where Print_Kreis first tries the "MC" label with its degree,
// page twips (none for a chart without houses, none off the paper, out of the chart's place, on a
// table or on the axis); the head's lines keep clear of them.
std::vector<QRectF> Mc_Plaetze(Surface& drucker);
// The places by the MC axis where Print_Kreis may set the "MC" label on a two-ring page, in the
// order it looks at them (as Mc_Plaetze, six and ten degrees either side of the axis, the box
// of the label's ink from just outside the outer circle after each): a head that leaves none of
// them free gives way to one (Kopf::mcAusweichen).
std::vector<QRectF> Mc_Orte(Surface& drucker);
// The aspect lines between the points' true positions on the zodiac ring's inner circle.
void Print_Aspekte(Surface& drucker, float Faktor);
// The degree labels that Print_Kreis placed, each on a white ground as large as its text, and the
// house numbers inside the wheel, each on a white ground under its digits. Printed after the
// aspect lines: on a two-ring page the labels stand inside the zodiac ring, where the lines run,
// the house numbers always stand among them, and the ground hides them as a planet's label hides
// them.
void Print_Spitzentexte(Surface& drucker, float Faktor);
// The points of the inner ring (1 to 14) and of the outer ring (all 16, two-ring pages).
void Print_Planeten(Surface& drucker, float Faktor);
void Print_Planeten_zus(Surface& drucker, float Faktor);
// The box of glyph `Symbol` with label `Text` at size `Groesse` in the printer's current font, as a
// ring places it: for the points 1-14 with air after the strokes for the glyph pens, so that two
// glyphs placed side by side or one above the other keep apart; the origin where
// Draw_Symbol_Text draws it.
COMMON::Symbol_Feld Glyphenfeld(Surface& drucker, std::int16_t Symbol, float Groesse, const QString& Text);
// Measures glyph `Symbol` (0: the text alone) with label `Text` at the page's glyph size (or at
// `Groesse` when given) in the printer's current font and places its box on `Kreis` at wheel
// angle `Grad`; returns its index.
std::int16_t Add_Printer_Object(Surface& drucker, clPosKreis& Kreis, std::int16_t Symbol, float Grad,
                                const QString& Text, bool Shiftable, float Groesse = 0);
// A point placed on a ring: its box, and the glyph size, the share of the label font's size and
// the label it got.
struct Gesetzter_Punkt {
    std::int16_t k = 0;
    float groesse = 0, stufe = 1;
    QString label;
    // The label stands right of the glyph, both centred on the box's height, rather than under it.
    bool daneben = false;
};
// Places box `Symbol` with `Text` (as Add_Printer_Object, shiftable) and, where the ring's own
// search finds no free place, looks on along and across the ring in finer steps; only where
// that finds none either the box stays where the ring's search left it. Returns its index.
std::int16_t Frei_setzen(Surface& drucker, clPosKreis& Kreis, std::int16_t Symbol, float Grad, const QString& Text,
                         float Groesse = 0);
// The same for a box `breite` × `hoehe` (twips) of glyph `Symbol`, measured by the caller.
std::int16_t Feld_setzen(clPosKreis& Kreis, std::int16_t Symbol, float Grad, float breite, float hoehe);
// Only the search of Feld_setzen, for a place where `erlaubt` (by the box on the page, twips)
// allows the box as well: 0 where there is none, and the ring unchanged.
std::int16_t Feld_suchen(clPosKreis& Kreis, std::int16_t Symbol, float Grad, float breite, float hoehe,
                         const std::function<bool(const QRectF&)>& erlaubt);
// Places point `Symbol` at wheel angle `Grad` with label `Text` in the printer's current font
// (at `schrift` points): at the page's glyph size where the ring has a free place for it within
// its sideways reach, else at 85 % of it; where neither finds one, glyph and label look on in finer
// steps along the ring and across it, inwards past the ring's end down to `bisInnen` (when given).
// Only where that finds no place either, the label is set smaller still (looking along and across
// again), and at last the glyph goes alone (the planet table still gives the degree), among the
// house numbers smaller still. With `daneben`, at each size before a smaller one (and before the
// glyph goes alone) the label looks for a place right of the glyph as well, in a lower box
// (Gesetzter_Punkt::daneben). The font is `schrift` again afterwards.
Gesetzter_Punkt Punkt_setzen(Surface& drucker, clPosKreis& Kreis, std::int16_t Symbol, float Grad, const QString& Text,
                             double schrift, float bisInnen = 0, bool daneben = false);
// The box of a point whose label stands right of its glyph (Gesetzter_Punkt::daneben), at glyph
// size `Groesse` in the current font: its size, and the glyph's field and the label's top-left
// corner from the box's top-left corner.
struct Daneben_Feld {
    float w = 0, h = 0;
    COMMON::Symbol_Feld glyphe;
    QPointF glypheEcke, labelEcke;
};
Daneben_Feld Daneben_Feld_von(Surface& drucker, std::int16_t Symbol, float Groesse, const QString& Text);

// The horizon chart's page: head block and horizon diagram in place of the wheel.
void Print_Grafik_Horizont(Surface& drucker, float Faktor);

// The table block under the wheel, from the left: the planet table with a footer (for a
// synastry the first partner's), the aspect grid, and the distribution with the business card
// (for a synastry the second partner's planet table instead). Each prints on the open page.
void Printer_Planetdaten(Surface& drucker, float Faktor);
void Printer_Planetdaten2(Surface& drucker, float Faktor);
void Printer_Aspektdiagramm(Surface& drucker, float Faktor);
void Printer_Verteilung(Surface& drucker, float Faktor);
// Where a chart's wheel, its labels, numbers and moons must stay on the page, in page twips: the
// paper's ink area within the chart's own place (on a sheet of several charts its share of it).
QRectF Wheelbereich(const Surface& drucker);
// What the wheel drawn so far holds, for the placement of its house numbers outside and of the
// moons: its radii, the head's lines, the labels, numbers, tables, glyphs and axes, the area.
morvalen::wheel::Markenumfeld Wheelumfeld(const Surface& drucker);
// The areas of the tables the layout prints beside the wheel, in page twips.
std::vector<QRectF> Tabellenflaechen();
// The year's new and full moons of Horoskop_akt placed among what `u` holds (within the chart's
// block, clear of the tables' frames), in the moons' font, which it sets.
Druckseite::Monde Monde_setzen(Surface& drucker, morvalen::wheel::Markenumfeld u);
// The year's new and full moons over the wheel, when the chart shows them: where Print_Kreis set
// them, or placed among all the page holds.
void Print_Mond(Surface& drucker);
// `text` fitted to a box `breite` twips wide in the surface's current font: the size it prints
// at and the text it prints. A text that fits keeps its size and every letter. One too wide is set
// smaller, in quarter points, down to `kleinste` (never below 6 points; a font already smaller
// keeps its size), and where that is not enough it is cut after its last whole word that fits (a
// word ends at a blank or after a hyphen) with "…"; a first word longer than the box is cut
// inside. The surface's font size stays as it was. Every title and business-card line is fitted
// by this.
struct Eingepasst {
    QString text;
    double groesse = 0;
};
Eingepasst Text_einpassen(Surface& drucker, const QString& text, double breite, double kleinste);
// A title (a chart's or a person's name) fitted to its box, `breite` twips wide, as above down to
// three quarters of its size (on the shipped layouts about the size of the lines under it).
Eingepasst Titel_einpassen(Surface& drucker, const QString& text, double breite);
// The title fitted so, printed at the current position with or without ending the line
// (Surface::Print). The font size stays as it was; returns the text printed.
QString Print_Titel(Surface& drucker, const QString& text, double breite, bool zeilenende = true);
// One line of `text` that fits `breite` twips, at the current position, fitted as above down to
// 6 points. The position moves to the next line; the font size stays as it was.
void Print_Text_Breite(Surface& drucker, QString text, double breite);

// Puts the horizon page, the tables and the moons above into seitenteile().
void Seitenteile_einsetzen();

// The chart's data as the printed pages write them: the date in the PC's short format, the clock
// time in its long format without a zone name, the longitude and the latitude. The coordinates
// name their direction in German, as the chart pages and the cover page of the text print do in
// both languages.
QString Datumtext(const clHoroskop& h);
QString Uhrzeittext(const clHoroskop& h);
QString Laengentext(const clHoroskop& h);
QString Breitentext(const clHoroskop& h);
// The birth data in one line, as the seven-year rhythm and the midpoint list print it under the
// name, with the zone and the compass words in the language of `ort`: date "  " time "  " zone
// ";  " place ", " country ";  " longitude ",  " latitude.
QString Datenzeile(const clHoroskop& h, const morvalen::config::Ortstexte& ort);

// The degree label of a longitude: degrees within the sign and minutes, "5°30'".
QString Gradtext(double laenge);

}  // namespace Print
