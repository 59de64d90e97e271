#pragma once
// A reader of a SQLite database file page by page, for files SQLite itself can no longer read
// whole: it follows a tree from its root as far as its pages hold (on its own, so that a page two
// trees reach is seen by both, or taking each page for one tree only), finds the table leaves no
// tree reaches and reads the rows of a leaf. Nothing read from the file is trusted: every read is
// clamped to the file, every page is checked before use, no walk visits a page twice, and no
// overflow chain visits a page twice, so each call ends after a number of steps bounded by the
// file's size, whatever the pages hold. The file is mapped, not read into memory,
// and a heartbeat is called every few dozen pages; its no stops every walk at once.
#include <sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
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
        // Its values run over overflow pages (ueberlauf), and these are in doubt (zerrissen): the
        // chain breaks off or runs on too long, comes back to a page, runs into a page that reads as
        // a b-tree page or stands on the free list, or reaches a page that another cell's chain
        // reaches as well, or one of its pages is zeros all through where a text runs (a page the
        // disk never wrote). What it holds there may be another row's, or nothing.
        bool ueberlauf = false, zerrissen = false;
    };
    // The overflow chains of the cells of one page: whether one runs over overflow pages at all,
    // and whether every one of them holds (see Zeile::zerrissen).
    struct Ueberlaufstand {
        bool hat = false, heil = true;
    };
    // What a walk down one tree found.
    struct Baum {
        std::vector<quint32> blaetter;  // its table leaves
        qint64 eintraege = 0;           // cells of its leaves (and, for an index, of its interior pages)
        bool vollstaendig = true;       // every page of it was readable
        // For an index walked with its row ids: the row id each entry points to, as far as its
        // entries can be read.
        std::vector<sqlite3_int64> zeilen_ids;
        // folge(): every page the walk reached, and those it met taken already (by the schema's
        // tree, say), which it did not follow.
        std::vector<quint32> seiten = {}, genommene = {};
    };
    // The storage classes (SQLITE_INTEGER ...) of the values of the rows of a leaf, row after row:
    // the values of row i are typen[ende[i - 1]] up to typen[ende[i]].
    struct Klassen {
        std::vector<char> typen;
        std::vector<quint32> ende;
        size_t zeilen() const { return ende.size(); }
        size_t anfang(size_t i) const { return i == 0 ? 0 : ende[i - 1]; }
    };

    explicit SqliteSeiten(const QString& file, std::function<bool()> lebenszeichen = {});
    // For the tests: the bytes of a file.
    explicit SqliteSeiten(QByteArray daten, std::function<bool()> lebenszeichen = {});
    SqliteSeiten(const SqliteSeiten&) = delete;
    SqliteSeiten& operator=(const SqliteSeiten&) = delete;

    // A page size was found: from the header when the pages bear it out, else from the pages.
    bool ok() const { return groesse_ > 0; }
    // The first 100 bytes read as a file header whose page size the pages bear out.
    bool kopf_heil() const { return kopf_heil_; }
    // After markiere_Freiliste: the header's free list was followed whole (every trunk and leaf
    // a page of the file outside every tree, named once, the chain ending), as many pages found
    // on it as the header counts, and no page outside the trees and the list reads as a trunk of
    // another. Even then a leaf outside every tree may be a freed one: a list whose entries of
    // freed leaves were dropped with its counts holds together as well.
    bool freiliste_heil() const { return freiliste_heil_; }
    // The heartbeat said no: every walk since has stopped early.
    bool abgebrochen() const { return abgebrochen_; }
    int groesse() const { return groesse_; }
    // The text encoding the pages' texts are read in (1 UTF-8, 2 UTF-16le, 3 UTF-16be): the
    // header's where the schema's texts on page 1 bear it out, else the one they are written in.
    // Texts are handed on in UTF-8 whatever it is.
    int kodierung() const { return kodierung_; }
    quint32 anzahl() const { return anzahl_; }
    // The header's user version and application id, when the header is whole.
    std::optional<qint32> benutzerversion() const;
    std::optional<qint32> anwendungskennung() const;

    // Follows a tree from its root; every page it uses is marked as taken. With `ids` an index
    // tree's entries are read for the row ids they point to.
    Baum gehe(quint32 wurzel, bool ids = false);
    // Follows a tree from its root on its own and takes none of its pages: a page another tree
    // reaches as well is followed all the same (it is a page reached twice, which the caller
    // judges), a page taken already is not. `seiten` of the result lists the pages it reached.
    Baum folge(quint32 wurzel, bool ids = false);
    // Takes the pages of a tree that folge() reached (and the overflow pages of their cells); the
    // heartbeat's no stops it.
    void nimm(const std::vector<quint32>& seiten);
    // One page's worth of work done elsewhere: now and then the heartbeat; false once it has said no.
    bool lebt() const { return schlag(); }
    // The pages the header's free list names, when it holds together in chain and count (trees
    // are not looked at); none when it does not.
    std::vector<quint32> freiliste() const;
    // The leaves of a tree that has been followed already (its pages are taken).
    std::vector<quint32> gehe_noch_einmal(quint32 wurzel);
    // Marks the pages of the free list as taken, when an intact header names one that holds
    // together (its chain and its count); one that does not is ignored. freiliste_heil then says
    // whether it accounts for the file.
    void markiere_Freiliste();
    // The table leaves of the free list markiere_Freiliste took (the whole list, believed).
    std::vector<quint32> freie_Blaetter() const;
    void markiere(quint32 nr);
    // Table pages (interior or leaf) that no tree has taken and no interior page names as its
    // child, in page order: the roots of trees whose schema row is lost, and leaves cut off
    // their tree.
    std::vector<quint32> wurzellose() const;
    // The kind of a page (5 table interior, 13 table leaf, 2 index interior, 10 index leaf); 0
    // when it does not read as a b-tree page.
    int seitenart(quint32 nr) const { return gueltig(nr) ? typ(nr) : 0; }
    // The first table leaf below a table page, down the leftmost children; none when a page on
    // the way is not a table page.
    std::optional<quint32> erstes_Blatt(quint32 nr) const;
    // Table leaves that no tree reaches, in page order.
    std::vector<quint32> verwaiste() const;
    // Index leaves that no tree reaches (cut off their tree, or freed), in page order.
    std::vector<quint32> lose_Indexblaetter() const;
    // The rows of a table leaf that can be read whole; a cell that is not is left out. With
    // `mit_Zerrissenen` a cell whose overflow chain breaks off before its payload ends is given as
    // well, marked zerrissen, with the values read whole before the break (a text or blob the break
    // cuts, as far as it was read).
    std::vector<Zeile> zeilen(quint32 nr, bool mit_Zerrissenen = false) const;
    // The rows of the cells a table leaf no longer counts: where its count of cells was lowered,
    // the cell pointers past the count still name cells that stand whole in its cell area, clear
    // of the cells it counts, of its free blocks and of each other. A pointer a deletion left
    // there names a cell whose bytes became free space or were taken by a cell counted since:
    // none of these.
    // (*genommen: the stretches of the cell area its counted cells, its free blocks and these
    // cells take.)
    std::vector<Zeile> ungezaehlte(quint32 nr, std::vector<std::pair<qint64, qint64>>* genommen = nullptr) const;
    // The bytes of a table leaf's cell area that neither a cell it counts, nor one ungezaehlte()
    // reads, nor a free block holds, beyond the fragments its header counts: what the page's own
    // structure shows of cells it no longer counts and that cannot be read. 0 on a sound page.
    int unerklaert(quint32 nr) const;
    // The cells of a table leaf whose payload length and row id are both 0: cells of zeros, whose
    // record holds nothing (zeilen() gives none of them; SQLite reads each as a row 0).
    int nullzellen(quint32 nr) const;
    // The overflow chains of the cells of a b-tree page, read without their records (but for the
    // headers of those of a table leaf that run over overflow pages).
    Ueberlaufstand ueberlauf(quint32 nr) const;
    // The row ids of the cells of a table leaf, read without their records.
    void zeilen_ids(quint32 nr, std::vector<sqlite3_int64>& ids) const;
    // The row ids the entries of these index pages (of a tree folge() followed) point to.
    std::vector<sqlite3_int64> index_ids(const std::vector<quint32>& seiten) const;
    // The entries of these index pages as they can be read whole: the key's values, then the row
    // id (for an entry of an index on a table with row ids).
    std::vector<std::vector<Wert>> index_eintraege(const std::vector<quint32>& seiten) const;
    // The same of one index page, and the rows of a table leaf as zeilen() gives them, handed to
    // `je` one after the other in one buffer: for a pass over every entry and row of a large file.
    void je_Indexeintrag(quint32 nr, const std::function<void(const std::vector<Wert>&)>& je) const;
    void je_Zeile(quint32 nr, const std::function<void(const Zeile&)>& je) const;
    // The number of cells of a b-tree page; 0 for a page that does not read as one.
    int zellenzahl(quint32 nr) const { return gueltig(nr) ? be16(kopf(nr) + 3) : 0; }
    // The storage classes of the rows of a table leaf, from the headers of their records; a cell
    // that cannot be read is left out.
    Klassen klassen(quint32 nr) const;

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

    int u8(qint64 i) const { return i >= 0 && i < n_ ? p_[i] : 0; }
    int be16(qint64 i) const { return (u8(i) << 8) | u8(i + 1); }
    quint32 be32(qint64 i) const {
        return (quint32(u8(i)) << 24) | (quint32(u8(i + 1)) << 16) | (quint32(u8(i + 2)) << 8) | u8(i + 3);
    }
    // Bytes of the file, clamped to it.
    QByteArray stueck(qint64 von, qint64 laenge) const;
    qint64 lage(quint32 nr) const { return static_cast<qint64>(nr - 1) * groesse_; }
    qint64 kopf(quint32 nr) const { return lage(nr) + (nr == 1 ? 100 : 0); }
    int typ(quint32 nr) const { return u8(kopf(nr)); }
    qint64 zelle(quint32 nr, int k) const;
    bool gueltig(quint32 nr) const;
    bool lies_Zelle(quint32 nr, int k, Zelle& z) const;
    // One page of a walk: its children onto the stack, its leaves, cells and row ids into b.
    void lies_Baumseite(quint32 nr, Baum& b, bool ids, std::vector<quint32>& stapel);
    void markiere_Ueberlauf(quint32 nr, int k);
    // The payload of a cell, its overflow pages included; an overflow page read before in the
    // current round (gelesen_) is refused, and the pages read are stamped with the round.
    bool nutzlast(quint32 nr, int k, Zelle& z, QByteArray& p) const;
    // The values of a record; its texts turned into UTF-8 when `texte`. With `teilweise` a record
    // cut short gives the values before the cut, the one it cuts as far as it goes.
    bool datensatz(const QByteArray& p, std::vector<Wert>& werte, bool texte = true, bool teilweise = false) const;
    // Counts for every page how many overflow chains reach it (ueberlauf_zahl_), once.
    void zaehle_Ueberlauf() const;
    // Whether the overflow chain of a cell of page nr holds (see Zeile::zerrissen).
    bool kette_heil(quint32 nr, const Zelle& z) const;
    // Whether a page of the held chain of a cell of table leaf nr is zeros all through (after its
    // pointer to the next page) where a text of the record runs. A disk that lost the write of a
    // chain's last page leaves it so: its zero pointer still ends the chain, and the row reads
    // whole with NUL characters in its texts, which Morvalen never writes. A blob may hold zeros:
    // it tells nothing.
    bool text_genullt(quint32 nr, const Zelle& z) const;
    // One page's worth of work done: now and then the heartbeat; false once it has said no.
    bool schlag() const;
    // Pages SQLite reserves for itself: the lock-byte page and the pointer-map pages.
    bool reserviert(quint32 nr) const;
    // With `baeume` a page a tree has taken is none of the list's.
    bool pruefe_Freiliste(std::vector<char>& frei, bool baeume = true) const;
    // The row id an index entry ends with, read in place where the entry has no overflow.
    std::optional<sqlite3_int64> zeilen_id_im_Index(quint32 nr, int k) const;
    // Reads which interior page names each page as its child (eltern_), once.
    void lies_Eltern() const;
    void bestimme_Groesse();
    void bestimme_Kodierung();
    void init();

    QFile datei_;
    QByteArray eigen_;  // the bytes where the file is not mapped
    const uchar* p_ = nullptr;
    qint64 n_ = 0;
    int groesse_ = 0, nutzbar_ = 0, kodierung_ = 1;
    quint32 anzahl_ = 0;
    bool kopf_heil_ = false, freiliste_heil_ = false;
    std::vector<char> benutzt_;
    std::vector<char> frei_;  // the pages of a believed free list
    // Overflow pages read in the current round of zeilen(): an overflow page belongs to one
    // cell, so a chain that comes back to a page read before is damaged.
    mutable std::vector<quint32> gelesen_;
    mutable quint32 runde_ = 0;
    // For every page the number of overflow chains that reach it (2 for two or more), counted from
    // the cells of every page that reads as a b-tree page and is not on the free list (a freed leaf
    // keeps cells whose overflow pages were freed with it and may be in use again); the pages of
    // the free list, where it holds together; and the chain each page was last met in.
    mutable std::vector<quint8> ueberlauf_zahl_;
    mutable std::vector<char> auf_Liste_;
    mutable std::vector<quint32> kette_;
    mutable quint32 ketten_ = 0;
    // The pages of the walk of folge() (stamped with its number): a page it meets again closes a
    // circle.
    std::vector<quint32> besucht_;
    quint32 gang_ = 0;
    std::function<bool()> lebenszeichen_;
    mutable quint32 takt_ = 0;
    mutable bool abgebrochen_ = false;
    // The table interior page that names each page as its child (0 none, kMehrere more than one),
    // read at the first call of grenzen().
    static constexpr quint32 kMehrere = 0xffffffff;
    mutable std::vector<quint32> eltern_;
};

}  // namespace morvalen::db
