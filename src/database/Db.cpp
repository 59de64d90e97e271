/*
 * Registers SQLite files as named Qt connections and wraps a write in a transaction that undoes
 * itself unless committed. Qt's connection registry is the only record of what is open, so the
 * free functions agree by looking names up there. A Transaction holds its own handle, and its two
 * flags decide whether a rollback is still due.
 */
#include "database/Db.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace morvalen::db {

bool open(const QString& connection, const QString& filePath, QString* error) {
    close(connection);
    QFileInfo fi(filePath);
    // Without this test SQLite would create a missing file as an empty database.
    if (!fi.exists()) {
        if (error) *error = QStringLiteral("Datei nicht gefunden: %1").arg(filePath);
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(filePath);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        if (error) *error = db.lastError().text();
        // Qt wants no handle left on a connection when it is removed, so db is emptied first.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
        return false;
    }
    QSqlQuery q(db);
    // Rollback journal (the files are copied and backed up as single files) and enforced keys.
    q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    q.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    // A file that is not a database opens fine in SQLite and fails only at the first read.
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        if (error) *error = q.lastError().text();
        // The query holds on to the connection too, so it goes before db.
        q = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
        return false;
    }
    return true;
}

void close(const QString& connection) {
    if (!QSqlDatabase::contains(connection)) return;
    {
        // The block ends this handle before removeDatabase; false keeps the lookup from opening a
        // closed connection.
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

void closeAll() {
    for (const QString& c : {DB_Horoskop, DB_Orte, DB_Ephe}) close(c);
}

bool isOpen(const QString& connection) {
    return QSqlDatabase::contains(connection) && QSqlDatabase::database(connection, false).isOpen();
}

QSqlDatabase handle(const QString& connection) {
    if (!QSqlDatabase::contains(connection)) return QSqlDatabase();
    return QSqlDatabase::database(connection, false);
}

Transaction::Transaction(const QSqlDatabase& db) : db_(db) { started_ = db_.isOpen() && db_.transaction(); }

Transaction::~Transaction() {
    if (started_ && !done_) db_.rollback();
}

bool Transaction::commit() {
    if (!started_ || done_) return false;
    // After a failed commit done_ stays false, so the destructor still rolls back.
    done_ = db_.commit();
    return done_;
}

void Transaction::rollback() {
    if (!started_ || done_) return;
    db_.rollback();
    done_ = true;
}

}  // namespace morvalen::db
