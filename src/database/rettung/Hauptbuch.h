#pragma once
// The repair's ledger: what became of the damaged file's rows, booked by the steps that decide it
// (the judgement of each row found off its tree, the copy of each tree, the writing of the new
// file and the steps that clean it up after), table by table. The report is made from it alone:
// a loss that is not booked here is not in the report, and the report says that all of a file's
// content was copied only where nothing lost, kept apart, moved or left out is booked.

#include <QString>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "database/rettung/Aufraeumen.h"
#include "database/rettung/Rettung.h"

namespace morvalen::wartung::rettung {

struct Hauptbuch {
    // What became of one table's rows.
    struct Konto {
        QString tabelle;
        // Rows of the damaged file the new file's table holds (placed).
        qint64 gesetzt = 0;
        // How many rows the damaged file held live, as a whole index or its whole tree counts them;
        // none when nothing counts them.
        std::optional<qint64> vorher;
        // Rows found again off the table's tree that its tree holds already (dropped as copies).
        qint64 kopien = 0;
        // Rows kept apart in lost_and_found that can be of this table only: lost to it.
        qint64 abseits = 0;
        // Rows a damaged page of a shipped table held, taken from the shipped file (counted as
        // placed), and rows of a settings table the repair left empty, taken from it (not counted
        // so: none of them is a row of the damaged file).
        qint64 aus_vorlage = 0;
        qint64 nachgefuellt = 0;
        // Rows written without a whole index to hold them against (the table has none that reads):
        // only its tree, or the charts that vouch for them, stood for them.
        qint64 ohne_Index = 0;

        // How many rows it held: as counted, and no fewer than those placed and kept apart as its
        // own; none when unknown.
        std::optional<qint64> gezaehlt() const;
        // Rows it lost: what it held against what it holds now; -1 when unknown.
        qint64 verloren() const;
    };
    std::vector<Konto> konten;

    // lost_and_found, where rows went there, and the rows of unknown status there by the tables
    // each may be of ("Planet, Aspekt"; empty: none fits).
    QString fundtabelle;
    std::map<QString, qint64> fundbuero;
    // Rows not taken as whole (their overflow pages in doubt), charts numbered below 1 moved out
    // of Person, charts lost as the damaged file's indexes name them, and rows of charts no longer
    // there moved out of their tables: each named in the report.
    std::vector<Zerrissen> zerrissen;
    std::vector<Verschoben> verschoben;
    std::vector<Verlorenes_Horoskop> verlorene;
    std::vector<Ohne_Horoskop> ohne;
    QString ohne_fundtabelle;  // where those went
    // What the user made that the new file does not take.
    std::vector<Weggelassen> weggelassen;
    // The counters of the sequence table the new file did not take as the damaged file held them
    // (setze_Zaehler): above every number the program gives (or no number at all), or below a
    // number a row of the table has or had; each now stands at the table's highest number.
    struct Zaehler {
        QString tabelle;
        QString vorher;  // as the damaged file held it
        qint64 nachher = 0;
        bool zu_hoch = false;
    };
    std::vector<Zaehler> zaehler;
    // The row ids of the shipped file's rows, by table (Rettungsweise::vorlage_spaeter), that a
    // whole index of the damaged file holds with other values: the user changed that row, and the
    // shipped one would undo the change. No step takes them from the shipped file; the row counts
    // as lost (a reading of it the copy set apart stays in lost_and_found).
    std::map<QString, std::set<qint64>> widerlegt;
    // ... and those no whole index of the damaged file names while every entry of one was read:
    // the user deleted that row, and a step that fills the table would bring it back. Only a
    // settings table the program cannot do without takes them, where the damaged file held none
    // of the shipped rows (it would stay empty without them).
    std::map<QString, std::set<qint64>> geloescht;

    // The account of a table, opened where it has none yet; finde(): none where it has none.
    Konto& konto(const QString& tabelle);
    const Konto* finde(const QString& tabelle) const;
    // The rows of unknown status in lost_and_found.
    qint64 unbekannte() const;
    // The tables that lost rows or took rows from the shipped file, and lost_and_found with the
    // rows of unknown status, as the callers of Rette_Lesbares read them.
    std::vector<Tabellenverlust> verluste() const;
    // Whether the ledger books nothing but rows placed: no loss, nothing kept apart, moved or
    // left out, nothing taken from the shipped file, no counter set otherwise.
    bool ohne_Verlust() const;
};

// The repair's report on one database copied into a new file, German or English: `art` the kind
// of database ("Horoskop" / "horoscope"), `defekt` where the damaged file is kept. `ganz`: whether
// every row read held what it should (false where the copy took its version from its tables).
QString Rettungsbericht(const Hauptbuch& buch, bool englisch, const QString& art, const QString& file,
                        const QString& defekt, bool ganz);

}  // namespace morvalen::wartung::rettung
