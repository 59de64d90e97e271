/*
 * Draws a sample chart page with the print layout in force, once, into a stored picture that
 * painting then only copies. The constructor sizes window and picture, then Show_Grafik_Test swaps
 * a fresh chart into the global Horoskop_akt, computes it and calls Zeichne. Zeichne derives all
 * measures first and then lets the steps paint over one another, so their order decides what
 * covers what. The steps share the surface's cursor, font, pen and fill, and some rely on what the
 * step before has left. The user's chart waits in gesichert_ until zurueck moves it back, on
 * closing or at the latest on destruction.
 */
#include "settings/Grafik_Test.h"

#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTime>
#include <cmath>

#include "astro/CoordText.h"
#include "astro/Haeuser.h"
#include "config/DateTime.h"
#include "config/clCAspekte.h"
#include "config/clCDarstellungen.h"
#include "config/clCDruckbilder.h"
#include "config/clCGewichtung.h"
#include "config/clCHausersystem.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "config/clcFarbschema.h"
#include "entry/Dialogbau.h"
#include "horoscope/Mauszeiger.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "wheel/Glyphs.h"

using morvalen::platform::MsgBox;
using morvalen::platform::RgbColor;
using morvalen::platform::Surface;
using morvalen::platform::vbBlack;

namespace Grafik_Test {

namespace {

constexpr double kPi = 3.141592654;
// An inch has 1440 twips, so a pixel at 96 dpi is 15 of them.
constexpr double kTwipsProPixel = 15.0;

// A line width of the layout (a quarter of its value), at least 1, as whole pixels.
int strich(float wert, bool ganzzahlig) {
    // With 7 the quarter is 1.75: cut to 1 when ganzzahlig is set, rounded to 2 otherwise.
    double w = wert / 4.0;
    if (ganzzahlig) w = std::trunc(w);
    // The lower limit comes before the rounding, so that a layout value of 0 still gives a visible
    // line.
    if (w < 1) w = 1;
    return static_cast<int>(std::lround(w));
}

// The colour tables hand out colours as floats; a float holds whole numbers up to 16777216
// exactly, so a 24-bit colour comes through unchanged.
RgbColor farbe(float f) { return static_cast<RgbColor>(std::lround(f)); }

// The ascendant the wheel turns by: cusp 1, or 0 for a chart without houses.
double aszendent() { return Horoskop_akt.Hat_Haeuser() ? Horoskop_akt.Haus_Laenge(1) : 0.0; }

// Sets the cursor at which the next Print or symbol starts; x and y are its upper left corner,
// hence the half widths and heights the callers subtract.
void bei(Surface& f, double x, double y) {
    f.CurrentX(x);
    f.CurrentY(y);
}

// A frame of the tables: the outline only, whatever fill a glyph drawn before has left.
void kasten(Surface& f, double x, double y, double breite, double hoehe) {
    f.FillStyle(morvalen::platform::vbFSTransparent);
    f.Line(x, y, x + breite, y + hoehe, vbBlack, Surface::Box);
}

}  // namespace

// Looks only at points with a smaller id, so the caller must place the points in ascending order
// and enter each one before asking for the next. The table has 14 columns, which limits punkt to
// 15.
int Bahn_waehlen(const std::array<std::array<float, 14>, 10>& bahnen, int punkt, float laenge) {
    for (int L = 0; L < 10; ++L) {
        bool belegt = false;
        for (int q = 1; q < punkt && !belegt; ++q) {
            const float wert = bahnen[static_cast<size_t>(L)][static_cast<size_t>(q - 1)];
            if (wert < 0) continue;
            // The second test catches neighbours on both sides of 0 degrees: 355 and 3 differ by
            // 352, which is more than 350, so they are 8 degrees apart and the lane counts as
            // taken.
            const float d = std::fabs(laenge - wert);
            belegt = d <= 10.0f || d > 350.0f;
        }
        if (!belegt) return L + 1;
    }
    return 1;
}

// Does the whole work before the window shows: size, picture, then the drawing. The picture takes
// its size from the window, so the resize has to come first.
Form::Form(QWidget* parent) : QDialog(parent) {
    morvalen::entry::Dialog_einrichten(this, QStringLiteral("Grafik_Test"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    Init_Language();

    // Upright page proportions at the right edge of the screen, over its full height.
    if (const QScreen* sc = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect frei = sc->availableGeometry();
        const int hoehe = frei.height();
        // Dividing by the root of 2 gives the proportions of an A4 sheet: a free height of 1040
        // pixels makes a width of 735.
        const int breite = static_cast<int>(std::lround(hoehe / 1.4142));
        resize(breite, hoehe);
        // QRect::right() is the last pixel inside, not the one after it, hence the + 1: on a
        // screen 1920 wide, a 735 wide window starts at 1185 and ends at 1919.
        move(frei.right() - breite + 1, frei.top());
    }
    seite_.resize(size());
    seite_.BackColor(morvalen::platform::vbWhite);

    // The kind on show decides which aspects are drawn and whether the middle stays empty.
    const long darstellung = Config_Horoskopart.Darstellung();
    // The search also selects the entry: Mittelkreis_leer and Aspekt_Darstellung_Aktiv are later
    // asked without naming a kind. The default is looked up only when the chart's own kind is
    // missing; with neither found nothing is drawn and the page stays white.
    if (Config_Darstellungen.Find_ID(darstellung) == 0 &&
        Config_Darstellungen.Find_ID(Config_Darstellungen.Default_ID()) == 0) {
        MsgBox(QStringLiteral("Darstellung nicht gefunden ID=") + QString::number(darstellung),
               QStringLiteral("Grafik_Test.Form_Load"));
    } else {
        Show_Grafik_Test();
    }
    morvalen::horoscope::Mauszeiger(false);
}

// Covers the case that no close event came; after one, zurueck finds nothing left to put back.
Form::~Form() { zurueck(); }

// Only the window title follows the language; the captions on the page itself are fixed German
// texts.
void Form::Init_Language() {
    setWindowTitle(Config_Parameter.PSingle(Par_Sprache) == 2.0f
                       ? QStringLiteral("Graphic Test (close with mouse click)")
                       : QStringLiteral("Grafik Test (Beenden mit Maus-Klick)"));
}

// May run again while the page is open: the user's chart is set aside only the first time, so a
// second run cannot overwrite it with the sample.
void Form::Show_Grafik_Test() {
    // The sample: the current sky in the current chart, which keeps its id and name; the chart
    // the user had waits aside, untouched, until the page closes.
    if (!gesichert_) {
        gesichert_ = std::make_unique<clHoroskop>(std::move(Horoskop_akt));
        // The moved-from chart is replaced by a new one at once, so the sample inherits nothing
        // but the id and name set next.
        Horoskop_akt = clHoroskop();
        Horoskop_akt.id(gesichert_->id());
        Horoskop_akt.Name(gesichert_->Name());
    }
    // Finding the short name moves the catalogue's selection, and id() then reads the selected
    // entry. zurueck sets the selection back. Without such an entry the sample keeps the type a
    // new chart starts with.
    if (Config_Horoskopart.Find_Short(QStringLiteral("AKT")) != 0) Horoskop_akt.Typ_ID(Config_Horoskopart.id());
    Horoskop_akt.Rechne_Horoskop(false);

    // The page scale: the window's outer width in twips, a thousandth of it per layout unit.
    const int breite = std::max(frameGeometry().width(), width());
    seite_.Cls();
    // A window 735 pixels wide has 11025 twips, so s is 11.025; a layout value of 500 then lies at
    // 5512.5 twips, in the middle of the page.
    Zeichne(seite_, static_cast<float>(breite * kTwipsProPixel / 1000.0));
    gezeichnet_ = true;
    update();
}

// Does not clear the surface; that is up to the caller. The chart must already be computed, since
// every step reads Horoskop_akt.
void Form::Zeichne(Surface& flaeche, float s) {
    flaeche_ = &flaeche;
    rechneMasse(s);
    zeichneKopf();
    // The aspect lines come before the zodiac, because its inner circle may have to cover their
    // middle.
    Show_Aspekt_Grafik(s);
    Show_Tierkreis(s);
    Show_Planeten(s);
    const clCDruckbilder& L = Config_Druckbilder;
    if (L.Pladata_Ja) Show_Planetdaten(s);
    if (L.Asptab_Ja) Show_Aspektdiagramm(s);
    if (L.Vert_Ja) Show_Elementdaten(s);
    // Back to the window's own picture, so that no pointer to the caller's surface outlives the
    // call.
    flaeche_ = &seite_;
}

// Positions and radii grow with s, line widths do not: they depend on the layout alone.
void Form::rechneMasse(float s) {
    const clCDruckbilder& L = Config_Druckbilder;
    Masse& m = m_;
    m.s = s;
    m.dick = strich(L.Strich_dick, true);
    m.duenn = strich(L.Strich_duenn, true);
    m.glyphStrich = strich(L.Obj_strich, false);
    m.aspStrich = strich(L.Strich_Asp, false);
    m.cx = s * (L.Kreis_X + L.X0);
    m.cy = s * (L.Kreis_Y + L.Y0);
    m.aussen = s * L.Kreis_aussen;
    m.ringInnen = s * L.Kreis_aussen_klein;
    m.skala = s * L.Kreis_aussen_skala;
    // Midway between the ring's inner edge and the scale circle, which makes the short degree
    // marks half as long as the long ones.
    m.kurz = s * (L.Kreis_aussen_klein + L.Kreis_aussen_skala) / 2.0;
    m.innen = s * L.Kreis_innen;
    m.haeuser = s * L.Kreis_Haeuser;
    m.planeten = s * L.Kreis_Planeten;
    m.achsen = s * L.Kreis_Achsen;
    m.glyphe = s * L.Objectsize;
}

// Screen y grows downwards, so longitudes run anticlockwise from the ascendant on the left: with
// ac 100, longitude 100 lies at the far left and 190 straight below the centre.
QPointF Form::punkt(double ac, double r, double lambda) const {
    const double a = (lambda - ac) * kPi / 180.0;
    return {m_.cx - r * std::cos(a), m_.cy + r * std::sin(a)};
}

// Both signs turned round, the same as punkt at lambda + 180.
QPointF Form::gegenueber(double ac, double r, double lambda) const {
    const double a = (lambda - ac) * kPi / 180.0;
    return {m_.cx + r * std::cos(a), m_.cy - r * std::sin(a)};
}

// Leaves the layout's font, the thin pen and black behind. After a Print the cursor stands on the
// next line, so most lines set only their x again.
void Form::zeichneKopf() {
    Surface& f = *flaeche_;
    const clCDruckbilder& L = Config_Druckbilder;
    const float s = m_.s;
    f.FontName(L.FontName);
    f.DrawStyle(morvalen::platform::vbSolid);
    f.DrawWidth(m_.duenn);
    f.ForeColor(vbBlack);

    f.FontBold(true);
    f.FontSize(L.Fontsize_Name / 2.0);
    const QString radix = QStringLiteral("RADIX");
    // Right-aligned: the text ends at the right end of the axes, the centre plus the radius
    // Kreis_Achsen.
    bei(f, s * (L.Kreis_Achsen + L.X0 + L.Kreis_X) - f.TextWidth(radix), s * L.Y0);
    f.Print(radix);
    bei(f, s * L.X0, s * L.Y0);
    f.Print(QStringLiteral("Aktuelles Horoskop"));

    f.FontBold(false);
    f.FontSize(L.Fontsize_Daten / 2.0);
    // Date and time are the PC's clock at the moment of drawing; time zone, place and coordinates
    // come from the chart.
    const QDateTime jetzt = QDateTime::currentDateTime();
    f.CurrentX(s * L.X0);
    f.Print(QLocale().toString(jetzt.date(), QLocale::ShortFormat) + QStringLiteral("   ") +
            DateTime::FormatZeitstring(jetzt.time()) + QStringLiteral("  ") + Horoskop_akt.Zeitzone_Kurzname());
    // Half a line of space between the date and the place.
    f.CurrentY(f.CurrentY() + f.TextHeight(QStringLiteral("W")) / 2);
    f.CurrentX(s * L.X0);
    f.Print(Horoskop_akt.Ort() + QStringLiteral("    ") + Horoskop_akt.Land());
    f.CurrentX(s * L.X0);
    f.Print(QString::fromStdString(COMMON::Convert_Laenge_to_String(Horoskop_akt.Laenge())) + QStringLiteral("    ") +
            QString::fromStdString(MVMOD2::Convert_Breite_to_String(Horoskop_akt.Breite())));
}

// Joins the two points of an aspect by a chord across the ring's inner edge. An aspect must be
// active in the chart and also be switched on for the selected kind of display.
void Form::Show_Aspekt_Grafik(float) {
    Surface& f = *flaeche_;
    const clHoroskop& h = Horoskop_akt;
    const double ac = aszendent();
    f.DrawWidth(m_.aspStrich);
    const int n = h.Max_Planet();
    for (int i = 1; i <= n - 1; ++i) {
        for (int j = 1; j <= n; ++j) {
            if (!h.Aspekt_Aktiv(i, j, 0)) continue;
            const long id = h.Aspekt_ID(i, j, 0);
            if (!Config_Darstellungen.Aspekt_Darstellung_Aktiv(id)) continue;
            // The remainder by 3 picks the style: colour 255 leaves 0 and is solid, 256 leaves 1
            // and is dashed, 128 leaves 2 and is dotted.
            const RgbColor c = farbe(Config_Farbschema.Farbe_Aspekt(2, id, true));
            // The colour number decides the line: solid, dashed or dotted.
            f.DrawStyle(c % 3);
            const QPointF a = punkt(ac, m_.ringInnen, h.Planet_Laenge(i));
            const QPointF b = punkt(ac, m_.ringInnen, h.Planet_Laenge(j));
            f.Line(a.x(), a.y(), b.x(), b.y(), c);
        }
    }
    // The last aspect may have left a dashed or dotted pen, which the circles must not inherit.
    f.DrawStyle(morvalen::platform::vbSolid);
}

// Draws from the back to the front: circles, signs, degree marks, then the houses and axes if the
// chart has them.
void Form::Show_Tierkreis(float) {
    Surface& f = *flaeche_;
    const clCDruckbilder& L = Config_Druckbilder;
    const clHoroskop& h = Horoskop_akt;
    const Masse& m = m_;

    f.ForeColor(vbBlack);
    f.DrawWidth(m.dick);
    f.DrawStyle(morvalen::platform::vbSolid);
    f.FillStyle(morvalen::platform::vbFSTransparent);
    f.Circle(m.cx, m.cy, m.aussen, vbBlack);
    f.Circle(m.cx, m.cy, m.ringInnen, vbBlack);
    if (Config_Darstellungen.Mittelkreis_leer()) {
        // Filled with the background, the inner circle hides the middle of the aspect lines.
        f.FillColor(farbe(COMMON::Get_BackColor(f)));
        f.FillStyle(morvalen::platform::vbFSSolid);
        f.Circle(m.cx, m.cy, m.innen, vbBlack);
        // Circles and boxes drawn later would otherwise be filled too and hide what lies under
        // them.
        f.FillStyle(morvalen::platform::vbFSTransparent);
    }

    // A current sky without a house system has cusps of 0, one beyond the polar circles cusps
    // of -1: neither has houses to draw.
    const bool haeuser = h.Hat_Haeuser();
    const double ac = aszendent();
    const double mc = h.Haus_Laenge(10);

    f.DrawWidth(m.dick);
    // Sign k starts at 30 * k degrees; its symbol sits in the middle of its field, 15 degrees on
    // and halfway between the two circles.
    for (int k = 0; k <= 11; ++k) {
        const QPointF a = punkt(ac, m.aussen, 30.0 * k);
        const QPointF b = punkt(ac, m.ringInnen, 30.0 * k);
        f.Line(a.x(), a.y(), b.x(), b.y(), vbBlack);
        f.ForeColor(farbe(Config_Farbschema.Farbe_Zeichen(2, k + 1, true)));
        f.FontName(QStringLiteral("Wingdings"));
        f.FontSize(L.Fontsize_Zeichen / 2.0);
        f.FontBold(true);
        // Wingdings keeps the twelve zodiac signs in a row from character 94 (Aries) to 105
        // (Pisces).
        const QString zeichen(QChar(static_cast<char16_t>(94 + k)));
        const QPointF mitte = punkt(ac, (m.aussen + m.ringInnen) / 2.0, 30.0 * k + 15);
        bei(f, mitte.x() - f.TextWidth(zeichen) / 2, mitte.y() - f.TextHeight(zeichen) / 2);
        f.Print(zeichen);
    }

    f.DrawWidth(m.duenn);
    f.ForeColor(vbBlack);
    // Every tenth mark is long, the others short; 360 falls on the mark of 0 again.
    for (int d = 0; d <= 360; ++d) {
        const QPointF a = punkt(ac, d % 10 == 0 ? m.skala : m.kurz, d);
        const QPointF b = punkt(ac, m.ringInnen, d);
        f.Line(a.x(), a.y(), b.x(), b.y(), vbBlack);
    }

    // Takes Wingdings off again. It has to stand before the return, because the tables print their
    // captions in the font they find.
    f.FontName(L.FontName);
    if (!haeuser) return;

    // Cusp lines of houses 2, 3, 5 and 6 and, opposite, 8, 9, 11 and 12; the axes come last.
    f.ForeColor(vbBlack);
    f.DrawWidth(m.duenn);
    f.FontSize(L.Fontsize_Haeuser / 2.0);
    // Opposite cusps lie 180 degrees apart, so one longitude serves two lines: cusp 2 at 40 also
    // gives cusp 8 at 220.
    for (int haus : {2, 3, 5, 6}) {
        const double l = h.Haus_Laenge(haus);
        const QPointF a = gegenueber(ac, m.ringInnen, l), b = gegenueber(ac, m.innen, l);
        f.Line(a.x(), a.y(), b.x(), b.y(), vbBlack);
        const QPointF c = punkt(ac, m.ringInnen, l), d = punkt(ac, m.innen, l);
        f.Line(c.x(), c.y(), d.x(), d.y(), vbBlack);
    }
    for (int haus = 1; haus <= 12; ++haus) {
        const QPointF p = punkt(ac, m.haeuser, MVMOD2::Haus_Mitte(MVMOD2::Spitzen_von(h), haus));
        // Centred by the width of the next number, as the page has always done.
        const QString mass = QStringLiteral(" ") + QString::number(haus + 1);
        bei(f, p.x() - f.TextWidth(mass) / 2, p.y() - f.TextHeight(mass) / 2);
        f.Print(QStringLiteral(" ") + QString::number(haus));
    }

    f.ForeColor(vbBlack);
    f.DrawWidth(m.dick);
    f.FontBold(true);
    f.FontSize(L.Fontsize_Achsen / 2.0);
    f.FontName(L.FontName);
    // The wheel is turned by the ascendant, so this axis is always horizontal and needs no angle.
    // The MC axis does, as its angle to the ascendant varies.
    f.Line(m.cx - m.achsen, m.cy, m.cx - m.innen, m.cy, vbBlack);
    f.Line(m.cx + m.achsen, m.cy, m.cx + m.innen, m.cy, vbBlack);
    bei(f, m.cx - m.aussen - 1.2 * f.TextWidth(QStringLiteral("AC")), m.cy - 1.2 * f.TextHeight(QStringLiteral("AC")));
    f.Print(QStringLiteral("AC"));
    const QPointF ic1 = gegenueber(ac, m.achsen, mc), ic2 = gegenueber(ac, m.innen, mc);
    f.Line(ic1.x(), ic1.y(), ic2.x(), ic2.y(), vbBlack);
    const QPointF mc1 = punkt(ac, m.achsen, mc), mc2 = punkt(ac, m.innen, mc);
    f.Line(mc1.x(), mc1.y(), mc2.x(), mc2.y(), vbBlack);
    bei(f, mc1.x() + f.TextWidth(QStringLiteral("MC")) / 2, mc1.y());
    f.Print(QStringLiteral("MC"));
}

// Every active point gets a thin pointer at its true longitude and a glyph on the same ray;
// crowded glyphs move inwards to a further lane instead of sideways.
void Form::Show_Planeten(float) {
    Surface& f = *flaeche_;
    const clHoroskop& h = Horoskop_akt;
    const Masse& m = m_;
    std::array<std::array<float, 14>, 10> bahnen;
    // -1 marks an empty cell, since 0 is a valid longitude.
    for (auto& bahn : bahnen) bahn.fill(-1.0f);
    const double ac = aszendent();
    const float pfarbe = Config_Farbschema.Farbe_Planeten(2, true);
    f.DrawWidth(m.glyphStrich);
    f.ForeColor(farbe(pfarbe));
    // The planets and points up to Chiron; AC and MC are the axes.
    for (int p = 1; p <= h.Max_Planet() - 2 && p <= 14; ++p) {
        // An inactive point leaves its cells at -1 and so takes no room from the others.
        if (!h.Planet_aktiv(p)) continue;
        const double l = h.Planet_Laenge(p);
        f.DrawWidth(m.duenn);
        const QPointF a = punkt(ac, m.ringInnen, l), b = punkt(ac, m.planeten, l);
        f.Line(a.x(), a.y(), b.x(), b.y(), farbe(pfarbe));
        const int bahn = Bahn_waehlen(bahnen, p, static_cast<float>(l));
        // Entered right after the choice, so that the points still to come keep clear of this one.
        bahnen[static_cast<size_t>(bahn - 1)][static_cast<size_t>(p - 1)] = static_cast<float>(l);
        // Lane 1 lies 12 glyph units inside the planet circle and each further lane 22 more: lane
        // 3 is 12 + 44 = 56 units in.
        const QPointF g = punkt(ac, m.planeten - m.glyphe * (12 + 22 * (bahn - 1)), l);
        f.DrawWidth(m.glyphStrich);
        // Eight units back on both axes, half of a 16 unit glyph, bring its middle onto the ray.
        bei(f, g.x() - 8 * m.glyphe, g.y() - 8 * m.glyphe);
        COMMON::Draw_Symbol(f, static_cast<std::int16_t>(p), pfarbe, static_cast<float>(m.glyphe));
    }
}

// A table of 17 equal rows: the caption in row 0 and point p in row p, so a skipped point leaves
// its row empty.
void Form::Show_Planetdaten(float s) {
    Surface& f = *flaeche_;
    const clCDruckbilder& L = Config_Druckbilder;
    const clHoroskop& h = Horoskop_akt;
    const double T = s * (L.Pladata_Y + L.Y0), H = s * L.Pladata_Y_WID, B = T + H, r = H / 17.0;
    const double x1 = s * (L.Pladata_X + L.X0), breite = s * L.Pladata_X_WID;

    f.DrawWidth(m_.dick);
    kasten(f, x1, T, breite, H);
    f.DrawWidth(m_.duenn);
    // Counted from the bottom edge upwards; the seventeenth line falls on the top edge of the
    // frame.
    for (int k = 1; k <= 17; ++k) f.Line(x1, B - k * r, x1 + breite, B - k * r, vbBlack);

    f.FontSize(L.Fontsize_Tabelle / 2.0);
    QString kopf = QStringLiteral("Geozentrisch");
    if (h.Hat_Haeuser()) {
        // A house system the catalogue does not know is named by its number.
        kopf = QStringLiteral("Geozentr. / ") + (Config_Hausersystem.Find_ID(h.Haeusersystem_ID()) != 0
                                                     ? Config_Hausersystem.Name_kurz()
                                                     : QString::number(h.Haeusersystem_ID()));
    }
    bei(f, x1 + (breite - f.TextWidth(kopf)) / 2, T + 0.1 * r);
    f.Print(kopf);

    for (int p = 1; p <= h.Max_Planet(); ++p) {
        // Not the AC and MC of a chart without houses, which keep what the chart before left.
        if (!h.Hat_Punkt(p)) continue;
        // An unknown point ends the table here; the rows drawn so far stay and the page goes on
        // with the next step.
        if (Config_Planeten.Find_Zeichen(p) == 0) {
            MsgBox(QStringLiteral("Planet-ID nicht gefunden: ") + QString::number(p),
                   QStringLiteral("Grafik_Test.Show_Planetdaten"));
            return;
        }
        int zeichen = 0;
        std::string symbol;
        float grad = 0;
        // Splits the longitude into sign and degrees within it: 95.5 is 5.5 degrees into the
        // fourth sign.
        COMMON::Position_im_Zeichen(h.Planet_Laenge(p), zeichen, symbol, grad);
        const double y = T + p * r + 0.1 * r;
        f.FontSize(L.Fontsize_Tabelle / 2.0);
        bei(f, x1 + s * 10, y);
        COMMON::Draw_Symbol(f, static_cast<std::int16_t>(p), 0, static_cast<float>(s * L.Pladata_Y_WID / 16.0 / 25.0));
        f.FontName(L.FontName);
        // The column starts four wide letters in, measured in the table's font, which therefore
        // has to be set first.
        bei(f, x1 + f.TextWidth(QStringLiteral("WWWW")), y);
        // The false keeps the cursor on the line, so that the sign's symbol and the R follow
        // directly.
        f.Print(QStringLiteral("  ") + QString::fromStdString(COMMON::Convert_Grad_to_String(grad)), false);
        f.FontName(QStringLiteral("Wingdings"));
        f.Print(QString::fromStdString(symbol), false);
        f.FontName(L.FontName);
        // A negative speed means the point is retrograde; points above 14 get no mark.
        if (p <= 14 && h.Planet_Speed(p) < 0) f.Print(QStringLiteral("  R"));
    }
}

// A square grid with the points down the left side and along the top. It takes its top and row
// height from the planet table, so the rows of both line up. Unlike the wheel, it also shows
// aspects the selected kind of display leaves out.
void Form::Show_Aspektdiagramm(float s) {
    Surface& f = *flaeche_;
    const clCDruckbilder& L = Config_Druckbilder;
    const clHoroskop& h = Horoskop_akt;
    const double T = s * (L.Pladata_Y + L.Y0), r = s * L.Pladata_Y_WID / 17.0;
    // Starts 10 layout units right of the planet table, whether that table is drawn or not.
    const double x2 = s * (L.Pladata_X + L.X0 + 10 + L.Pladata_X_WID), breite = s * L.Asptab_X_WID;
    const double c = breite / 17.0;
    const int n = h.Max_Planet();

    f.DrawWidth(m_.dick);
    kasten(f, x2, T, breite, 17 * r);
    f.DrawWidth(m_.duenn);
    // One line more than there are points, for the caption row and column; with 16 points the last
    // falls on the frame.
    for (int k = 1; k <= n + 1; ++k) {
        f.Line(x2, T + k * r, x2 + breite, T + k * r, vbBlack);
        f.Line(x2 + k * c, T, x2 + k * c, T + (n + 1) * r, vbBlack);
    }
    const float pfarbe = Config_Farbschema.Farbe_Planeten(2, true);
    const float glyphe = static_cast<float>(s * L.Pladata_Y_WID / 17.0 / 25.0);
    for (int p = 1; p <= n; ++p) {
        if (!h.Hat_Punkt(p)) continue;
        bei(f, x2 + 0.1 * c, T + p * r + 0.1 * r);
        COMMON::Draw_Symbol(f, static_cast<std::int16_t>(p), pfarbe, glyphe);
        bei(f, x2 + p * c + 0.1 * c, T + 0.1 * r);
        COMMON::Draw_Symbol(f, static_cast<std::int16_t>(p), pfarbe, glyphe);
    }

    f.FontName(L.Fontname_Gradzahl);
    f.FontSize(L.Fontsize_Gradzahl / 2.0);
    // Column i, row j: the pair 3 and 5 stands at x2 + 3c, T + 5r. The pair 5 and 3 is looked up
    // on its own and has its own cell.
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            if (!h.Aspekt_Aktiv(i, j, 0)) continue;
            const long id = h.Aspekt_ID(i, j, 0);
            // The search also selects the aspect whose angle Winkel() gives below; an unknown id
            // ends the grid.
            if (Config_Aspekte.Find_ID(id) == 0) {
                MsgBox(QStringLiteral("Aspekt-ID nicht gefunden: ") + QString::number(id),
                       QStringLiteral("Grafik_Test.SchowAspektdiagramm"));
                return;
            }
            const float afarbe = Config_Farbschema.Farbe_Aspekt(2, id, true);
            bei(f, x2 + i * c, T + j * r);
            COMMON::Draw_Aspektsymbol(f, static_cast<std::int16_t>(std::lround(Config_Aspekte.Winkel())), afarbe, 4);
            f.ForeColor(farbe(afarbe));
            // The orb goes to the lower right of the cell, beside the symbol at its upper left
            // corner.
            bei(f, x2 + (i + 0.4) * c, T + (j + 0.55) * r);
            f.Print(QLocale().toString(static_cast<double>(h.Aspekt_Orbis(i, j, 0)), 'f', 1));
        }
    }
}

void Form::Show_Elementdaten(float s) {
    Surface& f = *flaeche_;
    const clCDruckbilder& L = Config_Druckbilder;
    const clHoroskop& h = Horoskop_akt;
    const double T = s * (L.Pladata_Y + L.Y0), r = s * L.Pladata_Y_WID / 17.0, B = T + 17 * r;
    // The 20 units are the two gaps of 10 between the three tables.
    const double x3 = s * (L.Pladata_X + L.X0 + 20 + L.Pladata_X_WID + L.Asptab_X_WID), breite = s * L.Vert_X_WID;

    f.ForeColor(vbBlack);
    f.DrawWidth(m_.dick);
    kasten(f, x3, T, breite, 12 * r);
    f.DrawWidth(m_.duenn);
    for (int k = 1; k <= 11; ++k) f.Line(x3, T + k * r, x3 + breite, T + k * r, vbBlack);

    // In the font the step before has left: the figures' font after the aspect grid.
    f.FontSize(L.Fontsize_Tabelle / 2.0);
    const QString kopf = QStringLiteral("Verteilung");
    bei(f, x3 + (breite - f.TextWidth(kopf)) / 2, T + 0.1 * r);
    f.Print(kopf);

    std::array<float, 10> w{};
    // Cell 0 stays unused, so that the index is the group's number.
    for (int g = 1; g <= 9; ++g) w[static_cast<size_t>(g)] = h.GewichtungZeichen(g, Config_Gewichtung.Planeten_ZuH);
    // An empty group would divide 0 by 0; with 1 as its total every share becomes 0%.
    auto summe = [](float v) { return v == 0 ? 1.0f : v; };
    // Each group has its own total: elements of 4, 3, 2 and 1 add up to 10, so the first shows
    // 40%. Shares are rounded singly and need not add up to 100.
    const float E = summe(w[1] + w[2] + w[3] + w[4]), K = summe(w[5] + w[6] + w[7]), P = summe(w[8] + w[9]);
    const struct {
        int zeile;
        const char* text;
        int g;
        // Rows 5 and 9 are left out as blank lines between the three groups.
        float summe;
    } zeilen[] = {{1, "Feuer", 1, E},        {2, "Erde", 2, E},     {3, "Luft", 3, E},
                  {4, "Wasser", 4, E},       {6, "Kardinal", 5, K}, {7, "Fix", 6, K},
                  {8, "Veränderlich", 7, K}, {10, "Yang", 8, P},    {11, "Yin", 9, P}};
    f.FontName(L.FontName);
    // The columns start where sample texts end, so they follow the layout's font and size; both
    // must be set before measuring.
    const double spalte2 = f.TextWidth(QStringLiteral("  Veränderlich    "));
    const double spalte3 = f.TextWidth(QStringLiteral("  Veränderlich    99    "));
    for (const auto& z : zeilen) {
        const double y = T + (z.zeile + 0.1) * r;
        const float gewicht = w[static_cast<size_t>(z.g)];
        bei(f, x3 + s * 5, y);
        f.Print(QString::fromUtf8(z.text));
        bei(f, x3 + spalte2, y);
        f.Print(QString::number(std::lround(gewicht)));
        bei(f, x3 + spalte3, y);
        f.Print(QString::number(std::lround(gewicht / z.summe * 100)) + QStringLiteral("%"));
    }

    // The business card below, half a row under the distribution.
    f.FontName(L.FontName);
    f.ForeColor(vbBlack);
    f.DrawWidth(m_.dick);
    kasten(f, x3, B - 4.5 * r, breite, 4.5 * r);
    f.DrawWidth(m_.duenn);
    // Separates the bottom row of the card from the text above it.
    f.Line(x3, B - r, x3 + breite, B - r, vbBlack);
    f.FontName(Config_Parameter.PString(Par_Visitenkarte_Font));
    f.FontBold(true);
    f.FontSize(L.Fontsize_Tabelle * 1.1 / 2.0);
    bei(f, x3 + s * 10, B - 4.2 * r);
    f.Print(Config_Parameter.PString(Par_Visitenkarte_Name));
    f.FontBold(false);
    f.FontSize(L.Fontsize_Tabelle * 0.95 / 2.0);
    // Each Print ends its line, so the cursor moves down by itself and only x has to be set again.
    for (long par : {Par_Visitenkarte_Adr1, Par_Visitenkarte_Adr2, Par_Visitenkarte_Adr3}) {
        f.CurrentX(x3 + s * 10);
        f.Print(Config_Parameter.PString(par));
    }
}

// Works once per saved chart: the reset makes each further call do nothing. The selection in the
// chart type catalogue follows the returned chart's type.
void Form::zurueck() {
    if (!gesichert_) return;
    Horoskop_akt = std::move(*gesichert_);
    gesichert_.reset();
    Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
}

// Only copies the finished picture, so a repaint computes nothing and does not depend on the chart
// held at that time.
void Form::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!gezeichnet_) return;
    p.drawImage(QPoint(0, 0), seite_.image());
}

// Goes through close() and with it through closeEvent, which puts the user's chart back.
void Form::mousePressEvent(QMouseEvent*) { close(); }

void Form::closeEvent(QCloseEvent* event) {
    // First the chart, then the closing, so that the caller finds its own chart again when exec()
    // returns.
    zurueck();
    QDialog::closeEvent(event);
}

void Show(QWidget* parent) {
    Form f(parent);
    f.exec();
}

}  // namespace Grafik_Test
