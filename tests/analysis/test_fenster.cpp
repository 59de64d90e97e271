// The two analysis windows alone: the distribution diagrams show the distribution computation's
// percentages and print them on one page; the energy view lists its pairs on pages, pages with
// its buttons, and prints the rows onto the chart page, continuing on new pages.
#include <gtest/gtest.h>

#include <set>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include "AnsichtenFixture.h"
#include "analysis/EkChartnew.h"
#include "horoscope/Rechnen.h"
#include "platform/widgets/RecordingSurface.h"
#include "platform/widgets/ShellHooks.h"
#include "platform/widgets/SurfaceWidget.h"

namespace morvalen::testing {
namespace {

using analysis::EkChartnew;
using analysis::Energie_Grafik;
using analysis::fDiagram;

class Fenster : public AnsichtenTest {
protected:
    static void sprache(float s) { Config_Parameter.PSingle(Par_Sprache, s); }
};

TEST_F(Fenster, DiagramsShowTheDistributionPercentagesInBothLanguages) {
    muenchenRadix();
    float e[4][3], q[3][3], p[2][3], quad[4];
    COMMON::Rechnen_Verteilung_Prozent(e, q, p, quad);
    struct Sprache {
        float par;
        QStringList elemente, kreuze;
        QString titel;
    };
    const Sprache sprachen[] = {
        {1, {"Feuer", "Erde", "Luft", "Wasser"}, {"Kardinal", "Fix", "Veränderlich"}, "Grafik der Verteilung"},
        {2, {"Fire", "Earth", "Air", "Water"}, {"Kardinal", "Fixed", "Mutable"}, "Element distribution"}};
    for (const Sprache& s : sprachen) {
        sprache(s.par);
        EXPECT_FALSE(fDiagram::fDiagram_offen());
        fDiagram* d = fDiagram::Show(nullptr);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(fDiagram::fDiagram_offen());
        EXPECT_TRUE(d->Diagramm_gezeichnet());
        EXPECT_EQ(d->windowTitle(), s.titel);
        EXPECT_EQ(platform::HelpContextID(d), 20400);
        struct Tafel {
            EkChartnew* chart;
            int zeilen;
            const float (*werte)[3];
            QStringList legenden;
        };
        const Tafel tafeln[] = {{d->ChartElementNew(), 4, e, s.elemente},
                                {d->ChartKreuzNew(), 3, q, s.kreuze},
                                {d->ChartPolNew(), 2, p, {"Yang", "Yin"}}};
        for (const Tafel& t : tafeln) {
            ASSERT_EQ(t.chart->NumbCharts(), 3);
            ASSERT_EQ(t.chart->NumbRows(), t.zeilen);
            int summe = 0;
            for (int r = 1; r <= t.zeilen; ++r) {
                EXPECT_EQ(t.chart->LegendText(r), t.legenden[r - 1]);
                for (int g = 1; g <= 3; ++g) EXPECT_EQ(t.chart->Data(g, r), t.werte[r - 1][g - 1]) << g << "," << r;
                summe += static_cast<int>(t.chart->Data(1, r));
            }
            EXPECT_EQ(summe, 100);
            EXPECT_TRUE(t.chart->ShowLegende && t.chart->SkalaY && t.chart->BeschrDataY);
            EXPECT_EQ(t.chart->EinheitY, QStringLiteral("%"));
        }
        // Elements in the screen scheme's colours, the others in the control's own.
        EXPECT_EQ(d->ChartElementNew()->Color(1), std::lround(Config_Farbschema.Farbe_Feuer(1, false)));
        EXPECT_EQ(d->ChartElementNew()->Color(4), std::lround(Config_Farbschema.Farbe_Wasser(1, false)));
        EXPECT_EQ(d->ChartKreuzNew()->Color(3), 0xFFFF);
        fDiagram::Unload();
        QApplication::processEvents();
        EXPECT_EQ(fDiagram::instance(), nullptr);
        EXPECT_FALSE(fDiagram::fDiagram_offen());
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Fenster, DiagramTitlesShortenWithTheWindowsWidth) {
    muenchenRadix();
    fDiagram* d = fDiagram::Show(nullptr);
    // The three titles written together in Times New Roman 8, twips.
    platform::RecordingSurface mass;
    mass.FontName(QStringLiteral("Times New Roman"));
    mass.FontSize(8);
    const double lang = mass.TextWidth(QStringLiteral("Planeten im ZeichenPlaneten im HausSumme Zeichen + Haus"));
    const double mittel = mass.TextWidth(QStringLiteral("Plan. im ZeichenPlan. im HausZeichen+Haus"));
    struct Fall {
        double breite;  // twips
        const char* titel1;
        const char* titel2;
        const char* titel3;
    };
    for (const Fall f : {Fall{lang / 0.6 + 300, "Planeten im Zeichen", "Planeten im Haus", "Summe Zeichen + Haus"},
                         Fall{(lang + mittel) / 2 / 0.6, "Plan. im Zeichen", "Plan. im Haus", "Zeichen+Haus"},
                         Fall{mittel / 0.6 - 300, "Zeichen", "Haus", "Zeichen+Haus"}}) {
        d->resize(static_cast<int>(f.breite / 15), 400);
        d->UpdateGrafik();
        EXPECT_EQ(d->ChartElementNew()->Title(1), QString::fromUtf8(f.titel1)) << f.breite;
        EXPECT_EQ(d->ChartPolNew()->Title(2), QString::fromUtf8(f.titel2)) << f.breite;
        EXPECT_EQ(d->ChartKreuzNew()->Title(3), QString::fromUtf8(f.titel3));
    }
}

TEST_F(Fenster, DiagramPrintsOnePageWithHeadingDataAndThreeCharts) {
    muenchenRadix(QStringLiteral("Anna Diagramm"));
    fDiagram* d = fDiagram::Show(nullptr);
    const QString pdf = tempPath(QStringLiteral("diagramm.pdf"));
    Print::Set_Dateiwahl([pdf](QWidget*, const QString&) { return pdf; });
    d->PrintDiagram(QStringLiteral("Druckprobe"));
    EXPECT_EQ(messages.count(), 0);
    const QString t = text(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("Verteilungsdiagramm für ") + Config_Horoskopart.Name())) << t.toStdString();
    for (const char* w : {"Druckprobe", "München", "Deutschland", "Feuer", "Veränderlich", "Yin", "Zeichen+Haus"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(w))) << w;
    EXPECT_EQ(t.count(QChar(0x0C)), 1) << "one page";
    // Three charts of three groups with their value labels: the element chart alone has 12.
    EXPECT_GE(t.count(QLatin1Char('%')), 3 * (4 + 3 + 2));
    // The print leaves the printer's element colours and its font sizes in the charts.
    EXPECT_EQ(d->ChartElementNew()->Color(1), std::lround(Config_Farbschema.Farbe_Feuer(2, false)));
    EXPECT_EQ(d->ChartKreuzNew()->FontSizeTitle, 10);
    // Four elements in four colours on paper, none of them black: bars and legend squares are
    // told apart.
    std::set<long> farben;
    for (int r = 1; r <= 4; ++r) {
        EXPECT_NE(d->ChartElementNew()->Color(r), 0) << r;
        farben.insert(d->ChartElementNew()->Color(r));
    }
    EXPECT_EQ(farben.size(), 4u);
}

// The energy view's rows as the print drew them: per row the texts of its line(s).
QStringList gedruckt(const platform::RecordingSurface& s) {
    static const QRegularExpression re(QStringLiteral("^Print \\(([-\\d.]+),([-\\d.]+)\\) \"(.*)\" font=(\\S+)"));
    QStringList z;
    for (const QString& l : s.log()) {
        const auto m = re.match(l);
        if (!m.hasMatch()) continue;
        const QString text =
            m.captured(4) == QStringLiteral("Wingdings") ? QStringLiteral("<%1>").arg(m.captured(3)) : m.captured(3);
        z << text;
    }
    return z;
}

TEST_F(Fenster, EnergyRowsNameTheConstellationsInTheLanguageOfTheView) {
    vierPunkte(true);
    const QString arrow = QString(QChar(243));
    auto g = [](int n) { return QString(QChar(93 + n)); };
    struct Fall {
        float par;
        QStringList zeile45;
    };
    // Pair (4,5): the Sun (ruler of 5) in Cancer and in house 4, the ruler of the sign on cusp 5
    // in house 4, the mirror point of the Moon (ruler of 4) and the Sun.
    const Fall faelle[] = {{1,
                            {"<" + g(4) + " " + arrow + " " + g(5) + ">", " 8", "Sonne in ", "<" + g(4) + ">", ",  ",
                             "Sonne in Haus 4,  ", "Herrscher von 5 in  4,  ", "Mond Spiegelpunkt Sonne"}},
                           {2,
                            {"<" + g(4) + " " + arrow + " " + g(5) + ">", " 8", "Sun in ", "<" + g(4) + ">", ",  ",
                             "Sun in house 4,  ", "Ruler of 5 in  4,  ", "Moon Mirrorpoint Sun"}}};
    for (const Fall& f : faelle) {
        sprache(f.par);
        Energie_Grafik* e = Energie_Grafik::Show(nullptr);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(Energie_Grafik::Energie_Grafik_offen(), 1);
        platform::RecordingSurface s(QSize(800, 1100), false);
        e->Energie_Print(s);
        const QStringList z = gedruckt(s);
        // The German title in both languages, then the column header of the language.
        ASSERT_GE(z.size(), 2);
        EXPECT_EQ(z[0], QStringLiteral("Energie-Beziehungen nach System 123"));
        EXPECT_EQ(z[1], f.par == 2 ? QStringLiteral("  Energy       Value       Constellation")
                                   : QStringLiteral("  Energie       Wert       Konstallationen"));
        const int i = static_cast<int>(z.indexOf(f.zeile45[0]));
        ASSERT_GE(i, 0);
        EXPECT_EQ(z.mid(i, f.zeile45.size()), f.zeile45);
        Energie_Grafik::Unload();
        QApplication::processEvents();
        EXPECT_EQ(Energie_Grafik::Energie_Grafik_offen(), 0);
    }
}

TEST_F(Fenster, EnergyViewPagesThroughFivePicturesAndStopsAtTheLimit) {
    muenchenRadix();
    Energie_Grafik* e = Energie_Grafik::Show(nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(platform::HelpContextID(e), 20430);
    EXPECT_EQ(e->combo_Art()->currentText(), QStringLiteral("System 123"));
    EXPECT_EQ(e->Lab_Seite()->text(), QStringLiteral("Seite 1"));
    EXPECT_EQ(e->Seite_akt(), 0);
    EXPECT_FALSE(e->Paare().empty());
    EXPECT_EQ(messages.count(), 0);

    // "<<" on the first page stays there; ">>" only as far as the fifth.
    e->Com_Seite1()->setEnabled(true);
    e->Com_Seite1()->click();
    EXPECT_EQ(e->Lab_Seite()->text(), QStringLiteral("Seite 1"));
    e->Com_Seite2()->setEnabled(true);
    for (int k = 0; k < 6; ++k) e->Com_Seite2()->click();
    EXPECT_EQ(e->Vorne(), 4);
    EXPECT_EQ(e->Lab_Seite()->text(), QStringLiteral("Seite 5"));

    // Pictures too small for the rows, drawn from the first page as the load and the system
    // choice do: the page-limit message, then the first page again.
    for (int k = 0; k < 4; ++k) e->Com_Seite1()->click();
    EXPECT_EQ(e->Lab_Seite()->text(), QStringLiteral("Seite 1"));
    for (int n = 0; n < Energie_Grafik::kSeiten; ++n) {
        e->En_Pic(n)->resize(400, 60);
        e->En_Pic(n)->surface().resize(QSize(400, 60));
        e->En_Pic(n)->surface().Cls();
    }
    e->Com_Seite2()->setEnabled(false);
    e->Energie_calc();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Alle fünf Seiten sind voll!"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Anzeigefehler"));
    EXPECT_EQ(e->Seite_akt(), 0);
    EXPECT_TRUE(e->Com_Seite2()->isEnabled());
    // Something was drawn on every page.
    for (int n = 0; n < Energie_Grafik::kSeiten; ++n) {
        const QImage bild = e->En_Pic(n)->surface().image().copy(0, 0, 400, 60);
        bool tinte = false;
        for (int y = 0; y < bild.height() && !tinte; ++y)
            for (int x = 0; x < bild.width() && !tinte; ++x) tinte = qGray(bild.pixel(x, y)) < 128;
        EXPECT_TRUE(tinte) << n;
    }

    // Choosing the system again while page 3 is in front shows page 1.
    e->Com_Seite2()->click();
    e->Com_Seite2()->click();
    EXPECT_EQ(e->Lab_Seite()->text(), QStringLiteral("Seite 3"));
    messages.clear();
    e->combo_Art()->setCurrentIndex(-1);
    e->combo_Art()->setCurrentIndex(0);
    EXPECT_EQ(e->Vorne(), 0);
    EXPECT_EQ(e->Lab_Seite()->text(), QStringLiteral("Seite 1"));
}

TEST_F(Fenster, EnergyPrintContinuesOnNewPagesAndNeverRunsOffThePaper) {
    muenchenRadix();
    Energie_Grafik* e = Energie_Grafik::Show(nullptr);
    const size_t paare = e->Paare().size();
    ASSERT_GT(paare, 10u);
    // A small page: the two columns of the first page hold only a few rows.
    platform::RecordingSurface s(QSize(700, 500), false);
    e->Energie_Print(s);
    const QStringList& log = s.log();
    const int seiten = static_cast<int>(log.count(QStringLiteral("NewPage"))) + 1;
    EXPECT_GT(seiten, 1);
    EXPECT_NE(log.last(), QStringLiteral("NewPage"));  // no empty page at the end
    const double unten = s.ScaleHeight();
    static const QRegularExpression re(QStringLiteral("^Print \\(([-\\d.]+),([-\\d.]+)\\) \"(.*)\" font=(\\S+)"));
    int reihen = 0, titel = 0;
    for (const QString& l : log) {
        const auto m = re.match(l);
        if (!m.hasMatch()) continue;
        EXPECT_LT(m.captured(2).toDouble(), unten) << l.toStdString();
        if (m.captured(4) == QStringLiteral("Wingdings") && m.captured(3).contains(QChar(243))) ++reihen;
        if (m.captured(3).startsWith(QStringLiteral("Energie-Beziehungen nach"))) ++titel;
    }
    // Every pair once; each page under its title.
    EXPECT_EQ(reihen, static_cast<int>(paare));
    EXPECT_EQ(titel, seiten);
}

TEST_F(Fenster, ChartPageOfARadixPrintsTheEnergyRowsWhileTheViewIsOpen) {
    muenchenRadix(QStringLiteral("Energie Anna"));
    Energie_Grafik* e = Energie_Grafik::Show(nullptr);
    Print::seitenteile().Energie_Grafik_offen = [] { return Energie_Grafik::Energie_Grafik_offen() == 1; };
    Print::seitenteile().Energie_Print = [e](platform::Surface& s, float) { e->Energie_Print(s); };
    const QString t = text(drucke(QStringLiteral("energie")));
    EXPECT_TRUE(t.contains(QStringLiteral("Energie-Beziehungen nach System 123"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Druckprobe")));
    EXPECT_TRUE(t.contains(QStringLiteral("Konstallationen")));
}

}  // namespace
}  // namespace morvalen::testing
