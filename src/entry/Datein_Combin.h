#pragma once
// The dialog of a chart built from several radix charts, a combin (COM) or a composite (KST): its
// name, its radix charts (at least two, chosen from the stored ones, in the order of adding; one
// may stand twice), the house system and whether it is stored for good. The opener has set
// Horoskop_akt's kind and its id (0 for a new chart; a stored chart's references are its radix
// charts). Afterwards it reads only Horoskop_akt.id: above 0 after OK, 0 after Cancel.
#include "entry/Eingabedialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace Datein_Combin {

class Form : public morvalen::entry::Eingabedialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    Q_INVOKABLE void Init_Language();
    // Fills the fields from the stored chart in Horoskop_akt.
    void Get_Com_To_Form();

private:
    void Oeffnen();
    void Com_add_best_Click();
    void Com_loeschen_Click();
    void Com_OK_Click();

    bool englisch_ = false;

    QLabel* label2_;
    QLineEdit* inpName_;
    QGroupBox* frame_;
    QListWidget* liste_;
    QPushButton* comAdd_;
    QPushButton* comLoeschen_;
    QCheckBox* chkHaeuser_;
    QComboBox* comboHaeusersystem_;
    QCheckBox* chkSave_;
    QPushButton* comOK_;
    QPushButton* comCancel_;
};

// Shows the dialog modally for Horoskop_akt.
void Show(QWidget* parent = nullptr);

}  // namespace Datein_Combin
