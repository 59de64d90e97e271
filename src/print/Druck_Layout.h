#pragma once
// The print dialog: prints what the user is looking at. The chart page of Horoskop_akt with the
// chosen print layout and title, the time graphic for the period kinds, or the astro-map or the
// distribution diagrams while one of them is open. It also holds two options: the degree labels
// of the printed wheel (per-kind parameter 7, kept in the kind catalogue's memory when printing)
// and the seven-year-rhythm column of the planet table (common parameter 22, stored at once).
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Druck_Layout {

// The views that print themselves instead of the chart page; their windows (or the shell) fill
// these in. Each print gets the title the user typed. A view whose test is empty counts as closed.
struct Ansichten {
    std::function<bool()> FormGeo_offen;  // astro-map
    std::function<void(const QString&)> PrintGeo;
    std::function<bool()> fDiagram_offen;  // distribution diagrams
    std::function<void(const QString&)> PrintDiagram;
    // The time graphic of the period kinds "PRZ", "TRZ", "DRZ" and "PUZ".
    std::function<void(const QString&)> Print_Grafik_Transit_Zeitraum;
};
Ansichten& ansichten();

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    Q_INVOKABLE void Init_Language();

private:
    void Form_Load();
    void Com_Druck_Click();
    bool layoutGewaehlt() const;

    QString artFehlt_;
    bool englisch_ = false;
    QLabel* label1_;
    QLabel* label2_;
    QComboBox* comboLayout_;
    QCheckBox* chkGrade_;
    QCheckBox* chkAusloesung_;
    QLineEdit* inpDrucktitel_;
    QPushButton* comDruck_;
    QPushButton* comCancel_;
};

// Shows the dialog modally.
void Show(QWidget* parent = nullptr);

}  // namespace Druck_Layout
