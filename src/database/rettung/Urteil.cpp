#include "database/rettung/Urteil.h"

namespace morvalen::wartung::rettung {

void Lesarten::nimm(int tabelle, const Blattzeile& z) {
    const size_t h = fingerabdruck(z);
    const auto [l, neu] = lesarten_.try_emplace({tabelle, z.rowid}, h, false);
    if (!neu && l->second.first != h) l->second.second = true;
}

bool Lesarten::andere(int tabelle, sqlite3_int64 rowid, bool frei) const {
    const auto l = lesarten_.find({tabelle, rowid});
    return l != lesarten_.end() && (frei || l->second.second);
}

bool Indexregeln::haelt_Eintrag(size_t t, const Blattzeile& z) {
    bool kann = false;
    for (const Indexeintraege& index : belege_.von(t)) {
        if (!index.ganz) continue;
        kann = true;
        if (!schluessel_von(index, formen_[t].rowid_spalte, z) ||
            nennung(index, formen_[t].rowid_spalte, z) != Nennung::gleich)
            return false;
    }
    return kann;
}

Spruch Indexregeln::spruch(size_t t, const Blattzeile& z) {
    if (z.rowid == 0 && !staende_[t].nullzellen.empty()) return Spruch::Nullen;
    bool kann = false, genannt = false;
    for (const Indexeintraege& index : belege_.von(t)) {
        kann = kann || index.ganz;
        // An entry read whole contradicts the row, whether the index's other entries read or not.
        const Nennung n = nennung(index, formen_[t].rowid_spalte, z);
        if (n == Nennung::anders) return Spruch::anders;
        genannt = genannt || n == Nennung::gleich;
    }
    if (genannt) return Spruch::einig;
    return kann ? Spruch::ungenannt : Spruch::ohne_Index;
}

qint64 Indexregeln::genannte(size_t t, const std::vector<Blattzeile>& zeilen) {
    qint64 n = 0;
    for (const Blattzeile& z : zeilen) n += haelt_Eintrag(t, z);
    return n;
}

std::vector<Anwaerter> Indexregeln::anwaerter(const std::vector<Blattzeile>& zeilen, int ausser) {
    std::vector<Anwaerter> a;
    const auto n = static_cast<qint64>(zeilen.size());
    for (const int t : beste_Tabellen(formen_, zeilen)) {
        if (t == ausser) continue;
        const bool kann = !belege_.von(static_cast<size_t>(t)).empty();
        if (kann && 2 * genannte(static_cast<size_t>(t), zeilen) <= n) continue;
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
    if (2 * genannte(t, zeilen) >= n) return false;
    for (const int u : beste_Tabellen(formen_, zeilen))
        if (u != static_cast<int>(t) && !belege_.von(static_cast<size_t>(u)).empty() &&
            2 * genannte(static_cast<size_t>(u), zeilen) > n)
            return true;
    return false;
}

Urteil urteile(const std::vector<Anwaerter>& anwaerter) {
    std::vector<int> fehlt, verbuergt;
    int kopie = -1;
    for (const Anwaerter& a : anwaerter) {
        if (a.baum == Anwaerter::Baum::anders || (a.kann_nennen && !a.genannt)) continue;
        if (a.baum == Anwaerter::Baum::gleich) {
            if (kopie < 0) kopie = a.tabelle;
            continue;
        }
        fehlt.push_back(a.tabelle);
        if (a.kann_nennen && !a.andere_Lesart) verbuergt.push_back(a.tabelle);
    }
    if (verbuergt.size() == 1) return {Urteil::Art::eingesetzt, verbuergt.front()};
    if (fehlt.empty() && kopie >= 0) return {Urteil::Art::Kopie, kopie};
    Urteil u;
    u.passt = fehlt;
    if (u.passt.empty())
        for (const Anwaerter& a : anwaerter) u.passt.push_back(a.tabelle);
    return u;
}

Wahl waehle(const std::vector<Tabellenform>& formen, const std::vector<Blattzeile>& zeilen) {
    const std::vector<int> gleich = beste_Tabellen(formen, zeilen);
    if (gleich.size() < 2) return Wahl{gleich.empty() ? -1 : gleich.front(), false};
    return Wahl{-1, true};
}

int Buergschaft::nummer(const QString& name) const { return tabellennummer(namen_, name); }

QSet<qint64> Buergschaft::horoskope(const QStringList& tabellen) {
    QSet<qint64> ids;
    for (const QString& name : tabellen)
        if (const int t = nummer(name); t >= 0) {
            const Baumstand& st = staende_[static_cast<size_t>(t)];
            for (const quint32 nr : st.baum.blaetter)
                for (const Blattzeile& z : seiten_.zeilen(nr))
                    if (const auto id = horoskop_von(name, formen_[static_cast<size_t>(t)], z)) ids.insert(*id);
            if (name == QLatin1String("Person") && st.lebende)
                for (const sqlite3_int64 id : *st.lebende) ids.insert(id);
        }
    return ids;
}

Buerge Buergschaft::buerge(int t, const Blattzeile& z) {
    if (t < 0) return Buerge::keiner;
    const Baumstand& st = staende_[static_cast<size_t>(t)];
    if (st.lebende)
        return std::binary_search(st.lebende->begin(), st.lebende->end(), z.rowid) ? Buerge::ja : Buerge::keiner;
    const QString& name = namen_[t];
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
    const auto id = horoskop_von(name, formen_[static_cast<size_t>(t)], z);
    if (!id || !(*buergen)->contains(*id)) return Buerge::keiner;
    return buergen == &aus_Person_ ? Buerge::Karte : Buerge::ja;
}

Zeugnis zeugnis(Speicherungen& speicherungen, int wer, const Blattzeile& z, bool lebt) {
    if (lebt) return Zeugnis::Tabelle;
    return speicherungen.schon_da(wer, z) ? Zeugnis::Kopie : Zeugnis::keins;
}

bool liste_geglaubt(bool nennt_Lebende, const std::vector<const Baumstand*>& tabellen) {
    return !nennt_Lebende && std::none_of(tabellen.begin(), tabellen.end(),
                                          [](const Baumstand* st) { return !st->baum.vollstaendig && !st->lebende; });
}

std::vector<qint64> Kartenlose::verluste(const Verbindung& ziel) const {
    std::vector<qint64> n(karten_.size(), 0);
    Vorbereitete_Anweisung da(ziel, QStringLiteral("SELECT 1 FROM \"Person\" WHERE rowid = ?1"));
    if (!da.ok()) return n;
    for (size_t t = 0; t < karten_.size(); ++t)
        for (const qint64 k : karten_[t]) {
            sqlite3_bind_int64(da.s(), 1, k);
            n[t] += sqlite3_step(da.s()) == SQLITE_ROW;
            sqlite3_reset(da.s());
        }
    return n;
}

int verlust_von(Platz p, const Urteil& u) {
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

}  // namespace morvalen::wartung::rettung
