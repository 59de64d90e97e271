#include "database/Rettung.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace morvalen::wartung {

namespace {

constexpr sqlite3_int64 kKleinste = std::numeric_limits<sqlite3_int64>::min();
constexpr sqlite3_int64 kGroesste = std::numeric_limits<sqlite3_int64>::max();

// A read that met a damaged page or a failing sector: the rows behind it are sought, the copy
// goes on. Every other failure (no memory, a locked file) stops the copy.
bool unlesbar(int rc) {
    const int p = rc & 0xff;
    return p == SQLITE_CORRUPT || p == SQLITE_IOERR || p == SQLITE_NOTADB || p == SQLITE_INTERRUPT;
}

QString bezeichner(QString name) {
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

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
    // The first statement of a schema text, when it is a CREATE, and nothing behind it: SQLite
    // itself reads no more of a schema row, and a second statement there (an ATTACH, a DELETE)
    // must never run.
    bool erzeuge(const QString& sql) {
        const QByteArray text = sql.toUtf8();
        if (!text.trimmed().toUpper().startsWith("CREATE")) return false;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, text.constData(), -1, &s, nullptr) != SQLITE_OK || !s) return false;
        const bool ok = sqlite3_step(s) == SQLITE_DONE;
        sqlite3_finalize(s);
        return ok;
    }
    // A damaged tree can lead a read in circles (an interior page that names itself or its
    // parent as a child, each turn many levels deep): the reads that follow get this many steps
    // of SQLite's machine, and a read that uses them up stops as if it had met a damaged page
    // (the pages of the file are then read one by one, each once).
    void begrenze(qint64 schritte) {
        rest_ = schritte;
        sqlite3_progress_handler(
            db_, kTakt,
            [](void* self) {
                auto* v = static_cast<Verbindung*>(self);
                v->rest_ -= kTakt;
                return v->rest_ < 0 ? 1 : 0;
            },
            this);
    }

private:
    static constexpr int kTakt = 1000;
    sqlite3* db_ = nullptr;
    int rc_ = SQLITE_ERROR;
    qint64 rest_ = 0;
};

class Anweisung {
public:
    Anweisung(const Verbindung& c, const QString& sql) {
        rc_ = sqlite3_prepare_v2(c.db(), sql.toUtf8().constData(), -1, &s_, nullptr);
    }
    ~Anweisung() { sqlite3_finalize(s_); }
    Anweisung(const Anweisung&) = delete;
    Anweisung& operator=(const Anweisung&) = delete;
    bool ok() const { return rc_ == SQLITE_OK && s_; }
    sqlite3_stmt* s() const { return s_; }
    QString text(int i) const {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s_, i));
        return t ? QString::fromUtf8(t) : QString();
    }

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
// columns their rows fit.

struct Wert {
    int typ = SQLITE_NULL;
    sqlite3_int64 i = 0;
    double r = 0;
    QByteArray b;  // text (UTF-8) or blob
};

struct Blattzeile {
    sqlite3_int64 rowid = 0;
    std::vector<Wert> werte;
};

// What a walk down one tree found.
struct Baum {
    std::vector<quint32> blaetter;  // its table leaves
    qint64 eintraege = 0;           // cells of its leaves (and, for an index, of its interior pages)
    bool vollstaendig = true;       // every page of it was readable
};

class Seiten {
public:
    explicit Seiten(const QString& file) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) d_ = f.readAll();
        bestimme_Groesse();
        benutzt_.assign(anzahl_ + 1, 0);
    }
    bool ok() const { return groesse_ > 0; }
    bool kopf_heil() const { return kopf_heil_; }
    int groesse() const { return groesse_; }
    quint32 be32(qsizetype i) const {
        return (quint32(u8(i)) << 24) | (quint32(u8(i + 1)) << 16) | (quint32(u8(i + 2)) << 8) | u8(i + 3);
    }

    // Follows a tree from its root; every page it uses is marked as taken.
    Baum gehe(quint32 wurzel) {
        Baum b;
        std::vector<quint32> stapel{wurzel};
        while (!stapel.empty()) {
            const quint32 nr = stapel.back();
            stapel.pop_back();
            if (nr < 1 || nr > anzahl_ || benutzt_[nr] || !gueltig(nr)) {
                b.vollstaendig = false;
                continue;
            }
            benutzt_[nr] = 1;
            const int t = typ(nr);
            const qsizetype h = kopf(nr);
            const int n = be16(h + 3);
            if (t == 5 || t == 2) {
                stapel.push_back(be32(h + 8));
                for (int k = n - 1; k >= 0; --k) stapel.push_back(be32(zelle(nr, k)));
            }
            if (t == 13) b.blaetter.push_back(nr);
            if (t == 13 || t == 10 || t == 2) {
                b.eintraege += n;
                for (int k = 0; k < n; ++k) markiere_Ueberlauf(nr, k);
            }
        }
        return b;
    }

    // The pages of the free list, as far as the header names it.
    void markiere_Freiliste() {
        if (!kopf_heil_) return;
        quint32 stamm = be32(32);
        for (quint32 runde = 0; stamm >= 1 && stamm <= anzahl_ && !benutzt_[stamm] && runde < anzahl_; ++runde) {
            benutzt_[stamm] = 1;
            const qsizetype o = lage(stamm);
            const quint32 n = std::min<quint32>(be32(o + 4), static_cast<quint32>(nutzbar_ / 4 - 2));
            for (quint32 k = 0; k < n; ++k) {
                const quint32 blatt = be32(o + 8 + 4 * k);
                if (blatt >= 1 && blatt <= anzahl_) benutzt_[blatt] = 1;
            }
            stamm = be32(o);
        }
    }

    // The leaves of a tree that has been followed already (its pages are taken).
    std::vector<quint32> gehe_noch_einmal(quint32 wurzel) {
        std::vector<char> vorher;
        vorher.swap(benutzt_);
        benutzt_.assign(anzahl_ + 1, 0);
        std::vector<quint32> b = gehe(wurzel).blaetter;
        benutzt_.swap(vorher);
        return b;
    }

    void markiere(quint32 nr) {
        if (nr >= 1 && nr <= anzahl_) benutzt_[nr] = 1;
    }

    // Table leaves that no tree reaches, in page order.
    std::vector<quint32> verwaiste() const {
        std::vector<quint32> v;
        for (quint32 nr = 2; nr <= anzahl_; ++nr)
            if (!benutzt_[nr] && typ(nr) == 13 && gueltig(nr)) v.push_back(nr);
        return v;
    }

    // The rows of a table leaf that can be read whole; a cell that is not is left out.
    std::vector<Blattzeile> zeilen(quint32 nr) const {
        std::vector<Blattzeile> z;
        if (!gueltig(nr) || typ(nr) != 13) return z;
        const int n = be16(kopf(nr) + 3);
        for (int k = 0; k < n; ++k) {
            Blattzeile zeile;
            if (lies_Zeile(nr, k, zeile)) z.push_back(std::move(zeile));
        }
        return z;
    }

private:
    int u8(qsizetype i) const { return i >= 0 && i < d_.size() ? static_cast<quint8>(d_.at(i)) : 0; }
    int be16(qsizetype i) const { return (u8(i) << 8) | u8(i + 1); }
    qsizetype lage(quint32 nr) const { return static_cast<qsizetype>(nr - 1) * groesse_; }
    qsizetype kopf(quint32 nr) const { return lage(nr) + (nr == 1 ? 100 : 0); }
    int typ(quint32 nr) const { return u8(kopf(nr)); }
    qsizetype zelle(quint32 nr, int k) const {
        const int t = typ(nr);
        return lage(nr) + be16(kopf(nr) + (t == 2 || t == 5 ? 12 : 8) + 2 * k);
    }

    // A b-tree page whose header and cell pointers lie inside the page.
    bool gueltig(quint32 nr) const {
        if (nr < 1 || nr > anzahl_) return false;
        const int t = typ(nr);
        if (t != 2 && t != 5 && t != 10 && t != 13) return false;
        const qsizetype h = kopf(nr) - lage(nr);
        const int kopfgroesse = t == 2 || t == 5 ? 12 : 8;
        const int n = be16(kopf(nr) + 3);
        if (h + kopfgroesse + 2 * n > nutzbar_) return false;
        for (int k = 0; k < n; ++k) {
            const int o = be16(kopf(nr) + kopfgroesse + 2 * k);
            if (o < h + kopfgroesse + 2 * n || o + 4 > nutzbar_) return false;
        }
        return true;
    }

    static bool varint(const QByteArray& d, qsizetype& i, qsizetype ende, qint64& v) {
        v = 0;
        for (int n = 0; n < 9; ++n, ++i) {
            if (i >= ende) return false;
            const auto c = static_cast<quint8>(d.at(i));
            if (n == 8) {
                v = (v << 8) | c;
                ++i;
                return true;
            }
            v = (v << 7) | (c & 0x7f);
            if (!(c & 0x80)) {
                ++i;
                return true;
            }
        }
        return false;
    }

    // Payload size and where its local part of a cell begins; with the row id for a table leaf.
    struct Zelle {
        qint64 laenge = 0, lokal = 0;
        qsizetype anfang = 0;
        quint32 ueberlauf = 0;
        qint64 rowid = 0;
    };
    bool lies_Zelle(quint32 nr, int k, Zelle& z) const {
        const int t = typ(nr);
        qsizetype i = zelle(nr, k);
        const qsizetype ende = lage(nr) + nutzbar_;
        if (t == 2) i += 4;
        if (t == 5) return false;
        if (!varint(d_, i, ende, z.laenge) || z.laenge < 0) return false;
        if (t == 13 && !varint(d_, i, ende, z.rowid)) return false;
        const qint64 u = nutzbar_;
        const qint64 x = t == 13 ? u - 35 : ((u - 12) * 64 / 255) - 23;
        const qint64 m = ((u - 12) * 32 / 255) - 23;
        z.lokal = z.laenge;
        if (z.laenge > x) {
            const qint64 kk = m + ((z.laenge - m) % (u - 4));
            z.lokal = kk <= x ? kk : m;
        }
        z.anfang = i;
        if (i + z.lokal + (z.lokal < z.laenge ? 4 : 0) > ende) return false;
        if (z.lokal < z.laenge) z.ueberlauf = be32(i + z.lokal);
        return true;
    }

    void markiere_Ueberlauf(quint32 nr, int k) {
        Zelle z;
        if (!lies_Zelle(nr, k, z)) return;
        qint64 rest = z.laenge - z.lokal;
        for (quint32 s = z.ueberlauf; rest > 0 && s >= 1 && s <= anzahl_ && !benutzt_[s]; s = be32(lage(s))) {
            benutzt_[s] = 1;
            rest -= nutzbar_ - 4;
        }
    }

    bool lies_Zeile(quint32 nr, int k, Blattzeile& zeile) const {
        Zelle z;
        if (!lies_Zelle(nr, k, z) || z.laenge > static_cast<qint64>(anzahl_) * nutzbar_) return false;
        QByteArray p = d_.mid(z.anfang, static_cast<qsizetype>(z.lokal));
        // Each overflow page adds its full share until the last, so a chain that loops runs
        // past the payload's length and ends there.
        for (quint32 s = z.ueberlauf; p.size() < z.laenge; s = be32(lage(s))) {
            if (s < 1 || s > anzahl_) return false;
            p += d_.mid(lage(s) + 4, std::min<qsizetype>(nutzbar_ - 4, z.laenge - p.size()));
        }
        if (p.size() != z.laenge) return false;
        zeile.rowid = z.rowid;
        qsizetype i = 0;
        qint64 kopfgroesse = 0;
        if (!varint(p, i, p.size(), kopfgroesse) || kopfgroesse < i || kopfgroesse > p.size()) return false;
        std::vector<qint64> typen;
        while (i < kopfgroesse) {
            qint64 t = 0;
            if (!varint(p, i, kopfgroesse, t) || t == 10 || t == 11 || t < 0) return false;
            typen.push_back(t);
        }
        qsizetype o = static_cast<qsizetype>(kopfgroesse);
        for (const qint64 t : typen) {
            Wert w;
            static constexpr int breite[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
            const qint64 n = t >= 12 ? (t - 12) / 2 : breite[t];
            if (o + n > p.size()) return false;
            if (t >= 1 && t <= 7) {
                quint64 v = ((static_cast<quint8>(p.at(o)) & 0x80) && t <= 6) ? ~quint64(0) : 0;
                for (qint64 j = 0; j < n; ++j) v = (v << 8) | static_cast<quint8>(p.at(o + j));
                if (t == 7) {
                    w.typ = SQLITE_FLOAT;
                    std::memcpy(&w.r, &v, sizeof w.r);
                } else {
                    w.typ = SQLITE_INTEGER;
                    w.i = static_cast<sqlite3_int64>(v);
                }
            } else if (t == 8 || t == 9) {
                w.typ = SQLITE_INTEGER;
                w.i = t - 8;
            } else if (t >= 12) {
                w.typ = t % 2 ? SQLITE_TEXT : SQLITE_BLOB;
                w.b = p.mid(o, static_cast<qsizetype>(n));
            }
            o += static_cast<qsizetype>(n);
            zeile.werte.push_back(std::move(w));
        }
        return true;
    }

    // The page size of an intact header; else the size under which most pages read as b-tree
    // pages (the header of page 1 was overwritten). Text is read as UTF-8, the encoding of
    // Morvalen's files: a file in another encoding is not read page by page.
    void bestimme_Groesse() {
        if (d_.startsWith(QByteArray("SQLite format 3\0", 16))) {
            if (u8(56) > 1) return;
            const int g = be16(16) == 1 ? 65536 : be16(16);
            if (g >= 512 && g <= 65536 && (g & (g - 1)) == 0 && u8(20) < 64) {
                groesse_ = g;
                nutzbar_ = g - u8(20);
                kopf_heil_ = true;
            }
        }
        if (!groesse_) {
            qsizetype bester = 0;
            int beste = 0;
            for (int g = 512; g <= 65536; g *= 2) {
                groesse_ = nutzbar_ = g;
                anzahl_ = static_cast<quint32>(d_.size() / g);
                qsizetype n = 0;
                for (quint32 nr = 2; nr <= anzahl_; ++nr) n += gueltig(nr) && be16(kopf(nr) + 3) > 0;
                if (n > bester) {
                    bester = n;
                    beste = g;
                }
            }
            groesse_ = nutzbar_ = beste;
        }
        anzahl_ = groesse_ ? static_cast<quint32>(d_.size() / groesse_) : 0;
    }

    QByteArray d_;
    int groesse_ = 0, nutzbar_ = 0;
    quint32 anzahl_ = 0;
    bool kopf_heil_ = false;
    std::vector<char> benutzt_;
};

// The number of rows the damaged file claims for a table: the table itself, else any of its
// indexes (each holds one entry per row, and may lie on pages that are still whole).
std::optional<qint64> zaehle(Verbindung& c, const QString& tabelle, const std::vector<Schemazeile>& schema,
                             qint64 budget) {
    QStringList versuche{QStringLiteral("SELECT count(*) FROM %1").arg(bezeichner(tabelle)),
                         QStringLiteral("SELECT count(*) FROM %1 NOT INDEXED").arg(bezeichner(tabelle))};
    for (const Schemazeile& z : schema)
        if (z.typ == QLatin1String("index") && z.tabelle == tabelle)
            versuche
                << QStringLiteral("SELECT count(*) FROM %1 INDEXED BY %2").arg(bezeichner(tabelle), bezeichner(z.name));
    for (const QString& sql : versuche) {
        c.begrenze(budget);
        Anweisung a(c, sql);
        if (a.ok() && sqlite3_step(a.s()) == SQLITE_ROW) return sqlite3_column_int64(a.s(), 0);
    }
    return std::nullopt;
}

// Copies one table row by row in the order of its row ids, past unreadable pages.
class Tabellenkopie {
public:
    Tabellenkopie(const Verbindung& quelle, const Verbindung& ziel, const QString& tabelle, const QStringList& spalten)
        : quelle_(quelle), ziel_(ziel) {
        QStringList namen, fragen{QStringLiteral("?")};
        for (const QString& s : spalten) {
            namen << bezeichner(s);
            fragen << QStringLiteral("?");
        }
        const QString liste = namen.join(QLatin1Char(','));
        const QString t = bezeichner(tabelle);
        lesen_sql_ = QStringLiteral("SELECT rowid,%1 FROM %2 WHERE rowid >= ? ORDER BY rowid").arg(liste, t);
        probe_sql_ = lesen_sql_ + QStringLiteral(" LIMIT 1");
        einfuegen_sql_ =
            QStringLiteral("INSERT INTO %1(rowid,%2) VALUES (%3)").arg(t, liste, fragen.join(QLatin1Char(',')));
    }

    // False with the reason when the copy has to stop; gerettet and luecke tell the outcome.
    bool kopiere(QString* fehler) {
        Anweisung lesen(quelle_, lesen_sql_);
        Anweisung einfuegen(ziel_, einfuegen_sql_);
        if (!lesen.ok()) return scheitern(fehler, quelle_.fehler());
        if (!einfuegen.ok()) return scheitern(fehler, ziel_.fehler());
        sqlite3_int64 ab = kKleinste;
        for (;;) {
            sqlite3_bind_int64(lesen.s(), 1, ab);
            bool gelesen = false;
            sqlite3_int64 letzte = ab;
            int rc;
            while ((rc = sqlite3_step(lesen.s())) == SQLITE_ROW) {
                gelesen = true;
                letzte = sqlite3_column_int64(lesen.s(), 0);
                const int n = sqlite3_column_count(lesen.s());
                for (int i = 0; i < n; ++i)
                    sqlite3_bind_value(einfuegen.s(), i + 1, sqlite3_column_value(lesen.s(), i));
                const int e = sqlite3_step(einfuegen.s());
                sqlite3_reset(einfuegen.s());
                if (e == SQLITE_DONE)
                    ++gerettet;
                else if ((e & 0xff) == SQLITE_CONSTRAINT)
                    luecke = true;  // a row the damage made up: it does not count as saved
                else
                    return scheitern(fehler, ziel_.fehler());
            }
            sqlite3_reset(lesen.s());
            if (rc == SQLITE_DONE) return true;
            if (!unlesbar(rc)) return scheitern(fehler, quelle_.fehler());
            luecke = true;
            // Go on strictly behind where this pass started, so that every pass moves on.
            const sqlite3_int64 von = gelesen ? letzte : ab;
            if (von == kGroesste) return true;
            std::optional<sqlite3_int64> weiter;
            if (!naechste_lesbare(von + 1, weiter, fehler)) return false;
            if (!weiter) return true;
            ab = *weiter;
        }
    }

    qint64 gerettet = 0;
    bool luecke = false;

private:
    enum class Probe { Zeile, Ende, Kaputt, Fehler };

    Probe probe(sqlite3_int64 ab) {
        if (!probe_) probe_.emplace(quelle_, probe_sql_);
        if (!probe_->ok()) return Probe::Fehler;
        sqlite3_bind_int64(probe_->s(), 1, ab);
        const int rc = sqlite3_step(probe_->s());
        sqlite3_reset(probe_->s());
        if (rc == SQLITE_ROW) return Probe::Zeile;
        if (rc == SQLITE_DONE) return Probe::Ende;
        return unlesbar(rc) ? Probe::Kaputt : Probe::Fehler;
    }

    // The smallest start at or after lo from which a read succeeds: first in growing steps,
    // then halving the gap. No start when nothing readable follows.
    bool naechste_lesbare(sqlite3_int64 lo, std::optional<sqlite3_int64>& weiter, QString* fehler) {
        weiter.reset();
        Probe p = probe(lo);
        if (p == Probe::Fehler) return scheitern(fehler, quelle_.fehler());
        if (p == Probe::Zeile) {
            weiter = lo;
            return true;
        }
        if (p == Probe::Ende) return true;
        // Offsets from lo, unsigned: the search may start at the smallest row id and has to be
        // able to reach the largest.
        const auto bis = static_cast<std::uint64_t>(kGroesste) - static_cast<std::uint64_t>(lo);
        const auto bei = [lo](std::uint64_t k) {
            return static_cast<sqlite3_int64>(static_cast<std::uint64_t>(lo) + k);
        };
        std::uint64_t schlecht = 0, gut = 0;
        bool gefunden = false;
        for (std::uint64_t k = 1; k <= bis && k > schlecht; k = k > bis / 2 ? bis : k * 2) {
            p = probe(bei(k));
            if (p == Probe::Fehler) return scheitern(fehler, quelle_.fehler());
            if (p != Probe::Kaputt) {
                gut = k;
                gefunden = true;
                break;
            }
            schlecht = k;
        }
        if (!gefunden) return true;
        while (gut - schlecht > 1) {
            const std::uint64_t m = schlecht + (gut - schlecht) / 2;
            p = probe(bei(m));
            if (p == Probe::Fehler) return scheitern(fehler, quelle_.fehler());
            if (p == Probe::Kaputt)
                schlecht = m;
            else
                gut = m;
        }
        if (probe(bei(gut)) == Probe::Zeile) weiter = bei(gut);
        return true;
    }

    static bool scheitern(QString* fehler, const QString& grund) {
        if (fehler) *fehler = grund;
        return false;
    }

    const Verbindung& quelle_;
    const Verbindung& ziel_;
    QString lesen_sql_, probe_sql_, einfuegen_sql_;
    std::optional<Anweisung> probe_;
};

// A counter of the sequence table: at least what the damaged file still says.
class Zaehler {
public:
    explicit Zaehler(const Verbindung& ziel)
        : neu_(ziel, QStringLiteral("INSERT INTO sqlite_sequence(name, seq) SELECT ?1, ?2 WHERE NOT EXISTS "
                                    "(SELECT 1 FROM sqlite_sequence WHERE name = ?1)")),
          hoeher_(ziel, QStringLiteral("UPDATE sqlite_sequence SET seq = ?2 WHERE name = ?1 AND seq < ?2")) {}
    void setze(const std::function<void(sqlite3_stmt*)>& binde) {
        if (!neu_.ok() || !hoeher_.ok()) return;
        for (sqlite3_stmt* s : {neu_.s(), hoeher_.s()}) {
            binde(s);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
    }

private:
    Anweisung neu_, hoeher_;
};

void uebernimm_Zaehler(const Verbindung& quelle, const Verbindung& ziel) {
    Anweisung lesen(quelle, QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
    if (!lesen.ok()) return;
    Zaehler z(ziel);
    while (sqlite3_step(lesen.s()) == SQLITE_ROW)
        z.setze([&lesen](sqlite3_stmt* s) {
            sqlite3_bind_value(s, 1, sqlite3_column_value(lesen.s(), 0));
            sqlite3_bind_value(s, 2, sqlite3_column_value(lesen.s(), 1));
        });
}

void binde(sqlite3_stmt* s, int i, const Wert& w) {
    switch (w.typ) {
        case SQLITE_INTEGER:
            sqlite3_bind_int64(s, i, w.i);
            break;
        case SQLITE_FLOAT:
            sqlite3_bind_double(s, i, w.r);
            break;
        case SQLITE_TEXT:
            sqlite3_bind_text(s, i, w.b.constData(), static_cast<int>(w.b.size()), SQLITE_TRANSIENT);
            break;
        case SQLITE_BLOB:
            sqlite3_bind_blob(s, i, w.b.constData(), static_cast<int>(w.b.size()), SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_bind_null(s, i);
    }
}

// A row of the schema table as the page reader finds it.
std::optional<Schemazeile> als_Schemazeile(const Blattzeile& z) {
    if (z.werte.size() != 5) return std::nullopt;
    const auto text = [&z](int i) { return QString::fromUtf8(z.werte[static_cast<size_t>(i)].b); };
    const QString typ = text(0);
    const bool art = typ == QLatin1String("table") || typ == QLatin1String("index") || typ == QLatin1String("view") ||
                     typ == QLatin1String("trigger");
    if (!art || z.werte[0].typ != SQLITE_TEXT || z.werte[1].typ != SQLITE_TEXT || z.werte[2].typ != SQLITE_TEXT ||
        (z.werte[3].typ != SQLITE_INTEGER && z.werte[3].typ != SQLITE_NULL) ||
        (z.werte[4].typ != SQLITE_TEXT && z.werte[4].typ != SQLITE_NULL))
        return std::nullopt;
    return Schemazeile{typ, text(1), text(2), text(4), z.werte[3].typ == SQLITE_INTEGER ? z.werte[3].i : 0};
}

void nimm_auf(std::vector<Schemazeile>& schema, const Schemazeile& z) {
    for (const Schemazeile& s : schema)
        if (s.name.compare(z.name, Qt::CaseInsensitive) == 0) return;
    schema.push_back(z);
}

// The schema read from the pages, when SQLite cannot read it: the rows under page 1 and the
// leaves no tree reaches that hold nothing but schema rows (page 1 over damaged leaves).
std::vector<Schemazeile> schema_aus_Seiten(Seiten& seiten) {
    std::vector<Schemazeile> schema;
    const auto lies = [&](quint32 nr) {
        const std::vector<Blattzeile> zeilen = seiten.zeilen(nr);
        std::vector<Schemazeile> gefunden;
        for (const Blattzeile& z : zeilen)
            if (const auto s = als_Schemazeile(z)) gefunden.push_back(*s);
        if (zeilen.empty() || gefunden.size() != zeilen.size()) return false;
        for (const Schemazeile& s : gefunden) nimm_auf(schema, s);
        return true;
    };
    for (const quint32 nr : seiten.gehe(1).blaetter) lies(nr);
    for (const quint32 nr : seiten.verwaiste())
        if (lies(nr)) seiten.markiere(nr);
    return schema;
}

// The columns of a table in the new file and what its rows may hold: a column of text affinity
// never stores a number, the row-id column stores nothing of its own.
struct Tabellenform {
    QStringList spalten;
    std::vector<bool> text;
    int rowid_spalte = -1;
};

Tabellenform form(const Verbindung& ziel, const QString& tabelle) {
    Tabellenform f;
    Anweisung info(ziel, QStringLiteral("PRAGMA table_info(%1)").arg(bezeichner(tabelle)));
    int schluessel = 0, kandidat = -1;
    while (info.ok() && sqlite3_step(info.s()) == SQLITE_ROW) {
        const QString typ = info.text(2).toUpper();
        f.spalten << info.text(1);
        f.text.push_back(!typ.contains(QLatin1String("INT")) &&
                         (typ.contains(QLatin1String("CHAR")) || typ.contains(QLatin1String("CLOB")) ||
                          typ.contains(QLatin1String("TEXT"))));
        if (sqlite3_column_int(info.s(), 5) > 0) {
            ++schluessel;
            if (typ == QLatin1String("INTEGER")) kandidat = static_cast<int>(f.spalten.size()) - 1;
        }
    }
    if (schluessel == 1) f.rowid_spalte = kandidat;
    return f;
}

// How well the rows of a leaf fit a table: -1 when one of them cannot be its row, else the
// number of rows with exactly its columns (older rows of a table that later grew have fewer).
qint64 passung(const Tabellenform& f, const std::vector<Blattzeile>& zeilen) {
    qint64 genau = 0;
    for (const Blattzeile& z : zeilen) {
        const auto n = static_cast<qsizetype>(z.werte.size());
        if (n == 0 || n > f.spalten.size()) return -1;
        for (qsizetype i = 0; i < n; ++i) {
            const int t = z.werte[static_cast<size_t>(i)].typ;
            if (i == f.rowid_spalte && t != SQLITE_NULL) return -1;
            if (f.text[static_cast<size_t>(i)] && (t == SQLITE_INTEGER || t == SQLITE_FLOAT)) return -1;
        }
        genau += n == f.spalten.size();
    }
    return genau;
}

// A table the copy through SQLite could not take whole.
struct Lueckenhaft {
    QString tabelle;
    qint64 gerettet = 0;
    std::optional<qint64> vorher;  // from the pages, when SQLite cannot count
};

// Takes the rows of the leaves SQLite could not reach into the tables with gaps: by the tree
// they hang in, else by the columns their rows fit. Rows the copy has already taken stay.
bool lies_nach(Seiten& seiten, const Verbindung& ziel, const std::vector<Schemazeile>& schema,
               std::vector<Lueckenhaft>& tabellen, QString* fehler) {
    std::vector<Baum> baeume(tabellen.size(), Baum{{}, 0, false});
    std::vector<std::optional<qint64>> indexzahl(tabellen.size());
    seiten.gehe(1);
    for (const Schemazeile& s : schema) {
        if (s.wurzel <= 0 || s.wurzel > std::numeric_limits<quint32>::max()) continue;
        Baum b = seiten.gehe(static_cast<quint32>(s.wurzel));
        for (size_t t = 0; t < tabellen.size(); ++t) {
            if (s.tabelle.compare(tabellen[t].tabelle, Qt::CaseInsensitive) != 0) continue;
            if (s.typ == QLatin1String("table"))
                baeume[t] = b;
            else if (s.typ == QLatin1String("index") && b.vollstaendig)
                indexzahl[t] = std::max(indexzahl[t].value_or(0), b.eintraege);
        }
    }
    seiten.markiere_Freiliste();
    std::vector<Tabellenform> formen;
    for (const Lueckenhaft& t : tabellen) formen.push_back(form(ziel, t.tabelle));
    for (const quint32 nr : seiten.verwaiste()) {
        const std::vector<Blattzeile> zeilen = seiten.zeilen(nr);
        qint64 beste = -1;
        int wer = -1;
        bool eindeutig = false;
        for (size_t t = 0; t < tabellen.size(); ++t) {
            const qint64 p = passung(formen[t], zeilen);
            if (p > beste) {
                beste = p;
                wer = static_cast<int>(t);
                eindeutig = true;
            } else if (p == beste && p >= 0) {
                eindeutig = false;
            }
        }
        // A leaf that fits two tables equally well belongs to neither for sure: it stays lost.
        if (wer >= 0 && eindeutig) baeume[static_cast<size_t>(wer)].blaetter.push_back(nr);
    }

    for (size_t t = 0; t < tabellen.size(); ++t) {
        const Tabellenform& f = formen[t];
        std::vector<std::unique_ptr<Anweisung>> einfuegen(static_cast<size_t>(f.spalten.size()) + 1);
        for (const quint32 nr : baeume[t].blaetter) {
            for (const Blattzeile& z : seiten.zeilen(nr)) {
                const size_t n = z.werte.size();
                if (n == 0 || n > static_cast<size_t>(f.spalten.size())) continue;
                if (!einfuegen[n]) {
                    QStringList namen, fragen{QStringLiteral("?")};
                    for (size_t i = 0; i < n; ++i) {
                        namen << bezeichner(f.spalten[static_cast<qsizetype>(i)]);
                        fragen << QStringLiteral("?");
                    }
                    einfuegen[n] = std::make_unique<Anweisung>(
                        ziel, QStringLiteral("INSERT OR IGNORE INTO %1(rowid,%2) VALUES (%3)")
                                  .arg(bezeichner(tabellen[t].tabelle), namen.join(QLatin1Char(',')),
                                       fragen.join(QLatin1Char(','))));
                    if (!einfuegen[n]->ok()) return fehler && (*fehler = ziel.fehler(), false);
                }
                sqlite3_stmt* s = einfuegen[n]->s();
                sqlite3_bind_int64(s, 1, z.rowid);
                for (size_t i = 0; i < n; ++i) {
                    if (static_cast<int>(i) == f.rowid_spalte)
                        sqlite3_bind_int64(s, static_cast<int>(i) + 2, z.rowid);
                    else
                        binde(s, static_cast<int>(i) + 2, z.werte[i]);
                }
                const int rc = sqlite3_step(s);
                sqlite3_reset(s);
                if (rc != SQLITE_DONE) return fehler && (*fehler = ziel.fehler(), false);
                tabellen[t].gerettet += sqlite3_changes(ziel.db());
            }
        }
        // What the pages say the table held: its own tree when whole, else a whole index.
        if (baeume[t].vollstaendig)
            tabellen[t].vorher = baeume[t].eintraege;
        else
            tabellen[t].vorher = indexzahl[t];
    }
    return true;
}

bool pruefe(const QString& file, QString* fehler) {
    Verbindung c(file, SQLITE_OPEN_READONLY);
    Anweisung a(c, QStringLiteral("PRAGMA integrity_check"));
    if (c.ok() && a.ok() && sqlite3_step(a.s()) == SQLITE_ROW && a.text(0) == QLatin1String("ok")) return true;
    if (fehler) *fehler = c.ok() && a.ok() ? a.text(0) : c.fehler();
    return false;
}

bool kopiere(const QString& quelle, const QString& ziel, const QString& vorlage, std::vector<Tabellenverlust>& verluste,
             QString* fehler) {
    Verbindung q(quelle, SQLITE_OPEN_READONLY);
    std::vector<Schemazeile> schema;
    bool sqlite_liest = q.ok();
    if (sqlite_liest) {
        Anweisung a(q, QStringLiteral("SELECT type, name, tbl_name, sql, rootpage FROM sqlite_master ORDER BY rowid"));
        int rc = SQLITE_ERROR;
        if (a.ok())
            while ((rc = sqlite3_step(a.s())) == SQLITE_ROW)
                schema.push_back({a.text(0), a.text(1), a.text(2), a.text(3), sqlite3_column_int64(a.s(), 4)});
        sqlite_liest = rc == SQLITE_DONE;
    }
    const QString sqlite_fehler = q.fehler();
    Seiten seiten(quelle);
    // Steps for one table: far more than a whole file's copy needs, page by page.
    const qint64 budget = 1'000'000 + 20'000 * static_cast<qint64>(QFileInfo(quelle).size() / 512);
    if (!sqlite_liest) {
        // Page 1 is damaged: the schema comes from the pages, completed by the schema of the
        // file's shipped form for what they no longer hold.
        schema = seiten.ok() ? schema_aus_Seiten(seiten) : std::vector<Schemazeile>{};
        if (!vorlage.isEmpty() && QFile::exists(vorlage)) {
            Verbindung v(vorlage, SQLITE_OPEN_READONLY);
            Anweisung a(v, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"));
            while (v.ok() && a.ok() && sqlite3_step(a.s()) == SQLITE_ROW)
                nimm_auf(schema, {a.text(0), a.text(1), a.text(2), a.text(3), 0});
        }
        // Without a schema there is nothing to copy into, and a file with no page that reads
        // as a database page is no database of ours.
        if (!seiten.ok()) return fehler && (*fehler = sqlite_fehler, false);
        bool tabellen = false;
        for (const Schemazeile& z : schema) tabellen = tabellen || z.typ == QLatin1String("table");
        if (!tabellen) return fehler && (*fehler = sqlite_fehler, false);
    }

    Verbindung z(ziel, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!z.ok()) return fehler && (*fehler = z.fehler(), false);
    const auto pragma = [&q](const char* name) {
        Anweisung a(q, QStringLiteral("PRAGMA %1").arg(QLatin1String(name)));
        return a.ok() && sqlite3_step(a.s()) == SQLITE_ROW ? a.text(0) : QString();
    };
    // The same page size and text encoding; the version numbers of the header go along.
    QString userVersion, applicationId;
    if (sqlite_liest) {
        for (const char* name : {"page_size", "encoding"}) {
            const QString wert = pragma(name);
            if (!wert.isEmpty()) z.exec(QStringLiteral("PRAGMA %1 = '%2'").arg(QLatin1String(name), wert));
        }
        userVersion = pragma("user_version");
        applicationId = pragma("application_id");
    } else if (seiten.ok()) {
        z.exec(QStringLiteral("PRAGMA page_size = %1").arg(seiten.groesse()));
    }
    // A work file: it is checked and forced to the disk before it replaces anything.
    z.exec(QStringLiteral("PRAGMA journal_mode = OFF"));
    z.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    if (!z.exec(QStringLiteral("BEGIN"))) return fehler && (*fehler = z.fehler(), false);

    const auto eigene = [](const Schemazeile& s) {
        return s.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
    };
    for (auto s = schema.begin(); s != schema.end();) {
        if (s->typ != QLatin1String("table") || eigene(*s) || z.erzeuge(s->sql)) {
            ++s;
            continue;
        }
        // A schema row read from the pages that does not make a table was garbled: left out.
        if (sqlite_liest) return fehler && (*fehler = z.fehler(), false);
        s = schema.erase(s);
    }

    std::vector<Lueckenhaft> lueckenhaft;
    for (const Schemazeile& s : schema) {
        if (s.typ != QLatin1String("table") || eigene(s)) continue;
        if (!sqlite_liest) {
            lueckenhaft.push_back({s.name, 0, std::nullopt});
            continue;
        }
        QStringList spalten;
        {
            Anweisung info(q, QStringLiteral("PRAGMA table_info(%1)").arg(bezeichner(s.name)));
            if (!info.ok()) return fehler && (*fehler = q.fehler(), false);
            while (sqlite3_step(info.s()) == SQLITE_ROW) spalten << info.text(1);
        }
        q.begrenze(budget);
        Tabellenkopie kopie(q, z, s.name, spalten);
        if (!kopie.kopiere(fehler)) return false;
        if (kopie.luecke) lueckenhaft.push_back({s.name, kopie.gerettet, std::nullopt});
    }
    if (!lueckenhaft.empty() && seiten.ok() && !lies_nach(seiten, z, schema, lueckenhaft, fehler)) return false;
    if (!sqlite_liest) {
        qint64 gerettet = 0;
        for (const Lueckenhaft& l : lueckenhaft) gerettet += l.gerettet;
        // Not one row found: the file is not a damaged database of ours but something else.
        if (gerettet == 0) return fehler && (*fehler = sqlite_fehler, false);
    }
    for (const Lueckenhaft& l : lueckenhaft) {
        Tabellenverlust v{l.tabelle, l.gerettet, -1, -1};
        std::optional<qint64> n = sqlite_liest ? zaehle(q, l.tabelle, schema, budget) : std::nullopt;
        if (!n) n = l.vorher;
        if (n) {
            v.vorher = *n;
            v.verloren = std::max<qint64>(0, *n - l.gerettet);
        }
        if (v.verloren != 0) verluste.push_back(v);
    }
    if (sqlite_liest) {
        q.begrenze(budget);
        uebernimm_Zaehler(q, z);
    } else {
        // The counters the pages still hold: new rows never take the ids of lost ones.
        for (const Schemazeile& s : schema) {
            if (s.name.compare(QLatin1String("sqlite_sequence"), Qt::CaseInsensitive) != 0 || s.wurzel <= 0) continue;
            Zaehler zaehler(z);
            for (const quint32 nr : seiten.gehe_noch_einmal(static_cast<quint32>(s.wurzel)))
                for (const Blattzeile& zeile : seiten.zeilen(nr))
                    if (zeile.werte.size() == 2)
                        zaehler.setze([&zeile](sqlite3_stmt* st) {
                            binde(st, 1, zeile.werte[0]);
                            binde(st, 2, zeile.werte[1]);
                        });
        }
    }

    // Indexes, views and triggers once the rows are in: triggers fire on nothing of the copy.
    for (const char* typ : {"index", "view", "trigger"})
        for (const Schemazeile& s : schema)
            if (s.typ == QLatin1String(typ) && !s.sql.isEmpty() && !z.erzeuge(s.sql) && sqlite_liest)
                return fehler && (*fehler = z.fehler(), false);
    if (!userVersion.isEmpty()) z.exec(QStringLiteral("PRAGMA user_version = %1").arg(userVersion.toLongLong()));
    if (!applicationId.isEmpty()) z.exec(QStringLiteral("PRAGMA application_id = %1").arg(applicationId.toLongLong()));
    if (!z.exec(QStringLiteral("COMMIT"))) return fehler && (*fehler = z.fehler(), false);
    return true;
}

}  // namespace

bool Rette_Lesbares(const QString& quelle, const QString& ziel, const QString& vorlage,
                    std::vector<Tabellenverlust>& verluste, QString* fehler) {
    verluste.clear();
    QFile::remove(ziel);
    if (kopiere(quelle, ziel, vorlage, verluste, fehler) && pruefe(ziel, fehler)) return true;
    verluste.clear();
    QFile::remove(ziel);
    return false;
}

QStringList Verlustzeilen(const std::vector<Tabellenverlust>& verluste, bool englisch) {
    QStringList zeilen;
    for (const Tabellenverlust& v : verluste) {
        if (v.verloren < 0)
            zeilen << (englisch ? QStringLiteral("%1: an unknown number of rows (%2 saved)")
                                : QStringLiteral("%1: eine unbekannte Zahl von Zeilen (%2 gerettet)"))
                          .arg(v.tabelle)
                          .arg(v.gerettet);
        else
            zeilen << (englisch ? QStringLiteral("%1: %2 of %3 rows") : QStringLiteral("%1: %2 von %3 Zeilen"))
                          .arg(v.tabelle)
                          .arg(v.verloren)
                          .arg(v.vorher);
    }
    return zeilen;
}

}  // namespace morvalen::wartung
