#pragma once
// The detail view: a small child window of the main window with three sliders that set the
// detail levels of the current chart (general: houses and ascendant of a radix; aspects: how
// many aspect types count; orbs: a factor on every orb). Every move changes Horoskop_akt in
// memory only and redraws the wheel and the data panel at once. Opening the view sets all three
// levels to the normal state; closing it leaves the last levels in effect. One view at a time.
#include <QWidget>
#include <array>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QSlider;

namespace morvalen::shell {

class fDetails : public QWidget {
    Q_OBJECT
public:
    // The open view, nullptr when none is open.
    static fDetails* instance();
    // Opens the view in `area` (alone when null), or brings the open one to the front.
    static fDetails* Show(QMdiArea* area);
    static void Unload();

    ~fDetails() override;

    Q_INVOKABLE void Init_Language();

    QSlider* Slider(int i) const { return slider_[static_cast<size_t>(i)]; }
    QLabel* Label1(int i) const { return label_[static_cast<size_t>(i)]; }
    QMdiSubWindow* Frame() const { return frame_; }
    bool Geladen() const { return geladen_; }

private:
    explicit fDetails(QMdiArea* area);
    void Form_Load();
    void Slider_Change(int i);
    void nachVorn();

    QMdiSubWindow* frame_ = nullptr;
    std::array<QLabel*, 3> label_{};
    std::array<QSlider*, 3> slider_{};
    bool geladen_ = false;
};

}  // namespace morvalen::shell
