// The point, lunation and aspect glyphs, checked primitive by primitive on the recording
// surface, plus a rendered sheet of all of them as a test artifact.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <cmath>
#include <tuple>

#include "Seitenpruefung.h"
#include "TestEnv.h"
#include "config/clCAspekte.h"
#include "dbcore/Db.h"
#include "platform/widgets/ImageSurface.h"
#include "platform/widgets/PrinterSurface.h"
#include "platform/widgets/RecordingSurface.h"
#include "wheel/Glyphs.h"

using morvalen::platform::ImageSurface;
using morvalen::platform::RecordingSurface;
using morvalen::platform::vbFSSolid;
using morvalen::platform::vbFSTransparent;
using morvalen::testing::PruefSurface;
using morvalen::testing::Seitenelement;

namespace {

constexpr float kColour = 255;   // red
constexpr int kBack = 0xF0F0F0;  // 15790320, told apart from the colour and from white
const double kText = std::nan("");

// A recording surface with a distinctive background and the label font the wheel uses.
struct Sheet : RecordingSurface {
    Sheet(bool withBackColor = true) : RecordingSurface(QSize(1000, 1000), withBackColor) {
        if (withBackColor) BackColor(kBack);
        FontName(QStringLiteral("Arial"));
        FontSize(7);
    }
};

// Keeps No_Objback as it was before the test.
struct ObjbackGuard {
    bool saved = No_Objback;
    ~ObjbackGuard() { No_Objback = saved; }
};

const QString BG = QStringLiteral("15790320");

QStringList withBack(QStringList lines) {
    for (QString& l : lines) l.replace(QStringLiteral("BG"), BG);
    return lines;
}

struct GlyphCase {
    int id;
    QStringList lines;  // at origin (0, 0), size 1, colour 255, background BG
    double endX, endY;  // endY NaN: one text line below the top of the last printed text
    int fillAfter;
};

std::vector<GlyphCase> catalogue() {
    return {
        {1, {"Circle (8,8) r=8 color=255 fill=BG", "Circle (8,8) r=1 color=255 fill=255"}, 8, 8, vbFSSolid},
        {2,
         {"Circle (6,8) r=8 color=BG fill=BG", "Arc (6,8) r=8 from=3.64 to=2.64 color=255",
          "Arc (2,8) r=5 from=4.14 to=2.14 color=255"},
         2,
         8,
         vbFSTransparent},
        {3,
         {"Box (0,0)-(10,22) color=BG fill=BG", "Arc (5,0) r=5 from=3.142 to=0 color=255",
          "Circle (5,10) r=5 color=255 fill=none", "Line (5,15)-(5,22) color=255", "Line (0,19)-(10,19) color=255"},
         10,
         19,
         vbFSTransparent},
        {4,
         {"Box (0,0)-(10,18) color=BG fill=BG", "Circle (5,5) r=5 color=255 fill=none", "Line (5,10)-(5,18) color=255",
          "Line (0,15)-(10,15) color=255"},
         10,
         15,
         vbFSTransparent},
        {5,
         {"Box (0,0)-(15,15) color=BG fill=BG", "Circle (5,10) r=5 color=255 fill=none",
          "Line (8.535,6.465)-(13.535,1.465) color=255", "Line (13.535,1.465)-(9.535,1.465) color=255",
          "Line (13.535,1.465)-(13.535,5.465) color=255"},
         13.535,
         5.465,
         vbFSTransparent},
        {6,
         {"Box (0,0)-(12,15) color=BG fill=BG", "Arc (0,7) r=6 from=4.712 to=1.571 color=255",
          "Line (0,13)-(12,13) color=255", "Line (9,6)-(9,16) color=255"},
         9,
         16,
         vbFSTransparent},
        {7,
         {"Box (0,0)-(17,20) color=BG fill=BG", "Line (0,3)-(10,3) color=255", "Line (5,0)-(5,10) color=255",
          "Arc (8.535,12.121) r=5 from=5.498 to=2.356 color=255", "Line (13.07,14.242)-(6,21.312) color=255"},
         6,
         21.312,
         vbFSTransparent},
        {8,
         {"Box (0,0)-(10,20) color=BG fill=BG", "Circle (5,15) r=1 color=255 fill=255",
          "Circle (5,15) r=5 color=255 fill=none", "Line (5,10)-(5,0) color=255", "Line (5,0)-(1,4) color=255",
          "Line (5,0)-(9,4) color=255"},
         9,
         4,
         vbFSTransparent},
        {9,
         {"Box (0,0)-(8,15) color=BG fill=BG", "Line (0,1)-(0,9) color=255", "Line (0,9)-(8,9) color=255",
          "Line (8,9)-(8,1) color=255", "Line (4,2)-(4,18) color=255", "Line (2,13)-(6,13) color=255"},
         6,
         13,
         vbFSTransparent},
        {10,
         {"Circle (7,7) r=5 color=255 fill=BG", "Arc (7,-33) r=40 from=4.474 to=4.95 color=255"},
         7,
         -33,
         vbFSTransparent},
        // The mean node lies 3 surface units below the origin.
        {11,
         {"Box (0,3)-(16,13) color=BG fill=BG", "Arc (8,9) r=3 from=0 to=3.142 color=255",
          "Line (5,9)-(5,14) color=255", "Circle (3.5,14) r=1.5 color=255 fill=none", "Line (11,9)-(11,14) color=255",
          "Circle (12.5,14) r=1.5 color=255 fill=none"},
         12.5,
         14,
         vbFSTransparent},
        {12, {"Circle (7,8) r=7 color=255 fill=255", "Circle (3,8) r=4.5 color=BG fill=BG"}, 3, 8, vbFSSolid},
        {13,
         {"Circle (8,8) r=6 color=255 fill=BG", "Line (8,14)-(8,8) color=255", "Line (8,8)-(3.757,3.757) color=255",
          "Line (8,8)-(12.243,3.757) color=255"},
         12.243,
         3.757,
         vbFSTransparent},
        {14,
         {"Box (0,0)-(10,20) color=BG fill=BG", "Circle (5,15) r=5 color=255 fill=none", "Line (5,10)-(5,0) color=255",
          "Line (9,0)-(5,4) color=255", "Line (5,4)-(9,8) color=255"},
         9,
         8,
         vbFSTransparent},
        {15, {"Print (0,0) \"AC\" font=Arial size=7 color=255"}, 0, kText, vbFSTransparent},
        {16, {"Print (0,0) \"MC\" font=Arial size=7 color=255"}, 0, kText, vbFSTransparent},
        {100, {"Circle (0,0) r=5 color=255 fill=none"}, 0, 0, vbFSTransparent},
        {101, {"Circle (0,0) r=5 color=255 fill=255"}, 0, 0, vbFSSolid},
        {102,
         {"Circle (0,0) r=5 color=255 fill=255", "Print (0,5) \"F\" font=Arial size=7 color=255"},
         0,
         kText,
         vbFSTransparent},
        {103,
         {"Circle (0,0) r=5 color=255 fill=none", "Print (0,5) \"F\" font=Arial size=7 color=255"},
         0,
         kText,
         vbFSTransparent},
    };
}

// Top of the last printed text in a log, or -1.
double lastTextTop(const QStringList& log) {
    for (auto it = log.crbegin(); it != log.crend(); ++it)
        if (it->startsWith(QStringLiteral("Print (")))
            return it->section(QLatin1Char(','), 1).section(')', 0, 0).toDouble();
    return -1;
}

}  // namespace

TEST(Glyphs, EveryGlyphDrawsItsStrokesInOrderAndEndsWhereTheCatalogueSays) {
    ObjbackGuard guard;
    No_Objback = false;
    for (const GlyphCase& c : catalogue()) {
        for (int before : {vbFSSolid, vbFSTransparent}) {
            Sheet s;
            s.FillStyle(before);
            s.ForeColor(0);
            s.FillColor(0);
            COMMON::Draw_Symbol(s, static_cast<std::int16_t>(c.id), kColour, 1);
            EXPECT_EQ(s.log(), withBack(c.lines)) << "id " << c.id;
            EXPECT_EQ(s.FillStyle(), c.fillAfter) << "id " << c.id;
            EXPECT_EQ(s.ForeColor(), 255) << "id " << c.id;
            EXPECT_EQ(s.FillColor(), 255) << "id " << c.id;
            EXPECT_DOUBLE_EQ(s.CurrentX(), c.endX) << "id " << c.id;
            if (!std::isnan(c.endY))
                EXPECT_NEAR(s.CurrentY(), c.endY, 1e-4) << "id " << c.id;
            else
                EXPECT_NEAR(s.CurrentY(), lastTextTop(s.log()) + s.TextHeight(QStringLiteral("AC")), 1e-9)
                    << "id " << c.id;
        }
    }
}

TEST(Glyphs, SizeFactorScalesEveryCoordinateButNotTheNodeDrop) {
    ObjbackGuard guard;
    No_Objback = false;
    Sheet s;
    s.CurrentX(100);
    s.CurrentY(50);
    COMMON::Draw_Symbol(s, 5, kColour, 2);
    COMMON::Draw_Symbol(s, 11, kColour, 2);  // drawn at MAR's end point
    const QStringList expected = withBack({
        "Box (100,50)-(130,80) color=BG fill=BG",
        "Circle (110,70) r=10 color=255 fill=none",
        "Line (117.07,62.93)-(127.07,52.93) color=255",
        "Line (127.07,52.93)-(119.07,52.93) color=255",
        "Line (127.07,52.93)-(127.07,60.93) color=255",
        // mean node at O = (127.07, 60.93): 3 units lower, the rest doubled
        "Box (127.07,63.93)-(159.07,83.93) color=BG fill=BG",
        "Arc (143.07,75.93) r=6 from=0 to=3.142 color=255",
        "Line (137.07,75.93)-(137.07,85.93) color=255",
        "Circle (134.07,85.93) r=3 color=255 fill=none",
        "Line (149.07,75.93)-(149.07,85.93) color=255",
        "Circle (152.07,85.93) r=3 color=255 fill=none",
    });
    EXPECT_EQ(s.log(), expected);
}

TEST(Glyphs, UnknownIdsDrawNothingButTakeTheColour) {
    for (int id : {0, 17, 99, 104, -1}) {
        for (int before : {vbFSSolid, vbFSTransparent}) {
            Sheet s;
            s.CurrentX(33);
            s.CurrentY(44);
            s.FillStyle(before);
            COMMON::Draw_Symbol_Text(s, static_cast<std::int16_t>(id), 4567, 3, QStringLiteral("12°"));
            EXPECT_TRUE(s.log().isEmpty()) << id;
            EXPECT_EQ(s.ForeColor(), 4567);
            EXPECT_EQ(s.FillColor(), 4567);
            EXPECT_EQ(s.FillStyle(), before);
            EXPECT_EQ(s.CurrentX(), 33);
            EXPECT_EQ(s.CurrentY(), 44);
        }
    }
}

// The background box reaches over the whole label as printed: from the glyph's height (or the
// label's top, where that is higher) to the label's last line, from the label's left end (left
// of the glyph on some) to its right end. A box of nine tenths of the label's width at the
// glyph's left edge left a line drawn before it running through the label's last characters.
TEST(Glyphs, LabelsGetABackgroundBoxOverTheWholeLabelAndPrintAtTheCataloguePosition) {
    ObjbackGuard guard;
    No_Objback = false;
    const QString label = QStringLiteral("12°34'");
    Sheet s;
    s.CurrentX(1000);
    s.CurrentY(2000);
    const double H = static_cast<float>(0.95f * static_cast<float>(s.TextHeight(label)));
    COMMON::Draw_Symbol_Text(s, 1, kColour, 10, label);
    const QStringList expected = withBack({
        QStringLiteral("Box (1000,2160)-(%1,%2) color=BG fill=BG")
            .arg(RecordingSurface::num(1000 + s.TextWidth(label)), RecordingSurface::num(2165 + H)),
        "Circle (1080,2080) r=80 color=255 fill=BG",
        "Circle (1080,2080) r=10 color=255 fill=255",
        "Print (1000,2165) \"12°34'\" font=Arial size=7 color=255",
    });
    EXPECT_EQ(s.log(), expected);
    // After the label: the left edge, one text line below the label's top.
    EXPECT_EQ(s.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 2165 + s.TextHeight(label));
    EXPECT_EQ(s.FillStyle(), vbFSSolid);

    // A box glyph: its background box first, then the label box under it.
    Sheet v;
    COMMON::Draw_Symbol_Text(v, 4, kColour, 1, label);
    ASSERT_EQ(v.log().size(), 6);
    EXPECT_EQ(v.log().at(0), withBack({"Box (0,0)-(10,18) color=BG fill=BG"}).at(0));
    EXPECT_EQ(v.log().at(1),
              withBack({QStringLiteral("Box (-2,18)-(%1,%2) color=BG fill=BG")
                            .arg(RecordingSurface::num(-2 + v.TextWidth(label)), RecordingSurface::num(18 + H))})
                  .at(0));
    EXPECT_EQ(v.log().at(5), QStringLiteral("Print (-2,18) \"12°34'\" font=Arial size=7 color=255"));
}

TEST(Glyphs, AxisLabelsPrintTheirCodeAndTheLabelOneLineLower) {
    Sheet s;
    s.CurrentX(500);
    s.CurrentY(700);
    const double line = s.TextHeight(QStringLiteral("AC"));
    COMMON::Draw_Symbol_Text(s, 15, kColour, 2, QStringLiteral("5°"));
    const QStringList expected = {
        "Print (500,700) \"AC\" font=Arial size=7 color=255",
        QStringLiteral("Print (500,%1) \"5°\" font=Arial size=7 color=255").arg(RecordingSurface::num(700 + line)),
    };
    EXPECT_EQ(s.log(), expected);  // no background, no label box
    EXPECT_EQ(s.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 700 + 2 * line);

    // Lunation marks ignore the label.
    for (int id : {100, 101, 102, 103}) {
        Sheet m;
        COMMON::Draw_Symbol_Text(m, static_cast<std::int16_t>(id), kColour, 1, QStringLiteral("label"));
        for (const QString& l : m.log()) EXPECT_FALSE(l.contains(QStringLiteral("label"))) << id;
    }
}

TEST(Glyphs, NoObjbackRemovesOnlyTheNineBoxBackgrounds) {
    ObjbackGuard guard;
    const QList<int> boxGlyphs = {3, 4, 5, 6, 7, 8, 9, 11, 14};
    for (const GlyphCase& c : catalogue()) {
        for (const QString& label : {QString(), QStringLiteral("7°")}) {
            No_Objback = false;
            Sheet with;
            COMMON::Draw_Symbol_Text(with, static_cast<std::int16_t>(c.id), kColour, 2, label);
            No_Objback = true;
            Sheet without;
            COMMON::Draw_Symbol_Text(without, static_cast<std::int16_t>(c.id), kColour, 2, label);
            QStringList expected = with.log();
            if (boxGlyphs.contains(c.id)) {
                // The background box (and the label box) give way to one background dot at the
                // box's far corner; the strokes stay where they were.
                const QString corner = expected.at(0).section('-', 1).section(' ', 0, 0);
                expected.removeFirst();
                if (!label.isEmpty()) expected.removeFirst();
                expected.prepend(QStringLiteral("PSet %1 color=%2").arg(corner, BG));
            }
            EXPECT_EQ(without.log(), expected) << "id " << c.id << " label " << label.toStdString();
            EXPECT_EQ(without.FillStyle(), c.fillAfter);
        }
    }
}

TEST(Glyphs, ThePrinterHasWhiteBackgrounds) {
    ObjbackGuard guard;
    No_Objback = false;
    Sheet paper(false);
    EXPECT_EQ(COMMON::Get_BackColor(paper), 16777215.0f);
    COMMON::Draw_Symbol(paper, 3, kColour, 1);
    paper.CurrentX(0);
    paper.CurrentY(0);
    COMMON::Draw_Symbol(paper, 1, kColour, 1);
    EXPECT_EQ(paper.log().at(0), QStringLiteral("Box (0,0)-(10,22) color=16777215 fill=16777215"));
    EXPECT_EQ(paper.log().at(5), QStringLiteral("Circle (8,8) r=8 color=255 fill=16777215"));

    Sheet window;
    EXPECT_EQ(COMMON::Get_BackColor(window), static_cast<float>(kBack));
}

// The ink of what Draw_Symbol_Text prints at the origin of a page at printer resolution, in the
// page's units: the union of the glyph's and the label's ink boxes; for id 0 the label's alone.
QRectF tinteVonPunkt(int id, float groesse, const QString& label) {
    PruefSurface s;
    s.FontName(QStringLiteral("Arial"));
    s.FontSize(7);
    s.DrawWidth(1);
    s.CurrentX(3000);
    s.CurrentY(4000);
    if (id == 0)
        s.Print(label);
    else
        COMMON::Draw_Symbol_Text(s, static_cast<std::int16_t>(id), 0, groesse, label);
    QRectF tinte;
    for (const Seitenelement& e : s.elemente())
        if (e.art == Seitenelement::Glyphe || e.art == Seitenelement::Text) tinte |= e.box;
    const double twips = 1440 / 25.4;
    return QRectF(tinte.topLeft() * twips, tinte.size() * twips);
}

// The size a ring reserves for a point is the size of what it prints: the glyph's nominal size
// is its ink's, give or take the strokes that pass it (Mercury's horns, the node's foot, the
// tails), at any size factor; with a label the box is about as wide as the wider of glyph and
// label and as high as both, one under the other. AC, MC and the lunation marks measure their two letters;
// an unknown id the label alone.
TEST(Glyphs, SizesFollowTheDrawnInkAndTheLabel) {
    PruefSurface s;
    s.FontName(QStringLiteral("Arial"));
    s.FontSize(7);
    const QString label = QStringLiteral("123°45'");
    // Nominal over ink, each way: the share that glyph strokes may pass or fall short of it.
    const auto nahe = [](double nominal, double tinte, double knapp, double weit) {
        return nominal >= knapp * tinte && nominal <= weit * tinte;
    };
    const QRectF labelTinte = tinteVonPunkt(0, 2, label);
    for (int id = 1; id <= 14; ++id)
        for (const float groesse : {2.0f, 4.6f, 100.0f}) {
            SCOPED_TRACE("glyph " + std::to_string(id) + " at " + std::to_string(groesse));
            float w = -1, h = -1;
            COMMON::Get_Symbol_Size(s, static_cast<std::int16_t>(id), groesse, QString(), w, h);
            const QRectF glyphe = tinteVonPunkt(id, groesse, QString());
            EXPECT_TRUE(nahe(w, glyphe.width(), 0.75, 1.6)) << w << " for ink " << glyphe.width();
            EXPECT_TRUE(nahe(h, glyphe.height(), 0.75, 1.6)) << h << " for ink " << glyphe.height();
            COMMON::Get_Symbol_Size(s, static_cast<std::int16_t>(id), groesse, label, w, h);
            const QRectF beide = tinteVonPunkt(id, groesse, label);
            const double breiter = std::max(glyphe.width(), labelTinte.width());
            EXPECT_TRUE(nahe(w, breiter, 0.75, 1.6)) << w << " for ink " << breiter;
            EXPECT_TRUE(nahe(h, beide.height(), 0.85, 1.6)) << h << " for ink " << beide.height();
        }
    // AC, MC and the lunation marks measure a two-letter code in the current font, whatever the
    // size factor; the lunation marks add the label's height though they never print it.
    const std::pair<int, const char*> codes[] = {{15, "AC"},  {16, "MC"},  {100, "VM"},
                                                 {101, "NM"}, {102, "SF"}, {103, "MF"}};
    for (const auto& [id, code] : codes) {
        SCOPED_TRACE(code);
        const QRectF buchstaben = tinteVonPunkt(0, 2, QString::fromLatin1(code));
        float w = -1, h = -1;
        COMMON::Get_Symbol_Size(s, static_cast<std::int16_t>(id), 50, QString(), w, h);
        EXPECT_TRUE(nahe(w, buchstaben.width(), 1.0, 1.5)) << w << " for ink " << buchstaben.width();
        EXPECT_TRUE(nahe(h, buchstaben.height(), 1.0, 1.8)) << h << " for ink " << buchstaben.height();
        const float ohneW = w, ohneH = h;
        COMMON::Get_Symbol_Size(s, static_cast<std::int16_t>(id), 50, label, w, h);
        EXPECT_TRUE(nahe(w, std::max<double>(ohneW, labelTinte.width()), 0.85, 1.2)) << w;
        EXPECT_TRUE(nahe(h - ohneH, labelTinte.height(), 1.0, 1.8)) << h;
    }
    // Unknown ids: the label alone, and nothing without one.
    for (int id : {0, 17, 99, 104, -5}) {
        SCOPED_TRACE(id);
        float w = -1, h = -1;
        COMMON::Get_Symbol_Size(s, static_cast<std::int16_t>(id), 2, label, w, h);
        EXPECT_TRUE(nahe(w, labelTinte.width(), 0.85, 1.2)) << w << " for ink " << labelTinte.width();
        EXPECT_TRUE(nahe(h, labelTinte.height(), 1.0, 1.8)) << h << " for ink " << labelTinte.height();
        COMMON::Get_Symbol_Size(s, static_cast<std::int16_t>(id), 2, QString(), w, h);
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
    }
}

// On paper a point's box must hold all it prints: the strokes that pass the glyph's nominal size
// (Mercury's horns above it, the node's right foot, Pluto's arc and the Moon's disc to the left,
// the tails below it when there is no label) and the label with its white box. Drawn at the
// box's origin on a page at printer resolution, every glyph and text ink lies inside the box,
// with and without a label, at a printed chart's glyph sizes and in a large and a tiny font.
TEST(Glyphs, APrintedPointsBoxHoldsAllItsInk) {
    const struct {
        float groesse;
        double schrift;
    } faelle[] = {{2.3f * 1.0f, 9}, {2.3f * 0.6f, 9}, {4.0f, 14}, {1.15f, 1.5}};
    for (const auto& f : faelle)
        for (int id = 1; id <= 14; ++id)
            for (const QString& label : {QString(), QStringLiteral("12°34' R"), QStringLiteral("1°")}) {
                SCOPED_TRACE(std::to_string(id) + " \"" + label.toStdString() + "\" at " + std::to_string(f.groesse));
                PruefSurface s;
                s.FontName(QStringLiteral("Arial"));
                s.FontSize(f.schrift);
                const COMMON::Symbol_Feld feld =
                    COMMON::Get_Symbol_Feld(s, static_cast<std::int16_t>(id), f.groesse, label);
                const QPointF ecke(3000, 4000);
                s.CurrentX(ecke.x() + feld.dx);
                s.CurrentY(ecke.y() + feld.dy);
                s.DrawWidth(1);
                COMMON::Draw_Symbol_Text(s, static_cast<std::int16_t>(id), 0, f.groesse, label);
                // Twips to mm; the pen's half width and rounding to device pixels as slack.
                const double mm = 25.4 / 1440;
                const QRectF box = QRectF(ecke * mm, QSizeF(feld.w, feld.h) * mm).adjusted(-0.06, -0.06, 0.06, 0.06);
                int gesehen = 0;
                for (const Seitenelement& e : s.elemente()) {
                    if (e.art != Seitenelement::Glyphe && e.art != Seitenelement::Text) continue;
                    ++gesehen;
                    EXPECT_TRUE(box.contains(e.box))
                        << e.text.toStdString() << " ink [" << e.box.left() << "," << e.box.top() << " "
                        << e.box.width() << "x" << e.box.height() << "] outside [" << box.left() << "," << box.top()
                        << " " << box.width() << "x" << box.height() << "]";
                }
                EXPECT_EQ(gesehen, label.isEmpty() ? 1 : 2);
            }
}

TEST(AspectGlyphs, FixedFiguresStrokeByStroke) {
    const std::vector<std::pair<int, QStringList>> cases = {
        {0, {"Circle (5,20) r=3.5 color=255 fill=none", "Line (7.475,17.526)-(17.475,7.526) color=255"}},
        {30, {"Line (5,5)-(10,15) color=255", "Line (10,15)-(15,5) color=255", "Line (5,15)-(15,15) color=255"}},
        {40, {"Line (5,15)-(5,5) color=255", "Line (5,5)-(15,15) color=255", "Line (15,15)-(15,5) color=255"}},
        {45, {"Line (15,5)-(5,15) color=255", "Line (5,15)-(15,15) color=255"}},
        {60, {"Line (5,5)-(15,15) color=255", "Line (5,15)-(15,5) color=255", "Line (15,10)-(5,10) color=255"}},
        {72, {"Print (5,0) \"Q\" font=Arial size=0.778 color=255"}},
        {90, {"Box (5,5)-(15,15) color=255 fill=none"}},
        {120, {"Line (10,5)-(4,15) color=255", "Line (4,15)-(16,15) color=255", "Line (16,15)-(10,5) color=255"}},
        {135,
         {"Box (5,5)-(15,15) color=255 fill=none", "Line (10,10)-(10,18.5) color=255",
          "Line (10,18.5)-(15,18.5) color=255"}},
        {144, {"Print (5,0) \"BQ\" font=Arial size=0.778 color=255"}},
        {150, {"Line (5,15)-(10,5) color=255", "Line (10,5)-(15,15) color=255", "Line (5,5)-(15,5) color=255"}},
        {180,
         {"Circle (5,20) r=3.5 color=255 fill=none", "Line (7.475,17.526)-(14.975,10.026) color=255",
          "Circle (17.449,7.551) r=3.5 color=255 fill=none"}},
    };
    for (const auto& [angle, lines] : cases) {
        Sheet s;
        s.FontName(QStringLiteral("MS Sans Serif"));
        s.FontSize(8.25);
        s.FillStyle(vbFSSolid);  // the glyph makes its shapes outlines
        COMMON::Draw_Aspektsymbol(s, static_cast<std::int16_t>(angle), kColour, 1);
        EXPECT_EQ(s.log(), lines) << angle;
        EXPECT_EQ(s.ForeColor(), 255);
        EXPECT_EQ(s.FillStyle(), vbFSTransparent);
        EXPECT_EQ(s.FontName(), QStringLiteral("MS Sans Serif")) << angle;
        EXPECT_DOUBLE_EQ(s.FontSize(), 8.25) << angle;
    }
}

TEST(AspectGlyphs, SizeFactorNineGivesSevenPointTexts) {
    Sheet s;
    s.CurrentX(1000);
    s.CurrentY(2000);
    COMMON::Draw_Aspektsymbol(s, 90, kColour, 9);
    EXPECT_EQ(s.log().back(), QStringLiteral("Box (1045,2045)-(1135,2135) color=255 fill=none"));
    EXPECT_EQ(s.CurrentX(), 1135);  // the far corner
    s.CurrentX(1000);
    s.CurrentY(2000);
    COMMON::Draw_Aspektsymbol(s, 72, kColour, 9);
    EXPECT_EQ(s.log().back(), QStringLiteral("Print (1045,2000) \"Q\" font=Arial size=7 color=255"));
    EXPECT_EQ(s.CurrentX(), 0);  // after the text: the left edge, one line down
    s.CurrentX(0);
    s.CurrentY(0);
    COMMON::Draw_Aspektsymbol(s, 144, kColour, 2);
    EXPECT_EQ(s.log().back(), QStringLiteral("Print (10,0) \"BQ\" font=Arial size=1.556 color=255"));
    EXPECT_EQ(s.FontName(), QStringLiteral("Arial"));  // the sheet's own font again
    EXPECT_DOUBLE_EQ(s.FontSize(), 7);
}

class AspectGlyphCatalogue : public morvalen::testing::MorvalenTest {
protected:
    void SetUp() override {
        MorvalenTest::SetUp();
        QString error;
        ASSERT_TRUE(morvalen::db::open(morvalen::db::DB_Horoskop, copyShippedData(QStringLiteral("HOROS2.db")), &error))
            << error.toStdString();
        Config_Aspekte.Unload();
    }
    void TearDown() override {
        Config_Aspekte.Unload();
        morvalen::db::closeAll();
        MorvalenTest::TearDown();
    }
};

TEST_F(AspectGlyphCatalogue, OtherAnglesPrintTheCatalogueTextOrX) {
    // The mirror-point entries (400, 445) have glyph texts of their own in the catalogue.
    for (int angle : {400, 445}) {
        ASSERT_NE(Config_Aspekte.Find_Winkel(angle), 0) << angle;
        const QString glyph = Config_Aspekte.Zeichen();
        Sheet s;
        COMMON::Draw_Aspektsymbol(s, static_cast<std::int16_t>(angle), kColour, 9);
        EXPECT_EQ(s.log(), QStringList{QStringLiteral("Print (45,0) \"%1\" font=Arial size=7 color=255").arg(glyph)})
            << angle;
    }
    for (int angle : {1, 100, 181, -90}) {
        Sheet s;
        COMMON::Draw_Aspektsymbol(s, static_cast<std::int16_t>(angle), kColour, 9);
        EXPECT_EQ(s.log(), QStringList{QStringLiteral("Print (45,0) \"X\" font=Arial size=7 color=255")}) << angle;
    }
    EXPECT_EQ(messages.count(), 0) << (messages.count() ? messages.last().text.toStdString() : std::string());
}

namespace {
// Every glyph in rows: points, labelled points, lunation marks, aspects, zodiac signs. In twips,
// as the windows draw: one glyph unit of 45 twips is 3 pixels on the screen.
void drawSheet(morvalen::platform::Surface& s) {
    using morvalen::platform::RGB;
    s.FontName(QStringLiteral("Arial"));
    s.FontSize(9);
    s.DrawWidth(2);
    const auto px = [](double pixels) { return pixels * 15; };
    for (int i = 0; i < 16; ++i) {
        const std::int16_t id = static_cast<std::int16_t>(i + 1);
        s.CurrentX(px(20 + i * 66));
        s.CurrentY(px(20));
        COMMON::Draw_Symbol(s, id, RGB(0, 0, 160), 45);
        s.CurrentX(px(20 + i * 66));
        s.CurrentY(px(110));
        COMMON::Draw_Symbol_Text(s, id, RGB(160, 0, 0), 45, QStringLiteral("%1°").arg(i * 7));
    }
    const int marks[] = {100, 101, 102, 103};
    for (int i = 0; i < 4; ++i) {
        s.CurrentX(px(40 + i * 66));
        s.CurrentY(px(240));
        COMMON::Draw_Symbol(s, static_cast<std::int16_t>(marks[i]), 0, 45);
    }
    const int aspects[] = {0, 30, 40, 45, 60, 72, 90, 120, 135, 144, 150, 180};
    for (int i = 0; i < 12; ++i) {
        s.CurrentX(px(20 + i * 88));
        s.CurrentY(px(300));
        COMMON::Draw_Aspektsymbol(s, static_cast<std::int16_t>(aspects[i]), RGB(0, 110, 0), 45);
    }
    s.FontName(QStringLiteral("Wingdings"));
    s.FontSize(24);
    s.ForeColor(RGB(120, 0, 120));
    for (int i = 0; i < 12; ++i) {
        s.CurrentX(px(20 + i * 88));
        s.CurrentY(px(440));
        s.Print(QString(QChar(94 + i)));
    }
}
}  // namespace

TEST(GlyphSheet, RendersEveryGlyphAsAnArtifact) {
    ObjbackGuard guard;
    No_Objback = false;
    ImageSurface s(QSize(1100, 560));
    s.BackColor(0xF0F0F0);
    s.Cls();
    drawSheet(s);
    const QImage& img = s.image();
    const QString dir = QStringLiteral(MORVALEN_TEST_ARTIFACTS);
    QDir().mkpath(dir);
    ASSERT_TRUE(img.save(dir + QStringLiteral("/glyph-sheet.png")));

    // Every cell holds ink of its colour: a glyph that drew nothing would leave its cell empty.
    auto inkIn = [&](QRect cell, QColor colour) {
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (img.pixelColor(x, y) == colour) return true;
        return false;
    };
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(inkIn(QRect(20 + i * 66 - 10, 10, 66, 80), QColor(0, 0, 160))) << "point " << i + 1;
        EXPECT_TRUE(inkIn(QRect(20 + i * 66 - 20, 100, 76, 120), QColor(160, 0, 0))) << "labelled point " << i + 1;
    }
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(inkIn(QRect(20 + i * 88, 300, 88, 130), QColor(0, 110, 0))) << "aspect " << i;
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(inkIn(QRect(20 + i * 88, 440, 60, 60), QColor(120, 0, 120))) << "sign " << i + 1;

    // The same sheet on paper, landscape, as a PDF artifact: the printer draws the same figures.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(600);
    printer.setOutputFileName(dir + QStringLiteral("/glyph-sheet.pdf"));
    morvalen::platform::PrinterSurface paper(printer);
    paper.Orientation(morvalen::platform::vbPRORLandscape);
    drawSheet(paper);
    paper.EndDoc();
    EXPECT_FALSE(paper.Failed());
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/glyph-sheet.pdf")));
}

// Where a point's glyph reads as its point's is judged by the middle of its strokes (Tintenfeld):
// the field each glyph claims is the ink it draws, within a pen's width on each side, at the
// window's and a printed chart's glyph sizes and a large one. Mercury's field reached five units
// above its horns, whose cup opens upwards from the top of its box, and the Moon's a unit left of
// its crescent: Mercury's middle stood most of a millimetre off its ink on paper, and a glyph a
// hair across the AC axis passed for one on its point's side.
TEST(Glyphs, AGlyphsInkFieldIsTheInkItDraws) {
    for (const float groesse : {1.38f, 2.3f, 4.0f, 15.8f, 40.0f})
        for (int id = 1; id <= 14; ++id) {
            SCOPED_TRACE("glyph " + std::to_string(id) + " at " + std::to_string(groesse));
            PruefSurface s;
            s.DrawWidth(1);
            const QPointF ursprung(3000, 4000);
            s.CurrentX(ursprung.x());
            s.CurrentY(ursprung.y());
            COMMON::Draw_Symbol_Text(s, static_cast<std::int16_t>(id), 0, groesse, QString());
            QRectF tinte;
            for (const Seitenelement& e : s.elemente())
                if (e.art == Seitenelement::Glyphe) tinte |= e.box;
            const double mm = 25.4 / 1440;
            const QRectF feld = COMMON::Tintenfeld(static_cast<std::int16_t>(id), groesse).translated(ursprung);
            const QRectF soll(feld.topLeft() * mm, feld.size() * mm);
            // A pen of a pixel at the page's resolution, and a little for rounding to it.
            const double stift = 0.05;
            for (const auto& [name, ist, wert] :
                 {std::tuple{"left", tinte.left(), soll.left()}, std::tuple{"top", tinte.top(), soll.top()},
                  std::tuple{"right", tinte.right(), soll.right()},
                  std::tuple{"bottom", tinte.bottom(), soll.bottom()}})
                EXPECT_NEAR(ist, wert, stift) << name;
        }
}
