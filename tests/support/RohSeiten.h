#pragma once
// A database file's bytes read, damaged at a named page and written back, beside SQLite: for the
// repair's tests (pages of 4096 bytes, page 1 never among those damaged).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace morvalen::testing {

inline QByteArray rt_inhalt(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void rt_schreibe(const QString& file, const QByteArray& data) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Runs statements on a file with SQLite's own calls.
inline void rt_sql(const QString& file, const QString& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sql.toStdString();
    sqlite3_close_v2(db);
}

inline quint32 rt_be32(const QByteArray& d, qsizetype i) {
    return (quint32(quint8(d.at(i))) << 24) | (quint32(quint8(d.at(i + 1))) << 16) |
           (quint32(quint8(d.at(i + 2))) << 8) | quint8(d.at(i + 3));
}
inline void rt_setze32(QByteArray& d, qsizetype i, quint32 v) {
    for (int k = 0; k < 4; ++k) d[i + k] = static_cast<char>((v >> (24 - 8 * k)) & 0xff);
}
inline int rt_be16(const QByteArray& d, qsizetype i) { return (quint8(d.at(i)) << 8) | quint8(d.at(i + 1)); }
inline void rt_setze16(QByteArray& d, qsizetype i, int v) {
    d[i] = static_cast<char>((v >> 8) & 0xff);
    d[i + 1] = static_cast<char>(v & 0xff);
}
inline qsizetype rt_lage(int seite) { return static_cast<qsizetype>(seite - 1) * 4096; }

// Where the table interior page `innen` keeps the number of its k-th child: in its cell k, the
// right child at k = its number of cells.
inline qsizetype rt_kind(const QByteArray& d, int innen, int k) {
    const qsizetype o = rt_lage(innen);
    return k == rt_be16(d, o + 3) ? o + 8 : o + rt_be16(d, o + 12 + 2 * k);
}

// Takes the child of cell k out of the interior page `innen` as SQLite takes out a cell: its
// pointer leaves the cell array, its bytes become free space, the page has one cell less. The
// keys around it stay in order: the page is consistent, and the child is cut off the tree.
inline void rt_schneide_ab(QByteArray& d, int innen, int k) {
    const qsizetype o = rt_lage(innen);
    const int n = rt_be16(d, o + 3), zelle = rt_be16(d, o + 12 + 2 * k);
    int groesse = 4;  // the child's number, then its key as a varint
    while (quint8(d.at(o + zelle + groesse)) & 0x80) ++groesse;
    ++groesse;
    d.replace(o + 12 + 2 * k, 2 * (n - k - 1), d.mid(o + 14 + 2 * k, 2 * (n - k - 1)));
    rt_setze16(d, o + 12 + 2 * (n - 1), 0);
    rt_setze16(d, o + 3, n - 1);
    if (rt_be16(d, o + 5) == zelle) {
        rt_setze16(d, o + 5, zelle + groesse);
        return;
    }
    // A free block, in its place in the page's ascending list of them.
    qsizetype vor = o + 1;
    while (rt_be16(d, vor) != 0 && rt_be16(d, vor) < zelle) vor = o + rt_be16(d, vor);
    rt_setze16(d, o + zelle, rt_be16(d, vor));
    rt_setze16(d, o + zelle + 2, groesse);
    rt_setze16(d, vor, zelle);
}

}  // namespace morvalen::testing
