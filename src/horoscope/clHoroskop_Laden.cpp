// Loading a stored chart: for now the chart's own row of table Person (kind, name, date, time,
// place text, folder, free time offset), which is what a reference chart needs to be told apart.
// Place, references, positions, houses, aspects and distribution follow with the storage of charts.
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "config/clCHoroskopart.h"
#include "database/Db.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"

using morvalen::platform::MsgBox;

int clHoroskop::Load_Horoskop(long newID) {
    QSqlQuery q(morvalen::db::handle(morvalen::db::DB_Horoskop));
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT \"Typ_ID\", \"Name\", \"Tag\", \"Monat\", \"Jahr\", \"zeit\", \"Sommerzeit\", "
                       "\"Ort_ID\", \"Ort_Name\", \"Ort_Land\", \"Ordner_ID\", \"Alt_Zeitzone\" "
                       "FROM \"Person\" WHERE \"id\" = ?"));
    q.addBindValue(static_cast<qlonglong>(newID));
    if (!q.exec()) throw morvalen::db::DbError(QStringLiteral("Person: ") + q.lastError().text());
    if (!q.next()) {
        MsgBox(QStringLiteral("Horoskop nicht gefunden ID = ") + QString::number(newID),
               QStringLiteral("DB-Fehler in clHoroskop"));
        id_ = 0;
        return 0;
    }
    typ_ID_ = q.value(0).toLongLong();
    if (Config_Horoskopart.Find_ID(typ_ID_) == 0) {
        MsgBox(QStringLiteral("Horoskopart nicht gefunden; Typ=") + QString::number(typ_ID_),
               QStringLiteral("Fehler bei clHoroskop.Load_Horoskop"));
        return 0;
    }
    id_ = newID;
    name_ = q.value(1).toString();
    tag_ = q.value(2).toInt();
    monat_ = q.value(3).toInt();
    jahr_ = q.value(4).toInt();
    zeit_ = QTime::fromString(q.value(5).toString(), QStringLiteral("HH:mm:ss"));
    if (!zeit_.isValid()) zeit_ = QTime(0, 0);
    sommerzeit_ = q.value(6).toInt();
    ort_ID_ = q.value(7).toLongLong();
    ort_ = q.value(8).toString();
    land_ = q.value(9).toString();
    ordner_ID_ = q.value(10).toLongLong();
    alt_Zeitzone_ = q.value(11).isNull() ? 0 : q.value(11).toLongLong();
    return 1;
}
