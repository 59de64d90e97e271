// Pages printed for births nobody picked: the astro-map, the chart page's business card with lines
// longer than its box, synastries on the small layouts, and the paper margin every shipped layout
// keeps. Each page goes through the page checker; a few are also written as PDF files into the
// test artifacts to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QMdiArea>
#include <QPageLayout>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include "../print/PrintFixture.h"
#include "Seitenpruefung.h"
#include "Zufallsgeburten.h"
#include "analysis/FormGeo.h"
#include "config/clCParameter.h"
#include "platform/widgets/PrinterSurface.h"
#include "print/Seriendruck.h"

namespace morvalen::testing {
namespace {

// A radix page: its house numbers stand on a ground of their own over the aspect lines, as the
// degree labels do; nothing crosses a text on purpose.
Pruefregeln radixSeite() { return {}; }

class SeitenKarte : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        Print::Seitenteile_einsetzen();
    }

    // Horoskop_akt as the stored radix of a drawn birth, named `name`.
    void geburtLaden(const Zufallsgeburt& g, const QString& name) {
        Horoskop_akt.Load_Horoskop(geburtSpeichern(g, name));
        Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
    }

    // The astro-map of Horoskop_akt printed through `d`, from a map window opened for it in a
    // main-window area of 1200 x 800 pixels and closed again.
    static void karteDrucken(platform::Surface& d) {
        QMdiArea bereich;
        bereich.resize(1200, 800);
        bereich.show();
        analysis::FormGeo* karte = analysis::FormGeo::Show(&bereich);
        ASSERT_NE(karte, nullptr);
        karte->Drucke(d, QStringLiteral("Astrokarte"));
        analysis::FormGeo::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // `drucke` run on a PDF printer of A4 (landscape when `quer`), kept as test artifact `name`.pdf
    // to look at.
    static void alsPdf(const QString& name, bool quer, const std::function<void(platform::Surface&)>& drucke) {
        const QString ablage = QStringLiteral(MORVALEN_TEST_ARTIFACTS) + QStringLiteral("/pages");
        QDir().mkpath(ablage);
        auto printer = pdfDrucker(ablage + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        printer->setPageOrientation(quer ? QPageLayout::Landscape : QPageLayout::Portrait);
        platform::PrinterSurface s(*printer);
        drucke(s);
        if (s.Printing()) s.EndDoc();
    }
};

// The astro-map of drawn births and of the two births a user printed it for: the labels of a band
// keep apart, and no outline or planet line runs through a place name.
TEST_F(SeitenKarte, AstroMapOfDrawnBirths) {
    std::vector<Zufallsgeburt> geburten = zufallsGeburten(6);
    Zufallsgeburt berlin80{1, 1, 1980, QTime(12, 0), QStringLiteral("Berlin"), QStringLiteral("Deutschland"), false};
    Zufallsgeburt berlin62{4, 2, 1962, QTime(12, 0), QStringLiteral("Berlin"), QStringLiteral("Deutschland"), true};
    geburten.push_back(berlin80);
    geburten.push_back(berlin62);
    std::vector<std::string> fehler;
    for (std::size_t i = 0; i < geburten.size(); ++i) {
        vergessen();
        geburtLaden(geburten[i], QStringLiteral("Karte %1").arg(i + 1));
        PruefSurface s(QSizeF(297, 210));
        karteDrucken(s);
        const std::string name = "astro-map of birth " + std::to_string(i + 1);
        // Among the checks: no two labels of a band touch.
        const auto seite = pruefeSeiten(s, name);
        fehler.insert(fehler.end(), seite.begin(), seite.end());
        if (i + 2 >= geburten.size())
            alsPdf(QStringLiteral("astrokarte-%1").arg(i + 1), true, [](platform::Surface& d) { karteDrucken(d); });
    }
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler, 60);
}

// A business-card line too wide for its box is set smaller and, where that is not enough, cut
// after a whole word with "…"; a line that fits stays as it is.
TEST_F(SeitenKarte, BusinessCardLineSmallerThenCutAtAWord) {
    const struct {
        const char* text;
        double anteil;         // the box's width in parts of the line's width at 8 points
        const char* gedruckt;  // what is printed; empty: the whole line
    } faelle[] = {
        {"Astrologische Beratung Hinterhuber", 1.05, ""},
        {"Astrologische Beratung Hinterhuber", 0.85, ""},
        {"Astrologische Beratung Hinterhuber", 0.6, "Astrologische Beratung…"},
        {"Musterstraße 12, Hinterhaus links", 0.6, "Musterstraße 12…"},
        {"Praxis Hinterhuber-Mustermann", 0.7, "Praxis Hinterhuber…"},
        {"mail@beratunghinterhuber.example", 0.5, "mail@beratunghinte…"},
    };
    for (const auto& f : faelle) {
        const QString text = QString::fromUtf8(f.text);
        SCOPED_TRACE(f.text + std::string(" at ") + std::to_string(f.anteil));
        PruefSurface s;
        s.FontName(QStringLiteral("Arial"));
        s.FontSize(8);
        const double breite = s.TextWidth(text) * f.anteil;
        s.CurrentX(1000);
        s.CurrentY(1000);
        Print::Print_Text_Breite(s, text, breite);
        EXPECT_EQ(s.FontSize(), 8);
        ASSERT_EQ(s.elemente().size(), 1u);
        const Seitenelement& e = s.elemente().front();
        const QString erwartet = *f.gedruckt ? QString::fromUtf8(f.gedruckt) : text;
        if (erwartet.endsWith(QStringLiteral("…")) && !erwartet.contains(QLatin1Char(' ')))
            // Inside a single word: as many letters as fit.
            EXPECT_TRUE(e.text.endsWith(QStringLiteral("…")) && text.startsWith(e.text.chopped(1)) &&
                        e.text.size() >= 8)
                << e.text.toStdString();
        else
            EXPECT_EQ(e.text.toStdString(), erwartet.toStdString());
        EXPECT_LE(e.lauf.width(), breite / 1440 * 25.4 + 0.01);
        // Smaller, but never below 6 points: the run's height tells the size.
        PruefSurface sechs;
        sechs.FontName(QStringLiteral("Arial"));
        sechs.FontSize(6);
        sechs.Print(text);
        EXPECT_GE(e.lauf.height(), sechs.elemente().front().lauf.height() - 0.01);
    }
}

// A title is fitted to its box by the same rule, down to three quarters of its size: one that
// fits keeps every letter and its size, a little too wide is set smaller, and a long one is cut
// after its last whole word that fits (a word ends at a blank or after a hyphen), or inside a name
// written as one word.
TEST_F(SeitenKarte, TitleSmallerThenCutAtAWord) {
    const QString lang = QStringLiteral("Hannelore Großkopf-Württemberger und Jörg-Émile Schäfer-Lüdenscheidt");
    const QString einWort = QStringLiteral("Großkopfwürttembergerschäferlüdenscheidtmüllerüberlingenhäuslebauer");
    const struct {
        QString text;
        double anteil;  // the box's width in parts of the title's width at 14 points
        bool ganz;      // printed whole (at 14 points when the box is as wide as the title)
    } faelle[] = {
        {QStringLiteral("Hannelore Großkopf"), 1.0, true},
        {QStringLiteral("Hannelore Großkopf"), 0.85, true},
        {lang, 1.2, true},
        {lang, 0.8, true},
        {lang, 0.6, false},
        {lang, 0.3, false},
        {einWort, 0.5, false},
        {QStringLiteral("Jörg-Émile Schäfer"), 0.4, false},
    };
    const auto lauf = [](const QString& text, double groesse) {
        PruefSurface s;
        s.FontName(QStringLiteral("Times New Roman"));
        s.FontBold(true);
        s.FontSize(groesse);
        s.Print(text);
        return s.elemente().front().lauf;
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text.toStdString() + " at " + std::to_string(f.anteil));
        PruefSurface s;
        s.FontName(QStringLiteral("Times New Roman"));
        s.FontBold(true);
        s.FontSize(14);
        const double breite = s.TextWidth(f.text) * f.anteil;
        s.CurrentX(1000);
        s.CurrentY(1000);
        const QString gedruckt = Print::Print_Titel(s, f.text, breite);
        EXPECT_EQ(s.FontSize(), 14);
        ASSERT_EQ(s.elemente().size(), 1u);
        const Seitenelement& e = s.elemente().front();
        EXPECT_EQ(e.text, gedruckt);
        EXPECT_LE(e.lauf.width(), breite / 1440 * 25.4 + 0.01);
        // Never below three quarters of the size: the run's height tells the size.
        EXPECT_GE(e.lauf.height(), lauf(f.text, 10.5).height() - 0.01);
        if (f.ganz) {
            EXPECT_EQ(e.text, f.text);
            if (f.anteil >= 1) {
                EXPECT_NEAR(e.lauf.height(), lauf(f.text, 14).height(), 0.01);
            }
            continue;
        }
        ASSERT_TRUE(e.text.endsWith(QStringLiteral("…"))) << e.text.toStdString();
        const QString anfang = e.text.chopped(1);
        ASSERT_TRUE(f.text.startsWith(anfang)) << e.text.toStdString();
        ASSERT_LT(anfang.size(), f.text.size());
        if (f.text.contains(QLatin1Char(' '))) {
            // At a word's end, and the longest such beginning that fits at the smallest size.
            const QChar danach = f.text.at(anfang.size());
            EXPECT_TRUE(danach == QLatin1Char(' ') || danach == QLatin1Char('-')) << e.text.toStdString();
            s.FontSize(10.5);
            const qsizetype naechstes = f.text.indexOf(QRegularExpression(QStringLiteral("[ -]")), anfang.size() + 1);
            if (naechstes > 0) {
                EXPECT_GT(s.TextWidth(f.text.left(naechstes) + QStringLiteral("…")), breite);
            }
        } else {
            // As many letters as fit.
            EXPECT_GE(anfang.size(), 8);
            s.FontSize(10.5);
            EXPECT_GT(s.TextWidth(f.text.left(anfang.size() + 1) + QStringLiteral("…")), breite);
        }
    }
}

// The chart page's business card with lines longer than its box, on every layout that prints it:
// nothing runs over the card's frame or into the next line, and every line ends at a word.
TEST_F(SeitenKarte, LongBusinessCardOnEveryLayout) {
    const std::pair<long, const char*> karte[] = {
        {Par_Visitenkarte_Name, "Astrologische Beratung Dr. Maximiliane Hinterhuber-Mustermann"},
        {Par_Visitenkarte_Adr1, "Musterstraße 125, Hinterhaus, 3. Stock links"},
        {Par_Visitenkarte_Adr2, "80331 München-Ludwigsvorstadt-Isarvorstadt"},
        {Par_Visitenkarte_Adr3, "mail@beratung-hinterhuber-mustermann.example.de"},
    };
    std::vector<std::string> fehler;
    for (const long id : einzelLayouts()) {
        vergessen();
        Print::Seitenteile_einsetzen();
        for (const auto& [par, text] : karte) Config_Parameter.PString(par, QString::fromUtf8(text));
        muenchenRadix();
        ASSERT_NE(Config_Druckbilder.Load_Druckbild(id), 0);
        if (!Config_Druckbilder.Vert_Ja) continue;
        const std::string name = "business card, layout " + std::to_string(id);
        PruefSurface s;
        ASSERT_TRUE(Print::Print_Grafik(s, id, QStringLiteral("Druckprobe"))) << name;
        const auto seite = pruefeSeiten(s, name, radixSeite());
        fehler.insert(fehler.end(), seite.begin(), seite.end());
        for (const auto& [par, text] : karte) {
            const QString ganz = QString::fromUtf8(text);
            const auto gedruckt = std::find_if(s.elemente().begin(), s.elemente().end(), [&](const Seitenelement& e) {
                const QString k = e.text.endsWith(QStringLiteral("…")) ? e.text.chopped(1) : e.text;
                return e.art == Seitenelement::Text && k.size() >= 4 && ganz.startsWith(k);
            });
            if (gedruckt == s.elemente().end()) {
                fehler.push_back(name + ": no line of \"" + text + "\"");
                continue;
            }
            const QString t = gedruckt->text;
            // A word ends at a blank or a hyphen; marks before the blank are left out.
            const bool amWort = t == ganz || (t.endsWith(QStringLiteral("…")) && ganz.startsWith(t.chopped(1)) &&
                                              QStringLiteral(" ,.-").contains(ganz.at(t.size() - 1)));
            if (!amWort) fehler.push_back(name + ": \"" + t.toStdString() + "\" for \"" + text + "\"");
        }
        if (id == 1)
            alsPdf(QStringLiteral("visitenkarte"), false,
                   [id](platform::Surface& d) { Print::Print_Grafik(d, id, QStringLiteral("Druckprobe")); });
    }
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler, 60);
}

// Synastries of drawn births on the small layouts: partner 2's planet table is printed in its
// column, with a row for each of partner 2's points, and the page reads.
TEST_F(SeitenKarte, SynastryOnMiniAndOrganizerPrintsBothTables) {
    const std::vector<Zufallsgeburt> geburten = zufallsGeburten(6);
    std::vector<std::string> fehler;
    for (std::size_t paar = 0; paar + 1 < geburten.size(); paar += 2) {
        for (const long id : {2L, 3L}) {
            vergessen();
            Print::Seitenteile_einsetzen();
            const long a = geburtSpeichern(geburten[paar], QStringLiteral("P"));
            const long b = geburtSpeichern(geburten[paar + 1], QStringLiteral("Q"));
            synastrie(a, b, QStringLiteral("P und Q"));
            const std::string name = "synastry " + std::to_string(paar / 2 + 1) + ", layout " + std::to_string(id);
            PruefSurface s;
            ASSERT_TRUE(Print::Print_Grafik(s, id, QStringLiteral("Druckprobe"))) << name;
            // The table block under or beside the wheel (the wheel's own rings are checked with
            // the chart pages): its faults, its titles, and a degree text per row of each partner.
            const clCDruckbilder& L = Config_Druckbilder;
            const double mmJeEinheit = 210.0 / 1000;
            const double oben = (L.Pladata_Y + L.Y0) * mmJeEinheit - 0.5;
            const double links = (L.Pladata_X + L.X0) * mmJeEinheit - 0.5;
            static const QRegularExpression ort(QStringLiteral("text \".*?\" \\[([\\d.]+),([\\d.]+) "));
            for (const std::string& f : pruefeSeiten(s, name, radixSeite())) {
                const auto m = ort.match(QString::fromStdString(f));
                if (!m.hasMatch() || (m.captured(1).toDouble() >= links && m.captured(2).toDouble() >= oben))
                    fehler.push_back(f);
            }
            int titel2 = 0, grade = 0;
            static const QRegularExpression grad(QStringLiteral("^\\d{1,2} *° *\\d\\d'"));
            for (const Seitenelement& e : s.elemente()) {
                if (e.art != Seitenelement::Text || e.box.top() < oben || e.box.left() < links) continue;
                if (e.text == QStringLiteral("Geozentrisch (2)") || e.text.startsWith(QStringLiteral("Geozentr. /")))
                    ++titel2;
                if (grad.match(e.text).hasMatch()) ++grade;
            }
            int zeilen = 0;
            for (const int nr : {1, 2}) {
                const clHoroskop* h = Horoskop_akt.ReferenzHoroskop(nr);
                ASSERT_NE(h, nullptr);
                for (int p = 1; p <= h->Max_Planet(); ++p) zeilen += h->Planet_aktiv(p) ? 1 : 0;
            }
            if (titel2 != 2) fehler.push_back(name + ": " + std::to_string(titel2) + " table titles");
            if (grade < zeilen)
                fehler.push_back(name + ": " + std::to_string(grade) + " degree rows of " + std::to_string(zeilen));
            if (paar == 0)
                alsPdf(QStringLiteral("synastrie-layout-%1").arg(id), false,
                       [id](platform::Surface& d) { Print::Print_Grafik(d, id, QStringLiteral("Druckprobe")); });
        }
    }
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler, 60);
}

class SeitenRand : public SeitenKarte {
protected:
    // The chart page of one chart and of two (a synastry, both planet tables) printed on A4 with
    // layout `id`: each element that comes nearer than 5 mm to the paper's edge.
    std::vector<std::string> einzelseitenRand(long id, QPointF ecke) {
        std::vector<std::string> fehler;
        const struct {
            const char* art;
            std::function<void()> rechnen;
        } faelle[] = {{"RAD", [this] { muenchenRadix(); }},
                      {"TRA", [this] { muenchenTransit(); }},
                      {"SYN", [this] { muenchenSynastrie(); }}};
        for (const auto& f : faelle) {
            vergessen();
            Print::Seitenteile_einsetzen();
            f.rechnen();
            PruefSurface s;
            const std::string name = std::string(f.art) + " page, layout " + std::to_string(id);
            EXPECT_TRUE(Print::Print_Grafik(s, id, QStringLiteral("Druckprobe"))) << name;
            const auto rand = randVerletzt(s, QSizeF(210, 297), ecke, name);
            fehler.insert(fehler.end(), rand.begin(), rand.end());
        }
        return fehler;
    }
};

// Every shipped layout's pages, one chart and two and the serial sheets, keep their ink 5 mm
// inside the paper. The serial sheets are written as PDF files to look at.
TEST_F(SeitenRand, EveryShippedLayoutKeepsFiveMillimetresFromTheEdge) {
    std::vector<std::string> fehler;
    const QPointF ecke = druckerEcke();
    for (const long id : einzelLayouts()) {
        const auto rand = einzelseitenRand(id, ecke);
        fehler.insert(fehler.end(), rand.begin(), rand.end());
    }
    std::vector<long> ids;
    for (int i = 0; i < 4; ++i)
        ids.push_back(
            geburtSpeichern(zufallsGeburten(4)[static_cast<std::size_t>(i)], QStringLiteral("Person %1").arg(i + 1)));
    for (const long layout : {5L, 6L}) {
        vergessen();
        Print::Seitenteile_einsetzen();
        ASSERT_NE(Config_Druckbilder.Load_Druckbild(layout), 0);
        const QSizeF papier = Config_Druckbilder.Querformat ? QSizeF(297, 210) : QSizeF(210, 297);
        PruefSurface s(papier);
        Seriendruck::Serie_zeichnen(s, ids);
        const auto rand = randVerletzt(s, papier, ecke, "serial layout " + std::to_string(layout));
        fehler.insert(fehler.end(), rand.begin(), rand.end());
        alsPdf(QStringLiteral("serie-layout-%1").arg(layout), Config_Druckbilder.Querformat,
               [&ids](platform::Surface& d) { Seriendruck::Serie_zeichnen(d, ids); });
    }
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler, 60);
}

// A user's database keeps the Organizer row of earlier versions, whose margins of 5 units and
// aspect grid of 600 units reach 3.7 mm from the right edge: its pages are fitted 5 mm inside
// the paper when printed, and the stored row stays as it was.
TEST_F(SeitenRand, AnEarlierOrganizerRowPrintsFiveMillimetresFromTheEdge) {
    ASSERT_TRUE(QSqlQuery(db::handle(db::DB_Horoskop))
                    .exec(QStringLiteral("UPDATE C_Druckbilder SET Pladata_X_WID = 330, Asptab_X_WID = 600, "
                                         "Vert_X_WID = 0, seitenrand_x = 5, seitenrand_y = 5 WHERE id = 2")));
    const auto zeile = [] {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM C_Druckbilder WHERE id = 2")));
        EXPECT_TRUE(q.next());
        QStringList werte;
        for (int i = 0; i < q.record().count(); ++i) werte << q.value(i).toString();
        return werte;
    };
    const QStringList vorher = zeile();
    const QPointF ecke = druckerEcke();
    const auto fehler = einzelseitenRand(2, ecke);
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler, 60);
    EXPECT_EQ(zeile(), vorher);
    muenchenSynastrie();
    alsPdf(QStringLiteral("organizer-frueher"), false,
           [](platform::Surface& d) { Print::Print_Grafik(d, 2, QStringLiteral("Druckprobe")); });
}

}  // namespace
}  // namespace morvalen::testing
