/*
 * Lets the user enter or edit a progression or solar-arc direction and hands the result over in
 * the shared chart Horoskop_akt. The constructor builds the fields, connects them and ends with
 * Oeffnen, which looks up the chart's kind and fills the fields from the stored chart or, for a
 * new one, from the base chart's name. While the user types, the event filter checks a changed
 * date on leaving its field and moves the focus on Enter. Com_OK_Click repeats the checks for the
 * whole form and writes to Horoskop_akt only when all of them have passed, because the computation
 * that follows reads its input from there.
 */
#include "entry/Datein_Progressiv.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "config/DateTime.h"
#include "config/clCHoroskopart.h"
#include "entry/Dialogbau.h"
#include "entry/EntryHooks.h"
#include "horoscope/clHoroskop.h"

using namespace morvalen::entry;

namespace Datein_Progressiv {

Form::Form(QWidget* parent) : Eingabedialog(parent, QStringLiteral("Datein_Progressiv")) {
    label2_ = Benannt<QLabel>(QStringLiteral("Label2"), this);
    inpName_ = Feld(QStringLiteral("Inp_Name"), this);
    labDatum_ = Benannt<QLabel>(QStringLiteral("Lab_Datum"), this);
    inpDatum_ = Feld(QStringLiteral("Inp_Datum"), this);
    optProgressiv_ = Benannt<QRadioButton>(QStringLiteral("Opt_Progressiv"), this);
    optRegressiv_ = Benannt<QRadioButton>(QStringLiteral("Opt_Regressiv"), this);
    optProgressiv_->setChecked(true);
    chkSave_ = Benannt<QCheckBox>(QStringLiteral("chk_Save"), this);
    comOK_ = OK_Knopf(QStringLiteral("Com_OK"), this);
    comCancel_ = Abbruch_Knopf(QStringLiteral("Com_Cancel"), this);

    Spalte(this, {Raster({{label2_, inpName_}, {labDatum_, inpDatum_}}), Reihe({optProgressiv_, optRegressiv_}),
                  chkSave_, Reihe({}, {comOK_, comCancel_})});

    // Only these two widgets pass through eventFilter. Enter on the regressive option therefore
    // gets the dialog's ordinary key handling.
    inpDatum_->installEventFilter(this);
    optProgressiv_->installEventFilter(this);
    // textChanged also fires when code sets the text, so filling the date in Oeffnen raises the
    // flag too. That does no harm, since the field's next FocusIn clears it.
    connect(inpDatum_, &QLineEdit::textChanged, this, [this] { datumGeaendert_ = true; });
    connect(comOK_, &QPushButton::clicked, this, [this] { Com_OK_Click(); });

    // Has to stay last: Oeffnen writes to nearly all the widgets created above.
    Oeffnen();
}

void Form::Init_Language() {
    englisch_ = Englisch();
    const bool e = englisch_;
    // The name label, the direction options and OK read the same in both languages.
    label2_->setText(QStringLiteral("Name "));
    optProgressiv_->setText(QStringLiteral("Progressiv"));
    optRegressiv_->setText(QStringLiteral("Regressiv"));
    comOK_->setText(QStringLiteral("OK"));
    labDatum_->setText(e ? QStringLiteral("Date") : QStringLiteral("Datum"));
    comCancel_->setText(e ? QStringLiteral("Cancel") : QStringLiteral("Abbruch"));
    chkSave_->setText(e ? QStringLiteral("Store horoscope in database")
                        : QStringLiteral("Horoskop in Datenbank speichern"));
    inpDatum_->setToolTip(QStringLiteral("Format: ") + DateTime::Get_Datumsmaske());
    // The window title depends on the kind, so it is set only once the kind is known. The captions
    // above do not need it and are in place even when the lookup fails.
    if (!artGefunden_) return;
    const bool dir = Config_Horoskopart.Name_kurz() == QLatin1String("DIR");
    if (dir)
        setWindowTitle(e ? QStringLiteral("Data entry for heliac arc direction")
                         : QStringLiteral("Dateneingabe für Sonnenbogendirektion"));
    else
        setWindowTitle(e ? QStringLiteral("Data entry for Progression")
                         : QStringLiteral("Dateneingabe für Progression"));
}

// Init_Language runs twice: first for the captions and englisch_, which the lookup's error message
// uses, then again for the title that needs the kind found. If the lookup fails, the fields stay
// unfilled and OK ends at its first test.
void Form::Oeffnen() {
    Init_Language();
    if (!Art_suchen(englisch_, QStringLiteral("Horoscpe type not found; Typ_ID="),
                    englisch_ ? QStringLiteral("Error") : QStringLiteral("Eingabefehler")))
        return;
    Init_Language();
    chkSave_->setVisible(true);
    chkSave_->setEnabled(true);
    Set_HelpContextID(this, Config_Horoskopart.Name_kurz() == QLatin1String("DIR") ? 20140 : 20130);
    // This is the default from the kind's configuration. For a stored chart it is replaced below
    // by the chart's own state.
    chkSave_->setChecked(static_cast<int>(Config_Horoskopart.ParameterN(Art_Par_Speichern)) == 1);

    const clHoroskop& h = Horoskop_akt;
    if (h.id() != 0) {
        inpName_->setText(h.Name());
        inpDatum_->setText(DateTime::FormatDatumstring(h.Jahr(), h.Monat(), h.Tag()));
        (h.Ort() == QLatin1String("progressiv") ? optProgressiv_ : optRegressiv_)->setChecked(true);
        // Folder 9999 is the one that shows the box cleared; a chart in any other folder opens
        // with it ticked.
        chkSave_->setChecked(h.Ordner_ID() != 9999);
    } else {
        // A new chart is offered the base chart's name, or an empty one if reference 1 is missing.
        // The date has no default and must be typed.
        const clHoroskop* basis = h.Referenz_ohne_Meldung(1);
        inpName_->setText(basis ? basis->Name() : QString());
        inpDatum_->clear();
    }
    inpName_->selectAll();
}

bool Form::eventFilter(QObject* watched, QEvent* e) {
    if (watched == inpDatum_ && e->type() == QEvent::FocusIn) {
        // Only changes made during this stay in the field count, so tabbing through an untouched
        // date, even an empty one, triggers no check.
        datumGeaendert_ = false;
    } else if (watched == inpDatum_ && e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Switching to another window or opening a popup is not leaving the field, and a check
        // already under way must not start a second one.
        if (datumGeaendert_ && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            !FeldPruefung::aktiv()) {
            QString text = inpDatum_->text();
            int jahr = 0, monat = 0, tag = 0;
            if (DateTime::Check_Datumstring(text, jahr, monat, tag)) {
                inpDatum_->setText(text);
            } else {
                // Refused without a message: the date keeps the focus, its text selected.
                inpDatum_->setFocus(Qt::OtherFocusReason);
                inpDatum_->selectAll();
                // Swallowing the event keeps the line edit from handling a loss of focus that has
                // just been undone.
                return true;
            }
        }
    } else if (e->type() == QEvent::KeyPress) {
        // Returning true for Enter keeps the key from reaching the dialog, where it could press
        // the default button before the direction has been chosen. Moving the focus off the date
        // also sends that field a FocusOut, so a changed date is checked on the way.
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter walks from the date to the direction and from there to OK.
            if (watched == inpDatum_) {
                optProgressiv_->setFocus(Qt::TabFocusReason);
                return true;
            }
            if (watched == optProgressiv_) {
                comOK_->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return Eingabedialog::eventFilter(watched, e);
}

void Form::Com_OK_Click() {
    // Without its kind the chart cannot be computed.
    if (Ohne_Art_abbrechen()) return;
    const bool e = englisch_;
    const QString titel = e ? QStringLiteral("Error") : QStringLiteral("Eingabefehler");
    if (inpName_->text().isEmpty()) {
        fehler(e ? QStringLiteral("Please enter a name") : QStringLiteral("Bitte Name eingeben"), titel, inpName_);
        return;
    }
    QString datum = inpDatum_->text();
    int jahr = 0, monat = 0, tag = 0;
    // The check on leaving the field skips an unchanged date, so a new chart whose date was never
    // touched is first tested here.
    if (!DateTime::Check_Datumstring(datum, jahr, monat, tag)) {
        fehler(e ? QStringLiteral("Invalid Date") : QStringLiteral("Datum ungültig"), titel, inpDatum_, true);
        return;
    }
    const long typ = Horoskop_akt.Typ_ID();
    if (!Name_pruefen(inpName_, typ, chkSave_->isChecked(), titel, e,
                      QStringLiteral("A horoscope with this name already exists, please choose another name")))
        return;
    // Clock time, summer time and houses are the base chart's.
    const clHoroskop* basis = Horoskop_akt.Referenz_ohne_Meldung(1);
    // Find_ID must come first: it sets the shared Config_Horoskopart to this chart's kind, and
    // Name_kurz then reads from that record.
    const bool dir = Config_Horoskopart.Find_ID(typ) == 1 && Config_Horoskopart.Name_kurz() == QLatin1String("DIR");

    clHoroskop& h = Horoskop_akt;
    h.Tag(tag);
    h.Monat(monat);
    h.Jahr(jahr);
    h.Name(inpName_->text());
    // The place field carries the direction. Oeffnen compares it with "progressiv" to restore the
    // option, so the word must not follow the dialog language.
    h.Ort(optProgressiv_->isChecked() ? QStringLiteral("progressiv") : QStringLiteral("regressiv"));
    h.Land(!dir ? QStringLiteral("Progression") : e ? QStringLiteral("Direction") : QStringLiteral("Direktion"));
    // Without a base chart these three values stay as Horoskop_akt already had them.
    if (basis) {
        h.zeit(basis->zeit());
        h.Sommerzeit(basis->Sommerzeit());
        h.Haeusersystem_ID(basis->Haeusersystem_ID());
    }

    Rechnen_und_schliessen(typ, chkSave_);
}

void Show(QWidget* parent) { Modal_zeigen<Form>(parent); }

}  // namespace Datein_Progressiv
