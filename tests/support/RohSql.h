#pragma once
// Database files made and read with SQLite's own calls, beside the program's connections: for
// tests that build a file to damage it, or read a file the program has not opened.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QString>
#include <QStringList>

namespace morvalen::testing {

// A new database file made from statements; secure_delete off, as other SQLite builds write,
// so that freed pages keep their old rows.
inline void baueDatei(const QString& file, const QStringList& sql) {
    QFile::remove(file);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    for (const QString& s : QStringList{QStringLiteral("PRAGMA secure_delete = OFF")} + sql)
        EXPECT_EQ(sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << s.toStdString();
    sqlite3_close_v2(db);
}

// The rows of a query on a file opened read-only, each row's columns joined by '|'; a query
// that cannot be prepared gives one row "ERROR <reason>".
inline QStringList rohAbfrage(const QString& file, const QString& sql) {
    sqlite3* db = nullptr;
    QStringList out;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) == SQLITE_OK) {
            while (sqlite3_step(s) == SQLITE_ROW) {
                QStringList zeile;
                for (int i = 0; i < sqlite3_column_count(s); ++i)
                    zeile << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
                out << zeile.join(QLatin1Char('|'));
            }
        } else {
            out << QStringLiteral("ERROR ") + QString::fromUtf8(sqlite3_errmsg(db));
        }
        sqlite3_finalize(s);
    }
    sqlite3_close_v2(db);
    return out;
}

// The rows lost_and_found of `file` holds that may be of table t, each as "<row id>|<values>",
// the values quoted: as a table's rows read so, except that the column that is the row id stands
// empty in the record and a whole number in a column of real affinity is stored as an integer
// there. `schema`: a file that holds table t, for its columns.
inline QStringList Fundzeilen(const QString& schema, const QString& file, const QString& t) {
    const QStringList spalten =
        rohAbfrage(schema, QStringLiteral("SELECT CASE WHEN pk = 1 AND (SELECT count(*) FROM pragma_table_info('%1') "
                                          "WHERE pk > 0) = 1 AND upper(type) = 'INTEGER' THEN 'id' WHEN upper(type) "
                                          "LIKE '%REAL%' OR upper(type) LIKE '%FLOA%' OR upper(type) LIKE '%DOUB%' "
                                          "THEN 'real' ELSE '' END FROM pragma_table_info('%1')")
                               .arg(t));
    QStringList werte{QStringLiteral("Zeile")};
    for (qsizetype i = 0; i < spalten.size(); ++i)
        werte << (spalten[i] == QLatin1String("id") ? QStringLiteral("Zeile")
                  : spalten[i] == QLatin1String("real")
                      ? QStringLiteral("quote(CASE WHEN typeof(c%1) = 'integer' THEN CAST(c%1 AS REAL) ELSE "
                                       "c%1 END)")
                            .arg(i)
                      : QStringLiteral("quote(c%1)").arg(i));
    return rohAbfrage(file,
                      QStringLiteral("SELECT %1 FROM lost_and_found WHERE ', ' || Tabelle || ', ' LIKE '%, %2, %'")
                          .arg(werte.join(QStringLiteral(" || '|' || ")), t));
}

// Turns a database file (pages of 4096 bytes) into one whose schema SQLite reads for ever: each
// schema text becomes one SQLite takes twice (IF NOT EXISTS), and page 1's content moves to a page
// of its own at the end, under four interior pages whose 600 cells (as many as a page of 4096
// bytes may have) and right child all name the page below, from page 1 down. SQLite reads the
// schema once per path, (1 + 600)^4 times; the rows of the file's tables stay where they were.
inline void Schema_im_Kreis(const QString& file) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
        for (const char* s :
             {"PRAGMA writable_schema = ON",
              "UPDATE sqlite_master SET sql = replace(replace(replace(sql, 'CREATE TABLE', 'CREATE TABLE IF NOT "
              "EXISTS'), 'CREATE INDEX', 'CREATE INDEX IF NOT EXISTS'), 'CREATE VIEW', 'CREATE VIEW IF NOT EXISTS')",
              "PRAGMA writable_schema = OFF"})
            EXPECT_EQ(sqlite3_exec(db, s, nullptr, nullptr, nullptr), SQLITE_OK) << s;
        sqlite3_close_v2(db);
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray d = f.readAll();
    f.close();
    ASSERT_EQ(d.size() % 4096, 0);
    ASSERT_EQ(d.at(16), 0x10) << "pages of 4096 bytes";
    const int typ = static_cast<quint8>(d.at(100));
    ASSERT_TRUE(typ == 13 || typ == 5) << "the schema's root on page 1";
    const auto n = static_cast<quint32>(d.size() / 4096);
    // Page 1's tree page moved to a page of its own (n + 1): its header and cell pointers to the
    // front.
    QByteArray seite = d.left(4096);
    const int zellen = (static_cast<quint8>(d.at(103)) << 8) | static_cast<quint8>(d.at(104));
    const int kopf = (typ == 5 ? 12 : 8) + 2 * zellen;
    seite.replace(0, kopf, d.mid(100, kopf));
    d += seite;
    constexpr int kZellen = 600, kZelle = 4096 - 8;
    const auto innen = [&](qsizetype o, quint32 kind) {
        d[o] = 5;
        d[o + 3] = char(kZellen >> 8);
        d[o + 4] = char(kZellen & 0xff);
        d[o + 5] = char(kZelle >> 8);
        d[o + 6] = char(kZelle & 0xff);
        d[o + 7] = 0;
        const qsizetype anfang = o / 4096 * 4096;
        for (int k = 0; k < 4; ++k) d[o + 8 + k] = d[anfang + kZelle + k] = char(kind >> (24 - 8 * k));
        d[anfang + kZelle + 4] = 1;  // the key
        for (int k = 0; k < kZellen; ++k) {
            d[o + 12 + 2 * k] = char(kZelle >> 8);
            d[o + 13 + 2 * k] = char(kZelle & 0xff);
        }
    };
    for (quint32 i = 0; i < 3; ++i) {
        d += QByteArray(4096, '\0');
        innen(static_cast<qsizetype>(n + 1 + i) * 4096, n + 1 + i);
    }
    innen(100, n + 4);
    for (int k = 0; k < 4; ++k) d[28 + k] = char((n + 4) >> (24 - 8 * k));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(d);
}

// Turns a places file into one from before the country code, with a table of the user's own
// under the name the migration gives the country code's index: the migration's step fails there.
inline void Orte_ohne_Landeskennzeichen(const QString& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    for (const char* b : {"DROP INDEX Land_Landeskennzeichen", "ALTER TABLE Land DROP COLUMN Landeskennzeichen",
                          "CREATE TABLE Land_Landeskennzeichen (Land INTEGER, Kennzeichen TEXT)"})
        EXPECT_EQ(sqlite3_exec(db, b, nullptr, nullptr, nullptr), SQLITE_OK) << b;
    sqlite3_close_v2(db);
}

}  // namespace morvalen::testing
