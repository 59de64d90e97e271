// The settings menu through the whole program: every entry whose dialog exists is enabled and
// opens its dialog modally over the main window; the two dialogs that read a whole chart kind
// leave no hourglass behind; after a dialog that showed other kinds and layouts, the catalogues
// are back on the kind and layout of the chart on show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>

#include "BefehlFixture.h"
#include "config/clCDarstellungen.h"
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

TEST_F(Einstellungsbefehle, AfterTheDialogsTheCataloguesAreBackOnTheChartOnShow) {
    const long id = chart(QStringLiteral("Anna"));
    zeigen(id);
    const long layout = Config_Darstellungen.id();
    struct Fall {
        const char* eintrag;
        const char* liste;
        const char* schliessen;
    };
    for (const Fall& f :
         {Fall{"Men_Orb", "Combo_Art", "comClose"}, Fall{"Men_Conf_Horoskoparten", "combo_Art", "comOK"},
          Fall{"Men_Darstellungen", "Combo_Schema", "Com_OK"}}) {
        SCOPED_TRACE(f.eintrag);
        beimNaechstenDialog([&](QDialog* d) {
            // The last entry of the list: another kind, or the other layout.
            auto* box = d->findChild<QComboBox*>(QString::fromLatin1(f.liste));
            box->setCurrentIndex(box->count() - 1);
            emit box->activated(box->count() - 1);
            klicke(d, f.schliessen);
        });
        befehl(f.eintrag);
        EXPECT_EQ(Config_Horoskopart.Name_kurz(), QStringLiteral("RAD"));
        EXPECT_EQ(Config_Darstellungen.id(), layout);
    }
}

}  // namespace
}  // namespace morvalen::testing
