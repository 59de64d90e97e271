#pragma once
// The print-layout editor: the user chooses a single-chart print layout, edits its fonts, wheel
// radii, line widths, margins and tables, stores it, fills in the standard values, copies it
// under a new name, deletes a layout of his own and looks at it on the test page.
//
// The dialog works on the print-layout record of Config_Druckbilder: it shows the record after a
// load and takes its fields back into it before a store or a test. A field whose number does not
// fit its type stops the whole transfer with a message naming the field; the record then keeps
// every value it had, so nothing half-taken is ever stored.
#include <QDialog>
#include <QString>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QGroupBox;

namespace Conf_Grafik {

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    Q_INVOKABLE void Init_Language();
    // Shows the record in the controls and clears the changed flag.
    void Write_Variables_to_Form();
    // Takes the controls into the record with the four derived radii. False after the message
    // "Fehler in Eingabewert" naming the first field out of range; the record is then unchanged.
    bool Write_Form_to_Variables();

    // 1 while the controls hold edits not yet stored.
    int Geaendert() const { return geaendert_; }

private:
    struct Zahl;
    void aufbauen();
    void Combo_Schema_Click();
    void Com_default_Click();
    void Com_einfuegen_Click();
    void Com_delete_Click();
    void Com_Test_Click();
    void Com_OK_Click();
    void Font_Click(QPushButton* knopf, QLineEdit* groesse);
    bool speichern();
    void schliesseTest();
    QString t(const char* de, const char* en) const;

    bool englisch_ = false;
    int geaendert_ = 0;
    int gezeigt_ = 0;  // index in Combo_Schema of the layout the controls show
    bool laden_ = false;
    std::vector<QLineEdit*> zahlen_;  // in the order of the field table
    std::vector<QLabel*> beschriftungen_;
    std::vector<QGroupBox*> rahmen_;
    QTabWidget* tab_ = nullptr;
    QLabel* label1_ = nullptr;
    QComboBox* schema_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    QLineEdit* nameNeu_ = nullptr;
    QPushButton* einfuegen_ = nullptr;
    QPushButton* fontAllgemein_ = nullptr;
    QPushButton* fontGradzahl_ = nullptr;
    QCheckBox* chkPladata_ = nullptr;
    QCheckBox* chkAsptab_ = nullptr;
    QCheckBox* chkVert_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* default_ = nullptr;
    QPushButton* test_ = nullptr;
};

// Shows the dialog modally.
void Show(QWidget* parent = nullptr);

}  // namespace Conf_Grafik
