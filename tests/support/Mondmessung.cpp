#include "Mondmessung.h"

#include <QFile>
#include <QLineF>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "Strecke.h"

namespace morvalen::testing {

namespace {
constexpr double kPi = 3.14159265358979323846;

double abstand(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

// Whether segment n continues segment m in line beyond one of m's ends, across a gap of at most
// `luecke` (a line that goes around a glyph leaves such gaps).
bool inLinie(const QLineF& m, const QLineF& n, double luecke) {
    const QPointF d = m.p2() - m.p1();
    const double laenge = std::hypot(d.x(), d.y());
    if (laenge < 1e-6) return false;
    const auto quer = [&](QPointF p) {
        const QPointF v = p - m.p1();
        return std::abs(v.x() * d.y() - v.y() * d.x()) / laenge;
    };
    if (quer(n.p1()) > 0.05 || quer(n.p2()) > 0.05) return false;
    for (const QPointF e : {m.p1(), m.p2()})
        for (const QPointF f : {n.p1(), n.p2()})
            if (abstand(e, f) <= luecke) return true;
    return false;
}
}  // namespace

void Mondmass::dazu(const Mondmass& m) {
    marken += m.marken;
    weitesteGrad = std::max(weitesteGrad, m.weitesteGrad);
    summeGrad += m.summeGrad;
    ohneLinie += m.ohneLinie;
    kreuzend += m.kreuzend;
    wo.insert(wo.end(), m.wo.begin(), m.wo.end());
}

Mondmass mondeMessen(const PruefSurface& s, const std::vector<Radkarte>& karten) {
    Mondmass mass;
    const std::vector<Radlage> raeder = raederDerSeiten(s);
    const auto& e = s.elemente();
    static const QRegularExpression scheibe(QStringLiteral("^glyph 10[0-3]$"));
    for (size_t w = 0; w < raeder.size() && w < karten.size(); ++w) {
        const Radlage& r = raeder[w];
        const Radkarte& k = karten[w];
        if (k.monde.empty()) continue;
        // The wheel's straight lines (no frame, circle or aspect chord).
        std::vector<QLineF> linien;
        for (const Seitenelement& l : e)
            if (l.art == Seitenelement::Linie && l.text.isEmpty() && l.seite == r.seite &&
                l.quelle == QStringLiteral("Line") && abstand(l.a, r.mitte) <= 1.6 * r.radius &&
                abstand(l.b, r.mitte) <= 1.6 * r.radius && abstand(l.a, l.b) > 1e-3)
                linien.emplace_back(l.a, l.b);
        struct Marke {
            QPointF mitte;
            QRectF glyphe;  // the disc with an eclipse's "F" under it
            double radius = 0;
            std::vector<size_t> strich, kette;
            bool gefunden = false;
        };
        std::vector<Marke> marken(k.monde.size());
        for (size_t i = 0; i < k.monde.size(); ++i) {
            const Radkarte::Mond& m = k.monde[i];
            Marke& x = marken[i];
            // The disc nearest one of the texts that read its date.
            double naechste = std::numeric_limits<double>::max();
            const Seitenelement* g = nullptr;
            for (const Seitenelement& t : e) {
                if (t.art != Seitenelement::Text || t.seite != r.seite || t.text.trimmed() != m.datum ||
                    abstand(t.box.center(), r.mitte) > 2 * r.radius)
                    continue;
                for (const Seitenelement& d : e) {
                    if (d.art != Seitenelement::Glyphe || d.seite != r.seite || !scheibe.match(d.text).hasMatch())
                        continue;
                    const double dx = std::max({0.0, d.box.left() - t.box.right(), t.box.left() - d.box.right()});
                    const double dy = std::max({0.0, d.box.top() - t.box.bottom(), t.box.top() - d.box.bottom()});
                    if (std::hypot(dx, dy) < naechste) naechste = std::hypot(dx, dy), g = &d;
                }
            }
            if (!g) continue;
            x.gefunden = true;
            // The disc fills the glyph's width; an eclipse's "F" hangs under it.
            x.radius = g->box.width() / 2;
            x.glyphe = g->box;
            x.mitte = QPointF(g->box.left() + x.radius, g->box.top() + x.radius);
            const QPointF c = x.mitte - r.mitte;
            const double laenge = std::fmod(k.bezug + std::atan2(c.y(), -c.x()) * 180 / kPi + 720.0, 360.0);
            const double grad = std::abs(std::remainder(laenge - m.laenge, 360.0));
            ++mass.marken;
            mass.summeGrad += grad;
            mass.weitesteGrad = std::max(mass.weitesteGrad, grad);
            // Its tick: the stretches running out from the centre at its longitude; where none runs
            // out beyond the wheel and it lies within a degree and a half of an axis, on that axis' line (a tick
            // that would run just beside the axis is drawn on it, its ink merging with the axis').
            const auto radialBei = [&](double laenge) {
                const double a = (laenge - k.bezug) * kPi / 180;
                const QPointF u(-std::cos(a), std::sin(a));
                for (size_t n = 0; n < linien.size(); ++n) {
                    bool radial = true;
                    for (const QPointF p : {linien[n].p1(), linien[n].p2()}) {
                        const QPointF v = p - r.mitte;
                        const double entlang = QPointF::dotProduct(v, u),
                                     quer = std::abs(v.x() * u.y() - v.y() * u.x());
                        radial = radial && entlang > 0.5 * r.radius && quer < 0.08;
                    }
                    if (radial) x.strich.push_back(n);
                }
            };
            radialBei(m.laenge);
            // (Inside the wheel its ray may meet only a degree scale's tick.)
            const bool hinaus = std::any_of(x.strich.begin(), x.strich.end(), [&](size_t n) {
                return std::max(abstand(linien[n].p1(), r.mitte), abstand(linien[n].p2(), r.mitte)) > r.radius + 0.1;
            });
            if (!hinaus && k.haeuser)
                for (const int achse : {1, 4, 7, 10})
                    if (std::abs(std::remainder(k.spitzen[static_cast<size_t>(achse)] - m.laenge, 360.0)) < 1.5)
                        radialBei(k.spitzen[static_cast<size_t>(achse)]);
        }
        // The joining line: from the tick's outer end, the lines that go on from there end to end
        // or in line.
        for (Marke& x : marken) {
            if (!x.gefunden) continue;
            x.kette = x.strich;
            // The outer end of each stretch: where the tick runs along an axis at about its
            // longitude, the axis reaches on past the tick's own end, which lies on its ink.
            std::vector<QPointF> enden;
            for (const size_t n : x.strich)
                enden.push_back(abstand(linien[n].p1(), r.mitte) > abstand(linien[n].p2(), r.mitte) ? linien[n].p1()
                                                                                                    : linien[n].p2());
            std::vector<bool> drin(linien.size(), false);
            for (const size_t n : x.strich) drin[n] = true;
            for (bool weiter = !x.strich.empty(); weiter;) {
                weiter = false;
                for (size_t n = 0; n < linien.size(); ++n) {
                    if (drin[n]) continue;
                    const QLineF& l = linien[n];
                    bool haengt = false;
                    for (const size_t j : x.kette) {
                        const bool vomStrich = std::find(x.strich.begin(), x.strich.end(), j) != x.strich.end();
                        if (vomStrich) {
                            // Off the tick only at an outer end, or a little beyond it in line with
                            // it (where a glyph stands on the tick's end the line starts past it).
                            const auto amStrahl = [&](QPointF p, QPointF aussen) {
                                const QPointF v = p - aussen, w = aussen - r.mitte;
                                const double n = std::hypot(w.x(), w.y());
                                const double entlang = QPointF::dotProduct(v, w) / n;
                                return entlang >= -0.15 && entlang <= 10 &&
                                       std::abs(v.x() * w.y() - v.y() * w.x()) / n < 0.1;
                            };
                            for (const QPointF aussen : enden)
                                haengt = haengt || amStrahl(l.p1(), aussen) || amStrahl(l.p2(), aussen);
                        } else {
                            const QLineF& m = linien[j];
                            haengt = inLinie(m, l, 5.0);
                            for (const QPointF p : {m.p1(), m.p2()})
                                haengt = haengt || abstand(l.p1(), p) < 0.15 || abstand(l.p2(), p) < 0.15;
                        }
                        if (haengt) break;
                    }
                    if (haengt) {
                        drin[n] = true;
                        x.kette.push_back(n);
                        weiter = true;
                    }
                }
            }
        }
        for (size_t i = 0; i < marken.size(); ++i) {
            const Marke& x = marken[i];
            if (!x.gefunden) continue;
            double naechste = std::numeric_limits<double>::max();
            for (const size_t n : x.kette) naechste = std::min(naechste, abstandZurBox(linien[n], x.glyphe));
            // More white between the glyph (the disc, an eclipse's "F") and its tick's ink than the
            // disc is wide: a reader no longer sees which tick is its (a line that points at the disc
            // and stops a little short of it still shows the way).
            if (naechste > 2 * x.radius) {
                ++mass.ohneLinie;
                mass.wo.push_back(QStringLiteral("\"%1\" %2 mm from its tick's ink")
                                      .arg(k.monde[i].datum)
                                      .arg(naechste, 0, 'f', 1)
                                      .toStdString());
            }
            // Where a line and a tick meet only at the line's start and the tick's outer end, the line
            // leaves from that end: the tick of a lunation at about the same longitude, which ends
            // where its own does.
            const auto amEnde = [&](const QLineF& l, const QLineF& t, QPointF p) {
                const double tAussen = std::max(abstand(t.p1(), r.mitte), abstand(t.p2(), r.mitte));
                const bool tickEnde = std::abs(abstand(p, r.mitte) - tAussen) < 0.1;
                return tickEnde && std::min(abstand(p, l.p1()), abstand(p, l.p2())) < 0.1;
            };
            bool kreuzt = false;
            for (const size_t n : x.kette) {
                if (std::find(x.strich.begin(), x.strich.end(), n) != x.strich.end()) continue;
                for (size_t j = 0; j < marken.size() && !kreuzt; ++j)
                    if (j != i)
                        for (const size_t t : marken[j].strich) {
                            // (A lunation at the same longitude shares its tick: that one is its own.)
                            QPointF p;
                            kreuzt = kreuzt || (std::find(x.strich.begin(), x.strich.end(), t) == x.strich.end() &&
                                                linien[n].intersects(linien[t], &p) == QLineF::BoundedIntersection &&
                                                !amEnde(linien[n], linien[t], p));
                        }
            }
            if (kreuzt) {
                ++mass.kreuzend;
                mass.wo.push_back(
                    QStringLiteral("\"%1\": its line crosses another's tick").arg(k.monde[i].datum).toStdString());
            }
        }
    }
    return mass;
}

void mondmassAblegen(const PruefSurface& s, const std::string& name, const std::vector<Radkarte>& karten,
                     size_t tintenfehler) {
    const char* datei = std::getenv("TINTE_MONDE");
    if (!datei) return;
    const Mondmass m = mondeMessen(s, karten);
    if (m.marken == 0) return;
    QFile f(QString::fromLocal8Bit(datei));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    QTextStream out(&f);
    out << QString::fromStdString(name) << '\t' << m.marken << '\t' << QString::number(m.weitesteGrad, 'f', 1) << '\t'
        << QString::number(m.summeGrad, 'f', 1) << '\t' << m.ohneLinie << '\t' << m.kreuzend << '\t' << tintenfehler;
    for (const std::string& w : m.wo) out << '\t' << QString::fromStdString(w);
    out << '\n';
}

}  // namespace morvalen::testing
