#include "Tintenpruefung.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "Strecke.h"

namespace morvalen::testing {

namespace {
constexpr double kPi = 3.14159265358979323846;

// The stretches of [0, 1] left when the intervals `weg` are taken out.
std::vector<std::pair<double, double>> uebrig(std::vector<std::pair<double, double>> weg) {
    std::sort(weg.begin(), weg.end());
    std::vector<std::pair<double, double>> r;
    double ab = 0;
    for (const auto& [u, v] : weg) {
        if (u > ab) r.emplace_back(ab, u);
        ab = std::max(ab, v);
    }
    if (ab < 1) r.emplace_back(ab, 1.0);
    return r;
}

// The stretches of the line e[i], as parts of [0, 1], that no white fill printed after it hides:
// on paper only those stay ink.
std::vector<std::pair<double, double>> sichtbar(const std::vector<Seitenelement>& e, size_t i) {
    const Seitenelement& l = e[i];
    std::vector<std::pair<double, double>> weg;
    for (size_t c = i + 1; c < e.size(); ++c) {
        if (e[c].art != Seitenelement::Abdeckung || e[c].seite != l.seite) continue;
        const QRectF& b = e[c].box;
        const auto stueck =
            e[c].rund ? streckeImKreis(l.a, l.b, b.center(), b.width() / 2) : streckeImRechteck(l.a, l.b, b);
        if (stueck) weg.push_back(*stueck);
    }
    return uebrig(weg);
}

double winkelAbstand(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }

// The longitude at which point p stands on wheel r showing karte k: the longitude `bezug` lies at
// 9 o'clock and the zodiac runs counter-clockwise on the page.
double laengeBei(const Radlage& r, const Radkarte& k, QPointF p) {
    const QPointF d = p - r.mitte;
    return std::fmod(k.bezug + std::atan2(d.y(), -d.x()) * 180 / kPi + 720.0, 360.0);
}

// How far longitude l lies outside house h (0 inside): the house is the shorter arc between its
// cusp and the next, whichever way the cusps run.
double ausserhalbHaus(const Radkarte& k, int h, double l) {
    const double a = k.spitzen[static_cast<size_t>(h)], b = k.spitzen[static_cast<size_t>(h == 12 ? 1 : h + 1)];
    const double breite = std::remainder(b - a, 360.0);
    const double von = breite >= 0 ? a : b, bogen = std::abs(breite);
    const double rein = std::fmod(l - von + 720.0, 360.0);
    if (rein <= bogen) return 0;
    return std::min(rein - bogen, 360.0 - rein);
}

struct Melder {
    std::vector<std::string>& fehler;
    const QString kopf;
    void operator()(int seite, const QString& was) const {
        fehler.push_back(QStringLiteral("%1, page %2: %3").arg(kopf).arg(seite).arg(was).toStdString());
    }
};

QString textName(const Seitenelement& t) { return QStringLiteral("text \"%1\" %2").arg(t.text, mmText(t.box)); }

// The visible stretches of lines against every text: crossing, touching, or ending beside it at
// mid-height.
void linienAnTexten(const PruefSurface& s, const std::vector<Radlage>& raeder, const Tintenregeln& regeln,
                    const Melder& melde) {
    const auto& e = s.elemente();
    // A line of a wheel: both its ends near the wheel (its circles, ticks, cusps, axes, aspect
    // lines, connectors and the lunations' lines), not a rectangle's side. The tables' rules and
    // frames are their own block's.
    const auto desRades = [&](const Seitenelement& l) {
        if (l.quelle == QStringLiteral("Box")) return false;
        return std::any_of(raeder.begin(), raeder.end(), [&](const Radlage& r) {
            const double weit = regeln.radWeite * r.radius;
            return r.seite == l.seite && std::hypot(l.a.x() - r.mitte.x(), l.a.y() - r.mitte.y()) <= weit &&
                   std::hypot(l.b.x() - r.mitte.x(), l.b.y() - r.mitte.y()) <= weit;
        });
    };
    std::vector<size_t> texte, abdeckungen, glyphen;
    static const QRegularExpression punkt(QStringLiteral("^glyph ([1-9]|1[0-6])$"));
    for (size_t i = 0; i < e.size(); ++i) {
        if (e[i].art == Seitenelement::Text && !e[i].text.trimmed().isEmpty()) texte.push_back(i);
        if (e[i].art == Seitenelement::Abdeckung) abdeckungen.push_back(i);
        if (e[i].art == Seitenelement::Glyphe && punkt.match(e[i].text).hasMatch()) glyphen.push_back(i);
    }
    for (size_t i = 0; i < e.size(); ++i) {
        const Seitenelement& l = e[i];
        // A glyph's own strokes belong to it; a point of ink is no line.
        if (l.art != Seitenelement::Linie || !l.text.isEmpty() || l.quelle == QStringLiteral("PSet") || !desRades(l))
            continue;
        const QRectF huelle =
            QRectF(l.a, l.b).normalized().adjusted(-regeln.minusMm, -regeln.minusMm, regeln.minusMm, regeln.minusMm);
        std::vector<size_t> nahe;
        for (size_t t : texte)
            if (e[t].seite == l.seite && huelle.intersects(e[t].box)) nahe.push_back(t);
        if (nahe.empty()) continue;
        // What of the line a white fill printed after it hides.
        std::vector<std::pair<double, double>> weg;
        for (size_t c : abdeckungen) {
            if (c < i || e[c].seite != l.seite) continue;
            const QRectF& b = e[c].box;
            const auto stueck =
                e[c].rund ? streckeImKreis(l.a, l.b, b.center(), b.width() / 2) : streckeImRechteck(l.a, l.b, b);
            if (stueck) weg.push_back(*stueck);
        }
        const QPointF d = l.b - l.a;
        const bool waagerecht = std::abs(d.y()) <= std::abs(d.x());
        // The aspect lines run under the labels' and numbers' grounds on purpose and end at them
        // (the grounds' own checks keep their sides); a point's connector ends at its glyph, whose
        // label stands beside it. Both are judged for crossing a text only.
        const bool nurKreuzen =
            l.quelle == QStringLiteral("Chord") || std::any_of(glyphen.begin(), glyphen.end(), [&](size_t g) {
                const QRectF b = e[g].box.adjusted(-0.5, -0.5, 0.5, 0.5);
                return e[g].seite == l.seite && (b.contains(l.a) || b.contains(l.b));
            });
        for (const auto& [u, v] : uebrig(weg)) {
            const QPointF p = l.a + d * u, q = l.a + d * v;
            const bool punkt = std::hypot(q.x() - p.x(), q.y() - p.y()) < 0.05;
            if (punkt) continue;
            for (size_t t : nahe) {
                const QRectF& b = e[t].box;
                const QString was = QStringLiteral("%1 %2-%3").arg(l.quelle, mmText(p), mmText(q));
                if (streckeImRechteck(p, q, b.adjusted(0.05, 0.05, -0.05, -0.05))) {
                    melde(l.seite, QStringLiteral("%1 crosses %2").arg(was, textName(e[t])));
                    continue;
                }
                if (nurKreuzen) continue;
                if (streckeImRechteck(p, q, b.adjusted(-regeln.luftMm, -regeln.luftMm, regeln.luftMm, regeln.luftMm))) {
                    melde(l.seite, QStringLiteral("%1 touches %2").arg(was, textName(e[t])));
                    continue;
                }
                if (!waagerecht) continue;
                // An end beside the text's middle half, the line running away from it.
                const double oben = b.top() + 0.25 * b.height(), unten = b.bottom() - 0.25 * b.height();
                for (const auto& [ende, weiter] : {std::pair{p, q}, std::pair{q, p}}) {
                    if (ende.y() < oben || ende.y() > unten) continue;
                    const bool links =
                        ende.x() <= b.left() && ende.x() >= b.left() - regeln.minusMm && weiter.x() < ende.x();
                    if (links)
                        melde(l.seite, QStringLiteral("%1 ends %2 mm left of %3, reading as a minus sign")
                                           .arg(was)
                                           .arg(b.left() - ende.x(), 0, 'f', 2)
                                           .arg(textName(e[t])));
                }
            }
        }
    }
}

// No straight line of a wheel (an axis, a connector, a lunation's tick or line) runs through a
// sign glyph by more than a touch; the degree scale's ticks beside the glyphs are shorter than a
// glyph is high.
void zeichenFrei(const PruefSurface& s, const std::vector<Radlage>& raeder, const Melder& melde) {
    constexpr double kBeruehrung = 0.05;  // mm
    const auto& e = s.elemente();
    for (const Seitenelement& g : e) {
        if (!istZeichenGlyphe(g)) continue;
        const bool amRad = std::any_of(raeder.begin(), raeder.end(), [&](const Radlage& r) {
            return r.seite == g.seite &&
                   std::hypot(g.box.center().x() - r.mitte.x(), g.box.center().y() - r.mitte.y()) <= 1.2 * r.radius;
        });
        if (!amRad) continue;
        const QRectF innen = g.box.adjusted(kBeruehrung, kBeruehrung, -kBeruehrung, -kBeruehrung);
        for (const Seitenelement& l : e) {
            if (l.art != Seitenelement::Linie || l.seite != g.seite || !l.text.isEmpty()) continue;
            if (l.quelle != QStringLiteral("Line") && l.quelle != QStringLiteral("Chord")) continue;
            const double laenge = std::hypot(l.b.x() - l.a.x(), l.b.y() - l.a.y());
            if (laenge < g.box.height()) continue;
            const auto st = streckeImRechteck(l.a, l.b, innen);
            if (st && (st->second - st->first) * laenge > kBeruehrung)
                melde(g.seite, QStringLiteral("%1 %2-%3 crosses the sign %4 %5")
                                   .arg(l.quelle, mmText(l.a), mmText(l.b), g.text, mmText(g.box)));
        }
    }
}

void aufDemPapier(const PruefSurface& s, const Tintenregeln& regeln, const Melder& melde) {
    const QRectF papier(QPointF(0, 0), regeln.papierMm);
    for (const Seitenelement& t : s.elemente())
        if ((t.art == Seitenelement::Text || t.art == Seitenelement::Glyphe) && !papier.contains(t.box))
            melde(t.seite,
                  QStringLiteral("%1 off the paper")
                      .arg(t.art == Seitenelement::Text ? textName(t) : t.text + QLatin1Char(' ') + mmText(t.box)));
}

// Texts of the wheel's page within `weite` outer radii of its centre that read `text`.
std::vector<const Seitenelement*> texteBeimRad(const PruefSurface& s, const Radlage& r, const QString& text,
                                               double weite = 2) {
    std::vector<const Seitenelement*> v;
    for (const Seitenelement& t : s.elemente()) {
        if (t.art != Seitenelement::Text || t.seite != r.seite || t.text.trimmed() != text) continue;
        const QPointF d = t.box.center() - r.mitte;
        if (std::hypot(d.x(), d.y()) <= weite * r.radius) v.push_back(&t);
    }
    return v;
}

// The arc of house h, degrees (the shorter way between its cusps).
double hausBogen(const Radkarte& k, int h) {
    return std::abs(
        std::remainder(k.spitzen[static_cast<size_t>(h == 12 ? 1 : h + 1)] - k.spitzen[static_cast<size_t>(h)], 360.0));
}

void hausnummern(const PruefSurface& s, const Radlage& r, const Radkarte& k, const Tintenregeln& regeln,
                 const Melder& melde) {
    // Each number's nearest candidate to its own house, and how far it stands outside it.
    struct Wahl {
        const Seitenelement* t = nullptr;
        double daneben = 0, hinaus = 0, abstand = 0, diagonale = 0;
    };
    std::array<Wahl, 13> wahl{};
    for (int h = 1; h <= 12; ++h) {
        const QString n = QString::number(h);
        std::vector<const Seitenelement*> kandidaten;
        for (const Seitenelement* t : texteBeimRad(s, r, n))
            if (regeln.bildschirm || t->gesetzt.startsWith(QLatin1Char(' '))) kandidaten.push_back(t);
        if (kandidaten.empty()) {
            melde(r.seite, QStringLiteral("house number %1 of the wheel at %2 left out").arg(h).arg(mmText(r.mitte)));
            continue;
        }
        double besterFehler = std::numeric_limits<double>::max();
        for (const Seitenelement* t : kandidaten) {
            const QPointF d = t->box.center() - r.mitte;
            const double abstand = std::hypot(d.x(), d.y());
            const double diagonale = std::hypot(t->box.width(), t->box.height());
            // The number's half width seen from the centre: a number may stand across its cusp by
            // no more than that.
            const double halb = std::atan2(diagonale / 2, abstand) * 180 / kPi;
            const double daneben = std::max(0.0, ausserhalbHaus(k, h, laengeBei(r, k, t->box.center())) - halb);
            const double hinaus = std::max(0.0, abstand - r.radius - regeln.nummerAussenHoehen * t->box.height());
            if (daneben + hinaus < besterFehler) {
                besterFehler = daneben + hinaus;
                wahl[static_cast<size_t>(h)] = {t, daneben, hinaus, abstand, diagonale};
            }
        }
    }
    // Houses narrower than their number where it stands (a fraction of a degree beyond the polar
    // circles) cannot each hold theirs: the numbers of such neighbours stand in a row, in the
    // order of their houses, beside the houses' joint sector, and a reader takes each for its own
    // as far as the row reaches: the sizes of all its numbers.
    const auto eng = [&](int h) {
        const Wahl& w = wahl[static_cast<size_t>(h)];
        return w.t && hausBogen(k, h) * kPi / 180 * w.abstand < w.diagonale;
    };
    const auto naechstes = [](int h, int schritt) { return (h - 1 + schritt + 12) % 12 + 1; };
    std::array<bool, 13> gemeldet{};
    for (int h = 1; h <= 12; ++h) {
        const Wahl& w = wahl[static_cast<size_t>(h)];
        if (!w.t) continue;
        // The row joins narrow neighbours, and neighbours whose numbers stand next to each other
        // outside the ring, with less than a number between them.
        const auto folgt = [&](int g, int nachbar) {
            const Wahl& a = wahl[static_cast<size_t>(g)];
            const Wahl& b = wahl[static_cast<size_t>(nachbar)];
            if (!a.t || !b.t) return false;
            if (eng(g) && eng(nachbar)) return true;
            if (a.abstand < r.radius || b.abstand < r.radius) return false;
            const QPointF d = a.t->box.center() - b.t->box.center();
            return std::hypot(d.x(), d.y()) <= 2 * std::max(a.diagonale, b.diagonale);
        };
        std::vector<int> reihe{h};
        for (int g = naechstes(h, -1); g != h && reihe.size() < 12 && folgt(g, reihe.front()); g = naechstes(g, -1))
            reihe.insert(reihe.begin(), g);
        for (int g = naechstes(h, 1); g != reihe.front() && reihe.size() < 12 && folgt(g, reihe.back());
             g = naechstes(g, 1))
            reihe.push_back(g);
        // A row is owed to narrow houses only.
        if (std::none_of(reihe.begin(), reihe.end(), eng)) reihe = {h};
        double daneben = w.daneben, hinaus = w.hinaus;
        if (reihe.size() > 1) {
            double laenge = 0, naechster = w.abstand;
            for (const int g : reihe) {
                laenge += wahl[static_cast<size_t>(g)].diagonale;
                naechster = std::min(naechster, wahl[static_cast<size_t>(g)].abstand);
            }
            // A row starts by the rim and may run on out from there, one number after the other.
            hinaus = std::max(0.0, naechster - r.radius - regeln.nummerAussenHoehen * w.t->box.height());
            // The joint sector from the first house's cusp to the last one's end.
            Radkarte gemeinsam = k;
            gemeinsam.spitzen[static_cast<size_t>(reihe.front())] = k.spitzen[static_cast<size_t>(reihe.front())];
            gemeinsam.spitzen[static_cast<size_t>(reihe.front() == 12 ? 1 : reihe.front() + 1)] =
                k.spitzen[static_cast<size_t>(reihe.back() == 12 ? 1 : reihe.back() + 1)];
            const double aussen = ausserhalbHaus(gemeinsam, reihe.front(), laengeBei(r, k, w.t->box.center()));
            const double weite = std::atan2(w.diagonale / 2 + laenge, w.abstand) * 180 / kPi;
            daneben = std::min(daneben, std::max(0.0, aussen - weite));
            // In the houses' order along the ring, each after the one before.
            if (!gemeldet[static_cast<size_t>(h)]) {
                const double richtung = std::remainder(k.spitzen[static_cast<size_t>(reihe.back())] -
                                                           k.spitzen[static_cast<size_t>(reihe.front())],
                                                       360.0) >= 0
                                            ? 1
                                            : -1;
                // Two numbers less than half a number apart along the ring stand side by side across
                // it, out from the rim (two rows beside an axis): the ring orders neither before the
                // other.
                double vorher = 0;
                for (size_t i = 0; i < reihe.size(); ++i) {
                    const Wahl& n = wahl[static_cast<size_t>(reihe[i])];
                    const double l = laengeBei(r, k, n.t->box.center()) -
                                     laengeBei(r, k, wahl[static_cast<size_t>(reihe.front())].t->box.center());
                    const double lauf = richtung * std::remainder(l, 360.0);
                    const double nebeneinander = std::atan2(n.t->box.height() / 2, n.abstand) * 180 / kPi;
                    if (i > 0 && lauf < vorher - nebeneinander) {
                        melde(r.seite, QStringLiteral("house number %1 %2 stands out of its houses' order")
                                           .arg(reihe[i])
                                           .arg(mmText(wahl[static_cast<size_t>(reihe[i])].t->box)));
                        break;
                    }
                    vorher = std::max(vorher, lauf);
                }
                for (const int g : reihe) gemeldet[static_cast<size_t>(g)] = true;
            }
        }
        if (daneben + hinaus > 1e-9)
            melde(r.seite,
                  QStringLiteral("house number %1 %2 stands %3")
                      .arg(h)
                      .arg(mmText(w.t->box),
                           daneben > 0
                               ? QStringLiteral("%1° outside its house").arg(daneben, 0, 'f', 1)
                               : QStringLiteral("%1 mm beyond the wheel's rim").arg(w.abstand - r.radius, 0, 'f', 1)));
    }
}

void mcLabel(const PruefSurface& s, const Radlage& r, const Radkarte& k, const Tintenregeln& regeln,
             const Melder& melde) {
    const std::vector<const Seitenelement*> mc = texteBeimRad(s, r, QStringLiteral("MC"));
    if (mc.empty()) {
        melde(r.seite, QStringLiteral("the MC label of the wheel at %1 left out").arg(mmText(r.mitte)));
        return;
    }
    double naechste = 360;
    const Seitenelement* bester = nullptr;
    for (const Seitenelement* t : mc) {
        const double w = winkelAbstand(laengeBei(r, k, t->box.center()), k.spitzen[10]);
        if (w < naechste) naechste = w, bester = t;
    }
    if (naechste > regeln.mcWeiteGrad)
        melde(r.seite, QStringLiteral("the MC label %1 stands %2° from the MC axis")
                           .arg(mmText(bester->box))
                           .arg(naechste, 0, 'f', 1));
}

// The four axes: cusps 1, 4, 7 and 10.
constexpr std::array<int, 4> kAchsen = {1, 4, 7, 10};

// The direction on the page of longitude l on wheel r showing k, a unit vector from the centre.
QPointF richtungZu(const Radkarte& k, double l) {
    const double a = (l - k.bezug) * kPi / 180;
    return {-std::cos(a), std::sin(a)};
}

// How far point p stands from the half-line that leaves the wheel's centre towards longitude l.
double abstandZumStrahl(const Radlage& r, const Radkarte& k, double l, QPointF p) {
    const QPointF u = richtungZu(k, l), d = p - r.mitte;
    const double t = QPointF::dotProduct(d, u);
    if (t <= 0) return std::hypot(d.x(), d.y());
    return std::abs(d.x() * u.y() - d.y() * u.x());
}

// The axis of the four nearest point p (its cusp's number).
int naechsteAchse(const Radlage& r, const Radkarte& k, QPointF p) {
    int beste = 1;
    double naechste = std::numeric_limits<double>::max();
    for (const int i : kAchsen) {
        const double d = abstandZumStrahl(r, k, k.spitzen[static_cast<size_t>(i)], p);
        if (d < naechste) naechste = d, beste = i;
    }
    return beste;
}

// An axis whose longitude lies on the shorter arc from longitude `von` to `bis` (beyond a
// twentieth of a degree from `von`; up to `bis` itself where `mitEnde`), other than `ausser`; 0
// where none does.
int achseDazwischen(const Radkarte& k, double von, double bis, bool mitEnde, std::array<int, 2> ausser = {0, 0}) {
    constexpr double kEps = 0.05;
    const double bogen = std::remainder(bis - von, 360.0);
    for (const int i : kAchsen) {
        if (i == ausser[0] || i == ausser[1]) continue;
        const double w = std::remainder(k.spitzen[static_cast<size_t>(i)] - von, 360.0);
        const bool gleicheRichtung = (w >= 0) == (bogen >= 0);
        const double wb = std::abs(w), bb = std::abs(bogen);
        if (gleicheRichtung && wb > kEps && (mitEnde ? wb <= bb + kEps : wb < bb - kEps)) return i;
    }
    return 0;
}

// The degree within its sign that a cusp's label "d°mm'" names, or none.
std::optional<double> gradImZeichen(const QString& text) {
    static const QRegularExpression grad(QStringLiteral("^(\\d{1,2})°(\\d\\d)'$"));
    const QRegularExpressionMatch m = grad.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).toInt() + m.captured(2).toInt() / 60.0;
}

// The cusps (1-6) whose degree within the sign label `grad` names: cusp i stands for i + 6 as well.
std::vector<int> spitzenDesGrades(const Radkarte& k, double grad) {
    std::vector<int> r;
    for (int i = 1; i <= 6; ++i) {
        const double imZeichen = std::fmod(std::nearbyint(k.spitzen[static_cast<size_t>(i)] * 1000) / 1000, 30.0);
        if (std::abs(std::remainder(imZeichen - grad, 30.0)) <= 0.5 / 60 + 1e-6) r.push_back(i);
    }
    return r;
}

// Whether the segments p-q and a-b cross (touching counts).
bool kreuzen(QPointF p, QPointF q, QPointF a, QPointF b) {
    const auto seite = [](QPointF u, QPointF v, QPointF w) {
        const double z = (v.x() - u.x()) * (w.y() - u.y()) - (v.y() - u.y()) * (w.x() - u.x());
        return (z > 1e-12) - (z < -1e-12);
    };
    return seite(p, q, a) * seite(p, q, b) <= 0 && seite(a, b, p) * seite(a, b, q) <= 0;
}

// A cusp other than `eigen` whose line stands on the shorter arc from longitude `von` to its cusp
// (beyond a twentieth of a degree from either); with `naeher`, one that stands nearer `von` along
// the ring than its cusp; 0 where none does.
int spitzeDazwischen(const Radkarte& k, double von, int eigen, bool naeher = false) {
    constexpr double kEps = 0.05;
    const double bogen = std::remainder(k.spitzen[static_cast<size_t>(eigen)] - von, 360.0);
    for (int i = 1; i <= 12; ++i) {
        if (i == eigen) continue;
        const double w = std::remainder(k.spitzen[static_cast<size_t>(i)] - von, 360.0);
        if (naeher ? std::abs(w) < std::abs(bogen) - kEps
                   : (w >= 0) == (bogen >= 0) && std::abs(w) > kEps && std::abs(w) < std::abs(bogen) - kEps)
            return i;
    }
    return 0;
}

// A table's rule between label t and the rim at longitude l, across which the label reads as the
// table's (a table beside the wheel); none where no rule lies between.
const Seitenelement* tabelleDazwischen(const PruefSurface& s, const Radlage& r, const Radkarte& k,
                                       const Seitenelement& t, double l) {
    const double a = (l - k.bezug) * kPi / 180;
    const QPointF rand = r.mitte + r.radius * QPointF(-std::cos(a), std::sin(a));
    for (const Seitenelement& x : s.elemente())
        if (x.seite == t.seite && x.art == Seitenelement::Linie && x.quelle == QStringLiteral("Box") &&
            x.text.isEmpty() && !streckeImRechteck(x.a, x.b, t.box) && kreuzen(t.box.center(), rand, x.a, x.b))
            return &x;
    return nullptr;
}

void alsEigene(const PruefSurface& s, const Radlage& r, const Radkarte& k, const Tintenregeln& regeln,
               const std::vector<Radlage>& raeder, const Melder& melde) {
    // A text that stands nearer another wheel of the page (a serial sheet's) is that wheel's.
    const auto einesAnderen = [&](QPointF c) {
        const double hier = std::hypot(c.x() - r.mitte.x(), c.y() - r.mitte.y()) / r.radius;
        return std::any_of(raeder.begin(), raeder.end(), [&](const Radlage& x) {
            return x.seite == r.seite && std::hypot(x.mitte.x() - r.mitte.x(), x.mitte.y() - r.mitte.y()) > 0.1 &&
                   std::hypot(c.x() - x.mitte.x(), c.y() - x.mitte.y()) / x.radius < hier;
        });
    };
    const bool bildschirm = regeln.bildschirm;
    const auto& e = s.elemente();
    static const QRegularExpression punkt(QStringLiteral("^glyph ([1-9]|1[0-6])$"));
    const auto achsenName = [](int i) {
        return QString::fromLatin1(i == 1 ? "AC" : i == 4 ? "IC" : i == 7 ? "DC" : "MC");
    };
    // What lies under a label: a table's rule across its ink, a point's glyph on it.
    const auto nichtsDarunter = [&](const Seitenelement& t) {
        const QRectF innen = t.box.adjusted(0.05, 0.05, -0.05, -0.05);
        for (size_t i = 0; i < e.size(); ++i) {
            const Seitenelement& x = e[i];
            if (x.seite != t.seite) continue;
            if (x.art == Seitenelement::Glyphe && punkt.match(x.text).hasMatch() && x.box.intersects(innen)) {
                melde(t.seite, QStringLiteral("%1 stands on the %2 %3").arg(textName(t), x.text, mmText(x.box)));
                return;
            }
            if (x.art == Seitenelement::Linie && x.quelle == QStringLiteral("Box") && x.text.isEmpty() &&
                streckeImRechteck(x.a, x.b, innen)) {
                melde(t.seite,
                      QStringLiteral("a table's rule %1-%2 runs across %3").arg(mmText(x.a), mmText(x.b), textName(t)));
                return;
            }
        }
    };
    // "AC" and "MC": their axis nearest, none between.
    for (const int i : {1, 10}) {
        const QString name = achsenName(i);
        const double eigen = k.spitzen[static_cast<size_t>(i)];
        const Seitenelement* t = nullptr;
        double naechste = 360;
        for (const Seitenelement* x : texteBeimRad(s, r, name)) {
            const double w = winkelAbstand(laengeBei(r, k, x->box.center()), eigen);
            if (w < naechste) naechste = w, t = x;
        }
        if (!t) continue;
        const QPointF c = t->box.center();
        const int naechsteA = naechsteAchse(r, k, c);
        const int zwischen = achseDazwischen(k, laengeBei(r, k, c), eigen, false);
        if (naechsteA != i)
            melde(r.seite, QStringLiteral("the %1 label %2 stands nearer the %3 axis than its own")
                               .arg(name, mmText(t->box), achsenName(naechsteA)));
        else if (naechste >= regeln.eigenWeiteGrad)
            melde(r.seite, QStringLiteral("the %1 label %2 stands %3° from its axis")
                               .arg(name, mmText(t->box))
                               .arg(naechste, 0, 'f', 1));
        else if (zwischen)
            melde(r.seite, QStringLiteral("the %1 axis runs between the %2 label %3 and its axis")
                               .arg(achsenName(zwischen), name, mmText(t->box)));
        else if (const Seitenelement* regel = tabelleDazwischen(s, r, k, *t, eigen))
            melde(r.seite, QStringLiteral("a table's rule %1-%2 stands between the %3 label %4 and its axis")
                               .arg(mmText(regel->a), mmText(regel->b), name, mmText(t->box)));
        nichtsDarunter(*t);
    }
    // The cusps' degrees.
    for (const Seitenelement& t : e) {
        if (t.art != Seitenelement::Text || t.seite != r.seite) continue;
        const std::optional<double> grad = gradImZeichen(t.text);
        if (!grad) continue;
        const QPointF c = t.box.center();
        if (std::hypot(c.x() - r.mitte.x(), c.y() - r.mitte.y()) > 2 * r.radius || einesAnderen(c)) continue;
        const std::vector<int> spitzen = spitzenDesGrades(k, *grad);
        if (spitzen.empty()) continue;
        // A point's label stands by its glyph (and may name a cusp's degree by chance): beside it, or
        // under it, where the ink of a tall glyph (Uranus) or of the Sun on some layouts ends up to a
        // label's height above it, the label below the glyph's width.
        const double nah = 0.6 * t.box.height();
        const auto darunter = [&](const QRectF& g) {
            const double luecke = t.box.top() - g.bottom();
            const double unterDerGlyphe = std::min(g.right(), t.box.right()) - std::max(g.left(), t.box.left());
            return luecke >= 0 && luecke <= t.box.height() && unterDerGlyphe >= 0.5 * g.width();
        };
        const bool amPunkt = std::any_of(e.begin(), e.end(), [&](const Seitenelement& g) {
            return g.art == Seitenelement::Glyphe && g.seite == t.seite && punkt.match(g.text).hasMatch() &&
                   !g.box.intersects(t.box) &&
                   (g.box.adjusted(-nah, -nah, nah, nah).intersects(t.box) || darunter(g.box));
        });
        if (amPunkt) continue;
        const double l = laengeBei(r, k, c);
        // Of the cusps it may name, the nearest along the ring; an axis' degree its nearer axis.
        int eigen = 0;
        double naechste = 360;
        bool achse = false;
        for (const int i : spitzen)
            for (const int j : {i, i + 6}) {
                const bool a = j % 3 == 1;
                const double w = winkelAbstand(l, k.spitzen[static_cast<size_t>(j)]);
                if (w < naechste) naechste = w, eigen = j, achse = a;
            }
        if (achse) {
            const int naechsteA = naechsteAchse(r, k, c);
            const int paar = eigen > 6 ? eigen - 6 : eigen + 6;
            if (naechsteA != eigen && naechsteA != paar) {
                melde(r.seite, QStringLiteral("the %1's degree %2 stands nearer the %3 axis than its own")
                                   .arg(achsenName(eigen), textName(t), achsenName(naechsteA)));
                continue;
            }
            const int ziel = naechsteA;
            const double weit = winkelAbstand(l, k.spitzen[static_cast<size_t>(ziel)]);
            // Among the cusp lines, inside the rim where they run, a degree by another cusp's line
            // reads as that cusp's, as a cusp's own degree does; not the MC's degree under "MC",
            // which names its axis itself.
            const auto unterMc = [&](const Seitenelement* x) {
                const double luecke = t.box.top() - x->box.bottom();
                return luecke > -0.6 * x->box.height() && luecke < 0.5 * t.box.height() &&
                       x->box.right() > t.box.left() && x->box.left() < t.box.right();
            };
            const std::vector<const Seitenelement*> mcs = texteBeimRad(s, r, QStringLiteral("MC"));
            const bool beiDenSpitzen = std::hypot(c.x() - r.mitte.x(), c.y() - r.mitte.y()) < r.radius &&
                                       std::none_of(mcs.begin(), mcs.end(), unterMc);
            if (const int z = achseDazwischen(k, l, k.spitzen[static_cast<size_t>(ziel)], false))
                melde(r.seite, QStringLiteral("the %1 axis runs between the %2's degree %3 and its axis")
                                   .arg(achsenName(z), achsenName(ziel), textName(t)));
            else if (const int z2 = beiDenSpitzen ? spitzeDazwischen(k, l, ziel) : 0)
                melde(r.seite, QStringLiteral("cusp %1's line runs between the %2's degree %3 and its axis")
                                   .arg(z2)
                                   .arg(achsenName(ziel), textName(t)));
            else if (const int n = beiDenSpitzen ? spitzeDazwischen(k, l, ziel, true) : 0)
                melde(r.seite, QStringLiteral("the %1's degree %2 stands nearer the line of cusp %3 than its own")
                                   .arg(achsenName(ziel), textName(t))
                                   .arg(n));
            else if (weit >= regeln.eigenWeiteGrad)
                melde(r.seite, QStringLiteral("the %1's degree %2 stands %3° from its axis")
                                   .arg(achsenName(ziel), textName(t))
                                   .arg(weit, 0, 'f', 1));
        } else if (const int z = achseDazwischen(k, l, k.spitzen[static_cast<size_t>(eigen)], false)) {
            melde(r.seite, QStringLiteral("the %1 axis runs between cusp %2's degree %3 and its cusp")
                               .arg(achsenName(z))
                               .arg(eigen)
                               .arg(textName(t)));
        } else if (const int z = spitzeDazwischen(k, l, eigen)) {
            melde(r.seite, QStringLiteral("cusp %1's line runs between cusp %2's degree %3 and its cusp")
                               .arg(z)
                               .arg(eigen)
                               .arg(textName(t)));
        } else if (const int n = spitzeDazwischen(k, l, eigen, true)) {
            melde(r.seite, QStringLiteral("cusp %1's degree %2 stands nearer the line of cusp %3 than its own")
                               .arg(eigen)
                               .arg(textName(t))
                               .arg(n));
        } else if (naechste > regeln.spitzeWeiteGrad) {
            melde(r.seite, QStringLiteral("cusp %1's degree %2 stands %3° from its cusp")
                               .arg(eigen)
                               .arg(textName(t))
                               .arg(naechste, 0, 'f', 1));
        }
        if (const Seitenelement* regel = tabelleDazwischen(s, r, k, t, k.spitzen[static_cast<size_t>(eigen)]))
            melde(r.seite, QStringLiteral("a table's rule %1-%2 stands between %3 and its cusp")
                               .arg(mmText(regel->a), mmText(regel->b), textName(t)));
        nichtsDarunter(t);
    }
    // A house number outside its house, out beyond the rim: no axis between it and its house.
    for (int h = 1; h <= 12; ++h) {
        const Seitenelement* t = nullptr;
        double naechste = std::numeric_limits<double>::max();
        for (const Seitenelement* x : texteBeimRad(s, r, QString::number(h))) {
            if (!bildschirm && !x->gesetzt.startsWith(QLatin1Char(' '))) continue;
            const double w = ausserhalbHaus(k, h, laengeBei(r, k, x->box.center()));
            if (w < naechste) naechste = w, t = x;
        }
        if (!t || naechste <= 0) continue;
        const QPointF c = t->box.center();
        if (std::hypot(c.x() - r.mitte.x(), c.y() - r.mitte.y()) <= r.radius) continue;
        const double l = laengeBei(r, k, c);
        const double von = k.spitzen[static_cast<size_t>(h)], bis = k.spitzen[static_cast<size_t>(h == 12 ? 1 : h + 1)];
        const double ende = winkelAbstand(l, von) <= winkelAbstand(l, bis) ? von : bis;
        // (The axis at the house's far end does not stand between, however narrow the house.)
        const int ferne = ende == von ? (h == 12 ? 1 : h + 1) : h;
        if (const int z = achseDazwischen(k, l, ende, true, {ferne, 0}))
            melde(r.seite, QStringLiteral("the %1 axis runs between house number %2 %3 and its house")
                               .arg(achsenName(z))
                               .arg(h)
                               .arg(mmText(t->box)));
        else if (naechste >= regeln.eigenWeiteGrad)
            melde(r.seite, QStringLiteral("house number %1 %2 stands %3° from its house")
                               .arg(h)
                               .arg(mmText(t->box))
                               .arg(naechste, 0, 'f', 1));
    }
}

// Whether the segment a-b is a line that the mark of the lunation at `laenge` draws itself: its
// tick, radial at that longitude, or the line that joins its moved disc (centre `mitte`, radius
// `radius`) to the tick, which points at the disc's centre and stops short of it.
bool eigeneLinie(QPointF a, QPointF b, const Radlage& r, const Radkarte& k, double laenge, QPointF mitte,
                 double radius) {
    const double w = (laenge - k.bezug) * kPi / 180;
    const QPointF u(-std::cos(w), std::sin(w));
    const auto aufStrahl = [&](QPointF p) {
        const QPointF v = p - r.mitte;
        return QPointF::dotProduct(v, u) > 0.5 * r.radius && std::abs(v.x() * u.y() - v.y() * u.x()) < 0.1;
    };
    if (aufStrahl(a) && aufStrahl(b)) return true;
    const QPointF d = b - a, c = mitte - a;
    const double n = std::hypot(d.x(), d.y());
    if (n < 1e-9) return false;
    const double t = QPointF::dotProduct(c, d) / (n * n);
    return (t > 1 || t < 0) && std::abs(c.x() * d.y() - c.y() * d.x()) / n < 0.3 * radius;
}

// No line but the mark's own runs through the disc of lunation m (glyph g), and no straight line
// (an axis, a cusp line, a table's rule, another mark's tick or line) runs nearer its glyph than
// half the disc's radius, where the disc reads as sitting on it.
void scheibeFrei(const PruefSurface& s, const Radlage& r, const Radkarte& k, const Radkarte::Mond& m,
                 const Seitenelement& g, const Tintenregeln& regeln, const Melder& melde) {
    const auto& e = s.elemente();
    const double radius = g.box.width() / 2;
    const QPointF mitte(g.box.center().x(), g.box.top() + radius);
    const double luft = regeln.scheibeLuft * radius;
    const QRectF nah = g.box.adjusted(-luft - 0.1, -luft - 0.1, luft + 0.1, luft + 0.1);
    // The outer ends of the ticks (radial lines) beside the disc: a lunation at about the same
    // longitude shares its tick, and the line that joins that one's disc to it leaves from the
    // tick's end, beside this disc, and leads away from it.
    std::vector<QPointF> strichEnden;
    for (const Seitenelement& l : e) {
        if (l.art != Seitenelement::Linie || l.seite != g.seite || !l.text.isEmpty()) continue;
        const QPointF d = l.b - l.a;
        const double n = std::hypot(d.x(), d.y());
        const QPointF c = r.mitte - l.a;
        if (n < 1e-9 || std::abs(c.x() * d.y() - c.y() * d.x()) / n > 0.1) continue;
        const QPointF aussen = std::hypot(l.a.x() - r.mitte.x(), l.a.y() - r.mitte.y()) >
                                       std::hypot(l.b.x() - r.mitte.x(), l.b.y() - r.mitte.y())
                                   ? l.a
                                   : l.b;
        if (abstandZurBox(QLineF(aussen, aussen), g.box) < luft) strichEnden.push_back(aussen);
    }
    const auto vomStrichEnde = [&](QPointF p) {
        return std::any_of(strichEnden.begin(), strichEnden.end(),
                           [&](QPointF q) { return std::hypot(p.x() - q.x(), p.y() - q.y()) < 0.05; });
    };
    for (size_t i = 0; i < e.size(); ++i) {
        const Seitenelement& l = e[i];
        if (l.art != Seitenelement::Linie || l.seite != g.seite || !l.text.isEmpty() ||
            l.quelle == QStringLiteral("PSet") || !streckeTrifft(QLineF(l.a, l.b), nah))
            continue;
        if (eigeneLinie(l.a, l.b, r, k, m.laenge, mitte, radius) || vomStrichEnde(l.a) || vomStrichEnde(l.b)) continue;
        const std::vector<std::pair<double, double>> tinte = sichtbar(e, i);
        const bool gerade = l.quelle == QStringLiteral("Line") || l.quelle == QStringLiteral("Box") ||
                            l.quelle == QStringLiteral("Chord");
        const QPointF d = l.b - l.a;
        for (const auto& [u, v] : tinte) {
            const QPointF p = l.a + d * u, q = l.a + d * v;
            const QString was = QStringLiteral("%1 %2-%3").arg(l.quelle, mmText(p), mmText(q));
            const auto drin = streckeImKreis(p, q, mitte, radius);
            if (drin && (drin->second - drin->first) * std::hypot(q.x() - p.x(), q.y() - p.y()) > 0.05) {
                melde(l.seite, QStringLiteral("%1 runs through the disc %2 of the lunation of \"%3\"")
                                   .arg(was, mmText(g.box), m.datum));
                break;
            }
            const double abstand = abstandZurBox(QLineF(p, q), g.box);
            if (gerade && abstand < luft) {
                melde(l.seite, QStringLiteral("%1 runs %2 mm from the disc %3 of the lunation of \"%4\"")
                                   .arg(was)
                                   .arg(abstand, 0, 'f', 2)
                                   .arg(mmText(g.box), m.datum));
                break;
            }
        }
    }
    // An axis whose outer end stands before the disc, pointing at it, within two of its radii, leads
    // the eye on into the disc: it reads as the axis' mark.
    if (!k.haeuser) return;
    for (const int achse : {1, 4, 7, 10}) {
        const double w = (k.spitzen[static_cast<size_t>(achse)] - k.bezug) * kPi / 180;
        const QPointF u(-std::cos(w), std::sin(w));
        // The axis' visible ink farthest out on its ray.
        double ende = -1;
        for (size_t i = 0; i < e.size(); ++i) {
            const Seitenelement& l = e[i];
            if (l.art != Seitenelement::Linie || l.seite != g.seite || !l.text.isEmpty() ||
                l.quelle != QStringLiteral("Line"))
                continue;
            const auto aufStrahl = [&](QPointF p) {
                const QPointF v = p - r.mitte;
                return QPointF::dotProduct(v, u) > 0.3 * r.radius && std::abs(v.x() * u.y() - v.y() * u.x()) < 0.1;
            };
            if (!aufStrahl(l.a) || !aufStrahl(l.b)) continue;
            const QPointF d = l.b - l.a;
            for (const auto& [a, b] : sichtbar(e, i))
                for (const double t : {a, b}) ende = std::max(ende, QPointF::dotProduct(l.a + d * t - r.mitte, u));
        }
        if (ende < 0) continue;
        const QPointF v = mitte - r.mitte;
        const double entlang = QPointF::dotProduct(v, u), quer = std::abs(v.x() * u.y() - v.y() * u.x());
        const double davor = entlang - ende - radius;
        if (quer < radius && davor > -radius && davor < 2 * radius)
            melde(g.seite, QStringLiteral("the %1 axis ends %2 mm before the disc %3 of the lunation of \"%4\" and "
                                          "points at it")
                               .arg(QString::fromLatin1(achse == 1   ? "AC"
                                                        : achse == 4 ? "IC"
                                                        : achse == 7 ? "DC"
                                                                     : "MC"))
                               .arg(std::max(0.0, davor), 0, 'f', 2)
                               .arg(mmText(g.box), m.datum));
    }
}

// A lunation as the page shows it: its date's text and its disc's glyph.
struct Mondbild {
    const Radkarte::Mond* mond = nullptr;
    const Seitenelement* datum = nullptr;
    const Seitenelement* scheibe = nullptr;
};

// Whether the segment a-b is a line some lunation's mark draws (its tick or its joining line).
bool mondLinie(QPointF a, QPointF b, const Radlage& r, const Radkarte& k, const std::vector<Mondbild>& bilder) {
    return std::any_of(bilder.begin(), bilder.end(), [&](const Mondbild& x) {
        const double radius = x.scheibe->box.width() / 2;
        const QPointF mitte(x.scheibe->box.center().x(), x.scheibe->box.top() + radius);
        return eigeneLinie(a, b, r, k, x.mond->laenge, mitte, radius);
    });
}

// Each lunation's date and disc read as its own: no straight line but a lunation's own (an axis, a
// cusp line, a table's frame) runs by its date or ends at it or at its disc, no other text stands
// beside its date on its line as if one word, and on the screen neither stands at the picture's
// edge.
void mondLabels(const PruefSurface& s, const Radlage& r, const Radkarte& k, const std::vector<Mondbild>& bilder,
                const Tintenregeln& regeln, const Melder& melde) {
    const auto& e = s.elemente();
    const QRectF bild(QPointF(0, 0), regeln.papierMm);
    for (const Mondbild& x : bilder) {
        const QRectF& d = x.datum->box;
        const QRectF& g = x.scheibe->box;
        const double h = d.height();
        const double linieLuft = regeln.datumLinieHoehen * h, nachbarLuft = regeln.datumNachbarHoehen * h;
        const QString name = QStringLiteral("the lunation of \"%1\"").arg(x.mond->datum);
        if (regeln.bildschirm)
            for (const auto& [was, box] : {std::pair{QStringLiteral("date"), d}, std::pair{QStringLiteral("disc"), g}})
                if (!bild.adjusted(regeln.randMm, regeln.randMm, -regeln.randMm, -regeln.randMm).contains(box))
                    melde(r.seite,
                          QStringLiteral("%1: its %2 %3 stands at the picture's edge").arg(name, was, mmText(box)));
        // Under it no glyph but its own disc: a point's glyph under a date reads as neither.
        const QRectF innen = d.adjusted(0.05, 0.05, -0.05, -0.05);
        for (const Seitenelement& glyphe : e)
            if (glyphe.art == Seitenelement::Glyphe && glyphe.seite == r.seite && &glyphe != x.scheibe &&
                glyphe.box.intersects(innen)) {
                melde(r.seite, QStringLiteral("%1: its date %2 stands on the %3 %4")
                                   .arg(name, mmText(d), glyphe.text, mmText(glyphe.box)));
                break;
            }
        for (const Seitenelement& t : e) {
            if (t.art != Seitenelement::Text || t.seite != r.seite || &t == x.datum || t.text.trimmed().isEmpty())
                continue;
            // Beside it on its line: across its middle half.
            const double mitte = d.center().y();
            if (t.box.bottom() < mitte - h / 4 || t.box.top() > mitte + h / 4) continue;
            const double luecke = std::max(t.box.left() - d.right(), d.left() - t.box.right());
            if (luecke < nachbarLuft)
                melde(r.seite, QStringLiteral("%1: %2 stands %3 mm beside its date %4, reading as one")
                                   .arg(name, textName(t))
                                   .arg(luecke, 0, 'f', 2)
                                   .arg(mmText(d)));
        }
        for (size_t i = 0; i < e.size(); ++i) {
            const Seitenelement& l = e[i];
            if (l.art != Seitenelement::Linie || l.seite != r.seite || !l.text.isEmpty() ||
                (l.quelle != QStringLiteral("Line") && l.quelle != QStringLiteral("Box")))
                continue;
            const QRectF um =
                d.united(g).adjusted(-linieLuft - 0.1, -linieLuft - 0.1, linieLuft + 0.1, linieLuft + 0.1);
            if (!streckeTrifft(QLineF(l.a, l.b), um) || mondLinie(l.a, l.b, r, k, bilder)) continue;
            const std::vector<std::pair<double, double>> tinte = sichtbar(e, i);
            const QPointF v = l.b - l.a;
            for (const auto& [u, w] : tinte) {
                const QPointF p = l.a + v * u, q = l.a + v * w;
                if (std::hypot(q.x() - p.x(), q.y() - p.y()) < 0.05) continue;
                const QString was = QStringLiteral("%1 %2-%3").arg(l.quelle, mmText(p), mmText(q));
                const double zumDatum = abstandZurBox(QLineF(p, q), d);
                if (zumDatum < linieLuft) {
                    melde(r.seite, QStringLiteral("%1 runs %2 mm from the date %3 of %4")
                                       .arg(was)
                                       .arg(zumDatum, 0, 'f', 2)
                                       .arg(mmText(d), name));
                    break;
                }
                const double ende = std::min(abstandZurBox(QLineF(p, p), g), abstandZurBox(QLineF(q, q), g));
                if (ende < linieLuft) {
                    melde(r.seite, QStringLiteral("%1 ends %2 mm from the disc %3 of %4")
                                       .arg(was)
                                       .arg(ende, 0, 'f', 2)
                                       .arg(mmText(g), name));
                    break;
                }
            }
        }
    }
}

void monde(const PruefSurface& s, const Radlage& r, const Radkarte& k, const Tintenregeln& regeln,
           const Melder& melde) {
    static const QRegularExpression scheibe(QStringLiteral("^glyph 10[0-3]$"));
    std::vector<Mondbild> bilder;
    // A mark left out (where no place read as its own) draws no disc either: where there are no
    // more discs by the wheel than dates, a missing date is such a mark's; else a disc lost it.
    int scheiben = 0, ohneDatum = 0;
    for (const Seitenelement& e : s.elemente())
        if (e.art == Seitenelement::Glyphe && e.seite == r.seite && scheibe.match(e.text).hasMatch() &&
            std::hypot(e.box.center().x() - r.mitte.x(), e.box.center().y() - r.mitte.y()) <= 2 * r.radius)
            ++scheiben;
    for (const Radkarte::Mond& m : k.monde)
        if (texteBeimRad(s, r, m.datum).empty()) ++ohneDatum;
    const bool ausgelassen = scheiben <= static_cast<int>(k.monde.size()) - ohneDatum;
    for (const Radkarte::Mond& m : k.monde) {
        const std::vector<const Seitenelement*> daten = texteBeimRad(s, r, m.datum);
        if (daten.empty()) {
            melde(r.seite, ausgelassen ? QStringLiteral("the lunation of \"%1\" left out").arg(m.datum)
                                       : QStringLiteral("the lunation of \"%1\" lost its date").arg(m.datum));
            continue;
        }
        // The date's disc: the nearest, at most a millimetre and a half from the date's ink.
        double besteWeite = 360;
        const Seitenelement* besteScheibe = nullptr;
        const Seitenelement* besteDatum = nullptr;
        QString wo;
        for (const Seitenelement* t : daten) {
            const Seitenelement* g = nullptr;
            double naechste = std::numeric_limits<double>::max();
            for (const Seitenelement& e : s.elemente()) {
                if (e.art != Seitenelement::Glyphe || e.seite != r.seite || !scheibe.match(e.text).hasMatch()) continue;
                const double dx = std::max({0.0, e.box.left() - t->box.right(), t->box.left() - e.box.right()});
                const double dy = std::max({0.0, e.box.top() - t->box.bottom(), t->box.top() - e.box.bottom()});
                if (std::hypot(dx, dy) < naechste) naechste = std::hypot(dx, dy), g = &e;
            }
            if (!g || naechste > regeln.datumZurScheibe * t->box.height()) {
                if (besteWeite == 360)
                    wo = QStringLiteral("%1 has no disc beside it (the nearest %2 mm off)")
                             .arg(mmText(t->box))
                             .arg(g ? naechste : -1, 0, 'f', 1);
                continue;
            }
            // (The disc is the top of the glyph's box: an eclipse's "F" hangs under it.)
            const QPointF mitte(g->box.center().x(), g->box.top() + g->box.width() / 2);
            const double w = winkelAbstand(laengeBei(r, k, mitte), m.laenge);
            if (w < besteWeite) {
                besteWeite = w;
                besteScheibe = g;
                besteDatum = t;
                wo = QStringLiteral("its disc %1 stands %2° from its longitude").arg(mmText(g->box)).arg(w, 0, 'f', 1);
            }
        }
        if (besteWeite > regeln.mondWeiteGrad || besteWeite == 360)
            melde(r.seite, QStringLiteral("the lunation of \"%1\": %2").arg(m.datum, wo));
        else if (regeln.alsEigene && k.haeuser) {
            // Its disc by its longitude as the axes part the wheel: none between the two.
            const QPointF mitte(besteScheibe->box.center().x(),
                                besteScheibe->box.top() + besteScheibe->box.width() / 2);
            if (const int z = achseDazwischen(k, laengeBei(r, k, mitte), m.laenge, false))
                melde(r.seite, QStringLiteral("the %1 axis runs between the disc %2 of the lunation of \"%3\" and "
                                              "its longitude")
                                   .arg(QString::fromLatin1(z == 1   ? "AC"
                                                            : z == 4 ? "IC"
                                                            : z == 7 ? "DC"
                                                                     : "MC"),
                                        mmText(besteScheibe->box), m.datum));
            else if (besteWeite >= regeln.eigenWeiteGrad)
                melde(r.seite, QStringLiteral("the lunation of \"%1\": its disc %2 stands %3° from its longitude, "
                                              "too far to read as its own")
                                   .arg(m.datum, mmText(besteScheibe->box))
                                   .arg(besteWeite, 0, 'f', 1));
        }
        if (besteScheibe && regeln.scheibenFrei) scheibeFrei(s, r, k, m, *besteScheibe, regeln, melde);
        if (besteScheibe) bilder.push_back({&m, besteDatum, besteScheibe});
    }
    if (regeln.mondLabelsFrei) mondLabels(s, r, k, bilder, regeln, melde);
}
}  // namespace

bool istZeichenGlyphe(const Seitenelement& g) {
    const qsizetype q = g.text.indexOf(QLatin1Char('"'));
    if (g.art != Seitenelement::Glyphe || q < 0 || !g.text.startsWith(QLatin1String("Wingdings"))) return false;
    for (const QChar c : g.text.mid(q + 1, g.text.size() - q - 2))
        if ((c.unicode() >= 0x2648 && c.unicode() <= 0x2653) || (c.unicode() >= 94 && c.unicode() <= 105)) return true;
    return false;
}

std::vector<Radlage> raederDerSeiten(const PruefSurface& s) {
    struct Gruppe {
        Radlage rad;
        int kreise = 0;
    };
    std::vector<Gruppe> gruppen;
    for (const PruefSurface::Kreis& k : s.kreise()) {
        auto g = std::find_if(gruppen.begin(), gruppen.end(), [&](const Gruppe& x) {
            return x.rad.seite == k.seite &&
                   std::hypot(x.rad.mitte.x() - k.mitte.x(), x.rad.mitte.y() - k.mitte.y()) < 0.1;
        });
        if (g == gruppen.end()) {
            gruppen.push_back({{k.seite, k.mitte, k.radius}, 1});
            continue;
        }
        g->rad.radius = std::max(g->rad.radius, k.radius);
        ++g->kreise;
    }
    std::vector<Radlage> r;
    for (const Gruppe& g : gruppen)
        if (g.kreise >= 3) r.push_back(g.rad);
    return r;
}

std::vector<std::string> tintePruefen(const PruefSurface& s, const std::string& name,
                                      const std::vector<Radkarte>& karten, const Tintenregeln& regeln) {
    std::vector<std::string> fehler;
    const Melder melde{fehler, QString::fromStdString(name)};
    aufDemPapier(s, regeln, melde);
    const std::vector<Radlage> raeder = raederDerSeiten(s);
    linienAnTexten(s, raeder, regeln, melde);
    zeichenFrei(s, raeder, melde);
    for (size_t i = 0; i < raeder.size() && i < karten.size(); ++i) {
        if (karten[i].haeuser) {
            hausnummern(s, raeder[i], karten[i], regeln, melde);
            mcLabel(s, raeder[i], karten[i], regeln, melde);
            if (regeln.alsEigene) alsEigene(s, raeder[i], karten[i], regeln, raeder, melde);
        }
        monde(s, raeder[i], karten[i], regeln, melde);
    }
    if (raeder.size() < karten.size())
        melde(1, QStringLiteral("%1 charts but %2 wheels drawn").arg(karten.size()).arg(raeder.size()));
    return fehler;
}

std::vector<std::string> hausnummernPruefen(const PruefSurface& s, const Radlage& r, const Radkarte& karte,
                                            const Tintenregeln& regeln, const std::string& name) {
    std::vector<std::string> fehler;
    hausnummern(s, r, karte, regeln, Melder{fehler, QString::fromStdString(name)});
    return fehler;
}

std::vector<Nummernbilanz> nummernBilanz(const PruefSurface& s, const std::vector<Radkarte>& karten, double ueblich) {
    std::vector<Nummernbilanz> bilanz;
    const std::vector<Radlage> raeder = raederDerSeiten(s);
    for (size_t i = 0; i < raeder.size() && i < karten.size(); ++i) {
        const Radlage& r = raeder[i];
        const Radkarte& k = karten[i];
        if (!k.haeuser) continue;
        Nummernbilanz b;
        for (int h = 1; h <= 12; ++h) {
            const double von = k.spitzen[static_cast<size_t>(h)];
            const double mitte =
                von + std::remainder(k.spitzen[static_cast<size_t>(h == 12 ? 1 : h + 1)] - von, 360.0) / 2;
            // Of the texts that read h (on paper set with their blanks), the one nearest its house's middle.
            const Seitenelement* n = nullptr;
            double weg = std::numeric_limits<double>::max();
            for (const Seitenelement* t : texteBeimRad(s, r, QString::number(h))) {
                if (!t->gesetzt.startsWith(QLatin1Char(' '))) continue;
                const double w = winkelAbstand(laengeBei(r, k, t->box.center()), mitte);
                if (w < weg) weg = w, n = t;
            }
            if (!n) {
                ++b.fehlend;
                continue;
            }
            b.weitesteGrad = std::max(b.weitesteGrad, weg);
            const QPointF d = n->box.center() - r.mitte;
            if (std::hypot(d.x(), d.y()) > r.radius)
                ++b.aussen;
            else {
                ++(n->punkte >= ueblich - 0.01 ? b.ueblich : b.kleiner);
                if (ausserhalbHaus(k, h, laengeBei(r, k, n->box.center())) > 0) ++b.fremd;
            }
        }
        bilanz.push_back(b);
    }
    return bilanz;
}

}  // namespace morvalen::testing
