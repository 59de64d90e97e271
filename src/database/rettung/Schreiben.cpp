#include "database/rettung/Schreiben.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

#include "database/Programmschema.h"
#include "database/rettung/Hauptbuch.h"
#include "dbcore/HoroskopTabellen.h"

namespace morvalen::wartung::rettung {

std::vector<Zaehlerstand> lies_Zaehler(const Verbindung& quelle) {
    std::vector<Zaehlerstand> staende;
    Vorbereitete_Anweisung lesen(quelle, QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
    while (lesen.ok() && sqlite3_step(lesen.s()) == SQLITE_ROW)
        staende.push_back({als_Wert(lesen.s(), 0), als_Wert(lesen.s(), 1)});
    return staende;
}

namespace {

// A counter as the report names it: its number, or what the damage left in its place.
QString als_Text(const Wert& w) {
    switch (w.typ) {
        case SQLITE_INTEGER:
            return QString::number(w.i);
        case SQLITE_FLOAT:
            return QString::number(w.r);
        case SQLITE_TEXT:
            return QLatin1Char('\'') + QString::fromUtf8(w.b).left(20) + QLatin1Char('\'');
        case SQLITE_BLOB:
            return QStringLiteral("X'%1'").arg(QString::fromLatin1(w.b.left(10).toHex()));
        default:
            return QStringLiteral("NULL");
    }
}

sqlite3_int64 zahl(const Verbindung& c, const QString& sql, const QString& name = {}) {
    Vorbereitete_Anweisung a(c, sql);
    if (!a.ok()) return 0;
    const QByteArray n = name.toUtf8();
    if (!name.isNull()) sqlite3_bind_text(a.s(), 1, n.constData(), static_cast<int>(n.size()), SQLITE_TRANSIENT);
    return sqlite3_step(a.s()) == SQLITE_ROW ? sqlite3_column_int64(a.s(), 0) : 0;
}

}  // namespace

void setze_Zaehler(const Verbindung& ziel, const std::vector<Zaehlerstand>& staende, const QString& fundtabelle,
                   const std::function<bool(const QString&)>& eigene, Hauptbuch& buch) {
    // The program numbers no row above the highest number (a new chart's save refuses it, and the
    // backup refuses a file whose numbering stands above it): a counter above it comes from no
    // save; at 2^63 - 1 SQLite has no number left, and every new chart's save fails as if the disk
    // were full. A counter below the highest number of the table's rows would hand out a number a
    // row has, or had (one set apart, whose notes file is named by it). One above that highest
    // number and below the highest the program gives stays: the numbers of deleted rows are never
    // given twice. A table of the user's own is numbered by what the user writes there, not by the
    // program: its counter may stand anywhere SQLite can number, and only one below its rows'
    // numbers or no number at all is mended.
    Vorbereitete_Anweisung tabellen(ziel, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                                         "sql LIKE '%AUTOINCREMENT%' ORDER BY rowid"));
    std::vector<QString> namen;
    while (tabellen.ok() && sqlite3_step(tabellen.s()) == SQLITE_ROW) namen.push_back(tabellen.text(0));
    for (const QString& tabelle : namen) {
        const qint64 oben = eigene(tabelle) ? db::Hoechste_Nummer : std::numeric_limits<qint64>::max();
        // The highest number a row of the table has or had: SQLite keeps the counter at least at
        // the rows written; the rows set apart as the table's keep theirs, so the user can put
        // them back.
        qint64 hoechste =
            std::max<qint64>(0, zahl(ziel, QStringLiteral("SELECT max(rowid) FROM %1").arg(bezeichner(tabelle))));
        if (!fundtabelle.isEmpty())
            hoechste = std::max(hoechste, zahl(ziel,
                                               QStringLiteral("SELECT max(\"Zeile\") FROM %1 WHERE \"Tabelle\" = ?1 "
                                                              "AND typeof(\"Zeile\") = 'integer' AND \"Zeile\" <= %2")
                                                   .arg(bezeichner(fundtabelle))
                                                   .arg(oben),
                                               tabelle));
        // The damaged file's counter of the table (SQLite matches its name exactly): the highest
        // that can stand; else the first that cannot, for the report.
        std::optional<qint64> gilt;
        std::optional<Wert> falsch;
        for (const Zaehlerstand& z : staende) {
            if (z.name.typ != SQLITE_TEXT || QString::fromUtf8(z.name.b) != tabelle) continue;
            if (z.seq.typ == SQLITE_INTEGER && z.seq.i >= hoechste && z.seq.i <= oben)
                gilt = std::max(gilt.value_or(z.seq.i), z.seq.i);
            else if (!falsch)
                falsch = z.seq;
        }
        const qint64 seq = gilt.value_or(hoechste);
        if (!gilt && falsch)
            buch.zaehler.push_back(
                {tabelle, als_Text(*falsch), seq, falsch->typ != SQLITE_INTEGER || falsch->i > oben});
        if (!gilt && !falsch && hoechste == 0) continue;
        Vorbereitete_Anweisung setze(ziel, QStringLiteral("UPDATE sqlite_sequence SET seq = ?2 WHERE name = ?1"));
        Vorbereitete_Anweisung neu(ziel,
                                   QStringLiteral("INSERT INTO sqlite_sequence(name, seq) SELECT ?1, ?2 WHERE NOT "
                                                  "EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = ?1)"));
        const QByteArray n = tabelle.toUtf8();
        for (const Vorbereitete_Anweisung* a : {&setze, &neu}) {
            if (!a->ok()) continue;
            sqlite3_bind_text(a->s(), 1, n.constData(), static_cast<int>(n.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(a->s(), 2, seq);
            sqlite3_step(a->s());
        }
    }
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

Tabellenkopie::Tabellenkopie(const Verbindung& quelle, const QString& tabelle, const QStringList& spalten,
                             Schreiber schreibe)
    : quelle_(quelle), schreibe_(std::move(schreibe)) {
    QStringList namen;
    for (const QString& s : spalten) namen << bezeichner(s);
    lesen_sql_ = QStringLiteral("SELECT rowid,%1 FROM %2 WHERE rowid >= ? ORDER BY rowid")
                     .arg(namen.join(QLatin1Char(',')), bezeichner(tabelle));
    probe_sql_ = lesen_sql_ + QStringLiteral(" LIMIT 1");
}

bool Tabellenkopie::kopiere(QString* fehler) {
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

bool Tabellenkopie::laufe_weiter() {
    quelle_.verbrauche(Verbindung::kTakt);
    if (!quelle_.erschoepft()) return true;
    luecke = true;
    return false;
}

Tabellenkopie::Probe Tabellenkopie::probe(sqlite3_int64 ab) {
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

bool Tabellenkopie::naechste_lesbare(sqlite3_int64 lo, std::optional<sqlite3_int64>& weiter, QString* fehler) {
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
    const auto bei = [lo](std::uint64_t k) { return static_cast<sqlite3_int64>(static_cast<std::uint64_t>(lo) + k); };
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

bool Tabellenkopie::scheitern(QString* fehler, const QString& grund) {
    if (fehler) *fehler = grund;
    return false;
}

void Bereiche::ordne() {
    std::sort(b_.begin(), b_.end());
    std::vector<std::pair<sqlite3_int64, sqlite3_int64>> z;
    for (const auto& r : b_)
        if (!z.empty() && r.first <= z.back().second)
            z.back().second = std::max(z.back().second, r.second);
        else
            z.push_back(r);
    b_ = std::move(z);
}

bool Bereiche::enthaelt(sqlite3_int64 id) const {
    const auto i = std::upper_bound(b_.begin(), b_.end(), std::pair{id, kGroesste});
    return i != b_.begin() && std::prev(i)->second >= id;
}

Zeileneinfueger::Zeileneinfueger(const Verbindung& ziel, QString tabelle, const Tabellenform& form)
    : ziel_(ziel), tabelle_(std::move(tabelle)), form_(form), einfuegen_(static_cast<size_t>(form.spalten.size()) + 1) {
    Vorbereitete_Anweisung info(ziel_, QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
    const QByteArray name = tabelle_.toUtf8();
    if (info.ok()) sqlite3_bind_text(info.s(), 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    while (info.ok() && sqlite3_step(info.s()) == SQLITE_ROW) ziel_spalten_ << info.text(0);
}

bool Zeileneinfueger::fuege_ein(const Blattzeile& z, qint64& neu, QString* fehler) {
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

Fundtabelle::Fundtabelle(Verbindung& ziel, const std::vector<Schemazeile>& schema, bool fortsetzen) : ziel_(ziel) {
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

bool Fundtabelle::nimm(const QString& tabelle, quint32 seite, Blattzeile z, QString* fehler, sqlite3_int64* zeile) {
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

void Fundtabelle::vermerke(sqlite3_int64 zeile, quint32 seite, const QString& eintrag) {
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

bool Fundtabelle::setze_fort() {
    const Tabellenform f = form(ziel_, name_);
    if (f.spalten.size() < 3 || f.spalten.mid(0, 3) != form_.spalten.mid(0, 3)) return false;
    mit_Indexeintrag_ = f.spalten.size() > 3 && f.spalten[3] == form_.spalten[3];
    form_ = f;
    breite_ = static_cast<size_t>(f.spalten.size() - (mit_Indexeintrag_ ? 4 : 3));
    einfueger_ = std::make_unique<Zeileneinfueger>(ziel_, name_, form_);
    ohne_id_ = std::make_unique<Zeileneinfueger>(ziel_, name_, form_);
    return true;
}

bool Fundtabelle::passe_an(size_t breite, QString* fehler) {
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

sqlite3_int64 Fundtabelle::naechste_freie_id() const {
    Vorbereitete_Anweisung a(ziel_,
                             QStringLiteral("SELECT coalesce(max(rowid), 0) + 1 FROM %1").arg(bezeichner(name_)));
    return a.ok() && sqlite3_step(a.s()) == SQLITE_ROW ? sqlite3_column_int64(a.s(), 0) : 1;
}

}  // namespace morvalen::wartung::rettung
