#pragma once
// What the printed wheel's frame (Kreisdruck), its points and the checks of its labels' places
// share: the wheel's angles and arms on the page, the tables beside it, the ground a label
// printed inside the rim keeps, the axes' font and the box of the MC's label.
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "config/clCDruckbilder.h"
#include "config/clCHoroskopart.h"
#include "horoscope/clHoroskop.h"
#include "platform/widgets/Surface.h"
#include "print/Print.h"
#include "print/PrintIntern.h"
#include "wheel/WheelParts.h"

namespace Print {

using morvalen::wheel::WheelCharts;
using morvalen::wheel::WheelFrame;

constexpr float kPi = 3.141592654f;
constexpr float kZweiPi = 6.2831855f;  // 2 pi in single precision: the wrap test
constexpr double kZweiPiGenau = 6.283185308;

inline WheelFrame frameOf(const WheelCharts& c) {
    const Seitenmasse& m = Seite().m;
    return {QPointF(m.Mitte_X, m.Mitte_Y), c.reference};
}

// The wheel angles of the axes' four arms (AC, MC, DC, IC) of a chart whose inner chart has houses.
inline std::vector<double> achsenArme(const WheelCharts& c) {
    const double aM = frameOf(c).angle(c.inner->Haus_Laenge(10));
    return {0.0, aM, kPi, aM + kPi};
}

// The point opposite the wheel point of angle a.
inline QPointF gegenueber(float r, float a) {
    const Seitenmasse& m = Seite().m;
    return {m.Mitte_X + r * std::cos(a), m.Mitte_Y - r * std::sin(a)};
}

// Degree labels on this page: the kind's per-kind parameter 7, where the layout has them.
inline bool gradeDrucken() { return Config_Horoskopart.ParameterN(7) > 0 && Gradzahlen_im_Druckbild(); }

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
inline std::vector<QRectF> streifenGrund(const clPosKreis& ring, std::int16_t k, const QRectF& streifen,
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
inline double streifenLinks(const clPosKreis& ring, std::int16_t k, const QRectF& streifen) {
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
inline void spitzentext(Surface& s, const clPosKreis& ring, std::int16_t k, double x, double y, const QString& text) {
    const double w = s.TextWidth(text), h = s.TextHeight(text);
    const double links = streifenLinks(ring, k, QRectF(x - kVorLabel, y, kVorLabel, h));
    const QRectF grund(links, y, x + w - links, h);
    Seite().Spitzentexte.push_back(grund);
    Seite().Spitzenbeschriftung.push_back({grund, text, s.FontSize()});
}

// A fixed box of the outer ring for a text printed with its top-left corner at (x, y) page
// twips. The ring keeps a box by its centre: given the corner, the box would cover only the
// text's top-left quarter, and a point's label would print over the rest.
inline void festesFeld(Surface& s, double x, double y, const QString& text, int symbol) {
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
inline float halbQuer(float w, float h, float a) {
    return std::abs(w / 2 * std::cos(a)) + std::abs(h / 2 * std::sin(a));
}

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
inline McLabel mcLabel(Surface& s, const QString& T) {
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
inline std::vector<QRectF> tabellen() {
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

// Box k of `ring` on the page (twips).
inline QRectF ringfeld(const clPosKreis& ring, std::int16_t k) {
    const Seitenmasse& m = Seite().m;
    float xm = 0, ym = 0, x0 = 0, y0 = 0;
    QVariant data;
    ring.Get_Object(k, xm, ym, x0, y0, data);
    return {m.Mitte_X + x0, m.Mitte_Y + y0, 2 * (xm - x0), 2 * (ym - y0)};
}

}  // namespace Print
