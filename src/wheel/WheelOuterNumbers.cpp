// The numbers of houses too narrow for them outside the rim (hausnummernAussen).
#include "wheel/WheelMarks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "wheel/WheelMarksGeometry.h"

namespace morvalen::wheel {

using namespace marken;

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

// Where the middle of a number's digits may stand in its box. The callers' boxes keep the digits
// with more room below than above them (digits stand high in their line and have no descender):
// in the wheel's sans font their ink's middle lies a hundredth to a twenty-fifth of the box's
// height above the box's middle (on paper near the latter, in the window nearer the former), and
// up to a fiftieth of its width to either side of it. A reader takes a number for the house its
// ink stands by, not its box: where two axes lie a fraction of a degree apart, a box whose middle
// stands between them may hold digits a hair across one of them.
constexpr double kTinteHoeherMin = 0.01, kTinteHoeherMax = 0.04, kTinteSeitlich = 0.02;
// The corners of the stretch where the ink's middle of a number in `box` may stand.
std::array<QPointF, 4> tintenMitten(const QRectF& box) {
    const QPointF c = box.center();
    const double seitlich = kTinteSeitlich * box.width();
    const double oben = kTinteHoeherMax * box.height(), unten = kTinteHoeherMin * box.height();
    return {c + QPointF(-seitlich, -oben), c + QPointF(seitlich, -oben), c + QPointF(-seitlich, -unten),
            c + QPointF(seitlich, -unten)};
}
// Where the ink's middle of a number in a box of size f stands from the box's middle, as near as
// can be told: the middle of that stretch.
QPointF tintenVersatz(QSizeF f) { return {0, -(kTinteHoeherMin + kTinteHoeherMax) / 2 * f.height()}; }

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

    // Every number passes the one test of a label last, however its row found its place: one that
    // does not read as its house's there has none outside.
    std::array<std::optional<Nummerdraussen>, 13> setzen() {
        std::array<std::optional<Nummerdraussen>, 13> platz{};
        for (const Lauf& l : laeufe())
            for (const Gesetzt& g : setzenLauf(l))
                if (liestAlsHausTinte(g.haus, g.box))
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

    // Whether house h's number in `box` reads as its house's (liestAlsHaus) wherever its ink's
    // middle stands.
    bool liestAlsHausTinte(int h, const QRectF& box) const {
        const std::array<QPointF, 4> mitten = tintenMitten(box);
        return std::all_of(mitten.begin(), mitten.end(),
                           [&](QPointF p) { return liestAlsHaus(u_, spitzen_, h, QRectF(p, QSizeF())); });
    }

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
    // of; nothing where the row has no place. Each number on its house's side of every axis: a row
    // that would stand across one (its slivers' wedge narrower than a number) goes on the wedge,
    // or where the moons' ticks pushed it there, onto them; else it has no place outside.
    std::vector<Gesetzt> setzenLauf(const Lauf& l) {
        const size_t vorher = u_.texte.size();
        std::vector<Gesetzt> r = setzenLaufSo(l);
        if (std::none_of(r.begin(), r.end(), [&](const Gesetzt& g) { return ueberAchse(g.haus, g.box); })) return r;
        u_.texte.resize(vorher);
        if (keile_)
            if (std::optional<std::vector<Gesetzt>> k = mitKeilen(l)) return *k;
        if (std::optional<std::vector<Gesetzt>> s = ueberStrichen(l)) return *s;
        return {};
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
                    if (ueberAchse(l, *gefunden) || hinaus || (hinausGehalten && !beiIhrenHaeusern(l, *gefunden))) {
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
        const bool quert = ueberAchse(l, *gefunden);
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
                        ueberAchse(t, boxen)) {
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
                std::any_of(g.begin(), g.end(), [&](const Gesetzt& x) { return ueberAchse(x.haus, x.box); })) {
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
    // not as a stair. With `feiner`, the steps along the ring are no longer than a quarter of `bis`.
    std::vector<Querort> querOrte(const Lauf& l, size_t s, double bis, bool geradeNur, bool feiner = false) {
        const size_t n = l.haeuser.size();
        const double hoch = hoehe(l, s), schritt = 0.2 * hoch, r0 = u_.zodiakAussen + u_.luft;
        const double gradSchritt = feiner ? std::min(schritt / r0 / kGrad, bis / 4) : schritt / r0 / kGrad;
        std::vector<Querort> orte;
        for (double weg = 0; weg < bis; weg += gradSchritt)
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
        // Each number's ink, not its box, on the wedge's middle or within it, by steps fine enough
        // for a wedge a fraction of a degree wide: the box's middle lies a hair below the ink's.
        std::vector<Querort> orte = querOrte(l, s, l.mitte(), false, true);
        for (Querort& o : orte)
            for (QRectF& b : o.boxen) b.translate(-tintenVersatz(b.size()));
        uebergehen_ = achsen;
        std::optional<Boxen> bester;
        size_t besteWeiche = n + 1;
        for (const Querort& o : orte) {
            if (!std::all_of(o.boxen.begin(), o.boxen.end(), [&](const QRectF& b) { return frei(b); }) ||
                !minusFrei(o.boxen))
                continue;
            // A place where a number's ink stands a hair across one of the two axes reads as the
            // houses' beyond it: not taken.
            bool eigen = true;
            for (size_t k = 0; k < n && eigen; ++k)
                eigen = !ueberAchse(l.haeuser[k], o.boxen[k]) && liestAlsHausTinte(l.haeuser[k], o.boxen[k]);
            if (!eigen) continue;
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

    // Whether the number of house h in `box` stands off its house with an axis between them (or
    // beyond the axis that bounds its house), wherever its ink's middle stands: a reader takes it
    // for a number of the houses there.
    bool ueberAchse(int h, const QRectF& box) const {
        const std::array<QPointF, 4> mitten = tintenMitten(box);
        return std::any_of(mitten.begin(), mitten.end(), [&](QPointF p) { return ueberAchse(h, p); });
    }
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
            if (ueberAchse(l.haeuser[k], boxen[k])) return true;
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

}  // namespace morvalen::wheel
