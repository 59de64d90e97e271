/*
 * Edits the screen layouts held by the catalogue Config_Darstellungen, which works on one current
 * layout that Find_ID selects; reading or changing a layout therefore starts with Find_ID. The
 * widgets hold the settings being edited, gezeigt_ says which layout they belong to, and changed_
 * whether they differ from what was stored. Update_Darstellung carries data from the catalogue to
 * the widgets and Write_Darstellung carries it back. Since loading overwrites the widgets,
 * choosing or inserting a layout stores pending changes first.
 */
#include "settings/Conf_Darstellungen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "config/clCDarstellungen.h"
#include "config/clCParameter.h"
#include "entry/Dialogbau.h"
#include "platform/Messages.h"
#include "platform/widgets/CenterForm.h"
#include "platform/widgets/ComboAdapters.h"
#include "settings/Aspekttabelle.h"
#include "settings/Einstellungen.h"

using namespace morvalen::entry;
using morvalen::platform::MsgBox;
using morvalen::settings::T;
namespace plat = morvalen::platform;

namespace Conf_Darstellungen {

// Builds the widgets, connects them, then sets the texts and fills the list. That order matters:
// Init_Language needs the widgets, and Update_Darstellung needs the Yes and No words that
// Init_Language sets.
Form::Form(QWidget* parent) : QDialog(parent) {
    morvalen::settings::Einrichten(this, QStringLiteral("Conf_Darstellungen"), 21140);
    label1_ = Benannt<QLabel>(QStringLiteral("Label1"), this);
    comboSchema_ = Benannt<QComboBox>(QStringLiteral("Combo_Schema"), this);
    frameGrid_ = Benannt<QGroupBox>(QStringLiteral("Frame_Aspekte"), this);
    grid_ = Benannt<QTableWidget>(QStringLiteral("MSFlexGrid1"), frameGrid_);
    grid_->setColumnCount(2);
    grid_->verticalHeader()->hide();
    // Typing into cells is off; a cell changes only through Grid_Click, so its text stays one of
    // the two known words.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    frameParameter_ = Benannt<QGroupBox>(QStringLiteral("Frame_Parameter"), this);
    chkMittelkreis_ = Benannt<QCheckBox>(QStringLiteral("Chk_Mittelkreis_leer"), frameParameter_);
    frameNeu_ = Benannt<QGroupBox>(QStringLiteral("Frame_Neu"), this);
    inpNameNeu_ = Feld(QStringLiteral("Inp_Name_neu"), frameNeu_);
    comEinfuegen_ = Knopf(QStringLiteral("Com_einfuegen"), frameNeu_);
    comDelete_ = Knopf(QStringLiteral("Com_delete"), this);
    comOK_ = Knopf(QStringLiteral("Com_OK"), this);
    comCancel_ = Knopf(QStringLiteral("Com_Cancel"), this);
    comOK_->setDefault(true);
    // The name field starts empty, and its textChanged handler enables the button once there is a
    // name.
    comEinfuegen_->setEnabled(false);

    (new QVBoxLayout(frameGrid_))->addWidget(grid_);
    (new QVBoxLayout(frameParameter_))->addWidget(chkMittelkreis_);
    auto* neu = new QHBoxLayout(frameNeu_);
    neu->addWidget(inpNameNeu_, 1);
    neu->addWidget(comEinfuegen_);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(label1_);
    kopf->addWidget(comboSchema_, 1);
    kopf->addWidget(comDelete_);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(frameParameter_);
    rechts->addStretch(1);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(frameGrid_, 1);
    mitte->addLayout(rechts);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(comOK_);
    knoepfe->addWidget(comCancel_);
    auto* top = new QVBoxLayout(this);
    top->addLayout(kopf);
    top->addLayout(mitte, 1);
    top->addWidget(frameNeu_);
    top->addLayout(knoepfe);
    resize(560, 460);

    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int col) { Grid_Click(row, col); });
    // Uses clicked, which setChecked does not emit, so loading a layout does not mark it as
    // changed.
    connect(chkMittelkreis_, &QCheckBox::clicked, this, [this] { changed_ = true; });
    // Uses activated, which comes only from a choice by the user; the setCurrentIndex calls in
    // this class therefore do not start a store or a reload.
    connect(comboSchema_, &QComboBox::activated, this, [this](int) { Schema_gewaehlt(); });
    connect(inpNameNeu_, &QLineEdit::textChanged, this,
            [this](const QString& t) { comEinfuegen_->setEnabled(!t.isEmpty()); });
    connect(comEinfuegen_, &QPushButton::clicked, this, [this] { Com_einfuegen_Click(); });
    connect(comDelete_, &QPushButton::clicked, this, [this] { Com_delete_Click(); });
    // The dialog stays open when the write fails, so the changes are still there to try again.
    connect(comOK_, &QPushButton::clicked, this, [this] {
        if (Write_Darstellung()) done(QDialog::Accepted);
    });
    // Drops only what is still in the widgets; layouts already stored, inserted or deleted stay
    // that way.
    connect(comCancel_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    Init_Language();
    MVMOD2::Center_Form(this);
    plat::ComboBoxTarget ziel(comboSchema_);
    Config_Darstellungen.Fill_Combo(ziel, 0);
    // With no layout in the list nothing is loaded and gezeigt_ stays 0, which makes
    // Write_Darstellung do nothing.
    if (comboSchema_->count() > 0) {
        comboSchema_->setCurrentIndex(0);
        Update_Darstellung();
    }
}

void Form::Init_Language() {
    const bool e = morvalen::settings::Englisch();
    setWindowTitle(T(e, "Bildschirmdarstellung", "Chart Layout"));
    label1_->setText(T(e, "Darstellungsart", "Layout type"));
    frameNeu_->setTitle(T(e, "Neue Darstellungsart", "New layout type"));
    comEinfuegen_->setText(T(e, "einfügen", "insert"));
    frameGrid_->setTitle(T(e, "Angezeigte Aspekte in der Horoskop-Grafik", "Aspects shown in chart"));
    frameParameter_->setTitle(T(e, "Parameter der Horoskop-Grafik", "Parameter of the chart"));
    chkMittelkreis_->setText(
        T(e, "Aspektlinien nicht durch den Mittelkreis zeichnen", "don't draw aspect lines through middle circle"));
    comDelete_->setText(T(e, "löschen", "delete"));
    comCancel_->setText(T(e, "Abbruch", "Cancel"));
    comOK_->setText(QStringLiteral("OK"));
    grid_->setHorizontalHeaderLabels({T(e, "Aspekt", "Aspect"), T(e, "Anzeige", "Display")});
    // These words are also the cell values that Grid_Click compares with, so they must be set
    // before the grid is filled.
    ja_ = T(e, "Ja", "Yes");
    nein_ = T(e, "Nein", "No");
}

// Overwrites the grid and the check box without asking, so callers store or give up pending
// changes beforehand.
void Form::Update_Darstellung() {
    morvalen::settings::Spaltenanteile(grid_, 0.6, 0.3);
    const int pos = comboSchema_->currentIndex();
    if (pos < 0) return;
    long id = comboSchema_->itemData(pos).toLongLong();
    // Anything but 1 means that the id was not found; the default layout is then tried, and 0 from
    // Default_ID means there is none.
    if (Config_Darstellungen.Find_ID(id) != 1) {
        const long standard = Config_Darstellungen.Default_ID();
        if (standard == 0 || Config_Darstellungen.Find_ID(standard) != 1) {
            const bool e = morvalen::settings::Englisch();
            MsgBox(T(e, "Darstellung nicht gefunden", "Layout type not found") + QStringLiteral("; ID=") +
                       QString::number(id),
                   plat::vbOKOnly, QStringLiteral("Conf_Darstelungen.Upate_Darstellung"));
            return;
        }
        id = standard;
        // The list entry takes over the id really shown, so that findData in Schema_gewaehlt can
        // find gezeigt_ and Com_delete_Click acts on the same layout.
        comboSchema_->setItemData(pos, QVariant::fromValue<qint64>(id));
    }
    // The German names, in either language.
    morvalen::settings::Aspekttabelle aspekte;
    aspekte.Laden(false);
    grid_->setRowCount(static_cast<int>(aspekte.Zeilen().size()));
    // Runs parallel to the grid: entry 0 is the aspect id of row 0, and so on. The ids may have
    // gaps, so a row number cannot stand in for an id.
    aspektIds_.clear();
    int row = 0;
    for (const auto& a : aspekte.Zeilen()) {
        aspektIds_.push_back(a.id);
        // The table owns the items, and setItem deletes the one it replaces, so reloading does not
        // pile them up.
        grid_->setItem(row, 0, new QTableWidgetItem(a.Name));
        grid_->setItem(row, 1, new QTableWidgetItem(Config_Darstellungen.Aspekt_Darstellung_Aktiv(a.id) ? ja_ : nein_));
        ++row;
    }
    chkMittelkreis_->setChecked(Config_Darstellungen.Mittelkreis_leer());
    // Set only once the widgets are filled, so that gezeigt_ names the layout whose values they
    // really hold.
    gezeigt_ = id;
    changed_ = false;
}

void Form::Grid_Click(int row, int col) {
    QTableWidgetItem* zelle = grid_->item(row, col);
    if (!zelle) return;
    changed_ = true;
    // The text is the state itself: Yes turns to No and back, while an aspect name in column 0
    // matches neither word and stays.
    if (zelle->text() == ja_)
        zelle->setText(nein_);
    else if (zelle->text() == nein_)
        zelle->setText(ja_);
}

// Returns true as well when there was nothing to store, so callers may read false as a failed
// store and nothing else.
bool Form::Write_Darstellung() {
    // Changes made while no layout is shown belong to none.
    if (!changed_ || gezeigt_ == 0) return true;
    // Selects the layout anew, because other calls may have moved the catalogue to a different one
    // since it was loaded.
    if (Config_Darstellungen.Find_ID(gezeigt_) != 1) return false;
    Config_Darstellungen.Mittelkreis_leer(chkMittelkreis_->isChecked());
    // Bounded by the grid and by the id list, so neither is read past its end should their lengths
    // differ.
    for (int row = 0; row < grid_->rowCount() && row < static_cast<int>(aspektIds_.size()); ++row) {
        // Either language's word counts as active; whatever else stands there is stored as
        // inactive.
        const QString t = grid_->item(row, 1)->text();
        Config_Darstellungen.Aspekt_Darstellung_Aktiv(aspektIds_[static_cast<size_t>(row)],
                                                      t == QStringLiteral("Ja") || t == QStringLiteral("Yes"));
    }
    // On failure changed_ stays true, so the next call tries the write again.
    if (!Config_Darstellungen.Write_Data()) return false;
    changed_ = false;
    return true;
}

void Form::Schema_gewaehlt() {
    // The list already points to the new choice, but gezeigt_ still names the old layout, and that
    // is the one written here.
    if (!Write_Darstellung()) {
        // The layout shown was not stored: it stays on show with its changes.
        const int i = comboSchema_->findData(QVariant::fromValue<qint64>(gezeigt_));
        comboSchema_->setCurrentIndex(i);
        return;
    }
    Update_Darstellung();
}

void Form::Com_einfuegen_Click() {
    const QString name = inpNameNeu_->text();
    const bool e = morvalen::settings::Englisch();
    for (int i = 0; i < comboSchema_->count(); ++i) {
        // The comparison is exact: "Radix" and "radix" count as two different names.
        if (comboSchema_->itemText(i) != name) continue;
        MsgBox(e ? QStringLiteral("A layout type with the name ") + name +
                       QStringLiteral(" already exists. Please use another name")
                 : QStringLiteral("Eine Darstellungsart mit dem Namen ") + name +
                       QStringLiteral(" existiert schon. Bitte einen anderen Namen eingeben"),
               plat::vbOKOnly,
               T(e, "Name für neue Darstellungsart nicht eindeutig", "Name for layout type not unique"));
        inpNameNeu_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The new layout starts as a copy of what the catalogue holds for the layout shown; the
    // changes not yet stored go into the new layout, the one shown keeps its stored state.
    if (gezeigt_ != 0) Config_Darstellungen.Find_ID(gezeigt_);
    const long neu = Config_Darstellungen.Insert(name);
    // Nothing has been added to the list at this point, so a failed insert leaves the dialog on
    // the old layout with its changes pending.
    if (neu == 0 || !Config_Darstellungen.Write_Data()) return;
    comboSchema_->addItem(name, QVariant::fromValue<qint64>(neu));
    comboSchema_->setCurrentIndex(comboSchema_->count() - 1);
    // Must come before Write_Darstellung, which stores into gezeigt_. If layout 3 is shown with
    // changes and the new one gets id 7, the changes go into 7. Without changes the call stores
    // nothing and 7 stays a plain copy.
    gezeigt_ = neu;
    Write_Darstellung();
    // Loads the new layout back from the catalogue, so the widgets show what it holds.
    Update_Darstellung();
    inpNameNeu_->clear();
    comEinfuegen_->setEnabled(false);
    changed_ = false;
}

void Form::Com_delete_Click() {
    const int pos = comboSchema_->currentIndex();
    if (pos < 0) return;
    const QString name = comboSchema_->itemText(pos);
    const long id = comboSchema_->itemData(pos).toLongLong();
    const bool e = morvalen::settings::Englisch();
    // The protection goes by the exact name, which is the same word in both languages, and not by
    // the id.
    if (name == QStringLiteral("Standard")) {
        MsgBox(T(e, "Die Darstellungsrt 'Standard' kann nicht gelöscht werden",
                 "Layout type 'Standard' can not be deleted"),
               plat::vbOKOnly, T(e, "Darstellungsart", "Layout type"));
        return;
    }
    if (!plat::Frage_vor_Verlust(e ? QStringLiteral("Delete layout type '") + name + QStringLiteral("'?")
                                   : QStringLiteral("Darstellungsart '") + name + QStringLiteral("' löschen ?"),
                                 T(e, "Darstellungsart löschen", "Delete layout type")))
        return;
    const QString nichtGeloescht =
        e ? QStringLiteral("Layout type can not be deleted because a horoscope type is still using it")
          : QStringLiteral("Darstellung kann nicht gelöscht werden, da von einer ") +
                QStringLiteral("Horoskopart noch darauf referenziert wird");
    const QString titel = T(e, "Darstellung nicht gelöscht", "Layout type not deleted");
    // A horoscope file held read-only as damaged keeps the layout: that, not that it is in use.
    if (Schaden_melden(titel)) return;
    // Use is checked first, and Loeschen is not called at all for a layout still in use; a failed
    // deletion gives the same message.
    if (Config_Darstellungen.Verwendet(id) || !Config_Darstellungen.Loeschen(id)) {
        // Nothing was deleted: the layout and its aspect rows stand as they were.
        MsgBox(nichtGeloescht, plat::vbOKOnly, titel);
        return;
    }
    comboSchema_->removeItem(pos);
    // Removing the entry can make the list select a neighbour whose settings are not loaded, so
    // the selection is cleared.
    comboSchema_->setCurrentIndex(-1);
    // The widgets still show the deleted layout's values; with 0 here Write_Darstellung cannot
    // store them anywhere.
    gezeigt_ = 0;
    changed_ = false;
}

void Show(QWidget* parent) {
    // The form lives on the stack, and exec returns only after it is closed, so it needs no other
    // owner.
    Form f(parent);
    f.exec();
}

}  // namespace Conf_Darstellungen
