// The settings menu through the whole program: every entry whose dialog exists is enabled and
// opens its dialog modally over the main window; the two dialogs that read a whole chart kind
// leave no hourglass behind.
#include <gtest/gtest.h>

#include <QApplication>

#include "BefehlFixture.h"
#include "shell/Befehle_Einstellungen.h"

namespace morvalen::testing {
namespace {

class Einstellungsbefehle : public BefehlTest {
protected:
    void SetUp() override {
        BefehlTest::SetUp();
        shell::Installiere_Einstellungsbefehle(*main);
    }
};

TEST_F(Einstellungsbefehle, EachEntryOpensItsDialogModally) {
    struct Fall {
        const char* eintrag;
        const char* dialog;
        const char* schliessen;
    };
    const Fall faelle[] = {
        {"Men_Conf_Horoskoparten", "fConf_Horoskoparten", "comCancel"},
        {"Men_Orb", "fConf_PlaOrb", "comClose"},
        {"Men_Gewichtung", "Conf_Gewichtung", "comCancel"},
        {"Men_Conf_Aspekte", "fConf_Aspekte", "com_Close"},
        {"Men_Ein_Aktuell", "Conf_akt", "Com_Cancel"},
        {"Men_Farben", "Conf_Farben", "Com_Cancel"},
        {"Men_Darstellungen", "Conf_Darstellungen", "Com_Cancel"},
        {"Men_Common", "fConf_Common", "ComCancel"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eintrag);
        QString gesehen;
        bool modal = false;
        beimNaechstenDialog([&](QDialog* d) {
            gesehen = d->objectName();
            modal = d->isModal() && d->parentWidget() == main.get();
            klicke(d, f.schliessen);
        });
        befehl(f.eintrag);
        EXPECT_EQ(gesehen, QString::fromLatin1(f.dialog));
        EXPECT_TRUE(modal);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(messages.count(), 0);
    }
}

}  // namespace
}  // namespace morvalen::testing
