// The year's lunation marks over the wheel (mondmarkenSetzen).
#include "wheel/WheelMarks.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <iterator>
#include <map>
#include <numeric>
#include <span>

#include "astro/MVMOD1.h"
#include "config/DateTime.h"
#include "horoscope/clHoroskop.h"
#include "platform/widgets/Surface.h"
#include "wheel/WheelGeometry.h"
#include "wheel/WheelMarksGeometry.h"
#include "wheel/WheelParts.h"

namespace morvalen::wheel {

using namespace marken;

namespace {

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
double luecke(const QRectF& a, const QRectF& b) {
    const double x = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
    const double y = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
    return std::sqrt(x * x + y * y);
}

// How far along the ring from longitude `laenge` point p stands, in degrees.
double gradVon(const Markenumfeld& u, QPointF p, double laenge) {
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

std::vector<QLineF> Mondsatz::strich(const Markenumfeld& u, double a, double bis, QPointF& ende, double mehr) const {
    QLineF l(u.at(a, u.zodiakInnen), u.at(a, bis));
    double zuerst = 1;
    const double rand = textluft + mehr;
    for (const QRectF& t : u.texte)
        if (const auto st = strecke(l, weiter(t, rand))) {
            // Where the end would stand left of the text at its mid-height, it keeps farther off.
            double t0 = st->first;
            if (liestSichAlsMinus(QLineF(l.p1(), l.pointAt(t0)), t, minusweite))
                if (const auto w = strecke(l, t.adjusted(-minusweite - rand, -rand, rand, rand))) t0 = w->first;
            zuerst = std::min(zuerst, t0);
        }
    l.setP2(l.pointAt(zuerst));
    ende = l.p2();
    std::vector<std::pair<double, double>> ueberGlyphen;
    for (const QRectF& g : u.glyphen)
        if (const auto st = strecke(l, weiter(g, u.luft))) ueberGlyphen.push_back(*st);
    std::sort(ueberGlyphen.begin(), ueberGlyphen.end());
    std::vector<QLineF> teile;
    double von = 0;
    for (const auto& [t0, t1] : ueberGlyphen) {
        if (t0 > von) teile.emplace_back(l.pointAt(von), l.pointAt(t0));
        von = std::max(von, t1);
    }
    if (von < 1) teile.emplace_back(l.pointAt(von), l.p2());
    return teile;
}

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
    void naheSammeln();
    void strahlenSammeln();
    Platz platzBei(QPointF punkt, int variante = 0, int innen = -1);
    int kasten(const QRectF& b, int f, int genug, const Nahes& nahe) const;
    int symbolFehler(const QRectF& b, int genug, const Nahes& nahe) const;
    int amOrt(const Platz& x, int genug, const Nahes& nahe, int* scheibeGemerkt);
    int linienFehler(const QLineF& j, QPointF zu, int genug);
    int fehler(const Platz& x, int genug, int* gemerkt = nullptr, const Nahes* nahe = nullptr,
               int* scheibeGemerkt = nullptr);
    Nahes naheAm(int j) const;
    int ringOrte(double r);
    template <class Weiter>
    void nachEntfernung(std::vector<Ring>& rs, const Weiter& weiterGruppe);
    bool pruefen(int ort, int variante, int innen);
    void vorgabePruefen();
    void nachAussen(std::vector<Ring>& rs);
    void mitInnenstrichen(std::vector<Ring>& rs);
    void mitKuerzeremStrich();
    void verfeinern();
    // Whether a disc whose symbol stands at p reads as the lunation's: the one test of every label.
    bool eigen(QPointF p) const;
    // Whether line l runs beside an axis, along it, nearer than u.achsenNaehe for a stretch: a
    // reader takes it for the axis' line.
    bool anAchse(const QLineF& l) const;
    bool anAchse(const std::vector<QLineF>& tick);

    const Mondsatz& satz;
    const Markenumfeld& u;
    const Gesetztes& g;
    const int i;
    const Mondereignis& ev;
    const double R;
    const QPointF versatz;
    const double textluft, minusweite, blank;

    const double a;  // the mark's wheel angle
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
    // Each axis' arm: the direction it runs out, and how far from the centre its ink starts and
    // ends; and of each tick looked at, whether it runs along one.
    struct Achsenarm {
        QPointF richtung;
        double von, bis;
    };
    std::vector<Achsenarm> achsenArme;
    std::map<const std::vector<QLineF>*, bool> strichAnAchse;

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

Markensuche::Markensuche(const Mondsatz& satz, const Markenumfeld& u, const Gesetztes& g, int i)
    : satz(satz),
      u(u),
      g(g),
      i(i),
      ev(satz.ereignisse[static_cast<size_t>(i)]),
      R(satz.R),
      versatz(satz.versatz),
      textluft(satz.textluft),
      minusweite(satz.minusweite),
      blank(satz.s.TextWidth(QStringLiteral(" "))),
      a(u.winkel(ev.laenge)),
      lese{u.mitte, u.zodiakAussen, u.achsen, {}, {}, {}},
      lesart{Lesart::Art::Laenge, a, a, std::nullopt, kLeseWeiteGrad * kGrad} {
    tick = satz.strich(u, a, u.markenRadius, ende);
    const bool finsternis = ev.glyphe == 102 || ev.glyphe == 103;
    fH = finsternis ? satz.s.TextHeight(QStringLiteral("F")) : 0;
    datum = QSizeF(satz.s.TextWidth(ev.datum), satz.s.TextHeight(ev.datum));
    daneben = std::fabs(std::sin(a)) > 0.5;
    r0 = 1.05 * u.markenRadius;
    // (A limit of the area's leaves out what lies well beyond it.)
    jMax = u.mondGrenzeGrad > 0 ? std::min(90, static_cast<int>(std::ceil(2 * u.mondGrenzeGrad)) + 8) : 90;
    strahlen = 2 * jMax + 1;
    ringe = std::clamp(static_cast<int>(u.reichweite / (0.5 * R)), 0, 40);
    naheSammeln();
    strahlenSammeln();
    aussenErster.assign(static_cast<size_t>(ringe) + 1, -1);
    // Of the lines along each axis' arm (drawn in pieces, and on the screen along both edges of its
    // pen), the point farthest out.
    for (const double arm : u.achsen) {
        const QPointF richtung(-std::cos(arm), std::sin(arm));
        double weitest = -1, naechst = -1;
        for (const QLineF& l : u.linien) {
            const auto aufArm = [&](QPointF p) {
                const QPointF v = p - u.mitte;
                return QPointF::dotProduct(v, richtung) > 0 &&
                       std::abs(v.x() * richtung.y() - v.y() * richtung.x()) < 0.25 * R;
            };
            if (aufArm(l.p1()) && aufArm(l.p2()))
                for (const QPointF p : {l.p1(), l.p2()}) {
                    const double entlang = QPointF::dotProduct(p - u.mitte, richtung);
                    weitest = std::max(weitest, entlang);
                    naechst = naechst < 0 ? entlang : std::min(naechst, entlang);
                }
        }
        if (weitest > u.zodiakInnen) achsenEnden.emplace_back(u.mitte + richtung * weitest, richtung);
        if (weitest > 0) achsenArme.push_back({richtung, naechst, weitest});
    }
}

bool Markensuche::eigen(QPointF p) const {
    return liestAlsEigenes(lese, lesart, QRectF(p.x() - R, p.y() - R, 2 * R, 2 * R));
}

bool Markensuche::anAchse(const QLineF& l) const {
    const double n = u.achsenNaehe;
    if (n <= 0 || l.length() <= 0) return false;
    const QPointF d = l.p2() - l.p1(), v = l.p1() - u.mitte;
    for (const Achsenarm& arm : achsenArme) {
        const QPointF& e = arm.richtung;
        const QPointF quer(-e.y(), e.x());
        // (Crossing it, a line only meets the axis: along it, it runs within some 15 degrees of it.)
        if (std::abs(QPointF::dotProduct(d, e)) < std::cos(15 * kGrad) * l.length()) continue;
        // The part of l (t from 0 to 1) beside the arm on either side: along it within its ink's
        // reach, across it beyond the ink the two share and within n. Each bound is linear in t.
        const double s0 = QPointF::dotProduct(v, e), s1 = QPointF::dotProduct(d, e);
        const double q0 = QPointF::dotProduct(v, quer), q1 = QPointF::dotProduct(d, quer);
        for (const double seite : {1.0, -1.0}) {
            double von = 0, bis = 1;
            const auto zwischen = [&](double a0, double a1, double unten, double oben) {
                if (std::abs(a1) < 1e-12) {
                    if (a0 < unten || a0 > oben) bis = -1;
                    return;
                }
                double t0 = (unten - a0) / a1, t1 = (oben - a0) / a1;
                if (t0 > t1) std::swap(t0, t1);
                von = std::max(von, t0);
                bis = std::min(bis, t1);
            };
            zwischen(s0, s1, arm.von, arm.bis);
            zwischen(seite * q0, seite * q1, u.achsenStift, n);
            if (bis > von && (bis - von) * l.length() >= 3 * n) return true;
        }
    }
    return false;
}

bool Markensuche::anAchse(const std::vector<QLineF>& t) {
    const auto [wo, neu] = strichAnAchse.try_emplace(&t, false);
    if (neu) wo->second = std::any_of(t.begin(), t.end(), [&](const QLineF& l) { return anAchse(l); });
    return wo->second;
}

// What lies near any place the search looks at.
void Markensuche::naheSammeln() {
    const double rAussen = r0 + ringe * 0.5 * R;
    QRectF feld;
    for (int j = -jMax; j <= jMax; ++j)
        for (const double r : {u.zodiakInnen, rAussen}) {
            const QPointF p = u.at(a + j * kGrad / 2, r);
            feld |= QRectF(p, QSizeF(1e-9, 1e-9));
        }
    rand = std::hypot(versatz.x(), versatz.y()) + 2 * R + fH + datum.width() + datum.height() + blank +
           4 * std::max({u.luft, textluft, minusweite}) + 1;
    feld = weiter(feld, rand);
    // (A box or line without width or height still counts where it lies.)
    const auto nahBox = [&](const QRectF& r) { return weiter(r.normalized(), 1e-6).intersects(feld); };
    const auto nah = [&](const QLineF& l) { return nahBox(QRectF(l.p1(), l.p2())); };
    for (const QRectF& t : u.texte)
        if (nahBox(t)) texte.push_back(t);
    for (const QRectF& gl : u.glyphen)
        if (nahBox(gl)) glyphen.push_back(gl);
    for (const QLineF& l : u.linien)
        if (nah(l)) linien.push_back(l);
    for (size_t k = 0; k < g.alleStriche.size(); ++k)
        if (static_cast<int>(k) != i && nah(g.alleStriche[k])) striche.push_back(k);
    for (const auto& [scheibe, datum] : g.zeichen)
        if (nahBox(scheibe) || nahBox(datum)) {
            nachbarn.emplace_back(scheibe, datum);
            nachbarLuecke.push_back(luecke(datum, scheibe));
        }
}

// What lies near the places of each ray: what comes within `rand` of the ray, as far in and out
// as the searches look.
void Markensuche::strahlenSammeln() {
    cosB.resize(static_cast<size_t>(strahlen));
    sinB.resize(static_cast<size_t>(strahlen));
    for (int j = -jMax; j <= jMax; ++j) {
        const double b = a + j * kGrad / 2;
        cosB[static_cast<size_t>(j + jMax)] = std::cos(b);
        sinB[static_cast<size_t>(j + jMax)] = std::sin(b);
    }
    cosA = std::cos(a);
    sinA = std::sin(a);
    const double rAussen = r0 + ringe * 0.5 * R;
    // The reach of a box, and the rays it may meet: those within the angle its corners span seen
    // from the centre (where the centre lies well outside it, so that the angle is less than a
    // half turn), two rays more either side against rounding.
    struct Reichweite {
        QRectF feld;
        int von, bis;
    };
    const auto reichweite = [&](const QRectF& box) {
        const QRectF e = weiter(box.normalized(), rand + 1e-6);
        if (weiter(e, 1).contains(u.mitte)) return Reichweite{e, -jMax, jMax};
        double von = kWheelPi, bis = -kWheelPi;
        for (const QPointF c : {e.topLeft(), e.topRight(), e.bottomLeft(), e.bottomRight()}) {
            const QPointF d = c - u.mitte;
            const double w = std::remainder(std::atan2(d.y(), -d.x()) - a, 2 * kWheelPi);
            von = std::min(von, w);
            bis = std::max(bis, w);
        }
        // (Corners on either side of the turn opposite the mark: every ray, as where the angle is
        // wide.)
        if (bis - von > kWheelPi / 2) return Reichweite{e, -jMax, jMax};
        return Reichweite{e, static_cast<int>(std::floor(von / (kGrad / 2))) - 2,
                          static_cast<int>(std::ceil(bis / (kGrad / 2))) + 2};
    };
    std::vector<Reichweite> wTexte, wGlyphen, wLinien, wStriche;
    for (const QRectF& t : texte) wTexte.push_back(reichweite(t));
    for (const QRectF& gl : glyphen) wGlyphen.push_back(reichweite(gl));
    for (const QLineF& l : linien) wLinien.push_back(reichweite(QRectF(l.p1(), l.p2())));
    for (const size_t k : striche) wStriche.push_back(reichweite(QRectF(g.alleStriche[k].p1(), g.alleStriche[k].p2())));
    for (int j = -jMax; j <= jMax; ++j) {
        strahlAb.push_back({strahlTexte.size(), strahlGlyphen.size(), strahlLinien.size(), strahlStriche.size()});
        const double cb = cosB[static_cast<size_t>(j + jMax)], sb = sinB[static_cast<size_t>(j + jMax)];
        const QLineF strahl(u.mitte.x() - u.zodiakInnen * cb, u.mitte.y() + u.zodiakInnen * sb,
                            u.mitte.x() - rAussen * cb, u.mitte.y() + rAussen * sb);
        const auto naheBei = [&](const Reichweite& w) {
            return j >= w.von && j <= w.bis && strecke(strahl, w.feld).has_value();
        };
        for (size_t n = 0; n < texte.size(); ++n)
            if (naheBei(wTexte[n])) strahlTexte.push_back(texte[n]);
        for (size_t n = 0; n < glyphen.size(); ++n)
            if (naheBei(wGlyphen[n])) strahlGlyphen.push_back(glyphen[n]);
        for (size_t n = 0; n < linien.size(); ++n)
            if (naheBei(wLinien[n])) strahlLinien.push_back(linien[n]);
        for (size_t n = 0; n < striche.size(); ++n)
            if (naheBei(wStriche[n])) strahlStriche.push_back(striche[n]);
    }
    strahlAb.push_back({strahlTexte.size(), strahlGlyphen.size(), strahlLinien.size(), strahlStriche.size()});
}

Nahes Markensuche::naheAm(int j) const {
    const auto& [t0, g0, l0, s0] = strahlAb[static_cast<size_t>(j + jMax)];
    const auto& [t1, g1, l1, s1] = strahlAb[static_cast<size_t>(j + jMax) + 1];
    return Nahes{std::span<const QRectF>(strahlTexte).subspan(t0, t1 - t0),
                 std::span<const QRectF>(strahlGlyphen).subspan(g0, g1 - g0),
                 std::span<const QLineF>(strahlLinien).subspan(l0, l1 - l0),
                 std::span<const size_t>(strahlStriche).subspan(s0, s1 - s0)};
}

// The mark at `punkt` (the place's point on the wheel, the symbol's before its offset), its tick
// the whole one or shorter tick `innen`. Variant 0 sets the date where the wheel puts it, 1 on the
// other side; 2 and 3 the same with the date beside the symbol and under it swapped.
Platz Markensuche::platzBei(QPointF punkt, int variante, int innen) {
    Platz x;
    const bool anders = variante % 2 != 0;
    x.p = punkt + versatz;
    x.scheibe = QRectF(x.p.x() - R, x.p.y() - R, 2 * R, 2 * R + fH);
    x.tick = innen < 0 ? &tick : &innenStriche[static_cast<size_t>(innen)].teile;
    x.kurz = innen >= 0;
    const QPointF von = innen < 0 ? ende : innenStriche[static_cast<size_t>(innen)].ende;
    // Right of the symbol in the upper and lower part of the wheel, under it near the ascendant
    // and the descendant; where that is taken, or the line that leads to a moved symbol would run
    // across its date, left of it or above it.
    if (daneben == (variante < 2))
        x.datum = QRectF(QPointF(anders ? x.p.x() - R - blank / 2 - datum.width() : x.p.x() + R + blank / 2,
                                 x.p.y() - datum.height() / 2),
                         datum);
    else
        x.datum = QRectF(
            QPointF(x.p.x() - datum.width() / 2, anders ? x.p.y() - R - datum.height() : x.scheibe.bottom()), datum);
    if (!linieBekannt || !gleich(von, linieVon) || !gleich(x.p, linieZu)) {
        const QPointF d = x.p - von;
        const double l = std::hypot(d.x(), d.y());
        linieDa.reset();
        if (l > 1.5 * R) linieDa = QLineF(von, von + d * ((l - 1.3 * R) / l));
        linieVon = von;
        linieZu = x.p;
        linieBekannt = true;
    }
    x.linie = linieDa;
    return x;
}

// What the symbol's box or the date's does wrong, added to f.
int Markensuche::kasten(const QRectF& b, int f, int genug, const Nahes& nahe) const {
    if (!u.bereich.contains(b)) return kKeiner;
    const double nx = std::clamp(u.mitte.x(), b.left(), b.right()) - u.mitte.x();
    const double ny = std::clamp(u.mitte.y(), b.top(), b.bottom()) - u.mitte.y();
    // Outside the zodiac ring: its outer circle runs through nothing set there. (Where the circle's
    // ink reaches beyond it, half the gap from that: the round edge leaves a box's corner by it
    // more white than a straight line would.)
    const double ring = u.zodiakAussen + std::max(u.luft, u.kreisStift + u.luft / 2);
    if (nx * nx + ny * ny < ring * ring) f += kVerdeckt;
    if (f >= genug) return f;
    if (beruehrt(b, nahe.texte, u.luft) || beruehrt(b, nahe.glyphen, u.luft)) f += kVerdeckt;
    if (f >= genug) return f;
    const QRectF um = weiter(b, u.luft);
    for (const QLineF& l : nahe.linien)
        if (schneidet(l, um)) f += kLinieDurchMarke;
    return f;
}

// What the symbol's box does wrong: what any box does, and where a line not its own (an axis,
// another mark's tick or line, a table's rule) runs nearer it than half the disc's radius, the
// disc sits on that line, and a reader takes it for the line's.
int Markensuche::symbolFehler(const QRectF& b, int genug, const Nahes& nahe) const {
    // (Its ink by the area's edge reads as cut off: no place at all.)
    if (u.scheibenRand > 0 && !u.bereich.contains(weiter(b, u.scheibenRand))) return kKeiner;
    int f = kasten(b, 0, genug, nahe);
    if (f >= genug) return f;
    const QRectF um = weiter(b, u.luft), nah = weiter(b, 0.5 * R);
    // (Another mark's line that leaves from beside it starts at the tick they share: it leads away.)
    const auto vonHier = [&](const QLineF& l) {
        return nah.contains(l.p1()) &&
               std::find(g.markenLinien.begin(), g.markenLinien.end(), l) != g.markenLinien.end();
    };
    // (An axis, a cusp line, a table's frame, another mark's tick or line by the disc reads as the
    // disc's own line: a reader takes the wrong one for its tick.)
    for (const QLineF& l : nahe.linien)
        if (!schneidet(l, um) && schneidet(l, nah) && !vonHier(l)) f += kFalschGelesen;
    for (const size_t k : nahe.striche)
        if (!schneidet(g.alleStriche[k], um) && schneidet(g.alleStriche[k], nah)) f += kFalschGelesen;
    // An axis whose outer end stands before the disc within two of its radii, pointing at it, leads
    // the eye on into the disc: it reads as the axis' mark.
    const QPointF c(b.center().x(), b.top() + R);
    for (const auto& [ende, richtung] : achsenEnden) {
        const QPointF v = c - ende;
        const double entlang = QPointF::dotProduct(v, richtung);
        if (std::abs(v.x() * richtung.y() - v.y() * richtung.x()) < R + u.luft && entlang > 0 && entlang < 3 * R)
            f += kFalschGelesen;
    }
    return f;
}

// What the symbol and the date do wrong wherever their tick ends: a place looked at again with
// another tick (or a lower `genug`) needs it only once. The symbol's box is the same in every
// variant of a place: `scheibeGemerkt` keeps what it does wrong. Where the symbol or the date
// leaves the area, the weight is kKeiner, or (while looking) at least `genug`.
int Markensuche::amOrt(const Platz& x, int genug, const Nahes& nahe, int* scheibeGemerkt) {
    int f = scheibeGemerkt && *scheibeGemerkt >= 0 ? *scheibeGemerkt : symbolFehler(x.scheibe, genug, nahe);
    if (scheibeGemerkt) *scheibeGemerkt = f;
    if (f >= genug) return f;
    f = kasten(x.datum, f, genug, nahe);
    if (f >= genug) return f;
    // A text beside the date on its line nearer than a blank reads as one word with it (a house
    // number before "29.6" as "829.6", two dates as one).
    for (const QRectF& t : nahe.texte)
        if (t.bottom() > x.datum.top() + x.datum.height() / 4 && t.top() < x.datum.bottom() - x.datum.height() / 4 &&
            std::max(t.left() - x.datum.right(), x.datum.left() - t.right()) < blank)
            f += kFalschGelesen;
    if (f >= genug) return f;
    // A reader takes a date for the mark of the disc nearest to it: its own, by half a line at
    // least, and no other mark's date stands as near to this disc.
    const double eigene = luecke(x.datum, x.scheibe);
    for (size_t n = 0; n < nachbarn.size(); ++n) {
        const auto& [scheibe, datum] = nachbarn[n];
        if (luecke(x.datum, scheibe) <= eigene + 2 * textluft ||
            luecke(datum, x.scheibe) <= nachbarLuecke[n] + 2 * textluft)
            f += kFalschGelesen;
    }
    if (f >= genug) return f;
    // Any line's end just left of the date reads as a minus; a line that ends by it anywhere else,
    // nearer than a fifth of its height, reads as leading to it.
    const QRectF amDatum = weiter(x.datum, 0.2 * x.datum.height()), imDatum = weiter(x.datum, u.luft);
    for (const QLineF& l : nahe.linien)
        if (liestSichAlsMinus(l, x.datum, minusweite) ||
            ((amDatum.contains(l.p1()) || amDatum.contains(l.p2())) && !schneidet(l, imDatum)))
            f += kFalschGelesen;
    for (const size_t k : nahe.striche)
        if ((schneidet(g.alleStriche[k], weiter(x.scheibe, u.luft)) ||
             schneidet(g.alleStriche[k], weiter(x.datum, u.luft)) ||
             liestSichAlsMinus(g.alleStriche[k], x.datum, minusweite)))
            f += kFremderStrichDurchMarke;
    return f;
}

// What the line j that joins a moved symbol (at `zu`) to its tick does wrong whatever the date's
// place: the variants of a place with the same tick have the same line, weighed once. (`zu`
// follows from the line: it points there and stops short of it by as much every time.) It stops
// once the weight reaches `genug`, the most decisive first: the search asks only whether it stays
// below.
int Markensuche::linienFehler(const QLineF& j, QPointF zu, int genug) {
    if (letzterFehler >= 0 && gleich(j.p1(), letzteLinie.p1()) && gleich(j.p2(), letzteLinie.p2()) &&
        (letzterGanz || letzterFehler >= genug))
        return letzterFehler;
    letzteLinie = j;
    letzterGanz = false;
    int& f = letzterFehler;
    f = 0;
    // (Beside an axis, along it, it reads as the axis' line.)
    if (anAchse(j)) f += kFalschGelesen;
    // (A text it runs across reads as struck out.)
    for (const QRectF& t : texte)
        if (schneidet(j, weiter(t, textluft)) || liestSichAlsMinus(j, t, minusweite)) f += kTextDurchgestrichen;
    if (f >= genug) return f;
    // (Across another mark's disc it strikes that mark through: as bad as that disc set on the
    // line, whichever of the two was set first.)
    const auto scheibe = [&](const QRectF& gl) {
        return std::any_of(nachbarn.begin(), nachbarn.end(), [&](const auto& n) { return n.first == gl; });
    };
    for (const QRectF& gl : glyphen)
        if (schneidet(j, weiter(gl, u.luft))) f += scheibe(gl) ? kLinieDurchMarke : kFalschGelesen;
    if (f >= genug) return f;
    // Across another mark's tick, or up to it, a reader no longer tells which tick is whose: the
    // eye follows the line on to the disc's edge.
    const QLineF ohneAnfang = Mondsatz::ohneAnfang(j, u.luft);
    const QLineF zumRand = satz.bisZurScheibe(ohneAnfang, zu);
    for (const size_t k : striche)
        if (Mondsatz::amStrich(zumRand, g.alleStriche[k], u.luft)) f += kFremderStrichGekreuzt;
    for (const QLineF& l : g.linienBisZurScheibe)
        if (zumRand.intersects(l, nullptr) == QLineF::BoundedIntersection) f += kFremderStrichGekreuzt;
    if (f >= genug) return f;
    // Past another mark's disc nearer than half its radius, the disc sits on it and reads as the
    // line's, as that disc set by the line would (unless the line leaves from beside it, from the
    // tick they share).
    for (const auto& [scheibe, datum] : nachbarn) {
        const QRectF nah = weiter(scheibe, 0.5 * R);
        if (!schneidet(j, weiter(scheibe, u.luft)) && schneidet(j, nah) && !nah.contains(j.p1())) f += kFalschGelesen;
    }
    if (f >= genug) return f;
    for (const QLineF& l : linien)
        if (naeherAls(ohneAnfang, l, u.luft))
            f += std::find(g.markenLinien.begin(), g.markenLinien.end(), l) != g.markenLinien.end() ? kNahAnMarkenlinie
                                                                                                    : kNahAnRadlinie;
    letzterGanz = true;
    return f;
}

// What place x does wrong, its symbol and date (amOrt) and its tick and line. `gemerkt` keeps
// amOrt's weight for the place (negative: not yet weighed): a weight that reached `genug` once
// reaches every later one, as the search's `genug` never rises; one below it is the whole weight.
// `nahe` holds what lies near the place (where not given, all that lies near the search).
int Markensuche::fehler(const Platz& x, int genug, int* gemerkt, const Nahes* nahe, int* scheibeGemerkt) {
    int f = gemerkt && *gemerkt >= 0
                ? *gemerkt
                : amOrt(x, genug, nahe ? *nahe : Nahes{texte, glyphen, linien, striche}, scheibeGemerkt);
    if (gemerkt) *gemerkt = f;
    if (f >= genug) return f;
    // Its tick beside an axis, along it, reads as the axis' line (and the disc as the axis' mark).
    if (anAchse(*x.tick)) f += kFalschGelesen;
    // Its own tick ends short of its date: beside it the tick's end would read as a minus.
    for (const QLineF& t : *x.tick)
        if (schneidet(t, weiter(x.datum, textluft)) || liestSichAlsMinus(t, x.datum, minusweite)) f += kFalschGelesen;
    // A shorter tick ends short of its own symbol too (an eclipse's "F" hangs toward it at the
    // wheel's top); the whole one ends where the symbol stands beyond it.
    if (x.kurz)
        for (const QLineF& t : *x.tick)
            if (schneidet(t, weiter(x.scheibe, u.luft))) f += kFalschGelesen;
    // Its tick past a disc set before, nearer than half its radius, the disc sits on it as on its
    // own, as that disc set by the tick would: where a neighbour's disc stands by the tick's outer
    // end, a shorter tick keeps off it.
    for (const auto& [scheibe, datum] : nachbarn)
        for (const QLineF& t : *x.tick)
            if (schneidet(t, weiter(scheibe, 0.5 * R))) f += kFalschGelesen;
    if (!x.linie || f >= genug) return f;
    const QLineF& j = *x.linie;
    if (schneidet(j, weiter(x.datum, textluft)) || liestSichAlsMinus(j, x.datum, minusweite)) f += kFalschGelesen;
    return f + linienFehler(j, x.p, genug - f);
}

// The places of a ring at radius r into the table, the index of its first.
int Markensuche::ringOrte(double r) {
    std::vector<Ort>& orte = satz.orte;
    const int erster = static_cast<int>(orte.size());
    for (int j = -jMax; j <= jMax; ++j) {
        const double cb = cosB[static_cast<size_t>(j + jMax)], sb = sinB[static_cast<size_t>(j + jMax)];
        orte.push_back({j, std::hypot(r * cb - r0 * cosA, r * sb - r0 * sinA),
                        QPointF(u.mitte.x() - r * cb, u.mitte.y() + r * sb)});
    }
    return erster;
}

// The places of the rings `rs` nearest first, and among as near ones in the order of the rings and
// along each, as a stable sort by distance of them all would give: each group as near at once to
// `weiterGruppe`, until it answers true. A ring's places are measured only once something as near
// as it may hold is asked for (none lies nearer than its radius's difference from r0, less far
// more than rounding can take off). Each ring's places are sorted on their own (nearest at its
// middle, farther either way: two runs merged, where rounding leaves them in order), then the
// rings merged by their nearest left.
template <class Weiter>
void Markensuche::nachEntfernung(std::vector<Ring>& rs, const Weiter& weiterGruppe) {
    const std::vector<Ort>& orte = satz.orte;
    const auto vor = [](const Eintrag& x, const Eintrag& y) {
        return x.entfernung != y.entfernung ? x.entfernung < y.entfernung : x.schluessel < y.schluessel;
    };
    std::vector<std::pair<double, int>> offen;
    for (size_t n = 0; n < rs.size(); ++n)
        offen.emplace_back(std::abs(rs[n].r - r0) - 1e-9 * (rs[n].r + r0), static_cast<int>(n));
    std::sort(offen.begin(), offen.end());
    if (laeufe.size() < rs.size()) laeufe.resize(rs.size());
    // Each ring's nearest left, and the ring and how far along it.
    struct Kopf {
        double entfernung;
        int schluessel;
        size_t ring, stelle;
    };
    std::vector<Kopf> koepfe;
    const auto spaeter = [](const Kopf& x, const Kopf& y) {
        return x.entfernung != y.entfernung ? x.entfernung > y.entfernung : x.schluessel > y.schluessel;
    };
    size_t naechster = 0;
    for (;;) {
        while (naechster < offen.size() && (koepfe.empty() || !(koepfe.front().entfernung < offen[naechster].first))) {
            const int n = offen[naechster++].second;
            Ring& ring = rs[static_cast<size_t>(n)];
            if (*ring.erster < 0) *ring.erster = ringOrte(ring.r);
            const auto eintrag = [&](int k) {
                return Eintrag{orte[static_cast<size_t>(*ring.erster + k)].entfernung, n * strahlen + k,
                               *ring.erster + k, ring.innen};
            };
            rechts.clear();
            links.clear();
            for (int k = jMax; k < strahlen; ++k) rechts.push_back(eintrag(k));
            for (int k = jMax - 1; k >= 0; --k) links.push_back(eintrag(k));
            std::vector<Eintrag>& lauf = laeufe[static_cast<size_t>(n)];
            lauf.clear();
            if (std::is_sorted(rechts.begin(), rechts.end(), vor) && std::is_sorted(links.begin(), links.end(), vor)) {
                std::merge(rechts.begin(), rechts.end(), links.begin(), links.end(), std::back_inserter(lauf), vor);
            } else {
                lauf.insert(lauf.end(), rechts.begin(), rechts.end());
                lauf.insert(lauf.end(), links.begin(), links.end());
                std::sort(lauf.begin(), lauf.end(), vor);
            }
            koepfe.push_back({lauf.front().entfernung, lauf.front().schluessel, static_cast<size_t>(n), 0});
            std::push_heap(koepfe.begin(), koepfe.end(), spaeter);
        }
        if (koepfe.empty()) return;
        gruppe.clear();
        const double w = koepfe.front().entfernung;
        while (!koepfe.empty() && koepfe.front().entfernung == w) {
            std::pop_heap(koepfe.begin(), koepfe.end(), spaeter);
            Kopf& k = koepfe.back();
            const std::vector<Eintrag>& lauf = laeufe[k.ring];
            gruppe.push_back(lauf[k.stelle]);
            if (++k.stelle < lauf.size()) {
                k.entfernung = lauf[k.stelle].entfernung;
                k.schluessel = lauf[k.stelle].schluessel;
                std::push_heap(koepfe.begin(), koepfe.end(), spaeter);
            } else {
                koepfe.pop_back();
            }
        }
        if (weiterGruppe(gruppe)) return;
    }
}

// Whether place `ort` of the table, in `variante` with tick `innen`, does nothing wrong; the best
// so far is kept. Farther along the ring than a point's glyph may move, a mark reads as another
// longitude's: the search weighs that as its pass says (Mondsatz::fernGewicht).
bool Markensuche::pruefen(int ort, int variante, int innen) {
    Ort& o = satz.orte[static_cast<size_t>(ort)];
    // (How far along the ring it stands matters only where the area limits it or this pass
    // weighs it.)
    const bool gradZaehlt = u.mondGrenzeGrad > 0 || satz.fernGewicht != 0;
    if (gradZaehlt && o.grad < 0) o.grad = gradVon(u, o.punkt + versatz, ev.laenge);
    if (u.mondGrenzeGrad > 0 && o.grad > u.mondGrenzeGrad) return false;
    if (o.eigen < 0) o.eigen = eigen(o.punkt + versatz) ? 1 : 0;
    if (o.eigen == 0) return false;
    const int ferne = gradZaehlt && o.grad > kMondWeiteGrad ? satz.fernGewicht : 0;
    // (Where the symbol and date alone weigh as much as the best so far, no tick helps.)
    int& gemerkt = o.fehler[static_cast<size_t>(variante)];
    if (gemerkt >= 0 && gemerkt >= wenigste - ferne) return false;
    const Platz x = platzBei(o.punkt, variante, innen);
    const Nahes nahe = naheAm(o.j);
    const int f = fehler(x, wenigste - ferne, &gemerkt, &nahe, &o.scheibe) + ferne;
    if (f < wenigste) {
        wenigste = f;
        bester = x;
        besterPunkt = o.punkt;
        besterStrich = innen;
        if (f == 0) return true;
    }
    return false;
}

// Where another mark stood whose line crossed this one's, first.
void Markensuche::vorgabePruefen() {
    const auto v = satz.vorgabe.find(i);
    if (v == satz.vorgabe.end() || !eigen(v->second)) return;
    for (int variante = 0; variante < 4 && wenigste > 0; ++variante) {
        const Platz x = platzBei(v->second - versatz, variante, -1);
        const int f = fehler(x, wenigste);
        if (f < wenigste) {
            wenigste = f;
            bester = x;
            besterPunkt = v->second - versatz;
            besterStrich = -1;
        }
    }
}

// Step 1: outward from where the wheel puts the symbol, the date on its usual side or the other.
void Markensuche::nachAussen(std::vector<Ring>& rs) {
    for (int k = 0; k <= ringe; ++k) rs.push_back({r0 + k * 0.5 * R, -1, &aussenErster[static_cast<size_t>(k)]});
    if (wenigste > 0)
        nachEntfernung(rs, [&](const std::vector<Eintrag>& gr) {
            for (const Eintrag& e : gr)
                for (int variante = 0; variante < 2; ++variante)
                    if (pruefen(e.ort, variante, e.innen)) return true;
            return false;
        });
}

// Step 2: every variant of the date's place, on the same rings with a tick that stops farther
// short of a text in its way (so that the line from its end may turn past the text), and on rings
// nearer the zodiac than the tick's end, whose tick then ends short of them.
void Markensuche::mitInnenstrichen(std::vector<Ring>& rs) {
    Innenstrich voll;
    voll.teile = satz.strich(u, a, u.markenRadius, voll.ende, textluft);
    innenStriche.push_back(std::move(voll));
    for (Ring& ring : rs) ring.innen = 0;
    const double kurz = 2.5 * R + fH;
    for (double r = r0 - 0.5 * R; r - R > u.zodiakAussen; r -= 0.5 * R) {
        Innenstrich st;
        st.teile = satz.strich(u, a, std::max(u.zodiakAussen, r - kurz), st.ende, textluft);
        innenStriche.push_back(std::move(st));
        rs.push_back({r, static_cast<int>(innenStriche.size()) - 1, &eigeneErster.emplace_back(-1)});
    }
    nachEntfernung(rs, [&](const std::vector<Eintrag>& gr) {
        for (const Eintrag& e : gr)
            for (int variante = 0; variante < 4; ++variante)
                if (pruefen(e.ort, variante, e.innen)) return true;
        return false;
    });
}

// Step 3: the tick ends at the zodiac's outer circle or a quarter, a half or three quarters of
// the way out, and the line from there finds its way past the labels just outside it: each of
// the four ticks at every place, as near as it is, before the next place; only where none of
// them finds a place free of faults, the same with the tick ending inside the ring.
void Markensuche::mitKuerzeremStrich() {
    const auto strichBis = [&](double bis) {
        Innenstrich kuerzer;
        kuerzer.teile = satz.strich(u, a, bis, kuerzer.ende, textluft);
        innenStriche.push_back(std::move(kuerzer));
    };
    const int erstesTeil = static_cast<int>(innenStriche.size());
    for (int teil = 0; teil < 4; ++teil) strichBis(u.zodiakAussen + teil * (u.markenRadius - u.zodiakAussen) / 4);
    std::vector<Ring> rs;
    for (double r = u.zodiakAussen + R; r <= r0 + ringe * 0.5 * R + 1e-9; r += 0.5 * R)
        rs.push_back({r, -1, &eigeneErster.emplace_back(-1)});
    const auto mitTeilen = [&](int von, int bis, int strahlenBis) {
        nachEntfernung(rs, [&](const std::vector<Eintrag>& gr) {
            for (int teil = von; teil < bis; ++teil)
                for (const Eintrag& e : gr) {
                    if (std::abs(satz.orte[static_cast<size_t>(e.ort)].j) > strahlenBis) continue;
                    for (int variante = 0; variante < 4; ++variante)
                        if (pruefen(e.ort, variante, teil)) return true;
                }
            return false;
        });
    };
    mitTeilen(erstesTeil, erstesTeil + 4, jMax);
    // Where the labels just outside the zodiac's outer circle leave a line from there no way past
    // them (the paper's or the picture's edge close beyond), so that it crosses a text or runs by
    // a disc, it leaves from inside the ring, from the room between the signs' glyphs and the
    // circle (half a disc, a disc and one and a half in), and passes the labels farther in. (Only
    // to places within 25° of its longitude, beyond which a mark reads as another's: every place
    // is weighed once more with these ticks.)
    if (wenigste < kNahGewicht) return;
    const int innen = static_cast<int>(innenStriche.size());
    // (Where a sign's glyph reaches into that room, the tick ends past it: a line from an end inside
    // the glyph would run out across it.)
    const auto ueberDenZeichen = [&](double bis) {
        const QLineF strahl(u.at(a, u.zodiakInnen), u.at(a, u.zodiakAussen));
        const double weg = u.zodiakAussen - u.zodiakInnen;
        for (bool weiterSchieben = true; weiterSchieben;) {
            weiterSchieben = false;
            for (const QRectF& gl : u.glyphen)
                if (const auto st = strecke(strahl, weiter(gl, u.luft)))
                    if (st->first * weg < bis - u.zodiakInnen && st->second * weg > bis - u.zodiakInnen) {
                        bis = u.zodiakInnen + st->second * weg + u.luft;
                        weiterSchieben = true;
                    }
        }
        return bis;
    };
    double zuletzt = -1;
    for (int k = 1; k <= 3 && u.zodiakAussen - k * 0.5 * R > 0.5 * (u.zodiakInnen + u.zodiakAussen); ++k) {
        const double bis = ueberDenZeichen(u.zodiakAussen - k * 0.5 * R);
        if (bis >= u.zodiakAussen - u.luft || bis == zuletzt) continue;
        zuletzt = bis;
        strichBis(bis);
    }
    mitTeilen(innen, static_cast<int>(innenStriche.size()), static_cast<int>(2 * (kMondWeiteGrad + 5)));
}

// Step 4: the places looked at lie half a degree and half a disc's radius apart, coarser than the
// room a disc may find between an axis' end and a label by a crowded edge of the paper: where the
// place that does least wrong still does something, the places around it an eighth of the radius
// apart, with its tick and each variant of the date's place.
void Markensuche::verfeinern() {
    const QPointF mitte = besterPunkt;
    const int tick = besterStrich;
    const double schritt = R / 8;
    for (int k = 1; k <= 8 && wenigste > 0; ++k)
        for (int dx = -k; dx <= k && wenigste > 0; ++dx)
            for (int dy = -k; dy <= k && wenigste > 0; ++dy) {
                if (std::max(std::abs(dx), std::abs(dy)) != k) continue;
                const QPointF punkt = mitte + QPointF(dx * schritt, dy * schritt);
                const double grad = gradVon(u, punkt + versatz, ev.laenge);
                if ((u.mondGrenzeGrad > 0 && grad > u.mondGrenzeGrad) || !eigen(punkt + versatz)) continue;
                const int ferne =
                    (u.mondGrenzeGrad > 0 || satz.fernGewicht != 0) && grad > kMondWeiteGrad ? satz.fernGewicht : 0;
                for (int variante = 0; variante < 4 && wenigste > 0; ++variante) {
                    const Platz x = platzBei(punkt, variante, tick);
                    const int f = fehler(x, wenigste - ferne) + ferne;
                    if (f < wenigste) {
                        wenigste = f;
                        bester = x;
                    }
                }
            }
}

std::optional<std::pair<Platz, int>> Markensuche::suchen() {
    satz.orte.clear();
    vorgabePruefen();
    std::vector<Ring> rs;
    nachAussen(rs);
    if (wenigste > 0) mitInnenstrichen(rs);
    if (wenigste > 0) mitKuerzeremStrich();
    if (wenigste > 0 && bester) verfeinern();
    // A place where the mark misleads at all (reads as another line's or mark's, has its line
    // across a text, is struck through, covers what the wheel says) fails the one test of every
    // label, as one across an axis does: no such place is taken, and the mark is left out.
    if (!bester || wenigste >= kHart) return std::nullopt;
    return std::pair{*bester, fehler(*bester, kKeiner)};
}

Mondsatz::Ergebnis Mondsatz::setzen(Markenumfeld u, const std::vector<int>& folge) const {
    Ergebnis e;
    e.folge = folge;
    Gesetztes g = anfangen(u);
    for (const int i : folge) {
        Markensuche suche(*this, u, g, i);
        const auto gefunden = suche.suchen();
        // Without a place that reads as its own it is left out: misleading most of all.
        if (!gefunden) {
            e.ausgelassen.push_back(i);
            ++e.schwer;
            continue;
        }
        eintragen(e, u, g, i, gefunden->first, gefunden->second);
    }
    e.u = std::move(u);
    return e;
}

Gesetztes Mondsatz::anfangen(const Markenumfeld& u) const {
    Gesetztes g;
    g.alleStriche.resize(ereignisse.size());
    for (size_t i = 0; i < ereignisse.size(); ++i) {
        const double a = u.winkel(ereignisse[i].laenge);
        g.alleStriche[i] = QLineF(u.at(a, u.zodiakInnen), u.at(a, u.markenRadius));
    }
    return g;
}

Mondmarke Mondsatz::marke(const Markenumfeld& u, int i, const Platz& x, int gewicht) const {
    Mondmarke m;
    m.nummer = i;
    m.striche = *x.tick;
    m.linie = x.linie && std::none_of(u.texte.begin(), u.texte.end(),
                                      [&](const QRectF& t) { return schneidet(*x.linie, weiter(t, textluft)); });
    if (m.linie) m.striche.push_back(*x.linie);
    m.symbol = x.p;
    m.scheibe = x.scheibe;
    m.datum = x.datum;
    m.behelf = gewicht > 0;
    return m;
}

void Mondsatz::einsetzen(Markenumfeld& u, Gesetztes& g, const Mondmarke& m) const {
    u.glyphen.push_back(m.scheibe);
    u.texte.push_back(m.datum);
    g.zeichen.emplace_back(m.scheibe, m.datum);
    if (m.linie) g.linienBisZurScheibe.push_back(bisZurScheibe(m.striche.back(), m.symbol));
    for (const QLineF& l : m.striche) {
        u.linien.push_back(l);
        g.markenLinien.push_back(l);
    }
}

void Mondsatz::eintragen(Ergebnis& e, Markenumfeld& u, Gesetztes& g, int i, const Platz& x, int gewicht) const {
    const Mondmarke m = marke(u, i, x, gewicht);
    // What a reader is misled by most: a line across a text, a mark far off its longitude.
    const bool durchText = x.linie && !m.linie;
    // Across another mark's tick or line a reader no longer tells which tick is whose (its first
    // steps left out: a tick at the same longitude ends where its line starts).
    bool kreuzt = false;
    if (m.linie) {
        const QLineF zumRand = bisZurScheibe(ohneAnfang(m.striche.back(), u.luft), x.p);
        int mit = -1;
        for (size_t k = 0; k < g.alleStriche.size() && mit < 0; ++k)
            if (static_cast<int>(k) != i && amStrich(zumRand, g.alleStriche[k], u.luft)) mit = static_cast<int>(k);
        for (const Mondmarke& n : e.marken)
            if (mit < 0 && n.linie && naeherAls(zumRand, bisZurScheibe(n.striche.back(), n.symbol), u.luft))
                mit = n.nummer;
        kreuzt = mit >= 0;
        if (kreuzt) e.paare.emplace_back(i, mit);
    }
    // (A place that does anything wrong, more than run near a line, weighs kHart or more.)
    if (gradVon(u, x.p, ereignisse[static_cast<size_t>(i)].laenge) > kMondWeiteGrad + 5 || durchText || kreuzt ||
        gewicht >= kHart)
        ++e.schwer;
    e.fehlersumme += gewicht;
    einsetzen(u, g, m);
    e.marken.push_back(m);
    Gefunden f{x, *x.tick, gewicht};
    f.x.tick = nullptr;
    e.gefunden.push_back(std::move(f));
}

bool Mondsatz::umsetzen(const Markenumfeld& basis, Ergebnis& e, size_t n) const {
    Markenumfeld u = basis;
    Gesetztes g = anfangen(u);
    for (size_t k = 0; k < e.marken.size(); ++k)
        if (k != n) einsetzen(u, g, e.marken[k]);
    const int i = e.marken[n].nummer;
    Markensuche suche(*this, u, g, i);
    const int bisher = suche.gewicht(e.gefunden[n].platz());
    const auto gefunden = suche.suchen();
    if (!gefunden || gefunden->second >= bisher) {
        e.gefunden[n].gewicht = bisher;
        return false;
    }
    const auto& [x, gewicht] = *gefunden;
    e.marken[n] = marke(u, i, x, gewicht);
    e.gefunden[n] = Gefunden{x, *x.tick, gewicht};
    e.gefunden[n].x.tick = nullptr;
    return true;
}

// The first order: by longitude from the widest gap between the marks on, each beside the one
// placed before, so that a mark finds its place on its own side of its neighbour's line.
std::vector<int> nachLaenge(const Markenumfeld& u, const std::vector<Mondereignis>& ereignisse) {
    std::vector<int> folge(ereignisse.size());
    std::iota(folge.begin(), folge.end(), 0);
    const auto laenge = [&](int i) {
        return std::fmod(ereignisse[static_cast<size_t>(i)].laenge - u.referenz + 720, 360.0);
    };
    std::stable_sort(folge.begin(), folge.end(), [&](int x, int y) { return laenge(x) < laenge(y); });
    size_t nachLuecke = 0;
    const auto bogenZumVorigen = [&](size_t k) {
        return std::fmod(laenge(folge[k]) - laenge(folge[(k + folge.size() - 1) % folge.size()]) + 360, 360.0);
    };
    for (size_t n = 0; n < folge.size(); ++n)
        if (bogenZumVorigen(n) > bogenZumVorigen(nachLuecke)) nachLuecke = n;
    std::rotate(folge.begin(), folge.begin() + static_cast<std::ptrdiff_t>(nachLuecke), folge.end());
    return folge;
}

// Where a place does something wrong, the other way round may need none; and where a mark went far
// along the ring, a search that keeps each near its longitude may do better. The better of `e` and
// those.
void andereRichtungenSetzen(Mondsatz& satz, const Markenumfeld& u, const std::vector<int>& folge,
                            Mondsatz::Ergebnis& e) {
    const std::vector<int> vorwaerts = folge;
    const std::vector<int> rueckwaerts(folge.rbegin(), folge.rend());
    for (const int gewicht : {0, kFernGewicht})
        for (const std::vector<int>* f : {&vorwaerts, &rueckwaerts}) {
            if (gewicht == 0 && f == &vorwaerts) continue;
            satz.fernGewicht = gewicht;
            Mondsatz::Ergebnis anders = satz.setzen(u, *f);
            if (anders.besserAls(e)) e = std::move(anders);
        }
}

// The marks of e that mislead where they stand, as far as another order may mend that: one far
// off its longitude, one whose line crosses another's tick or line, and one whose line would
// cross a text (its neighbour, set before, took the room beside it).
std::vector<int> verdraengte(const Mondsatz& satz, const Markenumfeld& u, const Mondsatz::Ergebnis& e) {
    std::vector<int> marken = e.ausgelassen;
    for (const auto& [i, k] : e.paare) marken.push_back(i);
    for (size_t n = 0; n < e.marken.size(); ++n) {
        const Mondmarke& m = e.marken[n];
        const bool fern =
            gradVon(u, m.symbol, satz.ereignisse[static_cast<size_t>(m.nummer)].laenge) > kMondWeiteGrad + 5;
        const bool ohneLinie = e.gefunden[n].x.linie && !m.linie;
        if ((fern || ohneLinie) && std::find(marken.begin(), marken.end(), m.nummer) == marken.end())
            marken.push_back(m.nummer);
    }
    return marken;
}

// A mark that misleads lost its place to the ones set before it: set first, it may take that
// place while they find others.
void zuerstSetzen(const Mondsatz& satz, const Markenumfeld& u, const std::vector<int>& folge, Mondsatz::Ergebnis& e) {
    const std::vector<int> zuerst = verdraengte(satz, u, e);
    if (zuerst.empty()) return;
    std::vector<int> f = zuerst;
    for (const int i : folge)
        if (std::find(zuerst.begin(), zuerst.end(), i) == zuerst.end()) f.push_back(i);
    Mondsatz::Ergebnis anders = satz.setzen(u, f);
    if (anders.besserAls(e)) e = std::move(anders);
}

// Where the room by a crowded stretch of the ring is narrow (the picture's edge close beyond, the
// axes' labels), the marks there fit only in the order they stand in along it: a mark that lost
// its place in the first order `folge` to its neighbours set before it, set first, and they after
// it one by one the other way round the ring, each beside the one placed before, find room beyond
// it. (`verdraengt` holds those marks of the first order's result.)
void zurueckSetzen(const Mondsatz& satz, const Markenumfeld& u, const std::vector<int>& folge,
                   const std::vector<int>& verdraengt, Mondsatz::Ergebnis& e) {
    std::vector<int> rueckwaerts(folge.rbegin(), folge.rend());
    for (const int i : verdraengt) {
        if (e.schwer == 0) return;
        std::rotate(rueckwaerts.begin(), std::find(rueckwaerts.begin(), rueckwaerts.end(), i), rueckwaerts.end());
        Mondsatz::Ergebnis anders = satz.setzen(u, rueckwaerts);
        if (anders.besserAls(e)) e = std::move(anders);
    }
}

// Two marks whose lines cross, or a line and a tick, no longer cross where the two marks trade
// places: each looks first where the other stood.
void platzTauschen(Mondsatz& satz, const Markenumfeld& u, Mondsatz::Ergebnis& e) {
    for (int runde = 0; runde < 3 && !e.paare.empty(); ++runde) {
        satz.vorgabe.clear();
        for (const auto& [i, k] : e.paare) {
            if (satz.vorgabe.count(i) || satz.vorgabe.count(k)) continue;
            const auto stand = [&](int n) {
                return std::find_if(e.marken.begin(), e.marken.end(), [&](const Mondmarke& m) { return m.nummer == n; })
                    ->symbol;
            };
            satz.vorgabe[i] = stand(k);
            satz.vorgabe[k] = stand(i);
        }
        Mondsatz::Ergebnis anders = satz.setzen(u, e.folge);
        if (!anders.besserAls(e)) break;
        e = std::move(anders);
    }
}

// Whether mark b stands beside mark a: its symbol, its date or one of its lines within `weite` of
// a's symbol, date or line.
bool beieinander(const Mondmarke& a, const Mondmarke& b, double weite) {
    const std::array<QRectF, 2> umA{weiter(a.scheibe, weite), weiter(a.datum, weite)};
    const std::array<QRectF, 2> umB{weiter(b.scheibe, weite), weiter(b.datum, weite)};
    for (const QRectF& r : umA) {
        if (r.intersects(b.scheibe) || r.intersects(b.datum)) return true;
        for (const QLineF& l : b.striche)
            if (schneidet(l, r)) return true;
    }
    if (a.linie)
        for (const QRectF& r : umB)
            if (schneidet(a.striche.back(), r)) return true;
    return false;
}

// A mark that still does wrong may have found its room taken by a neighbour that was set before
// it stood there (its line run up to where the mark's disc has to stand): each neighbour, then
// the mark itself, is set anew where all the others stand, and takes its new place only where
// that does less wrong than its old one among them.
void nachbessern(Mondsatz& satz, const Markenumfeld& basis, Mondsatz::Ergebnis& e) {
    // (Where another mark stood is no longer a place to look at first: that mark stands there.)
    satz.vorgabe.clear();
    bool anders = false;
    for (size_t n = 0; n < e.marken.size(); ++n) {
        if (e.gefunden[n].gewicht == 0) continue;
        for (size_t k = 0; k < e.marken.size(); ++k)
            if (k != n && beieinander(e.marken[n], e.marken[k], satz.R)) anders = satz.umsetzen(basis, e, k) || anders;
        anders = satz.umsetzen(basis, e, n) || anders;
    }
    if (!anders) return;
    Markenumfeld u = basis;
    Gesetztes g = satz.anfangen(u);
    for (const Mondmarke& m : e.marken) satz.einsetzen(u, g, m);
    e.u = std::move(u);
}

// A mark farther along the ring than a reader follows it to its longitude (kMondWeiteGrad + 5)
// took a far place that was free while the marks after it were not yet set, or that lay nearer
// the unmoved symbol than a free place closer to its longitude: set anew where all the others
// stand and looked for only within that reach, it takes the place found there where that does no
// more wrong than the far one, or only looks crowded (far off, it misleads a reader).
void naeherSetzen(const Mondsatz& satz, const Markenumfeld& basis, Mondsatz::Ergebnis& e) {
    const double weit = kMondWeiteGrad + 5;
    const auto laenge = [&](int i) { return satz.ereignisse[static_cast<size_t>(i)].laenge; };
    bool anders = false;
    for (size_t n = 0; n < e.marken.size(); ++n) {
        const int i = e.marken[n].nummer;
        if (gradVon(basis, e.marken[n].symbol, laenge(i)) <= weit) continue;
        Markenumfeld u = basis;
        u.mondGrenzeGrad = basis.mondGrenzeGrad > 0 ? std::min(basis.mondGrenzeGrad, weit) : weit;
        Gesetztes g = satz.anfangen(u);
        for (size_t k = 0; k < e.marken.size(); ++k)
            if (k != n) satz.einsetzen(u, g, e.marken[k]);
        Markensuche suche(satz, u, g, i);
        const int bisher = suche.gewicht(e.gefunden[n].platz());
        const auto gefunden = suche.suchen();
        if (!gefunden) continue;
        const auto& [x, gewicht] = *gefunden;
        if ((gewicht > bisher && gewicht >= kNahGewicht) || gradVon(u, x.p, laenge(i)) > weit) continue;
        e.marken[n] = satz.marke(u, i, x, gewicht);
        e.gefunden[n] = Gefunden{x, *x.tick, gewicht};
        e.gefunden[n].x.tick = nullptr;
        anders = true;
    }
    if (!anders) return;
    Markenumfeld u = basis;
    Gesetztes g = satz.anfangen(u);
    for (const Mondmarke& m : e.marken) satz.einsetzen(u, g, m);
    e.u = std::move(u);
}

}  // namespace

Mondereignis mondereignis(const clHoroskop& h, int i) {
    int tag = 0, monat = 0, jahr = 0;
    double stunde = 0;
    // The moment stays a double Julian date all the way: a Single would shift it by hours.
    MVMOD1::CALDAT(h.EklipseJD(i) - 2400000.5, tag, monat, jahr, stunde);
    const bool voll = h.EklipseVollmond(i) != 0, finster = h.EklipseFinsternis(i) != 0;
    const std::int16_t glyphe = voll ? (finster ? 103 : 100) : (finster ? 102 : 101);
    return {h.EklipseLen(i), glyphe, DateTime::FormatDatumstringTM(monat, tag)};
}

std::vector<Mondmarke> mondmarkenSetzen(const platform::Surface& s, Markenumfeld& u,
                                        const std::vector<Mondereignis>& ereignisse, double scheibe, QPointF versatz) {
    if (ereignisse.empty()) return {};
    const std::vector<int> folge = nachLaenge(u, ereignisse);
    // The sign boundaries across the zodiac ring: a date set just beyond one's outer end would
    // read it as a minus sign.
    for (int z = 0; z < 12; ++z)
        u.linien.emplace_back(u.at(u.winkel(30.0 * z), u.zodiakAussen), u.at(u.winkel(30.0 * z), u.zodiakInnen));
    const double th = s.TextHeight(QStringLiteral("1"));
    Mondsatz satz{s, ereignisse, scheibe, versatz, std::max(u.luft, 0.25 * th), 0.75 * th, 0, {}};
    Mondsatz::Ergebnis e = satz.setzen(u, folge);
    if (e.fehlersumme > 0 || e.schwer > 0) {
        const std::vector<int> verdraengt = verdraengte(satz, u, e);
        andereRichtungenSetzen(satz, u, folge, e);
        zuerstSetzen(satz, u, folge, e);
        zurueckSetzen(satz, u, folge, verdraengt, e);
        platzTauschen(satz, u, e);
        nachbessern(satz, u, e);
        naeherSetzen(satz, u, e);
    }
    u = std::move(e.u);
    std::sort(e.marken.begin(), e.marken.end(),
              [](const Mondmarke& x, const Mondmarke& y) { return x.nummer < y.nummer; });
    return e.marken;
}

}  // namespace morvalen::wheel
