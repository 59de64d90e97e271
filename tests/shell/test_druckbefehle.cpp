// The print command of the main window: enabled exactly while a chart window is open, and both
// of its entries open the print dialog.
#include <gtest/gtest.h>
#include <link.h>
#include <QAction>
#include <QComboBox>
#include <QToolButton>
#include <string>

#include "ShellFixture.h"
#include "print/Druckausgabe.h"
#include "shell/Befehle_Druck.h"
#include "wheel/Grafik.h"

using namespace morvalen;

namespace {

class Druckbefehle : public morvalen::testing::ShellDataTest {
protected:
    void TearDown() override {
        Print::Set_Drucker(nullptr);
        ShellDataTest::TearDown();
    }
};

TEST_F(Druckbefehle, EnabledWhileAChartWindowIsOpenAndOpenTheDialog) {
    const long rad = addHoroskop("Anna", kindId("RAD"), 1);
    exec(QString("INSERT INTO History (Nummer, Text, Person_ID) VALUES (1, 'RAD: Anna', %1)").arg(rad));
    horos().close();
    ASSERT_TRUE(load());
    shell::Installiere_Druckbefehle(*main);
    main->show();
    QAction* eintrag = main->action("Men_Druck_Grafik");
    QToolButton* knopf = main->button("TB_Com_Print");
    ASSERT_NE(eintrag, nullptr);
    ASSERT_NE(knopf, nullptr);
    EXPECT_FALSE(eintrag->isEnabled());
    EXPECT_FALSE(knopf->isEnabled());

    auto* history = main->findChild<QComboBox*>("TB_Combo_History");
    emit history->activated(0);
    ASSERT_NE(wheel::Grafik::instance(), nullptr);
    EXPECT_TRUE(eintrag->isEnabled());
    EXPECT_TRUE(knopf->isEnabled());
    EXPECT_EQ(cancelModalDialog([&] { eintrag->trigger(); }), "Druck_Layout/Druck_Layout::Form");
    EXPECT_EQ(cancelModalDialog([&] { knopf->click(); }), "Druck_Layout/Druck_Layout::Form");

    wheel::Grafik::Unload();
    EXPECT_FALSE(eintrag->isEnabled());
    EXPECT_FALSE(knopf->isEnabled());
    main->close();
}

// Whether the system's print support is loaded into this process.
bool DruckunterstuetzungGeladen() {
    bool geladen = false;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* daten) {
            if (info->dlpi_name && std::string(info->dlpi_name).find("printsupport/") != std::string::npos)
                *static_cast<bool*>(daten) = true;
            return 0;
        },
        &geladen);
    return geladen;
}

// The start of the program does not wait for the print service: the printer is made, and the
// system's print support loaded, only when something is printed or set up.
TEST_F(Druckbefehle, TheStartMakesNoPrinter) {
    // Print support, once loaded, stays for the process: the check needs a process of its own, as
    // ctest gives every test.
    if (DruckunterstuetzungGeladen()) GTEST_SKIP() << "print support loaded by an earlier test of this process";
    ASSERT_TRUE(load());
    shell::Installiere_Druckbefehle(*main);
    main->show();
    EXPECT_FALSE(DruckunterstuetzungGeladen());
    Print::Drucker();
    EXPECT_TRUE(DruckunterstuetzungGeladen()) << "the check sees no print support at all";
    main->close();
}

}  // namespace
