#pragma once
// The page checker: a recording surface that stands in for a printer (A4 at 1,200 dots per inch
// unless told otherwise) and keeps every text run, glyph and line it is given with its box or
// ends in millimetres on the paper, and the checks that every printed page must pass:
//   - no text box overlaps another text box or a glyph, and no two texts on one line run into
//     each other;
//   - no line (frame edges, circles and arcs included) crosses a text box, unless a white fill
//     printed after the line hides the whole stretch of it inside the box;
//   - no line crosses a glyph (the glyph's own strokes aside), unless a white fill printed after
//     the line hides it there, as a glyph's ground hides the aspect lines under it;
//   - no two glyphs print over each other or touch;
//   - every pen is at least 0.1 mm wide on the paper;
//   - on paper, no text is set under 5 points (zuKleineSchrift), a degree label shrunk by the
//     wheel's placement below the page's readable ones aside.
// A page that crosses on purpose lists its crossings as Absichten. A failure names the page, the
// elements and their texts.
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/widgets/RecordingSurface.h"

namespace morvalen::testing {

// A point "(x,y)" and a box "[x,y wxh mm]" in millimetres, to one decimal, for the checks' faults.
QString mmText(QPointF p);
QString mmText(const QRectF& r);

struct Seitenelement {
    // Abdeckung: an opaque fill in the paper's colour, which hides what was printed before it.
    enum Art { Text, Glyphe, Linie, Abdeckung };
    Art art = Text;
    int seite = 1;       // pages count from 1
    QString text;        // the text, the glyph's name ("glyph 3", "aspect 90", "Wingdings ♈") or the primitive
    QRectF box;          // texts and glyphs: the ink, covers: the fill, mm from the paper's top-left corner
    bool rund = false;   // covers: a disc filling `box` (a glyph's round ground) rather than the box
    QRectF lauf;         // texts: the whole run as set, blanks and line height included
    QString gesetzt;     // texts: as drawn, blanks included
    double punkte = 0;   // texts and symbol-font glyphs: the font size in points
    QPointF a, b;        // lines, mm
    double stiftMm = 0;  // lines: pen width on paper
    QString quelle;      // lines: the primitive the segment belongs to ("Line", "Box", "Circle", "Arc"), or
                         // "Chord" for a line from a drawn circle to the same circle
    // Glyphs of a symbol font: the outline of their ink, mm.
    QPainterPath umriss;
};

class PruefSurface : public platform::RecordingSurface {
public:
    // A printer-like surface (no background colour) of `papierMm` at `dpi`. With `papier` false
    // it has a background colour, as a picture on the screen, and its pens are not raised to the
    // thinnest on paper (the checker's own test draws hairlines with it).
    explicit PruefSurface(QSizeF papierMm = QSizeF(210, 297), double dpi = 1200, bool papier = true);

    const std::vector<Seitenelement>& elemente() const { return elemente_; }
    // Every circle drawn outside a glyph, centre and radius in mm, with its page.
    struct Kreis {
        int seite = 1;
        QPointF mitte;
        double radius = 0;
    };
    const std::vector<Kreis>& kreise() const { return alleKreise_; }
    int seiten() const { return seite_; }
    // A point of the page's scale, mm from the paper's top-left corner.
    QPointF mm(QPointF scale) const;

    void NewPage() override;
    void BeginFigure(const QString& name) override;
    void EndFigure() override;

protected:
    void drawLine(QPointF a, QPointF b, const Pen& pen) override;
    void drawRect(QPointF a, QPointF b, const Pen& pen, std::optional<platform::RgbColor> fill) override;
    void drawCircle(QPointF c, double r, const Pen& pen, std::optional<platform::RgbColor> fill) override;
    void drawArc(QPointF c, double r, double start, double end, const Pen& pen) override;
    void drawPoint(QPointF p, platform::RgbColor color, double width) override;
    void drawText(QPointF topLeft, const QString& text, platform::RgbColor color) override;

private:
    void strecke(QPointF a, QPointF b, double breitePx, platform::RgbColor farbe, const QString& quelle);
    void polygon(QPointF c, double r, double start, double span, double breitePx, platform::RgbColor farbe,
                 const QString& quelle);
    void zuFigur(const QRectF& boxMm);

    double dpi_;
    int seite_ = 1;
    std::vector<Seitenelement> elemente_;
    // The glyph being drawn: its name and the box of its strokes so far.
    int figurTiefe_ = 0;
    QString figur_;
    QRectF figurBox_;
    // The circles of the current page, centre and radius in mm: the chords between them.
    std::vector<std::pair<QPointF, double>> kreise_;
    std::vector<Kreis> alleKreise_;
};

// A crossing the page makes on purpose: a line through a text (`LinieDurchText`) or through a
// glyph (`LinieDurchGlyphe`), or a text on a glyph or on another text, each text or glyph name
// matching `text` (a whole-text regular expression). A crossing line may be narrowed to the
// primitives matching `linie` ("Line", "Circle", ...) and to lines shorter than `kuerzerAlsMm`.
struct Absicht {
    enum Art { LinieDurchText, TextAufGlyphe, TextAufText, LinieDurchGlyphe };
    Art art;
    QString text;
    QString warum;
    QString linie = QStringLiteral(".*");
    double kuerzerAlsMm = 0;  // 0: a line of any length
};

struct Pruefregeln {
    double mindestStiftMm = 0.1;
    // Overlaps smaller than this, in mm, are touching rather than printing over.
    double toleranzMm = 0.05;
    // Two texts on one line whose runs (advance and line height) are closer than this share of
    // their height read as one word.
    double mindestAbstandEm = 0.12;
    // Two glyphs closer than this, in mm, touch: their boxes are the middles of their strokes, and
    // the pens reach beyond them.
    double glyphenAbstandMm = 0.1;
    // The smallest readable text on paper, in points.
    double mindestPt = 5;
    std::vector<Absicht> absichten;
};

// Every fault of the recorded pages, one line each ("Seite 1: text "AC" over text "4°23'" ...");
// empty when the pages pass. `name` heads each line.
std::vector<std::string> pruefeSeiten(const PruefSurface& s, const std::string& name, const Pruefregeln& regeln = {});

// Ink closer than 5 mm to the paper's edge falls into many printers' unprintable margin: each
// element of the recorded pages (texts and glyphs by their ink, lines by their ends and pen) that
// comes nearer than 5 mm to the edge of `papier` (mm), on a printer that draws from the corner
// `ecke` (mm) of its printable area; with `nurTexte` the texts alone. `name` heads each line.
std::vector<std::string> randVerletzt(const PruefSurface& s, QSizeF papier, QPointF ecke, const std::string& name,
                                      bool nurTexte = false);

// Texts set smaller than `mindestPt` points (5 unless told): a reader cannot make them out on
// paper. One line per page and size, naming the first such text. A text matching `geschrumpft`
// (whole, blanks around it aside) passes on a page where another text matching it is readable:
// it was set smaller to fit beside its neighbours. `name` heads each line.
std::vector<std::string> zuKleineSchrift(const PruefSurface& s, const std::string& name, double mindestPt = 5,
                                         const QRegularExpression& geschrumpft = QRegularExpression());

// The frames of a time graphic: every glyph and text (the dates, the house numbers, the month
// names) keeps `luftMm` of paper between its ink and a frame's line (a box drawn outside any
// glyph), beyond the line's pen. `name` heads each line.
std::vector<std::string> aufRahmenlinie(const PruefSurface& s, const std::string& name, double luftMm = 0.3);

// The degree labels of every chart wheel on the recorded pages (a wheel: three circles or more
// around one centre). Each point glyph of a ring (inside the zodiac ring, or in the outer ring
// just beyond it) carries its degree label under it or right of it, counted per ring, on a wheel
// that prints labels at all; no other point glyph stands nearer a point's label than its own; no label
// stands in the head block above the wheel or is set below 85 % of the wheel's largest point
// label; and no line ends within 1 mm left of a degree label's first character, where it reads
// as a minus sign (a white fill printed after it counts as its end). `name` heads each line.
std::vector<std::string> wheelBeschriftung(const PruefSurface& s, const std::string& name);
// The same checks one by one: a point glyph without its label where a label had room beside it
// (under or right of it, within its ring, on nothing printed, off the head's lines, nearer its own
// glyph than another's); every point glyph without its label, counted as left out; a label nearer another point's
// glyph than its own; a label below 85 % of the wheel's largest; a label in the head block; a
// line ending within 1 mm left of a label.
std::vector<std::string> punktOhneLabel(const PruefSurface& s, const std::string& name);
std::vector<std::string> punkteOhneLabel(const PruefSurface& s, const std::string& name);
std::vector<std::string> labelNaeherFremderGlyphe(const PruefSurface& s, const std::string& name);
std::vector<std::string> labelVerkleinert(const PruefSurface& s, const std::string& name);
std::vector<std::string> labelImKopf(const PruefSurface& s, const std::string& name);
std::vector<std::string> strichVorLabel(const PruefSurface& s, const std::string& name);

// The faults as one message for a test's failure, at most `hoechstens` lines and the count (all of
// them where ALLE_FEHLER is set, to work through a long list).
std::string fehlerText(const std::vector<std::string>& fehler,
                       std::size_t hoechstens = std::getenv("ALLE_FEHLER") ? 100000 : 40);

}  // namespace morvalen::testing
