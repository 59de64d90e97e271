#pragma once
// The database layer: the program's three database files as named Qt SQL connections over
// SQLite, one connection per file, opened once and kept open for the whole run.
#include <QSqlDatabase>
#include <QString>

namespace morvalen::db {

// Connection names of the horoscope, places and ephemeris databases.
inline const QString DB_Horoskop = QStringLiteral("DB_Horoskop");
inline const QString DB_Orte = QStringLiteral("DB_Orte");
inline const QString DB_Ephe = QStringLiteral("DB_Ephe");

// File names in the data folder.
inline const QString HorosFile = QStringLiteral("HOROS2.db");
inline const QString OrteFile = QStringLiteral("ORTE2.db");
inline const QString EpheFile = QStringLiteral("EP1.db");

// Opens filePath read-write under the connection name (an open connection of that name is
// closed first). Returns false with a reason in *error when the file is missing or unusable;
// a missing file is never created.
bool open(const QString& connection, const QString& filePath, QString* error = nullptr);
void close(const QString& connection);
void closeAll();
bool isOpen(const QString& connection);
// The open connection (invalid QSqlDatabase when not open).
QSqlDatabase handle(const QString& connection);

// Runs the statements of one logical write in one transaction: rolls back on destruction unless
// commit() succeeded.
class Transaction {
public:
    explicit Transaction(const QSqlDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool ok() const { return started_; }
    bool commit();
    void rollback();

private:
    QSqlDatabase db_;
    bool started_ = false;
    bool done_ = false;
};

}  // namespace morvalen::db
