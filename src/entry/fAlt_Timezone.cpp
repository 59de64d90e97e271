/*
 * Lets the user choose between the zone of the chart's place and a freely typed time shift, and
 * writes the choice to Horoskop_akt on OK only. The constructor takes the mode from Alt_Zeitzone
 * and loads the place into ort_, whose zone OK later copies to the chart. A typed shift goes
 * through Verschiebung_pruefen both when the field loses the focus and on OK. Cancel leaves the
 * chart as it was.
 */
#include "entry/fAlt_Timezone.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "config/DateTime.h"
#include "config/Ortstexte.h"
#include "entry/Dialogbau.h"
#include "entry/Eingabehilfen.h"
#include "entry/EntryHooks.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"

using morvalen::platform::MsgBox;
using namespace morvalen::entry;
namespace plat = morvalen::platform;

namespace {

// The caption of the place's own zone, the zone named in the dialog's language.
QString vorgegebeneZone(bool englisch, const QString& zone) {
    return (englisch ? QStringLiteral("Use default timezone: ") : QStringLiteral("Vorgegebene Zeitzone: ")) +
           morvalen::config::Ortstexte::forLanguage(englisch).Zone(zone);
}

}  // namespace

namespace fAlt_Timezone {

Form::Form(QWidget* parent) : QDialog(parent) {
    Dialog_einrichten(this, QStringLiteral("fAlt_Timezone"));

    optZeitzone_ = Benannt<QRadioButton>(QStringLiteral("opt_Zeitzone"), this);
    optBeliebig_ = Benannt<QRadioButton>(QStringLiteral("opt_beliebig"), this);
    textVerschiebung_ = Benannt<QLineEdit>(QStringLiteral("text_Verschiebung"), this);
    comLokalzeit_ = Knopf(QStringLiteral("com_Lokalzeit"), this);
    cmdI_ = Knopf(QStringLiteral("cmdI"), this);
    comOK_ = Knopf(QStringLiteral("com_OK"), this);
    comCancel_ = Knopf(QStringLiteral("com_Cancel"), this);
    comOK_->setDefault(true);

    auto* frei = new QHBoxLayout;
    frei->addSpacing(20);
    frei->addWidget(textVerschiebung_);
    frei->addWidget(comLokalzeit_);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdI_);
    knoepfe->addStretch(1);
    knoepfe->addWidget(comOK_);
    knoepfe->addWidget(comCancel_);
    auto* top = new QVBoxLayout(this);
    top->addWidget(optZeitzone_);
    top->addWidget(optBeliebig_);
    top->addLayout(frei);
    top->addLayout(knoepfe);
    top->setSizeConstraint(QLayout::SetFixedSize);

    // A change of choice sends toggled from both buttons, so the one being switched off is
    // ignored.
    connect(optZeitzone_, &QRadioButton::toggled, this, [this](bool an) {
        if (an) Modus(false);
    });
    connect(optBeliebig_, &QRadioButton::toggled, this, [this](bool an) {
        if (an) Modus(true);
    });
    connect(comLokalzeit_, &QPushButton::clicked, this, [this] { com_Lokalzeit_Click(); });
    connect(comOK_, &QPushButton::clicked, this, [this] { com_OK_Click(); });
    connect(comCancel_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(cmdI_, &QPushButton::clicked, this,
            [this] { Show_Help_Keyword(englisch_ ? QStringLiteral("Timezones") : QStringLiteral("Zeitzonen")); });
    // The filter sees the field's FocusOut before the field does, which is what lets eventFilter
    // hold it back.
    textVerschiebung_->installEventFilter(this);

    // Sets englisch_, which the caption below and the messages use. ort_ is still empty here, so
    // the caption of the zone is set again after Load_Ort.
    Init_Language();
    // An Alt_Zeitzone of 0 stands for the place's own zone; com_OK_Click writes it that way.
    const bool beliebig = Horoskop_akt.Alt_Zeitzone() != 0;
    (beliebig ? optBeliebig_ : optZeitzone_)->setChecked(true);
    // Sets the fields even if setChecked changed nothing and so sent no toggled signal.
    Modus(beliebig);

    // The id must be in ort_ before Load_Ort, which gets nothing else to find the place by.
    ort_.Ort_ID = Horoskop_akt.Ort_ID();
    DBService2::Load_Ort(ort_);
    optZeitzone_->setText(vorgegebeneZone(englisch_, ort_.Zeitzone_Kurzname));

    // With the place's zone chosen the field is disabled but still shows the chart's current
    // shift, which becomes the starting text if the user switches to a free one.
    textVerschiebung_->setText(
        beliebig ? DateTime::Convert_Zeitdifferenz_to_String(static_cast<int32_t>(Horoskop_akt.Alt_Zeitzone()))
                 : DateTime::Convert_Stunden_to_Zeitstring(Horoskop_akt.Zeitzone()));
}

void Form::Init_Language() {
    englisch_ = Englisch();
    const bool e = englisch_;
    setWindowTitle(e ? QStringLiteral("Define Timezone") : QStringLiteral("Zeitzone festlegen"));
    optZeitzone_->setText(vorgegebeneZone(e, ort_.Zeitzone_Kurzname));
    optBeliebig_->setText(e ? QStringLiteral("Use alternate time shift")
                            : QStringLiteral("Beliebige Zeitverschiebung"));
    comLokalzeit_->setText(e ? QStringLiteral("Local time") : QStringLiteral("Lokalzeit"));
    comCancel_->setText(e ? QStringLiteral("Cancel") : QStringLiteral("Abbruch"));
    cmdI_->setText(e ? QStringLiteral("Timezone information") : QStringLiteral("Zeitzonen Information"));
    cmdI_->setToolTip(e ? QStringLiteral("Information about the timezones of countries")
                        : QStringLiteral("Information über die Zeitzonen der Länder"));
    comOK_->setText(QStringLiteral("OK"));
}

void Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Beside the birth-data dialog: at its right edge, from half its height down, kept on screen.
    const QWidget* daten = parentWidget() ? parentWidget()->window() : nullptr;
    if (!daten) return;
    const QScreen* screen = daten->screen() ? daten->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect bild = screen->geometry();
    const QRect d = daten->frameGeometry();
    const QSize eigen = frameGeometry().size();
    int left = d.left() + d.width();
    int top = d.top() + d.height() / 2;
    // QRect::right() is the last column inside, so right() + 1 is the first one beyond. On a
    // screen with columns 0 to 1919, a dialog 300 wide placed at 1700 would end at 2000 and is
    // moved to 1620.
    if (left + eigen.width() > bild.right() + 1) left = bild.right() + 1 - eigen.width();
    if (top + eigen.height() > bild.bottom() + 1) top = bild.bottom() + 1 - eigen.height();
    move(left, top);
}

void Form::Modus(bool frei) {
    textVerschiebung_->setEnabled(frei);
    comLokalzeit_->setEnabled(frei);
}

void Form::com_Lokalzeit_Click() {
    // Local time is worked out from the longitude of the place, so without a place there is
    // nothing to convert and the field keeps its text.
    if (Horoskop_akt.Ort_ID() != 0) {
        textVerschiebung_->setText(DateTime::Convert_Laenge_to_Zeitdifferenz(Horoskop_akt.Laenge()));
        return;
    }
    MsgBox(englisch_ ? QStringLiteral("There is no place selected and the local time can not be calculated")
                     : QStringLiteral("Kein Ort ausgewählt, Lokalzeit kann nicht ermittelt werden"),
           plat::vbOKOnly,
           englisch_ ? QStringLiteral("Error in calculation of local time")
                     : QStringLiteral("Fehler bei Lokalzeit ermitteln"));
}

bool Form::eventFilter(QObject* watched, QEvent* e) {
    if (watched == textVerschiebung_ && e->type() == QEvent::FocusOut) {
        // Switching to another window or opening a popup does not count as leaving the field. The
        // check stands last in the condition because it can show a message, and it is skipped
        // while another check is under way.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // A refused text keeps the focus: the field does not see itself left (and keeps its selection).
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !FeldPruefung::aktiv() &&
            !Verschiebung_pruefen())
            return true;
    }
    return QDialog::eventFilter(watched, e);
}

bool Form::Verschiebung_pruefen() {
    QString text = textVerschiebung_->text();
    // An empty field passes, so leaving it blank raises no message.
    if (text.isEmpty()) return true;
    QString vorzeichen;
    // The sign is taken off because the check is one for clock times, and put back afterwards:
    // -1:30 is checked as 1:30.
    if (text.startsWith(QLatin1Char('-'))) {
        vorzeichen = QStringLiteral("-");
        text = text.mid(1);
    }
    if (DateTime::Check_Zeitstring(text) == 1) {
        textVerschiebung_->setText(vorzeichen + text);
        return true;
    }
    // Lives until the function returns and so covers the message box and the return of the focus;
    // the event filter asks FeldPruefung::aktiv() and starts no second check meanwhile.
    FeldPruefung pruefung;
    MsgBox(englisch_ ? QStringLiteral("Invalid time shift") : QStringLiteral("Ungültige Zeitverschiebung"),
           plat::vbOKOnly, englisch_ ? QStringLiteral("Error in input data") : QStringLiteral("Eingabefehler"));
    textVerschiebung_->setFocus(Qt::OtherFocusReason);
    textVerschiebung_->selectAll();
    return false;
}

void Form::com_OK_Click() {
    if (optZeitzone_->isChecked()) {
        // One of the two shifts is in use and the other is set to 0, here and in the other branch.
        // The 0 in Alt_Zeitzone makes the constructor choose the place's zone the next time.
        Horoskop_akt.Alt_Zeitzone(0);
        Horoskop_akt.Zeitzone(ort_.Zeitzone);
        Horoskop_akt.Zeitzone_Kurzname(ort_.Zeitzone_Kurzname);
    } else {
        // The text is tested here as well: Enter takes the input without leaving the field.
        if (!Verschiebung_pruefen()) return;
        // Read after the check, which may have rewritten the field.
        QString text = textVerschiebung_->text();
        const int32_t alt = DateTime::Convert_Zeitstring_to_Zeitdifferenz(text);
        Horoskop_akt.Zeitzone(0);
        Horoskop_akt.Alt_Zeitzone(alt);
        // Takes the place of a zone name. It is built from the converted value, not from the typed
        // text, so it has the same form as the text the constructor shows.
        Horoskop_akt.Zeitzone_Kurzname(
            (englisch_ ? QStringLiteral("Time shift: ") : QStringLiteral("Zeitdifferenz: ")) +
            DateTime::Convert_Zeitdifferenz_to_String(alt));
    }
    done(QDialog::Accepted);
}

void Show(QWidget* parent) {
    Form f(parent);
    // Blocks until the dialog is closed. The result of exec is not needed, since com_OK_Click has
    // by then written the choice to Horoskop_akt.
    f.exec();
}

}  // namespace fAlt_Timezone
