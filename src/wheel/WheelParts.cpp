#include "wheel/WheelParts.h"

#include <algorithm>
#include <cmath>

#include "config/clCDarstellungen.h"
#include "config/clCHoroskopart.h"
#include "config/clCPlaneten.h"
#include "config/clcFarbschema.h"
#include "horoscope/clHoroskop.h"
#include "platform/widgets/Surface.h"

namespace morvalen::wheel {

using morvalen::platform::RgbColor;
using morvalen::platform::Surface;
using morvalen::platform::vbBlack;
using morvalen::platform::vbSolid;

std::int32_t rgb(float colour) { return static_cast<RgbColor>(std::lround(colour)); }
bool hasHouses(const clHoroskop& h) { return h.Hat_Haeuser(); }

std::optional<double> horizonDegrees(const clHoroskop& h, int i) {
    if (i == Punkt::LUZ || !h.Planet_aktiv(i)) return std::nullopt;
    double d = h.Planet_Azimut(i) - 90.0;
    if (d < 0) d += 360.0;
    return d;
}
void line(Surface& s, QPointF a, QPointF b) { s.Line(a.x(), a.y(), b.x(), b.y()); }

WheelCharts pickWheelCharts() {
    // A reference chart is fetched only when the kind needs it: a radix has no reference list,
    // and asking it for one would report a missing chart.
    clHoroskop* refs[3] = {};
    bool fetched[3] = {};
    auto reference = [&](int n) {
        if (!fetched[n]) {
            refs[n] = Horoskop_akt.ReferenzHoroskop(n);
            fetched[n] = true;
        }
        return refs[n];
    };

    WheelCharts c;
    const QString kind = Config_Horoskopart.Name_kurz();
    const bool syn = kind == QLatin1String("SYN");
    const bool radixInside = syn || Config_Horoskopart.Radix_innen();
    c.inner = radixInside ? reference(1) : &Horoskop_akt;
    if (isTwoRingKind(kind)) c.outer = syn ? reference(2) : (radixInside ? &Horoskop_akt : reference(1));
    c.aspectLayer = Config_Horoskopart.Aspekt_zu_Radix() ? 1 : 0;
    c.aspectFirst = syn ? reference(1) : &Horoskop_akt;
    c.aspectSecond = syn ? reference(2) : (c.aspectLayer == 1 ? reference(1) : c.aspectFirst);
    // One reference angle for ring, lines and glyphs, so that they always agree.
    if (c.inner && hasHouses(*c.inner)) c.reference = std::max(0.0, c.inner->Haus_Laenge(1));
    return c;
}

QPointF WheelFrame::at(float a, float r) const { return {centre.x() - r * std::cos(a), centre.y() + r * std::sin(a)}; }

void printCentred(Surface& s, const QString& text, QPointF p) {
    s.CurrentX(p.x() - s.TextWidth(text) / 2);
    s.CurrentY(p.y() - s.TextHeight(text) / 2);
    s.Print(text);
}

std::optional<std::pair<double, double>> stretchInside(QPointF a, QPointF b, const QRectF& r, bool touchCounts) {
    const QPointF d = b - a;
    double t0 = 0, t1 = 1;
    const double p[4] = {-d.x(), d.x(), -d.y(), d.y()};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (touchCounts ? q[i] < 0 : q[i] <= 0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (touchCounts ? t0 > t1 : t0 >= t1) return std::nullopt;
    }
    return std::make_pair(t0, t1);
}

QPointF stopBefore(QPointF a, QPointF b, const std::vector<QRectF>& boxes) {
    const QPointF d = b - a;
    const double rand = 0.1 * std::hypot(d.x(), d.y());
    double bis = 1;
    for (const QRectF& r0 : boxes)
        if (const auto t = stretchInside(a, b, r0.adjusted(-rand, -rand, rand, rand))) bis = std::min(bis, t->first);
    return a + d * bis;
}

void lineAround(Surface& s, QPointF a, QPointF b, const std::vector<QRectF>& boxes, double margin) {
    std::vector<std::pair<double, double>> weg;
    for (const QRectF& r : boxes)
        if (const auto t = stretchInside(a, b, r.adjusted(-margin, -margin, margin, margin))) weg.push_back(*t);
    std::sort(weg.begin(), weg.end());
    double von = 0;
    const QPointF d = b - a;
    for (const auto& [t0, t1] : weg) {
        if (t0 > von) line(s, a + d * von, a + d * t0);
        von = std::max(von, t1);
    }
    if (von < 1) line(s, a + d * von, b);
}

bool laeuftDurch(const QRectF& r, QPointF a, QPointF b) { return stretchInside(a, b, r, true).has_value(); }

bool keineLinieDurch(const QRectF& grund, const std::vector<QLineF>& linien) {
    return std::none_of(linien.begin(), linien.end(),
                        [&](const QLineF& l) { return laeuftDurch(grund, l.p1(), l.p2()); });
}

bool liestSichAlsMinus(const QLineF& l, const QRectF& t, double weite) {
    const QPointF d = l.p2() - l.p1();
    if (std::abs(d.y()) > std::abs(d.x())) return false;
    const double oben = t.top() + 0.2 * t.height(), unten = t.bottom() - 0.2 * t.height();
    for (const auto& [ende, weiter] : {std::pair{l.p1(), l.p2()}, std::pair{l.p2(), l.p1()}})
        if (ende.y() >= oben && ende.y() <= unten && ende.x() <= t.left() && ende.x() >= t.left() - weite &&
            weiter.x() < ende.x())
            return true;
    return false;
}

void drawAspectLines(Surface& surface, const WheelFrame& frame, const WheelCharts& charts, float radius, int scheme) {
    const clHoroskop* a = charts.aspectFirst;
    const clHoroskop* b = charts.aspectSecond;
    if (!a || !b) return;
    // Without houses AC and MC have no place: neither point takes part in a line.
    const int imax = a->Max_Planet() - 1 - (hasHouses(*a) ? 0 : 2);
    const int jmax = b->Max_Planet() - (hasHouses(*b) ? 0 : 2);
    const int layer = charts.aspectLayer;
    surface.ForeColor(vbBlack);
    for (int i = 1; i <= imax; ++i) {
        for (int j = 1; j <= jmax; ++j) {
            if (!Horoskop_akt.Aspekt_Aktiv(i, j, layer)) continue;
            const long id = Horoskop_akt.Aspekt_ID(i, j, layer);
            if (!Config_Darstellungen.Aspekt_Darstellung_Aktiv(id)) continue;
            const QPointF p1 = frame.at(frame.angle(a->Planet_Laenge(i)), radius);
            const QPointF p2 = frame.at(frame.angle(b->Planet_Laenge(j)), radius);
            const RgbColor colour = rgb(Config_Farbschema.Farbe_Aspekt(scheme, id, true));
            // The colour value also chooses the line style: its remainder by 3.
            surface.DrawStyle(colour % 3);
            surface.Line(p1.x(), p1.y(), p2.x(), p2.y(), colour);
        }
    }
    surface.DrawStyle(vbSolid);
}

std::vector<QRectF> drawSignRing(Surface& surface, const WheelFrame& frame, float outer, float inner, int scheme,
                                 double fontSize, bool bold) {
    const float middle = (outer + inner) / 2;
    std::vector<QRectF> glyphs;
    for (int i = 0; i < 12; ++i) {
        const float b = frame.angle(30.0 * i);
        surface.ForeColor(vbBlack);
        line(surface, frame.at(b, outer), frame.at(b, inner));
        surface.ForeColor(rgb(Config_Farbschema.Farbe_Zeichen(scheme, i + 1, true)));
        surface.FontName(QStringLiteral("Wingdings"));
        surface.FontSize(fontSize);
        surface.FontBold(bold);
        // The symbol font holds the twelve signs at the codes 94 to 105.
        const QString sign(QChar(94 + i));
        const QPointF p = frame.at(frame.angle(30.0 * i + 15.0), middle);
        printCentred(surface, sign, p);
        const QSizeF size(surface.TextWidth(sign), surface.TextHeight(sign));
        glyphs.emplace_back(p - QPointF(size.width() / 2, size.height() / 2), size);
    }
    return glyphs;
}

void drawDegreeScale(Surface& surface, const WheelFrame& frame, float inner, float whole, float tenth) {
    surface.ForeColor(vbBlack);
    // 0 and 360 coincide; both are drawn.
    for (int d = 0; d <= 360; ++d) {
        const float b = frame.angle(d);
        line(surface, frame.at(b, d % 10 == 0 ? tenth : whole), frame.at(b, inner));
    }
}

namespace {
// The wheel angle at which p stands around m, and how far b lies from a, the shorter way round.
double winkelBei(QPointF m, QPointF p) { return std::atan2(p.y() - m.y(), m.x() - p.x()); }
double bogen(double a, double b) { return std::remainder(b - a, 2 * kWheelPi); }
// Whether angle b lies on the shorter arc from a to c, off a and c themselves.
bool aufDemBogen(double a, double b, double c) {
    constexpr double kEps = 1e-4;
    const double zuB = bogen(a, b), zuC = bogen(a, c);
    return (zuB >= 0) == (zuC >= 0) && std::abs(zuB) > kEps && std::abs(zuB) < std::abs(zuC) - kEps;
}
// How far p stands from the half-line that leaves m at wheel angle a.
double abstandZumArm(QPointF m, QPointF p, double a) {
    const QPointF u(-std::cos(a), std::sin(a)), d = p - m;
    const double t = QPointF::dotProduct(d, u);
    return t <= 0 ? std::hypot(d.x(), d.y()) : std::abs(d.x() * u.y() - d.y() * u.x());
}
bool gleicherArm(double a, double b) { return std::abs(bogen(a, b)) < 1e-4; }
}  // namespace

bool liestAlsLinie(QPointF mitte, QPointF p, const std::vector<double>& linien, double eigen) {
    const double w = winkelBei(mitte, p), weite = std::abs(bogen(w, eigen));
    return std::none_of(linien.begin(), linien.end(), [&](double a) {
        return !gleicherArm(a, eigen) && (aufDemBogen(w, a, eigen) || std::abs(bogen(w, a)) <= weite);
    });
}

namespace {
// The arm among `arme` nearest the angle a: the one a caller that names an arm by its angle means.
std::size_t armBei(const std::array<double, 4>& arme, double a) {
    std::size_t n = 0;
    for (std::size_t i = 1; i < arme.size(); ++i)
        if (std::abs(bogen(arme[i], a)) < std::abs(bogen(arme[n], a))) n = i;
    return n;
}
std::array<double, 4> vierArme(const std::vector<double>& arme) { return {arme[0], arme[1], arme[2], arme[3]}; }
}  // namespace

bool liestAlsAchse(QPointF mitte, QPointF p, const std::array<double, 4>& arme, Achsenarm eigen,
                   std::optional<Achsenarm> auch) {
    const auto eigenerArm = [&](std::size_t i) {
        return i == static_cast<std::size_t>(eigen) || (auch && i == static_cast<std::size_t>(*auch));
    };
    // Another arm on its own, to within what a wheel angle (a float) can tell: the MC on the DC, or
    // off it by under 0.00006°. The two are one line, a label by it reads
    // as either's, and which side of it is whose cannot be told: it reads as neither's alone.
    constexpr double kEineLinie = 1e-6;
    for (std::size_t i = 0; i < arme.size(); ++i)
        if (!eigenerArm(i) && (std::abs(bogen(arme[i], arme[static_cast<std::size_t>(eigen)])) < kEineLinie ||
                               (auch && std::abs(bogen(arme[i], arme[static_cast<std::size_t>(*auch)])) < kEineLinie)))
            return false;
    std::size_t naechster = static_cast<std::size_t>(eigen);
    double weite = abstandZumArm(mitte, p, arme[naechster]);
    for (std::size_t i = 0; i < arme.size(); ++i)
        if (abstandZumArm(mitte, p, arme[i]) < weite) naechster = i, weite = abstandZumArm(mitte, p, arme[i]);
    if (!eigenerArm(naechster)) return false;
    // Nearer its own by a clear margin: where two arms stand almost as near, the eye cannot tell;
    // unless its own arm runs between it and the other (two arms a degree apart, the label
    // beyond its own: the other lies on the far side of the line it stands by).
    constexpr double kKlarNaeher = 0.85;
    const double w = winkelBei(mitte, p), eigenWinkel = arme[naechster];
    // (Its own arm on the way to the other however close the two lie: a fraction of a degree
    // apart they are still two, and the label stands on its own one's side.)
    const auto eigenerDavor = [&](double a) {
        const double zuEigenem = bogen(w, eigenWinkel), zuAnderem = bogen(w, a);
        return (zuEigenem >= 0) == (zuAnderem >= 0) && std::abs(zuEigenem) <= std::abs(zuAnderem);
    };
    for (std::size_t i = 0; i < arme.size(); ++i)
        if (!eigenerArm(i) && !eigenerDavor(arme[i]) && weite > kKlarNaeher * abstandZumArm(mitte, p, arme[i]))
            return false;
    // Between it and the arm it stands by, no other arm.
    for (std::size_t i = 0; i < arme.size(); ++i)
        if (!eigenerArm(i) && aufDemBogen(w, arme[i], eigenWinkel)) return false;
    return true;
}

bool liestAlsAchse(QPointF mitte, QPointF p, const std::array<double, 4>& arme, double eigen,
                   std::optional<double> auch) {
    const auto nr = [&](double a) { return static_cast<Achsenarm>(armBei(arme, a)); };
    return liestAlsAchse(mitte, p, arme, nr(eigen), auch ? std::optional<Achsenarm>(nr(*auch)) : std::nullopt);
}

bool mitteAufFremdemArm(const Leseumfeld& u, double punkt, const QRectF& tinte) {
    constexpr double kSpiel = 0.1 * kWheelPi / 180;
    const double w = winkelBei(u.mitte, tinte.center());
    return std::any_of(u.arme.begin(), u.arme.end(),
                       [&](double a) { return std::abs(bogen(w, a)) < kSpiel && std::abs(bogen(punkt, a)) >= kSpiel; });
}

bool liestAlsGlyphe(const Leseumfeld& u, double punkt, double weite, const QRectF& tinte) {
    return liestAlsEigenes(u, {Lesart::Art::Laenge, punkt, punkt, std::nullopt, weite}, tinte) &&
           !mitteAufFremdemArm(u, punkt, tinte);
}

bool liestAlsEigenes(const Leseumfeld& u, const Lesart& l, const QRectF& tinte) {
    const QPointF p = tinte.center();
    const double w = winkelBei(u.mitte, p);
    // The point of its own nearest it: where it stands within its house, its own direction.
    const bool imHaus =
        l.art == Lesart::Art::Haus && (gleicherArm(w, l.von) || gleicherArm(w, l.bis) || aufDemBogen(l.von, w, l.bis));
    double ziel = l.von;
    if (imHaus)
        ziel = w;
    else if (l.art == Lesart::Art::Haus && std::abs(bogen(w, l.bis)) < std::abs(bogen(w, l.von)))
        ziel = l.bis;
    if (std::abs(bogen(w, ziel)) > l.weite + 1e-9) return false;
    // An axis' own arms are told by which they are, not by their angle: another axis' arm a
    // fraction of a degree from its own is still another's.
    const bool achse = l.art == Lesart::Art::Achse && u.arme.size() == 4;
    const auto armVon = [&](std::optional<Achsenarm> genannt, std::optional<double> winkel) {
        if (!achse || !winkel) return std::optional<Achsenarm>();
        return genannt ? genannt : std::optional(static_cast<Achsenarm>(armBei(vierArme(u.arme), *winkel)));
    };
    const std::optional<Achsenarm> arm = armVon(l.arm, l.von), armAuch = armVon(l.armAuch, l.auch);
    const auto eigenerArm = [&](std::size_t i) {
        return achse && (i == static_cast<std::size_t>(*arm) || (armAuch && i == static_cast<std::size_t>(*armAuch)));
    };
    for (std::size_t i = 0; i < u.arme.size(); ++i) {
        if (eigenerArm(i) || imHaus) continue;
        // Beside its house, the axis that bounds it stands between as well.
        const double a = u.arme[i];
        if (aufDemBogen(w, a, ziel) || (l.art == Lesart::Art::Haus && gleicherArm(a, ziel))) return false;
    }
    const double r = std::min(std::hypot(p.x() - u.mitte.x(), p.y() - u.mitte.y()), u.rand);
    // A cusp's degree, and inside the rim an axis' bare degree too (one that names both its ends),
    // stands by its own line among the cusp lines: by another cusp's line a reader takes it for
    // that cusp's. "MC" with its degree under it names its axis itself.
    if ((l.art == Lesart::Art::Linie || (l.art == Lesart::Art::Achse && l.auch && r < u.rand)) &&
        !liestAlsLinie(u.mitte, p, u.linien, l.von))
        return false;
    // A degree or an axis' label stands wholly on its own line's side: no other line, no other
    // axis, runs between any corner of its ink and its own (a label whose middle is a hair beside
    // an axis reads as the other side's).
    if (l.art == Lesart::Art::Linie || l.art == Lesart::Art::Achse) {
        for (const QPointF e : {tinte.topLeft(), tinte.topRight(), tinte.bottomLeft(), tinte.bottomRight()}) {
            const double we = winkelBei(u.mitte, e);
            const bool andereDazwischen =
                l.art == Lesart::Art::Linie
                    ? std::any_of(u.linien.begin(), u.linien.end(),
                                  [&](double a) { return !gleicherArm(a, l.von) && aufDemBogen(we, a, l.von); })
                    : [&] {
                          for (std::size_t i = 0; i < u.arme.size(); ++i)
                              if (!eigenerArm(i) && aufDemBogen(we, u.arme[i], l.von)) return true;
                          return false;
                      }();
            if (andereDazwischen) return false;
        }
    }
    if (l.art == Lesart::Art::Haus && !imHaus && r < u.rand &&
        std::any_of(u.linien.begin(), u.linien.end(),
                    [&](double a) { return aufDemBogen(w, a, ziel) || gleicherArm(a, ziel); }))
        return false;
    if (achse && !liestAlsAchse(u.mitte, p, vierArme(u.arme), *arm, armAuch)) return false;
    // The way to its point: to the rim from outside it, at its own radius inside.
    const QPointF q(u.mitte.x() - r * std::cos(ziel), u.mitte.y() + r * std::sin(ziel));
    const auto aufDemWeg = [&](const QRectF& b) { return stretchInside(p, q, b).has_value(); };
    return std::none_of(u.tabellen.begin(), u.tabellen.end(), aufDemWeg) &&
           std::none_of(u.labels.begin(), u.labels.end(),
                        [&](const QRectF& b) { return !b.contains(p) && aufDemWeg(b); });
}

}  // namespace morvalen::wheel
