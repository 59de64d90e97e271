#pragma once
// The aspect catalogue editor: the rows of C_Aspekte in a grid. A row is written when the user
// leaves it (or closes the dialog); the last row of the grid begins a new aspect. Delete on a row
// deletes it, except a standard aspect. "Schließen" makes the aspect catalogue read again.
#include <QDialog>

#include "settings/Aspekttabelle.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace fConf_Aspekte {

// Grid columns.
enum Spalte { Nr, Aspekt, Kuerzel, Winkel, Vielfache, MaxOrbis, Zeichen, Standard, Spalten };

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    Q_INVOKABLE void Init_Language();

    // Writes the row being edited, when it was changed; false when the write failed.
    bool Zeile_schreiben();
    // Deletes the current row (the Delete key); a standard aspect is refused.
    void Zeile_loeschen();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Fuellen();
    void Zeile_zeigen(int row, const morvalen::settings::Aspektzeile& z);
    void Neue_Leerzeile();
    morvalen::settings::Aspektzeile Zeile_lesen(int row, bool& gut) const;
    void Zelle_geaendert(int row, int col);

    bool englisch_ = false;
    bool fuellt_ = false;
    int geaendert_ = -1;  // row edited since it was entered, -1 none
    morvalen::settings::Aspekttabelle tabelle_;

    QLabel* label1_;
    QTableWidget* grid_;
    QPushButton* comClose_;
};

void Show(QWidget* parent = nullptr);

}  // namespace fConf_Aspekte
