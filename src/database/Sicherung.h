#pragma once
// Backup and restore of the places and horoscope databases: a backup is written as one set with
// its manifest, checked, and restored by building each database anew from the program's own
// schema with the backup's rows (Wartung.h has what they share with the repair and compaction).
#include <QDateTime>
#include <QString>

#include "database/Wartung.h"

namespace morvalen::wartung {

// A backup is a folder with both database files and the manifest beside them, which names the
// size and checksum of each file and the time of the backup: a pair that does not match its
// manifest does not belong together. Backups written before the manifest existed have none.
inline const QString Manifest = QStringLiteral("Sicherung.txt");
// Beside the databases while a restore has replaced them but has not been confirmed: the
// replaced pair is kept as "<name>.vorher" until then.
inline const QString Wiederherstellungsmarke = QStringLiteral("Wiederherstellung.laeuft");

// Copies the places and the horoscope database into targetFolder as one set: both files and the
// manifest are written under work names and then put in place, so the folder holds one complete
// backup at every moment, the previous one or the new one. Refused when targetFolder is the data
// folder under any form of its path.
Ergebnis Sichere(const QString& dataFolder, const QString& targetFolder, const Statusanzeige& status = {});

// The backup in sourceFolder is usable: both files there and regular, matching the manifest if
// there is one (and then without a WAL file beside them, which the manifest never names), each
// opens, passes the integrity check, holds no row the repair's gate holds back (each whole index
// holds every row as it is; a file with a WAL beside it is held so once the restore has played its
// WAL into a copy) and has the tables and columns of its version, and the horoscope database has
// a version this program knows. The first failure's message. Finishes a backup there that was
// cut off after it was complete.
Ergebnis Pruefe_Backup(const QString& sourceFolder);

// When the backup in folder was made: the manifest's time, else the horoscope file's time.
QDateTime Sicherungszeit(const QString& folder);

// Replaces the data folder's places and horoscope databases by the backup in sourceFolder,
// after Pruefe_Backup passed and never from the data folder itself, and opens them. The replaced
// pair is kept until Bestaetige_Wiederherstellung (after the caller has migrated the restored
// pair) or Verwirf_Wiederherstellung; a start-up that finds a restore neither confirmed nor
// dropped puts the replaced pair back. Restored files get the permissions Morvalen gives its own
// files, whatever they had in the backup. A table numbered by the database whose numbers leave no
// room for a new row up to the highest number (db::Hoechste_Nummer), and a chart numbered below 1,
// fail the restore. New charts are numbered above every notes file's number (named by chart id),
// so that no new chart opens another one's notes, and above the replaced pair's numbers where
// these leave room for a new chart; notes files of charts the restored pair does not hold stay,
// and the result (ok) then says how many there are.
Ergebnis Stelle_wieder_her(const QString& dataFolder, const QString& sourceFolder, const Statusanzeige& status = {});

// The restored pair is in use: the kept pair goes.
void Bestaetige_Wiederherstellung(const QString& dataFolder);

// Puts the pair that the last restore replaced back in place and opens it again.
Ergebnis Verwirf_Wiederherstellung(const QString& dataFolder);

// Start-up, before any database is opened: a restore that was cut off is undone (true then),
// and the work files a cut-off compaction, repair or restore left behind are removed.
bool Raeume_Datenordner_auf(const QString& dataFolder);

}  // namespace morvalen::wartung
