// The energy relationships of a chart whose every link is known by hand: which pairs of fields
// are kept, with which constellations, in which order, and that each constellation is weighed
// with the value of the right cell of the energy system (first field first).
#include <gtest/gtest.h>

#include "AnsichtenFixture.h"
#include "analysis/Energie.h"

namespace morvalen::testing {
namespace {

using analysis::Energie_calc_array;
using analysis::Energie_Paar;

// The constellations of one pair, by the initials of the record's items.
enum Glied : unsigned {
    H1Z2 = 1,     // ruler of the first field in the second sign
    H2Z1 = 2,     // ruler of the second field in the first sign
    H1H2 = 4,     // ruler of the first field in the second house
    H2H1 = 8,     // ruler of the second field in the first house
    HH1H2 = 16,   // ruler of the sign on the first cusp in the second house
    HH2H1 = 32,   // ruler of the sign on the second cusp in the first house
    Hs1Z2 = 64,   // first cusp in the second sign
    Hs2Z1 = 128,  // second cusp in the first sign
    ASP = 256,    // the rulers' square
    SPI = 512,    // the rulers' mirror point
};

struct Erwartet {
    int i, j;
    unsigned glieder;
};

Energie_Paar paar(const Erwartet& e, long quadrat, int summe) {
    Energie_Paar p;
    p.Zeichen1 = static_cast<std::uint8_t>(e.i);
    p.Zeichen2 = static_cast<std::uint8_t>(e.j);
    p.Summe = summe;
    p.Herrscher1_in_Zeichen2 = (e.glieder & H1Z2) != 0;
    p.Herrscher2_in_Zeichen1 = (e.glieder & H2Z1) != 0;
    p.Herrscher1_in_Haus2 = (e.glieder & H1H2) != 0;
    p.Herrscher2_in_Haus1 = (e.glieder & H2H1) != 0;
    p.Hausherrscher1_in_Haus2 = (e.glieder & HH1H2) != 0;
    p.Hausherrscher2_in_Haus1 = (e.glieder & HH2H1) != 0;
    p.Haus1_in_Zeichen2 = (e.glieder & Hs1Z2) != 0;
    p.Haus2_in_Zeichen1 = (e.glieder & Hs2Z1) != 0;
    p.Herrscher_Aspekt = (e.glieder & ASP) ? static_cast<std::uint8_t>(quadrat) : 0;
    p.Herrscher_Spiegelpunkt = (e.glieder & SPI) ? static_cast<std::uint8_t>(AnsichtenTest::konjunktion()) : 0;
    return p;
}

std::string zeigen(const std::vector<Energie_Paar>& v) {
    std::string s;
    for (const Energie_Paar& p : v)
        s += "(" + std::to_string(p.Zeichen1) + "," + std::to_string(p.Zeichen2) + ")=" + std::to_string(p.Summe) + " ";
    return s;
}

// Rulers: 1 Mars, 2 and 7 Venus, 3 and 6 Mercury, 4 the Moon, 5 the Sun, 8 Pluto, 9 Jupiter,
// 10 Saturn, 11 Uranus, 12 Neptune. Only the Sun, the Moon, Venus and Mars are active.
class EnergieRechnung : public AnsichtenTest {};

TEST_F(EnergieRechnung, ChartWithoutHousesKeepsTheSignAndAspectLinksStrongestFirst) {
    vierPunkte(false);
    // (1,2): Mars (ruler of 1) in Taurus, Venus (ruler of 2) in Aries, and their square:
    //        2 + 2 + 3 = 7.
    // (1,7): Venus rules Libra too and stands in Aries; the square again: 2 + 3 = 5.
    // (4,5): the Sun (ruler of 5) in Cancer; the Sun-Moon mirror point counts as the
    //        conjunction: 2 + 3 = 5. It was found under (Sun, Moon), the order of the fields'
    //        rulers reversed.
    // (4,7): the Moon (ruler of 4) in Libra: 2.
    // (2,7) share their ruler: no aspect and nothing else, so the pair is not kept.
    const std::vector<Erwartet> erwartet = {
        {1, 2, H1Z2 | H2Z1 | ASP}, {1, 7, H2Z1 | ASP}, {4, 5, H2Z1 | SPI}, {4, 7, H1Z2}};
    const int summen[] = {7, 5, 5, 2};
    const auto paare = Energie_calc_array(Horoskop_akt, Config_Energie);
    ASSERT_EQ(paare.size(), erwartet.size()) << zeigen(paare);
    for (size_t k = 0; k < paare.size(); ++k)
        EXPECT_EQ(paare[k], paar(erwartet[k], quadrat(), summen[k])) << k << ": " << zeigen(paare);
    EXPECT_EQ(messages.count(), 0);
}

// The same chart with houses. Field by field:
//   Mars (1) in house 1: its own field, no link. Venus (2, 7) in house 12: (2,12) and (7,12).
//   The Moon (4) in house 7: (4,7). The Sun (5) in house 4: (4,5), second ruler in first house.
//   Cusp 3 in Cancer: (3,4) first cusp in second sign; the ruler of Cancer, the Moon, stands in
//   house 7, so (3,7) gets the ruler of the sign on the first cusp in the second house, as does
//   (4,7) through cusp 4. Cusp 2 (Taurus) and cusp 7 (Libra): Venus in house 12 links (2,12) and
//   (7,12) a second time; cusp 5 (Leo): the Sun in house 4 links (4,5) a second time.
const std::vector<Erwartet> kMitHaeusern = {
    {1, 2, H1Z2 | H2Z1 | ASP},         {1, 7, H2Z1 | ASP},          {2, 12, H1H2 | HH1H2}, {3, 4, Hs1Z2}, {3, 7, HH1H2},
    {4, 5, H2Z1 | H2H1 | HH2H1 | SPI}, {4, 7, H1Z2 | H1H2 | HH1H2}, {7, 12, H1H2 | HH1H2}};

// The total of a pair under the weights of a system, from the rules: each constellation with
// its cell, first field first.
using Zelle = std::function<int(int, int)>;
int summe(const Erwartet& e, const Zelle& zeichen, const Zelle& haus, const Zelle& herrscher, const Zelle& spitze,
          const std::function<int(int, int, long)>& aspekt, long quadratId) {
    const int i = e.i, j = e.j;
    int s = 0;
    if (e.glieder & H1Z2) s += zeichen(i, j);
    if (e.glieder & H2Z1) s += zeichen(j, i);
    if (e.glieder & H1H2) s += haus(i, j);
    if (e.glieder & H2H1) s += haus(j, i);
    if (e.glieder & HH1H2) s += herrscher(i, j);
    if (e.glieder & HH2H1) s += herrscher(j, i);
    if (e.glieder & Hs1Z2) s += spitze(i, j);
    if (e.glieder & Hs2Z1) s += spitze(j, i);
    if (e.glieder & ASP) s += aspekt(i, j, quadratId);
    if (e.glieder & SPI) s += aspekt(i, j, AnsichtenTest::konjunktion());
    return s;
}

TEST_F(EnergieRechnung, ChartWithHousesUnderSystem123) {
    vierPunkte(true);
    // (4,5): Sun in Cancer 2, Sun in house 4 2, ruler of Leo in house 4 1, mirror point 3 = 8.
    // (1,2): 7 as without houses (Mars stands in house 1, Venus in house 12).
    // (1,7) and (4,7) both 5 keep their field order: (1,7) first. (4,7): Moon in Libra 2,
    // in house 7 2, ruler of Cancer on cusp 4 in house 7 1.
    // (2,12) and (7,12): Venus in house 12 2, ruler of the cusp's sign in house 12 1 = 3.
    // (3,4): cusp 3 in Cancer 1; (3,7): the Moon, ruler of cusp 3's sign, in house 7: 1.
    const std::vector<std::pair<int, int>> reihe = {{4, 5}, {1, 2}, {1, 7}, {4, 7}, {2, 12}, {7, 12}, {3, 4}, {3, 7}};
    const int summen[] = {8, 7, 5, 5, 3, 3, 1, 1};
    const auto paare = Energie_calc_array(Horoskop_akt, Config_Energie);
    ASSERT_EQ(paare.size(), reihe.size()) << zeigen(paare);
    for (size_t k = 0; k < paare.size(); ++k) {
        const auto e = std::find_if(kMitHaeusern.begin(), kMitHaeusern.end(),
                                    [&](const Erwartet& x) { return x.i == reihe[k].first && x.j == reihe[k].second; });
        ASSERT_NE(e, kMitHaeusern.end());
        auto zwei = [](int, int) { return 2; };
        auto eins = [](int, int) { return 1; };
        EXPECT_EQ(summe(
                      *e, zwei, zwei, eins, eins, [](int, int, long) { return 3; }, quadrat()),
                  summen[k]);
        EXPECT_EQ(paare[k], paar(*e, quadrat(), summen[k])) << k << ": " << zeigen(paare);
    }
}

TEST_F(EnergieRechnung, StoredSystemWeighsEachConstellationByItsOwnCellFirstFieldFirst) {
    // A system whose every cell differs from its mirror cell, so that an exchanged argument
    // shows in the total.
    auto zeichen = [](int a, int b) { return a * 13 + b; };
    auto haus = [](int a, int b) { return a + b * 13; };
    auto herrscher = [](int a, int b) { return a * 3 + b; };
    auto spitze = [](int a, int b) { return 100 + a + b * 3; };
    const long q = quadrat(), k = konjunktion();
    auto aspekt = [q](int a, int b, long c) { return a * 10 + b + (c == q ? 120 : 0); };
    QSqlDatabase dbh = db::handle(db::DB_Horoskop);
    ASSERT_TRUE(dbh.transaction());
    run(QStringLiteral("INSERT INTO C_Energie_Def (Energie_ID, Name) VALUES (9, 'Versuch')"));
    for (int a = 1; a <= 12; ++a)
        for (int b = 1; b <= 12; ++b) {
            run(QStringLiteral("INSERT INTO C_Energie_Planet VALUES (9, ?, ?, ?, ?)"),
                {a, b, zeichen(a, b), haus(a, b)});
            run(QStringLiteral("INSERT INTO C_Energie_Herrscher VALUES (9, ?, ?, ?)"), {a, b, herrscher(a, b)});
            run(QStringLiteral("INSERT INTO C_Energie_Haus VALUES (9, ?, ?, ?)"), {a, b, spitze(a, b)});
            for (long c : {q, k})
                run(QStringLiteral("INSERT INTO C_Energie_Aspekt VALUES (9, ?, ?, ?, ?)"),
                    {a, b, QVariant::fromValue<qlonglong>(c), aspekt(a, b, c)});
        }
    ASSERT_TRUE(dbh.commit());
    Config_Energie.Energie_Art = 9;
    vierPunkte(true);

    std::vector<Energie_Paar> erwartet;
    for (const Erwartet& e : kMitHaeusern)
        erwartet.push_back(paar(e, q, summe(e, zeichen, haus, herrscher, spitze, aspekt, q)));
    // Worked by hand: (1,2) = Planet_Zeichen(1,2) 15 + Planet_Zeichen(2,1) 27 + Aspekt(1,2,square)
    // 132 = 174; (4,5) = Planet_Zeichen(5,4) 69 + Planet_Haus(5,4) 57 + Herrscher(5,4) 19 +
    // Aspekt(4,5,conjunction) 45 = 190, now the strongest; (3,4) = Haus(3,4) 115.
    EXPECT_EQ(erwartet[0].Summe, 174);
    EXPECT_EQ(erwartet[5].Summe, 190);
    EXPECT_EQ(erwartet[3].Summe, 115);
    std::stable_sort(erwartet.begin(), erwartet.end(),
                     [](const Energie_Paar& a, const Energie_Paar& b) { return a.Summe > b.Summe; });
    const auto paare = Energie_calc_array(Horoskop_akt, Config_Energie);
    EXPECT_EQ(paare, erwartet) << zeigen(paare) << " / " << zeigen(erwartet);
    EXPECT_EQ(messages.count(), 0) << messages.last().text.toStdString();
}

TEST_F(EnergieRechnung, NothingActiveAndNoHousesKeepsNoPair) {
    Reset_Horoskop_akt();
    Horoskop_akt.Typ_ID(art("RAD"));
    Horoskop_akt.Haeusersystem_ID(0);
    EXPECT_TRUE(Energie_calc_array(Horoskop_akt, Config_Energie).empty());
}

// Placidus beyond the polar circle leaves a chart its house system and cusps of -1 (no AC, no
// MC): it has no houses, and its relationships are those of the chart without a house system,
// not of twelve houses in the last sign.
TEST_F(EnergieRechnung, ChartWithoutCuspsCountsAsOneWithoutHouses) {
    muenchenRadix();
    for (int k = 1; k <= 12; ++k) Horoskop_akt.Haus_Laenge(k, -1.0);
    Horoskop_akt.Planet_Laenge(15, -1.0);
    Horoskop_akt.Planet_Laenge(16, -1.0);
    const auto ohneSpitzen = Energie_calc_array(Horoskop_akt, Config_Energie);
    Horoskop_akt.Haeusersystem_ID(0);
    const auto ohneSystem = Energie_calc_array(Horoskop_akt, Config_Energie);
    EXPECT_EQ(ohneSpitzen, ohneSystem) << zeigen(ohneSpitzen) << " / " << zeigen(ohneSystem);
}

TEST_F(EnergieRechnung, EveryPairOfARealChartAtMostOnceInFieldOrderWhenEqual) {
    muenchenRadix();
    const auto paare = Energie_calc_array(Horoskop_akt, Config_Energie);
    ASSERT_FALSE(paare.empty());
    ASSERT_LE(paare.size(), 66u);
    std::set<std::pair<int, int>> gesehen;
    for (size_t k = 0; k < paare.size(); ++k) {
        const Energie_Paar& p = paare[k];
        EXPECT_LT(p.Zeichen1, p.Zeichen2);
        EXPECT_GT(p.Summe, 0);
        EXPECT_TRUE(gesehen.insert({p.Zeichen1, p.Zeichen2}).second);
        if (k > 0) {
            const Energie_Paar& v = paare[k - 1];
            EXPECT_GE(v.Summe, p.Summe);
            if (v.Summe == p.Summe) {
                EXPECT_LT(std::pair(v.Zeichen1, v.Zeichen2), std::pair(p.Zeichen1, p.Zeichen2));
            }
        }
    }
}

}  // namespace
}  // namespace morvalen::testing
