// The shipped places database: well-known places with German names, regions and zones, the
// size of the data, the summer-time periods read from tzdata, and outlines the astro-map can
// walk by number.
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "TestEnv.h"
#include "dbcore/DBService2_Orte.h"
#include "dbcore/Db.h"

using namespace morvalen;

namespace {

// Opens the places connection alone, on the path that copyShippedData returns. The tests below
// check the data itself, so a failure can come from newly built data as well as from changed code.
class ShippedOrte2Test : public morvalen::testing::MorvalenTest {
protected:
    void SetUp() override {
        MorvalenTest::SetUp();
        QString err;
        ASSERT_TRUE(db::open(db::DB_Orte, copyShippedData(db::OrteFile), &err)) << err.toStdString();
    }
    // Closes the connection so that the next test can open the same name on its own copy.
    void TearDown() override {
        db::closeAll();
        MorvalenTest::TearDown();
    }
    // The single value of a query (with bound values).
    QVariant scalar(const QString& sql, const QVariantList& binds = {}) {
        // Uses EXPECT because ASSERT needs a function without a return value. After a failure it
        // still returns a value, and an invalid one turns into 0 with toInt; a test that expects 0
        // then fails through the checks in here, not through its own comparison.
        QSqlQuery q(db::handle(db::DB_Orte));
        EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant& v : binds) q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        EXPECT_TRUE(q.next()) << sql.toStdString();
        return q.value(0);
    }
    // An unknown name is recorded as a failure by scalar and comes back as 0.
    qint32 landId(const QString& name) {
        return scalar(QStringLiteral("SELECT ID FROM Land WHERE Name = ?"), {name}).toInt();
    }
};

TEST_F(ShippedOrte2Test, WellKnownPlacesWithGermanNamesRegionsAndZones) {
    Ort_Daten od;
    od.Ort = QStringLiteral("München");
    // More than one München is allowed, but the first by name, country and id must be the German
    // one, because the checks below describe that place.
    ASSERT_GE(DBService2::Find_Ort(od), 1);
    EXPECT_EQ(od.Ort, QStringLiteral("München"));
    EXPECT_EQ(od.Land, QStringLiteral("Deutschland"));
    EXPECT_NEAR(od.Laenge, -11.5755, 1e-4);
    EXPECT_NEAR(od.Breite, 48.1374, 1e-4);
    EXPECT_EQ(od.Zeitzone_Kurzname, QStringLiteral("MEZ (GMT+1)"));
    EXPECT_FLOAT_EQ(od.Zeitzone, 1.0f);
    // The region is read with the id that Find_Ort has just written into the record.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Region FROM V_Ort_Land WHERE \"Ort.ID\" = ?"), {od.Ort_ID}).toString(),
              QStringLiteral("Bayern"));

    struct Case {
        QString ort, land, zone;
    };
    // The zones are standard time without summer time: New York City has GMT-5 all year, and the
    // summer hour is kept apart in Sommerzeit.
    const Case cases[] = {
        {QStringLiteral("Wien"), QStringLiteral("Österreich"), QStringLiteral("MEZ (GMT+1)")},
        {QStringLiteral("Köln"), QStringLiteral("Deutschland"), QStringLiteral("MEZ (GMT+1)")},
        {QStringLiteral("Mailand"), QStringLiteral("Italien"), QStringLiteral("MEZ (GMT+1)")},
        {QStringLiteral("Zürich"), QStringLiteral("Schweiz"), QStringLiteral("MEZ (GMT+1)")},
        {QStringLiteral("Vaduz"), QStringLiteral("Liechtenstein"), QStringLiteral("MEZ (GMT+1)")},
        {QStringLiteral("Lissabon"), QStringLiteral("Portugal"), QStringLiteral("WEZ (GMT)")},
        {QStringLiteral("Dublin"), QStringLiteral("Irland"), QStringLiteral("WEZ (GMT)")},  // not +1
        {QStringLiteral("Helsinki"), QStringLiteral("Finnland"), QStringLiteral("OEZ (GMT+2)")},
        {QStringLiteral("Neu-Delhi"), QStringLiteral("Indien"), QStringLiteral("GMT+5:30")},
        {QStringLiteral("New York City"), QStringLiteral("Vereinigte Staaten"), QStringLiteral("GMT-5")},
    };
    for (const Case& c : cases) {
        Ort_Daten p;
        p.Ort = c.ort;
        p.Land = c.land;
        // Exactly 1, since 2 would mean that name and country together still fit several places.
        EXPECT_EQ(DBService2::Find_Ort(p), 1) << c.ort.toStdString();
        EXPECT_EQ(p.Land, c.land) << c.ort.toStdString();
        EXPECT_EQ(p.Zeitzone_Kurzname, c.zone) << c.ort.toStdString();
    }
}

// The sizes are lower bounds, so the data may grow; the checks on consistency are exact.
TEST_F(ShippedOrte2Test, DataSizeAndConsistency) {
    EXPECT_GE(scalar(QStringLiteral("SELECT count(*) FROM Ort")).toInt(), 24000);
    EXPECT_GE(scalar(QStringLiteral("SELECT count(*) FROM Land")).toInt(), 240);
    EXPECT_GE(scalar(QStringLiteral("SELECT count(DISTINCT ID) FROM vSommerzeiten_Land")).toInt(), 140);
    // Every place has its country and zone, so every place can be loaded.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM V_Ort_all")).toInt(),
              scalar(QStringLiteral("SELECT count(*) FROM Ort")).toInt());
    // Country codes are never empty and unique; names unique; regions at most 15 characters.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Land WHERE Landeskennzeichen IS NULL OR "
                                    "Landeskennzeichen = ''"))
                  .toInt(),
              0);
    // count(DISTINCT ...) skips NULL and counts equal values once, so the difference is 0 just
    // when no value is missing or repeated. Two countries sharing one code would give -1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(DISTINCT Landeskennzeichen) - count(*) FROM Land")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(DISTINCT Name) - count(*) FROM Land")).toInt(), 0);
    // Exactly 15 rather than at most 15, because a region that was cut fills the field. SQLite's
    // length counts characters, so "…" counts as one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT max(length(Region)) FROM Ort")).toInt(), 15);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Landeskennzeichen FROM Land WHERE Name = 'Kosovo'")).toString(),
              QStringLiteral("XK"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Land WHERE Default_Zeitzone NOT IN "
                                    "(SELECT ID FROM Zeitzone)"))
                  .toInt(),
              0);
    // Priorities: capitals 1, small places 10; every value one of the astro-map's steps.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Priorität FROM Ort WHERE Name = 'Vaduz'")).toInt(), 1);
    // The allowed steps have gaps: a priority of 4, 6, 7 or 8 counts as an error.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Ort WHERE Priorität NOT IN (1, 2, 3, 5, 9, 10)")).toInt(), 0);
}

// A region longer than the 15 characters the places database gives it is cut with "…", as every
// cut name is, so that what is left is not read as the whole name; a region of 15 stays whole.
TEST_F(ShippedOrte2Test, ARegionTooLongForItsFieldEndsInAnEllipsis) {
    // The cut keeps 14 characters and adds "…": "Niederösterreich" with 16 becomes
    // "Niederösterrei…", again 15. "Rheinland-Pfalz" has exactly 15 and marks the limit at which
    // nothing may be cut.
    const struct {
        const char* ort;
        const char* land;
        const char* region;
    } faelle[] = {
        {"Stuttgart", "Deutschland", "Baden-Württemb…"}, {"St. Pölten", "Österreich", "Niederösterrei…"},
        {"Kiel", "Deutschland", "Schleswig-Hols…"},      {"Marseille", "Frankreich", "Provence-Alpes…"},
        {"Mainz", "Deutschland", "Rheinland-Pfalz"},     {"München", "Deutschland", "Bayern"},
    };
    for (const auto& f : faelle) {
        Ort_Daten od;
        od.Ort = QString::fromUtf8(f.ort);
        od.Land = QString::fromUtf8(f.land);
        // Must stop here on failure, because without a match Ort_ID would not lead to a region.
        ASSERT_GE(DBService2::Find_Ort(od), 1) << f.ort;
        EXPECT_EQ(scalar(QStringLiteral("SELECT Region FROM Ort WHERE ID = ?"), {od.Ort_ID}).toString(),
                  QString::fromUtf8(f.region))
            << f.ort;
    }
}

// Offsets are hours with a decimal fraction, so 5:45 is stored as 5.75 and -3:30 as -3.5. Quarter
// hours are exact in binary, which is why an exact comparison works.
TEST_F(ShippedOrte2Test, ZonesHaveOneRowPerStandardOffset) {
    struct Case {
        QString name;
        double offset;
    };
    const Case cases[] = {
        {QStringLiteral("WEZ (GMT)"), 0},  {QStringLiteral("MEZ (GMT+1)"), 1}, {QStringLiteral("OEZ (GMT+2)"), 2},
        {QStringLiteral("GMT+5:30"), 5.5}, {QStringLiteral("GMT+5:45"), 5.75}, {QStringLiteral("GMT-3:30"), -3.5},
        {QStringLiteral("GMT-5"), -5},     {QStringLiteral("GMT+14"), 14},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(
            scalar(QStringLiteral("SELECT Verschiebung FROM Zeitzone WHERE Name_kurz = ?"), {c.name}).toDouble(),
            c.offset)
            << c.name.toStdString();
    // Two zones with the same offset would make this negative: each offset may have one name only.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(DISTINCT Verschiebung) - count(*) FROM Zeitzone")).toInt(), 0);
}

TEST_F(ShippedOrte2Test, SummerTimePeriodsOfDeutschland) {
    const qint32 de = landId(QStringLiteral("Deutschland"));
    QSqlQuery q(db::handle(db::DB_Orte));
    ASSERT_TRUE(
        q.prepare(QStringLiteral("SELECT Datum_von, Datum_bis, Verschiebung, Übernahme, \"Land_1.Name\" "
                                 "FROM vSommerzeiten_Land WHERE \"Land.Name\" LIKE ? AND Datum_von LIKE ?")));
    // Written in lower case on purpose, to check that the comparison with the country name ignores
    // case.
    q.addBindValue(QStringLiteral("deutschland"));
    // The dates are stored as text that begins with the year, so LIKE can pick out a year.
    q.addBindValue(QStringLiteral("1985%"));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next());
    // Both ends are clock times of their own side: the period starts at 2:00 standard time and
    // ends at 3:00 summer time.
    EXPECT_EQ(q.value(0).toDateTime(), QDateTime(QDate(1985, 3, 31), QTime(2, 0)));
    EXPECT_EQ(q.value(1).toDateTime(), QDateTime(QDate(1985, 9, 29), QTime(3, 0)));
    EXPECT_EQ(q.value(2).toInt(), 1);
    // A period of the country's own has no take-over, so the second country name, which belongs to
    // the take-over, is empty too.
    EXPECT_TRUE(q.value(3).isNull());
    EXPECT_TRUE(q.value(4).isNull());
    // One period is all there may be for 1985; a second row would count the summer twice.
    EXPECT_FALSE(q.next());

    // Double summer time after the war.
    for (const char* year : {"1945%", "1947%"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Sommerzeit WHERE Land_ID = ? AND Datum_von LIKE ? AND "
                                        "Verschiebung = 2"),
                         {de, QString::fromLatin1(year)})
                      .toInt(),
                  1)
            << year;
    // Summer time goes on to 2100 by the rule, and is absent in winter.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Sommerzeit WHERE Land_ID = ? AND "
                                    "Datum_von <= '2100-07-01T12:00:00' AND Datum_bis >= '2100-07-01T12:00:00'"),
                     {de})
                  .toInt(),
              1);
    // The dates are compared as text. This gives the order in time because they share one fixed
    // form, largest unit first; the next test checks the length of 19 characters for all periods.
    // No period may contain a day in January 1985.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Sommerzeit WHERE Land_ID = ? AND "
                                    "Datum_von <= '1985-01-15T12:00:00' AND Datum_bis >= '1985-01-15T12:00:00'"),
                     {de})
                  .toInt(),
              0);
}

// Verschiebung is added to the standard time of the country's zone and can be negative. Ireland
// has GMT as standard and +1 in summer; Türkei has GMT+3 today and had GMT+2 in the winter of
// 2010, which gives -1.
TEST_F(ShippedOrte2Test, SummerTimeOfOtherCountriesAndTakeOvers) {
    // Ireland: tzdata's winter "negative summer time" is the standard here, summer is +1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Verschiebung FROM vSommerzeiten_Land WHERE \"Land.Name\" = 'Irland' "
                                    "AND Datum_von <= '2025-07-01T12:00:00' AND Datum_bis >= '2025-07-01T12:00:00'"))
                  .toInt(),
              1);
    // Türkei stood an hour behind today's standard time in the winters before 2016.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Verschiebung FROM vSommerzeiten_Land WHERE \"Land.Name\" = 'Türkei' "
                                    "AND Datum_von <= '2010-01-15T12:00:00' AND Datum_bis >= '2010-01-15T12:00:00'"))
                  .toInt(),
              -1);
    // A take-over points at a country that holds periods of its own (one step is followed).
    EXPECT_GT(scalar(QStringLiteral("SELECT count(*) FROM Sommerzeit WHERE Übernahme IS NOT NULL")).toInt(), 0);
    // Counts take-overs whose target either has no periods at all or holds a take-over itself. If
    // A pointed at B and B at C, the row of A would be counted, because following one step from A
    // would end at a row without times of its own.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Sommerzeit s WHERE s.Übernahme IS NOT NULL AND ("
                                    "  (SELECT count(*) FROM Sommerzeit o WHERE o.Land_ID = s.Übernahme) = 0 OR"
                                    "  (SELECT count(*) FROM Sommerzeit o WHERE o.Land_ID = s.Übernahme"
                                    "     AND o.Übernahme IS NOT NULL) > 0)"))
                  .toInt(),
              0);
    // Periods are well formed: from before to, whole hours, in the years 1890-2100.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Sommerzeit WHERE Datum_von >= Datum_bis OR "
                                    "Datum_von < '1890' OR Datum_bis > '2101' OR length(Datum_von) <> 19 OR "
                                    "typeof(Verschiebung) <> 'integer'"))
                  .toInt(),
              0);
}

// Land in Umriss is the running number of an outline. With the lowest number 1 and the highest
// equal to the count of different numbers, no number in between can be missing, so a loop from 1
// upwards reaches each outline.
TEST_F(ShippedOrte2Test, OutlinesAreNumberedWithoutGapsAndKeepTheirOrder) {
    const int lines = scalar(QStringLiteral("SELECT count(DISTINCT Land) FROM Umriss")).toInt();
    EXPECT_GE(lines, 1500);
    EXPECT_EQ(scalar(QStringLiteral("SELECT min(Land) FROM Umriss")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT max(Land) FROM Umriss")).toInt(), lines);
    EXPECT_GE(scalar(QStringLiteral("SELECT count(*) FROM Umriss")).toInt(), 70000);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Umriss WHERE abs(Länge) > 180 OR abs(Breite) > 90")).toInt(),
              0);
    // No segment jumps across the date line: consecutive points of one outline stay close.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM Umriss a JOIN Umriss b ON b.ID = a.ID + 1 AND b.Land = a.Land "
                              "WHERE abs(a.Länge - b.Länge) > 180"))
            .toInt(),
        0);
    // The astro-map's query returns an outline's points in stored order.
    QSqlQuery q(db::handle(db::DB_Orte));
    // The query has no ORDER BY; the loop checks that the rows still come with rising ids, since
    // points in another order would draw a different line.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM Umriss WHERE Land = 1")));
    // Starts at 0, so the first id must already be positive.
    qint64 last = 0;
    int n = 0;
    while (q.next()) {
        const qint64 id = q.value(QStringLiteral("ID")).toLongLong();
        EXPECT_GT(id, last);
        last = id;
        ++n;
    }
    // A line needs at least two points, and this also makes sure that the loop above compared
    // something.
    EXPECT_GE(n, 2);
}

}  // namespace
