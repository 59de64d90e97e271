// The numbers of houses too narrow for them outside the rim (hausnummernAussen): the setting, which
// tries a run's candidate places in turn (Nummernorte) and keeps a number only where it reads as
// its house's (Nummernurteil).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "wheel/WheelMarks.h"
#include "wheel/WheelNumberRows.h"

namespace morvalen::wheel {

using namespace nummern;

namespace {

// The setting of hausnummernAussen, run by run: the attempts in their order, the rows parted, on
// the wedge or with the ticks giving way, and last the one test of each number's place.
class Nummernsatz : public Nummernorte {
public:
    Nummernsatz(const Markenumfeld& u, const MVMOD2::Hausspitzen& spitzen,
                const std::array<std::vector<QSizeF>, 13>& felder, double luecke, const Markenumfeld& weich, bool keile,
                const std::vector<QLineF>& striche, const std::array<std::optional<Nummerdraussen>, 13>& vorher,
                bool amRand)
        : Nummernorte(u, spitzen, felder, luecke, weich),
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
                if (urteil_.liestAlsHausTinte(g.haus, g.box))
                    platz[static_cast<size_t>(g.haus)] = Nummerdraussen{g.box.center(), g.stufe, g.aufAchsen, g.amRand};
        return platz;
    }

private:
    // A number set: what the numbers after it keep clear of, with the gap numbers keep between
    // them (the texts' own gap is already kept by every test against them).
    void belegen(const QRectF& box) { u_.texte.push_back(weiter(box, std::max(0.0, luecke_ - u_.luft))); }
    bool etwasWeicht() const { return !weich_.texte.empty() || !weich_.glyphen.empty() || !weich_.linien.empty(); }

    // How one attempt sets a run's row at one size (the box of each number, in the houses' order),
    // and a splitting rule: whether a row so set stands off its houses, so that the run is set in
    // two parts instead.
    using Setzen = std::optional<Boxen> (Nummernsatz::*)(const Lauf&, size_t);
    using Teilregel = bool (Nummernurteil::*)(const Lauf&, const Boxen&) const;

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
            {&Nummernsatz::quer, true, &Nummernurteil::querNebenDenSektoren},
            // The same in the place of what may give way.
            {&Nummernsatz::nah, false, nullptr},
            {&Nummernsatz::quer, false, &Nummernurteil::querNebenDenSektoren},
            // Along the ring as far as the row is long, but not across an axis.
            {&Nummernsatz::fern, true, &Nummernurteil::ueberNachbarn},
            {&Nummernsatz::fern, false, &Nummernurteil::ueberNachbarn},
            // Along the ring across the axes.
            {&Nummernsatz::ueberAchsen, true, &Nummernurteil::ueberNachbarn},
            {&Nummernsatz::ueberAchsen, false, &Nummernurteil::ueberNachbarn},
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
        if (std::none_of(r.begin(), r.end(), [&](const Gesetzt& g) { return urteil_.ueberAchse(g.haus, g.box); }))
            return r;
        u_.texte.resize(vorher);
        if (keile_)
            if (std::optional<std::vector<Gesetzt>> k = mitKeilen(l)) return *k;
        if (std::optional<std::vector<Gesetzt>> s = ueberStrichen(l)) return *s;
        return {};
    }

    std::vector<Gesetzt> setzenLaufSo(const Lauf& l) {
        ++versucht_;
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
                    const bool hinaus = urteil_.laeuftHinaus(l, *gefunden);
                    if (urteil_.ueberAchse(l, *gefunden) || hinaus ||
                        (hinausGehalten && !urteil_.beiIhrenHaeusern(l, *gefunden))) {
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
        const bool quert = urteil_.ueberAchse(l, *gefunden);
        if ((gelungen->teilen && (urteil_.*gelungen->teilen)(l, *gefunden)) || quert)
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
        // Each part may part again: where cusps lie a hundredth of a degree apart, the partings of a
        // long run multiply beyond any wait (a hundred thousand rows and minutes for one picture,
        // where every other chart needs some hundreds). Past the bound no run parts any more, and
        // a number without a place that reads as its house's is left out, as elsewhere.
        if (versucht_ > kHoechstensVersuche) return std::nullopt;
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
                    if (g.size() != t.haeuser.size() || (streng && !urteil_.beiIhrenHaeusern(t, boxen)) ||
                        urteil_.ueberAchse(t, boxen)) {
                        gut = false;
                        break;
                    }
                    teile.insert(teile.end(), g.begin(), g.end());
                }
                Boxen alle;
                for (const Gesetzt& x : teile) alle.push_back(x.box);
                if (gut && (!streng || (urteil_.beiIhrenHaeusern(l, alle) && !(teilen && (urteil_.*teilen)(l, alle)))))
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
            return boxen.size() == l.haeuser.size() && !urteil_.ueberAchse(l, boxen) && urteil_.inFolge(l, boxen);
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
                std::any_of(g.begin(), g.end(), [&](const Gesetzt& x) { return urteil_.ueberAchse(x.haus, x.box); })) {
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

    bool draussen(int h) const { return !felder_[static_cast<size_t>(h)].empty(); }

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
                l.bis.push_back(l.von[k] + urteil_.breite(r[k]));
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
    // The rows tried so far (setzenLaufSo), and how many the partings may try in all.
    static constexpr size_t kHoechstensVersuche = 1500;
    size_t versucht_ = 0;
};

}  // namespace

std::array<std::optional<Nummerdraussen>, 13> hausnummernAussen(
    const Markenumfeld& u, const MVMOD2::Hausspitzen& spitzen, const std::array<std::vector<QSizeF>, 13>& felder,
    double luecke, const Markenumfeld& weich, bool aufAchsen, const std::vector<QLineF>& striche,
    const std::array<std::optional<Nummerdraussen>, 13>& vorher, bool amRand) {
    return Nummernsatz(u, spitzen, felder, luecke, weich, aufAchsen, striche, vorher, amRand).setzen();
}

}  // namespace morvalen::wheel
