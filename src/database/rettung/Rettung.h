#pragma once
// The last step of a repair: a database file with damaged pages that neither a rebuild of its
// indexes nor a full copy gets through is copied as far as it can be read. Every table is read
// in the order of its row ids; where a read meets a damaged page, the next readable row is
// sought and the copy goes on from there. The leaves that a damaged root or interior page hides
// from SQLite are then read from the file page by page, so one bad page costs the rows on that
// page and no more. The program's own tables, indexes, views and triggers take the program's
// definition (that of the shipped file); the others come from the file's own schema text. A
// column of the user's own in a program's table comes along with its name, type and values
// after the program's columns; what of the user's the new file still does not take (such a
// column that cannot be added so, an index, view or trigger that no longer compiles) is left out
// and named.
// A schema row the damage bent (its fields do not agree) is left out alone; a program's table
// whose row is lost, or whose root page another table claims or its rows do not fit, finds its
// root among the pages no tree takes.
// Every tree is followed on its own before anything is copied: a leaf that two trees reach, or
// whose rows do not fit the table whose tree reaches it (the number of their values, their
// storage classes against the columns' types), belongs to the table its rows fit or to none; its
// rows never enter another table, and a table whose tree reached such a leaf is read from its
// pages, never through SQLite.
// A row on a leaf outside every tree, or on a leaf of the free list, becomes a live row only
// where whole trees vouch for it: a whole index names it, or (for the program's chart tables)
// another table holds its chart in its tree (Planet or Häuser rows for a Person row, the Person
// row or a whole index of Person for Planet, Aspekt, Häuser and Verteilung rows). A freed page
// still holding deleted rows looks like a leaf cut off its tree, and the free list that would
// tell them apart can itself be bent. The rows nothing vouches for go into a table of their own,
// "lost_and_found", where the user can look at them; only those on the leaves of a free list that
// names no page of a tree, no leaf whose rows are live and no leaf of the shape of a damaged tree
// that no whole index covers are left behind as deleted. A row whose values run over overflow
// pages in doubt (their chain breaks off, or shares a page with another chain, a tree or the free
// list) is never taken as whole: it goes into lost_and_found and is named (Zerrissen).
// Every row, whichever way it was read, passes one gate before it is written: each whole index of
// its table must hold it with exactly its values. A row one holds otherwise (a page from an older
// state of the file, a value the damage changed), or no longer names while it reads whole (a
// deleted row back), or does not name while another does (the indexes disagree whether the file
// held it; an entry on an index leaf the damage cut off the index's tree still names it), goes
// into lost_and_found with what the index holds beside it, and is named. A row a shipped table
// takes from the shipped file passes the same gate; so does a shipped row a settings table may
// take after the copy, and one a whole index holds otherwise is never taken
// (Rettungsweise::vorlage_spaeter). Every read is bounded, so the copy ends in a time bounded by
// the file's size, whatever its pages hold.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "database/rettung/Aufraeumen.h"

namespace morvalen::wartung {

// What the copy of one table could not take over.
struct Tabellenverlust {
    QString tabelle;
    qint64 gerettet = 0;
    // Rows of the damaged table that are missing in the copy; -1 when the damaged file cannot
    // say how many rows the table held (neither the table nor any of its indexes can be counted).
    qint64 verloren = 0;
    // How many rows the damaged file says the table held; -1 when it cannot say.
    qint64 vorher = -1;
    // The table of the rows of unknown status: `gerettet` of them are in it.
    bool unbekannt = false;
    // Rows taken from the shipped file: counted in `gerettet` where they make up for what a
    // damaged page of a shipped table held (places, ephemeris), not where a settings table the
    // program needs, left empty by the repair, takes the shipped file's rows.
    qint64 aus_vorlage = 0;
};

// What the user made that the new file does not take: a column of their own in one of the
// program's tables that cannot be added there with its name and type, and an index, view or
// trigger that cannot be made again there (it needs such a column, or no longer compiles). Their
// rows stay; the damaged file, kept beside the new one, still holds the definitions.
struct Weggelassen {
    QString art;      // "column", "index", "view" or "trigger"
    QString name;     // a column as "Table.Column"
    QString tabelle;  // the table of an index or trigger
};

// A row the copy did not write into its table: its values run over overflow pages that the damage
// broke, or that another row's chain, a tree or the free list reaches as well (Kette); a whole
// index of its table holds its row id with other values (anders: a page from an older state of the
// file, or values the damage changed); or no whole index names it while one of every row of the
// table could be read (ungenannt: a deleted row, an earlier save of a chart's rows); or one whole
// index holds it as it is while another does not name it (uneins: the indexes disagree on whether
// the file held it). It went into
// `fundtabelle` (lost_and_found) with what could be read of it and what the indexes hold for it,
// and what the indexes name counts as lost from its table. A cell of zeros (Nullen) holds no row:
// it is only named.
struct Zerrissen {
    QString tabelle;
    qint64 id = 0;
    // Its value of a column Name: as a whole index holds it for its row id, else as far as it could
    // be read.
    QString name;
    quint32 seite = 0;  // the leaf of the damaged file it was found on
    QString fundtabelle;
    enum class Grund { Kette, anders, ungenannt, uneins, Nullen } grund = Grund::Kette;
    // What the whole indexes hold for its row id ("Person_Typ_Name: 1, 'Karte 41'"); empty where none
    // names it.
    QString laut_Index = {};
};

struct Rettungsweise {
    // The rows a table of the shipped file lost on a damaged page are taken from `vorlage` (the
    // places and the ephemeris database, whose shipped rows the user does not edit one by one);
    // a shipped row the intact pages show deleted stays deleted.
    bool aus_Vorlage_ergaenzen = false;
    // Called now and then during the copy, so that a window can show it is alive. A false
    // answer (the user cancelled) stops the copy at once: it fails and `ziel` is removed.
    std::function<bool()> lebenszeichen;
    // The tables whose shipped rows a step after the copy may take where the copy left them short
    // (the settings of the horoscope database). Only the copy has the damaged file's whole indexes
    // at hand: each shipped row of such a table passes the gate here, and the ledger keeps those a
    // whole index holds otherwise (Hauptbuch::widerlegt) or shows deleted (Hauptbuch::geloescht)
    // for that step to leave out.
    std::function<bool(const QString& tabelle)> vorlage_spaeter;
};

namespace rettung {

struct Hauptbuch;

// Copies what can be read of `quelle` into the new file `ziel` (an existing `ziel` is replaced)
// and checks the copy. Rows under a damaged root or interior page are read from the leaf pages
// themselves; when SQLite cannot read the schema (page 1 damaged), it comes from the pages and,
// for what they no longer hold, from `vorlage` (the file as shipped; may be empty), whose
// definitions the program's own tables, indexes, views and triggers always take. What became of
// the rows is booked in `buch` (Hauptbuch.h; emptied first, and again where no copy is made): the
// tables that lost rows (or whose loss cannot be counted), what the user made that the copy left
// out, the rows it set apart. False with the reason in *fehler when no usable copy could be made:
// the schema itself is unreadable, the copy cannot be written, or the copy fails its check;
// `ziel` is then removed. A horoscope database's table Version is copied as it reads (the repair
// gives a copy without a readable version the one its tables show).
// The user version of the header goes along (the record of the steps the migration ran once);
// *version_gelesen says whether it could be read, else the copy has 0 there.
bool Rette_Lesbares(const QString& quelle, const QString& ziel, const QString& vorlage, Hauptbuch& buch,
                    QString* fehler, const Rettungsweise& weise = {}, bool* version_gelesen = nullptr);

}  // namespace rettung

// Whether a copy SQLite made of the damaged file `quelle` (VACUUM INTO, which copies every cell
// of every tree it reaches, and whose copy passed its check) holds every row the pages of
// `quelle` hold and no other: each table's tree reads whole, no page is reached from two trees or
// from a tree and the free list, each leaf a table's tree reaches fits that table (by the number
// of its values and their storage classes; `vorlage`, the shipped file, tells the columns the
// program's tables had from the start), every row a whole index names is on a leaf of its
// table's tree, every row of a tree passes the gate the copy of the pages applies (each whole
// index of its table holds it with exactly its values; a row an index holds otherwise or no longer
// names, from a page of an older state of the file or changed by the damage, SQLite copies as it
// reads it), no row of a tree runs over overflow pages in doubt (a chain that breaks off or shares
// a page: SQLite copies what they hold now), no leaf of a tree holds a cell it no longer counts or
// a cell of zeros, and no leaf outside every tree and the free list holds a row (a leaf cut off
// its tree by a lowered cell count or a bent child, which no check of the copy can see). One pass
// over the pages, the heartbeat going on; its no (or a file the pages cannot read) answers no.
// The compaction asks it too before it copies a file: SQLite's quick check does not hold a row
// against its indexes.
bool Kopie_haelt_alle_Zeilen(const QString& quelle, const QString& vorlage, const std::function<bool()>& lebenszeichen);

// Both answers at once, the pages read once: whether rows are missing (Zeilen_fehlen, the leaves
// judged by the forms of the tables `vorlage` gives, where it is given) and whether SQLite's copy
// of the file holds every row (Kopie_haelt_alle_Zeilen). A file SQLite or the page reader cannot
// open answers no to both.
struct Seitenbefund {
    bool zeilen_fehlen = true;
    bool kopie_haelt_alle = false;
};
Seitenbefund Pruefe_Seiten(const QString& quelle, const QString& vorlage, const std::function<bool()>& lebenszeichen);

// Whether the pages of `file` show rows missing from a table, or rows the trees and the indexes
// disagree on: a whole index names a row its table's tree does not hold, a table's tree does not
// read whole, a page is reached from two trees, or a row of a tree does not pass the gate or runs
// over overflow pages in doubt (see Kopie_haelt_alle_Zeilen). A rebuild of the indexes in place
// would then drop what the indexes still name, or write a key the row holds only by the damage
// (and with it the only evidence of the row's values: no damaged file is kept then). Read
// from the pages, the heartbeat going on (its no answers yes); a file SQLite or the page reader
// cannot open answers no.
bool Zeilen_fehlen(const QString& file, const std::function<bool()>& lebenszeichen);

// The lines of the repair's report on the lost charts, German or English: the first ones with
// kind, name and number ("RAD „Karte 41“ (Nr. 41)"), the others by their numbers.
QStringList Verlorenzeilen(const std::vector<Verlorenes_Horoskop>& verlorene, bool englisch);
// ... and on the rows moved for want of their chart: "Planet: 480 Zeilen".
QStringList Ohnezeilen(const std::vector<Ohne_Horoskop>& ohne, bool englisch);

// The lines of the repair's report on these charts: "„Karte 150“ (Nr. 0, Seite 17)".
QStringList Verschobenzeilen(const std::vector<Verschoben>& verschoben, bool englisch);

// The lines of the repair's report on the tables that lost rows, German or English:
// "Planet: 37 von 1200 Zeilen", "Aspekt: eine unbekannte Zahl von Zeilen (1500 gerettet)".
QStringList Verlustzeilen(const std::vector<Tabellenverlust>& verluste, bool englisch);

// The lines of the repair's report on the rows set apart as in doubt: "„Karte 222…“ (Nr. 222,
// Seite 773)" for a row with a name, "Planet: Nr. 5 (Seite 17)" for another.
QStringList Zerrissenzeilen(const std::vector<Zerrissen>& zerrissen, bool englisch);

// The lines naming what the copy left out, German or English: "Spalte Person.Extra",
// "index ix_extra (Person)".
QStringList Weggelassenzeilen(const std::vector<Weggelassen>& weggelassen, bool englisch);

// The lines of the repair's report on these charts, German or English: the first ones each with
// its kind, name and why it does not open ("RAD „Karte 1161“ (Nr. 1161): Ort „⏎München“,
// Deutschland nicht gefunden"), the others by their numbers.
QStringList Unoeffenbarzeilen(const std::vector<Unoeffenbar>& horoskope, bool englisch);

}  // namespace morvalen::wartung
