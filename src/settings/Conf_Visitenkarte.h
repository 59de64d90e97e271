#pragma once
// The business-card dialog: a name line, three address lines and the font in which the chart
// print and the print-layout test page print the card. The card lives in the common parameters
// 31 to 35; on opening, a card of the older table C_Lizenznehmer is taken over once in the life
// of a database (the table's name column then reads "moved to compar").
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Conf_Visitenkarte {

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    Q_INVOKABLE void Init_Language();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void uebernehmen();
    void Com_OK_Click();

    QGroupBox* frame1_;
    QLabel* label1_;
    QLabel* label2_[4];
    QLineEdit* name_;
    QLineEdit* adr_[3];
    QPushButton* font_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// Shows the dialog modally.
void Show(QWidget* parent = nullptr);

}  // namespace Conf_Visitenkarte
