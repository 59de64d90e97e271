// House cusps of a chart: the four systems, opposite cusps, AC and MC points, no house system,
// an unknown one, a code without a method, polar latitudes and the sign of the longitude.
#include <cmath>

#include "HoroskopFixture.h"
#include "astro/MVMOD2.h"
#include "horoscope/HaeuserMeldung.h"

using namespace morvalen::testing;

namespace {

using Haeuser = HoroskopTest;

constexpr double kJD = 2448029.02431;  // 17 May 1990, 12:35 UT
constexpr float kWien_Laenge = -16.3725f, kWien_Breite = 48.2085f;

double gegenueber(double c) { return c + 180.0 > 360.0 ? c - 180.0 : c + 180.0; }

clHoroskop& rechne(long system, double jd = kJD, float laenge = kWien_Laenge, float breite = kWien_Breite) {
    Reset_Horoskop_akt();
    Horoskop_akt.Typ_ID(Art::RAD);
    Horoskop_akt.Haeusersystem_ID(system);
    COMMON::Rechne_Haeuser(jd, laenge, breite, Horoskop_akt);
    return Horoskop_akt;
}

TEST_F(Haeuser, EverySystemGivesTwelveCuspsWithItsAxesAsACAndMC) {
    for (long system : {System::PLA, System::KOC, System::REG, System::EQU}) {
        const clHoroskop& h = rechne(system);
        for (int i = 1; i <= 12; ++i) {
            EXPECT_GE(h.Haus_Laenge(i), 0) << system << " cusp " << i;
            EXPECT_LE(h.Haus_Laenge(i), 360) << system << " cusp " << i;
        }
        const int partner[7] = {0, 10, 11, 12, 1, 2, 3};
        for (int i = 4; i <= 9; ++i)
            EXPECT_NEAR(h.Haus_Laenge(i), gegenueber(h.Haus_Laenge(partner[i - 3])), 1e-9) << system << " cusp " << i;
        EXPECT_EQ(h.Planet_Laenge(Punkt::AC), h.Haus_Laenge(1)) << system;
        EXPECT_EQ(h.Planet_Laenge(Punkt::MC), h.Haus_Laenge(10)) << system;
        EXPECT_TRUE(h.Planet_aktiv(Punkt::AC) && h.Planet_aktiv(Punkt::MC)) << system;
        EXPECT_EQ(h.Planet_Speed(Punkt::AC), 0) << system;  // the axes get no motion
    }
    // Placidus and Regiomontanus share the ascendant and the meridian; the equal system counts
    // every cusp from the ascendant, its cusp 10 being AC + 270 rather than the meridian.
    const double ac = rechne(System::PLA).Haus_Laenge(1), mc = Horoskop_akt.Haus_Laenge(10);
    EXPECT_EQ(rechne(System::REG).Haus_Laenge(1), ac);
    EXPECT_EQ(Horoskop_akt.Haus_Laenge(10), mc);
    const clHoroskop& equ = rechne(System::EQU);
    EXPECT_EQ(equ.Haus_Laenge(1), ac);
    for (int i = 1; i <= 12; ++i)
        EXPECT_NEAR(std::fmod(equ.Haus_Laenge(i) - ac + 720.0, 360.0), (i - 1) * 30.0, 1e-9) << i;
    EXPECT_GT(std::fabs(MVMOD2::Winkel_Differenz(equ.Haus_Laenge(10), mc)), 1.0);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Haeuser, WithoutAHouseSystemAllCuspsAreZeroAndTheAxesStayAsTheyWere) {
    clHoroskop& h = Horoskop_akt;
    for (int i = 1; i <= 12; ++i) h.Haus_Laenge(i, 17.0 * i);
    h.Planet_Laenge(Punkt::AC, 123.0);
    h.Planet_Laenge(Punkt::MC, 33.0);
    h.Haeusersystem_ID(0);
    COMMON::Rechne_Haeuser(kJD, kWien_Laenge, kWien_Breite, h);
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(h.Haus_Laenge(i), 0) << i;
    EXPECT_EQ(h.Planet_Laenge(Punkt::AC), 123.0);
    EXPECT_EQ(h.Planet_Laenge(Punkt::MC), 33.0);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Haeuser, AnUnknownHouseSystemIsReportedAndPlacidusServes) {
    double pla[13];
    const clHoroskop& p = rechne(System::PLA);
    for (int i = 1; i <= 12; ++i) pla[i] = p.Haus_Laenge(i);
    const clHoroskop& h = rechne(99);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Häusersystem nicht gefunden, ID=99"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Fehler in Rechne_Häuser"));
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(h.Haus_Laenge(i), pla[i]) << i;
    EXPECT_EQ(h.Haeusersystem_ID(), 99);
}

TEST_F(Haeuser, ASystemWithoutAMethodMarksTheChartWithoutHouses) {
    exec(QStringLiteral("INSERT INTO \"C_Häusersysteme\" (ID, Name, Name_kurz) VALUES (5, 'Topozentrisch', 'TOP')"));
    const clHoroskop& h = rechne(5);
    for (int i : {1, 2, 3, 10, 11, 12}) EXPECT_EQ(h.Haus_Laenge(i), -1) << i;
    for (int i = 4; i <= 9; ++i) EXPECT_EQ(h.Haus_Laenge(i), 179) << i;
    EXPECT_FALSE(h.Planet_aktiv(Punkt::AC));
    EXPECT_FALSE(h.Planet_aktiv(Punkt::MC));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Haeuser, BeyondThePolarCircleThereAreNoHousesAndTheUserIsToldInHisLanguage) {
    struct Fall {
        long system;
        float breite;
        bool englisch;
        bool haeuser;
    } faelle[] = {
        {System::PLA, 80.0f, false, false}, {System::PLA, -70.0f, true, false}, {System::PLA, 66.6f, true, false},
        {System::EQU, 80.0f, false, true},  {System::REG, 80.0f, false, true},  {System::PLA, 66.0f, false, true},
    };
    for (const Fall& f : faelle) {
        Config_Parameter.PSingle(Par_Sprache, f.englisch ? 2.0f : 1.0f);
        messages.clear();
        const clHoroskop& h = rechne(f.system, kJD, kWien_Laenge, f.breite);
        EXPECT_EQ(h.Haus_Laenge(1) >= 0, f.haeuser) << f.system << " at " << f.breite;
        EXPECT_EQ(h.Planet_aktiv(Punkt::AC), f.haeuser) << f.system << " at " << f.breite;
        if (f.haeuser) {
            EXPECT_EQ(messages.count(), 0);
        } else {
            ASSERT_EQ(messages.count(), 1) << f.system << " at " << f.breite;
            EXPECT_EQ(messages.last().text, morvalen::astro::Meldung_Haeuser_polar(f.englisch));
        }
    }
}

// Geographic longitude counts west positive: a place 16 degrees east has the sidereal time that
// Greenwich reaches 16/360.9856 of a day later, and so the same cusps.
TEST_F(Haeuser, EastOfGreenwichIsNegativeAndAdvancesTheSiderealTime) {
    const double jd_spaeter = kJD + 16.0 / 360.98564736629;
    for (long system : {System::PLA, System::KOC}) {
        double ost[13];
        const clHoroskop& h = rechne(system, kJD, -16.0f, kWien_Breite);
        for (int i = 1; i <= 12; ++i) ost[i] = h.Haus_Laenge(i);
        const clHoroskop& g = rechne(system, jd_spaeter, 0.0f, kWien_Breite);
        for (int i = 1; i <= 12; ++i)
            EXPECT_NEAR(MVMOD2::Winkel_Differenz(g.Haus_Laenge(i), ost[i]), 0, 0.001) << system << " cusp " << i;
    }
}

}  // namespace
