/*
 * Shows the dialog that puts a chart together from at least two stored radixes. When it opens,
 * Oeffnen looks up the kind of the shared Horoskop_akt and, if that chart has an id, loads its
 * name, houses and reference charts into the widgets. From then on the list widget is the working
 * copy: an entry shows a radix name and carries its id under Qt::UserRole, and the add and remove
 * buttons edit these entries. Com_OK_Click checks the input, writes it to Horoskop_akt and starts
 * the computation.
 */
#include "entry/Datein_Combin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>
#include <vector>

#include "config/clCHausersystem.h"
#include "config/clCHoroskopart.h"
#include "entry/Dialogbau.h"
#include "entry/EntryHooks.h"
#include "entry/Radixwahl.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/widgets/ComboAdapters.h"

using morvalen::platform::MsgBox;
using namespace morvalen::entry;
namespace plat = morvalen::platform;

namespace Datein_Combin {

Form::Form(QWidget* parent) : Eingabedialog(parent, QStringLiteral("Datein_Combin")) {
    label2_ = Benannt<QLabel>(QStringLiteral("Label2"), this);
    inpName_ = Feld(QStringLiteral("Inp_Comb_Name"), this);
    frame_ = Benannt<QGroupBox>(QStringLiteral("Frame1"), this);
    liste_ = Benannt<QListWidget>(QStringLiteral("List_Einzelhoroskope"), frame_);
    comAdd_ = Knopf(QStringLiteral("Com_add_best"), frame_);
    comLoeschen_ = Knopf(QStringLiteral("Com_loeschen"), frame_);
    std::tie(chkHaeuser_, comboHaeusersystem_) = Haeuserwahl(this);
    chkSave_ = Benannt<QCheckBox>(QStringLiteral("chk_Save"), this);
    comOK_ = OK_Knopf(QStringLiteral("Com_OK"), this);
    comCancel_ = Abbruch_Knopf(QStringLiteral("Com_cancel"), this);

    auto* listenKnoepfe = new QHBoxLayout;
    listenKnoepfe->addWidget(comAdd_);
    listenKnoepfe->addWidget(comLoeschen_);
    auto* frameLayout = new QVBoxLayout(frame_);
    frameLayout->addWidget(liste_);
    frameLayout->addLayout(listenKnoepfe);
    Spalte(this, {Zeile(label2_, inpName_), frame_, Reihe({chkHaeuser_, comboHaeusersystem_}), chkSave_,
                  Reihe({}, {comOK_, comCancel_})});

    connect(comAdd_, &QPushButton::clicked, this, [this] { Com_add_best_Click(); });
    connect(comLoeschen_, &QPushButton::clicked, this, [this] { Com_loeschen_Click(); });
    // For a new chart the remove button starts disabled; the first click on an entry enables it.
    connect(liste_, &QListWidget::itemClicked, this, [this] { comLoeschen_->setEnabled(true); });
    connect(comOK_, &QPushButton::clicked, this, [this] { Com_OK_Click(); });

    // Comes last because it fills and switches the widgets created above.
    Oeffnen();
}

// Also stores the language in englisch_, which the other methods read for their messages, so it
// has to run before any of them.
void Form::Init_Language() {
    englisch_ = Englisch();
    const bool e = englisch_;
    // Every short name other than COM gets the Composit title.
    if (Config_Horoskopart.Name_kurz() == QLatin1String("COM"))
        setWindowTitle(e ? QStringLiteral("Data entry for Combin") : QStringLiteral("Dateneingabe für Combin"));
    else
        setWindowTitle(e ? QStringLiteral("Data entry for Composit") : QStringLiteral("Dateneingabe für Komposit"));
    label2_->setText(QStringLiteral("Name "));
    frame_->setTitle(e ? QStringLiteral("List of horoscopes") : QStringLiteral("Einzelhoroskope"));
    comAdd_->setText(e ? QStringLiteral("add Radix") : QStringLiteral("Radix hinzufügen"));
    comLoeschen_->setText(e ? QStringLiteral("remove Radix") : QStringLiteral("Radix löschen"));
    chkHaeuser_->setText(e ? QStringLiteral("Houses") : QStringLiteral("Häuser"));
    comOK_->setText(QStringLiteral("OK"));
    comCancel_->setText(e ? QStringLiteral("Cancel") : QStringLiteral("Abbruch"));
    chkSave_->setText(e ? QStringLiteral("Store horoscope in database")
                        : QStringLiteral("Horoskop in Datenbank speichern"));
    comAdd_->setToolTip(e ? QStringLiteral("Add a stored radix to the list")
                          : QStringLiteral("Ein gespeichertes Radix in die Liste aufnehmen"));
    comLoeschen_->setToolTip(e ? QStringLiteral("Remove the selected radix from the list")
                               : QStringLiteral("Das gewählte Radix aus der Liste entfernen"));
}

void Form::Oeffnen() {
    Set_HelpContextID(this, 170);
    Init_Language();
    // Takes englisch_, hence the first Init_Language before it. If it fails, the dialog has its
    // texts, but house systems, save default and chart data are not loaded.
    if (!Art_suchen(englisch_, QStringLiteral("Horoscpe type not found; Typ_ID="),
                    QStringLiteral("Datein_Combin.Form")))
        return;
    // Repeated because the window title follows Config_Horoskopart, which is to be read once the
    // kind has been found.
    Init_Language();
    const long typ = Horoskop_akt.Typ_ID();
    plat::ComboBoxTarget haeuser(comboHaeusersystem_);
    Config_Hausersystem.Fill_Combo(haeuser, typ);
    // Only the default of the kind: for a chart with an id, Get_Com_To_Form below sets the box
    // again, so this has to come first.
    chkSave_->setChecked(Config_Horoskopart.ParameterN(Art_Par_Speichern) == 1);
    comAdd_->setEnabled(true);
    // Id 0 stands for a new chart and gives an empty form with houses switched on.
    if (Horoskop_akt.id() != 0) {
        comLoeschen_->setEnabled(true);
        Get_Com_To_Form();
    } else {
        comLoeschen_->setEnabled(false);
        inpName_->clear();
        liste_->clear();
        chkHaeuser_->setChecked(true);
        comboHaeusersystem_->setVisible(true);
    }
}

void Form::Get_Com_To_Form() {
    const clHoroskop& h = Horoskop_akt;
    inpName_->setText(h.Name());
    const long hs = h.Haeusersystem_ID();
    // An unknown house system is reported, but loading goes on with the list and the save box.
    if (!Haeuser_zeigen(chkHaeuser_, comboHaeusersystem_, hs))
        MsgBox((englisch_ ? QStringLiteral("Houses system not found ID=")
                          : QStringLiteral("Häusersystem nicht gefunden ID=")) +
                   QString::number(hs),
               plat::vbOKOnly, englisch_ ? QStringLiteral("Error") : QStringLiteral("Fehler"));
    liste_->clear();
    for (int rf = 1; rf <= h.Max_Referenzhoroskop(); ++rf) {
        // References count from 1, and one that yields no chart is skipped. With two references
        // and one of them null, the list holds a single entry, and Com_OK_Click refuses it until
        // another is added.
        const clHoroskop* r = h.Referenz_ohne_Meldung(rf);
        if (!r) continue;
        auto* item = new QListWidgetItem(r->Name(), liste_);
        item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(r->id()));
    }
    // Folder 9999 clears the box, any other folder ticks it.
    chkSave_->setChecked(h.Ordner_ID() != 9999);
}

void Form::Com_add_best_Click() {
    const Gewaehltes_Radix r =
        Radix_waehlen(this, 0, QStringLiteral("Com_add_best.Click"), QStringLiteral("Horoskopart RAD nicht gefunden"));
    // An id of 0 or below means no radix was chosen; the list stays as it is.
    if (r.id <= 0) return;
    // Passing the list as parent appends the item and makes the list its owner.
    auto* item = new QListWidgetItem(r.Name, liste_);
    item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(r.id));
}

void Form::Com_loeschen_Click() {
    const int i = liste_->currentRow();
    // The row test comes first because currentItem() is null when there is no current row. The
    // selection is tested as well, since Qt can keep a current row that is not selected.
    if (i < 0 || i >= liste_->count() || !liste_->currentItem()->isSelected()) {
        MsgBox(englisch_ ? QStringLiteral("Please select a horoscpe from the list to delete")
                         : QStringLiteral("Kein Einzelhoroskop zum Löschen ausgewählt"),
               plat::vbOKOnly, englisch_ ? QStringLiteral("Error") : QStringLiteral("Fehler"));
        return;
    }
    // takeItem hands ownership back to the caller, so the item has to be deleted here.
    delete liste_->takeItem(i);
    // No entry is selected afterwards: the next removal asks for one.
    liste_->setCurrentRow(-1);
}

// The checks run in the order kind, name, number of entries, name conflict. A failed one returns
// before this method writes to Horoskop_akt, so the chart takes over the form's values together or
// not at all.
void Form::Com_OK_Click() {
    // Without its kind the chart cannot be computed.
    if (Ohne_Art_abbrechen()) return;
    const bool e = englisch_;
    const QString titel = e ? QStringLiteral("Input required") : QStringLiteral("Eingabe unvollständig");
    if (inpName_->text().isEmpty()) {
        fehler(e ? QStringLiteral("Please enter a name") : QStringLiteral("Bitte Name eingeben"), titel, inpName_);
        return;
    }
    if (liste_->count() < 2) {
        fehler(e ? QStringLiteral("At least two horoscopes are required in the list")
                 : QStringLiteral("Es müssen mindestens zwei Einzelhoroskope angegeben sein"),
               titel, nullptr);
        return;
    }
    const long typ = Horoskop_akt.Typ_ID();
    // Gets the state of the save box along with the name and the kind.
    if (!Name_pruefen(inpName_, typ, chkSave_->isChecked(), titel, e,
                      QStringLiteral("A horoscope with this name already exists, please choose another name")))
        return;

    clHoroskop& h = Horoskop_akt;
    std::vector<long> radixe;
    for (int i = 0; i < liste_->count(); ++i) radixe.push_back(liste_->item(i)->data(Qt::UserRole).toLongLong());
    Aus_Radixen(h, inpName_->text(), radixe);
    // Taken from the form rather than from the radixes, and set before the computation below
    // starts.
    h.Haeusersystem_ID(Haeusersystem_der_Eingabe(chkHaeuser_, comboHaeusersystem_, typ));

    Rechnen_und_schliessen(typ, chkSave_);
}

void Show(QWidget* parent) { Modal_zeigen<Form>(parent); }

}  // namespace Datein_Combin
