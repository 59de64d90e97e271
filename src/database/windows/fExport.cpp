/*
 * Takes a kind of chart and a target file from the user and passes both to Exportiere. The kind
 * travels as the data of the combo entry, where 0 stands for all kinds. The status that comes back
 * steers the dialog: without data or after an error it shows a message and stays open with its
 * input, otherwise it closes as accepted.
 */
#include "database/windows/fExport.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "database/Export.h"
#include "dbcore/Db.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/widgets/CenterForm.h"
#include "platform/widgets/ComboAdapters.h"

namespace fExport {

namespace plat = morvalen::platform;
using morvalen::exportdaten::Status;

Form::Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fExport"));
    Label2_ = new QLabel(this);
    Label2_->setObjectName(QStringLiteral("Label2"));
    Combo_Typ_ = new QComboBox(this);
    Combo_Typ_->setObjectName(QStringLiteral("Combo_Typ"));
    Combo_Typ_->setToolTip(QStringLiteral("Horoskopart auswählen"));
    Label1_ = new QLabel(this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    inpZieldatei_ = new QLineEdit(this);
    inpZieldatei_->setObjectName(QStringLiteral("inpZieldatei"));
    inpZieldatei_->setMinimumWidth(360);
    comOK_ = new QPushButton(this);
    comOK_->setObjectName(QStringLiteral("comOK"));
    comOK_->setDefault(true);
    comCancel_ = new QPushButton(this);
    comCancel_->setObjectName(QStringLiteral("comCancel"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label2_, 0, 0);
    grid->addWidget(Combo_Typ_, 0, 1);
    grid->addWidget(Label1_, 1, 0);
    grid->addWidget(inpZieldatei_, 1, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(comOK_);
    knoepfe->addWidget(comCancel_);
    grid->addLayout(knoepfe, 2, 0, 1, 2);
    connect(comOK_, &QPushButton::clicked, this, &Form::comOK_Click);
    connect(comCancel_, &QPushButton::clicked, this, &QDialog::reject);

    Init_Language();
    plat::ComboBoxTarget combo(Combo_Typ_);
    Config_Horoskopart.Fill_Combo(combo, 0, false, false);
    Combo_Typ_->addItem(QStringLiteral("alle Horoskoparten"), 0);
    // The entry for all kinds was appended last, so index 0 is the first entry from Fill_Combo; if
    // that added none, it is the entry for all kinds.
    Combo_Typ_->setCurrentIndex(0);
    // The name is joined on without a separator, so dataFolder() has to end with one.
    inpZieldatei_->setText(plat::Paths::dataFolder() + QStringLiteral("Horoskop.txt"));
    MVMOD2::Center_Form(this);
}

void Form::Init_Language() {
    // Kept for comOK_Click, whose messages then use the language of the captions.
    englisch_ = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
    const bool en = englisch_;
    setWindowTitle(en ? QStringLiteral("Export horoscope data in textfile")
                      : QStringLiteral("Horoskopdaten in Textdatei schreiben"));
    Label2_->setText(en ? QStringLiteral("Horoscope type") : QStringLiteral("Horoskoptyp"));
    Label1_->setText(en ? QStringLiteral("Target file") : QStringLiteral("Zieldatei"));
    comOK_->setText(QStringLiteral("OK"));
    comCancel_->setText(en ? QStringLiteral("Cancel") : QStringLiteral("Abbruch"));
}

void Form::comOK_Click() {
    const long typ = Combo_Typ_->currentData().toLongLong();
    // Override cursors stack up, so this call needs exactly one restore. A DbError is turned into
    // a status below, which lets the restore run before a message box opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    morvalen::exportdaten::Ergebnis r;
    try {
        r = morvalen::exportdaten::Exportiere(typ, inpZieldatei_->text());
    } catch (const morvalen::db::DbError& e) {
        // A database error goes the same way as a failed write: its text becomes the reason in the
        // message.
        r.status = Status::Fehler;
        r.fehler = e.text();
    }
    QApplication::restoreOverrideCursor();
    const QString titel = englisch_ ? QStringLiteral("Export data") : QStringLiteral("Daten exportieren");
    if (r.status == Status::Keine_Daten) {
        plat::MsgBox(
            englisch_ ? QStringLiteral("No such data found") : QStringLiteral("Keine entsprechenden Daten gefunden"),
            plat::vbOKOnly, titel);
        return;
    }
    if (r.status == Status::Fehler) {
        // Path and reason are filled in by one arg() call, so a "%2" within the path stays as
        // typed.
        const QString datei = inpZieldatei_->text();
        plat::MsgBox(
            englisch_
                ? QStringLiteral("The file \"%1\" cannot be written.\nReason: %2").arg(datei, r.fehler)
                : QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.\nGrund: %2").arg(datei, r.fehler),
            plat::vbOKOnly + plat::vbExclamation, titel);
        return;
    }
    accept();
}

void Show(QWidget* parent) {
    Form f(parent);
    // The export has already run inside comOK_Click when this returns, so the dialog result is not
    // needed.
    f.exec();
}

}  // namespace fExport
