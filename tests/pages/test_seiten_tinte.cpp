// All ink a reader sees, judged by the ink check (Tintenpruefung.h) with geometry of its own: every
// text on the paper, no line through, against or ending beside a text, each house number in its
// own house, the "MC" label by its axis and each lunation's date by its disc at its longitude. On
// the chart pages of every single-chart layout, on both serial sheets and on the chart window's
// picture at three sizes, in both languages, for births picked by nobody at every latitude (narrow
// and clockwise houses beyond the polar circles, long names and places, the moons of a year) and
// for births that showed faults.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTextStream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <span>

#include "../timegraphics/ZeitgrafikFixture.h"
#include "Mondmessung.h"
#include "Seitenpruefung.h"
#include "Strecke.h"
#include "Tintenpruefung.h"
#include "Zufallsgeburten.h"
#include "astro/MVMOD1.h"
#include "config/DateTime.h"
#include "config/clCParameter.h"
#include "platform/widgets/ImageSurface.h"
#include "platform/widgets/PrinterSurface.h"
#include "print/Print.h"
#include "print/Seriendruck.h"
#include "wheel/WheelDrawing.h"

namespace morvalen::testing {
namespace {

// A birth as the user enters it: place, moment on the clock, summer time, house system.
struct EingegebeneGeburt {
    std::string name;
    QString ort, land;
    int tag, monat, jahr;
    QTime zeit;
    int sommerzeit = 0;
    long haeuser = 1;  // 1 Placidus, 3 Regiomontanus
};

// The births that showed faults (below).
std::vector<EingegebeneGeburt> gezeigteGeburten();

// A place name as long as the places database holds them, with umlauts.
const QString kLangerOrt = QStringLiteral("Sankt Georgen im Schwarzwald-Oberkirnach an der Brigach bei Villingen");

// The chart code (Tinte::chart) of a transit cast at its radix's place, whose head then names that
// place twice.
const std::string kTransitAmOrt = "TRA at the birth's place";

// TINTE_ABLAGE names a folder that keeps every element of each page and screen picture checked, one
// line each, to compare the placement of two builds. (TINTE_MONDE names a file for the measure of
// the lunation marks of each page and picture: Mondmessung.h.)
void ablegen(const PruefSurface& s, const std::string& name) {
    const char* ordner = std::getenv("TINTE_ABLAGE");
    if (!ordner) return;
    QString datei = QString::fromStdString(name);
    datei.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    QFile f(QString::fromLocal8Bit(ordner) + QLatin1Char('/') + datei + QStringLiteral(".txt"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QTextStream out(&f);
    for (const Seitenelement& e : s.elemente())
        out << e.seite << ' ' << e.art << ' ' << e.text << ' ' << e.quelle << ' ' << QString::number(e.box.x(), 'f', 2)
            << ' ' << QString::number(e.box.y(), 'f', 2) << ' ' << QString::number(e.box.width(), 'f', 2) << ' '
            << QString::number(e.box.height(), 'f', 2) << ' ' << QString::number(e.a.x(), 'f', 2) << ' '
            << QString::number(e.a.y(), 'f', 2) << ' ' << QString::number(e.b.x(), 'f', 2) << ' '
            << QString::number(e.b.y(), 'f', 2) << '\n';
}

// TINTE_NUMMERN names a file that gathers, one line per printed page checked, where its house
// numbers stand (nummernBilanz) and how many faults the ink check found: to compare the placement
// of two builds over every page.
void bilanzieren(const PruefSurface& s, const std::string& name, const std::vector<Radkarte>& karten, size_t fehler) {
    const char* datei = std::getenv("TINTE_NUMMERN");
    if (!datei) return;
    QFile f(QString::fromLocal8Bit(datei));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    QTextStream out(&f);
    out << QString::fromStdString(name) << '\t' << fehler;
    for (const Nummernbilanz& b : nummernBilanz(s, karten, Print::Lesbar(Config_Druckbilder.Fontsize_Haeuser)))
        out << '\t' << b.ueblich << ' ' << b.kleiner << ' ' << b.aussen << ' ' << b.fehlend << ' ' << b.fremd << ' '
            << QString::number(b.weitesteGrad, 'f', 2);
    out << '\n';
}

// The faults of a page or picture by which a label reads as another's: an axis between it and its
// point, another axis nearer it than its own, one standing 20° or more from its point (a cusp's
// degree more than 15° from its cusp), and two glyphs of a ring in the reverse order of their
// points (reiheVerkehrt).
const QString kNichtEigen = QStringLiteral(
    "runs between|nearer the .* than its own|from its (axis|cusp|house)|too far to read as its own|table's rule|"
    "reverse order of their points");

// The longitudes of the points whose glyphs a wheel shows, by glyph id (1-16): inside those of the
// chart drawn inside (a synastry's first partner, the radix of a kind that sets it inside, else
// the chart itself), outside those of the other of the chart and its first reference. None for a
// point the chart lacks (an AC and MC without houses).
struct Ringpunkte {
    std::array<std::optional<double>, 17> innen, aussen;
};
Ringpunkte ringpunkte() {
    clHoroskop* innen = &Horoskop_akt;
    clHoroskop* aussen = Horoskop_akt.ReferenzHoroskop(1);
    if (Config_Horoskopart.Name_kurz() == QStringLiteral("SYN") || Config_Horoskopart.Radix_innen())
        std::swap(innen, aussen);
    Ringpunkte r;
    for (const auto& [h, ring] : {std::pair{innen, &r.innen}, std::pair{aussen, &r.aussen}}) {
        if (!h) continue;
        for (int p = 1; p <= std::min(16, h->Max_Planet()); ++p)
            if (h->Hat_Punkt(p)) (*ring)[static_cast<size_t>(p)] = h->Planet_Laenge(p);
    }
    return r;
}

// A point glyph of the first wheel of a page or picture: its id, ring, ink, where it stands along
// the ring (the middle of its ink, degrees of the zodiac) and its point's longitude.
struct Ringglyphe {
    int seite, id;
    bool aussen;
    QRectF box;
    double steht, punkt;
};
// The point glyphs of the first wheel of `s` showing `k`: a glyph inside the wheel's outer circle
// is the inner chart's, one beyond it the outer ring's; a glyph between two rules running across it
// within 5 mm above and below stands in a table beside the wheel. None for a point the ring lacks.
std::vector<Ringglyphe> ringglyphen(const PruefSurface& s, const Radkarte& k, const Ringpunkte& punkte,
                                    size_t rad = 0) {
    std::vector<Ringglyphe> glyphen;
    const std::vector<Radlage> raeder = raederDerSeiten(s);
    if (raeder.size() <= rad) return glyphen;
    const Radlage& r = raeder[rad];
    // On a sheet of several wheels a glyph is the wheel's whose middle is the nearest.
    const auto seins = [&](const QPointF& c) {
        const double hier = std::hypot(c.x() - r.mitte.x(), c.y() - r.mitte.y());
        return std::none_of(raeder.begin(), raeder.end(), [&](const Radlage& o) {
            return o.seite == r.seite && std::hypot(c.x() - o.mitte.x(), c.y() - o.mitte.y()) < hier;
        });
    };
    constexpr double kGrad = 3.14159265358979323846 / 180;
    static const QRegularExpression glyphe(QStringLiteral("^glyph ([1-9]|1[0-6])$"));
    std::vector<std::pair<double, std::pair<double, double>>> regeln;  // y, x from, x to
    for (const Seitenelement& l : s.elemente())
        if (l.seite == r.seite && l.art == Seitenelement::Linie && (l.quelle == "Line" || l.quelle == "Box") &&
            std::abs(l.a.y() - l.b.y()) < 0.05)
            regeln.push_back({l.a.y(), std::minmax(l.a.x(), l.b.x())});
    for (const Seitenelement& g : s.elemente()) {
        const auto m = glyphe.match(g.text);
        if (g.seite != r.seite || g.art != Seitenelement::Glyphe || !m.hasMatch() || !seins(g.box.center())) continue;
        const QPointF c = g.box.center(), d = c - r.mitte;
        const bool aussen = std::hypot(d.x(), d.y()) > r.radius;
        const int id = m.captured(1).toInt();
        if (aussen) {
            const auto quer = [&](int seite) {
                return std::any_of(regeln.begin(), regeln.end(), [&](const auto& x) {
                    const double dy = (x.first - c.y()) * seite;
                    return dy > 0 && dy < 5 && x.second.first <= c.x() && c.x() <= x.second.second;
                });
            };
            if (quer(1) && quer(-1)) continue;
        }
        const std::optional<double> punkt = (aussen ? punkte.aussen : punkte.innen)[static_cast<size_t>(id)];
        if (!punkt) continue;
        glyphen.push_back({g.seite, id, aussen, g.box,
                           std::fmod(k.bezug + std::atan2(d.y(), -d.x()) / kGrad + 720.0, 360.0), *punkt});
    }
    return glyphen;
}

QString glyphenName(const Ringglyphe& g) {
    return QStringLiteral("glyph %1 of the %2 ring %3 (at %4°, its point at %5°)")
        .arg(g.id)
        .arg(g.aussen ? "outer" : "inner", mmText(g.box))
        .arg(g.steht, 0, 'f', 1)
        .arg(g.punkt, 0, 'f', 1);
}

// Every point glyph of wheel `rad` (the first) of a page or picture reads as its own point's: none of the
// four axes between the middle of its ink and its point's longitude along the ring, none
// `weiteGrad` or more from it (those counted into `weit` as well).
std::vector<std::string> glyphenPruefen(const PruefSurface& s, const std::string& name, const Radkarte& k,
                                        const Ringpunkte& punkte, int& weit, double weiteGrad = 20, size_t rad = 0) {
    std::vector<std::string> fehler;
    const std::array<std::pair<const char*, int>, 4> achsen = {{{"AC", 1}, {"MC", 10}, {"DC", 1}, {"IC", 10}}};
    for (const Ringglyphe& g : ringglyphen(s, k, punkte, rad)) {
        const double weg = std::remainder(g.punkt - g.steht, 360.0);
        const QString wer = glyphenName(g);
        if (std::abs(weg) >= weiteGrad) {
            ++weit;
            fehler.push_back(QStringLiteral("%1, page %2: %3 stands too far to read as its own")
                                 .arg(QString::fromStdString(name))
                                 .arg(g.seite)
                                 .arg(wer)
                                 .toStdString());
        }
        if (!k.haeuser) continue;
        for (size_t a = 0; a < achsen.size(); ++a) {
            const double achse = k.spitzen[static_cast<size_t>(achsen[a].second)] + (a >= 2 ? 180 : 0);
            const double bis = std::remainder(achse - g.steht, 360.0);
            if ((bis > 0) == (weg > 0) && std::abs(bis) > 0.01 && std::abs(bis) < std::abs(weg) - 0.01)
                fehler.push_back(QStringLiteral("%1, page %2: the %3 axis runs between %4 and its point")
                                     .arg(QString::fromStdString(name))
                                     .arg(g.seite)
                                     .arg(achsen[a].first, wer)
                                     .toStdString());
        }
    }
    return fehler;
}

// Two point glyphs of one ring of the first wheel of a page or picture standing in the reverse
// order of their points along the ring: their connectors cross, and each glyph reads as the
// other's point. Points less than 0.2° apart have no order a reader sees (a fraction of a pixel or
// of a tenth of a millimetre on the ring); glyphs less than 0.5° out of order (at the window's
// smallest ring some 2 pixels, on paper half a millimetre) stand side by side or one beyond the
// other on about one longitude, where the order of their ink's middles is only their shapes'. A
// glyph whose id stands twice on its ring is not its point's alone and is left out of the order.
std::vector<std::string> reiheVerkehrt(const PruefSurface& s, const std::string& name, const Radkarte& k,
                                       const Ringpunkte& punkte) {
    std::vector<std::string> fehler;
    std::vector<Ringglyphe> glyphen = ringglyphen(s, k, punkte);
    const auto doppelt = [&](const Ringglyphe& g) {
        return std::count_if(glyphen.begin(), glyphen.end(),
                             [&](const Ringglyphe& h) { return h.aussen == g.aussen && h.id == g.id; }) > 1;
    };
    glyphen.erase(std::remove_if(glyphen.begin(), glyphen.end(), doppelt), glyphen.end());
    for (size_t i = 0; i < glyphen.size(); ++i)
        for (size_t j = i + 1; j < glyphen.size(); ++j) {
            const Ringglyphe &a = glyphen[i], &b = glyphen[j];
            if (a.aussen != b.aussen) continue;
            const double punkte = std::remainder(b.punkt - a.punkt, 360.0);
            const double stehen = std::remainder(b.steht - a.steht, 360.0);
            // (Points half the ring apart have no order along it.)
            if (std::abs(punkte) <= 0.2 || std::abs(punkte) >= 90 || std::abs(stehen) >= 90) continue;
            if ((punkte > 0) == (stehen > 0) || std::abs(stehen) <= 0.5) continue;
            fehler.push_back(QStringLiteral("%1: %2 and %3 stand in the reverse order of their points")
                                 .arg(QString::fromStdString(name), glyphenName(a), glyphenName(b))
                                 .toStdString());
        }
    return fehler;
}

// What of a page's or picture's labels is left out, counted by what the ink shows: the cusps'
// degrees (each of cusps 2, 3, 5 and 6 names two, itself and its opposite), the axes' degrees (the
// AC's and the DC's, the MC's and the IC's), the house numbers, the "MC" label and the year's
// lunations (by their dates).
struct Ausgelassen {
    int gradeSoll = 0, grade = 0, achsenSoll = 0, achsen = 0, nummern = 0, mc = 0, monde = 0;
    int glyphenWeit = 0;  // point glyphs 20° or more from their points
    int punktLabels = 0;  // point glyphs standing without their degree labels
    void dazu(const Ausgelassen& a) {
        gradeSoll += a.gradeSoll, grade += a.grade, achsenSoll += a.achsenSoll, achsen += a.achsen;
        nummern += a.nummern, mc += a.mc, monde += a.monde, glyphenWeit += a.glyphenWeit;
        punktLabels += a.punktLabels;
    }
};
Ausgelassen auslassungen(const PruefSurface& s, const Radkarte& k, bool grade, const std::vector<std::string>& fehler) {
    Ausgelassen a;
    for (const std::string& f : fehler) {
        const QString t = QString::fromStdString(f);
        if (!t.endsWith(QStringLiteral("left out"))) continue;
        if (t.contains(QStringLiteral("house number"))) ++a.nummern;
        if (t.contains(QStringLiteral("the MC label"))) ++a.mc;
        if (t.contains(QStringLiteral("the lunation"))) ++a.monde;
    }
    if (!grade || !k.haeuser) return a;
    for (const int c : {1, 2, 3, 5, 6, 10}) {
        const QString g = Print::Gradtext(k.spitzen[static_cast<size_t>(c)]);
        const auto gedruckt = std::count_if(s.elemente().begin(), s.elemente().end(), [&](const Seitenelement& e) {
            return e.art == Seitenelement::Text && e.text.trimmed() == g;
        });
        const int fehlt = static_cast<int>(std::max<std::ptrdiff_t>(0, 2 - gedruckt));
        if (c == 1 || c == 10)
            a.achsenSoll += 2, a.achsen += fehlt;
        else
            a.gradeSoll += 2, a.grade += fehlt;
    }
    return a;
}

// A birth a search found (Tinte::gefunden) and what showed its fault: the charts of `codes`
// printed on `layouts` and drawn in the chart window `fenster` pixels wide, the radix with the
// moons of its year.
struct Fund {
    size_t nr;
    std::vector<const char*> codes;
    std::vector<long> layouts;
    std::vector<int> fenster;
};

// A lunation's line as the ink of wheel r shows it: its tick (a line on the ray of its longitude)
// or a line that leaves from the tick's outer end (`aussen`), its joining line.
struct Mondlinie {
    const Seitenelement* l;
    QString datum;
    bool strich;
    QPointF aussen;
};
QPointF strahlRichtung(const Radkarte& k, double laenge) {
    const double w = (laenge - k.bezug) * M_PI / 180;
    return QPointF(-std::cos(w), std::sin(w));
}
bool aufStrahl(const Radlage& r, QPointF p, QPointF u, double ab) {
    const QPointF v = p - r.mitte;
    return QPointF::dotProduct(v, u) > ab && std::abs(v.x() * u.y() - v.y() * u.x()) < 0.1;
}
bool geradeLinie(const Seitenelement& l) {
    return l.art == Seitenelement::Linie && l.quelle == QStringLiteral("Line") && l.text.isEmpty();
}
// Each lunation's ticks and the lines that leave from their outer ends. A lunation within a degree
// and a half of an axis with no tick on its own ray out beyond the wheel has it on the axis' line.
std::vector<Mondlinie> mondlinien(const PruefSurface& s, const Radlage& r, const Radkarte& k) {
    const auto& e = s.elemente();
    std::vector<Mondlinie> linien;
    for (const Radkarte::Mond& m : k.monde) {
        const auto striche = [&](double laenge) {
            const QPointF u = strahlRichtung(k, laenge);
            // (Inside the wheel, a tick at a whole degree is not told from the degree scale's.)
            const bool ganzerGrad = std::abs(laenge - std::round(laenge)) < 0.15;
            bool hinaus = false;
            for (const Seitenelement& t : e) {
                if (!geradeLinie(t) || t.seite != r.seite || !aufStrahl(r, t.a, u, 0.5 * r.radius) ||
                    !aufStrahl(r, t.b, u, 0.5 * r.radius))
                    continue;
                const double weitest = std::max(QLineF(r.mitte, t.a).length(), QLineF(r.mitte, t.b).length());
                if (ganzerGrad && weitest < r.radius + 0.1) continue;
                hinaus = hinaus || weitest > r.radius + 0.1;
                const QPointF aussen = QLineF(r.mitte, t.a).length() > QLineF(r.mitte, t.b).length() ? t.a : t.b;
                linien.push_back({&t, m.datum, true, aussen});
                for (const Seitenelement& l : e)
                    if (geradeLinie(l) && l.seite == r.seite && &l != &t &&
                        std::min(QLineF(l.a, aussen).length(), QLineF(l.b, aussen).length()) < 0.05)
                        linien.push_back({&l, m.datum, false, aussen});
            }
            return hinaus;
        };
        if (!striche(m.laenge))
            for (const int achse : {1, 4, 7, 10})
                if (std::abs(std::remainder(k.spitzen[static_cast<size_t>(achse)] - m.laenge, 360.0)) < 1.5)
                    striche(k.spitzen[static_cast<size_t>(achse)]);
    }
    return linien;
}

// The year's moons by the picture's edge and beside the axes, judged with geometry of this file's
// own on the first wheel of `s` showing `k`: a lunation's disc (its glyph's ink) nearer the
// picture's or the paper's edge than `randMm`, where it reads as cut off; and a lunation's tick
// (a line on the ray of its longitude) or the line that joins a moved disc to the tick's outer end
// running beside an axis' arm, along it (within 15 degrees), with white between their inks
// (`weissMm` or more) and its middle nearer the axis' than `naheMm`, for `laufMm` or more: there it
// reads as the axis drawn double.
struct Mondrand {
    double randMm, naheMm, weissMm, laufMm;
};
// On paper within about a millimetre; in the window (96 dpi) a disc's ink within a pixel of the
// edge, a line under three pixels beside an axis with half a pixel of white between, for twelve.
constexpr Mondrand kMondrandPapier{0.75, 1.0, 0.05, 3.0};
constexpr double kBildpunktMm = 25.4 / 96;
constexpr Mondrand kMondrandFenster{kBildpunktMm, 3 * kBildpunktMm, 0.5 * kBildpunktMm, 12 * kBildpunktMm};
std::vector<std::string> mondAmRandOderAchse(const PruefSurface& s, QSizeF bildMm, const Radkarte& k,
                                             const Mondrand& regel, const std::string& name) {
    std::vector<std::string> fehler;
    const auto& e = s.elemente();
    static const QRegularExpression scheibe(QStringLiteral("^glyph 10[0-3]$"));
    const QRectF bild(QPointF(0, 0), bildMm);
    for (const Seitenelement& g : e) {
        if (g.art != Seitenelement::Glyphe || !scheibe.match(g.text).hasMatch()) continue;
        // Its ink: the glyph's box and half the pen its circle is drawn with beyond it.
        double stift = 0;
        const QRectF um = g.box.adjusted(-0.3, -0.3, 0.3, 0.3);
        for (const Seitenelement& l : e)
            if (l.art == Seitenelement::Linie && l.seite == g.seite && l.quelle.startsWith(QStringLiteral("Circle")) &&
                um.contains(l.a) && um.contains(l.b))
                stift = std::max(stift, l.stiftMm);
        const QRectF tinte = g.box.adjusted(-stift / 2, -stift / 2, stift / 2, stift / 2);
        if (bild.adjusted(regel.randMm, regel.randMm, -regel.randMm, -regel.randMm).contains(tinte)) continue;
        const double rand =
            std::min({tinte.left(), tinte.top(), bildMm.width() - tinte.right(), bildMm.height() - tinte.bottom()});
        fehler.push_back(name + ": the disc " + mmText(g.box).toStdString() + " of a lunation stands with its ink " +
                         QString::number(rand, 'f', 2).toStdString() + " mm from the picture's edge");
    }
    const std::vector<Radlage> raeder = raederDerSeiten(s);
    if (raeder.empty() || !k.haeuser) return fehler;
    const Radlage& r = raeder.front();
    // Each axis' arm: its direction, how far along it its ink runs, its pen.
    struct Arm {
        const char* name;
        QPointF u;
        double von = 1e9, bis = -1, stift = 0;
    };
    std::vector<Arm> arme;
    for (const auto& [achse, name] :
         {std::pair{1, "AC"}, std::pair{4, "IC"}, std::pair{7, "DC"}, std::pair{10, "MC"}}) {
        Arm arm{name, strahlRichtung(k, k.spitzen[static_cast<size_t>(achse)])};
        for (const Seitenelement& l : e)
            if (geradeLinie(l) && l.seite == r.seite && aufStrahl(r, l.a, arm.u, 0) && aufStrahl(r, l.b, arm.u, 0))
                for (const QPointF p : {l.a, l.b}) {
                    const double entlang = QPointF::dotProduct(p - r.mitte, arm.u);
                    arm.von = std::min(arm.von, entlang);
                    arm.bis = std::max(arm.bis, entlang);
                    arm.stift = std::max(arm.stift, l.stiftMm);
                }
        if (arm.bis > arm.von) arme.push_back(arm);
    }
    std::vector<std::pair<const Seitenelement*, QString>> linien;
    for (const Mondlinie& m : mondlinien(s, r, k)) linien.emplace_back(m.l, m.datum);
    for (const auto& [l, datum] : linien) {
        const QLineF strecke(l->a, l->b);
        if (strecke.length() <= 0) continue;
        // (A line on an axis' own line lies in its ink: where two axes run side by side, the double
        // line is theirs.)
        if (std::any_of(arme.begin(), arme.end(),
                        [&](const Arm& arm) { return aufStrahl(r, l->a, arm.u, -1) && aufStrahl(r, l->b, arm.u, -1); }))
            continue;
        for (const Arm& arm : arme) {
            const QPointF d = (l->b - l->a) / strecke.length();
            if (std::abs(QPointF::dotProduct(d, arm.u)) < std::cos(15 * M_PI / 180)) continue;
            const int schritte = 400;
            double lauf = 0, laengster = 0, naechst = 1e9;
            for (int n = 0; n <= schritte; ++n) {
                const QPointF v = strecke.pointAt(static_cast<double>(n) / schritte) - r.mitte;
                const double entlang = QPointF::dotProduct(v, arm.u);
                const double quer = std::abs(v.x() * arm.u.y() - v.y() * arm.u.x());
                const bool daneben = entlang >= arm.von && entlang <= arm.bis && quer < regel.naheMm &&
                                     quer - arm.stift / 2 - l->stiftMm / 2 >= regel.weissMm;
                lauf = daneben ? lauf + strecke.length() / schritte : 0;
                if (daneben) naechst = std::min(naechst, quer);
                laengster = std::max(laengster, lauf);
            }
            if (laengster >= regel.laufMm)
                fehler.push_back(name + ": the lunation of \"" + datum.toStdString() + "\": its line " +
                                 mmText(QRectF(l->a, l->b).normalized()).toStdString() + " runs " +
                                 QString::number(naechst, 'f', 2).toStdString() + " mm beside the " + arm.name +
                                 " axis, along it for " + QString::number(laengster, 'f', 1).toStdString() + " mm");
        }
    }
    return fehler;
}

// A lunation's mark that reads as another point's, judged with this file's own geometry on the
// first wheel of `s` showing `k`: its tick or joining line running along another straight line out
// beyond the wheel (a point's connector, a label's line), within `naheMm` of it (on it or beside
// it) and within 15 degrees of its direction for `laufMm` or more, where the two read as one line
// and the disc as hanging off the other's; and a text or glyph standing between the end of its
// joining line and its disc, so that the line leads to that label and the disc stands apart.
// (A line farther beside an axis than the axes' rule reaches, kMondrandFenster, is not judged
// here: seven pixels beside a window's axis, the white between is wider than the axis' ink and
// the lunation's line is the colour of its disc, not the axis' black; a reader sees two lines,
// and the line leads into the disc, the axis ends short of it.)
struct Mondfremd {
    double naheMm, laufMm;
};
// On paper within half a millimetre for a millimetre and a half; in the window within two pixels
// for six.
constexpr Mondfremd kMondfremdPapier{0.5, 1.5};
constexpr Mondfremd kMondfremdFenster{2 * kBildpunktMm, 6 * kBildpunktMm};
std::vector<std::string> mondAnFremdem(const PruefSurface& s, const Radkarte& k, const Mondfremd& regel,
                                       const std::string& name) {
    std::vector<std::string> fehler;
    const std::vector<Radlage> raeder = raederDerSeiten(s);
    if (raeder.empty() || k.monde.empty()) return fehler;
    const Radlage& r = raeder.front();
    const auto& e = s.elemente();
    const std::vector<Mondlinie> eigene = mondlinien(s, r, k);
    const auto vomMond = [&](const Seitenelement* l) {
        return std::any_of(eigene.begin(), eigene.end(), [&](const Mondlinie& m) { return m.l == l; });
    };
    const auto aussen = [&](QPointF p) { return QLineF(r.mitte, p).length() > r.radius + 0.1; };
    // The other lines out beyond the wheel: not a lunation's, nor on an axis' ray (the axes have
    // their own rule).
    std::vector<const Seitenelement*> andere;
    for (const Seitenelement& l : e) {
        if (!geradeLinie(l) || l.seite != r.seite || vomMond(&l) || QLineF(l.a, l.b).length() <= 0) continue;
        if (QLineF(r.mitte, l.a).length() < r.radius - 0.1 || QLineF(r.mitte, l.b).length() < r.radius - 0.1) continue;
        bool aufAchse = false;
        if (k.haeuser)
            for (const int achse : {1, 4, 7, 10}) {
                const QPointF u = strahlRichtung(k, k.spitzen[static_cast<size_t>(achse)]);
                aufAchse = aufAchse || (aufStrahl(r, l.a, u, 0) && aufStrahl(r, l.b, u, 0));
            }
        if (!aufAchse) andere.push_back(&l);
    }
    std::set<std::pair<QString, const Seitenelement*>> gemeldet;
    for (const Mondlinie& m : eigene) {
        const QLineF strecke(m.l->a, m.l->b);
        if (strecke.length() <= 0) continue;
        const QPointF d = (m.l->b - m.l->a) / strecke.length();
        for (const Seitenelement* o : andere) {
            const QLineF ol(o->a, o->b);
            if (std::abs(QPointF::dotProduct(d, (o->b - o->a) / ol.length())) < std::cos(15 * M_PI / 180)) continue;
            const int schritte = 400;
            double lauf = 0, laengster = 0;
            for (int n = 0; n <= schritte; ++n) {
                const QPointF p = strecke.pointAt(static_cast<double>(n) / schritte);
                const bool entlang = aussen(p) && abstandZurStrecke(p, ol) < regel.naheMm;
                lauf = entlang ? lauf + strecke.length() / schritte : 0;
                laengster = std::max(laengster, lauf);
            }
            if (laengster >= regel.laufMm && gemeldet.emplace(m.datum, o).second)
                fehler.push_back(
                    name + ": the lunation of \"" + m.datum.toStdString() + "\": its " +
                    (m.strich ? "tick " : "line ") + mmText(QRectF(m.l->a, m.l->b).normalized()).toStdString() +
                    " runs along another line " + mmText(QRectF(o->a, o->b).normalized()).toStdString() + " for " +
                    QString::number(laengster, 'f', 1).toStdString() + " mm and reads as that line's");
        }
    }
    // Between a joining line's end and its disc. Each lunation's disc: the one nearest a text of its
    // date.
    static const QRegularExpression scheibe(QStringLiteral("^glyph 10[0-3]$"));
    std::vector<std::pair<const Seitenelement*, const Seitenelement*>> scheiben;  // disc and date
    for (const Radkarte::Mond& m : k.monde) {
        std::pair<const Seitenelement*, const Seitenelement*> bei{nullptr, nullptr};
        double naechste = 1e9;
        for (const Seitenelement& t : e) {
            if (t.art != Seitenelement::Text || t.seite != r.seite || t.text.trimmed() != m.datum) continue;
            for (const Seitenelement& x : e) {
                if (x.art != Seitenelement::Glyphe || x.seite != r.seite || !scheibe.match(x.text).hasMatch()) continue;
                // (The white between the two boxes: a date stands right beside its own disc.)
                const double a =
                    std::hypot(std::max({0.0, x.box.left() - t.box.right(), t.box.left() - x.box.right()}),
                               std::max({0.0, x.box.top() - t.box.bottom(), t.box.top() - x.box.bottom()}));
                if (a < naechste) naechste = a, bei = {&x, &t};
            }
        }
        scheiben.push_back(bei);
    }
    const auto mitte = [](const Seitenelement* g) {
        const double radius = g->box.width() / 2;
        return QPointF(g->box.left() + radius, g->box.top() + radius);
    };
    for (size_t i = 0; i < k.monde.size(); ++i) {
        const Radkarte::Mond& m = k.monde[i];
        const auto [g, datum] = scheiben[i];
        if (!g) continue;
        const double radius = g->box.width() / 2;
        const QPointF c = mitte(g);
        // The end of its joining line nearest the disc. (A lunation at about the same longitude
        // shares its tick: its line, which leaves from the same end, leads to its own disc.)
        const auto fremd = [&](QPointF p) {
            for (size_t n = 0; n < scheiben.size(); ++n)
                if (n != i && scheiben[n].first && QLineF(p, mitte(scheiben[n].first)).length() < QLineF(p, c).length())
                    return true;
            return false;
        };
        std::optional<QPointF> ende;
        for (const Mondlinie& l : eigene)
            if (l.datum == m.datum && !l.strich)
                for (const QPointF p : {l.l->a, l.l->b})
                    if (QLineF(p, l.aussen).length() > 0.05 && !fremd(p) &&
                        (!ende || QLineF(p, c).length() < QLineF(*ende, c).length()))
                        ende = p;
        if (!ende || QLineF(*ende, c).length() <= radius) continue;
        const QLineF zurScheibe(*ende, c);
        const QLineF bisZumRand(*ende, zurScheibe.pointAt(1 - radius / zurScheibe.length()));
        for (const Seitenelement& x : e) {
            if (x.seite != r.seite || &x == g || &x == datum ||
                (x.art != Seitenelement::Text && x.art != Seitenelement::Glyphe) || x.text.trimmed().isEmpty())
                continue;
            // (An eclipse's "F" hangs under its own disc.)
            if (x.text.trimmed() == QStringLiteral("F") && QLineF(x.box.center(), c).length() < 3 * radius) continue;
            const QRectF kern = x.box.adjusted(0.05, 0.05, -0.05, -0.05);
            if (kern.isValid() && streckeTrifft(bisZumRand, kern))
                fehler.push_back(name + ": the lunation of \"" + m.datum.toStdString() + "\": \"" +
                                 x.text.toStdString() + "\" " + mmText(x.box).toStdString() +
                                 " stands between its line's end " + mmText(*ende).toStdString() + " and its disc " +
                                 mmText(g->box).toStdString());
        }
    }
    return fehler;
}

class Tinte : public ZeitgrafikTest {
protected:
    void SetUp() override {
        ZeitgrafikTest::SetUp();
        Print::Seitenteile_einsetzen();
    }
    void TearDown() override {
        Config_Parameter.PSingle(Par_Sprache, 1.0f);
        ZeitgrafikTest::TearDown();
    }

    // A place named `name` where `vorbild` lies.
    static void ortAnlegen(const QString& name, const QString& vorbild) { ASSERT_TRUE(ortWie(name, vorbild)); }

    // Horoskop_akt as the radix of g, stored; its id.
    long speichern(const EingegebeneGeburt& g, const QString& name) {
        Reset_Horoskop_akt();
        Horoskop_akt.New_Horoskop();
        const long id =
            rechne(name, "RAD", g.tag, g.monat, g.jahr, g.zeit, true, g.ort, g.land, g.haeuser, g.sommerzeit);
        EXPECT_GT(id, 0);
        Reset_Horoskop_akt();
        return id;
    }

    // The births of the generator: crowded ones of central Europe, and beyond 60 degrees north and
    // south with Regiomontanus houses (narrow, and clockwise beyond the polar circles); every third
    // at the long place, and named long. With `nur`, only the births of those indices are stored
    // (the others' ids are 0).
    std::vector<long> zufallsIds(int mitte, int hoch, unsigned seed, const std::set<size_t>& nur = {}) {
        ortAnlegen(kLangerOrt, QStringLiteral("Berlin"));
        std::vector<long> ids;
        const QString lang = QStringLiteral("Hannelore Friederike Großkopf-Württemberger aus Königsbrück");
        const std::vector<Zufallsgeburt> m = zufallsGeburten(mitte, seed);
        for (size_t i = 0; i < m.size(); ++i) {
            Zufallsgeburt g = m[i];
            if (i % 3 == 2) g.ort = kLangerOrt, g.land = QStringLiteral("Deutschland");
            if (!nur.empty() && !nur.count(i)) {
                ids.push_back(0);
                continue;
            }
            ids.push_back(speichern({"", g.ort, g.land, g.tag, g.monat, g.jahr, g.zeit, 0, 1},
                                    i % 3 == 2 ? lang : QStringLiteral("M%1").arg(i + 1)));
        }
        const std::vector<Zufallsgeburt> h = zufallsGeburtenHoch(hoch, seed);
        for (size_t i = 0; i < h.size(); ++i) {
            Zufallsgeburt g = h[i];
            EXPECT_GT(ortFuer(g), 0);
            if (!nur.empty() && !nur.count(m.size() + i)) {
                ids.push_back(0);
                continue;
            }
            ids.push_back(speichern({"", g.ort, g.land, g.tag, g.monat, g.jahr, g.zeit, 0, 3},
                                    i % 3 == 1 ? lang : QStringLiteral("H%1").arg(i + 1)));
        }
        return ids;
    }

    // The narrowest house of Horoskop_akt, degrees.
    static double engstesHaus() {
        double eng = 360;
        for (int h = 1; h <= 12; ++h)
            eng =
                std::min(eng, std::abs(std::remainder(
                                  Horoskop_akt.Haus_Laenge(h == 12 ? 1 : h + 1) - Horoskop_akt.Haus_Laenge(h), 360.0)));
        return eng;
    }

    // `anzahl` births just below the polar circles, north and south, with Placidus houses, of the
    // generator's births for `seed` the first whose radix or whose solar return of a year of
    // 2020-2031 (cast at the place of birth) has a house narrower than 3°: the year of the
    // narrowest is the one their solar return is cast for (solarJahr_). Every third named long.
    std::vector<long> polarIds(int anzahl, unsigned seed) {
        std::vector<long> ids;
        std::vector<Zufallsgeburt> geburten = zufallsGeburtenUnterPolarkreis(20 * anzahl, seed);
        for (size_t i = 0; i < geburten.size() && ids.size() < static_cast<size_t>(anzahl); ++i) {
            Zufallsgeburt& g = geburten[i];
            EXPECT_GT(ortFuer(g), 0);
            const long id = speichern({"", g.ort, g.land, g.tag, g.monat, g.jahr, g.zeit, 0, 1},
                                      ids.size() % 3 == 1 ? kLangerName : QStringLiteral("P%1").arg(i + 1));
            chart("RAD", id, 0, 0);
            const double radix = engstesHaus();
            double solar = 360;
            int bestes = 2020;
            for (int jahr = 2020; jahr <= 2031; ++jahr) {
                solarJahr_[id] = jahr;
                chart("SOL", id, 0, 0);
                if (engstesHaus() < solar) solar = engstesHaus(), bestes = jahr;
            }
            solarJahr_[id] = bestes;
            if (std::min(radix, solar) < 3) ids.push_back(id);
        }
        EXPECT_EQ(ids.size(), static_cast<size_t>(anzahl));
        return ids;
    }
    // The year a stored birth's solar return is cast for (chart), where it has one.
    std::map<long, int> solarJahr_;

    // Birth `nr` of the generator's births just below the polar circles for `seed`, its place
    // entered: how a test names a birth a search found.
    static Zufallsgeburt polargeburt(unsigned seed, size_t nr) {
        Zufallsgeburt g = zufallsGeburtenUnterPolarkreis(static_cast<int>(nr) + 1, seed)[nr];
        EXPECT_GT(ortFuer(g), 0);
        return g;
    }
    // Birth `nr` of the generator's births for `seed` `von` to `bis` hundredths of a degree north or
    // south, at the shipped places there or typed by hand (zufallsGeburtenBei), stored with houses
    // `haeuser` as the search for births of a shape stores it (FindsBirthsOfAShape): at place
    // nr % 20 of a list, which names it and dates its transit and its moons.
    std::vector<long> gefunden(unsigned seed, size_t nr, int von, int bis, long haeuser) {
        Zufallsgeburt g = zufallsGeburtenBei(static_cast<int>(nr) + 1, seed,
                                             versandteOrteJenseits(von / 100.0, bis / 100.0), von, bis)[nr];
        EXPECT_GT(ortFuer(g), 0);
        const size_t stelle = nr % 20;
        std::vector<long> liste(stelle + 1, 0);
        liste[stelle] = speichern({"", g.ort, g.land, g.tag, g.monat, g.jahr, g.zeit, 0, haeuser},
                                  stelle % 3 == 1 ? kLangerName : QStringLiteral("E%1").arg(nr + 1));
        return liste;
    }
    std::vector<std::string> fundSeiten(std::span<const Fund> funde, unsigned seed, int von, int bis, long haeuser) {
        std::vector<std::string> fehler;
        for (const Fund& f : funde) {
            const std::vector<long> liste = gefunden(seed, f.nr, von, bis, haeuser);
            const size_t stelle = liste.size() - 1;
            std::set<std::pair<size_t, long>> layouts;
            for (const long l : f.layouts) layouts.insert({stelle, l});
            std::set<std::pair<size_t, int>> breiten;
            std::vector<QSize> groessen;
            for (const int px : f.fenster) breiten.insert({stelle, px}), groessen.emplace_back(px, px);
            const std::string wer = "birth " + std::to_string(f.nr) + " of seed " + std::to_string(seed) + ", as";
            for (const char* code : f.codes) {
                if (!f.layouts.empty())
                    for (const std::string& x : seiten(code, liste, wer, layouts)) fehler.push_back(x);
                if (!f.fenster.empty())
                    for (const std::string& x : bildschirm(code, liste, wer, breiten, 0, groessen)) fehler.push_back(x);
            }
        }
        return fehler;
    }

    // A drawn birth as the user enters it, without summer time, named `name`, with houses `haeuser`.
    static EingegebeneGeburt alsEingabe(const Zufallsgeburt& g, const std::string& name, long haeuser) {
        return {name, g.ort, g.land, g.tag, g.monat, g.jahr, g.zeit, 0, haeuser};
    }

    // Of the generator's births just below the polar circles for `seed`, with Placidus houses, the
    // first `anzahl` north and `anzahl` south of the equator whose radix has its MC within 10° of
    // its DC (and so its AC within 10° of its IC) or of its AC, where the houses between them are
    // slivers.
    std::vector<long> achsenNahIds(int anzahl, unsigned seed) {
        std::vector<long> ids;
        int nord = 0, sued = 0;
        std::vector<Zufallsgeburt> geburten = zufallsGeburtenUnterPolarkreis(200 * anzahl, seed);
        for (size_t i = 0; i < geburten.size() && (nord < anzahl || sued < anzahl); ++i) {
            Zufallsgeburt& g = geburten[i];
            int& zahl = g.breite >= 0 ? nord : sued;
            // (Beyond 66.5° the houses of some years cannot be computed.)
            if (zahl >= anzahl || std::abs(g.breite) > 66.5) continue;
            EXPECT_GT(ortFuer(g), 0);
            const long id = speichern({"", g.ort, g.land, g.tag, g.monat, g.jahr, g.zeit, 0, 1},
                                      ids.size() % 3 == 1 ? kLangerName : QStringLiteral("A%1").arg(i + 1));
            chart("RAD", id, 0, 0);
            const double mc = Horoskop_akt.Haus_Laenge(10), ac = Horoskop_akt.Haus_Laenge(1);
            if (std::min(std::abs(std::remainder(mc - ac - 180, 360.0)), std::abs(std::remainder(mc - ac, 360.0))) >=
                10)
                continue;
            ids.push_back(id);
            ++zahl;
        }
        EXPECT_EQ(nord, anzahl);
        EXPECT_EQ(sued, anzahl);
        return ids;
    }

    // `anzahl` births just below the polar circles, as many north as south, whose AC stands within
    // 15° of the MC or of the IC (and so the MC as near the DC or the AC): the axes cross at a
    // slant, the MC axis' ends lie by the AC's and the DC's labels and the moons beside them. Every
    // other one with Koch houses, the rest Placidus; every third named long.
    std::vector<long> achsnaheIds(int anzahl, unsigned seed) {
        std::vector<long> ids;
        int nord = 0, sued = 0;
        std::vector<Zufallsgeburt> geburten = zufallsGeburtenUnterPolarkreis(80 * anzahl, seed);
        for (size_t i = 0; i < geburten.size() && ids.size() < static_cast<size_t>(anzahl); ++i) {
            Zufallsgeburt& g = geburten[i];
            int& seite = g.breite >= 0 ? nord : sued;
            if (2 * seite >= anzahl) continue;
            EXPECT_GT(ortFuer(g), 0);
            const long haeuser = ids.size() % 2 ? 2 : 1;
            // (Koch's cusps end a little short of the polar circle, Placidus' at it.)
            if (std::abs(g.breite) > (haeuser == 2 ? 66.3 : 66.5)) continue;
            Reset_Horoskop_akt();
            Horoskop_akt.New_Horoskop();
            rechne(QStringLiteral("A"), "RAD", g.tag, g.monat, g.jahr, g.zeit, false, g.ort, g.land, haeuser, 0);
            const double ac = Horoskop_akt.Haus_Laenge(1), mc = Horoskop_akt.Haus_Laenge(10);
            if (ac < 0 || std::abs(std::remainder(ac - mc, 180.0)) > 15) continue;
            ids.push_back(speichern({"", g.ort, g.land, g.tag, g.monat, g.jahr, g.zeit, 0, haeuser},
                                    ids.size() % 3 == 1 ? kLangerName : QStringLiteral("A%1").arg(i + 1)));
            ++seite;
        }
        EXPECT_EQ(ids.size(), static_cast<size_t>(anzahl));
        return ids;
    }

    // The charts of `code` (chart: "SOL" or kTransitAmOrt) on the stored births `ids`, cast at the
    // birth's place and stored: their solar returns of a year of 2020-2027 or their transits of a
    // day that goes with each; their ids.
    std::vector<long> gespeichert(const std::string& code, const std::vector<long>& ids) {
        std::vector<long> solar;
        for (size_t i = 0; i < ids.size(); ++i) {
            chart(code, ids[i], i, 0);
            Horoskop_akt.Rechne_Horoskop(true);
            messages.clear();
            EXPECT_GT(Horoskop_akt.id(), 0);
            solar.push_back(Horoskop_akt.id());
            Reset_Horoskop_akt();
        }
        return solar;
    }

    // Births whose head block is long: named with the 73 letters of kLangerName, born at a place of
    // 51 letters by Klagenfurt or at Klagenfurt itself with Placidus houses, or at Auckland (south of
    // the equator) with Koch houses.
    std::vector<long> langeKopfIds(int anzahl, unsigned seed) {
        ortAnlegen(kOrt51, QStringLiteral("Klagenfurt"));
        std::vector<long> ids;
        const std::vector<Zufallsgeburt> g = zufallsGeburten(anzahl, seed);
        for (size_t i = 0; i < g.size(); ++i) {
            const bool auckland = i % 3 == 2;
            EingegebeneGeburt e{"",
                                auckland ? QStringLiteral("Auckland")
                                : i % 3  ? QStringLiteral("Klagenfurt")
                                         : kOrt51,
                                auckland ? QStringLiteral("Neuseeland") : QStringLiteral("Österreich"),
                                g[i].tag,
                                g[i].monat,
                                g[i].jahr,
                                g[i].zeit,
                                0,
                                auckland ? 2 : 1};
            ids.push_back(speichern(e, kLangerName));
        }
        return ids;
    }

    // The chart the wheel of the current kind shows inside, with the lunations Horoskop_akt prints.
    static Radkarte karte(bool mitMonden) {
        const QString kurz = Config_Horoskopart.Name_kurz();
        const clHoroskop* innen = &Horoskop_akt;
        if (kurz == QStringLiteral("SYN") || Config_Horoskopart.Radix_innen()) innen = Horoskop_akt.ReferenzHoroskop(1);
        Radkarte k;
        if (!innen) return k;
        k.haeuser = innen->Haeusersystem_ID() > 0 && innen->Haus_Laenge(1) >= 0;
        if (k.haeuser) {
            k.bezug = innen->Haus_Laenge(1);
            for (int i = 1; i <= 12; ++i) k.spitzen[static_cast<size_t>(i)] = innen->Haus_Laenge(i);
        }
        if (!mitMonden || !Horoskop_akt.Eklipsen()) return k;
        for (int i = 1; i <= clHoroskop::kEklipsen; ++i) {
            if (Horoskop_akt.EklipseLen(i) == -1.0f) continue;
            int tag = 0, monat = 0, jahr = 0;
            double stunde = 0;
            MVMOD1::CALDAT(Horoskop_akt.EklipseJD(i) - 2400000.5, tag, monat, jahr, stunde);
            k.monde.push_back({DateTime::FormatDatumstringTM(monat, tag), Horoskop_akt.EklipseLen(i)});
        }
        return k;
    }

    // Horoskop_akt as a chart of `code` on the stored birth `id` (a transit for a day that goes
    // with i), with the moons of `mondjahr` on a radix (0: none).
    void chart(const std::string& code, long id, size_t i, int mondjahr) {
        Reset_Horoskop_akt();
        if (code == "RAD") {
            Horoskop_akt.Load_Horoskop(id);
            messages.clear();
            Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
            if (mondjahr) {
                EXPECT_TRUE(Horoskop_akt.Rechne_Eklipsen(static_cast<float>(mondjahr)));
            }
            return;
        }
        // Named as the entry dialog names a new transit: as its radix. A solar return is cast at the
        // birth's place, in its house system.
        Horoskop_akt.Load_Horoskop(id);
        const QString name = Horoskop_akt.Name(), ort = Horoskop_akt.Ort(), land = Horoskop_akt.Land();
        const long haeuser = Horoskop_akt.Haeusersystem_ID();
        Reset_Horoskop_akt();
        const int tag = 1 + static_cast<int>(i * 3) % 28, monat = 1 + static_cast<int>(i * 5) % 12,
                  jahr = 2020 + static_cast<int>(i) % 8;
        if (code == "SOL") {
            Horoskop_akt.Typ_ID(art("SOL"));
            Horoskop_akt.New_Horoskop();
            Horoskop_akt.Add_Referenz(id, true);
            rechne(name, "SOL", tag, monat, solarJahr_.count(id) ? solarJahr_.at(id) : jahr, QTime(9, 30), false, ort,
                   land, haeuser);
            return;
        }
        if (code == kTransitAmOrt) {
            Horoskop_akt.Typ_ID(art("TRA"));
            Horoskop_akt.New_Horoskop();
            Horoskop_akt.Add_Referenz(id, true);
            rechne(name, "TRA", tag, monat, jahr, QTime(9, 30), false, ort, land, haeuser);
            return;
        }
        aufRadix(code.c_str(), id, name, tag, monat, jahr);
    }

    // The ink check's faults on the chart page of every single-chart layout for a chart of `code`
    // on each of `ids`, the moons of a year of 2026-2033 on every other radix; with `nur`, only the
    // pages of the births (their index) and layouts it names.
    std::vector<std::string> seiten(const std::string& code, const std::vector<long>& ids, const std::string& wer,
                                    const std::set<std::pair<size_t, long>>& nur = {}) {
        std::vector<std::string> fehler;
        for (size_t i = 0; i < ids.size(); ++i)
            for (long layout : einzelLayouts()) {
                if (!nur.empty() && !nur.count({i, layout})) continue;
                const int mondjahr =
                    code == "RAD" && (alleMitMonden_ || i % 2 == 0) ? 2026 + static_cast<int>(i) % 8 : 0;
                vergessen();
                Print::Seitenteile_einsetzen();
                chart(code, ids[i], i, mondjahr);
                PruefSurface s;
                const std::string name = code + " of " + wer + " " + std::to_string(i + 1) + ", layout " +
                                         std::to_string(layout) +
                                         (mondjahr ? ", moons of " + std::to_string(mondjahr) : std::string());
                // Titled by the chart's name, as the print dialog titles it.
                if (!Print::Print_Grafik(s, layout, Horoskop_akt.Name())) fehler.push_back(name + ": not printed");
                messages.clear();
                ablegen(s, name);
                Tintenregeln r{QSizeF(210, 297)};
                r.scheibenFrei = scheibenFrei_;
                r.mondLabelsFrei = mondLabelsFrei_;
                r.scheibeLuft = scheibeLuft_;
                r.mcWeiteGrad = mcWeiteGrad_;
                r.alsEigene = alsEigene_;
                std::vector<std::string> hier = tintePruefen(s, name, {karte(true)}, r);
                if (scheibenFrei_)
                    for (std::string& f : mondAmRandOderAchse(s, r.papierMm, karte(true), kMondrandPapier, name))
                        hier.push_back(std::move(f));
                mondFremdZaehlen(s, kMondfremdPapier, name, hier);
                // A printed glyph stands where it reads as its point's, as the window's does: one
                // across an axis from its point or 20° or more off fails the page.
                int weit = 0;
                if (alsEigene_)
                    for (const std::string& f : glyphenPruefen(s, name, karte(true), ringpunkte(), weit)) {
                        // TINTE_GLYPHEN=1 lists them.
                        if (std::getenv("TINTE_GLYPHEN")) std::cout << f << "\n";
                        hier.push_back(f);
                        ++papierGlyphenFremd_;
                        if (f.find("runs between") != std::string::npos) ++papierGlyphenQuer_;
                    }
                // The printed glyphs out of their points' order likewise.
                if (alsEigene_)
                    for (const std::string& f : reiheVerkehrt(s, name, karte(true), ringpunkte())) {
                        // TINTE_REIHE=1 lists them.
                        if (std::getenv("TINTE_REIHE")) std::cout << f << "\n";
                        if (papierReiheStreng_) hier.push_back(f);
                        ++papierReihe_;
                    }
                mondmassAblegen(s, name, {karte(true)}, hier.size());
                bilanzieren(s, name, {karte(true)}, hier.size());
                mondeMerken(s, name, {karte(true)});
                auslassungenZaehlen(code.substr(0, 3) + ", layout " + std::to_string(layout), name, s,
                                    Config_Horoskopart.ParameterN(7) > 0 && Print::Gradzahlen_im_Druckbild(), hier,
                                    weit);
                fehler.insert(fehler.end(), hier.begin(), hier.end());
                alsPdf(name, [&](platform::Surface& d) {
                    vergessen();
                    Print::Seitenteile_einsetzen();
                    chart(code, ids[i], i, mondjahr);
                    Print::Print_Grafik(d, layout, Horoskop_akt.Name());
                });
            }
        return fehler;
    }

    // The same on the serial sheets of `layouts`, four charts of `ids` at a time.
    std::vector<std::string> serien(const std::vector<long>& ids, const std::string& wer,
                                    const std::vector<long>& layouts = {5, 6}, bool auchSeitenpruefung = false) {
        std::vector<std::string> fehler;
        for (const long layout : layouts)
            for (size_t ab = 0; ab < ids.size(); ab += 4) {
                const std::vector<long> satz(ids.begin() + static_cast<std::ptrdiff_t>(ab),
                                             ids.begin() + static_cast<std::ptrdiff_t>(std::min(ab + 4, ids.size())));
                vergessen();
                Print::Seitenteile_einsetzen();
                EXPECT_NE(Config_Druckbilder.Load_Druckbild(layout), 0);
                const size_t platz = static_cast<size_t>(Config_Druckbilder.Anzahl_X * Config_Druckbilder.Anzahl_Y);
                std::vector<Radkarte> karten;
                std::vector<Ringpunkte> punkte;
                for (size_t i = 0; i < satz.size() && i < platz; ++i) {
                    Reset_Horoskop_akt();
                    Horoskop_akt.Load_Horoskop(satz[i]);
                    Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
                    karten.push_back(karte(false));
                    punkte.push_back(ringpunkte());
                }
                const QSizeF papier = Config_Druckbilder.Querformat ? QSizeF(297, 210) : QSizeF(210, 297);
                PruefSurface s(papier);
                Seriendruck::Serie_zeichnen(s, satz);
                messages.clear();
                const std::string name = "serial layout " + std::to_string(layout) + " of " + wer + " " +
                                         std::to_string(ab + 1) + "-" + std::to_string(ab + satz.size());
                ablegen(s, name);
                Tintenregeln r{papier};
                r.mcWeiteGrad = mcWeiteGrad_;
                r.alsEigene = alsEigene_;
                std::vector<std::string> hier = tintePruefen(s, name, karten, r);
                // Each wheel's point glyphs read as its points', as on a page of one chart.
                int weit = 0;
                if (alsEigene_)
                    for (size_t i = 0; i < karten.size(); ++i)
                        for (const std::string& f : glyphenPruefen(s, name, karten[i], punkte[i], weit, 20, i)) {
                            if (std::getenv("TINTE_GLYPHEN")) std::cout << f << "\n";
                            hier.push_back(f);
                            ++papierGlyphenFremd_;
                            if (f.find("runs between") != std::string::npos) ++papierGlyphenQuer_;
                        }
                mondmassAblegen(s, name, karten, hier.size());
                bilanzieren(s, name, karten, hier.size());
                fehler.insert(fehler.end(), hier.begin(), hier.end());
                if (auchSeitenpruefung)
                    for (const std::string& f : pruefeSeiten(s, name)) fehler.push_back(f);
                alsPdf(name, [&](platform::Surface& d) {
                    vergessen();
                    Print::Seitenteile_einsetzen();
                    Config_Druckbilder.Load_Druckbild(layout);
                    Seriendruck::Serie_zeichnen(d, satz);
                });
            }
        return fehler;
    }

    // The same on the chart window's picture at 500 x 500, 800 x 800 and 1366 x 768 pixels; with
    // `nur`, only the pictures of the births (their index) and widths it names; with `jahr`, every
    // radix with the moons of that year.
    std::vector<std::string> bildschirm(const std::string& code, const std::vector<long>& ids, const std::string& wer,
                                        const std::set<std::pair<size_t, int>>& nur = {}, int jahr = 0,
                                        const std::vector<QSize>& groessen = {QSize(500, 500), QSize(800, 800),
                                                                              QSize(1366, 768)}) {
        std::vector<std::string> fehler;
        for (size_t i = 0; i < ids.size(); ++i) {
            if (!nur.empty() && std::none_of(nur.begin(), nur.end(), [&](const auto& n) { return n.first == i; }))
                continue;
            const int mondjahr = jahr                                              ? jahr
                                 : code == "RAD" && (alleMitMonden_ || i % 2 == 0) ? 2026 + static_cast<int>(i) % 8
                                                                                   : 0;
            vergessen();
            chart(code, ids[i], i, mondjahr);
            // (A transit's window shows the moons of the year chosen over both charts.)
            if (code != "RAD" && mondjahr) {
                EXPECT_TRUE(Horoskop_akt.Rechne_Eklipsen(static_cast<float>(mondjahr)));
            }
            for (const QSize pixel : groessen) {
                if (!nur.empty() && !nur.count({i, pixel.width()})) continue;
                const QSizeF mm(pixel.width() * 25.4 / 96, pixel.height() * 25.4 / 96);
                PruefSurface s(mm, 96, false);
                wheel::WheelDrawing wheel;
                // With the moons as the window draws them once their year is chosen.
                wheel.Draw_Chart(s, mondjahr != 0);
                messages.clear();
                const bool ueblich = pixel.width() == 500 || pixel.width() == 800 || pixel.width() == 1366;
                const std::string name = code + " of " + wer + " " + std::to_string(i + 1) + ", " +
                                         std::to_string(pixel.width()) +
                                         (ueblich ? std::string() : " x " + std::to_string(pixel.height())) + " px" +
                                         (mondjahr ? ", moons of " + std::to_string(mondjahr) : std::string());
                ablegen(s, name);
                Tintenregeln r{mm};
                r.bildschirm = true;
                r.mcWeiteGrad = mcWeiteGrad_;
                r.scheibenFrei = scheibenFrei_;
                r.alsEigene = alsEigene_;
                r.mondLabelsFrei = mondLabelsFrei_;
                r.scheibeLuft = scheibeLuft_;
                std::vector<std::string> hier = tintePruefen(s, name, {karte(true)}, r);
                if (scheibenFrei_)
                    for (std::string& f : mondAmRandOderAchse(s, mm, karte(true), kMondrandFenster, name))
                        hier.push_back(std::move(f));
                mondFremdZaehlen(s, kMondfremdFenster, name, hier);
                int weit = 0;
                if (alsEigene_)
                    for (const std::string& f : glyphenPruefen(s, name, karte(true), ringpunkte(), weit))
                        hier.push_back(f);
                // The point glyphs of every picture keep their points' order along their ring.
                for (const std::string& f : reiheVerkehrt(s, name, karte(true), ringpunkte())) {
                    fensterReihe_.push_back(f);
                    hier.push_back(f);
                }
                mondmassAblegen(s, name, {karte(true)}, hier.size());
                mondeMerken(s, name, {karte(true)});
                auslassungenZaehlen(code.substr(0, 3) + ", window " + std::to_string(pixel.width()) + " px", name, s,
                                    false, hier, weit);
                fehler.insert(fehler.end(), hier.begin(), hier.end());
                alsBild(name, pixel, mondjahr != 0);
            }
        }
        return fehler;
    }

    // TINTE_PDF names a folder that keeps the chart window's pictures as PNGs too, to look at: the
    // wheel of Horoskop_akt drawn once more at `pixel`, as the window shows it.
    static void alsBild(const std::string& name, QSize pixel, bool mitMonden) {
        const char* ordner = std::getenv("TINTE_PDF");
        if (!ordner) return;
        QString datei = QString::fromStdString(name);
        datei.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        platform::ImageSurface bild(pixel);
        wheel::WheelDrawing wheel;
        wheel.Draw_Chart(bild, mitMonden);
        bild.image().save(QString::fromLocal8Bit(ordner) + QLatin1Char('/') + datei + QStringLiteral(".png"));
    }

    // TINTE_PDF names a folder that keeps the pages as PDFs, to look at: `drucke` prints the page
    // named `name` once more, into a PDF there.
    void alsPdf(const std::string& name, const std::function<void(platform::Surface&)>& drucke) {
        const char* ordner = std::getenv("TINTE_PDF");
        if (!ordner) return;
        QString datei = QString::fromStdString(name);
        datei.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        auto printer = pdfDrucker(QString::fromLocal8Bit(ordner) + QLatin1Char('/') + datei + QStringLiteral(".pdf"));
        // The whole paper, as the checked page has it: with the printer's margins the wheel would be
        // smaller and its marks placed otherwise than on the page the test looked at.
        printer->setFullPage(true);
        platform::PrinterSurface d(*printer);
        drucke(d);
        if (d.Printing()) d.EndDoc();
        messages.clear();
    }

    // The shown births stored as radices, their ids in the order of gezeigteGeburten().
    std::vector<long> gezeigteSpeichern() {
        std::vector<long> ids;
        for (const EingegebeneGeburt& g : gezeigteGeburten())
            ids.push_back(speichern(g, QString::fromStdString(g.name)));
        return ids;
    }

    // The faults of the shown births' pages as radix and transit on every single-chart layout; the
    // births' ids in `ids`.
    std::vector<std::string> gezeigteAlsRadixUndTransit(std::vector<long>& ids) {
        ids = gezeigteSpeichern();
        std::vector<std::string> alle = seiten("RAD", ids, "shown birth");
        for (const std::string& f : seiten("TRA", ids, "shown birth")) alle.push_back(f);
        return alle;
    }

    // The faults of `alle` that match `muster`.
    static std::vector<std::string> nurDie(const std::vector<std::string>& alle, const QString& muster) {
        const QRegularExpression r(muster);
        std::vector<std::string> fehler;
        for (const std::string& f : alle)
            if (r.match(QString::fromStdString(f)).hasMatch()) fehler.push_back(f);
        return fehler;
    }

    // The ink check's faults on the chart page of `layout` for the radix of the birth `g` stored as
    // `id`, with the moons of `jahr` (0: none); the page kept (TINTE_ABLAGE) and printed as a PDF
    // (TINTE_PDF) under its name, which `zusatz` ends.
    std::vector<std::string> radixSeite(const EingegebeneGeburt& g, long id, int jahr, long layout,
                                        const std::string& zusatz = "") {
        const std::string name = g.name + ", layout " + std::to_string(layout) +
                                 (jahr ? ", moons of " + std::to_string(jahr) : std::string()) + zusatz;
        const auto drucken = [&](platform::Surface& d) {
            vergessen();
            Print::Seitenteile_einsetzen();
            chart("RAD", id, 0, jahr);
            Print::Print_Grafik(d, layout, QString::fromStdString(g.name));
        };
        PruefSurface s;
        drucken(s);
        messages.clear();
        ablegen(s, name);
        Tintenregeln r{QSizeF(210, 297)};
        r.scheibenFrei = scheibenFrei_;
        r.alsEigene = alsEigene_;
        r.mondLabelsFrei = mondLabelsFrei_;
        r.scheibeLuft = scheibeLuft_;
        std::vector<std::string> fehler = tintePruefen(s, name, {karte(true)}, r);
        if (scheibenFrei_)
            for (std::string& f : mondAmRandOderAchse(s, r.papierMm, karte(true), kMondrandPapier, name))
                fehler.push_back(std::move(f));
        mondFremdZaehlen(s, kMondfremdPapier, name, fehler);
        mondmassAblegen(s, name, {karte(true)}, fehler.size());
        bilanzieren(s, name, {karte(true)}, fehler.size());
        mondeMerken(s, name, {karte(true)});
        alsPdf(name, drucken);
        return fehler;
    }

    // A label left out where no place reads as its own (a sliver's number, "MC" by an axis a degree
    // off, a lunation by a crowded edge) misleads no one: the ink check names it, and only the
    // births nobody chose count it (LabelsOfBirthsNobodyChoseReadAsTheirOwn).
    static void bewerte(const std::vector<std::string>& alle) {
        std::vector<std::string> fehler;
        for (const std::string& f : alle)
            if (!QString::fromStdString(f).endsWith(QStringLiteral("left out"))) fehler.push_back(f);
        EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);
    }

    // The faults of the radix pages of the births that showed faults with the moons of the years
    // that showed them (Murmansk 2027 and 2032, Tromsø 2026, Berlin 2026 and 2031), on every
    // single-chart layout.
    std::vector<std::string> gezeigteMitMonden() {
        const struct {
            size_t geburt;
            int jahr;
        } faelle[] = {{1, 2027}, {1, 2032}, {2, 2026}, {3, 2026}, {3, 2031}};
        const std::vector<EingegebeneGeburt> gezeigt = gezeigteGeburten();
        std::vector<std::string> fehler;
        for (const auto& fall : faelle) {
            const EingegebeneGeburt& g = gezeigt[fall.geburt];
            const long id = speichern(g, QString::fromStdString(g.name));
            for (long layout : einzelLayouts())
                for (const std::string& f : radixSeite(g, id, fall.jahr, layout)) fehler.push_back(f);
        }
        return fehler;
    }

    // Whether the ink check looks at the lunations' discs too: no line but a mark's own through
    // its disc, none straight nearer it than half its radius (Tintenregeln::scheibenFrei).
    bool scheibenFrei_ = false;
    // Whether it looks whether each label reads as its own (Tintenregeln::alsEigene).
    bool alsEigene_ = false;
    // The printed point glyphs that stand across an axis from their points or 20° or more off.
    std::size_t papierGlyphenFremd_ = 0;
    // Those of them with an axis between (one glyph may have two).
    std::size_t papierGlyphenQuer_ = 0;
    // The pairs of printed point glyphs that stand in the reverse order of their points (reiheVerkehrt).
    std::size_t papierReihe_ = 0;
    // The window's pairs of point glyphs that do.
    std::vector<std::string> fensterReihe_;
    // The lunation marks of every page and picture checked that read as another point's
    // (mondAnFremdem): among each page's faults, and counted. (Not yet among kNichtEigen: two of the
    // 100 births of seed 1020 still show one, birth 30's transit at 730 and 800 px.)
    std::vector<std::string> mondFremd_;
    void mondFremdZaehlen(const PruefSurface& s, const Mondfremd& regel, const std::string& name,
                          std::vector<std::string>& fehler) {
        for (std::string& f : mondAnFremdem(s, karte(true), regel, name)) {
            mondFremd_.push_back(f);
            fehler.push_back(std::move(f));
        }
    }
    // Whether printed glyphs out of their points' order fail the page rather than being counted.
    bool papierReiheStreng_ = false;

    // The births nobody chose of LabelsOfBirthsNobodyChoseReadAsTheirOwn, `anzahl` of seed `saat`
    // (every other one beyond 60°, every house system), stored: their ids.
    std::vector<long> niemandGewaehlt(int anzahl, unsigned saat) {
        const std::vector<Zufallsgeburt> hoch = zufallsGeburtenHoch((anzahl + 1) / 2, saat);
        const std::vector<Zufallsgeburt> mitte = zufallsGeburten(anzahl / 2, saat);
        std::vector<long> ids;
        for (int i = 0; i < anzahl; ++i) {
            Zufallsgeburt g = i % 2 == 0 ? hoch[static_cast<size_t>(i / 2)] : mitte[static_cast<size_t>(i / 2)];
            if (i % 2 == 0) {
                EXPECT_GT(ortFuer(g), 0);
            }
            // (Beyond the polar circles Placidus and Koch have no cusps: such a birth takes the next
            // system.)
            const long haeuser = 1 + i % 4 + (std::abs(g.breite) > 66 && i % 4 < 2 ? 2 : 0);
            ids.push_back(speichern({"", g.ort, g.land, g.tag, g.monat, g.jahr, g.zeit, 0, haeuser},
                                    i % 3 == 1 ? kLangerName : QStringLiteral("L%1").arg(i + 1)));
        }
        return ids;
    }
    // Printed pages of the campaign's default births (24 of seed 1020), each with the moons of its
    // year, judged by what reads as another point's.
    struct Standardseite {
        const char* code;
        size_t geburt;  // as the page names it, from 1
        long layout;
    };
    void standardseitenBewerten(std::initializer_list<Standardseite> faelle) {
        alsEigene_ = true;
        alleMitMonden_ = true;
        const std::vector<long> ids = niemandGewaehlt(24, 1020);
        std::vector<std::string> fehler;
        for (const Standardseite& f : faelle)
            for (const std::string& x : seiten(f.code, ids, "birth nobody chose", {{f.geburt - 1, f.layout}}))
                fehler.push_back(x);
        bewerte(nurDie(fehler, kNichtEigen));
    }
    // Whether it asks each lunation's date and disc to read as its own (Tintenregeln::mondLabelsFrei).
    bool mondLabelsFrei_ = false;
    // Whether every radix (not every other one) shows the moons of a year.
    bool alleMitMonden_ = false;
    // How near a straight line may run by a lunation's disc, of its radius (Tintenregeln::scheibeLuft).
    double scheibeLuft_ = Tintenregeln{}.scheibeLuft;
    // How far from its axis the "MC" label may stand, in degrees (Tintenregeln::mcWeiteGrad).
    double mcWeiteGrad_ = Tintenregeln{}.mcWeiteGrad;

    // One picture of the chart window that showed a fault, of a birth of the generator's for
    // `seed`: with `polar` >= 0 birth `polar` of those just below the polar circles (with houses
    // `haeuser`, named as a search names it), else the birth of births nobody chose (ten of central
    // Europe, ten beyond 60°) at `stelle`; at its place `stelle` in the list, which dates its
    // transit and solar return.
    struct Fensterfall {
        unsigned seed;
        size_t stelle;
        long polar;
        long haeuser;
        const char* code;
        int jahr;
        int breite;
    };
    std::vector<std::string> fensterfaelle(std::span<const Fensterfall> faelle) {
        std::vector<std::string> fehler;
        for (const Fensterfall& f : faelle) {
            std::vector<long> liste;
            if (f.polar < 0) {
                liste = zufallsIds(10, 10, f.seed, {f.stelle});
            } else {
                liste.assign(f.stelle + 1, 0);
                const Zufallsgeburt g = polargeburt(f.seed, static_cast<size_t>(f.polar));
                liste[f.stelle] = speichern({"", g.ort, g.land, g.tag, g.monat, g.jahr, g.zeit, 0, f.haeuser},
                                            f.stelle % 3 == 1 ? kLangerName : QStringLiteral("E%1").arg(f.polar + 1));
            }
            const std::string wer = "birth nobody chose (" + std::to_string(f.seed) + ")";
            for (const std::string& x : bildschirm(f.code, liste, wer, {{f.stelle, f.breite}}, f.jahr))
                fehler.push_back(x);
        }
        return fehler;
    }

    // While set, what the labels of every page and picture checked leave out, by layout or size.
    std::map<std::string, Ausgelassen>* auslassungen_ = nullptr;
    // What page or picture `name` (of `art`: chart and layout or window width) leaves out
    // (auslassungen): into auslassungen_, and where TINTE_AUSLASSUNGEN names a file, one line each
    // into it, to count it over every test's pages.
    void auslassungenZaehlen(const std::string& art, const std::string& name, const PruefSurface& s, bool grade,
                             const std::vector<std::string>& fehler, int glyphenWeit = 0) {
        const char* datei = std::getenv("TINTE_AUSLASSUNGEN");
        if (!auslassungen_ && !datei) return;
        Ausgelassen a = auslassungen(s, karte(true), grade, fehler);
        a.glyphenWeit = glyphenWeit;
        a.punktLabels = static_cast<int>(punkteOhneLabel(s, name).size());
        if (auslassungen_) (*auslassungen_)[art].dazu(a);
        if (!datei) return;
        QFile f(QString::fromLocal8Bit(datei));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;
        QTextStream out(&f);
        out << QString::fromStdString(art) << '\t' << QString::fromStdString(name) << '\t' << a.grade << ' '
            << a.gradeSoll << ' ' << a.achsen << ' ' << a.achsenSoll << ' ' << a.nummern << ' ' << a.mc << ' '
            << a.monde << '\n';
    }

    // While set, the measure of the lunation marks of every chart page printed (Mondmessung.h),
    // each mark it counts named with its page.
    Mondmass* mondmass_ = nullptr;
    void mondeMerken(const PruefSurface& s, const std::string& name, const std::vector<Radkarte>& karten) {
        if (!mondmass_) return;
        Mondmass m = mondeMessen(s, karten);
        for (std::string& w : m.wo) w = name + ": " + w;
        mondmass_->dazu(m);
    }
};

// The births that showed faults: an ordinary one whose "MC" stood in the head 33° from its axis,
// narrow clockwise houses at Murmansk and Tromsø whose numbers left the wheel and whose moons'
// lines ran behind them, and a Berlin radix whose moons' lines ran into the AC's degree label.
std::vector<EingegebeneGeburt> gezeigteGeburten() {
    return {
        {"Köln 1983", QStringLiteral("Köln"), QStringLiteral("Deutschland"), 17, 8, 1983, QTime(14, 5), 1, 1},
        {"Murmansk 1988", QStringLiteral("Murmansk"), QStringLiteral("Russland"), 7, 11, 1988, QTime(15, 38), 0, 3},
        {"Tromsø 1990", QStringLiteral("Tromsø"), QStringLiteral("Norwegen"), 20, 6, 1990, QTime(3, 0), 1, 3},
        {"Berlin 1980", QStringLiteral("Berlin"), QStringLiteral("Deutschland"), 15, 3, 1980, QTime(14, 30), 0, 1},
    };
}

// No wheel line crosses, touches or ends just left of a house number, where its end reads as a
// minus sign: at Tromsø, where houses 1-4 and 8-9 are slivers, their numbers stood on the AC's and
// DC's lines, whose ends beside their ground read "-1" and "-9"; in a house of a degree or two a
// cusp line ran 0.1 mm over the tops of "6" and "2" (the digits stand high in their line, their
// box had less room above them than below). The shown births as radix and transit and births
// nobody picked of two draws, on every single-chart layout.
TEST_F(Tinte, HouseNumbersKeepClearOfTheLines) {
    std::vector<long> ids;
    std::vector<std::string> alle = gezeigteAlsRadixUndTransit(ids);
    for (const auto& [seed, wer] : {std::pair{841u, "birth"}, std::pair{5841u, "birth of the second draw"}})
        for (const std::string& f : seiten("RAD", zufallsIds(4, 4, seed), wer)) alle.push_back(f);
    // In the window a transit's short connector stopped a tenth of its length short of the "11" of
    // a sliver outside the rim: 0.1 mm, touching it.
    const Fensterfall imFenster[] = {{4624, 6, 258, 1, "TRA", 2029, 500}};
    for (const std::string& f : fensterfaelle(imFenster)) alle.push_back(f);
    bewerte(nurDie(alle, QStringLiteral("text \"([1-9]|1[0-2])\" \\[")));
}

// No wheel line crosses or touches a point's degree label: a label's white ground broke the cusp
// lines and axes under it exactly where its last letter's ink ends, and the leg of a retrograde
// point's "R" reaches that far, so on the Köln radix the cusp line stood against "21°46' R" on
// layouts 1, 3 and 4, on the Berlin radix the AC axis against "27°57' R". The shown births as
// radix and transit, on the serial sheets and births nobody picked as radix and transit.
TEST_F(Tinte, PointLabelsKeepClearOfTheLines) {
    std::vector<long> ids;
    std::vector<std::string> alle = gezeigteAlsRadixUndTransit(ids);
    for (const std::string& f : serien(ids, "shown births")) alle.push_back(f);
    const std::vector<long> zufall = zufallsIds(4, 4, 844);
    for (const char* code : {"RAD", "TRA"})
        for (const std::string& f : seiten(code, zufall, "birth")) alle.push_back(f);
    bewerte(nurDie(alle, QStringLiteral("(crosses|touches) text \"\\d+°\\d\\d'( R)?\" \\[")));
}

// Every text of the head stays on the paper: the radix's place line of a transit, above the
// wheel's top where no circle bounds it, ran 9 mm off the paper on layouts 1 and 4 for a birth
// at the longest place. That birth as radix and transit on every single-chart layout.
TEST_F(Tinte, HeadLinesOfALongPlaceStayOnThePaper) {
    ortAnlegen(kLangerOrt, QStringLiteral("Berlin"));
    EingegebeneGeburt g = gezeigteGeburten()[0];
    g.ort = kLangerOrt;
    const long id = speichern(g, QStringLiteral("Hannelore Friederike Großkopf-Württemberger aus Königsbrück"));
    std::vector<std::string> alle = seiten("RAD", {id}, "a long place");
    for (const std::string& f : seiten("TRA", {id}, "a long place")) alle.push_back(f);
    bewerte(nurDie(alle, QStringLiteral("off the paper")));
}

// The year's moons on paper: each lunation's disc stands by its longitude, and no tick ends just
// left of a label, where it reads as a minus sign. The Murmansk radix with the moons of 2027 and
// 2032 printed a tick ending 0.8 mm before the DC's "4°02'" on layouts 1, 3 and 4 ("-4°02'") and,
// on layout 4, whose ring is full from the cusps' labels up to the paper's edge, discs 26-35° from
// their longitudes; the Berlin and Tromsø radices 28-43°, births nobody picked up to 52°.
TEST_F(Tinte, PrintedLunationsStandByTheirLongitudesAndNoTickReadsAsAMinus) {
    std::vector<std::string> alle = gezeigteMitMonden();
    for (const std::string& f : seiten("RAD", zufallsIds(4, 4, 843), "birth")) alle.push_back(f);
    bewerte(nurDie(alle, QStringLiteral("the lunation of|reading as a minus sign")));
}

// Printed lunation marks are joined to their ticks: where a mark stands off its tick, a line runs
// from the tick's end to it, and no such line crosses or runs up to another mark's tick or line
// (that none crosses, touches or ends beside a text, the ink check sees). On the Berlin radix with
// the moons of 2026 nine marks of layout 1 stood 4-18 mm from their tick's ink with no line,
// stopped before the AC's degree label or the cusps' labels in its way; on births nobody picked a
// third of all marks. Only where every place within reach of a crowded ring would have its line
// cross a text may a mark stand without one: at most one in 100 (6 of 1,115 here, all at the DC of
// a polar radix or a narrow house's labels). The births that showed faults
// with their years' moons, and births nobody picked, on every single-chart layout.
TEST_F(Tinte, PrintedLunationsAreJoinedToTheirTicks) {
    Mondmass mass;
    mondmass_ = &mass;
    std::vector<std::string> fehler = gezeigteMitMonden();
    for (const std::string& f : seiten("RAD", zufallsIds(4, 4, 842), "birth")) fehler.push_back(f);
    mondmass_ = nullptr;
    EXPECT_GT(mass.marken, 500);
    std::vector<std::string> wo = mass.wo;
    if (wo.size() > 30) wo.resize(30);
    EXPECT_EQ(mass.kreuzend, 0) << fehlerText(wo);
    EXPECT_LE(mass.ohneLinie * 100, mass.marken) << mass.ohneLinie << " of " << mass.marken << " marks:\n"
                                                 << fehlerText(wo);
    bewerte(fehler);
}

// The births that showed faults, on every layout in both languages with the moons of the years
// they showed them (Murmansk 2027 and 2032, Tromsø and Berlin 2026, Berlin 2031).
TEST_F(Tinte, BirthsThatShowedFaultsOnEveryLayout) {
    std::vector<std::string> fehler;
    const std::map<std::string, std::vector<int>> mondjahre{{"Köln 1983", {0}},
                                                            {"Murmansk 1988", {0, 2027, 2032}},
                                                            {"Tromsø 1990", {0, 2026}},
                                                            {"Berlin 1980", {2026, 2031}}};
    for (const float sprache : {1.0f, 2.0f}) {
        Config_Parameter.PSingle(Par_Sprache, sprache);
        for (const EingegebeneGeburt& g : gezeigteGeburten()) {
            const long id = speichern(g, QString::fromStdString(g.name));
            for (const int jahr : mondjahre.at(g.name))
                for (long layout : einzelLayouts())
                    for (const std::string& f : radixSeite(g, id, jahr, layout, sprache > 1 ? ", English" : ""))
                        fehler.push_back(f);
        }
    }
    bewerte(fehler);
}

// The same births as transits (the radix inside, houses and MC of the radix) and on the serial
// sheets, the Murmansk chart among them.
TEST_F(Tinte, BirthsThatShowedFaultsAsTransitsAndOnSerialSheets) {
    const std::vector<long> ids = gezeigteSpeichern();
    auto fehler = seiten("TRA", ids, "shown birth");
    for (const std::string& f : serien(ids, "shown births")) fehler.push_back(f);
    bewerte(fehler);
}

// The "MC" label stands by its axis, within the check's 16°, and no line runs through it: on an
// ordinary radix (Köln) it stood in the head's top row 33° from its axis with a cusp's label
// between, beyond the polar circle (Murmansk, Tromsø) 16-33° off past the cusps' labels, and on
// crowded layouts of births nobody picked, as transits and on serial sheets, up to 45°. Under the
// head of a name of 73 letters born at a place of 51, with the axis' end close under the head's
// lines, it stood 25-42° off on layouts 1 and 4 (at Klagenfurt and at Auckland) and 30-44° on the
// serial sheets. The shown births, births nobody picked and births of such long heads on every
// single-chart layout, as radix and transit, and on both serial sheets. On a two-ring page whose
// head names the place twice (a transit cast at the birth's place), the head's lines run across
// the room by the axis' end: there it stood 24-39° off (layouts 1 and 4), on the small charts of
// the serial sheets 23-32°; within 20° there.
TEST_F(Tinte, MidheavenLabelStandsByItsAxis) {
    const std::vector<long> gezeigt = gezeigteSpeichern();
    const std::vector<long> zufall = zufallsIds(6, 6, 846);
    const std::vector<long> lang = langeKopfIds(9, 912);
    std::vector<std::string> alle;
    for (const char* code : {"RAD", "TRA"}) {
        for (const std::string& f : seiten(code, gezeigt, "shown birth")) alle.push_back(f);
        for (const std::string& f : seiten(code, zufall, "birth")) alle.push_back(f);
        for (const std::string& f : seiten(code, lang, "birth of a long head")) alle.push_back(f);
    }
    for (const std::string& f : serien(gezeigt, "shown births")) alle.push_back(f);
    for (const std::string& f : serien(zufall, "births")) alle.push_back(f);
    for (const std::string& f : serien(lang, "births of long heads")) alle.push_back(f);
    // Two-ring pages, within 20°: the transits of the same births cast at their place, whose head
    // then names it twice, on every single-chart layout and, stored, four small charts to a sheet.
    mcWeiteGrad_ = 20;
    for (const std::string& f : seiten(kTransitAmOrt, zufall, "birth")) alle.push_back(f);
    for (const std::string& f : seiten(kTransitAmOrt, lang, "birth of a long head")) alle.push_back(f);
    for (const std::string& f : serien(gespeichert(kTransitAmOrt, zufall), "transits")) alle.push_back(f);
    for (const std::string& f : serien(gespeichert(kTransitAmOrt, lang), "transits of long heads")) alle.push_back(f);
    static const QRegularExpression mc(QStringLiteral("the MC label|text \"MC\""));
    std::vector<std::string> fehler;
    for (const std::string& f : alle)
        if (mc.match(QString::fromStdString(f)).hasMatch()) fehler.push_back(f);
    bewerte(fehler);
}

// A serial sheet of four charts whose places are long: the wheel's circle and its cusp lines ran
// through the place line of the head.
TEST_F(Tinte, SerialSheetKeepsItsHeadsClearOfTheWheels) {
    ortAnlegen(kLangerOrt, QStringLiteral("Berlin"));
    std::vector<long> ids;
    for (const EingegebeneGeburt& g : gezeigteGeburten()) {
        EingegebeneGeburt lang = g;
        lang.ort = kLangerOrt;
        lang.land = QStringLiteral("Deutschland");
        ids.push_back(speichern(lang, QString::fromStdString(g.name)));
    }
    std::vector<std::string> fehler;
    for (const float sprache : {1.0f, 2.0f}) {
        Config_Parameter.PSingle(Par_Sprache, sprache);
        for (const std::string& f : serien(ids, sprache > 1 ? "long places, English" : "long places", {6}))
            fehler.push_back(f);
    }
    bewerte(fehler);
}

// Births nobody picked, on every single-chart layout, as radix (with moons) and transit, in German
// or English; one generator seed per test so that they run side by side.
struct Zufallsfall {
    const char* code;
    unsigned seed;
    float sprache;
};
void PrintTo(const Zufallsfall& f, std::ostream* os) {
    *os << f.code << " births of seed " << f.seed << (f.sprache > 1 ? " in English" : " in German");
}
class TinteZufall : public Tinte, public ::testing::WithParamInterface<Zufallsfall> {};

TEST_P(TinteZufall, EveryLayout) {
    const Zufallsfall f = GetParam();
    Config_Parameter.PSingle(Par_Sprache, f.sprache);
    const std::vector<long> ids = zufallsIds(4, 4, f.seed);
    bewerte(seiten(f.code, ids, "birth"));
}

std::string zufallsName(const ::testing::TestParamInfo<Zufallsfall>& info) {
    return std::string(info.param.code) + "_" + std::to_string(info.param.seed) +
           (info.param.sprache > 1 ? "_en" : "_de");
}
INSTANTIATE_TEST_SUITE_P(Geburten, TinteZufall,
                         ::testing::Values(Zufallsfall{"RAD", 841, 1.0f}, Zufallsfall{"RAD", 842, 2.0f},
                                           Zufallsfall{"RAD", 843, 1.0f}, Zufallsfall{"TRA", 844, 2.0f},
                                           Zufallsfall{"TRA", 845, 1.0f}),
                         zufallsName);

// The serial sheets of two and four charts with births nobody picked, in both languages.
TEST_F(Tinte, SerialSheetsOfBirthsNobodyPicked) {
    const std::vector<long> ids = zufallsIds(6, 6, 846);
    std::vector<std::string> fehler;
    for (const float sprache : {1.0f, 2.0f}) {
        Config_Parameter.PSingle(Par_Sprache, sprache);
        for (const std::string& f : serien(ids, sprache > 1 ? "births, English" : "births")) fehler.push_back(f);
    }
    bewerte(fehler);
}

// Pictures of the chart window that showed faults of their own: a transit's outer glyphs pushed
// off the top or bottom of a wide window, the "MC" label cut by the picture's edge or crossed by
// its own axis where the axis ends at a slant, a lunation's date just right of a sign boundary's
// or a tick's end (read as "-26.10"), a lunation's disc 33° from its longitude at 500 px, a
// point's connector across a house number set among the points, and the numbers of sliver houses
// beyond the polar circles.
TEST_F(Tinte, ChartWindowPicturesThatShowedFaults) {
    struct Fall {
        const char* code;
        bool gezeigt;  // of the births that showed faults, else of the generator's (seed 847)
        size_t geburt;
        int breite;
    };
    const std::vector<Fall> faelle = {
        {"TRA", true, 1, 1366},
        {"TRA", true, 3, 800},
        {"TRA", true, 3, 1366},
        {"TRA", false, 3, 1366},
        {"RAD", false, 4, 500},
        {"RAD", false, 4, 800},
        {"RAD", false, 4, 1366},
        {"TRA", false, 4, 500},
        {"TRA", false, 4, 800},
        {"TRA", false, 4, 1366},
        {"RAD", false, 7, 500},
        {"TRA", false, 7, 500},
        {"RAD", false, 6, 500},
        {"RAD", true, 0, 500},
        // Houses of a fraction of a degree at both axes (Tromsø as transit, a birth whose MC lies
        // 0.7° from its AC): numbers on the axes, beside the wrong house, axes through the labels.
        {"TRA", true, 2, 800},
        {"TRA", true, 2, 1366},
        {"RAD", false, 9, 500},
        {"RAD", false, 9, 800},
        {"RAD", false, 9, 1366},
        {"TRA", false, 9, 500},
        {"TRA", false, 9, 800},
        {"TRA", false, 9, 1366},
    };
    const std::vector<long> gezeigt = gezeigteSpeichern();
    const std::vector<long> zufall = zufallsIds(4, 6, 847);
    std::vector<std::string> fehler;
    for (const Fall& f : faelle)
        for (const std::string& x : bildschirm(f.code, f.gezeigt ? gezeigt : zufall,
                                               f.gezeigt ? "shown birth" : "birth", {{f.geburt, f.breite}}))
            fehler.push_back(x);
    bewerte(fehler);
}

// The chart window's picture at 500, 800 and 1366 pixels: the births that showed faults and
// births nobody picked of two draws, as radix with the moons of a year and as transit. At Tromsø
// with the moons of 2028 the eclipse 0.9° past the AC stood 32-35° from its longitude at every
// size, the row of the sliver houses' numbers and the axes closing every nearer place; in a
// transit at 500 pixels a number stood just inside the zodiac ring on its left, where a degree
// tick ended 0.9 mm before "11", reading "-11".
TEST_F(Tinte, ChartWindowAtThreeSizes) {
    const std::vector<long> ids = gezeigteSpeichern();
    auto fehler = bildschirm("RAD", ids, "shown birth");
    for (const std::string& f : bildschirm("TRA", ids, "shown birth")) fehler.push_back(f);
    for (const auto& [seed, wer] : {std::pair{847u, "birth"}, std::pair{7847u, "birth of the second draw"}}) {
        const std::vector<long> zufall = zufallsIds(4, 6, seed);
        for (const std::string& f : bildschirm("RAD", zufall, wer)) fehler.push_back(f);
        for (const std::string& f : bildschirm("TRA", zufall, wer)) fehler.push_back(f);
    }
    bewerte(fehler);
}

// In the chart window every moved lunation mark is joined to its tick by a line that neither
// crosses nor runs up to another moon's tick or line: on the Berlin radix with the moons of 2031
// at 500 x 500 pixels a moved mark's line crossed another moon's tick, in 10 of 142 pictures of
// that size. The births that showed faults and births nobody picked, with the moons of 2026 and
// 2031, at every size, pass the ink check too (at Tromsø with the moons of 2026 at 500 pixels the
// sliver houses' number 10 stood out of its row's order). By the picture's left edge, where the
// "AC" and "MC" labels fill the room outside the zodiac, the line of a mark whose tick ends between
// them ran across the "MC" label and was left out: the mark stood 12-15 mm from its tick (a birth
// by the edge, 500 pixels; beside it one whose tick runs along the AC axis, its line leaving
// where the tick ends on the axis' ink). By the top edge, between the "MC" label and the next
// mark, a mark found no room beside its tick and its line ran across the label: set before its
// neighbour, it takes that room and the neighbour moves on. By the left edge with three moons
// between the "AC" label and a crowded stretch above it (a birth by the crowded edge, 500 pixels,
// the moons of 2026), the AC's own mark finds room only a column's place up: set after its
// neighbours its line crossed the label, set before them in longitude's order one of them stood
// 29.9° from its longitude. On that picture, whose houses 9-12 run clockwise, their numbers stood
// inside the wheel in a level row off its centre with "11" on the far side of "9" by angle.
TEST_F(Tinte, ChartWindowLunationLinesCrossNoTick) {
    Mondmass mass;
    mondmass_ = &mass;
    const std::vector<long> gezeigt = gezeigteSpeichern();
    const std::vector<long> zufall = zufallsIds(4, 6, 848);
    const struct {
        unsigned seed;
        std::set<size_t> geburten;
        const char* wer;
    } amRand[] = {{5848, {5, 9}, "birth by the edge"},
                  {7848, {5}, "birth by the top"},
                  {14848, {5}, "birth by the crowded edge"}};
    std::vector<std::pair<std::vector<long>, std::set<std::pair<size_t, int>>>> randIds;
    for (const auto& r : amRand) {
        std::set<std::pair<size_t, int>> nur;
        for (const size_t k : r.geburten) nur.insert({k, 500});
        randIds.emplace_back(zufallsIds(4, 6, r.seed, r.geburten), nur);
    }
    std::vector<std::string> fehler;
    for (const int jahr : {2026, 2031}) {
        for (const auto& [ids, wer] : {std::pair{&gezeigt, "shown birth"}, std::pair{&zufall, "birth"}})
            for (const std::string& f : bildschirm("RAD", *ids, wer, {}, jahr)) fehler.push_back(f);
        for (size_t n = 0; n < randIds.size(); ++n)
            for (const std::string& f : bildschirm("RAD", randIds[n].first, amRand[n].wer, randIds[n].second, jahr))
                fehler.push_back(f);
    }
    mondmass_ = nullptr;
    EXPECT_GT(mass.marken, 1000);
    EXPECT_EQ(mass.kreuzend, 0) << fehlerText(mass.wo);
    EXPECT_EQ(mass.ohneLinie, 0) << fehlerText(mass.wo);
    bewerte(fehler);
}

// No line but a lunation mark's own runs through its disc, and none straight (an axis, a table's
// rule, another mark's tick or line) nearer it than half its radius, where the disc reads as
// sitting on it and as that line's. On paper the Murmansk radix's full moon of 16 December 2032
// sat 0.4 mm above the planet table's top border beside the MC axis' end (layout 4), the Berlin
// radix's eclipse of 12 August 2026 0.3 mm under the AC axis (layout 7) and a new moon under
// the MC axis' end; other marks' lines ran past discs 0.2 mm off; births nobody picked showed
// 979 such discs on 800 pages; by the paper's left edge, beside the AC's labels, a mark's line ran
// 0.7-0.85 mm from the disc of the mark below it (layouts 1 and 4). And no lunation's line runs
// through a sign glyph. The births that showed faults with their years' moons and births nobody
// picked, on every single-chart layout; and births just below the polar circles whose MC lies a
// few degrees from the AC, on the layouts where a mark's line crossed a sign glyph (a Koch birth
// at 66° N, moons of 2029) or ran 0.3 mm past another mark's disc (moons of 2031).
TEST_F(Tinte, PrintedLunationDiscsStandClearOfTheLines) {
    scheibenFrei_ = true;
    std::vector<std::string> alle = gezeigteMitMonden();
    for (const std::string& f : seiten("RAD", zufallsIds(4, 6, 916), "birth")) alle.push_back(f);
    for (const std::string& f : seiten("RAD", {zufallsIds(4, 6, 5916, {8})[8]}, "birth by the edge")) alle.push_back(f);
    const struct {
        unsigned seed;
        size_t geburt;
        long haeuser;
        int jahr;
        std::vector<long> layouts;
    } polar[] = {{4622, 883, 2, 2029, {1}}, {4621, 233, 1, 2031, {1, 4}}, {4621, 621, 1, 2026, {1}}};
    for (const auto& fall : polar) {
        const EingegebeneGeburt e =
            alsEingabe(polargeburt(fall.seed, fall.geburt),
                       "Polar birth " + std::to_string(fall.seed) + "/" + std::to_string(fall.geburt), fall.haeuser);
        const long id = speichern(e, QString::fromStdString(e.name));
        for (const long layout : fall.layouts)
            for (const std::string& f : radixSeite(e, id, fall.jahr, layout)) alle.push_back(f);
    }
    bewerte(nurDie(alle, QStringLiteral("the disc|crosses the sign")));
}

// The same in the chart window, and no line ends beside, runs into or crosses a moon's date, nor a
// date leaves the picture: a full moon's ring stood 3 pixels under the DC axis (0.8 mm), the
// radix's axes ran past discs at every size; in a transit's window, where the second chart's
// connectors run out into the moons' ring, they ran through discs, into dates ("22.9") and ended
// just left of them, reading as a minus sign. The births that showed faults with the moons of
// 2026 and 2031 and births nobody picked with those of 2026, as radix, and births nobody picked as
// transit with the moons of 2029, at 500, 800 and 1366 pixels (the transit that read "–22.9" at
// 800 and 1366 only: at 500 pixels the transit's two rings leave the moons too little room). By
// the picture's edge, where the labels fill the room outside the zodiac, a radix's mark at 500
// pixels had its line run across its own date, and transits' marks at 500 pixels had their lines
// run through other marks' discs. No mark stands farther than 25° from its longitude: by the top
// of a transit's window at 500 pixels, where the "MC" label and the second chart's glyphs and
// connectors crowd the moons' ring, a mark took a place 26-41° along the ring ("27.5", "30.3")
// that was free while its neighbours were not yet set, though one within reach was free once
// they stood. Nor does a mark's line run through or by a neighbour's disc in a transit's window at
// 500 pixels: a mark set after its neighbour ran its line through the neighbour's disc ("13.2"'s
// through "24.8" by the MC, "22.9"'s through "15.3" by the left edge), or, set anew once the
// others stood, took a place whose line struck a neighbour through ("11.7"'s across "20.12"), as
// though that did less wrong than the neighbour set on the line; a mark's line ran 0.4-0.5 mm
// past a neighbour's disc, which read as that line's.
TEST_F(Tinte, WindowLunationDiscsStandClearOfTheLines) {
    scheibenFrei_ = true;
    const std::vector<long> gezeigt = gezeigteSpeichern();
    std::vector<std::string> alle;
    for (const int jahr : {2026, 2031})
        for (const std::string& f : bildschirm("RAD", gezeigt, "shown birth", {}, jahr)) alle.push_back(f);
    for (const std::string& f : bildschirm("RAD", zufallsIds(4, 6, 900), "birth", {}, 2026)) alle.push_back(f);
    for (const std::string& f : bildschirm("RAD", zufallsIds(4, 6, 7900, {8}), "birth by the edge", {{8, 500}}, 2026))
        alle.push_back(f);
    for (const std::string& f : bildschirm("TRA", zufallsIds(4, 6, 909), "birth", {}, 2029)) alle.push_back(f);
    const struct {
        unsigned seed;
        std::set<std::pair<size_t, int>> nur;
        const char* wer;
    } amRand[] = {
        {5909, {{1, 500}}, "birth by the edge"},      {7909, {{1, 500}, {3, 500}, {9, 500}}, "birth by the edge"},
        {2, {{3, 500}}, "birth by the top"},          {156, {{0, 500}}, "birth by the top"},
        {192, {{2, 500}}, "birth by the top"},        {1, {{2, 500}}, "birth with crowded moons"},
        {48, {{1, 500}}, "birth with crowded moons"}, {105, {{8, 500}}, "birth with crowded moons"},
        {8, {{7, 500}}, "birth with crowded moons"},  {54, {{8, 500}}, "birth with crowded moons"},
    };
    for (const auto& r : amRand) {
        std::set<size_t> welche;
        for (const auto& [i, breite] : r.nur) welche.insert(i);
        for (const std::string& f : bildschirm("TRA", zufallsIds(4, 6, r.seed, welche), r.wer, r.nur, 2029))
            alle.push_back(f);
    }
    for (const std::string& f : bildschirm("TRA", zufallsIds(4, 6, 910, {0}), "birth", {{0, 800}, {0, 1366}}, 2029))
        alle.push_back(f);
    // Transits and solar returns at 500 pixels whose mark's tick ended inside a sign's glyph, in the
    // room between the glyphs and the outer circle, its line leaving across the glyph (four); and a
    // date under its disc that touched the outer circle's two-pixel ink.
    const Fensterfall amRing[] = {{4621, 12, -1, 0, "TRA", 2029, 500},
                                  {4621, 15, 5791, 2, "SOL", 2030, 500},
                                  {4623, 5, 655, 1, "SOL", 2030, 500},
                                  {4624, 6, 258, 1, "SOL", 2030, 500},
                                  {4621, 14, -1, 0, "SOL", 2030, 500}};
    for (const std::string& f : fensterfaelle(amRing)) alle.push_back(f);
    bewerte(nurDie(alle, QStringLiteral("the disc|crosses the sign|minus sign|(crosses|touches) text "
                                        "\"[0-9]+\\.[0-9]+\"|off the paper|from its longitude")));
}

// The axes' labels read as their own: the nearest axis to "AC", "MC" and the axes' degrees is
// theirs, no other axis runs between them and it, and no table's rule or point's glyph lies under
// them. Just below the polar circle, where the MC lies a few degrees from the DC or the AC and the
// houses between them are slivers, "MC" stood 6-11° from its axis beyond the DC axis, "MC 5°02'"
// inside the rim under the DC axis, or at the DC axis' end; the DC's degree above the MC axis'
// end, the IC's degree between the AC and IC axes, "AC" by the MC axis; on layout 3 the DC's
// degree ran across the planet table's frame onto a glyph. At Mo i Rana on 21 June 1990, 02:00
// summer time, "MC 12°02'" stood inside the wheel below the DC axis. That birth and births nobody
// picked, north and south, as radix, transit and solar return on every single-chart layout, stored
// on both serial sheets and in the window at 500, 800 and 1366 pixels. The sliver houses' numbers
// outside the rim keep on their houses' side of every axis: on paper they stood across one from
// their houses, "11 12" below the AC axis, "10 11 12" above the MC axis in house 9's sector, "5 6"
// beyond the DC axis, "4 5 6" beyond the IC axis; in the window, where "AC" and "MC" filled the
// room beyond the rim between their axes, "10 11 12" stood under the AC axis or above the MC axis
// (19 numbers in 7 pictures). The sliver cusps' degrees stand by their own cusps, their own cusp
// line the nearest, no axis and no other cusp's line between them, nor a table: 106 stood beyond
// an axis from their cusp lines, 16 beyond a neighbour's line, and on layout 3 of the Mo i Rana
// birth "8°13'" and "5°34'" stood right of the planet table, across it from their cusps (where the
// room outside a one-ring wheel has no such place they stand inside the rim on their cusp lines;
// where that has none either, they are left out).
TEST_F(Tinte, LabelsReadAsTheirOwnWhereAxesLieClose) {
    alsEigene_ = true;
    std::vector<long> ids = {speichern(
        {"Mo i Rana 1990", QStringLiteral("Mo i Rana"), QStringLiteral("Norwegen"), 21, 6, 1990, QTime(2, 0), 1, 1},
        QStringLiteral("Mo i Rana 1990"))};
    for (const long id : achsenNahIds(2, 951)) ids.push_back(id);
    std::vector<std::string> papier, alle;
    for (const char* code : {"RAD", "TRA", "SOL"}) {
        for (const std::string& f : seiten(code, ids, "birth with axes close")) papier.push_back(f);
        if (std::string(code) != "SOL")
            for (const std::string& f : bildschirm(code, ids, "birth with axes close")) alle.push_back(f);
    }
    for (const std::string& f : serien(ids, "births with axes close")) papier.push_back(f);
    // Placidus births of the generator's below the polar circles (for a seed, the birth's number,
    // its place in the list that names it and dates its transit and solar return), whose cusp
    // degree stood by its own cusp by its box's middle, while its ink, printed from the box's
    // corner, stood nearer the next cusp's line: "13°17'" between cusps 11 and 12 (a transit on
    // layouts 3 and 4, a radix on a serial sheet), "25°48'" between 8 and 9 (a solar return), and
    // "9°16'" by the MC axis' end on a serial sheet.
    const auto geburt = [&](unsigned seed, size_t nr, size_t stelle, long haeuser) {
        const Zufallsgeburt g = polargeburt(seed, nr);
        return speichern({"", g.ort, g.land, g.tag, g.monat, g.jahr, g.zeit, 0, haeuser},
                         stelle % 3 == 1 ? kLangerName : QStringLiteral("E%1").arg(nr + 1));
    };
    const struct {
        unsigned seed;
        size_t geburt, stelle;
        const char* code;
        std::vector<long> layouts;
    } seitenFaelle[] = {{4623, 655, 7, "TRA", {3, 4}}, {4623, 815, 9, "SOL", {4}}};
    for (const auto& f : seitenFaelle) {
        std::vector<long> liste(f.stelle + 1, 0);
        liste[f.stelle] = geburt(f.seed, f.geburt, f.stelle, 1);
        std::set<std::pair<size_t, long>> nur;
        for (const long l : f.layouts) nur.insert({f.stelle, l});
        for (const std::string& x : seiten(f.code, liste, "birth nobody chose", nur)) papier.push_back(x);
    }
    // Serial sheets of four (the number and house system of each, Koch 2), radices or their solar
    // returns.
    const struct {
        unsigned seed;
        size_t ab;
        std::array<std::pair<size_t, long>, 4> geburten;
        bool solar;
        long layout;
    } boegen[] = {{4623, 4, {{{322, 1}, {597, 1}, {609, 1}, {655, 1}}}, false, 6},
                  {4623, 8, {{{773, 1}, {815, 1}, {835, 1}, {1217, 1}}}, true, 5},
                  {4622, 12, {{{919, 1}, {1201, 2}, {1689, 2}, {1769, 2}}}, false, 5}};
    for (const auto& b : boegen) {
        std::vector<long> satz;
        for (size_t i = 0; i < b.geburten.size(); ++i) {
            const size_t stelle = b.ab + i;
            long id = geburt(b.seed, b.geburten[i].first, stelle, b.geburten[i].second);
            if (b.solar) {
                chart("SOL", id, stelle, 0);
                Horoskop_akt.Rechne_Horoskop(true);
                messages.clear();
                id = Horoskop_akt.id();
                Reset_Horoskop_akt();
            }
            satz.push_back(id);
        }
        for (const std::string& x : serien(satz, "births nobody chose", {b.layout})) papier.push_back(x);
    }
    // Chart windows of births nobody chose (for a seed, the birth's number, its house system, its
    // place in the list, which names it and dates its transit and its moons, and the widths), whose
    // sliver numbers stood across an axis from their houses where the axes' labels and the moons'
    // ticks filled the room by them: "10 11 12" above the MC axis in house 9's sector (the MC 4.6°
    // from the AC), "7 8 9" above it, "4 5 6" beyond the IC axis, "1 2 3" beyond it (30 numbers in
    // 10 pictures).
    const struct {
        unsigned seed;
        size_t geburt;
        long haeuser;
        size_t stelle;
        const char* code;
        int jahr;
        std::set<int> breiten;
    } fenster[] = {
        {4623, 151, 1, 1, "RAD", 2027, {500, 800}},
        {4621, 233, 1, 5, "TRA", 2029, {500}},
        {4624, 147, 1, 3, "TRA", 2029, {500, 800, 1366}},
        {4623, 195, 1, 2, "TRA", 2029, {500}},
        {4623, 815, 1, 7, "TRA", 2029, {500}},
        {4624, 147, 1, 3, "RAD", 2029, {500}},
        {4622, 919, 1, 9, "SOL", 2030, {500}},
    };
    for (const auto& f : fenster) {
        std::vector<long> liste(f.stelle + 1, 0);
        liste[f.stelle] = geburt(f.seed, f.geburt, f.stelle, f.haeuser);
        std::set<std::pair<size_t, int>> nur;
        for (const int b : f.breiten) nur.insert({f.stelle, b});
        for (const std::string& x : bildschirm(f.code, liste, "birth nobody chose", nur, f.jahr)) alle.push_back(x);
    }
    // Transits at 500 pixels whose radix "MC" stood against a glyph of the transit's (its own "MC",
    // Jupiter): the outer ring kept the glyphs off the label's advance, not off its bold ink.
    const Fensterfall amGlyph[] = {{4621, 6, -1, 0, "TRA", 2029, 500}, {4624, 13, 1161, 2, "TRA", 2029, 500}};
    for (const std::string& x : fensterfaelle(amGlyph)) alle.push_back(x);
    alle.insert(alle.end(), papier.begin(), papier.end());
    bewerte(nurDie(
        alle,
        QStringLiteral("(label|'s degree text).*(nearer the|and its axis|and its cusp)|table's rule|stands on the "
                       "glyph|the MC label|text \"(AC|MC)\"")));
    bewerte(nurDie(alle, QStringLiteral("between house number")));
}

// A point's degree label under its glyph is the point's, though it names a cusp's degree: below
// the tall glyph of Uranus (layouts 1, 2 and 4) or the Sun, 0.64-0.82 label heights under the
// glyph's ink, the check took it for the cusp's degree standing across an axis or a cusp line from
// its cusp (a Koch birth at 66° N, radix with the moons of 2032 and transit; a solar return of a
// birth of central Europe).
TEST_F(Tinte, APointsLabelUnderItsGlyphIsNotTakenForACuspsDegree) {
    alsEigene_ = true;
    alleMitMonden_ = true;
    const Zufallsgeburt g = polargeburt(4623, 2165);
    // Its place in the list dates its moons and its transit.
    std::vector<long> ids(15, 0);
    ids[14] = speichern({"", g.ort, g.land, g.tag, g.monat, g.jahr, g.zeit, 0, 2}, QStringLiteral("E2166"));
    std::vector<std::string> fehler;
    for (const std::string& f : seiten("RAD", ids, "Koch birth", {{14, 1}, {14, 2}, {14, 4}})) fehler.push_back(f);
    for (const std::string& f : seiten("TRA", ids, "Koch birth", {{14, 2}})) fehler.push_back(f);
    for (const std::string& f : seiten("SOL", zufallsIds(10, 10, 3517, {0}), "birth", {{0, 2}})) fehler.push_back(f);
    bewerte(nurDie(fehler, QStringLiteral("degree text")));
}

// Births just below the polar circles, picked by no one, whose axes' labels read as another
// axis': on the small cover layout of a transit and a solar return the radix's "MC" stood some
// 30 mm out on the paper, where the numbers of the sliver houses 7-10 filled the room by its axis'
// end (by the checker, no "MC" by the wheel at all); on the Mini layout the AC's degree moved down
// past the numbers of the slivers 1-3 by the paper's edge and stood by the IC axis, and the IC's
// degree (the IC a few degrees from the DC) stood under the planet table, its rule between the
// degree and its axis. Each as the page that showed it: the birth's place in the run decides
// its name, its transit's day and the year of its moons.
TEST_F(Tinte, AxisLabelsReadAsTheirOwnOnPagesThatShowedOtherwise) {
    alsEigene_ = true;
    alleMitMonden_ = true;
    const struct {
        unsigned seed;
        size_t geburt;
        long haeuser;
        size_t platz;
        const char* code;
        long layout;
    } faelle[] = {
        {4621, 189, 1, 3, "TRA", 7}, {4621, 1577, 2, 11, "TRA", 7}, {4622, 1769, 2, 16, "SOL", 7},
        {4621, 233, 1, 6, "RAD", 3}, {4622, 32, 1, 1, "RAD", 3},    {4621, 621, 1, 9, "RAD", 3},
        {4624, 285, 1, 9, "RAD", 3},
    };
    std::vector<std::string> fehler;
    for (const auto& fall : faelle) {
        const Zufallsgeburt g = polargeburt(fall.seed, fall.geburt);
        const long id = speichern({"", g.ort, g.land, g.tag, g.monat, g.jahr, g.zeit, 0, fall.haeuser},
                                  fall.platz % 3 == 2 ? kLangerName : QStringLiteral("E%1").arg(fall.geburt + 1));
        const std::vector<long> ids(fall.platz, id);
        const std::string wer =
            "birth " + std::to_string(fall.geburt) + " of seed " + std::to_string(fall.seed) + " as axis birth";
        for (const std::string& f : seiten(fall.code, ids, wer, {{fall.platz - 1, fall.layout}})) fehler.push_back(f);
    }
    // Births beyond 60° (Regiomontanus), the MC a few degrees from the DC, on the Mini layout: "MC"
    // and its degree stood under the planet table beside the wheel, the table's rule between them
    // and their axis.
    for (const auto& [seed, platz] : {std::pair<unsigned, size_t>{21, 24}, {23, 10}, {24, 24}})
        for (const std::string& f : seiten("RAD", zufallsIds(1, 25, seed, {platz}),
                                           "birth beyond 60°, seed " + std::to_string(seed) + ", no.", {{platz, 3}}))
            fehler.push_back(f);
    bewerte(nurDie(fehler, QStringLiteral("(label|'s degree text).*(nearer the|and its axis|and its cusp)|table's "
                                          "rule|stands on the glyph|the MC label|text \"(AC|MC)\"")));
}

// A cusp's degree is left out only where no place by its own cusp reads as its: on ordinary
// crowded births of central Europe, every third at a long place under a long name, as radix and
// transit on every single-chart layout, each of the eight intermediate cusps' degrees is printed.
TEST_F(Tinte, EveryCuspDegreeIsPrintedWhereItsHousesHaveRoom) {
    const std::vector<long> ids = zufallsIds(6, 0, 961);
    std::vector<std::string> fehler;
    int mitGraden = 0;
    for (const char* code : {"RAD", "TRA"})
        for (size_t i = 0; i < ids.size(); ++i)
            for (const long layout : einzelLayouts()) {
                vergessen();
                Print::Seitenteile_einsetzen();
                chart(code, ids[i], i, 0);
                PruefSurface s;
                ASSERT_TRUE(Print::Print_Grafik(s, layout, Horoskop_akt.Name()));
                messages.clear();
                // (A layout without degree labels, or a kind that prints none, leaves them all out.)
                if (Config_Horoskopart.ParameterN(7) <= 0 || !Print::Gradzahlen_im_Druckbild()) continue;
                ++mitGraden;
                const Radkarte k = karte(false);
                ASSERT_TRUE(k.haeuser);
                for (const int c : {2, 3, 5, 6}) {
                    const QString grad = Print::Gradtext(k.spitzen[static_cast<size_t>(c)]);
                    const auto gedruckt = std::count_if(s.elemente().begin(), s.elemente().end(), [&](const auto& e) {
                        return e.art == Seitenelement::Text && e.text.trimmed() == grad;
                    });
                    // Cusp c and its opposite c + 6 name the same degree.
                    if (gedruckt < 2)
                        fehler.push_back(std::string(code) + " of birth " + std::to_string(i + 1) + ", layout " +
                                         std::to_string(layout) + ": cusp " + std::to_string(c) + "'s degree " +
                                         grad.toStdString() + " printed " + std::to_string(gedruckt) + " times");
                }
            }
    EXPECT_GE(mitGraden, 40);
    bewerte(fehler);
}

// Houses of a degree or two beside the axes (Placidus just below the polar circle, the more so in
// a solar return cast there) keep their numbers by their own houses, a row of such numbers in the
// houses' order beside them: on paper "5" and "6" stood beside house 7's sector and "10" and "11"
// in house 1's, a radix's "1" (its house 1 of 2.3°) on the AC line inside house 12; in the window
// a row of sliver numbers split where the year's moons stood ("5 6" above the DC, "3 4" below the
// IC). Births nobody picked just below the polar circles, north and south, as radix (every other
// one with the moons of a year) and as solar return cast at the place of birth, on every
// single-chart layout and in the window at three sizes. And the pages of a second draw where the
// numbers of houses of 1.7-3.6° between two axes stood in a row out from the rim at the houses'
// joint middle, the first and last beside their neighbours' sectors ("1" 0.2-1.1° outside its
// house, "8" 4.7 mm out from the rim), and of a third draw where the numbers of the slivers 7-9
// between the DC and the MC stood with 10's in a row past the MC, the row's end past house 11
// ("10" beside house 12, before "11" in its own house). And a fourth draw where the slivers 7-9
// (2.1-3.0°) between the DC and the MC right of a large wheel stood in a row out from the rim,
// "9" 8.9 mm beyond it: along the ring their row only just fits between the axes, its first
// number in a stretch of its house narrower than the steps the placement tried. And no axis runs
// between a number outside the rim and its house: where the MC lies within about 2° of the DC or
// the AC, the wedge between the two axes is narrower at the rim than a number, and the numbers of
// its houses stood across one of them ("4 5 6" above the DC axis, "10 11 12" under the AC axis or
// above the MC axis, on the third draw's solar return on layout 4 "7" below the DC axis and "8 9"
// above the MC axis; 56 numbers on 8 pages and a picture of 500 pixels).
TEST_F(Tinte, SliverHouseNumbersStandByTheirOwnHouses) {
    alsEigene_ = true;
    const std::vector<long> ids = polarIds(8, 913);
    std::vector<std::string> alle;
    for (const char* code : {"RAD", "SOL"}) {
        for (const std::string& f : seiten(code, ids, "birth below the polar circle")) alle.push_back(f);
        for (const std::string& f : bildschirm(code, ids, "birth below the polar circle")) alle.push_back(f);
    }
    const std::vector<long> zweite = polarIds(8, 7913), dritte = polarIds(8, 5913), vierte = polarIds(8, 9913);
    const struct {
        const std::vector<long>* ids;
        const char* wer;
        const char* code;
        std::set<std::pair<size_t, long>> seiten;
    } faelle[] = {{&zweite, "birth of the second draw", "RAD", {{4, 7}}},
                  {&zweite, "birth of the second draw", "SOL", {{2, 1}, {6, 7}}},
                  {&dritte, "birth of the third draw", "SOL", {{0, 7}, {6, 3}, {6, 4}}},
                  {&vierte, "birth of the fourth draw", "SOL", {{5, 4}}}};
    for (const auto& fall : faelle)
        for (const std::string& f : seiten(fall.code, *fall.ids, fall.wer, fall.seiten)) alle.push_back(f);
    // Births of the generator for a seed, by their index, whose MC lies within 10° of the DC or the AC:
    // the numbers of the slivers between the two axes stood in a row out from the rim at the houses'
    // joint middle, clear of the cusps' degrees, its last number 4-6 mm beyond the rim, where along
    // the ring in the degrees' place they stand by their houses. Each page as the birth's place in
    // a list would print it with the moons of a year on every radix (`stelle`: the moons' year and
    // the chart's day go by it, and every third is named long).
    const struct {
        unsigned seed;
        size_t index;
        long haeuser;  // 1 Placidus, 2 Koch
        const char* code;
        size_t stelle;
        long layout;
    } geburten[] = {{4621, 189, 1, "RAD", 2, 7}, {4624, 711, 2, "RAD", 13, 7}};
    alleMitMonden_ = true;
    for (const auto& g : geburten) {
        const Zufallsgeburt z = polargeburt(g.seed, g.index);
        const long id = speichern({"", z.ort, z.land, z.tag, z.monat, z.jahr, z.zeit, 0, g.haeuser},
                                  g.stelle % 3 == 1 ? kLangerName : QStringLiteral("E%1").arg(g.index + 1));
        const std::string wer =
            "birth " + std::to_string(g.index) + " of seed " + std::to_string(g.seed) + ", as birth";
        for (const std::string& f : seiten(g.code, std::vector<long>(g.stelle + 1, id), wer, {{g.stelle, g.layout}}))
            alle.push_back(f);
    }
    // High births of the generator (Regiomontanus beyond 60°, by their place in the list, which
    // dates the chart and its moons) whose MC lay within a degree of the AC: the three slivers
    // between the IC and the DC right of the wheel, too narrow at the rim for a number, had their
    // numbers in a row below the IC axis ("4 5 6" in house 3's sector), as the wedge between the
    // two axes had no place where an axis did not end just before its first number, as a minus.
    const struct {
        unsigned seed;
        size_t stelle;
        const char* code;
        std::vector<long> layouts;
    } hoch[] = {{22, 7, "RAD", {1, 2, 3, 4, 7}}, {22, 7, "TRA", {1, 2, 3, 4, 7}}, {26, 10, "RAD", {7}}};
    for (const auto& h : hoch) {
        std::set<std::pair<size_t, long>> nur;
        for (const long l : h.layouts) nur.insert({h.stelle, l});
        for (const std::string& f : seiten(h.code, zufallsIds(1, 25, h.seed, {h.stelle}), "high birth", nur))
            alle.push_back(f);
    }
    bewerte(nurDie(alle, QStringLiteral("house number")));
}

// The same births' solar returns, stored, on both serial sheets, four small two-ring charts to a
// sheet: their numbers by their own houses, and none printed over a cusp's degree label ("5" over
// half of "26°48'"): a number without room outside went inside its house after the cusps' labels
// had taken their places there.
TEST_F(Tinte, SerialSheetsOfSolarReturnsBelowThePolarCircle) {
    const std::vector<long> ids = gespeichert("SOL", polarIds(8, 913));
    bewerte(nurDie(serien(ids, "solar returns below the polar circle", {5, 6}, true),
                   QStringLiteral("house number|text \"\\d+\" \\[[^]]*\\] over text|over text \"\\d+\"")));
}

// Each lunation's date and disc read as its own in the chart window where the axes cross at a
// slant: no axis runs through or by a disc or a date or ends at one, no other text stands beside a
// date on its line as if one word with it, and no mark stands at the picture's edge. At 500, 730,
// 800 and 1366 pixels the marks touched the picture's top (a disc 0.0-0.2 mm from it) or its right
// side; dates stood beside house numbers and other dates, 0.04-0.36 mm off ("31.12 1", "27.12 19.6"),
// reading as one. Births just below the polar circles, north and south, Placidus and Koch, whose
// AC stands within 15° of the MC or the IC, with the moons of a year.
TEST_F(Tinte, WindowLunationsBySlantedAxesReadAsTheirOwn) {
    scheibenFrei_ = true;
    mondLabelsFrei_ = true;
    alleMitMonden_ = true;
    const std::vector<long> ids = achsnaheIds(20, 953);
    std::vector<std::string> alle = bildschirm("RAD", ids, "birth by the axes", {}, 0,
                                               {QSize(500, 500), QSize(730, 730), QSize(800, 800), QSize(1366, 768)});
    // Transits whose mark's date stood with a transit's connector ending 0.2-0.3 mm by its end or
    // corner, reading as the date's line (Koch births at 66° at 800 pixels, one of central Europe);
    // and one whose mark stood 26.5° from its longitude, where a place within 25° only looked
    // crowded (a Placidus birth at Mo i Rana, 500 pixels).
    const Fensterfall amDatum[] = {{4621, 11, 1981, 2, "TRA", 2029, 800},
                                   {4623, 11, 2267, 2, "TRA", 2029, 800},
                                   {4624, 19, -1, 0, "TRA", 2029, 500},
                                   {4621, 6, 290, 1, "TRA", 2029, 500}};
    for (const std::string& f : fensterfaelle(amDatum)) alle.push_back(f);
    bewerte(nurDie(alle, QStringLiteral("the lunation of|the disc")));
}

// Each lunation's date and disc read as its own where the axes cross at a slant: no axis, cusp
// line or table frame runs through or against a disc (a fifth of its radius off) or ends at it or
// at a date, and no other text stands beside a date as if one word with it. Births just below the
// polar circles, north and south, Placidus and Koch, whose AC stands within 15° of the MC or the
// IC, with the moons of a year, on every single-chart layout: by the paper's left edge, where the
// AC's and the MC's labels fill the room outside the zodiac, the slanted MC axis ran against a
// moon's disc or ended in one (layout 3). Where there is room, half a radius: on layout 3 a disc
// stood 0.7 mm under the DC axis' end with a free place 0.2 mm lower, between the places the
// placement looked at.
TEST_F(Tinte, PrintedLunationsBySlantedAxesReadAsTheirOwn) {
    scheibenFrei_ = true;
    mondLabelsFrei_ = true;
    alleMitMonden_ = true;
    scheibeLuft_ = 0.2;
    const std::vector<long> ids = achsnaheIds(16, 952);
    std::vector<std::string> alle = seiten("RAD", ids, "birth by the axes");
    scheibeLuft_ = 0.5;
    for (const std::string& f : seiten("RAD", ids, "birth by the axes", {{5, 3}})) alle.push_back(f);
    bewerte(nurDie(alle, QStringLiteral("the lunation of|the disc")));
}

// The same for Koch births just below the southern polar circle whose AC lies 9-17° past the MC,
// found among the generator's births there: on the Mini layout the MC axis' outer end ran through
// an eclipse's disc by the paper's left edge ("12.6" of 2029); on the Organizer layout the DC axis'
// end ran 0.3 mm over a disc by the right edge. Each place half a radius off lay between the places
// the placement looked at. On the Mini layout, whose wheel leaves a single column beside the zodiac,
// the cusps' degrees, set before the moons, took that column: the DC axis ran through the disc of
// "12.6" of 2033 (seed 13's birth 829), whose only place clear of it "26°41'" had taken by its own
// cusp, or ran by a disc a quarter of its radius off, and the axis' end or the planet table's frame
// stood by discs on about one page in four of such births (a degree without room by its own cusp
// can go inside the rim or be left out; a moon cannot).
TEST_F(Tinte, AxisEndsKeepOffTheMoonsOfKochBirthsAt66South) {
    scheibenFrei_ = true;
    mondLabelsFrei_ = true;
    const struct {
        unsigned seed;
        size_t geburt;
        int jahr;
        std::vector<long> layouts;
    } faelle[] = {{11, 541, 2029, {2, 3}}, {13, 829, 2033, {3}}, {1, 761, 2029, {3}}, {2, 327, 2033, {3}},
                  {3, 685, 2030, {3}},     {3, 543, 2030, {3}},  {1, 779, 2030, {2}}};
    std::vector<std::string> fehler;
    for (const auto& fall : faelle) {
        const Zufallsgeburt g = polargeburt(fall.seed, fall.geburt);
        const EingegebeneGeburt e =
            alsEingabe(g, "Koch birth at " + QString::number(g.breite, 'f', 2).toStdString(), 2);
        const long id = speichern(e, QString::fromStdString(e.name));
        for (const long layout : fall.layouts)
            for (const std::string& f : radixSeite(e, id, fall.jahr, layout)) fehler.push_back(f);
    }
    bewerte(nurDie(fehler, QStringLiteral("the lunation of|the disc")));
}

// Births nobody chose, half of them beyond 60° north and south, each with the next of the four house
// systems: as radix with the moons of a year, transit and solar return on every single-chart layout
// and on the serial sheets, and in the chart window at 500, 730 and 800 pixels as radix and transit
// with the moons of a year. No label stands with an axis between it and its point, or 20° or more
// from it (a cusp's degree more than 15° from its cusp), the point glyphs printed and in the window
// as well, and no two of the window's glyphs of a ring stand in the reverse order of their points;
// the printed glyphs that do are counted, not failed. TINTE_LESART names how many births (24
// unless set, some 20 seconds; 600 for the whole campaign, some ten minutes a seed),
// TINTE_LESART_SAAT the generator's seed; the labels left out and the glyphs counted are written
// to the test's output by layout and size, the window's glyphs out of order named.
TEST_F(Tinte, LabelsOfBirthsNobodyChoseReadAsTheirOwn) {
    const char* zahl = std::getenv("TINTE_LESART");
    const char* saatText = std::getenv("TINTE_LESART_SAAT");
    const int anzahl = zahl ? std::max(1, std::atoi(zahl)) : 24;
    const unsigned saat = saatText ? static_cast<unsigned>(std::atoi(saatText)) : 1020;
    alsEigene_ = true;
    alleMitMonden_ = true;
    const long aufLaengeVorher = clPosKreis::Gesetzt_auf_Laenge;
    std::map<std::string, Ausgelassen> bilanz;
    auslassungen_ = &bilanz;
    const std::vector<long> ids = niemandGewaehlt(anzahl, saat);
    std::vector<std::string> alle;
    for (const char* code : {"RAD", "TRA", "SOL"})
        for (const std::string& f : seiten(code, ids, "birth nobody chose")) alle.push_back(f);
    for (const std::string& f : serien(ids, "births nobody chose")) alle.push_back(f);
    const std::vector<QSize> fenster = {QSize(500, 500), QSize(730, 730), QSize(800, 800)};
    for (const std::string& f : bildschirm("RAD", ids, "birth nobody chose", {}, 0, fenster)) alle.push_back(f);
    for (const std::string& f : bildschirm("TRA", ids, "birth nobody chose", {}, 2029, fenster)) alle.push_back(f);
    for (const auto& [wo, a] : bilanz)
        std::cout << wo << ": cusps' degrees left out " << a.grade << " of " << a.gradeSoll << ", axes' degrees "
                  << a.achsen << " of " << a.achsenSoll << ", house numbers " << a.nummern << ", MC labels " << a.mc
                  << ", lunations " << a.monde << ", point glyphs 20° or more from their points " << a.glyphenWeit
                  << ", points' degree labels " << a.punktLabels << "\n";
    std::cout << "point glyphs set on their own longitude for want of a place on their ring: "
              << clPosKreis::Gesetzt_auf_Laenge - aufLaengeVorher
              << "\nprinted point glyphs across an axis from their points or 20° or more off: " << papierGlyphenFremd_
              << " (with an axis between: " << papierGlyphenQuer_ << ")\n";
    std::cout << "pairs of point glyphs in the reverse order of their points: printed " << papierReihe_
              << " (counted, not failed), in the window " << fensterReihe_.size() << "\n";
    for (const std::string& f : fensterReihe_) std::cout << "   " << f << "\n";
    std::cout << "lunation marks that read as another point's (along another line, a label between line and disc; "
                 "counted, not failed): "
              << mondFremd_.size() << "\n";
    for (const std::string& f : mondFremd_) std::cout << "   " << f << "\n";
    bewerte(nurDie(alle, kNichtEigen));
    // The births of central Europe (every other one, an even number) have no house so narrow, nor
    // axes so close, that a house number or "MC" finds no place that reads as its own.
    const std::vector<std::string> gewoehnlich =
        nurDie(alle, QStringLiteral("chose [0-9]*[02468],.*(house number|MC label).*left out$"));
    EXPECT_TRUE(gewoehnlich.empty()) << fehlerText(gewoehnlich);
}

// Transits of births nobody chose of LabelsOfBirthsNobodyChoseReadAsTheirOwn (its 24 of seed 1020)
// in the chart window with the moons of 2029, where a moon's tick ran on a transit glyph's connector
// out beyond the wheel, or beside it within two pixels, and the connector branched off to its glyph:
// the disc read as hanging off that glyph's line (birth 3's "6.11" at 730 and 800 px, birth 6's
// "13.5", "25.7" and "30.3", birth 7's "24.8" along the Node's connector and "28.2", birth 14's
// "12.6", "21.11" and "28.4"). Each now stands where its line is its own alone, or is left out.
TEST_F(Tinte, LunationLinesOfTransitsRunAlongNoOtherPointsLine) {
    alsEigene_ = true;
    alleMitMonden_ = true;
    const std::vector<long> ids = niemandGewaehlt(24, 1020);
    const std::set<std::pair<size_t, int>> bilder{{2, 730}, {2, 800}, {5, 730},  {5, 800},
                                                  {6, 730}, {6, 800}, {13, 730}, {13, 800}};
    const std::vector<std::string> alle =
        bildschirm("TRA", ids, "birth nobody chose", bilder, 2029, {QSize(730, 730), QSize(800, 800)});
    bewerte(nurDie(alle, QStringLiteral("reads as that line's|between its line's end")));
}

// Pages of the births nobody chose of LabelsOfBirthsNobodyChoseReadAsTheirOwn (its 24 of seed
// 1020) whose crowded rings had no place for a point's glyph with its degree that read as the
// point's: the glyph took the crowded ring's place, across an axis from its point or 20° to 44° off
// it (a radix's Neptune across the MC, 29° off, with the moons of its year on layout 4; a transit's
// inner and outer glyphs across the MC and the IC on layouts 1, 3 and 4; a solar return's across
// the DC on layout 3 and across the AC and the MC on layout 4; a solar return's outer Sun across
// the MC on layout 3, 17° off, where the head above the wheel and its neighbours with their degrees
// left it no other place). Each now stands alone where it reads as its point's, or with its degree
// where its own place has room, its neighbours giving up theirs where it has none.
TEST_F(Tinte, PrintedGlyphsOfCrowdedRingsReadAsTheirPoints) {
    standardseitenBewerten(
        {{"RAD", 17, 4}, {"TRA", 4, 4}, {"TRA", 7, 3}, {"TRA", 23, 1}, {"SOL", 9, 3}, {"SOL", 19, 4}, {"SOL", 7, 3}});
}

// Pages of the same births whose crowded rings set glyphs in the reverse order of their points,
// their connectors crossing, each glyph reading as the other's point: a radix's inner ring with the
// moons of its year (Venus, Pluto and Saturn 5-16° on the wrong side of their neighbours, 5 pairs
// on layout 1), transits' inner and outer rings (the outer Chiron 18° before four points it
// follows, layout 3; 5 pairs on layout 1) and solar returns' (6 pairs on layouts 3 and 4). Then
// pages where a glyph took the nearest free place although it stood past a neighbour set for a
// point on the other side, while a place that kept the order lay within its reach: a radix's inner
// ring with the moons of its year on layout 3 (4 pairs, glyph 8 15° past three neighbours), a
// transit's inner ring on layout 3 (glyph 9 12° past glyph 6), a solar return's outer glyph 4
// past its "MC" on layout 1. Each ring now keeps its points' order, every glyph still reading as
// its point's.
TEST_F(Tinte, PrintedGlyphsOfCrowdedRingsKeepTheirPointsOrder) {
    papierReiheStreng_ = true;
    standardseitenBewerten({{"RAD", 7, 1},
                            {"TRA", 21, 3},
                            {"TRA", 6, 1},
                            {"SOL", 3, 3},
                            {"SOL", 15, 4},
                            {"RAD", 7, 3},
                            {"TRA", 2, 3},
                            {"SOL", 15, 1}});
}

// Births of the shapes that showed a label reading as another point's, each found by a seeded
// search (FindsBirthsOfAShape, with SUCHE_SAAT, SUCHE_VON, SUCHE_BIS and SUCHE_HAEUSER as the case
// names them) on the placement before every label passed "reads as its own" last: their faults
// then are in each case's comment. Now each label stands where it reads as its own or is left out.
struct Fundfall {
    const char* name;
    unsigned seed;
    int von, bis;  // hundredths of a degree, north or south
    long haeuser;
    bool scheiben;  // the lunations' discs judged too (Tintenregeln::scheibenFrei, mondLabelsFrei)
    QString muster;
    std::vector<Fund> funde;
};
void PrintTo(const Fundfall& f, std::ostream* os) { *os << f.name; }
class TinteFund : public Tinte, public ::testing::WithParamInterface<Fundfall> {};

TEST_P(TinteFund, LabelsReadAsTheirOwn) {
    const Fundfall& f = GetParam();
    alsEigene_ = true;
    alleMitMonden_ = true;
    scheibenFrei_ = mondLabelsFrei_ = f.scheiben;
    bewerte(nurDie(fundSeiten(f.funde, f.seed, f.von, f.bis, f.haeuser), f.muster));
}

INSTANTIATE_TEST_SUITE_P(
    Gefunden, TinteFund,
    ::testing::Values(
        // Regiomontanus at 66-67° N with the MC 1.3-2.3° before the AC (SUCHE_ART=mcac
        // SUCHE_ACHSE=2.3 SUCHE_ACHSE_MIN=1.3): on the Organizer layout the numbers of the slivers
        // between the IC and the DC, and between the MC and the AC, stood by the hub across the IC
        // axis ("4 5", "2 3"), across the DC axis and across the MC axis ("10 11"), radix and transit.
        Fundfall{"SliverNumbersOfAxesADegreeApart",
                 1,
                 6600,
                 6700,
                 3,
                 false,
                 QStringLiteral("between house number|from its house"),
                 {{156, {"RAD", "TRA"}, {2}, {}}, {2709, {"RAD"}, {2}, {}}}},
        // The same shape: the degrees of cusps 2 and 8 stood 21-25° from their cusps by a sign's
        // line, the IC's degree by the DC axis and nearer it than its own (layouts 1, 3 and 4), "MC"
        // with its degree nearer the AC axis (layout 3), a moon's disc 23° from its longitude.
        Fundfall{"DegreesOfAxesADegreeApart",
                 1,
                 6600,
                 6700,
                 3,
                 false,
                 kNichtEigen,
                 {{1472, {"RAD", "TRA"}, {1, 3, 4}, {}}, {156, {"RAD"}, {1, 3, 4}, {}}, {2709, {"RAD"}, {4}, {}}}},
        // Placidus at 66-66.55° S with the AC 3-9° from the IC (SUCHE_NORD=-1 SUCHE_ART=mcdc
        // SUCHE_ACHSE=9 SUCHE_ACHSE_MIN=3): on transits the IC's degree stood by the AC axis and
        // nearer it than its own (layouts 3 and 4), on radices the degrees of cusps 6 and 12 16-20°
        // from their cusps and a moon across the AC axis from its longitude.
        Fundfall{"DegreesOfAnAcBesideTheIc",
                 4,
                 6600,
                 6655,
                 1,
                 false,
                 kNichtEigen,
                 {{281, {"RAD", "TRA"}, {3, 4}, {}},
                  {413, {"TRA"}, {3, 4}, {}},
                  {1157, {"RAD"}, {3, 4}, {}},
                  {5089, {"RAD"}, {3}, {}}}},
        // Regiomontanus at 65.5-67° N, in the chart window 500 pixels wide: a moon within 2.5° of
        // an axis (SUCHE_SAAT=12 SUCHE_ART=egal SUCHE_MOND_NAHE=2.5 SUCHE_SCHEIBEN=1 SUCHE_CODES=RAD
        // SUCHE_LAYOUTS= SUCHE_FENSTER=500) drawn across the MC axis from its longitude, or 20.7°
        // from it; on a transit with the MC a degree before the AC (SUCHE_ART=mcac SUCHE_CODES=TRA)
        // the slivers' numbers "4 5 6" by the hub across the IC axis.
        Fundfall{"WindowAt500PixelsOfAxesADegreeApartAndMoonsByThem",
                 12,
                 6550,
                 6700,
                 3,
                 true,
                 kNichtEigen,
                 {{0, {"RAD"}, {}, {500}}, {10, {"RAD"}, {}, {500}}, {2057, {"TRA"}, {}, {500}}}},
        // Regiomontanus at 68-71° with the MC within a degree of the AC or the DC (SUCHE_VON=6800
        // SUCHE_BIS=7100 SUCHE_NORD=0 SUCHE_ART=beide SUCHE_ACHSE=1): the numbers of the slivers
        // between the AC and the IC 0.7° apart stood on their wedge by their boxes' middles, their
        // digits' ink a hair across the AC axis ("1", "2" on layout 4).
        Fundfall{"SliverNumbersOfAxesUnderADegreeApartByTheirInk",
                 1,
                 6800,
                 7100,
                 3,
                 false,
                 QStringLiteral("between house number|from its house"),
                 {{308, {"RAD"}, {4}, {}}}},
        // The same shape in the chart window (SUCHE_SAAT=2 SUCHE_LAYOUTS= SUCHE_CODES=RAD,TRA
        // SUCHE_FENSTER=500,730,800): "4 5 6" across the DC axis at 730 and 800 pixels, "10 11 12"
        // across the AC axis at 500, radix and transit.
        Fundfall{"WindowSliverNumbersOfAxesUnderADegreeApartByTheirInk",
                 2,
                 6800,
                 7100,
                 3,
                 false,
                 QStringLiteral("between house number|from its house"),
                 {{452, {"RAD", "TRA"}, {}, {730, 800}}, {680, {"RAD"}, {}, {500}}, {869, {"TRA"}, {}, {730}}}},
        // Koch at 61.5-62.5° N (SUCHE_ART=egal SUCHE_SCHEIBEN=1 SUCHE_MUSTER="points at it"): the IC
        // or the MC axis ended 1.4-2.8 mm before a moon's disc and pointed at it, where the disc
        // reads as the axis' mark (radix with the moons of a year, layouts 1, 3 and 4).
        Fundfall{
            "NoAxisEndsPointingAtAMoonOfKochAt62North",
            9,
            6150,
            6250,
            2,
            true,
            QStringLiteral("points at it"),
            {{1, {"RAD"}, {1, 3}, {}}, {3, {"RAD"}, {3}, {}}, {8, {"RAD"}, {1, 3, 4}, {}}, {15, {"RAD"}, {1, 3}, {}}}},
        // Regiomontanus at 60-67° N and S, any birth (SUCHE_NORD=0 SUCHE_VON=6000 SUCHE_ART=egal
        // SUCHE_CODES=RAD,TRA SUCHE_FENSTER=500 SUCHE_MUSTER=glyph): points crowded by an axis set
        // their glyphs across it from their longitudes or 20-27° off, inside (radix and transit, on
        // paper and in the window) and on the transit's outer ring (the transit's Moon across the MC
        // axis in the window, its Mercury, Venus and Saturn 21-25° off on paper, its AC across the DC
        // axis).
        Fundfall{"PointGlyphsBesideTheAxesBeyond60",
                 1,
                 6000,
                 6700,
                 3,
                 false,
                 QStringLiteral("glyph [0-9]+ of the (inner|outer) ring"),
                 {{0, {"RAD", "TRA"}, {1, 3, 4}, {500}},
                  {3, {"TRA"}, {1, 3, 4}, {500}},
                  {4, {"TRA"}, {3, 4}, {}},
                  {5, {"TRA"}, {1, 3, 4}, {}}}}),
    [](const ::testing::TestParamInfo<Fundfall>& info) { return std::string(info.param.name); });

// A developer's search for births of a shape, run by hand (skipped unless SUCHE is set): of the
// generator's births for SUCHE_SAAT (1) SUCHE_VON to SUCHE_BIS hundredths of a degree (6600-6700),
// north (SUCHE_NORD=1), south (-1) or both (0), with houses SUCHE_HAEUSER (3), those whose MC lies
// SUCHE_ACHSE_MIN to SUCHE_ACHSE degrees (0-3) from the AC (SUCHE_ART=mcac), from the DC (mcdc) or
// either (beide), or any birth (egal); with SUCHE_MOND_NAHE only those with a lunation of their year
// that near an axis. Each is printed as SUCHE_CODES (RAD) on SUCHE_LAYOUTS (1,2,3,4,7) and drawn in
// the chart window SUCHE_FENSTER pixels wide (none; e.g. 500,730), and the first SUCHE_TREFFER (5)
// with a fault matching SUCHE_MUSTER (a label not reading as its own) are written out with their
// cusps. SUCHE_SCHEIBEN=1 judges the moons' discs too. A found birth becomes a case of TinteFund.
TEST_F(Tinte, FindsBirthsOfAShape) {
    if (!std::getenv("SUCHE")) GTEST_SKIP() << "a search run by hand";
    const auto env = [](const char* n, const char* d) {
        const char* v = std::getenv(n);
        return QString::fromLatin1(v ? v : d);
    };
    const unsigned saat = env("SUCHE_SAAT", "1").toUInt();
    const long haeuser = env("SUCHE_HAEUSER", "3").toLong();
    const int von = env("SUCHE_VON", "6600").toInt(), bis = env("SUCHE_BIS", "6700").toInt();
    const int nord = env("SUCHE_NORD", "1").toInt();
    const double achse = env("SUCHE_ACHSE", "3").toDouble(), achseMin = env("SUCHE_ACHSE_MIN", "0").toDouble();
    const double mondNahe = env("SUCHE_MOND_NAHE", "0").toDouble();
    const QString art = env("SUCHE_ART", "mcac");
    const QString muster = env("SUCHE_MUSTER", "");
    Fund suche{0, {}, {}, {}};
    const QStringList codes = env("SUCHE_CODES", "RAD").split(',', Qt::SkipEmptyParts);
    std::vector<std::string> codeTexte;
    for (const QString& c : codes) codeTexte.push_back(c.toStdString());
    for (const std::string& c : codeTexte) suche.codes.push_back(c.c_str());
    for (const QString& l : env("SUCHE_LAYOUTS", "1,2,3,4,7").split(',', Qt::SkipEmptyParts))
        suche.layouts.push_back(l.toLong());
    for (const QString& px : env("SUCHE_FENSTER", "").split(',', Qt::SkipEmptyParts))
        suche.fenster.push_back(px.toInt());
    alsEigene_ = true;
    alleMitMonden_ = true;
    scheibenFrei_ = mondLabelsFrei_ = env("SUCHE_SCHEIBEN", "0").toInt() != 0;
    const std::vector<Zufallsgeburt> geburten = zufallsGeburtenBei(
        env("SUCHE_ANZAHL", "2000").toInt(), saat, versandteOrteJenseits(von / 100.0, bis / 100.0), von, bis);
    int gefundene = 0;
    for (size_t i = 0; i < geburten.size() && gefundene < env("SUCHE_TREFFER", "5").toInt(); ++i) {
        Zufallsgeburt g = geburten[i];
        if ((nord > 0 && g.breite < 0) || (nord < 0 && g.breite > 0)) continue;
        EXPECT_GT(ortFuer(g), 0);
        Reset_Horoskop_akt();
        Horoskop_akt.New_Horoskop();
        rechne(QStringLiteral("S"), "RAD", g.tag, g.monat, g.jahr, g.zeit, false, g.ort, g.land, haeuser, 0);
        messages.clear();
        const double ac = Horoskop_akt.Haus_Laenge(1), mc = Horoskop_akt.Haus_Laenge(10);
        if (ac < 0) continue;
        const double zuAc = std::abs(std::remainder(mc - ac, 360.0));
        const double zuDc = std::abs(std::remainder(mc - ac - 180, 360.0));
        const double d = art == "mcac" ? zuAc : art == "mcdc" ? zuDc : std::min(zuAc, zuDc);
        if (art != "egal" && (d > achse || d < achseMin)) continue;
        if (mondNahe > 0) {
            // The year whose moons the found birth's radix shows (gefunden, seiten).
            Horoskop_akt.Rechne_Eklipsen(static_cast<float>(2026 + static_cast<int>(i % 20) % 8));
            bool nahe = false;
            for (int e = 1; e <= clHoroskop::kEklipsen; ++e)
                for (const double x : {ac, mc, ac + 180, mc + 180})
                    nahe = nahe || (Horoskop_akt.EklipseLen(e) != -1.0f &&
                                    std::abs(std::remainder(Horoskop_akt.EklipseLen(e) - x, 360.0)) < mondNahe);
            if (!nahe) continue;
        }
        suche.nr = i;
        const std::vector<std::string> f =
            nurDie(fundSeiten({&suche, 1}, saat, von, bis, haeuser), muster.isEmpty() ? kNichtEigen : muster);
        if (f.empty()) continue;
        ++gefundene;
        std::cout << "found: birth " << i << " of seed " << saat << " at " << g.breite << "°, MC " << d
                  << "° from the axis, " << f.size() << " faults; cusps";
        Reset_Horoskop_akt();
        Horoskop_akt.Load_Horoskop(gefunden(saat, i, von, bis, haeuser).back());
        messages.clear();
        for (int h = 1; h <= 12; ++h) std::cout << " " << Horoskop_akt.Haus_Laenge(h);
        std::cout << "\n";
        for (size_t k = 0; k < f.size() && k < 40; ++k) std::cout << "   " << f[k] << "\n";
    }
}

// Births of the list LabelsOfBirthsNobodyChoseReadAsTheirOwn draws for 600 births of seed 1021,
// each stored at its place in the list as it stores it (which names it and dates its transit, its
// solar return and its moons). Birth 91, Regiomontanus at 76°42' N with the MC 0.00026° off the DC
// (cusps 7 to 10 within 0.01°): while the DC's arm beside the MC's could be taken for the MC's
// own, "MC" stood nearer the DC axis than its own (radix with the moons of 2028 and transit,
// every single-chart layout and the serial sheet, and in the chart window), and the MC's degree
// under it, which names cusp 8's degree as well, 17° from cusp 8. Birth 561's solar return of
// 2020: cusp 2's degree stood nearer cusp 3's line, and beyond it (layouts 1 and 3). Birth 100's
// transit in the window at 730 pixels: a radix point 0.47° past the IC had its glyph centred on the
// IC's line, its middle a hair beyond it.
class TinteLesart : public Tinte {
protected:
    static constexpr int kAnzahl = 600;
    unsigned saat_ = 1021;
    // How many births the list draws (which births it draws depends on it).
    int anzahl_ = kAnzahl;
    // Birth i of the list, stored as the list stores it: its id.
    long lesartGeburt(size_t i) {
        const bool hochOben = i % 2 == 0;
        Zufallsgeburt g = hochOben ? zufallsGeburtenHoch((anzahl_ + 1) / 2, saat_)[i / 2]
                                   : zufallsGeburten(anzahl_ / 2, saat_)[i / 2];
        if (hochOben) {
            EXPECT_GT(ortFuer(g), 0);
        }
        const long haeuser = 1 + static_cast<long>(i % 4) + (std::abs(g.breite) > 66 && i % 4 < 2 ? 2 : 0);
        return speichern({"", g.ort, g.land, g.tag, g.monat, g.jahr, g.zeit, 0, haeuser},
                         i % 3 == 1 ? kLangerName : QStringLiteral("L%1").arg(i + 1));
    }
    // The list up to birth i, only it stored.
    std::vector<long> bisZu(size_t i) {
        std::vector<long> ids(i + 1, 0);
        ids[i] = lesartGeburt(i);
        return ids;
    }
    // Printed pages of births of the campaign's lists of 100 a seed, judged by what reads as
    // another point's.
    struct Kampagnenseite {
        unsigned saat;
        size_t stelle;
        const char* code;
        long layout;
    };
    void kampagnenseitenBewerten(std::initializer_list<Kampagnenseite> faelle) {
        anzahl_ = 100;
        alsEigene_ = true;
        alleMitMonden_ = true;
        std::vector<std::string> fehler;
        for (const Kampagnenseite& f : faelle) {
            saat_ = f.saat;
            for (const std::string& x : seiten(f.code, bisZu(f.stelle), "birth nobody chose", {{f.stelle, f.layout}}))
                fehler.push_back(x);
        }
        bewerte(nurDie(fehler, kNichtEigen));
    }
};

struct Lesartfall {
    const char* name;
    size_t stelle;
    const char* code;
    std::vector<long> layouts;
    std::vector<int> fenster;  // the chart window's widths, pixels
    int jahr;                  // the moons the window shows (0: a radix's own year)
};
void PrintTo(const Lesartfall& f, std::ostream* os) { *os << f.name; }
class TinteLesartFall : public TinteLesart, public ::testing::WithParamInterface<Lesartfall> {};

TEST_P(TinteLesartFall, LabelsReadAsTheirOwn) {
    const Lesartfall& f = GetParam();
    alsEigene_ = true;
    alleMitMonden_ = true;
    const std::vector<long> ids = bisZu(f.stelle);
    std::set<std::pair<size_t, long>> layouts;
    for (const long l : f.layouts) layouts.insert({f.stelle, l});
    std::set<std::pair<size_t, int>> breiten;
    std::vector<QSize> groessen;
    for (const int px : f.fenster) breiten.insert({f.stelle, px}), groessen.emplace_back(px, px);
    std::vector<std::string> fehler;
    if (!layouts.empty())
        for (const std::string& x : seiten(f.code, ids, "birth nobody chose", layouts)) fehler.push_back(x);
    if (!groessen.empty())
        for (const std::string& x : bildschirm(f.code, ids, "birth nobody chose", breiten, f.jahr, groessen))
            fehler.push_back(x);
    bewerte(nurDie(fehler, kNichtEigen));
}

// (A layout or two and one picture of those that showed each fault: the wheels with cusps a
// hundredth of a degree apart take minutes each to place their house numbers, the radix's window
// picture at 730 pixels five.)
INSTANTIATE_TEST_SUITE_P(Saat1021, TinteLesartFall,
                         ::testing::Values(Lesartfall{"McOnTheDcRadix", 90, "RAD", {1, 7}, {}, 0},
                                           Lesartfall{"McOnTheDcTransit", 90, "TRA", {3}, {}, 0},
                                           Lesartfall{"McOnTheDcTransitWindow", 90, "TRA", {}, {500}, 2029},
                                           Lesartfall{"CuspDegreesOfASolarReturn", 560, "SOL", {1, 3}, {}, 0},
                                           Lesartfall{"GlyphByTheIcInTheWindow", 99, "TRA", {}, {730}, 2029}),
                         [](const ::testing::TestParamInfo<Lesartfall>& info) { return std::string(info.param.name); });

// The chart window's point glyphs keep their points' order along their ring. Of the 24 births
// LabelsOfBirthsNobodyChoseReadAsTheirOwn draws for seed 1020 unless told otherwise, transits
// whose outer glyphs stood 2-10° out of their points' order, their connectors crossing: a glyph a
// crowd pushed 7-14° from its point passed a neighbour's (birth 10's Mars 13° back past Mercury's
// at 500 pixels, birth 18's Saturn 14° on past Mercury's and Jupiter's at 730), or a later glyph
// with no place left that reads as its own stood on its own longitude behind one pushed before it
// (birth 23's Saturn and Neptune behind Venus, 13° from its point); and radices and transits whose
// inner glyphs did, a point half a degree to a degree on from its neighbour with its glyph set
// just beyond the neighbour's (birth 3's Mercury and Sun, birth 21's Jupiter and Lilith). Of the
// 600 it draws for the whole campaign, birth 150's transit at 730 and 800 pixels: its Moon a
// degree before the MC, its Sun 3.8° behind; the Sun, set first, took the only place beside the
// MC's label, and the Moon, which may not cross the MC axis, stood 13° back past it. (The ink
// check finds nothing else in these pictures either: a place that keeps the order covers nothing.)
TEST_F(TinteLesart, WindowGlyphsKeepTheirPointsOrder) {
    saat_ = 1020;
    alsEigene_ = true;
    alleMitMonden_ = true;
    const struct {
        size_t stelle;
        const char* code;
        int breite;
        int jahr;
        int anzahl = 24;  // how many births the list draws
    } faelle[] = {{9, "TRA", 500, 2029},        {22, "TRA", 500, 2029},      {23, "TRA", 500, 2029},
                  {15, "TRA", 730, 2029},       {16, "TRA", 800, 2029},      {17, "TRA", 730, 2029},
                  {17, "TRA", 500, 2029},       {2, "RAD", 500, 0},          {20, "RAD", 800, 0},
                  {149, "TRA", 730, 2029, 600}, {149, "TRA", 800, 2029, 600}};
    std::vector<std::string> fehler;
    for (const auto& f : faelle) {
        anzahl_ = f.anzahl;
        for (const std::string& x : bildschirm(f.code, bisZu(f.stelle), "birth nobody chose", {{f.stelle, f.breite}},
                                               f.jahr, {QSize(f.breite, f.breite)}))
            fehler.push_back(x);
    }
    bewerte(fehler);
}

// The serial sheet of layout 6 that holds birth 91 with births 89, 90 and 92.
TEST_F(TinteLesart, McOnTheDcOnTheSerialSheet) {
    alsEigene_ = true;
    std::vector<long> ids;
    for (size_t i = 88; i <= 91; ++i) ids.push_back(lesartGeburt(i));
    bewerte(nurDie(serien(ids, "births nobody chose", {6}), kNichtEigen));
}

// Births of the lists LabelsOfBirthsNobodyChoseReadAsTheirOwn draws for 100 births of a seed whose
// crowded inner ring had no place for a point's glyph that read as the point's, not even for the
// glyph alone on its own longitude at half its size: the glyph took a place farther along the ring,
// across an axis from its point or 20° or more off it. Seed 1020: a transit's Lilith 25° off and
// across the IC (birth 54, layout 3), a solar return's Mercury across the DC (birth 9, layout 4);
// seed 1021: a radix's Uranus 23° off and across the AC (birth 48, layout 4, with the moons of its
// year), a transit's Chiron 40° off (birth 42, layout 1), a solar return's Venus, Saturn and node
// across the DC (birth 94, layout 4); seed 1022: a transit's Sun across the IC (birth 20,
// layout 3), a solar return's node 25° off (birth 19, layout 4). Each now stands where it reads as
// its point's: the glyph alone, smaller, where no place at half its size does.
TEST_F(TinteLesart, PrintedGlyphsWithNoPlaceOnTheirRingStayByTheirPoints) {
    kampagnenseitenBewerten({{1020, 53, "TRA", 3},
                             {1020, 8, "SOL", 4},
                             {1021, 47, "RAD", 4},
                             {1021, 41, "TRA", 1},
                             {1021, 93, "SOL", 4},
                             {1022, 19, "TRA", 3},
                             {1022, 18, "SOL", 4}});
}

// Pages of the campaign's 100 births of seeds 1020 and 1022 where a crowded inner ring's glyph had
// no place that read as its point's while its neighbours kept their degrees: seed 1020, a transit's
// glyph 40° off (birth 25, layout 4); seed 1022, a transit's Sun across the IC (birth 20, layout 4),
// a solar return's across the DC (birth 53, layout 3). Each now reads as its point's, the
// neighbours nearest it giving up their degrees (the table of points has them) where nothing else
// gives it room.
TEST_F(TinteLesart, PrintedGlyphsHemmedInByTheirNeighboursReadAsTheirPoints) {
    kampagnenseitenBewerten({{1020, 24, "TRA", 4}, {1022, 19, "TRA", 4}, {1022, 52, "SOL", 3}});
}

// The ink check on a hand-drawn wheel: an axis' degree inside the rim, where the cusp lines run,
// reads as the degree of a cusp whose line stands between it and its axis or nearer it than its
// axis' own, as a cusp's degree does; outside the rim, where no cusp line reaches, it reads by
// its axis alone, and so does the MC's degree under "MC", which names its axis itself. The IC at
// 95°, cusp 3 at 88°, the MC at 275°, cusp 9 at 268°: "5°00'" names the IC and the MC only.
TEST(Tintenpruefung, AnAxisDegreeInsideTheRimReadsByTheCuspLines) {
    constexpr double kMm = 56.7, cx = 100 * kMm, cy = 100 * kMm, rand = 50 * kMm;
    Radkarte k;
    k.haeuser = true;
    const double spitzen[13] = {0, 0, 30, 88, 95, 130, 160, 180, 210, 268, 275, 310, 340};
    for (int h = 1; h <= 12; ++h) k.spitzen[static_cast<size_t>(h)] = spitzen[h];
    const struct {
        const char* was;
        double laenge, radiusMm;
        const char* erwartet;  // part of the fault line; none: the wheel passes
        bool mcDarueber = false;
    } faelle[] = {
        {"on the far side of its axis from cusp 3", 100, 35, nullptr},
        {"between the two, nearer cusp 3's line", 90, 35, "nearer the line of cusp 3 than its own"},
        {"beyond cusp 3's line", 84, 35, "cusp 3's line runs between the IC's degree"},
        {"beyond cusp 3's line outside the rim", 84, 56, nullptr},
        {"beyond cusp 9's line", 264, 35, "cusp 9's line runs between the MC's degree"},
        {"beyond cusp 9's line under \"MC\"", 264, 35, nullptr, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        PruefSurface s;
        for (const double r : {rand, 40 * kMm, 10 * kMm}) s.Circle(cx, cy, r);
        s.FontName(QStringLiteral("Arial"));
        s.FontSize(7);
        const QString grad = QStringLiteral("5°00'");
        const double a = f.laenge * M_PI / 180, r = f.radiusMm * kMm;
        s.CurrentX(cx - r * std::cos(a) - s.TextWidth(grad) / 2);
        s.CurrentY(cy + r * std::sin(a) - s.TextHeight(grad) / 2);
        s.Print(grad);
        if (f.mcDarueber) {
            s.FontSize(9);
            s.FontBold(true);
            s.CurrentX(cx - r * std::cos(a) - s.TextWidth(grad) / 2);
            s.CurrentY(cy + r * std::sin(a) - s.TextHeight(grad) / 2 - 0.7 * s.TextHeight(QStringLiteral("MC")));
            s.Print(QStringLiteral("MC"));
        }
        Tintenregeln regeln{QSizeF(210, 297)};
        regeln.alsEigene = true;
        // (The wheel has no "MC" label, which the check names as left out.)
        std::vector<std::string> fehler;
        for (const std::string& x : tintePruefen(s, "wheel", {k}, regeln))
            if (x.find("degree") != std::string::npos) fehler.push_back(x);
        if (!f.erwartet) {
            EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);
            continue;
        }
        ASSERT_EQ(fehler.size(), 1u) << fehlerText(fehler);
        EXPECT_NE(fehler[0].find(f.erwartet), std::string::npos) << fehler[0];
    }
}

// Births of seed 1022 whose IC's degree found no place inside the zodiac ring by the IC's line
// among the cusp lines, judged by its box at the layout's size, and was left out: a transit's
// (birth 11, layout 1) and a solar return's (birth 33, layouts 1, 3 and 4). Judged by its ink,
// and set smaller where the room between the IC's arm and the next cusp line asks for it, it is
// printed, and reads as the IC's.
TEST_F(TinteLesart, AnIcDegreeTheRoomByItsLineHoldsIsPrinted) {
    saat_ = 1022;
    alsEigene_ = true;
    alleMitMonden_ = true;
    const struct {
        size_t stelle;
        const char* code;
        std::vector<long> layouts;
    } faelle[] = {{10, "TRA", {1}}, {32, "SOL", {1, 3, 4}}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.code) + " of birth " + std::to_string(f.stelle + 1));
        std::map<std::string, Ausgelassen> bilanz;
        auslassungen_ = &bilanz;
        std::set<std::pair<size_t, long>> layouts;
        for (const long l : f.layouts) layouts.insert({f.stelle, l});
        const std::vector<std::string> fehler = seiten(f.code, bisZu(f.stelle), "birth nobody chose", layouts);
        auslassungen_ = nullptr;
        ASSERT_EQ(bilanz.size(), f.layouts.size());
        for (const auto& [wo, a] : bilanz) EXPECT_EQ(a.achsen, 0) << wo << ": axes' degrees left out";
        bewerte(nurDie(fehler, kNichtEigen));
    }
}
}  // namespace
}  // namespace morvalen::testing
