#pragma once
// The way the entry dialogs build their windows: every dialog and control carries an objectName
// (tests and the language texts find them by it), dialogs have no "?" button in the title bar, and
// a push button is pressed by Enter only when it is the dialog's default.
#include <QString>
#include <QWidget>

class QDialog;
class QLineEdit;
class QPushButton;

namespace morvalen::entry {

// Names the dialog and takes the context help button off its title bar.
void Dialog_einrichten(QDialog* dialog, const QString& name);

// A new control of type W in parent, named name.
template <class W>
W* Benannt(const QString& name, QWidget* parent) {
    auto* w = new W(parent);
    w->setObjectName(name);
    return w;
}

// A push button that Enter does not press (the dialog sets its own default).
QPushButton* Knopf(const QString& name, QWidget* parent);

// A line edit; maxLength > 0 limits the number of characters.
QLineEdit* Feld(const QString& name, QWidget* parent, int maxLength = 0);

}  // namespace morvalen::entry
