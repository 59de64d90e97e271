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
#include <QVBoxLayout>

#include "astro/CoordText.h"
#include "astro/qt/DateTime.h"
#include "config/clCHausersystem.h"
#include "config/clCHoroskopart.h"
#include "database/DBService2_Orte.h"
#include "database/Db.h"
#include "database/ServiceDb.h"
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

std::function<void()>& Rechne_Horoskop_Hook() {
    static std::function<void()> hook = [] { Horoskop_akt.Rechne_Horoskop(true); };
    return hook;
}

// The fields of Horoskop_akt this dialog and the windows it opens may write, as they were when it
// opened: put back on every way out but OK.
struct Form::Sicherung {
    long id;
    QString Name;
    int Tag, Monat, Jahr;
    QTime zeit;
    float Zeitzone;
    QString Zeitzone_Kurzname;
    int Sommerzeit;
    long Ort_ID;
    QString Ort, Land;
    float Laenge, Breite;
    long Haeusersystem_ID, Ordner_ID, Alt_Zeitzone;

    explicit Sicherung(const clHoroskop& h)
        : id(h.id()),
          Name(h.Name()),
          Tag(h.Tag()),
          Monat(h.Monat()),
          Jahr(h.Jahr()),
          zeit(h.zeit()),
          Zeitzone(h.Zeitzone()),
          Zeitzone_Kurzname(h.Zeitzone_Kurzname()),
          Sommerzeit(h.Sommerzeit()),
          Ort_ID(h.Ort_ID()),
          Ort(h.Ort()),
          Land(h.Land()),
          Laenge(h.Laenge()),
          Breite(h.Breite()),
          Haeusersystem_ID(h.Haeusersystem_ID()),
          Ordner_ID(h.Ordner_ID()),
          Alt_Zeitzone(h.Alt_Zeitzone()) {}

    void zurueck(clHoroskop& h) const {
        h.id(id);
        h.Name(Name);
        h.Tag(Tag);
        h.Monat(Monat);
        h.Jahr(Jahr);
        h.zeit(zeit);
        h.Zeitzone(Zeitzone);
        h.Zeitzone_Kurzname(Zeitzone_Kurzname);
        h.Sommerzeit(Sommerzeit);
        h.Ort_ID(Ort_ID);
        h.Ort(Ort);
        h.Land(Land);
        h.Laenge(Laenge);
        h.Breite(Breite);
        h.Haeusersystem_ID(Haeusersystem_ID);
        h.Ordner_ID(Ordner_ID);
        h.Alt_Zeitzone(Alt_Zeitzone);
    }
};

namespace {

const QString NullKoordinate = QStringLiteral("0\u00B0 0'");

QString monatsname(int monat) {
    return monat >= 1 && monat <= 12 ? QLocale().standaloneMonthName(monat, QLocale::LongFormat) : QString();
}

QString zeitText(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

}  // namespace

Form::Form(QWidget* parent) : QDialog(parent), sicherung_(new Sicherung(Horoskop_akt)) {
    Dialog_einrichten(this, QStringLiteral("Dateneingabe"));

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
    labLandTitel_ = Benannt<QLabel>(QStringLiteral("Label_Land"), frameOrt_);
    labLand_ = Benannt<QLabel>(QStringLiteral("Lab_Land"), frameOrt_);
    labLaengeTitel_ = Benannt<QLabel>(QStringLiteral("Label_Laenge"), frameOrt_);
    labLaenge_ = Benannt<QLabel>(QStringLiteral("Lab_Laenge"), frameOrt_);
    labBreiteTitel_ = Benannt<QLabel>(QStringLiteral("Label_Breite"), frameOrt_);
    labBreite_ = Benannt<QLabel>(QStringLiteral("Lab_Breite"), frameOrt_);
    labZeitzoneTitel_ = Benannt<QLabel>(QStringLiteral("Label_Zeitzone"), frameOrt_);
    labZeitzone_ = Benannt<QLabel>(QStringLiteral("Lab_Zeitzone"), frameOrt_);
    comAltZeitzone_ = Knopf(QStringLiteral("Com_Alt_Zeitzone"), frameOrt_);
    cmdI_ = Knopf(QStringLiteral("cmdI"), frameOrt_);
    cmdI_->setText(QStringLiteral("i"));
    auto* ortGrid = new QGridLayout(frameOrt_);
    ortGrid->addWidget(comOrt_, 0, 0);
    ortGrid->addWidget(inpOrt_, 0, 1, 1, 2);
    ortGrid->addWidget(labLandTitel_, 1, 0);
    ortGrid->addWidget(labLand_, 1, 1, 1, 2);
    ortGrid->addWidget(labLaengeTitel_, 2, 0);
    ortGrid->addWidget(labLaenge_, 2, 1, 1, 2);
    ortGrid->addWidget(labBreiteTitel_, 3, 0);
    ortGrid->addWidget(labBreite_, 3, 1, 1, 2);
    ortGrid->addWidget(labZeitzoneTitel_, 4, 0);
    ortGrid->addWidget(labZeitzone_, 4, 1, 1, 2);
    cmdI_->setFixedWidth(cmdI_->sizeHint().height());
    auto* zoneKnoepfe = new QHBoxLayout;
    zoneKnoepfe->addStretch(1);
    zoneKnoepfe->addWidget(comAltZeitzone_);
    zoneKnoepfe->addWidget(cmdI_);
    ortGrid->addLayout(zoneKnoepfe, 5, 0, 1, 3);
    ortGrid->setColumnStretch(1, 1);

    chkSommerzeit_ = Benannt<QCheckBox>(QStringLiteral("Chk_Sommerzeit"), this);
    inpSommerStd_ = Feld(QStringLiteral("Inp_Sommer_Std"), this);
    inpSommerStd_->setText(QStringLiteral("1"));
    inpSommerStd_->setMaximumWidth(40);
    labStunden_ = Benannt<QLabel>(QStringLiteral("Lab_Stunden"), this);
    chkHaeuser_ = Benannt<QCheckBox>(QStringLiteral("Chk_Haeuser"), this);
    comboHaeusersystem_ = Benannt<QComboBox>(QStringLiteral("Combo_Haeusersystem"), this);
    comJetzt_ = Knopf(QStringLiteral("Com_Jetzt"), this);
    comOK_ = Knopf(QStringLiteral("com_OK"), this);
    comOK_->setDefault(true);
    comCancel_ = Knopf(QStringLiteral("com_Cancel"), this);
    // Cancelling takes no focus, so the check of the field being left does not run first.
    comCancel_->setFocusPolicy(Qt::TabFocus);
    chkSave_ = Benannt<QCheckBox>(QStringLiteral("chk_Save"), this);

    auto* kopf = new QGridLayout;
    kopf->addWidget(label1_, 0, 0);
    kopf->addWidget(label2_, 0, 1);
    kopf->addWidget(inpName_, 1, 1, 1, 3);
    kopf->addWidget(labDatum_, 2, 0);
    kopf->addWidget(inpDatum_, 2, 1);
    kopf->addWidget(labZeit_, 2, 2);
    kopf->addWidget(inpZeit_, 2, 3);
    auto* sommer = new QHBoxLayout;
    sommer->addWidget(chkSommerzeit_);
    sommer->addWidget(inpSommerStd_);
    sommer->addWidget(labStunden_);
    sommer->addStretch(1);
    sommer->addWidget(chkHaeuser_);
    sommer->addWidget(comboHaeusersystem_);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(comJetzt_);
    knoepfe->addStretch(1);
    knoepfe->addWidget(comOK_);
    knoepfe->addWidget(comCancel_);
    auto* top = new QVBoxLayout(this);
    top->addLayout(kopf);
    top->addWidget(frameOrt_);
    top->addLayout(sommer);
    top->addWidget(chkSave_);
    top->addLayout(knoepfe);
    top->setSizeConstraint(QLayout::SetFixedSize);

    for (QLineEdit* e : {inpName_, inpDatum_, inpZeit_, inpOrt_, inpSommerStd_}) e->installEventFilter(this);
    comboHaeusersystem_->installEventFilter(this);

    connect(inpDatum_, &QLineEdit::textChanged, this, [this] {
        changed_ = true;
        datumPruefen_ = true;
    });
    connect(inpZeit_, &QLineEdit::textChanged, this, [this] {
        changed_ = true;
        zeitPruefen_ = true;
    });
    connect(inpOrt_, &QLineEdit::textChanged, this, [this] { ortId_ = 0; });
    connect(inpSommerStd_, &QLineEdit::textChanged, this, [this] { changed_ = true; });
    connect(chkSommerzeit_, &QCheckBox::clicked, this, [this](bool an) {
        Sommer_setzen(an);
        changed_ = true;
    });
    connect(chkHaeuser_, &QCheckBox::clicked, this, [this](bool an) {
        Haeuser_setzen(an);
        changed_ = true;
    });
    connect(comboHaeusersystem_, &QComboBox::activated, this, [this] {
        if (comboHaeusersystem_->currentData().toLongLong() != haeuserBeimEintritt_) changed_ = true;
    });
    connect(comOrt_, &QPushButton::clicked, this, [this] { Ortswahl(); });
    connect(comAltZeitzone_, &QPushButton::clicked, this, [this] { Com_Alt_Zeitzone_Click(); });
    connect(cmdI_, &QPushButton::clicked, this,
            [this] { Show_Help_Keyword(englisch_ ? QStringLiteral("Timezones") : QStringLiteral("Zeitzonen")); });
    connect(comJetzt_, &QPushButton::clicked, this, [this] { Com_Jetzt_Click(); });
    connect(comOK_, &QPushButton::clicked, this, [this] { com_OK_Click(); });
    connect(comCancel_, &QPushButton::clicked, this, [this] { com_Cancel_Click(); });

    Oeffnen();
}

Form::~Form() { delete sicherung_; }

QString Form::unbekannt() const { return englisch_ ? QStringLiteral("(unknown)") : QStringLiteral("(unbekannt)"); }
QString Form::einheit() const { return englisch_ ? QStringLiteral("hours") : QStringLiteral("Std"); }

void Form::Init_Language() {
    englisch_ = Englisch();
    const bool e = englisch_;
    setWindowTitle((e ? QStringLiteral("Data entry for ") : QStringLiteral("Dateneingabe für ")) +
                   Config_Horoskopart.Name());
    label2_->setText(e ? QStringLiteral("Surname        Forename") : QStringLiteral("Nachname        Vorname"));
    label1_->setText(QStringLiteral("Name"));
    comOrt_->setText(e ? QStringLiteral("Place") : QStringLiteral("Ort"));
    labLandTitel_->setText(e ? QStringLiteral("Country") : QStringLiteral("Land"));
    labLaengeTitel_->setText(e ? QStringLiteral("Longitude") : QStringLiteral("Länge"));
    labBreiteTitel_->setText(e ? QStringLiteral("Latitude") : QStringLiteral("Breite"));
    labZeitzoneTitel_->setText(e ? QStringLiteral("Timezone") : QStringLiteral("Zeitzone"));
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
    if (labLand_->text() == QLatin1String("(unbekannt)") || labLand_->text() == QLatin1String("(unknown)"))
        labLand_->setText(unbekannt());
}

void Form::Oeffnen() {
    Init_Language();
    plat::ComboBoxTarget haeuser(comboHaeusersystem_);
    Config_Hausersystem.Fill_Combo(haeuser, Horoskop_akt.Typ_ID());
    // The kinds catalogue now stands on the chart's kind: its name and captions.
    Init_Language();
    chkSave_->setChecked(Config_Horoskopart.ParameterN(Art_Par_Speichern) == 1);

    if (Horoskop_akt.id() != 0) {
        if (Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID()) == 1) {
            inpName_->setText(Horoskop_akt.Name());
            Fill_Daten();
            zentrieren_ = true;  // once the window has its size
            inpName_->selectAll();
            QApplication::restoreOverrideCursor();
        } else {
            MsgBox((englisch_ ? QStringLiteral("Horoscope type not found; Typ_ID=")
                              : QStringLiteral("Horoskopart nicht gefunden; Typ_ID=")) +
                       QString::number(Horoskop_akt.Typ_ID()),
                   plat::vbOKOnly,
                   englisch_ ? QStringLiteral("Error in data") : QStringLiteral("Fehler bei Dateneingabe"));
        }
        return;
    }

    // A new chart starts without the free time shift a chart shown before may have had.
    Horoskop_akt.Alt_Zeitzone(0);
    QString name;
    if (Config_Horoskopart.Name_kurz() == QLatin1String("TRA")) {
        if (const clHoroskop* basis = Horoskop_akt.Referenz_ohne_Meldung(1)) name = basis->Name();
    }
    inpName_->setText(name);
    for (QLineEdit* e : {inpDatum_, inpZeit_, inpOrt_}) e->clear();
    for (QLabel* l : {labLand_, labLaenge_, labBreite_, labZeitzone_}) l->clear();
    chkSommerzeit_->setChecked(false);
    Sommer_setzen(false);
    chkHaeuser_->setChecked(true);
    Haeuser_setzen(true);
    inpDatum_->setToolTip(QStringLiteral("Format: ") + DateTime::Get_Datumsmaske());
    changed_ = false;
    datumPruefen_ = false;
    zeitPruefen_ = false;
}

int Form::Fill_Daten() {
    const clHoroskop& h = Horoskop_akt;
    inpName_->setText(h.Name());
    inpDatum_->setText(DateTime::FormatDatumstring(h.Jahr(), h.Monat(), h.Tag()));
    Datum_Tooltip(h.Jahr(), h.Monat(), h.Tag());
    inpZeit_->setText(zeitText(h.zeit()));
    inpOrt_->setText(h.Ort());
    labLand_->setText(h.Land());
    labLaenge_->setText(QString::fromStdString(COMMON::Convert_Laenge_to_String(h.Laenge())));
    labBreite_->setText(QString::fromStdString(MVMOD2::Convert_Breite_to_String(h.Breite())));
    labZeitzone_->setText(h.Zeitzone_Kurzname());
    ortId_ = static_cast<qint32>(h.Ort_ID());

    if (h.Sommerzeit() != 0) {
        chkSommerzeit_->setChecked(true);
        inpSommerStd_->setText(QString::number(h.Sommerzeit()));
        Sommer_setzen(true);
    } else {
        chkSommerzeit_->setChecked(false);
        Sommer_setzen(false);
    }

    const long hs = h.Haeusersystem_ID();
    bool haeuser = false;
    if (hs != 0) {
        if (Config_Hausersystem.Find_ID(hs) == 1) {
            haeuser = true;
            comboHaeusersystem_->setCurrentIndex(comboHaeusersystem_->findData(QVariant::fromValue<qint64>(hs)));
        } else {
            MsgBox((englisch_ ? QStringLiteral("House system not found ID=")
                              : QStringLiteral("Häusersystem nicht gefunden ID=")) +
                       QString::number(hs),
                   plat::vbOKOnly,
                   englisch_ ? QStringLiteral("Error in data") : QStringLiteral("Fehler bei Dateneingabe"));
        }
    }
    chkHaeuser_->setChecked(haeuser);
    Haeuser_setzen(haeuser);
    chkSave_->setChecked(h.Ordner_ID() != 9999);
    // Filling the date and time counts as a change: OK at once computes and stores again.
    changed_ = true;
    return 0;
}

void Form::Datum_Tooltip(int Jahr, int Monat, int Tag) {
    inpDatum_->setToolTip(QString::number(Tag) + QStringLiteral(". ") + monatsname(Monat) + QLatin1Char(' ') +
                          QString::fromStdString(basic::Format(Jahr, "####")));
}

void Form::Sommer_setzen(bool an) {
    inpSommerStd_->setVisible(an);
    labStunden_->setVisible(an);
}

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
        Ortswahl();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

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

bool Form::Feld_verlassen(QObject* feld) {
    if (feld == inpName_) {
        if (inpName_->text() != nameBeimEintritt_) changed_ = true;
    } else if (feld == inpDatum_) {
        return Datum_pruefen_verlassen();
    } else if (feld == inpZeit_) {
        return Zeit_pruefen_verlassen();
    } else if (feld == inpOrt_) {
        if (inpOrt_->text() != ortBeimEintritt_) {
            changed_ = true;
            Check_Ort();
        }
    } else if (feld == inpSommerStd_) {
        inpSommerStd_->setText(QString::number(basic::Val(inpSommerStd_->text().toStdString())));
    } else if (feld == comboHaeusersystem_) {
        if (comboHaeusersystem_->currentData().toLongLong() != haeuserBeimEintritt_) changed_ = true;
    }
    return true;
}

void Form::fehler(const QString& text, const QString& titel, QWidget* fokus, bool markieren) {
    FeldPruefung pruefung;
    MsgBox(text, plat::vbOKOnly, titel);
    if (fokus) {
        fokus->setFocus(Qt::OtherFocusReason);
        if (markieren) {
            if (auto* e = qobject_cast<QLineEdit*>(fokus)) e->selectAll();
        }
    }
}

namespace {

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

bool Form::Datum_pruefen_verlassen() {
    if (inpDatum_->text().isEmpty() || !datumPruefen_) return true;
    QString text = inpDatum_->text();
    int jahr = 0, monat = 0, tag = 0;
    if (DateTime::Check_Datumstring(text, jahr, monat, tag)) {
        inpDatum_->setText(text);
        datumPruefen_ = false;
        Sommerzeit_Automatik();
        Datum_Tooltip(jahr, monat, tag);
        return true;
    }
    datumPruefen_ = false;
    fehler(datumFehler(englisch_), fehlerTitel(englisch_), inpDatum_, true);
    return false;
}

bool Form::Zeit_pruefen_verlassen() {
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
    inpOrt_->clear();
    labLand_->setText(unbekannt());
    labBreite_->setText(NullKoordinate);
    labLaenge_->setText(NullKoordinate);
    labZeitzone_->setText(QStringLiteral("... 0 ") + einheit());
    ortId_ = 0;
}

void Form::Ort_anzeigen(bool ausWahl, const Ort_Daten& od) {
    const std::string komma = QLocale().decimalPoint().toStdString();
    labLand_->setText(od.Land);
    labLaenge_->setText(QString::fromStdString(COMMON::Convert_Laenge_to_String(od.Laenge)));
    labBreite_->setText(QString::fromStdString(MVMOD2::Convert_Breite_to_String(od.Breite)));
    if (ausWahl)
        labZeitzone_->setText(od.Zeitzone_Kurzname +
                              QString::fromStdString(basic::FormatSingle(od.Zeitzone, "  ##0.0 ", komma)) + einheit());
    else
        labZeitzone_->setText(od.Zeitzone_Kurzname + QLatin1Char(' ') +
                              QString::fromStdString(basic::FormatSingle(od.Zeitzone, "##0.0 ", komma)) + einheit());
    ortId_ = od.Ort_ID;
    Horoskop_akt.Ort_ID(ortId_);
    Horoskop_akt.Zeitzone(od.Zeitzone);
    Horoskop_akt.Laenge(od.Laenge);
    Sommerzeit_Automatik();
}

void Form::Check_Ort() {
    Ort_Daten od;
    od.Ort = inpOrt_->text();
    qint16 r = DBService2::Find_Ort(od);
    if (r == 0 || r == 2) {
        Horoskop_akt.Ort(inpOrt_->text());
        // A name that was not found stands in the chooser's search field, to be corrected there.
        fOrteList::Show(this, r == 0 ? inpOrt_->text() : QString());
        inpOrt_->setText(Horoskop_akt.Ort());
        od = Ort_Daten();
        od.Ort = inpOrt_->text();
        od.Land = Horoskop_akt.Land();
        r = DBService2::Find_Ort(od);
        ortId_ = od.Ort_ID;
    }
    if (r != 1 && r != 2) {
        Ort_unbekannt();
        return;
    }
    Ort_anzeigen(false, od);
}

void Form::Ortswahl() {
    Horoskop_akt.Ort(inpOrt_->text());
    ortBeimEintritt_ = inpOrt_->text();
    fOrteList::Show(this);
    inpOrt_->setText(Horoskop_akt.Ort());
    Ort_Daten od;
    od.Ort = inpOrt_->text();
    od.Land = Horoskop_akt.Land();
    const qint16 r = DBService2::Find_Ort(od);
    ortId_ = od.Ort_ID;
    if (r != 1 && r != 2) {
        Ort_unbekannt();
        return;
    }
    Ort_anzeigen(true, od);
}

// ---- Summer time -----------------------------------------------------------------------------

void Form::Sommerzeit_Automatik() {
    const Sommerzeit_Ergebnis e = Sommerzeit_ermitteln(inpDatum_->text(), inpZeit_->text(), labLand_->text());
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
    if (e.status != Sommerzeit_Ergebnis::Status::Keiner) Write_Infotext(Sommerzeit_Statustext(e, englisch_));
}

// ---- Buttons ---------------------------------------------------------------------------------

void Form::Com_Alt_Zeitzone_Click() {
    fAlt_Timezone::Show(this);
    labZeitzone_->setText(Horoskop_akt.Zeitzone_Kurzname());
}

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
    od.Ort_ID = q.value(0).toInt();
    if (DBService2::Load_Ort(od) == 1) {
        inpOrt_->setText(od.Ort);
        labLand_->setText(od.Land);
        labLaenge_->setText(QString::fromStdString(COMMON::Convert_Laenge_to_String(od.Laenge)));
        labBreite_->setText(QString::fromStdString(MVMOD2::Convert_Breite_to_String(od.Breite)));
        labZeitzone_->setText(od.Zeitzone_Kurzname);
        ortId_ = od.Ort_ID;
        Horoskop_akt.Ort_ID(od.Ort_ID);
        Horoskop_akt.Laenge(od.Laenge);
        Horoskop_akt.Breite(od.Breite);
        Horoskop_akt.Zeitzone_Kurzname(od.Zeitzone_Kurzname);
        Horoskop_akt.Zeitzone(od.Zeitzone);
    } else {
        MsgBox((e ? QStringLiteral("Place, Country not found (") : QStringLiteral("Ort, Land nicht gefunden (")) +
                   q.value(1).toString() + QStringLiteral(", ") + q.value(2).toString() + QLatin1Char(')'),
               plat::vbOKOnly,
               e ? QStringLiteral("DB-Error during data entry") : QStringLiteral("DB-Fehler bei Dateneingabe"));
    }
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
    changed_ = true;
}

void Form::com_OK_Click() {
    const bool e = englisch_;
    const QString unvollstaendig =
        e ? QStringLiteral("Data not complete") : QStringLiteral("Dateneingabe unvollständig");

    if (!changed_) {
        if (Horoskop_akt.id() != 0) {
            // Nothing entered: the stored chart stays as it is, also its zone.
            sicherung_->zurueck(Horoskop_akt);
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
    if (!DateTime::Check_Datumstring(datum, jahr, monat, tag)) {
        fehler(datumFehler(e), fehlerTitel(e), inpDatum_, true);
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
    if (Horoskop_akt.id() == 0 && Service::Horoskop_Exists(inpName_->text(), static_cast<int>(typ))) {
        if (chkSave_->isChecked()) {
            fehler(e ? QStringLiteral("A horoscope with this name already exists. Please choose another name")
                     : QStringLiteral("Ein Horoskop mit gleichen Namen existiert bereits. Bitte einen anderen Namen "
                                      "eingeben"),
                   unvollstaendig, inpName_);
            return;
        }
        // A temporary chart gets the next free number after "#".
        inpName_->setText(Eindeutiger_Name(inpName_->text(), [this, typ](const QString& kandidat) {
            inpName_->setText(kandidat);
            return Service::Horoskop_Exists(kandidat, static_cast<int>(typ));
        }));
    }

    clHoroskop& h = Horoskop_akt;
    h.Name(inpName_->text());
    h.Jahr(jahr);
    h.Monat(monat);
    h.Tag(tag);
    h.zeit(QTime::fromString(zeit, QStringLiteral("HH:mm:ss")));
    h.Ort(inpOrt_->text());
    h.Land(labLand_->text());
    h.Ort_ID(ortId_);
    h.Sommerzeit(chkSommerzeit_->isChecked() ? basic::CInt(basic::Val(inpSommerStd_->text().toStdString())) : 0);
    long hs = 0;
    if (chkHaeuser_->isChecked()) {
        if (comboHaeusersystem_->currentIndex() >= 0) {
            hs = comboHaeusersystem_->currentData().toLongLong();
        } else if (Config_Horoskopart.Find_ID(typ) == 1 &&
                   Config_Hausersystem.Find_ID(Config_Horoskopart.Haeusersystem()) == 1) {
            // No system selectable: the kind's own system when the catalogue has it.
            hs = Config_Horoskopart.Haeusersystem();
        }
    }
    h.Haeusersystem_ID(hs);
    h.Ordner_ID(chkSave_->isChecked() ? 1 : 9999);

    Rechne_Horoskop_Hook()();

    if (Config_Horoskopart.Find_ID(typ) == 1)
        Config_Horoskopart.ParameterN(Art_Par_Speichern, chkSave_->isChecked() ? 1.0f : 0.0f);
    done(QDialog::Accepted);
}

void Form::com_Cancel_Click() {
    sicherung_->zurueck(Horoskop_akt);
    Horoskop_akt.id(0);
    done(QDialog::Rejected);
}

void Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (zentrieren_) MVMOD2::Center_Form(this);
}

void Form::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        com_Cancel_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Form::reject() {
    // The close box: neither OK nor Cancel; the opener finds Horoskop_akt as it was.
    sicherung_->zurueck(Horoskop_akt);
    QDialog::reject();
}

void Form::done(int r) {
    Write_Infotext(QString());
    QDialog::done(r);
}

void Show(QWidget* parent) {
    Form f(parent);
    f.exec();
}

}  // namespace Dateneingabe
