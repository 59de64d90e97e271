#pragma once
// The repair's fourth stage: writing the new file: the copy through SQLite, the rows read from
// the pages, the rows of unknown status in lost_and_found, the sequence counters.

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "database/Mit_Lebenszeichen.h"
#include "database/Programmschema.h"
#include "database/Wartung_gemeinsam.h"
#include "database/rettung/Lesen.h"
#include "dbcore/DBService2_OrteFilter.h"
#include "dbcore/Db.h"
#include "dbcore/SqliteSeiten.h"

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

    Tabellenkopie(const Verbindung& quelle, const QString& tabelle, const QStringList& spalten, Schreiber schreibe)
        : quelle_(quelle), schreibe_(std::move(schreibe)) {
        QStringList namen;
        for (const QString& s : spalten) namen << bezeichner(s);
        lesen_sql_ = QStringLiteral("SELECT rowid,%1 FROM %2 WHERE rowid >= ? ORDER BY rowid")
                         .arg(namen.join(QLatin1Char(',')), bezeichner(tabelle));
        probe_sql_ = lesen_sql_ + QStringLiteral(" LIMIT 1");
    }

    // False with the reason when the copy has to stop; gerettet and luecke tell the outcome.
    bool kopiere(QString* fehler) {
        Vorbereitete_Anweisung lesen(quelle_, lesen_sql_);
        if (!lesen.ok()) return scheitern(fehler, quelle_.fehler());
        sqlite3_int64 ab = kKleinste;
        Blattzeile z;
        for (;;) {
            // The steps are spent: what is left of the table is read from its pages.
            if (!laufe_weiter()) return true;
            sqlite3_bind_int64(lesen.s(), 1, ab);
            // The highest row id this pass has met: a damaged cell can carry an id below where
            // the pass began, and the next pass must still start behind the start of this one.
            sqlite3_int64 hoechste = ab;
            int rc;
            while ((rc = sqlite3_step(lesen.s())) == SQLITE_ROW) {
                z.rowid = sqlite3_column_int64(lesen.s(), 0);
                hoechste = std::max(hoechste, z.rowid);
                const int n = sqlite3_column_count(lesen.s());
                z.werte.resize(static_cast<size_t>(n - 1));
                for (int i = 1; i < n; ++i) z.werte[static_cast<size_t>(i - 1)] = als_Wert(lesen.s(), i);
                Eingang e = Eingang::geschrieben;
                if (!schreibe_(z, e, fehler)) return false;
                // A row the new table refused is one the damage made up (a key twice): it does not
                // count as saved. One the gate held back is booked where it went.
                gerettet += e == Eingang::geschrieben;
                luecke = luecke || e == Eingang::schon_da;
            }
            sqlite3_reset(lesen.s());
            if (rc == SQLITE_DONE) return true;
            if (!unlesbar(rc)) return scheitern(fehler, quelle_.fehler());
            luecke = true;
            // Go on strictly behind where this pass started, so that every pass moves on.
            if (hoechste == kGroesste) return true;
            std::optional<sqlite3_int64> weiter;
            if (!naechste_lesbare(hoechste + 1, weiter, fehler)) return false;
            if (!weiter) return true;
            ab = *weiter;
        }
    }

    qint64 gerettet = 0;
    bool luecke = false;

private:
    enum class Probe { Zeile, Ende, Kaputt, Fehler };

    // Charges a statement to the steps of the source; false when they are spent (the table
    // then counts as read with a gap).
    bool laufe_weiter() {
        quelle_.verbrauche(Verbindung::kTakt);
        if (!quelle_.erschoepft()) return true;
        luecke = true;
        return false;
    }

    Probe probe(sqlite3_int64 ab) {
        // With the steps spent every start counts as damaged: the search ends at once.
        if (!laufe_weiter()) return Probe::Ende;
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
    Schreiber schreibe_;
    QString lesen_sql_, probe_sql_;
    std::optional<Vorbereitete_Anweisung> probe_;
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
    Vorbereitete_Anweisung neu_, hoeher_;
};

void uebernimm_Zaehler(const Verbindung& quelle, const Verbindung& ziel);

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
    void ordne() {
        std::sort(b_.begin(), b_.end());
        std::vector<std::pair<sqlite3_int64, sqlite3_int64>> z;
        for (const auto& r : b_)
            if (!z.empty() && r.first <= z.back().second)
                z.back().second = std::max(z.back().second, r.second);
            else
                z.push_back(r);
        b_ = std::move(z);
    }
    bool enthaelt(sqlite3_int64 id) const {
        const auto i = std::upper_bound(b_.begin(), b_.end(), std::pair{id, kGroesste});
        return i != b_.begin() && std::prev(i)->second >= id;
    }

private:
    std::vector<std::pair<sqlite3_int64, sqlite3_int64>> b_;
};

// Inserts rows read from the pages into one table of the new file, one statement per number of
// values (older rows of a table that later grew have fewer); a row id taken already stays. The
// values stand in the order of `form`, the columns of the table in the damaged file; those the
// new table lacks (of the user's own in a program's table) stay behind.
class Zeileneinfueger {
public:
    Zeileneinfueger(const Verbindung& ziel, QString tabelle, const Tabellenform& form)
        : ziel_(ziel),
          tabelle_(std::move(tabelle)),
          form_(form),
          einfuegen_(static_cast<size_t>(form.spalten.size()) + 1) {
        Vorbereitete_Anweisung info(ziel_, QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
        const QByteArray name = tabelle_.toUtf8();
        if (info.ok())
            sqlite3_bind_text(info.s(), 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        while (info.ok() && sqlite3_step(info.s()) == SQLITE_ROW) ziel_spalten_ << info.text(0);
    }

    bool fuege_ein(const Blattzeile& z, qint64& neu, QString* fehler) {
        const size_t n = z.werte.size();
        if (n == 0 || n > static_cast<size_t>(form_.spalten.size())) return true;
        if (!einfuegen_[n]) {
            QStringList namen, fragen{QStringLiteral("?")};
            for (size_t i = 0; i < n; ++i) {
                const QString& spalte = form_.spalten[static_cast<qsizetype>(i)];
                // Bound and left out: every statement takes all n values in their order.
                namen << (std::any_of(ziel_spalten_.begin(), ziel_spalten_.end(),
                                      [&](const QString& c) { return Gleicher_Name(c, spalte); })
                              ? bezeichner(spalte)
                              : QString());
                fragen << QStringLiteral("?%1").arg(i + 2);
            }
            fragen[0] = QStringLiteral("?1");
            for (qsizetype i = namen.size() - 1; i >= 0; --i)
                if (namen[i].isEmpty()) {
                    namen.removeAt(i);
                    fragen.removeAt(i + 1);
                }
            namen.prepend(QStringLiteral("rowid"));
            einfuegen_[n] = std::make_unique<Vorbereitete_Anweisung>(
                ziel_, QStringLiteral("INSERT OR IGNORE INTO %1(%2) VALUES (%3)")
                           .arg(bezeichner(tabelle_), namen.join(QLatin1Char(',')), fragen.join(QLatin1Char(','))));
            if (!einfuegen_[n]->ok()) return fehler && (*fehler = ziel_.fehler(), false);
        }
        sqlite3_stmt* s = einfuegen_[n]->s();
        sqlite3_bind_int64(s, 1, z.rowid);
        for (size_t i = 0; i < n; ++i) {
            if (static_cast<int>(i) == form_.rowid_spalte)
                sqlite3_bind_int64(s, static_cast<int>(i) + 2, z.rowid);
            else
                binde(s, static_cast<int>(i) + 2, z.werte[i]);
        }
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc != SQLITE_DONE) return fehler && (*fehler = ziel_.fehler(), false);
        neu += sqlite3_changes(ziel_.db());
        return true;
    }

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
    Fundtabelle(Verbindung& ziel, const std::vector<Schemazeile>& schema, bool fortsetzen = false) : ziel_(ziel) {
        form_.spalten << QStringLiteral("Tabelle") << QStringLiteral("Seite") << QStringLiteral("Zeile")
                      << QStringLiteral("Indexeintrag");
        form_.art = {'T', 'I', 'I', 'T'};
        name_ = QStringLiteral("lost_and_found");
        for (int k = 2;; ++k) {
            bool frei = true;
            for (const Schemazeile& s : schema) frei = frei && s.name.compare(name_, Qt::CaseInsensitive) != 0;
            if (frei || (fortsetzen && setze_fort())) break;
            name_ = QStringLiteral("lost_and_found_%1").arg(k);
        }
    }

    // One row of unknown status, found on page `seite` (0: unknown) and fitting `tabelle` (empty:
    // none). The values past what a table of SQLite can hold (a garbled record) stay behind.
    // *zeile receives its row id here.
    bool nimm(const QString& tabelle, quint32 seite, Blattzeile z, QString* fehler, sqlite3_int64* zeile = nullptr) {
        if (z.werte.size() > kBreiteste) z.werte.resize(kBreiteste);
        if (!passe_an(z.werte.size(), fehler)) return false;
        Wert t, s, id;
        if (!tabelle.isEmpty()) {
            t.typ = SQLITE_TEXT;
            t.b = tabelle.toUtf8();
        }
        if (seite > 0) s.typ = SQLITE_INTEGER;
        id.typ = SQLITE_INTEGER;
        s.i = seite;
        id.i = z.rowid;
        z.werte.insert(z.werte.begin(), {t, s, id});
        // What an index holds of the row goes beside it later (vermerke), where the table has a
        // column for it.
        if (mit_Indexeintrag_) z.werte.insert(z.werte.begin() + 3, Wert{});
        // The row id of the new table is the one the row was found with where it is free.
        const qint64 vorher = n_;
        if (!einfueger_->fuege_ein(z, n_, fehler)) return false;
        if (n_ == vorher) {
            z.rowid = naechste_freie_id();
            if (!ohne_id_->fuege_ein(z, n_, fehler)) return false;
        }
        if (zeile) *zeile = z.rowid;
        return true;
    }

    // What the whole indexes hold for a row taken in (nimm's *zeile), beside it, and the page it
    // was found on where that was not known when it was taken.
    void vermerke(sqlite3_int64 zeile, quint32 seite, const QString& eintrag) {
        Vorbereitete_Anweisung a(
            ziel_,
            QStringLiteral("UPDATE %1 SET \"Seite\" = coalesce(\"Seite\", ?1)%2 WHERE rowid = ?3")
                .arg(bezeichner(name_),
                     mit_Indexeintrag_ && !eintrag.isEmpty() ? QStringLiteral(", \"Indexeintrag\" = ?2") : QString()));
        if (!a.ok()) return;
        const QByteArray text = eintrag.toUtf8();
        if (seite > 0) sqlite3_bind_int64(a.s(), 1, seite);
        sqlite3_bind_text(a.s(), 2, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(a.s(), 3, zeile);
        sqlite3_step(a.s());
    }
    const QString& name() const { return name_; }
    qint64 anzahl() const { return n_; }

private:
    // SQLite's default limit of columns, less the four of the table's own.
    static constexpr size_t kBreiteste = 2000 - 4;

    // The table of this name in `ziel` takes the rows, where it has the form of one (an earlier
    // repair's may lack the column Indexeintrag).
    bool setze_fort() {
        const Tabellenform f = form(ziel_, name_);
        if (f.spalten.size() < 3 || f.spalten.mid(0, 3) != form_.spalten.mid(0, 3)) return false;
        mit_Indexeintrag_ = f.spalten.size() > 3 && f.spalten[3] == form_.spalten[3];
        form_ = f;
        breite_ = static_cast<size_t>(f.spalten.size() - (mit_Indexeintrag_ ? 4 : 3));
        einfueger_ = std::make_unique<Zeileneinfueger>(ziel_, name_, form_);
        ohne_id_ = std::make_unique<Zeileneinfueger>(ziel_, name_, form_);
        return true;
    }

    // The table exists and has a column for each of `breite` values.
    bool passe_an(size_t breite, QString* fehler) {
        const auto scheitert = [&] { return fehler && (*fehler = ziel_.fehler(), false); };
        if (!einfueger_) {
            if (!ziel_.exec(QStringLiteral("CREATE TABLE %1 (\"Tabelle\" TEXT, \"Seite\" INTEGER, \"Zeile\" INTEGER, "
                                           "\"Indexeintrag\" TEXT)")
                                .arg(bezeichner(name_))))
                return scheitert();
        } else if (breite <= breite_) {
            return true;
        }
        for (; breite_ < breite; ++breite_) {
            if (!ziel_.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN \"c%2\"").arg(bezeichner(name_)).arg(breite_)))
                return scheitert();
            form_.spalten << QStringLiteral("c%1").arg(breite_);
            form_.art.push_back('B');
        }
        einfueger_ = std::make_unique<Zeileneinfueger>(ziel_, name_, form_);
        ohne_id_ = std::make_unique<Zeileneinfueger>(ziel_, name_, form_);
        return true;
    }

    sqlite3_int64 naechste_freie_id() const {
        Vorbereitete_Anweisung a(ziel_,
                                 QStringLiteral("SELECT coalesce(max(rowid), 0) + 1 FROM %1").arg(bezeichner(name_)));
        return a.ok() && sqlite3_step(a.s()) == SQLITE_ROW ? sqlite3_column_int64(a.s(), 0) : 1;
    }

    Verbindung& ziel_;
    QString name_;
    Tabellenform form_;
    bool mit_Indexeintrag_ = true;
    size_t breite_ = 0;
    std::unique_ptr<Zeileneinfueger> einfueger_, ohne_id_;
    qint64 n_ = 0;
};

}  // namespace morvalen::wartung::rettung
