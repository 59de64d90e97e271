#include "database/windows/Waehler.h"

#include <QCloseEvent>
#include <QFont>
#include <QListWidget>

#include "horoscope/clHoroskop.h"

namespace morvalen::dbfenster {

QListWidget* Waehler::Neue_Liste() {
    auto* liste = new QListWidget(this);
    liste->setObjectName(QStringLiteral("ListHoroskope"));
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont mono(QStringLiteral("Courier New"), 9);
    mono.setStyleHint(QFont::TypeWriter);
    mono.setFixedPitch(true);
    liste->setFont(mono);
    return liste;
}

void Waehler::Uebernehmen(long id) {
    Horoskop_akt.Load_Horoskop(id);
    if (Horoskop_akt.id() != id) Horoskop_akt.id(0);
    ausgang_ = Ausgang::OK;
    accept();
}

void Waehler::comCancel_Click() {
    Horoskop_akt.id(0);
    ausgang_ = Ausgang::Abbruch;
    QDialog::reject();
}

void Waehler::closeEvent(QCloseEvent* e) {
    schliessfeld_ = true;
    QDialog::closeEvent(e);
    schliessfeld_ = false;
}

void Waehler::reject() {
    if (schliessfeld_) {
        ausgang_ = Ausgang::Schliessfeld;
        QDialog::reject();
    } else {
        comCancel_Click();
    }
}

}  // namespace morvalen::dbfenster
