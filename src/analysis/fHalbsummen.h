#pragma once
// The midpoint list window: a child window of the main window that lists the midpoints of the
// current chart that other points aspect (analysis/Halbsummen.h), in two picture columns. Eighteen
// aspect boxes and an orb slider choose what counts; both choices are kept in common parameters
// 38 and 39 between openings. "Drucken" prints the same list on one page through the print hook.
// One window at a time, reached through fHalbsummen::instance(); it closes with the chart window.
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

#include "platform/widgets/Surface.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QSlider;

namespace morvalen::platform {
class SurfaceWidget;
}

namespace morvalen::analysis {

class fHalbsummen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBoxen = 18;

    static fHalbsummen* instance();
    // Opens the window in `area` (or brings the open one to the front) and draws the list.
    static fHalbsummen* Show(QMdiArea* area);
    static void Unload();

    // Runs a print routine on the printer surface the program chooses (printer, or a PDF file
    // when none is installed, its name proposed from the first argument); installed by the main
    // window. Without it nothing is printed.
    static std::function<void(const QString&, const std::function<void(platform::Surface&)>&)>& Druck_Hook();

    ~fHalbsummen() override;

    void RechneHalbsummen();
    void RechneHalbsummen_Printer();
    Q_INVOKABLE void Init_Language();

    QCheckBox* chkAspekt(int i) const { return chk_[static_cast<size_t>(i)]; }
    QSlider* slOrbis() const { return slider_; }
    platform::SurfaceWidget* picPaper(int i) const { return pic_[static_cast<size_t>(i)]; }
    QPushButton* cmdCalculate() const { return calc_; }
    QPushButton* cmdPrint() const { return print_; }
    QPushButton* cmdClose() const { return close_; }
    QMdiSubWindow* Frame() const { return frame_; }
    // The rows drawn by the last RechneHalbsummen.
    int Zeilen() const { return zeilen_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit fHalbsummen(QMdiArea* area);
    void Form_Load();
    void Form_Unload();
    std::vector<bool> Gewaehlt() const;

    QPointer<QMdiArea> area_;
    QMdiSubWindow* frame_ = nullptr;
    QGroupBox* frameAspekte_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QLabel* label2_ = nullptr;
    std::array<QCheckBox*, kBoxen> chk_{};
    QSlider* slider_ = nullptr;
    std::array<platform::SurfaceWidget*, 2> pic_{};
    QPushButton* calc_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* close_ = nullptr;
    bool bereit_ = false;
    bool entladen_ = false;
    int zeilen_ = 0;
};

}  // namespace morvalen::analysis
