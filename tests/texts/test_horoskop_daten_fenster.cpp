// The data panel as a window of the main window: loaded by the chart window, which stands beside
// the panel's real width; closed with it; clicks on the grid, the captions in both languages, the
// check box of the distribution, editing the chart from the person box, and the animated current
// sky refreshing the panel on each tick.
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <cmath>

#include "DatenFixture.h"
#include "database/windows/Dialogregister.h"
#include "platform/widgets/SurfaceWidget.h"
#include "shell/Datenpanel.h"
#include "shell/Morvalen_Main.h"
#include "texts/Horoskop_Daten.h"
#include "wheel/Grafik.h"

namespace morvalen::testing {
namespace {

using texts::Horoskop_Daten;
using wheel::Grafik;

class DatenFenster : public DatenTest {
protected:
    void SetUp() override {
        DatenTest::SetUp();
        muenchen1985();
        Horoskop_akt.id(42);
        main = std::make_unique<shell::Morvalen_Main>();
        main->resize(1200, 900);
        main->show();
        shell::Installiere_Datenpanel(*main);
        Grafik::Show(main->mdiArea());
        panel = Horoskop_Daten::instance();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        Grafik::Unload();
        Horoskop_Daten::Unload();
        QCoreApplication::processEvents();
        Horoskop_Daten::Text_Hook() = nullptr;
        dialoge::Alle_entfernen();
        main.reset();
        DatenTest::TearDown();
    }

    // The pixel of the middle of grid cell (c, r) on Pic_Aspekt.
    QPoint zelle(int c, int r) const {
        const double w = (panel->Pic_Aspekt()->surface().ScaleWidth() - 50) / 16;
        const double h = (panel->Pic_Aspekt()->surface().ScaleHeight() - 50) / 17;
        return {static_cast<int>((c + 0.5) * w / 15), static_cast<int>((r + 0.5) * h / 15)};
    }

    std::unique_ptr<shell::Morvalen_Main> main;
    Horoskop_Daten* panel = nullptr;
};

TEST_F(DatenFenster, ChartWindowStandsBesideThePanelsRealWidthAndClosesIt) {
    Grafik* grafik = Grafik::instance();
    ASSERT_NE(grafik, nullptr);
    const double mainW = main->frameGeometry().width() * 15.0;
    const double panelW = panel->BreiteTwips();
    EXPECT_NEAR(panelW, 4185, 15);
    EXPECT_NEAR(grafik->Frame()->width() * 15.0, mainW - panelW - 200, 15);
    EXPECT_NEAR(panel->Frame()->x() * 15.0, mainW - panelW - 200, 15) << "at the right edge";
    EXPECT_EQ(panel->Frame()->y(), 0);
    EXPECT_EQ(panel->Export_Hotspot_List().Count(), 59) << "filled when the chart window opened";
    EXPECT_EQ(panel->Fontsize_Offset(), 0.0f);

    Grafik::Unload();
    QCoreApplication::processEvents();
    EXPECT_EQ(Horoskop_Daten::instance(), nullptr);
}

TEST_F(DatenFenster, ClickOnTheGridShowsTheInfoTextWhileHeldAndHandsTheKeyToTheTextPanel) {
    QStringList keys;
    Horoskop_Daten::Text_Hook() = [&keys](const QString& k) { keys << k; };
    QWidget* bild = panel->Pic_Aspekt();
    panel->SSTab1()->setCurrentIndex(0);
    QTest::mousePress(bild, Qt::LeftButton, {}, zelle(1, 5));
    EXPECT_EQ(main->Infotext(), QStringLiteral("Konjunktion, 0,8, zunehmend"));
    EXPECT_EQ(keys, QStringList{"[KON ][HARM ][ASP ][]Sonne Mars"});
    QTest::mouseRelease(bild, Qt::LeftButton, {}, zelle(1, 5));
    EXPECT_EQ(main->Infotext(), QString());

    // Between hot spots nothing changes.
    main->Write_Infotext(QStringLiteral("vorher"));
    QTest::mousePress(bild, Qt::LeftButton, {}, zelle(1, 2));
    EXPECT_EQ(main->Infotext(), QStringLiteral("vorher"));
    EXPECT_EQ(keys.size(), 1);
}

TEST_F(DatenFenster, CaptionsInBothLanguages) {
    struct Fall {
        bool englisch;
        QStringList texte;
    };
    for (const Fall& f :
         {Fall{false,
               {"Horoskop-Daten", "Aspekte", "Daten", "Verteilung", "Zeichen und Haus getrennt anzeigen",
                "Klick zum Bearbeiten der Daten", "Editieren der Horoskopdaten"}},
          Fall{true,
               {"Horoscope data", "Aspects", "Data", "Distribution", "Display sign and house separated",
                "Click to edit horoscope data", "Edit/modify horoskop data"}}}) {
        setEnglish(f.englisch);
        panel->SSTab1()->setCurrentIndex(2);
        panel->Init_Language();
        const QStringList ist{panel->windowTitle(),        panel->SSTab1()->tabText(0), panel->SSTab1()->tabText(1),
                              panel->SSTab1()->tabText(2), panel->chkZuH()->text(),     panel->Pic_Person()->toolTip(),
                              panel->cmdEdit()->toolTip()};
        EXPECT_EQ(ist.join(" | ").toStdString(), f.texte.join(" | ").toStdString());
        EXPECT_EQ(panel->SSTab1()->currentIndex(), 0);
        EXPECT_EQ(panel->cmdEdit()->text(), QStringLiteral("E"));
    }
    // The keys follow the language at the next update, not at the switch.
    EXPECT_EQ(panel->Export_Hotspot_List().GetKeySorted_First(), QStringLiteral("Aszendent 7|Aszendent H1"));
    panel->Horoskop_Daten_Update();
    EXPECT_EQ(panel->Export_Hotspot_List().GetKeySorted_First(), QStringLiteral("Ascendant 7|Ascendant H1"));
}

// The language switched while the panel is open, German to English and back: the person box is
// drawn again at once, its compass words and zone in the new language, as an update in that
// language draws it.
TEST_F(DatenFenster, LanguageSwitchDrawsThePersonBoxInTheNewLanguage) {
    setEnglish(false);
    panel->Horoskop_Daten_Update();
    platform::SurfaceWidget* person = panel->Pic_Person();
    const struct {
        const char* label;
        const char* zeitzone;
        const char* koordinaten;
    } wechsel[] = {
        {"Lab_Lang_Englisch", "15.07.1985   12:00:00   CET (GMT+1) DST +1", "11°  35' East   48 °  8' North"},
        {"Lab_Lang_Deutsch", "15.07.1985   12:00:00   MEZ (GMT+1) SZ +1", "11°  35' Ost   48 °  8' Nord"}};
    for (const auto& w : wechsel) {
        SCOPED_TRACE(w.label);
        auto* label = main->findChild<QLabel*>(QString::fromLatin1(w.label));
        ASSERT_NE(label, nullptr);
        const QImage vorher = person->surface().image().copy();
        QTest::mouseClick(label, Qt::LeftButton);
        const QImage nachWechsel = person->surface().image().copy();
        EXPECT_TRUE(nachWechsel != vorher) << "drawn again at the switch";
        // The words the panel now draws in its person box.
        texts::DatenZeichnung z;
        z.Texte = panel->Texte();
        Bilder b;
        b.update(z);
        const QStringList zeilen = printed(b.person.log());
        EXPECT_EQ(zeilen.value(1).toStdString(), w.zeitzone);
        EXPECT_EQ(zeilen.value(3).toStdString(), w.koordinaten);
        panel->Horoskop_Daten_Update();
        EXPECT_TRUE(person->surface().image() == nachWechsel) << "as an update in the new language draws it";
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(DatenFenster, SecondUpdateShowsTheSamePictures) {
    QImage erst[4];
    platform::SurfaceWidget* bilder[4] = {panel->Pic_Person(), panel->Pic_Aspekt(), panel->Pic_Planets(),
                                          panel->Pic_Verteilung()};
    for (int i = 0; i < 4; ++i) erst[i] = bilder[i]->surface().image().copy();
    panel->Horoskop_Daten_Update();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bilder[i]->surface().image(), erst[i]) << bilder[i]->objectName().toStdString();
        EXPECT_NE(erst[i].pixel(5, 5), 0u);
    }
    // The aspect grid is drawn: its back colour and black grid lines.
    const QImage& grid = bilder[1]->surface().image();
    EXPECT_EQ(QColor(grid.pixel(3, 3)), QColor(0xF0, 0xF0, 0xF0));
    const int y = static_cast<int>(std::lround((panel->Pic_Aspekt()->surface().ScaleHeight() - 50) / 17 / 15));
    EXPECT_EQ(QColor(grid.pixel(100, y)).lightness() < 100 || QColor(grid.pixel(100, y + 1)).lightness() < 100, true);
}

// How many of the first `zeilen` text lines of a picture (lines of its current font, the first
// at `obenTwips`) show ink on its back colour, as the picture shows itself.
int zeilen(platform::SurfaceWidget* bild, double obenTwips, int zeilen) {
    const QImage img = bild->grab().toImage();
    const QColor hinten = platform::toQColor(bild->surface().BackColor());
    const double hoehe = bild->surface().TextHeight(QStringLiteral("X")) / 15.0;
    int mitTinte = 0;
    for (int k = 0; k < zeilen; ++k) {
        bool da = false;
        const int bis = static_cast<int>(obenTwips / 15 + (k + 1) * hoehe) - 1;
        for (int y = static_cast<int>(obenTwips / 15 + k * hoehe) + 1; y <= bis && y < img.height() && !da; ++y)
            for (int x = 0; x < img.width() && !da; ++x) {
                const QColor c(img.pixel(x, y));
                da = std::abs(c.red() - hinten.red()) + std::abs(c.green() - hinten.green()) +
                         std::abs(c.blue() - hinten.blue()) >
                     120;
            }
        if (da) ++mitTinte;
    }
    return mitTinte;
}

// The pages not in front are drawn too (their pictures have no resize event yet while hidden):
// turned to, each shows all its lines, after the chart opened and after a new update.
TEST_F(DatenFenster, EveryTabShowsAllItsLinesWhenTurnedTo) {
    int punkte = 0;
    for (int p = 1; p <= Horoskop_akt.Max_Planet(); ++p)
        if (Horoskop_akt.Planet_aktiv(p)) ++punkte;
    // Tab 1: the points, the house system's name, six cusps; tab 2 (from 10 twips down): the head, four
    // elements, an empty line, three qualities, an empty line, Yang, Yin, an empty line, four
    // quadrants.
    struct Seite {
        int tab;
        platform::SurfaceWidget* bild;
        double oben;
        int zeilen, mitTinte;
    };
    const Seite seiten[] = {{1, panel->Pic_Planets(), 0, punkte + 7, punkte + 7},
                            {2, panel->Pic_Verteilung(), 10, 17, 14}};
    for (const char* wann : {"chart opened", "updated with tab 0 in front"}) {
        SCOPED_TRACE(wann);
        for (const Seite& s : seiten) {
            panel->SSTab1()->setCurrentIndex(s.tab);
            QCoreApplication::processEvents();
            EXPECT_EQ(s.bild->surface().visibleSize(), s.bild->size()) << s.bild->objectName().toStdString();
            EXPECT_EQ(zeilen(s.bild, s.oben, s.zeilen), s.mitTinte) << s.bild->objectName().toStdString();
        }
        panel->SSTab1()->setCurrentIndex(0);
        panel->Horoskop_Daten_Update();
    }
}

TEST_F(DatenFenster, DraggedSmallerThePanelStillShowsItsWholeGridAndTabs) {
    ASSERT_NE(panel->Frame(), nullptr);
    const QRect inhalt = panel->childrenRect();
    for (const QSize klein : {QSize(60, 60), QSize(panel->Frame()->width(), 80), QSize(40, panel->Frame()->height())}) {
        SCOPED_TRACE(std::to_string(klein.width()) + " x " + std::to_string(klein.height()));
        panel->Frame()->resize(klein);
        QCoreApplication::processEvents();
        EXPECT_GE(panel->width(), inhalt.right() + 1);
        EXPECT_GE(panel->height(), inhalt.bottom() + 1);
        // The window's own size limit keeps the user's drag at the same size.
        EXPECT_GE(panel->Frame()->minimumSizeHint().height(), inhalt.bottom() + 1);
    }
}

// In a main window of 640 x 520 the chart window keeps its least picture, which the main window's
// area cannot hold: neither window stands over the other, and the area's scroll bars bring every
// edge of both into view, the wheel's bottom and the panel's right edge as well. (The chart window
// was cut at the bottom with no scroll bar, and stood over the data panel.)
TEST_F(DatenFenster, ASmallMainWindowScrollsToTheWholeChartWindowAndTheDataPanelBesideIt) {
    Grafik::Unload();
    QCoreApplication::processEvents();
    for (const QSize groesse : {QSize(640, 520), QSize(1200, 900)}) {
        SCOPED_TRACE(std::to_string(groesse.width()) + " x " + std::to_string(groesse.height()));
        main->resize(groesse);
        QCoreApplication::processEvents();
        Grafik::Show(main->mdiArea());
        QCoreApplication::processEvents();
        Grafik* grafik = Grafik::instance();
        panel = Horoskop_Daten::instance();
        ASSERT_TRUE(grafik && panel);
        QMdiArea* flaeche = main->mdiArea();
        const QWidget* sicht = flaeche->viewport();
        EXPECT_FALSE(grafik->Frame()->geometry().intersects(panel->Frame()->geometry()));
        EXPECT_GE(grafik->Picture()->width(), Grafik::kKleinstesBild);
        // Each window shows all it holds: the panel its whole grid, down to the MC row.
        const QRect inhalt = panel->childrenRect();
        EXPECT_GE(panel->height(), inhalt.bottom() + 1);
        EXPECT_TRUE(panel->Frame()->rect().contains(QRect(panel->mapTo(panel->Frame(), QPoint()), panel->size())));
        // Scrolled to each end, as the user drags the scroll bars: every edge of both windows is
        // then in sight.
        for (QScrollBar* leiste : {flaeche->horizontalScrollBar(), flaeche->verticalScrollBar()})
            leiste->setValue(leiste->minimum());
        QCoreApplication::processEvents();
        for (const QMdiSubWindow* w : {grafik->Frame(), panel->Frame()}) {
            EXPECT_GE(w->x(), 0) << w->widget()->objectName().toStdString();
            EXPECT_GE(w->y(), 0) << w->widget()->objectName().toStdString();
        }
        for (QScrollBar* leiste : {flaeche->horizontalScrollBar(), flaeche->verticalScrollBar()})
            leiste->setValue(leiste->maximum());
        QCoreApplication::processEvents();
        for (const QMdiSubWindow* w : {grafik->Frame(), panel->Frame()}) {
            EXPECT_LE(w->geometry().right(), sicht->width() - 1) << w->widget()->objectName().toStdString();
            EXPECT_LE(w->geometry().bottom(), sicht->height() - 1) << w->widget()->objectName().toStdString();
        }
        for (QScrollBar* leiste : {flaeche->horizontalScrollBar(), flaeche->verticalScrollBar()})
            leiste->setValue(leiste->minimum());
        Grafik::Unload();
        QCoreApplication::processEvents();
    }
}

TEST_F(DatenFenster, CheckBoxStoresTheWeightingAndRedrawsTheDistribution) {
    for (const bool an : {true, false}) {
        if (panel->chkZuH()->isChecked() != an) panel->chkZuH()->click();
        Config_Gewichtung.Reload();
        EXPECT_EQ(Config_Gewichtung.Planeten_ZuH, an);
    }
}

TEST_F(DatenFenster, EditingFromThePersonBoxRefillsOrRestoresTheChart) {
    // The entry dialog answers through Horoskop_akt.id: 0 for a cancel.
    long antwort = 0;
    int geoeffnet = 0;
    dialoge::Setze(dialoge::Dialog::Dateneingabe, [&](QWidget*) {
        ++geoeffnet;
        Horoskop_akt.id(antwort);
    });
    clVector& list = panel->Export_Hotspot_List();
    list.clear();
    panel->cmdEdit()->click();
    EXPECT_EQ(geoeffnet, 1);
    EXPECT_EQ(Horoskop_akt.id(), 42) << "the cancelled dialog's 0 is taken back";
    EXPECT_EQ(list.Count(), 0) << "nothing redrawn";

    antwort = 42;
    QTest::mouseClick(panel->Pic_Person(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(geoeffnet, 2);
    EXPECT_EQ(list.Count(), 59);
}

TEST_F(DatenFenster, AnimatedCurrentSkyRefreshesThePanelOnEveryTick) {
    const long aka = Config_Horoskopart.Find_Short(QStringLiteral("AKA"));
    ASSERT_GT(aka, 0);
    int gerechnet = 0;
    wheel::grafikHost().Rechne_Aktuell = [&gerechnet] { ++gerechnet; };
    Horoskop_akt.Typ_ID(aka);
    Config_Horoskopart.Find_ID(aka);
    panel->Export_Hotspot_List().clear();
    Grafik::instance()->Timer1_Timer();
    EXPECT_EQ(gerechnet, 1);
    EXPECT_GT(panel->Export_Hotspot_List().Count(), 0);
    EXPECT_EQ(messages.count(), 0);
}

}  // namespace
}  // namespace morvalen::testing
