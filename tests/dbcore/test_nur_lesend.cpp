// A number read from a database file that is not open, by reading alone: where SQLite would have
// to write to read it (a journal to put back, a WAL to take up), nothing is read, and the file and
// its folder stay exactly as they were.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "RohSql.h"
#include "dbcore/Db.h"

using namespace morvalen::testing;

namespace {

// The marker keeps a file that cannot be opened distinct from an empty one.
QByteArray inhalt(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Each case builds a file, notes the names and bytes in its folder, reads the number, and then
// compares the folder with what was noted.
TEST(Nur_lesend, ReadsANumberOnlyWhereReadingWritesNothingAndLeavesTheFolderAsItWas) {
    const QString sql = QStringLiteral("SELECT Wert FROM P WHERE id = ?");
    const struct {
        const char* was;
        QStringList anlage;   // the statements that build the file
        const char* daneben;  // a file beside it, with some bytes
        // Empty where nothing may be read. WAL mode is recorded in the database file itself, so
        // that case needs no file beside it; the text '2' keeps its type because its column
        // declares none, and is not converted to 2.
        std::optional<double> zahl;
    } faelle[] = {
        {"a sound file",
         {QStringLiteral("CREATE TABLE P (id INTEGER PRIMARY KEY, Wert REAL)"),
          QStringLiteral("INSERT INTO P VALUES (36, 2)")},
         nullptr,
         2.0},
        {"the value a text",
         {QStringLiteral("CREATE TABLE P (id INTEGER PRIMARY KEY, Wert)"),
          QStringLiteral("INSERT INTO P VALUES (36, '2')")},
         nullptr,
         std::nullopt},
        {"no such row", {QStringLiteral("CREATE TABLE P (id INTEGER PRIMARY KEY, Wert REAL)")}, nullptr, std::nullopt},
        {"a file in WAL mode",
         {QStringLiteral("PRAGMA journal_mode = WAL"),
          QStringLiteral("CREATE TABLE P (id INTEGER PRIMARY KEY, Wert REAL)"),
          QStringLiteral("INSERT INTO P VALUES (36, 2)")},
         nullptr,
         std::nullopt},
        {"a journal beside it",
         {QStringLiteral("CREATE TABLE P (id INTEGER PRIMARY KEY, Wert REAL)"),
          QStringLiteral("INSERT INTO P VALUES (36, 2)")},
         "-journal",
         std::nullopt},
        {"a WAL file beside it",
         {QStringLiteral("CREATE TABLE P (id INTEGER PRIMARY KEY, Wert REAL)"),
          QStringLiteral("INSERT INTO P VALUES (36, 2)")},
         "-wal",
         std::nullopt},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("t.db"));
        baueDatei(file, f.anlage);
        if (f.daneben) {
            // Put there only after the database is built, so that SQLite does not meet it while
            // building. The QFile closes at the end of this block, which writes its bytes out
            // before the folder is noted.
            QFile b(file + QLatin1String(f.daneben));
            ASSERT_TRUE(b.open(QIODevice::WriteOnly));
            b.write(QByteArray(512, '\x5a'));
        }
        // Hidden files count too. entryList sorts by name, so equal folders give equal lists, and
        // inhalte[i] belongs to vorher[i].
        const QStringList vorher = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        QStringList inhalte;
        for (const QString& n : vorher) inhalte << QString::fromLatin1(inhalt(dir.filePath(n)).toHex());

        // The 36 is the value for the ? in the query, the id of the row the cases insert.
        EXPECT_EQ(morvalen::db::Zahl_nur_lesend(file, sql, 36), f.zahl);

        // A file left behind by the read, such as a -wal or -shm, would show here. The check stops
        // the test because the loop below relies on the same names.
        ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), vorher);
        for (qsizetype i = 0; i < vorher.size(); ++i)
            EXPECT_TRUE(QString::fromLatin1(inhalt(dir.filePath(vorher[i])).toHex()) == inhalte[i])
                << vorher[i].toStdString();
    }
    QTemporaryDir dir;
    QFile keine(dir.filePath(QStringLiteral("keine.db")));
    ASSERT_TRUE(keine.open(QIODevice::WriteOnly));
    keine.write("this is no database");
    // Closing writes the buffered text out; before that the reader could find an empty file, which
    // SQLite takes for an empty database.
    keine.close();
    EXPECT_EQ(morvalen::db::Zahl_nur_lesend(keine.fileName(), sql, 36), std::nullopt);
    EXPECT_EQ(morvalen::db::Zahl_nur_lesend(dir.filePath(QStringLiteral("fehlt.db")), sql, 36), std::nullopt);
    // Opening a missing file with SQLite's default flags creates it, so an empty answer alone
    // would not show that the folder was left alone.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("fehlt.db"))));
}

}  // namespace
