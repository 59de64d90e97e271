/*
 * Brings a chooser to its end on one of three paths and keeps Horoskop_akt and ausgang_ in step
 * with it. OK and Cancel write both, while a closing window passes through closeEvent into
 * reject(), which must tell it from Esc and then leaves Horoskop_akt alone.
 */
#include "database/windows/Waehler.h"

#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QListView>

#include "horoscope/clHoroskop.h"
#include "platform/widgets/Spaltenliste.h"

namespace morvalen::dbfenster {

QListView* Waehler::Neue_Liste(Horoskopliste* modell) {
    auto* liste = new QListView(this);
    liste->setObjectName(QStringLiteral("ListHoroskope"));
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    // One line height for all: the view never measures the lines it does not show.
    liste->setUniformItemSizes(true);
    liste->setModel(modell);
    // The lines are padded into columns: they need a font of fixed pitch.
    platform::Spaltenliste(liste);
    return liste;
}

long Waehler::Gewaehlte_Id(const QListView* liste) {
    // Current and selected are separate states in Qt, so a line that is current but not selected
    // does not count as chosen.
    const QModelIndex i = liste->currentIndex();
    if (!i.isValid() || !liste->selectionModel()->isSelected(i)) return 0;
    return static_cast<long>(i.data(Qt::UserRole).toLongLong());
}

void Waehler::Zeile_waehlen(QListView* liste, int zeile) {
    const QModelIndex i = liste->model()->index(zeile, 0);
    if (!i.isValid()) return;
    liste->setCurrentIndex(i);
    liste->scrollTo(i);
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
    // QDialog::closeEvent calls reject() itself while the dialog is visible. The flag is up just
    // for that call, so a later Esc is again taken as Cancel.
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
