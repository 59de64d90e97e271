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
#include "wheel/WheelParts.h"

namespace morvalen::wheel {

namespace {

constexpr double kGrad = kWheelPi / 180;
// How far a lunation's symbol may stand from its longitude along the ring, in degrees.
constexpr double kMondWeiteGrad = 20;
// What a place that far weighs in the search that keeps the marks near their longitude: more than
// its line running near a wheel line, less than anything that misleads a reader (kHart).
constexpr int kFernGewicht = 12;
// What one misleading fault of a lunation's place weighs against one that only looks crowded.
constexpr int kHart = 64;
// A place that weighs this much or more does more than look crowded or stand far along the ring.
constexpr int kNahGewicht = kHart / 2;

// The stretch [t0, t1] of l inside r, touching included, when there is one.
std::optional<std::pair<double, double>> strecke(const QLineF& l, const QRectF& r) {
    return stretchInside(l.p1(), l.p2(), r, true);
}

// Whether the segment l runs through (or touches) rectangle r. (Most segments pass far off: their
// box tells so before any arithmetic along them.)
bool schneidet(const QLineF& l, const QRectF& r) {
    if (r.isEmpty() || std::max(l.x1(), l.x2()) < r.left() || std::min(l.x1(), l.x2()) > r.right() ||
        std::max(l.y1(), l.y2()) < r.top() || std::min(l.y1(), l.y2()) > r.bottom())
        return false;
    return strecke(l, r).has_value();
}

double punktAbstand(QPointF p, const QLineF& l) {
    const QPointF d = l.p2() - l.p1();
    const double n = d.x() * d.x() + d.y() * d.y();
    const double t = n > 0 ? std::clamp(QPointF::dotProduct(p - l.p1(), d) / n, 0.0, 1.0) : 0.0;
    const QPointF q = l.p1() + d * t - p;
    return std::sqrt(q.x() * q.x() + q.y() * q.y());
}

// The least distance between two segments.
double abstand(const QLineF& a, const QLineF& b) {
    if (a.intersects(b, nullptr) == QLineF::BoundedIntersection) return 0;
    return std::min(
        {punktAbstand(a.p1(), b), punktAbstand(a.p2(), b), punktAbstand(b.p1(), a), punktAbstand(b.p2(), a)});
}

// Whether two segments come nearer each other than d (where their boxes lie farther apart, they
// cannot).
bool naeherAls(const QLineF& a, const QLineF& b, double d) {
    if (std::min(a.x1(), a.x2()) - std::max(b.x1(), b.x2()) >= d ||
        std::min(b.x1(), b.x2()) - std::max(a.x1(), a.x2()) >= d ||
        std::min(a.y1(), a.y2()) - std::max(b.y1(), b.y2()) >= d ||
        std::min(b.y1(), b.y2()) - std::max(a.y1(), a.y2()) >= d)
        return false;
    return abstand(a, b) < d;
}

// The same point to the last bit (QPointF's == allows for rounding).
bool gleich(QPointF a, QPointF b) { return a.x() == b.x() && a.y() == b.y(); }

QRectF um(QPointF mitte, QSizeF groesse) {
    return {mitte.x() - groesse.width() / 2, mitte.y() - groesse.height() / 2, groesse.width(), groesse.height()};
}
QRectF weiter(const QRectF& r, double d) { return r.adjusted(-d, -d, d, d); }

bool beruehrt(const QRectF& a, std::span<const QRectF> boxen, double luft) {
    const QRectF g = weiter(a, luft);
    const double gl = std::min(g.left(), g.right()), gr = std::max(g.left(), g.right());
    const double go = std::min(g.top(), g.bottom()), gu = std::max(g.top(), g.bottom());
    // (A box wholly beside it cannot overlap it: most are told so without the exact test.)
    return std::any_of(boxen.begin(), boxen.end(), [&](const QRectF& b) {
        if (std::min(b.left(), b.right()) > gr || std::max(b.left(), b.right()) < gl ||
            std::min(b.top(), b.bottom()) > gu || std::max(b.top(), b.bottom()) < go)
            return false;
        return g.intersects(b);
    });
}

// Whether the circle of radius r around m passes through rectangle b.
bool kreisDurch(const QRectF& b, QPointF m, double r) {
    const double nx = std::clamp(m.x(), b.left(), b.right()), ny = std::clamp(m.y(), b.top(), b.bottom());
    const double fx = std::max(std::abs(b.left() - m.x()), std::abs(b.right() - m.x()));
    const double fy = std::max(std::abs(b.top() - m.y()), std::abs(b.bottom() - m.y()));
    return std::hypot(nx - m.x(), ny - m.y()) <= r && std::hypot(fx, fy) >= r;
}

// Whether lines across a ring that end on its circle of radius r around m (the zodiac ring's
// signs' boundaries and degree ticks) end just left of box at its middle height, where an end
// reads as a minus sign in front of the digits: right of the centre the lines that run in from
// there, `hinaus` left of it the lines that run out.
bool ringEndeDavor(const QRectF& box, QPointF m, double r, bool hinaus) {
    const QRectF davor(box.left() - box.height(), box.top() + 0.2 * box.height(), box.height(), 0.6 * box.height());
    const QPointF d = davor.center() - m;
    const double x = hinaus ? -d.x() : d.x();
    return x > 0 && std::abs(d.y()) <= x && kreisDurch(davor, m, r);
}

// The longitude at a point of the picture.
double laengeBei(const Markenumfeld& u, QPointF p) {
    const QPointF c = p - u.mitte;
    return std::fmod(u.referenz + std::atan2(c.y(), -c.x()) / kGrad + 720.0, 360.0);
}

}  // namespace

QPointF Markenumfeld::at(double a, double r) const {
    return {mitte.x() - r * std::cos(a), mitte.y() + r * std::sin(a)};
}
double Markenumfeld::winkel(double laenge) const { return (laenge - referenz) * kGrad; }

namespace {

// Whether the number at `p` of house h stands in its houses' order beside the number at `q` of
// house g, `schritt` houses after it (before it where negative): along the ring the way the
// shorter arc between their cusps runs.
bool inDerFolge(const Markenumfeld& u, const MVMOD2::Hausspitzen& spitzen, int h, QPointF p, int schritt, QPointF q) {
    const int g = (h - 1 + schritt + 12) % 12 + 1;
    const int vorher = schritt > 0 ? h : g, nachher = schritt > 0 ? g : h;
    const double richtung = std::remainder(spitzen[nachher] - spitzen[vorher], 360.0) >= 0 ? 1 : -1;
    const double lauf = richtung * std::remainder(laengeBei(u, p) - laengeBei(u, q), 360.0);
    return schritt > 0 ? lauf <= 0 : lauf >= 0;
}

// hausnummernInnen, with `ordnen` each number inside also in its houses' order beside the
// numbers of the two houses either side placed before it, where it has such a place.
std::array<Nummernplatz, 13> nummernInnenSetzen(const Markenumfeld& u, const MVMOD2::Hausspitzen& spitzen,
                                                const std::vector<double>& groessen, double rBis,
                                                const std::vector<Trennlinie>& linien, const Nummernmessung& mass,
                                                bool ordnen) {
    std::array<Nummernplatz, 13> platz{};
    std::vector<QRectF> nummern;
    // The narrowest houses choose first: they have the fewest places.
    std::array<int, 12> folge{};
    std::iota(folge.begin(), folge.end(), 1);
    const auto breite = [&](int h) { return MVMOD2::Bogen_ab_Spitze(spitzen[h == 12 ? 1 : h + 1], spitzen, h); };
    std::stable_sort(folge.begin(), folge.end(), [&](int a, int b) { return breite(a) < breite(b); });
    // (The numbers without room inside get their places by their houses' middles last.)
    std::array<bool, 13> notfallsDa{};
    const auto geordnet = [&](int h, const QRectF& box) {
        if (!ordnen) return true;
        for (int schritt = -2; schritt <= 2; ++schritt) {
            const size_t g = static_cast<size_t>((h - 1 + schritt + 12) % 12 + 1);
            const Nummernplatz& n = platz[g];
            if (schritt == 0 || (!n.innen && !notfallsDa[g])) continue;
            if (!inDerFolge(u, spitzen, h, box.center(), schritt, n.innen ? n.mitte : n.notfalls)) return false;
        }
        return true;
    };
    // Whether a number's box keeps clear of the lines, `rand` more than their room: none runs
    // through it, and none ends just left of it at its middle height, where the end reads as a
    // minus sign in front of the digits.
    const auto linienFrei = [&](const QRectF& box, double rand) {
        return std::none_of(linien.begin(), linien.end(), [&](const Trennlinie& l) {
            return schneidet(l.linie, weiter(box, l.abstand + rand)) || liestSichAlsMinus(l.linie, box, box.height());
        });
    };
    // How near the centre a box comes.
    const auto naechster = [&](const QRectF& box) {
        const QPointF n(std::clamp(u.mitte.x(), box.left(), box.right()),
                        std::clamp(u.mitte.y(), box.top(), box.bottom()));
        return std::hypot(n.x() - u.mitte.x(), n.y() - u.mitte.y());
    };
    // Whether a box lies between what the number keeps clear of inside (the middle circle) and the
    // zodiac ring, and left of the centre not just right of where the ring's ticks end inside.
    const auto imRing = [&](const QRectF& box, const Nummernmass& m) {
        const QPointF c = box.center() - u.mitte;
        if (std::hypot(c.x(), c.y()) + std::hypot(box.width(), box.height()) / 2 > u.zodiakInnen) return false;
        if (ringEndeDavor(box, u.mitte, u.zodiakInnen, true)) return false;
        return naechster(box) >= m.innen;
    };
    for (const int h : folge) {
        const double mitteLaenge = MVMOD2::Haus_Mitte(spitzen, h);
        const double a = u.winkel(mitteLaenge);
        const auto gut = [&](const QRectF& box, const Nummernmass& m) {
            if (!imRing(box, m)) return false;
            if (MVMOD2::Haus_von(laengeBei(u, box.center()), spitzen) != h) return false;
            if (!linienFrei(box, 0)) return false;
            if (!geordnet(h, box)) return false;
            // Two numbers that touch read as one.
            return !beruehrt(box, nummern, 0) && !beruehrt(box, u.texte, u.luft) && !beruehrt(box, u.glyphen, u.luft);
        };
        // On the house's middle from the start radius out, then across the house, nearest first.
        const auto suchen = [&](const Nummernmass& m, double bis) -> std::optional<QPointF> {
            const double schritt = std::max(bis - m.rMin, 1.0) / 60;
            for (double r = m.rMin; r <= bis + 1e-6; r += schritt) {
                const QRectF box = um(u.at(a, r) + m.versatz, m.feld);
                if (gut(box, m)) return box.center();
            }
            struct Versuch {
                double weg;
                QRectF box;
            };
            std::vector<Versuch> versuche;
            const double halbeBreite = breite(h) / 2;
            const int richtung = MVMOD2::Haeuser_Richtung(spitzen);
            for (int k = -16; k <= 16; ++k) {
                const double b = u.winkel(mitteLaenge + richtung * k * halbeBreite / 16);
                for (double r = m.rMin; r <= bis + 1e-6; r += schritt) {
                    const QPointF p = u.at(b, r) + m.versatz, p0 = u.at(a, m.rMin) + m.versatz;
                    versuche.push_back({std::hypot(p.x() - p0.x(), p.y() - p0.y()), um(p, m.feld)});
                }
            }
            std::stable_sort(versuche.begin(), versuche.end(),
                             [](const Versuch& x, const Versuch& y) { return x.weg < y.weg; });
            for (const Versuch& v : versuche)
                if (gut(v.box, m)) return v.box.center();
            return std::nullopt;
        };
        for (size_t i = 0; i <= groessen.size() && !platz[static_cast<size_t>(h)].innen; ++i) {
            // At last the smallest size on out to the zodiac ring, among the points.
            const double punkte = i < groessen.size() ? groessen[i] : groessen.back();
            const Nummernmass m = mass(h, punkte);
            const double bis = i < groessen.size() ? rBis : u.zodiakInnen;
            if (const auto p = suchen(m, bis)) {
                platz[static_cast<size_t>(h)] = {true, *p, punkte, *p};
                nummern.push_back(um(*p, m.feld));
            }
        }
        if (!platz[static_cast<size_t>(h)].innen) platz[static_cast<size_t>(h)].punkte = groessen.front();
    }
    // Where the numbers without room inside stand when there is none outside either, at the
    // smallest size: on the house's middle from its start out, where that is clear of the lines and
    // of the numbers placed; else the place nearest to that start, no nearer the centre, along the
    // middle and (three times dearer) across it, whose box keeps the room of a gap more from the
    // lines, as it may stand beside one along its whole length; else the first place on the middle
    // clear of the lines.
    for (int h = 1; h <= 12; ++h) {
        Nummernplatz& n = platz[static_cast<size_t>(h)];
        if (n.innen) continue;
        const Nummernmass m = mass(h, groessen.back());
        const double a = u.winkel(MVMOD2::Haus_Mitte(spitzen, h));
        const double bis = u.zodiakInnen - std::hypot(m.feld.width(), m.feld.height()) / 2;
        const QPointF p0 = u.at(a, m.rMin) + m.versatz;
        const double innen = naechster(um(p0, m.feld));
        const auto frei = [&](const QRectF& box, double rand) {
            return imRing(box, m) && naechster(box) >= innen - 1e-6 && linienFrei(box, rand) &&
                   !beruehrt(box, nummern, 0) && geordnet(h, box);
        };
        std::optional<QPointF> p, nurLinien;
        for (double r = m.rMin; r <= bis && !p; r += std::max(bis - m.rMin, 1.0) / 40) {
            const QRectF box = um(u.at(a, r) + m.versatz, m.feld);
            if (!nurLinien && linienFrei(box, 0)) nurLinien = box.center();
            if (frei(box, 0)) p = box.center();
        }
        if (!p) {
            const QPointF aus(-std::cos(a), std::sin(a)), quer(-aus.y(), aus.x());
            const double schritt = 0.2 * m.feld.height();
            std::vector<std::pair<double, QPointF>> orte;
            for (int i = -60; i <= 60; ++i)
                for (int k = -30; k <= 30; ++k)
                    orte.emplace_back(std::hypot(i, 3 * k), p0 + aus * (i * schritt) + quer * (k * schritt));
            std::stable_sort(orte.begin(), orte.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
            for (const auto& [weg, c] : orte)
                if (frei(um(c, m.feld), u.luft)) {
                    p = c;
                    break;
                }
        }
        n.notfalls = p ? *p : nurLinien ? *nurLinien : p0;
        notfallsDa[static_cast<size_t>(h)] = true;
        if (p) nummern.push_back(um(*p, m.feld));
    }
    return platz;
}

// Whether the numbers inside (and those without room there, by their houses' middles) stand in
// their houses' order, each beside those of the two houses after it.
bool geordnet(const Markenumfeld& u, const MVMOD2::Hausspitzen& spitzen, const std::array<Nummernplatz, 13>& platz) {
    for (int h = 1; h <= 12; ++h)
        for (int schritt = 1; schritt <= 2; ++schritt) {
            const Nummernplatz& a = platz[static_cast<size_t>(h)];
            const Nummernplatz& b = platz[static_cast<size_t>((h - 1 + schritt) % 12 + 1)];
            if (!inDerFolge(u, spitzen, h, a.innen ? a.mitte : a.notfalls, schritt, b.innen ? b.mitte : b.notfalls))
                return false;
        }
    return true;
}

}  // namespace

std::array<Nummernplatz, 13> hausnummernInnen(const Markenumfeld& u, const MVMOD2::Hausspitzen& spitzen,
                                              const std::vector<double>& groessen, double rBis,
                                              const std::vector<Trennlinie>& linien, const Nummernmessung& mass) {
    const std::array<Nummernplatz, 13> platz = nummernInnenSetzen(u, spitzen, groessen, rBis, linien, mass, false);
    if (geordnet(u, spitzen, platz)) return platz;
    // Narrow houses' numbers set each where it has room can read out of their houses' order ("11"
    // before "9" in a level row off the centre): set in that order, where all of them then read in
    // order (a number without such a place inside goes outside, or where there is no room either,
    // to its place by its house's middle).
    const std::array<Nummernplatz, 13> inFolge = nummernInnenSetzen(u, spitzen, groessen, rBis, linien, mass, true);
    return geordnet(u, spitzen, inFolge) ? inFolge : platz;
}

namespace {

// The cusps of the axes: AC, IC, DC and MC.
bool achse(int h) { return h % 3 == 1; }
int naechstesHaus(int h) { return h % 12 + 1; }

// How far apart two boxes' centres stand on a line of direction d (a unit vector) where they keep
// `zwischen` between them, side by side or one above the other.
double auseinander(QPointF d, const QSizeF& a, const QSizeF& b, double zwischen) {
    const double x = std::abs(d.x()), y = std::abs(d.y());
    const double nebeneinander = x > 1e-9 ? ((a.width() + b.width()) / 2 + zwischen) / x : 1e300;
    const double untereinander = y > 1e-9 ? ((a.height() + b.height()) / 2 + zwischen) / y : 1e300;
    return std::min(nebeneinander, untereinander);
}
// The directions along the ring and out across it at wheel angle a.
QPointF entlangBei(double a) { return {std::sin(a), std::cos(a)}; }
QPointF hinausBei(double a) { return {std::cos(a), std::sin(a)}; }

// Where the numbers of a row of neighbouring houses want to stand along the ring: each on its own
// house's middle (`ziele`, degrees along the ring in the houses' direction), in the houses' order,
// each at least `abstaende[k]` after the one before. Where the middles lie closer than the numbers
// are wide (houses narrower than their digits), the numbers that meet stand side by side around
// the mean of their middles: the places nearest all the middles at once (pooling adjacent
// violators).
std::vector<double> reiheLegen(const std::vector<double>& ziele, const std::vector<double>& abstaende) {
    const size_t n = ziele.size();
    std::vector<double> versatz(n, 0.0);
    for (size_t k = 1; k < n; ++k) versatz[k] = versatz[k - 1] + abstaende[k];
    // Pools of neighbours that stand side by side: their mean (of the middles less their offsets)
    // and how many.
    std::vector<std::pair<double, size_t>> pools;
    for (size_t k = 0; k < n; ++k) {
        pools.emplace_back(ziele[k] - versatz[k], 1);
        while (pools.size() > 1 && pools[pools.size() - 2].first > pools.back().first) {
            const auto [m2, n2] = pools.back();
            pools.pop_back();
            auto& [m1, n1] = pools.back();
            m1 = (m1 * static_cast<double>(n1) + m2 * static_cast<double>(n2)) / static_cast<double>(n1 + n2);
            n1 += n2;
        }
    }
    std::vector<double> x;
    for (const auto& [m, anzahl] : pools)
        for (size_t i = 0; i < anzahl; ++i) x.push_back(m + versatz[x.size()]);
    return x;
}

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

// The placement of hausnummernAussen, step by step.
class Nummernsatz {
public:
    Nummernsatz(const Markenumfeld& u, const MVMOD2::Hausspitzen& spitzen,
                const std::array<std::vector<QSizeF>, 13>& felder, double luecke, const Markenumfeld& weich, bool keile,
                const std::vector<QLineF>& striche, const std::array<std::optional<Nummerdraussen>, 13>& vorher,
                bool amRand)
        : u_(u),
          spitzen_(spitzen),
          felder_(felder),
          luecke_(luecke),
          weich_(weich),
          keile_(keile),
          striche_(striche),
          vorher_(vorher),
          amRand_(amRand) {
        u_.linien.insert(u_.linien.end(), striche_.begin(), striche_.end());
    }

    std::array<std::optional<Nummerdraussen>, 13> setzen() {
        std::array<std::optional<Nummerdraussen>, 13> platz{};
        for (const Lauf& l : laeufe())
            for (const Gesetzt& g : setzenLauf(l))
                platz[static_cast<size_t>(g.haus)] = Nummerdraussen{g.box.center(), g.stufe, g.aufAchsen, g.amRand};
        return platz;
    }

private:
    struct Gesetzt {
        int haus = 0;
        QRectF box;
        size_t stufe = 0;
        bool aufAchsen = false;
        bool amRand = false;
    };

    // A number set: what the numbers after it keep clear of, with the gap numbers keep between
    // them (the texts' own gap is already kept by every test against them).
    void belegen(const QRectF& box) { u_.texte.push_back(weiter(box, std::max(0.0, luecke_ - u_.luft))); }
    bool etwasWeicht() const { return !weich_.texte.empty() || !weich_.glyphen.empty() || !weich_.linien.empty(); }

    // How one attempt sets a run's row at one size (the box of each number, in the houses' order),
    // and a splitting rule: whether a row so set stands off its houses, so that the run is set in
    // two parts instead.
    using Setzen = std::optional<Boxen> (Nummernsatz::*)(const Lauf&, size_t);
    using Teilregel = bool (Nummernsatz::*)(const Lauf&, const Boxen&) const;

    // One attempt at a run's row: how it sets the row, whether it keeps clear of what may give way
    // as well, and the splitting rule its row must pass (none: the row stands as it is found).
    struct Versuch {
        Setzen setzen;
        bool weichMeiden;
        Teilregel teilen;
    };

    // The attempts in order, each at every size from the largest before the next: clear of what
    // may give way first, as near as can be; only then in its place, and farther off only where
    // neither has room.
    static std::span<const Versuch> versuche() {
        static const Versuch liste[] = {
            // Along the ring by its houses, then across it by its axes, clear of what may give way.
            {&Nummernsatz::nah, true, nullptr},
            {&Nummernsatz::quer, true, &Nummernsatz::querNebenDenSektoren},
            // The same in the place of what may give way.
            {&Nummernsatz::nah, false, nullptr},
            {&Nummernsatz::quer, false, &Nummernsatz::querNebenDenSektoren},
            // Along the ring as far as the row is long, but not across an axis.
            {&Nummernsatz::fern, true, &Nummernsatz::ueberNachbarn},
            {&Nummernsatz::fern, false, &Nummernsatz::ueberNachbarn},
            // Along the ring across the axes.
            {&Nummernsatz::ueberAchsen, true, &Nummernsatz::ueberNachbarn},
            {&Nummernsatz::ueberAchsen, false, &Nummernsatz::ueberNachbarn},
        };
        return liste;
    }

    // The run's numbers where they stand, each joining what the numbers set after it keep clear
    // of; nothing where the row has no place. First each number on its house's side of every axis;
    // where no row so stands, as near as before.
    std::vector<Gesetzt> setzenLauf(const Lauf& l) {
        if (!achsenTreu_) return setzenLaufSo(l);
        const size_t vorher = u_.texte.size();
        std::vector<Gesetzt> r = setzenLaufSo(l);
        if (std::none_of(r.begin(), r.end(), [&](const Gesetzt& g) { return ueberAchse(g.haus, g.box.center()); }))
            return r;
        u_.texte.resize(vorher);
        if (keile_)
            if (std::optional<std::vector<Gesetzt>> k = mitKeilen(l)) return *k;
        if (std::optional<std::vector<Gesetzt>> s = ueberStrichen(l)) return *s;
        achsenTreu_ = false;
        r = setzenLaufSo(l);
        achsenTreu_ = true;
        return r;
    }

    std::vector<Gesetzt> setzenLaufSo(const Lauf& l) {
        // Where nothing may give way, the attempts in its place are the same as those clear of it.
        const bool weichDa = etwasWeicht();
        std::optional<Boxen> gefunden;
        size_t stufe = 0;
        const Versuch* gelungen = nullptr;
        // A row with a number across an axis from its house, or one that runs out from the rim, is
        // taken only where no other has room.
        struct Notfalls {
            Boxen boxen;
            size_t stufe;
            const Versuch* versuch;
            bool mitWeich;
        };
        std::optional<Notfalls> notfalls;
        bool hinausGehalten = false;
        for (const Versuch& v : versuche()) {
            if (!v.weichMeiden && !weichDa) continue;
            mitWeich_ = v.weichMeiden;
            for (size_t s = 0; s < stufen(l) && !gefunden; ++s)
                if ((gefunden = (this->*v.setzen)(l, s))) {
                    stufe = s;
                    // Once a row that runs out is kept back, one that stands off its houses is no
                    // better.
                    const bool hinaus = laeuftHinaus(l, *gefunden);
                    if ((achsenTreu_ && ueberAchse(l, *gefunden)) || hinaus ||
                        (hinausGehalten && !beiIhrenHaeusern(l, *gefunden))) {
                        if (!notfalls) {
                            notfalls = Notfalls{*gefunden, s, &v, mitWeich_};
                            hinausGehalten = hinaus;
                        }
                        gefunden.reset();
                    }
                }
            if (gefunden) {
                gelungen = &v;
                break;
            }
        }
        if (!gefunden && notfalls) {
            gefunden = notfalls->boxen;
            stufe = notfalls->stufe;
            gelungen = notfalls->versuch;
            mitWeich_ = notfalls->mitWeich;
        }
        if (!gefunden) return {};
        // A row with a number across an axis from its house: where no parting keeps every number
        // by its own house, one that keeps each on its houses' side of the axes.
        const bool quert = achsenTreu_ && ueberAchse(l, *gefunden);
        if ((gelungen->teilen && (this->*gelungen->teilen)(l, *gefunden)) || quert)
            if (std::optional<std::vector<Gesetzt>> teile = geteiltSetzen(l, gelungen->teilen, quert)) return *teile;
        std::vector<Gesetzt> r;
        for (size_t k = 0; k < l.haeuser.size(); ++k) {
            r.push_back({l.haeuser[k], (*gefunden)[k], stufe});
            belegen((*gefunden)[k]);
        }
        return r;
    }

    // The run parted in two, each part set on its own (setzenLauf), at the first place from its
    // start where every number so stands by its own house and the whole row passes the splitting
    // rule that parted it; nothing (and the picture as it was) where no place does.
    std::optional<std::vector<Gesetzt>> geteiltSetzen(const Lauf& l, Teilregel teilen, bool quert) {
        for (const bool streng : {true, false}) {
            // Where no parting keeps every number by its own house, a row that crosses an axis
            // takes one that keeps each number on its houses' side of the axes.
            if (!streng && !quert) break;
            for (size_t m = 1; m < l.haeuser.size(); ++m) {
                const size_t vorher = u_.texte.size();
                std::vector<Gesetzt> teile;
                bool gut = true;
                for (const Lauf& t : {teil(l, 0, m), teil(l, m, l.haeuser.size())}) {
                    const bool war = imTeil_;
                    imTeil_ = true;
                    const std::vector<Gesetzt> g = setzenLauf(t);
                    imTeil_ = war;
                    Boxen boxen;
                    for (const Gesetzt& x : g) boxen.push_back(x.box);
                    if (g.size() != t.haeuser.size() || (streng && !beiIhrenHaeusern(t, boxen)) ||
                        (achsenTreu_ && ueberAchse(t, boxen))) {
                        gut = false;
                        break;
                    }
                    teile.insert(teile.end(), g.begin(), g.end());
                }
                Boxen alle;
                for (const Gesetzt& x : teile) alle.push_back(x.box);
                if (gut && (!streng || (beiIhrenHaeusern(l, alle) && !(teilen && (this->*teilen)(l, alle)))))
                    return teile;
                u_.texte.resize(vorher);
            }
        }
        return std::nullopt;
    }

    // The run where clear of the ticks (striche_) its numbers would stand across an axis from their
    // houses: a tick stops short of a number on it, and a number across an axis reads as another
    // house's. So with the ticks among what may give way: where the numbers stood when set before
    // the axes were drawn (vorher_, the places the axes' labels keep clear of), or else set as
    // before, where that row keeps every number on its houses' side of the axes and in their
    // order. Nothing (and the picture as it was) where neither does.
    std::optional<std::vector<Gesetzt>> ueberStrichen(const Lauf& l) {
        if (striche_.empty() || strichWeich_ || imTeil_) return std::nullopt;
        const size_t vorher = u_.texte.size();
        u_.linien.resize(u_.linien.size() - striche_.size());
        weich_.linien.insert(weich_.linien.end(), striche_.begin(), striche_.end());
        strichWeich_ = true;
        const auto gut = [&](const std::vector<Gesetzt>& r) {
            if (r.size() != l.haeuser.size()) return false;
            Boxen boxen;
            for (const int h : l.haeuser)
                for (const Gesetzt& g : r)
                    if (g.haus == h) boxen.push_back(g.box);
            return boxen.size() == l.haeuser.size() && !ueberAchse(l, boxen) && inFolge(l, boxen);
        };
        std::optional<std::vector<Gesetzt>> r = wieVorher(l);
        if (!r || !gut(*r)) {
            u_.texte.resize(vorher);
            r = setzenLaufSo(l);
            if (!gut(*r)) {
                u_.texte.resize(vorher);
                r.reset();
            }
        }
        strichWeich_ = false;
        weich_.linien.resize(weich_.linien.size() - striche_.size());
        u_.linien.insert(u_.linien.end(), striche_.begin(), striche_.end());
        return r;
    }

    // Whether no number of the row stands before the one of the house before it along the ring by
    // more than half its height (as beiIhrenHaeusern: two side by side across the ring stand level).
    bool inFolge(const Lauf& l, const Boxen& boxen) const {
        double vorher = -360;
        for (size_t k = 0; k < l.haeuser.size(); ++k) {
            const QPointF c = boxen[k].center() - u_.mitte;
            const double lauf = l.richtung * std::remainder(laengeBei(u_, boxen[k].center()) - l.start, 360.0);
            if (lauf < vorher - std::atan2(boxen[k].height() / 2, std::hypot(c.x(), c.y())) / kGrad) return false;
            vorher = std::max(vorher, lauf);
        }
        return true;
    }

    // The run's numbers where they stood when set before the axes were drawn, where each keeps
    // clear of what the picture holds now; nothing where one does not.
    std::optional<std::vector<Gesetzt>> wieVorher(const Lauf& l) {
        std::vector<Gesetzt> r;
        const bool war = mitWeich_;
        mitWeich_ = false;
        for (const int h : l.haeuser) {
            const std::optional<Nummerdraussen>& v = vorher_[static_cast<size_t>(h)];
            if (!v || v->aufAchsen || v->stufe >= felder_[static_cast<size_t>(h)].size()) break;
            const QSizeF f = felder_[static_cast<size_t>(h)][v->stufe];
            const QRectF box(v->mitte - QPointF(f.width() / 2, f.height() / 2), f);
            if (!frei(box)) break;
            r.push_back({h, box, v->stufe});
        }
        mitWeich_ = war;
        if (r.size() != l.haeuser.size()) return std::nullopt;
        for (const Gesetzt& g : r) belegen(g.box);
        return r;
    }

    // The run where its numbers would stand across an axis from their houses because the houses
    // between two axes (all three of a quadrant) are narrower at the rim than a number: those
    // numbers stand on the wedge between the two axes (aufDemKeil), where nearer their houses no
    // place reads as theirs, and the run's other houses are set on their own beside it; nothing
    // (and the picture as it was) where the run has no such quadrant or a part no place.
    std::optional<std::vector<Gesetzt>> mitKeilen(const Lauf& l) {
        const size_t n = l.haeuser.size();
        std::vector<std::pair<size_t, size_t>> keile, rest;
        size_t ab = 0;
        for (size_t k = 0; k + 3 <= n; ++k) {
            if (!achse(l.haeuser[k]) || !keilEng(teil(l, k, k + 3))) continue;
            if (k > ab) rest.emplace_back(ab, k);
            keile.emplace_back(k, k + 3);
            ab = k + 3;
        }
        if (keile.empty()) return std::nullopt;
        if (ab < n) rest.emplace_back(ab, n);
        const size_t vorher = u_.texte.size();
        std::vector<Gesetzt> r;
        for (const auto& [a, b] : keile) {
            std::optional<std::vector<Gesetzt>> g = aufDemKeilSetzen(teil(l, a, b));
            if (!g) {
                u_.texte.resize(vorher);
                return std::nullopt;
            }
            r.insert(r.end(), g->begin(), g->end());
        }
        for (const auto& [a, b] : rest) {
            const Lauf t = teil(l, a, b);
            const std::vector<Gesetzt> g = setzenLauf(t);
            if (g.size() != t.haeuser.size() ||
                std::any_of(g.begin(), g.end(), [&](const Gesetzt& x) { return ueberAchse(x.haus, x.box.center()); })) {
                u_.texte.resize(vorher);
                return std::nullopt;
            }
            r.insert(r.end(), g.begin(), g.end());
        }
        return r;
    }

    // Whether the wedge of a quadrant's houses (run l) is narrower at the rim than one of their
    // numbers at its smallest size is wide along the ring.
    bool keilEng(const Lauf& l) const {
        const double a = u_.winkel(l.laenge(l.mitte()));
        const double keil = l.bis.back() * kGrad * u_.zodiakAussen;
        for (size_t k = 0; k < l.haeuser.size(); ++k) {
            const QSizeF f = feld(l, k, stufen(l) - 1);
            if (keil < auseinander(entlangBei(a), f, f, 0) + 2 * u_.luft) return true;
        }
        return false;
    }

    // The quadrant's row on its wedge at the first size where it has a place (clear of what may
    // give way first), its numbers joining what the numbers set after it keep clear of. Where the
    // axes, stopped at its first number, would end just left of it at its middle height (right of
    // the wheel, where they run level out to it), they stop at the rim and the row stands off it.
    std::optional<std::vector<Gesetzt>> aufDemKeilSetzen(const Lauf& l) {
        const bool weichDa = etwasWeicht();
        const bool war = mitWeich_;
        std::optional<Boxen> b;
        size_t stufe = 0;
        bool amRand = false;
        for (const bool rand : {false, true}) {
            if (rand && !amRand_) break;
            for (const bool meiden : {true, false}) {
                if (!meiden && !weichDa) break;
                mitWeich_ = meiden;
                for (size_t s = 0; s < stufen(l) && !b; ++s)
                    if ((b = aufDemKeil(l, s, rand))) stufe = s;
                if (b) break;
            }
            if (b) {
                amRand = rand;
                break;
            }
        }
        mitWeich_ = war;
        if (!b) return std::nullopt;
        std::vector<Gesetzt> r;
        for (size_t k = 0; k < l.haeuser.size(); ++k) {
            r.push_back({l.haeuser[k], (*b)[k], stufe, true, amRand});
            belegen((*b)[k]);
        }
        return r;
    }

    // A row of run l's numbers out from the rim, one after the other in the order a reader reads
    // them, and what it costs: how far it stands from the houses' joint middle along the ring and
    // from the rim.
    struct Querort {
        double kosten;
        Boxen boxen;
    };
    // Such rows at each step along the ring from the run's middle, either way, while the step is
    // short of `bis` degrees, and each step out from the rim up to one and a half numbers' height;
    // the cheapest first. Where `geradeNur`, only where the row runs level or upright (within 20°),
    // not as a stair.
    std::vector<Querort> querOrte(const Lauf& l, size_t s, double bis, bool geradeNur) {
        const size_t n = l.haeuser.size();
        const double hoch = hoehe(l, s), schritt = 0.2 * hoch, r0 = u_.zodiakAussen + u_.luft;
        std::vector<Querort> orte;
        for (double weg = 0; weg < bis; weg += schritt / r0 / kGrad)
            for (const double seite : {1.0, -1.0}) {
                if (weg == 0 && seite < 0) continue;
                const double a = u_.winkel(l.laenge(l.mitte() + seite * weg));
                const QPointF raus = hinausBei(a);
                if (geradeNur && std::min(std::abs(raus.x()), std::abs(raus.y())) > std::sin(20 * kGrad)) continue;
                // Outward is to the left by the AC and upward by the MC: there the row runs inward.
                const bool aufsteigend = std::abs(raus.x()) >= std::abs(raus.y()) ? -raus.x() > 0 : raus.y() > 0;
                const size_t erster = aufsteigend ? 0 : n - 1;
                for (double innen = 0; innen <= 1.5 * hoch + 1e-9; innen += schritt) {
                    Querort o{std::hypot(innen, weg * kGrad * r0), Boxen(n)};
                    double radius = r0 + innen + auseinander(raus, feld(l, erster, s), feld(l, erster, s), 0) / 2;
                    for (size_t i = 0; i < n; ++i) {
                        const size_t k = aufsteigend ? i : n - 1 - i;
                        o.boxen[k] = um(u_.at(a, radius), feld(l, k, s));
                        if (i + 1 < n)
                            radius +=
                                auseinander(raus, feld(l, k, s), feld(l, aufsteigend ? k + 1 : k - 1, s), luecke_);
                    }
                    orte.push_back(std::move(o));
                }
            }
        std::stable_sort(orte.begin(), orte.end(),
                         [](const Querort& a, const Querort& b) { return a.kosten < b.kosten; });
        return orte;
    }

    // The quadrant's numbers on the wedge between its two axes: one after the other out from the
    // rim, in the order a reader reads them (as quer), on the wedge's middle or within it, where
    // the two axes stop (at the first of them each meets, or with `amRand` at the rim). Clear of
    // everything else, and neither axis ends beside a number at its middle height, where its end
    // reads as a minus sign. Without what may give way, the row that takes least of it.
    std::optional<Boxen> aufDemKeil(const Lauf& l, size_t s, bool amRand) {
        const size_t n = l.haeuser.size();
        // The two axes at the wedge's sides, as the picture holds them.
        std::vector<QLineF> achsen;
        for (const double laenge : {l.start, l.laenge(l.bis.back())})
            for (const QLineF& x : u_.linien)
                if (aufStrahl(x, laenge)) achsen.push_back(x);
        // Each axis stops at the first of the numbers it meets, out from the centre.
        const auto minusFrei = [&](const Boxen& boxen) {
            for (QLineF x : achsen) {
                const auto r = [&](QPointF p) { return std::hypot(p.x() - u_.mitte.x(), p.y() - u_.mitte.y()); };
                if (r(x.p1()) > r(x.p2())) x = QLineF(x.p2(), x.p1());
                double bis = 1;
                for (const QRectF& b : boxen)
                    if (const auto t = strecke(x, weiter(b, u_.luft))) bis = std::min(bis, t->first);
                if (amRand && bis < 1)
                    bis = std::clamp((u_.zodiakAussen - r(x.p1())) / (r(x.p2()) - r(x.p1())), 0.0, 1.0);
                const QLineF stueck(x.p1(), x.pointAt(bis));
                for (const QRectF& b : boxen)
                    if (liestSichAlsMinus(stueck, b, b.height())) return false;
            }
            return true;
        };
        const std::vector<Querort> orte = querOrte(l, s, l.mitte(), false);
        uebergehen_ = achsen;
        std::optional<Boxen> bester;
        size_t besteWeiche = n + 1;
        for (const Querort& o : orte) {
            if (!std::all_of(o.boxen.begin(), o.boxen.end(), [&](const QRectF& b) { return frei(b); }) ||
                !minusFrei(o.boxen))
                continue;
            if (mitWeich_) {
                bester = o.boxen;
                break;
            }
            const size_t weiche = aufWeichem(o.boxen);
            if (weiche < besteWeiche) besteWeiche = weiche, bester = o.boxen;
            if (weiche == 0) break;
        }
        uebergehen_.clear();
        return bester;
    }

    // Whether line x lies on the half-line from the centre at longitude `laenge`.
    bool aufStrahl(const QLineF& x, double laenge) const {
        constexpr double kEps = 0.01;
        for (const QPointF p : {x.p1(), x.p2()}) {
            if (std::hypot(p.x() - u_.mitte.x(), p.y() - u_.mitte.y()) < 1e-6) return false;
            if (std::abs(std::remainder(laengeBei(u_, p) - laenge, 360.0)) > kEps) return false;
        }
        return true;
    }

    // The first splitting rule: a row out from the rim at the middle of houses a degree or more
    // wide puts its first and last numbers beside their neighbours' sectors; parted in two, two
    // numbers stand out from the rim at their common cusp and one along the ring in its own house.
    bool querNebenDenSektoren(const Lauf& l, const Boxen& boxen) const { return !beiIhrenHaeusern(l, boxen); }

    // The houses a to b (not including b) of run l, as a run of their own.
    static Lauf teil(const Lauf& l, size_t a, size_t b) {
        Lauf t{{l.haeuser.begin() + static_cast<std::ptrdiff_t>(a), l.haeuser.begin() + static_cast<std::ptrdiff_t>(b)},
               {},
               {},
               l.laenge(l.von[a]),
               l.richtung,
               {}};
        for (size_t k = a; k < b; ++k) {
            t.von.push_back(l.von[k] - l.von[a]);
            t.bis.push_back(l.bis[k] - l.von[a]);
        }
        // The axes beyond the part bound it too: at its ends.
        for (const auto& [j, an] : l.achsen) t.achsen.emplace_back(std::clamp(j, a, b) - a, an - l.von[a]);
        return t;
    }

    // Whether each number stands by its own house, in the houses' order: off its sector by less
    // than half its box seen from the centre and out from the rim by no more than two of its
    // heights, or its house narrower than the number (a sliver, whose number a row carries beside
    // it); and none before the one of the house before it by more than half its height (two side
    // by side across the ring stand level).
    bool beiIhrenHaeusern(const Lauf& l, const Boxen& boxen) const {
        double vorher = -360;
        for (size_t k = 0; k < l.haeuser.size(); ++k) {
            const QPointF c = boxen[k].center() - u_.mitte;
            const double r = std::hypot(c.x(), c.y());
            const double klein = 0.8 * std::min(boxen[k].width(), boxen[k].height());
            const double lauf = l.richtung * std::remainder(laengeBei(u_, boxen[k].center()) - l.start, 360.0);
            if (lauf < vorher - std::atan2(boxen[k].height() / 2, r) / kGrad) return false;
            vorher = std::max(vorher, lauf);
            if ((l.bis[k] - l.von[k]) * kGrad * r < klein) continue;
            const double halb = std::atan2(klein / 2, r) / kGrad;
            if (lauf < l.von[k] - halb || lauf > l.bis[k] + halb) return false;
            if (r - boxen[k].height() / 2 > u_.zodiakAussen + 2 * boxen[k].height()) return false;
        }
        return true;
    }

    // The second splitting rule: whether a number of the row stands past the middle of the house
    // before the run or of the one after it, as a row moved on along the ring may, where the
    // numbers of the houses between two axes might stand on the far side of one of them.
    bool ueberNachbarn(const Lauf& l, const Boxen& boxen) const {
        const double vor = -breite(l.haeuser.front() == 1 ? 12 : l.haeuser.front() - 1) / 2;
        const double nach = l.bis.back() + breite(naechstesHaus(l.haeuser.back())) / 2;
        return std::any_of(boxen.begin(), boxen.end(), [&](const QRectF& b) {
            const double lauf = l.richtung * std::remainder(laengeBei(u_, b.center()) - l.start, 360.0);
            return lauf < vor || lauf > nach;
        });
    }

    // Whether the number of house h at `c` stands off its house with an axis between them (or
    // beyond the axis that bounds its house): a reader takes it for a number of the houses there.
    bool ueberAchse(int h, QPointF c) const {
        constexpr double kEps = 0.05;
        const double l = laengeBei(u_, c);
        const double a = spitzen_[h], b = spitzen_[naechstesHaus(h)];
        const double breite = std::remainder(b - a, 360.0);
        const double rein = std::fmod(l - (breite >= 0 ? a : b) + 720.0, 360.0);
        if (rein <= std::abs(breite)) return false;
        const double ende = std::abs(std::remainder(l - a, 360.0)) <= std::abs(std::remainder(l - b, 360.0)) ? a : b;
        const double bogen = std::remainder(ende - l, 360.0);
        for (const int i : {1, 4, 7, 10}) {
            const double w = std::remainder(spitzen_[i] - l, 360.0);
            if ((w >= 0) == (bogen >= 0) && std::abs(w) > kEps && std::abs(w) <= std::abs(bogen) + kEps) return true;
        }
        return false;
    }

    // Whether the row runs out from the rim: a number of a house no narrower than it (no sliver,
    // whose number a row carries beside it) stands out from the rim by more than two of its
    // heights (as beiIhrenHaeusern), where it reads as no house's.
    bool laeuftHinaus(const Lauf& l, const Boxen& boxen) const {
        for (size_t k = 0; k < l.haeuser.size(); ++k) {
            const QPointF c = boxen[k].center() - u_.mitte;
            const double r = std::hypot(c.x(), c.y());
            if ((l.bis[k] - l.von[k]) * kGrad * r < std::hypot(boxen[k].width(), boxen[k].height())) continue;
            if (r - boxen[k].height() / 2 > u_.zodiakAussen + 2 * boxen[k].height()) return true;
        }
        return false;
    }

    // Whether a number of the row stands across an axis from its house.
    bool ueberAchse(const Lauf& l, const Boxen& boxen) const {
        for (size_t k = 0; k < l.haeuser.size(); ++k)
            if (ueberAchse(l.haeuser[k], boxen[k].center())) return true;
        return false;
    }

    bool draussen(int h) const { return !felder_[static_cast<size_t>(h)].empty(); }
    double breite(int h) const { return MVMOD2::Bogen_ab_Spitze(spitzen_[naechstesHaus(h)], spitzen_, h); }

    // The runs of neighbouring houses whose numbers go outside, each from a house whose predecessor
    // keeps its number inside (from house 1 where none does); the narrowest houses first, as they
    // have the fewest places.
    std::vector<Lauf> laeufe() const {
        int anfang = 1;
        for (int h = 1; h <= 12; ++h)
            if (draussen(h) && !draussen(h == 1 ? 12 : h - 1)) {
                anfang = h;
                break;
            }
        std::vector<std::vector<int>> reihen;
        for (int i = 0, h = anfang; i < 12; ++i, h = naechstesHaus(h)) {
            if (!draussen(h)) continue;
            if (reihen.empty() || i == 0 || reihen.back().back() != (h == 1 ? 12 : h - 1))
                reihen.push_back({h});
            else
                reihen.back().push_back(h);
        }
        std::vector<Lauf> laeufe;
        for (const std::vector<int>& r : reihen) {
            Lauf l{r, {}, {}, spitzen_[r.front()], MVMOD2::Haeuser_Richtung(spitzen_), {}};
            for (size_t k = 0; k < r.size(); ++k) {
                l.von.push_back(k ? l.bis[k - 1] : 0.0);
                l.bis.push_back(l.von[k] + breite(r[k]));
                if (achse(r[k])) l.achsen.emplace_back(k, l.von[k]);
            }
            if (achse(naechstesHaus(r.back()))) l.achsen.emplace_back(r.size(), l.bis.back());
            laeufe.push_back(std::move(l));
        }
        std::stable_sort(laeufe.begin(), laeufe.end(), [](const Lauf& a, const Lauf& b) {
            return a.bis.back() / static_cast<double>(a.von.size()) < b.bis.back() / static_cast<double>(b.von.size());
        });
        return laeufe;
    }

    size_t stufen(const Lauf& l) const {
        size_t n = 0;
        for (const int h : l.haeuser) n = std::max(n, felder_[static_cast<size_t>(h)].size());
        return n;
    }
    // The box of the run's number k at size s (its smallest where it has fewer sizes).
    QSizeF feld(const Lauf& l, size_t k, size_t s) const {
        const std::vector<QSizeF>& f = felder_[static_cast<size_t>(l.haeuser[k])];
        return f[std::min(s, f.size() - 1)];
    }
    double hoehe(const Lauf& l, size_t s) const {
        double hoch = 0;
        for (size_t k = 0; k < l.haeuser.size(); ++k) hoch = std::max(hoch, feld(l, k, s).height());
        return hoch;
    }

    // Whether a box keeps clear of the marks that may give way.
    bool weichFrei(const QRectF& box) const {
        return !beruehrt(box, weich_.texte, u_.luft) && !beruehrt(box, weich_.glyphen, u_.luft) &&
               std::none_of(weich_.linien.begin(), weich_.linien.end(), [&](const QLineF& l) {
                   return schneidet(l, weiter(box, u_.luft)) || liestSichAlsMinus(l, box, box.height());
               });
    }
    // Whether a box keeps clear of what the picture holds and of the rows set before (and, while
    // mitWeich_, of what may give way), inside its area and wholly outside the zodiac ring, no line
    // through it or ending just left of it, where the end reads as a minus sign.
    bool frei(const QRectF& box) const {
        if (!u_.bereich.contains(box) || beruehrt(box, u_.texte, u_.luft) || beruehrt(box, u_.glyphen, u_.luft))
            return false;
        if (mitWeich_ && !weichFrei(box)) return false;
        const QPointF n(std::clamp(u_.mitte.x(), box.left(), box.right()),
                        std::clamp(u_.mitte.y(), box.top(), box.bottom()));
        if (std::hypot(n.x() - u_.mitte.x(), n.y() - u_.mitte.y()) < u_.zodiakAussen + u_.luft) return false;
        // The lines across the zodiac ring (the signs' boundaries, the second chart's marks) end at
        // its rim: right of the wheel no number stands just beyond that end at its middle height.
        if (ringEndeDavor(box, u_.mitte, u_.zodiakAussen + u_.luft, false)) return false;
        return std::none_of(u_.linien.begin(), u_.linien.end(), [&](const QLineF& l) {
            if (std::find(uebergehen_.begin(), uebergehen_.end(), l) != uebergehen_.end()) return false;
            return schneidet(l, weiter(box, u_.luft)) || liestSichAlsMinus(l, box, box.height());
        });
    }
    // How many of the boxes stand on what may give way.
    size_t aufWeichem(const Boxen& boxen) const {
        return static_cast<size_t>(
            std::count_if(boxen.begin(), boxen.end(), [&](const QRectF& b) { return !weichFrei(b); }));
    }

    // The run's numbers at size s and `radius`, each as far along the ring as `weite` lets it.
    Lage lage(const Lauf& l, size_t s, double radius, Weite weite) const {
        const size_t n = l.haeuser.size();
        const double a = u_.winkel(l.laenge(l.mitte()));
        Lage g;
        g.radius = radius;
        std::vector<double> ziele;
        for (size_t k = 0; k < n; ++k) {
            g.w.push_back(auseinander(entlangBei(a), feld(l, k, s), feld(l, k, s), 0) / radius / kGrad);
            g.abstand.push_back(
                k ? auseinander(entlangBei(a), feld(l, k - 1, s), feld(l, k, s), luecke_) / radius / kGrad : 0.0);
            ziele.push_back((l.von[k] + l.bis[k]) / 2);
        }
        g.x = reiheLegen(ziele, g.abstand);
        double lang = 0;
        for (const double b : g.w) lang += b;
        for (size_t k = 0; k < n; ++k) {
            const bool verdraengt = g.x[k] < l.von[k] || g.x[k] > l.bis[k];
            double unten = std::min(l.von[k] - g.w[k] / 3, verdraengt ? -lang / 2 : l.von[k]);
            double oben = std::max(l.bis[k] + g.w[k] / 3, verdraengt ? l.bis.back() + lang / 2 : l.bis[k]);
            if (weite != Weite::nah) unten = g.x[k] - lang - l.mitte(), oben = g.x[k] + lang + l.mitte();
            if (weite != Weite::weit)
                for (const auto& [j, an] : l.achsen) {
                    if (j <= k)
                        unten = std::max(unten, an);
                    else
                        oben = std::min(oben, an);
                }
            g.von.push_back(unten);
            g.bis.push_back(oben);
        }
        return g;
    }

    // The run in a row along the ring at `lage`, its first number at `anfang`, each next one at the
    // free place nearest where the row wants it after the one before or, `dicht`, close after it: a
    // line or a text in the way (an axis between two of the houses) moves the rest of the row on.
    // No axis stands between two numbers but the one that parts their houses, and off its own house
    // a number leaves no gap before it, where the row would read as two. A place clear of what may
    // give way comes before one that is not.
    std::optional<Boxen> reihe(const Lauf& l, const Lage& g, size_t s, double anfang, bool dicht) const {
        const size_t n = l.haeuser.size();
        const double grad = 0.2 * hoehe(l, s) / g.radius / kGrad;
        const auto box = [&](size_t k, double p) { return um(u_.at(u_.winkel(l.laenge(p)), g.radius), feld(l, k, s)); };
        Boxen boxen{box(0, anfang)};
        if (!frei(boxen[0])) return std::nullopt;
        double vorher = anfang;
        for (size_t k = 1; k < n; ++k) {
            const double ab = std::max(vorher + g.abstand[k], g.von[k]);
            const double ziel = dicht ? ab : std::max(ab, g.x[k]);
            const auto passt = [&](double p) {
                for (const auto& [j, an] : l.achsen)
                    if (j != k && an > vorher && an < p) return false;
                const bool daheim = p >= l.von[k] - g.w[k] / 3 && p <= l.bis[k] + g.w[k] / 3;
                const bool geteilt = achse(l.haeuser[k]) && l.von[k] > vorher && l.von[k] < p;
                return daheim || geteilt || p <= ab + g.w[k] / 4;
            };
            std::optional<double> platz;
            for (const bool auchWeich : {false, true}) {
                if (auchWeich && mitWeich_) break;
                for (double weg = 0; !platz && (ziel - weg >= ab - 1e-9 || ziel + weg <= g.bis[k] + 1e-9); weg += grad)
                    for (const double seite : {-1.0, 1.0}) {
                        const double p = ziel + seite * weg;
                        if ((weg == 0 && seite > 0) || p < ab - 1e-9 || p > g.bis[k] + 1e-9 || !passt(p)) continue;
                        const QRectF b = box(k, p);
                        if (frei(b) && (mitWeich_ || auchWeich || weichFrei(b))) {
                            platz = p;
                            break;
                        }
                    }
                if (platz) break;
            }
            if (!platz) return std::nullopt;
            boxen.push_back(box(k, *platz));
            vorher = *platz;
        }
        return boxen;
    }

    // Along the ring, just outside the rim and out by no more than one and a half heights (farther
    // it stands by no house), in the houses' order: the first number at the free place nearest
    // where the row wants it, the others after it (reihe). Without what may give way, the row that
    // takes least of it. Where none is found near its houses, the close-packed fallback
    // (dichtAbAnfang).
    std::optional<Boxen> entlang(const Lauf& l, size_t s, Weite weite) const {
        const double hoch = hoehe(l, s), schritt = 0.2 * hoch, r0 = u_.zodiakAussen + u_.luft + hoch / 2;
        struct Anfang {
            double kosten;
            size_t lage;
            double anfang;
        };
        std::vector<Lage> lagen;
        std::vector<Anfang> anfaenge;
        for (double radius = r0; radius <= r0 + 1.5 * hoch + 1e-9; radius += schritt) {
            Lage g = lage(l, s, radius, weite);
            const double grad = schritt / radius / kGrad;
            for (double weg = 0; g.x[0] - weg >= g.von[0] - 1e-9 || g.x[0] + weg <= g.bis[0] + 1e-9; weg += grad)
                for (const double seite : {1.0, -1.0}) {
                    const double p = g.x[0] + seite * weg;
                    if ((weg == 0 && seite < 0) || p < g.von[0] - 1e-9 || p > g.bis[0] + 1e-9) continue;
                    anfaenge.push_back({std::hypot(radius - r0, weg * kGrad * radius), lagen.size(), p});
                }
            lagen.push_back(std::move(g));
        }
        std::stable_sort(anfaenge.begin(), anfaenge.end(),
                         [](const Anfang& x, const Anfang& y) { return x.kosten < y.kosten; });
        std::optional<Boxen> bester;
        size_t besteWeiche = l.haeuser.size() + 1;
        for (const Anfang& v : anfaenge)
            for (const bool dicht : {false, true}) {
                const std::optional<Boxen> b = reihe(l, lagen[v.lage], s, v.anfang, dicht);
                if (!b) continue;
                if (mitWeich_) return b;
                const size_t weiche = aufWeichem(*b);
                if (weiche < besteWeiche) besteWeiche = weiche, bester = b;
                if (weiche == 0) return bester;
            }
        if (bester || weite != Weite::nah) return bester;
        lagen.push_back(lage(l, s, r0 + 1.5 * hoch, weite));
        return dichtAbAnfang(l, s, lagen, schritt);
    }

    // The close-packed fallback of a row near its houses (entlang): between two axes a row may
    // only just fit, its first number in a stretch of its house narrower than the steps there and
    // the last one only at the farthest radius. At each of `lagen` (every radius, the farthest
    // among them), finer than by `schritt`: the first number at the first free place from the
    // run's start, the others close after it. Without what may give way, the row that takes least
    // of it.
    std::optional<Boxen> dichtAbAnfang(const Lauf& l, size_t s, const std::vector<Lage>& lagen, double schritt) const {
        std::optional<Boxen> bester;
        size_t besteWeiche = l.haeuser.size() + 1;
        for (const Lage& g : lagen) {
            const double fein = 0.25 * schritt / g.radius / kGrad;
            for (double p = g.von[0]; p <= g.bis[0] + 1e-9; p += fein) {
                if (!frei(um(u_.at(u_.winkel(l.laenge(p)), g.radius), feld(l, 0, s)))) continue;
                const std::optional<Boxen> b = reihe(l, g, s, p, true);
                if (b && (mitWeich_ || aufWeichem(*b) < besteWeiche)) {
                    if (mitWeich_) return b;
                    besteWeiche = aufWeichem(*b), bester = b;
                }
                break;
            }
        }
        return bester;
    }
    std::optional<Boxen> nah(const Lauf& l, size_t s) { return entlang(l, s, Weite::nah); }
    std::optional<Boxen> fern(const Lauf& l, size_t s) { return entlang(l, s, Weite::nichtUeberAchsen); }
    std::optional<Boxen> ueberAchsen(const Lauf& l, size_t s) { return entlang(l, s, Weite::weit); }

    // Across the ring, where its houses leave the row no room along it (between two axes): the
    // numbers one after the other out from the rim, in the order a reader reads them (left to
    // right, top to bottom), at the houses' joint middle or on within their sectors; only where the
    // row so runs level or upright (by the AC and DC, the MC and IC of an ordinary chart), not as a
    // stair. Without what may give way, the row that takes least of it.
    std::optional<Boxen> quer(const Lauf& l, size_t s) {
        const size_t n = l.haeuser.size();
        const std::vector<Querort> orte = querOrte(l, s, l.mitte() + 1e-9, true);
        std::optional<Boxen> bester;
        size_t besteWeiche = n + 1;
        for (const Querort& o : orte) {
            if (!std::all_of(o.boxen.begin(), o.boxen.end(), [&](const QRectF& b) { return frei(b); })) continue;
            if (mitWeich_) return o.boxen;
            const size_t weiche = aufWeichem(o.boxen);
            if (weiche < besteWeiche) besteWeiche = weiche, bester = o.boxen;
            if (weiche == 0) break;
        }
        return bester;
    }

    Markenumfeld u_;
    const MVMOD2::Hausspitzen& spitzen_;
    const std::array<std::vector<QSizeF>, 13>& felder_;
    const double luecke_;
    Markenumfeld weich_;
    // Whether the numbers of a quadrant may stand on its wedge (mitKeilen).
    const bool keile_;
    // Ticks a number keeps off, which give way only to keep a row on its houses' side of the axes
    // (ueberStrichen); while strichWeich_, among what may give way.
    const std::vector<QLineF> striche_;
    bool strichWeich_ = false;
    // While a parted run's parts are set (geteiltSetzen): the ticks give way to a whole run only.
    bool imTeil_ = false;
    // Where the numbers stood when set before the axes were drawn (wieVorher).
    const std::array<std::optional<Nummerdraussen>, 13>& vorher_;
    // Whether a wedge's axes may stop at the rim (aufDemKeilSetzen).
    const bool amRand_;
    // While set, what may give way is kept clear of as well.
    bool mitWeich_ = true;
    // While set, a row with a number across an axis from its house is taken only where no other
    // has room.
    bool achsenTreu_ = true;
    // The axes a row on their wedge may stand on (aufDemKeil): they stop at its numbers.
    std::vector<QLineF> uebergehen_;
};

}  // namespace

std::array<std::optional<Nummerdraussen>, 13> hausnummernAussen(
    const Markenumfeld& u, const MVMOD2::Hausspitzen& spitzen, const std::array<std::vector<QSizeF>, 13>& felder,
    double luecke, const Markenumfeld& weich, bool aufAchsen, const std::vector<QLineF>& striche,
    const std::array<std::optional<Nummerdraussen>, 13>& vorher, bool amRand) {
    return Nummernsatz(u, spitzen, felder, luecke, weich, aufAchsen, striche, vorher, amRand).setzen();
}

namespace {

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

    // The place found, and the weight of what it does wrong. (Its tick lives as long as the search.)
    std::pair<Platz, int> suchen();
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

    const Mondsatz& satz;
    const Markenumfeld& u;
    const Gesetztes& g;
    const int i;
    const Mondereignis& ev;
    const double R;
    const QPointF versatz;
    const double textluft, minusweite, blank;

    const double a;  // the mark's wheel angle
    QPointF ende;    // where its tick ends
    std::vector<QLineF> tick;
    double fH;                             // the height of an eclipse's "F" under its disc
    QSizeF datum;                          // its date's size
    bool daneben;                          // where the wheel puts it: its date beside the symbol, not under it
    std::deque<Innenstrich> innenStriche;  // the shorter ticks (a place found keeps pointing at its tick)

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
      a(u.winkel(ev.laenge)) {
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
    if (v == satz.vorgabe.end()) return;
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
                if (u.mondGrenzeGrad > 0 && grad > u.mondGrenzeGrad) continue;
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

std::pair<Platz, int> Markensuche::suchen() {
    satz.orte.clear();
    vorgabePruefen();
    std::vector<Ring> rs;
    nachAussen(rs);
    if (wenigste > 0) mitInnenstrichen(rs);
    if (wenigste > 0) mitKuerzeremStrich();
    if (wenigste > 0 && bester) verfeinern();
    const Platz x = bester ? *bester : platzBei(u.at(a, r0));
    return {x, fehler(x, kKeiner)};
}

Mondsatz::Ergebnis Mondsatz::setzen(Markenumfeld u, const std::vector<int>& folge) const {
    Ergebnis e;
    e.folge = folge;
    Gesetztes g = anfangen(u);
    for (const int i : folge) {
        Markensuche suche(*this, u, g, i);
        const auto [x, gewicht] = suche.suchen();
        eintragen(e, u, g, i, x, gewicht);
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
    const auto [x, gewicht] = suche.suchen();
    if (gewicht >= bisher) {
        e.gefunden[n].gewicht = bisher;
        return false;
    }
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
    std::vector<int> marken;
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
        const auto [x, gewicht] = suche.suchen();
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
