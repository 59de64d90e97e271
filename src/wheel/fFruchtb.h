#pragma once
// The fertility cycle: turns the chart on show (a radix or a combin) into its first fertility
// chart of a chosen year, the first moment in January at which the Sun and the Moon stand at the
// same angle as in the chart itself, at the chart's place and clock settings. The later monthly
// charts are reached with the time correction.
//
// The fertility chart is a new temporary chart computed without storing: the stored chart it was
// made from keeps its rows, and nothing that stores the chart on show later can overwrite them.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace morvalen::wheel {

class fFruchtb : public QDialog {
    Q_OBJECT
public:
    explicit fFruchtb(QWidget* parent = nullptr);

    Q_INVOKABLE void Init_Language();

private:
    void comOK_Click();

    bool englisch_ = false;
    QLabel* label1_;
    QLineEdit* inpJahr_;
    QPushButton* comOK_;
    QPushButton* comCancel_;
};

// Shows the dialog modally.
void Zeige_fFruchtb(QWidget* parent);

// Recomputes Horoskop_akt as its first fertility chart in January of Jahr (see above): its name
// gets " F-Zyklus", it is no longer the stored chart (id 0, temporary folder) and it is not
// stored.
void Rechne_Fruchtbarkeit(int Jahr);

}  // namespace morvalen::wheel
