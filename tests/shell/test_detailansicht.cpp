// The hidden Extras views: the detail view with its three sliders over the chart window and the
// data panel of the München radix, and the full-screen layout with its two panes and bar chart.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "MuenchenHoroskop.h"
#include "ShellFixture.h"
#include "analysis/EkChartnew.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "horoscope/clHoroskop.h"
#include "platform/widgets/SurfaceWidget.h"
#include "shell/Befehle_Details.h"
#include "shell/Datenpanel.h"
#include "shell/fDetails.h"
#include "shell/fFullScreen.h"
#include "texts/Horoskop_Daten.h"
#include "wheel/Grafik.h"
#include "wheel/GrafikHost.h"

using namespace morvalen;
using shell::fDetails;
using shell::fFullScreen;

namespace {

class Detailansicht : public morvalen::testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        useDataFolderSetting();
        copyShippedDatabases();
        ASSERT_TRUE(load());
        shell::Installiere_Datenpanel(*main);
        shell::Installiere_Detailbefehle(*main);
        main->show();
    }
    void TearDown() override {
        fDetails::Unload();
        fFullScreen::Unload();
        wheel::Grafik::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Detail_Neu_Zeichnen() = nullptr;
        wheel::grafikHost() = wheel::GrafikHost{};
        ShellTest::TearDown();
    }

    // The München radix stored, chosen in the history: chart window and data panel open.
    void muenchenZeigen() {
        const long id =
            morvalen::testing::Muenchen_Horoskop(QStringLiteral("München 1985"), 1, 15, 7, 1985, QTime(12, 0), 1, 1);
        ASSERT_GT(id, 0);
        main->Add_History(QStringLiteral("RAD: München 1985"), id);
        auto* history = main->findChild<QComboBox*>("TB_Combo_History");
        history->setCurrentIndex(0);
        emit history->activated(0);
        ASSERT_NE(wheel::Grafik::instance(), nullptr);
        ASSERT_NE(texts::Horoskop_Daten::instance(), nullptr);
        ASSERT_EQ(Horoskop_akt.id(), id);
        messages.clear();
    }
    static long panelHotspots() { return texts::Horoskop_Daten::instance()->Export_Hotspot_List().Count(); }
    void doppelklickStatus() {
        QWidget* panel = main->sbrMain()->findChildren<QLabel*>().value(0);
        ASSERT_NE(panel, nullptr);
        QTest::mouseDClick(panel, Qt::LeftButton);
    }
};

TEST_F(Detailansicht, StatusBarDoubleClickRevealsTheEntriesAndDetailWaitsForAChart) {
    EXPECT_FALSE(main->action("Men_Extra_Detail")->isVisible());
    doppelklickStatus();
    EXPECT_TRUE(main->action("Men_Extra_Detail")->isVisible());
    EXPECT_TRUE(main->action("Men_Extra_Fullscreen")->isVisible());
    EXPECT_FALSE(main->action("Men_Extra_Detail")->isEnabled());
    EXPECT_TRUE(main->action("Men_Extra_Fullscreen")->isEnabled());
    muenchenZeigen();
    EXPECT_TRUE(main->action("Men_Extra_Detail")->isEnabled());
    wheel::Grafik::Unload();
    EXPECT_FALSE(main->action("Men_Extra_Detail")->isEnabled());
    EXPECT_TRUE(main->action("Men_Extra_Detail")->isVisible());
}

TEST_F(Detailansicht, SlidersRedrawThePanelOnEveryMoveAndOpeningResetsTheLevels) {
    muenchenZeigen();
    const long normal = panelHotspots();
    const long haeuser = Horoskop_akt.Haeusersystem_ID();
    ASSERT_GT(haeuser, 0);
    Horoskop_akt.Orbisfaktor(3.0f);  // left over from an earlier opening
    main->action("Men_Extra_Detail")->trigger();
    fDetails* v = fDetails::instance();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->Frame(), nullptr);
    EXPECT_EQ(v->Frame()->mdiArea(), main->mdiArea());
    EXPECT_TRUE(v->Geladen());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(v->Slider(i)->value(), 5) << i;
    EXPECT_FLOAT_EQ(Horoskop_akt.Orbisfaktor(), 1.0f);
    EXPECT_EQ(Horoskop_akt.Haeusersystem_ID(), haeuser);
    EXPECT_EQ(panelHotspots(), normal);
    EXPECT_EQ(v->windowTitle(), "Horoskop Details");

    v->Slider(1)->setValue(0);
    const long ohneAspekte = panelHotspots();
    EXPECT_LT(ohneAspekte, normal);
    v->Slider(2)->setValue(10);
    EXPECT_EQ(panelHotspots(), ohneAspekte);
    v->Slider(1)->setValue(10);
    EXPECT_GT(panelHotspots(), normal);
    v->Slider(0)->setValue(2);
    EXPECT_EQ(Horoskop_akt.Haeusersystem_ID(), 0);
    v->Slider(0)->setValue(5);
    v->Slider(1)->setValue(5);
    v->Slider(2)->setValue(5);
    EXPECT_EQ(panelHotspots(), normal);
    EXPECT_EQ(Horoskop_akt.Haeusersystem_ID(), haeuser);

    // The entry again brings the one view to the front.
    const int fenster = main->mdiArea()->subWindowList().size();
    main->action("Men_Extra_Detail")->trigger();
    EXPECT_EQ(fDetails::instance(), v);
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), fenster);

    // Closed, the last levels stay; opened again, all three are normal.
    v->Slider(2)->setValue(10);
    fDetails::Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fDetails::instance(), nullptr);
    EXPECT_FLOAT_EQ(Horoskop_akt.Orbisfaktor(), 10.0f);
    main->action("Men_Extra_Detail")->trigger();
    EXPECT_FLOAT_EQ(Horoskop_akt.Orbisfaktor(), 1.0f);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Detailansicht, LanguageSwitchSetsTheDetailTexts) {
    muenchenZeigen();
    main->action("Men_Extra_Detail")->trigger();
    QTest::mouseClick(main->findChild<QLabel*>("Lab_Lang_Englisch"), Qt::LeftButton);
    fDetails* v = fDetails::instance();
    EXPECT_EQ(v->windowTitle(), "Horoscope Details");
    EXPECT_EQ(v->Label1(0)->text(), "Common");
    EXPECT_EQ(v->Label1(1)->text(), "Aspects");
    EXPECT_EQ(v->Label1(2)->text(), "Orb");
    QTest::mouseClick(main->findChild<QLabel*>("Lab_Lang_Deutsch"), Qt::LeftButton);
    EXPECT_EQ(v->Label1(0)->text(), "Allgemein");
}

TEST_F(Detailansicht, FullScreenOpensWithBothPanesWhichItsButtonsCollapse) {
    main->action("Men_Extra_Fullscreen")->trigger();
    fFullScreen* f = fFullScreen::instance();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->Frame(), nullptr);
    EXPECT_TRUE(f->Frame()->isMaximized());
    EXPECT_EQ(f->windowTitle(), "Form1");
    EXPECT_EQ(f->LeftBox_offen, 1);
    EXPECT_EQ(f->RightBox_offen, 1);
    EXPECT_EQ(f->cmdLeftSlider()->text(), "<");
    EXPECT_EQ(f->cmdRightSlider()->text(), ">");
    EXPECT_EQ(f->pLeftBox()->width(), 200);   // 3000 twips
    EXPECT_EQ(f->pRightBox()->width(), 333);  // 5000 twips
    // The right pane ends at the main window's right edge, its separator just left of it.
    EXPECT_EQ(f->pRightBox()->x() + f->pRightBox()->width(), main->frameGeometry().width());
    EXPECT_EQ(f->pTrennlinieRechts()->x() + f->pTrennlinieRechts()->width(), f->pRightBox()->x());
    EXPECT_FALSE(f->VScrollLeft()->isVisible());

    // Two clicks on the left separator: hidden, then shown again; the button follows.
    QTest::mouseClick(f->pTrennlinieLinks(), Qt::LeftButton);
    EXPECT_EQ(f->pLeftBox()->width(), 0);
    EXPECT_EQ(f->cmdLeftSlider()->text(), ">");
    EXPECT_EQ(f->pTrennlinieLinks()->x(), f->pLeftBox()->x());
    QTest::mouseClick(f->pTrennlinieLinks(), Qt::LeftButton);
    EXPECT_EQ(f->pLeftBox()->width(), 200);
    EXPECT_EQ(f->cmdLeftSlider()->text(), "<");

    f->cmdRightSlider()->click();
    EXPECT_EQ(f->RightBox_offen, 0);
    EXPECT_EQ(f->pRightBox()->width(), 0);
    EXPECT_EQ(f->cmdRightSlider()->text(), "<");
    f->cmdRightSlider()->click();
    EXPECT_EQ(f->pRightBox()->width(), 333);
    EXPECT_EQ(f->cmdRightSlider()->text(), ">");

    // A click on the left pane makes it taller than the window: the scroll bar at its right edge.
    QTest::mouseClick(f->pLeftBox(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_TRUE(f->VScrollLeft()->isVisible());
    EXPECT_EQ(f->VScrollLeft()->x() + f->VScrollLeft()->width(), f->pLeftBox()->x() + f->pLeftBox()->width());

    // The chart button sets up three empty groups of the four elements.
    f->Command2()->click();
    analysis::EkChartnew* c = f->ChartElement();
    EXPECT_EQ(c->NumbCharts(), 3);
    EXPECT_EQ(c->NumbRows(), 4);
    EXPECT_EQ(c->Title(3), "Titel3");
    EXPECT_EQ(c->LegendText(4), "Wasser");
    EXPECT_EQ(messages.count(), 0);
}

// While the drawing test runs, a click on another window is dropped; afterwards it reaches it.
TEST_F(Detailansicht, WhileTheFullScreenDrawsNoOtherWindowTakesAClick) {
    main->action("Men_Extra_Fullscreen")->trigger();
    fFullScreen* f = fFullScreen::instance();
    ASSERT_NE(f, nullptr);
    auto* anderes = new QPushButton(QStringLiteral("Anderes Fenster"));
    int klicks = 0;
    QObject::connect(anderes, &QPushButton::clicked, [&klicks] { ++klicks; });
    main->mdiArea()->addSubWindow(anderes)->show();
    bool getan = false;
    QTimer::singleShot(0, [&] {
        getan = true;
        QTest::mouseClick(anderes, Qt::LeftButton);
    });
    f->Command1()->click();
    ASSERT_TRUE(getan);
    EXPECT_EQ(klicks, 0);
    QTest::mouseClick(anderes, Qt::LeftButton);
    EXPECT_EQ(klicks, 1);
}

// The drawing test lets pending events run; a close among them (the frame's close box, and the
// deferred deletion the event loop may carry out next) leaves the window in place until the loop
// has returned, and then it goes.
TEST_F(Detailansicht, FullScreenClosedWhileTheDrawingTestRunsGoesOnlyAfterItsLoop) {
    main->action("Men_Extra_Fullscreen")->trigger();
    fFullScreen* f = fFullScreen::instance();
    ASSERT_NE(f, nullptr);
    QPointer<fFullScreen> fenster(f);
    QPointer<QMdiSubWindow> rahmen(f->Frame());
    ASSERT_FALSE(rahmen.isNull());
    bool geschlossen = false, nochDa = false;
    QTimer::singleShot(0, [&] {
        geschlossen = true;
        rahmen->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        nochDa = !fenster.isNull() && !rahmen.isNull() && !rahmen->isVisible();
    });
    f->Command1()->click();
    ASSERT_TRUE(geschlossen);
    EXPECT_TRUE(nochDa);
    EXPECT_EQ(fFullScreen::instance(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fenster.isNull());
    EXPECT_TRUE(rahmen.isNull());
}

}  // namespace
