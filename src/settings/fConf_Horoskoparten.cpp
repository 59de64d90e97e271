/*
 * Edits the display and print settings of one chart kind at a time, chosen in the list at the top.
 * GetData_to_Form moves Config_Horoskopart to that kind and fills the controls; saveData moves it
 * there again and writes them back if changed_ is set. shownKind_ remembers whose values are on
 * show, because the list has already moved on when its handler runs. While bereit_ is false,
 * changes are not marked and nothing is saved. The catalogue works on a current entry, so Find_ID
 * has to precede each group of reads or writes.
 */
#include "settings/fConf_Horoskoparten.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "config/clCDarstellungen.h"
#include "config/clCDruckbilder.h"
#include "config/clCHausersystem.h"
#include "config/clCHoroskopart.h"
#include "config/clCPlaneten.h"
#include "entry/Dialogbau.h"
#include "platform/widgets/CenterForm.h"
#include "platform/widgets/ComboAdapters.h"
#include "settings/Einstellungen.h"

using namespace morvalen::entry;
using morvalen::settings::T;
namespace plat = morvalen::platform;

namespace fConf_Horoskoparten {
namespace {

// Selects the first entry whose item data equals value, else the first entry.
void Set_Combo_by_ItemData(QComboBox* box, long value) {
    const int i = box->findData(QVariant::fromValue<qint64>(value));
    // A value missing from the list falls back to index 0; an empty list has no such index and is
    // left at -1, without a selection.
    box->setCurrentIndex(i >= 0 ? i : (box->count() > 0 ? 0 : -1));
}

// A list whose stored value is not among its entries shows no selection, and saving keeps the
// stored value.
void Nur_gespeicherten_Wert_zeigen(QComboBox* box, long gespeichert) {
    // If 7 is stored and the list offers only 1 to 5, whatever entry is selected gets cleared. A
    // list that already has no selection is left alone.
    if (box->currentIndex() >= 0 && box->currentData().toLongLong() != gespeichert) box->setCurrentIndex(-1);
}

}  // namespace

// Builds and lays out the controls, connects them, and fills them last, with bereit_ false so that
// nothing counts as a change.
Form::Form(QWidget* parent) : QDialog(parent) {
    morvalen::settings::Einrichten(this, QStringLiteral("fConf_Horoskoparten"), 21110);
    label4_ = Benannt<QLabel>(QStringLiteral("Label4"), this);
    comboArt_ = Benannt<QComboBox>(QStringLiteral("combo_Art"), this);
    tab_ = Benannt<QTabWidget>(QStringLiteral("SSTab1"), this);
    auto* seite0 = new QWidget;
    auto* seite1 = new QWidget;
    frameOptionen_ = Benannt<QGroupBox>(QStringLiteral("Frame_Optionen"), seite0);
    frameMarkieren_ = Benannt<QGroupBox>(QStringLiteral("Frame_Markieren"), seite1);
    label1_ = Benannt<QLabel>(QStringLiteral("Label1"), frameOptionen_);
    label2_ = Benannt<QLabel>(QStringLiteral("Label2"), frameOptionen_);
    label3_ = Benannt<QLabel>(QStringLiteral("Label3"), frameOptionen_);
    comboHaeuser_ = Benannt<QComboBox>(QStringLiteral("combo_Haeusersystem"), frameOptionen_);
    comboDarstellung_ = Benannt<QComboBox>(QStringLiteral("combo_Darstellung"), frameOptionen_);
    comboDruckbild_ = Benannt<QComboBox>(QStringLiteral("combo_Druckbild"), frameOptionen_);
    chkGrade_ = Benannt<QCheckBox>(QStringLiteral("chk_Grade_i"), frameOptionen_);
    chkRadixInnen_ = Benannt<QCheckBox>(QStringLiteral("chk_Radix_innen"), frameOptionen_);
    chkAspektZuRadix_ = Benannt<QCheckBox>(QStringLiteral("chk_Aspekt_zu_Radix"), frameOptionen_);
    chkHighAsp_ = Benannt<QCheckBox>(QStringLiteral("Chk_High_Asp"), frameMarkieren_);
    label6_ = Benannt<QLabel>(QStringLiteral("Label6"), frameMarkieren_);
    label5_ = Benannt<QLabel>(QStringLiteral("Label5"), frameMarkieren_);
    comboVon_ = Benannt<QComboBox>(QStringLiteral("Combo_Asp_von"), frameMarkieren_);
    comboBis_ = Benannt<QComboBox>(QStringLiteral("Combo_Asp_bis"), frameMarkieren_);
    chkAC_ = Benannt<QCheckBox>(QStringLiteral("Chk_Asp_AC"), frameMarkieren_);
    chkMC_ = Benannt<QCheckBox>(QStringLiteral("Chk_Asp_MC"), frameMarkieren_);
    comOK_ = Knopf(QStringLiteral("comOK"), this);
    comCancel_ = Knopf(QStringLiteral("comCancel"), this);
    comOK_->setDefault(true);

    auto* fo = new QFormLayout(frameOptionen_);
    fo->addRow(label1_, comboHaeuser_);
    fo->addRow(label2_, comboDarstellung_);
    fo->addRow(label3_, comboDruckbild_);
    fo->addRow(chkGrade_);
    fo->addRow(chkRadixInnen_);
    fo->addRow(chkAspektZuRadix_);
    (new QVBoxLayout(seite0))->addWidget(frameOptionen_);
    auto* fm = new QFormLayout(frameMarkieren_);
    fm->addRow(chkHighAsp_);
    fm->addRow(label6_, comboVon_);
    fm->addRow(label5_, comboBis_);
    fm->addRow(chkAC_);
    fm->addRow(chkMC_);
    (new QVBoxLayout(seite1))->addWidget(frameMarkieren_);
    // The pages were created without a parent; addTab hands them to tab_, which owns and deletes
    // them from here on.
    tab_->addTab(seite0, QString());
    tab_->addTab(seite1, QString());

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(label4_);
    kopf->addWidget(comboArt_, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(comOK_);
    knoepfe->addWidget(comCancel_);
    auto* top = new QVBoxLayout(this);
    top->addLayout(kopf);
    top->addWidget(tab_);
    top->addLayout(knoepfe);
    resize(420, 329);  // 6300 x 4935 twips

    // Only the user's choices count as changes; filling the controls from code does not.
    for (QComboBox* b : {comboHaeuser_, comboDarstellung_, comboDruckbild_, comboVon_, comboBis_})
        connect(b, &QComboBox::activated, this, [this](int) { geaendert(); });
    for (QCheckBox* c : {chkGrade_, chkRadixInnen_, chkAspektZuRadix_, chkAC_, chkMC_})
        connect(c, &QCheckBox::clicked, this, [this](bool) { geaendert(); });
    // This box has its own handler because it also locks or presets the controls of the range,
    // besides marking a change.
    connect(chkHighAsp_, &QCheckBox::clicked, this, [this](bool) { Chk_High_Asp_Click(); });
    // The list already points at the new kind here, so the old one has to be saved under
    // shownKind_. Picking kind 2 while 1 is on show saves 1 first and then loads 2.
    connect(comboArt_, &QComboBox::activated, this, [this](int) {
        if (!saveData(shownKind_)) {
            // The kind shown was not saved: it stays on show with its changes.
            comboArt_->setCurrentIndex(comboArt_->findData(QVariant::fromValue<qint64>(shownKind_)));
            return;
        }
        GetData_to_Form();
    });
    // The list and shownKind_ agree at this point, since a switch ends either in a reload or in a
    // jump back to the kind shown. A failed save keeps the dialog open.
    connect(comOK_, &QPushButton::clicked, this, [this] {
        if (saveData(comboArt_->currentData().toLongLong())) done(QDialog::Accepted);
    });
    connect(comCancel_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    bereit_ = false;
    // Must come before GetData_to_Form, which builds the frame title from framePrefix_.
    Init_Language();
    plat::ComboBoxTarget art(comboArt_);
    Config_Horoskopart.Fill_Combo(art, -1, true, true);
    plat::ComboBoxTarget von(comboVon_), bis(comboBis_);
    Config_Planeten.Fill_Combo(von, false);
    Config_Planeten.Fill_Combo(bis, false);
    // GetData_to_Form takes the kind from the current entry, so one has to be selected first.
    if (comboArt_->count() > 0) comboArt_->setCurrentIndex(0);
    GetData_to_Form();
    MVMOD2::Center_Form(this);
    morvalen::settings::Sanduhr_aus();
    bereit_ = true;
}

void Form::Init_Language() {
    const bool e = morvalen::settings::Englisch();
    setWindowTitle(T(e, "Einstellungen für Horoskoparten", "Settings for horoscope types"));
    label4_->setText(T(e, "Horoskopart:", "Horoscope type:"));
    comCancel_->setText(T(e, "Abbruch", "Cancel"));
    comOK_->setText(QStringLiteral("OK"));
    tab_->setTabText(0, T(e, "Optionen", "Options"));
    tab_->setTabText(1, T(e, "Aspekte markieren", "Highlight aspects"));
    label1_->setText(T(e, "Häusersystem", "House system"));
    label2_->setText(T(e, "Bildschirmdarstellung", "Chart layout"));
    label3_->setText(T(e, "Druckbild", "Print layout"));
    chkGrade_->setText(T(e, "Grade drucken", "Print degrees"));
    chkRadixInnen_->setText(T(e, "Radix innen anzeigen", "show Radix inside"));
    chkAspektZuRadix_->setText(T(e, "Aspekte zu Radix", "Aspects to Radix"));
    chkHighAsp_->setText(T(e, "Aspektbereich markieren", "Highlight aspect range"));
    label6_->setText(T(e, "von Planet", "from planet"));
    label5_->setText(T(e, "bis Planet", "to planet"));
    chkAC_->setText(T(e, "Aspekte zu AC", "Aspects to AC"));
    chkMC_->setText(T(e, "Aspekte zu MC", "Aspects to MC"));
    // Only kept here. The title is put together in GetData_to_Form, where the name of the kind is
    // known.
    framePrefix_ = T(e, "Parameter von ", "Parameter of ");
    tab_->setCurrentIndex(0);
}

// Locks or unlocks the planet lists and the AC and MC boxes without touching their values.
void Form::Bereich_freigeben(bool an) {
    comboVon_->setEnabled(an);
    comboBis_->setEnabled(an);
    chkAC_->setEnabled(an);
    chkMC_->setEnabled(an);
}

// Loads the selected kind and clears changed_, so unsaved entries are given up. A caller that
// wants them kept has to run saveData first, as the list's handler does.
void Form::GetData_to_Form() {
    shownKind_ = comboArt_->currentData().toLongLong();
    bereit_ = false;
    Config_Horoskopart.Find_ID(shownKind_);
    frameOptionen_->setTitle(framePrefix_ + Config_Horoskopart.Name() + QStringLiteral(" (") +
                             Config_Horoskopart.Name_kurz() + QStringLiteral(")"));
    plat::ComboBoxTarget h(comboHaeuser_), dr(comboDruckbild_), da(comboDarstellung_);
    Config_Hausersystem.Fill_Combo(h, shownKind_);
    Config_Druckbilder.Fill_Combo(dr, shownKind_);
    Config_Darstellungen.Fill_Combo(da, shownKind_);
    // The entry is sought again after the lists are filled, so that the reads below belong to
    // shownKind_ wherever the filling left the catalogue.
    Config_Horoskopart.Find_ID(shownKind_);
    Nur_gespeicherten_Wert_zeigen(comboHaeuser_, Config_Horoskopart.Haeusersystem());
    Nur_gespeicherten_Wert_zeigen(comboDruckbild_, Config_Horoskopart.Druckbild());
    // Unlike the other two lists, this one does not stay without a selection when it has entries.
    // The first entry then goes into the catalogue with the next save.
    if (comboDarstellung_->currentIndex() < 0 && comboDarstellung_->count() > 0) comboDarstellung_->setCurrentIndex(0);

    if (Config_Horoskopart.Radix_innen_allowed()) {
        chkRadixInnen_->setVisible(true);
        chkRadixInnen_->setChecked(Config_Horoskopart.Radix_innen());
    } else {
        // Where the kind leaves no choice, the box is ticked before it is hidden. saveData reads
        // it even while hidden and so stores true.
        chkRadixInnen_->setChecked(true);
        chkRadixInnen_->setVisible(false);
    }
    if (Config_Horoskopart.Aspekt_zu_Radix_allowed()) {
        chkAspektZuRadix_->setVisible(true);
        chkAspektZuRadix_->setChecked(Config_Horoskopart.Aspekt_zu_Radix());
    } else {
        chkAspektZuRadix_->setVisible(false);
    }
    // Only exactly 1 counts as marked, the value saveData writes. Otherwise the stored range is
    // not loaded, and the planet lists keep their last selection but are locked.
    if (Config_Horoskopart.ParameterN(Art_Par_Aspektbereich) == 1.0f) {
        chkHighAsp_->setChecked(true);
        Bereich_freigeben(true);
        // Planet ids are stored as floats and rounded back to whole numbers: 3.0 selects the entry
        // whose item data is 3.
        Set_Combo_by_ItemData(comboVon_, std::lround(Config_Horoskopart.ParameterN(Art_Par_von_Planet)));
        Set_Combo_by_ItemData(comboBis_, std::lround(Config_Horoskopart.ParameterN(Art_Par_bis_Planet)));
        chkAC_->setChecked(std::lround(Config_Horoskopart.ParameterN(Art_Par_Aspekte_AC)) != 0);
        chkMC_->setChecked(std::lround(Config_Horoskopart.ParameterN(Art_Par_Aspekte_MC)) != 0);
    } else {
        chkHighAsp_->setChecked(false);
        chkAC_->setChecked(false);
        chkMC_->setChecked(false);
        Bereich_freigeben(false);
    }
    chkGrade_->setChecked(std::lround(Config_Horoskopart.ParameterN(Art_Par_Grade_drucken)) != 0);
    // The controls now match the catalogue, so a switch or OK has nothing to write until the user
    // changes something.
    changed_ = false;
    bereit_ = true;
}

// Unticking clears AC and MC and locks the range. Ticking offers a range again: the stored one if
// the catalogue still has the mark for this kind, otherwise a preset. Unticking and ticking again
// therefore brings back the stored planets, not a selection made since.
void Form::Chk_High_Asp_Click() {
    geaendert();
    if (!chkHighAsp_->isChecked()) {
        chkAC_->setChecked(false);
        chkMC_->setChecked(false);
        Bereich_freigeben(false);
        return;
    }
    Bereich_freigeben(true);
    Config_Horoskopart.Find_ID(shownKind_);
    if (Config_Horoskopart.ParameterN(Art_Par_Aspektbereich) != 1.0f) {
        // The preset goes by position in the list, not by planet id. std::min keeps it inside a
        // shorter list: with 4 entries index 5 becomes 3, and an empty list gives -1, no
        // selection.
        comboVon_->setCurrentIndex(std::min(5, comboVon_->count() - 1));  // JUP
        comboBis_->setCurrentIndex(std::min(9, comboBis_->count() - 1));  // PLU
        chkAC_->setChecked(true);
        chkMC_->setChecked(false);
    } else {
        Set_Combo_by_ItemData(comboVon_, std::lround(Config_Horoskopart.ParameterN(Art_Par_von_Planet)));
        Set_Combo_by_ItemData(comboBis_, std::lround(Config_Horoskopart.ParameterN(Art_Par_bis_Planet)));
        chkAC_->setChecked(std::lround(Config_Horoskopart.ParameterN(Art_Par_Aspekte_AC)) != 0);
        chkMC_->setChecked(std::lround(Config_Horoskopart.ParameterN(Art_Par_Aspekte_MC)) != 0);
    }
}

// True also when there was nothing to save, so callers may simply go on. After a failed write
// changed_ stays set, and the next switch or OK tries again.
bool Form::saveData(long art) {
    if (!changed_ || !bereit_) return true;
    Config_Horoskopart.Find_ID(art);
    // A list without a selection is skipped, here and in the next two tests, so the stored value
    // of that setting stays as it was.
    if (comboDarstellung_->currentIndex() >= 0)
        Config_Horoskopart.Darstellung(static_cast<long>(comboDarstellung_->currentData().toLongLong()));
    if (comboDruckbild_->currentIndex() >= 0)
        Config_Horoskopart.Druckbild(static_cast<long>(comboDruckbild_->currentData().toLongLong()));
    if (comboHaeuser_->currentIndex() >= 0)
        Config_Horoskopart.Haeusersystem(static_cast<long>(comboHaeuser_->currentData().toLongLong()));
    Config_Horoskopart.Radix_innen(chkRadixInnen_->isChecked());
    Config_Horoskopart.Aspekt_zu_Radix(chkAspektZuRadix_->isChecked());
    Config_Horoskopart.ParameterN(Art_Par_Aspektbereich, chkHighAsp_->isChecked() ? 1.0f : 0.0f);
    // With the mark off, the stored planets and the AC and MC values are left alone;
    // GetData_to_Form ignores them as long as the range parameter is not 1.
    if (chkHighAsp_->isChecked()) {
        // The range is stored in list order. A choice from index 9 to index 5 is swapped to 5 to 9
        // in the lists themselves, so the user sees what is stored. Setting an index from code
        // does not send activated and so marks no new change.
        if (comboVon_->currentIndex() > comboBis_->currentIndex()) {
            const int v = comboVon_->currentIndex();
            comboVon_->setCurrentIndex(comboBis_->currentIndex());
            comboBis_->setCurrentIndex(v);
        }
        Config_Horoskopart.ParameterN(Art_Par_von_Planet, static_cast<float>(comboVon_->currentData().toLongLong()));
        Config_Horoskopart.ParameterN(Art_Par_bis_Planet, static_cast<float>(comboBis_->currentData().toLongLong()));
        Config_Horoskopart.ParameterN(Art_Par_Aspekte_AC, chkAC_->isChecked() ? 1.0f : 0.0f);
        Config_Horoskopart.ParameterN(Art_Par_Aspekte_MC, chkMC_->isChecked() ? 1.0f : 0.0f);
    }
    Config_Horoskopart.ParameterN(Art_Par_Grade_drucken, chkGrade_->isChecked() ? 1.0f : 0.0f);
    // The catalogue reports a failed write itself and rolls it back.
    if (!Config_Horoskopart.Write_Data()) return false;
    changed_ = false;
    return true;
}

void Show(QWidget* parent) {
    Form f(parent);
    f.exec();
}

}  // namespace fConf_Horoskoparten
