// The print-layout test page: it draws by its own steps in window twips, every layout value at
// the window's width / 1000, so a saved layout's circles stand at the same share of the page width
// on the test page as on a PDF print of it; its head, wheel texts and tables follow the layout at
// half its font sizes. While open it shows the current sky in the current chart, and the chart the
// user had is back when it closes.
#include <gtest/gtest.h>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <vector>

#include "DruckeinstellungenFixture.h"
#include "config/clCDarstellungen.h"
#include "platform/widgets/RecordingSurface.h"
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
    // The PDF print below, against which the page is measured, prints its tables through the
    // parts the program's print wiring installs; the test page itself draws its own.
    Print::Seitenteile_einsetzen();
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
    // The screen layouts fill the middle, so the page draws its inner circle as the print does.
    run(QStringLiteral("UPDATE C_Darstellungen_Def SET Mittelkreis_leer = 1"));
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
        EXPECT_TRUE(m.text.endsWith(QStringLiteral("Luzifer kann nicht berechnet werden."))) << m.text.toStdString();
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

// One text the page wrote: where, in which font, size and weight.
struct Text {
    double x = 0, y = 0, groesse = 0;
    QString text, schrift;
    bool fett = false;
};

std::vector<Text> texte(const QStringList& log) {
    static const QRegularExpression muster(
        QStringLiteral(R"re(^Print \(([-\d.]+),([-\d.]+)\) "(.*)" font=(.*) size=([-\d.]+)( bold)?( italic)?)re"
                       R"re(( underline)? color=-?\d+$)re"));
    std::vector<Text> t;
    for (const QString& zeile : log) {
        const auto m = muster.match(zeile);
        if (!m.hasMatch()) continue;
        t.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(5).toDouble(), m.captured(3),
                     m.captured(4), !m.captured(6).isEmpty()});
    }
    return t;
}

const Text* finde(const std::vector<Text>& t, const QString& text) {
    const auto it = std::find_if(t.begin(), t.end(), [&](const Text& x) { return x.text == text; });
    return it == t.end() ? nullptr : &*it;
}

// The page of the Standard layout recorded on a surface of an upright page; s = 8.
class GrafikSeite : public GrafikTest {
protected:
    void SetUp() override {
        GrafikTest::SetUp();
        muenchenRadix();
        ASSERT_EQ(Config_Druckbilder.Load_Druckbild(1), 1);
    }
    // Draws the page of the sample chart as Horoskop_akt holds it now.
    static std::vector<Text> zeichne(Grafik_Test::Form& page, platform::RecordingSurface& s) {
        s.clearLog();
        page.Zeichne(s, kS);
        return texte(s.log());
    }
    static constexpr float kS = 8;
    platform::RecordingSurface flaeche{QSize(8000 / 15, 11314 / 15), false};
};

TEST_F(GrafikSeite, HeadAndWheelTextsStandWhereTheLayoutPutsThemAtHalfItsFontSizes) {
    clCDruckbilder& L = Config_Druckbilder;
    L.Fontsize_Name = 24;
    L.Fontsize_Daten = 16;
    L.Fontsize_Zeichen = 20;
    L.Fontsize_Haeuser = 14;
    L.Fontsize_Achsen = 18;
    L.X0 = 30;
    L.Y0 = 40;
    L.Kreis_X = 450;
    L.Kreis_Achsen = 420;
    Grafik_Test::Form page;
    ASSERT_TRUE(page.Gezeichnet());
    const std::vector<Text> t = zeichne(page, flaeche);

    // "RADIX" ends at the right end of the horizontal axis, on the top margin, bold.
    const Text* radix = finde(t, QStringLiteral("RADIX"));
    ASSERT_NE(radix, nullptr);
    platform::RecordingSurface mass(QSize(100, 100), false);
    mass.FontName(L.FontName);
    mass.FontBold(true);
    mass.FontSize(12);
    EXPECT_NEAR(radix->x + mass.TextWidth(QStringLiteral("RADIX")), kS * (420 + 30 + 450), 0.01);
    EXPECT_NEAR(radix->y, kS * 40, 0.01);
    EXPECT_TRUE(radix->fett);
    const Text* kopf = finde(t, QStringLiteral("Aktuelles Horoskop"));
    ASSERT_NE(kopf, nullptr);
    EXPECT_NEAR(kopf->x, kS * 30, 0.01);
    EXPECT_NEAR(kopf->y, kS * 40, 0.01);

    const struct {
        const char* was;
        QString text;
        double groesse;
    } faelle[] = {
        {"head", QStringLiteral("RADIX"), 12},
        {"data line", Horoskop_akt.Ort() + QStringLiteral("    ") + Horoskop_akt.Land(), 8},
        {"sign Widder", QString(QChar(94)), 10},
        {"sign Fische", QString(QChar(105)), 10},
        {"house number", QStringLiteral(" 7"), 7},
        {"axis", QStringLiteral("AC"), 9},
        {"axis", QStringLiteral("MC"), 9},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const Text* x = finde(t, f.text);
        ASSERT_NE(x, nullptr) << f.text.toStdString();
        EXPECT_DOUBLE_EQ(x->groesse, f.groesse);
    }
    for (int haus = 1; haus <= 12; ++haus) EXPECT_NE(finde(t, QStringLiteral(" %1").arg(haus)), nullptr) << haus;
}

// The three tables follow their switches, each at its own place whether the others are drawn or
// not; a chart without houses has no axes, cusps or house numbers and a geocentric table.
TEST_F(GrafikSeite, TablesFollowTheirSwitchesAndAChartWithoutHousesHasNoAxes) {
    clCDruckbilder& L = Config_Druckbilder;
    L.Pladata_X = 20;
    L.Pladata_Y = 900;
    L.Pladata_X_WID = 300;
    L.Pladata_Y_WID = 370;
    L.Asptab_X_WID = 370;
    L.Vert_X_WID = 250;
    L.X0 = 30;
    L.Y0 = 40;
    L.Fontsize_Tabelle = 12;
    Grafik_Test::Form page;
    const struct {
        bool pla, asp, vert;
    } faelle[] = {{false, false, false}, {true, true, true}, {false, false, true}, {true, false, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(f.pla).arg(f.asp).arg(f.vert).toStdString());
        L.Pladata_Ja = f.pla;
        L.Asptab_Ja = f.asp;
        L.Vert_Ja = f.vert;
        const std::vector<Text> t = zeichne(page, flaeche);
        const bool planeten = std::any_of(
            t.begin(), t.end(), [](const Text& x) { return x.text.startsWith(QStringLiteral("Geozentr. / ")); });
        EXPECT_EQ(planeten, f.pla);
        const Text* verteilung = finde(t, QStringLiteral("Verteilung"));
        EXPECT_EQ(verteilung != nullptr, f.vert);
        if (verteilung) {
            // Centred in its own column, which begins right of the aspect grid's place.
            const double x3 = kS * (20 + 30 + 20 + 300 + 370);
            EXPECT_GT(verteilung->x, x3);
            EXPECT_LT(verteilung->x, x3 + kS * 250 / 2);
            EXPECT_NEAR(verteilung->y, kS * (900 + 40) + 0.1 * kS * 370 / 17, 0.01);
            EXPECT_DOUBLE_EQ(verteilung->groesse, 6);
            EXPECT_NE(finde(t, QStringLiteral("Veränderlich")), nullptr);
        }
    }

    Horoskop_akt.Haeusersystem_ID(0);
    Horoskop_akt.Haus_Laenge(1, -1);
    L.Pladata_Ja = true;
    EXPECT_NE(finde(zeichne(page, flaeche), QStringLiteral("Geozentrisch")), nullptr);
    L.Pladata_Ja = false;
    const std::vector<Text> t = zeichne(page, flaeche);
    for (const char* weg : {"AC", "MC", " 1", " 7"}) EXPECT_EQ(finde(t, QString::fromLatin1(weg)), nullptr) << weg;
    EXPECT_NE(finde(t, QStringLiteral("RADIX")), nullptr);
}

// The current sky of the page without houses, as a computation leaves it: without a house system
// its cusps are 0 and its AC and MC what the chart before left there; beyond the polar circle
// Placidus has cusps and axes of -1. Neither draws houses, axes or axis glyphs in its tables.
TEST_F(GrafikSeite, ASkyWithoutHousesDrawsNoHousesAndNoAxesInTheTables) {
    clCDruckbilder& L = Config_Druckbilder;
    L.Pladata_Ja = true;
    L.Asptab_Ja = true;
    Grafik_Test::Form page;
    ASSERT_NE(finde(zeichne(page, flaeche), QStringLiteral("AC")), nullptr);
    const struct {
        const char* fall;
        long system;
        double spitze;
    } faelle[] = {{"no house system", 0, 0.0}, {"Placidus beyond the polar circle", 1, -1.0}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        muenchenRadix();
        Horoskop_akt.Haeusersystem_ID(f.system);
        for (int haus = 1; haus <= 12; ++haus) Horoskop_akt.Haus_Laenge(haus, f.spitze);
        const std::vector<Text> t = zeichne(page, flaeche);
        for (const char* weg : {"AC", "MC", " 1", " 7"}) EXPECT_EQ(finde(t, QString::fromLatin1(weg)), nullptr) << weg;
        EXPECT_NE(finde(t, QStringLiteral("Geozentrisch")), nullptr);
        EXPECT_NE(finde(t, QStringLiteral("RADIX")), nullptr);
    }
}

TEST_F(GrafikSeite, DistributionSharesAndTheBusinessCard) {
    clCDruckbilder& L = Config_Druckbilder;
    L.Vert_Ja = true;
    L.Fontsize_Tabelle = 10;
    Config_Parameter.PString(Par_Visitenkarte_Name, QStringLiteral("Astro Praxis"));
    Config_Parameter.PString(Par_Visitenkarte_Adr1, QStringLiteral("Hauptstr. 1"));
    Config_Parameter.PString(Par_Visitenkarte_Adr2, QString());
    Grafik_Test::Form page;
    const float w[] = {3, 1, 0, 0, 0, 0, 0, 2, 2};
    for (int g = 1; g <= 9; ++g) Horoskop_akt.GewichtungZeichen(g, Config_Gewichtung.Planeten_ZuH, w[g - 1]);
    const std::vector<Text> t = zeichne(page, flaeche);
    QStringList anteile;
    for (const Text& x : t)
        if (x.text.endsWith(QLatin1Char('%'))) anteile << x.text;
    // Elements of 4, qualities of a sum 0 taken as 1, polarity of 4.
    EXPECT_EQ(anteile, (QStringList{"75%", "25%", "0%", "0%", "0%", "0%", "0%", "50%", "50%"}));
    const Text* name = finde(t, QStringLiteral("Astro Praxis"));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->fett);
    EXPECT_DOUBLE_EQ(name->groesse, 5.5);
    const Text* adresse = finde(t, QStringLiteral("Hauptstr. 1"));
    ASSERT_NE(adresse, nullptr);
    EXPECT_FALSE(adresse->fett);
    EXPECT_DOUBLE_EQ(adresse->groesse, 4.75);
    EXPECT_NEAR(adresse->x, name->x, 0.01);
    EXPECT_GT(adresse->y, name->y);
}

// Each glyph takes the first of ten lanes in which no earlier point lies within 10 degrees
// (across 0 Widder too); with all ten taken it goes back to lane 1.
TEST(GrafikTestBahnen, TheFirstFreeLaneOfTenAndLaneOneWhenAllAreTaken) {
    const struct {
        const char* fall;
        std::vector<float> laengen;
        std::vector<int> bahnen;
    } faelle[] = {
        {"exactly 10 apart", {10, 20}, {1, 2}},
        {"10.5 apart", {10, 20.5f}, {1, 1}},
        {"355 and 5: 350 apart", {355, 5}, {1, 1}},
        {"355.5 and 5: 350.5 apart", {355.5f, 5}, {1, 2}},
        {"eleven within 10", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}},
        {"a lane freed by distance", {0, 5, 30, 35, 3}, {1, 2, 1, 2, 3}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        std::array<std::array<float, 14>, 10> belegt;
        for (auto& b : belegt) b.fill(-1.0f);
        std::vector<int> ist;
        for (size_t k = 0; k < f.laengen.size(); ++k) {
            const int p = static_cast<int>(k) + 1;
            const int bahn = Grafik_Test::Bahn_waehlen(belegt, p, f.laengen[k]);
            belegt[static_cast<size_t>(bahn - 1)][k] = f.laengen[k];
            ist.push_back(bahn);
        }
        EXPECT_EQ(ist, f.bahnen);
    }
}

}  // namespace
}  // namespace morvalen::testing
