#pragma once
// The repair's second stage: the evidence the pages give for each tree, leaf and row: which
// trees reach a leaf, which whole indexes name its rows, and where the trees and the indexes
// disagree.

#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "database/Programmschema.h"
#include "database/rettung/Lesen.h"

namespace morvalen::wartung::rettung {

// What the pages say of one table: its tree as far as it holds (the leaves it keeps), and its
// whole indexes.
struct Baumstand {
    Baum baum{{}, 0, false, {}};
    std::optional<qint64> indexzahl;
    std::optional<std::vector<sqlite3_int64>> lebende;  // sorted
    // Its whole indexes: name, text (empty for SQLite's own index of a key), pages and entries.
    struct Index {
        QString name, sql;
        std::vector<quint32> seiten;
        qint64 eintraege = 0;
    };
    std::vector<Index> ganze = {};
    // The leaves of its tree with a cell of zeros, once per such cell.
    std::vector<quint32> nullzellen = {};
    // A leaf of its tree holds bytes of cells it no longer counts that cannot be read
    // (Seiten::unerklaert): without a whole index nothing counts the rows it held.
    bool unerklaert = false;
};

// A leaf of a table's tree that is another table's, written over one of its own, and the table
// whose tree reached it and disowned it.
struct Fremdblatt {
    quint32 seite = 0;
    int tabelle = -1;
};

// What the pages show of the schema's tables once their trees are followed, made by the repair's
// step that follows them and read by every stage after it: the tables (SQLite's sqlite_ tables
// aside), what the pages show of each one's tree and indexes (the row ids a whole index names are
// handed on to the table's Lueckenhaft as its rows are taken), how its rows lie in the damaged
// file, and the leaves the tables' trees disowned.
struct Tabellenbefund {
    QStringList namen;
    std::vector<Baumstand> staende;
    std::vector<Tabellenform> formen;
    std::vector<Fremdblatt> fremde;
};

// The entries of one whole index of a table: the columns of its rows the key takes, in order, and
// for each entry the row id it names with a hash of its key's values, sorted by row id (a row is
// looked up by its row id; SQLite's copy asks in the order of the row ids).
struct Indexeintraege {
    std::vector<int> spalten;
    // Each entry as its row id (the high 32 bits) and its key's hash, where every row id is below
    // 2^32: eight bytes an entry, the most a large file's index asks of memory; else both apart.
    std::vector<quint64> kurz = {};
    std::vector<std::pair<sqlite3_int64, quint32>> lang = {};
    // Every entry of the index was read: only then does it vouch for a row. An entry read whole
    // contradicts a row all the same.
    bool ganz = true;
    qint64 gelesen = 0;  // the entries read whole

    // The hashes of the keys of the entries that name this row id (none, one, or more where the
    // damage wrote one twice).
    template <class F>
    void je_Schluessel(sqlite3_int64 id, F&& f) const {
        if (!lang.empty()) {
            for (auto i = std::lower_bound(lang.begin(), lang.end(), std::pair{id, quint32(0)});
                 i != lang.end() && i->first == id; ++i)
                f(i->second);
        } else if (id >= 0 && id <= 0xffffffffLL) {
            const quint64 oben = static_cast<quint64>(id) << 32;
            for (auto i = std::lower_bound(kurz.begin(), kurz.end(), oben);
                 i != kurz.end() && (*i & ~0xffffffffULL) == oben; ++i)
                f(static_cast<quint32>(*i));
        }
    }
};

// What the whole indexes of a table say of one of its rows, by the entry each holds for its row id
// (its key values and their storage classes, then the row id).
enum class Spruch {
    einig,       // every whole index holds its row id with exactly its values
    uneins,      // one whole index holds it as it is, another does not name its row id (nor does a leaf
                 // cut off that index's tree): the indexes disagree on whether the file held it (a page
                 // of one from an older state of the file)
    anders,      // a whole index holds its row id with other values: the row is not what the file held
    ungenannt,   // no index names its row id, while one of every row was read whole: the file held no
                 // such row live (a deleted one, or an earlier save of a chart's rows)
    ohne_Index,  // the table has no whole index of plain columns to hold it against
    Nullen,      // a cell of zeros (row id 0 in a table whose tree holds one): no row at all
};

quint64 streuwert(const QByteArray& schluessel);

// The entries of an index's pages as Indexeintraege of these key columns; `x.gelesen` tells how
// many of them could be read whole. `erwartet`: how many its pages hold, to take the memory once.
Indexeintraege lies_Indexeintraege(Seiten& seiten, const std::vector<quint32>& index_seiten, std::vector<int> spalten,
                                   qint64 erwartet = 0);

// The hash of the key a row has in an index of these key columns; none where the row has no value
// of a key column (written before the column was added: the index holds the column's default there).
std::optional<quint32> schluessel_von(const Indexeintraege& index, int rowid_spalte, const Blattzeile& z);

// What an index says of a row: it does not name its row id, names it with exactly its key values,
// or names it with others only (the row no longer holds the values its entries were written with).
enum class Nennung { keine, gleich, anders };
Nennung nennung(const Indexeintraege& index, int rowid_spalte, const Blattzeile& z);

// The rows a table's leaves hold, each row id once: a leaf written over another leaf of its own
// table holds that leaf's rows a second time, live only once.
qint64 verschiedene_Zeilen(Seiten& seiten, const std::vector<quint32>& blaetter);

// A tree the schema names: its root, and whether it is the tree of a table with row ids.
struct Baumangabe {
    quint32 wurzel = 0;
    bool tabelle = false;
};

// What the pages show of one tree once every tree has been followed on its own.
struct Baumbefund {
    // blaetter: the table leaves it keeps; vollstaendig: every page it reached was readable and is
    // its own; seiten: every page it reached.
    Baum baum{{}, 0, false, {}};
    // A table's tree reached a leaf that is not its own (another table's, or one its rows do not
    // fit), a page of an index, or a page another tree took before: SQLite reads their rows as
    // this table's.
    bool gebogen = false;
};

struct Verteilung {
    std::vector<Baumbefund> baeume;
    // A page is reached from two trees, or from a tree and the free list.
    bool doppelt = false;
    // The free list (whole in chain and count) names a page a tree reaches.
    bool liste_nennt_Baumseite = false;
};

// Follows every tree on its own and gives each table leaf to one table at most: a leaf one table's
// tree alone reaches is its own when most of its rows fit that table (`form_von` gives the form of
// a table's tree from its first leaves; none: every leaf fits); one that two trees reach goes to
// the table its rows fit best, to none when two fit as well or when the free list names it too.
// A leaf that is no tree's own is left outside every tree, where it is read with the others. The
// pages the trees keep are taken (Seiten::nimm), so that the leaves outside every tree and the
// free list can be found after; the free list is not marked here.
Verteilung verteile(Seiten& seiten, const std::vector<Baumangabe>& angaben,
                    const std::function<std::optional<Tabellenform>(size_t, const std::vector<quint32>&)>& form_von);

// Whether a whole index of a table and the leaves the table's tree keeps disagree on its row ids:
// the index names a row id the leaves do not hold (rows are missing there; the index is not
// wrong), or an index of every row (`alle_Zeilen`: none of some rows only) does not name a row id
// the leaves hold (a leaf of another table written over one of this table's: a rebuild of the
// index would make that leaf's rows this table's). `tabelle_von` gives for each index of `angaben`
// the tree of its table in `angaben` (-1 none).
bool index_nennt_Fehlende(Seiten& seiten, const std::vector<Baumangabe>& angaben, const std::vector<int>& tabelle_von,
                          const std::vector<char>& alle_Zeilen, const Verteilung& v);

// What a table's whole indexes hold for one row id: each index that names it, with its key's values
// ("Person_Typ_Name: Typ_ID = 1, Name = 'Karte 41'"; several joined by "; "), and the value of a key
// column Name where one holds it (null where none does).
struct Indexwort {
    QString text, name;
};

// The entries of each table's whole indexes, read from their pages when a row first needs them
// (the rules of Urteil ask them whether an index names a row). `namen`, `staende`, `formen` and
// `schema` are the repair's own, read as they stand when an index is first read.
class Indexbelege {
public:
    Indexbelege(Seiten& seiten, const std::vector<Schemazeile>& schema, const Tabellenbefund& befund,
                const std::function<bool()>& lebe)
        : seiten_(seiten), schema_(schema), befund_(befund), lebe_(lebe) {}

    // The entries of table t's whole indexes whose key is plain columns, as far as they read
    // (Indexeintraege::ganz: every one), read once.
    const std::vector<Indexeintraege>& von(size_t t);

    // Lets table t's entries go: SQLite's copy has held every row of its tree against them. A row
    // of t found later reads them again.
    void vergiss(size_t t) {
        if (t < eintraege_.size()) eintraege_[t].reset();
    }

    // What table t's whole indexes hold for these row ids, read from their pages again (their
    // entries are kept only hashed).
    std::map<sqlite3_int64, Indexwort> worte(size_t t, const std::set<sqlite3_int64>& ids);

    // Whether an index leaf no tree reaches holds an entry of this row id with a key of this hash
    // (schluessel_von): a whole index whose tree the damage cut short of that leaf (a cell count
    // lowered) still named the row there. Read once, when first asked.
    bool lose_nennt(sqlite3_int64 id, quint32 schluessel);

private:
    // The columns of table t's rows, in the layout the damaged file gives them, that a whole index
    // takes as its key, in order; none where its text does not say it plainly (an expression, an
    // index of some rows only, a table text that does not give these columns).
    std::optional<std::vector<int>> indexspalten(size_t t, const Baumstand::Index& index) const;

    Seiten& seiten_;
    const std::vector<Schemazeile>& schema_;
    const Tabellenbefund& befund_;
    const std::function<bool()>& lebe_;
    std::vector<std::optional<std::vector<Indexeintraege>>> eintraege_;
    std::optional<std::vector<std::pair<sqlite3_int64, quint32>>> lose_;
};

// Whether the damaged file's text of one of the program's indexes names other key columns than the
// program's definition: the text was bent after its entries were written (by the program's), so
// what it says they hold is not believed, and the index vouches for no row and contradicts none.
bool verbogener_Programmindex(const Programmschema& programm, const QString& name, const QString& sql);

// The chart a row of the program's chart tables belongs to: the row id of Person, the column
// Person_ID of the others.
std::optional<qint64> horoskop_von(const QString& tabelle, const Tabellenform& f, const Blattzeile& z);

}  // namespace morvalen::wartung::rettung
