#pragma once
// Where the wheel's house numbers and the year's lunation marks go, on the screen and on paper
// alike: one placement for both, which the window's drawing and the printed wheel call with what
// their picture holds so far (the texts, glyphs and lines set before, the ring's radii, how far a
// mark may move and the area it must stay in). It measures and decides; the caller draws what
// it returns, in its own pens and fonts.
//
// The rules a reader goes by: a house number stands in its own house, clear of its cusp lines,
// the axes and the other numbers, smaller where the house is narrow, and only where there is no
// room inside it just outside the zodiac ring by its own house's sector, the numbers of
// neighbouring houses in a row in their houses' order, never across an axis nor beyond the area;
// a lunation's symbol and date keep clear of every text, glyph and line and of each other (the
// symbol half its disc's radius from every line not its own, where it would read as sitting on
// it), and the tick and the line that joins a moved symbol to it keep clear of every text (none
// runs behind one or ends at one, where its end would read as a minus sign) and cross no other
// mark's.
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "astro/Haeuser.h"

class clHoroskop;

namespace morvalen::platform {
class Surface;
}

namespace morvalen::wheel {

// The picture the placement works in, in the surface's units.
struct Markenumfeld {
    QPointF mitte;                             // the wheel's centre
    double referenz = 0;                       // the longitude at 9 o'clock
    double zodiakInnen = 0, zodiakAussen = 0;  // the zodiac ring's circles
    double kreisStift = 0;                     // how far the outer circle's ink reaches beyond it
    double markenRadius = 0;                   // the outer end of a lunation's tick
    double reichweite = 0;                     // how far beyond it a lunation's symbol may move out
    double mondGrenzeGrad = 0;                 // how far along the ring at most (0: as far as it looks)
    QRectF bereich;                            // what nothing set may leave (the paper, the chart's block)
    std::vector<QRectF> texte;                 // texts set before (labels, numbers, head lines, tables)
    std::vector<QRectF> glyphen;               // glyphs set before (signs, points)
    std::vector<QLineF> linien;                // lines drawn before (axes, cusp lines, connectors)
    std::vector<double> achsen;                // the wheel angles of the axes' four arms (none without houses)
    double luft = 0;                           // the least gap between two things set, the device's scale
    // How far a lunation's disc keeps inside `bereich` beyond its box: its pen's ink and the white a
    // reader needs to see it whole (ink at the picture's edge reads as cut off).
    double scheibenRand = 0;
    // How near beside an axis a lunation's tick or joining line may not run along it for a stretch:
    // there it reads as the axis' own line, doubled (0: no such rule). Nearer its middle than
    // `achsenStift` (half the two pens' widths), its ink merges with the axis' and shows no double.
    double achsenNaehe = 0;
    double achsenStift = 0;
    // The point at radius r and wheel angle a (radians), and the wheel angle of a longitude.
    QPointF at(double a, double r) const;
    double winkel(double laenge) const;
};

// A line a number keeps clear of, with the room it keeps beyond the number's box.
struct Trennlinie {
    QLineF linie;
    double abstand = 0;
};

// House number h at a size: the box that must stay clear (its digits with their margin), where
// its centre lies from the point on the house's middle, the radius it starts from, and how near
// the centre any part of the box may come (the middle circle with its room).
struct Nummernmass {
    QSizeF feld;
    QPointF versatz;
    double rMin = 0;
    double innen = 0;
};
using Nummernmessung = std::function<Nummernmass(int haus, double punkte)>;

struct Nummernplatz {
    bool innen = false;  // placed inside the wheel; false: it goes outside (hausnummernAussen)
    QPointF mitte;       // its box's centre (outside: where its house's middle starts)
    double punkte = 0;   // its size
    // Where it stands, at the smallest size, when there is no room outside the wheel either: by
    // its house's middle, clear of the lines and of the other numbers, where it reads as its
    // house's. None where there is no such place: the number is left out (liestAlsEigenes).
    std::optional<QPointF> notfalls;
};

// Every house number inside its own house, the narrowest houses first: at each of `groessen` (the
// usual first) on its house's middle from its start radius out to `rBis`, then across its house,
// and at the smallest size on out to the zodiac ring. Clear of `linien` (none running through its
// box or ending just left of it at mid-height, where the end reads as a minus sign), of the
// numbers placed before and of the texts and glyphs of `u`. Index 1..12.
std::array<Nummernplatz, 13> hausnummernInnen(const Markenumfeld& u, const MVMOD2::Hausspitzen& spitzen,
                                              const std::vector<double>& groessen, double rBis,
                                              const std::vector<Trennlinie>& linien, const Nummernmessung& mass);

// The numbers of the houses without room inside the wheel, just outside the zodiac ring, by one rule
// for the window and the paper: the numbers of neighbouring houses as one row in the houses' order,
// each as near its own house's middle as its neighbours let it (a number alone on its house's
// middle; the numbers of houses narrower than their digits side by side, around the slivers'
// middle), none across an axis: each number no farther along the ring than its own width from
// there (or within its own house), out from the rim by no more than one and a half of its heights,
// at the nearest place clear of what `u` holds and inside its area, at the first of its sizes that
// has one. Where the houses between two axes leave the row no room along the ring, it runs out
// from the rim at their middle, level or upright (where that puts a number of a house wider than
// it beside a neighbour's sector, the row is parted in two, each part set on its own, when every
// number so stands by its own house); where neither has room, it moves on along the ring, up to
// its length beside its houses (where that takes it past the middle of the house beyond it, parted
// in two where the parts then stand in order nearer their houses, on either side of the axes). Where the
// houses between two axes are narrower than a number at the rim and no row keeps every number on its
// houses' side of the axes, their numbers stand on the wedge between the two axes, in a row out from the
// rim along its middle (aufAchsen: the caller stops those two axes at their grounds). What `weich` holds
// (marks that move out of the numbers' way) it keeps clear of where it can at every size. `felder[h]`: the box of house
// h's number at each size, largest first (none: it stands inside); `luecke`: the room between two numbers of a row.
// Nothing for a row without such a place.
struct Nummerdraussen {
    QPointF mitte;           // its box's centre
    size_t stufe = 0;        // the size it takes, an index into its boxes
    bool aufAchsen = false;  // it stands on the wedge between its houses' two axes, which stop at its ground
    // On the wedge, the two axes stop at the rim instead: ended at its ground, they would read as
    // a minus sign before it.
    bool amRand = false;
};
// With `aufAchsen` false, no number is set on a wedge: the axes are drawn already. `striche`: ticks
// the numbers keep clear of as of what `u` holds, but which give way (as what `weich` holds) where
// clear of them a row would stand across an axis from its houses; such a row then stands where
// `vorher` placed its numbers before the axes were drawn, or else as set so, where that keeps every
// number on its houses' side and in their order. With `amRand` false, no wedge's axes stop at the
// rim (amRand): where the caller's labels at the axes' ends do not keep clear of the numbers.
std::array<std::optional<Nummerdraussen>, 13> hausnummernAussen(
    const Markenumfeld& u, const MVMOD2::Hausspitzen& spitzen, const std::array<std::vector<QSizeF>, 13>& felder,
    double luecke, const Markenumfeld& weich = {}, bool aufAchsen = true, const std::vector<QLineF>& striche = {},
    const std::array<std::optional<Nummerdraussen>, 13>& vorher = {}, bool amRand = true);

// One of the year's lunations and what is drawn of it.
struct Mondereignis {
    double laenge = 0;  // the Moon's longitude
    std::int16_t glyphe = 100;
    QString datum;
};
// Lunation i (1-28) of the chart's table: its longitude, its symbol (100 full moon, 101 new moon,
// 102 solar and 103 lunar eclipse) and its day and month, for the window and the print alike.
Mondereignis mondereignis(const clHoroskop& h, int i);
struct Mondmarke {
    int nummer = 0;               // the index of its event in the list given
    std::vector<QLineF> striche;  // the tick and the joining line, piece by piece
    bool linie = false;           // the last of them joins the moved symbol to its tick
    QPointF symbol;               // the centre of the symbol's disc
    QRectF scheibe;               // the symbol's box: its disc, an eclipse's "F" under it
    QRectF datum;                 // the date's box (its top-left corner is where it prints)
    bool behelf = false;          // no place was clear of everything: the one that does least wrong
};

// The symbols and dates of `ereignisse` around the wheel, in the surface's current font (the
// dates') with a disc of `scheibe` radius for the symbol (an eclipse's "F" under it), drawn at
// `versatz` from its point on the ring: each a twentieth beyond its tick where that is free, else
// at the place that is free (or, where none is, does least wrong) nearest to it along the ring or
// outwards within the reach. Only places where the disc reads as its lunation's (liestAlsEigenes:
// under 20° from its longitude, no axis of `u.achsen` between) are taken: a lunation without one
// is left out, tick and all (the list holds the marks set). Their boxes and lines join `u`, so that
// what is set after them keeps clear too.
std::vector<Mondmarke> mondmarkenSetzen(const morvalen::platform::Surface& s, Markenumfeld& u,
                                        const std::vector<Mondereignis>& ereignisse, double scheibe, QPointF versatz);

}  // namespace morvalen::wheel
