#include "timegraphics/Zeitgrafik_Block.h"

#include <QRectF>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "astro/MVMOD1.h"
#include "config/DateTime.h"
#include "config/clcFarbschema.h"
#include "platform/widgets/UmrissSurface.h"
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

namespace {

using platform::UmrissSurface;

// What a block has put down so far, each with its box, and the nearest place along its line
// where something new covers none of it. Two texts keep a word's gap between them so that they
// do not read as one word; a text may touch a glyph or an arrow.
enum class Art { Text, Marke };

class Belegung {
public:
    explicit Belegung(double luft) : luft_(luft) {}

    void belegen(const QRectF& r, Art art) { boxen_.push_back({r, art}); }

    // The shift nearest to 0, at most `weit` either way, that puts `r` where it covers nothing
    // and lies within `links`..`rechts`; none when there is no such place.
    std::optional<double> platz(const QRectF& r, Art art, double links, double rechts, double weit) const {
        constexpr double kEps = 1;                       // touching is not covering
        std::vector<std::pair<double, double>> sperren;  // shifts that make r cover an obstacle
        for (const auto& [o, o_art] : boxen_) {
            if (o.bottom() <= r.top() + kEps || o.top() >= r.bottom() - kEps) continue;
            const double l = art == Art::Text && o_art == Art::Text ? luft_ : 0;
            sperren.emplace_back(o.left() - l - r.right() + kEps, o.right() + l - r.left() - kEps);
        }
        const double von = std::max(-weit, links - r.left()), bis = std::min(weit, rechts - r.right());
        if (von > bis) return std::nullopt;
        std::vector<double> kandidaten{std::clamp(0.0, von, bis)};
        for (const auto& [u, o] : sperren) {
            if (u - kEps >= von && u - kEps <= bis) kandidaten.push_back(u - kEps);
            if (o + kEps >= von && o + kEps <= bis) kandidaten.push_back(o + kEps);
        }
        std::sort(kandidaten.begin(), kandidaten.end(), [](double u, double v) {
            return std::fabs(u) < std::fabs(v) || (std::fabs(u) == std::fabs(v) && u > v);
        });
        for (double dx : kandidaten)
            if (std::none_of(sperren.begin(), sperren.end(),
                             [dx](const auto& sp) { return dx > sp.first && dx < sp.second; }))
                return dx;
        return std::nullopt;
    }

private:
    double luft_;
    std::vector<std::pair<QRectF, Art>> boxen_;
};

// Draws one block step by step, each band and row by its own member; what each puts down is
// kept in `belegt`, so that a later label finds the room left.
class Block {
public:
    Block(Surface& s, Transit_Zeilen& z, const Scan_Daten& d, int Planet, const Zeitraum& zr, const Blockmasse& m,
          std::vector<Balken>* balken)
        : s_(s),
          z_(z),
          d_(d),
          planet_(Planet),
          zr_(zr),
          m_(m),
          balken_(balken),
          faktor_((m.rechts - m.links) / (zr.bis - zr.von)),
          luft_(textLuft(s, m)),
          belegt_(luft_) {}

    double zeichnen() {
        richtungsband();
        wechselband();
        const double H = aspektzeilen() + 300;
        rahmen(H);
        monate(H);
        bewegterPunkt(H);
        return H;
    }

private:
    static double ab(double v) { return std::floor(v); }
    double X(double t) const { return faktor_ * (t - zr_.von) + m_.links; }

    // The block's text font, in which a word's gap is measured.
    static double textLuft(Surface& s, const Blockmasse& m) {
        s.FontName(m.Font_Text);
        s.FontSize(7);
        s.FontBold(false);
        s.ForeColor(platform::vbBlack);
        s.DrawStyle(platform::vbSolid);
        return s.TextWidth(QStringLiteral(" "));
    }

    QRectF text_box(double x, double y, const QString& text) const {
        return QRectF(x, y, s_.TextWidth(text), s_.TextHeight(text));
    }

    // Every text and glyph of the block goes where its fixed offset puts it unless that covers
    // something drawn before it; then it moves along its line to the nearest free place nearby,
    // and where there is none it is left out: crowded labels cannot all be read anyway, and
    // none may hide another. The marks come first, their dates after them.
    // A date at (x, y), or near it where it finds room; a date that has none behind its glyphs
    // may stand before them, ending at `vor` (at the right edge of the frame, or where the next
    // glyphs follow closely).
    void datum(double x, double y, double tag, std::optional<double> vor = std::nullopt) {
        const QString text = Tag_Monat(tag);
        QRectF r = text_box(x, y, text);
        auto dx = belegt_.platz(r, Art::Text, m_.links, m_.rechts, r.width());
        if (!dx && vor) {
            r.moveLeft(*vor - luft_ - r.width());
            dx = belegt_.platz(r, Art::Text, m_.links, m_.rechts, r.width());
        }
        if (!dx) return;
        belegt_.belegen(r.translated(*dx, 0), Art::Text);
        s_.CurrentX(r.left() + *dx);
        s_.CurrentY(y);
        s_.Print(text, false);
    }

    // The moving point's direction: an arrow at each change, the first (the direction at the
    // start of the period) without a date. An axis moves on every step; its band shows only the
    // direction at the start.
    void richtungsband() {
        const double y0 = m_.y0;
        Transit_Zeile& richtung = z_[m_.Zeile_Richtung];
        if ((planet_ == d_.ID_AC || planet_ == d_.ID_MC) && richtung.Anzahl > 1) richtung.Anzahl = 1;

        for (int k = 0; k < richtung.Anzahl; ++k) {
            const double x = X(richtung.Exakt[k]);
            belegt_.belegen(QRectF(ab(x), y0 + 30, 150, 140), Art::Marke);
            s_.CurrentX(ab(x));
            s_.CurrentY(y0 + 100);
            s_.LineStep(150, 0);
            if (richtung.Aspekt[k] >= 0) {
                const double tx = s_.CurrentX(), ty = s_.CurrentY();
                s_.LineStep(-100, 70);
                s_.CurrentX(tx);
                s_.CurrentY(ty);
                s_.LineStep(-100, -70);
            } else {
                const double tx = ab(x), ty = y0 + 100;
                s_.CurrentX(tx);
                s_.CurrentY(ty);
                s_.LineStep(100, 70);
                s_.CurrentX(tx);
                s_.CurrentY(ty);
                s_.LineStep(100, -70);
            }
        }
        for (int k = 1; k < richtung.Anzahl; ++k) datum(ab(X(richtung.Exakt[k]) + 150), y0 + 20, richtung.Exakt[k]);
    }

    // The ingress band: the house number or the sign's glyph with its arrow as one mark.
    void wechselband() {
        const double y0 = m_.y0;
        const Transit_Zeile& haeuser = z_[m_.Zeile_Wechsel];
        // Where each entry's date goes; none for an entry left out, whose date would name nothing.
        std::vector<std::optional<double>> wechsel_x(static_cast<size_t>(std::max(0, haeuser.Anzahl)));
        for (int k = 0; k < haeuser.Anzahl; ++k) {
            const double x = ab(X(haeuser.Exakt[k]));
            const QString marke = m_.Wechsel_Zeichen
                                      ? QString(QChar(u'Z' + 3 + haeuser.Aspekt[k]))  // the symbol font's zodiac
                                      : QStringLiteral(" ") + QString::number(haeuser.Aspekt[k]);
            const QString font = m_.Wechsel_Zeichen ? QStringLiteral("Wingdings") : m_.Font_Text;
            s_.FontName(font);
            const QRectF r_marke = text_box(x, y0 + 220, marke);
            s_.FontName(m_.Font_Text);
            // The arrow follows the mark 200 along, or further where a two-digit house is wider.
            const double pfeil = std::max(200.0, std::ceil(r_marke.width()) + 20);
            const QRectF r_pfeil(x + pfeil, y0 + 230, 120, 140);
            const Art art = m_.Wechsel_Zeichen ? Art::Marke : Art::Text;
            const auto dx = belegt_.platz(r_marke.united(r_pfeil), art, m_.links, m_.rechts - 20, r_pfeil.right() - x);
            if (!dx) continue;
            wechsel_x[static_cast<size_t>(k)] = x + *dx + pfeil + 100;
            belegt_.belegen(r_marke.translated(*dx, 0), art);
            belegt_.belegen(r_pfeil.translated(*dx, 0), Art::Marke);
            s_.CurrentX(x + *dx);
            s_.CurrentY(y0 + 220);
            s_.FontName(font);
            s_.Print(marke, false);
            s_.FontName(m_.Font_Text);
            s_.CurrentX(x + *dx + pfeil);
            s_.CurrentY(y0 + 300);
            s_.LineStep(120, 0);
            const double tx = s_.CurrentX(), ty = s_.CurrentY();
            s_.LineStep(-100, 70);
            s_.CurrentX(tx);
            s_.CurrentY(ty);
            s_.LineStep(-100, -70);
        }
        for (int k = 1; k < haeuser.Anzahl; ++k)
            if (const auto& x = wechsel_x[static_cast<size_t>(k)]) datum(*x, y0 + 220, haeuser.Exakt[k]);
    }

    // One line per radix point with aspects; the height the rows take (300 above the first).
    double aspektzeilen() {
        double H = 300;
        for (int p = 1; p <= m_.Letzte_Zeile; ++p) {
            const Transit_Zeile& zeile = z_[p];
            if (!zeile.Aktiv) continue;
            H += 300;
            aspektzeile(p, zeile, m_.y0 + H);
        }
        return H;
    }

    // The bars of radix point `p` at height y, each with its glyphs under it, then the exact
    // ticks and dates.
    void aspektzeile(int p, const Transit_Zeile& zeile, double y) {
        const double x0 = m_.links, W = m_.rechts;
        // Where each entry's glyphs went (the point glyph's left edge and the group's), for its date.
        std::vector<std::pair<double, std::optional<double>>> glyphe_x(static_cast<size_t>(std::max(0, zeile.Anzahl)));
        for (int k = 0; k < zeile.Anzahl; ++k) {
            const double beginn = zeile.Beginn[k] != 0 ? zeile.Beginn[k] : zr_.von;
            const double ende = zeile.Ende[k] != 0 ? zeile.Ende[k] : zr_.bis;
            const double xb = X(beginn), xe = X(ende);
            const int a = zeile.Aspekt[k];
            const float farbe = Config_Farbschema.Farbe_Aspekt(m_.Farbschema, a, true);
            const RgbColor c = static_cast<RgbColor>(std::lround(farbe));
            s_.Line(ab(xb), y, ab(xe), y, c);

            const double mitte = ab(xb + (xe - xb) / 2);
            double verschub = 0;
            if (mitte - 250 < x0)
                verschub = x0 - (mitte - 250);
            else if (mitte - 250 > W - 300)
                verschub = -std::round(std::fabs(mitte - 250 - W));
            const int winkel = a >= 1 && a < static_cast<int>(d_.Asp_Winkel.size())
                                   ? static_cast<int>(std::lround(d_.Asp_Winkel[a]))
                                   : 0;
            const auto aspekt = [&](Surface& f) {
                COMMON::Draw_Aspektsymbol(f, static_cast<std::int16_t>(winkel), farbe, 9);
            };
            const auto punkt = [&](Surface& f) { COMMON::Draw_Symbol(f, static_cast<std::int16_t>(p), farbe, 9); };
            const QRectF r_aspekt = UmrissSurface::Box_von(s_, mitte - 250, y + 70, aspekt);
            const QRectF r_punkt = UmrissSurface::Box_von(s_, mitte, y + 70, punkt);
            // The glyphs stay inside the frame: a wide one at the right edge (an axis's name)
            // would otherwise be cut by it.
            verschub -= std::max(0.0, r_punkt.right() + verschub - (W - 20));
            const QRectF gruppe = r_aspekt.united(r_punkt).translated(verschub, 0);
            glyphe_x[static_cast<size_t>(k)] = {mitte + verschub, std::nullopt};
            // The glyphs 15 and 16 are the axes' names, which keep a word's distance from a date.
            const Art art = p == 15 || p == 16 ? Art::Text : Art::Marke;
            const auto dx = belegt_.platz(gruppe, art, x0, W - 20, gruppe.width());
            if (dx) {
                verschub += *dx;
                glyphe_x[static_cast<size_t>(k)] = {mitte + verschub, gruppe.left() + *dx};
                belegt_.belegen(r_aspekt.translated(verschub, 0), Art::Marke);
                belegt_.belegen(r_punkt.translated(verschub, 0), art);
                s_.CurrentX(mitte - 250 + verschub);
                s_.CurrentY(y + 70);
                aspekt(s_);
                s_.CurrentX(mitte + verschub);
                s_.CurrentY(y + 70);
                punkt(s_);
                s_.FontName(m_.Font_Text);
                s_.FontSize(7);
                s_.FontBold(false);
            }
            if (balken_)
                balken_->push_back(Balken{ab(xb), y - 60, std::max(ab(xe), mitte + verschub + 250), y + 250, p, a,
                                          beginn, zeile.Exakt[k], ende});
        }
        for (int k = 0; k < zeile.Anzahl; ++k) {
            if (zeile.Exakt[k] == 0) continue;
            const RgbColor c = static_cast<RgbColor>(
                std::lround(Config_Farbschema.Farbe_Aspekt(m_.Farbschema, zeile.Aspekt[k], true)));
            s_.Line(ab(X(zeile.Exakt[k])), y, ab(X(zeile.Exakt[k])), y + 50, c);
            s_.ForeColor(c);
            const auto& [punkt_x, gruppe_x] = glyphe_x[static_cast<size_t>(k)];
            datum(punkt_x + 150, y + 70, zeile.Exakt[k], gruppe_x);
        }
    }

    void rahmen(double H) {
        s_.ForeColor(platform::vbBlack);
        s_.FillStyle(platform::vbFSTransparent);
        s_.Line(m_.links, m_.y0, m_.rechts, m_.y0 + H, platform::vbBlack, Surface::Box);
    }

    // A line at the start of each month, solid in January, with the month's name above the frame.
    void monate(double H) {
        const double y0 = m_.y0;
        s_.FontName(m_.Font_Monat);
        s_.FontSize(m_.Groesse_Monat);
        s_.FontBold(false);
        // The shortest month (28 days) must hold the widest name: else the next shorter form.
        const auto name = [this](int mo, int f) { return m_.Monatsname ? m_.Monatsname(mo, f) : QString::number(mo); };
        int f = Get_Monatsformat(zr_.von, zr_.bis);
        for (; f < 3; ++f) {
            double breit = 0;
            for (int mo = 1; mo <= 12; ++mo) breit = std::max(breit, s_.TextWidth(name(mo, f) + QStringLiteral(" ")));
            if (breit + 10 <= 28 * faktor_) break;
        }
        for (double tag = zr_.von; tag <= zr_.bis; tag += 1) {
            int t, mo, j;
            double h;
            MVMOD1::CALDAT(tag, t, mo, j, h);
            if (t != 1) continue;
            const double x = X(tag);
            s_.DrawStyle(mo == 1 ? platform::vbSolid : platform::vbDot);
            s_.Line(ab(x), y0, ab(x), y0 + H, platform::vbBlack);
            s_.DrawStyle(platform::vbSolid);
            // A month that begins at the right edge has no room for its name. The name stands above
            // the frame, higher than its offset where the font is too tall to fit below it.
            if (x + 10 + s_.TextWidth(name(mo, f)) > m_.rechts) continue;
            s_.CurrentX(x + 10);
            s_.CurrentY(y0 - std::max(m_.Monat_oben, std::ceil(s_.TextHeight(name(mo, f)))));
            s_.Print(name(mo, f), false);
        }
    }

    // The glyph of the moving point at the block's left.
    void bewegterPunkt(double H) {
        const int breite = s_.DrawWidth();
        if (m_.Strich_Planet > 0) s_.DrawWidth(m_.Strich_Planet);
        s_.CurrentX(20);
        s_.CurrentY(m_.y0 + H / 2);
        COMMON::Draw_Symbol(s_, static_cast<std::int16_t>(planet_), 0, 15);
        s_.DrawWidth(breite);
    }

    Surface& s_;
    Transit_Zeilen& z_;
    const Scan_Daten& d_;
    const int planet_;
    const Zeitraum& zr_;
    const Blockmasse& m_;
    std::vector<Balken>* balken_;
    const double faktor_;
    const double luft_;
    Belegung belegt_;
};

}  // namespace

double Zeichne_Block(Surface& s, Transit_Zeilen& z, const Scan_Daten& d, int Planet, const Zeitraum& zr,
                     const Blockmasse& m, std::vector<Balken>* balken) {
    return Block(s, z, d, Planet, zr, m, balken).zeichnen();
}

}  // namespace morvalen::timegraphics
