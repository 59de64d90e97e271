// The base-chart chooser: the charts of Horoskop_akt's kind by name, the preselected current
// chart, the name search, and what OK, Cancel, Esc and the close box leave in Horoskop_akt.
#include <QLineEdit>
#include <QTest>

#include "RoadFixture.h"
#include "database/windows/fHorosDBRad.h"

using namespace morvalen;
using morvalen::dbfenster::Ausgang;

namespace {

using Chooser = morvalen::testing::RoadTest;

TEST_F(Chooser, ListsTheCurrentKindByNameAndPreselectsTheCurrentChart) {
    zeile(QStringLiteral("zora"), "RAD");
    const long tmp = zeile(QStringLiteral("Äsop"), "RAD", 9999);
    zeile(QStringLiteral("Anton"), "RAD");
    zeile(QStringLiteral("Bruno"), "SOL");
    zeile(QStringLiteral("Conny"), "COM");

    Horoskop_akt.Typ_ID(art("RAD"));
    Horoskop_akt.id(tmp);
    {
        fHorosDBRad::Form f;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Radix auswählen"));
        // Temporary charts are listed like the others, by name alone.
        EXPECT_EQ(zeilen(liste(&f)), (QStringList{"Anton", "Äsop", "zora"}));
        EXPECT_EQ(gewaehlteZeile(liste(&f)), QStringLiteral("Äsop"));
    }
    Horoskop_akt.Typ_ID(art("COM"));
    {
        fHorosDBRad::Form f;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Combin auswählen"));
        EXPECT_EQ(zeilen(liste(&f)), QStringList{QStringLiteral("Conny")});
        EXPECT_EQ(gewaehlteZeile(liste(&f)), QString());
    }
    Config_Parameter.PSingle(Par_Sprache, 2.0f);
    {
        fHorosDBRad::Form f;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Select Combine"));
        EXPECT_EQ(f.findChild<QPushButton*>(QStringLiteral("comCancel"))->text(), QStringLiteral("Cancel"));
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Chooser, TypingSelectsTheFirstMatchOrTheLastLine) {
    for (const char* n : {"Anton", "Müller", "müller", "Zander"}) zeile(QString::fromUtf8(n), "RAD");
    Horoskop_akt.Typ_ID(art("RAD"));
    fHorosDBRad::Form f;
    f.show();
    auto* inp = f.findChild<QLineEdit*>(QStringLiteral("inpName"));
    inp->setText(QStringLiteral("MÜ"));
    EXPECT_EQ(aktuelleZeile(liste(&f)), 1);
    inp->setText(QStringLiteral("zz"));
    EXPECT_EQ(gewaehlteZeile(liste(&f)), QStringLiteral("Zander"));
    EXPECT_TRUE(liste(&f)->isEnabled());

    // A kind without charts: an empty list, typing selects nothing.
    Horoskop_akt.Typ_ID(art("KST"));
    fHorosDBRad::Form leer;
    leer.show();
    leer.findChild<QLineEdit*>(QStringLiteral("inpName"))->setText(QStringLiteral("a"));
    EXPECT_EQ(anzahl(liste(&leer)), 0);
    EXPECT_EQ(aktuelleZeile(liste(&leer)), -1);
}

// The chooser lists names alone, Mülheim before Mullis by their letters; "mul" begins Mullis only.
TEST_F(Chooser, TypingTellsNamesThatDifferByAnAccentApart) {
    for (const char* n : {"Mülheim", "Mullis", "Zander"}) zeile(QString::fromUtf8(n), "RAD");
    Horoskop_akt.Typ_ID(art("RAD"));
    fHorosDBRad::Form f;
    f.show();
    ASSERT_EQ(zeilen(liste(&f)).first(), QString::fromUtf8("Mülheim"));
    auto* inp = f.findChild<QLineEdit*>(QStringLiteral("inpName"));
    const struct {
        const char* getippt;
        const char* name;
    } faelle[] = {{"mul", "Mullis"}, {"MÜL", "Mülheim"}, {"mu", "Mullis"}, {"mö", "Mülheim"}};
    for (const auto& c : faelle) {
        inp->clear();
        // Key by key, as typed (umlauts too).
        for (const QChar z : QString::fromUtf8(c.getippt))
            QTest::sendKeyEvent(QTest::Click, inp, Qt::Key_unknown, QString(z), Qt::NoModifier);
        EXPECT_EQ(gewaehlteZeile(liste(&f)), QString::fromUtf8(c.name)) << c.getippt;
    }
}

TEST_F(Chooser, OkLoadsTheChosenChartCancelAndCloseBoxDoNot) {
    const long rosa = chart(QStringLiteral("Rosa"));
    const long rudi = chart(QStringLiteral("Rudi"));
    struct Fall {
        Weg weg;
        long idDanach;
        QString nameDanach;
        Ausgang ausgang;
    } faelle[] = {
        {Weg::OK, rudi, QStringLiteral("Rudi"), Ausgang::OK},
        {Weg::Abbruch, 0, QStringLiteral("Rosa"), Ausgang::Abbruch},
        {Weg::Esc, 0, QStringLiteral("Rosa"), Ausgang::Abbruch},
        // The close box sets nothing: the id the chart had when the window opened stays.
        {Weg::Schliessfeld, rosa, QStringLiteral("Rosa"), Ausgang::Schliessfeld},
    };
    for (const Fall& fall : faelle) {
        Reset_Horoskop_akt();
        Horoskop_akt.Load_Horoskop(rosa);
        beimNaechstenDialog([&](QDialog* d) { beenden(d, fall.weg, [&] { zeileWaehlen(liste(d), 1); }); });
        const Ausgang a = fHorosDBRad::Show();
        EXPECT_EQ(a, fall.ausgang);
        EXPECT_EQ(Horoskop_akt.id(), fall.idDanach);
        // Cancel sets the id alone; the other fields stay as they were.
        EXPECT_EQ(Horoskop_akt.Name(), fall.nameDanach);
        EXPECT_EQ(Horoskop_akt.Typ_ID(), art("RAD"));
    }
    EXPECT_EQ(messages.count(), 0);
}

}  // namespace
