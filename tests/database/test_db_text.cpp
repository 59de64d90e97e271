// Text comparison and LIKE of the database connections: case is ignored also beyond ASCII
// (umlauts, ß = ss), search patterns typed by the user keep their literal % and _.
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include "TestEnv.h"
#include "dbcore/Db.h"

using namespace morvalen;

namespace {

// Checks how text is compared on a database connection: by the comparison functions called
// directly, by the JETNOCASE collation, and by LIKE with patterns made from what a user types. The
// fixture opens a scratch database with one table t; insert() fills it in a known order, and
// search() returns the matching rows in that order. A connection opened by db::open() has the
// collation and the LIKE function at once, whereas one opened through Qt alone has to ask for
// them.
class DbTextTest : public morvalen::testing::MorvalenTest {
protected:
    void SetUp() override {
        MorvalenTest::SetUp();
        const QString path = tempPath(QStringLiteral("text.db"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));  // an empty file is an empty database
        f.close();
        QString err;
        ASSERT_TRUE(db::open(conn, path, &err)) << err.toStdString();
        exec(QStringLiteral("CREATE TABLE t (x TEXT)"));
    }
    void TearDown() override {
        db::close(conn);
        MorvalenTest::TearDown();
    }
    void exec(const QString& sql) {
        QSqlQuery q(db::handle(conn));
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    void insert(const QStringList& texts) {
        QSqlQuery q(db::handle(conn));
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO t (x) VALUES (?)")));
        // After each exec() Qt binds from the first placeholder again, so one prepared statement
        // serves the whole list.
        for (const QString& s : texts) {
            q.addBindValue(s);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
    }
    // Rows of t matching the user's search pattern, in insertion order.
    QStringList search(const QString& userPattern) {
        // The escape marks the characters of this one pattern that stand for themselves, so both
        // must be bound together.
        const db::LikePattern p = db::likeFromUserPattern(userPattern);
        QSqlQuery q(db::handle(conn));
        EXPECT_TRUE(q.prepare(QStringLiteral("SELECT x FROM t WHERE x LIKE ? ESCAPE ? ORDER BY rowid")));
        q.addBindValue(p.pattern);
        q.addBindValue(QString(p.escape));
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QStringList out;
        while (q.next()) out << q.value(0).toString();
        return out;
    }
    const QString conn = QStringLiteral("text_test");
};

TEST(DbFold, CompareIgnoresCaseBeyondAscii) {
    // Base letters decide first and the accent only breaks a tie: Ähre comes before Apfel because
    // h precedes p, äther after it because t follows p, and Müller after Muller as the letters are
    // equal. The sign must be exactly -1, 0 or 1.
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"Müller", "müller", 0},       {"MÜLLER", "müller", 0}, {"Ärger", "ärger", 0}, {"Öl", "öL", 0},
        {"STRASSE", "Straße", 0},       // ß counts as ss, as the old engine compared
        {"GROẞ", "gross", 0},           // capital sharp s too
        {"Mu\u0308ller", "Müller", 0},  // decomposed umlaut equals the composed one
        {"Müller", "Muller", 1},        // accents still count
        {"café", "cafe", 1},           {"apfel", "Birne", -1},  {"Ähre", "Apfel", -1},  // ä sorts with a ...
        {"äther", "Apfel", 1},  // ... by the letters that follow
        {"Zorn", "Ärger", 1},          {"abc", "abcd", -1},     {"", "", 0},
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        EXPECT_EQ(db::compareNoCase(a, b), c.sign) << c.a << " vs " << c.b;
        EXPECT_EQ(db::compareNoCase(b, a), -c.sign) << c.b << " vs " << c.a;
        // The sort keys of long lists order the same way, mixed ASCII and not included.
        EXPECT_EQ(db::compareNoCaseKeys(db::noCaseKey(a), db::noCaseKey(b)), c.sign) << c.a << " vs " << c.b;
        EXPECT_EQ(db::compareNoCaseKeys(db::noCaseKey(b), db::noCaseKey(a)), -c.sign) << c.b << " vs " << c.a;
    }
}

TEST_F(DbTextTest, CollationEqualsAndSortsWithoutRegardToCase) {
    insert({QStringLiteral("Zorn"), QStringLiteral("äther"), QStringLiteral("Bär"), QStringLiteral("Ähre"),
            QStringLiteral("Apfel"), QStringLiteral("Müller"), QStringLiteral("Straße")});
    QSqlQuery q(db::handle(conn));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT x FROM t ORDER BY x COLLATE JETNOCASE")));
    QStringList order;
    while (q.next()) order << q.value(0).toString();
    // In plain byte order Ähre and äther would come after Zorn, since the UTF-8 bytes of umlauts
    // lie above the ASCII letters.
    EXPECT_EQ(order.join(u' ').toStdString(), "Ähre Apfel äther Bär Müller Straße Zorn");

    for (const char* probe : {"müller", "MÜLLER", "strasse", "STRASSE"}) {
        // The column has no collation of its own, so the comparison names it; otherwise = would
        // compare bytes and find none of the probes.
        ASSERT_TRUE(q.prepare(QStringLiteral("SELECT count(*) FROM t WHERE x = ? COLLATE JETNOCASE")));
        q.addBindValue(QString::fromUtf8(probe));
        ASSERT_TRUE(q.exec());
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1) << probe;
    }
}

TEST_F(DbTextTest, UserPatternsMatchLikeTheOldSearch) {
    // Several rows are near misses: 500 would be found by 50% if % were a wildcard, axb by a_b if
    // _ were one, and 19a4 by 19## if # took any character.
    insert({QStringLiteral("50%"), QStringLiteral("500"), QStringLiteral("Rabatt 50% heute"), QStringLiteral("50 %"),
            QStringLiteral("a_b"), QStringLiteral("axb"), QStringLiteral("Müller"),
            QStringLiteral("MÜLLER-Lüdenscheidt"), QStringLiteral("STRASSE"), QStringLiteral("Wien"),
            QStringLiteral("Neu Wien"), QStringLiteral("1984"), QStringLiteral("19a4"), QStringLiteral("*Stern"),
            QStringLiteral("[abc"), QStringLiteral("c:\\temp"), QStringLiteral("Dora")});
    struct Case {
        const char* pattern;
        QStringList found;
    } cases[] = {
        {"50%", {"50%"}},  // % typed by the user is a percent sign
        {"*50%*", {"50%", "Rabatt 50% heute"}},
        {"a_b", {"a_b"}},  // so is _
        {"a?b", {"a_b", "axb"}},
        {"m*", {"Müller", "MÜLLER-Lüdenscheidt"}},
        {"*lüd*", {"MÜLLER-Lüdenscheidt"}},
        {"straße", {"STRASSE"}},
        {"Wien*", {"Wien"}},
        {"*wien", {"Wien", "Neu Wien"}},
        {"19##", {"1984"}},
        {"[*]*", {"*Stern"}},
        {"[abc", {"[abc"}},  // an unclosed bracket is a bracket
        {"[c-d]*", {"c:\\temp", "Dora"}},
        {"[!a-z]*", {"50%", "500", "50 %", "1984", "19a4", "*Stern", "[abc"}},
        {"c:\\t*", {"c:\\temp"}},
        {"", {}},
    };
    // Comparing the joined lists checks the order and number of the rows as well. A pattern covers
    // the whole text, which is why Wien* leaves out Neu Wien.
    for (const Case& c : cases)
        EXPECT_EQ(search(QString::fromUtf8(c.pattern)).join(u'|').toStdString(), c.found.join(u'|').toStdString())
            << c.pattern;
}

TEST_F(DbTextTest, PlainLikeIgnoresCaseAndChecksItsEscape) {
    insert({QStringLiteral("Müller"), QStringLiteral("Maier")});
    QSqlQuery q(db::handle(conn));
    // SQLite's built-in LIKE ignores case for ASCII letters only and would not match MÜ with Mü,
    // so a hit shows that the replacement is in use.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT x FROM t WHERE x LIKE 'MÜ%'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().toStdString(), "Müller");
    EXPECT_FALSE(q.next());
    // NULL on either side is no match, as in SQL
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM t WHERE x LIKE NULL OR NULL LIKE x")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    EXPECT_FALSE(q.exec(QStringLiteral("SELECT x FROM t WHERE x LIKE 'a' ESCAPE 'ab'")));
}

// Patterns and escapes read from a table change from row to row, also where one pattern text
// comes with another escape: each row is matched with its own.
TEST_F(DbTextTest, PatternsFromATableMatchRowByRow) {
    exec(QStringLiteral("CREATE TABLE m (n INTEGER, p TEXT, e TEXT)"));
    exec(
        QStringLiteral("INSERT INTO m VALUES (1, 'a!%', '!'), (2, 'a!%', '#'), (3, 'a#%', '#'), (4, 'A%', '!'), "
                       "(5, 'a!%', '!')"));
    insert({QStringLiteral("a%"), QStringLiteral("a!x"), QStringLiteral("ab")});
    // CROSS JOIN keeps SQLite from swapping the tables, so m is the outer one and its pattern and
    // escape change after every three texts.
    QSqlQuery q(db::handle(conn));
    ASSERT_TRUE(
        q.exec(QStringLiteral("SELECT m.n, group_concat(t.x, '|') FROM m CROSS JOIN t WHERE t.x LIKE m.p "
                              "ESCAPE m.e GROUP BY m.n ORDER BY m.n")));
    QStringList zeilen;
    while (q.next()) zeilen << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
    // Rows 1 and 2 share the pattern a!%: with ! as escape it is the text a%, with # it is a! and
    // anything after it, so a!x. Anything kept from one row to the next must therefore depend on
    // the escape too.
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("1:a%"), QStringLiteral("2:a!x"), QStringLiteral("3:a%"),
                                   QStringLiteral("4:a%|a!x|ab"), QStringLiteral("5:a%")}));
}

TEST_F(DbTextTest, SecondConnectionGetsTheFunctionsOnRequest) {
    QSqlDatabase extra = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("extra"));
    extra.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(extra.open());
    {
        QSqlQuery q(extra);
        // Without the functions the collation is unknown, which fails the statement.
        EXPECT_FALSE(q.exec(QStringLiteral("SELECT 'a' = 'A' COLLATE JETNOCASE")));
        ASSERT_TRUE(db::installTextFunctions(extra));
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT 'Ä' = 'ä' COLLATE JETNOCASE, 'ÄRGER' LIKE 'är%'")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
        EXPECT_EQ(q.value(1).toInt(), 1);
    }
    extra.close();
    // removeDatabase() expects that nothing uses the connection any more: the inner block has
    // ended the query, and this assignment gives up the handle.
    extra = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("extra"));
    EXPECT_FALSE(db::installTextFunctions(QSqlDatabase()));
}

}  // namespace
