// The chart window inside a main window: its size beside the data panel, what its load calls on
// the main window, clicks on glyphs, resizing, the timer of the animated current sky, closing.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <cmath>

#include "WheelFixture.h"
#include "dbcore/Db.h"
#include "platform/widgets/SurfaceWidget.h"

using morvalen::wheel::Grafik;
using morvalen::wheel::grafikHost;

namespace morvalen::testing {
namespace {

class GrafikWindowTest : public WheelTest {
protected:
    void SetUp() override {
        WheelTest::SetUp();
        main = std::make_unique<QMainWindow>();
        main->resize(1200, 900);
        auto* toolbar = main->addToolBar(QStringLiteral("Toolbar"));
        toolbar->setObjectName(QStringLiteral("Toolbar"));
        toolbar->addAction(QStringLiteral("x"));
        auto* status = new QStatusBar;
        status->setObjectName(QStringLiteral("sbrMain"));
        main->setStatusBar(status);
        area = new QMdiArea;
        main->setCentralWidget(area);
        main->show();

        auto& host = grafikHost();
        host.Write_Infotext = [this](const QString& t) { calls << QStringLiteral("Infotext:") + t; };
        host.Druck_enabled = [this](bool on) { calls << QStringLiteral("Druck:%1").arg(on); };
        host.Add_History = [this](const QString& t, long id) {
            calls << QStringLiteral("History:%1:%2").arg(t).arg(id);
        };
        host.Daten_Anzeigen = [this] { calls << QStringLiteral("Daten"); };
        host.Begleiter_Schliessen = [this] { calls << QStringLiteral("Begleiter"); };
        host.Rechne_Aktuell = [this] { calls << QStringLiteral("Rechne"); };
    }
    void TearDown() override {
        Grafik::Unload();
        main.reset();
        WheelTest::TearDown();
    }

    // Horoskop_akt as a stored or temporary radix of `kind` named Anna.
    void chart(long kind, long folder = 1) {
        makeRadix(kind);
        Config_Horoskopart.Unload();  // the window makes the kind current itself
        Horoskop_akt.Name(QStringLiteral("Anna"));
        Horoskop_akt.id(42);
        Horoskop_akt.Ordner_ID(folder);
    }

    // The pixel of a twips position on the window's picture.
    static QPoint pixel(double x, double y) { return {static_cast<int>(x / 15 + 0.5), static_cast<int>(y / 15 + 0.5)}; }

    std::unique_ptr<QMainWindow> main;
    QMdiArea* area = nullptr;
    QStringList calls;
};

TEST_F(GrafikWindowTest, LoadSizesTheWindowBesideTheDataPanelAndEntersTheChartIntoTheHistory) {
    struct Case {
        long folder;
        bool panelWidth;
        const char* history;
    };
    for (const Case& k : {Case{1, true, "History:RAD: Anna:42"}, Case{9999, false, "History:Tmp: RAD: Anna:42"}}) {
        SCOPED_TRACE(k.history);
        calls.clear();
        grafikHost().Daten_Breite = k.panelWidth ? std::function<double()>([] { return 4500.0; }) : nullptr;
        chart(Kind::RAD, k.folder);
        Grafik* g = Grafik::Show(area);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(Grafik::instance(), g);
        EXPECT_EQ(calls, QStringList({"Daten", "Druck:1", k.history}));
        EXPECT_EQ(g->windowTitle(), QStringLiteral("Radix"));
        EXPECT_EQ(g->HelpContextID(), 21020);
        EXPECT_FALSE(g->Timer1()->isActive());
        EXPECT_FALSE(Horoskop_akt.Eklipsen());

        // Width: main window - data panel - 200; height: main window - 850 - toolbar - status bar.
        const double panel = k.panelWidth ? 4500 : morvalen::wheel::kDatenPanelBreite;
        const double tb = main->findChild<QToolBar*>(QStringLiteral("Toolbar"))->height() * 15.0;
        const double sb = main->statusBar()->height() * 15.0;
        const QRect frame = g->Frame()->geometry();
        EXPECT_EQ(frame.topLeft(), QPoint(0, 0));
        const QRect outer = main->frameGeometry();
        EXPECT_EQ(frame.width(), std::lround((outer.width() * 15.0 - panel - 200) / 15));
        EXPECT_EQ(frame.height(), std::lround((outer.height() * 15.0 - 850 - tb - sb) / 15));
        // The wheel was drawn into the window's picture: 14 points, AC and MC are clickable.
        EXPECT_EQ(g->Drawing().Drawn(), 1);
        EXPECT_EQ(g->Drawing().Hotspots().Count(), 16);
        EXPECT_FLOAT_EQ(g->Drawing().Measures().centreX, g->Picture()->width() * 15.0f / 2);
        EXPECT_FLOAT_EQ(g->Drawing().Measures().centreY, g->Picture()->height() * 15.0f / 2.1f);
        Grafik::Unload();
        QCoreApplication::processEvents();
    }
}

// In a main window 500 pixels wide the rule above left the window 208 pixels wide: "AC" was cut
// at its left edge, "MC" stood on a sign glyph and the moons' discs on each other. The window keeps
// a picture of at least 500 x 500 pixels, where the wheel's texts fit (the ink check judges the
// wheel at that size), in a small main window as when the user makes it smaller.
TEST_F(GrafikWindowTest, ASmallMainWindowLeavesTheWheelItsLeastSize) {
    main->resize(500, 500);
    QCoreApplication::processEvents();
    chart(Kind::RAD);
    Grafik* g = Grafik::Show(area);
    ASSERT_NE(g, nullptr);
    QCoreApplication::processEvents();
    EXPECT_GE(g->Picture()->width(), 500);
    EXPECT_GE(g->Picture()->height(), 500);
    // The whole picture shows in the window's frame, below its title, also when the frame is made
    // smaller than the picture.
    const auto ganzImRahmen = [g] {
        const QRect bild = g->Picture()->geometry().translated(g->mapTo(g->Frame(), QPoint()));
        return g->Frame()->contentsRect().contains(bild);
    };
    EXPECT_TRUE(ganzImRahmen());
    g->Frame()->resize(200, 200);
    QCoreApplication::processEvents();
    EXPECT_GE(g->Picture()->width(), 500);
    EXPECT_GE(g->Picture()->height(), 500);
    EXPECT_TRUE(ganzImRahmen());
    // The wheel is drawn for the picture it has.
    EXPECT_FLOAT_EQ(g->Drawing().Measures().centreX, g->Picture()->width() * 15.0f / 2);
}

TEST_F(GrafikWindowTest, CurrentSkyIsNeverEnteredAndOnlyTheAnimatedOneRunsTheTimer) {
    for (long kind : {Kind::AKT, Kind::AKA}) {
        SCOPED_TRACE(kind);
        calls.clear();
        chart(kind);
        Grafik* g = Grafik::Show(area);
        EXPECT_EQ(calls, QStringList({"Daten", "Druck:1"}));
        EXPECT_EQ(g->Timer1()->isActive(), kind == Kind::AKA);
        if (kind == Kind::AKA) {
            EXPECT_EQ(g->Timer1()->interval(), 5000);
        }
        Grafik::Unload();
        QCoreApplication::processEvents();
    }
}

TEST_F(GrafikWindowTest, TimerWaitsForItsNextTickWhileTheDatabaseMaintenanceWorks) {
    chart(Kind::AKA);
    Grafik* g = Grafik::Show(area);
    calls.clear();
    morvalen::db::setMaintenance(true);
    g->Timer1_Timer();
    morvalen::db::setMaintenance(false);
    EXPECT_TRUE(calls.isEmpty()) << calls.join(' ').toStdString();
    EXPECT_TRUE(g->Timer1()->isActive());
    g->Timer1_Timer();
    EXPECT_EQ(calls, QStringList({"Rechne", "Daten"}));
    Grafik::Unload();
    QCoreApplication::processEvents();
}

TEST_F(GrafikWindowTest, TimerRecomputesAndRedrawsOnlyWhileTheAnimatedKindIsCurrent) {
    chart(Kind::AKA);
    Grafik* g = Grafik::Show(area);
    calls.clear();
    g->Timer1_Timer();
    EXPECT_EQ(calls, QStringList({"Rechne", "Daten"}));
    EXPECT_EQ(g->Timer1()->interval(), 5000);
    EXPECT_TRUE(g->Timer1()->isActive());

    // Another kind made current (a dialog, a print) turns the ticks into nothing.
    Config_Horoskopart.Find_ID(Kind::RAD);
    calls.clear();
    g->Drawing().Clear_Hotspots();
    g->Timer1_Timer();
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(g->Drawing().Hotspots().Count(), 0);
}

TEST_F(GrafikWindowTest, UnknownKindLeavesAnEmptyWindowAtItsDesignedSize) {
    chart(Kind::RAD);
    Horoskop_akt.Typ_ID(77);
    Grafik* g = Grafik::Show(area);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Unbekannter Horoskoptyp: 77"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Grafik.Form_Load"));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(g->Drawing().Drawn(), 0);
    EXPECT_EQ(g->Frame()->size(), QSize(Grafik::kDesignWidth / 15, Grafik::kDesignHeight / 15));
}

TEST_F(GrafikWindowTest, MissingScreenLayoutFallsBackToStandardOrStopsWithTheKindsLayoutId) {
    chart(Kind::RAD);
    exec(QStringLiteral("UPDATE C_Horoskop_Arten_Def SET Darstellung = 99 WHERE id = 1"));
    Grafik::Show(area);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(calls.size(), 3);
    Grafik::Unload();
    QCoreApplication::processEvents();

    calls.clear();
    Config_Horoskopart.Unload();
    Config_Darstellungen.Unload();
    exec(QStringLiteral("UPDATE C_Darstellungen_Def SET Name = 'Eigen' WHERE Name = 'Standard'"));
    Grafik* g = Grafik::Show(area);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Darstellung nicht gefunden ID=99"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Grafik.Form_Load"));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(g->Drawing().Drawn(), 0);
}

TEST_F(GrafikWindowTest, PressingOnAGlyphShowsItsTextUntilTheButtonIsReleased) {
    chart(Kind::RAD);
    Grafik* g = Grafik::Show(area);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    calls.clear();
    auto* picture = g->Picture();
    const auto& m = g->Drawing().Measures();

    // The Sun's glyph box.
    float xm = 0, ym = 0, x0 = 0, y0 = 0;
    QVariant data;
    g->Drawing().InnerRing()->Get_Object(1, xm, ym, x0, y0, data);
    const QPoint sun = pixel(m.centreX + x0 + m.hotSpotSide() / 2, m.centreY + y0 + m.hotSpotSide() / 2);
    QTest::mousePress(picture, Qt::LeftButton, {}, sun);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, sun);
    EXPECT_EQ(calls, QStringList({QString::fromUtf8("Infotext:Sonne  15 °  00'"), "Infotext:"}));

    // Between the glyphs (the centre of the wheel) the press changes nothing.
    calls.clear();
    const QPoint centre = pixel(m.centreX, m.centreY);
    QTest::mousePress(picture, Qt::RightButton, Qt::ShiftModifier, centre);
    EXPECT_TRUE(calls.isEmpty());
    QTest::mouseRelease(picture, Qt::RightButton, Qt::ShiftModifier, centre);
    EXPECT_EQ(calls, QStringList({"Infotext:"}));
}

TEST_F(GrafikWindowTest, ResizeRedrawsTheWheelForTheNewSize) {
    // Large enough that half the window is still above its least size.
    main->resize(1800, 1400);
    QCoreApplication::processEvents();
    chart(Kind::RAD);
    Grafik* g = Grafik::Show(area);
    const float before = g->Drawing().Measures().c;
    g->Frame()->resize(g->Frame()->width() / 2, g->Frame()->height() / 2);
    QCoreApplication::processEvents();
    const auto& m = g->Drawing().Measures();
    EXPECT_LT(m.c, before * 0.6f);
    EXPECT_FLOAT_EQ(m.centreX, g->Picture()->width() * 15.0f / 2);
    EXPECT_EQ(g->Drawing().Hotspots().Count(), 16);
    // The rings were rebuilt for the new size: the Sun's box is inside the new zodiac ring.
    float xm = 0, ym = 0, x0 = 0, y0 = 0;
    QVariant data;
    g->Drawing().InnerRing()->Get_Object(1, xm, ym, x0, y0, data);
    EXPECT_LT(std::hypot(xm, ym), m.zodiacInner);
}

TEST_F(GrafikWindowTest, ClosingTurnsPrintingOffClosesTheCompanionsAndForgetsTheWindow) {
    chart(Kind::AKA);
    Grafik* g = Grafik::Show(area);
    Horoskop_akt.Eklipsen(true);
    QTimer* timer = g->Timer1();
    calls.clear();
    g->Frame()->close();
    EXPECT_EQ(calls, QStringList({"Druck:0", "Begleiter"}));
    EXPECT_FALSE(Horoskop_akt.Eklipsen());
    EXPECT_EQ(Grafik::instance(), nullptr);
    EXPECT_FALSE(timer->isActive());
    QCoreApplication::processEvents();
    Grafik::Unload();  // nothing left to close
    EXPECT_EQ(calls.size(), 2);
}

TEST_F(GrafikWindowTest, LanguageSwitchKeepsTheKindsCaptionAndSetsTheTexts) {
    chart(Kind::AKT);
    Grafik* g = Grafik::Show(area);
    EXPECT_EQ(g->windowTitle(), QStringLiteral("Aktuelles Horoskop"));
    // The kind cursor stays where it was.
    Config_Horoskopart.Find_ID(Kind::RAD);
    setEnglish(true);
    g->Init_Language();
    EXPECT_EQ(g->windowTitle(), QStringLiteral("Current Horoscope"));
    EXPECT_EQ(g->Drawing().Texte.Caption, QStringLiteral("Graphic"));
    EXPECT_EQ(g->Drawing().Texte.Ruecklaeufig, QStringLiteral(" retrograde"));
    EXPECT_EQ(Config_Horoskopart.id(), Kind::RAD);
    setEnglish(false);
    g->Init_Language();
    EXPECT_EQ(g->windowTitle(), QStringLiteral("Aktuelles Horoskop"));
    EXPECT_EQ(g->Drawing().Texte.Aszendent, QStringLiteral("Aszendent"));
}

}  // namespace
}  // namespace morvalen::testing
