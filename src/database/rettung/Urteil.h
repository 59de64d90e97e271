#pragma once
// The repair's third stage: the rules that decide, from the evidence, where a row found off its
// table's whole tree goes: what whole indexes say of a row or leaf (Indexregeln), a leaf's table
// (waehle), what whole trees vouch for (Buergschaft), the rows two tables fit as well (urteile),
// which rows of the chart tables are of a chart's live save (Speicherungen), when the free list is
// believed (liste_geglaubt), where the evidence puts the row (platz), and which rows kept apart are
// a table's loss (verlust_von, Kartenlose).

#include <sqlite3.h>

#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "database/rettung/Befund.h"
#include "database/rettung/Lesen.h"

namespace morvalen::wartung::rettung {

// ---- Where a row off its table's whole tree goes -------------------------------------------------

// What the file says of one row found off its table's whole tree (on a leaf outside every tree, on
// the free list, or on a leaf its tree's table disowns), for one table it may be of: one of the
// tables whose form its leaf fits as well as any other, less those whose whole indexes name few
// of the leaf's rows (a leaf of a table with whole indexes has its rows named there).
struct Anwaerter {
    int tabelle = -1;
    bool kann_nennen = false;  // the table's whole indexes can tell its rows (plain keys, read whole)
    bool genannt = false;      // and they name this row: an entry of exactly its key values and row id
    enum class Baum { fehlt, gleich, anders } baum = Baum::fehlt;  // what the table holds under its row id
    bool andere_Lesart = false;  // another leaf's row under this row id, named there too, differs
};

struct Urteil {
    enum class Art { eingesetzt, Kopie, abseits } art = Art::abseits;
    int tabelle = -1;          // eingesetzt: its table; Kopie: the table that holds it
    std::vector<int> passt{};  // abseits: the tables it may be of (every candidate where none is left)
};

// The readings of rows outside every tree that a table's whole indexes name and its table's tree
// lacks, by table and row id (nimm). Rule: two such readings that differ under one row id cannot be
// told apart, so neither is placed there; a reading on the free list is over none of them (andere:
// whether another reading stands against this one, for Anwaerter::andere_Lesart).
class Lesarten {
public:
    void nimm(int tabelle, const Blattzeile& z);
    bool andere(int tabelle, sqlite3_int64 rowid, bool frei) const;

private:
    std::map<std::pair<int, sqlite3_int64>, std::pair<size_t, bool>> lesarten_;  // fingerprint, two differ
};

// The rules that read the evidence of the whole indexes (Indexbelege): whether they name a row,
// whether a row is taken as whole, which tables a leaf off its tree may be of, and whether a leaf
// of a tree is another table's. `formen`: how the damaged file lays out each table's rows.
class Indexregeln {
public:
    Indexregeln(Indexbelege& belege, const Tabellenbefund& befund) : belege_(belege), befund_(befund) {}

    // The gate every row passes before it is written into table t, whichever way it came (SQLite's
    // copy, a tree read from its pages, a leaf cut off its tree, the free list, a cell a leaf no
    // longer counts): what t's whole indexes say of it (Spruch). Only a row they hold as it is, or
    // one of a table without a whole index, is written; any other goes to lost_and_found.
    Spruch spruch(size_t t, const Blattzeile& z);
    // What t's whole indexes hold for these row ids (for a row the gate held back: beside it).
    std::map<sqlite3_int64, Indexwort> worte(size_t t, const std::set<sqlite3_int64>& ids) {
        return belege_.worte(t, ids);
    }

    // Whether every whole index of table t that can tell holds an entry of exactly this row's key
    // values and row id (and one index at least can tell): a live row of t is in each of them. Its
    // row id alone vouches for nothing where two tables of the same form both have rows 1 to n.
    bool haelt_Eintrag(size_t t, const Blattzeile& z);

    // A row that is not taken as whole: its overflow chain is in doubt (broken, shared, or a page of
    // it zeroed where a text runs). Its overflow pages may hold another row's values, or nothing.
    // (Values a whole index contradicts, over overflow pages or not, the gate holds back: spruch.)
    static bool zweifelhaft(const Blattzeile& z) { return z.zerrissen; }

    // How many of a leaf's rows table t's whole indexes name exactly.
    qint64 genannte(size_t t, const std::vector<Blattzeile>& zeilen);

    // The tables a leaf's rows may be of: those whose form they fit as well as any other's, less
    // `ausser` (the table that disowned the leaf) and those whose whole indexes name no more than
    // half of its rows.
    std::vector<Anwaerter> anwaerter(const std::vector<Blattzeile>& zeilen, int ausser);

    // A leaf of table t's tree whose rows t's whole indexes mostly do not name, while another
    // table's whole indexes name most of them: another table's leaf written over one of t's.
    bool fremdes_Blatt(size_t t, const std::vector<Blattzeile>& zeilen);

private:
    Indexbelege& belege_;
    const Tabellenbefund& befund_;
};

// The one place that decides where such a row goes:
//   placed (eingesetzt)   exactly one table's whole indexes name it, that table's tree lacks its row
//                         id, and no other reading of that row id is named there as well;
//   a copy (Kopie)        no table it may be of lacks it, and one holds it with the same values;
//   kept apart (abseits)  else: into lost_and_found, labelled with every table that lacks it and
//                         whose whole indexes do not deny it.
// A whole index vouches only for a row its table lacks: a row id the table holds with other values
// is a conflict, never a replacement; where the evidence does not single out one table, the row
// is kept apart, never guessed into one.
Urteil urteile(const std::vector<Anwaerter>& anwaerter);

// Which rows of the program's chart tables Planet, Aspekt, Häuser and Verteilung, found outside
// every tree with their chart's Person row standing, are live. A save replaces all of a chart's
// rows of such a table: it deletes them and writes the new ones in the order of their key
// (Planet_ID; RefNo, Planet1_ID, Planet2_ID; Verteilung_Typ_ID), with row ids above every row id
// the table holds then (Häuser's row id is the chart's number). A freed page keeps the rows of an
// earlier save of a chart that is still live. So a chart's rows of a table, taken in the order of
// their row ids, belong to one save as long as their keys ascend; the live save is the one whose
// rows the table's tree holds, and where the tree holds none of the chart's, the last one found.
// A row of any other save is of an earlier one. Rows that share a row id with a row of the tree
// are copies of its rows or of an earlier save; of two readings of the same row ids that differ,
// one on a leaf outside every tree is over one on the free list, and two of the same kind cannot
// be told. The rows are held as runs (rows of one chart on one leaf, with consecutive row ids and
// ascending keys): little memory whatever the number of rows.
class Speicherungen {
public:
    Speicherungen(const Verbindung& ziel, const QStringList& namen, const std::vector<Tabellenform>& formen);

    // Whether it judges the rows of table t.
    bool fuer(int t) const { return t >= 0 && tabellen_[static_cast<size_t>(t)].ein; }

    // A row written into table t of the new file. Its chart and key are judged by the storage
    // class the damaged file held them in: a text there is garbled, even where the new file's
    // INTEGER column stores it as a number ("99" becomes 99 by SQLite's affinity).
    void geschrieben(int t, const Blattzeile& z);

    // Takes the rows of a leaf of table t that `mit` names (those whose chart's Person row stands).
    void nimm(int t, quint32 seite, bool frei, const std::vector<Blattzeile>& zeilen, const std::vector<char>& mit);

    // Judges the runs taken; false when the heartbeat said no. Where the new file cannot be read,
    // no run of the table is live.
    bool entscheide(const std::function<bool()>& lebe);

    // For each row of a leaf nimm() took, whether it is live.
    std::vector<char> urteil(int t, quint32 seite, const std::vector<Blattzeile>& zeilen,
                             const std::vector<char>& mit) const;

    // Whether the new file's table holds this row's id for the row's chart: the row is a copy of
    // a live one or an earlier reading of it, nothing to keep apart.
    bool schon_da(int t, const Blattzeile& z);

private:
    using Schluessel = std::array<qint64, 3>;
    struct Spalte {
        int nr = -1;  // in the file's layout; -1: the file's version has no such column
        bool leer_ist_0 = false;
    };
    struct Tabelle {
        bool ein = false;
        QString name;
        const Tabellenform* form = nullptr;
        int karte = -1;
        std::vector<Spalte> schluessel;
        std::unique_ptr<Vorbereitete_Anweisung> da;
    };
    struct Lauf {
        qint64 karte = 0;
        sqlite3_int64 von = 0, bis = 0;
        Schluessel erster{}, letzter{};
        size_t inhalt = 0;  // its rows' values, hashed
        quint32 seite = 0;
        bool frei = false;  // on a leaf of the free list
        bool lebt = false;
    };
    // Runs of the tree or outside it, over overlapping row ids.
    struct Gruppe {
        sqlite3_int64 von = 0, bis = 0;
        Schluessel erster{}, letzter{};
        std::vector<size_t> glieder = {};  // the runs outside the tree that may be live
        bool baum = false;
    };

    std::optional<qint64> karte(int t, const Blattzeile& z) const;
    // The key of a row; none when a value of it is no whole number: a garbled row, which no
    // save vouches for.
    std::optional<Schluessel> schluessel(int t, const Blattzeile& z) const;

    // The runs of the rows of a leaf that `mit` names, in the order of its rows; `lauf` gives
    // each row's run (-1 none).
    template <typename F>
    void laeufe_des_Blatts(int t, const std::vector<Blattzeile>& zeilen, const std::vector<char>& mit,
                           std::vector<int>& lauf, F&& fertig) const;

    // The rows of the tree of the charts that have runs, as runs, from the new file: its table
    // holds the tree's rows and no other yet. Read in one pass, the heartbeat going on; false when
    // the table cannot be read or the heartbeat said no.
    bool baumlaeufe(size_t t, const std::function<bool()>& lebe, std::unordered_map<qint64, std::vector<Gruppe>>& baum);

    void entscheide(size_t t, const std::function<bool()>& lebe);

    // Runs outside the tree over overlapping row ids: leaves split differently over the rows of
    // one save (copies), or readings of the same rows. Of readings that differ, those outside every
    // tree are over those on the free list; where these still differ, none can be told.
    // `glieder` keeps the runs that may be live.
    static void sichte(const std::vector<Lauf>& l, Gruppe& g);

    const Verbindung& ziel_;
    std::vector<Tabelle> tabellen_;
    std::vector<std::vector<Lauf>> laeufe_;
    // Per table, the rows written whose chart (true) or key (false) was no whole number in the
    // damaged file, by row id.
    std::vector<std::unordered_map<sqlite3_int64, bool>> verstuemmelt_;
    // For each leaf nimm() took, where its runs begin in laeufe_ of its table.
    std::unordered_map<quint32, size_t> blaetter_;
    bool abgebrochen_ = false;
};

// ---- The rules for the rows of a leaf outside every tree or on the free list -------------------
// Nachlese's phases apply them in this order: a leaf's table (waehle); for its rows, what whole trees
// vouch for (Buergschaft::nach_Wahl); the rows of leaves two tables fit as well, one by one
// (urteile, above); the rows whose chart vouches for them, by its live save (Speicherungen); the
// rest of the free list's rows (liste_geglaubt).

// How whole trees vouch for a row outside every tree: a whole index names it, or the Planet or
// Häuser rows of a Person row's chart stand in their trees (ja); the Person row of a Planet,
// Aspekt, Häuser or Verteilung row's chart stands (Karte: which of its saves the row is of is still
// to be told); or nothing does.
enum class Buerge { keiner, ja, Karte };

// The table a leaf outside every tree or on the free list is of.
struct Wahl {
    int wer = -1;
    bool nach_Eintrag = false;
};

// Rule: a leaf outside every tree or on the free list is of the one table its rows fit best (-1:
// none fits). Where two or more fit as well (tables of the same form), no table is chosen for the
// leaf (nach_Eintrag): each of its rows is judged on the evidence of every table's whole indexes
// and rows (urteile), after the rows of all such leaves have been read.
Wahl waehle(const std::vector<Tabellenform>& formen, const std::vector<Blattzeile>& zeilen);

// Rule: what whole trees vouch for a row of table t outside every tree (see Buerge). A table
// with a whole index vouches by that index alone; else, for the program's chart tables, the charts
// other whole trees hold vouch: Planet's and Häuser's trees for a Person row, Person's tree and
// the charts a whole index of Person names for a row of the tables Speicherungen keeps. The
// charts are read once, when a row first needs them. Nothing vouches in the places' file.
class Buergschaft {
public:
    Buergschaft(Seiten& seiten, const Tabellenbefund& befund, const Speicherungen& speicherungen, bool orte)
        : seiten_(seiten), befund_(befund), speicherungen_(speicherungen), orte_(orte) {}

    Buerge buerge(int t, const Blattzeile& z);

    // Rule: a row of a leaf whose table was chosen (waehle) is vouched for as buerge() says; one
    // of a leaf two tables fit as well is vouched for by nothing here (urteile decides it).
    Buerge nach_Wahl(const Wahl& w, const Blattzeile& z) { return w.nach_Eintrag ? Buerge::keiner : buerge(w.wer, z); }

private:
    // The charts that the trees of these tables hold.
    QSet<qint64> horoskope(const QStringList& tabellen);
    int nummer(const QString& name) const;

    Seiten& seiten_;
    const Tabellenbefund& befund_;
    const Speicherungen& speicherungen_;
    const bool orte_;
    // The charts that whole trees hold, read when a row needs them: Person's tree, and the charts
    // a whole index of Person names, for the rows of the other chart tables; the trees of Planet
    // and Häuser for the Person rows.
    std::optional<QSet<qint64>> aus_Person_, aus_Planet_Haeusern_;
};

// ---- Where a row goes: the one table of rules ------------------------------------------------------
// Nachlese gathers the evidence of a row in the order above and asks platz() where it goes; its
// phases only carry the row there.

// What the evidence says of a row outside every tree or on the free list.
enum class Zeugnis {
    Tabelle,  // whole trees vouch for it into one table: Buerge::ja, urteile's eingesetzt, a row of
              // its chart's live save
    Karte,    // its chart's Person row stands: which save it is of is still to be told
    Kopie,    // urteile's Kopie: a table holds it already with the same values; a row of another
              // save of its chart whose row id its table holds for the chart
    keins,    // nothing vouches for it (Buerge::keiner, urteile's abseits, a row of another save)
};
Zeugnis zeugnis(Buerge b);
Zeugnis zeugnis(const Urteil& u);
// Rule: a row whose chart's Person row stands is live when it is of the chart's live save
// (`lebt`, Speicherungen::urteil); one of another save whose row id its table holds for the chart
// is a copy of a live row or an earlier reading of it; a row of another save is vouched for by
// nothing, and is of unknown status as every row nothing vouches for.
Zeugnis zeugnis(Speicherungen& speicherungen, int wer, const Blattzeile& z, bool lebt);

// Where a row goes.
enum class Platz {
    Tabelle,    // into its table
    verworfen,  // into lost_and_found, named in the report as a row not taken whole (verwirf)
    Fundbuero,  // into lost_and_found among the rows of unknown status
    Karte,      // waits until its chart's saves are told (Speicherungen)
    Liste,      // waits until it is known whether the free list is believed
    Kopie,      // nowhere: a copy of a row placed
    geloescht,  // nowhere: deleted
};

// The rules, one per evidence:
//   vouched for          into its table, unless the row is in doubt (zweifelhaft: asked only of a
//                        row vouched for): then it is kept apart and named;
//   its chart stands     waits for the chart's saves, which give it one of the other evidences;
//   a copy               nowhere: its table holds it;
//   nothing vouches      outside every tree: kept apart, of unknown status; on the free list: deleted
//                        where the list is believed, kept apart where it is not (liste_geglaubt),
//                        and waiting while that is not yet known (liste_geglaubt empty).
Platz platz(Zeugnis z, bool frei, std::optional<bool> liste_geglaubt, bool zweifelhaft);

// Rule: the free list is believed for the rows nothing vouches for on a free leaf whose rows may be
// of `tabellen` unless it named a live leaf (`nennt_Lebende`: one of its rows was new to its
// table), or one of the tables has a tree that is not whole and no whole index that names its live
// rows (one bent entry may name a live leaf instead of a freed one): the rows are then kept apart,
// not taken as deleted.
bool liste_geglaubt(bool nennt_Lebende, const std::vector<const Baumstand*>& tabellen);

// Rule: a row kept apart that can be of one table only (urteile's abseits with one table left) is
// a loss of that table, and the report names the table with it. The table, or -1.
int verlust_von(Platz p, const Urteil& u);

// Rule: a row of a chart table (Speicherungen::fuer) kept apart from a leaf outside every tree, which
// nothing vouched for because its chart's Person row stood in no whole tree, is a loss of its table
// where the new file holds that chart after all (its Person row placed from a leaf off its tree, its
// Planet or Häuser rows vouching): the table lacks a row of a live chart, and the report names the
// table with it. `belege` gathers such rows by table and chart while they are kept apart; verluste()
// then counts, per table, those whose chart the new file's Person holds.
class Kartenlose {
public:
    explicit Kartenlose(size_t tabellen) : karten_(tabellen) {}
    // A row of table t went to `p`; `kartentabelle`: t is one Speicherungen judges; `st`: what the
    // pages say of t (a whole index of t that does not name the row says it was deleted).
    void belege(Platz p, int t, bool kartentabelle, const Baumstand& st, std::optional<qint64> karte) {
        if (p == Platz::Fundbuero && t >= 0 && kartentabelle && !st.lebende && karte)
            karten_[static_cast<size_t>(t)].push_back(*karte);
    }
    // For each table, how many of its rows kept apart are of charts `ziel` holds in Person.
    std::vector<qint64> verluste(const Verbindung& ziel) const;

private:
    std::vector<std::vector<qint64>> karten_;
};

}  // namespace morvalen::wartung::rettung
