#include "database/rettung/Befund.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <limits>

#include "database/Mit_Lebenszeichen.h"
#include "database/rettung/Rettung.h"
#include "dbcore/Db.h"
#include "dbcore/SqliteHandle.h"

// The check whether SQLite's copy holds every row (Kopie_haelt_alle_Zeilen) holds every row of the
// trees against the same gate as the copy that reads the pages.
#include "database/rettung/Urteil.h"

namespace morvalen::wartung::rettung {

quint64 streuwert(const QByteArray& schluessel) {
    return static_cast<quint64>(qHashBits(schluessel.constData(), static_cast<size_t>(schluessel.size()), 0x5eed));
}

namespace {

// A key's values as a hash of 32 bits: two keys that differ differ here but for one in four
// billion.
quint32 schluessel_hash(const QByteArray& werte) {
    const quint64 h = streuwert(werte);
    return static_cast<quint32>(h ^ (h >> 32));
}

}  // namespace

Indexeintraege lies_Indexeintraege(Seiten& seiten, const std::vector<quint32>& index_seiten, std::vector<int> spalten,
                                   qint64 erwartet) {
    Indexeintraege x{std::move(spalten)};
    x.kurz.reserve(static_cast<size_t>(std::max<qint64>(0, erwartet)));
    QByteArray schluessel;
    bool kurz = true;
    // Page by page: the entries of one page are held at a time.
    for (const quint32 nr : index_seiten) {
        if (!seiten.lebt()) break;
        seiten.je_Indexeintrag(nr, [&](const std::vector<Wert>& eintrag) {
            ++x.gelesen;
            if (eintrag.empty() || eintrag.back().typ != SQLITE_INTEGER) return;
            schluessel.clear();
            for (size_t k = 0; k + 1 < eintrag.size(); ++k) haenge_an(schluessel, eintrag[k]);
            const sqlite3_int64 id = eintrag.back().i;
            const quint32 h = schluessel_hash(schluessel);
            // A row id beyond 32 bits: every entry kept apart from here on.
            if (kurz && (id < 0 || id > 0xffffffffLL)) {
                kurz = false;
                for (const quint64 e : x.kurz) x.lang.emplace_back(static_cast<sqlite3_int64>(e >> 32), quint32(e));
                x.kurz = {};
            }
            if (kurz)
                x.kurz.push_back((static_cast<quint64>(id) << 32) | h);
            else
                x.lang.emplace_back(id, h);
        });
    }
    std::sort(x.kurz.begin(), x.kurz.end());
    std::sort(x.lang.begin(), x.lang.end());
    return x;
}

std::optional<quint32> schluessel_von(const Indexeintraege& index, int rowid_spalte, const Blattzeile& z) {
    // One buffer for every row: the gate asks this of each row of the file.
    thread_local QByteArray schluessel;
    schluessel.clear();
    for (const int spalte : index.spalten) {
        if (spalte == rowid_spalte) {
            Wert id;
            id.typ = SQLITE_INTEGER;
            id.i = z.rowid;
            haenge_an(schluessel, id);
        } else if (static_cast<size_t>(spalte) < z.werte.size()) {
            haenge_an(schluessel, z.werte[static_cast<size_t>(spalte)]);
        } else {
            return std::nullopt;
        }
    }
    return schluessel_hash(schluessel);
}

Nennung nennung(const Indexeintraege& index, int rowid_spalte, const Blattzeile& z) {
    Nennung n = Nennung::keine;
    std::optional<std::optional<quint32>> h;
    index.je_Schluessel(z.rowid, [&](quint32 eintrag) {
        if (!h) h = schluessel_von(index, rowid_spalte, z);
        // A row without a value of a key column cannot be held against the index's entry.
        if (!*h || **h == eintrag)
            n = Nennung::gleich;
        else if (n == Nennung::keine)
            n = Nennung::anders;
    });
    return n;
}

// The key columns of an index of the damaged file, in the layout of its table's rows (`f`); none
// where its key is an expression, or it holds some rows only.
static std::optional<std::vector<int>> indexspalten_in(const Verbindung& q, const QString& tabelle,
                                                       const QString& index, const Tabellenform& f) {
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
        // By name: the column's number counts the computed columns that a row does not hold. Names
        // compare as SQLite compares them, ASCII letters without regard to case and no other
        // ("Länge" and "LÄNGE" are two columns).
        if (sqlite3_column_int(info.s(), 1) < 0) return std::nullopt;
        const auto klein = [](const QString& n) {
            QString k = n;
            for (QChar& c : k)
                if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + ('a' - 'A'));
            return k;
        };
        const QString name = klein(info.text(2));
        int spalte = static_cast<int>(f.spalten.size()) - 1;
        while (spalte >= 0 && klein(f.spalten[spalte]) != name) --spalte;
        if (spalte < 0) return std::nullopt;
        spalten.push_back(spalte);
    }
    if (spalten.empty()) return std::nullopt;
    return spalten;
}

std::optional<std::vector<int>> Indexbelege::indexspalten(size_t t, const Baumstand::Index& index) const {
    const QString& name = befund_.namen[static_cast<qsizetype>(t)];
    const Tabellenform& f = befund_.formen[t];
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
    return indexspalten_in(probe, name, index.name, f);
}

const std::vector<Indexeintraege>& Indexbelege::von(size_t t) {
    if (eintraege_.size() != befund_.staende.size()) eintraege_.resize(befund_.staende.size());
    std::optional<std::vector<Indexeintraege>>& e = eintraege_[t];
    if (e) return *e;
    e.emplace();
    for (const Baumstand::Index& index : befund_.staende[t].ganze) {
        if (!lebe_()) return *e;
        const std::optional<std::vector<int>> spalten = indexspalten(t, index);
        if (!spalten) continue;
        Indexeintraege x = lies_Indexeintraege(seiten_, index.seiten, *spalten, index.eintraege);
        x.ganz = x.gelesen == index.eintraege;
        e->push_back(std::move(x));
    }
    return *e;
}

bool Indexbelege::lose_nennt(sqlite3_int64 id, quint32 schluessel) {
    if (!lose_) {
        lose_.emplace();
        QByteArray werte;
        for (const quint32 nr : seiten_.lose_Indexblaetter()) {
            if (!lebe_()) break;
            seiten_.je_Indexeintrag(nr, [&](const std::vector<Wert>& eintrag) {
                if (eintrag.empty() || eintrag.back().typ != SQLITE_INTEGER) return;
                werte.clear();
                for (size_t k = 0; k + 1 < eintrag.size(); ++k) haenge_an(werte, eintrag[k]);
                lose_->emplace_back(eintrag.back().i, schluessel_hash(werte));
            });
        }
        std::sort(lose_->begin(), lose_->end());
    }
    return std::binary_search(lose_->begin(), lose_->end(), std::pair{id, schluessel});
}

namespace {

// A value as SQL writes it: a text in single quotes, a blob in hex.
QString als_SQL(const Wert& w) {
    switch (w.typ) {
        case SQLITE_INTEGER:
            return QString::number(w.i);
        case SQLITE_FLOAT:
            return QString::number(w.r, 'g', 17);
        case SQLITE_TEXT:
            return QLatin1Char('\'') + QString::fromUtf8(w.b).replace(QLatin1Char('\''), QStringLiteral("''")) +
                   QLatin1Char('\'');
        case SQLITE_BLOB:
            return QStringLiteral("X'%1'").arg(QString::fromLatin1(w.b.toHex()));
        default:
            return QStringLiteral("NULL");
    }
}

}  // namespace

std::map<sqlite3_int64, Indexwort> Indexbelege::worte(size_t t, const std::set<sqlite3_int64>& ids) {
    std::map<sqlite3_int64, Indexwort> w;
    const QStringList& spalten = befund_.formen[t].spalten;
    for (const Baumstand::Index& index : befund_.staende[t].ganze) {
        const std::optional<std::vector<int>> s = indexspalten(t, index);
        if (!s) continue;
        for (const quint32 nr : index.seiten) {
            if (!lebe_()) return w;
            for (const std::vector<Wert>& e : seiten_.index_eintraege({nr})) {
                if (e.size() != s->size() + 1 || e.back().typ != SQLITE_INTEGER || !ids.count(e.back().i)) continue;
                QStringList teile;
                Indexwort& x = w[e.back().i];
                for (size_t k = 0; k < s->size(); ++k) {
                    const QString& spalte = spalten[(*s)[k]];
                    teile << spalte + QStringLiteral(" = ") + als_SQL(e[k]);
                    if (spalte.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0 && e[k].typ == SQLITE_TEXT)
                        x.name = QString::fromUtf8(e[k].b);
                }
                if (!x.text.isEmpty()) x.text += QStringLiteral("; ");
                x.text += index.name + QStringLiteral(": ") + teile.join(QStringLiteral(", "));
            }
        }
    }
    return w;
}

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

qint64 verschiedene_Zeilen(Seiten& seiten, const std::vector<quint32>& blaetter) {
    std::vector<sqlite3_int64> ids;
    for (const quint32 nr : blaetter) seiten.zeilen_ids(nr, ids);
    std::sort(ids.begin(), ids.end());
    return static_cast<qint64>(std::unique(ids.begin(), ids.end()) - ids.begin());
}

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

bool verbogener_Programmindex(const Programmschema& programm, const QString& name, const QString& sql) {
    const Programmschema::Objekt* o = programm.objekt(name);
    if (!o || o->typ != QLatin1String("index") || sql.isEmpty()) return false;
    // The key columns between the text's last pair of parentheses (an index of the program has no
    // expressions and no WHERE).
    static const QRegularExpression spalten(QStringLiteral("\\(([^()]*)\\)\\s*;?\\s*$"));
    const QRegularExpressionMatch m = spalten.match(sql.simplified());
    if (!m.hasMatch()) return true;
    QStringList text;
    for (const QString& s : m.captured(1).split(QLatin1Char(',')))
        text << s.trimmed()
                    .section(QLatin1Char(' '), 0, 0)
                    .remove(QLatin1Char('"'))
                    .remove(QLatin1Char('`'))
                    .remove(QLatin1Char('['))
                    .remove(QLatin1Char(']'));
    if (text.size() != o->spalten.size()) return true;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i].compare(o->spalten[i], Qt::CaseInsensitive) != 0) return true;
    return false;
}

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

}  // namespace morvalen::wartung::rettung

namespace morvalen::wartung {

using namespace rettung;

namespace {

// The trees a file's schema names, as SQLite reads the schema, each followed on its own
// (verteile), the leaves judged by the forms of the tables where `programm` is given.
struct Dateibaeume {
    std::vector<Baumangabe> angaben;
    std::vector<QString> namen, sql;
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
                d.sql.push_back(a.text(4));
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

// Whether every row of every table's tree passes the gate the copy applies (Indexregeln::spruch:
// each whole index of its table holds it with exactly its values, or names no such row id while the
// table has none), no row runs over overflow pages in doubt (the chain breaks off or runs on, or
// shares a page with another chain, a tree or the free list), and no leaf of a tree holds a cell it
// no longer counts or a cell of zeros. SQLite's copy and a rebuild of the indexes in place take
// every row of the trees as they read it: a row a whole index holds otherwise (a page from an
// older state of the file, a value the damage changed), one no index names (a deleted one back),
// or a row over broken overflow pages would be kept as read, and the indexes rebuilt from it.
bool baeume_einig(Seiten& seiten, const Verbindung& q, const Dateibaeume& d, const Programmschema* programm) {
    const std::function<bool()> lebe = [&seiten] { return seiten.lebt(); };
    std::vector<Schemazeile> schema;
    Tabellenbefund befund;
    QStringList& namen = befund.namen;
    std::vector<Baumstand>& staende = befund.staende;
    std::vector<int> tabelle(d.angaben.size(), -1);
    for (size_t i = 0; i < d.angaben.size(); ++i) {
        schema.push_back({d.angaben[i].tabelle ? QStringLiteral("table") : QStringLiteral("index"),
                          d.namen[i],
                          {},
                          d.sql[i],
                          d.angaben[i].wurzel});
        if (!d.angaben[i].tabelle) continue;
        tabelle[i] = static_cast<int>(namen.size());
        namen << d.namen[i];
        staende.emplace_back().baum = d.v.baeume[i].baum;
        befund.formen.push_back(form(q, d.namen[i]));
    }
    for (size_t j = 0; j < d.angaben.size(); ++j) {
        const Baum& b = d.v.baeume[j].baum;
        if (d.angaben[j].tabelle || d.tabelle_von[j] < 0 || !b.vollstaendig ||
            (programm && verbogener_Programmindex(*programm, d.namen[j], d.sql[j])))
            continue;
        staende[static_cast<size_t>(tabelle[static_cast<size_t>(d.tabelle_von[j])])].ganze.push_back(
            {d.namen[j], d.sql[j], b.seiten, b.eintraege});
    }
    Indexbelege belege(seiten, schema, befund, lebe);
    Indexregeln regeln(belege, befund);
    for (size_t t = 0; t < staende.size(); ++t) {
        for (const quint32 nr : staende[t].baum.blaetter) {
            if (!seiten.ueberlauf(nr).heil || seiten.nullzellen(nr) > 0 || !seiten.ungezaehlte(nr).empty() ||
                seiten.unerklaert(nr) > 0)
                return false;
            if (belege.von(t).empty()) continue;
            bool einig = true;
            seiten.je_Zeile(nr, [&](const Blattzeile& z) { einig = einig && regeln.spruch(t, z) == Spruch::einig; });
            if (!einig) return false;
        }
        // A large table's entries are the most this pass holds: they go with the table.
        belege.vergiss(t);
    }
    return !seiten.abgebrochen();
}

}  // namespace

namespace {

// Pruefe_Seiten; without `mit_Formen` a leaf is not judged by the form of its table.
Seitenbefund pruefe_Seiten(const QString& quelle, const QString& vorlage, bool mit_Formen,
                           const std::function<bool()>& lebenszeichen) {
    Seiten seiten(quelle, lebenszeichen);
    Verbindung q(quelle, SQLITE_OPEN_READONLY);
    if (!seiten.ok() || !q.ok()) return {false, false};
    // The first reads of the file's schema and the shipped file's are single steps of SQLite's,
    // long on a large or slow file: each runs with the heartbeat going on. The repair and the
    // backup ask this of sound files too.
    bool schema = false;
    Mit_Lebenszeichen([&] { schema = db::Lies_Schema(q.db(), nullptr); }, lebenszeichen,
                      [&q] { sqlite3_interrupt(q.db()); });
    if (!schema) return {};
    Programmschema programm;
    if (!vorlage.isEmpty()) Mit_Lebenszeichen([&] { programm = Lies_Programmschema(vorlage); }, lebenszeichen);
    Dateibaeume d;
    if (!folge_allen(seiten, q, mit_Formen ? &programm : nullptr, QFileInfo(vorlage).fileName() == db::OrteFile, d))
        return {};
    // A page reached from two trees, or from a tree and the free list: the copy took one tree's
    // rows into another's table, or rows the file had freed. A tree that does not read whole, or a
    // whole index that names a row no leaf of its table's tree holds: rows are missing.
    Seitenbefund b;
    b.zeilen_fehlen = d.v.doppelt;
    for (size_t i = 0; i < d.angaben.size(); ++i)
        b.zeilen_fehlen = b.zeilen_fehlen || (d.angaben[i].tabelle && !d.v.baeume[i].baum.vollstaendig);
    b.zeilen_fehlen = b.zeilen_fehlen || index_nennt_Fehlende(seiten, d.angaben, d.tabelle_von, d.alle_Zeilen, d.v) ||
                      !baeume_einig(seiten, q, d, vorlage.isEmpty() ? nullptr : &programm) || seiten.abgebrochen();
    if (b.zeilen_fehlen) return b;
    seiten.markiere_Freiliste();
    b.kopie_haelt_alle = true;
    for (const quint32 nr : seiten.verwaiste()) b.kopie_haelt_alle = b.kopie_haelt_alle && seiten.zeilen(nr).empty();
    b.kopie_haelt_alle = b.kopie_haelt_alle && !seiten.abgebrochen();
    return b;
}

}  // namespace

Seitenbefund Pruefe_Seiten(const QString& quelle, const QString& vorlage, const std::function<bool()>& lebenszeichen) {
    return pruefe_Seiten(quelle, vorlage, true, lebenszeichen);
}

bool Kopie_haelt_alle_Zeilen(const QString& quelle, const QString& vorlage,
                             const std::function<bool()>& lebenszeichen) {
    return pruefe_Seiten(quelle, vorlage, true, lebenszeichen).kopie_haelt_alle;
}

bool Zeilen_fehlen(const QString& file, const std::function<bool()>& lebenszeichen) {
    return pruefe_Seiten(file, {}, false, lebenszeichen).zeilen_fehlen;
}

}  // namespace morvalen::wartung
