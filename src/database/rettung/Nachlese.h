#pragma once
// The repair's step after the copy through SQLite: the rows of the leaves SQLite could not reach,
// read again from the pages and carried where the rules (Urteil.h) put them. It runs in phases, and
// their order is part of the policy: a row id a tree holds stays its row, so each tree's own rows
// come first; a reading outside every tree is weighed before one on the free list, never after it;
// a leaf two tables' forms fit as well is judged only once every reading that could stand against
// its rows is known; a row whose chart vouches for it waits until the chart's saves are told; and
// what the free list holds beyond that is deleted or kept apart only once it is known whether the
// list named a live leaf. One leaf's rows are held at a time, whatever the file's size.

#include <sqlite3.h>

#include <QHash>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "database/rettung/Befund.h"
#include "database/rettung/Hauptbuch.h"
#include "database/rettung/Lesen.h"
#include "database/rettung/Rettung.h"
#include "database/rettung/Schreiben.h"
#include "database/rettung/Urteil.h"

namespace morvalen::wartung::rettung {

class Nachlese {
public:
    // What the repair lends to this step: the damaged file's pages, the new file, its tables as
    // the trees showed them, and where what becomes of the rows is booked.
    struct Stand {
        Seiten& seiten;
        Verbindung& ziel;
        const std::vector<Schemazeile>& schema;
        // The tables of the schema as their trees showed them.
        Tabellenbefund& befund;
        bool orte;
        // The tables read with gaps (a deque: a table added keeps the others' addresses), and the
        // rows the copy through SQLite took of each table it read whole (names in lower case).
        std::deque<Lueckenhaft>& lueckenhaft;
        const QHash<QString, qint64>& kopiert;
        std::optional<Fundtabelle>& funde;
        Hauptbuch& buch;
        const std::function<bool()>& herz;
        // The rules of the whole indexes, made when a row first needs them.
        std::function<Indexregeln&()> regeln;
    };

    Nachlese(const Stand& stand, QString* fehler);

    // The one way a row goes into table t of the new file, from SQLite's copy as from the pages
    // (found on page nr; 0 unknown): the gate (Indexregeln::spruch) first. A row the table's whole
    // indexes hold as it is, or one of a table without a whole index, is written (gerettet counts
    // it where it is new); any other goes to lost_and_found, named in the ledger. False when the
    // new file refuses a row.
    bool schreibe(size_t t, quint32 nr, Blattzeile& z, qint64& gerettet, Eingang& e);

    // Takes the rows of the leaves SQLite could not reach into the tables with gaps, phase by
    // phase; false when the new file refuses a row or the heartbeat says no.
    bool lies_nach();

private:
    // ---- The phases, in their order ----
    bool nimm_Baeume();
    bool nimm_Ungezaehlte();
    bool nimm_Verwaiste();
    bool nimm_Freie();
    bool sammle_Lesarten();
    bool urteile_Strittige();
    bool nimm_lebende_Speicherungen();
    bool nimm_andere_Speicherungen();
    bool nimm_Listenrest();
    bool nimm_strittigen_Listenrest();
    void schliesse_Konten();
    bool vermerke_Indexe();

    // ---- What the phases share ----
    // A leaf read again, and the table chosen for it (-1: none); `ungezaehlt`: the cells of a tree's
    // leaf past its count (Seiten::ungezaehlte), not its counted ones.
    struct Blatt {
        quint32 nr;
        int wer;
        bool ungezaehlt = false;
    };
    // A leaf two tables' forms fit as well, or one its tree's table disowned: its rows are judged
    // one by one once all such leaves have been read.
    struct Strittig {
        quint32 nr;
        bool frei;
        int ausser;  // the table whose tree reached it and disowned it
    };

    bool lebe() const { return s_.herz(); }
    bool abbrechen() const;
    Indexregeln& regeln() const { return s_.regeln(); }
    Fundtabelle& funde();
    const QString& name(int t) const { return s_.befund.namen[t]; }
    QString namen_von(const std::vector<int>& tabellen) const;

    Lueckenhaft* luecke_von(size_t i);
    Platz ort(Zeugnis zg, bool auf_Liste, std::optional<bool> geglaubt, const Blattzeile& z) const;
    bool setze(Platz p, int wer, quint32 nr, Blattzeile& z, const QString& passt, bool& neu);
    bool lebend(int wer, quint32 nr, Blattzeile& z, bool& neu, bool& abgewiesen);
    bool verdraengt(size_t t, quint32 nr, Blattzeile& z, Eingang& e);
    bool unbekannt(const QString& passt, quint32 nr, Blattzeile z);
    bool verwirf(size_t t, quint32 nr, Blattzeile z, Zerrissen::Grund grund);
    Anwaerter::Baum im_Baum(size_t t, const Blattzeile& z);
    Urteil befinde(size_t k, const Blattzeile& z);
    void lies(const Blatt& b);
    void nimm_Karten(const Blatt& b, bool frei);
    template <class F>
    bool je_Kartenblatt(bool auf_Liste, F&& je_Zeile);
    std::optional<bool> liste_fuer(const std::vector<const Baumstand*>& tabellen) const;
    bool setze_ungezeugt(int wer, quint32 nr, Blattzeile& z, const QString& passt, bool geglaubt);

    Stand s_;
    QString* const fehler_;
    // Which rows their chart vouches for are of its live save, and what whole trees vouch for.
    Speicherungen speicherungen_;
    Buergschaft buergschaft_;
    // Per table: how its rows are written, its account of gaps, and the pages whose rows became
    // its live rows (they count as its intact leaves).
    std::vector<std::unique_ptr<Zeileneinfueger>> einfueger_;
    std::vector<Lueckenhaft*> luecke_;
    std::vector<std::vector<quint32>> dazu_seiten_;
    // The leaf in hand: its rows, and which of them their chart's Person row vouches for.
    std::vector<Blattzeile> zeilen_;
    std::vector<char> karte_;
    // The leaves with rows whose chart vouches for them: outside every tree, on the free list.
    std::vector<Blatt> mit_Karte_[2];
    // The rows of chart tables kept apart whose chart may yet be placed.
    Kartenlose kartenlose_;
    // The disputed leaves; those before strittig_verwaist_ lie outside every tree.
    std::vector<Strittig> strittig_;
    size_t strittig_verwaist_ = 0;
    // The free list's leaves, the table chosen for each, and whether the list named a live leaf.
    std::vector<quint32> frei_;
    std::vector<Wahl> frei_wer_;
    bool liste_nennt_Lebende_ = false;
    // The readings of disputed rows a table's whole indexes name, and each disputed leaf's
    // candidate tables.
    Lesarten lesarten_;
    std::vector<std::vector<Anwaerter>> anwaerter_von_;
    // The rows set apart into lost_and_found so far: by table and row id, with their values
    // hashed (one reading is set apart once, whichever path met it), and the row id each got there
    // (for what the indexes hold, written beside it at the end).
    std::set<std::tuple<size_t, sqlite3_int64, size_t>> verworfen_;
    struct Fundzeile {
        size_t eintrag;  // in the ledger's list of rows set apart
        size_t tabelle;
        sqlite3_int64 zeile;  // in lost_and_found
    };
    std::vector<Fundzeile> fundzeilen_;
    // For each table, how im_Baum() reads a row of it in the new file: the statement, and the
    // columns (of the file's layout) it reads after the row id.
    struct Vergleich {
        std::unique_ptr<Vorbereitete_Anweisung> a;
        std::vector<int> spalten;
    };
    std::vector<std::optional<Vergleich>> vergleich_;
};

}  // namespace morvalen::wartung::rettung
