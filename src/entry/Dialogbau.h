#pragma once
// The way the entry dialogs build their windows: every dialog and control carries an objectName
// (tests and the language texts find them by it), dialogs have no "?" button in the title bar, and
// a push button is pressed by Enter only when it is the dialog's default.
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <utility>

class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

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

// The field selects its whole text whenever it gets the focus, by Tab or by a click, so that
// typing replaces it.
void Beim_Betreten_markieren(QLineEdit* feld);

// A row: the widgets of vorne, then a stretch, then the widgets of hinten. Reihe({}, {ok, cancel})
// is the button row at the right; Reihe({box, list}) keeps a box and its list together at the left.
QHBoxLayout* Reihe(std::initializer_list<QWidget*> vorne, std::initializer_list<QWidget*> hinten = {});

// A caption and its field, which takes the rest of the row.
QHBoxLayout* Zeile(QWidget* titel, QWidget* feld);

// Rows of a caption in column 0 and its field in column 1, on besitzer when one is given.
QGridLayout* Raster(std::initializer_list<std::pair<QWidget*, QWidget*>> zeilen, QWidget* besitzer = nullptr);

// One piece of a dialog's column: a widget or a layout.
struct Teil {
    Teil(QWidget* w) : widget(w) {}
    Teil(QLayout* l) : layout(l) {}
    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
};

// The dialog's own layout: the pieces one below the other, and the window exactly as large as they
// need (the user cannot resize it).
QVBoxLayout* Spalte(QDialog* dialog, std::initializer_list<Teil> teile);

}  // namespace morvalen::entry
