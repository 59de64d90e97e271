// The horizon diagram of a horizon chart: each point's glyph in the direction of its azimuth
// (W left, N up, O right, S down), labelled with that direction, with a hot spot that names
// direction and altitude; the Sun at local noon stands due south in the window's picture.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cmath>
#include <map>

#include "RechenFixture.h"
#include "astro/CoordText.h"
#include "platform/widgets/ImageSurface.h"
#include "platform/widgets/RecordingSurface.h"
#include "wheel/WheelDrawing.h"

#ifdef MORVALEN_HAVE_SWE
#include "Swe.h"
#endif

using morvalen::platform::ImageSurface;
using morvalen::platform::RecordingSurface;
using morvalen::wheel::WheelDrawing;

namespace morvalen::testing {
namespace {

class Horizont : public RechenTest {
protected:
    // The diagram's direction of a point at (x, y) around the centre (cx, cy): 0 left, 90 up.
    static double richtung(double x, double y, double cx, double cy) {
        double d = std::atan2(cy - y, cx - x) * 180 / M_PI;
        return d < 0 ? d + 360 : d;
    }
    // The direction text "269 °  54'" read back as degrees.
    static double gradAusText(const QString& text) {
        static const QRegularExpression re(QStringLiteral("(\\d+) °\\s+(\\d+)'"));
        const auto m = re.match(text);
        return m.hasMatch() ? m.captured(1).toDouble() + m.captured(2).toDouble() / 60 : -1;
    }
};

// Every active point but Luzifer (which has no horizon place) gets a box on the diagram's ring in
// the direction of its azimuth, and a hot spot with its name, that direction and its altitude.
TEST_F(Horizont, EveryPointButLuziferStandsInTheDirectionOfItsAzimuth) {
    // The radix turned into its horizon chart keeps the points the radix had active.
    makeRadix(Kind::RAD);
    Horoskop_akt.Typ_ID(Kind::HOR);
    makeCurrent(Kind::HOR);
    ASSERT_TRUE(Horoskop_akt.Planet_aktiv(Punkt::LUZ));
    // Azimuths 25 degrees apart, so that no box has to give way; one point below the horizon.
    for (int i = 1; i <= 14; ++i) {
        Horoskop_akt.Planet_Azimut(i, 25.0 * (i - 1));
        Horoskop_akt.Planet_Hoehe(i, i == Punkt::MER ? -12.4 : 40.5);
    }
    ImageSurface surface(QSize(1000, 1000));
    WheelDrawing drawing;
    drawing.Draw_Chart(surface);
    EXPECT_EQ(drawing.HelpContext(), 20420);

    const clPosKreis* ring = drawing.OuterRing();
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->Count(), 13);
    const auto& m = drawing.Measures();
    for (std::int16_t k = 1; k <= ring->Count(); ++k) {
        float xm = 0, ym = 0, x0 = 0, y0 = 0;
        QVariant id;
        ring->Get_Object(k, xm, ym, x0, y0, id);
        const int i = id.toInt();
        SCOPED_TRACE(i);
        EXPECT_NE(i, Punkt::LUZ);
        double want = 25.0 * (i - 1) - 90;
        if (want < 0) want += 360;
        EXPECT_NEAR(winkelAbstand(richtung(m.centreX + xm, m.centreY + ym, m.centreX, m.centreY), want), 0, 0.01);
        // Outside the circle, where the zodiac ring would begin.
        EXPECT_GT(std::hypot(xm, ym), m.zodiacInner);

        const QString text = drawing.Find(m.centreX + x0 + 1, m.centreY + y0 + 1);
        Config_Planeten.Find_Zeichen(i);
        EXPECT_TRUE(text.startsWith(Config_Planeten.Name() + QStringLiteral("  Azimut="))) << text.toStdString();
        EXPECT_NEAR(gradAusText(text), want, 1.0 / 60) << text.toStdString();
        EXPECT_TRUE(text.endsWith(i == Punkt::MER ? QStringLiteral("    Höhe=-12") : QStringLiteral("    Höhe=41")))
            << text.toStdString();
    }
}

// The compass: W left, O right, N above, S below the centre, inside the small circle; no
// zodiac ring around the diagram.
TEST_F(Horizont, CompassLettersInsideTheSmallCircle) {
    makeRadix(Kind::HOR);
    for (int i = 1; i <= 14; ++i) Horoskop_akt.Planet_Laenge(i, -1.0);
    RecordingSurface surface(QSize(1000, 1000));
    WheelDrawing drawing;
    drawing.Draw_Chart(surface);
    const auto& m = drawing.Measures();
    std::map<QString, Prim> buchstaben;
    int kreise = 0;
    for (const Prim& p : parseLog(surface.log())) {
        if (p.kind == QLatin1String("Print")) buchstaben[p.text] = p;
        if (p.kind == QLatin1String("Circle")) {
            ++kreise;
            EXPECT_TRUE(std::fabs(p.n[2] - m.zodiacInner) < 1 || std::fabs(p.n[2] - m.middleCircle) < 1)
                << p.line.toStdString();
        }
    }
    EXPECT_EQ(kreise, 2);
    ASSERT_EQ(buchstaben.size(), 4u);
    const double cx = m.centreX, cy = m.centreY, r = m.middleCircle;
    EXPECT_LT(buchstaben[QStringLiteral("W")].n[0], cx - r / 2);
    EXPECT_GT(buchstaben[QStringLiteral("O")].n[0], cx + r / 4);
    EXPECT_LT(buchstaben[QStringLiteral("N")].n[1], cy - r / 2);
    EXPECT_GT(buchstaben[QStringLiteral("S")].n[1], cy + r / 4);
    for (const auto& [t, p] : buchstaben) EXPECT_LT(std::hypot(p.n[0] - cx, p.n[1] - cy), r) << t.toStdString();
}

#ifdef MORVALEN_HAVE_SWE

// The horizon chart of Wien computed at the Sun's upper transit and three hours either side: in
// the window's picture the Sun's glyph stands in the direction of the Sun's azimuth as Swiss
// Ephemeris gives it, at noon due south within 2 degrees; its hot spot shows that direction and
// the altitude.
TEST_F(Horizont, SunGlyphInTheWindowStandsInTheSunsAzimuth) {
    swe_set_ephe_path(const_cast<char*>(SWE_EPHE_PATH));
    double geo[3] = {kWienLaengeOst, kWienBreite, 0};
    char err[AS_MAXCH] = "";
    double mittag = 0;
    ASSERT_GE(swe_rise_trans(MVMOD1::MJD(20, 3, 2024, 0) + 2400000.5, SE_SUN, nullptr, SEFLG_SWIEPH, SE_CALC_MTRANSIT,
                             geo, 0, 0, &mittag, err),
              0)
        << err;

    const struct Fall {
        const char* name;
        double jd;
    } faelle[] = {
        {"local noon", mittag}, {"three hours before", mittag - 0.125}, {"three hours after", mittag + 0.125}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        wien(Kind::HOR, f.jd, false);
        ASSERT_EQ(messages.count(), 0) << messages.last().text.toStdString();
        // Only the Sun is shown (as the radix it came from left it active).
        Horoskop_akt.Planet_Laenge(Punkt::SON, 359.0);
        for (int i = 2; i <= 14; ++i) Horoskop_akt.Planet_Laenge(i, -1.0);

        double x[6], azalt[3];
        swe_calc_ut(f.jd, SE_SUN, SEFLG_SWIEPH, x, err);
        swe_azalt(f.jd, SE_ECL2HOR, geo, 0, 0, x, azalt);
        double want = azalt[0] - 90;
        if (want < 0) want += 360;

        wheel::Grafik::Unload();
        wheel::Grafik* g = fenster();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->HelpContextID(), 20420);
        const QImage img = bild(*g);
        const auto& m = g->Drawing().Measures();
        const double cx = m.centreX / 15, cy = m.centreY / 15, rMin = m.zodiacInner / 15 + 6;
        int x1 = img.width(), y1 = img.height(), x2 = -1, y2 = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int xx = 0; xx < img.width(); ++xx) {
                const QRgb c = img.pixel(xx, y);
                if (std::hypot(xx + 0.5 - cx, y + 0.5 - cy) < rMin || qRed(c) > 110 || qGreen(c) > 110 ||
                    qBlue(c) > 110)
                    continue;
                x1 = std::min(x1, xx), y1 = std::min(y1, y), x2 = std::max(x2, xx), y2 = std::max(y2, y);
            }
        ASSERT_GE(x2, 0) << "no glyph outside the circle";
        const QPointF mitte((x1 + x2 + 1) / 2.0, (y1 + y2 + 1) / 2.0);
        const double got = richtung(mitte.x(), mitte.y(), cx, cy);
        EXPECT_NEAR(winkelAbstand(got, want), 0, 2.0);
        if (f.jd == mittag) {
            EXPECT_NEAR(winkelAbstand(got, 270), 0, 2.0);
        }

        const QString text = klick(*g, mitte.toPoint());
        EXPECT_TRUE(text.startsWith(QStringLiteral("Sonne  Azimut="))) << text.toStdString();
        EXPECT_NEAR(winkelAbstand(gradAusText(text), want), 0, 0.1) << text.toStdString();
        EXPECT_NEAR(text.section(QStringLiteral("Höhe="), 1).toDouble(), azalt[1], 1.0) << text.toStdString();
    }
    swe_close();
}

#endif  // MORVALEN_HAVE_SWE

}  // namespace
}  // namespace morvalen::testing
