#pragma once
// The placement of the house numbers outside the rim (hausnummernAussen), cut by what each part
// does: the rows of neighbouring houses' numbers and their geometry (the values below), how a
// reader takes a number at a place (Nummernurteil, WheelNumberReading.cpp), where a row may stand
// (Nummernorte, the candidate places, WheelNumberPlaces.cpp) and the setting that tries them in
// turn and keeps a number only where it reads as its house's (Nummernsatz, WheelOuterNumbers.cpp).
// Only those files include it.
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "wheel/WheelMarks.h"
#include "wheel/WheelMarksGeometry.h"

namespace morvalen::wheel::nummern {

using namespace marken;

// The cusps of the axes: AC, IC, DC and MC.
inline bool achse(int h) { return h % 3 == 1; }
inline int naechstesHaus(int h) { return h % 12 + 1; }

// How far apart two boxes' centres stand on a line of direction d (a unit vector) where they keep
// `zwischen` between them, side by side or one above the other.
inline double auseinander(QPointF d, const QSizeF& a, const QSizeF& b, double zwischen) {
    const double x = std::abs(d.x()), y = std::abs(d.y());
    const double nebeneinander = x > 1e-9 ? ((a.width() + b.width()) / 2 + zwischen) / x : 1e300;
    const double untereinander = y > 1e-9 ? ((a.height() + b.height()) / 2 + zwischen) / y : 1e300;
    return std::min(nebeneinander, untereinander);
}
// The directions along the ring and out across it at wheel angle a.
inline QPointF entlangBei(double a) { return {std::sin(a), std::cos(a)}; }
inline QPointF hinausBei(double a) { return {std::cos(a), std::sin(a)}; }

// Where the numbers of a row of neighbouring houses want to stand along the ring: each on its own
// house's middle (`ziele`, degrees along the ring in the houses' direction), in the houses' order,
// each at least `abstaende[k]` after the one before. Where the middles lie closer than the numbers
// are wide (houses narrower than their digits), the numbers that meet stand side by side around
// the mean of their middles: the places nearest all the middles at once (pooling adjacent
// violators).
std::vector<double> reiheLegen(const std::vector<double>& ziele, const std::vector<double>& abstaende);

// A run of neighbouring houses whose numbers go outside, in the houses' order: each house's sector
// along the ring from the run's first cusp (degrees, in the houses' direction), and where the axes
// stand on that scale (the cusp of house k of the run, or with k = n the cusp after it).
struct Lauf {
    std::vector<int> haeuser;
    std::vector<double> von, bis;
    double start = 0;  // the first cusp's longitude
    int richtung = 1;
    std::vector<std::pair<size_t, double>> achsen;
    double mitte() const { return bis.back() / 2; }
    // The longitude at `lauf` degrees along the run.
    double laenge(double lauf) const { return start + richtung * lauf; }
};

// The run's numbers at one size and radius: each one's width along the ring and its least step
// from the one before, where the row wants it (reiheLegen) and how far along the ring it may stand
// (degrees along the run).
struct Lage {
    double radius = 0;
    std::vector<double> w, abstand, x, von, bis;
};

// How far a number may move from where the row wants it: by a third of its width across its cusps,
// or where its neighbours push it off its house, within half the row's length beside the houses,
// never across an axis (nah); as far as the row is long, but not across an axis; or across them.
enum class Weite { nah, nichtUeberAchsen, weit };

using Boxen = std::vector<QRectF>;

// Where the middle of a number's digits may stand in its box. The callers' boxes keep the digits
// with more room below than above them (digits stand high in their line and have no descender):
// in the wheel's sans font their ink's middle lies a thirtieth of the box's height above the box's
// middle on paper, and up to a seventieth of its width to either side of it; in the window, whose
// small sizes fit the digits to its pixels, from a hundredth to a ninth of its height above and
// up to a seventeenth of its width aside. A reader takes a number for the house its ink stands
// by, not its box: where two axes lie a fraction of a degree apart, a box whose middle stands
// between them may hold digits a hair across one of them.
constexpr double kTinteHoeherMin = 0.01, kTinteHoeherMax = 0.11, kTinteSeitlich = 0.06;
// The corners of the stretch where the ink's middle of a number in `box` may stand.
std::array<QPointF, 4> tintenMitten(const QRectF& box);
// The box of size f whose stretch of its ink's middle has its middle at p.
QRectF umTinte(QPointF p, QSizeF f);

// A number set: its house, its box, the size it takes (an index into its boxes), and whether it
// stands on its quadrant's wedge (and there with the axes stopped at the rim).
struct Gesetzt {
    int haus = 0;
    QRectF box;
    size_t stufe = 0;
    bool aufAchsen = false;
    bool amRand = false;
};

// A row of run l's numbers out from the rim, one after the other in the order a reader reads
// them, and what it costs: how far it stands from the houses' joint middle along the ring and
// from the rim.
struct Querort {
    double kosten;
    Boxen boxen;
};

// The houses a to b (not including b) of run l, as a run of their own.
Lauf teil(const Lauf& l, size_t a, size_t b);

// How a reader takes a number at a place: by its house or by another's, in its row's order or
// out of it. It reads the wheel's centre, its axes and its cusps only, which no number set
// changes.
class Nummernurteil {
public:
    Nummernurteil(const Markenumfeld& u, const MVMOD2::Hausspitzen& spitzen) : u_(u), spitzen_(spitzen) {}

    // Whether house h's number in `box` reads as its house's (liestAlsHaus) wherever its ink's
    // middle stands.
    bool liestAlsHausTinte(int h, const QRectF& box) const;

    // Whether no number of the row stands before the one of the house before it along the ring by
    // more than half its height (as beiIhrenHaeusern: two side by side across the ring stand level).
    bool inFolge(const Lauf& l, const Boxen& boxen) const;

    // The first splitting rule: a row out from the rim at the middle of houses a degree or more
    // wide puts its first and last numbers beside their neighbours' sectors; parted in two, two
    // numbers stand out from the rim at their common cusp and one along the ring in its own house.
    bool querNebenDenSektoren(const Lauf& l, const Boxen& boxen) const;

    // Whether each number stands by its own house, in the houses' order: off its sector by less
    // than half its box seen from the centre and out from the rim by no more than two of its
    // heights, or its house narrower than the number (a sliver, whose number a row carries beside
    // it); and none before the one of the house before it by more than half its height (two side
    // by side across the ring stand level).
    bool beiIhrenHaeusern(const Lauf& l, const Boxen& boxen) const;

    // The second splitting rule: whether a number of the row stands past the middle of the house
    // before the run or of the one after it, as a row moved on along the ring may, where the
    // numbers of the houses between two axes might stand on the far side of one of them.
    bool ueberNachbarn(const Lauf& l, const Boxen& boxen) const;

    // Whether the number of house h in `box` stands off its house with an axis between them (or
    // beyond the axis that bounds its house), wherever its ink's middle stands: a reader takes it
    // for a number of the houses there.
    bool ueberAchse(int h, const QRectF& box) const;
    // The same for a number whose ink's middle stands at c.
    bool ueberAchse(int h, QPointF c) const;

    // Whether a number of the row stands across an axis from its house.
    bool ueberAchse(const Lauf& l, const Boxen& boxen) const;

    // Whether the row runs out from the rim: a number of a house no narrower than it (no sliver,
    // whose number a row carries beside it) stands out from the rim by more than two of its
    // heights (as beiIhrenHaeusern), where it reads as no house's.
    bool laeuftHinaus(const Lauf& l, const Boxen& boxen) const;

    // House h's width along the ring, degrees.
    double breite(int h) const;

private:
    const Markenumfeld& u_;
    const MVMOD2::Hausspitzen& spitzen_;
};

// The candidate places of a run's row: along the ring by its houses (nah, fern, ueberAchsen),
// across it by its axes (quer), and on the wedge between two close axes (aufDemKeil), each clear
// of what the picture holds and of the rows set before (and, while mitWeich_, of what may give
// way). Which of them a row takes is the setting's (Nummernsatz).
class Nummernorte {
public:
    Nummernorte(const Markenumfeld& u, const MVMOD2::Hausspitzen& spitzen,
                const std::array<std::vector<QSizeF>, 13>& felder, double luecke, const Markenumfeld& weich)
        : u_(u), spitzen_(spitzen), felder_(felder), luecke_(luecke), weich_(weich), urteil_(u_, spitzen_) {}

    // How many sizes a run's numbers have (the most of any of them), the box of its number k at
    // size s (its smallest where it has fewer sizes), and the tallest of them at size s.
    size_t stufen(const Lauf& l) const;
    QSizeF feld(const Lauf& l, size_t k, size_t s) const;
    double hoehe(const Lauf& l, size_t s) const;

    // Whether a box keeps clear of the marks that may give way.
    bool weichFrei(const QRectF& box) const;

    // Whether a box keeps clear of what the picture holds and of the rows set before (and, while
    // mitWeich_, of what may give way), inside its area and wholly outside the zodiac ring, no line
    // through it or ending just left of it, where the end reads as a minus sign.
    bool frei(const QRectF& box) const;

    // How many of the boxes stand on what may give way.
    size_t aufWeichem(const Boxen& boxen) const;

    // The run's numbers at size s and `radius`, each as far along the ring as `weite` lets it.
    Lage lage(const Lauf& l, size_t s, double radius, Weite weite) const;

    // The run in a row along the ring at `lage`, its first number at `anfang`, each next one at the
    // free place nearest where the row wants it after the one before or, `dicht`, close after it: a
    // line or a text in the way (an axis between two of the houses) moves the rest of the row on.
    // No axis stands between two numbers but the one that parts their houses, and off its own house
    // a number leaves no gap before it, where the row would read as two. A place clear of what may
    // give way comes before one that is not.
    std::optional<Boxen> reihe(const Lauf& l, const Lage& g, size_t s, double anfang, bool dicht) const;

    // Along the ring, just outside the rim and out by no more than one and a half heights (farther
    // it stands by no house), in the houses' order: the first number at the free place nearest
    // where the row wants it, the others after it (reihe). Without what may give way, the row that
    // takes least of it. Where none is found near its houses, the close-packed fallback
    // (dichtAbAnfang).
    std::optional<Boxen> entlang(const Lauf& l, size_t s, Weite weite) const;

    // The close-packed fallback of a row near its houses (entlang): between two axes a row may
    // only just fit, its first number in a stretch of its house narrower than the steps there and
    // the last one only at the farthest radius. At each of `lagen` (every radius, the farthest
    // among them), finer than by `schritt`: the first number at the first free place from the
    // run's start, the others close after it. Without what may give way, the row that takes least
    // of it.
    std::optional<Boxen> dichtAbAnfang(const Lauf& l, size_t s, const std::vector<Lage>& lagen, double schritt) const;

    // Along the ring near its houses, as far as the row is long but not across an axis, and across
    // the axes (entlang).
    std::optional<Boxen> nah(const Lauf& l, size_t s);
    std::optional<Boxen> fern(const Lauf& l, size_t s);
    std::optional<Boxen> ueberAchsen(const Lauf& l, size_t s);

    // Across the ring, where its houses leave the row no room along it (between two axes): the
    // numbers one after the other out from the rim, in the order a reader reads them (left to
    // right, top to bottom), at the houses' joint middle or on within their sectors; only where the
    // row so runs level or upright (by the AC and DC, the MC and IC of an ordinary chart), not as a
    // stair. Without what may give way, the row that takes least of it.
    std::optional<Boxen> quer(const Lauf& l, size_t s);

    // Such rows at each step along the ring from the run's middle, either way, while the step is
    // short of `bis` degrees, and each step out from the rim up to one and a half numbers' height;
    // the cheapest first. Where `geradeNur`, only where the row runs level or upright (within 20°),
    // not as a stair. With `feiner`, the steps along the ring are no longer than a quarter of `bis`.
    std::vector<Querort> querOrte(const Lauf& l, size_t s, double bis, bool geradeNur, bool feiner = false);

    // The quadrant's numbers on the wedge between its two axes: one after the other out from the
    // rim, in the order a reader reads them (as quer), on the wedge's middle or within it, where
    // the two axes stop (at the first of them each meets, or with `amRand` at the rim). Clear of
    // everything else, and neither axis ends beside a number at its middle height, where its end
    // reads as a minus sign. Without what may give way, the row that takes least of it.
    std::optional<Boxen> aufDemKeil(const Lauf& l, size_t s, bool amRand);

    // Whether line x lies on the half-line from the centre at longitude `laenge`.
    bool aufStrahl(const QLineF& x, double laenge) const;

protected:
    // What the picture holds, with the rows set so far.
    Markenumfeld u_;
    const MVMOD2::Hausspitzen& spitzen_;
    const std::array<std::vector<QSizeF>, 13>& felder_;
    const double luecke_;
    // What may give way.
    Markenumfeld weich_;
    // While set, what may give way is kept clear of as well.
    bool mitWeich_ = true;
    // The axes a row on their wedge may stand on (aufDemKeil): they stop at its numbers.
    std::vector<QLineF> uebergehen_;
    const Nummernurteil urteil_;
};

}  // namespace morvalen::wheel::nummern
