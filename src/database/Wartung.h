#pragma once
// Care of the database files in the data folder: repair and compaction, and what they share with
// the backup and restore (Sicherung.h).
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
    // The connection (db::DB_Orte, db::DB_Horoskop) whose file the operation found damaged and
    // therefore refused; empty when none. That file takes no more writes from then on
    // (db::Schreibschutz_wegen_Schaden); Reparaturfrage offers the repair.
    QString beschaedigt;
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

// The message of an operation that refused a damaged file (r.beschaedigt), in one language, with
// the question whether Morvalen shall repair the databases now; the untranslated quote after it.
// "Nein" is the answer that keeps the file as it is.
QString Reparaturfrage(const Ergebnis& r, bool englisch);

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

// Repairs the places, horoscope and ephemeris databases: a file that passes the integrity check and
// whose every row passes the repair's gate (each whole index holds it as it is: the integrity check
// passes a name its index holds in other case) is left as it is; otherwise its indexes are rebuilt
// where SQLite found them damaged, and when that is not enough the readable content is copied into
// a new file that replaces it (the damaged one is kept under the name Rettungskopie gives it): all
// of it when it can, else table by table past the damaged pages, and the result's text then names
// the tables and rows that were lost and where the damaged file is kept. Ends at the first database
// that cannot be repaired. The heartbeat's no (Setze_Lebenszeichen) cancels it: the database it
// works on stays exactly as it was unless it was already whole again (its indexes rebuilt, or the
// repaired file in its place), its work file is removed, and the result (not ok) says of each
// database what became of it; the databases before it keep their repair. Each database marked
// damaged (db::Schreibschutz_wegen_Schaden) takes writes again as soon as it is found whole or made
// whole, whatever happens to the databases after it.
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

// For the tests: called before every copy, rename, link and removal of a file by the backup and
// the restore, and before the link and the rename by which a repair puts a new file in place of a
// damaged one, numbered from 1 per operation; false makes that step fail as a full disk would.
using Dateischritt = std::function<bool(int nummer, const QString& was)>;
void Setze_Dateischritt(Dateischritt haken);

// Called now and then during long copies and checks, so that a window can show it is alive.
// The repair stops at the first false answer (the user cancelled it); the other operations go on.
void Setze_Lebenszeichen(std::function<bool()> lebenszeichen);

}  // namespace morvalen::wartung
