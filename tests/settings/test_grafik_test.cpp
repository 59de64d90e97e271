// The print-layout test page: it draws the wheel through the printed page's own procedures, so a
// saved layout's circles stand at the same share of the page width on the test page and on a PDF
// print of it; while open it shows the current sky in the current chart, and the chart the user
// had is back when it closes.
#include <gtest/gtest.h>

#include <algorithm>

#include "DruckeinstellungenFixture.h"
#include "settings/Grafik_Test.h"

namespace morvalen::testing {
namespace {

class GrafikTest : public DruckeinstellungenTest {};

// The radius of the circle nearest to `erwartet` (pixels) around `mitte`, as the median over
// rays at 24 directions of the dark pixel closest to it; -1 when a ray finds none.
double radius(const QImage& img, QPointF mitte, double erwartet) {
    std::vector<double> funde;
    for (double grad = 7.5; grad < 360; grad += 15) {
        const double a = grad * 3.141592654 / 180;
        double best = -1;
        for (double d = 0; d <= 6 && best < 0; d += 0.5) {
            for (double r : {erwartet - d, erwartet + d}) {
                const QPoint p(int(std::lround(mitte.x() + r * std::cos(a))),
                               int(std::lround(mitte.y() - r * std::sin(a))));
                if (img.valid(p) && dunkel(img.pixel(p))) {
                    best = r;
                    break;
                }
            }
        }
        if (best >= 0) funde.push_back(best);
    }
    if (funde.size() < 18) return -1;
    std::sort(funde.begin(), funde.end());
    return funde[funde.size() / 2];
}

TEST_F(GrafikTest, WheelStandsAtTheSameRelativeRadiiAsOnThePrintAndTheChartComesBack) {
    Print::Seitenteile_einsetzen();  // the tables, as the program's print wiring installs them
    muenchenRadix(QStringLiteral("Anna"));
    const long rad = Horoskop_akt.Typ_ID();
    const double sonne = Horoskop_akt.Planet_Laenge(1);
    const double ac = Horoskop_akt.Haus_Laenge(1);

    // An edited copy of Standard, saved through the editor.
    long id = 0;
    {
        Conf_Grafik::Form f;
        id = kopie(f, QStringLiteral("Probe"));
        const std::pair<const char*, const char*> edits[] = {
            {"Inp_Tierkreis_aussen", "400"}, {"Inp_Tierkreis_innen", "330"}, {"Inp_Haeuserkreis", "80"},
            {"Inp_Kreis_X", "470"},          {"Inp_Kreis_Y", "420"},         {"Inp_Rand_links", "25"},
            {"Inp_Rand_oben", "30"},
        };
        for (const auto& [name, text] : edits) ctl(&f, name)->setText(QString::fromLatin1(text));
        klicke(&f, "Com_OK");
    }
    ASSERT_EQ(Config_Druckbilder.Load_Druckbild(id), 1);
    messages.clear();

    QImage seite;
    {
        Grafik_Test::Form page;
        ASSERT_TRUE(page.Gezeichnet());
        EXPECT_EQ(Horoskop_akt.Typ_ID(), art("AKT"));
        EXPECT_EQ(Horoskop_akt.Name(), QStringLiteral("Anna"));
        EXPECT_EQ(Horoskop_akt.Ort(), QStringLiteral("Wien"));
        seite = page.Bild().convertToFormat(QImage::Format_RGB32);
        page.close();
        // Back at once on closing, not only when the window goes.
        EXPECT_EQ(Horoskop_akt.Typ_ID(), rad);
    }
    EXPECT_EQ(Horoskop_akt.Name(), QStringLiteral("Anna"));
    EXPECT_EQ(Horoskop_akt.Ort(), QStringLiteral("München"));
    EXPECT_DOUBLE_EQ(Horoskop_akt.Planet_Laenge(1), sonne);
    EXPECT_DOUBLE_EQ(Horoskop_akt.Haus_Laenge(1), ac);
    EXPECT_EQ(Config_Horoskopart.Name_kurz(), QStringLiteral("RAD"));
    for (const auto& m : messages.messages())
        EXPECT_EQ(m.title, QStringLiteral("MVMOD2.Calc_Luzifer")) << m.text.toStdString();
    QDir().mkpath(QStringLiteral(MORVALEN_TEST_ARTIFACTS) + QStringLiteral("/print"));
    seite.save(QStringLiteral(MORVALEN_TEST_ARTIFACTS) + QStringLiteral("/print/testseite.png"));

    // The same layout printed to PDF, rendered at the page's 96 dpi.
    const QString pdf = drucke(QStringLiteral("testseite_druck"), id);
    const QImage druck = bild(pdf, 96);
    auto printer = pdfDrucker(pdf);
    const Seitenbild sb = Seitenbild::von(*printer, 96);

    // Centre: the page draws from the sheet's corner, the printer from its printable area's.
    const double seiteF = std::lround(seite.width() * 15.0) / 1000.0 / 15.0;  // pixels per layout unit
    const QPointF mitteSeite((470 + 25) * seiteF, (420 + 30) * seiteF);
    const QPointF mitteDruck = sb.px((470 + 25) * sb.F, (420 + 30) * sb.F);
    for (double kreis : {400.0, 330.0, 80.0}) {
        SCOPED_TRACE(kreis);
        const double rs = radius(seite, mitteSeite, kreis * seiteF);
        const double rd = radius(druck, mitteDruck, sb.laenge(kreis * sb.F));
        ASSERT_GT(rs, 0);
        ASSERT_GT(rd, 0);
        // Share of the page width: the layout's thousandths, on screen as on paper.
        EXPECT_NEAR(rs / seite.width(), kreis / 1000, 1.5 / seite.width());
        EXPECT_NEAR(rd / druck.width(), kreis / 1000, 1.5 / druck.width());
        EXPECT_NEAR(rs / seite.width(), rd / druck.width(), 1.5 / seite.width());
    }
}

TEST_F(GrafikTest, TestButtonShowsTheUnsavedValuesAndStoresNothing) {
    muenchenRadix();
    Conf_Grafik::Form f;
    const QVariantList standard = zeile(1);
    ctl(&f, "Inp_Tierkreis_aussen")->setText(QStringLiteral("250"));
    bool gesehen = false;
    beimNaechstenDialog([&gesehen](QDialog* d) {
        auto* page = qobject_cast<Grafik_Test::Form*>(d);
        ASSERT_NE(page, nullptr);
        gesehen =
            page->Gezeichnet() && Config_Druckbilder.Kreis_aussen == 250 && Config_Druckbilder.Kreis_Achsen == 290;
        d->close();
    });
    klicke(&f, "Com_Test");
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(f.Geaendert(), 1);
    EXPECT_EQ(zeile(1), standard);
    EXPECT_EQ(Config_Horoskopart.Name_kurz(), QStringLiteral("RAD"));
}

}  // namespace
}  // namespace morvalen::testing
