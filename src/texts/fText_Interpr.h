#pragma once
// The text panel "Interpretationshilfe": a borderless child window under the chart window that
// shows the interpretation text of the element last clicked in the data panel's aspect grid, the
// keywords (subsection "Short") in the narrow box beside it. It opens with the text "Intro" (and
// the hint window unless that is switched off), shrinks the chart window to 0.8 of its height
// and gives it back its height when it closes. The texts come from the file of the chart's kind.
//
// The panel keeps its reader while the chart's hot-spot keys stay the same; a new chart (other
// keys) starts a new reader, so that no case section marked for one chart shows under another.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QMdiArea;
class QMdiSubWindow;
class QPlainTextEdit;
class QPushButton;

namespace morvalen::texts {

class clTextFile;

// True while the text panel is loaded.
extern bool fText_Interpr_offen;

class fText_Interpr : public QWidget {
    Q_OBJECT
public:
    // The open panel, nullptr when none is open.
    static fText_Interpr* instance();
    // Opens the panel in `area` (an open one is only brought to the front).
    static fText_Interpr* Load(QMdiArea* area);
    static void Unload();
    // The font dialog of a double click (tests put a stand-in here): the chosen font, or nothing
    // for a cancel.
    static std::function<std::optional<QFont>(const QFont&, QWidget*)>& Schriftdialog();

    ~fText_Interpr() override;

    // Shows the texts of a hot-spot key list ("|" between its keys).
    void NewText(const QString& pKey);
    // Small: under the chart window, which keeps 0.8 of its height; big: over the chart's lower part.
    void ResizeWindow(bool big);

    QPlainTextEdit* TextMain() const { return main_; }
    QPlainTextEdit* TextShort() const { return short_; }
    QPushButton* comX() const { return comX_; }
    QPushButton* comSize() const { return comSize_; }
    QMdiSubWindow* Frame() const { return frame_; }
    double Grafik_Hoehe() const { return grafikHoehe_; }
    bool Gross() const { return gross_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit fText_Interpr(QMdiArea* area);
    void Form_Load();
    void Form_Unload();
    void comSize_Click();
    void Text_DblClick();
    clTextFile& leser();
    void setFrameTwips(double left, double top, double width, double height);

    QPointer<QMdiArea> area_;
    QMdiSubWindow* frame_ = nullptr;
    QPlainTextEdit* main_ = nullptr;
    QPlainTextEdit* short_ = nullptr;
    QPushButton* comX_ = nullptr;
    QPushButton* comSize_ = nullptr;
    double grafikHoehe_ = 0;
    bool gross_ = false;
    bool entladen_ = false;
    std::unique_ptr<clTextFile> leser_;
    QString leserKeys_;  // the hot-spot keys the reader marked its case sections with
};

}  // namespace morvalen::texts
