/*
 * Keeps the values, titles, legend texts and row colours of a bar chart in vectors sized by Init,
 * and paints them as groups of bars on a surface. Row and chart numbers count from 1 and are
 * checked against the counts from Init, which start at 0, so numbered setters refuse every number
 * before it. These setters only store; a change becomes visible at the next drawing call. Both
 * drawing calls check the counts, then the extent, and hand over to Zeichne, which relies on those
 * checks for its divisions.
 */
#include "analysis/EkChartnew.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "platform/Messages.h"

namespace morvalen::analysis {

using platform::MsgBox;
using platform::RgbColor;
using platform::Surface;
using platform::vbBlack;

namespace {

// Row colours by row Mod 4: red, green, yellow, blue.
RgbColor standardFarbe(int row) {
    // Red sits in the lowest byte and blue in the highest of these values. Row 5 leaves remainder
    // 1 and is red again; rows 4 and 8 leave 0 and take the default branch.
    switch (row % 4) {
        case 1:
            return 0xFF;
        case 2:
            return 0xFF00;
        case 3:
            return 0xFFFF;
        default:
            return 0xFF0000;
    }
}

QString zahl(int n) { return QString::number(n); }

// The position has to be set before Print, which takes its place from the surface and not from an
// argument.
void schreibe(Surface& s, double x, double y, const QString& text) {
    s.CurrentX(x);
    s.CurrentY(y);
    s.Print(text, false);
}

}  // namespace

EkChartnew::EkChartnew(QWidget* parent) : SurfaceWidget(parent) { setObjectName(QStringLiteral("EkChartnew")); }

void EkChartnew::ChartTitle(int ChartNo, const QString& Title) {
    if (ChartNo < 1 || ChartNo > numbCharts_) {
        MsgBox(QStringLiteral("ChartNo out of bounds ") + zahl(ChartNo), QStringLiteral("ChartCtrl.ChTitle Set"));
        return;
    }
    titel_[static_cast<size_t>(ChartNo - 1)] = Title;
}

void EkChartnew::Legende(int RowNo, const QString& text) {
    if (RowNo < 1 || RowNo > numbRows_) {
        MsgBox(QStringLiteral("rowNo out of bounds ") + zahl(RowNo), QStringLiteral("ChartCtrl.ChLegende Set"));
        return;
    }
    legende_[static_cast<size_t>(RowNo - 1)] = text;
}

// A second call drops all values, titles, legends and row colours of the first. ChSize, the font
// sizes, ShowLegende, EinheitY and the print rectangle are left alone; ChSize starts at 0, so a
// host must set it before drawing or Masse_gueltig refuses.
void EkChartnew::Init(int NumbCharts, int NumbRows) {
    if (NumbCharts < 1 || NumbRows < 1) {
        MsgBox(QStringLiteral("Invalid Parameter"), QStringLiteral("ChartCtrl.Init"));
        return;
    }
    numbCharts_ = NumbCharts;
    numbRows_ = NumbRows;
    SkalaY = false;
    BeschrSkalaY = false;
    BeschrDataY = false;
    werte_.assign(static_cast<size_t>(NumbCharts) * static_cast<size_t>(NumbRows), 0.0f);
    titel_.assign(static_cast<size_t>(NumbCharts), QString());
    legende_.assign(static_cast<size_t>(NumbRows), QString());
    farben_.resize(static_cast<size_t>(NumbRows));
    for (int r = 1; r <= NumbRows; ++r) farben_[static_cast<size_t>(r - 1)] = standardFarbe(r);
    FontName = QStringLiteral("Arial");
    surface().FontSize(8);
}

void EkChartnew::Set_Data(int ChartNo, int RowNo, float Data) {
    const QString titel = QStringLiteral("ChartCtrl.Set_Data");
    if (ChartNo < 1 || ChartNo > numbCharts_) {
        MsgBox(QStringLiteral("ChartNo out of bounds ") + zahl(ChartNo), titel);
        return;
    }
    if (RowNo < 1 || RowNo > numbRows_) {
        MsgBox(QStringLiteral("RowNo out of bounds ") + zahl(RowNo), titel);
        return;
    }
    // An infinite or undefined value has no bar height and would turn the whole scale undefined.
    if (!std::isfinite(Data)) {
        MsgBox(QStringLiteral("Invalid Parameter"), titel);
        return;
    }
    // Values lie chart by chart with the row count as stride: with 3 rows, chart 2 row 1 is at
    // index 3. Data reads with the same formula, so both must change together.
    werte_[static_cast<size_t>(ChartNo - 1) * static_cast<size_t>(numbRows_) + static_cast<size_t>(RowNo - 1)] = Data;
}

void EkChartnew::BackColor(RgbColor Color) {
    surface().BackColor(Color);
    // The control's own background shows before the first drawing too.
    QPalette p = palette();
    p.setColor(QPalette::Window, platform::toQColor(Color));
    setPalette(p);
}

void EkChartnew::Set_Color(int RowNo, float Color) {
    if (RowNo < 1 || RowNo > numbRows_) {
        MsgBox(QStringLiteral("RowNo out of bounds ") + zahl(RowNo), QStringLiteral("ChartCtrl.Set_Color"));
        return;
    }
    // A float holds whole numbers exactly up to 16777216, so a 24-bit colour value arrives here
    // unchanged.
    farben_[static_cast<size_t>(RowNo - 1)] = static_cast<RgbColor>(std::lround(Color));
}

// Out-of-range numbers give 0 without a message box, unlike in Set_Data.
float EkChartnew::Data(int ChartNo, int RowNo) const {
    if (ChartNo < 1 || ChartNo > numbCharts_ || RowNo < 1 || RowNo > numbRows_) return 0;
    return werte_[static_cast<size_t>(ChartNo - 1) * static_cast<size_t>(numbRows_) + static_cast<size_t>(RowNo - 1)];
}

QString EkChartnew::Title(int ChartNo) const {
    return ChartNo >= 1 && ChartNo <= numbCharts_ ? titel_[static_cast<size_t>(ChartNo - 1)] : QString();
}

QString EkChartnew::LegendText(int RowNo) const {
    return RowNo >= 1 && RowNo <= numbRows_ ? legende_[static_cast<size_t>(RowNo - 1)] : QString();
}

RgbColor EkChartnew::Color(int RowNo) const {
    return RowNo >= 1 && RowNo <= numbRows_ ? farben_[static_cast<size_t>(RowNo - 1)] : standardFarbe(RowNo);
}

float EkChartnew::Get_Skala_Schritt(float maximum, int parts) {
    // The control always asks for five parts; fewer than one would divide by zero.
    const float raw = maximum / static_cast<float>(std::max(1, parts));
    // The first step not below the quotient wins, so five steps reach at least the maximum: 37 in
    // 5 parts gives 7.4 and step 10, a scale up to 50. A maximum of 0 gives step 1, which keeps
    // the divisor in Zeichne above zero.
    for (float step : {1.0f, 2.0f, 5.0f, 10.0f, 15.0f, 20.0f, 25.0f, 50.0f, 100.0f})
        if (step >= raw) return step;
    return raw;
}

QString EkChartnew::Zahltext(float value) {
    // Seven significant digits are what a single-precision value holds; 'g' drops trailing
    // zeros, so whole numbers have no decimals.
    return QLocale().toString(static_cast<double>(value), 'g', 7);
}

// The conditions are written positively and negated as a whole, so a NaN in ChSize, W or H fails
// its comparison and is refused too.
bool EkChartnew::Masse_gueltig(double W, double H, const QString& titel) const {
    // A chart area of no size (ChSize 0, a print rectangle of no extent) has no place for a bar:
    // refused like any other faulty argument.
    if (!(ChSize > 0 && ChSize <= 100 && W > 0 && H > 0 && std::isfinite(W) && std::isfinite(H))) {
        MsgBox(QStringLiteral("Invalid Parameter"), titel);
        return false;
    }
    return true;
}

void EkChartnew::Show_BalkenDiagram() {
    Surface& s = surface();
    // Clearing comes before the checks, so a refused call leaves an empty picture and not the
    // previous chart.
    s.Cls();
    const QString titel = QStringLiteral("ChartCtrl.Show_Balkendiagram");
    if (numbCharts_ == 0 || numbRows_ == 0) {
        MsgBox(QStringLiteral("Chart not initialized"), titel);
        return;
    }
    const double W = s.ScaleWidth(), H = s.ScaleHeight();
    if (!Masse_gueltig(W, H, titel)) return;
    Zeichne(s, 0, 0, W, H);
}

void EkChartnew::Print_BalkenDiagram(Surface& ObjPri) {
    const QString titel = QStringLiteral("ChartCtrl.Print_Balkendiagram");
    if (numbCharts_ == 0 || numbRows_ == 0) {
        MsgBox(QStringLiteral("Chart not initialized"), titel);
        return;
    }
    if (!Masse_gueltig(PrintWidth, PrintHeight, titel)) return;
    Zeichne(ObjPri, PrintLeft, PrintTop, PrintWidth, PrintHeight);
}

void EkChartnew::Zeichne(Surface& s, double X0, double Y0, double W, double H) const {
    s.FontName(FontName);
    // The legend counts as one more slot and narrows the groups: 3 groups with a legend on a width
    // of 400 get 100 each.
    const int N = numbCharts_ + (ShowLegende ? 1 : 0);
    const double slot = W / N;
    for (int i = 1; i <= N; ++i) {
        // Half of the unused percentage goes to either side: ChSize 80 in a slot of 100 leaves a
        // margin of 10 left and right and an area 80 wide. The vertical margins follow the same
        // rule on H.
        double left = X0 + (i - 1) * slot + slot * ((100.0 - ChSize) / 2.0) / 100.0;
        const double w = slot * ChSize / 100.0;
        double top = Y0 + ((100.0 - ChSize) / 2.0) * H / 100.0;
        double h = H * ChSize / 100.0;

        if (i > numbCharts_) {
            // The legend: a colour square and the row's text per row, right-aligned in the area
            // unless wider than it.
            s.FontSize(FontSizeTitle);
            double L = 0;
            for (const QString& t : legende_) L = std::max(L, s.TextWidth(t));
            const double t = s.TextHeight(QStringLiteral("A"));
            // The block is the widest text plus 1.5 text heights for the colour square and the gap
            // after it. The font size must be set before this, since the measured widths depend on
            // it.
            L += 1.5 * t;
            if (L < w) left = left + w - L;
            for (int r = 1; r <= numbRows_; ++r) {
                // Rows are 1.3 text heights apart and the squares one high, so 0.3 stays free
                // between them; the first row starts 1.3 below the top of the area.
                const double y = top + 1.3 * t * r;
                s.Line(left, y, left + t, y + t, Color(r), Surface::BoxFilled);
                s.ForeColor(vbBlack);
                schreibe(s, left + 1.5 * t, y, LegendText(r));
            }
            continue;
        }

        // Title, centred over the area, never left of the rectangle.
        s.FontSize(FontSizeTitle);
        s.ForeColor(vbBlack);
        const QString titel = Title(i);
        schreibe(s, std::max(X0, left + w / 2 - s.TextWidth(titel) / 2), top, titel);
        const double t = s.TextHeight(QStringLiteral("A"));
        // The title takes 1.5 text heights from the top, and h shrinks by the same amount, so the
        // base line top + h stays where it was.
        top += 1.5 * t;
        h -= 1.5 * t;

        // The maximum is taken per group, so equal values in two groups can have bars of different
        // height. Starting from 0 keeps the scale from turning negative.
        float M = 0;
        for (int r = 1; r <= numbRows_; ++r) M = std::max(M, Data(i, r));
        const float step = Get_Skala_Schritt(M, 5);
        // T is the value at the top of the scale. With a largest value of 37 it is 50, and that
        // bar fills 74 percent of h.
        const double T = 5.0 * step;

        if (SkalaY) {
            s.ForeColor(vbBlack);
            for (int k = 0; k <= 5; ++k) {
                // Line k stands for the value k * step; k = 0 is the base line and k = 5 the top,
                // matching the bar heights below.
                const double y = top + (5 - k) * h / 5;
                s.Line(left, y, left + w, y, vbBlack);
            }
            if (BeschrSkalaY) {
                s.FontSize(FontSizeBeschr);
                for (int k = 0; k <= 5; ++k) {
                    const QString text = Zahltext(static_cast<float>(k * step));
                    // Labels end w / 40 left of the area, centred on their line, so they use the
                    // margin that ChSize leaves free.
                    schreibe(s, left - s.TextWidth(text) - w / 40, top + (5 - k) * h / 5 - s.TextHeight(text) / 2,
                             text);
                }
            }
        }

        const double b = w / numbRows_;
        for (int r = 1; r <= numbRows_; ++r)
            s.Line(left + (r - 1) * b, top + h, left + r * b, top + h - h * Data(i, r) / T, Color(r),
                   Surface::BoxFilled);

        if (BeschrDataY) {
            s.ForeColor(vbBlack);
            s.FontSize(FontSizeBeschr);
            for (int r = 1; r <= numbRows_; ++r) {
                const QString text = Zahltext(Data(i, r)) + EinheitY;
                // The text is centred on its bar and starts a tenth of its height under the base
                // line. One wider than the bar overhangs equally on both sides.
                schreibe(s, left + (r - 1) * b + (b - s.TextWidth(text)) / 2, top + h + 0.1 * s.TextHeight(text), text);
            }
        }
    }
}

}  // namespace morvalen::analysis
