#pragma once
// The synastry dialog: the chart's name, the two radix charts it compares (radix 1 and radix 2,
// each chosen from the stored radix charts; both may be the same) and whether it is stored for
// good. The opener has set Horoskop_akt's kind to SYN and its id (0 for a new synastry; a stored
// one's references 1 and 2 are its radix charts). Afterwards it reads only Horoskop_akt.id: above
// 0 after OK (computed and stored), 0 after Cancel.
#include <array>

#include "entry/Eingabedialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace Datein_Synastrie {

class Form : public morvalen::entry::Eingabedialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    Q_INVOKABLE void Init_Language();

    // The chart chosen for radix 1 (index 0) or radix 2 (index 1); 0 while none is chosen.
    long Radix_ID(int index) const { return gewaehlt_[index] ? radixId_[index] : 0; }

private:
    void Oeffnen();
    void Com_best_Click(int index);
    void Com_OK_Click();

    bool englisch_ = false;
    std::array<long, 2> radixId_{};
    std::array<bool, 2> gewaehlt_{};

    QLabel* label2_;
    QLineEdit* inpName_;
    std::array<QPushButton*, 2> comBest_{};
    std::array<QLabel*, 2> labRad_{};
    QCheckBox* chkSave_;
    QPushButton* comOK_;
    QPushButton* comCancel_;
};

// Shows the dialog modally for Horoskop_akt.
void Show(QWidget* parent = nullptr);

}  // namespace Datein_Synastrie
