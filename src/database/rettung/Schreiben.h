#pragma once
// The repair's fourth stage: writing the new file: the copy through SQLite, the rows read from
// the pages, the rows of unknown status in lost_and_found, the sequence counters.

#include <sqlite3.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "database/rettung/Lesen.h"

namespace morvalen::wartung::rettung {

// What became of a row handed to the writing: written, refused by the new table (its row id or a
// key taken already), or held back by the gate (set apart, booked).
enum class Eingang { geschrieben, schon_da, abgewiesen };

// Reads one table through SQLite row by row in the order of its row ids, past unreadable pages,
// and hands each row on, its values in the order of `spalten` (the table's columns in the damaged
// file), to `schreibe`; false (with the reason in *fehler) when the copy has to stop.
class Tabellenkopie {
public:
    using Schreiber = std::function<bool(Blattzeile& z, Eingang& e, QString* fehler)>;

    Tabellenkopie(const Verbindung& quelle, const QString& tabelle, const QStringList& spalten, Schreiber schreibe);

    // False with the reason when the copy has to stop; gerettet and luecke tell the outcome.
    bool kopiere(QString* fehler);

    qint64 gerettet = 0;
    bool luecke = false;

private:
    enum class Probe { Zeile, Ende, Kaputt, Fehler };

    // Charges a statement to the steps of the source; false when they are spent (the table
    // then counts as read with a gap).
    bool laufe_weiter();

    Probe probe(sqlite3_int64 ab);

    // The smallest start at or after lo from which a read succeeds: first in growing steps,
    // then halving the gap. No start when nothing readable follows.
    bool naechste_lesbare(sqlite3_int64 lo, std::optional<sqlite3_int64>& weiter, QString* fehler);

    static bool scheitern(QString* fehler, const QString& grund);

    const Verbindung& quelle_;
    Schreiber schreibe_;
    QString lesen_sql_, probe_sql_;
    std::optional<Vorbereitete_Anweisung> probe_;
};

// A counter of the damaged file's sequence table: the name of its table and where it stands, as
// the file holds them (either may be garbled).
struct Zaehlerstand {
    Wert name, seq;
};

// The counters of the damaged file's sequence table as SQLite reads them.
std::vector<Zaehlerstand> lies_Zaehler(const Verbindung& quelle);

struct Hauptbuch;

// The counters of the new file's tables numbered by AUTOINCREMENT, once their rows are written,
// from the damaged file's `staende`: each at least the highest number a row of its table has or
// had (in the table, or set apart in `fundtabelle` as the table's), and, for the program's own
// tables (`eigene`), at most the highest number the program gives. A counter of the damaged file
// that lies outside is set to the table's highest number and booked in buch.zaehler.
void setze_Zaehler(const Verbindung& ziel, const std::vector<Zaehlerstand>& staende, const QString& fundtabelle,
                   const std::function<bool(const QString&)>& eigene, Hauptbuch& buch);

void binde(sqlite3_stmt* s, int i, const Wert& w);

// A table the copy through SQLite could not take whole.
struct Lueckenhaft {
    QString tabelle;
    qint64 gerettet = 0;
    std::optional<qint64> vorher;  // from the pages, when SQLite cannot count
    // The row ids a whole index of the table names (sorted): exactly its live rows.
    std::optional<std::vector<sqlite3_int64>> lebende;
    qint64 aus_vorlage = 0;
    // The intact leaves whose rows the copy took into the table, and the root of its tree (0
    // when unknown).
    std::vector<quint32> blaetter = {};
    qint64 wurzel = 0;
    // Its tree holds a row id twice (a leaf written over another of the table) and a whole index
    // counts its live rows: that count stands, not SQLite's count of the tree.
    bool nach_Index = false;
};

// Row ids as closed ranges, sorted and apart.
class Bereiche {
public:
    void nimm(sqlite3_int64 von, sqlite3_int64 bis) { b_.emplace_back(von, bis); }
    void ordne();
    bool enthaelt(sqlite3_int64 id) const;

private:
    std::vector<std::pair<sqlite3_int64, sqlite3_int64>> b_;
};

// Inserts rows read from the pages into one table of the new file, one statement per number of
// values (older rows of a table that later grew have fewer); a row id taken already stays. The
// values stand in the order of `form`, the columns of the table in the damaged file; those the
// new table lacks (of the user's own in a program's table) stay behind.
class Zeileneinfueger {
public:
    Zeileneinfueger(const Verbindung& ziel, QString tabelle, const Tabellenform& form);

    bool fuege_ein(const Blattzeile& z, qint64& neu, QString* fehler);

private:
    const Verbindung& ziel_;
    QString tabelle_;
    const Tabellenform& form_;
    QStringList ziel_spalten_;
    std::vector<std::unique_ptr<Vorbereitete_Anweisung>> einfuegen_;
};

// The rows of unknown status in a table of their own, which the user can look at, written as
// they are found: the table they fit (NULL when none for sure), the page and the row id they
// were found with, and their values (c0, c1, ...; a column more wherever a wider row comes).
class Fundtabelle {
public:
    // With `fortsetzen` the first table of these names that `ziel` holds in this form (its first
    // columns Tabelle, Seite, Zeile) takes the rows after its own.
    Fundtabelle(Verbindung& ziel, const std::vector<Schemazeile>& schema, bool fortsetzen = false);

    // One row of unknown status, found on page `seite` (0: unknown) and fitting `tabelle` (empty:
    // none). The values past what a table of SQLite can hold (a garbled record) stay behind.
    // *zeile receives its row id here.
    bool nimm(const QString& tabelle, quint32 seite, Blattzeile z, QString* fehler, sqlite3_int64* zeile = nullptr);

    // What the whole indexes hold for a row taken in (nimm's *zeile), beside it, and the page it
    // was found on where that was not known when it was taken.
    void vermerke(sqlite3_int64 zeile, quint32 seite, const QString& eintrag);
    const QString& name() const { return name_; }
    qint64 anzahl() const { return n_; }

private:
    // SQLite's default limit of columns, less the four of the table's own.
    static constexpr size_t kBreiteste = 2000 - 4;

    // The table of this name in `ziel` takes the rows, where it has the form of one (an earlier
    // repair's may lack the column Indexeintrag).
    bool setze_fort();

    // The table exists and has a column for each of `breite` values.
    bool passe_an(size_t breite, QString* fehler);

    sqlite3_int64 naechste_freie_id() const;

    Verbindung& ziel_;
    QString name_;
    Tabellenform form_;
    bool mit_Indexeintrag_ = true;
    size_t breite_ = 0;
    std::unique_ptr<Zeileneinfueger> einfueger_, ohne_id_;
    qint64 n_ = 0;
};

}  // namespace morvalen::wartung::rettung
