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
#include <QVBoxLayout>
#include <limits>

#include "astro/CoordText.h"
#include "config/clCHausersystem.h"
#include "config/clCHoroskopart.h"
#include "dbcore/DBService2_Orte.h"
#include "entry/Dialogbau.h"
#include "entry/EntryHooks.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/plain/BasicText.h"
#include "platform/widgets/ComboAdapters.h"

using morvalen::platform::MsgBox;
using namespace morvalen::entry;
namespace plat = morvalen::platform;
namespace basic = morvalen::basic;

namespace Datein_Solar {

namespace {

const QString NullKoordinate = QStringLiteral("0\u00B0 0'");

}  // namespace

Form::Form(QWidget* parent) : Eingabedialog(parent, QStringLiteral("Datein_Solar")) {
    label2_ = Benannt<QLabel>(QStringLiteral("Label2"), this);
    inpName_ = Feld(QStringLiteral("Inp_Sol_Name"), this);
    label1_ = Benannt<QLabel>(QStringLiteral("Label1"), this);
    inpJahr_ = Feld(QStringLiteral("Inp_Jahr"), this);

    frameOrt_ = Benannt<QGroupBox>(QStringLiteral("Frame_Ort"), this);
    label4_ = Benannt<QLabel>(QStringLiteral("Label4"), frameOrt_);
    inpOrt_ = Feld(QStringLiteral("Inp_Ort"), frameOrt_);
    label5_ = Benannt<QLabel>(QStringLiteral("Label5"), frameOrt_);
    labLand_ = Benannt<QLabel>(QStringLiteral("Lab_Land"), frameOrt_);
    label6_ = Benannt<QLabel>(QStringLiteral("Label6"), frameOrt_);
    labLaenge_ = Benannt<QLabel>(QStringLiteral("Lab_Laenge"), frameOrt_);
    label7_ = Benannt<QLabel>(QStringLiteral("Label7"), frameOrt_);
    labBreite_ = Benannt<QLabel>(QStringLiteral("Lab_Breite"), frameOrt_);
    label8_ = Benannt<QLabel>(QStringLiteral("Label8"), frameOrt_);
    labZeitzone_ = Benannt<QLabel>(QStringLiteral("Lab_Zeitzone"), frameOrt_);
    auto* ortGrid = new QGridLayout(frameOrt_);
    const std::pair<QWidget*, QWidget*> zeilen[] = {
        {label4_, inpOrt_}, {label5_, labLand_}, {label6_, labLaenge_}, {label7_, labBreite_}, {label8_, labZeitzone_}};
    int zeile = 0;
    for (const auto& [titel, feld] : zeilen) {
        ortGrid->addWidget(titel, zeile, 0);
        ortGrid->addWidget(feld, zeile++, 1);
    }
    ortGrid->setColumnStretch(1, 1);

    chkHaeuser_ = Benannt<QCheckBox>(QStringLiteral("Chk_Haeuser"), this);
    chkHaeuser_->setChecked(true);
    comboHaeusersystem_ = Benannt<QComboBox>(QStringLiteral("Combo_Haeusersystem"), this);
    chkSave_ = Benannt<QCheckBox>(QStringLiteral("chk_Save"), this);
    comOK_ = OK_Knopf(QStringLiteral("Com_OK"), this);
    comCancel_ = Abbruch_Knopf(QStringLiteral("Com_cancel"), this);

    auto* kopf = new QGridLayout;
    kopf->addWidget(label2_, 0, 0);
    kopf->addWidget(inpName_, 0, 1);
    kopf->addWidget(label1_, 1, 0);
    kopf->addWidget(inpJahr_, 1, 1);
    auto* haeuser = new QHBoxLayout;
    haeuser->addWidget(chkHaeuser_);
    haeuser->addWidget(comboHaeusersystem_);
    haeuser->addStretch(1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(comOK_);
    knoepfe->addWidget(comCancel_);
    auto* top = new QVBoxLayout(this);
    top->addLayout(kopf);
    top->addWidget(frameOrt_);
    top->addLayout(haeuser);
    top->addWidget(chkSave_);
    top->addLayout(knoepfe);
    top->setSizeConstraint(QLayout::SetFixedSize);

    inpOrt_->installEventFilter(this);
    inpJahr_->installEventFilter(this);
    // A place typed anew is no longer the place found: OK looks it up before it is used.
    connect(inpOrt_, &QLineEdit::textEdited, this, [this] { ortId_ = 0; });
    connect(chkHaeuser_, &QCheckBox::clicked, this, [this](bool an) { comboHaeusersystem_->setVisible(an); });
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
    label5_->setText(e ? QStringLiteral("Country") : QStringLiteral("Land"));
    label6_->setText(e ? QStringLiteral("Longitude") : QStringLiteral("Länge"));
    label7_->setText(e ? QStringLiteral("Latitude") : QStringLiteral("Breite"));
    label8_->setText(e ? QStringLiteral("Timezone") : QStringLiteral("Zeitzone"));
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
        for (QLabel* l : {labLand_, labLaenge_, labBreite_, labZeitzone_}) l->clear();
        ortId_ = 0;
    }
}

void Form::Get_Sol_To_Form() {
    const clHoroskop& h = Horoskop_akt;
    inpName_->setText(h.Name());
    inpJahr_->setText(QString::number(h.Jahr()));
    inpOrt_->setText(h.Ort());
    labLand_->setText(h.Land());
    labLaenge_->setText(QString::fromStdString(COMMON::Convert_Laenge_to_String(h.Laenge())));
    labBreite_->setText(QString::fromStdString(MVMOD2::Convert_Breite_to_String(h.Breite())));
    labZeitzone_->setText(h.Zeitzone_Kurzname());
    ortId_ = static_cast<qint32>(h.Ort_ID());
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
            } else if (watched == inpJahr_) {
                Jahr_verlassen();
            }
        }
    } else if (e->type() == QEvent::MouseButtonDblClick && watched == inpOrt_) {
        FeldPruefung pruefung;
        Ort_suchen(true);
        return true;
    }
    return Eingabedialog::eventFilter(watched, e);
}

void Form::Jahr_verlassen() {
    // The whole part of the leading number, as the year field has always shown it: " 2024".
    inpJahr_->setText(QString::fromStdString(basic::Str(basic::Fix(basic::Val(inpJahr_->text().toStdString())))));
}

void Form::Ort_unbekannt() {
    inpOrt_->clear();
    // These texts are the same in both languages.
    labLand_->setText(QStringLiteral("(unbekannt)"));
    labLaenge_->setText(NullKoordinate);
    labBreite_->setText(NullKoordinate);
    labZeitzone_->setText(QStringLiteral("... 0 Std"));
    ortId_ = 0;
}

void Form::Ort_anzeigen(const Ort_Daten& od) {
    labLand_->setText(od.Land);
    labLaenge_->setText(QString::fromStdString(COMMON::Convert_Laenge_to_String(od.Laenge)));
    labBreite_->setText(QString::fromStdString(MVMOD2::Convert_Breite_to_String(od.Breite)));
    labZeitzone_->setText(
        od.Zeitzone_Kurzname +
        QString::fromStdString(basic::FormatSingle(od.Zeitzone, "  ##0.0 ", QLocale().decimalPoint().toStdString())) +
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
    const QString titel = e ? QStringLiteral("Invalid Entry") : QStringLiteral("Eingabe ungültig");
    if (inpName_->text().isEmpty()) {
        fehler(e ? QStringLiteral("Please enter a name for the Solar")
                 : QStringLiteral("Bitte einen Namen für das Solar eingeben"),
               titel, inpName_);
        return;
    }
    // A year that the chart's year field cannot hold is no year either.
    const double jahr = basic::Val(inpJahr_->text().toStdString());
    if (!Ist_Zahl(inpJahr_->text()) || jahr < std::numeric_limits<qint16>::min() - 0.5 ||
        jahr >= std::numeric_limits<qint16>::max() + 0.5) {
        fehler(e ? QStringLiteral("Solaryear is invalid") : QStringLiteral("Solarjahr ist ungültig"), titel, inpJahr_);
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
    if (Horoskop_akt.id() == 0 && !Name_frei_machen(inpName_, typ, chkSave_->isChecked())) {
        fehler(e ? QStringLiteral("A horoscope with this name already exists, please choose another name")
                 : QStringLiteral("Ein Horoskop mit gleichen Namen existiert bereits. Bitte einen anderen Namen "
                                  "eingeben"),
               titel, inpName_);
        return;
    }

    clHoroskop& h = Horoskop_akt;
    h.Name(inpName_->text());
    h.Ort(inpOrt_->text());
    h.Land(labLand_->text());
    h.Ort_ID(ortId_);
    h.Jahr(basic::CInt(jahr));
    h.Monat(1);
    h.Tag(1);
    h.zeit(QTime(12, 0));
    h.Haeusersystem_ID(Haeusersystem_der_Eingabe(chkHaeuser_, comboHaeusersystem_, typ));
    h.Ordner_ID(chkSave_->isChecked() ? 1 : 9999);

    Rechne_Horoskop_Hook()();

    if (Config_Horoskopart.Find_ID(typ) == 1)
        Config_Horoskopart.ParameterN(Art_Par_Speichern, chkSave_->isChecked() ? 1.0f : 0.0f);
    done(QDialog::Accepted);
}

void Show(QWidget* parent) {
    Form f(parent);
    f.exec();
}

}  // namespace Datein_Solar
