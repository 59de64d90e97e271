/*
 * Asks for one year in a modal dialog and hands the answer back through a global instead of a
 * return value. The constructor resets that global, a successful OK is the one step that stores a
 * year in it, and callers read it once the dialog has closed. The refusal message is a free
 * function, so other year dialogs can show the same text.
 */
#include "wheel/FormJahr.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "entry/Dialogbau.h"
#include "entry/EntryHooks.h"
#include "horoscope/DerivedMath.h"
#include "platform/Messages.h"

namespace morvalen::wheel {

using morvalen::entry::Benannt;
using morvalen::entry::Knopf;

// The cancel value 32767 lies outside the accepted years (-999 to 2999), so it cannot be mistaken
// for an entry.
int FormJahr_Jahr = kKein_Jahr;

FormJahr::FormJahr(QWidget* parent) : QDialog(parent) {
    morvalen::entry::Dialog_einrichten(this, QStringLiteral("FormJahr"));
    // Whatever way the dialog is left, only OK sets a year.
    FormJahr_Jahr = kKein_Jahr;

    label1_ = Benannt<QLabel>(QStringLiteral("Label1"), this);
    inpJahr_ = morvalen::entry::Feld(QStringLiteral("Inp_Jahr"), this);
    comOK_ = Knopf(QStringLiteral("Com_OK"), this);
    comCancel_ = Knopf(QStringLiteral("Com_Cancel"), this);
    comOK_->setDefault(true);
    QFont fett(QStringLiteral("MS Sans Serif"));
    fett.setPointSizeF(8.25);
    fett.setBold(true);
    comOK_->setFont(fett);
    comCancel_->setFont(fett);
    comOK_->setText(QStringLiteral("OK"));

    auto* zeile = new QHBoxLayout;
    zeile->addWidget(label1_);
    zeile->addWidget(inpJahr_);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(comOK_);
    knoepfe->addWidget(comCancel_);
    auto* top = new QVBoxLayout(this);
    top->addLayout(zeile);
    top->addLayout(knoepfe);
    // Ties the window to its layout's size hint, so it follows the length of the texts and cannot
    // be resized by hand.
    top->setSizeConstraint(QLayout::SetFixedSize);

    connect(comOK_, &QPushButton::clicked, this, [this] { Com_OK_Click(); });
    connect(comCancel_, &QPushButton::clicked, this, [this] {
        FormJahr_Jahr = kKein_Jahr;
        reject();
    });

    inpJahr_->setText(QString::number(QDate::currentDate().year()));
    // Must come after the label and buttons exist, since it writes to them.
    Init_Language();
}

void FormJahr::Init_Language() {
    englisch_ = morvalen::entry::Englisch();
    const bool e = englisch_;
    setWindowTitle(e ? QStringLiteral("Full- and Newmoons") : QStringLiteral("Voll- und Neumonde"));
    label1_->setText(e ? QStringLiteral("Calculations for year:") : QStringLiteral("Berechnung für Jahr:"));
    comCancel_->setText(e ? QStringLiteral("Cancel") : QStringLiteral("Abbruch"));
}

void FormJahr::Com_OK_Click() {
    int jahr = 0;
    // Reads into a local, so a refused entry leaves the global at the cancel value.
    if (morvalen::horoscope::Lunationsjahr_lesen(inpJahr_->text(), jahr)) {
        FormJahr_Jahr = jahr;
        accept();
        return;
    }
    Meldung_Ungueltiges_Jahr(englisch_);
    inpJahr_->setFocus(Qt::OtherFocusReason);
}

void Meldung_Ungueltiges_Jahr(bool englisch) {
    morvalen::platform::MsgBox(
        (englisch ? QStringLiteral("Invalid year") : QStringLiteral("Ungültiges Jahr")) + QStringLiteral("\n\n") +
            morvalen::entry::Jahresbereich(englisch, morvalen::horoscope::kLunationsjahr_min,
                                           morvalen::horoscope::kLunationsjahr_max),
        morvalen::platform::vbOKOnly, englisch ? QStringLiteral("Data entry error") : QStringLiteral("Eingabefehler"));
}

void Zeige_FormJahr(QWidget* parent) {
    // The dialog dies on return; the year outlives it in the global.
    FormJahr dialog(parent);
    dialog.exec();
}

}  // namespace morvalen::wheel
