#pragma once
// General settings: whether a stored chart is computed anew whenever it is loaded (common
// parameter 1), and the date format the program expects, as the PC's short-date format gives it.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace fConf_Common {

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    Q_INVOKABLE void Init_Language();

private:
    void comOK_Click();

    QCheckBox* chkRechnen_;
    QLabel* labDateformat_;
    QPushButton* comOK_;
    QPushButton* comCancel_;
};

void Show(QWidget* parent = nullptr);

}  // namespace fConf_Common
