#include "database/Rettung.h"

#include <sqlite3.h>

#include <QFile>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace morvalen::wartung {

namespace {

constexpr sqlite3_int64 kKleinste = std::numeric_limits<sqlite3_int64>::min();
constexpr sqlite3_int64 kGroesste = std::numeric_limits<sqlite3_int64>::max();

// A read that met a damaged page or a failing sector: the rows behind it are sought, the copy
// goes on. Every other failure (no memory, a locked file) stops the copy.
bool unlesbar(int rc) {
    const int p = rc & 0xff;
    return p == SQLITE_CORRUPT || p == SQLITE_IOERR || p == SQLITE_NOTADB;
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

private:
    sqlite3* db_ = nullptr;
    int rc_ = SQLITE_ERROR;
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
};

// The number of rows the damaged file claims for a table: the table itself, else any of its
// indexes (each holds one entry per row, and may lie on pages that are still whole).
std::optional<qint64> zaehle(const Verbindung& c, const QString& tabelle, const std::vector<Schemazeile>& schema) {
    QStringList versuche{QStringLiteral("SELECT count(*) FROM %1").arg(bezeichner(tabelle)),
                         QStringLiteral("SELECT count(*) FROM %1 NOT INDEXED").arg(bezeichner(tabelle))};
    for (const Schemazeile& z : schema)
        if (z.typ == QLatin1String("index") && z.tabelle == tabelle)
            versuche
                << QStringLiteral("SELECT count(*) FROM %1 INDEXED BY %2").arg(bezeichner(tabelle), bezeichner(z.name));
    for (const QString& sql : versuche) {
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

// The counters of the sequence table: each at least what the damaged file still says.
void uebernimm_Zaehler(const Verbindung& quelle, const Verbindung& ziel) {
    Anweisung lesen(quelle, QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
    Anweisung neu(ziel, QStringLiteral("INSERT INTO sqlite_sequence(name, seq) SELECT ?1, ?2 WHERE NOT EXISTS "
                                       "(SELECT 1 FROM sqlite_sequence WHERE name = ?1)"));
    Anweisung hoeher(ziel, QStringLiteral("UPDATE sqlite_sequence SET seq = ?2 WHERE name = ?1 AND seq < ?2"));
    if (!lesen.ok() || !neu.ok() || !hoeher.ok()) return;
    while (sqlite3_step(lesen.s()) == SQLITE_ROW) {
        for (sqlite3_stmt* s : {neu.s(), hoeher.s()}) {
            sqlite3_bind_value(s, 1, sqlite3_column_value(lesen.s(), 0));
            sqlite3_bind_value(s, 2, sqlite3_column_value(lesen.s(), 1));
            sqlite3_step(s);
            sqlite3_reset(s);
        }
    }
}

bool pruefe(const QString& file, QString* fehler) {
    Verbindung c(file, SQLITE_OPEN_READONLY);
    Anweisung a(c, QStringLiteral("PRAGMA integrity_check"));
    if (c.ok() && a.ok() && sqlite3_step(a.s()) == SQLITE_ROW && a.text(0) == QLatin1String("ok")) return true;
    if (fehler) *fehler = c.ok() && a.ok() ? a.text(0) : c.fehler();
    return false;
}

bool kopiere(const QString& quelle, const QString& ziel, std::vector<Tabellenverlust>& verluste, QString* fehler) {
    Verbindung q(quelle, SQLITE_OPEN_READONLY);
    if (!q.ok()) return fehler && (*fehler = q.fehler(), false);
    std::vector<Schemazeile> schema;
    {
        Anweisung a(q, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"));
        if (!a.ok()) return fehler && (*fehler = q.fehler(), false);
        int rc;
        while ((rc = sqlite3_step(a.s())) == SQLITE_ROW) schema.push_back({a.text(0), a.text(1), a.text(2), a.text(3)});
        // Without the whole schema there is nothing to copy into.
        if (rc != SQLITE_DONE) return fehler && (*fehler = q.fehler(), false);
    }

    Verbindung z(ziel, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!z.ok()) return fehler && (*fehler = z.fehler(), false);
    const auto pragma = [&q](const char* name) {
        Anweisung a(q, QStringLiteral("PRAGMA %1").arg(QLatin1String(name)));
        return a.ok() && sqlite3_step(a.s()) == SQLITE_ROW ? a.text(0) : QString();
    };
    // The same page size and text encoding; the version numbers of the header go along.
    for (const char* name : {"page_size", "encoding"}) {
        const QString wert = pragma(name);
        if (!wert.isEmpty()) z.exec(QStringLiteral("PRAGMA %1 = '%2'").arg(QLatin1String(name), wert));
    }
    const QString userVersion = pragma("user_version"), applicationId = pragma("application_id");
    // A work file: it is checked and forced to the disk before it replaces anything.
    z.exec(QStringLiteral("PRAGMA journal_mode = OFF"));
    z.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    if (!z.exec(QStringLiteral("BEGIN"))) return fehler && (*fehler = z.fehler(), false);

    const auto eigene = [](const Schemazeile& s) {
        return s.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
    };
    for (const Schemazeile& s : schema)
        if (s.typ == QLatin1String("table") && !eigene(s) && !z.exec(s.sql))
            return fehler && (*fehler = z.fehler(), false);

    for (const Schemazeile& s : schema) {
        if (s.typ != QLatin1String("table") || eigene(s)) continue;
        QStringList spalten;
        {
            Anweisung info(q, QStringLiteral("PRAGMA table_info(%1)").arg(bezeichner(s.name)));
            if (!info.ok()) return fehler && (*fehler = q.fehler(), false);
            while (sqlite3_step(info.s()) == SQLITE_ROW) spalten << info.text(1);
        }
        Tabellenkopie kopie(q, z, s.name, spalten);
        if (!kopie.kopiere(fehler)) return false;
        if (!kopie.luecke) continue;
        Tabellenverlust v{s.name, kopie.gerettet, -1, -1};
        if (const auto n = zaehle(q, s.name, schema)) {
            v.vorher = *n;
            v.verloren = std::max<qint64>(0, *n - kopie.gerettet);
        }
        if (v.verloren != 0) verluste.push_back(v);
    }
    uebernimm_Zaehler(q, z);

    // Indexes, views and triggers once the rows are in: triggers fire on nothing of the copy.
    for (const char* typ : {"index", "view", "trigger"})
        for (const Schemazeile& s : schema)
            if (s.typ == QLatin1String(typ) && !s.sql.isEmpty() && !z.exec(s.sql))
                return fehler && (*fehler = z.fehler(), false);
    if (!userVersion.isEmpty()) z.exec(QStringLiteral("PRAGMA user_version = %1").arg(userVersion.toLongLong()));
    if (!applicationId.isEmpty()) z.exec(QStringLiteral("PRAGMA application_id = %1").arg(applicationId.toLongLong()));
    if (!z.exec(QStringLiteral("COMMIT"))) return fehler && (*fehler = z.fehler(), false);
    return true;
}

}  // namespace

bool Rette_Lesbares(const QString& quelle, const QString& ziel, std::vector<Tabellenverlust>& verluste,
                    QString* fehler) {
    verluste.clear();
    QFile::remove(ziel);
    if (kopiere(quelle, ziel, verluste, fehler) && pruefe(ziel, fehler)) return true;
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
