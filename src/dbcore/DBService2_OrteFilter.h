#pragma once
// How the place lookups turn a name pattern into a condition that the name index can serve
// (shared with the tests that check the index is used).
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace DBService2 {

// The literal start of a user pattern in every case form the NOCASE index tells apart; empty
// when the pattern begins with a wildcard (or the start cannot be narrowed).
QStringList namePrefixForms(const QString& userPattern);

// SQL condition on column (with ? placeholders) and its bind values: the prefix ranges that
// use the index, and the exact case-insensitive LIKE of the pattern.
struct NameFilter {
    QString sql;
    QVariantList binds;
};
NameFilter nameFilter(const QString& column, const QString& userPattern);

// The condition of Find_Ort on V_Ort_Land: the name pattern, and the country pattern unless it is
// empty.
NameFilter ortsfilter(const QString& ort, const QString& land);

// A stored place name as a lookup pattern that matches exactly this name: the lookup's wildcard
// characters are written as one-character lists.
QString alsMuster(const QString& name);

}  // namespace DBService2
