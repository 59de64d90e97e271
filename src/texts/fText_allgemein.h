#pragma once
// "Die Horoskopelemente": a child window of the main window with a button for each sign, planet,
// house and aspect, and a text box that shows the general description of the element clicked,
// from the file "BasicIntr.TXT" as it stands (tags included). It needs no chart. The buttons of
// a group turn yellow under the mouse.
#include <QPointer>
#include <QWidget>
#include <memory>

class QGroupBox;
class QMdiArea;
class QMdiSubWindow;
class QPlainTextEdit;
class QPushButton;

namespace morvalen::texts {

class clTextFile;

class fText_allgemein : public QWidget {
    Q_OBJECT
public:
    static constexpr int kZeichen = 12, kPlaneten = 13, kHaeuser = 12, kAspekte = 12;

    static fText_allgemein* instance();
    // Opens the window in `area` (an open one is only brought to the front).
    static fText_allgemein* Load(QMdiArea* area);
    static void Unload();
    ~fText_allgemein() override;

    Q_INVOKABLE void Init_Language();
    // The section key of a button: "Zeichen 1" ... "Planet 13", "Haus 4", "Aspekt 12".
    static QString Key(const QPushButton* knopf);

    // Command1(0..24): signs, then planets; Com_Haus(0..11); Com_Aspekt(0..11).
    QPushButton* Command1(int i) const { return command1_[i]; }
    QPushButton* Com_Haus(int i) const { return haus_[i]; }
    QPushButton* Com_Aspekt(int i) const { return aspekt_[i]; }
    QPushButton* Com_OK() const { return ok_; }
    QPlainTextEdit* TextBox() const { return text_; }
    QMdiSubWindow* Frame() const { return frame_; }
    clTextFile* Leser() const { return leser_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    explicit fText_allgemein(QMdiArea* area);
    void Form_Load();
    void Knopf_Click(QPushButton* knopf);
    void hervorheben(QPushButton* knopf);
    void faerben(QPushButton* knopf, unsigned farbe);

    QPointer<QMdiArea> area_;
    QMdiSubWindow* frame_ = nullptr;
    QGroupBox* rahmen_[4] = {};
    QPushButton* command1_[kZeichen + kPlaneten] = {};
    QPushButton* haus_[kHaeuser] = {};
    QPushButton* aspekt_[kAspekte] = {};
    QPushButton* ok_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    bool geklickt_ = false;
    std::unique_ptr<clTextFile> leser_;
};

}  // namespace morvalen::texts
