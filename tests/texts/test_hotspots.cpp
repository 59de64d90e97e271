// The hot spots of the aspect grid and their text keys: the list of the München radix of 1985 as
// a table, the key rules of mirror points, tense aspects and the AC, the solar return's radix
// parts, the English keys, a chart without cusps, and the list built without any drawing.
#include <QFile>
#include <QSqlQuery>
#include <algorithm>
#include <vector>

#include "DatenFixture.h"
#include "astro/Sonderpunkte.h"
#include "horoscope/SonderpunktQuellen.h"

namespace morvalen::testing {
namespace {

// One hot spot as the tests read it back: key, sort key, description and the click's info text.
struct Gelesen {
    QString key;
    int sort;
    QString beschreibung;
    QString info;
};

class HotspotTest : public DatenTest {
protected:
    static constexpr double W = 4035 - 50, H = 5415 - 50;

    // Every item of a list in list order, the info text read back by a click in its middle.
    static std::vector<Gelesen> lesen(clVector& list) {
        std::vector<Gelesen> out;
        for (long i = 1; i <= list.Count(); ++i) {
            list.SetActIndex(QVariant(static_cast<int>(i)));
            out.push_back({list.getKey(), list.GetActSortKey().toInt(), list.getDescription(), QString()});
        }
        return out;
    }
    // The info text of a click into cell (c, r), or on the left-column glyph of point p (c = 0).
    static QString klick(clVector& list, int c, int r) {
        const double x = c == 0 ? 0.5 * W / 16 : (c + 0.5) * W / 16;
        const double y = c == 0 ? (r + 0.6) * H / 17 : (r + 0.5) * H / 17;
        return list.Find(static_cast<float>(x), static_cast<float>(y));
    }
    static long aspekt(const char* code) { return Config_Aspekte.Find_kurz(QString::fromLatin1(code)); }

    clVector list;
};

TEST_F(HotspotTest, MuenchenRadixHotSpotTable) {
    muenchen1985();
    ASSERT_TRUE(texts::Hotspots_bauen(list, W, H, texts::HotspotTexte{}));
    // 15 active points (Luzifer has no file) in the left column and the top row, and 29 cells.
    ASSERT_EQ(list.Count(), 59);
    const std::vector<Gelesen> alle = lesen(list);
    const struct {
        int nr;  // 1-based place in the list
        const char* key;
        int sort;
        const char* beschreibung;
    } soll[] = {
        {1, "Sonne 4|Sonne H10", 100, "Sonne in Krebs, Haus 10"},
        {6, "Jupiter 11|Jupiter H5", 600, "Jupiter in Wassermann, Haus 5"},
        {13, "Chiron 3|Chiron H9", 1400, "Chiron in Zwillinge, Haus 9"},
        {14, "Aszendent 7|Aszendent H1", 1, "Aszendent in Waage, Haus 1"},
        {15, "Medium Coeli 4|Medium Coeli H10", 1600, "Medium Coeli in Krebs, Haus 10"},
        {16, "Sonne 4|Sonne H10", 100, "Sonne in Krebs, Haus 10"},
        {29, "Aszendent 7|Aszendent H1", 1, "Aszendent in Waage, Haus 1"},
        {31, "[HAQ ][SPAN ][ASP ][]Sonne Venus", 106, "Halbquadrat Sonne  - Venus"},
        {32, "[KON ][HARM ][ASP ][]Sonne Mars", 101, "Konjunktion Sonne  - Mars"},
        {36, "[OPP ][SPAN ][ASP ][]Merkur Jupiter", 302, "Opposition Merkur  - Jupiter"},
        {39, "[HAQ ][SPAN ][ASP ][]Merkur Aszendent", 2, "Halbquadrat Merkur  - Aszendent"},
        {40, "[HAQ ][SPAN ][ASP ][]Merkur Medium Coeli", 306, "Halbquadrat Merkur  - Medium Coeli"},
        {59, "[QUA ][SPAN ][ASP ][]Aszendent Medium Coeli", 1504, "Quadrat Aszendent  - Medium Coeli"},
    };
    for (const auto& s : soll) {
        SCOPED_TRACE(s.nr);
        const Gelesen& g = alle[static_cast<size_t>(s.nr - 1)];
        EXPECT_EQ(g.key.toStdString(), s.key);
        EXPECT_EQ(g.sort, s.sort);
        EXPECT_EQ(g.beschreibung.toStdString(), s.beschreibung);
    }

    const struct {
        int c, r;
        const char* info;
    } klicks[] = {
        {0, 1, "Sonne in Krebs,22°51'"},
        {0, 6, "Jupiter in Wassermann,14°31' rückläufig"},
        {0, 9, "Neptun in Steinbock,1°41' rückläufig"},
        // Luzifer (without its file) has no row: Chiron, AC and MC follow Lilith.
        {0, 13, "Chiron in Zwillinge,12°14'"},
        {0, 16, ""},
        {1, 5, "Konjunktion, 0,8, zunehmend"},
        {3, 6, "Opposition, 4,8"},
        {3, 15, "Halbquadrat, 0,0"},  // Mercury and MC
        {14, 15, "Quadrat, 0,8"},     // AC and MC
        {1, 2, ""},                   // Sun and Moon: no aspect shown
    };
    for (const auto& k : klicks) EXPECT_EQ(klick(list, k.c, k.r).toStdString(), k.info) << k.c << "," << k.r;

    // The text print's order: both AC glyphs, then the cells with the AC second, then the Sun.
    QStringList reihe{list.GetKeySorted_First()};
    for (int i = 0; i < 5; ++i) reihe << list.GetKeySorted_Next();
    EXPECT_EQ(reihe.join(" / ").toStdString(),
              "Aszendent 7|Aszendent H1 / Aszendent 7|Aszendent H1 / [HAQ ][SPAN ][ASP ][]Merkur Aszendent / "
              "[QUA ][SPAN ][ASP ][]Neptun Aszendent / [QNK ][SPAN ][ASP ][]Lilith Aszendent / Sonne 4|Sonne H10");
}

// The click's info text writes the position to the whole minute: the Sun 20 seconds before the
// end of Cancer reads "Löwe,0°00'" (it read "Krebs,30°00'"), while its text key stays Cancer.
TEST_F(HotspotTest, InfoTextOfAPositionInTheLastHalfMinuteNamesTheNextSign) {
    muenchen1985();
    Horoskop_akt.Planet_Laenge(1, 120 - 20.0 / 3600);
    ASSERT_TRUE(texts::Hotspots_bauen(list, W, H, texts::HotspotTexte{}));
    EXPECT_EQ(klick(list, 0, 1).toStdString(), "Sonne in L\u00f6we,0\u00b000'");
    EXPECT_EQ(lesen(list)[0].key.toStdString().substr(0, 8), "Sonne 4|");
}

TEST_F(HotspotTest, CellKeysForMirrorPointsTenseAspectsAndTheAscendant) {
    muenchen1985();
    Config_Horoskopart.Find_ID(Art::RAD);
    const long kon = aspekt("KON"), opp = aspekt("OPP"), sp0 = aspekt("SP0");
    ASSERT_GT(kon, 0);
    ASSERT_GT(sp0, 0);
    // Mirror points count for the radix in this test whatever the shipped settings say.
    Config_Horoskopart.Aspekt_Aktiv(sp0, true);
    Config_Horoskopart.Aspekt_Orbis_set(sp0, 100);
    Horoskop_akt.Asp_Clear();
    Horoskop_akt.Add_Aspekt(1, 2, kon, 0.25f, true);
    Horoskop_akt.Add_Aspekt_SP(1, 2, sp0, 0.5f, false);
    Horoskop_akt.Add_Aspekt_SP(1, 3, sp0, 0.75f, false);
    Horoskop_akt.Add_Aspekt(2, 4, opp, 1.0f, false);
    Horoskop_akt.Add_Aspekt(4, 15, kon, 0.5f, false);

    ASSERT_TRUE(texts::Hotspots_bauen(list, W, H, texts::HotspotTexte{}));
    ASSERT_EQ(messages.count(), 0);
    std::vector<Gelesen> zellen;
    for (const Gelesen& g : lesen(list))
        if (g.key.startsWith('[')) zellen.push_back(g);
    Config_Aspekte.Find_ID(sp0);
    const QString spName = Config_Aspekte.Name();
    const struct {
        int c, r;
        QString key;
        int sort;
        QString beschreibung, info;
    } soll[] = {
        {1, 2, "[SP0 ][KON ][HARM ][ASP ][]Sonne Mond", static_cast<int>(100 + sp0),
         "Konjunktion Sonne  - Mond; " + spName + " Sonne  - Mond",
         "Konjunktion, 0,3, zunehmend;  " + spName + ", 0,5"},
        {1, 3, "[SP0 ]Sonne Merkur", static_cast<int>(100 + sp0), spName + " Sonne  - Merkur", spName + ", 0,8"},
        {2, 4, "[OPP ][SPAN ][ASP ][]Mond Venus", static_cast<int>(200 + opp), "Opposition Mond  - Venus",
         "Opposition, 1,0"},
        // The AC in row 14: Luzifer (without its file) leaves no row.
        {4, 14, "[KON ][HARM ][ASP ][]Venus Aszendent", 2, "Konjunktion Venus  - Aszendent", "Konjunktion, 0,5"},
    };
    ASSERT_EQ(zellen.size(), std::size(soll));
    for (size_t i = 0; i < zellen.size(); ++i) {
        SCOPED_TRACE(soll[i].key.toStdString());
        EXPECT_EQ(zellen[i].key, soll[i].key);
        EXPECT_EQ(zellen[i].sort, soll[i].sort);
        EXPECT_EQ(zellen[i].beschreibung, soll[i].beschreibung);
        EXPECT_EQ(klick(list, soll[i].c, soll[i].r), soll[i].info);
    }
}

// The grid gives a row and a column to each point the chart has, one after the other: a point it
// lacks (Luzifer shown without its file, the AC and MC without houses) no longer leaves an empty,
// unlabelled row and column.
TEST_F(HotspotTest, OnlyThePointsTheChartHasGetARowAndAColumn) {
    const QString luz = dataFolder() + QStringLiteral("LUZ.DAT");
    const struct {
        const char* fall;
        bool datei;
        long haeuser;
        int luzifer, chiron, ac, mc;  // row (and column) expected, 0 none
    } faelle[] = {
        {"Luzifer shown with its file", true, System::PLA, 13, 14, 15, 16},
        {"Luzifer shown without its file", false, System::PLA, 0, 13, 14, 15},
        {"Luzifer shown without its file, no houses", false, 0, 0, 13, 0, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        QFile::remove(luz);
        if (f.datei) {
            QFile d(luz);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.write("46000, 120.5\n47000, 121.5\n");
        }
        MVMOD2::Sonderpunkte_Neustart();
        morvalen::astro::LuzDatei quelle(luz);
        MVMOD2::Set_Luzifer_Quelle(&quelle);
        Config_Horoskopart.Find_ID(Art::RAD);
        Config_Horoskopart.Planet_aktiv(Punkt::LUZ, true);
        muenchen1985();
        Horoskop_akt.Haeusersystem_ID(f.haeuser);
        Horoskop_akt.Rechne_Horoskop(false);
        messages.clear();
        ASSERT_EQ(Horoskop_akt.Hat_Punkt(Punkt::LUZ), f.datei);

        ASSERT_TRUE(texts::Hotspots_bauen(list, W, H, texts::HotspotTexte{}));
        const auto g = texts::Aspektgitter::Aktuell(W, H, texts::HotspotTexte{});
        ASSERT_TRUE(g);
        for (const auto& [p, platz] : {std::pair{Punkt::LUZ, f.luzifer}, std::pair{Punkt::CHI, f.chiron},
                                       std::pair{Punkt::AC, f.ac}, std::pair{Punkt::MC, f.mc}}) {
            EXPECT_EQ(g->Zeile[static_cast<size_t>(p)], platz) << p;
            EXPECT_EQ(g->Spalte[static_cast<size_t>(p)], platz) << p;
        }
        // Clicks on the left column: the glyph in Chiron's row is Chiron's, and no row below the
        // last point answers.
        EXPECT_TRUE(klick(list, 0, f.chiron).startsWith(QStringLiteral("Chiron in ")))
            << klick(list, 0, f.chiron).toStdString();
        const int letzte = std::max({f.luzifer, f.chiron, f.ac, f.mc});
        EXPECT_EQ(g->Zeilen_belegt, letzte);
        for (int r = letzte + 1; r <= 16; ++r) EXPECT_EQ(klick(list, 0, r), QString()) << r;
        if (f.luzifer > 0) {
            EXPECT_TRUE(klick(list, 0, f.luzifer).startsWith(QStringLiteral("Luzifer in ")));
        }
        MVMOD2::Set_Luzifer_Quelle(nullptr);
    }
    QFile::remove(luz);
    MVMOD2::Sonderpunkte_Neustart();
}

TEST_F(HotspotTest, SolarReturnAddsTheRadixPartsAndMarksRepeatedMainAspects) {
    Horoskop_akt.Typ_ID(Art::SOL);
    Horoskop_akt.New_Horoskop();
    clHoroskop* radix = Horoskop_akt.ReferenzHoroskop(1);
    ASSERT_NE(radix, nullptr);
    radix->Typ_ID(Art::RAD);
    // Equal houses from the AC; the solar return's Sun stands in its ninth house, the radix Sun
    // on the radix's fourth cusp.
    auto fuellen = [](clHoroskop& h, double sonne, double mond, double ac) {
        h.Haeusersystem_ID(System::EQU);
        for (int k = 1; k <= 12; ++k) h.Haus_Laenge(k, std::fmod(ac + 30.0 * (k - 1), 360.0));
        h.Planet_Laenge(1, sonne);
        h.Planet_Speed(1, 1.0);
        h.Planet_Laenge(2, mond);
        h.Planet_Speed(2, 13.0);
        h.Planet_Laenge(15, ac);
        h.Planet_Laenge(16, std::fmod(ac + 270.0, 360.0));
    };
    fuellen(*radix, 100.0, 190.0, 10.0);
    fuellen(Horoskop_akt, 100.5, 280.0, 200.0);
    Config_Horoskopart.Find_ID(Art::SOL);
    const long opp = aspekt("OPP"), qua = aspekt("QUA"), kon = aspekt("KON"), sex = aspekt("SEX");
    long neben = 0;  // an aspect that is no main aspect
    for (long id = 1; id <= Config_Aspekte.Anzahl() && !neben; ++id)
        if (Config_Aspekte.Find_ID(id) && !Config_Aspekte.Name_kurz().startsWith("SP") &&
            !Config_Aspekte.IsMainaspekt_Id(id))
            neben = id;
    ASSERT_GT(neben, 0);
    for (long id : {opp, qua, kon, sex, neben}) {
        Config_Horoskopart.Aspekt_Aktiv(id, true);
        Config_Horoskopart.Aspekt_Orbis_set(id, 100);
    }
    Horoskop_akt.Asp_Clear();
    radix->Asp_Clear();
    Horoskop_akt.Add_Aspekt(1, 2, opp, 0.0f, false);  // radix: a square, main as well
    radix->Add_Aspekt(1, 2, qua, 0.0f, false);
    Horoskop_akt.Add_Aspekt(1, 15, kon, 0.5f, false);  // radix: a square with the AC
    radix->Add_Aspekt(1, 15, qua, 0.0f, false);
    Horoskop_akt.Add_Aspekt(2, 15, sex, 0.5f, false);  // radix: nothing
    Horoskop_akt.Add_Aspekt(2, 16, kon, 0.5f, false);  // radix: a minor aspect only
    radix->Add_Aspekt(2, 16, neben, 0.0f, false);

    ASSERT_TRUE(texts::Hotspots_bauen(list, W, H, texts::HotspotTexte{}));
    ASSERT_EQ(messages.count(), 0) << messages.last().text.toStdString();
    const std::vector<Gelesen> alle = lesen(list);
    auto finde = [&alle](const QString& ende) {
        for (const Gelesen& g : alle)
            if (g.key.endsWith(ende) || g.key.startsWith(ende)) return g;
        return Gelesen{};
    };
    const Gelesen sonne = finde("Sonne 4");
    EXPECT_EQ(sonne.key, "Sonne 4|Sonne H9|REF Sonne 4|REF Sonne H4");
    EXPECT_EQ(sonne.sort, 100);
    EXPECT_EQ(sonne.beschreibung, "Sonne in Krebs, Haus 4") << "the radix position";
    EXPECT_EQ(klick(list, 0, 1), "Sonne in Krebs,10°00'");
    EXPECT_EQ(finde("Aszendent 7").sort, 150);

    const Gelesen sm = finde("]Sonne Mond");
    EXPECT_EQ(sm.key, "[RR_QUA ][RR_SPAN ][RR_ASP ][OPP ][SPAN ][ASP ][]Sonne Mond");
    EXPECT_EQ(sm.sort, 1000 + qua);
    EXPECT_EQ(sm.beschreibung, "Quadrat Sonne  - Mond; Wiederholung vom Radix");
    EXPECT_EQ(klick(list, 1, 2), "Opposition, 0,0; Wiederholung vom Radix");

    const Gelesen sa = finde("]Sonne Aszendent");
    EXPECT_EQ(sa.key, "[RR_QUA ][RR_SPAN ][RR_ASP ][KON ][HARM ][ASP ][]Sonne Aszendent");
    EXPECT_EQ(sa.sort, qua + 500);
    EXPECT_EQ(finde("]Mond Aszendent").sort, sex + 150);
    const Gelesen mm = finde("]Mond Medium Coeli");
    EXPECT_EQ(mm.key, "[KON ][HARM ][ASP ][]Mond Medium Coeli") << "no repetition of a minor radix aspect";
    EXPECT_EQ(mm.sort, 200 + kon);
}

TEST_F(HotspotTest, EnglishKeysAndAChartWithoutCusps) {
    muenchen1985();
    setEnglish(true);
    ASSERT_TRUE(texts::Hotspots_bauen(list, W, H, texts::HotspotTexte::aktuell()));
    std::vector<Gelesen> alle = lesen(list);
    EXPECT_EQ(alle[0].key, "Sun 4|Sun H10");
    EXPECT_EQ(alle[0].beschreibung, "Sun in Cancer, house 10");
    EXPECT_EQ(alle[31].key, "[KON ][HARM ][ASP ][]Sun Mars");
    EXPECT_EQ(klick(list, 0, 6), "Jupiter in Aquarius,14°31' retrograde");
    EXPECT_EQ(klick(list, 1, 5), "Conjunction, 0,8, rising");

    setEnglish(false);
    Horoskop_akt.Haeusersystem_ID(0);
    ASSERT_TRUE(texts::Hotspots_bauen(list, W, H, texts::HotspotTexte::aktuell()));
    alle = lesen(list);
    EXPECT_EQ(alle[0].key, "Sonne 4");
    EXPECT_EQ(alle[0].beschreibung, "Sonne in Krebs, Haus 0");
}

TEST_F(HotspotTest, ListWithoutDrawingEqualsThePanelsList) {
    muenchen1985();
    texts::DatenZeichnung z;
    Bilder b;
    b.update(z);
    ASSERT_TRUE(texts::Hotspots_bauen(list, W, H, texts::HotspotTexte{}));
    const std::vector<Gelesen> panel = lesen(z.Hotspot_List()), rein = lesen(list);
    ASSERT_EQ(panel.size(), rein.size());
    for (size_t i = 0; i < panel.size(); ++i) {
        EXPECT_EQ(panel[i].key, rein[i].key);
        EXPECT_EQ(panel[i].sort, rein[i].sort);
        EXPECT_EQ(panel[i].beschreibung, rein[i].beschreibung);
    }
}

}  // namespace
}  // namespace morvalen::testing
