// Positions and daily motions of the points 1..14: motion across 0 Aries, retrograde planets,
// the fixed rates of node and Lilith, Chiron from its table and Luzifer from its file.
#include <QFile>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

#include "HoroskopFixture.h"
#include "astro/Bodies.h"
#include "astro/MVMOD2.h"

using namespace morvalen::testing;

namespace {

using Positionen = HoroskopTest;

// A chart of the given moment, computed on Horoskop_akt (a radix: all fourteen points active).
clHoroskop& rechne(double jd) {
    COMMON::Rechne_Planeten(jd, Horoskop_akt);
    return Horoskop_akt;
}

TEST_F(Positionen, MotionIsTheLongitudeChangeOverOneDayFoldedIntoHalfATurn) {
    struct Fall {
        double jd;
        int punkt;
        double min, max;  // degrees per day
        const char* was;
    } faelle[] = {
        {2460389.12, Punkt::SON, 0.95, 1.05, "Sun passing 0 Aries on 20 March 2024"},
        {2460411.0, Punkt::MER, -1.5, -0.05, "Mercury retrograde on 10 April 2024"},
        {2460411.0, Punkt::MON, 11.5, 15.5, "the Moon"},
        {2447892.5, Punkt::MON, 11.5, 15.5, "the Moon in 1990"},
        {2460411.0, Punkt::PLU, -0.05, 0.05, "Pluto"},
    };
    for (const Fall& f : faelle) {
        const clHoroskop& h = rechne(f.jd);
        EXPECT_GE(h.Planet_Speed(f.punkt), f.min) << f.was;
        EXPECT_LE(h.Planet_Speed(f.punkt), f.max) << f.was;
        EXPECT_TRUE(h.Planet_aktiv(f.punkt)) << f.was;
    }
    // The equinox case really crosses: 359.x today, 0.x tomorrow.
    EXPECT_GT(rechne(2460389.12).Planet_Laenge(Punkt::SON), 359.0);
    EXPECT_LT(rechne(2460390.12).Planet_Laenge(Punkt::SON), 1.0);
}

TEST_F(Positionen, NodeAndLilithMoveAtTheirFixedRates) {
    for (double jd : {2415020.5, 2451545.0, 2488070.0}) {
        const clHoroskop& h = rechne(jd);
        EXPECT_EQ(h.Planet_Speed(Punkt::MKN), -0.053) << jd;
        EXPECT_EQ(h.Planet_Speed(Punkt::LIL), 0.111404) << jd;
        double L, R, B, S;
        MVMOD2::Calc_Mondknoten(jd, L, R, B, S);
        EXPECT_EQ(h.Planet_Laenge(Punkt::MKN), L) << jd;
        MVMOD2::Calc_Lilith(jd, L, R, B, S);
        EXPECT_EQ(h.Planet_Laenge(Punkt::LIL), L) << jd;
    }
}

// Chiron is the table's own place turned geocentric with the Sun of the same instant, with no
// drift added: the time graphics compute it the same way, so the two always agree.
TEST_F(Positionen, ChironIsTheTablesPlaceTurnedGeocentric) {
    for (double jd : {2415020.5, 2426000.0, 2443500.3, 2460000.5, 2500000.7}) {
        const clHoroskop& h = rechne(jd);
        double L, R, B, L1, R1, B1, G0, G1, D;
        MVMOD2::Calc_Chiron(jd, L, R, B);
        MVMOD2::Calc_Chiron(jd + 1, L1, R1, B1);
        const astro::SunState s0 = astro::sunAt(jd), s1 = astro::sunAt(jd + 1);
        MVMOD2::Helio_to_Geo(s0.apparent.lon, s0.apparent.dist, L, R, B, G0, D);
        MVMOD2::Helio_to_Geo(s1.apparent.lon, s1.apparent.dist, L1, R1, B1, G1, D);
        EXPECT_EQ(h.Planet_Laenge(Punkt::CHI), G0) << jd;
        EXPECT_EQ(h.Planet_Speed(Punkt::CHI), MVMOD2::Winkel_Differenz(G1, G0)) << jd;
        EXPECT_TRUE(h.Planet_aktiv(Punkt::CHI));
    }
}

TEST_F(Positionen, ChironOutsideItsTableDropsOutAlone) {
    // The table runs from JD 2378504.5 to 2597644.5; the day after must be inside as well.
    for (double jd : {2378000.0, 2597644.0, 2600000.0}) {
        const clHoroskop& h = rechne(jd);
        EXPECT_FALSE(h.Planet_aktiv(Punkt::CHI)) << jd;
        EXPECT_EQ(h.Planet_Laenge(Punkt::CHI), -1) << jd;
        EXPECT_EQ(h.Planet_Speed(Punkt::CHI), -1) << jd;
        EXPECT_TRUE(h.Planet_aktiv(Punkt::SON)) << jd;
        EXPECT_TRUE(h.Planet_aktiv(Punkt::LIL)) << jd;
    }
    EXPECT_EQ(messages.count(), 0);
}

// Luzifer: one heliocentric place per chart from its file; its motion is what the moving Earth
// gives it. A file that moves it by a degree a day shows whether the next day read the file again.
TEST_F(Positionen, LuziferMovesOnlyWithTheEarth) {
    const QString datei = tempPath(QStringLiteral("LUZ.DAT"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream(&f) << "60000, 100.0\n60010, 110.0\n60020, 120.0\n";
    }
    morvalen::astro::LuzDatei luz(datei);
    MVMOD2::Set_Luzifer_Quelle(&luz);
    // With a file of one's own the point is switched on (the factory settings have it off).
    ASSERT_EQ(Config_Horoskopart.Find_ID(Art::RAD), 1);
    Config_Horoskopart.Planet_aktiv(Punkt::LUZ, true);

    const double jd = 2400000.5 + 60004.25;
    const clHoroskop& h = rechne(jd);
    const astro::SunState s0 = astro::sunAt(jd), s1 = astro::sunAt(jd + 1);
    double G0, G1, D;
    MVMOD2::Helio_to_Geo(s0.apparent.lon, s0.apparent.dist, 104.25, 59.9, 0, G0, D);
    MVMOD2::Helio_to_Geo(s1.apparent.lon, s1.apparent.dist, 104.25, 59.9, 0, G1, D);
    EXPECT_NEAR(h.Planet_Laenge(Punkt::LUZ), G0, 1e-9);
    EXPECT_NEAR(h.Planet_Speed(Punkt::LUZ), MVMOD2::Winkel_Differenz(G1, G0), 1e-9);
    EXPECT_LT(std::fabs(h.Planet_Speed(Punkt::LUZ)), 0.1);

    // Outside the file: not available, and the chain goes on with Chiron.
    const clHoroskop& aussen = rechne(2400000.5 + 59000);
    EXPECT_EQ(aussen.Planet_Laenge(Punkt::LUZ), -1);
    EXPECT_EQ(aussen.Planet_Speed(Punkt::LUZ), -1);
    EXPECT_FALSE(aussen.Planet_aktiv(Punkt::LUZ));
    EXPECT_TRUE(aussen.Planet_aktiv(Punkt::CHI));
    MVMOD2::Set_Luzifer_Quelle(nullptr);
}

// Luzifer's file is read, and its absence told, only for a chart whose kind shows the point: the
// shipped kinds all have it off, so a chart of any of them says nothing about a file it never
// needs; once a kind shows the point, its chart looks for the file and tells it is missing.
TEST_F(Positionen, LuziferFileIsLookedForOnlyWhereTheKindShowsThePoint) {
    const QString datei = tempPath(QStringLiteral("LUZ.DAT"));  // never written
    morvalen::astro::LuzDatei luz(datei);
    MVMOD2::Set_Luzifer_Quelle(&luz);
    QStringList hinweise;
    morvalen::astro::Set_Statushinweis([&hinweise](const QString& t) { hinweise << t; });
    const double jd = 2451545.0;

    QSqlQuery arten(morvalen::db::handle(morvalen::db::DB_Horoskop));
    ASSERT_TRUE(arten.exec(QStringLiteral("SELECT id FROM C_Horoskop_Arten_Def ORDER BY id")));
    int anzahl = 0;
    while (arten.next()) {
        Horoskop_akt.Typ_ID(static_cast<long>(arten.value(0).toLongLong()));
        EXPECT_TRUE(rechne(jd).Planet_aktiv(Punkt::SON)) << "kind " << Horoskop_akt.Typ_ID();
        ++anzahl;
    }
    EXPECT_EQ(anzahl, 15);
    EXPECT_EQ(luz.Nachgesehen(), 0);
    EXPECT_TRUE(hinweise.isEmpty()) << hinweise.join(QLatin1Char('\n')).toStdString();

    ASSERT_EQ(Config_Horoskopart.Find_ID(Art::RAD), 1);
    Config_Horoskopart.Planet_aktiv(Punkt::LUZ, true);
    Horoskop_akt.Typ_ID(Art::RAD);
    EXPECT_FALSE(rechne(jd).Planet_aktiv(Punkt::LUZ));
    EXPECT_EQ(luz.Nachgesehen(), 1);
    ASSERT_EQ(hinweise.size(), 1);
    EXPECT_TRUE(hinweise[0].contains(datei)) << hinweise[0].toStdString();
    EXPECT_TRUE(hinweise[0].endsWith(QStringLiteral("Luzifer kann nicht berechnet werden.")))
        << hinweise[0].toStdString();
    EXPECT_EQ(messages.count(), 0);
    morvalen::astro::Set_Statushinweis(nullptr);
    MVMOD2::Set_Luzifer_Quelle(nullptr);
}

// Computing a chart only reads the catalogues: a fresh copy of the shipped database stays
// byte for byte as it was (a write, even one that changes nothing, renews the file's header).
TEST_F(Positionen, AChartOnAFreshShippedDatabaseWritesNothing) {
    const QString datei = morvalen::db::handle(morvalen::db::DB_Horoskop).databaseName();
    const auto inhalt = [&datei] {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray vorher = inhalt();
    ASSERT_FALSE(vorher.isEmpty());
    Horoskop_akt.Haeusersystem_ID(System::PLA);
    rechne(2451545.0);
    COMMON::Rechne_Haeuser(2451545.0, -16.3725, 48.2085, Horoskop_akt);
    COMMON::Rechne_Aspekte(Horoskop_akt);
    COMMON::Rechnen_Verteilung(Horoskop_akt);
    EXPECT_TRUE(Horoskop_akt.Planet_aktiv(Punkt::SON));
    EXPECT_TRUE(inhalt() == vorher) << "the horoscope database was written";
    EXPECT_FALSE(QFile::exists(datei + QStringLiteral("-journal")));
}

TEST_F(Positionen, OnlyLongitudeAndSpeedOfPointsOneToFourteenAreWritten) {
    clHoroskop& h = Horoskop_akt;
    h.Haeusersystem_ID(System::PLA);
    h.Planet_Laenge(Punkt::AC, 123.0);
    h.Planet_Speed(Punkt::AC, 0.5);
    h.Planet_Hoehe(Punkt::SON, 33.0);
    h.Haus_Laenge(1, 123.0);
    rechne(2451545.0);
    EXPECT_EQ(h.Planet_Laenge(Punkt::AC), 123.0);
    EXPECT_EQ(h.Planet_Speed(Punkt::AC), 0.5);
    EXPECT_EQ(h.Planet_Hoehe(Punkt::SON), 33.0);
    EXPECT_EQ(h.Haus_Laenge(1), 123.0);
    EXPECT_FALSE(h.Planet_aktiv(Punkt::MC));
    for (int p = 1; p <= 14; ++p) {
        if (p != Punkt::LUZ) {
            EXPECT_TRUE(h.Planet_aktiv(p)) << p;
        }
    }
    EXPECT_FALSE(h.Planet_aktiv(Punkt::LUZ));  // no Luzifer file
}

}  // namespace
