#pragma once
// The program's bar-chart control: one or more chart groups side by side, each showing the same
// rows as touching bars in fixed row colours, with a title per group, an optional legend in a
// slot of its own after the groups, an optional Y scale of six lines with labels, and each bar's
// value written under it. It draws on its own picture (Show_BalkenDiagram) or on a printer-like
// surface inside a rectangle in that surface's units (Print_BalkenDiagram), both by the one
// geometry in Zeichne.
//
// A host calls Init first, then sets titles, legends, colours, values and the public switches.
// Faulty arguments get a message box titled "ChartCtrl...." (English only) and change nothing.
// The picture is retained, so it survives being covered; the control redraws only when its host
// asks.
#include <QString>
#include <vector>

#include "platform/widgets/Surface.h"
#include "platform/widgets/SurfaceWidget.h"

namespace morvalen::analysis {

class EkChartnew : public platform::SurfaceWidget {
    Q_OBJECT
public:
    explicit EkChartnew(QWidget* parent = nullptr);

    // Percent of each slot's width and of the drawing height given to the chart area (1..100).
    float ChSize = 0;
    // One legend slot after the chart groups.
    bool ShowLegende = false;
    QString FontName;
    float FontSizeTitle = 0;    // group titles and legend texts
    float FontSizeBeschr = 0;   // scale labels and value labels
    bool SkalaY = false;        // the six horizontal scale lines
    bool BeschrSkalaY = false;  // their labels (only with SkalaY)
    bool BeschrDataY = false;   // each bar's value and unit under the bar
    QString EinheitY;           // unit written after each value ("%")
    // Drawing rectangle on the print surface, in its units.
    float PrintLeft = 0, PrintTop = 0, PrintWidth = 0, PrintHeight = 0;

    void ChartTitle(int ChartNo, const QString& Title);
    void Legende(int RowNo, const QString& Legende);
    // Counts below 1 are refused; otherwise values 0, empty titles and legends, default row
    // colours (red, green, yellow, blue by row Mod 4), the three scale switches off, "Arial".
    void Init(int NumbCharts, int NumbRows);
    void Set_Data(int ChartNo, int RowNo, float Data);
    // Clears the picture and draws the chart over the whole control.
    void Show_BalkenDiagram();
    // Draws the chart on ObjPri inside the print rectangle; neither clears nor ends a page.
    void Print_BalkenDiagram(platform::Surface& ObjPri);
    void BackColor(platform::RgbColor Color);
    // The colour of a row, a colour value given as a number (rounded to a whole one).
    void Set_Color(int RowNo, float Color);

    // What the control holds, for hosts and tests.
    int NumbCharts() const { return numbCharts_; }
    int NumbRows() const { return numbRows_; }
    float Data(int ChartNo, int RowNo) const;
    QString Title(int ChartNo) const;
    QString LegendText(int RowNo) const;
    platform::RgbColor Color(int RowNo) const;

    // The scale step for a largest value split into `parts`: the first of 1, 2, 5, 10, 15, 20,
    // 25, 50, 100 not below maximum / parts, above 100 that quotient itself.
    static float Get_Skala_Schritt(float maximum, int parts);
    // A value as the labels write it: shortest text, at most seven significant digits, the
    // locale's decimal separator, no leading blank.
    static QString Zahltext(float value);

private:
    // The whole chart inside (X0, Y0, W, H) of the surface.
    void Zeichne(platform::Surface& s, double X0, double Y0, double W, double H) const;
    // The sizes the drawing divides by; false after the message under `titel`.
    bool Masse_gueltig(double W, double H, const QString& titel) const;

    int numbCharts_ = 0;
    int numbRows_ = 0;
    std::vector<float> werte_;  // [chart - 1][row - 1]
    std::vector<QString> titel_;
    std::vector<QString> legende_;
    std::vector<platform::RgbColor> farben_;
};

}  // namespace morvalen::analysis
