#pragma once
// The data panel: the child window at the right edge of the main window's client area, beside the
// chart window. A person box above three tabs: the aspect grid, the list of positions and the
// distribution. It lives only together with a chart window, which loads it while sizing itself,
// fills it and closes it again; one panel at a time, reached through Horoskop_Daten::instance().
//
// A click on the aspect grid shows the info text of the hot spot under it in the status bar (while
// the button is held) and, while the text panel is open, hands the hot spot's key to it
// (Text_Hook). A click on the person box (or "E") edits the chart in its entry dialog.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "texts/DatenZeichnung.h"

class QCheckBox;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QTabWidget;

namespace morvalen::platform {
class SurfaceWidget;
}

namespace morvalen::texts {

class Horoskop_Daten : public QWidget {
    Q_OBJECT
public:
    // The open panel, nullptr when none is open.
    static Horoskop_Daten* instance();
    // The open panel, loaded into `area` (the main window's client area) when none is open.
    static Horoskop_Daten* Load(QMdiArea* area);
    // Closes the open panel (nothing when none is open).
    static void Unload();

    // While the text panel is open it sets this hook: a click on a grid hot spot hands it the key.
    static std::function<void(const QString& key)>& Text_Hook();

    ~Horoskop_Daten() override;

    // The panel's own hot-spot list (empty before the first update).
    clVector& Export_Hotspot_List() { return zeichnung_.Hotspot_List(); }
    // Redraws the whole panel from Horoskop_akt and rebuilds the hot-spot list.
    void Horoskop_Daten_Update();
    // Asks a running text print to stop before its next hot spot.
    void CancelTextDruck() { TextDruck_Abbruch = true; }
    // Captions, tool tips and texts in the current language. A panel already filled draws its
    // person box again, whose place and zone words follow the language; the other pictures and
    // the hot spots keep theirs until the next update.
    Q_INVOKABLE void Init_Language();

    // Width of the window in twips, frame included (the chart window sizes itself by it).
    double BreiteTwips() const;
    // Moves the panel, and the tool panel under it, right to x (pixels of the main window's
    // area) where it stands further left.
    void Rechts_von(int x);
    float Fontsize_Offset() const { return zeichnung_.Fontsize_Offset; }
    const DatenTexte& Texte() const { return zeichnung_.Texte; }
    int HelpContextID() const { return 21020; }

    QMdiSubWindow* Frame() const { return frame_; }
    morvalen::platform::SurfaceWidget* Pic_Person() const { return picPerson_; }
    morvalen::platform::SurfaceWidget* Pic_Aspekt() const { return picAspekt_; }
    morvalen::platform::SurfaceWidget* Pic_Planets() const { return picPlanets_; }
    morvalen::platform::SurfaceWidget* Pic_Verteilung() const { return picVerteilung_; }
    QTabWidget* SSTab1() const { return tab_; }
    QCheckBox* chkZuH() const { return chkZuH_; }
    QPushButton* cmdEdit() const { return cmdEdit_; }

    bool TextDruck_Abbruch = false;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit Horoskop_Daten(QMdiArea* area);
    void Form_Load();
    void Pic_Person_Click();
    void chkZuH_Click();
    void Pic_Aspekt_MouseDown(double x, double y);
    void setFrameTwips(double left, double top, double width, double height);

    QPointer<QMdiArea> area_;
    QMdiSubWindow* frame_ = nullptr;
    morvalen::platform::SurfaceWidget* picPerson_ = nullptr;
    morvalen::platform::SurfaceWidget* picAspekt_ = nullptr;
    morvalen::platform::SurfaceWidget* picPlanets_ = nullptr;
    morvalen::platform::SurfaceWidget* picVerteilung_ = nullptr;
    QTabWidget* tab_ = nullptr;
    QCheckBox* chkZuH_ = nullptr;
    QPushButton* cmdEdit_ = nullptr;
    DatenZeichnung zeichnung_;
    // Whether an update has drawn the panel (the load sets the texts before the first one).
    bool gefuellt_ = false;
};

}  // namespace morvalen::texts
