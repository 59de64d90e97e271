#include "timegraphics/Zeitgrafik_Block.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "astro/MVMOD1.h"
#include "config/DateTime.h"
#include "config/clcFarbschema.h"
#include "wheel/Glyphs.h"

namespace morvalen::timegraphics {

using platform::RgbColor;
using platform::Surface;

QString Tag_Monat(double tag) {
    int t, mo, j;
    double h;
    MVMOD1::CALDAT(tag, t, mo, j, h);
    return DateTime::FormatDatumstringTM(mo, t) + QStringLiteral(".");
}

double Zeichne_Block(Surface& s, Transit_Zeilen& z, const Scan_Daten& d, int Planet, const Zeitraum& zr,
                     const Blockmasse& m, std::vector<Balken>* balken) {
    const double x0 = m.links, W = m.rechts, y0 = m.y0;
    const double faktor = (W - x0) / (zr.bis - zr.von);
    auto X = [&](double t) { return faktor * (t - zr.von) + x0; };
    auto ab = [](double v) { return std::floor(v); };

    s.FontName(m.Font_Text);
    s.FontSize(7);
    s.FontBold(false);
    s.ForeColor(platform::vbBlack);
    s.DrawStyle(platform::vbSolid);

    // A text of a band or row is left out where it would cover the one before it in its line or
    // run past the frame: crowded dates cannot all be read anyway, and none may hide another.
    std::map<long, double> frei;  // line (its y) -> where the last text in it ends
    const auto passt = [&](double x, double y, const QString& text) {
        double& f = frei.try_emplace(std::lround(y), -1e9).first->second;
        const double w = s.TextWidth(text);
        if (x < f || x + w > W) return false;
        f = x + w + s.TextWidth(QStringLiteral(" ")) / 2;
        return true;
    };

    // An axis moves on every step; its band shows only the direction at the start.
    Transit_Zeile& richtung = z[m.Zeile_Richtung];
    if ((Planet == d.ID_AC || Planet == d.ID_MC) && richtung.Anzahl > 1) richtung.Anzahl = 1;

    for (int k = 0; k < richtung.Anzahl; ++k) {
        const double x = X(richtung.Exakt[k]);
        s.CurrentX(ab(x));
        s.CurrentY(y0 + 100);
        s.LineStep(150, 0);
        if (richtung.Aspekt[k] >= 0) {
            const double tx = s.CurrentX(), ty = s.CurrentY();
            s.LineStep(-100, 70);
            s.CurrentX(tx);
            s.CurrentY(ty);
            s.LineStep(-100, -70);
        } else {
            const double tx = ab(x), ty = y0 + 100;
            s.CurrentX(tx);
            s.CurrentY(ty);
            s.LineStep(100, 70);
            s.CurrentX(tx);
            s.CurrentY(ty);
            s.LineStep(100, -70);
        }
        // The first entry is the direction at the start of the period: it has no date.
        if (k > 0 && passt(ab(x + 150), y0 + 20, Tag_Monat(richtung.Exakt[k]))) {
            s.CurrentX(ab(x + 150));
            s.CurrentY(y0 + 20);
            s.Print(Tag_Monat(richtung.Exakt[k]), false);
        }
    }

    const Transit_Zeile& haeuser = z[m.Zeile_Wechsel];
    for (int k = 0; k < haeuser.Anzahl; ++k) {
        const double x = X(haeuser.Exakt[k]);
        s.CurrentX(ab(x));
        s.CurrentY(y0 + 220);
        if (m.Wechsel_Zeichen) {
            // The zodiac glyphs of the symbol font follow its letter Z + 3.
            s.FontName(QStringLiteral("Wingdings"));
            s.Print(QString(QChar(u'Z' + 3 + haeuser.Aspekt[k])), false);
            s.FontName(m.Font_Text);
        } else if (passt(ab(x), y0 + 220, QStringLiteral(" ") + QString::number(haeuser.Aspekt[k]))) {
            s.Print(QStringLiteral(" ") + QString::number(haeuser.Aspekt[k]), false);
        }
        s.CurrentX(ab(x) + 200);
        s.CurrentY(y0 + 300);
        s.LineStep(120, 0);
        const double tx = s.CurrentX(), ty = s.CurrentY();
        s.LineStep(-100, 70);
        s.CurrentX(tx);
        s.CurrentY(ty);
        s.LineStep(-100, -70);
        if (k > 0 && passt(ab(x + 300), y0 + 220, Tag_Monat(haeuser.Exakt[k]))) {
            s.CurrentX(ab(x + 300));
            s.CurrentY(y0 + 220);
            s.Print(Tag_Monat(haeuser.Exakt[k]), false);
        }
    }

    double H = 300;
    for (int p = 1; p <= m.Letzte_Zeile; ++p) {
        const Transit_Zeile& zeile = z[p];
        if (!zeile.Aktiv) continue;
        H += 300;
        const double y = y0 + H;
        for (int k = 0; k < zeile.Anzahl; ++k) {
            const double beginn = zeile.Beginn[k] != 0 ? zeile.Beginn[k] : zr.von;
            const double ende = zeile.Ende[k] != 0 ? zeile.Ende[k] : zr.bis;
            const double xb = X(beginn), xe = X(ende);
            const int a = zeile.Aspekt[k];
            const float farbe = Config_Farbschema.Farbe_Aspekt(m.Farbschema, a, true);
            const RgbColor c = static_cast<RgbColor>(std::lround(farbe));
            s.Line(ab(xb), y, ab(xe), y, c);

            const double mitte = ab(xb + (xe - xb) / 2);
            double verschub = 0;
            if (mitte - 250 < x0)
                verschub = x0 - (mitte - 250);
            else if (mitte - 250 > W - 300)
                verschub = -std::round(std::fabs(mitte - 250 - W));
            const int winkel = a >= 1 && a < static_cast<int>(d.Asp_Winkel.size())
                                   ? static_cast<int>(std::lround(d.Asp_Winkel[a]))
                                   : 0;
            s.CurrentX(mitte - 250 + verschub);
            s.CurrentY(y + 70);
            COMMON::Draw_Aspektsymbol(s, static_cast<std::int16_t>(winkel), farbe, 9);
            s.CurrentX(mitte + verschub);
            s.CurrentY(y + 70);
            COMMON::Draw_Symbol(s, static_cast<std::int16_t>(p), farbe, 9);
            s.FontName(m.Font_Text);
            s.FontSize(7);
            s.FontBold(false);
            if (zeile.Exakt[k] != 0) {
                s.Line(ab(X(zeile.Exakt[k])), y, ab(X(zeile.Exakt[k])), y + 50, c);
                s.ForeColor(c);
                if (passt(mitte + 150 + verschub, y + 70, Tag_Monat(zeile.Exakt[k]))) {
                    s.CurrentX(mitte + 150 + verschub);
                    s.CurrentY(y + 70);
                    s.Print(Tag_Monat(zeile.Exakt[k]), false);
                }
            }
            if (balken)
                balken->push_back(Balken{ab(xb), y - 60, std::max(ab(xe), mitte + verschub + 250), y + 250, p, a,
                                         beginn, zeile.Exakt[k], ende});
        }
    }

    H += 300;
    s.ForeColor(platform::vbBlack);
    s.FillStyle(platform::vbFSTransparent);
    s.Line(x0, y0, W, y0 + H, platform::vbBlack, Surface::Box);

    s.FontName(m.Font_Monat);
    s.FontSize(m.Groesse_Monat);
    s.FontBold(false);
    // The shortest month (28 days) must hold the widest name: else the next shorter form.
    const auto name = [&m](int mo, int f) { return m.Monatsname ? m.Monatsname(mo, f) : QString::number(mo); };
    int f = Get_Monatsformat(zr.von, zr.bis);
    for (; f < 3; ++f) {
        double breit = 0;
        for (int mo = 1; mo <= 12; ++mo) breit = std::max(breit, s.TextWidth(name(mo, f) + QStringLiteral(" ")));
        if (breit + 10 <= 28 * faktor) break;
    }
    for (double tag = zr.von; tag <= zr.bis; tag += 1) {
        int t, mo, j;
        double h;
        MVMOD1::CALDAT(tag, t, mo, j, h);
        if (t != 1) continue;
        const double x = X(tag);
        s.DrawStyle(mo == 1 ? platform::vbSolid : platform::vbDot);
        s.Line(ab(x), y0, ab(x), y0 + H, platform::vbBlack);
        s.DrawStyle(platform::vbSolid);
        // A month that begins at the right edge has no room for its name.
        if (x + 10 + s.TextWidth(name(mo, f)) > W) continue;
        s.CurrentX(x + 10);
        s.CurrentY(y0 - m.Monat_oben);
        s.Print(name(mo, f), false);
    }

    const int breite = s.DrawWidth();
    if (m.Strich_Planet > 0) s.DrawWidth(m.Strich_Planet);
    s.CurrentX(20);
    s.CurrentY(y0 + H / 2);
    COMMON::Draw_Symbol(s, static_cast<std::int16_t>(Planet), 0, 15);
    s.DrawWidth(breite);
    return H;
}

}  // namespace morvalen::timegraphics
