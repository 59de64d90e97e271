// The new and full moons of a year over the wheel: the year dialog, and in the window's picture
// the marks at the Moon's longitudes of the year's lunations (Swiss Ephemeris as the oracle), the
// eclipse symbols at the year's eclipses and nowhere else, the hot spots with the minute of each
// exact lunation, and a redraw that removes them.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <vector>

#include "RechenFixture.h"
#include "TromsoeGeburt.h"
#include "horoscope/DerivedMath.h"
#include "platform/widgets/RecordingSurface.h"
#include "wheel/FormJahr.h"
#include "wheel/Glyphs.h"
#include "wheel/WheelDrawing.h"
#include "wheel/WheelMarkensuche.h"
#include "wheel/WheelMarks.h"

#ifdef MORVALEN_HAVE_SWE
#include "Swe.h"
#endif

using morvalen::wheel::FormJahr;
using morvalen::wheel::FormJahr_Jahr;
using morvalen::wheel::kKein_Jahr;

namespace morvalen::testing {
namespace {

class Monde : public RechenTest {
protected:
    // Answers the next year dialog with `text` and OK.
    static void jahrEingeben(const QString& text) {
        beimDialog<FormJahr>([text](FormJahr& d) {
            d.findChild<QLineEdit*>(QStringLiteral("Inp_Jahr"))->setText(text);
            klicke(d, "Com_OK");
        });
    }
    // The radix of the wheel fixture on show (ascendant 100 degrees).
    wheel::Grafik* radixFenster() {
        makeRadix();
        Horoskop_akt.id(42);
        Horoskop_akt.Ordner_ID(1);
        return fenster();
    }
};

TEST_F(Monde, YearDialogAcceptsYearsFromMinus999To2999RoundedHalfToEven) {
    const struct Fall {
        const char* text;
        int jahr;  // kKein_Jahr: refused
    } faelle[] = {{"2024", 2024},   {" 2023.5 ", 2024},    {"2024.5", 2024},     {"-999", -999},
                  {"2999", 2999},   {"abc", kKein_Jahr},   {"3000", kKein_Jahr}, {"-1000", kKein_Jahr},
                  {"", kKein_Jahr}, {"2999.5", kKein_Jahr}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        messages.clear();
        bool offen = false;
        beimDialog<FormJahr>([&](FormJahr& d) {
            // It opens on the current year.
            EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("Inp_Jahr"))->text(),
                      QString::number(QDate::currentDate().year()));
            d.findChild<QLineEdit*>(QStringLiteral("Inp_Jahr"))->setText(QString::fromUtf8(f.text));
            klicke(d, "Com_OK");
            offen = d.isVisible();
            if (offen) klicke(d, "Com_Cancel");
        });
        wheel::Zeige_FormJahr(main.get());
        if (f.jahr == kKein_Jahr) {
            EXPECT_TRUE(offen);
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().text,
                      QStringLiteral("Ungültiges Jahr\n\nErlaubt sind die Jahre von -999 bis 2999."));
            EXPECT_EQ(messages.last().title, QStringLiteral("Eingabefehler"));
        } else {
            EXPECT_FALSE(offen);
            EXPECT_EQ(messages.count(), 0);
        }
        EXPECT_EQ(FormJahr_Jahr, f.jahr);
    }
}

TEST_F(Monde, YearDialogClosedByItsFrameCountsAsCancelAndSpeaksEnglish) {
    setEnglish(true);
    FormJahr_Jahr = 2000;
    beimDialog<FormJahr>([](FormJahr& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Full- and Newmoons"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Calculations for year:"));
        d.findChild<QLineEdit*>(QStringLiteral("Inp_Jahr"))->setText(QStringLiteral("x"));
        klicke(d, "Com_OK");
        d.close();
    });
    wheel::Zeige_FormJahr(main.get());
    EXPECT_EQ(FormJahr_Jahr, kKein_Jahr);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Invalid year\n\nYears from -999 to 2999 are accepted."));
    EXPECT_EQ(messages.last().title, QStringLiteral("Data entry error"));
}

TEST_F(Monde, CancelledYearComputesAndDrawsNothing) {
    wheel::Grafik* g = radixFenster();
    ASSERT_NE(g, nullptr);
    const QImage vorher = bild(*g);
    const long spots = g->Drawing().Hotspots().Count();
    beimDialog<FormJahr>([](FormJahr& d) { klicke(d, "Com_Cancel"); });
    g->Monde();
    EXPECT_EQ(bild(*g), vorher);
    EXPECT_EQ(g->Drawing().Hotspots().Count(), spots);
    EXPECT_FALSE(Horoskop_akt.Eklipsen());
    for (int i = 1; i <= clHoroskop::kEklipsen; ++i) EXPECT_EQ(Horoskop_akt.EklipseLen(i), -1.0f) << i;
}

TEST_F(Monde, EachHotSpotGivesTheMinuteOfItsLunationsExactMoment) {
    wheel::Grafik* g = radixFenster();
    ASSERT_NE(g, nullptr);
    jahrEingeben(QStringLiteral("2027"));
    g->Monde();
    int geprueft = 0;
    for (int i = 1; i <= clHoroskop::kEklipsen; ++i) {
        if (Horoskop_akt.EklipseLen(i) == -1.0f) continue;
        const bool voll = Horoskop_akt.EklipseVollmond(i) != 0;
        // The zero of the Sun-Moon angle near the table's moment, halved down to a millisecond.
        auto phase = [voll](double t) {
            const horoscope::Mondstand ms = horoscope::Mondstand_bei(t);
            return horoscope::Winkel_180(ms.Sonne + (voll ? 180.0 : 0.0) - ms.Mond);
        };
        double a = Horoskop_akt.EklipseJD(i) - 0.01, b = Horoskop_akt.EklipseJD(i) + 0.01;
        ASSERT_NE(phase(a) >= 0, phase(b) >= 0) << i;
        while (b - a > 1e-3 / 86400) {
            const double mitte = 0.5 * (a + b);
            ((phase(mitte) >= 0) == (phase(a) >= 0) ? a : b) = mitte;
        }
        const auto k = horoscope::Kalenderzeit_aus_JD(a);
        // A moment within a second of a full minute may be shown in either.
        if (k.Sekunde == 0 || k.Sekunde == 59) continue;
        // Where the wheel set it: beside its mark, or moved off a neighbour.
        ASSERT_TRUE(g->Drawing().Mondsymbol(i)) << i;
        const QPointF symbol = *g->Drawing().Mondsymbol(i) / 15;
        const QString text = klick(*g, (symbol + QPointF(10, 10)).toPoint());
        const QString zeit =
            QStringLiteral("%1:%2").arg(k.Stunde, 2, 10, QLatin1Char('0')).arg(k.Minute, 2, 10, QLatin1Char('0'));
        EXPECT_TRUE(text.endsWith(QStringLiteral("  ") + zeit))
            << i << ": " << text.toStdString() << " not at " << zeit.toStdString();
        ++geprueft;
    }
    EXPECT_GE(geprueft, 20);
}

// What the moons of `jahr` cover when drawn over the wheel of the current chart at `pixel` x
// `pixel`: a symbol (with an eclipse's "F") or a date on another moon's symbol or date, on a text
// of the wheel (axis labels, house numbers), on a glyph of the outer ring, or off the picture.
// `ausgelassen`: how many marks have no place that reads as their own and are left out.
std::vector<std::string> mondFehler(int pixel, int jahr, const std::string& name, int ausgelassen = 0) {
    platform::RecordingSurface s(QSize(pixel, pixel));
    wheel::WheelDrawing w;
    w.Draw_Chart(s);
    EXPECT_TRUE(Horoskop_akt.Rechne_Eklipsen(static_cast<float>(jahr)));
    const qsizetype vor = s.log().size();
    w.Gra_Mond(s);
    const std::vector<Prim> prims = parseLog(s.log());
    const auto textFeld = [&s](const Prim& p) {
        const int f = p.line.indexOf(QStringLiteral("font=")) + 5;
        s.FontName(p.line.mid(f, p.line.indexOf(QStringLiteral(" size="), f) - f));
        s.FontSize(p.n[2]);
        s.FontBold(p.has(QStringLiteral(" bold")));
        return QRectF(p.n[0], p.n[1], s.TextWidth(p.text), s.TextHeight(p.text));
    };
    std::vector<std::pair<QRectF, std::string>> fest;
    for (qsizetype k = 0; k < vor; ++k)
        if (prims[static_cast<size_t>(k)].kind == QLatin1String("Print"))
            fest.emplace_back(textFeld(prims[static_cast<size_t>(k)]),
                              "\"" + prims[static_cast<size_t>(k)].text.toStdString() + "\"");
    const clPosKreis& ring = *w.OuterRing();
    for (int k = 1; k <= ring.Count(); ++k) {
        float xm = 0, ym = 0, x0 = 0, y0 = 0;
        QVariant data;
        ring.Get_Object(static_cast<std::int16_t>(k), xm, ym, x0, y0, data);
        fest.emplace_back(QRectF(w.Measures().centreX + x0, w.Measures().centreY + y0, 2 * (xm - x0), 2 * (ym - y0)),
                          "outer ring box " + std::to_string(k));
    }
    // Each moon: its symbol's circle, then its "F" and its date.
    struct Teil {
        QRectF box;
        int mond;
        std::string was;
    };
    std::vector<Teil> teile;
    int mond = 0;
    for (size_t k = static_cast<size_t>(vor); k < prims.size(); ++k) {
        const Prim& p = prims[k];
        if (p.kind == QLatin1String("Circle")) {
            ++mond;
            teile.push_back({QRectF(p.n[0] - p.n[2], p.n[1] - p.n[2], 2 * p.n[2], 2 * p.n[2]), mond, "a symbol"});
        } else if (p.kind == QLatin1String("Print")) {
            teile.push_back({textFeld(p), mond, "\"" + p.text.toStdString() + "\""});
        }
    }
    std::vector<std::string> fehler;
    const std::string wo = name + ", " + std::to_string(pixel) + " px: ";
    // The marks and the lines that lead to a moved symbol cross no text of the wheel (the sign
    // glyphs are text in the symbol font).
    for (size_t k = static_cast<size_t>(vor); k < prims.size(); ++k) {
        const Prim& p = prims[k];
        if (p.kind != QLatin1String("Line")) continue;
        for (const auto& [box, was] : fest)
            if (was.front() == '"' && segmentInRect({p.n[0], p.n[1]}, {p.n[2], p.n[3]}, box))
                fehler.push_back(wo + "a mark on " + was);
    }
    const QRectF bild(0, 0, s.Width(), s.Height());
    for (const Teil& t : teile) {
        if (!bild.contains(t.box))
            fehler.push_back(wo + t.was + " of moon " + std::to_string(t.mond) + " off the picture");
        for (const auto& [box, was] : fest)
            if (box.intersects(t.box))
                fehler.push_back(wo + t.was + " of moon " + std::to_string(t.mond) + " on " + was);
        for (const Teil& u : teile)
            if (u.mond > t.mond && u.box.intersects(t.box))
                fehler.push_back(wo + t.was + " of moon " + std::to_string(t.mond) + " on " + u.was + " of moon " +
                                 std::to_string(u.mond));
    }
    EXPECT_GE(mond, 24 - ausgelassen) << name;
    return fehler;
}

// The year 2026 on a Regiomontanus chart at Tromsø (where a full moon's circle covered "5-31" of
// the new moon beside it), the fixed radix and a transit with its outer ring over it, and the
// generator's births beyond 60 degrees in every house system.
TEST_F(Monde, MarksAndDatesKeepClearOfEachOtherAndOfTheWheelsTextsAndGlyphs) {
    std::vector<std::string> fehler;
    const auto pruefe = [&](const std::string& name, int jahr, int ausgelassen500 = 0) {
        for (const int pixel : {500, 800}) {
            const auto f = mondFehler(pixel, jahr, name, pixel == 500 ? ausgelassen500 : 0);
            fehler.insert(fehler.end(), f.begin(), f.end());
        }
    };
    Reset_Horoskop_akt();
    Horoskop_akt.Typ_ID(Kind::RAD);
    Horoskop_akt.New_Horoskop();
    ASSERT_TRUE(Tromsoe_1990_setzen(Horoskop_akt));
    radixRechnen(3);
    pruefe("Tromsø, Regiomontanus", 2026);

    makeRadix();
    pruefe("fixed radix", 2024);
    makeTwoRing(Kind::TRA, 47);
    // At 500 pixels the transit's two rings leave one mark of 2026 only places where it would read
    // as another's: it is left out.
    pruefe("transit", 2026, 1);

    int i = 0;
    for (const Zufallsgeburt& g : zufallsGeburtenHoch(4)) {
        ++i;
        for (long system = 1; system <= 4; ++system) {
            radixRechnen(system, &g);
            // (In house system 4 a lunation 0.46° from an axis, birth 1, and one 0.95° from one,
            // birth 3, have their ticks on the axis' line at 800 and 500 px: beside it they would
            // read as the axis drawn double.)
            pruefe("birth " + std::to_string(i) + ", system " + std::to_string(system), 2020 + i);
        }
    }
    std::string alle;
    for (size_t k = 0; k < fehler.size() && k < 40; ++k) alle += fehler[k] + "\n";
    EXPECT_TRUE(fehler.empty()) << fehler.size() << " faults:\n" << alle;
}

// The moon command on a Regiomontanus radix at Tromsø, 20 June 1990 03:00 summer time, whose houses
// 1-4 are slivers at the AC with their numbers in a row outside the ring: the eclipse of 22 July
// 2028, 0.9° past the AC, stood 32° from its longitude, the row and the axes closing every nearer
// place. The wheel is drawn anew under the moons, its row making room; and a second year's moons
// replace the first's, as on the print, rather than being drawn over them without regard. (At
// 500 px the eclipse's tick would run under three pixels beside the AC axis, along it, where it
// reads as the axis drawn double: it is drawn on the axis' line, and the eclipse keeps its mark.)
TEST_F(Monde, CommandRedrawsTheWheelSoThatEveryLunationStandsByItsLongitude) {
    Reset_Horoskop_akt();
    Horoskop_akt.Typ_ID(Kind::RAD);
    Horoskop_akt.New_Horoskop();
    ASSERT_TRUE(Tromsoe_1990_setzen(Horoskop_akt));
    Horoskop_akt.Tag(20);
    Horoskop_akt.Monat(6);
    Horoskop_akt.zeit(QTime(3, 0));
    radixRechnen(3);
    Horoskop_akt.Sommerzeit(1);
    Horoskop_akt.Rechne_Horoskop(false);
    messages.clear();
    Horoskop_akt.id(42);
    wheel::Grafik* g = fenster();
    ASSERT_NE(g, nullptr);
    for (const QSize groesse : {QSize(500, 500), QSize(800, 800)}) {
        SCOPED_TRACE(groesse.width());
        g->Frame()->resize(groesse + (g->Frame()->size() - g->size()));
        QCoreApplication::processEvents();
        jahrEingeben(QStringLiteral("2027"));
        g->Monde();
        jahrEingeben(QStringLiteral("2028"));
        g->Monde();
        const QImage nachZweiJahren = bild(*g);
        // The wheel's centre lies at half the picture's width and at its height / 2.1, the AC at
        // 9 o'clock.
        const auto& s = g->Picture()->surface();
        const QPointF mitte(s.Width() / 2, s.Height() / 2.1);
        int gesehen = 0;
        for (int i = 1; i <= clHoroskop::kEklipsen; ++i) {
            if (Horoskop_akt.EklipseLen(i) == -1.0f) continue;
            ASSERT_TRUE(g->Drawing().Mondsymbol(i)) << i;
            const QPointF p = *g->Drawing().Mondsymbol(i) - mitte;
            const double laenge = std::atan2(p.y(), -p.x()) * 180 / M_PI + Horoskop_akt.Haus_Laenge(1);
            EXPECT_LT(std::abs(winkelAbstand(laenge, Horoskop_akt.EklipseLen(i))), 20.0)
                << "entry " << i << " at " << Horoskop_akt.EklipseLen(i);
            ++gesehen;
        }
        EXPECT_GE(gesehen, 24);
        // The same year chosen on the plain wheel gives the same picture: nothing of 2027 is left.
        g->Draw_Chart();
        jahrEingeben(QStringLiteral("2028"));
        g->Monde();
        EXPECT_EQ(bild(*g), nachZweiJahren);
    }
}

// The year's moons stay on show when the window is resized: the wheel is drawn anew for the new
// size with them, each mark where the new size puts it (a resize took them away, and only the
// command brought them back). A redraw of another kind still removes them.
TEST_F(Monde, ResizedWindowKeepsTheYearsMoons) {
    wheel::Grafik* g = radixFenster();
    ASSERT_NE(g, nullptr);
    g->Frame()->resize(QSize(800, 800) + (g->Frame()->size() - g->size()));
    QCoreApplication::processEvents();
    jahrEingeben(QStringLiteral("2027"));
    g->Monde();
    ASSERT_TRUE(g->Drawing().Mondsymbol(1));
    g->Frame()->resize(QSize(600, 600) + (g->Frame()->size() - g->size()));
    QCoreApplication::processEvents();
    const QImage nachher = bild(*g);
    EXPECT_TRUE(g->Drawing().MitMonden());
    // The same picture as the command gives at that size.
    jahrEingeben(QStringLiteral("2027"));
    g->Monde();
    EXPECT_EQ(bild(*g), nachher);
    g->Draw_Chart();
    EXPECT_FALSE(g->Drawing().MitMonden());
    EXPECT_NE(bild(*g), nachher);
}

// The placement alone, in a picture of its own drawn as the window draws it (twips, 15 to the
// pixel): a wheel around the middle of a 600 px picture, its zodiac ring from 200 to 227 px, the
// ticks out to 243 px; where there are houses, the axes' four arms two pixels wide from the centre
// out to 20 px beyond the ring (the ascendant at `ac`, the midheaven at `mc`).
constexpr double kTwipsJePixel = 15;
struct Mondplatzbild {
    platform::RecordingSurface s{QSize(600, 600)};
    wheel::Markenumfeld u;
    QRectF bild{0, 0, 600 * kTwipsJePixel, 600 * kTwipsJePixel};
    std::vector<QLineF> arme;  // each axis' arm along its middle
    Mondplatzbild(std::optional<double> ac, double mc = 0) {
        s.FontName(QStringLiteral("Arial"));
        s.FontSize(7);
        u.mitte = bild.center();
        u.referenz = ac.value_or(0);
        u.zodiakInnen = 200 * kTwipsJePixel;
        u.zodiakAussen = 227 * kTwipsJePixel;
        u.kreisStift = kTwipsJePixel;
        u.markenRadius = 243 * kTwipsJePixel;
        u.reichweite = 50 * kTwipsJePixel;
        u.luft = 0.1 * s.TextHeight(QStringLiteral("1"));
        if (ac)
            for (const double laenge : {*ac, mc, *ac + 180, mc + 180}) {
                const double a = u.winkel(laenge);
                u.achsen.push_back(a);
                arme.emplace_back(u.mitte, u.at(a, u.zodiakAussen + 20 * kTwipsJePixel));
                const QLineF& l = arme.back();
                const QPointF quer = QPointF(-l.dy(), l.dx()) * (kTwipsJePixel / l.length());
                u.linien.push_back(l.translated(quer));
                u.linien.push_back(l.translated(-quer));
            }
    }
    // The window's rules: the area a pixel inside the picture (two at the sides), a disc's ink a
    // pixel beyond its box, an axis' double two to three pixels beside it.
    std::vector<wheel::Mondmarke> setzen(const std::vector<double>& laengen) {
        u.bereich = bild.adjusted(2 * kTwipsJePixel, kTwipsJePixel, -2 * kTwipsJePixel, -kTwipsJePixel);
        u.scheibenRand = 2 * kTwipsJePixel;
        u.achsenNaehe = 3.5 * kTwipsJePixel;
        u.achsenStift = 2 * kTwipsJePixel;
        std::vector<wheel::Mondereignis> ereignisse;
        for (const double l : laengen) ereignisse.push_back({l, 100, QStringLiteral("7.3.")});
        return wheel::mondmarkenSetzen(s, u, ereignisse, 5 * 20, QPointF(-30, -45));
    }
};

// How far along segment l a stretch lies beside segment a, more than `von` and less than `bis` from
// it, the longest one (sampled a tenth of a pixel apart).
double laengsterLaufNeben(const QLineF& l, const QLineF& a, double von, double bis) {
    const auto abstand = [&](QPointF p) {
        const QPointF d = a.p2() - a.p1();
        const double t = std::clamp(QPointF::dotProduct(p - a.p1(), d) / QPointF::dotProduct(d, d), 0.0, 1.0);
        return QLineF(p, a.p1() + d * t).length();
    };
    const int schritte = std::max(1, static_cast<int>(l.length() / (0.1 * kTwipsJePixel)));
    double lauf = 0, laengster = 0;
    for (int k = 0; k <= schritte; ++k) {
        const double d = abstand(l.pointAt(static_cast<double>(k) / schritte));
        lauf = d > von && d < bis ? lauf + l.length() / schritte : 0;
        laengster = std::max(laengster, lauf);
    }
    return laengster;
}

// A lunation's disc by the picture's edge: where the ring's place for it would put its ink (a pixel
// beyond its box) within a pixel of the edge, it stands elsewhere or is left out.
TEST(Mondplatz, NoDiscsInkComesWithinAPixelOfThePicturesEdge) {
    const struct Fall {
        const char* rand;
        double laenge;  // with the 9 o'clock point at 0
        QPointF innen;  // how far inside the picture's edge (x or y) that disc's box would stand
    } faelle[] = {{"top", 270, {0, 20}}, {"bottom", 90, {0, -20}}, {"left", 0, {31, 0}}, {"right", 180, {-31, 0}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.rand);
        Mondplatzbild m(std::nullopt);
        // The picture's edge just beyond where a disc drawn a twentieth beyond its tick would stand.
        const QPointF p = m.u.at(m.u.winkel(f.laenge), 1.05 * m.u.markenRadius) + QPointF(-30, -45);
        const QRectF box(p.x() - 100, p.y() - 100, 200, 200);
        if (f.innen.y() > 0) m.bild.setTop(box.top() - f.innen.y());
        if (f.innen.y() < 0) m.bild.setBottom(box.bottom() - f.innen.y());
        if (f.innen.x() > 0) m.bild.setLeft(box.left() - f.innen.x());
        if (f.innen.x() < 0) m.bild.setRight(box.right() - f.innen.x());
        for (const wheel::Mondmarke& mk : m.setzen({f.laenge})) {
            // Its ink, a pixel beyond the box, keeps a pixel of white inside the picture.
            const QRectF tinte =
                mk.scheibe.adjusted(-2 * kTwipsJePixel, -2 * kTwipsJePixel, 2 * kTwipsJePixel, 2 * kTwipsJePixel);
            EXPECT_TRUE(m.bild.contains(tinte))
                << "disc " << mk.scheibe.x() << ", " << mk.scheibe.y() << " in " << m.bild.x() << ", " << m.bild.y()
                << ", " << m.bild.right() << ", " << m.bild.bottom();
        }
    }
}

// A lunation a fraction of a degree beside an axis: its tick would run two to three pixels beside
// the axis along it, reading as the axis drawn double. No tick or joining line runs beside an axis
// with white between (its middle more than two pixels from the axis' middle: nearer, its one
// pixel merges with the axis' two) and within three pixels of it for more than ten pixels. Such a
// lunation keeps its mark, its tick drawn on the axis' line (its ink merging with the axis', less
// than a degree from its place); one whose tick lies in the axis' ink, or three degrees off, keeps
// its mark with its tick on its own longitude.
TEST(Mondplatz, NoTickOrLineRunsAlongAnAxisBesideIt) {
    const struct Fall {
        const char* achse;
        double laenge;
        int aufArm;  // the arm (AC, MC, DC, IC) its tick is drawn along, -1: its own ray
    } faelle[] = {{"AC", 0.6, 0},  {"AC, before it", 359.4, 0},      {"MC", 269.4, 1},           {"DC", 180.7, 2},
                  {"IC", 90.6, 3}, {"AC, three degrees off", 3, -1}, {"AC, in its ink", 0.2, -1}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.achse);
        Mondplatzbild m(0.0, 270.0);
        const std::vector<wheel::Mondmarke> marken = m.setzen({f.laenge});
        ASSERT_EQ(marken.size(), 1u);
        for (const wheel::Mondmarke& mk : marken)
            for (const QLineF& l : mk.striche)
                for (const QLineF& arm : m.arme)
                    EXPECT_LT(laengsterLaufNeben(l, arm, 2 * kTwipsJePixel, 3 * kTwipsJePixel), 10 * kTwipsJePixel)
                        << "line " << l.x1() << ", " << l.y1() << " - " << l.x2() << ", " << l.y2();
        // Its tick: the drawn line that starts on the zodiac's inner circle, on the ray it is drawn
        // along (within a tenth of a pixel of it all the way).
        const QLineF strahl = f.aufArm >= 0 ? m.arme[static_cast<size_t>(f.aufArm)]
                                            : QLineF(m.u.mitte, m.u.at(m.u.winkel(f.laenge), m.u.markenRadius));
        const auto abstand = [&](QPointF p) {
            const QPointF d = strahl.p2() - strahl.p1(), v = p - strahl.p1();
            return std::abs(v.x() * d.y() - v.y() * d.x()) / strahl.length();
        };
        bool tick = false;
        for (const QLineF& l : marken.front().striche)
            if (std::abs(QLineF(m.u.mitte, l.p1()).length() - m.u.zodiakInnen) < 0.1 * kTwipsJePixel) {
                tick = true;
                EXPECT_LT(std::max(abstand(l.p1()), abstand(l.p2())), 0.1 * kTwipsJePixel)
                    << "tick " << l.x1() << ", " << l.y1() << " - " << l.x2() << ", " << l.y2();
            }
        EXPECT_TRUE(tick);
    }
}

// A second chart's glyph at about the lunation's longitude: its connector runs out from the zodiac's
// outer circle beside the lunation's tick and turns off to its glyph. A tick or joining line on it,
// or within two pixels beside it for six or more, reads as one line with it, and the disc as
// hanging off that glyph's connector. No mark's line does; a connector six pixels off leaves the
// mark its place by its tick.
TEST(Mondplatz, NoTickOrLineRunsAlongAnotherPointsConnector) {
    const struct Fall {
        const char* wo;
        double neben;  // pixels from the tick's ray
        bool bleibt;   // the mark keeps its tick to its disc's place by its longitude
    } faelle[] = {{"on the tick", 0, false},
                  {"a pixel beside it", 1, false},
                  {"under two pixels beside it", 1.8, false},
                  {"six pixels off", 6, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wo);
        Mondplatzbild m(std::nullopt);
        // The lunation at 270 degrees: its tick straight up from the centre (x 4500) to y 855.
        const double x = 4500 + f.neben * kTwipsJePixel;
        const QPointF knick(x, 4500 - 238 * kTwipsJePixel);
        const std::vector<QLineF> verbinder{QLineF(QPointF(x, 4500 - 227 * kTwipsJePixel), knick),
                                            QLineF(knick, knick + QPointF(40, -20) * kTwipsJePixel)};
        m.u.linien.insert(m.u.linien.end(), verbinder.begin(), verbinder.end());
        const std::vector<wheel::Mondmarke> marken = m.setzen({270});
        for (const wheel::Mondmarke& mk : marken)
            for (const QLineF& l : mk.striche)
                for (const QLineF& v : verbinder)
                    EXPECT_LT(laengsterLaufNeben(l, v, -1, 2 * kTwipsJePixel), 6 * kTwipsJePixel)
                        << "line " << l.x1() << ", " << l.y1() << " - " << l.x2() << ", " << l.y2();
        if (f.bleibt) {
            ASSERT_EQ(marken.size(), 1u);
            EXPECT_LT(std::abs(marken.front().symbol.x() - 4500), 300);
        }
    }
}

// The weighing of one mark's place on its own: the lunation at 270 degrees (its tick straight up
// from the wheel's centre, ending at (4500, 855)) with a neighbour at 300 degrees, whose disc stands
// where a test puts it, in the picture of Mondplatzbild.
struct Platzwaage {
    Mondplatzbild bild{std::nullopt};
    std::vector<wheel::Mondereignis> ereignisse{{270, 100, QStringLiteral("7.3.")}, {300, 101, QStringLiteral("9.4.")}};
    std::vector<QLineF> tick;
    wheel::mondsuche::Gesetztes g;
    // The neighbour's date beside its disc, away from the tick, unless given.
    Platzwaage(const QRectF& nachbarScheibe, const std::vector<QRectF>& texte = {},
               std::optional<QRectF> nachbarDatum = std::nullopt) {
        wheel::Markenumfeld& u = bild.u;
        u.bereich = bild.bild;
        u.texte = texte;
        if (!nachbarDatum)
            nachbarDatum = nachbarScheibe.center().x() >= 4500
                               ? QRectF(nachbarScheibe.right() + 50, nachbarScheibe.center().y() - 55, 300, 110)
                               : QRectF(nachbarScheibe.left() - 350, nachbarScheibe.center().y() - 55, 300, 110);
        u.glyphen.push_back(nachbarScheibe);
        u.texte.push_back(*nachbarDatum);
        g.zeichen.emplace_back(nachbarScheibe, *nachbarDatum);
        for (const wheel::Mondereignis& e : ereignisse) {
            const double a = u.winkel(e.laenge);
            g.alleStriche.emplace_back(u.at(a, u.zodiakInnen), u.at(a, u.markenRadius));
        }
        tick = {g.alleStriche[0]};
    }
    // What the place with its disc centred at `symbol` (its date beside it, outwards) weighs, joined
    // to its tick's end by a line where it stands off it.
    int gewicht(QPointF symbol, bool linie) {
        const double th = bild.s.TextHeight(QStringLiteral("1"));
        const wheel::mondsuche::Mondsatz satz{bild.s, ereignisse, 100, QPointF(0, 0), 0.25 * th, 0.75 * th, 0, {}};
        wheel::mondsuche::Markensuche suche(satz, bild.u, g, 0);
        wheel::mondsuche::Platz x;
        x.p = symbol;
        x.scheibe = QRectF(symbol.x() - 100, symbol.y() - 100, 200, 200);
        x.datum = symbol.x() >= 4500 ? QRectF(symbol.x() + 150, symbol.y() - 55, 300, 110)
                                     : QRectF(symbol.x() - 450, symbol.y() - 55, 300, 110);
        if (linie) {
            QLineF l(tick[0].p2(), symbol);
            l.setLength(l.length() - 130);
            x.linie = l;
        }
        x.tick = &tick;
        return suche.gewicht(x);
    }
};

// A joining line through another mark's disc strikes that mark through; one across a text strikes
// the text out. Both mislead, but a reader still reads the text under a thin line, while the disc
// reads as the line's: where a mark has only these two places, the one across the text weighs less.
TEST(Mondplatz, ALineThroughAnotherMarksDiscWeighsMoreThanALineAcrossAText) {
    // Two places mirrored about the tick: the line to the right runs through the neighbour's disc
    // (its date under it, clear of the line), the one to the left across a text, each halfway.
    Platzwaage w(QRectF(5150, 605, 200, 200), {QRectF(3650, 655, 200, 100)}, QRectF(5100, 900, 300, 110));
    const int durchScheibe = w.gewicht({6000, 555}, true);
    const int durchText = w.gewicht({3000, 555}, true);
    EXPECT_GT(durchScheibe, durchText);
    // Neither is a place a mark takes.
    EXPECT_GE(durchText, wheel::mondsuche::kHart);
}

// A mark's tick running past another mark's disc nearer than half the disc's radius reads as that
// disc's: the place misleads, as it does not where the disc stands off.
TEST(Mondplatz, ATickRunningPastAnotherMarksDiscMisleads) {
    const struct Fall {
        const char* wo;
        QRectF scheibe;
        bool irrefuehrend;
    } faelle[] = {{"two pixels right of the tick, halfway out", QRectF(4530, 1100, 200, 200), true},
                  {"two pixels left of it, by its outer end", QRectF(4270, 860, 200, 200), true},
                  {"far off", QRectF(7000, 2000, 200, 200), false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wo);
        Platzwaage w(f.scheibe);
        const int gewicht = w.gewicht({4500, 600}, false);
        if (f.irrefuehrend) {
            EXPECT_GE(gewicht, wheel::mondsuche::kHart);
        } else {
            EXPECT_LT(gewicht, wheel::mondsuche::kHart);
        }
    }
}

#ifdef MORVALEN_HAVE_SWE

// Moon minus Sun minus the target elongation, folded into (-180, 180].
double elongation(double jd, double ziel) {
    double sonne[6], mond[6];
    char err[AS_MAXCH] = "";
    swe_calc_ut(jd, SE_SUN, SEFLG_SWIEPH, sonne, err);
    swe_calc_ut(jd, SE_MOON, SEFLG_SWIEPH, mond, err);
    return horoscope::Winkel_180(mond[0] - sonne[0] - ziel);
}

double mondLaenge(double jd) {
    double mond[6];
    char err[AS_MAXCH] = "";
    swe_calc_ut(jd, SE_MOON, SEFLG_SWIEPH, mond, err);
    return mond[0];
}

struct Lunation {
    double laenge;
    bool voll;
};
// The Moon's longitudes at the new and full moons of a year (UT).
std::vector<Lunation> lunationen(int jahr) {
    std::vector<Lunation> out;
    const double von = MVMOD1::MJD(1, 1, jahr, 0) + 2400000.5, bis = MVMOD1::MJD(1, 1, jahr + 1, 0) + 2400000.5;
    for (double ziel : {0.0, 180.0})
        for (double t = von; t < bis; t += 0.25) {
            double a = t, b = t + 0.25;
            if (!(elongation(a, ziel) < 0 && elongation(b, ziel) >= 0)) continue;
            for (int i = 0; i < 40; ++i) {
                const double mitte = (a + b) / 2;
                (elongation(mitte, ziel) < 0 ? a : b) = mitte;
            }
            if (a >= von && a < bis) out.push_back({mondLaenge(a), ziel == 180.0});
        }
    return out;
}

struct Finsternis {
    double jd, laenge;
};
// The year's solar and lunar eclipses (their maxima) with the Moon's longitude there.
std::vector<Finsternis> finsternisse(int jahr) {
    std::vector<Finsternis> out;
    const double von = MVMOD1::MJD(1, 1, jahr, 0) + 2400000.5, bis = MVMOD1::MJD(1, 1, jahr + 1, 0) + 2400000.5;
    char err[AS_MAXCH] = "";
    double tret[10];
    for (double t = von; swe_sol_eclipse_when_glob(t, SEFLG_SWIEPH, 0, tret, 0, err) > 0 && tret[0] < bis;
         t = tret[0] + 10)
        out.push_back({tret[0], mondLaenge(tret[0])});
    for (double t = von; swe_lun_eclipse_when(t, SEFLG_SWIEPH, 0, tret, 0, err) > 0 && tret[0] < bis; t = tret[0] + 10)
        out.push_back({tret[0], mondLaenge(tret[0])});
    return out;
}

// The marks' colour, also where the line's edge blends it with white or black (grey is not it).
bool tuerkis(QRgb c) { return qGreen(c) - qRed(c) >= 60 && std::abs(qGreen(c) - qBlue(c)) < 30; }

TEST_F(Monde, MarksAndEclipseSymbolsOf2024StandAtTheMoonsLongitudesOfItsLunations) {
    swe_set_ephe_path(const_cast<char*>(SWE_EPHE_PATH));
    constexpr int kTuerkis = 200 * 256 + 200 * 65536;  // (0, 200, 200): no other part of a radix wheel
    Config_Farbschema.Farbe_Planetenzus(1, false, kTuerkis);
    wheel::Grafik* g = radixFenster();
    ASSERT_NE(g, nullptr);
    const auto& m = g->Drawing().Measures();
    const double cx = m.centreX / 15, cy = m.centreY / 15, ref = kCusps[1];
    auto wheelPixel = [&](double laenge, double r) {
        const double a = (laenge - ref) * M_PI / 180;
        return QPointF(cx - r * std::cos(a), cy + r * std::sin(a));
    };

    jahrEingeben(QStringLiteral("2024"));
    g->Monde();
    EXPECT_TRUE(Horoskop_akt.Eklipsen());
    const QImage mitMonden = bild(*g);
    QDir().mkpath(QStringLiteral(MORVALEN_TEST_ARTIFACTS));
    mitMonden.save(QStringLiteral(MORVALEN_TEST_ARTIFACTS "/wheel-moons-2024.png"));
    const std::vector<Lunation> luna = lunationen(2024);
    ASSERT_EQ(luna.size(), 25u);
    std::vector<double> laengen;
    for (const Lunation& l : luna) laengen.push_back(l.laenge);

    // In the zodiac ring between the sign glyphs and the outer circle the marks are the only
    // coloured strokes: each lunation has its mark, and every marked pixel belongs to a lunation.
    const double r1 = 422 * m.c / 15, r2 = 442 * m.c / 15;
    for (double l : laengen) {
        SCOPED_TRACE(l);
        bool gefunden = false;
        for (double d = -0.3; d <= 0.3 && !gefunden; d += 0.05) {
            const QPoint p = wheelPixel(l + d, (r1 + r2) / 2).toPoint();
            gefunden = tuerkis(mitMonden.pixel(p));
        }
        EXPECT_TRUE(gefunden);
    }
    int markiert = 0;
    for (int y = 0; y < mitMonden.height(); ++y)
        for (int x = 0; x < mitMonden.width(); ++x) {
            const double r = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (r < r1 || r > r2 || !tuerkis(mitMonden.pixel(x, y))) continue;
            ++markiert;
            const double l = std::atan2(y + 0.5 - cy, -(x + 0.5 - cx)) * 180 / M_PI + ref;
            double naechste = 360;
            for (double w : laengen) naechste = std::min(naechste, std::fabs(winkelAbstand(l, w)));
            EXPECT_LT(naechste, 0.6) << "pixel " << x << "," << y;
        }
    EXPECT_GT(markiert, 25);

    // The eclipse symbols: the same table drawn with every eclipse flag cleared differs from it
    // only in the symbol areas of the year's four eclipses, and in each of them.
    const std::vector<Finsternis> soll = finsternisse(2024);
    ASSERT_EQ(soll.size(), 4u);
    auto& s = g->Picture()->surface();
    s.FontName(QStringLiteral("Arial"));
    s.FontSize(7);
    s.FontBold(false);
    const double halbVM = s.TextWidth(QStringLiteral("VM")) / 30, halbV = s.TextHeight(QStringLiteral("V")) / 30;
    // Beside its mark where nothing is near, else where the wheel moved it off a neighbour.
    auto beimZeichen = [&](double laenge) {
        return wheelPixel(laenge, 1.05 * m.outerPoints / 15) - QPointF(halbVM, halbV);
    };
    auto eintrag = [&](double laenge) {
        int beste = 0;
        for (int i = 1; i <= clHoroskop::kEklipsen; ++i)
            if (Horoskop_akt.EklipseLen(i) != -1.0f &&
                (beste == 0 || std::fabs(winkelAbstand(Horoskop_akt.EklipseLen(i), laenge)) <
                                   std::fabs(winkelAbstand(Horoskop_akt.EklipseLen(beste), laenge))))
                beste = i;
        return beste;
    };
    auto symbol = [&](double laenge) { return g->Drawing().Mondsymbol(eintrag(laenge)).value_or(QPointF()) / 15; };
    std::vector<QPointF> symbole;
    for (const Finsternis& f : soll) symbole.push_back(symbol(f.laenge));
    // Each symbol is centred there: a full moon's circle open, a new moon's filled, whether or
    // not it is an eclipse; most beside their marks.
    int beiMarke = 0;
    for (const Lunation& l : luna) {
        SCOPED_TRACE(l.laenge);
        beiMarke += QLineF(symbol(l.laenge), beimZeichen(l.laenge)).length() < 0.5;
        const QPoint p = symbol(l.laenge).toPoint();
        int dunkel = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) dunkel += qGray(mitMonden.pixel(p + QPoint(dx, dy))) < 100;
        // A neighbour's date may cover part of a symbol, never the whole of it.
        if (l.voll) {
            EXPECT_EQ(dunkel, 0);
        } else {
            EXPECT_GE(dunkel, 3);
        }
    }
    EXPECT_GE(beiMarke, 20);

    g->Draw_Chart();
    g->Drawing().Gra_Mond(s);
    EXPECT_EQ(bild(*g), mitMonden);  // the table drawn again gives the same picture
    const auto wo = [&] {
        std::vector<QPointF> p;
        for (int i = 1; i <= clHoroskop::kEklipsen; ++i)
            p.push_back(g->Drawing().Mondsymbol(i).value_or(QPointF()) / 15);
        return p;
    };
    const std::vector<QPointF> mitWo = wo();
    for (int i = 1; i <= clHoroskop::kEklipsen; ++i)
        Horoskop_akt.Set_Eklipse(i, Horoskop_akt.EklipseLen(i), static_cast<int>(Horoskop_akt.EklipseVollmond(i)), 0,
                                 Horoskop_akt.EklipseJD(i));
    g->Draw_Chart();
    g->Drawing().Gra_Mond(s);
    const QImage ohne = bild(*g);
    ASSERT_EQ(ohne.size(), mitMonden.size());
    // Without an eclipse's "F" a neighbour may find room nearer its mark: its old and new place
    // change as well.
    const std::vector<QPointF> ohneWo = wo();
    std::vector<QPointF> verschoben;
    for (size_t i = 0; i < mitWo.size(); ++i)
        if (mitWo[i] != ohneWo[i]) {
            verschoben.push_back(mitWo[i]);
            verschoben.push_back(ohneWo[i]);
        }
    std::vector<int> treffer(symbole.size(), 0);
    // The hot-spot square of a symbol: 800 twips from 200 twips above and left of it.
    const double vor = 200.0 / 15 + 2, nach = 600.0 / 15 + 2;
    for (int y = 0; y < ohne.height(); ++y)
        for (int x = 0; x < ohne.width(); ++x) {
            if (ohne.pixel(x, y) == mitMonden.pixel(x, y)) continue;
            bool erklaert = false;
            for (size_t k = 0; k < symbole.size(); ++k) {
                const QPointF d = QPointF(x + 0.5, y + 0.5) - symbole[k];
                if (d.x() >= -vor && d.x() <= nach && d.y() >= -vor && d.y() <= nach) {
                    ++treffer[k];
                    erklaert = true;
                }
            }
            for (const QPointF& v : verschoben) {
                const QPointF d = QPointF(x + 0.5, y + 0.5) - v;
                erklaert = erklaert || (d.x() >= -vor && d.x() <= nach && d.y() >= -vor && d.y() <= nach);
            }
            EXPECT_TRUE(erklaert) << "changed pixel " << x << "," << y;
        }
    for (size_t k = 0; k < symbole.size(); ++k) EXPECT_GT(treffer[k], 10) << "eclipse " << k;

    // A click on the lunar eclipse of 25 March names it with its date and time (UT).
    g->Draw_Chart();
    jahrEingeben(QStringLiteral("2024"));
    g->Monde();
    const auto lunar = std::find_if(soll.begin(), soll.end(), [](const Finsternis& f) {
        const auto k = horoscope::Kalenderzeit_aus_JD(f.jd);
        return k.Monat == 3;
    });
    ASSERT_NE(lunar, soll.end());
    const QString text = klick(*g, symbole[lunar - soll.begin()].toPoint());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Mondfinsternis  25.03.2024  0"))) << text.toStdString();
    const QTime zeit = QTime::fromString(text.right(5), QStringLiteral("HH:mm"));
    ASSERT_TRUE(zeit.isValid()) << text.toStdString();
    const auto k = horoscope::Kalenderzeit_aus_JD(lunar->jd);
    // The table holds the full moon (07:00 UT), a few minutes before the eclipse's maximum.
    EXPECT_NEAR(zeit.msecsSinceStartOfDay() / 60000.0, k.Stunde * 60 + k.Minute, 20);

    // Any redraw removes the moons; the chart keeps its table for the print.
    g->Draw_Chart();
    int rest = 0;
    const QImage neu = bild(*g);
    for (int y = 0; y < neu.height(); ++y)
        for (int x = 0; x < neu.width(); ++x) {
            const double r = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            rest += r >= r1 && r <= r2 && tuerkis(neu.pixel(x, y));
        }
    EXPECT_EQ(rest, 0);
    EXPECT_TRUE(Horoskop_akt.Eklipsen());
    swe_close();
}

#endif  // MORVALEN_HAVE_SWE

}  // namespace
}  // namespace morvalen::testing
