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
#include "wheel/WheelParts.h"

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
    const float R = m_.outerPoints;
    const clHoroskop& h = Horoskop_akt;
    // The outer ring of the drawing holds the axis labels, the outer chart's glyphs and the house
    // numbers set outside; each mark and date joins a copy of it, so that the next keeps off
    // them too, and the moons drawn once more over the same picture land where they did.
    clPosKreis ring = outer_ ? *outer_ : clPosKreis();
    ring.Weiter_suchen = true;  // a date across a neighbour's date covers it as well

    mondSymbole_.assign(clHoroskop::kEklipsen, std::nullopt);
    // What the marks stop at: the sign glyphs, the axis labels and whatever the outer ring holds.
    std::vector<QRectF> frei = signGlyphs_;
    frei.insert(frei.end(), axisTexts_.begin(), axisTexts_.end());
    for (std::int16_t k = 1; k <= ring.Count(); ++k) {
        float xm = 0, ym = 0, x0 = 0, y0 = 0;
        QVariant data;
        ring.Get_Object(k, xm, ym, x0, y0, data);
        frei.emplace_back(m_.centreX + x0, m_.centreY + y0, 2 * (xm - x0), 2 * (ym - y0));
    }
    for (int i = 1; i <= clHoroskop::kEklipsen; ++i) {
        if (h.EklipseLen(i) == -1.0f) continue;

        int tag = 0, monat = 0, jahr = 0;
        double stunde = 0;
        MVMOD1::CALDAT(h.EklipseJD(i) - 2400000.5, tag, monat, jahr, stunde);
        // The same reference angle as the rest of the wheel, so the mark meets the Moon's degree.
        const float a = angle(h.EklipseLen(i));

        surface.DrawWidth(1);
        surface.ForeColor(static_cast<RgbColor>(std::lround(Config_Farbschema.Farbe_Planetenzus(1, true))));
        surface.FontName(QStringLiteral("Arial"));
        surface.FontSize(7);
        surface.FontBold(false);
        // Across the zodiac ring, stopping at a sign glyph or an axis label and going on beyond
        // it, as the outer ring's marks do.
        const QPointF innen = m_.at(a, m_.zodiacInner), aussen = m_.at(a, R);
        const double rand = 0.05 * surface.TextHeight(QStringLiteral("1"));
        lineAround(surface, innen, aussen, frei, rand);

        const Ereignis e = ereignis(h.EklipseVollmond(i) != 0, h.EklipseFinsternis(i) != 0, Texte);
        const QString datum = DateTime::FormatDatumstringTM(monat, tag);
        const Mondplatz platz = mondPlatz(surface, ring, a, e.glyph, datum);

        surface.DrawWidth(2);
        const double sx = platz.symbol.x(), sy = platz.symbol.y();
        mondSymbole_[static_cast<size_t>(i - 1)] = platz.symbol;
        // Moved off a neighbour: a line from the mark's end leads to it.
        if (platz.verschoben) {
            const QPointF mitte(sx, sy);
            const QPointF d = mitte - aussen;
            const double l = std::hypot(d.x(), d.y());
            if (l > kMondRadius * 1.5) {
                surface.DrawWidth(1);
                lineAround(surface, aussen, aussen + d * ((l - kMondRadius * 1.3) / l), frei, rand);
                surface.DrawWidth(2);
            }
        }

        const int stunden = static_cast<int>(std::floor(stunde));
        const int minuten = static_cast<int>(std::floor((stunde - stunden) * 60));
        const QString text = e.name + QStringLiteral("  ") + DateTime::FormatDatumstring(jahr, monat, tag) +
                             QStringLiteral("  ") + zweistellig(stunden) + QStringLiteral(":") + zweistellig(minuten);
        Hotspots().AddItem(static_cast<float>(sx - 200), static_cast<float>(sy - 200), 800, 800, text, QString(), 0,
                           QString());

        surface.CurrentX(sx);
        surface.CurrentY(sy);
        COMMON::Draw_Symbol(surface, e.glyph, 0, 20);

        // A box in the background colour under the label; its inside is cleared only where the
        // symbol left the fill solid (the new moon).
        const double px = platz.datum.x(), py = platz.datum.y();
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

WheelDrawing::Mondplatz WheelDrawing::mondPlatz(const Surface& surface, clPosKreis& ring, float a, std::int16_t glyph,
                                                const QString& datum) const {
    const float cx = m_.centreX, cy = m_.centreY;
    const float R = m_.outerPoints;
    const double wVM = surface.TextWidth(QStringLiteral("VM")), hV = surface.TextHeight(QStringLiteral("V"));
    const double wX = surface.TextWidth(QStringLiteral("X")), hX = surface.TextHeight(QStringLiteral("X"));
    const double wD = surface.TextWidth(datum), hD = surface.TextHeight(datum);
    // The symbol's circle around its drawing position; an eclipse's "F" under it.
    const double fB = glyph == 101 || glyph == 100 ? 0 : surface.TextWidth(QStringLiteral("F"));
    const double fH = glyph == 101 || glyph == 100 ? 0 : surface.TextHeight(QStringLiteral("F"));

    // Symbol and date for the symbol's anchor at radius r and angle b: the date to the right of
    // the symbol in the upper and lower part of the wheel, under it near 9 and 3 o'clock.
    const auto setze = [&](double r, double b) {
        const double ca = std::cos(b), sa = std::sin(b);
        Mondplatz p;
        p.symbol = QPointF(cx - r * ca - wVM / 2, cy + r * sa - hV / 2);
        if (std::fabs(std::sin(a)) > 0.5)
            p.datum = QPointF(cx - r * ca + wX, cy + r * sa - hX / 2);
        else
            p.datum = QPointF(cx - r * ca - wX / 2, cy + (hV + r / 1.05) * sa + hX / 2);
        // Under the symbol (an eclipse's "F" included) rather than on its lower edge.
        if (std::fabs(std::sin(a)) <= 0.5) p.datum.setY(std::max(p.datum.y(), p.symbol.y() + kMondRadius + fH));
        return p;
    };
    const auto kreis = [&](const Mondplatz& p) {
        return QRectF(p.symbol.x() - kMondRadius, p.symbol.y() - kMondRadius,
                      std::max(2 * kMondRadius, kMondRadius + fB), 2 * kMondRadius + fH);
    };
    const auto frei = [&](const QRectF& r) {
        if (r.left() < 0 || r.top() < 0 || r.right() > surface.Width() || r.bottom() > surface.Height()) return false;
        const QRectF z = r.translated(-cx, -cy);
        const auto nahe = ring.Boxen_bei(static_cast<float>(z.left()), static_cast<float>(z.top()),
                                         static_cast<float>(z.right()), static_cast<float>(z.bottom()));
        return ring.Frei_bei(static_cast<float>(z.center().x()), static_cast<float>(z.center().y()),
                             static_cast<float>(z.width()), static_cast<float>(z.height()), nahe);
    };

    // Where the wheel puts them; else the nearest free place along the ring (up to 45 degrees
    // away) or outwards.
    const double r0 = 1.05 * R;
    const double schrittR = 0.5 * kMondRadius, schrittW = kWheelPi / 360;
    struct Versuch {
        double weg, r, b;
    };
    std::vector<Versuch> versuche;
    for (int k = 0; k <= 12; ++k)
        for (int j = -90; j <= 90; ++j) {
            const double r = r0 + k * schrittR, b = a + j * schrittW;
            versuche.push_back(
                {std::hypot(r * std::cos(b) - r0 * std::cos(a), r * std::sin(b) - r0 * std::sin(a)), r, b});
        }
    std::stable_sort(versuche.begin(), versuche.end(),
                     [](const Versuch& x, const Versuch& y) { return x.weg < y.weg; });
    Mondplatz gewaehlt = setze(r0, a);
    for (const Versuch& v : versuche) {
        const Mondplatz p = setze(v.r, v.b);
        if (frei(kreis(p)) && frei(QRectF(p.datum, QSizeF(wD, hD)))) {
            gewaehlt = p;
            gewaehlt.verschoben = v.weg > 0;
            break;
        }
    }
    for (const QRectF& r : {kreis(gewaehlt), QRectF(gewaehlt.datum, QSizeF(wD, hD))})
        ring.Add_Object_XY(static_cast<float>(r.center().x() - cx), static_cast<float>(r.center().y() - cy),
                           static_cast<float>(r.width()), static_cast<float>(r.height()), QVariant(0));
    return gewaehlt;
}

}  // namespace morvalen::wheel
