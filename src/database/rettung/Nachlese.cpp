#include "database/rettung/Nachlese.h"

#include <QByteArray>
#include <algorithm>
#include <map>
#include <utility>

namespace morvalen::wartung::rettung {

Nachlese::Nachlese(const Stand& stand, QString* fehler)
    : s_(stand),
      fehler_(fehler),
      speicherungen_(s_.ziel, s_.befund.namen, s_.befund.formen),
      buergschaft_(s_.seiten, s_.befund, speicherungen_, s_.orte),
      einfueger_(s_.befund.staende.size()),
      luecke_(s_.befund.staende.size(), nullptr),
      dazu_seiten_(s_.befund.staende.size()),
      kartenlose_(s_.befund.staende.size()) {
    // The leaves their tree's table disowned are disputed from the start, as those outside every tree.
    for (const Fremdblatt& f : s_.befund.fremde) strittig_.push_back({f.seite, false, f.tabelle});
}

// The rows of the trees first, then those of the leaves outside every tree, then those of the free
// list's leaves, each into the table it fits where whole trees vouch for it (a whole index names
// it, or for the program's chart tables another table holds its chart in its tree: Planet or
// Häuser rows for the Person row; the Person row for Planet, Aspekt, Häuser and Verteilung rows, of
// which only those of the chart's live save are taken, see Speicherungen). A row nothing vouches
// for is never live: on a leaf outside every tree it goes to the rows of unknown status; on a leaf
// of a believed free list it was deleted. Rows the copy has already taken stay.
bool Nachlese::lies_nach() {
    // A row id a tree holds stays its row.
    if (!nimm_Baeume()) return false;
    // The cells a tree's leaf no longer counts, and outside every tree before the free list: a
    // freed reading never takes the place of the other.
    if (!nimm_Ungezaehlte() || !nimm_Verwaiste() || !nimm_Freie()) return false;
    // The disputed leaves, once every reading that may stand against their rows is known.
    if (!sammle_Lesarten() || !urteile_Strittige()) return false;
    // The rows their chart vouches for, once its saves are told.
    if (!nimm_lebende_Speicherungen() || !nimm_andere_Speicherungen()) return false;
    // The free list's rest, once it is known whether the list named a live leaf.
    if (!nimm_Listenrest() || !nimm_strittigen_Listenrest()) return false;
    if (s_.seiten.abgebrochen()) return abbrechen();
    schliesse_Konten();
    return vermerke_Indexe();
}

bool Nachlese::schreibe(size_t t, quint32 nr, Blattzeile& z, qint64& gerettet, Eingang& e) {
    e = Eingang::abgewiesen;
    switch (regeln().spruch(t, z)) {
        case Spruch::Nullen:
            // Named from the pages where it stands (Nullzellen): nothing of it to keep.
            return true;
        case Spruch::anders:
            return verwirf(t, nr, std::move(z), Zerrissen::Grund::anders);
        case Spruch::ungenannt:
            return verwirf(t, nr, std::move(z), Zerrissen::Grund::ungenannt);
        case Spruch::uneins:
            return verwirf(t, nr, std::move(z), Zerrissen::Grund::uneins);
        case Spruch::ohne_Index:
            ++s_.buch.konto(name(static_cast<int>(t))).ohne_Index;
            break;
        case Spruch::einig:
            break;
    }
    if (!einfueger_[t])
        einfueger_[t] = std::make_unique<Zeileneinfueger>(s_.ziel, name(static_cast<int>(t)), s_.befund.formen[t]);
    const qint64 vorher = gerettet;
    if (!einfueger_[t]->fuege_ein(z, gerettet, fehler_)) return false;
    e = gerettet > vorher ? Eingang::geschrieben : Eingang::schon_da;
    if (e == Eingang::geschrieben) speicherungen_.geschrieben(static_cast<int>(t), z);
    return true;
}

// ---- The phases ------------------------------------------------------------------------------------

// Each table read with gaps takes the rows of its tree as far as it holds: a row id a tree holds
// stays its row. A row in doubt (zweifelhaft) is set apart and named.
bool Nachlese::nimm_Baeume() {
    for (Lueckenhaft& l : s_.lueckenhaft) {
        const int t = tabellennummer(s_.befund.namen, l.tabelle);
        if (t < 0) continue;
        const auto i = static_cast<size_t>(t);
        luecke_[i] = &l;
        for (const quint32 nr : s_.befund.staende[i].baum.blaetter) {
            if (!lebe()) return abbrechen();
            Eingang e;
            for (Blattzeile& z : s_.seiten.zeilen(nr, true))
                if (Indexregeln::zweifelhaft(z) ? !verwirf(i, nr, std::move(z), Zerrissen::Grund::Kette)
                                                : !schreibe(i, nr, z, l.gerettet, e) || !verdraengt(i, nr, z, e))
                    return false;
        }
    }
    return true;
}

// The cells a leaf of a table's tree no longer counts (its count lowered) but still holds whole:
// judged as rows of a leaf cut off that table's tree, since the leaf's tree no longer vouches for
// them. Their chart's saves are told with the others.
bool Nachlese::nimm_Ungezaehlte() {
    for (size_t t = 0; t < s_.befund.staende.size(); ++t)
        for (const quint32 nr : s_.befund.staende[t].baum.blaetter) {
            if (!lebe()) return abbrechen();
            zeilen_ = s_.seiten.ungezaehlte(nr);
            if (zeilen_.empty()) continue;
            const int wer = static_cast<int>(t);
            karte_.assign(zeilen_.size(), 0);
            for (size_t i = 0; i < zeilen_.size(); ++i) {
                bool neu = false;
                const Platz p = ort(zeugnis(buergschaft_.buerge(wer, zeilen_[i])), false, std::nullopt, zeilen_[i]);
                karte_[i] = p == Platz::Karte;
                kartenlose_.belege(p, wer, speicherungen_.fuer(wer), s_.befund.staende[t],
                                   horoskop_von(name(wer), s_.befund.formen[t], zeilen_[i]));
                if (!setze(p, wer, nr, zeilen_[i], name(wer), neu)) return false;
            }
            nimm_Karten({nr, wer, true}, false);
        }
    return true;
}

// The leaves outside every tree, one at a time: their rows are weighed before those of the free
// list's leaves, never after them. A leaf two tables' forms fit as well (waehle) waits among the
// disputed ones; the rows of the others go where what whole trees vouch puts them, those whose chart
// vouches for them waiting for its saves.
bool Nachlese::nimm_Verwaiste() {
    for (const quint32 nr : s_.seiten.verwaiste()) {
        if (!lebe()) return abbrechen();
        zeilen_ = s_.seiten.zeilen(nr);
        if (zeilen_.empty()) continue;
        const Wahl w = waehle(s_.befund.formen, zeilen_);
        if (w.nach_Eintrag) {
            strittig_.push_back({nr, false, -1});
            continue;
        }
        const int wer = w.wer;
        karte_.assign(zeilen_.size(), 0);
        for (size_t i = 0; i < zeilen_.size(); ++i) {
            bool neu = false;
            const Platz p = ort(zeugnis(buergschaft_.nach_Wahl(w, zeilen_[i])), false, std::nullopt, zeilen_[i]);
            karte_[i] = p == Platz::Karte;
            if (wer >= 0)
                kartenlose_.belege(p, wer, speicherungen_.fuer(wer), s_.befund.staende[static_cast<size_t>(wer)],
                                   horoskop_von(name(wer), s_.befund.formen[static_cast<size_t>(wer)], zeilen_[i]));
            if (!setze(p, wer, nr, zeilen_[i], wer >= 0 ? name(wer) : QString(), neu)) return false;
        }
        nimm_Karten({nr, wer}, false);
    }
    strittig_verwaist_ = strittig_.size();
    return true;
}

// The free list's leaves: the rows whole trees vouch for are live. One that was new to its table
// shows that the list named a live leaf (liste_nennt_Lebende_). The rows nothing vouches for wait
// until that is known (nimm_Listenrest).
bool Nachlese::nimm_Freie() {
    frei_ = s_.seiten.freie_Blaetter();
    frei_wer_.resize(frei_.size());
    for (size_t k = 0; k < frei_.size(); ++k) {
        if (!lebe()) return abbrechen();
        zeilen_ = s_.seiten.zeilen(frei_[k]);
        const Wahl w = frei_wer_[k] = waehle(s_.befund.formen, zeilen_);
        if (w.nach_Eintrag) strittig_.push_back({frei_[k], true, -1});
        const int wer = w.wer;
        if (wer < 0) continue;
        karte_.assign(zeilen_.size(), 0);
        for (size_t i = 0; i < zeilen_.size(); ++i) {
            bool neu = false;
            const Platz p = ort(zeugnis(buergschaft_.nach_Wahl(w, zeilen_[i])), true, std::nullopt, zeilen_[i]);
            if (!setze(p, wer, frei_[k], zeilen_[i], QString(), neu)) return false;
            karte_[i] = p == Platz::Karte;
            liste_nennt_Lebende_ = liste_nennt_Lebende_ || neu;
        }
        nimm_Karten({frei_[k], wer}, true);
    }
    return true;
}

// Before a disputed row is judged, every reading outside every tree that a table's whole indexes
// name and its table lacks is gathered (Lesarten): two that differ under one row id cannot be told
// apart, whichever leaf comes first.
bool Nachlese::sammle_Lesarten() {
    anwaerter_von_.resize(strittig_.size());
    for (size_t k = 0; k < strittig_.size(); ++k) {
        if (!lebe()) return abbrechen();
        zeilen_ = s_.seiten.zeilen(strittig_[k].nr);
        anwaerter_von_[k] = regeln().anwaerter(zeilen_, strittig_[k].ausser);
        if (k >= strittig_verwaist_) continue;
        for (const Blattzeile& z : zeilen_)
            for (const Anwaerter& a : anwaerter_von_[k]) {
                if (!a.kann_nennen || !regeln().haelt_Eintrag(static_cast<size_t>(a.tabelle), z) ||
                    im_Baum(static_cast<size_t>(a.tabelle), z) != Anwaerter::Baum::fehlt)
                    continue;
                lesarten_.nimm(a.tabelle, z);
            }
    }
    return true;
}

// Each disputed row judged (urteile): placed, dropped as a copy, or kept apart with every table it
// fits; kept apart with one table left, it is that table's loss.
bool Nachlese::urteile_Strittige() {
    for (size_t k = 0; k < strittig_.size(); ++k) {
        if (!lebe()) return abbrechen();
        const Strittig& s = strittig_[k];
        zeilen_ = s_.seiten.zeilen(s.nr);
        for (Blattzeile& z : zeilen_) {
            const Urteil u = befinde(k, z);
            bool neu = false;
            const Platz p = ort(zeugnis(u), s.frei, std::nullopt, z);
            if (const int t = verlust_von(p, u); t >= 0) ++s_.buch.konto(name(t)).abseits;
            if (!setze(p, u.tabelle, s.nr, z, p == Platz::Fundbuero ? namen_von(u.passt) : QString(), neu))
                return false;
            liste_nennt_Lebende_ = liste_nennt_Lebende_ || (s.frei && neu);
        }
    }
    return true;
}

// The rows whose chart vouches for them, once every chart's saves are told: those of its live save
// are live, outside every tree and on the free list alike.
bool Nachlese::nimm_lebende_Speicherungen() {
    if (!speicherungen_.entscheide(s_.herz)) return abbrechen();
    for (const bool auf_Liste : {false, true})
        if (!je_Kartenblatt(auf_Liste, [&](const Blatt& b, size_t i, bool lebt) {
                bool neu = false;
                if (lebt && !setze(ort(Zeugnis::Tabelle, auf_Liste, std::nullopt, zeilen_[i]), b.wer, b.nr, zeilen_[i],
                                   QString(), neu))
                    return false;
                liste_nennt_Lebende_ = liste_nennt_Lebende_ || (auf_Liste && neu);
                return true;
            }))
            return false;
    return true;
}

// The other rows their chart vouches for outside every tree: copies of a live row, or of another
// save (kept apart). Those on the free list are left to nimm_Listenrest.
bool Nachlese::nimm_andere_Speicherungen() {
    return je_Kartenblatt(false, [&](const Blatt& b, size_t i, bool lebt) {
        if (!karte_[i] || lebt) return true;
        bool neu = false;
        const Zeugnis zg = zeugnis(speicherungen_, b.wer, zeilen_[i], false);
        return setze(ort(zg, false, std::nullopt, zeilen_[i]), b.wer, b.nr, zeilen_[i], name(b.wer), neu);
    });
}

// The free list's other rows (of leaves whose table was chosen) were deleted, unless the list is
// not to be believed for them.
bool Nachlese::nimm_Listenrest() {
    for (size_t k = 0; k < frei_.size(); ++k) {
        const Wahl w = frei_wer_[k];
        if (w.nach_Eintrag) continue;
        const int wer = w.wer;
        const std::optional<bool> geglaubt =
            liste_fuer(wer >= 0 ? std::vector<const Baumstand*>{&s_.befund.staende[static_cast<size_t>(wer)]}
                                : std::vector<const Baumstand*>{});
        if (!geglaubt) continue;
        if (!lebe()) return abbrechen();
        lies({frei_[k], wer});
        const std::vector<char> lebt =
            wer >= 0 ? speicherungen_.urteil(wer, frei_[k], zeilen_, karte_) : std::vector<char>(zeilen_.size(), 0);
        for (size_t i = 0; i < zeilen_.size(); ++i) {
            // The rows vouched for were placed above, the copies dropped.
            if ((karte_[i] ? zeugnis(speicherungen_, wer, zeilen_[i], lebt[i])
                           : zeugnis(buergschaft_.nach_Wahl(w, zeilen_[i]))) != Zeugnis::keins)
                continue;
            if (!setze_ungezeugt(wer, frei_[k], zeilen_[i], wer >= 0 ? name(wer) : QString(), *geglaubt)) return false;
        }
    }
    return true;
}

// Of the free list's leaves two tables' forms fit as well, the rows nothing vouches for: deleted,
// unless the list is not to be believed for one of the tables they may be of.
bool Nachlese::nimm_strittigen_Listenrest() {
    for (size_t k = strittig_verwaist_; k < strittig_.size(); ++k) {
        std::vector<const Baumstand*> tabellen;
        for (const Anwaerter& a : anwaerter_von_[k])
            tabellen.push_back(&s_.befund.staende[static_cast<size_t>(a.tabelle)]);
        const std::optional<bool> geglaubt = liste_fuer(tabellen);
        if (!geglaubt) continue;
        if (!lebe()) return abbrechen();
        zeilen_ = s_.seiten.zeilen(strittig_[k].nr);
        for (Blattzeile& z : zeilen_) {
            // The rows vouched for were placed above, the copies dropped.
            const Urteil u = befinde(k, z);
            if (zeugnis(u) == Zeugnis::keins &&
                !setze_ungezeugt(u.tabelle, strittig_[k].nr, z, namen_von(u.passt), *geglaubt))
                return false;
        }
    }
    return true;
}

// The tables' accounts: a table with rows kept apart that may be its only is named in the report
// with them, and each table read with gaps learns what the pages say it held, its intact leaves
// and its root (for the rows the shipped file makes up for).
void Nachlese::schliesse_Konten() {
    const std::vector<qint64> ohne_Karte = kartenlose_.verluste(s_.ziel);
    for (size_t t = 0; t < ohne_Karte.size(); ++t)
        if (ohne_Karte[t] > 0) s_.buch.konto(name(static_cast<int>(t))).abseits += ohne_Karte[t];
    for (size_t t = 0; t < s_.befund.staende.size(); ++t)
        if (const Hauptbuch::Konto* k = s_.buch.finde(name(static_cast<int>(t))); k && k->abseits > 0) luecke_von(t);
    for (Lueckenhaft& l : s_.lueckenhaft) {
        const int t = tabellennummer(s_.befund.namen, l.tabelle);
        if (t < 0) continue;
        Baumstand& st = s_.befund.staende[static_cast<size_t>(t)];
        // What the pages say the table held: a whole index (it names exactly the live rows),
        // else its own tree when whole (its rows are live, but leaves cut off it are not
        // counted). A leaf of the tree written over another of its own holds that one's rows a
        // second time: then a whole index's count stands; without one, the leaf written over
        // counts as having held as many rows as the one on it.
        l.vorher = st.indexzahl;
        l.nach_Index = st.indexzahl && st.baum.vollstaendig &&
                       verschiedene_Zeilen(s_.seiten, st.baum.blaetter) < st.baum.eintraege;
        if (st.baum.vollstaendig && !l.nach_Index) l.vorher = std::max(l.vorher.value_or(0), st.baum.eintraege);
        l.lebende = std::move(st.lebende);
        l.blaetter = st.baum.blaetter;
        l.blaetter.insert(l.blaetter.end(), dazu_seiten_[static_cast<size_t>(t)].begin(),
                          dazu_seiten_[static_cast<size_t>(t)].end());
        for (const Schemazeile& s : s_.schema)
            if (s.typ == QLatin1String("table") && s.name.compare(l.tabelle, Qt::CaseInsensitive) == 0)
                l.wurzel = s.wurzel;
    }
}

// ---- What the phases share -------------------------------------------------------------------------

bool Nachlese::abbrechen() const { return scheitern(fehler_, abbruch()); }

Fundtabelle& Nachlese::funde() {
    if (!s_.funde) s_.funde.emplace(s_.ziel, s_.schema);
    return *s_.funde;
}

QString Nachlese::namen_von(const std::vector<int>& tabellen) const {
    QStringList n;
    for (const int t : tabellen) n << name(t);
    return n.join(QStringLiteral(", "));
}

// A table the copy through SQLite took whole gets the live rows of the leaves its tree lost.
Lueckenhaft* Nachlese::luecke_von(size_t i) {
    if (!luecke_[i]) {
        const QString& tabelle = name(static_cast<int>(i));
        s_.lueckenhaft.push_back({tabelle, s_.kopiert.value(tabelle.toLower()), std::nullopt, std::nullopt, 0});
        luecke_[i] = &s_.lueckenhaft.back();
    }
    return luecke_[i];
}

// Where the rules put a row (platz, Urteil.h); whether it is in doubt is asked only of a row vouched
// for.
Platz Nachlese::ort(Zeugnis zg, bool auf_Liste, std::optional<bool> geglaubt, const Blattzeile& z) const {
    return platz(zg, auf_Liste, geglaubt, zg == Zeugnis::Tabelle && Indexregeln::zweifelhaft(z));
}

// Carries a row there, and books in the ledger what became of it; `passt`: the tables
// lost_and_found names with it; `neu`: it was new to its table.
bool Nachlese::setze(Platz p, int wer, quint32 nr, Blattzeile& z, const QString& passt, bool& neu) {
    switch (p) {
        case Platz::Tabelle: {
            bool abgewiesen = false;
            if (!lebend(wer, nr, z, neu, abgewiesen)) return false;
            if (neu || abgewiesen) return true;
            // A row id its table holds already: a copy of a row placed.
            ++s_.buch.konto(name(wer)).kopien;
            return true;
        }
        case Platz::Kopie:
            if (wer >= 0) ++s_.buch.konto(name(wer)).kopien;
            return true;
        case Platz::verworfen:
            return verwirf(static_cast<size_t>(wer), nr, z, Zerrissen::Grund::Kette);
        case Platz::Fundbuero:
            return unbekannt(passt, nr, std::move(z));
        case Platz::Karte:
        case Platz::Liste:
        case Platz::geloescht:
            break;
    }
    return true;
}

// A row placed into its table (Platz::Tabelle), through the gate; its leaf counts as one of the
// table's intact ones.
bool Nachlese::lebend(int wer, quint32 nr, Blattzeile& z, bool& neu, bool& abgewiesen) {
    const auto i = static_cast<size_t>(wer);
    Lueckenhaft* l = luecke_von(i);
    Eingang e;
    if (!schreibe(i, nr, z, l->gerettet, e)) return false;
    neu = e == Eingang::geschrieben;
    abgewiesen = e == Eingang::abgewiesen;
    if (abgewiesen) return true;
    auto& blaetter = dazu_seiten_[i];
    if (blaetter.empty() || blaetter.back() != nr) blaetter.push_back(nr);
    if (!verdraengt(i, nr, z, e)) return false;
    abgewiesen = e == Eingang::abgewiesen;
    return true;
}

// A row the gate let pass that its table refused (e: schon_da) where the table lacks its row id:
// another row holds a unique key of it. Which of the two the file held cannot be told there, so it
// is kept apart with its table's name, never dropped; e is then abgewiesen.
bool Nachlese::verdraengt(size_t t, quint32 nr, Blattzeile& z, Eingang& e) {
    if (e != Eingang::schon_da || im_Baum(t, z) != Anwaerter::Baum::fehlt) return true;
    e = Eingang::abgewiesen;
    return unbekannt(name(static_cast<int>(t)), nr, std::move(z));
}

// A row of unknown status, into lost_and_found with the tables it fits.
bool Nachlese::unbekannt(const QString& passt, quint32 nr, Blattzeile z) {
    Fundtabelle& f = funde();
    s_.buch.fundtabelle = f.name();
    ++s_.buch.fundbuero[passt];
    return f.nimm(passt, nr, std::move(z), fehler_);
}

// A row of table t found on page nr that is not written (its overflow chain in doubt, or the gate
// held it back): it goes into lost_and_found with what could be read of it, and the report names
// it. A reading met again (SQLite's copy and the pages, say) is set apart once.
bool Nachlese::verwirf(size_t t, quint32 nr, Blattzeile z, Zerrissen::Grund grund) {
    // Its values as a key compares them: SQLite gives a whole REAL as a REAL where the record
    // holds an integer.
    QByteArray werte;
    for (const Wert& w : z.werte) haenge_an(werte, w);
    if (!verworfen_.emplace(t, z.rowid, streuwert(werte)).second) return true;
    const QString& tabelle = name(static_cast<int>(t));
    Zerrissen r{tabelle, z.rowid, {}, nr, {}, grund};
    const qsizetype spalte = s_.befund.formen[t].spalten.indexOf(QStringLiteral("Name"));
    if (spalte >= 0 && static_cast<size_t>(spalte) < z.werte.size() &&
        z.werte[static_cast<size_t>(spalte)].typ == SQLITE_TEXT)
        r.name = QString::fromUtf8(z.werte[static_cast<size_t>(spalte)].b);
    Fundtabelle& f = funde();
    sqlite3_int64 zeile = 0;
    if (!f.nimm(tabelle, nr, std::move(z), fehler_, &zeile)) return false;
    r.fundtabelle = f.name();
    fundzeilen_.push_back({s_.buch.zerrissen.size(), t, zeile});
    s_.buch.zerrissen.push_back(std::move(r));
    return true;
}

// What the whole indexes hold for each row set apart, beside it in lost_and_found and in the
// ledger: a chart is named by the name an index holds for it, not by what the damage left of it;
// and a row SQLite's copy met, by the leaf of its table's tree that holds it.
bool Nachlese::vermerke_Indexe() {
    std::map<size_t, std::set<sqlite3_int64>> ids;
    for (const Fundzeile& f : fundzeilen_) ids[f.tabelle].insert(s_.buch.zerrissen[f.eintrag].id);
    for (const auto& [t, zeilen] : ids) {
        if (!lebe()) return abbrechen();
        const std::map<sqlite3_int64, Indexwort> worte = regeln().worte(t, zeilen);
        std::map<sqlite3_int64, quint32> seite;
        std::vector<sqlite3_int64> da;
        for (const quint32 nr : s_.befund.staende[t].baum.blaetter) {
            da.clear();
            s_.seiten.zeilen_ids(nr, da);
            for (const sqlite3_int64 id : da)
                if (zeilen.count(id)) seite.try_emplace(id, nr);
        }
        for (const Fundzeile& f : fundzeilen_) {
            if (f.tabelle != t) continue;
            Zerrissen& r = s_.buch.zerrissen[f.eintrag];
            if (r.seite == 0 && seite.count(r.id)) r.seite = seite.at(r.id);
            const auto w = worte.find(r.id);
            if (w != worte.end()) {
                r.laut_Index = w->second.text;
                if (!w->second.name.isNull()) r.name = w->second.name;
            }
            funde().vermerke(f.zeile, r.seite, r.laut_Index);
        }
    }
    return true;
}

// What table t of the new file holds under a row's id: nothing, the same values, or others.
Anwaerter::Baum Nachlese::im_Baum(size_t t, const Blattzeile& z) {
    if (vergleich_.size() != s_.befund.staende.size()) vergleich_.resize(s_.befund.staende.size());
    auto& v = vergleich_[t];
    const Tabellenform& f = s_.befund.formen[t];
    if (!v) {
        const QStringList da = form(s_.ziel, name(static_cast<int>(t))).spalten;
        QStringList spalten{QStringLiteral("rowid")};
        v.emplace();
        for (qsizetype i = 0; i < f.spalten.size(); ++i)
            if (i != f.rowid_spalte && da.contains(f.spalten[i], Qt::CaseInsensitive)) {
                spalten << bezeichner(f.spalten[i]);
                v->spalten.push_back(static_cast<int>(i));
            }
        v->a = std::make_unique<Vorbereitete_Anweisung>(
            s_.ziel, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1")
                         .arg(spalten.join(QLatin1Char(',')), bezeichner(name(static_cast<int>(t)))));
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
            hier.clear();
            dort.clear();
            haenge_an(hier, z.werte[i]);
            haenge_an(dort, als_Wert(s, static_cast<int>(k) + 1));
            if (hier != dort) b = Anwaerter::Baum::anders;
        }
    }
    sqlite3_reset(s);
    return b;
}

// The evidence of a disputed row (on leaf k) for each table it may be of, judged (urteile).
Urteil Nachlese::befinde(size_t k, const Blattzeile& z) {
    std::vector<Anwaerter> a = anwaerter_von_[k];
    for (Anwaerter& x : a) {
        const auto t = static_cast<size_t>(x.tabelle);
        x.genannt = x.kann_nennen && regeln().haelt_Eintrag(t, z);
        x.baum = im_Baum(t, z);
        x.andere_Lesart = lesarten_.andere(x.tabelle, z.rowid, k >= strittig_verwaist_);
    }
    return urteile(a);
}

// A leaf read again: its rows, and those whose chart's Person row vouches for them.
void Nachlese::lies(const Blatt& b) {
    zeilen_ = b.ungezaehlt ? s_.seiten.ungezaehlte(b.nr) : s_.seiten.zeilen(b.nr);
    karte_.assign(zeilen_.size(), 0);
    for (size_t i = 0; i < zeilen_.size(); ++i) karte_[i] = buergschaft_.buerge(b.wer, zeilen_[i]) == Buerge::Karte;
}

// The leaf in hand, when a row's chart vouches for it: its runs go to Speicherungen (a few numbers
// each), and the leaf is read again once the chart's saves are told.
void Nachlese::nimm_Karten(const Blatt& b, bool frei) {
    if (std::find(karte_.begin(), karte_.end(), 1) == karte_.end()) return;
    speicherungen_.nimm(b.wer, b.nr, frei, zeilen_, karte_);
    mit_Karte_[frei].push_back(b);
}

// Each leaf with rows whose chart vouches for them (outside every tree, or on the free list) read
// again, and `je_Zeile(b, i, lebt)` asked for each of its rows: `lebt`, it is of its chart's live
// save. False as soon as one says so.
template <class F>
bool Nachlese::je_Kartenblatt(bool auf_Liste, F&& je_Zeile) {
    for (const Blatt& b : mit_Karte_[auf_Liste]) {
        if (!lebe()) return abbrechen();
        lies(b);
        const std::vector<char> lebt = speicherungen_.urteil(b.wer, b.nr, zeilen_, karte_);
        for (size_t i = 0; i < zeilen_.size(); ++i)
            if (!je_Zeile(b, i, lebt[i] != 0)) return false;
    }
    return true;
}

// Whether the free list is believed for the rows nothing vouches for on a free leaf whose rows may
// be of `tabellen` (liste_geglaubt); none where they were deleted, so the leaf need not be read.
std::optional<bool> Nachlese::liste_fuer(const std::vector<const Baumstand*>& tabellen) const {
    const bool geglaubt = liste_geglaubt(liste_nennt_Lebende_, tabellen);
    if (platz(Zeugnis::keins, true, geglaubt, false) == Platz::geloescht) return std::nullopt;
    return geglaubt;
}

// A row of a free leaf nothing vouches for, carried where the rules put it.
bool Nachlese::setze_ungezeugt(int wer, quint32 nr, Blattzeile& z, const QString& passt, bool geglaubt) {
    bool neu = false;
    return setze(ort(Zeugnis::keins, true, geglaubt, z), wer, nr, z, passt, neu);
}

}  // namespace morvalen::wartung::rettung
