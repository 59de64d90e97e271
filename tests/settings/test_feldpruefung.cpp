// The leaving check of the settings dialogs' number fields belongs to the user leaving a field:
// closing the dialog with a bad value still in the focused field must neither check it nor show a
// message while the dialog is taken apart (the check reads the dialog's labels, which are gone).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "SettingsFixture.h"
#include "settings/Conf_Gewichtung.h"
#include "settings/fConf_PlaOrb.h"

namespace morvalen::testing {
namespace {

class FeldpruefungTest : public SettingsTest {};

TEST_F(FeldpruefungTest, ClosingADialogWithABadValueInTheFocusedFieldChecksNothing) {
    struct Fall {
        const char* name;
        std::function<QDialog*()> oeffnen;
        const char* feld;
        const char* schliessen;
    };
    const Fall faelle[] = {
        {"weighting", [] { return new Conf_Gewichtung::Form; }, "tZeichen_0", "comCancel"},
        {"orbs", [] { return new fConf_PlaOrb::Form; }, "txtOrbis_0", "comClose"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        messages.clear();
        // Opened from a window of the program, as its menu entry opens it.
        QWidget hauptfenster;
        hauptfenster.show();
        hauptfenster.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&hauptfenster, 1000));
        std::unique_ptr<QDialog> dlg(f.oeffnen());
        dlg->setParent(&hauptfenster, Qt::Dialog);
        QTimer::singleShot(0, dlg.get(), [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get(), 1000));
            // Wherever the focus moves while the dialog goes, it finds a bad value.
            for (QLineEdit* e : dlg->findChildren<QLineEdit*>()) e->setText(QStringLiteral("abc"));
            kind<QLineEdit>(*dlg, QString::fromLatin1(f.feld))->setFocus(Qt::OtherFocusReason);
            druecke(*dlg, f.schliessen);
        });
        dlg->exec();
        dlg.reset();
        EXPECT_TRUE(messages.messages().empty()) << messages.messages().front().text.toStdString();
    }
}

}  // namespace
}  // namespace morvalen::testing
