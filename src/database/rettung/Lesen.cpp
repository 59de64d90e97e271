/*
 * Reads what is left of a damaged database, with SQL where SQLite still manages it and from leaf
 * pages where it does not. schema_aus_Seiten() gathers the schema from the rows als_Schemazeile()
 * accepts. form() and mit_Mindestzahl() describe the columns of a table, and beste_Tabellen()
 * weighs the rows of a leaf against such descriptions to find the tables they may belong to. Reads
 * through a Verbindung share a budget of steps that begrenze() sets and its progress handler uses
 * up; once it is spent, statements are interrupted until it is set again.
 */
#include "database/rettung/Lesen.h"

#include <QHash>
#include <algorithm>

#include "database/Mit_Lebenszeichen.h"

namespace morvalen::wartung::rettung {

bool unlesbar(int rc) {
    // The low byte is the primary code, so extended codes count too: SQLITE_IOERR_READ (266)
    // becomes SQLITE_IOERR (10). SQLITE_INTERRUPT is what a read returns when the handler set by
    // begrenze() stops it.
    const int p = rc & 0xff;
    return p == SQLITE_CORRUPT || p == SQLITE_IOERR || p == SQLITE_NOTADB || p == SQLITE_INTERRUPT ||
           p == SQLITE_TOOBIG;
}

QString bezeichner(QString name) {
    // Doubling the inner quotes keeps a name from ending early: a"b becomes "a""b". The name is
    // taken by value, so replace() changes only the copy.
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

std::optional<qint64> zaehle(Verbindung& c, const QString& tabelle, const std::vector<Schemazeile>& schema,
                             qint64 budget) {
    // The first form lets SQLite pick the tree to count, NOT INDEXED forces the table's own, and
    // the ones added below force each index in turn, since any of these trees may be the whole
    // one.
    QStringList versuche{QStringLiteral("SELECT count(*) FROM %1").arg(bezeichner(tabelle)),
                         QStringLiteral("SELECT count(*) FROM %1 NOT INDEXED").arg(bezeichner(tabelle))};
    for (const Schemazeile& z : schema)
        if (z.typ == QLatin1String("index") && z.tabelle == tabelle)
            versuche
                << QStringLiteral("SELECT count(*) FROM %1 INDEXED BY %2").arg(bezeichner(tabelle), bezeichner(z.name));
    for (const QString& sql : versuche) {
        // Each attempt starts with the full budget; otherwise one that ran in circles would leave
        // nothing for the next.
        c.begrenze(budget);
        Vorbereitete_Anweisung a(c, sql);
        // An index that cannot answer the count, such as a partial one, fails to compile and is
        // passed over.
        if (a.ok() && sqlite3_step(a.s()) == SQLITE_ROW) return sqlite3_column_int64(a.s(), 0);
    }
    return std::nullopt;
}

// A small scanner whose helpers share the position i. CREATE UNIQUE INDEX IF NOT EXISTS "a""b"
// gives index and a"b. Type and unquoted names come back in lower case, so names must be compared
// regardless of case.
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
    // The test for IF NOT EXISTS consumes words even when it fails; going back to this place keeps
    // the name from being swallowed.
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
    // The closing quote never came, so the text is cut off and gives no name.
    return {};
}

// The five values are those of SQLite's schema table in order: type, name, table name, root page,
// text. A NULL root page becomes 0, the mark for unknown.
std::optional<Schemazeile> als_Schemazeile(const Blattzeile& z, const std::function<bool(const QString&)>& vorgegeben) {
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
    if (!s.sql.isEmpty() && !vorgegeben(s.name)) {
        const auto [geschaffen_typ, name] = geschaffen(s.sql);
        if (geschaffen_typ != typ || name.compare(s.name, Qt::CaseInsensitive) != 0) return std::nullopt;
    }
    if ((typ == QLatin1String("table") || typ == QLatin1String("view")) &&
        s.tabelle.compare(s.name, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return s;
}

// The first row of a name wins. schema_aus_Seiten() reads the tree under page 1 before the stray
// leaves, so an old copy on a stray leaf cannot replace a row the tree still reaches.
void nimm_auf(std::vector<Schemazeile>& schema, const Schemazeile& z) {
    for (const Schemazeile& s : schema)
        if (s.name.compare(z.name, Qt::CaseInsensitive) == 0) return;
    schema.push_back(z);
}

std::vector<Schemazeile> schema_aus_Seiten(Seiten& seiten, const std::function<bool(const QString&)>& vorgegeben) {
    std::vector<Schemazeile> schema;
    const auto lies = [&](quint32 nr, bool verwaist) {
        const std::vector<Blattzeile> zeilen = seiten.zeilen(nr);
        std::vector<Schemazeile> gefunden;
        bool alle_fuenf = true;
        for (const Blattzeile& z : zeilen) {
            alle_fuenf = alle_fuenf && z.werte.size() == 5;
            if (const auto s = als_Schemazeile(z, vorgegeben)) gefunden.push_back(*s);
        }
        // A stray leaf must hold five values in every row, since nothing else ties it to the
        // schema; a leaf of the schema's own tree may have garbled rows beside good ones.
        if (gefunden.empty() || (verwaist && !alle_fuenf)) return false;
        for (const Schemazeile& s : gefunden) nimm_auf(schema, s);
        return true;
    };
    for (const quint32 nr : seiten.gehe(1).blaetter) lies(nr, false);
    for (const quint32 nr : seiten.verwaiste())
        if (lies(nr, true)) seiten.markiere(nr);
    return schema;
}

// Expects the type in upper case. The order of the tests is SQLite's and decides mixed names:
// FLOATING POINT contains INT and so is 'I', not 'R'. DECIMAL(10,2) matches none and is 'N'.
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

// If the query fails, the form has no columns, and zeilenpassung() then refuses every row for it.
Tabellenform form(const Verbindung& ziel, const QString& tabelle) {
    Tabellenform f;
    // A row's record holds the columns of its table in their order, a computed column stored
    // with its row (STORED) among them; one computed as it is read (VIRTUAL) holds nothing there.
    Vorbereitete_Anweisung info(ziel, QStringLiteral("SELECT cid, name, type, \"notnull\", dflt_value, pk FROM "
                                                     "pragma_table_xinfo(?1) WHERE hidden IN (0, 3)"));
    const QByteArray name = tabelle.toUtf8();
    if (info.ok()) sqlite3_bind_text(info.s(), 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    int schluessel = 0, kandidat = -1;
    while (info.ok() && sqlite3_step(info.s()) == SQLITE_ROW) {
        const QString typ = info.text(2).toUpper();
        f.spalten << info.text(1);
        f.typen << info.text(2);
        f.art.push_back(affinitaet(typ));
        if (sqlite3_column_int(info.s(), 5) > 0) {
            ++schluessel;
            // Only the exact type INTEGER makes a key column stand for the row id; INT does not.
            // The position is the one within f.spalten, as the record counts it, not SQLite's cid.
            if (typ == QLatin1String("INTEGER")) kandidat = static_cast<int>(f.spalten.size()) - 1;
        }
    }
    // A key over two or more columns is never the row id, so the candidate counts only when it is
    // the sole key column.
    if (schluessel == 1) f.rowid_spalte = kandidat;
    return f;
}

QStringList berechnete_Spalten(const QString& sql, const QString& tabelle) {
    QStringList namen;
    Verbindung probe(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!probe.ok() || !probe.erzeuge(sql)) return namen;
    Vorbereitete_Anweisung info(probe, QStringLiteral("PRAGMA table_xinfo(%1)").arg(bezeichner(tabelle)));
    while (info.ok() && sqlite3_step(info.s()) == SQLITE_ROW)
        if (sqlite3_column_int(info.s(), 6) != 0) namen << info.text(1);
    return namen;
}

// For the columns INTEGER PRIMARY KEY, TEXT, REAL, the classes NULL, TEXT, INTEGER give 0; a blob
// in place of the text gives 1, and a number there gives -1. Fewer values than columns are allowed
// down to mindestens, as rows written before a column was added lack it.
int zeilenpassung(const Tabellenform& f, const char* typen, qsizetype n) {
    if (n == 0 || n > f.spalten.size() || n < f.mindestens) return -1;
    int fremd = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const int t = typen[i];
        const char art = f.art[static_cast<size_t>(i)];
        const bool zahl = t == SQLITE_INTEGER || t == SQLITE_FLOAT;
        // The record stores NULL for the row-id column, because the number itself is the cell's
        // key.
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
        // One impossible row rules out the table for the whole leaf, unlike in blattpassung(),
        // where the tree already vouches for it.
        if (fremd < 0) return {};
        p.fremd += fremd;
        p.genau += n == f.spalten.size();
    }
    return p;
}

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
    // More than half must fit: 3 of 5 rows are enough, 2 of 4 are not.
    p.moeglich = 2 * passend > k.zeilen() || k.zeilen() == 0;
    return p;
}

Tabellenform mit_Mindestzahl(Tabellenform f, const QString& tabelle, const Programmschema& programm, bool orte) {
    const Eigene_Tabelle* t = programm.tabelle(tabelle);
    // A table the program does not know keeps its minimum of 1, since nothing says how many
    // columns it began with.
    if (!t) return f;
    qsizetype n = 0;
    // With six columns, one added by a later version and one by the user, n is 4.
    for (const QString& c : f.spalten)
        n += t->spalten.contains(c, Qt::CaseInsensitive) && Spaeter_hinzugefuegt(tabelle, c, orte) == nullptr;
    f.mindestens = std::max<qsizetype>(n, 1);
    return f;
}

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

int beste_Tabelle(const std::vector<Tabellenform>& formen, const std::vector<Blattzeile>& zeilen) {
    const std::vector<int> wer = beste_Tabellen(formen, zeilen);
    // A tie gives -1 rather than the first table, so rows are not assigned by chance. An empty
    // leaf fits every form and is therefore a tie as soon as there are two.
    return wer.size() == 1 ? wer.front() : -1;
}

// A value of a row SQLite reads, as the page reader gives it (texts in UTF-8).
Wert als_Wert(sqlite3_stmt* s, int i) {
    Wert w;
    // The type is read first, because SQLite leaves it undefined once a column call has converted
    // the value.
    w.typ = sqlite3_column_type(s, i);
    w.i = sqlite3_column_int64(s, i);
    w.r = sqlite3_column_double(s, i);
    if (w.typ == SQLITE_TEXT)
        w.b = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
    else if (w.typ == SQLITE_BLOB)
        w.b = QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i));
    return w;
}

// Each value starts with a letter for its kind, and texts and blobs carry their length, so joined
// values cannot run together: "ab", "c" and "a", "bc" give different keys. Numbers go in as raw
// bytes, so keys serve for equality, not for sorting.
void haenge_an(QByteArray& schluessel, const Wert& w) {
    const auto zahl = [&](char art, const void* p) {
        schluessel += art;
        schluessel.append(static_cast<const char*>(p), 8);
    };
    if (w.typ == SQLITE_INTEGER) {
        zahl('i', &w.i);
    } else if (w.typ == SQLITE_FLOAT) {
        const double r = w.r;
        // 3.0 gets the same key as the integer 3. The bounds keep the cast within 64 bits, where
        // it would otherwise be undefined; infinities and NaN fail the test and stay reals.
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

size_t fingerabdruck(const Blattzeile& z) {
    size_t h = qHash(z.rowid);
    // The type is hashed too, so 3 and 3.0 differ here, although haenge_an() gives them the same
    // key.
    for (const Wert& w : z.werte) h = qHashMulti(h, w.typ, w.i, w.r, w.b);
    return h;
}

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

QString abbruch() { return QStringLiteral("abgebrochen / cancelled"); }

int tabellennummer(const QStringList& namen, const QString& name) {
    for (qsizetype i = 0; i < namen.size(); ++i)
        if (namen[i].compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

// Preparing without a step checks the names and syntax only. An empty text yields no statement and
// counts as not compiled.
bool Verbindung::kompiliert(const QString& sql) const {
    sqlite3_stmt* s = nullptr;
    const bool ok = sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &s, nullptr) == SQLITE_OK && s;
    sqlite3_finalize(s);
    return ok;
}

bool Verbindung::erzeuge(const QString& sql) {
    const QByteArray text = sql.toUtf8();
    if (!text.trimmed().toUpper().startsWith("CREATE")) return false;
    sqlite3_stmt* s = nullptr;
    // SQLite compiles only up to the first semicolon, and the rest is dropped: of CREATE TABLE
    // a(x); DELETE FROM b only the CREATE runs.
    if (sqlite3_prepare_v2(db_, text.constData(), -1, &s, nullptr) != SQLITE_OK || !s) return false;
    const bool ok = sqlite3_step(s) == SQLITE_DONE;
    sqlite3_finalize(s);
    return ok;
}

// The budget is checked every kTakt steps and stops a read once it falls below 0: with 1000, the
// tenth call leaves 0 and the eleventh interrupts. Without a heartbeat argument the earlier one
// stays in force. Only its address is kept, so the function must outlive its use here.
void Verbindung::begrenze(qint64 schritte, const std::function<bool()>* lebenszeichen) {
    rest_ = schritte;
    if (lebenszeichen) lebenszeichen_ = lebenszeichen;
    sqlite3_progress_handler(
        db_, kTakt,
        [](void* self) {
            auto* v = static_cast<Verbindung*>(self);
            v->rest_ -= kTakt;
            // Setting the rest to -1 also makes erschoepft() true, so a caller sees the stop; a
            // new begrenze() clears it.
            if (v->lebenszeichen_ && *v->lebenszeichen_ && !(*v->lebenszeichen_)()) v->rest_ = -1;
            return v->rest_ < 0 ? 1 : 0;
        },
        this);
}

QString Vorbereitete_Anweisung::text(int i) const {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s_, i));
    // SQL NULL gives a null QString. No length is passed, so a text ends at its first zero byte.
    return t ? QString::fromUtf8(t) : QString();
}

}  // namespace morvalen::wartung::rettung
