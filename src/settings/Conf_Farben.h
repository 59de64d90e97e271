#pragma once
// Colour settings: the screen scheme and the printer scheme of the colour catalogue, each with
// its black-and-white flag, the colours of the four elements, of the main and the second-ring
// point glyphs and of every aspect. Switching the scheme stores the one shown (both schemes are
// written); OK stores the one shown; Abbruch drops the changes since the last switch.
#include <QColor>
#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace Conf_Farben {

// The colour dialog: given the present colour, answers the chosen one (the present one when the
// user cancels). Tests put their own choice here.
std::function<QColor(const QColor&, QWidget*)>& Farbwahl();

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    Q_INVOKABLE void Init_Language();
    // Fills the controls from the scheme the option buttons select.
    void ReadConfigdata();
    // Stores the controls into the scheme shown and writes both schemes; false when the write
    // failed (the catalogue has said so).
    bool Speichern_Farben();

    // The colour of a box or of an aspect row as a Windows RGB value.
    static long Farbe(const QWidget* box);

private:
    void Box_setzen(QWidget* box, long farbe);
    void Box_Click(QWidget* box);
    void Grid_Click(int row);
    void Schema_gewechselt();

    int schema_ = 1;
    QString kopfAspekt_, kopfFarbe_;

    QGroupBox* frameSchema_;
    QRadioButton* chkBildschirm_;
    QRadioButton* chkDrucker_;
    QCheckBox* chkSchwarzweis_;
    QGroupBox* frameElemente_;
    std::array<QPushButton*, 4> picElemente_{};
    std::array<QPushButton*, 2> picPlaneten_{};
    std::array<QLabel*, 6> label_{};
    QGroupBox* frameAspekte_;
    QTableWidget* grid_;
    QPushButton* comOK_;
    QPushButton* comCancel_;
};

void Show(QWidget* parent = nullptr);

}  // namespace Conf_Farben
