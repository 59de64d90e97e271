/*
 * Builds a small font dialog whose sample follows the choice. A change of family or size calls
 * Beispiel_zeigen, which puts the font that Schrift assembles from the boxes onto the sample line;
 * Schrift_waehlen reads that same font after OK. Without mitGroesse, groesse_ stays null and the
 * size comes from vorgabe_.
 */
#include "platform/widgets/Schriftdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace morvalen::platform {

Schriftdialog::Schriftdialog(const QFont& vorgabe, bool mitGroesse, bool englisch, QWidget* parent)
    : QDialog(parent), vorgabe_(vorgabe) {
    setObjectName(QStringLiteral("Schriftdialog"));
    setWindowTitle(englisch ? QStringLiteral("Font") : QStringLiteral("Schriftart"));
    familie_ = new QFontComboBox(this);
    familie_->setObjectName(QStringLiteral("Schriftfamilie"));
    familie_->setCurrentFont(vorgabe);
    auto* form = new QFormLayout;
    form->addRow(englisch ? QStringLiteral("&Font:") : QStringLiteral("&Schriftart:"), familie_);
    if (mitGroesse) {
        groesse_ = new QComboBox(this);
        groesse_->setObjectName(QStringLiteral("Schriftgroesse"));
        groesse_->setEditable(true);
        groesse_->setValidator(new QIntValidator(1, 512, groesse_));
        for (int g : QFontDatabase::standardSizes()) groesse_->addItem(QString::number(g));
        // pointSizeF is -1 for a font set in pixels; the application's default font then supplies
        // the preset size.
        const double punkte = vorgabe.pointSizeF() > 0 ? vorgabe.pointSizeF() : QFont().pointSizeF();
        // The box takes whole points only, so 9.5 shows as 10. Being editable, it also accepts a
        // size that is not in the list.
        groesse_->setCurrentText(QString::number(std::lround(punkte)));
        form->addRow(englisch ? QStringLiteral("Si&ze:") : QStringLiteral("&Größe:"), groesse_);
        // Connected after the preset is in place: beispiel_ does not exist yet, and a change
        // signalled now would reach it through Beispiel_zeigen.
        connect(groesse_, &QComboBox::currentTextChanged, this, [this] { Beispiel_zeigen(); });
    }
    beispiel_ = new QLineEdit(QStringLiteral("AaBbYyZz ÄäÖöÜüß 0123"), this);
    beispiel_->setObjectName(QStringLiteral("Schriftbeispiel"));
    beispiel_->setReadOnly(true);
    beispiel_->setMinimumHeight(3 * fontMetrics().height());
    form->addRow(englisch ? QStringLiteral("Sample:") : QStringLiteral("Beispiel:"), beispiel_);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Set by hand so that the label follows englisch and not the language of Qt's own texts.
    knoepfe->button(QDialogButtonBox::Cancel)->setText(englisch ? QStringLiteral("Cancel") : QStringLiteral("Abbruch"));
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(familie_, &QFontComboBox::currentFontChanged, this, [this] { Beispiel_zeigen(); });
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(form);
    spalte->addWidget(knoepfe);
    Beispiel_zeigen();
}

QFont Schriftdialog::Schrift() const {
    QFont f(familie_->currentFont().family());
    bool ok = false;
    const int g = groesse_ ? groesse_->currentText().toInt(&ok) : 0;
    // The validator lets an empty field pass while the user is typing, and the sample is refreshed
    // even then. With an empty field toInt fails, so the size of vorgabe_ is used until a positive
    // number stands there.
    f.setPointSizeF(ok && g > 0 ? g : vorgabe_.pointSizeF());
    return f;
}

void Schriftdialog::Beispiel_zeigen() { beispiel_->setFont(Schrift()); }

std::optional<QFont> Schrift_waehlen(const QFont& vorgabe, bool mitGroesse, bool englisch, QWidget* parent) {
    Schriftdialog d(vorgabe, mitGroesse, englisch, parent);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return d.Schrift();
}

}  // namespace morvalen::platform
