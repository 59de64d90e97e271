#include "timegraphics/Zeitgrafik_Block.h"

#include <QImage>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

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

namespace {

// A surface that draws nothing and keeps the box of everything it is given: the room a glyph
// takes, measured by drawing it. Texts are measured in the font of the surface it stands for.
class Umriss : public Surface {
public:
    explicit Umriss(Surface& mass) : mass_(mass) {
        FontName(mass.FontName());
        FontSize(mass.FontSize());
        FontBold(mass.FontBold());
    }
    QRectF box() const { return leer_ ? QRectF() : QRectF(QPointF(x1_, y1_), QPointF(x2_, y2_)); }

protected:
    void drawLine(QPointF a, QPointF b, const Pen&) override {
        dazu(a);
        dazu(b);
    }
    void drawRect(QPointF a, QPointF b, const Pen&, std::optional<RgbColor>) override {
        dazu(a);
        dazu(b);
    }
    void drawCircle(QPointF c, double r, const Pen&, std::optional<RgbColor>) override {
        dazu(c - QPointF(r, r));
        dazu(c + QPointF(r, r));
    }
    // An arc runs counter-clockwise as seen on the surface (y grows downwards).
    void drawArc(QPointF c, double r, double start, double end, const Pen&) override {
        if (end <= start) end += 2 * std::numbers::pi;  // equal angles: the full circle
        constexpr int kSchritte = 32;
        for (int i = 0; i <= kSchritte; ++i) {
            const double w = start + (end - start) * i / kSchritte;
            dazu(c + QPointF(r * std::cos(w), -r * std::sin(w)));
        }
    }
    void drawPoint(QPointF p, RgbColor, double) override { dazu(p); }
    void drawText(QPointF oben, const QString& text, RgbColor) override {
        const QString name = mass_.FontName();
        const double groesse = mass_.FontSize();
        const bool fett = mass_.FontBold();
        mass_.FontName(FontName());
        mass_.FontSize(FontSize());
        mass_.FontBold(FontBold());
        dazu(oben);
        dazu(oben + QPointF(mass_.TextWidth(text), mass_.TextHeight(text)));
        mass_.FontName(name);
        mass_.FontSize(groesse);
        mass_.FontBold(fett);
    }
    void clearAll(RgbColor) override {}
    QSizeF deviceSize() const override { return {1e6, 1e6}; }
    double deviceDpi() const override { return 1440.0; }
    QPaintDevice* metricsDevice() const override { return mass_metrics(); }

private:
    void dazu(QPointF p) {
        if (leer_) {
            x1_ = x2_ = p.x();
            y1_ = y2_ = p.y();
            leer_ = false;
            return;
        }
        x1_ = std::min(x1_, p.x());
        x2_ = std::max(x2_, p.x());
        y1_ = std::min(y1_, p.y());
        y2_ = std::max(y2_, p.y());
    }
    static QPaintDevice* mass_metrics() {
        static QImage bild = [] {
            QImage b(1, 1, QImage::Format_RGB32);
            const int dpm = qRound(1440.0 / 0.0254);
            b.setDotsPerMeterX(dpm);
            b.setDotsPerMeterY(dpm);
            return b;
        }();
        return &bild;
    }

    Surface& mass_;
    bool leer_ = true;
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

// The box a drawing takes when it starts at (x, y) on `s`.
template <class Zeichnen>
QRectF Box_von(Surface& s, double x, double y, Zeichnen zeichnen) {
    Umriss u(s);
    u.CurrentX(x);
    u.CurrentY(y);
    zeichnen(u);
    return u.box();
}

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

}  // namespace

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

    // Every text and glyph of the block goes where its fixed offset puts it unless that covers
    // something drawn before it; then it moves along its line to the nearest free place nearby,
    // and where there is none it is left out: crowded labels cannot all be read anyway, and
    // none may hide another. The marks come first, their dates after them.
    const double luft = s.TextWidth(QStringLiteral(" "));
    Belegung belegt(luft);
    const auto text_box = [&](double x, double y, const QString& text) {
        return QRectF(x, y, s.TextWidth(text), s.TextHeight(text));
    };
    // A date near (x, y): written where it finds room.
    // A date at (x, y), or near it where it finds room; a date that has none behind its glyphs
    // may stand before them, ending at `vor` (at the right edge of the frame, or where the next
    // glyphs follow closely).
    const auto datum = [&](double x, double y, double tag, std::optional<double> vor = std::nullopt) {
        const QString text = Tag_Monat(tag);
        QRectF r = text_box(x, y, text);
        auto dx = belegt.platz(r, Art::Text, x0, W, r.width());
        if (!dx && vor) {
            r.moveLeft(*vor - luft - r.width());
            dx = belegt.platz(r, Art::Text, x0, W, r.width());
        }
        if (!dx) return;
        belegt.belegen(r.translated(*dx, 0), Art::Text);
        s.CurrentX(r.left() + *dx);
        s.CurrentY(y);
        s.Print(text, false);
    };

    // An axis moves on every step; its band shows only the direction at the start.
    Transit_Zeile& richtung = z[m.Zeile_Richtung];
    if ((Planet == d.ID_AC || Planet == d.ID_MC) && richtung.Anzahl > 1) richtung.Anzahl = 1;

    for (int k = 0; k < richtung.Anzahl; ++k) {
        const double x = X(richtung.Exakt[k]);
        belegt.belegen(QRectF(ab(x), y0 + 30, 150, 140), Art::Marke);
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
    }
    // The first entry is the direction at the start of the period: it has no date.
    for (int k = 1; k < richtung.Anzahl; ++k) datum(ab(X(richtung.Exakt[k]) + 150), y0 + 20, richtung.Exakt[k]);

    // The ingress band: the house number or the sign's glyph with its arrow as one mark.
    const Transit_Zeile& haeuser = z[m.Zeile_Wechsel];
    // Where each entry's date goes; none for an entry left out, whose date would name nothing.
    std::vector<std::optional<double>> wechsel_x(static_cast<size_t>(std::max(0, haeuser.Anzahl)));
    for (int k = 0; k < haeuser.Anzahl; ++k) {
        const double x = ab(X(haeuser.Exakt[k]));
        const QString marke = m.Wechsel_Zeichen
                                  ? QString(QChar(u'Z' + 3 + haeuser.Aspekt[k]))  // the symbol font's zodiac
                                  : QStringLiteral(" ") + QString::number(haeuser.Aspekt[k]);
        const QString font = m.Wechsel_Zeichen ? QStringLiteral("Wingdings") : m.Font_Text;
        s.FontName(font);
        const QRectF r_marke = text_box(x, y0 + 220, marke);
        s.FontName(m.Font_Text);
        // The arrow follows the mark 200 along, or further where a two-digit house is wider.
        const double pfeil = std::max(200.0, std::ceil(r_marke.width()) + 20);
        const QRectF r_pfeil(x + pfeil, y0 + 230, 120, 140);
        const Art art = m.Wechsel_Zeichen ? Art::Marke : Art::Text;
        const auto dx = belegt.platz(r_marke.united(r_pfeil), art, x0, W - 20, r_pfeil.right() - x);
        if (!dx) continue;
        wechsel_x[static_cast<size_t>(k)] = x + *dx + pfeil + 100;
        belegt.belegen(r_marke.translated(*dx, 0), art);
        belegt.belegen(r_pfeil.translated(*dx, 0), Art::Marke);
        s.CurrentX(x + *dx);
        s.CurrentY(y0 + 220);
        s.FontName(font);
        s.Print(marke, false);
        s.FontName(m.Font_Text);
        s.CurrentX(x + *dx + pfeil);
        s.CurrentY(y0 + 300);
        s.LineStep(120, 0);
        const double tx = s.CurrentX(), ty = s.CurrentY();
        s.LineStep(-100, 70);
        s.CurrentX(tx);
        s.CurrentY(ty);
        s.LineStep(-100, -70);
    }
    for (int k = 1; k < haeuser.Anzahl; ++k)
        if (const auto& x = wechsel_x[static_cast<size_t>(k)]) datum(*x, y0 + 220, haeuser.Exakt[k]);

    double H = 300;
    for (int p = 1; p <= m.Letzte_Zeile; ++p) {
        const Transit_Zeile& zeile = z[p];
        if (!zeile.Aktiv) continue;
        H += 300;
        const double y = y0 + H;
        // Where each entry's glyphs went (the point glyph's left edge and the group's), for its date.
        std::vector<std::pair<double, std::optional<double>>> glyphe_x(static_cast<size_t>(std::max(0, zeile.Anzahl)));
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
            const auto aspekt = [&](Surface& f) {
                COMMON::Draw_Aspektsymbol(f, static_cast<std::int16_t>(winkel), farbe, 9);
            };
            const auto punkt = [&](Surface& f) { COMMON::Draw_Symbol(f, static_cast<std::int16_t>(p), farbe, 9); };
            const QRectF r_aspekt = Box_von(s, mitte - 250, y + 70, aspekt);
            const QRectF r_punkt = Box_von(s, mitte, y + 70, punkt);
            // The glyphs stay inside the frame: a wide one at the right edge (an axis's name)
            // would otherwise be cut by it.
            verschub -= std::max(0.0, r_punkt.right() + verschub - (W - 20));
            const QRectF gruppe = r_aspekt.united(r_punkt).translated(verschub, 0);
            glyphe_x[static_cast<size_t>(k)] = {mitte + verschub, std::nullopt};
            // The glyphs 15 and 16 are the axes' names, which keep a word's distance from a date.
            const Art art = p == 15 || p == 16 ? Art::Text : Art::Marke;
            const auto dx = belegt.platz(gruppe, art, x0, W - 20, gruppe.width());
            if (dx) {
                verschub += *dx;
                glyphe_x[static_cast<size_t>(k)] = {mitte + verschub, gruppe.left() + *dx};
                belegt.belegen(r_aspekt.translated(verschub, 0), Art::Marke);
                belegt.belegen(r_punkt.translated(verschub, 0), art);
                s.CurrentX(mitte - 250 + verschub);
                s.CurrentY(y + 70);
                aspekt(s);
                s.CurrentX(mitte + verschub);
                s.CurrentY(y + 70);
                punkt(s);
                s.FontName(m.Font_Text);
                s.FontSize(7);
                s.FontBold(false);
            }
            if (balken)
                balken->push_back(Balken{ab(xb), y - 60, std::max(ab(xe), mitte + verschub + 250), y + 250, p, a,
                                         beginn, zeile.Exakt[k], ende});
        }
        for (int k = 0; k < zeile.Anzahl; ++k) {
            if (zeile.Exakt[k] == 0) continue;
            const RgbColor c =
                static_cast<RgbColor>(std::lround(Config_Farbschema.Farbe_Aspekt(m.Farbschema, zeile.Aspekt[k], true)));
            s.Line(ab(X(zeile.Exakt[k])), y, ab(X(zeile.Exakt[k])), y + 50, c);
            s.ForeColor(c);
            const auto& [punkt_x, gruppe_x] = glyphe_x[static_cast<size_t>(k)];
            datum(punkt_x + 150, y + 70, zeile.Exakt[k], gruppe_x);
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
        // A month that begins at the right edge has no room for its name. The name stands above
        // the frame, higher than its offset where the font is too tall to fit below it.
        if (x + 10 + s.TextWidth(name(mo, f)) > W) continue;
        s.CurrentX(x + 10);
        s.CurrentY(y0 - std::max(m.Monat_oben, std::ceil(s.TextHeight(name(mo, f)))));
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
