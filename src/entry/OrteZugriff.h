#pragma once
// Statements of the place dialogs on the places database (DB_Orte) beyond the shared lookups:
// one row of the place query V_Ort_all, and a statement runner that binds every value. Failures
// of the database throw morvalen::db::DbError.
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <optional>

namespace morvalen::entry {

// One row of V_Ort_all.
struct OrtZeile {
    qint64 Ort_ID = 0;
    QString Ort;
    QString Region;  // empty when the place has none
    qint64 Land_ID = 0;
    QString Land;
    float Laenge = 0;
    float Breite = 0;
    qint64 Zeitzone_ID = 0;
    QString Name_kurz;
    float Verschiebung = 0;
};

// The place with this id as V_Ort_all yields it (none when it is missing or its zone is).
std::optional<OrtZeile> Lies_Ort_all(qint64 Ort_ID);

// Prepares and runs sql on the connection with the values bound in order.
QSqlQuery Ausfuehren(const QString& connection, const QString& sql, const QVariantList& binds = {});

}  // namespace morvalen::entry
