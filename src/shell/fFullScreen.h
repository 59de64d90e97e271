#pragma once
// A trial layout of a full-screen working area: a maximised child window of the main window with
// a collapsible pane at each side, the bar-chart control in the middle and two buttons, one that
// draws circles (a drawing test) and one that sets up an empty bar chart. It shows no chart data
// and keeps the texts of its design in either language. One window at a time.
#include <QWidget>

class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QScrollBar;

namespace morvalen::platform {
class SurfaceWidget;
}
namespace morvalen::analysis {
class EkChartnew;
}

namespace morvalen::shell {

class fFullScreen : public QWidget {
    Q_OBJECT
public:
    static fFullScreen* instance();
    // Opens the window in `area` (alone when null), or brings the open one to the front.
    static fFullScreen* Show(QMdiArea* area);
    static void Unload();

    ~fFullScreen() override;

    // Hides (width 0) or shows the left pane (3000 twips) and sets its button's arrow.
    void SwitchLeftbox(bool hide);
    // Hides the right pane at the main window's right edge, or shows it 5000 twips wide there.
    void SwitchRightbox(bool hide);

    // 1 while the pane is shown, 0 while it is hidden.
    int LeftBox_offen = 0;
    int RightBox_offen = 0;

    void Command1_Click();
    void Command2_Click();
    void LeftToggle_Click();
    void RightToggle_Click();
    void pLeftBox_Click();

    // The height the panes are given at load, twips.
    double Fensterhoehe() const { return hoehe_; }

    platform::SurfaceWidget* pLeftBox() const { return pLeftBox_; }
    platform::SurfaceWidget* pRightBox() const { return pRightBox_; }
    platform::SurfaceWidget* Flaeche() const { return flaeche_; }
    QWidget* pTrennlinieLinks() const { return trennLinks_; }
    QWidget* pTrennlinieRechts() const { return trennRechts_; }
    QScrollBar* VScrollLeft() const { return vscroll_; }
    QPushButton* cmdLeftSlider() const { return cmdLeft_; }
    QPushButton* cmdRightSlider() const { return cmdRight_; }
    QPushButton* Command1() const { return command1_; }
    QPushButton* Command2() const { return command2_; }
    analysis::EkChartnew* ChartElement() const { return chart_; }
    QMdiSubWindow* Frame() const { return frame_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    explicit fFullScreen(QMdiArea* area);
    void Form_Load();
    void pLeftBox_Resize();
    void pRightBox_Resize();
    // The main window's outer width in twips (alone: the window's designed width).
    double Hauptfensterbreite() const;

    QMdiArea* area_ = nullptr;
    QMdiSubWindow* frame_ = nullptr;
    platform::SurfaceWidget* flaeche_ = nullptr;
    platform::SurfaceWidget* pLeftBox_ = nullptr;
    platform::SurfaceWidget* pRightBox_ = nullptr;
    QScrollBar* vscroll_ = nullptr;
    QWidget* trennLinks_ = nullptr;
    QWidget* trennRechts_ = nullptr;
    QPushButton* cmdLeft_ = nullptr;
    QPushButton* cmdRight_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    analysis::EkChartnew* chart_ = nullptr;
    double hoehe_ = 0;
    // Command1 runs its loop of pending events: a close that comes meanwhile only hides the
    // window, which goes once the loop has returned.
    bool zeichnet_ = false;
    bool geschlossen_ = false;
};

}  // namespace morvalen::shell
