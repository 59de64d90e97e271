// The horizon diagram of a horizon chart (HOR): the chart window shows no zodiac here, but the
// directions in which the bodies stand in the sky of the chart's place.
#include <cmath>

#include "astro/CoordText.h"
#include "config/clCPlaneten.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/plain/BasicText.h"
#include "platform/widgets/Surface.h"
#include "wheel/Glyphs.h"
#include "wheel/WheelDrawing.h"
#include "wheel/WheelParts.h"

namespace morvalen::wheel {

using morvalen::platform::Surface;
using morvalen::platform::vbBlack;
using morvalen::platform::vbFSTransparent;
using morvalen::platform::vbSolid;

namespace {

void printAt(Surface& s, const QString& text, double x, double y) {
    s.CurrentX(x);
    s.CurrentY(y);
    s.Print(text);
}

}  // namespace

void WheelDrawing::Gra_Horizont(Surface& surface) {
    const float cx = m_.centreX, cy = m_.centreY;
    const float mitte = m_.middleCircle;

    surface.ForeColor(vbBlack);
    surface.DrawWidth(2);
    surface.FillStyle(vbFSTransparent);
    surface.DrawStyle(vbSolid);
    surface.Circle(cx, cy, m_.zodiacInner);
    surface.Circle(cx, cy, mitte);

    // The compass letters inside the small circle; "O" (Ost) in both languages.
    surface.FontName(QStringLiteral("MS Sans Serif"));
    surface.FontSize(9);
    surface.FontBold(false);
    surface.ForeColor(vbBlack);
    const QString W = QStringLiteral("W"), O = QStringLiteral("O"), N = QStringLiteral("N"), S = QStringLiteral("S");
    printAt(surface, W, cx - mitte + 0.5 * surface.TextWidth(W), cy - surface.TextHeight(W) / 2);
    printAt(surface, O, cx + mitte - 1.5 * surface.TextWidth(O), cy - surface.TextHeight(O) / 2);
    printAt(surface, N, cx - surface.TextWidth(N) / 2, cy - mitte + 0.5 * surface.TextHeight(N));
    printAt(surface, S, cx - surface.TextWidth(S) / 2, cy + mitte - 1.5 * surface.TextHeight(S));

    surface.DrawWidth(1);
    surface.ForeColor(vbBlack);
    surface.FontName(QStringLiteral("Arial"));
    surface.FontSize(7);
    surface.FontBold(false);
    // The diagram's own outer ring: boxes start a quarter into where the zodiac ring would be and
    // move outward up to half the window width.
    outer_ = std::make_unique<clPosKreis>();
    outer_->Set_Kreis(m_.zodiacInner + (m_.zodiacOuter - m_.zodiacInner) / 4, cx);

    const float hotW = 15 * m_.glyphSize, hotH = 25 * m_.glyphSize;
    const int last = Horoskop_akt.Max_Planet() - 2;
    for (int i = 1; i <= last; ++i) {
        // W at 0 degrees (left), turning clockwise on the screen: N up, O right, S down.
        const std::optional<double> grad = horizonDegrees(Horoskop_akt, i);
        if (!grad) continue;
        const double d = *grad;
        surface.DrawWidth(1);
        const QString label = QString::fromStdString(COMMON::Convert_Grad_to_String_kurz(static_cast<float>(d)));
        const float a = -static_cast<float>(d * kWheelPi / 180.0);
        const std::int16_t index = Place_Symbol(surface, *outer_, static_cast<std::int16_t>(i), a, label, true);
        float xm = 0, ym = 0, x0 = 0, y0 = 0;
        QVariant data;
        outer_->Get_Object(index, xm, ym, x0, y0, data);

        const QPointF von = m_.at(a, mitte), bis = m_.at(a, m_.zodiacInner);
        surface.Line(von.x(), von.y(), bis.x(), bis.y());

        surface.DrawWidth(2);
        const COMMON::Symbol_Feld feld = glyphField(surface, static_cast<std::int16_t>(i), label);
        surface.CurrentX(cx + x0 + feld.dx);
        surface.CurrentY(cy + y0 + feld.dy);
        COMMON::Draw_Symbol_Text(surface, static_cast<std::int16_t>(i), static_cast<float>(vbBlack), m_.glyphSize,
                                 label);

        if (Config_Planeten.Find_Zeichen(i) == 0)
            morvalen::platform::MsgBox(QStringLiteral("Planet nicht gefunden; ID=") + QString::number(i),
                                       QStringLiteral("Grafik.Gra_Horizont"));
        const QString text = Config_Planeten.Name() + QStringLiteral("  Azimut=") +
                             QString::fromStdString(COMMON::Convert_Grad_to_String(static_cast<float>(d))) +
                             QStringLiteral("    Höhe=") +
                             QString::fromStdString(morvalen::basic::Format(Horoskop_akt.Planet_Hoehe(i), "###0"));
        Hotspots().AddItem(cx + x0, cy + y0, hotW, hotH, text, QString(), 0, QString());
    }
}

}  // namespace morvalen::wheel
