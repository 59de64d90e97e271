// The table block of a chart page, the moons over the wheel and the horizon page, printed to PDF
// and read back word by word with their places (pdftotext -bbox): each text must stand in the
// cell, row or place that belongs to it.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlQuery>
#include <map>
#include <set>

#include "PrintFixture.h"
#include "astro/CoordText.h"
#include "config/DateTime.h"
#include "horoscope/Rechnen.h"
#include "texts/Hotspots.h"
#include "timegraphics/RH7.h"
#include "wheel/WheelParts.h"

namespace morvalen::testing {
namespace {

// The Standard layout's table block, layout units: left edge, top, height, the widths of the
// planet table and the aspect grid, and the page offsets.
constexpr double kBlockX = 40, kBlockY = 880, kBlockH = 370, kPlaW = 180, kAspW = 450, kVertW = 180, kRand = 10;

class ChartTables : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        Print::Seitenteile_einsetzen();
    }

    static void sql(const QString& text) {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        ASSERT_TRUE(q.exec(text)) << text.toStdString();
    }

    // Page twips in points of the PDF.
    static Seitenbild punkte(const QString& pdf) {
        auto printer = pdfDrucker(pdf);
        return Seitenbild::von(*printer, 72);
    }

    // The words whose top-left corner lies in the box (twips).
    static std::vector<Wort> in(const std::vector<Wort>& w, const Seitenbild& b, double x0, double y0, double x1,
                                double y1) {
        const QPointF a = b.px(x0, y0), e = b.px(x1, y1);
        std::vector<Wort> r;
        for (const Wort& x : w)
            if (x.x0 >= a.x() && x.x0 < e.x() && x.y0 >= a.y() && x.y0 < e.y()) r.push_back(x);
        return r;
    }
};

TEST_F(ChartTables, AspectGridListsExactlyTheChartsAspects) {
    const std::vector<std::pair<const char*, std::function<void()>>> faelle = {
        {"RAD", [this] { muenchenRadix(); }},
        {"TRA", [this] { muenchenTransit(); }},
    };
    for (const auto& [art, rechnen] : faelle) {
        SCOPED_TRACE(art);
        vergessen();
        Print::Seitenteile_einsetzen();
        rechnen();
        const int L = Config_Horoskopart.Aspekt_zu_Radix() ? 1 : 0;
        // Every aspect of the layer the grid shows, by cell, as its orb text. The grid has no MC
        // column (as the data panel): a chart's MC aspects stand in its MC row. Its rows and
        // columns are those of the points the charts have, as on screen: Luzifer (without its file)
        // has none, Chiron follows Lilith.
        const auto g = texts::Aspektgitter::Aktuell(1, 1, texts::HotspotTexte{});
        ASSERT_TRUE(g);
        EXPECT_EQ(g->Zeile[Punkt::CHI], 13);
        EXPECT_EQ(g->Spalte[Punkt::CHI], 13);
        EXPECT_EQ(g->Zeile[Punkt::LUZ], 0);
        std::multimap<std::pair<int, int>, QString> erwartet;
        for (int c = 1; c <= 15; ++c)
            for (int r = 1; r <= 16; ++r)
                if (Horoskop_akt.Aspekt_Aktiv(c, r, L))
                    erwartet.emplace(std::pair{g->Spalte[static_cast<size_t>(c)], g->Zeile[static_cast<size_t>(r)]},
                                     QLocale().toString(double(Horoskop_akt.Aspekt_Orbis(c, r, L)), 'f', 1));
        ASSERT_GT(erwartet.size(), 5u);

        const QString pdf = drucke(QStringLiteral("gitter-") + QString::fromLatin1(art));
        const Seitenbild b = punkte(pdf);
        const float F = b.F;
        const double x0 = (kBlockX + kRand + 10 + kPlaW) * F, y0 = (kBlockY + kRand) * F;
        const double cw = kAspW / 17 * F, ch = kBlockH / 17 * F;
        static const QRegularExpression orb(QStringLiteral(R"(^\d+[.,]\d$)"));
        std::multimap<std::pair<int, int>, QString> gedruckt;
        for (const Wort& w : in(woerter(pdf), b, x0, y0, x0 + 17 * cw, y0 + 17 * ch)) {
            if (!orb.match(w.text).hasMatch()) continue;
            const QPointF t((w.x0 - b.ecke.x()) * 20, (w.y0 - b.ecke.y()) * 20);
            gedruckt.emplace(std::pair{int((t.x() - x0) / cw), int((t.y() - y0) / ch)}, w.text);
        }
        EXPECT_EQ(gedruckt, erwartet);
    }
}

TEST_F(ChartTables, PlanetTablesShowTheChartsPositions) {
    struct Tabelle {
        double links, breite;  // layout units from the block's left edge
        std::function<const clHoroskop*()> chart;
    };
    struct Fall {
        const char* art;
        std::function<void()> rechnen;
        std::vector<Tabelle> tabellen;
    };
    const auto akt = [] { return static_cast<const clHoroskop*>(&Horoskop_akt); };
    const std::vector<Fall> faelle = {
        {"RAD", [this] { muenchenRadix(); }, {{0, kPlaW, akt}}},
        {"SYN",
         [this] { muenchenSynastrie(); },
         {{0, kPlaW, [] { return Horoskop_akt.Referenz_ohne_Meldung(1); }},
          {20 + kPlaW + kAspW, kVertW, [] { return Horoskop_akt.Referenz_ohne_Meldung(2); }}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        vergessen();
        Print::Seitenteile_einsetzen();
        f.rechnen();
        const QString pdf = drucke(QStringLiteral("planeten-") + QString::fromLatin1(f.art));
        const std::vector<Wort> alle = woerter(pdf);
        const Seitenbild b = punkte(pdf);
        const float F = b.F;
        for (const Tabelle& t : f.tabellen) {
            const clHoroskop* T = t.chart();
            ASSERT_NE(T, nullptr);
            const double xl = (kBlockX + kRand + t.links) * F, yt = (kBlockY + kRand) * F, rh = kBlockH / 17 * F;
            int zeilen = 0;
            for (int p = 1; p <= 16; ++p) {
                SCOPED_TRACE(p);
                std::vector<Wort> w = in(alle, b, xl, yt + p * rh, xl + t.breite * F, yt + (p + 1) * rh);
                std::sort(w.begin(), w.end(), [](const Wort& a, const Wort& c) { return a.x0 < c.x0; });
                QString zeile;
                for (const Wort& x : w) zeile += x.text + QLatin1Char(' ');
                if (!T->Planet_aktiv(p)) {
                    EXPECT_FALSE(zeile.contains(QLatin1Char('\''))) << zeile.toStdString();
                    continue;
                }
                int zeichen = 0;
                std::string symbol;
                float grad = 0;
                COMMON::Convert_Laenge_to_Zeichen(float(T->Planet_Laenge(p)), zeichen, symbol, grad);
                const QString soll = QString::fromStdString(COMMON::Convert_Grad_to_String(grad)).simplified();
                EXPECT_TRUE(zeile.simplified().contains(soll)) << soll.toStdString() << " in " << zeile.toStdString();
                // Backwards motion is marked for the planets, never for AC and MC.
                const bool r = w.size() > 0 && w.back().text == QLatin1String("R");
                EXPECT_EQ(r, p <= 14 && T->Planet_Speed(p) < 0) << zeile.toStdString();
                ++zeilen;
            }
            EXPECT_GE(zeilen, 12);
        }
    }
}

TEST_F(ChartTables, DistributionAndBusinessCard) {
    muenchenRadix();
    Config_Parameter.PString(Par_Visitenkarte_Name,
                             QStringLiteral("Astrologiepraxis Sternwarte und Sohn am Marienplatz"));
    Config_Parameter.PString(Par_Visitenkarte_Adr1, QStringLiteral("Marienplatz 1"));
    Config_Parameter.PString(Par_Visitenkarte_Adr2, QStringLiteral("80331 München"));
    Config_Parameter.PString(Par_Visitenkarte_Adr3, QStringLiteral("Tel. 089 123"));
    for (const bool zuH : {false, true}) {
        SCOPED_TRACE(zuH);
        sql(QStringLiteral("UPDATE C_Gewichtung_Def SET Planet_im_haus = %1").arg(zuH ? 1 : 0));
        Config_Gewichtung.Reload();
        ASSERT_EQ(Config_Gewichtung.Planeten_ZuH, zuH);
        float e[4][3] = {}, q[3][3] = {}, y[2][3] = {}, quad[4] = {};
        COMMON::Rechnen_Verteilung_Prozent(e, q, y, quad);

        const QString pdf = drucke(QStringLiteral("verteilung-%1").arg(zuH));
        const Seitenbild b = punkte(pdf);
        const float F = b.F;
        const double xl = (kBlockX + kRand + 20 + kPlaW + kAspW) * F, yt = (kBlockY + kRand) * F;
        const double rh = kBlockH / 17 * F, W = kVertW * F;
        const std::vector<Wort> alle = woerter(pdf);
        auto zeile = [&](int row) {
            std::vector<Wort> w = in(alle, b, xl, yt + row * rh, xl + W, yt + (row + 1) * rh);
            std::sort(w.begin(), w.end(), [](const Wort& a, const Wort& c) { return a.x0 < c.x0; });
            QStringList t;
            for (const Wort& x : w) t << x.text;
            return t.join(QLatin1Char(' '));
        };
        auto pz = [](float v) { return QString::number(std::lround(v)) + QLatin1Char('%'); };
        const std::vector<std::pair<int, QString>> erwartet = {
            {1, QStringLiteral("Feuer")},   {2, QStringLiteral("Erde")},  {3, QStringLiteral("Luft")},
            {4, QStringLiteral("Wasser")},  {6, QStringLiteral("Kard.")}, {7, QStringLiteral("Fix")},
            {8, QStringLiteral("Veränd.")}, {10, QStringLiteral("Yang")}, {11, QStringLiteral("Yin")}};
        const float* werte[12] = {nullptr, e[0], e[1], e[2], e[3], nullptr, q[0], q[1], q[2], nullptr, y[0], y[1]};
        EXPECT_EQ(zeile(0), zuH ? QStringLiteral("Zeichen Haus Z+H") : QStringLiteral("Verteilung im Horoskop"));
        for (const auto& [row, label] : erwartet) {
            QString soll = label;
            for (int k = 0; k < (zuH ? 3 : 1); ++k) soll += QLatin1Char(' ') + pz(werte[row][k]);
            EXPECT_EQ(zeile(row), soll);
        }

        // The card: the name cut to the card's width, the address lines whole.
        const QString t = text(pdf).simplified();
        EXPECT_TRUE(t.contains(QStringLiteral("Astrologiepraxis"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("Sohn am Marienplatz")));
        for (const char* a : {"Marienplatz 1", "80331 München", "Tel. 089 123"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(a))) << a;
    }
}

TEST_F(ChartTables, MoonsOf2024WithTheirFourEclipses) {
    sql(QStringLiteral("UPDATE C_Druckbilder SET Planetendaten = 0, Aspekttabelle = 0, Elementbetonung = 0"));
    muenchenRadix();
    ASSERT_TRUE(Horoskop_akt.Rechne_Eklipsen(2024));
    // New moons and full moons of 2024 (UT), and the four eclipses of the year.
    const std::set<std::pair<int, int>> neumonde = {{1, 11}, {2, 9}, {3, 10}, {4, 8},  {5, 8},  {6, 6},  {7, 5},
                                                    {8, 4},  {9, 3}, {10, 2}, {11, 1}, {12, 1}, {12, 30}};
    const std::set<std::pair<int, int>> vollmonde = {{1, 25}, {2, 24}, {3, 25}, {4, 23},  {5, 23},  {6, 22},
                                                     {7, 21}, {8, 19}, {9, 18}, {10, 17}, {11, 15}, {12, 15}};
    const std::set<std::pair<int, int>> finsternisse = {{3, 25}, {4, 8}, {9, 18}, {10, 2}};

    const QString pdf = drucke(QStringLiteral("monde-2024"));
    const std::vector<Wort> alle = woerter(pdf);
    std::map<QString, std::pair<int, int>> datumVon;
    std::set<std::pair<int, int>> alleDaten;
    alleDaten.insert(neumonde.begin(), neumonde.end());
    alleDaten.insert(vollmonde.begin(), vollmonde.end());
    ASSERT_EQ(alleDaten.size(), 25u);
    for (const auto& [m, d] : alleDaten) datumVon[DateTime::FormatDatumstringTM(m, d)] = {m, d};

    std::set<std::pair<int, int>> gedruckt;
    std::vector<const Wort*> labels;
    static const QRegularExpression datum(QStringLiteral(R"(^\d{1,2}\D\d{1,2}$)"));
    for (const Wort& w : alle) {
        if (!datum.match(w.text).hasMatch()) continue;
        ASSERT_TRUE(datumVon.count(w.text)) << "no moon of 2024: " << w.text.toStdString();
        gedruckt.insert(datumVon[w.text]);
        labels.push_back(&w);
    }
    EXPECT_EQ(gedruckt, alleDaten);
    EXPECT_EQ(labels.size(), 25u);

    // An eclipse's symbol carries an "F"; the label next to each is an eclipse's date.
    std::set<std::pair<int, int>> markiert;
    for (const Wort& w : alle) {
        if (w.text != QLatin1String("F")) continue;
        const Wort* naechstes = nullptr;
        double best = 1e9;
        for (const Wort* l : labels) {
            const double d = std::hypot(l->x0 - w.x0, l->y0 - w.y0);
            if (d < best) best = d, naechstes = l;
        }
        ASSERT_NE(naechstes, nullptr);
        markiert.insert(datumVon[naechstes->text]);
    }
    EXPECT_EQ(markiert, finsternisse);
}

TEST_F(ChartTables, HorizonPageDrawsEveryPointAtItsAzimuth) {
    muenchenHorizont();

    const QString pdf = drucke(QStringLiteral("horizont"));
    const QString t = text(pdf).simplified();
    for (const char* e : {"Radix", "Horizontsystem", "Druckprobe", "München", "N", "O", "S", "W"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e;

    constexpr int kFein = 200;
    const QImage img = bild(pdf, kFein);
    auto printer = pdfDrucker(pdf);
    const Seitenbild b = Seitenbild::von(*printer, kFein);
    // The diagram's centre lies lower than a wheel's: only the layout's own height is scaled.
    const double mx = (500 + kRand) * b.F, my = (450 * 1.3 + kRand) * b.F;
    int punkte = 0;
    for (int i = 1; i <= 14; ++i) {
        const std::optional<double> grad = morvalen::wheel::horizonDegrees(Horoskop_akt, i);
        if (!grad) continue;
        ++punkte;
        const QString label = QString::fromStdString(COMMON::Convert_Grad_to_String_kurz(float(*grad)));
        EXPECT_TRUE(t.contains(label)) << label.toStdString();
        // The stroke runs between the two circles at the point's angle: W left, N up.
        const double phi = *grad * kPi / 180, r = (55 + 300) / 2.0 * b.F;
        EXPECT_TRUE(dunkelNahe(img, b.px(mx - r * std::cos(phi), my - r * std::sin(phi)))) << i << " at " << *grad;
    }
    EXPECT_GE(punkte, 10);
    // Inside the inner circle nothing but the compass letters: its centre is blank.
    EXPECT_FALSE(dunkelNahe(img, b.px(mx, my), 2));
}

TEST_F(ChartTables, ChartWithoutHousesTitlesItsTableGeocentricAndLeavesAcMcOut) {
    muenchenRadix();
    Horoskop_akt.Haeusersystem_ID(0);
    Horoskop_akt.Rechne_Horoskop(false);
    messages.clear();
    const QString pdf = drucke(QStringLiteral("ohne-haeuser"));
    const Seitenbild b = punkte(pdf);
    const float F = b.F;
    const double xl = (kBlockX + kRand) * F, yt = (kBlockY + kRand) * F, rh = kBlockH / 17 * F;
    const std::vector<Wort> alle = woerter(pdf);
    QStringList titel;
    for (const Wort& w : in(alle, b, xl, yt, xl + kPlaW * F, yt + rh)) titel << w.text;
    EXPECT_EQ(titel.join(QLatin1Char(' ')), QStringLiteral("Geozentrisch"));
    for (int p : {15, 16}) EXPECT_TRUE(in(alle, b, xl, yt + p * rh, xl + kPlaW * F, yt + (p + 1) * rh).empty()) << p;
    EXPECT_EQ(messages.messages().size(), 0u);
}

// A stored chart whose house system the catalogue no longer has: the planet table says so and
// prints its frame without title or rows; the page goes on.
TEST_F(ChartTables, AHouseSystemTheCatalogueLacksLeavesThePlanetTableEmpty) {
    muenchenRadix();
    Horoskop_akt.Haeusersystem_ID(99);
    messages.clear();
    const QString pdf = drucke(QStringLiteral("haeuser-unbekannt"));
    QStringList gemeldet;
    for (const auto& m : messages.messages()) gemeldet << m.title + QStringLiteral(": ") + m.text;
    EXPECT_EQ(gemeldet, QStringList{QStringLiteral("Printer_Planetdaten: Häusersystem nicht gefunden ID=99")});
    const Seitenbild b = punkte(pdf);
    const float F = b.F;
    const double xl = (kBlockX + kRand) * F, yt = (kBlockY + kRand) * F;
    EXPECT_TRUE(in(woerter(pdf), b, xl, yt, xl + kPlaW * F, yt + kBlockH * F).empty());
}

TEST_F(ChartTables, HorizonPageWithoutHeadWhenTheNameSizeIsOne) {
    sql(QStringLiteral("UPDATE C_Druckbilder SET Fontsize_Name = 1 WHERE id = 1"));
    muenchenHorizont();
    const QString t = text(drucke(QStringLiteral("horizont-ohne-kopf"))).simplified();
    for (const char* e : {"Radix", "Horizontsystem", "Druckprobe", "München"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(e))) << e;
    // The diagram is there: its compass letters and the labels of the points.
    EXPECT_TRUE(t.contains(QStringLiteral("W")));
    EXPECT_TRUE(t.contains(QLatin1Char('\'')));
}

TEST_F(ChartTables, RhythmColumnOnlyWhenSwitchedOnAndTheChartHasItsOwnHouses) {
    namespace RH7 = timegraphics::RH7;
    struct Fall {
        const char* name;
        std::function<void()> rechnen;
        float parameter;
        bool spalte;
    };
    const std::vector<Fall> faelle = {
        {"RAD", [this] { muenchenRadix(); }, 1, true},
        {"RAD-aus", [this] { muenchenRadix(); }, 0, false},
        // Anything but exactly 1 is off.
        {"RAD-2", [this] { muenchenRadix(); }, 2, false},
        {"RAD-ohne-Haeuser",
         [this] {
             muenchenRadix();
             Horoskop_akt.Haeusersystem_ID(0);
             Horoskop_akt.Rechne_Horoskop(false);
             messages.clear();
         },
         1, false},
        // A transit with its house system runs through its own houses; a synastry has none.
        {"TRA", [this] { muenchenTransit(); }, 1, true},
        {"SYN", [this] { muenchenSynastrie(); }, 1, false},
    };
    static const QRegularExpression alterMuster(QStringLiteral(R"(^-?\d+[.,]\d$)"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        vergessen();
        Print::Seitenteile_einsetzen();
        f.rechnen();
        Config_Parameter.PSingle(Par_Druck_RH7, f.parameter);
        // The ages the column must show: the period from 0, entry p for point p.
        RH7::Rechne_Rh7(0, false);
        const RH7::Rh7_Ergebnis soll = RH7::Ergebnis();
        // Another period in the results before the print: a print that leaves the rhythm alone
        // finds it there afterwards.
        RH7::Rechne_Rh7(7, true);
        const RH7::Rh7_Ergebnis vorher = RH7::Ergebnis();

        const QString pdf = drucke(QStringLiteral("rhythmus-") + QString::fromLatin1(f.name));
        const std::vector<Wort> alle = woerter(pdf);
        const Seitenbild b = punkte(pdf);
        const float F = b.F;
        const double xl = (kBlockX + kRand) * F, yt = (kBlockY + kRand) * F, rh = kBlockH / 17 * F, W = kPlaW * F;
        const clHoroskop* T =
            QLatin1String(f.name) == QLatin1String("SYN") ? Horoskop_akt.Referenz_ohne_Meldung(1) : &Horoskop_akt;
        ASSERT_NE(T, nullptr);
        int mitAlter = 0;
        for (int p = 1; p <= 16; ++p) {
            SCOPED_TRACE(p);
            // Ages stand in the right part of the row, behind the degree text.
            QStringList alter;
            for (const Wort& w : in(alle, b, xl + W / 2, yt + p * rh, xl + W, yt + (p + 1) * rh))
                if (alterMuster.match(w.text).hasMatch()) alter << w.text;
            if (f.spalte && p <= 14 && T->Planet_aktiv(p)) {
                const double a = soll.Planeten[static_cast<size_t>(p)].Alter;
                EXPECT_EQ(alter, QStringList{QLocale().toString(a, 'f', 1)});
                if (a > 0) ++mitAlter;
            } else {
                EXPECT_TRUE(alter.isEmpty()) << alter.join(QLatin1Char(' ')).toStdString();
            }
        }
        if (f.spalte) {
            EXPECT_GE(mitAlter, 10);
            // The page computed the period from 0 unsorted.
            for (size_t p = 1; p <= 14; ++p) EXPECT_EQ(RH7::Ergebnis().Planeten[p].Planet_ID, int(p));
        } else {
            // Off (or impossible), the rhythm is not computed: the results are those from before.
            EXPECT_EQ(RH7::Ergebnis().Haus, vorher.Haus);
            for (size_t p = 1; p <= 14; ++p)
                EXPECT_EQ(RH7::Ergebnis().Planeten[p].Planet_ID, vorher.Planeten[p].Planet_ID) << p;
        }
        EXPECT_TRUE(messages.messages().empty());
    }
}

}  // namespace
}  // namespace morvalen::testing
