// Where the labels of a printed chart land, read off a recording with the real fonts: no label
// over another or under a glyph's disc, none across an axis or the frame of a table, the
// distribution table's texts inside their frame, and on a sheet of four charts the aspect grids'
// AC and MC heads inside their cells.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlQuery>

#include "Druckstart.h"
#include "PrintFixture.h"
#include "Tinte.h"
#include "print/Seriendruck.h"
#include "wheel/WheelParts.h"

namespace morvalen::testing {
namespace {

class Beschriftung : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        Print::Seitenteile_einsetzen();
    }

    // The chart of Horoskop_akt printed with layout `id` on an A4 recording.
    static void drucke(Tinte& s, long id) { ASSERT_TRUE(Print::Print_Grafik(s, id, QStringLiteral("Druckprobe"))); }

    // The four edges of a rectangle.
    static std::vector<QLineF> kanten(const QRectF& r) {
        return {{r.topLeft(), r.topRight()},
                {r.topRight(), r.bottomRight()},
                {r.bottomRight(), r.bottomLeft()},
                {r.bottomLeft(), r.topLeft()}};
    }
};

std::string aufgezaehlt(const std::vector<std::string>& v) {
    std::string r;
    for (const auto& s : v) r += "\n  " + s;
    return r;
}

// Every shipped page layout with the radix, the transit and the synastry: the degree labels of
// the points keep clear of the fixed axis labels (the DC degree of the transit page was printed
// over by a planet's) and of each other, and the node's label lies above Lilith's disc.
TEST_F(Beschriftung, LabelsOfEveryLayoutAndKindPrintApart) {
    struct Fall {
        const char* art;
        std::function<void()> rechnen;
    };
    const Fall faelle[] = {{"RAD", [this] { muenchenRadix(); }},
                           {"TRA", [this] { muenchenTransit(); }},
                           {"SYN", [this] { muenchenSynastrie(); }}};
    for (const Fall& f : faelle) {
        f.rechnen();
        for (long id : {1, 2, 3, 4}) {
            SCOPED_TRACE(::testing::Message() << f.art << " on layout " << id);
            Tinte s(QSize(794, 1123), false);
            drucke(s, id);
            EXPECT_EQ(aufgezaehlt(s.textUeberText()), "");
            EXPECT_EQ(aufgezaehlt(s.textUnterScheibe()), "");
        }
    }
}

// The axes and the tables' frames run clear of every text: the IC degree stands beside the IC
// axis (printed from its box's centre it reached across the axis), and the labels near the IC
// end keep off the aspect grid below (they printed across its top border).
TEST_F(Beschriftung, AxesAndTableFramesCrossNoText) {
    struct Fall {
        const char* art;
        std::function<void()> rechnen;
    };
    const Fall faelle[] = {{"RAD", [this] { muenchenRadix(); }}, {"TRA", [this] { muenchenTransit(); }}};
    for (const Fall& f : faelle) {
        f.rechnen();
        for (long id : {1, 2, 3, 4}) {
            SCOPED_TRACE(::testing::Message() << f.art << " on layout " << id);
            Tinte s(QSize(794, 1123), false);
            drucke(s, id);
            const Print::Seitenmasse& m = Print::Seite().m;
            const clHoroskop& H = *morvalen::wheel::pickWheelCharts().inner;
            const double aM = (H.Haus_Laenge(10) - H.Haus_Laenge(1)) * kPi / 180;
            const QPointF mitte(m.Mitte_X, m.Mitte_Y), richtung(std::cos(aM), -std::sin(aM));
            // The IC arm outside the zodiac, and the IC degree wherever it stands (inside the
            // zodiac on a two-ring page); the AC and DC arms outside the zodiac.
            const QLineF ic(mitte + m.Radius_innen * richtung, mitte + m.Radius_Achsen * richtung);
            EXPECT_EQ(aufgezaehlt(s.textAufLinie({mitte + m.Radius_aussen * richtung, ic.p2()})), "");
            for (const Tinte::Text& t : s.texte)
                if (t.text == Print::Gradtext(H.Haus_Laenge(10))) {
                    Tinte eine;
                    eine.texte.push_back(t);
                    EXPECT_EQ(aufgezaehlt(eine.textAufLinie(ic)), "");
                }
            for (double seite : {-1.0, 1.0})
                EXPECT_EQ(aufgezaehlt(s.textAufLinie({mitte + QPointF(seite * m.Radius_aussen, 0),
                                                      mitte + QPointF(seite * m.Radius_Achsen, 0)})),
                          "");
            const clCDruckbilder& L = Config_Druckbilder;
            if (!L.Asptab_Ja) continue;
            const double F = m.Faktor;
            const QRectF gitter((L.Pladata_X + m.Druck_X0 + 10 + L.Pladata_X_WID) * F, (L.Pladata_Y + m.Druck_Y0) * F,
                                L.Asptab_X_WID * F, L.Pladata_Y_WID * F);
            for (const QLineF& k : kanten(gitter)) EXPECT_EQ(aufgezaehlt(s.textAufLinie(k)), "");
            if (!L.Vert_Ja || L.Vert_X_WID <= 0) continue;
            const QRectF verteilung(gitter.right() + 10 * F, gitter.top(), L.Vert_X_WID * F, gitter.height());
            for (const QLineF& k : kanten(verteilung)) EXPECT_EQ(aufgezaehlt(s.textAufLinie(k)), "");
        }
    }
}

// With the weighting by sign and house the distribution table prints three values a row; in the
// standard layout's column they ran past its right border, as did the one-column heading.
TEST_F(Beschriftung, DistributionTextsStayInsideTheirFrame) {
    muenchenRadix();
    for (int zuH : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "Planeten_ZuH " << zuH);
        QSqlQuery q(db::handle(db::DB_Horoskop));
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE C_Gewichtung_Def SET Planet_im_haus = %1").arg(zuH)));
        for (long id : {1, 4}) {
            Tinte s(QSize(794, 1123), false);
            drucke(s, id);
            const clCDruckbilder& L = Config_Druckbilder;
            const double F = Print::Seite().m.Faktor;
            const double rechts =
                (L.Pladata_X + Print::Seite().m.Druck_X0 + 20 + L.Pladata_X_WID + L.Asptab_X_WID + L.Vert_X_WID) * F;
            const Tinte::Text* kopf =
                s.finde(zuH ? QStringLiteral("Zeichen  Haus   Z+H") : QStringLiteral("Verteilung im Horoskop"));
            ASSERT_NE(kopf, nullptr) << id;
            EXPECT_LT(kopf->box.right(), rechts) << "layout " << id;
            for (const Tinte::Text& t : s.texte)
                if (t.text.endsWith(QLatin1Char('%'))) {
                    EXPECT_LT(t.box.right(), rechts) << "layout " << id;
                }
        }
    }
}

// Four charts on a sheet: the aspect grid's AC and MC heads shrink with the chart and stay in
// their cells (at the layout's full size they ran together as "ACMC" over the borders), and the
// labels of the chart on the right keep to its own quarter.
TEST_F(Beschriftung, FourChartsOnASheetKeepTheirHeadsInTheirCells) {
    const char* namen[] = {"Anna", "Bert", "Cora", "Dirk"};
    std::vector<long> ids;
    for (int i = 0; i < 4; ++i)
        ids.push_back(
            radixSpeichern(QString::fromLatin1(namen[i]), 3 + 5 * i, 1 + 2 * i, 1960 + 7 * i, QTime(6 + i, 15)));
    // The second a solar and the fourth a transit of the first: two-ring charts on the sheet.
    for (auto [platz, code] : {std::pair{1, "SOL"}, std::pair{3, "TRA"}}) {
        Horoskop_akt.Typ_ID(art(code));
        Horoskop_akt.New_Horoskop();
        Horoskop_akt.Add_Referenz(ids[0], true);
        ids[static_cast<size_t>(platz)] = rechne(QStringLiteral("Zweiter Ring"), code, 3, 1, 2024, QTime(6, 15), true);
    }
    ASSERT_NE(Config_Druckbilder.Load_Druckbild(6), 0);
    const clCDruckbilder& L = Config_Druckbilder;
    Tinte s(QSize(794, 1123), false);
    // As the serial print lays them out: 2 x 2 charts, each at a factor of half the page.
    const float F = static_cast<float>(s.Width()) / 1000.0f / 2 / 1.1f;
    const auto schritt = static_cast<float>(s.Width() / 2 / F * 0.94);
    for (size_t i = 0; i < 4; ++i) {
        Horoskop_akt = clHoroskop();
        Horoskop_akt.Load_Horoskop(ids[i]);
        const float x = static_cast<float>(L.X0) + static_cast<float>(i % 2) * schritt;
        const float y = static_cast<float>(L.Y0 + static_cast<int>(i / 2) * L.Schritt_Y);
        const size_t vorher = s.texte.size();
        ASSERT_TRUE(Print::Print_Grafik_Serie(s, F, x, y));
        SCOPED_TRACE(::testing::Message() << "chart " << i + 1);
        const double cw = L.Asptab_X_WID / 17.0 * F, ch = L.Pladata_Y_WID / 17.0 * F;
        const QPointF gitter((L.Pladata_X + x + 10 + L.Pladata_X_WID) * F, (L.Pladata_Y + y) * F);
        int koepfe = 0;
        for (size_t k = vorher; k < s.texte.size(); ++k) {
            const Tinte::Text& t = s.texte[k];
            // Everything the chart prints lies in its own column of the sheet.
            EXPECT_GE(t.box.left(), x * F - 20) << Tinte::zeige(t);  // a pixel for the fonts' bearings
            EXPECT_LE(t.box.right(), (x + schritt) * F) << Tinte::zeige(t);
            if (t.text != QLatin1String("AC") && t.text != QLatin1String("MC")) continue;
            if (!QRectF(gitter, QSizeF(17 * cw, ch)).intersects(t.box)) continue;  // the wheel's, a table row's
            ++koepfe;
            // Luzifer (without its file) has no column: AC and MC follow Chiron.
            const int spalte = t.text == QLatin1String("AC") ? 14 : 15;
            EXPECT_TRUE(QRectF(gitter + QPointF(spalte * cw, 0), QSizeF(cw, ch)).contains(t.box)) << Tinte::zeige(t);
        }
        EXPECT_EQ(koepfe, 2);
    }
    // The orbs and the "a" of a cell come in 3-point type here, which the recording measures to a
    // pixel of 15 twips either way: a quarter of a text's height counts as touching.
    EXPECT_EQ(aufgezaehlt(s.textUeberText(0.25)), "");
}

}  // namespace
// Every point and cusp in the last half minute of its sign (29 59' 30" to 29 59' 59.9", the
// twelfth at 359 59' 45"), on every shipped layout: no label or table row says "30", each says
// 0 00' and the planet table's glyph beside it is the next sign's (it was "30 00'" beside the
// old sign's glyph).
TEST_F(Beschriftung, PositionsInTheLastHalfMinuteOfASignAreWrittenAsTheNextSign) {
    muenchenRadix();
    const double vorEnde[] = {30, 20, 15, 0.1};  // seconds before the sign's end
    clHoroskop& H = Horoskop_akt;
    for (int p = 1; p <= 14; ++p)
        if (H.Planet_aktiv(p)) H.Planet_Laenge(p, 30.0 * (p % 12 + 1) - vorEnde[p % 4] / 3600);
    for (int k = 1; k <= 12; ++k) H.Haus_Laenge(k, 30.0 * k - 15.0 / 3600);
    H.Planet_Laenge(15, H.Haus_Laenge(1));
    H.Planet_Laenge(16, H.Haus_Laenge(10));
    static const QRegularExpression dreissig(QStringLiteral("(^|[^0-9])30 *\u00b0"));
    static const QRegularExpression grad(QStringLiteral("^ *([0-9]+) *\u00b0 *([0-9]+)'( R)? *$"));
    static const QRegularExpression druck(QStringLiteral("^Print \\S+ \"(.*)\" font=(.*) size="));
    for (long id : {1, 2, 3, 4}) {
        SCOPED_TRACE(::testing::Message() << "layout " << id);
        Tinte s(QSize(794, 1123), false);
        drucke(s, id);
        int positionen = 0;
        std::vector<int> glyphen;
        QString vorige;
        for (const QString& zeile : s.log()) {
            const QRegularExpressionMatch m = druck.match(zeile);
            if (!m.hasMatch()) continue;
            const QString text = m.captured(1), font = m.captured(2);
            EXPECT_FALSE(dreissig.match(text).hasMatch()) << text.toStdString();
            const QRegularExpressionMatch g = grad.match(text);
            if (g.hasMatch()) {
                ++positionen;
                EXPECT_EQ(g.captured(1).toInt(), 0) << text.toStdString();
                EXPECT_EQ(g.captured(2).toInt(), 0) << text.toStdString();
            }
            if (font == QLatin1String("Wingdings") && text.size() == 1 && grad.match(vorige).hasMatch())
                glyphen.push_back(text[0].unicode() - 93);
            vorige = text;
        }
        EXPECT_GT(positionen, 12);
        // The planet table, rows in the order of the points.
        std::vector<int> soll;
        for (int p = 1; p <= 16; ++p)
            if (H.Planet_aktiv(p)) soll.push_back((static_cast<int>(H.Planet_Laenge(p) / 30) + 1) % 12 + 1);
        if (!glyphen.empty()) {
            EXPECT_EQ(glyphen, soll);
        }
    }
}

// Regiomontanus beyond the polar circle, cusps that run clockwise (the radix of 9 Apr 1992 at
// 70.2467 N), on every shipped layout: each house number stands inside its own house, the
// clockwise arc from its cusp to the next (it stood in the arc the other way round, "1" in house 7).
TEST_F(Beschriftung, ClockwiseHousesAreNumberedInsideTheirOwnHouseOnPaper) {
    muenchenRadix();
    clHoroskop& H = Horoskop_akt;
    const double c[13] = {0,      332.36, 290.23, 281.09, 275.40, 268.86, 253.38,
                          152.36, 110.23, 101.09, 95.40,  88.86,  73.38};
    for (int k = 1; k <= 12; ++k) H.Haus_Laenge(k, c[k]);
    H.Planet_Laenge(15, c[1]);
    H.Planet_Laenge(16, c[10]);
    for (long id : {1, 2, 3, 4}) {
        SCOPED_TRACE(::testing::Message() << "layout " << id);
        Tinte s(QSize(794, 1123), false);
        drucke(s, id);
        const Print::Seitenmasse& m = Print::Seite().m;
        for (int n = 1; n <= 12; ++n) {
            SCOPED_TRACE(n);
            int gefunden = 0;
            for (const Tinte::Text& t : s.texte) {
                if (t.text != QString::number(n)) continue;
                const QPointF v = t.box.center() - QPointF(m.Mitte_X, m.Mitte_Y);
                if (std::hypot(v.x(), v.y()) > m.Radius_Planeten) continue;
                ++gefunden;
                const double laenge = std::fmod(c[1] + std::atan2(v.y(), -v.x()) * 180 / kPi + 720, 360.0);
                const double weg = std::fmod(c[n] - laenge + 360, 360.0);
                const double breite = std::fmod(c[n] - c[n % 12 + 1] + 360, 360.0);
                EXPECT_GT(weg, 0.1 * breite) << laenge;
                EXPECT_LT(weg, 0.9 * breite) << laenge;
            }
            EXPECT_EQ(gefunden, 1);
        }
    }
}

// A transit cast for a place with a long name: on the heads of every chart page layout and of
// both serial sheets the place's name may end in "…", but its coordinates print whole, in one line
// or the latitude below the longitude. The small heads of the serial sheet of layout 5 cut the
// line to "2°  1' Ost,  48 °…", the latitude's minutes and "Nord" lost.
TEST_F(Beschriftung, ACoordinateLineIsNeverCutInsideItsCoordinates) {
    const long radix = radixSpeichern(QStringLiteral("Anna"), 15, 7, 1985, QTime(12, 0));
    Horoskop_akt.Typ_ID(art("TRA"));
    Horoskop_akt.New_Horoskop();
    Horoskop_akt.Add_Referenz(radix, true);
    rechne(QStringLiteral("Transit Anna"), "TRA", 3, 11, 1975, QTime(7, 45), true,
           QString::fromUtf8("Communauté d’agglomération de Saint-Quentin-en-Yvelines"), QStringLiteral("Frankreich"));
    const long transit = Horoskop_akt.id();
    const QString laenge = QStringLiteral("2°  1' Ost"), breite = QStringLiteral("48 °  46' Nord");
    // The texts that hold a coordinate: none of them cut, the whole longitude and the whole
    // latitude once in each transit's head.
    const auto pruefe = [&](const Tinte& s) {
        int koepfe = 0, l = 0, b = 0;
        for (const Tinte::Text& t : s.texte) {
            koepfe += t.text == QStringLiteral("TRANSIT");
            if (!t.text.contains(QStringLiteral("Ost")) && !t.text.contains(QStringLiteral("Nord"))) continue;
            EXPECT_FALSE(t.text.contains(QStringLiteral("…"))) << t.text.toStdString();
            l += t.text.contains(laenge);
            b += t.text.contains(breite);
        }
        EXPECT_GE(koepfe, 1);
        EXPECT_EQ(l, koepfe);
        EXPECT_EQ(b, koepfe);
    };
    for (long id : {5, 6}) {
        SCOPED_TRACE(::testing::Message() << "serial layout " << id);
        druckVergessen();
        Print::Seitenteile_einsetzen();
        ASSERT_NE(Config_Druckbilder.Load_Druckbild(id), 0);
        Tinte s(QSize(794, 1123), false);
        Seriendruck::Serie_zeichnen(s, {transit, transit, transit, transit});
        EXPECT_EQ(messages.count(), 0);
        pruefe(s);
    }
    for (long id : {1, 2, 3, 4}) {
        SCOPED_TRACE(::testing::Message() << "layout " << id);
        druckVergessen();
        Print::Seitenteile_einsetzen();
        ASSERT_EQ(Horoskop_akt.Load_Horoskop(transit), 1);
        Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
        Tinte s(QSize(794, 1123), false);
        ASSERT_TRUE(Print::Print_Grafik(s, id, QStringLiteral("Transit Anna")));
        pruefe(s);
    }
}

// A birth and its transit both at the longest place the places database ships, under a name of
// 100 letters (found among births and transits drawn from a seed): the radix's place stands whole,
// set smaller to end by the head's right end, while the transit's place beside the "MC" label was
// cut at its full size, to "Communauté…" on layout 4 and "Communauté d’agglomération…" on
// layout 1. A head's line without room is set smaller before a word of it is cut, whatever takes
// its room; read off the PDF: a cut place line stands at the smallest size the head sets a line
// in (seven tenths of its data lines' size) and keeps more than its first word.
TEST_F(Beschriftung, AHeadsPlaceLineIsSetSmallerBeforeItIsCut) {
    const QString ort = QString::fromUtf8("Communauté d’agglomération de Saint-Quentin-en-Yvelines");
    const QString name = QStringLiteral(
        "Maximiliane Theodora Friederike von Hohenzollern-Sigmaringen-Wuerttemberg und Anna Berta Carla Doris");
    ASSERT_EQ(name.size(), 100);
    Reset_Horoskop_akt();
    Horoskop_akt.New_Horoskop();
    const long radix = rechne(name, "RAD", 16, 1, 1990, QTime(3, 30), true, ort, QStringLiteral("Frankreich"));
    Reset_Horoskop_akt();
    Horoskop_akt.Typ_ID(art("TRA"));
    Horoskop_akt.New_Horoskop();
    Horoskop_akt.Add_Referenz(radix, true);
    rechne(QStringLiteral("Transit ") + name, "TRA", 23, 12, 1991, QTime(14, 52), false, ort,
           QStringLiteral("Frankreich"));
    int geschnitten = 0;
    for (long id : {1, 2, 3, 4}) {
        SCOPED_TRACE(::testing::Message() << "layout " << id);
        const std::vector<Wort> w = woerter(PrintTest::drucke(QStringLiteral("ortszeile%1").arg(id), id, name));
        // The size of the data lines: the height of the lead "Radix-Daten:", which is never set smaller.
        const auto daten = std::find_if(w.begin(), w.end(), [](const Wort& x) { return x.text == "Radix-Daten:"; });
        ASSERT_NE(daten, w.end());
        const double hoehe = daten->y1 - daten->y0;
        int zeilen = 0;
        for (auto it = w.begin(); it != w.end(); ++it) {
            if (it->text != QStringLiteral("Communauté") && it->text != QStringLiteral("Communauté…")) continue;
            // The words of the line: those after it on its line, of its height.
            QStringList zeile;
            for (auto n = it; n != w.end() && n->seite == it->seite && std::fabs(n->y0 - it->y0) < 0.5 &&
                              std::fabs((n->y1 - n->y0) - (it->y1 - it->y0)) < 0.3;
                 ++n)
                zeile << n->text;
            ++zeilen;
            SCOPED_TRACE(zeile.join(QLatin1Char(' ')).toStdString());
            if (!zeile.last().endsWith(QStringLiteral("…"))) {
                EXPECT_EQ(zeile.last(), QStringLiteral("Frankreich"));
                continue;
            }
            ++geschnitten;
            EXPECT_LT(it->y1 - it->y0, 0.72 * hoehe);
            EXPECT_GT(zeile.size(), 1);
        }
        EXPECT_EQ(zeilen, 2);
    }
    // The "MC" label stands beside the transit's place line on layouts 1 and 4.
    EXPECT_GT(geschnitten, 0);
}

// Layouts of the user's with a smaller wheel close beside and under the head, all of it on the
// paper: the head's coordinate lines run into the wheel's circle, or on a two-ring page beside the
// places the "MC" label may take by its axis. A line of the head without room is cut with "…",
// and "MC" takes the place that costs the head least; but a place's coordinates are never cut:
// the whole longitude and the whole latitude of München print once each, in one line or the
// latitude below the longitude from the same x. Cut, they read "11°  35'…", "48 °…" or are lost,
// a place elsewhere or none.
TEST_F(Beschriftung, CoordinatesInAHeadBesideTheWheelAreNeverCut) {
    ASSERT_NE(Config_Druckbilder.Load_Druckbild(1), 0);
    const clCDruckbilder geliefert = Config_Druckbilder;
    // München in the places database: 11° 35' East, 48° 8' North.
    const QString laenge = QStringLiteral("11°  35' Ost"), breite = QStringLiteral("48 °  8' Nord");
    struct Fall {
        const char* art;
        const char* kopf;  // the kind title
        int x, y;          // the wheel's centre from the margins
        int zehntel;       // its radii, in tenths of the shipped layout's
        bool geteilt;      // the coordinates have no room in one line
    };
    const Fall faelle[] = {
        // Half the size at 212: the coordinates end by the outer circle even set smaller.
        {"RAD", "RADIX", 212, 212, 5, true},
        {"TRA", "TRANSIT", 212, 212, 5, true},
        {"PRO", "PROGRESSION (München)", 212, 212, 5, true},
        // Seven tenths at (310, 320): the radix's coordinates have room by the circle, but the
        // places by the MC axis that cost the head least stand right after them.
        {"PRO", "PROGRESSION (München)", 310, 320, 7, false},
    };
    // One case of the table; a failed assertion ends only its case.
    const auto pruefe = [&](const Fall& fall) {
        vergessen();
        Print::Seitenteile_einsetzen();
        const auto r = [&](std::int16_t radius) { return radius * fall.zehntel / 10; };
        QSqlQuery q(db::handle(db::DB_Horoskop));
        ASSERT_TRUE(q.exec(QString::fromUtf8("UPDATE C_Druckbilder SET Kreis_X = %1, Kreis_Y = %2, Kreis_Achsen = %3, "
                                             "Kreis_außen = %4, Kreis_außen_klein = %5, Kreis_außen_skala = %6, "
                                             "Kreis_Planeten = %7, Kreis_Planeten_zus = %8, Kreis_innen = %9, "
                                             "Kreis_Häuser = %10 WHERE id = 1")
                               .arg(fall.x)
                               .arg(fall.y)
                               .arg(r(geliefert.Kreis_Achsen))
                               .arg(r(geliefert.Kreis_aussen))
                               .arg(r(geliefert.Kreis_aussen_klein))
                               .arg(r(geliefert.Kreis_aussen_skala))
                               .arg(r(geliefert.Kreis_Planeten))
                               .arg(r(geliefert.Kreis_Planeten_zus))
                               .arg(r(geliefert.Kreis_innen))
                               .arg(r(geliefert.Kreis_Haeuser))));
        if (std::string_view(fall.art) == "RAD")
            muenchenRadix();
        else
            aufRadix(fall.art, radixSpeichern(QStringLiteral("Anna"), 15, 7, 1985, QTime(12, 0)),
                     QStringLiteral("Anna"), 1, 3, 2024);
        Tinte s(QSize(794, 1123), false);
        drucke(s, 1);
        const Print::Seitenmasse& m = Print::Seite().m;
        const Tinte::Text* l = nullptr;
        const Tinte::Text* b = nullptr;
        int koepfe = 0, laengen = 0, breiten = 0;
        for (const Tinte::Text& t : s.texte) {
            koepfe += t.text == QString::fromUtf8(fall.kopf);
            EXPECT_FALSE(t.text.contains(QStringLiteral("°")) && t.text.contains(QStringLiteral("…")))
                << Tinte::zeige(t);
            if (t.text.contains(laenge)) ++laengen, l = &t;
            if (t.text.contains(breite)) ++breiten, b = &t;
        }
        ASSERT_EQ(koepfe, 1);
        ASSERT_EQ(laengen, 1);
        ASSERT_EQ(breiten, 1);
        if (!fall.geteilt) {
            EXPECT_EQ(b, l) << Tinte::zeige(*l) << " / " << Tinte::zeige(*b);
            return;
        }
        // The whole line has no room beside the wheel, and the longitude alone ends within its own
        // height of the outer circle, closer than a line of the head may come to it.
        ASSERT_NE(b, l) << Tinte::zeige(*l);
        const double dx = std::max(0.0, m.Mitte_X - l->box.right()),
                     dy = std::clamp<double>(m.Mitte_Y, l->box.top(), l->box.bottom()) - m.Mitte_Y;
        EXPECT_LT(std::hypot(dx, dy), m.Radius_aussen + l->box.height()) << Tinte::zeige(*l);
        // Below the longitude, from its x (a pixel for the fonts' bearings).
        EXPECT_NEAR(b->box.left(), l->box.left(), 20) << Tinte::zeige(*b);
        EXPECT_GE(b->box.top(), l->box.bottom() - 1) << Tinte::zeige(*b);
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(::testing::Message() << fall.art << " at (" << fall.x << ", " << fall.y << ")");
        pruefe(fall);
    }
}

}  // namespace morvalen::testing
