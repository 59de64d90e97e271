#include "entry/Dialogbau.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace morvalen::entry {

void Dialog_einrichten(QDialog* dialog, const QString& name) {
    dialog->setObjectName(name);
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

QPushButton* Knopf(const QString& name, QWidget* parent) {
    auto* b = Benannt<QPushButton>(name, parent);
    b->setAutoDefault(false);
    return b;
}

QLineEdit* Feld(const QString& name, QWidget* parent, int maxLength) {
    auto* e = Benannt<QLineEdit>(name, parent);
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

}  // namespace morvalen::entry
