/*
 * Turns evidence about rows found off their table's tree into a place for each of them. Index
 * agreement, the charts whole trees hold and a comparison of candidate tables each yield a small
 * verdict, which the zeugnis overloads reduce to one Zeugnis and platz() turns into a destination.
 * Speicherungen works in stages: geschrieben() and nimm() collect rows and leaves, entscheide()
 * then marks the live runs, and urteil() reads the marks back, so it tells nothing before
 * entscheide() has run. Speicherungen and Kartenlose also query the new file, so their answers
 * depend on what has been written there by then.
 */
#include "database/rettung/Urteil.h"

#include <QHash>
#include <algorithm>
#include <tuple>

namespace morvalen::wartung::rettung {

// The first reading's fingerprint stays; later ones only set the flag, which is never cleared.
// Readings A, A, B under one row id leave A with the flag true, and a further A changes nothing.
void Lesarten::nimm(int tabelle, const Blattzeile& z) {
    const size_t h = fingerabdruck(z);
    const auto [l, neu] = lesarten_.try_emplace({tabelle, z.rowid}, h, false);
    if (!neu && l->second.first != h) l->second.second = true;
}

// For a reading on the free list the mere presence of an entry counts, even one with the same
// values. For any other it takes two recorded readings that differ. The answer holds only once
// nimm() has seen all readings of that row id.
bool Lesarten::andere(int tabelle, sqlite3_int64 rowid, bool frei) const {
    const auto l = lesarten_.find({tabelle, rowid});
    return l != lesarten_.end() && (frei || l->second.second);
}

// One whole index that lacks the entry is enough for false. Indexes not read whole are passed
// over, and where none is whole the result is false too, not true by default.
bool Indexregeln::haelt_Eintrag(size_t t, const Blattzeile& z) {
    bool kann = false;
    for (const Indexeintraege& index : belege_.von(t)) {
        if (!index.ganz) continue;
        kann = true;
        if (!schluessel_von(index, befund_.formen[t].rowid_spalte, z) ||
            nennung(index, befund_.formen[t].rowid_spalte, z) != Nennung::gleich)
            return false;
    }
    return kann;
}

Spruch Indexregeln::spruch(size_t t, const Blattzeile& z) {
    // Comes before the indexes are asked: where the table has such cells noted, row id 0 gets this
    // answer whatever an index says.
    if (z.rowid == 0 && !befund_.staende[t].nullzellen.empty()) return Spruch::Nullen;
    bool kann = false, genannt = false, fehlt = false;
    for (const Indexeintraege& index : belege_.von(t)) {
        kann = kann || index.ganz;
        // An entry read whole contradicts the row, whether the index's other entries read or not.
        const Nennung n = nennung(index, befund_.formen[t].rowid_spalte, z);
        // Returns at once, so a contradiction in the last index outweighs agreement in all those
        // before it.
        if (n == Nennung::anders) return Spruch::anders;
        genannt = genannt || n == Nennung::gleich;
        // Only an index of which every entry was read says by its silence that the file did not
        // hold the row; not where a leaf its tree lost to the damage still names it.
        if (!fehlt && index.ganz && n == Nennung::keine) {
            // A row whose key cannot be formed for this index counts as missing from it. Otherwise
            // the loose leaves get a say, asked by row id and key hash.
            const std::optional<quint32> h = schluessel_von(index, befund_.formen[t].rowid_spalte, z);
            fehlt = !h || !belege_.lose_nennt(z.rowid, *h);
        }
    }
    // With two whole indexes, one naming the row and the other silent, the result is uneins. If
    // neither names it, fehlt no longer matters and the result is ungenannt. An index not read
    // whole can still supply the agreement.
    if (genannt) return fehlt ? Spruch::uneins : Spruch::einig;
    return kann ? Spruch::ungenannt : Spruch::ohne_Index;
}

qint64 Indexregeln::genannte(size_t t, const std::vector<Blattzeile>& zeilen) {
    qint64 n = 0;
    // The bool adds 1 or 0, so the sum counts rows that every whole index of t names.
    for (const Blattzeile& z : zeilen) n += haelt_Eintrag(t, z);
    return n;
}

std::vector<Anwaerter> Indexregeln::anwaerter(const std::vector<Blattzeile>& zeilen, int ausser) {
    std::vector<Anwaerter> a;
    const auto n = static_cast<qint64>(zeilen.size());
    for (const int t : beste_Tabellen(befund_.formen, zeilen)) {
        if (t == ausser) continue;
        const bool kann = !belege_.von(static_cast<size_t>(t)).empty();
        // Exactly half is not enough: of 10 rows, 5 named drops the table and 6 keeps it. A table
        // without index evidence skips this test and stays a candidate.
        if (kann && 2 * genannte(static_cast<size_t>(t), zeilen) <= n) continue;
        // genannt, baum and andere_Lesart keep their defaults here. They differ from row to row,
        // and urteile() reads them, so they have to be set for the row before it is called.
        Anwaerter x;
        x.tabelle = t;
        x.kann_nennen = kann;
        a.push_back(x);
    }
    return a;
}

bool Indexregeln::fremdes_Blatt(size_t t, const std::vector<Blattzeile>& zeilen) {
    const auto n = static_cast<qint64>(zeilen.size());
    if (n == 0 || belege_.von(t).empty()) return false;
    // Most leaves are their table's: three of their rows named say so without the others.
    if (haelt_Eintrag(t, zeilen.front()) && haelt_Eintrag(t, zeilen[zeilen.size() / 2]) &&
        haelt_Eintrag(t, zeilen.back()))
        return false;
    // The two thresholds differ on purpose of doubt: of 10 rows, 5 named by t keep the leaf with
    // t, while another table needs at least 6 to claim it. The other table must also be among
    // those whose form the rows fit best.
    if (2 * genannte(t, zeilen) >= n) return false;
    for (const int u : beste_Tabellen(befund_.formen, zeilen))
        if (u != static_cast<int>(t) && !belege_.von(static_cast<size_t>(u)).empty() &&
            2 * genannte(static_cast<size_t>(u), zeilen) > n)
            return true;
    return false;
}

Urteil urteile(const std::vector<Anwaerter>& anwaerter) {
    std::vector<int> fehlt, verbuergt;
    int kopie = -1;
    for (const Anwaerter& a : anwaerter) {
        // Drops tables that hold other values under the row id or whose indexes could name the row
        // and do not. They count neither for placing nor for a copy.
        if (a.baum == Anwaerter::Baum::anders || (a.kann_nennen && !a.genannt)) continue;
        if (a.baum == Anwaerter::Baum::gleich) {
            if (kopie < 0) kopie = a.tabelle;
            continue;
        }
        // fehlt takes every remaining table that lacks the row; verbuergt only those whose index
        // names it with no rival reading. A table without index evidence can therefore be a
        // possible home but never the one the row is placed into.
        fehlt.push_back(a.tabelle);
        if (a.kann_nennen && !a.andere_Lesart) verbuergt.push_back(a.tabelle);
    }
    // Example: table 3 names the row and lacks it, table 5 has no index and lacks it. Then fehlt
    // is {3, 5} and verbuergt {3}, and the row goes into 3. Were both in verbuergt, it would be
    // kept apart with both named.
    if (verbuergt.size() == 1) return {Urteil::Art::eingesetzt, verbuergt.front()};
    // Tested after placing, and only when no table lacks the row: while one might still need it, a
    // copy elsewhere does not settle the matter.
    if (fehlt.empty() && kopie >= 0) return {Urteil::Art::Kopie, kopie};
    Urteil u;
    u.passt = fehlt;
    if (u.passt.empty())
        for (const Anwaerter& a : anwaerter) u.passt.push_back(a.tabelle);
    return u;
}

Wahl waehle(const std::vector<Tabellenform>& formen, const std::vector<Blattzeile>& zeilen) {
    const std::vector<int> gleich = beste_Tabellen(formen, zeilen);
    // The two results with table -1 differ in the flag: false means no table fits, true means
    // several do and the rows must be judged singly.
    if (gleich.size() < 2) return Wahl{gleich.empty() ? -1 : gleich.front(), false};
    return Wahl{-1, true};
}

int Buergschaft::nummer(const QString& name) const { return tabellennummer(befund_.namen, name); }

QSet<qint64> Buergschaft::horoskope(const QStringList& tabellen) {
    QSet<qint64> ids;
    for (const QString& name : tabellen)
        if (const int t = nummer(name); t >= 0) {
            // Reads the leaves the tree still reaches; a table name not found in the file simply
            // adds no charts.
            const Baumstand& st = befund_.staende[static_cast<size_t>(t)];
            for (const quint32 nr : st.baum.blaetter)
                for (const Blattzeile& z : seiten_.zeilen(nr))
                    if (const auto id = horoskop_von(name, befund_.formen[static_cast<size_t>(t)], z)) ids.insert(*id);
            // Adds the row ids a whole index names, so a chart counts as standing even where the
            // leaf with its Person row is gone from the tree. The exact comparison suffices
            // because buerge() passes this very spelling.
            if (name == QLatin1String("Person") && st.lebende)
                for (const sqlite3_int64 id : *st.lebende) ids.insert(id);
        }
    return ids;
}

Buerge Buergschaft::buerge(int t, const Blattzeile& z) {
    if (t < 0) return Buerge::keiner;
    const Baumstand& st = befund_.staende[static_cast<size_t>(t)];
    // The index answer is final in both directions: a row it does not name is not offered to the
    // chart test below. The binary search needs lebende in ascending order.
    if (st.lebende)
        return std::binary_search(st.lebende->begin(), st.lebende->end(), z.rowid) ? Buerge::ja : Buerge::keiner;
    const QString& name = befund_.namen[t];
    // Points at the cached set that applies to this table. It stays null for a table that is
    // neither Person nor kept by Speicherungen, and nothing vouches for such a row.
    std::optional<QSet<qint64>>* buergen = nullptr;
    QStringList von;
    if (name.compare(QLatin1String("Person"), Qt::CaseInsensitive) == 0) {
        buergen = &aus_Planet_Haeusern_;
        von = {QStringLiteral("Planet"), QStringLiteral("Häuser")};
    } else if (speicherungen_.fuer(t)) {
        buergen = &aus_Person_;
        von = {QStringLiteral("Person")};
    }
    if (!buergen || orte_) return Buerge::keiner;
    if (!*buergen) *buergen = horoskope(von);
    const auto id = horoskop_von(name, befund_.formen[static_cast<size_t>(t)], z);
    if (!id || !(*buergen)->contains(*id)) return Buerge::keiner;
    // The set's address tells which case applied: a standing Person row only proves the chart, so
    // the save is still open, whereas Planet or Häuser rows vouch for the Person row outright.
    return buergen == &aus_Person_ ? Buerge::Karte : Buerge::ja;
}

Zeugnis zeugnis(Speicherungen& speicherungen, int wer, const Blattzeile& z, bool lebt) {
    // A live row is settled without a query; schon_da() is asked only about the others.
    if (lebt) return Zeugnis::Tabelle;
    return speicherungen.schon_da(wer, z) ? Zeugnis::Kopie : Zeugnis::keins;
}

bool liste_geglaubt(bool nennt_Lebende, const std::vector<const Baumstand*>& tabellen) {
    // With no tables given, none_of is true and nennt_Lebende alone decides.
    return !nennt_Lebende && std::none_of(tabellen.begin(), tabellen.end(),
                                          [](const Baumstand* st) { return !st->baum.vollstaendig && !st->lebende; });
}

std::vector<qint64> Kartenlose::verluste(const Verbindung& ziel) const {
    std::vector<qint64> n(karten_.size(), 0);
    Vorbereitete_Anweisung da(ziel, QStringLiteral("SELECT 1 FROM \"Person\" WHERE rowid = ?1"));
    // If the query cannot be prepared, every count stays 0 and no loss is reported from here.
    if (!da.ok()) return n;
    for (size_t t = 0; t < karten_.size(); ++t)
        for (const qint64 k : karten_[t]) {
            sqlite3_bind_int64(da.s(), 1, k);
            // Counts rows, not charts: a chart entered three times for one table adds 3 when its
            // Person row exists. The reset lets the statement take the next id.
            n[t] += sqlite3_step(da.s()) == SQLITE_ROW;
            sqlite3_reset(da.s());
        }
    return n;
}

int verlust_von(Platz p, const Urteil& u) {
    // passt is empty for a row placed or found as a copy, so those give -1. Two or more possible
    // tables also give -1.
    return p == Platz::Fundbuero && u.passt.size() == 1 ? u.passt.front() : -1;
}

Zeugnis zeugnis(Buerge b) {
    switch (b) {
        case Buerge::ja:
            return Zeugnis::Tabelle;
        case Buerge::Karte:
            return Zeugnis::Karte;
        case Buerge::keiner:
            break;
    }
    return Zeugnis::keins;
}

Zeugnis zeugnis(const Urteil& u) {
    switch (u.art) {
        case Urteil::Art::eingesetzt:
            return Zeugnis::Tabelle;
        case Urteil::Art::Kopie:
            return Zeugnis::Kopie;
        case Urteil::Art::abseits:
            break;
    }
    return Zeugnis::keins;
}

Platz platz(Zeugnis z, bool frei, std::optional<bool> liste_geglaubt, bool zweifelhaft) {
    // zweifelhaft matters only for Tabelle, and frei and liste_geglaubt only for keins. A free row
    // without evidence first gets Liste; asked again with true it is geloescht, with false it goes
    // to Fundbuero.
    switch (z) {
        case Zeugnis::Tabelle:
            return zweifelhaft ? Platz::verworfen : Platz::Tabelle;
        case Zeugnis::Karte:
            return Platz::Karte;
        case Zeugnis::Kopie:
            return Platz::Kopie;
        case Zeugnis::keins:
            break;
    }
    if (!frei) return Platz::Fundbuero;
    if (!liste_geglaubt) return Platz::Liste;
    return *liste_geglaubt ? Platz::geloescht : Platz::Fundbuero;
}

// laeufe_ and verstuemmelt_ take their size from tabellen_, so it has to stay declared before
// them. formen is kept by pointer: it must outlive this object, not be resized, and have an entry
// for each name.
Speicherungen::Speicherungen(const Verbindung& ziel, const QStringList& namen, const std::vector<Tabellenform>& formen)
    : ziel_(ziel),
      tabellen_(static_cast<size_t>(namen.size())),
      laeufe_(tabellen_.size()),
      verstuemmelt_(tabellen_.size()) {
    // Column order is the sort order of the key, and Schluessel has room for three. Häuser has no
    // key columns, so its keys are all {0, 0, 0}; none is less than another, and each of its rows
    // forms a run of its own.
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
        // A key column that is absent gets -1 and reads as 0 both in schluessel() and in the
        // SELECT of baumlaeufe(), so keys from leaves and from the tree stay comparable.
        return -1;
    };
    for (size_t t = 0; t < tabellen_.size(); ++t)
        for (const auto& k : karten) {
            if (namen[static_cast<qsizetype>(t)].compare(QString::fromUtf8(k.name), Qt::CaseInsensitive) != 0) continue;
            Tabelle& tab = tabellen_[t];
            tab.name = namen[static_cast<qsizetype>(t)];
            tab.form = &formen[t];
            tab.karte = spalte(formen[t], "Person_ID");
            // Without a Person_ID column rows cannot be assigned to charts, so the table stays off
            // and fuer() refuses it.
            tab.ein = tab.karte >= 0;
            for (const char* c : k.schluessel)
                tab.schluessel.push_back({spalte(formen[t], c), qstrcmp(c, "RefNo") == 0});
        }
}

void Speicherungen::geschrieben(int t, const Blattzeile& z) {
    if (!fuer(t)) return;
    // Rows with a readable chart and key are not noted, so an id missing here means both were
    // good. The chart is tested first: where both are garbled, true is stored and baumlaeufe()
    // skips the row.
    auto& v = verstuemmelt_[static_cast<size_t>(t)];
    if (!karte(t, z))
        v[z.rowid] = true;
    else if (!schluessel(t, z))
        v[z.rowid] = false;
}

// Only runs are kept, not rows, so urteil() has to be given the same rows and the same `mit`
// again. `mit` needs one entry per row, and t must be a table fuer() accepts.
void Speicherungen::nimm(int t, quint32 seite, bool frei, const std::vector<Blattzeile>& zeilen,
                         const std::vector<char>& mit) {
    std::vector<Lauf>& l = laeufe_[static_cast<size_t>(t)];
    const size_t anfang = l.size();
    std::vector<int> lauf;
    laeufe_des_Blatts(t, zeilen, mit, lauf, [&](Lauf neu) {
        neu.seite = seite;
        neu.frei = frei;
        l.push_back(neu);
    });
    // Keyed by page number alone, without the table. It is set even when the leaf yields no run,
    // and the offset stays valid because laeufe_ is only appended to.
    blaetter_[seite] = anfang;
}

bool Speicherungen::entscheide(const std::function<bool()>& lebe) {
    // Tables without runs are not read at all. A table that cannot be read does not make the
    // result false; only a stop does, and abgebrochen_ then stays set for good.
    for (size_t t = 0; t < tabellen_.size() && !abgebrochen_; ++t)
        if (!laeufe_[t].empty()) entscheide(t, lebe);
    return !abgebrochen_;
}

std::vector<char> Speicherungen::urteil(int t, quint32 seite, const std::vector<Blattzeile>& zeilen,
                                        const std::vector<char>& mit) const {
    std::vector<char> lebt(zeilen.size(), 0);
    const auto b = blaetter_.find(seite);
    if (b == blaetter_.end()) return lebt;
    const std::vector<Lauf>& l = laeufe_[static_cast<size_t>(t)];
    std::vector<int> lauf;
    // Splits the leaf again just to number its runs as nimm() did. With a start of 7 in laeufe_, a
    // row in the leaf's run 2 takes its verdict from entry 9.
    laeufe_des_Blatts(t, zeilen, mit, lauf, [](const Lauf&) {});
    for (size_t i = 0; i < zeilen.size(); ++i)
        if (lauf[i] >= 0 && b->second + static_cast<size_t>(lauf[i]) < l.size())
            lebt[i] = l[b->second + static_cast<size_t>(lauf[i])].lebt;
    return lebt;
}

bool Speicherungen::schon_da(int t, const Blattzeile& z) {
    Tabelle& tab = tabellen_[static_cast<size_t>(t)];
    // Prepared on first use and kept per table. Each call sees the new file as it then stands, so
    // rows written since entscheide() count as well.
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

std::optional<qint64> Speicherungen::karte(int t, const Blattzeile& z) const {
    const Tabelle& tab = tabellen_[static_cast<size_t>(t)];
    // Where Person_ID is an INTEGER PRIMARY KEY, SQLite keeps the value as the row id and stores
    // NULL in the record, so the column itself would give no chart.
    if (tab.karte == tab.form->rowid_spalte) return z.rowid;
    const auto i = static_cast<size_t>(tab.karte);
    if (i >= z.werte.size() || z.werte[i].typ != SQLITE_INTEGER) return std::nullopt;
    return z.werte[i].i;
}

std::optional<Speicherungen::Schluessel> Speicherungen::schluessel(int t, const Blattzeile& z) const {
    Schluessel k{};
    const Tabelle& tab = tabellen_[static_cast<size_t>(t)];
    for (size_t j = 0; j < tab.schluessel.size(); ++j) {
        const Spalte& s = tab.schluessel[j];
        const auto i = static_cast<size_t>(s.nr);
        // A missing column, a record too short to reach it, or a NULL RefNo leaves 0 in that
        // place. Aspekt with RefNo NULL and planets 2 and 5 gives {0, 2, 5}; a text in any key
        // column gives no key at all.
        if (s.nr < 0 || i >= z.werte.size() || (s.leer_ist_0 && z.werte[i].typ == SQLITE_NULL)) continue;
        if (z.werte[i].typ != SQLITE_INTEGER) return std::nullopt;
        k[j] = z.werte[i].i;
    }
    return k;
}

// One pass with at most one open run. A skipped row does not close the run, but the gap in row ids
// does: of 10, 11, 12 with 11 garbled, 12 is not 10 + 1 and starts a new run.
template <typename F>
void Speicherungen::laeufe_des_Blatts(int t, const std::vector<Blattzeile>& zeilen, const std::vector<char>& mit,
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
        // The bound keeps bis + 1 from overflowing. Keys compare element by element, so row ids 5,
        // 6, 7 with keys 1, 2, 1 give the runs 5–6 and 7.
        if (l && l->karte == *k && l->bis < kGroesste && z.rowid == l->bis + 1 && l->letzter < *s) {
            l->bis = z.rowid;
            l->letzter = *s;
            // Chained in row order, so runs over the same row ids can be compared by this one
            // value in sichte().
            l->inhalt = qHashMulti(l->inhalt, fingerabdruck(z));
        } else {
            if (l) {
                fertig(*l);
                ++n;
            }
            l = Lauf{*k, z.rowid, z.rowid, *s, *s, fingerabdruck(z)};
        }
        // n is the number of the run still open and equals the count of runs already handed to
        // fertig, so it matches the order in which nimm() appends them.
        lauf[i] = n;
    }
    if (l) fertig(*l);
}

bool Speicherungen::baumlaeufe(size_t t, const std::function<bool()>& lebe,
                               std::unordered_map<qint64, std::vector<Gruppe>>& baum) {
    const Tabelle& tab = tabellen_[t];
    const auto& verstuemmelt = verstuemmelt_[t];
    // Rows of charts without a run are skipped below, which keeps the memory bound to the charts
    // in question and not to the size of the table.
    QSet<qint64> karten;
    for (const Lauf& x : laeufe_[t]) karten.insert(x.karte);
    QStringList spalten{QStringLiteral("rowid"), QStringLiteral("\"Person_ID\"")};
    for (const Spalte& s : tab.schluessel)
        spalten << (s.nr < 0 ? QStringLiteral("0") : bezeichner(tab.form->spalten[s.nr]));
    // The row id order is needed: each row is compared only with the last group of its chart.
    Vorbereitete_Anweisung a(
        ziel_,
        QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(spalten.join(QLatin1Char(',')), bezeichner(tab.name)));
    if (!a.ok()) return false;
    int rc = SQLITE_ERROR;
    for (qint64 n = 1; (rc = sqlite3_step(a.s())) == SQLITE_ROW; ++n) {
        if (n % 4096 == 0 && !lebe()) {
            abgebrochen_ = true;
            return false;
        }
        // The chart and key as the damaged file held them, not as the new file's affinity made them.
        const sqlite3_int64 id = sqlite3_column_int64(a.s(), 0);
        const auto v = verstuemmelt.find(id);
        if (sqlite3_column_type(a.s(), 1) != SQLITE_INTEGER || (v != verstuemmelt.end() && v->second)) continue;
        const qint64 k = sqlite3_column_int64(a.s(), 1);
        if (!karten.contains(k)) continue;
        Schluessel s{};
        // An entry that got this far has a garbled key, though the new file may now show a number,
        // so the row must not extend a run.
        bool ganz = v == verstuemmelt.end();
        for (size_t j = 0; j < tab.schluessel.size(); ++j) {
            const int i = static_cast<int>(j) + 2;
            const int typ = sqlite3_column_type(a.s(), i);
            if (typ == SQLITE_NULL && tab.schluessel[j].leer_ist_0) continue;
            ganz = ganz && typ == SQLITE_INTEGER;
            s[j] = sqlite3_column_int64(a.s(), i);
        }
        std::vector<Gruppe>& g = baum[k];
        // bis + 1 cannot overflow, since a larger row id has just been read. A group with a
        // garbled key ends in the greatest key, so no later row extends it.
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
    // An error midway also gives false: with part of the tree unread, an earlier save could pass
    // for the live one.
    return rc == SQLITE_DONE;
}

void Speicherungen::entscheide(size_t t, const std::function<bool()>& lebe) {
    std::vector<Lauf>& l = laeufe_[t];
    std::unordered_map<qint64, std::vector<Gruppe>> baum;
    if (!baumlaeufe(t, lebe, baum)) return;
    Vorbereitete_Anweisung belegt(
        ziel_,
        QStringLiteral("SELECT 1 FROM %1 WHERE rowid BETWEEN ?1 AND ?2 LIMIT 1").arg(bezeichner(tabellen_[t].name)));
    if (!belegt.ok()) return;
    // A run sharing row ids with the tree holds copies of the tree's rows or an earlier save's.
    const auto im_Baum = [&](const Lauf& x) {
        sqlite3_bind_int64(belegt.s(), 1, x.von);
        sqlite3_bind_int64(belegt.s(), 2, x.bis);
        const bool ja = sqlite3_step(belegt.s()) == SQLITE_ROW;
        sqlite3_reset(belegt.s());
        return ja;
    };
    // Sorts positions instead of the runs themselves, because blaetter_ and urteil() find runs by
    // their place in laeufe_.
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
            // Such a run joins no group and keeps lebt false; schon_da() can later tell whether
            // its rows are copies.
            if (im_Baum(x)) continue;
            // Sorting by first row id makes a look at the last group enough. 10–14, 12–20 and
            // 18–25 merge into 10–25, while 26–30 starts a new group.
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
        // Groups sichte() emptied go before the saves are chained, so readings that cannot be told
        // apart neither link two groups nor count as the last save.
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
            // Without tree rows only the chain reaching the end is live: rows 10–12 with keys 1–3
            // and 20–24 with keys 1–5 are two saves, and 20–24 wins. If the tree holds 10–12
            // instead, 20–24 is not live.
            if (!lebt && (mit_Baum || n < gruppen.size())) continue;
            for (size_t i = s; i < n; ++i)
                for (const size_t g : gruppen[i].glieder) l[g].lebt = true;
        }
    }
}

void Speicherungen::sichte(const std::vector<Lauf>& l, Gruppe& g) {
    if (g.glieder.size() < 2) return;
    // Runs with different bounds hash different sets of rows, so their hashes say nothing about a
    // conflict; all of them stay.
    for (const size_t i : g.glieder)
        if (l[i].von != g.von || l[i].bis != g.bis) return;
    const auto einig = [&l](const std::vector<size_t>& v) {
        return std::all_of(v.begin(), v.end(), [&](size_t i) { return l[i].inhalt == l[v.front()].inhalt; });
    };
    if (einig(g.glieder)) return;
    std::vector<size_t> draussen;
    for (const size_t i : g.glieder)
        if (!l[i].frei) draussen.push_back(i);
    // Nothing outranks the conflict here: either all readings are on the free list, or those
    // outside it disagree among themselves.
    if (draussen.empty() || !einig(draussen)) {
        g.glieder.clear();
        return;
    }
    const size_t inhalt = l[draussen.front()].inhalt;
    // Free readings that match the winner stay as copies: with A outside, and A and B on the free
    // list, only B is dropped.
    std::erase_if(g.glieder, [&](size_t i) { return l[i].inhalt != inhalt; });
}

}  // namespace morvalen::wartung::rettung
