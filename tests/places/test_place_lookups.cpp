// The place lookups on a small places database built in the test from the shipped schema:
// list lines and preselection, the country box and its default, finding a place by pattern
// (with its fixed order among several) and loading it by id.
#include <sqlite3.h>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include "TestEnv.h"
#include "VectorCombo.h"
#include "dbcore/DBService2_Orte.h"
#include "dbcore/DBService2_OrteFilter.h"
#include "dbcore/Db.h"

using namespace morvalen;
using morvalen::testing::VectorCombo;

namespace {

// Ids of the fixture. Neustadt in Österreich has the lower id, but Deutschland sorts first.
enum : qint32 {
    // These ids repeat the first value of each row that SetUp inserts into Ort, so a change on
    // either side must be made on both.
    WienId = 1,
    WienerNeustadtId = 2,
    NeustadtAtId = 3,
    NeustadtDeId = 4,
    LongNameId = 5,
    MuenchenId = 6,
    StrassId = 7,
    NoRegionId = 8,
    NoZoneId = 9,
};
// The name must be longer than the 25 characters of the list's name column, so that the list cuts
// it while Find_Ort still has to match it whole.
const QString LongName = QStringLiteral("Sankt Andrä-Wördern Hadersfeld");  // 30 characters

// Works on a raw sqlite3 handle because sqlite3_exec runs a string of several statements in one
// call, which the schema and the fixture rows need and a QSqlQuery on SQLite does not do. A
// failing ASSERT here returns from this helper alone: the failure is recorded, but the caller goes
// on with its next line.
void sqliteExec(sqlite3* h, const QByteArray& sql) {
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(h, sql.constData(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
}

class PlaceLookupTest : public morvalen::testing::MorvalenTest {
protected:
    // Each database is written through its own sqlite3 handle and closed again before db::open
    // connects the code under test to the same file. The base class is set up first, before
    // tempPath is asked for a path.
    void SetUp() override {
        MorvalenTest::SetUp();
        ASSERT_EQ(LongName.size(), 30);
        const QString orte = tempPath(QStringLiteral("ORTE2.db"));
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(orte.toUtf8().constData(), &h), SQLITE_OK);
        QFile schema(morvalen::testing::sourceFolder() + QStringLiteral("data/orte2/schema.sql"));
        ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
        sqliteExec(h, schema.readAll());
        // The INSERTs name no columns, so each row must give a value for every column in the order
        // of the schema; a column added there has to be added here too. East longitudes are
        // negative: Wien is stored as -16.37208. Three rows are odd on purpose: country 3 has no
        // places, place 8 has no region, and place 9 points at zone 77, which does not exist.
        sqliteExec(h, (QStringLiteral("INSERT INTO Zeitzone VALUES (1, 'WEZ (GMT)', 0), (2, 'MEZ (GMT+1)', 1);"
                                      "INSERT INTO Land VALUES (1, 'Österreich', 2, 'AT'), (2, 'Deutschland', 2, 'DE'),"
                                      "  (3, 'Liechtenstein', 2, 'LI'), (4, 'Schweiz', 2, 'CH');"
                                      "INSERT INTO Ort VALUES"
                                      " (1, 'Wien', 'Wien', 1, 2, -16.37208, 48.20849, 1),"
                                      " (2, 'Wiener Neustadt', 'Niederösterreich', 1, 2, -16.23196, 47.80485, 9),"
                                      " (3, 'Neustadt', 'Steiermark', 1, 2, -15.5, 47.1, 10),"
                                      " (4, 'Neustadt', 'Hessen', 2, 2, -9.1, 50.2, 10),"
                                      " (5, '") +
                       LongName +
                       QStringLiteral("', 'Niederösterreich', 1, 2, -16.1, 48.3, 10),"
                                      " (6, 'München', 'Bayern', 2, 2, -11.57549, 48.13743, 2),"
                                      " (7, 'Straßwalchen', 'Salzburg', 1, 2, -13.25, 47.98, 10),"
                                      " (8, 'Zug', NULL, 4, 2, -8.5, 47.17, 9),"
                                      " (9, 'Nirgendwo', 'Tirol', 1, 77, -11.0, 47.0, 10);"))
                          .toUtf8());
        sqlite3_close(h);
        QString err;
        ASSERT_TRUE(db::open(db::DB_Orte, orte, &err)) << err.toStdString();

        // The horoscope database holds only the current-sky table the country default reads.
        const QString horos = tempPath(QStringLiteral("HOROS2.db"));
        ASSERT_EQ(sqlite3_open(horos.toUtf8().constData(), &h), SQLITE_OK);
        // The table stays empty here, which is itself one of the cases for the default country.
        // Tests that need a row add it through exec.
        sqliteExec(h,
                   "CREATE TABLE C_Aktuelles_Horoskop (Ort_ID INTEGER, Ort TEXT, Land TEXT, "
                   "Sommerzeit INTEGER, Häusersystem_ID INTEGER)");
        sqlite3_close(h);
        ASSERT_TRUE(db::open(db::DB_Horoskop, horos, &err)) << err.toStdString();
    }
    // The connections are closed after each test, because the next SetUp opens the same two names
    // again.
    void TearDown() override {
        db::closeAll();
        MorvalenTest::TearDown();
    }
    // Runs one statement on the connection that db::open made, so the lookups called afterwards
    // see the change.
    void exec(const QString& connection, const QString& sql) {
        QSqlQuery q(db::handle(connection));
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    // Sets just the two search fields. The rest keeps its defaults, and the test without a match
    // relies on Ort_ID starting at 0. A null country sets no condition on the country.
    static Ort_Daten record(const QString& ort, const QString& land = QString()) {
        Ort_Daten od;
        od.Ort = ort;
        od.Land = land;
        return od;
    }
};

// ---- Fill_ListOrte

// A name or region longer than its column ends in "…" there, so that it does not read as the
// whole name.
TEST_F(PlaceLookupTest, ListLinesOfACountryAlignNameRegionAndCountry) {
    // The name column is 25 characters wide and the region column 15, each followed by two spaces,
    // so the country starts after 27 + 17 = 44 characters. The 30 characters of LongName become 24
    // and "…"; "Niederösterreich" has 16 and becomes 14 and "…".
    VectorCombo list;
    DBService2::Fill_ListOrte(list, 1, QString(), QString());
    const std::vector<QString> expected = {
        QStringLiteral("Neustadt                   Steiermark       Österreich"),
        QStringLiteral("Nirgendwo                  Tirol            Österreich"),
        QStringLiteral("Sankt Andrä-Wördern Hade…  Niederösterrei…  Österreich"),
        QStringLiteral("Straßwalchen               Salzburg         Österreich"),
        QStringLiteral("Wien                       Wien             Österreich"),
        QStringLiteral("Wiener Neustadt            Niederösterrei…  Österreich"),
    };
    EXPECT_EQ(list.texts, expected);
    // The ids stand in the same order as the lines. Nirgendwo is listed although its zone has no
    // row: the list does not depend on the zone, while Load_Ort does.
    EXPECT_EQ(list.data, (std::vector<qint64>{NeustadtAtId, NoZoneId, LongNameId, StrassId, WienId, WienerNeustadtId}));
}

// A NULL region is padded like an empty one, so the country still starts in its own column.
TEST_F(PlaceLookupTest, ListShowsABlankForAPlaceWithoutRegion) {
    VectorCombo list;
    DBService2::Fill_ListOrte(list, 4, QString(), QString());
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.texts[0], QStringLiteral("Zug                                         Schweiz"));
    EXPECT_EQ(list.current, 0);
}

// An equal name wins, ignoring case; failing that, the first name that begins with the given text;
// failing that, the first line. With "Wien" the later line "Wiener Neustadt" also begins with it
// but does not take the selection away. With "wie" nothing is equal, so the first of the two,
// Wien, is taken.
TEST_F(PlaceLookupTest, ListPreselectsByTheCurrentPlaceName) {
    struct Case {
        qint32 land;
        QString pattern;
        QString current;
        qint64 selectedId;
    };
    // In the last case the lines are Neustadt (Deutschland), Neustadt (Österreich) and Wiener
    // Neustadt. Two names are equal and the second is selected, whereas Find_Ort takes the first
    // for the same name.
    const Case cases[] = {
        {1, QString(), QStringLiteral("Wien"), WienId},  // equal, though a longer name follows
        {1, QString(), QStringLiteral("wie"), WienId},   // first name beginning with it
        {1, QString(), QStringLiteral("WIENER neustadt"), WienerNeustadtId},
        {1, QString(), QStringLiteral("Graz"), NeustadtAtId},                         // none: the first line
        {1, QString(), QString(), NeustadtAtId},                                      // empty: the first line
        {1, QString(), QStringLiteral("STRASSWALCHEN"), StrassId},                    // ß equals ss
        {0, QStringLiteral("*neustadt*"), QStringLiteral("neustadt"), NeustadtAtId},  // the last equal
    };
    for (const Case& c : cases) {
        VectorCombo list;
        DBService2::Fill_ListOrte(list, c.land, c.pattern, c.current);
        // Must stop the test on failure, because current is used as an index in the next line.
        ASSERT_GE(list.current, 0) << c.current.toStdString();
        EXPECT_EQ(list.data[list.current], c.selectedId) << c.current.toStdString();
    }
}

// Country 0 means no condition on the country, and "*" also stands for nothing, so "Wien*" finds
// Wien itself. The list is filled three times without being cleared in between, so the exact ids
// also show that each fill replaces the old lines.
TEST_F(PlaceLookupTest, ListByPatternSpansCountriesAndCombinesWithACountry) {
    VectorCombo list;
    DBService2::Fill_ListOrte(list, 0, QStringLiteral("*NEU*"), QString());
    // Ordered by name, then country (Ö sorts with O).
    EXPECT_EQ(list.data, (std::vector<qint64>{NeustadtDeId, NeustadtAtId, WienerNeustadtId}));

    DBService2::Fill_ListOrte(list, 2, QStringLiteral("*neu*"), QString());
    EXPECT_EQ(list.data, (std::vector<qint64>{NeustadtDeId}));

    DBService2::Fill_ListOrte(list, 0, QStringLiteral("Wien*"), QString());
    EXPECT_EQ(list.data, (std::vector<qint64>{WienId, WienerNeustadtId}));
}

TEST_F(PlaceLookupTest, ListIsEmptyWithoutPlacesOrCondition) {
    VectorCombo list;
    // An old line and a selection are put in first; an empty list at the start would not show
    // whether the fill removes them.
    list.addItem(QStringLiteral("alt"), 99);
    list.current = 0;
    DBService2::Fill_ListOrte(list, 3, QString(), QStringLiteral("Vaduz"));  // no places
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.current, -1);
    DBService2::Fill_ListOrte(list, 1, QStringLiteral("Graz*"), QString());  // pattern matches none
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.current, -1);
    // With no condition at all the list stays empty instead of showing all nine places.
    DBService2::Fill_ListOrte(list, 0, QString(), QString());  // neither country nor pattern
    EXPECT_EQ(list.count(), 0);
}

// ---- Fill_Combo_Land

TEST_F(PlaceLookupTest, CountryBoxListsAllCountriesByNameAndSelectsIgnoringCase) {
    VectorCombo combo;
    // The name is passed in and out: an empty one is replaced by the default, a given one is only
    // looked up.
    QString land = QStringLiteral("SCHWEIZ");
    DBService2::Fill_Combo_Land(combo, land);
    EXPECT_EQ(combo.texts, (std::vector<QString>{QStringLiteral("Deutschland"), QStringLiteral("Liechtenstein"),
                                                 QStringLiteral("Österreich"), QStringLiteral("Schweiz")}));
    // Österreich sorts as if written with O and so stands before Schweiz; by plain character codes
    // it would come last.
    EXPECT_EQ(combo.data, (std::vector<qint64>{2, 3, 1, 4}));
    EXPECT_EQ(combo.current, 3);
    EXPECT_EQ(land, QStringLiteral("SCHWEIZ"));  // a given name is not replaced

    land = QStringLiteral("Atlantis");
    DBService2::Fill_Combo_Land(combo, land);
    EXPECT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.current, 0);
}

TEST_F(PlaceLookupTest, CountryBoxDefaultComesFromTheCurrentSkyPlace) {
    struct Case {
        const char* rows;  // rows of C_Aktuelles_Horoskop
        QString expected;
    };
    // The default follows the place id of the row: id 6 leads to München and so to Deutschland. Id
    // 4711 has no row in Ort, and the text 'Irgendwo' stored beside it is not used instead; the
    // result is Österreich, as with a NULL id or no row.
    const Case cases[] = {
        {"", QStringLiteral("Österreich")},  // no row
        {"(6, 'München', 'Deutschland', 0, 1)", QStringLiteral("Deutschland")},
        {"(4711, 'Weg', 'Irgendwo', 0, 1)", QStringLiteral("Österreich")},       // place gone
        {"(9, 'Nirgendwo', 'Österreich', 0, 1)", QStringLiteral("Österreich")},  // zone gone
        {"(NULL, NULL, NULL, 0, 1)", QStringLiteral("Österreich")},
    };
    for (const Case& c : cases) {
        // Rows of the case before are removed first, so that each case sees at most its own row.
        exec(db::DB_Horoskop, QStringLiteral("DELETE FROM C_Aktuelles_Horoskop"));
        // An empty string stands for the case without a row, since an INSERT with nothing after
        // VALUES would be a syntax error.
        if (*c.rows) exec(db::DB_Horoskop, QStringLiteral("INSERT INTO C_Aktuelles_Horoskop VALUES ") + c.rows);
        VectorCombo combo;
        // Must be empty again for each case, because a name left from the case before would count
        // as given and hide the default.
        QString land;
        DBService2::Fill_Combo_Land(combo, land);
        EXPECT_EQ(land, c.expected) << c.rows;
        ASSERT_GE(combo.current, 0);
        EXPECT_EQ(combo.texts[combo.current], c.expected) << c.rows;
    }
}

// The default name is handed back even when the table does not hold it; the box then falls back to
// its first line, as for an unknown name.
TEST_F(PlaceLookupTest, CountryBoxWithoutTheDefaultCountrySelectsTheFirst) {
    exec(db::DB_Orte, QStringLiteral("DELETE FROM Land WHERE Name = 'Österreich'"));
    VectorCombo combo;
    QString land;
    DBService2::Fill_Combo_Land(combo, land);
    EXPECT_EQ(land, QStringLiteral("Österreich"));
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.current, 0);

    // By now land holds "Österreich" from the first fill, so this call looks up a given name.
    // Without countries there is no first line to fall back to, and the selection is -1.
    exec(db::DB_Orte, QStringLiteral("DELETE FROM Land"));
    DBService2::Fill_Combo_Land(combo, land);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.current, -1);
}

// ---- Find_Ort and Load_Ort

TEST_F(PlaceLookupTest, FindOrtCountsMatchesAndTakesTheFirstByNameCountryId) {
    struct Case {
        QString ort, land;
        qint16 result;
        qint32 id;
    };
    // The result 2 means more than one match, not exactly two: "*neustadt" fits both Neustadt rows
    // and Wiener Neustadt, three places, and still gives 2. Country patterns take the same
    // wildcards and ignore case too, as "deutsch*" shows.
    const Case cases[] = {
        {QStringLiteral("Neustadt"), QString(), 2, NeustadtDeId},  // Deutschland before Österreich
        {QStringLiteral("Neustadt"), QStringLiteral("Österreich"), 1, NeustadtAtId},
        {QStringLiteral("NEUSTADT"), QStringLiteral("deutsch*"), 1, NeustadtDeId},
        {QStringLiteral("Wien"), QString(), 1, WienId},
        {QStringLiteral("wien*"), QString(), 2, WienId},
        {QStringLiteral("*neustadt"), QString(), 2, NeustadtDeId},
        {QStringLiteral("münchen"), QString(), 1, MuenchenId},
        {QStringLiteral("MÜNCHEN"), QString(), 1, MuenchenId},
        {QStringLiteral("Mü?chen"), QString(), 1, MuenchenId},
        {QStringLiteral("strasswalchen"), QString(), 1, StrassId},  // ß = ss
        {QStringLiteral("STRASS*"), QString(), 1, StrassId},
        {QStringLiteral("Straß*"), QString(), 1, StrassId},
        {LongName.toUpper(), QString(), 1, LongNameId},
    };
    for (const Case& c : cases) {
        // The record is both question and answer: Ort and Land go in as patterns and are
        // overwritten by the place found, so each case needs a new one.
        Ort_Daten od = record(c.ort, c.land);
        EXPECT_EQ(DBService2::Find_Ort(od), c.result) << c.ort.toStdString() << " / " << c.land.toStdString();
        EXPECT_EQ(od.Ort_ID, c.id) << c.ort.toStdString();
    }
}

// The typed "münchen" is replaced by the stored spelling. The zone fields come from the Zeitzone
// row that the place points at, here id 2 with 1 hour.
TEST_F(PlaceLookupTest, FindOrtFillsTheRecordWithTheStoredPlace) {
    Ort_Daten od = record(QStringLiteral("münchen"));
    ASSERT_EQ(DBService2::Find_Ort(od), 1);
    EXPECT_EQ(od.Ort, QStringLiteral("München"));
    EXPECT_EQ(od.Land, QStringLiteral("Deutschland"));
    EXPECT_FLOAT_EQ(od.Laenge, -11.57549f);
    EXPECT_FLOAT_EQ(od.Breite, 48.13743f);
    EXPECT_EQ(od.Zeitzone_Kurzname, QStringLiteral("MEZ (GMT+1)"));
    EXPECT_FLOAT_EQ(od.Zeitzone, 1.0f);
}

TEST_F(PlaceLookupTest, FindOrtWithoutMatchLeavesTheRecordAlone) {
    // "Wie" finds nothing here, although the same text preselects Wien in the list: Find_Ort
    // compares the whole name unless the pattern has a wildcard. An empty name matches nothing
    // rather than everything. The text with the quote is compared as a name and does not become
    // part of the statement.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Graz"), QString()},
        {QStringLiteral("Wien"), QStringLiteral("Deutschland")},
        {QStringLiteral("Wie"), QString()},  // no wildcard: the whole name
        {QString(), QString()},
        {QStringLiteral("Wien'; DROP TABLE Ort; --"), QString()},
    };
    for (const auto& [ort, land] : cases) {
        Ort_Daten od = record(ort, land);
        // A value that no fixture place has, so an overwritten record would show.
        od.Breite = 7;
        EXPECT_EQ(DBService2::Find_Ort(od), 0) << ort.toStdString();
        EXPECT_EQ(od.Ort_ID, 0);
        EXPECT_EQ(od.Ort, ort);
        EXPECT_EQ(od.Land, land);
        EXPECT_FLOAT_EQ(od.Breite, 7);
    }
    Ort_Daten wien = record(QStringLiteral("Wien"));
    EXPECT_EQ(DBService2::Find_Ort(wien), 1);  // the table is still there
}

// The place is found and its id written, but loading it then fails because zone 77 has no row. A
// caller must therefore go by the result: an Ort_ID other than 0 does not mean that the other
// fields were filled.
TEST_F(PlaceLookupTest, FindOrtOfAPlaceWithoutZoneReturnsZeroWithItsId) {
    Ort_Daten od = record(QStringLiteral("Nirgendwo"));
    EXPECT_EQ(DBService2::Find_Ort(od), 0);
    EXPECT_EQ(od.Ort_ID, NoZoneId);  // written before the place is loaded
    EXPECT_EQ(od.Land, QString());
    EXPECT_EQ(od.Zeitzone_Kurzname, QString());
}

TEST_F(PlaceLookupTest, LoadOrtFillsByIdOrLeavesTheRecordAlone) {
    // Three ways to fail: the id of an empty record, an id without a row, and a place whose zone
    // is missing. The cast gives the braces a single element type, without which the loop would
    // not compile.
    for (qint32 id : {0, 4711, static_cast<int>(NoZoneId)}) {
        Ort_Daten od;
        od.Ort_ID = id;
        od.Ort = QStringLiteral("bleibt");
        od.Zeitzone = 3;
        EXPECT_EQ(DBService2::Load_Ort(od), 0) << id;
        EXPECT_EQ(od.Ort, QStringLiteral("bleibt"));
        EXPECT_FLOAT_EQ(od.Zeitzone, 3);
    }
    // A new record shows that the id alone is enough; name, country, coordinates and zone are all
    // filled from it.
    Ort_Daten od;
    od.Ort_ID = WienerNeustadtId;
    ASSERT_EQ(DBService2::Load_Ort(od), 1);
    EXPECT_EQ(od.Ort_ID, WienerNeustadtId);
    EXPECT_EQ(od.Ort, QStringLiteral("Wiener Neustadt"));
    EXPECT_EQ(od.Land, QStringLiteral("Österreich"));
    EXPECT_FLOAT_EQ(od.Laenge, -16.23196f);
    EXPECT_FLOAT_EQ(od.Breite, 47.80485f);
    EXPECT_EQ(od.Zeitzone_Kurzname, QStringLiteral("MEZ (GMT+1)"));
}

TEST_F(PlaceLookupTest, DeletingThroughThePlaceQueryDeletesOnlyThePlace) {
    // "Ort.ID" in double quotes is one column name with a dot in it, not column ID of table Ort;
    // without the quotes SQLite would read it as the latter.
    exec(db::DB_Orte, QStringLiteral("DELETE FROM V_Ort_all WHERE \"Ort.ID\" = 4"));
    QSqlQuery q(db::handle(db::DB_Orte));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT (SELECT count(*) FROM Ort), (SELECT count(*) FROM Land)")));
    ASSERT_TRUE(q.next());
    // Nine places less one, and all four countries: Deutschland must stay although a place in it
    // was deleted.
    EXPECT_EQ(q.value(0).toInt(), 8);
    EXPECT_EQ(q.value(1).toInt(), 4);
    Ort_Daten od = record(QStringLiteral("Neustadt"));
    // With the German Neustadt gone, the name that gave 2 before now gives 1 and the Austrian id.
    EXPECT_EQ(DBService2::Find_Ort(od), 1);
    EXPECT_EQ(od.Ort_ID, NeustadtAtId);
}

// ---- narrowing by the name index

TEST(PlaceNamePrefix, CaseFormsOfTheLiteralStart) {
    struct Case {
        QString pattern;
        QStringList forms;
    };
    // The literal start ends at the first wildcard, and also before "ss" or "ß", because either
    // spelling may be stored. Umlauts appear in both cases, other letters as typed: "Mün*" gives
    // "Mün" and "MÜn" but no "mün". A pattern that opens with a wildcard has no literal start and
    // so no forms.
    const Case cases[] = {
        {QStringLiteral("Wien"), {QStringLiteral("Wien")}},
        {QStringLiteral("Mün*"), {QStringLiteral("Mün"), QStringLiteral("MÜn")}},
        {QStringLiteral("ölb?rg"), {QStringLiteral("ölb"), QStringLiteral("Ölb")}},
        {QStringLiteral("Strasse"), {QStringLiteral("Stra")}},  // "ss" may be stored as ß
        {QStringLiteral("Straße"), {QStringLiteral("Stra")}},
        {QStringLiteral("*wien"), {}},
        {QStringLiteral("[WV]ien"), {}},
        {QStringLiteral("Nr#"), {QStringLiteral("Nr")}},
    };
    for (const Case& c : cases) {
        QStringList got = DBService2::namePrefixForms(c.pattern);
        QStringList want = c.forms;
        // Both sides are sorted because the order of the forms does not matter.
        got.sort();
        want.sort();
        EXPECT_EQ(got, want) << c.pattern.toStdString();
    }
    // Every umlaut doubles the forms; past eight the start stays shorter.
    const QStringList many = DBService2::namePrefixForms(QStringLiteral("ÄÖÜÄ"));
    // Four umlauts would give 2 * 2 * 2 * 2 = 16 forms; stopping after three characters keeps them
    // at eight.
    EXPECT_EQ(many.size(), 8);
    for (const QString& f : many) EXPECT_EQ(f.size(), 3);
}

// Covers a whole name, a plain start and a start with an umlaut, which needs more than one form.
// The query goes through V_Ort_Land, so the view must leave the index on the name usable.
TEST_F(PlaceLookupTest, NameLookupUsesTheNameIndex) {
    for (const QString& pattern : {QStringLiteral("München"), QStringLiteral("Wien*"), QStringLiteral("Mü*")}) {
        const DBService2::NameFilter f = DBService2::nameFilter(QStringLiteral("\"Ort.Name\""), pattern);
        QSqlQuery q(db::handle(db::DB_Orte));
        // EXPLAIN QUERY PLAN returns the steps SQLite would take instead of the places. The values
        // are bound in the order of f.binds, which has to match the placeholders in f.sql.
        ASSERT_TRUE(q.prepare(QStringLiteral("EXPLAIN QUERY PLAN SELECT \"Ort.ID\" FROM V_Ort_Land WHERE ") + f.sql));
        for (const QVariant& v : f.binds) q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QString plan;
        while (q.next()) plan += q.value(3).toString() + QLatin1Char('\n');
        // The readable text of a step is in column 3, collected above. The check looks for the
        // index by name, so renaming Ort_Name in the schema breaks it.
        EXPECT_TRUE(plan.contains(QStringLiteral("INDEX Ort_Name"))) << pattern.toStdString() << "\n"
                                                                     << plan.toStdString();
    }
}

}  // namespace
