/*
 * Asks for a period from month and year to month and year, a direction where the kind has one, and
 * the points to include. The answers do not go into the chart: the period and direction go to the
 * global Zeitraum_ variables, the ticked points to the configuration of the chart's kind. Oeffnen
 * reads the same places to preset the fields, so a later dialog starts from the period last
 * accepted. Com_OK_Click checks both years and then the period as a whole before it changes
 * anything, and closes the dialog without computing a chart.
 */
#include "entry/Datein_Transite.h"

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
#include <QRadioButton>
#include <QRegularExpression>
#include <cmath>

#include "config/clCHoroskopart.h"
#include "config/clCPlaneten.h"
#include "entry/Dialogbau.h"
#include "entry/EntryHooks.h"
#include "entry/Zeitraum.h"
#include "horoscope/clHoroskop.h"
#include "platform/plain/BasicText.h"

using namespace morvalen::entry;
namespace basic = morvalen::basic;

// The last accepted period, kept while the program runs. Months count from 1, and 0 means not set,
// which is why OK refuses the year 0. The qint16 type sets the limits for the years OK accepts.
qint16 Zeitraum_Monat_von = 0;
qint16 Zeitraum_Jahr_von = 0;
qint16 Zeitraum_Monat_bis = 0;
qint16 Zeitraum_Jahr_bis = 0;
QString Zeitraum_Richtung;

namespace Datein_Transite {

// The order is fixed by use: the index is shared with punkte_, determines the grid position and is
// assumed by kMond, kAC and kMC. The second column is the short name by which the point is looked
// up in Config_Planeten, so it is not a text to translate.
const std::array<Punktfeld, 16> Punktfelder = {{
    {"Chk_Sonne", "SON", "Sonne", "Sun"},
    {"Chk_Mond", "MON", "Mond", "Moon"},
    {"Chk_Merkur", "MER", "Merkur", "Mercury"},
    {"Chk_Venus", "VEN", "Venus", "Venus"},
    {"Chk_Mars", "MAR", "Mars", "Mars"},
    {"Chk_Jupiter", "JUP", "Jupiter", "Jupiter"},
    {"Chk_Saturn", "SAT", "Saturn", "Saturn"},
    {"Chk_Uranus", "URA", "Uranus", "Uranus"},
    {"Chk_Neptun", "NEP", "Neptun", "Neptune"},
    {"Chk_Pluto", "PLU", "Pluto", "Pluto"},
    {"Chk_Chiron", "CHI", "Chiron", "Chiron"},
    {"Chk_Mondknoten", "MKN", "Mondknoten", "Lunar node"},
    {"Chk_Lilith", "LIL", "Lilith", "Lilith"},
    {"Chk_schw_Sonne", "LUZ", "Luzifer", "Lucifer"},
    {"Chk_AC", "AC", "AC", "AC"},
    {"Chk_MC", "MC", "MC", "MC"},
}};

namespace {

// Positions in Punktfelder, counted from 0. They have to be adapted when a row is inserted or
// moved; a new row before "Chk_AC", for example, would make kAC 15.
constexpr int kMond = 1, kAC = 14, kMC = 15;

// Set by a click on a point and shared by every instance of the dialog. OK reads it without
// clearing it; here only the static setter Punkte_geaendert(false) can do that.
bool punkteGeaendert = false;

// What the kind decides: captions, direction options, AC and MC, the Moon, the help page.
struct Artdaten {
    const char* deutsch;
    const char* englisch;
    bool richtung;
    bool achsen;
    bool mond;
    int hilfe;
};

// Maps the short name of a kind to its row. Any name other than the three tested gets the planets
// clock data, the only row that bars the Moon.
Artdaten artdaten(const QString& kurz) {
    if (kurz == QLatin1String("TRZ"))
        return {"Dateneingabe für Transite - Zeitraum", "Data entry for Transits period", false, false, true, 20300};
    if (kurz == QLatin1String("PRZ"))
        return {"Dateneingabe für Progressiv - Zeitraum", "Data entry for Progressiv period", true, true, true, 20310};
    if (kurz == QLatin1String("DRZ"))
        return {"Dateneingabe für Direktion - Zeitraum", "Data entry for Direction period", true, true, true, 20320};
    return {
        "Dateneingabe für Planetenuhr - Zeitraum", "Data entry for planets clock period", false, false, false, 20330};
}

// A year field holds a year when its text begins with a number; the number is its leading one.
bool liestJahr(const QString& text) {
    // Optional blanks and a sign must be followed by a digit, or by a point and a digit. " 2024",
    // "-50" and "2025abc" match; "abc", "-" and an empty text do not. The rest of the text is not
    // looked at.
    static const QRegularExpression zahl(QStringLiteral(R"(^\s*[+-]?(\d|\.\d))"));
    return zahl.match(text).hasMatch();
}

}  // namespace

bool Form::Punkte_geaendert() { return punkteGeaendert; }
void Form::Punkte_geaendert(bool v) { punkteGeaendert = v; }

Form::Form(QWidget* parent) : Eingabedialog(parent, QStringLiteral("Datein_Transite")) {
    Abbruch_ID(-1);
    labName_ = Benannt<QLabel>(QStringLiteral("Lab_Name"), this);
    labName_->setText(QStringLiteral("Radix - Name"));
    label1_ = Benannt<QLabel>(QStringLiteral("Label1"), this);
    label2_ = Benannt<QLabel>(QStringLiteral("Label2"), this);
    comboVon_ = Benannt<QComboBox>(QStringLiteral("Combo_von"), this);
    inpJahrVon_ = Feld(QStringLiteral("Inp_Jahr_von"), this);
    comboBis_ = Benannt<QComboBox>(QStringLiteral("Combo_bis"), this);
    inpJahrBis_ = Feld(QStringLiteral("Inp_Jahr_bis"), this);
    optProgressiv_ = Benannt<QRadioButton>(QStringLiteral("Opt_Progressiv"), this);
    optRegressiv_ = Benannt<QRadioButton>(QStringLiteral("Opt_Regressiv"), this);
    framePunkte_ = Benannt<QGroupBox>(QStringLiteral("Frame_Planeten"), this);
    auto* punkteGrid = new QGridLayout(framePunkte_);
    for (int i = 0; i < 16; ++i) {
        punkte_[i] = Benannt<QCheckBox>(QString::fromLatin1(Punktfelder[i].name), framePunkte_);
        // Fills two columns of eight from top to bottom: index 7 lands in row 7 of column 0, index
        // 14 (AC) in row 6 of column 1.
        punkteGrid->addWidget(punkte_[i], i % 8, i / 8);
        // clicked reacts only to the user. The setChecked calls in Oeffnen do not emit it, so
        // presetting the boxes does not count as a change.
        connect(punkte_[i], &QCheckBox::clicked, this, [] { punkteGeaendert = true; });
    }
    // OK is the default button; Escape cancels (the base dialog), Cancel has no key of its own.
    comOK_ = OK_Knopf(QStringLiteral("Com_OK"), this);
    comCancel_ = Abbruch_Knopf(QStringLiteral("com_Cancel"), this);

    auto* zeit = new QGridLayout;
    zeit->addWidget(labName_, 0, 0, 1, 3);
    zeit->addWidget(label1_, 1, 0);
    zeit->addWidget(comboVon_, 1, 1);
    zeit->addWidget(inpJahrVon_, 1, 2);
    zeit->addWidget(label2_, 2, 0);
    zeit->addWidget(comboBis_, 2, 1);
    zeit->addWidget(inpJahrBis_, 2, 2);
    Spalte(this, {zeit, Reihe({optProgressiv_, optRegressiv_}), framePunkte_, Reihe({}, {comOK_, comCancel_})});

    inpJahrVon_->installEventFilter(this);
    inpJahrBis_->installEventFilter(this);
    connect(comOK_, &QPushButton::clicked, this, [this] { Com_OK_Click(); });

    Oeffnen();
}

void Form::Init_Language() {
    englisch_ = Englisch();
    const bool e = englisch_;
    // Until the kind has been found there is no row to take the title from, and a general one is
    // used. Oeffnen calls this method again after the lookup.
    if (artGefunden_) {
        const Artdaten a = artdaten(Config_Horoskopart.Name_kurz());
        setWindowTitle(QString::fromUtf8(e ? a.englisch : a.deutsch));
    } else {
        setWindowTitle(e ? QStringLiteral("Date entry for Transits for a period")
                         : QStringLiteral("Dateneingabe für Transite - Zeitraum"));
    }
    label1_->setText(e ? QStringLiteral("Start month / year") : QStringLiteral("Start Monat / Jahr"));
    label2_->setText(e ? QStringLiteral("Ende month / year") : QStringLiteral("Ende Monat / Jahr"));
    optProgressiv_->setText(e ? QStringLiteral("Progressive") : QStringLiteral("Progressiv"));
    optRegressiv_->setText(e ? QStringLiteral("Retrograde") : QStringLiteral("Regressiv"));
    framePunkte_->setTitle(e ? QStringLiteral("Planets") : QStringLiteral("Planeten"));
    for (int i = 0; i < 16; ++i)
        punkte_[i]->setText(QString::fromUtf8(e ? Punktfelder[i].englisch : Punktfelder[i].deutsch));
    comOK_->setText(QStringLiteral("OK"));
    comCancel_->setText(e ? QStringLiteral("Cancel") : QStringLiteral("Abbruch"));
    const QString jahrTipp = e ? QStringLiteral("Year, e.g. 2025") : QStringLiteral("Jahr, z.B. 2025");
    inpJahrVon_->setToolTip(jahrTipp);
    inpJahrBis_->setToolTip(jahrTipp);
}

void Form::Oeffnen() {
    Init_Language();
    const QLocale locale;
    // The names follow the locale, not the dialog language. The entries run from January at index
    // 0, so the month number is the index plus 1. No month stays selected if the lookup below
    // fails.
    for (QComboBox* c : {comboVon_, comboBis_}) {
        c->clear();
        for (int m = 1; m <= 12; ++m) c->addItem(locale.standaloneMonthName(m, QLocale::LongFormat));
        c->setCurrentIndex(-1);
    }
    if (!Art_suchen(englisch_, QStringLiteral("Horoskoptype not found; Typ_ID="),
                    QStringLiteral("Datein_Transite.Form.Load")))
        return;
    Init_Language();
    const Artdaten a = artdaten(Config_Horoskopart.Name_kurz());
    optProgressiv_->setVisible(a.richtung);
    optRegressiv_->setVisible(a.richtung);
    // The direction always opens as progressive; an earlier choice in Zeitraum_Richtung is not
    // read back.
    optProgressiv_->setChecked(true);
    // Kinds without axes show AC and MC greyed out, but their ticks still come from the
    // configuration below.
    punkte_[kAC]->setEnabled(a.achsen);
    punkte_[kMC]->setEnabled(a.achsen);
    Set_HelpContextID(this, a.hilfe);

    // Without an earlier period the fields propose the whole current year: in 2025, that is
    // January 2025 to December 2025. Years and months fall back separately, each when its own
    // variable is unset.
    const int jetzt = QDate::currentDate().year();
    inpJahrVon_->setText(QString::number(Zeitraum_Jahr_von != 0 ? Zeitraum_Jahr_von : jetzt));
    inpJahrBis_->setText(QString::number(Zeitraum_Jahr_bis != 0 ? Zeitraum_Jahr_bis : jetzt));
    comboVon_->setCurrentIndex(Zeitraum_Monat_von >= 1 && Zeitraum_Monat_von <= 12 ? Zeitraum_Monat_von - 1 : 0);
    comboBis_->setCurrentIndex(Zeitraum_Monat_bis >= 1 && Zeitraum_Monat_bis <= 12 ? Zeitraum_Monat_bis - 1 : 11);

    // Replaces the placeholder caption with the base chart's name, if there is a base chart.
    if (Horoskop_akt.Max_Referenzhoroskop() > 0)
        if (const clHoroskop* basis = Horoskop_akt.Referenz_ohne_Meldung(1)) labName_->setText(basis->Name());

    // Relies on Config_Horoskopart still standing on the kind found above, since Planet_aktiv
    // answers for that record.
    for (int i = 0; i < 16; ++i)
        punkte_[i]->setChecked(
            Config_Horoskopart.Planet_aktiv(Config_Planeten.Find_Name_kurz(QString::fromLatin1(Punktfelder[i].code))));
    // Has to follow the loop, which could otherwise tick the Moon again from the configuration.
    if (!a.mond) punkte_[kMond]->setChecked(false);
    punkte_[kMond]->setEnabled(a.mond);
}

bool Form::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut && (watched == inpJahrVon_ || watched == inpJahrBis_)) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Switching windows or opening a popup is not leaving the field, so the text is not
        // rewritten then.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            Jahr_verlassen(static_cast<QLineEdit*>(watched));
    }
    return Eingabedialog::eventFilter(watched, e);
}

// "2025abc" becomes "2025", while "2024.6" keeps its fraction until OK rounds it.
void Form::Jahr_verlassen(QLineEdit* feld) {
    // The leading number stays, trailing letters go. A text that is no number stays as typed, so
    // that OK can say so instead of taking it for the year 0.
    if (liestJahr(feld->text())) feld->setText(QString::number(basic::Val(feld->text().toStdString())));
}

void Form::Com_OK_Click() {
    const bool e = englisch_;
    // A dialog whose kind was not found has no period to offer.
    if (Ohne_Art_abbrechen()) return;
    const QString titel = e ? QStringLiteral("Data entry error") : QStringLiteral("Dateneingabefehler");
    int jahre[2] = {0, 0};
    QLineEdit* felder[2] = {inpJahrVon_, inpJahrBis_};
    for (int i = 0; i < 2; ++i) {
        // Rounds to the nearest whole year, so "2024.6" counts as 2025 and "0.4" as the refused
        // year 0. The limits are those of qint16 and are tested on the double, before the value is
        // converted.
        const double j = std::round(basic::Val(felder[i]->text().toStdString()));
        // 0 would mean "not set", and the year must fit the period's year.
        if (!liestJahr(felder[i]->text()) || j == 0 || j < -32768 || j > 32767) {
            fehler(e ? QStringLiteral("Please enter a valid year") : QStringLiteral("Bitte ein gültiges Jahr eingeben"),
                   titel, felder[i], true);
            return;
        }
        jahre[i] = static_cast<int>(j);
    }
    // The combo indexes start at 0, so 1 is added wherever a month number is needed: March is
    // index 2 and month 3.
    const int von = comboVon_->currentIndex();
    const int bis = comboBis_->currentIndex();
    // A period the time graphic cannot draw is said here, with the dialog still open on what was
    // typed, rather than after it closed.
    const Zeitraum_Fehler falsch = Zeitraum_pruefen(von + 1, jahre[0], bis + 1, jahre[1]);
    // Both period errors point at the end of the period: a reversed one at the end month, one that
    // is too long at the end year.
    if (falsch == Zeitraum_Fehler::Umgekehrt) {
        fehler(Zeitraum_Meldung(falsch, e), titel, comboBis_);
        return;
    }
    if (falsch == Zeitraum_Fehler::Zu_lang) {
        fehler(Zeitraum_Meldung(falsch, e), titel, inpJahrBis_, true);
        return;
    }

    // No check follows from here on, so a refused OK has changed neither the chart, the
    // configuration nor the period.
    Horoskop_akt.id(0);
    // Puts the shared Config_Horoskopart back on this chart's kind before its points are changed
    // and its short name is read, in case it has moved to another record while the dialog was
    // open.
    Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
    // Without a click the configuration is not written. After one, all sixteen states are
    // transferred first and then saved with a single Write_Data.
    if (punkteGeaendert) {
        for (int i = 0; i < 16; ++i)
            Config_Horoskopart.Planet_aktiv(Config_Planeten.Find_Name_kurz(QString::fromLatin1(Punktfelder[i].code)),
                                            punkte_[i]->isChecked());
        Config_Horoskopart.Write_Data();
    }
    Zeitraum_Monat_von = static_cast<qint16>(von + 1);
    Zeitraum_Monat_bis = static_cast<qint16>(bis + 1);
    // Both years passed the range test above, so narrowing them loses nothing.
    Zeitraum_Jahr_von = static_cast<qint16>(jahre[0]);
    Zeitraum_Jahr_bis = static_cast<qint16>(jahre[1]);
    const QString kurz = Config_Horoskopart.Name_kurz();
    // Only these two kinds offer a direction. For the others Zeitraum_Richtung keeps its earlier
    // value and says nothing about the current period.
    if (kurz == QLatin1String("DRZ") || kurz == QLatin1String("PRZ"))
        Zeitraum_Richtung = optProgressiv_->isChecked() ? QStringLiteral("progressiv") : QStringLiteral("regressiv");
    done(QDialog::Accepted);
}

// QDialog calls reject for Escape as well, so that key ends in the same abbrechen as the base
// dialog's cancelling.
void Form::reject() { abbrechen(); }

bool Show(QWidget* parent) { return Modal_zeigen<Form>(parent); }

}  // namespace Datein_Transite
