#include "database/Erweiterte_Suche.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "config/clCAspekte.h"
#include "config/clCHoroskopart.h"
#include "config/clCPlaneten.h"
#include "config/clCTierkreis.h"
#include "dbcore/Db.h"
#include "dbcore/HoroskopTabellen.h"
#include "dbcore/clVektorID.h"
#include "horoscope/HoroskopStore.h"

namespace morvalen::suche {

namespace {

using db::zahl;

// Keyword items per statement: far below the engine's limits of 1,000 levels of expression
// and 32,766 bound values.
constexpr qsizetype kItemsJeAbfrage = 100;

// Runs a statement with its values bound in order; a failure passes on as DbError.
QSqlQuery abfrage(const QString& sql, const QVariantList& werte) {
    QSqlQuery q(db::horoskopDb());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw db::DbError(QStringLiteral("Erweiterte Suche: ") + q.lastError().text());
    for (const QVariant& v : werte) q.addBindValue(v);
    if (!q.exec()) throw db::DbError(QStringLiteral("Erweiterte Suche: ") + q.lastError().text());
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

// A stored chart as far as the tests read it.
struct Karte {
    long art = 0;
    std::vector<double> laenge;  // by point id; NaN where no row is stored
    bool hatPunkte = false;
    bool hatHaeuser = false;
    long haeusersystem = 0;
    double h[6] = {0, 0, 0, 0, 0, 0};  // H_1, H_2, H_3, H_10, H_11, H_12
    std::vector<long> referenzen;      // in the order of their links
};

class Bestand {
public:
    Bestand() {
        n_ = Config_Planeten.Anzahl();
        ac_ = Config_Planeten.Find_Name_kurz(QStringLiteral("AC"));
        mc_ = Config_Planeten.Find_Name_kurz(QStringLiteral("MC"));
        QSqlQuery p = abfrage(QStringLiteral("SELECT id, Typ_ID FROM Person"), {});
        while (p.next()) {
            Karte& k = karten_[static_cast<long>(p.value(0).toLongLong())];
            k.art = static_cast<long>(p.value(1).toLongLong());
            k.laenge.assign(static_cast<size_t>(n_ + 1), std::numeric_limits<double>::quiet_NaN());
        }
    }

    // The positions, cusps and links of the charts (one pass over each table); with points
    // given, only the positions of these points.
    void Lade_Punkte(const QVariantList& punkte = {}) {
        QString sql = QStringLiteral("SELECT Person_ID, Planet_ID, \"Länge\" FROM Planet");
        if (!punkte.isEmpty()) {
            QStringList fragen;
            for (qsizetype i = 0; i < punkte.size(); ++i) fragen << QStringLiteral("?");
            sql += QStringLiteral(" WHERE Planet_ID IN (%1)").arg(fragen.join(QLatin1Char(',')));
        }
        QSqlQuery q = abfrage(sql, punkte);
        while (q.next()) {
            Karte* k = karte(static_cast<long>(q.value(0).toLongLong()));
            if (!k) continue;
            k->hatPunkte = true;
            const int pid = q.value(1).toInt();
            if (pid >= 1 && pid <= n_) k->laenge[static_cast<size_t>(pid)] = q.value(2).toDouble();
        }
        QSqlQuery h = abfrage(QStringLiteral("SELECT Person_ID, \"Häusersystem_ID\", H_1, H_2, H_3, H_10, H_11, H_12 "
                                             "FROM \"Häuser\""),
                              {});
        while (h.next()) {
            Karte* k = karte(static_cast<long>(h.value(0).toLongLong()));
            if (!k) continue;
            k->hatHaeuser = true;
            k->haeusersystem = static_cast<long>(h.value(1).toLongLong());
            for (int i = 0; i < 6; ++i) k->h[i] = h.value(i + 2).toDouble();
        }
    }

    void Lade_Referenzen() {
        QSqlQuery r = abfrage(QStringLiteral("SELECT Person_from, Person_to FROM Person_Ref ORDER BY id"), {});
        while (r.next()) {
            Karte* k = karte(static_cast<long>(r.value(0).toLongLong()));
            if (k) k->referenzen.push_back(static_cast<long>(r.value(1).toLongLong()));
        }
    }

    Karte* karte(long id) {
        auto it = karten_.find(id);
        return it == karten_.end() ? nullptr : &it->second;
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
        const Karte* k = karte(id);
        if (!k || pid < 1 || pid > n_) return false;
        const ArtDaten& a = art(k->art);
        if (!a.bekannt || a.syn || !k->hatPunkte) return false;
        if (k->hatHaeuser && (pid == ac_ || pid == mc_)) {
            const double l = pid == ac_ ? k->h[0] : k->h[3];
            return k->h[0] >= 0 && l > 0;
        }
        const double l = k->laenge[static_cast<size_t>(pid)];
        return !std::isnan(l) && l > 0 && a.aktiv[static_cast<size_t>(pid)] != 0;
    }

    // The chart in reference slot nr (from 1); 0 when there is none or it points back at the chart.
    long Referenz(long id, int nr) {
        const Karte* k = karte(id);
        if (!k || nr < 1 || nr > static_cast<int>(k->referenzen.size())) return 0;
        const long r = k->referenzen[static_cast<size_t>(nr - 1)];
        return r == id ? 0 : r;
    }

    int Anzahl_Punkte() const { return n_; }

private:
    int n_ = 0, ac_ = 0, mc_ = 0;
    std::unordered_map<long, Karte> karten_;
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

struct Zelle {
    long aspekt = 0;
    float orbis = 0;
};

// Keeps the charts that show an aspect from the first point in the layer of their kind.
void Aspekt_Test(const Kriterien& k, Bestand& b, std::vector<long>& liste) {
    const int n = b.Anzahl_Punkte();
    if (k.aspPlanet1 > n || k.aspPlanet2 > n) {
        liste.clear();
        return;
    }
    // The cells of the first point, chart by chart; a later row of a cell replaces an earlier
    // one, as a load fills the layers.
    QString sql =
        QStringLiteral("SELECT Person_ID, RefNo, Planet2_ID, Aspekt_ID, Orbis FROM Aspekt WHERE Planet1_ID = ?");
    QVariantList werte{k.aspPlanet1};
    if (k.aspPlanet2 > 0) {
        sql += QStringLiteral(" AND Planet2_ID = ?");
        werte << k.aspPlanet2;
    }
    sql += QStringLiteral(" ORDER BY Person_ID, rowid");
    const std::unordered_set<long> kandidaten(liste.begin(), liste.end());
    std::unordered_map<long, std::unordered_map<int, Zelle>> zellen;  // chart -> layer * 256 + point
    QSqlQuery q = abfrage(sql, werte);
    while (q.next()) {
        const long id = static_cast<long>(q.value(0).toLongLong());
        if (!kandidaten.count(id)) continue;
        const int ebene = q.value(1).isNull() ? 0 : q.value(1).toInt();
        const int p2 = q.value(2).toInt();
        if (ebene < 0 || ebene > 3 || p2 < 1 || p2 > n) continue;
        zellen[id][ebene * 256 + p2] =
            Zelle{static_cast<long>(q.value(3).toLongLong()), static_cast<float>(q.value(4).toDouble() / 10.0)};
    }
    q.finish();

    std::vector<long> behalten;
    for (long id : liste) {
        auto zs = zellen.find(id);
        const Karte* karte = b.karte(id);
        if (zs == zellen.end() || !karte) continue;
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
            auto z = zs->second.find(ebene * 256 + p2);
            if (z == zs->second.end()) return false;
            if (k.aspekt > 0 && z->second.aspekt != k.aspekt) return false;
            if (!b.Punkt_aktiv(erster, k.aspPlanet1) || !b.Punkt_aktiv(zweiter, p2)) return false;
            return z->second.orbis <= orbGrenze(a, k.aspPlanet1, p2, z->second.aspekt) * 1.0f;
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

// The cusp of house 1..12 from the six stored ones.
double Spitze(const Karte& k, int haus) {
    using morvalen::horoscope::Gegenspitze;
    switch (haus) {
        case 1:
            return k.h[0];
        case 2:
            return k.h[1];
        case 3:
            return k.h[2];
        case 4:
            return Gegenspitze(k.h[3]);
        case 5:
            return Gegenspitze(k.h[4]);
        case 6:
            return Gegenspitze(k.h[5]);
        case 7:
            return Gegenspitze(k.h[0]);
        case 8:
            return Gegenspitze(k.h[1]);
        case 9:
            return Gegenspitze(k.h[2]);
        case 10:
            return k.h[3];
        case 11:
            return k.h[4];
        default:
            return k.h[5];
    }
}

// Keeps the charts with houses whose cusp of the house lies in the sign ("- alle -": any sign).
void Spitzen_Test(const Kriterien& k, Bestand& b, std::vector<long>& liste) {
    std::vector<long> behalten;
    for (long id : liste) {
        const Karte* karte = b.karte(id);
        if (!karte || !karte->hatPunkte || !karte->hatHaeuser || karte->haeusersystem < 1) continue;
        const ArtDaten& a = b.art(karte->art);
        if (!a.bekannt || a.syn) continue;
        if (k.zeichenHaus > 0) {
            const float c = static_cast<float>(Spitze(*karte, k.haus));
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
    const std::unordered_set<long> menge(treffer.begin(), treffer.end());
    for (long id : liste)
        if (menge.count(id)) schnitt.push_back(id);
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

void Suchen(const Kriterien& k, clVektorID& ergebnis) {
    ergebnis.clear();
    if (!Hat_Kriterium(k)) return;

    // The catalogues' kind cursor goes back where it was: the tests below walk the kinds.
    const long artVorher = Config_Horoskopart.id();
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
        // The items go to the database in groups: one statement for a thousand OR terms would
        // exceed the engine's depth of expressions, and the program would end.
        QStringList items = Schluesselwort_Items(k.schluesselwoerter);
        items.removeDuplicates();
        std::vector<long> alle;
        for (qsizetype von = 0; von < items.size(); von += kItemsJeAbfrage) {
            QStringList oder;
            QVariantList werte;
            for (const QString& item : items.mid(von, kItemsJeAbfrage)) {
                oder << QStringLiteral("Suchwort LIKE ? ESCAPE ?");
                likeWerte(item, werte);
            }
            const std::vector<long> teil =
                ids(QStringLiteral("SELECT DISTINCT Person_ID FROM \"Suchwörter\" WHERE %1 ORDER BY Person_ID")
                        .arg(oder.join(QStringLiteral(" OR "))),
                    werte);
            alle.insert(alle.end(), teil.begin(), teil.end());
        }
        std::sort(alle.begin(), alle.end());
        alle.erase(std::unique(alle.begin(), alle.end()), alle.end());
        treffer(alle);
    }
    if (!k.name.isEmpty()) {
        QVariantList werte;
        likeWerte(k.name, werte);
        kriterium(QStringLiteral("SELECT id FROM Person WHERE Name LIKE ? ESCAPE ? ORDER BY id"), werte);
    }
    if (k.aspPlanet1 > 0) {
        QString sql = QStringLiteral("SELECT DISTINCT Person_ID FROM Aspekt WHERE Planet1_ID = ?");
        QVariantList werte{k.aspPlanet1};
        if (k.aspPlanet2 > 0) {
            sql += QStringLiteral(" AND Planet2_ID = ?");
            werte << k.aspPlanet2;
        }
        if (k.aspekt > 0) {
            sql += QStringLiteral(" AND Aspekt_ID = ?");
            werte << zahl(k.aspekt);
        }
        kriterium(sql + QStringLiteral(" ORDER BY Person_ID"), werte);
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
        Bestand bestand;
        // An aspect between two given points asks the positions of these two alone; the cusp
        // test asks whether a chart has positions at all.
        if (k.aspPlanet1 > 0 && k.aspPlanet2 > 0 && k.haus == 0)
            bestand.Lade_Punkte({k.aspPlanet1, k.aspPlanet2});
        else
            bestand.Lade_Punkte();
        if (k.aspPlanet1 > 0) {
            bestand.Lade_Referenzen();
            Aspekt_Test(k, bestand, liste);
        }
        if (k.haus > 0 && !liste.empty()) Spitzen_Test(k, bestand, liste);
    }
    if (artVorher > 0) Config_Horoskopart.Find_ID(artVorher);

    for (long id : liste) ergebnis.AddItem(static_cast<int32_t>(id));
}

}  // namespace morvalen::suche
