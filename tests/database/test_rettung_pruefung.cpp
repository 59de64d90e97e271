// The repair judged on damage of shapes and combinations chosen by a generator, not by the repair's
// authors: a horoscope folder whose first 600 charts had 300 deleted (their rows stay on freed
// pages), then one to three damages at once on the pages of its trees and its free list. Each run
// is judged against the rows the undamaged file held, read by SQLite itself before the damage.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "RohSeiten.h"
#include "RohSql.h"
#include "TestEnv.h"
#include "database/Wartung.h"
#include "dbcore/Db.h"

using namespace morvalen;
using namespace morvalen::testing;

namespace {

constexpr int kSeite = 4096;

quint8 pf_u8(const QByteArray& d, qsizetype i) { return static_cast<quint8>(d.at(i)); }

// The row ids on a table leaf, read from its cells: the payload's length, then the row id.
std::vector<qint64> pf_zeilen_ids(const QByteArray& d, int seite) {
    std::vector<qint64> ids;
    const qsizetype o = rt_lage(seite);
    if (pf_u8(d, o) != 0x0d) return ids;
    for (int k = 0; k < rt_be16(d, o + 3); ++k) {
        qsizetype z = o + rt_be16(d, o + 8 + 2 * k);
        while (pf_u8(d, z) & 0x80) ++z;
        ++z;
        qint64 id = 0;
        for (int j = 0; j < 9; ++j, ++z) {
            id = (id << 7) | (pf_u8(d, z) & 0x7f);
            if (!(pf_u8(d, z) & 0x80)) break;
        }
        ids.push_back(id);
    }
    return ids;
}

struct PfSeite {
    int nr = 0;
    QString name;  // the table or index whose tree holds it
    bool blatt = false;
    bool index = false;
};

// 600 charts with all their computed rows and search words, of which 300 are then deleted one by
// one in a shuffled order by a SQLite that leaves freed pages as they were.
class RettungPruefung : public MorvalenTest {
protected:
    void SetUp() override {
        MorvalenTest::SetUp();
        useShippedProgramFolder();
        for (const QString& f : {db::HorosFile, db::OrteFile, db::EpheFile}) copyShippedData(f);
        horos = dataFolder() + db::HorosFile;
        shipped = buildShareFolder() + QStringLiteral("data/") + db::HorosFile;
        const QString zahlen = QStringLiteral(
            "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) SELECT i FROM n)");
        rt_sql(horos,
               QStringLiteral(
                   "PRAGMA secure_delete = OFF; BEGIN; "
                   "INSERT INTO Person (id, Typ_ID, Name, Tag, Monat, Jahr, zeit, Ort_ID, Ort_Name, Ort_Land, "
                   "Ordner_ID) SELECT i, 1, printf('Prüfling %04d ', i) || hex(zeroblob(20)), 1 + i % 28, "
                   "1 + i % 12, 1800 + i % 300, printf('%02d:%02d:00', i % 24, i % 60), 0, 'Graz', 'Österreich', "
                   "1 FROM %1; "
                   "INSERT INTO Planet (Person_ID, Planet_ID, Länge, Speed, Haus) SELECT p.id, k.i, "
                   "(p.id * 3.17 + k.i * 31.3) % 360, k.i / 7.0, 1 + (p.id + k.i) % 12 FROM Person p, %2 k; "
                   "INSERT INTO Häuser (Person_ID, Häusersystem_ID, H_1, H_2, H_3, H_10, H_11, H_12) SELECT id, "
                   "1 + id % 3, id % 360, id % 30 + 0.5, 61.25, 271.5, 301.5, id % 17 + 0.125 FROM Person; "
                   "INSERT INTO Aspekt (RefNo, Person_ID, Planet1_ID, Planet2_ID, Aspekt_ID, Orbis, Applikativ) "
                   "SELECT 0, p.id, k.i, k.i + 2, 1 + (p.id + k.i) % 5, (p.id % 9) + k.i / 4.0, k.i % 2 "
                   "FROM Person p, %3 k; "
                   "INSERT INTO Verteilung (Person_ID, Verteilung_Typ_ID, Feuer, Erde, Luft, Wasser, Kardinal, "
                   "Fix, Veränderlich, Yang, Yin, Quadrant_1, Quadrant_2, Quadrant_3, Quadrant_4) SELECT p.id, "
                   "k.i, p.id % 11 + 0.5, 1.25, 2.5, k.i + 0.25, 3.5, 4.25, p.id % 3 + 0.75, 5.5, 6.25, 0.5, "
                   "1.5, 2.5, p.id % 4 + 0.5 FROM Person p, %4 k; "
                   "INSERT INTO Suchwörter (Person_ID, Suchwort) SELECT id, 'Wort ' || id FROM Person; "
                   "INSERT INTO Suchwörter (Person_ID, Suchwort) SELECT id, 'Gruppe ' || (id % 7) FROM Person "
                   "WHERE id % 3 = 0; COMMIT")
                   .arg(zahlen.arg(600), zahlen.arg(12), zahlen.arg(6), zahlen.arg(2)));
        QList<int> weg;
        for (int i = 1; i <= 600; ++i)
            if ((i > 100 && i <= 250) || (i > 300 && i % 2 == 1)) weg << i;
        QRandomGenerator mischer(9417);
        std::shuffle(weg.begin(), weg.end(), mischer);
        QStringList sql{QStringLiteral("PRAGMA secure_delete = OFF"), QStringLiteral("BEGIN")};
        for (const int i : weg) {
            for (const char* t : {"Aspekt", "Planet", "Häuser", "Verteilung", "Suchwörter"})
                sql << QStringLiteral("DELETE FROM \"%1\" WHERE Person_ID = %2").arg(QString::fromUtf8(t)).arg(i);
            sql << QStringLiteral("DELETE FROM Person WHERE id = %1").arg(i);
        }
        sql << QStringLiteral("COMMIT");
        rt_sql(horos, sql.join(QStringLiteral("; ")));
        ASSERT_EQ(weg.size(), 300);

        heil = rt_inhalt(horos);
        original = tempPath(QStringLiteral("heil.db"));
        rt_schreibe(original, heil);
        ASSERT_EQ(rohAbfrage(original, QStringLiteral("PRAGMA page_size")), QStringList{"4096"});
        ASSERT_GT(rt_be32(heil, 36), 20u) << "the deleted charts freed pages";
        tabellen = rohAbfrage(original, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                                       "name NOT LIKE 'sqlite%' ORDER BY name"));
        for (const QString& t : tabellen) {
            QStringList werte{QStringLiteral("rowid")};
            for (const QString& c :
                 rohAbfrage(original, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(t)))
                werte << QStringLiteral("quote(\"%1\")").arg(c);
            abfrage[t] = QStringLiteral("SELECT %1 FROM \"%2\"").arg(werte.join(QStringLiteral(" || '|' || ")), t);
        }
        wahr = zeilen(original);
        for (const QString& z :
             rohAbfrage(original, QStringLiteral("SELECT tbl_name || '|' || name || '|' || "
                                                 "rootpage FROM sqlite_master WHERE type = 'index'"))) {
            indexe[z.section(QLatin1Char('|'), 0, 0)] << z.section(QLatin1Char('|'), 1, 1);
            wurzel[z.section(QLatin1Char('|'), 1, 1)] = z.section(QLatin1Char('|'), 2, 2).toInt();
        }
        for (const QString& z :
             rohAbfrage(original, QStringLiteral("SELECT d.pageno || '|' || d.pagetype || '|' || d.name || '|' || "
                                                 "m.type FROM dbstat d JOIN sqlite_master m ON m.name = d.name "
                                                 "WHERE d.pagetype IN ('leaf', 'internal')"))) {
            PfSeite s{z.section(QLatin1Char('|'), 0, 0).toInt(), z.section(QLatin1Char('|'), 2, 2),
                      z.section(QLatin1Char('|'), 1, 1) == QLatin1String("leaf"),
                      z.section(QLatin1Char('|'), 3, 3) == QLatin1String("index")};
            seiten.push_back(s);
            if (s.blatt && !s.index) ids_auf[s.nr] = pf_zeilen_ids(heil, s.nr);
        }
    }

    // Every table's rows, "rowid|quoted values", read by SQLite.
    std::map<QString, QSet<QString>> zeilen(const QString& file) const {
        std::map<QString, QSet<QString>> t;
        for (const auto& [n, sql] : abfrage) {
            const QStringList z = rohAbfrage(file, sql);
            t[n] = QSet<QString>(z.begin(), z.end());
        }
        return t;
    }

    // The rows lost_and_found holds that may be of table t, read as zeilen() reads t's rows.
    QSet<QString> abseits(const QString& file, const QString& t) const {
        const QStringList z = Fundzeilen(original, file, t);
        return QSet<QString>(z.begin(), z.end());
    }

    std::vector<PfSeite> waehle(const std::function<bool(const PfSeite&)>& passt) const {
        std::vector<PfSeite> s;
        for (const PfSeite& p : seiten)
            if (passt(p)) s.push_back(p);
        return s;
    }

    // One seed's damage: one to three damages of the shapes below on pages no other damage of the
    // seed touched. `kaputt` gets the table leaves whose rows the damage took; the text says what
    // was done.
    QByteArray beschaedige(quint32 seed, QSet<int>& kaputt, QString& was) const {
        QRandomGenerator z(seed);
        QByteArray d = heil;
        QSet<int> beruehrt;
        bool freiliste = false;
        const auto eine = [&z](const std::vector<PfSeite>& v) -> std::optional<PfSeite> {
            if (v.empty()) return std::nullopt;
            return v[z.bounded(static_cast<quint32>(v.size()))];
        };
        const auto frei = [&](const PfSeite& s) { return !beruehrt.contains(s.nr); };
        const auto mit_Zeilen = [&](const PfSeite& s) {
            return s.blatt && !s.index && frei(s) && !ids_auf.at(s.nr).empty();
        };
        // A leaf written over another table's leaf is only told from that table's content by its
        // indexes; the table Version takes back the version the tables show.
        const auto mit_Index = [&](const PfSeite& s) {
            return mit_Zeilen(s) && !indexe.value(s.name).isEmpty() && s.name != QLatin1String("Version");
        };
        const auto garble = [&](const QString& t) {
            for (const QString& i : indexe.value(t)) {
                d.replace(rt_lage(wurzel.at(i)), kSeite, QByteArray(kSeite, '\xa5'));
                beruehrt << wurzel.at(i);
            }
        };
        const int schaeden = 1 + static_cast<int>(z.bounded(3));
        for (int n = 0; n < schaeden; ++n) {
            const quint32 form = n == 0 ? seed % 6 : z.bounded(6);
            switch (form) {
                case 0: {  // a leaf cut off its table's tree, the table's indexes garbled or whole
                    const std::optional<PfSeite> innen = eine(waehle([&](const PfSeite& s) {
                        return !s.blatt && !s.index && frei(s) && rt_be16(d, rt_lage(s.nr) + 3) > 1;
                    }));
                    if (!innen) break;
                    const int k = static_cast<int>(z.bounded(static_cast<quint32>(rt_be16(d, rt_lage(innen->nr) + 3))));
                    const int kind = static_cast<int>(rt_be32(d, rt_kind(d, innen->nr, k)));
                    if (beruehrt.contains(kind)) break;
                    rt_schneide_ab(d, innen->nr, k);
                    beruehrt << innen->nr << kind;
                    const bool ohne = z.bounded(2) == 1;
                    if (ohne) garble(innen->name);
                    was += QStringLiteral("child %1 (page %2) of %3's interior page %4 cut off%5; ")
                               .arg(k)
                               .arg(kind)
                               .arg(innen->name)
                               .arg(innen->nr)
                               .arg(ohne ? QStringLiteral(", its indexes garbled") : QString());
                    break;
                }
                case 1: {  // a leaf written over another leaf of the same table
                    const std::optional<PfSeite> ziel = eine(waehle(mit_Zeilen));
                    if (!ziel) break;
                    const std::optional<PfSeite> quelle = eine(waehle(
                        [&](const PfSeite& s) { return mit_Zeilen(s) && s.name == ziel->name && s.nr != ziel->nr; }));
                    if (!quelle) break;
                    d.replace(rt_lage(ziel->nr), kSeite, heil.mid(rt_lage(quelle->nr), kSeite));
                    beruehrt << ziel->nr << quelle->nr;
                    kaputt << ziel->nr;
                    was += QStringLiteral("leaf %1 of %2 written over its leaf %3; ")
                               .arg(quelle->nr)
                               .arg(ziel->name)
                               .arg(ziel->nr);
                    break;
                }
                case 2: {  // an interior page of a table or index written over by a table leaf
                    const std::optional<PfSeite> innen =
                        eine(waehle([&](const PfSeite& s) { return !s.blatt && frei(s); }));
                    const std::optional<PfSeite> quelle = eine(waehle(mit_Zeilen));
                    if (!innen || !quelle || innen->nr == quelle->nr) break;
                    d.replace(rt_lage(innen->nr), kSeite, heil.mid(rt_lage(quelle->nr), kSeite));
                    beruehrt << innen->nr << quelle->nr;
                    was += QStringLiteral("leaf %1 (%2) written over interior page %3 (%4); ")
                               .arg(quelle->nr)
                               .arg(quelle->name)
                               .arg(innen->nr)
                               .arg(innen->name);
                    break;
                }
                case 3: {  // the free list's trunk bent: an entry, or its next trunk, names a live leaf
                    if (freiliste) break;
                    freiliste = true;
                    const int stamm = static_cast<int>(rt_be32(d, 32));
                    const std::optional<PfSeite> lebend = eine(waehle(mit_Zeilen));
                    if (stamm == 0 || !lebend) break;
                    const quint32 eintraege = rt_be32(d, rt_lage(stamm) + 4);
                    beruehrt << stamm << lebend->nr;
                    if (z.bounded(2) == 0 && eintraege > 0) {
                        const quint32 k = z.bounded(eintraege);
                        rt_setze32(d, rt_lage(stamm) + 8 + 4 * k, static_cast<quint32>(lebend->nr));
                        was += QStringLiteral("entry %1 of the free list's trunk %2 bent to leaf %3 (%4); ")
                                   .arg(k)
                                   .arg(stamm)
                                   .arg(lebend->nr)
                                   .arg(lebend->name);
                    } else {
                        rt_setze32(d, rt_lage(stamm), static_cast<quint32>(lebend->nr));
                        was += QStringLiteral("the free list's trunk %1 names leaf %2 (%3) as its next trunk; ")
                                   .arg(stamm)
                                   .arg(lebend->nr)
                                   .arg(lebend->name);
                    }
                    break;
                }
                case 4: {  // an index leaf written over a table leaf
                    const std::optional<PfSeite> ziel = eine(waehle(mit_Index));
                    const std::optional<PfSeite> quelle =
                        eine(waehle([&](const PfSeite& s) { return s.blatt && s.index && frei(s); }));
                    if (!ziel || !quelle) break;
                    d.replace(rt_lage(ziel->nr), kSeite, heil.mid(rt_lage(quelle->nr), kSeite));
                    beruehrt << ziel->nr << quelle->nr;
                    kaputt << ziel->nr;
                    was += QStringLiteral("index leaf %1 (%2) written over leaf %3 (%4); ")
                               .arg(quelle->nr)
                               .arg(quelle->name)
                               .arg(ziel->nr)
                               .arg(ziel->name);
                    break;
                }
                default: {  // a leaf of another table written over a leaf of a table with an index
                    const std::optional<PfSeite> ziel = eine(waehle(mit_Index));
                    if (!ziel) break;
                    const std::optional<PfSeite> quelle =
                        eine(waehle([&](const PfSeite& s) { return mit_Zeilen(s) && s.name != ziel->name; }));
                    if (!quelle) break;
                    d.replace(rt_lage(ziel->nr), kSeite, heil.mid(rt_lage(quelle->nr), kSeite));
                    beruehrt << ziel->nr << quelle->nr;
                    kaputt << ziel->nr;
                    was += QStringLiteral("leaf %1 (%2) written over leaf %3 (%4); ")
                               .arg(quelle->nr)
                               .arg(quelle->name)
                               .arg(ziel->nr)
                               .arg(ziel->name);
                    break;
                }
            }
        }
        return d;
    }

    // The seed's damage repaired through the program's own repair and judged; what does not hold,
    // one line each (empty when every check holds).
    QStringList pruefe(quint32 seed) {
        QSet<int> kaputt;
        QString was;
        const QByteArray d = beschaedige(seed, kaputt, was);
        QStringList befund;
        const auto melde = [&](const QString& s) {
            befund << QStringLiteral("seed %1 [%2]: %3").arg(seed).arg(was, s);
        };
        if (d == heil) return befund;
        const wartung::Ergebnis r = repariere(d);
        if (!r.ok) {
            melde(QStringLiteral("the repair failed: ") + r.englisch);
            return befund;
        }
        const std::map<QString, QSet<QString>> nachher = zeilen(horos), ausgeliefert = zeilen(shipped);
        // Whether every index of a table had a page of its tree damaged.
        const auto ohne_ganzen_Index = [&](const QString& t) {
            const QStringList von_t = indexe.value(t);
            return std::none_of(von_t.begin(), von_t.end(), [&](const QString& i) {
                return std::none_of(seiten.begin(), seiten.end(), [&](const PfSeite& s) {
                    return s.name == i && d.mid(rt_lage(s.nr), kSeite) != heil.mid(rt_lage(s.nr), kSeite);
                });
            });
        };
        for (const QString& t : tabellen) {
            QSet<qint64> zerstoert;
            for (const auto& [nr, ids] : ids_auf)
                if (kaputt.contains(nr))
                    for (const PfSeite& s : seiten)
                        if (s.nr == nr && s.name == t) zerstoert.unite(QSet<qint64>(ids.begin(), ids.end()));
            const QSet<QString>& soll = wahr.at(t);
            const QSet<QString>& ist = nachher.at(t);
            const QSet<QString> beiseite = abseits(horos, t);
            qint64 fehlen = 0;
            QStringList verloren, fremd;
            for (const QString& zeile : soll) {
                if (ist.contains(zeile)) continue;
                ++fehlen;
                if (!beiseite.contains(zeile) &&
                    !zerstoert.contains(zeile.section(QLatin1Char('|'), 0, 0).toLongLong()))
                    verloren << zeile.left(60);
            }
            // A settings table the repair left short takes the shipped rows it lacks, where the
            // report says so.
            QSet<QString> vorlage;
            if (r.englisch.contains(QStringLiteral("\n  %1: ").arg(t)) &&
                r.englisch.contains(QStringLiteral("rows taken from the shipped file")))
                for (const QString& z : ausgeliefert.at(t)) vorlage << z.section(QLatin1Char('|'), 1);
            for (const QString& zeile : ist)
                if (!soll.contains(zeile) && !vorlage.contains(zeile.section(QLatin1Char('|'), 1)))
                    fremd << zeile.left(60);
            std::sort(verloren.begin(), verloren.end());
            std::sort(fremd.begin(), fremd.end());
            if (!verloren.isEmpty())
                melde(QStringLiteral("%1: %2 rows of intact leaves neither in the table nor in lost_and_found, "
                                     "e.g. %3")
                          .arg(t)
                          .arg(verloren.size())
                          .arg(verloren.first()));
            if (!fremd.isEmpty())
                melde(QStringLiteral("%1: %2 rows the file never held live, e.g. %3")
                          .arg(t)
                          .arg(fremd.size())
                          .arg(fremd.first()));
            if (fehlen > 0) {
                if (r.englisch.contains(QStringLiteral("all of its content")))
                    melde(QStringLiteral("%1 lacks %2 rows, and the report says all of the content was copied")
                              .arg(t)
                              .arg(fehlen));
                // A chart table's rows whose chart was lost are counted where the report keeps
                // them apart, without the table's whole.
                // Where every index of the table lost a page too, nothing in the file counts the
                // rows of a leaf written over: the report names the loss, never fewer rows than
                // the table lacks.
                const QRegularExpressionMatch geschaetzt =
                    QRegularExpression(
                        QStringLiteral("\n  %1: (\\d+) von \\d+ Zeilen").arg(QRegularExpression::escape(t)))
                        .match(r.deutsch);
                if (!r.deutsch.contains(
                        QStringLiteral("\n  %1: %2 von %3 Zeilen").arg(t).arg(fehlen).arg(soll.size())) &&
                    !r.deutsch.contains(QStringLiteral("\n  %1: %2 Zeilen").arg(t).arg(fehlen)) &&
                    !(ohne_ganzen_Index(t) && geschaetzt.hasMatch() && geschaetzt.captured(1).toLongLong() >= fehlen))
                    melde(QStringLiteral("%1 lacks %2 of %3 rows, the report does not say so: %4")
                              .arg(t)
                              .arg(fehlen)
                              .arg(soll.size())
                              .arg(QString(r.deutsch).replace(QLatin1Char('\n'), QLatin1String(" / ")).left(700)));
            }
        }
        pruefe_Ordner(melde);
        return befund;
    }

    // The horoscope file written as `d` (no rescue copy of an earlier repair beside it), and the
    // folder repaired through the program's own repair.
    wartung::Ergebnis repariere(const QByteArray& d) const {
        db::closeAll();
        for (const QString& f : QDir(dataFolder()).entryList({QStringLiteral("*.defekt*")}, QDir::Files))
            QFile::remove(dataFolder() + f);
        rt_schreibe(horos, d);
        const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
        db::closeAll();
        return r;
    }

    // The repaired folder passes SQLite's check, opens, backs up and restores.
    void pruefe_Ordner(const std::function<void(const QString&)>& melde) const {
        if (rohAbfrage(horos, QStringLiteral("PRAGMA integrity_check")) != QStringList{QStringLiteral("ok")})
            melde(QStringLiteral("the repaired file fails SQLite's check"));
        if (!(db::open(db::DB_Orte, dataFolder() + db::OrteFile) &&
              db::open(db::DB_Horoskop, dataFolder() + db::HorosFile) &&
              db::open(db::DB_Ephe, dataFolder() + db::EpheFile)))
            melde(QStringLiteral("the program does not open the repaired folder"));
        db::closeAll();
        const QString sicherung = tempPath(QStringLiteral("sicherung/"));
        QDir(sicherung).removeRecursively();
        QDir().mkpath(sicherung);
        const wartung::Ergebnis s = wartung::Sichere(dataFolder(), sicherung);
        const wartung::Ergebnis p = s.ok ? wartung::Pruefe_Backup(sicherung) : s;
        const wartung::Ergebnis w = p.ok ? wartung::Stelle_wieder_her(dataFolder(), sicherung) : p;
        if (!w.ok)
            melde(QStringLiteral("the repaired folder does not back up and restore: ") + w.englisch);
        else
            wartung::Bestaetige_Wiederherstellung(dataFolder());
        db::closeAll();
    }

    // ---- Pages from an older state of the file, torn pages, damaged cells ---------------------

    // The shapes of damage a disk leaves that keeps the pages it wrote in their form: a table's leaf
    // written back as it stood before the program changed the file (charts deleted, renamed, saved
    // anew, a longitude changed), or only part of it (half, one sector of 512 bytes); and damage
    // inside one cell of a leaf (its payload's length, its record's header size, a serial type, a
    // cell pointer, the leaf's count of cells, two cells' row ids swapped).
    enum class Form {
        geloescht,
        umbenannt,
        neu_gespeichert,
        Wert,
        halb,
        Sektor,
        Nutzlast,
        Kopf,
        Serientyp,
        Zeiger,
        Zellzahl,
        getauscht
    };

    // One damaged file: its bytes, the file they were made from (its live rows are what the
    // repaired folder is judged against), the charts that file no longer holds (deleted by the edit
    // the older page is from), the leaf the damage touched, and what was done.
    struct Lauf {
        QByteArray d;
        QString wahr;
        QSet<qint64> geloescht;
        int seite = 0;
        QString was;
    };

    // The undamaged file as the program changes it: `sql` run on a copy by a SQLite that leaves
    // freed pages as they were. Its path.
    QString bearbeitet(const QString& sql) const {
        const QString f = tempPath(QStringLiteral("bearbeitet.db"));
        rt_schreibe(f, heil);
        rt_sql(f, QStringLiteral("PRAGMA secure_delete = OFF; BEGIN; %1; COMMIT").arg(sql));
        return f;
    }

    // The table each leaf of a file belongs to.
    static std::map<int, QString> blaetter(const QString& file) {
        std::map<int, QString> b;
        for (const QString& z : rohAbfrage(file, QStringLiteral("SELECT d.pageno || '|' || d.name FROM dbstat d JOIN "
                                                                "sqlite_master m ON m.name = d.name WHERE d.pagetype = "
                                                                "'leaf' AND m.type = 'table'")))
            b[z.section(QLatin1Char('|'), 0, 0).toInt()] = z.section(QLatin1Char('|'), 1);
        return b;
    }

    Lauf beschaedige(Form form, quint32 seed) const {
        QRandomGenerator z(seed);
        Lauf l;
        l.wahr = original;
        QStringList lebende;
        for (const QString& p : wahr.at(QStringLiteral("Person"))) lebende << p.section(QLatin1Char('|'), 0, 0);
        std::sort(lebende.begin(), lebende.end());
        const auto karten = [&](int n) {
            QStringList k;
            while (k.size() < n) {
                const QString id = lebende[z.bounded(static_cast<int>(lebende.size()))];
                if (!k.contains(id)) k << id;
            }
            return k;
        };
        const Form aenderung = form == Form::halb ? Form::geloescht : form == Form::Sektor ? Form::umbenannt : form;
        if (form <= Form::Sektor) {
            QString sql;
            const QStringList k = karten(aenderung == Form::umbenannt ? 20 : aenderung == Form::geloescht ? 10 : 3);
            const QString liste = k.join(QLatin1Char(','));
            switch (aenderung) {
                case Form::geloescht:
                    for (const QString& t : tabellen)
                        if (t != QLatin1String("Person") &&
                            rohAbfrage(original, QStringLiteral("SELECT 1 FROM pragma_table_info('%1') WHERE name = "
                                                                "'Person_ID'")
                                                     .arg(t)) == QStringList{"1"})
                            sql += QStringLiteral("DELETE FROM \"%1\" WHERE Person_ID IN (%2); ").arg(t, liste);
                    sql += QStringLiteral("DELETE FROM Person WHERE id IN (%1)").arg(liste);
                    for (const QString& id : k) l.geloescht << id.toLongLong();
                    break;
                case Form::umbenannt:
                    sql = QStringLiteral("UPDATE Person SET Name = printf('Umbenannt %04d', id) WHERE id IN (%1)")
                              .arg(liste);
                    break;
                case Form::neu_gespeichert:
                    // As a save writes a chart's rows: all of them anew, in the order of their key.
                    for (const auto& [t, spalten, anders] :
                         {std::tuple{"Planet", "Person_ID, Planet_ID, Länge, Speed, Haus",
                                     "Person_ID, Planet_ID, Länge + 0.5, Speed, Haus"},
                          std::tuple{"Aspekt", "RefNo, Person_ID, Planet1_ID, Planet2_ID, Aspekt_ID, Orbis, Applikativ",
                                     "RefNo, Person_ID, Planet1_ID, Planet2_ID, Aspekt_ID, Orbis + 1, Applikativ"},
                          std::tuple{"Verteilung",
                                     "Person_ID, Verteilung_Typ_ID, Feuer, Erde, Luft, Wasser, Kardinal, Fix, "
                                     "Veränderlich, Yang, Yin, Quadrant_1, Quadrant_2, Quadrant_3, Quadrant_4",
                                     "Person_ID, Verteilung_Typ_ID, Feuer + 1, Erde, Luft, Wasser, Kardinal, Fix, "
                                     "Veränderlich, Yang, Yin, Quadrant_1, Quadrant_2, Quadrant_3, Quadrant_4"}})
                        sql += QStringLiteral(
                                   "CREATE TEMP TABLE alt_%1 AS SELECT %3 FROM %1 WHERE Person_ID IN (%2) "
                                   "ORDER BY rowid; DELETE FROM %1 WHERE Person_ID IN (%2); INSERT INTO "
                                   "%1 (%4) SELECT * FROM alt_%1; ")
                                   .arg(QString::fromUtf8(t), liste, QString::fromUtf8(anders),
                                        QString::fromUtf8(spalten));
                    sql.chop(2);
                    break;
                default: {
                    QStringList zeilen;
                    for (int i = 0; i < 5; ++i)
                        zeilen << rohAbfrage(original, QStringLiteral("SELECT rowid FROM Planet WHERE Person_ID = %1 "
                                                                      "LIMIT 1 OFFSET %2")
                                                           .arg(k[i % k.size()])
                                                           .arg(i))
                                      .value(0);
                    sql = QStringLiteral("UPDATE Planet SET Länge = Länge + 1.5 WHERE rowid IN (%1)")
                              .arg(zeilen.join(QLatin1Char(',')));
                    break;
                }
            }
            l.wahr = bearbeitet(sql);
            const QByteArray neu = rt_inhalt(l.wahr);
            // A leaf of one table in both files whose bytes the edit changed.
            const std::map<int, QString> vorher = blaetter(original), nachher = blaetter(l.wahr);
            std::vector<int> geaendert;
            for (const auto& [nr, t] : nachher)
                if (vorher.count(nr) && vorher.at(nr) == t &&
                    neu.mid(rt_lage(nr), kSeite) != heil.mid(rt_lage(nr), kSeite))
                    geaendert.push_back(nr);
            l.d = neu;
            if (geaendert.empty()) return l;
            l.seite = geaendert[z.bounded(static_cast<quint32>(geaendert.size()))];
            qsizetype von = 0, n = kSeite;
            if (form == Form::halb) {
                n = kSeite / 2;
                von = z.bounded(2) * n;
            } else if (form == Form::Sektor) {
                std::vector<qsizetype> sektoren;
                for (qsizetype s = 0; s < kSeite; s += 512)
                    if (neu.mid(rt_lage(l.seite) + s, 512) != heil.mid(rt_lage(l.seite) + s, 512))
                        sektoren.push_back(s);
                von = sektoren[z.bounded(static_cast<quint32>(sektoren.size()))];
                n = 512;
            }
            l.d.replace(rt_lage(l.seite) + von, n, heil.mid(rt_lage(l.seite) + von, n));
            l.was = QStringLiteral("%1 bytes from %2 of %3's leaf %4 from before: %5")
                        .arg(n)
                        .arg(von)
                        .arg(nachher.at(l.seite))
                        .arg(l.seite)
                        .arg(sql.left(120));
            return l;
        }
        // Damage inside one cell of a leaf that holds two or more rows.
        std::vector<PfSeite> leaves;
        for (const PfSeite& s : seiten)
            if (s.blatt && !s.index && ids_auf.at(s.nr).size() >= 2) leaves.push_back(s);
        const PfSeite b = leaves[z.bounded(static_cast<quint32>(leaves.size()))];
        l.d = heil;
        l.seite = b.nr;
        const qsizetype o = rt_lage(b.nr);
        const int n = rt_be16(heil, o + 3), k = static_cast<int>(z.bounded(static_cast<quint32>(n)));
        const qsizetype zelle = o + rt_be16(heil, o + 8 + 2 * k);
        qsizetype i = zelle;
        while (pf_u8(heil, i) & 0x80) ++i;
        const qsizetype laenge = i;  // the last byte of the payload's length
        for (++i; pf_u8(heil, i) & 0x80;) ++i;
        const qsizetype rowid = i, kopf = i + 1;
        const auto neu = [&](qsizetype bei, int wert) { l.d[bei] = static_cast<char>(wert); };
        switch (form) {
            case Form::Nutzlast:
                neu(laenge, (pf_u8(heil, laenge) & 0x80) | ((pf_u8(heil, laenge) + 1 + z.bounded(20)) & 0x7f));
                break;
            case Form::Kopf:
                neu(kopf, pf_u8(heil, kopf) + (z.bounded(2) ? 1 : -1));
                break;
            case Form::Serientyp: {
                const int t =
                    pf_u8(heil, kopf + 1 + static_cast<int>(z.bounded(static_cast<quint32>(pf_u8(heil, kopf) - 1))));
                const qsizetype bei = kopf + 1 + (l.d.indexOf(static_cast<char>(t), kopf + 1) - kopf - 1);
                neu(bei, t == 7 ? 6 : t >= 13 && t % 2 ? t - 1 : t == 1 ? 2 : t + 1);
                break;
            }
            case Form::Zeiger: {
                const int anderer = rt_be16(heil, o + 8 + 2 * ((k + 1) % n));
                rt_setze16(l.d, o + 8 + 2 * k, z.bounded(2) ? anderer : rt_be16(heil, o + 8 + 2 * k) + 2);
                break;
            }
            case Form::Zellzahl:
                rt_setze16(
                    l.d, o + 3,
                    z.bounded(3) == 0 ? n + 1 : n - 1 - static_cast<int>(z.bounded(static_cast<quint32>(n / 2))));
                break;
            default: {
                // Another cell whose row id has as many bytes.
                const int j = (k + 1 + static_cast<int>(z.bounded(static_cast<quint32>(n - 1)))) % n;
                qsizetype e = o + rt_be16(heil, o + 8 + 2 * j);
                while (pf_u8(heil, e) & 0x80) ++e;
                const qsizetype anfang_a = laenge + 1, anfang_b = e + 1;
                const QByteArray a = heil.mid(anfang_a, rowid - anfang_a + 1);
                qsizetype ende_b = anfang_b;
                while (pf_u8(heil, ende_b) & 0x80) ++ende_b;
                const QByteArray b2 = heil.mid(anfang_b, ende_b - anfang_b + 1);
                if (a.size() == b2.size() && a != b2) {
                    l.d.replace(anfang_a, a.size(), b2);
                    l.d.replace(anfang_b, b2.size(), a);
                }
                break;
            }
        }
        l.was = QStringLiteral("shape %1 in cell %2 of %3's leaf %4")
                    .arg(static_cast<int>(form))
                    .arg(k)
                    .arg(b.name)
                    .arg(b.nr);
        return l;
    }

    // The numbers of the charts a report names ("(no. 41)", "no. 12, 15–20").
    static QSet<qint64> genannte_Nummern(const QString& bericht) {
        QSet<qint64> n;
        QRegularExpressionMatchIterator i =
            QRegularExpression(QStringLiteral("no\\. ((?:\\d+(?:–\\d+)?(?:, )?)+)")).globalMatch(bericht);
        while (i.hasNext())
            for (const QString& teil : i.next().captured(1).split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
                const QStringList v = teil.split(QChar(0x2013));
                for (qint64 x = v.front().toLongLong(); x <= v.back().toLongLong(); ++x) n << x;
            }
        return n;
    }

    // The one judge of these runs: no table holds a row that a whole index of the damaged file
    // holds otherwise or does not name (no deleted chart back, no earlier save of a chart's rows,
    // no value the damage changed); every row of an intact leaf stays in its table or in
    // lost_and_found; a report never says that all of the content was copied while a whole index
    // names a row the new file lacks, and names that table's loss; every chart lost is named, and
    // the count of Person's loss is the number of the charts named so; the folder opens, backs up
    // and restores. What does not hold, one line each.
    QStringList richte(const Lauf& l, const wartung::Ergebnis& r) const {
        QStringList befund;
        const auto melde = [&](const QString& s) { befund << QStringLiteral("[%1]: %2").arg(l.was, s); };
        if (!r.ok) {
            melde(QStringLiteral("the repair failed: ") + r.englisch);
            return befund;
        }
        const std::map<QString, QSet<QString>> soll_alle = zeilen(l.wahr), nachher = zeilen(horos),
                                               ausgeliefert = zeilen(shipped);
        std::map<int, std::vector<qint64>> ids;
        for (const auto& [nr, t] : blaetter(l.wahr)) ids[nr] = pf_zeilen_ids(rt_inhalt(l.wahr), nr);
        const QByteArray wahr_bytes = rt_inhalt(l.wahr);
        for (const QString& t : tabellen) {
            const QSet<QString>& soll = soll_alle.at(t);
            const QSet<QString>& ist = nachher.at(t);
            // The columns a whole index of t holds, by their place in a row read so.
            const QStringList spalten =
                rohAbfrage(original, QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(t));
            QList<int> im_Index;
            for (const QString& i :
                 rohAbfrage(original, QStringLiteral("SELECT name FROM pragma_index_list('%1')").arg(t)))
                for (const QString& c :
                     rohAbfrage(original, QStringLiteral("SELECT name FROM pragma_index_info('%1')").arg(i)))
                    if (!im_Index.contains(spalten.indexOf(c) + 1)) im_Index << spalten.indexOf(c) + 1;
            std::map<qint64, QString> nach_id;
            for (const QString& z : soll) nach_id[z.section(QLatin1Char('|'), 0, 0).toLongLong()] = z;
            QSet<QString> vorlage;
            if (r.englisch.contains(QStringLiteral("\n  %1: ").arg(t)) &&
                r.englisch.contains(QStringLiteral("rows taken from the shipped file")))
                for (const QString& z : ausgeliefert.at(t)) vorlage << z.section(QLatin1Char('|'), 1);
            QStringList falsch, verloren;
            for (const QString& z : ist) {
                if (soll.contains(z) || vorlage.contains(z.section(QLatin1Char('|'), 1))) continue;
                const auto w = nach_id.find(z.section(QLatin1Char('|'), 0, 0).toLongLong());
                bool widerspricht = w == nach_id.end();
                for (const int c : im_Index)
                    widerspricht =
                        widerspricht || z.section(QLatin1Char('|'), c, c) != w->second.section(QLatin1Char('|'), c, c);
                if (widerspricht && (!im_Index.isEmpty() || w == nach_id.end())) falsch << z.left(70);
            }
            if (!falsch.isEmpty())
                melde(QStringLiteral("%1: %2 rows the file did not hold so, e.g. %3")
                          .arg(t)
                          .arg(falsch.size())
                          .arg(falsch.first()));
            const QStringList abseits = Fundzeilen(original, horos, t);
            const QSet<QString> beiseite(abseits.begin(), abseits.end());
            QSet<qint64> ist_ids;
            for (const QString& z : ist) ist_ids << z.section(QLatin1Char('|'), 0, 0).toLongLong();
            qint64 fehlen = 0;
            for (const QString& z : soll) {
                const qint64 id = z.section(QLatin1Char('|'), 0, 0).toLongLong();
                if (ist_ids.contains(id)) continue;
                ++fehlen;
                const bool auf_Seite =
                    l.seite && std::find(ids[l.seite].begin(), ids[l.seite].end(), id) != ids[l.seite].end();
                if (!auf_Seite && !beiseite.contains(z) && !ist.contains(z)) verloren << z.left(70);
            }
            if (!verloren.isEmpty())
                melde(QStringLiteral("%1: %2 rows of intact leaves neither in the table nor in lost_and_found, e.g. %3")
                          .arg(t)
                          .arg(verloren.size())
                          .arg(verloren.first()));
            if (fehlen > 0 && !im_Index.isEmpty()) {
                if (r.englisch.contains(QStringLiteral("all of its content")))
                    melde(QStringLiteral("%1 lacks %2 rows a whole index names, and the report says all of the "
                                         "content was copied")
                              .arg(t)
                              .arg(fehlen));
                if (!r.englisch.contains(QStringLiteral("\n  %1: ").arg(t)))
                    melde(QStringLiteral("%1 lacks %2 rows, the report does not name it: %3")
                              .arg(t)
                              .arg(fehlen)
                              .arg(QString(r.englisch).replace(QLatin1Char('\n'), QLatin1String(" / ")).left(600)));
            }
        }
        // No deleted chart back, none of its rows; every chart lost named, and counted so.
        QSet<qint64> karten, lebend;
        for (const QString& z : nachher.at(QStringLiteral("Person")))
            karten << z.section(QLatin1Char('|'), 0, 0).toLongLong();
        for (const QString& z : soll_alle.at(QStringLiteral("Person")))
            lebend << z.section(QLatin1Char('|'), 0, 0).toLongLong();
        for (const qint64 k : l.geloescht)
            if (karten.contains(k) ||
                rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM Häuser WHERE Person_ID = %1").arg(k)) !=
                    QStringList{"0"})
                melde(QStringLiteral("the deleted chart %1 is back").arg(k));
        const QSet<qint64> genannt = genannte_Nummern(r.englisch);
        qint64 verlorene = 0;
        for (const qint64 k : lebend) {
            if (karten.contains(k)) continue;
            ++verlorene;
            if (!genannt.contains(k)) melde(QStringLiteral("the lost chart %1 is not named").arg(k));
        }
        const QRegularExpressionMatch zahl =
            QRegularExpression(QStringLiteral("\n  Person: (\\d+) of \\d+ rows")).match(r.englisch);
        if (zahl.hasMatch() && zahl.captured(1).toLongLong() != verlorene)
            melde(QStringLiteral("Person's loss counted as %1, %2 charts lost").arg(zahl.captured(1)).arg(verlorene));
        pruefe_Ordner(melde);
        return befund;
    }

    void pruefe_alle(const std::vector<quint32>& seeds) {
        QStringList alle;
        for (const quint32 seed : seeds) alle << pruefe(seed);
        EXPECT_TRUE(alle.isEmpty()) << alle.join(QLatin1Char('\n')).toStdString();
    }

    QString horos, original, shipped;
    QByteArray heil;
    QStringList tabellen;
    std::map<QString, QString> abfrage;
    std::map<QString, QSet<QString>> wahr;       // each table's live rows before the damage
    QHash<QString, QStringList> indexe;          // each table's indexes
    std::map<QString, int> wurzel;               // each index's root page
    std::vector<PfSeite> seiten;                 // every page of a tree
    std::map<int, std::vector<qint64>> ids_auf;  // the row ids on each table leaf
};

// Damage of six shapes, one to three at once on a fixed list of seeds (the seed's first damage is
// of shape seed % 6): a leaf cut off its tree, the table's indexes garbled or whole; a leaf written
// over a leaf of its own table; an interior page of a table or an index written over by a table
// leaf; the free list's trunk naming a live leaf as a free page or as its next trunk; an index
// leaf written over a table leaf; a leaf written over another table's leaf. Every row of an intact
// leaf ends in its table or in lost_and_found labelled with it, no table holds a row the file did
// not hold live, every table that lacks rows is named with their count and the report never says
// over it that all of the content was copied, and the repaired folder opens, backs up and restores.
TEST_F(RettungPruefung, DamageOfShapesNoTestChoseKeepsEveryRowOfAnIntactLeafAndNamesEveryLoss) {
    pruefe_alle(
        {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30});
}

// A leaf of Verteilung written over another leaf of Verteilung (seed 2 with an interior page of
// Verteilung's index written over by a leaf of C_Häusersysteme; seed 19 alone): the table loses
// the overwritten leaf's rows and keeps every other row once, and the report names that loss with
// the rows the file held live. The rows of the copied leaf, twice in the damaged tree, are neither
// rows the file held twice nor lost: the report said "16 von 605" where 11 of 600 were lost. (Where
// the index lost a page too, seed 2, the count of the leaf written over is known to no page: the
// report names the loss with at least as many rows.)
TEST_F(RettungPruefung, ALeafWrittenOverAnotherLeafOfItsTableIsCountedAsTheRowsItTookNotAsTheCopy) {
    pruefe_alle({2, 19});
}

// Pages the disk wrote back from an older state of the file (after charts were deleted, renamed,
// saved anew or a longitude changed; the whole leaf, half of it, or one sector) and damage inside
// one cell of a leaf (its payload's length, its record's header size, a serial type, a cell
// pointer, the leaf's count of cells, two row ids swapped), each shape at seeds of its own, judged
// by one judge (richte): no row a whole index holds otherwise or no longer names, no deleted chart
// back, no "all of its content" over a row a whole index names and the new file lacks, every lost
// chart named and counted as named.
TEST_F(RettungPruefung, OlderPagesTornPagesAndDamagedCellsKeepNoRowAnIndexHoldsOtherwiseAndNameEveryLoss) {
    const struct {
        Form form;
        std::vector<quint32> seeds;
    } faelle[] = {
        {Form::geloescht, {1, 2, 3}},   {Form::umbenannt, {4, 5, 6}},   {Form::neu_gespeichert, {7, 8, 9}},
        {Form::Wert, {10, 11, 12}},     {Form::halb, {13, 14, 15}},     {Form::Sektor, {16, 17, 18}},
        {Form::Nutzlast, {19, 20, 21}}, {Form::Kopf, {22, 23, 24}},     {Form::Serientyp, {25, 26, 27}},
        {Form::Zeiger, {28, 29, 30}},   {Form::Zellzahl, {31, 32, 33}}, {Form::getauscht, {34, 35, 36}},
    };
    QStringList alle;
    for (const auto& f : faelle)
        for (const quint32 seed : f.seeds) {
            const Lauf l = beschaedige(f.form, seed);
            if (l.d == rt_inhalt(l.wahr)) continue;
            for (const QString& b : richte(l, repariere(l.d))) alle << QStringLiteral("seed %1 ").arg(seed) + b;
        }
    EXPECT_TRUE(alle.isEmpty()) << alle.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
