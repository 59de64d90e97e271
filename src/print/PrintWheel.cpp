// The printed wheel: frame, aspect lines and the two rings of points. The strokes that the
// window's wheel draws alike (sign ring, degree scale, aspect lines, the choice of the charts)
// come from wheel/WheelParts; what is drawn only on paper (degree labels, the layout's fonts and
// pens, the placement of the labels around the axes) is here.
#include <QLineF>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "astro/CoordText.h"
#include "astro/Haeuser.h"
#include "config/clCDarstellungen.h"
#include "config/clCDruckbilder.h"
#include "config/clCHoroskopart.h"
#include "config/clcFarbschema.h"
#include "horoscope/clHoroskop.h"
#include "platform/widgets/Surface.h"
#include "print/Print.h"
#include "print/PrintIntern.h"
#include "wheel/Glyphs.h"
#include "wheel/WheelMarks.h"
#include "wheel/WheelParts.h"

namespace Print {

using morvalen::platform::RgbColor;
using morvalen::platform::vbBlack;
using morvalen::platform::vbFSSolid;
using morvalen::platform::vbFSTransparent;
using morvalen::platform::vbSolid;
using morvalen::platform::vbWhite;
using morvalen::wheel::Achsenarm;
using morvalen::wheel::hasHouses;
using morvalen::wheel::line;
using morvalen::wheel::rgb;
using morvalen::wheel::WheelCharts;
using morvalen::wheel::WheelFrame;

namespace {

constexpr float kPi = 3.141592654f;
constexpr float kZweiPi = 6.2831855f;  // 2 pi in single precision: the wrap test
constexpr double kZweiPiGenau = 6.283185308;

WheelFrame frameOf(const WheelCharts& c) {
    const Seitenmasse& m = Seite().m;
    return {QPointF(m.Mitte_X, m.Mitte_Y), c.reference};
}

// The wheel angles of the axes' four arms (AC, MC, DC, IC) of a chart whose inner chart has houses.
std::vector<double> achsenArme(const WheelCharts& c) {
    const double aM = frameOf(c).angle(c.inner->Haus_Laenge(10));
    return {0.0, aM, kPi, aM + kPi};
}

// The point opposite the wheel point of angle a.
QPointF gegenueber(float r, float a) {
    const Seitenmasse& m = Seite().m;
    return {m.Mitte_X + r * std::cos(a), m.Mitte_Y - r * std::sin(a)};
}

// Degree labels on this page: the kind's per-kind parameter 7, where the layout has them.
bool gradeDrucken() { return Config_Horoskopart.ParameterN(7) > 0 && Gradzahlen_im_Druckbild(); }

// A line that runs up to a label's white ground stops at it: the ground reaches this far (1.2 mm,
// in twips) left of the label's first character, so that the line's end does not read as a
// minus sign in front of the degrees.
constexpr double kVorLabel = 1.2 * 1440 / 25.4;

// The user data of the boxes that keep an axis's arm free in the outer rings.
constexpr int kAchsenarm = -1;

// The ground that reaches on kVorLabel left of a label (`streifen`, page twips) beside box k of
// `ring`, band by band across the label's height: in each band it stops short of the boxes that
// stand left of it there, whose print it would wipe out, and reaches the whole way where none
// does (a box beside the label's top leaves its foot free); what reaches into the strip from above
// or below stands on the label's own column, over ground anyway. A cusp's label and a house
// number may end short of their boxes (a cusp's degree on a ground of its own, a number with a
// blank after it), and a cusp's box reaches below its degree: the ground stops at that print. The
// boxes `spaeter` are printed after every ground of the ring: the ground reaches over them.
std::vector<QRectF> streifenGrund(const clPosKreis& ring, std::int16_t k, const QRectF& streifen,
                                  const std::vector<std::int16_t>& spaeter = {}) {
    const Seitenmasse& m = Seite().m;
    std::vector<QRectF> davor;
    std::vector<double> kanten = {streifen.top(), streifen.bottom()};
    for (std::int16_t i = 1; i <= ring.Count(); ++i) {
        if (i == k || std::find(spaeter.begin(), spaeter.end(), i) != spaeter.end()) continue;
        float xm = 0, ym = 0, x0 = 0, y0 = 0;
        QVariant data;
        ring.Get_Object(i, xm, ym, x0, y0, data);
        // An axis's arm holds only the axis, drawn before: the ground may cover its end.
        if (data.toInt() == kAchsenarm) continue;
        QRectF box(m.Mitte_X + x0, m.Mitte_Y + y0, 2 * (xm - x0), 2 * (ym - y0));
        // (A box much wider than the print in it is another's: a head line's, the paper's edge.)
        for (const auto* drucke : {&Seite().Spitzentexte, &Seite().Hausnummern})
            for (const QRectF& gedruckt : *drucke)
                if (box.contains(gedruckt.center()) && box.width() < 3 * gedruckt.width()) {
                    box.setRight(gedruckt.right());
                    box.setTop(std::max(box.top(), gedruckt.top()));
                    box.setBottom(std::min(box.bottom(), gedruckt.bottom()));
                }
        if (!box.intersects(streifen) || box.center().x() >= streifen.right()) continue;
        davor.push_back(box);
        kanten.push_back(std::clamp(box.top(), streifen.top(), streifen.bottom()));
        kanten.push_back(std::clamp(box.bottom(), streifen.top(), streifen.bottom()));
    }
    std::sort(kanten.begin(), kanten.end());
    std::vector<QRectF> baender;
    for (size_t j = 0; j + 1 < kanten.size(); ++j) {
        const double oben = kanten[j], unten = kanten[j + 1];
        if (unten <= oben) continue;
        double links = streifen.left();
        for (const QRectF& box : davor)
            if (box.top() < unten && box.bottom() > oben) links = std::max(links, box.right());
        if (links < streifen.right()) baender.emplace_back(links, oben, streifen.right() - links, unten - oben);
    }
    return baender;
}

// The left edge of a ground that is one box: where the narrowest band of streifenGrund starts.
double streifenLinks(const clPosKreis& ring, std::int16_t k, const QRectF& streifen) {
    double links = streifen.left(), bedeckt = 0;
    for (const QRectF& b : streifenGrund(ring, k, streifen)) {
        links = std::max(links, b.left());
        bedeckt += b.height();
    }
    // A band where a box covers the whole strip has no ground at all.
    return bedeckt < streifen.height() - 1e-6 ? streifen.right() : links;
}

// A degree label inside the wheel with its top-left corner at (x, y), in the current font, placed
// as box k of `ring`: its white ground, as large as the text and reaching on left of it
// (streifenLinks), is kept free by the lines drawn later (Spitzentexte), and ground and text are
// printed after the aspect lines, which they cover (Print_Spitzentexte).
void spitzentext(Surface& s, const clPosKreis& ring, std::int16_t k, double x, double y, const QString& text) {
    const double w = s.TextWidth(text), h = s.TextHeight(text);
    const double links = streifenLinks(ring, k, QRectF(x - kVorLabel, y, kVorLabel, h));
    const QRectF grund(links, y, x + w - links, h);
    Seite().Spitzentexte.push_back(grund);
    Seite().Spitzenbeschriftung.push_back({grund, text, s.FontSize()});
}

// A fixed box of the outer ring for a text printed with its top-left corner at (x, y) page
// twips. The ring keeps a box by its centre: given the corner, the box would cover only the
// text's top-left quarter, and a point's label would print over the rest.
void festesFeld(Surface& s, double x, double y, const QString& text, int symbol) {
    const Seitenmasse& m = Seite().m;
    const double w = s.TextWidth(text), h = s.TextHeight(text);
    // Half a blank either side, as a point's box has, so that a label beside it keeps a gap.
    const double rand = s.TextWidth(QStringLiteral(" "));
    Seite().PosKreis_aussen->Add_Object_XY(static_cast<float>(x + w / 2 - m.Mitte_X),
                                           static_cast<float>(y + h / 2 - m.Mitte_Y), static_cast<float>(w + rand),
                                           static_cast<float>(h), QVariant(symbol));
}

// The axes' bold font on a surface for as long as it lives; the font before comes back after.
class Achsenschrift {
public:
    explicit Achsenschrift(Surface& s) : s_(s), name_(s.FontName()), groesse_(s.FontSize()), fett_(s.FontBold()) {
        s.FontBold(true);
        s.FontName(Config_Druckbilder.FontName);
        s.FontSize(Config_Druckbilder.Fontsize_Achsen);
    }
    ~Achsenschrift() {
        s_.FontName(name_);
        s_.FontSize(groesse_);
        s_.FontBold(fett_);
    }
    Achsenschrift(const Achsenschrift&) = delete;
    Achsenschrift& operator=(const Achsenschrift&) = delete;

private:
    Surface& s_;
    const QString name_;
    const double groesse_;
    const bool fett_;
};

// Half the extent of a box of w × h across a ring at wheel angle a: how far its centre stands past
// the radius its near edge touches.
float halbQuer(float w, float h, float a) { return std::abs(w / 2 * std::cos(a)) + std::abs(h / 2 * std::sin(a)); }

// The MC's label as mcAchse prints it: "MC" in the axes' bold font and, with degrees, its degree
// `T` under it in the degree font, a little up into the line of "MC". `feld` holds its ink, the
// band the capitals and digits of each line fill, and half a blank either side, as a point's box
// has; `mc` is the box of the line "MC" from the corner of `feld`, where it is printed. The
// current font stays.
struct McLabel {
    QSizeF feld;
    QRectF mc;
};
// Capitals and digits fill a line from a little below its top to its baseline, short of its foot
// (the descenders' room): these shares of the line's height.
constexpr double kKopf = 0.12, kFuss = 0.85;
McLabel mcLabel(Surface& s, const QString& T) {
    const clCDruckbilder& L = Config_Druckbilder;
    const Achsenschrift schrift(s);
    const QString mc = QStringLiteral("MC");
    const double wM = s.TextWidth(mc), hM = s.TextHeight(mc), rand = s.TextWidth(QStringLiteral(" ")) / 2;
    double w = wM, unten = kFuss * hM;
    if (!T.isEmpty()) {
        s.FontName(L.Fontname_Gradzahl);
        s.FontSize(Lesbar(L.Fontsize_Gradzahl * 1.5));
        s.FontBold(false);
        w = std::max(w, s.TextWidth(T));
        unten = hM - 0.3 * s.TextHeight(mc) + kFuss * s.TextHeight(T);
    }
    return {QSizeF(w + 2 * rand, unten - kKopf * hM), QRectF(rand, -kKopf * hM, wM, hM)};
}

// Room for the planet table's footer (6 points) under the table block, in twips.
constexpr double kFusszeile = 6 * 20 * 1.5;

// The columns of the table block that this page prints, in page twips (see PrintTabellen).
std::vector<QRectF> tabellen() {
    const clCDruckbilder& L = Config_Druckbilder;
    const Seitenmasse& m = Seite().m;
    const double F = m.Faktor, links = (L.Pladata_X + m.Druck_X0) * F, oben = (L.Pladata_Y + m.Druck_Y0) * F;
    const double hoehe = L.Pladata_Y_WID * F + kFusszeile;
    const bool syn = Config_Horoskopart.Name_kurz() == QLatin1String("SYN");
    std::vector<QRectF> r;
    const auto spalte = [&](bool da, double x, double w) {
        if (da && w > 0) r.emplace_back(links + x * F, oben, w * F, hoehe);
    };
    spalte(L.Pladata_Ja, 0, L.Pladata_X_WID);
    spalte(L.Asptab_Ja, 10.0 + L.Pladata_X_WID, L.Asptab_X_WID);
    spalte(syn ? L.Pladata_Ja : L.Vert_Ja, 20.0 + L.Pladata_X_WID + L.Asptab_X_WID, L.Vert_X_WID);
    return r;
}

// The label of point p of a chart: its degree in the sign, " R" when it moves backwards.
QString punktText(const clHoroskop& c, int p) {
    QString t = Gradtext(c.Planet_Laenge(p));
    if (c.Planet_Speed(p) < 0) t += QStringLiteral(" R");
    return t;
}

}  // namespace

int Stiftbreite(float breite) { return static_cast<int>(std::nearbyint(breite)); }

QString Gradtext(double laenge) {
    int zeichen = 0;
    std::string symbol;
    float grad = 0;
    COMMON::Position_im_Zeichen(std::nearbyint(laenge * 1000.0) / 1000.0, zeichen, symbol, grad);
    return QString::fromStdString(COMMON::Convert_Grad_to_String_kurz(grad));
}

COMMON::Symbol_Feld Glyphenfeld(Surface& drucker, std::int16_t Symbol, float Groesse, const QString& Text) {
    COMMON::Symbol_Feld f = COMMON::Get_Symbol_Feld(drucker, Symbol, Groesse, Text);
    if (Symbol < 1 || Symbol > 14) return f;
    // Room for the thicker of the two glyph pens, the main ring's and the second ring's.
    const clCDruckbilder& L = Config_Druckbilder;
    const int stift = std::max(Stiftbreite(L.Obj_strich), Stiftbreite(Seite().m.Druck_Strich_dick));
    return f.mitLuft(COMMON::Glyphenluft(drucker, stift));
}

std::int16_t Add_Printer_Object(Surface& drucker, clPosKreis& Kreis, std::int16_t Symbol, float Grad,
                                const QString& Text, bool Shiftable, float Groesse) {
    // On paper glyph and label must lie wholly in the box (Get_Symbol_Size measures a little
    // short: nine tenths of the label, the glyphs' nominal size), else a neighbour prints over them.
    const COMMON::Symbol_Feld f = Glyphenfeld(drucker, Symbol, Groesse > 0 ? Groesse : Seite().m.Objektgroesse, Text);
    return Kreis.Add_Object(Grad, f.w, f.h, Shiftable, QVariant(static_cast<int>(Symbol)));
}

namespace {
// A crowded point keeps its label, set at the layout's size or a little smaller, never below this
// last share: a label smaller still no longer reads at a glance.
constexpr std::array<float, 2> kStufen = {1.0f, 0.85f};
// Before a label is set smaller than that, its glyph is: the degree is what the reader needs.
constexpr std::array<float, 3> kKleinereGlyphen = {0.72f, 0.6f, 0.5f};
// The sizes of a point's label and glyph, shares of the layout's.
struct Masse {
    float label, glyphe;
};
// The finer search of a crowded ring: sideways in twelfths of the ring's reach, across the ring
// in steps of this share of the box's half diagonal.
constexpr int kSeitenschritte = 12;
// How far "MC" looks along the ring from either of its places beside the axis, a share of the
// ring's sideways reach (maxShift): half of it keeps the label's middle within 16° of its axis.
constexpr float kMcReichweite = 0.5f;
// How far from its axis the middle of the ink of "MC" may stand and still read as the axis's label.
constexpr float kMcWinkel = 16 * kPi / 180;
constexpr float kQuerschritt = 0.15f;
// Where even that finds no place: smaller labels, and at last the glyph alone (the planet table
// still gives the degree), among the house numbers still smaller.
struct Versuch {
    float stufe;
    bool mitGrad;
};
constexpr std::array<Versuch, 5> kNotfall = {
    {{0.72f, true}, {0.6f, true}, {1.0f, false}, {0.72f, false}, {0.6f, false}}};
constexpr std::array<float, 4> kInnenStufen = {0.6f, 0.5f, 0.42f, 0.35f};

// Whether box k of `ring` stands on a line of the head block or close beside it: within three line
// heights after or before it, or half a line height above or below it, a label reads as part of
// the line. Level with the head but farther off, it stands in the wheel's room, where the outer
// ring at the top of a page whose head reaches down close to the wheel has its only places.
bool imKopf(const QRectF& box) {
    const Druckseite& seite = Seite();
    return std::any_of(seite.Kopftexte.begin(), seite.Kopftexte.end(), [&](const QRectF& r) {
        const double h = r.height();
        return box.intersects(r.adjusted(-3 * h, -h / 2, 3 * h, h / 2));
    });
}

// Box k of `ring` on the page (twips).
QRectF seitenBox(const clPosKreis& ring, std::int16_t k) {
    const Seitenmasse& m = Seite().m;
    float xm = 0, ym = 0, x0 = 0, y0 = 0;
    QVariant data;
    ring.Get_Object(k, xm, ym, x0, y0, data);
    return {m.Mitte_X + x0, m.Mitte_Y + y0, 2 * (xm - x0), 2 * (ym - y0)};
}
bool imKopf(const clPosKreis& ring, std::int16_t k) { return imKopf(seitenBox(ring, k)); }

using Punktbild = Druckseite::Punktbild;

// The picture of point `Symbol` at glyph size `Groesse` with `Text` under its glyph or, with
// `daneben`, right of it, in the current font. The glyph by its strokes, the label by the band its
// digits fill (a quarter of the line's height down to four fifths of it).
Punktbild punktbild(Surface& s, std::int16_t Symbol, float Groesse, const QString& Text, bool daneben) {
    float gw = 0, gh = 0;
    COMMON::Get_Symbol_Size(s, Symbol, Groesse, QString(), gw, gh);
    const double tw = s.TextWidth(Text), th = s.TextHeight(Text);
    QPointF glyphe, label;
    if (daneben) {
        const Daneben_Feld d = Daneben_Feld_von(s, Symbol, Groesse, Text);
        glyphe = d.glypheEcke + QPointF(d.glyphe.dx, d.glyphe.dy);
        label = d.labelEcke;
    } else {
        const COMMON::Symbol_Feld f = COMMON::Get_Symbol_Feld(s, Symbol, Groesse, Text);
        glyphe = QPointF(f.dx, f.dy);
        // The label starts where Draw_Symbol_Text sets it, on some glyphs left of their origin.
        label =
            QPointF(f.dx + COMMON::Label_links(Symbol, Groesse), Symbol >= 1 && Symbol <= 14 ? f.h - th : f.dy + gh);
    }
    // A point's glyph by its strokes, which the eye measures from; AC and MC by the band their
    // capitals fill.
    const QRectF tinte = COMMON::Tintenfeld(Symbol, Groesse);
    Punktbild b{tinte.isEmpty() ? QRectF(glyphe.x(), glyphe.y() + 0.2 * gh, gw, 0.6 * gh) : tinte.translated(glyphe),
                QRectF()};
    if (!Text.isEmpty()) b.label = QRectF(label.x(), label.y() + 0.24 * th, tw, 0.56 * th);
    return b;
}

double abstand(const QRectF& a, const QRectF& b) {
    const double dx = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
    const double dy = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
    return std::hypot(dx, dy);
}

// The places the searches for one point found. Its placement looks again with weaker demands
// (off the head, clear of the neighbours) at the sizes it looked at before, while the ring stays as
// it is: one search answers them all.
struct Fund {
    bool da = false;
    float a = 0, r = 0;
    int schritt = 0;  // sideways, in steps of the search
};
struct Suche {
    std::int16_t Symbol = 0;
    float Grad = 0, breite = 0, hoehe = 0, ende = 0;
    QRectF glyphe, label;
    // The first place that keeps off the head and clear of the neighbours, off the head only,
    // clear of the neighbours only, and the first free place at all.
    std::array<Fund, 4> fund;
};

// A crowded point that finds no place within its reach that reads well looks half as far again
// along the ring before its label goes by the head's lines, nearer a neighbour, smaller or off: a
// connector still joins it to its point, and its label names its degree. A point of the second
// chart's ring outside the wheel, whose mark across the zodiac ring shows its longitude, looks
// twice as far (a small chart of a serial sheet has little room between its head and its wheel),
// and, where the ring's best placement still sets a label beside the head's lines, two and a half
// times as far before that: a small chart's head may fill the room above the top of its wheel,
// leaving the points there no other place within twice their reach, and a label already at the
// smallest readable size is set no smaller.
constexpr std::array<float, 4> kWeiter = {1.25f, 1.5f, 2.0f, 2.5f};

// How one try of a crowded ring places its points (ringSetzen): every point's label right of its
// glyph first, where the box is lower, and every label at the smaller of its two sizes, where the
// ring has no room for them all at the layout's size.
struct Setzweise {
    bool danebenZuerst = false;
    bool nurKleiner = false;
    // The second chart's points look farther before their labels go by the head's lines.
    bool weiter = false;
};

// What the search for one place goes by, made new for each box placed and handed to every step
// of its search: the point being placed with the points placed before it, what its place must
// keep clear of, how far it may look, and the places found so far.
struct Platzsuche {
    explicit Platzsuche(const std::vector<Punktbild>& vorher, Setzweise w = {}) : gesetzt(vorher), weise(w) {}
    // The point being placed, where its place must read as its own (none for a bare label), and the
    // points placed on the wheel's rings before it (page twips).
    std::optional<Punktbild> kandidat;
    const std::vector<Punktbild>& gesetzt;
    Setzweise weise;
    // A place for a point: free of the ring's other boxes and, while `naeherMeiden`, clear of the
    // other points' glyphs and labels and, while `kopfMeiden`, off the head's lines.
    bool kopfMeiden = true;
    bool naeherMeiden = true;
    // How far along the ring the point looks now (a share of the ring's reach), and at most.
    float weite = 1;
    float hoechsteWeite = 1;
    // Where the box may stand at all, by its place on the page (the "MC" label by its axis, a
    // lunation's mark off the lines set before); anywhere free when empty.
    std::function<bool(const QRectF&)> erlaubt;
    std::vector<Suche> suchen;
};

// Whether the candidate with the top-left corner of its box at `ecke` would read as another
// point's: its label nearer a glyph placed before than its own glyph, or its glyph nearer a label
// placed before than that label's own glyph. A tenth of a millimetre to spare: the glyphs are
// measured by their strokes.
bool fremdNaeher(const Platzsuche& such, const QPointF& ecke) {
    if (!such.kandidat) return false;
    constexpr double kSpiel = 0.1 * 1440 / 25.4;
    const QRectF g = such.kandidat->glyphe.translated(ecke), l = such.kandidat->label.translated(ecke);
    for (const Punktbild& b : such.gesetzt) {
        if (!l.isNull() && abstand(l, b.glyphe) < abstand(l, g) + kSpiel) return true;
        if (!b.label.isNull() && abstand(b.label, g) < abstand(b.label, b.glyphe) + kSpiel) return true;
    }
    return false;
}

bool frei(const Platzsuche& such, const clPosKreis& ring, std::int16_t k) {
    return ring.Frei(k) && !(such.kopfMeiden && imKopf(ring, k)) &&
           !(such.naeherMeiden && fremdNaeher(such, seitenBox(ring, k).topLeft())) &&
           (!such.erlaubt || such.erlaubt(seitenBox(ring, k)));
}

// A free place for the box of Symbol with Text at size Groesse (0: the page's glyph size) near
// wheel angle Grad, or 0 where there is none: along the ring within its sideways reach (Suchweite
// times maxShift, times `weite` for a crowded point), nearest first, and at each place across the
// whole ring from its start on to `ende`. The ring keeps its start and end.
std::int16_t freierPlatzFuer(Platzsuche& such, clPosKreis& ring, std::int16_t Symbol, float Grad, float breite,
                             float hoehe, float ende) {
    const float rBeg = ring.Anfang(), rEnd = ring.Ende();
    const float richtung = ende < rBeg ? -1.0f : 1.0f;
    // Half the box's diagonal, as the ring reckons it: its step across the ring and how far its
    // centre stands past the start.
    const float h = std::sqrt(breite * breite + hoehe * hoehe) / 2;
    if (!(h > 0)) return 0;
    const QRectF glyphe = such.kandidat ? such.kandidat->glyphe : QRectF();
    const QRectF label = such.kandidat ? such.kandidat->label : QRectF();
    auto suche = std::find_if(such.suchen.begin(), such.suchen.end(), [&](const Suche& x) {
        return x.Symbol == Symbol && x.Grad == Grad && x.breite == breite && x.hoehe == hoehe && x.ende == ende &&
               x.glyphe == glyphe && x.label == label;
    });
    // Nearest first: the first place found of each kind is the nearest, and answers every reach
    // that holds it.
    if (suche == such.suchen.end()) {
        Suche neu{Symbol, Grad, breite, hoehe, ende, glyphe, label, {}};
        const int schritte = static_cast<int>(std::lround(kSeitenschritte * ring.Suchweite * such.hoechsteWeite));
        // Each place tested as the ring would put the box there, without adding it.
        const Seitenmasse& m = Seite().m;
        for (int k = 0; k <= schritte && !neu.fund[0].da; ++k)
            for (const float seite : {1.0f, -1.0f}) {
                if (k == 0 && seite < 0) continue;
                const float a = Grad + seite * static_cast<float>(k) * ring.maxShift / kSeitenschritte;
                const float c = std::cos(a), sn = std::sin(a);
                // The boxes that reach into the strip the places at this angle cover, a twip to
                // spare for rounding: the places are tested against them alone.
                const float r0 = rBeg + richtung * h, r1 = ende - richtung * h;
                const float xa = -r0 * c, ya = r0 * sn, xb = -r1 * c, yb = r1 * sn;
                const std::vector<std::int16_t> nahe =
                    ring.Boxen_bei(std::min(xa, xb) - breite / 2 - 1, std::min(ya, yb) - hoehe / 2 - 1,
                                   std::max(xa, xb) + breite / 2 + 1, std::max(ya, yb) + hoehe / 2 + 1);
                for (float r = rBeg; !neu.fund[0].da && (r == rBeg || richtung * (ende - r) >= 2 * h);
                     r += richtung * kQuerschritt * h) {
                    const float rm = r + richtung * h;
                    const float x = -rm * c, y = rm * sn;
                    if (!ring.Frei_bei(x, y, breite, hoehe, nahe)) continue;
                    const QRectF box(m.Mitte_X + (x - breite / 2), m.Mitte_Y + (y - hoehe / 2), breite, hoehe);
                    if (such.erlaubt && !such.erlaubt(box)) continue;
                    const bool kopf = imKopf(box), naeher = fremdNaeher(such, box.topLeft());
                    const bool passt[4] = {!kopf && !naeher, !kopf, !naeher, true};
                    for (int i = 0; i < 4; ++i)
                        if (passt[i] && !neu.fund[static_cast<size_t>(i)].da)
                            neu.fund[static_cast<size_t>(i)] = {true, a, r, k};
                }
                if (neu.fund[0].da) break;
            }
        such.suchen.push_back(neu);
        suche = such.suchen.end() - 1;
    }
    const Fund& f = suche->fund[static_cast<size_t>((such.kopfMeiden ? 0 : 2) + (such.naeherMeiden ? 0 : 1))];
    if (!f.da || f.schritt > std::lround(kSeitenschritte * ring.Suchweite * such.weite)) return 0;
    ring.Set_Kreis(f.r, ende);
    const std::int16_t k2 = ring.Add_Object(f.a, breite, hoehe, false, QVariant(static_cast<int>(Symbol)));
    ring.Set_Kreis(rBeg, rEnd);
    return k2;
}
std::int16_t freierPlatz(Platzsuche& such, Surface& s, clPosKreis& ring, std::int16_t Symbol, float Grad,
                         const QString& Text, float Groesse, float ende) {
    const COMMON::Symbol_Feld f = Glyphenfeld(s, Symbol, Groesse > 0 ? Groesse : Seite().m.Objektgroesse, Text);
    return freierPlatzFuer(such, ring, Symbol, Grad, f.w, f.h, ende);
}
}  // namespace

Daneben_Feld Daneben_Feld_von(Surface& s, std::int16_t Symbol, float Groesse, const QString& Text) {
    Daneben_Feld d;
    d.glyphe = Glyphenfeld(s, Symbol, Groesse, QString());
    const float tw = static_cast<float>(s.TextWidth(Text)), th = static_cast<float>(s.TextHeight(Text));
    // The label keeps the glyph's air after its ink (a wide glyph's empty nominal rest would set it
    // so far off that it no longer reads as the glyph's); the second chart's "AC" and "MC" are
    // letters without air, half a blank keeps them off the digits.
    const float blank = static_cast<float>(s.TextWidth(QStringLiteral(" ")));
    const float glyphe =
        Symbol >= 1 && Symbol <= 14 ? d.glyphe.w - COMMON::Leerraum_rechts(Symbol, Groesse) : d.glyphe.w + blank / 2;
    // A blank after the label keeps the next box's glyph apart, as under the glyph.
    d.w = glyphe + tw + blank;
    d.h = std::max(d.glyphe.h, th);
    d.glypheEcke = QPointF(0, (d.h - d.glyphe.h) / 2);
    d.labelEcke = QPointF(glyphe, (d.h - th) / 2);
    return d;
}

std::int16_t Frei_setzen(Surface& s, clPosKreis& ring, std::int16_t Symbol, float Grad, const QString& Text,
                         float Groesse) {
    const COMMON::Symbol_Feld f = Glyphenfeld(s, Symbol, Groesse > 0 ? Groesse : Seite().m.Objektgroesse, Text);
    return Feld_setzen(ring, Symbol, Grad, f.w, f.h);
}

std::int16_t Feld_suchen(clPosKreis& ring, std::int16_t Symbol, float Grad, float breite, float hoehe,
                         const std::function<bool(const QRectF&)>& erlaubt) {
    Platzsuche such(Seite().Punktbilder);
    such.erlaubt = erlaubt;
    const std::int16_t k = ring.Add_Object(Grad, breite, hoehe, true, QVariant(static_cast<int>(Symbol)));
    if (frei(such, ring, k)) return k;
    ring.Entferne_Letztes();
    return freierPlatzFuer(such, ring, Symbol, Grad, breite, hoehe, ring.Ende());
}

std::int16_t Feld_setzen(clPosKreis& ring, std::int16_t Symbol, float Grad, float breite, float hoehe) {
    const std::int16_t platz = Feld_suchen(ring, Symbol, Grad, breite, hoehe, {});
    return platz ? platz : ring.Add_Object(Grad, breite, hoehe, true, QVariant(static_cast<int>(Symbol)));
}

namespace {

// One point placed on a ring with its label (Punkt_setzen): first at the layout's sizes where it
// reads well, with weaker demands one after the other (mitAnspruch), then smaller or without its
// label (kleinerOderAllein).
class Punktsetzer {
public:
    Punktsetzer(Surface& s, clPosKreis& ring, std::int16_t Symbol, float Grad, const QString& Text, double schrift,
                float bisInnen, bool daneben, const std::vector<Punktbild>& vorher, Setzweise weise)
        : s_(s),
          ring_(ring),
          Symbol_(Symbol),
          Grad_(Grad),
          Text_(Text),
          schrift_(schrift),
          bisInnen_(bisInnen),
          daneben_(daneben),
          basis_(Seite().m.Objektgroesse),
          such_(vorher, weise) {
        if (!such_.weise.nurKleiner) stufen_.push_back({kStufen.front(), kStufen.front()});
        stufen_.push_back({kStufen.back(), kStufen.back()});
        for (const float glyphe : kKleinereGlyphen) stufen_.push_back({kStufen.back(), glyphe});
    }

    Gesetzter_Punkt setzen() {
        // (bisInnen is 0 for the outer ring.)
        const float weitest = bisInnen_ > 0 ? kWeiter[1] : kWeiter[such_.weise.weiter ? 3 : 2];
        such_.hoechsteWeite = weitest;
        for (const Anspruch& a : kAnsprueche)
            if (a.weiter <= weitest && mitAnspruch(a)) return fertig();
        such_.naeherMeiden = false;
        such_.weite = 1;
        kleinerOderAllein();
        return fertig();
    }

private:
    // What a place must give, weaker one after the other: below the head block where there is
    // room, else beside the head's lines rather than smaller or without the label; each first
    // where the label reads as its own point's alone, clear of the other points, and looking
    // farther along the ring before giving that up (the second chart's points, looking farther
    // still, before they go by the head's lines).
    struct Anspruch {
        bool kopfMeiden, eindeutig;
        float weiter;
    };
    static constexpr std::array<Anspruch, 8> kAnsprueche = {{{true, true, 1},
                                                             {true, true, kWeiter[0]},
                                                             {true, true, kWeiter[1]},
                                                             {true, true, kWeiter[2]},
                                                             {true, false, 1},
                                                             {true, true, kWeiter[3]},
                                                             {false, true, 1},
                                                             {false, false, 1}}};

    // Where the search across the ring ends: inside on to `bisInnen` among the house numbers.
    float suchEnde() const { return bisInnen_ > 0 ? bisInnen_ : ring_.Ende(); }

    // A smaller label never goes under the smallest readable size.
    float lesbar(float stufe) const {
        return Text_.isEmpty() ? stufe : std::max(stufe, static_cast<float>(kKleinsteSchrift / schrift_));
    }

    // The point at sizes `mass`, its label under the glyph.
    void groesse(Masse mass) {
        const float stufe = lesbar(mass.label);
        g_ = {0, basis_ * std::min(stufe, mass.glyphe), stufe, Text_};
        s_.FontSize(schrift_ * stufe);
        such_.kandidat = punktbild(s_, Symbol_, g_.groesse, Text_, false);
    }

    // The box the ring's own placement `setzen` puts on the ring at the current size, the ring as
    // it stood then kept in `gemerkt`.
    template <typename Setzen>
    std::int16_t eigenerPlatz(std::vector<std::pair<Masse, clPosKreis>>& gemerkt, const Setzen& setzen) {
        const Masse jetzt{g_.stufe, g_.groesse};
        const auto da = std::find_if(gemerkt.begin(), gemerkt.end(), [&](const auto& e) {
            return e.first.label == jetzt.label && e.first.glyphe == jetzt.glyphe;
        });
        if (da != gemerkt.end()) {
            ring_ = da->second;
            return ring_.Count();
        }
        const std::int16_t k = setzen();
        gemerkt.emplace_back(jetzt, ring_);
        return k;
    }

    // Glyph and label at sizes `mass`, the label right of the glyph, placed by the ring or, where
    // that finds no free place, looking along and across it (only with `daneben`).
    bool rechts(Masse mass) {
        if (!daneben_ || Text_.isEmpty()) return false;
        groesse(mass);
        const Daneben_Feld d = Daneben_Feld_von(s_, Symbol_, g_.groesse, Text_);
        such_.kandidat = punktbild(s_, Symbol_, g_.groesse, Text_, true);
        g_.daneben = true;
        g_.k = eigenerPlatz(rechtsEigene_, [&] {
            return ring_.Add_Object(Grad_, d.w, d.h, true, QVariant(static_cast<int>(Symbol_)));
        });
        if (frei(such_, ring_, g_.k)) return true;
        ring_.Entferne_Letztes();
        g_.k = freierPlatzFuer(such_, ring_, Symbol_, Grad_, d.w, d.h, suchEnde());
        g_.daneben = g_.k != 0;
        return g_.daneben;
    }

    // A place that gives what `a` asks, at any of the sizes.
    bool mitAnspruch(const Anspruch& a) {
        such_.kopfMeiden = a.kopfMeiden;
        such_.naeherMeiden = a.eindeutig;
        such_.weite = a.weiter;
        if (such_.weise.danebenZuerst)
            for (const Masse mass : stufen_)
                if (rechts(mass)) return true;
        // The ring's own placement first, at either size (found once a size: the ring stays as it
        // is while the point looks again with weaker demands); looking farther does not move it.
        if (a.weiter <= 1)
            for (const Masse mass : stufen_) {
                groesse(mass);
                g_.k = eigenerPlatz(
                    eigene_, [&] { return Add_Printer_Object(s_, ring_, Symbol_, Grad_, Text_, true, g_.groesse); });
                if (frei(such_, ring_, g_.k)) return true;
                ring_.Entferne_Letztes();
            }
        // Crowded: glyph and label move along and across the ring, inside on to `bisInnen` among
        // the house numbers.
        for (const Masse mass : stufen_) {
            groesse(mass);
            g_.k = freierPlatz(such_, s_, ring_, Symbol_, Grad_, Text_, g_.groesse, suchEnde());
            if (g_.k) return true;
        }
        // The label right of its glyph needs less height than under it: the same search, at either
        // size, before the label is set smaller.
        for (const Masse mass : stufen_)
            if (rechts(mass)) return true;
        return false;
    }

    // Box of the point at share `stufe`, with `label`, placed by the ring.
    void aufDenRing(float stufe, const QString& label) {
        g_ = {0, basis_ * stufe, stufe, label};
        s_.FontSize(schrift_ * stufe);
        g_.k = Add_Printer_Object(s_, ring_, Symbol_, Grad_, g_.label, true, g_.groesse);
    }

    // Too crowded for any place with the label: as before, smaller still, and at last the glyph
    // alone, inside among the house numbers when there is no room on the ring.
    void kleinerOderAllein() {
        for (const Versuch& v0 : kNotfall) {
            const Versuch v{v0.mitGrad ? lesbar(v0.stufe) : v0.stufe, v0.mitGrad};
            g_ = {0, basis_ * v.stufe, v.stufe, v.mitGrad ? Text_ : QString()};
            s_.FontSize(schrift_ * v.stufe);
            such_.kandidat = punktbild(s_, Symbol_, g_.groesse, g_.label, false);
            g_.k = Add_Printer_Object(s_, ring_, Symbol_, Grad_, g_.label, true, g_.groesse);
            if (frei(such_, ring_, g_.k)) return;
            // A smaller label still reads better than none: it looks along and across the ring too.
            if (v.mitGrad) {
                ring_.Entferne_Letztes();
                g_.k = freierPlatz(such_, s_, ring_, Symbol_, Grad_, Text_, g_.groesse, suchEnde());
                if (g_.k) return;
                if (rechts({v.stufe, v.stufe})) return;
                aufDenRing(v.stufe, Text_);
            }
            if (&v0 == &kNotfall.back()) {
                if (bisInnen_ > 0) glypheInnen(v.stufe);
                return;
            }
            ring_.Entferne_Letztes();
        }
    }

    // Crowded beyond every size: the glyph alone may stand among the house numbers, inside the
    // ring's end, and smaller still, rather than over a neighbour; where even there is no room, it
    // stays on the ring at share `stufe`.
    void glypheInnen(float stufe) {
        ring_.Entferne_Letztes();
        const float rBeg = ring_.Anfang(), rEnd = ring_.Ende();
        ring_.Set_Kreis(rBeg, bisInnen_);
        bool platz = false;
        for (const float innen : kInnenStufen) {
            g_ = {0, basis_ * innen, innen, QString()};
            s_.FontSize(schrift_ * innen);
            such_.kandidat = punktbild(s_, Symbol_, g_.groesse, g_.label, false);
            g_.k = Add_Printer_Object(s_, ring_, Symbol_, Grad_, g_.label, true, g_.groesse);
            platz = frei(such_, ring_, g_.k);
            if (platz) break;
            ring_.Entferne_Letztes();
        }
        ring_.Set_Kreis(rBeg, rEnd);
        if (!platz) aufDenRing(stufe, QString());
    }

    Gesetzter_Punkt fertig() {
        s_.FontSize(schrift_);
        return g_;
    }

    Surface& s_;
    clPosKreis& ring_;
    const std::int16_t Symbol_;
    const float Grad_;
    const QString& Text_;
    const double schrift_;
    const float bisInnen_;
    const bool daneben_;
    const float basis_;
    Platzsuche such_;
    // The sizes tried, largest first.
    std::vector<Masse> stufen_;
    // The ring with the point's box where the ring's own placement put it, by size, under the
    // glyph and right of it.
    std::vector<std::pair<Masse, clPosKreis>> eigene_, rechtsEigene_;
    Gesetzter_Punkt g_;
};

}  // namespace

Gesetzter_Punkt Punkt_setzen(Surface& s, clPosKreis& ring, std::int16_t Symbol, float Grad, const QString& Text,
                             double schrift, float bisInnen, bool daneben) {
    return Punktsetzer(s, ring, Symbol, Grad, Text, schrift, bisInnen, daneben, Seite().Punktbilder, {}).setzen();
}

namespace {

// Whether the stretch from a to b runs through rectangle r: starts or ends in it, or crosses an edge.
bool durch(const QRectF& r, QPointF a, QPointF b) {
    if (r.contains(a) || r.contains(b)) return true;
    const QLineF strecke(a, b);
    const std::array<QPointF, 4> ecken = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    for (size_t i = 0; i < ecken.size(); ++i)
        if (strecke.intersects(QLineF(ecken[i], ecken[(i + 1) % ecken.size()]), nullptr) == QLineF::BoundedIntersection)
            return true;
    return false;
}

// A house number's sizes, shares of the layout's house font: in a house too narrow for it at
// the layout's size it is set smaller before it leaves the numbers' band.
constexpr std::array<float, 3> kNummerStufen = {1.0f, 0.85f, 0.72f};

// A cusp's degree label placed on a ring as a bare text, on its white ground, where it reads as
// its cusp's (liestAlsEigenes, among the cusp lines and tables of `lese`: no other cusp line runs
// between it and its cusp or stands nearer it than its cusp's line, no table beside the wheel
// stands between it and the rim, beyond either of which a reader takes it for another house's
// degree or the table's, and it stands within kSpitzenWeiteGrad of its cusp). Where there is no
// such place at the layout's size it is set smaller, as a house number is; where there is none at
// all (houses of a degree or less crowded by an axis, a wheel's side against a table) it is left
// out and the function says so: a degree that reads as another cusp's misinforms, while the scale
// still shows where the cusp lies.
bool beschriftung(Surface& s, clPosKreis& ring, const morvalen::wheel::Leseumfeld& lese, float winkel,
                  const QString& text, const std::vector<QLineF>& achsen = {}) {
    const Seitenmasse& m = Seite().m;
    const morvalen::wheel::Lesart lesart{morvalen::wheel::Lesart::Art::Linie, winkel, winkel, std::nullopt,
                                         morvalen::wheel::kSpitzenWeiteGrad * kPi / 180};
    // Where the ring keeps no boxes on the axes' arms, and off the year's moons' ticks and lines set
    // before it (`achsen`), the label's ground, with the room it reaches on left of the text, keeps
    // off them itself: a line would break at it.
    const double luft = 0.3 * 1440 / 25.4;
    const auto liestAlsEigene = [&](const QRectF& box) {
        // Judged where its ink stands: the text is printed from the box's corner, and the box is
        // wider than the text, so that its middle can read as its cusp's where the ink is nearer
        // the next line.
        const QRectF grund = box.adjusted(-kVorLabel - luft, -luft, luft, luft);
        return morvalen::wheel::liestAlsEigenes(lese, lesart, s.TextInk(text).translated(box.topLeft())) &&
               std::none_of(achsen.begin(), achsen.end(),
                            [&](const QLineF& a) { return durch(grund, a.p1(), a.p2()); });
    };
    const double schrift = s.FontSize();
    std::int16_t k = 0;
    for (const float stufe : kNummerStufen) {
        const double punkte = std::max(schrift * stufe, kKleinsteSchrift);
        if (stufe < 1 && punkte >= s.FontSize() - 1e-6) continue;
        s.FontSize(punkte);
        // Free to move off its cusp only where something else already stands there (a house
        // number, a line of the head block); otherwise it stays at the ring's start as ever.
        const COMMON::Symbol_Feld f = Glyphenfeld(s, 0, m.Objektgroesse, text);
        k = Feld_suchen(ring, 0, winkel, f.w, f.h, liestAlsEigene);
        if (k) break;
    }
    if (k) {
        float xm = 0, ym = 0, x0 = 0, y0 = 0;
        QVariant data;
        ring.Get_Object(k, xm, ym, x0, y0, data);
        spitzentext(s, ring, k, m.Mitte_X + x0, m.Mitte_Y + y0, text);
    }
    s.FontSize(schrift);
    return k != 0;
}

// The wheel's frame, drawn step by step: rings and zodiac, the placement rings with what they
// must keep free, then the cusps, house numbers and axes with their labels.
class Kreisdruck {
public:
    explicit Kreisdruck(Surface& s)
        : s_(s),
          seite_(Seite()),
          m_(seite_.m),
          L_(Config_Druckbilder),
          charts_(morvalen::wheel::pickWheelCharts()),
          f_(frameOf(charts_)),
          zweiRinge_(morvalen::wheel::isTwoRingKind(Config_Horoskopart.Name_kurz())) {}

    void zeichnen() {
        kreise();
        ringeAnlegen();
        festeFelder();
        tierkreis();
        H_ = charts_.inner;
        if (!H_ || !hasHouses(*H_)) return;
        grade_ = gradeDrucken();
        hausnummernFreihalten();
        achsenArmeFreihalten();
        aussenNummernVorab();
        achsentexteFreihalten();
        mcFreihalten();
        kopfAbstand();
        mondeVorab();
        zwischenspitzen();
        hausnummernVormerken();
        ascendentenAchse();
        mcAchse();
        aussenNummern();
    }

private:
    double cusp(int i) const { return H_->Haus_Laenge(static_cast<const int&>(i)); }

    // The wheel angles of the axes' four arms: AC, MC, DC, IC.
    // The two arms of the AC's axis and the two of the MC's, each from its outer end to the inner
    // circle, as they are drawn (short of what stands at their ends: achse).
    using Arm = std::pair<QPointF, QPointF>;
    std::array<Arm, 2> acArme() const {
        return {
            Arm{QPointF(m_.Mitte_X - m_.Radius_Achsen, m_.Mitte_Y), QPointF(m_.Mitte_X - m_.Radius_innen, m_.Mitte_Y)},
            Arm{QPointF(m_.Mitte_X + m_.Radius_Achsen, m_.Mitte_Y), QPointF(m_.Mitte_X + m_.Radius_innen, m_.Mitte_Y)}};
    }
    std::array<Arm, 2> mcArme() const {
        const float aM = f_.angle(cusp(10));
        return {Arm{gegenueber(m_.Radius_Achsen, aM), gegenueber(m_.Radius_innen, aM)},
                Arm{f_.at(aM, m_.Radius_Achsen), f_.at(aM, m_.Radius_innen)}};
    }

    std::array<double, 4> arme() const {
        const double aM = f_.angle(cusp(10));
        return {0.0, aM, kPi, aM + kPi};
    }
    // What a label of this wheel is read by (liestAlsEigenes): the axes' arms, the cusp lines and
    // the tables beside the wheel.
    morvalen::wheel::Leseumfeld leseumfeld() const {
        morvalen::wheel::Leseumfeld u{QPointF(m_.Mitte_X, m_.Mitte_Y), m_.Radius_aussen, {}, {}, tabellen(), {}};
        for (const double a : arme()) u.arme.push_back(a);
        for (int i = 1; i <= 6; ++i) {
            u.linien.push_back(f_.angle(cusp(i)));
            u.linien.push_back(f_.angle(cusp(i)) + kPi);
        }
        return u;
    }
    // Whether a label whose ink is `tinte` (page twips) reads as the label of the axis arm `eigen`
    // (its degree as that of `auch` too), within `weiteGrad` of it. The arms are named, not found
    // by their angles: two axes may lie a fraction of a degree apart.
    bool alsAchse(const QRectF& tinte, Achsenarm eigen, std::optional<Achsenarm> auch,
                  double weiteGrad = morvalen::wheel::kLeseWeiteGrad) const {
        const std::array<double, 4> a = arme();
        const auto winkel = [&](Achsenarm x) { return a[static_cast<std::size_t>(x)]; };
        morvalen::wheel::Lesart l{morvalen::wheel::Lesart::Art::Achse, winkel(eigen), winkel(eigen),
                                  auch ? std::optional<double>(winkel(*auch)) : std::nullopt, weiteGrad * kPi / 180};
        l.arm = eigen;
        l.armAuch = auch;
        return morvalen::wheel::liestAlsEigenes(leseumfeld(), l, tinte);
    }
    // How far "MC" may stand from its axis: no farther out past the axis' end than `weite` of its
    // boxes' diagonals (ueberDasEnde; 0 as far as the ring reaches), the middle of its ink within
    // `grad` degrees of the axis.
    struct McGrenzen {
        float weite = 0;
        double grad = kMcWinkel * 180 / kPi;
    };
    // Where "MC" with its degree stands: box `feld` of the outer ring, printed from the box's
    // corner moved by `versatz` (where the box holds only its ink, mcLabel), or inside the rim on
    // the ground `innen` (mcInnen), page twips; neither where no place reads as the MC's.
    struct McPlatz {
        std::int16_t feld = 0;
        QPointF versatz;
        std::optional<QRectF> innen;
    };
    // How far out past the axes' end a box's centre stands, in the box's diagonals.
    double ueberDasEnde(const QRectF& box) const {
        const QPointF c = box.center() - QPointF(m_.Mitte_X, m_.Mitte_Y);
        return (std::hypot(c.x(), c.y()) - m_.Radius_Achsen) / std::hypot(box.width(), box.height());
    }

    // The outer circle, the zodiac's inner circle and the middle circle, filled when the screen
    // layout leaves the middle empty.
    void kreise() {
        s_.ForeColor(vbBlack);
        s_.DrawWidth(Stiftbreite(m_.Druck_Strich_dick));
        s_.DrawStyle(vbSolid);
        s_.FillStyle(vbFSTransparent);
        s_.Circle(m_.Mitte_X, m_.Mitte_Y, m_.Radius_aussen);
        s_.Circle(m_.Mitte_X, m_.Mitte_Y, m_.Radius_aussen_klein);
        if (Config_Darstellungen.Mittelkreis_leer()) {
            s_.FillColor(rgb(COMMON::Get_BackColor(s_)));
            s_.FillStyle(vbFSSolid);
        }
        s_.Circle(m_.Mitte_X, m_.Mitte_Y, m_.Radius_innen);
        s_.FillStyle(vbFSTransparent);
    }

    void ringeAnlegen() {
        seite_.Punktbilder.clear();
        seite_.Achsenlinien.clear();
        seite_.Mondvorab.reset();
        seite_.PosKreis_aussen = std::make_unique<clPosKreis>();
        seite_.PosKreis_Spitzen = std::make_unique<clPosKreis>();
        seite_.PosKreis_innen = std::make_unique<clPosKreis>();
        for (clPosKreis* ring :
             {seite_.PosKreis_aussen.get(), seite_.PosKreis_Spitzen.get(), seite_.PosKreis_innen.get()})
            ring->Weiter_suchen = true;
        // The cusps' degree labels name their cusp by their number, not by where they stand: they
        // may look farther along the ring than a point's glyph.
        seite_.PosKreis_Spitzen->Suchweite = 3;
        // A one-ring page has no second ring: its outer labels start between zodiac and axis ends.
        if (m_.Radius_Planeten_zus < m_.Radius_aussen)
            m_.Radius_Planeten_zus = (m_.Radius_aussen + m_.Radius_Achsen) / 2;
        // The outer rings end a little short of the paper's edge as far left of the centre as the
        // wheel stands, and at least eight tenths of the wheel's radius past their start: a crowded
        // ring needs room for a second row of points and labels outside the first (on a small chart
        // of a serial sheet, beside its head, a third), and on a layout whose wheel stands close to
        // that edge (the small one) the ring ended a few millimetres out all round, or even inside
        // its start. The paper's edges, the tables and a serial sheet's other charts are kept by
        // fixed boxes.
        const auto bisRand = [this](float anfang) {
            return std::max(m_.Mitte_X * 0.85f, anfang + 0.8f * m_.Radius_aussen);
        };
        seite_.PosKreis_aussen->Set_Kreis(m_.Radius_Planeten_zus, bisRand(m_.Radius_Planeten_zus));
        seite_.PosKreis_innen->Set_Kreis(m_.Radius_aussen_klein * 0.98f, m_.Radius_Haeuser);
        if (zweiRinge_)
            seite_.PosKreis_Spitzen->Set_Kreis(m_.Radius_aussen_klein * 0.98f, m_.Radius_Haeuser);
        else
            seite_.PosKreis_Spitzen->Set_Kreis(m_.Radius_aussen * 1.02f, bisRand(m_.Radius_aussen * 1.02f));
    }

    // The head block's lines are fixed boxes of the outer rings, and so is everything beyond the
    // printable area: a label never runs off the paper.
    void festeFelder() {
        // A head line keeps a gap either side, as wide as a label's own half blank, so that a label
        // beside it does not read as part of the line.
        std::vector<QRectF> fest;
        for (const QRectF& r : seite_.Kopftexte)
            fest.push_back(r.adjusted(-0.15 * r.height(), 0, 0.15 * r.height(), 0));
        const double breite = s_.ScaleWidth(), hoehe = s_.ScaleHeight();
        // Ink keeps 5 mm from the paper's edges; a surface without a size keeps its scale's.
        QRectF papier = Tintenbereich(s_);
        if (papier.isEmpty()) papier = QRectF(0, 0, breite, hoehe);
        fest.emplace_back(papier.left() - breite, papier.top() - 3 * hoehe, 3 * breite, 3 * hoehe);
        fest.emplace_back(papier.left() - breite, papier.bottom(), 3 * breite, 3 * hoehe);
        fest.emplace_back(papier.left() - 3 * breite, papier.top() - hoehe, 3 * breite, 3 * hoehe);
        fest.emplace_back(papier.right(), papier.top() - hoehe, 3 * breite, 3 * hoehe);
        // So is what lies beyond the chart's own place, on a sheet of several charts the neighbours'
        // heads, wheels and tables: above the chart's top, below its tables (when they stand under
        // the wheel), and left and right of its thousand layout units.
        const double oben = m_.Druck_Y0 * m_.Faktor, links = m_.Druck_X0 * m_.Faktor,
                     rechts = links + 1000.0 * m_.Faktor;
        fest.emplace_back(-breite, oben - 3 * hoehe, 3 * breite, 3 * hoehe);
        if (L_.Pladata_Y >= L_.Kreis_Y)
            fest.emplace_back(-breite, (m_.Druck_Y0 + L_.Pladata_Y + L_.Pladata_Y_WID) * m_.Faktor + kFusszeile,
                              3 * breite, 3 * hoehe);
        fest.emplace_back(links - 3 * breite, -hoehe, 3 * breite, 3 * hoehe);
        fest.emplace_back(rechts, -hoehe, 3 * breite, 3 * hoehe);
        // The tables under the wheel as well: the labels near the IC end would print across the
        // aspect grid's top border.
        // A label right of a table keeps clear of its rules' ends, printed after it, as a label's
        // ground keeps clear of a line's end before it.
        for (const QRectF& r : tabellen()) fest.push_back(r.adjusted(0, 0, kVorLabel, 0));
        for (const QRectF& r : fest)
            for (clPosKreis* ring : {seite_.PosKreis_aussen.get(), seite_.PosKreis_Spitzen.get()})
                ring->Add_Object_XY(static_cast<float>(r.center().x() - m_.Mitte_X),
                                    static_cast<float>(r.center().y() - m_.Mitte_Y), static_cast<float>(r.width()),
                                    static_cast<float>(r.height()), QVariant(0));
    }

    // Sign ring and degree scale.
    void tierkreis() {
        s_.DrawWidth(Stiftbreite(m_.Druck_Strich_dick));
        seite_.Zeichen = morvalen::wheel::drawSignRing(s_, f_, m_.Radius_aussen, m_.Radius_aussen_klein, 2,
                                                       L_.Fontsize_Zeichen, true);
        s_.DrawWidth(Stiftbreite(m_.Druck_Strich_duenn));
        morvalen::wheel::drawDegreeScale(s_, f_, m_.Radius_aussen_klein, m_.Radius_Teilstrich, m_.Radius_Skala);
    }

    // The cusp lines and the axes as drawn, each with the room a house number's box (nummernfeld, in
    // a font of line height `th`) keeps from it: the axes' thick pen keeps the digits a little
    // farther off.
    std::vector<morvalen::wheel::Trennlinie> spitzenlinien(double th) const {
        std::vector<morvalen::wheel::Trennlinie> r;
        const auto beide = [&](float a, float aussen, double abstand) {
            r.push_back({QLineF(f_.at(a, m_.Radius_innen), f_.at(a, aussen)), abstand});
            r.push_back({QLineF(gegenueber(m_.Radius_innen, a), gegenueber(aussen, a)), abstand});
        };
        for (int i : {2, 3, 5, 6}) beide(f_.angle(cusp(i)), m_.Radius_aussen_klein, 0);
        beide(0, m_.Radius_Achsen, 0.05 * th);
        beide(f_.angle(cusp(10)), m_.Radius_Achsen, 0.05 * th);
        return r;
    }

    // The box that keeps house number h's digits, in the current font: the digits with a tenth of
    // the line's height around them, and above their ink (which stands high in the line) at least
    // a sixteenth: a cusp line just clear of the box ran a hair over the digits' tops. Its centre
    // from the top-left corner of the run " h ".
    struct Nummernfeld {
        QSizeF feld;
        QPointF mitte;
        double th = 0;
    };
    Nummernfeld nummernfeld(int h) const {
        const QString ziffern = QString::number(h);
        const double th = s_.TextHeight(ziffern), zw = s_.TextWidth(ziffern);
        const double oben = std::min(0.12 * th, s_.TextInk(ziffern).top() - th / 16), unten = 0.92 * th;
        return {QSizeF(zw + 0.2 * th, unten - oben),
                QPointF(s_.TextWidth(QStringLiteral(" ")) + zw / 2, (oben + unten) / 2), th};
    }

    // House number h at `punkte` as the wheel's placement measures it: its box, and where a wide
    // house has it, centred on the house's middle as if it were the next number (house 9 as two
    // digits) and far enough out that its run clears the middle circle (with a large house font it
    // would reach into it); no part of its box nearer the centre than a tenth of a line beyond
    // that circle.
    morvalen::wheel::Nummernmass nummernmass(int h, double punkte, const MVMOD2::Hausspitzen& spitzen) const {
        s_.FontSize(punkte);
        const Nummernfeld f = nummernfeld(h);
        const QString M = QStringLiteral(" ") + QString::number(h + 1);
        const double a = f_.angle(MVMOD2::Haus_Mitte(spitzen, h));
        const double w = s_.TextWidth(QStringLiteral(" ") + QString::number(h) + QStringLiteral(" "));
        const double innen = m_.Radius_innen + 0.1 * s_.TextHeight(M) + std::abs(std::cos(a)) * w / 2 +
                             std::abs(std::sin(a)) * s_.TextHeight(M) / 2;
        return {f.feld, f.mitte - QPointF(s_.TextWidth(M) / 2, s_.TextHeight(M) / 2),
                std::max<double>(m_.Radius_Haeuser, innen), m_.Radius_innen + 0.1 * f.th};
    }

    // Every house number inside its own house by the wheel's placement of house numbers, clear of
    // the other numbers and of every cusp line and axis: on its house's middle where that is clear,
    // else along and across the numbers' band, set smaller where the house is too narrow at the
    // layout's size, then farther out in its house among the planets (placed after it, they keep
    // clear of it), and at last outside the wheel beside its house (aussenNummern), there at the
    // smallest size. The narrowest houses choose first.
    void hausnummernSetzen() {
        s_.FontName(L_.FontName);
        s_.FontBold(false);
        const double schrift = Lesbar(L_.Fontsize_Haeuser);
        std::vector<double> groessen;
        for (const float stufe : kNummerStufen) {
            const double punkte = std::max(schrift * stufe, kKleinsteSchrift);
            if (groessen.empty() || punkte < groessen.back() - 1e-6) groessen.push_back(punkte);
        }
        const MVMOD2::Hausspitzen spitzen = MVMOD2::Spitzen_von(*H_);
        s_.FontSize(schrift);
        const morvalen::wheel::Markenumfeld u = Wheelumfeld(s_);
        const auto platz = morvalen::wheel::hausnummernInnen(
            u, spitzen, groessen, (m_.Radius_Haeuser + m_.Radius_Planeten) / 2, spitzenlinien(nummernfeld(1).th),
            [&](int h, double punkte) { return nummernmass(h, punkte, spitzen); });
        for (int h = 1; h <= 12; ++h) {
            const morvalen::wheel::Nummernplatz& p = platz[static_cast<size_t>(h)];
            Nummernstelle& n = nummern_[static_cast<size_t>(h)];
            n.aussen = !p.innen;
            n.punkte = p.innen ? p.punkte : groessen.back();
            s_.FontSize(n.punkte);
            n.ausgelassen = !p.innen && !p.notfalls;
            n.ecke = (p.innen ? p.mitte : p.notfalls.value_or(p.mitte)) - nummernfeld(h).mitte;
        }
        s_.FontSize(schrift);
    }

    // The house numbers stand where the planets of the inner ring and, on a two-ring page, the
    // cusp labels are placed: their boxes are reserved first, so that nothing covers them.
    void hausnummernFreihalten() {
        hausnummernSetzen();
        for (int h = 1; h <= 12; ++h)
            if (!nummern_[static_cast<size_t>(h)].aussen) innenFreihalten(h);
    }

    // House number h inside the wheel, where it stands (its run " h " from `ecke`): its box in the
    // inner points' ring and, on a two-ring page, in the cusps' labels' ring, which keep clear of
    // it.
    void innenFreihalten(int h) {
        const Nummernstelle& n = nummern_[static_cast<size_t>(h)];
        s_.FontName(L_.FontName);
        s_.FontBold(false);
        s_.FontSize(n.punkte);
        const QString N = QStringLiteral(" ") + QString::number(h) + QStringLiteral(" ");
        const QPointF p = n.ecke;
        // A label right of the number keeps the room its ground reaches on left of its first
        // digit: a line running between them would show in a narrower gap as a minus sign.
        const float rechts = static_cast<float>(std::max(0.0, kVorLabel - s_.TextWidth(QStringLiteral(" "))));
        const float w = static_cast<float>(s_.TextWidth(N)) + rechts, hoehe = static_cast<float>(s_.TextHeight(N));
        const float x = static_cast<float>(p.x() - m_.Mitte_X) + w / 2,
                    y = static_cast<float>(p.y() - m_.Mitte_Y) + hoehe / 2;
        seite_.PosKreis_innen->Add_Object_XY(x, y, w, hoehe, QVariant(0));
        seite_.Hausnummern.emplace_back(p.x() + s_.TextWidth(QStringLiteral(" ")), p.y(),
                                        s_.TextWidth(QString::number(h)), hoehe);
        if (zweiRinge_) seite_.PosKreis_Spitzen->Add_Object_XY(x, y, w, hoehe, QVariant(0));
        s_.FontSize(Lesbar(L_.Fontsize_Haeuser));
    }

    // On a two-ring page the cusp labels lie in the ring of the inner planets too; on a one-ring
    // page, outside the wheel, in the ring of the MC's label, which must not print over them.
    void auchInnen() {
        float xm = 0, ym = 0, x0 = 0, y0 = 0;
        QVariant data;
        seite_.PosKreis_Spitzen->Get_Object(seite_.PosKreis_Spitzen->Count(), xm, ym, x0, y0, data);
        (zweiRinge_ ? seite_.PosKreis_innen : seite_.PosKreis_aussen)
            ->Add_Object_XY(xm, ym, 2 * (xm - x0), 2 * (ym - y0), data);
    }

    // The axes run from the middle circle out past the zodiac ring, through the rings of the
    // labels: their arms are kept free there, so that no label is printed across an axis (nor an
    // axis end inside one). The points of the inner ring keep their places over the axes, which
    // their glyphs' white boxes hide.
    void achsenArmeFreihalten() {
        const float aM = f_.angle(cusp(10));
        const float schritt = std::max(1.0f, (m_.Radius_Achsen - m_.Radius_innen) / 24);
        for (float winkel : {0.0f, kPi, aM, aM + kPi})
            for (float r = m_.Radius_innen; r <= m_.Radius_Achsen + schritt / 2; r += schritt)
                for (clPosKreis* ring : {seite_.PosKreis_aussen.get(), seite_.PosKreis_Spitzen.get()})
                    ring->Add_Object_XY(-r * std::cos(winkel), r * std::sin(winkel), schritt, schritt,
                                        QVariant(kAchsenarm));
    }

    // Intermediate cusps with their opposite cusps; the label of cusp i + 6 is the same degree.
    // The lines come first and the labels with their white ground after them (after the aspect
    // lines too): on a two-ring page the labels stand inside the zodiac ring, on the lines, which
    // stop at their ground.
    void zwischenspitzen() {
        s_.ForeColor(vbBlack);
        s_.DrawWidth(Stiftbreite(m_.Druck_Strich_duenn));
        for (int i : {2, 3, 5, 6}) {
            const float a = f_.angle(cusp(i));
            line(s_, gegenueber(m_.Radius_aussen_klein, a), gegenueber(m_.Radius_innen, a));
            line(s_, f_.at(a, m_.Radius_aussen_klein), f_.at(a, m_.Radius_innen));
        }
        if (!grade_) return;
        s_.FontBold(false);
        s_.FontName(L_.Fontname_Gradzahl);
        s_.FontSize(Lesbar(L_.Fontsize_Gradzahl * 1.3));
        const morvalen::wheel::Leseumfeld lese = leseumfeld();
        // On a one-ring page a label with no such place outside the wheel stands inside the rim by
        // its cusp, as on a two-ring page, before the points are set there (they keep clear of it).
        std::vector<QLineF> achsen;
        for (const double a : arme())
            achsen.emplace_back(f_.at(static_cast<float>(a), m_.Radius_innen),
                                f_.at(static_cast<float>(a), m_.Radius_Achsen));
        // Nor on a moon's tick or line, set before them.
        achsen.insert(achsen.end(), mondlinien_.begin(), mondlinien_.end());
        const auto setzen = [&](float a, const QString& T) {
            if (beschriftung(s_, *seite_.PosKreis_Spitzen, lese, a, T, mondlinien_))
                auchInnen();
            else if (!zweiRinge_)
                beschriftung(s_, *seite_.PosKreis_innen, lese, a, T, achsen);
        };
        for (int i : {2, 3, 5, 6}) {
            const float a = f_.angle(cusp(i));
            const QString T = Gradtext(cusp(i));
            setzen(a, T);
            float a2 = a + kPi;
            if (a2 >= kZweiPi) a2 = static_cast<float>(a2 - kZweiPiGenau);
            setzen(a2, T);
        }
    }

    // The house numbers inside the wheel, where hausnummernSetzen put them (in a wide house centred
    // as if it were the next number, house 9 as two digits), for Print_Spitzentexte to print after
    // the aspect lines on a white ground that reaches no farther than the room each keeps from the
    // cusp lines.
    void hausnummernVormerken() {
        s_.FontName(L_.FontName);
        s_.FontBold(false);
        for (int h = 1; h <= 12; ++h) {
            const Nummernstelle& n = nummern_[static_cast<size_t>(h)];
            if (n.aussen || n.ausgelassen) continue;
            s_.FontSize(n.punkte);
            const Nummernfeld f = nummernfeld(h);
            const QRectF grund(n.ecke + f.mitte - QPointF(f.feld.width() / 2, f.feld.height() / 2), f.feld);
            seite_.Nummerndruck.push_back({n.ecke, QStringLiteral(" ") + QString::number(h) + QStringLiteral(" "),
                                           n.punkte, grund.adjusted(0.05 * f.th, 0, -0.05 * f.th, 0)});
        }
        s_.FontSize(Lesbar(L_.Fontsize_Haeuser));
    }

    // A house number's run outside the wheel, kept in the outer rings: the second chart's points
    // and, on a one-ring page, the cusps' labels keep clear of it.
    void freihalten(const QRectF& box) {
        for (clPosKreis* ring : {seite_.PosKreis_aussen.get(), zweiRinge_ ? nullptr : seite_.PosKreis_Spitzen.get()})
            if (ring)
                ring->Add_Object_XY(static_cast<float>(box.center().x() - m_.Mitte_X),
                                    static_cast<float>(box.center().y() - m_.Mitte_Y), static_cast<float>(box.width()),
                                    static_cast<float>(box.height()), QVariant(0));
    }

    // The numbers of the houses too narrow for them at every size stand just outside the wheel's
    // rim by their houses (hausnummernAussen: neighbours' numbers in a row in their houses' order),
    // where the axes' texts and the cusps' labels would take the room they need: they are placed
    // first, clear of the axes at their whole length, and the labels give way to them.
    void aussenNummernVorab() {
        const MVMOD2::Hausspitzen spitzen = MVMOD2::Spitzen_von(*H_);
        s_.FontName(L_.FontName);
        s_.FontBold(false);
        std::array<std::vector<QSizeF>, 13> felder{};
        double punkte = 0;
        for (int h = 1; h <= 12; ++h) {
            const Nummernstelle& n = nummern_[static_cast<size_t>(h)];
            if (!n.aussen) continue;
            s_.FontSize(n.punkte);
            punkte = n.punkte;
            felder[static_cast<size_t>(h)].push_back(nummernfeld(h).feld);
        }
        if (punkte <= 0) return;
        s_.FontSize(punkte);
        morvalen::wheel::Markenumfeld u = Wheelumfeld(s_);
        // The axes, not drawn yet, at their whole length.
        const float aM = f_.angle(cusp(10));
        for (const float a : {0.0f, kPi, aM, aM + kPi})
            u.linien.emplace_back(f_.at(a, m_.Radius_innen), f_.at(a, m_.Radius_Achsen));
        // Two numbers side by side keep room between them (besides their ground), so that they never
        // read as one: as in the window, a tenth of their height.
        const double luecke = std::max(u.luft, 0.1 * s_.TextHeight(QStringLiteral("1")));
        // The year's moons, set last, show their longitudes by ticks out across the rim: where it
        // can, no number stands on one.
        morvalen::wheel::Markenumfeld striche;
        if (seite_.MitMonden)
            for (int i = 1; i <= clHoroskop::kEklipsen; ++i) {
                if (Horoskop_akt.EklipseLen(i) == -1.0f) continue;
                const float a = f_.angle(morvalen::wheel::mondereignis(Horoskop_akt, i).laenge);
                striche.linien.emplace_back(f_.at(a, m_.Radius_aussen_klein), f_.at(a, m_.Radius_Planeten_zus));
            }
        const auto platz = morvalen::wheel::hausnummernAussen(u, spitzen, felder, luecke, striche);
        const double blank = s_.TextWidth(QStringLiteral(" "));
        for (int h = 1; h <= 12; ++h) {
            Nummernstelle& n = nummern_[static_cast<size_t>(h)];
            if (!n.aussen) continue;
            if (!platz[static_cast<size_t>(h)]) {
                // No room outside its house either: inside by its house's middle, at the smallest
                // size, where hausnummernSetzen found it room; kept free before the cusps' labels
                // are set (on a two-ring page inside the wheel too, where a label printed over it).
                // Where it found none that reads as its house's, the number is left out.
                n.aussen = false;
                if (!n.ausgelassen) innenFreihalten(h);
                continue;
            }
            s_.FontSize(n.punkte);
            n.vorab = platz[static_cast<size_t>(h)]->mitte;
            const Nummernfeld f = nummernfeld(h);
            const QString N = QStringLiteral(" ") + QString::number(h) + QStringLiteral(" ");
            // The cusps' labels keep a blank more from it, as the axes' texts keep two: closer, a
            // label beside it in its row reads as one with it.
            freihalten(
                QRectF(*n.vorab - f.mitte, QSizeF(s_.TextWidth(N), s_.TextHeight(N))).adjusted(-blank, 0, blank, 0));
            vorab_.emplace_back(*n.vorab - QPointF(f.feld.width() / 2, f.feld.height() / 2), f.feld);
            if (platz[static_cast<size_t>(h)]->aufAchsen) aufAchsen_.push_back(vorab_.back());
            if (platz[static_cast<size_t>(h)]->amRand) amRand_.push_back(vorab_.back());
        }
        s_.FontSize(Lesbar(L_.Fontsize_Haeuser));
    }

    // An axis' text at (x, y), moved out along the axis (`richtung` -1 to the left, 1 to the right)
    // until it keeps two blanks from the numbers placed by it beforehand: nearer, a number beside
    // "AC" or a degree label reads as part of it. Where the chart's area leaves no room out there,
    // it moves away from the axis instead (`weg` -1 up, 1 down), over or under the numbers.
    QPointF ausweichen(double x, double y, const QString& text, double richtung, double weg) const {
        const double w = s_.TextWidth(text), h = s_.TextHeight(text), blank = 2 * s_.TextWidth(QStringLiteral(" "));
        const auto frei = [&](QPointF p, bool quer) {
            for (bool weiter = true; weiter;) {
                weiter = false;
                for (const QRectF& n : vorab_) {
                    const QRectF um = n.adjusted(-blank, 0, blank, 0);
                    if (!um.intersects(QRectF(p, QSizeF(w, h)))) continue;
                    // A hair farther: a box that ends where another starts still meets it in rounding.
                    if (quer)
                        p.setY(weg < 0 ? um.top() - h - 1 : um.bottom() + 1);
                    else
                        p.setX(richtung < 0 ? um.left() - w - 1 : um.right() + 1);
                    weiter = true;
                }
            }
            return p;
        };
        const QPointF aussen = frei(QPointF(x, y), false);
        // Nor into a table beside the wheel, whose frame would run through it.
        const QRectF box(aussen, QSizeF(w, h));
        const auto inTabelle = [&](const QRectF& t) { return t.adjusted(-kVorLabel, 0, 0, 0).intersects(box); };
        const std::vector<QRectF> t = tabellen();
        if (Wheelbereich(s_).contains(box) && std::none_of(t.begin(), t.end(), inTabelle)) return aussen;
        return frei(QPointF(x, y), true);
    }

    // The numbers of the houses too narrow for them at every size, where aussenNummernVorab placed
    // them outside the wheel, printed after the axes' texts.
    void aussenNummern() {
        s_.ForeColor(vbBlack);
        s_.FontName(L_.FontName);
        s_.FontBold(false);
        for (int h = 1; h <= 12; ++h) {
            Nummernstelle& n = nummern_[static_cast<size_t>(h)];
            if (!n.aussen) continue;
            s_.FontSize(n.punkte);
            const QString N = QStringLiteral(" ") + QString::number(h) + QStringLiteral(" ");
            const Nummernfeld f = nummernfeld(h);
            const QPointF mitte = *n.vorab;
            const QPointF ecke = mitte - f.mitte;
            seite_.Achsentexte.emplace_back(mitte - QPointF(f.feld.width() / 2, f.feld.height() / 2), f.feld);
            s_.CurrentX(ecke.x());
            s_.CurrentY(ecke.y());
            s_.Print(N);
        }
        s_.FontSize(Lesbar(L_.Fontsize_Haeuser));
    }

    // The axes reach out past the zodiac ring; where the head block's lines stand close above
    // the wheel (the small charts of a serial sheet), an axis end stops short of them instead of
    // running through their text.
    void kopfAbstand() {
        s_.FontName(L_.FontName);
        s_.FontBold(false);
        s_.FontSize(Lesbar(L_.Fontsize_Haeuser));
        const double abstand = 0.3 * s_.TextHeight(QStringLiteral("W"));
        for (const QRectF& r : seite_.Kopftexte) kopf_.push_back(r.adjusted(-abstand, -abstand, abstand, abstand));
    }
    // Where an axis arm from `innen` out to `aussen` ends, as achse draws it: short of the head's
    // lines and of the axes' texts placed before it (`texte`), never short of the outer circle.
    QPointF achsenende(QPointF aussen, QPointF innen, const std::vector<QRectF>& texte) const {
        // Never shorter than to the outer circle.
        const QPointF d = aussen - innen;
        const double laenge = std::hypot(d.x(), d.y());
        const double bisKreis = m_.Radius_aussen - std::hypot(innen.x() - m_.Mitte_X, innen.y() - m_.Mitte_Y);
        const QPointF kreis = laenge > 0 ? innen + d * std::clamp(bisKreis / laenge, 0.0, 1.0) : aussen;
        // Outside it stops short of the head's lines and of the axes' texts placed before it, with
        // the room a label's ground keeps left of and around its first digit: "MC" with its degree
        // beside the axis's end.
        std::vector<QRectF> halt = kopf_;
        for (const QRectF& r : texte) halt.push_back(r.adjusted(-kVorLabel, -kVorLabel / 2, 0, kVorLabel / 2));
        // So it does at the numbers of slivers that stand on the wedge between it and the next axis:
        // they stand in its place there.
        halt.insert(halt.end(), aufAchsen_.begin(), aufAchsen_.end());
        // At the rim where such a number would have it end just before it, as a minus sign.
        const QPointF vorRand = morvalen::wheel::stopBefore(kreis, aussen, amRand_);
        if (std::hypot(vorRand.x() - aussen.x(), vorRand.y() - aussen.y()) > 1e-9) return kreis;
        return morvalen::wheel::stopBefore(kreis, aussen, halt);
    }
    void achse(QPointF aussen, QPointF innen) {
        // Through the zodiac ring and the labels inside it the axis stops at the sign glyphs'
        // and the labels' ground and goes on beyond them.
        std::vector<QRectF> frei = seite_.Zeichen;
        frei.insert(frei.end(), seite_.Spitzentexte.begin(), seite_.Spitzentexte.end());
        const QPointF ende = achsenende(aussen, innen, seite_.Achsentexte);
        seite_.Achsenlinien.emplace_back(ende, innen);
        morvalen::wheel::lineAround(s_, ende, innen, frei, 0.05 * s_.TextHeight(QStringLiteral("W")));
    }

    // Ascendant axis: always horizontal, the ascendant at the left; "AC" above its end and the
    // degrees of AC and DC at the ends.
    void ascendentenAchse() {
        s_.ForeColor(vbBlack);
        s_.DrawWidth(Stiftbreite(m_.Druck_Strich_dick));
        s_.FontBold(true);
        s_.FontName(L_.FontName);
        s_.FontSize(L_.Fontsize_Achsen);
        for (const auto& [aussen, innen] : acArme()) achse(aussen, innen);
        // Their boxes stand in the outer ring since mcFreihalten.
        achsentexte([this](double x, double y, const QString& text) {
            seite_.Achsentexte.emplace_back(x, y, s_.TextWidth(text), s_.TextHeight(text));
            s_.CurrentX(x);
            s_.CurrentY(y);
            s_.Print(text);
        });
    }

    // "AC" above the ascendant's end and, with degrees, the degrees of AC and DC at the axis ends,
    // each handed to `setzen` with its top-left corner in its font.
    template <typename Setzen>
    void achsentexte(const Setzen& setzen) {
        s_.FontBold(true);
        s_.FontName(L_.FontName);
        s_.FontSize(L_.Fontsize_Achsen);
        // A text of w x h at (x, y) reads as the label of the arm at `eigen` (or at `auch`). One that
        // reads as no axis' own where it can stand is left out: "AC" where the MC lies under a
        // degree from it, the AC's degree (the DC's names the same) and the DC's.
        const auto liest = [&](QPointF p, double w, double h, Achsenarm eigen, std::optional<Achsenarm> auch) {
            return alsAchse(QRectF(p, QSizeF(w, h)), eigen, auch);
        };
        const QString ac = QStringLiteral("AC");
        const double wAc = s_.TextWidth(ac), hAc = s_.TextHeight(ac);
        const double xAc = m_.Mitte_X - m_.Radius_aussen - 1.2 * wAc;
        QPointF pAc = ausweichen(xAc, m_.Mitte_Y - 1.1 * hAc, ac, -1, -1);
        // Where the MC lies a few degrees above the AC, "AC" above the axis stands nearer the MC's
        // arm: it stands under the axis instead, and the AC's degree under it.
        const bool acUnten = !liest(pAc, wAc, hAc, Achsenarm::AC, std::nullopt);
        if (acUnten) pAc = ausweichen(xAc, m_.Mitte_Y + 0.1 * hAc, ac, -1, 1);
        if (liest(pAc, wAc, hAc, Achsenarm::AC, std::nullopt)) setzen(pAc.x(), pAc.y(), ac);
        if (!grade_) return;
        s_.FontName(L_.Fontname_Gradzahl);
        s_.FontSize(Lesbar(L_.Fontsize_Gradzahl * 1.5));
        s_.FontBold(false);
        const QString T = Gradtext(charts_.reference);
        // The degrees stand at the axis ends, outside the outer circle: where the ends are too
        // close to the circle for the whole label, it moves out until the circle is clear. The DC's
        // first digit faces the circle, where the sign boundaries and the outer points' marks end:
        // it keeps the room a label's ground keeps left of it as well, and a connector that runs
        // from the circle towards it still has room to start before it stops.
        const double w = s_.TextWidth(T), h = s_.TextHeight(T), frei = 0.15 * h;
        const double xAcGrad =
            std::min<double>(m_.Mitte_X - m_.Radius_Achsen, m_.Mitte_X - m_.Radius_aussen - frei - w);
        QPointF pAcGrad = ausweichen(xAcGrad, (acUnten ? pAc.y() + hAc : m_.Mitte_Y) + 0.1 * h, T, -1, 1);
        // Where the numbers of narrow houses under the axis push it down by the IC's arm (the IC a
        // few degrees below the AC, the page's edge close), it reads as the IC's: it stands on the
        // other side of the axis instead, over "AC".
        if (!liest(pAcGrad, w, h, Achsenarm::AC, Achsenarm::DC)) {
            const QPointF oben = ausweichen(xAcGrad, (acUnten ? m_.Mitte_Y : pAc.y()) - 1.1 * h, T, -1, -1);
            if (liest(oben, w, h, Achsenarm::AC, Achsenarm::DC)) pAcGrad = oben;
        }
        if (liest(pAcGrad, w, h, Achsenarm::AC, Achsenarm::DC)) setzen(pAcGrad.x(), pAcGrad.y(), T);
        // Its foot stands clear above the axis, whose end would otherwise read as a minus sign
        // where the label is moved out past it. Where the MC lies a few degrees above the DC, it
        // would stand by the MC's arm: it stands under the axis instead. Right of the wheel it
        // ends short of a table beside it, whose frame would run through it.
        double xDc =
            std::max<double>(m_.Mitte_X + m_.Radius_Achsen - w, m_.Mitte_X + m_.Radius_aussen + kVorLabel + frei);
        for (const QRectF& t : tabellen())
            if (t.left() > m_.Mitte_X && t.top() < m_.Mitte_Y + 2 * h && t.bottom() > m_.Mitte_Y - 2 * h)
                xDc = std::min(xDc, t.left() - kVorLabel - w);
        QPointF pDcGrad = ausweichen(xDc, m_.Mitte_Y - 1.5 * h, T, 1, -1);
        if (!liest(pDcGrad, w, h, Achsenarm::DC, Achsenarm::AC))
            pDcGrad = ausweichen(xDc, m_.Mitte_Y + 0.1 * h, T, 1, 1);
        if (liest(pDcGrad, w, h, Achsenarm::DC, Achsenarm::AC)) setzen(pDcGrad.x(), pDcGrad.y(), T);
    }

    // On a one-ring page the cusps' labels stand outside the wheel, where the axes' texts are
    // printed after them at fixed places: their ring keeps those places free (beyond the polar
    // circle a cusp next to the descendant put its label on the DC's degrees).
    void achsentexteFreihalten() {
        if (zweiRinge_) return;
        achsentexte([this](double x, double y, const QString& text) {
            const double w = s_.TextWidth(text), h = s_.TextHeight(text), rand = s_.TextWidth(QStringLiteral(" "));
            seite_.PosKreis_Spitzen->Add_Object_XY(static_cast<float>(x + w / 2 - m_.Mitte_X),
                                                   static_cast<float>(y + h / 2 - m_.Mitte_Y),
                                                   static_cast<float>(w + rand), static_cast<float>(h), QVariant(0));
        });
    }

    // "MC" with its degree under it stands a little before the MC end, where a reader takes it
    // for the axis's: its place is taken before the cusps' labels are set, which keep clear of
    // it instead (beside the head of a page a cusp's label took the room next to the axis, and
    // "MC" moved a third of a quadrant along the ring, past that label). The AC's texts are
    // fixed by then, and so are the head, the paper's edges and the axes' arms.
    void mcFreihalten() {
        // Its boxes the AC's texts have in the outer ring, measured in their fonts (achsentexte
        // sets them).
        achsentexte([this](double x, double y, const QString& text) { festesFeld(s_, x, y, text, 15); });
        mc_ = mcSuchen();
        if (zweiRinge_ || !mc_.feld) return;
        // On a one-ring page the cusps' labels are set in a ring of their own outside the wheel:
        // they keep clear of "MC", a blank apart.
        const QRectF box = seitenBox(*seite_.PosKreis_aussen, mc_.feld);
        const double rand = s_.TextWidth(QStringLiteral(" "));
        seite_.PosKreis_Spitzen->Add_Object_XY(
            static_cast<float>(box.center().x() - m_.Mitte_X), static_cast<float>(box.center().y() - m_.Mitte_Y),
            static_cast<float>(box.width() + 2 * rand), static_cast<float>(box.height()), QVariant(0));
    }

    // The place of "MC" with its degree under it, in the outer ring by the axis' end, inside the
    // rim or, on a two-ring page, farther along the outer ring; none where no place reads as the
    // MC's.
    McPlatz mcSuchen() {
        s_.FontBold(true);
        s_.FontName(L_.FontName);
        s_.FontSize(L_.Fontsize_Achsen);
        const float aM = f_.angle(cusp(10));
        const QString T = grade_ ? Gradtext(cusp(10)) : QString();
        const COMMON::Symbol_Feld feld = Glyphenfeld(s_, 16, m_.Objektgroesse, T);
        clPosKreis& ring = *seite_.PosKreis_aussen;
        const float daneben = 6 * kPi / 180, weit = ring.maxShift, anfang = ring.Anfang(), ende = ring.Ende();
        const double luft = s_.TextWidth(QStringLiteral(" "));
        // Whether a box of w × h with "MC" at `mc` in it stands by the axis within `grenzen`: beside
        // the axis, not on its line beyond its end (the axis stops short of a label in its way, and
        // its end at the label's middle would read as a minus sign before "MC"), and reading as
        // the axis's label (liestAlsEigenes): the ink of "MC" within grenzen.grad of it, its degree
        // under it within a label's reach, each with no other axis nearer, none between (where the
        // MC lies a few degrees from the DC, the side towards the DC puts the label beyond that
        // axis), no table's rule between.
        const auto beiDerAchse = [&](float w, float h, const QRectF& mc, McGrenzen grenzen) {
            const QPointF innen = f_.at(aM, m_.Radius_innen),
                          weiter = f_.at(aM, m_.Radius_Achsen + 2 * std::hypot(w, h));
            return [=, this](const QRectF& box) {
                const QPointF tinte =
                    box.topLeft() + QPointF(mc.center().x(), mc.top() + (kKopf + kFuss) / 2 * mc.height());
                const QPointF grad(box.center().x(), box.bottom() - 0.2 * box.height());
                if (grenzen.weite > 0 && ueberDasEnde(box) > grenzen.weite) return false;
                return !durch(box.adjusted(-luft, -luft, luft, luft), innen, weiter) &&
                       alsAchse(QRectF(tinte, QSizeF()), Achsenarm::MC, std::nullopt, grenzen.grad) &&
                       alsAchse(QRectF(grad, QSizeF()), Achsenarm::MC, std::nullopt);
            };
        };
        // A box of w × h by the axis, "MC" at `mc` in it, or none; from just outside the outer
        // circle too where `amKreis`.
        const auto amAchsenende = [&](float w, float h, const QRectF& mc, bool amKreis,
                                      McGrenzen grenzen) -> std::int16_t {
            ring.maxShift = weit * kMcReichweite;
            // The ring keeps a box's centre half its diagonal past the start; by the axis only its
            // extent along the radius need clear the outer circle, which lets a wide label stand
            // closer to the circle where the head comes down towards it.
            const float halbDiagonale = std::hypot(w, h) / 2;
            const float knapp = m_.Radius_aussen * 1.02f - (halbDiagonale - halbQuer(w, h, aM));
            std::int16_t k = 0;
            for (const float start : {anfang, amKreis ? m_.Radius_aussen * 1.02f : anfang, amKreis ? knapp : anfang}) {
                ring.Set_Kreis(start, ende);
                for (const float seite : {-1.0f, 1.0f})
                    if (!k) k = Feld_suchen(ring, 16, aM + seite * daneben, w, h, beiDerAchse(w, h, mc, grenzen));
            }
            ring.Set_Kreis(anfang, ende);
            ring.maxShift = weit;
            return k;
        };
        // Near its axis on either side first, from the ring's start; on a one-ring page, where
        // the head's lines come down close to the wheel, from just outside the outer circle too,
        // where the cusps' labels would stand.
        const QString mc = QStringLiteral("MC");
        // Where it reads as the MC's alone first; where the other axes lie so close on both sides
        // that no place by the axis does (an AC or DC under a degree off), by the axis anyway.
        const McLabel knapp = mcLabel(s_, T);
        const float w = static_cast<float>(knapp.feld.width()), h = static_cast<float>(knapp.feld.height());
        // Where the numbers of narrow houses fill the room by the axis' end, the search goes on out
        // along the axis: "MC" stood some 30 mm out on the paper, away from every line. A place
        // more than three of its boxes out past the end is given up for the nearest within one
        // box of it, or else within three.
        for (const float weite : {0.0f, 1.0f, 3.0f}) {
            const McGrenzen grenzen{weite};
            McPlatz platz{
                amAchsenende(feld.w, feld.h, QRectF(0, 0, s_.TextWidth(mc), s_.TextHeight(mc)), !zweiRinge_, grenzen),
                QPointF(), std::nullopt};
            // Where the head, the paper's edge or the tables leave no room there for the box a
            // point of the second chart would have (its degree measured in the axes' bold font,
            // as high as a glyph with its label), the box holds only the ink of "MC" and its
            // degree, and on a two-ring page it may stand between the zodiac and the second
            // chart's ring as well (the connectors of that ring stop short of the axes' texts).
            if (!platz.feld) platz = {amAchsenende(w, h, knapp.mc, true, grenzen), knapp.mc.topLeft(), std::nullopt};
            if (!platz.feld) break;
            if (weite > 0 || ueberDasEnde(seitenBox(ring, platz.feld)) <= 3) return platz;
            ring.Entferne_Letztes();
        }
        // Else, on a one-ring page (the head's lines above the axis' end, a long name or place,
        // leave it no room outside), inside the rim by its axis, before the points are set there;
        // on a two-ring page, where the second chart's points and the cusps' labels fill the room
        // there, farther along the ring within a label's reach of its axis (the head's lines there
        // give way to it). Where no place reads as the MC's alone (the AC or the DC under a degree
        // or two off), it is left out: the axis still runs to its end, and the IC's degree names
        // the MC's.
        if (!zweiRinge_) return {0, QPointF(), mcInnen(w, h, knapp.mc, beiDerAchse(w, h, knapp.mc, McGrenzen{}))};
        ring.Suchweite = 3;
        const std::int16_t k = Feld_suchen(ring, 16, aM - daneben, w, h,
                                           beiDerAchse(w, h, knapp.mc, {0, morvalen::wheel::kLeseWeiteGrad}));
        ring.Suchweite = 1;
        return {k, k ? knapp.mc.topLeft() : QPointF(), std::nullopt};
    }

    // "MC" with its degree (a box of w x h, "MC" at `mc` in it) just inside the zodiac ring beside
    // its axis, in the inner points' ring, which the points placed later keep clear of: clear of
    // the cusp lines where it can, else on a ground that they stop at, a blank clear of its letters
    // (as a cusp's label on a two-ring page stands on its cusp line); false where there is no such
    // place either.
    std::optional<QRectF> mcInnen(float w, float h, const QRectF& mc,
                                  const std::function<bool(const QRectF&)>& beiDerAchse) {
        clPosKreis& innen = *seite_.PosKreis_innen;
        const float aM = f_.angle(cusp(10)), daneben = 6 * kPi / 180;
        const double luft = s_.TextWidth(QStringLiteral(" "));
        std::vector<QLineF> spitzen;
        for (int i : {2, 3, 5, 6}) {
            const float a = f_.angle(cusp(i));
            spitzen.emplace_back(f_.at(a, m_.Radius_innen), f_.at(a, m_.Radius_aussen_klein));
            spitzen.emplace_back(gegenueber(m_.Radius_innen, a), gegenueber(m_.Radius_aussen_klein, a));
        }
        const QLineF ac(f_.at(0, m_.Radius_Achsen), f_.at(kPi, m_.Radius_Achsen));
        const float weit = innen.maxShift;
        innen.maxShift = weit * kMcReichweite;
        std::int16_t k = 0;
        for (const bool ueberSpitzen : {false, true}) {
            const auto erlaubt = [&](const QRectF& box) {
                const QRectF um = box.adjusted(-luft, -luft, luft, luft);
                return beiDerAchse(box) && !durch(um, ac.p1(), ac.p2()) &&
                       (ueberSpitzen || std::none_of(spitzen.begin(), spitzen.end(),
                                                     [&](const QLineF& l) { return durch(um, l.p1(), l.p2()); }));
            };
            for (const float seite : {-1.0f, 1.0f})
                if (!k) k = Feld_suchen(innen, 16, aM + seite * daneben, w, h, erlaubt);
        }
        innen.maxShift = weit;
        if (!k) return std::nullopt;
        // Its ground: the two lines as high as the font sets them, reaching on left of the letters as
        // far as a line's end there would read as a minus sign, and half a blank right of them. It is
        // printed before the labels and the points, which may stand on its margin.
        const QPointF ecke = seitenBox(innen, k).topLeft() + mc.topLeft();
        QRectF grund;
        {
            const Achsenschrift schrift(s_);
            const QString MC = QStringLiteral("MC");
            const double hM = s_.TextHeight(MC);
            grund = QRectF(ecke, QSizeF(s_.TextWidth(MC), hM));
            if (grade_) {
                s_.FontName(L_.Fontname_Gradzahl);
                s_.FontSize(Lesbar(L_.Fontsize_Gradzahl * 1.5));
                s_.FontBold(false);
                const QString T = Gradtext(cusp(10));
                grund |= QRectF(ecke.x(), ecke.y() + hM - 0.3 * s_.TextHeight(MC), s_.TextWidth(T), s_.TextHeight(T));
            }
        }
        grund.adjust(-kVorLabel, 0, luft / 2, 0);
        return grund;
    }

    // The year's moons are set before the cusps' degrees: by an axis' outer end, where the axes'
    // texts and the outer numbers fill the room outside the zodiac, a disc may have a single place
    // clear of the axis, which a degree standing by its own cusp took (the axis then ran through the
    // disc). A degree left no place by its own cusp goes inside the rim or is left out, the scale
    // still showing the cusp: that misleads less than an axis through a moon. The axes' texts come
    // first (the IC's degree too, which beside a full edge found no place by its axis after them):
    // the moons keep clear of them, of the axes and of what the page holds by now; the cusps'
    // degrees, set after them, keep clear of their discs, dates, ticks and lines.
    void mondeVorab() {
        if (!seite_.MitMonden || zweiRinge_ || !seitenteile().Print_Mond) return;
        if (grade_) icGrad();
        // In the moons' font, which Print_Mond prints their dates in.
        s_.FontName(L_.Fontname_Gradzahl);
        s_.FontSize(Lesbar(L_.Fontsize_Gradzahl));
        s_.FontBold(false);
        morvalen::wheel::Markenumfeld u = Wheelumfeld(s_);
        // The axes' texts as ascendentenAchse and mcAchse print them, the numbers as aussenNummern
        // does, and the axes as they are drawn: each arm of the AC short of what stands before it
        // then, each of the MC short of the AC's texts and "MC" as well.
        std::vector<QRectF> texte = seite_.Achsentexte;
        const auto achsenlinie = [&](QPointF aussen, QPointF innen) {
            u.linien.emplace_back(achsenende(aussen, innen, texte), innen);
        };
        for (const auto& [aussen, innen] : acArme()) achsenlinie(aussen, innen);
        {
            const Achsenschrift schrift(s_);
            achsentexte([&](double x, double y, const QString& text) {
                texte.emplace_back(x, y, s_.TextWidth(text), s_.TextHeight(text));
            });
        }
        if (mc_.innen)
            u.texte.push_back(*mc_.innen);
        else if (mc_.feld)
            texte.push_back(seitenBox(*seite_.PosKreis_aussen, mc_.feld));
        for (const auto& [aussen, innen] : mcArme()) achsenlinie(aussen, innen);
        texte.insert(texte.end(), vorab_.begin(), vorab_.end());
        u.texte.insert(u.texte.end(), texte.begin() + static_cast<std::ptrdiff_t>(seite_.Achsentexte.size()),
                       texte.end());
        seite_.Mondvorab = Monde_setzen(s_, u);
        // Their discs and dates a blank apart from the labels set after them, as "MC" is.
        const double rand = s_.TextWidth(QStringLiteral(" "));
        for (const morvalen::wheel::Mondmarke& x : seite_.Mondvorab->marken) {
            for (const QRectF& b : {x.scheibe, x.datum.adjusted(-kVorLabel, 0, 0, 0)})
                seite_.PosKreis_Spitzen->Add_Object_XY(
                    static_cast<float>(b.center().x() - m_.Mitte_X), static_cast<float>(b.center().y() - m_.Mitte_Y),
                    static_cast<float>(b.width() + 2 * rand), static_cast<float>(b.height() + 2 * rand), QVariant(0));
            mondlinien_.insert(mondlinien_.end(), x.striche.begin(), x.striche.end());
        }
    }

    // The IC's degree, in the ring of the cusps' labels (once: on a page with the year's moons it is
    // set before them, as the other axes' texts are), for Print_Spitzentexte to print.
    void icGrad() {
        if (icGesetzt_) return;
        icGesetzt_ = true;
        s_.FontName(L_.Fontname_Gradzahl);
        s_.FontSize(Lesbar(L_.Fontsize_Gradzahl * 1.5));
        s_.FontBold(false);
        const float aM = f_.angle(cusp(10));
        const QString T = Gradtext(cusp(10));
        float aI = aM + kPi - 5 * kPi / 180;
        if (aI >= kZweiPi) aI = static_cast<float>(aI - kZweiPiGenau);
        std::int16_t k = 0;
        // Where it reads as the IC's (liestAlsEigenes): on the side of the IC's arm away from the
        // AC's where the AC lies a few degrees from the IC, between the two a reader takes it for
        // the AC's; nor beyond a table beside the wheel, whose rule would stand between it and its
        // axis (where the IC lies by the DC, the ring led it under the planet table). The degree is
        // printed on its box's middle.
        const COMMON::Symbol_Feld f = Glyphenfeld(s_, 16, m_.Objektgroesse, T);
        const auto alsIc = [&](const QRectF& box) { return alsAchse(box, Achsenarm::IC, Achsenarm::MC); };
        for (const float a : {aI, static_cast<float>(aM + kPi + 5 * kPi / 180)})
            if (!k)
                k = Feld_suchen(*seite_.PosKreis_Spitzen, 16, a >= kZweiPi ? static_cast<float>(a - kZweiPiGenau) : a,
                                f.w, f.h, alsIc);
        // Where no such place is left it is left out: the MC's degree names the same degree.
        if (!k) return;
        auchInnen();
        float xm = 0, ym = 0, x0 = 0, y0 = 0;
        QVariant data;
        seite_.PosKreis_Spitzen->Get_Object(k, xm, ym, x0, y0, data);
        // Centred on the box's centre: with its corner there the degree would stick out of its
        // box by half its size, across the IC axis or into what lies next to the box.
        spitzentext(s_, *seite_.PosKreis_Spitzen, k, m_.Mitte_X + xm - s_.TextWidth(T) / 2,
                    m_.Mitte_Y + ym - s_.TextHeight(T) / 2, T);
    }

    // Midheaven axis, its label where mcFreihalten placed it, and the IC degree inside.
    void mcAchse() {
        const float aM = f_.angle(cusp(10));
        s_.DrawWidth(Stiftbreite(m_.Druck_Strich_dick));
        s_.FontBold(true);
        s_.FontName(L_.FontName);
        s_.FontSize(L_.Fontsize_Achsen);
        float xm = 0, ym = 0, x0 = 0, y0 = 0;
        QVariant data;
        // The outer ring's later texts (the numbers of houses too narrow for them) keep clear of
        // the cusps' labels outside the wheel as well.
        const double rand = s_.TextWidth(QStringLiteral(" "));
        if (!zweiRinge_)
            for (const QRectF& r : seite_.Spitzentexte)
                seite_.PosKreis_aussen->Add_Object_XY(
                    static_cast<float>(r.center().x() - m_.Mitte_X), static_cast<float>(r.center().y() - m_.Mitte_Y),
                    static_cast<float>(r.width() + 2 * rand), static_cast<float>(r.height()), QVariant(0));
        const std::int16_t k = mc_.feld;
        QPointF ecke;
        if (mc_.innen) {
            // Inside the rim it is printed with the cusps' labels, after the aspect lines, on the
            // ground mcInnen gave it, which they and a cusp line under it stop at.
            ecke = mc_.innen->topLeft() + QPointF(kVorLabel, 0);
            seite_.Innentexte.push_back({*mc_.innen, {}});
            seite_.Spitzentexte.push_back(*mc_.innen);
        } else if (k) {
            seite_.PosKreis_aussen->Get_Object(k, xm, ym, x0, y0, data);
            seite_.Achsentexte.emplace_back(m_.Mitte_X + x0, m_.Mitte_Y + y0, 2 * (xm - x0), 2 * (ym - y0));
            ecke = QPointF(m_.Mitte_X + x0, m_.Mitte_Y + y0) + mc_.versatz;
        }
        // Each line where it prints, inside the rim kept for Print_Spitzentexte; nothing where no
        // place read as the MC's.
        const auto drucke = [&](QPointF p, const QString& text) {
            if (!mc_.innen && !k) return;
            if (mc_.innen) {
                seite_.Innentexte.back().zeilen.push_back({p, text, s_.FontName(), s_.FontSize(), s_.FontBold()});
                return;
            }
            s_.CurrentX(p.x());
            s_.CurrentY(p.y());
            s_.Print(text);
        };
        drucke(ecke, QStringLiteral("MC"));
        QString T;
        if (grade_) {
            // One line lower, a little up into the line of "MC".
            const double unter = ecke.y() + s_.TextHeight(QStringLiteral("MC"));
            s_.FontName(L_.Fontname_Gradzahl);
            s_.FontSize(Lesbar(L_.Fontsize_Gradzahl * 1.5));
            s_.FontBold(false);
            T = Gradtext(cusp(10));
            drucke(QPointF(ecke.x(), unter - 0.3 * s_.TextHeight(QStringLiteral("MC"))), T);
            icGrad();
        }
        // Never drawn: it keeps the outer ring's points off the MC axis end.
        Add_Printer_Object(s_, *seite_.PosKreis_aussen, 16, aM, T, false);
        // The axis after its label, which it stops short of.
        s_.ForeColor(vbBlack);
        s_.DrawWidth(Stiftbreite(m_.Druck_Strich_dick));
        for (const auto& [aussen, innen] : mcArme()) achse(aussen, innen);
    }

    Surface& s_;
    Druckseite& seite_;
    Seitenmasse& m_;
    const clCDruckbilder& L_;
    const WheelCharts charts_;
    const WheelFrame f_;
    const bool zweiRinge_;
    const clHoroskop* H_ = nullptr;
    bool grade_ = false;
    // Where "MC" stands (mcSuchen).
    McPlatz mc_;
    std::vector<QRectF> kopf_;
    // Each house number's run " h ": its top-left corner and its size in points, or outside the
    // wheel.
    struct Nummernstelle {
        QPointF ecke;
        double punkte = 0;
        bool aussen = false;
        // Without a place outside and in that reads as its house's: not printed.
        bool ausgelassen = false;
        // Outside, by a house under a degree: its box's centre, placed before the labels.
        std::optional<QPointF> vorab;
    };
    std::array<Nummernstelle, 13> nummern_{};
    // The boxes of the numbers placed outside before the labels, which keep clear of them.
    std::vector<QRectF> vorab_;
    // Those of them that stand on the wedge between their houses' two axes, which stop there.
    std::vector<QRectF> aufAchsen_;
    // Those of them before which the two axes stop at the rim.
    std::vector<QRectF> amRand_;
    // Whether the IC's degree has its place (icGrad).
    bool icGesetzt_ = false;
    // The year's moons' ticks and lines, set before the labels (mondeVorab), which keep off them.
    std::vector<QLineF> mondlinien_;
};

}  // namespace

QRectF Wheelbereich(const Surface& s) {
    const clCDruckbilder& L = Config_Druckbilder;
    const Seitenmasse& m = Seite().m;
    // Ink keeps 5 mm from the paper's edges; a surface without a size keeps its scale's.
    QRectF papier = Tintenbereich(s);
    if (papier.isEmpty()) papier = QRectF(0, 0, s.ScaleWidth(), s.ScaleHeight());
    // On a sheet of several charts the neighbours' heads, wheels and tables lie beyond the chart's
    // own place: its thousand layout units across, from its top down to its tables' foot.
    const double oben = m.Druck_Y0 * m.Faktor, links = m.Druck_X0 * m.Faktor, rechts = links + 1000.0 * m.Faktor;
    double unten = papier.bottom();
    if (L.Pladata_Y >= L.Kreis_Y) unten = (m.Druck_Y0 + L.Pladata_Y + L.Pladata_Y_WID) * m.Faktor + kFusszeile;
    return papier.intersected(QRectF(QPointF(links, oben), QPointF(rechts, unten)));
}

morvalen::wheel::Markenumfeld Wheelumfeld(const Surface& s) {
    const Druckseite& seite = Seite();
    const Seitenmasse& m = seite.m;
    morvalen::wheel::Markenumfeld u;
    u.mitte = QPointF(m.Mitte_X, m.Mitte_Y);
    const WheelCharts charts = morvalen::wheel::pickWheelCharts();
    u.referenz = charts.reference;
    if (charts.inner && hasHouses(*charts.inner)) u.achsen = achsenArme(charts);
    u.zodiakInnen = m.Radius_aussen_klein;
    u.zodiakAussen = m.Radius_aussen;
    u.markenRadius = m.Radius_Planeten_zus;
    // Out across the ring no farther than a second row: beyond, a line would run across a table.
    u.reichweite = 0.4 * m.Radius_aussen;
    u.bereich = Wheelbereich(s);
    for (const auto* texte : {&seite.Kopftexte, &seite.Achsentexte, &seite.Spitzentexte, &seite.Hausnummern})
        u.texte.insert(u.texte.end(), texte->begin(), texte->end());
    const std::vector<QRectF> t = tabellen();
    u.texte.insert(u.texte.end(), t.begin(), t.end());
    u.glyphen = seite.Zeichen;
    for (const Druckseite::Punktbild& b : seite.Punktbilder) {
        u.glyphen.push_back(b.glyphe);
        if (!b.label.isNull()) u.texte.push_back(b.label);
    }
    u.linien = seite.Achsenlinien;
    u.luft = 0.1 * s.TextHeight(QStringLiteral("1"));
    return u;
}

std::vector<QRectF> Tabellenflaechen() { return tabellen(); }

void Print_Kreis(Surface& s, float /*Faktor*/) { Kreisdruck(s).zeichnen(); }

namespace {

// The boxes by the MC axis where Print_Kreis may set its label, as mcFreihalten tries them, and
// which of them are clear of what Print_Kreis keeps free there before any label is placed (the
// paper's edge, the chart's neighbours on a sheet of several, the tables, the axis) with the ink
// of "MC" near enough to the axis to read as its label.
class McPlaetze {
public:
    // A box and the line "MC" in it, from its corner.
    struct Platz {
        QRectF box, mc;
    };

    explicit McPlaetze(Surface& s) : s_(s), m_(Seite().m) {
        const WheelCharts charts = morvalen::wheel::pickWheelCharts();
        const clHoroskop* H = charts.inner;
        da_ = H && hasHouses(*H) && m_.Radius_aussen > 0;
        if (!da_) return;
        T_ = gradeDrucken() ? Gradtext(H->Haus_Laenge(10)) : QString();
        const Achsenschrift schrift(s);
        const COMMON::Symbol_Feld f = Glyphenfeld(s, 16, m_.Objektgroesse, T_);
        feld_ = QSizeF(f.w, f.h);
        mc_ = QRectF(0, 0, s.TextWidth(QStringLiteral("MC")), s.TextHeight(QStringLiteral("MC")));
        luft_ = s.TextWidth(QStringLiteral(" "));
        aM_ = frameOf(charts).angle(H->Haus_Laenge(10));
        einRing_ = m_.Radius_Planeten_zus < m_.Radius_aussen;
        bereich_ = Wheelbereich(s);
        tabellen_ = tabellen();
    }
    bool da() const { return da_; }

    // Where Print_Kreis tries it first: the box a point of the second chart's ring has (its
    // degree in the axes' font), half a diagonal past the outer labels' start (between the zodiac
    // and the axes' ends on a one-ring page, the second chart's ring on a two-ring one), `grad`
    // degrees either side of the axis; `weiter` half diagonals farther out.
    std::vector<Platz> amRingAnfang(float grad, int weiter = 0) const {
        const float anfang = einRing_ ? (m_.Radius_aussen + m_.Radius_Achsen) / 2 : m_.Radius_Planeten_zus;
        const double halb = std::hypot(feld_.width(), feld_.height()) / 2;
        return beiderseits(anfang + (1 + weiter) * halb, feld_, mc_, grad);
    }
    // The box of its ink alone (mcLabel) from just outside the outer circle, the nearest start
    // Print_Kreis tries it from.
    std::vector<Platz> amKreis(float grad, int weiter = 0) const {
        const McLabel knapp = mcLabel(s_, T_);
        const float w = static_cast<float>(knapp.feld.width()), h = static_cast<float>(knapp.feld.height());
        return beiderseits(m_.Radius_aussen * 1.02f + halbQuer(w, h, aM_) + weiter * std::hypot(w, h) / 2, knapp.feld,
                           knapp.mc, grad);
    }
    // The boxes of those of `plaetze` on the paper in the chart's place, off the tables and the
    // axis, "MC" by the axis.
    std::vector<QRectF> drin(const std::vector<Platz>& plaetze) const {
        std::vector<QRectF> boxen;
        const QPointF innen = at(aM_, m_.Radius_innen);
        for (const Platz& p : plaetze) {
            const QRectF& b = p.box;
            const QPointF aussen = at(aM_, m_.Radius_Achsen + 2 * std::hypot(b.width(), b.height()));
            const QPointF tinte =
                b.topLeft() + QPointF(p.mc.center().x(), p.mc.top() + (kKopf + kFuss) / 2 * p.mc.height());
            const QPointF c = tinte - QPointF(m_.Mitte_X, m_.Mitte_Y);
            if (bereich_.contains(b) &&
                std::none_of(tabellen_.begin(), tabellen_.end(), [&](const QRectF& t) { return t.intersects(b); }) &&
                !durch(b.adjusted(-luft_, -luft_, luft_, luft_), innen, aussen) &&
                std::abs(std::remainder(std::atan2(c.y(), -c.x()) - aM_, kZweiPiGenau)) <= kMcWinkel)
                boxen.push_back(b);
        }
        return boxen;
    }

private:
    QPointF at(float a, double r) const { return {m_.Mitte_X - r * std::cos(a), m_.Mitte_Y + r * std::sin(a)}; }
    // A box of `groesse`, "MC" at `mc` in it, with its centre r from the wheel's centre, `grad`
    // degrees either side of the axis.
    std::vector<Platz> beiderseits(double r, QSizeF groesse, const QRectF& mc, float grad) const {
        std::vector<Platz> plaetze;
        for (const float seite : {-1.0f, 1.0f}) {
            const QPointF c = at(aM_ + seite * grad * kPi / 180, r);
            plaetze.push_back(
                {QRectF(c.x() - groesse.width() / 2, c.y() - groesse.height() / 2, groesse.width(), groesse.height()),
                 mc});
        }
        return plaetze;
    }

    Surface& s_;
    const Seitenmasse& m_;
    bool da_ = false, einRing_ = true;
    QString T_;
    QSizeF feld_;
    QRectF mc_;
    double luft_ = 0;
    float aM_ = 0;
    QRectF bereich_;
    std::vector<QRectF> tabellen_;
};

}  // namespace

std::vector<QRectF> Mc_Plaetze(Surface& s) {
    const McPlaetze p(s);
    if (!p.da()) return {};
    // A place off the paper or out of the chart's place is none; where neither is a place (a
    // wheel close under the paper's top, its MC up), the label can stand only in the box of its
    // ink, just outside the outer circle: the head's lines keep clear of those places.
    const std::vector<QRectF> zuerst = p.drin(p.amRingAnfang(6));
    return zuerst.empty() ? p.drin(p.amKreis(6)) : zuerst;
}

std::vector<QRectF> Mc_Orte(Surface& s) {
    const McPlaetze p(s);
    if (!p.da()) return {};
    // (Along the ring a degree apart, as far as "MC" stays by its axis, and out across the ring: as
    // the ring's own search looks for it.)
    std::vector<QRectF> orte;
    for (int grad = 4; grad <= 16; ++grad)
        for (int weiter = 0; weiter < 4; ++weiter)
            for (const std::vector<McPlaetze::Platz>& b :
                 {p.amRingAnfang(static_cast<float>(grad), weiter), p.amKreis(static_cast<float>(grad), weiter)})
                for (const QRectF& r : p.drin(b)) orte.push_back(r);
    return orte;
}

void Print_Spitzentexte(Surface& s, float /*Faktor*/) {
    s.ForeColor(vbBlack);
    for (const Druckseite::Innentext& t : Seite().Innentexte) {
        const QRectF& g = t.grund;
        s.Line(g.left(), g.top(), g.right(), g.bottom(), vbWhite, morvalen::platform::Surface::BoxFilled);
        for (const Druckseite::Textzeile& z : t.zeilen) {
            s.FontName(z.schrift);
            s.FontSize(z.punkte);
            s.FontBold(z.fett);
            s.CurrentX(z.ecke.x());
            s.CurrentY(z.ecke.y());
            s.Print(z.text);
        }
        s.FontBold(false);
    }
    s.FontName(Config_Druckbilder.Fontname_Gradzahl);
    s.FontBold(false);
    for (const Druckseite::Beschriftung& b : Seite().Spitzenbeschriftung) {
        const QRectF& g = b.grund;
        s.Line(g.left(), g.top(), g.right(), g.bottom(), vbWhite, morvalen::platform::Surface::BoxFilled);
        s.FontSize(b.punkte);
        // The text ends where its ground ends; the ground reaches on left of it.
        s.CurrentX(g.right() - s.TextWidth(b.text));
        s.CurrentY(g.top());
        s.Print(b.text);
    }
    s.FontName(Config_Druckbilder.FontName);
    for (const Druckseite::Hausnummerdruck& n : Seite().Nummerndruck) {
        const QRectF& g = n.grund;
        s.Line(g.left(), g.top(), g.right(), g.bottom(), vbWhite, morvalen::platform::Surface::BoxFilled);
        s.FontSize(n.punkte);
        s.CurrentX(n.ecke.x());
        s.CurrentY(n.ecke.y());
        s.Print(n.text);
    }
}

void Print_Aspekte(Surface& s, float /*Faktor*/) {
    const WheelCharts charts = morvalen::wheel::pickWheelCharts();
    s.DrawWidth(Stiftbreite(Config_Druckbilder.Strich_Asp));
    morvalen::wheel::drawAspectLines(s, frameOf(charts), charts, Seite().m.Radius_aussen_klein, 2);
    s.ForeColor(vbBlack);
}

namespace {

// The ground of a point's label reaches on left of its box at the label's height (the label
// stands at the box's foot and left edge), so that a line running up to it ends clear of the first
// digit (streifenLinks); over the ring's other points too, whose glyphs and labels all come after
// the grounds (`punkte`).
void vorLabel(Surface& s, const clPosKreis& ring, std::int16_t k, const std::vector<std::int16_t>& punkte, double links,
              double unten, const QString& label) {
    const double h = s.TextHeight(label);
    // On into the point's own box as well, so that one ground holds the line's end and the label's
    // start (the grounds come before every glyph and label of the ring).
    for (const QRectF& b : streifenGrund(ring, k, QRectF(links - kVorLabel, unten - h, kVorLabel, h), punkte))
        s.Line(b.left(), b.top(), links + kVorLabel, b.bottom(), vbWhite, morvalen::platform::Surface::BoxFilled);
}

// The ground of a point as large as its whole box, over the blank after its label as well: a line
// broken at the ground ends that blank clear of the label, whose last letter's ink may reach the
// end of its width (the leg of a retrograde point's "R"), where the line's end stood against it.
// The blank is the point's own room; no neighbour prints there.
COMMON::Symbol_Feld mitBlank(COMMON::Symbol_Feld f) {
    f.blank = 0;
    return f;
}

// How many orders a crowded ring tries at most (a page of a stellium on the bold layout, which
// tries them all, takes a tenth of a second).
constexpr int kRunden = 96;

struct Gesetzt {
    int p;
    Gesetzter_Punkt g;
};

// One placement of a ring's points, one after the other in a given order, on the ring as it stood
// before: the ring and the pictures placed afterwards, the points as placed, and what reads badly.
struct Setzung {
    clPosKreis ring;
    std::vector<Punktbild> bilder;
    std::vector<Gesetzt> gesetzt;
    std::vector<int> schlecht;
    int fehler = 0;
    // What of it a reader would misread or miss (all but the soft share of Vorab_Fehler).
    int harte = 0;
};

// What reads badly about a point of a placement as soon as it is placed, weighed: its glyph over
// another's most, then its label left off, then by the head's lines, set smaller than 85 % of the
// layout's size, and least its glyph smaller than its label or beyond the ring's reach from its
// point.
// `weich` adds the share that still reads right (the glyph smaller or farther off): a placement with
// nothing else is good enough to keep.
int Vorab_Fehler(const clPosKreis& ring, const Gesetzter_Punkt& g, float grad, const QString& text,
                 int* weich = nullptr) {
    // A box left over another prints its glyph on the other's: worst of all.
    int f = ring.Frei(g.k) ? 0 : 16;
    if (g.label.isEmpty()) return f + (text.isEmpty() ? 0 : 8);
    if (g.stufe < kStufen.back() - 1e-3f) f += 2;
    int w = 0;
    // A glyph smaller than its label's share reads less at a glance.
    if (g.groesse < Seite().m.Objektgroesse * g.stufe * 0.99f) w += 1;
    // Beyond the ring's reach the glyph stands farther from its point than the eye follows at once.
    float xm = 0, ym = 0, x0 = 0, y0 = 0;
    QVariant data;
    ring.Get_Object(g.k, xm, ym, x0, y0, data);
    const float weg = std::remainder(std::atan2(ym, -xm) - grad, kZweiPi);
    // Beyond twice that (a point of the second chart kept from the head's lines) the eye needs its
    // mark to find its point: that reads badly, if less so than a label by the head.
    if (std::abs(weg) > ring.maxShift * ring.Suchweite * kWeiter[2] + 1e-3f)
        f += 3;
    else if (std::abs(weg) > ring.maxShift * ring.Suchweite * kWeiter[1] + 1e-3f)
        w += 3;
    else if (std::abs(weg) > ring.maxShift * ring.Suchweite + 1e-3f)
        w += 1;
    if (imKopf(ring, g.k)) f += 4;
    if (weich) *weich += w;
    return f + w;
}

// What reads badly about the points of a placement: Vorab_Fehler, and a label nearer another
// point's glyph than its own (it reads as that point's), weighed as one by the head.
void bewerten(Setzung& z, const clPosKreis& ring, std::size_t erstesBild, const std::vector<float>& winkel,
              const std::vector<QString>& texte) {
    constexpr double kSpiel = 0.05 * 1440 / 25.4;
    for (std::size_t i = 0; i < z.gesetzt.size(); ++i) {
        const Gesetzt& x = z.gesetzt[i];
        const Punktbild& b = z.bilder[erstesBild + i];
        int w = 0;
        int f = Vorab_Fehler(ring, x.g, winkel[static_cast<size_t>(x.p)], texte[static_cast<size_t>(x.p)], &w);
        if (!b.label.isNull()) {
            const double eigen = abstand(b.label, b.glyphe);
            for (std::size_t j = 0; j < z.bilder.size(); ++j)
                if (j != erstesBild + i && abstand(b.label, z.bilder[j].glyphe) + kSpiel < eigen) {
                    f += 4;
                    break;
                }
        }
        z.fehler += f;
        z.harte += f - w;
        if (f) z.schlecht.push_back(x.p);
    }
}

// The points `ids` of a ring placed at their wheel angles with their labels (Punkt_setzen), each
// picture added to the page's Punktbilder. One after the other, a point placed early takes the place a
// later one of a crowded run needed: where the order by number leaves a label off, smaller, by the
// head or nearer another glyph, it is tried with the labels right of the glyphs first and with
// every label at the smaller size, then the order along the ring either way, the points that read
// badly first and shuffled orders, and the placement that reads best is kept. Where even that sets
// a label of the second chart by the head's lines, the search runs once more with its points
// looking farther along the ring (kWeiter).
std::vector<Gesetzt> ringSetzen(Surface& s, clPosKreis& ring, const std::vector<int>& ids,
                                const std::vector<float>& winkel, const std::vector<QString>& texte, double schrift,
                                float bisInnen) {
    const Seitenmasse& m = Seite().m;
    const clPosKreis vorher = ring;
    const std::vector<Punktbild> bilderVorher = Seite().Punktbilder;
    // A try that has read worse than `grenze` already, point by point, is given up: the points
    // placed later only add to it.
    const auto setzen = [&](const std::vector<int>& reihe, Setzweise weise, int grenze) {
        ring = vorher;
        std::vector<Punktbild> bilder = bilderVorher;
        Setzung z;
        int bisher = 0;
        for (const int p : reihe) {
            const Gesetzter_Punkt g = Punktsetzer(s, ring, static_cast<std::int16_t>(p), winkel[static_cast<size_t>(p)],
                                                  texte[static_cast<size_t>(p)], schrift, bisInnen, true, bilder, weise)
                                          .setzen();
            bisher += Vorab_Fehler(ring, g, winkel[static_cast<size_t>(p)], texte[static_cast<size_t>(p)]);
            if (bisher >= grenze) {
                z.fehler = std::numeric_limits<int>::max();
                break;
            }
            s.FontSize(schrift * g.stufe);
            float xm = 0, ym = 0, x0 = 0, y0 = 0;
            QVariant data;
            ring.Get_Object(g.k, xm, ym, x0, y0, data);
            const Punktbild bild = punktbild(s, static_cast<std::int16_t>(p), g.groesse, g.label, g.daneben);
            const QPointF ecke(m.Mitte_X + x0, m.Mitte_Y + y0);
            bilder.push_back({bild.glyphe.translated(ecke), bild.label.translated(ecke)});
            s.FontSize(schrift);
            z.gesetzt.push_back({p, g});
        }
        if (z.fehler > 0) return z;
        z.ring = ring;
        z.bilder = std::move(bilder);
        bewerten(z, ring, bilderVorher.size(), winkel, texte);
        return z;
    };
    // The search for the best order, the second chart's points looking `weiter`.
    const auto suchen = [&](bool weiter) {
        std::vector<std::vector<int>> versucht{ids};
        Setzung beste = setzen(ids, {false, false, weiter}, std::numeric_limits<int>::max());
        for (const auto& [rechtsZuerst, kleiner] : {std::pair{true, false}, {false, true}, {true, true}}) {
            if (beste.harte == 0) break;
            Setzung z = setzen(ids, {rechtsZuerst, kleiner, weiter}, beste.fehler);
            if (z.fehler < beste.fehler) beste = std::move(z);
        }
        if (beste.harte > 0 && ids.size() > 1) {
            // Along the ring, from the widest gap between two points on, either way.
            std::vector<int> entlang = ids;
            std::sort(entlang.begin(), entlang.end(),
                      [&](int a, int b) { return winkel[static_cast<size_t>(a)] < winkel[static_cast<size_t>(b)]; });
            std::size_t nachLuecke = 0;
            float luecke = -1;
            for (std::size_t i = 0; i < entlang.size(); ++i) {
                const float von = winkel[static_cast<size_t>(entlang[i])];
                const float bis = winkel[static_cast<size_t>(entlang[(i + 1) % entlang.size()])];
                float w = bis - von;
                if (w <= 0) w += kZweiPi;
                if (w > luecke) {
                    luecke = w;
                    nachLuecke = (i + 1) % entlang.size();
                }
            }
            std::rotate(entlang.begin(), entlang.begin() + static_cast<std::ptrdiff_t>(nachLuecke), entlang.end());
            std::vector<std::vector<int>> reihen{entlang, std::vector<int>(entlang.rbegin(), entlang.rend())};
            // A fixed seed: the same chart prints the same page every time.
            std::mt19937 zufall(7);
            for (int runde = 0; runde < kRunden && beste.harte > 0; ++runde) {
                if (reihen.empty()) {
                    // The points that read badly first (every other round shuffled among
                    // themselves), the others in the order of the best placement.
                    std::vector<int> reihe = beste.schlecht;
                    if (runde % 2) std::shuffle(reihe.begin(), reihe.end(), zufall);
                    for (const Gesetzt& x : beste.gesetzt)
                        if (std::find(reihe.begin(), reihe.end(), x.p) == reihe.end()) reihe.push_back(x.p);
                    // Tried before: the rest shuffled as well.
                    if (std::find(versucht.begin(), versucht.end(), reihe) != versucht.end())
                        std::shuffle(reihe.begin() + static_cast<std::ptrdiff_t>(beste.schlecht.size()), reihe.end(),
                                     zufall);
                    reihen.push_back(reihe);
                }
                const std::vector<int> reihe = reihen.front();
                reihen.erase(reihen.begin());
                if (std::find(versucht.begin(), versucht.end(), reihe) != versucht.end()) continue;
                versucht.push_back(reihe);
                for (const auto& [rechtsZuerst, kleiner] :
                     {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
                    // After the first orders the shuffled ones try the smaller size alone, which
                    // gives a crowded ring the most room.
                    if (!kleiner && runde >= 2) continue;
                    Setzung z = setzen(reihe, {rechtsZuerst, kleiner, weiter}, beste.fehler);
                    if (z.fehler < beste.fehler) beste = std::move(z);
                }
            }
        }
        return beste;
    };
    Setzung beste = suchen(false);
    // Where the best order still sets a label of the second chart beside the head's lines, its
    // points look farther along the ring, and the placement that reads better is kept.
    if (bisInnen <= 0 && std::any_of(beste.gesetzt.begin(), beste.gesetzt.end(), [&](const Gesetzt& x) {
            return !x.g.label.isEmpty() && imKopf(beste.ring, x.g.k);
        })) {
        Setzung z = suchen(true);
        if (z.fehler < beste.fehler) beste = std::move(z);
    }
    ring = beste.ring;
    Seite().Punktbilder = beste.bilder;
    std::sort(beste.gesetzt.begin(), beste.gesetzt.end(), [](const Gesetzt& a, const Gesetzt& b) { return a.p < b.p; });
    return beste.gesetzt;
}

// One ring of points: each glyph placed near its true position, joined to it by a connector.
// All connectors come before the glyphs, whose white ground then hides a neighbour's connector
// where it would run through a glyph or its label.
void punkte(Surface& s, const clHoroskop& C, const WheelFrame& f, bool aussen) {
    Druckseite& seite = Seite();
    const Seitenmasse& m = seite.m;
    const clCDruckbilder& L = Config_Druckbilder;
    if (!seite.PosKreis_aussen) seite.PosKreis_aussen = std::make_unique<clPosKreis>();
    if (!seite.PosKreis_innen) seite.PosKreis_innen = std::make_unique<clPosKreis>();
    clPosKreis& ring = aussen ? *seite.PosKreis_aussen : *seite.PosKreis_innen;
    const bool grade = gradeDrucken();
    const RgbColor farbe =
        rgb(aussen ? Config_Farbschema.Farbe_Planetenzus(2, true) : Config_Farbschema.Farbe_Planeten(2, true));
    const int strichGlyphe = Stiftbreite(aussen ? m.Druck_Strich_dick : L.Obj_strich);

    s.DrawWidth(aussen ? Stiftbreite(m.Druck_Strich_duenn) : strichGlyphe);
    s.ForeColor(farbe);
    s.FillColor(farbe);
    s.FontName(L.Fontname_Gradzahl);
    s.FontSize(Lesbar(L.Fontsize_Gradzahl * 1.5));

    // Inside, AC and MC are shown by the axes; outside they are points of the second chart, and
    // its AC and MC only where it has houses (Hat_Punkt).
    const int letzter = aussen ? C.Max_Planet() : C.Max_Planet() - 2;
    std::vector<int> ids;
    for (int p = 1; p <= letzter; ++p)
        if (C.Hat_Punkt(p)) ids.push_back(p);
    std::vector<float> winkel(static_cast<size_t>(letzter) + 1, 0.0f);
    std::vector<QString> texte(static_cast<size_t>(letzter) + 1);
    for (const int p : ids) {
        winkel[static_cast<size_t>(p)] = f.angle(C.Planet_Laenge(p));
        if (grade) texte[static_cast<size_t>(p)] = punktText(C, p);
    }
    s.DrawWidth(Stiftbreite(m.Druck_Strich_duenn));
    const std::vector<Gesetzt> gesetzt =
        ringSetzen(s, ring, ids, winkel, texte, Lesbar(L.Fontsize_Gradzahl * 1.5), aussen ? 0 : m.Radius_innen);
    // The axes' texts with the room left of their first character, where a connector's end would
    // read as a minus sign.
    std::vector<QRectF> achsentexte;
    for (const QRectF& r : seite.Achsentexte) achsentexte.push_back(r.adjusted(-kVorLabel, 0, 0, 0));
    // A mark across the zodiac ring stops at the sign glyphs' ground, and at the rim where a label
    // inside the wheel (a cusp's or an inner point's, each on its ground) stands close by.
    std::vector<QRectF> zeichenUndLabels = seite.Zeichen;
    for (const auto* labels : {&seite.Spitzentexte, &seite.Punktlabels})
        zeichenUndLabels.insert(zeichenUndLabels.end(), labels->begin(), labels->end());
    // Inside, a connector runs past the house numbers as well, set before the points: on the
    // Murmansk radix one ran down the left edge of the 4. It keeps the room left of a number's first
    // digit too, where its end (or the end of its stretch before the number) reads as a minus sign.
    std::vector<QRectF> spitzenUndNummern = seite.Spitzentexte;
    for (const QRectF& r : seite.Hausnummern) spitzenUndNummern.push_back(r.adjusted(-kVorLabel, 0, 0, 0));
    for (const auto& [p, g] : gesetzt) {
        const float a = winkel[static_cast<size_t>(p)];
        s.DrawWidth(Stiftbreite(m.Druck_Strich_duenn));
        s.FontSize(Lesbar(L.Fontsize_Gradzahl * 1.5) * g.stufe);
        float xm = 0, ym = 0, x0 = 0, y0 = 0;
        QVariant data;
        ring.Get_Object(g.k, xm, ym, x0, y0, data);

        // The connector runs from the true position towards the glyph's centre raised by half a
        // digit: inside from the zodiac's inner rim, outside after a mark across the ring, which
        // stops at the sign glyphs' ground.
        QPointF von = f.at(a, m.Radius_aussen_klein);
        float laenge = m.Radius_aussen_klein - m.Radius_Planeten;
        if (aussen) {
            const QPointF rand = f.at(a, m.Radius_aussen);
            morvalen::wheel::lineAround(s, von, rand, zeichenUndLabels, 0.05 * s.TextHeight(QStringLiteral("1")));
            von = rand;
            laenge = (m.Radius_Planeten_zus - m.Radius_aussen) * 0.5f;
        }
        const float tx = m.Mitte_X + xm;
        const float ty = m.Mitte_Y + ym - static_cast<float>(s.TextHeight(QStringLiteral("1"))) / 2;
        float ex = 0, ey = 0;
        if (morvalen::wheel::connectorEnd(static_cast<float>(von.x()), static_cast<float>(von.y()), tx, ty, laenge, ex,
                                          ey)) {
            // Outside, a point near an axis would run its connector through the axis's text
            // beside the outer circle: it stops short of it. Inside it stops at the cusps'
            // labels and goes on beyond them.
            if (aussen) {
                const QPointF ende = morvalen::wheel::stopBefore(von, QPointF(ex, ey), achsentexte);
                if (ende != von) s.Line(von.x(), von.y(), ende.x(), ende.y(), farbe);
            } else {
                morvalen::wheel::lineAround(s, von, QPointF(ex, ey), spitzenUndNummern,
                                            0.05 * s.TextHeight(QStringLiteral("1")));
            }
        }
        s.FontSize(Lesbar(L.Fontsize_Gradzahl * 1.5));
    }

    // Every glyph and label on a ground of its own, as large as its box, so that no aspect line,
    // cusp line or connector drawn before runs through it (the disc under a round glyph leaves
    // the corners of its box open, where Pluto's bar reaches out). The grounds all come first:
    // where two boxes still overlap, a ground never wipes out a glyph already printed.
    std::vector<std::int16_t> boxen;
    for (const auto& [p, g] : gesetzt) boxen.push_back(g.k);
    for (const bool grund : {true, false})
        for (const auto& [p, g] : gesetzt) {
            float xm = 0, ym = 0, x0 = 0, y0 = 0;
            QVariant data;
            ring.Get_Object(g.k, xm, ym, x0, y0, data);
            s.DrawWidth(strichGlyphe);
            s.FontSize(Lesbar(L.Fontsize_Gradzahl * 1.5) * g.stufe);
            if (g.daneben) {
                const Daneben_Feld d = Daneben_Feld_von(s, static_cast<std::int16_t>(p), g.groesse, g.label);
                const double gx = m.Mitte_X + x0 + d.glypheEcke.x(), gy = m.Mitte_Y + y0 + d.glypheEcke.y();
                const double lx = m.Mitte_X + x0 + d.labelEcke.x(), ly = m.Mitte_Y + y0 + d.labelEcke.y();
                const double lh = s.TextHeight(g.label);
                if (grund) {
                    COMMON::Draw_Symbol_Grund(s, d.glyphe, gx, gy);
                    vorLabel(s, ring, g.k, boxen, lx, ly + lh, g.label);
                    if (!aussen)
                        seite.Punktlabels.emplace_back(lx - kVorLabel, ly, kVorLabel + s.TextWidth(g.label), lh);
                    // On to the box's end, over the blank after the label (as mitBlank).
                    s.Line(lx, ly, m.Mitte_X + x0 + d.w, ly + lh, vbWhite, morvalen::platform::Surface::BoxFilled);
                    continue;
                }
                s.CurrentX(gx + d.glyphe.dx);
                s.CurrentY(gy + d.glyphe.dy);
                COMMON::Draw_Symbol_Text(s, static_cast<std::int16_t>(p), static_cast<float>(farbe), g.groesse,
                                         QString());
                s.ForeColor(farbe);
                s.CurrentX(lx);
                s.CurrentY(ly);
                s.Print(g.label);
                continue;
            }
            const COMMON::Symbol_Feld feld = Glyphenfeld(s, static_cast<std::int16_t>(p), g.groesse, g.label);
            if (grund) {
                COMMON::Draw_Symbol_Grund(s, mitBlank(feld), m.Mitte_X + x0, m.Mitte_Y + y0);
                if (!g.label.isEmpty()) {
                    const double unten = m.Mitte_Y + y0 + feld.h, h = s.TextHeight(g.label);
                    vorLabel(s, ring, g.k, boxen, m.Mitte_X + x0, unten, g.label);
                    if (!aussen)
                        seite.Punktlabels.emplace_back(m.Mitte_X + x0 - kVorLabel, unten - h, kVorLabel + feld.w, h);
                }
                continue;
            }
            s.CurrentX(m.Mitte_X + x0 + feld.dx);
            s.CurrentY(m.Mitte_Y + y0 + feld.dy);
            COMMON::Draw_Symbol_Text(s, static_cast<std::int16_t>(p), static_cast<float>(farbe), g.groesse, g.label);
        }
    s.FontSize(Lesbar(L.Fontsize_Gradzahl * 1.5));
}

}  // namespace

void Print_Planeten(Surface& s, float /*Faktor*/) {
    Druckseite& seite = Seite();
    if (!seite.PosKreis_innen) seite.PosKreis_innen = std::make_unique<clPosKreis>();
    seite.PosKreis_innen->Set_Kreis(seite.m.Radius_Planeten, seite.m.Radius_Haeuser);
    const WheelCharts charts = morvalen::wheel::pickWheelCharts();
    if (charts.inner) punkte(s, *charts.inner, frameOf(charts), false);
}

void Print_Planeten_zus(Surface& s, float /*Faktor*/) {
    const WheelCharts charts = morvalen::wheel::pickWheelCharts();
    if (charts.outer) punkte(s, *charts.outer, frameOf(charts), true);
}

}  // namespace Print
