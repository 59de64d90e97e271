// Computing a chart: Universal Time across midnight and with free offsets, the place check
// against the places database, the kinds that compute nothing or store nothing, the current sky
// from its settings row, and the pointer around every way through.
#include <QDate>
#include <cmath>
#include <vector>

#include "StoreFixture.h"
#include "astro/MVMOD1.h"
#include "dbcore/DBService2_Orte.h"
#include "horoscope/Rechnen.h"

using namespace morvalen;

namespace {

using namespace morvalen::testing::Art;
using morvalen::testing::WIEN;

std::vector<bool>& zeiger() {
    static std::vector<bool> v;
    return v;
}
void zeigerMerken(bool sanduhr) { zeiger().push_back(sanduhr); }

class RechneHoroskop : public morvalen::testing::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        zeiger().clear();
        horoscope::Set_Mauszeiger_Funktion(&zeigerMerken);
    }
    // Horoskop_akt as a new chart of the kind in Wien (zone +1).
    static void neu(long typ, int tag, int monat, int jahr, QTime zeit, int sommerzeit = 0, long alt = 0) {
        Horoskop_akt.Typ_ID(typ);
        Horoskop_akt.New_Horoskop();
        Horoskop_akt.Name(QStringLiteral("Test"));
        Horoskop_akt.Tag(tag);
        Horoskop_akt.Monat(monat);
        Horoskop_akt.Jahr(jahr);
        Horoskop_akt.zeit(zeit);
        Horoskop_akt.Sommerzeit(sommerzeit);
        Horoskop_akt.Alt_Zeitzone(alt);
        Horoskop_akt.Ort_ID(WIEN);
        Horoskop_akt.Ort(QStringLiteral("Wien"));
        Horoskop_akt.Land(QStringLiteral("Österreich"));
        Horoskop_akt.Haeusersystem_ID(1);
        Horoskop_akt.Ordner_ID(1);
    }
    static int personen() { return zahl(QStringLiteral("SELECT count(*) FROM Person")); }
};

// A radix computed through the chart computation equals the calculation steps run directly at
// the Julian date the time rules give.
TEST_F(RechneHoroskop, UniversalTimeAcrossMidnightAndFreeOffsets) {
    const struct Fall {
        const char* name;
        int tag, monat, jahr;
        QTime zeit;
        int sommerzeit;
        long alt;
        int mjdTag, mjdMonat, mjdJahr;
        double ut;
        float zeitzone;
        const char* kurzname;  // nullptr: the place's zone name
    } faelle[] = {
        {"00:30 in zone +1: the day before at 23:30", 1, 1, 2000, QTime(0, 30), 0, 0, 31, 12, 1999, 23.5, 1.0f,
         nullptr},
        {"summer time counts as well", 15, 6, 2001, QTime(12, 0), 1, 0, 15, 6, 2001, 10.0, 1.0f, nullptr},
        {"22:00 in zone -5: UT 27 on the same date", 15, 6, 2001, QTime(22, 0), 0, 100000 - 5 * 3600, 15, 6, 2001, 27.0,
         -5.0f, "Zeitdifferenz: -05:00:00"},
        {"offset -04:56:02 with its seconds", 3, 3, 1975, QTime(8, 15, 30), 0, 100000 - (4 * 3600 + 56 * 60 + 2), 3, 3,
         1975, 8.0 + 15.5 / 60 + 4.0 + 56.0 / 60 + 2.0 / 3600, -4.933889f, "Zeitdifferenz: -04:56:02"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        neu(RAD, f.tag, f.monat, f.jahr, f.zeit, f.sommerzeit, f.alt);
        Horoskop_akt.Rechne_Horoskop(false);
        EXPECT_EQ(messages.count(), 0);
        EXPECT_NEAR(Horoskop_akt.Zeitzone(), f.zeitzone, 1e-6);
        if (f.kurzname) {
            EXPECT_EQ(Horoskop_akt.Zeitzone_Kurzname().toStdString(), f.kurzname);
        }

        const double JD = MVMOD1::MJD(f.mjdTag, f.mjdMonat, f.mjdJahr, f.ut) + 2400000.5;
        clHoroskop soll;
        soll.Typ_ID(RAD);
        soll.Haeusersystem_ID(1);
        COMMON::Rechne_Planeten(JD, soll);
        COMMON::Rechne_Haeuser(JD, Horoskop_akt.Laenge(), Horoskop_akt.Breite(), soll);
        // The Moon moves half a degree an hour and the AC about 15: a wrong hour or day shows at
        // once (the zone itself is single precision, hence not exact to the last digit).
        EXPECT_NEAR(Horoskop_akt.Planet_Laenge(2), soll.Planet_Laenge(2), 1e-6);
        EXPECT_NEAR(Horoskop_akt.Haus_Laenge(1), soll.Haus_Laenge(1), 1e-5);
        EXPECT_GT(Horoskop_akt.GewichtungZeichen(1, false) + Horoskop_akt.GewichtungZeichen(2, false) +
                      Horoskop_akt.GewichtungZeichen(3, false) + Horoskop_akt.GewichtungZeichen(4, false),
                  0.0f)
            << "distribution computed";
    }
}

TEST_F(RechneHoroskop, PlaceIsCheckedAgainstThePlacesDatabase) {
    const struct Fall {
        long ortId;
        const char* ort;
        const char* meldung;  // nullptr: computed and stored
        const char* ortDanach;
    } faelle[] = {
        {WIEN, "Wien", nullptr, "Wien"},
        {WIEN, "WIEN", nullptr, "Wien"},  // letter case only: taken over as the database writes it
        {WIEN, "wien", nullptr, "Wien"},
        {0, "Wien", "Kein Ort angegeben (ID=0)", "Wien"},
        {999999, "Wien", "Ort nicht gefunden; ID=999999", "Wien"},
        {WIEN, "Wien-Nord", "Ortsname stimmt nicht überein; DB=Wien; Horoskop_akt=Wien-Nord", "Wien-Nord"},
        {WIEN, "Wíen", "Ortsname stimmt nicht überein; DB=Wien; Horoskop_akt=Wíen", "Wíen"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ort);
        neu(RAD, 17, 5, 1990, QTime(14, 35));
        Horoskop_akt.Ort_ID(f.ortId);
        Horoskop_akt.Ort(QString::fromUtf8(f.ort));
        Horoskop_akt.Land(QStringLiteral("?"));
        messages.clear();
        zeiger().clear();
        const int vorher = personen();
        Horoskop_akt.Rechne_Horoskop(true);
        EXPECT_EQ(Horoskop_akt.Ort().toStdString(), f.ortDanach);
        EXPECT_EQ(zeiger(), (std::vector<bool>{true, false})) << "hourglass, then the arrow";
        if (f.meldung) {
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().text.toStdString(), f.meldung);
            EXPECT_EQ(messages.last().title.toStdString(), "Fehler in Rechne_Horoskop");
            EXPECT_EQ(Horoskop_akt.id(), 0);
            EXPECT_EQ(personen(), vorher);
        } else {
            EXPECT_EQ(messages.count(), 0);
            EXPECT_GT(Horoskop_akt.id(), 0);
            EXPECT_EQ(personen(), vorher + 1);
            EXPECT_EQ(Horoskop_akt.Land(), QStringLiteral("Österreich"));
            EXPECT_NEAR(Horoskop_akt.Breite(), 48.20849, 1e-4);
            EXPECT_NEAR(Horoskop_akt.Laenge(), -16.37208, 1e-4);
        }
    }
}

TEST_F(RechneHoroskop, KindsThatComputeNothing) {
    const struct Fall {
        long typ;
        const char* meldung;
    } faelle[] = {{TRZ, nullptr}, {PRZ, nullptr}, {DRZ, nullptr}, {KEINE_ART, "Horoskopart nicht gefunden; Typ_ID=99"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.typ);
        neu(RAD, 17, 5, 1990, QTime(14, 35));
        Horoskop_akt.Planet_Laenge(1, 123.0);
        Horoskop_akt.Haus_Laenge(1, 45.0);
        Horoskop_akt.Typ_ID(f.typ);
        Horoskop_akt.Eklipsen(true);
        messages.clear();
        zeiger().clear();
        Horoskop_akt.Rechne_Horoskop(true);
        EXPECT_FALSE(Horoskop_akt.Eklipsen());
        EXPECT_TRUE(zeiger().empty()) << "no hourglass";
        EXPECT_EQ(Horoskop_akt.Haus_Laenge(1), 45.0);
        EXPECT_EQ(personen(), 0);
        if (f.meldung) {
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().text.toStdString(), f.meldung);
            EXPECT_EQ(messages.last().title.toStdString(), "Fehler bei Rechne_Horoskop");
        } else {
            EXPECT_EQ(messages.count(), 0);
        }
    }
}

TEST_F(RechneHoroskop, HorizonChartIsNeverStoredAndKeepsHousesAspectsAndWeights) {
    neu(HOR, 17, 5, 1990, QTime(14, 35));
    Horoskop_akt.Planet_Laenge(1, 56.0);  // the horizon step writes no longitudes
    Horoskop_akt.Haus_Laenge(1, 45.0);
    Horoskop_akt.Asp_Clear();
    Horoskop_akt.Add_Aspekt(1, 2, 3, 1.5f, true);
    Horoskop_akt.GewichtungZeichen(1, false, 42.0f);
    Horoskop_akt.Rechne_Horoskop(true);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(personen(), 0);
    EXPECT_EQ(Horoskop_akt.id(), 0);
    EXPECT_EQ(Horoskop_akt.Haus_Laenge(1), 45.0);
    EXPECT_EQ(Horoskop_akt.Aspekt_ID(1, 2, 0), 3);
    EXPECT_EQ(Horoskop_akt.GewichtungZeichen(1, false), 42.0f);
    // Altitude and azimuth are there: the Sun stands high over Wien in a May afternoon.
    EXPECT_GT(Horoskop_akt.Planet_Hoehe(1), 20.0);
    EXPECT_EQ(zeiger(), (std::vector<bool>{true, false}));
}

TEST_F(RechneHoroskop, SolarReturnWithoutRadixComputesAndStoresNothing) {
    neu(SOL, 1, 1, 2020, QTime(12, 0));
    Horoskop_akt.Planet_Laenge(1, 123.0);
    Horoskop_akt.Rechne_Horoskop(true);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(personen(), 0);
    EXPECT_EQ(Horoskop_akt.Planet_Laenge(1), 123.0);
    EXPECT_EQ(Horoskop_akt.Jahr(), 2020);
    EXPECT_EQ(zeiger(), (std::vector<bool>{true, false}));
}

TEST_F(RechneHoroskop, CurrentSkyTakesPlaceAndHousesFromItsSettings) {
    // The factory row is Wien without summer time, Placidus; here Koch and summer time 1.
    run(QStringLiteral("UPDATE C_Aktuelles_Horoskop SET Häusersystem_ID = 2, Sommerzeit = 1"));
    for (long typ : {AKT, AKA}) {
        SCOPED_TRACE(typ);
        neu(typ, 1, 1, 1900, QTime(0, 0));
        Horoskop_akt.Ort_ID(0);
        Horoskop_akt.Ort(QString());
        Horoskop_akt.Haeusersystem_ID(0);
        const QDate vorher = QDate::currentDate();
        Horoskop_akt.Rechne_Horoskop(true);
        const QDate nachher = QDate::currentDate();
        EXPECT_EQ(messages.count(), 0);
        EXPECT_EQ(Horoskop_akt.Ort_ID(), WIEN);
        EXPECT_EQ(Horoskop_akt.Ort(), QStringLiteral("Wien"));
        EXPECT_EQ(Horoskop_akt.Land(), QStringLiteral("Österreich"));
        EXPECT_EQ(Horoskop_akt.Sommerzeit(), 1);
        EXPECT_EQ(Horoskop_akt.Haeusersystem_ID(), 2);
        const QDate datum(Horoskop_akt.Jahr(), Horoskop_akt.Monat(), Horoskop_akt.Tag());
        EXPECT_TRUE(datum == vorher || datum == nachher);
        EXPECT_GT(Horoskop_akt.id(), 0);
        EXPECT_EQ(zahl(QStringLiteral("SELECT Häusersystem_ID FROM Häuser WHERE Person_ID = ?"),
                       {qlonglong(Horoskop_akt.id())}),
                  2);
    }

    run(QStringLiteral("DELETE FROM C_Aktuelles_Horoskop"));
    neu(AKT, 1, 1, 1900, QTime(0, 0));
    zeiger().clear();
    Horoskop_akt.Rechne_Horoskop(true);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Kein Eintrag in C_Aktuelles_Horoskop gefunden"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Rechne_Horoskop"));
    EXPECT_EQ(Horoskop_akt.Jahr(), 1900);
    EXPECT_EQ(Horoskop_akt.id(), 0);
    EXPECT_EQ(zeiger(), (std::vector<bool>{true, false}));
}

TEST_F(RechneHoroskop, FactoryCurrentSkyPlaceIsARealPlace) {
    QSqlQuery q =
        run(QStringLiteral("SELECT Ort_ID, Ort, Land, Sommerzeit, Häusersystem_ID FROM C_Aktuelles_Horoskop"));
    ASSERT_TRUE(q.next());
    Ort_Daten od;
    od.Ort_ID = q.value(0).toInt();
    ASSERT_EQ(DBService2::Load_Ort(od), 1);
    EXPECT_EQ(od.Ort, q.value(1).toString());
    EXPECT_EQ(od.Land, q.value(2).toString());
    EXPECT_EQ(q.value(3).toInt(), 0);
    EXPECT_EQ(q.value(4).toInt(), 1) << "Placidus";
    EXPECT_FALSE(q.next()) << "one row";
}

}  // namespace

namespace {

class RechneAbgeleitet : public RechneHoroskop {
protected:
    // Stores a radix in Wien born at 14:35 local time (12:35 UT, summer time 1).
    static long radix() {
        neu(RAD, 17, 5, 1990, QTime(14, 35), 1);
        Horoskop_akt.Rechne_Horoskop(true);
        return Horoskop_akt.id();
    }
    // Horoskop_akt as a new chart of the kind based on the stored radix.
    static void abgeleitet(long typ, long radixId, int tag, int monat, int jahr, QTime zeit) {
        neu(typ, tag, monat, jahr, zeit);
        Horoskop_akt.Add_Referenz(radixId, true);
    }
};

// Progression and direction start from the whole Julian day plus 0.5: moments whose Julian date
// has the fraction .2 or .9 progress alike; a moment of the next whole day does not.
TEST_F(RechneAbgeleitet, ProgressionAndDirectionStartFromTheWholeJulianDay) {
    const long r = radix();
    // Local times in Wien (UT + 1): JD 2451545.2, 2451545.9 and 2451546.05.
    const struct {
        int tag;
        QTime zeit;
    } momente[] = {{1, QTime(17, 48)}, {2, QTime(10, 36)}, {2, QTime(14, 12)}};
    for (long typ : {PRO, DIR}) {
        SCOPED_TRACE(typ);
        double mond[3] = {};
        for (int i = 0; i < 3; ++i) {
            abgeleitet(typ, r, momente[i].tag, 1, 2000, momente[i].zeit);
            Horoskop_akt.Ort(QStringLiteral("progressiv"));
            Horoskop_akt.Rechne_Horoskop(false);
            mond[i] = Horoskop_akt.Planet_Laenge(2);
        }
        EXPECT_EQ(messages.count(), 0);
        EXPECT_EQ(mond[0], mond[1]);
        EXPECT_NE(mond[0], mond[2]);
        // The place is the radix's; the direction word stays in Ort.
        EXPECT_NEAR(Horoskop_akt.Breite(), 48.20849, 1e-4);
        EXPECT_EQ(Horoskop_akt.Ort(), QStringLiteral("progressiv"));
    }
}

// Ten years after the birth the progressed chart stands ten days after it; its houses are those
// of that day at the radix's UT time of day (r = 12:35 UT here).
TEST_F(RechneAbgeleitet, ProgressionHousesAtTheRadixTimeOfDay) {
    const long r = radix();
    abgeleitet(PRO, r, 17, 5, 2000, QTime(12, 0));
    Horoskop_akt.Ort(QStringLiteral("progressiv"));
    Horoskop_akt.Rechne_Horoskop(false);
    ASSERT_EQ(messages.count(), 0);
    // The progressed Sun: about ten days (ten degrees) beyond the radix Sun.
    const double sonneRadix = Horoskop_akt.Referenz_ohne_Meldung(1)->Planet_Laenge(1);
    EXPECT_NEAR(Horoskop_akt.Planet_Laenge(1) - sonneRadix, 9.6, 0.3);

    clHoroskop soll;
    soll.Typ_ID(RAD);
    soll.Haeusersystem_ID(1);
    double JD = MVMOD1::MJD(17, 5, 2000, 0.0) + 2400000.5;
    JD = std::floor(JD) + 0.5;
    Horoskop_akt.Rechne_Progressivdatum(JD);
    int d = 0, m = 0, y = 0;
    double p = 0;
    MVMOD1::CALDAT(JD - 2400000.5, d, m, y, p);
    COMMON::Rechne_Haeuser(MVMOD1::MJD(d, m, y, 12.0 + 35.0 / 60) + 2400000.5 + (p - (12.0 + 35.0 / 60)) / 8640,
                           Horoskop_akt.Laenge(), Horoskop_akt.Breite(), soll);
    EXPECT_NEAR(Horoskop_akt.Haus_Laenge(1), soll.Haus_Laenge(1), 1e-9);
    EXPECT_NEAR(Horoskop_akt.Haus_Laenge(10), soll.Haus_Laenge(10), 1e-9);
}

TEST_F(RechneAbgeleitet, SolarReturnLivesInUniversalTime) {
    const long r = radix();
    abgeleitet(SOL, r, 1, 1, 2024, QTime(0, 0));
    Horoskop_akt.Sommerzeit(1);
    Horoskop_akt.Rechne_Horoskop(true);
    ASSERT_EQ(messages.count(), 0);
    EXPECT_GT(Horoskop_akt.id(), 0);
    EXPECT_EQ(Horoskop_akt.Jahr(), 2024);
    EXPECT_EQ(Horoskop_akt.Monat(), 5);
    EXPECT_NEAR(Horoskop_akt.Tag(), 17, 1);
    EXPECT_EQ(Horoskop_akt.Sommerzeit(), 0);
    EXPECT_EQ(Horoskop_akt.Zeitzone(), 0.0f);
    EXPECT_EQ(Horoskop_akt.Zeitzone_Kurzname(), QStringLiteral("GMT"));
    EXPECT_NEAR(Horoskop_akt.Breite(), 48.20849, 1e-4);
    // The Sun is back at the radix Sun.
    EXPECT_NEAR(Horoskop_akt.Planet_Laenge(1), Horoskop_akt.Referenz_ohne_Meldung(1)->Planet_Laenge(1), 0.001);
}

TEST_F(RechneAbgeleitet, SynastryStoresItsAspectsButNoDistribution) {
    const long a = radix();
    neu(RAD, 3, 11, 1987, QTime(6, 10));
    Horoskop_akt.Rechne_Horoskop(true);
    const long b = Horoskop_akt.id();
    neu(SYN, 1, 1, 2000, QTime(0, 0));
    Horoskop_akt.Add_Referenz(a, true);
    Horoskop_akt.Add_Referenz(b, false);
    Horoskop_akt.GewichtungZeichen(1, false, 42.0f);
    Horoskop_akt.Rechne_Horoskop(true);
    ASSERT_EQ(messages.count(), 0);
    const long id = Horoskop_akt.id();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Horoskop_akt.GewichtungZeichen(1, false), 42.0f);
    EXPECT_GT(zahl(QStringLiteral("SELECT count(*) FROM Aspekt WHERE RefNo = 1 AND Person_ID = ?"), {qlonglong(id)}),
              0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM Verteilung WHERE Person_ID = ?"), {qlonglong(id)}), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM Person_Ref WHERE Person_from = ?"), {qlonglong(id)}), 2);
}

}  // namespace
