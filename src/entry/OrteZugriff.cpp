/*
 * Runs statements with bound values on a named connection and reads one place from V_Ort_all
 * through that runner. Ausfuehren turns a closed connection, a failed prepare and a failed
 * execution into DbError, so a caller that gets a query back can go straight to its rows.
 */
#include "entry/OrteZugriff.h"

#include <QSqlError>

#include "dbcore/Db.h"

namespace morvalen::entry {

QSqlQuery Ausfuehren(const QString& connection, const QString& sql, const QVariantList& binds) {
    QSqlDatabase db = db::handle(connection);
    if (!db.isOpen()) throw db::DbError(QStringLiteral("Datenbank nicht geöffnet: ") + connection);
    QSqlQuery q(db);
    // Has to be set before exec; callers can then go through the rows just once, front to back.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw db::DbError(sql + QStringLiteral(": ") + db::Meldung(q.lastError()));
    for (const QVariant& v : binds) q.addBindValue(v);
    if (!q.exec()) throw db::DbError(sql + QStringLiteral(": ") + db::Meldung(q.lastError()));
    return q;
}

std::optional<OrtZeile> Lies_Ort_all(qint64 Ort_ID) {
    QSqlQuery q =
        Ausfuehren(db::DB_Orte,
                   QStringLiteral("SELECT \"Ort.ID\", \"Ort.Name\", Region, \"Land.ID\", \"Land.Name\", Länge, "
                                  "Breite, \"Zeitzone.ID\", Name_kurz, Verschiebung FROM V_Ort_all "
                                  "WHERE \"Ort.ID\" = ?"),
                   {Ort_ID});
    if (!q.next()) return std::nullopt;
    OrtZeile z;
    // The positions follow the column list of the SELECT above, so both must change together.
    z.Ort_ID = q.value(0).toLongLong();
    z.Ort = q.value(1).toString();
    z.Region = q.value(2).toString();
    z.Land_ID = q.value(3).toLongLong();
    z.Land = q.value(4).toString();
    z.Laenge = q.value(5).toFloat();
    z.Breite = q.value(6).toFloat();
    z.Zeitzone_ID = q.value(7).toLongLong();
    z.Name_kurz = q.value(8).toString();
    z.Verschiebung = q.value(9).toFloat();
    return z;
}

}  // namespace morvalen::entry
