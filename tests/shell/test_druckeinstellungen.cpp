// The print settings of the settings menu: both entries are enabled once wired and open their
// dialogs.
#include <gtest/gtest.h>
#include <QAction>

#include "ShellFixture.h"
#include "shell/Befehle_Einstellungen_Druck.h"

using namespace morvalen;

namespace {

// One table of action and dialog names drives two passes over the same main window, before and
// after the print settings are installed, so a pass shows that the call itself enables the
// entries.
class Druckeinstellungen : public morvalen::testing::ShellDataTest {};

TEST_F(Druckeinstellungen, EntriesOpenTheLayoutEditorAndTheBusinessCard) {
    ASSERT_TRUE(load());
    main->show();
    const std::pair<const char*, const char*> faelle[] = {
        {"Men_Grafikparameter", "Conf_Grafik/Conf_Grafik::Form"},
        {"Men_Visitenkarte", "Conf_Visitenkarte/Conf_Visitenkarte::Form"},
    };
    // A missing action ends the test here, so the second pass can use the pointer without checking
    // it again.
    for (const auto& [name, dialog] : faelle) {
        SCOPED_TRACE(name);
        QAction* eintrag = main->action(name);
        ASSERT_NE(eintrag, nullptr);
        EXPECT_FALSE(eintrag->isEnabled());
    }
    shell::Installiere_Druckeinstellungen(*main);
    for (const auto& [name, dialog] : faelle) {
        SCOPED_TRACE(name);
        QAction* eintrag = main->action(name);
        EXPECT_TRUE(eintrag->isEnabled());
        // The trigger is handed over as a callback so that the helper can run it and return the
        // name of the dialog that opened.
        EXPECT_EQ(cancelModalDialog([&] { eintrag->trigger(); }), dialog);
    }
    main->close();
}

}  // namespace
