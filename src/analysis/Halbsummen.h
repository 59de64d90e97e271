#pragma once
// The midpoint list: for every pair of active points among the points 1..14 the midpoint of their
// longitudes, and the other active points that stand in one of the ticked aspects to it within an
// orb scaled by the slider (slider / 4 times the kind's orb percent of the aspect / 100 degrees).
// Pairs that no point aspects are not listed. The computation is a plain function of its inputs;
// one drawing routine puts the rows on the window's two pictures and on the printed page.
#include <QString>
#include <array>
#include <vector>

#include "platform/widgets/Surface.h"

class clHoroskop;

namespace morvalen::analysis {

struct Halbsummen_Aspekt {
    long id = 0;
    float winkel = 0;
    float orbProzent = -1;  // the kind's orb percent; -1: the kind does not use the aspect
    bool gewaehlt = false;  // its box is ticked
};

struct Halbsummen_Eingabe {
    std::array<double, 17> laenge{};  // by point id
    std::array<bool, 17> aktiv{};
    int letzter = 14;                        // pairs among the points 1..letzter (all points but AC and MC)
    int punkte = 16;                         // aspecting points 1..punkte
    std::vector<Halbsummen_Aspekt> aspekte;  // in id order
    int regler = 10;                         // slider 1..20
};

struct Halbsummen_Treffer {
    int punkt = 0;
    long aspekt = 0;
    float winkel = 0;
};

struct Halbsummen_Zeile {
    int i = 0, j = 0;
    double mitte = 0;
    std::vector<Halbsummen_Treffer> treffer;
};

std::vector<Halbsummen_Zeile> Rechne_Halbsummen(const Halbsummen_Eingabe& e);

// The input from a chart and the catalogues: the kind cursor is moved to the chart's kind before
// the orb percents are read. gewaehlt: the ticked boxes by aspect id (index 0 unused).
Halbsummen_Eingabe Halbsummen_Eingabe_aus(const clHoroskop& h, const std::vector<bool>& gewaehlt, int regler);

// Line widths of a list: glyphs of the pair, the stroke between pair and hits, the hits.
struct Listenstil {
    int kopf = 1, strich = 2, treffer = 1;
};

// Draws the rows from the top: column 0 on spalte[0] from x[0], column 1 on spalte[1] from x[1];
// row r at y0 + r * 336. After a row, when r * 336 * 1.05 + y0 passes `grenze`, the list goes on
// at the top of column 1, and ends after column 1. Returns the number of rows drawn.
int Zeichne_Halbsummen(const std::vector<Halbsummen_Zeile>& zeilen, std::array<platform::Surface*, 2> spalte,
                       std::array<double, 2> x, double y0, double grenze, Listenstil stil);

// The printed page's head and list on one page of `s` (the printer, or a recording surface):
// title, chart name and data line centred, a rule, the list in up to two columns; then EndDoc.
struct Halbsummen_Kopf {
    QString titel;  // "Halbsummen" / "Halfsums"
    QString name;
    QString datenzeile;
    QString fontName;  // of the first single-chart print layout
    double y0 = 0;     // its top margin, thousandths of the page width
};
void Drucke_Halbsummen(platform::Surface& s, const Halbsummen_Kopf& kopf, const std::vector<Halbsummen_Zeile>& zeilen);

}  // namespace morvalen::analysis
