// The table block of a chart page and the moons over its wheel. The block stands under the wheel
// in three columns of one top and height: the planet table, the aspect grid and the distribution
// with the business card (a synastry's second planet table in its place). The printed texts are
// German in both languages: the page is a document, not part of the user interface.
//
// The aspect grid walks the cells exactly as the data panel does (texts/Hotspots), so paper and
// panel never disagree about which aspects a chart has.
#include <QLineF>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "astro/CoordText.h"
#include "config/clCAspekte.h"
#include "config/clCDruckbilder.h"
#include "config/clCGewichtung.h"
#include "config/clCHausersystem.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "config/clcFarbschema.h"
#include "horoscope/Rechnen.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/widgets/Surface.h"
#include "print/Print.h"
#include "print/PrintIntern.h"
#include "texts/Hotspots.h"
#include "timegraphics/RH7.h"
#include "wheel/Glyphs.h"
#include "wheel/WheelParts.h"
#include "wheel/clVector.h"

namespace Print {

using morvalen::platform::MsgBox;
using morvalen::platform::RgbColor;
using morvalen::platform::vbBlack;
using morvalen::platform::vbFSTransparent;
using morvalen::wheel::rgb;

namespace {

constexpr RgbColor kSilber = 0xC0C0C0;
const QString kPlanetdaten = QStringLiteral("Printer_Planetdaten");

// One column of the table block, in twips.
struct Spalte {
    double xl, yt, yb, W, rh;
};

Spalte spalte(float s, double linksEinheiten, double breiteEinheiten) {
    const clCDruckbilder& L = Config_Druckbilder;
    const Seitenmasse& m = Seite().m;
    const double yb = (L.Pladata_Y + m.Druck_Y0 + L.Pladata_Y_WID) * s;
    return {(L.Pladata_X + m.Druck_X0 + linksEinheiten) * s, yb - L.Pladata_Y_WID * s, yb, breiteEinheiten * s,
            L.Pladata_Y_WID / 17.0 * s};
}

// A framed column of `zeilen` rows: the frame with the thick pen, the rules with the thin one.
void rahmen(Surface& d, const Spalte& sp, int zeilen, double hoehe) {
    const Seitenmasse& m = Seite().m;
    d.FontBold(false);
    d.DrawWidth(Stiftbreite(m.Druck_Strich_dick));
    d.ForeColor(vbBlack);
    d.FillStyle(vbFSTransparent);
    d.Line(sp.xl, sp.yt, sp.xl + sp.W, sp.yt + hoehe, vbBlack, Surface::Box);
    d.DrawWidth(Stiftbreite(m.Druck_Strich_duenn));
    for (int k = 1; k <= zeilen; ++k) d.Line(sp.xl, sp.yt + k * sp.rh, sp.xl + sp.W, sp.yt + k * sp.rh, vbBlack);
}

void bei(Surface& d, double x, double y) {
    d.CurrentX(x);
    d.CurrentY(y);
}

// Glyph `id` at (x, y) in the cell `zelle` of a ruled table, in `farbe`, its ink (some strokes
// reach past the glyph's nominal size: Mercury's cross below, its horns above) kept clear of the
// cell's rules and so of the glyphs of the cells next to it: drawn smaller where the cell is too
// low or too narrow for it, moved where it would leave the cell.
void glypheInFeld(Surface& d, const QRectF& zelle, std::int16_t id, double x, double y, float g, float farbe) {
    const double px = std::max<double>(d.DrawWidth(), d.MinimumPenPixels());
    const double stift = std::abs(d.pixelsToScale(QPointF(0, px)).y() - d.pixelsToScale(QPointF(0, 0)).y());
    // From a rule's centre to the ink: half the rule, half the glyph's stroke and some air.
    const double rand = stift + 0.04 * zelle.height();
    const double hoch = zelle.height() - 2 * rand, breit = zelle.width() - 2 * rand;
    float groesse = g;
    COMMON::Symbol_Feld f = COMMON::Get_Symbol_Feld(d, id, groesse, QString());
    for (int i = 0; i < 8 && f.h > 0 && f.w > 0 && hoch > 0 && breit > 0 && (f.h > hoch || f.w > breit); ++i) {
        groesse *= static_cast<float>(std::min(hoch / f.h, breit / f.w));
        f = COMMON::Get_Symbol_Feld(d, id, groesse, QString());
    }
    double xg = std::max(x, zelle.left() + rand + f.dx);
    xg = std::min(xg, zelle.right() - rand - f.w + f.dx);
    double yg = std::max(y, zelle.top() + rand + f.dy);
    yg = std::min(yg, zelle.bottom() - rand - f.h + f.dy);
    bei(d, xg, yg);
    COMMON::Draw_Symbol(d, id, farbe, groesse);
}

// Glyph `p` at (x, y) in row `p` of the column.
void glypheInZeile(Surface& d, const Spalte& sp, int p, double x, double y, float g) {
    glypheInFeld(d, QRectF(sp.xl, sp.yt + p * sp.rh, sp.W, sp.rh), static_cast<std::int16_t>(p), x, y, g, 0);
}

// The rows of one chart: glyph, degree text, sign, and "  R" for the planets moving backwards.
// False after the message of a point the catalogue does not know.
bool planetzeilen(Surface& d, const clHoroskop& T, const Spalte& sp, double gradVersatz, float g,
                  const std::function<void(int, double)>& nachZeile) {
    const clCDruckbilder& L = Config_Druckbilder;
    const float s = Seite().m.Faktor;
    const int P = T.Max_Planet() - (T.Hat_Haeuser() ? 0 : 2);
    for (int p = 1; p <= P; ++p) {
        if (!T.Planet_aktiv(p)) continue;
        d.FontName(L.FontName);
        d.FontSize(Lesbar(L.Fontsize_Tabelle));
        if (Config_Planeten.Find_Zeichen(p) == 0) {
            MsgBox(QStringLiteral("Planet-ID nicht gefunden: ") + QString::number(p), kPlanetdaten);
            return false;
        }
        int zeichen = 0;
        std::string symbol;
        float grad = 0;
        COMMON::Position_im_Zeichen(T.Planet_Laenge(p), zeichen, symbol, grad);
        const double y = sp.yt + (p + 0.1) * sp.rh;
        glypheInZeile(d, sp, p, sp.xl + 10 * s, y, g);
        d.ForeColor(vbBlack);
        bei(d, sp.xl + gradVersatz, y);
        d.Print(QStringLiteral("  ") + QString::fromStdString(COMMON::Convert_Grad_to_String(grad)), false);
        d.FontName(QStringLiteral("Wingdings"));
        d.Print(QString::fromStdString(symbol), false);
        d.FontName(L.FontName);
        if (p <= 14 && T.Planet_Speed(p) < 0) d.Print(QStringLiteral("  R"), false);
        if (nachZeile) nachZeile(p, y);
    }
    return true;
}

void titel(Surface& d, const Spalte& sp, const QString& t) {
    const clCDruckbilder& L = Config_Druckbilder;
    d.FontName(L.FontName);
    d.FontSize(Lesbar(L.Fontsize_Tabelle));
    bei(d, sp.xl + (sp.W - d.TextWidth(t)) / 2, sp.yt + 0.1 * sp.rh);
    d.Print(t);
}

// The aspect grid's glyphs and cells as the data panel's walk reaches them.
class GitterDruck : public morvalen::texts::GitterBesucher {
public:
    GitterDruck(Surface& d, const morvalen::texts::Aspektgitter& g, double x0, double y0, double cw, double ch,
                float glyphe)
        : d_(d), g_(g), x0_(x0), y0_(y0), cw_(cw), ch_(ch), glyphe_(glyphe) {}

    void Punkt(int p, bool linkeSpalte, int platz) override {
        float farbe = 0;
        QRectF zelle;
        if (linkeSpalte) {
            const bool zus =
                g_.Art == QLatin1String("SYN") || (g_.Radix_innen_allowed && !g_.Radix_innen && g_.Aspekt_zu_Radix);
            farbe = zus ? Config_Farbschema.Farbe_Planetenzus(2, true) : Config_Farbschema.Farbe_Planeten(2, true);
            zelle = QRectF(x0_, y0_ + platz * ch_, cw_, ch_);
        } else {
            farbe = g_.Radix_innen ? Config_Farbschema.Farbe_Planetenzus(2, true)
                                   : Config_Farbschema.Farbe_Planeten(2, true);
            zelle = QRectF(x0_ + platz * cw_, y0_, cw_, ch_);
        }
        const double x = zelle.left() + 0.1 * cw_, y = zelle.top() + 0.1 * ch_;
        // A point's glyph keeps within its cell, as in the planet table; AC and MC are letters
        // set to the cell's measure.
        if (p <= 14) {
            glypheInFeld(d_, zelle, static_cast<std::int16_t>(p), x, y, glyphe_, farbe);
            return;
        }
        bei(d_, x, y);
        COMMON::Draw_Symbol_Zelle(d_, static_cast<std::int16_t>(p), farbe, glyphe_);
    }

    void Zellen_beginnen() override {
        d_.FontName(Config_Druckbilder.Fontname_Gradzahl);
        d_.FontSize(Lesbar(Config_Druckbilder.Fontsize_Gradzahl));
        d_.FontBold(false);
    }

    bool Zelle(int c, int r, int spalte, int zeile) override {
        const int L = g_.Schicht;
        if (Horoskop_akt.Aspekt_Aktiv(c, r, L)) {
            const long id = Horoskop_akt.Aspekt_ID(c, r, L);
            if (!finde(id)) return false;
            // The orb stands at the cell's right border, as far from the glyph as the cell allows
            // (at a fixed offset it crossed the strokes of the wider glyphs, opposition and
            // sesquiquadrate), and in a font that ends above the cell's bottom line.
            const QString orb = QLocale().toString(static_cast<double>(Horoskop_akt.Aspekt_Orbis(c, r, L)), 'f', 1);
            const double schrift = d_.FontSize();
            while (d_.FontSize() - 0.25 >= std::max(0.6 * schrift, kKleinsteSchrift) &&
                   0.5 * ch_ + 0.92 * d_.TextHeight(orb) > ch_)
                d_.FontSize(d_.FontSize() - 0.25);
            // In a cell too low for the orb's half of it at a readable size, the orb moves up, and the
            // glyph above it makes room; where even that leaves no room (the small cells of a serial
            // sheet) the glyph alone shows the aspect, and the planet tables the positions.
            const double oben = std::min(0.5 * ch_, ch_ - 0.92 * d_.TextHeight(orb));
            bool mitOrb = oben >= 0.3 * ch_ && d_.TextWidth(orb) <= 0.9 * cw_;
            const QPointF orbBei(x0_ + std::max((spalte + 0.4) * cw_ - std::max(0.0, d_.TextWidth(orb) - 0.56 * cw_),
                                                (spalte + 0.96) * cw_ - d_.TextWidth(orb)),
                                 y0_ + zeile * ch_ + oben);
            // The glyph leaves the pen in the aspect's colour: orb and "a" print in it.
            // A raised orb must leave the glyph above it readable, at least 60 % of its size.
            if (mitOrb && oben < 0.5 * ch_ &&
                glyphe(x0_ + spalte * cw_, y0_ + zeile * ch_, orbBei, d_.TextHeight(orb), id, true) < 0.6 * glyphe_)
                mitOrb = false;
            // Without the orb the glyph keeps within the whole cell, above its bottom rule.
            if (mitOrb)
                glyphe(x0_ + spalte * cw_, y0_ + zeile * ch_, orbBei, d_.TextHeight(orb), id);
            else
                glyphe(x0_ + spalte * cw_, y0_ + zeile * ch_, QPointF(x0_ + spalte * cw_, y0_ + (zeile + 1) * ch_), 0,
                       id);
            if (mitOrb) {
                bei(d_, orbBei.x(), orbBei.y());
                d_.Print(orb);
            }
            d_.FontSize(schrift);
            // The "a" of an applying aspect in the cell's top right corner, where it has room above
            // the orb.
            const QString a = QStringLiteral("a");
            if (Horoskop_akt.Aspekt_Applikativ(c, r, L).value_or(false) && mitOrb &&
                0.05 * ch_ + 0.8 * d_.TextHeight(a) <= oben) {
                bei(d_, x0_ + std::min((spalte + 0.7) * cw_, (spalte + 0.96) * cw_ - d_.TextWidth(a)),
                    y0_ + (zeile + 0.05) * ch_);
                d_.Print(a);
            }
        }
        if (Horoskop_akt.Aspekt_Aktiv(c, r, L + 2)) {
            if (!finde(Horoskop_akt.Aspekt_ID(c, r, L + 2))) return false;
            d_.FillStyle(vbFSTransparent);
            d_.Line(x0_ + spalte * cw_, y0_ + zeile * ch_, x0_ + spalte * cw_ + cw_ / 6, y0_ + zeile * ch_ + ch_ / 5,
                    vbBlack, Surface::Box);
        }
        return true;
    }

private:
    // The aspect glyph at the cell's top left, at the grid's glyph size. Where its strokes would
    // reach into the orb's digits (the corner of the wider glyphs touches the orb's first digit,
    // the circles of conjunction and opposition come down beside it), it moves up, no nearer than
    // a margin to the grid line above, and only where even that is not enough it is drawn smaller.
    // It keeps the same margin to the grid line on its left, which the circles of conjunction and
    // opposition reach in the small cells of a serial sheet.
    // Returns the size it is drawn at; with `messen` it only measures.
    double glyphe(double x, double y, QPointF orb, double orbHoehe, long id, bool messen = false) {
        const auto winkel = static_cast<std::int16_t>(std::lround(Config_Aspekte.Winkel()));
        const COMMON::Aspektsymbol_Umriss umriss = COMMON::Aspektsymbol_Ausdehnung(winkel);
        // Twips: half a pen and the gap kept to a grid line or to the digits, whose ink starts a
        // little below the top of their line.
        const double stift = 8, rand = 15 + stift;
        COMMON::Aspektsymbol_Platz p{glyphe_, 0};
        const auto einzug = [&] { return std::max(0.0, rand - umriss.links * p.size); };
        // Only a glyph whose strokes reach the orb's column has to make room.
        if (x + einzug() + umriss.rechts * glyphe_ + 2 * stift > orb.x())
            p = COMMON::Aspektsymbol_ueber_Orbis(winkel, glyphe_, orb.y() + 0.1 * orbHoehe - 2 * stift - y, rand);
        if (messen) return p.size;
        bei(d_, x + einzug(), y + p.dy);
        COMMON::Draw_Aspektsymbol(d_, winkel, Config_Farbschema.Farbe_Aspekt(2, id, true), static_cast<float>(p.size));
        return p.size;
    }

    static bool finde(long id) {
        if (id != 0 && Config_Aspekte.Find_ID(id) != 0) return true;
        MsgBox(QStringLiteral("Aspekt-ID nicht gefunden: ") + QString::number(id),
               QStringLiteral("Printer_Aspektdiagramm"));
        return false;
    }

    Surface& d_;
    const morvalen::texts::Aspektgitter& g_;
    double x0_, y0_, cw_, ch_;
    float glyphe_;
};

// The rhythm column of the first planet table: computes the rhythm of the period from 0 (unsorted,
// so entry p is point p) and gives the row's printer of each planet's activation age at the
// table's right edge. The rhythm runs through the chart's houses: a chart without them gets no
// column rather than ages counted from missing cusps. Nothing, and nothing computed, while the
// column is off.
std::function<void(int, double)> rhythmusspalte(Surface& d, const Spalte& sp) {
    namespace RH7 = morvalen::timegraphics::RH7;
    if (Config_Parameter.PSingle(Par_Druck_RH7) != 1.0f || !RH7::Rhythmus_moeglich(Horoskop_akt)) return nullptr;
    RH7::Rechne_Rh7(0, false);
    return [&d, sp](int p, double y) {
        if (p > 14) return;
        const clCDruckbilder& L = Config_Druckbilder;
        d.FontName(L.Fontname_Gradzahl);
        d.FontSize(Lesbar(L.Fontsize_Gradzahl));
        bei(d, sp.xl + sp.W - d.TextWidth(QStringLiteral("8.8  ")), y);
        const float alter = RH7::Ergebnis().Planeten[static_cast<size_t>(p)].Alter;
        d.Print(QLocale().toString(static_cast<double>(alter), 'f', 1));
    };
}

QString prozent(float v) { return QString::number(static_cast<int>(std::lround(v))) + QStringLiteral("%"); }

}  // namespace

void Printer_Planetdaten(Surface& d, float s) {
    const clCDruckbilder& L = Config_Druckbilder;
    const bool syn = Config_Horoskopart.Name_kurz() == QLatin1String("SYN");
    const clHoroskop* T = syn ? Horoskop_akt.ReferenzHoroskop(1) : &Horoskop_akt;
    const Spalte sp = spalte(s, 0, L.Pladata_X_WID);
    const auto rhythmus = rhythmusspalte(d, sp);
    rahmen(d, sp, 17, L.Pladata_Y_WID * s);
    // Without its partner a synastry prints the empty frame rather than someone else's data.
    if (!T) return;

    QString t = QStringLiteral("Geozentrisch");
    if (T->Hat_Haeuser()) {
        if (!Config_Hausersystem.Find_ID_gemeldet(T->Haeusersystem_ID(),
                                                  QStringLiteral("Häusersystem nicht gefunden ID="), kPlanetdaten))
            return;
        t = QStringLiteral("Geozentr. / ") + Config_Hausersystem.Name_kurz();
    }
    titel(d, sp, t);
    const float g = static_cast<float>(L.Pladata_Y_WID / 16.0 / 25.0 * s);
    if (!planetzeilen(d, *T, sp, d.TextWidth(QStringLiteral("WWWl")), g, rhythmus)) return;

    d.FontName(QStringLiteral("Arial"));
    d.FontSize(6);
    bei(d, sp.xl, sp.yb + 0.2 * d.TextHeight(QStringLiteral("C")));
    d.Print(QStringLiteral("Berechnet und gedruckt mit Morvalen"));
}

void Printer_Planetdaten2(Surface& d, float s) {
    const clCDruckbilder& L = Config_Druckbilder;
    const clHoroskop* T = Horoskop_akt.ReferenzHoroskop(2);
    const Spalte sp = spalte(s, 20.0 + L.Pladata_X_WID + L.Asptab_X_WID, L.Vert_X_WID);
    // A layout without the column (an organizer layout stored before it had one) has no room for
    // it: its title and rows would print over the aspect grid's last column.
    if (sp.W <= 0) return;
    rahmen(d, sp, 17, L.Pladata_Y_WID * s);
    if (!T) return;
    titel(d, sp, QStringLiteral("Geozentrisch (2)"));
    const float g = static_cast<float>(L.Pladata_Y_WID / 16.0 / 25.0 * s);
    // The degrees start five W in; where the column is too narrow for that (large table fonts),
    // a retrograde row's "R" reached over the frame: they start as far in as leaves the longest
    // row inside it, never nearer the glyph than the first table's degrees.
    d.FontName(L.FontName);
    d.FontSize(Lesbar(L.Fontsize_Tabelle));
    double zeichen = 0;
    const QString vorne = QStringLiteral("  ") + QString::fromStdString(COMMON::Convert_Grad_to_String(28.99f));
    const double text = d.TextWidth(vorne) + d.TextWidth(QStringLiteral("  R")) + d.TextWidth(QStringLiteral(" ")) / 2;
    d.FontName(QStringLiteral("Wingdings"));
    for (int z = 0; z < 12; ++z) {
        int nr = 0;
        std::string symbol;
        float grad = 0;
        COMMON::Convert_Laenge_to_Zeichen(15.0f + 30.0f * static_cast<float>(z), nr, symbol, grad);
        zeichen = std::max(zeichen, d.TextWidth(QString::fromStdString(symbol)));
    }
    d.FontName(L.FontName);
    const double versatz = std::max(std::min(d.TextWidth(QStringLiteral("WWWWW")), sp.W - text - zeichen),
                                    d.TextWidth(QStringLiteral("WWWl")));
    planetzeilen(d, *T, sp, versatz, g, nullptr);
}

void Printer_Aspektdiagramm(Surface& d, float s) {
    const clCDruckbilder& L = Config_Druckbilder;
    const Seitenmasse& m = Seite().m;
    const double x0 = (L.Pladata_X + m.Druck_X0 + 10 + L.Pladata_X_WID) * s;
    const double y0 = (L.Pladata_Y + m.Druck_Y0) * s;
    const double cw = L.Asptab_X_WID / 17.0 * s, ch = L.Pladata_Y_WID / 17.0 * s;
    const double breite = L.Asptab_X_WID * s;

    const morvalen::texts::HotspotTexte texte;
    // A chart whose reference chart is missing prints no grid (the lookup has said why).
    const std::optional<morvalen::texts::Aspektgitter> g =
        morvalen::texts::Aspektgitter::Aktuell(breite, 17 * ch, texte);
    if (!g) return;

    // The cells outside the kind's aspect range are shaded.
    if (Config_Horoskopart.ParameterN(Art_Par_Aspektbereich) == 1.0f) {
        const int v = static_cast<int>(Config_Horoskopart.ParameterN(Art_Par_von_Planet));
        const int b = static_cast<int>(Config_Horoskopart.ParameterN(Art_Par_bis_Planet));
        const bool beide = g->Art == QLatin1String("SYN") || g->Aspekt_zu_Radix;
        // A range of points by id, shaded over the rows and columns of the points the chart has.
        const auto feld = [&](int c, int r, int nc, int nr) {
            int s1, s2, z1, z2;
            // An empty range leaves no hairline.
            if (nc <= 0 || nr <= 0 || !g->Plaetze(c, c + nc - 1, false, s1, s2) ||
                !g->Plaetze(r, r + nr - 1, true, z1, z2))
                return;
            d.Line(x0 + s1 * cw, y0 + z1 * ch, x0 + (s2 + 1) * cw, y0 + (z2 + 1) * ch, kSilber, Surface::BoxFilled);
        };
        feld(1, v, v - 1, b - v + 1);
        if (beide) feld(v, 1, b - v + 1, v - 1);
        if (Config_Horoskopart.ParameterN(Art_Par_Aspekte_AC) == 1.0f) {
            feld(v, 15, b - v + 1, 1);
            if (beide) feld(15, v, 1, b - v + 1);
        }
        if (Config_Horoskopart.ParameterN(Art_Par_Aspekte_MC) == 1.0f) feld(v, 16, b - v + 1, 1);
    }

    d.DrawWidth(Stiftbreite(m.Druck_Strich_dick));
    d.ForeColor(vbBlack);
    d.FillStyle(vbFSTransparent);
    // The frame holds the rows and columns in use: a point the chart lacks leaves none empty. The
    // column of the last point of the top row stays, as in the full grid.
    const int zeilen = std::min(g->Zeilen_belegt + 1, 17), spalten = std::min(g->Spalten_belegt + 2, 17);
    d.Line(x0, y0, x0 + spalten * cw, y0 + zeilen * ch, vbBlack, Surface::Box);
    d.DrawWidth(Stiftbreite(m.Druck_Strich_duenn));
    for (int k = 1; k <= zeilen; ++k) d.Line(x0, y0 + k * ch, x0 + spalten * cw, y0 + k * ch);
    for (int k = 1; k <= spalten; ++k) d.Line(x0 + k * cw, y0, x0 + k * cw, y0 + zeilen * ch);

    const float glyphe = static_cast<float>(L.Pladata_Y_WID / static_cast<double>(g->Zeilen->Max_Planet()) / 25 * s);
    GitterDruck druck(d, *g, x0, y0, cw, ch, glyphe);
    clVector unbenutzt;
    morvalen::texts::Gitter_durchlaufen(unbenutzt, *g, texte, &druck);
    d.ForeColor(vbBlack);
}

void Printer_Verteilung(Surface& d, float s) {
    const clCDruckbilder& L = Config_Druckbilder;
    const Seitenmasse& m = Seite().m;
    const Spalte sp = spalte(s, 20.0 + L.Pladata_X_WID + L.Asptab_X_WID, L.Vert_X_WID);
    const double einzug = 5.0 * s;
    rahmen(d, sp, 11, 12 * sp.rh);

    d.FontSize(Lesbar(L.Fontsize_Tabelle));
    d.FontName(L.FontName);
    Config_Gewichtung.Reload();
    const bool zuH = Config_Gewichtung.Planeten_ZuH;
    const QString kopf =
        zuH ? QStringLiteral("          Zeichen  Haus   Z+H") : QStringLiteral(" Verteilung im Horoskop");
    // The heading, and with three columns the last value, end inside the frame: in a column too
    // narrow for them at the layout's size the table's text is set smaller until they fit.
    const auto breiteste = [&] {
        const double hinten =
            zuH ? d.TextWidth(QStringLiteral(" Kardinal Zeichen Haus")) + d.TextWidth(QStringLiteral("100%")) : 0;
        return std::max(einzug + d.TextWidth(kopf), hinten) + einzug / 2;
    };
    for (double g = Lesbar(L.Fontsize_Tabelle); g - 0.25 >= kKleinsteSchrift && breiteste() > sp.W; g -= 0.25)
        d.FontSize(g - 0.25);
    const double c1 = sp.xl + einzug;
    const double c2 = sp.xl + d.TextWidth(QStringLiteral(" Kardinal "));
    const double c3 = sp.xl + d.TextWidth(QStringLiteral(" Kardinal Zeiche"));
    const double c4 = sp.xl + d.TextWidth(QStringLiteral(" Kardinal Zeichen Haus"));
    bei(d, c1, sp.yt + 0.1 * sp.rh);
    d.Print(kopf);

    float elemente[4][3] = {}, qualitaeten[3][3] = {}, yangYin[2][3] = {}, quadranten[4] = {};
    COMMON::Rechnen_Verteilung_Prozent(elemente, qualitaeten, yangYin, quadranten);
    const struct {
        const char* label;
        const float* werte;
    } zeilen[] = {{"Feuer", elemente[0]},  {"Erde", elemente[1]},       {"Luft", elemente[2]},
                  {"Wasser", elemente[3]}, {nullptr, nullptr},          {"Kard.", qualitaeten[0]},
                  {"Fix", qualitaeten[1]}, {"Veränd.", qualitaeten[2]}, {nullptr, nullptr},
                  {"Yang", yangYin[0]},    {"Yin", yangYin[1]}};
    for (int row = 1; row <= 11; ++row) {
        const auto& z = zeilen[row - 1];
        if (!z.label) continue;
        const double y = sp.yt + (row + 0.1) * sp.rh;
        bei(d, c1, y);
        d.Print(QString::fromUtf8(z.label));
        if (zuH) {
            const double x[3] = {c2, c3, c4};
            for (int k = 0; k < 3; ++k) {
                bei(d, x[k], y);
                d.Print(prozent(z.werte[k]), false);
            }
        } else {
            bei(d, c3, y);
            d.Print(prozent(z.werte[0]), false);
        }
    }

    // The business card in the column's bottom four and a half rows.
    d.FontName(L.FontName);
    d.ForeColor(vbBlack);
    d.DrawWidth(Stiftbreite(m.Druck_Strich_dick));
    d.Line(sp.xl, sp.yb - 4.5 * sp.rh, sp.xl + sp.W, sp.yb, vbBlack, Surface::Box);
    d.FontName(Config_Parameter.PString(Par_Visitenkarte_Font));
    d.FontBold(true);
    d.FontSize(Lesbar(L.Fontsize_Tabelle));
    bei(d, c1, sp.yb - 4.2 * sp.rh);
    Print_Text_Breite(d, Config_Parameter.PString(Par_Visitenkarte_Name), sp.W - einzug);
    d.FontBold(false);
    d.FontSize(Lesbar(L.Fontsize_Tabelle * 0.9));
    d.CurrentX(c1);
    Print_Text_Breite(d, Config_Parameter.PString(Par_Visitenkarte_Adr1), sp.W - einzug);
    d.CurrentX(c1);
    Print_Text_Breite(d, Config_Parameter.PString(Par_Visitenkarte_Adr2), sp.W - einzug);
    d.CurrentX(c1);
    d.FontSize(Lesbar(L.Fontsize_Tabelle * 0.85));
    Print_Text_Breite(d, Config_Parameter.PString(Par_Visitenkarte_Adr3), sp.W - einzug);
}

// The lunation marks' glyph size, fixed (not scaled with the page); their discs' radius.
constexpr float kMondgroesse = 20;
constexpr double kMondScheibe = 5 * kMondgroesse;

Druckseite::Monde Monde_setzen(Surface& d, morvalen::wheel::Markenumfeld u) {
    const clCDruckbilder& L = Config_Druckbilder;
    const clHoroskop& h = Horoskop_akt;
    d.FontName(L.Fontname_Gradzahl);
    d.FontSize(Lesbar(L.Fontsize_Gradzahl));
    // An empty entry (a year with 12 new or full moons) has no moment to show.
    Druckseite::Monde monde;
    for (int i = 1; i <= clHoroskop::kEklipsen; ++i)
        if (h.EklipseLen(i) != -1.0f) monde.ereignisse.push_back(morvalen::wheel::mondereignis(h, i));
    // Farther along the ring than 24 degrees a printed mark reads as another longitude's.
    u.mondGrenzeGrad = 24;
    // A tick or line running within a millimetre beside an axis, along it, reads as the axis drawn
    // double. (A disc keeps no more from the area's edge than any mark: on paper the area keeps
    // 5 mm from the paper's edges, and its other sides are no edge a reader sees.)
    constexpr double kMillimeter = 1440 / 25.4;
    u.achsenNaehe = kMillimeter;
    // (Nearer than the thick pen's width, a tick's ink merges with the axis'.)
    const double pixel = std::abs(d.pixelsToScale(QPointF(1, 0)).x() - d.pixelsToScale(QPointF(0, 0)).x());
    u.achsenStift = Seite().m.Druck_Strich_dick * pixel;
    // A disc on a table's frame reads as the table's: the frames' sides are lines it keeps off.
    for (const QRectF& t : Tabellenflaechen())
        for (const auto& [a, b] : {std::pair{t.topLeft(), t.topRight()}, std::pair{t.topRight(), t.bottomRight()},
                                   std::pair{t.bottomRight(), t.bottomLeft()}, std::pair{t.bottomLeft(), t.topLeft()}})
            u.linien.emplace_back(a, b);
    // The disc half an "X" left of and above its point beyond the tick.
    const QPointF versatz(-d.TextWidth(QStringLiteral("X")) / 2, -d.TextHeight(QStringLiteral("X")) / 2);
    monde.marken = morvalen::wheel::mondmarkenSetzen(d, u, monde.ereignisse, kMondScheibe, versatz);
    return monde;
}

void Print_Mond(Surface& d) {
    const Seitenmasse& m = Seite().m;
    const clCDruckbilder& L = Config_Druckbilder;
    d.FontName(L.Fontname_Gradzahl);
    d.FontSize(Lesbar(L.Fontsize_Gradzahl));
    // Where the wheel's frame set them, in the font they were measured in; else placed among all the
    // page holds so far (head, labels, numbers, points, tables, axes), within the chart's block.
    std::optional<Druckseite::Monde> vorab = std::move(Seite().Mondvorab);
    Seite().Mondvorab.reset();
    if (vorab) d.FontBold(false);
    const Druckseite::Monde monde = vorab ? std::move(*vorab) : Monde_setzen(d, Wheelumfeld(d));
    const std::vector<morvalen::wheel::Mondereignis>& ereignisse = monde.ereignisse;
    const std::vector<morvalen::wheel::Mondmarke>& marken = monde.marken;
    const double luft = 0.1 * d.TextHeight(QStringLiteral("1"));
    const RgbColor farbe = rgb(Config_Farbschema.Farbe_Planeten(2, true));
    d.ForeColor(farbe);
    d.DrawWidth(Stiftbreite(m.Druck_Strich_duenn));
    // Tick and joining line stop short of the mark's whole box, not only of its disc (an eclipse's
    // "F" hangs under it): on a small wheel the symbol's box reaches back to the tick's end. Where
    // another mark's symbol stands on them, they go around it.
    std::vector<QRectF> symbole;
    for (const morvalen::wheel::Mondmarke& x : marken) symbole.push_back(x.scheibe);
    for (const morvalen::wheel::Mondmarke& x : marken)
        for (const QLineF& l : x.striche) {
            const QRectF um = x.scheibe.adjusted(-luft, -luft, luft, luft);
            const auto st = morvalen::wheel::stretchInside(l.p1(), l.p2(), um);
            const QPointF bis = st ? l.pointAt(st->first) : l.p2();
            if (QLineF(l.p1(), bis).length() > luft) morvalen::wheel::lineAround(d, l.p1(), bis, symbole, luft);
        }
    for (const morvalen::wheel::Mondmarke& x : marken) {
        const morvalen::wheel::Mondereignis& e = ereignisse[static_cast<size_t>(x.nummer)];
        d.ForeColor(farbe);
        d.DrawWidth(Stiftbreite(m.Druck_Strich_dick));
        bei(d, x.symbol.x(), x.symbol.y());
        COMMON::Draw_Symbol(d, e.glyphe, static_cast<float>(farbe), kMondgroesse);
        // The date on a white ground as large as its text.
        d.Line(x.datum.left(), x.datum.top(), x.datum.right(), x.datum.bottom(), rgb(COMMON::Get_BackColor(d)),
               Surface::BoxFilled);
        d.ForeColor(farbe);
        bei(d, x.datum.left(), x.datum.top());
        d.Print(e.datum);
    }
}

void Seitenteile_einsetzen() {
    Seitenteile& t = seitenteile();
    t.Printer_Planetdaten = Printer_Planetdaten;
    t.Printer_Planetdaten2 = Printer_Planetdaten2;
    t.Printer_Aspektdiagramm = Printer_Aspektdiagramm;
    t.Printer_Verteilung = Printer_Verteilung;
    t.Print_Mond = Print_Mond;
    t.Print_Grafik_Horizont = Print_Grafik_Horizont;
}

}  // namespace Print
