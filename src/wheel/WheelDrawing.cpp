#include "wheel/WheelDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "astro/Haeuser.h"
#include "config/clCDarstellungen.h"
#include "config/clCHoroskopart.h"
#include "config/clCPlaneten.h"
#include "config/clcFarbschema.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/widgets/Surface.h"
#include "wheel/Glyphs.h"
#include "wheel/WheelMarks.h"
#include "wheel/WheelParts.h"

namespace morvalen::wheel {

using morvalen::platform::RgbColor;
using morvalen::platform::Surface;
using morvalen::platform::vbBlack;
using morvalen::platform::vbFSSolid;
using morvalen::platform::vbFSTransparent;
using morvalen::platform::vbSolid;

namespace {

constexpr RgbColor kGrey = 0x808080;

// The chart members the wheel reads.
double laenge(const clHoroskop& h, int i) { return h.Planet_Laenge(i); }
double cusp(const clHoroskop& h, int house) { return h.Haus_Laenge(static_cast<const int&>(house)); }

}  // namespace

GrafikTexte GrafikTexte::forLanguage(bool english) {
    GrafikTexte t;
    if (english) {
        t.Caption = QStringLiteral("Graphic");
        t.Ruecklaeufig = QStringLiteral(" retrograde");
        t.Darstellung_fehlt = QStringLiteral("Layout not found ID=");
        t.Unbekannter_Typ = QStringLiteral("Unknown horoscope type: ");
        t.Aszendent = QStringLiteral("Ascendant");
        t.Mondfinsternis = QStringLiteral("Lunar eclipse");
        t.Sonnenfinsternis = QStringLiteral("Solar eclipse");
        t.Vollmond = QStringLiteral("Full moon");
        t.Neumond = QStringLiteral("New moon");
    }
    return t;
}

WheelDrawing::WheelDrawing() = default;
WheelDrawing::~WheelDrawing() = default;

clVector& WheelDrawing::Hotspots() {
    if (!hotspots_) hotspots_ = std::make_unique<clVector>();
    return *hotspots_;
}

void WheelDrawing::Clear_Hotspots() {
    if (hotspots_) hotspots_->clear();
}

QString WheelDrawing::Find(float x, float y) { return Hotspots().Find(x, y); }

void WheelDrawing::chooseCharts() {
    charts_ = pickWheelCharts();
    innerChart_ = charts_.inner;
    outerChart_ = charts_.outer;
    reference_ = charts_.reference;
}

void WheelDrawing::Draw_Chart(Surface& surface, bool monde) {
    Clear_Hotspots();
    verbinder_.clear();
    monde_ = monde && Horoskop_akt.Eklipsen();
    const float width = static_cast<float>(surface.Width());
    const float height = static_cast<float>(surface.Height());
    surface.Cls();

    const QString kind = Config_Horoskopart.Name_kurz();
    // The period kinds keep the measures of the window's previous drawing; a window that has
    // none yet draws at the one-ring size rather than as a dot.
    const std::optional<float> factor = ringFactor(kind);
    if (factor || !haveMeasures_) {
        m_ = WheelMeasures::compute(width, height, factor.value_or(1.0f));
        haveMeasures_ = true;
    }
    drawn_ = 1;

    if (kind == QLatin1String("HOR")) {
        // The horizon chart shows no zodiac wheel; its diagram is a drawing of its own.
        helpContext_ = 20420;
        Gra_Horizont(surface);
    } else {
        chooseCharts();
        Gra_Aspekte(surface);
        Gra_Kreis(surface);
        Gra_Planeten(surface);
        if (isTwoRingKind(kind)) Gra_Planeten_zus(surface);
    }
    if (monde_) Gra_Mond(surface);
}

void WheelDrawing::festesFeld(Surface& surface, float x, float y, const QString& text, int id) {
    // The ring keeps a fixed box by its centre; (x, y) is the text's top-left corner.
    const float w = static_cast<float>(surface.TextWidth(text)), h = static_cast<float>(surface.TextHeight(text));
    // With a margin: a bold label's ink reaches a little past its advance.
    axisTexts_.emplace_back(x - 0.2f * h, y, w + 0.4f * h, h);
    // The ring keeps its glyphs off the ink, which reaches past the advance on the right.
    outer_->Add_Object_XY(x + w / 2 + 0.1f * h - m_.centreX, y + h / 2 - m_.centreY, w + 0.2f * h, h, QVariant(id));
}

namespace {
// The pen of the point glyphs in the window, in pixels.
constexpr int kGlyphPen = 2;
}  // namespace

COMMON::Symbol_Feld WheelDrawing::glyphField(const Surface& surface, std::int16_t id, const QString& text) const {
    const COMMON::Symbol_Feld f = COMMON::Get_Symbol_Feld(surface, id, m_.glyphSize, text);
    return id >= 1 && id <= 14 ? f.mitLuft(COMMON::Glyphenluft(surface, kGlyphPen)) : f;
}

std::int16_t WheelDrawing::Place_Symbol(Surface& surface, clPosKreis& ring, std::int16_t id, float angle,
                                        const QString& text, bool Shiftable) {
    float w = 0, h = 0;
    if (id >= 1 && id <= 14) {
        // The box holds every stroke of the glyph (some pass its nominal size) and air for the
        // glyph pen after them, see placePoints: two neighbours never touch.
        const COMMON::Symbol_Feld f = glyphField(surface, id, text);
        w = f.w;
        h = f.h;
    } else {
        COMMON::Get_Symbol_Size(surface, id, m_.glyphSize, text, w, h);
    }
    return ring.Add_Object(angle, w, h, Shiftable, QVariant(static_cast<int>(id)));
}

void WheelDrawing::Gra_Aspekte(Surface& surface) {
    surface.DrawWidth(1);
    drawAspectLines(surface, frame(), charts_, m_.zodiacInner, 1);
}

void WheelDrawing::Gra_Kreis(Surface& surface) {
    const float cx = m_.centreX, cy = m_.centreY;

    surface.ForeColor(vbBlack);
    surface.DrawWidth(2);
    surface.FillStyle(vbFSTransparent);
    surface.DrawStyle(vbSolid);
    surface.Circle(cx, cy, m_.zodiacOuter);
    surface.Circle(cx, cy, m_.zodiacInner);

    // The filled middle circle covers the aspect lines drawn before it.
    if (Config_Darstellungen.Mittelkreis_leer()) {
        surface.FillColor(rgb(COMMON::Get_BackColor(surface)));
        surface.FillStyle(vbFSSolid);
    }
    surface.Circle(cx, cy, m_.middleCircle);
    surface.FillStyle(vbFSTransparent);

    inner_ = std::make_unique<clPosKreis>();
    outer_ = std::make_unique<clPosKreis>();
    mcRichtung_ = 0;
    axisTexts_.clear();
    inner_->Set_Kreis(m_.zodiacInner, m_.houseNumbers);
    outer_->Set_Kreis(m_.outerPoints, cx);

    const bool houses = innerChart_ && hasHouses(*innerChart_);
    double cusps[13] = {};
    if (houses)
        for (int i = 1; i <= 12; ++i) cusps[i] = cusp(*innerChart_, i);
    const float hot = m_.hotSpotSide();

    // Sign boundaries and sign glyphs, then the degree ticks, longer every ten degrees. The axes
    // come after them and stop at the sign glyphs.
    surface.DrawWidth(2);
    signGlyphs_ = drawSignRing(surface, frame(), m_.zodiacOuter, m_.zodiacInner, 1, 14, false);
    surface.DrawWidth(1);
    drawDegreeScale(surface, frame(), m_.zodiacInner, m_.shortTick, m_.longTick);
    achsenLinien_.clear();
    nummernTexte_.clear();
    aufAchsen_.clear();
    amRand_.clear();
    keilVorab_ = {};
    vorab_ = {};
    // An axis stops at the sign glyphs and at the labels set before it (the MC axis beside the AC
    // axis, where MC and AC lie a degree apart), and goes on beyond them.
    const auto axis = [&](QPointF from, QPointF to) {
        achsenLinien_.emplace_back(from, to);
        std::vector<QRectF> frei = signGlyphs_;
        frei.insert(frei.end(), axisTexts_.begin(), axisTexts_.end());
        // It stops at the numbers of slivers that stand on the wedge between it and the next axis:
        // they stand in its place there (never short of the outer circle).
        if (!aufAchsen_.empty()) {
            const QPointF d = to - from;
            const double laenge = std::hypot(d.x(), d.y());
            const double innen = std::hypot(to.x() - m_.centreX, to.y() - m_.centreY);
            const QPointF kreis = from + d * std::clamp((laenge + innen - m_.zodiacOuter) / laenge, 0.0, 1.0);
            // Where a number of the wedge would have it end just before the number, as a minus sign,
            // it ends at the rim.
            const QPointF vorRand = stopBefore(kreis, from, amRand_);
            from = std::hypot(vorRand.x() - from.x(), vorRand.y() - from.y()) > 1e-9
                       ? kreis
                       : stopBefore(kreis, from, aufAchsen_);
        }
        lineAround(surface, from, to, frei, 0.05 * surface.TextHeight(QStringLiteral("1")));
    };

    if (houses) {
        // The numbers without room inside their houses take their places outside the rim before
        // the axes' labels do: where the houses between two axes are slivers, the labels leave the
        // room beyond the rim on the slivers' side to their numbers, which across an axis would
        // read as the numbers of the houses there.
        nummernInnenSetzen(surface, cusps);
        const std::vector<QRectF> vorab = nummernVorab(surface, angle(cusps[10]));
        const auto aufNummern = [&](const QRectF& box) {
            return std::any_of(vorab.begin(), vorab.end(), [&](const QRectF& n) { return n.intersects(box); });
        };
        // Ascendant axis, horizontal through the centre, and its label at the left end.
        surface.ForeColor(vbBlack);
        surface.DrawWidth(2);
        surface.FontName(QStringLiteral("MS Sans Serif"));
        surface.FontSize(9);
        surface.FontBold(true);
        axis(QPointF(cx - m_.axis, cy), QPointF(cx - m_.middleCircle, cy));
        axis(QPointF(cx + m_.axis, cy), QPointF(cx + m_.middleCircle, cy));
        const QString ac = QStringLiteral("AC");
        const float acH = static_cast<float>(surface.TextHeight(ac));
        // At the axis end; in a small window the end lies too close to the outer circle for the
        // whole label, which then stands further out, clear of it.
        const float acX =
            std::min(cx - m_.axis, cx - m_.zodiacOuter - 0.3f * acH - static_cast<float>(surface.TextWidth(ac)));
        // Above the axis; where the MC lies a few degrees above the AC, that is nearer the MC's
        // arm, and the label stands under the axis instead; there too where the numbers of the
        // slivers above the axis need the room and it is free under it.
        const float aMc = angle(cusps[10]);
        const std::array<double, 4> arme = {0.0, aMc, kWheelPi, aMc + kWheelPi};
        const float acW = static_cast<float>(surface.TextWidth(ac));
        const float untenY = cy + 0.1f * acH;
        const auto acFeld = [&](float y) { return QRectF(acX - 0.2f * acH, y, acW + 0.4f * acH, acH); };
        // Each label of an axis reads as its own (liestAlsEigenes), or is left out: the axes' hot
        // spots still name their degrees.
        const Leseumfeld lese{QPointF(cx, cy), m_.zodiacOuter, {arme.begin(), arme.end()}, {}, {}, {}};
        const auto alsAchse = [&](const QRectF& tinte, double eigen, double weiteGrad) {
            return liestAlsEigenes(lese, {Lesart::Art::Achse, eigen, eigen, std::nullopt, weiteGrad * kWheelPi / 180},
                                   tinte);
        };
        const auto alsAc = [&](float y) { return alsAchse(QRectF(acX, y, acW, acH), 0.0, kLeseWeiteGrad); };
        const bool denNummernUnten = alsAc(untenY) && aufNummern(acFeld(cy - acH)) && !aufNummern(acFeld(untenY));
        const bool oben = alsAc(cy - acH) && !denNummernUnten;
        const float acY = oben ? cy - acH : untenY;
        Hotspots().AddItem(acX, acY, hot, hot, Texte.Aszendent + QStringLiteral("  ") + degreeText(cusps[1]), QString(),
                           0, QString());
        if (alsAc(acY)) {
            festesFeld(surface, acX, acY, ac, 15);
            surface.CurrentX(acX);
            surface.CurrentY(acY);
            surface.Print(ac);
        }

        // Midheaven axis through the centre, IC side and MC side, with the label at the MC end.
        const float a = angle(cusps[10]);
        const float ca = std::cos(a), sa = std::sin(a);
        axis(QPointF(cx + m_.axis * ca, cy - m_.axis * sa),
             QPointF(cx + m_.middleCircle * ca, cy - m_.middleCircle * sa));
        const float mcX = cx - m_.axis * ca, mcY = cy + m_.axis * sa;
        axis(QPointF(mcX, mcY), QPointF(cx - m_.middleCircle * ca, cy + m_.middleCircle * sa));
        const QString mc = QStringLiteral("MC");
        float labelX = mcX + static_cast<float>(surface.TextWidth(mc)) / 2, labelY = mcY;
        bool mcDa = false;
        {
            // Beside the axis end, or further out along the axis where the outer circle would run
            // through it.
            const float w = static_cast<float>(surface.TextWidth(mc)), h = static_cast<float>(surface.TextHeight(mc));
            const float frei = m_.zodiacOuter + 0.15f * h;
            const auto naechster = [&] {
                const float nx = std::clamp(cx, labelX, labelX + w), ny = std::clamp(cy, labelY, labelY + h);
                return std::hypot(nx - cx, ny - cy);
            };
            for (int k = 0; k < 200 && naechster() < frei; ++k) {
                labelX -= 0.02f * w * ca;
                labelY += 0.02f * w * sa;
            }
            // Inside the picture, with room for the bold ink beyond its advance: in a small window
            // the axis end lies close to its edge. Where that brings it onto the outer circle, it
            // moves along the edge away from the axis.
            const float rand = 0.2f * h;
            const float breite = static_cast<float>(surface.Width()), hoehe = static_cast<float>(surface.Height());
            const auto insBild = [&] {
                labelX = std::clamp(labelX, rand, std::max(rand, breite - w - rand));
                labelY = std::clamp(labelY, 0.0f, std::max(0.0f, hoehe - h));
            };
            insBild();
            const float seite = labelX + w / 2 >= cx ? 1.0f : -1.0f;
            for (int k = 0; k < 200 && naechster() < frei; ++k) {
                labelX += seite * 0.05f * w;
                insBild();
            }
            // Where an axis runs through it (its own at a slant whose end the label's corner sits
            // on, the AC axis a degree away) or it lies on the AC label, it stands on its axis'
            // prolongation just past the end instead, else beside the end on either side.
            // At first it keeps clear of the room the sliver numbers take beyond the rim as well;
            // where no place does, it stands as it would without them.
            bool nummernMeiden = !vorab.empty();
            const auto labelFrei = [&] {
                const QRectF box(labelX, labelY, w, h);
                // Read as the MC's: within 16° of its axis, no other arm of the axes nearer, none
                // between (the DC's a few degrees off).
                if (!alsAchse(box, a, 16)) return false;
                if (std::any_of(axisTexts_.begin(), axisTexts_.end(),
                                [&](const QRectF& t) { return t.intersects(box.adjusted(-rand, 0, rand, 0)); }))
                    return false;
                if (nummernMeiden && aufNummern(box.adjusted(-rand, 0, rand, 0))) return false;
                return std::none_of(achsenLinien_.begin(), achsenLinien_.end(),
                                    [&](const QLineF& l) { return stretchInside(l.p1(), l.p2(), box).has_value(); });
            };
            const float weg = std::abs(ca) * w / 2 + std::abs(sa) * h / 2 + rand;
            const float quer = std::abs(sa) * w / 2 + std::abs(ca) * h / 2 + rand;
            const auto setze = [&](float seitlich) {
                labelX = mcX - weg * ca - w / 2 + seitlich * sa;
                labelY = mcY + weg * sa - h / 2 + seitlich * ca;
                insBild();
            };
            // Beside the end first on the side away from the AC axis (the other side is the AC
            // label's where MC and AC lie close).
            const float y0 = mcY + weg * sa - cy;
            const float zuerst = std::abs(y0 + quer * ca) >= std::abs(y0 - quer * ca) ? 1.0f : -1.0f;
            const float startX = labelX, startY = labelY;
            const auto suchen = [&] {
                labelX = startX;
                labelY = startY;
                for (int k = 0; k < 41 && !labelFrei(); ++k) {
                    // Past the end, then beside it across the axis, a little farther each time.
                    if (k == 0)
                        setze(0);
                    else
                        setze((k <= 20 ? zuerst : -zuerst) * (quer + ((k - 1) % 20) * 0.25f * h));
                }
                return labelFrei();
            };
            mcDa = suchen();
            if (!mcDa && nummernMeiden) {
                nummernMeiden = false;
                mcDa = suchen();
            }
        }
        const QString mcText = QStringLiteral("Medium Coeli  ") + degreeText(cusps[10]);
        Hotspots().AddItem(labelX, labelY, hot, hot, mcText, QString(), 0, QString());
        // Where no place by its axis reads as the MC's alone, "MC" is left out.
        if (mcDa) {
            surface.CurrentX(labelX);
            surface.CurrentY(labelY);
            surface.Print(mc);
        }
        // Never drawn: it only keeps the outer ring's glyphs off the MC direction.
        mcRichtung_ = Place_Symbol(surface, *outer_, 16, a, mcText, false);
        // The label itself stands at the axis end, away from that box: kept free as well, else a
        // glyph of the outer ring (a partner's node) lands on it.
        if (mcDa) festesFeld(surface, labelX, labelY, mc, 16);
    }

    if (!houses) return;

    // Intermediate cusps in grey, each with its opposite cusp.
    surface.ForeColor(kGrey);
    surface.DrawWidth(1);
    for (int h : {2, 3, 5, 6}) {
        const float b = angle(cusps[h]);
        line(surface, m_.at(b, m_.zodiacInner), m_.at(b, m_.middleCircle));
        const float o = angle(cusps[h] + 180.0);
        line(surface, m_.at(o, m_.zodiacInner), m_.at(o, m_.middleCircle));
    }

    Gra_Hausnummern(surface);
}

void WheelDrawing::Gra_Hausnummern(Surface& surface) {
    // Where the year's lunations are drawn over the wheel, the numbers outside the ring keep clear
    // of the ticks at their longitudes, and of their marks as they stand without the numbers where
    // they can: a lunation by the ascendant among the sliver houses keeps its place by its
    // longitude, and the rows move aside along the ring; where that leaves a number no place by its
    // house, the marks make way for it instead. A tick stops short of a text by a quarter of the
    // dates' height: it keeps that room on either side, and its line goes on out to where its
    // symbol stands unmoved, a twentieth beyond its end.
    std::vector<QLineF> mondStriche;
    Markenumfeld mondRaum;
    if (monde_) {
        const Mondbild b = mondmarken(surface);
        const double rand = std::max(0.0, 0.25 * surface.TextHeight(QStringLiteral("1")) - b.luft);
        // The marks keep that room from a text as well.
        for (const QRectF& r : b.scheiben) mondRaum.glyphen.push_back(r.adjusted(-rand, -rand, rand, rand));
        for (const QRectF& r : b.daten) mondRaum.texte.push_back(r.adjusted(-rand, -rand, rand, rand));
        for (const Mondereignis& e : b.ereignisse) {
            const float a = angle(e.laenge);
            const QPointF quer = rand * QPointF(std::sin(a), std::cos(a));
            const QLineF strich(m_.at(a, m_.zodiacInner), m_.at(a, 1.05 * m_.outerPoints + kMondRadius));
            mondStriche.insert(mondStriche.end(), {strich, strich.translated(quer), strich.translated(-quer)});
        }
        for (const Mondmarke& m : b.marken) {
            // The mark's last line goes on into its symbol: line and symbol are one, and a number
            // beside the line's end at the symbol's edge does not read as if a minus stood there.
            std::vector<QLineF> linien = m.striche;
            if (!linien.empty()) linien.back().setP2(m.symbol);
            for (const QLineF& l : linien) {
                const QPointF d = l.p2() - l.p1();
                const double n = std::hypot(d.x(), d.y());
                const QPointF quer = n > 0 ? rand / n * QPointF(-d.y(), d.x()) : QPointF();
                mondRaum.linien.insert(mondRaum.linien.end(), {l, l.translated(quer), l.translated(-quer)});
            }
        }
    }
    nummernSchrift(surface);
    surface.ForeColor(vbBlack);
    const MVMOD2::Hausspitzen spitzen = MVMOD2::Spitzen_von(*innerChart_);
    const std::vector<double>& groessen = kNummernGroessen;
    const std::array<Nummernplatz, 13>& platz = innenPlatz_;
    nummernTexte_.clear();
    // The numbers without room inside stand outside the zodiac ring, neighbours' numbers in a row in
    // their houses' order (hausnummernAussen), each on a ground as high as its digits: no line runs
    // behind them there. The MC direction's box only keeps the outer ring's glyphs off the axis: a
    // number may stand there.
    const std::array<std::vector<QSizeF>, 13> draussenFelder = nummernDraussenFelder(surface);
    surface.FontSize(groessen.front());
    Markenumfeld ru = umfeld(surface, false);
    // Two numbers side by side keep room between them, so that they never read as one.
    const double luecke = std::max(ru.luft, 0.1 * surface.TextHeight(QStringLiteral("1")));
    // The numbers on a wedge between two axes and the rest of their rows keep the places the axes
    // stop at; the others keep clear of them, and none goes on a wedge now that the axes are drawn.
    std::array<std::vector<QSizeF>, 13> ohneKeile = draussenFelder;
    for (size_t i = 1; i <= 12; ++i)
        if (const auto& d = keilVorab_[i]) {
            ohneKeile[i].clear();
            const QSizeF f = draussenFelder[i][d->stufe];
            ru.texte.push_back(QRectF(d->mitte - QPointF(f.width() / 2, f.height() / 2), f)
                                   .adjusted(-luecke, -luecke, luecke, luecke));
        }
    auto draussen = hausnummernAussen(ru, spitzen, ohneKeile, luecke, mondRaum, false, mondStriche, vorab_);
    for (size_t i = 1; i <= 12; ++i)
        if (keilVorab_[i]) draussen[i] = keilVorab_[i];
    for (int i = 1; i <= 12; ++i) {
        const Nummernplatz& n = platz[static_cast<size_t>(i)];
        surface.FontSize(n.punkte);
        QPointF p = n.mitte;
        QSizeF grund = nummernGrund(surface, i);
        if (n.innen) {
            // Moved off its usual place: the points of the inner ring keep off it there.
            const QSizeF feld = nummernFeld(surface, i);
            const QPointF c = p - QPointF(m_.centreX, m_.centreY);
            if (std::hypot(c.x(), c.y()) > m_.houseNumbers + 1 || n.punkte != groessen.front())
                inner_->Add_Object_XY(static_cast<float>(c.x()), static_cast<float>(c.y()),
                                      static_cast<float>(feld.width()), static_cast<float>(feld.height()), QVariant(0));
        } else if (const auto& d = draussen[static_cast<size_t>(i)]) {
            // Outside the zodiac ring, where the outer ring's glyphs and marks keep off it.
            surface.FontSize(groessen[d->stufe]);
            p = d->mitte;
            grund = draussenFelder[static_cast<size_t>(i)][d->stufe];
            const QPointF c = p - QPointF(m_.centreX, m_.centreY);
            outer_->Add_Object_XY(static_cast<float>(c.x()), static_cast<float>(c.y()),
                                  static_cast<float>(grund.width()), static_cast<float>(grund.height()), QVariant(0));
        } else if (n.notfalls) {
            surface.FontSize(groessen.back());
            p = *n.notfalls;
            grund = nummernGrund(surface, i);
        } else {
            // No place, outside or in, reads as its house's: left out.
            continue;
        }
        nummernTexte_.emplace_back(p - QPointF(grund.width() / 2, grund.height() / 2), grund);
        if (!No_Objback)
            surface.Line(p.x() - grund.width() / 2, p.y() - grund.height() / 2, p.x() + grund.width() / 2,
                         p.y() + grund.height() / 2, rgb(COMMON::Get_BackColor(surface)), Surface::BoxFilled);
        surface.ForeColor(vbBlack);
        printCentred(surface, QString::number(i), p);
    }
}

void WheelDrawing::nummernSchrift(Surface& surface) {
    surface.FontName(QStringLiteral("MS Sans Serif"));
    surface.FontBold(false);
    surface.FontSize(kNummernGroessen.front());
}

// Each number is set on a ground that hides the aspect lines under it; around that ground a margin
// for the axes' thicker pen keeps it off the cusp lines, and off the other numbers.
QSizeF WheelDrawing::nummernGrund(const Surface& surface, int h) {
    const QString n = QString::number(h);
    const double w = surface.TextWidth(n), th = surface.TextHeight(n);
    return QSizeF(w + 0.1 * th, 0.9 * th);
}
QSizeF WheelDrawing::nummernFeld(const Surface& surface, int h) {
    const QSizeF g = nummernGrund(surface, h);
    const double th = surface.TextHeight(QString::number(h));
    return QSizeF(g.width() + 0.2 * th, g.height() + 0.2 * th);
}

void WheelDrawing::nummernInnenSetzen(Surface& surface, const double (&cusps)[13]) {
    nummernSchrift(surface);
    const QSizeF gross = nummernFeld(surface, 12);
    const double rBis = m_.innerPoints - std::hypot(gross.width(), gross.height()) / 2;
    std::vector<Trennlinie> linien;
    for (int i = 1; i <= 12; ++i) {
        const float b = angle(cusps[i]);
        linien.push_back({QLineF(m_.at(b, m_.middleCircle), m_.at(b, m_.zodiacInner)), 0});
    }
    innenPlatz_ = hausnummernInnen(umfeld(surface), MVMOD2::Spitzen_von(*innerChart_), kNummernGroessen, rBis, linien,
                                   [&](int h, double punkte) {
                                       surface.FontSize(punkte);
                                       return Nummernmass{nummernFeld(surface, h), QPointF(), m_.houseNumbers};
                                   });
    surface.FontSize(kNummernGroessen.front());
}

std::array<std::vector<QSizeF>, 13> WheelDrawing::nummernDraussenFelder(Surface& surface) const {
    std::array<std::vector<QSizeF>, 13> felder{};
    for (int i = 1; i <= 12; ++i) {
        if (innenPlatz_[static_cast<size_t>(i)].innen) continue;
        for (const double punkte : kNummernGroessen) {
            surface.FontSize(punkte);
            felder[static_cast<size_t>(i)].emplace_back(nummernGrund(surface, i).width(),
                                                        0.75 * surface.TextHeight(QString::number(i)));
        }
    }
    surface.FontSize(kNummernGroessen.front());
    return felder;
}

std::vector<QRectF> WheelDrawing::nummernVorab(Surface& surface, float aMc) {
    nummernSchrift(surface);
    const std::array<std::vector<QSizeF>, 13> felder = nummernDraussenFelder(surface);
    if (std::all_of(felder.begin(), felder.end(), [](const auto& f) { return f.empty(); })) return {};
    // What the picture holds before the axes' labels: the sign glyphs, and the axes at their whole
    // length.
    Markenumfeld u = umfeld(surface, false);
    for (const float a : {0.0f, static_cast<float>(kWheelPi), aMc, aMc + static_cast<float>(kWheelPi)})
        u.linien.emplace_back(m_.at(a, m_.middleCircle), m_.at(a, m_.axis));
    const double luecke = std::max(u.luft, 0.1 * surface.TextHeight(QStringLiteral("1")));
    const auto draussen = hausnummernAussen(u, MVMOD2::Spitzen_von(*innerChart_), felder, luecke);
    vorab_ = draussen;
    std::vector<QRectF> boxen;
    for (int i = 1; i <= 12; ++i)
        if (const auto& d = draussen[static_cast<size_t>(i)]) {
            const QSizeF f = felder[static_cast<size_t>(i)][d->stufe];
            boxen.emplace_back(d->mitte - QPointF(f.width() / 2, f.height() / 2), f);
            if (d->aufAchsen) aufAchsen_.push_back(boxen.back());
            if (d->amRand) amRand_.push_back(boxen.back());
        }
    // The rows with numbers on a wedge keep these places whole: set anew after the axes' labels,
    // the rest of such a row would not know the wedge's numbers as its own.
    for (int i = 1; i <= 12; ++i) {
        if (!draussen[static_cast<size_t>(i)] || !draussen[static_cast<size_t>(i)]->aufAchsen) continue;
        keilVorab_[static_cast<size_t>(i)] = draussen[static_cast<size_t>(i)];
        for (const int schritt : {1, 11})
            for (int h = (i - 1 + schritt) % 12 + 1; h != i; h = (h - 1 + schritt) % 12 + 1) {
                if (felder[static_cast<size_t>(h)].empty() || !draussen[static_cast<size_t>(h)]) break;
                keilVorab_[static_cast<size_t>(h)] = draussen[static_cast<size_t>(h)];
            }
    }
    return boxen;
}

Markenumfeld WheelDrawing::umfeld(const Surface& surface, bool mcRichtung) const {
    Markenumfeld u;
    u.mitte = QPointF(m_.centreX, m_.centreY);
    u.referenz = reference_;
    if (innerChart_ && hasHouses(*innerChart_)) {
        const double aMc = angle(cusp(*innerChart_, 10));
        u.achsen = {0.0, aMc, kWheelPi, aMc + kWheelPi};
    }
    u.zodiakInnen = m_.zodiacInner;
    u.zodiakAussen = m_.zodiacOuter;
    u.markenRadius = m_.outerPoints;
    u.reichweite = std::max(6.0 * kMondRadius, 0.25 * m_.zodiacOuter);
    u.bereich = QRectF(0, 0, surface.Width(), surface.Height());
    u.texte = axisTexts_;
    u.texte.insert(u.texte.end(), nummernTexte_.begin(), nummernTexte_.end());
    u.glyphen = signGlyphs_;
    if (outer_)
        for (std::int16_t k = 1; k <= outer_->Count(); ++k) {
            if (k == mcRichtung_ && !mcRichtung) continue;
            float xm = 0, ym = 0, x0 = 0, y0 = 0;
            QVariant data;
            outer_->Get_Object(k, xm, ym, x0, y0, data);
            u.glyphen.emplace_back(m_.centreX + x0, m_.centreY + y0, 2 * (xm - x0), 2 * (ym - y0));
        }
    u.linien = achsenLinien_;
    u.luft = 0.1 * surface.TextHeight(QStringLiteral("1"));
    return u;
}

void WheelDrawing::Gra_Planeten(Surface& surface) {
    if (!innerChart_) return;
    if (!inner_) inner_ = std::make_unique<clPosKreis>();
    inner_->Set_Kreis(m_.innerPoints, m_.houseNumbers);
    surface.DrawWidth(1);
    surface.ForeColor(vbBlack);
    surface.FontName(QStringLiteral("Arial"));
    surface.FontSize(7);
    surface.FontBold(false);
    placePoints(surface, *innerChart_, false);
}

void WheelDrawing::Gra_Planeten_zus(Surface& surface) {
    if (!outerChart_) return;
    if (!outer_) {
        outer_ = std::make_unique<clPosKreis>();
        outer_->Set_Kreis(m_.outerPoints, m_.centreX);
    }
    // The ring reaches out to half the picture's width, beyond its top and bottom in a wide
    // window: fixed boxes around the picture keep the glyphs on it, moving them sideways instead.
    const float w = static_cast<float>(surface.Width()), h = static_cast<float>(surface.Height());
    for (const QRectF& r : {QRectF(-w, -h, 3 * w, h), QRectF(-w, h, 3 * w, h), QRectF(-w, 0, w, h), QRectF(w, 0, w, h)})
        outer_->Add_Object_XY(static_cast<float>(r.center().x()) - m_.centreX,
                              static_cast<float>(r.center().y()) - m_.centreY, static_cast<float>(r.width()),
                              static_cast<float>(r.height()), QVariant(0));
    surface.DrawWidth(1);
    surface.ForeColor(rgb(Config_Farbschema.Farbe_Planetenzus(1, true)));
    surface.FontName(QStringLiteral("Arial"));
    surface.FontSize(7);
    surface.FontBold(false);
    placePoints(surface, *outerChart_, true);
}

void WheelDrawing::placePoints(Surface& surface, clHoroskop& chart, bool outer) {
    clPosKreis& ring = outer ? *outer_ : *inner_;
    const float cx = m_.centreX, cy = m_.centreY;
    const float hot = m_.hotSpotSide();
    // Inside: from the true position on the zodiac's inner rim towards the glyph; outside: from
    // the outer rim, after a mark across the ring.
    const float start = outer ? m_.zodiacOuter : m_.zodiacInner;
    const float length = outer ? m_.outerPoints - m_.zodiacOuter : m_.zodiacInner - m_.innerPoints;
    const int last = outer ? chart.Max_Planet() : chart.Max_Planet() - 2;
    const RgbColor colour =
        rgb(outer ? Config_Farbschema.Farbe_Planetenzus(1, true) : Config_Farbschema.Farbe_Planeten(1, true));
    const QString title = outer ? QStringLiteral("Grafik.Gra_Planeten_zus") : QStringLiteral("Grafik.Gra_Planeten");

    // A connector stops short of the axes' labels and the house numbers (a number set among the
    // points, or outside the zodiac ring).
    std::vector<QRectF> texte = axisTexts_;
    texte.insert(texte.end(), nummernTexte_.begin(), nummernTexte_.end());
    // (By a quarter line at least: a short connector's end, stopped by a tenth of its length, would
    // touch the text and read as part of it.)
    const double textluft = 0.25 * surface.TextHeight(QStringLiteral("1"));
    std::vector<QRectF> mitLuft;
    for (const QRectF& t : texte) mitLuft.push_back(t.adjusted(-textluft, -textluft, textluft, textluft));

    // A glyph stands only where it reads as its point's: no axis between it and its longitude, and
    // within a label's reach of it (farther along the ring it reads as a point where it stands,
    // however its connector runs). Judged by the glyph's strokes, drawn from the origin of its box.
    Leseumfeld lese{QPointF(cx, cy), m_.zodiacOuter, {}, {}, {}, {}};
    if (innerChart_ && hasHouses(*innerChart_)) {
        const double aMc = angle(innerChart_->Haus_Laenge(10));
        lese.arme = {0.0, aMc, kWheelPi, aMc + kWheelPi};
    }
    const auto tinteBei = [&](std::int16_t id, float x0, float y0) {
        const COMMON::Symbol_Feld feld = glyphField(surface, id, QString());
        // The second chart's AC and MC print their capitals in the current font.
        const QRectF t = id == 15 || id == 16 ? surface.TextInk(id == 15 ? QStringLiteral("AC") : QStringLiteral("MC"))
                                              : COMMON::Tintenfeld(id, m_.glyphSize);
        return t.isEmpty() ? QRectF(cx + x0, cy + y0, feld.w, feld.h)
                           : t.translated(cx + x0 + feld.dx, cy + y0 + feld.dy);
    };
    const auto liestAlsSeins = [&](std::int16_t id, float a, float x0, float y0) {
        return liestAlsGlyphe(lese, a, kLeseWeiteGrad * kWheelPi / 180, tinteBei(id, x0, y0));
    };
    // The glyphs keep their points' order along the ring: a glyph that passed a neighbour's would
    // have its connector cross the neighbour's, and each would read as the other's point. Where
    // each glyph set so far stands (the middle of its ink) and its point's angle.
    struct Gesetzt {
        double punkt, steht;
    };
    std::vector<Gesetzt> gesetzt;
    const auto stehtBei = [&](std::int16_t id, float x0, float y0) {
        const QPointF d = tinteBei(id, x0, y0).center() - QPointF(cx, cy);
        return std::atan2(d.y(), -d.x());
    };
    // Points closer than a fifth of a degree have no order a reader sees; glyphs out of order by
    // less than 0.4° stand on about one longitude, one beyond the other, where the order of their
    // ink's middles is their shapes' (the ink check allows half a degree).
    constexpr double kPunkteNah = 0.2 * kWheelPi / 180, kReiheLuft = 0.4 * kWheelPi / 180;
    const auto passiert = [&](double a, double steht, const Gesetzt& g) {
        const double punkte = std::remainder(a - g.punkt, 2 * kWheelPi);
        const double stehen = std::remainder(steht - g.steht, 2 * kWheelPi);
        return std::abs(punkte) > kPunkteNah && std::abs(punkte) < kWheelPi / 2 && std::abs(stehen) < kWheelPi / 2 &&
               (punkte > 0) != (stehen > 0) && std::abs(stehen) > kReiheLuft;
    };
    const auto inReihe = [&](double a, double steht) {
        return std::none_of(gesetzt.begin(), gesetzt.end(), [&](const Gesetzt& g) { return passiert(a, steht, g); });
    };

    // A point's place on the ring: its box, and whether it stands on its own longitude for want of
    // a place on the ring.
    struct Platz {
        int i;
        std::int16_t index;
        bool aufLaenge;
    };
    // Sets the glyphs of the points `reihe` in that order (each avoids the ones set before it).
    const std::int16_t vorher = ring.Count();
    const auto setzen = [&](const std::vector<int>& reihe) {
        gesetzt.clear();
        std::vector<Platz> plaetze;
        for (const int i : reihe) {
            const float a = angle(laenge(chart, i));
            const auto id = static_cast<std::int16_t>(i);
            ring.Annehmen = [&](float bx, float by) {
                return liestAlsSeins(id, a, bx, by) && inReihe(a, stehtBei(id, bx, by));
            };
            std::int16_t index = Place_Symbol(surface, ring, id, a, QString(), true);
            ring.Annehmen = nullptr;
            float xm = 0, ym = 0, x0 = 0, y0 = 0;
            QVariant data;
            ring.Get_Object(index, xm, ym, x0, y0, data);
            const bool liest = liestAlsSeins(id, a, x0, y0);
            bool aufLaenge = !liest || !inReihe(a, stehtBei(id, x0, y0));
            if (aufLaenge && liest) {
                // Out of order only: the ring's search tries a few places sideways; the nearest free
                // place along the ring that reads as its point's in its order, in steps of half a
                // degree and on out along the ring, is taken where there is one.
                const float w = 2 * (xm - x0), h = 2 * (ym - y0);
                ring.Entferne_Letztes();
                std::vector<std::int16_t> alle;
                for (std::int16_t b = 1; b <= ring.Count(); ++b) alle.push_back(b);
                const float rand = std::hypot(w, h) / 2;
                const float richtung = ring.Ende() >= ring.Anfang() ? 1.0f : -1.0f;
                const float erstes = ring.Anfang() + richtung * rand;
                bool gefunden = false;
                for (int schritt = 1; schritt <= 39 && !gefunden; ++schritt)
                    for (const int seite : {1, -1}) {
                        const float g = a + static_cast<float>(seite * schritt * 0.5 * kWheelPi / 180);
                        for (float r = erstes; !gefunden && richtung * (ring.Ende() - richtung * rand - r) >= 0;
                             r += 0.3f * rand * richtung) {
                            const float x = -r * std::cos(g), y = r * std::sin(g);
                            if (ring.Frei_bei(x, y, w, h, alle) && liestAlsSeins(id, a, x - w / 2, y - h / 2) &&
                                inReihe(a, stehtBei(id, x - w / 2, y - h / 2))) {
                                index = ring.Add_Object_XY(x, y, w, h, QVariant(static_cast<int>(i)));
                                gefunden = true;
                            }
                        }
                        if (gefunden) break;
                    }
                if (gefunden) {
                    ring.Get_Object(index, xm, ym, x0, y0, data);
                    aufLaenge = false;
                } else {
                    index = ring.Add_Object_XY(xm, ym, w, h, QVariant(static_cast<int>(i)));
                }
            }
            if (aufLaenge) {
                const bool frei = ring.Frei(index);
                // No place on the ring reads as its point's in its points' order: the glyph (a planet
                // must show) stands on its own longitude farther along the ring: inside on to the
                // innermost circle, over a house number rather than over another point; outside
                // (where the boxes around the picture and the numbers beyond the rim both hold no
                // point) clear of every box, where it can.
                ring.Entferne_Letztes();
                const float w = 2 * (xm - x0), h = 2 * (ym - y0);
                // The middle of its strokes on the longitude, not the middle of its box.
                const QPointF versatz = tinteBei(id, 0, 0).center() - QPointF(cx + w / 2, cy + h / 2);
                index = ring.Add_Object_auf_Laenge(
                    a, w, h, outer ? ring.Ende() : m_.middleCircle,
                    [outer](const QVariant& d) { return outer || d.toInt() >= 1; }, QVariant(static_cast<int>(i)),
                    static_cast<float>(versatz.x()), static_cast<float>(versatz.y()));
                if (liest && frei && !ring.Frei(index)) {
                    // Out of order only, it keeps the free place it found rather than cover another
                    // glyph on its longitude: a glyph hidden under another reads as nothing.
                    ring.Entferne_Letztes();
                    index = ring.Add_Object_XY(xm, ym, w, h, QVariant(static_cast<int>(i)));
                    aufLaenge = false;
                }
                ring.Get_Object(index, xm, ym, x0, y0, data);
            }
            gesetzt.push_back({a, stehtBei(id, x0, y0)});
            plaetze.push_back({i, index, aufLaenge});
        }
        return plaetze;
    };
    // How many pairs of the glyphs set stand out of their points' order (a glyph set on its own
    // longitude may stand so against one set before it).
    const auto verkehrt = [&] {
        int n = 0;
        for (size_t k = 0; k < gesetzt.size(); ++k)
            for (size_t j = 0; j < k; ++j) n += passiert(gesetzt[k].punkt, gesetzt[k].steht, gesetzt[j]) ? 1 : 0;
        return n;
    };
    const auto abraeumen = [&] {
        while (ring.Count() > vorher) ring.Entferne_Letztes();
    };

    // The outer chart's AC and MC only where it has houses: without, they hold what an earlier
    // computation left.
    std::vector<int> reihe;
    for (int i = 1; i <= last; ++i)
        if (chart.Hat_Punkt(i)) reihe.push_back(i);
    std::vector<Platz> plaetze = setzen(reihe);
    // How good a setting is: fewest places where a glyph's ink covers another's or a box the ring
    // kept free before the glyphs (a label, a house number, the picture's edge), then fewest pairs
    // out of order, then fewest glyphs on their own longitudes. (By the glyphs' ink: their boxes
    // hold air around it, and a box on a crowded ring may stand over another's air where no ink
    // touches.)
    const auto guete = [&](const std::vector<Platz>& p) {
        std::vector<QRectF> tinten;
        int aufLaengen = 0;
        for (const Platz& x : p) {
            float xm = 0, ym = 0, x0 = 0, y0 = 0;
            QVariant data;
            ring.Get_Object(x.index, xm, ym, x0, y0, data);
            tinten.push_back(tinteBei(static_cast<std::int16_t>(x.i), x0, y0));
            aufLaengen += x.aufLaenge ? 1 : 0;
        }
        int bedeckt = 0;
        for (size_t k = 0; k < tinten.size(); ++k) {
            for (size_t j = 0; j < k; ++j) bedeckt += tinten[k].intersects(tinten[j]) ? 1 : 0;
            for (std::int16_t b = 1; b <= vorher; ++b) {
                float xm = 0, ym = 0, x0 = 0, y0 = 0;
                QVariant data;
                ring.Get_Object(b, xm, ym, x0, y0, data);
                const QRectF box(cx + x0, cy + y0, 2 * (xm - x0), 2 * (ym - y0));
                bedeckt += tinten[k].intersects(box) ? 1 : 0;
            }
        }
        return std::array<int, 3>{bedeckt, verkehrt(), aufLaengen};
    };
    if (const std::array<int, 3> erste = guete(plaetze); erste[0] > 0 || erste[1] > 0) {
        // Out of order where a glyph took the only place beside a crowd that a later one's point
        // needed, or covers another on its longitude: set again with the glyphs that stood on their
        // own longitudes first, and in the points' order along the ring either way (from the
        // widest gap between points on), and keep the best setting (the first of equals).
        std::vector<std::vector<int>> reihen;
        reihen.emplace_back();
        for (const Platz& p : plaetze)
            if (p.aufLaenge) reihen.back().push_back(p.i);
        for (const Platz& p : plaetze)
            if (!p.aufLaenge) reihen.back().push_back(p.i);
        std::vector<int> entlang = reihe;
        const auto winkel = [&](int i) {
            return std::remainder(static_cast<double>(angle(laenge(chart, i))), 2 * kWheelPi) + kWheelPi;
        };
        std::sort(entlang.begin(), entlang.end(), [&](int x, int y) { return winkel(x) < winkel(y); });
        if (entlang.size() > 1) {
            size_t luecke = 0;
            double weiteste = -1;
            for (size_t k = 0; k < entlang.size(); ++k) {
                const double w = std::fmod(
                    winkel(entlang[(k + 1) % entlang.size()]) - winkel(entlang[k]) + 4 * kWheelPi, 2 * kWheelPi);
                if (w > weiteste) weiteste = w, luecke = k + 1;
            }
            std::rotate(entlang.begin(), entlang.begin() + static_cast<std::ptrdiff_t>(luecke % entlang.size()),
                        entlang.end());
        }
        reihen.push_back(entlang);
        reihen.emplace_back(entlang.rbegin(), entlang.rend());
        std::array<int, 3> beste = erste;
        std::vector<int> besteReihe = reihe;
        const auto versuchen = [&](const std::vector<int>& r) {
            abraeumen();
            const std::vector<Platz> p = setzen(r);
            const std::array<int, 3> g = guete(p);
            if (g < beste) beste = g, besteReihe = r;
            return beste[0] == 0 && beste[1] == 0;
        };
        for (const std::vector<int>& r : reihen)
            if (versuchen(r)) break;
        if (beste[1] > 0) {
            // Still out of order: a glyph took the only place beside a crowd (an axis' label, the
            // MC direction) that its neighbour's point, nearer the crowd, needed, and the neighbour
            // was pushed on past it. Set first, the rest as in the best setting, the neighbour takes
            // that place and the glyph finds one on its own side, farther from the crowd. (Setting
            // the whole ring in reverse moves every other crowd as well.)
            abraeumen();
            setzen(besteReihe);
            std::vector<std::pair<size_t, size_t>> paare;
            for (size_t k = 0; k < gesetzt.size(); ++k)
                for (size_t j = 0; j < k; ++j)
                    if (passiert(gesetzt[k].punkt, gesetzt[k].steht, gesetzt[j])) paare.emplace_back(j, k);
            const std::vector<int> grund = besteReihe;
            for (const auto& [j, k] : paare) {
                std::vector<int> r = grund;
                std::rotate(r.begin() + static_cast<std::ptrdiff_t>(j), r.begin() + static_cast<std::ptrdiff_t>(k),
                            r.begin() + static_cast<std::ptrdiff_t>(k) + 1);
                if (versuchen(r)) break;
            }
        }
        abraeumen();
        plaetze = setzen(besteReihe);
        std::sort(plaetze.begin(), plaetze.end(), [](const Platz& x, const Platz& y) { return x.i < y.i; });
    }

    // Every connector first, then the glyphs, each on a ground as large as its box: a later
    // point's connector never runs through a glyph drawn before it, nor an aspect line through
    // the open corners of a round glyph.
    std::vector<std::pair<int, std::int16_t>> placed;
    for (const Platz& platz : plaetze) {
        const int i = platz.i;
        const std::int16_t index = platz.index;
        if (platz.aufLaenge) ++clPosKreis::Gesetzt_auf_Laenge;
        const double lon = laenge(chart, i);
        const float a = angle(lon);
        surface.DrawWidth(1);
        float xm = 0, ym = 0, x0 = 0, y0 = 0;
        QVariant data;
        ring.Get_Object(index, xm, ym, x0, y0, data);

        surface.ForeColor(outer ? colour : vbBlack);
        // The mark across the zodiac ring stops at the sign glyphs and goes on beyond them.
        if (outer) {
            lineAround(surface, m_.at(a, m_.zodiacInner), m_.at(a, m_.zodiacOuter), signGlyphs_,
                       0.05 * surface.TextHeight(QStringLiteral("1")));
            verbinder_.emplace_back(m_.at(a, m_.zodiacInner), m_.at(a, m_.zodiacOuter));
        }
        const QPointF p = m_.at(a, start);
        const float tx = cx + xm;
        const float ty = cy + ym - static_cast<float>(surface.TextHeight(QStringLiteral("1"))) / 2;
        float ex = 0, ey = 0;
        // A glyph centred on the true position gives the connector no direction: none is drawn.
        if (connectorEnd(static_cast<float>(p.x()), static_cast<float>(p.y()), tx, ty, length, ex, ey)) {
            QPointF e = stopBefore(p, QPointF(ex, ey), mitLuft);
            // Stopped short of a text at its mid-height, its end would read as a minus sign there:
            // it keeps off farther.
            const double minus = 0.75 * surface.TextHeight(QStringLiteral("1"));
            if (std::any_of(texte.begin(), texte.end(),
                            [&](const QRectF& t) { return liestSichAlsMinus(QLineF(p, e), t, minus); })) {
                std::vector<QRectF> weiter;
                for (const QRectF& t : mitLuft) weiter.push_back(t.adjusted(-minus, 0, 0, 0));
                e = stopBefore(p, QPointF(ex, ey), weiter);
            }
            if (e != p) surface.Line(p.x(), p.y(), e.x(), e.y());
            if (e != p && outer) verbinder_.emplace_back(p, e);
        }

        if (Config_Planeten.Find_Zeichen(i) == 0)
            morvalen::platform::MsgBox(QStringLiteral("Planet nicht gefunden; ID=") + QString::number(i), title);
        QString text = Config_Planeten.Name() + QStringLiteral("  ") + degreeText(lon);
        if (chart.Planet_Speed(i) < 0) text += Texte.Ruecklaeufig;
        Hotspots().AddItem(cx + x0, cy + y0, hot, hot, text, QString(), 0, QString());
        placed.emplace_back(i, index);
    }

    surface.DrawWidth(2);
    for (const bool ground : {true, false})
        for (const auto& [i, index] : placed) {
            float xm = 0, ym = 0, x0 = 0, y0 = 0;
            QVariant data;
            ring.Get_Object(index, xm, ym, x0, y0, data);
            const COMMON::Symbol_Feld feld = glyphField(surface, static_cast<std::int16_t>(i), QString());
            if (ground) {
                COMMON::Draw_Symbol_Grund(surface, feld, cx + x0, cy + y0);
                continue;
            }
            surface.CurrentX(cx + x0 + feld.dx);
            surface.CurrentY(cy + y0 + feld.dy);
            COMMON::Draw_Symbol_Text(surface, static_cast<std::int16_t>(i), static_cast<float>(colour), m_.glyphSize,
                                     QString());
        }
}

}  // namespace morvalen::wheel
