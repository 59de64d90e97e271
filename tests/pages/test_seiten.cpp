// Every printed page readable: the page checker over the chart page of every shipped layout and
// kind (for one birth and for sixteen crowded ones), the serial sheets of two and of four charts,
// the rhythm print, the astro-map, the midpoints and the distribution diagrams (the time graphics
// have their own file). A page fails when a text prints over a text or a glyph, a line crosses a
// text, or a pen is thinner than 0.1 mm on paper.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QRegularExpression>

#include "../timegraphics/ZeitgrafikFixture.h"
#include "Seitenpruefung.h"
#include "Zufallsgeburten.h"
#include "analysis/FormGeo.h"
#include "analysis/fDiagram.h"
#include "analysis/fHalbsummen.h"
#include "config/clCParameter.h"
#include "print/Seriendruck.h"
#include "timegraphics/fRh7.h"
#include "wheel/WheelDrawing.h"
#include "wheel/WheelParts.h"

namespace morvalen::testing {
namespace {

class Seiten : public ZeitgrafikTest {
protected:
    void SetUp() override {
        ZeitgrafikTest::SetUp();
        Print::Seitenteile_einsetzen();
    }
    void TearDown() override {
        analysis::fHalbsummen::Druck_Hook() = nullptr;
        analysis::fHalbsummen::Unload();
        analysis::fDiagram::Unload();
        analysis::FormGeo::Unload();
        timegraphics::fRh7::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete flaeche_;
        ZeitgrafikTest::TearDown();
    }

    QMdiArea* flaeche() {
        if (!flaeche_) {
            flaeche_ = new QMdiArea;
            flaeche_->resize(1200, 800);
            flaeche_->show();
        }
        return flaeche_;
    }

    // A chart of `code` on the stored München radix (and Bert's for two partners), computed for
    // 1 March 2024, 9:30.
    void abgeleitet(const char* code, bool zweiPartner) {
        const long anna = radixSpeichern(QStringLiteral("Anna"), 15, 7, 1985, QTime(12, 0));
        const long bert = zweiPartner ? radixSpeichern(QStringLiteral("Bert"), 3, 11, 1979, QTime(6, 45)) : 0;
        Horoskop_akt.Typ_ID(art(code));
        Horoskop_akt.New_Horoskop();
        Horoskop_akt.Add_Referenz(anna, true);
        if (bert) Horoskop_akt.Add_Referenz(bert, false);
        rechne(QStringLiteral("%1 Anna").arg(QLatin1String(code)), code, 1, 3, 2024, QTime(9, 30), false);
    }

    // Birth i of the births the crowded checks draw on: München, 1930 to 2009.
    struct Geburt {
        int tag, monat, jahr;
        QTime zeit;
    };
    static Geburt geburtsdaten(int i) {
        return {1 + (i * 7) % 28, 1 + (i * 5) % 12, 1930 + (i * 13) % 80, QTime(i * 7 % 24, (i * 17) % 60)};
    }
    // Birth i saved as `name`.
    long geburt(int i, const QString& name = QStringLiteral("P")) {
        const Geburt g = geburtsdaten(i);
        return radixSpeichern(name, g.tag, g.monat, g.jahr, g.zeit);
    }
    // Horoskop_akt as the radix of birth i, unsaved.
    void geburtAlsRadix(int i) {
        const Geburt g = geburtsdaten(i);
        Reset_Horoskop_akt();
        Horoskop_akt.New_Horoskop();
        rechne(QStringLiteral("P"), "RAD", g.tag, g.monat, g.jahr, g.zeit, false);
    }
    // Horoskop_akt as a transit on birth i, on a day of 2020-2027 that goes with i.
    void geburtMitTransit(int i) {
        aufRadix("TRA", geburt(i), QStringLiteral("TRA P"), 1 + i % 28, 1 + i % 12, 2020 + i % 8);
    }

    // Judges the faults of the recorded pages.
    static void bewerte(const std::vector<std::string>& fehler) { EXPECT_TRUE(fehler.empty()) << fehlerText(fehler); }

    // The faults of the chart page of every shipped layout and kind, and of the serial page of
    // four charts.
    std::vector<std::string> alleChartSeiten();
    std::vector<std::string> vierUp();

    // The births of the generator, stored, and Horoskop_akt as a chart of kind `code` on birth i
    // of them (with birth i + 1 as the second partner), on a day of 2020-2027 that goes with i.
    std::vector<long> zufallsIds(int anzahl = 20) {
        std::vector<long> ids;
        const std::vector<Zufallsgeburt> g = zufallsGeburten(anzahl);
        for (size_t i = 0; i < g.size(); ++i) ids.push_back(geburtSpeichern(g[i], QStringLiteral("Z%1").arg(i + 1)));
        return ids;
    }
    void zufallsChart(const std::string& code, const std::vector<long>& ids, size_t i) {
        const long a = ids[i % ids.size()], b = ids[(i + 1) % ids.size()];
        const QString name = QStringLiteral("%1 Z%2").arg(QString::fromStdString(code)).arg(i + 1);
        Reset_Horoskop_akt();
        if (code == "RAD" || code == "HOR") {
            Horoskop_akt.Load_Horoskop(a);
            if (code == "HOR") {
                Config_Horoskopart.Store = QStringLiteral("Radix");
                Horoskop_akt.Typ_ID(art("HOR"));
                Horoskop_akt.Rechne_Horoskop(false);
            }
            messages.clear();
            Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
        } else if (code == "SYN") {
            synastrie(a, b, name);
        } else {
            Horoskop_akt.Typ_ID(art(code.c_str()));
            Horoskop_akt.New_Horoskop();
            Horoskop_akt.Add_Referenz(a, true);
            if (code == "COM" || code == "KST") Horoskop_akt.Add_Referenz(b, false);
            rechne(name, code.c_str(), 1 + static_cast<int>(i * 3) % 28, 1 + static_cast<int>(i * 5) % 12,
                   2020 + static_cast<int>(i) % 8, QTime(9, 30), false);
        }
    }

    // Every single-chart layout with Horoskop_akt as set by `rechnen` for each of `anzahl` births:
    // the faults of the pages, and the points whose glyphs print farther from their longitude than
    // the ring's sideways reach.
    std::vector<std::string> zufallsSeiten(const std::string& code, const std::function<void(size_t)>& rechnen,
                                           size_t anzahl);

    QMdiArea* flaeche_ = nullptr;
};

// What the chart wheel draws across its own labels on purpose: the aspect lines run from rim to
// rim of the inner circle, through the house numbers that stand in it. Nothing else: the planets
// with their degree labels are drawn over the lines on a ground of their own, the lines stop at
// the cusps' degree labels, and on every kind the cusp lines and axes keep off labels and glyphs.
Pruefregeln wheelAbsichten(const QString& /*art*/) {
    Pruefregeln r;
    r.absichten.push_back({Absicht::LinieDurchText, QStringLiteral("\\d{1,2}"),
                           QStringLiteral("aspect lines pass the house numbers"), QStringLiteral("Chord")});
    // The ten-degree ticks end beside the sign glyphs, at most at a corner of their box, where a
    // large sign has no ink (the sign ring's own test looks at the lines across a sign).
    r.absichten.push_back({Absicht::LinieDurchGlyphe, QStringLiteral("Wingdings .*"),
                           QStringLiteral("ticks of the degree scale beside a sign"), QStringLiteral("Line"), 3.0});
    return r;
}

// The points of the page just printed whose glyph box stands farther from the point's longitude
// than the placement ring may shift it sideways: the inner ring against the inner chart, the
// outer ring against the outer chart.
std::vector<std::string> ausserReichweite(const std::string& name) {
    const Print::Druckseite& seite = Print::Seite();
    const wheel::WheelCharts charts = wheel::pickWheelCharts();
    const wheel::WheelFrame f{QPointF(seite.m.Mitte_X, seite.m.Mitte_Y), charts.reference};
    std::vector<std::string> fehler;
    const auto pruefe = [&](const clPosKreis* ring, const clHoroskop* chart, const char* welcher) {
        if (!ring || !chart) return;
        for (std::int16_t k = 1; k <= ring->Count(); ++k) {
            float xm = 0, ym = 0, x0 = 0, y0 = 0;
            QVariant data;
            ring->Get_Object(k, xm, ym, x0, y0, data);
            const int p = data.toInt();
            if (p < 1 || p > 14 || (xm == 0 && ym == 0)) continue;
            const double soll = f.angle(chart->Planet_Laenge(p));
            const double d = std::remainder(std::atan2(ym, -xm) - soll, 2 * M_PI);
            if (std::abs(d) > ring->maxShift + 1e-4)
                fehler.push_back(name + ": " + welcher + " point " + std::to_string(p) + " printed " +
                                 std::to_string(d * 180 / M_PI) + " degrees from its longitude");
        }
    };
    pruefe(seite.PosKreis_innen.get(), charts.inner, "inner");
    pruefe(seite.PosKreis_aussen.get(), charts.outer, "outer");
    return fehler;
}

// Every page passes whole: among what it checks, however wide the layout's fonts, no ring of
// the wheel runs through the degrees of AC and DC at the axis ends or the house numbers next to
// the middle circle, on any page of one chart or of four.
TEST_F(Seiten, ChartPageOfEveryLayoutAndKind) { bewerte(alleChartSeiten()); }

TEST_F(Seiten, FourChartSerialPage) { bewerte(vierUp()); }

std::vector<std::string> Seiten::alleChartSeiten() {
    const std::vector<long> ids = einzelLayouts();
    EXPECT_GE(ids.size(), 4u);
    struct Fall {
        const char* art;
        std::function<void()> rechnen;
    };
    const Fall faelle[] = {
        {"RAD", [this] { muenchenRadix(); }},          {"TRA", [this] { muenchenTransit(); }},
        {"PRO", [this] { abgeleitet("PRO", false); }}, {"DIR", [this] { abgeleitet("DIR", false); }},
        {"SOL", [this] { abgeleitet("SOL", false); }}, {"SYN", [this] { muenchenSynastrie(); }},
        {"COM", [this] { abgeleitet("COM", true); }},  {"KST", [this] { abgeleitet("KST", true); }},
        {"HOR", [this] { muenchenHorizont(); }},
    };
    std::vector<std::string> fehler;
    for (const Fall& f : faelle) {
        for (long id : ids) {
            const std::string name = std::string(f.art) + " page, layout " + std::to_string(id);
            SCOPED_TRACE(name);
            vergessen();
            Print::Seitenteile_einsetzen();
            f.rechnen();
            PruefSurface s;
            if (!Print::Print_Grafik(s, id, QStringLiteral("Druckprobe"))) fehler.push_back(name + ": not printed");
            EXPECT_EQ(messages.count(), 0);
            messages.clear();
            const auto seite = pruefeSeiten(s, name, wheelAbsichten(QString::fromLatin1(f.art)));
            fehler.insert(fehler.end(), seite.begin(), seite.end());
        }
    }
    return fehler;
}

std::vector<std::string> Seiten::vierUp() {
    std::vector<long> ids;
    const int tage[] = {15, 3, 21, 9};
    for (int i = 0; i < 4; ++i)
        ids.push_back(radixSpeichern(QStringLiteral("Person %1").arg(i + 1), tage[i], 1 + 3 * i, 1960 + 9 * i,
                                     QTime(6 + 4 * i, 15)));
    if (Config_Druckbilder.Load_Druckbild(6) == 0) return {"4-up serial page: layout 6 missing"};
    PruefSurface s;  // "4 Horoskope im Hochformat"
    Seriendruck::Serie_zeichnen(s, ids);
    EXPECT_EQ(messages.count(), 0);
    return pruefeSeiten(s, "4-up serial page", wheelAbsichten(QStringLiteral("RAD")));
}

// Both serial layouts, two charts across a landscape sheet and four on a portrait one, with
// twenty more births of 1930-2009.
TEST_F(Seiten, SerialSheetsOfTwoAndFourCharts) {
    std::vector<std::string> fehler;
    for (const long layout : {5L, 6L}) {
        for (int satz = 0; satz < 5; ++satz) {
            std::vector<long> ids;
            for (int i = satz * 4; i < satz * 4 + 4; ++i)
                ids.push_back(geburt(i, QStringLiteral("Person %1").arg(i + 1)));
            vergessen();
            Print::Seitenteile_einsetzen();
            ASSERT_NE(Config_Druckbilder.Load_Druckbild(layout), 0) << layout;
            PruefSurface s(Config_Druckbilder.Querformat ? QSizeF(297, 210) : QSizeF(210, 297));
            Seriendruck::Serie_zeichnen(s, ids);
            EXPECT_EQ(messages.count(), 0);
            messages.clear();
            const auto seite =
                pruefeSeiten(s, "serial layout " + std::to_string(layout) + ", sheet " + std::to_string(satz + 1),
                             wheelAbsichten(QStringLiteral("RAD")));
            fehler.insert(fehler.end(), seite.begin(), seite.end());
        }
    }
    bewerte(fehler);
}

// In the printed aspect grid no orb's digits touch their cell's glyph: on the chart page of every
// layout for one and two rings, and on the serial page whose cells are smallest.
TEST_F(Seiten, AspectGridOrbsKeepOffTheirGlyphs) {
    std::vector<std::string> fehler;
    const auto orbUeberGlyphe = [&](const std::vector<std::string>& seite) {
        static const QRegularExpression orb(QStringLiteral("text \"\\d+,\\d\" .* over aspect "));
        for (const std::string& f : seite)
            if (orb.match(QString::fromStdString(f)).hasMatch()) fehler.push_back(f);
    };
    const struct {
        const char* art;
        std::function<void()> rechnen;
    } faelle[] = {{"RAD", [this] { muenchenRadix(); }},
                  {"TRA", [this] { muenchenTransit(); }},
                  {"SYN", [this] { muenchenSynastrie(); }}};
    for (const auto& f : faelle) {
        for (long id : einzelLayouts()) {
            const std::string name = std::string(f.art) + " page, layout " + std::to_string(id);
            vergessen();
            Print::Seitenteile_einsetzen();
            f.rechnen();
            PruefSurface s;
            ASSERT_TRUE(Print::Print_Grafik(s, id, QStringLiteral("Druckprobe"))) << name;
            orbUeberGlyphe(pruefeSeiten(s, name, wheelAbsichten(QString::fromLatin1(f.art))));
        }
    }
    std::vector<long> ids;
    for (int i = 0; i < 4; ++i)
        ids.push_back(radixSpeichern(QStringLiteral("Person %1").arg(i + 1), 15 - 3 * i, 1 + 3 * i, 1960 + 9 * i,
                                     QTime(6 + 4 * i, 15)));
    ASSERT_NE(Config_Druckbilder.Load_Druckbild(6), 0);
    PruefSurface s;
    Seriendruck::Serie_zeichnen(s, ids);
    orbUeberGlyphe(pruefeSeiten(s, "4-up serial page", wheelAbsichten(QStringLiteral("RAD"))));
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler, fehler.size());
}

// More charts than the one of each kind: births of 1930-2009 in München whose points crowd the
// rings, a cusp or an axis (glyphs whose strokes pass their nominal size, houses a few degrees
// wide, planets at the AC beside its label, labels beside the head block), each as radix,
// transit, solar return and synastry on every shipped layout.
TEST_F(Seiten, CrowdedChartsOfEveryKindOnEveryLayout) {
    const std::vector<long> ids = einzelLayouts();
    std::vector<std::string> fehler;
    for (const int i : {0, 3, 7, 9, 19, 20, 22, 24, 28, 30, 32, 47, 49, 56, 58, 68}) {
        const struct {
            const char* art;
            std::function<void()> rechnen;
        } faelle[] = {
            {"RAD", [&] { geburtAlsRadix(i); }},
            {"TRA", [&] { geburtMitTransit(i); }},
            {"SOL", [&] { aufRadix("SOL", geburt(i), QStringLiteral("SOL P"), 1, 3, 2024); }},
            {"SYN",
             [&] {
                 const long a = geburt(i);
                 const long b = radixSpeichern(QStringLiteral("Q"), 1 + (i * 11) % 28, 1 + (i * 7) % 12,
                                               1940 + (i * 17) % 70, QTime((i * 5) % 24, 10));
                 synastrie(a, b, QStringLiteral("P und Q"));
             }},
        };
        for (const auto& f : faelle)
            for (long id : ids) {
                const std::string name =
                    std::string(f.art) + " of chart " + std::to_string(i) + ", layout " + std::to_string(id);
                vergessen();
                Print::Seitenteile_einsetzen();
                f.rechnen();
                PruefSurface s;
                if (!Print::Print_Grafik(s, id, QStringLiteral("Druckprobe"))) fehler.push_back(name + ": not printed");
                EXPECT_EQ(messages.count(), 0) << name;
                messages.clear();
                const auto seite = pruefeSeiten(s, name, wheelAbsichten(QString::fromLatin1(f.art)));
                fehler.insert(fehler.end(), seite.begin(), seite.end());
            }
    }
    bewerte(fehler);
}

std::vector<std::string> Seiten::zufallsSeiten(const std::string& code, const std::function<void(size_t)>& rechnen,
                                               size_t anzahl) {
    std::vector<std::string> fehler;
    const std::vector<long> layouts = einzelLayouts();
    for (size_t i = 0; i < anzahl; ++i)
        for (long id : layouts) {
            const std::string name = code + " of birth " + std::to_string(i + 1) + ", layout " + std::to_string(id);
            vergessen();
            Print::Seitenteile_einsetzen();
            rechnen(i);
            PruefSurface s;
            if (!Print::Print_Grafik(s, id, QStringLiteral("Druckprobe"))) fehler.push_back(name + ": not printed");
            EXPECT_EQ(messages.count(), 0) << name;
            messages.clear();
            auto seite = pruefeSeiten(s, name, wheelAbsichten(QString::fromStdString(code)));
            if (code != "HOR") {
                const auto weit = ausserReichweite(name);
                seite.insert(seite.end(), weit.begin(), weit.end());
            }
            fehler.insert(fehler.end(), seite.begin(), seite.end());
        }
    return fehler;
}

// Births nobody picked (the generator's twenty, half of them crowded) on every single-chart
// layout, one kind per test; the partner of a synastry, combin or composite is the next birth.
// On top of the page check, no point's glyph prints farther from its longitude than the ring's
// sideways reach.
class ZufallsSeiten : public Seiten, public ::testing::WithParamInterface<const char*> {};

TEST_P(ZufallsSeiten, EveryLayout) {
    const std::string code = GetParam();
    const std::vector<long> ids = zufallsIds();
    bewerte(zufallsSeiten(
        code, [&](size_t i) { zufallsChart(code, ids, i); }, ids.size()));
}

INSTANTIATE_TEST_SUITE_P(Art, ZufallsSeiten,
                         ::testing::Values("RAD", "TRA", "PRO", "DIR", "SOL", "SYN", "COM", "KST", "HOR"));

// Both serial layouts with charts of every kind the sheets print, stored from the generator's
// births: a sheet of each kind, and one that mixes radix, transit, synastry and solar return.
TEST_F(Seiten, SerialSheetsOfEveryKind) {
    const std::vector<long> geburten = zufallsIds(8);
    std::vector<std::vector<long>> saetze;
    std::vector<std::string> namen;
    std::vector<long> gemischt;
    for (const char* code : {"RAD", "TRA", "PRO", "DIR", "SOL", "SYN", "COM", "KST"}) {
        std::vector<long> ids;
        for (size_t i = 0; i < 4; ++i) {
            const size_t n = std::string(code) == "RAD" ? i : i + 4;
            if (std::string(code) == "RAD") {
                ids.push_back(geburten[n]);
                continue;
            }
            zufallsChart(code, geburten, n);
            Horoskop_akt.Rechne_Horoskop(true);
            messages.clear();
            ids.push_back(Horoskop_akt.id());
        }
        saetze.push_back(ids);
        namen.push_back(code);
        if (QStringList{"RAD", "TRA", "SYN", "SOL"}.contains(QLatin1String(code))) gemischt.push_back(ids[0]);
    }
    saetze.push_back(gemischt);
    namen.push_back("radix, transit, synastry and solar return");
    std::vector<std::string> fehler;
    for (const long layout : {5L, 6L})
        for (size_t k = 0; k < saetze.size(); ++k) {
            vergessen();
            Print::Seitenteile_einsetzen();
            ASSERT_NE(Config_Druckbilder.Load_Druckbild(layout), 0) << layout;
            PruefSurface s(Config_Druckbilder.Querformat ? QSizeF(297, 210) : QSizeF(210, 297));
            Seriendruck::Serie_zeichnen(s, saetze[k]);
            EXPECT_EQ(messages.count(), 0);
            messages.clear();
            const auto seite = pruefeSeiten(s, "serial layout " + std::to_string(layout) + ", " + namen[k],
                                            wheelAbsichten(QStringLiteral("RAD")));
            fehler.insert(fehler.end(), seite.begin(), seite.end());
        }
    bewerte(fehler);
}

TEST_F(Seiten, RhythmPrint) {
    muenchenRadix();
    for (const bool retro : {false, true}) {
        Config_Parameter.PBoolean(Par_RH7_retrograd, retro);
        PruefSurface s;
        ASSERT_TRUE(timegraphics::fRh7::Rh7_Print(s, 0, 70));
        bewerte(pruefeSeiten(s, retro ? "rhythm print, retrograde" : "rhythm print"));
    }
}

TEST_F(Seiten, AstroMap) {
    Horoskop_akt.Load_Horoskop(radixSpeichern(QStringLiteral("Anna"), 15, 7, 1985, QTime(12, 0)));
    Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
    analysis::FormGeo* karte = analysis::FormGeo::Show(flaeche());
    ASSERT_NE(karte, nullptr);
    PruefSurface s(QSizeF(297, 210));
    karte->Drucke(s, QStringLiteral("Anna Druck"));
    bewerte(pruefeSeiten(s, "astro-map"));
}

TEST_F(Seiten, Midpoints) {
    muenchenRadix();
    std::unique_ptr<PruefSurface> s;
    analysis::fHalbsummen::Druck_Hook() = [&s](const QString&, const std::function<void(platform::Surface&)>& drucke) {
        s = std::make_unique<PruefSurface>();
        drucke(*s);
    };
    analysis::fHalbsummen* w = analysis::fHalbsummen::Show(flaeche());
    ASSERT_NE(w, nullptr);
    w->RechneHalbsummen_Printer();
    ASSERT_TRUE(s);
    bewerte(pruefeSeiten(*s, "midpoints"));
}

TEST_F(Seiten, DistributionDiagrams) {
    muenchenRadix();
    analysis::fDiagram* d = analysis::fDiagram::Show(flaeche());
    ASSERT_NE(d, nullptr);
    PruefSurface s;
    d->PrintDiagram(s, QStringLiteral("Anna Druck"));
    bewerte(pruefeSeiten(s, "distribution diagrams"));
}

// The chart window's wheel, checked as a page: twenty births as radix and transit, drawn at a
// small and a large window size. Its fonts keep their size while the wheel shrinks with the
// window, so in a small one the axis labels came close to the outer circle and the house numbers
// of narrow houses lay on their cusp lines.
TEST_F(Seiten, ChartWindowWheelsSmallAndLarge) {
    std::vector<std::string> fehler;
    for (int i = 0; i < 20; ++i) {
        for (const char* code : {"RAD", "TRA"}) {
            vergessen();
            if (std::string(code) == "RAD")
                geburtAlsRadix(i);
            else
                geburtMitTransit(i);
            for (const int pixel : {500, 800}) {
                const double mm = pixel * 25.4 / 96;
                PruefSurface s(QSizeF(mm, mm), 96, false);
                morvalen::wheel::WheelDrawing wheel;
                wheel.Draw_Chart(s);
                EXPECT_EQ(messages.count(), 0);
                messages.clear();
                const std::string name =
                    std::string(code) + " of chart " + std::to_string(i) + ", " + std::to_string(pixel) + " px";
                const auto seite = pruefeSeiten(s, name, wheelAbsichten(QString::fromLatin1(code)));
                fehler.insert(fehler.end(), seite.begin(), seite.end());
            }
        }
    }
    bewerte(fehler);
}

}  // namespace
}  // namespace morvalen::testing
