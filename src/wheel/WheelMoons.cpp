// The new and full moons of a year over the wheel already drawn. They are not part of the wheel's
// own drawing: the next redraw (a resize, a command) removes them again.
#include <algorithm>
#include <cmath>
#include <vector>

#include "astro/MVMOD1.h"
#include "config/DateTime.h"
#include "config/clcFarbschema.h"
#include "horoscope/clHoroskop.h"
#include "platform/widgets/Surface.h"
#include "wheel/Glyphs.h"
#include "wheel/WheelDrawing.h"
#include "wheel/WheelMarks.h"
#include "wheel/WheelParts.h"

namespace morvalen::wheel {

using morvalen::platform::RgbColor;
using morvalen::platform::Surface;

namespace {

// The event's name by its symbol.
QString ereignisName(std::int16_t glyphe, const GrafikTexte& t) {
    switch (glyphe) {
        case 103:
            return t.Mondfinsternis;
        case 100:
            return t.Vollmond;
        case 102:
            return t.Sonnenfinsternis;
        default:
            return t.Neumond;
    }
}

QString zweistellig(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

WheelDrawing::Mondbild WheelDrawing::mondmarken(Surface& surface) const {
    const clHoroskop& h = Horoskop_akt;
    surface.FontName(QStringLiteral("Arial"));
    surface.FontSize(7);
    surface.FontBold(false);
    Markenumfeld u = umfeld(surface);
    const size_t glyphen = u.glyphen.size(), texte = u.texte.size();
    Mondbild b;
    for (int i = 1; i <= clHoroskop::kEklipsen; ++i) {
        if (h.EklipseLen(i) == -1.0f) continue;
        int tag = 0, monat = 0, jahr = 0;
        double stunde = 0;
        MVMOD1::CALDAT(h.EklipseJD(i) - 2400000.5, tag, monat, jahr, stunde);
        b.ereignisse.push_back(mondereignis(h, i));
        b.eintrag.push_back(i);
        const int stunden = static_cast<int>(std::floor(stunde));
        const int minuten = static_cast<int>(std::floor((stunde - stunden) * 60));
        b.texte.push_back(ereignisName(b.ereignisse.back().glyphe, Texte) + QStringLiteral("  ") +
                          DateTime::FormatDatumstring(jahr, monat, tag) + QStringLiteral("  ") + zweistellig(stunden) +
                          QStringLiteral(":") + zweistellig(minuten));
    }
    // The axes are drawn two pixels wide: the marks keep their room from the pen's edges, not
    // from its middle, so that a symbol by the ascendant's end does not touch it.
    const double halb = std::abs(surface.pixelsToScale(QPointF(1, 0)).x() - surface.pixelsToScale(QPointF(0, 0)).x());
    for (const QLineF& l : achsenLinien_) {
        const QPointF quer = QPointF(-l.dy(), l.dx()) * (halb / std::max(l.length(), 1e-9));
        u.linien.push_back(l.translated(quer));
        u.linien.push_back(l.translated(-quer));
    }
    // A second chart's marks and connectors run out into the moons' ring: the symbols keep off
    // them as off the axes, and the dates do not run into them.
    u.linien.insert(u.linien.end(), verbinder_.begin(), verbinder_.end());
    // The zodiac's outer circle is drawn two pixels wide as well: a symbol or a date keeps clear of
    // its ink.
    u.kreisStift = halb;
    // Ink at the picture's edge reads as cut off: the marks keep a pixel from its top and bottom,
    // and two from its sides, as a date's ink reaches a little past its advance on the right.
    u.bereich = u.bereich.adjusted(2 * halb, halb, -2 * halb, -halb);
    // A disc is drawn two pixels wide: its ink reaches a pixel beyond its box, and keeps another
    // pixel of white from that edge.
    u.scheibenRand = 2 * halb;
    // A tick or line two or three pixels beside an axis, along it, reads as the axis drawn double;
    // nearer its middle than two pixels, a tick one pixel wide merges with the axis' two (less than
    // half a pixel of white between).
    u.achsenNaehe = 3.5 * halb;
    u.achsenStift = 2 * halb;
    // The symbol's drawing position lies half a "VM" left of and half a "V" above its point.
    const QPointF versatz(-surface.TextWidth(QStringLiteral("VM")) / 2, -surface.TextHeight(QStringLiteral("V")) / 2);
    b.marken = mondmarkenSetzen(surface, u, b.ereignisse, kMondRadius, versatz);
    b.scheiben.assign(u.glyphen.begin() + static_cast<std::ptrdiff_t>(glyphen), u.glyphen.end());
    b.daten.assign(u.texte.begin() + static_cast<std::ptrdiff_t>(texte), u.texte.end());
    b.luft = u.luft;
    return b;
}

void WheelDrawing::Gra_Mond(Surface& surface) {
    surface.DrawWidth(1);
    const RgbColor farbe = rgb(Config_Farbschema.Farbe_Planetenzus(1, true));
    // Placed in what the drawing holds (the moons drawn once more over the same picture land
    // where they did).
    const Mondbild b = mondmarken(surface);

    mondSymbole_.assign(clHoroskop::kEklipsen, std::nullopt);
    surface.ForeColor(farbe);
    for (const Mondmarke& m : b.marken)
        for (const QLineF& l : m.striche) line(surface, l.p1(), l.p2());
    for (const Mondmarke& m : b.marken) {
        const size_t k = static_cast<size_t>(m.nummer);
        mondSymbole_[static_cast<size_t>(b.eintrag[k] - 1)] = m.symbol;
        Hotspots().AddItem(static_cast<float>(m.symbol.x() - 200), static_cast<float>(m.symbol.y() - 200), 800, 800,
                           b.texte[k], QString(), 0, QString());
        surface.DrawWidth(2);
        surface.ForeColor(farbe);
        surface.CurrentX(m.symbol.x());
        surface.CurrentY(m.symbol.y());
        COMMON::Draw_Symbol(surface, b.ereignisse[k].glyphe, 0, 20);
        // A box in the background colour under the label; its inside is cleared only where the
        // symbol left the fill solid (the new moon).
        const RgbColor stift = surface.ForeColor();
        const RgbColor hintergrund = rgb(COMMON::Get_BackColor(surface));
        surface.ForeColor(hintergrund);
        surface.FillColor(hintergrund);
        surface.Line(m.datum.left(), m.datum.top(), m.datum.right(), m.datum.bottom(), hintergrund, Surface::Box);
        surface.ForeColor(stift);
        surface.CurrentX(m.datum.left());
        surface.CurrentY(m.datum.top());
        surface.Print(b.ereignisse[k].datum);
    }
}

}  // namespace morvalen::wheel
