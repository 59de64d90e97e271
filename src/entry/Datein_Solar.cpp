#include "entry/Datein_Solar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <tuple>

#include "config/DateTime.h"
#include "config/clCHausersystem.h"
#include "config/clCHoroskopart.h"
#include "dbcore/DBService2_Orte.h"
#include "entry/Dialogbau.h"
#include "entry/EntryHooks.h"
#include "horoscope/DerivedCharts.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/plain/BasicText.h"
#include "platform/widgets/ComboAdapters.h"

using morvalen::platform::MsgBox;
using namespace morvalen::entry;
namespace plat = morvalen::platform;
namespace basic = morvalen::basic;

namespace Datein_Solar {

Form::Form(QWidget* parent) : Eingabedialog(parent, QStringLiteral("Datein_Solar")) {
    label2_ = Benannt<QLabel>(QStringLiteral("Label2"), this);
    inpName_ = Feld(QStringLiteral("Inp_Sol_Name"), this);
    label1_ = Benannt<QLabel>(QStringLiteral("Label1"), this);
    inpJahr_ = Feld(QStringLiteral("Inp_Jahr"), this);

    frameOrt_ = Benannt<QGroupBox>(QStringLiteral("Frame_Ort"), this);
    label4_ = Benannt<QLabel>(QStringLiteral("Label4"), frameOrt_);
    inpOrt_ = Feld(QStringLiteral("Inp_Ort"), frameOrt_);
    ort_.anlegen(frameOrt_, {QStringLiteral("Label5"), QStringLiteral("Label6"), QStringLiteral("Label7"),
                             QStringLiteral("Label8")});
    Raster({{label4_, inpOrt_},
            {ort_.titel[0], ort_.land},
            {ort_.titel[1], ort_.laenge},
            {ort_.titel[2], ort_.breite},
            {ort_.titel[3], ort_.zeitzone}},
           frameOrt_)
        ->setColumnStretch(1, 1);

    std::tie(chkHaeuser_, comboHaeusersystem_) = Haeuserwahl(this);
    chkSave_ = Benannt<QCheckBox>(QStringLiteral("chk_Save"), this);
    comOK_ = OK_Knopf(QStringLiteral("Com_OK"), this);
    comCancel_ = Abbruch_Knopf(QStringLiteral("Com_cancel"), this);

    Spalte(this, {Raster({{label2_, inpName_}, {label1_, inpJahr_}}), frameOrt_,
                  Reihe({chkHaeuser_, comboHaeusersystem_}), chkSave_, Reihe({}, {comOK_, comCancel_})});

    inpOrt_->installEventFilter(this);
    inpJahr_->installEventFilter(this);
    // A place typed anew is no longer the place found: OK looks it up before it is used.
    connect(inpOrt_, &QLineEdit::textEdited, this, [this] { ortId_ = 0; });
    connect(comOK_, &QPushButton::clicked, this, [this] { Com_OK_Click(); });

    Oeffnen();
}

void Form::Init_Language() {
    englisch_ = Englisch();
    const bool e = englisch_;
    setWindowTitle(e ? QStringLiteral("Data input for Solar") : QStringLiteral("Dateneingabe für Solar"));
    label1_->setText(e ? QStringLiteral("Solaryear") : QStringLiteral("Solarjahr"));
    label2_->setText(QStringLiteral("Name "));
    frameOrt_->setTitle(e ? QStringLiteral("Solar location") : QStringLiteral("Solarort"));
    label4_->setText(e ? QStringLiteral("Location") : QStringLiteral("Ort"));
    ort_.Titel_setzen(e);
    chkHaeuser_->setText(e ? QStringLiteral("Houses") : QStringLiteral("Häuser"));
    comOK_->setText(QStringLiteral("OK"));
    comCancel_->setText(e ? QStringLiteral("Cancel") : QStringLiteral("Abbruch"));
    chkSave_->setText(e ? QStringLiteral("Store horoscope in database")
                        : QStringLiteral("Horoskop in Datenbank speichern"));
    inpOrt_->setToolTip(e ? QStringLiteral("Place where the solar return is cast; double-click opens the place list")
                          : QStringLiteral("Ort, für den das Solar berechnet wird; Doppelklick öffnet die Ortsliste"));
}

void Form::Enable_Inputfields() {
    for (QWidget* w : std::initializer_list<QWidget*>{inpJahr_, inpOrt_, chkHaeuser_, comboHaeusersystem_})
        w->setEnabled(true);
}

void Form::Oeffnen() {
    Set_HelpContextID(this, 20200);
    Enable_Inputfields();
    inpName_->setText(Horoskop_akt.Name());
    Init_Language();
    plat::ComboBoxTarget haeuser(comboHaeusersystem_);
    Config_Hausersystem.Fill_Combo(haeuser, Horoskop_akt.Typ_ID());
    inpName_->selectAll();
    chkSave_->setChecked(Config_Horoskopart.ParameterN(Art_Par_Speichern) == 1);
    if (Horoskop_akt.id() != 0) {
        Get_Sol_To_Form();
    } else {
        inpJahr_->setText(QString::number(QDate::currentDate().year()));
        inpOrt_->clear();
        ort_.leeren();
        ortId_ = 0;
    }
}

void Form::Get_Sol_To_Form() {
    const clHoroskop& h = Horoskop_akt;
    inpName_->setText(h.Name());
    // The year the return was asked for, which its date need not carry (a return near the new
    // year): OK computes that year again.
    const clHoroskop* radix = h.Referenz_ohne_Meldung(1);
    inpJahr_->setText(QString::number(radix ? COMMON::Solarjahr(h, *radix) : h.Jahr()));
    inpOrt_->setText(h.Ort());
    ort_.zeigen(h.Land(), h.Laenge(), h.Breite(), h.Zeitzone_Kurzname());
    ortId_ = h.Ort_ID();
    const long hs = h.Haeusersystem_ID();
    if (!Haeuser_zeigen(chkHaeuser_, comboHaeusersystem_, hs))
        MsgBox((englisch_ ? QStringLiteral("House system not found; ID=")
                          : QStringLiteral("Häusersystem nicht gefunden ID=")) +
                   QString::number(hs),
               plat::vbOKOnly, QStringLiteral("Datein_Solar.Get_Sol_To_Form"));
    chkSave_->setChecked(h.Ordner_ID() != 9999);
}

// ---- Fields ----------------------------------------------------------------------------------

bool Form::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn && watched == inpOrt_) {
        ortBeimEintritt_ = inpOrt_->text();
    } else if (e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Another window taking the focus (a message box, the place list) is no leaving of the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !FeldPruefung::aktiv()) {
            if (watched == inpOrt_ && inpOrt_->text() != ortBeimEintritt_) {
                FeldPruefung pruefung;
                Ort_suchen(false);
            } else if (watched == inpJahr_ && !Jahr_verlassen()) {
                // A refused year keeps the focus: the field does not see itself left.
                return true;
            }
        }
    } else if (e->type() == QEvent::MouseButtonDblClick && watched == inpOrt_) {
        FeldPruefung pruefung;
        Ort_suchen(true);
        return true;
    }
    return Eingabedialog::eventFilter(watched, e);
}

namespace {

// The message of a year OK does not take, with the years it takes.
QString jahrUngueltig(bool e) {
    return (e ? QStringLiteral("Solaryear is invalid") : QStringLiteral("Solarjahr ist ungültig")) +
           QStringLiteral("\n\n") + Jahresbereich(e, DateTime::kErstesJahr, DateTime::kLetztesJahr);
}
QString eingabeUngueltig(bool e) { return e ? QStringLiteral("Invalid Entry") : QStringLiteral("Eingabe ungültig"); }

}  // namespace

bool Form::Jahr_verlassen() {
    // An empty field is left for OK to ask for the year.
    if (inpJahr_->text().trimmed().isEmpty()) return true;
    // The whole part of the leading number, as the year field has always shown it: " 2024". A
    // text without one ("abc") is no year 0: it stays, with the message, to be corrected.
    const double jahr = basic::Fix(basic::Val(inpJahr_->text().toStdString()));
    if (jahr < DateTime::kErstesJahr || jahr > DateTime::kLetztesJahr) {
        fehler(jahrUngueltig(englisch_), eingabeUngueltig(englisch_), inpJahr_, true);
        return false;
    }
    inpJahr_->setText(QString::fromStdString(basic::Str(jahr)));
    return true;
}

void Form::Ort_unbekannt() {
    inpOrt_->clear();
    // These texts are the same in both languages.
    ort_.unbekannt(QStringLiteral("(unbekannt)"), QStringLiteral("... 0 Std"));
    ortId_ = 0;
}

void Form::Ort_anzeigen(const Ort_Daten& od) {
    ort_.zeigen(od.Land, od.Laenge, od.Breite,
                od.Zeitzone_Kurzname +
                    QString::fromStdString(
                        basic::FormatSingle(od.Zeitzone, "  ##0.0 ", QLocale().decimalPoint().toStdString())) +
                    QStringLiteral("Std"));
    ortId_ = od.Ort_ID;
}

void Form::Ort_suchen(bool immerListe) {
    Ort_Daten od;
    const qint16 r = Ort_nachschlagen(this, inpOrt_, immerListe, od);
    if (r != 1 && r != 2)
        Ort_unbekannt();
    else
        Ort_anzeigen(od);
}

// ---- OK --------------------------------------------------------------------------------------

void Form::Com_OK_Click() {
    const bool e = englisch_;
    const QString titel = eingabeUngueltig(e);
    if (inpName_->text().isEmpty()) {
        fehler(e ? QStringLiteral("Please enter a name for the Solar")
                 : QStringLiteral("Bitte einen Namen für das Solar eingeben"),
               titel, inpName_);
        return;
    }
    // A year of no date the program takes is no year either (Enter takes the text as typed): the
    // return would be computed and stored for a date nothing else accepts.
    const double jahr = basic::Val(inpJahr_->text().toStdString());
    if (!Ist_Zahl(inpJahr_->text()) || jahr < DateTime::kErstesJahr - 0.5 || jahr >= DateTime::kLetztesJahr + 0.5) {
        fehler(jahrUngueltig(e), titel, inpJahr_);
        return;
    }
    // A place typed but not yet looked up is looked up now: the chart is computed for the place
    // the dialog shows.
    if (!inpOrt_->text().isEmpty() && ortId_ == 0) {
        FeldPruefung pruefung;
        Ort_suchen(false);
        ortBeimEintritt_ = inpOrt_->text();
    }
    if (inpOrt_->text().isEmpty()) {
        fehler(e ? QStringLiteral("Please enter Solar location") : QStringLiteral("Bitte Solarort eingeben"), titel,
               inpOrt_);
        return;
    }
    const long typ = Horoskop_akt.Typ_ID();
    if (!Name_pruefen(inpName_, typ, chkSave_->isChecked(), titel, e,
                      QStringLiteral("A horoscope with this name already exists, please choose another name")))
        return;

    clHoroskop& h = Horoskop_akt;
    h.Name(inpName_->text());
    h.Ort(inpOrt_->text());
    h.Land(ort_.land->text());
    h.Ort_ID(ortId_);
    COMMON::Solar_Frage(h, basic::CInt(jahr), h.Referenz_ohne_Meldung(1));
    h.Haeusersystem_ID(Haeusersystem_der_Eingabe(chkHaeuser_, comboHaeusersystem_, typ));

    Rechnen_und_schliessen(typ, chkSave_);
}

void Show(QWidget* parent) { Modal_zeigen<Form>(parent); }

}  // namespace Datein_Solar
