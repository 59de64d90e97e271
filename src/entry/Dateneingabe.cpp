/*
 * Runs the form that enters or edits one chart held in the global Horoskop_akt: name, date, time,
 * place, summer time and house system. Opening fills the fields from the chart when its id is not
 * 0 and starts them blank otherwise. An event filter checks a field as the focus leaves it, while
 * signal handlers track whether something changed and whether date or time need a new check. A
 * place goes into Horoskop_akt as soon as it is looked up; the other entries wait in the widgets
 * until OK has checked them. Code that sets the place text must set ortId_ afterwards, because a
 * text change clears it.
 */
#include "entry/Dateneingabe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>

#include "config/DateTime.h"
#include "config/clCHausersystem.h"
#include "config/clCHoroskopart.h"
#include "dbcore/DBService2_Orte.h"
#include "dbcore/Db.h"
#include "dbcore/ServiceDb.h"
#include "entry/Dialogbau.h"
#include "entry/Eingabehilfen.h"
#include "entry/EntryHooks.h"
#include "entry/OrteZugriff.h"
#include "entry/Sommerzeit.h"
#include "entry/fAlt_Timezone.h"
#include "entry/fOrteList.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/plain/BasicText.h"
#include "platform/widgets/CenterForm.h"
#include "platform/widgets/ComboAdapters.h"

using morvalen::platform::MsgBox;
using namespace morvalen::entry;
namespace plat = morvalen::platform;
namespace basic = morvalen::basic;

namespace Dateneingabe {

namespace {

// Uses the same HH:mm:ss pattern that OK parses, so a filled-in time reads back unchanged: five
// past seven becomes 07:05:00.
QString zeitText(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

}  // namespace

// Builds the widgets first, then the layouts, then the event filters and signal connections, and
// fills the form last. Filling by Oeffnen therefore already triggers the textChanged handlers,
// which is why Oeffnen and Fill_Daten set the flags at their end.
Form::Form(QWidget* parent) : Eingabedialog(parent, QStringLiteral("Dateneingabe")) {
    // Only a stored chart is centred (the window of a new one keeps its place).
    zentrieren_ = false;

    label1_ = Benannt<QLabel>(QStringLiteral("Label1"), this);
    label2_ = Benannt<QLabel>(QStringLiteral("Label2"), this);
    inpName_ = Feld(QStringLiteral("Inp_Name"), this);
    labDatum_ = Benannt<QLabel>(QStringLiteral("Lab_Datum"), this);
    inpDatum_ = Feld(QStringLiteral("Inp_Datum"), this);
    labZeit_ = Benannt<QLabel>(QStringLiteral("Lab_Zeit"), this);
    inpZeit_ = Feld(QStringLiteral("Inp_Zeit"), this);

    frameOrt_ = Benannt<QGroupBox>(QStringLiteral("Frame_Ort"), this);
    comOrt_ = Knopf(QStringLiteral("comOrt"), frameOrt_);
    inpOrt_ = Feld(QStringLiteral("Inp_Ort"), frameOrt_);
    ort_.anlegen(frameOrt_, {QStringLiteral("Label_Land"), QStringLiteral("Label_Laenge"),
                             QStringLiteral("Label_Breite"), QStringLiteral("Label_Zeitzone")});
    comAltZeitzone_ = Knopf(QStringLiteral("Com_Alt_Zeitzone"), frameOrt_);
    cmdI_ = Knopf(QStringLiteral("cmdI"), frameOrt_);
    cmdI_->setText(QStringLiteral("i"));
    auto* ortGrid = new QGridLayout(frameOrt_);
    ortGrid->addWidget(comOrt_, 0, 0);
    ortGrid->addWidget(inpOrt_, 0, 1, 1, 2);
    // The four place details take grid rows 1 to 4, between the place line in row 0 and the time
    // zone buttons in row 5. A fifth detail would need that button row moved down.
    for (int i = 0; i < 4; ++i) {
        ortGrid->addWidget(ort_.titel[i], i + 1, 0);
        ortGrid->addWidget(ort_.werte()[i], i + 1, 1, 1, 2);
    }
    // The width is taken from the height hint to make the button square; the hint is read after
    // the caption is set.
    cmdI_->setFixedWidth(cmdI_->sizeHint().height());
    ortGrid->addLayout(Reihe({}, {comAltZeitzone_, cmdI_}), 5, 0, 1, 3);
    ortGrid->setColumnStretch(1, 1);

    chkSommerzeit_ = Benannt<QCheckBox>(QStringLiteral("Chk_Sommerzeit"), this);
    inpSommerStd_ = Feld(QStringLiteral("Inp_Sommer_Std"), this);
    // Ticking summer time by hand on a new chart thus starts with one hour. The text stays in the
    // field while it is hidden.
    inpSommerStd_->setText(QStringLiteral("1"));
    inpSommerStd_->setMaximumWidth(40);
    labStunden_ = Benannt<QLabel>(QStringLiteral("Lab_Stunden"), this);
    chkHaeuser_ = Benannt<QCheckBox>(QStringLiteral("Chk_Haeuser"), this);
    comboHaeusersystem_ = Benannt<QComboBox>(QStringLiteral("Combo_Haeusersystem"), this);
    comJetzt_ = Knopf(QStringLiteral("Com_Jetzt"), this);
    comOK_ = OK_Knopf(QStringLiteral("com_OK"), this);
    comCancel_ = Abbruch_Knopf(QStringLiteral("com_Cancel"), this);
    chkSave_ = Benannt<QCheckBox>(QStringLiteral("chk_Save"), this);

    auto* kopf = new QGridLayout;
    kopf->addWidget(label1_, 0, 0);
    kopf->addWidget(label2_, 0, 1);
    kopf->addWidget(inpName_, 1, 1, 1, 3);
    kopf->addWidget(labDatum_, 2, 0);
    kopf->addWidget(inpDatum_, 2, 1);
    kopf->addWidget(labZeit_, 2, 2);
    kopf->addWidget(inpZeit_, 2, 3);
    Spalte(this,
           {kopf, frameOrt_, Reihe({chkSommerzeit_, inpSommerStd_, labStunden_}, {chkHaeuser_, comboHaeusersystem_}),
            chkSave_, Reihe({comJetzt_}, {comOK_, comCancel_})});

    // Only widgets with this filter get their entry value remembered and their text checked on
    // leaving, so a new input field that needs either has to join this list and the branches of
    // Feld_betreten and Feld_verlassen.
    for (QLineEdit* e : {inpName_, inpDatum_, inpZeit_, inpOrt_, inpSommerStd_}) e->installEventFilter(this);
    comboHaeusersystem_->installEventFilter(this);

    // textChanged also fires when code sets a different text, so a date filled in by the program
    // is marked for checking just like a typed one.
    connect(inpDatum_, &QLineEdit::textChanged, this, [this] {
        changed_ = true;
        datumPruefen_ = true;
    });
    connect(inpZeit_, &QLineEdit::textChanged, this, [this] {
        changed_ = true;
        zeitPruefen_ = true;
    });
    // The id belongs to the text that was last looked up. Changing a single letter makes it 0,
    // which forces OK to look the place up again before it accepts it.
    connect(inpOrt_, &QLineEdit::textChanged, this, [this] { ortId_ = 0; });
    connect(inpSommerStd_, &QLineEdit::textChanged, this, [this] { changed_ = true; });
    // clicked comes only from the user and not from setChecked, so code that ticks the box itself
    // has to call Sommer_setzen too.
    connect(chkSommerzeit_, &QCheckBox::clicked, this, [this](bool an) {
        Sommer_setzen(an);
        changed_ = true;
    });
    connect(chkHaeuser_, &QCheckBox::clicked, this, [this](bool an) {
        Haeuser_setzen(an);
        changed_ = true;
    });
    // activated also fires when the user picks the entry that was already chosen; comparing with
    // the id noted on entering the box keeps that from counting as a change.
    connect(comboHaeusersystem_, &QComboBox::activated, this, [this] {
        if (comboHaeusersystem_->currentData().toLongLong() != haeuserBeimEintritt_) changed_ = true;
    });
    connect(comOrt_, &QPushButton::clicked, this, [this] { Ortswahl(); });
    connect(comAltZeitzone_, &QPushButton::clicked, this, [this] { Com_Alt_Zeitzone_Click(); });
    connect(cmdI_, &QPushButton::clicked, this,
            [this] { Show_Help_Keyword(englisch_ ? QStringLiteral("Timezones") : QStringLiteral("Zeitzonen")); });
    connect(comJetzt_, &QPushButton::clicked, this, [this] { Com_Jetzt_Click(); });
    connect(comOK_, &QPushButton::clicked, this, [this] { com_OK_Click(); });

    // Has to stay last: it writes into the widgets created above.
    Oeffnen();
}

QString Form::unbekannt() const { return englisch_ ? QStringLiteral("(unknown)") : QStringLiteral("(unbekannt)"); }
QString Form::einheit() const { return englisch_ ? QStringLiteral("hours") : QStringLiteral("Std"); }

// Can be repeated at will, since it sets captions, tooltips and the help page and leaves the
// entered values alone. The captions follow the kind on which Config_Horoskopart currently stands,
// so it has to run again after that catalogue moves.
void Form::Init_Language() {
    englisch_ = Englisch();
    const bool e = englisch_;
    setWindowTitle((e ? QStringLiteral("Data entry for ") : QStringLiteral("Dateneingabe für ")) +
                   Config_Horoskopart.Name());
    label2_->setText(e ? QStringLiteral("Surname        Forename") : QStringLiteral("Nachname        Vorname"));
    label1_->setText(QStringLiteral("Name"));
    comOrt_->setText(e ? QStringLiteral("Place") : QStringLiteral("Ort"));
    ort_.Titel_setzen(e);
    chkSommerzeit_->setText(e ? QStringLiteral("Daylight saving") : QStringLiteral("Sommerzeit"));
    labStunden_->setText(e ? QStringLiteral("hours") : QStringLiteral("Stunden"));
    chkHaeuser_->setText(e ? QStringLiteral("Houses") : QStringLiteral("Häuser"));
    comCancel_->setText(e ? QStringLiteral("Cancel") : QStringLiteral("Abbruch"));
    comOK_->setText(QStringLiteral("OK"));
    comJetzt_->setText(e ? QStringLiteral("Today") : QStringLiteral("Heute"));
    comAltZeitzone_->setText(e ? QStringLiteral("change timezone") : QStringLiteral("Zeitzone ändern"));
    cmdI_->setToolTip(e ? QStringLiteral("Information about the timezones of countries")
                        : QStringLiteral("Information über die Zeitzonen der Länder"));
    chkSave_->setText(e ? QStringLiteral("Save horoscope in database")
                        : QStringLiteral("Horoskop in Datenbank speichern"));
    inpName_->setToolTip(e ? QStringLiteral("Name of the horoscope") : QStringLiteral("Name des Horoskopes"));
    inpZeit_->setToolTip(e ? QStringLiteral("Time in 24-hours format") : QStringLiteral("Zeit in 24-Stunden Format"));

    // Captions that depend on the kind, and the window's help page.
    const QString kurz = Config_Horoskopart.Name_kurz();
    // Stays 0 for a kind other than the three named below.
    int hilfe = 0;
    if (kurz == QLatin1String("RAD")) {
        labDatum_->setText(e ? QStringLiteral("Date of birth") : QStringLiteral("Geburtsdatum"));
        labZeit_->setText(e ? QStringLiteral("Time of birth") : QStringLiteral("Geburtszeit"));
        frameOrt_->setTitle(e ? QStringLiteral("Place of birth") : QStringLiteral("Geburtsort"));
        hilfe = 20100;
    } else if (kurz == QLatin1String("TRA")) {
        labDatum_->setText(e ? QStringLiteral("Transit date") : QStringLiteral("Transitdatum"));
        labZeit_->setText(e ? QStringLiteral("Transit time") : QStringLiteral("Transitzeit"));
        frameOrt_->setTitle(e ? QStringLiteral("Transit place") : QStringLiteral("Transitort"));
        hilfe = 20110;
    } else if (kurz == QLatin1String("COM")) {
        labDatum_->setText(e ? QStringLiteral("Combine date") : QStringLiteral("Combindatum"));
        labZeit_->setText(e ? QStringLiteral("Combine time") : QStringLiteral("Combinzeit"));
        frameOrt_->setTitle(e ? QStringLiteral("Combine place") : QStringLiteral("Combinort"));
        hilfe = 20120;
    } else {
        labDatum_->setText(QStringLiteral("Geburtsdatum"));
        labZeit_->setText(QStringLiteral("Geburtszeit"));
        frameOrt_->setTitle(QStringLiteral("Geburtsort"));
    }
    Set_HelpContextID(this, hilfe);
    // The placeholder for an unknown place is recognised in both languages and rewritten in the
    // current one; the name of a real country is left as it is.
    if (ort_.land->text() == QLatin1String("(unbekannt)") || ort_.land->text() == QLatin1String("(unknown)"))
        ort_.land->setText(unbekannt());
}

// The chart id decides the path: a stored chart is shown by Fill_Daten, while id 0 gets an empty
// form with summer time off and houses on.
void Form::Oeffnen() {
    Init_Language();
    plat::ComboBoxTarget haeuser(comboHaeusersystem_);
    Config_Hausersystem.Fill_Combo(haeuser, Horoskop_akt.Typ_ID());
    // The kinds catalogue now stands on the chart's kind: its name and captions.
    Init_Language();
    // The default of the chart's kind; for a stored chart Fill_Daten replaces it according to the
    // chart's folder.
    chkSave_->setChecked(Config_Horoskopart.ParameterN(Art_Par_Speichern) == 1);

    if (Horoskop_akt.id() != 0) {
        if (Art_suchen(englisch_, QStringLiteral("Horoscope type not found; Typ_ID="),
                       englisch_ ? QStringLiteral("Error in data") : QStringLiteral("Fehler bei Dateneingabe"))) {
            inpName_->setText(Horoskop_akt.Name());
            Fill_Daten();
            zentrieren_ = true;  // once the window has its size
            inpName_->selectAll();
            QApplication::restoreOverrideCursor();
        }
        return;
    }

    // A new chart starts without the free time shift a chart shown before may have had.
    Horoskop_akt.Alt_Zeitzone(0);
    QString name;
    // A new transit chart starts with the name of its base chart, reference 1. Without that
    // reference the name stays empty, with no message.
    if (Config_Horoskopart.Name_kurz() == QLatin1String("TRA")) {
        if (const clHoroskop* basis = Horoskop_akt.Referenz_ohne_Meldung(1)) name = basis->Name();
    }
    inpName_->setText(name);
    for (QLineEdit* e : {inpDatum_, inpZeit_, inpOrt_}) e->clear();
    ort_.leeren();
    chkSommerzeit_->setChecked(false);
    Sommer_setzen(false);
    chkHaeuser_->setChecked(true);
    Haeuser_setzen(true);
    // Shows the expected date format until a valid date has been entered; Datum_Tooltip then
    // replaces it with the date written out.
    inpDatum_->setToolTip(QStringLiteral("Format: ") + DateTime::Get_Datumsmaske());
    // These resets come after the fields are cleared, because clearing a filled field fires
    // textChanged and would set the flags again. With changed_ false, OK on an untouched new form
    // asks for data.
    changed_ = false;
    datumPruefen_ = false;
    zeitPruefen_ = false;
}

// Copies the chart into the widgets without writing to the chart. The result is 0 in every case.
int Form::Fill_Daten() {
    const clHoroskop& h = Horoskop_akt;
    inpName_->setText(h.Name());
    inpDatum_->setText(DateTime::FormatDatumstring(h.Jahr(), h.Monat(), h.Tag()));
    Datum_Tooltip(h.Jahr(), h.Monat(), h.Tag());
    inpZeit_->setText(zeitText(h.zeit()));
    // Must come before ortId_ is set below: the text change resets the id to 0, and the known
    // place would then be looked up again on OK.
    inpOrt_->setText(h.Ort());
    ort_.zeigen(h.Land(), h.Laenge(), h.Breite(), h.Zeitzone_Kurzname());
    ortId_ = h.Ort_ID();

    // The chart stores summer time as a number of hours, with 0 for none. A stored 2 ticks the box
    // and shows 2 in the hours field; a 0 clears the box and hides the field.
    if (h.Sommerzeit() != 0) {
        chkSommerzeit_->setChecked(true);
        inpSommerStd_->setText(QString::number(h.Sommerzeit()));
        Sommer_setzen(true);
    } else {
        chkSommerzeit_->setChecked(false);
        Sommer_setzen(false);
    }

    const long hs = h.Haeusersystem_ID();
    if (!Haeuser_zeigen(chkHaeuser_, comboHaeusersystem_, hs))
        MsgBox((englisch_ ? QStringLiteral("House system not found ID=")
                          : QStringLiteral("Häusersystem nicht gefunden ID=")) +
                   QString::number(hs),
               plat::vbOKOnly, englisch_ ? QStringLiteral("Error in data") : QStringLiteral("Fehler bei Dateneingabe"));
    // A chart in folder 9999 opens with the box clear, a chart in another folder with it ticked.
    chkSave_->setChecked(h.Ordner_ID() != 9999);
    // Filling the date and time counts as a change: OK at once computes and stores again.
    changed_ = true;
    return 0;
}

// Spells the date out so that day and month can't be confused: day 3, month 7, year 1985 gives 3.,
// the name of the seventh month and 1985.
void Form::Datum_Tooltip(int Jahr, int Monat, int Tag) {
    inpDatum_->setToolTip(QString::number(Tag) + QStringLiteral(". ") + DateTime::Monatsname(Monat) + QLatin1Char(' ') +
                          QString::fromStdString(basic::Format(Jahr, "####")));
}

// Changes visibility only. The tick and the hours text stay as they are, so callers set those
// themselves, and switching the box off and on brings the former hours back.
void Form::Sommer_setzen(bool an) {
    inpSommerStd_->setVisible(an);
    labStunden_->setVisible(an);
}

// As with summer time, hiding the list keeps its selection; whether houses are wanted is told by
// the check box.
void Form::Haeuser_setzen(bool an) { comboHaeusersystem_->setVisible(an); }

// ---- Leaving and entering fields -------------------------------------------------------------

bool Form::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        Feld_betreten(watched);
    } else if (e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Another window taking the focus (a message box, the chooser) is no leaving of the field,
        // and a check that shows its message keeps the others from running underneath it.
        // A refused text keeps the focus: the field does not see itself left (and keeps its selection).
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !FeldPruefung::aktiv() &&
            !Feld_verlassen(watched))
            return true;
    } else if (e->type() == QEvent::MouseButtonDblClick && watched == inpOrt_) {
        // Consuming the double click keeps the line edit from selecting a word in the text the
        // chooser may just have replaced.
        Ortswahl();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

// Notes the value a field has on entry, so that leaving it can tell a real change from merely
// passing through. Text fields are also selected whole, so typing replaces the old content.
void Form::Feld_betreten(QObject* feld) {
    if (feld == inpName_) {
        nameBeimEintritt_ = inpName_->text();
        inpName_->selectAll();
    } else if (feld == inpOrt_) {
        ortBeimEintritt_ = inpOrt_->text();
        inpOrt_->selectAll();
    } else if (feld == inpDatum_ || feld == inpZeit_ || feld == inpSommerStd_) {
        static_cast<QLineEdit*>(feld)->selectAll();
    } else if (feld == comboHaeusersystem_) {
        haeuserBeimEintritt_ = comboHaeusersystem_->currentData().toLongLong();
    }
}

// Returns false only when a date or time is refused; the event filter then withholds the focus
// event from the field. The other fields can be left with whatever they contain.
bool Form::Feld_verlassen(QObject* feld) {
    if (feld == inpName_) {
        if (inpName_->text() != nameBeimEintritt_) changed_ = true;
    } else if (feld == inpDatum_) {
        return Datum_pruefen_verlassen();
    } else if (feld == inpZeit_) {
        return Zeit_pruefen_verlassen();
    } else if (feld == inpOrt_) {
        // The lookup runs only for a text that differs from the one on entry, so tabbing through
        // the field neither repeats it nor discards the place already found.
        if (inpOrt_->text() != ortBeimEintritt_) {
            changed_ = true;
            Check_Ort();
        }
    } else if (feld == inpSommerStd_) {
        // Reduces the entry to its leading number: 2 h becomes 2, and a text without a number
        // becomes 0.
        inpSommerStd_->setText(QString::number(basic::Val(inpSommerStd_->text().toStdString())));
    } else if (feld == comboHaeusersystem_) {
        if (comboHaeusersystem_->currentData().toLongLong() != haeuserBeimEintritt_) changed_ = true;
    }
    return true;
}

namespace {

// Appends the date mask in force, so the message names the format that the check expects.
QString datumFehler(bool e) {
    return (e ? QStringLiteral("Invalid date\n\nUse dateformat: ")
              : QStringLiteral("Geburtsdatum ungültig\n\nDatumsformat: ")) +
           DateTime::Get_Datumsmaske();
}
QString zeitFehler(bool e) {
    return e ? QStringLiteral("Invalid time\n\nTimeformat HH:MM:SS")
             : QStringLiteral("Geburtszeit ungültig\n\nZeitformat HH:MM:SS");
}
QString fehlerTitel(bool e) { return e ? QStringLiteral("Error in data") : QStringLiteral("Fehler bei Dateneingabe"); }

}  // namespace

// Lets an empty date pass, because the user may fill the fields in any order; OK is what insists
// on one. A text not changed since its last check passes as well.
bool Form::Datum_pruefen_verlassen() {
    if (inpDatum_->text().isEmpty() || !datumPruefen_) return true;
    QString text = inpDatum_->text();
    int jahr = 0, monat = 0, tag = 0;
    if (DateTime::Check_Datumstring(text, jahr, monat, tag)) {
        // Writing the text back can fire textChanged, which sets datumPruefen_ again, so the flag
        // is cleared after this line and not before.
        inpDatum_->setText(text);
        datumPruefen_ = false;
        // Whether summer time applies depends on the date, so an accepted new date may switch the
        // box and the hours.
        Sommerzeit_Automatik();
        Datum_Tooltip(jahr, monat, tag);
        return true;
    }
    // A refused date is reported once. If the user leaves the field again without editing it, it
    // passes here, and OK then catches it.
    datumPruefen_ = false;
    fehler(datumFehler(englisch_), fehlerTitel(englisch_), inpDatum_, true);
    return false;
}

bool Form::Zeit_pruefen_verlassen() {
    // A time field that was never edited passes even when empty; OK asks for the missing time.
    if (!zeitPruefen_) return true;
    QString text = inpZeit_->text();
    if (DateTime::Check_Zeitstring(text) == 1) {
        inpZeit_->setText(text);
        return true;
    }
    zeitPruefen_ = false;
    fehler(zeitFehler(englisch_), fehlerTitel(englisch_), inpZeit_, true);
    return false;
}

// ---- Place -----------------------------------------------------------------------------------

void Form::Ort_unbekannt() {
    // An empty record takes the same path as a found place, so the coordinates and zone of the
    // previous place don't linger in the chart behind an empty field.
    inpOrt_->clear();
    ort_.unbekannt(unbekannt(), Ort_uebernehmen(Ort_Daten{}, QStringLiteral("... 0 ") + einheit()));
}

// Writes the place into the chart at once and returns the zone text to display. A free time shift
// survives only if the place id is the same: with a shift set for place 12, finding 12 again keeps
// it and returns the chart's own zone name, while finding 30 drops it with a message and returns
// the text in zone.
QString Form::Ort_uebernehmen(const Ort_Daten& od, const QString& zone) {
    clHoroskop& h = Horoskop_akt;
    if (h.Alt_Zeitzone() != 0 && od.Ort_ID != h.Ort_ID()) {
        // The local time of one place, or a shift taken for it, is no shift of another: kept
        // unseen, the label would show the new place's zone while the chart is computed with it.
        // A shift set while no place was chosen had no place before this one to belong to.
        const QString verschiebung = DateTime::Convert_Zeitdifferenz_to_String(static_cast<int32_t>(h.Alt_Zeitzone()));
        // The old place id has to be read here, before the new one overwrites it below.
        const bool ohneOrt = h.Ort_ID() == 0;
        h.Alt_Zeitzone(0);
        // Marks a check as running while the message is open, so the focus change it causes
        // doesn't start another field check underneath.
        FeldPruefung pruefung;
        const QString wann = englisch_
                                 ? (ohneOrt ? QStringLiteral("was chosen while no place was chosen and")
                                            : QStringLiteral("was chosen for the place before and"))
                                 : (ohneOrt ? QStringLiteral("wurde gewählt, als noch kein Ort ausgewählt war, und")
                                            : QStringLiteral("war für den vorigen Ort gewählt und"));
        MsgBox(englisch_ ? QStringLiteral("The time shift %1 %2 no longer applies: the horoscope takes the time zone "
                                          "of the place. \"change timezone\" chooses another time shift.")
                               .arg(verschiebung, wann)
                         : QStringLiteral("Die Zeitverschiebung %1 %2 gilt nicht mehr: das Horoskop nimmt die Zeitzone "
                                          "des Ortes. Eine andere Zeitverschiebung wählt „Zeitzone ändern“.")
                               .arg(verschiebung, wann),
               plat::vbOKOnly, englisch_ ? QStringLiteral("Define Timezone") : QStringLiteral("Zeitzone festlegen"));
    }
    ortId_ = od.Ort_ID;
    h.Ort_ID(od.Ort_ID);
    h.Laenge(od.Laenge);
    h.Breite(od.Breite);
    // A shift still set at this point belongs to this very place, so the chart's zone and zone
    // name must not be overwritten with the ordinary ones.
    if (h.Alt_Zeitzone() != 0) return h.Zeitzone_Kurzname();
    h.Zeitzone(od.Zeitzone);
    h.Zeitzone_Kurzname(od.Zeitzone_Kurzname);
    return zone;
}

// Formats the zone with one decimal and the system's decimal sign. With a zone named MEZ and the
// value 1, a German system shows MEZ 1,0 Std; after a choice from the list there are two spaces
// before the number.
void Form::Ort_anzeigen(bool ausWahl, const Ort_Daten& od) {
    const std::string komma = QLocale().decimalPoint().toStdString();
    const QString zone =
        ausWahl ? od.Zeitzone_Kurzname + QString::fromStdString(basic::FormatSingle(od.Zeitzone, "  ##0.0 ", komma))
                : od.Zeitzone_Kurzname + QLatin1Char(' ') +
                      QString::fromStdString(basic::FormatSingle(od.Zeitzone, "##0.0 ", komma));
    ort_.zeigen(od.Land, od.Laenge, od.Breite, Ort_uebernehmen(od, zone + einheit()));
    // Has to follow the display of the place, because the summer time rule reads the country from
    // the label just filled.
    Sommerzeit_Automatik();
}

void Form::Check_Ort() {
    Ort_Daten od;
    const qint16 r = Ort_nachschlagen(this, inpOrt_, false, od);
    // Results 1 and 2 both mean that od holds a usable place; any other result resets the form and
    // the chart to an unknown place.
    if (r != 1 && r != 2) {
        Ort_unbekannt();
        return;
    }
    Ort_anzeigen(false, od);
}

void Form::Ortswahl() {
    // From now on, leaving the field compares with the text present when the chooser opened, not
    // with the one on entering the field.
    ortBeimEintritt_ = inpOrt_->text();
    Ort_Daten od;
    const qint16 r = Ort_nachschlagen(this, inpOrt_, true, od);
    ortId_ = od.Ort_ID;
    if (r != 1 && r != 2) {
        Ort_unbekannt();
        return;
    }
    Ort_anzeigen(true, od);
}

// ---- Summer time -----------------------------------------------------------------------------

void Form::Sommerzeit_Automatik() {
    // Works from the texts in the form, not from the chart, since date and time reach the chart
    // only on OK. The outcome is off, on with a number of hours, or neither; in the last case the
    // user's own setting stays.
    const Sommerzeit_Ergebnis e = Sommerzeit_ermitteln(inpDatum_->text(), inpZeit_->text(), ort_.land->text());
    using S = Sommerzeit_Ergebnis::Schalter;
    if (e.schalter == S::Aus) {
        chkSommerzeit_->setChecked(false);
        Sommer_setzen(false);
        changed_ = true;
    } else if (e.schalter == S::An) {
        chkSommerzeit_->setChecked(true);
        inpSommerStd_->setText(QString::number(e.stunden));
        Sommer_setzen(true);
        changed_ = true;
    }
    // Independent of the switch: a status can be reported even when the box was left alone.
    if (e.status != Sommerzeit_Ergebnis::Status::Keiner) Write_Infotext(Sommerzeit_Statustext(e, englisch_));
}

// ---- Buttons ---------------------------------------------------------------------------------

void Form::Com_Alt_Zeitzone_Click() {
    // The window takes the local time of the chart's place: the one this dialog shows, none while
    // it shows none (a new chart keeps the place of the chart shown before until one is found).
    if (ortId_ == 0) Horoskop_akt.Ort_ID(0);
    fAlt_Timezone::Show(this);
    // Refreshes only the zone text, read back from the chart; country and coordinates stay as
    // shown.
    ort_.zeigen(Horoskop_akt.Zeitzone_Kurzname());
}

// Fills the form for the present moment: the place and summer time come from the settings row in
// C_Aktuelles_Horoskop, date and time from the computer's clock. A name already entered is kept.
void Form::Com_Jetzt_Click() {
    const bool e = englisch_;
    if (inpName_->text().isEmpty())
        inpName_->setText(e ? QStringLiteral("Current horoscope") : QStringLiteral("Aktuelles Horoskop"));

    QSqlQuery q = Ausfuehren(morvalen::db::DB_Horoskop,
                             QStringLiteral("SELECT Ort_ID, Ort, Land, Sommerzeit FROM C_Aktuelles_Horoskop LIMIT 1"));
    if (!q.next()) {
        // Without the current-sky settings there is no place and no summer time to take.
        MsgBox(e ? QStringLiteral("Place for current horoscope not found")
                 : QStringLiteral("Ort für Aktuelles Horoskop nicht gefunden"),
               plat::vbOKOnly,
               e ? QStringLiteral("DB-Error during data entry") : QStringLiteral("DB-Fehler bei Dateneingabe"));
        return;
    }
    Ort_Daten od;
    od.Ort_ID = q.value(0).toLongLong();
    // Only the id is given; name, country, coordinates and zone are read from od afterwards. If
    // loading fails, the message quotes the names kept in the settings row, and date and time are
    // still filled in.
    if (DBService2::Load_Ort(od) == 1) {
        // The text goes in first, as its change handler clears ortId_; Ort_uebernehmen in the next
        // statement sets the id again.
        inpOrt_->setText(od.Ort);
        ort_.zeigen(od.Land, od.Laenge, od.Breite, Ort_uebernehmen(od, od.Zeitzone_Kurzname));
    } else {
        MsgBox((e ? QStringLiteral("Place, Country not found (") : QStringLiteral("Ort, Land nicht gefunden (")) +
                   q.value(1).toString() + QStringLiteral(", ") + q.value(2).toString() + QLatin1Char(')'),
               plat::vbOKOnly,
               e ? QStringLiteral("DB-Error during data entry") : QStringLiteral("DB-Fehler bei Dateneingabe"));
    }
    // One number serves as both switch and value: 0 clears the box, anything else ticks it and is
    // shown as the hours.
    const int sommer = q.value(3).toInt();
    chkSommerzeit_->setChecked(sommer != 0);
    if (sommer != 0) inpSommerStd_->setText(QString::number(sommer));
    Sommer_setzen(sommer != 0);

    const QDate heute = QDate::currentDate();
    inpDatum_->setText(DateTime::FormatDatumstring(heute.year(), heute.month(), heute.day()));
    Datum_Tooltip(heute.year(), heute.month(), heute.day());
    inpZeit_->setText(zeitText(QTime::currentTime()));
    inpName_->setFocus(Qt::OtherFocusReason);
    inpName_->selectAll();
    // Set explicitly, because textChanged stays silent when the new texts equal those already in
    // the fields.
    changed_ = true;
}

// Checks in a fixed order and stops at the first problem, putting the message on the field
// concerned: missing entries first, then the validity of date and time, then the name. The entries
// are copied into the chart only after these checks have passed.
void Form::com_OK_Click() {
    const bool e = englisch_;
    const QString unvollstaendig =
        e ? QStringLiteral("Data not complete") : QStringLiteral("Dateneingabe unvollständig");

    if (!changed_) {
        if (Horoskop_akt.id() != 0) {
            // Nothing entered: the stored chart stays as it is, also its zone.
            sicherung_.zurueck(Horoskop_akt);
            done(QDialog::Accepted);
            return;
        }
        fehler(e ? QStringLiteral("Please enter data for the horoscope or click Cancel")
                 : QStringLiteral("Bitte die Daten für das Horoskop eingeben oder Abbruch clicken"),
               e ? QStringLiteral("No data entered") : QStringLiteral("Keine Daten eingegeben"), inpName_);
        return;
    }
    if (inpName_->text().isEmpty()) {
        fehler(e ? QStringLiteral("Please enter the name") : QStringLiteral("Bitte einen Namen eingeben"),
               unvollstaendig, inpName_);
        return;
    }
    if (inpDatum_->text().isEmpty()) {
        fehler(e ? QStringLiteral("Please enter date") : QStringLiteral("Bitte Datum eingeben"), unvollstaendig,
               inpDatum_);
        return;
    }
    if (inpZeit_->text().isEmpty()) {
        fehler(e ? QStringLiteral("Please enter time") : QStringLiteral("Bitte Zeit eingeben"), unvollstaendig,
               inpZeit_);
        return;
    }
    if (inpOrt_->text().isEmpty() || ortId_ == 0) {
        // Reached when a typed place was not looked up yet, for example when Enter triggers OK
        // while the cursor is still in the field. The id is cleared first, so a value other than 0
        // afterwards proves that the lookup succeeded.
        ortId_ = 0;
        Check_Ort();
        if (ortId_ == 0) {
            fehler(e ? QStringLiteral("Please enter place or place not known")
                     : QStringLiteral("Bitte Ort eingeben bzw. Ort unbekannt"),
                   unvollstaendig, inpOrt_);
            return;
        }
    }
    QString datum = inpDatum_->text();
    int jahr = 0, monat = 0, tag = 0;
    // Checked again even though leaving the field does so, because that check lets an unedited
    // text through after reporting it once. This call also supplies the year, month and day stored
    // below.
    if (!DateTime::Check_Datumstring(datum, jahr, monat, tag)) {
        fehler(datumFehler(e), fehlerTitel(e), inpDatum_, true);
        // Raised again after the message, so leaving the field without correcting it brings
        // another check.
        datumPruefen_ = true;
        return;
    }
    QString zeit = inpZeit_->text();
    if (DateTime::Check_Zeitstring(zeit) != 1) {
        fehler(zeitFehler(e), fehlerTitel(e), inpZeit_, true);
        zeitPruefen_ = true;
        return;
    }

    const long typ = Horoskop_akt.Typ_ID();
    // The tick for saving is passed along, so the name test can depend on whether the chart will
    // be stored.
    if (!Name_pruefen(inpName_, typ, chkSave_->isChecked(), unvollstaendig, e,
                      QStringLiteral("A horoscope with this name already exists. Please choose another name")))
        return;

    // Longitude, latitude and zone are missing from this block because Ort_uebernehmen has already
    // written them when the place was found.
    clHoroskop& h = Horoskop_akt;
    h.Name(inpName_->text());
    h.Jahr(jahr);
    h.Monat(monat);
    h.Tag(tag);
    // The text must have the exact form HH:mm:ss here, since QTime::fromString returns an invalid
    // time for anything else.
    h.zeit(QTime::fromString(zeit, QStringLiteral("HH:mm:ss")));
    h.Ort(inpOrt_->text());
    h.Land(ort_.land->text());
    h.Ort_ID(ortId_);
    // The tick decides, not the field: a hidden 2 left over from earlier is stored as 0 when the
    // box is clear, and as 2 when it is ticked.
    h.Sommerzeit(chkSommerzeit_->isChecked() ? basic::CInt(basic::Val(inpSommerStd_->text().toStdString())) : 0);
    const long hs = Haeusersystem_der_Eingabe(chkHaeuser_, comboHaeusersystem_, typ);
    h.Haeusersystem_ID(hs);

    Rechnen_und_schliessen(typ, chkSave_);
}

// Returns nothing, so a caller has to read the outcome from Horoskop_akt.
void Show(QWidget* parent) { Modal_zeigen<Form>(parent); }

}  // namespace Dateneingabe
