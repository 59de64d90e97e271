#pragma once
// Chart-kind settings: for one kind at a time its house system, screen layout and print layout,
// whether the radix is drawn inside and aspects to the radix are shown, the marked aspect range
// and the printing of degrees. Switching to another kind or OK saves the kind shown when
// something was changed; Abbruch drops only the changes of the kind shown.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace fConf_Horoskoparten {

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    Q_INVOKABLE void Init_Language();
    // Shows the settings of the kind selected in combo_Art.
    void GetData_to_Form();
    // Writes the controls into kind `art` and saves it, when something was changed; false when
    // the write failed (the catalogue has said so).
    bool saveData(long art);

private:
    void geaendert() {
        if (bereit_) changed_ = true;
    }
    void Chk_High_Asp_Click();
    void Bereich_freigeben(bool an);

    long shownKind_ = 0;
    bool changed_ = false;
    bool bereit_ = false;
    QString framePrefix_;

    QLabel* label4_;
    QComboBox* comboArt_;
    QTabWidget* tab_;
    QGroupBox* frameOptionen_;
    QGroupBox* frameMarkieren_;
    QLabel *label1_, *label2_, *label3_, *label5_, *label6_;
    QComboBox* comboHaeuser_;
    QComboBox* comboDarstellung_;
    QComboBox* comboDruckbild_;
    QCheckBox* chkGrade_;
    QCheckBox* chkRadixInnen_;
    QCheckBox* chkAspektZuRadix_;
    QCheckBox* chkHighAsp_;
    QComboBox* comboVon_;
    QComboBox* comboBis_;
    QCheckBox* chkAC_;
    QCheckBox* chkMC_;
    QPushButton* comOK_;
    QPushButton* comCancel_;
};

void Show(QWidget* parent = nullptr);

}  // namespace fConf_Horoskoparten
