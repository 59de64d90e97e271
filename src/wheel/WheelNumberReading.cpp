// How a reader takes a house number outside the rim at a place (Nummernurteil).
#include <algorithm>
#include <cmath>

#include "wheel/WheelNumberRows.h"

namespace morvalen::wheel::nummern {

// The four corners go in as boxes of no size, so only the points are judged; a single failing
// corner makes setzen drop the number.
bool Nummernurteil::liestAlsHausTinte(int h, const QRectF& box) const {
    const std::array<QPointF, 4> mitten = tintenMitten(box);
    return std::all_of(mitten.begin(), mitten.end(),
                       [&](QPointF p) { return liestAlsHaus(u_, spitzen_, h, QRectF(p, QSizeF())); });
}

bool Nummernurteil::inFolge(const Lauf& l, const Boxen& boxen) const {
    // Folded angles never fall below -180, so the first number always passes.
    double vorher = -360;
    for (size_t k = 0; k < l.haeuser.size(); ++k) {
        const QPointF c = boxen[k].center() - u_.mitte;
        // The fold keeps a run across 0° continuous: with start 350 and direction 1, a number at
        // 10° stands at 20, not at -340.
        const double lauf = l.richtung * std::remainder(laengeBei(u_, boxen[k].center()) - l.start, 360.0);
        if (lauf < vorher - std::atan2(boxen[k].height() / 2, std::hypot(c.x(), c.y())) / kGrad) return false;
        // Keeping the farthest place so far stops small steps back from adding up: with a
        // tolerance of 1.5°, places 10, 9, 8 fail at 8, which the place just before would let
        // pass.
        vorher = std::max(vorher, lauf);
    }
    return true;
}

bool Nummernurteil::querNebenDenSektoren(const Lauf& l, const Boxen& boxen) const {
    return !beiIhrenHaeusern(l, boxen);
}

bool Nummernurteil::beiIhrenHaeusern(const Lauf& l, const Boxen& boxen) const {
    double vorher = -360;
    for (size_t k = 0; k < l.haeuser.size(); ++k) {
        const QPointF c = boxen[k].center() - u_.mitte;
        const double r = std::hypot(c.x(), c.y());
        const double klein = 0.8 * std::min(boxen[k].width(), boxen[k].height());
        const double lauf = l.richtung * std::remainder(laengeBei(u_, boxen[k].center()) - l.start, 360.0);
        if (lauf < vorher - std::atan2(boxen[k].height() / 2, r) / kGrad) return false;
        vorher = std::max(vorher, lauf);
        // A sliver is held to the order above only. For a 12 by 10 box klein is 8, and a 2° house
        // at radius 200 is about 7 long, so its sector and distance go untested.
        if ((l.bis[k] - l.von[k]) * kGrad * r < klein) continue;
        const double halb = std::atan2(klein / 2, r) / kGrad;
        if (lauf < l.von[k] - halb || lauf > l.bis[k] + halb) return false;
        if (r - boxen[k].height() / 2 > u_.zodiakAussen + 2 * boxen[k].height()) return false;
    }
    return true;
}

bool Nummernurteil::ueberNachbarn(const Lauf& l, const Boxen& boxen) const {
    const double vor = -breite(l.haeuser.front() == 1 ? 12 : l.haeuser.front() - 1) / 2;
    const double nach = l.bis.back() + breite(naechstesHaus(l.haeuser.back())) / 2;
    return std::any_of(boxen.begin(), boxen.end(), [&](const QRectF& b) {
        const double lauf = l.richtung * std::remainder(laengeBei(u_, b.center()) - l.start, 360.0);
        return lauf < vor || lauf > nach;
    });
}

bool Nummernurteil::ueberAchse(int h, const QRectF& box) const {
    const std::array<QPointF, 4> mitten = tintenMitten(box);
    return std::any_of(mitten.begin(), mitten.end(), [&](QPointF p) { return ueberAchse(h, p); });
}

bool Nummernurteil::ueberAchse(int h, QPointF c) const {
    constexpr double kEps = 0.05;
    const double l = laengeBei(u_, c);
    const double a = spitzen_[h], b = spitzen_[naechstesHaus(h)];
    const double breite = std::remainder(b - a, 360.0);
    // Counted from the cusp where the house begins in rising longitude, whichever way the houses
    // run: cusps 350 and 20 with l = 5 give 15 of 30, inside the house.
    const double rein = std::fmod(l - (breite >= 0 ? a : b) + 720.0, 360.0);
    if (rein <= std::abs(breite)) return false;
    const double ende = std::abs(std::remainder(l - a, 360.0)) <= std::abs(std::remainder(l - b, 360.0)) ? a : b;
    const double bogen = std::remainder(ende - l, 360.0);
    for (const int i : {1, 4, 7, 10}) {
        const double w = std::remainder(spitzen_[i] - l, 360.0);
        // Only an axis on the way to the nearer cusp counts, that cusp included: house 1 from 100
        // to 130 with its number at 97 gives true. An axis within kEps of the point itself does
        // not count.
        if ((w >= 0) == (bogen >= 0) && std::abs(w) > kEps && std::abs(w) <= std::abs(bogen) + kEps) return true;
    }
    return false;
}

// Box k must belong to house k, so callers compare the counts first where a row may have lost
// numbers.
bool Nummernurteil::ueberAchse(const Lauf& l, const Boxen& boxen) const {
    for (size_t k = 0; k < l.haeuser.size(); ++k)
        if (ueberAchse(l.haeuser[k], boxen[k])) return true;
    return false;
}

bool Nummernurteil::laeuftHinaus(const Lauf& l, const Boxen& boxen) const {
    for (size_t k = 0; k < l.haeuser.size(); ++k) {
        const QPointF c = boxen[k].center() - u_.mitte;
        const double r = std::hypot(c.x(), c.y());
        // The bound here is the box's diagonal, wider than klein in beiIhrenHaeusern: about 15.6
        // against 8 for a 12 by 10 box, so more houses are passed over.
        if ((l.bis[k] - l.von[k]) * kGrad * r < std::hypot(boxen[k].width(), boxen[k].height())) continue;
        if (r - boxen[k].height() / 2 > u_.zodiakAussen + 2 * boxen[k].height()) return true;
    }
    return false;
}

double Nummernurteil::breite(int h) const { return MVMOD2::Bogen_ab_Spitze(spitzen_[naechstesHaus(h)], spitzen_, h); }

}  // namespace morvalen::wheel::nummern
