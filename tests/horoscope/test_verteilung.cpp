// The distribution of a chart: weights by sign, quadrant and house, and the percentage tables.
#include <array>

#include "HoroskopFixture.h"

using namespace morvalen::testing;

namespace {

using Verteilung = HoroskopTest;

// Sign-side and house-side weights of Horoskop_akt by group.
std::array<float, 14> zeichen() {
    std::array<float, 14> w{};
    for (int g = 1; g <= 13; ++g) w[g] = Horoskop_akt.GewichtungZeichen(g, false);
    return w;
}
std::array<float, 10> haus() {
    std::array<float, 10> w{};
    for (int g = 1; g <= 9; ++g) w[g] = Horoskop_akt.GewichtungHaus(g);
    return w;
}

// ---- Percentages ---------------------------------------------------------------------------

struct Prozent {
    float el[4][3], qu[3][3], yy[2][3], quad[4];
};

Prozent prozent() {
    Prozent p{};
    COMMON::Rechnen_Verteilung_Prozent(p.el, p.qu, p.yy, p.quad);
    return p;
}

TEST_F(Verteilung, ElementPercentagesAddUpToAHundredByCorrectingTheFirstRows) {
    struct Fall {
        float gewicht[4];
        float erwartet[4];
    } faelle[] = {
        {{1, 1, 1, 5}, {11, 13, 13, 63}},  // rounded 13 13 13 63 (102): Feuer takes the difference
        {{1, 2, 5, 0}, {12, 25, 63, 0}},   // 101
        {{0, 1, 2, 5}, {0, 12, 25, 63}},   // Feuer would be -1: raised to 0, Erde gives one
        {{0, 0, 3, 5}, {0, 0, 37, 63}},    // the correction passes down two rows
        {{2, 1, 0, 0}, {67, 33, 0, 0}},    // already 100
        {{1, 0, 0, 0}, {100, 0, 0, 0}},    //
        {{0, 0, 0, 0}, {0, 0, 0, 0}},      // nothing to share out: no 100 out of nothing
    };
    for (const Fall& f : faelle) {
        Reset_Horoskop_akt();
        for (int g = 1; g <= 4; ++g) Horoskop_akt.GewichtungZeichen(g, false, f.gewicht[g - 1]);
        const Prozent p = prozent();
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(p.el[r][0], f.erwartet[r]) << "row " << r << " of " << f.gewicht[0] << "," << f.gewicht[1] << ","
                                                 << f.gewicht[2] << "," << f.gewicht[3];
            EXPECT_EQ(p.el[r][1], 0) << r;              // no house weights
            EXPECT_EQ(p.el[r][2], f.erwartet[r]) << r;  // so the combined column is the sign column
        }
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Verteilung, QualitiesPolarityAndQuadrantsAreCorrectedTheSameWay) {
    Horoskop_akt.Haeusersystem_ID(System::PLA);
    const float zeichenGewichte[14] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 1, 1, 1, 5};  // groups 5..13
    for (int g = 5; g <= 13; ++g) Horoskop_akt.GewichtungZeichen(g, false, zeichenGewichte[g]);
    const float hausGewichte[10] = {0, 0, 0, 0, 0, 0, 2, 2, 1, 1};  // groups 6..9
    for (int g = 6; g <= 9; ++g) Horoskop_akt.GewichtungHaus(g, hausGewichte[g]);
    const Prozent p = prozent();
    const float qualitaeten[3][3] = {{34, 0, 14}, {33, 50, 43}, {33, 50, 43}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(p.qu[r][c], qualitaeten[r][c]) << r << "," << c;
    const float yangYin[2][3] = {{33, 50, 40}, {67, 50, 60}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(p.yy[r][c], yangYin[r][c]) << r << "," << c;
    const float quadranten[4] = {11, 13, 13, 63};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(p.quad[r], quadranten[r]) << r;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(p.el[r][c], 0) << r << "," << c;  // all weights 0
}

// ---- Weights -------------------------------------------------------------------------------

// Shipped weights: Sun 4 in its sign and 4 in its house.
TEST_F(Verteilung, APointCountsInTheSignItsSinglePrecisionLongitudeFallsIn) {
    struct Fall {
        double laenge;
        int feuer_erde;  // 1 fire (Aries), 2 earth (Taurus)
    } faelle[] = {
        {29.99, 1},       {30.0, 2}, {29.9999999, 2},  // 30 in single precision
        {359.9999999, 1},                              // 360 in single precision: 0 Aries
        {0.0001, 1},
    };
    for (const Fall& f : faelle) {
        Reset_Horoskop_akt();
        Horoskop_akt.Typ_ID(Art::RAD);
        Horoskop_akt.Planet_Laenge(Punkt::SON, f.laenge);
        COMMON::Rechnen_Verteilung(Horoskop_akt);
        const auto w = zeichen();
        std::array<float, 14> erwartet{};
        if (f.feuer_erde == 1) {
            erwartet[1] = erwartet[5] = erwartet[8] = 4;  // Feuer, Kardinal, Yang
        } else {
            erwartet[2] = erwartet[6] = erwartet[9] = 4;  // Erde, Fix, Yin
        }
        EXPECT_EQ(w, erwartet) << f.laenge;
        EXPECT_EQ(haus(), (std::array<float, 10>{})) << "a chart without houses";
    }
}

// Cusps every 30 degrees from 0 Aries: the MC (cusp 10) at 270, quadrant 2 from the IC (90) to
// the descendant (180); house 4 from 90 to 120.
class VerteilungMitHaeusern : public Verteilung {
protected:
    void SetUp() override {
        Verteilung::SetUp();
        Horoskop_akt.Typ_ID(Art::RAD);
        Horoskop_akt.Haeusersystem_ID(System::PLA);
        for (int i = 1; i <= 12; ++i) Horoskop_akt.Haus_Laenge(i, (i - 1) * 30.0);
    }
};

TEST_F(VerteilungMitHaeusern, AQuadrantTakesTheSignWeightAndAHouseTheHouseWeight) {
    Config_Gewichtung.Planet_Zeichen(Punkt::MAR, 2);
    Config_Gewichtung.Planet_Haus(Punkt::MAR, 3);
    Horoskop_akt.Planet_Laenge(Punkt::MAR, 100.0);  // Cancer, quadrant 2, house 4
    COMMON::Rechnen_Verteilung(Horoskop_akt);
    std::array<float, 14> z{};
    z[4] = z[5] = z[9] = 2;  // Wasser, Kardinal, Yin
    z[11] = 2;               // quadrant 2
    EXPECT_EQ(zeichen(), z);
    std::array<float, 10> h{};
    h[4] = h[5] = h[9] = 3;  // house 4: the same groups
    EXPECT_EQ(haus(), h);
    EXPECT_EQ(Horoskop_akt.GewichtungZeichen(4, true), 5.0f);
}

TEST_F(VerteilungMitHaeusern, TheAxesCountInTheirSignsOnly) {
    Config_Gewichtung.Planet_Haus(Punkt::AC, 5);   // would show if the AC counted in a house
    Horoskop_akt.Planet_Laenge(Punkt::AC, 10.0);   // Aries: AC weight 4
    Horoskop_akt.Planet_Laenge(Punkt::MC, 280.0);  // Capricorn: MC weight 2
    COMMON::Rechnen_Verteilung(Horoskop_akt);
    std::array<float, 14> z{};
    z[1] = 4;      // Feuer
    z[2] = 2;      // Erde
    z[5] = 4 + 2;  // Kardinal
    z[8] = 4;      // Yang
    z[9] = 2;      // Yin
    EXPECT_EQ(zeichen(), z);
    EXPECT_EQ(haus(), (std::array<float, 10>{}));
}

TEST_F(VerteilungMitHaeusern, HousesThatCouldNotBeComputedGiveNoHouseOrQuadrantWeights) {
    for (long system : {0L, System::PLA}) {
        Horoskop_akt.Haeusersystem_ID(system);
        if (system) Horoskop_akt.Haus_Laenge(1, -1.0);  // the marker of a polar chart
        Horoskop_akt.Planet_Laenge(Punkt::SON, 100.0);
        COMMON::Rechnen_Verteilung(Horoskop_akt);
        std::array<float, 14> z{};
        z[4] = z[5] = z[9] = 4;
        EXPECT_EQ(zeichen(), z) << system;
        EXPECT_EQ(haus(), (std::array<float, 10>{})) << system;
    }
}

// The AC and MC of a chart without houses keep what an earlier computation left there: they
// weigh in no sign, in no system and beyond the polar circle alike.
TEST_F(VerteilungMitHaeusern, TheAxesOfAChartWithoutHousesWeighNothing) {
    for (long system : {0L, System::PLA}) {
        Horoskop_akt.Planet_Laenge(Punkt::AC, 10.0);
        Horoskop_akt.Planet_Laenge(Punkt::MC, 280.0);
        Horoskop_akt.Haeusersystem_ID(system);
        if (system) Horoskop_akt.Haus_Laenge(1, -1.0);
        Horoskop_akt.Planet_Laenge(Punkt::SON, 100.0);
        COMMON::Rechnen_Verteilung(Horoskop_akt);
        std::array<float, 14> z{};
        z[4] = z[5] = z[9] = 4;  // the Sun alone
        EXPECT_EQ(zeichen(), z) << system;
    }
}

}  // namespace
