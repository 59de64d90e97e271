#include "database/rettung/Aufraeumen.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "database/Mit_Lebenszeichen.h"
#include "database/Wartung_gemeinsam.h"
#include "database/rettung/Lesen.h"
#include "database/rettung/Schreiben.h"
#include "dbcore/DBService2_OrteFilter.h"
#include "dbcore/Db.h"
#include "dbcore/SqliteHandle.h"

namespace morvalen::wartung {

using namespace rettung;

namespace {

// The schema rows of the copy `z` opened for writing, type and name only; false with the reason
// where it did not open or its schema cannot be read.
bool lies_Schema(const Verbindung& z, std::vector<Schemazeile>& schema, QString* fehler) {
    if (!z.ok()) return scheitern(fehler, z.fehler());
    Vorbereitete_Anweisung a(z, QStringLiteral("SELECT type, name FROM sqlite_master"));
    while (a.ok() && sqlite3_step(a.s()) == SQLITE_ROW) schema.push_back({a.text(0), a.text(1), {}, {}, 0});
    return a.ok() || scheitern(fehler, z.fehler());
}

// Whether the schema has a table of that name (SQLite compares names without case).
bool hat_Tabelle(const std::vector<Schemazeile>& schema, const QString& tabelle) {
    return std::any_of(schema.begin(), schema.end(), [&](const Schemazeile& s) {
        return s.typ == QLatin1String("table") && s.name.compare(tabelle, Qt::CaseInsensitive) == 0;
    });
}

}  // namespace

bool Verschiebe_Horoskope_unter_1(const QString& quelle, const QString& kopie, std::vector<Verschoben>& verschoben,
                                  QString* fehler, const std::function<bool()>& lebenszeichen) {
    verschoben.clear();
    Verbindung z(kopie, SQLITE_OPEN_READWRITE);
    std::vector<Schemazeile> schema;
    if (!lies_Schema(z, schema, fehler)) return false;
    if (!hat_Tabelle(schema, QStringLiteral("Person"))) return true;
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
        if (seiten.abgebrochen()) return scheitern(fehler, abbruch());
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
        if (seiten.abgebrochen()) return scheitern(fehler, abbruch());
        probe.exec(QStringLiteral("DROP INDEX %1").arg(bezeichner(index.name)));
    }
    for (auto& [id, v] : funde) verlorene.push_back(std::move(v));
    return true;
}

bool Verschiebe_Zeilen_ohne_Horoskop(const QString& kopie, std::vector<Ohne_Horoskop>& ohne, QString* fundtabelle,
                                     QString* fehler, const std::function<bool()>& lebenszeichen) {
    ohne.clear();
    Verbindung z(kopie, SQLITE_OPEN_READWRITE);
    std::vector<Schemazeile> schema;
    if (!lies_Schema(z, schema, fehler)) return false;
    const auto hat = [&](const QString& tabelle) { return hat_Tabelle(schema, tabelle); };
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
            if (zeilen.size() % 256 == 0 && lebenszeichen && !lebenszeichen()) return scheitern(fehler, abbruch());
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
    const auto abgebrochen = [&] { return scheitern(fehler, abbruch()); };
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
        Unoeffenbar u{q.value(0).toLongLong(), q.value(1).toString(),
                      q.value(2).toString(),   gruende[std::clamp(q.value(6).toInt(), 0, 2)],
                      q.value(3).toLongLong(), q.value(4).toString(),
                      q.value(5).toString()};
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

}  // namespace morvalen::wartung
