#pragma once
// The last step of a repair: a database file with damaged pages that neither a rebuild of its
// indexes nor a full copy gets through is copied as far as it can be read. Every table is read
// in the order of its row ids; where a read meets a damaged page, the next readable row is
// sought and the copy goes on from there. The leaves that a damaged root or interior page hides
// from SQLite are then read from the file page by page, so one bad page costs the rows on that
// page and no more. The program's own tables, indexes, views and triggers take the program's
// definition (that of the shipped file); the others come from the file's own schema text, and
// what of the user's the new file does not take (a column of their own in a program's table, an
// index, view or trigger that needs one) is left out and named.
// A schema row the damage bent (its fields do not agree) is left out alone; a program's table
// whose row is lost, or whose root page another table claims or its rows do not fit, finds its
// root among the pages no tree takes.
// Rows on leaves outside every tree whose status the pages cannot tell (a freed page still
// holding deleted rows looks like a leaf cut off its tree) become live rows only where another
// of the program's chart tables holds the same chart in a tree (Planet or Häuser rows for a
// Person row, the Person row for Planet and Aspekt rows); the others go into a table of their
// own, "lost_and_found", where the user can look at them. A free list that names a page whose
// rows a whole index or another table vouches for is not believed; one that names a leaf of the
// shape of a damaged tree no whole index covers tells nothing of that tree (one bent entry of a
// list whole in chain and count names a live leaf and drops a freed one): its leaves of that
// shape are read as well, and no leaf outside every tree is live by the list alone. Every read is
// bounded, so the copy ends in a time bounded by the file's size, whatever its pages hold.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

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
    // Rows (counted in `gerettet`) taken from the shipped file.
    qint64 aus_vorlage = 0;
};

// What the user made that the new file does not take: a column of their own in one of the
// program's tables (which take the program's definition), and an index, view or trigger that
// cannot be made again there (it needs such a column, or no longer compiles). Their rows stay;
// the damaged file, kept beside the new one, still holds the definitions.
struct Weggelassen {
    QString art;      // "column", "index", "view" or "trigger"
    QString name;     // a column as "Table.Column"
    QString tabelle;  // the table of an index or trigger
};

struct Rettungsweise {
    // The rows a table of the shipped file lost on a damaged page are taken from `vorlage` (the
    // places and the ephemeris database, whose shipped rows the user does not edit one by one);
    // a shipped row the intact pages show deleted stays deleted.
    bool aus_Vorlage_ergaenzen = false;
    // Called now and then during the copy, so that a window can show it is alive. A false
    // answer (the user cancelled) stops the copy at once: it fails and `ziel` is removed.
    std::function<bool()> lebenszeichen;
};

// Copies what can be read of `quelle` into the new file `ziel` (an existing `ziel` is replaced)
// and checks the copy. Rows under a damaged root or interior page are read from the leaf pages
// themselves; when SQLite cannot read the schema (page 1 damaged), it comes from the pages and,
// for what they no longer hold, from `vorlage` (the file as shipped; may be empty), whose
// definitions the program's own tables, indexes, views and triggers always take. `verluste`
// receives the tables that lost rows (or whose loss cannot be counted). False with the reason in
// *fehler when no usable copy could be made: the schema itself is unreadable, the copy cannot be
// written, or the copy fails its check; `ziel` is then removed. A horoscope database's table
// Version is copied as it reads (the repair gives a copy without a readable version the one its
// tables show).
// The user version of the header goes along (the record of the steps the migration ran once);
// *version_gelesen says whether it could be read, else the copy has 0 there. *weggelassen
// receives what the user made that the copy left out.
bool Rette_Lesbares(const QString& quelle, const QString& ziel, const QString& vorlage,
                    std::vector<Tabellenverlust>& verluste, QString* fehler, const Rettungsweise& weise = {},
                    bool* version_gelesen = nullptr, std::vector<Weggelassen>* weggelassen = nullptr);

// Whether a copy SQLite made of the damaged file `quelle` (it reads every tree it still finds)
// holds every row the pages of `quelle` hold: each table's tree reads whole and the copy has as
// many rows as its leaves, and no leaf outside every tree and the free list holds a row (a leaf
// cut off its tree by a lowered cell count or a bent child, which no check of the copy can see).
// One pass over the pages, the heartbeat going on; its no (or a file the pages cannot read)
// answers no.
bool Kopie_haelt_alle_Zeilen(const QString& quelle, const QString& kopie, const std::function<bool()>& lebenszeichen);

// A chart the repair moved out of Person: its number below 1 (a garbled row id), so that no
// chart of it opens.
struct Verschoben {
    qint64 id = 0;
    QString name;
    quint32 seite = 0;    // the page of the damaged file it was found on; 0 when not found
    QString fundtabelle;  // the table it went to
};

// Moves the rows of Person numbered below 1 in the copy `kopie` of the damaged file `quelle`
// into lost_and_found (a table of that form that is there already takes them after its rows),
// with the page of `quelle` each was found on, its number and its values. False with the reason
// when the copy cannot be written or the heartbeat said no.
bool Verschiebe_Horoskope_unter_1(const QString& quelle, const QString& kopie, std::vector<Verschoben>& verschoben,
                                  QString* fehler, const std::function<bool()>& lebenszeichen);

// The lines of the repair's report on these charts: "„Karte 150“ (Nr. 0, Seite 17)".
QStringList Verschobenzeilen(const std::vector<Verschoben>& verschoben, bool englisch);

// The lines of the repair's report on the tables that lost rows, German or English:
// "Planet: 37 von 1200 Zeilen", "Aspekt: eine unbekannte Zahl von Zeilen (1500 gerettet)".
QStringList Verlustzeilen(const std::vector<Tabellenverlust>& verluste, bool englisch);

// The lines naming what the copy left out, German or English: "Spalte Person.Extra",
// "index ix_extra (Person)".
QStringList Weggelassenzeilen(const std::vector<Weggelassen>& weggelassen, bool englisch);

// A chart the repair kept that the program cannot open, as its load would fail: its kind is none
// of the file's, a combin's place holds no coordinates, or its place is found neither by its
// number nor by its name and country in the places database.
struct Unoeffenbar {
    enum class Grund { Art, Koordinaten, Ort };
    qint64 id = 0;
    QString name;
    QString art;  // the kind's short code; empty when the kind is none of the file's
    Grund grund = Grund::Ort;
    qint64 typ = 0;
    QString ort, land;
};

// The charts of the horoscope database `horos` that the program cannot open with the places
// database `orte`, in the order of their numbers: one statement over all charts, and a lookup by
// name for the few whose place number names no place. False with the reason when the files
// cannot be read or the heartbeat said no.
bool Unoeffenbare_Horoskope(const QString& horos, const QString& orte, std::vector<Unoeffenbar>& horoskope,
                            QString* fehler);

// The lines of the repair's report on these charts, German or English: the first ones each with
// its kind, name and why it does not open ("RAD „Karte 1161“ (Nr. 1161): Ort „⏎München“,
// Deutschland nicht gefunden"), the others by their numbers.
QStringList Unoeffenbarzeilen(const std::vector<Unoeffenbar>& horoskope, bool englisch);

}  // namespace morvalen::wartung
