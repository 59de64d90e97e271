// The schema migration: databases of every older version, built from the shipped ones by the
// scripts under alte_schemata/, are migrated and compared with the shipped databases.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QSet>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <map>
#include <set>

#include "AlteSchemata.h"
#include "HoroskopAbfragen.h"
#include "RohSql.h"
#include "TestEnv.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "database/Migration.h"
#include "dbcore/Db.h"

using namespace morvalen;
using namespace morvalen::testing;

namespace {

// Connection names of the shipped databases, which serve as the expected side of the comparisons.
// The migrated copies are open at the same time under db::DB_Horoskop and db::DB_Orte.
const QString kRefH = QStringLiteral("Ref_Horoskop");
const QString kRefO = QStringLiteral("Ref_Orte");

QString skript(const QString& name) { return altes_Schema(name); }

// Runs a whole SQL file on an open connection.
void fuehre_aus(const QString& connection, const QString& file) {
    // The driver hands out its sqlite3* inside a QVariant, so data() is the address of that
    // pointer and needs one dereference. The raw handle is used because QSqlQuery runs a single
    // statement per call on SQLite, while a script holds several.
    fuehre_Skript_aus(*static_cast<sqlite3**>(db::handle(connection).driver()->handle().data()), file);
}

QStringList zeilen(const QString& connection, const QString& sql) { return HoroskopAbfragen::dump(sql, connection); }

QStringList namen(const QString& connection, const char* type) {
    // Names beginning with sqlite_ are SQLite's own, such as sqlite_sequence or the automatic
    // indexes of UNIQUE constraints, and do not belong to the schema under comparison.
    return zeilen(connection, QStringLiteral("SELECT name FROM sqlite_master WHERE type = '%1' AND name NOT LIKE "
                                             "'sqlite_%' ORDER BY name")
                                  .arg(QString::fromLatin1(type)));
}

// A table's fields as a set of name, type and primary-key position (a field added later stands
// at the end of the table, so the order is not compared).
QStringList felder(const QString& connection, const QString& table) {
    // The type goes through upper() because SQLite keeps it as it was spelled in CREATE or ALTER
    // TABLE; "integer" and "INTEGER" are the same field here. pk is 0 for a field outside the
    // primary key.
    QStringList f =
        zeilen(connection, QStringLiteral("SELECT name, upper(type), pk FROM pragma_table_info('%1')").arg(table));
    f.sort();
    return f;
}

// A view's columns in their order.
QStringList spalten(const QString& connection, const QString& view) {
    // Unlike felder() this keeps the order: a view is made anew as a whole, so its columns can be
    // expected in the same places as in the shipped one.
    return zeilen(connection, QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(view));
}

// Collapses runs of blanks and line breaks to one blank, so that two view definitions differ only
// by their words and not by their layout.
QString normal(QString sql) { return sql.simplified(); }

// Compares names by kind first, then the fields of tables and the columns of views. Walking the
// expected side is enough for the second part, since an object too many has already failed the
// comparison of names. Indexes and triggers are compared by name alone.
void vergleiche_Schema(const QString& ist, const QString& soll) {
    EXPECT_EQ(namen(ist, "table"), namen(soll, "table"));
    EXPECT_EQ(namen(ist, "view"), namen(soll, "view"));
    EXPECT_EQ(namen(ist, "index"), namen(soll, "index"));
    EXPECT_EQ(namen(ist, "trigger"), namen(soll, "trigger"));
    for (const QString& t : namen(soll, "table")) EXPECT_EQ(felder(ist, t), felder(soll, t)) << t.toStdString();
    for (const QString& v : namen(soll, "view")) EXPECT_EQ(spalten(ist, v), spalten(soll, v)) << v.toStdString();
}

// The rows of a table, sorted, with the fields in the shipped table's order, except those that
// `ausser` (an SQL condition) picks out.
QStringList tabelle(const QString& connection, const QString& table, const QStringList& fields,
                    const QString& ausser = QString()) {
    // The quotes keep a field name valid as SQL even if it is a keyword or holds unusual
    // characters.
    QStringList quoted;
    for (const QString& f : fields) quoted << QLatin1Char('"') + f + QLatin1Char('"');
    QString sql = QStringLiteral("SELECT %1 FROM \"%2\"").arg(quoted.join(QLatin1Char(',')), table);
    // With the condition "1" no row is left, so both sides come out empty and the table's contents
    // are not compared. A row for which the condition gives NULL drops out as well, on both sides
    // alike.
    if (!ausser.isEmpty()) sql += QStringLiteral(" WHERE NOT (%1)").arg(ausser);
    QStringList z = zeilen(connection, sql);
    z.sort();
    return z;
}

// The fixture keeps two pairs of connections: the shipped files, opened once per test, and working
// copies, which alte_Datenbanken() replaces as often as a test asks. A typical test makes the old
// copies, calls Migrate_DB() and compares the copies with the shipped files.
class Migration : public MorvalenTest {
protected:
    void SetUp() override {
        MorvalenTest::SetUp();
        // The catalogue of kinds is global and outlives a test. Without unloading it here and in
        // TearDown, a test could see kinds read from the database of the one before.
        Config_Horoskopart.Unload();
        for (const auto& [name, file] :
             {std::pair{kRefH, QStringLiteral("HOROS2.db")}, {kRefO, QStringLiteral("ORTE2.db")}}) {
            QSqlDatabase ref = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            ref.setDatabaseName(buildShareFolder() + QStringLiteral("data/") + file);
            // Read-only, because these are the shipped files themselves and not copies; a stray
            // write would spoil the yardstick for later tests.
            ref.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            ASSERT_TRUE(ref.open());
        }
    }
    void TearDown() override {
        db::closeAll();
        Config_Horoskopart.Unload();
        for (const QString& n : {kRefH, kRefO}) {
            // The false fetches the connection without opening it again. The temporary handle is
            // gone at the end of this statement, which removeDatabase needs: Qt warns and breaks
            // open queries if a connection is still in use when it is removed.
            QSqlDatabase::database(n, false).close();
            QSqlDatabase::removeDatabase(n);
        }
        MorvalenTest::TearDown();
    }

    // Fresh copies of the shipped databases, the horoscope database taken back to 2.minor (10:
    // as shipped), the places database to its old form when asked.
    void alte_Datenbanken(int minor, bool alteOrte = true) {
        // Tests call this repeatedly in a loop, so the connections to the previous copies must be
        // closed before new files take their place.
        db::closeAll();
        ASSERT_TRUE(db::open(db::DB_Horoskop, copyShippedData(QStringLiteral("HOROS2.db"))));
        ASSERT_TRUE(db::open(db::DB_Orte, copyShippedData(QStringLiteral("ORTE2.db"))));
        if (minor < 10) {
            // The scripts each undo one step, newest first, since a script expects the schema its
            // successor has left. For minor 4 the scripts for 2.7, 2.6 and 2.5 run in that order;
            // for minor 7 none runs and just Luzifer is taken out below.
            for (int n = 7; n > minor; --n)
                fuehre_aus(db::DB_Horoskop, skript(QStringLiteral("horos2_vor_2_%1.sql").arg(n)));
            fuehre_aus(db::DB_Horoskop, skript(QStringLiteral("ohne_luzifer.sql")));
            // The scripts change the schema and rows; the number the migration starts from is set
            // here. Without it a database taken back would still call itself 2.10.
            QSqlQuery(db::handle(db::DB_Horoskop))
                .exec(QStringLiteral("UPDATE Version SET Version_major = 2, version_minor = %1, Migration = NULL")
                          .arg(minor));
        }
        if (alteOrte) fuehre_aus(db::DB_Orte, skript(QStringLiteral("orte2_alt.sql")));
    }

    static QString version() {
        // The rows are joined by a semicolon so that a second row in Version would show as
        // "2.10;2.10" and fail the comparison with "2.10".
        return zeilen(db::DB_Horoskop, QStringLiteral("SELECT Version_major || '.' || version_minor FROM Version"))
            .join(QLatin1Char(';'));
    }
};

TEST_F(Migration, EveryOlderVersionEndsAsTheShippedSchemaAndRows) {
    for (int minor : {0, 1, 2, 3, 4, 5, 6, 7, 10}) {
        SCOPED_TRACE(minor);
        // The places database is old for minor 0 and 7 and as shipped otherwise, so its own change
        // is tested both together with a horoscope migration and without need of one.
        alte_Datenbanken(minor, minor == 0 || minor == 7);
        const DBService2::Migrationsergebnis r = DBService2::Migrate_DB();
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        // The start-up reads the common parameters next: an empty table gets its row 1 then,
        // which the shipped database holds already.
        Config_Parameter.Unload();
        // Reading one value is what makes the parameters load and creates the missing row. The
        // Unload before it forces a fresh read, and the one after it keeps these values from the
        // next round of the loop.
        Config_Parameter.PSingle(Par_Sprache);
        Config_Parameter.Unload();
        EXPECT_EQ(version(), "2.10");
        vergleiche_Schema(db::DB_Horoskop, kRefH);
        vergleiche_Schema(db::DB_Orte, kRefO);

        // The rows the ladder writes by its own rule: kinds it adds copy the radix kind's factory
        // rows, mirror points come with 75 % and inactive, Luzifer is active in the radix only.
        QStringList neueArten;
        if (minor < 3) neueArten << QStringLiteral("14");
        if (minor < 4) neueArten << QStringLiteral("15");
        // The 0 stands in when no kind is added, because the text goes into IN (...) and no row is
        // meant to match. Minor 2 gives "14,15", minor 3 gives "15", minor 4 and later "0".
        const QString arten = neueArten.isEmpty() ? QStringLiteral("0") : neueArten.join(QLatin1Char(','));
        // Rows left out of the comparison with the shipped tables, by the beginning of the table
        // name, so that an entry also covers the _Default table beside the live one. What is left
        // out for kinds, aspects and Luzifer is checked by the blocks further down. From 2.0 the
        // parameter tables are left out whole.
        const std::map<QString, QString> eigeneRegel = {
            {QStringLiteral("C_Horoskop_Arten_Planeten"),
             QStringLiteral("Horoskop_Art_ID IN (%1) OR Planet_ID = 13").arg(arten)},
            {QStringLiteral("C_Horoskop_Arten_Aspekte"),
             QStringLiteral("Horoskop_Art_ID IN (%1) OR Aspekt_ID IN (%2)")
                 .arg(arten, minor < 5 ? QStringLiteral("13,14") : QStringLiteral("0"))},
            {QStringLiteral("C_Horoskop_Arten_Parameter"),
             minor < 1 ? QStringLiteral("1") : QStringLiteral("Horoskop_Art_ID IN (%1)").arg(arten)},
        };
        for (const QString& t : namen(kRefH, "table")) {
            if (t == QLatin1String("Version") || t == QLatin1String("sqlite_sequence")) continue;
            QString ausser;
            for (const auto& [prefix, cond] : eigeneRegel)
                if (t.startsWith(prefix)) ausser = cond;
            // The fields are named in the shipped table's order for both sides. A migrated table
            // may hold them in another order, and SELECT * would then report equal rows as
            // different.
            QStringList fields =
                zeilen(kRefH, QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(t));
            EXPECT_EQ(tabelle(db::DB_Horoskop, t, fields, ausser), tabelle(kRefH, t, fields, ausser))
                << t.toStdString();
        }
        for (const QString& k : neueArten) {
            for (const char* tab : {"C_Horoskop_Arten_Planeten", "C_Horoskop_Arten_Aspekte"}) {
                const QString table = QString::fromLatin1(tab);
                const QString id = table.endsWith(QLatin1String("Planeten")) ? QStringLiteral("Planet_ID")
                                                                             : QStringLiteral("Aspekt_ID");
                // Id 13 is left out because Luzifer, planet 13, differs by kind: active for the
                // radix and inactive for others. Aspects lose their id 13 through the same text,
                // but the block for versions below 2.5 checks it, and that block runs whenever a
                // kind is added.
                const QString sql = QStringLiteral(
                    "SELECT %1, Aktiv, Orbis FROM \"%2\" WHERE Horoskop_Art_ID = %3 "
                    "AND %1 <> 13 AND %1 <= 14 ORDER BY %1");
                // The radix rows come from the _Default table for both checks below: the live rows
                // of a new kind are expected to start from the factory values too, not from the
                // live radix rows.
                const QStringList radix =
                    zeilen(db::DB_Horoskop, sql.arg(id, table + QStringLiteral("_Default"), QStringLiteral("1")));
                EXPECT_EQ(zeilen(db::DB_Horoskop, sql.arg(id, table + QStringLiteral("_Default"), k)), radix)
                    << tab << " " << k.toStdString();
                EXPECT_EQ(zeilen(db::DB_Horoskop, sql.arg(id, table, k)), radix) << tab << " live " << k.toStdString();
            }
        }
        if (minor < 5) {
            // DISTINCT folds the rows of the various kinds together: exactly two lines remain if
            // they all agree, and a kind with another orb or state would add a third. %g prints
            // 75.0 as 75, so the stored number type does not matter.
            for (const char* tab : {"C_Horoskop_Arten_Aspekte", "C_Horoskop_Arten_Aspekte_Default"})
                EXPECT_EQ(
                    zeilen(db::DB_Horoskop,
                           QStringLiteral("SELECT DISTINCT Aspekt_ID || ':' || Aktiv || ':' || printf('%g', Orbis) "
                                          "FROM \"%1\" WHERE Aspekt_ID IN (13, 14) ORDER BY 1")
                               .arg(QString::fromLatin1(tab))),
                    (QStringList{"13:0:75", "14:0:75"}))
                    << tab;
        }
        if (minor < 10) {
            // Each entry is kind:active:orb. Luzifer has an orb of 2 throughout and is active for
            // kind 1 alone. The list also fixes which kinds get a row: 1 to 11 and 14, whatever
            // version the run began with.
            for (const char* tab : {"C_Horoskop_Arten_Planeten", "C_Horoskop_Arten_Planeten_Default"})
                EXPECT_EQ(zeilen(db::DB_Horoskop,
                                 QStringLiteral("SELECT Horoskop_Art_ID || ':' || Aktiv || ':' || printf('%g', Orbis) "
                                                "FROM \"%1\" WHERE Planet_ID = 13 ORDER BY Horoskop_Art_ID")
                                     .arg(QString::fromLatin1(tab))),
                          (QStringList{"1:1:2", "2:0:2", "3:0:2", "4:0:2", "5:0:2", "6:0:2", "7:0:2", "8:0:2", "9:0:2",
                                       "10:0:2", "11:0:2", "14:0:2"}))
                    << tab;
        }

        // The place queries read exactly as the shipped ones and return the region.
        for (const char* v : {"V_Ort_Land", "V_Ort_all"}) {
            // SQLite keeps the text of CREATE VIEW in sqlite_master, so this compares the
            // definition itself, where vergleiche_Schema() sees just the column names.
            const QString sql =
                QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(QString::fromLatin1(v));
            EXPECT_EQ(normal(zeilen(db::DB_Orte, sql).join(QString())), normal(zeilen(kRefO, sql).join(QString())))
                << v;
        }

        // A second start changes nothing.
        const QStringList vorher =
            zeilen(db::DB_Horoskop, QStringLiteral("SELECT count(*) FROM C_Horoskop_Arten_Aspekte")) +
            zeilen(db::DB_Horoskop, QStringLiteral("SELECT sql FROM sqlite_master ORDER BY name")) +
            zeilen(db::DB_Orte, QStringLiteral("SELECT sql FROM sqlite_master ORDER BY name"));
        // A step that ran again would show either in the count, by doubled aspect rows, or in the
        // stored SQL of one of the two databases.
        ASSERT_TRUE(DBService2::Migrate_DB().ok);
        EXPECT_EQ(zeilen(db::DB_Horoskop, QStringLiteral("SELECT count(*) FROM C_Horoskop_Arten_Aspekte")) +
                      zeilen(db::DB_Horoskop, QStringLiteral("SELECT sql FROM sqlite_master ORDER BY name")) +
                      zeilen(db::DB_Orte, QStringLiteral("SELECT sql FROM sqlite_master ORDER BY name")),
                  vorher);
    }
}

TEST_F(Migration, KindsAddedInThisRunAreFoundByTheirCodesRightAway) {
    // Version 2.2 lies below both steps that add a kind (14 for versions below 2.3, 15 below 2.4),
    // so this run has to add both.
    alte_Datenbanken(2);
    // The catalogue has read its list of kinds before the migration.
    ASSERT_TRUE(Config_Horoskopart.Find_Short(QStringLiteral("RAD")));
    // Nothing is unloaded between here and the lookups. They succeed only if the list read above
    // has been renewed by then; a list kept from before the migration would not know the new
    // codes.
    ASSERT_TRUE(DBService2::Migrate_DB().ok);
    EXPECT_TRUE(Config_Horoskopart.Find_Short(QStringLiteral("PUZ")));
    EXPECT_TRUE(Config_Horoskopart.Find_Short(QStringLiteral("HOR")));
}

TEST_F(Migration, EnglishAspectNamesFollowTheCodeNotTheId) {
    // Aspects numbered otherwise than the factory numbering: highest id 11, so the mirror points
    // become 12 and 13.
    alte_Datenbanken(4);
    QSqlQuery q(db::handle(db::DB_Horoskop));
    // Aspect 12 goes so that 11 is the highest id. The next three updates swap ids 1 and 11, with
    // 20 as a parking place, because an id cannot be held by two rows even for a moment.
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM C_Aspekte WHERE ID = 12")));
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE C_Aspekte SET ID = 20 WHERE Name_kurz = 'KON'")));
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE C_Aspekte SET ID = 1 WHERE ID = 11")));
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE C_Aspekte SET ID = 11 WHERE ID = 20")));
    ASSERT_TRUE(DBService2::Migrate_DB().ok);
    // Names filled by id would call row 1 Conjunction, although its code is now NON. The mirror
    // points likewise take the next free ids 12 and 13 instead of their factory numbers 13 and 14.
    EXPECT_EQ(zeilen(db::DB_Horoskop, QStringLiteral("SELECT ID || ':' || Name_kurz || ':' || Name_en FROM C_Aspekte "
                                                     "WHERE ID IN (1, 11, 12, 13) ORDER BY ID")),
              (QStringList{"1:NON:Novile", "11:KON:Conjunction", "12:SP0:Mirrorp.0/90", "13:SP1:Mirrorp.45/135"}));
}

TEST_F(Migration, NewerOrUnknownVersionsAreRefusedAndLeftUntouched) {
    // Each case pairs the change made to the Version row with the version the message must name. A
    // missing minor number is shown as "2.?", and 1.9 is refused as well as the newer ones.
    const struct {
        const char* setzen;
        const char* genannt;
    } faelle[] = {{"Version_major = 2, version_minor = 11", "2.11"},
                  {"Version_major = 3, version_minor = 0", "3.0"},
                  {"version_minor = NULL", "2.?"},
                  {"Version_major = 1, version_minor = 9", "1.9"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.setzen);
        // The old places database gives the migration something it could do. That its schema stays
        // as it was shows that the refusal comes before any work on either file.
        alte_Datenbanken(10, true);
        QSqlQuery(db::handle(db::DB_Horoskop))
            .exec(QStringLiteral("UPDATE Version SET %1").arg(QString::fromLatin1(f.setzen)));
        const QStringList vorher = zeilen(db::DB_Horoskop, QStringLiteral("SELECT * FROM Version")) +
                                   zeilen(db::DB_Orte, QStringLiteral("SELECT sql FROM sqlite_master ORDER BY name"));
        const DBService2::Migrationsergebnis r = DBService2::Migrate_DB();
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.deutsch.contains(QString::fromLatin1(f.genannt))) << r.deutsch.toStdString();
        EXPECT_TRUE(r.englisch.contains(QString::fromLatin1(f.genannt)));
        // For a newer version the message must also name 2.10, the version the program itself
        // works with, so that the user can see the difference.
        if (QByteArray(f.genannt) == "2.11") {
            EXPECT_TRUE(r.englisch.contains(QStringLiteral("2.10")));
        }
        EXPECT_EQ(zeilen(db::DB_Horoskop, QStringLiteral("SELECT * FROM Version")) +
                      zeilen(db::DB_Orte, QStringLiteral("SELECT sql FROM sqlite_master ORDER BY name")),
                  vorher);
    }
}

TEST_F(Migration, AStepFailingHalfWayLeavesThePreviousVersionWhole) {
    alte_Datenbanken(5);
    // Step 6 adds the English aspect and sign names, then fails on the print layouts.
    QSqlQuery q(db::handle(db::DB_Horoskop));
    // ABORT takes back just the failing UPDATE and leaves an open transaction standing. The fields
    // added earlier in the step therefore disappear only if the migration rolls the whole step
    // back, and that is what the checks below look for.
    ASSERT_TRUE(
        q.exec(QStringLiteral("CREATE TRIGGER Sperre BEFORE UPDATE ON C_Druckbilder "
                              "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")));
    const DBService2::Migrationsergebnis r = DBService2::Migrate_DB();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.englisch.contains(QStringLiteral("from version 2.5 to 2.6"))) << r.englisch.toStdString();
    EXPECT_TRUE(r.englisch.contains(QStringLiteral("gesperrt")));
    // The version number belongs to the same unit as the step's changes. If it read 2.6 now, the
    // next start would skip the rest of the step.
    EXPECT_EQ(version(), "2.5");
    EXPECT_FALSE(felder(db::DB_Horoskop, QStringLiteral("C_Aspekte")).join(' ').contains(QStringLiteral("Name_en")));
    EXPECT_FALSE(felder(db::DB_Horoskop, QStringLiteral("C_Tierkreiszeichen"))
                     .join(' ')
                     .contains(QStringLiteral("Name_lang_en")));
    EXPECT_FALSE(felder(db::DB_Horoskop, QStringLiteral("Person")).join(' ').contains(QStringLiteral("Alt_Zeitzone")));
    // The places database is not reached either.
    EXPECT_FALSE(felder(db::DB_Orte, QStringLiteral("Ort")).join(' ').contains(QStringLiteral("Region")));

    // With the obstacle gone the next start completes.
    ASSERT_TRUE(q.exec(QStringLiteral("DROP TRIGGER Sperre")));
    // Also shows that nothing was left behind: a field still present from the failed attempt would
    // make a plain ALTER TABLE ADD COLUMN fail as a duplicate.
    ASSERT_TRUE(DBService2::Migrate_DB().ok);
    EXPECT_EQ(version(), "2.10");
}

}  // namespace

// A file the migration would change that a damage made unsound (a row whose name its table's page
// holds otherwise than the index of names) is not migrated: neither file is touched, byte for
// byte, and the message names the file as damaged and points at the repair. So too a file of the
// current version that the upkeep of the start still has to change once (the printer's colours
// of the shipped file, a search index made again, Luzifer's rows).
TEST_F(Migration, ADamagedFileIsNotMigratedAndBothFilesStayByteForByte) {
    // One kind of damaged file: how far back the databases are taken, which connection's file is
    // damaged, the table to damage, the statement that puts the probe row there, and the German
    // and English words the message must use for that database. The connection is held by
    // reference, so it must name a constant that outlives the table of cases.
    struct Fall {
        const char* was;
        int minor;
        bool alteOrte;
        const QString& verbindung;
        const char *tabelle, *einfuegen, *de, *en;
        QStringList vorher = {};  // on the horoscope database before the damage
    };
    // A horoscope database of the current version with `vorher` still for the upkeep to mend.
    const auto aktuell = [](const char* was, QStringList vorher) {
        return Fall{was,
                    10,
                    false,
                    db::DB_Horoskop,
                    "Person",
                    "INSERT INTO Person (Typ_ID, Name) VALUES (1, 'Zeilenprobe')",
                    "Horoskopdatenbank",
                    "horoscope database",
                    std::move(vorher)};
    };
    const Fall faelle[] = {
        {"an older horoscope database", 0, false, db::DB_Horoskop, "Person",
         "INSERT INTO Person (Typ_ID, Name) VALUES (1, 'Zeilenprobe')", "Horoskopdatenbank", "horoscope database"},
        {"an older places database", 10, true, db::DB_Orte, "Ort",
         "INSERT INTO Ort (Name, Land_ID, Zeitzone_ID, \"Länge\", Breite) SELECT 'Zeilenprobe', Land_ID, "
         "Zeitzone_ID, \"Länge\", Breite FROM Ort LIMIT 1",
         "Ortsdatenbank", "places database"},
        aktuell("a current horoscope database whose printer colours are still to be filled",
                {QStringLiteral("UPDATE C_Farbschema SET Farbe_Feuer = 0, Farbe_Erde = 0, Farbe_Luft = 0, "
                                "Farbe_Wasser = 0 WHERE Name = 'Drucker'")}),
        aktuell("a current horoscope database without a search index",
                {QStringLiteral("PRAGMA user_version = 1"), QStringLiteral("DROP INDEX Planet_Punkt")}),
        aktuell("a current horoscope database without Luzifer",
                {QStringLiteral("PRAGMA user_version = 1"), QStringLiteral("DELETE FROM C_Planeten WHERE id = 13")}),
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        alte_Datenbanken(f.minor, f.alteOrte);
        for (const QString& sql : f.vorher)
            ASSERT_TRUE(QSqlQuery(db::handle(db::DB_Horoskop)).exec(sql)) << sql.toStdString();
        ASSERT_TRUE(QSqlQuery(db::handle(f.verbindung)).exec(QString::fromUtf8(f.einfuegen)));
        // The paths are read while the connections are still open, since after closeAll() the
        // handles can no longer be asked. The files must be closed before their bytes are changed
        // behind SQLite's back.
        const QString horos = db::handle(db::DB_Horoskop).databaseName(), orte = db::handle(db::DB_Orte).databaseName();
        const QString file = f.verbindung == db::DB_Horoskop ? horos : orte;
        db::closeAll();
        // The name on the table's own page changes its first letter; the index keeps the old one.
        const int seite = rohAbfrage(file, QStringLiteral("PRAGMA page_size")).value(0).toInt();
        ASSERT_GT(seite, 0);
        // dbstat lists the pages of each table and index under its own name. The probe's name
        // stands in the table and again in the index of names, and these numbers tell the two
        // places apart.
        QSet<int> seiten;
        for (const QString& nr :
             rohAbfrage(file, QStringLiteral("SELECT pageno FROM dbstat WHERE name = '%1'").arg(f.tabelle)))
            seiten.insert(nr.toInt());
        QFile datei(file);
        ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
        QByteArray d = datei.readAll();
        qsizetype wo = -1;
        // Goes through the places where the name occurs until one lies on a page of the table.
        // Pages count from 1: with a page size of 4096, offset 10000 gives 10000 / 4096 = 2, plus
        // 1, so page 3.
        for (qsizetype i = d.indexOf("Zeilenprobe"); i >= 0 && wo < 0; i = d.indexOf("Zeilenprobe", i + 1))
            if (seiten.contains(static_cast<int>(i / seite) + 1)) wo = i;
        ASSERT_GE(wo, 0);
        // One letter for another keeps the length, so the row and the page stay well formed. The
        // table now says Qeilenprobe and the index Zeilenprobe, which only a check that compares
        // the two can notice.
        d[wo] = 'Q';
        // readAll() has left the position at the end, and without going back the write would
        // append a second copy of the file.
        ASSERT_TRUE(datei.seek(0));
        ASSERT_EQ(datei.write(d), d.size());
        datei.close();
        ASSERT_TRUE(db::open(db::DB_Horoskop, horos));
        ASSERT_TRUE(db::open(db::DB_Orte, orte));
        const auto bytes = [](const QString& pfad) {
            QFile g(pfad);
            return g.open(QIODevice::ReadOnly) ? g.readAll() : QByteArray();
        };
        // Taken after the files are open again and right before the migration, so that a
        // difference later can come only from what follows.
        const QByteArray h = bytes(horos), o = bytes(orte);

        const DBService2::Migrationsergebnis r = DBService2::Migrate_DB();
        EXPECT_FALSE(r.ok);
        // The result also carries the connection of the damaged file, so a caller can tell which
        // database needs the repair without reading the message.
        EXPECT_EQ(r.beschaedigt, f.verbindung);
        EXPECT_TRUE(r.deutsch.contains(QStringLiteral("Die %1 %2 ist beschädigt").arg(QString::fromUtf8(f.de), file)))
            << r.deutsch.toStdString();
        EXPECT_TRUE(r.deutsch.contains(QStringLiteral("„Datei > Datenbank reparieren“"))) << r.deutsch.toStdString();
        EXPECT_TRUE(r.englisch.contains(QStringLiteral("The %1 %2 is damaged").arg(QString::fromUtf8(f.en), file)))
            << r.englisch.toStdString();
        EXPECT_TRUE(r.englisch.contains(QStringLiteral("\"File > Repair database\""))) << r.englisch.toStdString();
        // Closed before the comparison so that anything written at the latest on closing is in the
        // files and counts as a change.
        db::closeAll();
        EXPECT_TRUE(bytes(horos) == h);
        EXPECT_TRUE(bytes(orte) == o);
    }
}

TEST_F(Migration, ThePrinterSchemeGetsElementColoursOnlyWhileAllFourAreStillBlack) {
    // The colours are cast to whole numbers so that the text is the same whether a value is stored
    // as a real or an integer. The planets' colour comes last and stands at 0 in both cases: it is
    // not among the four that are filled.
    const QString farben = QStringLiteral(
        "SELECT printf('%s:%d:%d:%d:%d:%d', Name, CAST(Farbe_Feuer AS INTEGER), CAST(Farbe_Erde AS INTEGER), "
        "CAST(Farbe_Luft AS INTEGER), CAST(Farbe_Wasser AS INTEGER), CAST(Farbe_Planeten AS INTEGER)) "
        "FROM C_Farbschema ORDER BY id");
    // With 0, 0, 0, 0 the printer scheme ends with the same four colours as the screen scheme.
    // With 0, 0, 255, 0 one colour is set, so the three zeros count as chosen too and the row
    // stays 0:0:255:0.
    const struct {
        const char* was;
        const char* vorher;  // the printer scheme's fire, earth, air, water before the start
        QStringList nachher;
    } faelle[] = {
        {"as shipped before",
         "0, 0, 0, 0",
         {"Bildschirm:220:35840:41160:14417920:0", "Drucker:220:35840:41160:14417920:0"}},
        {"one colour of the user's own",
         "0, 0, 255, 0",
         {"Bildschirm:220:35840:41160:14417920:0", "Drucker:0:0:255:0:0"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        alte_Datenbanken(10, false);
        const QStringList feld = QString::fromLatin1(f.vorher).split(QStringLiteral(", "));
        QSqlQuery q(db::handle(db::DB_Horoskop));
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE C_Farbschema SET Farbe_Feuer = %1, Farbe_Erde = %2, Farbe_Luft = %3, "
                                          "Farbe_Wasser = %4 WHERE Name = 'Drucker'")
                               .arg(feld[0], feld[1], feld[2], feld[3])));
        ASSERT_TRUE(DBService2::Migrate_DB().ok);
        EXPECT_EQ(zeilen(db::DB_Horoskop, farben), f.nachher);
    }
}

// The fill is done once: black set on purpose afterwards (all four colours 0) stays black at
// every later start, in a database that came from an older version and in a current one alike.
TEST_F(Migration, ThePrinterSchemeIsFilledOnceSoThatBlackSetByTheUserStays) {
    const QString drucker = QStringLiteral(
        "SELECT printf('%d:%d:%d:%d', CAST(Farbe_Feuer AS INTEGER), CAST(Farbe_Erde AS INTEGER), "
        "CAST(Farbe_Luft AS INTEGER), CAST(Farbe_Wasser AS INTEGER)) FROM C_Farbschema WHERE Name = 'Drucker'");
    const QString schwarz = QStringLiteral(
        "UPDATE C_Farbschema SET Farbe_Feuer = 0, Farbe_Erde = 0, Farbe_Luft = 0, Farbe_Wasser = 0 "
        "WHERE Name = 'Drucker'");
    // The second round starts from a fresh copy and expects the fill again in the same process.
    // What records the fill must therefore go with the database and not with the running program.
    for (int minor : {7, 10}) {
        SCOPED_TRACE(minor);
        alte_Datenbanken(minor, false);
        QSqlQuery q(db::handle(db::DB_Horoskop));
        ASSERT_TRUE(q.exec(schwarz));
        ASSERT_TRUE(DBService2::Migrate_DB().ok);
        // The first start cannot tell black set just now from black as shipped, so it fills the
        // colours. From then on the same four zeros mean a choice.
        EXPECT_EQ(zeilen(db::DB_Horoskop, drucker), QStringList{QStringLiteral("220:35840:41160:14417920")});
        // Two further starts, each with black set anew, show that the fill stays off for good and
        // is not merely skipped once.
        for (int start = 2; start <= 3; ++start) {
            ASSERT_TRUE(q.exec(schwarz));
            ASSERT_TRUE(DBService2::Migrate_DB().ok);
            EXPECT_EQ(zeilen(db::DB_Horoskop, drucker), QStringList{QStringLiteral("0:0:0:0")}) << "start " << start;
            EXPECT_EQ(version(), "2.10");
        }
    }
}
