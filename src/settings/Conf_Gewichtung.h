#pragma once
// Planet weighting: for every chart point a whole-number weight in its sign and one in its
// house, and whether the distribution is shown for sign and house separately. OK stores and
// writes them; "Standard" restores and writes the factory weighting at once.
#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Conf_Gewichtung {

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    Q_INVOKABLE void Init_Language();
    // Fills all rows and the option buttons from the catalogue.
    void Update_Gewichtung();

private:
    bool Feld_pruefen(QLineEdit* feld, int k);
    void comOK_Click();
    void Com_Standard_Click();

    QGroupBox* framePlaneten_;
    QGroupBox* frameOptionen_;
    QLabel *label1_, *label2_, *label3_;
    std::array<QLabel*, 16> labPlanet_{};
    std::array<QLineEdit*, 16> tZeichen_{};
    std::array<QLineEdit*, 16> tHaus_{};
    QRadioButton* optHaus_;
    QRadioButton* optZeichen_;
    QPushButton* comStandard_;
    QPushButton* comOK_;
    QPushButton* comCancel_;
};

void Show(QWidget* parent = nullptr);

}  // namespace Conf_Gewichtung
