#pragma once
// Deleting a stored horoscope from the horoscope database (connection DB_Horoskop).
#include <QString>
#include <QtGlobal>

namespace DBService2 {

// Deletes chart id with its own rows: its links to its reference charts (Person_Ref rows whose
// Person_from is id), its Planet, Häuser, Energie_Beziehung, Verteilung, Suchwörter and Aspekt
// rows, its History rows and, last, its Person row; all in one transaction, so a failure leaves
// the chart whole. Its notes file (Notizdatei) stays as it is, under its own name: a restored
// backup that brings the chart back finds it there. Links of other charts to it (Person_to = id) stay: loading those
// charts reports the missing reference. An id without rows deletes nothing and reports nothing. A database failure
// throws morvalen::db::DbError after the rollback.
void Delete_Horoskop(qint64 id);

// The file name of the notes of chart id: "N" + the id with at least seven digits + ".TXT"
// (a negative id counts as 0): N0000123.TXT; an id of more digits keeps them all:
// N4294967297.TXT.
QString Notizdateiname(qint64 id);
// The notes file of chart id: the notes folder + Notizdateiname(id).
QString Notizdatei(qint64 id);
// The chart id whose notes a file of this name holds: the id above 0 for which Notizdateiname
// gives exactly this name, else 0 (a file of the user's own, or a name no id gives).
qint64 Notiz_ID(const QString& dateiname);

}  // namespace DBService2
