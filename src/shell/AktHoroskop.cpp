/*
 * Hands out the current horoscope through one global pointer; while that is null, callers get a
 * built-in object that reads its fields from the database.
 */
#include "shell/AktHoroskop.h"

#include <QSqlError>
#include <QSqlQuery>

#include "database/Db.h"

namespace morvalen::shell {
namespace {
AktHoroskopPlatzhalter g_platzhalter;
AktHoroskop* g_akt = nullptr;
}  // namespace

AktHoroskop& Akt_Horoskop() { return g_akt ? *g_akt : g_platzhalter; }

void Set_Akt_Horoskop(AktHoroskop* horoskop) { g_akt = horoskop; }

void AktHoroskopPlatzhalter::Load_Horoskop(long id) {
    QSqlQuery q(db::handle(db::DB_Horoskop));
    q.prepare(QStringLiteral("SELECT id, Typ_ID, Name FROM Person WHERE id = ?"));
    q.addBindValue(static_cast<qlonglong>(id));
    if (!q.exec()) throw db::DbError(q.lastError().text());
    if (!q.next()) {
        // A missing row resets only the id; kind and name still hold the previous chart's values,
        // so id() has to be checked first. A failed query throws before any field changes.
        id_ = 0;
        return;
    }
    id_ = static_cast<long>(q.value(0).toLongLong());
    typ_ = static_cast<long>(q.value(1).toLongLong());
    name_ = q.value(2).toString();
}

void AktHoroskopPlatzhalter::Create() {
    id_ = 0;
    typ_ = 0;
    name_.clear();
}

}  // namespace morvalen::shell
