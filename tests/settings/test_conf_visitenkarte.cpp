// The business-card dialog: the old card is taken over once, together with its marker; OK
// stores the five lines, Cancel nothing; a missing old row is reported and the card still edits.
#include <gtest/gtest.h>

#include "DruckeinstellungenFixture.h"
#include "settings/Conf_Visitenkarte.h"

namespace morvalen::testing {
namespace {

class Visitenkarte : public DruckeinstellungenTest {
protected:
    static QString par(long id) { return Config_Parameter.PString(id); }
};

QString ersterWert(const QString& sql) {
    QSqlQuery q = runSql(sql, {});
    return q.next() ? q.value(0).toString() : QStringLiteral("<keine Zeile>");
}

TEST_F(Visitenkarte, OldCardIsTakenOverOnceAndOkStoresWhileCancelDoesNot) {
    run(
        QStringLiteral("UPDATE C_Lizenznehmer SET Name = 'Astro Praxis', adr1 = 'Hauptstr. 1', adr2 = NULL, "
                       "adr3 = 'München', Font = 'DejaVu Serif'"));
    {
        Conf_Visitenkarte::Form f;
        EXPECT_EQ(ctl(&f, "Inp_Visit_Name")->text(), QStringLiteral("Astro Praxis"));
        EXPECT_EQ(ctl(&f, "Inp_Adr_0")->text(), QStringLiteral("Hauptstr. 1"));
        EXPECT_EQ(ctl(&f, "Inp_Adr_1")->text(), QString());
        EXPECT_EQ(ctl(&f, "Inp_Adr_2")->text(), QStringLiteral("München"));
        EXPECT_EQ(ctl<QPushButton>(&f, "Com_Font")->text(), QStringLiteral("DejaVu Serif"));
        ctl(&f, "Inp_Visit_Name")->setText(QStringLiteral("verworfen"));
        klicke(&f, "COM_Cancel");
    }
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(ersterWert(QStringLiteral("SELECT Name FROM C_Lizenznehmer")), QStringLiteral("moved to compar"));
    EXPECT_EQ(ersterWert(QStringLiteral("SELECT adr1 FROM C_Lizenznehmer")), QStringLiteral("Hauptstr. 1"));
    Config_Parameter.Unload();  // what the table holds
    EXPECT_EQ(par(Par_Visitenkarte_Name), QStringLiteral("Astro Praxis"));
    EXPECT_EQ(par(Par_Visitenkarte_Adr3), QStringLiteral("München"));
    EXPECT_EQ(par(Par_Visitenkarte_Font), QStringLiteral("DejaVu Serif"));

    // A second opening copies nothing: it shows the parameters.
    Config_Parameter.PString(Par_Visitenkarte_Name, QStringLiteral("Neue Praxis"));
    settings::Set_Schriftwahl([](QWidget*, QString& name, int*) {
        name = QStringLiteral("DejaVu Sans");
        return true;
    });
    {
        Conf_Visitenkarte::Form f;
        EXPECT_EQ(ctl(&f, "Inp_Visit_Name")->text(), QStringLiteral("Neue Praxis"));
        ctl(&f, "Inp_Adr_0")->clear();
        klicke(&f, "Com_Font");
        klicke(&f, "Com_OK");
    }
    Config_Parameter.Unload();
    EXPECT_EQ(par(Par_Visitenkarte_Name), QStringLiteral("Neue Praxis"));
    EXPECT_EQ(par(Par_Visitenkarte_Adr1), QString());
    EXPECT_EQ(par(Par_Visitenkarte_Adr3), QStringLiteral("München"));
    EXPECT_EQ(par(Par_Visitenkarte_Font), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Visitenkarte, MissingOldRowIsReportedAndTheCardStillEdits) {
    run(QStringLiteral("DELETE FROM C_Lizenznehmer"));
    Config_Parameter.PString(Par_Visitenkarte_Name, QStringLiteral("Praxis"));
    Conf_Visitenkarte::Form f;
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Kein Eintrag in C_Lizenznehmer"));
    EXPECT_EQ(ctl(&f, "Inp_Visit_Name")->text(), QStringLiteral("Praxis"));
    ctl(&f, "Inp_Adr_2")->setText(QStringLiteral("Ort"));
    klicke(&f, "Com_OK");
    Config_Parameter.Unload();
    EXPECT_EQ(par(Par_Visitenkarte_Adr3), QStringLiteral("Ort"));
}

}  // namespace
}  // namespace morvalen::testing
