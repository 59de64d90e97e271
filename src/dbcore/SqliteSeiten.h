#pragma once
// A reader of a SQLite database file page by page, for files SQLite itself can no longer read
// whole: it follows a tree from its root as far as its pages hold, finds the table leaves no tree
// reaches and reads the rows of a leaf. Nothing read from the file is trusted: every read is
// clamped to the file, every page is checked before use, every page is taken by at most one
// tree, and no overflow chain visits a page twice, so each call ends after a number of steps
// bounded by the file's size, whatever the pages hold.
#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace morvalen::db {

class SqliteSeiten {
public:
    // One value of a row as the file stores it.
    struct Wert {
        int typ = SQLITE_NULL;
        sqlite3_int64 i = 0;
        double r = 0;
        QByteArray b;  // text (UTF-8) or blob
    };
    struct Zeile {
        sqlite3_int64 rowid = 0;
        std::vector<Wert> werte;
    };
    // What a walk down one tree found.
    struct Baum {
        std::vector<quint32> blaetter;  // its table leaves
        qint64 eintraege = 0;           // cells of its leaves (and, for an index, of its interior pages)
        bool vollstaendig = true;       // every page of it was readable
        // For an index: the row id each entry points to, as far as its entries can be read.
        std::vector<sqlite3_int64> zeilen_ids;
    };

    explicit SqliteSeiten(const QString& file);
    // For the tests: the bytes of a file.
    explicit SqliteSeiten(QByteArray daten);

    // A page size was found: from the header, else from the pages themselves.
    bool ok() const { return groesse_ > 0; }
    // The first 100 bytes read as a file header: its page size and free list can be believed.
    bool kopf_heil() const { return kopf_heil_; }
    int groesse() const { return groesse_; }
    quint32 anzahl() const { return anzahl_; }
    // The header's user version and application id, when the header is whole.
    std::optional<qint32> benutzerversion() const;
    std::optional<qint32> anwendungskennung() const;

    // Follows a tree from its root; every page it uses is marked as taken.
    Baum gehe(quint32 wurzel);
    // The leaves of a tree that has been followed already (its pages are taken).
    std::vector<quint32> gehe_noch_einmal(quint32 wurzel);
    // Marks the pages of the free list as taken, as far as an intact header names it.
    void markiere_Freiliste();
    void markiere(quint32 nr);
    // Table leaves that no tree reaches, in page order.
    std::vector<quint32> verwaiste() const;
    // The rows of a table leaf that can be read whole; a cell that is not is left out.
    std::vector<Zeile> zeilen(quint32 nr) const;

    // The row ids a table leaf answers for in its tree, as the keys of the interior pages above it
    // say: above the key left of it (unter) up to the key right of it (ober), climbing where it
    // hangs first or last under its parent. A bound that no interior page names is missing: the
    // leaf is the tree's first or last, or the page above is damaged. `spitze` is the page the
    // climb ended at. A page counts as a leaf's parent only when no other page names it as a child.
    struct Grenzen {
        std::optional<sqlite3_int64> unter, ober;
        quint32 spitze = 0;
    };
    Grenzen grenzen(quint32 blatt) const;

private:
    struct Zelle {
        qint64 laenge = 0, lokal = 0;
        qsizetype anfang = 0;
        quint32 ueberlauf = 0;
        qint64 rowid = 0;
    };

    int u8(qsizetype i) const { return i >= 0 && i < d_.size() ? static_cast<quint8>(d_.at(i)) : 0; }
    int be16(qsizetype i) const { return (u8(i) << 8) | u8(i + 1); }
    quint32 be32(qsizetype i) const {
        return (quint32(u8(i)) << 24) | (quint32(u8(i + 1)) << 16) | (quint32(u8(i + 2)) << 8) | u8(i + 3);
    }
    qsizetype lage(quint32 nr) const { return static_cast<qsizetype>(nr - 1) * groesse_; }
    qsizetype kopf(quint32 nr) const { return lage(nr) + (nr == 1 ? 100 : 0); }
    int typ(quint32 nr) const { return u8(kopf(nr)); }
    qsizetype zelle(quint32 nr, int k) const;
    bool gueltig(quint32 nr) const;
    bool lies_Zelle(quint32 nr, int k, Zelle& z) const;
    void markiere_Ueberlauf(quint32 nr, int k);
    // The payload of a cell, its overflow pages included; an overflow page read before in the
    // current round (gelesen_) is refused, and the pages read are stamped with the round.
    bool nutzlast(quint32 nr, int k, Zelle& z, QByteArray& p) const;
    static bool datensatz(const QByteArray& p, std::vector<Wert>& werte);
    void bestimme_Groesse();
    void init();

    QByteArray d_;
    int groesse_ = 0, nutzbar_ = 0;
    quint32 anzahl_ = 0;
    bool kopf_heil_ = false;
    std::vector<char> benutzt_;
    // Overflow pages read in the current round of zeilen(): an overflow page belongs to one
    // cell, so a chain that comes back to a page read before is damaged.
    mutable std::vector<quint32> gelesen_;
    mutable quint32 runde_ = 0;
    // The table interior page that names each page as its child (0 none, kMehrere more than one),
    // read at the first call of grenzen().
    static constexpr quint32 kMehrere = 0xffffffff;
    mutable std::vector<quint32> eltern_;
};

}  // namespace morvalen::db
