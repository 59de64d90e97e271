#pragma once
// Care of the database files in the data folder: repair, compaction, backup and restore.
//
// A database file is only ever replaced by an atomic rename of a complete, checked copy, so a
// crash at any moment leaves every database under its own name whole: either as it was or as
// the operation made it. The operations close the connections they work on (DB_Orte and
// DB_Horoskop; the repair DB_Ephe too) and open them again before they return. Between their
// steps, during long copies and beside the single steps that give no sign of life of their own
// (Mit_Lebenszeichen.h) they call the heartbeat (Setze_Lebenszeichen), through which the
// progress window lets the other windows draw and their timers run, user input excluded; while
// the files are closed db::inMaintenance() is set, and a timer that would read a database skips
// its tick.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace morvalen::wartung {

// Where a message quoted untranslated comes from, and in which languages the message around it is.
enum class Herkunft { Datenbank, Datenbank_oder_System };
enum class Sprachen { Deutsch, Englisch, Beide };

// The message of the database software (or of the system beneath it) that a message of Morvalen
// quotes: given once, as it came, after a blank line and a mark that says it is not translated,
// in the language (or both languages, German first) of the message it follows. Empty when there
// is none. No half of a German and English message holds the other language.
QString Unuebersetzt(const QString& meldung, Sprachen sprachen, Herkunft herkunft = Herkunft::Datenbank_oder_System);

struct Ergebnis {
    bool ok = true;
    // When !ok: the message in German and English. When ok, a text that is not empty is a
    // notice the user must still see (rows a repair could not save).
    QString deutsch;
    QString englisch;
    // What the database software or the system said of the failure, untranslated.
    QString meldung;
    // The message in one language, the untranslated quote after it.
    QString text(bool englisch_) const {
        return (englisch_ ? englisch : deutsch) +
               Unuebersetzt(meldung, englisch_ ? Sprachen::Englisch : Sprachen::Deutsch);
    }
    // Both languages, German first, then the quote once (where no language has been chosen yet).
    QString zweisprachig() const {
        return deutsch + QStringLiteral("\n\n") + englisch + Unuebersetzt(meldung, Sprachen::Beide);
    }
};

// Shows a progress text; an empty text clears it.
using Statusanzeige = std::function<void(const QString&)>;

// Work and "old" files of the compaction in the data folder.
inline const QString OrteTmp = QStringLiteral("orte2tmp.db");
inline const QString OrteOld = QStringLiteral("orte2old.db");
inline const QString HorosTmp = QStringLiteral("horos2tmp.db");
inline const QString HorosOld = QStringLiteral("horos2old.db");

// Every file the maintenance may leave in the data folder: the "old" files of the compaction, the
// damaged originals of a repair (those dataFolder holds), and work files of a run that was cut off.
QStringList Eigene_Dateien(const QString& dataFolder);

// Compacts the places and then the horoscope database: each into its work file, which must pass
// the integrity check, then the present file is kept as the "old" file and the work file takes
// the database's name by one rename. A failure leaves that database (and the ones after it)
// unchanged.
Ergebnis Komprimiere(const QString& dataFolder, const Statusanzeige& status);

// Repairs the places, horoscope and ephemeris databases: a file that passes the integrity check
// is left as it is; otherwise its indexes are rebuilt, and when that is not enough the readable
// content is copied into a new file that replaces it (the damaged one is kept under the name
// Rettungskopie gives it): all of it when it can, else table by table past the damaged pages, and
// the result's text then names the tables and rows that were lost and where the damaged file is
// kept. Ends at the first database that
// cannot be repaired. The heartbeat's no (Setze_Lebenszeichen) cancels it: the database it works
// on stays exactly as it was, its work file is removed, and the result (not ok) says so; the
// databases before it keep their repair.
Ergebnis Repariere(const QString& dataFolder, const Statusanzeige& status);

// True when the database file is empty (0 bytes) and no journal beside it could fill it:
// SQLite opens such a file as a database without tables and every check passes, but it holds
// nothing of the program's. The repair puts the shipped file in its place.
bool Leere_Datenbank(const QString& file);

// The name the next repair keeps the damaged database file under: "<file>.defekt", and where an
// earlier repair's rescue copy has that name, "<file>.defekt2", "<file>.defekt3" ... Every rescue
// copy stays until the user removes it.
QString Rettungskopie(const QString& file);

// The endings of the files SQLite keeps beside a database file (journal, WAL, shared memory):
// they belong to that file alone and go where it goes.
const QStringList& Begleitdateien();

// True when both paths name the same existing folder (links, "..", a trailing slash resolved).
bool Gleicher_Ordner(const QString& a, const QString& b);

// True when the folder holds a horoscope or a places database file.
bool Hat_Datenbankdateien(const QString& folder);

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
// opens, passes the integrity check and has the tables and columns of its version, and the
// horoscope database has a version this program knows. The first failure's message. Finishes a
// backup there that was cut off after it was complete.
Ergebnis Pruefe_Backup(const QString& sourceFolder);

// When the backup in folder was made: the manifest's time, else the horoscope file's time.
QDateTime Sicherungszeit(const QString& folder);

// Replaces the data folder's places and horoscope databases by the backup in sourceFolder,
// after Pruefe_Backup passed and never from the data folder itself, and opens them. The replaced
// pair is kept until Bestaetige_Wiederherstellung (after the caller has migrated the restored
// pair) or Verwirf_Wiederherstellung; a start-up that finds a restore neither confirmed nor
// dropped puts the replaced pair back. Restored files get the permissions Morvalen gives its own
// files, whatever they had in the backup. A table numbered by the database whose numbers leave no
// room for new rows fails the restore. New charts are numbered above every number the data folder
// still uses (the replaced pair's and those of the notes files, named by chart id), so that no
// new chart opens another one's notes; notes files of charts the restored pair does not hold stay,
// and the result (ok) then says how many there are.
Ergebnis Stelle_wieder_her(const QString& dataFolder, const QString& sourceFolder, const Statusanzeige& status = {});

// The restored pair is in use: the kept pair goes.
void Bestaetige_Wiederherstellung(const QString& dataFolder);

// Puts the pair that the last restore replaced back in place and opens it again.
Ergebnis Verwirf_Wiederherstellung(const QString& dataFolder);

// Start-up, before any database is opened: a restore that was cut off is undone (true then),
// and the work files a cut-off compaction, repair or restore left behind are removed.
bool Raeume_Datenordner_auf(const QString& dataFolder);

// For the tests: called before every copy, rename, link and removal of a file by the backup and
// the restore, and before the link and the rename by which a repair puts a new file in place of a
// damaged one, numbered from 1 per operation; false makes that step fail as a full disk would.
using Dateischritt = std::function<bool(int nummer, const QString& was)>;
void Setze_Dateischritt(Dateischritt haken);

// Called now and then during long copies and checks, so that a window can show it is alive.
// The repair stops at the first false answer (the user cancelled it); the other operations go on.
void Setze_Lebenszeichen(std::function<bool()> lebenszeichen);

}  // namespace morvalen::wartung
