// The drawing surface: state after each primitive, scales, fonts, and the three backends
// (recording log, retained window picture, printer/PDF).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "TestEnv.h"
#include "platform/widgets/ImageSurface.h"
#include "platform/widgets/PrinterSurface.h"
#include "platform/widgets/RecordingSurface.h"
#include "platform/widgets/SurfaceWidget.h"

using namespace morvalen::platform;

namespace {

// Whether the pixel at (x, y), or one next to it, differs from white (antialiasing smears
// lines over neighbouring pixels).
bool inkNear(const QImage& img, int x, int y) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= img.width() || py >= img.height()) continue;
            if (img.pixelColor(px, py) != QColor(Qt::white)) return true;
        }
    return false;
}

int pdfPageCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QString pdf = QString::fromLatin1(f.readAll());
    return static_cast<int>(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

}  // namespace

TEST(Surface, PrimitivesLeaveTheCurrentPointWhereTheDrawingInterfaceSays) {
    struct Case {
        const char* what;
        std::function<void(Surface&)> draw;
        double x, y;
    };
    const std::vector<Case> cases = {
        {"line ends at its end point", [](Surface& s) { s.Line(10, 20, 30, 40); }, 30, 40},
        {"box ends at its far corner", [](Surface& s) { s.Line(50, 60, 10, 20, std::nullopt, Surface::Box); }, 10, 20},
        {"line to", [](Surface& s) { s.LineTo(7, 8); }, 7, 8},
        {"line by an offset", [](Surface& s) { s.LineStep(5, -3); }, 105, 197},
        {"circle ends at its centre", [](Surface& s) { s.Circle(300, 400, 50); }, 300, 400},
        {"arc ends at its centre", [](Surface& s) { s.Arc(30, 40, 5, 0, 1); }, 30, 40},
        {"point", [](Surface& s) { s.PSet(11, 12); }, 11, 12},
    };
    for (const Case& c : cases) {
        RecordingSurface s;
        s.CurrentX(100);
        s.CurrentY(200);
        c.draw(s);
        EXPECT_DOUBLE_EQ(s.CurrentX(), c.x) << c.what;
        EXPECT_DOUBLE_EQ(s.CurrentY(), c.y) << c.what;
    }
}

TEST(Surface, PrintEndsWithALineBreakUnlessTheLineContinues) {
    RecordingSurface s;
    s.FontName(QStringLiteral("Arial"));
    s.FontSize(10);
    s.CurrentX(500);
    s.CurrentY(300);
    const double h = s.TextHeight(QStringLiteral("Ab"));
    const double w = s.TextWidth(QStringLiteral("Ab"));
    ASSERT_GT(h, 0);
    ASSERT_GT(w, 0);

    s.Print(QStringLiteral("Ab"), false);
    EXPECT_DOUBLE_EQ(s.CurrentX(), 500 + w);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 300);
    s.Print(QStringLiteral("Ab"));
    EXPECT_DOUBLE_EQ(s.CurrentX(), 0);  // the left edge
    EXPECT_DOUBLE_EQ(s.CurrentY(), 300 + h);
    EXPECT_EQ(s.log().at(0), QStringLiteral("Print (500,300) \"Ab\" font=Arial size=10 color=0"));
    EXPECT_EQ(s.log().at(1),
              QStringLiteral("Print (%1,300) \"Ab\" font=Arial size=10 color=0").arg(RecordingSurface::num(500 + w)));

    // A text with a line break in it prints line under line.
    s.Print(QStringLiteral("x\ny"));
    EXPECT_DOUBLE_EQ(s.CurrentY(), 300 + 3 * h);
    EXPECT_DOUBLE_EQ(s.TextHeight(QStringLiteral("x\ny")), 2 * h);
}

// Text measures are kept per font, size, weight, slant, resolution and text: each change of them
// measures afresh, the same text in the same font measures alike, and a measure kept in pixels
// follows the scale.
TEST(Surface, TextMeasuresFollowEveryChangeOfTheFont) {
    RecordingSurface s;
    s.FontName(QStringLiteral("Arial"));
    s.FontSize(10);
    const QString t = QStringLiteral("25°51' R");
    const double w = s.TextWidth(t), h = s.TextHeight(t);
    struct Fall {
        const char* was;
        std::function<void()> aendern;
        bool hoeher;
    };
    const Fall faelle[] = {
        {"larger", [&] { s.FontSize(20); }, true},
        {"bold", [&] { s.FontBold(true); }, false},
        {"a font of fixed width", [&] { s.FontName(QStringLiteral("DejaVu Sans Mono")); }, false},
    };
    for (const Fall& f : faelle) {
        f.aendern();
        EXPECT_GT(std::abs(s.TextWidth(t) - w), 0.02 * w) << f.was;
        if (f.hoeher) {
            EXPECT_GT(s.TextHeight(t), 1.5 * h) << f.was;
        }
        s.FontName(QStringLiteral("Arial"));
        s.FontSize(10);
        s.FontBold(false);
        EXPECT_DOUBLE_EQ(s.TextWidth(t), w) << f.was;
        EXPECT_DOUBLE_EQ(s.TextHeight(t), h) << f.was;
    }
    EXPECT_LT(s.TextWidth(QStringLiteral("1")), w);
    s.FontItalic(true);
    const double kursiv = s.TextWidth(t);
    s.FontItalic(false);
    EXPECT_DOUBLE_EQ(s.TextWidth(t), w);
    EXPECT_GT(kursiv, 0);
    s.ScaleMode(vbPixels);
    EXPECT_NEAR(s.TextWidth(t) * 15, w, 1e-9);
}

TEST(Surface, BoxesAndCirclesAreFilledOnlyWhenFillStyleIsSolid) {
    RecordingSurface s;
    s.ForeColor(255);
    s.FillColor(65280);
    s.FillStyle(vbFSTransparent);
    s.Line(0, 0, 10, 10, std::nullopt, Surface::Box);
    s.Circle(5, 5, 3);
    s.FillStyle(vbFSSolid);
    s.Line(0, 0, 10, 10, 16711680, Surface::Box);
    s.Circle(5, 5, 3, 16711680);
    s.Arc(5, 5, 3, 0, 3.14159);                     // arcs are never filled
    s.Line(0, 0, 10, 10, 123, Surface::BoxFilled);  // filled with its own colour whatever FillStyle says
    s.FillStyle(vbFSTransparent);
    s.Line(0, 0, 10, 10, 123, Surface::BoxFilled);
    s.DrawWidth(3);
    s.DrawStyle(vbDot);
    s.Line(1, 2, 3, 4);
    s.PSet(1, 2, 77);
    const QStringList expected = {
        "Box (0,0)-(10,10) color=255 fill=none",
        "Circle (5,5) r=3 color=255 fill=none",
        "Box (0,0)-(10,10) color=16711680 fill=65280",
        "Circle (5,5) r=3 color=16711680 fill=65280",
        "Arc (5,5) r=3 from=0 to=3.142 color=255",
        "Box (0,0)-(10,10) color=123 fill=123",
        "Box (0,0)-(10,10) color=123 fill=123",
        "Line (1,2)-(3,4) color=255 width=3 style=dot",
        "PSet (1,2) color=77 width=3",
    };
    EXPECT_EQ(s.log(), expected);
}

TEST(Surface, ScaleModesMapToPixels) {
    RecordingSurface s(QSize(800, 600));
    // Twips by default: 15 twips per pixel at 96 dots per inch.
    EXPECT_EQ(s.ScaleMode(), vbTwips);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 12000);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), 9000);
    EXPECT_DOUBLE_EQ(s.Width(), 12000);
    EXPECT_EQ(s.pixelsToScale(QPointF(10, 20)), QPointF(150, 300));
    const double twipsWidth = s.TextWidth(QStringLiteral("Morvalen"));

    s.ScaleMode(vbPixels);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 800);
    EXPECT_EQ(s.pixelsToScale(QPointF(10, 20)), QPointF(10, 20));
    EXPECT_NEAR(s.TextWidth(QStringLiteral("Morvalen")) * 15, twipsWidth, 1e-9);

    // A user scale: (-100, -100) at the top left, (100, 50) at the bottom right.
    s.Scale(-100, -100, 100, 50);
    EXPECT_EQ(s.ScaleMode(), vbUser);
    EXPECT_DOUBLE_EQ(s.ScaleLeft(), -100);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 200);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), 150);
    EXPECT_EQ(s.pixelsToScale(QPointF(400, 300)), QPointF(0, -25));
    EXPECT_NEAR(s.TextWidth(QStringLiteral("Morvalen")), twipsWidth / 15 * 200 / 800, 1e-9);
    // A line break in a user scale goes back to the scale's left edge.
    s.CurrentX(30);
    s.Print(QStringLiteral("x"));
    EXPECT_DOUBLE_EQ(s.CurrentX(), -100);
}

TEST(Surface, FontNamesMapToInstalledFonts) {
    // The sans fonts of the dialogs map to DejaVu Sans at the stated size.
    for (const char* name : {"MS Sans Serif", "Arial"}) {
        const QFont f = Surface::mappedFont(QString::fromLatin1(name), 8.25, true);
        EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("DejaVu Sans")) << name;
        EXPECT_DOUBLE_EQ(f.pointSizeF(), 8.25);
        EXPECT_TRUE(f.bold());
    }
    // The twelve zodiac codes of the symbol font become the Unicode signs, which the mapped font
    // has; other characters and other fonts are left alone.
    const QFont zodiac = Surface::mappedFont(QStringLiteral("Wingdings"), 14, false);
    QFontMetricsF fm(zodiac);
    for (int code = 94; code <= 105; ++code) {
        const QString mapped = Surface::mappedText(QStringLiteral("Wingdings"), QString(QChar(code)));
        ASSERT_EQ(mapped.size(), 1);
        EXPECT_EQ(mapped.at(0).unicode(), 0x2648 + code - 94);
        EXPECT_TRUE(fm.inFont(mapped.at(0))) << code;
    }
    EXPECT_EQ(Surface::mappedText(QStringLiteral("Wingdings"), QStringLiteral("]j")), QStringLiteral("]j"));
    EXPECT_EQ(Surface::mappedText(QStringLiteral("Arial"), QStringLiteral("^")), QStringLiteral("^"));

    RecordingSurface s;
    s.FontName(QStringLiteral("Wingdings"));
    s.FontSize(14);
    EXPECT_GT(s.TextWidth(QStringLiteral("^")), 0);
    s.Print(QStringLiteral("^"));
    EXPECT_EQ(s.log().back(), QStringLiteral("Print (0,0) \"^\" font=Wingdings size=14 color=0"));
}

TEST(Surface, ASurfaceWithoutBackColorRefusesIt) {
    RecordingSurface window;
    window.BackColor(0xF0F0F0);
    EXPECT_EQ(window.BackColor(), 0xF0F0F0);
    window.Cls();
    EXPECT_EQ(window.log().back(), QStringLiteral("Cls color=15790320"));

    RecordingSurface paper(QSize(100, 100), false);
    EXPECT_THROW(paper.BackColor(), SurfaceError);
    EXPECT_THROW(paper.BackColor(0), SurfaceError);
}

TEST(ImageSurface, DrawsAtTwipsOf96DotsPerInch) {
    ImageSurface s(QSize(200, 100));
    s.Line(150, 300, 1500, 300);  // pixels (10, 20) to (100, 20)
    s.ForeColor(RGB(255, 0, 0));
    s.FillStyle(vbFSSolid);
    s.FillColor(RGB(0, 0, 255));
    s.Circle(2250, 750, 300);  // centre pixel (150, 50), radius 20 pixels
    const QImage& img = s.image();
    EXPECT_TRUE(inkNear(img, 50, 20));
    EXPECT_FALSE(inkNear(img, 50, 30));
    EXPECT_EQ(img.pixelColor(150, 50), QColor(0, 0, 255));  // filled interior
    EXPECT_EQ(img.pixelColor(170, 50).red(), 255);          // outline in the fore colour
    EXPECT_EQ(img.pixelColor(150, 5), QColor(Qt::white));   // outside

    s.BackColor(RGB(0, 128, 0));
    s.Cls();
    EXPECT_EQ(s.image().pixelColor(50, 20), QColor(0, 128, 0));
    EXPECT_EQ(s.CurrentX(), 0);
}

TEST(ImageSurface, ArcsRunCounterClockwiseOnTheSurface) {
    // The arc from 0 to π/2 is the upper right quarter; from π/2 to 0 the other three.
    ImageSurface s(QSize(100, 100));
    s.DrawWidth(2);
    s.Arc(750, 750, 600, 0, 3.14159265 / 2);  // centre pixel (50, 50), radius 40
    const QImage up = s.image().copy();
    EXPECT_TRUE(inkNear(up, 78, 22));   // 45° up right
    EXPECT_FALSE(inkNear(up, 22, 78));  // 225° down left
    EXPECT_FALSE(inkNear(up, 78, 78));  // 315° down right
    s.Cls();
    s.Arc(750, 750, 600, 3.14159265 / 2, 0);
    const QImage rest = s.image();
    EXPECT_FALSE(inkNear(rest, 78, 22));
    EXPECT_TRUE(inkNear(rest, 22, 78));
    EXPECT_TRUE(inkNear(rest, 78, 78));
}

TEST(ImageSurface, ADrawingSurvivesResizeAndNewAreaGetsTheBackground) {
    ImageSurface s(QSize(100, 100));
    s.BackColor(RGB(200, 200, 200));
    s.Cls();
    s.Line(150, 150, 1350, 1350);  // pixels (10, 10) to (90, 90)
    s.resize(QSize(300, 200));
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 4500);
    const QImage& grown = s.image();
    EXPECT_GE(grown.width(), 300);
    EXPECT_TRUE(inkNear(grown, 50, 50));
    EXPECT_EQ(grown.pixelColor(250, 150), QColor(200, 200, 200));
    // Made smaller and larger again, nothing is lost.
    s.resize(QSize(40, 40));
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 600);
    s.resize(QSize(300, 200));
    EXPECT_TRUE(inkNear(s.image(), 50, 50));
}

TEST(SurfaceWidget, ShowsItsPictureAfterResizeAndExpose) {
    SurfaceWidget w;
    w.resize(120, 80);
    int resizes = 0;
    QObject::connect(&w, &SurfaceWidget::resized, [&] { ++resizes; });
    w.show();
    w.surface().DrawWidth(3);
    w.surface().Line(150, 150, 1500, 150);  // pixels (10, 10) to (100, 10)
    EXPECT_TRUE(inkNear(w.grab().toImage(), 60, 10));

    w.resize(400, 300);
    EXPECT_GE(resizes, 1);
    w.hide();
    w.show();
    const QImage shown = w.grab().toImage();
    EXPECT_EQ(shown.size(), QSize(400, 300));
    EXPECT_TRUE(inkNear(shown, 60, 10));
    EXPECT_EQ(shown.pixelColor(300, 200), QColor(Qt::white));
}

// A picture placed while it is hidden (on a tab page not in front) gets its resize event only
// when it shows; a drawing made before must still be at its real size, and so still be there
// once it shows.
TEST(SurfaceWidget, APicturePlacedWhileHiddenIsDrawnAtItsRealSize) {
    QWidget seite;
    SurfaceWidget w(&seite);
    seite.resize(300, 400);
    w.setGeometry(10, 20, 250, 350);
    EXPECT_DOUBLE_EQ(w.surface().ScaleWidth(), 250 * 15.0);
    EXPECT_DOUBLE_EQ(w.surface().ScaleHeight(), 350 * 15.0);
    w.surface().DrawWidth(3);
    w.surface().Line(150, 4800, 3600, 4800);  // pixels (10, 320) to (240, 320)
    seite.show();
    const QImage shown = w.grab().toImage();
    EXPECT_EQ(shown.size(), QSize(250, 350));
    EXPECT_TRUE(inkNear(shown, 200, 320));
}

class PrinterSurfaceTest : public morvalen::testing::MorvalenTest {
protected:
    void SetUp() override {
        MorvalenTest::SetUp();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(600);
        printer.setPageSize(QPageSize(QPageSize::A4));
        pdf = tempPath(QStringLiteral("chart.pdf"));
        printer.setOutputFileName(pdf);
    }
    QPrinter printer{QPrinter::HighResolution};
    QString pdf;
};

TEST_F(PrinterSurfaceTest, BeginsLazilyAndWritesOnePagePerNewPage) {
    PrinterSurface p(printer);
    EXPECT_FALSE(p.HasBackColor());
    EXPECT_THROW(p.BackColor(), SurfaceError);
    // A4 paper is 210 mm = 11906 twips wide; the scale covers the printable area.
    EXPECT_NEAR(p.Width(), 11906, 2);
    EXPECT_NEAR(p.Height(), 16838, 2);
    EXPECT_GT(p.ScaleWidth(), 10000);
    EXPECT_LE(p.ScaleWidth(), p.Width());
    const double textWidth = p.TextWidth(QStringLiteral("Morvalen"));  // measuring begins nothing
    EXPECT_GT(textWidth, 0);
    EXPECT_FALSE(p.Printing());
    EXPECT_FALSE(QFile::exists(pdf));

    p.FontName(QStringLiteral("Arial"));
    p.FontSize(12);
    p.CurrentX(1440);
    p.CurrentY(1440);
    p.Print(QStringLiteral("Seite 1"));
    EXPECT_TRUE(p.Printing());
    EXPECT_EQ(p.Page(), 1);
    p.NewPage();
    EXPECT_EQ(p.CurrentY(), 0);
    p.Circle(5000, 5000, 1000);
    p.NewPage();
    p.Line(0, 0, 5000, 5000);
    EXPECT_EQ(p.Page(), 3);
    p.EndDoc();
    EXPECT_FALSE(p.Printing());
    EXPECT_EQ(pdfPageCount(pdf), 3);

    // The same surface starts a new job with the next drawing.
    p.Print(QStringLiteral("neu"));
    p.EndDoc();
    EXPECT_EQ(pdfPageCount(pdf), 1);
}

TEST_F(PrinterSurfaceTest, KillDocLeavesNoDocumentAndEndDocWithoutDrawingWritesNothing) {
    PrinterSurface p(printer);
    p.EndDoc();
    EXPECT_FALSE(QFile::exists(pdf));
    p.Line(0, 0, 1000, 1000);
    p.NewPage();
    p.KillDoc();
    EXPECT_FALSE(p.Printing());
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrinterSurfaceTest, OrientationTurnsThePaper) {
    PrinterSurface p(printer);
    EXPECT_EQ(p.Orientation(), vbPRORPortrait);
    p.Orientation(vbPRORLandscape);
    EXPECT_EQ(p.Orientation(), vbPRORLandscape);
    EXPECT_NEAR(p.Width(), 16838, 2);
    EXPECT_NEAR(p.Height(), 11906, 2);
}

TEST_F(PrinterSurfaceTest, AJobThatCannotBeginIsReportedAndDrawsNothing) {
    printer.setOutputFileName(tempPath(QStringLiteral("missing-folder/chart.pdf")));
    PrinterSurface p(printer);
    p.Line(0, 0, 100, 100);
    EXPECT_TRUE(p.Failed());
    EXPECT_FALSE(p.Printing());
    EXPECT_EQ(p.CurrentX(), 100);  // the state still follows the calls
}
