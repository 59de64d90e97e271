/*
 * Reads the tables, indexes, views and triggers of an SQLite file into a Programmschema and
 * derives from it the statements that build them in another database. Lies_Programmschema opens
 * the file read-only, copies all it needs and closes it again. Tabelle_anlegen and Objekt_anlegen
 * only return SQL text, fitted to the columns the caller names and to the migration's list of
 * later columns; Lege_Spalten_des_Benutzers_an runs its statements through the caller's function.
 */
#include "database/Programmschema.h"

#include <sqlite3.h>

#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace morvalen::wartung {

// The piece cut out of a view's text when Ort has no Region. It goes with its comma and space, so
// the column list stays valid without it.
const char* const kOhneRegion = "Ort.Region AS Region, ";

namespace {

// The statement without its comments: a column dropped from a table's text must not leave a
// comment behind that swallows the rest of it.
QString ohne_Kommentare(const QString& sql) {
    // `zitat` holds the character that closes the open quotation, or null outside one; comment
    // signs within quotes are copied as text. A doubled quote closes and reopens at once, which
    // leaves the state right.
    QString out;
    QChar zitat;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!zitat.isNull()) {
            out += c;
            if (c == zitat) zitat = QChar();
        } else if (c == QLatin1Char('-') && sql.mid(i, 2) == QLatin1String("--")) {
            while (i < sql.size() && sql[i] != QLatin1Char('\n')) ++i;
            // The inner loop stops on the line break and the outer one steps over it, so it is put
            // back to keep the words on both sides apart.
            out += QLatin1Char('\n');
        } else if (c == QLatin1Char('/') && sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype ende = sql.indexOf(QLatin1String("*/"), i + 2);
            i = ende < 0 ? sql.size() : ende + 1;
            out += QLatin1Char(' ');
        } else {
            if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) zitat = c;
            if (c == QLatin1Char('[')) zitat = QLatin1Char(']');
            out += c;
        }
    }
    return out;
}

// The rows of one column of a query on the shipped file, its one value bound to `wert`.
QStringList abfrage(sqlite3* db, const char* sql, const QString& wert = {}) {
    QStringList zeilen;
    sqlite3_stmt* s = nullptr;
    // A failed query looks like one without rows; Lies_Programmschema relies on this when the file
    // is no database and takes the reason from the connection.
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return zeilen;
    const QByteArray w = wert.toUtf8();
    if (!wert.isNull()) sqlite3_bind_text(s, 1, w.constData(), static_cast<int>(w.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        zeilen << (t ? QString::fromUtf8(t) : QString());
    }
    sqlite3_finalize(s);
    return zeilen;
}

}  // namespace

// Inner quotes are doubled, so a"b becomes "a""b" and stays one name.
QString Bezeichner(QString name) {
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Folds only the ASCII letters, as SQLite does for names: Ä and ä remain different.
bool Gleicher_Name(const QString& a, const QString& b) {
    return sqlite3_stricmp(a.toUtf8().constData(), b.toUtf8().constData()) == 0;
}

QStringList Lege_Spalten_des_Benutzers_an(const QString& tabelle, const QStringList& angelegt,
                                          const QStringList& spalten, const QStringList& typen,
                                          const std::function<bool(const QString&)>& fuehre_aus) {
    // The type goes into the statement unquoted, so only plain text such as VARCHAR(30) is let
    // through; a type with a quote or semicolon is left off.
    static const QRegularExpression schlicht(QStringLiteral("^[A-Za-z0-9_ (),+-]*$"));
    QStringList nicht_angelegt;
    for (qsizetype i = 0; i < spalten.size(); ++i) {
        const QString& c = spalten[i];
        if (std::any_of(angelegt.begin(), angelegt.end(), [&](const QString& a) { return Gleicher_Name(a, c); }))
            continue;
        const QString neu = QStringLiteral("ALTER TABLE main.%1 ADD COLUMN %2").arg(Bezeichner(tabelle), Bezeichner(c));
        const QString typ = typen.value(i);
        // Tries the column with its type first, then without; its name is returned only when the
        // attempt without a type fails too.
        if (!(schlicht.match(typ).hasMatch() && fuehre_aus(neu + QLatin1Char(' ') + typ)) && !fuehre_aus(neu))
            nicht_angelegt << c;
    }
    return nicht_angelegt;
}

// The result points into `tabellen` and holds only as long as that list is unchanged.
const Eigene_Tabelle* Programmschema::tabelle(const QString& name) const {
    for (const Eigene_Tabelle& t : tabellen)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

const Programmschema::Objekt* Programmschema::objekt(const QString& name) const {
    for (const Objekt& o : objekte)
        if (o.name.compare(name, Qt::CaseInsensitive) == 0) return &o;
    return nullptr;
}

Programmschema Lies_Programmschema(const QString& file) {
    Programmschema v;
    sqlite3* db = nullptr;
    const int rc = QFile::exists(file)
                       ? sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
                       : SQLITE_CANTOPEN;
    const QStringList tabellen =
        rc == SQLITE_OK ? abfrage(db,
                                  "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                                  "ESCAPE '\\' ORDER BY rowid")
                        : QStringList();
    if (tabellen.isEmpty()) {
        // The message belongs to the connection and must be read before it is closed; `db` is null
        // when the file does not exist.
        v.fehler =
            file + QStringLiteral(": ") + (db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("No such file"));
        sqlite3_close_v2(db);
        return v;
    }
    for (const QString& t : tabellen) {
        Eigene_Tabelle e{t, ohne_Kommentare(abfrage(db, "SELECT sql FROM sqlite_master WHERE name = ?", t).value(0)),
                         abfrage(db, "SELECT name FROM pragma_table_info(?)", t),
                         abfrage(db, "SELECT type FROM pragma_table_info(?)", t)};
        v.tabellen.push_back(e);
    }
    // Indexes that SQLite makes itself for UNIQUE or PRIMARY KEY have no sql and come with their
    // table.
    for (const QString& o : abfrage(db,
                                    "SELECT name FROM sqlite_master WHERE type IN ('index', 'view', 'trigger') AND sql "
                                    "IS NOT NULL ORDER BY rowid")) {
        Programmschema::Objekt obj;
        obj.name = o;
        obj.typ = abfrage(db, "SELECT type FROM sqlite_master WHERE name = ?", o).value(0);
        obj.tabelle = abfrage(db, "SELECT tbl_name FROM sqlite_master WHERE name = ?", o).value(0);
        obj.sql = abfrage(db, "SELECT sql FROM sqlite_master WHERE name = ?", o).value(0);
        if (obj.typ == QLatin1String("index")) obj.spalten = abfrage(db, "SELECT name FROM pragma_index_info(?)", o);
        v.objekte.push_back(obj);
    }
    sqlite3_close_v2(db);
    return v;
}

const DBService2::Spaetere_Spalte* Spaeter_hinzugefuegt(const QString& tabelle, const QString& spalte, bool orte) {
    for (const DBService2::Spaetere_Spalte& s : DBService2::Spaetere_Spalten())
        if (s.orte == orte && tabelle == QString::fromUtf8(s.tabelle) && spalte == QString::fromUtf8(s.spalte))
            return &s;
    return nullptr;
}

// Starts from the program's full table and takes later columns out again. With A, B, C, where B is
// a later column, a file without B gets A, C; one with A, C, B gets B dropped and added again at
// the end.
QStringList Tabelle_anlegen(const Eigene_Tabelle& t, const QStringList& vorhanden, bool orte,
                            bool reihenfolge_der_Datei) {
    // A file made with these columns has them in the program's order: the table keeps it.
    QStringList in_Datei, im_Programm;
    for (const QString& s : vorhanden)
        if (t.spalten.contains(s, Qt::CaseInsensitive)) in_Datei << s.toLower();
    for (const QString& s : t.spalten)
        if (vorhanden.contains(s, Qt::CaseInsensitive)) im_Programm << s.toLower();
    // Only columns known to both sides are compared, in lower case, so a user's own columns do not
    // affect the result.
    const bool wie_im_Programm = reihenfolge_der_Datei && in_Datei == im_Programm;
    QStringList sql{t.sql};
    for (const QString& s : t.spalten) {
        const DBService2::Spaetere_Spalte* neu = Spaeter_hinzugefuegt(t.name, s, orte);
        const bool da = vorhanden.contains(s, Qt::CaseInsensitive);
        if (!neu || (da && wie_im_Programm)) continue;
        sql << QStringLiteral("ALTER TABLE main.%1 DROP COLUMN %2").arg(Bezeichner(t.name), Bezeichner(s));
        if (da)
            sql << QStringLiteral("ALTER TABLE main.%1 ADD COLUMN %2 %3")
                       .arg(Bezeichner(t.name), Bezeichner(s), QString::fromUtf8(neu->definition));
    }
    return sql;
}

QString Objekt_anlegen(const Programmschema::Objekt& o, const std::function<QStringList(const QString&)>& spalten_von,
                       bool orte) {
    const QStringList spalten = spalten_von(o.tabelle);
    // No columns means the table is not there, and an index cannot be made without it; views and
    // triggers pass on.
    if (spalten.isEmpty() && o.typ == QLatin1String("index")) return {};
    if (std::any_of(o.spalten.begin(), o.spalten.end(),
                    [&](const QString& s) { return !spalten.contains(s, Qt::CaseInsensitive); }))
        return {};
    // A missing table Ort does not count as one without Region.
    const bool ohne_region =
        orte && !spalten_von(QStringLiteral("Ort")).isEmpty() &&
        !spalten_von(QStringLiteral("Ort")).contains(QStringLiteral("Region"), Qt::CaseInsensitive);
    // White space is collapsed first, since the piece to remove has single spaces and would not be
    // found across a line break.
    if (o.typ == QLatin1String("view") && ohne_region) return o.sql.simplified().remove(QLatin1String(kOhneRegion));
    return o.sql;
}

}  // namespace morvalen::wartung
