#pragma once
// The steps of the main window's load step that need no window: settings, the data folder, the
// first-run copy of the shipped files, the notes folder and the migration of old notes, opening
// the three databases, creating the catalogue objects and the current horoscope, and the check
// migration of the databases; and the uninstall of the command line "u".
//
// A step that returns false has shown its message (German and English together: the language
// setting lives in the horoscope database, which is not open yet) and the start-up ends there.
// The repair offered at start-up asks in the language the horoscope file names, where that file
// can be read without writing to it.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLockFile;

namespace morvalen::shell {

// Names of the settings store (application "morvalen").
namespace Einstellung {
inline const QString Anwendung = QStringLiteral("application");
inline const QString Daten = QStringLiteral("data");
inline const QString application_path = QStringLiteral("application_path");
inline const QString debug = QStringLiteral("debug");
inline const QString debug_mode = QStringLiteral("debug_mode");
inline const QString no_objback = QStringLiteral("no_objback");
inline const QString database_path = QStringLiteral("database_path");
inline const QString notes_migrated = QStringLiteral("notes_migrated");
inline const QString migrate = QStringLiteral("migrate");
inline const QString DB_version = QStringLiteral("DB_version");
inline const QString DBOrte_version = QStringLiteral("DBOrte_version");
}  // namespace Einstellung

// "Y" or "J" switch a setting on; anything else (also lower case) leaves it off.
bool Schalter_an(const QString& value);

// application_path, debug (sets Trace_aktiv) and debug_mode (sets Debug_Mode), with the values
// written when they are empty.
void Lese_Anwendungseinstellungen(const QString& programFolder);

// The data folder from database_path, else the default data folder (then stored); created when
// missing. Sets the data folder of Paths and Datenbank_Verzeichnis. False when it cannot be
// determined or created, or is read-only, and when database_path is no full path (it would name
// another folder for each folder Morvalen is started from); the uninstall refuses such a value
// the same way.
bool Bestimme_Datenordner(QString& folder);

// This run's hold on its data folder: the lock file "morvalen.lock" there and the system lock on
// the folder itself, which a user does not delete by accident while Morvalen runs.
class Datenordner_Sperre {
public:
    // ordner: the folder opened for its system lock (taken), -1 when the folder carries none.
    Datenordner_Sperre(std::unique_ptr<QLockFile> datei, int ordner);
    ~Datenordner_Sperre();
    Datenordner_Sperre(const Datenordner_Sperre&) = delete;
    Datenordner_Sperre& operator=(const Datenordner_Sperre&) = delete;

private:
    std::unique_ptr<QLockFile> datei_;
    int ordner_ = -1;
};

// One Morvalen per data folder, held until the returned object goes (a lock left by a run that
// crashed is taken over). Null after a message when another running Morvalen holds it (also when
// its lock file was deleted meanwhile), or a lock file names another computer (the message says
// how to release it).
std::unique_ptr<Datenordner_Sperre> Sperre_Datenordner(const QString& dataFolder);

// Before any database is opened: undoes a restore that was cut off (and says so), and removes the
// work files that a cut-off compaction, repair or restore left in the data folder.
void Raeume_Datenordner_auf(const QString& dataFolder);

// The shipped files that the data folder needs, in copy order.
QStringList Datenbankdateien();

// Copies the missing databases from the program folder's "data/" (when the ephemeris database
// stands there, else from the program folder itself) and a missing LUZ.DAT; never overwrites.
// False when a file cannot be copied.
bool Erstkopie(const QString& programFolder, const QString& dataFolder);

// The notes folder (created when missing; Notizen_Verzeichnis) and the one-time copy of the
// notes of an older installation from the program folder's "notes/".
void Notizen_Ordner(const QString& programFolder, const QString& dataFolder);

// Texte_Verzeichnis and No_Objback.
void Lese_Programmordner_und_Objback(const QString& programFolder);

// Opens DB_Ephe, DB_Orte and DB_Horoskop in this order. False when the places or horoscope
// database is read-only, or when one cannot be opened and is not repaired (Repariere_beim_Start).
bool Oeffne_Datenbanken(const QString& dataFolder);

// A database at `path` did not open, or a read met a damaged page: asks whether the databases are
// to be repaired, quoting the engine's reason without the statement it refused. On Yes runs the
// repair (which opens all three again) and says what it did; true when they are open. False on No,
// or after the message of a failed repair. Question and answers stand in the language the
// horoscope file names where it can be read without writing anything (db::Zahl_nur_lesend), in
// both languages otherwise.
bool Repariere_beim_Start(const QString& dataFolder, const QString& path, const QString& reason);

// The database at `path` is an empty file: says so and offers the repair, which puts the shipped
// file in its place (a backup can then be restored). As Repariere_beim_Start otherwise.
bool Repariere_leere_beim_Start(const QString& dataFolder, const QString& path);

// The eleven catalogue objects forget what they have read; each reads its table again on first
// use (start-up, and after a restore has replaced the databases).
void Entlade_Kataloge();

// The eleven catalogue objects and the current horoscope, fresh and unloaded, in the start-up
// order; then the lunar mean elements and the readers of Chiron and Luzifer.
void Erzeuge_Objekte();

// A horoscope database newer than this program is refused whatever the settings say, before
// anything writes to it. Unless the setting migrate is exactly "N": takes both databases to the current schema
// (DBService2::Migrate_DB) and writes the version stamps. False (after a message naming the
// database and its version, saying that Morvalen ends) when a database is newer than this program
// or a step fails; the database then stays at its last good version. With grund_de and grund_en
// the reason is returned there instead of shown, for a caller that goes on.
bool Migriere_Datenbanken(QString* grund_de = nullptr, QString* grund_en = nullptr);

// True for a command line of exactly "u" or "U".
bool Ist_Uninstall(const QString& commandLine);

// Asks whether all horoscope data are to be deleted; on Yes deletes the files this program
// creates in its data folder (the databases, LUZ.DAT, the trace file, the notes files, the old
// and work files of the database maintenance, the export file "Horoskop.txt") and
// removes the notes and data folders when they are then empty (files of the user's own stay),
// and then the settings. On No nothing is touched, the settings neither.
void Uninstall_Data();

}  // namespace morvalen::shell
