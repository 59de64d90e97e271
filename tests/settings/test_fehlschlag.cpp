// A save the database refuses: every dialog says so, stays open with the user's values, and the
// stored settings are exactly what they were.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTableWidget>
#include <vector>

#include "SettingsFixture.h"
#include "settings/Conf_Darstellungen.h"
#include "settings/Conf_Farben.h"
#include "settings/Conf_Gewichtung.h"
#include "settings/Conf_Grafik.h"
#include "settings/Conf_Visitenkarte.h"
#include "settings/Conf_akt.h"
#include "settings/fConf_Aspekte.h"
#include "settings/fConf_Common.h"
#include "settings/fConf_Horoskoparten.h"
#include "settings/fConf_PlaOrb.h"

namespace morvalen::testing {
namespace {

// Each Fall describes one save that has to fail, and both tests run such rows through the same
// steps: fresh database, dialog opened with a change made, table dumped, writing blocked, button
// pressed. The messages, the dialog's visibility and a second dump are then checked. The first
// test blocks writing with triggers on the row's table; the second marks the horoscope file as
// damaged and repeats every row in German and English. The dump and the block must come after
// oeffnen(), because some rows store an entry of their own while preparing the dialog.
struct Fall {
    const char* dialog;
    const char* tabelle;  // the write to it is refused
    const char* knopf;
    // Runs once per use of the row, not when the table is built. The caller owns the dialog
    // returned.
    std::function<QDialog*()> oeffnen;  // the dialog, with a change made
    std::function<float()> imSpeicher;  // what the catalogue holds afterwards (none: 0)
    float erwartetImSpeicher;
    int fragen = 0;  // questions the button asks first, answered "Ja"
};

class FehlschlagTest : public SettingsTest {
protected:
    static std::vector<Fall> dialoge();
    // A dialog of type D with a name typed for a new entry.
    template <class D>
    static D* mit_neuem_Namen(const QString& name) {
        // Only types the name; nothing is stored until the row's button is pressed. The caller
        // takes ownership of the dialog.
        auto* d = new D;
        kind<QLineEdit>(*d, QStringLiteral("Inp_Name_neu"))->setText(name);
        return d;
    }
};

// The dialogs that keep their settings in the horoscope file, each with a change made.
std::vector<Fall> FehlschlagTest::dialoge() {
    // Rows that leave out the last value ask no question, as fragen then keeps its default of 0.
    return {
        {"fConf_Common", "C_Common_Parameter", "comOK",
         [] {
             // Starts from a known 0, so that a 0 read after the refused save shows that the
             // ticked box did not reach the catalogue.
             Config_Parameter.PSingle(Par_Immer_neu_berechnen, 0);
             auto* d = new fConf_Common::Form;
             kind<QCheckBox>(*d, QStringLiteral("Chk_Rechnen"))->setChecked(true);
             return d;
         },
         [] { return Config_Parameter.PSingle(Par_Immer_neu_berechnen); }, 0},
        {"fConf_PlaOrb", "C_Horoskop_Arten_Planeten", "comOK",
         [] {
             auto* d = new fConf_PlaOrb::Form;
             kind<QLineEdit>(*d, QStringLiteral("txtOrbis_0"))->setText(QStringLiteral("3"));
             return d;
         },
         nullptr, 0},
        {"fConf_Horoskoparten", "C_Horoskop_Arten_Def", "comOK",
         [] {
             auto* d = new fConf_Horoskoparten::Form;
             // click() toggles the box, so it differs from its stored state whichever that was;
             // setChecked(true) would change nothing on a box already ticked.
             kind<QCheckBox>(*d, QStringLiteral("chk_Grade_i"))->click();
             return d;
         },
         nullptr, 0},
        {"Conf_Farben", "C_Farbschema", "Com_OK",
         [] {
             auto* d = new Conf_Farben::Form;
             kind<QCheckBox>(*d, QStringLiteral("Chk_Schwarzweis"))->setChecked(true);
             return d;
         },
         nullptr, 0},
        {"Conf_Darstellungen", "C_Darstellungen_Def", "Com_OK",
         [] {
             auto* d = new Conf_Darstellungen::Form;
             kind<QCheckBox>(*d, QStringLiteral("Chk_Mittelkreis_leer"))->click();
             return d;
         },
         nullptr, 0},
        {"Conf_Visitenkarte", "C_Common_Parameter", "Com_OK",
         [] {
             auto* d = new Conf_Visitenkarte::Form;
             kind<QLineEdit>(*d, QStringLiteral("Inp_Visit_Name"))->setText(QStringLiteral("Neu"));
             return d;
         },
         nullptr, 0},
        {"Conf_akt", "C_Aktuelles_Horoskop", "Com_OK",
         [] {
             auto* d = new Conf_akt::Form;
             kind<QCheckBox>(*d, QStringLiteral("Chk_Haeuser"))->click();
             return d;
         },
         nullptr, 0},
    };
}

TEST_F(FehlschlagTest, ARefusedSaveIsReportedAndChangesNothing) {
    for (const Fall& f : dialoge()) {
        SCOPED_TRACE(f.dialog);
        // The trigger names below are the same for each row, so each row needs a database without
        // the triggers of the row before.
        freshDatabase();
        const QString tabelle = QString::fromLatin1(f.tabelle);
        std::unique_ptr<QDialog> d(f.oeffnen());
        // Taken after the dialog is open and before the triggers exist, so the later comparison
        // covers only what the button does.
        const QStringList vorher = dump(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1, 2").arg(tabelle));
        // A dialog never shown would not be visible either way, and the check that it stays open
        // would mean nothing.
        d->show();
        // One trigger per kind of write, so the save is refused whichever statement it uses first
        // on a row of this table. ABORT makes the statement fail with the text 'gesperrt'.
        for (const char* art : {"INSERT", "UPDATE", "DELETE"})
            exec(QStringLiteral(
                     "CREATE TRIGGER sperre_%1 BEFORE %1 ON \"%2\" BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                     .arg(QString::fromLatin1(art), tabelle));
        // Drops whatever was reported during the preparation, so the messages checked below come
        // from the button.
        messages.clear();
        druecke(*d, f.knopf);
        // Stops here when nothing was reported, because last() needs at least one message. It also
        // ends the test for the rows that follow.
        ASSERT_GE(messages.count(), 1);
        // The trigger's own text has to reach the user, which shows that the database's reason is
        // passed on.
        EXPECT_TRUE(messages.last().text.contains(QStringLiteral("gesperrt"))) << messages.last().text.toStdString();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(dump(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1, 2").arg(tabelle)), vorher);
        // Rows with nullptr here have no catalogue value to compare.
        if (f.imSpeicher) {
            EXPECT_EQ(f.imSpeicher(), f.erwartetImSpeicher);
        }
    }
}

// The horoscope file found damaged and held read-only (its repair was declined): a dialog that
// keeps its settings in that file says, as the language switch does, that the file is damaged and
// how to repair it, in the windows' language, not the engine's refusal of a write, which reads as
// a matter of permissions; it stays open with the user's values, and the file is left as it was.
TEST_F(FehlschlagTest, AfterNoToTheRepairEveryDialogSaysTheFileIsDamaged) {
    // A copy of the shared rows, extended below with further dialogs and with buttons other than
    // OK.
    std::vector<Fall> faelle = dialoge();
    faelle.push_back({"Conf_Gewichtung", "C_Gewichtung_Def", "comOK",
                      [] {
                          auto* d = new Conf_Gewichtung::Form;
                          kind<QRadioButton>(*d, QStringLiteral("opt_Haus"))->setChecked(true);
                          return d;
                      },
                      nullptr, 0});
    faelle.push_back({"Conf_Grafik", "C_Druckbilder", "Com_OK",
                      [] {
                          auto* d = new Conf_Grafik::Form;
                          kind<QCheckBox>(*d, QStringLiteral("Chk_Vert"))->click();
                          return d;
                      },
                      nullptr, 0});
    // A new layout, and one deleted (after its question); the defaults of a kind restored; an
    // edited aspect row written when the editor closes.
    faelle.push_back({"Conf_Darstellungen new", "C_Darstellungen_Def", "Com_einfuegen",
                      [] { return mit_neuem_Namen<Conf_Darstellungen::Form>(QStringLiteral("Neu")); }, nullptr, 0});
    faelle.push_back({"Conf_Darstellungen delete", "C_Darstellungen_Def", "Com_delete",
                      [] {
                          // The layout to be deleted is stored before the dialog is created, so
                          // that the dialog can offer it for selection.
                          const long id = Config_Darstellungen.Insert(QStringLiteral("Zweite"));
                          // EXPECT rather than ASSERT, because ASSERT returns without a value and
                          // this lambda has to return a dialog.
                          EXPECT_GT(id, 0);
                          auto* d = new Conf_Darstellungen::Form;
                          waehle(kind<QComboBox>(*d, QStringLiteral("Combo_Schema")), id);
                          return d;
                      },
                      nullptr, 0, 1});
    faelle.push_back({"Conf_Grafik new", "C_Druckbilder", "Com_einfuegen",
                      [] { return mit_neuem_Namen<Conf_Grafik::Form>(QStringLiteral("Neu")); }, nullptr, 0});
    // The second print layout is stored through the dialog's own insert button, which works
    // because the file is not yet write-protected when oeffnen() runs.
    faelle.push_back({"Conf_Grafik delete", "C_Druckbilder", "Com_delete",
                      [] {
                          auto* d = mit_neuem_Namen<Conf_Grafik::Form>(QStringLiteral("Zweite"));
                          druecke(*d, "Com_einfuegen");
                          auto* schema = kind<QComboBox>(*d, QStringLiteral("Combo_Schema"));
                          schema->setCurrentIndex(schema->findText(QStringLiteral("Zweite")));
                          // findText() gives -1 for a missing name, so this fails if the insert
                          // did not work. It also makes sure the entry chosen is not the first
                          // one.
                          EXPECT_GT(schema->currentIndex(), 0);
                          return d;
                      },
                      nullptr, 0, 1});
    // No field is changed here: restoring the defaults writes by itself once its question is
    // answered.
    faelle.push_back({"fConf_PlaOrb defaults", "C_Horoskop_Arten_Planeten", "comDefault",
                      [] { return new fConf_PlaOrb::Form; }, nullptr, 0, 1});
    // Row 14 comes after the fourteen aspects of a fresh database, so closing the editor has a new
    // aspect to write.
    faelle.push_back({"fConf_Aspekte", "C_Aspekte", "com_Close",
                      [] {
                          auto* d = new fConf_Aspekte::Form;
                          auto* g = kind<QTableWidget>(*d, QStringLiteral("DBGrid1"));
                          g->setCurrentCell(14, fConf_Aspekte::Spalte::Aspekt);
                          g->item(14, fConf_Aspekte::Spalte::Aspekt)->setText(QStringLiteral("Septil"));
                          return d;
                      },
                      nullptr, 0});
    // The complete message expected in each language, with %1 standing for the database's file
    // name.
    const struct {
        bool englisch;
        const char* text;
    } sprachen[] = {
        {false,
         "Die Einstellung konnte nicht gespeichert werden: die Horoskop-Datenbank %1 ist beschädigt; bis sie "
         "repariert ist („Datei > Datenbank reparieren“), schreibt Morvalen nichts in sie."},
        {true,
         "The setting could not be saved: the horoscope database %1 is damaged; until it is repaired (\"File > "
         "Repair database\"), Morvalen writes nothing to it."},
    };
    for (const auto& sprache : sprachen) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(f.dialog);
            SCOPED_TRACE(sprache.englisch ? "English" : "German");
            freshDatabase();
            // Set before the dialog is created, so that its texts and the message come in the same
            // language.
            setEnglish(sprache.englisch);
            const QString tabelle = QString::fromLatin1(f.tabelle);
            std::unique_ptr<QDialog> d(f.oeffnen());
            const QStringList vorher = dump(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1, 2").arg(tabelle));
            d->show();
            const QString datei = db::handle(db::DB_Horoskop).databaseName();
            // From here on the file counts as damaged. Set any earlier, it would already refuse
            // the entries that the delete rows store while opening.
            db::Schreibschutz_wegen_Schaden(db::DB_Horoskop);
            messages.clear();
            // The answers are queued before the click, since the questions come up while it is
            // being handled.
            for (int i = 0; i < f.fragen; ++i) messages.answerNext(platform::vbYes);
            druecke(*d, f.knopf);
            QStringList texte;
            for (const auto& m : messages.messages()) texte << m.text;
            // Exactly the questions plus one report: a row with one question expects two texts,
            // with the damage message at index 1. A second error message would fail here.
            EXPECT_EQ(texte.size(), f.fragen + 1) << texte.join(QLatin1Char('\n')).toStdString();
            // value() returns an empty string when the index is out of range, so a missing message
            // fails the comparison instead of crashing.
            EXPECT_EQ(texte.value(f.fragen).toStdString(), QString::fromUtf8(sprache.text).arg(datei).toStdString());
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(dump(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1, 2").arg(tabelle)), vorher);
            // Lifts the protection before the next row gets its fresh database. The loop uses only
            // EXPECT checks, so a failed one does not skip this line.
            db::Schaden_behoben(db::DB_Horoskop);
        }
    }
}

}  // namespace
}  // namespace morvalen::testing
