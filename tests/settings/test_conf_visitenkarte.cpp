// The business-card dialog: the old card is taken over once, together with its marker; OK
// stores the five lines, Cancel nothing; a missing old row is reported and the card still edits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontComboBox>
#include <QTimer>

#include "DruckeinstellungenFixture.h"
#include "Schriftangebot.h"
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

// The card keeps the name of its font only: the font dialog offers the fonts, neither a style nor
// a size, which the card would drop; the font chosen there is the card's.
TEST_F(Visitenkarte, ItsFontDialogOffersTheFontsButNoStyleOrSize) {
    Schriftangebot angebot;
    bool gezeigt = false;
    QTimer blick;
    QObject::connect(&blick, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || qobject_cast<Conf_Visitenkarte::Form*>(d) || gezeigt) return;
        gezeigt = true;
        angebot = Schriftangebot_von(d);
        if (auto* familie = d->findChild<QFontComboBox*>())
            familie->setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
        d->accept();
    });
    blick.start(10);
    Conf_Visitenkarte::Form f;
    klicke(&f, "Com_Font");
    blick.stop();
    ASSERT_TRUE(gezeigt);
    EXPECT_EQ(angebot.stile, QStringList());
    EXPECT_FALSE(angebot.groessen);
    EXPECT_EQ(ctl<QPushButton>(&f, "Com_Font")->text(), QStringLiteral("DejaVu Serif"));
    klicke(&f, "COM_Cancel");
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

// The database refuses the card: the take-over at opening and OK say so, the program goes on, the
// dialog stays open, and the old row keeps its card for a later take-over.
TEST_F(Visitenkarte, ARefusedCardIsReportedAndTheDialogStaysOpen) {
    run(QStringLiteral("UPDATE C_Lizenznehmer SET Name = 'Astro Praxis', adr1 = 'Hauptstr. 1'"));
    Config_Parameter.PString(Par_Visitenkarte_Name, QStringLiteral("Bisher"));
    for (const char* art : {"INSERT", "UPDATE"})
        run(QStringLiteral("CREATE TRIGGER sperre_%1 BEFORE %1 ON C_Common_Parameter "
                           "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                .arg(QString::fromLatin1(art)));
    messages.clear();
    Conf_Visitenkarte::Form f;
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("gesperrt"))) << messages.last().text.toStdString();
    EXPECT_EQ(messages.last().title, QStringLiteral("Conf_Visitenkarte.Form_Load"));
    EXPECT_EQ(ersterWert(QStringLiteral("SELECT Name FROM C_Lizenznehmer")), QStringLiteral("Astro Praxis"));
    EXPECT_EQ(ctl(&f, "Inp_Visit_Name")->text(), QStringLiteral("Bisher"));

    f.show();
    ctl(&f, "Inp_Visit_Name")->setText(QStringLiteral("Neu"));
    klicke(&f, "Com_OK");
    ASSERT_EQ(messages.count(), 2);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("gesperrt")));
    EXPECT_EQ(messages.last().title, QStringLiteral("Morvalen"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(ctl(&f, "Inp_Visit_Name")->text(), QStringLiteral("Neu"));
    EXPECT_EQ(par(Par_Visitenkarte_Name), QStringLiteral("Bisher"));
}

}  // namespace
}  // namespace morvalen::testing
