// Planet weighting: a weight stored in the dialog is in the user's set after a reload and counts
// in the chart's distribution; fields are checked as they are left and again on OK; "Standard"
// writes the factory set at once; a failed write keeps the dialog open and changes nothing.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "SettingsFixture.h"
#include "settings/Conf_Gewichtung.h"

namespace morvalen::testing {
namespace {

// Types weights into the dialog, presses its buttons and compares three places: the fields, the
// catalogue Config_Gewichtung and the stored sets read by satz(). zeichen() and haus() turn a
// point's number, counted from 1, into a widget name counted from 0, so the Sun, point 1, is
// tZeichen_0. tippe() enters a text and moves on to the field given last, which sets off the check
// on leaving; setText() changes a field without that step, leaving the check to OK.
class GewichtungTest : public SettingsTest {
protected:
    static QLineEdit* zeichen(QWidget& d, int punkt) {
        return kind<QLineEdit>(d, QStringLiteral("tZeichen_%1").arg(punkt - 1));
    }
    static QLineEdit* haus(QWidget& d, int punkt) {
        return kind<QLineEdit>(d, QStringLiteral("tHaus_%1").arg(punkt - 1));
    }
    // The weights and the option of the user's set (0) or the factory set (1).
    static QStringList satz(int standard) {
        // The set's option is repeated on each planet's row, so one list covers weights and option
        // together. The set's id is left out, which allows the user's set to be compared directly
        // with the factory set.
        return dump(QStringLiteral("SELECT p.Planet_ID, p.Gewichtung_Zeichen, p.Gewichtung_Haus, d.Planet_im_haus "
                                   "FROM C_Gewichtung_Planet p JOIN C_Gewichtung_Def d ON d.id = p.Gewichtung_Id "
                                   "WHERE d.Standard = %1 ORDER BY 1")
                        .arg(standard));
    }
    static QStringList nutzerSatz() { return satz(0); }
    static QStringList fabrikSatz() { return satz(1); }
};

TEST_F(GewichtungTest, AWeightStoredInTheDialogCountsInTheDistributionAfterAReload) {
    makeRadix();  // the Sun at 15° Aries: fire
    COMMON::Rechnen_Verteilung(Horoskop_akt);
    const float feuerVorher = Horoskop_akt.GewichtungZeichen(1, false);
    // Kept because the rise expected in the fire sum depends on the weight the Sun had before.
    const int sonneVorher = Config_Gewichtung.Planet_Zeichen(1);
    {
        Conf_Gewichtung::Form dlg;
        tippe(zeichen(dlg, 1), QStringLiteral("100"), haus(dlg, 1));
        tippe(haus(dlg, 2), QStringLiteral("-1"), haus(dlg, 1));
        kind<QRadioButton>(dlg, QStringLiteral("opt_Haus"))->setChecked(true);
        druecke(dlg, "comOK");
        EXPECT_FALSE(dlg.isVisible());
    }
    neuLaden();
    EXPECT_EQ(Config_Gewichtung.Planet_Zeichen(1), 100);
    EXPECT_EQ(Config_Gewichtung.Planet_Haus(2), -1);
    EXPECT_TRUE(Config_Gewichtung.Planeten_ZuH);
    makeRadix();
    COMMON::Rechnen_Verteilung(Horoskop_akt);
    // Only the Sun's weight in signs has changed, so the fire sum must rise by exactly the
    // difference: from an old weight of 4 to 100 it grows by 96.
    EXPECT_FLOAT_EQ(Horoskop_akt.GewichtungZeichen(1, false) - feuerVorher, 100.0f - sonneVorher);
    Conf_Gewichtung::Form wieder;
    EXPECT_TRUE(kind<QRadioButton>(wieder, QStringLiteral("opt_Haus"))->isChecked());
}

TEST_F(GewichtungTest, FieldsAreRoundedWhenLeftAndNoNumberIsRefused) {
    struct Fall {
        const char* locale;
        const char* eingabe;
        const char* angezeigt;  // nullptr: refused, the focus stays
    };
    // The decimal sign follows the locale: 2.6 in en_US becomes 3 and 2,4 in de_AT becomes 2.
    // Empty text is refused just like a word.
    const Fall faelle[] = {{"en_US", "2.6", "3"},
                           {"de_AT", "2,4", "2"},
                           {"de_AT", "-1", "-1"},
                           {"de_AT", "", nullptr},
                           {"de_AT", "viel", nullptr}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        // Set before the dialog is created, so the dialog works with this row's locale from the
        // start.
        setLocale(QString::fromLatin1(f.locale));
        messages.clear();
        Conf_Gewichtung::Form dlg;
        tippe(zeichen(dlg, 3), QString::fromUtf8(f.eingabe), haus(dlg, 1));
        if (f.angezeigt) {
            EXPECT_EQ(zeichen(dlg, 3)->text(), QString::fromLatin1(f.angezeigt));
            EXPECT_EQ(messages.count(), 0);
        } else {
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().text, QStringLiteral("Ungültiger Wert für Merkur"));
            EXPECT_EQ(messages.last().title, QStringLiteral("Fehler bei Dateneingabe"));
            EXPECT_TRUE(zeichen(dlg, 3)->hasFocus());
        }
    }
}

TEST_F(GewichtungTest, OkStoresNothingWhileAWeightIsOutOfRangeOrTheWriteFails) {
    const QStringList vorher = nutzerSatz();
    {
        Conf_Gewichtung::Form dlg;
        dlg.show();
        // A valid weight beside the bad one: the 7 must not be stored on its own.
        zeichen(dlg, 1)->setText(QStringLiteral("7"));
        haus(dlg, 5)->setText(QStringLiteral("40000"));  // typed, OK pressed without leaving
        druecke(dlg, "comOK");
        EXPECT_EQ(messages.count(), 1);
        EXPECT_TRUE(dlg.isVisible());
    }
    EXPECT_EQ(nutzerSatz(), vorher);

    // Refuses each new row in the weights table, so the save fails inside the database although
    // the input is valid. The comparison at the end then shows that no part of the save remained.
    exec(
        QStringLiteral("CREATE TRIGGER gesperrt BEFORE INSERT ON C_Gewichtung_Planet BEGIN "
                       "SELECT RAISE(ABORT, 'gesperrt'); END"));
    messages.clear();
    Conf_Gewichtung::Form dlg;
    dlg.show();
    zeichen(dlg, 1)->setText(QStringLiteral("7"));
    druecke(dlg, "comOK");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("gesperrt")));
    EXPECT_TRUE(dlg.isVisible());
    // The user's entry survives the failed save and can be stored again without retyping.
    EXPECT_EQ(zeichen(dlg, 1)->text(), QStringLiteral("7"));
    EXPECT_EQ(nutzerSatz(), vorher);
    EXPECT_NE(Config_Gewichtung.Planet_Zeichen(1), 7);  // the catalogue holds what is stored
}

TEST_F(GewichtungTest, StandardWritesTheFactorySetAtOnceAndCancelDoesNotUndoIt) {
    // Makes the user's set differ from the factory set in both weights and option; otherwise a
    // restore would leave nothing to see.
    exec(QStringLiteral("UPDATE C_Gewichtung_Planet SET Gewichtung_Zeichen = 9 WHERE Gewichtung_Id = 2"));
    exec(QStringLiteral("UPDATE C_Gewichtung_Def SET Planet_im_haus = 1 WHERE id = 2"));
    Conf_Gewichtung::Form dlg;
    EXPECT_EQ(zeichen(dlg, 1)->text(), QStringLiteral("9"));
    // Queued before the click, which asks the question while it is being handled.
    messages.answerNext(platform::vbNo);
    druecke(dlg, "Com_Standard");
    ASSERT_EQ(messages.count(), 1);
    // Enter keeps the user's weights: "Nein" is the default answer.
    EXPECT_EQ(messages.last().standard, platform::vbNo);
    EXPECT_EQ(zeichen(dlg, 1)->text(), QStringLiteral("9"));
    messages.answerNext(platform::vbYes);
    druecke(dlg, "Com_Standard");
    // The factory weight of the Sun replaces the 9 as soon as the question is answered with yes,
    // without OK.
    EXPECT_EQ(zeichen(dlg, 1)->text(), QStringLiteral("4"));
    EXPECT_TRUE(kind<QRadioButton>(dlg, QStringLiteral("opt_Zeichen"))->isChecked());
    druecke(dlg, "comCancel");
    // Cancel comes after the restore has been written, so the stored user's set still equals the
    // factory set in each weight and in the option.
    EXPECT_EQ(nutzerSatz(), fabrikSatz());
}

}  // namespace
}  // namespace morvalen::testing
