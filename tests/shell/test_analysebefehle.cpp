// The Extras commands of the midpoint list and the aspect finder: enabled with a radix on show,
// each opens its window in the main window's area; closing the chart window closes the midpoint
// list, while the aspect finder stays open.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

#include "ShellFixture.h"
#include "analysis/fAspektFinder.h"
#include "analysis/fHalbsummen.h"
#include "shell/Befehle_Analyse.h"
#include "shell/Morvalen_Main.h"
#include "wheel/Grafik.h"

using namespace morvalen;

namespace {

class Analysebefehle : public morvalen::testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        useDataFolderSetting();
        copyShippedDatabases();
    }
    void TearDown() override {
        analysis::fAspektFinder::Unload();
        analysis::fHalbsummen::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
};

TEST_F(Analysebefehle, MenuEntriesOpenTheirWindowsAndOnlyTheMidpointsCloseWithTheChart) {
    const long rad = addHoroskop("Anna", kindId("RAD"), 1);
    exec(QString("INSERT INTO History (Nummer, Text, Person_ID) VALUES (1, 'RAD: Anna', %1)").arg(rad));
    horos().close();
    ASSERT_TRUE(load());
    shell::Installiere_Analysebefehle(*main);
    main->show();
    EXPECT_FALSE(main->action("Men_Extra_Aspektfinder")->isEnabled());
    EXPECT_FALSE(main->action("Men_Extra_Halbsummen")->isEnabled());

    auto* history = main->findChild<QComboBox*>("TB_Combo_History");
    emit history->activated(0);
    ASSERT_NE(wheel::Grafik::instance(), nullptr);
    ASSERT_TRUE(main->action("Men_Extra_Aspektfinder")->isEnabled());
    ASSERT_TRUE(main->button("TB_Com_Halbsumme")->isEnabled());

    main->button("TB_Com_Halbsumme")->click();
    ASSERT_NE(analysis::fHalbsummen::instance(), nullptr);
    main->action("Men_Extra_Aspektfinder")->trigger();
    ASSERT_NE(analysis::fAspektFinder::instance(), nullptr);
    const auto fenster = main->mdiArea()->subWindowList();
    EXPECT_TRUE(std::any_of(fenster.begin(), fenster.end(),
                            [](QMdiSubWindow* w) { return w->widget() == analysis::fAspektFinder::instance(); }));
    // The command again shows the one window.
    main->action("Men_Extra_Aspektfinder")->trigger();
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), fenster.size());

    wheel::Grafik::Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(analysis::fHalbsummen::instance(), nullptr);
    EXPECT_NE(analysis::fAspektFinder::instance(), nullptr);
    EXPECT_FALSE(main->action("Men_Extra_Aspektfinder")->isEnabled());
    main->close();
}

}  // namespace
