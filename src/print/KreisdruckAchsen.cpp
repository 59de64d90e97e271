// The printed wheel's axes and their labels: "AC" and the degrees at the ascendant's axis ends,
// the IC's degree, and "MC" with its degree, whose place is searched within limits of its own.
#include "print/Kreisdruck.h"

namespace Print {

using morvalen::platform::vbBlack;
using morvalen::wheel::line;

namespace {
// The sizes of an axis' degree inside the wheel, shares of the layout's, as a cusp's degree takes
// them where its house leaves no room at the layout's size.
constexpr std::array<float, 3> kAchsgradStufen = {1.0f, 0.85f, 0.72f};
}  // namespace

// An axis' text at (x, y), moved out along the axis (`richtung` -1 to the left, 1 to the right)
// until it keeps two blanks from the numbers placed by it beforehand: nearer, a number beside
// "AC" or a degree label reads as part of it. Where the chart's area leaves no room out there,
// it moves away from the axis instead (`weg` -1 up, 1 down), over or under the numbers.
QPointF Kreisdruck::ausweichen(double x, double y, const QString& text, double richtung, double weg) const {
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

// Ascendant axis: always horizontal, the ascendant at the left; "AC" above its end and the
// degrees of AC and DC at the ends.
void Kreisdruck::ascendentenAchse() {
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
void Kreisdruck::achsentexte(const Setzen& setzen) {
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
    const double xAcGrad = std::min<double>(m_.Mitte_X - m_.Radius_Achsen, m_.Mitte_X - m_.Radius_aussen - frei - w);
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
    double xDc = std::max<double>(m_.Mitte_X + m_.Radius_Achsen - w, m_.Mitte_X + m_.Radius_aussen + kVorLabel + frei);
    for (const QRectF& t : tabellen())
        if (t.left() > m_.Mitte_X && t.top() < m_.Mitte_Y + 2 * h && t.bottom() > m_.Mitte_Y - 2 * h)
            xDc = std::min(xDc, t.left() - kVorLabel - w);
    QPointF pDcGrad = ausweichen(xDc, m_.Mitte_Y - 1.5 * h, T, 1, -1);
    if (!liest(pDcGrad, w, h, Achsenarm::DC, Achsenarm::AC)) pDcGrad = ausweichen(xDc, m_.Mitte_Y + 0.1 * h, T, 1, 1);
    if (liest(pDcGrad, w, h, Achsenarm::DC, Achsenarm::AC)) setzen(pDcGrad.x(), pDcGrad.y(), T);
}

// On a one-ring page the cusps' labels stand outside the wheel, where the axes' texts are
// printed after them at fixed places: their ring keeps those places free (beyond the polar
// circle a cusp next to the descendant put its label on the DC's degrees).
void Kreisdruck::achsentexteFreihalten() {
    if (zweiRinge_) return;
    achsentexte([this](double x, double y, const QString& text) {
        const double w = s_.TextWidth(text), h = s_.TextHeight(text), rand = s_.TextWidth(QStringLiteral(" "));
        seite_.PosKreis_Spitzen->Add_Object_XY(static_cast<float>(x + w / 2 - m_.Mitte_X),
                                               static_cast<float>(y + h / 2 - m_.Mitte_Y), static_cast<float>(w + rand),
                                               static_cast<float>(h), QVariant(0));
    });
}

// "MC" with its degree under it stands a little before the MC end, where a reader takes it
// for the axis's: its place is taken before the cusps' labels are set, which keep clear of
// it instead (beside the head of a page a cusp's label took the room next to the axis, and
// "MC" moved a third of a quadrant along the ring, past that label). The AC's texts are
// fixed by then, and so are the head, the paper's edges and the axes' arms.
void Kreisdruck::mcFreihalten() {
    // Its boxes the AC's texts have in the outer ring, measured in their fonts (achsentexte
    // sets them).
    achsentexte([this](double x, double y, const QString& text) { festesFeld(s_, x, y, text, 15); });
    mc_ = mcSuchen();
    if (zweiRinge_ || !mc_.feld) return;
    // On a one-ring page the cusps' labels are set in a ring of their own outside the wheel:
    // they keep clear of "MC", a blank apart.
    const QRectF box = ringfeld(*seite_.PosKreis_aussen, mc_.feld);
    const double rand = s_.TextWidth(QStringLiteral(" "));
    seite_.PosKreis_Spitzen->Add_Object_XY(
        static_cast<float>(box.center().x() - m_.Mitte_X), static_cast<float>(box.center().y() - m_.Mitte_Y),
        static_cast<float>(box.width() + 2 * rand), static_cast<float>(box.height()), QVariant(0));
}

// The place of "MC" with its degree under it, in the outer ring by the axis' end, inside the
// rim or, on a two-ring page, farther along the outer ring; none where no place reads as the
// MC's.
Kreisdruck::McPlatz Kreisdruck::mcSuchen() {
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
        const QPointF innen = f_.at(aM, m_.Radius_innen), weiter = f_.at(aM, m_.Radius_Achsen + 2 * std::hypot(w, h));
        return [=, this](const QRectF& box) {
            const QPointF tinte =
                box.topLeft() + QPointF(mc.center().x(), mc.top() + (kKopf + kFuss) / 2 * mc.height());
            const QPointF grad(box.center().x(), box.bottom() - 0.2 * box.height());
            if (grenzen.weite > 0 && ueberDasEnde(box) > grenzen.weite) return false;
            return !morvalen::wheel::laeuftDurch(box.adjusted(-luft, -luft, luft, luft), innen, weiter) &&
                   alsAchse(QRectF(tinte, QSizeF()), Achsenarm::MC, std::nullopt, grenzen.grad) &&
                   alsAchse(QRectF(grad, QSizeF()), Achsenarm::MC, std::nullopt);
        };
    };
    // A box of w × h by the axis, "MC" at `mc` in it, or none; from just outside the outer
    // circle too where `amKreis`.
    const auto amAchsenende = [&](float w, float h, const QRectF& mc, bool amKreis, McGrenzen grenzen) -> std::int16_t {
        ring.maxShift = weit * grenzen.reichweite;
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
        McGrenzen grenzen = mcGrenzen_;
        grenzen.weite = weite;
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
        if (weite > 0 || ueberDasEnde(ringfeld(ring, platz.feld)) <= 3) return platz;
        ring.Entferne_Letztes();
    }
    // Else, on a one-ring page (the head's lines above the axis' end, a long name or place,
    // leave it no room outside), inside the rim by its axis, before the points are set there;
    // on a two-ring page, where the second chart's points and the cusps' labels fill the room
    // there, farther along the ring within a label's reach of its axis (the head's lines there
    // give way to it). Where no place reads as the MC's alone (the AC or the DC under a degree
    // or two off), it is left out: the axis still runs to its end, and the IC's degree names
    // the MC's.
    if (!zweiRinge_) return {0, QPointF(), mcInnen(w, h, knapp.mc, beiDerAchse(w, h, knapp.mc, mcGrenzen_))};
    McGrenzen entlang = mcGrenzen_;
    entlang.grad = morvalen::wheel::kLeseWeiteGrad;
    ring.Suchweite = 3;
    const std::int16_t k = Feld_suchen(ring, 16, aM - daneben, w, h, beiDerAchse(w, h, knapp.mc, entlang));
    ring.Suchweite = 1;
    return {k, k ? knapp.mc.topLeft() : QPointF(), std::nullopt};
}

// "MC" with its degree (a box of w x h, "MC" at `mc` in it) just inside the zodiac ring beside
// its axis, in the inner points' ring, which the points placed later keep clear of: clear of
// the cusp lines where it can, else on a ground that they stop at, a blank clear of its letters
// (as a cusp's label on a two-ring page stands on its cusp line): that ground, page twips; none
// where there is no such place either.
std::optional<QRectF> Kreisdruck::mcInnen(float w, float h, const QRectF& mc,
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
    innen.maxShift = weit * mcGrenzen_.reichweite;
    std::int16_t k = 0;
    for (const bool ueberSpitzen : {false, true}) {
        const auto erlaubt = [&](const QRectF& box) {
            const QRectF um = box.adjusted(-luft, -luft, luft, luft);
            return beiDerAchse(box) && !morvalen::wheel::laeuftDurch(um, ac.p1(), ac.p2()) &&
                   (ueberSpitzen || morvalen::wheel::keineLinieDurch(um, spitzen));
        };
        for (const float seite : {-1.0f, 1.0f})
            if (!k) k = Feld_suchen(innen, 16, aM + seite * daneben, w, h, erlaubt);
    }
    innen.maxShift = weit;
    if (!k) return std::nullopt;
    // Its ground: the two lines as high as the font sets them, reaching on left of the letters as
    // far as a line's end there would read as a minus sign, and half a blank right of them. It is
    // printed before the labels and the points, which may stand on its margin.
    const QPointF ecke = ringfeld(innen, k).topLeft() + mc.topLeft();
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

// The IC's degree, in the ring of the cusps' labels (once: on a page with the year's moons it is
// set before them, as the other axes' texts are), for Print_Spitzentexte to print.
void Kreisdruck::icGrad() {
    if (icGesetzt_) return;
    icGesetzt_ = true;
    s_.FontName(L_.Fontname_Gradzahl);
    s_.FontBold(false);
    const double schrift = Lesbar(L_.Fontsize_Gradzahl * 1.5);
    s_.FontSize(schrift);
    const float aM = f_.angle(cusp(10));
    const QString T = Gradtext(cusp(10));
    float aI = aM + kPi - 5 * kPi / 180;
    if (aI >= kZweiPi) aI = static_cast<float>(aI - kZweiPiGenau);
    std::int16_t k = 0;
    // Where it reads as the IC's (liestAlsEigenes): on the side of the IC's arm away from the
    // AC's where the AC lies a few degrees from the IC, between the two a reader takes it for
    // the AC's; nor beyond a table beside the wheel, whose rule would stand between it and its
    // axis (where the IC lies by the DC, the ring led it under the planet table); inside the
    // zodiac ring by the IC's line among the cusp lines. The degree is printed on its box's
    // middle and judged, as a cusp's degree is, by where its ink stands there, not by the box,
    // a blank wider than the ink. Where there is no such place at the layout's size it is set
    // smaller, as a cusp's degree is.
    for (const float stufe : kAchsgradStufen) {
        const double punkte = std::max(schrift * stufe, kKleinsteSchrift);
        if (stufe < 1 && punkte >= s_.FontSize() - 1e-6) continue;
        s_.FontSize(punkte);
        const COMMON::Symbol_Feld f = Glyphenfeld(s_, 16, m_.Objektgroesse, T);
        const QRectF tinte = s_.TextInk(T).translated(-s_.TextWidth(T) / 2, -s_.TextHeight(T) / 2);
        const auto alsIc = [&](const QRectF& box) {
            return alsAchse(tinte.translated(box.center()), Achsenarm::IC, Achsenarm::MC);
        };
        for (const float a : {aI, static_cast<float>(aM + kPi + 5 * kPi / 180)})
            if (!k)
                k = Feld_suchen(*seite_.PosKreis_Spitzen, 16, a >= kZweiPi ? static_cast<float>(a - kZweiPiGenau) : a,
                                f.w, f.h, alsIc);
        if (k) break;
    }
    // Where no such place is left it is left out: the MC's degree names the same degree. (The
    // MC axis' end measures its box in the layout's size after it.)
    const auto zurueck = [&] { s_.FontSize(schrift); };
    if (!k) return zurueck();
    auchInnen();
    float xm = 0, ym = 0, x0 = 0, y0 = 0;
    QVariant data;
    seite_.PosKreis_Spitzen->Get_Object(k, xm, ym, x0, y0, data);
    // Centred on the box's centre: with its corner there the degree would stick out of its
    // box by half its size, across the IC axis or into what lies next to the box.
    spitzentext(s_, *seite_.PosKreis_Spitzen, k, m_.Mitte_X + xm - s_.TextWidth(T) / 2,
                m_.Mitte_Y + ym - s_.TextHeight(T) / 2, T);
    zurueck();
}

// Midheaven axis, its label where mcFreihalten placed it, and the IC degree inside.
void Kreisdruck::mcAchse() {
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

}  // namespace Print
