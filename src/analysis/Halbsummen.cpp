/*
 * Turns a chart into a list of midpoint rows and draws it on a window's pictures or a printed
 * page. Halbsummen_Eingabe_aus copies longitudes, active flags and orb percents out of the chart
 * and the catalogues, so that Rechne_Halbsummen works on plain values alone. Its rows go to
 * Zeichne_Halbsummen, which Drucke_Halbsummen also calls once it has set the page head. The
 * catalogue cursors are shared state: reading the input moves them and does not put them back.
 */
#include "analysis/Halbsummen.h"

#include <cmath>

#include "astro/CoordText.h"
#include "config/DateTime.h"
#include "config/clCAspekte.h"
#include "config/clCHoroskopart.h"
#include "config/clCPlaneten.h"
#include "horoscope/DerivedMath.h"
#include "horoscope/clHoroskop.h"
#include "print/Print.h"
#include "wheel/Glyphs.h"

namespace morvalen::analysis {

namespace {

// Row pitch; the stroke of a row is 240 long, which leaves 96 free before the next row.
constexpr double kZeile = 336;
// Offsets from the column's left edge: the two glyphs of the pair, the stroke after them, and
// per hit (counter c = 2, 3, ...) the aspect glyph and the point glyph.
constexpr double kPunkt2 = 360, kStrich = 264, kHitAspekt = 120, kHitPunkt = 370, kHitBreite = 550;

}  // namespace

// Tests each pair i < j once against the other points. With slider 10 the factor is 2.5, so an orb
// percent of 100 allows 2.5 degrees and one of 40 allows 1 degree.
std::vector<Halbsummen_Zeile> Rechne_Halbsummen(const Halbsummen_Eingabe& e) {
    std::vector<Halbsummen_Zeile> zeilen;
    const double faktor = e.regler / 4.0;
    // The range test comes before the array access: `punkte` is the catalogue's count and may pass
    // 16, and such ids then count as inactive instead of reading beyond the arrays.
    auto aktiv = [&](int p) { return p >= 1 && p <= 16 && e.aktiv[static_cast<size_t>(p)]; };
    for (int i = 1; i <= e.letzter - 1; ++i) {
        for (int j = i + 1; j <= e.letzter; ++j) {
            if (!aktiv(i) || !aktiv(j)) continue;
            Halbsummen_Zeile z{
                i, j, COMMON::Halbsumme(e.laenge[static_cast<size_t>(i)], e.laenge[static_cast<size_t>(j)]), {}};
            for (int k = 1; k <= e.punkte; ++k) {
                if (!aktiv(k) || k == i || k == j) continue;
                double d = std::fabs(z.mitte - e.laenge[static_cast<size_t>(k)]);
                // Takes the shorter way round the circle: midpoint 350 and point 10 differ by 340,
                // which becomes 20.
                if (d > 180) d = 360 - d;
                for (const Halbsummen_Aspekt& a : e.aspekte) {
                    const double orb = faktor * a.orbProzent / 100.0;
                    // An orb percent of -1 gives a negative orb, which no distance can meet, so an
                    // aspect the kind does not use never hits even when ticked.
                    if (a.gewaehlt && std::fabs(d - a.winkel) <= orb) {
                        z.treffer.push_back({k, a.id, a.winkel});
                        // The first matching aspect in list order wins, so a point appears at most
                        // once per pair even where orbs overlap.
                        break;
                    }
                }
            }
            if (!z.treffer.empty()) zeilen.push_back(std::move(z));
        }
    }
    return zeilen;
}

Halbsummen_Eingabe Halbsummen_Eingabe_aus(const clHoroskop& h, const std::vector<bool>& gewaehlt, int regler) {
    Halbsummen_Eingabe e;
    e.letzter = h.Max_Planet() - 2;
    e.punkte = Config_Planeten.Anzahl();
    for (int p = 1; p <= 16; ++p) {
        // The AC and MC aspect midpoints only in a chart with houses: without, they hold what an
        // earlier computation left (a detail level hiding the houses keeps the MC).
        e.aktiv[static_cast<size_t>(p)] = h.Hat_Punkt(p);
        e.laenge[static_cast<size_t>(p)] = h.Planet_Laenge(p);
    }
    e.regler = regler;
    // The orbs of the chart's own kind, wherever the cursor last stood.
    Config_Horoskopart.Find_ID(h.Typ_ID());
    const int N = Config_Aspekte.Anzahl();
    for (int a = 1; a <= N; ++a) {
        Halbsummen_Aspekt x;
        x.id = a;
        if (Config_Aspekte.Find_ID(a)) x.winkel = Config_Aspekte.Winkel();
        x.orbProzent = Config_Horoskopart.Aspekt_Orbis(a);
        // A list of ticks shorter than the catalogue leaves the remaining aspects unticked.
        x.gewaehlt = a < static_cast<int>(gewaehlt.size()) && gewaehlt[static_cast<size_t>(a)];
        e.aspekte.push_back(x);
    }
    return e;
}

int Zeichne_Halbsummen(const std::vector<Halbsummen_Zeile>& zeilen, std::array<platform::Surface*, 2> spalte,
                       std::array<double, 2> x, double y0, double grenze, Listenstil stil) {
    int zeile = 0, s = 0, gezeichnet = 0;
    for (const Halbsummen_Zeile& z : zeilen) {
        platform::Surface& f = *spalte[static_cast<size_t>(s)];
        const double x0 = x[static_cast<size_t>(s)];
        const double y = y0 + zeile * kZeile;
        f.DrawWidth(stil.kopf);
        f.CurrentX(x0);
        f.CurrentY(y);
        COMMON::Draw_Symbol_Zelle(f, static_cast<std::int16_t>(z.i), 0, 12);
        f.CurrentX(x0 + kPunkt2);
        f.CurrentY(y);
        COMMON::Draw_Symbol_Zelle(f, static_cast<std::int16_t>(z.j), 0, 12);
        f.DrawWidth(stil.strich);
        f.Line(x0 + kStrich, y, x0 + kStrich, y + 240, platform::vbBlack);
        // Raised before use, so the first hit has c = 2: its aspect glyph stands at 120 + 1100 =
        // 1220 from the column's edge, its point glyph at 1470.
        int c = 1;
        for (const Halbsummen_Treffer& t : z.treffer) {
            ++c;
            f.DrawWidth(stil.treffer);
            f.CurrentX(x0 + kHitAspekt + kHitBreite * c);
            f.CurrentY(y);
            // The glyph is chosen by the angle in whole degrees, not by the aspect's id.
            COMMON::Draw_Aspektsymbol(f, static_cast<std::int16_t>(std::lround(t.winkel)), 0, 9);
            f.CurrentX(x0 + kHitPunkt + kHitBreite * c);
            f.CurrentY(y);
            COMMON::Draw_Symbol_Zelle(f, static_cast<std::int16_t>(t.punkt), 0, 12);
        }
        ++gezeichnet;
        ++zeile;
        // Checked after drawing, so a column that is reached gets at least one row. With y0 = 0
        // and a limit of 3000, eight rows give 2822.4 and nine give 3175.2, so the ninth is the
        // column's last.
        if (zeile * kZeile * 1.05 + y0 > grenze) {
            // Rows left over after the second column are not drawn; the returned count is then
            // smaller than the list.
            if (s == 1) break;
            zeile = 0;
            s = 1;
        }
    }
    return gezeichnet;
}

void Drucke_Halbsummen(platform::Surface& s, const Halbsummen_Kopf& kopf, const std::vector<Halbsummen_Zeile>& zeilen) {
    const double breite = s.Width();
    const double u = breite / 1000.0;
    const double x0 = breite / 10.0;
    // Sets only the horizontal position; the height is where the previous output left it. The
    // width is measured in the current font, so size and weight must be set before the call.
    auto zentriert = [&](const QString& text) {
        s.CurrentX((breite - s.TextWidth(text)) / 2);
        s.Print(text);
    };
    s.CurrentX(x0);
    s.CurrentY(u * kopf.y0);
    s.FontName(kopf.fontName);
    s.FontSize(14);
    s.FontBold(false);
    s.Print(QString());
    zentriert(kopf.titel);
    s.CurrentY(s.CurrentY() + 0.3 * s.TextHeight(QStringLiteral("A")));
    s.FontBold(true);
    // The name keeps within the rule under the head; a longer one is set smaller and cut.
    const Print::Eingepasst name = Print::Titel_einpassen(s, kopf.name, breite - 2 * x0);
    s.FontSize(name.groesse);
    zentriert(name.text);
    s.FontBold(false);
    s.FontSize(10);
    zentriert(kopf.datenzeile);
    s.Print(QString());
    s.DrawWidth(10);
    s.Line(x0, s.CurrentY(), breite - x0, s.CurrentY(), platform::vbBlack);
    s.DrawWidth(1);
    // Measured in the 10 point font set for the data line, so the list starts one such line below
    // the rule.
    const double y0 = s.CurrentY() + s.TextHeight(QStringLiteral("A"));
    // Both columns share the one surface, the second starting at mid-page.
    Zeichne_Halbsummen(zeilen, {&s, &s}, {x0, breite / 2}, y0, 0.93 * s.Height(), Listenstil{6, 6, 5});
    s.EndDoc();
}

QString Halbsummen_Datenzeile(const clHoroskop& h) {
    return DateTime::FormatDatumstring(h.Jahr(), h.Monat(), h.Tag()) + QStringLiteral("  ") +
           DateTime::FormatZeitstring(h.zeit()) + QStringLiteral("  ") + h.Zeitzone_Kurzname_SZ() +
           QStringLiteral(";  ") + h.Ort() + QStringLiteral(", ") + h.Land() + QStringLiteral(";  ") +
           QString::fromStdString(COMMON::Convert_Laenge_to_String(h.Laenge())) + QStringLiteral(",  ") +
           QString::fromStdString(MVMOD2::Convert_Breite_to_String(h.Breite()));
}

}  // namespace morvalen::analysis
