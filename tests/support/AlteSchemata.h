#pragma once
// Horoscope databases of older schema versions, built from the shipped one by the scripts under
// tests/database/alte_schemata/ (their README tells how).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QString>

#include "TestEnv.h"

namespace morvalen::testing {

inline QString altes_Schema(const QString& name) {
    return sourceFolder() + QStringLiteral("tests/database/alte_schemata/") + name;
}

// Runs a whole SQL file (several statements, triggers) on an open handle.
inline void fuehre_Skript_aus(sqlite3* h, const QString& file) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    const QByteArray sql = f.readAll();
    char* err = nullptr;
    const int rc = sqlite3_exec(h, sql.constData(), nullptr, nullptr, &err);
    const std::string text = err ? err : "";
    sqlite3_free(err);
    ASSERT_EQ(rc, SQLITE_OK) << file.toStdString() << ": " << text;
}

// Takes the horoscope database file `file` (of the current version, closed) back to 2.minor.
inline void Alte_Horoskopversion(const QString& file, int minor) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    for (int n = 7; n > minor; --n) fuehre_Skript_aus(h, altes_Schema(QStringLiteral("horos2_vor_2_%1.sql").arg(n)));
    fuehre_Skript_aus(h, altes_Schema(QStringLiteral("ohne_luzifer.sql")));
    const QByteArray version =
        QStringLiteral("UPDATE Version SET Version_major = 2, version_minor = %1, Migration = NULL")
            .arg(minor)
            .toUtf8();
    EXPECT_EQ(sqlite3_exec(h, version.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(h);
}

}  // namespace morvalen::testing
