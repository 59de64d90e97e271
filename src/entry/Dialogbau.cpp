/*
 * Builds the shared pieces of the entry dialogs: named controls, caption rows, grids and the outer
 * column that fixes the window's size. Controls get their parent at once, while the rows from
 * Reihe and Zeile start without one and join a dialog when Spalte or another layout takes them in.
 * A field can also be made to select its text on focus, through an event filter that lives as long
 * as the field.
 */
#include "entry/Dialogbau.h"

#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace morvalen::entry {

void Dialog_einrichten(QDialog* dialog, const QString& name) {
    dialog->setObjectName(name);
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

QPushButton* Knopf(const QString& name, QWidget* parent) {
    auto* b = Benannt<QPushButton>(name, parent);
    // Inside a QDialog a push button is autoDefault from the start, so Enter would press the one
    // that has the focus.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* Feld(const QString& name, QWidget* parent, int maxLength) {
    auto* e = Benannt<QLineEdit>(name, parent);
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

namespace {
class Markierer : public QObject {
public:
    // The field is the filter's parent and deletes it with itself.
    explicit Markierer(QLineEdit* feld) : QObject(feld) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Selected once the event that gave the focus is done: a click places the cursor itself
        // and would undo a selection made now.
        if (event->type() == QEvent::FocusIn) {
            auto* feld = static_cast<QLineEdit*>(watched);
            // The field is also the timer's context: if it is destroyed first, the lambda is not
            // called.
            QTimer::singleShot(0, feld, [feld] { feld->selectAll(); });
        }
        // The event is only observed; the field still has to handle its own focus change.
        return false;
    }
};
}  // namespace

void Beim_Betreten_markieren(QLineEdit* feld) { feld->installEventFilter(new Markierer(feld)); }

QHBoxLayout* Reihe(std::initializer_list<QWidget*> vorne, std::initializer_list<QWidget*> hinten) {
    auto* reihe = new QHBoxLayout;
    for (QWidget* w : vorne) reihe->addWidget(w);
    reihe->addStretch(1);
    for (QWidget* w : hinten) reihe->addWidget(w);
    return reihe;
}

QHBoxLayout* Zeile(QWidget* titel, QWidget* feld) {
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(titel);
    zeile->addWidget(feld, 1);
    return zeile;
}

QGridLayout* Raster(std::initializer_list<std::pair<QWidget*, QWidget*>> zeilen, QWidget* besitzer) {
    auto* raster = new QGridLayout(besitzer);
    int zeile = 0;
    for (const auto& [titel, feld] : zeilen) {
        raster->addWidget(titel, zeile, 0);
        raster->addWidget(feld, zeile++, 1);
    }
    return raster;
}

QVBoxLayout* Spalte(QDialog* dialog, std::initializer_list<Teil> teile) {
    auto* spalte = new QVBoxLayout(dialog);
    for (const Teil& t : teile) {
        if (t.widget)
            spalte->addWidget(t.widget);
        else
            spalte->addLayout(t.layout);
    }
    spalte->setSizeConstraint(QLayout::SetFixedSize);
    return spalte;
}

}  // namespace morvalen::entry
