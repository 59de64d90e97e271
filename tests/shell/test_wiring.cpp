// The main window with the windows of the other subsystems: a chart chosen in the history opens
// the chart window, which enables the chart commands and enters the history; the entry dialogs'
// status text and help; the place list of the Extras menu.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "ShellFixture.h"
#include "config/clCParameter.h"
#include "entry/EntryHooks.h"
#include "horoscope/clHoroskop.h"
#include "shell/Global.h"
#include "shell/Help.h"
#include "shell/HelpWindow.h"
#include "wheel/Grafik.h"

using namespace morvalen;

namespace {

class Wiring : public morvalen::testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        useDataFolderSetting();
        copyShippedDatabases();
    }
};

TEST_F(Wiring, ChartChosenInTheHistoryOpensTheChartWindow) {
    const long rad = addHoroskop("Anna", kindId("RAD"), 1);
    exec("INSERT INTO History (Nummer, Text, Person_ID) VALUES (1, 'SOL: Alt', 77)");
    exec(QString("INSERT INTO History (Nummer, Text, Person_ID) VALUES (2, 'RAD: Anna', %1)").arg(rad));
    horos().close();
    ASSERT_TRUE(load());
    main->Befehl("Men_Extra_Geo", [] {});
    main->Befehl("Men_Extra_Korrektur", [] {});
    main->show();
    auto* history = main->findChild<QComboBox*>("TB_Combo_History");
    history->setCurrentIndex(1);
    emit history->activated(1);

    ASSERT_NE(wheel::Grafik::instance(), nullptr);
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(history->itemText(0), "RAD: Anna");
    EXPECT_EQ(history->count(), 2);
    EXPECT_EQ(Letztes_Radix_ID, rad);
    EXPECT_TRUE(main->action("Men_Extra_Geo")->isEnabled());
    EXPECT_TRUE(main->action("Men_Extra_Korrektur")->isEnabled());
    // Printing has no command: the chart does not enable it.
    EXPECT_FALSE(main->action("Men_Druck_Grafik")->isEnabled());

    wheel::Grafik::Unload();
    EXPECT_EQ(wheel::Grafik::instance(), nullptr);
    EXPECT_FALSE(main->action("Men_Extra_Geo")->isEnabled());
    EXPECT_FALSE(main->action("Men_Druck_Grafik")->isEnabled());
    main->close();
}

TEST_F(Wiring, TheLanguageSwitchReachesTheOpenChartWindow) {
    const long rad = addHoroskop("Anna", kindId("RAD"), 1);
    exec(QString("INSERT INTO History (Nummer, Text, Person_ID) VALUES (1, 'RAD: Anna', %1)").arg(rad));
    horos().close();
    ASSERT_TRUE(load());
    main->show();
    auto* history = main->findChild<QComboBox*>("TB_Combo_History");
    emit history->activated(0);
    ASSERT_NE(wheel::Grafik::instance(), nullptr);
    // The chart window's texts (hot spots, messages) follow the language of the main window;
    // its caption stays the name of the chart's kind, in that language.
    const QString deutsch = wheel::Grafik::instance()->Drawing().Texte.Caption;
    EXPECT_EQ(wheel::Grafik::instance()->windowTitle(), "Radix");

    QTest::mouseClick(main->findChild<QLabel*>("Lab_Lang_Englisch"), Qt::LeftButton);
    EXPECT_EQ(wheel::Grafik::instance()->Drawing().Texte.Caption, "Graphic");
    EXPECT_EQ(wheel::Grafik::instance()->windowTitle(), "Radix");
    QTest::mouseClick(main->findChild<QLabel*>("Lab_Lang_Deutsch"), Qt::LeftButton);
    EXPECT_EQ(wheel::Grafik::instance()->Drawing().Texte.Caption, deutsch);
    EXPECT_EQ(wheel::Grafik::instance()->windowTitle(), "Radix");
    EXPECT_NE(deutsch, "Graphic");
    wheel::Grafik::Unload();
    main->close();
}

TEST_F(Wiring, EntryDialogsReachTheStatusBarAndTheHelp) {
    ASSERT_TRUE(load());
    entry::Write_Infotext("Ort wird gesucht");
    EXPECT_EQ(main->Infotext(), "Ort wird gesucht");
    entry::Show_Help_Keyword("Zeitzonen");
    auto* help = qobject_cast<shell::HelpWindow*>(Help::Window());
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->Seite().toLocalFile().endsWith("help/MHelp/timezones.html"));
}

TEST_F(Wiring, ExtrasOpensThePlaceListModally) {
    ASSERT_TRUE(load());
    EXPECT_TRUE(main->action("Men_Extra_OrteDB")->isEnabled());
    EXPECT_EQ(cancelModalDialog([this] { main->action("Men_Extra_OrteDB")->trigger(); }), "fOrteList/fOrteList::Form");
}

}  // namespace
