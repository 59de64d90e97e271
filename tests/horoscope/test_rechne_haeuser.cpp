// House cusps of a chart: the four systems, opposite cusps, AC and MC points, no house system,
// an unknown one, a code without a method, polar latitudes and the sign of the longitude.
#include <cmath>

#include "HoroskopFixture.h"
#include "Zufallsgeburten.h"
#include "astro/Haeuser.h"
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

// Tromsø, 3 March 1990: at 07:00 (zone +1) the MC stands below the horizon and the plain
// ascendant formula gives the western horizon point, 181.9 degrees; the ascendant is the point
// rising in the east, 1.9 (a second of sidereal time moves it by a few hundredths there). At 04:10 Koch's MC semi-arc
// exists, but its cusps would run out of order (house 3 358.5 degrees wide): Koch, like Placidus, has no cusps there.
TEST_F(Haeuser, BeyondThePolarCircleTheAscendantRisesInTheEastAndKochHasNoCusps) {
    constexpr float kLaenge = -18.95508f, kBreite = 69.6489f;
    constexpr double kRad = 3.14159265358979 / 180;
    const double sieben = 2400000.5 + MVMOD1::MJD(3, 3, 1990, 6.0);
    for (long system : {System::REG, System::EQU}) {
        const clHoroskop& h = rechne(system, sieben, kLaenge, kBreite);
        EXPECT_NEAR(h.Haus_Laenge(1), 1.90, 0.05) << system;
        EXPECT_NEAR(h.Haus_Laenge(7), 181.90, 0.05) << system;
        EXPECT_EQ(h.Planet_Laenge(Punkt::AC), h.Haus_Laenge(1)) << system;
        EXPECT_EQ(h.Planet_Laenge(Punkt::MC), h.Haus_Laenge(10)) << system;
    }
    EXPECT_NEAR(Horoskop_akt.Haus_Laenge(2), 31.90, 0.05);  // equal houses count from the AC
    // The Regiomontanus division turns with its ascendant, its MC too: the meridian's point above
    // the horizon.
    const clHoroskop& reg = rechne(System::REG, sieben, kLaenge, kBreite);
    const double RAMC7 = MVMOD1::LMST(sieben - 2400000.5, kLaenge) * 15.0;
    const double mc = reg.Haus_Laenge(10) * kRad, eps = 23.45 * kRad, phi = kBreite * kRad;
    const double delta = std::asin(std::sin(eps) * std::sin(mc));
    const double H = RAMC7 * kRad - std::atan2(std::sin(mc) * std::cos(eps), std::cos(mc));
    EXPECT_GT(std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(H), 0);
    EXPECT_EQ(messages.count(), 0);

    const double vier = 2400000.5 + MVMOD1::MJD(3, 3, 1990, 3.0 + 10.0 / 60.0);
    const double RAMC = MVMOD1::LMST(vier - 2400000.5, kLaenge) * 15.0;
    const double T1900 = (vier - 2415020.5) / 36525.0;
    ASSERT_LE(
        std::fabs(std::sin(RAMC * kRad) * std::tan(kBreite * kRad) * std::tan((23.452294 - 0.0130125 * T1900) * kRad)),
        1.0)
        << "the MC's semi-arc exists at this moment";
    const clHoroskop& k = rechne(System::KOC, vier, kLaenge, kBreite);
    EXPECT_EQ(k.Haus_Laenge(1), -1);
    EXPECT_FALSE(k.Planet_aktiv(Punkt::AC));
    EXPECT_FALSE(k.Planet_aktiv(Punkt::MC));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, morvalen::astro::Meldung_Haeuser_polar(false));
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

// The house a point lies in, found without the program's lookup: the twelve arcs from each cusp
// to the next tile the circle once in one direction only (counter-clockwise or clockwise); the
// point lies in exactly one of them. 0 when the arcs tile the circle neither way.
int haus_im_Bogen(double L, const clHoroskop& h) {
    for (int r : {1, -1}) {
        auto bogen = [r](double von, double bis) { return std::fmod(r * (bis - von) + 720.0, 360.0); };
        double summe = 0;
        for (int k = 1; k <= 12; ++k) summe += bogen(h.Haus_Laenge(k), h.Haus_Laenge(k % 12 + 1));
        if (std::fabs(summe - 360.0) > 1e-6) continue;
        for (int k = 1; k <= 12; ++k)
            if (bogen(h.Haus_Laenge(k), L) < bogen(h.Haus_Laenge(k), h.Haus_Laenge(k % 12 + 1))) return k;
    }
    return 0;
}

// Regiomontanus beyond the polar circle runs clockwise for part of the day. The radix of 9 April
// 1992, 01:55:37 zone +1, at 70.2467 N 64.4512 E: the Sun at 19.43 lies in house 12 and the MC on
// cusp 10 in house 10, not twelve points in house 1.
TEST_F(Haeuser, ClockwiseRegiomontanusHousesHoldTheirPoints) {
    const double jd = 2400000.5 + MVMOD1::MJD(9, 4, 1992, 1 + 55 / 60.0 + 37 / 3600.0 - 1);
    clHoroskop& h = Horoskop_akt;
    Reset_Horoskop_akt();
    h.Typ_ID(Art::RAD);
    h.Haeusersystem_ID(System::REG);
    COMMON::Rechne_Planeten(jd, h);
    COMMON::Rechne_Haeuser(jd, -64.4512f, 70.2467f, h);
    const double soll[13] = {0,      332.36, 290.23, 281.09, 275.40, 268.86, 253.38,
                             152.36, 110.23, 101.09, 95.40,  88.86,  73.38};
    for (int k = 1; k <= 12; ++k) EXPECT_NEAR(h.Haus_Laenge(k), soll[k], 0.01) << "cusp " << k;
    int haus = 0;
    MVMOD2::Get_Haus(h.Planet_Laenge(Punkt::SON), h, haus);
    EXPECT_EQ(haus, 12);
    MVMOD2::Get_Haus(h.Planet_Laenge(Punkt::MC), h, haus);
    EXPECT_EQ(haus, 10);
    MVMOD2::Get_Haus(h.Planet_Laenge(Punkt::AC), h, haus);
    EXPECT_EQ(haus, 1);
    int imErsten = 0;
    for (int p = 1; p <= h.Max_Planet(); ++p) {
        if (!h.Planet_aktiv(p)) continue;
        MVMOD2::Get_Haus(h.Planet_Laenge(p), h, haus);
        EXPECT_EQ(haus, haus_im_Bogen(h.Planet_Laenge(p), h)) << "point " << p;
        imErsten += haus == 1;
    }
    EXPECT_LT(imErsten, 4);
}

// Drawn births at every latitude up to 80 degrees north and south, every hour of their day, in
// every system: each point lies in the house whose arc, in the direction the cusps run, holds it,
// and in the quadrant of that house; the middle of each house, where the wheel and the page put
// its number, lies in that house. The clockwise Regiomontanus charts are among them.
TEST_F(Haeuser, EveryPointLiesInTheHouseWhoseArcHoldsIt) {
    std::vector<Zufallsgeburt> geburten = zufallsGeburtenHoch(6);
    for (const Zufallsgeburt& g : zufallsGeburten(2)) geburten.push_back(g);
    int rueckwaerts = 0, geprueft = 0;
    for (const Zufallsgeburt& g : geburten) {
        for (int stunde = 0; stunde < 24; ++stunde) {
            const double jd = MVMOD1::MJD(g.tag, g.monat, g.jahr, stunde + g.zeit.minute() / 60.0) + 2400000.5;
            Reset_Horoskop_akt();
            clHoroskop& h = Horoskop_akt;
            COMMON::Rechne_Planeten(jd, h);
            for (int breite = -80; breite <= 80; breite += 5) {
                const auto phi = static_cast<float>(breite == 0 ? g.breite : breite + 0.37);
                for (long system : {System::PLA, System::KOC, System::REG, System::EQU}) {
                    h.Typ_ID(Art::RAD);
                    h.Haeusersystem_ID(system);
                    COMMON::Rechne_Haeuser(jd, static_cast<float>(g.laenge), phi, h);
                    if (!h.Hat_Haeuser()) continue;
                    SCOPED_TRACE(::testing::Message() << "system " << system << " at " << phi << " on " << g.tag << "."
                                                      << g.monat << "." << g.jahr << " " << stunde << " h");
                    const MVMOD2::Hausspitzen spitzen = MVMOD2::Spitzen_von(h);
                    rueckwaerts += MVMOD2::Haeuser_Richtung(spitzen) < 0;
                    // Where the wheel and the page put the house numbers: inside their house.
                    for (int n = 1; n <= 12; ++n)
                        ASSERT_EQ(haus_im_Bogen(MVMOD2::Haus_Mitte(spitzen, n), h), n) << "middle of house " << n;
                    for (int p = 1; p <= h.Max_Planet(); ++p) {
                        if (!h.Planet_aktiv(p)) continue;
                        const double L = h.Planet_Laenge(p);
                        int haus = 0, quadrant = 0;
                        MVMOD2::Get_Haus(L, h, haus);
                        ASSERT_EQ(haus, haus_im_Bogen(L, h)) << "point " << p << " at " << L;
                        MVMOD2::Get_Quadrant(h.Haus_Laenge(1), h.Haus_Laenge(10), L, quadrant);
                        ASSERT_EQ(quadrant, (haus - 1) / 3 + 1) << "point " << p << " at " << L;
                        ++geprueft;
                    }
                }
            }
        }
    }
    EXPECT_GT(rueckwaerts, 200);  // the clockwise Regiomontanus charts among them
    EXPECT_GT(geprueft, 100000);
}

}  // namespace
