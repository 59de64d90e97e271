// What a lunation mark's place does wrong, and what that weighs (Markensuche): its disc and date
// among the wheel's texts, glyphs and lines, its tick and the line that joins a moved disc to it.
#include <algorithm>
#include <cmath>

#include "wheel/WheelMarkensuche.h"

namespace morvalen::wheel::mondsuche {

bool Markensuche::eigen(QPointF p) const {
    return liestAlsEigenes(lese, lesart, QRectF(p.x() - R, p.y() - R, 2 * R, 2 * R));
}

namespace {

// The part of a line (t from 0 to 1) where quantities linear in t (a0 + a1 t) stay within bounds.
struct Strecke {
    double von = 0, bis = 1;
    void eingrenzen(double a0, double a1, double unten, double oben) {
        if (std::abs(a1) < 1e-12) {
            if (a0 < unten || a0 > oben) bis = -1;
            return;
        }
        double t0 = (unten - a0) / a1, t1 = (oben - a0) / a1;
        if (t0 > t1) std::swap(t0, t1);
        von = std::max(von, t0);
        bis = std::min(bis, t1);
    }
};

}  // namespace

bool nebenAchse(const Markenumfeld& u, const GezeichneterArm& arm, const QLineF& l) {
    const double n = u.achsenNaehe;
    if (n <= 0 || l.length() <= 0) return false;
    const QPointF d = l.p2() - l.p1(), v = l.p1() - u.mitte;
    const QPointF& e = arm.richtung;
    const QPointF quer(-e.y(), e.x());
    // (Crossing it, a line only meets the axis: along it, it runs within some 15 degrees of it.)
    if (std::abs(QPointF::dotProduct(d, e)) < std::cos(15 * kGrad) * l.length()) return false;
    // The part of l (t from 0 to 1) beside the arm on either side: along it within its ink's
    // reach, across it beyond the ink the two share and within n. Each bound is linear in t.
    const double s0 = QPointF::dotProduct(v, e), s1 = QPointF::dotProduct(d, e);
    const double q0 = QPointF::dotProduct(v, quer), q1 = QPointF::dotProduct(d, quer);
    for (const double seite : {1.0, -1.0}) {
        Strecke t;
        t.eingrenzen(s0, s1, arm.von, arm.bis);
        t.eingrenzen(seite * q0, seite * q1, u.achsenStift, n);
        if (t.bis > t.von && (t.bis - t.von) * l.length() >= 3 * n) return true;
    }
    return false;
}

bool Markensuche::anAchse(const QLineF& l) const {
    return std::any_of(achsenArme.begin(), achsenArme.end(),
                       [&](const GezeichneterArm& arm) { return nebenAchse(u, arm, l); });
}

bool Markensuche::anAchse(const std::vector<QLineF>& t) {
    const auto [wo, neu] = strichAnAchse.try_emplace(&t, false);
    if (neu) wo->second = std::any_of(t.begin(), t.end(), [&](const QLineF& l) { return anAchse(l); });
    return wo->second;
}

namespace {

// Whether j runs along line l, on it or beside it nearer than n, within some 15 degrees of its
// direction, for a stretch of n or more: there the two read as one line.
bool entlang(const QLineF& l, const QLineF& j, double n) {
    const double ll = l.length(), lj = j.length();
    if (ll <= 0 || lj <= 0) return false;
    const QPointF e = (l.p2() - l.p1()) / ll, quer(-e.y(), e.x());
    const QPointF d = j.p2() - j.p1(), v = j.p1() - l.p1();
    if (std::abs(QPointF::dotProduct(d, e)) < std::cos(15 * kGrad) * lj) return false;
    // The part of j (t from 0 to 1) by l: each bound is linear in t.
    Strecke t;
    t.eingrenzen(QPointF::dotProduct(v, e), QPointF::dotProduct(d, e), -n, ll + n);
    t.eingrenzen(QPointF::dotProduct(v, quer), QPointF::dotProduct(d, quer), -n, n);
    return t.bis > t.von && (t.bis - t.von) * lj >= n;
}

}  // namespace

bool Markensuche::anFremderLinie(const QLineF& j) const {
    return std::any_of(fremdeLinien.begin(), fremdeLinien.end(),
                       [&](const QLineF& l) { return entlang(l, j, u.achsenNaehe); });
}

bool Markensuche::anFremderLinie(const std::vector<QLineF>& t) {
    const auto [wo, neu] = strichAnFremder.try_emplace(&t, false);
    if (neu) wo->second = std::any_of(t.begin(), t.end(), [&](const QLineF& l) { return anFremderLinie(l); });
    return wo->second;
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
    // (Beside an axis, along it, it reads as the axis' line; along another point's line, as that
    // point's.)
    if (anAchse(j) || anFremderLinie(j)) f += kFalschGelesen;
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
    // (One drawn on an axis' line runs beside no axis but one that axis runs beside itself.)
    if (aStrich == a && anAchse(*x.tick)) f += kFalschGelesen;
    // Along another point's line it reads as that point's.
    if (anFremderLinie(*x.tick)) f += kFalschGelesen;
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

}  // namespace morvalen::wheel::mondsuche
