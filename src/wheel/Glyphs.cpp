#include "wheel/Glyphs.h"

#include <algorithm>
#include <cmath>

#include "config/clCAspekte.h"

bool No_Objback = false;

namespace COMMON {

using morvalen::platform::RgbColor;
using morvalen::platform::Surface;
using morvalen::platform::vbFSSolid;
using morvalen::platform::vbFSTransparent;

namespace {

constexpr double kPi = 3.141592654;

RgbColor rgb(float colour) { return static_cast<RgbColor>(std::lround(colour)); }

struct Extent {
    float w, h;
};

// Glyph width and height of the points 1-14 in glyph units (what the placement reserves).
constexpr Extent kSize[15] = {{0, 0},   {16, 16}, {16, 16}, {10, 22}, {10, 18}, {15, 15}, {12, 15}, {17, 20},
                              {10, 20}, {8, 15},  {16, 14}, {12, 10}, {18, 16}, {16, 16}, {10, 20}};

// Background box of the box glyphs in glyph units; {0, 0} for the disc glyphs.
constexpr Extent kBox[15] = {{0, 0},   {0, 0},  {0, 0}, {10, 22}, {10, 18}, {15, 15}, {12, 15}, {17, 20},
                             {10, 20}, {8, 15}, {0, 0}, {16, 10}, {0, 0},   {0, 0},   {10, 20}};

// Top-left corner of the label text in glyph units.
constexpr double kLabel[15][2] = {{0, 0},           {0, 16.5},  {-2, 16.5},  {-2, 22},        {-2, 18},
                                  {-1.465, 16.465}, {0, 16},    {1, 21.312}, {0, 22},         {0, 18},
                                  {-3, 14},         {-1.5, 13}, {0, 16},     {0.043, 11.557}, {-5, 20}};

struct Rand {
    double links, oben, rechts, unten;
};
// What the boxes of the points 1-14 hold around the origin, in glyph units: their strokes with
// their grounds, some past the nominal size (room above Mercury's horns, the Moon's disc and
// Pluto's arc to the left, the node's right foot, the tails below).
constexpr Rand kTinte[15] = {{0, 0, 0, 0},   {0, 0, 16, 16},         {-2, 0, 14, 16},       {0, -5, 10, 22},
                             {0, 0, 10, 18}, {0, 1.465, 13.535, 15}, {0, 1, 12, 16},        {0, 0, 13.535, 21.312},
                             {0, 0, 10, 20}, {0, 1, 8, 18},          {-2.43, 2, 16.43, 12}, {2, 3, 14, 12.5},
                             {0, 1, 14, 15}, {2, 2, 14, 14},         {0, 0, 10, 20}};

// Where the strokes alone reach, where they fall short of that: the Moon's crescent ends right of
// its ground's disc, and Mercury's horns, a cup that opens upwards from the top of the nominal
// box, rise no higher than it. The box keeps their room (the disc's ground, the air above the
// horns); the middle of the strokes is what a reader measures a glyph's place by.
constexpr Rand striche(int id) {
    if (id == 2) return {-1.0176, 0, 14, 16};
    if (id == 3) return {0, 0, 10, 22};
    return kTinte[id];
}

bool isDisc(int id) { return id == 1 || id == 2 || id == 10 || id == 12 || id == 13; }
bool isBox(int id) { return id >= 3 && id <= 14 && kBox[id].w > 0; }
// The mean node glyph and everything that belongs to it lies 3 surface units lower.
double drop(int id) { return id == 11 ? 3.0 : 0.0; }
bool known(int id) { return (id >= 1 && id <= 16) || (id >= 100 && id <= 103); }

// Glyph coordinates scaled by the size factor and put at the origin.
struct Pen {
    Surface& s;
    double ox, oy, k;
    RgbColor colour;
    double X(double x) const { return ox + x * k; }
    double Y(double y) const { return oy + y * k; }
    void line(double x1, double y1, double x2, double y2) const { s.Line(X(x1), Y(y1), X(x2), Y(y2), colour); }
    void circle(double cx, double cy, double r, RgbColor c) const { s.Circle(X(cx), Y(cy), r * k, c); }
    void circle(double cx, double cy, double r) const { circle(cx, cy, r, colour); }
    void arc(double cx, double cy, double r, double from, double to) const {
        s.Arc(X(cx), Y(cy), r * k, from, to, colour);
    }
};

// Text of the AC, MC and lunation marks, by which their size is measured.
QString markCode(int id) {
    switch (id) {
        case 15:
            return QStringLiteral("AC");
        case 16:
            return QStringLiteral("MC");
        case 100:
            return QStringLiteral("VM");
        case 101:
            return QStringLiteral("NM");
        case 102:
            return QStringLiteral("SF");
        case 103:
            return QStringLiteral("MF");
        default:
            return QString();
    }
}

void strokes(Surface& s, const Pen& g, int id, RgbColor bg) {
    const RgbColor c = g.colour;
    switch (id) {
        case 1:  // SON: disc with a dot
            s.FillStyle(vbFSSolid);
            s.FillColor(bg);
            g.circle(8, 8, 8);
            s.FillColor(c);
            g.circle(8, 8, 1);
            break;
        case 2:  // MON: background disc, then the crescent
            s.FillStyle(vbFSSolid);
            s.FillColor(bg);
            g.circle(6, 8, 8, bg);
            s.FillStyle(vbFSTransparent);
            s.FillColor(c);
            g.arc(6, 8, 8, 3.64, 2.64);
            g.arc(2, 8, 5, 4.14, 2.14);
            break;
        case 3:  // MER
            g.arc(5, 0, 5, kPi, 0);
            g.circle(5, 10, 5);
            g.line(5, 15, 5, 22);
            g.line(0, 19, 10, 19);
            break;
        case 4:  // VEN
            g.circle(5, 5, 5);
            g.line(5, 10, 5, 18);
            g.line(0, 15, 10, 15);
            break;
        case 5:  // MAR
            g.circle(5, 10, 5);
            g.line(8.535, 6.465, 13.535, 1.465);
            g.line(13.535, 1.465, 9.535, 1.465);
            g.line(13.535, 1.465, 13.535, 5.465);
            break;
        case 6:  // JUP
            g.arc(0, 7, 6, 3 * kPi / 2, kPi / 2);
            g.line(0, 13, 12, 13);
            g.line(9, 6, 9, 16);
            break;
        case 7:  // SAT
            g.line(0, 3, 10, 3);
            g.line(5, 0, 5, 10);
            g.arc(8.535, 12.121, 5, 7 * kPi / 4, 3 * kPi / 4);
            g.line(13.07, 14.242, 6, 21.312);
            break;
        case 8:  // URA: the dot is filled whatever the background mode
            s.FillStyle(vbFSSolid);
            s.FillColor(c);
            g.circle(5, 15, 1);
            s.FillStyle(vbFSTransparent);
            g.circle(5, 15, 5);
            g.line(5, 10, 5, 0);
            g.line(5, 0, 1, 4);
            g.line(5, 0, 9, 4);
            break;
        case 9:  // NEP
            g.line(0, 1, 0, 9);
            g.line(0, 9, 8, 9);
            g.line(8, 9, 8, 1);
            g.line(4, 2, 4, 18);
            g.line(2, 13, 6, 13);
            break;
        case 10:  // PLU: disc, then a shallow arc through its centre
            s.FillStyle(vbFSSolid);
            s.FillColor(bg);
            g.circle(7, 7, 5);
            s.FillStyle(vbFSTransparent);
            s.FillColor(c);
            g.arc(7, -33, 40, 4.474, 4.95);
            break;
        case 11:  // MKN (the origin already lies 3 units lower)
            g.arc(8, 6, 3, 0, kPi);
            g.line(5, 6, 5, 11);
            g.circle(3.5, 11, 1.5);
            g.line(11, 6, 11, 11);
            g.circle(12.5, 11, 1.5);
            break;
        case 12:  // LIL: a full disc with a background disc over it leaves the crescent
            s.ForeColor(c);
            s.FillColor(c);
            s.FillStyle(vbFSSolid);
            g.circle(7, 8, 7);
            s.FillColor(bg);
            g.circle(3, 8, 4.5, bg);
            break;
        case 13:  // LUZ: disc with three spokes
            s.FillStyle(vbFSSolid);
            s.FillColor(bg);
            g.circle(8, 8, 6);
            s.FillStyle(vbFSTransparent);
            s.FillColor(c);
            g.line(8, 14, 8, 8);
            g.line(8, 8, 3.757, 3.757);
            g.line(8, 8, 12.243, 3.757);
            break;
        case 14:  // CHI
            g.circle(5, 15, 5);
            g.line(5, 10, 5, 0);
            g.line(9, 0, 5, 4);
            g.line(5, 4, 9, 8);
            break;
        case 100:  // full moon
            s.FillStyle(vbFSTransparent);
            g.circle(0, 0, 5, s.ForeColor());
            break;
        case 101:  // new moon
        case 102:  // solar eclipse
        case 103:  // lunar eclipse
            s.FillStyle(id == 103 ? vbFSTransparent : vbFSSolid);
            s.FillColor(c);
            g.circle(0, 0, 5);
            if (id != 101) {
                s.FillStyle(vbFSTransparent);
                s.CurrentX(g.X(0));
                s.CurrentY(g.Y(5));
                s.Print(QStringLiteral("F"));
            }
            break;
        default:
            break;
    }
}

}  // namespace

float Get_BackColor(const Surface& surface) {
    try {
        return static_cast<float>(surface.BackColor());
    } catch (const morvalen::platform::SurfaceError&) {
        return 16777215.0f;
    }
}

void Get_Symbol_Size(const Surface& surface, std::int16_t id, float size, const QString& label, float& width,
                     float& height) {
    float W = 0, H = 0;
    if (!label.isEmpty()) {
        W = 0.9f * static_cast<float>(surface.TextWidth(label));
        H = 0.95f * static_cast<float>(surface.TextHeight(label));
    }
    float gw = 0, gh = 0;
    if (id >= 1 && id <= 14) {
        gw = kSize[id].w * size;
        gh = kSize[id].h * size;
        // The label starts below the glyph's lowest stroke, which on some glyphs (the node's
        // feet, Mars' arrow) lies under the glyph's nominal height: the box reaches down to it,
        // so that what is placed below does not cover the label.
        if (!label.isEmpty()) gh = std::max(gh, static_cast<float>(kLabel[id][1] * size + drop(id)));
    } else if (!markCode(id).isEmpty()) {
        gw = static_cast<float>(surface.TextWidth(markCode(id)));
        gh = static_cast<float>(surface.TextHeight(markCode(id)));
    }
    width = std::max(gw, W);
    height = gh + H;
}

Symbol_Feld Get_Symbol_Feld(const Surface& surface, std::int16_t id, float size, const QString& label) {
    Symbol_Feld f;
    const double blank = label.isEmpty() ? 0 : surface.TextWidth(QStringLiteral(" "));
    if (id < 1 || id > 14) {
        Get_Symbol_Size(surface, id, size, label, f.w, f.h);
        if (!label.isEmpty()) {
            f.w = static_cast<float>(std::max<double>(f.w, surface.TextWidth(label)) + blank);
            f.h += 0.05f * static_cast<float>(surface.TextHeight(label));
            f.blank = static_cast<float>(blank);
        }
        return f;
    }
    const Rand& t = kTinte[id];
    // The glyph's origin lies right of the box's edge by what starts left of it (its own strokes
    // or the label), and below the box's top by what rises above it.
    const double dx = std::max({0.0, -t.links, label.isEmpty() ? 0.0 : -kLabel[id][0]}) * size;
    const double dy = std::max(0.0, -t.oben) * size;
    double rechts = dx + std::max<double>(kSize[id].w, t.rechts) * size;
    double unten = dy + drop(id) + std::max<double>(kSize[id].h, t.unten) * size;
    if (!label.isEmpty()) {
        rechts = std::max(rechts, dx + kLabel[id][0] * size + surface.TextWidth(label));
        unten = std::max(unten, dy + drop(id) + kLabel[id][1] * size + surface.TextHeight(label));
    }
    f.w = static_cast<float>(rechts + blank);
    f.h = static_cast<float>(unten);
    f.dx = static_cast<float>(dx);
    f.dy = static_cast<float>(dy);
    f.blank = static_cast<float>(blank);
    return f;
}

float Leerraum_rechts(std::int16_t id, float size) {
    if (id < 1 || id > 14) return 0;
    return static_cast<float>(std::max<double>(0.0, kSize[id].w - kTinte[id].rechts) * size);
}

QRectF Tintenfeld(std::int16_t id, float size) {
    if (id < 1 || id > 14) return {};
    const Rand t = striche(id);
    return {t.links * size, t.oben * size + drop(id), (t.rechts - t.links) * size, (t.unten - t.oben) * size};
}

double Label_links(std::int16_t id, float size) { return id >= 1 && id <= 14 ? kLabel[id][0] * size : 0.0; }

float Glyphenluft(const Surface& surface, int stiftPixel) {
    const double duennste = surface.HasBackColor() ? 1.0 : surface.MinimumPenPixels();
    const double pixel = std::max<double>(stiftPixel, surface.MinimumPenPixels()) + duennste;
    return static_cast<float>(
        std::abs(surface.pixelsToScale(QPointF(pixel, 0)).x() - surface.pixelsToScale(QPointF(0, 0)).x()));
}

void Draw_Symbol_Grund(Surface& surface, const Symbol_Feld& f, double x, double y) {
    if (No_Objback) return;
    const RgbColor bg = rgb(Get_BackColor(surface));
    surface.Line(x, y, x + f.w - f.blank, y + f.h, bg, Surface::BoxFilled);
}

void Draw_Symbol(Surface& surface, std::int16_t id, float colour, float size) {
    Draw_Symbol_Text(surface, id, colour, size, QString());
}

void Draw_Symbol_Zelle(Surface& surface, std::int16_t id, float colour, float size) {
    if (id != 15 && id != 16) {
        Draw_Symbol(surface, id, colour, size);
        return;
    }
    const double vorher = surface.FontSize();
    // Both marks at the size that fits the wider of the two, so that AC and MC match.
    const QString mc = markCode(16);
    const double breite = surface.TextWidth(mc), hoehe = surface.TextHeight(mc);
    if (breite > 0 && hoehe > 0) surface.FontSize(vorher * std::min(18.0 * size / breite, 16.0 * size / hoehe));
    Draw_Symbol(surface, id, colour, size);
    surface.FontSize(vorher);
}

void Draw_Symbol_Text(Surface& surface, std::int16_t id, float colour, float size, const QString& label) {
    Surface& s = surface;
    const RgbColor c = rgb(colour);
    if (!known(id)) {
        s.ForeColor(c);
        s.FillColor(c);
        return;
    }
    float W = 0, H = 0;
    if (!label.isEmpty()) {
        W = 0.9f * static_cast<float>(s.TextWidth(label));
        H = 0.95f * static_cast<float>(s.TextHeight(label));
    }
    const RgbColor bg = rgb(Get_BackColor(s));
    const Pen g{s, s.CurrentX(), s.CurrentY() + drop(id), size, c};

    if (isBox(id)) {
        const double fx = g.X(kBox[id].w), fy = g.Y(kBox[id].h);
        if (!No_Objback) {
            s.FillStyle(vbFSSolid);
            s.FillColor(bg);
            s.ForeColor(bg);
            s.Line(g.X(0), g.Y(0), fx, fy, bg, Surface::Box);
        } else {
            s.PSet(fx, fy, bg);
        }
    }
    if (!label.isEmpty() && (isDisc(id) || (isBox(id) && !No_Objback))) {
        // The blank under the label reaches over the whole label where it is printed (some
        // labels start left of the glyph, below its nominal height, and run wider than nine
        // tenths of their width): a line drawn before would otherwise still run through its
        // first digit or its " R".
        const double top = std::min(g.Y(kSize[id].h), g.Y(kLabel[id][1]));
        const double links = std::min(g.X(0), g.X(kLabel[id][0]));
        const double rechts = std::max(g.X(0) + W, g.X(kLabel[id][0]) + s.TextWidth(label));
        const double unten = std::max(top + H, g.Y(kLabel[id][1]) + H);
        s.FillStyle(vbFSSolid);
        s.FillColor(bg);
        s.Line(links, top, rechts, unten, bg, Surface::Box);
    }

    s.ForeColor(c);
    if (id >= 1 && id <= 14) {
        s.FillStyle(vbFSTransparent);
        s.FillColor(c);
        s.BeginFigure(QStringLiteral("glyph %1").arg(id));
        strokes(s, g, id, bg);
        s.EndFigure();
        if (!label.isEmpty()) {
            s.CurrentX(g.X(kLabel[id][0]));
            s.CurrentY(g.Y(kLabel[id][1]));
            s.Print(label);
        }
    } else if (id == 15 || id == 16) {
        s.FillStyle(vbFSTransparent);
        s.BeginFigure(QStringLiteral("glyph %1").arg(id));
        s.Print(markCode(id));
        s.EndFigure();
        if (!label.isEmpty()) {
            s.CurrentX(g.X(0));
            s.Print(label);
        }
    } else {
        s.BeginFigure(QStringLiteral("glyph %1").arg(id));
        strokes(s, g, id, bg);
        s.EndFigure();
    }
    s.ForeColor(c);
    s.FillColor(c);
}

void Draw_Aspektsymbol(Surface& surface, std::int16_t Winkel, float colour, float size) {
    Surface& s = surface;
    const RgbColor c = rgb(colour);
    const QString fontName = s.FontName();
    const double fontSize = s.FontSize();
    s.ForeColor(c);
    s.FillStyle(vbFSTransparent);
    const Pen g{s, s.CurrentX(), s.CurrentY(), size, c};

    s.BeginFigure(QStringLiteral("aspect %1").arg(Winkel));
    QString text;
    switch (Winkel) {
        case 0:
            g.circle(5, 20, 3.5);
            g.line(7.4745, 17.5255, 17.4745, 7.5255);
            break;
        case 30:
            g.line(5, 5, 10, 15);
            g.line(10, 15, 15, 5);
            g.line(5, 15, 15, 15);
            break;
        case 40:
            g.line(5, 15, 5, 5);
            g.line(5, 5, 15, 15);
            g.line(15, 15, 15, 5);
            break;
        case 45:
            g.line(15, 5, 5, 15);
            g.line(5, 15, 15, 15);
            break;
        case 60:
            g.line(5, 5, 15, 15);
            g.line(5, 15, 15, 5);
            g.line(15, 10, 5, 10);
            break;
        case 72:
            text = QStringLiteral("Q");
            break;
        case 90:
            s.Line(g.X(5), g.Y(5), g.X(15), g.Y(15), c, Surface::Box);
            break;
        case 120:
            g.line(10, 5, 4, 15);
            g.line(4, 15, 16, 15);
            g.line(16, 15, 10, 5);
            break;
        case 135:
            s.Line(g.X(5), g.Y(5), g.X(15), g.Y(15), c, Surface::Box);
            g.line(10, 10, 10, 18.5);
            g.line(10, 18.5, 15, 18.5);
            break;
        case 144:
            text = QStringLiteral("BQ");
            break;
        case 150:
            g.line(5, 15, 10, 5);
            g.line(10, 5, 15, 15);
            g.line(5, 5, 15, 5);
            break;
        case 180:
            g.circle(5, 20, 3.5);
            g.line(7.4745, 17.5255, 14.9745, 10.0255);
            g.circle(17.449, 7.551, 3.5);
            break;
        default:
            text = Config_Aspekte.Find_Winkel(Winkel) == 0 ? QStringLiteral("X") : Config_Aspekte.Zeichen();
            break;
    }
    if (!text.isEmpty()) {
        s.CurrentX(g.X(5));
        s.CurrentY(g.Y(0));
        s.FontName(QStringLiteral("Arial"));
        s.FontSize(50.0 * size * 7.0 / 450.0);
        s.Print(text);
    }
    s.EndFigure();
    s.FontName(fontName);
    s.FontSize(fontSize);
}

Aspektsymbol_Umriss Aspektsymbol_Ausdehnung(std::int16_t Winkel) {
    switch (Winkel) {
        case 0:
            return {7.5255, 23.5, 17.4745, 1.5};
        case 180:
            return {4.051, 23.5, 20.949, 1.5};
        case 120:
            return {5, 15, 16, 4};
        case 135:
            return {5, 18.5, 15};
        case 30:
        case 40:
        case 45:
        case 60:
        case 90:
        case 150:
            return {5, 15, 15};
        default:
            // Printed from the top of its line at 50 * 7 / 450 of the size in points: its
            // capitals reach from about a fifth of the line down to the base line.
            return {3, 15, 1e9};
    }
}

Aspektsymbol_Platz Aspektsymbol_ueber_Orbis(std::int16_t Winkel, double size, double bis, double ab) {
    const Aspektsymbol_Umriss a = Aspektsymbol_Ausdehnung(Winkel);
    double dy = std::min(0.0, bis - a.unten * size);
    if (a.oben * size + dy < ab) {
        size = std::max(1.0, std::min(size, (bis - ab) / (a.unten - a.oben)));
        dy = std::min(0.0, ab - a.oben * size);
    }
    return {size, dy};
}

}  // namespace COMMON
