/*
 * Creates the table C_Common_Parameter, a number and a text under an integer id, in the horoscope
 * database, which must already be open.
 */
#include <QSqlError>
#include <QSqlQuery>

#include "dbcore/DBService2.h"
#include "dbcore/Db.h"

namespace DBService2 {

// CREATE TABLE has no IF NOT EXISTS, so a second call fails and ends in DbError.
void Create_Common_Parameter() {
    using namespace morvalen::db;
    QSqlDatabase db = handle(DB_Horoskop);
    if (!db.isOpen()) throw DbError(QStringLiteral("Horoskop-Datenbank ist nicht geöffnet"));
    QSqlQuery q(db);
    // The same definition as in the shipped database.
    if (!q.exec(QStringLiteral("CREATE TABLE \"C_Common_Parameter\" ("
                               "\"Parameter_ID\" INTEGER NOT NULL CONSTRAINT \"PrimaryKey\" PRIMARY KEY, "
                               "\"Parameter_Value_N\" REAL, "
                               "\"Parameter_Value_S\" TEXT)")))
        throw DbError(morvalen::db::Meldung(q.lastError()));
}

}  // namespace DBService2
