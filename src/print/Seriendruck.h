#pragma once
// The serial print: up to ten stored horoscopes on one page, in the grid of a series print layout
// (Anzahl_X charts side by side in Anzahl_Y rows, portrait or landscape). The user picks the
// layout, may change its top and left margins (stored back into the layout when they changed),
// chooses the horoscopes one by one and prints.
//
// Each chart is loaded into a copy of its own while it is drawn: the current horoscope, the chart
// window showing it, and the printer's orientation are the same afterwards as before, whether
// the print ran, was cancelled or failed.
#include <QDialog>
#include <functional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace morvalen::platform {
class PrinterSurface;
class Surface;
}  // namespace morvalen::platform

namespace Seriendruck {

// The horoscope chooser: leaves the chosen horoscope loaded in Horoskop_akt, its id 0 when
// nothing was chosen. The horoscope browser unless something else is put in its place (tests).
using Auswahl = std::function<void(QWidget* parent)>;
void Set_Auswahl(Auswahl wahl);

// Prints the stored horoscopes `ids` in the grid of the series layout loaded in
// Config_Druckbilder onto one page of `drucker` and ends the job; ids beyond the grid are left
// out. False after a message (the job is then thrown away).
bool Drucke_Serie(morvalen::platform::PrinterSurface& drucker, const std::vector<long>& ids);
// The drawing of that page onto the open page of any surface (the printer, or a recording); the
// current horoscope is put back afterwards. Throws what the surface throws.
void Serie_zeichnen(morvalen::platform::Surface& drucker, const std::vector<long>& ids);

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    Q_INVOKABLE void Init_Language();

private:
    void Combo_Layout_Click();
    void Com_add_best_Click();
    void Com_loeschen_Click();
    void Com_OK_Click();
    // The margin field's text as the number it begins with.
    static void Rand_verlassen(QLineEdit* feld);
    // The margin of a field, when its text is a number of the page (0 to 999 thousandths).
    bool Rand_lesen(QLineEdit* feld, int& rand) const;

    bool englisch_ = false;
    QString msgGrenze_, titelGrenze_, msgLayout_;

    QGroupBox* rahmenLayout_;
    QComboBox* comboLayout_;
    QLabel* label1_;
    QLineEdit* inpRandOben_;
    QLabel* label2_;
    QLineEdit* inpRandLinks_;
    QGroupBox* rahmenHoroskope_;
    QPushButton* comAddBest_;
    QPushButton* comLoeschen_;
    QListWidget* listEinzelhoroskope_;
    QPushButton* comOK_;
    QPushButton* comCancel_;
};

// Shows the dialog modally.
void Show(QWidget* parent = nullptr);

}  // namespace Seriendruck
