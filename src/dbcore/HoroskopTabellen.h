#pragma once
// Small helpers for the statements on the horoscope tables (Person, Person_Ref, Planet, Häuser,
// Aspekt, Verteilung and the tables that refer to a chart by its id): one statement with bound
// values that throws morvalen::db::DbError when it fails, and a savepoint that makes a group of
// statements one unit whether or not the caller has a transaction open already.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <initializer_list>

namespace morvalen::db {

// The highest number a row of a table numbered by AUTOINCREMENT (a chart above all, whose notes
// file is named by it) may carry: far above any number a user's work reaches, far below where
// SQLite runs out of numbers. No new chart gets a number above it, and no backup is written whose
// numbering stands above it, so every folder can be backed up. A restore leaves a number up to it
// for a new chart (the restored numbering, the notes files' numbers and the charts' numbers must
// all lie below it), so every restored folder can save a new chart and then be backed up.
inline constexpr qint64 Hoechste_Nummer = (qint64(1) << 40) - 1;

// The connection of the horoscope database; throws DbError when it is not open.
QSqlDatabase horoskopDb();

// A long (an id, a count) as a bound value: QVariant has no long, and SQLite stores 64 bits.
inline QVariant zahl(long v) { return QVariant(static_cast<qlonglong>(v)); }

// Prepares sql on db, binds the values in order and runs it; throws DbError naming the
// statement when preparing or running fails. The query is forward-only.
QSqlQuery execBound(const QSqlDatabase& db, const QString& sql, std::initializer_list<QVariant> values = {});

// A named savepoint: begun by the constructor (throws DbError when it cannot begin), undone by
// the destructor unless release() has run. Outside a transaction it is a transaction of its own;
// inside one it nests, so the caller's transaction decides the final commit.
class Savepoint {
public:
    Savepoint(const QSqlDatabase& db, const QString& name);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    // Makes the work since the constructor permanent (or part of the enclosing transaction);
    // throws DbError when the database refuses.
    void release();

private:
    QSqlDatabase db_;
    QString name_;
    bool offen_ = false;
};

}  // namespace morvalen::db
