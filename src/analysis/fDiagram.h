#pragma once
// The distribution diagrams: a child window of the main window that shows how Horoskop_akt is
// spread over the four elements, the three qualities and the two polarities, as three bar charts
// one above the other, each with the groups "by sign", "by house" and "both", in whole percent of
// the distribution computation. Computed and filled once when it opens; a resize only redraws.
// While it is open the print dialog prints the diagrams (PrintDiagram) instead of a chart page.
#include <QPointer>
#include <QWidget>

#include "config/Ortstexte.h"

class QMdiArea;
class QMdiSubWindow;

namespace morvalen::platform {
class Surface;
}

namespace morvalen::analysis {

class EkChartnew;

// The window's texts in one language.
struct DiagrammTexte {
    QString Caption;
    QString Lang[3], Mittel[3], Kurz[3];  // group titles: sign, house, both
    QString Elemente[4], Kreuze[3];
    QString Druckkopf;
    config::Ortstexte Ort;  // the zone and the compass words of the printed birth data
    static DiagrammTexte forLanguage(bool english);
};

class fDiagram : public QWidget {
    Q_OBJECT
public:
    static fDiagram* instance();
    // Opens the window for Horoskop_akt in `area` (computes and draws); an open one is shown.
    static fDiagram* Show(QMdiArea* area);
    static void Unload();
    // True while the window is open.
    static bool fDiagram_offen();

    ~fDiagram() override;

    // Recomputes the distribution and fills the three charts (draws nothing).
    void UpdateGrafik();
    // Prints one page: heading, the chart's data and the three charts; ends the job. The print
    // goes where the print module's job goes (a PDF file the user picks without a printer).
    void PrintDiagram(const QString& Drucktitel);
    // The same page on a surface the caller has begun; ends the document.
    void PrintDiagram(platform::Surface& drucker, const QString& Drucktitel);
    Q_INVOKABLE void Init_Language();

    EkChartnew* ChartElementNew() const { return element_; }
    EkChartnew* ChartKreuzNew() const { return kreuz_; }
    EkChartnew* ChartPolNew() const { return pol_; }
    bool Diagramm_gezeichnet() const { return gezeichnet_; }
    QMdiSubWindow* Frame() const { return frame_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    explicit fDiagram(QMdiArea* area);
    void Form_Load();
    void Form_Resize();
    void zeigen();

    QPointer<QMdiArea> area_;
    QMdiSubWindow* frame_ = nullptr;
    EkChartnew* element_ = nullptr;
    EkChartnew* kreuz_ = nullptr;
    EkChartnew* pol_ = nullptr;
    DiagrammTexte texte_;
    bool gezeichnet_ = false;
    bool unloaded_ = false;
};

}  // namespace morvalen::analysis
