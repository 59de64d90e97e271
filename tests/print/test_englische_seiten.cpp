// With the English language setting: the printed pages that have texts of their own in both
// languages (the seven-year rhythm, the heads of the time-graphic prints, the planetary clock's
// title, the distribution diagrams) and the data panel's pictures print the English texts and
// none of the German ones. Each page is read back line by line from its PDF's words (the panel's
// pictures from their recordings).
#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>

#include "../timegraphics/ZeitgrafikFixture.h"
#include "analysis/fDiagram.h"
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

    // Prints `drucke` onto a PDF named `name`; its lines.
    QString pdf(const QString& name, const std::function<void(platform::Surface&)>& drucke) {
        const QString datei = tempPath(name + QStringLiteral(".pdf"));
        auto printer = pdfDrucker(datei);
        {
            platform::PrinterSurface s(*printer);
            drucke(s);
            s.EndDoc();
        }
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
        const char* seite;
        std::function<void()> oeffne;     // the chart and the window the page is printed from
        std::function<QString()> drucke;  // the page's lines
        QStringList englisch;             // patterns, each within a line
        QStringList deutsch;              // words
        // How many of the patterns and words above hold when the language is switched while the
        // window is open (all when -1): the diagrams keep their chart texts until reopened.
        int nachWechsel = -1;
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
    const std::vector<Fall> faelle = {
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
    // English from the start, and German until the user switches in the main window while the
    // page's window is open.
    shell::Morvalen_Main main;
    for (const bool wechsel : {false, true}) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(f.seite) + (wechsel ? ", switched to English while open" : ""));
            Config_Parameter.PSingle(Par_Sprache, wechsel ? 1.0f : 2.0f);
            f.oeffne();
            if (wechsel)
                QTest::mouseClick(main.findChild<QLabel*>(QStringLiteral("Lab_Lang_Englisch")), Qt::LeftButton);
            const QString text = f.drucke();
            const auto anzahl = [&](const QStringList& l) {
                return f.nachWechsel >= 0 && wechsel ? f.nachWechsel : static_cast<int>(l.size());
            };
            for (const QString& e : f.englisch.mid(0, anzahl(f.englisch)))
                EXPECT_TRUE(text.contains(QRegularExpression(e, QRegularExpression::MultilineOption)))
                    << e.toStdString() << "\n in: " << text.toStdString();
            for (const QString& d : f.deutsch.mid(0, anzahl(f.deutsch)))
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
