#pragma once
// The seven-year rhythm on paper: the user picks a range of periods (from a start age to an end
// age, at most ten periods), the secondary activations and the counting direction, and the rhythm
// window prints the range on one page (fRh7::Rh7_Print). The start list begins at the period the
// rhythm window shows, so the dialog opens that window when it is closed. The two choices are
// common parameters 21 and 37, written at once, as in the rhythm window.
// One dialog at a time, a child window of the main window; it closes with the chart window.
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QRadioButton;

namespace morvalen::timegraphics {

class fRh7_druck : public QWidget {
    Q_OBJECT
public:
    static fRh7_druck* instance();
    // Opens the dialog in `area` (or brings the open one to the front).
    static fRh7_druck* Show(QMdiArea* area);
    static void Unload();

    ~fRh7_druck() override;

    Q_INVOKABLE void Init_Language();

    QComboBox* comboStart() const { return start_; }
    QComboBox* comboEnd() const { return ende_; }
    QCheckBox* chkSekundaer() const { return sekundaer_; }
    QRadioButton* optRichtung(int i) const { return i == 0 ? rueck_ : direkt_; }
    QPushButton* comDruck() const { return druck_; }
    QPushButton* comCancel() const { return abbruch_; }
    QMdiSubWindow* Frame() const { return frame_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit fRh7_druck(QMdiArea* area);
    void Form_Load();
    // The end list: the ten period ends after the chosen start.
    void Ende_fuellen();
    void Schliessen();

    QPointer<QMdiArea> area_;
    QMdiSubWindow* frame_ = nullptr;
    QGroupBox* rahmen_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QComboBox* start_ = nullptr;
    QComboBox* ende_ = nullptr;
    QCheckBox* sekundaer_ = nullptr;
    QRadioButton* rueck_ = nullptr;
    QRadioButton* direkt_ = nullptr;
    QPushButton* druck_ = nullptr;
    QPushButton* abbruch_ = nullptr;
    int endeFuer_ = -1;  // the start age the end list was filled for
};

}  // namespace morvalen::timegraphics
