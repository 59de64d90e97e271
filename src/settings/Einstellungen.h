#pragma once
// What the settings dialogs share: their set-up (name, help page, no "?" button), the language
// switch of their texts, and the one rule for aspect tables with a fixed number of rows.
#include <QString>

class QDialog;

namespace morvalen::settings {

// Names the dialog, takes the "?" button off its title bar and gives it its help page.
void Einrichten(QDialog* dialog, const QString& name, int helpContextId);

// True while the windows speak English (common parameter 36 is 2).
bool Englisch();

// The German or the English text.
inline QString T(bool englisch, const char* deutsch, const char* english) {
    return QString::fromUtf8(englisch ? english : deutsch);
}

// Rows of aspect ids 1..n that a table of `plaetze` rows can show for an aspect catalogue whose
// highest id is `anzahl`. When the catalogue has more aspects, the user is told once per call
// that only the first `plaetze` are shown and that the others keep their stored settings; the
// caller never touches an aspect beyond the rows.
int Aspektzeilen(int anzahl, int plaetze);

}  // namespace morvalen::settings

class QGridLayout;
class QLineEdit;
class QTableWidget;
class QWidget;
#include <functional>
#include <initializer_list>

namespace morvalen::settings {

// Runs `pruefen` when the field loses the focus to another control of its window; when it
// answers false the field keeps the focus (the check shows its own message). A check that runs
// while another one shows its message is skipped.
void Beim_Verlassen_pruefen(QLineEdit* feld, std::function<bool()> pruefen);

// A number as the user types it, by the rules of the PC's locale; no value for anything else
// (also for an empty text).
bool Zahl_lesen(const QString& text, double& wert);

// A table of a settings dialog on rahmen: the captions side by side in row 0, no space between the
// rows.
QGridLayout* Tabelle(QWidget* rahmen, std::initializer_list<QWidget*> titel);

// The sixteen point rows of a table in screen order, Luzifer (id 13) last and a little apart below
// the others: zeile(index, gitterzeile, reihe) for each, with index the point's id - 1, gitterzeile
// its row in the table and reihe its screen row 0..15.
void Punktzeilen(QGridLayout* tabelle, const std::function<void(int index, int gitterzeile, int reihe)>& zeile);

// The background of screen row reihe of a table: white and light grey by turns.
void Zeilenfarbe(QWidget* w, int reihe);

// The two columns of a colour or layout grid take these shares of the grid's width: now, and
// again whenever the grid gets its size (a dialog's grid has none until the dialog shows).
void Spaltenanteile(QTableWidget* grid, double anteil0, double anteil1);

// Shows the hourglass until the dialog's set-up ends (the menu commands of the slow dialogs).
void Sanduhr_an();
void Sanduhr_aus();

}  // namespace morvalen::settings
