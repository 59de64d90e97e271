#pragma once
// One block of a transit time graphic, the same on a picture page and on paper: a band of the
// moving point's direction changes and radix-house ingresses, one line per radix point with
// aspects (a bar in the aspect's colour from entering to leaving the orb, its aspect and point
// glyphs below it, a tick and the date at the exact moment), the frame, month lines with their
// labels and the glyph of the moving point at the left. Screen and paper differ only in the
// measures below. A label whose fixed place would cover another label, a glyph or an arrow moves
// along its line to the nearest free place nearby, or is left out where there is none; the
// glyphs under a bar stay inside the frame and are tried smaller, and further from their bar,
// before any is left out, so that a bar names its aspect and its point wherever the row leaves
// room for it; only where even the smallest find none does a bar stand without them. A month
// line stops at every label and glyph in its way; where a month is too narrow for its name, the
// head names every second or third month, or the years; where months would stand closer than a
// millimetre, the lines mark the years or every tenth year. The turns' arrows stand apart, and
// right of the line where a scan stopped nothing is drawn but the frame and that line's label.
#include <QString>
#include <functional>
#include <vector>

#include "platform/widgets/Surface.h"
#include "timegraphics/Transitscan.h"

namespace morvalen::timegraphics {

struct Blockmasse {
    double links = 400;       // the frame's left edge, the moment `von` (twips)
    double rechts = 0;        // the frame's right edge, the moment `bis`
    double y0 = 0;            // top of the block
    double Monat_oben = 150;  // month labels this far above y0
    double Monat_Luft = 0;    // paper: room between the month labels' descenders and the frame (twips)
    QString Font_Text = QStringLiteral("Arial");  // bands, dates
    QString Font_Monat = QStringLiteral("Arial");
    double Groesse_Monat = 7;
    int Farbschema = 1;     // 1 screen, 2 paper
    int Strich_Planet = 0;  // line width of the moving point's glyph; 0 keeps the surface's
    // Paper: the moving point's glyph with the left edge of its ink this far from the page's left
    // edge (twips), inside what printers reach; 0 keeps it at x = 20, as the screen draws it.
    double Punkt_Tinte_links = 0;
    // Rows of the block: the point rows 1..Letzte_Zeile, the direction band and the ingress band,
    // whose entries are radix houses (a number) or, for the planetary clock, signs (a glyph).
    int Letzte_Zeile = kPunkte;
    int Zeile_Richtung = kZeile_Richtung;
    int Zeile_Wechsel = kZeile_Haus;
    bool Wechsel_Zeichen = false;
    // Month label of month m (1..12) in format f (1 full name, 2 three letters, 3 number).
    std::function<QString(int, int)> Monatsname;
    // The words before the date at the line that marks where a scan stopped with a full row.
    QString Text_Abbruch;
};

// A bar as drawn, for the hot spots of the screen: its box in twips and what it stands for.
struct Balken {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int Radixpunkt = 0;
    int Aspekt = 0;
    double Beginn = 0, Exakt = 0, Ende = 0;  // day numbers; Beginn/Ende clamped to the period
};

// Draws the block of moving point `Planet` for the scan result `z` over the period and returns
// its height H (the frame's height). Row 17 of an axis (AC, MC) keeps only its first entry.
// Each bar drawn is appended to `balken` when given. Where the scan stopped with a full row
// (z.Abbruch), a red line across the block marks that moment, labelled with Text_Abbruch and the
// date, and the bars still open end there: right of it nothing was computed.
double Zeichne_Block(morvalen::platform::Surface& s, Transit_Zeilen& z, const Scan_Daten& d, int Planet,
                     const Zeitraum& zr, const Blockmasse& m, std::vector<Balken>* balken = nullptr);

// Day and month of a day number as the dates of the graphic show them: in the PC's order and
// with its separator, as the program writes every date ("3.7." where the separator is a point,
// "7/3", "7-3").
QString Tag_Monat(double tag);
// The whole date of a day number, as the program writes every date (DateTime::FormatDatumstring).
QString Datum_Text(double tag);

}  // namespace morvalen::timegraphics
