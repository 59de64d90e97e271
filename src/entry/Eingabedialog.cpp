#include "entry/Eingabedialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "entry/Dialogbau.h"
#include "entry/EntryHooks.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/widgets/CenterForm.h"

namespace morvalen::entry {

Eingabedialog::Eingabedialog(QWidget* parent, const QString& name) : QDialog(parent), sicherung_(Horoskop_akt) {
    Dialog_einrichten(this, name);
}

QPushButton* Eingabedialog::OK_Knopf(const QString& name, QWidget* parent) {
    QPushButton* b = Knopf(name, parent);
    b->setDefault(true);
    return b;
}

QPushButton* Eingabedialog::Abbruch_Knopf(const QString& name, QWidget* parent) {
    QPushButton* b = Knopf(name, parent);
    b->setFocusPolicy(Qt::TabFocus);
    connect(b, &QPushButton::clicked, this, [this] { abbrechen(); });
    return b;
}

void Eingabedialog::abbrechen() {
    sicherung_.zurueck(Horoskop_akt);
    Horoskop_akt.id(abbruchId_);
    done(QDialog::Rejected);
}

void Eingabedialog::reject() {
    sicherung_.zurueck(Horoskop_akt);
    QDialog::reject();
}

void Eingabedialog::done(int r) {
    Write_Infotext(QString());
    QDialog::done(r);
}

void Eingabedialog::fehler(const QString& text, const QString& titel, QWidget* fokus, bool markieren) {
    FeldPruefung pruefung;
    platform::MsgBox(text, platform::vbOKOnly, titel);
    if (fokus) {
        fokus->setFocus(Qt::OtherFocusReason);
        if (markieren) {
            if (auto* e = qobject_cast<QLineEdit*>(fokus)) e->selectAll();
        }
    }
}

void Eingabedialog::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        abbrechen();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Eingabedialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (zentrieren_) MVMOD2::Center_Form(this);
}

}  // namespace morvalen::entry
