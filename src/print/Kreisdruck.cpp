// The printed wheel's frame: its circles, the zodiac, the rings the labels are placed in with what
// they keep free from the start, the axes' arms as drawn and what a label of the wheel is read by.
#include "print/Kreisdruck.h"

#include "config/clCDarstellungen.h"

namespace Print {

using morvalen::platform::vbBlack;
using morvalen::platform::vbFSSolid;
using morvalen::platform::vbFSTransparent;
using morvalen::platform::vbSolid;
using morvalen::wheel::hasHouses;
using morvalen::wheel::line;
using morvalen::wheel::rgb;

void Kreisdruck::zeichnen() {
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

// The two arms of the AC's axis and the two of the MC's, each from its outer end to the inner
// circle, as they are drawn (short of what stands at their ends: achse).
std::array<Kreisdruck::Arm, 2> Kreisdruck::acArme() const {
    return {Arm{QPointF(m_.Mitte_X - m_.Radius_Achsen, m_.Mitte_Y), QPointF(m_.Mitte_X - m_.Radius_innen, m_.Mitte_Y)},
            Arm{QPointF(m_.Mitte_X + m_.Radius_Achsen, m_.Mitte_Y), QPointF(m_.Mitte_X + m_.Radius_innen, m_.Mitte_Y)}};
}

std::array<Kreisdruck::Arm, 2> Kreisdruck::mcArme() const {
    const float aM = f_.angle(cusp(10));
    return {Arm{gegenueber(m_.Radius_Achsen, aM), gegenueber(m_.Radius_innen, aM)},
            Arm{f_.at(aM, m_.Radius_Achsen), f_.at(aM, m_.Radius_innen)}};
}

// The wheel angles of the axes' four arms: AC, MC, DC, IC.
std::array<double, 4> Kreisdruck::arme() const {
    const double aM = f_.angle(cusp(10));
    return {0.0, aM, kPi, aM + kPi};
}

// What a label of this wheel is read by (liestAlsEigenes): the axes' arms, the cusp lines and
// the tables beside the wheel.
morvalen::wheel::Leseumfeld Kreisdruck::leseumfeld() const {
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
bool Kreisdruck::alsAchse(const QRectF& tinte, Achsenarm eigen, std::optional<Achsenarm> auch, double weiteGrad) const {
    const std::array<double, 4> a = arme();
    const auto winkel = [&](Achsenarm x) { return a[static_cast<std::size_t>(x)]; };
    morvalen::wheel::Lesart l{morvalen::wheel::Lesart::Art::Achse, winkel(eigen), winkel(eigen),
                              auch ? std::optional<double>(winkel(*auch)) : std::nullopt, weiteGrad * kPi / 180};
    l.arm = eigen;
    l.armAuch = auch;
    return morvalen::wheel::liestAlsEigenes(leseumfeld(), l, tinte);
}

// How far out past the axes' end a box's centre stands, in the box's diagonals.
double Kreisdruck::ueberDasEnde(const QRectF& box) const {
    const QPointF c = box.center() - QPointF(m_.Mitte_X, m_.Mitte_Y);
    return (std::hypot(c.x(), c.y()) - m_.Radius_Achsen) / std::hypot(box.width(), box.height());
}

// The outer circle, the zodiac's inner circle and the middle circle, filled when the screen
// layout leaves the middle empty.
void Kreisdruck::kreise() {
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

void Kreisdruck::ringeAnlegen() {
    seite_.Punktbilder.clear();
    seite_.Achsenlinien.clear();
    seite_.Mondvorab.reset();
    seite_.PosKreis_aussen = std::make_unique<clPosKreis>();
    seite_.PosKreis_Spitzen = std::make_unique<clPosKreis>();
    seite_.PosKreis_innen = std::make_unique<clPosKreis>();
    for (clPosKreis* ring : {seite_.PosKreis_aussen.get(), seite_.PosKreis_Spitzen.get(), seite_.PosKreis_innen.get()})
        ring->Weiter_suchen = true;
    // The cusps' degree labels name their cusp by their number, not by where they stand: they
    // may look farther along the ring than a point's glyph.
    seite_.PosKreis_Spitzen->Suchweite = 3;
    // A one-ring page has no second ring: its outer labels start between zodiac and axis ends.
    if (m_.Radius_Planeten_zus < m_.Radius_aussen) m_.Radius_Planeten_zus = (m_.Radius_aussen + m_.Radius_Achsen) / 2;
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
void Kreisdruck::festeFelder() {
    // A head line keeps a gap either side, as wide as a label's own half blank, so that a label
    // beside it does not read as part of the line.
    std::vector<QRectF> fest;
    for (const QRectF& r : seite_.Kopftexte) fest.push_back(r.adjusted(-0.15 * r.height(), 0, 0.15 * r.height(), 0));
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
    const double oben = m_.Druck_Y0 * m_.Faktor, links = m_.Druck_X0 * m_.Faktor, rechts = links + 1000.0 * m_.Faktor;
    fest.emplace_back(-breite, oben - 3 * hoehe, 3 * breite, 3 * hoehe);
    if (L_.Pladata_Y >= L_.Kreis_Y)
        fest.emplace_back(-breite, (m_.Druck_Y0 + L_.Pladata_Y + L_.Pladata_Y_WID) * m_.Faktor + kFusszeile, 3 * breite,
                          3 * hoehe);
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
void Kreisdruck::tierkreis() {
    s_.DrawWidth(Stiftbreite(m_.Druck_Strich_dick));
    seite_.Zeichen =
        morvalen::wheel::drawSignRing(s_, f_, m_.Radius_aussen, m_.Radius_aussen_klein, 2, L_.Fontsize_Zeichen, true);
    s_.DrawWidth(Stiftbreite(m_.Druck_Strich_duenn));
    morvalen::wheel::drawDegreeScale(s_, f_, m_.Radius_aussen_klein, m_.Radius_Teilstrich, m_.Radius_Skala);
}

// The axes reach out past the zodiac ring; where the head block's lines stand close above
// the wheel (the small charts of a serial sheet), an axis end stops short of them instead of
// running through their text.
void Kreisdruck::kopfAbstand() {
    s_.FontName(L_.FontName);
    s_.FontBold(false);
    s_.FontSize(Lesbar(L_.Fontsize_Haeuser));
    const double abstand = 0.3 * s_.TextHeight(QStringLiteral("W"));
    for (const QRectF& r : seite_.Kopftexte) kopf_.push_back(r.adjusted(-abstand, -abstand, abstand, abstand));
}

// Where an axis arm from `innen` out to `aussen` ends, as achse draws it: short of the head's
// lines and of the axes' texts placed before it (`texte`), never short of the outer circle.
QPointF Kreisdruck::achsenende(QPointF aussen, QPointF innen, const std::vector<QRectF>& texte) const {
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

void Kreisdruck::achse(QPointF aussen, QPointF innen) {
    // Through the zodiac ring and the labels inside it the axis stops at the sign glyphs'
    // and the labels' ground and goes on beyond them.
    std::vector<QRectF> frei = seite_.Zeichen;
    frei.insert(frei.end(), seite_.Spitzentexte.begin(), seite_.Spitzentexte.end());
    const QPointF ende = achsenende(aussen, innen, seite_.Achsentexte);
    seite_.Achsenlinien.emplace_back(ende, innen);
    morvalen::wheel::lineAround(s_, ende, innen, frei, 0.05 * s_.TextHeight(QStringLiteral("W")));
}

}  // namespace Print
