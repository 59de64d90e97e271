// The derived charts on real horoscope objects: progressed date, direction with its houses, solar
// return, combin, composite, horizon chart, the lunation table and the lunar-phase return.
#include <cmath>

#include "HoroskopFixture.h"
#include "astro/Bodies.h"
#include "astro/Haeuser.h"
#include "astro/MVMOD1.h"
#include "astro/MVMOD2.h"
#include "horoscope/DerivedCharts.h"

#ifdef MORVALEN_HAVE_SWE
#include "Swe.h"
#endif

using namespace morvalen::testing;
using namespace morvalen::horoscope;

namespace {

using namespace morvalen::testing::Art;
constexpr int SON = Punkt::SON, MON = Punkt::MON, LUZ = Punkt::LUZ, CHI = Punkt::CHI, AC = Punkt::AC, MC = Punkt::MC;

class Abgeleitet : public HoroskopTest {
protected:
    // Makes Horoskop_akt a new chart of the kind with n newly stored references; ref(r) gives
    // reference r for the test to fill.
    void neu(long kind, int n) {
        Horoskop_akt.Typ_ID(kind);
        Horoskop_akt.New_Horoskop();
        for (int r = 1; r <= n; ++r) {
            ++naechste_id_;
            storeChart(naechste_id_, Art::RAD, QStringLiteral("Glied %1").arg(naechste_id_));
            Horoskop_akt.Add_Referenz(naechste_id_, false);
        }
        ASSERT_EQ(Horoskop_akt.Max_Referenzhoroskop(), n);
        messages.clear();
    }
    static clHoroskop& ref(int r) { return *Horoskop_akt.ReferenzHoroskop(r); }
    // A member with Placidus houses whose cusp 10 is mc (cusp 1 at mc + 90).
    static void mitHaeusern(clHoroskop& h, double mc) {
        h.Haeusersystem_ID(System::PLA);
        h.Haus_Laenge(1, std::fmod(mc + 90, 360));
        h.Haus_Laenge(10, mc);
    }
    long naechste_id_ = 100;

    // Birth data of a reference (local clock time) with its Sun as the series give it.
    static void geburt(clHoroskop& h, int d, int m, int y, QTime zeit, float zone, int sz) {
        if (h.Typ_ID() == 0) h.Typ_ID(Art::RAD);
        h.Tag(d);
        h.Monat(m);
        h.Jahr(y);
        h.zeit(zeit);
        h.Zeitzone(zone);
        h.Sommerzeit(sz);
        h.Planet_Laenge(SON, sonne(UT_JD(d, m, y, Uhrzeit_Stunden(zeit), zone, sz)));
    }
};

TEST_F(Abgeleitet, ProgressedDateFromTheRadixMomentInUT) {
    neu(Art::PRO, 1);
    // Born 01:30 in zone +2: the radix moment is 23:30 UT of the day before.
    geburt(ref(1), 15, 6, 1990, QTime(1, 30), 2, 0);
    const double radix = jd(14, 6, 1990, 23.5);
    const double jahr = 365.25636042;
    struct Fall {
        const char* richtung;
        double jd, erwartet;
    };
    const Fall faelle[] = {
        {"progressiv", radix, radix},
        {"progressiv", radix + 30 * jahr, radix + 30},
        {"regressiv", radix + 30 * jahr, radix - 30},
        {"Progressiv", radix + jahr, radix - 1},
    };
    for (const Fall& f : faelle) {
        Horoskop_akt.Ort(QString::fromLatin1(f.richtung));
        double t = f.jd;
        Horoskop_akt.Rechne_Progressivdatum(t);
        EXPECT_NEAR(t, f.erwartet, 1e-7) << f.richtung;
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Abgeleitet, DirectionMovesEveryPointByTheSolarArc) {
    // At this moment the Sun stands near 10 degrees, so arcs of +-20 cross 0 Aries.
    const double t = jd(31, 3, 2000, 0);
    const double L = sonne(t);
    struct Fall {
        double radix_sonne, bogen;
    };
    const Fall faelle[] = {
        {L - 20 + 360, 20},  // radix Sun about 350, Sun now about 10
        {L + 20, -20},
        {L + 180, -180},  // half a circle counts as -180
        {L, 0},
    };
    for (const Fall& f : faelle) {
        neu(DIR, 1);
        clHoroskop& radix = ref(1);
        setPoints(radix, {{SON, MVMOD2::Norm_360_Int(f.radix_sonne), 1.0}, {MON, 355, 13}, {Punkt::MER, 5, 1}});
        radix.Planet_Laenge(LUZ, -1);  // no data for Luzifer at birth
        radix.Planet_Laenge(AC, 123.0);
        double bogen = 0;
        COMMON::Rechne_Direktion(t, bogen);
        EXPECT_NEAR(bogen, f.bogen, 1e-9) << f.radix_sonne;
        EXPECT_NEAR(Horoskop_akt.Planet_Laenge(MON), MVMOD2::Norm_360_Int(355 + f.bogen), 1e-9);
        EXPECT_NEAR(Horoskop_akt.Planet_Laenge(Punkt::MER), MVMOD2::Norm_360_Int(5 + f.bogen), 1e-9);
        EXPECT_NEAR(abstand(Horoskop_akt.Planet_Laenge(SON), L), 0, 1e-9);
        for (int id : {SON, MON, Punkt::MER}) EXPECT_EQ(Horoskop_akt.Planet_Speed(id), bogen);
        EXPECT_FALSE(Horoskop_akt.Planet_aktiv(LUZ));    // never placed at the arc itself
        EXPECT_EQ(Horoskop_akt.Planet_Laenge(AC), 0.0);  // left to the directed houses
    }
    // The two edge cases of the direction itself: 355 + 20 and 5 - 20.
    EXPECT_DOUBLE_EQ(Dirigiere(355, 20), 15);
    EXPECT_DOUBLE_EQ(Dirigiere(5, -20), 345);
}

// A point the radix lacks reads 0 there; the direction leaves it out rather than putting it at
// the arc itself: a point the radix never had, Luzifer where the radix's kind has it off (the
// direction's own kind on), and Chiron outside its table.
TEST_F(Abgeleitet, DirectionLeavesOutThePointsTheRadixLacks) {
    const double t = jd(31, 3, 2000, 0);
    exec(
        QStringLiteral("UPDATE C_Horoskop_Arten_Planeten SET Aktiv = 1 WHERE Horoskop_Art_ID = 10 AND Planet_ID = 13"));
    Config_Horoskopart.Unload();
    neu(DIR, 1);
    clHoroskop& radix = ref(1);
    setPoints(radix, {{SON, 350, 1.0}, {MON, 10, 13}, {LUZ, 200, 0.01}});
    radix.Planet_Laenge(CHI, -1);
    ASSERT_FALSE(radix.Hat_Punkt(LUZ));
    double bogen = 0;
    COMMON::Rechne_Direktion(t, bogen);
    ASSERT_GT(std::fabs(bogen), 1);
    Config_Horoskopart.Find_ID(DIR);
    ASSERT_TRUE(Config_Horoskopart.Planet_aktiv(LUZ));
    EXPECT_NEAR(Horoskop_akt.Planet_Laenge(MON), MVMOD2::Norm_360_Int(10 + bogen), 1e-9);
    for (int id : {int(Punkt::VEN), LUZ, CHI}) {
        EXPECT_FALSE(Horoskop_akt.Hat_Punkt(id)) << id << " at " << Horoskop_akt.Planet_Laenge(id);
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Abgeleitet, DirectedHousesAndAxes) {
    neu(DIR, 1);
    clHoroskop& radix = ref(1);
    radix.Haeusersystem_ID(System::PLA);
    for (int haus = 1; haus <= 12; ++haus) radix.Haus_Laenge(haus, 5 + 30 * (haus - 1));
    COMMON::Rechne_Direktion_Haeuser(-20);
    EXPECT_DOUBLE_EQ(Horoskop_akt.Haus_Laenge(1), 345);
    EXPECT_DOUBLE_EQ(Horoskop_akt.Haus_Laenge(10), 255);
    EXPECT_DOUBLE_EQ(Horoskop_akt.Haus_Laenge(12), 315);
    EXPECT_EQ(Horoskop_akt.Planet_Laenge(AC), Horoskop_akt.Haus_Laenge(1));
    EXPECT_EQ(Horoskop_akt.Planet_Laenge(MC), Horoskop_akt.Haus_Laenge(10));

    COMMON::Rechne_Direktion_Haeuser(40);
    EXPECT_DOUBLE_EQ(Horoskop_akt.Haus_Laenge(12), 15);  // 335 + 40
    EXPECT_EQ(Horoskop_akt.Planet_Laenge(MC), Horoskop_akt.Haus_Laenge(10));

    // A radix without houses gives no invented houses and no axes.
    radix.Haeusersystem_ID(0);
    for (int haus = 1; haus <= 12; ++haus) radix.Haus_Laenge(haus, 0);
    COMMON::Rechne_Direktion_Haeuser(40);
    for (int haus = 1; haus <= 12; ++haus) EXPECT_EQ(Horoskop_akt.Haus_Laenge(haus), 0) << haus;
    EXPECT_FALSE(Horoskop_akt.Planet_aktiv(AC));
    EXPECT_FALSE(Horoskop_akt.Planet_aktiv(MC));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Abgeleitet, SolarReturnDateAndTimeInUT) {
    struct Fall {
        int d, m, y;
        QTime zeit;
        float zone;
        int jahr;
    };
    const Fall faelle[] = {
        {17, 5, 1990, QTime(14, 35), 1, 2031}, {29, 2, 1960, QTime(6, 10), 1, 2023},  // no 29 February in the year
        {29, 2, 1960, QTime(6, 10), 1, 2100},                                         // nor in this century year
        {29, 2, 1960, QTime(6, 10), 1, 2024},  {1, 1, 1950, QTime(0, 5), 0, 1980},
    };
    for (const Fall& f : faelle) {
        clHoroskop radix;
        geburt(radix, f.d, f.m, f.y, f.zeit, f.zone, 0);
        QString zeit;
        COMMON::Datum datum;
        ASSERT_TRUE(COMMON::Rechne_Solardatum(f.jahr, radix, zeit, datum)) << f.d << "." << f.m << " " << f.jahr;
        const QTime z = QTime::fromString(zeit, QStringLiteral("HH:mm:ss"));
        ASSERT_TRUE(z.isValid()) << zeit.toStdString();
        const double t = jd(datum.Tag, datum.Monat, datum.Jahr, Uhrzeit_Stunden(z));
        EXPECT_LT(abstand(sonne(t), radix.Planet_Laenge(SON)) * 3600, 1.0) << f.jahr;
        EXPECT_LT(std::fabs(t - Solar_Fenstermitte(f.d, f.m, f.jahr)), 2.0) << f.jahr;
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Abgeleitet, SolarReturnNotFoundStopsWithAMessageAndNoFallback) {
    clHoroskop radix;
    geburt(radix, 10, 5, 1500, QTime(12, 0), 0, 0);  // a date of the Julian calendar
    QString zeit = QStringLiteral("unberührt");
    COMMON::Datum datum{1, 2, 3};
    EXPECT_FALSE(COMMON::Rechne_Solardatum(2000, radix, zeit, datum));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Sonnenposition nicht gefunden; L=")));
    EXPECT_EQ(messages.last().title, QStringLiteral("Rechnen_Solardatum"));
    const double L = messages.last().text.section(QLatin1Char('='), 1).toDouble();
    EXPECT_NEAR(L, radix.Planet_Laenge(SON), 1e-9);
    // Neither the return nor the old fallback moment (10 October, 12:33:33) was handed back.
    EXPECT_EQ(zeit, QStringLiteral("unberührt"));
    EXPECT_EQ(datum.Tag, 1);
    EXPECT_EQ(datum.Monat, 2);
    EXPECT_EQ(datum.Jahr, 3);
}

TEST_F(Abgeleitet, CombinMeanMomentAndPlace) {
    neu(COM, 2);
    // 08:00 in zone +2 and 19:00 in zone +1: 06:00 and 18:00 UT of the same day.
    geburt(ref(1), 10, 5, 1980, QTime(8, 0), 2, 0);
    geburt(ref(2), 10, 5, 1980, QTime(20, 0), 1, 1);
    ref(1).Laenge(10);
    ref(1).Breite(40);
    ref(2).Laenge(-20);
    ref(2).Breite(50.5f);
    Horoskop_akt.Zeitzone(3);
    Horoskop_akt.Sommerzeit(1);
    Horoskop_akt.Zeitzone_Kurzname(QStringLiteral("MEZ"));
    COMMON::Rechnen_Comb();
    EXPECT_EQ(Horoskop_akt.Tag(), 10);
    EXPECT_EQ(Horoskop_akt.Monat(), 5);
    EXPECT_EQ(Horoskop_akt.Jahr(), 1980);
    EXPECT_EQ(Horoskop_akt.zeit(), QTime(12, 0, 0));
    EXPECT_EQ(Horoskop_akt.Zeitzone(), 0);
    EXPECT_EQ(Horoskop_akt.Sommerzeit(), 0);
    EXPECT_EQ(Horoskop_akt.Zeitzone_Kurzname(), QStringLiteral("MEZ"));  // kept
    EXPECT_FLOAT_EQ(Horoskop_akt.Laenge(), -5);                          // 5 degrees east
    EXPECT_FLOAT_EQ(Horoskop_akt.Breite(), 45.25f);
    EXPECT_EQ(Horoskop_akt.Ort(), QStringLiteral("45N15;5E0"));
    EXPECT_EQ(Horoskop_akt.Land(), QStringLiteral(" "));

    // Across midnight: 00:30 in zone +1 is 23:30 UT the day before; with 03:30 UT the mean is
    // 01:30 UT, and three members count alike.
    neu(COM, 3);
    geburt(ref(1), 1, 1, 2000, QTime(0, 30), 1, 0);
    geburt(ref(2), 1, 1, 2000, QTime(3, 30), 0, 0);
    geburt(ref(3), 1, 1, 2000, QTime(1, 30), 0, 0);
    COMMON::Rechnen_Comb();
    EXPECT_EQ(Horoskop_akt.Tag(), 1);
    EXPECT_EQ(Horoskop_akt.Jahr(), 2000);
    EXPECT_EQ(Horoskop_akt.zeit(), QTime(1, 30, 0));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Abgeleitet, CompositeMidpointsInSuccession) {
    neu(KST, 3);
    Horoskop_akt.Haeusersystem_ID(0);
    setPoints(ref(1), {{SON, 0.0001, 1.0}, {MON, 350, 12}, {CHI, 100, 0.1}, {AC, 10, 0}});
    setPoints(ref(2), {{SON, 0.0001, 0.98}, {MON, 10, 13}, {CHI, 120, 0.1}, {AC, 20, 0}});
    setPoints(ref(3), {{SON, 90, 0.5}, {MON, 0.5, 11}, {AC, 30, 0}});
    ref(3).Planet_Laenge(CHI, -1);  // outside Chiron's table for this member
    for (int r = 1; r <= 3; ++r) {  // members with houses, so that they have their AC
        ref(r).Haeusersystem_ID(System::PLA);
        ref(r).Haus_Laenge(1, ref(r).Planet_Laenge(AC));
    }
    COMMON::Rechnen_Komposit();
    EXPECT_NEAR(Horoskop_akt.Planet_Laenge(SON), 45.00005, 1e-9);  // 45, not the mean 30
    EXPECT_NEAR(Horoskop_akt.Planet_Speed(SON), 2.48, 1e-12);      // motions add up
    EXPECT_NEAR(Horoskop_akt.Planet_Laenge(MON), 0.25, 1e-9);
    EXPECT_FALSE(Horoskop_akt.Planet_aktiv(CHI));
    EXPECT_NEAR(Horoskop_akt.Planet_Laenge(AC), 22.5, 1e-9);  // no houses: the midpoint stays
    for (int haus = 1; haus <= 12; ++haus) EXPECT_EQ(Horoskop_akt.Haus_Laenge(haus), 0) << haus;
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Abgeleitet, CompositeHousesAroundTheMidpointMC) {
    struct Fall {
        long system;
        bool gleich;
        bool meldung;
    };
    const Fall faelle[] = {
        {System::PLA, false, false}, {System::KOC, false, false},  // built as Placidus
        {System::REG, false, false}, {System::EQU, true, false},
        {99, false, true},  // unknown id: message, then Placidus
    };
    for (const Fall& f : faelle) {
        neu(KST, 2);
        Horoskop_akt.Haeusersystem_ID(f.system);
        ref(1).Breite(48.2f);
        mitHaeusern(ref(1), 100);
        mitHaeusern(ref(2), 140);
        COMMON::Rechnen_Komposit();
        const double s = Komposit_Sternzeit(120);
        const double ramc = s * 15;
        EXPECT_LE(abstand(PLACIDUSM::Calc_MC(ramc), 120), 0.1);
        const double asc = PLACIDUSM::Calc_Aszendent(ramc, 48.2f);
        EXPECT_DOUBLE_EQ(Horoskop_akt.Haus_Laenge(1), asc) << f.system;
        if (f.gleich) {
            EXPECT_NEAR(abstand(Horoskop_akt.Haus_Laenge(10), asc + 270), 0, 1e-9);
        } else {
            EXPECT_DOUBLE_EQ(Horoskop_akt.Haus_Laenge(10), PLACIDUSM::Calc_MC(ramc)) << f.system;
            EXPECT_DOUBLE_EQ(Horoskop_akt.Haus_Laenge(11), PLACIDUSM::Haus_Placidus_11(ramc, 48.2f)) << f.system;
        }
        EXPECT_EQ(Horoskop_akt.Planet_Laenge(AC), Horoskop_akt.Haus_Laenge(1));
        EXPECT_EQ(Horoskop_akt.Planet_Laenge(MC), Horoskop_akt.Haus_Laenge(10));
        EXPECT_NEAR(abstand(Horoskop_akt.Haus_Laenge(4), Horoskop_akt.Haus_Laenge(10) + 180), 0, 1e-9);
        ASSERT_EQ(messages.count(), f.meldung ? 1 : 0) << f.system;
        if (f.meldung) {
            EXPECT_EQ(messages.last().text, QStringLiteral("Häusersystem nicht gefunden, ID=99"));
            EXPECT_EQ(messages.last().title, QStringLiteral("Rechnen_Komposit_Häuser"));
        }
    }

    // A midpoint MC of 0.05: sidereal time 0 and cusp 10 at 0.
    neu(KST, 2);
    Horoskop_akt.Haeusersystem_ID(System::PLA);
    mitHaeusern(ref(1), 0.1);
    mitHaeusern(ref(2), 0.0);
    COMMON::Rechnen_Komposit();
    EXPECT_EQ(Horoskop_akt.Haus_Laenge(10), 0.0);

    // Beyond the polar circle: the notice and no houses.
    neu(KST, 2);
    Horoskop_akt.Haeusersystem_ID(System::PLA);
    ref(1).Breite(75);
    mitHaeusern(ref(1), 100);
    mitHaeusern(ref(2), 140);
    COMMON::Rechnen_Komposit();
    EXPECT_EQ(Horoskop_akt.Haus_Laenge(1), -1);
    EXPECT_FALSE(Horoskop_akt.Planet_aktiv(AC));
    EXPECT_EQ(messages.count(), 1);
}

// A member that lacks a point gives the composite none: not the midpoint with 0 (a point the
// member does not have, its AC without houses) or with -1 (a cusp 10 beyond the polar circle).
// Without a MC of every member the composite has no houses to build.
TEST_F(Abgeleitet, CompositeLacksWhatAMemberLacks) {
    const struct {
        const char* fall;
        std::function<void(clHoroskop&)> ohne;  // what member 2 lacks
    } faelle[] = {
        {"member 2 without a house system", [](clHoroskop& h) { h.Haeusersystem_ID(0); }},
        {"member 2 beyond the polar circle",
         [](clHoroskop& h) {
             for (int haus = 1; haus <= 12; ++haus) h.Haus_Laenge(haus, -1);
             h.Planet_Laenge(AC, -1);
             h.Planet_Laenge(MC, -1);
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        neu(KST, 2);
        Horoskop_akt.Haeusersystem_ID(System::PLA);
        ref(1).Breite(48.2f);
        for (int r = 1; r <= 2; ++r) {
            mitHaeusern(ref(r), 100 + 40 * r);
            setPoints(ref(r), {{SON, 10.0 * r, 1}, {AC, 50.0 * r, 0}, {MC, 100.0 + 40 * r, 0}});
        }
        ref(1).Planet_Laenge(CHI, 100);  // member 2 has no Chiron
        f.ohne(ref(2));
        ASSERT_FALSE(ref(2).Hat_Punkt(AC));
        ASSERT_FALSE(ref(2).Hat_Haeuser());
        COMMON::Rechnen_Komposit();
        EXPECT_NEAR(Horoskop_akt.Planet_Laenge(SON), 15, 1e-9);
        for (int id : {CHI, AC, MC}) EXPECT_FALSE(Horoskop_akt.Hat_Punkt(id)) << id;
        EXPECT_FALSE(Horoskop_akt.Hat_Haeuser());
        EXPECT_EQ(Horoskop_akt.Haus_Laenge(1), -1);
        EXPECT_EQ(Horoskop_akt.Haus_Laenge(10), -1);
        EXPECT_EQ(messages.count(), 0);
    }
}

TEST_F(Abgeleitet, HorizonChartWritesAltitudeAndAzimuthOnly) {
    Horoskop_akt.Typ_ID(HOR);
    Horoskop_akt.Jahr(2024);
    Horoskop_akt.Laenge(-16.37f);  // Vienna, east
    Horoskop_akt.Breite(48.21f);
    for (int id = 1; id <= 16; ++id) Horoskop_akt.Planet_Laenge(id, 10.0 * id);
    const double t = jd(21, 6, 2024, 10.0);
    COMMON::Rechne_Planeten_Horizont(t, Horoskop_akt);

    const astro::Position s = astro::sunAt(t).apparent;
    double h, az;
    Horizont(2024, -16.37f, 48.21f, t, s.dist, s.lat, s.lon, h, az);
    EXPECT_DOUBLE_EQ(Horoskop_akt.Planet_Hoehe(SON), h);
    EXPECT_DOUBLE_EQ(Horoskop_akt.Planet_Azimut(SON), az);
    EXPECT_GT(h, 55);  // midsummer noon in Vienna
    for (int id = 1; id <= 14; ++id) {
        if (id == LUZ) continue;
        EXPECT_EQ(Horoskop_akt.Planet_Laenge(id), 10.0 * id) << id;  // longitudes untouched
        EXPECT_GE(Horoskop_akt.Planet_Azimut(id), 0) << id;
        EXPECT_LT(Horoskop_akt.Planet_Azimut(id), 360) << id;
        EXPECT_NE(Horoskop_akt.Planet_Azimut(id), 0) << id;
    }
    // Luzifer, AC and MC get no horizon place.
    for (int id : {LUZ, AC, MC}) EXPECT_EQ(Horoskop_akt.Planet_Azimut(id), 0) << id;

#ifdef MORVALEN_HAVE_SWE
    // The Sun and Mars agree with Swiss Ephemeris' horizon coordinates (no refraction).
    swe_set_ephe_path(const_cast<char*>(SWE_EPHE_PATH));
    for (auto [id, planet] : {std::pair{SON, SE_SUN}, std::pair{Punkt::MAR, SE_MARS}}) {
        double x[6], geo[3] = {16.37, 48.21, 0}, azalt[3];
        char err[AS_MAXCH] = "";
        swe_calc_ut(t, planet, SEFLG_SWIEPH, x, err);
        swe_azalt(t, SE_ECL2HOR, geo, 0, 0, x, azalt);
        EXPECT_NEAR(abstand(Horoskop_akt.Planet_Azimut(id), azalt[0]), 0, 0.05) << id;
        EXPECT_NEAR(Horoskop_akt.Planet_Hoehe(id), azalt[1], 0.05) << id;
    }
    swe_close();
#endif
}

TEST_F(Abgeleitet, HorizonChartLeavesOutChironOutsideItsTable) {
    Horoskop_akt.Typ_ID(HOR);
    Horoskop_akt.Jahr(1500);
    Horoskop_akt.Breite(48);
    Horoskop_akt.Planet_Laenge(CHI, 200);
    Horoskop_akt.Planet_Hoehe(CHI, 33);
    double L, R, B;
    const double t = jd(1, 6, 1500, 12);
    MVMOD2::Calc_Chiron(t, L, R, B);
    ASSERT_EQ(L, 999);  // before the table
    COMMON::Rechne_Planeten_Horizont(t, Horoskop_akt);
    EXPECT_FALSE(Horoskop_akt.Planet_aktiv(CHI));
    EXPECT_EQ(Horoskop_akt.Planet_Hoehe(CHI), 0);
    EXPECT_TRUE(std::isfinite(Horoskop_akt.Planet_Hoehe(SON)));

    // Inside the table Chiron is placed like the other bodies, at its latitude seen from the Earth.
    Horoskop_akt.Jahr(2024);
    Horoskop_akt.Planet_Laenge(CHI, 200);
    const double t2 = jd(1, 6, 2024, 12);
    COMMON::Rechne_Planeten_Horizont(t2, Horoskop_akt);
    MVMOD2::Calc_Chiron(t2, L, R, B);
    ASSERT_NE(L, 999);
    double Lg, Rg, h, az;
    const astro::Position s = astro::sunAt(t2).apparent;
    MVMOD2::Helio_to_Geo(s.lon, s.dist, L, R, B, Lg, Rg);
    Horizont(2024, 0, 48, t2, Rg, MVMOD1::ASN(B / Rg), Lg, h, az);
    EXPECT_TRUE(Horoskop_akt.Planet_aktiv(CHI));
    EXPECT_DOUBLE_EQ(Horoskop_akt.Planet_Hoehe(CHI), h);
    EXPECT_DOUBLE_EQ(Horoskop_akt.Planet_Azimut(CHI), az);
}

TEST_F(Abgeleitet, LunationTableOfTheChart) {
    clHoroskop h;
    EXPECT_EQ(h.EklipseLen(1), -1);  // empty from the start

    EXPECT_TRUE(h.Rechne_Eklipsen(2024.4f));
    EXPECT_TRUE(Horoskop_akt.Eklipsen());  // the chart on show is told, whichever chart computed
    EXPECT_FALSE(h.Eklipsen());
    const Lunationstabelle tab = Rechne_Lunationen(2024);
    for (int i = 1; i <= 28; ++i) {
        EXPECT_EQ(h.EklipseLen(i), static_cast<float>(tab[i - 1].Laenge)) << i;
        if (tab[i - 1].Laenge != -1) {
            EXPECT_EQ(h.EklipseJD(i), tab[i - 1].JD) << i;
        }
    }
    // Double precision: the time of day survives to the second (a Single would keep quarter days).
    const double neumond = h.EklipseJD(4);  // 8 April 2024, 18:21 UT
    EXPECT_EQ(h.EklipseVollmond(4), 0);
    EXPECT_EQ(h.EklipseFinsternis(4), -1);
    const Kalenderzeit k = Kalenderzeit_aus_JD(neumond);
    EXPECT_EQ(k.Monat, 4);
    EXPECT_EQ(k.Tag, 8);
    EXPECT_NEAR(k.Stunde * 60 + k.Minute, 18 * 60 + 21, 10);
    EXPECT_EQ(h.EklipseLen(15), -1);  // the full moon of 27 December 2023 is not 2024's

    double ls, lm, lk;
    h.CalcMond(neumond, ls, lm, lk);
    EXPECT_LT(abstand(ls, lm), 0.05);
    EXPECT_FLOAT_EQ(static_cast<float>(lm), h.EklipseLen(4));

    // The cancelled year dialog empties the table and answers false.
    Horoskop_akt.Eklipsen(false);
    EXPECT_FALSE(h.Rechne_Eklipsen(32767));
    for (int i = 1; i <= 28; ++i) EXPECT_EQ(h.EklipseLen(i), -1) << i;
    EXPECT_FALSE(Horoskop_akt.Eklipsen());
}

TEST_F(Abgeleitet, LunarPhaseReturnInTheChartsClockTime) {
    struct Fall {
        double sonne, mond;
    };
    // Birth angles of 0.3 (half an hour before a new moon) and 359.9 (minutes after), and others.
    const Fall faelle[] = {{100.3, 100}, {100, 100.1}, {10, 190}, {200, 110}};
    for (const Fall& f : faelle) {
        Horoskop_akt.Planet_Laenge(SON, f.sonne);
        Horoskop_akt.Planet_Laenge(MON, f.mond);
        Horoskop_akt.Zeitzone(0);
        Horoskop_akt.Sommerzeit(0);
        int y = 2024, m = 6, d = 15, hh = 12, mm = 0, ss = 0;
        Service::Rechne_Mondphasen_Wiederkehr(0, y, m, d, hh, mm, ss);
        const double ut = jd(d, m, y, hh + mm / 60.0 + ss / 3600.0);
        EXPECT_LT(std::fabs(ut - (jd(15, 6, 2024, 12) - 31)), 15.5) << f.sonne;
        const astro::SunState s = astro::sunAt(ut);
        EXPECT_LT(abstand(Phasenwinkel(s.apparent.lon, astro::planetAt(astro::Body::MOON, s).lon),
                          Phasenwinkel(f.sonne, f.mond)),
                  0.002)
            << f.sonne;

        // Zone +1 with summer time: the same moment two hours later on the clock.
        Horoskop_akt.Zeitzone(1);
        Horoskop_akt.Sommerzeit(1);
        int y2 = 2024, m2 = 6, d2 = 15, h2 = 12, mi2 = 0, s2 = 0;
        Service::Rechne_Mondphasen_Wiederkehr(0, y2, m2, d2, h2, mi2, s2);
        const double lokal = jd(d2, m2, y2, h2 + mi2 / 60.0 + s2 / 3600.0);
        EXPECT_NEAR((lokal - ut) * 24, 2.0, 1.0 / 3600) << f.sonne;
    }
    EXPECT_EQ(messages.count(), 0);
}

}  // namespace
