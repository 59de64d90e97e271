#pragma once
// The schema migration of the horoscope and places databases at start-up.
//
// The horoscope database carries its schema version in the one row of table Version; the ladder
// takes it from 2.0 up step by step (2.1 per-kind parameters, 2.2 folder of temporary charts,
// 2.3 kind PUZ and the common parameters, 2.4 kind HOR, 2.5 mirror-point aspects, 2.6 English
// names and the factory mark of the print layouts, 2.7 free time offset). The places database
// has no version: its region and country-code fields are added when missing. Then Luzifer's rows
// are completed, the printer's colour scheme gets element colours while all four are still 0
// (once: the file's user version records that this ran), and the version becomes 2.10.
//
// Every step runs in one transaction together with the write of its version number, so a step
// either lands whole with its number or leaves the database at the previous version. A database
// of a version this program does not know (newer than 2.10 above all) is left untouched.
#include <QString>
#include <vector>

class QSqlDatabase;

namespace DBService2 {

// The schema version this program writes.
inline constexpr int Version_major_aktuell = 2;
inline constexpr int Version_minor_aktuell = 10;

struct Migrationsergebnis {
    bool ok = true;
    // When !ok: what went wrong, in German and English (the language parameter may not be
    // readable); the databases stay at their last good version.
    QString deutsch;
    QString englisch;
    // The connection (db::DB_Horoskop, db::DB_Orte) whose file is damaged and was therefore not
    // migrated; empty when the migration failed otherwise.
    QString beschaedigt;
};

// A column that a step adds to a table of an older database, with the definition it gets there.
struct Spaetere_Spalte {
    const char* tabelle;
    const char* spalte;
    const char* definition;
    // The horoscope database's version that has it (major * 1000 + minor); 0 in the places
    // database, which gets it whenever it is missing.
    int ab;
    bool orte;
};
const std::vector<Spaetere_Spalte>& Spaetere_Spalten();

// A table of the horoscope database that a step creates, and the version that has it.
struct Spaetere_Tabelle {
    const char* tabelle;
    int ab;
};
const std::vector<Spaetere_Tabelle>& Spaetere_Tabellen();

// A horoscope database that lost the record of the steps run once with its file header (a
// repair had to read it page by page): the steps its rows show to have run are recorded again.
// The printer's colour scheme counts as filled once its row is there at all, since black there
// may be the user's own. False with the reason when the record cannot be written.
bool Vermerke_einmalige_Schritte(const QSqlDatabase& db, QString* fehler);

// The schema version a horoscope database's tables show, for one whose table Version holds no
// readable version (a damage took its row): the last step of the ladder whose tables, columns and
// rows the file has, with every step before it (2.minor as major * 1000 + minor, at least 2.0). A
// step above it finds its work there already and leaves it as it is, so the migration may run it
// again.
int Version_nach_Tabellen(const QSqlDatabase& db);

// Writes that version into the first row of table Version (into a row of its own when there is
// none) when that row holds no version the start-up reads (two whole numbers, 2 and more, 0 and
// more); *gesetzt then names it ("2.7") and stays empty otherwise, also for a file without that
// table. False with the database's reason when it cannot be read or written.
bool Setze_lesbare_Version(const QSqlDatabase& db, QString* gesetzt, QString* fehler);

// Takes DB_Horoskop and DB_Orte (both open) to the current schema. A file a step would change that
// fails the rule of a sound file (wartung::Schaden: SQLite's integrity check and the repair's gate)
// is refused as damaged before anything writes to either file, and left byte for byte for the
// repair. Makes the catalogue of chart
// kinds reread its list when a step changed the kinds.
Migrationsergebnis Migrate_DB();

}  // namespace DBService2
