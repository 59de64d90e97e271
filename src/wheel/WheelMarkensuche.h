#pragma once
// The placement of the year's lunation marks inside (mondmarkenSetzen): what a placement in one
// order holds (Mondsatz), and the search for one mark's place (Markensuche) in its three parts:
// the places it looks at (WheelMarkenorte.cpp), what a place does wrong and weighs
// (WheelMarkenurteil.cpp), and the choice among the orders the marks are set in
// (WheelLunationMarks.cpp). Only those files include it.
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <array>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "wheel/WheelMarks.h"
#include "wheel/WheelMarksGeometry.h"
#include "wheel/WheelParts.h"

namespace morvalen::wheel::mondsuche {

using namespace marken;

// How far a lunation's symbol may stand from its longitude along the ring, in degrees.
constexpr double kMondWeiteGrad = 20;
// What a place that far weighs in the search that keeps the marks near their longitude: more than
// its line running near a wheel line, less than anything that misleads a reader (kHart).
constexpr int kFernGewicht = 12;
// What one misleading fault of a lunation's place weighs against one that only looks crowded.
constexpr int kHart = 64;
// A place that weighs this much or more does more than look crowded or stand far along the ring.
constexpr int kNahGewicht = kHart / 2;

// The white between two boxes.
inline double luecke(const QRectF& a, const QRectF& b) {
    const double x = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
    const double y = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
    return std::sqrt(x * x + y * y);
}

// How far along the ring from longitude `laenge` point p stands, in degrees.
inline double gradVon(const Markenumfeld& u, QPointF p, double laenge) {
    return std::abs(std::remainder(laengeBei(u, p) - laenge, 360.0));
}

// The weight of what a place does wrong: 0 for none. Its line running near another mark's line
// weighs least, then near a line of the wheel: these only look crowded; then a place far along
// the ring (kFernGewicht). Each thing a reader is misled by weighs kHart times more, so that no
// sum of the first outweighs one of them: another mark's tick through its symbol or date, a line
// not its own by its disc, a line through its symbol or date, its line across a glyph, another
// mark's disc, tick or line, a text, and most its symbol or date over a text, a glyph, the ring.
// Outside the area it is no place at all: kKeiner. Every term counts up, so the order
// they are added in changes no sum below the bound a search gives (`genug`), past which the sum
// goes no further: the search only asks whether it stays below.
constexpr int kKeiner = 1 << 28;

// The weights of the single faults, each a multiple of kHart where it misleads a reader. Among
// those, what hides or strikes out what the wheel says weighs most, what a reader misreads less,
// and another mark's tick by this one's least; the lines running near others only look crowded.
//
// The symbol or the date inside the zodiac ring or over a text or a glyph: it covers what the
// wheel says there, the worst a place can do.
constexpr int kVerdeckt = 64 * kHart;
// The joining line across another mark's tick, up to its outer end, or across another mark's
// line: a reader no longer tells which tick is whose, as bad as covering a text.
constexpr int kFremderStrichGekreuzt = 64 * kHart;
// A line of the wheel through the symbol's or the date's box, or the joining line across another
// mark's disc: the mark is struck through, just short of covering something, as the line still
// reads on either side.
constexpr int kLinieDurchMarke = 48 * kHart;
// The joining line across a text: the text reads as struck out, worse than a misread mark (a
// reader loses what the text says) but it still shows under the thin line.
constexpr int kTextDurchgestrichen = 32 * kHart;
// What a reader misreads, each as bad as the others: a line not its own by the disc (taken for
// its tick), a text beside the date (read as one word with it), the date nearer another disc
// (taken for that mark's), a line's end before the date (read as a minus), the joining line
// across a glyph, the mark's own tick or line through its date or symbol.
constexpr int kFalschGelesen = 16 * kHart;
// Another mark's tick through the symbol or the date, or ending before the date: the least of
// what misleads, as the tick still leads on to its own mark past this one.
constexpr int kFremderStrichDurchMarke = 8 * kHart;
// The joining line near a line of the wheel (an axis, a cusp line) or near another mark's line:
// only crowded, the wheel's line more than a mark's, as the eye follows it across the wheel.
constexpr int kNahAnRadlinie = 4;
constexpr int kNahAnMarkenlinie = 1;

// An axis' arm as drawn: its wheel angle, the direction it runs out, and how far from the centre
// its ink starts and ends.
struct GezeichneterArm {
    double winkel;
    QPointF richtung;
    double von, bis;
};
// The axes' arms of u as its lines draw them (in pieces, and on the screen along both edges of the
// pen): the lines within a quarter of a disc's radius `R` of each arm's ray.
std::vector<GezeichneterArm> achsenArmeVon(const Markenumfeld& u, double R);
// Whether line l runs beside arm `arm`, along it (within some 15 degrees), nearer than
// u.achsenNaehe and clear of the ink the two share (u.achsenStift), for a stretch: a reader takes
// it for the axis' line drawn double.
bool nebenAchse(const Markenumfeld& u, const GezeichneterArm& arm, const QLineF& l);

// What the marks set so far in one order leave for the next.
struct Gesetztes {
    std::vector<QLineF> alleStriche;                 // every tick, known before any mark is set
    std::vector<QLineF> markenLinien;                // the ticks and lines of the marks set
    std::vector<QLineF> linienBisZurScheibe;         // their joining lines, on to their discs' edges
    std::vector<std::pair<QRectF, QRectF>> zeichen;  // their discs and dates
};

// A place nearer the zodiac than the tick's end (where the ring beyond is full) has a tick of its
// own that ends a mark's height short of it, or at the zodiac's outer circle.
struct Innenstrich {
    std::vector<QLineF> teile;
    QPointF ende;
};

// A place a mark may take: its symbol's centre, the symbol's and the date's boxes, the line that
// joins the symbol to its tick where it stands off it, and that tick (shorter than the whole one,
// which ends where the symbol stands beyond it, or not).
struct Platz {
    QPointF p;
    QRectF scheibe, datum;
    std::optional<QLineF> linie;
    const std::vector<QLineF>* tick = nullptr;
    bool kurz = false;
};

// A mark's place as its search found it (its line kept where the drawing leaves it out), with its
// tick, and the weight of what it did wrong there.
struct Gefunden {
    Platz x;  // (x.tick is left empty: the tick is `tick`)
    std::vector<QLineF> tick;
    int gewicht = 0;
    Platz platz() const {
        Platz p = x;
        p.tick = &tick;
        return p;
    }
};

// What lies near a place: the near texts, glyphs, lines and other marks' ticks (by their index)
// of a search, or the part of them near one ray of places.
struct Nahes {
    std::span<const QRectF> texte, glyphen;
    std::span<const QLineF> linien;
    std::span<const size_t> striche;
};

// A place a mark looks at: the ray it lies on (half degrees from the mark's longitude), its
// distance from where the wheel puts the mark, its point on the wheel, how far along the ring it
// stands in degrees, and the weight of what its symbol and date do per variant and its symbol
// alone (each -1 until asked).
struct Ort {
    int j;
    double entfernung;
    QPointF punkt;
    double grad = -1;
    int eigen = -1;  // whether the disc there reads as its lunation's (-1 until asked)
    std::array<int, 4> fehler{-1, -1, -1, -1};
    int scheibe = -1;
};

// A ring of places to look along: its radius, the tick its places end at (an index of the
// search's shorter ticks, -1: the whole tick), and where the index of its first place in the
// places' table is kept (-1 until its places are measured: the rings of the first search share
// theirs with the second).
struct Ring {
    double r;
    int innen;
    int* erster;
};

// One placement of the year's marks in one order: each mark in its turn takes the place its
// search finds among what the wheel and the marks before it hold.
struct Mondsatz {
    const platform::Surface& s;
    const std::vector<Mondereignis>& ereignisse;
    double R;         // the disc's radius
    QPointF versatz;  // the symbol's drawing position from its point on the ring
    // The room a line keeps from a text, so that its end never reads as part of it, and how far
    // left of a text's middle a line's end still reads as a minus sign in front of it.
    double textluft = 0;
    double minusweite = 0;
    // What a place farther along the ring than kMondWeiteGrad weighs in the search (the first
    // search leaves it out).
    int fernGewicht = 0;
    // Places to look at first, by mark: where another mark stood whose line crossed its own.
    std::map<int, QPointF> vorgabe;
    // The wheel angle each mark's tick is drawn at, by mark (where not given, its longitude's).
    // A lunation whose tick would run beside an axis, along it (a fraction of a degree off it), has
    // its tick on the axis' line instead: there its ink merges with the axis' and still marks its
    // place, where beside it it would read as the axis drawn double.
    std::vector<double> strichWinkel{};
    // The places' table of the searches (kept from mark to mark and from order to order for its
    // room).
    mutable std::vector<Ort> orte{};

    struct Ergebnis {
        std::vector<Mondmarke> marken;
        // Each mark's place as its search found it, in the order of `marken`.
        std::vector<Gefunden> gefunden;
        int fehlersumme = 0;  // the weights of what the marks' places do wrong, summed
        int schwer = 0;       // the marks that mislead: a line across a text or another mark's tick or
                              // line, far off their longitude
        // The marks whose line crosses another's tick or line, each with the mark it crosses.
        std::vector<std::pair<int, int>> paare;
        std::vector<int> folge;  // the order they were set in
        // The marks left out: no place where they read as their own.
        std::vector<int> ausgelassen;
        bool besserAls(const Ergebnis& o) const {
            return schwer != o.schwer ? schwer < o.schwer : fehlersumme < o.fehlersumme;
        }
        Markenumfeld u;
    };

    // Whether line l crosses or touches tick t, or passes near its outer end, where the eye takes
    // the line for the tick's own.
    static bool amStrich(const QLineF& l, const QLineF& t, double luft) {
        return naeherAls(l, t, luft) || punktAbstand(t.p2(), l) < 3 * luft;
    }

    // Line j without its first steps: where its tick runs close by an axis or another tick, as a
    // mark's at the MC does, it keeps its distance from there on, and a tick at the same longitude
    // ends where it starts.
    static QLineF ohneAnfang(const QLineF& j, double luft) {
        return QLineF(j.pointAt(std::min(0.5, 3 * luft / std::max(j.length(), 1e-9))), j.p2());
    }

    // Line l, which points at a disc's centre, carried on to the disc's edge.
    QLineF bisZurScheibe(const QLineF& l, QPointF mitte) const {
        QLineF z(l.p1(), mitte);
        z.setLength(std::max(0.0, z.length() - R));
        return z;
    }

    // The tick at wheel angle a from the zodiac's inner circle out to radius `bis`, without its
    // stretches across a glyph, stopping short of the first text it would meet (by `mehr` more
    // than a line keeps from a text: from there a joining line may turn aside past the text).
    std::vector<QLineF> strich(const Markenumfeld& u, double a, double bis, QPointF& ende, double mehr = 0) const;

    // The marks in the order `folge`, each set after the ones before it.
    Ergebnis setzen(Markenumfeld u, const std::vector<int>& folge) const;

    // Mark i at place x, whose faults weigh `gewicht`, into the result, the picture and what
    // the marks after it keep clear of.
    void eintragen(Ergebnis& e, Markenumfeld& u, Gesetztes& g, int i, const Platz& x, int gewicht) const;

    // The wheel angle mark i's tick is drawn at.
    double winkelDesStrichs(const Markenumfeld& u, size_t i) const {
        return i < strichWinkel.size() ? strichWinkel[i] : u.winkel(ereignisse[i].laenge);
    }
    // The ticks' angles for the wheel of u, before any mark is set (strichWinkel).
    void strichWinkelSetzen(const Markenumfeld& u);

    // What the marks keep clear of before any is set: every tick.
    Gesetztes anfangen(const Markenumfeld& u) const;
    // Mark i at place x as it is drawn: where even the place that does least wrong has its line
    // across a text, it stands without it (a text struck through misleads more than a mark beside
    // its tick).
    Mondmarke marke(const Markenumfeld& u, int i, const Platz& x, int gewicht) const;
    // Mark m into the picture and into what the marks after it keep clear of.
    void einsetzen(Markenumfeld& u, Gesetztes& g, const Mondmarke& m) const;
    // Mark n of e (an index of its marks) set anew where all the others stand: whether it found a
    // place there that does less wrong than its own, which it then takes. (e.u stays as it was.)
    bool umsetzen(const Markenumfeld& basis, Ergebnis& e, size_t n) const;
};

// The search for one mark's place among what is set so far: the nearest place that does nothing
// wrong, else the one that does least. It looks in four steps, each only where the steps before
// found no place free of faults:
//   1. where another mark stood whose line crossed this one's (Mondsatz::vorgabe), then outward
//      from where the wheel puts the symbol, along rings of places half a degree apart, the date
//      on the side the wheel gives it or on the other;
//   2. the date also beside the symbol where it goes under it and under where it goes beside,
//      and rings nearer the zodiac than the tick's end, each with a shorter tick of its own;
//   3. the tick ending at the zodiac's outer circle or on the way out, or inside the ring beyond
//      the signs' glyphs, the line from there finding its way past the labels just outside it;
//   4. the places around the one that does least wrong, closer together than the rings' and rays'.
class Markensuche {
public:
    Markensuche(const Mondsatz& satz, const Markenumfeld& u, const Gesetztes& g, int i);
    Markensuche(const Markensuche&) = delete;
    Markensuche& operator=(const Markensuche&) = delete;

    // The place found, and the weight of what it does wrong (its tick lives as long as the
    // search); nothing where no place reads as the lunation's.
    std::optional<std::pair<Platz, int>> suchen();
    // The weight of what place x does wrong among what this search keeps clear of.
    int gewicht(const Platz& x) { return fehler(x, kKeiner); }

private:
    // The places looked at (WheelMarkenorte.cpp): what lies near them, the place at a point of the
    // wheel with a variant of the date's side and a tick, the rings of places nearest first, and
    // the four steps of the search.
    void naheSammeln();
    void strahlenSammeln();
    Nahes naheAm(int j) const;
    Platz platzBei(QPointF punkt, int variante = 0, int innen = -1);
    int ringOrte(double r);
    template <class Weiter>
    void nachEntfernung(std::vector<Ring>& rs, const Weiter& weiterGruppe);
    bool pruefen(int ort, int variante, int innen);
    void vorgabePruefen();
    void nachAussen(std::vector<Ring>& rs);
    void mitInnenstrichen(std::vector<Ring>& rs);
    void mitKuerzeremStrich();
    void verfeinern();

    // What a place does wrong and what that weighs (WheelMarkenurteil.cpp).
    int kasten(const QRectF& b, int f, int genug, const Nahes& nahe) const;
    int symbolFehler(const QRectF& b, int genug, const Nahes& nahe) const;
    int amOrt(const Platz& x, int genug, const Nahes& nahe, int* scheibeGemerkt);
    int linienFehler(const QLineF& j, QPointF zu, int genug);
    int fehler(const Platz& x, int genug, int* gemerkt = nullptr, const Nahes* nahe = nullptr,
               int* scheibeGemerkt = nullptr);
    // Whether a disc whose symbol stands at p reads as the lunation's: the one test of every label.
    bool eigen(QPointF p) const;
    // Whether line l runs beside an axis, along it, nearer than u.achsenNaehe for a stretch: a
    // reader takes it for the axis' line.
    bool anAchse(const QLineF& l) const;
    bool anAchse(const std::vector<QLineF>& tick);
    // Whether line l (or a piece of the tick) runs along one of `fremdeLinien`, on it or beside it
    // nearer than u.achsenNaehe for a stretch: a reader takes the mark for that point's.
    bool anFremderLinie(const QLineF& l) const;
    bool anFremderLinie(const std::vector<QLineF>& tick);

    const Mondsatz& satz;
    const Markenumfeld& u;
    const Gesetztes& g;
    const int i;
    const Mondereignis& ev;
    const double R;
    const QPointF versatz;
    const double textluft, minusweite, blank;

    const double a;        // the mark's wheel angle
    const double aStrich;  // the wheel angle its tick is drawn at (Mondsatz::strichWinkel)
    const Leseumfeld lese;
    const Lesart lesart;
    QPointF ende;  // where its tick ends
    std::vector<QLineF> tick;
    double fH;                             // the height of an eclipse's "F" under its disc
    QSizeF datum;                          // its date's size
    bool daneben;                          // where the wheel puts it: its date beside the symbol, not under it
    std::deque<Innenstrich> innenStriche;  // the shorter ticks (a place found keeps pointing at its tick)
    // The axes' outer ends as drawn, each with the direction the axis runs out there.
    std::vector<std::pair<QPointF, QPointF>> achsenEnden;
    // Each axis' arm as drawn, and of each tick looked at, whether it runs along one.
    std::vector<GezeichneterArm> achsenArme;
    std::map<const std::vector<QLineF>*, bool> strichAnAchse;
    // The other points' lines out beyond the zodiac ring near the places (a second chart's
    // connectors, its axes' label lines), and of each tick looked at, whether it runs along one.
    std::vector<QLineF> fremdeLinien;
    std::map<const std::vector<QLineF>*, bool> strichAnFremder;

    // Where the wheel puts the symbol, how many rays of places the search looks along either way
    // (half a degree apart: up to 45 degrees, or a little beyond the area's limit), and how many
    // rings out within the reach.
    double r0;
    int jMax, strahlen, ringe;

    // What lies near the places looked at, as far in and out as the searches look: only that can
    // touch a mark set there or its line, the rest of the page is left out of the weighing (the
    // same result, far less work).
    std::vector<QRectF> texte, glyphen;
    std::vector<QLineF> linien;
    std::vector<size_t> striche;
    std::vector<std::pair<QRectF, QRectF>> nachbarn;  // the marks set near them
    std::vector<double> nachbarLuecke;                // the white between each one's date and disc
    double rand = 0;  // how far from a place's point on the wheel its boxes and their room reach

    // The same ray by ray: what lies within `rand` of a place on it; ray j's share of each list
    // starts at strahlAb[j + jMax] and ends where the next one's starts.
    std::vector<double> cosB, sinB;
    double cosA, sinA;
    std::vector<QRectF> strahlTexte, strahlGlyphen;
    std::vector<QLineF> strahlLinien;
    std::vector<size_t> strahlStriche;
    std::vector<std::array<size_t, 4>> strahlAb;

    // The line to a moved symbol is the same for each variant of a place with the same tick: the
    // last one made, and what it does wrong whatever the date's place.
    QPointF linieVon, linieZu;
    std::optional<QLineF> linieDa;
    bool linieBekannt = false;
    QLineF letzteLinie;
    int letzterFehler = -1;
    bool letzterGanz = false;  // (else it stopped once it reached the bound it was asked about)

    // Where the first place of each ring is kept: the outward rings of the first step (which the
    // second looks along again), and the rings of the other steps.
    std::vector<int> aussenErster;
    std::deque<int> eigeneErster;
    // The walk along the places nearest first (nachEntfernung): each ring's places in order, the
    // places as near handed on at once, and the two halves of a ring before they are merged.
    struct Eintrag {
        double entfernung;
        int schluessel, ort, innen;
    };
    std::vector<std::vector<Eintrag>> laeufe;
    std::vector<Eintrag> gruppe, rechts, links;

    // The place that does least wrong so far, and the weight of that; its point on the wheel and
    // its tick.
    std::optional<Platz> bester;
    int wenigste = kKeiner;
    QPointF besterPunkt;
    int besterStrich = -1;
};

}  // namespace morvalen::wheel::mondsuche
