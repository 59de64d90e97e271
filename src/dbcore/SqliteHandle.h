#pragma once
// The engine's own handle behind an open connection, for a reader that steps through hundreds of
// thousands of rows: a Qt result makes a QVariant of every value.
#include <QSqlDatabase>
#include <QString>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace morvalen::db {

// nullptr when the connection is not open or is no SQLite connection.
sqlite3* sqliteHandle(const QSqlDatabase& db);

// A statement stepped on such a handle, its whole-number values bound in order. A failure passes
// on as DbError whose text begins with `wer` (who reads).
class Anweisung {
public:
    Anweisung(sqlite3* h, const QString& sql, const std::vector<long long>& werte, const QString& wer);
    ~Anweisung();
    Anweisung(const Anweisung&) = delete;
    Anweisung& operator=(const Anweisung&) = delete;

    // Binds a text to parameter nr (from 1).
    void text(int nr, const QString& wert);
    // The statement again from its start with other values.
    void neu(const std::vector<long long>& werte);

    bool next();
    long long ganz(int spalte) const;
    double reell(int spalte) const;
    bool istNull(int spalte) const;
    // A text value as the Qt result gives it (a null value is a null text).
    QString textWert(int spalte) const;

private:
    [[noreturn]] void fehler(sqlite3* h);
    sqlite3_stmt* s_ = nullptr;
    QString wer_;
};

}  // namespace morvalen::db
