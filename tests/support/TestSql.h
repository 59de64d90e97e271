#pragma once
// Runs one statement with bound values on an open connection (the horoscope database unless
// named), failing the test when it cannot be prepared or executed; the query is returned for
// reading its rows.
#include <gtest/gtest.h>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <initializer_list>

#include "dbcore/Db.h"

namespace morvalen::testing {

inline QSqlQuery runSql(const QString& sql, std::initializer_list<QVariant> values = {},
                        const QString& connection = db::DB_Horoskop) {
    QSqlQuery q(db::handle(connection));
    EXPECT_TRUE(q.prepare(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    for (const QVariant& v : values) q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return q;
}

}  // namespace morvalen::testing
