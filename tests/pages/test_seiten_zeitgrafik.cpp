// The printed time graphics on births and periods nobody picked: transits of one and of three
// years, direction and progression periods of one and of ten years and the planetary clock of a
// year, for births drawn by the fixed-seed generator (crowded ones first) and for periods drawn
// from a fixed seed as well. Every page passes the page checker (no two glyphs touch, among the
// rest) with the month lines counted like any other line, and every bar keeps both of its glyphs,
// the aspect's and the radix point's. Every page keeps its ink, the moving points' glyphs
// included, 5 mm from the paper's edge, prints no text under 5 points and no glyph or date on a
// line of a block's frame. Rendered, on paper and on the window's pictures, no date's ink touches
// a glyph's.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <random>

#include "../timegraphics/ZeitgrafikFixture.h"
#include "Seitenpruefung.h"
#include "Tintenschichten.h"
#include "Zufallsgeburten.h"
#include "config/DateTime.h"
#include "config/clCParameter.h"
#include "timegraphics/Zeitgrafik_Block.h"

namespace morvalen::testing {
namespace {

using timegraphics::Trans_Grafik;

// A period of `monate` months and the kind that shows it.
struct ZeitgrafikFall {
    const char* code;  // "TRZ", "PRZ", "DRZ" or "PUZ"
    int monat, jahr, monate;
};

// ---- The checks' own reading of a time graphic's recorded ink (mm) -------------------------------

// A block: its frame (drawn as a box: four lines one after the other) and the vertical lines
// inside it, grouped by their x (in thousandths of a millimetre).
struct Zeitblock {
    int seite = 1;
    QRectF rahmen;
    std::map<long, std::vector<const Seitenelement*>> senkrechte;

    // The lines of the time axis: those that run through a fifth of the frame's height or more
    // (an exact moment's tick is a short stroke under its bar), each by its x.
    std::map<long, std::vector<const Seitenelement*>> achsenlinien() const {
        std::map<long, std::vector<const Seitenelement*>> linien;
        for (const auto& [x, stuecke] : senkrechte) {
            double laenge = 0;
            for (const Seitenelement* l : stuecke) laenge += std::fabs(l->b.y() - l->a.y());
            if (laenge >= 0.2 * rahmen.height()) linien[x] = stuecke;
        }
        return linien;
    }
    // The line that marks where a scan stopped: a line of the axis drawn with a broader pen than
    // the thinnest of them through most of its length (an exact moment's tick may stand at it).
    std::optional<double> abbruch() const {
        const auto linien = achsenlinien();
        double duenn = 1e9;
        for (const auto& [x, stuecke] : linien)
            for (const Seitenelement* l : stuecke) duenn = std::min(duenn, l->stiftMm);
        for (const auto& [x, stuecke] : linien) {
            double breit = 0;
            for (const Seitenelement* l : stuecke)
                if (l->stiftMm > 1.5 * duenn) breit += std::fabs(l->b.y() - l->a.y());
            if (breit >= 0.2 * rahmen.height()) return x / 1000.0;
        }
        return std::nullopt;
    }
};

bool senkrecht(const Seitenelement& e) {
    return e.art == Seitenelement::Linie && e.quelle == QLatin1String("Line") && e.text.isEmpty() &&
           std::fabs(e.a.x() - e.b.x()) < 1e-6;
}

std::vector<Zeitblock> zeitbloecke(const PruefSurface& s) {
    std::vector<Zeitblock> bloecke;
    const auto& el = s.elemente();
    const auto rahmenlinie = [](const Seitenelement& e) {
        return e.art == Seitenelement::Linie && e.quelle == QLatin1String("Box") && e.text.isEmpty();
    };
    for (size_t i = 0; i + 3 < el.size(); ++i) {
        if (!std::all_of(el.begin() + static_cast<long>(i), el.begin() + static_cast<long>(i) + 4, rahmenlinie))
            continue;
        double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
        for (size_t k = i; k < i + 4; ++k)
            for (const QPointF p : {el[k].a, el[k].b}) {
                x1 = std::min(x1, p.x()), y1 = std::min(y1, p.y());
                x2 = std::max(x2, p.x()), y2 = std::max(y2, p.y());
            }
        bloecke.push_back({el[i].seite, QRectF(QPointF(x1, y1), QPointF(x2, y2)), {}});
        i += 3;
    }
    // An exact moment's tick: a short stroke down from a bar (a level line) at that moment, which
    // may stand where a line of the axis stands as well.
    std::vector<const Seitenelement*> balken;
    for (const Seitenelement& e : el)
        if (e.art == Seitenelement::Linie && e.quelle == QLatin1String("Line") && e.text.isEmpty() &&
            e.a.y() == e.b.y())
            balken.push_back(&e);
    const auto strich = [&](const Seitenelement& e) {
        const double oben = std::min(e.a.y(), e.b.y());
        return std::fabs(e.b.y() - e.a.y()) < 1 &&
               std::any_of(balken.begin(), balken.end(), [&](const Seitenelement* l) {
                   return l->seite == e.seite && std::fabs(l->a.y() - oben) < 1e-3 &&
                          e.a.x() >= std::min(l->a.x(), l->b.x()) - 1e-3 &&
                          e.a.x() <= std::max(l->a.x(), l->b.x()) + 1e-3;
               });
    };
    for (const Seitenelement& e : el) {
        if (!senkrecht(e) || strich(e)) continue;
        for (Zeitblock& b : bloecke)
            if (b.seite == e.seite && e.a.x() > b.rahmen.left() + 0.01 && e.a.x() < b.rahmen.right() - 0.01 &&
                std::min(e.a.y(), e.b.y()) >= b.rahmen.top() - 0.01 &&
                std::max(e.a.y(), e.b.y()) <= b.rahmen.bottom() + 0.01)
                b.senkrechte[std::lround(e.a.x() * 1000)].push_back(&e);
    }
    return bloecke;
}

QString wo(const Zeitblock& b) { return QStringLiteral("page %1, block %2").arg(b.seite).arg(mmText(b.rahmen)); }

// Lines of the time axis closer than `mindestMm`: a grid a reader cannot tell apart reads as a
// grey or black raster. One fault per block, with the count and the closest pair.
std::vector<std::string> rasterZuDicht(const PruefSurface& s, const std::string& name, double mindestMm = 0.9) {
    std::vector<std::string> fehler;
    for (const Zeitblock& b : zeitbloecke(s)) {
        const std::optional<double> abbruch = b.abbruch();
        std::vector<double> xs;
        for (const auto& [x, stuecke] : b.achsenlinien())
            if (!abbruch || std::fabs(x / 1000.0 - *abbruch) > 1e-3) xs.push_back(x / 1000.0);
        int eng = 0;
        double naechste = 1e9, bei = 0;
        for (size_t i = 1; i < xs.size(); ++i) {
            const double d = xs[i] - xs[i - 1];
            if (d >= mindestMm) continue;
            ++eng;
            if (d < naechste) naechste = d, bei = xs[i];
        }
        if (eng > 0)
            fehler.push_back(name + ", " + wo(b).toStdString() + ": " + std::to_string(eng) + " of " +
                             std::to_string(xs.size()) + " lines of the time axis nearer than " +
                             QString::number(mindestMm).toStdString() + " mm to the one before, " +
                             QString::number(naechste, 'f', 2).toStdString() +
                             " mm at x = " + QString::number(bei, 'f', 1).toStdString() + " mm");
    }
    return fehler;
}

// Ink right of the line that marks where a scan stopped, in the block or among its month labels
// above it (the 5 mm between the block and the one above): nothing was computed there. The
// frame's lines and the stop line's own label aside.
std::vector<std::string> hinterDemAbbruch(const PruefSurface& s, const std::string& name, const QString& abbruchText) {
    std::vector<std::string> fehler;
    for (const Zeitblock& b : zeitbloecke(s)) {
        const std::optional<double> abbruch = b.abbruch();
        if (!abbruch) continue;
        const double oben = b.rahmen.top() - 5.2, unten = b.rahmen.bottom() + 0.01;
        int dahinter = 0;
        QString erstes;
        for (const Seitenelement& e : s.elemente()) {
            if (e.seite != b.seite || e.art == Seitenelement::Abdeckung) continue;
            QRectF r = e.box;
            if (e.art == Seitenelement::Linie) {
                if (e.quelle == QLatin1String("Box") || !e.text.isEmpty()) continue;  // frames; glyphs' strokes
                r = QRectF(e.a, e.b).normalized();
            }
            if (r.top() < oben || r.bottom() > unten || r.right() <= *abbruch + 0.05) continue;
            if (e.art == Seitenelement::Linie && senkrecht(e) && std::fabs(e.a.x() - *abbruch) < 1e-3) continue;
            if (e.art == Seitenelement::Text && e.text.startsWith(abbruchText)) continue;
            if (dahinter++ == 0)
                erstes = e.art == Seitenelement::Linie ? QStringLiteral("a line %1-%2").arg(mmText(e.a), mmText(e.b))
                                                       : QStringLiteral("\"%1\" %2").arg(e.text, mmText(e.box));
        }
        if (dahinter > 0)
            fehler.push_back(
                name + ", " + wo(b).toStdString() + ": " + std::to_string(dahinter) +
                " elements right of the stop line at x = " + QString::number(*abbruch, 'f', 1).toStdString() +
                " mm, the first " + erstes.toStdString());
    }
    return fehler;
}

// The arrows of the bands: a level shaft with two strokes from one of its ends, each 100 twips
// along it; the head at the shaft's right end points forward. A turn's arrow is 150 twips long
// (an ingress's 120).
struct Pfeil {
    int seite = 1;
    QRectF box;
    bool wende = false;
    bool vorwaerts = true;
};

std::vector<Pfeil> pfeile(const PruefSurface& s) {
    constexpr double kMmJeTwip = 25.4 / 1440;
    const auto& el = s.elemente();
    const auto linie = [](const Seitenelement& e) {
        return e.art == Seitenelement::Linie && e.quelle == QLatin1String("Line") && e.text.isEmpty();
    };
    std::vector<Pfeil> gefunden;
    for (size_t i = 0; i + 2 < el.size(); ++i) {
        const Seitenelement &schaft = el[i], &k1 = el[i + 1], &k2 = el[i + 2];
        if (!linie(schaft) || !linie(k1) || !linie(k2) || schaft.a.y() != schaft.b.y()) continue;
        const auto strich = [&](const Seitenelement& k) {
            return (k.a == schaft.a || k.a == schaft.b) &&
                   std::fabs(std::fabs(k.b.x() - k.a.x()) - 100 * kMmJeTwip) < 0.02 && k.a.y() != k.b.y();
        };
        if (!strich(k1) || !strich(k2) || k1.a != k2.a) continue;
        QRectF r = QRectF(schaft.a, schaft.b).normalized();
        for (const QPointF p : {k1.b, k2.b}) r = r.united(QRectF(p, QSizeF(0.001, 0.001)));
        const QPointF spitze = k1.a;
        gefunden.push_back({schaft.seite, r, std::fabs(std::fabs(schaft.b.x() - schaft.a.x()) - 150 * kMmJeTwip) < 0.02,
                            spitze.x() >= std::max(schaft.a.x(), schaft.b.x()) - 1e-6});
        i += 2;
    }
    return gefunden;
}

// Arrows that print over each other or nearer than 0.1 mm, and a band of turns whose arrows do
// not alternate: two arrows one way read as that direction all the time between them. One fault
// per page, with the count.
std::vector<std::string> pfeileUebereinander(const PruefSurface& s, const std::string& name) {
    const std::vector<Pfeil> alle = pfeile(s);
    std::map<int, std::pair<int, QString>> je_seite, gleich;
    for (size_t i = 0; i < alle.size(); ++i)
        for (size_t j = i + 1; j < alle.size(); ++j) {
            const Pfeil &a = alle[i], &b = alle[j];
            if (a.seite != b.seite || !a.box.adjusted(-0.1, -0.1, 0.1, 0.1).intersects(b.box)) continue;
            auto& [n, erstes] = je_seite[a.seite];
            if (n++ == 0) erstes = mmText(a.box) + QStringLiteral(" and ") + mmText(b.box);
        }
    // The turns of one band stand on one line, left to right.
    std::map<std::pair<int, long>, std::vector<const Pfeil*>> baender;
    for (const Pfeil& p : alle)
        if (p.wende) baender[{p.seite, std::lround(p.box.center().y() * 100)}].push_back(&p);
    for (auto& [band, reihe] : baender) {
        std::sort(reihe.begin(), reihe.end(),
                  [](const Pfeil* a, const Pfeil* b) { return a->box.left() < b->box.left(); });
        for (size_t i = 1; i < reihe.size(); ++i) {
            if (reihe[i]->vorwaerts != reihe[i - 1]->vorwaerts) continue;
            auto& [n, erstes] = gleich[band.first];
            if (n++ == 0) erstes = mmText(reihe[i - 1]->box) + QStringLiteral(" and ") + mmText(reihe[i]->box);
        }
    }
    std::vector<std::string> fehler;
    for (const auto& [seite, n] : je_seite)
        fehler.push_back(name + ", page " + std::to_string(seite) + ": " + std::to_string(n.first) +
                         " pairs of arrows over each other or nearer than 0.1 mm, the first " + n.second.toStdString());
    for (const auto& [seite, n] : gleich)
        fehler.push_back(name + ", page " + std::to_string(seite) + ": " + std::to_string(n.first) +
                         " turns' arrows pointing as the one before, the first " + n.second.toStdString());
    return fehler;
}

// A line of the time axis that runs up to a glyph or a text in its block, or past it, with less
// than `luftMm` of paper between their ink (a glyph drawn with strokes widened by half of
// `stiftMm`, the pen they are drawn with; the line by half of its own): it reads as running into
// it.
std::vector<std::string> linieAnMarke(const PruefSurface& s, const std::string& name, double luftMm, double stiftMm) {
    // The ink of each text and glyph; a glyph's strokes are recorded just before it (its box is
    // their middles), a glyph of letters (an axis's name) has the ink of its letters.
    std::vector<std::pair<const Seitenelement*, QRectF>> alle;
    bool striche = false;
    for (const Seitenelement& e : s.elemente()) {
        if (e.art == Seitenelement::Linie && !e.text.isEmpty()) striche = true;
        if (e.art == Seitenelement::Text) alle.emplace_back(&e, e.box);
        if (e.art != Seitenelement::Glyphe) continue;
        const double h = striche ? stiftMm / 2 : 0;
        alle.emplace_back(&e, e.box.adjusted(-h, -h, h, h));
        striche = false;
    }
    std::vector<std::string> fehler;
    for (const Zeitblock& b : zeitbloecke(s)) {
        std::vector<std::pair<const Seitenelement*, QRectF>> marken;
        for (const auto& [e, tinte] : alle)
            if (e->seite == b.seite && b.rahmen.contains(e->box.center())) marken.emplace_back(e, tinte);
        for (const auto& [x, stuecke] : b.achsenlinien())
            for (const Seitenelement* l : stuecke) {
                const double h = l->stiftMm / 2;
                const QRectF tinte = QRectF(l->a, l->b).normalized().adjusted(-h, -h, h, h);
                for (const auto& [m, r] : marken) {
                    const double dx = std::max({0.0, r.left() - tinte.right(), tinte.left() - r.right()});
                    const double dy = std::max({0.0, r.top() - tinte.bottom(), tinte.top() - r.bottom()});
                    if (std::hypot(dx, dy) >= luftMm) continue;
                    fehler.push_back(name + ", " + wo(b).toStdString() +
                                     ": the line at x = " + QString::number(l->a.x(), 'f', 2).toStdString() +
                                     " mm reaches " + QString::number(std::hypot(dx, dy), 'f', 2).toStdString() +
                                     " mm near \"" + m->text.toStdString() + "\" " + mmText(m->box).toStdString());
                }
            }
    }
    return fehler;
}

class SeitenZeitgrafik : public ZeitgrafikTest {
protected:
    // The births that showed these faults: a calm one and a crowded one, both Berlin.
    static Zufallsgeburt berlin(int tag, int monat, int jahr) {
        Zufallsgeburt g;
        g.tag = tag;
        g.monat = monat;
        g.jahr = jahr;
        g.zeit = QTime(12, 0);
        g.ort = QStringLiteral("Berlin");
        g.land = QStringLiteral("Deutschland");
        return g;
    }

    // Periods of `monate` months starting in a month and year drawn from `seed` (1950-2040).
    static std::vector<std::pair<int, int>> periodenAnfaenge(int anzahl, unsigned seed) {
        std::mt19937 zufall(seed);
        std::vector<std::pair<int, int>> anfaenge;
        for (int i = 0; i < anzahl; ++i) {
            const int monat = std::uniform_int_distribution<int>(1, 12)(zufall);
            anfaenge.emplace_back(monat, std::uniform_int_distribution<int>(1950, 2040)(zufall));
        }
        return anfaenge;
    }

    // Horoskop_akt and the period globals for case `f` on birth `g`.
    void einrichten(const Zufallsgeburt& g, const ZeitgrafikFall& f) {
        vergessen();
        const int ende = f.monat - 1 + f.monate - 1;
        Horoskop_akt.Typ_ID(art(f.code));
        Zeitraum_Monat_von = static_cast<qint16>(f.monat);
        Zeitraum_Jahr_von = static_cast<qint16>(f.jahr);
        Zeitraum_Monat_bis = static_cast<qint16>(ende % 12 + 1);
        Zeitraum_Jahr_bis = static_cast<qint16>(f.jahr + ende / 12);
        if (QLatin1String(f.code) == QLatin1String("PUZ")) {
            // The clock shows the sky alone; the birth only gives the window its radix.
            Reset_Horoskop_akt();
            Horoskop_akt.New_Horoskop();
            rechne(QStringLiteral("P"), "RAD", g.tag, g.monat, g.jahr, g.zeit, false, g.ort, g.land);
            Horoskop_akt.Typ_ID(art("PUZ"));
            Horoskop_akt.id(0);
        } else {
            const long radix = geburtSpeichern(g, QStringLiteral("P"));
            Horoskop_akt.Typ_ID(art(f.code));
            Horoskop_akt.Add_Referenz(radix, true);
            Horoskop_akt.id(0);
            Zeitraum_Richtung = QStringLiteral("progressiv");
        }
        Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
        messages.clear();
    }

    static std::string nameVon(const Zufallsgeburt& g, const ZeitgrafikFall& f) {
        return QStringLiteral("%1 %2.%3 for %4.%5.%6 %7")
                   .arg(QLatin1String(f.code))
                   .arg(f.monat)
                   .arg(f.jahr)
                   .arg(g.tag)
                   .arg(g.monat)
                   .arg(g.jahr)
                   .arg(g.ort)
                   .toStdString() +
               " (" + std::to_string(f.monate) + " months)";
    }

    // Prints the time graphic of case `f` on birth `g` with the title `titel` onto the checker
    // and returns its faults, those of the bars that lost a glyph, the ink within 5 mm of the
    // paper's edge, the texts under 5 points and what stands on a frame's line; `weiter` measures
    // the recorded pages further.
    using Messung = std::function<std::vector<std::string>(const PruefSurface&, const std::string&)>;
    std::vector<std::string> drucke(const Zufallsgeburt& g, const ZeitgrafikFall& f,
                                    const QString& titel = QStringLiteral("P Druck"), const Messung& weiter = {}) {
        PruefSurface s;
        if (!druckeAuf(s, g, f, titel)) return {};

        const std::string name = nameVon(g, f);
        auto fehler = pruefeSeiten(s, name);
        // The ink keeps 5 mm off the paper's edge (the head's with a title of any length, the
        // moving points' glyphs left of the frames).
        for (const auto& neu : {randVerletzt(s, QSizeF(210, 297), druckerEcke(), name), zuKleineSchrift(s, name),
                                aufRahmenlinie(s, name)})
            fehler.insert(fehler.end(), neu.begin(), neu.end());
        // Each bar names its aspect and its radix point: as many aspect glyphs and point glyphs
        // as bars, page by page (the moving points' glyphs stand left of the frame). A bar is a
        // level line of its own; an arrow's shaft has its head's strokes next, from one of its ends.
        const double links = 300.0 * 25.4 / 1440;
        std::map<int, std::array<int, 3>> glyphen;  // page: bars, aspect glyphs, radix point glyphs
        const auto& el = s.elemente();
        for (size_t i = 0; i < el.size(); ++i) {
            const Seitenelement& e = el[i];
            if (e.art == Seitenelement::Linie && e.quelle == QLatin1String("Line") && e.a.y() == e.b.y()) {
                const bool schaft = i + 1 < el.size() && el[i + 1].art == Seitenelement::Linie &&
                                    el[i + 1].quelle == QLatin1String("Line") && el[i + 1].a.y() != el[i + 1].b.y() &&
                                    (el[i + 1].a == e.a || el[i + 1].a == e.b);
                if (!schaft) ++glyphen[e.seite][0];
            }
            if (e.art != Seitenelement::Glyphe || e.box.left() < links) continue;
            if (e.text.startsWith(QLatin1String("aspect "))) ++glyphen[e.seite][1];
            if (e.text.startsWith(QLatin1String("glyph "))) ++glyphen[e.seite][2];
        }
        for (const auto& [seite, n] : glyphen)
            if (jederBalkenBenannt_ && (n[1] != n[0] || n[2] != n[0]))
                fehler.push_back(name + ", page " + std::to_string(seite) + ": " + std::to_string(n[0]) + " bars, " +
                                 std::to_string(n[1]) + " aspect glyphs, " + std::to_string(n[2]) + " point glyphs");
        if (weiter) {
            const auto neu = weiter(s, name);
            fehler.insert(fehler.end(), neu.begin(), neu.end());
        }
        return fehler;
    }

    // Prints the time graphic of case `f` on birth `g` with the title `titel` onto `s`, as the
    // print dialog does; whether the window opened.
    bool druckeAuf(platform::Surface& s, const Zufallsgeburt& g, const ZeitgrafikFall& f, const QString& titel) {
        einrichten(g, f);
        Trans_Grafik* w = Trans_Grafik::Show(nullptr);
        EXPECT_NE(w, nullptr);
        if (!w) return false;
        w->Print_auf(s, titel);
        Trans_Grafik::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        messages.clear();
        return true;
    }

    // The scan of each active moving point of case `f` on birth `g`.
    struct Scans {
        timegraphics::Scan_Daten d;
        timegraphics::Zeitraum zr;
        std::vector<std::pair<int, timegraphics::Transit_Zeilen>> punkte;
    };
    Scans scannen(const Zufallsgeburt& g, const ZeitgrafikFall& f) {
        einrichten(g, f);
        Scans sc;
        EXPECT_TRUE(timegraphics::Scan_Daten_aus(Horoskop_akt, Zeitraum_Richtung, sc.d));
        sc.zr =
            timegraphics::Zeitraum_aus(Zeitraum_Monat_von, Zeitraum_Jahr_von, Zeitraum_Monat_bis, Zeitraum_Jahr_bis);
        for (int p = 1; p <= sc.d.Anzahl_Punkte; ++p) {
            Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
            if (!Config_Horoskopart.Planet_aktiv(p)) continue;
            sc.punkte.emplace_back(p, timegraphics::Transit_Zeilen{});
            timegraphics::Calculate_Transit(sc.d, p, sc.zr.von, sc.zr.bis, sc.punkte.back().second);
        }
        return sc;
    }

    // The height of a picture page the blocks are drawn on (mm), taller than any case's blocks.
    static constexpr double kBildHoeheMm = 3000;

    // The blocks of `sc` as the window draws them on a picture page `s` (96 dots per inch, the
    // window's measures), one below the other.
    static void bloecke(platform::Surface& s, const Scans& sc) {
        s.FontName(QStringLiteral("Arial"));
        double y = 150;
        for (auto [p, z] : sc.punkte) {  // a copy: the block of an axis keeps one entry of its direction
            timegraphics::Blockmasse m;
            m.links = 400;
            m.rechts = std::round(s.Width() - 300);
            m.y0 = y;
            m.Monat_oben = 150;
            m.Farbschema = 1;
            m.Monatsname = [](int mo, int format) { return DateTime::Monatsname(mo, format); };
            m.Text_Abbruch = QStringLiteral("Berechnet bis");
            y += timegraphics::Zeichne_Block(s, z, sc.d, p, sc.zr, m) + 300;
        }
    }

    // The blocks of case `f` on birth `g` as the window draws them on a picture page of each
    // width in pixels, one below the other; their faults by the measure given with the width.
    // Each point is scanned once for every width.
    std::vector<std::string> zeige(const Zufallsgeburt& g, const ZeitgrafikFall& f,
                                   const std::vector<std::pair<int, Messung>>& breiten) {
        const Scans sc = scannen(g, f);
        std::vector<std::string> fehler;
        for (const auto& [pixel, messen] : breiten) {
            PruefSurface s(QSizeF(pixel * 25.4 / 96, kBildHoeheMm), 96, false);
            bloecke(s, sc);
            const std::string name = nameVon(g, f) + ", screen " + std::to_string(pixel) + " pixels";
            const auto neu = messen(s, name);
            fehler.insert(fehler.end(), neu.begin(), neu.end());
        }
        return fehler;
    }

    // Whether every bar must keep both its glyphs: a row fuller than its width (sixty aspects in
    // the first years of a century, where the scan stops) leaves them out.
    bool jederBalkenBenannt_ = true;

    // Every case on every birth; the faults of all.
    void pruefe(const std::vector<Zufallsgeburt>& geburten, const std::vector<ZeitgrafikFall>& faelle) {
        std::vector<std::string> fehler;
        for (const Zufallsgeburt& g : geburten)
            for (const ZeitgrafikFall& f : faelle) {
                const auto neu = drucke(g, f);
                fehler.insert(fehler.end(), neu.begin(), neu.end());
            }
        EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);
    }
};

TEST_F(SeitenZeitgrafik, AYearOfTransitsForTheBerlinBirthsAndCrowdedOnes) {
    auto geburten = zufallsGeburten(4);
    geburten.insert(geburten.begin(), {berlin(1, 1, 1980), berlin(4, 2, 1962)});
    pruefe(geburten, {{"TRZ", 1, 2026, 12}});
}

// The München radix of the other time-graphic tests, on the periods they print.
TEST_F(SeitenZeitgrafik, TheMuenchenRadixOnTheTestsPeriods) {
    Zufallsgeburt muenchen = berlin(15, 7, 1985);
    muenchen.ort = QStringLiteral("München");
    pruefe({muenchen}, {{"TRZ", 1, 2024, 12}, {"DRZ", 1, 2025, 12}, {"PUZ", 1, 2024, 12}});
}

TEST_F(SeitenZeitgrafik, TransitsOfPeriodsDrawnFromASeed) {
    const auto geburten = zufallsGeburten(6);
    const auto anfaenge = periodenAnfaenge(3, 57);
    pruefe({geburten[1], geburten[4]},
           {{"TRZ", anfaenge[0].first, anfaenge[0].second, 12}, {"TRZ", anfaenge[1].first, anfaenge[1].second, 36}});
    pruefe({geburten[2]}, {{"TRZ", anfaenge[2].first, anfaenge[2].second, 36}});
}

TEST_F(SeitenZeitgrafik, ThreeYearsOfTransitsForTheCrowdedBerlinBirth) {
    pruefe({berlin(4, 2, 1962)}, {{"TRZ", 1, 2026, 36}});
}

TEST_F(SeitenZeitgrafik, DirectionAndProgressionPeriodsOfOneYear) {
    auto geburten = zufallsGeburten(4);
    geburten.insert(geburten.begin(), berlin(1, 1, 1980));
    const auto anfaenge = periodenAnfaenge(2, 59);
    pruefe(geburten,
           {{"DRZ", anfaenge[0].first, anfaenge[0].second, 12}, {"PRZ", anfaenge[1].first, anfaenge[1].second, 12}});
}

TEST_F(SeitenZeitgrafik, DirectionAndProgressionPeriodsOfTenYears) {
    auto geburten = zufallsGeburten(3);
    geburten.insert(geburten.begin(), {berlin(1, 1, 1980), berlin(4, 2, 1962)});
    const auto anfaenge = periodenAnfaenge(1, 61);
    pruefe(geburten, {{"DRZ", 1, 2026, 120}, {"PRZ", anfaenge[0].first, anfaenge[0].second, 120}});
}

// Titles of 60 letters and more (umlauts, an É, one written as a single word) over every period
// kind: set smaller and cut after a word with "…" in their room beside the birth data and the
// period, they print over nothing and keep off the paper's edge.
TEST_F(SeitenZeitgrafik, LongTitlesOnEveryPeriodKind) {
    const Zufallsgeburt muenchen{15, 7, 1985, QTime(12, 0), QStringLiteral("München"), QStringLiteral("Deutschland")};
    std::vector<std::string> fehler;
    for (const QString& titel :
         {QStringLiteral("Hannelore Großkopf-Württemberger und Jörg-Émile Schäfer-Lüdenscheidt"),
          QStringLiteral("Hannelore Friederike Großkopf-Württemberger und Jörg-Émile Maximilian Schäfer-Lüdenscheidt "
                         "von Überlingen-Nußdorf"),
          QStringLiteral("Großkopfwürttembergerschäferlüdenscheidtmüllerüberlingenhäuslebauer")})
        for (const ZeitgrafikFall& f : {ZeitgrafikFall{"TRZ", 1, 2024, 12}, ZeitgrafikFall{"PRZ", 1, 2025, 12},
                                        ZeitgrafikFall{"DRZ", 1, 2025, 12}, ZeitgrafikFall{"PUZ", 1, 2024, 12}}) {
            const auto neu = drucke(muenchen, f, titel);
            fehler.insert(fehler.end(), neu.begin(), neu.end());
        }
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);
}

// Every period kind in both languages, on births at high latitudes (shipped places and
// coordinates typed by hand) and crowded ones from the generator, under a long title.
TEST_F(SeitenZeitgrafik, EveryPeriodKindInBothLanguagesAtHighLatitudes) {
    std::vector<Zufallsgeburt> geburten = zufallsGeburtenHoch(2);
    for (Zufallsgeburt& g : geburten) ortFuer(g);
    geburten.push_back(zufallsGeburten(1).front());
    const QString titel = QStringLiteral("Þórunn Guðmundsdóttir-Øvergaard und Nguyễn Thị Minh Khai-Lefèvre");
    std::vector<std::string> fehler;
    for (const float sprache : {1.0f, 2.0f}) {
        Config_Parameter.PSingle(Par_Sprache, sprache);
        for (const Zufallsgeburt& g : geburten)
            for (const ZeitgrafikFall& f : {ZeitgrafikFall{"TRZ", 11, 2026, 12}, ZeitgrafikFall{"PRZ", 3, 2025, 120},
                                            ZeitgrafikFall{"DRZ", 7, 2024, 12}, ZeitgrafikFall{"PUZ", 2, 2027, 12}}) {
                auto neu = drucke(g, f, titel);
                for (auto& n : neu) n = (sprache == 2.0f ? "English: " : "German: ") + n;
                fehler.insert(fehler.end(), neu.begin(), neu.end());
            }
    }
    Config_Parameter.PSingle(Par_Sprache, 1.0f);
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);
}

TEST_F(SeitenZeitgrafik, PlanetaryClockOfAYear) {
    const auto anfaenge = periodenAnfaenge(2, 67);
    pruefe({berlin(1, 1, 1980)}, {{"PUZ", 1, 2026, 12},
                                  {"PUZ", anfaenge[0].first, anfaenge[0].second, 12},
                                  {"PUZ", anfaenge[1].first, anfaenge[1].second, 12}});
}

// A century of transits: where the months would stand closer than a millimetre the time axis
// has a line for each year or each tenth year, and right of the line where a scan stopped with a
// full row nothing is drawn but the frame and the line's label; the arrows of a moving point's
// turns stand apart, and no line runs into a glyph. On paper and on the window's picture at 500,
// 800 and 1366 pixels. (The first years of a century fill the rows of the fast points with sixty
// aspects each, more than a few millimetres hold: their bars stand without glyphs, and at 500
// pixels the smallest glyphs are a few pixels high, where the page checker's reading of a glyph's
// ink is finer than the screen's; the page checker reads the paper, as drucke runs it on every
// printed page, and the wider pictures.)
TEST_F(SeitenZeitgrafik, ACenturyOfTransitsCanBeRead) {
    std::vector<Zufallsgeburt> geburten{zufallsGeburten(1, 20270311).front(), zufallsGeburtenHoch(1, 20270311).front()};
    for (Zufallsgeburt& g : geburten) ortFuer(g);
    const auto anfaenge = periodenAnfaenge(2, 71);
    // The measures beyond the page checker's; `seitenpruefung` adds the checker on a picture (the
    // paper has had it in drucke).
    const auto lesbar = [](bool papier, bool seitenpruefung) -> Messung {
        return [=](const PruefSurface& s, const std::string& name) {
            constexpr double kPixel = 25.4 / 96;
            std::vector<std::string> fehler;
            for (const auto& neu : {rasterZuDicht(s, name), hinterDemAbbruch(s, name, QStringLiteral("Berechnet bis")),
                                    pfeileUebereinander(s, name),
                                    papier ? linieAnMarke(s, name, 0.2, 0.1) : linieAnMarke(s, name, kPixel, kPixel),
                                    seitenpruefung ? pruefeSeiten(s, name) : std::vector<std::string>{}})
                fehler.insert(fehler.end(), neu.begin(), neu.end());
            return fehler;
        };
    };
    jederBalkenBenannt_ = false;
    std::vector<std::string> fehler;
    for (size_t i = 0; i < geburten.size(); ++i) {
        const ZeitgrafikFall f{"TRZ", anfaenge[i].first, anfaenge[i].second, 1200};
        for (const auto& neu :
             {drucke(geburten[i], f, QStringLiteral("P Druck"), lesbar(true, false)),
              zeige(geburten[i], f,
                    {{500, lesbar(false, false)}, {800, lesbar(false, true)}, {1366, lesbar(false, true)}})})
            fehler.insert(fehler.end(), neu.begin(), neu.end());
    }
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);
}

// The bars of a direction period run for months: their glyphs stand in the middle of the period,
// often on a month's line. The line stops short of them with paper to spare, as of every label
// in its way, on paper and on the window's picture, where a pixel's pens would close a narrow gap.
TEST_F(SeitenZeitgrafik, MonthLinesKeepClearOfGlyphsOnDirectionPeriods) {
    auto geburten = zufallsGeburten(3, 20270312);
    geburten.push_back(zufallsGeburtenHoch(1, 20270312).front());
    ortFuer(geburten.back());
    const auto anfaenge = periodenAnfaenge(2, 73);
    // The pens: the thinnest on paper, one pixel on the screen, where a pixel of white must stay
    // between the line and the glyph.
    const Messung papier = [](const PruefSurface& s, const std::string& name) {
        return linieAnMarke(s, name, 0.2, 0.1);
    };
    const Messung bildschirm = [](const PruefSurface& s, const std::string& name) {
        constexpr double kPixel = 25.4 / 96;
        auto fehler = pruefeSeiten(s, name);
        const auto neu = linieAnMarke(s, name, kPixel, kPixel);
        fehler.insert(fehler.end(), neu.begin(), neu.end());
        return fehler;
    };
    std::vector<std::string> fehler;
    for (const Zufallsgeburt& g : geburten)
        for (const ZeitgrafikFall& f : {ZeitgrafikFall{"DRZ", anfaenge[0].first, anfaenge[0].second, 12},
                                        ZeitgrafikFall{"DRZ", anfaenge[1].first, anfaenge[1].second, 120}})
            for (const auto& neu : {drucke(g, f, QStringLiteral("P Druck"), papier),
                                    zeige(g, f, {{500, bildschirm}, {800, bildschirm}, {1366, bildschirm}})})
                fehler.insert(fehler.end(), neu.begin(), neu.end());
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);
}

// A date beside its bar's glyphs stands clear of them. Among births and periods drawn from a
// seed, the "5" of "5.6." touched the Sun's glyph on the window's picture of a progression at 500
// and 800 pixels, and dates of a transit touched the glyphs of the Sun, the Moon and others at
// every width: a date kept a third of a millimetre from a glyph's box, the middle of its strokes,
// which on the screen left no pixel of white between their inks. Read off the rendered picture,
// every text keeps a pixel of white from every glyph's ink, on paper 0.2 mm.
TEST_F(SeitenZeitgrafik, DatesStandClearOfTheGlyphsBesideThem) {
    const auto geburten = zufallsGeburten(4, 7);
    const std::pair<Zufallsgeburt, ZeitgrafikFall> faelle[] = {{geburten[2], {"PRZ", 5, 1986, 12}},
                                                               {geburten[0], {"TRZ", 11, 1951, 12}}};
    constexpr double kPapierDpi = 600;
    std::vector<std::string> fehler;
    const auto dazu = [&fehler](const std::vector<std::string>& neu) {
        fehler.insert(fehler.end(), neu.begin(), neu.end());
    };
    for (const auto& [g, f] : faelle) {
        const Scans sc = scannen(g, f);
        for (const int pixel : {500, 800, 1366}) {
            Tintenschichten s(QSize(pixel, static_cast<int>(kBildHoeheMm / 25.4 * 96)), 96, false);
            bloecke(s, sc);
            dazu(s.textAnGlyphe(1.5, nameVon(g, f) + ", screen " + std::to_string(pixel) + " pixels"));
        }
        Tintenschichten papier(
            QSize(static_cast<int>(210 / 25.4 * kPapierDpi), static_cast<int>(297 / 25.4 * kPapierDpi)), kPapierDpi,
            true);
        const auto seite = [&](Tintenschichten& t, int n) {
            dazu(t.textAnGlyphe(0.2 / 25.4 * kPapierDpi, nameVon(g, f) + ", page " + std::to_string(n)));
        };
        papier.seiteFertig = seite;
        ASSERT_TRUE(druckeAuf(papier, g, f, QStringLiteral("P Druck")));
        seite(papier, papier.seite());
    }
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);
}

}  // namespace
}  // namespace morvalen::testing
