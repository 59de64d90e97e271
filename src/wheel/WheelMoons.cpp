// The new and full moons of a year over the wheel already drawn. They are not part of the wheel's
// own drawing: the next redraw (a resize, a command) removes them again.
#include <cmath>

#include "astro/MVMOD1.h"
#include "config/DateTime.h"
#include "config/clcFarbschema.h"
#include "horoscope/clHoroskop.h"
#include "platform/widgets/Surface.h"
#include "wheel/Glyphs.h"
#include "wheel/WheelDrawing.h"

namespace morvalen::wheel {

using morvalen::platform::RgbColor;
using morvalen::platform::Surface;

namespace {

struct Ereignis {
    std::int16_t glyph;
    QString name;
};

// The event by the entry's flags: full or new moon, each possibly an eclipse.
Ereignis ereignis(bool vollmond, bool finsternis, const GrafikTexte& t) {
    if (vollmond) return finsternis ? Ereignis{103, t.Mondfinsternis} : Ereignis{100, t.Vollmond};
    return finsternis ? Ereignis{102, t.Sonnenfinsternis} : Ereignis{101, t.Neumond};
}

QString zweistellig(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

void WheelDrawing::Gra_Mond(Surface& surface) {
    const float cx = m_.centreX, cy = m_.centreY;
    const float R = m_.outerPoints;
    const clHoroskop& h = Horoskop_akt;

    for (int i = 1; i <= clHoroskop::kEklipsen; ++i) {
        if (h.EklipseLen(i) == -1.0f) continue;

        int tag = 0, monat = 0, jahr = 0;
        double stunde = 0;
        MVMOD1::CALDAT(h.EklipseJD(i) - 2400000.5, tag, monat, jahr, stunde);
        // The same reference angle as the rest of the wheel, so the mark meets the Moon's degree.
        const float a = angle(h.EklipseLen(i));
        const float ca = std::cos(a), sa = std::sin(a);

        surface.DrawWidth(1);
        surface.ForeColor(static_cast<RgbColor>(std::lround(Config_Farbschema.Farbe_Planetenzus(1, true))));
        surface.FontName(QStringLiteral("Arial"));
        surface.FontSize(7);
        surface.FontBold(false);
        const QPointF innen = m_.at(a, m_.zodiacInner), aussen = m_.at(a, R);
        surface.Line(innen.x(), innen.y(), aussen.x(), aussen.y());

        const Ereignis e = ereignis(h.EklipseVollmond(i) != 0, h.EklipseFinsternis(i) != 0, Texte);

        surface.DrawWidth(2);
        const double sx = cx - 1.05 * R * ca - surface.TextWidth(QStringLiteral("VM")) / 2;
        const double sy = cy + 1.05 * R * sa - surface.TextHeight(QStringLiteral("V")) / 2;

        const int stunden = static_cast<int>(std::floor(stunde));
        const int minuten = static_cast<int>(std::floor((stunde - stunden) * 60));
        const QString text = e.name + QStringLiteral("  ") + DateTime::FormatDatumstring(jahr, monat, tag) +
                             QStringLiteral("  ") + zweistellig(stunden) + QStringLiteral(":") + zweistellig(minuten);
        Hotspots().AddItem(static_cast<float>(sx - 200), static_cast<float>(sy - 200), 800, 800, text, QString(), 0,
                           QString());

        surface.CurrentX(sx);
        surface.CurrentY(sy);
        COMMON::Draw_Symbol(surface, e.glyph, 0, 20);

        // The date beside the symbol: to its right in the upper and lower part of the wheel,
        // under it near 9 and 3 o'clock.
        const QString datum = DateTime::FormatDatumstringTM(monat, tag);
        const QString X = QStringLiteral("X");
        double px = 0, py = 0;
        if (std::fabs(sa) > 0.5) {
            px = cx - 1.05 * R * ca + surface.TextWidth(X);
            py = cy + 1.05 * R * sa - surface.TextHeight(X) / 2;
        } else {
            px = cx - 1.05 * R * ca - surface.TextWidth(X) / 2;
            py = cy + (surface.TextHeight(QStringLiteral("V")) + R) * sa + surface.TextHeight(X) / 2;
        }
        // A box in the background colour under the label; its inside is cleared only where the
        // symbol left the fill solid (the new moon).
        const RgbColor stift = surface.ForeColor();
        const RgbColor hintergrund = static_cast<RgbColor>(std::lround(COMMON::Get_BackColor(surface)));
        surface.ForeColor(hintergrund);
        surface.FillColor(hintergrund);
        surface.Line(px, py, px + surface.TextWidth(datum), py + surface.TextHeight(datum), hintergrund, Surface::Box);
        surface.ForeColor(stift);
        surface.CurrentX(px);
        surface.CurrentY(py);
        surface.Print(datum);
    }
}

}  // namespace morvalen::wheel
