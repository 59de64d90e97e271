#pragma once
// The engine's own handle behind an open connection, for a reader that steps through hundreds of
// thousands of rows: a Qt result makes a QVariant of every value.
#include <sqlite3.h>

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <vector>

namespace morvalen::db {

// nullptr when the connection is not open or is no SQLite connection.
sqlite3* sqliteHandle(const QSqlDatabase& db);

// Reads the schema of the file open on `h`, as SQLite does at a connection's first statement (the
// statements that follow use what it read). A damaged schema tree whose interior pages name the
// same child again and again is read once per path through it, hundreds of times to the power of
// its depth, for ever as the user sees it: a read that takes more steps of SQLite's machine than
// any real schema (a few hundred rows) ever could stops, and the file counts as damaged ("database
// disk image is malformed"). `lebenszeichen`, when given, is called now and then meanwhile; its
// no stops the read. False with SQLite's message in *fehler when the read fails. The
// connection's progress handler is left unset.
bool Lies_Schema(sqlite3* h, QString* fehler, const std::function<bool()>& lebenszeichen = {});

// Statements on such a handle in one read transaction, unless the connection is in one already:
// each statement on its own takes the file's lock and checks the file again, several system
// calls, which a reader of thousands of single rows pays thousands of times. Nothing is written,
// so the end commits also when a failure leaves early: a rollback would break off other open
// readers. A null handle does nothing.
class Lesetransaktion {
public:
    explicit Lesetransaktion(sqlite3* h);
    ~Lesetransaktion();
    Lesetransaktion(const Lesetransaktion&) = delete;
    Lesetransaktion& operator=(const Lesetransaktion&) = delete;

private:
    sqlite3* h_ = nullptr;
    bool offen_ = false;
};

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

    // Inline: a reader calls these for every value of hundreds of thousands of rows.
    bool next() {
        const int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) fehler(sqlite3_db_handle(s_));
        return false;
    }
    long long ganz(int spalte) const { return sqlite3_column_int64(s_, spalte); }
    double reell(int spalte) const { return sqlite3_column_double(s_, spalte); }
    bool istNull(int spalte) const { return sqlite3_column_type(s_, spalte) == SQLITE_NULL; }
    // A text value as the Qt result gives it (a null value is a null text).
    QString textWert(int spalte) const;

private:
    [[noreturn]] void fehler(sqlite3* h);
    sqlite3_stmt* s_ = nullptr;
    QString wer_;
};

}  // namespace morvalen::db
