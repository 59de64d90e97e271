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
};

// Takes DB_Horoskop and DB_Orte (both open) to the current schema. Makes the catalogue of chart
// kinds reread its list when a step changed the kinds.
Migrationsergebnis Migrate_DB();

}  // namespace DBService2
