#include "database/Rettung.h"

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
#include "dbcore/DBService2_OrteFilter.h"
#include "dbcore/Db.h"
#include "dbcore/SqliteSeiten.h"

namespace morvalen::wartung {

namespace {

constexpr sqlite3_int64 kKleinste = std::numeric_limits<sqlite3_int64>::min();
constexpr sqlite3_int64 kGroesste = std::numeric_limits<sqlite3_int64>::max();

// A read that met a damaged page or a failing sector: the rows behind it are sought, the copy
// goes on. A value too big to hold is a damaged length too. Every other failure (no memory, a
// locked file) stops the copy.
bool unlesbar(int rc) {
    const int p = rc & 0xff;
    return p == SQLITE_CORRUPT || p == SQLITE_IOERR || p == SQLITE_NOTADB || p == SQLITE_INTERRUPT ||
           p == SQLITE_TOOBIG;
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
    // Whether a statement compiles here (nothing runs): a write compiles the triggers it fires.
    bool kompiliert(const QString& sql) const {
        sqlite3_stmt* s = nullptr;
        const bool ok = sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &s, nullptr) == SQLITE_OK && s;
        sqlite3_finalize(s);
        return ok;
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
    // (the pages of the file are then read one by one, each once). Every statement the copy
    // runs is charged as well (verbrauche), so that short reads cannot go on once the steps are
    // spent. While SQLite works the heartbeat is called now and then; its no spends the steps.
    void begrenze(qint64 schritte, const std::function<bool()>* lebenszeichen = nullptr) {
        rest_ = schritte;
        if (lebenszeichen) lebenszeichen_ = lebenszeichen;
        sqlite3_progress_handler(
            db_, kTakt,
            [](void* self) {
                auto* v = static_cast<Verbindung*>(self);
                v->rest_ -= kTakt;
                if (v->lebenszeichen_ && *v->lebenszeichen_ && !(*v->lebenszeichen_)()) v->rest_ = -1;
                return v->rest_ < 0 ? 1 : 0;
            },
            this);
    }
    void verbrauche(qint64 schritte) const { rest_ -= schritte; }
    bool erschoepft() const { return rest_ < 0; }
    static constexpr int kTakt = 100;

private:
    sqlite3* db_ = nullptr;
    int rc_ = SQLITE_ERROR;
    mutable qint64 rest_ = 0;
    const std::function<bool()>* lebenszeichen_ = nullptr;
};

// A statement prepared on one of the copy's connections. Unlike db::Anweisung it throws nothing:
// the copy reads SQLite's codes itself, to go on past damaged pages.
class Vorbereitete_Anweisung {
public:
    Vorbereitete_Anweisung(const Verbindung& c, const QString& sql) {
        rc_ = sqlite3_prepare_v2(c.db(), sql.toUtf8().constData(), -1, &s_, nullptr);
    }
    ~Vorbereitete_Anweisung() { sqlite3_finalize(s_); }
    Vorbereitete_Anweisung(const Vorbereitete_Anweisung&) = delete;
    Vorbereitete_Anweisung& operator=(const Vorbereitete_Anweisung&) = delete;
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
// columns their rows fit, when they can be its live rows.

using Seiten = db::SqliteSeiten;
using Wert = Seiten::Wert;
using Blattzeile = Seiten::Zeile;
using Baum = Seiten::Baum;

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
        Vorbereitete_Anweisung a(c, sql);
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
        Vorbereitete_Anweisung lesen(quelle_, lesen_sql_);
        Vorbereitete_Anweisung einfuegen(ziel_, einfuegen_sql_);
        if (!lesen.ok()) return scheitern(fehler, quelle_.fehler());
        if (!einfuegen.ok()) return scheitern(fehler, ziel_.fehler());
        sqlite3_int64 ab = kKleinste;
        for (;;) {
            // The steps are spent: what is left of the table is read from its pages.
            if (!laufe_weiter()) return true;
            sqlite3_bind_int64(lesen.s(), 1, ab);
            // The highest row id this pass has met: a damaged cell can carry an id below where
            // the pass began, and the next pass must still start behind the start of this one.
            sqlite3_int64 hoechste = ab;
            int rc;
            while ((rc = sqlite3_step(lesen.s())) == SQLITE_ROW) {
                hoechste = std::max(hoechste, sqlite3_column_int64(lesen.s(), 0));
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
    const Verbindung& ziel_;
    QString lesen_sql_, probe_sql_, einfuegen_sql_;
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

void uebernimm_Zaehler(const Verbindung& quelle, const Verbindung& ziel) {
    Vorbereitete_Anweisung lesen(quelle, QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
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

// The type and the name a CREATE statement gives the object it makes ("table", "Person"); empty
// when the text does not begin as one.
std::pair<QString, QString> geschaffen(const QString& sql) {
    qsizetype i = 0;
    const auto leer = [&] {
        while (i < sql.size() && sql[i].isSpace()) ++i;
    };
    const auto wort = [&] {
        leer();
        const qsizetype a = i;
        while (i < sql.size() && (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('_'))) ++i;
        return sql.mid(a, i - a).toLower();
    };
    if (wort() != QLatin1String("create")) return {};
    QString typ = wort();
    if (typ == QLatin1String("temp") || typ == QLatin1String("temporary")) typ = wort();
    if (typ == QLatin1String("unique")) typ = wort();
    const qsizetype nach_typ = i;
    if (wort() == QLatin1String("if") && wort() == QLatin1String("not") && wort() == QLatin1String("exists"))
        leer();
    else
        i = nach_typ;
    leer();
    if (i >= sql.size()) return {};
    const QChar auf = sql[i];
    const QChar zu = auf == QLatin1Char('[') ? QLatin1Char(']') : auf;
    if (auf != QLatin1Char('"') && auf != QLatin1Char('`') && auf != QLatin1Char('[') && auf != QLatin1Char('\''))
        return {typ, wort()};
    QString name;
    for (++i; i < sql.size(); ++i) {
        if (sql[i] != zu) {
            name += sql[i];
        } else if (zu != QLatin1Char(']') && i + 1 < sql.size() && sql[i + 1] == zu) {
            name += zu;  // a doubled quote inside the name
            ++i;
        } else {
            return {typ, name};
        }
    }
    return {};
}

// A row of the schema table as the page reader finds it; none when its fields do not agree with
// each other: a type SQLite does not know, a table or view whose table name is not its own, a
// name other than its text makes. Such a row was bent by the damage, and no field of it can be
// believed. The text of the program's own objects (`eigen` says which names) does not count: it
// is never used.
std::optional<Schemazeile> als_Schemazeile(const Blattzeile& z, const std::function<bool(const QString&)>& eigen) {
    if (z.werte.size() != 5) return std::nullopt;
    const auto text = [&z](int i) { return QString::fromUtf8(z.werte[static_cast<size_t>(i)].b); };
    const QString typ = text(0);
    const bool art = typ == QLatin1String("table") || typ == QLatin1String("index") || typ == QLatin1String("view") ||
                     typ == QLatin1String("trigger");
    if (!art || z.werte[0].typ != SQLITE_TEXT || z.werte[1].typ != SQLITE_TEXT || z.werte[2].typ != SQLITE_TEXT ||
        (z.werte[3].typ != SQLITE_INTEGER && z.werte[3].typ != SQLITE_NULL) ||
        (z.werte[4].typ != SQLITE_TEXT && z.werte[4].typ != SQLITE_NULL))
        return std::nullopt;
    Schemazeile s{typ, text(1), text(2), text(4), z.werte[3].typ == SQLITE_INTEGER ? z.werte[3].i : 0};
    // The automatic indexes of SQLite have no text.
    if (!s.sql.isEmpty() && !eigen(s.name)) {
        const auto [geschaffen_typ, name] = geschaffen(s.sql);
        if (geschaffen_typ != typ || name.compare(s.name, Qt::CaseInsensitive) != 0) return std::nullopt;
    }
    if ((typ == QLatin1String("table") || typ == QLatin1String("view")) &&
        s.tabelle.compare(s.name, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return s;
}

void nimm_auf(std::vector<Schemazeile>& schema, const Schemazeile& z) {
    for (const Schemazeile& s : schema)
        if (s.name.compare(z.name, Qt::CaseInsensitive) == 0) return;
    schema.push_back(z);
}

// The schema read from the pages, when SQLite cannot read it: the rows under page 1 and the
// leaves no tree reaches that hold schema rows and nothing else (page 1 over damaged leaves).
// Each row stands for itself: one the damage bent is left out, the others on its page stay.
std::vector<Schemazeile> schema_aus_Seiten(Seiten& seiten, const std::function<bool(const QString&)>& eigen) {
    std::vector<Schemazeile> schema;
    const auto lies = [&](quint32 nr, bool verwaist) {
        const std::vector<Blattzeile> zeilen = seiten.zeilen(nr);
        std::vector<Schemazeile> gefunden;
        bool alle_fuenf = true;
        for (const Blattzeile& z : zeilen) {
            alle_fuenf = alle_fuenf && z.werte.size() == 5;
            if (const auto s = als_Schemazeile(z, eigen)) gefunden.push_back(*s);
        }
        if (gefunden.empty() || (verwaist && !alle_fuenf)) return false;
        for (const Schemazeile& s : gefunden) nimm_auf(schema, s);
        return true;
    };
    for (const quint32 nr : seiten.gehe(1).blaetter) lies(nr, false);
    for (const quint32 nr : seiten.verwaiste())
        if (lies(nr, true)) seiten.markiere(nr);
    return schema;
}

// The columns of a table in the new file and what its rows may hold, by the affinity of each
// column (SQLite's rules): a column of text affinity never stores a number, the row-id column
// stores nothing of its own, and text in a numeric column is possible but foreign to it. A row
// has a value for each column the table had when it was written: one of the program's tables
// had from the start every column but those a later version added (mindestens).
struct Tabellenform {
    QStringList spalten;
    std::vector<char> art;  // 'T' text, 'I' integer, 'R' real, 'N' numeric, 'B' none
    QStringList typen;      // the declared type of each column, as written
    int rowid_spalte = -1;
    qsizetype mindestens = 1;
};

char affinitaet(const QString& typ) {
    if (typ.contains(QLatin1String("INT"))) return 'I';
    if (typ.contains(QLatin1String("CHAR")) || typ.contains(QLatin1String("CLOB")) ||
        typ.contains(QLatin1String("TEXT")))
        return 'T';
    if (typ.isEmpty() || typ.contains(QLatin1String("BLOB"))) return 'B';
    if (typ.contains(QLatin1String("REAL")) || typ.contains(QLatin1String("FLOA")) ||
        typ.contains(QLatin1String("DOUB")))
        return 'R';
    return 'N';
}

Tabellenform form(const Verbindung& ziel, const QString& tabelle) {
    Tabellenform f;
    Vorbereitete_Anweisung info(ziel, QStringLiteral("PRAGMA table_info(%1)").arg(bezeichner(tabelle)));
    int schluessel = 0, kandidat = -1;
    while (info.ok() && sqlite3_step(info.s()) == SQLITE_ROW) {
        const QString typ = info.text(2).toUpper();
        f.spalten << info.text(1);
        f.typen << info.text(2);
        f.art.push_back(affinitaet(typ));
        if (sqlite3_column_int(info.s(), 5) > 0) {
            ++schluessel;
            if (typ == QLatin1String("INTEGER")) kandidat = static_cast<int>(f.spalten.size()) - 1;
        }
    }
    if (schluessel == 1) f.rowid_spalte = kandidat;
    return f;
}

// How well the rows of a leaf fit a table: not at all when one of them cannot be its row, else
// by the values of a type foreign to their column (fewer is better), then by the rows with
// exactly its columns (older rows of a table that later grew have fewer).
struct Passung {
    bool moeglich = false;
    qint64 fremd = 0, genau = 0;
    bool besser_als(const Passung& p) const {
        if (!moeglich || !p.moeglich) return moeglich && !p.moeglich;
        return fremd != p.fremd ? fremd < p.fremd : genau > p.genau;
    }
};

// How one row, by the storage classes of its values, fits a table: -1 not at all, else the number
// of its values of a class foreign to their column.
int zeilenpassung(const Tabellenform& f, const char* typen, qsizetype n) {
    if (n == 0 || n > f.spalten.size() || n < f.mindestens) return -1;
    int fremd = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const int t = typen[i];
        const char art = f.art[static_cast<size_t>(i)];
        const bool zahl = t == SQLITE_INTEGER || t == SQLITE_FLOAT;
        if (i == f.rowid_spalte && t != SQLITE_NULL) return -1;
        if (art == 'T' && zahl) return -1;
        // A whole number in a column of integer affinity is stored as one.
        if ((art == 'T' && t == SQLITE_BLOB) || (art == 'I' && t == SQLITE_FLOAT) ||
            ((art == 'I' || art == 'R' || art == 'N') && !zahl && t != SQLITE_NULL))
            ++fremd;
    }
    return fremd;
}

Passung passung(const Tabellenform& f, const std::vector<Blattzeile>& zeilen) {
    Passung p{true, 0, 0};
    std::vector<char> typen;
    for (const Blattzeile& z : zeilen) {
        typen.clear();
        for (const Wert& w : z.werte) typen.push_back(static_cast<char>(w.typ));
        const auto n = static_cast<qsizetype>(typen.size());
        const int fremd = zeilenpassung(f, typen.data(), n);
        if (fremd < 0) return {};
        p.fremd += fremd;
        p.genau += n == f.spalten.size();
    }
    return p;
}

// How a leaf a table's tree reaches fits that table: when most of its rows fit (one cell the
// damage garbled does not make a leaf another table's), by those rows. An empty leaf fits.
Passung blattpassung(const Tabellenform& f, const Seiten::Klassen& k) {
    Passung p{false, 0, 0};
    size_t passend = 0;
    for (size_t i = 0; i < k.zeilen(); ++i) {
        const auto n = static_cast<qsizetype>(k.ende[i] - k.anfang(i));
        const int fremd = zeilenpassung(f, k.typen.data() + k.anfang(i), n);
        if (fremd < 0) continue;
        ++passend;
        p.fremd += fremd;
        p.genau += n == f.spalten.size();
    }
    p.moeglich = 2 * passend > k.zeilen() || k.zeilen() == 0;
    return p;
}

// The form of one of the program's tables knows how many values its rows have at least: one for
// each of the program's columns but those a later version added (a column the user added comes
// after them, as every added column does).
Tabellenform mit_Mindestzahl(Tabellenform f, const QString& tabelle, const Programmschema& programm, bool orte) {
    const Eigene_Tabelle* t = programm.tabelle(tabelle);
    if (!t) return f;
    qsizetype n = 0;
    for (const QString& c : f.spalten)
        n += t->spalten.contains(c, Qt::CaseInsensitive) && Spaeter_hinzugefuegt(tabelle, c, orte) == nullptr;
    f.mindestens = std::max<qsizetype>(n, 1);
    return f;
}

// The tables of `formen` that the rows fit best, all of them where two or more fit as well; none
// when none fits.
std::vector<int> beste_Tabellen(const std::vector<Tabellenform>& formen, const std::vector<Blattzeile>& zeilen) {
    Passung beste;
    std::vector<int> wer;
    for (size_t t = 0; t < formen.size(); ++t) {
        const Passung p = passung(formen[t], zeilen);
        if (p.besser_als(beste)) {
            beste = p;
            wer = {static_cast<int>(t)};
        } else if (p.moeglich && !beste.besser_als(p)) {
            wer.push_back(static_cast<int>(t));
        }
    }
    return wer;
}

// The one table of `formen` that the rows fit best; -1 when none fits or two fit as well.
int beste_Tabelle(const std::vector<Tabellenform>& formen, const std::vector<Blattzeile>& zeilen) {
    const std::vector<int> wer = beste_Tabellen(formen, zeilen);
    return wer.size() == 1 ? wer.front() : -1;
}

// An index entry's or a row's value as a key to compare by: a number by its value (a whole
// number is the same whether the record stores it as an integer or a real), a text or blob by
// its bytes.
void haenge_an(QByteArray& schluessel, const Wert& w) {
    const auto zahl = [&](char art, const void* p) {
        schluessel += art;
        schluessel.append(static_cast<const char*>(p), 8);
    };
    if (w.typ == SQLITE_INTEGER) {
        zahl('i', &w.i);
    } else if (w.typ == SQLITE_FLOAT) {
        const double r = w.r;
        if (std::trunc(r) == r && r >= -9.2e18 && r <= 9.2e18) {
            const auto i = static_cast<sqlite3_int64>(r);
            zahl('i', &i);
        } else {
            zahl('r', &r);
        }
    } else if (w.typ == SQLITE_TEXT || w.typ == SQLITE_BLOB) {
        const auto n = static_cast<qint64>(w.b.size());
        zahl(w.typ == SQLITE_TEXT ? 't' : 'b', &n);
        schluessel += w.b;
    } else {
        schluessel += 'n';
    }
}

// A row's row id and values, hashed: two readings of a row that differ differ here.
size_t fingerabdruck(const Blattzeile& z) {
    size_t h = qHash(z.rowid);
    for (const Wert& w : z.werte) h = qHashMulti(h, w.typ, w.i, w.r, w.b);
    return h;
}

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
    // Rows kept apart in lost_and_found that can only be this table's: lost to it.
    qint64 abseits = 0;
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
                namen << (ziel_spalten_.contains(spalte, Qt::CaseInsensitive) ? bezeichner(spalte) : QString());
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
        form_.spalten << QStringLiteral("Tabelle") << QStringLiteral("Seite") << QStringLiteral("Zeile");
        form_.art = {'T', 'I', 'I'};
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
    bool nimm(const QString& tabelle, quint32 seite, Blattzeile z, QString* fehler) {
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
        // The row id of the new table is the one the row was found with where it is free.
        const qint64 vorher = n_;
        if (!einfueger_->fuege_ein(z, n_, fehler)) return false;
        if (n_ == vorher) {
            z.rowid = naechste_freie_id();
            if (!ohne_id_->fuege_ein(z, n_, fehler)) return false;
        }
        return true;
    }
    const QString& name() const { return name_; }
    qint64 anzahl() const { return n_; }

private:
    // SQLite's default limit of columns, less the three of the table's own.
    static constexpr size_t kBreiteste = 2000 - 3;

    // The table of this name in `ziel` takes the rows, where it has the form of one.
    bool setze_fort() {
        const Tabellenform f = form(ziel_, name_);
        if (f.spalten.size() < 3 || f.spalten.mid(0, 3) != form_.spalten) return false;
        form_ = f;
        breite_ = static_cast<size_t>(f.spalten.size() - 3);
        einfueger_ = std::make_unique<Zeileneinfueger>(ziel_, name_, form_);
        ohne_id_ = std::make_unique<Zeileneinfueger>(ziel_, name_, form_);
        return true;
    }

    // The table exists and has a column for each of `breite` values.
    bool passe_an(size_t breite, QString* fehler) {
        const auto scheitert = [&] { return fehler && (*fehler = ziel_.fehler(), false); };
        if (!einfueger_) {
            if (!ziel_.exec(QStringLiteral("CREATE TABLE %1 (\"Tabelle\" TEXT, \"Seite\" INTEGER, \"Zeile\" INTEGER)")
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
    size_t breite_ = 0;
    std::unique_ptr<Zeileneinfueger> einfueger_, ohne_id_;
    qint64 n_ = 0;
};

// What the pages say of one table: its tree as far as it holds (the leaves it keeps), and its
// whole indexes.
struct Baumstand {
    Baum baum{{}, 0, false, {}};
    std::optional<qint64> indexzahl;
    std::optional<std::vector<sqlite3_int64>> lebende;  // sorted
    // Its whole indexes: name, text (empty for SQLite's own index of a key), pages and entries.
    struct Index {
        QString name, sql;
        std::vector<quint32> seiten;
        qint64 eintraege = 0;
    };
    std::vector<Index> ganze = {};
};

// The entries of one whole index of a table: the columns of its rows the key takes, in order,
// and a hash of each entry (its key's values, then the row id), sorted.
struct Indexeintraege {
    std::vector<int> spalten;
    std::vector<quint64> schluessel;
    std::vector<sqlite3_int64> ids = {};  // the row ids it names, sorted
    // Every entry of the index was read: only then does it vouch for a row. An entry read whole
    // contradicts a row all the same.
    bool ganz = true;
};

quint64 streuwert(const QByteArray& schluessel) {
    return static_cast<quint64>(qHashBits(schluessel.constData(), static_cast<size_t>(schluessel.size()), 0x5eed));
}

// The entries of an index's pages as Indexeintraege of these key columns; `x.schluessel.size()`
// tells how many of them could be read whole.
Indexeintraege lies_Indexeintraege(Seiten& seiten, const std::vector<quint32>& index_seiten, std::vector<int> spalten) {
    Indexeintraege x{std::move(spalten), {}};
    QByteArray schluessel;
    // Page by page: the entries of one page are held at a time.
    for (const quint32 nr : index_seiten) {
        if (!seiten.lebt()) break;
        for (const std::vector<Wert>& eintrag : seiten.index_eintraege({nr})) {
            schluessel.clear();
            for (const Wert& w : eintrag) haenge_an(schluessel, w);
            x.schluessel.push_back(streuwert(schluessel));
            if (!eintrag.empty() && eintrag.back().typ == SQLITE_INTEGER) x.ids.push_back(eintrag.back().i);
        }
    }
    std::sort(x.schluessel.begin(), x.schluessel.end());
    std::sort(x.ids.begin(), x.ids.end());
    return x;
}

// The entry a row has in an index of these key columns: its key's values, then its row id; none
// where the row has no value of a key column (written before the column was added: the index holds
// the column's default there).
std::optional<quint64> eintrag_von(const Indexeintraege& index, int rowid_spalte, const Blattzeile& z) {
    Wert id;
    id.typ = SQLITE_INTEGER;
    id.i = z.rowid;
    QByteArray schluessel;
    for (const int spalte : index.spalten) {
        if (spalte == rowid_spalte)
            haenge_an(schluessel, id);
        else if (static_cast<size_t>(spalte) < z.werte.size())
            haenge_an(schluessel, z.werte[static_cast<size_t>(spalte)]);
        else
            return std::nullopt;
    }
    haenge_an(schluessel, id);
    return streuwert(schluessel);
}

// Whether a whole index names the row's id with a key the row does not have: the row no longer
// holds the values its index entries were written with.
bool nennt_anders(const Indexeintraege& index, int rowid_spalte, const Blattzeile& z) {
    if (!std::binary_search(index.ids.begin(), index.ids.end(), z.rowid)) return false;
    const std::optional<quint64> e = eintrag_von(index, rowid_spalte, z);
    return e && !std::binary_search(index.schluessel.begin(), index.schluessel.end(), *e);
}

// A tree the schema names: its root, and whether it is the tree of a table with row ids.
struct Baumangabe {
    quint32 wurzel = 0;
    bool tabelle = false;
};

// What the pages show of one tree once every tree has been followed on its own.
struct Baumbefund {
    // blaetter: the table leaves it keeps; vollstaendig: every page it reached was readable and is
    // its own; seiten: every page it reached.
    Baum baum{{}, 0, false, {}};
    // A table's tree reached a leaf that is not its own (another table's, or one its rows do not
    // fit), a page of an index, or a page another tree took before: SQLite reads their rows as
    // this table's.
    bool gebogen = false;
};

struct Verteilung {
    std::vector<Baumbefund> baeume;
    // A page is reached from two trees, or from a tree and the free list.
    bool doppelt = false;
    // The free list (whole in chain and count) names a page a tree reaches.
    bool liste_nennt_Baumseite = false;
};

// Follows every tree on its own and gives each table leaf to one table at most: a leaf one table's
// tree alone reaches is its own when most of its rows fit that table (`form_von` gives the form of
// a table's tree from its first leaves; none: every leaf fits); one that two trees reach goes to
// the table its rows fit best, to none when two fit as well or when the free list names it too.
// A leaf that is no tree's own is left outside every tree, where it is read with the others. The
// pages the trees keep are taken (Seiten::nimm), so that the leaves outside every tree and the
// free list can be found after; the free list is not marked here.
Verteilung verteile(Seiten& seiten, const std::vector<Baumangabe>& angaben,
                    const std::function<std::optional<Tabellenform>(size_t, const std::vector<quint32>&)>& form_von) {
    constexpr quint32 kein = std::numeric_limits<quint32>::max();
    Verteilung v;
    v.baeume.resize(angaben.size());
    std::vector<quint32> erster(seiten.anzahl() + 1, kein), erster_Index(seiten.anzahl() + 1, kein);
    // mehrere_Indexe: a page two indexes' trees reach, or an index's tree and the free list.
    std::vector<char> mehrere(seiten.anzahl() + 1, 0), mehrere_Indexe(seiten.anzahl() + 1, 0),
        auf_Liste(seiten.anzahl() + 1, 0);
    for (size_t i = 0; i < angaben.size(); ++i) {
        Baum& b = v.baeume[i].baum;
        b = seiten.folge(angaben[i].wurzel);
        for (const quint32 nr : b.seiten) {
            if (erster[nr] == kein)
                erster[nr] = static_cast<quint32>(i);
            else if (erster[nr] != i)
                mehrere[nr] = 1;
            if (angaben[i].tabelle) continue;
            if (erster_Index[nr] == kein)
                erster_Index[nr] = static_cast<quint32>(i);
            else if (erster_Index[nr] != i)
                mehrere_Indexe[nr] = 1;
        }
    }
    for (const quint32 nr : seiten.freiliste()) {
        auf_Liste[nr] = 1;
        if (erster[nr] != kein) {
            mehrere[nr] = 1;
            v.liste_nennt_Baumseite = true;
        }
        if (erster_Index[nr] != kein) mehrere_Indexe[nr] = 1;
    }
    std::vector<std::optional<Tabellenform>> formen(angaben.size());
    std::map<quint32, std::vector<size_t>> umstritten;
    for (size_t i = 0; i < angaben.size(); ++i) {
        if (!angaben[i].tabelle) continue;
        formen[i] = form_von(i, v.baeume[i].baum.blaetter);
        for (const quint32 nr : v.baeume[i].baum.blaetter)
            if (mehrere[nr]) umstritten[nr].push_back(i);
    }
    // The table whose own each leaf that two trees reach is.
    std::map<quint32, size_t> besitzer;
    for (const auto& [nr, tabellen] : umstritten) {
        if (auf_Liste[nr] || seiten.abgebrochen()) continue;
        const Seiten::Klassen k = seiten.klassen(nr);
        Passung beste;
        std::optional<size_t> wer;
        bool eindeutig = false;
        for (const size_t t : tabellen) {
            const Passung p = formen[t] ? blattpassung(*formen[t], k) : Passung{true, 0, 0};
            if (p.besser_als(beste)) {
                beste = p;
                wer = t;
                eindeutig = true;
            } else if (p.moeglich && !beste.besser_als(p)) {
                eindeutig = false;
            }
        }
        if (wer && eindeutig) besitzer[nr] = *wer;
    }
    for (size_t i = 0; i < angaben.size(); ++i) {
        Baumbefund& f = v.baeume[i];
        Baum& b = f.baum;
        const bool tabelle = angaben[i].tabelle;
        bool eigen = true;
        std::vector<quint32> behalten, nehmen;
        for (const quint32 nr : b.seiten) {
            v.doppelt = v.doppelt || mehrere[nr];
            const int art = seiten.seitenart(nr);
            if (tabelle != (art == 5 || art == 13)) eigen = false;
            if (art != 13) continue;
            bool gehoert = false;
            if (tabelle && !mehrere[nr]) {
                gehoert = !formen[i] || blattpassung(*formen[i], seiten.klassen(nr)).moeglich;
            } else if (tabelle) {
                const auto b = besitzer.find(nr);
                gehoert = b != besitzer.end() && b->second == i;
            }
            if (gehoert)
                behalten.push_back(nr);
            else
                eigen = false;
        }
        // Of an index's tree no page is another index's: which of two indexes a page belongs to,
        // its entries do not tell. An index page a table's tree reaches as well (a child pointer
        // of the table bent to it) is the index's all the same: no table owns an index page.
        if (!tabelle)
            for (const quint32 nr : b.seiten) eigen = eigen && !mehrere_Indexe[nr];
        f.gebogen = tabelle && (!eigen || !b.genommene.empty());
        b.vollstaendig = b.vollstaendig && eigen;
        if (tabelle) {
            b.blaetter = behalten;
            b.eintraege = 0;
            for (const quint32 nr : behalten) b.eintraege += seiten.zellenzahl(nr);
        }
        // The pages it keeps are taken: its interior pages and index pages, and the leaves it keeps.
        for (const quint32 nr : b.seiten)
            if (seiten.seitenart(nr) != 13) nehmen.push_back(nr);
        nehmen.insert(nehmen.end(), behalten.begin(), behalten.end());
        seiten.nimm(nehmen);
    }
    return v;
}

// Whether a whole index of a table and the leaves the table's tree keeps disagree on its row ids:
// the index names a row id the leaves do not hold (rows are missing there; the index is not
// wrong), or an index of every row (`alle_Zeilen`: none of some rows only) does not name a row id
// the leaves hold (a leaf of another table written over one of this table's: a rebuild of the
// index would make that leaf's rows this table's). `tabelle_von` gives for each index of `angaben`
// the tree of its table in `angaben` (-1 none).
bool index_nennt_Fehlende(Seiten& seiten, const std::vector<Baumangabe>& angaben, const std::vector<int>& tabelle_von,
                          const std::vector<char>& alle_Zeilen, const Verteilung& v) {
    std::map<int, std::vector<sqlite3_int64>> zeilen;
    for (size_t i = 0; i < angaben.size(); ++i) {
        const int t = tabelle_von[i];
        if (angaben[i].tabelle || t < 0 || !v.baeume[i].baum.vollstaendig) continue;
        auto z = zeilen.find(t);
        if (z == zeilen.end()) {
            std::vector<sqlite3_int64> ids;
            for (const quint32 nr : v.baeume[static_cast<size_t>(t)].baum.blaetter) seiten.zeilen_ids(nr, ids);
            // A tree in order gives its row ids in order.
            if (!std::is_sorted(ids.begin(), ids.end())) std::sort(ids.begin(), ids.end());
            z = zeilen.emplace(t, std::move(ids)).first;
        }
        const std::vector<sqlite3_int64> genannt = seiten.index_ids(v.baeume[i].baum.seiten);
        // The leaves' rows the index names.
        std::vector<char> benannt(alle_Zeilen[i] ? z->second.size() : 0, 0);
        size_t n = 0;
        for (size_t k = 0; k < genannt.size(); ++k) {
            // A heartbeat for a page's worth of entries.
            if (k % 256 == 0 && !seiten.lebt()) return false;
            const auto bei = std::lower_bound(z->second.begin(), z->second.end(), genannt[k]);
            if (bei == z->second.end() || *bei != genannt[k]) return true;
            if (benannt.empty()) continue;
            char& b = benannt[static_cast<size_t>(bei - z->second.begin())];
            n += b == 0;
            b = 1;
        }
        if (alle_Zeilen[i] && n != z->second.size()) return true;
    }
    return false;
}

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
    int tabelle = -1;          // eingesetzt: its table
    std::vector<int> passt{};  // abseits: the tables it may be of (every candidate where none is left)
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
Urteil urteile(const std::vector<Anwaerter>& anwaerter) {
    std::vector<int> fehlt, verbuergt;
    bool kopie = false;
    for (const Anwaerter& a : anwaerter) {
        if (a.baum == Anwaerter::Baum::anders || (a.kann_nennen && !a.genannt)) continue;
        if (a.baum == Anwaerter::Baum::gleich) {
            kopie = true;
            continue;
        }
        fehlt.push_back(a.tabelle);
        if (a.kann_nennen && !a.andere_Lesart) verbuergt.push_back(a.tabelle);
    }
    if (verbuergt.size() == 1) return {Urteil::Art::eingesetzt, verbuergt.front()};
    if (fehlt.empty() && kopie) return {Urteil::Art::Kopie};
    Urteil u;
    u.passt = fehlt;
    if (u.passt.empty())
        for (const Anwaerter& a : anwaerter) u.passt.push_back(a.tabelle);
    return u;
}

// The chart a row of the program's chart tables belongs to: the row id of Person, the column
// Person_ID of the others.
std::optional<qint64> horoskop_von(const QString& tabelle, const Tabellenform& f, const Blattzeile& z) {
    if (tabelle.compare(QLatin1String("Person"), Qt::CaseInsensitive) == 0) return z.rowid;
    qsizetype i = 0;
    while (i < f.spalten.size() && f.spalten[i].compare(QLatin1String("Person_ID"), Qt::CaseInsensitive) != 0) ++i;
    if (i == f.spalten.size()) return std::nullopt;
    if (i == f.rowid_spalte) return z.rowid;
    if (i >= static_cast<qsizetype>(z.werte.size()) || z.werte[static_cast<size_t>(i)].typ != SQLITE_INTEGER)
        return std::nullopt;
    return z.werte[static_cast<size_t>(i)].i;
}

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
    Speicherungen(const Verbindung& ziel, const QStringList& namen, const std::vector<Tabellenform>& formen)
        : ziel_(ziel), tabellen_(static_cast<size_t>(namen.size())), laeufe_(tabellen_.size()) {
        const struct {
            const char* name;
            std::vector<const char*> schluessel;
        } karten[] = {{"Planet", {"Planet_ID"}},
                      {"Aspekt", {"RefNo", "Planet1_ID", "Planet2_ID"}},
                      {"Häuser", {}},
                      {"Verteilung", {"Verteilung_Typ_ID"}}};
        const auto spalte = [](const Tabellenform& f, const char* name) {
            for (qsizetype i = 0; i < f.spalten.size(); ++i)
                if (f.spalten[i].compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0) return static_cast<int>(i);
            return -1;
        };
        for (size_t t = 0; t < tabellen_.size(); ++t)
            for (const auto& k : karten) {
                if (namen[static_cast<qsizetype>(t)].compare(QString::fromUtf8(k.name), Qt::CaseInsensitive) != 0)
                    continue;
                Tabelle& tab = tabellen_[t];
                tab.name = namen[static_cast<qsizetype>(t)];
                tab.form = &formen[t];
                tab.karte = spalte(formen[t], "Person_ID");
                tab.ein = tab.karte >= 0;
                for (const char* c : k.schluessel)
                    tab.schluessel.push_back({spalte(formen[t], c), qstrcmp(c, "RefNo") == 0});
            }
    }

    // Whether it judges the rows of table t.
    bool fuer(int t) const { return t >= 0 && tabellen_[static_cast<size_t>(t)].ein; }

    // Takes the rows of a leaf of table t that `mit` names (those whose chart's Person row stands).
    void nimm(int t, quint32 seite, bool frei, const std::vector<Blattzeile>& zeilen, const std::vector<char>& mit) {
        std::vector<Lauf>& l = laeufe_[static_cast<size_t>(t)];
        const size_t anfang = l.size();
        std::vector<int> lauf;
        laeufe_des_Blatts(t, zeilen, mit, lauf, [&](Lauf neu) {
            neu.seite = seite;
            neu.frei = frei;
            l.push_back(neu);
        });
        blaetter_[seite] = anfang;
    }

    // Judges the runs taken; false when the heartbeat said no. Where the new file cannot be read,
    // no run of the table is live.
    bool entscheide(const std::function<bool()>& lebe) {
        for (size_t t = 0; t < tabellen_.size() && !abgebrochen_; ++t)
            if (!laeufe_[t].empty()) entscheide(t, lebe);
        return !abgebrochen_;
    }

    // For each row of a leaf nimm() took, whether it is live.
    std::vector<char> urteil(int t, quint32 seite, const std::vector<Blattzeile>& zeilen,
                             const std::vector<char>& mit) const {
        std::vector<char> lebt(zeilen.size(), 0);
        const auto b = blaetter_.find(seite);
        if (b == blaetter_.end()) return lebt;
        const std::vector<Lauf>& l = laeufe_[static_cast<size_t>(t)];
        std::vector<int> lauf;
        laeufe_des_Blatts(t, zeilen, mit, lauf, [](const Lauf&) {});
        for (size_t i = 0; i < zeilen.size(); ++i)
            if (lauf[i] >= 0 && b->second + static_cast<size_t>(lauf[i]) < l.size())
                lebt[i] = l[b->second + static_cast<size_t>(lauf[i])].lebt;
        return lebt;
    }

    // Whether the new file's table holds this row's id for the row's chart: the row is a copy of
    // a live one or an earlier reading of it, nothing to keep apart.
    bool schon_da(int t, const Blattzeile& z) {
        Tabelle& tab = tabellen_[static_cast<size_t>(t)];
        if (!tab.da)
            tab.da = std::make_unique<Vorbereitete_Anweisung>(
                ziel_, QStringLiteral("SELECT \"Person_ID\" FROM %1 WHERE rowid = ?1").arg(bezeichner(tab.name)));
        const auto k = karte(t, z);
        if (!tab.da->ok() || !k) return false;
        sqlite3_stmt* s = tab.da->s();
        sqlite3_bind_int64(s, 1, z.rowid);
        const bool ja = sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_INTEGER &&
                        sqlite3_column_int64(s, 0) == *k;
        sqlite3_reset(s);
        return ja;
    }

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

    std::optional<qint64> karte(int t, const Blattzeile& z) const {
        const Tabelle& tab = tabellen_[static_cast<size_t>(t)];
        if (tab.karte == tab.form->rowid_spalte) return z.rowid;
        const auto i = static_cast<size_t>(tab.karte);
        if (i >= z.werte.size() || z.werte[i].typ != SQLITE_INTEGER) return std::nullopt;
        return z.werte[i].i;
    }
    // The key of a row; none when a value of it is no whole number: a garbled row, which no
    // save vouches for.
    std::optional<Schluessel> schluessel(int t, const Blattzeile& z) const {
        Schluessel k{};
        const Tabelle& tab = tabellen_[static_cast<size_t>(t)];
        for (size_t j = 0; j < tab.schluessel.size(); ++j) {
            const Spalte& s = tab.schluessel[j];
            const auto i = static_cast<size_t>(s.nr);
            if (s.nr < 0 || i >= z.werte.size() || (s.leer_ist_0 && z.werte[i].typ == SQLITE_NULL)) continue;
            if (z.werte[i].typ != SQLITE_INTEGER) return std::nullopt;
            k[j] = z.werte[i].i;
        }
        return k;
    }

    // The runs of the rows of a leaf that `mit` names, in the order of its rows; `lauf` gives
    // each row's run (-1 none).
    template <typename F>
    void laeufe_des_Blatts(int t, const std::vector<Blattzeile>& zeilen, const std::vector<char>& mit,
                           std::vector<int>& lauf, F&& fertig) const {
        lauf.assign(zeilen.size(), -1);
        std::optional<Lauf> l;
        int n = 0;
        for (size_t i = 0; i < zeilen.size(); ++i) {
            if (!mit[i]) continue;
            const Blattzeile& z = zeilen[i];
            const auto k = karte(t, z);
            const auto s = schluessel(t, z);
            if (!k || !s) continue;
            if (l && l->karte == *k && l->bis < kGroesste && z.rowid == l->bis + 1 && l->letzter < *s) {
                l->bis = z.rowid;
                l->letzter = *s;
                l->inhalt = qHashMulti(l->inhalt, fingerabdruck(z));
            } else {
                if (l) {
                    fertig(*l);
                    ++n;
                }
                l = Lauf{*k, z.rowid, z.rowid, *s, *s, fingerabdruck(z)};
            }
            lauf[i] = n;
        }
        if (l) fertig(*l);
    }

    // The rows of the tree of the charts that have runs, as runs, from the new file: its table
    // holds the tree's rows and no other yet. Read in one pass, the heartbeat going on; false when
    // the table cannot be read or the heartbeat said no.
    bool baumlaeufe(size_t t, const std::function<bool()>& lebe,
                    std::unordered_map<qint64, std::vector<Gruppe>>& baum) {
        const Tabelle& tab = tabellen_[t];
        QSet<qint64> karten;
        for (const Lauf& x : laeufe_[t]) karten.insert(x.karte);
        QStringList spalten{QStringLiteral("rowid"), QStringLiteral("\"Person_ID\"")};
        for (const Spalte& s : tab.schluessel)
            spalten << (s.nr < 0 ? QStringLiteral("0") : bezeichner(tab.form->spalten[s.nr]));
        Vorbereitete_Anweisung a(ziel_, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                            .arg(spalten.join(QLatin1Char(',')), bezeichner(tab.name)));
        if (!a.ok()) return false;
        int rc = SQLITE_ERROR;
        for (qint64 n = 1; (rc = sqlite3_step(a.s())) == SQLITE_ROW; ++n) {
            if (n % 4096 == 0 && !lebe()) {
                abgebrochen_ = true;
                return false;
            }
            if (sqlite3_column_type(a.s(), 1) != SQLITE_INTEGER) continue;
            const qint64 k = sqlite3_column_int64(a.s(), 1);
            if (!karten.contains(k)) continue;
            const sqlite3_int64 id = sqlite3_column_int64(a.s(), 0);
            Schluessel s{};
            bool ganz = true;
            for (size_t j = 0; j < tab.schluessel.size(); ++j) {
                const int i = static_cast<int>(j) + 2;
                const int typ = sqlite3_column_type(a.s(), i);
                if (typ == SQLITE_NULL && tab.schluessel[j].leer_ist_0) continue;
                ganz = ganz && typ == SQLITE_INTEGER;
                s[j] = sqlite3_column_int64(a.s(), i);
            }
            std::vector<Gruppe>& g = baum[k];
            if (ganz && !g.empty() && g.back().bis + 1 == id && g.back().letzter < s) {
                g.back().bis = id;
                g.back().letzter = s;
            } else if (ganz) {
                g.push_back({id, id, s, s, {}, true});
            } else {
                // A row of the tree whose key is garbled still stands for its chart's save: it
                // joins no row outside the tree.
                g.push_back({id, id, {kKleinste, kKleinste, kKleinste}, {kGroesste, kGroesste, kGroesste}, {}, true});
            }
        }
        return rc == SQLITE_DONE;
    }

    void entscheide(size_t t, const std::function<bool()>& lebe) {
        std::vector<Lauf>& l = laeufe_[t];
        std::unordered_map<qint64, std::vector<Gruppe>> baum;
        if (!baumlaeufe(t, lebe, baum)) return;
        Vorbereitete_Anweisung belegt(ziel_, QStringLiteral("SELECT 1 FROM %1 WHERE rowid BETWEEN ?1 AND ?2 LIMIT 1")
                                                 .arg(bezeichner(tabellen_[t].name)));
        if (!belegt.ok()) return;
        // A run sharing row ids with the tree holds copies of the tree's rows or an earlier save's.
        const auto im_Baum = [&](const Lauf& x) {
            sqlite3_bind_int64(belegt.s(), 1, x.von);
            sqlite3_bind_int64(belegt.s(), 2, x.bis);
            const bool ja = sqlite3_step(belegt.s()) == SQLITE_ROW;
            sqlite3_reset(belegt.s());
            return ja;
        };
        std::vector<size_t> folge(l.size());
        for (size_t i = 0; i < folge.size(); ++i) folge[i] = i;
        std::sort(folge.begin(), folge.end(), [&l](size_t a, size_t b) {
            return std::tie(l[a].karte, l[a].von, l[a].bis) < std::tie(l[b].karte, l[b].von, l[b].bis);
        });
        for (size_t a = 0, e = 0; a < folge.size(); a = e) {
            if (!lebe()) {
                abgebrochen_ = true;
                return;
            }
            const qint64 karte = l[folge[a]].karte;
            std::vector<Gruppe> gruppen;
            for (e = a; e < folge.size() && l[folge[e]].karte == karte; ++e) {
                const Lauf& x = l[folge[e]];
                if (im_Baum(x)) continue;
                if (!gruppen.empty() && x.von <= gruppen.back().bis) {
                    Gruppe& g = gruppen.back();
                    if (x.bis > g.bis) {
                        g.bis = x.bis;
                        g.letzter = x.letzter;
                    }
                    g.glieder.push_back(folge[e]);
                } else {
                    gruppen.push_back({x.von, x.bis, x.erster, x.letzter, {folge[e]}});
                }
            }
            for (Gruppe& g : gruppen) sichte(l, g);
            std::erase_if(gruppen, [](const Gruppe& g) { return g.glieder.empty(); });
            const auto b = baum.find(karte);
            const bool mit_Baum = b != baum.end();
            if (mit_Baum) gruppen.insert(gruppen.end(), b->second.begin(), b->second.end());
            std::sort(gruppen.begin(), gruppen.end(), [](const Gruppe& x, const Gruppe& y) { return x.von < y.von; });
            // The groups of one save: their keys ascend from one to the next. Live is the save the
            // tree holds rows of, or where it holds none, the last.
            for (size_t s = 0, n = 0; s < gruppen.size(); s = n) {
                bool lebt = false;
                for (n = s; n < gruppen.size() && (n == s || gruppen[n - 1].letzter < gruppen[n].erster); ++n)
                    lebt = lebt || gruppen[n].baum;
                if (!lebt && (mit_Baum || n < gruppen.size())) continue;
                for (size_t i = s; i < n; ++i)
                    for (const size_t g : gruppen[i].glieder) l[g].lebt = true;
            }
        }
    }

    // Runs outside the tree over overlapping row ids: leaves split differently over the rows of
    // one save (copies), or readings of the same rows. Of readings that differ, those outside every
    // tree are over those on the free list; where these still differ, none can be told.
    // `glieder` keeps the runs that may be live.
    static void sichte(const std::vector<Lauf>& l, Gruppe& g) {
        if (g.glieder.size() < 2) return;
        for (const size_t i : g.glieder)
            if (l[i].von != g.von || l[i].bis != g.bis) return;
        const auto einig = [&l](const std::vector<size_t>& v) {
            return std::all_of(v.begin(), v.end(), [&](size_t i) { return l[i].inhalt == l[v.front()].inhalt; });
        };
        if (einig(g.glieder)) return;
        std::vector<size_t> draussen;
        for (const size_t i : g.glieder)
            if (!l[i].frei) draussen.push_back(i);
        if (draussen.empty() || !einig(draussen)) {
            g.glieder.clear();
            return;
        }
        const size_t inhalt = l[draussen.front()].inhalt;
        std::erase_if(g.glieder, [&](size_t i) { return l[i].inhalt != inhalt; });
    }

    const Verbindung& ziel_;
    std::vector<Tabelle> tabellen_;
    std::vector<std::vector<Lauf>> laeufe_;
    // For each leaf nimm() took, where its runs begin in laeufe_ of its table.
    std::unordered_map<quint32, size_t> blaetter_;
    bool abgebrochen_ = false;
};

// SQLite checks the pages of the whole file in one step of its machine: it runs on a thread of its
// own, so that the heartbeat goes on.
bool pruefe(const QString& file, QString* fehler, const std::function<bool()>& lebenszeichen) {
    Verbindung c(file, SQLITE_OPEN_READONLY);
    if (c.ok()) return Pruefe_Integritaet(c.db(), fehler, lebenszeichen);
    if (fehler) *fehler = c.fehler();
    return false;
}

bool scheitern(QString* fehler, const QString& grund) {
    if (fehler) *fehler = grund;
    return false;
}

// One repair's copy of a damaged file into a new one, step by step (fuehre_aus).
class Rettung {
public:
    Rettung(const QString& quelle, const QString& ziel, const QString& vorlage, const Rettungsweise& weise)
        : ziel_pfad_(ziel),
          vorlage_(vorlage),
          weise_(weise),
          herz_([this] {
              if (!abgebrochen_ && weise_.lebenszeichen && !weise_.lebenszeichen()) abgebrochen_ = true;
              return !abgebrochen_;
          }),
          quelle_(quelle),
          programm_(vorlage.isEmpty() ? Programmschema{} : Lies_Programmschema(vorlage)),
          orte_(QFileInfo(vorlage).fileName() == db::OrteFile),
          q_(quelle, SQLITE_OPEN_READONLY),
          // Steps for one table: far more than a whole file's copy needs, page by page.
          budget_(1'000'000 + 20'000 * static_cast<qint64>(QFileInfo(quelle).size() / 512)) {}

    bool fuehre_aus(std::vector<Tabellenverlust>& verluste, QString* fehler) {
        lies_Schema();
        if (!sqlite_liest_ && !schema_ohne_SQLite(fehler)) return false;
        z_.emplace(ziel_pfad_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!z_->ok()) return scheitern(fehler, z_->fehler());
        // The new file's long statements (its indexes above all) keep the heartbeat going.
        z_->begrenze(std::numeric_limits<qint64>::max(), &herz_);
        if (!beginne(fehler) || !lege_Tabellen_an(fehler)) return false;
        pruefe_Wurzeln();
        if (seiten().ok() && !lies_Baeume(fehler)) return false;
        if (!kopiere_Tabellen(fehler)) return false;
        if (!lebe()) return scheitern(fehler, abbruch());
        // A tree SQLite reads whole may still have lost a leaf (its parent's cell count lowered, a
        // child bent): the leaves outside every tree are read whenever the pages can be.
        if (seiten().ok() && !lies_nach(fehler)) return false;
        if (!lebe()) return scheitern(fehler, abbruch());
        if (!sqlite_liest_) {
            qint64 gerettet = funde_ ? funde_->anzahl() : 0;
            for (const Lueckenhaft& l : lueckenhaft_) gerettet += l.gerettet;
            // Not one row found: the file is not a damaged database of ours but something else.
            if (gerettet == 0) return scheitern(fehler, sqlite_fehler_);
        }
        if (!zaehle_Verluste(verluste, fehler)) return false;
        melde_Funde(verluste);
        uebernimm_Zaehlerstaende();
        return schliesse_ab(fehler);
    }

    bool abgebrochen() const { return abgebrochen_; }
    bool version_gelesen() const { return !user_version_.isEmpty(); }
    const std::vector<Weggelassen>& weggelassen() const { return weggelassen_; }
    const std::vector<Zerrissen>& zerrissen() const { return zerrissen_; }

private:
    // The heartbeat; false once it has said no: the copy then stops.
    bool lebe() const { return herz_(); }
    // The file read page by page, when it is needed: it is read once, as far as it is used.
    Seiten& seiten() {
        if (!seiten_) seiten_.emplace(quelle_, herz_);
        return *seiten_;
    }
    static QString abbruch() { return QStringLiteral("abgebrochen / cancelled"); }

    // The schema as SQLite reads it from the damaged file, bounded as every other read: a schema
    // tree whose interior pages name one child many times over has SQLite read its leaves once
    // per path, without end where their texts can be taken twice. Its steps spent, the schema
    // comes from the pages, each read once.
    void lies_Schema() {
        sqlite_liest_ = q_.ok();
        if (sqlite_liest_) {
            q_.begrenze(budget_, &herz_);
            Vorbereitete_Anweisung a(
                q_, QStringLiteral("SELECT type, name, tbl_name, sql, rootpage FROM sqlite_master ORDER BY rowid"));
            int rc = SQLITE_ERROR;
            if (a.ok())
                while ((rc = sqlite3_step(a.s())) == SQLITE_ROW)
                    schema_.push_back({a.text(0), a.text(1), a.text(2), a.text(3), sqlite3_column_int64(a.s(), 4)});
            sqlite_liest_ = rc == SQLITE_DONE;
        }
        sqlite_fehler_ = q_.fehler();
    }

    // Page 1 is damaged: the schema comes from the pages, completed by the schema of the
    // file's shipped form for what they no longer hold.
    bool schema_ohne_SQLite(QString* fehler) {
        const auto eigen = [this](const QString& name) {
            return name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) || programm_.tabelle(name) ||
                   programm_.objekt(name);
        };
        schema_ = seiten().ok() ? schema_aus_Seiten(seiten(), eigen) : std::vector<Schemazeile>{};
        for (const Eigene_Tabelle& t : programm_.tabellen)
            nimm_auf(schema_, {QStringLiteral("table"), t.name, t.name, t.sql, 0});
        for (const Programmschema::Objekt& o : programm_.objekte)
            nimm_auf(schema_, {o.typ, o.name, o.tabelle, o.sql, 0});
        // Without a schema there is nothing to copy into, and a file with no page that reads
        // as a database page is no database of ours.
        if (seiten().abgebrochen()) return scheitern(fehler, abbruch());
        if (!seiten().ok()) return scheitern(fehler, sqlite_fehler_);
        bool tabellen = false;
        for (const Schemazeile& z : schema_) tabellen = tabellen || z.typ == QLatin1String("table");
        return tabellen || scheitern(fehler, sqlite_fehler_);
    }

    QString pragma(const char* name) const {
        Vorbereitete_Anweisung a(q_, QStringLiteral("PRAGMA %1").arg(QLatin1String(name)));
        return a.ok() && sqlite3_step(a.s()) == SQLITE_ROW ? a.text(0) : QString();
    }

    // The same page size and text encoding; the version numbers of the header go along. The
    // new file is a work file: it is checked and forced to the disk before it replaces anything.
    bool beginne(QString* fehler) {
        if (sqlite_liest_) {
            for (const char* name : {"page_size", "encoding"}) {
                const QString wert = pragma(name);
                if (!wert.isEmpty()) z_->exec(QStringLiteral("PRAGMA %1 = '%2'").arg(QLatin1String(name), wert));
            }
            user_version_ = pragma("user_version");
            application_id_ = pragma("application_id");
        } else if (seiten().ok()) {
            z_->exec(QStringLiteral("PRAGMA page_size = %1").arg(seiten().groesse()));
        }
        // SQLite cannot read the file, its header still can be.
        if (!sqlite_liest_) {
            if (const auto v = seiten().benutzerversion()) user_version_ = QString::number(*v);
            if (const auto a = seiten().anwendungskennung()) application_id_ = QString::number(*a);
        }
        z_->exec(QStringLiteral("PRAGMA journal_mode = OFF"));
        z_->exec(QStringLiteral("PRAGMA synchronous = OFF"));
        return z_->exec(QStringLiteral("BEGIN")) || scheitern(fehler, z_->fehler());
    }

    static bool eigene(const Schemazeile& s) {
        return s.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
    }

    // The layout of the rows of a program's table in the damaged file, as its own text gives it,
    // when that text holds every column the program's table has in every version; none when the
    // text is garbled (its rows are then read in the program's own layout).
    std::optional<Tabellenform> eigene_Form(const Schemazeile& s, const Eigene_Tabelle& t) const {
        Tabellenform f;
        if (sqlite_liest_) {
            f = form(q_, s.name);
        } else {
            Verbindung probe(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            if (probe.ok() && probe.erzeuge(s.sql)) f = form(probe, s.name);
        }
        for (const QString& c : t.spalten)
            if (!f.spalten.contains(c, Qt::CaseInsensitive) && !Spaeter_hinzugefuegt(t.name, c, orte_))
                return std::nullopt;
        // The column that is the row id in the program's table must be it in the text too: else
        // its values, which the file keeps as the row id alone, would be read as empty.
        Verbindung probe(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (probe.ok() && probe.exec(t.sql)) {
            const Tabellenform eigen = form(probe, t.name);
            const auto name = [](const Tabellenform& x) {
                return x.rowid_spalte < 0 ? QString() : x.spalten[x.rowid_spalte].toLower();
            };
            if (name(eigen) != name(f)) return std::nullopt;
        }
        return f;
    }

    // The program's own tables take the program's definition, with the columns of the damaged
    // file's version where its text tells them; every other table its own text.
    bool lege_Tabellen_an(QString* fehler) {
        for (auto s = schema_.begin(); s != schema_.end();) {
            if (s->typ != QLatin1String("table") || eigene(*s)) {
                ++s;
                continue;
            }
            if (const Eigene_Tabelle* t = programm_.tabelle(s->name)) {
                const std::optional<Tabellenform> eigen = eigene_Form(*s, *t);
                for (const QString& sql : Tabelle_anlegen(*t, eigen ? eigen->spalten : t->spalten, orte_, true))
                    if (!z_->exec(sql)) return scheitern(fehler, z_->fehler());
                if (eigen) {
                    leseformen_.insert(s->name.toLower(), *eigen);
                    // A column the user added keeps its name, its type and its values, after the
                    // program's columns; nothing else of its definition (a default, a constraint)
                    // comes along, so that no save of the program's can fail on it. One that
                    // cannot be added so is left out and named.
                    const QStringList angelegt = form(*z_, t->name).spalten;
                    for (qsizetype i = 0; i < eigen->spalten.size(); ++i) {
                        const QString& c = eigen->spalten[i];
                        if (angelegt.contains(c, Qt::CaseInsensitive)) continue;
                        const QString neu =
                            QStringLiteral("ALTER TABLE main.%1 ADD COLUMN %2").arg(bezeichner(t->name), bezeichner(c));
                        // A type read from the damaged file is words and numbers, or no type:
                        // nothing of it may run as a statement of its own.
                        static const QRegularExpression schlicht(QStringLiteral("^[A-Za-z0-9_ (),+-]*$"));
                        const QString typ = eigen->typen.value(i);
                        if (!(schlicht.match(typ).hasMatch() && z_->exec(neu + QLatin1Char(' ') + typ)) &&
                            !z_->exec(neu))
                            weggelassen_.push_back({QStringLiteral("column"), t->name + QLatin1Char('.') + c, t->name});
                    }
                }
                ++s;
                continue;
            }
            if (z_->erzeuge(s->sql)) {
                ++s;
                continue;
            }
            // A schema row read from the pages that does not make a table was garbled: left out.
            if (sqlite_liest_) return scheitern(fehler, z_->fehler());
            s = schema_.erase(s);
        }
        return true;
    }

    // Every table through SQLite, row by row past damaged pages; without SQLite every table
    // is read from the pages.
    bool kopiere_Tabellen(QString* fehler) {
        for (const Schemazeile& s : schema_) {
            if (s.typ != QLatin1String("table") || eigene(s)) continue;
            if (!lebe()) return scheitern(fehler, abbruch());
            // A program's table whose text names other columns than the program's (garbled where
            // SQLite still reads it) is read from its pages, in the program's layout.
            if (!sqlite_liest_ || unglaubwuerdig_.contains(s.name.toLower()) ||
                (programm_.tabelle(s.name) && !leseformen_.contains(s.name.toLower()))) {
                lueckenhaft_.push_back({s.name, 0, std::nullopt, std::nullopt, 0});
                continue;
            }
            QStringList spalten;
            {
                Vorbereitete_Anweisung info(q_, QStringLiteral("PRAGMA table_info(%1)").arg(bezeichner(s.name)));
                if (!info.ok()) return scheitern(fehler, q_.fehler());
                const QStringList ziel = form(*z_, s.name).spalten;
                while (sqlite3_step(info.s()) == SQLITE_ROW)
                    if (ziel.contains(info.text(1), Qt::CaseInsensitive)) spalten << info.text(1);
            }
            // Columns of the user's own in a program's table stay behind, as in a restore.
            if (spalten.isEmpty()) continue;
            q_.begrenze(budget_, &herz_);
            Tabellenkopie kopie(q_, *z_, s.name, spalten);
            if (!kopie.kopiere(fehler)) return false;
            if (kopie.luecke)
                lueckenhaft_.push_back({s.name, kopie.gerettet, std::nullopt, std::nullopt, 0});
            else
                kopiert_.insert(s.name.toLower(), kopie.gerettet);
        }
        return true;
    }

    int nummer(const QString& name) const {
        for (qsizetype i = 0; i < namen_.size(); ++i)
            if (namen_[i].compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
        return -1;
    }

    // Every tree the schema names, each followed on its own before anything is copied: a table
    // whose tree reaches a leaf that is not its own (another table's, reached from two trees, or
    // one its rows do not fit) is read from its pages, never through SQLite, which would take that
    // leaf's rows as its own. Every table of the schema is a candidate, so that a freed page of a
    // whole table is never taken for a lost leaf of another. The free list is believed only where
    // it names no page a tree reaches.
    bool lies_Baeume(QString* fehler) {
        Seiten& seiten = this->seiten();
        for (const Schemazeile& s : schema_)
            if (s.typ == QLatin1String("table") && !eigene(s)) namen_ << s.name;
        staende_.assign(static_cast<size_t>(namen_.size()), {});
        formen_.assign(static_cast<size_t>(namen_.size()), {});
        std::vector<char> mit_Form(staende_.size(), 0);
        seiten.gehe(1);
        std::vector<Baumangabe> angaben;
        std::vector<const Schemazeile*> zu;
        for (const Schemazeile& s : schema_) {
            if (s.wurzel <= 0 || s.wurzel > std::numeric_limits<quint32>::max()) continue;
            const auto w = static_cast<quint32>(s.wurzel);
            const int art = seiten.seitenart(w);
            angaben.push_back({w, s.typ == QLatin1String("table") && art != 2 && art != 10});
            zu.push_back(&s);
        }
        const Verteilung v = verteile(
            seiten, angaben, [&](size_t i, const std::vector<quint32>& blaetter) -> std::optional<Tabellenform> {
                const int t = nummer(zu[i]->name);
                if (t < 0) return std::nullopt;
                formen_[static_cast<size_t>(t)] = leseform(namen_[t], blaetter);
                mit_Form[static_cast<size_t>(t)] = 1;
                return formen_[static_cast<size_t>(t)];
            });
        if (seiten.abgebrochen() || !lebe()) return scheitern(fehler, abbruch());
        for (size_t i = 0; i < angaben.size(); ++i) {
            const Schemazeile& s = *zu[i];
            const int t = nummer(s.tabelle);
            if (t < 0) continue;
            Baumstand& st = staende_[static_cast<size_t>(t)];
            const Baumbefund& f = v.baeume[i];
            if (angaben[i].tabelle) {
                st.baum = f.baum;
                if (f.gebogen) unglaubwuerdig_.insert(s.name.toLower());
            } else if (s.typ == QLatin1String("index") && f.baum.vollstaendig) {
                st.indexzahl = std::max(st.indexzahl.value_or(0), f.baum.eintraege);
                st.ganze.push_back({s.name, s.sql, f.baum.seiten, f.baum.eintraege});
                // The row ids of one whole index are enough: the others are only counted.
                if (!st.lebende) {
                    std::vector<sqlite3_int64> ids = seiten.index_ids(f.baum.seiten);
                    if (static_cast<qint64>(ids.size()) == f.baum.eintraege) {
                        std::sort(ids.begin(), ids.end());
                        st.lebende = std::move(ids);
                    }
                }
            }
        }
        if (!v.liste_nennt_Baumseite) seiten.markiere_Freiliste();
        if (seiten.abgebrochen() || !lebe()) return scheitern(fehler, abbruch());
        for (size_t t = 0; t < formen_.size(); ++t)
            if (!mit_Form[t]) formen_[t] = leseform(namen_[static_cast<qsizetype>(t)], staende_[t].baum.blaetter);
        finde_Wurzeln(namen_, staende_, formen_);
        // SQLite reads a row over overflow pages in doubt as whole, with what they hold now: a
        // table whose tree holds one is read from its pages, where the row is set apart.
        for (size_t t = 0; t < staende_.size(); ++t)
            for (const quint32 nr : staende_[t].baum.blaetter) {
                const Seiten::Ueberlaufstand u = seiten.ueberlauf(nr);
                bool zweifel = !u.heil;
                if (u.hat && !zweifel)
                    for (const Blattzeile& z : seiten.zeilen(nr)) zweifel = zweifel || zweifelhaft(t, z);
                if (!zweifel) continue;
                unglaubwuerdig_.insert(namen_[static_cast<qsizetype>(t)].toLower());
                break;
            }
        if (seiten.abgebrochen() || !lebe()) return scheitern(fehler, abbruch());
        pruefe_Blaetter();
        if (seiten.abgebrochen() || !lebe()) return scheitern(fehler, abbruch());
        return true;
    }

    // The columns of table t's rows, in the layout the damaged file gives them (formen_), that a
    // whole index takes as its key, in order; none where its text does not say it plainly (an
    // expression, an index of some rows only, a table text that does not give these columns).
    std::optional<std::vector<int>> indexspalten(size_t t, const Baumstand::Index& index) const {
        const QString& name = namen_[static_cast<qsizetype>(t)];
        const Tabellenform& f = formen_[t];
        QString tabelle;
        for (const Schemazeile& s : schema_)
            if (s.typ == QLatin1String("table") && s.name.compare(name, Qt::CaseInsensitive) == 0) tabelle = s.sql;
        Verbindung probe(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!probe.ok() || !probe.erzeuge(tabelle)) return std::nullopt;
        const QStringList spalten = form(probe, name).spalten;
        if (spalten.size() != f.spalten.size()) return std::nullopt;
        for (qsizetype i = 0; i < spalten.size(); ++i)
            if (spalten[i].compare(f.spalten[i], Qt::CaseInsensitive) != 0) return std::nullopt;
        // SQLite's own index of a key comes with the table's text, under the same name.
        if (!index.sql.isEmpty() && !probe.erzeuge(index.sql)) return std::nullopt;
        {
            Vorbereitete_Anweisung liste(probe, QStringLiteral("PRAGMA index_list(%1)").arg(bezeichner(name)));
            bool da = false;
            while (liste.ok() && sqlite3_step(liste.s()) == SQLITE_ROW)
                if (liste.text(1) == index.name) {
                    if (sqlite3_column_int(liste.s(), 4) != 0) return std::nullopt;
                    da = true;
                }
            if (!da) return std::nullopt;
        }
        std::vector<int> schluessel;
        Vorbereitete_Anweisung info(probe, QStringLiteral("PRAGMA index_xinfo(%1)").arg(bezeichner(index.name)));
        while (info.ok() && sqlite3_step(info.s()) == SQLITE_ROW) {
            if (sqlite3_column_int(info.s(), 5) == 0) continue;
            const int spalte = sqlite3_column_int(info.s(), 1);
            if (spalte < 0 || spalte >= f.spalten.size()) return std::nullopt;
            schluessel.push_back(spalte);
        }
        if (schluessel.empty()) return std::nullopt;
        return schluessel;
    }

    // The entries of table t's whole indexes whose key is plain columns, as far as they read
    // (ganz: every one), read once when a leaf first needs them.
    const std::vector<Indexeintraege>& eintraege_von(size_t t) {
        if (eintraege_.size() != staende_.size()) eintraege_.resize(staende_.size());
        std::optional<std::vector<Indexeintraege>>& e = eintraege_[t];
        if (e) return *e;
        e.emplace();
        for (const Baumstand::Index& index : staende_[t].ganze) {
            if (!lebe()) return *e;
            const std::optional<std::vector<int>> spalten = indexspalten(t, index);
            if (!spalten) continue;
            Indexeintraege x = lies_Indexeintraege(seiten(), index.seiten, *spalten);
            x.ganz = static_cast<qint64>(x.schluessel.size()) == index.eintraege;
            e->push_back(std::move(x));
        }
        return *e;
    }

    // Whether every whole index of table t that can tell holds an entry of exactly this row's key
    // values and row id (and one index at least can tell): a live row of t is in each of them. Its
    // row id alone vouches for nothing where two tables of the same form both have rows 1 to n.
    bool haelt_Eintrag(size_t t, const Blattzeile& z) {
        bool kann = false;
        for (const Indexeintraege& index : eintraege_von(t)) {
            if (!index.ganz) continue;
            kann = true;
            const std::optional<quint64> e = eintrag_von(index, formen_[t].rowid_spalte, z);
            if (!e || !std::binary_search(index.schluessel.begin(), index.schluessel.end(), *e)) return false;
        }
        return kann;
    }

    // A row of table t that is not taken as whole: its overflow chain is in doubt, or it runs over
    // overflow pages and an entry of a whole index of t (read whole, where others of it are not)
    // names its row id with a key it does not have. Its overflow pages hold another row's values
    // then, or nothing.
    bool zweifelhaft(size_t t, const Blattzeile& z) {
        if (z.zerrissen) return true;
        if (!z.ueberlauf) return false;
        for (const Indexeintraege& index : eintraege_von(t))
            if (nennt_anders(index, formen_[t].rowid_spalte, z)) return true;
        return false;
    }

    // A row of table t found on page nr that zweifelhaft() does not take: it goes into
    // lost_and_found with what could be read of it, and the report names it.
    bool verwirf(size_t t, quint32 nr, Blattzeile z, QString* fehler) {
        const QString& tabelle = namen_[static_cast<qsizetype>(t)];
        Zerrissen r{tabelle, z.rowid, {}, nr, {}};
        const qsizetype name = formen_[t].spalten.indexOf(QStringLiteral("Name"));
        if (name >= 0 && static_cast<size_t>(name) < z.werte.size() &&
            z.werte[static_cast<size_t>(name)].typ == SQLITE_TEXT)
            r.name = QString::fromUtf8(z.werte[static_cast<size_t>(name)].b);
        if (!funde_) funde_.emplace(*z_, schema_);
        if (!funde_->nimm(tabelle, nr, std::move(z), fehler)) return false;
        r.fundtabelle = funde_->name();
        zerrissen_.push_back(std::move(r));
        return true;
    }

    // How many of a leaf's rows table t's whole indexes name exactly.
    qint64 genannte(size_t t, const std::vector<Blattzeile>& zeilen) {
        qint64 n = 0;
        for (const Blattzeile& z : zeilen) n += haelt_Eintrag(t, z);
        return n;
    }

    // The tables a leaf's rows may be of: those whose form they fit as well as any other's, less
    // `ausser` (the table that disowned the leaf) and those whose whole indexes name no more than
    // half of its rows.
    std::vector<Anwaerter> anwaerter(const std::vector<Blattzeile>& zeilen, int ausser) {
        std::vector<Anwaerter> a;
        const auto n = static_cast<qint64>(zeilen.size());
        for (const int t : beste_Tabellen(formen_, zeilen)) {
            if (t == ausser) continue;
            const bool kann = !eintraege_von(static_cast<size_t>(t)).empty();
            if (kann && 2 * genannte(static_cast<size_t>(t), zeilen) <= n) continue;
            Anwaerter x;
            x.tabelle = t;
            x.kann_nennen = kann;
            a.push_back(x);
        }
        return a;
    }

    // A leaf of table t's tree whose rows t's whole indexes mostly do not name, while another
    // table's whole indexes name most of them: another table's leaf written over one of t's.
    bool fremdes_Blatt(size_t t, const std::vector<Blattzeile>& zeilen) {
        const auto n = static_cast<qint64>(zeilen.size());
        if (n == 0 || eintraege_von(t).empty()) return false;
        // Most leaves are their table's: three of their rows named say so without the others.
        if (haelt_Eintrag(t, zeilen.front()) && haelt_Eintrag(t, zeilen[zeilen.size() / 2]) &&
            haelt_Eintrag(t, zeilen.back()))
            return false;
        if (2 * genannte(t, zeilen) >= n) return false;
        for (const int u : beste_Tabellen(formen_, zeilen))
            if (u != static_cast<int>(t) && !eintraege_von(static_cast<size_t>(u)).empty() &&
                2 * genannte(static_cast<size_t>(u), zeilen) > n)
                return true;
        return false;
    }

    // The leaves of the tables' trees that are another table's, written over theirs: their rows
    // are not the table's content. Looked for only where a table's tree and a whole index of it
    // disagree on its row ids, as such a write makes them do (unless it brought exactly the row ids
    // the table had). Such a leaf leaves its tree, its table is read from its pages, and its rows
    // are judged with the leaves outside every tree.
    void pruefe_Blaetter() {
        for (size_t t = 0; t < staende_.size(); ++t) {
            Baumstand& st = staende_[t];
            if (!st.lebende || st.baum.blaetter.empty()) continue;
            std::vector<sqlite3_int64> ids;
            for (const quint32 nr : st.baum.blaetter) seiten().zeilen_ids(nr, ids);
            // A tree in order gives its row ids in order.
            if (!std::is_sorted(ids.begin(), ids.end())) std::sort(ids.begin(), ids.end());
            if (ids == *st.lebende) continue;
            std::vector<quint32> behalten;
            for (const quint32 nr : st.baum.blaetter) {
                if (!lebe()) return;
                if (fremdes_Blatt(t, seiten().zeilen(nr))) {
                    fremde_.push_back({nr, static_cast<int>(t)});
                    st.baum.eintraege -= seiten().zellenzahl(nr);
                } else {
                    behalten.push_back(nr);
                }
            }
            if (behalten.size() == st.baum.blaetter.size()) continue;
            st.baum.blaetter = std::move(behalten);
            unglaubwuerdig_.insert(namen_[static_cast<qsizetype>(t)].toLower());
        }
    }

    // What table t of the new file holds under a row's id: nothing, the same values, or others.
    Anwaerter::Baum im_Baum(size_t t, const Blattzeile& z) {
        if (vergleich_.size() != staende_.size()) vergleich_.resize(staende_.size());
        auto& v = vergleich_[t];
        const Tabellenform& f = formen_[t];
        if (!v) {
            const QStringList da = form(*z_, namen_[static_cast<qsizetype>(t)]).spalten;
            QStringList spalten{QStringLiteral("rowid")};
            v.emplace();
            for (qsizetype i = 0; i < f.spalten.size(); ++i)
                if (i != f.rowid_spalte && da.contains(f.spalten[i], Qt::CaseInsensitive)) {
                    spalten << bezeichner(f.spalten[i]);
                    v->spalten.push_back(static_cast<int>(i));
                }
            v->a = std::make_unique<Vorbereitete_Anweisung>(
                *z_, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1")
                         .arg(spalten.join(QLatin1Char(',')), bezeichner(namen_[static_cast<qsizetype>(t)])));
        }
        if (!v->a->ok()) return Anwaerter::Baum::anders;
        sqlite3_stmt* s = v->a->s();
        sqlite3_bind_int64(s, 1, z.rowid);
        Anwaerter::Baum b = Anwaerter::Baum::fehlt;
        if (sqlite3_step(s) == SQLITE_ROW) {
            b = Anwaerter::Baum::gleich;
            QByteArray hier, dort;
            for (size_t k = 0; k < v->spalten.size() && b == Anwaerter::Baum::gleich; ++k) {
                const auto i = static_cast<size_t>(v->spalten[k]);
                if (i >= z.werte.size()) continue;
                Wert w;
                const int c = static_cast<int>(k) + 1;
                w.typ = sqlite3_column_type(s, c);
                w.i = sqlite3_column_int64(s, c);
                w.r = sqlite3_column_double(s, c);
                if (w.typ == SQLITE_TEXT)
                    w.b = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                                     sqlite3_column_bytes(s, c));
                else if (w.typ == SQLITE_BLOB)
                    w.b = QByteArray(static_cast<const char*>(sqlite3_column_blob(s, c)), sqlite3_column_bytes(s, c));
                hier.clear();
                dort.clear();
                haenge_an(hier, z.werte[i]);
                haenge_an(dort, w);
                if (hier != dort) b = Anwaerter::Baum::anders;
            }
        }
        sqlite3_reset(s);
        return b;
    }

    // Takes the rows of the leaves SQLite could not reach into the tables with gaps: first the
    // rows of each tree as far as it holds; then the rows of the leaves outside every tree, then
    // those of the free list's leaves (a reading there never takes the place of one outside every
    // tree), each into the table it fits where whole trees vouch for it (a whole index names it, or
    // for the program's chart tables another table holds its chart in its tree: Planet or Häuser
    // rows for the Person row; the Person row for Planet, Aspekt, Häuser and Verteilung rows, of
    // which only those of the chart's live save are taken, see Speicherungen). The rows of a leaf
    // that two tables' forms fit as well, and of a leaf its tree's table disowned
    // (pruefe_Blaetter), are judged by urteile() once the readings of all such leaves are known. A row nothing
    // vouches for is never live: on a leaf outside every tree it goes to the rows of unknown
    // status; on a leaf of a believed free list it was deleted, unless the list has named a leaf
    // whose rows are live (one of its rows was new to its table) or a leaf of the shape of a
    // damaged tree that no whole index covers (one bent entry names a live leaf instead of a freed
    // one). Rows the copy has already taken stay. The rows are written leaf by leaf: one leaf's
    // rows are held at a time, whatever the file's size (of the rows their chart vouches for, a
    // few numbers per run, and their leaves are read again once their saves are told).
    bool lies_nach(QString* fehler) {
        Seiten& seiten = this->seiten();

        // The charts that whole trees hold, read when a row needs them: Person's tree, and the
        // charts a whole index of Person names, for the rows of the other chart tables; the trees
        // of Planet and Häuser for the Person rows.
        std::optional<QSet<qint64>> aus_Person, aus_Planet_Haeusern;
        const auto horoskope = [&](const QStringList& tabellen) {
            QSet<qint64> ids;
            for (const QString& name : tabellen)
                if (const int t = nummer(name); t >= 0) {
                    const Baumstand& st = staende_[static_cast<size_t>(t)];
                    for (const quint32 nr : st.baum.blaetter)
                        for (const Blattzeile& z : seiten.zeilen(nr))
                            if (const auto id = horoskop_von(name, formen_[static_cast<size_t>(t)], z)) ids.insert(*id);
                    if (name == QLatin1String("Person") && st.lebende)
                        for (const sqlite3_int64 id : *st.lebende) ids.insert(id);
                }
            return ids;
        };
        // How whole trees vouch for a row outside every tree: a whole index names it, or the Planet
        // or Häuser rows of a Person row's chart stand in their trees (ja); the Person row of a
        // Planet, Aspekt, Häuser or Verteilung row's chart stands (Karte: which of its saves the
        // row is of is still to be told); or nothing does.
        enum class Buerge { keiner, ja, Karte };
        const auto buerge = [&](int t, const Blattzeile& z) {
            if (t < 0) return Buerge::keiner;
            const Baumstand& st = staende_[static_cast<size_t>(t)];
            if (st.lebende)
                return std::binary_search(st.lebende->begin(), st.lebende->end(), z.rowid) ? Buerge::ja
                                                                                           : Buerge::keiner;
            const QString& name = namen_[t];
            std::optional<QSet<qint64>>* buergen = nullptr;
            QStringList von;
            if (name.compare(QLatin1String("Person"), Qt::CaseInsensitive) == 0) {
                buergen = &aus_Planet_Haeusern;
                von = {QStringLiteral("Planet"), QStringLiteral("Häuser")};
            } else if (speicherungen_->fuer(t)) {
                buergen = &aus_Person;
                von = {QStringLiteral("Person")};
            }
            if (!buergen || orte_) return Buerge::keiner;
            if (!*buergen) *buergen = horoskope(von);
            const auto id = horoskop_von(name, formen_[static_cast<size_t>(t)], z);
            if (!id || !(*buergen)->contains(*id)) return Buerge::keiner;
            return buergen == &aus_Person ? Buerge::Karte : Buerge::ja;
        };
        speicherungen_.emplace(*z_, namen_, formen_);

        // First the rows of each tree as far as it holds: a row id a tree holds stays its row.
        std::vector<std::unique_ptr<Zeileneinfueger>> einfueger(staende_.size());
        std::vector<Lueckenhaft*> luecke(staende_.size(), nullptr);
        for (Lueckenhaft& l : lueckenhaft_) {
            const int t = nummer(l.tabelle);
            if (t < 0) continue;
            const auto i = static_cast<size_t>(t);
            luecke[i] = &l;
            einfueger[i] = std::make_unique<Zeileneinfueger>(*z_, l.tabelle, formen_[i]);
            for (const quint32 nr : staende_[i].baum.blaetter) {
                if (!lebe()) return scheitern(fehler, abbruch());
                for (Blattzeile& z : seiten.zeilen(nr, true))
                    if (zweifelhaft(i, z) ? !verwirf(i, nr, std::move(z), fehler)
                                          : !einfueger[i]->fuege_ein(z, l.gerettet, fehler))
                        return false;
            }
        }

        // A table the copy through SQLite took whole gets the live rows of the leaves its tree lost.
        const auto luecke_von = [&](size_t i) {
            if (!einfueger[i]) {
                lueckenhaft_.push_back({namen_[static_cast<qsizetype>(i)],
                                        kopiert_.value(namen_[static_cast<qsizetype>(i)].toLower()), std::nullopt,
                                        std::nullopt, 0});
                luecke[i] = &lueckenhaft_.back();
                einfueger[i] = std::make_unique<Zeileneinfueger>(*z_, luecke[i]->tabelle, formen_[i]);
            }
            return luecke[i];
        };
        // The pages whose rows became live rows of a table count as its intact leaves.
        std::vector<std::vector<quint32>> dazu_seiten(staende_.size());
        // A row vouched for goes into its table; true when it was new there.
        const auto lebend = [&](int wer, quint32 nr, const Blattzeile& z, bool& neu) {
            const auto i = static_cast<size_t>(wer);
            if (zweifelhaft(i, z)) return verwirf(i, nr, z, fehler);
            Lueckenhaft* l = luecke_von(i);
            const qint64 vorher = l->gerettet;
            if (!einfueger[i]->fuege_ein(z, l->gerettet, fehler)) return false;
            neu = l->gerettet > vorher;
            auto& blaetter = dazu_seiten[i];
            if (blaetter.empty() || blaetter.back() != nr) blaetter.push_back(nr);
            return true;
        };
        const auto unbekannt = [&](const QString& passt, quint32 nr, Blattzeile z) {
            if (!funde_) funde_.emplace(*z_, schema_);
            return funde_->nimm(passt, nr, std::move(z), fehler);
        };

        // The table a leaf outside every tree or on the free list is of: the one its rows fit best.
        // Where two or more fit as well (tables of the same form), each of its rows is judged on
        // the evidence of every table's whole indexes and rows (urteile), after the rows of all such
        // leaves have been read (strittig).
        struct Wahl {
            int wer = -1;
            bool nach_Eintrag = false;
        };
        const auto waehle = [&](const std::vector<Blattzeile>& zeilen) {
            const std::vector<int> gleich = beste_Tabellen(formen_, zeilen);
            if (gleich.size() < 2) return Wahl{gleich.empty() ? -1 : gleich.front(), false};
            return Wahl{-1, true};
        };
        const auto urteil = [&](const Wahl& w, const Blattzeile& z) {
            return w.nach_Eintrag ? Buerge::keiner : buerge(w.wer, z);
        };
        struct Strittig {
            quint32 nr;
            bool frei;
            int ausser;  // the table whose tree reached it and disowned it
        };
        std::vector<Strittig> strittig;
        for (const Fremdblatt& f : fremde_) strittig.push_back({f.seite, false, f.tabelle});

        // A leaf read again: its rows, and those whose chart's Person row vouches for them.
        struct Blatt {
            quint32 nr;
            int wer;
        };
        const auto lies = [&](const Blatt& b, std::vector<Blattzeile>& zeilen, std::vector<char>& karte) {
            zeilen = seiten.zeilen(b.nr);
            karte.assign(zeilen.size(), 0);
            for (size_t i = 0; i < zeilen.size(); ++i) karte[i] = buerge(b.wer, zeilen[i]) == Buerge::Karte;
        };
        std::vector<Blattzeile> zeilen;
        std::vector<char> karte;
        // The leaves with rows whose chart vouches for them: outside every tree, on the free list.
        std::vector<Blatt> mit_Karte[2];
        const auto nimm_Karten = [&](const Blatt& b, bool frei) {
            if (std::find(karte.begin(), karte.end(), 1) == karte.end()) return;
            speicherungen_->nimm(b.wer, b.nr, frei, zeilen, karte);
            mit_Karte[frei].push_back(b);
        };

        // First the leaves outside every tree, one at a time: their rows are weighed before those
        // of the free list's leaves, never after them.
        for (const quint32 nr : seiten.verwaiste()) {
            if (!lebe()) return scheitern(fehler, abbruch());
            zeilen = seiten.zeilen(nr);
            if (zeilen.empty()) continue;
            const Wahl w = waehle(zeilen);
            if (w.nach_Eintrag) {
                strittig.push_back({nr, false, -1});
                continue;
            }
            const int wer = w.wer;
            karte.assign(zeilen.size(), 0);
            for (size_t i = 0; i < zeilen.size(); ++i) {
                bool neu = false;
                const Buerge b = urteil(w, zeilen[i]);
                if (b == Buerge::ja) {
                    if (!lebend(wer, nr, zeilen[i], neu)) return false;
                } else if (b == Buerge::Karte) {
                    karte[i] = 1;
                } else if (!unbekannt(wer >= 0 ? namen_[wer] : QString(), nr, std::move(zeilen[i]))) {
                    return false;
                }
            }
            nimm_Karten({nr, wer}, false);
        }
        const size_t strittig_verwaist = strittig.size();

        // The free list's leaves: the rows whole trees vouch for are live.
        const std::vector<quint32> frei = seiten.freie_Blaetter();
        std::vector<Wahl> frei_wer(frei.size());
        bool liste_nennt_Lebende = false;
        for (size_t k = 0; k < frei.size(); ++k) {
            if (!lebe()) return scheitern(fehler, abbruch());
            zeilen = seiten.zeilen(frei[k]);
            const Wahl w = frei_wer[k] = waehle(zeilen);
            if (w.nach_Eintrag) strittig.push_back({frei[k], true, -1});
            const int wer = w.wer;
            if (wer < 0) continue;
            karte.assign(zeilen.size(), 0);
            for (size_t i = 0; i < zeilen.size(); ++i) {
                bool neu = false;
                const Buerge b = urteil(w, zeilen[i]);
                if (b == Buerge::ja && !lebend(wer, frei[k], zeilen[i], neu)) return false;
                karte[i] = b == Buerge::Karte;
                liste_nennt_Lebende = liste_nennt_Lebende || neu;
            }
            nimm_Karten({frei[k], wer}, true);
        }

        // The rows of the leaves two tables' forms fit as well, and of the leaves their tree's table
        // disowned. First every reading outside every tree that a table's whole indexes name and its
        // table lacks is gathered: two that differ under one row id cannot be told, and a reading on
        // the free list is over none of them.
        std::map<std::pair<int, sqlite3_int64>, std::pair<size_t, bool>> lesarten;  // fingerprint, two differ
        std::vector<std::vector<Anwaerter>> anwaerter_von(strittig.size());
        for (size_t k = 0; k < strittig.size(); ++k) {
            if (!lebe()) return scheitern(fehler, abbruch());
            zeilen = seiten.zeilen(strittig[k].nr);
            anwaerter_von[k] = anwaerter(zeilen, strittig[k].ausser);
            if (k >= strittig_verwaist) continue;
            for (const Blattzeile& z : zeilen)
                for (const Anwaerter& a : anwaerter_von[k]) {
                    if (!a.kann_nennen || !haelt_Eintrag(static_cast<size_t>(a.tabelle), z) ||
                        im_Baum(static_cast<size_t>(a.tabelle), z) != Anwaerter::Baum::fehlt)
                        continue;
                    const size_t h = fingerabdruck(z);
                    const auto [l, neu] = lesarten.try_emplace({a.tabelle, z.rowid}, h, false);
                    if (!neu && l->second.first != h) l->second.second = true;
                }
        }
        const auto befinde = [&](size_t k, const Blattzeile& z) {
            std::vector<Anwaerter> a = anwaerter_von[k];
            for (Anwaerter& x : a) {
                const auto t = static_cast<size_t>(x.tabelle);
                x.genannt = x.kann_nennen && haelt_Eintrag(t, z);
                x.baum = im_Baum(t, z);
                const auto l = lesarten.find({x.tabelle, z.rowid});
                x.andere_Lesart = l != lesarten.end() && (k >= strittig_verwaist || l->second.second);
            }
            return urteile(a);
        };
        const auto namen_von = [&](const std::vector<int>& tabellen) {
            QStringList n;
            for (const int t : tabellen) n << namen_[t];
            return n.join(QStringLiteral(", "));
        };
        abseits_.assign(staende_.size(), 0);
        for (size_t k = 0; k < strittig.size(); ++k) {
            if (!lebe()) return scheitern(fehler, abbruch());
            const Strittig& s = strittig[k];
            zeilen = seiten.zeilen(s.nr);
            for (Blattzeile& z : zeilen) {
                const Urteil u = befinde(k, z);
                bool neu = false;
                if (u.art == Urteil::Art::eingesetzt) {
                    if (!lebend(u.tabelle, s.nr, z, neu)) return false;
                    liste_nennt_Lebende = liste_nennt_Lebende || (s.frei && neu);
                } else if (u.art == Urteil::Art::abseits && !s.frei) {
                    if (u.passt.size() == 1) ++abseits_[static_cast<size_t>(u.passt.front())];
                    if (!unbekannt(namen_von(u.passt), s.nr, std::move(z))) return false;
                }
            }
        }

        // The rows whose chart vouches for them: those of its live save are live.
        if (!speicherungen_->entscheide(herz_)) return scheitern(fehler, abbruch());
        for (const bool auf_Liste : {false, true})
            for (const Blatt& b : mit_Karte[auf_Liste]) {
                if (!lebe()) return scheitern(fehler, abbruch());
                lies(b, zeilen, karte);
                const std::vector<char> lebt = speicherungen_->urteil(b.wer, b.nr, zeilen, karte);
                for (size_t i = 0; i < zeilen.size(); ++i) {
                    bool neu = false;
                    if (lebt[i] && !lebend(b.wer, b.nr, zeilen[i], neu)) return false;
                    liste_nennt_Lebende = liste_nennt_Lebende || (auf_Liste && neu);
                }
            }
        // A row of another save is of unknown status outside every tree, as every row nothing
        // vouches for; one whose row id the table holds for its chart is a copy of a live row or an
        // earlier reading of it.
        const auto verbuergt = [&](int wer, const Blattzeile& z, bool lebt) {
            return lebt || speicherungen_->schon_da(wer, z);
        };
        for (const Blatt& b : mit_Karte[0]) {
            if (!lebe()) return scheitern(fehler, abbruch());
            lies(b, zeilen, karte);
            const std::vector<char> lebt = speicherungen_->urteil(b.wer, b.nr, zeilen, karte);
            for (size_t i = 0; i < zeilen.size(); ++i)
                if (karte[i] && !verbuergt(b.wer, zeilen[i], lebt[i]) &&
                    !unbekannt(namen_[b.wer], b.nr, std::move(zeilen[i])))
                    return false;
        }

        // The free list's other rows were deleted, unless the list is not to be believed for them.
        for (size_t k = 0; k < frei.size(); ++k) {
            const Wahl w = frei_wer[k];
            if (w.nach_Eintrag) continue;
            const int wer = w.wer;
            const bool ungewiss =
                liste_nennt_Lebende || (wer >= 0 && !staende_[static_cast<size_t>(wer)].baum.vollstaendig &&
                                        !staende_[static_cast<size_t>(wer)].lebende);
            if (!ungewiss) continue;
            if (!lebe()) return scheitern(fehler, abbruch());
            lies({frei[k], wer}, zeilen, karte);
            const std::vector<char> lebt =
                wer >= 0 ? speicherungen_->urteil(wer, frei[k], zeilen, karte) : std::vector<char>(zeilen.size(), 0);
            for (size_t i = 0; i < zeilen.size(); ++i) {
                if (karte[i] ? verbuergt(wer, zeilen[i], lebt[i]) : urteil(w, zeilen[i]) == Buerge::ja) continue;
                if (!unbekannt(wer >= 0 ? namen_[wer] : QString(), frei[k], std::move(zeilen[i]))) return false;
            }
        }
        // Of the free list's leaves two tables' forms fit as well, the rows kept apart: deleted,
        // unless the list is not to be believed for them.
        for (size_t k = strittig_verwaist; k < strittig.size(); ++k) {
            bool ungewiss = liste_nennt_Lebende;
            for (const Anwaerter& a : anwaerter_von[k]) {
                const Baumstand& st = staende_[static_cast<size_t>(a.tabelle)];
                ungewiss = ungewiss || (!st.baum.vollstaendig && !st.lebende);
            }
            if (!ungewiss) continue;
            if (!lebe()) return scheitern(fehler, abbruch());
            zeilen = seiten.zeilen(strittig[k].nr);
            for (Blattzeile& z : zeilen) {
                const Urteil u = befinde(k, z);
                if (u.art == Urteil::Art::abseits && !unbekannt(namen_von(u.passt), strittig[k].nr, std::move(z)))
                    return false;
            }
        }
        if (seiten.abgebrochen()) return scheitern(fehler, abbruch());

        // A table that has rows kept apart that may be its only is named in the report with them.
        for (size_t t = 0; t < abseits_.size(); ++t)
            if (abseits_[t] > 0) luecke_von(t)->abseits = abseits_[t];
        for (Lueckenhaft& l : lueckenhaft_) {
            const int t = nummer(l.tabelle);
            if (t < 0) continue;
            Baumstand& st = staende_[static_cast<size_t>(t)];
            // What the pages say the table held: a whole index (it names exactly the live rows),
            // else its own tree when whole (its rows are live, but leaves cut off it are not
            // counted).
            l.vorher = st.indexzahl;
            if (st.baum.vollstaendig) l.vorher = std::max(l.vorher.value_or(0), st.baum.eintraege);
            l.lebende = std::move(st.lebende);
            l.blaetter = st.baum.blaetter;
            l.blaetter.insert(l.blaetter.end(), dazu_seiten[static_cast<size_t>(t)].begin(),
                              dazu_seiten[static_cast<size_t>(t)].end());
            for (const Schemazeile& s : schema_)
                if (s.typ == QLatin1String("table") && s.name.compare(l.tabelle, Qt::CaseInsensitive) == 0)
                    l.wurzel = s.wurzel;
        }
        return true;
    }

    // The roots of the program's tables whose schema row is lost, bent or not believed, found
    // from the pages: a table page that no tree took and no page names as its child, whose
    // rows fit this table better than any other. Taken when one interior page is found so, or
    // else exactly one leaf (a table of one page); with more the table's leaves stay as they
    // are (cut off their tree, or freed).
    void finde_Wurzeln(const QStringList& namen, std::vector<Baumstand>& staende, std::vector<Tabellenform>& formen) {
        Seiten& seiten = this->seiten();
        // A root that leads nowhere (a page number bent past the file, say) is none.
        std::vector<bool> mit_Wurzel(staende.size(), false);
        for (size_t t = 0; t < staende.size(); ++t)
            mit_Wurzel[t] = staende[t].baum.vollstaendig || !staende[t].baum.blaetter.empty();
        // A page no tree took is of a table whose tree is not whole: only these compete for it.
        std::vector<size_t> offen;
        std::vector<Tabellenform> offene_formen;
        for (size_t t = 0; t < staende.size(); ++t)
            if (!staende[t].baum.vollstaendig) {
                offen.push_back(t);
                offene_formen.push_back(formen[t]);
            }
        std::vector<std::vector<quint32>> kandidaten(staende.size());
        for (const quint32 nr : seiten.wurzellose()) {
            const std::optional<quint32> blatt = seiten.erstes_Blatt(nr);
            if (!blatt) continue;
            const int o = beste_Tabelle(offene_formen, seiten.zeilen(*blatt));
            if (o < 0) continue;
            const size_t t = offen[static_cast<size_t>(o)];
            if (!mit_Wurzel[t] && programm_.tabelle(namen[static_cast<qsizetype>(t)])) kandidaten[t].push_back(nr);
        }
        for (size_t t = 0; t < kandidaten.size(); ++t) {
            std::vector<quint32> innere;
            for (const quint32 nr : kandidaten[t])
                if (seiten.seitenart(nr) == 5) innere.push_back(nr);
            const quint32 wurzel = innere.size() == 1                            ? innere.front()
                                   : innere.empty() && kandidaten[t].size() == 1 ? kandidaten[t].front()
                                                                                 : 0;
            if (wurzel == 0) continue;
            staende[t].baum = seiten.gehe(wurzel);
            formen[t] = leseform(namen[static_cast<qsizetype>(t)], staende[t].baum.blaetter);
            for (Schemazeile& s : schema_)
                if (s.typ == QLatin1String("table") && s.name == namen[static_cast<qsizetype>(t)]) s.wurzel = wurzel;
        }
    }

    // A root page that two rows of the schema claim, or whose rows do not fit its table, is not
    // believed: one bent byte of a root number would copy another table's rows as this table's.
    // Of the tables that claim one table page, the one its rows fit best keeps it (none when two
    // fit as well); an index (or a table without row ids) keeps an index page it alone claims. A page that does not
    // read as one stays with the one row that claims it (its tree is damaged). A table that loses its root is read from
    // its pages, where its own root is sought.
    void pruefe_Wurzeln() {
        if (!seiten().ok()) return;
        std::map<qint64, std::vector<size_t>> anspruch;
        for (size_t i = 0; i < schema_.size(); ++i)
            if (schema_[i].wurzel > 0 &&
                (schema_[i].typ == QLatin1String("table") || schema_[i].typ == QLatin1String("index")))
                anspruch[schema_[i].wurzel].push_back(i);
        for (const auto& [wurzel, zeilen] : anspruch) {
            const int art =
                wurzel <= std::numeric_limits<quint32>::max() ? seiten().seitenart(static_cast<quint32>(wurzel)) : 0;
            if (art == 0 && zeilen.size() == 1) continue;
            std::vector<size_t> tabellen;
            std::vector<Tabellenform> formen;
            size_t indexe = 0;
            // A table without row ids is stored as an index.
            const auto wie_Index = [this](size_t i) {
                return schema_[i].typ == QLatin1String("index") ||
                       schema_[i].sql.simplified().contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive);
            };
            for (const size_t i : zeilen) {
                if (wie_Index(i)) {
                    ++indexe;
                    continue;
                }
                tabellen.push_back(i);
                const QString name = schema_[i].name;
                formen.push_back(
                    mit_Mindestzahl(leseformen_.value(name.toLower(), form(*z_, name)), name, programm_, orte_));
            }
            std::optional<size_t> bleibt;
            if ((art == 5 || art == 13) && !tabellen.empty()) {
                const auto blatt = seiten().erstes_Blatt(static_cast<quint32>(wurzel));
                const std::vector<Blattzeile> reihe = blatt ? seiten().zeilen(*blatt) : std::vector<Blattzeile>{};
                const int t =
                    tabellen.size() == 1 && passung(formen.front(), reihe).moeglich ? 0 : beste_Tabelle(formen, reihe);
                if (t >= 0) bleibt = tabellen[static_cast<size_t>(t)];
            } else if ((art == 2 || art == 10) && indexe == 1) {
                for (const size_t i : zeilen)
                    if (wie_Index(i)) bleibt = i;
            }
            for (const size_t i : zeilen) {
                if (bleibt == i) continue;
                schema_[i].wurzel = 0;
                if (schema_[i].typ == QLatin1String("table")) unglaubwuerdig_.insert(schema_[i].name.toLower());
            }
        }
    }

    // How the rows of a table lie in the damaged file: as its own text says; for a program's
    // table whose text is garbled, in the program's own order of columns or in the order of a
    // file the migration gave its later columns (at the end), whichever the rows of the first
    // leaves of its tree fit better.
    Tabellenform leseform(const QString& tabelle, const std::vector<quint32>& blaetter) {
        const auto mit = [&](const Tabellenform& f) { return mit_Mindestzahl(f, tabelle, programm_, orte_); };
        if (const auto f = leseformen_.constFind(tabelle.toLower()); f != leseformen_.constEnd()) return mit(*f);
        const Tabellenform angelegt = mit(form(*z_, tabelle));
        const Eigene_Tabelle* t = programm_.tabelle(tabelle);
        if (!t) return angelegt;
        Tabellenform eigen;
        Verbindung probe(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (probe.ok() && probe.exec(t->sql)) eigen = mit(form(probe, t->name));
        if (eigen.spalten.isEmpty() || eigen.spalten == angelegt.spalten) return angelegt;
        std::vector<Blattzeile> zeilen;
        for (size_t i = 0; i < blaetter.size() && i < 8; ++i)
            for (Blattzeile& z : seiten().zeilen(blaetter[i])) zeilen.push_back(std::move(z));
        return passung(angelegt, zeilen).besser_als(passung(eigen, zeilen)) ? angelegt : eigen;
    }

    // The row ids the intact leaves of a table answer for: a row missing there was deleted. Each
    // leaf answers for the ids between the keys around it in the interior pages above it; where
    // these do not say, between its first and last row, and at an end of the tree (the climb
    // reached its root) for every id beyond.
    Bereiche belegte(const Lueckenhaft& l) {
        struct Blatt {
            sqlite3_int64 von, bis;
            Seiten::Grenzen g;
        };
        std::vector<Blatt> blaetter;
        for (const quint32 nr : l.blaetter) {
            const std::vector<Blattzeile> zeilen = seiten().zeilen(nr);
            if (zeilen.empty()) continue;
            const auto [erste, letzte] =
                std::minmax_element(zeilen.begin(), zeilen.end(),
                                    [](const Blattzeile& a, const Blattzeile& b) { return a.rowid < b.rowid; });
            Blatt b{erste->rowid, letzte->rowid, seiten().grenzen(nr)};
            // Keys that do not enclose the leaf's own rows are not of its tree.
            if (b.g.unter && *b.g.unter >= b.von) b.g.unter.reset();
            if (b.g.ober && *b.g.ober < b.bis) b.g.ober.reset();
            blaetter.push_back(b);
        }
        // The root: from the schema; else the interior page where the climb of every leaf that
        // reached an end stopped (a leaf whose parent is lost may hang anywhere in the tree).
        quint32 wurzel =
            l.wurzel > 0 && l.wurzel <= std::numeric_limits<quint32>::max() ? static_cast<quint32>(l.wurzel) : 0;
        if (wurzel == 0) {
            bool eine = true;
            for (const Blatt& b : blaetter) {
                if (b.g.unter && b.g.ober) continue;
                if (wurzel == 0) wurzel = b.g.spitze;
                eine = eine && b.g.spitze == wurzel && b.g.spitze != 0;
            }
            bool ueber_blatt = true;
            for (const quint32 nr : l.blaetter) ueber_blatt = ueber_blatt && nr != wurzel;
            if (!eine || !ueber_blatt) wurzel = 0;
        }
        Bereiche r;
        for (const Blatt& b : blaetter) {
            const bool am_ende = wurzel != 0 && b.g.spitze == wurzel;
            r.nimm(b.g.unter ? *b.g.unter + 1
                   : am_ende ? kKleinste
                             : b.von,
                   b.g.ober  ? *b.g.ober
                   : am_ende ? kGroesste
                             : b.bis);
        }
        r.ordne();
        return r;
    }

    // The rows a shipped table lost come back from the shipped file: those a whole index names
    // when there is one, and only where a damaged page stood: a row the intact leaves answer for
    // and do not hold was deleted by the user and stays deleted.
    bool ergaenze_aus_Vorlage(Lueckenhaft& l, QString* fehler) {
        Verbindung v(vorlage_, SQLITE_OPEN_READONLY);
        if (!v.ok()) return true;
        const Tabellenform ziel = form(*z_, l.tabelle), quelle = form(v, l.tabelle);
        Tabellenform gemeinsam;
        for (qsizetype i = 0; i < ziel.spalten.size(); ++i)
            if (quelle.spalten.contains(ziel.spalten[i], Qt::CaseInsensitive)) {
                if (i == ziel.rowid_spalte) gemeinsam.rowid_spalte = static_cast<int>(gemeinsam.spalten.size());
                gemeinsam.spalten << ziel.spalten[i];
                gemeinsam.art.push_back(ziel.art[static_cast<size_t>(i)]);
            }
        if (gemeinsam.spalten.isEmpty()) return true;
        QStringList liste;
        for (const QString& s : gemeinsam.spalten) liste << bezeichner(s);
        Vorbereitete_Anweisung lesen(
            v, QStringLiteral("SELECT rowid,%1 FROM %2").arg(liste.join(QLatin1Char(',')), bezeichner(l.tabelle)));
        if (!lesen.ok()) return true;
        Zeileneinfueger einfueger(*z_, l.tabelle, gemeinsam);
        const Bereiche belegt = belegte(l);
        while (sqlite3_step(lesen.s()) == SQLITE_ROW) {
            Blattzeile z;
            z.rowid = sqlite3_column_int64(lesen.s(), 0);
            if ((l.lebende && !std::binary_search(l.lebende->begin(), l.lebende->end(), z.rowid)) ||
                belegt.enthaelt(z.rowid))
                continue;
            for (int i = 1; i < sqlite3_column_count(lesen.s()); ++i) {
                Wert w;
                w.typ = sqlite3_column_type(lesen.s(), i);
                w.i = sqlite3_column_int64(lesen.s(), i);
                w.r = sqlite3_column_double(lesen.s(), i);
                if (w.typ == SQLITE_TEXT || w.typ == SQLITE_BLOB)
                    w.b = QByteArray(static_cast<const char*>(sqlite3_column_blob(lesen.s(), i)),
                                     sqlite3_column_bytes(lesen.s(), i));
                z.werte.push_back(std::move(w));
            }
            if (!einfueger.fuege_ein(z, l.aus_vorlage, fehler)) return false;
        }
        return true;
    }

    bool zaehle_Verluste(std::vector<Tabellenverlust>& verluste, QString* fehler) {
        for (Lueckenhaft& l : lueckenhaft_) {
            if (!lebe()) return scheitern(fehler, abbruch());
            // SQLite would count the rows of the page the schema wrongly names.
            std::optional<qint64> n = sqlite_liest_ && !unglaubwuerdig_.contains(l.tabelle.toLower())
                                          ? zaehle(q_, l.tabelle, schema_, budget_)
                                          : std::nullopt;
            // The damaged file's own count is its tree's; a whole index may name more, and rows of
            // its that a leaf cut off the tree held are more still.
            if (l.vorher) n = std::max(n.value_or(0), *l.vorher);
            if (l.abseits > 0) n = std::max(n.value_or(0), l.gerettet + l.abseits);
            if (weise_.aus_Vorlage_ergaenzen && !vorlage_.isEmpty() && QFile::exists(vorlage_) &&
                (!n || *n > l.gerettet) && !ergaenze_aus_Vorlage(l, fehler))
                return false;
            Tabellenverlust v{l.tabelle, l.gerettet + l.aus_vorlage, -1, -1};
            v.aus_vorlage = l.aus_vorlage;
            if (n) {
                v.vorher = *n;
                v.verloren = std::max<qint64>(0, *n - v.gerettet);
            }
            if (v.verloren != 0 || v.aus_vorlage > 0) verluste.push_back(v);
        }
        return true;
    }

    // The table of the rows of unknown status, when there are any, is named in the report; the
    // rows set apart as in doubt are named one by one.
    void melde_Funde(std::vector<Tabellenverlust>& verluste) const {
        if (!funde_ || funde_->anzahl() <= static_cast<qint64>(zerrissen_.size())) return;
        Tabellenverlust v{funde_->name(), funde_->anzahl() - static_cast<qint64>(zerrissen_.size()), 0, -1};
        v.unbekannt = true;
        verluste.push_back(v);
    }

    // The counters of the sequence table: new rows never take the ids of lost ones.
    void uebernimm_Zaehlerstaende() {
        if (sqlite_liest_) {
            q_.begrenze(budget_, &herz_);
            uebernimm_Zaehler(q_, *z_);
            return;
        }
        // The counters the pages still hold.
        for (const Schemazeile& s : schema_) {
            if (s.name.compare(QLatin1String("sqlite_sequence"), Qt::CaseInsensitive) != 0 || s.wurzel <= 0) continue;
            Zaehler zaehler(*z_);
            for (const quint32 nr : seiten().gehe_noch_einmal(static_cast<quint32>(s.wurzel)))
                for (const Blattzeile& zeile : seiten().zeilen(nr))
                    if (zeile.werte.size() == 2)
                        zaehler.setze([&zeile](sqlite3_stmt* st) {
                            binde(st, 1, zeile.werte[0]);
                            binde(st, 2, zeile.werte[1]);
                        });
        }
    }

    // An index, view or trigger of the user's own, made in the new file where it takes it; false
    // when it is left out. An index needs its columns and a view must compile. A trigger must
    // leave every write on its table compiling that compiles without it: one that names a column
    // left out is made without a word and fails every save there (of every chart, on Person).
    bool lege_Eigenes_an(const Schemazeile& s) {
        if (s.typ != QLatin1String("trigger")) {
            if (!z_->erzeuge(s.sql)) return false;
            if (s.typ != QLatin1String("view") ||
                z_->kompiliert(QStringLiteral("SELECT * FROM %1").arg(bezeichner(s.name))))
                return true;
            z_->exec(QStringLiteral("DROP VIEW IF EXISTS %1").arg(bezeichner(s.name)));
            return false;
        }
        const QString t = bezeichner(s.tabelle);
        QStringList schreiben{QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t),
                              QStringLiteral("DELETE FROM %1").arg(t)};
        QStringList setze;
        for (const QString& c : form(*z_, s.tabelle).spalten) setze << bezeichner(c) + QLatin1Char('=') + bezeichner(c);
        if (!setze.isEmpty()) schreiben << QStringLiteral("UPDATE %1 SET %2").arg(t, setze.join(QLatin1Char(',')));
        std::vector<bool> vorher;
        for (const QString& sql : schreiben) vorher.push_back(z_->kompiliert(sql));
        if (!z_->erzeuge(s.sql)) return false;
        for (qsizetype i = 0; i < schreiben.size(); ++i)
            if (vorher[static_cast<size_t>(i)] && !z_->kompiliert(schreiben[i])) {
                z_->exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(bezeichner(s.name)));
                return false;
            }
        return true;
    }

    // Indexes, views and triggers once the rows are in: triggers fire on nothing of the copy. The
    // program's own come first, since what the user made may build on them.
    bool schliesse_ab(QString* fehler) {
        const auto spalten_von = [this](const QString& tabelle) { return form(*z_, tabelle).spalten; };
        for (const bool des_Programms : {true, false})
            for (const char* typ : {"index", "view", "trigger"})
                for (const Schemazeile& s : schema_) {
                    const Programmschema::Objekt* o = programm_.objekt(s.name);
                    if (s.typ != QLatin1String(typ) || s.sql.isEmpty() || (o != nullptr) != des_Programms) continue;
                    if (!lebe()) return scheitern(fehler, abbruch());
                    // The program's own in the program's definition (none where the file's
                    // version lacks its columns: the migration adds it).
                    if (o) {
                        const QString sql = Objekt_anlegen(*o, spalten_von, orte_);
                        if (!sql.isEmpty() && !z_->erzeuge(sql) && sqlite_liest_)
                            return scheitern(fehler, z_->fehler());
                    } else if (!lege_Eigenes_an(s)) {
                        weggelassen_.push_back({s.typ, s.name, s.typ == QLatin1String("view") ? QString() : s.tabelle});
                    }
                }
        if (!user_version_.isEmpty())
            z_->exec(QStringLiteral("PRAGMA user_version = %1").arg(user_version_.toLongLong()));
        if (!application_id_.isEmpty())
            z_->exec(QStringLiteral("PRAGMA application_id = %1").arg(application_id_.toLongLong()));
        return z_->exec(QStringLiteral("COMMIT")) || scheitern(fehler, z_->fehler());
    }

    const QString ziel_pfad_, vorlage_;
    const Rettungsweise& weise_;
    bool abgebrochen_ = false;
    const std::function<bool()> herz_;
    const QString quelle_;
    // The program's own tables, indexes, views and triggers (the shipped file's): they take no
    // definition from the damaged file.
    const Programmschema programm_;
    const bool orte_;
    Verbindung q_;
    std::optional<Seiten> seiten_;
    const qint64 budget_;
    std::optional<Verbindung> z_;
    // For each table, how im_Baum() reads a row of it in the new file: the statement, and the
    // columns (of the file's layout) it reads after the row id.
    struct Vergleich {
        std::unique_ptr<Vorbereitete_Anweisung> a;
        std::vector<int> spalten;
    };
    std::vector<std::optional<Vergleich>> vergleich_;
    // The leaves of a table's tree that are another table's, written over one of its own
    // (pruefe_Blaetter), and that table.
    struct Fremdblatt {
        quint32 seite;
        int tabelle;
    };
    std::vector<Fremdblatt> fremde_;
    // For each table, the rows kept apart in lost_and_found that may be its only: the report counts
    // them as its loss.
    std::vector<qint64> abseits_;
    std::vector<Schemazeile> schema_;
    bool sqlite_liest_ = false;
    QString sqlite_fehler_, user_version_, application_id_;
    // The tables of the schema (the program's own sqlite_ tables aside), what the pages show of
    // each one's tree and indexes, and how its rows lie in the damaged file.
    QStringList namen_;
    std::vector<Baumstand> staende_;
    std::vector<Tabellenform> formen_;
    // The entries of each table's whole indexes, where a leaf that two tables' forms fit as well
    // needs them (eintraege_von).
    std::vector<std::optional<std::vector<Indexeintraege>>> eintraege_;
    // A deque: the copy of the leaves outside every tree adds tables while it holds pointers.
    std::deque<Lueckenhaft> lueckenhaft_;
    // The rows the copy through SQLite took of each table it read whole (names in lower case).
    QHash<QString, qint64> kopiert_;
    std::optional<Fundtabelle> funde_;
    // Which rows outside every tree that their chart vouches for are of its live save.
    std::optional<Speicherungen> speicherungen_;
    // How the damaged file lays out the rows of a program's table, where its own text says.
    QHash<QString, Tabellenform> leseformen_;
    // The tables whose root the schema names wrongly: read from their pages (names in lower case).
    QSet<QString> unglaubwuerdig_;
    std::vector<Weggelassen> weggelassen_;
    std::vector<Zerrissen> zerrissen_;
};

}  // namespace

bool Rette_Lesbares(const QString& quelle, const QString& ziel, const QString& vorlage,
                    std::vector<Tabellenverlust>& verluste, QString* fehler, const Rettungsweise& weise,
                    bool* version_gelesen, std::vector<Weggelassen>* weggelassen, std::vector<Zerrissen>* zerrissen) {
    verluste.clear();
    if (weggelassen) weggelassen->clear();
    if (zerrissen) zerrissen->clear();
    QFile::remove(ziel);
    bool ok = false;
    {
        Rettung r(quelle, ziel, vorlage, weise);
        ok = r.fuehre_aus(verluste, fehler) && !r.abgebrochen();
        if (version_gelesen) *version_gelesen = r.version_gelesen();
        if (weggelassen) *weggelassen = r.weggelassen();
        if (zerrissen) *zerrissen = r.zerrissen();
    }
    if (ok && pruefe(ziel, fehler, weise.lebenszeichen)) return true;
    verluste.clear();
    if (weggelassen) weggelassen->clear();
    if (zerrissen) zerrissen->clear();
    QFile::remove(ziel);
    return false;
}

namespace {

// The trees a file's schema names, as SQLite reads the schema, each followed on its own
// (verteile), the leaves judged by the forms of the tables where `programm` is given.
struct Dateibaeume {
    std::vector<Baumangabe> angaben;
    std::vector<QString> namen;
    std::vector<int> tabelle_von;   // for each index the tree of its table in `angaben`; -1 none
    std::vector<char> alle_Zeilen;  // for each index: it names every row of its table (no WHERE)
    Verteilung v;
};

bool folge_allen(Seiten& seiten, const Verbindung& q, const Programmschema* programm, bool orte, Dateibaeume& d) {
    struct Wurzel {
        QString typ, name, tabelle;
    };
    std::vector<Wurzel> wurzeln;
    {
        Vorbereitete_Anweisung a(q, QStringLiteral("SELECT type, name, tbl_name, rootpage, sql FROM sqlite_master"));
        int rc = SQLITE_ERROR;
        if (a.ok())
            while ((rc = sqlite3_step(a.s())) == SQLITE_ROW) {
                const qint64 w = sqlite3_column_int64(a.s(), 3);
                if (w <= 0 || w > std::numeric_limits<quint32>::max()) continue;
                const auto seite = static_cast<quint32>(w);
                const int art = seiten.seitenart(seite);
                wurzeln.push_back({a.text(0), a.text(1), a.text(2)});
                d.namen.push_back(a.text(1));
                // A table without row ids lies in an index's tree.
                d.angaben.push_back({seite, a.text(0) == QLatin1String("table") && art != 2 && art != 10});
                // SQLite's own index of a key has no text, and names every row.
                d.alle_Zeilen.push_back(!a.text(4).contains(
                    QRegularExpression(QStringLiteral("\\bWHERE\\b"), QRegularExpression::CaseInsensitiveOption)));
            }
        if (rc != SQLITE_DONE) return false;
    }
    for (const Wurzel& w : wurzeln) {
        int t = -1;
        for (size_t i = 0; i < wurzeln.size() && w.typ == QLatin1String("index"); ++i)
            if (d.angaben[i].tabelle && wurzeln[i].name.compare(w.tabelle, Qt::CaseInsensitive) == 0)
                t = static_cast<int>(i);
        d.tabelle_von.push_back(t);
    }
    // Every tree is followed, so that no page of one counts as outside every tree.
    seiten.gehe(1);
    d.v = verteile(seiten, d.angaben, [&](size_t i, const std::vector<quint32>&) -> std::optional<Tabellenform> {
        if (!programm) return std::nullopt;
        const Tabellenform f = form(q, wurzeln[i].name);
        if (f.spalten.isEmpty()) return std::nullopt;
        return mit_Mindestzahl(f, wurzeln[i].name, *programm, orte);
    });
    return !seiten.abgebrochen();
}

// The key columns of an index of the damaged file, in the layout of its table's rows (`f`); none
// where its key is an expression, or it holds some rows only.
std::optional<std::vector<int>> indexspalten_in(const Verbindung& q, const QString& tabelle, const QString& index,
                                                const Tabellenform& f) {
    Vorbereitete_Anweisung liste(q, QStringLiteral("PRAGMA index_list(%1)").arg(bezeichner(tabelle)));
    bool da = false;
    while (liste.ok() && sqlite3_step(liste.s()) == SQLITE_ROW)
        if (liste.text(1) == index) {
            if (sqlite3_column_int(liste.s(), 4) != 0) return std::nullopt;
            da = true;
        }
    if (!da) return std::nullopt;
    std::vector<int> spalten;
    Vorbereitete_Anweisung info(q, QStringLiteral("PRAGMA index_xinfo(%1)").arg(bezeichner(index)));
    while (info.ok() && sqlite3_step(info.s()) == SQLITE_ROW) {
        if (sqlite3_column_int(info.s(), 5) == 0) continue;
        const int spalte = sqlite3_column_int(info.s(), 1);
        if (spalte < 0 || spalte >= f.spalten.size()) return std::nullopt;
        spalten.push_back(spalte);
    }
    if (spalten.empty()) return std::nullopt;
    return spalten;
}

// Whether a table's tree holds a row whose values run over overflow pages in doubt (the chain
// breaks off or runs on, or shares a page with another chain, a tree or the free list), or over
// overflow pages whose values a whole index of its table contradicts (it names the row's id with
// a key the row no longer has). SQLite reads such a row as whole, with what its overflow pages
// hold now; a copy takes it so, and a rebuild of the indexes writes its key into them. A leaf
// whose cells run over no overflow page costs a read of its cell headers.
bool ueberlauf_zweifelhaft(Seiten& seiten, const Verbindung& q, const Dateibaeume& d) {
    for (size_t i = 0; i < d.angaben.size(); ++i) {
        if (!d.angaben[i].tabelle) continue;
        const std::vector<quint32>& blaetter = d.v.baeume[i].baum.blaetter;
        std::vector<quint32> mit;
        for (const quint32 nr : blaetter) {
            const Seiten::Ueberlaufstand u = seiten.ueberlauf(nr);
            if (!u.heil) return true;
            if (u.hat) mit.push_back(nr);
        }
        if (mit.empty()) continue;
        const Tabellenform f = form(q, d.namen[i]);
        std::vector<Indexeintraege> indexe;
        for (size_t j = 0; j < d.angaben.size(); ++j) {
            const Baum& index = d.v.baeume[j].baum;
            if (d.tabelle_von[j] != static_cast<int>(i) || !index.vollstaendig) continue;
            const std::optional<std::vector<int>> spalten = indexspalten_in(q, d.namen[i], d.namen[j], f);
            if (!spalten) continue;
            // Each entry read whole can contradict a row, whether the others read or not.
            indexe.push_back(lies_Indexeintraege(seiten, index.seiten, *spalten));
        }
        for (const quint32 nr : mit)
            for (const Blattzeile& z : seiten.zeilen(nr))
                for (const Indexeintraege& e : indexe)
                    if (z.ueberlauf && nennt_anders(e, f.rowid_spalte, z)) return true;
    }
    return seiten.abgebrochen();
}

}  // namespace

bool Kopie_haelt_alle_Zeilen(const QString& quelle, const QString& vorlage,
                             const std::function<bool()>& lebenszeichen) {
    Seiten seiten(quelle, lebenszeichen);
    Verbindung q(quelle, SQLITE_OPEN_READONLY);
    if (!seiten.ok() || !q.ok()) return false;
    const Programmschema programm = vorlage.isEmpty() ? Programmschema{} : Lies_Programmschema(vorlage);
    Dateibaeume d;
    if (!folge_allen(seiten, q, &programm, QFileInfo(vorlage).fileName() == db::OrteFile, d)) return false;
    // A page reached from two trees, or from a tree and the free list: the copy took one tree's
    // rows into another's table, or rows the file had freed.
    if (d.v.doppelt) return false;
    for (size_t i = 0; i < d.angaben.size(); ++i)
        if (d.angaben[i].tabelle && !d.v.baeume[i].baum.vollstaendig) return false;
    // A whole index names a row no leaf of its table's tree holds: the row is missing from the copy.
    if (index_nennt_Fehlende(seiten, d.angaben, d.tabelle_von, d.alle_Zeilen, d.v)) return false;
    if (ueberlauf_zweifelhaft(seiten, q, d)) return false;
    seiten.markiere_Freiliste();
    for (const quint32 nr : seiten.verwaiste())
        if (!seiten.zeilen(nr).empty()) return false;
    return !seiten.abgebrochen();
}

bool Zeilen_fehlen(const QString& file, const std::function<bool()>& lebenszeichen) {
    Seiten seiten(file, lebenszeichen);
    Verbindung q(file, SQLITE_OPEN_READONLY);
    if (!seiten.ok() || !q.ok()) return false;
    Dateibaeume d;
    if (!folge_allen(seiten, q, nullptr, false, d)) return true;
    if (d.v.doppelt) return true;
    for (size_t i = 0; i < d.angaben.size(); ++i)
        if (d.angaben[i].tabelle && !d.v.baeume[i].baum.vollstaendig) return true;
    return index_nennt_Fehlende(seiten, d.angaben, d.tabelle_von, d.alle_Zeilen, d.v) ||
           ueberlauf_zweifelhaft(seiten, q, d) || seiten.abgebrochen();
}

namespace {

// A text as one line of a report: a line break shows as "⏎", another control character as "�".
QString einzeilig(const QString& t) {
    QString s;
    for (const QChar c : t)
        s += c == QLatin1Char('\n') || c == QLatin1Char('\r') ? QChar(0x23ce)
             : c.category() == QChar::Other_Control           ? QChar(0xfffd)
                                                              : c;
    return s.size() > 60 ? s.left(59) + QChar(0x2026) : s;
}

// A value of a row SQLite reads, as the page reader gives it (texts in UTF-8).
Wert als_Wert(sqlite3_stmt* s, int i) {
    Wert w;
    w.typ = sqlite3_column_type(s, i);
    w.i = sqlite3_column_int64(s, i);
    w.r = sqlite3_column_double(s, i);
    if (w.typ == SQLITE_TEXT)
        w.b = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
    else if (w.typ == SQLITE_BLOB)
        w.b = QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i));
    return w;
}

}  // namespace

bool Verschiebe_Horoskope_unter_1(const QString& quelle, const QString& kopie, std::vector<Verschoben>& verschoben,
                                  QString* fehler, const std::function<bool()>& lebenszeichen) {
    verschoben.clear();
    Verbindung z(kopie, SQLITE_OPEN_READWRITE);
    if (!z.ok()) return scheitern(fehler, z.fehler());
    std::vector<Schemazeile> schema;
    {
        Vorbereitete_Anweisung a(z, QStringLiteral("SELECT type, name FROM sqlite_master"));
        while (a.ok() && sqlite3_step(a.s()) == SQLITE_ROW) schema.push_back({a.text(0), a.text(1), {}, {}, 0});
        if (!a.ok()) return scheitern(fehler, z.fehler());
    }
    if (std::none_of(schema.begin(), schema.end(), [](const Schemazeile& s) {
            return s.typ == QLatin1String("table") && s.name.compare(QLatin1String("Person"), Qt::CaseInsensitive) == 0;
        }))
        return true;
    std::vector<Blattzeile> zeilen;
    {
        Vorbereitete_Anweisung a(z, QStringLiteral("SELECT rowid, * FROM Person WHERE rowid < 1 ORDER BY rowid"));
        if (!a.ok()) return scheitern(fehler, z.fehler());
        while (sqlite3_step(a.s()) == SQLITE_ROW) {
            Blattzeile b;
            b.rowid = sqlite3_column_int64(a.s(), 0);
            for (int i = 1; i < sqlite3_column_count(a.s()); ++i) b.werte.push_back(als_Wert(a.s(), i));
            zeilen.push_back(std::move(b));
        }
    }
    if (zeilen.empty()) return true;
    const qsizetype name_spalte = form(z, QStringLiteral("Person")).spalten.indexOf(QStringLiteral("Name"));
    // The page of the damaged file each row was found on: a leaf that holds a row of this number
    // with the same texts.
    std::vector<quint32> seite(zeilen.size(), 0);
    {
        Seiten seiten(quelle, lebenszeichen);
        const auto gleich = [](const Blattzeile& a, const Blattzeile& b) {
            if (a.rowid != b.rowid || a.werte.size() != b.werte.size()) return false;
            for (size_t i = 0; i < a.werte.size(); ++i)
                if (b.werte[i].typ == SQLITE_TEXT && (a.werte[i].typ != SQLITE_TEXT || a.werte[i].b != b.werte[i].b))
                    return false;
            return true;
        };
        for (quint32 nr = 1; seiten.ok() && nr <= seiten.anzahl() && !seiten.abgebrochen(); ++nr)
            if (seiten.seitenart(nr) == 13)
                for (const Blattzeile& b : seiten.zeilen(nr))
                    for (size_t i = 0; i < zeilen.size(); ++i)
                        if (seite[i] == 0 && gleich(b, zeilen[i])) seite[i] = nr;
        if (seiten.abgebrochen()) return scheitern(fehler, QStringLiteral("abgebrochen / cancelled"));
    }
    if (!z.exec(QStringLiteral("BEGIN"))) return scheitern(fehler, z.fehler());
    Fundtabelle funde(z, schema, true);
    Vorbereitete_Anweisung loeschen(z, QStringLiteral("DELETE FROM Person WHERE rowid = ?"));
    if (!loeschen.ok()) return scheitern(fehler, z.fehler());
    for (size_t i = 0; i < zeilen.size(); ++i) {
        Verschoben v{zeilen[i].rowid, {}, seite[i], funde.name()};
        if (name_spalte >= 0 && static_cast<size_t>(name_spalte) < zeilen[i].werte.size())
            v.name = QString::fromUtf8(zeilen[i].werte[static_cast<size_t>(name_spalte)].b);
        if (!funde.nimm(QStringLiteral("Person"), seite[i], zeilen[i], fehler)) return false;
        sqlite3_bind_int64(loeschen.s(), 1, zeilen[i].rowid);
        const int rc = sqlite3_step(loeschen.s());
        sqlite3_reset(loeschen.s());
        if (rc != SQLITE_DONE) return scheitern(fehler, z.fehler());
        verschoben.push_back(std::move(v));
    }
    // The commit forces the copy to the disk: a step of its own, the heartbeat going on.
    return Fuehre_aus(z.db(), QStringLiteral("COMMIT"), lebenszeichen, nullptr, fehler);
}

bool Verlorene_Horoskope(const QString& quelle, const QString& kopie, std::vector<Verlorenes_Horoskop>& verlorene,
                         QString* fehler, const std::function<bool()>& lebenszeichen) {
    verlorene.clear();
    // The copy is the repair's work file, opened as its other steps open it.
    Verbindung z(kopie, SQLITE_OPEN_READWRITE);
    if (!z.ok()) return scheitern(fehler, z.fehler());
    QString person_sql;
    {
        Vorbereitete_Anweisung a(z, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = "
                                                   "'Person' COLLATE NOCASE"));
        if (!a.ok()) return scheitern(fehler, z.fehler());
        if (sqlite3_step(a.s()) == SQLITE_ROW) person_sql = a.text(0);
    }
    if (person_sql.isEmpty()) return true;
    QSet<qint64> da;
    std::map<qint64, QString> arten;
    {
        Vorbereitete_Anweisung a(z, QStringLiteral("SELECT rowid FROM Person"));
        if (!a.ok()) return scheitern(fehler, z.fehler());
        while (sqlite3_step(a.s()) == SQLITE_ROW) da.insert(sqlite3_column_int64(a.s(), 0));
        Vorbereitete_Anweisung k(z, QStringLiteral("SELECT id, Name_kurz FROM C_Horoskop_Arten_Def"));
        while (k.ok() && sqlite3_step(k.s()) == SQLITE_ROW) arten[sqlite3_column_int64(k.s(), 0)] = k.text(1);
    }
    // The indexes of Person in the damaged file: as SQLite reads its schema, within a bound of
    // steps (a schema tree in circles would keep it reading for ever), else as its pages hold it.
    std::vector<Schemazeile> indexe;
    {
        Verbindung q(quelle, SQLITE_OPEN_READONLY);
        q.begrenze(1'000'000 + 20'000 * static_cast<qint64>(QFileInfo(quelle).size() / 512), &lebenszeichen);
        Vorbereitete_Anweisung a(q, QStringLiteral("SELECT name, sql, rootpage FROM sqlite_master WHERE type = "
                                                   "'index' AND tbl_name = 'Person' COLLATE NOCASE"));
        int rc = SQLITE_ERROR;
        while (q.ok() && a.ok() && (rc = sqlite3_step(a.s())) == SQLITE_ROW)
            indexe.push_back({QStringLiteral("index"), a.text(0), QStringLiteral("Person"), a.text(1),
                              sqlite3_column_int64(a.s(), 2)});
        if (rc != SQLITE_DONE) indexe.clear();
    }
    Seiten seiten(quelle, lebenszeichen);
    if (!seiten.ok()) return true;
    if (indexe.empty())
        for (const Schemazeile& s : schema_aus_Seiten(seiten, [](const QString&) { return false; }))
            if (s.typ == QLatin1String("index") && s.tabelle.compare(QLatin1String("Person"), Qt::CaseInsensitive) == 0)
                indexe.push_back(s);
    // The columns of each index, as SQLite reads its text on the copy's table (a text that does not
    // compile there names nothing).
    Verbindung probe(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!probe.ok() || !probe.erzeuge(person_sql)) return true;
    std::map<qint64, Verlorenes_Horoskop> funde;
    for (const Schemazeile& index : indexe) {
        if (index.sql.isEmpty() || index.wurzel < 2 || index.wurzel > seiten.anzahl() || !probe.erzeuge(index.sql))
            continue;
        QStringList spalten;
        {
            Vorbereitete_Anweisung info(probe, QStringLiteral("SELECT name FROM pragma_index_info(?1)"));
            const QByteArray n = index.name.toUtf8();
            if (info.ok()) sqlite3_bind_text(info.s(), 1, n.constData(), static_cast<int>(n.size()), SQLITE_TRANSIENT);
            while (info.ok() && sqlite3_step(info.s()) == SQLITE_ROW) spalten << info.text(0);
        }
        const qsizetype typ = spalten.indexOf(QStringLiteral("Typ_ID")), name = spalten.indexOf(QStringLiteral("Name"));
        // Every entry that reads whole: its key's values, then the chart's number.
        const Baum baum = seiten.folge(static_cast<quint32>(index.wurzel));
        for (const std::vector<Wert>& e : seiten.index_eintraege(baum.seiten)) {
            if (e.size() != static_cast<size_t>(spalten.size()) + 1 || e.back().typ != SQLITE_INTEGER) continue;
            const qint64 id = e.back().i;
            if (id < 1 || da.contains(id)) continue;
            Verlorenes_Horoskop& v = funde[id];
            v.id = id;
            if (name >= 0 && e[static_cast<size_t>(name)].typ == SQLITE_TEXT)
                v.name = QString::fromUtf8(e[static_cast<size_t>(name)].b);
            if (typ >= 0 && e[static_cast<size_t>(typ)].typ == SQLITE_INTEGER) {
                const auto art = arten.find(e[static_cast<size_t>(typ)].i);
                if (art != arten.end()) v.art = art->second;
            }
        }
        if (seiten.abgebrochen()) return scheitern(fehler, QStringLiteral("abgebrochen / cancelled"));
        probe.exec(QStringLiteral("DROP INDEX %1").arg(bezeichner(index.name)));
    }
    for (auto& [id, v] : funde) verlorene.push_back(std::move(v));
    return true;
}

bool Verschiebe_Zeilen_ohne_Horoskop(const QString& kopie, std::vector<Ohne_Horoskop>& ohne, QString* fundtabelle,
                                     QString* fehler, const std::function<bool()>& lebenszeichen) {
    ohne.clear();
    Verbindung z(kopie, SQLITE_OPEN_READWRITE);
    if (!z.ok()) return scheitern(fehler, z.fehler());
    std::vector<Schemazeile> schema;
    {
        Vorbereitete_Anweisung a(z, QStringLiteral("SELECT type, name FROM sqlite_master"));
        while (a.ok() && sqlite3_step(a.s()) == SQLITE_ROW) schema.push_back({a.text(0), a.text(1), {}, {}, 0});
        if (!a.ok()) return scheitern(fehler, z.fehler());
    }
    const auto hat = [&](const QString& tabelle) {
        return std::any_of(schema.begin(), schema.end(), [&](const Schemazeile& s) {
            return s.typ == QLatin1String("table") && s.name.compare(tabelle, Qt::CaseInsensitive) == 0;
        });
    };
    if (!hat(QStringLiteral("Person"))) return true;
    if (!z.exec(QStringLiteral("BEGIN"))) return scheitern(fehler, z.fehler());
    std::optional<Fundtabelle> funde;
    for (const char* name : {"Planet", "Aspekt", "Häuser", "Verteilung", "Suchwörter"}) {
        const QString tabelle = QString::fromUtf8(name);
        if (!hat(tabelle) || !form(z, tabelle).spalten.contains(QStringLiteral("Person_ID"), Qt::CaseInsensitive))
            continue;
        Vorbereitete_Anweisung a(z, QStringLiteral("SELECT rowid, * FROM %1 WHERE Person_ID IS NULL OR Person_ID NOT "
                                                   "IN (SELECT rowid FROM Person) ORDER BY rowid")
                                        .arg(bezeichner(tabelle)));
        Vorbereitete_Anweisung loeschen(z, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(bezeichner(tabelle)));
        if (!a.ok() || !loeschen.ok()) return scheitern(fehler, z.fehler());
        // The rows are read first and moved after: the statement that finds them reads the table
        // the deletions change.
        std::vector<Blattzeile> zeilen;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(a.s())) == SQLITE_ROW) {
            Blattzeile b;
            b.rowid = sqlite3_column_int64(a.s(), 0);
            for (int i = 1; i < sqlite3_column_count(a.s()); ++i) b.werte.push_back(als_Wert(a.s(), i));
            zeilen.push_back(std::move(b));
            if (zeilen.size() % 256 == 0 && lebenszeichen && !lebenszeichen())
                return scheitern(fehler, QStringLiteral("abgebrochen / cancelled"));
        }
        if (rc != SQLITE_DONE) return scheitern(fehler, z.fehler());
        if (zeilen.empty()) continue;
        if (!funde) funde.emplace(z, schema, true);
        for (const Blattzeile& b : zeilen) {
            if (!funde->nimm(tabelle, 0, b, fehler)) return false;
            sqlite3_bind_int64(loeschen.s(), 1, b.rowid);
            const int r = sqlite3_step(loeschen.s());
            sqlite3_reset(loeschen.s());
            if (r != SQLITE_DONE) return scheitern(fehler, z.fehler());
        }
        ohne.push_back({tabelle, static_cast<qint64>(zeilen.size())});
    }
    if (fundtabelle) *fundtabelle = funde ? funde->name() : QString();
    // The commit forces the copy to the disk: a step of its own, the heartbeat going on.
    return Fuehre_aus(z.db(), QStringLiteral("COMMIT"), lebenszeichen, nullptr, fehler);
}

// Lost charts named one by one in the report; the others by their numbers.
constexpr size_t kVerloreneMitNamen = 100;

QStringList Verlorenzeilen(const std::vector<Verlorenes_Horoskop>& verlorene, bool englisch) {
    const QString auf = englisch ? QStringLiteral("\"") : QStringLiteral("„"),
                  zu = englisch ? QStringLiteral("\"") : QStringLiteral("“");
    QStringList zeilen;
    size_t i = 0;
    for (; i < verlorene.size() && i < kVerloreneMitNamen; ++i) {
        const Verlorenes_Horoskop& v = verlorene[i];
        const QString nr = (englisch ? QStringLiteral("no. %1") : QStringLiteral("Nr. %1")).arg(v.id);
        zeilen << (v.name.isNull()
                       ? nr
                       : QStringLiteral("%1 %2%3%4 (%5)")
                             .arg(v.art.isEmpty() ? QStringLiteral("?") : v.art, auf, einzeilig(v.name), zu, nr));
    }
    if (i == verlorene.size()) return zeilen;
    // The others by their numbers, runs of numbers as "from–to".
    QStringList nummern;
    const size_t weitere = verlorene.size() - i;
    while (i < verlorene.size()) {
        size_t j = i;
        while (j + 1 < verlorene.size() && verlorene[j + 1].id == verlorene[j].id + 1) ++j;
        nummern << (j == i ? QString::number(verlorene[i].id)
                           : QStringLiteral("%1–%2").arg(verlorene[i].id).arg(verlorene[j].id));
        i = j + 1;
    }
    zeilen << (englisch ? QStringLiteral("and %1 more: no. %2") : QStringLiteral("und %1 weitere: Nr. %2"))
                  .arg(QString::number(weitere), nummern.join(QStringLiteral(", ")));
    return zeilen;
}

QStringList Ohnezeilen(const std::vector<Ohne_Horoskop>& ohne, bool englisch) {
    QStringList zeilen;
    for (const Ohne_Horoskop& o : ohne)
        zeilen << (englisch ? QStringLiteral("%1: %2 rows") : QStringLiteral("%1: %2 Zeilen"))
                      .arg(o.tabelle)
                      .arg(o.zeilen);
    return zeilen;
}

QStringList Verschobenzeilen(const std::vector<Verschoben>& verschoben, bool englisch) {
    QStringList zeilen;
    const QString auf = englisch ? QStringLiteral("\"") : QStringLiteral("„"),
                  zu = englisch ? QStringLiteral("\"") : QStringLiteral("“");
    for (const Verschoben& v : verschoben) {
        QString zeile = (englisch ? QStringLiteral("%1%2%3 (no. %4") : QStringLiteral("%1%2%3 (Nr. %4"))
                            .arg(auf, einzeilig(v.name), zu, QString::number(v.id));
        if (v.seite > 0) zeile += (englisch ? QStringLiteral(", page %1") : QStringLiteral(", Seite %1")).arg(v.seite);
        zeilen << zeile + QLatin1Char(')');
    }
    return zeilen;
}

QStringList Zerrissenzeilen(const std::vector<Zerrissen>& zerrissen, bool englisch) {
    QStringList zeilen;
    const QString auf = englisch ? QStringLiteral("\"") : QStringLiteral("„"),
                  zu = englisch ? QStringLiteral("\"") : QStringLiteral("“");
    for (const Zerrissen& z : zerrissen) {
        const QString nr = englisch ? QStringLiteral("no. %1").arg(z.id) : QStringLiteral("Nr. %1").arg(z.id);
        QString zeile = z.name.isEmpty() ? z.tabelle + QStringLiteral(": ") + nr
                                         : QStringLiteral("%1%2%3 (%4").arg(auf, einzeilig(z.name), zu, nr);
        const QString seite = (englisch ? QStringLiteral("page %1") : QStringLiteral("Seite %1")).arg(z.seite);
        zeile += z.name.isEmpty() ? QStringLiteral(" (%1)").arg(seite) : QStringLiteral(", %1)").arg(seite);
        zeilen << zeile;
    }
    return zeilen;
}

QStringList Verlustzeilen(const std::vector<Tabellenverlust>& verluste, bool englisch) {
    QStringList zeilen;
    for (const Tabellenverlust& v : verluste) {
        if (v.unbekannt)
            zeilen << (englisch ? QStringLiteral("%1: %2 rows of unknown status (deleted, or of no table for sure), "
                                                 "kept in this table of their own to look at")
                                : QStringLiteral("%1: %2 Zeilen unbekannten Standes (gelöscht oder keiner Tabelle "
                                                 "sicher zuzuordnen), zum Nachsehen in dieser eigenen Tabelle"))
                          .arg(v.tabelle)
                          .arg(v.gerettet);
        else if (v.verloren == 0 && v.aus_vorlage > 0)
            zeilen << (englisch ? QStringLiteral("%1: %2 rows taken from the shipped file")
                                : QStringLiteral("%1: %2 Zeilen aus der ausgelieferten Datei übernommen"))
                          .arg(v.tabelle)
                          .arg(v.aus_vorlage);
        else if (v.verloren < 0)
            zeilen << (englisch ? QStringLiteral("%1: an unknown number of rows (%2 saved)")
                                : QStringLiteral("%1: eine unbekannte Zahl von Zeilen (%2 gerettet)"))
                          .arg(v.tabelle)
                          .arg(v.gerettet);
        else
            zeilen << (englisch ? QStringLiteral("%1: %2 of %3 rows") : QStringLiteral("%1: %2 von %3 Zeilen"))
                          .arg(v.tabelle)
                          .arg(v.verloren)
                          .arg(v.vorher);
        if (v.aus_vorlage > 0 && v.verloren != 0)
            zeilen.back() += (englisch ? QStringLiteral(" (%1 rows taken from the shipped file)")
                                       : QStringLiteral(" (%1 Zeilen aus der ausgelieferten Datei übernommen)"))
                                 .arg(v.aus_vorlage);
    }
    return zeilen;
}

QStringList Weggelassenzeilen(const std::vector<Weggelassen>& weggelassen, bool englisch) {
    QStringList zeilen;
    for (const Weggelassen& w : weggelassen) {
        static const struct {
            const char *art, *de, *en;
        } arten[] = {{"column", "Spalte", "column"}, {"index", "Index", "index"}, {"view", "Sicht", "view"}};
        QString art = englisch ? QStringLiteral("trigger") : QStringLiteral("Trigger");
        for (const auto& a : arten)
            if (w.art == QLatin1String(a.art)) art = QString::fromUtf8(englisch ? a.en : a.de);
        QString zeile = art + QLatin1Char(' ') + w.name;
        if (w.art != QLatin1String("column") && !w.tabelle.isEmpty()) zeile += QStringLiteral(" (%1)").arg(w.tabelle);
        zeilen << zeile;
    }
    return zeilen;
}

bool Unoeffenbare_Horoskope(const QString& horos, const QString& orte, std::vector<Unoeffenbar>& horoskope,
                            QString* fehler) {
    horoskope.clear();
    Eigene_Verbindung datei(horos, true);
    QStringList tabellen;
    if (!datei.ok() || !db::installTextFunctions(datei.db(), fehler) ||
        !datei.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('Person', "
                                   "'C_Horoskop_Arten_Def')"),
                    QVariant(), &tabellen))
        return scheitern(fehler, datei.fehler());
    // A file without charts or kinds has no chart to open.
    if (tabellen.value(0) != QLatin1String("2")) return true;
    const auto abgebrochen = [&] { return scheitern(fehler, QStringLiteral("abgebrochen / cancelled")); };
    // SQLite attaches only a file of the main file's text encoding: charts in another encoding than
    // the places' are searched in a copy in memory of what the search reads of them.
    QStringList kodierung, orte_kodierung;
    {
        Eigene_Verbindung o(orte, true);
        if (!datei.exec(QStringLiteral("PRAGMA encoding"), QVariant(), &kodierung) || !o.ok() ||
            !o.exec(QStringLiteral("PRAGMA encoding"), QVariant(), &orte_kodierung))
            return scheitern(fehler, o.ok() ? datei.fehler() + o.fehler() : o.fehler());
    }
    std::optional<Eigene_Verbindung> kopie;
    if (kodierung != orte_kodierung) {
        kopie.emplace(QStringLiteral(":memory:"), false);
        Eigene_Verbindung& k = *kopie;
        const struct {
            const char *tabelle, *spalten;
        } tabellen_kopie[] = {{"Person", "id, Name, Typ_ID, Ort_ID, Ort_Name, Ort_Land"},
                              {"C_Horoskop_Arten_Def", "id, Name_kurz"}};
        if (!k.ok() || !db::installTextFunctions(k.db(), fehler) ||
            !k.exec(QStringLiteral("PRAGMA encoding = '%1'").arg(orte_kodierung.value(0))))
            return scheitern(fehler, k.fehler());
        for (const auto& t : tabellen_kopie) {
            const QString spalten = QString::fromLatin1(t.spalten), tabelle = QString::fromLatin1(t.tabelle);
            QSqlQuery lesen(datei.db()), schreiben(k.db());
            lesen.setForwardOnly(true);
            const int n = static_cast<int>(spalten.count(QLatin1Char(',')) + 1);
            if (!k.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(tabelle, spalten)) || !k.db().transaction())
                return scheitern(fehler, k.fehler());
            if (!lesen.exec(QStringLiteral("SELECT %1 FROM %2").arg(spalten, tabelle)))
                return scheitern(fehler, db::Meldung(lesen.lastError()));
            if (!schreiben.prepare(
                    QStringLiteral("INSERT INTO %1 VALUES (?%2)").arg(tabelle, QStringLiteral(", ?").repeated(n - 1))))
                return scheitern(fehler, db::Meldung(schreiben.lastError()));
            for (int zeile = 1; lesen.next(); ++zeile) {
                if (zeile % 1024 == 0 && !lebe()) return abgebrochen();
                for (int i = 0; i < n; ++i) schreiben.bindValue(i, lesen.value(i));
                if (!schreiben.exec()) return scheitern(fehler, db::Meldung(schreiben.lastError()));
            }
            if (lesen.lastError().isValid()) return scheitern(fehler, db::Meldung(lesen.lastError()));
            if (!k.db().commit()) return scheitern(fehler, db::Meldung(k.db().lastError()));
        }
    }
    Eigene_Verbindung& c = kopie ? *kopie : datei;
    // As the load reads a chart: its kind by its number; a combin's coordinates in its place's
    // name; the place of the other kinds with a place of their own by its number, else by its name
    // and country (the first match, which must then load by its number).
    const QString kandidaten = QStringLiteral(
        "SELECT p.id, p.Name, k.Name_kurz, p.Typ_ID, p.Ort_Name, p.Ort_Land, CASE WHEN k.id IS NULL THEN 0 WHEN "
        "k.Name_kurz = 'COM' THEN 1 ELSE 2 END FROM Person p LEFT JOIN C_Horoskop_Arten_Def k ON k.id = p.Typ_ID "
        "WHERE k.id IS NULL OR (k.Name_kurz = 'COM' AND instr(coalesce(p.Ort_Name, ''), ';') = 0) OR (k.Name_kurz "
        "NOT IN ('COM', 'DIR', 'PRO', 'SYN', 'KST') AND NOT EXISTS (SELECT 1 FROM orte.V_Ort_all o WHERE "
        "o.\"Ort.ID\" = p.Ort_ID)) ORDER BY p.id");
    // The first pass reads the pages of both files, a single step of SQLite's on a large or cold
    // file: it runs where the heartbeat goes on. The rows then come from the pages read.
    sqlite3* h = db::sqliteHandle(c.db());
    QString grund;
    if (!Fuehre_aus(h, QStringLiteral("ATTACH DATABASE ? AS orte"), herzschlag(), nullptr, &grund, orte) ||
        !Fuehre_aus(h, QStringLiteral("SELECT count(*) FROM (%1)").arg(kandidaten), herzschlag(), nullptr, &grund))
        return lebe() ? scheitern(fehler, grund) : abgebrochen();
    lebt_mit(c.db());
    const auto lesefehler = [&](const QSqlQuery& q) {
        return lebe() ? scheitern(fehler, db::Meldung(q.lastError())) : abgebrochen();
    };
    QSqlQuery q(c.db());
    q.setForwardOnly(true);
    if (!q.exec(kandidaten)) return lesefehler(q);
    static constexpr Unoeffenbar::Grund gruende[] = {Unoeffenbar::Grund::Art, Unoeffenbar::Grund::Koordinaten,
                                                     Unoeffenbar::Grund::Ort};
    // Many charts share a place: each name and country is looked up once, each form of the
    // lookup prepared once.
    QHash<QPair<QString, QString>, bool> gefunden;
    QHash<QString, std::shared_ptr<QSqlQuery>> abfragen;
    int takt = 0;
    while (q.next()) {
        Unoeffenbar u;
        u.id = q.value(0).toLongLong();
        u.name = q.value(1).toString();
        u.art = q.value(2).toString();
        u.typ = q.value(3).toLongLong();
        u.ort = q.value(4).toString();
        u.land = q.value(5).toString();
        u.grund = gruende[std::clamp(q.value(6).toInt(), 0, 2)];
        if (u.grund == Unoeffenbar::Grund::Ort) {
            const QPair<QString, QString> ort{u.ort, u.land};
            auto g = gefunden.constFind(ort);
            if (g == gefunden.constEnd()) {
                if (++takt % 64 == 0 && !lebe()) return abgebrochen();
                const DBService2::NameFilter f =
                    DBService2::ortsfilter(DBService2::alsMuster(u.ort), DBService2::alsMuster(u.land));
                std::shared_ptr<QSqlQuery>& n = abfragen[f.sql];
                if (!n) {
                    n = std::make_shared<QSqlQuery>(c.db());
                    n->setForwardOnly(true);
                    if (!n->prepare(
                            QStringLiteral("SELECT 1 FROM orte.V_Ort_all WHERE \"Ort.ID\" = (SELECT \"Ort.ID\" FROM "
                                           "orte.V_Ort_Land WHERE %1 ORDER BY \"Ort.Name\" COLLATE JETNOCASE, "
                                           "\"Land.Name\" COLLATE JETNOCASE, \"Ort.ID\" LIMIT 1)")
                                .arg(f.sql)))
                        return lesefehler(*n);
                }
                for (const QVariant& b : f.binds) n->addBindValue(b);
                if (!n->exec()) return lesefehler(*n);
                g = gefunden.insert(ort, n->next());
                n->finish();
            }
            if (*g) continue;
        }
        horoskope.push_back(std::move(u));
    }
    return !q.lastError().isValid() || lesefehler(q);
}

QStringList Unoeffenbarzeilen(const std::vector<Unoeffenbar>& horoskope, bool englisch) {
    const auto zeile = einzeilig;
    const QString auf = englisch ? QStringLiteral("\"") : QStringLiteral("„"),
                  zu = englisch ? QStringLiteral("\"") : QStringLiteral("“");
    constexpr size_t kMitNamen = 20;
    QStringList zeilen;
    for (size_t i = 0; i < horoskope.size() && i < kMitNamen; ++i) {
        const Unoeffenbar& u = horoskope[i];
        QString warum;
        if (u.grund == Unoeffenbar::Grund::Art)
            warum = (englisch ? QStringLiteral("chart kind %1 unknown") : QStringLiteral("Horoskopart %1 unbekannt"))
                        .arg(u.typ);
        else if (u.grund == Unoeffenbar::Grund::Koordinaten)
            warum = englisch ? QStringLiteral("no coordinates in its place") : QStringLiteral("Ort ohne Koordinaten");
        else
            warum = (englisch ? QStringLiteral("place %1%2%3, %4 not found")
                              : QStringLiteral("Ort %1%2%3, %4 nicht gefunden"))
                        .arg(auf, zeile(u.ort), zu, zeile(u.land));
        zeilen << (englisch ? QStringLiteral("%1 %2%3%4 (no. %5): %6") : QStringLiteral("%1 %2%3%4 (Nr. %5): %6"))
                      .arg(u.art.isEmpty() ? QStringLiteral("?") : u.art, auf, zeile(u.name), zu, QString::number(u.id),
                           warum);
    }
    if (horoskope.size() <= kMitNamen) return zeilen;
    // The others by their numbers, runs of numbers as "from–to".
    QStringList nummern;
    for (size_t i = kMitNamen; i < horoskope.size();) {
        size_t j = i;
        while (j + 1 < horoskope.size() && horoskope[j + 1].id == horoskope[j].id + 1) ++j;
        nummern << (j == i ? QString::number(horoskope[i].id)
                           : QStringLiteral("%1–%2").arg(horoskope[i].id).arg(horoskope[j].id));
        i = j + 1;
    }
    zeilen << (englisch ? QStringLiteral("and %1 more: no. %2") : QStringLiteral("und %1 weitere: Nr. %2"))
                  .arg(QString::number(horoskope.size() - kMitNamen), nummern.join(QStringLiteral(", ")));
    return zeilen;
}

}  // namespace morvalen::wartung
