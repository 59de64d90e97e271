/*
 * Lets the user name a synastry and pick its two radix charts, then writes them to the shared
 * Horoskop_akt and has it computed. Each radix is held as a pair of entries at the same index, an
 * id and a flag that says whether it has been chosen; Oeffnen fills them from a stored chart,
 * Com_best_Click from the selection dialog. Com_OK_Click goes by the flags and hands over the ids
 * only after the name and both choices have been accepted.
 */
#include "entry/Datein_Synastrie.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "config/clCHoroskopart.h"
#include "entry/Dialogbau.h"
#include "entry/EntryHooks.h"
#include "entry/Radixwahl.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"

using morvalen::platform::MsgBox;
using namespace morvalen::entry;
namespace plat = morvalen::platform;

namespace Datein_Synastrie {

namespace {

const QString KeinRadix = QStringLiteral("kein Radix ausgewählt");

}  // namespace

Form::Form(QWidget* parent) : Eingabedialog(parent, QStringLiteral("Datein_Synastrie")) {
    label2_ = Benannt<QLabel>(QStringLiteral("Label2"), this);
    inpName_ = Feld(QStringLiteral("Inp_Name"), this);
    auto* radix = new QGridLayout;
    // Index 0 stands for radix 1 and index 1 for radix 2, in the arrays as in the object names:
    // Com_best_0 carries the caption "Radix 1". The click handler captures i by value because the
    // loop variable is gone by the time a button is pressed.
    for (int i = 0; i < 2; ++i) {
        comBest_[i] = Knopf(QStringLiteral("Com_best_%1").arg(i), this);
        comBest_[i]->setText(QStringLiteral("Radix %1").arg(i + 1));
        labRad_[i] = Benannt<QLabel>(QStringLiteral("Lab_Rad_%1").arg(i), this);
        radix->addWidget(comBest_[i], i, 0);
        radix->addWidget(labRad_[i], i, 1);
        connect(comBest_[i], &QPushButton::clicked, this, [this, i] { Com_best_Click(i); });
    }
    radix->setColumnStretch(1, 1);
    chkSave_ = Benannt<QCheckBox>(QStringLiteral("chk_Save"), this);
    comOK_ = OK_Knopf(QStringLiteral("Com_OK"), this);
    comCancel_ = Abbruch_Knopf(QStringLiteral("Com_cancel"), this);

    Spalte(this, {Zeile(label2_, inpName_), radix, chkSave_, Reihe({}, {comOK_, comCancel_})});

    connect(comOK_, &QPushButton::clicked, this, [this] { Com_OK_Click(); });

    Oeffnen();
}

void Form::Init_Language() {
    englisch_ = Englisch();
    const bool e = englisch_;
    setWindowTitle(e ? QStringLiteral("Data entry for Synastrie") : QStringLiteral("Dateneingabe für Synastrie"));
    label2_->setText(QStringLiteral("Name "));
    comOK_->setText(QStringLiteral("OK"));
    comCancel_->setText(e ? QStringLiteral("Cancel") : QStringLiteral("Abbruch"));
    chkSave_->setText(e ? QStringLiteral("Store horoskop in database")
                        : QStringLiteral("Horoskop in Datenbank speichern"));
    for (int i = 0; i < 2; ++i)
        comBest_[i]->setToolTip(e ? QStringLiteral("Choose the stored radix %1").arg(i + 1)
                                  : QStringLiteral("Das gespeicherte Radix %1 wählen").arg(i + 1));
}

void Form::Oeffnen() {
    // Both choices start as open, so a new chart cannot pass OK until each button has delivered a
    // radix.
    gewaehlt_ = {false, false};
    Set_HelpContextID(this, 180);
    Init_Language();
    for (QLabel* l : labRad_) l->setText(KeinRadix);
    // The configured default applies to a new chart; a stored one replaces it at the end according
    // to its folder.
    chkSave_->setChecked(Config_Horoskopart.ParameterN(Art_Par_Speichern) == 1);
    const clHoroskop& h = Horoskop_akt;
    if (h.id() <= 0) return;
    // Both references are needed to show the pair. With fewer, the dialog stays open as for a new
    // chart: the name is empty and both radix charts have to be chosen.
    if (h.Max_Referenzhoroskop() < 2) {
        MsgBox(QStringLiteral("Keine zwei Referenzhoroskope gefunden"), plat::vbOKOnly,
               QStringLiteral("Datein_Synastrie.Form_Load"));
        return;
    }
    inpName_->setText(h.Name());
    // References count from 1, the arrays from 0: reference 2 goes to index 1.
    for (int i = 0; i < 2; ++i) {
        const clHoroskop* r = h.Referenz_ohne_Meldung(i + 1);
        labRad_[i]->setText(r ? r->Name() : QString());
        radixId_[i] = r ? r->id() : 0;
        gewaehlt_[i] = true;
    }
    // Folder 9999 shows the box cleared, any other folder shows it ticked.
    chkSave_->setChecked(h.Ordner_ID() != 9999);
}

void Form::Com_best_Click(int index) {
    const Gewaehltes_Radix r = Radix_waehlen(
        this, radixId_[index], QStringLiteral("Com_best_x.Click"),
        englisch_ ? QStringLiteral("Horoskoptype RAD not found") : QStringLiteral("Horoskopart RAD nicht gefunden"));
    // An id of 0 or below means nothing was chosen. The label, id and flag of the earlier choice
    // then stay together unchanged.
    if (r.id <= 0) return;
    labRad_[index]->setText(r.Name);
    radixId_[index] = r.id;
    gewaehlt_[index] = true;
}

// The tests run from top to bottom of the form and stop at the first failure, passing the widget
// concerned to the message. Horoskop_akt is not written until all have passed, so a refused OK
// leaves it as it was.
void Form::Com_OK_Click() {
    const bool e = englisch_;
    const QString titel = e ? QStringLiteral("Data entry") : QStringLiteral("Eingabe unvollständig");
    if (inpName_->text().isEmpty()) {
        fehler(e ? QStringLiteral("Please enter name") : QStringLiteral("Bitte Name eingeben"), titel, inpName_);
        return;
    }
    // The flag decides here, not the id: it is set together with the label the user sees.
    if (!gewaehlt_[0]) {
        fehler(e ? QStringLiteral("Please choose first Radix") : QStringLiteral("Bitte erstes Radix angeben"), titel,
               comBest_[0]);
        return;
    }
    if (!gewaehlt_[1]) {
        fehler(e ? QStringLiteral("Please choose second Radix") : QStringLiteral("Bitte zweites Radix angeben"), titel,
               comBest_[1]);
        return;
    }
    const long typ = Horoskop_akt.Typ_ID();
    if (!Name_pruefen(inpName_, typ, chkSave_->isChecked(), titel, e,
                      QStringLiteral("A horoskop with this name already exists. Please enter anothr name")))
        return;

    // The order matters: Oeffnen reads the charts back as references 1 and 2 and puts them on the
    // buttons in that order.
    Aus_Radixen(Horoskop_akt, inpName_->text(), {radixId_[0], radixId_[1]});

    // Comes last because the computation needs the name and radix charts set just above.
    Rechnen_und_schliessen(typ, chkSave_);
}

void Show(QWidget* parent) { Modal_zeigen<Form>(parent); }

}  // namespace Datein_Synastrie
