#pragma once
// The database layer: the program's three database files as named Qt SQL connections over
// SQLite, one connection per file, opened once and kept open for the whole run.
//
// Text comparison: the databases were designed for an engine that compared text without regard
// to case, also for umlauts. Every connection opened here therefore gets
//  - the collation JETNOCASE (use it as `Name = ? COLLATE JETNOCASE` or `ORDER BY Name COLLATE
//    JETNOCASE`): Müller = müller = MÜLLER, and STRASSE = Straße = strasse (ß counts as ss);
//    accents still count (é is not e). Sorted by letter first (ä sorts with a), then by case-
//    folded code points, so equal texts are exactly those whose case folding is equal.
//  - a LIKE that ignores case the same way (the built-in one does so only for ASCII), with the
//    ordinary % _ and ESCAPE (and the digit and list forms of likeFromUserPattern below).
// The schema text may only use SQLite's own collations (the sqlite3 tool builds the shipped
// files), so searched text columns are declared COLLATE NOCASE: plain `=` and ORDER BY then
// ignore ASCII case; add COLLATE JETNOCASE where umlauts and ß must compare alike too.
// Table and field names are matched without regard to case by SQLite itself (ASCII letters).
// Statements that carry user text always bind it as a parameter.
#include <QChar>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace morvalen::db {

// Connection names of the horoscope, places and ephemeris databases.
inline const QString DB_Horoskop = QStringLiteral("DB_Horoskop");
inline const QString DB_Orte = QStringLiteral("DB_Orte");
inline const QString DB_Ephe = QStringLiteral("DB_Ephe");

// File names in the data folder.
inline const QString HorosFile = QStringLiteral("HOROS2.db");
inline const QString OrteFile = QStringLiteral("ORTE2.db");
inline const QString EpheFile = QStringLiteral("EP1.db");

// A database failure that the code where it happens does not handle: it passes to the caller
// and, unless some caller handles it, ends the program with an error report.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& what) : std::runtime_error(what.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// Name of the case-insensitive collation registered on every connection.
inline const QString NoCaseCollation = QStringLiteral("JETNOCASE");

// The reason of a failure as the engine gives it ("database disk image is malformed"), without the
// driver's sentence after it, which Qt translates: the reason is one text in one language.
QString Meldung(const QSqlError& e);

// Whether a failure's reason is the engine saying that a database file is damaged ("database disk
// image is malformed", "file is not a database").
bool Meldet_Schaden(const QString& reason);
// The engine's reason in the text of such a failure, without the statement the program's text
// puts before it ("SELECT … FROM \"Person\" WHERE \"id\" = ?: database disk image is malformed"
// gives "database disk image is malformed"); the text as it is when it names no damage and no
// write refused for it.
QString Schadensgrund(const QString& reason);
// The open connection whose file is damaged: the one whose last statement the engine refused as
// damaged, else the first (horoscope, places, ephemeris) whose quick check of every page and
// index tree fails. Empty when none is.
QString Beschaedigte_Verbindung();
// A connection whose file is damaged takes no more writes: each write fails ("attempt to write a
// readonly database"), also after the connection is closed and opened again on that file (a
// backup or a compaction does so), until Schaden_behoben says that the file was replaced by a
// sound one (the repair, a restore). Another file opened under the name carries no mark.
// Beschaedigt says whether the connection is so marked.
void Schreibschutz_wegen_Schaden(const QString& connection);
bool Beschaedigt(const QString& connection);
void Schaden_behoben(const QString& connection);

// Opens filePath read-write under the connection name (an open connection of that name is
// closed first). Returns false with a reason in *error when the file is missing or unusable;
// a missing file is never created.
bool open(const QString& connection, const QString& filePath, QString* error = nullptr);
// The number a statement of one bound parameter reads (the first value of its first row, stored as
// an integer or a real) from a database file that is not open here, by reading alone: the file and
// its folder stay exactly as they are. Only a regular file in rollback-journal mode with no
// journal, WAL or shared-memory file beside it is read, since SQLite puts a journal back, and takes
// up a WAL, only by writing; and only for a bounded number of steps, since a damaged tree can lead
// a read in circles. None where the file is not so, or the statement fails or reads no number.
std::optional<double> Zahl_nur_lesend(const QString& filePath, const QString& sql, qint64 parameter);
// Loads the database driver (its plugin) without opening any file, so that the first open does
// not wait for it: for the start screen's idle second.
void Treiber_laden();
void close(const QString& connection);
void closeAll();
bool isOpen(const QString& connection);
// The open connection (invalid QSqlDatabase when not open).
QSqlDatabase handle(const QString& connection);
// Grows with every open() and close(): a reader that keeps what it read through a connection in
// memory compares it to know, without asking the connection, that the file may have changed.
std::uint64_t connectionGeneration();

// True while the database maintenance works on the files with events still running (its
// progress window): DB_Orte and DB_Horoskop may be closed, so timers skip their tick.
bool inMaintenance();
void setMaintenance(bool on);

// True while a long statement on DB_Horoskop lets the windows run from within its progress
// callback (the extended search's progress window): the engine forbids any other statement on
// that connection until the callback returns.
bool inLongStatement();
void setLongStatement(bool on);

// True while a timer must leave the databases alone (the maintenance or a long statement): it
// skips its tick and tries at the next one.
bool timersWait();

// Registers JETNOCASE and the case-insensitive LIKE on an open SQLite connection. open() does
// this itself; call it for a connection opened elsewhere (a second handle on the same file).
bool installTextFunctions(const QSqlDatabase& db, QString* error = nullptr);

// The case folding behind JETNOCASE and LIKE: Unicode case folding, then ß -> ss.
QString foldCase(const QString& text);
// JETNOCASE as a function: < 0, 0 or > 0.
int compareNoCase(const QString& a, const QString& b);

// The sort key of JETNOCASE: compareNoCaseKeys(noCaseKey(a), noCaseKey(b)) has the sign of
// compareNoCase(a, b), with plain comparisons only, so that a long list folds each text once
// instead of at every comparison of its sorting.
struct NoCaseKey {
    QString primary;    // the letters without accents and case
    QString secondary;  // the case folding, for texts equal in their letters
};
NoCaseKey noCaseKey(const QString& text);
int compareNoCaseKeys(const NoCaseKey& a, const NoCaseKey& b);

// A LIKE pattern ready to bind: `... LIKE ? ESCAPE ?` with pattern and QString(escape).
struct LikePattern {
    QString pattern;
    QChar escape;
};

// Translates a search pattern as the user types it into a LIKE pattern: "*" any run of
// characters, "?" any one character, "#" one digit 0-9, "[...]" one character of a list or
// range ("[a-c]", "[!0-9]" for none of them, "[*]" a literal star); every other character,
// also % and _, stands for itself, so "50%" finds the texts that contain "50%" where the
// pattern says so. An unclosed "[" is taken literally.
// The digit and list wildcards have no LIKE form of their own: they are written as the escape
// character followed by '#' or '[', which only the LIKE of these connections understands.
LikePattern likeFromUserPattern(const QString& userPattern);

// The LIKE of these connections as a function: text matches pattern (% _ with escape, and the
// digit and list forms above), ignoring case as JETNOCASE does. A null escape means none.
bool likeMatch(const QString& text, const QString& pattern, QChar escape = QChar());

// While it lasts, the connection reads its file through a memory map. For a pass over most of a
// large file (the extended search): read through the engine, each page comes in a call of its
// own, which with the file out of the system's cache took seconds at 50,000 charts; mapped, the
// system reads the file in large runs. A pass over a few scattered pages (the browser's list)
// is slower mapped, so the map lasts only for the pass.
class Speicherabbild {
public:
    explicit Speicherabbild(const QString& connection);
    ~Speicherabbild();
    Speicherabbild(const Speicherabbild&) = delete;
    Speicherabbild& operator=(const Speicherabbild&) = delete;

private:
    QString connection_;
};

// Runs the statements of one logical write in one transaction: rolls back on destruction unless
// commit() succeeded.
class Transaction {
public:
    explicit Transaction(const QSqlDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool ok() const { return started_; }
    bool commit();
    void rollback();

private:
    QSqlDatabase db_;
    bool started_ = false;
    bool done_ = false;
};

}  // namespace morvalen::db
