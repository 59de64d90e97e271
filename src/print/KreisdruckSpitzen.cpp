// The printed wheel's cusps and houses: the intermediate cusps with their degrees, and the house
// numbers inside the wheel or, in houses too narrow for them, outside its rim.
#include "print/Kreisdruck.h"

namespace Print {

using morvalen::platform::vbBlack;
using morvalen::wheel::line;

namespace {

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
               morvalen::wheel::keineLinieDurch(grund, achsen);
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

}  // namespace

// The cusp lines and the axes as drawn, each with the room a house number's box (nummernfeld, in
// a font of line height `th`) keeps from it: the axes' thick pen keeps the digits a little
// farther off.
std::vector<morvalen::wheel::Trennlinie> Kreisdruck::spitzenlinien(double th) const {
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

Kreisdruck::Nummernfeld Kreisdruck::nummernfeld(int h) const {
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
morvalen::wheel::Nummernmass Kreisdruck::nummernmass(int h, double punkte, const MVMOD2::Hausspitzen& spitzen) const {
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
void Kreisdruck::hausnummernSetzen() {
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
void Kreisdruck::hausnummernFreihalten() {
    hausnummernSetzen();
    for (int h = 1; h <= 12; ++h)
        if (!nummern_[static_cast<size_t>(h)].aussen) innenFreihalten(h);
}

// House number h inside the wheel, where it stands (its run " h " from `ecke`): its box in the
// inner points' ring and, on a two-ring page, in the cusps' labels' ring, which keep clear of
// it.
void Kreisdruck::innenFreihalten(int h) {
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
    seite_.Hausnummern.emplace_back(p.x() + s_.TextWidth(QStringLiteral(" ")), p.y(), s_.TextWidth(QString::number(h)),
                                    hoehe);
    if (zweiRinge_) seite_.PosKreis_Spitzen->Add_Object_XY(x, y, w, hoehe, QVariant(0));
    s_.FontSize(Lesbar(L_.Fontsize_Haeuser));
}

// On a two-ring page the cusp labels lie in the ring of the inner planets too; on a one-ring
// page, outside the wheel, in the ring of the MC's label, which must not print over them.
void Kreisdruck::auchInnen() {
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
void Kreisdruck::achsenArmeFreihalten() {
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
void Kreisdruck::zwischenspitzen() {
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
void Kreisdruck::hausnummernVormerken() {
    s_.FontName(L_.FontName);
    s_.FontBold(false);
    for (int h = 1; h <= 12; ++h) {
        const Nummernstelle& n = nummern_[static_cast<size_t>(h)];
        if (n.aussen || n.ausgelassen) continue;
        s_.FontSize(n.punkte);
        const Nummernfeld f = nummernfeld(h);
        const QRectF grund(n.ecke + f.mitte - QPointF(f.feld.width() / 2, f.feld.height() / 2), f.feld);
        seite_.Nummerndruck.push_back({n.ecke, QStringLiteral(" ") + QString::number(h) + QStringLiteral(" "), n.punkte,
                                       grund.adjusted(0.05 * f.th, 0, -0.05 * f.th, 0)});
    }
    s_.FontSize(Lesbar(L_.Fontsize_Haeuser));
}

// A house number's run outside the wheel, kept in the outer rings: the second chart's points
// and, on a one-ring page, the cusps' labels keep clear of it.
void Kreisdruck::freihalten(const QRectF& box) {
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
void Kreisdruck::aussenNummernVorab() {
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
        freihalten(QRectF(*n.vorab - f.mitte, QSizeF(s_.TextWidth(N), s_.TextHeight(N))).adjusted(-blank, 0, blank, 0));
        vorab_.emplace_back(*n.vorab - QPointF(f.feld.width() / 2, f.feld.height() / 2), f.feld);
        if (platz[static_cast<size_t>(h)]->aufAchsen) aufAchsen_.push_back(vorab_.back());
        if (platz[static_cast<size_t>(h)]->amRand) amRand_.push_back(vorab_.back());
    }
    s_.FontSize(Lesbar(L_.Fontsize_Haeuser));
}

// The numbers of the houses too narrow for them at every size, where aussenNummernVorab placed
// them outside the wheel, printed after the axes' texts.
void Kreisdruck::aussenNummern() {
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

}  // namespace Print
