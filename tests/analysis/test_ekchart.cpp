// The bar-chart control: its messages for faulty arguments (which change nothing and never
// reach a division), the scale it chooses, the slots of groups and legend, and the same picture
// on screen and on a PDF page.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "AnsichtenFixture.h"
#include "analysis/EkChartnew.h"
#include "platform/widgets/RecordingSurface.h"

namespace morvalen::testing {
namespace {

using analysis::EkChartnew;
using platform::RecordingSurface;

class Balken : public AnsichtenTest {
protected:
    // A chart of `gruppen` groups and `zeilen` rows with group titles "G1" ..., legends "L1" ...
    // and values 10 * row + group; scale and value labels on.
    static void fuellen(EkChartnew& c, int gruppen, int zeilen) {
        c.Init(gruppen, zeilen);
        for (int g = 1; g <= gruppen; ++g) c.ChartTitle(g, QStringLiteral("G%1").arg(g));
        for (int r = 1; r <= zeilen; ++r) c.Legende(r, QStringLiteral("L%1").arg(r));
        for (int g = 1; g <= gruppen; ++g)
            for (int r = 1; r <= zeilen; ++r) c.Set_Data(g, r, static_cast<float>(10 * r + g));
        c.ChSize = 70;
        c.FontSizeTitle = 8;
        c.FontSizeBeschr = 7;
        c.SkalaY = true;
        c.BeschrSkalaY = true;
        c.BeschrDataY = true;
        c.EinheitY = QStringLiteral("%");
        c.PrintLeft = 1000;
        c.PrintTop = 2000;
        c.PrintWidth = 9000;
        c.PrintHeight = 3000;
    }
    // The state a refused call must leave.
    static QString zustand(const EkChartnew& c) {
        QString s = QStringLiteral("%1x%2:").arg(c.NumbCharts()).arg(c.NumbRows());
        for (int g = 1; g <= c.NumbCharts(); ++g) {
            s += c.Title(g) + QLatin1Char('|');
            for (int r = 1; r <= c.NumbRows(); ++r) s += QString::number(c.Data(g, r)) + QLatin1Char(',');
        }
        for (int r = 1; r <= c.NumbRows(); ++r) s += c.LegendText(r) + QString::number(c.Color(r)) + QLatin1Char(';');
        return s;
    }
    // The boxes the drawing logged: (x1, y1, x2, y2, colour).
    struct Kasten {
        double x1, y1, x2, y2;
        int farbe;
    };
    static std::vector<Kasten> kaesten(const RecordingSurface& s) {
        static const QRegularExpression re(
            QStringLiteral(R"(^Box \(([-\d.]+),([-\d.]+)\)-\(([-\d.]+),([-\d.]+)\) color=(\d+))"));
        std::vector<Kasten> k;
        for (const QString& l : s.log())
            if (auto m = re.match(l); m.hasMatch())
                k.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                             m.captured(4).toDouble(), m.captured(5).toInt()});
        return k;
    }
    static QStringList texte(const RecordingSurface& s) {
        static const QRegularExpression re(QStringLiteral("^Print \\(.*\\) \"(.*)\" font="));
        QStringList t;
        for (const QString& l : s.log())
            if (auto m = re.match(l); m.hasMatch()) t << m.captured(1);
        return t;
    }
};

TEST_F(Balken, FaultyArgumentsGetTheControlsMessageAndChangeNothing) {
    EkChartnew c;
    fuellen(c, 3, 4);
    const QString vorher = zustand(c);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Fall {
        std::function<void()> ruf;
        const char* text;
        const char* titel;
    };
    const Fall faelle[] = {
        {[&] { c.ChartTitle(0, QStringLiteral("x")); }, "ChartNo out of bounds 0", "ChartCtrl.ChTitle Set"},
        {[&] { c.ChartTitle(4, QStringLiteral("x")); }, "ChartNo out of bounds 4", "ChartCtrl.ChTitle Set"},
        {[&] { c.Legende(5, QStringLiteral("x")); }, "rowNo out of bounds 5", "ChartCtrl.ChLegende Set"},
        {[&] { c.Set_Data(1, 5, 1); }, "RowNo out of bounds 5", "ChartCtrl.Set_Data"},
        // The group is tested first: only it is reported.
        {[&] { c.Set_Data(0, 9, 1); }, "ChartNo out of bounds 0", "ChartCtrl.Set_Data"},
        {[&] { c.Set_Data(-2, 1, 1); }, "ChartNo out of bounds -2", "ChartCtrl.Set_Data"},
        {[&] { c.Set_Data(1, 1, nan); }, "Invalid Parameter", "ChartCtrl.Set_Data"},
        {[&] { c.Set_Data(1, 1, std::numeric_limits<float>::infinity()); }, "Invalid Parameter", "ChartCtrl.Set_Data"},
        {[&] { c.Set_Color(0, 255); }, "RowNo out of bounds 0", "ChartCtrl.Set_Color"},
        {[&] { c.Init(0, 4); }, "Invalid Parameter", "ChartCtrl.Init"},
        {[&] { c.Init(-1, 4); }, "Invalid Parameter", "ChartCtrl.Init"},
        {[&] { c.Init(3, 0); }, "Invalid Parameter", "ChartCtrl.Init"},
    };
    for (const Fall& f : faelle) {
        messages.clear();
        f.ruf();
        ASSERT_EQ(messages.count(), 1) << f.text;
        EXPECT_EQ(messages.last().text, QString::fromLatin1(f.text));
        EXPECT_EQ(messages.last().title, QString::fromLatin1(f.titel));
        EXPECT_EQ(zustand(c), vorher) << f.text;
    }
}

TEST_F(Balken, ChartWithoutSizeOrCountsDrawsNothingAndSaysSo) {
    // Before Init: the picture is cleared and the message names the target.
    EkChartnew c;
    c.resize(200, 100);
    c.surface().resize(c.size());
    c.surface().Line(0, 0, 3000, 1500, 0xFF, platform::Surface::BoxFilled);
    c.Show_BalkenDiagram();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Chart not initialized"));
    EXPECT_EQ(messages.last().title, QStringLiteral("ChartCtrl.Show_Balkendiagram"));
    const QImage bild = c.surface().image().copy(0, 0, 200, 100);
    for (int y = 0; y < bild.height(); y += 7)
        for (int x = 0; x < bild.width(); x += 7) ASSERT_EQ(bild.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
    RecordingSurface papier(QSize(1000, 1000), false);
    c.Print_BalkenDiagram(papier);
    EXPECT_EQ(messages.last().title, QStringLiteral("ChartCtrl.Print_Balkendiagram"));
    EXPECT_TRUE(papier.log().isEmpty());

    // A chart area of no size: refused before anything is measured or divided.
    struct Fall {
        float chSize, breite, hoehe;
    };
    for (const Fall f : {Fall{0, 9000, 3000}, Fall{-10, 9000, 3000}, Fall{70, 0, 3000}, Fall{70, 9000, -5}}) {
        fuellen(c, 3, 4);
        c.ChSize = f.chSize;
        c.PrintWidth = f.breite;
        c.PrintHeight = f.hoehe;
        messages.clear();
        papier.clearLog();
        c.Print_BalkenDiagram(papier);
        ASSERT_EQ(messages.count(), 1) << f.chSize << " " << f.breite << " " << f.hoehe;
        EXPECT_EQ(messages.last().text, QStringLiteral("Invalid Parameter"));
        EXPECT_EQ(messages.last().title, QStringLiteral("ChartCtrl.Print_Balkendiagram"));
        EXPECT_TRUE(papier.log().isEmpty());
    }
    c.ChSize = 0;
    messages.clear();
    c.Show_BalkenDiagram();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, QStringLiteral("ChartCtrl.Show_Balkendiagram"));
}

TEST_F(Balken, ScaleRunsFromZeroToFiveStepsAndTheHighestBarReachesItsShare) {
    struct Fall {
        float groesster;
        float schritt;
    };
    // All zero: step 1; 37: 10; 100: 20; 101: 25; 600: the raw step 120 itself.
    for (const Fall f : {Fall{0, 1}, Fall{37, 10}, Fall{100, 20}, Fall{101, 25}, Fall{600, 120}}) {
        EXPECT_FLOAT_EQ(EkChartnew::Get_Skala_Schritt(f.groesster, 5), f.schritt) << f.groesster;
        EkChartnew c;
        fuellen(c, 1, 2);
        c.Set_Data(1, 1, f.groesster);
        c.Set_Data(1, 2, -5);  // a negative value never raises the scale
        RecordingSurface s(QSize(1000, 1000), false);
        c.Print_BalkenDiagram(s);
        const QStringList t = texte(s);
        for (int k = 0; k <= 5; ++k)
            EXPECT_TRUE(t.contains(EkChartnew::Zahltext(k * f.schritt))) << f.groesster << " " << k;
        EXPECT_TRUE(t.contains(EkChartnew::Zahltext(f.groesster) + QStringLiteral("%")));
        EXPECT_TRUE(t.contains(QStringLiteral("-5%")));
        const auto k = kaesten(s);
        ASSERT_EQ(k.size(), 2u);
        // Bars stand on the baseline; their heights are value / (5 * step) of the scale.
        const double basis = k[0].y1, hoehe5 = (basis - k[0].y2) / (f.groesster / (5 * f.schritt));
        EXPECT_DOUBLE_EQ(k[1].y1, basis);
        if (f.groesster > 0) {
            EXPECT_NEAR((k[1].y2 - basis) / hoehe5, 5.0 / (5 * f.schritt), 1e-3);
        }
        if (f.groesster == 600) {
            // Six scale lines; the top one at the bar's top.
            double oben = basis;
            for (const QString& l : s.log())
                if (l.startsWith(QStringLiteral("Line")))
                    oben = std::min(oben, l.section(QLatin1Char(','), 1, 1).section(QLatin1Char(')'), 0, 0).toDouble());
            EXPECT_NEAR(k[0].y2, oben, 0.01);
        }
    }
}

TEST_F(Balken, GroupsAndLegendShareTheWidthInEqualSlots) {
    EkChartnew c;
    fuellen(c, 3, 5);
    // Row colours: red, green, yellow, blue, and the fifth red again.
    EXPECT_EQ(c.Color(1), 0xFF);
    EXPECT_EQ(c.Color(2), 0xFF00);
    EXPECT_EQ(c.Color(3), 0xFFFF);
    EXPECT_EQ(c.Color(4), 0xFF0000);
    EXPECT_EQ(c.Color(5), 0xFF);
    c.Set_Color(2, 1234.6f);
    EXPECT_EQ(c.Color(2), 1235);

    for (bool legende : {false, true}) {
        c.ShowLegende = legende;
        RecordingSurface s(QSize(1000, 1000), false);
        c.Print_BalkenDiagram(s);
        const auto k = kaesten(s);
        const int felder = legende ? 4 : 3;
        const double slot = 9000.0 / felder;
        ASSERT_EQ(k.size(), legende ? 20u : 15u);
        // Each group's bars touch and fill 70% of its slot, centred.
        for (int g = 0; g < 3; ++g) {
            EXPECT_NEAR(k[g * 5].x1, 1000 + g * slot + 0.15 * slot, 0.01) << legende;
            EXPECT_NEAR(k[g * 5 + 4].x2, 1000 + g * slot + 0.85 * slot, 0.01) << legende;
            for (int r = 1; r < 5; ++r) EXPECT_NEAR(k[g * 5 + r].x1, k[g * 5 + r - 1].x2, 0.01);
        }
        if (legende) {
            // The legend squares lie in the fourth slot, ending at its area's right edge.
            for (int r = 15; r < 20; ++r) {
                EXPECT_GT(k[r].x1, 1000 + 3 * slot);
                EXPECT_EQ(k[r].farbe, c.Color(r - 14));
            }
        }
    }
    // A legend wider than the area starts at the area's left edge.
    c.Legende(1, QStringLiteral("Eine Legende, viel breiter als ihr Platz im vierten Feld"));
    RecordingSurface s(QSize(1000, 1000), false);
    c.Print_BalkenDiagram(s);
    EXPECT_NEAR(kaesten(s)[15].x1, 1000 + 3 * 2250 + 0.15 * 2250, 0.01);
}

// Bars found in a picture: per run of columns holding the colour, its height in pixels and its
// left and right column.
struct Saeule {
    int links, rechts, oben, unten;
};
std::vector<Saeule> saeulen(const QImage& img, QRgb farbe) {
    auto passt = [farbe](QRgb c) {
        return std::abs(qRed(c) - qRed(farbe)) < 40 && std::abs(qGreen(c) - qGreen(farbe)) < 40 &&
               std::abs(qBlue(c) - qBlue(farbe)) < 40;
    };
    std::vector<Saeule> s;
    bool in = false;
    for (int x = 0; x < img.width(); ++x) {
        int oben = -1, unten = -1;
        for (int y = 0; y < img.height(); ++y)
            if (passt(img.pixel(x, y))) {
                if (oben < 0) oben = y;
                unten = y;
            }
        if (oben >= 0 && !in) s.push_back({x, x, oben, unten});
        if (oben >= 0) {
            s.back().rechts = x;
            s.back().oben = std::min(s.back().oben, oben);
            s.back().unten = std::max(s.back().unten, unten);
        }
        in = oben >= 0;
    }
    return s;
}

TEST_F(Balken, ScreenAndPaperShowTheSameBarsWithTheirValuesBelow) {
    // Every group's largest value 80 (scale 0..100), so heights compare across groups.
    const float werte[3][4] = {{80, 40, 20, 10}, {15, 80, 60, 30}, {5, 25, 50, 80}};
    EkChartnew c;
    fuellen(c, 3, 4);
    for (int g = 1; g <= 3; ++g)
        for (int r = 1; r <= 4; ++r) c.Set_Data(g, r, werte[g - 1][r - 1]);
    c.BackColor(platform::vbWhite);
    c.resize(900, 300);
    c.surface().resize(c.size());
    c.Show_BalkenDiagram();
    EXPECT_EQ(messages.count(), 0);
    const QImage schirm = c.surface().image().copy(0, 0, 900, 300).convertToFormat(QImage::Format_RGB32);

    const QString pdf = tempPath(QStringLiteral("balken.pdf"));
    {
        auto drucker = pdfDrucker(pdf);
        platform::PrinterSurface s(*drucker);
        c.Print_BalkenDiagram(s);
        s.EndDoc();
    }
    const QImage papier = bild(pdf);

    const QRgb farben[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(255, 255, 0), qRgb(0, 0, 255)};
    for (const QImage* img : {&schirm, &papier}) {
        const char* wo = img == &schirm ? "screen" : "paper";
        // The bars of the largest value set the unit; every other bar stands in proportion.
        const auto roteSaeulen = saeulen(*img, farben[0]);
        ASSERT_EQ(roteSaeulen.size(), 3u) << wo;
        const double einheit = (roteSaeulen[0].unten - roteSaeulen[0].oben + 1) / 80.0;
        const int basis = roteSaeulen[0].unten;
        EXPECT_GT(einheit * 80, 80) << wo;
        for (int r = 0; r < 4; ++r) {
            const auto s = saeulen(*img, farben[r]);
            ASSERT_EQ(s.size(), 3u) << wo << " row " << r;
            for (int g = 0; g < 3; ++g) {
                EXPECT_NEAR(s[static_cast<size_t>(g)].unten, basis, 1) << wo;
                EXPECT_NEAR((s[static_cast<size_t>(g)].unten - s[static_cast<size_t>(g)].oben + 1) / einheit,
                            werte[g][r], 1.5)
                    << wo << " group " << g << " row " << r;
                // The value's text is written just below its bar.
                bool tinte = false;
                for (int y = basis + 2; y < basis + 16 && y < img->height(); ++y)
                    for (int x = s[static_cast<size_t>(g)].links; x <= s[static_cast<size_t>(g)].rechts; ++x)
                        tinte = tinte || qGray(img->pixel(x, y)) < 140;
                EXPECT_TRUE(tinte) << wo << " group " << g << " row " << r;
            }
        }
    }

    // On paper each value with its unit stands centred under its bar.
    const auto rot = saeulen(papier, farben[0]);
    const double ptProPixel = 72.0 / kDpi;
    int gefunden = 0;
    for (const Wort& w : woerter(pdf)) {
        if (w.text != QStringLiteral("80%")) continue;
        const double mitte = (w.x0 + w.x1) / 2 / ptProPixel;
        const double oben = w.y0 / ptProPixel;
        EXPECT_GT(oben, rot[0].unten - 1);
        EXPECT_LT(oben, rot[0].unten + 20);
        ++gefunden;
        // The three 80% bars: red of group 1, green of group 2, blue of group 3.
        const QRgb f = gefunden == 1 ? farben[0] : gefunden == 2 ? farben[1] : farben[3];
        const Saeule s = saeulen(papier, f)[static_cast<size_t>(gefunden - 1)];
        EXPECT_NEAR(mitte, (s.links + s.rechts) / 2.0, 3) << gefunden;
    }
    EXPECT_EQ(gefunden, 3);
}

}  // namespace
}  // namespace morvalen::testing
