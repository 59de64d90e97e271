// With the English language setting: the printed pages that have texts of their own in both
// languages (the seven-year rhythm, the heads of the time-graphic prints, the planetary clock's
// title, the distribution diagrams, the midpoint list, the astro-map) and the data panel's
// pictures print the English texts and none of the German ones, the birth data's zone and compass
// words among them; printed in German, the same pages keep the German words. The chart pages are
// German in both languages, their compass words too. Each page is read back line by line from
// its PDF's words (the panel's pictures from their recordings).
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>

#include "../timegraphics/ZeitgrafikFixture.h"
#include "analysis/FormGeo.h"
#include "analysis/fDiagram.h"
#include "analysis/fHalbsummen.h"
#include "config/clCParameter.h"
#include "platform/widgets/RecordingSurface.h"
#include "shell/Morvalen_Main.h"
#include "texts/DatenZeichnung.h"
#include "texts/Horoskop_Daten.h"
#include "timegraphics/fRh7.h"

namespace morvalen::testing {
namespace {

using timegraphics::Trans_Grafik;

class EnglischeSeiten : public ZeitgrafikTest {
protected:
    void TearDown() override {
        texts::Horoskop_Daten::Unload();
        analysis::fDiagram::Unload();
        analysis::fHalbsummen::Unload();
        analysis::fHalbsummen::Druck_Hook() = nullptr;
        analysis::FormGeo::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ZeitgrafikTest::TearDown();
    }

    // The lines of a PDF: its words grouped by page and baseline, each line from left to right
    // (two columns side by side make one line), ligatures spelt out.
    static QString zeilen(const QString& pdf) {
        std::vector<Wort> w = woerter(pdf);
        std::stable_sort(w.begin(), w.end(), [](const Wort& a, const Wort& b) {
            if (a.seite != b.seite) return a.seite < b.seite;
            if (std::abs(a.y1 - b.y1) > 1) return a.y1 < b.y1;
            return a.x0 < b.x0;
        });
        QString t;
        for (size_t i = 0; i < w.size(); ++i) {
            if (i > 0)
                t += w[i].seite == w[i - 1].seite && std::abs(w[i].y1 - w[i - 1].y1) <= 1 ? QLatin1Char(' ')
                                                                                          : QLatin1Char('\n');
            t += w[i].text;
        }
        return t.normalized(QString::NormalizationForm_KC);
    }

    // Prints `drucke` onto a PDF named `name` (landscape when `quer`), kept as a test artifact to
    // look at; its lines.
    QString pdf(const QString& name, const std::function<void(platform::Surface&)>& drucke, bool quer = false) {
        const QString datei = tempPath(name + QStringLiteral(".pdf"));
        auto printer = pdfDrucker(datei);
        if (quer) printer->setPageOrientation(QPageLayout::Landscape);
        {
            platform::PrinterSurface s(*printer);
            drucke(s);
            if (s.Printing()) s.EndDoc();
        }
        const QString ablage = QStringLiteral(MORVALEN_TEST_ARTIFACTS) + QStringLiteral("/print");
        QDir().mkpath(ablage);
        QFile::remove(ablage + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        QFile::copy(datei, ablage + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        pruefeSeiten(datei, druckbereich(*printer), name.toStdString());
        return zeilen(datei);
    }

    // The texts the open data panel draws on its four pictures, with its texts, in the order drawn.
    static QString panelTexte() {
        texts::Horoskop_Daten* panel = texts::Horoskop_Daten::instance();
        EXPECT_NE(panel, nullptr);
        if (!panel) return QString();
        texts::DatenZeichnung z;
        z.Texte = panel->Texte();
        platform::RecordingSurface person{QSize(269, 57)}, aspekt{QSize(269, 361)}, planeten{QSize(253, 337)},
            verteilung{QSize(253, 321)};
        z.Horoskop_Daten_Update(person, aspekt, planeten, verteilung);
        QStringList t;
        for (const auto* s : {&person, &planeten, &verteilung})
            for (const QString& l : s->log())
                if (l.startsWith(QLatin1String("Print "))) t << l.section(QLatin1Char('"'), 1, -2).trimmed();
        return t.join(QLatin1Char(' '));
    }
};

TEST_F(EnglischeSeiten, PrintedPagesAndThePanelUseTheEnglishTextsAndNoneOfTheGermanOnes) {
    const QStringList deutschePunkte = {"Sonne", "Mond", "Merkur", "Neptun", "Mondknoten", "Aszendent"};
    const QStringList deutscheZeichen = {"Widder", "Stier",    "Zwillinge", "Krebs",     "Löwe",       "Jungfrau",
                                         "Waage",  "Skorpion", "Schütze",   "Steinbock", "Wassermann", "Fische"};
    struct Fall {
        std::string seite;
        std::function<void()> oeffne;     // the chart and the window the page is printed from
        std::function<QString()> drucke;  // the page's lines
        QStringList englisch;             // patterns the English page shows, each within a line
        QStringList deutsch;              // words it does not show
        // How many of the patterns and words above hold when the language is switched while the
        // window is open (all when -1): the diagrams keep their chart texts until reopened.
        int nachWechsel = -1;
        // The page printed in German (when the patterns are given): patterns it shows, words it
        // does not.
        QStringList aufDeutsch = {}, nichtAufDeutsch = {};
    };
    Trans_Grafik* zeitgrafik = nullptr;
    const auto zeitgrafikZeigen = [&zeitgrafik] {
        zeitgrafik = Trans_Grafik::Show(nullptr);
        ASSERT_NE(zeitgrafik, nullptr);
    };
    const auto zeitgrafikDrucken = [this, &zeitgrafik](const QString& name, const QString& titel) {
        if (!zeitgrafik) return QString();
        const QString t = pdf(name, [&](platform::Surface& s) { zeitgrafik->Print_auf(s, titel); });
        Trans_Grafik::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        zeitgrafik = nullptr;
        return t;
    };
    std::vector<Fall> faelle = {
        {"seven-year rhythm, periods 0 to 42",
         [this] {
             muenchenRadix();
             Config_Parameter.PSingle(Par_RH7_sekundaer, 1.0f);
             Config_Parameter.PBoolean(Par_RH7_retrograd, true);
         },
         [this] {
             return pdf(QStringLiteral("englisch-rh7"),
                        [](platform::Surface& s) { EXPECT_TRUE(timegraphics::fRh7::Rh7_Print(s, 0, 70)); });
         },
         {"Seven Year Cycle - retrograde progression", "age period from 0 until 7", "age period from 35 until 42",
          "house \\d+ ruler (Sun|Moon|Mercury|Venus|Mars|Jupiter|Saturn|Uranus|Neptune|Pluto)\\b",
          "Planet activation direct age", "Sign transition", "Morvalen - Seven Year Cycle", "\\bCET\\b", "\\bEast\\b",
          "\\bNorth\\b"},
         QStringList{"Sieben", "Rhythmus", "Progression", "Altersperiode", "bis", "Haus", "Herrscher", "Auslösung",
                     "Direkt", "Alter", "Zeichenübergänge", "zu", "MEZ", "Ost", "Nord"} +
             deutschePunkte + deutscheZeichen},
        {"time graphic of transits, head",
         [&] {
             periode("TRZ", 1, 2024, 1, 2024);
             zeitgrafikZeigen();
         },
         [&] { return zeitgrafikDrucken(QStringLiteral("englisch-trz"), QStringLiteral("Anna Druck")); },
         {"Anna Druck", "page: 1\\b"},
         {"Seite"}},
        {"time graphic of directions, head",
         [&] {
             periode("DRZ", 1, 2025, 2, 2025);
             zeitgrafikZeigen();
         },
         [&] { return zeitgrafikDrucken(QStringLiteral("englisch-drz"), QStringLiteral("Anna Druck")); },
         {"Heliac arch direction: \\S+ 2025 - \\S+ 2025 \\(progressiv\\)", "page: 1\\b"},
         {"Sonnenbogendirektion", "Seite"}},
        {"planetary clock without a title",
         [&] {
             muenchenRadix();
             Horoskop_akt.Typ_ID(art("PUZ"));
             Horoskop_akt.id(0);
             Zeitraum_Monat_von = Zeitraum_Monat_bis = 1;
             Zeitraum_Jahr_von = Zeitraum_Jahr_bis = 2024;
             zeitgrafikZeigen();
         },
         [&] { return zeitgrafikDrucken(QStringLiteral("englisch-puz"), QString()); },
         {"Planets clock for period"},
         {"Planetenuhr"}},
        {"distribution diagrams",
         [this] {
             muenchenRadix();
             EXPECT_NE(analysis::fDiagram::Show(nullptr), nullptr);
         },
         [this] {
             analysis::fDiagram* d = analysis::fDiagram::instance();
             if (!d) return QString();
             const QString t = pdf(QStringLiteral("englisch-diagramm"),
                                   [d](platform::Surface& s) { d->PrintDiagram(s, QStringLiteral("Anna Druck")); });
             analysis::fDiagram::Unload();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             return t;
         },
         {"^Distribution chart for Radix$", "^Anna Druck$", "\\bFire\\b", "\\bWater\\b", "\\bFixed\\b", "\\bMutable\\b",
          "\\bKardinal\\b", "\\bsign \\+ house\\b"},
         {"Verteilungsdiagramm", "Feuer", "Wasser", "Veränderlich", "Zeichen", "Haus"},
         1},
        {"data panel of a current-sky chart",
         [this] {
             muenchenRadix();
             Horoskop_akt.Typ_ID(art("AKT"));
             Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
             EXPECT_NE(texts::Horoskop_Daten::Load(nullptr), nullptr);
         },
         [] {
             const QString t = panelTexte();
             texts::Horoskop_Daten::Unload();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             return t;
         },
         {"^Actual horoscope ", "\\bSun\\b", "\\bMoon\\b", "\\bMercury\\b", "\\bAscendant\\b", "\\bFire\\b",
          "\\bEarth\\b", "\\bAir\\b", "\\bWater\\b", "\\bCardinal\\b", "\\bFixed\\b", "\\bMutable\\b", "\\bsign\\b",
          "\\bhemisphere 1\\b"},
         QStringList{"Aktuelles Horoskop", "Feuer", "Erde", "Luft", "Wasser", "Kardinal", "Veränderlich", "Zeichen",
                     "Quadrant"} +
             deutschePunkte},
    };

    // Births east and west, north and south, and at the longest place of the places database, each
    // with the words its data lines print in either language: the compass words of longitude and
    // latitude, the zone with the summer-time mark the fixture's births keep, and without it.
    struct Woerter {
        const char *laenge, *breite, *zoneSz, *zone;  // the zones as patterns
    };
    struct Geburt {
        const char* name;
        Zufallsgeburt g;
        long haeusersystem;  // Regiomontanus beyond the polar circle, where Placidus has none
        Woerter englisch, deutsch;
    };
    const Geburt geburten[] = {
        {"Sydney",
         {3, 3, 1990, QTime(8, 15), QStringLiteral("Sydney"), QStringLiteral("Australien")},
         1,
         {"East", "South", "GMT\\+10 DST \\+1", "GMT\\+10\\b"},
         {"Ost", "Süd", "GMT\\+10 SZ \\+1", "GMT\\+10\\b"}},
        {"Tromso",
         {20, 11, 1975, QTime(14, 40), QStringLiteral("Tromsø"), QStringLiteral("Norwegen")},
         3,
         {"East", "North", "CET \\(GMT\\+1\\) DST \\+1", "CET \\(GMT\\+1\\)"},
         {"Ost", "Nord", "MEZ \\(GMT\\+1\\) SZ \\+1", "MEZ \\(GMT\\+1\\)"}},
        {"NewYork",
         {11, 9, 1968, QTime(21, 5), QStringLiteral("New York City"), QStringLiteral("Vereinigte Staaten")},
         1,
         {"West", "North", "GMT-5 DST \\+1", "GMT-5\\b"},
         {"West", "Nord", "GMT-5 SZ \\+1", "GMT-5\\b"}},
        {"SaintQuentin",
         {7, 6, 2001, QTime(6, 30), QStringLiteral("Communauté d’agglomération de Saint-Quentin-en-Yvelines"),
          QStringLiteral("Frankreich")},
         1,
         {"East", "North", "CET \\(GMT\\+1\\) DST \\+1", "CET \\(GMT\\+1\\)"},
         {"Ost", "Nord", "MEZ \\(GMT\\+1\\) SZ \\+1", "MEZ \\(GMT\\+1\\)"}},
    };
    const QStringList deutscheOrtswoerter = {"Ost", "Nord", "Süd", "SZ", "MEZ"};
    const QStringList englischeOrtswoerter = {"East", "North", "South", "DST", "CET"};
    const auto grad = [](const char* richtung) {
        return QStringLiteral("\\d' %1\\b").arg(QString::fromUtf8(richtung));
    };
    // What a page shows of the birth data: the zone with or without the mark, the coordinates.
    const auto zeigt = [&grad](const Woerter& w, bool zoneSz, bool zone, bool koordinaten) {
        QStringList l;
        if (zoneSz) l << QString::fromUtf8(w.zoneSz);
        if (zone) l << QString::fromUtf8(w.zone);
        if (koordinaten) l << grad(w.laenge) << grad(w.breite);
        return l;
    };
    QString lauf;  // the run, in the names of the kept PDF files
    const auto geburtLaden = [this](const Geburt& b) {
        Horoskop_akt.Load_Horoskop(geburtSpeichern(b.g, QString::fromLatin1(b.name), b.haeusersystem));
        Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
    };
    // The page of the open window `fenster` printed by `drucke` into a PDF named `name`; the window
    // is closed afterwards.
    const auto fensterSeite = [this](auto* fenster, const QString& name, auto drucke, bool quer = false) {
        if (!fenster) return QString();
        const QString t = pdf(
            name, [&](platform::Surface& s) { drucke(*fenster, s); }, quer);
        std::remove_pointer_t<decltype(fenster)>::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return t;
    };
    QMdiArea bereich;
    bereich.resize(1200, 800);
    bereich.show();
    for (const Geburt& b : geburten) {
        const QString name = QString::fromLatin1(b.name);
        const auto fall = [&](const char* art, std::function<void()> oeffne, std::function<QString()> drucke,
                              bool zoneSz, bool zone, bool koordinaten) {
            faelle.push_back({std::string(art) + " of " + b.name, std::move(oeffne), std::move(drucke),
                              zeigt(b.englisch, zoneSz, zone, koordinaten), deutscheOrtswoerter, -1,
                              zeigt(b.deutsch, zoneSz, zone, koordinaten), englischeOrtswoerter});
        };
        fall(
            "midpoint list",
            [=] {
                geburtLaden(b);
                EXPECT_NE(analysis::fHalbsummen::Show(nullptr), nullptr);
            },
            [=, &lauf] {
                return fensterSeite(
                    analysis::fHalbsummen::instance(), QStringLiteral("halbsummen-%1-%2").arg(name, lauf),
                    [](analysis::fHalbsummen& w, platform::Surface& s) {
                        analysis::fHalbsummen::Druck_Hook() = [&s](const QString&, const auto& seite) { seite(s); };
                        w.cmdPrint()->click();
                        analysis::fHalbsummen::Druck_Hook() = nullptr;
                    });
            },
            true, false, true);
        fall(
            "seven-year rhythm", [=] { geburtLaden(b); },
            [this, name, &lauf] {
                return pdf(QStringLiteral("rh7-%1-%2").arg(name, lauf),
                           [](platform::Surface& s) { EXPECT_TRUE(timegraphics::fRh7::Rh7_Print(s, 0, 14)); });
            },
            true, false, true);
        fall(
            "distribution diagrams",
            [=] {
                geburtLaden(b);
                EXPECT_NE(analysis::fDiagram::Show(nullptr), nullptr);
            },
            [=, &lauf] {
                return fensterSeite(analysis::fDiagram::instance(), QStringLiteral("diagramm-%1-%2").arg(name, lauf),
                                    [name](analysis::fDiagram& d, platform::Surface& s) { d.PrintDiagram(s, name); });
            },
            false, true, true);
        fall(
            "astro-map",
            [=, &bereich] {
                geburtLaden(b);
                EXPECT_NE(analysis::FormGeo::Show(&bereich), nullptr);
            },
            [=, &lauf] {
                return fensterSeite(
                    analysis::FormGeo::instance(), QStringLiteral("astrokarte-%1-%2").arg(name, lauf),
                    [name](analysis::FormGeo& k, platform::Surface& s) { k.Drucke(s, name); }, true);
            },
            false, true, false);
        fall(
            "time graphic of transits",
            [=, this, &zeitgrafikZeigen] {
                const long radix = geburtSpeichern(b.g, name, b.haeusersystem);
                Horoskop_akt.Typ_ID(art("TRZ"));
                Horoskop_akt.Add_Referenz(radix, true);
                Horoskop_akt.id(0);
                Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
                Zeitraum_Monat_von = Zeitraum_Monat_bis = 1;
                Zeitraum_Jahr_von = Zeitraum_Jahr_bis = 2024;
                zeitgrafikZeigen();
            },
            [&zeitgrafikDrucken, name, &lauf] {
                return zeitgrafikDrucken(QStringLiteral("zeitgrafik-%1-%2").arg(name, lauf), name);
            },
            false, false, true);
    }
    // The chart pages are German in both languages, their zone and compass words with them.
    const Geburt& sydney = geburten[0];
    const QStringList deutscheSeite = zeigt(sydney.deutsch, true, false, true);
    faelle.push_back({"radix chart page of Sydney", [&] { geburtLaden(sydney); },
                      [this, &lauf] { return zeilen(drucke(QStringLiteral("radix-Sydney-") + lauf)); }, deutscheSeite,
                      englischeOrtswoerter, -1, deutscheSeite, englischeOrtswoerter});

    // English from the start; German until the user switches in the main window while the page's
    // window is open; German throughout.
    shell::Morvalen_Main main;
    for (const char* l : {"englisch", "gewechselt", "deutsch"}) {
        lauf = QString::fromLatin1(l);
        const bool wechsel = lauf == QLatin1String("gewechselt"), deutsch = lauf == QLatin1String("deutsch");
        for (const Fall& f : faelle) {
            if (deutsch && f.aufDeutsch.isEmpty()) continue;
            SCOPED_TRACE(f.seite + (wechsel ? ", switched to English while open" : deutsch ? ", in German" : ""));
            Config_Parameter.PSingle(Par_Sprache, lauf == QLatin1String("englisch") ? 2.0f : 1.0f);
            f.oeffne();
            if (wechsel)
                QTest::mouseClick(main.findChild<QLabel*>(QStringLiteral("Lab_Lang_Englisch")), Qt::LeftButton);
            const QString text = f.drucke();
            const QStringList& zeigt = deutsch ? f.aufDeutsch : f.englisch;
            const QStringList& nie = deutsch ? f.nichtAufDeutsch : f.deutsch;
            const auto anzahl = [&](const QStringList& l) {
                return f.nachWechsel >= 0 && wechsel ? f.nachWechsel : static_cast<int>(l.size());
            };
            for (const QString& e : zeigt.mid(0, anzahl(zeigt)))
                EXPECT_TRUE(text.contains(QRegularExpression(
                    e, QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption)))
                    << e.toStdString() << "\n in: " << text.toStdString();
            for (const QString& d : nie.mid(0, anzahl(nie)))
                EXPECT_FALSE(
                    text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(d)),
                                                     QRegularExpression::UseUnicodePropertiesOption)))
                    << d.toStdString() << "\n in: " << text.toStdString();
            EXPECT_EQ(messages.count(), 0);
            messages.clear();
        }
    }
}

}  // namespace
}  // namespace morvalen::testing
