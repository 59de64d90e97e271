#pragma once
// The repair's first stage: what the damaged file holds, read through SQLite where it can and
// page by page where it cannot (db::SqliteSeiten): the connections, the schema rows, the forms
// of the tables and how the rows of a leaf fit them.

#include <sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "database/Programmschema.h"
#include "dbcore/SqliteSeiten.h"

namespace morvalen::wartung::rettung {

inline constexpr sqlite3_int64 kKleinste = std::numeric_limits<sqlite3_int64>::min();
inline constexpr sqlite3_int64 kGroesste = std::numeric_limits<sqlite3_int64>::max();
// A read that met a damaged page or a failing sector: the rows behind it are sought, the copy
// goes on. A value too big to hold is a damaged length too. Every other failure (no memory, a
// locked file) stops the copy.
bool unlesbar(int rc);

QString bezeichner(QString name);

class Verbindung {
public:
    Verbindung(const QString& file, int flags) {
        rc_ = sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, flags, nullptr);
    }
    ~Verbindung() { sqlite3_close_v2(db_); }
    Verbindung(const Verbindung&) = delete;
    Verbindung& operator=(const Verbindung&) = delete;
    bool ok() const { return rc_ == SQLITE_OK; }
    sqlite3* db() const { return db_; }
    QString fehler() const { return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory"); }
    bool exec(const QString& sql) {
        return sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Whether a statement compiles here (nothing runs): a write compiles the triggers it fires.
    bool kompiliert(const QString& sql) const;
    // The first statement of a schema text, when it is a CREATE, and nothing behind it: SQLite
    // itself reads no more of a schema row, and a second statement there (an ATTACH, a DELETE)
    // must never run.
    bool erzeuge(const QString& sql);
    // A damaged tree can lead a read in circles (an interior page that names itself or its
    // parent as a child, each turn many levels deep): the reads that follow get this many steps
    // of SQLite's machine, and a read that uses them up stops as if it had met a damaged page
    // (the pages of the file are then read one by one, each once). Every statement the copy
    // runs is charged as well (verbrauche), so that short reads cannot go on once the steps are
    // spent. While SQLite works the heartbeat is called now and then; its no spends the steps.
    void begrenze(qint64 schritte, const std::function<bool()>* lebenszeichen = nullptr);
    void verbrauche(qint64 schritte) const { rest_ -= schritte; }
    bool erschoepft() const { return rest_ < 0; }
    static constexpr int kTakt = 100;

private:
    sqlite3* db_ = nullptr;
    int rc_ = SQLITE_ERROR;
    mutable qint64 rest_ = 0;
    const std::function<bool()>* lebenszeichen_ = nullptr;
};

// A statement prepared on one of the copy's connections. Unlike db::Anweisung it throws nothing:
// the copy reads SQLite's codes itself, to go on past damaged pages.
class Vorbereitete_Anweisung {
public:
    Vorbereitete_Anweisung(const Verbindung& c, const QString& sql) {
        rc_ = sqlite3_prepare_v2(c.db(), sql.toUtf8().constData(), -1, &s_, nullptr);
    }
    ~Vorbereitete_Anweisung() { sqlite3_finalize(s_); }
    Vorbereitete_Anweisung(const Vorbereitete_Anweisung&) = delete;
    Vorbereitete_Anweisung& operator=(const Vorbereitete_Anweisung&) = delete;
    bool ok() const { return rc_ == SQLITE_OK && s_; }
    sqlite3_stmt* s() const { return s_; }
    QString text(int i) const;

private:
    sqlite3_stmt* s_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

struct Schemazeile {
    QString typ, name, tabelle, sql;
    qint64 wurzel = 0;  // the root page in the damaged file; 0 when unknown
};

// ---- The pages of the file itself -----------------------------------------------------------
// Where a tree's interior page or root is damaged, SQLite cannot reach the leaves below it,
// although they are whole. The file is then read page by page: each table's tree is followed
// from its root as far as it holds, and the leaves no tree reaches are given to the table whose
// columns their rows fit, when they can be its live rows.

using Seiten = db::SqliteSeiten;
using Wert = Seiten::Wert;
using Blattzeile = Seiten::Zeile;
using Baum = Seiten::Baum;
// The number of rows the damaged file claims for a table: the table itself, else any of its
// indexes (each holds one entry per row, and may lie on pages that are still whole).
std::optional<qint64> zaehle(Verbindung& c, const QString& tabelle, const std::vector<Schemazeile>& schema,
                             qint64 budget);

// The type and the name a CREATE statement gives the object it makes ("table", "Person"); empty
// when the text does not begin as one.
std::pair<QString, QString> geschaffen(const QString& sql);

// A row of the schema table as the page reader finds it; none when its fields do not agree with
// each other: a type SQLite does not know, a table or view whose table name is not its own, a
// name other than its text makes. Such a row was bent by the damage, and no field of it can be
// believed. The text of the objects SQLite or the program defines (`vorgegeben` says which names) does not count: it
// is never used.
std::optional<Schemazeile> als_Schemazeile(const Blattzeile& z, const std::function<bool(const QString&)>& vorgegeben);

void nimm_auf(std::vector<Schemazeile>& schema, const Schemazeile& z);

// The schema read from the pages, when SQLite cannot read it: the rows under page 1 and the
// leaves no tree reaches that hold schema rows and nothing else (page 1 over damaged leaves).
// Each row stands for itself: one the damage bent is left out, the others on its page stay.
std::vector<Schemazeile> schema_aus_Seiten(Seiten& seiten, const std::function<bool(const QString&)>& vorgegeben);

// The columns of a table in the new file and what its rows may hold, by the affinity of each
// column (SQLite's rules): a column of text affinity never stores a number, the row-id column
// stores nothing of its own, and text in a numeric column is possible but foreign to it. A row
// has a value for each column the table had when it was written: one of the program's tables
// had from the start every column but those a later version added (mindestens).
struct Tabellenform {
    QStringList spalten;
    std::vector<char> art;  // 'T' text, 'I' integer, 'R' real, 'N' numeric, 'B' none
    QStringList typen;      // the declared type of each column, as written
    int rowid_spalte = -1;
    qsizetype mindestens = 1;
};

char affinitaet(const QString& typ);

Tabellenform form(const Verbindung& ziel, const QString& tabelle);

// The computed columns a table's text `sql` defines (SQLite lists them apart from the columns a row
// holds in order); none where the text makes no table.
QStringList berechnete_Spalten(const QString& sql, const QString& tabelle);

// How well the rows of a leaf fit a table: not at all when one of them cannot be its row, else
// by the values of a type foreign to their column (fewer is better), then by the rows with
// exactly its columns (older rows of a table that later grew have fewer).
struct Passung {
    bool moeglich = false;
    qint64 fremd = 0, genau = 0;
    bool besser_als(const Passung& p) const {
        if (!moeglich || !p.moeglich) return moeglich && !p.moeglich;
        return fremd != p.fremd ? fremd < p.fremd : genau > p.genau;
    }
};

// How one row, by the storage classes of its values, fits a table: -1 not at all, else the number
// of its values of a class foreign to their column.
int zeilenpassung(const Tabellenform& f, const char* typen, qsizetype n);

Passung passung(const Tabellenform& f, const std::vector<Blattzeile>& zeilen);

// How a leaf a table's tree reaches fits that table: when most of its rows fit (one cell the
// damage garbled does not make a leaf another table's), by those rows. An empty leaf fits.
Passung blattpassung(const Tabellenform& f, const Seiten::Klassen& k);

// The form of one of the program's tables knows how many values its rows have at least: one for
// each of the program's columns but those a later version added (a column the user added comes
// after them, as every added column does).
Tabellenform mit_Mindestzahl(Tabellenform f, const QString& tabelle, const Programmschema& programm, bool orte);

// The tables of `formen` that the rows fit best, all of them where two or more fit as well; none
// when none fits.
std::vector<int> beste_Tabellen(const std::vector<Tabellenform>& formen, const std::vector<Blattzeile>& zeilen);

// The one table of `formen` that the rows fit best; -1 when none fits or two fit as well.
int beste_Tabelle(const std::vector<Tabellenform>& formen, const std::vector<Blattzeile>& zeilen);

// An index entry's or a row's value as a key to compare by: a number by its value (a whole
// number is the same whether the record stores it as an integer or a real), a text or blob by
// its bytes.
void haenge_an(QByteArray& schluessel, const Wert& w);

// A value of a row SQLite reads, as the page reader gives it (texts in UTF-8).
Wert als_Wert(sqlite3_stmt* s, int i);

// A row's row id and values, hashed: two readings of a row that differ differ here.
size_t fingerabdruck(const Blattzeile& z);

// SQLite checks the pages of the whole file in one step of its machine: it runs on a thread of its
// own, so that the heartbeat goes on.
bool pruefe(const QString& file, QString* fehler, const std::function<bool()>& lebenszeichen);

bool scheitern(QString* fehler, const QString& grund);
// What a repair the heartbeat stopped says.
QString abbruch();

// The number of table `name` among the schema's tables `namen` (as SQLite, regardless of case); -1
// when it is none of them.
int tabellennummer(const QStringList& namen, const QString& name);

}  // namespace morvalen::wartung::rettung
