#pragma once
// The export dialog: the kind of chart (or all kinds) and the target file; OK writes the file
// and closes, a kind without stored charts keeps the dialog open after its message.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fExport {

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    Q_INVOKABLE void Init_Language();
    void comOK_Click();

private:
    bool englisch_ = false;
    QComboBox* Combo_Typ_;
    QLineEdit* inpZieldatei_;
    QLabel* Label1_;
    QLabel* Label2_;
    QPushButton* comOK_;
    QPushButton* comCancel_;
};

// Shows the dialog modally.
void Show(QWidget* parent = nullptr);

}  // namespace fExport
