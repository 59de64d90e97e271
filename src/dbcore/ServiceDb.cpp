/*
 * Looks in the horoscope database for a stored chart of one name and kind, stopping at the first
 * match.
 */
#include "dbcore/ServiceDb.h"

#include <QSqlError>
#include <QSqlQuery>

#include "dbcore/Db.h"

namespace Service {

bool Horoskop_Exists(const QString& Name, int Typ_ID) {
    using namespace morvalen::db;
    QSqlQuery q(handle(DB_Horoskop));
    q.setForwardOnly(true);
    // The collation is registered per connection by open(); on a connection without it this
    // prepare fails and throws.
    if (!q.prepare(QStringLiteral("SELECT 1 FROM Person WHERE Typ_ID = ? AND Name = ? COLLATE JETNOCASE LIMIT 1")))
        throw DbError(morvalen::db::Meldung(q.lastError()));
    q.addBindValue(Typ_ID);
    q.addBindValue(Name.isNull() ? QString(QLatin1String("")) : Name);  // a null text would bind as NULL
    if (!q.exec()) throw DbError(morvalen::db::Meldung(q.lastError()));
    return q.next();
}

}  // namespace Service
