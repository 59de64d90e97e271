#pragma once
// The dialog of a progression (PRO) or a solar-arc direction (DIR) for one moment: the chart's
// name, the date, progressive or regressive, and whether the chart is stored for good. Clock time,
// summer time and house system come from the base chart, reference 1 of Horoskop_akt, which the
// opener has set together with the kind and the id (0 for a new chart). Afterwards the opener
// reads only Horoskop_akt.id: above 0 after OK (computed and stored), 0 after Cancel.
#include "entry/Eingabedialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace Datein_Progressiv {

class Form : public morvalen::entry::Eingabedialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    Q_INVOKABLE void Init_Language();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Oeffnen();
    void Com_OK_Click();

    bool englisch_ = false;
    // Set by every change of the date, cleared when the date field takes the focus.
    bool datumGeaendert_ = false;

    QLabel* label2_;
    QLineEdit* inpName_;
    QLabel* labDatum_;
    QLineEdit* inpDatum_;
    QRadioButton* optProgressiv_;
    QRadioButton* optRegressiv_;
    QCheckBox* chkSave_;
    QPushButton* comOK_;
    QPushButton* comCancel_;
};

// Shows the dialog modally for Horoskop_akt.
void Show(QWidget* parent = nullptr);

}  // namespace Datein_Progressiv
