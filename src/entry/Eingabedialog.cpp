#include "entry/Eingabedialog.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "config/clCHoroskopart.h"
#include "dbcore/Db.h"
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

bool Eingabedialog::Name_pruefen(QLineEdit* name, long typ, bool speichern, const QString& titel, bool englisch,
                                 const QString& englischerText) {
    // A horoscope file held read-only as damaged takes no chart, which the save then says in
    // short; the name's lookup would only meet the damage again and ask the whole question anew.
    if (Horoskop_akt.id() != 0 || db::Beschaedigt(db::DB_Horoskop)) return true;
    try {
        if (Name_frei_machen(name, typ, speichern)) return true;
    } catch (const db::DbError& e) {
        // The lookup met the damage first: the chart is refused as the save refuses it once the
        // file is held, then the program's handler holds the file and offers the repair.
        if (db::Meldet_Schaden(e.text())) clHoroskop::Meldung_Datei_beschaedigt(!speichern);
        throw;
    }
    fehler(englisch ? englischerText
                    : QStringLiteral("Ein Horoskop mit gleichen Namen existiert bereits. Bitte einen anderen Namen "
                                     "eingeben"),
           titel, name);
    return false;
}

void Eingabedialog::Rechnen_und_schliessen(long typ, const QCheckBox* speichern) {
    Horoskop_akt.Ordner_ID(speichern->isChecked() ? 1 : 9999);
    Rechne_Horoskop_Hook()();
    // A damaged horoscope file took no chart (the save has said so and how to repair it): the
    // dialog stays open with what was typed, for OK once it is repaired, or for Cancel.
    if (db::Beschaedigt(db::DB_Horoskop)) return;
    if (Config_Horoskopart.Find_ID(typ) == 1)
        Config_Horoskopart.ParameterN(Art_Par_Speichern, speichern->isChecked() ? 1.0f : 0.0f);
    done(QDialog::Accepted);
}

bool Eingabedialog::Art_suchen(bool englisch, const QString& englischerText, const QString& titel) {
    const long typ = Horoskop_akt.Typ_ID();
    if (Config_Horoskopart.Find_ID(typ) != 1) {
        platform::MsgBox(
            (englisch ? englischerText : QStringLiteral("Horoskopart nicht gefunden; Typ_ID=")) + QString::number(typ),
            platform::vbOKOnly, titel);
        return false;
    }
    artGefunden_ = true;
    return true;
}

bool Eingabedialog::Ohne_Art_abbrechen() {
    if (artGefunden_) return false;
    abbrechen();
    return true;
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
