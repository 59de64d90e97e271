// Loading a stored chart: place and zone by kind, cusps rebuilt from the stored half, aspects in
// tenths, the recompute rule, the failures A to D, and the references with their guard.
#include <cmath>

#include "StoreFixture.h"

using namespace morvalen;

namespace {

using namespace morvalen::testing::Art;
using morvalen::testing::WIEN;

// The helpers write rows with plain SQL instead of going through Write_Horoskop, so each test
// decides which rows a chart has and which it lacks, and a load is checked against known column
// values.
class LoadHoroskop : public morvalen::testing::StoreTest {
protected:
    // Each person is born on 17 May 1990 at 14:35:07 with summer time 1. The default for alt is an
    // invalid QVariant, which Qt binds as NULL, so Alt_Zeitzone stays empty unless a test passes a
    // value.
    static long person(long typ, const char* name, long ortId = WIEN, const char* ort = "Wien",
                       const char* land = "Österreich", QVariant alt = QVariant()) {
        run(QStringLiteral("INSERT INTO Person (Typ_ID, Name, Tag, Monat, Jahr, zeit, Sommerzeit, Alt_Zeitzone, "
                           "Ort_ID, Ort_Name, Ort_Land, Ordner_ID) VALUES (?, ?, 17, 5, 1990, '14:35:07', 1, ?, ?, ?, "
                           "?, 9999)"),
            {qlonglong(typ), QString::fromUtf8(name), alt, qlonglong(ortId), QString::fromUtf8(ort),
             QString::fromUtf8(land)});
        return scalar(QStringLiteral("SELECT max(id) FROM Person")).toLongLong();
    }
    static void planet(long id, int pID, double l, double s = 0.5) {
        run(QStringLiteral("INSERT INTO Planet (Person_ID, Planet_ID, Länge, Speed, Haus) VALUES (?, ?, ?, ?, 0)"),
            {qlonglong(id), pID, l, s});
    }
    // Only six cusps are stored; the load derives 4 to 9 as the opposite points. Cusps 2, 3, 11
    // and 12 are fixed, so a test varies just cusp 1 and cusp 10, from which AC and MC follow.
    static void haeuser(long id, double h1, double h10) {
        run(QStringLiteral("INSERT INTO Häuser (Person_ID, Häusersystem_ID, H_1, H_2, H_3, H_10, H_11, H_12) "
                           "VALUES (?, 2, ?, 20, 30, ?, 110, 120)"),
            {qlonglong(id), h1, h10});
    }
    // refNo is the aspect layer: 0 for the chart's own aspects, 1 and up for those with a
    // reference, NULL read as 0. orbis is in tenths, so 23 loads as 2.3.
    static void aspekt(long id, QVariant refNo, int p1, int p2, int asp, int orbis, bool appl) {
        run(QStringLiteral("INSERT INTO Aspekt (RefNo, Person_ID, Planet1_ID, Planet2_ID, Aspekt_ID, Orbis, "
                           "Applikativ) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {refNo, qlonglong(id), p1, p2, asp, orbis, appl ? 1 : 0});
    }
    static void verteilung(long id) {
        // This insert names no columns, so its 15 values rely on the column order of Verteilung:
        // chart, type 1, then the 13 weights. Adding or moving a column breaks it. The second row,
        // type 2, names its nine weights.
        run(QStringLiteral("INSERT INTO Verteilung VALUES (?, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13)"),
            {qlonglong(id)});
        run(QStringLiteral("INSERT INTO Verteilung (Person_ID, Verteilung_Typ_ID, Feuer, Erde, Luft, Wasser, "
                           "Kardinal, Fix, Veränderlich, Yang, Yin) VALUES (?, 2, 21, 22, 23, 24, 25, 26, 27, 28, 29)"),
            {qlonglong(id)});
    }
    // from is the chart that refers, to is its reference. The order of the inserts becomes the
    // order of the slots, as the synastry test expects.
    static void link(long from, long to) {
        run(QStringLiteral("INSERT INTO Person_Ref (Person_from, Person_to, Type_ID) VALUES (?, ?, 1)"),
            {qlonglong(from), qlonglong(to)});
    }
    // A chart with every row: Sun, Moon and Luzifer, Koch houses, one aspect, the distribution.
    static long vollstaendig(long typ, const char* name) {
        const long id = person(typ, name);
        planet(id, 1, 56.25, 0.96);
        planet(id, 2, 200.5, 13.2);
        planet(id, 13, 300.0, 0.01);
        haeuser(id, 10, 100);
        aspekt(id, 0, 1, 2, 4, 23, true);
        verteilung(id);
        return id;
    }
    static int punkte(long id) {
        return zahl(QStringLiteral("SELECT count(*) FROM Planet WHERE Person_ID = ?"), {qlonglong(id)});
    }
};

TEST_F(LoadHoroskop, StoredValuesAreTakenAsTheyAre) {
    const long id = vollstaendig(RAD, "Anna");
    clHoroskop h;
    h.Eklipsen(true);
    h.Planet_Hoehe(1, 33.0);
    ASSERT_EQ(h.Load_Horoskop(id), 1);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(h.id(), id);
    EXPECT_EQ(h.Name(), QStringLiteral("Anna"));
    EXPECT_EQ(h.zeit(), QTime(14, 35, 7));
    EXPECT_EQ(h.Ordner_ID(), 9999);
    EXPECT_EQ(h.Alt_Zeitzone(), 0) << "an empty free offset reads as 0";
    // The zone comes from the place and leaves summer time out: the row has Sommerzeit 1, yet the
    // value is 1.0 and not 2.0.
    EXPECT_FLOAT_EQ(h.Zeitzone(), 1.0f);
    EXPECT_NEAR(h.Breite(), 48.20849, 1e-4);
    EXPECT_EQ(h.Planet_Laenge(1), 56.25);
    EXPECT_EQ(h.Planet_Speed(2), 13.2);
    EXPECT_FALSE(h.Planet_aktiv(3)) << "no row";
    EXPECT_EQ(h.Haeusersystem_ID(), 2);
    // Cusps 4 to 9 are the stored ones plus 180: cusp 4 is 100 + 180 = 280, cusp 5 is 110 + 180 =
    // 290, cusp 7 is 10 + 180 = 190.
    const double spitzen[12] = {10, 20, 30, 280, 290, 300, 190, 200, 210, 100, 110, 120};
    for (int i = 1; i <= 12; ++i) EXPECT_DOUBLE_EQ(h.Haus_Laenge(i), spitzen[i - 1]) << "cusp " << i;
    EXPECT_EQ(h.Planet_Laenge(15), 10.0) << "AC from cusp 1";
    EXPECT_EQ(h.Planet_Laenge(16), 100.0) << "MC from cusp 10";
    EXPECT_EQ(h.Aspekt_ID(1, 2, 0), 4);
    EXPECT_FLOAT_EQ(h.Aspekt_Orbis(1, 2, 0), 2.3f);
    EXPECT_EQ(h.Aspekt_Applikativ(1, 2, 0), std::optional<bool>(true));
    // Type 1 of Verteilung feeds the weights by sign and type 2 those by house; the rows hold 1 to
    // 13 and 21 to 29, so a swapped or shifted column shows at once.
    for (int g = 1; g <= 13; ++g) EXPECT_EQ(h.GewichtungZeichen(g, false), static_cast<float>(g));
    for (int g = 1; g <= 9; ++g) EXPECT_EQ(h.GewichtungHaus(g), static_cast<float>(20 + g));
    // Fields the load does not name keep their values.
    EXPECT_TRUE(h.Eklipsen());
    // Only the placeholder as reference.
    ASSERT_NE(h.Referenz_ohne_Meldung(1), nullptr);
    EXPECT_EQ(h.Referenz_ohne_Meldung(1)->id(), -1);
    EXPECT_EQ(Config_Horoskopart.id(), RAD);
}

TEST_F(LoadHoroskop, PlaceAndZoneByKind) {
    const struct Fall {
        const char* name;
        long typ;
        long ortId;
        const char* ort;
        const char* land;
        // The free offset is stored as 100000 plus the seconds east of UT, and NULL means none:
        // 100000 - 17762 is minus 4 h 56 min 2 s, and -17762 / 3600 = -4.933889.
        QVariant alt;
        float zeitzone;
        const char* kurzname;
        // Longitude counts west as positive, so 16E22 becomes -(16 + 22/60) = -16.366667 and 70W40
        // becomes 70.666667; southern latitude is negative.
        float breite, laenge;
        // A solar return and a combin are kept in UT: the stored offsets 103600 and 5 are dropped
        // and read back as 0.
        long altDanach;
    } faelle[] = {
        {"by id", RAD, WIEN, "Wien", "Österreich", QVariant(), 1.0f, nullptr, 48.20849f, -16.37208f, 0},
        {"by name when the id is gone", RAD, 999999, "Wien", "Österreich", QVariant(), 1.0f, nullptr, 48.20849f,
         -16.37208f, 0},
        {"free offset -04:56:02", TRA, WIEN, "Wien", "Österreich", QVariant(100000 - 17762), -4.933889f,
         "Zeitdifferenz: -04:56:02", 48.20849f, -16.37208f, 100000 - 17762},
        {"solar return in UT", SOL, WIEN, "Wien", "Österreich", QVariant(100000 + 3600), 0.0f, "GMT", 48.20849f,
         -16.37208f, 0},
        {"combin from its place text", COM, 0, "48N12;16E22", " ", QVariant(5), 0.0f, "GMT", 48.2f, -16.366667f, 0},
        {"combin, southern and western", COM, 0, "33S27;70W40", " ", QVariant(), 0.0f, "GMT", -33.45f, 70.666667f, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const long id = person(f.typ, f.name, f.ortId, f.ort, f.land, f.alt);
        clHoroskop h;
        messages.clear();
        EXPECT_EQ(h.Load_Horoskop(id), 1);
        EXPECT_EQ(messages.count(), 0);
        EXPECT_EQ(h.id(), id);
        EXPECT_NEAR(h.Zeitzone(), f.zeitzone, 1e-6);
        if (f.kurzname) {
            EXPECT_EQ(h.Zeitzone_Kurzname().toStdString(), f.kurzname);
        }
        EXPECT_NEAR(h.Breite(), f.breite, 1e-4);
        EXPECT_NEAR(h.Laenge(), f.laenge, 1e-4);
        EXPECT_EQ(h.Alt_Zeitzone(), f.altDanach);
        // The stored place fields stay, also when the place was found by its name.
        EXPECT_EQ(h.Ort_ID(), f.ortId);
        EXPECT_EQ(h.Ort().toStdString(), f.ort);
    }
}

TEST_F(LoadHoroskop, DerivedKindsKeepThePlaceTheObjectHad) {
    for (long typ : {PRO, KST, SYN}) {
        SCOPED_TRACE(typ);
        const long id = person(typ, "abgeleitet", 0, "progressiv", " ");
        clHoroskop h;
        // Marker values, so that a write by the load would show. The Person row of these kinds has
        // place id 0 and a direction word in place of a town, and the load looks up neither.
        h.Laenge(1.5f);
        h.Breite(2.5f);
        h.Zeitzone(3.0f);
        h.Zeitzone_Kurzname(QStringLiteral("vorher"));
        EXPECT_EQ(h.Load_Horoskop(id), 1);
        EXPECT_EQ(messages.count(), 0);
        EXPECT_EQ(h.Laenge(), 1.5f);
        EXPECT_EQ(h.Breite(), 2.5f);
        EXPECT_EQ(h.Zeitzone(), 3.0f);
        EXPECT_EQ(h.Zeitzone_Kurzname(), QStringLiteral("vorher"));
    }
}

TEST_F(LoadHoroskop, FailuresAToD) {
    const long art = person(99, "unbekannte Art");
    const long combin = person(COM, "Combin", 0, "irgendwo", " ");
    const long atlantis = person(RAD, "Atlantis", 999999, "Atlantis", "Nirgendwo");
    // A name with wildcards is no pattern: "W*" is not Wien.
    const long muster = person(RAD, "Muster", 999999, "W*", "");
    const struct Fall {
        long id;
        const char* text;
        const char* titel;
        // The kind is taken from the Person row before the later checks, so it has changed even
        // when the load fails: 99 for the unknown kind, COM for the combin. With no Person row,
        // RAD stays.
        long typDanach;
    } faelle[] = {
        {777777, "Horoskop nicht gefunden ID = 777777", "DB-Fehler in clHoroskop", RAD},
        {art, "Horoskopart nicht gefunden; Typ=99", "Fehler bei clHoroskop.Load_Horoskop", 99},
        {combin, "Fehler beim ermitteln der Koordinaten für Combin. Ort=irgendwo, Land= ", "clHoroskop.Load_Horoskop",
         COM},
        {atlantis, "Ort nicht gefunden: Atlantis; Nirgendwo", "DB-Fehler in clHoroskop", RAD},
        {muster, "Ort nicht gefunden: W*; ", "DB-Fehler in clHoroskop", RAD},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        clHoroskop h;
        // The object starts as if it held a chart, so the load has to reset the id itself; with a
        // fresh object an id of 0 would prove nothing.
        h.Typ_ID(RAD);
        h.id(5);
        h.Laenge(7.0f);
        messages.clear();
        EXPECT_EQ(h.Load_Horoskop(f.id), 0);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text.toStdString(), f.text);
        EXPECT_EQ(messages.last().title.toStdString(), f.titel);
        // No caller may take a failed load for a loaded chart.
        EXPECT_EQ(h.id(), 0);
        EXPECT_EQ(h.Typ_ID(), f.typDanach);
        if (f.id == combin) {
            // When the place text of a combin cannot be read, both coordinates become 0.0001 and
            // the zone 0, so the old longitude 7 is gone although the load failed.
            EXPECT_FLOAT_EQ(h.Laenge(), 0.0001f);
            EXPECT_FLOAT_EQ(h.Breite(), 0.0001f);
            EXPECT_EQ(h.Zeitzone(), 0.0f);
        } else if (f.id != atlantis && f.id != muster) {
            EXPECT_EQ(h.Laenge(), 7.0f) << "nothing else changes";
        }
    }
}

TEST_F(LoadHoroskop, HousesAndOddRows) {
    // Cusp 10 of exactly 180 gives cusp 4 as 360; a negative cusp 1 keeps AC and MC inactive;
    // an empty RefNo is layer 0; rows outside the points and layers are left out.
    const long id = person(RAD, "Grenzen");
    planet(id, 1, 56.25);
    planet(id, 15, 5.0);
    planet(id, 17, 10.0);
    // The sum 180 + 180 is kept as 360 and not folded to 0, for cusp 4 as well as cusp 7, so code
    // that reads cusps must accept 360.
    haeuser(id, 180, 180);
    aspekt(id, QVariant(), 1, 2, 5, 20, false);
    // There is no layer 5 and, in the next row, no point 17; the load skips both rows and still
    // returns 1.
    aspekt(id, 5, 1, 2, 5, 20, false);
    aspekt(id, 1, 1, 17, 5, 20, false);
    verteilung(id);
    clHoroskop h;
    ASSERT_EQ(h.Load_Horoskop(id), 1);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(h.Haus_Laenge(4), 360.0);
    EXPECT_EQ(h.Haus_Laenge(7), 360.0);
    EXPECT_EQ(h.Aspekt_ID(1, 2, 0), 5);
    EXPECT_FLOAT_EQ(h.Aspekt_Orbis(1, 2, 0), 2.0f);
    for (int schicht = 1; schicht <= 3; ++schicht) EXPECT_EQ(h.Aspekt_ID(1, 2, schicht), 0);

    const long ohne = person(RAD, "Häuser negativ");
    planet(ohne, 1, 56.25);
    planet(ohne, 15, 5.0);
    planet(ohne, 16, 6.0);
    run(QStringLiteral("INSERT INTO Häuser (Person_ID, Häusersystem_ID, H_1, H_10) VALUES (?, 1, -1, -1)"),
        {qlonglong(ohne)});
    aspekt(ohne, 0, 1, 1, 1, 1, false);
    verteilung(ohne);
    clHoroskop g;
    ASSERT_EQ(g.Load_Horoskop(ohne), 1);
    // The Planet rows hold 5 and 6 for AC and MC, but the negative cusps override them and both
    // points end up inactive.
    EXPECT_FALSE(g.Planet_aktiv(15));
    EXPECT_FALSE(g.Planet_aktiv(16));
    EXPECT_EQ(g.Haeusersystem_ID(), 1);

    // No Häuser row: no houses, cusp 1 marks it; AC stays as its Planet row left it.
    const long keine = person(RAD, "ohne Häuser");
    planet(keine, 1, 56.25);
    planet(keine, 15, 5.0);
    aspekt(keine, 0, 1, 1, 1, 1, false);
    verteilung(keine);
    clHoroskop k;
    // The preset 77 shows what the load leaves alone: without a Häuser row it marks cusp 1 with
    // -1, while cusp 2 keeps its old value. A reader has to test cusp 1 or the house system before
    // using the other cusps.
    for (int i = 2; i <= 12; ++i) k.Haus_Laenge(i, 77.0);
    ASSERT_EQ(k.Load_Horoskop(keine), 1);
    EXPECT_EQ(k.Haeusersystem_ID(), 0);
    EXPECT_EQ(k.Haus_Laenge(1), -1.0);
    EXPECT_EQ(k.Haus_Laenge(2), 77.0);
    EXPECT_EQ(k.Planet_Laenge(15), 5.0);
}

TEST_F(LoadHoroskop, SynastryReadsNoPointsAndNoHouses) {
    const long a = vollstaendig(RAD, "Anna");
    const long b = vollstaendig(RAD, "Bernd");
    const long syn = person(SYN, "Anna & Bernd", 0, " ", " ");
    link(syn, a);
    link(syn, b);
    planet(syn, 1, 10.0);  // not read for a synastry
    aspekt(syn, 1, 1, 2, 3, 15, true);
    aspekt(syn, 2, 3, 4, 13, 5, false);
    clHoroskop h;
    h.Haeusersystem_ID(1);
    ASSERT_EQ(h.Load_Horoskop(syn), 1);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(h.Haeusersystem_ID(), 0);
    EXPECT_EQ(h.Haus_Laenge(1), -1.0);
    EXPECT_FALSE(h.Planet_aktiv(1));
    EXPECT_EQ(h.Aspekt_ID(1, 2, 1), 3);
    EXPECT_EQ(h.Aspekt_ID(3, 4, 2), 13);
    EXPECT_EQ(h.Max_Referenzhoroskop(), 2);
    EXPECT_EQ(h.Referenz_ohne_Meldung(1)->Name(), QStringLiteral("Anna"));
    EXPECT_EQ(h.Referenz_ohne_Meldung(2)->Name(), QStringLiteral("Bernd"));
    EXPECT_EQ(h.Referenz_ohne_Meldung(2)->Planet_Laenge(2), 200.5) << "each reference brings its rows";
    EXPECT_EQ(Config_Horoskopart.id(), SYN) << "the chart's own kind, not the references'";
}

TEST_F(LoadHoroskop, TransitTakesActivePointsFromItsOwnKind) {
    // Luzifer switched on for the radix by the user; the transit keeps it off.
    ASSERT_EQ(Config_Horoskopart.Find_ID(RAD), 1);
    Config_Horoskopart.Planet_aktiv(13, true);
    // The switch has to be written to the table: loading a chart moves Config_Horoskopart to that
    // chart's kind, so a change held only in the object would not last.
    Config_Horoskopart.Write_Data();
    const long radix = vollstaendig(RAD, "Radix");
    const long transit = vollstaendig(TRA, "Transit");
    link(transit, radix);
    clHoroskop h;
    ASSERT_EQ(h.Load_Horoskop(transit), 1);
    EXPECT_EQ(Config_Horoskopart.id(), TRA);
    // Both charts have a row for point 13, so the difference comes from the settings of the two
    // kinds. The reference keeps its own active points although it was loaded as part of the
    // transit.
    EXPECT_FALSE(h.Planet_aktiv(13));
    EXPECT_TRUE(h.Planet_aktiv(1));
    EXPECT_TRUE(h.Referenz_ohne_Meldung(1)->Planet_aktiv(13));
}

TEST_F(LoadHoroskop, DeletedReferenceIsReportedAndTheChartStillLoads) {
    const long radix = vollstaendig(RAD, "Radix");
    const long solar = vollstaendig(SOL, "Solar");
    link(solar, radix);
    // Deleting the Person row alone leaves the Person_Ref link pointing at nothing, the same state
    // Delete_Horoskop leaves for charts that refer to the deleted one.
    run(QStringLiteral("DELETE FROM Person WHERE id = ?"), {qlonglong(radix)});
    clHoroskop h;
    EXPECT_EQ(h.Load_Horoskop(solar), 1);
    EXPECT_EQ(h.id(), solar);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Horoskop nicht gefunden ID = %1").arg(radix));
    ASSERT_NE(h.Referenz_ohne_Meldung(1), nullptr);
    EXPECT_EQ(h.Referenz_ohne_Meldung(1)->id(), 0);
    // Saving it again drops the link to the chart that is gone and its reference aspects.
    aspekt(solar, 1, 1, 1, 1, 1, false);
    // The aspect row was inserted after the load, so h knows nothing of it; the write has to clear
    // the layer in the table.
    h.Write_Horoskop();
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM Person_Ref WHERE Person_from = ?"), {qlonglong(solar)}), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM Aspekt WHERE RefNo = 1 AND Person_ID = ?"), {qlonglong(solar)}),
              0);
}

TEST_F(LoadHoroskop, ReferenceChainsEndAtCyclesAndDepth) {
    const struct Fall {
        const char* name;
        int laenge;    // charts in the chain, each linking to the next
        bool zurueck;  // the last links back to the first
        int meldungen;
        // The first chart is generation 0: 11 charts give ten generations and load whole, while in
        // a chain of 12 the last one is refused with one message. In the ring of three, the third
        // chart's link back to the first is refused, which leaves a depth of 2.
        int geladeneTiefe;  // generations below the first that loaded
    } faelle[] = {
        {"chain of ten generations loads whole", 11, false, 0, 10},
        {"chain of eleven generations stops", 12, false, 1, 10},
        {"a chart naming itself", 1, true, 1, 0},
        {"three charts in a ring", 3, true, 1, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<long> ids;
        for (int i = 0; i < f.laenge; ++i) ids.push_back(vollstaendig(TRA, "Glied"));
        for (int i = 0; i + 1 < f.laenge; ++i) link(ids[i], ids[i + 1]);
        if (f.zurueck) link(ids.back(), ids.front());
        clHoroskop h;
        messages.clear();
        EXPECT_EQ(h.Load_Horoskop(ids.front()), 1);
        EXPECT_EQ(h.id(), ids.front());
        EXPECT_EQ(messages.count(), f.meldungen);
        if (f.meldungen > 0) {
            EXPECT_EQ(messages.last().title, QStringLiteral("DB-Fehler in clHoroskop"));
        }
        int tiefe = 0;
        const clHoroskop* g = &h;
        // The walk ends at a null slot, at the placeholder (-1) and at a reference that failed to
        // load (0), so tiefe counts loaded charts alone.
        while (g->Referenz_ohne_Meldung(1) && g->Referenz_ohne_Meldung(1)->id() > 0) {
            g = g->Referenz_ohne_Meldung(1);
            ++tiefe;
        }
        EXPECT_EQ(tiefe, f.geladeneTiefe);
    }
}

TEST_F(LoadHoroskop, CurrentChartIsComputedAgainWhenRowsAreMissing) {
    // A radix with only its Person row: as the current chart it is computed and stored; loaded
    // into another object (a reference, a list) it stays as read.
    const long id = person(RAD, "nur Person");
    clHoroskop fremd;
    EXPECT_EQ(fremd.Load_Horoskop(id), 1);
    EXPECT_EQ(punkte(id), 0);

    Horoskop_akt.Typ_ID(RAD);
    Horoskop_akt.Haeusersystem_ID(1);
    // Horoskop_akt is the shared current chart; the missing rows make this load compute the chart
    // and store it under the same id.
    EXPECT_EQ(Horoskop_akt.Load_Horoskop(id), 1);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(Horoskop_akt.id(), id);
    EXPECT_GE(punkte(id), 10);
    EXPECT_GT(Horoskop_akt.Planet_Laenge(1), 0.0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM Verteilung WHERE Person_ID = ?"), {qlonglong(id)}), 2);
}

TEST_F(LoadHoroskop, SettingToRecomputeOnlyForTheCurrentChart) {
    // Stored positions that are not those of the birth data: a recompute replaces them.
    const long id = vollstaendig(RAD, "falsch gespeichert");
    Config_Parameter.PSingle(Par_Immer_neu_berechnen, 1.0f);

    clHoroskop fremd;
    ASSERT_EQ(fremd.Load_Horoskop(id), 1);
    EXPECT_EQ(fremd.Planet_Laenge(1), 56.25) << "a chart other than the current one is not recomputed";

    // Nor is the current chart when it is loaded as the reference of another chart.
    const long solar = vollstaendig(SOL, "Solar");
    link(solar, id);
    Horoskop_akt.Typ_ID(RAD);
    // Horoskop_akt now has the id of the reference. Loading the solar return must still not
    // recompute that reference, so an equal id is not enough: the chart has to be loaded into
    // Horoskop_akt itself.
    Horoskop_akt.id(id);
    clHoroskop liste;
    ASSERT_EQ(liste.Load_Horoskop(solar), 1);
    EXPECT_EQ(liste.Referenz_ohne_Meldung(1)->Planet_Laenge(1), 56.25);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Länge FROM Planet WHERE Person_ID = ? AND Planet_ID = 1"), {qlonglong(id)})
                  .toDouble(),
              56.25);

    ASSERT_EQ(Horoskop_akt.Load_Horoskop(id), 1);
    // 17 May 1990: the Sun stands near 26 degrees Taurus.
    EXPECT_NEAR(Horoskop_akt.Planet_Laenge(1), 56.0, 1.0);
    // The stored 56.25 also lies within 1.0 of 56, so this line is what proves that the value was
    // replaced.
    EXPECT_NE(Horoskop_akt.Planet_Laenge(1), 56.25);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Länge FROM Planet WHERE Person_ID = ? AND Planet_ID = 1"), {qlonglong(id)})
                  .toDouble(),
              Horoskop_akt.Planet_Laenge(1))
        << "stored again";
}

}  // namespace
