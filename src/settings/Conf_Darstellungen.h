#pragma once
// Screen layouts: which aspects a chart wheel draws as lines and whether the lines stay out of
// the centre circle, per layout. A layout's changes are stored when another layout is chosen,
// when a new layout is inserted (into the new one) and on OK; insert and delete act at once.
#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace Conf_Darstellungen {

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    Q_INVOKABLE void Init_Language();
    // Shows the layout selected in Combo_Schema.
    void Update_Darstellung();
    // Stores the shown settings into the current layout and writes it, when changed; false when
    // the write failed (the catalogue has said so).
    bool Write_Darstellung();

private:
    void Grid_Click(int row, int col);
    void Schema_gewaehlt();
    void Com_einfuegen_Click();
    void Com_delete_Click();

    bool changed_ = false;
    long gezeigt_ = 0;  // layout whose settings the grid shows, 0 none
    std::vector<long> aspektIds_;
    QString ja_, nein_;

    QLabel* label1_;
    QComboBox* comboSchema_;
    QGroupBox* frameGrid_;
    QTableWidget* grid_;
    QGroupBox* frameParameter_;
    QCheckBox* chkMittelkreis_;
    QGroupBox* frameNeu_;
    QLineEdit* inpNameNeu_;
    QPushButton* comEinfuegen_;
    QPushButton* comDelete_;
    QPushButton* comOK_;
    QPushButton* comCancel_;
};

void Show(QWidget* parent = nullptr);

}  // namespace Conf_Darstellungen
