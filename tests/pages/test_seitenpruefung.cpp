// The page checker itself: on small hand-drawn pages it finds each kind of fault, names page,
// element and text, and lets the listed on-purpose crossings and clean pages pass.
#include <gtest/gtest.h>

#include "Seitenpruefung.h"
#include "Strecke.h"
#include "Tintenpruefung.h"
#include "wheel/Glyphs.h"

namespace morvalen::testing {
namespace {

using platform::Surface;

// Texts on a 1,200 dpi page in twips (1 mm = 56.7 twips), 10 pt Arial unless the case says.
void text(Surface& s, double x, double y, const QString& t, const QString& font = QStringLiteral("Arial")) {
    s.FontName(font);
    s.FontSize(10);
    s.CurrentX(x);
    s.CurrentY(y);
    s.Print(t);
}

// Pluto's glyph with a line across it, drawn after it.
void plutoDurchgestrichen(Surface& s) {
    s.CurrentX(1000);
    s.CurrentY(1000);
    COMMON::Draw_Symbol(s, 10, 0, 15);
    s.Line(900, 1110, 1400, 1110);
}

// The sign "♈" at (1000, 1000) and a line from and to points given as shares of its ink's box
// from the box's bottom-left corner (right and up).
void zeichenMitStrich(Surface& s, std::pair<QPointF, QPointF> strich) {
    text(s, 1000, 1000, QString(QChar(94)), "Wingdings");
    const QRectF box = dynamic_cast<PruefSurface&>(s).elemente().back().box;
    constexpr double kTwipsJeMm = 1440 / 25.4;
    const auto bei = [&](QPointF anteil) {
        return QPointF(box.left() + anteil.x() * box.width(), box.bottom() - anteil.y() * box.height()) * kTwipsJeMm;
    };
    const QPointF a = bei(strich.first), b = bei(strich.second);
    s.Line(a.x(), a.y(), b.x(), b.y());
}

TEST(Seitenpruefung, FindsEachFaultAndNamesPageElementAndText) {
    struct Fall {
        const char* was;
        std::function<void(Surface&)> zeichnen;
        std::vector<const char*> erwartet;  // parts of the one fault line; none: the page passes
        std::vector<Absicht> absichten = {};
    };
    const std::vector<Fall> faelle = {
        {"text over text",
         [](Surface& s) { text(s, 1000, 1000, "4°23'"), text(s, 1150, 1050, "AC"); },
         {"page 1", "text \"AC\"", "over text \"4°23'\""}},
        {"texts that run together on one line",
         [](Surface& s) {
             text(s, 1000, 1000, "Mondknoten");
             s.FontBold(false);
             text(s, 1000 + s.TextWidth("Mondknoten") + 10, 1000, "11.04.2038");
         },
         {"text \"Mondknoten\"", "runs into text \"11.04.2038\""}},
        {"two words with a space between pass",
         [](Surface& s) {
             text(s, 1000, 1000, "Mondknoten");
             text(s, 1000 + s.TextWidth("Mondknoten "), 1000, "11.04.2038");
         },
         {}},
        {"text over a glyph",
         [](Surface& s) {
             s.CurrentX(1000);
             s.CurrentY(1000);
             COMMON::Draw_Symbol(s, 1, 0, 15);
             text(s, 1100, 1100, "5°33'");
         },
         {"text \"5°33'\"", "over glyph 1"}},
        {"text over a sign of the symbol font",
         [](Surface& s) { text(s, 1000, 1000, QString(QChar(94)), "Wingdings"), text(s, 1030, 1000, "x"); },
         {"text \"x\"", "over Wingdings"}},
        {"line through a text",
         [](Surface& s) {
             text(s, 1000, 1000, "Verteilung");
             s.DrawWidth(10);
             s.Line(900, 1100, 2500, 1100);
         },
         {"Line", "crosses text \"Verteilung\""}},
        {"frame edge through a text",
         [](Surface& s) {
             text(s, 1000, 1000, "Z+H");
             s.DrawWidth(10);
             s.Line(500, 500, 1100, 2000, std::nullopt, Surface::Box);
         },
         {"Box", "crosses text \"Z+H\""}},
        {"circle through a text",
         [](Surface& s) {
             text(s, 1000, 1000, "MC");
             s.DrawWidth(10);
             s.Circle(1000, 2000, 950);
         },
         {"Circle", "crosses text \"MC\""}},
        {"a line through a text on purpose",
         [](Surface& s) {
             text(s, 1000, 1000, "Verteilung");
             s.DrawWidth(10);
             s.Line(900, 1100, 2500, 1100);
         },
         {},
         {{Absicht::LinieDurchText, QStringLiteral("Vert.*"), QStringLiteral("struck through on purpose")}}},
        {"lines through the blanks around a house number and below its digits pass",
         [](Surface& s) {
             text(s, 1000, 1000, " 3 ");
             const double blank = s.TextWidth(" ");
             s.DrawWidth(10);
             s.Line(1000 + blank / 2, 700, 1000 + blank / 2, 1400);
             s.Line(1000 + s.TextWidth(" 3 ") - blank / 3, 700, 1000 + s.TextWidth(" 3 ") - blank / 3, 1400);
             s.Line(900, 1000 + s.TextHeight("3") * 0.95, 1300, 1000 + s.TextHeight("3") * 0.95);
         },
         {}},
        {"a line through the digit of a house number",
         [](Surface& s) {
             text(s, 1000, 1000, " 3 ");
             const double mitte = 1000 + s.TextWidth(" 3 ") / 2;
             s.DrawWidth(10);
             s.Line(mitte, 700, mitte, 1400);
         },
         {"Line", "crosses text \"3\""}},
        {"a sign set in the blank after a text passes",
         [](Surface& s) {
             text(s, 1000, 1000, "AC ");
             text(s, 1000 + s.TextWidth("AC") + s.TextWidth(" ") / 2, 1000, QString(QChar(94)), "Wingdings");
         },
         {}},
        {"a crossing on purpose by one kind of line leaves the others faults",
         [](Surface& s) {
             text(s, 1000, 1000, "MC");
             s.DrawWidth(10);
             s.Line(900, 1100, 2500, 1100);
             s.Circle(1000, 2000, 950);
         },
         {"Circle", "crosses text \"MC\""},
         {{Absicht::LinieDurchText, QStringLiteral("MC"), QStringLiteral("struck through"), QStringLiteral("Line")}}},
        {"a chord of a drawn circle through a text is told from other lines",
         [](Surface& s) {
             text(s, 1000, 1000, "12");
             s.DrawWidth(10);
             s.Circle(1100, 1100, 600);
             s.Line(500, 1100, 1700, 1100);  // from the circle to the circle, through "12"
             s.Line(400, 1150, 1800, 1150);  // beyond the circle at both ends
         },
         {"Line (7.1,20.3)", "crosses text \"12\""},
         {{Absicht::LinieDurchText, QStringLiteral("\\d+"), QStringLiteral("aspect lines"), QStringLiteral("Chord")}}},
        // A label's white box printed over a line hides it: on paper the line stops at the box.
        {"a line under a white box printed after it passes",
         [](Surface& s) {
             s.DrawWidth(10);
             s.Line(1100, 700, 1100, 1600);
             s.FillStyle(platform::vbFSSolid);
             s.FillColor(platform::vbWhite);
             s.Line(950, 950, 1500, 1300, platform::vbWhite, Surface::Box);
             text(s, 1000, 1000, "1°41'");
         },
         {}},
        {"a white box printed before the line hides nothing",
         [](Surface& s) {
             s.DrawWidth(10);
             s.FillStyle(platform::vbFSSolid);
             s.FillColor(platform::vbWhite);
             s.Line(950, 950, 1500, 1300, platform::vbWhite, Surface::Box);
             s.Line(1100, 700, 1100, 1600);
             text(s, 1000, 1000, "1°41'");
         },
         {"Line", "crosses text \"1°41'\""}},
        {"a white box that hides only part of the line's way through the text",
         [](Surface& s) {
             s.DrawWidth(10);
             s.Line(900, 1100, 2500, 1100);
             s.FillStyle(platform::vbFSSolid);
             s.FillColor(platform::vbWhite);
             s.Line(950, 950, 1100, 1300, platform::vbWhite, Surface::Box);
             text(s, 1000, 1000, "Verteilung");
         },
         {"Line", "crosses text \"Verteilung\""}},
        {"a line through a glyph", plutoDurchgestrichen, {"Line", "crosses glyph 10"}},
        // Pluto's bar reaches out of its disc: the disc's ground hides the line only where the
        // line stays inside it.
        {"a line through the part of a glyph its round ground leaves open",
         [](Surface& s) {
             s.Line(900, 1115, 1400, 1115);
             s.CurrentX(1000);
             s.CurrentY(1000);
             COMMON::Draw_Symbol(s, 10, 0, 15);
         },
         {"Line", "crosses glyph 10"}},
        {"a line under the round ground of a glyph printed after it passes",
         [](Surface& s) {
             s.Line(900, 1120, 1400, 1120);  // through the Sun's middle, from edge to edge of its disc
             s.CurrentX(1000);
             s.CurrentY(1000);
             COMMON::Draw_Symbol(s, 1, 0, 15);
         },
         {}},
        {"a line under a glyph's ground as large as its box passes",
         [](Surface& s) {
             s.Line(900, 1115, 1400, 1115);
             const COMMON::Symbol_Feld f = COMMON::Get_Symbol_Feld(s, 10, 15, QString());
             COMMON::Draw_Symbol_Grund(s, f, 1000, 1000);
             s.CurrentX(1000 + f.dx);
             s.CurrentY(1000 + f.dy);
             COMMON::Draw_Symbol(s, 10, 0, 15);
         },
         {}},
        // Neptune's strokes span 8 glyph units, 120 twips at size 15; 0.05 mm is 2.8 twips.
        {"two glyphs whose strokes come closer than a tenth of a millimetre",
         [](Surface& s) {
             for (const double x : {1000.0, 1000.0 + 120 + 2.8}) {
                 s.CurrentX(x);
                 s.CurrentY(1000);
                 COMMON::Draw_Symbol(s, 9, 0, 15);
             }
         },
         {"glyph 9", "touches glyph 9"}},
        {"two glyphs a fifth of a millimetre apart pass",
         [](Surface& s) {
             for (const double x : {1000.0, 1000.0 + 120 + 11.4}) {
                 s.CurrentX(x);
                 s.CurrentY(1000);
                 COMMON::Draw_Symbol(s, 9, 0, 15);
             }
         },
         {}},
        {"a line through a glyph on purpose",
         plutoDurchgestrichen,
         {},
         {{Absicht::LinieDurchGlyphe, QStringLiteral("glyph 10"), QStringLiteral("struck through"),
           QStringLiteral("Line")}}},
        {"a line shorter than listed through a glyph passes, a longer one does not",
         [](Surface& s) {
             text(s, 1000, 1000, QString(QChar(94)), "Wingdings");
             s.Line(1000, 1080, 1000 + 56.7, 1080);     // 1 mm
             s.Line(900, 1100, 900 + 10 * 56.7, 1100);  // 10 mm
         },
         {"Line (15.9,19.4)-(25.9,19.4)", "crosses Wingdings"},
         {{Absicht::LinieDurchGlyphe, QStringLiteral("Wingdings .*"), QStringLiteral("ticks beside a sign"),
           QStringLiteral("Line"), 3.0}}},
        // A degree tick of a serial sheet's small wheel ran across the corner of the box of "♈",
        // clear of its ink.
        {"a line across the corner of a sign's box, clear of its ink, passes",
         [](Surface& s) {
             zeichenMitStrich(s, {{-0.1, -0.12}, {0.12, 0.1}});
         },
         {}},
        {"a line through the ink of a sign",
         [](Surface& s) {
             zeichenMitStrich(s, {{0.5, -0.3}, {0.5, 0.2}});
         },
         {"Line", "crosses Wingdings"}},
        {"the fault on the second page",
         [](Surface& s) {
             text(s, 1000, 1000, "AC");
             s.NewPage();
             text(s, 1000, 1000, "MC"), text(s, 1000, 1000, "IC");
         },
         {"page 2", "text \"IC\" ", "over text \"MC\""}},
        {"texts on different pages do not meet",
         [](Surface& s) {
             text(s, 1000, 1000, "AC");
             s.NewPage();
             text(s, 1000, 1000, "MC");
         },
         {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        PruefSurface s;
        s.DrawWidth(10);  // 0.2 mm: the pens are another test's
        f.zeichnen(s);
        Pruefregeln r;
        r.absichten = f.absichten;
        const auto fehler = pruefeSeiten(s, "probe", r);
        if (f.erwartet.empty()) {
            EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);
            continue;
        }
        ASSERT_EQ(fehler.size(), 1u) << fehlerText(fehler);
        EXPECT_EQ(fehler[0].rfind("probe, ", 0), 0u) << fehler[0];
        for (const char* teil : f.erwartet) EXPECT_NE(fehler[0].find(teil), std::string::npos) << fehler[0];
    }
}

TEST(Seitenpruefung, PensThinnerThanATenthOfAMillimetreOnPaperAreFaults) {
    // On paper every pen is raised to the thinnest that shows.
    for (const double dpi : {300.0, 600.0, 1200.0, 2400.0}) {
        PruefSurface papier(QSizeF(210, 297), dpi);
        papier.DrawWidth(1);
        papier.Line(100, 100, 2000, 100);
        papier.Circle(3000, 3000, 500);
        EXPECT_TRUE(pruefeSeiten(papier, "paper").empty()) << dpi << " dpi";
        EXPECT_NEAR(papier.MinimumPenPixels(), 0.1 / 25.4 * dpi, 1e-9);
    }
    // Device pixels at 1,200 dpi: 4 px = 0.085 mm, 5 px = 0.106 mm.
    const struct {
        double dpi;
        int pixel;
        bool fehler;
    } faelle[] = {{1200, 1, true}, {1200, 4, true}, {1200, 5, false}, {300, 1, true}, {300, 2, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.pixel) + " px at " + std::to_string(int(f.dpi)) + " dpi");
        PruefSurface s(QSizeF(210, 297), f.dpi, false);
        s.DrawWidth(f.pixel);
        s.Line(100, 100, 2000, 100);
        s.Circle(3000, 3000, 500);
        const auto fehler = pruefeSeiten(s, "probe");
        if (!f.fehler) {
            EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);
            continue;
        }
        // One line per page and pen width: the first segment and how many more.
        ASSERT_EQ(fehler.size(), 1u) << fehlerText(fehler);
        EXPECT_NE(fehler[0].find("page 1: pen "), std::string::npos) << fehler[0];
        EXPECT_NE(fehler[0].find("Line (1.8,1.8)-(35.3,1.8) and 96 more segments"), std::string::npos) << fehler[0];
    }
}

// A time graphic's frame (a box) with a glyph or a date against its lines: the ones that touch
// a line or come within 0.3 mm of it are named, those with room pass; and texts under 5 points.
TEST(Seitenpruefung, GlyphsAndTextsOnAFrameLineAndTextsUnderFivePoints) {
    const auto rahmen = [](Surface& s) { s.Line(1000, 1000, 6000, 3000, platform::vbBlack, Surface::Box); };
    const auto glyphe = [](Surface& s, double x) {
        s.CurrentX(x);
        s.CurrentY(2000);
        COMMON::Draw_Symbol(s, 5, 0, 9);
    };
    const struct {
        const char* was;
        std::function<void(Surface&)> zeichnen;
        const char* erwartet;  // part of the one fault line; none: the page passes
    } faelle[] = {
        {"a glyph on the left line", [&](Surface& s) { glyphe(s, 1000); }, "glyph 5"},
        {"a glyph 0.1 mm inside the left line", [&](Surface& s) { glyphe(s, 1006); }, "glyph 5"},
        {"a glyph 2 mm inside the left line", [&](Surface& s) { glyphe(s, 1150); }, nullptr},
        {"a date ending at the right line",
         [](Surface& s) { text(s, 6000 - s.TextWidth(QStringLiteral("24.11.")), 2000, QStringLiteral("24.11.")); },
         "text \"24.11.\""},
        {"a date with room", [](Surface& s) { text(s, 4000, 2000, QStringLiteral("24.11.")); }, nullptr},
        {"a month name standing on the top line",
         [](Surface& s) {
             s.FontName(QStringLiteral("Arial"));
             s.FontSize(9);
             text(s, 1010, 1000 - s.TextHeight(QStringLiteral("Juli")), QStringLiteral("Juli"));
         },
         "text \"Juli\""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        PruefSurface s;
        rahmen(s);
        f.zeichnen(s);
        const auto fehler = aufRahmenlinie(s, "block");
        if (!f.erwartet) {
            EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);
            continue;
        }
        ASSERT_EQ(fehler.size(), 1u) << fehlerText(fehler);
        EXPECT_NE(fehler[0].find(f.erwartet), std::string::npos) << fehler[0];
        EXPECT_NE(fehler[0].find("block, page 1: "), std::string::npos) << fehler[0];
    }

    // Sizes: 4.9 points is a fault, 5 is not; one line per page and size.
    PruefSurface s;
    for (const double punkte : {4.9, 5.0, 4.9}) {
        s.FontName(QStringLiteral("Arial"));
        s.FontSize(punkte);
        s.CurrentX(1000);
        s.CurrentY(1000 + 500 * punkte);
        s.Print(QStringLiteral("12°14'"));
    }
    const auto klein = zuKleineSchrift(s, "page");
    ASSERT_EQ(klein.size(), 1u) << fehlerText(klein);
    EXPECT_NE(klein[0].find("text \"12°14'\""), std::string::npos) << klein[0];
    EXPECT_NE(klein[0].find("at 4.90 pt, under 5 pt, and 1 more texts"), std::string::npos) << klein[0];
}

// The page check itself finds a text under 5 points on paper, not on a screen's picture: an orb,
// degree labels that are all small, and a degree label shrunk to fit beside its neighbours under
// another one of the page at 5 points.
TEST(Seitenpruefung, PageCheckFindsTextsUnderFivePointsOnPaper) {
    const auto drucke = [](Surface& s, const std::vector<std::pair<QString, double>>& texte) {
        double y = 1000;
        for (const auto& [t, punkte] : texte) {
            s.FontName(QStringLiteral("Arial"));
            s.FontSize(punkte);
            s.CurrentX(1000);
            s.CurrentY(y);
            s.Print(t);
            y += 400;
        }
    };
    const struct {
        const char* was;
        std::vector<std::pair<QString, double>> texte;
        bool papier;
        const char* erwartet;  // part of the one fault line; none: the page passes
    } faelle[] = {
        {"an orb at 4 points", {{QStringLiteral("2,1"), 4}}, true, "text \"2,1\""},
        {"the same on a screen", {{QStringLiteral("2,1"), 4}}, false, nullptr},
        {"a shrunk label beside a readable one",
         {{QStringLiteral("12°14'"), 5}, {QStringLiteral("3°07' R"), 4.25}},
         true,
         "text \"3°07' R\""},
        {"labels all under 5 points",
         {{QStringLiteral("12°14'"), 4.5}, {QStringLiteral("3°07' R"), 4.5}},
         true,
         "text \"12°14'\""},
        {"an orb beside a readable label",
         {{QStringLiteral("12°14'"), 5}, {QStringLiteral("0,3"), 4}},
         true,
         "text \"0,3\""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        PruefSurface s(QSizeF(210, 297), 1200, f.papier);
        drucke(s, f.texte);
        const auto fehler = pruefeSeiten(s, "page");
        if (!f.erwartet) {
            EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);
            continue;
        }
        ASSERT_EQ(fehler.size(), 1u) << fehlerText(fehler);
        EXPECT_NE(fehler[0].find(f.erwartet), std::string::npos) << fehler[0];
    }
}

// A wheel of three circles around (5000, 5000) twips, and point `id` inside its zodiac ring at
// (x, y) with `label` (none when empty) at 8 pt, or at `punkte`.
void rad(Surface& s) {
    s.Circle(5000, 5000, 3000);
    s.Circle(5000, 5000, 2500);
    s.Circle(5000, 5000, 800);
}
void punkt(Surface& s, double x, double y, std::int16_t id, const QString& label, double punkte = 8) {
    s.FontName(QStringLiteral("Arial"));
    s.FontSize(punkte);
    s.CurrentX(x);
    s.CurrentY(y);
    COMMON::Draw_Symbol_Text(s, id, 0, 15, label);
}

// Two points, the second's label printed `rechts` twips right of its glyph's corner, at its height.
void labelRechts(Surface& s, double rechts) {
    punkt(s, 4000, 3300, 5, QStringLiteral("12°03'"));
    punkt(s, 5600, 3300, 4, QString());
    s.CurrentX(5600 + rechts);
    s.CurrentY(3300 + 60);
    s.Print(QStringLiteral("1°56' R"));
}

// A head line and a point's label `nachZeile` twips after the line's end, its top at `y`.
void labelImKopf(Surface& s, double nachZeile, double y) {
    punkt(s, 4000, 3300, 5, QStringLiteral("12°03'"));
    const QString zeile = QStringLiteral("Transit: 01.03.2024");
    text(s, 1500, 900, zeile);
    const double ende = 1500 + s.TextWidth(zeile);
    s.FontSize(8);
    s.CurrentX(ende + nachZeile);
    s.CurrentY(y);
    s.Print(QStringLiteral("20°54'"));
}

TEST(Seitenpruefung, FindsDegreeLabelsMissingShrunkInTheHeadOrAfterALine) {
    const struct {
        const char* was;
        std::function<void(Surface&)> zeichnen;
        std::vector<const char*> erwartet;  // parts of the one fault line; none: the page passes
        // Judged by every point without its label, room for it or not.
        bool jedesOhne = false;
    } faelle[] = {
        {"points with their labels pass",
         [](Surface& s) {
             punkt(s, 4000, 3300, 5, QStringLiteral("12°03'"));
             punkt(s, 5600, 3300, 4, QStringLiteral("1°56' R"));
         },
         {}},
        {"a label right of its glyph, at its height, passes", [](Surface& s) { labelRechts(s, 170); }, {}},
        {"a label a glyph's width right of it is not its label",
         [](Surface& s) { labelRechts(s, 700); },
         {"inner ring (2 points, 1 labels)", "glyph 4", "without its degree label"},
         true},
        {"a point without its label, with room for it",
         [](Surface& s) {
             punkt(s, 4000, 3300, 5, QStringLiteral("12°03'"));
             punkt(s, 5600, 3300, 4, QString());
         },
         {"inner ring (2 points, 1 labels)", "glyph 4", "without its degree label, with room for it beside it"}},
        {"a point without its label, its ring's room under it and right of it taken, stands alone",
         [](Surface& s) {
             punkt(s, 4000, 3300, 5, QStringLiteral("12°03'"));
             punkt(s, 5600, 3300, 4, QString());
             punkt(s, 5600, 3640, 6, QStringLiteral("3°10'"));
             punkt(s, 5900, 3300, 7, QStringLiteral("4°20'"));
         },
         {}},
        {"a point without its label, a line across the room under it and right of it, stands alone",
         [](Surface& s) {
             punkt(s, 4000, 3300, 5, QStringLiteral("12°03'"));
             punkt(s, 5600, 3300, 4, QString());
             s.Line(5500, 3520, 6400, 3520);
             s.Line(5860, 3200, 5860, 3700);
         },
         {}},
        {"a label set smaller",
         [](Surface& s) {
             punkt(s, 4000, 3300, 5, QStringLiteral("12°03'"));
             punkt(s, 5600, 3300, 4, QStringLiteral("1°56' R"), 6);
         },
         {"text \"1°56' R\"", "of glyph 4", "below 85 % of 8.0 pt"}},
        {"a line ending just left of a label",
         [](Surface& s) {
             punkt(s, 4000, 3300, 5, QStringLiteral("12°03'"));
             s.FontSize(8);
             const double y = 3300 + 15 * 20;  // within the label's line
             s.Line(2500, y + 60, 3985, y + 60);
         },
         {"Line", "ends within 1 mm left of text \"12°03'\""}},
        {"a label on a line of the head, just after it",
         [](Surface& s) { labelImKopf(s, 200, 920); },
         {"text \"20°54'\"", "in the head block, beside text \"Transit: 01.03.2024\""}},
        {"a label just under a line of the head",
         [](Surface& s) { labelImKopf(s, -300, 1100); },
         {"text \"20°54'\"", "in the head block, beside text \"Transit: 01.03.2024\""}},
        {"a label level with the head, far right of its lines, stands in the wheel's room",
         [](Surface& s) { labelImKopf(s, 1500, 920); },
         {}},
        {"a point of the outer ring without its label, its connector stopped short",
         [](Surface& s) {
             punkt(s, 4000, 3300, 5, QStringLiteral("12°03'"));
             punkt(s, 1100, 4900, 6, QString());
         },
         {"outer ring (1 points, 0 labels)", "glyph 6", "without its degree label"}},
        {"a table's glyph in its cell beside the wheel is no point of the outer ring",
         [](Surface& s) {
             punkt(s, 4000, 3300, 5, QStringLiteral("12°03'"));
             punkt(s, 1100, 4900, 6, QString());
             s.Line(800, 4850, 1700, 4850);
             s.Line(800, 5250, 1700, 5250);
         },
         {}},
        {"a table's title right of the wheel, level with its top, is no head",
         [](Surface& s) {
             punkt(s, 4000, 3300, 5, QStringLiteral("12°03'"));
             text(s, 8300, 1700, QStringLiteral("Geozentr. / PLA"));
             s.FontSize(8);
             s.CurrentX(5200);
             s.CurrentY(1760);
             s.Print(QStringLiteral("20°54'"));
         },
         {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        PruefSurface s;
        s.DrawWidth(5);
        rad(s);
        f.zeichnen(s);
        const auto fehler = f.jedesOhne ? punkteOhneLabel(s, "probe") : wheelBeschriftung(s, "probe");
        if (f.erwartet.empty()) {
            EXPECT_TRUE(fehler.empty()) << fehlerText(fehler);
            continue;
        }
        ASSERT_EQ(fehler.size(), 1u) << fehlerText(fehler);
        for (const char* teil : f.erwartet) EXPECT_NE(fehler[0].find(teil), std::string::npos) << fehler[0];
    }
}

// The ink check on a hand-drawn wheel whose houses 1-4 and 7-10 are slivers of 0.3° at the AC and
// the DC: their numbers may stand in a row outside the rim beside them, in their houses' order
// along the ring, or two by two out from the rim (as on paper beside an axis), the pairs in that
// order; out of that order, or one far beyond the row, is a fault.
TEST(Tintenpruefung, NumbersOfSliverHousesStandInARowInTheirHousesOrder) {
    constexpr double kMm = 56.7, cx = 100 * kMm, cy = 100 * kMm, rand = 50 * kMm;
    Radkarte k;
    k.haeuser = true;
    const double spitzen[13] = {0, 0, 0.3, 0.6, 0.9, 1.2, 90, 180, 180.3, 180.6, 180.9, 181.2, 270};
    for (int h = 1; h <= 12; ++h) k.spitzen[static_cast<size_t>(h)] = spitzen[h];
    // A longitude's point at radius r (longitude 0 at 9 o'clock, counter-clockwise).
    const auto bei = [&](double laenge, double r) {
        const double a = laenge * 3.14159265358979323846 / 180;
        return QPointF(cx - r * std::cos(a), cy + r * std::sin(a));
    };
    const auto zahl = [](Surface& s, int h, QPointF p) {
        s.FontName(QStringLiteral("Arial"));
        s.FontSize(7);
        const QString n = QString::number(h);
        s.CurrentX(p.x() - s.TextWidth(n) / 2);
        s.CurrentY(p.y() - s.TextHeight(n) / 2);
        s.Print(n);
    };
    struct Fall {
        const char* was;
        std::array<int, 4> links;       // the numbers of the row under the AC, top to bottom (0: none)
        bool paarweise = false;         // links as two pairs, each inner then outer, top pair first
        std::optional<double> einsBei;  // house 1's number alone at this longitude instead
        const char* erwartet;           // part of a fault line; none: the wheel passes
    };
    const std::vector<Fall> faelle = {
        {"a row in the houses' order", {1, 2, 3, 4}, false, std::nullopt, nullptr},
        {"a row the wrong way round", {4, 3, 2, 1}, false, std::nullopt, "out of its houses' order"},
        {"two pairs out from the rim in the houses' order", {1, 2, 4, 3}, true, std::nullopt, nullptr},
        {"two pairs the wrong way round", {3, 4, 1, 2}, true, std::nullopt, "out of its houses' order"},
        {"a sliver's number far beyond the row", {0, 2, 3, 4}, false, 40.0, "house number 1 "},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        PruefSurface s;
        for (const double r : {rand, 40 * kMm, 10 * kMm}) s.Circle(cx, cy, r);
        for (const int h : {5, 6, 11, 12}) {
            const double b = spitzen[h == 12 ? 1 : h + 1] + (h == 12 ? 360 : 0);
            zahl(s, h, bei((spitzen[h] + b) / 2, 30 * kMm));
        }
        for (size_t i = 0; i < 4; ++i) {
            const QPointF stelle = f.paarweise
                                       ? QPointF(cx - rand - (2 + 2.5 * static_cast<double>(i % 2)) * kMm,
                                                 cy + (2.5 + 2.5 * static_cast<double>(i / 2)) * kMm)
                                       : QPointF(cx - rand - 2 * kMm, cy + (2.5 + 2.5 * static_cast<double>(i)) * kMm);
            if (f.links[i]) zahl(s, f.links[i], stelle);
            // The row at the DC runs upwards, as the longitudes do there.
            zahl(s, static_cast<int>(7 + i), QPointF(cx + rand + 2 * kMm, cy - (2.5 + 2.5 * i) * kMm));
        }
        if (f.einsBei) zahl(s, 1, bei(*f.einsBei, rand + 2 * kMm));
        s.FontSize(9);
        s.CurrentX(cx + rand + 4 * kMm);
        s.CurrentY(cy + 1 * kMm);
        s.Print(QStringLiteral("MC"));
        Tintenregeln regeln{QSizeF(210, 297)};
        regeln.bildschirm = true;
        const std::vector<std::string> fehler = tintePruefen(s, "wheel", {k}, regeln);
        if (!f.erwartet) {
            EXPECT_TRUE(fehler.empty()) << fehler.front();
            continue;
        }
        ASSERT_FALSE(fehler.empty());
        EXPECT_TRUE(std::any_of(fehler.begin(), fehler.end(), [&](const std::string& x) {
            return x.find(f.erwartet) != std::string::npos;
        })) << fehler.front();
    }
}

// A lunation's date printed over a point's glyph reads as neither: the ink check names the glyph
// (on a solar return's chart window of 500 pixels "17.5" stood over the second chart's glyph, and
// only the page check named it); a glyph clear of the date passes.
TEST(Tintenpruefung, ALunationsDateOverAPointsGlyph) {
    constexpr double kMm = 56.7, cx = 100 * kMm, cy = 100 * kMm;
    const struct {
        const char* was;
        double glypheUnterDatum;  // how far the glyph's corner stands right of the date's, mm
        bool fehler;
    } faelle[] = {{"the glyph over the date", 1, true}, {"the glyph 6 mm right of it", 6, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        PruefSurface s;
        for (const double r : {50 * kMm, 40 * kMm, 10 * kMm}) s.Circle(cx, cy, r);
        Radkarte k;
        // Longitude 0 at 9 o'clock: the disc just outside the rim there, its date under it.
        k.monde = {{QStringLiteral("17.5"), 0}};
        const QPointF disc(cx - 56 * kMm, cy - 2 * kMm);
        s.CurrentX(disc.x());
        s.CurrentY(disc.y());
        COMMON::Draw_Symbol(s, 100, 0, 12);
        s.FontName(QStringLiteral("Arial"));
        s.FontSize(7);
        s.CurrentX(disc.x());
        s.CurrentY(disc.y() + 1 * kMm);
        s.Print(QStringLiteral("17.5"));
        s.CurrentX(disc.x() + f.glypheUnterDatum * kMm);
        s.CurrentY(disc.y() + 1 * kMm);
        COMMON::Draw_Symbol(s, 5, 0, 12);
        Tintenregeln regeln{QSizeF(210, 297)};
        regeln.mondLabelsFrei = true;
        std::vector<std::string> aufGlyphe;
        for (const std::string& x : tintePruefen(s, "wheel", {k}, regeln))
            if (x.find("stands on the") != std::string::npos) aufGlyphe.push_back(x);
        if (!f.fehler) {
            EXPECT_TRUE(aufGlyphe.empty()) << fehlerText(aufGlyphe);
            continue;
        }
        ASSERT_EQ(aufGlyphe.size(), 1u) << fehlerText(tintePruefen(s, "wheel", {k}, regeln));
        EXPECT_NE(aufGlyphe[0].find("the lunation of \"17.5\": its date"), std::string::npos) << aufGlyphe[0];
        EXPECT_NE(aufGlyphe[0].find("glyph 5"), std::string::npos) << aufGlyphe[0];
    }
}

// The ink checks' one segment and box geometry: a long line that clips a box by half a millimetre
// between two of its millimetres runs into it (a test along the line at 201 points missed that),
// a line along a box's edge touches it, one a hundredth beside it misses it by that much, and a
// segment's nearest point to a box may be the box's corner.
TEST(Strecke, SegmentsAgainstBoxesAndDiscs) {
    struct Fall {
        const char* was;
        QLineF l;
        QRectF box;
        bool trifft;
        double abstand;
    };
    const std::vector<Fall> faelle = {
        {"a box clipped between two millimetres", QLineF(0, 0, 200, 0), QRectF(100.3, -1, 0.5, 2), true, 0},
        {"a line along the box's edge", QLineF(0, 1, 10, 1), QRectF(2, -1, 3, 2), true, 0},
        {"a line a hundredth beside it", QLineF(0, 1.01, 10, 1.01), QRectF(2, -1, 3, 2), false, 0.01},
        {"a line past the box's corner", QLineF(0, 2, 2, 0), QRectF(0, 0, 0.5, 0.5), false, std::sqrt(0.5)},
        {"a line ending short of the box", QLineF(0, 0, 1, 0), QRectF(3, -1, 2, 2), false, 2},
        {"a point inside the box", QLineF(3, 0, 3, 0), QRectF(2, -1, 3, 2), true, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(streckeTrifft(f.l, f.box), f.trifft);
        EXPECT_NEAR(abstandZurBox(f.l, f.box), f.abstand, 1e-9);
    }
    // The stretch inside: the clipped box's half millimetre of 200, and a disc's chord.
    const auto st = streckeImRechteck(QPointF(0, 0), QPointF(200, 0), QRectF(100.3, -1, 0.5, 2));
    ASSERT_TRUE(st);
    EXPECT_NEAR(st->first, 100.3 / 200, 1e-12);
    EXPECT_NEAR(st->second, 100.8 / 200, 1e-12);
    const auto sehne = streckeImKreis(QPointF(0, 0), QPointF(10, 0), QPointF(5, 0), 2);
    ASSERT_TRUE(sehne);
    EXPECT_NEAR(sehne->first, 0.3, 1e-12);
    EXPECT_NEAR(sehne->second, 0.7, 1e-12);
    EXPECT_FALSE(streckeImKreis(QPointF(0, 3), QPointF(10, 3), QPointF(5, 0), 2));
    EXPECT_NEAR(abstandZurStrecke(QPointF(5, 3), QLineF(0, 0, 10, 0)), 3, 1e-12);
    EXPECT_NEAR(abstandZurStrecke(QPointF(13, 4), QLineF(0, 0, 10, 0)), 5, 1e-12);
}

}  // namespace
}  // namespace morvalen::testing
