// The print-layout editor: an edited copy of Standard stores every value and shows it again;
// a number that does not fit its field stops the save with a message naming the field and
// leaves the stored row and the record as they were; deleting goes by the chosen entry's id,
// never touches a factory layout or one a chart kind uses, and asks first.
#include <gtest/gtest.h>

#include "DruckeinstellungenFixture.h"

namespace morvalen::testing {
namespace {

class ConfGrafik : public DruckeinstellungenTest {};

// The edits of the round trip: control, text typed.
const std::pair<const char*, const char*> kEdits[] = {
    {"Inp_Fontsize_Name", "16"},    {"Inp_Fontsize_Achsen", "12"},   {"Inp_Fontsize_Daten", "10"},
    {"Inp_Fontsize_Zeichen", "18"}, {"Inp_Fontsize_Haeuser", "8"},   {"Inp_Rand_oben", "15"},
    {"Inp_Rand_links", "20"},       {"Inp_Tierkreis_aussen", "400"}, {"Inp_Tierkreis_innen", "330"},
    {"Inp_Kreis_X", "480"},         {"Inp_Kreis_Y", "430"},          {"Inp_Objectsize", "2.5"},
    {"Inp_Object_Strich", "4"},     {"Inp_Haeuserkreis", "80"},      {"Inp_Haeuserbeschriftung", "95"},
    {"Inp_Strich_dick", "6"},       {"Inp_Strich_duenn", "3"},       {"Inp_Strich_Asp", "1.5"},
    {"Inp_Pladata_X", "30"},        {"Inp_Pladata_Y", "900"},        {"Inp_Pladata_Y_Wid", "350"},
    {"Inp_Pladata_X_Wid", "170"},   {"Inp_Asptab_X_Wid", "440"},     {"Inp_Vert_X_Wid", "200"},
};

TEST_F(ConfGrafik, EditedCopyOfStandardRoundTripsEveryValue) {
    Conf_Grafik::Form f;
    ASSERT_EQ(schema(&f)->currentText(), QStringLiteral("Standard"));
    const long id = kopie(f, QStringLiteral("Meine Seite"));
    ASSERT_GT(id, 1);
    EXPECT_EQ(schema(&f)->currentText(), QStringLiteral("Meine Seite"));
    EXPECT_EQ(f.Geaendert(), 0);

    settings::Set_Schriftwahl([](QWidget*, QString& name, int* groesse) {
        name = name == QStringLiteral("Times New Roman") ? QStringLiteral("DejaVu Serif")
                                                         : QStringLiteral("DejaVu Sans Mono");
        if (groesse) *groesse = 7;
        return true;
    });
    klicke(&f, "Com_Font_allgemein");
    klicke(&f, "Com_Fontname_gradzahl");
    for (const auto& [name, text] : kEdits) ctl(&f, name)->setText(QString::fromLatin1(text));
    ctl<QCheckBox>(&f, "Chk_Vert")->setChecked(false);
    EXPECT_FALSE(ctl(&f, "Inp_Vert_X_Wid")->isEnabled());
    EXPECT_EQ(f.Geaendert(), 1);
    klicke(&f, "Com_OK");
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(messages.count(), 0);

    Config_Druckbilder.Unload();
    ASSERT_EQ(Config_Druckbilder.Load_Druckbild(id), 1);
    const clCDruckbilder& d = Config_Druckbilder;
    EXPECT_EQ(d.Druckbildname, QStringLiteral("Meine Seite"));
    EXPECT_EQ(d.Druckbildname_en, QStringLiteral("Meine Seite"));
    EXPECT_FALSE(d.Is_Predefined);
    EXPECT_EQ(d.FontName, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(d.Fontname_Gradzahl, QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(d.Fontsize_Gradzahl, 7);
    EXPECT_EQ(d.Fontsize_Name, 16);
    EXPECT_EQ(d.Fontsize_Achsen, 12);
    EXPECT_EQ(d.Fontsize_Daten, 10);
    EXPECT_EQ(d.Fontsize_Zeichen, 18);
    EXPECT_EQ(d.Fontsize_Haeuser, 8);
    EXPECT_EQ(d.Fontsize_Tabelle, 8);  // not in the dialog: Standard's
    EXPECT_EQ(d.Y0, 15);
    EXPECT_EQ(d.X0, 20);
    EXPECT_EQ(d.Kreis_aussen, 400);
    EXPECT_EQ(d.Kreis_aussen_klein, 330);
    EXPECT_EQ(d.Kreis_X, 480);
    EXPECT_EQ(d.Kreis_Y, 430);
    EXPECT_FLOAT_EQ(d.Objectsize, 2.5f);
    EXPECT_FLOAT_EQ(d.Obj_strich, 4.0f);
    EXPECT_EQ(d.Kreis_innen, 80);
    EXPECT_EQ(d.Kreis_Haeuser, 95);
    EXPECT_FLOAT_EQ(d.Strich_dick, 6.0f);
    EXPECT_FLOAT_EQ(d.Strich_duenn, 3.0f);
    EXPECT_FLOAT_EQ(d.Strich_Asp, 1.5f);
    EXPECT_FLOAT_EQ(d.Pladata_X, 30.0f);
    EXPECT_FLOAT_EQ(d.Pladata_Y, 900.0f);
    EXPECT_EQ(d.Pladata_Y_WID, 350);
    EXPECT_EQ(d.Pladata_X_WID, 170);
    EXPECT_EQ(d.Asptab_X_WID, 440);
    EXPECT_EQ(d.Vert_X_WID, 200);
    EXPECT_TRUE(d.Pladata_Ja);
    EXPECT_TRUE(d.Asptab_Ja);
    EXPECT_FALSE(d.Vert_Ja);
    // The radii the dialog derives from the zodiac ring.
    EXPECT_EQ(d.Kreis_Achsen, 440);
    EXPECT_EQ(d.Kreis_Planeten_zus, 415);
    EXPECT_EQ(d.Kreis_aussen_skala, 350);
    EXPECT_EQ(d.Kreis_Planeten, 310);
    EXPECT_FALSE(d.Serie);

    // Shown again, every field reads what was typed (numbers with their leading blank).
    Conf_Grafik::Form g;
    waehle(&g, QStringLiteral("Meine Seite"));
    for (const auto& [name, text] : kEdits)
        EXPECT_EQ(ctl(&g, name)->text(), QLatin1Char(' ') + QString::fromLatin1(text)) << name;
    EXPECT_EQ(ctl<QPushButton>(&g, "Com_Font_allgemein")->text(), QStringLiteral("DejaVu Serif"));
    EXPECT_FALSE(ctl<QCheckBox>(&g, "Chk_Vert")->isChecked());
    EXPECT_FALSE(ctl(&g, "Inp_Vert_X_Wid")->isEnabled());
    EXPECT_EQ(g.Geaendert(), 0);
}

TEST_F(ConfGrafik, DecimalValuesShowAsTypedWithoutRoundingNoise) {
    // Single fields hold 2.3 as 2.29999995...; shown again they read as typed.
    const std::pair<const char*, const char*> faelle[] = {{"Inp_Objectsize", "2.3"},   {"Inp_Object_Strich", "4.1"},
                                                          {"Inp_Strich_dick", "1.15"}, {"Inp_Strich_Asp", "1.7"},
                                                          {"Inp_Pladata_X", "40.6"},   {"Inp_Pladata_Y", "880.3"}};
    Conf_Grafik::Form f;
    // The factory layout's own 2.3 first.
    EXPECT_EQ(ctl(&f, "Inp_Objectsize")->text(), QStringLiteral(" 2.3"));
    const long id = kopie(f, QStringLiteral("Dezimal"));
    ASSERT_GT(id, 1);
    for (const auto& [name, text] : faelle) ctl(&f, name)->setText(QString::fromLatin1(text));
    klicke(&f, "Com_OK");
    Config_Druckbilder.Unload();
    Conf_Grafik::Form g;
    waehle(&g, QStringLiteral("Dezimal"));
    for (const auto& [name, text] : faelle)
        EXPECT_EQ(ctl(&g, name)->text(), QLatin1Char(' ') + QString::fromLatin1(text)) << name;
}

TEST_F(ConfGrafik, StandardButtonThenOkStoresTheFactoryValuesAndDerivedRadii) {
    Conf_Grafik::Form f;
    const long id = kopie(f, QStringLiteral("Zurück"));
    ctl(&f, "Inp_Kreis_X")->setText(QStringLiteral("2,5"));  // a comma ends the number
    klicke(&f, "Com_OK");
    Config_Druckbilder.Unload();
    ASSERT_EQ(Config_Druckbilder.Load_Druckbild(id), 1);
    EXPECT_EQ(Config_Druckbilder.Kreis_X, 2);

    Conf_Grafik::Form g;
    waehle(&g, QStringLiteral("Zurück"));
    klicke(&g, "Com_default");
    EXPECT_EQ(g.Geaendert(), 1);
    klicke(&g, "Com_OK");
    const QVariantList standard = zeile(1), kopiert = zeile(id);
    ASSERT_EQ(standard.size(), kopiert.size());
    // Everything but id, names and the factory mark equals the factory layout Standard.
    for (int i = 4; i < standard.size(); ++i)
        EXPECT_EQ(static_cast<float>(kopiert[i].toDouble()), static_cast<float>(standard[i].toDouble())) << i;
}

struct Grenzfall {
    const char* feld;
    const char* wert;
    const char* name;  // as the message names the field
};

// Each field one step past its type, and the two ring radii whose derived radii overflow.
const Grenzfall kGrenzen[] = {
    {"Inp_Fontsize_Name", "32768", "Größe Name"},
    {"Inp_Fontsize_Achsen", "-32769", "Größe Achsen"},
    {"Inp_Fontsize_Daten", "40000", "Größe Daten"},
    {"Inp_Fontsize_Zeichen", "32767.5", "Größe Tierkreiszeichen"},
    {"Inp_Fontsize_Haeuser", "1E6", "Größe Häuser"},
    {"Inp_Fontsize_gradzahl", "32768", "Größe Gradzahlen"},
    {"Inp_Rand_oben", "2147483648", "Rand oben"},
    {"Inp_Rand_links", "-2147483649", "Rand links"},
    {"Inp_Tierkreis_aussen", "32768", "Tierkreis-Radius außen"},
    {"Inp_Tierkreis_aussen", "32740", "Tierkreis-Radius außen"},  // + 40 for the axes overflows
    {"Inp_Tierkreis_innen", "-32768", "Tierkreis-Radius innen"},  // - 20 for the planets overflows
    {"Inp_Tierkreis_innen", "32760", "Tierkreis-Radius innen"},   // + 20 for the scale overflows
    {"Inp_Kreis_X", "40000", "Kreismittelpunkt X"},
    {"Inp_Kreis_Y", "-40000", "Kreismittelpunkt Y"},
    {"Inp_Objectsize", "1E39", "Planeten Größe"},
    {"Inp_Object_Strich", "-1E39", "Planeten Strichstärke"},
    {"Inp_Haeuserkreis", "32768", "Häuserkreis-Radius Kreis"},
    {"Inp_Haeuserbeschriftung", "32768", "Häuserkreis-Radius Beschriftung"},
    {"Inp_Strich_dick", "1E39", "Strichstärke dick"},
    {"Inp_Strich_duenn", "1E39", "Strichstärke dünn"},
    {"Inp_Strich_Asp", "1E39", "Strichstärke Aspektlinien"},
    {"Inp_Pladata_X", "1E39", "Tabellen X"},
    {"Inp_Pladata_Y", "1E39", "Tabellen Y"},
    {"Inp_Pladata_Y_Wid", "2147483648", "Tabellen Höhe"},
    {"Inp_Pladata_X_Wid", "2147483648", "Planetendaten Breite"},
    {"Inp_Asptab_X_Wid", "2147483648", "Aspekttabelle Breite"},
    {"Inp_Vert_X_Wid", "2147483648", "Elementverteilung Breite"},
};

TEST_F(ConfGrafik, FieldOutOfRangeStopsTheSaveNamingTheFieldAndChangesNothing) {
    Conf_Grafik::Form f;
    const long id = kopie(f, QStringLiteral("Grenzen"));
    const QVariantList vorher = zeile(id);
    ASSERT_FALSE(vorher.isEmpty());
    for (const Grenzfall& g : kGrenzen) {
        SCOPED_TRACE(std::string(g.feld) + " = " + g.wert);
        f.Write_Variables_to_Form();
        f.setResult(QDialog::Rejected);
        messages.clear();
        // A valid edit in a field before it must not be taken alone.
        ctl(&f, "Inp_Rand_links")->setText(QStringLiteral("77"));
        ctl(&f, g.feld)->setText(QString::fromLatin1(g.wert));
        klicke(&f, "Com_OK");
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("Fehler in Eingabewert: ") + QString::fromUtf8(g.name));
        EXPECT_EQ(messages.last().title, QStringLiteral("Eingabefehler"));
        EXPECT_NE(f.result(), QDialog::Accepted);  // the dialog stays open
        EXPECT_EQ(zeile(id), vorher);
        EXPECT_EQ(Config_Druckbilder.X0, 10);
        EXPECT_EQ(Config_Druckbilder.id, id);
    }

    // Switching to another layout with Yes to the save question: the same stop, and the editor
    // stays on the layout with the edits.
    f.Write_Variables_to_Form();
    ctl(&f, "Inp_Kreis_X")->setText(QStringLiteral("40000"));
    messages.clear();
    messages.answerNext(platform::vbYes);
    waehle(&f, QStringLiteral("Standard"));
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.messages()[0].text, QStringLiteral("Änderungen speichern ?"));
    EXPECT_EQ(messages.last().text, QStringLiteral("Fehler in Eingabewert: Kreismittelpunkt X"));
    EXPECT_EQ(schema(&f)->currentText(), QStringLiteral("Grenzen"));
    EXPECT_EQ(ctl(&f, "Inp_Kreis_X")->text(), QStringLiteral("40000"));
    EXPECT_EQ(zeile(id), vorher);
}

TEST_F(ConfGrafik, DeleteGoesByTheChosenIdAsksFirstAndSparesFactoryAndUsedLayouts) {
    Conf_Grafik::Form f;
    const long eins = kopie(f, QStringLiteral("Eins"));
    const long zwei = kopie(f, QStringLiteral("Zwei"));
    const int alle = zahl(QStringLiteral("SELECT COUNT(*) FROM C_Druckbilder"));

    // A factory layout: refused before any question.
    waehle(&f, QStringLiteral("Standard"));
    messages.clear();
    klicke(&f, "Com_delete");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Die vordefinierten Druckbilder können nicht gelöscht werden"));
    EXPECT_EQ(messages.last().style, platform::vbOKOnly);

    // No to the question deletes nothing.
    waehle(&f, QStringLiteral("Eins"));
    messages.clear();
    messages.answerNext(platform::vbNo);
    klicke(&f, "Com_delete");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Druckbild 'Eins' löschen ?"));
    // Enter keeps the layout: "Nein" is the default answer.
    EXPECT_EQ(messages.last().standard, platform::vbNo);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM C_Druckbilder")), alle);

    // Yes deletes exactly that row.
    messages.answerNext(platform::vbYes);
    klicke(&f, "Com_delete");
    EXPECT_TRUE(zeile(eins).isEmpty());
    EXPECT_FALSE(zeile(zwei).isEmpty());
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM C_Druckbilder")), alle - 1);
    EXPECT_EQ(schema(&f)->findText(QStringLiteral("Eins")), -1);
    EXPECT_EQ(schema(&f)->currentIndex(), -1);
    EXPECT_EQ(Config_Druckbilder.Name(eins, false), QString());

    // Nothing chosen: nothing deleted, nothing asked.
    messages.clear();
    klicke(&f, "Com_delete");
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM C_Druckbilder")), alle - 1);

    // A layout a chart kind prints with: refused after the question.
    run(QStringLiteral("UPDATE C_Horoskop_Arten_Def SET Druckbild = ? WHERE Name_kurz = 'RAD'"),
        {QVariant::fromValue<qlonglong>(zwei)});
    waehle(&f, QStringLiteral("Zwei"));
    messages.clear();
    messages.answerNext(platform::vbYes);
    klicke(&f, "Com_delete");
    ASSERT_EQ(messages.count(), 2);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Das Druckbild kann nicht gelöscht werden")));
    EXPECT_FALSE(zeile(zwei).isEmpty());
    EXPECT_GE(schema(&f)->findText(QStringLiteral("Zwei")), 0);
}

TEST_F(ConfGrafik, InsertRefusesAnExistingNameAndOneTooLongForTheColumn) {
    Conf_Grafik::Form f;
    const int alle = zahl(QStringLiteral("SELECT COUNT(*) FROM C_Druckbilder"));
    for (const QString& name : {QStringLiteral("Standard"), QString(31, QLatin1Char('x'))}) {
        messages.clear();
        kopie(f, name);
        EXPECT_EQ(messages.count(), 1) << name.toStdString();
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM C_Druckbilder")), alle);
    }
    // Case counts: "standard" is a new name.
    messages.clear();
    EXPECT_GT(kopie(f, QStringLiteral("standard")), 1);
    EXPECT_EQ(messages.count(), 0);
}

}  // namespace
}  // namespace morvalen::testing
