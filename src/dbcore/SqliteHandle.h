#pragma once
// The engine's own handle behind an open connection, for a reader that steps through hundreds of
// thousands of rows: a Qt result makes a QVariant of every value.
#include <QSqlDatabase>

struct sqlite3;

namespace morvalen::db {

// nullptr when the connection is not open or is no SQLite connection.
sqlite3* sqliteHandle(const QSqlDatabase& db);

}  // namespace morvalen::db
