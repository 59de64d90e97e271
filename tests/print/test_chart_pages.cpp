// Chart pages printed to PDF and read back: the wheel stands at the print layout's radii, the
// head block names the chart, a glyph stands in its sign, a page owes nothing to the page before,
// and every failure leaves no print job and no file behind.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSqlQuery>
#include <algorithm>
#include <functional>

#include "PrintFixture.h"
#include "Tinte.h"
#include "astro/CoordText.h"
#include "platform/widgets/RecordingSurface.h"

namespace morvalen::testing {
namespace {

// The Standard layout's radii in layout units (outer and inner circle of the zodiac ring, the
// ends of the whole-degree and ten-degree ticks, the axes, the middle circle) and its centre.
constexpr double kAussen = 380, kKlein = 300, kTeil = 310, kSkala = 320, kAchsen = 420, kInnen = 55;
constexpr double kMitteX = 500 + 10, kMitteY = 450 + 10;

struct Rad {
    Seitenbild b;
    double k;         // 1 on one-ring pages, 0.8 on two-ring pages
    double referenz;  // the longitude at 9 o'clock

    QPointF punkt(double laenge, double einheiten) const {
        const double a = (laenge - referenz) * kPi / 180;
        const double r = einheiten * k * b.F;
        return b.px(kMitteX * b.F - r * std::cos(a), kMitteY * b.F + r * std::sin(a));
    }
};

struct Seitenfall {
    const char* art;
    double k;
    std::function<void()> rechnen;
    // The chart whose ascendant lies at 9 o'clock, and the one of the outer ring.
    std::function<const clHoroskop*()> innen;
    std::function<const clHoroskop*()> aussen;
};

class ChartPages : public PrintTest {
protected:
    std::vector<Seitenfall> faelle() {
        return {
            {"RAD", 1.0, [this] { muenchenRadix(); }, [] { return static_cast<const clHoroskop*>(&Horoskop_akt); },
             [] { return nullptr; }},
            {"TRA", 0.8, [this] { muenchenTransit(); }, [] { return Horoskop_akt.Referenz_ohne_Meldung(1); },
             [] { return static_cast<const clHoroskop*>(&Horoskop_akt); }},
            {"SYN", 0.8, [this] { muenchenSynastrie(); }, [] { return Horoskop_akt.Referenz_ohne_Meldung(1); },
             [] { return Horoskop_akt.Referenz_ohne_Meldung(2); }},
        };
    }

    static void sql(const QString& text) {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        ASSERT_TRUE(q.exec(text)) << text.toStdString();
    }
};

TEST_F(ChartPages, WheelStandsAtTheLayoutRadiiOnOneAndTwoRingPages) {
    for (const Seitenfall& fall : faelle()) {
        SCOPED_TRACE(fall.art);
        vergessen();
        fall.rechnen();
        const clHoroskop* innen = fall.innen();
        ASSERT_NE(innen, nullptr);
        const QString pdf = drucke(QString::fromLatin1(fall.art));
        // Fine enough for the thin pen of the ticks (two printer pixels) to leave ink.
        constexpr int kFein = 300;
        const QImage img = bild(pdf, kFein);
        auto printer = pdfDrucker(pdf);
        const Rad rad{Seitenbild::von(*printer, kFein), fall.k, innen->Haus_Laenge(1)};

        // The circles of the zodiac ring and the middle circle, all the way round.
        for (double r : {kAussen, kKlein, kInnen})
            for (double lon = 2.5; lon < 360; lon += 5)
                EXPECT_TRUE(dunkelNahe(img, rad.punkt(lon, r))) << "circle " << r << " at " << lon;

        // Between the ends of the two kinds of ticks only the ten-degree ticks reach (and, on a
        // two-ring page, the marks of the outer ring's points across the zodiac ring).
        const clHoroskop* aussen = fall.aussen();
        auto markiert = [aussen](double lon) {
            for (int p = 1; aussen && p <= aussen->Max_Planet(); ++p)
                if (aussen->Planet_aktiv(p) && std::abs(std::remainder(aussen->Planet_Laenge(p) - lon, 360.0)) < 1.5)
                    return true;
            return false;
        };
        const double zwischen = (kTeil + kSkala) / 2;
        for (int d = 0; d < 360; d += 10) {
            EXPECT_TRUE(dunkelNahe(img, rad.punkt(d, zwischen))) << "ten-degree tick " << d;
            if (!markiert(d + 5)) {
                EXPECT_FALSE(dunkelNahe(img, rad.punkt(d + 5, zwischen))) << "no tick at " << d + 5;
            }
        }

        // The ascendant axis ends at the axis radius on the left.
        const QPointF innerhalb = rad.b.px((kMitteX - (kAchsen - 8) * fall.k) * rad.b.F, kMitteY * rad.b.F);
        const QPointF ausserhalb = rad.b.px((kMitteX - (kAchsen + 8) * fall.k) * rad.b.F, kMitteY * rad.b.F);
        EXPECT_TRUE(dunkelNahe(img, innerhalb));
        EXPECT_FALSE(dunkelNahe(img, ausserhalb, 0));
    }
}

TEST_F(ChartPages, HeadBlockNamesTheChartByTheTitleAndKeepsItsName) {
    struct Fall {
        const char* art;
        std::function<void()> rechnen;
        QStringList erwartet;
    };
    const std::vector<Fall> faelle = {
        {"RAD",
         [this] { muenchenRadix(); },
         {"RADIX", "Druckprobe", "15.07.1985", "12:00:00", "München", "Deutschland"}},
        {"TRA",
         [this] { muenchenTransit(); },
         {"TRANSIT", "Druckprobe", "Radix-Daten: 15.07.1985, 12:00:00", "Transit: 01.03.2024, 09:30:00", "München"}},
        {"SYN", [this] { muenchenSynastrie(); }, {"Synastrie", "Druckprobe", "1. Anna", "2. Bert", "3.11.1979"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        vergessen();
        f.rechnen();
        const QString name = Horoskop_akt.Name();
        const QString t = text(drucke(QString::fromLatin1(f.art))).simplified();
        for (const QString& e : f.erwartet) EXPECT_TRUE(t.contains(e)) << e.toStdString() << " in " << t.toStdString();
        // The title is printed, never written into the chart (a later save would store it).
        EXPECT_EQ(Horoskop_akt.Name(), name);
    }

    // The radix also prints its place's coordinates.
    vergessen();
    muenchenRadix();
    const QString t = text(drucke(QStringLiteral("koordinaten"))).simplified();
    const QString laengeText =
        QString::fromStdString(COMMON::Convert_Laenge_to_String(Horoskop_akt.Laenge())).simplified();
    EXPECT_TRUE(t.contains(laengeText)) << laengeText.toStdString() << " in " << t.toStdString();

    // A layout whose name size is 1 prints no head at all, but the wheel.
    sql(QStringLiteral("UPDATE C_Druckbilder SET Fontsize_Name = 1 WHERE id = 1"));
    const QString ohneKopf = text(drucke(QStringLiteral("ohne-kopf")));
    EXPECT_FALSE(ohneKopf.contains(QStringLiteral("RADIX")));
    EXPECT_FALSE(ohneKopf.contains(QStringLiteral("Druckprobe")));
    EXPECT_TRUE(ohneKopf.contains(QStringLiteral("AC")));
}

TEST_F(ChartPages, SunGlyphStandsInItsSignSector) {
    // Only the Sun is left active, moved to longitudes in several signs and near their edges.
    for (double sonne : {3.0, 95.0, 152.0, 201.5, 333.0, 357.0}) {
        SCOPED_TRACE(sonne);
        vergessen();
        muenchenRadix();
        for (int p = 2; p <= 14; ++p) Horoskop_akt.Planet_Laenge(p, 0);
        Horoskop_akt.Planet_Laenge(1, sonne);
        constexpr int kMagenta = 255 + 65536 * 255;
        Config_Farbschema.Farbe_Planeten(2, false, kMagenta);
        Config_Horoskopart.ParameterN(7, 0);
        const QString pdf = drucke(QStringLiteral("sonne"));
        const QImage img = bild(pdf);
        auto printer = pdfDrucker(pdf);
        const Rad rad{Seitenbild::von(*printer, kDpi), 1.0, Horoskop_akt.Haus_Laenge(1)};
        const QPointF mitte = rad.b.px(kMitteX * rad.b.F, kMitteY * rad.b.F);

        // The magenta pixels inside the zodiac ring: the Sun's glyph and its connector.
        double sx = 0, sy = 0;
        int n = 0;
        const double rMax = rad.b.laenge(kKlein * rad.b.F);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                if (qRed(c) > 180 && qBlue(c) > 180 && qGreen(c) < 120 &&
                    std::hypot(x - mitte.x(), y - mitte.y()) < rMax) {
                    sx += x;
                    sy += y;
                    ++n;
                }
            }
        ASSERT_GT(n, 20);
        const double gx = sx / n - mitte.x(), gy = sy / n - mitte.y();
        double laenge = std::atan2(gy, -gx) * 180 / kPi + rad.referenz;
        laenge = std::fmod(laenge + 720, 360);
        EXPECT_EQ(int(laenge / 30), int(sonne / 30)) << "glyph at " << laenge;
        EXPECT_LT(std::abs(std::remainder(laenge - sonne, 360.0)), 6.0) << "glyph at " << laenge;
        const double r = std::hypot(gx, gy);
        EXPECT_LT(r, rad.b.laenge(kKlein * rad.b.F));
        EXPECT_GT(r, rad.b.laenge(70 * rad.b.F));
    }
}

TEST_F(ChartPages, PageOwesNothingToThePageBefore) {
    // A second ring reaching beyond the zodiac ring: a page that kept the synastry's ring would
    // place the radix's MC label out there.
    sql(QStringLiteral("UPDATE C_Druckbilder SET Kreis_Planeten_zus = 600 WHERE id = 1"));
    muenchenRadix();
    const QString erst = drucke(QStringLiteral("erst"));
    const QString nochmal = drucke(QStringLiteral("nochmal"));
    vergessen();
    muenchenSynastrie();
    drucke(QStringLiteral("zwischen"));
    muenchenRadix();
    const QString danach = drucke(QStringLiteral("danach"));

    const QImage a = bild(erst);
    EXPECT_EQ(a, bild(nochmal));
    EXPECT_EQ(a, bild(danach));
}

TEST_F(ChartPages, FailureLeavesNoJobAndNoFile) {
    // A file that cannot be written: the job cannot begin, which is said, and nothing remains open.
    muenchenRadix();
    auto printer = pdfDrucker(tempPath(QStringLiteral("fehlt/ordner/seite.pdf")));
    platform::PrinterSurface s(*printer);
    EXPECT_FALSE(Print::Print_Grafik(s, 1, QStringLiteral("Titel")));
    EXPECT_FALSE(s.Printing());
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(messages.messages().back().text, QStringLiteral("Druckerfehler"));

    struct Fall {
        const char* name;
        std::function<void()> vorbereiten;
        long layout;
        QString meldung;
    };
    const std::vector<Fall> faelle = {
        {"layout", [] {}, 99, QStringLiteral("Fehler beim Laden der Druckbild-Daten für ID=99")},
        {"AKT", [this] { Horoskop_akt.Typ_ID(art("AKT")); }, 1, QStringLiteral("Unbekannte Horoskopart: AKT")},
        // The horizon page comes with its own window; until then a horizon chart has no page.
        {"HOR", [this] { Horoskop_akt.Typ_ID(art("HOR")); }, 1, QStringLiteral("Unbekannte Horoskopart: HOR")},
        {"Typ", [] { Horoskop_akt.Typ_ID(999); }, 1, QStringLiteral("Horoskopart nicht gefunden; Typ_ID=999")},
        {"Darstellung",
         [] {
             QSqlQuery q(db::handle(db::DB_Horoskop));
             ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM C_Darstellungen_Def")));
             Config_Darstellungen.Unload();
         },
         1, QStringLiteral("Darstellung nicht gefunden ID=1")},
    };
    messages.clear();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        vergessen();
        muenchenRadix();
        f.vorbereiten();
        const QString datei = tempPath(QString::fromLatin1(f.name) + QStringLiteral(".pdf"));
        auto printer = pdfDrucker(datei);
        platform::PrinterSurface s(*printer);
        EXPECT_FALSE(Print::Print_Grafik(s, f.layout, QStringLiteral("Titel")));
        EXPECT_FALSE(s.Printing());
        EXPECT_FALSE(QFileInfo::exists(datei));
        ASSERT_FALSE(messages.messages().empty());
        EXPECT_EQ(messages.messages().back().text, f.meldung);
        EXPECT_EQ(messages.messages().back().title, QStringLiteral("Print.Print_Grafik"));
        messages.clear();
    }
}

TEST_F(ChartPages, TwoRingWheelIsSmallerAroundTheSameCentre) {
    // The primitives of the axes and circles, on a recording as wide as 15000 twips (F = 15).
    struct Fall {
        const char* art;
        double k;
        std::function<void()> rechnen;
    };
    const std::vector<Fall> faelle = {
        {"RAD", 1.0, [this] { muenchenRadix(); }},
        {"TRA", 0.8, [this] { muenchenTransit(); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        vergessen();
        f.rechnen();
        platform::RecordingSurface s(QSize(1000, 1000), false);
        ASSERT_TRUE(Print::Print_Grafik(s, 1, QStringLiteral("T")));
        const double F = 15, mx = kMitteX * F, my = kMitteY * F;
        auto n = [](double v) { return platform::RecordingSurface::num(v); };
        const QString achse =
            QStringLiteral("Line (%1,%2)-(%3,%2)").arg(n(mx - kAchsen * f.k * F), n(my), n(mx - kInnen * f.k * F));
        bool achseGefunden = false;
        for (const QString& l : s.log()) achseGefunden |= l.startsWith(achse);
        EXPECT_TRUE(achseGefunden) << achse.toStdString();
        for (double r : {kAussen, kKlein})
            EXPECT_TRUE(
                s.log().join('\n').contains(QStringLiteral("Circle (%1,%2) r=%3").arg(n(mx), n(my), n(r * f.k * F))))
                << r;
        EXPECT_EQ(s.log().back(), QStringLiteral("EndDoc"));
    }
}

}  // namespace
}  // namespace morvalen::testing

namespace morvalen::testing {
namespace {

class PageParts : public PrintTest {};

// The last primitives of a recorded page, before its end.
QStringList schluss(const platform::RecordingSurface& s, int n) {
    QStringList l = s.log();
    if (!l.isEmpty() && l.back() == QStringLiteral("EndDoc")) l.removeLast();
    return l.mid(std::max<qsizetype>(0, l.size() - n));
}

TEST_F(PageParts, MiddleCircleEnergyViewAndTablesComeAsTheLayoutAsks) {
    muenchenRadix();
    QStringList gerufen;
    Print::Seitenteile& t = Print::seitenteile();
    auto teil = [&gerufen](const char* name) {
        return [&gerufen, name](Print::Surface&, float F) {
            gerufen << QString::fromLatin1(name) + QStringLiteral(" %1").arg(F);
        };
    };
    t.Printer_Planetdaten = teil("Planetdaten");
    t.Printer_Planetdaten2 = teil("Planetdaten2");
    t.Printer_Aspektdiagramm = teil("Aspektdiagramm");
    t.Printer_Verteilung = teil("Verteilung");
    t.Print_Mond = [&gerufen](Print::Surface&) { gerufen << QStringLiteral("Mond"); };
    t.Energie_Print = teil("Energie");
    bool energie = false;
    t.Energie_Grafik_offen = [&energie] { return energie; };

    // The screen layout with an empty middle: the page ends with a white disc over the lines.
    ASSERT_TRUE(QSqlQuery(db::handle(db::DB_Horoskop))
                    .exec(QStringLiteral("UPDATE C_Darstellungen_Def SET Mittelkreis_leer = 1 WHERE ID = 1")));
    Config_Darstellungen.Unload();
    {
        platform::RecordingSurface s(QSize(1000, 1000), false);
        ASSERT_TRUE(Print::Print_Grafik(s, 1, QStringLiteral("T")));
        EXPECT_TRUE(schluss(s, 1)[0].startsWith(QStringLiteral("Circle (7650,6900) r=825 ")));
        EXPECT_TRUE(schluss(s, 1)[0].contains(QStringLiteral("fill=16777215"))) << schluss(s, 1)[0].toStdString();
        // All three tables of the Standard layout, no moons without the moon year.
        EXPECT_EQ(gerufen, (QStringList{"Planetdaten 15", "Aspektdiagramm 15", "Verteilung 15"}));
    }

    // The energy view open: no wheel, no middle circle, its relationships instead.
    gerufen.clear();
    energie = true;
    {
        platform::RecordingSurface s(QSize(1000, 1000), false);
        ASSERT_TRUE(Print::Print_Grafik(s, 1, QStringLiteral("T")));
        EXPECT_EQ(gerufen, QStringList{"Energie 15"});
        for (const QString& l : s.log()) EXPECT_FALSE(l.startsWith(QStringLiteral("Circle"))) << l.toStdString();
    }

    // A synastry never prints a distribution, but both planet tables.
    gerufen.clear();
    energie = false;
    vergessen();
    muenchenSynastrie();
    t.Printer_Planetdaten = teil("Planetdaten");
    t.Printer_Planetdaten2 = teil("Planetdaten2");
    t.Printer_Aspektdiagramm = teil("Aspektdiagramm");
    t.Printer_Verteilung = teil("Verteilung");
    {
        platform::RecordingSurface s(QSize(1000, 1000), false);
        ASSERT_TRUE(Print::Print_Grafik(s, 1, QStringLiteral("T")));
        EXPECT_EQ(gerufen, (QStringList{"Planetdaten 15", "Planetdaten2 15", "Aspektdiagramm 15"}));
    }
}

// A transit computed without houses keeps in its AC and MC what the chart before it left there:
// the outer ring prints no glyph for them, and the radix inside keeps its axes and labels.
TEST_F(PageParts, AnOuterChartWithoutHousesPrintsNoAxesAsGlyphs) {
    for (bool haeuser : {true, false}) {
        SCOPED_TRACE(haeuser);
        vergessen();
        muenchenTransit();
        ASSERT_TRUE(Horoskop_akt.Hat_Punkt(Punkt::AC));
        if (!haeuser) Horoskop_akt.Haeusersystem_ID(0);
        Tinte s(QSize(1000, 1000), false);
        ASSERT_TRUE(Print::Print_Grafik(s, 1, QStringLiteral("T")));
        for (const char* achse : {"AC", "MC"}) {
            const auto n = std::count_if(s.texte.begin(), s.texte.end(),
                                         [achse](const Tinte::Text& t) { return t.text == QLatin1String(achse); });
            // The radix's axis label, and the transit's glyph only where it has houses.
            EXPECT_EQ(n, haeuser ? 2 : 1) << achse;
        }
    }
}

TEST_F(PageParts, SerialChartStaysOnTheOpenPage) {
    muenchenRadix();
    ASSERT_EQ(Config_Druckbilder.Load_Druckbild(1), 1);
    platform::RecordingSurface s(QSize(1000, 1000), false);
    ASSERT_TRUE(Print::Print_Grafik_Serie(s, 5, 100, 200));
    EXPECT_FALSE(s.log().contains(QStringLiteral("EndDoc")));
    // Its name is the chart's own; the wheel centre is shifted by the offsets given.
    EXPECT_EQ(Print::Seite().m.Titel, QStringLiteral("Anna"));
    EXPECT_FLOAT_EQ(Print::Seite().m.Mitte_X, (500 + 100) * 5);
    EXPECT_FLOAT_EQ(Print::Seite().m.Mitte_Y, (450 + 200) * 5);

    // A horizon chart has no serial page.
    Horoskop_akt.Typ_ID(art("HOR"));
    s.clearLog();
    EXPECT_FALSE(Print::Print_Grafik_Serie(s, 5, 0, 0));
    EXPECT_TRUE(s.log().isEmpty());
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(messages.messages().back().text, QStringLiteral("Unbekannte Horoskopart: HOR"));
    EXPECT_EQ(messages.messages().back().title, QStringLiteral("Print_Grafik_Serie"));
}

}  // namespace
}  // namespace morvalen::testing
