#pragma once
// The ink check: what a reader sees on a recorded page or screen picture, judged with geometry of
// its own (no helper of the drawing code), for every text:
//   - it stands on the paper (the picture);
//   - no visible stretch of a wheel's line crosses its ink, touches it, or ends left of it at
//     mid-height, where the end reads as a minus sign; a line counts where no white fill printed
//     after it hides it, so a line broken at a text's ground shows its two ends beside the text;
//   - a house number stands in its own house's sector (inside the wheel, or just outside the
//     zodiac ring); the numbers of neighbouring houses narrower than their numbers may stand in
//     a row beside the houses' joint sector, as far as the row reaches, in the houses' order;
//     the "MC" label stands by the midheaven axis, a lunation's date by its disc and the disc by
//     the lunation's longitude;
// and no straight line of a wheel (an axis, a connector, a lunation's tick or line) runs through a
// sign glyph. Where asked (scheibenFrei), no line but a lunation's own runs through its disc or,
// straight, along it nearer than half its radius (an axis, a table's rule, another mark's tick).
// Each wheel is found by its circles (three or more around one centre); the chart it shows is
// handed in (cusps and lunations), in the order the wheels were drawn.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <array>
#include <string>
#include <vector>

#include "Seitenpruefung.h"

namespace morvalen::testing {

// The chart a wheel shows, as read from the horoscope: the longitude at 9 o'clock, the cusps
// (1-12, none without houses) and the lunations printed around it (date as printed, longitude).
struct Radkarte {
    double bezug = 0;
    bool haeuser = false;
    std::array<double, 13> spitzen{};
    struct Mond {
        QString datum;
        double laenge = 0;
    };
    std::vector<Mond> monde;
};

struct Tintenregeln {
    QSizeF papierMm;
    // A screen picture prints its house numbers without the blanks around them.
    bool bildschirm = false;
    // The lines judged against the texts are the wheels': both ends within this many outer radii
    // of a wheel's centre, rectangles' sides aside (the tables keep their own rules).
    double radWeite = 1.4;
    // A line nearer a text's ink than this touches it.
    double luftMm = 0.1;
    // A line end this near a text's left edge, in its middle half, reads as a minus sign.
    double minusMm = 1.0;
    // How far the "MC" label's centre may stand from the midheaven along the ring, in degrees.
    double mcWeiteGrad = 16;
    // How far a house number may stand beyond the zodiac ring's outer circle, in text heights.
    double nummerAussenHoehen = 3;
    // How far a lunation's date may stand from its disc, in the date's heights.
    double datumZurScheibe = 1.0;
    // How far a lunation's disc may stand from its longitude along the ring, in degrees.
    double mondWeiteGrad = 25;
    // Whether no line but its own may run through a lunation's disc, and no straight line nearer
    // its glyph than `scheibeLuft` of the disc's radius, where the disc reads as sitting on it.
    bool scheibenFrei = false;
    double scheibeLuft = 0.5;
    // Whether the labels must read as their own: one does when the nearest line of the kind it
    // names is its own and no other axis lies between it and its point, and no table's rule or
    // point's glyph lies under it:
    //   - "AC" and "MC": the nearest of the four axes (half-lines from the centre) is theirs, and no
    //     other axis runs between their ink's middle and their axis;
    //   - a cusp's degree (a text "d°mm'" that names cusp i and i + 6 within half a minute, not
    //     beside a point's glyph): no axis and no other cusp's line runs between it and the nearer
    //     of its two cusps or stands nearer it along the ring, and an axis' degree has one of its
    //     two axes nearest and, inside the rim where the cusp lines run, no cusp line between it
    //     and that axis or nearer it than the axis' own; no table's rule
    //     crosses it or stands between it and its cusp's point on the rim, and no point's glyph
    //     stands under it;
    //   - a house number outside its house beyond the rim: no axis runs between it and its house;
    //   - a lunation's disc: no axis runs between it and the lunation's longitude;
    // and each stands near its point: a cusp's degree no farther from its cusp along the ring than
    // `spitzeWeiteGrad`, the others (the axes' labels and degrees, a house number beyond the rim, a
    // lunation's disc) less than `eigenWeiteGrad` from their axis, house or longitude.
    bool alsEigene = false;
    double spitzeWeiteGrad = 15;
    double eigenWeiteGrad = 20;
    // Whether each lunation's date and disc read as its own (mondLabelsFrei): no straight line but
    // a lunation's own (an axis, a cusp line, a table's frame) runs nearer its date than
    // `datumLinieHoehen` of the date's height, nor ends nearer its date or its disc than that; no
    // other text stands beside its date on its line nearer than `datumNachbarHoehen` of its height,
    // where the two read as one word ("829.6"); no glyph but its disc stands under its date; and on
    // a screen picture (bildschirm) its date and disc keep `randMm` from the picture's edges.
    bool mondLabelsFrei = false;
    double datumLinieHoehen = 0.15;
    double datumNachbarHoehen = 0.2;
    double randMm = 0.2;
};

// The wheels of the recorded pages, in the order their first circle was drawn: page, centre and
// outer radius (the largest circle of three or more around one centre), mm.
struct Radlage {
    int seite = 1;
    QPointF mitte;
    double radius = 0;
};
std::vector<Radlage> raederDerSeiten(const PruefSurface& s);

// Whether a recorded glyph is one of the twelve signs of the symbol font (codes 94 to 105, or the
// signs themselves as the font shows them).
bool istZeichenGlyphe(const Seitenelement& g);

// Every fault, one line each, headed by `name`. `karten` names the charts of the wheels in the
// order raederDerSeiten finds them; a wheel without one is checked for lines and paper only.
std::vector<std::string> tintePruefen(const PruefSurface& s, const std::string& name,
                                      const std::vector<Radkarte>& karten, const Tintenregeln& regeln);

// The house numbers of wheel `r` showing `karte` as tintePruefen reads them, every fault one line
// headed by `name`: each number in its own house's sector (across its cusp by no more than half its
// width), inside the wheel or no more than three of its heights beyond the rim. The numbers of
// neighbouring houses narrower than their numbers, and of neighbours whose numbers stand next to
// theirs outside the rim (less than a number between), read as one row: in the houses' order along
// the ring (numbers side by side across the ring, out from the rim, in no order of the ring), none
// farther from the houses' joint sector than the row is long, and the row starting within three
// heights of the rim, running on out from there.
std::vector<std::string> hausnummernPruefen(const PruefSurface& s, const Radlage& r, const Radkarte& karte,
                                            const Tintenregeln& regeln, const std::string& name);

// Where a page's house numbers stand, to compare the placement of two builds (a measure for the
// developer, not a check): per wheel with houses (in the order of raederDerSeiten), how many
// numbers stand inside the wheel at `ueblich` points or more, inside at a smaller size, beyond the
// wheel's outer circle, or are missing; how many inside stand, by their centre, outside their own
// house; and how far the farthest number's centre stands from its house's middle along the ring,
// in degrees.
struct Nummernbilanz {
    int ueblich = 0, kleiner = 0, aussen = 0, fehlend = 0, fremd = 0;
    double weitesteGrad = 0;
};
std::vector<Nummernbilanz> nummernBilanz(const PruefSurface& s, const std::vector<Radkarte>& karten, double ueblich);

}  // namespace morvalen::testing
