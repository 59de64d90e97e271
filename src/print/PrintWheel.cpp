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
#include "print/Kreisdruck.h"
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

bool imKopf(const clPosKreis& ring, std::int16_t k) { return imKopf(ringfeld(ring, k)); }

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
    // A point's glyph by its strokes, which the eye measures from; the second chart's AC and MC by
    // the ink of their capitals, printed in the current font from the glyph's origin.
    QRectF tinte = COMMON::Tintenfeld(Symbol, Groesse);
    if (Symbol == 15 || Symbol == 16) tinte = s.TextInk(Symbol == 15 ? QStringLiteral("AC") : QStringLiteral("MC"));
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
    // clear of the neighbours only, and the first free place at all; each that keeps the ring's
    // points' order (inDerReihe), and each at all.
    std::array<Fund, 4> fund, locker;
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
    // What a point's glyph is read by (the axes' arms, the tables) and the wheel angle of its point:
    // its glyph stands only where it reads as that point's. Anywhere without.
    const morvalen::wheel::Leseumfeld* lese = nullptr;
    float punkt = 0;
    // How far along the ring from its point the glyph may stand (radians).
    double reichweite = morvalen::wheel::kLeseWeiteGrad * kPi / 180;
    // The glyphs of the ring set before it: their points' wheel angles and those of the middles of
    // their ink. A place that sets the glyph out of their points' order is taken only where the
    // search finds none that keeps it as near.
    const std::vector<std::pair<double, double>>* reihe = nullptr;
    std::vector<Suche> suchen;
};

double winkelDerTinte(const QRectF& tinte);
bool reiheVerkehrt(double a, double stehtA, double b, double stehtB);

// Whether the candidate's glyph, the top-left corner of its box at `ecke`, keeps the order of the
// ring's points with the glyphs set before it.
bool inDerReihe(const Platzsuche& such, const QPointF& ecke) {
    if (!such.kandidat || !such.reihe || such.reihe->empty()) return true;
    const double steht = winkelDerTinte(such.kandidat->glyphe.translated(ecke));
    return std::none_of(such.reihe->begin(), such.reihe->end(), [&](const std::pair<double, double>& x) {
        return reiheVerkehrt(x.first, x.second, such.punkt, steht);
    });
}

// Whether the candidate's glyph, the top-left corner of its box at `ecke`, reads as its own
// point's: no axis between it and its longitude, no table on the way, within a label's reach of
// it. A glyph beyond an axis reads as a point of another house; one farther along the ring, as a
// point where it stands, however its connector runs.
bool liestAlsPunkt(const Platzsuche& such, const QPointF& ecke) {
    if (!such.kandidat || !such.lese) return true;
    return morvalen::wheel::liestAlsGlyphe(*such.lese, such.punkt, such.reichweite,
                                           such.kandidat->glyphe.translated(ecke));
}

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
           !(such.naeherMeiden && fremdNaeher(such, ringfeld(ring, k).topLeft())) &&
           (!such.erlaubt || such.erlaubt(ringfeld(ring, k))) && liestAlsPunkt(such, ringfeld(ring, k).topLeft());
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
        Suche neu{Symbol, Grad, breite, hoehe, ende, glyphe, label, {}, {}};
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
                    if ((such.erlaubt && !such.erlaubt(box)) || !liestAlsPunkt(such, box.topLeft())) continue;
                    const bool kopf = imKopf(box), naeher = fremdNaeher(such, box.topLeft());
                    const bool passt[4] = {!kopf && !naeher, !kopf, !naeher, true};
                    const bool reihe = inDerReihe(such, box.topLeft());
                    for (int i = 0; i < 4; ++i) {
                        if (passt[i] && !neu.locker[static_cast<size_t>(i)].da)
                            neu.locker[static_cast<size_t>(i)] = {true, a, r, k};
                        if (passt[i] && reihe && !neu.fund[static_cast<size_t>(i)].da)
                            neu.fund[static_cast<size_t>(i)] = {true, a, r, k};
                    }
                }
                if (neu.fund[0].da) break;
            }
        such.suchen.push_back(neu);
        suche = such.suchen.end() - 1;
    }
    const auto stufe = static_cast<size_t>((such.kopfMeiden ? 0 : 2) + (such.naeherMeiden ? 0 : 1));
    const auto inReichweite = [&](const Fund& x) {
        return x.da && x.schritt <= std::lround(kSeitenschritte * ring.Suchweite * such.weite);
    };
    const Fund& f = inReichweite(suche->fund[stufe]) ? suche->fund[stufe] : suche->locker[stufe];
    if (!inReichweite(f)) return 0;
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
                float bisInnen, bool daneben, const std::vector<Punktbild>& vorher, Setzweise weise,
                const morvalen::wheel::Leseumfeld* lese = nullptr,
                const std::vector<std::pair<double, double>>* reihe = nullptr)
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
        such_.lese = lese;
        such_.reihe = reihe;
        such_.punkt = Grad;
        if (!such_.weise.nurKleiner) stufen_.push_back({kStufen.front(), kStufen.front()});
        stufen_.push_back({kStufen.back(), kStufen.back()});
        for (const float glyphe : kKleinereGlyphen) stufen_.push_back({kStufen.back(), glyphe});
    }

    Gesetzter_Punkt setzen() {
        // (bisInnen is 0 for the outer ring.)
        const float weitest = bisInnen_ > 0 ? kWeiter[1] : kWeiter[such_.weise.weiter ? 3 : 2];
        such_.hoechsteWeite = weitest;
        // First the places where the glyph reads as its point's (lese): off the head's lines, or on
        // its own longitude farther along the ring with its label. Where the ring has none, the
        // crowded ring's places as they come, rather than a label by the head's lines or left out.
        if (such_.lese) {
            for (const Anspruch& a : kAnsprueche)
                if (a.weiter <= weitest && a.kopfMeiden && mitAnspruch(a)) return fertig();
            if (aufDerLaengeLesbar(true)) return fertig();
            // The glyph alone rather than standing where it reads as another point's: the table of
            // points gives its degree. Within its reach at the layout's size or smaller, else on
            // its own longitude.
            if (alleinLesbar() || aufDerLaengeLesbar(false)) {
                labelDazu();
                return fertig();
            }
            if (kleinerLesbar()) return fertig();
            // Farther along the ring, joined to its point by its connector, rather than across an
            // axis from it.
            such_.reichweite = kPi;
            such_.suchen.clear();
            for (const Anspruch& a : kAnsprueche)
                if (a.weiter <= weitest && a.kopfMeiden && mitAnspruch(a)) return fertig();
            such_.lese = nullptr;
            such_.suchen.clear();
        }
        for (const Anspruch& a : kAnsprueche)
            if (a.weiter <= weitest && mitAnspruch(a)) return fertig();
        such_.naeherMeiden = false;
        such_.weite = 1;
        kleinerOderAllein();
        if (g_.label.isEmpty()) {
            such_.naeherMeiden = true;
            labelDazu();
        }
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

    // The glyph alone at share `stufe` of the layout's size.
    void allein(float stufe) {
        g_ = {0, basis_ * stufe, stufe, QString()};
        s_.FontSize(schrift_ * stufe);
        such_.kandidat = punktbild(s_, Symbol_, g_.groesse, g_.label, false);
    }

    // The glyph alone at one of the glyph's sizes, where the ring's own placement or the search
    // along and across it within the point's reach finds a place off the head's lines that reads
    // as its point's and is clear of the other points; false, the ring as it was, where none does.
    bool alleinLesbar() {
        such_.kopfMeiden = true;
        such_.naeherMeiden = true;
        such_.weite = such_.hoechsteWeite;
        for (const Masse mass : stufen_) {
            allein(mass.glyphe);
            g_.k = Add_Printer_Object(s_, ring_, Symbol_, Grad_, g_.label, true, g_.groesse);
            if (frei(such_, ring_, g_.k)) return true;
            ring_.Entferne_Letztes();
            g_.k = freierPlatz(such_, s_, ring_, Symbol_, Grad_, g_.label, g_.groesse, suchEnde());
            if (g_.k) return true;
        }
        // A glyph without a label may stand beside the head's lines (it does not read as part of
        // one, as a degree would), off their ink.
        such_.kopfMeiden = false;
        such_.suchen.clear();
        such_.erlaubt = [](const QRectF& box) {
            const QRectF luft = box.adjusted(-20, -20, 20, 20);
            const std::vector<QRectF>& kopf = Seite().Kopftexte;
            return std::none_of(kopf.begin(), kopf.end(), [&](const QRectF& r) { return r.intersects(luft); });
        };
        bool platz = false;
        for (const Masse mass : stufen_) {
            allein(mass.glyphe);
            g_.k = freierPlatz(such_, s_, ring_, Symbol_, Grad_, g_.label, g_.groesse, suchEnde());
            platz = g_.k != 0;
            if (platz) break;
        }
        such_.erlaubt = nullptr;
        such_.suchen.clear();
        such_.kopfMeiden = true;
        return platz;
    }

    // The glyph placed alone (g_) takes its label under it or right of it after all, at the
    // layout's size or a little smaller, where the box of both, the glyph where it stands, is free,
    // within its ring, off the head's lines, reading as its point's and clear of the other points:
    // its own place may have room the search along and across the ring stepped past.
    void labelDazu() {
        // (Not the second chart's "AC" and "MC", letters whose box stands wider than their ink.)
        if (Text_.isEmpty() || !such_.kandidat || Symbol_ > 14) return;
        const Seitenmasse& m = Seite().m;
        const Gesetzter_Punkt allein = g_;
        const std::optional<Punktbild> alleinBild = such_.kandidat;
        const QPointF glyphe = ringfeld(ring_, allein.k).topLeft() + alleinBild->glyphe.center();
        const clPosKreis vorher = ring_;
        ring_.Entferne_Letztes();
        const float rBeg = ring_.Anfang(), rEnd = ring_.Ende(), ende = suchEnde();
        const float richtung = ende < rBeg ? -1.0f : 1.0f;
        for (const float stufe : kStufen)
            for (const bool daneben : {false, true}) {
                groesse({stufe, allein.stufe});
                if (g_.groesse != allein.groesse) continue;
                QSizeF feld;
                if (daneben) {
                    const Daneben_Feld d = Daneben_Feld_von(s_, Symbol_, g_.groesse, Text_);
                    feld = QSizeF(d.w, d.h);
                } else {
                    const COMMON::Symbol_Feld f = Glyphenfeld(s_, Symbol_, g_.groesse, Text_);
                    feld = QSizeF(f.w, f.h);
                }
                such_.kandidat = punktbild(s_, Symbol_, g_.groesse, Text_, daneben);
                QPointF mitte = glyphe - such_.kandidat->glyphe.center() +
                                QPointF(feld.width() / 2, feld.height() / 2) - QPointF(m.Mitte_X, m.Mitte_Y);
                // Within the ring, from its start on to where it ends: by the box's nearest and
                // farthest points from the wheel's middle, not by its half diagonal all round as
                // the search steps, which keeps a wide box at the top of the wheel off the place
                // its glyph alone has. A box a hair beyond either moves in by that hair, glyph and
                // label, half a millimetre at most.
                const auto naechstFernst = [&](const QPointF& c) {
                    const double nx = std::clamp(0.0, c.x() - feld.width() / 2, c.x() + feld.width() / 2);
                    const double ny = std::clamp(0.0, c.y() - feld.height() / 2, c.y() + feld.height() / 2);
                    return std::pair{std::hypot(nx, ny), std::hypot(std::abs(c.x()) + feld.width() / 2,
                                                                    std::abs(c.y()) + feld.height() / 2)};
                };
                const double innen = std::min(rBeg, ende), aussen = std::max(rBeg, ende);
                {
                    const auto [naechst, fernst] = naechstFernst(mitte);
                    const double hinaus = std::max(0.0, innen - naechst) - std::max(0.0, fernst - aussen);
                    constexpr double kHaar = 0.5 * 1440 / 25.4;
                    if (std::abs(hinaus) > kHaar) continue;
                    mitte *= 1 + hinaus / std::hypot(mitte.x(), mitte.y());
                    const auto [n2, f2] = naechstFernst(mitte);
                    if (n2 < innen - 0.5 || f2 > aussen + 0.5) continue;
                }
                const float r = static_cast<float>(std::hypot(mitte.x(), mitte.y()));
                const float a = static_cast<float>(std::atan2(mitte.y(), -mitte.x()));
                const float h = static_cast<float>(std::hypot(feld.width(), feld.height()) / 2);
                ring_.Set_Kreis(r - richtung * h, ende);
                const std::int16_t k =
                    ring_.Add_Object(a, static_cast<float>(feld.width()), static_cast<float>(feld.height()), false,
                                     QVariant(static_cast<int>(Symbol_)));
                ring_.Set_Kreis(rBeg, rEnd);
                if (frei(such_, ring_, k)) {
                    g_.k = k;
                    g_.daneben = daneben;
                    return;
                }
                ring_.Entferne_Letztes();
            }
        ring_ = vorher;
        g_ = allein;
        such_.kandidat = alleinBild;
        s_.FontSize(schrift_ * allein.stufe);
    }

    // The point on its own longitude (aufDerLaenge) at one of the layout's sizes, with its label or
    // its glyph alone, where that finds a place free of every box, off the head's lines, reading
    // as its point's and clear of the other points; false, the ring as it was, where none does.
    bool aufDerLaengeLesbar(bool mitLabel) {
        if (mitLabel && Text_.isEmpty()) return false;
        const Seitenmasse& m = Seite().m;
        const bool naeher = such_.naeherMeiden;
        such_.naeherMeiden = true;
        for (const Masse mass : stufen_) {
            if (mitLabel)
                groesse(mass);
            else
                allein(mass.glyphe);
            const COMMON::Symbol_Feld f = Glyphenfeld(s_, Symbol_, g_.groesse, g_.label);
            const QPointF versatz = such_.kandidat->glyphe.center() - QPointF(f.w / 2, f.h / 2);
            const auto gut = [&](const QRectF& box) {
                return !imKopf(box) && liestAlsPunkt(such_, box.topLeft()) && !fremdNaeher(such_, box.topLeft());
            };
            ring_.Annehmen = [&](float x0, float y0) { return gut(QRectF(m.Mitte_X + x0, m.Mitte_Y + y0, f.w, f.h)); };
            g_.k = ring_.Add_Object_auf_Laenge(Grad_, f.w, f.h, suchEnde(), {}, QVariant(static_cast<int>(Symbol_)),
                                               static_cast<float>(versatz.x()), static_cast<float>(versatz.y()));
            ring_.Annehmen = nullptr;
            if (ring_.Frei(g_.k) && gut(ringfeld(ring_, g_.k))) {
                such_.naeherMeiden = naeher;
                return true;
            }
            ring_.Entferne_Letztes();
        }
        such_.naeherMeiden = naeher;
        return false;
    }

    // The glyph alone smaller still, at the sizes it takes among the house numbers, on its own
    // longitude or within its reach, where it reads as its point's: rather than farther along the
    // ring, where it reads as a point where it stands. (At the smallest its box is some 1.8 mm high
    // on the "Mini" layout's wheel, about the line of a label at the smallest size one is set.)
    bool kleinerLesbar() {
        const std::vector<Masse> vorher = stufen_;
        stufen_.clear();
        for (const float glyphe : kInnenStufen)
            if (glyphe < kKleinereGlyphen.back()) stufen_.push_back({kStufen.back(), glyphe});
        const bool platz = aufDerLaengeLesbar(false) || alleinLesbar();
        stufen_ = vorher;
        return platz;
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

void Print_Kreis(Surface& s, float /*Faktor*/) {
    // "MC" keeps to the limits Mc_Orte judges its places by.
    Kreisdruck(s, {kMcReichweite, kMcWinkel * 180 / kPi}).zeichnen();
}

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
                !morvalen::wheel::laeuftDurch(b.adjusted(-luft_, -luft_, luft_, luft_), innen, aussen) &&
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

// How far along the ring from a glyph read as another point's its neighbours may give up their
// degrees to make room for it: its own reach (kLeseWeiteGrad) and the width of a neighbour's box.
constexpr double kNachbarnWeit = 40 * kPi / 180;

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
    // Its glyphs that do not read as their points' (an axis between, or beyond a label's reach).
    int fremd = 0;
    // The pairs of its glyphs standing in the reverse order of their points (reiheVerkehrt).
    int verkehrt = 0;
    // Its labels that stand, by the lines of type of labels and glyphs, nearer another glyph than
    // their own (not weighed: a place kept only where it adds none).
    int zeilen = 0;
    // Its glyphs set smaller than their labels' share: a small glyph beside another's label draws
    // the eye less than that label's own (not weighed: a placement for the points' order is kept
    // only where it sets no more of them).
    int kleiner = 0;
    // Which of two placements reads better: the one with fewer glyphs read as other points' (a
    // planet read in the wrong house or at the wrong place misleads more than any number of degrees
    // left to the table of points), then the one that reads worse in less (fehler), then the one
    // with fewer glyphs out of their points' order (their connectors cross, and each glyph reads as
    // the other's point).
    std::array<int, 3> guete() const { return {fremd, fehler, verkehrt}; }
    // The same for placements kept in their points' order: what a reader misreads or misses
    // first, glyphs out of order before what still reads right (a glyph a little beyond the ring's
    // reach from its point).
    std::array<int, 3> reihenguete() const { return {harte, fremd, verkehrt}; }
};

// Points closer than this along the ring have no order a reader sees (a fraction of a tenth of a
// millimetre on the ring); glyphs within this of each other's longitude stand side by side or one
// beyond the other, their order only that of their shapes. Farther than a quarter of the ring
// apart, two points have no order along it at all.
constexpr double kOhneReihe = 0.2 * kPi / 180;
constexpr double kNebeneinander = 0.25 * kPi / 180;
constexpr double kReiheWeit = kPi / 2;

// The wheel angle at which the middle of a glyph's ink stands, seen from the wheel's middle.
double winkelDerTinte(const QRectF& tinte) {
    const Seitenmasse& m = Seite().m;
    return std::atan2(tinte.center().y() - m.Mitte_Y, m.Mitte_X - tinte.center().x());
}

// Whether two glyphs of a ring, standing at wheel angles `stehtA` and `stehtB`, stand in the
// reverse order of their points at `a` and `b`.
bool reiheVerkehrt(double a, double stehtA, double b, double stehtB) {
    const double punkte = std::remainder(b - a, 2 * static_cast<double>(kPi));
    const double stehen = std::remainder(stehtB - stehtA, 2 * static_cast<double>(kPi));
    if (std::abs(punkte) <= kOhneReihe || std::abs(punkte) >= kReiheWeit || std::abs(stehen) >= kReiheWeit)
        return false;
    return (punkte > 0) != (stehen > 0) && std::abs(stehen) > kNebeneinander;
}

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

// The line of type a text's ink stands on: `oben` and `unten` of its ink's height above and
// below it.
QRectF zeile(const QRectF& tinte, double oben, double unten) {
    return tinte.adjusted(0, -oben * tinte.height(), 0, unten * tinte.height());
}
// That of point `p`'s glyph (punktbild): a glyph's ink is reckoned as the middle three fifths of
// its box; "AC" and "MC" (15, 16) are measured by their letters' ink.
QRectF glyphenzeile(const QRectF& tinte, int p) {
    return p == 15 || p == 16 ? tinte : zeile(tinte, 0.2 / 0.6, 0.2 / 0.6);
}

// Whether a point's glyph, its ink at `tinte`, reads as the point's at wheel angle `punkt`: no
// axis between, no table on the way, within a label's reach.
bool liestAlsSeins(const morvalen::wheel::Leseumfeld& lese, double punkt, const QRectF& tinte) {
    return morvalen::wheel::liestAlsGlyphe(lese, punkt, morvalen::wheel::kLeseWeiteGrad * kPi / 180, tinte);
}

// What reads badly about the points of a placement: a glyph that does not read as its point's
// (lese), Vorab_Fehler, a label nearer another point's glyph than its own (it reads as that
// point's), weighed as one by the head, and glyphs out of their points' order.
void bewerten(Setzung& z, const clPosKreis& ring, std::size_t erstesBild, const std::vector<float>& winkel,
              const std::vector<QString>& texte, const morvalen::wheel::Leseumfeld& lese) {
    constexpr double kSpiel = 0.05 * 1440 / 25.4;
    for (std::size_t i = 0; i < z.gesetzt.size(); ++i) {
        const Gesetzt& x = z.gesetzt[i];
        const Punktbild& b = z.bilder[erstesBild + i];
        int w = 0;
        int f = Vorab_Fehler(ring, x.g, winkel[static_cast<size_t>(x.p)], texte[static_cast<size_t>(x.p)], &w);
        if (!b.label.isNull()) {
            // By their ink, and (counted apart) by the lines of type they stand on: a glyph over or
            // under a label, clear of its ink, may stand as near its line as its own glyph beside it.
            const QRectF labelZeile = zeile(b.label, 0.24 / 0.56, 0.20 / 0.56);
            const QRectF eigeneZeile = glyphenzeile(b.glyphe, x.p);
            const double eigen = abstand(b.label, b.glyphe), eigenZeile = abstand(labelZeile, eigeneZeile);
            for (std::size_t j = 0; j < z.bilder.size(); ++j) {
                if (j == erstesBild + i) continue;
                const int q = j >= erstesBild ? z.gesetzt[j - erstesBild].p : 0;
                if (abstand(labelZeile, glyphenzeile(z.bilder[j].glyphe, q)) + kSpiel < eigenZeile) {
                    ++z.zeilen;
                    break;
                }
            }
            for (std::size_t j = 0; j < z.bilder.size(); ++j)
                if (j != erstesBild + i && abstand(b.label, z.bilder[j].glyphe) + kSpiel < eigen) {
                    f += 4;
                    break;
                }
        }
        if (x.g.groesse < Seite().m.Objektgroesse * x.g.stufe * 0.99f) ++z.kleiner;
        const bool fremd = !liestAlsSeins(lese, winkel[static_cast<size_t>(x.p)], b.glyphe);
        z.fremd += fremd ? 1 : 0;
        z.fehler += f;
        z.harte += f - w;
        // A glyph read as another point's first: the others give way to it.
        if (fremd)
            z.schlecht.insert(z.schlecht.begin() + z.fremd - 1, x.p);
        else if (f)
            z.schlecht.push_back(x.p);
    }
    // The glyphs out of their points' order, each pair once.
    for (std::size_t i = 0; i < z.gesetzt.size(); ++i)
        for (std::size_t j = i + 1; j < z.gesetzt.size(); ++j) {
            const int p = z.gesetzt[i].p, q = z.gesetzt[j].p;
            if (!reiheVerkehrt(winkel[static_cast<size_t>(p)], winkelDerTinte(z.bilder[erstesBild + i].glyphe),
                               winkel[static_cast<size_t>(q)], winkelDerTinte(z.bilder[erstesBild + j].glyphe)))
                continue;
            ++z.verkehrt;
        }
}

// The points `ids` of a ring placed at their wheel angles with their labels (Punkt_setzen), each
// picture added to the page's Punktbilder. One after the other, a point placed early takes the place a
// later one of a crowded run needed: where the order by number leaves a label off, smaller, by the
// head or nearer another glyph, it is tried with the labels right of the glyphs first and with
// every label at the smaller size, then the order along the ring either way, the points that read
// badly first and shuffled orders, and the placement that reads best is kept. Where that leaves
// glyphs in the reverse order of their points, the ring is set again keeping each glyph in its
// points' order as it goes, and such a placement is kept where a reader misreads or misses no more
// in it. Where even that sets a label of the second chart by the head's lines, the search runs
// once more with its points looking farther along the ring (kWeiter).
std::vector<Gesetzt> ringSetzen(Surface& s, clPosKreis& ring, const std::vector<int>& ids,
                                const std::vector<float>& winkel, const std::vector<QString>& texte, double schrift,
                                float bisInnen, const morvalen::wheel::Leseumfeld& lese) {
    const Seitenmasse& m = Seite().m;
    const clPosKreis vorher = ring;
    const std::vector<Punktbild> bilderVorher = Seite().Punktbilder;
    const std::size_t erstesBild = bilderVorher.size();
    constexpr std::array<int, 3> kOhneGrenze = {std::numeric_limits<int>::max(), 0, 0};
    // A try that has read as badly as `grenze` already, point by point, is given up: the points
    // placed later only add to it. With `inReihe` each glyph reads as its point's only where it
    // passes no glyph set before it for a point on the other side of its own: the middle of that
    // glyph's ink stands between them like an axis, and the try is weighed by what a reader
    // misreads or misses (Setzung::reihenguete).
    // The points of `ohneGrad` are set as their glyphs alone, giving up their degrees (the table of
    // points has them) to make room for a neighbour's glyph.
    static const QString kOhneText;
    const auto setzen = [&](const std::vector<int>& reihe, Setzweise weise, bool inReihe, std::array<int, 3> grenze,
                            const std::vector<int>& ohneGrad = {}) {
        ring = vorher;
        std::vector<Punktbild> bilder = bilderVorher;
        Setzung z;
        std::array<int, 3> bisher{};
        morvalen::wheel::Leseumfeld umfeld = lese;
        // The ring's glyphs set so far: their points and where their ink stands.
        std::vector<std::pair<double, double>> davor;
        for (const int p : reihe) {
            const double a = winkel[static_cast<size_t>(p)];
            umfeld.arme = lese.arme;
            if (inReihe)
                for (std::size_t i = 0; i < z.gesetzt.size(); ++i) {
                    const double zuPunkt = std::remainder(winkel[static_cast<size_t>(z.gesetzt[i].p)] - a, 2 * kPi);
                    const double steht = winkelDerTinte(bilder[erstesBild + i].glyphe);
                    const double zuGlyphe = std::remainder(steht - a, 2 * kPi);
                    // (A glyph already beyond this point's longitude leaves it no side to keep.)
                    if (std::abs(zuPunkt) > kOhneReihe && std::abs(zuPunkt) < kReiheWeit &&
                        (zuPunkt > 0) == (zuGlyphe > 0))
                        umfeld.arme.push_back(steht);
                }
            const bool ohne = std::find(ohneGrad.begin(), ohneGrad.end(), p) != ohneGrad.end();
            const Gesetzter_Punkt g = Punktsetzer(s, ring, static_cast<std::int16_t>(p), winkel[static_cast<size_t>(p)],
                                                  ohne ? kOhneText : texte[static_cast<size_t>(p)], schrift, bisInnen,
                                                  true, bilder, weise, &umfeld, &davor)
                                          .setzen();
            int weich = 0;
            bisher[0] += Vorab_Fehler(ring, g, winkel[static_cast<size_t>(p)], texte[static_cast<size_t>(p)], &weich);
            if (inReihe) bisher[0] -= weich;
            s.FontSize(schrift * g.stufe);
            float xm = 0, ym = 0, x0 = 0, y0 = 0;
            QVariant data;
            ring.Get_Object(g.k, xm, ym, x0, y0, data);
            const Punktbild bild = punktbild(s, static_cast<std::int16_t>(p), g.groesse, g.label, g.daneben);
            const QPointF ecke(m.Mitte_X + x0, m.Mitte_Y + y0);
            bilder.push_back({bild.glyphe.translated(ecke), bild.label.translated(ecke)});
            s.FontSize(schrift);
            if (!liestAlsSeins(lese, a, bilder.back().glyphe)) ++bisher[1];
            const double steht = winkelDerTinte(bilder.back().glyphe);
            for (std::size_t i = 0; i < z.gesetzt.size(); ++i)
                if (reiheVerkehrt(winkel[static_cast<size_t>(z.gesetzt[i].p)],
                                  winkelDerTinte(bilder[erstesBild + i].glyphe), a, steht))
                    ++bisher[2];
            // Outside the order kept, glyphs read as other points' weigh first (Setzung::guete).
            if ((inReihe ? bisher : std::array<int, 3>{bisher[1], bisher[0], bisher[2]}) >= grenze) {
                z.fehler = z.harte = z.fremd = std::numeric_limits<int>::max();
                return z;
            }
            z.gesetzt.push_back({p, g});
            davor.emplace_back(a, steht);
        }
        z.ring = ring;
        z.bilder = std::move(bilder);
        bewerten(z, ring, erstesBild, winkel, texte, lese);
        return z;
    };
    // The order along the ring, from the widest gap between two points on.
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
    if (!entlang.empty())
        std::rotate(entlang.begin(), entlang.begin() + static_cast<std::ptrdiff_t>(nachLuecke), entlang.end());
    // The search for the best order, the second chart's points looking `weiter`.
    const auto suchen = [&](bool weiter) {
        const auto grenze = [](const Setzung& z) { return std::array<int, 3>{z.fremd, z.fehler, 0}; };
        const auto besser = [](const Setzung& a, const Setzung& b) {
            return std::pair{a.fremd, a.fehler} < std::pair{b.fremd, b.fehler};
        };
        std::vector<std::vector<int>> versucht{ids};
        Setzung beste = setzen(ids, {false, false, weiter}, false, kOhneGrenze);
        for (const auto& [rechtsZuerst, kleiner] : {std::pair{true, false}, {false, true}, {true, true}}) {
            if (beste.harte == 0 && beste.fremd == 0) break;
            Setzung z = setzen(ids, {rechtsZuerst, kleiner, weiter}, false, grenze(beste));
            if (besser(z, beste)) beste = std::move(z);
        }
        if ((beste.harte > 0 || beste.fremd > 0) && ids.size() > 1) {
            // Along the ring either way.
            std::vector<std::vector<int>> reihen{entlang, std::vector<int>(entlang.rbegin(), entlang.rend())};
            // A fixed seed: the same chart prints the same page every time.
            std::mt19937 zufall(7);
            for (int runde = 0; runde < kRunden && (beste.harte > 0 || beste.fremd > 0); ++runde) {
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
                    Setzung z = setzen(reihe, {rechtsZuerst, kleiner, weiter}, false, grenze(beste));
                    if (besser(z, beste)) beste = std::move(z);
                }
            }
        }
        // A glyph that still reads as another point's has no place by its own point while its
        // neighbours keep their degrees: it is set first, and its neighbours, the nearest first,
        // one more at a time, give up their degrees until it reads as its own (at the layout's
        // size, then all at the smaller). The degrees left out weigh less than the glyph read
        // wrongly; the first set that gives it a place is kept, its fewest degrees.
        const std::vector<int> fremde(beste.schlecht.begin(), beste.schlecht.begin() + beste.fremd);
        const auto nochFremd = [&](int p) {
            const auto bis = beste.schlecht.begin() + beste.fremd;
            return std::find(beste.schlecht.begin(), bis, p) != bis;
        };
        for (const int p : fremde) {
            if (ids.size() < 2 || !nochFremd(p)) continue;
            const double a = winkel[static_cast<size_t>(p)];
            const auto fern = [&](int q) {
                return std::abs(std::remainder(winkel[static_cast<size_t>(q)] - a, 2 * kPi));
            };
            std::vector<int> nahe;
            for (const int q : entlang)
                if (q != p && fern(q) < kNachbarnWeit) nahe.push_back(q);
            std::stable_sort(nahe.begin(), nahe.end(), [&](int x, int y) { return fern(x) < fern(y); });
            std::vector<int> reihe{p};
            for (const int q : entlang)
                if (q != p) reihe.push_back(q);
            for (std::size_t n = 1; n <= nahe.size() && nochFremd(p); ++n) {
                const std::vector<int> ohne(nahe.begin(), nahe.begin() + static_cast<std::ptrdiff_t>(n));
                for (const bool kleiner : {false, true}) {
                    Setzung z = setzen(reihe, {false, kleiner, weiter}, false, grenze(beste), ohne);
                    if (besser(z, beste)) beste = std::move(z);
                }
            }
        }
        // Glyphs still out of their points' order: the ring set again with every glyph kept in
        // its points' order as it goes (a glyph takes no place beyond one set before for a point
        // on the other side of its own), by number and along the ring either way, each way of
        // setting. Such a placement is kept where a reader misreads or misses no more in it
        // (Vorab_Fehler's hard share, labels nearer other glyphs), no more glyphs read as other
        // points', no more labels nearer another glyph by the lines of type and no more glyphs set
        // smaller, and fewer pairs stand out of order: before what still reads right.
        for (const std::vector<int>& reihe : {ids, entlang, std::vector<int>(entlang.rbegin(), entlang.rend())})
            for (const auto& [rechtsZuerst, kleiner] :
                 {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
                if (beste.verkehrt == 0) break;
                Setzung z = setzen(reihe, {rechtsZuerst, kleiner, weiter}, true, beste.reihenguete());
                if (z.reihenguete() < beste.reihenguete() && z.fremd <= beste.fremd && z.zeilen <= beste.zeilen &&
                    z.kleiner <= beste.kleiner)
                    beste = std::move(z);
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
        if (std::pair{z.fremd, z.fehler} < std::pair{beste.fremd, beste.fehler}) beste = std::move(z);
    }
    ring = beste.ring;
    Seite().Punktbilder = beste.bilder;
    std::sort(beste.gesetzt.begin(), beste.gesetzt.end(), [](const Gesetzt& a, const Gesetzt& b) { return a.p < b.p; });
    return beste.gesetzt;
}

// One ring of points: each glyph placed near its true position, joined to it by a connector.
// All connectors come before the glyphs, whose white ground then hides a neighbour's connector
// where it would run through a glyph or its label.
void punkte(Surface& s, const clHoroskop& C, const WheelCharts& charts, bool aussen) {
    const WheelFrame f = frameOf(charts);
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
    // Each glyph reads as its point's: no axis between them, within reach of it, no table on the way.
    morvalen::wheel::Leseumfeld lese{QPointF(m.Mitte_X, m.Mitte_Y), m.Radius_aussen, {}, {}, tabellen(), {}};
    if (charts.inner && hasHouses(*charts.inner)) lese.arme = achsenArme(charts);
    const std::vector<Gesetzt> gesetzt =
        ringSetzen(s, ring, ids, winkel, texte, Lesbar(L.Fontsize_Gradzahl * 1.5), aussen ? 0 : m.Radius_innen, lese);
    for (const Gesetzt& x : gesetzt)
        if (ring.Auf_Laenge(x.g.k)) ++clPosKreis::Gesetzt_auf_Laenge;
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
    if (charts.inner) punkte(s, *charts.inner, charts, false);
}

void Print_Planeten_zus(Surface& s, float /*Faktor*/) {
    const WheelCharts charts = morvalen::wheel::pickWheelCharts();
    if (charts.outer) punkte(s, *charts.outer, charts, true);
}

}  // namespace Print
