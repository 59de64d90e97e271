// The chart object: points and their activity, cusps, distribution weights, the zone text and a
// new chart's state.
#include <functional>

#include "HoroskopFixture.h"

using namespace morvalen::testing;

namespace {

using Chart = HoroskopTest;

// Empty has two markers here: points and cusps read 0, while a lunation row without an entry reads
// -1. The final message count also requires that reading an unfilled chart reports nothing, as
// long as the ids are in range.
TEST_F(Chart, ANewChartIsEmptyWithSixteenPointsAndEmptyLunations) {
    clHoroskop h;
    EXPECT_EQ(h.id(), 0);
    EXPECT_FALSE(h.Eklipsen());
    EXPECT_FLOAT_EQ(h.Orbisfaktor(), 1.0f);
    EXPECT_EQ(h.Max_Planet(), 16);
    for (int p = 1; p <= 16; ++p) {
        EXPECT_EQ(h.Planet_Laenge(p), 0) << p;
        EXPECT_FALSE(h.Planet_aktiv(p)) << p;
    }
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(h.Haus_Laenge(i), 0) << i;
    for (int i = 1; i <= 28; ++i) EXPECT_EQ(h.EklipseLen(i), -1.0f) << i;
    EXPECT_EQ(h.Max_Referenzhoroskop(), 0);
    EXPECT_EQ(messages.count(), 0);
}

// A point is active only while its longitude is above 0 and its kind switches it on. The stored
// values read back while the kind switches the point on (also a longitude of 0 or -1), else 0.
TEST_F(Chart, ActivityFollowsTheLongitudeAndTheKindsPointList) {
    struct Fall {
        long kind;
        int point;
        double laenge;
        bool aktiv;
        bool liest;  // the stored values read back
    } faelle[] = {
        {Art::RAD, Punkt::SON, 0.0, false, true},     // exactly 0 counts as no position
        {Art::RAD, Punkt::SON, 0.0001, true, true},   //
        {Art::RAD, Punkt::CHI, -1.0, false, true},    // the marker of a point without data
        {Art::RAD, Punkt::LUZ, 123.4, false, false},  // every kind switches Luzifer off
        {Art::SOL, Punkt::LUZ, 123.4, false, false},  //
        {Art::SOL, Punkt::MON, 359.99, true, true},   //
    };
    for (const Fall& f : faelle) {
        // Each row gets its own chart, because the activity flag lives in the chart and one left
        // by an earlier row could hide a wrong result.
        clHoroskop h;
        // The kind is set before the longitude, since activity is checked against the kind's point
        // list as well as the longitude.
        h.Typ_ID(f.kind);
        h.Planet_Laenge(f.point, f.laenge);
        h.Planet_Speed(f.point, 0.5);
        h.Planet_Hoehe(f.point, 12.0);
        h.Planet_Azimut(f.point, 200.0);
        EXPECT_EQ(h.Planet_aktiv(f.point), f.aktiv) << f.kind << "/" << f.point << " at " << f.laenge;
        // Chiron's -1 must come back as -1 although the point is inactive, so a caller can't take
        // a nonzero longitude as proof of a position. The comparison is exact because the value is
        // expected back unchanged.
        EXPECT_EQ(h.Planet_Laenge(f.point), f.liest ? f.laenge : 0.0) << f.kind << "/" << f.point;
        EXPECT_EQ(h.Planet_Speed(f.point), f.liest ? 0.5 : 0.0);
        EXPECT_EQ(h.Planet_Hoehe(f.point), f.liest ? 12.0 : 0.0);
        EXPECT_EQ(h.Planet_Azimut(f.point), f.liest ? 200.0 : 0.0);
        // Writing a longitude leaves the chart's own kind current.
        EXPECT_EQ(Config_Horoskopart.id(), f.kind);
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Chart, APlanetaryClockKeepsTheActivityFlagAPointHad) {
    clHoroskop h;
    h.Typ_ID(Art::RAD);
    h.Planet_Laenge(Punkt::MAR, 10.0);
    ASSERT_TRUE(h.Planet_aktiv(Punkt::MAR));
    // Find_Short also makes PUZ the current kind of the shared Config_Horoskopart, and the next
    // line changes whichever kind is current. The ASSERT stops the test before Mars could be
    // switched off for another kind.
    ASSERT_EQ(Config_Horoskopart.Find_Short(QStringLiteral("PUZ")), Art::PUZ);
    Config_Horoskopart.Planet_aktiv(Punkt::MAR, false);  // off for the clock, in memory only

    h.Typ_ID(Art::PUZ);
    h.Planet_Laenge(Punkt::MAR, 20.0);
    EXPECT_TRUE(h.Planet_aktiv(Punkt::MAR));  // kept from the radix write
    h.Planet_Laenge(Punkt::VEN, 30.0);
    EXPECT_FALSE(h.Planet_aktiv(Punkt::VEN));  // never switched on in this chart
    // The 30 just written does not read back: under this kind a point whose flag was never set
    // reads as 0, unlike Mars, whose flag dates from the radix.
    EXPECT_EQ(h.Planet_Laenge(Punkt::VEN), 0);
}

TEST_F(Chart, InvalidPointIdsAreReportedAndSkipped) {
    clHoroskop h;
    h.Typ_ID(Art::RAD);
    // A valid longitude stored first, to be read again after the loop: no refused access may have
    // altered it.
    h.Planet_Laenge(Punkt::SON, 10.0);
    // The callable takes nothing and returns nothing, so setters and getters fit in one table; the
    // getters check their fallback value inside the lambda. All rows capture the same chart by
    // reference.
    struct Fall {
        const char* titel;
        std::function<void()> zugriff;
    } faelle[] = {
        {"Fehler in clHoroskop.Let Planet_Länge", [&] { h.Planet_Laenge(17, 5.0); }},
        {"Fehler in clHoroskop.Get Planet_Aktiv", [&] { EXPECT_FALSE(h.Planet_aktiv(0)); }},
        {"Fehler in clHoroskop.Get Planet_Länge", [&] { EXPECT_EQ(h.Planet_Laenge(-3), 0); }},
        {"Fehler in clHoroskop.Get Planet_Speed", [&] { EXPECT_EQ(h.Planet_Speed(17), 0); }},
        {"Fehler in clHoroskop.Get Planet_Höhe", [&] { EXPECT_EQ(h.Planet_Hoehe(17), 0); }},
        {"Fehler in clHoroskop.Get Planet_Azimut", [&] { EXPECT_EQ(h.Planet_Azimut(17), 0); }},
        {"Fehler in clHoroskop.Let Planet_Speed", [&] { h.Planet_Speed(17, 1.0); }},
        {"Fehler in clHoroskop.Let Planet_Höhe", [&] { h.Planet_Hoehe(17, 1.0); }},
        {"Fehler in clHoroskop.Let Planet_Azimut", [&] { h.Planet_Azimut(17, 1.0); }},
    };
    for (const Fall& f : faelle) {
        messages.clear();
        f.zugriff();
        // ASSERT rather than EXPECT, because the next lines read the last message and need one to
        // exist.
        ASSERT_EQ(messages.count(), 1) << f.titel;
        EXPECT_EQ(messages.last().title, QString::fromUtf8(f.titel));
        EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Ungültige Planeten-ID: "))) << f.titel;
    }
    EXPECT_EQ(messages.last().text, QStringLiteral("Ungültige Planeten-ID: 17"));
    EXPECT_EQ(h.Planet_Laenge(Punkt::SON), 10.0);
}

TEST_F(Chart, CuspsOutsideOneToTwelveAreRefusedAndThirteenReadsAsOne) {
    clHoroskop h;
    // Cusp i holds i * 10 + 0.5, so every value names its cusp: 10.5 can only be cusp 1.
    for (int i = 1; i <= 12; ++i) h.Haus_Laenge(i, i * 10.0 + 0.5);
    EXPECT_EQ(h.Haus_Laenge(13), 10.5);
    EXPECT_EQ(messages.count(), 0);

    // Index 0 answers with cusp 1 just as 13 does, but it also raises the message; 13 is accepted
    // silently.
    EXPECT_EQ(h.Haus_Laenge(0), 10.5);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Haus nur im Bereich 1 bis 12 erlaubt"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Fehler in clHoroskop.Haus"));

    // The refused write must not wrap round either: 14 taken as house 2 would turn its 20.5 into
    // 99, which the loop below would show.
    h.Haus_Laenge(14, 99.0);
    EXPECT_EQ(messages.count(), 2);
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(h.Haus_Laenge(i), i * 10.0 + 0.5) << i;

    // The house lookup's form also hands back the house it read.
    int haus = 13;
    const MVMOD2::HausQuelle& quelle = h;
    EXPECT_EQ(quelle.Haus_Laenge(haus), 10.5);
    EXPECT_EQ(haus, 1);
}

TEST_F(Chart, SignWeightsAddTheHouseWeightOfTheSameGroupOnlyWithHouses) {
    clHoroskop h;
    // Signs get g and houses g * 100, so a sum shows its parts: group 3 gives 3 + 300 = 303. Signs
    // have 13 groups and houses 9, so groups 10 to 13 have no house weight to add.
    for (int g = 1; g <= 13; ++g) h.GewichtungZeichen(g, true, g * 1.0f);
    for (int g = 1; g <= 9; ++g) h.GewichtungHaus(g, g * 100.0f);
    struct Fall {
        long system;
        int gruppe;
        bool mitHaus;
        float erwartet;
    } faelle[] = {
        {System::PLA, 3, true, 303.0f},
        {System::PLA, 3, false, 3.0f},
        {System::PLA, 9, true, 909.0f},
        {System::PLA, 10, true, 10.0f},
        {System::PLA, 13, true, 13.0f},
        {0, 3, true, 3.0f},
        {0, 9, true, 9.0f},
    };
    for (const Fall& f : faelle) {
        // Only the house system changes between rows; the weights stay stored. With system 0,
        // group 3 reads 3 although its house weight of 300 is still there.
        h.Haeusersystem_ID(f.system);
        EXPECT_EQ(h.GewichtungZeichen(f.gruppe, f.mitHaus), f.erwartet) << f.system << "/" << f.gruppe;
    }
    // The last row left the system at 0, so this also shows that reading a house weight directly
    // does not depend on a house system.
    EXPECT_EQ(h.GewichtungHaus(4), 400.0f);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Chart, WeightGroupsOutsideTheirRangeAreReportedPerAccessor) {
    clHoroskop h;
    h.GewichtungZeichen(1, false, 5.0f);
    h.GewichtungHaus(1, 6.0f);
    struct Fall {
        const char* titel;
        // Must repeat the id used in the lambda, because the expected message text is built from
        // it.
        int gid;
        std::function<void()> zugriff;
    } faelle[] = {
        {"Fehler in clHoroskop.PropertyLet GewichtungZeichen", 14, [&] { h.GewichtungZeichen(14, false, 1.0f); }},
        {"Fehler in clHoroskop.PropertyLet GewichtungZeichen", 0, [&] { h.GewichtungZeichen(0, false, 1.0f); }},
        {"Fehler in clHoroskop.PropertyLet GewichtungHaus", 10, [&] { h.GewichtungHaus(10, 1.0f); }},
        {"Fehler in clHoroskop.PropertyGet GewichtungZeichen", 14,
         [&] { EXPECT_EQ(h.GewichtungZeichen(14, true), 0); }},
        {"Fehler in clHoroskop.PropertyGet GewichtungHaus", 10, [&] { EXPECT_EQ(h.GewichtungHaus(10), 0); }},
        {"Fehler in clHoroskop.PropertyGet GewichtungHaus", -1, [&] { EXPECT_EQ(h.GewichtungHaus(-1), 0); }},
    };
    for (const Fall& f : faelle) {
        messages.clear();
        f.zugriff();
        ASSERT_EQ(messages.count(), 1) << f.titel;
        EXPECT_EQ(messages.last().title, QString::fromUtf8(f.titel));
        EXPECT_EQ(messages.last().text, QStringLiteral("Ungültige ID: ") + QString::number(f.gid));
    }
    EXPECT_EQ(h.GewichtungZeichen(1, false), 5.0f);
    EXPECT_EQ(h.GewichtungHaus(1), 6.0f);
}

TEST_F(Chart, ZoneTextCarriesTheSummerTimeWithOneSign) {
    struct Fall {
        int sommerzeit;
        const char* erwartet;
    } faelle[] = {
        {0, "MEZ"}, {1, "MEZ SZ +1"}, {-1, "MEZ SZ -1"}, {2, "MEZ SZ +2"}, {-12, "MEZ SZ -12"},
    };
    // One chart serves all rows with the name set once. If the composed text were written back
    // into the name, the second negative or positive row would carry two suffixes, such as "MEZ SZ
    // +1 SZ -1".
    clHoroskop h;
    h.Zeitzone_Kurzname(QStringLiteral("MEZ"));
    for (const Fall& f : faelle) {
        h.Sommerzeit(f.sommerzeit);
        EXPECT_EQ(h.Zeitzone_Kurzname_SZ(), QString::fromUtf8(f.erwartet)) << f.sommerzeit;
    }
    // With an empty name the suffix keeps its leading space; the result is not trimmed.
    h.Zeitzone_Kurzname(QString());
    h.Sommerzeit(1);
    EXPECT_EQ(h.Zeitzone_Kurzname_SZ(), QStringLiteral(" SZ +1"));
}

TEST_F(Chart, TheCurrentChartCanBeStartedOver) {
    Horoskop_akt.Name(QStringLiteral("Erika"));
    Horoskop_akt.Planet_Laenge(Punkt::SON, 10.0);
    Horoskop_akt.New_Horoskop();
    // The checks follow both calls, so they fix the combined result and don't tell which call
    // clears which field.
    Reset_Horoskop_akt();
    EXPECT_TRUE(Horoskop_akt.Name().isEmpty());
    EXPECT_EQ(Horoskop_akt.Typ_ID(), 0);
    EXPECT_FALSE(Horoskop_akt.Planet_aktiv(Punkt::SON));
    EXPECT_EQ(Horoskop_akt.Max_Referenzhoroskop(), 0);
}

}  // namespace
