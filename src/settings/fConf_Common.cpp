/*
 * Shows one stored switch, whether charts are always recalculated, beside the date format in use.
 * The constructor ticks the box from Config_Parameter; OK writes it back and closes the dialog
 * only when that worked, while Cancel leaves without writing.
 */
#include "settings/fConf_Common.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "config/DateTime.h"
#include "config/clCParameter.h"
#include "dbcore/Db.h"
#include "entry/Dialogbau.h"
#include "platform/Messages.h"
#include "platform/widgets/CenterForm.h"
#include "settings/Einstellungen.h"

using namespace morvalen::entry;
using morvalen::settings::T;

namespace fConf_Common {

Form::Form(QWidget* parent) : QDialog(parent) {
    morvalen::settings::Einrichten(this, QStringLiteral("fConf_Common"), 21100);
    chkRechnen_ = Benannt<QCheckBox>(QStringLiteral("Chk_Rechnen"), this);
    labDateformat_ = Benannt<QLabel>(QStringLiteral("LabDateformat"), this);
    comOK_ = Knopf(QStringLiteral("comOK"), this);
    comCancel_ = Knopf(QStringLiteral("ComCancel"), this);
    // Lets the Return key trigger OK.
    comOK_->setDefault(true);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(comOK_);
    knoepfe->addWidget(comCancel_);
    auto* top = new QVBoxLayout(this);
    top->addWidget(chkRechnen_);
    top->addWidget(labDateformat_);
    top->addStretch(1);
    top->addLayout(knoepfe);
    resize(294, 185);  // 4410 x 2775 twips

    connect(comOK_, &QPushButton::clicked, this, [this] { comOK_Click(); });
    connect(comCancel_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    Init_Language();
    MVMOD2::Center_Form(this);
    // The switch is stored as a float, so it is rounded before the test: 1.0 ticks the box, 0.2
    // would leave it empty.
    chkRechnen_->setChecked(std::lround(Config_Parameter.PSingle(Par_Immer_neu_berechnen)) != 0);
}

// The date format is for information only; it is fetched anew from DateTime on each call and
// cannot be edited here.
void Form::Init_Language() {
    const bool e = morvalen::settings::Englisch();
    setWindowTitle(T(e, "Allgemeine Einstellungen", "Common Settings"));
    chkRechnen_->setText(T(e, "Horoskope immer neu berechnen", "always re-calculate horoscopes"));
    comCancel_->setText(T(e, "Abbruch", "Cancel"));
    comOK_->setText(QStringLiteral("OK"));
    labDateformat_->setText(T(e, "Datumsformat: ", "Date format: ") + DateTime::Get_Datumsmaske());
}

// Stores 1 or 0, the form the constructor reads back. Only a DbError is caught here; it returns
// before done is reached, and other exceptions pass on to the caller.
void Form::comOK_Click() {
    try {
        Config_Parameter.PSingle(Par_Immer_neu_berechnen, chkRechnen_->isChecked() ? 1.0f : 0.0f);
    } catch (const morvalen::db::DbError& err) {
        // The setting is not stored: the dialog stays open with the user's choice.
        const bool e = morvalen::settings::Englisch();
        morvalen::platform::MsgBox(
            T(e, "Die Einstellung konnte nicht gespeichert werden: ", "The setting could not be saved: ") + err.text(),
            morvalen::platform::vbOKOnly, T(e, "Allgemeine Einstellungen", "Common Settings"));
        return;
    }
    done(QDialog::Accepted);
}

void Show(QWidget* parent) {
    Form f(parent);
    f.exec();
}

}  // namespace fConf_Common
