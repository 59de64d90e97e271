#include "timegraphics/Zeitgrafik_Block.h"

#include <QRectF>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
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
    const QString datum = DateTime::FormatDatumstringTM(mo, t);
    // "3.7." is how a date without its year reads where the parts are divided by points; "7/3" or
    // "7-3" take no point after them.
    return DateTime::PC_Datumstrenner == QLatin1String(".") ? datum + QStringLiteral(".") : datum;
}

QString Datum_Text(double tag) {
    int t, mo, j;
    double h;
    MVMOD1::CALDAT(tag, t, mo, j, h);
    return DateTime::FormatDatumstring(j, mo, t);
}

namespace {

using platform::UmrissSurface;

// What a block has put down so far, each with its box, and the nearest place along its line
// where something new covers none of it. Two texts keep a word's gap between them so that they
// do not read as one word; two glyphs keep a gap that sets one bar's pair of glyphs apart from
// the next; a text and a glyph keep paper between their inks (`haar`), so that a date never
// touches the glyph beside it.
enum class Art { Text, Marke };

class Belegung {
public:
    Belegung(double luft, double haar) : luft_(luft), haar_(haar) {}

    void belegen(const QRectF& r, Art art) { boxen_.push_back({r, art}); }

    // The shift nearest to 0, at most `weit` either way, that puts `r` where it covers nothing
    // and lies within `links`..`rechts`; none when there is no such place.
    std::optional<double> platz(const QRectF& r, Art art, double links, double rechts, double weit) const {
        constexpr double kEps = 1;                       // touching is not covering
        std::vector<std::pair<double, double>> sperren;  // shifts that make r cover an obstacle
        for (const auto& [o, o_art] : boxen_) {
            if (o.bottom() <= r.top() + kEps || o.top() >= r.bottom() - kEps) continue;
            const double l = art == Art::Text && o_art == Art::Text     ? luft_
                             : art == Art::Marke && o_art == Art::Marke ? kGruppen
                                                                        : haar_;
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

    // The stretches top..bottom, sorted and merged, where a vertical line at x would run through
    // something put down, each widened by `rand`.
    std::vector<std::pair<double, double>> senkrecht(double x, double rand) const {
        std::vector<std::pair<double, double>> s;
        for (const auto& [o, art] : boxen_)
            if (x > o.left() - rand && x < o.right() + rand) s.emplace_back(o.top() - rand, o.bottom() + rand);
        std::sort(s.begin(), s.end());
        std::vector<std::pair<double, double>> zusammen;
        for (const auto& st : s) {
            if (!zusammen.empty() && st.first <= zusammen.back().second)
                zusammen.back().second = std::max(zusammen.back().second, st.second);
            else
                zusammen.push_back(st);
        }
        return zusammen;
    }

    // The lowest edge of what was put down; `oben` when nothing was.
    double unten(double oben) const {
        for (const auto& [o, art] : boxen_) oben = std::max(oben, o.bottom());
        return oben;
    }

    // The least between a text and a glyph on any device: a hair, a third of a millimetre (twips).
    static constexpr double kHaar = 20;
    // Between two glyphs, more than between a bar's own two, so that each bar's pair reads as one.
    static constexpr double kGruppen = 60;

private:
    double luft_, haar_;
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
          // A glyph's box is the middle of its strokes: beyond it lie half its pen and, on the
          // screen, the pixel a soft edge or a rounded place fills. A text keeps the margin a
          // line keeps from a glyph, and never less than a hair.
          belegt_(luft_, std::max(Belegung::kHaar, weisser_rand(stift()))),
          ende_(z.Abbruch > 0 ? std::min(z.Abbruch, zr.bis) : zr.bis) {}

    double zeichnen() {
        richtungsband();
        wechselband();
        // A large glyph of the last row (an opposition) reaches lower than the row's room: the
        // frame's bottom line runs below it.
        const double zeilen = aspektzeilen() + 300;
        const double H = std::max(zeilen, belegt_.unten(m_.y0) + kRahmenluft - m_.y0);
        abbruch_beschriften();
        rahmen(H);
        monate(H);
        abbruch_linie(H);
        bewegterPunkt(H);
        return H;
    }

private:
    static double ab(double v) { return std::floor(v); }
    double X(double t) const { return faktor_ * (t - zr_.von) + m_.links; }

    // The room of the glyphs and texts inside the frame: they keep paper between their ink and
    // its lines, so that none reads as standing on a line or crossing it.
    static constexpr double kRahmenluft = 40;  // twips, 0.7 mm
    double innen_links() const { return m_.links + kRahmenluft; }
    // Where a scan stopped, the room ends at that moment: a glyph or date right of it would read
    // as an event of a time nothing was computed for. It ends before the stop line's white ground,
    // so that the line runs whole past the glyphs beside it.
    double innen_rechts() const {
        if (!(z_.Abbruch > 0)) return m_.rechts - kRahmenluft;
        return std::min(m_.rechts - kRahmenluft, ab(X(ende_)) - std::max(kRahmenluft, weisser_rand(abbruch_stift())));
    }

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
    // or its arrow may stand before them, ending at `vor`.
    // The ingress band has free paper below its line, down to the first aspect line: a date that
    // finds no room on its line stands there, under its arrow or else under its mark.
    struct Datum {
        double x = 0, y = 0, tag = 0;
        std::optional<double> vor;
        std::optional<RgbColor> farbe;     // the bar's, in an aspect's line
        std::optional<double> y_darunter;  // the ingress band's free paper below its line
    };
    void datum(const Datum& d) {
        const QString text = Tag_Monat(d.tag);
        std::optional<double> dx;
        QRectF r;
        for (const std::optional<double>& y : {std::optional<double>(d.y), d.y_darunter}) {
            if (!y) continue;
            r = text_box(d.x, *y, text);
            dx = belegt_.platz(r, Art::Text, innen_links(), innen_rechts(), r.width());
            if (!dx && d.vor) {
                r.moveLeft(*d.vor - luft_ - r.width());
                dx = belegt_.platz(r, Art::Text, innen_links(), innen_rechts(), r.width());
            }
            if (dx) break;
        }
        if (!dx) return;
        belegt_.belegen(r.translated(*dx, 0), Art::Text);
        if (d.farbe) s_.ForeColor(*d.farbe);
        s_.CurrentX(r.left() + *dx);
        s_.CurrentY(r.top());
        s_.Print(text, false);
    }
    // The dates of one line. Those that the frame's right edge leaves no room behind their marks
    // (the year's last days) go first, before their marks, so that the dates of the marks before
    // them make way rather than they: every one keeps its date where the line has room for it.
    void daten(std::vector<Datum> d) {
        const auto am_rand = [this](const Datum& e) { return e.x + s_.TextWidth(Tag_Monat(e.tag)) > innen_rechts(); };
        std::stable_partition(d.begin(), d.end(), am_rand);
        for (const Datum& e : d) datum(e);
    }

    // The moving point's direction: an arrow at each change, the first (the direction at the
    // start of the period) without a date. An axis moves on every step; its band shows only the
    // direction at the start.
    void richtungsband() {
        const double y0 = m_.y0;
        Transit_Zeile& richtung = z_[m_.Zeile_Richtung];
        if ((planet_ == d_.ID_AC || planet_ == d_.ID_MC) && richtung.Anzahl > 1) richtung.Anzahl = 1;

        // Where each arrow stands: at its moment, or as near it as the arrows before leave room
        // (a point that turns every few months over decades) and the frame's right edge (a turn in
        // the period's last days); an arrow that finds no room within its own length of its place
        // is left out with its date, as one over the others could not be read. With it goes the
        // turn back that follows it, so that the arrows shown still alternate and each tells the
        // direction from its moment on (a row of arrows one way would read as years of one
        // direction); for the same reason an arrow whose direction the period does not end in goes
        // where the last turn finds no room.
        const int n = std::max(0, richtung.Anzahl);
        std::vector<std::optional<double>> pfeil_x(static_cast<size_t>(n));
        Belegung plan = belegt_;
        for (int k = 0; k < n; ++k) {
            const QRectF r(ab(X(richtung.Exakt[k])), y0 + 30, 150, 140);
            const auto dx = plan.platz(r, Art::Marke, m_.links, innen_rechts(), r.width() + kRahmenluft);
            if (!dx) {
                if (k + 1 < n && richtung.Aspekt[k + 1] != richtung.Aspekt[k]) ++k;
                continue;
            }
            pfeil_x[static_cast<size_t>(k)] = r.left() + *dx;
            plan.belegen(r.translated(*dx, 0), Art::Marke);
        }
        for (int k = n - 1; k > 0; --k) {
            if (!pfeil_x[static_cast<size_t>(k)]) continue;
            if (richtung.Aspekt[k] != richtung.Aspekt[n - 1]) pfeil_x[static_cast<size_t>(k)].reset();
            break;
        }
        for (int k = 0; k < n; ++k) {
            if (!pfeil_x[static_cast<size_t>(k)]) continue;
            const double x = *pfeil_x[static_cast<size_t>(k)];
            belegt_.belegen(QRectF(x, y0 + 30, 150, 140), Art::Marke);
            s_.CurrentX(x);
            s_.CurrentY(y0 + 100);
            s_.LineStep(150, 0);
            if (richtung.Aspekt[k] >= 0) {
                const double tx = s_.CurrentX(), ty = s_.CurrentY();
                s_.LineStep(-100, 70);
                s_.CurrentX(tx);
                s_.CurrentY(ty);
                s_.LineStep(-100, -70);
            } else {
                const double tx = x, ty = y0 + 100;
                s_.CurrentX(tx);
                s_.CurrentY(ty);
                s_.LineStep(100, 70);
                s_.CurrentX(tx);
                s_.CurrentY(ty);
                s_.LineStep(100, -70);
            }
        }
        std::vector<Datum> d;
        for (int k = 1; k < richtung.Anzahl; ++k)
            if (const auto& x = pfeil_x[static_cast<size_t>(k)])
                d.push_back({*x + 150, y0 + 20, richtung.Exakt[k], *x, {}, {}});
        daten(std::move(d));
    }

    // The ingress band: the house number or the sign's glyph with its arrow as one mark.
    void wechselband() {
        const double y0 = m_.y0;
        const Transit_Zeile& haeuser = z_[m_.Zeile_Wechsel];
        // Where each entry's date goes, behind its arrow or else before its mark; none for an entry
        // left out, whose date would name nothing.
        std::vector<std::optional<std::pair<double, double>>> wechsel_x(
            static_cast<size_t>(std::max(0, haeuser.Anzahl)));
        for (int k = 0; k < haeuser.Anzahl; ++k) {
            // House 0 is where the scan finds the point in a radix without houses: no ingress.
            if (!m_.Wechsel_Zeichen && haeuser.Aspekt[k] == 0) continue;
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
            const auto dx =
                belegt_.platz(r_marke.united(r_pfeil), art, innen_links(), innen_rechts(), r_pfeil.right() - x);
            if (!dx) continue;
            wechsel_x[static_cast<size_t>(k)] = std::pair{x + *dx + pfeil + 100, x + *dx};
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
        std::vector<Datum> d;
        for (int k = 1; k < haeuser.Anzahl; ++k)
            if (const auto& x = wechsel_x[static_cast<size_t>(k)])
                d.push_back({x->first, y0 + 220, haeuser.Exakt[k], x->second, {}, y0 + 390});
        daten(std::move(d));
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

    // Where the glyphs of one bar go: their size, the aspect glyph's distance before the point
    // glyph, the point glyph's left edge and the group's; no group when they were left out.
    struct Glyphenplatz {
        float groesse = 9;
        double vor = 250;
        double punkt_x = 0;
        std::optional<double> gruppe_x;
    };

    double mitte_von(const Transit_Zeile& zeile, int k) const {
        const double beginn = zeile.Beginn[k] != 0 ? zeile.Beginn[k] : zr_.von;
        const double ende = zeile.Ende[k] != 0 ? zeile.Ende[k] : ende_;
        return ab(X(beginn) + (X(ende) - X(beginn)) / 2);
    }
    float farbe_von(int a) const { return Config_Farbschema.Farbe_Aspekt(m_.Farbschema, a, true); }
    int winkel_von(int a) const {
        return a >= 1 && a < static_cast<int>(d_.Asp_Winkel.size()) ? static_cast<int>(std::lround(d_.Asp_Winkel[a]))
                                                                    : 0;
    }

    // The places of a row's glyphs: each group where its fixed offsets put it or, where that
    // covers something, at the nearest free place within a reach (in widths of the full-sized
    // group), tried as `versuche` lists them, a size and a reach at a time; what is placed is put
    // down in `b`.
    // With `reihen` set the row's groups at the first size are instead laid side by side in the
    // order of their bars, each as near its bar as the others leave room for; none is placed
    // when they do not all fit.
    std::vector<Glyphenplatz> glyphen_planen(int p, const Transit_Zeile& zeile, double y,
                                             std::initializer_list<std::pair<float, double>> versuche, Belegung& b,
                                             bool reihen = false) const {
        const double x0 = innen_links(), W = m_.rechts, bis = innen_rechts();
        // The glyphs 15 and 16 are the axes' names, which keep a word's distance from a date.
        const Art art = p == 15 || p == 16 ? Art::Text : Art::Marke;
        std::vector<Glyphenplatz> plan(static_cast<size_t>(std::max(0, zeile.Anzahl)));
        std::vector<std::pair<double, double>> gruppen;  // reihen: each group's box left and width
        std::vector<std::array<QRectF, 2>> boxen;        // reihen: each group's glyph boxes
        for (int k = 0; k < zeile.Anzahl; ++k) {
            const double mitte = mitte_von(zeile, k);
            const float farbe = farbe_von(zeile.Aspekt[k]);
            const int winkel = winkel_von(zeile.Aspekt[k]);
            Glyphenplatz& pl = plan[static_cast<size_t>(k)];
            // The glyphs at size g where their fixed offsets put them, kept inside the frame, and
            // the group's box.
            struct Lage {
                double vor, verschub;
                QRectF aspekt, punkt, gruppe;
            };
            const auto lage = [&](float g) {
                Lage l;
                // The aspect glyph stands this far before the point glyph, closer when smaller.
                l.vor = std::round(250.0 * g / 9);
                l.verschub = 0;
                if (mitte - l.vor < x0)
                    l.verschub = x0 - (mitte - l.vor);
                else if (mitte - l.vor > W - 300)
                    l.verschub = -std::round(std::fabs(mitte - l.vor - W));
                // The axes' names are the text font's letters: they shrink with the glyphs.
                s_.FontSize(7.0 * g / 9);
                l.aspekt = UmrissSurface::Box_von(s_, mitte - l.vor, y + 70, [&](Surface& f) {
                    COMMON::Draw_Aspektsymbol(f, static_cast<std::int16_t>(winkel), farbe, g);
                });
                l.punkt = UmrissSurface::Box_von(s_, mitte, y + 70, [&](Surface& f) {
                    COMMON::Draw_Symbol(f, static_cast<std::int16_t>(p), farbe, g);
                });
                s_.FontSize(7);
                // A wide glyph at the right edge (an axis's name) would otherwise be cut by it.
                l.verschub -= std::max(0.0, l.punkt.right() + l.verschub - bis);
                l.gruppe = l.aspekt.united(l.punkt).translated(l.verschub, 0);
                return l;
            };
            // The room the full-sized glyphs take is the reach of every size; a date whose glyphs
            // find no room stands where the full-sized ones would have.
            const Lage voll = lage(9);
            const double weit = voll.gruppe.width();
            pl.punkt_x = mitte + voll.verschub;
            if (reihen) {
                const float g = versuche.begin()->first;
                const Lage l = lage(g);
                pl.groesse = g;
                pl.vor = l.vor;
                pl.punkt_x = mitte + l.verschub;
                gruppen.emplace_back(l.gruppe.left(), l.gruppe.width());
                boxen.push_back({l.aspekt.translated(l.verschub, 0), l.punkt.translated(l.verschub, 0)});
                continue;
            }
            for (const auto& [g, reichweite] : versuche) {
                const Lage l = g == 9 ? voll : lage(g);
                const auto dx = b.platz(l.gruppe, art, x0, bis, weit * reichweite);
                if (!dx) continue;
                pl.groesse = g;
                pl.vor = l.vor;
                pl.punkt_x = mitte + l.verschub + *dx;
                pl.gruppe_x = l.gruppe.left() + *dx;
                b.belegen(l.aspekt.translated(l.verschub + *dx, 0), Art::Marke);
                b.belegen(l.punkt.translated(l.verschub + *dx, 0), art);
                break;
            }
        }
        if (reihen && !gruppen.empty()) {
            // Left to right each group as near its place as the one before allows, then right to
            // left back from the frame's edge and the one after.
            constexpr double kLuecke = Belegung::kGruppen + 2;
            std::vector<size_t> folge(gruppen.size());
            for (size_t i = 0; i < folge.size(); ++i) folge[i] = i;
            std::stable_sort(folge.begin(), folge.end(),
                             [&](size_t u, size_t v) { return gruppen[u].first < gruppen[v].first; });
            std::vector<double> x(gruppen.size());
            double frei = x0;
            for (const size_t i : folge) {
                x[i] = std::max(gruppen[i].first, frei);
                frei = x[i] + gruppen[i].second + kLuecke;
            }
            double grenze = bis;
            for (auto it = folge.rbegin(); it != folge.rend(); ++it) {
                x[*it] = std::min(x[*it], grenze - gruppen[*it].second);
                grenze = x[*it] - kLuecke;
            }
            if (x[folge.front()] < x0) return glyphen_planen(p, zeile, y, {}, b);
            // Only where nothing else stands in the row's way.
            for (const size_t i : folge) {
                const double dx = x[i] - gruppen[i].first;
                const QRectF r = boxen[i][0].united(boxen[i][1]).translated(dx, 0);
                if (b.platz(r, art, x0, bis, 0) != 0.0) return glyphen_planen(p, zeile, y, {}, b);
            }
            for (const size_t i : folge) {
                const double dx = x[i] - gruppen[i].first;
                plan[i].punkt_x += dx;
                plan[i].gruppe_x = x[i];
                b.belegen(boxen[i][0].translated(dx, 0), Art::Marke);
                b.belegen(boxen[i][1].translated(dx, 0), art);
            }
        }
        return plan;
    }

    // The bars of radix point `p` at height y, each with its glyphs under it, then the exact
    // ticks and dates. A bar must say what it is: where the glyphs of a row find no room near
    // their bars, the row's glyphs are tried smaller before any is left out, and the smallest
    // look further afield; the dates, placed after every bar's glyphs, give way first.
    void aspektzeile(int p, const Transit_Zeile& zeile, double y) {
        std::vector<Glyphenplatz> plan;
        for (const float groesse : {9.0f, 7.0f}) {
            Belegung b = belegt_;
            plan = glyphen_planen(p, zeile, y, {{groesse, 1}}, b);
            if (std::all_of(plan.begin(), plan.end(), [](const Glyphenplatz& g) { return g.gruppe_x.has_value(); })) {
                belegt_ = std::move(b);
                break;
            }
            plan.clear();
        }
        // Still too close: small glyphs, where they do not find room near their bars laid side by
        // side; where even those do not fit, smaller ones further away, and only then left out.
        for (const float groesse : {5.5f, 4.5f}) {
            if (!plan.empty()) break;
            Belegung b = belegt_;
            plan = glyphen_planen(p, zeile, y, {{groesse, 1}}, b);
            if (!std::all_of(plan.begin(), plan.end(), [](const Glyphenplatz& g) { return g.gruppe_x.has_value(); })) {
                b = belegt_;
                plan = glyphen_planen(p, zeile, y, {{groesse, 1}}, b, true);
            }
            if (std::all_of(plan.begin(), plan.end(), [](const Glyphenplatz& g) { return g.gruppe_x.has_value(); }))
                belegt_ = std::move(b);
            else
                plan.clear();
        }
        if (plan.empty())
            plan = glyphen_planen(p, zeile, y, {{5.5f, 1}, {5.5f, 2}, {5.5f, 3}, {4.5f, 1}, {4.5f, 2}, {4.5f, 3}},
                                  belegt_);
        for (int k = 0; k < zeile.Anzahl; ++k) {
            const double beginn = zeile.Beginn[k] != 0 ? zeile.Beginn[k] : zr_.von;
            const double ende = zeile.Ende[k] != 0 ? zeile.Ende[k] : ende_;
            const double xb = X(beginn), xe = X(ende);
            const int a = zeile.Aspekt[k];
            const float farbe = farbe_von(a);
            s_.Line(ab(xb), y, ab(xe), y, static_cast<RgbColor>(std::lround(farbe)));
            const Glyphenplatz& pl = plan[static_cast<size_t>(k)];
            if (pl.gruppe_x) {
                s_.FontSize(7.0 * pl.groesse / 9);
                s_.CurrentX(pl.punkt_x - pl.vor);
                s_.CurrentY(y + 70);
                COMMON::Draw_Aspektsymbol(s_, static_cast<std::int16_t>(winkel_von(a)), farbe, pl.groesse);
                s_.CurrentX(pl.punkt_x);
                s_.CurrentY(y + 70);
                COMMON::Draw_Symbol(s_, static_cast<std::int16_t>(p), farbe, pl.groesse);
                s_.FontName(m_.Font_Text);
                s_.FontSize(7);
                s_.FontBold(false);
            }
            if (balken_)
                balken_->push_back(Balken{ab(xb), y - 60, std::max(ab(xe), pl.punkt_x + 250), y + 250, p, a, beginn,
                                          zeile.Exakt[k], ende});
        }
        std::vector<Datum> d;
        for (int k = 0; k < zeile.Anzahl; ++k) {
            if (zeile.Exakt[k] == 0) continue;
            const RgbColor c = static_cast<RgbColor>(std::lround(farbe_von(zeile.Aspekt[k])));
            s_.Line(ab(X(zeile.Exakt[k])), y, ab(X(zeile.Exakt[k])), y + 50, c);
            const Glyphenplatz& pl = plan[static_cast<size_t>(k)];
            d.push_back({pl.punkt_x + std::round(150.0 * pl.groesse / 9), y + 70, zeile.Exakt[k], pl.gruppe_x, c, {}});
        }
        daten(std::move(d));
    }

    void rahmen(double H) {
        s_.ForeColor(platform::vbBlack);
        s_.FillStyle(platform::vbFSTransparent);
        s_.Line(m_.links, m_.y0, m_.rechts, m_.y0 + H, platform::vbBlack, Surface::Box);
    }

    // The lines of the time axis: at the start of each month, solid in January. Where the months
    // would stand closer than a reader tells lines apart (a millimetre), at the start of each year,
    // solid at each tenth, or of each tenth year, solid at each hundredth: a grid any closer reads
    // as a grey or black raster. Above the frame the names of the months or the years. Where the
    // scan stopped with a full row nothing is drawn right of the line that marks it: nothing was
    // computed there.
    int raster_monate() const {
        constexpr double kMillimeter = 1440 / 25.4;
        // The shortest run of each: February, a year, ten years with two leap days.
        for (const auto& [monate, tage] : {std::pair{1, 28.0}, {12, 365.0}, {120, 3652.0}})
            if (tage * faktor_ >= kMillimeter) return monate;
        return 120;
    }

    void monate(double H) {
        const double y0 = m_.y0;
        s_.FontName(m_.Font_Monat);
        s_.FontSize(m_.Groesse_Monat);
        s_.FontBold(false);
        const int raster = raster_monate();
        const Monatskopf kopf = monatskopf(raster);
        const double rechts = z_.Abbruch > 0 ? ab(X(ende_)) : m_.rechts;
        for (double tag = zr_.von; tag <= zr_.bis; tag += 1) {
            int t, mo, j;
            double h;
            MVMOD1::CALDAT(tag, t, mo, j, h);
            if (t != 1) continue;
            if (raster >= 12 && (mo != 1 || j % (raster / 12) != 0)) continue;
            const double x = X(tag);
            if (ab(x) >= rechts) break;
            const bool voll = raster == 1 ? mo == 1 : j % (raster * 10 / 12) == 0;
            s_.DrawStyle(voll ? platform::vbSolid : platform::vbDot);
            senkrechte(ab(x), y0, y0 + H);
            s_.DrawStyle(platform::vbSolid);
            if (!kopf.benannt(mo, j)) continue;
            // A month that begins at the right edge, or just before the stop line, has no room for
            // its name. The name stands above the frame, higher than its offset where the font is
            // too tall to fit below it with paper between its descenders and the frame's line.
            const QString text = kopf.text(mo, j);
            if (x + 10 + s_.TextWidth(text) > (z_.Abbruch > 0 ? rechts - luft_ : rechts)) continue;
            s_.CurrentX(x + 10);
            s_.CurrentY(y0 - std::max(m_.Monat_oben, std::ceil(s_.TextHeight(text)) + m_.Monat_Luft));
            s_.Print(text, false);
        }
    }

    // Which lines the head names, and how: every month in the format the period's length asks
    // for or a shorter one; where even the numbers do not fit into a month, every second or third
    // month (the quarters), or only the years, every year or every few years. Only lines drawn are
    // named: on a grid of years the years, of tens of years every tenth year or a multiple.
    struct Monatskopf {
        std::function<QString(int, int)> name;
        int format = 1;
        int schritt = 1;  // months from one named month to the next; 12 and more: years

        bool benannt(int mo, int j) const {
            if (schritt < 12) return (mo - 1) % schritt == 0;
            return mo == 1 && j % (schritt / 12) == 0;
        }
        QString text(int mo, int j) const { return schritt < 12 ? name(mo, format) : QString::number(j); }
    };

    Monatskopf monatskopf(int raster) const {
        Monatskopf k;
        k.name = [this](int mo, int f) { return m_.Monatsname ? m_.Monatsname(mo, f) : QString::number(mo); };
        // A name fits when it and a blank end before the next named month's line, however short
        // the months between (the shortest run of `schritt` months has this many days).
        const double blank = s_.TextWidth(QStringLiteral(" "));
        const auto passt = [&](double breit, double tage) { return breit + blank + 10 <= tage * faktor_; };
        const auto breitester = [&](int f, int schritt) {
            double breit = 0;
            for (int mo = 1; mo <= 12; mo += schritt) breit = std::max(breit, s_.TextWidth(k.name(mo, f)));
            return breit;
        };
        k.format = Get_Monatsformat(zr_.von, zr_.bis);
        if (raster == 1) {
            for (; k.format < 3; ++k.format)
                if (passt(breitester(k.format, 1), 28)) return k;
            for (const auto& [schritt, tage] : {std::pair{1, 28}, {2, 59}, {3, 89}}) {
                k.schritt = schritt;
                if (passt(breitester(k.format, schritt), tage)) return k;
            }
        }
        // The years: a year number is as wide as "0000".
        const double jahr = s_.TextWidth(QStringLiteral("0000"));
        const int linie = std::max(1, raster / 12);
        int jahre = linie;
        while (!passt(jahr, 365.0 * jahre) && jahre < 1000) jahre += linie;
        k.schritt = 12 * jahre;
        return k;
    }

    // A vertical line from y1 down to y2 at x that stops at every label and glyph in its way, as
    // if each had a white ground: the line shows where the month begins, the label stays whole.
    void senkrechte(double x, double y1, double y2, RgbColor farbe = platform::vbBlack) {
        double y = y1;
        for (const auto& [oben, unten] : belegt_.senkrecht(x, weisser_rand(stift()))) {
            if (oben > y) s_.Line(x, y, x, std::min(oben, y2), farbe);
            y = std::max(y, unten);
            if (y >= y2) return;
        }
        s_.Line(x, y, x, y2, farbe);
    }

    // The pen the block's lines and glyphs are drawn with, in device pixels (on paper at least the
    // thinnest a printer shows).
    double stift() const { return std::max<double>(s_.DrawWidth(), s_.MinimumPenPixels()); }

    // The margin of that white ground for a line of `stift` device pixels: paper between the
    // inks, and beyond it the line's pen and the glyph's take half of their widths each, and one
    // pixel more keeps it open where a screen rounds the line's place (on paper a hair).
    double weisser_rand(double stift) const {
        constexpr double kRand = 15;  // twips of paper between the line and a label or a glyph
        const double pixel = std::fabs(s_.pixelsToScale(QPointF(1, 0)).x() - s_.pixelsToScale(QPointF(0, 0)).x());
        return kRand + stift * pixel + pixel;
    }

    // Where the scan stopped with a full row: its label in the top band beside the moment, right
    // of it where there is room, else left of it; put down before the month lines, which stop at it.
    static constexpr RgbColor kAbbruchFarbe = 0x0000FF;  // red
    void abbruch_beschriften() {
        if (!(z_.Abbruch > 0)) return;
        const QString text =
            (m_.Text_Abbruch.isEmpty() ? QString() : m_.Text_Abbruch + QStringLiteral(" ")) + Datum_Text(z_.Abbruch);
        const double x = ab(X(ende_));
        // Beyond the line's white ground, so that the line runs on beside its label.
        const double abstand = std::max(luft_, weisser_rand(abbruch_stift())) + 1;
        QRectF r = text_box(x + abstand, m_.y0 + 20, text);
        auto dx = belegt_.platz(r, Art::Text, x + abstand, m_.rechts - kRahmenluft, r.width());
        if (!dx) {
            r.moveLeft(x - abstand - r.width());
            dx = belegt_.platz(r, Art::Text, innen_links(), x - abstand, r.width());
        }
        if (!dx) return;
        belegt_.belegen(r.translated(*dx, 0), Art::Text);
        s_.ForeColor(kAbbruchFarbe);
        s_.CurrentX(r.left() + *dx);
        s_.CurrentY(m_.y0 + 20);
        s_.Print(text, false);
        s_.ForeColor(platform::vbBlack);
    }

    // The line at that moment across the block, twice as broad as the month lines (on paper
    // twice the thinnest pen a printer shows).
    int abbruch_stift() const {
        return std::max(2 * s_.DrawWidth(), static_cast<int>(std::ceil(2 * s_.MinimumPenPixels())));
    }
    void abbruch_linie(double H) {
        if (!(z_.Abbruch > 0)) return;
        const int breite = s_.DrawWidth();
        s_.DrawWidth(abbruch_stift());
        senkrechte(ab(X(ende_)), m_.y0, m_.y0 + H, kAbbruchFarbe);
        s_.DrawWidth(breite);
    }

    // The glyph of the moving point at the block's left.
    void bewegterPunkt(double H) {
        const int breite = s_.DrawWidth();
        if (m_.Strich_Planet > 0) s_.DrawWidth(m_.Strich_Planet);
        const auto glyphe = [this](Surface& f) { COMMON::Draw_Symbol(f, static_cast<std::int16_t>(planet_), 0, 15); };
        double x = 20;
        if (m_.Punkt_Tinte_links > 0)
            x += m_.Punkt_Tinte_links - UmrissSurface::Box_von(s_, x, m_.y0 + H / 2, glyphe).left();
        s_.CurrentX(x);
        s_.CurrentY(m_.y0 + H / 2);
        glyphe(s_);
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
    // The end of the bars still open: the period's end, or where the scan stopped.
    const double ende_;
};

}  // namespace

double Zeichne_Block(Surface& s, Transit_Zeilen& z, const Scan_Daten& d, int Planet, const Zeitraum& zr,
                     const Blockmasse& m, std::vector<Balken>* balken) {
    return Block(s, z, d, Planet, zr, m, balken).zeichnen();
}

}  // namespace morvalen::timegraphics
