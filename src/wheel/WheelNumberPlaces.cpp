// Where a row of house numbers outside the rim may stand (Nummernorte): the candidate places.
#include <algorithm>
#include <cmath>

#include "wheel/WheelNumberRows.h"

namespace morvalen::wheel::nummern {

// Lists candidate places for a row running out from the rim, cheapest first, without testing any
// of them: quer and aufDemKeil do that. It starts at the run's middle and steps to both sides by
// less than `bis` degrees, and at each angle moves out in fifths of the tallest box. With a height
// of 10 the offsets are 0, 2, 4 and so on to 14, as 16 would pass one and a half heights.
std::vector<Querort> Nummernorte::querOrte(const Lauf& l, size_t s, double bis, bool geradeNur, bool feiner) {
    const size_t n = l.haeuser.size();
    const double hoch = hoehe(l, s), schritt = 0.2 * hoch, r0 = u_.zodiakAussen + u_.luft;
    // With `feiner` the step is at most a quarter of `bis`, so that a wedge narrower than the
    // ordinary step is still tried beside its middle and not on it alone.
    const double gradSchritt = feiner ? std::min(schritt / r0 / kGrad, bis / 4) : schritt / r0 / kGrad;
    std::vector<Querort> orte;
    for (double weg = 0; weg < bis; weg += gradSchritt)
        for (const double seite : {1.0, -1.0}) {
            if (weg == 0 && seite < 0) continue;
            const double a = u_.winkel(l.laenge(l.mitte() + seite * weg));
            const QPointF raus = hinausBei(a);
            // Keeps to directions within 20° of level or upright: at 30° the smaller component is
            // 0.5, above sin 20° (about 0.34), and the angle is skipped.
            if (geradeNur && std::min(std::abs(raus.x()), std::abs(raus.y())) > std::sin(20 * kGrad)) continue;
            // Outward is to the left by the AC and upward by the MC: there the row runs inward.
            const bool aufsteigend = std::abs(raus.x()) >= std::abs(raus.y()) ? -raus.x() > 0 : raus.y() > 0;
            const size_t erster = aufsteigend ? 0 : n - 1;
            for (double innen = 0; innen <= 1.5 * hoch + 1e-9; innen += schritt) {
                // The cost is the distance from the rim at the run's middle, outwards and along
                // the ring together: 4 out and 3 along cost 5.
                Querort o{std::hypot(innen, weg * kGrad * r0), Boxen(n)};
                double radius = r0 + innen + auseinander(raus, feld(l, erster, s), feld(l, erster, s), 0) / 2;
                for (size_t i = 0; i < n; ++i) {
                    // The row is built from the rim outwards, but each box is stored under its
                    // house's index, so that boxen[k] belongs to haeuser[k] whichever way the row
                    // runs.
                    const size_t k = aufsteigend ? i : n - 1 - i;
                    o.boxen[k] = um(u_.at(a, radius), feld(l, k, s));
                    if (i + 1 < n)
                        radius += auseinander(raus, feld(l, k, s), feld(l, aufsteigend ? k + 1 : k - 1, s), luecke_);
                }
                orte.push_back(std::move(o));
            }
        }
    std::stable_sort(orte.begin(), orte.end(), [](const Querort& a, const Querort& b) { return a.kosten < b.kosten; });
    return orte;
}

// Takes the places of querOrte, tests them against everything but the wedge's own two axes, and
// checks those separately as they would look once cut short. Without `mitWeich_` it goes on
// looking for the place with the fewest numbers on soft marks, the cheaper one winning a tie.
std::optional<Boxen> Nummernorte::aufDemKeil(const Lauf& l, size_t s, bool amRand) {
    const size_t n = l.haeuser.size();
    // The two axes at the wedge's sides, as the picture holds them.
    std::vector<QLineF> achsen;
    for (const double laenge : {l.start, l.laenge(l.bis.back())})
        for (const QLineF& x : u_.linien)
            if (aufStrahl(x, laenge)) achsen.push_back(x);
    // Each axis stops at the first of the numbers it meets, out from the centre.
    const auto minusFrei = [&](const Boxen& boxen) {
        // Taken by copy, as the line may be turned round below while `achsen` must stay as the
        // picture holds it.
        for (QLineF x : achsen) {
            const auto r = [&](QPointF p) { return std::hypot(p.x() - u_.mitte.x(), p.y() - u_.mitte.y()); };
            if (r(x.p1()) > r(x.p2())) x = QLineF(x.p2(), x.p1());
            double bis = 1;
            for (const QRectF& b : boxen)
                if (const auto t = strecke(x, weiter(b, u_.luft))) bis = std::min(bis, t->first);
            // Only an axis that meets a number is cut back to the rim. For one running from radius
            // 40 to 120 with the rim at 100, the cut lies at 60/80 = 0.75 of its length.
            if (amRand && bis < 1) bis = std::clamp((u_.zodiakAussen - r(x.p1())) / (r(x.p2()) - r(x.p1())), 0.0, 1.0);
            const QLineF stueck(x.p1(), x.pointAt(bis));
            for (const QRectF& b : boxen)
                if (liestSichAlsMinus(stueck, b, b.height())) return false;
        }
        return true;
    };
    // By steps fine enough for a wedge a fraction of a degree wide, where only a place near its
    // middle keeps the numbers' ink between its axes; where none does so by the boxes' middles,
    // the same places by their ink's.
    std::vector<Querort> orte = querOrte(l, s, l.mitte(), false, true);
    const size_t ohneTinte = orte.size();
    // The count is fixed beforehand because the loop appends to the list it reads. The places set
    // by their ink thus all come after those set by their boxes, whatever their cost.
    for (size_t i = 0; i < ohneTinte; ++i) {
        Querort o = orte[i];
        for (QRectF& b : o.boxen) b = umTinte(b.center(), b.size());
        orte.push_back(std::move(o));
    }
    // From here on frei ignores these two axes. They must be cleared before returning, or later
    // rows would be allowed to stand on them; hence the loop below leaves by break, not by return.
    uebergehen_ = achsen;
    std::optional<Boxen> bester;
    // One more than the numbers there are, so that a place with every number on a soft mark still
    // beats having none.
    size_t besteWeiche = n + 1;
    for (const Querort& o : orte) {
        if (!std::all_of(o.boxen.begin(), o.boxen.end(), [&](const QRectF& b) { return frei(b); }) ||
            !minusFrei(o.boxen))
            continue;
        // A place where a number's ink stands a hair across one of the two axes reads as the
        // houses' beyond it: not taken.
        bool eigen = true;
        for (size_t k = 0; k < n && eigen; ++k)
            eigen =
                !urteil_.ueberAchse(l.haeuser[k], o.boxen[k]) && urteil_.liestAlsHausTinte(l.haeuser[k], o.boxen[k]);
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

// Both ends must lie at the given longitude, so a line merely crossing the ray does not count. A
// point at the centre has no direction and rules the line out.
bool Nummernorte::aufStrahl(const QLineF& x, double laenge) const {
    constexpr double kEps = 0.01;
    for (const QPointF p : {x.p1(), x.p2()}) {
        if (std::hypot(p.x() - u_.mitte.x(), p.y() - u_.mitte.y()) < 1e-6) return false;
        // The remainder takes the difference the short way round: 359.995° against 0° gives 0.005°
        // and passes.
        if (std::abs(std::remainder(laengeBei(u_, p) - laenge, 360.0)) > kEps) return false;
    }
    return true;
}

size_t Nummernorte::stufen(const Lauf& l) const {
    size_t n = 0;
    for (const int h : l.haeuser) n = std::max(n, felder_[static_cast<size_t>(h)].size());
    return n;
}

// A house with fewer sizes than the step asked for stays at its smallest: with two boxes, step 2
// gives index 1. Each house of the run needs at least one box.
QSizeF Nummernorte::feld(const Lauf& l, size_t k, size_t s) const {
    const std::vector<QSizeF>& f = felder_[static_cast<size_t>(l.haeuser[k])];
    return f[std::min(s, f.size() - 1)];
}

double Nummernorte::hoehe(const Lauf& l, size_t s) const {
    double hoch = 0;
    for (size_t k = 0; k < l.haeuser.size(); ++k) hoch = std::max(hoch, feld(l, k, s).height());
    return hoch;
}

bool Nummernorte::weichFrei(const QRectF& box) const {
    return !beruehrt(box, weich_.texte, u_.luft) && !beruehrt(box, weich_.glyphen, u_.luft) &&
           std::none_of(weich_.linien.begin(), weich_.linien.end(), [&](const QLineF& l) {
               return schneidet(l, weiter(box, u_.luft)) || liestSichAlsMinus(l, box, box.height());
           });
}

// The hard test for a single number. It takes in the soft marks only while `mitWeich_` is set;
// otherwise the callers count those through aufWeichem and weigh them.
bool Nummernorte::frei(const QRectF& box) const {
    if (!u_.bereich.contains(box) || beruehrt(box, u_.texte, u_.luft) || beruehrt(box, u_.glyphen, u_.luft))
        return false;
    if (mitWeich_ && !weichFrei(box)) return false;
    // The point of the box nearest the centre: the whole box, not just its middle, has to lie
    // beyond the rim.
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

size_t Nummernorte::aufWeichem(const Boxen& boxen) const {
    return static_cast<size_t>(
        std::count_if(boxen.begin(), boxen.end(), [&](const QRectF& b) { return !weichFrei(b); }));
}

// Works out, for one radius, what reihe needs: each number's width, its spacing from the one
// before, its wished position and the range it may take, all in degrees along the run. The same
// box spans fewer degrees farther out, so this is done anew for each radius.
Lage Nummernorte::lage(const Lauf& l, size_t s, double radius, Weite weite) const {
    const size_t n = l.haeuser.size();
    const double a = u_.winkel(l.laenge(l.mitte()));
    Lage g;
    g.radius = radius;
    std::vector<double> ziele;
    for (size_t k = 0; k < n; ++k) {
        g.w.push_back(auseinander(entlangBei(a), feld(l, k, s), feld(l, k, s), 0) / radius / kGrad);
        g.abstand.push_back(k ? auseinander(entlangBei(a), feld(l, k - 1, s), feld(l, k, s), luecke_) / radius / kGrad
                              : 0.0);
        ziele.push_back((l.von[k] + l.bis[k]) / 2);
    }
    g.x = reiheLegen(ziele, g.abstand);
    double lang = 0;
    for (const double b : g.w) lang += b;
    for (size_t k = 0; k < n; ++k) {
        // A number pushed out of its house by its neighbours may go up to half the row's length
        // past the run. Otherwise a third of its width beyond its house is the limit: for a house
        // from 10 to 14 and a width of 6, from 8 to 16.
        const bool verdraengt = g.x[k] < l.von[k] || g.x[k] > l.bis[k];
        double unten = std::min(l.von[k] - g.w[k] / 3, verdraengt ? -lang / 2 : l.von[k]);
        double oben = std::max(l.bis[k] + g.w[k] / 3, verdraengt ? l.bis.back() + lang / 2 : l.bis[k]);
        if (weite != Weite::nah) unten = g.x[k] - lang - l.mitte(), oben = g.x[k] + lang + l.mitte();
        if (weite != Weite::weit)
            for (const auto& [j, an] : l.achsen) {
                // The axis with index j parts the numbers before j from those from j on, so it
                // bounds the former above and the latter below. This comes last, to cut the
                // widened ranges too.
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

// Sets the numbers one after another from `anfang`, each at the free place nearest its target, and
// never goes back to move an earlier one: if one finds no place, the row fails and the caller
// tries another start.
std::optional<Boxen> Nummernorte::reihe(const Lauf& l, const Lage& g, size_t s, double anfang, bool dicht) const {
    const size_t n = l.haeuser.size();
    const double grad = 0.2 * hoehe(l, s) / g.radius / kGrad;
    const auto box = [&](size_t k, double p) { return um(u_.at(u_.winkel(l.laenge(p)), g.radius), feld(l, k, s)); };
    Boxen boxen{box(0, anfang)};
    if (!frei(boxen[0])) return std::nullopt;
    double vorher = anfang;
    for (size_t k = 1; k < n; ++k) {
        // With the last number at 10, a spacing of 4 and a range from 12, the earliest place is
        // 14. A wished position of 17 is the target in a loose row, 14 in a dense one.
        const double ab = std::max(vorher + g.abstand[k], g.von[k]);
        const double ziel = dicht ? ab : std::max(ab, g.x[k]);
        // No axis other than the house's own may fall between this number and the last. Beyond
        // that it must stand by its house, or close up to its neighbour, unless its house's own
        // axis parts the two.
        const auto passt = [&](double p) {
            for (const auto& [j, an] : l.achsen)
                if (j != k && an > vorher && an < p) return false;
            const bool daheim = p >= l.von[k] - g.w[k] / 3 && p <= l.bis[k] + g.w[k] / 3;
            const bool geteilt = achse(l.haeuser[k]) && l.von[k] > vorher && l.von[k] < p;
            return daheim || geteilt || p <= ab + g.w[k] / 4;
        };
        std::optional<double> platz;
        // The first pass keeps clear of soft marks, the second accepts them. With `mitWeich_` frei
        // has refused them already, and a second pass would find nothing new.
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

// Gathers every start of the first number at every radius, then builds rows from the cheapest
// start on, loose before dense. The first row clear of soft marks ends the search.
std::optional<Boxen> Nummernorte::entlang(const Lauf& l, size_t s, Weite weite) const {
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
                // The index is that of the layout appended after this loop, which all these starts
                // share.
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
    // The steps above end at 1.4 heights, so the outermost radius allowed is added for the last
    // attempt.
    lagen.push_back(lage(l, s, r0 + 1.5 * hoch, weite));
    return dichtAbAnfang(l, s, lagen, schritt);
}

// Last resort of nah: at each radius the first number goes to the lowest free place in its range,
// found in quarter steps, and the others close up behind it. Only that one start is tried per
// radius.
std::optional<Boxen> Nummernorte::dichtAbAnfang(const Lauf& l, size_t s, const std::vector<Lage>& lagen,
                                                double schritt) const {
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

std::optional<Boxen> Nummernorte::nah(const Lauf& l, size_t s) { return entlang(l, s, Weite::nah); }

std::optional<Boxen> Nummernorte::fern(const Lauf& l, size_t s) { return entlang(l, s, Weite::nichtUeberAchsen); }

// The ranges ignore the axes here, but reihe still lets no other house's axis fall between two
// neighbouring numbers.
std::optional<Boxen> Nummernorte::ueberAchsen(const Lauf& l, size_t s) { return entlang(l, s, Weite::weit); }

std::optional<Boxen> Nummernorte::quer(const Lauf& l, size_t s) {
    const size_t n = l.haeuser.size();
    // The tiny addition lets the middle itself be tried even where the run has no width.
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

}  // namespace morvalen::wheel::nummern
