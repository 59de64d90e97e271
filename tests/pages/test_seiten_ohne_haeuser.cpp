// Charts without houses beyond the polar circles: a Placidus chart there has no cusps (cusp 1 of
// -1), and every page, the chart window's wheel and the time graphics show it as a chart without
// houses: no cusp or axis line, no house number, no AC or MC label and no degree label of a cusp,
// and no house ingress. Births at 70 and 75 degrees north and 70 degrees south (places typed in by
// hand) and in Tromsø, drawn from a fixed seed, on every shipped layout and kind that draws houses.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <cmath>
#include <map>
#include <random>

#include "../timegraphics/ZeitgrafikFixture.h"
#include "Seitenpruefung.h"
#include "print/Seriendruck.h"
#include "wheel/Grafik.h"
#include "wheel/WheelDrawing.h"
#include "wheel/WheelParts.h"

namespace morvalen::testing {
namespace {

using timegraphics::Trans_Grafik;

// A page checker that also keeps, in the page's own units, the circles, lines and texts drawn
// outside the glyphs: the wheels on the page are found by their circles.
class HausSurface : public PruefSurface {
public:
    using PruefSurface::PruefSurface;

    struct Kreis {
        QPointF c;
        double r;
    };
    struct Text {
        QPointF p;
        QString text;
    };
    std::vector<Kreis> kreise;
    std::vector<std::pair<QPointF, QPointF>> linien;
    std::vector<Text> texte;

    void BeginFigure(const QString& name) override {
        ++tiefe_;
        PruefSurface::BeginFigure(name);
    }
    void EndFigure() override {
        --tiefe_;
        PruefSurface::EndFigure();
    }

protected:
    void drawLine(QPointF a, QPointF b, const Pen& pen) override {
        if (tiefe_ == 0) linien.emplace_back(a, b);
        PruefSurface::drawLine(a, b, pen);
    }
    void drawCircle(QPointF c, double r, const Pen& pen, std::optional<platform::RgbColor> fill) override {
        if (tiefe_ == 0) kreise.push_back({c, r});
        PruefSurface::drawCircle(c, r, pen, fill);
    }
    void drawText(QPointF topLeft, const QString& text, platform::RgbColor color) override {
        if (tiefe_ == 0) texte.push_back({topLeft, text});
        PruefSurface::drawText(topLeft, text, color);
    }

private:
    int tiefe_ = 0;
};

// A wheel on a page: its centre and its zodiac ring's outer and inner circle and the middle circle.
struct Rad {
    QPointF c;
    double aussen = 0, tierkreisInnen = 0, mitte = 0;
};

// The wheels of a page: the centres that three or more circles of different radius share.
std::vector<Rad> raeder(const HausSurface& s) {
    std::vector<Rad> r;
    std::vector<bool> gesehen(s.kreise.size());
    for (size_t i = 0; i < s.kreise.size(); ++i) {
        if (gesehen[i]) continue;
        std::vector<double> radien;
        for (size_t k = i; k < s.kreise.size(); ++k) {
            const QPointF d = s.kreise[k].c - s.kreise[i].c;
            if (std::hypot(d.x(), d.y()) > 1e-3 * s.kreise[i].r) continue;
            gesehen[k] = true;
            if (std::none_of(radien.begin(), radien.end(),
                             [&](double x) { return std::abs(x - s.kreise[k].r) < 1e-3 * x; }))
                radien.push_back(s.kreise[k].r);
        }
        if (radien.size() < 3) continue;
        std::sort(radien.rbegin(), radien.rend());
        r.push_back({s.kreise[i].c, radien[0], radien[1], radien.back()});
    }
    return r;
}

double abstand(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

// What of the houses the wheels of a page show: a line along a radius from the middle circle
// outwards (a cusp or an axis), a house number inside the zodiac ring, an "AC" or "MC" label, a
// degree label that is no point's (`punkte`: the degree texts of the points the page shows).
// Empty for a page that shows no houses; `name` heads each line.
std::vector<std::string> haeuserAufDerSeite(const HausSurface& s, const std::string& name,
                                            const QSet<QString>& punkte) {
    std::vector<std::string> fehler;
    const std::vector<Rad> alle = raeder(s);
    if (alle.empty()) fehler.push_back(name + ": no wheel found");
    static const QRegularExpression hausnummer(QStringLiteral("^(1[0-2]|[1-9])$"));
    static const QRegularExpression grad(QStringLiteral("^-?\\d{1,2}°\\d\\d'( R)?$"));
    for (const Rad& w : alle) {
        const double spalt = w.tierkreisInnen - w.mitte;
        for (const auto& [a, b] : s.linien) {
            const double ra = abstand(a, w.c), rb = abstand(b, w.c);
            const QPointF d = b - a;
            const double laenge = std::hypot(d.x(), d.y());
            if (laenge < 0.3 * spalt) continue;
            // The distance of the line through a and b from the centre.
            const double quer = std::abs(d.x() * (w.c.y() - a.y()) - d.y() * (w.c.x() - a.x())) / laenge;
            if (quer < 0.01 * w.tierkreisInnen && std::min(ra, rb) <= w.mitte + 0.25 * spalt &&
                std::max(ra, rb) >= w.mitte + 0.6 * spalt)
                fehler.push_back(name + ": a cusp or axis line from radius " + std::to_string(std::min(ra, rb)) +
                                 " to " + std::to_string(std::max(ra, rb)));
        }
        for (const HausSurface::Text& t : s.texte) {
            const QString x = t.text.trimmed();
            const double r = abstand(t.p, w.c);
            if (r < w.tierkreisInnen && hausnummer.match(x).hasMatch())
                fehler.push_back(name + ": house number \"" + x.toStdString() + "\"");
            if (r > 2 * w.aussen) continue;
            if (x == QLatin1String("AC") || x == QLatin1String("MC"))
                fehler.push_back(name + ": axis label \"" + x.toStdString() + "\"");
            if (grad.match(x).hasMatch() && !punkte.contains(x.section(QLatin1Char(' '), 0, 0)))
                fehler.push_back(name + ": degree label \"" + x.toStdString() + "\" of no point");
        }
    }
    return fehler;
}

// The degree texts of the active points of a chart and of its reference charts.
void punkteVon(const clHoroskop* h, QSet<QString>& punkte, bool mitReferenzen = true) {
    if (!h) return;
    for (int p = 1; p <= h->Max_Planet(); ++p)
        if (h->Planet_aktiv(p)) punkte.insert(Print::Gradtext(h->Planet_Laenge(p)));
    if (!mitReferenzen) return;
    for (int n = 1; n <= 2; ++n) punkteVon(h->Referenz_ohne_Meldung(n), punkte, false);
}

// A birth beyond a polar circle.
struct PolarGeburt {
    int tag, monat, jahr;
    QTime zeit;
    QString ort;
};

// The places of the polar births: Tromsø of the shipped places and three typed in by hand.
struct PolarOrt {
    const char* name;
    bool eingegeben;        // typed in: added to the places for the test
    double laenge, breite;  // west and north positive
};
constexpr PolarOrt kPolarOrte[] = {{"Tromsø", false, 0, 0},
                                   {"Eingabe 70 N", true, -25.0, 70.0},
                                   {"Eingabe 75 N", true, -20.0, 75.0},
                                   {"Eingabe 70 S", true, -12.0, -70.0}};

// `anzahl` births over 1900-2040 at every hour, drawn from a fixed seed; birth i stands at place
// i % 4, so births i and i + 4 share their place.
std::vector<PolarGeburt> polarGeburten(int anzahl, unsigned seed = 20261216) {
    std::mt19937 zufall(seed);
    auto bis = [&zufall](int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall); };
    std::vector<PolarGeburt> g;
    for (int i = 0; i < anzahl; ++i)
        g.push_back({bis(1, 28), bis(1, 12), bis(1900, 2040), QTime(bis(0, 23), bis(0, 59)),
                     QString::fromUtf8(kPolarOrte[i % 4].name)});
    return g;
}

class SeitenOhneHaeuser : public ZeitgrafikTest {
protected:
    void SetUp() override {
        ZeitgrafikTest::SetUp();
        Print::Seitenteile_einsetzen();
        // The hand-typed places, in the zone of Norway.
        for (const PolarOrt& o : kPolarOrte) {
            if (!o.eingegeben) continue;
            QSqlQuery q(db::handle(db::DB_Orte));
            q.prepare(
                QStringLiteral("INSERT INTO Ort (Name, Land_ID, Zeitzone_ID, \"Länge\", \"Breite\", "
                               "\"Priorität\") VALUES (?, 167, 15, ?, ?, 10)"));
            q.addBindValue(QString::fromUtf8(o.name));
            q.addBindValue(o.laenge);
            q.addBindValue(o.breite);
            ASSERT_TRUE(q.exec());
        }
    }
    void TearDown() override {
        wheel::Grafik::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ZeitgrafikTest::TearDown();
    }

    // Horoskop_akt, of kind `code` with its references as set, computed for birth g at its place
    // (or at `ort` when named) and stored when `speichern`. A Placidus chart beyond the polar
    // circles says that it has no houses; that and the Luzifer notice are the only messages.
    long polar(const QString& name, const char* code, const PolarGeburt& g, bool speichern,
               const QString& ort = QString()) {
        Ort_Daten od;
        od.Ort = ort.isEmpty() ? g.ort : ort;
        od.Land = od.Ort == QStringLiteral("München") ? QStringLiteral("Deutschland") : QStringLiteral("Norwegen");
        EXPECT_GE(DBService2::Find_Ort(od), 1) << od.Ort.toStdString();
        Horoskop_akt.Typ_ID(art(code));
        Horoskop_akt.Name(name);
        Horoskop_akt.Tag(g.tag);
        Horoskop_akt.Monat(g.monat);
        Horoskop_akt.Jahr(g.jahr);
        Horoskop_akt.zeit(g.zeit);
        Horoskop_akt.Ort_ID(od.Ort_ID);
        Horoskop_akt.Ort(od.Ort);
        Horoskop_akt.Land(od.Land);
        Horoskop_akt.Sommerzeit(0);
        Horoskop_akt.Haeusersystem_ID(1);  // Placidus
        Horoskop_akt.Ordner_ID(1);
        Horoskop_akt.Rechne_Horoskop(speichern);
        for (const auto& m : messages.messages())
            EXPECT_TRUE(m.text.endsWith(QStringLiteral("Luzifer kann nicht berechnet werden.")) ||
                        m.text == QStringLiteral("Häuser für diese Breite nicht berechenbar"))
                << m.text.toStdString();
        messages.clear();
        Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
        return Horoskop_akt.id();
    }
    long polarRadix(const PolarGeburt& g, const QString& name = QStringLiteral("P")) {
        Reset_Horoskop_akt();
        Horoskop_akt.New_Horoskop();
        const long id = polar(name, "RAD", g, true);
        EXPECT_GT(id, 0);
        EXPECT_LT(Horoskop_akt.Haus_Laenge(1), 0) << "a polar Placidus radix has no cusps";
        Reset_Horoskop_akt();
        return id;
    }
    // Horoskop_akt as a chart of `code` on the stored radix (and partner) for the day of birth g,
    // at `ort` (the radix's place when empty).
    void aufPolar(const char* code, long radix, long partner, const PolarGeburt& g, const QString& ort = QString()) {
        Reset_Horoskop_akt();
        Horoskop_akt.Typ_ID(art(code));
        Horoskop_akt.New_Horoskop();
        Horoskop_akt.Add_Referenz(radix, true);
        if (partner) Horoskop_akt.Add_Referenz(partner, false);
        polar(QStringLiteral("%1 P").arg(QLatin1String(code)), code, g, false, ort);
    }
};

// What the wheel crosses on purpose (the aspect lines under the planets' labels), as the other
// page checks allow it.
Pruefregeln wheelAbsichten() {
    Pruefregeln r;
    r.absichten.push_back({Absicht::LinieDurchText, QStringLiteral("\\d{1,2}|\\d{1,2}°\\d\\d'( R)?"),
                           QStringLiteral("aspect lines pass the planets' labels"), QStringLiteral("Chord")});
    return r;
}

// Every kind that draws houses, on every single-chart layout: the inner chart without houses, and
// the outer one too, or the outer chart's place where houses exist (München).
TEST_F(SeitenOhneHaeuser, ChartPagesOfEveryLayoutAndKind) {
    const std::vector<PolarGeburt> g = polarGeburten(12);
    std::vector<long> radix;
    for (size_t i = 0; i < g.size(); ++i) radix.push_back(polarRadix(g[i], QStringLiteral("P%1").arg(i + 1)));
    const QString muenchen = QStringLiteral("München");
    struct Fall {
        std::string name;
        std::function<void(size_t)> rechnen;
    };
    const Fall faelle[] = {
        {"RAD",
         [&](size_t i) {
             Reset_Horoskop_akt();
             Horoskop_akt.Load_Horoskop(radix[i]);
             Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
         }},
        {"TRA", [&](size_t i) { aufPolar("TRA", radix[i], 0, g[(i + 5) % g.size()]); }},
        {"TRA in München", [&](size_t i) { aufPolar("TRA", radix[i], 0, g[(i + 5) % g.size()], muenchen); }},
        {"PRO", [&](size_t i) { aufPolar("PRO", radix[i], 0, g[(i + 5) % g.size()]); }},
        {"DIR", [&](size_t i) { aufPolar("DIR", radix[i], 0, g[(i + 5) % g.size()]); }},
        {"SOL", [&](size_t i) { aufPolar("SOL", radix[i], 0, g[(i + 5) % g.size()]); }},
        {"SYN", [&](size_t i) { aufPolar("SYN", radix[i], radix[(i + 4) % g.size()], g[i]); }},
        {"COM", [&](size_t i) { aufPolar("COM", radix[i], radix[(i + 4) % g.size()], g[i]); }},
        {"KST", [&](size_t i) { aufPolar("KST", radix[i], radix[(i + 4) % g.size()], g[i]); }},
    };
    std::vector<std::string> fehler;
    std::map<std::string, int> geprueft;
    for (const Fall& f : faelle)
        for (size_t i = 0; i < g.size(); i += 3)
            for (long layout : einzelLayouts()) {
                const std::string name = f.name + " of " + g[i].ort.toStdString() + " " + std::to_string(g[i].tag) +
                                         "." + std::to_string(g[i].monat) + "." + std::to_string(g[i].jahr) +
                                         ", layout " + std::to_string(layout);
                vergessen();
                Print::Seitenteile_einsetzen();
                f.rechnen(i);
                const wheel::WheelCharts charts = wheel::pickWheelCharts();
                ASSERT_NE(charts.inner, nullptr) << name;
                // Only the charts that lack their houses here: a solar return or a synastry
                // partner may have them.
                if (charts.inner->Haus_Laenge(1) >= 0) continue;
                ++geprueft[f.name];
                HausSurface s;
                if (!Print::Print_Grafik(s, layout, QStringLiteral("Druckprobe")))
                    fehler.push_back(name + ": not printed");
                EXPECT_EQ(messages.count(), 0) << name;
                messages.clear();
                QSet<QString> punkte;
                punkteVon(&Horoskop_akt, punkte);
                const auto seite = pruefeSeiten(s, name, wheelAbsichten());
                fehler.insert(fehler.end(), seite.begin(), seite.end());
                const auto haeuser = haeuserAufDerSeite(s, name, punkte);
                fehler.insert(fehler.end(), haeuser.begin(), haeuser.end());
                // The planet table of a chart without houses is titled geocentric alone.
                const clHoroskop* tabelle = f.name == "SYN" ? charts.inner : &Horoskop_akt;
                if (tabelle->Haus_Laenge(1) < 0)
                    for (const HausSurface::Text& t : s.texte)
                        if (t.text.startsWith(QLatin1String("Geozentr. /")))
                            fehler.push_back(name + ": planet table titled \"" + t.text.toStdString() + "\"");
            }
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);
    for (const Fall& f : faelle) EXPECT_GT(geprueft[f.name], 0) << f.name;
}

// Both serial sheets, with radix, transit, synastry and solar return charts of the polar births.
TEST_F(SeitenOhneHaeuser, SerialSheets) {
    const std::vector<PolarGeburt> g = polarGeburten(8, 7);
    std::vector<long> radix;
    for (size_t i = 0; i < g.size(); ++i) radix.push_back(polarRadix(g[i], QStringLiteral("Q%1").arg(i + 1)));
    std::vector<long> ids = {radix[0], radix[1]};
    aufPolar("TRA", radix[2], 0, g[6]);
    Horoskop_akt.Rechne_Horoskop(true);
    ids.push_back(Horoskop_akt.id());
    aufPolar("SYN", radix[3], radix[7], g[3]);
    Horoskop_akt.Rechne_Horoskop(true);
    ids.push_back(Horoskop_akt.id());
    messages.clear();
    QSet<QString> punkte;
    for (long id : ids) {
        clHoroskop h;
        h.Load_Horoskop(id);
        punkteVon(&h, punkte);
    }
    std::vector<std::string> fehler;
    for (const long layout : {5L, 6L}) {
        vergessen();
        Print::Seitenteile_einsetzen();
        ASSERT_NE(Config_Druckbilder.Load_Druckbild(layout), 0) << layout;
        HausSurface s(Config_Druckbilder.Querformat ? QSizeF(297, 210) : QSizeF(210, 297));
        Seriendruck::Serie_zeichnen(s, ids);
        EXPECT_EQ(messages.count(), 0);
        messages.clear();
        const std::string name = "serial layout " + std::to_string(layout);
        const auto seite = pruefeSeiten(s, name, wheelAbsichten());
        fehler.insert(fehler.end(), seite.begin(), seite.end());
        const auto haeuser = haeuserAufDerSeite(s, name, punkte);
        fehler.insert(fehler.end(), haeuser.begin(), haeuser.end());
        EXPECT_GE(raeder(s).size(), 2u) << name;
    }
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);
}

// The chart window's wheel of radix, transit and synastry charts, drawn at a small and a large
// size, and the window itself: no axis has a hot spot.
TEST_F(SeitenOhneHaeuser, ChartWindowWheel) {
    const std::vector<PolarGeburt> g = polarGeburten(8, 11);
    std::vector<long> radix;
    for (size_t i = 0; i < g.size(); ++i) radix.push_back(polarRadix(g[i], QStringLiteral("R%1").arg(i + 1)));
    std::vector<std::string> fehler;
    for (size_t i = 0; i < g.size(); ++i)
        for (const char* code : {"RAD", "TRA", "SYN"}) {
            vergessen();
            if (std::string(code) == "RAD") {
                Reset_Horoskop_akt();
                Horoskop_akt.Load_Horoskop(radix[i]);
                Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
            } else {
                aufPolar(code, radix[i], std::string(code) == "SYN" ? radix[(i + 4) % g.size()] : 0,
                         g[(i + 3) % g.size()]);
            }
            for (const int pixel : {500, 800}) {
                const double mm = pixel * 25.4 / 96;
                HausSurface s(QSizeF(mm, mm), 96, false);
                wheel::WheelDrawing wheel;
                wheel.Draw_Chart(s);
                EXPECT_EQ(messages.count(), 0);
                messages.clear();
                const std::string name =
                    std::string(code) + " of " + g[i].ort.toStdString() + ", " + std::to_string(pixel) + " px";
                const auto seite = pruefeSeiten(s, name, wheelAbsichten());
                fehler.insert(fehler.end(), seite.begin(), seite.end());
                const auto haeuser = haeuserAufDerSeite(s, name, {});
                fehler.insert(fehler.end(), haeuser.begin(), haeuser.end());
            }
        }
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);

    Reset_Horoskop_akt();
    Horoskop_akt.Load_Horoskop(radix[0]);
    QMdiArea flaeche;
    flaeche.resize(1200, 800);
    flaeche.show();
    wheel::Grafik* w = wheel::Grafik::Show(&flaeche);
    ASSERT_NE(w, nullptr);
    wheel::WheelDrawing& d = w->Drawing();
    ASSERT_GT(d.Hotspots().Count(), 0);
    // The axes' hot spots come before the points' in the list: a click anywhere finds them first.
    const wheel::WheelMeasures& m = d.Measures();
    const float schritt = m.hotSpotSide() / 3;
    QSet<QString> gefunden;
    for (float y = 0; y < 2.2f * m.centreY; y += schritt)
        for (float x = 0; x < 2 * m.centreX; x += schritt)
            gefunden.insert(d.Find(x, y).section(QLatin1Char(' '), 0, 0));
    EXPECT_GE(gefunden.size(), 5) << "the points answer a click";
    EXPECT_FALSE(gefunden.contains(QStringLiteral("Aszendent")));
    EXPECT_FALSE(gefunden.contains(QStringLiteral("Medium")));
    wheel::Grafik::Unload();
}

// Transits and directions of a year for the polar births: the ingress band names no house, where
// the same graphics of a radix with houses name them.
TEST_F(SeitenOhneHaeuser, TimeGraphicsHaveNoHouseIngress) {
    static const QRegularExpression haus(QStringLiteral("^\\d{1,2}$"));
    const auto zeitgrafik = [&](long radix, const char* code) {
        vergessen();
        Reset_Horoskop_akt();
        Horoskop_akt.Typ_ID(art(code));
        Horoskop_akt.Add_Referenz(radix, true);
        Horoskop_akt.id(0);
        Zeitraum_Monat_von = 1;
        Zeitraum_Jahr_von = 2026;
        Zeitraum_Monat_bis = 12;
        Zeitraum_Jahr_bis = 2026;
        Zeitraum_Richtung = QStringLiteral("progressiv");
        Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
        messages.clear();
        auto s = std::make_unique<HausSurface>();
        Trans_Grafik* w = Trans_Grafik::Show(nullptr);
        EXPECT_NE(w, nullptr);
        if (w) w->Print_auf(*s, QStringLiteral("P Druck"));
        Trans_Grafik::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        messages.clear();
        QStringList haeuser;
        for (const HausSurface::Text& t : s->texte)
            if (haus.match(t.text.trimmed()).hasMatch()) haeuser << t.text;
        return std::make_pair(std::move(s), haeuser);
    };
    std::vector<std::string> fehler;
    for (const PolarGeburt& geburt : polarGeburten(4, 13))
        for (const char* code : {"TRZ", "DRZ"}) {
            const auto [s, haeuser] = zeitgrafik(polarRadix(geburt), code);
            const std::string name = std::string(code) + " for " + geburt.ort.toStdString();
            const auto seite = pruefeSeiten(*s, name);
            fehler.insert(fehler.end(), seite.begin(), seite.end());
            if (!haeuser.isEmpty())
                fehler.push_back(name + ": house ingresses \"" + haeuser.join(QStringLiteral("\", \"")).toStdString() +
                                 "\"");
        }
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);

    const long muenchen = radixSpeichern(QStringLiteral("Anna"), 15, 7, 1985, QTime(12, 0));
    for (const char* code : {"TRZ", "DRZ"}) EXPECT_FALSE(zeitgrafik(muenchen, code).second.isEmpty()) << code;
}

}  // namespace
}  // namespace morvalen::testing
