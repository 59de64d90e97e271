// Runs the program's own start-up in this process (the test binary already has the application
// object): the start screen, then the maximised main window with menus, toolbar and status bar
// in German; a switch to English and back (a screenshot of each language goes to the test
// artifacts); closing the window ends the event loop with 0 after the shutdown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "ShellFixture.h"
#include "dbcore/Db.h"
#include "platform/Settings.h"
#include "shell/A_Startform.h"
#include "shell/Morvalen_Main.h"

#define main morvalen_program_main
#include "../../src/main.cpp"
#undef main

using namespace morvalen;

namespace {

class ProgramRun : public morvalen::testing::ShellTest {};

TEST_F(ProgramRun, StartsInGermanSwitchesLanguageAndClosesCleanly) {
    useDataFolderSetting();
    bool splashSeen = false;
    QTimer::singleShot(200, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "A_Startform" && w->isVisible()) splashSeen = true;
    });

    struct Seen {
        bool visible = false, maximized = false, toolbar = false, status = false;
        QString title, datei, file, dateiAgain;
        int menus = 0;
    } seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        shell::Morvalen_Main* w = shell::Morvalen_Main::instance();
        if (!w || !w->isVisible()) return;
        poll.stop();
        seen.visible = true;
        seen.maximized = w->isMaximized();
        seen.title = w->windowTitle();
        seen.menus = w->menuBar()->actions().size();
        seen.toolbar = w->toolbar()->isVisible();
        seen.status = w->sbrMain()->isVisible();
        seen.datei = w->action("Men_Datei")->text();
        w->resize(1280, 800);
        QDir().mkpath(MORVALEN_TEST_ARTIFACTS);
        w->grab().save(MORVALEN_TEST_ARTIFACTS "/main_window_de.png");
        QTest::mouseClick(w->findChild<QLabel*>("Lab_Lang_Englisch"), Qt::LeftButton);
        seen.file = w->action("Men_Datei")->text();
        w->grab().save(MORVALEN_TEST_ARTIFACTS "/main_window_en.png");
        QTest::mouseClick(w->findChild<QLabel*>("Lab_Lang_Deutsch"), Qt::LeftButton);
        seen.dateiAgain = w->action("Men_Datei")->text();
        w->close();
    });
    poll.start(50);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(99); });
    guard.start(20000);

    EXPECT_EQ(runMorvalen(), 0);
    EXPECT_TRUE(splashSeen);
    EXPECT_TRUE(seen.visible);
    EXPECT_TRUE(seen.maximized);
    EXPECT_EQ(seen.title, "Morvalen");
    EXPECT_EQ(seen.menus, 8);
    EXPECT_TRUE(seen.toolbar);
    EXPECT_TRUE(seen.status);
    EXPECT_EQ(seen.datei, "&Datei");  // first start: the designed captions, which are German
    EXPECT_EQ(seen.file, "&File");
    EXPECT_EQ(seen.dateiAgain, "&Datei");
    EXPECT_EQ(messages.count(), 0);
    EXPECT_FALSE(db::isOpen(db::DB_Horoskop));
    EXPECT_FALSE(db::isOpen(db::DB_Orte));
    EXPECT_TRUE(QFile::exists(MORVALEN_TEST_ARTIFACTS "/main_window_de.png"));
    EXPECT_TRUE(QFile::exists(MORVALEN_TEST_ARTIFACTS "/main_window_en.png"));
    QApplication::processEvents();  // let the closed windows go
}

TEST_F(ProgramRun, FailedLoadEndsTheEventLoopWithOneAndShowsNoMainWindow) {
    platform::SettingsStore::set("data", "database_path", tempPath("plainfile") + "/Morvalen/");
    QFile f(tempPath("plainfile"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(99); });
    guard.start(20000);
    EXPECT_EQ(runMorvalen(), 1);
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(shell::Morvalen_Main::instance(), nullptr);
}

}  // namespace
