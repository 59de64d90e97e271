// General settings, planets and orbs, and chart-kind settings: a change made in the dialog and
// confirmed is in the database after every catalogue has forgotten what it read, and the next
// chart computed shows it (a stored chart computed anew on loading, an aspect appearing with a
// wider orb, other house cusps with another house system).
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QSqlQuery>

#include "SettingsFixture.h"
#include "config/DateTime.h"
#include "settings/fConf_Common.h"
#include "settings/fConf_Horoskoparten.h"
#include "settings/fConf_PlaOrb.h"

namespace morvalen::testing {
namespace {

// Julian day 2451545.0 is noon on 1 January 2000; 4000.3 days later is 14 December 2010, about
// 19:12.
constexpr double kJd = 2451545.0 + 4000.3;  // some moment in 2010
constexpr long KOC = 2;                     // house system Koch in the shipped catalogue

// ---------------------------------------------------------------- general settings

class CommonTest : public SettingsTest {};

TEST_F(CommonTest, OkStoresTheRecalculationSwitchAndCancelLeavesIt) {
    // ankreuzen is the state the box is left in, not a click: the first row finds the box ticked,
    // leaves it so and still presses OK. erwartet is what must come back once the catalogues are
    // dropped.
    struct Fall {
        float gespeichert;
        bool ankreuzen;
        const char* knopf;
        float erwartet;
    };
    const Fall faelle[] = {
        {1, true, "comOK", 1},       // unchanged, written again
        {0, true, "comOK", 1},       // ticked
        {1, false, "comOK", 0},      // cleared
        {1, false, "ComCancel", 1},  // cleared, then cancelled
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.knopf) + " " + std::to_string(f.gespeichert) + "->" + std::to_string(f.ankreuzen));
        Config_Parameter.PSingle(Par_Immer_neu_berechnen, f.gespeichert);
        fConf_Common::Form dlg;
        auto* chk = kind<QCheckBox>(dlg, QStringLiteral("Chk_Rechnen"));
        EXPECT_EQ(chk->isChecked(), f.gespeichert != 0);
        chk->setChecked(f.ankreuzen);
        druecke(dlg, f.knopf);
        EXPECT_FALSE(dlg.isVisible());
        // Without this the check below could be met by the value still held in memory, and a
        // dialog that never reached the database would pass.
        neuLaden();
        EXPECT_EQ(Config_Parameter.PSingle(Par_Immer_neu_berechnen), f.erwartet);
    }
}

TEST_F(CommonTest, TheSwitchDecidesWhetherALoadedChartIsComputedAnew) {
    wien(Kind::RAD, kJd, true);
    const long id = Horoskop_akt.id();
    // The computed longitude is kept before the row is overwritten, as the second pass expects it
    // back. In mid-December the Sun stands near 262 degrees, so 123 cannot be mistaken for a
    // computed value.
    const double sonne = Horoskop_akt.Planet_Laenge(1);
    // A stored position that no computation gives.
    exec(QStringLiteral("UPDATE Planet SET \"Länge\" = 123.0 WHERE Person_ID = %1 AND Planet_ID = 1").arg(id));
    // With the switch off the load must return the planted 123; with it on, the computed
    // longitude. The same stored chart serves both passes.
    for (bool neu : {false, true}) {
        SCOPED_TRACE(neu);
        // The parameter starts at the opposite of what this pass wants, so only the dialog's OK
        // can bring it to the value the load depends on.
        Config_Parameter.PSingle(Par_Immer_neu_berechnen, neu ? 0.0f : 1.0f);
        fConf_Common::Form dlg;
        kind<QCheckBox>(dlg, QStringLiteral("Chk_Rechnen"))->setChecked(neu);
        druecke(dlg, "comOK");
        neuLaden();
        Horoskop_akt.Load_Horoskop(id);
        EXPECT_NEAR(Horoskop_akt.Planet_Laenge(1), neu ? sonne : 123.0, 1e-4);
        // Plants the false longitude again, so that the next pass starts from 123 whatever the
        // load has left in the row.
        exec(QStringLiteral("UPDATE Planet SET \"Länge\" = 123.0 WHERE Person_ID = %1 AND Planet_ID = 1").arg(id));
    }
}

TEST_F(CommonTest, DateFormatLabelFollowsLanguageAndLocale) {
    struct Fall {
        const char* locale;
        bool englisch;
        const char* text;
    };
    const Fall faelle[] = {
        {"de_AT", false, "Datumsformat: TT.MM.JJJJ"},
        {"en_US", true, "Date format: MM/DD/YYYY"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.locale);
        // Locale and language are set before the dialog is built, because its label and title are
        // read straight after construction.
        setLocale(QString::fromLatin1(f.locale));
        setEnglish(f.englisch);
        fConf_Common::Form dlg;
        EXPECT_EQ(kind<QLabel>(dlg, QStringLiteral("LabDateformat"))->text(), QString::fromUtf8(f.text));
        EXPECT_EQ(dlg.windowTitle(),
                  f.englisch ? QStringLiteral("Common Settings") : QStringLiteral("Allgemeine Einstellungen"));
    }
}

// ---------------------------------------------------------------- planets and orbs

class PlaOrbTest : public SettingsTest {
protected:
    // The control names count from 0 and the ids from 1: the orb field of aspect 1 is
    // txtOrbisAspekt_0. The three helpers below shift the id in the same way, so tests pass
    // catalogue ids throughout.
    static QLineEdit* orbAspekt(QWidget& d, int id) {
        return kind<QLineEdit>(d, QStringLiteral("txtOrbisAspekt_%1").arg(id - 1));
    }
    // Point orbs are txtOrbis_ and aspect orbs txtOrbisAspekt_; point 13, for example, is
    // txtOrbis_12.
    static QLineEdit* orbPlanet(QWidget& d, int id) {
        return kind<QLineEdit>(d, QStringLiteral("txtOrbis_%1").arg(id - 1));
    }
    static QCheckBox* chkAspekt(QWidget& d, int id) {
        return kind<QCheckBox>(d, QStringLiteral("chkAspekt_%1").arg(id - 1));
    }
    static QCheckBox* chkPlanet(QWidget& d, int id) {
        return kind<QCheckBox>(d, QStringLiteral("chkPlanet_%1").arg(id - 1));
    }
};

// A pair of the fixed radix whose aspect lies within the aspect's largest orb but outside the
// shipped orbs of the radix is not shown; raising the aspect's orb factor and the two points' orbs
// in the dialog shows it after a reload.
TEST_F(PlaOrbTest, AWiderOrbSavedInTheDialogBringsAnAspectIntoTheChart) {
    makeRadix();
    int p1 = 0, p2 = 0;
    // Looks for the first ordered pair among points 1 to 16 that has an aspect id but is not
    // active. Setting p1 ends both loops, since each tests it, and p1 stays 0 when no pair
    // qualifies.
    for (int a = 1; a <= 16 && !p1; ++a)
        for (int b = 1; b <= 16 && !p1; ++b)
            if (a != b && Horoskop_akt.Aspekt_ID(a, b, 0) != 0 && !Horoskop_akt.Aspekt_Aktiv(a, b, 0)) p1 = a, p2 = b;
    ASSERT_NE(p1, 0) << "the fixed radix has no aspect outside its orbs";
    const long aspekt = Horoskop_akt.Aspekt_ID(p1, p2, 0);
    {
        fConf_PlaOrb::Form dlg;
        // The edits below apply to the kind on show, so the dialog has to open on the radix;
        // otherwise the orbs would be widened for another kind.
        ASSERT_EQ(kind<QComboBox>(dlg, QStringLiteral("Combo_Art"))->currentData().toLongLong(), Kind::RAD);
        chkAspekt(dlg, static_cast<int>(aspekt))->setChecked(true);
        // tippe moves the focus on to aspect 14's field, which makes the check on leaving the
        // edited field run before OK is pressed.
        tippe(orbAspekt(dlg, static_cast<int>(aspekt)), QStringLiteral("400"), orbAspekt(dlg, 14));
        for (int p : {p1, p2}) {
            chkPlanet(dlg, p)->setChecked(true);
            tippe(orbPlanet(dlg, p), QStringLiteral("20"), orbAspekt(dlg, 14));
        }
        druecke(dlg, "comOK");
        druecke(dlg, "comClose");
    }
    // The order matters: the catalogues are dropped first, so that the radix made next is computed
    // with the orbs read back from the database.
    neuLaden();
    makeRadix();
    Config_Horoskopart.Find_ID(Kind::RAD);
    EXPECT_EQ(Config_Horoskopart.Aspekt_Orbis(aspekt, true), 400);
    EXPECT_EQ(Config_Horoskopart.Planet_Orbis(p1), 20);
    EXPECT_TRUE(Horoskop_akt.Aspekt_Aktiv(p1, p2, 0)) << p1 << "-" << p2 << " aspect " << aspekt;
}

TEST_F(PlaOrbTest, ClearedBoxesAreStoredInactive) {
    {
        fConf_PlaOrb::Form dlg;
        // One box is cleared and one ticked, so both directions of the change are covered, for an
        // aspect and for a point.
        chkAspekt(dlg, 2)->setChecked(false);
        chkPlanet(dlg, 13)->setChecked(true);
        druecke(dlg, "comOK");
    }
    neuLaden();
    Config_Horoskopart.Find_ID(Kind::RAD);
    EXPECT_FALSE(Config_Horoskopart.Aspekt_Aktiv(2));
    EXPECT_TRUE(Config_Horoskopart.Planet_aktiv(13));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT Aktiv FROM C_Horoskop_Arten_Aspekte WHERE Horoskop_Art_ID = 1 AND Aspekt_ID = 2"))
            .toInt(),
        0);
}

TEST_F(PlaOrbTest, OrbFieldsAreCheckedAndRoundedWhenLeft) {
    struct Fall {
        const char* locale;
        bool aspekt;
        const char* eingabe;
        const char* angezeigt;  // nullptr: refused
    };
    // Point orbs are shown with one decimal and aspect orbs as whole numbers: 7,26 becomes 7,3 and
    // 49.6 becomes 50. The decimal sign follows the locale, a negative orb is accepted, and
    // letters or an empty field are refused.
    const Fall faelle[] = {
        {"de_AT", false, "7,26", "7,3"}, {"en_US", true, "49.6", "50"}, {"de_AT", false, "-2", "-2,0"},
        {"de_AT", true, "x", nullptr},   {"de_AT", false, "", nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.locale) + " " + f.eingabe);
        setLocale(QString::fromLatin1(f.locale));
        messages.clear();
        fConf_PlaOrb::Form dlg;
        QLineEdit* feld = f.aspekt ? orbAspekt(dlg, 1) : orbPlanet(dlg, 1);
        // Aspect 5's field is neither of the two fields under test, so the focus really leaves the
        // edited one.
        QLineEdit* weiter = orbAspekt(dlg, 5);
        tippe(feld, QString::fromUtf8(f.eingabe), weiter);
        if (f.angezeigt) {
            EXPECT_EQ(feld->text(), QString::fromUtf8(f.angezeigt));
            EXPECT_EQ(messages.count(), 0);
            EXPECT_TRUE(weiter->hasFocus());
        } else {
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().text, f.aspekt ? QStringLiteral("Ungültiger Wert für Aspekt Orbis Konjunktion")
                                                     : QStringLiteral("Ungültiger Wert für Planeten Orbis Sonne"));
            EXPECT_EQ(messages.last().title, QStringLiteral("Fehler bei Dateneingabe"));
            // tippe has already sent the focus to the next field; a refused entry must pull it
            // back to where the error is.
            EXPECT_TRUE(feld->hasFocus());
        }
    }
}

TEST_F(PlaOrbTest, AnotherKindDropsEditsAndStandardRestoresTheFactoryRowsAtOnce) {
    exec(QStringLiteral("UPDATE C_Horoskop_Arten_Aspekte SET Orbis = 77 WHERE Horoskop_Art_ID = 1 AND Aspekt_ID = 1"));
    // The factory value is read from the default table rather than written here, so the test holds
    // for whatever orb that table contains.
    const QString fabrik =
        scalar(QStringLiteral(
                   "SELECT Orbis FROM C_Horoskop_Arten_Aspekte_Default WHERE Horoskop_Art_ID = 1 AND Aspekt_ID = 1"))
            .toString();
    fConf_PlaOrb::Form dlg;
    auto* art = kind<QComboBox>(dlg, QStringLiteral("Combo_Art"));
    EXPECT_EQ(orbAspekt(dlg, 1)->text(), QStringLiteral("77"));
    // The 12 is never confirmed. Going to the solar kind and back must show the stored 77 again,
    // unlike the chart-kind dialog, which saves a kind when it is left.
    orbAspekt(dlg, 1)->setText(QStringLiteral("12"));
    waehle(art, Kind::SOL);
    waehle(art, Kind::RAD);
    EXPECT_EQ(orbAspekt(dlg, 1)->text(), QStringLiteral("77"));

    // The answer is queued before the press, because the question is asked and answered while the
    // click is still running.
    messages.answerNext(platform::vbNo);
    druecke(dlg, "comDefault");
    ASSERT_FALSE(messages.messages().empty());
    // Enter keeps the user's orbs: "Nein" is the default answer.
    EXPECT_EQ(messages.last().standard, platform::vbNo);
    EXPECT_EQ(orbAspekt(dlg, 1)->text(), QStringLiteral("77"));
    messages.answerNext(platform::vbYes);
    druecke(dlg, "comDefault");
    EXPECT_EQ(orbAspekt(dlg, 1)->text(), fabrik);
    // comOK has not been pressed in this test, so a factory value found in the table was written
    // by the restore itself.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT Orbis FROM C_Horoskop_Arten_Aspekte WHERE Horoskop_Art_ID = 1 AND Aspekt_ID = 1"))
            .toString(),
        fabrik);
}

TEST_F(PlaOrbTest, InactiveAspectsShowTheirStoredOrbAndAspectsWithoutRowsMinusOne) {
    // Only the catalogue gets aspect 15, not the table of orbs per kind. This separates three
    // cases: aspect 9 has an inactive row and shows its orb 20, aspect 15 has no row and shows -1,
    // and aspect 16 is not in the catalogue and stays hidden.
    exec(
        QStringLiteral("INSERT INTO C_Aspekte (ID, Name, Name_kurz, Winkel, Vielfache, Max_Orbis, System, Name_en) "
                       "VALUES (15, 'Septil', 'SEP', 51.43, 0, 1, 0, 'Septile')"));
    fConf_PlaOrb::Form dlg;
    EXPECT_FALSE(chkAspekt(dlg, 9)->isChecked());  // Quintil: inactive in the radix
    EXPECT_EQ(orbAspekt(dlg, 9)->text(), QStringLiteral("20"));
    EXPECT_EQ(chkAspekt(dlg, 15)->text(), QStringLiteral("Septil"));
    EXPECT_FALSE(chkAspekt(dlg, 15)->isChecked());
    EXPECT_EQ(orbAspekt(dlg, 15)->text(), QStringLiteral("-1"));
    // The dialog is never shown here, so isVisible would be false for every control; isVisibleTo
    // tells whether the box would appear along with the dialog.
    EXPECT_FALSE(chkAspekt(dlg, 16)->isVisibleTo(&dlg));
}

TEST_F(PlaOrbTest, RowsFollowTheAspectCatalogueUpToEighteen) {
    struct Fall {
        int hoechsteId;
        int sichtbar;
        bool meldung;
    };
    // The shipped catalogue reaches id 14. With 18 every place is used and no message comes; with
    // 20 two aspects find no place, 18 stay visible and one message is given.
    const Fall faelle[] = {{14, 14, false}, {18, 18, false}, {20, 18, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.hoechsteId);
        freshDatabase();
        for (int id = 15; id <= f.hoechsteId; ++id) {
            // arg replaces every %1 at once and the second call fills %2, so id 15 gives the names
            // A15 and the angle 15.
            exec(QStringLiteral(
                     "INSERT INTO C_Aspekte (ID, Name, Name_kurz, Winkel, Vielfache, Max_Orbis, System, Name_en) "
                     "VALUES (%1, 'A%1', 'A%1', %2, 0, 1, 0, 'A%1')")
                     .arg(id)
                     .arg(id));
            // Adds one settings row for each id the view lists, so the new aspect is known to
            // those kinds and not only to the catalogue.
            exec(QStringLiteral("INSERT INTO C_Horoskop_Arten_Aspekte SELECT id, %1, 1, 33 FROM vCHoroskopart_ID")
                     .arg(id));
        }
        // This list has rows only in the last case, where aspects 19 and 20 exist; there it shows
        // whether saving touches settings the dialog cannot display.
        const QStringList vorher =
            dump(QStringLiteral("SELECT * FROM C_Horoskop_Arten_Aspekte WHERE Aspekt_ID > 18 ORDER BY 1, 2"));
        fConf_PlaOrb::Form dlg;
        EXPECT_EQ(messages.count(), f.meldung ? 1 : 0);
        int sichtbar = 0;
        for (int i = 1; i <= fConf_PlaOrb::Aspektplaetze; ++i) sichtbar += chkAspekt(dlg, i)->isVisibleTo(&dlg) ? 1 : 0;
        EXPECT_EQ(sichtbar, f.sichtbar);
        // A change to aspect 1 gives OK something to store, so the last case also proves that
        // saving still works when the catalogue is too large.
        chkAspekt(dlg, 1)->setChecked(false);
        druecke(dlg, "comOK");
        EXPECT_EQ(scalar(QStringLiteral(
                             "SELECT Aktiv FROM C_Horoskop_Arten_Aspekte WHERE Horoskop_Art_ID = 1 AND Aspekt_ID = 1"))
                      .toInt(),
                  0);
        // Aspects beyond the rows keep their stored settings.
        EXPECT_EQ(dump(QStringLiteral("SELECT * FROM C_Horoskop_Arten_Aspekte WHERE Aspekt_ID > 18 ORDER BY 1, 2")),
                  vorher);
    }
}

// ---------------------------------------------------------------- chart-kind settings

class ArtenTest : public SettingsTest {
protected:
    // A snapshot of both tables the dialog's settings live in, sorted so that two snapshots are
    // equal exactly when their rows are.
    static QStringList kindTables() {
        return dump(QStringLiteral("SELECT * FROM C_Horoskop_Arten_Def ORDER BY id")) +
               dump(QStringLiteral("SELECT * FROM C_Horoskop_Arten_Parameter ORDER BY 1, 2"));
    }
};

TEST_F(ArtenTest, AHouseSystemChosenForTheRadixGivesItsCuspsAfterAReload) {
    wien(Kind::RAD, kJd, false);
    // Cusp 2 is compared because cusp 1 is the ascendant in both Placidus and Koch and would not
    // tell them apart. The last check uses that: cusp 1 must still meet point 15, the ascendant.
    const double placidus2 = Horoskop_akt.Haus_Laenge(2);
    {
        fConf_Horoskoparten::Form dlg;
        waehle(kind<QComboBox>(dlg, QStringLiteral("combo_Haeusersystem")), KOC);
        druecke(dlg, "comOK");
    }
    neuLaden();
    Config_Horoskopart.Find_ID(Kind::RAD);
    ASSERT_EQ(Config_Horoskopart.Haeusersystem(), KOC);
    // The kind's house system is what the entry dialog preselects for a new radix.
    Horoskop_akt.Haeusersystem_ID(Config_Horoskopart.Haeusersystem());
    Horoskop_akt.Rechne_Horoskop(false);
    EXPECT_GT(std::abs(Horoskop_akt.Haus_Laenge(2) - placidus2), 0.1);
    EXPECT_NEAR(Horoskop_akt.Haus_Laenge(1), Horoskop_akt.Planet_Laenge(15), 1e-6);
}

TEST_F(ArtenTest, OkWithoutAChangeWritesNothingAndCancelDropsTheShownKind) {
    const QStringList vorher = kindTables();
    {
        fConf_Horoskoparten::Form dlg;
        druecke(dlg, "comOK");
    }
    {
        fConf_Horoskoparten::Form dlg;
        // The click turns the box from its stored state, so there is a real edit for cancel to
        // discard.
        kind<QCheckBox>(dlg, QStringLiteral("chk_Grade_i"))->click();
        druecke(dlg, "comCancel");
    }
    EXPECT_EQ(kindTables(), vorher);
}

TEST_F(ArtenTest, SwitchingKindsSavesTheKindLeft) {
    fConf_Horoskoparten::Form dlg;
    auto* art = kind<QComboBox>(dlg, QStringLiteral("combo_Art"));
    auto* grade = kind<QCheckBox>(dlg, QStringLiteral("chk_Grade_i"));
    const bool vorher = grade->isChecked();
    grade->click();
    waehle(art, Kind::SOL);
    EXPECT_EQ(kind<QGroupBox>(dlg, QStringLiteral("Frame_Optionen"))->title().right(5), QStringLiteral("(SOL)"));
    // Cancel gives up only the kind on show, here the solar chart. The radix was saved when the
    // list moved away from it, so its change must survive.
    druecke(dlg, "comCancel");
    neuLaden();
    Config_Horoskopart.Find_ID(Kind::RAD);
    // The click inverted the box, so the expected value is the opposite of the state first seen,
    // whichever that was.
    EXPECT_EQ(Config_Horoskopart.ParameterN(Art_Par_Grade_drucken), vorher ? 0.0f : 1.0f);
}

TEST_F(ArtenTest, MarkedAspectRange) {
    struct Fall {
        const char* was;
        float par1;                // stored parameter 1 before
        bool ankreuzen;            // the box is clicked to this state (when it differs)
        int von, bis;              // positions chosen, -1: leave
        float p1, p2, p3, p4, p5;  // stored afterwards
        int zeigtVon, zeigtBis;    // point ids the lists show afterwards
    };
    // Before each case the stored range is 3 to 8. Ticking the box replaces it with 6 to 10.
    // Positions 9 and 0 are points 10 and 1, stored in order as 1 to 10. Clearing leaves 3 to 8 in
    // place, and the zeros at the end of that row skip the check of the lists. A stored 0.5 counts
    // as not marked, so it behaves like 0.
    const Fall faelle[] = {
        {"preset when first ticked", 0, true, -1, -1, 1, 1, 0, 6, 10, 6, 10},
        {"from after to is exchanged", 1, true, 9, 0, 1, 1, 0, 1, 10, 1, 10},
        {"cleared keeps the range", 1, false, -1, -1, 0, 1, 0, 3, 8, 0, 0},
        {"one half is not marked", 0.5f, true, -1, -1, 1, 1, 0, 6, 10, 6, 10},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        freshDatabase();
        Config_Horoskopart.Find_ID(Kind::RAD);
        // These five named parameters are numbers 1 to 5, which the checks at the end read by
        // number.
        Config_Horoskopart.ParameterN(Art_Par_Aspektbereich, f.par1);
        Config_Horoskopart.ParameterN(Art_Par_Aspekte_AC, 1);
        Config_Horoskopart.ParameterN(Art_Par_Aspekte_MC, 0);
        Config_Horoskopart.ParameterN(Art_Par_von_Planet, 3);
        Config_Horoskopart.ParameterN(Art_Par_bis_Planet, 8);
        ASSERT_TRUE(Config_Horoskopart.Write_Data());
        // The prepared values are written and then forgotten, so the dialog loads them from the
        // database.
        neuLaden();
        fConf_Horoskoparten::Form dlg;
        auto* chk = kind<QCheckBox>(dlg, QStringLiteral("Chk_High_Asp"));
        auto* von = kind<QComboBox>(dlg, QStringLiteral("Combo_Asp_von"));
        auto* bis = kind<QComboBox>(dlg, QStringLiteral("Combo_Asp_bis"));
        EXPECT_EQ(chk->isChecked(), f.par1 == 1);
        // A click toggles, so it is made only when the state differs; in the exchange case the box
        // is already ticked and a click would clear it.
        if (chk->isChecked() != f.ankreuzen) chk->click();
        if (f.von >= 0) waehle(von, f.von, false);
        if (f.bis >= 0) waehle(bis, f.bis, false);
        druecke(dlg, "comOK");
        // The lists are read after OK while the dialog object still exists, so an exchanged range
        // must be visible in them as well as stored.
        if (f.zeigtVon) {
            EXPECT_EQ(von->currentData().toInt(), f.zeigtVon);
            EXPECT_EQ(bis->currentData().toInt(), f.zeigtBis);
        }
        neuLaden();
        Config_Horoskopart.Find_ID(Kind::RAD);
        EXPECT_EQ(Config_Horoskopart.ParameterN(1), f.p1);
        EXPECT_EQ(Config_Horoskopart.ParameterN(2), f.p2);
        EXPECT_EQ(Config_Horoskopart.ParameterN(3), f.p3);
        EXPECT_EQ(Config_Horoskopart.ParameterN(4), f.p4);
        EXPECT_EQ(Config_Horoskopart.ParameterN(5), f.p5);
    }
}

TEST_F(ArtenTest, BoxesTheKindDoesNotLetTheUserSwitchAreHiddenAndKeepTheirBytes) {
    // The 3 is a value no plain ticked or cleared box stands for, so it would be lost if OK wrote
    // the hidden box back as 0 or 1.
    exec(QStringLiteral("UPDATE C_Horoskop_Arten_Def SET Radix_innen = 0, Aspekt_zu_Radix = 3 WHERE id = 1"));
    fConf_Horoskoparten::Form dlg;
    EXPECT_FALSE(kind<QCheckBox>(dlg, QStringLiteral("chk_Radix_innen"))->isVisibleTo(&dlg));
    EXPECT_FALSE(kind<QCheckBox>(dlg, QStringLiteral("chk_Aspekt_zu_Radix"))->isVisibleTo(&dlg));
    // OK writes nothing without a change, so another box is clicked to make it save the kind whose
    // hidden values are then checked.
    kind<QCheckBox>(dlg, QStringLiteral("chk_Grade_i"))->click();
    druecke(dlg, "comOK");
    EXPECT_EQ(dump(QStringLiteral("SELECT Radix_innen, Aspekt_zu_Radix FROM C_Horoskop_Arten_Def WHERE id = 1")),
              QStringList{QStringLiteral("0|3")});
}

}  // namespace
}  // namespace morvalen::testing
