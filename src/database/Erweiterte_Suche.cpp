#include "database/Erweiterte_Suche.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <chrono>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/clCAspekte.h"
#include "config/clCHoroskopart.h"
#include "config/clCPlaneten.h"
#include "config/clCTierkreis.h"
#include "dbcore/Db.h"
#include "dbcore/HoroskopTabellen.h"
#include "dbcore/SqliteHandle.h"
#include "dbcore/clVektorID.h"
#include "horoscope/HoroskopStore.h"

namespace morvalen::suche {

namespace {

using db::zahl;

// Runs a statement with its values bound in order; a failure passes on as DbError.
QSqlQuery abfrage(const QString& sql, const QVariantList& werte) {
    QSqlQuery q(db::horoskopDb());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw db::DbError(QStringLiteral("Erweiterte Suche: ") + db::Meldung(q.lastError()));
    for (const QVariant& v : werte) q.addBindValue(v);
    if (!q.exec()) throw db::DbError(QStringLiteral("Erweiterte Suche: ") + db::Meldung(q.lastError()));
    return q;
}

std::vector<long> ids(const QString& sql, const QVariantList& werte) {
    QSqlQuery q = abfrage(sql, werte);
    std::vector<long> out;
    while (q.next()) out.push_back(static_cast<long>(q.value(0).toLongLong()));
    return out;
}

// A user pattern as the two bound values of `LIKE ? ESCAPE ?`.
void likeWerte(const QString& muster, QVariantList& werte) {
    const db::LikePattern p = db::likeFromUserPattern(muster);
    werte << p.pattern << QString(p.escape);
}

// A statement stepped on the engine's own handle of the horoscope connection. The aspect and
// cusp tests read every position and aspect row of the candidates, hundreds of thousands over
// a large database; a Qt result would make a QVariant of each value, most of the search's time.
class Zeilen : public db::Anweisung {
public:
    explicit Zeilen(const QString& sql, const std::vector<long long>& werte = {})
        : db::Anweisung(handle(), sql, werte, QStringLiteral("Erweiterte Suche")) {}

private:
    static sqlite3* handle() {
        sqlite3* h = db::sqliteHandle(db::horoskopDb());
        if (!h) throw db::DbError(QStringLiteral("Erweiterte Suche: die Horoskopdatenbank ist nicht geöffnet"));
        return h;
    }
};

// A keyword pattern as LIKE sees it is either one literal text (found by a case-blind equality,
// the way LIKE folds both sides) or a pattern with wildcards. Gives the literal of the first kind.
bool likeLiteral(const db::LikePattern& p, QString& literal) {
    literal.clear();
    for (qsizetype i = 0; i < p.pattern.size(); ++i) {
        const QChar c = p.pattern[i];
        if (c == p.escape) {
            // An escaped digit sign or list is a wildcard; a trailing escape matches nothing.
            if (i + 1 >= p.pattern.size()) return false;
            const QChar n = p.pattern[++i];
            if (n == QLatin1Char('#') || n == QLatin1Char('[')) return false;
            literal += n;
        } else if (c == QLatin1Char('%') || c == QLatin1Char('_')) {
            return false;
        } else {
            literal += c;
        }
    }
    return true;
}

// While set, a break waits: a write broken off inside the caller's transaction would roll all
// of it back.
bool& ohneAbbruch() {
    static bool an = false;
    return an;
}

class OhneAbbruch {
public:
    OhneAbbruch() : vorher_(ohneAbbruch()) { ohneAbbruch() = true; }
    ~OhneAbbruch() { ohneAbbruch() = vorher_; }
    OhneAbbruch(const OhneAbbruch&) = delete;
    OhneAbbruch& operator=(const OhneAbbruch&) = delete;

private:
    bool vorher_;
};

// Runs a statement without values on the horoscope connection.
void ausfuehren(const char* sql) {
    Zeilen q(QString::fromUtf8(sql));
    while (q.next()) {
    }
}

// The keyword items in two temporary tables for one statement: the literal ones in a table
// keyed case-blind as LIKE compares (a lookup per keyword), the wildcard patterns in another
// (tried on each distinct keyword). The tables go with the search.
class Suchliste {
public:
    explicit Suchliste(const QStringList& items) {
        const OhneAbbruch schreiben;
        leeren();
        ausfuehren("CREATE TEMP TABLE \"Suchliste_Worte\" (Wort TEXT COLLATE JETNOCASE PRIMARY KEY) WITHOUT ROWID");
        ausfuehren("CREATE TEMP TABLE \"Suchliste_Muster\" (Muster TEXT, Esc TEXT)");
        Zeilen wort(QStringLiteral("INSERT OR IGNORE INTO temp.\"Suchliste_Worte\" (Wort) VALUES (?)"));
        Zeilen muster(QStringLiteral("INSERT INTO temp.\"Suchliste_Muster\" (Muster, Esc) VALUES (?, ?)"));
        QString literal;
        for (const QString& item : items) {
            const db::LikePattern p = db::likeFromUserPattern(item);
            if (likeLiteral(p, literal)) {
                wort.neu({});
                wort.text(1, literal);
                wort.next();
            } else {
                muster.neu({});
                muster.text(1, p.pattern);
                muster.text(2, QString(p.escape));
                muster.next();
            }
        }
    }
    ~Suchliste() {
        try {
            leeren();
        } catch (const db::DbError&) {
            // A table left behind is dropped by the next search or with the connection.
        }
    }
    Suchliste(const Suchliste&) = delete;
    Suchliste& operator=(const Suchliste&) = delete;

    // The charts with a keyword that matches an item, ascending: one statement over the table.
    static std::vector<long> Treffer() {
        Zeilen q(QStringLiteral(
            "WITH worte(Wort) AS (SELECT DISTINCT CAST(Suchwort AS TEXT) COLLATE BINARY FROM \"Suchwörter\" "
            "WHERE Suchwort IS NOT NULL), "
            "passend(Wort) AS (SELECT w.Wort FROM worte w WHERE w.Wort COLLATE JETNOCASE IN "
            "(SELECT Wort FROM temp.\"Suchliste_Worte\") "
            "UNION SELECT w.Wort FROM temp.\"Suchliste_Muster\" m CROSS JOIN worte w "
            "WHERE w.Wort LIKE m.Muster ESCAPE m.Esc) "
            "SELECT DISTINCT s.Person_ID FROM \"Suchwörter\" s "
            "WHERE CAST(s.Suchwort AS TEXT) COLLATE BINARY IN (SELECT Wort FROM passend) ORDER BY s.Person_ID"));
        std::vector<long> out;
        while (q.next()) out.push_back(static_cast<long>(q.ganz(0)));
        return out;
    }

private:
    static void leeren() {
        const OhneAbbruch schreiben;
        ausfuehren("DROP TABLE IF EXISTS temp.\"Suchliste_Worte\"");
        ausfuehren("DROP TABLE IF EXISTS temp.\"Suchliste_Muster\"");
    }
};

// Asks `weiter` while the search's statements run, through the engine's progress handler of
// the horoscope connection: at the first call, then when 50 ms have passed. A no breaks the
// running statement off (it fails as interrupted) and every later one before it starts.
// `weiter` lets the windows run; meanwhile no other statement may run on the connection, so the
// database-reading timers are held still for as long as the handler is in place.
class Abbruch {
public:
    explicit Abbruch(const Weiter& weiter) : weiter_(weiter), vorher_(db::inLongStatement()) {
        h_ = db::sqliteHandle(db::horoskopDb());
        if (h_ && weiter_) {
            db::setLongStatement(true);
            sqlite3_progress_handler(h_, 256, &Abbruch::tick, this);
        }
    }
    ~Abbruch() {
        if (h_ && weiter_) {
            sqlite3_progress_handler(h_, 0, nullptr, nullptr);
            db::setLongStatement(vorher_);
        }
    }
    Abbruch(const Abbruch&) = delete;
    Abbruch& operator=(const Abbruch&) = delete;

    bool abgebrochen() const { return abgebrochen_; }

private:
    static int tick(void* selbst) {
        auto* a = static_cast<Abbruch*>(selbst);
        // A statement run from within the question (a window drawn meanwhile) asks nothing again.
        if (ohneAbbruch() || a->fragt_) return 0;
        if (a->abgebrochen_) return 1;
        const auto jetzt = std::chrono::steady_clock::now();
        if (a->gefragt_ && jetzt - a->zuletzt_ < std::chrono::milliseconds(50)) return 0;
        a->gefragt_ = true;
        a->zuletzt_ = jetzt;
        a->fragt_ = true;
        // No exception may pass through the engine's frames: one breaks the search off.
        try {
            a->abgebrochen_ = !a->weiter_();
        } catch (...) {
            a->abgebrochen_ = true;
        }
        a->fragt_ = false;
        return a->abgebrochen_ ? 1 : 0;
    }

    const Weiter& weiter_;
    const bool vorher_;
    sqlite3* h_ = nullptr;
    bool gefragt_ = false;
    bool fragt_ = false;
    bool abgebrochen_ = false;
    std::chrono::steady_clock::time_point zuletzt_;
};

// What the aspect test needs of a chart kind: the layer its charts show, its active points and
// the orbs behind the display limit.
struct ArtDaten {
    bool bekannt = false;
    bool syn = false;
    int ebene = 0;
    std::vector<char> aktiv;      // by point id
    std::vector<float> orbis;     // by point id
    std::vector<float> aspOrbis;  // by aspect id, percent
    float aspektOrbis(long a) const {
        return a >= 0 && a < static_cast<long>(aspOrbis.size()) ? aspOrbis[static_cast<size_t>(a)] : -1.0f;
    }
};

// A stored chart as far as the tests read it; its positions lie in the store's flat table.
struct Karte {
    long art = 0;
    bool hatPunkte = false;
    bool hatHaeuserzeile = false;                       // a row in table Häuser
    morvalen::horoscope::Gespeicherte_Haeuser haeuser;  // its house system and cusps
};

// The stored charts in ascending id order, in flat arrays: a chart is found by a binary search
// or, as the rows of a table come chart by chart, at once next to the one found before.
class Bestand {
public:
    // Every stored chart; with a list (ascending), only the listed charts, their links and the
    // charts they link to, each read through its own index: for a few charts among many.
    explicit Bestand(const std::vector<long>* nur = nullptr) {
        n_ = Config_Planeten.Anzahl();
        ac_ = Config_Planeten.Find_Name_kurz(QStringLiteral("AC"));
        mc_ = Config_Planeten.Find_Name_kurz(QStringLiteral("MC"));
        if (!nur) {
            Zeilen p(QStringLiteral("SELECT id, Typ_ID FROM Person ORDER BY id"));
            while (p.next()) {
                ids_.push_back(static_cast<long>(p.ganz(0)));
                karten_.emplace_back().art = static_cast<long>(p.ganz(1));
            }
            positiv_.assign(karten_.size() * breite(), 0);
            return;
        }
        einzeln_ = true;
        std::vector<std::pair<long, long>> links;
        std::vector<long> alle = *nur;
        Zeilen r(QStringLiteral("SELECT Person_to FROM Person_Ref WHERE Person_from = ? ORDER BY id"));
        for (long id : *nur) {
            r.neu({id});
            while (r.next()) {
                links.emplace_back(id, static_cast<long>(r.ganz(0)));
                alle.push_back(links.back().second);
            }
        }
        std::sort(alle.begin(), alle.end());
        alle.erase(std::unique(alle.begin(), alle.end()), alle.end());
        Zeilen p(QStringLiteral("SELECT Typ_ID FROM Person WHERE id = ?"));
        for (long id : alle) {
            p.neu({id});
            if (!p.next()) continue;
            ids_.push_back(id);
            karten_.emplace_back().art = static_cast<long>(p.ganz(0));
        }
        positiv_.assign(karten_.size() * breite(), 0);
        for (const auto& [von, zu] : links) {
            const long i = index(von);
            if (i >= 0) referenzen_.emplace_back(i, zu);
        }
    }

    // The positions and cusps of the charts (one pass over each table); with points given,
    // only the positions of these points.
    void Lade_Punkte(const std::vector<long long>& punkte = {}) {
        QString sql = QStringLiteral("SELECT Person_ID, Planet_ID, \"Länge\" FROM Planet");
        if (!punkte.empty()) {
            QStringList fragen;
            for (size_t i = 0; i < punkte.size(); ++i) fragen << QStringLiteral("?");
            sql += QStringLiteral(" WHERE Planet_ID IN (%1)").arg(fragen.join(QLatin1Char(',')));
        }
        Zeilen q(sql, punkte);
        while (q.next()) {
            const long i = index(static_cast<long>(q.ganz(0)));
            if (i < 0) continue;
            karten_[static_cast<size_t>(i)].hatPunkte = true;
            const long long pid = q.ganz(1);
            // A later row of a point replaces an earlier one; a missing length reads as 0.
            if (pid >= 1 && pid <= n_)
                positiv_[static_cast<size_t>(i) * breite() + static_cast<size_t>(pid)] = q.reell(2) > 0 ? 1 : 0;
        }
        Zeilen h(
            QStringLiteral("SELECT Person_ID, \"Häusersystem_ID\", H_1, H_2, H_3, H_10, H_11, H_12 "
                           "FROM \"Häuser\""));
        while (h.next()) {
            const long i = index(static_cast<long>(h.ganz(0)));
            if (i < 0) continue;
            Karte& k = karten_[static_cast<size_t>(i)];
            k.hatHaeuserzeile = true;
            k.haeuser.System_ID = static_cast<long>(h.ganz(1));
            for (int c = 0; c < 6; ++c) k.haeuser.H[c] = h.reell(c + 2);
        }
    }

    // The links of the charts, by the chart's place and within it in the order of the links
    // (read with the charts already for a list).
    void Lade_Referenzen() {
        if (einzeln_) return;
        Zeilen r(QStringLiteral("SELECT Person_from, Person_to FROM Person_Ref ORDER BY id"));
        while (r.next()) {
            const long i = index(static_cast<long>(r.ganz(0)));
            if (i >= 0) referenzen_.emplace_back(i, static_cast<long>(r.ganz(1)));
        }
        std::stable_sort(referenzen_.begin(), referenzen_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    const Karte* karte(long id) {
        const long i = index(id);
        return i < 0 ? nullptr : &karten_[static_cast<size_t>(i)];
    }

    const ArtDaten& art(long id) {
        auto it = arten_.find(id);
        if (it != arten_.end()) return it->second;
        ArtDaten& a = arten_[id];
        if (id > 0 && Config_Horoskopart.Find_ID(id) == 1 && Config_Horoskopart.id() == id) {
            a.bekannt = true;
            a.syn = Config_Horoskopart.Name_kurz() == QLatin1String("SYN");
            a.ebene = Config_Horoskopart.Aspekt_zu_Radix() ? 1 : 0;
            a.aktiv.assign(static_cast<size_t>(n_ + 1), 0);
            a.orbis.assign(static_cast<size_t>(n_ + 1), 0.0f);
            for (int p = 1; p <= n_; ++p) {
                a.aktiv[static_cast<size_t>(p)] = Config_Horoskopart.Planet_aktiv(p) ? 1 : 0;
                a.orbis[static_cast<size_t>(p)] = Config_Horoskopart.Planet_Orbis(p);
            }
            const int na = Config_Aspekte.Anzahl();
            a.aspOrbis.assign(static_cast<size_t>(na + 1), -1.0f);
            for (int x = 1; x <= na; ++x) a.aspOrbis[static_cast<size_t>(x)] = Config_Horoskopart.Aspekt_Orbis(x);
        }
        return a;
    }

    // Whether point pid is active in the chart as a load shows it: a stored position above 0 of
    // a point the chart's kind shows; the AC and the MC come from the cusps when there are any.
    // A synastry holds no points of its own, nor does a chart without stored positions.
    bool Punkt_aktiv(long id, int pid) {
        const long i = index(id);
        if (i < 0 || pid < 1 || pid > n_) return false;
        const Karte& k = karten_[static_cast<size_t>(i)];
        const ArtDaten& a = art(k.art);
        if (!a.bekannt || a.syn || !k.hatPunkte) return false;
        if (k.hatHaeuserzeile && (pid == ac_ || pid == mc_)) {
            const double l = pid == ac_ ? k.haeuser.H[0] : k.haeuser.H[3];
            return k.haeuser.H[0] >= 0 && l > 0;
        }
        return positiv_[static_cast<size_t>(i) * breite() + static_cast<size_t>(pid)] != 0 &&
               a.aktiv[static_cast<size_t>(pid)] != 0;
    }

    // The chart in reference slot nr (from 1); 0 when there is none or it points back at the chart.
    long Referenz(long id, int nr) {
        const long i = index(id);
        if (i < 0 || nr < 1) return 0;
        const auto von = std::lower_bound(referenzen_.begin(), referenzen_.end(), i,
                                          [](const auto& a, long place) { return a.first < place; });
        if (referenzen_.end() - von < nr) return 0;
        const auto slot = von + (nr - 1);
        if (slot->first != i) return 0;
        const long r = slot->second;
        return r == id ? 0 : r;
    }

    int Anzahl_Punkte() const { return n_; }

private:
    size_t breite() const { return static_cast<size_t>(n_ + 1); }

    // The chart's place in the arrays, -1 when no chart has the id.
    long index(long id) {
        const size_t n = ids_.size();
        if (zuletzt_ < n && ids_[zuletzt_] == id) return static_cast<long>(zuletzt_);
        if (zuletzt_ + 1 < n && ids_[zuletzt_ + 1] == id) return static_cast<long>(++zuletzt_);
        const auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
        if (it == ids_.end() || *it != id) return -1;
        zuletzt_ = static_cast<size_t>(it - ids_.begin());
        return static_cast<long>(zuletzt_);
    }

    int n_ = 0, ac_ = 0, mc_ = 0;
    bool einzeln_ = false;
    std::vector<long> ids_;                          // ascending
    std::vector<Karte> karten_;                      // by place
    std::vector<unsigned char> positiv_;             // place * (n_ + 1) + point: a stored position above 0
    std::vector<std::pair<long, long>> referenzen_;  // (place of the chart, linked chart)
    size_t zuletzt_ = 0;
    std::unordered_map<long, ArtDaten> arten_;
};

// The display limit of an aspect between two points: the aspect's percentage of the mean of the
// two point orbs, each step in single precision as the chart's own test works it out.
float orbGrenze(const ArtDaten& a, int p1, int p2, long aspekt) {
    const float o1 = a.orbis[static_cast<size_t>(p1)];
    const float o2 = a.orbis[static_cast<size_t>(p2)];
    const float m = (o2 + o1) / 2.0f;
    const float pm = a.aspektOrbis(aspekt) * m;
    return pm / 100.0f;
}

// One stored aspect row of the first point.
struct AspektZeile {
    long person = 0;
    int ebene = 0;  // RefNo, 0 where it is empty
    int p2 = 0;
    long aspekt = 0;
    float orbis = 0;
};

// The aspect rows of the first point (and the second, when one is given), chart by chart in
// ascending id order and within a chart in the order they were stored.
std::vector<AspektZeile> Aspekt_Zeilen(const Kriterien& k) {
    QString sql =
        QStringLiteral("SELECT Person_ID, RefNo, Planet2_ID, Aspekt_ID, Orbis FROM Aspekt WHERE Planet1_ID = ?");
    std::vector<long long> werte{k.aspPlanet1};
    if (k.aspPlanet2 > 0) {
        sql += QStringLiteral(" AND Planet2_ID = ?");
        werte.push_back(k.aspPlanet2);
    }
    sql += QStringLiteral(" ORDER BY Person_ID, rowid");
    std::vector<AspektZeile> zeilen;
    Zeilen q(sql, werte);
    while (q.next()) {
        AspektZeile& z = zeilen.emplace_back();
        z.person = static_cast<long>(q.ganz(0));
        z.ebene = q.istNull(1) ? 0 : static_cast<int>(q.ganz(1));
        z.p2 = static_cast<int>(q.ganz(2));
        z.aspekt = static_cast<long>(q.ganz(3));
        z.orbis = static_cast<float>(q.reell(4) / 10.0);
    }
    return zeilen;
}

// The charts with a row of the given aspect between the two given points, ascending. The index
// of the point pair and the aspect holds few of them: no walk through the first point's rows.
std::vector<long> Karten_mit_Aspekt(const Kriterien& k) {
    Zeilen q(QStringLiteral("SELECT Person_ID FROM Aspekt WHERE Planet1_ID = ? AND Planet2_ID = ? AND Aspekt_ID = ?"),
             {k.aspPlanet1, k.aspPlanet2, k.aspekt});
    std::vector<long> ids;
    while (q.next()) ids.push_back(static_cast<long>(q.ganz(0)));
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// The rows of the two given points of the listed charts (ascending), as Aspekt_Zeilen gives them:
// chart by chart, each through the index of the first point and the chart.
std::vector<AspektZeile> Aspekt_Zeilen(const Kriterien& k, const std::vector<long>& liste) {
    std::vector<AspektZeile> zeilen;
    Zeilen q(
        QStringLiteral("SELECT RefNo, Aspekt_ID, Orbis FROM Aspekt WHERE Planet1_ID = ? AND Person_ID = ? AND "
                       "Planet2_ID = ? ORDER BY rowid"));
    for (long id : liste) {
        q.neu({k.aspPlanet1, id, k.aspPlanet2});
        while (q.next()) {
            AspektZeile& z = zeilen.emplace_back();
            z.person = id;
            z.ebene = q.istNull(0) ? 0 : static_cast<int>(q.ganz(0));
            z.p2 = k.aspPlanet2;
            z.aspekt = static_cast<long>(q.ganz(1));
            z.orbis = static_cast<float>(q.reell(2) / 10.0);
        }
    }
    return zeilen;
}

struct Zelle {
    long aspekt = 0;
    float orbis = 0;
};

// Keeps the charts that show an aspect from the first point in the layer of their kind. The rows
// and the list both go by ascending id, so one walk pairs them.
void Aspekt_Test(const Kriterien& k, Bestand& b, const std::vector<AspektZeile>& zeilen, std::vector<long>& liste) {
    const int n = b.Anzahl_Punkte();
    if (k.aspPlanet1 > n || k.aspPlanet2 > n) {
        liste.clear();
        return;
    }
    // The cells of the chart at hand by layer and second point; a cell counts when it was set
    // for this chart (its round), and a later row of a cell replaces an earlier one, as a load
    // fills the layers.
    const size_t breite = static_cast<size_t>(n + 1);
    std::vector<Zelle> zellen(4 * breite);
    std::vector<unsigned> runde(4 * breite, 0);
    unsigned diese = 0;

    std::vector<long> behalten;
    size_t j = 0;
    for (size_t i = 0; i < zeilen.size();) {
        const long id = zeilen[i].person;
        size_t ende = i + 1;
        while (ende < zeilen.size() && zeilen[ende].person == id) ++ende;
        while (j < liste.size() && liste[j] < id) ++j;
        if (j == liste.size()) break;
        if (liste[j] != id) {
            i = ende;
            continue;
        }
        ++diese;
        bool zellenDa = false;
        for (; i < ende; ++i) {
            const AspektZeile& z = zeilen[i];
            if (z.ebene < 0 || z.ebene > 3 || z.p2 < 1 || z.p2 > n) continue;
            const size_t pos = static_cast<size_t>(z.ebene) * breite + static_cast<size_t>(z.p2);
            zellen[pos] = Zelle{z.aspekt, z.orbis};
            runde[pos] = diese;
            zellenDa = true;
        }
        const Karte* karte = b.karte(id);
        if (!zellenDa || !karte) continue;
        const ArtDaten& a = b.art(karte->art);
        if (!a.bekannt) continue;
        const int ebene = a.ebene;
        // Whose points count: a synastry's partners, else the chart (and its reference chart
        // for the second point of the aspects to it).
        long erster = id, zweiter = id;
        if (a.syn) {
            erster = b.Referenz(id, 1);
            zweiter = b.Referenz(id, 2);
        } else if (ebene == 1 || ebene == 3) {
            zweiter = b.Referenz(id, 1);
        }
        auto gezeigt = [&](int p2) {
            const size_t pos = static_cast<size_t>(ebene) * breite + static_cast<size_t>(p2);
            if (runde[pos] != diese) return false;
            const Zelle& z = zellen[pos];
            if (k.aspekt > 0 && z.aspekt != k.aspekt) return false;
            if (!b.Punkt_aktiv(erster, k.aspPlanet1) || !b.Punkt_aktiv(zweiter, p2)) return false;
            return z.orbis <= orbGrenze(a, k.aspPlanet1, p2, z.aspekt) * 1.0f;
        };
        bool ok = false;
        if (k.aspPlanet2 > 0) {
            ok = gezeigt(k.aspPlanet2);
        } else {
            for (int p = 1; p <= n && !ok; ++p) ok = gezeigt(p);
        }
        if (ok) behalten.push_back(id);
    }
    liste.swap(behalten);
}

// Keeps the charts with houses whose cusp of the house lies in the sign ("- alle -": any sign).
void Spitzen_Test(const Kriterien& k, Bestand& b, std::vector<long>& liste) {
    std::vector<long> behalten;
    for (long id : liste) {
        const Karte* karte = b.karte(id);
        // A polar Placidus chart keeps its system with cusps of -1: no chart with houses.
        if (!karte || !karte->hatPunkte || !karte->haeuser.Hat_Haeuser()) continue;
        const ArtDaten& a = b.art(karte->art);
        if (!a.bekannt || a.syn) continue;
        if (k.zeichenHaus > 0) {
            int haus = k.haus;
            const float c = static_cast<float>(karte->haeuser.Haus_Laenge(haus));
            if (!(Config_Tierkreis.TK_lowbound(k.zeichenHaus) <= c && c < Config_Tierkreis.TK_upbound(k.zeichenHaus)))
                continue;
        }
        behalten.push_back(id);
    }
    liste.swap(behalten);
}

// Narrows the list by one criterion's ids (both ascending); the first criterion fills it.
void Anwenden(std::vector<long>& liste, bool& erstes, const std::vector<long>& treffer) {
    if (erstes) {
        liste = treffer;
        erstes = false;
        return;
    }
    std::vector<long> schnitt;
    std::set_intersection(liste.begin(), liste.end(), treffer.begin(), treffer.end(), std::back_inserter(schnitt));
    liste.swap(schnitt);
}

}  // namespace

QStringList Schluesselwort_Items(const QString& text) {
    QString t = text;
    while (t.contains(QStringLiteral(" ,"))) t.replace(QStringLiteral(" ,"), QStringLiteral(","));
    while (t.contains(QStringLiteral(", "))) t.replace(QStringLiteral(", "), QStringLiteral(","));
    return t.split(QLatin1Char(','), Qt::KeepEmptyParts);
}

bool Hat_Kriterium(const Kriterien& k) {
    const bool punkt = k.planet > 0 && (k.zeichenPlanet > 0 || k.hausPlanet > 0);
    return !k.schluesselwoerter.isEmpty() || !k.name.isEmpty() || punkt || k.aspPlanet1 > 0 || k.haus > 0;
}

namespace {

// The ids of the charts that meet every criterion, ascending.
std::vector<long> Auswahl(const Kriterien& k) {
    std::vector<long> liste;
    bool erstes = true;
    bool leer = false;
    auto treffer = [&](const std::vector<long>& ids) {
        if (leer) return;
        Anwenden(liste, erstes, ids);
        if (liste.empty()) leer = true;
    };
    auto kriterium = [&](const QString& sql, const QVariantList& werte) {
        if (!leer) treffer(ids(sql, werte));
    };

    if (!k.schluesselwoerter.isEmpty()) {
        QStringList items = Schluesselwort_Items(k.schluesselwoerter);
        items.removeDuplicates();
        const db::Lesetransaktion lesen(db::sqliteHandle(db::horoskopDb()));
        const Suchliste suchliste(items);
        treffer(Suchliste::Treffer());
    }
    if (!k.name.isEmpty()) {
        QVariantList werte;
        likeWerte(k.name, werte);
        kriterium(QStringLiteral("SELECT id FROM Person WHERE Name LIKE ? ESCAPE ? ORDER BY id"), werte);
    }
    // The aspect rows are read once: the charts with a row of the aspect are this criterion's
    // ids, and the rows themselves go to the aspect test below (for a fully given aspect only
    // the rows of the charts left then).
    std::vector<AspektZeile> aspektZeilen;
    const bool ganzesAspektpaar = k.aspPlanet1 > 0 && k.aspPlanet2 > 0 && k.aspekt > 0;
    if (ganzesAspektpaar && !leer) {
        // A fully given aspect: its charts are few, their rows are read for the test alone.
        treffer(Karten_mit_Aspekt(k));
    } else if (k.aspPlanet1 > 0 && !leer) {
        aspektZeilen = Aspekt_Zeilen(k);
        std::vector<long> mitAspekt;
        for (const AspektZeile& z : aspektZeilen)
            if ((k.aspekt <= 0 || z.aspekt == k.aspekt) && (mitAspekt.empty() || mitAspekt.back() != z.person))
                mitAspekt.push_back(z.person);
        treffer(mitAspekt);
    }
    if (k.planet > 0 && k.zeichenPlanet > 0) {
        kriterium(QStringLiteral("SELECT DISTINCT Person_ID FROM Planet WHERE Planet_ID = ? AND \"Länge\" >= ? AND "
                                 "\"Länge\" < ? ORDER BY Person_ID"),
                  {k.planet, static_cast<double>(Config_Tierkreis.TK_lowbound(k.zeichenPlanet)),
                   static_cast<double>(Config_Tierkreis.TK_upbound(k.zeichenPlanet))});
    }
    if (k.planet > 0 && k.hausPlanet > 0) {
        kriterium(
            QStringLiteral("SELECT DISTINCT Person_ID FROM Planet WHERE Planet_ID = ? AND Haus = ? ORDER BY Person_ID"),
            {k.planet, k.hausPlanet});
    }
    if (k.art > 0) {
        kriterium(QStringLiteral("SELECT id FROM Person WHERE Typ_ID = ? ORDER BY id"), {zahl(k.art)});
    }
    // The cusp alone: every stored chart is a candidate.
    if (erstes) liste = ids(QStringLiteral("SELECT id FROM Person ORDER BY id"), {});

    if (!leer && !liste.empty() && (k.aspPlanet1 > 0 || k.haus > 0)) {
        // The tests' statements in one read transaction: a fully given aspect runs a few
        // statements per chart.
        const db::Lesetransaktion lesen(db::sqliteHandle(db::horoskopDb()));
        // A fully given aspect leaves few charts: they are read one by one.
        Bestand bestand(ganzesAspektpaar ? &liste : nullptr);
        // An aspect between two given points asks the positions of these two alone; the cusp
        // test asks whether a chart has positions at all.
        if (k.aspPlanet1 > 0 && k.aspPlanet2 > 0 && k.haus == 0)
            bestand.Lade_Punkte({k.aspPlanet1, k.aspPlanet2});
        else
            bestand.Lade_Punkte();
        if (k.aspPlanet1 > 0) {
            bestand.Lade_Referenzen();
            if (ganzesAspektpaar) aspektZeilen = Aspekt_Zeilen(k, liste);
            Aspekt_Test(k, bestand, aspektZeilen, liste);
        }
        if (k.haus > 0 && !liste.empty()) Spitzen_Test(k, bestand, liste);
    }
    return liste;
}

}  // namespace

bool Suchen(const Kriterien& k, clVektorID& ergebnis, const Weiter& weiter) {
    ergebnis.clear();
    if (!Hat_Kriterium(k)) return true;
    const db::Speicherabbild abbild(db::DB_Horoskop);
    const Abbruch abbruch(weiter);
    // The catalogues' kind cursor goes back where it was, also after a break: the tests walk
    // the kinds.
    const long artVorher = Config_Horoskopart.id();
    const auto zurueck = [artVorher] {
        if (artVorher > 0) Config_Horoskopart.Find_ID(artVorher);
    };
    std::vector<long> liste;
    try {
        liste = Auswahl(k);
    } catch (const db::DbError&) {
        zurueck();
        if (abbruch.abgebrochen()) return false;
        throw;
    }
    zurueck();
    if (abbruch.abgebrochen()) return false;
    for (long id : liste) ergebnis.AddItem(id);
    return true;
}

}  // namespace morvalen::suche
