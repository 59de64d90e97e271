// The shipped horoscope database: it opens, is intact, and holds every table, view, column and
// row the program relies on at schema version 2.10 (including what the older schema upgrades
// added, since the shipped file is never upgraded).
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "TestEnv.h"
#include "dbcore/Db.h"

using namespace morvalen;

namespace {

// Each test gets a new fixture object, so the database is opened before every test body and closed
// after it. The helpers return values, so they report trouble with EXPECT_TRUE or ADD_FAILURE: the
// ASSERT macros only compile in functions returning void. After a failure they hand back something
// empty and the test goes on.
class ShippedHoros2 : public morvalen::testing::MorvalenTest {
protected:
    void SetUp() override {
        MorvalenTest::SetUp();
        QString err;
        // A fatal failure here makes GoogleTest skip the test body, so no test queries a database
        // that failed to open. TearDown still runs in that case.
        ASSERT_TRUE(db::open(db::DB_Horoskop, copyShippedData(db::HorosFile), &err)) << err.toStdString();
    }
    void TearDown() override {
        // Closes before the base class tears down, the reverse of the order in SetUp. The
        // QSqlQuery objects are locals of the helpers and test bodies, so none is alive any more
        // at this point.
        db::closeAll();
        MorvalenTest::TearDown();
    }
    // Reads SQLite's own catalogue, where type is "table" or "view" for the callers here. If the
    // query fails the list stays empty, so each name looked up in it is then reported as well.
    QStringList names(const char* type) {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        q.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = ?"));
        q.addBindValue(QString::fromLatin1(type));
        EXPECT_TRUE(q.exec());
        QStringList out;
        while (q.next()) out << q.value(0).toString();
        return out;
    }
    // Column names of a table or view as a statement sees them.
    QStringList columns(const QString& table) {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        // LIMIT 0 makes SQLite compile the statement, which resolves every table and column behind
        // a view, yet return no rows. The double quotes mark the name as an identifier, so it must
        // not contain one itself.
        if (!q.exec(QStringLiteral("SELECT * FROM \"%1\" LIMIT 0").arg(table))) {
            ADD_FAILURE() << table.toStdString() << ": " << q.lastError().text().toStdString();
            return {};
        }
        QStringList out;
        // The record describes the result columns even though there is no current row, so this
        // works on empty tables too.
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i) out << r.fieldName(i);
        return out;
    }
    // Gives the first column of the first row. A query that runs but finds no row counts as a
    // failure too, with an error text that may be empty. The invalid QVariant returned then reads
    // as 0 or "", so an expected 0 could match it, but the test has already been marked as failed.
    QVariant scalar(const QString& sql) {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        if (!q.exec(sql) || !q.next()) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return {};
        }
        return q.value(0);
    }
};

TEST_F(ShippedHoros2, IsIntactAndHoldsEveryTableAndView) {
    // SQLite answers with the single row "ok" or with rows describing problems, so a mismatch
    // prints the first problem found.
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA integrity_check")).toString().toStdString(), "ok");
    const QStringList tables = names("table");
    // The lookup is case-sensitive and needs the exact spelling, including umlauts, hence
    // fromUtf8. Additional tables in the file do not fail the test.
    for (const char* t : {"Version",
                          "Ordner",
                          "Person",
                          "Person_Ref",
                          "Planet",
                          "Häuser",
                          "Aspekt",
                          "Verteilung",
                          "Suchwörter",
                          "Energie_Beziehung",
                          "History",
                          "C_Common_Parameter",
                          "C_Häusersysteme",
                          "C_Aspekte",
                          "C_Planeten",
                          "C_Horoskop_Arten_Def",
                          "C_Horoskop_Arten_Parameter",
                          "C_Horoskop_Arten_Planeten",
                          "C_Horoskop_Arten_Planeten_Default",
                          "C_Horoskop_Arten_Aspekte",
                          "C_Horoskop_Arten_Aspekte_Default",
                          "C_Farbschema",
                          "C_Farbschema_Aspekte",
                          "C_Tierkreiszeichen",
                          "C_Druckbilder",
                          "C_Darstellungen_Def",
                          "C_Darstellungen_Aspekte_Grafik",
                          "C_Gewichtung_Def",
                          "C_Gewichtung_Planet",
                          "C_Energie_Def",
                          "C_Energie_Planet",
                          "C_Energie_Herrscher",
                          "C_Energie_Haus",
                          "C_Energie_Aspekt",
                          "C_Aktuelles_Horoskop",
                          "C_Lizenznehmer"})
        EXPECT_TRUE(tables.contains(QString::fromUtf8(t))) << "table " << t;
    const QStringList views = names("view");
    for (const char* v : {"vPlanet_Person", "vPerson_short", "vGewichtung_Planeten", "vCAspekt_MaxNr",
                          "vCHoroskopart_ID", "vCFarbschema_Aspekt_ID"})
        EXPECT_TRUE(views.contains(QString::fromUtf8(v))) << "view " << v;
    // Every view can be run: none refers to a missing table or column.
    for (const QString& v : views) columns(v);
}

TEST_F(ShippedHoros2, HoldsTheColumnsTheProgramReads) {
    // The column names become QStrings through the const char* constructor, which decodes UTF-8,
    // so "Länge" compares correctly. Some view columns have a dot or spaces in the name itself,
    // such as "Person.Name" and "Max von ID".
    struct Need {
        const char* table;
        QStringList cols;
    } needs[] = {
        {"Version", {"Version_major", "version_minor", "Migration"}},
        {"Ordner", {"id", "Name"}},
        {"Person",
         {"id", "Typ_ID", "Name", "Tag", "Monat", "Jahr", "zeit", "Sommerzeit", "Alt_Zeitzone", "Ort_ID", "Ort_Name",
          "Ort_Land", "Ordner_ID"}},
        {"Person_Ref", {"Person_from", "Person_to", "Type_ID"}},
        {"Planet", {"Person_ID", "Planet_ID", "Länge", "Speed", "Haus"}},
        {"Häuser", {"Person_ID", "Häusersystem_ID", "H_1", "H_2", "H_3", "H_10", "H_11", "H_12"}},
        {"Aspekt", {"RefNo", "Person_ID", "Planet1_ID", "Planet2_ID", "Aspekt_ID", "Orbis", "Applikativ"}},
        {"Verteilung",
         {"Person_ID", "Verteilung_Typ_ID", "Feuer", "Erde", "Luft", "Wasser", "Kardinal", "Fix", "Veränderlich",
          "Yang", "Yin", "Quadrant_1", "Quadrant_2", "Quadrant_3", "Quadrant_4"}},
        {"Suchwörter", {"Person_ID", "Suchwort"}},
        {"Energie_Beziehung", {"Person_ID"}},
        {"History", {"Nummer", "Text", "Person_ID"}},
        {"C_Common_Parameter", {"Parameter_ID", "Parameter_Value_N", "Parameter_Value_S"}},
        {"C_Aktuelles_Horoskop", {"Ort_ID", "Ort", "Land", "Sommerzeit", "Häusersystem_ID"}},
        {"C_Lizenznehmer", {"Name", "adr1", "adr2", "adr3", "Font"}},
        {"vPlanet_Person", {"Person_ID", "id", "Länge", "Speed"}},
        {"vPerson_short",
         {"id", "Person.Name", "Typ_ID", "Ordner_ID", "Tag", "Monat", "Jahr", "zeit", "C_Horoskop_Arten_Def.Name"}},
        {"vCAspekt_MaxNr", {"Max von ID"}},
        // columns that the schema upgrades up to 2.7 added to the catalogue tables
        {"C_Horoskop_Arten_Parameter", {"Horoskop_Art_ID", "Parameter_ID", "Parameter_Value_N", "Parameter_Value_S"}},
        {"C_Aspekte", {"ID", "Name", "Name_kurz", "Winkel", "Vielfache", "Max_Orbis", "System", "Name_en"}},
        {"C_Tierkreiszeichen", {"id", "Name_lang_en"}},
        {"C_Druckbilder", {"Name", "Name_en", "Is_Predefined"}},
    };
    for (const Need& n : needs) {
        const QStringList have = columns(QString::fromUtf8(n.table));
        // Compares case-sensitively with the names the result reports, so "version_minor" would
        // not match "Version_Minor". Columns beyond those listed are accepted.
        for (const QString& c : n.cols) EXPECT_TRUE(have.contains(c)) << n.table << "." << c.toStdString();
    }
}

TEST_F(ShippedHoros2, HoldsItsVersionAndFolderRows) {
    QSqlQuery q(db::handle(db::DB_Horoskop));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Version_major, version_minor, Migration FROM Version")));
    // Fatal, because the value() calls below need a current row.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    // Major and minor are separate integers: 2.10 is stored as 2 and 10, so the minor part must
    // not be read as a decimal fraction.
    EXPECT_EQ(q.value(1).toInt(), 10);
    // NULL or non-numeric text also converts to 0 and would fail here.
    EXPECT_NE(q.value(2).toInt(), 0);
    EXPECT_FALSE(q.next()) << "one version row";
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM Ordner WHERE id = 9999")).toString().toStdString(), "Temp");
    // count(*) yields a row even when nothing matches, so a missing folder shows up as 0 instead
    // of as a failed scalar().
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Ordner WHERE id = 1")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Person")).toInt(), 0);
}

// Rows the schema upgrades used to add, which the current schema must bring along.
TEST_F(ShippedHoros2, HoldsTheRowsOfTheFormerUpgrades) {
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT Name_kurz FROM C_Horoskop_Arten_Def WHERE id = 14")).toString().toStdString(),
        "PUZ");
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT Name_kurz FROM C_Horoskop_Arten_Def WHERE id = 15")).toString().toStdString(),
        "HOR");
    // Finds the row by its Winkel value, not by its ID. If no row matches, scalar() reports a
    // failure and the empty string then fails the comparison too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name_kurz FROM C_Aspekte WHERE Winkel = 400")).toString().toStdString(),
              "SP0");
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name_kurz FROM C_Aspekte WHERE Winkel = 445")).toString().toStdString(),
              "SP1");
}

// SQLite ignores case in identifiers for ASCII letters only: Person_ref finds Person_Ref, but the
// "ä" in Häuser has to be written exactly so.
TEST_F(ShippedHoros2, NamesReachTheSameColumnsInEverySpelling) {
    QSqlQuery q(db::handle(db::DB_Horoskop));
    // Success means that the names resolve; a statement that returns no rows passes as well. Each
    // exec() on the shared query discards the previous result.
    for (const char* sql :
         {"SELECT Person_from FROM Person_ref", "SELECT h_2, H_2 FROM Häuser",
          "SELECT Ordner_Id FROM person WHERE ordner_id = 9999", "SELECT Verteilung_typ_ID FROM Verteilung"})
        EXPECT_TRUE(q.exec(QString::fromUtf8(sql))) << sql << ": " << q.lastError().text().toStdString();
}

}  // namespace
