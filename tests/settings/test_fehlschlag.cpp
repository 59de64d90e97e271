// A save the database refuses: every dialog says so, stays open with the user's values, and the
// stored settings are exactly what they were.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "SettingsFixture.h"
#include "settings/Conf_Darstellungen.h"
#include "settings/Conf_Farben.h"
#include "settings/Conf_Visitenkarte.h"
#include "settings/Conf_akt.h"
#include "settings/fConf_Common.h"
#include "settings/fConf_Horoskoparten.h"
#include "settings/fConf_PlaOrb.h"

namespace morvalen::testing {
namespace {

class FehlschlagTest : public SettingsTest {};

TEST_F(FehlschlagTest, ARefusedSaveIsReportedAndChangesNothing) {
    struct Fall {
        const char* dialog;
        const char* tabelle;  // the write to it is refused
        const char* knopf;
        std::function<QDialog*()> oeffnen;  // the dialog, with a change made
        std::function<float()> imSpeicher;  // what the catalogue holds afterwards (none: 0)
        float erwartetImSpeicher;
    };
    const Fall faelle[] = {
        {"fConf_Common", "C_Common_Parameter", "comOK",
         [] {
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
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.dialog);
        freshDatabase();
        const QString tabelle = QString::fromLatin1(f.tabelle);
        std::unique_ptr<QDialog> d(f.oeffnen());
        const QStringList vorher = dump(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1, 2").arg(tabelle));
        d->show();
        for (const char* art : {"INSERT", "UPDATE", "DELETE"})
            exec(QStringLiteral(
                     "CREATE TRIGGER sperre_%1 BEFORE %1 ON \"%2\" BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                     .arg(QString::fromLatin1(art), tabelle));
        messages.clear();
        druecke(*d, f.knopf);
        ASSERT_GE(messages.count(), 1);
        EXPECT_TRUE(messages.last().text.contains(QStringLiteral("gesperrt"))) << messages.last().text.toStdString();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(dump(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1, 2").arg(tabelle)), vorher);
        if (f.imSpeicher) {
            EXPECT_EQ(f.imSpeicher(), f.erwartetImSpeicher);
        }
    }
}

}  // namespace
}  // namespace morvalen::testing
