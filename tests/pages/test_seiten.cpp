// Every printed page readable: the page checker over the chart page of every shipped layout and
// kind (for one birth and for sixteen crowded ones), the serial sheets of two and of four charts,
// the rhythm print, the astro-map, the midpoints and the distribution diagrams (the time graphics
// have their own file). A page fails when a text prints over a text or a glyph, a line crosses a
// text, a pen is thinner than 0.1 mm on paper, or a text is set under 5 points.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QRegularExpression>

#include "../timegraphics/ZeitgrafikFixture.h"
#include "Seitenpruefung.h"
#include "Zufallsgeburten.h"
#include "analysis/FormGeo.h"
#include "analysis/fDiagram.h"
#include "analysis/fHalbsummen.h"
#include "config/DateTime.h"
#include "config/clCParameter.h"
#include "platform/widgets/PrinterSurface.h"
#include "print/Seriendruck.h"
#include "timegraphics/fRh7.h"
#include "wheel/WheelDrawing.h"
#include "wheel/WheelParts.h"

namespace morvalen::testing {
namespace {

// The names a page prints: its title and the charts' (the first partner is the radix of a chart
// on a radix).
struct Namen {
    QString titel = QStringLiteral("Druckprobe");
    QString erster = QStringLiteral("Anna");
    QString zweiter = QStringLiteral("Bert");
};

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

    // SEITEN_PDF names a folder that keeps pages as PDFs, to look at: `drucke` prints the page named
    // `name` once more, into a PDF there.
    void alsPdf(const std::string& name, const std::function<void(platform::Surface&)>& drucke) {
        const char* ablage = std::getenv("SEITEN_PDF");
        if (!ablage) return;
        QString datei = QString::fromStdString(name);
        datei.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        auto printer = pdfDrucker(QString::fromLocal8Bit(ablage) + QLatin1Char('/') + datei + QStringLiteral(".pdf"));
        // The whole paper, as the checked page has it: with the printer's margins the wheel would be
        // smaller and its marks placed otherwise than on the page the test looked at.
        printer->setFullPage(true);
        platform::PrinterSurface d(*printer);
        vergessen();
        Print::Seitenteile_einsetzen();
        drucke(d);
        if (d.Printing()) d.EndDoc();
        messages.clear();
    }

    // A chart of `code` on the stored München radix (and Bert's for two partners), computed for
    // 1 March 2024, 9:30.
    void abgeleitet(const char* code, bool zweiPartner, const Namen& n = {}) {
        const long anna = radixSpeichern(n.erster, 15, 7, 1985, QTime(12, 0));
        const long bert = zweiPartner ? radixSpeichern(n.zweiter, 3, 11, 1979, QTime(6, 45)) : 0;
        Horoskop_akt.Typ_ID(art(code));
        Horoskop_akt.New_Horoskop();
        Horoskop_akt.Add_Referenz(anna, true);
        if (bert) Horoskop_akt.Add_Referenz(bert, false);
        rechne(QStringLiteral("%1 %2").arg(QLatin1String(code), n.erster), code, 1, 3, 2024, QTime(9, 30), false);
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
    std::vector<std::string> alleChartSeiten(const Namen& n = {});
    std::vector<std::string> vierUp();
    // The faults of both serial layouts with a sheet of each kind and a mixed one, the births
    // and charts named by `namen` (as zufallsIds does).
    // The sheets of `geburten` (their first eight), by default of the generator's first eight, on
    // the serial layouts `layouts`.
    std::vector<std::string> serienblaetter(const QStringList& namen, std::vector<long> geburten = {},
                                            const std::vector<long>& layouts = {5, 6});

    // The births of the generator, stored, and Horoskop_akt as a chart of kind `code` on birth i
    // of them (with birth i + 1 as the second partner), on a day of 2020-2027 that goes with i.
    // Birth i is named "Z<i + 1>", or name i of `namen` (over again when there are fewer), and
    // so is a chart on it.
    std::vector<long> zufallsIds(int anzahl = 20, const QStringList& namen = {}) {
        std::vector<long> ids;
        const std::vector<Zufallsgeburt> g = zufallsGeburten(anzahl);
        for (size_t i = 0; i < g.size(); ++i) ids.push_back(geburtSpeichern(g[i], zufallsName(i, namen)));
        return ids;
    }
    // The generator's six births and those of its births beyond 60 degrees that have a place,
    // stored and named as zufallsIds does: crowded charts and high latitudes.
    std::vector<long> gedraengteIds(const QStringList& namen) {
        // GEDRAENGTE=<n> takes n of the generator's births instead of six, to look wider.
        const int anzahl = std::getenv("GEDRAENGTE") ? std::max(1, std::atoi(std::getenv("GEDRAENGTE"))) : 6;
        std::vector<Zufallsgeburt> geburten = zufallsGeburten(anzahl);
        for (Zufallsgeburt g : zufallsGeburtenHoch(3)) {
            if (ortFuer(g) > 0) geburten.push_back(g);
        }
        std::vector<long> ids;
        for (size_t i = 0; i < geburten.size(); ++i) ids.push_back(geburtSpeichern(geburten[i], zufallsName(i, namen)));
        return ids;
    }
    // Birth i of `ids` as a chart of kind `art` (zufallsChart) printed on `layout` onto s, titled
    // by its name; whether it printed.
    bool zufallsSeite(PruefSurface& s, const std::string& art, const std::vector<long>& ids, size_t i, long layout,
                      const QStringList& namen) {
        vergessen();
        Print::Seitenteile_einsetzen();
        zufallsChart(art, ids, i, namen);
        const bool gedruckt = Print::Print_Grafik(s, layout, zufallsName(i, namen));
        messages.clear();
        return gedruckt;
    }
    static std::string seitenName(const std::string& art, size_t i, long layout) {
        return art + " of birth " + std::to_string(i + 1) + ", layout " + std::to_string(layout);
    }
    // A chart page of the crowded births (gedraengteIds, named long): kind, birth and layout.
    struct GedraengteSeite {
        const char* art;
        size_t geburt;
        long layout;
    };
    // What `pruefe` finds on each of `seiten` (the page, its name and its kind).
    std::vector<std::string> gedraengteSeiten(
        const std::vector<GedraengteSeite>& seiten,
        const std::function<std::vector<std::string>(const PruefSurface&, const std::string&, const QString&)>& pruefe);
    static QString zufallsName(size_t i, const QStringList& namen) {
        return namen.isEmpty() ? QStringLiteral("Z%1").arg(i + 1) : namen.at(static_cast<qsizetype>(i) % namen.size());
    }
    void zufallsChart(const std::string& code, const std::vector<long>& ids, size_t i, const QStringList& namen = {}) {
        const long a = ids[i % ids.size()], b = ids[(i + 1) % ids.size()];
        const QString name = namen.isEmpty() ? QStringLiteral("%1 Z%2").arg(QString::fromStdString(code)).arg(i + 1)
                                             : zufallsName(i, namen);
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
    // a crowded point may look along the ring (ausserReichweite).
    std::vector<std::string> zufallsSeiten(const std::string& code, const std::function<void(size_t)>& rechnen,
                                           size_t anzahl);

    // The pages that print on what a printer can reach (those the chart page's entry does not
    // fit itself): the printable area of A4 (landscape when `quer`) with Qt's usual margins, and
    // the faults of a page on it, with the ink nearer than 5 mm to the paper's edge.
    static QSizeF druckbereich(bool quer = false) {
        const QPointF ecke = druckerEcke();
        const QSizeF a4 = quer ? QSizeF(297, 210) : QSizeF(210, 297);
        return {a4.width() - 2 * ecke.x(), a4.height() - 2 * ecke.y()};
    }
    static std::vector<std::string> druckbereichFehler(const PruefSurface& s, const std::string& name,
                                                       bool quer = false) {
        auto fehler = pruefeSeiten(s, name);
        const auto rand = randVerletzt(s, quer ? QSizeF(297, 210) : QSizeF(210, 297), druckerEcke(), name);
        fehler.insert(fehler.end(), rand.begin(), rand.end());
        return fehler;
    }

    // The München radix, transit and synastry, each as the kind's code and the step that makes it
    // Horoskop_akt.
    struct Fall {
        const char* art;
        std::function<void()> rechnen;
    };
    std::vector<Fall> muenchenFaelle() {
        return {{"RAD", [this] { muenchenRadix(); }}, {"TRA", [this] { muenchenTransit(); }}, {"SYN", [this] {
                                                                                                   muenchenSynastrie();
                                                                                               }}};
    }

    QMdiArea* flaeche_ = nullptr;
};

// Names of 60 letters and more, with umlauts and an É, as pages get them: a synastry's title
// and its partners; the title and the first partner written as one word each; and a title of
// more than 100 letters, wider than any page.
std::vector<Namen> langeNamen() {
    return {{QStringLiteral("Hannelore Großkopf-Württemberger und Jörg-Émile Schäfer-Lüdenscheidt"),
             QStringLiteral("Hannelore Friederike Großkopf-Württemberger aus Königsbrück am Main"),
             QStringLiteral("Jörg-Émile Maximilian Schäfer-Lüdenscheidt von Überlingen-Nußdorf")},
            {QStringLiteral("Großkopfwürttembergerschäferlüdenscheidtmüllerüberlingenhäuslebauer"),
             QStringLiteral("Schäferlüdenscheidtgroßkopfwürttembergerhäuslebauerüberlingenmüller"),
             QStringLiteral("Bärbel Öztürk-Großmann und Jürgen Müller-Lüdenscheidt aus Österreich")},
            {QStringLiteral("Hannelore Friederike Großkopf-Württemberger und Jörg-Émile Maximilian "
                            "Schäfer-Lüdenscheidt von Überlingen-Nußdorf"),
             QStringLiteral("Anna"), QStringLiteral("Bert")}};
}

// The page printed its title `titel`: whole, or its beginning up to a word's end (inside a
// single word: some letters) with "…", never lost.
std::vector<std::string> titelFehler(const PruefSurface& s, const QString& titel, const std::string& name) {
    // A layout whose name size is 0 or 1 prints no head.
    if (Config_Druckbilder.Fontsize_Name <= 1) return {};
    for (const Seitenelement& e : s.elemente()) {
        if (e.art != Seitenelement::Text) continue;
        const QString t = e.text.trimmed();
        if (t == titel) return {};
        if (!t.endsWith(QStringLiteral("…")) || t.size() < 4) continue;
        const QString anfang = t.chopped(1);
        if (!titel.startsWith(anfang)) continue;
        if (anfang.size() >= titel.size()) continue;
        const QChar danach = titel.at(anfang.size());
        const bool wortende = danach == QLatin1Char(' ') || danach == QLatin1Char('-') || danach == QLatin1Char(',') ||
                              anfang.back() == QLatin1Char('-');
        if (wortende || !titel.contains(QLatin1Char(' '))) return {};
        return {name + ": title cut inside a word: \"" + t.toStdString() + "\""};
    }
    return {name + ": title missing"};
}

// What the chart wheel draws across its own labels on purpose: nothing but the ticks beside the
// signs. The planets with their degree labels and the house numbers are drawn over the aspect lines
// on a ground of their own, the lines stop at the cusps' degree labels, and on every kind the cusp
// lines and axes keep off labels and glyphs.
Pruefregeln wheelAbsichten(const QString& /*art*/) {
    Pruefregeln r;
    // The ten-degree ticks end beside the sign glyphs, at most at a corner of their box, where a
    // large sign has no ink (the sign ring's own test looks at the lines across a sign).
    r.absichten.push_back({Absicht::LinieDurchGlyphe, QStringLiteral("Wingdings .*"),
                           QStringLiteral("ticks of the degree scale beside a sign"), QStringLiteral("Line"), 3.0});
    return r;
}

// The points of the page just printed whose glyph box stands farther from the point's longitude
// than a crowded point may look along the ring: half as far again as the ring's own sideways
// shift inside the wheel (30°, within about a sign of its point), twice as far in the second
// chart's ring outside it (40°, its mark across the zodiac ring at its longitude); the inner ring
// against the inner chart, the outer ring against the outer chart.
std::vector<std::string> ausserReichweite(const std::string& name) {
    const Print::Druckseite& seite = Print::Seite();
    const wheel::WheelCharts charts = wheel::pickWheelCharts();
    const wheel::WheelFrame f{QPointF(seite.m.Mitte_X, seite.m.Mitte_Y), charts.reference};
    std::vector<std::string> fehler;
    const auto pruefe = [&](const clPosKreis* ring, const clHoroskop* chart, const char* welcher, double weite) {
        if (!ring || !chart) return;
        for (std::int16_t k = 1; k <= ring->Count(); ++k) {
            float xm = 0, ym = 0, x0 = 0, y0 = 0;
            QVariant data;
            ring->Get_Object(k, xm, ym, x0, y0, data);
            const int p = data.toInt();
            if (p < 1 || p > 14 || (xm == 0 && ym == 0)) continue;
            const double soll = f.angle(chart->Planet_Laenge(p));
            const double d = std::remainder(std::atan2(ym, -xm) - soll, 2 * M_PI);
            if (std::abs(d) > weite * ring->maxShift + 1e-4)
                fehler.push_back(name + ": " + welcher + " point " + std::to_string(p) + " printed " +
                                 std::to_string(d * 180 / M_PI) + " degrees from its longitude");
        }
    };
    pruefe(seite.PosKreis_innen.get(), charts.inner, "inner", 1.5);
    pruefe(seite.PosKreis_aussen.get(), charts.outer, "outer", 2.0);
    return fehler;
}

// The lunation marks of the page just printed whose joining line crosses another mark's joining
// line or tick: each mark's tick runs across the zodiac ring at its longitude, its joining line from
// the tick's outer end to its disc (the disc nearest its date), both taken straight.
std::vector<std::string> kreuzendeMondlinien(const PruefSurface& s, const std::string& name) {
    const Print::Seitenmasse& m = Print::Seite().m;
    const clHoroskop& h = Horoskop_akt;
    const double offset = h.Hat_Haeuser() ? h.Haus_Laenge(1) : 0;
    struct Marke {
        QString datum;
        QLineF strich, linie;
    };
    std::vector<Marke> marken;
    std::vector<std::string> fehler;
    for (int i = 1; i <= clHoroskop::kEklipsen; ++i) {
        if (h.EklipseLen(i) == -1.0f) continue;
        int tag = 0, monat = 0, jahr = 0;
        double stunde = 0;
        MVMOD1::CALDAT(h.EklipseJD(i) - 2400000.5, tag, monat, jahr, stunde);
        const QString datum = DateTime::FormatDatumstringTM(monat, tag);
        const double a = (h.EklipseLen(i) - offset) * M_PI / 180;
        const auto bei = [&](double r) {
            return s.mm(QPointF(m.Mitte_X - r * std::cos(a), m.Mitte_Y + r * std::sin(a)));
        };
        // Its disc: the nearest to its date, beside, under or over it, within the date's height. (A
        // mark with no place that reads as its own is left out whole: no date, no disc, no line.)
        const Seitenelement* scheibe = nullptr;
        double naechste = 0;
        bool gedruckt = false;
        for (const Seitenelement& t : s.elemente()) {
            if (t.seite != 1 || t.art != Seitenelement::Text || t.text != datum) continue;
            gedruckt = true;
            for (const Seitenelement& g : s.elemente()) {
                if (g.seite != 1 || g.art != Seitenelement::Glyphe ||
                    !QRegularExpression(QStringLiteral("^glyph 10[0-3]$")).match(g.text).hasMatch())
                    continue;
                const double dx = std::max({0.0, g.box.left() - t.box.right(), t.box.left() - g.box.right()});
                const double dy = std::max({0.0, g.box.top() - t.box.bottom(), t.box.top() - g.box.bottom()});
                if (std::hypot(dx, dy) <= t.box.height() && (!scheibe || std::hypot(dx, dy) < naechste))
                    scheibe = &g, naechste = std::hypot(dx, dy);
            }
        }
        if (!gedruckt) continue;
        if (!scheibe) {
            fehler.push_back(name + ": no mark beside \"" + datum.toStdString() + "\"");
            continue;
        }
        const QPointF aussen = bei(m.Radius_Planeten_zus);
        // The line ends at the disc's edge (an eclipse's "F" under the disc).
        QLineF linie(aussen, QPointF(scheibe->box.center().x(), scheibe->box.top() + scheibe->box.width() / 2));
        linie.setLength(std::max(0.0, linie.length() - scheibe->box.width() / 2));
        marken.push_back({datum, QLineF(bei(m.Radius_aussen_klein), aussen), linie});
    }
    const auto kreuzt = [](const QLineF& x, const QLineF& y) {
        return x.length() > 0 && y.length() > 0 && x.intersects(y, nullptr) == QLineF::BoundedIntersection;
    };
    for (size_t i = 0; i < marken.size(); ++i)
        for (size_t j = 0; j < marken.size(); ++j) {
            if (i == j) continue;
            const std::string von = name + ": the line of \"" + marken[i].datum.toStdString() + "\" crosses ";
            if (i < j && kreuzt(marken[i].linie, marken[j].linie))
                fehler.push_back(von + "the line of \"" + marken[j].datum.toStdString() + "\"");
            if (kreuzt(marken[i].linie, marken[j].strich))
                fehler.push_back(von + "the tick of \"" + marken[j].datum.toStdString() + "\"");
        }
    return fehler;
}

// Every page passes whole: among what it checks, however wide the layout's fonts, no ring of
// the wheel runs through the degrees of AC and DC at the axis ends or the house numbers next to
// the middle circle, on any page of one chart or of four.
TEST_F(Seiten, ChartPageOfEveryLayoutAndKind) { bewerte(alleChartSeiten()); }

// Names longer than a head has room for, with umlauts and an É: on every kind and layout the
// title is set smaller and cut after a word with "…" in its room, left of the kind's coloured
// name; a name written as one word is cut inside. Nothing prints over the head's other texts
// or within 5 mm of the paper's edge.
TEST_F(Seiten, ChartPageOfEveryLayoutAndKindWithLongNames) {
    for (const Namen& n : langeNamen()) bewerte(alleChartSeiten(n));
}

// A title that has room keeps every letter at the layout's name size: on the one- and two-ring
// pages of every layout, and in the charts' heads on both serial sheets.
TEST_F(Seiten, TitleThatFitsPrintsWholeAtItsSize) {
    const QString titel = QStringLiteral("Bärbel Öztürk und Jörg-Émile Schäfer");
    // The height of the title's run at the layout's name size, bold: the run printed has it when
    // the title kept its size.
    const auto hoehe = [&titel] {
        PruefSurface s;
        s.FontName(Config_Druckbilder.FontName);
        s.FontBold(true);
        s.FontSize(Config_Druckbilder.Fontsize_Name);
        s.Print(titel);
        return s.elemente().front().lauf.height();
    };
    const auto pruefe = [&](const PruefSurface& s, int anzahl, const std::string& name) {
        int ganz = 0;
        for (const Seitenelement& e : s.elemente())
            if (e.art == Seitenelement::Text && e.text == titel) {
                ++ganz;
                EXPECT_NEAR(e.lauf.height(), hoehe(), 0.01) << name;
            }
        EXPECT_EQ(ganz, anzahl) << name;
    };
    for (const long id : einzelLayouts())
        for (const char* code : {"RAD", "SYN"}) {
            vergessen();
            Print::Seitenteile_einsetzen();
            const long a = radixSpeichern(QStringLiteral("Bärbel Öztürk"), 15, 7, 1985, QTime(12, 0));
            if (std::string(code) == "RAD")
                Horoskop_akt.Load_Horoskop(a);
            else
                synastrie(a, radixSpeichern(QStringLiteral("Jörg-Émile Schäfer"), 3, 11, 1979, QTime(6, 45)), titel);
            messages.clear();
            Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
            PruefSurface s;
            ASSERT_TRUE(Print::Print_Grafik(s, id, titel));
            pruefe(s, Config_Druckbilder.Fontsize_Name > 1 ? 1 : 0,
                   std::string(code) + " page, layout " + std::to_string(id));
        }
    std::vector<long> ids;
    for (const long a : zufallsIds(4, {titel})) {
        zufallsChart("SYN", {a}, 0, {titel});
        Horoskop_akt.Rechne_Horoskop(true);
        messages.clear();
        ids.push_back(Horoskop_akt.id());
    }
    for (const long layout : {5L, 6L}) {
        vergessen();
        Print::Seitenteile_einsetzen();
        ASSERT_NE(Config_Druckbilder.Load_Druckbild(layout), 0);
        PruefSurface s(Config_Druckbilder.Querformat ? QSizeF(297, 210) : QSizeF(210, 297));
        Seriendruck::Serie_zeichnen(s, ids);
        const int anzahl =
            static_cast<int>(std::min<long>(Config_Druckbilder.Anzahl_X * Config_Druckbilder.Anzahl_Y, 4));
        pruefe(s, anzahl, "serial layout " + std::to_string(layout));
    }
}

TEST_F(Seiten, FourChartSerialPage) { bewerte(vierUp()); }

std::vector<std::string> Seiten::alleChartSeiten(const Namen& n) {
    const std::vector<long> ids = einzelLayouts();
    EXPECT_GE(ids.size(), 4u);
    struct Fall {
        const char* art;
        std::function<void()> rechnen;
    };
    const auto radix = [this, &n] { return radixSpeichern(n.erster, 15, 7, 1985, QTime(12, 0)); };
    const Fall faelle[] = {
        {"RAD", [this, &n] { muenchenRadix(n.erster); }},
        {"TRA", [this, &n, radix] { aufRadix("TRA", radix(), n.titel, 1, 3, 2024); }},
        {"PRO", [this, &n] { abgeleitet("PRO", false, n); }},
        {"DIR", [this, &n] { abgeleitet("DIR", false, n); }},
        {"SOL", [this, &n] { abgeleitet("SOL", false, n); }},
        {"SYN",
         [this, &n, radix] { synastrie(radix(), radixSpeichern(n.zweiter, 3, 11, 1979, QTime(6, 45)), n.titel); }},
        {"COM", [this, &n] { abgeleitet("COM", true, n); }},
        {"KST", [this, &n] { abgeleitet("KST", true, n); }},
        {"HOR",
         [this, &n] {
             muenchenRadix(n.erster);
             Config_Horoskopart.Store = QStringLiteral("Radix");
             Horoskop_akt.Typ_ID(art("HOR"));
             Horoskop_akt.Rechne_Horoskop(false);
             messages.clear();
             Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
         }},
    };
    const QPointF ecke = druckerEcke();
    std::vector<std::string> fehler;
    for (const Fall& f : faelle) {
        for (long id : ids) {
            const std::string name = std::string(f.art) + " page, layout " + std::to_string(id);
            SCOPED_TRACE(name);
            vergessen();
            Print::Seitenteile_einsetzen();
            f.rechnen();
            PruefSurface s;
            if (!Print::Print_Grafik(s, id, n.titel)) fehler.push_back(name + ": not printed");
            EXPECT_EQ(messages.count(), 0);
            messages.clear();
            const auto seite = pruefeSeiten(s, name, wheelAbsichten(QString::fromLatin1(f.art)));
            fehler.insert(fehler.end(), seite.begin(), seite.end());
            const auto rand = randVerletzt(s, QSizeF(210, 297), ecke, name);
            fehler.insert(fehler.end(), rand.begin(), rand.end());
            const auto titel = titelFehler(s, n.titel, name);
            fehler.insert(fehler.end(), titel.begin(), titel.end());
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
    const std::vector<Fall> faelle = muenchenFaelle();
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
// On top of the page check, no point's glyph prints farther from its longitude than a crowded
// point may look along the ring.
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
// births: a sheet of each kind, and one that mixes radix, transit, synastry and solar return. Every
// point keeps its degree label as on a chart page: on the small charts of four to a sheet the
// second chart's points at the top of a wheel stood by the head's lines or lost their labels, and
// the marks of the second chart, a cusp line and the MC axis ended just left of a label.
TEST_F(Seiten, SerialSheetsOfEveryKind) { bewerte(serienblaetter({})); }

// The same sheets with the births and charts named long (the names of the chart pages' test):
// each chart's title keeps to its own column, clear of its neighbour's head.
TEST_F(Seiten, SerialSheetsOfEveryKindWithLongNames) {
    QStringList namen;
    for (const Namen& n : langeNamen()) namen << n.titel << n.erster << n.zweiter;
    bewerte(serienblaetter(namen));
}

// The crowded births and those beyond 60 degrees, named long, on both serial layouts in German and
// English. On the sheet of four charts the solar return of the thirteen-point stellium had no
// room within 30° for Mercury's label once the cusps' labels stood (its glyph printed alone), and
// a direction's Sun at the top of its wheel stood beside the head's title: the glyphs may be set
// at half the layout's size, and the second chart's ring reaches farther out beside the head.
TEST_F(Seiten, SerialSheetsOfCrowdedAndHighLatitudeChartsInBothLanguages) {
    QStringList namen;
    for (const Namen& n : langeNamen()) namen << n.erster << n.zweiter;
    const std::vector<long> gedraengt = gedraengteIds(namen);
    // Eight of the generator's twenty-four births as well: on the sheet of two a synastry's outer
    // label stood just right of the partner's table, whose rule, printed after it, ended at it; on
    // the sheet of four a progression set Jupiter's label beside the head's coordinates line, the
    // top of its wheel full and the label already at its smallest readable size.
    const std::vector<Zufallsgeburt> mehr = zufallsGeburten(24);
    std::vector<long> weitere;
    for (size_t i = 0; i < 8; ++i) weitere.push_back(geburtSpeichern(mehr[i], zufallsName(i, namen)));
    std::vector<std::string> fehler;
    for (const float sprache : {1.0f, 2.0f}) {
        Config_Parameter.PSingle(Par_Sprache, sprache);
        for (std::string f : serienblaetter(namen, gedraengt))
            fehler.push_back(f + (sprache > 1 ? " (English, crowded births)" : " (German, crowded births)"));
        for (std::string f : serienblaetter(namen, weitere, {5, 6}))
            fehler.push_back(f + (sprache > 1 ? " (English, later births)" : " (German, later births)"));
    }
    bewerte(fehler);
}

// No line ends just left of a degree label, where it would read as the label's minus sign: the
// aspect lines, cusps and axes stop at the label's ground, which reaches on left of its first digit
// (the München radix, transit and synastry on the standard and organizer layouts).
TEST_F(Seiten, NoLineEndsJustLeftOfADegreeLabel) {
    std::vector<std::string> fehler;
    const std::vector<Fall> faelle = muenchenFaelle();
    for (const auto& f : faelle)
        for (const long layout : {1L, 2L}) {
            const std::string name = std::string(f.art) + " page, layout " + std::to_string(layout);
            vergessen();
            Print::Seitenteile_einsetzen();
            f.rechnen();
            PruefSurface s;
            ASSERT_TRUE(Print::Print_Grafik(s, layout, QStringLiteral("Druckprobe"))) << name;
            const auto strich = strichVorLabel(s, name);
            fehler.insert(fehler.end(), strich.begin(), strich.end());
        }
    bewerte(fehler);
}

// Nor on crowded pages, where a label's ground used to stop short at a neighbouring point's box
// beside it, over the label's whole height where the box stood beside a part of it, and at a cusp
// label's box or a house number's where that reached past the degree or the digits, beside or
// below them (an aspect
// line, a cusp or the AC axis showing in the gap before the first digit), and where the DC's
// degree stood moved out just past the outer circle, at which the sign boundaries and the outer
// points' marks and connectors end.
TEST_F(Seiten, NoLineEndsJustLeftOfADegreeLabelOfACrowdedPage) {
    bewerte(gedraengteSeiten(
        {
            // a neighbour's box beside the label
            {"RAD", 2, 1},
            {"RAD", 4, 3},
            {"TRA", 3, 3},
            {"SOL", 1, 1},
            // a box beside the label's top or foot only, or a cusp's label whose box reaches past
            // its digits
            {"TRA", 8, 1},
            {"TRA", 8, 3},
            {"SOL", 4, 3},
            {"SOL", 5, 3},
            {"SOL", 6, 1},
            // a house number beside the label, its box a blank wider than its digits
            {"SOL", 0, 4},
            {"SOL", 3, 4},
            // an aspect line under a cusp's degree, in its box below the degree's ground
            {"TRA", 0, 1},
            {"SYN", 0, 1},
            // the DC's degree
            {"TRA", 1, 1},
            {"TRA", 1, 2},
            {"SYN", 7, 1},
        },
        [](const PruefSurface& s, const std::string& name, const QString&) { return strichVorLabel(s, name); }));
}

// The MC's label and its degree keep below the head block where the wheel has room for them there,
// and clear of the cusps' labels: the radix of crowded births, named long, on the layouts whose
// head stands close above the wheel.
TEST_F(Seiten, DegreeLabelsOfTheRadixStayOutOfTheHead) {
    QStringList namen;
    for (const Namen& n : langeNamen()) namen << n.erster << n.zweiter;
    const std::vector<long> ids = zufallsIds(6, namen);
    std::vector<std::string> fehler;
    for (size_t i = 0; i < ids.size(); ++i)
        for (const long layout : {1L, 2L, 4L}) {
            const std::string name = "radix of birth " + std::to_string(i + 1) + ", layout " + std::to_string(layout);
            vergessen();
            Print::Seitenteile_einsetzen();
            zufallsChart("RAD", ids, i, namen);
            PruefSurface s;
            ASSERT_TRUE(Print::Print_Grafik(s, layout, zufallsName(i, namen))) << name;
            messages.clear();
            auto seite = pruefeSeiten(s, name, wheelAbsichten(QStringLiteral("RAD")));
            const auto kopf = labelImKopf(s, name);
            seite.insert(seite.end(), kopf.begin(), kopf.end());
            fehler.insert(fehler.end(), seite.begin(), seite.end());
        }
    bewerte(fehler);
}

// Where a crowded ring has no room for a point's label under its glyph, the label stands right of
// the glyph, nearer its own glyph than any other, rather than shrunk or left off: a composite whose
// Lilith's label was set at 60 % on the small layout keeps the layout's size; a radix whose Neptune
// lost its label on the bold layout has it, smaller. Nor does a label stand where a neighbour's
// glyph is nearer it than its own, where it reads as the neighbour's: a radix on the first layout
// and a composite on the small one where it did.
TEST_F(Seiten, CrowdedPointKeepsItsLabelRightOfItsGlyph) {
    QStringList namen;
    for (const Namen& n : langeNamen()) namen << n.erster << n.zweiter;
    const std::vector<long> ids = zufallsIds(6, namen);
    const struct {
        const char* art;
        size_t geburt;
        long layout;
        bool ganzeGroesse;  // the label at 85 % of the layout's size or more
    } faelle[] = {{"COM", 3, 3, true}, {"RAD", 1, 4, false}, {"RAD", 2, 1, false}, {"COM", 3, 2, false}};
    std::vector<std::string> fehler;
    for (const auto& f : faelle) {
        const std::string name = seitenName(f.art, f.geburt, f.layout);
        PruefSurface s;
        ASSERT_TRUE(zufallsSeite(s, f.art, ids, f.geburt, f.layout, namen)) << name;
        for (const auto& teil : {pruefeSeiten(s, name, wheelAbsichten(QString::fromLatin1(f.art))),
                                 punktOhneLabel(s, name), labelNaeherFremderGlyphe(s, name)})
            fehler.insert(fehler.end(), teil.begin(), teil.end());
        if (!f.ganzeGroesse) continue;
        const auto klein = labelVerkleinert(s, name);
        fehler.insert(fehler.end(), klein.begin(), klein.end());
    }
    bewerte(fehler);
}

// Placed one after the other by number, the first points of a crowded run take the places the
// later ones need, and those lose their labels or get them smaller: each of these pages, crowded
// charts of the generator named long, had a point without its label, with a label under 85 % of
// the layout's size or nearer another point's glyph. Placed in the order along the ring, or with
// the points that found no good place first, every label stands at the layout's size beside its
// own glyph. A Lilith whose label stands right of its wide glyph keeps it close enough to read
// as its own (the transit on the first layout). Where the ring has no room for them all at the
// layout's size, every label takes the smaller size a crowded point may have, rather than the
// last ones shrinking further (the two-ring pages of the small and the bold layout). The second
// chart's points have room for a second row outside the first, also where the wheel stands close
// to the paper's left edge (the small layout). Where no order along the ring nor the badly placed
// points first keep every label, shuffled orders are tried on.
TEST_F(Seiten, CrowdedRingFindsTheOrderThatKeepsEveryLabel) {
    bewerte(gedraengteSeiten({{"RAD", 0, 4}, {"RAD", 1, 4}, {"PRO", 3, 3}, {"PRO", 5, 1}, {"SOL", 0, 4}, {"SOL", 1, 1},
                              {"COM", 7, 3}, {"TRA", 0, 1}, {"PRO", 0, 4}, {"SOL", 5, 3}, {"SYN", 2, 3}, {"SYN", 8, 4},
                              {"TRA", 0, 3}, {"SOL", 1, 3}, {"SOL", 7, 4}, {"TRA", 5, 3}, {"TRA", 7, 3}, {"SYN", 8, 3},
                              {"TRA", 1, 1}, {"TRA", 2, 4}, {"SOL", 2, 3}, {"SYN", 6, 4}},
                             [](const PruefSurface& s, const std::string& name, const QString& art) {
                                 std::vector<std::string> fehler;
                                 for (const auto& teil :
                                      {pruefeSeiten(s, name, wheelAbsichten(art)), punktOhneLabel(s, name),
                                       labelNaeherFremderGlyphe(s, name), labelVerkleinert(s, name)})
                                     fehler.insert(fehler.end(), teil.begin(), teil.end());
                                 return fehler;
                             }));
}

// Under some glyphs the label starts left of the glyph's origin (glyph 10, Lilith, Mercury): placed
// as if it started at the origin, a label under glyph 10 stood nearer the glyph left of it than its
// own, a radix and a composite of the generator's later births on the organizer layout.
TEST_F(Seiten, ALabelStartingLeftOfItsGlyphKeepsNearerItsOwnGlyph) {
    QStringList namen;
    for (const Namen& n : langeNamen()) namen << n.erster << n.zweiter;
    const std::vector<Zufallsgeburt> geburten = zufallsGeburten(24);
    std::vector<long> ids;
    for (size_t i = 0; i < geburten.size(); ++i) ids.push_back(geburtSpeichern(geburten[i], zufallsName(i, namen)));
    std::vector<std::string> fehler;
    for (const auto& [art, geburt] : {std::pair<const char*, size_t>{"RAD", 22}, {"COM", 16}}) {
        const std::string name = seitenName(art, geburt, 2);
        PruefSurface s;
        ASSERT_TRUE(zufallsSeite(s, art, ids, geburt, 2, namen)) << name;
        for (const auto& teil : {pruefeSeiten(s, name, wheelAbsichten(QString::fromLatin1(art))),
                                 punktOhneLabel(s, name), labelNaeherFremderGlyphe(s, name)})
            fehler.insert(fehler.end(), teil.begin(), teil.end());
    }
    bewerte(fehler);
}

// Where a crowded ring has no place within the ring's reach for every point with its label at the
// layout's size, a point looks half as far again along the ring and sets its glyph smaller before
// its label goes by the head's lines, under 85 % or off, never farther than that from its point:
// the stellium of the inner ring on the bold layout (labels off or at 60 %), the second chart's
// points at the top of the bold layout (by the head's lines). A label whose glyph's nominal box
// reaches past its strokes was placed as if its own glyph were nearer than the neighbour's it
// stood closer to: a progression on the organizer and the bold layout.
TEST_F(Seiten, CrowdedPointLooksFartherAndSetsItsGlyphSmallerBeforeItsLabel) {
    bewerte(gedraengteSeiten({{"TRA", 1, 4}, {"SYN", 1, 3}, {"TRA", 7, 4}, {"PRO", 7, 4}, {"PRO", 0, 2}, {"PRO", 2, 4}},
                             [](const PruefSurface& s, const std::string& name, const QString& art) {
                                 std::vector<std::string> fehler;
                                 for (const auto& teil :
                                      {pruefeSeiten(s, name, wheelAbsichten(art)), punktOhneLabel(s, name),
                                       labelNaeherFremderGlyphe(s, name), labelVerkleinert(s, name),
                                       labelImKopf(s, name), ausserReichweite(name)})
                                     fehler.insert(fehler.end(), teil.begin(), teil.end());
                                 return fehler;
                             }));
}

// A label beside a line of the head block reads as part of it. Where the head reaches down close to
// the wheel (the first and the bold layout), the second chart's points at the top of the wheel
// have no place below the head within their reach: their labels stand level with the head, but
// well off its lines, not right after a date or on the place line. Two-ring pages of crowded
// births where a label stood beside a head line.
TEST_F(Seiten, OuterRingLabelsKeepOffTheLinesOfTheHead) {
    bewerte(gedraengteSeiten({{"PRO", 4, 1},
                              {"PRO", 8, 4},
                              {"SOL", 4, 4},
                              {"SOL", 7, 1},
                              {"SYN", 3, 4},
                              {"TRA", 1, 4},
                              {"TRA", 5, 1},
                              {"TRA", 7, 1}},
                             [](const PruefSurface& s, const std::string& name, const QString& art) {
                                 auto fehler = pruefeSeiten(s, name, wheelAbsichten(art));
                                 const auto kopf = labelImKopf(s, name);
                                 fehler.insert(fehler.end(), kopf.begin(), kopf.end());
                                 return fehler;
                             }));
}

// Every point keeps its degree label beside its own glyph, at the layout's size, inside the
// wheel's area and clear of the lines: crowded births of the generator and births beyond 60
// degrees, named long, as every two-ring kind and radix on every layout, in German and English;
// no glyph farther from its point than a crowded point may look along the ring. The checker finds
// every point of the outer ring, also where its connector stopped at an axis's text or does not
// reach it.
TEST_F(Seiten, DegreeLabelsOfCrowdedAndHighLatitudeChartsInBothLanguages) {
    QStringList namen;
    for (const Namen& n : langeNamen()) namen << n.erster << n.zweiter;
    const std::vector<long> ids = gedraengteIds(namen);
    std::vector<std::string> fehler;
    for (const float sprache : {1.0f, 2.0f}) {
        Config_Parameter.PSingle(Par_Sprache, sprache);
        for (const char* code : {"RAD", "TRA", "SOL", "SYN", "PRO", "COM"})
            for (size_t i = 0; i < ids.size(); ++i)
                for (long layout : einzelLayouts()) {
                    const std::string name = std::string(code) + " of birth " + std::to_string(i + 1) + ", layout " +
                                             std::to_string(layout) + (sprache > 1 ? ", English" : ", German");
                    // SEITE_NUR names the one page to print, to look into it.
                    if (std::getenv("SEITE_NUR") && name != std::getenv("SEITE_NUR")) continue;
                    vergessen();
                    Print::Seitenteile_einsetzen();
                    zufallsChart(code, ids, i, namen);
                    PruefSurface s;
                    if (!Print::Print_Grafik(s, layout, zufallsName(i, namen)))
                        fehler.push_back(name + ": not printed");
                    messages.clear();
                    auto seite = pruefeSeiten(s, name, wheelAbsichten(QString::fromLatin1(code)));
                    const auto labels = wheelBeschriftung(s, name);
                    seite.insert(seite.end(), labels.begin(), labels.end());
                    const auto weit = ausserReichweite(name);
                    seite.insert(seite.end(), weit.begin(), weit.end());
                    fehler.insert(fehler.end(), seite.begin(), seite.end());
                    // The failing pages (every page with SEITEN_ALLE) as PDFs.
                    if (!seite.empty() || std::getenv("SEITEN_ALLE"))
                        alsPdf(name, [&](platform::Surface& d) {
                            zufallsChart(code, ids, i, namen);
                            Print::Print_Grafik(d, layout, zufallsName(i, namen));
                        });
                }
    }
    bewerte(fehler);
}

std::vector<std::string> Seiten::gedraengteSeiten(
    const std::vector<GedraengteSeite>& seiten,
    const std::function<std::vector<std::string>(const PruefSurface&, const std::string&, const QString&)>& pruefe) {
    QStringList namen;
    for (const Namen& n : langeNamen()) namen << n.erster << n.zweiter;
    const std::vector<long> ids = gedraengteIds(namen);
    std::vector<std::string> fehler;
    for (const GedraengteSeite& f : seiten) {
        const std::string name = seitenName(f.art, f.geburt, f.layout);
        PruefSurface s;
        if (!zufallsSeite(s, f.art, ids, f.geburt, f.layout, namen)) {
            fehler.push_back(name + ": not printed");
            continue;
        }
        const auto teil = pruefe(s, name, QString::fromLatin1(f.art));
        fehler.insert(fehler.end(), teil.begin(), teil.end());
        alsPdf(name, [&](platform::Surface& d) {
            zufallsChart(f.art, ids, f.geburt, namen);
            Print::Print_Grafik(d, f.layout, zufallsName(f.geburt, namen));
        });
    }
    return fehler;
}

std::vector<std::string> Seiten::serienblaetter(const QStringList& namen, std::vector<long> geburten,
                                                const std::vector<long>& layouts) {
    if (geburten.empty()) geburten = zufallsIds(8, namen);
    std::vector<std::vector<long>> saetze;
    std::vector<std::string> arten;
    std::vector<long> gemischt;
    for (const char* code : {"RAD", "TRA", "PRO", "DIR", "SOL", "SYN", "COM", "KST"}) {
        std::vector<long> ids;
        for (size_t i = 0; i < 4; ++i) {
            const size_t n = std::string(code) == "RAD" ? i : i + 4;
            if (std::string(code) == "RAD") {
                ids.push_back(geburten[n]);
                continue;
            }
            zufallsChart(code, geburten, n, namen);
            Horoskop_akt.Rechne_Horoskop(true);
            messages.clear();
            ids.push_back(Horoskop_akt.id());
        }
        saetze.push_back(ids);
        arten.push_back(code);
        if (QStringList{"RAD", "TRA", "SYN", "SOL"}.contains(QLatin1String(code))) gemischt.push_back(ids[0]);
    }
    saetze.push_back(gemischt);
    arten.push_back("radix, transit, synastry and solar return");
    const QPointF ecke = druckerEcke();
    std::vector<std::string> fehler;
    for (const long layout : layouts)
        for (size_t k = 0; k < saetze.size(); ++k) {
            vergessen();
            Print::Seitenteile_einsetzen();
            if (Config_Druckbilder.Load_Druckbild(layout) == 0) return {"serial layout missing"};
            const QSizeF papier = Config_Druckbilder.Querformat ? QSizeF(297, 210) : QSizeF(210, 297);
            PruefSurface s(papier);
            Seriendruck::Serie_zeichnen(s, saetze[k]);
            EXPECT_EQ(messages.count(), 0);
            messages.clear();
            const std::string name = "serial layout " + std::to_string(layout) + ", " + arten[k];
            const auto seite = pruefeSeiten(s, name, wheelAbsichten(QStringLiteral("RAD")));
            fehler.insert(fehler.end(), seite.begin(), seite.end());
            const auto labels = wheelBeschriftung(s, name);
            fehler.insert(fehler.end(), labels.begin(), labels.end());
            const auto rand = randVerletzt(s, papier, ecke, name);
            fehler.insert(fehler.end(), rand.begin(), rand.end());
            // Every sheet as a PDF.
            alsPdf(name, [&](platform::Surface& d) {
                Config_Druckbilder.Load_Druckbild(layout);
                Seriendruck::Serie_zeichnen(d, saetze[k]);
            });
        }
    return fehler;
}

// The other pages that print a name as their title, each with a short name and with the long
// titles of the chart pages' test, on a printer's printable area: the rhythm print, the astro-map,
// the midpoints and the distribution diagrams. Every page passes the checker and keeps 5 mm inside
// the paper.
QStringList titel() {
    QStringList t{QStringLiteral("Anna")};
    for (const Namen& n : langeNamen()) t << n.titel;
    return t;
}

// The text print's cover layout has a degree size of 1 point, as its name and data sizes, which
// switch the head off: a chart page printed with it, of every kind and in either language, has no
// degree labels (none at 1.5 points), no text under 5 points and the second chart's AC and MC at
// a readable size.
TEST_F(Seiten, CoverLayoutPrintsNoDegreeLabelsAndNoTextUnderFivePoints) {
    const long id = Config_Druckbilder.SearchDruckbild_Name(QStringLiteral("TextanalyseDeckblatt"));
    ASSERT_NE(id, 0);
    const auto radix = [this] { return radixSpeichern(QStringLiteral("Anna"), 15, 7, 1985, QTime(12, 0)); };
    const struct {
        const char* art;
        std::function<void()> rechnen;
    } faelle[] = {
        {"RAD", [this] { muenchenRadix(); }},
        {"TRA", [this, radix] { aufRadix("TRA", radix(), QStringLiteral("Anna"), 1, 3, 2024); }},
        {"SOL", [this] { abgeleitet("SOL", false); }},
        {"SYN",
         [this, radix] {
             synastrie(radix(), radixSpeichern(QStringLiteral("Bert"), 3, 11, 1979, QTime(6, 45)),
                       QStringLiteral("Anna und Bert"));
         }},
        {"HOR", [this] { muenchenHorizont(); }},
    };
    static const QRegularExpression grad(QStringLiteral("\\d+°\\d\\d'.*"));
    std::vector<std::string> fehler;
    for (const float sprache : {1.0f, 2.0f}) {
        Config_Parameter.PSingle(Par_Sprache, sprache);
        for (const auto& f : faelle) {
            const std::string name = std::string(f.art) + (sprache == 2.0f ? " English" : " German");
            vergessen();
            Print::Seitenteile_einsetzen();
            f.rechnen();
            Config_Horoskopart.ParameterN(7, 1);
            PruefSurface s;
            EXPECT_TRUE(Print::Print_Grafik(s, id, QStringLiteral("Druckprobe"))) << name;
            messages.clear();
            const auto klein = zuKleineSchrift(s, name);
            fehler.insert(fehler.end(), klein.begin(), klein.end());
            for (const Seitenelement& e : s.elemente()) {
                if (e.art == Seitenelement::Text && grad.match(e.text).hasMatch())
                    fehler.push_back(name + ": degree label \"" + e.text.toStdString() + "\"");
                // The second chart's AC and MC, named in the degree font: capitals of 5 points
                // and more are 1.2 mm high.
                if (e.art == Seitenelement::Glyphe && (e.text == "glyph 15" || e.text == "glyph 16") &&
                    e.box.height() < 1.2)
                    fehler.push_back(name + ": " + e.text.toStdString() + " " + std::to_string(e.box.height()) +
                                     " mm high");
            }
        }
    }
    Config_Parameter.PSingle(Par_Sprache, 1.0f);
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);
}

// Houses a few degrees wide beyond 60 degrees: the Regiomontanus radix of 9 Apr 1992, 01:55:37
// zone +1, at 70.2467 N 64.4512 E (houses 3, 4, 9 and 10 of 5.7 to 6.5 degrees, its cusps running
// clockwise) and births of the generator beyond 60 degrees north and south, in every house system
// and both languages, as radix and transit pages of every single-chart layout and on both serial
// sheets. "10" printed over "9" and "3" over "4", and the cusp lines and the MC axis ran through
// the digits: each number now keeps clear of the others and of every line but the aspect lines.
TEST_F(Seiten, HouseNumbersOfNarrowHousesKeepClearOfEachOtherAndOfTheCusps) {
    Zufallsgeburt polar = polargeburtSchmaleHaeuser();
    // The pages' charts count an hour of summer time: 02:55:37 is 01:55:37 of zone +1.
    polar.zeit = polar.zeit.addSecs(3600);
    std::vector<Zufallsgeburt> geburten{polar};
    for (const Zufallsgeburt& g : zufallsGeburtenHoch(8, 78)) geburten.push_back(g);
    for (Zufallsgeburt& g : geburten) ASSERT_GT(ortFuer(g), 0);
    std::vector<std::string> fehler;
    for (const long system : {3L, 1L, 2L, 4L}) {
        // Placidus and Koch have no cusps beyond the polar circles.
        std::vector<long> ids, polareIds, andereIds;
        for (size_t i = 0; i < geburten.size(); ++i) {
            if (system <= 2 && std::abs(geburten[i].breite) >= 66.5) continue;
            ids.push_back(geburtSpeichern(geburten[i], zufallsName(i, {}), system));
            (std::abs(geburten[i].breite) >= 66.5 ? polareIds : andereIds).push_back(ids.back());
        }
        const float sprache = system % 2 ? 1.0f : 2.0f;
        Config_Parameter.PSingle(Par_Sprache, sprache);
        const std::string wie = ", house system " + std::to_string(system) + (sprache > 1 ? ", English" : ", German");
        for (const char* code : {"RAD", "TRA"})
            for (size_t i = 0; i < ids.size(); ++i)
                for (long layout : einzelLayouts()) {
                    PruefSurface s;
                    if (!zufallsSeite(s, code, ids, i, layout, {}))
                        fehler.push_back(seitenName(code, i, layout) + wie + ": not printed");
                    for (const std::string& f : pruefeSeiten(s, seitenName(code, i, layout) + wie, wheelAbsichten({})))
                        fehler.push_back(f);
                }
        // A sheet takes eight births: the radix sheet the first four, polar ones, the other kinds
        // the others (a solar return computes its own houses, in Placidus, at the birth's place).
        std::vector<long> blatt(polareIds.begin(), polareIds.begin() + std::min<std::ptrdiff_t>(4, polareIds.size()));
        blatt.insert(blatt.end(), andereIds.begin(), andereIds.end());
        if (blatt.size() >= 8)
            for (std::string f : serienblaetter({}, std::vector<long>(blatt.begin(), blatt.begin() + 8)))
                // (The points' degree labels have their checks of their own; on the sheet of four
                // a polar wheel's top may be full, as the README says.)
                if (f.find("degree label") == std::string::npos) fehler.push_back(f + wie);
    }
    Config_Parameter.PSingle(Par_Sprache, 1.0f);
    bewerte(fehler);
}

// The year's new and full moons and eclipses on the printed radix: the radix of 15 Mar 1980, 14:30
// in Berlin (Placidus) with the moons of 2026 printed the "10-26" date's ground and the 4-17 disc
// over the MC's "1°22'" and the 8-12 eclipse's disc over the AC's "17°56'". On every single-chart
// layout, in both languages, each mark and its date keep clear of the other dates, the degree and
// axis labels and the glyphs (the Berlin radix, and births beyond 60 degrees in Regiomontanus).
// The line that joins a mark moved off to its tick crosses no other mark's line or tick: on the
// Berlin radix the "17.4" mark, its tick clockwise of the "26.10" mark's, stood counter-clockwise
// of it near the MC, and the two lines crossed. Moons of 2026 and of 2031.
TEST_F(Seiten, LunationMarksKeepClearOfLabelsAndEachOther) {
    std::vector<std::string> fehler;
    const auto pruefe = [&](const std::string& name, const std::function<void()>& rechnen) {
        for (const float sprache : {1.0f, 2.0f}) {
            Config_Parameter.PSingle(Par_Sprache, sprache);
            for (const int jahr : {2026, 2031})
                for (long layout : einzelLayouts()) {
                    const std::string seite = name + ", moons of " + std::to_string(jahr) + ", layout " +
                                              std::to_string(layout) + (sprache > 1 ? ", English" : "");
                    vergessen();
                    Print::Seitenteile_einsetzen();
                    rechnen();
                    EXPECT_TRUE(Horoskop_akt.Rechne_Eklipsen(jahr));
                    PruefSurface s;
                    if (!Print::Print_Grafik(s, layout, QStringLiteral("Druckprobe")))
                        fehler.push_back(seite + ": not printed");
                    messages.clear();
                    for (const std::string& f : pruefeSeiten(s, seite, wheelAbsichten({}))) fehler.push_back(f);
                    for (const std::string& f : kreuzendeMondlinien(s, seite)) fehler.push_back(f);
                    alsPdf(seite, [&](platform::Surface& d) {
                        rechnen();
                        Horoskop_akt.Rechne_Eklipsen(jahr);
                        Print::Print_Grafik(d, layout, QStringLiteral("Druckprobe"));
                    });
                }
        }
    };
    pruefe("Berlin 1980", [&] {
        Reset_Horoskop_akt();
        Horoskop_akt.New_Horoskop();
        // 14:30 of zone +1 without summer time, which the pages' charts count.
        rechne(QStringLiteral("Berlin"), "RAD", 15, 3, 1980, QTime(15, 30), false, QStringLiteral("Berlin"));
    });
    const std::vector<Zufallsgeburt> hoch = zufallsGeburtenHoch(4, 78);
    for (size_t i = 0; i < hoch.size(); ++i) {
        Zufallsgeburt g = hoch[i];
        ASSERT_GT(ortFuer(g), 0);
        const long id = geburtSpeichern(g, zufallsName(i, {}), 3);
        pruefe("polar birth " + std::to_string(i + 1), [&] {
            Reset_Horoskop_akt();
            Horoskop_akt.Load_Horoskop(id);
        });
    }
    Config_Parameter.PSingle(Par_Sprache, 1.0f);
    bewerte(fehler);
}

// The pages in English: the chart page of every layout and kind and both serial layouts' sheets
// pass the page checker there as well, which finds a text under 5 points among its faults.
TEST_F(Seiten, ChartPagesAndSerialSheetsInEnglish) {
    Config_Parameter.PSingle(Par_Sprache, 2.0f);
    auto fehler = alleChartSeiten();
    for (const auto& f : {serienblaetter({}), vierUp()}) fehler.insert(fehler.end(), f.begin(), f.end());
    Config_Parameter.PSingle(Par_Sprache, 1.0f);
    bewerte(fehler);
}

// The language of the other pages: German, then English.
const std::pair<float, const char*> kSprachen[] = {{1.0f, ""}, {2.0f, ", English"}};

TEST_F(Seiten, RhythmPrint) {
    std::vector<std::string> fehler;
    for (const auto& [sprache, zusatz] : kSprachen) {
        Config_Parameter.PSingle(Par_Sprache, sprache);
        for (const QString& name : titel()) {
            vergessen();
            muenchenRadix(name);
            for (const bool retro : {false, true}) {
                Config_Parameter.PBoolean(Par_RH7_retrograd, retro);
                PruefSurface s(druckbereich());
                EXPECT_TRUE(timegraphics::fRh7::Rh7_Print(s, 0, 70));
                const auto f = druckbereichFehler(
                    s, (retro ? "rhythm print, retrograde, " : "rhythm print, ") + name.toStdString() + zusatz);
                fehler.insert(fehler.end(), f.begin(), f.end());
            }
        }
    }
    Config_Parameter.PSingle(Par_Sprache, 1.0f);
    bewerte(fehler);
}

TEST_F(Seiten, AstroMap) {
    Horoskop_akt.Load_Horoskop(radixSpeichern(QStringLiteral("Anna"), 15, 7, 1985, QTime(12, 0)));
    Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
    analysis::FormGeo* karte = analysis::FormGeo::Show(flaeche());
    ASSERT_NE(karte, nullptr);
    std::vector<std::string> fehler;
    for (const auto& [sprache, zusatz] : kSprachen) {
        Config_Parameter.PSingle(Par_Sprache, sprache);
        for (const QString& t : titel()) {
            PruefSurface s(druckbereich(true));
            karte->Drucke(s, t);
            const auto f = druckbereichFehler(s, "astro-map, " + t.toStdString() + zusatz, true);
            fehler.insert(fehler.end(), f.begin(), f.end());
        }
    }
    Config_Parameter.PSingle(Par_Sprache, 1.0f);
    bewerte(fehler);
}

TEST_F(Seiten, Midpoints) {
    std::vector<std::string> fehler;
    for (const auto& [sprache, zusatz] : kSprachen)
        for (const QString& name : titel()) {
            Config_Parameter.PSingle(Par_Sprache, sprache);
            vergessen();
            muenchenRadix(name);
            std::unique_ptr<PruefSurface> s;
            analysis::fHalbsummen::Druck_Hook() = [&s](const QString&,
                                                       const std::function<void(platform::Surface&)>& drucke) {
                s = std::make_unique<PruefSurface>(druckbereich());
                drucke(*s);
            };
            analysis::fHalbsummen* w = analysis::fHalbsummen::Show(flaeche());
            ASSERT_NE(w, nullptr);
            w->RechneHalbsummen_Printer();
            ASSERT_TRUE(s);
            const auto f = druckbereichFehler(*s, "midpoints, " + name.toStdString() + zusatz);
            fehler.insert(fehler.end(), f.begin(), f.end());
            analysis::fHalbsummen::Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    Config_Parameter.PSingle(Par_Sprache, 1.0f);
    bewerte(fehler);
}

TEST_F(Seiten, DistributionDiagrams) {
    muenchenRadix();
    analysis::fDiagram* d = analysis::fDiagram::Show(flaeche());
    ASSERT_NE(d, nullptr);
    std::vector<std::string> fehler;
    for (const auto& [sprache, zusatz] : kSprachen) {
        Config_Parameter.PSingle(Par_Sprache, sprache);
        for (const QString& t : titel()) {
            PruefSurface s(druckbereich());
            d->PrintDiagram(s, t);
            const auto f = druckbereichFehler(s, "distribution diagrams, " + t.toStdString() + zusatz);
            fehler.insert(fehler.end(), f.begin(), f.end());
        }
    }
    Config_Parameter.PSingle(Par_Sprache, 1.0f);
    bewerte(fehler);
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
