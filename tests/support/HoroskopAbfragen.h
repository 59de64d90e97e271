#pragma once
// Small read helpers on the open horoscope database (or another open connection), for fixtures
// that compare tables before and after a change.
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include "dbcore/Db.h"

namespace morvalen::testing {

struct HoroskopAbfragen {
    // First column of the first row of a select (invalid when there is none).
    static QVariant scalar(const QString& sql) {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        if (!q.exec(sql) || !q.next()) return QVariant();
        return q.value(0);
    }
    static long long count(const QString& fromWhere) {
        return scalar(QStringLiteral("SELECT count(*) FROM ") + fromWhere).toLongLong();
    }
    // Every row of a select as one text, for comparing whole tables before and after.
    static QStringList dump(const QString& sql, const QString& connection = db::DB_Horoskop) {
        QSqlQuery q(db::handle(connection));
        QStringList out;
        if (!q.exec(sql)) return {QStringLiteral("ERROR ") + q.lastError().text()};
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.record().count(); ++i)
                cols << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            out << cols.join(QLatin1Char('|'));
        }
        return out;
    }
};

}  // namespace morvalen::testing
