#pragma once
// The hint that the text panel shows when it opens: click a planet or aspect symbol in the data
// panel's aspect grid. While it is open the grid blinks (its back colour alternates every
// 400 ms) so that the user sees where to click. Its check box switches the hint off for good
// (common parameter 20 = 1). The close button is the only way out; the grid gets its colour back.
#include <QDialog>
#include <QTimer>

#include "platform/widgets/Surface.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace morvalen::texts {

class fAssistent : public QDialog {
    Q_OBJECT
public:
    // The grid's colour while highlighted.
    static constexpr platform::RgbColor kHervorhebung = 0x7DDBB9;

    explicit fAssistent(QWidget* parent = nullptr);
    // Shows the hint modally unless it has been switched off (common parameter 20 = 1).
    static void Anzeigen(QWidget* parent);

    Q_INVOKABLE void Init_Language();
    void Timer1_Timer();

    QLabel* labText() const { return labText_; }
    QCheckBox* chkNeverAgain() const { return chk_; }
    QPushButton* comClose() const { return close_; }
    QTimer* Timer1() { return &timer_; }

public slots:
    // Esc and the window manager's close do nothing: the hint has no control box.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void comClose_Click();
    void faerben(platform::RgbColor farbe);

    QLabel* labText_ = nullptr;
    QCheckBox* chk_ = nullptr;
    QPushButton* close_ = nullptr;
    QTimer timer_;
    platform::RgbColor alteFarbe_ = 0;
    int zaehler_ = 0;
    bool geschlossen_ = false;
};

}  // namespace morvalen::texts
