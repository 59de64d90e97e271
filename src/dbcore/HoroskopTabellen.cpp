/*
 * Turns failed SQL statements on the horoscope tables into DbError, so callers check no return
 * codes; only the undo in the savepoint's destructor ignores a failure. A Savepoint covers what
 * runs on the same connection between its construction and release().
 */
#include "dbcore/HoroskopTabellen.h"

#include <QSqlError>

#include "dbcore/Db.h"

namespace morvalen::db {

QSqlDatabase horoskopDb() {
    QSqlDatabase db = handle(DB_Horoskop);
    if (!db.isOpen()) throw DbError(QStringLiteral("Die Horoskop-Datenbank ist nicht geöffnet"));
    return db;
}

QSqlQuery execBound(const QSqlDatabase& db, const QString& sql, std::initializer_list<QVariant> values) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw DbError(sql + QStringLiteral(": ") + morvalen::db::Meldung(q.lastError()));
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) throw DbError(sql + QStringLiteral(": ") + morvalen::db::Meldung(q.lastError()));
    // The query has already run but stands before its first row: call next() before reading a
    // value.
    return q;
}

Savepoint::Savepoint(const QSqlDatabase& db, const QString& name) : db_(db), name_(name) {
    if (!db_.isOpen()) throw DbError(QStringLiteral("Die Horoskop-Datenbank ist nicht geöffnet"));
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("SAVEPOINT \"%1\"").arg(name_)))
        throw DbError(QStringLiteral("SAVEPOINT %1: ").arg(name_) + morvalen::db::Meldung(q.lastError()));
    offen_ = true;
}

Savepoint::~Savepoint() {
    if (!offen_) return;
    // Undo everything since the savepoint, then end it: outside a transaction this ends the
    // transaction the savepoint began, leaving the database as it was before.
    QSqlQuery q(db_);
    q.exec(QStringLiteral("ROLLBACK TO \"%1\"").arg(name_));
    q.exec(QStringLiteral("RELEASE \"%1\"").arg(name_));
}

void Savepoint::release() {
    if (!offen_) return;
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("RELEASE \"%1\"").arg(name_)))
        throw DbError(QStringLiteral("RELEASE %1: ").arg(name_) + morvalen::db::Meldung(q.lastError()));
    // Reached only when RELEASE succeeded. After a refused one the flag stays set, so the
    // destructor still rolls the work back while the exception passes to the caller.
    offen_ = false;
}

}  // namespace morvalen::db
