#include "entry/Dialogbau.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
