// The places the search for a lunation mark's place looks at, and the order it looks at them in
// (Markensuche): rings of places out from where the wheel puts the mark, then with shorter ticks,
// then finer around the best one. What each place does wrong is judged in WheelMarkenurteil.cpp.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/widgets/Surface.h"
#include "wheel/WheelGeometry.h"
#include "wheel/WheelMarkensuche.h"

namespace morvalen::wheel::mondsuche {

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
      aStrich(satz.winkelDesStrichs(u, static_cast<size_t>(i))),
      lese{u.mitte, u.zodiakAussen, u.achsen, {}, {}, {}},
      lesart{Lesart::Art::Laenge, a, a, std::nullopt, kLeseWeiteGrad * kGrad} {
    tick = satz.strich(u, aStrich, u.markenRadius, ende);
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
    achsenArme = achsenArmeVon(u, R);
    for (const GezeichneterArm& arm : achsenArme)
        if (arm.bis > u.zodiakInnen) achsenEnden.emplace_back(u.mitte + arm.richtung * arm.bis, arm.richtung);
    // A tick or joining line that runs along another point's line out beyond the zodiac ring (a
    // second chart's connector, the line of its axes' labels) reads as one line with it: the disc
    // then hangs off that point's line. (Not an axis' line, which has its own rule, nor a
    // lunation's, which crossing judges; inside the ring a tick crosses the signs' boundaries.)
    if (u.achsenNaehe > 0) {
        const double ring = u.zodiakAussen - u.luft;
        const double aufAchse = std::max(2 * u.achsenStift, u.luft);
        for (const QLineF& l : linien) {
            if (QLineF(u.mitte, l.p1()).length() < ring || QLineF(u.mitte, l.p2()).length() < ring) continue;
            if (std::find(g.markenLinien.begin(), g.markenLinien.end(), l) != g.markenLinien.end()) continue;
            const bool achse = std::any_of(u.achsen.begin(), u.achsen.end(), [&](double w) {
                const QPointF r(-std::cos(w), std::sin(w));
                const auto quer = [&](QPointF p) {
                    const QPointF v = p - u.mitte;
                    return std::abs(v.x() * r.y() - v.y() * r.x());
                };
                return quer(l.p1()) < aufAchse && quer(l.p2()) < aufAchse;
            });
            if (!achse) fremdeLinien.push_back(l);
        }
    }
}

std::vector<GezeichneterArm> achsenArmeVon(const Markenumfeld& u, double R) {
    std::vector<GezeichneterArm> arme;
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
        if (weitest > 0) arme.push_back({arm, richtung, naechst, weitest});
    }
    return arme;
}

void Mondsatz::strichWinkelSetzen(const Markenumfeld& u) {
    const std::vector<GezeichneterArm> arme = achsenArmeVon(u, R);
    const auto neben = [&](const GezeichneterArm& arm, const std::vector<QLineF>& teile) {
        return std::any_of(teile.begin(), teile.end(), [&](const QLineF& l) { return nebenAchse(u, arm, l); });
    };
    // Whether a tick runs beside an arm, where the arm `auf` it lies on does not itself: two axes a
    // fraction of a degree apart already show as a double line, a tick on one adds none.
    const auto daneben = [&](const std::vector<QLineF>& teile, const GezeichneterArm* auf) {
        return std::any_of(arme.begin(), arme.end(), [&](const GezeichneterArm& arm) {
            if (auf &&
                (&arm == auf ||
                 nebenAchse(u, arm, QLineF(u.mitte + auf->richtung * auf->von, u.mitte + auf->richtung * auf->bis))))
                return false;
            return neben(arm, teile);
        });
    };
    strichWinkel.clear();
    for (const Mondereignis& ev : ereignisse) {
        const double a = u.winkel(ev.laenge);
        QPointF ende;
        const std::vector<QLineF> teile = strich(u, a, u.markenRadius, ende);
        double gewaehlt = a;
        if (daneben(teile, nullptr)) {
            // The nearest of the arms it runs beside on whose line it runs beside no other.
            double naechst = kWheelPi;
            for (const GezeichneterArm& arm : arme) {
                const double weg = std::abs(std::remainder(arm.winkel - a, 2 * kWheelPi));
                if (weg >= naechst || !neben(arm, teile) || daneben(strich(u, arm.winkel, u.markenRadius, ende), &arm))
                    continue;
                naechst = weg;
                gewaehlt = arm.winkel;
            }
        }
        strichWinkel.push_back(gewaehlt);
    }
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
    voll.teile = satz.strich(u, aStrich, u.markenRadius, voll.ende, textluft);
    innenStriche.push_back(std::move(voll));
    for (Ring& ring : rs) ring.innen = 0;
    const double kurz = 2.5 * R + fH;
    for (double r = r0 - 0.5 * R; r - R > u.zodiakAussen; r -= 0.5 * R) {
        Innenstrich st;
        st.teile = satz.strich(u, aStrich, std::max(u.zodiakAussen, r - kurz), st.ende, textluft);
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
        kuerzer.teile = satz.strich(u, aStrich, bis, kuerzer.ende, textluft);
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
        const QLineF strahl(u.at(aStrich, u.zodiakInnen), u.at(aStrich, u.zodiakAussen));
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

}  // namespace morvalen::wheel::mondsuche
