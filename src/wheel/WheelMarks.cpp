// The picture the placement works in, and the numbers of the houses inside the rim
// (hausnummernInnen).
#include "wheel/WheelMarks.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "wheel/WheelMarksGeometry.h"

namespace morvalen::wheel {

using namespace marken;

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
            if (!inDerFolge(u, spitzen, h, box.center(), schritt, n.innen ? n.mitte : n.notfalls.value_or(n.mitte)))
                return false;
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
    // lines, as it may stand beside one along its whole length; each where it reads as its house's.
    // Where there is none, it is left out: on the lines, or on another number, it would read as
    // neither's. (Its house's middle then orders its neighbours.)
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
                   !beruehrt(box, nummern, 0) && geordnet(h, box) && liestAlsHaus(u, spitzen, h, box);
        };
        std::optional<QPointF> p;
        for (double r = m.rMin; r <= bis && !p; r += std::max(bis - m.rMin, 1.0) / 40) {
            const QRectF box = um(u.at(a, r) + m.versatz, m.feld);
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
        n.mitte = p0;
        n.notfalls = p;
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
            if (!inDerFolge(u, spitzen, h, a.innen ? a.mitte : a.notfalls.value_or(a.mitte), schritt,
                            b.innen ? b.mitte : b.notfalls.value_or(b.mitte)))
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

}  // namespace morvalen::wheel
