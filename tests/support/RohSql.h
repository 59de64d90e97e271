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

}  // namespace morvalen::testing
