// Current-sky settings: what OK writes into the first row of C_Aktuelles_Horoskop, that the
// current-sky chart is computed with it, and that a written row always names one place whose id
// and name belong together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SettingsFixture.h"
#include "entry/fOrteList.h"
#include "settings/Conf_akt.h"

namespace morvalen::testing {
namespace {

constexpr long kGraz = 656;

class AktuellTest : public SettingsTest {
protected:
    static QStringList zeilen() { return dump(QStringLiteral("SELECT * FROM C_Aktuelles_Horoskop")); }
    static QLineEdit* ort(QWidget& d) { return kind<QLineEdit>(d, QStringLiteral("Inp_Ort")); }
    static QWidget* weiter(QWidget& d) { return kind<QWidget>(d, QStringLiteral("Combo_Haeusersystem")); }
};

TEST_F(AktuellTest, PlaceSummerTimeAndHouseSystemChosenAreWhatTheCurrentSkyIsComputedWith) {
    {
        Conf_akt::Form dlg;
        EXPECT_EQ(ort(dlg)->text(), QStringLiteral("Wien"));
        EXPECT_FALSE(dlg.changed());
        tippe(ort(dlg), QStringLiteral("graz"), kind<QWidget>(dlg, QStringLiteral("Inp_Sommer_Std")));
        EXPECT_EQ(kind<QLabel>(dlg, QStringLiteral("Lab_Land"))->text(), QStringLiteral("Österreich"));
        kind<QCheckBox>(dlg, QStringLiteral("Chk_Sommerzeit"))->click();
        waehle(kind<QComboBox>(dlg, QStringLiteral("Combo_Haeusersystem")), 2);  // Koch
        druecke(dlg, "Com_OK");
        EXPECT_FALSE(dlg.isVisible());
    }
    EXPECT_EQ(zeilen(), QStringList{QStringLiteral("656|graz|Österreich|1|2")});
    neuLaden();
    Horoskop_akt.Typ_ID(Kind::AKT);
    Horoskop_akt.Rechne_Horoskop(false);
    EXPECT_EQ(Horoskop_akt.Ort_ID(), kGraz);
    EXPECT_EQ(Horoskop_akt.Sommerzeit(), 1);
    ASSERT_EQ(Horoskop_akt.Haeusersystem_ID(), 2);
    double koch[13] = {};
    for (int h = 1; h <= 12; ++h) koch[h] = Horoskop_akt.Haus_Laenge(h);
    // The same moment and place gives the same cusps as Koch and other ones as Placidus. The
    // current sky is "now", and at some sidereal times one cusp of the two systems nearly meets,
    // so the largest difference over all intermediate cusps tells them apart.
    const auto abweichung = [&](int system) {
        Horoskop_akt.Typ_ID(Kind::RAD);
        Horoskop_akt.Haeusersystem_ID(system);
        Horoskop_akt.Rechne_Horoskop(false);
        double groesste = 0;
        for (int h : {2, 3, 5, 6, 8, 9, 11, 12}) {
            const double d = std::abs(std::remainder(Horoskop_akt.Haus_Laenge(h) - koch[h], 360.0));
            groesste = std::max(groesste, d);
        }
        return groesste;
    };
    EXPECT_LT(abweichung(2), 1e-9);
    EXPECT_GT(abweichung(1), 0.1);
}

TEST_F(AktuellTest, WhatOkWrites) {
    struct Fall {
        const char* was;
        std::function<void(Conf_akt::Form&)> aendern;
        const char* zeile;  // the row afterwards
    };
    const Fall faelle[] = {
        {"nothing changed: nothing written", [](Conf_akt::Form&) {}, "1589|Wien|Österreich|0|1"},
        {"houses cleared: 0, not Null",
         [](Conf_akt::Form& d) { kind<QCheckBox>(d, QStringLiteral("Chk_Haeuser"))->click(); },
         "1589|Wien|Österreich|0|0"},
        {"hours 1,5 read as 1",
         [](Conf_akt::Form& d) {
             kind<QCheckBox>(d, QStringLiteral("Chk_Sommerzeit"))->click();
             tippe(kind<QLineEdit>(d, QStringLiteral("Inp_Sommer_Std")), QStringLiteral("1,5"), ort(d));
             EXPECT_EQ(kind<QLineEdit>(d, QStringLiteral("Inp_Sommer_Std"))->text(), QStringLiteral(" 1"));
         },
         "1589|Wien|Österreich|1|1"},
        {"hours without a number read as 0",
         [](Conf_akt::Form& d) {
             kind<QCheckBox>(d, QStringLiteral("Chk_Sommerzeit"))->click();
             tippe(kind<QLineEdit>(d, QStringLiteral("Inp_Sommer_Std")), QStringLiteral("zwei"), ort(d));
         },
         "1589|Wien|Österreich|0|1"},
        {"a name typed and OK pressed in the field is looked up first",
         [](Conf_akt::Form& d) {
             QLineEdit* o = ort(d);
             d.show();
             d.activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(&d, 1000));
             o->setFocus(Qt::OtherFocusReason);
             o->setText(QStringLiteral("Linz"));
             QTest::keyClick(o, Qt::Key_Return);
         },
         "949|Linz|Österreich|0|1"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        freshDatabase();
        Conf_akt::Form dlg;
        f.aendern(dlg);
        if (dlg.result() != QDialog::Accepted) druecke(dlg, "Com_OK");  // Enter may have pressed it
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(zeilen(), QStringList{QString::fromUtf8(f.zeile)});
        EXPECT_EQ(messages.count(), 0);
    }
}

TEST_F(AktuellTest, APlaceWhoseIdNoLongerMatchesItsNameIsNotStored) {
    Conf_akt::Form dlg;
    dlg.show();
    kind<QCheckBox>(dlg, QStringLiteral("Chk_Haeuser"))->click();
    // The place went from the places database while the dialog was open.
    QSqlQuery q(db::handle(db::DB_Orte));
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE Ort SET Name = 'Wiener Neustadt' WHERE ID = 1589")));
    druecke(dlg, "Com_OK");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("bitte den Ort neu auswählen")));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(zeilen(), QStringList{QStringLiteral("1589|Wien|Österreich|0|1")});
}

TEST_F(AktuellTest, LoadingReportsAMissingRowAPlaceNotFoundAndDifferingNames) {
    struct Fall {
        const char* sql;
        const char* meldung;
        bool haeuser;  // the houses' box after the load: cleared without a row, else as the dialog starts
    };
    const Fall faelle[] = {
        {"DELETE FROM C_Aktuelles_Horoskop", "Daten für Aktuelles Horoskop nicht gefunden", false},
        {"UPDATE C_Aktuelles_Horoskop SET Ort_ID = 99999999", "Ort nicht gefunden; ID=99999999", true},
        {"UPDATE C_Aktuelles_Horoskop SET Ort = 'Graz'", "Ortsname stimmt nicht überein; DB=Wien; Horoskop_akt=Graz",
         true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.sql);
        freshDatabase();
        exec(QString::fromLatin1(f.sql));
        const QStringList vorher = zeilen();
        Conf_akt::Form dlg;
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QString::fromUtf8(f.meldung));
        EXPECT_EQ(messages.last().title, QStringLiteral("Conf_akt.Form_Load"));
        EXPECT_TRUE(ort(dlg)->text().isEmpty());
        // The house-system list shows exactly while its box is ticked.
        auto* haeuser = kind<QCheckBox>(dlg, QStringLiteral("Chk_Haeuser"));
        EXPECT_EQ(haeuser->isChecked(), f.haeuser);
        EXPECT_EQ(weiter(dlg)->isHidden(), !f.haeuser);
        // OK without a place is refused.
        haeuser->click();
        druecke(dlg, "Com_OK");
        EXPECT_EQ(messages.last().text, QStringLiteral("Ort eingeben"));
        EXPECT_EQ(zeilen(), vorher);
        // A place chosen then is written, into an empty table as a new row.
        tippe(ort(dlg), QStringLiteral("Graz"), weiter(dlg));
        druecke(dlg, "Com_OK");
        ASSERT_EQ(zeilen().size(), 1);
        EXPECT_TRUE(zeilen().first().startsWith(QStringLiteral("656|Graz|Österreich|")));
    }
}

// In English the place's coordinates name their directions in English and the zones of Europe
// their English names; the unit "Std" is the same in both languages.
TEST_F(AktuellTest, EnglishPlaceLabelsHaveNoGermanCompassWordsOrZoneNames) {
    Config_Parameter.PSingle(Par_Sprache, 2.0f);
    const struct {
        const char* getippt;  // nullptr: the stored place as the dialog opens
        const char* laenge;
        const char* breite;
        const char* zone;
    } faelle[] = {
        {nullptr, "16°  22' East", "48 °  13' North", "CET (GMT+1)"},
        {"Lissabon", "9°  8' West", "38 °  43' North", "WET (GMT)  0,0 Std"},
        {"Athen", "23°  44' East", "37 °  59' North", "EET (GMT+2)  2,0 Std"},
        {"Buenos Aires", "58°  23' West", "34 °  37' South", "GMT-3  -3,0 Std"},
    };
    Conf_akt::Form dlg;
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.getippt ? c.getippt : "Wien");
        if (c.getippt) tippe(ort(dlg), QString::fromUtf8(c.getippt), weiter(dlg));
        EXPECT_EQ(kind<QLabel>(dlg, QStringLiteral("Lab_Laenge"))->text(), QString::fromUtf8(c.laenge));
        EXPECT_EQ(kind<QLabel>(dlg, QStringLiteral("Lab_Breite"))->text(), QString::fromUtf8(c.breite));
        EXPECT_EQ(kind<QLabel>(dlg, QStringLiteral("Lab_Zeitzone"))->text(), QString::fromUtf8(c.zone));
    }
    EXPECT_EQ(messages.count(), 0);
    Config_Parameter.PSingle(Par_Sprache, 1.0f);
}

TEST_F(AktuellTest, ANameInSeveralCountriesOpensThePlaceListAndCancellingItEmptiesThePlace) {
    Horoskop_akt.Land(QStringLiteral("Österreich"));
    Conf_akt::Form dlg;
    beimDialog<fOrteList::Form>([](fOrteList::Form& liste) { klicke(liste, "comCancel"); });
    tippe(ort(dlg), QStringLiteral("Aberdeen"), weiter(dlg));
    EXPECT_TRUE(ort(dlg)->text().isEmpty());
    EXPECT_EQ(kind<QLabel>(dlg, QStringLiteral("Lab_Land"))->text(), QStringLiteral("(unbekannt)"));
    EXPECT_EQ(dlg.Ort_ID(), 0);
}

}  // namespace
}  // namespace morvalen::testing
