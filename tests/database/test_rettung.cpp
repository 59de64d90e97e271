// The repair's copy of a damaged file (Rette_Lesbares): every copy ends in seconds whatever the
// pages hold, keeps the rows of the intact leaves, never makes deleted rows live again, and
// reads the places database back with its first page damaged.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "AlteSchemata.h"
#include "MuenchenHoroskop.h"
#include "Rechenzeit.h"
#include "RohSeiten.h"
#include "RohSql.h"
#include "TestEnv.h"
#include "Zeitgrenze.h"
#include "astro/Sonderpunkte.h"
#include "config/clCHoroskopart.h"
#include "database/Migration.h"
#include "database/Sicherung.h"
#include "database/Wartung.h"
#include "database/rettung/Hauptbuch.h"
#include "database/rettung/Rettung.h"
#include "dbcore/DBService2_Horoskop.h"
#include "dbcore/Db.h"
#include "dbcore/HoroskopTabellen.h"
#include "dbcore/SqliteSeiten.h"
#include "horoscope/SonderpunktQuellen.h"
#include "horoscope/clHoroskop.h"

using namespace morvalen;
using namespace morvalen::testing;

namespace {

// The data folder backed up into `sicherung`, the backup checked and restored, as a user does:
// each step must say OK.
void rt_sichern_und_wiederherstellen(const QString& daten, const QString& sicherung) {
    const wartung::Ergebnis s = wartung::Sichere(daten, sicherung);
    ASSERT_TRUE(s.ok) << s.englisch.toStdString();
    const wartung::Ergebnis p = wartung::Pruefe_Backup(sicherung);
    EXPECT_TRUE(p.ok) << p.englisch.toStdString();
    const wartung::Ergebnis w = wartung::Stelle_wieder_her(daten, sicherung);
    ASSERT_TRUE(w.ok) << w.englisch.toStdString();
    wartung::Bestaetige_Wiederherstellung(daten);
}

// The leaf pages of a table in the order of their keys, and the row ids on each, read from the
// sound file (dbstat, and the cell pointers of each leaf).
struct RtBlatt {
    int nr = 0;
    std::vector<qint64> ids;
};
std::vector<RtBlatt> rt_blaetter(const QString& file, const QString& tabelle) {
    std::vector<RtBlatt> b;
    const QByteArray d = rt_inhalt(file);
    const auto u8 = [&d](qsizetype i) { return static_cast<quint8>(d.at(i)); };
    for (const QString& nr : rohAbfrage(
             file, QStringLiteral("SELECT pageno FROM dbstat WHERE name = '%1' AND pagetype = 'leaf' ORDER BY path")
                       .arg(tabelle))) {
        RtBlatt blatt{nr.toInt(), {}};
        const qsizetype o = static_cast<qsizetype>(blatt.nr - 1) * 4096;
        const int n = (u8(o + 3) << 8) | u8(o + 4);
        for (int k = 0; k < n; ++k) {
            qsizetype z = o + ((u8(o + 8 + 2 * k) << 8) | u8(o + 9 + 2 * k));
            while (u8(z) & 0x80) ++z;  // the payload's length
            ++z;
            qint64 id = 0;
            for (int j = 0; j < 9; ++j, ++z) {
                id = (id << 7) | (u8(z) & 0x7f);
                if (!(u8(z) & 0x80)) break;
            }
            blatt.ids.push_back(id);
        }
        b.push_back(blatt);
    }
    return b;
}

// Where the cell of a leaf begins, and the offset of its row id behind the payload length.
qsizetype rt_zeilen_id_lage(const QByteArray& d, int seite, int k) {
    const qsizetype o = static_cast<qsizetype>(seite - 1) * 4096;
    const auto u8 = [&d](qsizetype i) { return static_cast<quint8>(d.at(i)); };
    qsizetype z = o + ((u8(o + 8 + 2 * k) << 8) | u8(o + 9 + 2 * k));
    while (u8(z) & 0x80) ++z;
    return z + 1;
}

struct RtLauf {
    bool ok = false;
    QString fehler;
    std::vector<wartung::Tabellenverlust> verluste;
    qint64 ms = 0;              // the processor time the copy took
    qint64 laengste_pause = 0;  // the most processor time between two heartbeats, ms
    int lebenszeichen = 0;
};

RtLauf rt_rette(const QString& quelle, const QString& ziel, const QString& vorlage = {}, bool ergaenzen = false) {
    RtLauf l;
    Rechenzeit uhr, pause;
    uhr.start();
    pause.start();
    wartung::Rettungsweise weise;
    weise.aus_Vorlage_ergaenzen = ergaenzen;
    weise.lebenszeichen = [&] {
        ++l.lebenszeichen;
        l.laengste_pause = std::max(l.laengste_pause, pause.restart());
        return true;
    };
    wartung::rettung::Hauptbuch buch;
    l.ok = wartung::rettung::Rette_Lesbares(quelle, ziel, vorlage, buch, &l.fehler, weise);
    l.verluste = buch.verluste();
    l.laengste_pause = std::max(l.laengste_pause, pause.elapsed());
    l.ms = uhr.elapsed();
    return l;
}

QStringList rt_ids(const QList<qint64>& ids) {
    QStringList s;
    for (const qint64 id : ids) s << QString::number(id);
    return s;
}

class Rettung : public MorvalenTest {
protected:
    // n rows with names of about 100 bytes (every `lang`-th one of 6000 bytes, over overflow
    // pages), indexed by name; with `ballast` a table of that many 4000-byte blobs beside them.
    QString tabelle(int n, int lang = 0, int ballast = 0) {
        const QString file = tempPath(QStringLiteral("rettung.db"));
        QStringList sql{
            QStringLiteral("CREATE TABLE Kreis (id INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Wert REAL)"),
            QStringLiteral("CREATE INDEX Kreis_Name ON Kreis (Name)"), QStringLiteral("BEGIN")};
        for (int i = 1; i <= n; ++i)
            sql << QStringLiteral("INSERT INTO Kreis (Name, Wert) VALUES ('%1', %2)").arg(name(i, lang)).arg(i * 0.5);
        if (ballast > 0)
            sql << QStringLiteral("CREATE TABLE Ballast (b BLOB)")
                << QStringLiteral(
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO Ballast SELECT zeroblob(4000) FROM n")
                       .arg(ballast);
        sql << QStringLiteral("COMMIT");
        baueDatei(file, sql);
        return file;
    }
    // 400 rows of which the first 200 are deleted without overwriting them (secure_delete off): their
    // contents stay on pages of the free list. Empty when the file could not be made so.
    QString tabelleMitGeloeschten() {
        const QString file = tabelle(400);
        sqlite3* db = nullptr;
        bool ok = sqlite3_open(QFile::encodeName(file).constData(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, "PRAGMA secure_delete = OFF; DELETE FROM Kreis WHERE id <= 200", nullptr, nullptr,
                               nullptr) == SQLITE_OK;
        sqlite3_close_v2(db);
        EXPECT_TRUE(ok);
        return ok ? file : QString();
    }
    // The shipped databases in the data folder, and in the horoscope database 300 charts with
    // names of some 200 characters over many leaves, `muster` (printf) and their number in front.
    // The horoscope database's path.
    QString mit_Horoskopen(const char* muster) {
        useShippedProgramFolder();
        for (const QString& f : {db::HorosFile, db::OrteFile, db::EpheFile}) copyShippedData(f);
        const QString horos = dataFolder() + db::HorosFile;
        rt_sql(horos, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                     "INSERT INTO Person (Typ_ID, Name, Tag, Monat, Jahr, zeit, Ordner_ID) SELECT 1, "
                                     "printf('%1 ', i) || hex(zeroblob(100)), 1, 2, 1990, '12:00:00', 1 FROM n")
                          .arg(QString::fromUtf8(muster)));
        return horos;
    }
    // The copy of damaged bytes, written to a file of their own, into `ziel`.
    RtLauf rette(const QByteArray& kaputt, const QString& vorlage = {}) {
        const QString quelle = tempPath(QStringLiteral("kaputt.db"));
        ziel = tempPath(QStringLiteral("neu.db"));
        rt_schreibe(quelle, kaputt);
        return rt_rette(quelle, ziel, vorlage);
    }
    QString ziel;

    static QString name(int i, int lang) {
        return QStringLiteral("Zeile %1 ").arg(i, 4, 10, QLatin1Char('0')) +
               QString(lang > 0 && i % lang == 0 ? 6000 : 90, QLatin1Char('x'));
    }
};

TEST_F(Rettung, ACellWhoseRowIdLiesBelowItsLeafBeforeAGarbledLeafEndsAtOnceAndLosesThatLeaf) {
    // A file of some megabytes, whose copy may take many steps of SQLite's machine.
    const QString file = tabelle(2000, 0, 1500);
    const std::vector<RtBlatt> blaetter = rt_blaetter(file, QStringLiteral("Kreis"));
    ASSERT_GT(blaetter.size(), 40u);
    size_t l = 0;
    while (l + 1 < blaetter.size() &&
           std::find(blaetter[l].ids.begin(), blaetter[l].ids.end(), 1000) == blaetter[l].ids.end())
        ++l;
    ASSERT_LT(l + 1, blaetter.size());
    const RtBlatt& mit_null = blaetter[l];
    const RtBlatt& garbled = blaetter[l + 1];
    // The last cell of the leaf holding row 1000 gets row id 0 (a varint of the same length),
    // and the next leaf a type byte no page has.
    QByteArray d = rt_inhalt(file);
    const qsizetype id = rt_zeilen_id_lage(d, mit_null.nr, static_cast<int>(mit_null.ids.size()) - 1);
    ASSERT_EQ(static_cast<quint8>(d.at(id)) & 0x80, 0x80) << "a row id of two bytes";
    d[id] = '\x80';
    d[id + 1] = '\x00';
    d[static_cast<qsizetype>(garbled.nr - 1) * 4096] = '\x07';
    rt_schreibe(file, d);

    const QString ziel = tempPath(QStringLiteral("neu.db"));
    const RtLauf r = rt_rette(file, ziel);
    ASSERT_TRUE(r.ok) << r.fehler.toStdString();
    EXPECT_LT(r.ms, 10000);
    // The progress window is kept alive all along.
    EXPECT_GT(r.lebenszeichen, 0);
    EXPECT_LT(r.laengste_pause, 2000);
    QList<qint64> erwartet;
    for (const RtBlatt& b : blaetter)
        for (const qint64 i : b.ids)
            if (b.nr != garbled.nr && i != mit_null.ids.back()) erwartet << i;
    std::sort(erwartet.begin(), erwartet.end());
    EXPECT_EQ(rohAbfrage(ziel, QStringLiteral("SELECT id FROM Kreis ORDER BY id")), rt_ids(erwartet));
    // The row that reads as row 0 is no row the index of names holds: it is set apart with its
    // values, and the row whose id the damage changed is lost with the garbled leaf's.
    EXPECT_EQ(rohAbfrage(ziel, QStringLiteral("SELECT Zeile, c1 FROM lost_and_found WHERE Tabelle = 'Kreis'"))
                  .join(QLatin1Char('\n'))
                  .toStdString(),
              (QStringLiteral("0|") + name(static_cast<int>(mit_null.ids.back()), 0)).toStdString());
    EXPECT_EQ(wartung::Verlustzeilen(r.verluste, false).join(QLatin1Char('\n')).toStdString(),
              QStringLiteral("Kreis: %1 von 2000 Zeilen").arg(garbled.ids.size() + 1).toStdString());
}

TEST_F(Rettung, DeletedRowsOnFreedPagesNeverComeBackAsLiveRowsButAsRowsOfUnknownStatus) {
    const QString file = tabelleMitGeloeschten();
    ASSERT_FALSE(file.isEmpty());
    QByteArray d = rt_inhalt(file);
    ASSERT_GT(rohAbfrage(file, QStringLiteral("PRAGMA freelist_count")).value(0).toInt(), 2);

    const struct {
        const char* was;
        int von, bis;  // overwritten bytes
        bool freiliste_bekannt;
    } faelle[] = {
        {"the file header: the free list is unknown", 0, 100, false},
        {"nothing: the free list is known", 0, 0, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        QByteArray kaputt = d;
        for (int i = f.von; i < f.bis; ++i) kaputt[i] = static_cast<char>(0xa5);
        const QString quelle = tempPath(QStringLiteral("kaputt.db"));
        rt_schreibe(quelle, kaputt);
        const QString ziel = tempPath(QStringLiteral("neu.db"));
        const RtLauf r = rt_rette(quelle, ziel);
        ASSERT_TRUE(r.ok) << r.fehler.toStdString();
        QList<qint64> live;
        for (int i = 201; i <= 400; ++i) live << i;
        EXPECT_EQ(rohAbfrage(ziel, QStringLiteral("SELECT id FROM Kreis ORDER BY id")), rt_ids(live));
        const QStringList funde = rohAbfrage(ziel, QStringLiteral("SELECT Tabelle, Zeile, c1 FROM lost_and_found"));
        if (f.freiliste_bekannt) {
            EXPECT_TRUE(r.verluste.empty());
            EXPECT_TRUE(funde.value(0).startsWith(QStringLiteral("ERROR")))
                << funde.join(QLatin1Char(' ')).toStdString();
            continue;
        }
        // The deleted rows still on freed pages are there to look at, each with its values (with
        // old copies of live rows that the deletion moved to other pages).
        int geloescht = 0;
        for (const QString& z : funde) {
            const QStringList t = z.split(QLatin1Char('|'));
            ASSERT_EQ(t.size(), 3);
            EXPECT_EQ(t[0], QStringLiteral("Kreis"));
            EXPECT_GE(t[1].toInt(), 1);
            EXPECT_LE(t[1].toInt(), 400);
            EXPECT_EQ(t[2], name(t[1].toInt(), 0));
            geloescht += t[1].toInt() <= 200;
        }
        EXPECT_GT(geloescht, 100);
        ASSERT_EQ(r.verluste.size(), 1u);
        EXPECT_TRUE(r.verluste[0].unbekannt);
        EXPECT_EQ(r.verluste[0].gerettet, funde.size());
        EXPECT_EQ(wartung::Verlustzeilen(r.verluste, false).value(0),
                  QStringLiteral("lost_and_found: %1 Zeilen unbekannten Standes (gelöscht oder keiner Tabelle sicher "
                                 "zuzuordnen), zum Nachsehen in dieser eigenen Tabelle")
                      .arg(funde.size()));
        EXPECT_TRUE(wartung::Verlustzeilen(r.verluste, true)
                        .value(0)
                        .startsWith(QStringLiteral("lost_and_found: %1 rows of unknown status").arg(funde.size())));
    }
}

// The counter of a table numbered by AUTOINCREMENT as the damage left it: one beyond every number
// the program gives (at 2^63 - 1 SQLite has none left, and every new row fails as if the disk were
// full), no number at all, or one below a number of the table's rows, goes on from the table's
// highest number, and the report names it in one line; one above the highest number (rows
// deleted) up to the highest number the program gives stays, and the report names nothing.
TEST_F(Rettung, AGarbledCounterGoesOnFromTheTablesHighestNumberAndTheReportSaysSo) {
    const qint64 oben = db::Hoechste_Nummer;
    const struct {
        QString seq;
        qint64 danach;
        const char* zeile;  // the report's line, empty when it names nothing
    } faelle[] = {
        {QStringLiteral("9223372036854775807"), 5,
         "Die Nummerierung der Tabelle Kreis stand bei 9223372036854775807, jenseits jeder Nummer, die Morvalen "
         "vergibt; sie geht nun von 5 weiter, der höchsten Nummer ihrer Zeilen."},
        {QString::number(oben + 1), 5, "stand bei 1099511627776, jenseits jeder Nummer"},
        {QStringLiteral("'x'"), 5, "stand bei 'x', jenseits jeder Nummer"},
        {QStringLiteral("2"), 5,
         "Die Nummerierung der Tabelle Kreis stand bei 2, unter einer Nummer, die eine ihrer Zeilen hat oder hatte; "
         "sie geht nun von 5 weiter, der höchsten Nummer ihrer Zeilen."},
        {QStringLiteral("9"), 9, ""},
        {QString::number(oben), oben, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.seq.toStdString());
        const QString quelle = tabelle(5);
        rt_sql(quelle, QStringLiteral("UPDATE sqlite_sequence SET seq = %1 WHERE name = 'Kreis'").arg(f.seq));
        const QString ziel = tempPath(QStringLiteral("neu.db"));
        wartung::rettung::Hauptbuch buch;
        QString fehler;
        ASSERT_TRUE(wartung::rettung::Rette_Lesbares(quelle, ziel, {}, buch, &fehler, {})) << fehler.toStdString();
        EXPECT_EQ(rohAbfrage(ziel, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'Kreis'")),
                  QStringList{QString::number(f.danach)});
        const QString de = wartung::rettung::Rettungsbericht(buch, false, QStringLiteral("Horoskop"),
                                                             QStringLiteral("k.db"), QStringLiteral("k.db.defekt"),
                                                             true),
                      en = wartung::rettung::Rettungsbericht(buch, true, QStringLiteral("horoscope"),
                                                             QStringLiteral("k.db"), QStringLiteral("k.db.defekt"),
                                                             true);
        if (*f.zeile) {
            EXPECT_TRUE(de.contains(QString::fromUtf8(f.zeile))) << de.toStdString();
            EXPECT_EQ(de.count(QStringLiteral("Nummerierung")), 1) << de.toStdString();
            EXPECT_TRUE(en.contains(QStringLiteral("The numbering of table Kreis stood at "))) << en.toStdString();
            // Not one row was lost: the report says every row came along.
            EXPECT_TRUE(de.contains(QStringLiteral("jede ihrer Zeilen wurde in eine neue Datei übernommen")))
                << de.toStdString();
        } else {
            EXPECT_TRUE(buch.ohne_Verlust()) << de.toStdString();
        }
        // A new row takes the number after the counter, where one is left.
        if (f.danach < oben) {
            rt_sql(ziel, QStringLiteral("INSERT INTO Kreis (Name) VALUES ('neu')"));
            EXPECT_EQ(rohAbfrage(ziel, QStringLiteral("SELECT id FROM Kreis WHERE Name = 'neu'")),
                      QStringList{QString::number(f.danach + 1)});
        }
    }
}

// The program's limit on numbers holds for its own tables only: a table the user added to the
// horoscope file numbers its rows as the user writes them, and its counter above that limit is
// the user's and stays; Person's there is garbled and goes on from its highest number.
TEST_F(Rettung, AUsersOwnTableKeepsItsCounterAboveTheProgramsLimit) {
    useShippedProgramFolder();
    const QString shipped = buildShareFolder() + QStringLiteral("data/") + db::HorosFile;
    const QString quelle = copyShippedData(db::HorosFile);
    const qint64 oben = db::Hoechste_Nummer;
    rt_sql(quelle, QStringLiteral("CREATE TABLE Kreis (id INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT); "
                                  "INSERT INTO Kreis (id, Name) VALUES (%1, 'eigene'); "
                                  "INSERT INTO Person (Typ_ID, Name, Tag, Monat, Jahr, zeit, Ordner_ID) VALUES "
                                  "(1, 'Anna', 1, 2, 1990, '12:00:00', 1); "
                                  "UPDATE sqlite_sequence SET seq = %2 WHERE name = 'Kreis'; "
                                  "UPDATE sqlite_sequence SET seq = %3 WHERE name = 'Person';")
                       .arg(oben + 5)
                       .arg(oben + 7)
                       .arg(oben + 1));
    const QString person = rohAbfrage(quelle, QStringLiteral("SELECT max(id) FROM Person")).value(0);
    const QString ziel = tempPath(QStringLiteral("neu.db"));
    const RtLauf r = rt_rette(quelle, ziel, shipped);
    ASSERT_TRUE(r.ok) << r.fehler.toStdString();
    EXPECT_EQ(rohAbfrage(ziel, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'Kreis'")),
              QStringList{QString::number(oben + 7)});
    EXPECT_EQ(rohAbfrage(ziel, QStringLiteral("SELECT id FROM Kreis")), QStringList{QString::number(oben + 5)});
    EXPECT_EQ(rohAbfrage(ziel, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'Person'")),
              QStringList{person});
}

TEST_F(Rettung, RandomDamageToPagesAndOverflowChainsEndsInSecondsAndKeepsTheRowsOfIntactLeaves) {
    // Every tenth row runs over two overflow pages.
    const QString file = tabelle(2000, 10);
    const QByteArray heil = rt_inhalt(file);
    const int seiten = static_cast<int>(heil.size() / 4096);
    const std::vector<RtBlatt> blaetter = rt_blaetter(file, QStringLiteral("Kreis"));
    const QStringList ueberlauf =
        rohAbfrage(file, QStringLiteral("SELECT pageno FROM dbstat WHERE pagetype = 'overflow'"));
    ASSERT_GT(ueberlauf.size(), 300);
    QRandomGenerator zufall(5811);
    const QString quelle = tempPath(QStringLiteral("kaputt.db")), ziel = tempPath(QStringLiteral("neu.db"));
    Rechenzeit gesamt;
    gesamt.start();
    for (int runde = 0; runde < 24; ++runde) {
        SCOPED_TRACE(runde);
        QByteArray kaputt = heil;
        for (int k = 0; k < 1 + runde % 3; ++k) {
            const int art = static_cast<int>(zufall.bounded(4));
            if (art == 0) {
                // An overflow chain that turns back to an earlier page, or runs into a leaf.
                const int nr = ueberlauf[static_cast<qsizetype>(zufall.bounded(ueberlauf.size()))].toInt();
                const quint32 ziel_seite = 2 + zufall.bounded(static_cast<quint32>(seiten - 1));
                const qsizetype o = static_cast<qsizetype>(nr - 1) * 4096;
                for (int b = 0; b < 4; ++b) kaputt[o + b] = static_cast<char>(ziel_seite >> (24 - 8 * b));
            } else {
                // Random bytes over a stretch of a page; every other time it keeps the type byte
                // of a b-tree page, so that garbage cell pointers and lengths are read.
                const int nr = 2 + static_cast<int>(zufall.bounded(seiten - 1));
                const qsizetype o = static_cast<qsizetype>(nr - 1) * 4096;
                const int von = static_cast<int>(zufall.bounded(4096));
                const int laenge = 1 + static_cast<int>(zufall.bounded(4096 - von));
                for (int i = 0; i < laenge; ++i) kaputt[o + von + i] = static_cast<char>(zufall.bounded(256));
                if (art == 2) kaputt[o] = static_cast<char>(k % 2 ? 0x0D : 0x05);
            }
        }
        if (runde % 6 == 5)
            for (int i = 0; i < 100; ++i) kaputt[i] = static_cast<char>(zufall.bounded(256));
        rt_schreibe(quelle, kaputt);
        const RtLauf r = rt_rette(quelle, ziel);
        EXPECT_LT(r.ms, 10000);
        EXPECT_GT(r.lebenszeichen, 0);
        EXPECT_LT(r.laengste_pause, 2000);
        ASSERT_TRUE(r.ok) << r.fehler.toStdString();
        // The rows (without overflow pages) of every leaf the damage left as it was are there:
        // live, or where its tree could not tell, among the rows of unknown status.
        QSet<QString> da;
        for (const QString& z : rohAbfrage(ziel, QStringLiteral("SELECT id, Name FROM Kreis"))) da << z;
        for (const QString& z :
             rohAbfrage(ziel, QStringLiteral("SELECT Zeile, c1 FROM lost_and_found WHERE Tabelle = 'Kreis'")))
            da << z;
        int fehlend = 0;
        for (const RtBlatt& b : blaetter) {
            const qsizetype o = static_cast<qsizetype>(b.nr - 1) * 4096;
            if (kaputt.mid(o, 4096) != heil.mid(o, 4096)) continue;
            for (const qint64 id : b.ids)
                if (id % 10 && !da.contains(QStringLiteral("%1|%2").arg(id).arg(name(static_cast<int>(id), 10))))
                    ++fehlend;
        }
        EXPECT_EQ(fehlend, 0);
    }
    EXPECT_LT(gesamt.elapsed(), 60000);
}

TEST_F(Rettung, ARepairedHoroscopeDatabaseWithRowsOfUnknownStatusMigratesCompactsBacksUpAndRestores) {
    useShippedProgramFolder();
    for (const QString& f : {db::HorosFile, db::OrteFile, db::EpheFile}) copyShippedData(f);
    const QString horos = dataFolder() + db::HorosFile;
    // 400 charts, the first 200 of them deleted by a SQLite that leaves freed pages as they were.
    QStringList sql{QStringLiteral("BEGIN")};
    for (int i = 1; i <= 400; ++i)
        sql << QStringLiteral(
                   "INSERT INTO Person (Typ_ID, Name, Tag, Monat, Jahr, zeit, Ordner_ID) VALUES "
                   "(1, 'Rettung %1 %2', 1, 2, 1990, '12:00:00', 1)")
                   .arg(i, 4, 10, QLatin1Char('0'))
                   .arg(QString(80, QLatin1Char('r')));
    sql << QStringLiteral("COMMIT") << QStringLiteral("DELETE FROM Person WHERE Name < 'Rettung 0201'");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(horos).constData(), &db), SQLITE_OK);
        for (const QString& s : QStringList{QStringLiteral("PRAGMA secure_delete = OFF")} + sql)
            ASSERT_EQ(sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close_v2(db);
    }
    const QString abfrage =
        QStringLiteral("SELECT substr(Name, 9, 4) FROM Person WHERE Name LIKE 'Rettung %' ORDER BY id");
    const QStringList live = rohAbfrage(horos, abfrage);
    ASSERT_EQ(live.size(), 200);
    QByteArray d = rt_inhalt(horos);
    d.replace(0, 100, QByteArray(100, '\xa5'));
    rt_schreibe(horos, d);

    const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    EXPECT_TRUE(r.deutsch.contains(QStringLiteral("lost_and_found: "))) << r.deutsch.toStdString();
    const DBService2::Migrationsergebnis m = DBService2::Migrate_DB();
    EXPECT_TRUE(m.ok) << m.englisch.toStdString();
    db::closeAll();
    EXPECT_EQ(rohAbfrage(horos, abfrage), live);
    EXPECT_GT(rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM lost_and_found")).value(0).toInt(), 100);

    // The table of its own goes along with every operation on the file.
    ASSERT_TRUE(db::open(db::DB_Orte, dataFolder() + db::OrteFile) && db::open(db::DB_Horoskop, horos) &&
                db::open(db::DB_Ephe, dataFolder() + db::EpheFile));
    const wartung::Ergebnis k = wartung::Komprimiere(dataFolder(), {});
    EXPECT_TRUE(k.ok) << k.englisch.toStdString();
    const QString sicherung = tempPath(QStringLiteral("sicherung/"));
    QDir().mkpath(sicherung);
    rt_sichern_und_wiederherstellen(dataFolder(), sicherung);
    if (HasFatalFailure()) return;
    db::closeAll();
    EXPECT_EQ(rohAbfrage(horos, abfrage), live);
}

// A repair cancelled through its heartbeat leaves the damaged file exactly as it was and its
// work file gone, and says so; one not cancelled goes on to its end.
TEST_F(Rettung, ARepairCancelledByItsHeartbeatLeavesTheDamagedFileAsItWasAndOneNotCancelledCompletes) {
    useShippedProgramFolder();
    for (const QString& f : {db::OrteFile, db::EpheFile}) copyShippedData(f);
    const QString gross = tabelle(2000, 0, 1500);
    const std::vector<RtBlatt> ballast = rt_blaetter(gross, QStringLiteral("Ballast"));
    ASSERT_GT(ballast.size(), 100u);
    const QString horos = dataFolder() + db::HorosFile, rep = horos + QStringLiteral(".rep"),
                  defekt = horos + QStringLiteral(".defekt");
    const struct {
        const char* was;
        qsizetype von, bis;  // overwritten bytes
        // SQLite opens it: the indexes are rebuilt first, which does not make the file whole.
        bool oeffnet;
    } faelle[] = {
        {"the file header: only the pages are read", 0, 100, false},
        {"a leaf of a table without index", static_cast<qsizetype>(ballast[ballast.size() / 2].nr - 1) * 4096,
         static_cast<qsizetype>(ballast[ballast.size() / 2].nr - 1) * 4096 + 1, true},
    };
    for (const auto& f : faelle)
        for (const bool abbrechen : {true, false}) {
            SCOPED_TRACE(std::string(f.was) + (abbrechen ? ", cancelled" : ", not cancelled"));
            db::closeAll();
            QFile::remove(defekt);
            QByteArray d = rt_inhalt(gross);
            for (qsizetype i = f.von; i < f.bis; ++i) d[i] = '\x07';
            rt_schreibe(horos, d);
            ASSERT_EQ(rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM Kreis")).value(0) == "2000", f.oeffnet);
            // Cancelled as soon as the new file is being written; counted what comes after.
            bool abgebrochen = false, mit_arbeitsdatei = false;
            int danach = 0;
            wartung::Setze_Lebenszeichen([&] {
                if (abgebrochen) ++danach;
                mit_arbeitsdatei = mit_arbeitsdatei || QFileInfo::exists(rep);
                abgebrochen = abgebrochen || (abbrechen && QFileInfo::exists(rep));
                return !abgebrochen;
            });
            Rechenzeit uhr;
            uhr.start();
            const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
            wartung::Setze_Lebenszeichen({});
            EXPECT_LT(uhr.elapsed(), 20000);
            EXPECT_TRUE(mit_arbeitsdatei);
            EXPECT_FALSE(QFileInfo::exists(rep));
            db::closeAll();
            if (abbrechen) {
                EXPECT_FALSE(r.ok);
                EXPECT_EQ(r.deutsch,
                          QStringLiteral("Die Reparatur wurde abgebrochen. Die Horoskop-Datenbank %1 ist unverändert.")
                              .arg(horos));
                EXPECT_EQ(
                    r.englisch,
                    QStringLiteral("The repair was cancelled. The horoscope database %1 is unchanged.").arg(horos));
                EXPECT_TRUE(rt_inhalt(horos) == d) << "the damaged file was changed";
                EXPECT_FALSE(QFileInfo::exists(defekt));
                EXPECT_EQ(danach, 0) << "the heartbeat was asked again after its no";
            } else {
                ASSERT_TRUE(r.ok) << r.englisch.toStdString();
                EXPECT_TRUE(rt_inhalt(defekt) == d);
                EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM Kreis")), QStringList{"2000"});
            }
        }
}

// Deleted rows stay deleted when the free list that names their pages is lost: with the roots
// of the table and of its index garbled, the pages cannot tell a leaf cut off its tree from a
// freed one. A free list whole in chain and count that names leaves of the table's shape does
// not tell either (one bent entry of it would name a live leaf and drop a freed one): the rows of
// those leaves and of the leaves cut off the tree are of unknown status. Nor does a whole list
// that names no leaf of the table's shape (its entries of freed leaves may have been dropped with
// its counts): with nothing to vouch for them, the rows of the leaves outside the tree are kept
// to look at, none of them lost.
TEST_F(Rettung, DeletedRowsNeverComeBackWhenTheFreeListIsLostOrGarbled) {
    const QString file = tabelleMitGeloeschten();
    ASSERT_FALSE(file.isEmpty());
    ASSERT_GT(rohAbfrage(file, QStringLiteral("PRAGMA freelist_count")).value(0).toInt(), 2);
    const QStringList wurzeln =
        rohAbfrage(file, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name IN ('Kreis', 'Kreis_Name')"));
    ASSERT_EQ(wurzeln.size(), 2);
    QByteArray d = rt_inhalt(file);
    const auto be32 = [&d](qsizetype i) {
        return (quint32(quint8(d.at(i))) << 24) | (quint32(quint8(d.at(i + 1))) << 16) |
               (quint32(quint8(d.at(i + 2))) << 8) | quint8(d.at(i + 3));
    };
    const quint32 stamm = be32(32);
    ASSERT_GT(stamm, 1u);
    for (const QString& w : wurzeln) d.replace((w.toInt() - 1) * 4096, 4096, QByteArray(4096, '\xa5'));

    const struct {
        const char* was;
        qsizetype von, bis;  // overwritten
        char mit;
        bool heil;  // the free list still names every freed page
    } faelle[] = {
        {"the header's free-list fields zeroed", 32, 40, '\0', false},
        {"the free list's trunk page garbled", (stamm - 1) * 4096, stamm * 4096, '\x3c', false},
        {"the trunk's count of its leaves garbled", (stamm - 1) * 4096 + 4, (stamm - 1) * 4096 + 8, '\x01', false},
        {"nothing else: the free list is whole, its leaves of the table's shape", 0, 0, '\0', true},
    };
    QList<qint64> live;
    for (int i = 201; i <= 400; ++i) live << i;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        QByteArray kaputt = d;
        for (qsizetype i = f.von; i < f.bis; ++i) kaputt[i] = f.mit;
        const RtLauf r = rette(kaputt);
        ASSERT_TRUE(r.ok) << r.fehler.toStdString();
        const QStringList lebend = rohAbfrage(ziel, QStringLiteral("SELECT id FROM Kreis ORDER BY id"));
        EXPECT_TRUE(rohAbfrage(ziel, QStringLiteral("SELECT id FROM Kreis WHERE id <= 200")).isEmpty());
        // Every row that was live is still there, live or to look at.
        QSet<qint64> da, funde;
        for (const QString& z : lebend) da << z.toLongLong();
        for (const QString& z :
             rohAbfrage(ziel, QStringLiteral("SELECT Zeile FROM lost_and_found WHERE Tabelle = 'Kreis'")))
            funde << z.toLongLong();
        for (const qint64 id : live) EXPECT_TRUE(da.contains(id) || funde.contains(id)) << id;
        // The deleted rows on the leaves the whole list names are there to look at.
        if (f.heil) {
            EXPECT_GT(std::count_if(funde.begin(), funde.end(), [](qint64 id) { return id <= 200; }), 100);
        }
    }

    // A whole free list of another table's pages (one dropped): every row of the leaves cut off
    // the tree is kept, where nothing vouches for it to look at.
    const QString fremd = tabelle(400, 0, 40);
    rt_sql(fremd, QStringLiteral("PRAGMA secure_delete = OFF; DROP TABLE Ballast"));
    ASSERT_GT(rohAbfrage(fremd, QStringLiteral("PRAGMA freelist_count")).value(0).toInt(), 30);
    QByteArray kaputt = rt_inhalt(fremd);
    for (const QString& w :
         rohAbfrage(fremd, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name IN ('Kreis', 'Kreis_Name')")))
        kaputt.replace((w.toInt() - 1) * 4096, 4096, QByteArray(4096, '\xa5'));
    const RtLauf r = rette(kaputt);
    ASSERT_TRUE(r.ok) << r.fehler.toStdString();
    live.clear();
    for (int i = 1; i <= 400; ++i) live << i;
    EXPECT_EQ(rohAbfrage(ziel, QStringLiteral("SELECT id FROM Kreis UNION SELECT Zeile FROM lost_and_found WHERE "
                                              "Tabelle = 'Kreis' ORDER BY 1")),
              rt_ids(live));
    EXPECT_TRUE(rohAbfrage(ziel, QStringLiteral("SELECT id FROM Kreis")).isEmpty());
}

// One changed byte of the header, its page size, hides no row: the pages tell their size.
TEST_F(Rettung, AChangedPageSizeInTheHeaderLosesNoRow) {
    const QString file = tabelle(2000, 10);
    const QByteArray heil = rt_inhalt(file);
    ASSERT_EQ(heil.at(16), '\x10');
    QList<qint64> alle;
    for (int i = 1; i <= 2000; ++i) alle << i;
    for (const auto& [hoch, tief] : std::vector<std::pair<char, char>>{
             {'\x04', '\0'}, {'\x02', '\0'}, {'\x08', '\0'}, {'\x20', '\0'}, {'\x00', '\x01'}, {'\x10', '\x10'}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(quint8(hoch))).arg(int(quint8(tief))).toStdString());
        QByteArray kaputt = heil;
        kaputt[16] = hoch;
        kaputt[17] = tief;
        const RtLauf r = rette(kaputt);
        ASSERT_TRUE(r.ok) << r.fehler.toStdString();
        EXPECT_EQ(rohAbfrage(ziel, QStringLiteral("SELECT id FROM Kreis ORDER BY id")), rt_ids(alle));
        EXPECT_EQ(rohAbfrage(ziel, QStringLiteral("SELECT Name FROM Kreis WHERE id IN (1, 1000, 1990) ORDER BY id")),
                  (QStringList{name(1, 10), name(1000, 10), name(1990, 10)}));
        EXPECT_TRUE(r.verluste.empty())
            << wartung::Verlustzeilen(r.verluste, false).join(QLatin1Char('\n')).toStdString();
    }
}

// A schema tree whose interior pages name the same child again and again: SQLite reads its one
// leaf once per path, (1 + 600)^4 times, and a schema text that SQLite takes twice (CREATE TABLE
// IF NOT EXISTS) never stops it. The copy's read of the schema is bounded like every other read:
// it gives up and reads the schema from the pages, each once, and every row is saved.
TEST_F(Rettung, ASchemaTreeThatLoopsEndsAndEveryRowIsSaved) {
    const QString file = tempPath(QStringLiteral("schleife.db"));
    baueDatei(file,
              {QStringLiteral("CREATE TABLE Kreis (id INTEGER PRIMARY KEY, Name TEXT)"),
               QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                              "INSERT INTO Kreis SELECT i, printf('Kreis %04d ', i) || hex(zeroblob(60)) FROM n")});
    const QStringList zeilen = rohAbfrage(file, QStringLiteral("SELECT id, Name FROM Kreis ORDER BY id"));
    ASSERT_EQ(zeilen.size(), 300);
    ASSERT_EQ(quint8(rt_inhalt(file).at(100)), 13) << "the schema on one leaf, page 1";
    ASSERT_NO_FATAL_FAILURE(Schema_im_Kreis(file));
    const QByteArray d = rt_inhalt(file);

    const RtLauf r = rette(d);
    ASSERT_TRUE(r.ok) << r.fehler.toStdString();
    EXPECT_EQ(rohAbfrage(ziel, QStringLiteral("SELECT id, Name FROM Kreis ORDER BY id")), zeilen);
    EXPECT_TRUE(r.verluste.empty()) << wartung::Verlustzeilen(r.verluste, false).join(QLatin1Char('\n')).toStdString();
    EXPECT_LT(r.laengste_pause, 2000);
}

// SQLite reads such a schema at a connection's first statement, also for ever. The program's open
// reads it within a bound no real schema comes near and fails as on a damaged file; the repair,
// with its window alive and never cancelled, ends by itself and saves every chart.
TEST_F(Rettung, AFileWhoseSchemaTreeLoopsFailsToOpenAsDamagedAndItsRepairEndsWithEveryChart) {
    const QString horos = mit_Horoskopen("Schleife %04d");
    const QString abfrage = QStringLiteral("SELECT id, Name FROM Person ORDER BY id");
    const QStringList vorher = rohAbfrage(horos, abfrage);
    ASSERT_GE(vorher.size(), 300);
    ASSERT_NO_FATAL_FAILURE(Schema_im_Kreis(horos));
    {
        const Zeitgrenze grenze("db::open of a file whose schema tree loops");
        QString grund;
        EXPECT_FALSE(db::open(db::DB_Horoskop, horos, &grund));
        EXPECT_EQ(grund, QStringLiteral("database disk image is malformed"));
        EXPECT_FALSE(db::isOpen(db::DB_Horoskop));
    }
    qint64 laengste_pause = 0;
    Rechenzeit pause;
    pause.start();
    wartung::Setze_Lebenszeichen([&] {
        laengste_pause = std::max(laengste_pause, pause.restart());
        return true;
    });
    wartung::Ergebnis r;
    {
        const Zeitgrenze grenze("the repair of a file whose schema tree loops");
        r = wartung::Repariere(dataFolder(), {});
    }
    wartung::Setze_Lebenszeichen({});
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    EXPECT_TRUE(r.englisch.contains(QStringLiteral("The horoscope database %1 was damaged; all of its content was "
                                                   "copied into a new file.")
                                        .arg(horos)))
        << r.englisch.toStdString();
    EXPECT_LT(laengste_pause, 2000);
    EXPECT_TRUE(db::isOpen(db::DB_Horoskop));
    db::closeAll();
    EXPECT_EQ(rohAbfrage(horos, abfrage), vorher);
}

// The text encoding the header names (bytes 56 to 59) is checked against the schema's texts on
// page 1 before the pages' texts are read: a UTF-16 file is read as UTF-16, whatever its header
// says, and a UTF-8 file as UTF-8. Names with umlauts and a character beyond 16 bits come back
// exactly, from the leaves under a garbled root.
TEST_F(Rettung, ThePagesTextsAreReadInTheFilesOwnEncodingWhateverItsHeaderSays) {
    const struct {
        const char* kodierung;
        qsizetype stelle;  // of the header changed, -1 none
        char wert;
    } faelle[] = {
        {"UTF-16le", -1, 0}, {"UTF-16be", -1, 0}, {"UTF-16le", 59, 1}, {"UTF-16be", 56, '\x41'}, {"UTF-8", 59, 2},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1, byte %2 = %3")
                         .arg(QLatin1String(f.kodierung))
                         .arg(f.stelle)
                         .arg(int(f.wert))
                         .toStdString());
        const QString file = tempPath(QStringLiteral("kodierung.db"));
        QStringList sql{QStringLiteral("PRAGMA encoding = '%1'").arg(QLatin1String(f.kodierung)),
                        QStringLiteral("CREATE TABLE Kreis (id INTEGER PRIMARY KEY, Name TEXT)"),
                        QStringLiteral("CREATE INDEX Kreis_Name ON Kreis (Name)"), QStringLiteral("BEGIN")};
        for (int i = 1; i <= 400; ++i)
            sql << QStringLiteral("INSERT INTO Kreis VALUES (%1, 'Jörg Weiß-Öztürk %1 \U0001D11E %2')")
                       .arg(i)
                       .arg(QString(40, QChar(0x00FC)));
        sql << QStringLiteral("COMMIT");
        baueDatei(file, sql);
        ASSERT_EQ(rohAbfrage(file, QStringLiteral("PRAGMA encoding")), QStringList{QLatin1String(f.kodierung)});
        const QStringList zeilen = rohAbfrage(file, QStringLiteral("SELECT id, Name FROM Kreis ORDER BY id"));
        ASSERT_EQ(zeilen.size(), 400);
        const int wurzel = rohAbfrage(file, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Kreis'"))
                               .value(0)
                               .toInt();
        QByteArray kaputt = rt_inhalt(file);
        kaputt.replace(static_cast<qsizetype>(wurzel - 1) * 4096, 4096, QByteArray(4096, '\xff'));
        if (f.stelle >= 0) kaputt[f.stelle] = f.wert;

        const RtLauf r = rette(kaputt);
        ASSERT_TRUE(r.ok) << r.fehler.toStdString();
        const QStringList neu = rohAbfrage(ziel, QStringLiteral("SELECT id, Name FROM Kreis ORDER BY id"));
        EXPECT_EQ(neu.size(), zeilen.size());
        for (qsizetype i = 0; i < std::min(neu.size(), zeilen.size()); ++i)
            if (neu[i] != zeilen[i]) {
                ADD_FAILURE() << neu[i].toStdString() << " instead of " << zeilen[i].toStdString();
                break;
            }
        EXPECT_EQ(rohAbfrage(ziel, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
        EXPECT_TRUE(r.verluste.empty())
            << wartung::Verlustzeilen(r.verluste, false).join(QLatin1Char('\n')).toStdString();
    }
}

// The report is made from the ledger alone: it says that all of a file's content was copied only
// where the ledger books nothing but rows placed (copies of them dropped), and names every other
// entry, whichever kind it is.
TEST(Rettungsbericht, SaysAllOfTheContentWasCopiedOnlyWhereTheLedgerBooksNoLoss) {
    using wartung::rettung::Hauptbuch;
    using Konto = Hauptbuch::Konto;
    // Books Planet's account: how many rows the file held (none: unknown), how many were placed,
    // and one more field of it.
    const auto konto = [](std::optional<qint64> vorher, qint64 gesetzt, qint64 Konto::*feld = nullptr,
                          qint64 wert = 0) {
        return [=](Hauptbuch& b) {
            Konto& k = b.konto(QStringLiteral("Planet"));
            k.vorher = vorher;
            k.gesetzt = gesetzt;
            if (feld) k.*feld = wert;
        };
    };
    const struct {
        const char* was;
        std::function<void(Hauptbuch&)> bucht;
        const char* nennt;     // what the English report then holds; none: all of its content was copied
        bool ersetzt = false;  // the report says that nothing is lost, the shipped file made up for it
    } faelle[] = {
        {"rows placed only", konto(40, 40), nullptr},
        {"copies dropped", konto(40, 40, &Konto::kopien, 12), nullptr},
        {"rows the whole index names missing", konto(40, 37), "\n  Planet: 3 of 40 rows"},
        {"rows kept apart that can only be its own", konto(30, 30, &Konto::abseits, 6), "\n  Planet: 6 of 36 rows"},
        {"nothing counts the table", konto(std::nullopt, 8), "\n  Planet: an unknown number of rows (8 saved)"},
        {"a settings table taken from the shipped file", konto(0, 0, &Konto::nachgefuellt, 9),
         "\n  Planet: 9 rows taken from the shipped file", true},
        {"rows of unknown status",
         [](Hauptbuch& b) {
             b.fundtabelle = QStringLiteral("lost_and_found");
             b.fundbuero[QStringLiteral("Planet, Aspekt")] = 4;
             b.fundbuero[QString()] = 1;
         },
         "\n  lost_and_found: 5 rows of unknown status"},
        {"a row in doubt",
         [](Hauptbuch& b) {
             b.zerrissen.push_back(
                 {QStringLiteral("Person"), 222, QStringLiteral("Karte 222"), 773, QStringLiteral("lost_and_found")});
         },
         "\"Karte 222\" (no. 222, page 773)"},
        {"a row in doubt beside rows taken from the shipped file",
         [](Hauptbuch& b) {
             Konto& k = b.konto(QStringLiteral("C_Gewichtung_Planet"));
             k.vorher = 5;
             k.aus_vorlage = 5;
             b.zerrissen.push_back(
                 {QStringLiteral("Person"), 222, QStringLiteral("Karte 222"), 773, QStringLiteral("lost_and_found")});
         },
         "\"Karte 222\" (no. 222, page 773)"},
        {"a chart moved",
         [](Hauptbuch& b) {
             b.verschoben.push_back({0, QStringLiteral("Karte 150"), 17, {}});
         },
         "\"Karte 150\" (no. 0, page 17)"},
        {"a chart lost",
         [](Hauptbuch& b) {
             b.verlorene.push_back({41, QStringLiteral("Karte 41"), QStringLiteral("RAD")});
         },
         "RAD \"Karte 41\" (no. 41)"},
        {"rows of a chart no longer there",
         [](Hauptbuch& b) {
             b.ohne.push_back({QStringLiteral("Verteilung"), 2});
         },
         "\n  Verteilung: 2 rows"},
        {"a column left out",
         [](Hauptbuch& b) {
             b.weggelassen.push_back(
                 {QStringLiteral("column"), QStringLiteral("Person.Extra"), QStringLiteral("Person")});
         },
         "column Person.Extra"},
        {"a counter set to the table's highest number",
         [](Hauptbuch& b) {
             b.zaehler.push_back({QStringLiteral("Person"), QStringLiteral("9223372036854775807"), 41, true});
         },
         "The numbering of table Person stood at 9223372036854775807, beyond any number Morvalen gives; it now goes "
         "on from 41"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        Hauptbuch buch;
        f.bucht(buch);
        const QString en = wartung::rettung::Rettungsbericht(buch, true, QStringLiteral("horoscope"),
                                                             QStringLiteral("HOROS2.db"), QStringLiteral("x"), true);
        const QString de = wartung::rettung::Rettungsbericht(buch, false, QStringLiteral("Horoskop"),
                                                             QStringLiteral("HOROS2.db"), QStringLiteral("x"), true);
        EXPECT_EQ(buch.ohne_Verlust(), f.nennt == nullptr);
        EXPECT_EQ(en.contains(QStringLiteral("all of its content")), f.nennt == nullptr) << en.toStdString();
        EXPECT_EQ(de.contains(QStringLiteral("ihr ganzer Inhalt")), f.nennt == nullptr) << de.toStdString();
        EXPECT_EQ(en.contains(QStringLiteral("nothing is lost")), f.ersetzt) << en.toStdString();
        EXPECT_EQ(de.contains(QStringLiteral("verloren ist nichts")), f.ersetzt) << de.toStdString();
        if (f.nennt) {
            EXPECT_TRUE(en.contains(QString::fromUtf8(f.nennt))) << en.toStdString();
        }
    }
}

// ---- The horoscope database --------------------------------------------------------------------

// A garbled schema row of one of the program's own tables (or of its indexes and views) costs
// neither the table nor a row of it: the program's own definition takes its place.
TEST_F(Rettung, AGarbledSchemaRowOfAProgramsTableKeepsTheTableWithItsDefinitionAndEveryRow) {
    useShippedProgramFolder();
    const QString shipped = buildShareFolder() + QStringLiteral("data/") + db::HorosFile;
    const QString file = copyShippedData(db::HorosFile);
    {
        QStringList sql{QStringLiteral("BEGIN")};
        for (int i = 1; i <= 300; ++i)
            sql << QStringLiteral(
                       "INSERT INTO Person (Typ_ID, Name, Tag, Monat, Jahr, zeit, Ordner_ID) VALUES "
                       "(1, 'Schema %1', 1, 2, 1990, '12:00:00', 1)")
                       .arg(i);
        sql << QStringLiteral("COMMIT");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
        for (const QString& s : sql)
            ASSERT_EQ(sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close_v2(db);
    }
    const QStringList tabellen = rohAbfrage(
        file, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"));
    // Each table's rows column by column (a column the migration adds may stand elsewhere), and
    // each table's columns with their definitions and every index, view and trigger.
    const auto inhalt_von = [&tabellen, &file](const QString& f) {
        std::map<QString, QStringList> t;
        for (const QString& n : tabellen) {
            QStringList spalten = rohAbfrage(file, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(n));
            for (QString& c : spalten) c = QLatin1Char('"') + c + QLatin1Char('"');
            t[n] = rohAbfrage(f, QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid").arg(spalten.join(','), n));
        }
        return t;
    };
    const auto schema_von = [&tabellen](const QString& f) {
        QStringList s =
            rohAbfrage(f, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE type <> "
                                         "'table' AND sql IS NOT NULL ORDER BY name"));
        for (const QString& n : tabellen) {
            QStringList spalten = rohAbfrage(
                f,
                QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('%1')").arg(n));
            spalten.sort();
            s << n + QStringLiteral(": ") + spalten.join(QStringLiteral(", "));
        }
        return s;
    };
    const auto vorher = inhalt_von(file);
    ASSERT_EQ(vorher.at(QStringLiteral("C_Tierkreiszeichen")).size(), 12);
    const QByteArray heil = rt_inhalt(file);
    // Where the text of a schema row lies in the file.
    const auto text_von = [&](const QString& name) {
        const QByteArray sql =
            rohAbfrage(file, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(name))
                .value(0)
                .toUtf8();
        return std::pair<qsizetype, qsizetype>{heil.indexOf(sql), sql.size()};
    };

    struct Fall {
        QString was, name;
        qsizetype ab;  // where in the text, -1: random
        QByteArray mit;
    };
    std::vector<Fall> faelle{
        {"the type of a column", QStringLiteral("C_Tierkreiszeichen"), 40, "\x01\x7f\xfe\x22"},
        {"four bytes", QStringLiteral("C_Häusersysteme"), 30, "\xa5\xa5\xa5\xa5"},
        {"its primary key", QStringLiteral("C_Horoskop_Arten_Planeten"), -5, ")))("},
        // SQLite still reads it: the text names another column.
        {"a column's name", QStringLiteral("C_Häusersysteme"), -1, "Xy_z"},
        {"an index", QStringLiteral("Person_Typ_Name"), 20, "\x01\x02\x03\x04"},
        {"a view", QStringLiteral("vPerson_short"), 30, "\xff\xfe\xfd\xfc"},
    };
    // And 24 random hits of four bytes in the text of a schema row of the program's.
    QRandomGenerator zufall(64);
    const QStringList objekte =
        rohAbfrage(file, QStringLiteral("SELECT name FROM sqlite_master WHERE sql IS NOT NULL"));
    for (int i = 0; i < 24; ++i) {
        QByteArray mit(4, '\0');
        for (char& c : mit) c = static_cast<char>(zufall.bounded(256));
        const QString name = objekte[static_cast<qsizetype>(zufall.bounded(objekte.size()))];
        faelle.push_back({QStringLiteral("random %1").arg(i), name,
                          static_cast<qsizetype>(zufall.bounded(static_cast<quint32>(text_von(name).second - 4))),
                          mit});
    }
    for (const Fall& f : faelle) {
        SCOPED_TRACE((f.was + QStringLiteral(": ") + f.name).toStdString());
        const auto [lage, laenge] = text_von(f.name);
        ASSERT_GT(lage, 0);
        qsizetype ab = f.ab;
        if (ab == -1) ab = heil.mid(lage, laenge).indexOf("Name_kurz") + 2;
        if (ab < 0) ab += laenge;
        QByteArray kaputt = heil;
        kaputt.replace(lage + ab, f.mit.size(), f.mit);
        const RtLauf r = rette(kaputt, shipped);
        ASSERT_TRUE(r.ok) << r.fehler.toStdString();
        EXPECT_EQ(inhalt_von(ziel), vorher);
        EXPECT_EQ(schema_von(ziel), schema_von(file));
        EXPECT_TRUE(r.verluste.empty())
            << wartung::Verlustzeilen(r.verluste, false).join(QLatin1Char('\n')).toStdString();
    }
}

// Removes the copies earlier repairs kept of the damaged files.
void rt_ohne_Rettungskopien(const QString& data) {
    for (const QString& d : QDir(data).entryList({QStringLiteral("*.defekt*")}, QDir::Files)) QFile::remove(data + d);
}

bool rt_oeffne_alle(const QString& data) {
    return db::open(db::DB_Orte, data + db::OrteFile) && db::open(db::DB_Horoskop, data + db::HorosFile) &&
           db::open(db::DB_Ephe, data + db::EpheFile);
}

// The steps the migration ran once stay done after a repair that copies the file: printer
// colours set to black on purpose are not filled again at the next start. The record comes from
// the damaged file's header; where that is unreadable too, the printer scheme's row tells.
TEST_F(Rettung, ARepairedHoroscopeDatabaseKeepsTheStepsTheMigrationRanOnce) {
    useShippedProgramFolder();
    for (const QString& f : {db::HorosFile, db::OrteFile, db::EpheFile}) copyShippedData(f);
    const QString horos = dataFolder() + db::HorosFile;
    ASSERT_TRUE(rt_oeffne_alle(dataFolder()));
    ASSERT_TRUE(DBService2::Migrate_DB().ok);
    db::closeAll();
    rt_sql(horos, QStringLiteral("UPDATE C_Farbschema SET Farbe_Feuer = 0, Farbe_Erde = 0, Farbe_Luft = 0, "
                                 "Farbe_Wasser = 0 WHERE Name = 'Drucker'"));
    const QString druckerfarben = QStringLiteral(
        "SELECT CAST(Farbe_Feuer AS INTEGER) || ':' || CAST(Farbe_Erde AS INTEGER) || ':' || "
        "CAST(Farbe_Luft AS INTEGER) || ':' || CAST(Farbe_Wasser AS INTEGER) FROM C_Farbschema "
        "WHERE Name = 'Drucker'");
    ASSERT_EQ(rohAbfrage(horos, druckerfarben), QStringList{"0:0:0:0"});
    const QStringList version = rohAbfrage(horos, QStringLiteral("PRAGMA user_version"));
    ASSERT_NE(version, QStringList{"0"});
    const QByteArray heil = rt_inhalt(horos);

    const struct {
        const char* was;
        int von;  // page 1 overwritten from here on
        bool kopf_lesbar;
    } faelle[] = {
        {"page 1 behind the file header", 100, true},
        {"page 1 with the file header", 0, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        db::closeAll();
        rt_ohne_Rettungskopien(dataFolder());
        QByteArray kaputt = heil;
        for (int i = f.von; i < 4096; ++i) kaputt[i] = '\xff';
        rt_schreibe(horos, kaputt);

        const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        ASSERT_NE(rt_inhalt(horos), kaputt);
        if (f.kopf_lesbar) {
            EXPECT_EQ(rohAbfrage(horos, QStringLiteral("PRAGMA user_version")), version);
        }
        const DBService2::Migrationsergebnis m = DBService2::Migrate_DB();
        EXPECT_TRUE(m.ok) << m.englisch.toStdString();
        db::closeAll();
        EXPECT_EQ(rohAbfrage(horos, druckerfarben), QStringList{"0:0:0:0"});
    }
}

// Every repair keeps the damaged file it replaces under a name of its own and says which: a
// second repair never overwrites the first one's rescue copy.
TEST_F(Rettung, TwoRepairsInARowKeepBothRescueCopiesAndEachReportNamesItsOwn) {
    const QString horos = mit_Horoskopen("Kopie %04d");

    const struct {
        const char* was;
        bool erste_seite;     // page 1 overwritten, else a leaf of Person
        const char* kopie;    // where the damaged file is kept
        const char* bericht;  // in the report besides the name of the copy
    } faelle[] = {
        {"page 1: the copy takes every row", true, ".defekt", "ihr ganzer Inhalt wurde in eine neue Datei übernommen"},
        {"a leaf of Person: rows lost", false, ".defekt2", "nicht zu retten waren"},
        {"another leaf of Person", false, ".defekt3", "nicht zu retten waren"},
    };
    std::map<QString, QByteArray> kopien;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        db::closeAll();
        const std::vector<RtBlatt> person = rt_blaetter(horos, QStringLiteral("Person"));
        ASSERT_GT(person.size(), 2u);
        const int seite = f.erste_seite ? 1 : person[person.size() / 2].nr;
        QByteArray kaputt = rt_inhalt(horos);
        kaputt.replace(static_cast<qsizetype>(seite - 1) * 4096, 4096, QByteArray(4096, '\xff'));
        rt_schreibe(horos, kaputt);
        const QString kopie = horos + QLatin1String(f.kopie);
        EXPECT_EQ(wartung::Rettungskopie(horos), kopie);

        const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        EXPECT_TRUE(r.deutsch.contains(QStringLiteral("bleibt als %1 erhalten").arg(kopie))) << r.deutsch.toStdString();
        EXPECT_TRUE(r.englisch.contains(QStringLiteral("is kept as %1.").arg(kopie))) << r.englisch.toStdString();
        EXPECT_TRUE(r.deutsch.contains(QString::fromUtf8(f.bericht))) << r.deutsch.toStdString();
        kopien[kopie] = kaputt;
        // Every rescue copy so far holds the damaged file it was made of.
        for (const auto& [name, inhalt] : kopien) EXPECT_TRUE(rt_inhalt(name) == inhalt) << name.toStdString();
        EXPECT_EQ(rohAbfrage(horos, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
    }
    EXPECT_EQ(QDir(dataFolder()).entryList({QStringLiteral("HOROS2.db.*")}, QDir::Files),
              (QStringList{"HOROS2.db.defekt", "HOROS2.db.defekt2", "HOROS2.db.defekt3"}));
}

// A column of the user's own in one of the program's tables comes along with its values, after
// the program's columns (whose definitions stay the program's), and so do the index, view and
// trigger that need it: nothing of it is named as left out. What the user made on their own table
// comes along, and a chart is saved afterwards. "LÄNGE" is a column of its own beside Planet's
// "Länge": SQLite folds the case of ASCII letters alone. A computed column is not made again: it
// is named as left out.
TEST_F(Rettung, AColumnTheUserAddedStaysWithItsValuesAndWhatNeedsIt) {
    const QString horos = mit_Horoskopen("Eigen %04d");
    rt_sql(horos, QStringLiteral("ALTER TABLE Person ADD COLUMN Extra TEXT; UPDATE Person SET Extra = 'x' || id; "
                                 "CREATE INDEX ix_extra ON Person (Extra); "
                                 "CREATE VIEW v_extra AS SELECT id, Extra FROM Person; "
                                 "CREATE TABLE Protokoll (Person_ID INTEGER, Wert TEXT); "
                                 "INSERT INTO Protokoll VALUES (1, 'eins'), (2, 'zwei'); "
                                 "CREATE TRIGGER tr_extra AFTER INSERT ON Person BEGIN "
                                 "INSERT INTO Protokoll VALUES (new.id, new.Extra); END; "
                                 "CREATE INDEX ix_protokoll ON Protokoll (Wert); "
                                 "CREATE VIEW v_protokoll AS SELECT Wert FROM Protokoll; "
                                 "CREATE VIEW v_kurz AS SELECT id FROM vPerson_short; "
                                 "CREATE TRIGGER tr_name AFTER INSERT ON Person BEGIN "
                                 "INSERT INTO Protokoll VALUES (new.id, new.Name); END; "
                                 "INSERT INTO Planet (Person_ID, Planet_ID, Länge, Speed, Haus) VALUES "
                                 "(1, 1, 10.5, 1, 1), (2, 1, 20.5, 1, 2); "
                                 "ALTER TABLE Planet ADD COLUMN \"LÄNGE\" TEXT; "
                                 "UPDATE Planet SET \"LÄNGE\" = 'L' || Person_ID; "
                                 "ALTER TABLE Planet ADD COLUMN Doppelt INTEGER GENERATED ALWAYS AS (2 * Person_ID)"));
    const QString personen = QStringLiteral("SELECT id, Name, Extra FROM Person ORDER BY id");
    const QStringList vorher = rohAbfrage(horos, personen);
    ASSERT_EQ(vorher.size(), 300);
    const QString planeten =
        QStringLiteral("SELECT quote(Person_ID) || quote(Länge) || quote(\"LÄNGE\") FROM Planet ORDER BY 1");
    const QStringList planeten_vorher = rohAbfrage(horos, planeten);
    ASSERT_EQ(planeten_vorher, (QStringList{"110.5'L1'", "220.5'L2'"}));
    // The root of Person garbled: SQLite can no longer copy the file; the rows come from its leaves.
    const int wurzel =
        rohAbfrage(horos, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Person'")).value(0).toInt();
    ASSERT_GT(wurzel, 1);
    QByteArray kaputt = rt_inhalt(horos);
    kaputt.replace(static_cast<qsizetype>(wurzel - 1) * 4096, 4096, QByteArray(4096, '\xff'));
    rt_schreibe(horos, kaputt);

    const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    db::closeAll();
    EXPECT_EQ(rohAbfrage(horos, personen), vorher);
    EXPECT_EQ(rohAbfrage(horos, planeten), planeten_vorher);
    EXPECT_EQ(rohAbfrage(horos, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
    EXPECT_EQ(rohAbfrage(horos, QStringLiteral(
                                    "SELECT name FROM sqlite_master WHERE name IN ('ix_extra', 'v_extra', "
                                    "'tr_extra', 'ix_protokoll', 'v_protokoll', 'v_kurz', 'tr_name') ORDER BY name")),
              (QStringList{"ix_extra", "ix_protokoll", "tr_extra", "tr_name", "v_extra", "v_kurz", "v_protokoll"}));
    EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT Wert FROM v_protokoll ORDER BY 1")),
              (QStringList{"eins", "zwei"}));
    EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM v_extra WHERE Extra = 'x' || id")),
              QStringList{"300"});
    // The program's own definition of its columns, the user's column plain after them.
    EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT name || ' ' || type || ' ' || \"notnull\" || ' ' || "
                                               "ifnull(dflt_value, '-') FROM pragma_table_info('Person') "
                                               "WHERE cid IN (0, 11, 13)")),
              (QStringList{"id INTEGER 1 -", "Ordner_ID INTEGER 0 1", "Extra TEXT 0 -"}));
    // Nothing of the user's is named as left out.
    for (const char* name : {"Person.Extra", "Planet.LÄNGE", "ix_extra", "v_extra", "tr_extra", "ix_protokoll",
                             "v_protokoll", "v_kurz", "tr_name"}) {
        EXPECT_FALSE(r.deutsch.contains(QString::fromUtf8(name))) << name << "\n" << r.deutsch.toStdString();
        EXPECT_FALSE(r.englisch.contains(QString::fromUtf8(name))) << name << "\n" << r.englisch.toStdString();
    }
    EXPECT_TRUE(r.deutsch.contains(QStringLiteral("\n  Spalte Planet.Doppelt\n"))) << r.deutsch.toStdString();
    EXPECT_TRUE(r.englisch.contains(QStringLiteral("\n  column Planet.Doppelt\n"))) << r.englisch.toStdString();
    EXPECT_FALSE(r.deutsch.contains(QStringLiteral("nicht zu retten"))) << r.deutsch.toStdString();
    EXPECT_TRUE(r.deutsch.contains(QStringLiteral("bleibt als %1.defekt erhalten").arg(horos)));
    // A chart is saved, and the user's trigger on the program's columns still does its work.
    ASSERT_TRUE(rt_oeffne_alle(dataFolder()));
    ASSERT_TRUE(DBService2::Migrate_DB().ok);
    QSqlQuery neu(db::handle(db::DB_Horoskop));
    EXPECT_TRUE(
        neu.exec(QStringLiteral("INSERT INTO Person (Typ_ID, Name, Tag, Monat, Jahr, zeit, Ordner_ID) VALUES "
                                "(1, 'Nach der Reparatur', 1, 2, 1990, '12:00:00', 1)")))
        << neu.lastError().text().toStdString();
    db::closeAll();
    EXPECT_EQ(
        rohAbfrage(horos, QStringLiteral("SELECT Wert FROM Protokoll WHERE Person_ID = 301 AND Wert IS NOT NULL")),
        QStringList{"Nach der Reparatur"});
}

// The text encoding of a horoscope database's header damaged or foreign, and the root of Person
// garbled, so that its rows come from the pages: every chart comes back with its name.
TEST_F(Rettung, AHoroscopeDatabaseWithADamagedEncodingInItsHeaderKeepsEveryChart) {
    const QString horos = mit_Horoskopen("Jörg Weiß-Öztürk %04d");
    const QString personen = QStringLiteral("SELECT id, Name FROM Person ORDER BY id");
    const QStringList vorher = rohAbfrage(horos, personen);
    ASSERT_EQ(vorher.size(), 300);
    const int wurzel =
        rohAbfrage(horos, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Person'")).value(0).toInt();
    const QByteArray heil = rt_inhalt(horos);
    ASSERT_EQ(heil.mid(56, 4), QByteArray("\0\0\0\x01", 4));
    const struct {
        const char* was;
        QByteArray kodierung;  // bytes 56 to 59
    } faelle[] = {
        {"its first byte changed (SQLite reads UTF-8)", QByteArray("\x41\0\0\x01", 4)},
        {"UTF-16le (SQLite cannot read the schema)", QByteArray("\0\0\0\x02", 4)},
        {"UTF-16be", QByteArray("\0\0\0\x03", 4)},
        {"all bytes 0xff", QByteArray(4, '\xff')},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        db::closeAll();
        rt_ohne_Rettungskopien(dataFolder());
        QByteArray kaputt = heil;
        kaputt.replace(static_cast<qsizetype>(wurzel - 1) * 4096, 4096, QByteArray(4096, '\xff'));
        kaputt.replace(56, 4, f.kodierung);
        rt_schreibe(horos, kaputt);
        const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        db::closeAll();
        EXPECT_TRUE(rohAbfrage(horos, personen) == vorher) << r.deutsch.toStdString();
        EXPECT_EQ(rohAbfrage(horos, QStringLiteral("PRAGMA encoding")), QStringList{"UTF-8"});
        EXPECT_FALSE(r.deutsch.contains(QStringLiteral("nicht zu retten"))) << r.deutsch.toStdString();
    }
}

// ---- The places database ---------------------------------------------------------------------

TEST_F(Rettung, ThePlacesDatabaseWithItsFirstPageDamagedKeepsEveryCountryAndTakesLostRowsFromTheShippedFile) {
    useShippedProgramFolder();
    const QString shipped = buildShareFolder() + QStringLiteral("data/") + db::OrteFile;
    const QString file = copyShippedData(db::OrteFile);
    copyShippedData(db::HorosFile);
    copyShippedData(db::EpheFile);
    // Every column of the shipped tables by its name: the repair gives a column the migration adds
    // its place at the end, as the migration and a restore do.
    const auto inhalt_von = [&shipped](const QString& f) {
        std::map<QString, QStringList> t;
        for (const char* name : {"Land", "Ort", "Zeitzone", "Sommerzeit", "Umriss"}) {
            QStringList spalten = rohAbfrage(
                shipped,
                QStringLiteral("SELECT '\"' || name || '\"' FROM pragma_table_info('%1')").arg(QLatin1String(name)));
            t[QLatin1String(name)] = rohAbfrage(f, QStringLiteral("SELECT %1 FROM %2 ORDER BY ID")
                                                       .arg(spalten.join(QLatin1Char(',')), QLatin1String(name)));
        }
        t[QStringLiteral("V_Ort_Land")] = rohAbfrage(f, QStringLiteral("SELECT count(*) FROM V_Ort_Land"));
        return t;
    };
    const auto vorher = inhalt_von(file);
    ASSERT_EQ(vorher.at(QStringLiteral("Land")).size(), 250);
    const QByteArray heil = rt_inhalt(file);
    const std::vector<RtBlatt> orte = rt_blaetter(file, QStringLiteral("Ort"));
    ASSERT_GT(orte.size(), 10u);
    const RtBlatt& ein_ort = orte[orte.size() / 2];

    // Page 1 is damaged behind the file header: its schema rows are gone.
    QByteArray kaputt = heil;
    for (int i = 100; i < 4096; ++i) kaputt[i] = static_cast<char>(0x5a);
    {
        SCOPED_TRACE("the rows of every leaf go to the table whose column types they match");
        const QString quelle = tempPath(QStringLiteral("orte-kaputt.db")),
                      ziel = tempPath(QStringLiteral("orte-neu.db"));
        rt_schreibe(quelle, kaputt);
        const RtLauf r = rt_rette(quelle, ziel, shipped);
        ASSERT_TRUE(r.ok) << r.fehler.toStdString();
        EXPECT_EQ(inhalt_von(ziel), vorher);
    }
    {
        SCOPED_TRACE("a place leaf lost as well: the repair takes its rows from the shipped file");
        kaputt.replace(static_cast<qsizetype>(ein_ort.nr - 1) * 4096, 4096, QByteArray(4096, '\0'));
        rt_schreibe(file, kaputt);
        const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        db::closeAll();
        EXPECT_EQ(inhalt_von(file), vorher);
        const QString zeile = r.deutsch.split(QLatin1Char('\n')).filter(QStringLiteral("  Ort: ")).value(0);
        EXPECT_TRUE(
            zeile.endsWith(QStringLiteral("%1 Zeilen aus der ausgelieferten Datei übernommen").arg(ein_ort.ids.size()) +
                           QStringLiteral(")")) ||
            zeile.endsWith(QStringLiteral("%1 Zeilen aus der ausgelieferten Datei übernommen").arg(ein_ort.ids.size())))
            << r.deutsch.toStdString();
    }
}

// Places the user deleted stay deleted through a repair: from the shipped file come only the
// rows of a damaged page, whose ids the intact pages around it leave open.
TEST_F(Rettung, PlacesTheUserDeletedStayDeletedAndOnlyTheRowsOfADamagedLeafComeFromTheShippedFile) {
    useShippedProgramFolder();
    const QString file = copyShippedData(db::OrteFile);
    copyShippedData(db::HorosFile);
    copyShippedData(db::EpheFile);
    const std::vector<RtBlatt> orte = rt_blaetter(file, QStringLiteral("Ort"));
    ASSERT_GT(orte.size(), 100u);
    const size_t mitte = orte.size() / 2;
    const RtBlatt& beschaedigt = orte[mitte];
    // 60 places deleted as the place list deletes them: the first and the last place of the table,
    // the last of the leaf before the damaged one and the first of the one after it, and of other
    // leaves the first, the last and one between.
    QList<qint64> geloescht{orte.front().ids.front(), orte.back().ids.back(), orte[mitte - 1].ids.back(),
                            orte[mitte + 1].ids.front()};
    for (size_t k = 3; geloescht.size() < 60; k += 11) {
        ASSERT_LT(k, orte.size());
        if (k + 1 >= mitte && k <= mitte + 1) continue;
        const std::vector<qint64>& ids = orte[k].ids;
        for (const qint64 id : {ids.front(), ids.back(), ids[ids.size() / 2]})
            if (geloescht.size() < 60) geloescht << id;
    }
    ASSERT_TRUE(db::open(db::DB_Orte, file));
    for (const qint64 id : geloescht) {
        QSqlQuery q(db::handle(db::DB_Orte));
        ASSERT_TRUE(q.prepare(QStringLiteral("DELETE FROM V_Ort_all WHERE \"Ort.ID\" = ?")));
        q.addBindValue(id);
        ASSERT_TRUE(q.exec());
    }
    db::closeAll();
    // By the columns' names: the repair gives the table the program's order of columns.
    const QString orte_abfrage =
        QStringLiteral("SELECT %1 FROM Ort ORDER BY ID")
            .arg(rohAbfrage(file, QStringLiteral("SELECT '\"' || name || '\"' FROM pragma_table_info('Ort')"))
                     .join(QLatin1Char(',')));
    const QStringList vorher = rohAbfrage(file, orte_abfrage);
    ASSERT_EQ(vorher.size(),
              rohAbfrage(buildShareFolder() + QStringLiteral("data/") + db::OrteFile, orte_abfrage).size() - 60);
    const QByteArray heil = rt_inhalt(file);
    ASSERT_EQ(rt_blaetter(file, QStringLiteral("Ort"))[mitte].nr, beschaedigt.nr);

    const struct {
        const char* was;
        bool erste_seite;  // page 1 damaged behind the file header as well: the schema is the shipped one
    } faelle[] = {{"page 1 and a place leaf", true}, {"a place leaf", false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        db::closeAll();
        rt_ohne_Rettungskopien(dataFolder());
        QByteArray kaputt = heil;
        if (f.erste_seite) kaputt.replace(100, 4096 - 100, QByteArray(4096 - 100, '\x5a'));
        kaputt.replace(static_cast<qsizetype>(beschaedigt.nr - 1) * 4096, 4096, QByteArray(4096, '\0'));
        rt_schreibe(file, kaputt);

        const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        db::closeAll();
        const QStringList danach = rohAbfrage(file, orte_abfrage);
        EXPECT_EQ(danach.size(), vorher.size());
        EXPECT_TRUE(danach == vorher);
        for (const qint64 id : geloescht)
            EXPECT_TRUE(rohAbfrage(file, QStringLiteral("SELECT ID FROM Ort WHERE ID = %1").arg(id)).isEmpty()) << id;
        const QString zeile = r.deutsch.split(QLatin1Char('\n')).filter(QStringLiteral("  Ort: ")).value(0);
        EXPECT_TRUE(zeile.contains(
            QStringLiteral("%1 Zeilen aus der ausgelieferten Datei übernommen").arg(beschaedigt.ids.size())))
            << r.deutsch.toStdString();
    }
}

// ---- The ephemeris database -------------------------------------------------------------------

// The ephemeris database is shipped data as well: the rows of a garbled Chiron leaf come back from
// the shipped file, Chiron there is what it was, and the report says where the rows came from.
TEST_F(Rettung, TheRowsOfAGarbledChironLeafComeBackFromTheShippedFile) {
    useShippedProgramFolder();
    for (const QString& f : {db::HorosFile, db::OrteFile, db::EpheFile}) copyShippedData(f);
    const QString ephe = dataFolder() + db::EpheFile;
    constexpr double kJD = 2489599.5;
    // The leaf with the record before the date.
    const qint64 zeile =
        rohAbfrage(
            ephe,
            QStringLiteral("SELECT rowid FROM Chiron WHERE JD <= %1 ORDER BY JD DESC LIMIT 1").arg(kJD, 0, 'f', 1))
            .value(0)
            .toLongLong();
    ASSERT_GT(zeile, 0);
    RtBlatt blatt;
    for (const RtBlatt& b : rt_blaetter(ephe, QStringLiteral("Chiron")))
        if (std::find(b.ids.begin(), b.ids.end(), zeile) != b.ids.end()) blatt = b;
    ASSERT_GT(blatt.nr, 0);
    const QString chiron = QStringLiteral("SELECT * FROM Chiron ORDER BY JD");
    const QStringList vorher = rohAbfrage(ephe, chiron);

    MVMOD2::Sonderpunkte_Neustart();
    astro::Install_Sonderpunkt_Quellen();
    const auto laenge = [kJD] {
        double L = 0, R = 0, B = 0;
        MVMOD2::Calc_Chiron(kJD, L, R, B);
        return L;
    };
    ASSERT_TRUE(rt_oeffne_alle(dataFolder()));
    const double L = laenge();
    ASSERT_LT(L, 999);
    db::closeAll();

    QByteArray kaputt = rt_inhalt(ephe);
    QRandomGenerator zufall(13);
    for (qsizetype i = 0; i < 4096; ++i)
        kaputt[static_cast<qsizetype>(blatt.nr - 1) * 4096 + i] = static_cast<char>(zufall.bounded(256));
    rt_schreibe(ephe, kaputt);
    ASSERT_NE(rohAbfrage(ephe, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});

    const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    EXPECT_TRUE(r.deutsch.contains(ephe)) << r.deutsch.toStdString();
    EXPECT_TRUE(r.deutsch.contains(
        QStringLiteral("Chiron: %1 Zeilen aus der ausgelieferten Datei übernommen").arg(blatt.ids.size())))
        << r.deutsch.toStdString();
    EXPECT_TRUE(
        r.englisch.contains(QStringLiteral("Chiron: %1 rows taken from the shipped file").arg(blatt.ids.size())))
        << r.englisch.toStdString();
    // Nothing is lost, and the report does not say otherwise.
    EXPECT_TRUE(r.deutsch.contains(QStringLiteral("verloren ist nichts"))) << r.deutsch.toStdString();
    EXPECT_FALSE(r.deutsch.contains(QStringLiteral("nicht zu retten"))) << r.deutsch.toStdString();
    EXPECT_TRUE(r.englisch.contains(QStringLiteral("nothing is lost"))) << r.englisch.toStdString();
    EXPECT_NEAR(laenge(), L, 1e-9);
    db::closeAll();
    EXPECT_TRUE(rohAbfrage(ephe, chiron) == vorher);
    MVMOD2::Set_Chiron_Quelle(nullptr);
    MVMOD2::Set_Luzifer_Quelle(nullptr);
    MVMOD2::Sonderpunkte_Neustart();
}

// A table without row ids keeps its index page as its root (no other table claims it): a repair
// never reports success over its rows, which the copy does not take.
TEST_F(Rettung, ARepairNeverReportsSuccessOverATableWithoutRowIds) {
    const QString file = tabelle(400);
    rt_sql(file, QStringLiteral("CREATE TABLE Ohne (k TEXT PRIMARY KEY, v INTEGER) WITHOUT ROWID; WITH RECURSIVE "
                                "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) INSERT INTO Ohne "
                                "SELECT printf('k%04d', i), i FROM n"));
    const QString alle = QStringLiteral("SELECT k || v FROM Ohne ORDER BY k");
    const QStringList vorher = rohAbfrage(file, alle);
    ASSERT_EQ(vorher.size(), 300);
    QByteArray kaputt = rt_inhalt(file);
    const std::vector<RtBlatt> kreis = rt_blaetter(file, QStringLiteral("Kreis"));
    ASSERT_GT(kreis.size(), 2u);
    kaputt[static_cast<qsizetype>(kreis[1].nr - 1) * 4096] = '\x07';
    const RtLauf r = rette(kaputt);
    if (r.ok) {
        EXPECT_EQ(rohAbfrage(ziel, alle), vorher);
    }
}

// ---- Damage at a named page of a file's bytes (pages of 4096 bytes, page 1 never among them) --

// The table interior page that names page `kind` as its child, and the how-manieth; {0, 0} when
// none does.
std::pair<int, int> rt_eltern(const QByteArray& d, int kind) {
    for (int nr = 2; nr <= d.size() / 4096; ++nr) {
        if (static_cast<quint8>(d.at(rt_lage(nr))) != 0x05) continue;
        for (int k = 0; k <= rt_be16(d, rt_lage(nr) + 3); ++k)
            if (rt_be32(d, rt_kind(d, nr, k)) == static_cast<quint32>(kind)) return {nr, k};
    }
    return {0, 0};
}

// Puts page `nr` on the free list: one leaf more on its first trunk, one free page more in the
// header's count.
void rt_auf_Freiliste(QByteArray& d, int nr) {
    const qsizetype stamm = rt_lage(static_cast<int>(rt_be32(d, 32)));
    const quint32 n = rt_be32(d, stamm + 4);
    rt_setze32(d, stamm + 8 + 4 * n, static_cast<quint32>(nr));
    rt_setze32(d, stamm + 4, n + 1);
    rt_setze32(d, 36, rt_be32(d, 36) + 1);
}

// Drops the leaves of the free list that `weg` names from its trunks, and lowers the trunks'
// counts and the header's to match: the list holds together and names every page it counts.
void rt_von_Freiliste(QByteArray& d, const std::function<bool(int)>& weg) {
    quint32 entfernt = 0;
    for (quint32 stamm = rt_be32(d, 32); stamm != 0; stamm = rt_be32(d, rt_lage(static_cast<int>(stamm)))) {
        const qsizetype o = rt_lage(static_cast<int>(stamm));
        QList<quint32> bleibt;
        for (quint32 k = 0; k < rt_be32(d, o + 4); ++k)
            if (!weg(static_cast<int>(rt_be32(d, o + 8 + 4 * k)))) bleibt << rt_be32(d, o + 8 + 4 * k);
        entfernt += rt_be32(d, o + 4) - static_cast<quint32>(bleibt.size());
        for (qsizetype k = 0; k < bleibt.size(); ++k) rt_setze32(d, o + 8 + 4 * k, bleibt[k]);
        rt_setze32(d, o + 4, static_cast<quint32>(bleibt.size()));
    }
    rt_setze32(d, 36, rt_be32(d, 36) - entfernt);
}

// ---- Charts over many pages, judged table by table ---------------------------------------------

// The horoscope database with 240 charts (a Person row, twelve Planet rows, a Häuser row, six
// Aspekt rows and two Verteilung rows each), of which charts 41 to 100 are then deleted by a
// SQLite that leaves freed pages as they were. A repair is judged against the rows on the intact
// leaves of this file.
class RettungKarten : public Rettung {
protected:
    void SetUp() override {
        Rettung::SetUp();
        useShippedProgramFolder();
        for (const QString& f : {db::HorosFile, db::OrteFile, db::EpheFile}) copyShippedData(f);
        horos = dataFolder() + db::HorosFile;
        shipped = buildShareFolder() + QStringLiteral("data/") + db::HorosFile;
        const QStringList vorher{
            QStringLiteral("BEGIN"),
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 240) "
                           "INSERT INTO Person (id, Typ_ID, Name, Tag, Monat, Jahr, zeit, Ort_ID, Ort_Name, "
                           "Ort_Land, Ordner_ID) SELECT i, 1, printf('Karte %04d ', i) || hex(zeroblob(40)), "
                           "1 + i % 28, 1 + i % 12, 1900 + i, '12:00:00', 0, 'München', 'Deutschland', 1 FROM n"),
            QStringLiteral("INSERT INTO Planet (Person_ID, Planet_ID, Länge, Speed, Haus) SELECT p.id, k.i, "
                           "(p.id * 7.31 + k.i * 29.7) % 360, 0.5 + k.i / 10.0, 1 + k.i % 12 FROM Person p, "
                           "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12) "
                           "SELECT i FROM n) k"),
            QStringLiteral("INSERT INTO Häuser (Person_ID, Häusersystem_ID, H_1, H_2, H_3, H_10, H_11, H_12) "
                           "SELECT id, 1, id % 360, 30.5, 61.25, 270.125, 300.5, 330.75 FROM Person"),
            QStringLiteral("INSERT INTO Aspekt (RefNo, Person_ID, Planet1_ID, Planet2_ID, Aspekt_ID, Orbis, "
                           "Applikativ) SELECT 0, p.id, k.i, k.i + 1, 1 + k.i % 5, k.i * 10, k.i % 2 FROM Person p, "
                           "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6) "
                           "SELECT i FROM n) k"),
            QStringLiteral("INSERT INTO Verteilung (Person_ID, Verteilung_Typ_ID, Feuer, Erde, Luft, Wasser, "
                           "Kardinal, Fix, Veränderlich, Yang, Yin, Quadrant_1, Quadrant_2, Quadrant_3, Quadrant_4) "
                           "SELECT p.id, k.i, p.id % 7 + 0.5, 2.25, 3.5, k.i + 0.75, 4.5, 1.25, 2.5, 6.5, 3.75, "
                           "p.id % 5 + 0.25, 1.5, 2.75, 3.25 FROM Person p, (SELECT 1 AS i UNION ALL SELECT 2) k"),
            QStringLiteral("COMMIT")};
        rt_sql(horos, QStringLiteral("PRAGMA secure_delete = OFF; ") + vorher.join(QStringLiteral("; ")));
        person_blaetter = rt_blaetter(horos, QStringLiteral("Person"));
        loesche(41, 100);
        tabellen = rohAbfrage(shipped, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                                                      "NOT LIKE 'sqlite%' ORDER BY name"));
        for (const QString& n : tabellen) {
            QStringList werte{QStringLiteral("rowid")};
            for (const QString& c :
                 rohAbfrage(shipped, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(n)))
                werte << QStringLiteral("quote(\"%1\")").arg(c);
            abfragen[n] = QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid")
                              .arg(werte.join(QStringLiteral(" || '|' || ")), n)
                              .toUtf8();
        }
        merke_heil();
    }

    // Deletes the charts von to bis with all their rows, as the program does, by a SQLite that
    // leaves freed pages as they were: all at once, or (`einzeln`) chart by chart in a mixed order,
    // as a user deletes them, which leaves more rows of deleted charts on the freed pages (a leaf
    // freed while it still holds rows of charts deleted later).
    void loesche(int von, int bis, bool einzeln = false) {
        QList<QPair<int, int>> schritte{{von, bis}};
        if (einzeln) {
            schritte.clear();
            for (int i = von; i <= bis; ++i) schritte << QPair<int, int>{i, i};
            QRandomGenerator zufall(1703);
            std::shuffle(schritte.begin(), schritte.end(), zufall);
        }
        QStringList sql{QStringLiteral("PRAGMA secure_delete = OFF"), QStringLiteral("BEGIN")};
        for (const auto& [a, b] : schritte) {
            for (const char* t : {"Aspekt", "Planet", "Häuser", "Verteilung"})
                sql << QStringLiteral("DELETE FROM \"%1\" WHERE Person_ID BETWEEN %2 AND %3")
                           .arg(QString::fromUtf8(t))
                           .arg(a)
                           .arg(b);
            sql << QStringLiteral("DELETE FROM Person WHERE id BETWEEN %1 AND %2").arg(a).arg(b);
        }
        sql << QStringLiteral("COMMIT");
        rt_sql(horos, sql.join(QStringLiteral("; ")));
    }
    // The file as it is now is the undamaged one the repairs are judged against.
    void merke_heil() {
        heil = rt_inhalt(horos);
        original = tempPath(QStringLiteral("original.db"));
        rt_schreibe(original, heil);
        vorher_live = inhalt(horos);
    }

    // Each of the program's tables' rows: row id and the quoted values, read on one connection.
    std::map<QString, QStringList> inhalt(const QString& file) const {
        std::map<QString, QStringList> t;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
            for (const auto& [n, sql] : abfragen) {
                QStringList& zeilen = t[n];
                sqlite3_stmt* s = nullptr;
                if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) == SQLITE_OK)
                    while (sqlite3_step(s) == SQLITE_ROW)
                        zeilen << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
                sqlite3_finalize(s);
            }
        sqlite3_close_v2(db);
        return t;
    }

    // The repaired file holds every live row of the leaves that are whole (not among `kaputt`)
    // in its own table, and no row that was not live there: none of another table, no deleted
    // chart; but where the report `r` says that a settings table took rows from the shipped file,
    // those.
    void beurteile(const QString& neu, const QSet<int>& kaputt = {}, const wartung::Ergebnis* r = nullptr) const {
        const std::map<QString, QStringList> nachher = inhalt(neu), ausgeliefert = inhalt(shipped);
        for (const QString& n : tabellen) {
            SCOPED_TRACE(n.toStdString());
            QSet<qint64> verloren;
            if (!kaputt.isEmpty())
                for (const RtBlatt& b : rt_blaetter(original, n))
                    if (kaputt.contains(b.nr)) verloren.unite(QSet<qint64>(b.ids.begin(), b.ids.end()));
            const QStringList& soll = vorher_live.at(n);
            const QSet<QString> alle(soll.begin(), soll.end());
            const QStringList& ist = nachher.at(n);
            const QSet<QString> da(ist.begin(), ist.end());
            QStringList fehlt, fremd;
            for (const QString& z : soll)
                if (!da.contains(z) && !verloren.contains(z.section(QLatin1Char('|'), 0, 0).toLongLong())) fehlt << z;
            QSet<QString> vorlage;
            if (r && r->englisch.contains(QStringLiteral("\n  %1: ").arg(n)) &&
                r->englisch.contains(QStringLiteral("rows taken from the shipped file")))
                for (const QString& z : ausgeliefert.at(n)) vorlage << z.section(QLatin1Char('|'), 1);
            for (const QString& z : ist)
                if (!alle.contains(z) && !vorlage.contains(z.section(QLatin1Char('|'), 1))) fremd << z;
            EXPECT_EQ(fehlt.size(), 0) << fehlt.value(0).toStdString();
            EXPECT_EQ(fremd.size(), 0) << fremd.value(0).toStdString();
        }
    }
    // Every row of the intact leaves (not among `kaputt`) is in its own table or, labelled with that
    // table among those it may be of, in lost_and_found with its values; no table holds a row it
    // did not hold (but a settings table the repair left short, where the report says so, the
    // shipped file's rows it lacked); and the report names every table that lacks a row it held,
    // and then never says that all of the file's content was copied.
    void daheim_oder_abseits(const wartung::Ergebnis& r, const QSet<int>& kaputt = {}) const {
        const std::map<QString, QStringList> nachher = inhalt(horos), ausgeliefert = inhalt(shipped);
        for (const QString& n : tabellen) {
            SCOPED_TRACE(n.toStdString());
            QSet<qint64> zerstoert;
            for (const RtBlatt& b : rt_blaetter(original, n))
                if (kaputt.contains(b.nr)) zerstoert.unite(QSet<qint64>(b.ids.begin(), b.ids.end()));
            // The rows kept apart that may be this table's, as inhalt() reads its rows.
            const QStringList abseits = Fundzeilen(original, horos, n);
            const QStringList& soll = vorher_live.at(n);
            const QSet<QString> alle(soll.begin(), soll.end()), da(nachher.at(n).begin(), nachher.at(n).end()),
                beiseite(abseits.begin(), abseits.end());
            QStringList verloren, fremd;
            bool fehlt = false;
            for (const QString& z : soll) {
                if (da.contains(z)) continue;
                fehlt = true;
                if (!beiseite.contains(z) && !zerstoert.contains(z.section(QLatin1Char('|'), 0, 0).toLongLong()))
                    verloren << z;
            }
            QSet<QString> vorlage;
            if (r.englisch.contains(QStringLiteral("\n  %1: ").arg(n)) &&
                r.englisch.contains(QStringLiteral("rows taken from the shipped file")))
                for (const QString& z : ausgeliefert.at(n)) vorlage << z.section(QLatin1Char('|'), 1);
            for (const QString& z : nachher.at(n))
                if (!alle.contains(z) && !vorlage.contains(z.section(QLatin1Char('|'), 1))) fremd << z;
            EXPECT_EQ(verloren.size(), 0) << verloren.value(0).toStdString();
            EXPECT_EQ(fremd.size(), 0) << fremd.value(0).toStdString();
            if (fehlt) {
                EXPECT_TRUE(r.englisch.contains(QStringLiteral("\n  %1: ").arg(n))) << r.englisch.toStdString();
                EXPECT_FALSE(r.englisch.contains(QStringLiteral("all of its content"))) << r.englisch.toStdString();
            }
        }
    }
    // The root page of a table or index in the undamaged file.
    int wurzel(const QString& name) const {
        return rohAbfrage(original, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(name))
            .value(0)
            .toInt();
    }
    static void ueberschreibe(QByteArray& d, int seite, char mit = '\xa5') {
        d.replace(static_cast<qsizetype>(seite - 1) * 4096, 4096, QByteArray(4096, mit));
    }
    // The horoscope file written as `kaputt` (no rescue copy of an earlier repair beside it), and
    // the folder repaired.
    wartung::Ergebnis repariere_Datei(const QByteArray& kaputt) const {
        db::closeAll();
        rt_ohne_Rettungskopien(dataFolder());
        rt_schreibe(horos, kaputt);
        const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
        db::closeAll();
        return r;
    }

    QString horos, shipped, original;  // the undamaged file beside the data folder
    QStringList tabellen;
    std::map<QString, QByteArray> abfragen;  // each table's rows as inhalt() reads them
    QByteArray heil;
    std::vector<RtBlatt> person_blaetter;
    std::map<QString, QStringList> vorher_live;
};

// One bent field of a program table's schema row, or a random byte of its schema page, costs no
// row and moves none into another table: a bent row stands for itself (the others on its page
// stay), the program's table finds its root from its pages, and a root that another table
// claims or whose rows do not fit is not believed.
TEST_F(RettungKarten, EachBentFieldOfEachProgramTablesSchemaRowKeepsEveryRowInItsOwnTable) {
    const int planet = wurzel(QStringLiteral("Planet")), person = wurzel(QStringLiteral("Person"));
    QRandomGenerator zufall(72);
    int faelle = 0;
    for (const QString& t : tabellen) {
        const QByteArray name = t.toUtf8();
        const qsizetype zeile = heil.indexOf(QByteArray("table") + name + name);
        ASSERT_GT(zeile, 0) << name.constData();
        const qsizetype wurzel_lage = zeile + 5 + 2 * name.size();
        const qsizetype sql = wurzel_lage + 1;
        ASSERT_EQ(heil.mid(sql, 13), QByteArray("CREATE TABLE ")) << name.constData();
        const qsizetype seite = zeile / 4096;
        const struct {
            const char* feld;
            qsizetype lage;
            char mit;  // 0: one bit flipped
        } feld[] = {
            {"type", zeile + 4, 0},
            {"name", zeile + 6, 0},
            {"table name", zeile + 5 + name.size() + 1, 0},
            // Another table's root: Planet's, or Person's for Planet.
            {"root page", wurzel_lage, static_cast<char>(t == QLatin1String("Planet") ? person : planet)},
            {"the name its text makes", sql + 15, 0},
            {"a column of its text", sql + 40, 0},
            {"a random byte of its page", seite * 4096 + static_cast<qsizetype>(zufall.bounded(4096)),
             static_cast<char>(zufall.bounded(256))},
        };
        for (const auto& f : feld) {
            SCOPED_TRACE((t + QStringLiteral(": ") + QString::fromUtf8(f.feld)).toStdString());
            QByteArray kaputt = heil;
            kaputt[f.lage] = f.mit ? f.mit : static_cast<char>(kaputt[f.lage] ^ 1);
            if (kaputt == heil) continue;
            ++faelle;
            const RtLauf r = rette(kaputt, shipped);
            ASSERT_TRUE(r.ok) << r.fehler.toStdString();
            beurteile(ziel);
        }
    }
    EXPECT_GT(faelle, 200);
}

// "table" spelt "tablf" in Person's schema row: the other rows on that page keep their tables
// (Version, Ordner), Person finds its root from its pages, and the program opens the repaired
// file, loads every chart and saves a new one.
TEST_F(RettungKarten, ABentSchemaRowLosesNoChart) {
    QByteArray kaputt = heil;
    kaputt[heil.indexOf("tablePersonPerson") + 4] = 'f';
    rt_schreibe(horos, kaputt);
    const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    beurteile(horos);
    ASSERT_TRUE(rt_oeffne_alle(dataFolder()));
    const DBService2::Migrationsergebnis m = DBService2::Migrate_DB();
    EXPECT_TRUE(m.ok) << m.englisch.toStdString();
    const QStringList ids = rohAbfrage(horos, QStringLiteral("SELECT id FROM Person WHERE Name LIKE 'Karte%'"));
    EXPECT_EQ(ids.size(), 180);
    for (const QString& id : ids) {
        clHoroskop h;
        EXPECT_EQ(h.Load_Horoskop(id.toLong()), 1) << id.toStdString();
        EXPECT_EQ(h.id(), id.toLong());
    }
    EXPECT_GT(Muenchen_Horoskop(QStringLiteral("Neu"), 1, 2, 3, 1970, QTime(9, 0), 0, 1), 240);
    db::closeAll();
}

// The one row of table Version unreadable: the cell pointer of its page bent into the page's
// empty space (SQLite reads the row as NULLs), or its page overwritten. The repair takes the
// version from what the tables show (the steps of the migration whose tables, columns and rows
// the file has: an older file's own version), says so in the language of each text, and goes
// on; every chart stays, and the migration takes the file to the current version.
TEST_F(RettungKarten, AnUnreadableVersionIsTakenFromTheTablesAndTheRepairGoesOn) {
    const struct {
        const char* was;
        int minor;  // the file's version 2.minor; 10: as shipped, which the tables show as 2.7
        bool ueberschrieben;
    } faelle[] = {
        {"a bent cell pointer, version 2.10", 10, false}, {"a bent cell pointer, version 2.0", 0, false},
        {"a bent cell pointer, version 2.3", 3, false},   {"a bent cell pointer, version 2.6", 6, false},
        {"the page overwritten, version 2.10", 10, true},
    };
    const int version = wurzel(QStringLiteral("Version"));
    ASSERT_GT(version, 1);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        db::closeAll();
        rt_ohne_Rettungskopien(dataFolder());
        rt_schreibe(horos, heil);
        if (f.minor < 10) Alte_Horoskopversion(horos, f.minor);
        const std::map<QString, QStringList> vorher = inhalt(horos);
        QByteArray kaputt = rt_inhalt(horos);
        if (f.ueberschrieben) {
            ueberschreibe(kaputt, version);
        } else {
            const qsizetype o = static_cast<qsizetype>(version - 1) * 4096;
            ASSERT_EQ(kaputt.at(o), '\x0d');
            ASSERT_EQ(kaputt.at(o + 4), '\x01');
            kaputt[o + 8] = 0;
            kaputt[o + 9] = 16;
        }
        rt_schreibe(horos, kaputt);
        if (!f.ueberschrieben) {
            ASSERT_EQ(rohAbfrage(horos, QStringLiteral("SELECT typeof(Version_major) || typeof(version_minor) FROM "
                                                       "Version")),
                      QStringList{"nullnull"});
        }

        const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
        ASSERT_TRUE(r.ok) << r.text(false).toStdString();
        db::closeAll();
        const int gezeigt = std::min(f.minor, 7);
        EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT Version_major || '.' || version_minor FROM Version")),
                  QStringList{QStringLiteral("2.%1").arg(gezeigt)});
        const QString nummer = QStringLiteral("2.%1").arg(gezeigt);
        EXPECT_TRUE(r.deutsch.contains(QStringLiteral("Versionsangabe")) && r.deutsch.contains(nummer))
            << r.deutsch.toStdString();
        EXPECT_TRUE(r.englisch.contains(QStringLiteral("version")) && r.englisch.contains(nummer))
            << r.englisch.toStdString();
        // The row read there was no row of the file's: not all of its content came along.
        EXPECT_FALSE(r.deutsch.contains(QStringLiteral("ganzer Inhalt"))) << r.deutsch.toStdString();
        EXPECT_FALSE(r.englisch.contains(QStringLiteral("all of its content"))) << r.englisch.toStdString();
        for (const char* wort : {" the ", " of ", " was ", "version in"})
            EXPECT_FALSE(r.deutsch.contains(QString::fromUtf8(wort))) << wort << "\n" << r.deutsch.toStdString();
        for (const char* wort : {" der ", " die ", " ist ", " wurde"})
            EXPECT_FALSE(r.englisch.contains(QString::fromUtf8(wort))) << wort << "\n" << r.englisch.toStdString();
        const std::map<QString, QStringList> nachher = inhalt(horos);
        for (const auto& [tabelle, zeilen] : vorher) {
            if (tabelle == QLatin1String("Version")) continue;
            EXPECT_EQ(nachher.at(tabelle), zeilen) << tabelle.toStdString();
        }

        ASSERT_TRUE(rt_oeffne_alle(dataFolder()));
        const DBService2::Migrationsergebnis m = DBService2::Migrate_DB();
        EXPECT_TRUE(m.ok) << m.englisch.toStdString();
        EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT Version_major || '.' || version_minor FROM Version")),
                  QStringList{"2.10"});
        // The steps the file's version lacked have run: the folder of temporary charts, the kinds
        // PUZ and HOR, the English names.
        EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM Ordner WHERE id = 9999")), QStringList{"1"});
        EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM C_Horoskop_Arten_Def WHERE id IN (14, 15)")),
                  QStringList{"2"});
        EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT Name_en FROM C_Aspekte WHERE Name_kurz = 'KON'")),
                  QStringList{"Conjunction"});
        EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM Person")), QStringList{"180"});
        clHoroskop h;
        EXPECT_EQ(h.Load_Horoskop(240), 1);
        EXPECT_GT(Muenchen_Horoskop(QStringLiteral("Neu"), 1, 2, 3, 1970, QTime(9, 0), 0, 1), 240);
    }
    db::closeAll();
}

// Rows of unknown status (their tree broken, the free list not to be trusted) come back into
// their table when another of the program's chart tables holds the same chart in an intact tree:
// Person rows by their Planet and Häuser rows, Aspekt rows by their Person row. Deleted charts
// have no such rows and never come back; the rest goes to lost_and_found.
TEST_F(RettungKarten, RowsOfUnknownStatusComeBackWhenAnotherTableVouchesForTheirChart) {
    const auto be32 = [this](qsizetype i) {
        return (quint32(quint8(heil.at(i))) << 24) | (quint32(quint8(heil.at(i + 1))) << 16) |
               (quint32(quint8(heil.at(i + 2))) << 8) | quint8(heil.at(i + 3));
    };
    const int stamm = static_cast<int>(be32(32));
    ASSERT_GT(stamm, 1);
    const int person = wurzel(QStringLiteral("Person")), aspekt = wurzel(QStringLiteral("Aspekt"));
    const QList<int> person_indexe{wurzel(QStringLiteral("Person_Typ_Name")), wurzel(QStringLiteral("Person_Ordner"))};
    const QList<int> aspekt_indexe{wurzel(QStringLiteral("Aspekt_Person")), wurzel(QStringLiteral("Aspekt_Planeten")),
                                   wurzel(QStringLiteral("Aspekt_Planet1_Person"))};
    const int haelfte = static_cast<int>(heil.size() / 4096 / 2);
    const struct {
        const char* was;
        QList<int> seiten;  // garbled
        bool kopf;          // the free list's fields of the header zeroed
        bool halb = false;  // the file cut at half its length
    } faelle[] = {
        {"the free-list head zeroed, Person's root and indexes garbled", QList<int>{person} + person_indexe, true},
        {"the free list's trunk, Person's root and indexes garbled", QList<int>{stamm, person} + person_indexe, false},
        {"the free-list head zeroed, Aspekt's root and indexes garbled", QList<int>{aspekt} + aspekt_indexe, true},
        {"the file cut at half its length", {}, false, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        QByteArray kaputt = heil;
        QSet<int> verloren(f.seiten.begin(), f.seiten.end());
        for (const int s : f.seiten) ueberschreibe(kaputt, s);
        if (f.kopf) kaputt.replace(32, 8, QByteArray(8, '\0'));
        if (f.halb) {
            kaputt.truncate(static_cast<qsizetype>(haelfte) * 4096);
            for (int s = haelfte + 1; s <= heil.size() / 4096; ++s) verloren << s;
        }
        const RtLauf r = rette(kaputt, shipped);
        ASSERT_TRUE(r.ok) << r.fehler.toStdString();
        beurteile(ziel, verloren);
    }
}

// A whole free list (its chain and count) whose trunk names a live Person leaf, Person's root
// garbled: the leaf's charts stay live, vouched for by Person's whole indexes or, with these
// garbled too, by their Planet rows; the free list is then not believed, and the deleted charts
// of the freed leaf it no longer names do not come back.
TEST_F(RettungKarten, AFreeListThatNamesALiveLeafFreesNoneOfItsCharts) {
    const auto be32 = [](const QByteArray& d, qsizetype i) {
        return (quint32(quint8(d.at(i))) << 24) | (quint32(quint8(d.at(i + 1))) << 16) |
               (quint32(quint8(d.at(i + 2))) << 8) | quint8(d.at(i + 3));
    };
    // A live leaf of Person, and where the trunk names a freed leaf, Person's if there is one.
    int lebendes = 0;
    for (const RtBlatt& b : rt_blaetter(original, QStringLiteral("Person")))
        if (!b.ids.empty() && b.ids.front() > 100) lebendes = b.nr;
    ASSERT_GT(lebendes, 0);
    QSet<int> alte_person_blaetter;
    for (const RtBlatt& b : person_blaetter) alte_person_blaetter << b.nr;
    const qsizetype stamm = (static_cast<qsizetype>(be32(heil, 32)) - 1) * 4096;
    ASSERT_GT(stamm, 0);
    ASSERT_GT(be32(heil, stamm + 4), 0u);
    qsizetype eintrag = stamm + 8;
    for (quint32 k = 0; k < be32(heil, stamm + 4); ++k)
        if (alte_person_blaetter.contains(static_cast<int>(be32(heil, stamm + 8 + 4 * k)))) eintrag = stamm + 8 + 4 * k;
    QByteArray d = heil;
    for (int i = 0; i < 4; ++i) d[eintrag + i] = static_cast<char>((lebendes >> (24 - 8 * i)) & 0xff);
    ueberschreibe(d, wurzel(QStringLiteral("Person")));
    for (const bool indexe : {false, true}) {
        SCOPED_TRACE(indexe ? "Person's indexes garbled" : "Person's indexes whole");
        QByteArray kaputt = d;
        if (indexe)
            for (const char* i : {"Person_Typ_Name", "Person_Ordner"})
                ueberschreibe(kaputt, wurzel(QString::fromUtf8(i)));
        const RtLauf r = rette(kaputt, shipped);
        ASSERT_TRUE(r.ok) << r.fehler.toStdString();
        beurteile(ziel, {wurzel(QStringLiteral("Person"))});
    }
}

// 2,440 charts of which 2,000 are deleted by a SQLite that leaves freed pages as they were; the
// free list stays whole in its chain and count, but its entry that names a freed Person leaf
// names a live one instead, and the roots of Person and of both its indexes are garbled. With
// nothing to vouch for a chart (no Planet rows), the pages cannot tell the live leaf the list
// names from a freed one, nor the freed leaf that fell off the list from a live one cut off its
// tree: their rows go into lost_and_found, none is dropped, no deleted chart is live again, and
// the report counts what Person and lost_and_found hold. Where Planet rows vouch for the live
// charts (the program's own charts), every one of them stays in Person.
TEST_F(Rettung, AFreeListNamingALiveLeafUnderADamagedTreeDropsNoChartAndRevivesNone) {
    const auto be32 = [](const QByteArray& d, qsizetype i) {
        return (quint32(quint8(d.at(i))) << 24) | (quint32(quint8(d.at(i + 1))) << 16) |
               (quint32(quint8(d.at(i + 2))) << 8) | quint8(d.at(i + 3));
    };
    for (const bool planeten : {false, true}) {
        SCOPED_TRACE(planeten ? "with Planet rows" : "without Planet rows");
        useShippedProgramFolder();
        for (const QString& f : {db::HorosFile, db::OrteFile, db::EpheFile}) copyShippedData(f);
        rt_ohne_Rettungskopien(dataFolder());
        const QString horos = dataFolder() + db::HorosFile;
        QString sql = QStringLiteral(
            "PRAGMA secure_delete = OFF; BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
            "WHERE i < 2440) INSERT INTO Person (id, Typ_ID, Name, Tag, Monat, Jahr, zeit, Ort_ID, Ort_Name, "
            "Ort_Land, Ordner_ID) SELECT i, 1, printf('Karte %04d ', i) || hex(zeroblob(100)), 1 + i % 28, "
            "1 + i % 12, 1900 + i % 100, '12:00:00', 0, 'München', 'Deutschland', 1 FROM n; ");
        if (planeten)
            sql += QStringLiteral(
                "INSERT INTO Planet (Person_ID, Planet_ID, Länge, Speed, Haus) SELECT p.id, k.i, (p.id * 7.31 + "
                "k.i * 29.7) % 360, 0.5, 1 + k.i % 12 FROM Person p, (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                "SELECT i + 1 FROM n WHERE i < 12) SELECT i FROM n) k; ");
        sql += QStringLiteral(
            "COMMIT; BEGIN; DELETE FROM Planet WHERE Person_ID % 11 NOT IN (0, 5); DELETE FROM Person WHERE id % 11 "
            "NOT IN (0, 5); COMMIT");
        rt_sql(horos, sql);
        const QString original = tempPath(QStringLiteral("original.db"));
        const QByteArray heil = rt_inhalt(horos);
        rt_schreibe(original, heil);
        QSet<qint64> live;
        for (const QString& id : rohAbfrage(original, QStringLiteral("SELECT id FROM Person"))) live << id.toLongLong();
        ASSERT_EQ(live.size(), 443);
        const auto wurzel = [&original](const char* name) {
            return rohAbfrage(original, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'")
                                            .arg(QString::fromUtf8(name)))
                .value(0)
                .toInt();
        };
        // The live Person leaf with the most charts, and the trunk's first entry that names a freed
        // leaf with Person rows on it.
        RtBlatt lebendes;
        for (const RtBlatt& b : rt_blaetter(original, QStringLiteral("Person")))
            if (b.ids.size() > lebendes.ids.size()) lebendes = b;
        ASSERT_GE(lebendes.ids.size(), 10u);
        const db::SqliteSeiten seiten(heil);
        const qsizetype stamm = (static_cast<qsizetype>(be32(heil, 32)) - 1) * 4096;
        ASSERT_GT(stamm, 0);
        qsizetype eintrag = 0;
        QSet<qint64> abgefallen;  // the deleted charts on the freed leaf that falls off the list
        for (quint32 k = 0; k < be32(heil, stamm + 4) && eintrag == 0; ++k)
            for (const auto& z : seiten.zeilen(be32(heil, stamm + 8 + 4 * k)))
                if (z.werte.size() == 13 && z.werte[2].b.startsWith("Karte") && !live.contains(z.rowid)) {
                    eintrag = stamm + 8 + 4 * k;
                    abgefallen << z.rowid;
                }
        ASSERT_GT(eintrag, 0);
        QByteArray kaputt = heil;
        for (int i = 0; i < 4; ++i) kaputt[eintrag + i] = static_cast<char>((lebendes.nr >> (24 - 8 * i)) & 0xff);
        for (const char* w : {"Person", "Person_Typ_Name", "Person_Ordner"})
            kaputt.replace(static_cast<qsizetype>(wurzel(w) - 1) * 4096, 4096, QByteArray(4096, '\xa5'));
        rt_schreibe(horos, kaputt);

        const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
        db::closeAll();
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        QSet<qint64> person, funde;
        for (const QString& id : rohAbfrage(horos, QStringLiteral("SELECT id FROM Person"))) person << id.toLongLong();
        for (const QString& id :
             rohAbfrage(horos, QStringLiteral("SELECT Zeile FROM lost_and_found WHERE Tabelle = 'Person'")))
            funde << id.toLongLong();
        for (const qint64 id : person) EXPECT_TRUE(live.contains(id)) << "deleted chart " << id << " is live again";
        for (const qint64 id : live) EXPECT_TRUE(person.contains(id) || funde.contains(id)) << "chart " << id;
        for (const qint64 id : abgefallen) EXPECT_TRUE(funde.contains(id)) << "deleted chart " << id;
        if (planeten) {
            EXPECT_EQ(person, live);
        } else {
            for (const qint64 id : lebendes.ids) EXPECT_TRUE(funde.contains(id)) << "chart " << id;
        }
        // The report's counts: the charts in Person, the rows in lost_and_found, and together
        // every chart of the undamaged file.
        const int n_funde = rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM lost_and_found")).value(0).toInt();
        EXPECT_TRUE(
            r.englisch.contains(QStringLiteral("Person: an unknown number of rows (%1 saved)").arg(person.size())))
            << r.englisch.toStdString();
        EXPECT_TRUE(r.englisch.contains(QStringLiteral("lost_and_found: %1 rows of unknown status").arg(n_funde)))
            << r.englisch.toStdString();
        EXPECT_EQ((person + (funde & live)).size(), live.size());
    }
}

// A cell's bytes bent on a leaf the repair reads from the pages leave chart 150 with its place
// begun with a line break: found neither by its number (0) nor by its name, it does not open. The
// repair keeps it as it was read and names it, with every other chart the program cannot open (a
// kind the file has not, a combin without coordinates, a place name no place has, also where it
// holds a wildcard), and no chart that opens (a place found by its number, or by its name in
// another case; the kinds that need no place). The program's own load agrees on every chart.
// Cancelled at any beat, the repair leaves the damaged file exactly as it was.
TEST_F(RettungKarten, TheReportNamesEveryChartItKeptThatDoesNotOpenAndNoOther) {
    rt_sql(horos, QStringLiteral(
                      "INSERT INTO Person (id, Typ_ID, Name, Tag, Monat, Jahr, zeit, Ort_ID, Ort_Name, Ort_Land, "
                      "Ordner_ID) VALUES (241, 99, 'Art fehlt', 1, 1, 1950, '12:00:00', 11635, 'München', "
                      "'Deutschland', 1), (242, 4, 'Combin ohne Koordinaten', 1, 1, 1950, '12:00:00', 0, 'München', "
                      "'Deutschland', 1), (243, 4, 'Combin', 1, 1, 1950, '12:00:00', 0, '48N08;11E35', '', 1), (244, "
                      "10, 'Direktion', 1, 1, 1950, '12:00:00', 0, 'Nirgendwo', 'Deutschland', 1), (245, 1, "
                      "'Kleinschreibung', 1, 1, 1950, '12:00:00', 0, 'münchen', 'deutschland', 1), (246, 1, 'Nummer', "
                      "1, 1, 1950, '12:00:00', 11635, 'Xyz', 'Deutschland', 1), (247, 1, 'Nirgendwo', 1, 1, 1950, "
                      "'12:00:00', 0, 'München%', 'Deutschland', 1), (248, 1, 'Stern', 1, 1, 1950, '12:00:00', 0, "
                      "'Münch*', 'Deutschland', 1)"));
    QByteArray kaputt = rt_inhalt(horos);
    // Chart 150's place on its Person leaf.
    qsizetype ort = -1;
    for (const RtBlatt& b : rt_blaetter(horos, QStringLiteral("Person")))
        if (std::find(b.ids.begin(), b.ids.end(), 150) != b.ids.end())
            ort = kaputt.indexOf(QStringLiteral("München").toUtf8(),
                                 kaputt.indexOf("Karte 0150 ", static_cast<qsizetype>(b.nr - 1) * 4096));
    ASSERT_GT(ort, 0);
    kaputt[ort] = '\n';
    const int person = static_cast<int>(
        rohAbfrage(horos, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Person'")).value(0).toInt());
    ueberschreibe(kaputt, person);
    const QSet<qint64> unoeffenbar{150, 241, 242, 247, 248};

    // A whole run, its beats counted: the last while the new file is written and checked (it
    // replaces the damaged one after). kNachErsatz cancels at the first beat after the repaired
    // file took the damaged one's place: how many beats come before that depends on the machine's
    // load, so that cancel is asked for by what happened, not by a count.
    constexpr int kNachErsatz = -1;
    const QString rep = horos + QStringLiteral(".rep");
    int schlaege = 0, letzter = 0;
    const auto repariere = [&](int abbruch) {
        db::closeAll();
        rt_ohne_Rettungskopien(dataFolder());
        rt_schreibe(horos, kaputt);
        schlaege = 0;
        wartung::Setze_Lebenszeichen([&] {
            if (QFileInfo::exists(rep)) letzter = schlaege + 1;
            ++schlaege;
            if (abbruch == kNachErsatz) return !(QFileInfo::exists(horos) && rt_inhalt(horos) != kaputt);
            return schlaege != abbruch;
        });
        const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
        wartung::Setze_Lebenszeichen({});
        return r;
    };
    const wartung::Ergebnis r = repariere(0);
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    ASSERT_GT(letzter, 30);
    EXPECT_TRUE(r.deutsch.contains(
        QStringLiteral("Diese Horoskope der Horoskop-Datenbank %1 lassen sich nicht öffnen. Sie wurden so übernommen, "
                       "wie sie gelesen wurden, damit Sie sie korrigieren oder löschen können:\n  RAD „Karte 0150 ")
            .arg(horos)))
        << r.deutsch.toStdString();
    for (const QString& zeile :
         {QStringLiteral("(Nr. 150): Ort „⏎ünchen“, Deutschland nicht gefunden"),
          QStringLiteral("? „Art fehlt“ (Nr. 241): Horoskopart 99 unbekannt"),
          QStringLiteral("COM „Combin ohne Koordinaten“ (Nr. 242): Ort ohne Koordinaten"),
          QStringLiteral("RAD „Nirgendwo“ (Nr. 247): Ort „München%“, Deutschland nicht gefunden"),
          QStringLiteral("RAD „Stern“ (Nr. 248): Ort „Münch*“, Deutschland nicht gefunden")})
        EXPECT_TRUE(r.deutsch.contains(zeile)) << zeile.toStdString() << "\n" << r.deutsch.toStdString();
    EXPECT_TRUE(r.englisch.contains(QStringLiteral("\"Art fehlt\" (no. 241): chart kind 99 unknown")))
        << r.englisch.toStdString();
    // Kept as it was read.
    EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT Ort_Name FROM Person WHERE id = 150")),
              QStringList{QStringLiteral("\nünchen")});
    Config_Horoskopart.Reset();
    QSet<qint64> laedt_nicht;
    for (const QString& id : rohAbfrage(horos, QStringLiteral("SELECT id FROM Person"))) {
        clHoroskop h;
        if (h.Load_Horoskop(id.toLong()) != 1) laedt_nicht << id.toLongLong();
    }
    EXPECT_EQ(laedt_nicht, unoeffenbar);
    std::vector<wartung::Unoeffenbar> liste;
    QString fehler;
    ASSERT_TRUE(wartung::Unoeffenbare_Horoskope(horos, dataFolder() + db::OrteFile, liste, &fehler))
        << fehler.toStdString();
    QSet<qint64> genannt;
    for (const wartung::Unoeffenbar& u : liste) genannt << u.id;
    EXPECT_EQ(genannt, unoeffenbar);

    // Cancelled at each of the last beats of the new file's writing and checks, and at beats
    // spread over the rest: the database being repaired stays as it was and its work file goes;
    // the horoscope database is either that or repaired with its report. (The beats a helper
    // thread gives while a step waits for it vary by a few from run to run.)
    const int alle = schlaege;
    QList<int> abbrueche;
    for (int k = 1; k <= alle; k += std::max(1, alle / 30)) abbrueche << k;
    for (int k = letzter - 30; k <= letzter + 2; ++k) abbrueche << k;
    abbrueche << kNachErsatz;
    QSet<bool> unveraendert;
    for (const int abbruch : abbrueche) {
        SCOPED_TRACE(abbruch);
        const wartung::Ergebnis c = repariere(abbruch);
        ASSERT_FALSE(QFileInfo::exists(rep));
        if (c.deutsch.contains(QStringLiteral("Die Horoskop-Datenbank %1 ist unverändert").arg(horos)) ||
            c.deutsch.contains(QStringLiteral("Die Orte-Datenbank"))) {
            ASSERT_FALSE(c.ok);
            ASSERT_TRUE(rt_inhalt(horos) == kaputt);
            unveraendert << true;
        } else {
            ASSERT_TRUE(c.ok || c.deutsch.contains(QStringLiteral("Die Ephemeriden-Datenbank")))
                << c.deutsch.toStdString();
            ASSERT_TRUE(c.deutsch.contains(QStringLiteral("(Nr. 248): Ort „Münch*“"))) << c.deutsch.toStdString();
            unveraendert << false;
        }
    }
    EXPECT_EQ(unveraendert, (QSet<bool>{true, false}));
    db::closeAll();

    // Past the first twenty, the charts are named by their numbers, runs as "from–to".
    std::vector<wartung::Unoeffenbar> viele;
    for (const qint64 id : {1, 2, 3, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 30, 31, 32, 40})
        viele.push_back({id, QStringLiteral("K"), QStringLiteral("RAD"), wartung::Unoeffenbar::Grund::Art, 99, {}, {}});
    const QStringList zeilen = wartung::Unoeffenbarzeilen(viele, false);
    ASSERT_EQ(zeilen.size(), 21);
    EXPECT_EQ(zeilen.back(), QStringLiteral("und 4 weitere: Nr. 30–32, 40"));
    EXPECT_EQ(wartung::Unoeffenbarzeilen(viele, true).back(), QStringLiteral("and 4 more: no. 30–32, 40"));
}

// ---- Rows a copy through SQLite cannot see ------------------------------------------------------

// A compaction that met a damaged file refuses it, says in both languages to repair it, and
// leaves the file as it was, with no file of its own beside it.
void kompressionAbgelehnt(const wartung::Ergebnis& k, const QString& ordner, const QString& horos,
                          const QByteArray& kaputt) {
    EXPECT_FALSE(k.ok);
    EXPECT_TRUE(k.englisch.contains(QStringLiteral("File > Repair database"))) << k.englisch.toStdString();
    EXPECT_TRUE(k.deutsch.contains(QStringLiteral("Datei > Datenbank reparieren"))) << k.deutsch.toStdString();
    EXPECT_EQ(rt_inhalt(horos), kaputt);
    EXPECT_FALSE(QFileInfo::exists(ordner + wartung::HorosOld));
    EXPECT_FALSE(QFileInfo::exists(ordner + wartung::HorosTmp));
}

// Häuser has no index: where the damage cuts a leaf off its tree and leaves the keys in order, a
// copy through SQLite reaches every page it still finds and passes its check, yet the cut-off
// leaf's charts are gone. The repair keeps every row of the intact leaves; the compaction
// refuses the damaged file (and a sound one marked damaged) and points to the repair, and never
// puts a copy in its place.
TEST_F(RettungKarten, RowsCutOffTheTreeOfATableWithoutAnIndexStayAndTheCompactionRefusesTheFile) {
    const auto u8 = [this](qsizetype i) { return static_cast<quint8>(heil.at(i)); };
    const int haeuser = wurzel(QStringLiteral("Häuser"));
    const qsizetype o = static_cast<qsizetype>(haeuser - 1) * 4096;
    ASSERT_EQ(u8(o), 0x05) << "Häuser's root is an interior page";
    const int zellen = (u8(o + 3) << 8) | u8(o + 4);
    ASSERT_GE(zellen, 2);
    ASSERT_EQ(rohAbfrage(original, QStringLiteral("SELECT count(*) FROM Häuser")), QStringList{"180"});
    const auto kind = [&](int k) {
        const qsizetype z = o + ((u8(o + 12 + 2 * k) << 8) | u8(o + 13 + 2 * k));
        return heil.mid(z, 4);
    };
    const struct {
        const char* was;
        std::function<void(QByteArray&)> biege;
    } faelle[] = {
        {"its cell count lowered by one", [&](QByteArray& d) { d[o + 4] = static_cast<char>(u8(o + 4) - 1); }},
        {"its first cell cut",
         [&](QByteArray& d) {
             d.replace(o + 12, 2 * zellen, heil.mid(o + 14, 2 * zellen - 2) + QByteArray(2, '\0'));
             d[o + 4] = static_cast<char>(u8(o + 4) - 1);
         }},
        {"its right child bent to its last cell's child",
         [&](QByteArray& d) { d.replace(o + 8, 4, kind(zellen - 1)); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        QByteArray kaputt = heil;
        f.biege(kaputt);
        db::closeAll();
        rt_ohne_Rettungskopien(dataFolder());
        for (const QString& alt : {wartung::HorosOld, wartung::OrteOld}) QFile::remove(dataFolder() + alt);
        rt_schreibe(horos, kaputt);
        ASSERT_NE(rohAbfrage(horos, QStringLiteral("PRAGMA quick_check")), QStringList{"ok"});

        // The compaction refuses it and says what to do; the damaged file stays under its name.
        ASSERT_TRUE(rt_oeffne_alle(dataFolder()));
        const wartung::Ergebnis k = wartung::Komprimiere(dataFolder(), {});
        kompressionAbgelehnt(k, dataFolder(), horos, kaputt);

        const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
        db::closeAll();
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM Häuser")), QStringList{"180"})
            << r.englisch.toStdString();
        beurteile(horos);
    }

    // A sound file the program marked damaged (a read met the damage) is refused too.
    db::closeAll();
    rt_schreibe(horos, heil);
    ASSERT_TRUE(rt_oeffne_alle(dataFolder()));
    db::Schreibschutz_wegen_Schaden(db::DB_Horoskop);
    const wartung::Ergebnis k = wartung::Komprimiere(dataFolder(), {});
    EXPECT_FALSE(k.ok);
    EXPECT_TRUE(k.englisch.contains(QStringLiteral("File > Repair database"))) << k.englisch.toStdString();
    EXPECT_EQ(rt_inhalt(horos), heil);
    db::Schaden_behoben(db::DB_Horoskop);
    db::closeAll();
}

// A chart whose row number the damage turned into 0 (same length) on its Person leaf, first,
// among and last on the leaf: the repair moves it into lost_and_found with its page, its number
// and its values, names it in the report, and never says that all content was copied.
TEST_F(RettungKarten, AChartNumberedZeroByTheDamageGoesToLostAndFoundAndTheReportNamesIt) {
    const std::vector<RtBlatt> blaetter = rt_blaetter(original, QStringLiteral("Person"));
    const RtBlatt* blatt = nullptr;
    for (const RtBlatt& b : blaetter)
        if (!blatt && b.ids.size() >= 5 && b.ids.front() > 128) blatt = &b;
    ASSERT_NE(blatt, nullptr);
    const RtBlatt b = *blatt;
    for (const size_t k : {size_t{0}, b.ids.size() / 2, b.ids.size() - 1}) {
        const qint64 id = b.ids[k];
        SCOPED_TRACE(id);
        QByteArray kaputt = heil;
        // A row id of two bytes (128 and above) becomes 0 in two bytes.
        const qsizetype lage = rt_zeilen_id_lage(heil, b.nr, static_cast<int>(k));
        ASSERT_TRUE(static_cast<quint8>(heil.at(lage)) & 0x80);
        ASSERT_FALSE(static_cast<quint8>(heil.at(lage + 1)) & 0x80);
        kaputt[lage] = '\x80';
        kaputt[lage + 1] = '\0';
        db::closeAll();
        rt_ohne_Rettungskopien(dataFolder());
        rt_schreibe(horos, kaputt);
        const QString name =
            rohAbfrage(original, QStringLiteral("SELECT Name FROM Person WHERE id = %1").arg(id)).value(0);
        ASSERT_FALSE(name.isEmpty());

        const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
        db::closeAll();
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM Person WHERE id < 1 OR id = %1").arg(id)),
                  QStringList{"0"});
        EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM Person")), QStringList{"179"});
        EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT Seite || '|' || Zeile FROM lost_and_found WHERE Tabelle = "
                                                   "'Person' AND c2 = ?")
                                        .replace(QLatin1Char('?'), QStringLiteral("'%1'").arg(name))),
                  QStringList{QStringLiteral("%1|0").arg(b.nr)});
        EXPECT_FALSE(r.englisch.contains(QStringLiteral("all of its content was copied"))) << r.englisch.toStdString();
        EXPECT_FALSE(r.deutsch.contains(QStringLiteral("ganzer Inhalt"))) << r.deutsch.toStdString();
        EXPECT_TRUE(r.englisch.contains(QStringLiteral("lost_and_found"))) << r.englisch.toStdString();
        EXPECT_TRUE(r.englisch.contains(name.left(10))) << r.englisch.toStdString();
        EXPECT_TRUE(r.deutsch.contains(name.left(10))) << r.deutsch.toStdString();
    }
}

// The file rewritten in another text encoding with SQLite's own calls: the same tables, rows,
// indexes, counters and header versions.
void rt_umkodiere(const QString& von, const QString& nach, const char* kodierung) {
    QFile::remove(nach);
    sqlite3 *q = nullptr, *z = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(von).constData(), &q, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_open(QFile::encodeName(nach).constData(), &z), SQLITE_OK);
    const auto exec = [](sqlite3* db, const QString& sql) {
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sql.toStdString() << ": " << sqlite3_errmsg(db);
    };
    const auto zeilen = [](sqlite3* db, const QString& sql) {
        QList<QStringList> r;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr);
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            QStringList z;
            for (int i = 0; i < sqlite3_column_count(s); ++i)
                z << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
            r << z;
        }
        sqlite3_finalize(s);
        return r;
    };
    exec(z, QStringLiteral("PRAGMA encoding = '%1'").arg(QLatin1String(kodierung)));
    exec(z, QStringLiteral("BEGIN"));
    for (const QStringList& t : zeilen(q, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND "
                                                         "name NOT LIKE 'sqlite%' ORDER BY rowid"))) {
        exec(z, t[1]);
        QStringList spalten, fragen{QStringLiteral("?")};
        for (const QStringList& c : zeilen(q, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(t[0]))) {
            spalten << QStringLiteral("\"%1\"").arg(c[0]);
            fragen << QStringLiteral("?");
        }
        sqlite3_stmt *lesen = nullptr, *schreiben = nullptr;
        sqlite3_prepare_v2(q, QStringLiteral("SELECT rowid, %1 FROM \"%2\"").arg(spalten.join(','), t[0]).toUtf8(), -1,
                           &lesen, nullptr);
        sqlite3_prepare_v2(z,
                           QStringLiteral("INSERT INTO \"%1\" (rowid, %2) VALUES (%3)")
                               .arg(t[0], spalten.join(','), fragen.join(','))
                               .toUtf8(),
                           -1, &schreiben, nullptr);
        ASSERT_TRUE(lesen && schreiben) << t[0].toStdString();
        while (sqlite3_step(lesen) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(lesen); ++i)
                sqlite3_bind_value(schreiben, i + 1, sqlite3_column_value(lesen, i));
            EXPECT_EQ(sqlite3_step(schreiben), SQLITE_DONE) << sqlite3_errmsg(z);
            sqlite3_reset(schreiben);
        }
        sqlite3_finalize(lesen);
        sqlite3_finalize(schreiben);
    }
    for (const QStringList& s : zeilen(q, QStringLiteral("SELECT sql FROM sqlite_master WHERE type <> 'table' AND "
                                                         "sql IS NOT NULL ORDER BY rowid")))
        exec(z, s[0]);
    for (const QStringList& s : zeilen(q, QStringLiteral("SELECT name, seq FROM sqlite_sequence")))
        exec(z, QStringLiteral("UPDATE sqlite_sequence SET seq = %2 WHERE name = '%1'").arg(s[0], s[1]));
    exec(z, QStringLiteral("COMMIT"));
    exec(z, QStringLiteral("PRAGMA user_version = %1").arg(zeilen(q, QStringLiteral("PRAGMA user_version"))[0][0]));
    sqlite3_close_v2(q);
    sqlite3_close_v2(z);
}

// A horoscope database in each text encoding SQLite writes, Person's root overwritten: the repair
// keeps every row of the intact leaves, and the program opens the repaired file. A repair that
// fails says why.
TEST_F(RettungKarten, AHoroscopeDatabaseInEachTextEncodingWithPersonsRootDamagedIsRepaired) {
    for (const char* kodierung : {"UTF-16le", "UTF-16be", "UTF-8"}) {
        SCOPED_TRACE(kodierung);
        db::closeAll();
        rt_ohne_Rettungskopien(dataFolder());
        rt_umkodiere(original, horos, kodierung);
        ASSERT_EQ(rohAbfrage(horos, QStringLiteral("PRAGMA encoding")), QStringList{QLatin1String(kodierung)});
        ASSERT_TRUE(inhalt(horos) == vorher_live);
        const int person = rohAbfrage(horos, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Person'"))
                               .value(0)
                               .toInt();
        ASSERT_GT(person, 1);
        QByteArray kaputt = rt_inhalt(horos);
        ueberschreibe(kaputt, person);
        rt_schreibe(horos, kaputt);

        const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
        ASSERT_TRUE(r.ok) << r.text(true).toStdString();
        EXPECT_TRUE(db::isOpen(db::DB_Horoskop));
        db::closeAll();
        beurteile(horos);
        EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM Person")), QStringList{"180"});
    }
}

// A folder in each text encoding SQLite writes, as it is and after a repair (which keeps the
// encoding), is backed up, passes the check of its backup and is restored: the restored file holds
// every row it held, in its own encoding, and the program migrates it and saves a new chart there.
TEST_F(RettungKarten, AFolderInEachTextEncodingIsBackedUpAndRestoredAsItIsAndRepaired) {
    // Each table's rows without their row ids (a restore numbers the rows of a table without an
    // id column anew), sorted.
    const auto werte = [this](const QString& file) {
        std::map<QString, QStringList> t = inhalt(file);
        for (auto& [name, zeilen] : t) {
            for (QString& z : zeilen) z = z.section(QLatin1Char('|'), 1);
            zeilen.sort();
        }
        return t;
    };
    const QString sicherung = tempPath(QStringLiteral("sicherung/"));
    ASSERT_TRUE(QDir().mkpath(sicherung));
    // A few places keep the rounds short: each backs up and restores the places database too.
    db::closeAll();
    rt_sql(dataFolder() + db::OrteFile, QStringLiteral("DELETE FROM Umriss; DELETE FROM Ort WHERE ID > 20 AND Name "
                                                       "<> 'München'; DELETE FROM Sommerzeit WHERE Land_ID > 20; "
                                                       "VACUUM"));
    for (const char* kodierung : {"UTF-8", "UTF-16le", "UTF-16be"})
        for (const bool repariert : {false, true}) {
            SCOPED_TRACE(std::string(kodierung) + (repariert ? ", repaired" : ", as it is"));
            db::closeAll();
            rt_ohne_Rettungskopien(dataFolder());
            rt_umkodiere(original, horos, kodierung);
            if (repariert) {
                const int person =
                    rohAbfrage(horos, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Person'"))
                        .value(0)
                        .toInt();
                ASSERT_GT(person, 1);
                QByteArray kaputt = rt_inhalt(horos);
                ueberschreibe(kaputt, person);
                rt_schreibe(horos, kaputt);
                const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
                ASSERT_TRUE(r.ok) << r.text(true).toStdString();
            } else {
                ASSERT_TRUE(rt_oeffne_alle(dataFolder()));
            }
            ASSERT_EQ(rohAbfrage(horos, QStringLiteral("PRAGMA encoding")), QStringList{QLatin1String(kodierung)});
            const std::map<QString, QStringList> gesichert = werte(horos);
            ASSERT_EQ(gesichert.at(QStringLiteral("Person")).size(), 180);

            const wartung::Ergebnis s = wartung::Sichere(dataFolder(), sicherung);
            ASSERT_TRUE(s.ok) << s.text(true).toStdString();
            const wartung::Ergebnis p = wartung::Pruefe_Backup(sicherung);
            EXPECT_TRUE(p.ok) << p.text(true).toStdString();
            // What changes after the backup goes with the restore.
            QSqlQuery(db::handle(db::DB_Horoskop)).exec(QStringLiteral("DELETE FROM Person WHERE id > 200"));
            const wartung::Ergebnis w = wartung::Stelle_wieder_her(dataFolder(), sicherung);
            ASSERT_TRUE(w.ok) << w.text(true).toStdString();
            wartung::Bestaetige_Wiederherstellung(dataFolder());
            db::closeAll();
            EXPECT_EQ(rohAbfrage(horos, QStringLiteral("PRAGMA encoding")), QStringList{QLatin1String(kodierung)});
            EXPECT_TRUE(werte(horos) == gesichert);

            ASSERT_TRUE(rt_oeffne_alle(dataFolder()));
            const DBService2::Migrationsergebnis m = DBService2::Migrate_DB();
            EXPECT_TRUE(m.ok) << m.englisch.toStdString();
            clHoroskop h;
            EXPECT_EQ(h.Load_Horoskop(240), 1);
            EXPECT_EQ(h.id(), 240);
            EXPECT_GT(Muenchen_Horoskop(QStringLiteral("Neu"), 1, 2, 3, 1970, QTime(9, 0), 0, 1), 240);
        }
    db::closeAll();
}

// ---- A page where another tree, the free list or no tree expects it ------------------------------

// One child pointer of an interior page of one chart table bent to a leaf of another, for every
// pair of the chart tables: the leaf is reached from two trees. Its rows stay in the table they
// fit and never enter the other; the leaf the pointer left, now outside every tree, is found and
// its rows stay in their own table (their whole indexes or their chart's Person row vouch for
// them). No row is lost, none mixed into another table.
TEST_F(RettungKarten, AChildPointerBentToAnotherChartTablesLeafMixesNoRowsAndLosesNone) {
    const QStringList karten{QStringLiteral("Person"), QStringLiteral("Planet"), QStringLiteral("Häuser"),
                             QStringLiteral("Aspekt"), QStringLiteral("Verteilung")};
    std::map<QString, std::vector<RtBlatt>> blaetter;
    for (const QString& t : karten) {
        blaetter[t] = rt_blaetter(original, t);
        ASSERT_GE(blaetter[t].size(), 3u) << t.toStdString();
    }
    for (const QString& von : karten)
        for (const QString& nach : karten) {
            if (von == nach) continue;
            SCOPED_TRACE((von + QStringLiteral(" -> ") + nach).toStdString());
            const RtBlatt& verlassen = blaetter[von][blaetter[von].size() / 2];
            const auto [innen, k] = rt_eltern(heil, verlassen.nr);
            ASSERT_GT(innen, 0);
            QByteArray kaputt = heil;
            rt_setze32(kaputt, rt_kind(heil, innen, k), static_cast<quint32>(blaetter[nach][1].nr));
            const wartung::Ergebnis r = repariere_Datei(kaputt);
            ASSERT_TRUE(r.ok) << r.englisch.toStdString();
            beurteile(horos);
            EXPECT_TRUE(QFileInfo::exists(horos + QStringLiteral(".defekt")));
        }
}

// Two thirds of the charts deleted, many of their rows still on the freed pages; the free list
// then no longer names those pages: its header fields and its trunk zeroed, or the trunk's entries
// of the freed Häuser leaves dropped and the counts lowered to match; with the roots of Person's or
// of Planet's indexes garbled as well; or the free-list head zeroed and the index roots garbled.
// No row of a deleted chart comes back into its table; they are kept in lost_and_found, which the
// report names and counts. Every live row stays.
TEST_F(RettungKarten, NoDeletedChartComesBackWhenTheFreeListNoLongerNamesItsFreedLeaves) {
    db::closeAll();
    loesche(101, 200, true);
    merke_heil();
    const int stamm = static_cast<int>(rt_be32(heil, 32));
    ASSERT_GT(stamm, 1);
    // The freed leaves of Häuser, some of them with rows of deleted charts.
    QSet<int> haeuser_frei;
    int geloeschte_Haeuser = 0;
    {
        const db::SqliteSeiten seiten(heil);
        for (quint32 k = 0; k < rt_be32(heil, rt_lage(stamm) + 4); ++k) {
            const int nr = static_cast<int>(rt_be32(heil, rt_lage(stamm) + 8 + 4 * k));
            for (const auto& z : seiten.zeilen(static_cast<quint32>(nr)))
                if (z.werte.size() == 8 && z.werte[0].typ == SQLITE_NULL) {
                    haeuser_frei << nr;
                    geloeschte_Haeuser += z.rowid >= 41 && z.rowid <= 200;
                }
        }
    }
    ASSERT_GT(geloeschte_Haeuser, 0);
    const auto ohne_Liste = [&](QByteArray& d) {
        d.replace(32, 8, QByteArray(8, '\0'));
        ueberschreibe(d, stamm, '\0');
    };
    const auto ohne_Haeuser = [&](QByteArray& d) {
        rt_von_Freiliste(d, [&](int nr) { return haeuser_frei.contains(nr); });
    };
    const auto indexe = [this](QByteArray& d, const QStringList& namen) {
        for (const QString& n : namen) ueberschreibe(d, wurzel(n));
    };
    const QStringList person_indexe{QStringLiteral("Person_Typ_Name"), QStringLiteral("Person_Ordner")},
        planet_indexe{QStringLiteral("sqlite_autoindex_Planet_1"), QStringLiteral("Planet_Punkt")};
    const struct {
        const char* was;
        std::function<void(QByteArray&)> biege;
    } faelle[] = {
        {"the free list's header fields and trunk zeroed", ohne_Liste},
        {"the trunk's entries of the freed Häuser leaves dropped", ohne_Haeuser},
        {"the free list zeroed, Person's index roots garbled",
         [&](QByteArray& d) {
             ohne_Liste(d);
             indexe(d, person_indexe);
         }},
        {"the Häuser leaves dropped, Person's index roots garbled",
         [&](QByteArray& d) {
             ohne_Haeuser(d);
             indexe(d, person_indexe);
         }},
        {"the free list zeroed, Planet's index roots garbled",
         [&](QByteArray& d) {
             ohne_Liste(d);
             indexe(d, planet_indexe);
         }},
        {"the Häuser leaves dropped, Planet's index roots garbled",
         [&](QByteArray& d) {
             ohne_Haeuser(d);
             indexe(d, planet_indexe);
         }},
    };
    const auto repariere = [&](const char* was, const std::function<void(QByteArray&)>& biege) {
        SCOPED_TRACE(was);
        QByteArray kaputt = heil;
        biege(kaputt);
        const wartung::Ergebnis r = repariere_Datei(kaputt);
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        beurteile(horos);
        // The rows of deleted charts are kept to look at, counted in the report; none of them is
        // counted as a row that could not be saved.
        const int funde = rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM lost_and_found")).value(0).toInt();
        EXPECT_GT(funde, 0);
        EXPECT_TRUE(r.deutsch.contains(QStringLiteral("lost_and_found: %1 Zeilen unbekannten Standes").arg(funde)))
            << r.deutsch.toStdString();
        EXPECT_FALSE(r.deutsch.contains(QStringLiteral(" von "))) << r.deutsch.toStdString();
        EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM lost_and_found WHERE Tabelle IN ('Person', "
                                                   "'Häuser') AND Zeile IN (SELECT id FROM Person)")),
                  QStringList{"0"});
    };
    for (const auto& f : faelle) repariere(f.was, f.biege);
    repariere("the free-list head zeroed, the index roots garbled", [&](QByteArray& d) {
        d.replace(32, 4, QByteArray(4, '\0'));
        indexe(d, person_indexe + planet_indexe);
    });
}

// A leaf of Person or Planet cut off its tree, its parent page kept consistent, and put on the
// free list with the counts raised to match: every page is in a tree or on the free list (the
// quick check passes), yet the whole indexes name the leaf's rows. Rows are missing, the indexes
// are not wrong: the repair rebuilds no index in place over them, and finds the rows on the free
// list. So too where the parent is left inconsistent (its cell count lowered) and the copy is
// tried. A rebuild in place, where an index entry alone was wrong, says so in the report.
TEST_F(RettungKarten, RowsOfALeafCutOffItsTreeOntoTheFreeListAreFoundAndNoIndexIsRebuiltOverThem) {
    ASSERT_GT(rt_be32(heil, 32), 1u);
    const struct {
        const char* was;
        const char* tabelle;
        bool konsistent;
    } faelle[] = {
        {"a Person leaf, its parent kept consistent", "Person", true},
        {"a Planet leaf, its parent kept consistent", "Planet", true},
        {"a Person leaf, its parent's cell count lowered", "Person", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString tabelle = QString::fromUtf8(f.tabelle);
        QByteArray kaputt = heil;
        int blatt = 0;
        if (f.konsistent) {
            const std::vector<RtBlatt> b = rt_blaetter(original, tabelle);
            ASSERT_GE(b.size(), 3u);
            blatt = b[b.size() / 2].nr;
            const auto [innen, k] = rt_eltern(heil, blatt);
            ASSERT_LT(k, rt_be16(heil, rt_lage(innen) + 3)) << "a cell's child";
            rt_schneide_ab(kaputt, innen, k);
        } else {
            const int innen = wurzel(tabelle);
            const int n = rt_be16(heil, rt_lage(innen) + 3);
            ASSERT_GE(n, 2);
            blatt = static_cast<int>(rt_be32(heil, rt_kind(heil, innen, n - 1)));
            rt_setze16(kaputt, rt_lage(innen) + 3, n - 1);
        }
        rt_auf_Freiliste(kaputt, blatt);
        db::closeAll();
        rt_ohne_Rettungskopien(dataFolder());
        rt_schreibe(horos, kaputt);
        EXPECT_EQ(rohAbfrage(horos, QStringLiteral("PRAGMA quick_check")) == QStringList{"ok"}, f.konsistent);
        if (f.konsistent) {
            EXPECT_TRUE(rohAbfrage(horos, QStringLiteral("PRAGMA integrity_check"))
                            .join(QLatin1Char(' '))
                            .contains(QStringLiteral("wrong # of entries in index")));
        }

        const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
        db::closeAll();
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        beurteile(horos);
        EXPECT_FALSE(r.deutsch.contains(QStringLiteral("Indizes"))) << r.deutsch.toStdString();
        EXPECT_FALSE(r.deutsch.contains(QStringLiteral("ganzer Inhalt"))) << r.deutsch.toStdString();
        EXPECT_TRUE(rt_inhalt(horos + QStringLiteral(".defekt")) == kaputt);
    }

    // An entry of the index Person_Ordner that names its chart's folder as 0 instead of 1 (the
    // record's type byte of the value): the file cannot tell whether the index or its row is wrong
    // (a row from an older state of the file looks the same), so the indexes are not rebuilt from
    // the row; the chart is set apart and named, with what the index holds beside it, and every
    // other row stays.
    int seite = wurzel(QStringLiteral("Person_Ordner"));
    while (quint8(heil.at(rt_lage(seite))) == 0x02) seite = static_cast<int>(rt_be32(heil, rt_kind(heil, seite, 0)));
    ASSERT_EQ(quint8(heil.at(rt_lage(seite))), 0x0a);
    const qsizetype typ = rt_lage(seite) + rt_be16(heil, rt_lage(seite) + 8) + 2;
    ASSERT_EQ(quint8(heil.at(typ)), 9) << "the value 1";
    QByteArray kaputt = heil;
    kaputt[typ] = 8;
    db::closeAll();
    rt_ohne_Rettungskopien(dataFolder());
    rt_schreibe(horos, kaputt);
    ASSERT_NE(rohAbfrage(horos, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
    const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
    db::closeAll();
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    EXPECT_FALSE(r.deutsch.contains(QStringLiteral("Indizes der Horoskop-Datenbank"))) << r.deutsch.toStdString();
    EXPECT_TRUE(QFileInfo::exists(horos + QStringLiteral(".defekt")));
    EXPECT_TRUE(r.englisch.contains(QStringLiteral("\"Karte 0001 "))) << r.englisch.toStdString();
    EXPECT_TRUE(rohAbfrage(horos, QStringLiteral("SELECT Indexeintrag FROM lost_and_found WHERE Tabelle = 'Person' "
                                                 "AND Zeile = 1"))
                    .value(0)
                    .contains(QStringLiteral("Person_Ordner: Ordner_ID = 0")));
    EXPECT_EQ(rohAbfrage(horos, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
    // Every row stays but chart 1's, whose rows belong to no chart now.
    std::map<QString, QStringList> ohne_Karte_1 = vorher_live;
    for (auto& [n, zeilen] : ohne_Karte_1) {
        const QStringList weg =
            n == QLatin1String("Person")
                ? QStringList{QStringLiteral("1")}
                : rohAbfrage(original, QStringLiteral("SELECT rowid FROM \"%1\" WHERE Person_ID = 1").arg(n));
        if (weg.value(0).startsWith(QStringLiteral("ERROR"))) continue;
        zeilen.removeIf([&](const QString& z) { return weg.contains(z.section(QLatin1Char('|'), 0, 0)); });
    }
    EXPECT_EQ(inhalt(horos), ohne_Karte_1);
}

// The Häuser leaf of the root's last cell cut off (its cell count lowered) while the free list's
// header fields are zeroed: the leaf's rows are live, their Person rows vouch for them, and they
// stay in Häuser; only the rows of deleted charts go to lost_and_found, and the report counts no
// deleted row as lost. The repaired tables keep the columns in the file's order.
TEST_F(RettungKarten, LiveRowsCutOffTheirTreeStayWhereTheirChartVouchesAndTheReportCountsNoDeletedRow) {
    const int haeuser = wurzel(QStringLiteral("Häuser"));
    ASSERT_EQ(quint8(heil.at(rt_lage(haeuser))), 0x05);
    QByteArray kaputt = heil;
    rt_setze16(kaputt, rt_lage(haeuser) + 3, rt_be16(heil, rt_lage(haeuser) + 3) - 1);
    kaputt.replace(32, 8, QByteArray(8, '\0'));
    db::closeAll();
    rt_schreibe(horos, kaputt);

    const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
    db::closeAll();
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    beurteile(horos);
    EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM Häuser")), QStringList{"180"});
    EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM lost_and_found WHERE Tabelle = 'Häuser' AND "
                                               "Zeile IN (SELECT id FROM Person)")),
              QStringList{"0"});
    const int funde = rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM lost_and_found")).value(0).toInt();
    EXPECT_TRUE(r.deutsch.contains(QStringLiteral(":\n  lost_and_found: %1 Zeilen unbekannten Standes").arg(funde)))
        << r.deutsch.toStdString();
    EXPECT_FALSE(r.deutsch.contains(QStringLiteral("Häuser:"))) << r.deutsch.toStdString();
    // Every table with the columns in the order the damaged file has them.
    for (const QString& t : tabellen) {
        const QString spalten = QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(t);
        EXPECT_EQ(rohAbfrage(horos, spalten), rohAbfrage(original, spalten)) << t.toStdString();
    }
}

// The rows of the program's chart tables on the leaves of a file's free list, with the table their
// number of values tells and the page they lie on.
struct RtFreieZeile {
    QString tabelle;
    int seite = 0;
    db::SqliteSeiten::Zeile zeile;
};
std::vector<RtFreieZeile> rt_freie_Kartenzeilen(const QByteArray& d) {
    static const std::map<size_t, QString> breite{{5, QStringLiteral("Planet")},
                                                  {7, QStringLiteral("Aspekt")},
                                                  {8, QStringLiteral("Häuser")},
                                                  {13, QStringLiteral("Person")},
                                                  {15, QStringLiteral("Verteilung")}};
    std::vector<RtFreieZeile> z;
    const db::SqliteSeiten seiten(d);
    for (int s = static_cast<int>(rt_be32(d, 32)); s != 0; s = static_cast<int>(rt_be32(d, rt_lage(s))))
        for (quint32 k = 0; k < rt_be32(d, rt_lage(s) + 4); ++k) {
            const auto nr = rt_be32(d, rt_lage(s) + 8 + 4 * k);
            for (auto& zeile : seiten.zeilen(nr))
                if (const auto b = breite.find(zeile.werte.size()); b != breite.end())
                    z.push_back({b->second, static_cast<int>(nr), std::move(zeile)});
        }
    return z;
}
// The chart a row of a chart table belongs to.
qint64 rt_karte(const RtFreieZeile& z) {
    if (z.tabelle == QStringLiteral("Häuser") || z.tabelle == QLatin1String("Person")) return z.zeile.rowid;
    return z.zeile.werte[z.tabelle == QStringLiteral("Aspekt") ? 1 : 0].i;
}

// Charts saved by the program, then worked through: each computed and saved again with another
// birth time, every third save followed by the deletion of another chart, and at last the charts
// whose Person or Häuser rows a freed page still holds saved once more; all by a SQLite that leaves
// freed pages as they were. The free list's leaves then hold, beside copies of live rows and rows
// of deleted charts, rows of earlier saves of charts that are still live: a save replaces all of a
// chart's rows of a table (a Person or Häuser row under the same row id), so those left on freed
// pages are deleted rows although the chart's Person row stands. With the free list lost or its
// entries dropped and the indexes of a table garbled, or a leaf of current rows cut off its tree
// while earlier rows of the same charts lie on the free list, or the table's root (and indexes)
// garbled: every live chart keeps exactly its current rows, and no row of an earlier save comes
// back beside them or in their place, nor an earlier reading on the free list over the current one
// outside every tree. Where both readings of a Häuser row lie outside every tree, nothing tells
// which is the current one: neither is live, both are kept in lost_and_found, and the report counts
// them.
TEST_F(RettungKarten, RowsOfAnEarlierSaveOfALiveChartNeverComeBackBesideOrOverItsCurrentRows) {
    db::closeAll();
    copyShippedData(db::HorosFile);
    const auto oeffne = [this] {
        const bool ok = rt_oeffne_alle(dataFolder());
        QSqlQuery(db::handle(db::DB_Horoskop)).exec(QStringLiteral("PRAGMA secure_delete = OFF"));
        return ok;
    };
    const auto neu_rechnen = [](qint64 id, QTime zeit) {
        Reset_Horoskop_akt();
        if (Horoskop_akt.Load_Horoskop(id) != 1) return false;
        Horoskop_akt.zeit(zeit);
        Horoskop_akt.Rechne_Horoskop(true);
        return true;
    };
    ASSERT_TRUE(oeffne());
    ASSERT_TRUE(DBService2::Migrate_DB().ok);
    constexpr int kKarten = 150, kNeu = 100;
    std::vector<long> ids;
    for (int i = 0; i < kKarten; ++i) {
        ids.push_back(Muenchen_Horoskop(QStringLiteral("Karte %1").arg(i), 1, 1 + i % 28, 1 + i % 12, 1900 + i,
                                        QTime(i % 24, (i * 7) % 60), 0, 1));
        ASSERT_GT(ids.back(), 0);
    }
    for (int i = 0, weg = kKarten - 1; i < kNeu; ++i) {
        ASSERT_TRUE(neu_rechnen(ids[static_cast<size_t>(i)], QTime((i + 5) % 24, (i * 13) % 60)));
        if (i % 3 == 2) DBService2::Delete_Horoskop(ids[static_cast<size_t>(weg--)]);
    }
    Reset_Horoskop_akt();
    db::closeAll();
    QSet<qint64> auf_freien_Seiten;
    for (const RtFreieZeile& z : rt_freie_Kartenzeilen(rt_inhalt(horos)))
        if (z.tabelle == QStringLiteral("Häuser") || z.tabelle == QLatin1String("Person"))
            auf_freien_Seiten << rt_karte(z);
    ASSERT_TRUE(oeffne());
    for (const qint64 id : auf_freien_Seiten) neu_rechnen(id, QTime(3, 33));
    Reset_Horoskop_akt();
    db::closeAll();
    merke_heil();

    // The rows of earlier saves of live charts on the free list's leaves: their table holds no row
    // equal to them under their row id.
    std::map<QString, QSet<qint64>> frueher;  // the charts
    QSet<int> mit_Frueherem;                  // the leaves
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(original).constData(), &db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        const auto lebt = [db](const RtFreieZeile& z) {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db, QStringLiteral("SELECT * FROM \"%1\" WHERE rowid = ?").arg(z.tabelle).toUtf8(), -1,
                               &s, nullptr);
            sqlite3_bind_int64(s, 1, z.zeile.rowid);
            bool gleich = sqlite3_step(s) == SQLITE_ROW && sqlite3_column_count(s) == int(z.zeile.werte.size());
            for (int i = 0; gleich && i < sqlite3_column_count(s); ++i) {
                const auto& w = z.zeile.werte[static_cast<size_t>(i)];
                switch (sqlite3_column_type(s, i)) {
                    case SQLITE_INTEGER:  // Häuser's Person_ID is the row id, which the record leaves empty
                        gleich = sqlite3_column_int64(s, i) == (w.typ == SQLITE_NULL ? z.zeile.rowid : w.i);
                        break;
                    case SQLITE_FLOAT:
                        gleich = w.typ == SQLITE_FLOAT && sqlite3_column_double(s, i) == w.r;
                        break;
                    case SQLITE_TEXT:
                        gleich = w.typ == SQLITE_TEXT &&
                                 QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, i))) == w.b;
                        break;
                    default:
                        gleich = w.typ == sqlite3_column_type(s, i);
                }
            }
            sqlite3_finalize(s);
            return gleich;
        };
        QSet<qint64> karten;
        for (const QString& z : vorher_live.at(QStringLiteral("Person")))
            karten << z.section(QLatin1Char('|'), 0, 0).toLongLong();
        for (const RtFreieZeile& z : rt_freie_Kartenzeilen(heil))
            if (karten.contains(rt_karte(z)) && !lebt(z)) {
                frueher[z.tabelle] << rt_karte(z);
                mit_Frueherem << z.seite;
            }
        sqlite3_close_v2(db);
    }
    for (const char* t : {"Person", "Planet", "Aspekt", "Häuser"})
        ASSERT_FALSE(frueher[QString::fromUtf8(t)].isEmpty()) << t;

    // A leaf of the table's tree, a cell's child, that holds the most current rows of charts with
    // rows of an earlier save on the free list.
    const auto blatt_der_Frueheren = [&](const QString& tabelle) {
        int bestes = 0, meiste = 0;
        for (const RtBlatt& b : rt_blaetter(original, tabelle)) {
            const auto [innen, k] = rt_eltern(heil, b.nr);
            if (innen == 0 || k >= rt_be16(heil, rt_lage(innen) + 3)) continue;
            const QStringList zeilen =
                rohAbfrage(original, QStringLiteral("SELECT Person_ID FROM \"%1\" WHERE rowid BETWEEN %2 AND %3")
                                         .arg(tabelle)
                                         .arg(b.ids.front())
                                         .arg(b.ids.back()));
            int n = 0;
            for (const QString& p : zeilen) n += frueher[tabelle].contains(p.toLongLong());
            if (n > meiste) {
                meiste = n;
                bestes = b.nr;
            }
        }
        return bestes;
    };
    const auto schneide_ab = [&](QByteArray& d, const QString& tabelle) {
        const int blatt = blatt_der_Frueheren(tabelle);
        ASSERT_GT(blatt, 0) << tabelle.toStdString();
        const auto [innen, k] = rt_eltern(heil, blatt);
        rt_schneide_ab(d, innen, k);
    };
    const auto ohne_Liste = [&](QByteArray& d) {
        d.replace(32, 8, QByteArray(8, '\0'));
        ueberschreibe(d, static_cast<int>(rt_be32(heil, 32)), '\0');
    };
    const auto ohne_Fruehere = [&](QByteArray& d) {
        rt_von_Freiliste(d, [&](int nr) { return mit_Frueherem.contains(nr); });
    };
    const auto ohne_Kopf = [](QByteArray& d) { d.replace(32, 4, QByteArray(4, '\0')); };
    const auto garble = [this](QByteArray& d, const QStringList& namen) {
        for (const QString& n : namen) ueberschreibe(d, wurzel(n));
    };
    const QStringList aspekt_indexe{QStringLiteral("Aspekt_Person"), QStringLiteral("Aspekt_Planeten"),
                                    QStringLiteral("Aspekt_Planet1_Person")},
        planet_indexe{QStringLiteral("sqlite_autoindex_Planet_1"), QStringLiteral("Planet_Punkt")};
    const struct {
        const char* was;
        std::function<void(QByteArray&)> biege;
        bool haeuser_strittig = false;  // both readings of Häuser rows outside every tree
    } faelle[] = {
        {"the free list zeroed, Aspekt's index roots garbled",
         [&](QByteArray& d) {
             ohne_Liste(d);
             garble(d, aspekt_indexe);
         }},
        {"the free list's entries of the leaves with earlier rows dropped, Aspekt's index roots garbled",
         [&](QByteArray& d) {
             ohne_Fruehere(d);
             garble(d, aspekt_indexe);
         }},
        {"a leaf of current Aspekt rows cut off, Aspekt's index roots garbled",
         [&](QByteArray& d) {
             schneide_ab(d, QStringLiteral("Aspekt"));
             garble(d, aspekt_indexe);
         }},
        {"a leaf of current Planet rows cut off, Planet's index roots garbled",
         [&](QByteArray& d) {
             schneide_ab(d, QStringLiteral("Planet"));
             garble(d, planet_indexe);
         }},
        {"a leaf of current Planet rows cut off, the free list's entries of the leaves with earlier rows "
         "dropped, Planet's index roots garbled",
         [&](QByteArray& d) {
             schneide_ab(d, QStringLiteral("Planet"));
             ohne_Fruehere(d);
             garble(d, planet_indexe);
         }},
        {"the free-list head zeroed, Aspekt's root and index roots garbled",
         [&](QByteArray& d) {
             ohne_Kopf(d);
             garble(d, aspekt_indexe + QStringList{QStringLiteral("Aspekt")});
         }},
        {"the free-list head zeroed, Planet's root and index roots garbled",
         [&](QByteArray& d) {
             ohne_Kopf(d);
             garble(d, planet_indexe + QStringList{QStringLiteral("Planet")});
         }},
        {"Häuser's root garbled", [&](QByteArray& d) { garble(d, {QStringLiteral("Häuser")}); }},
        {"Person's root garbled", [&](QByteArray& d) { garble(d, {QStringLiteral("Person")}); }},
        {"Häuser's root garbled, the free-list head zeroed",
         [&](QByteArray& d) {
             ohne_Kopf(d);
             garble(d, {QStringLiteral("Häuser")});
         },
         true},
    };
    const QStringList haeuser = vorher_live.at(QStringLiteral("Häuser"));
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        QByteArray kaputt = heil;
        f.biege(kaputt);
        const wartung::Ergebnis r = repariere_Datei(kaputt);
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        const int funde = rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM lost_and_found")).value(0).toInt();
        if (funde > 0) {
            EXPECT_TRUE(r.deutsch.contains(QStringLiteral("lost_and_found: %1 Zeilen unbekannten Standes").arg(funde)))
                << r.deutsch.toStdString();
        }
        if (!f.haeuser_strittig) {
            beurteile(horos);
            continue;
        }
        // Every other row as it was; of the charts with an earlier reading of their Häuser row,
        // neither reading is live, and both are kept.
        QStringList ohne_Strittige;
        for (const QString& z : haeuser)
            if (!frueher[QStringLiteral("Häuser")].contains(z.section(QLatin1Char('|'), 0, 0).toLongLong()))
                ohne_Strittige << z;
        vorher_live[QStringLiteral("Häuser")] = ohne_Strittige;
        beurteile(horos);
        vorher_live[QStringLiteral("Häuser")] = haeuser;
        for (const qint64 id : frueher[QStringLiteral("Häuser")]) {
            EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM Häuser WHERE Person_ID = %1").arg(id)),
                      QStringList{"0"});
            EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT count(DISTINCT c2) FROM lost_and_found WHERE Tabelle = "
                                                       "'Häuser' AND Zeile = %1")
                                            .arg(id)),
                      QStringList{"2"});
        }
    }
}

// A column the user added to Planet, a value in it for every other chart (the other rows were
// written before it and lack it), and Planet's root garbled: the rows of its leaves still fit
// Planet, since the user's column does not count among the values a row of it must have, and no
// row is lost.
TEST_F(RettungKarten, RowsWrittenBeforeAColumnTheUserAddedStillFitTheirTable) {
    db::closeAll();
    rt_sql(horos, QStringLiteral("ALTER TABLE Planet ADD COLUMN Notiz TEXT; UPDATE Planet SET Notiz = 'n' WHERE "
                                 "Person_ID % 2 = 0"));
    merke_heil();
    QByteArray kaputt = heil;
    ueberschreibe(kaputt, wurzel(QStringLiteral("Planet")));
    rt_schreibe(horos, kaputt);
    const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
    db::closeAll();
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    beurteile(horos);
    EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'lost_and_found'")),
              QStringList{"0"});
}

// The places the user added, 300 of them, and 2,000 shipped places deleted: a leaf of the user's
// places cut off the tree of Ort, its parent kept consistent, and put on the free list with the
// counts raised. The quick check passes; the repair finds the places on the free list, which
// Ort's whole indexes name, and keeps the deleted places deleted.
TEST_F(Rettung, PlacesOfALeafCutOffTheTreeOfOrtOntoTheFreeListStay) {
    useShippedProgramFolder();
    const QString file = copyShippedData(db::OrteFile);
    copyShippedData(db::HorosFile);
    copyShippedData(db::EpheFile);
    rt_sql(file,
           QStringLiteral("PRAGMA secure_delete = OFF; BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                          "FROM n WHERE i < 300) INSERT INTO Ort (Name, Region, Land_ID, Zeitzone_ID, Länge, Breite, "
                          "Priorität) SELECT printf('Eigener Ort %03d', i), NULL, 1, 1, i / 10.0, 48.5, 10 FROM n; "
                          "DELETE FROM Ort WHERE ID BETWEEN 10001 AND 12000; COMMIT"));
    const QString eigene =
        QStringLiteral("SELECT ID || Name FROM Ort NOT INDEXED WHERE Name LIKE 'Eigener Ort%' ORDER BY ID");
    const QStringList vorher = rohAbfrage(file, eigene);
    ASSERT_EQ(vorher.size(), 300);
    const qint64 erster =
        rohAbfrage(file, QStringLiteral("SELECT min(ID) FROM Ort WHERE Name LIKE 'Eigener%'")).value(0).toLongLong();
    const QByteArray heil = rt_inhalt(file);
    ASSERT_GT(rt_be32(heil, 32), 1u);
    // A leaf of the user's places that is a cell's child.
    int blatt = 0, innen = 0, k = 0;
    for (const RtBlatt& b : rt_blaetter(file, QStringLiteral("Ort")))
        if (blatt == 0 && b.ids.front() > erster) {
            std::tie(innen, k) = rt_eltern(heil, b.nr);
            if (innen > 0 && k < rt_be16(heil, rt_lage(innen) + 3)) blatt = b.nr;
        }
    ASSERT_GT(blatt, 0);
    QByteArray kaputt = heil;
    rt_schneide_ab(kaputt, innen, k);
    rt_auf_Freiliste(kaputt, blatt);
    rt_schreibe(file, kaputt);
    ASSERT_EQ(rohAbfrage(file, QStringLiteral("PRAGMA quick_check")), QStringList{"ok"});
    ASSERT_LT(rohAbfrage(file, eigene).size(), 300);

    const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
    db::closeAll();
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    const QStringList danach = rohAbfrage(file, eigene);
    EXPECT_TRUE(danach == vorher) << danach.size() << " of the user's 300 places";
    EXPECT_EQ(rohAbfrage(file, QStringLiteral("SELECT count(*) FROM Ort WHERE ID BETWEEN 10001 AND 12000")),
              QStringList{"0"});
    EXPECT_EQ(rohAbfrage(file, QStringLiteral("SELECT count(*) FROM Ort")),
              QStringList{QString::number(33274 - 2000 + 300)});
}

// C_Energie_Aspekt and C_Energie_Planet have the same form (five whole numbers a row, row ids 1 to
// n), and Planet's rows fit it too where their values are whole: a leaf of one of them that SQLite
// cannot reach fits both as well. It goes to the table whose whole index holds the entries of its
// rows (key values and row id), row by row: every live row back in its own table, none in another.
// The damage: C_Energie_Aspekt's interior page zeroed; one of its child pointers bent to
// C_Energie_Planet's leaf, or to a leaf of its own key's index; Planet's child pointer bent to a
// leaf of C_Energie_Aspekt.
TEST_F(RettungKarten, ALeafThatTablesOfTheSameFormFitAsWellGoesToTheTableWhoseWholeIndexHoldsItsRows) {
    const QString aspekt = QStringLiteral("C_Energie_Aspekt");
    const int innen = wurzel(aspekt);
    ASSERT_EQ(static_cast<quint8>(heil.at(rt_lage(innen))), 0x05);
    const std::vector<RtBlatt> aspekt_blaetter = rt_blaetter(original, aspekt),
                               energie_planet = rt_blaetter(original, QStringLiteral("C_Energie_Planet")),
                               planet = rt_blaetter(original, QStringLiteral("Planet"));
    ASSERT_GE(aspekt_blaetter.size(), 4u);
    ASSERT_FALSE(energie_planet.empty());
    ASSERT_GE(planet.size(), 3u);
    const int indexblatt =
        rohAbfrage(original, QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'sqlite_autoindex_%1_1' AND "
                                            "pagetype = 'leaf' ORDER BY pageno")
                                 .arg(aspekt))
            .value(0)
            .toInt();
    ASSERT_GT(indexblatt, 0);
    const auto biege = [this](QByteArray& d, int innen, int k, int nach) {
        rt_setze32(d, rt_kind(heil, innen, k), static_cast<quint32>(nach));
    };
    const auto [planet_innen, planet_k] = rt_eltern(heil, planet[planet.size() / 2].nr);
    ASSERT_GT(planet_innen, 0);
    const int n = rt_be16(heil, rt_lage(innen) + 3);
    const std::vector<std::pair<const char*, std::function<void(QByteArray&)>>> faelle{
        {"interior page zeroed", [&](QByteArray& d) { ueberschreibe(d, innen, '\0'); }},
        {"child bent to C_Energie_Planet's leaf", [&](QByteArray& d) { biege(d, innen, 2, energie_planet[0].nr); }},
        {"right child bent to its own index's leaf", [&](QByteArray& d) { biege(d, innen, n, indexblatt); }},
        {"Planet's child bent to its leaf",
         [&](QByteArray& d) { biege(d, planet_innen, planet_k, aspekt_blaetter[3].nr); }},
    };
    for (const auto& [name, schade] : faelle) {
        SCOPED_TRACE(name);
        QByteArray kaputt = heil;
        schade(kaputt);
        const wartung::Ergebnis r = repariere_Datei(kaputt);
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        beurteile(horos);
        EXPECT_FALSE(r.englisch.contains(QStringLiteral("C_Energie"))) << r.englisch.toStdString();
    }
}

// Damage of random shapes on a fixed list of seeds, each judged by its live rows: a child pointer
// of an interior page (of a table or an index) bent to a leaf of a tree or to a freed page, a leaf
// or an interior page zeroed, four random bytes on an interior page, the free list zeroed or
// a third of its leaves dropped from it, with a bent pointer. A pointer bent to a page freed from
// the very tree it is bent in is left out: the tree then holds a leaf of its own table whose rows
// were deleted, as whole as before, and no page tells it from a live one (the free list, where it
// still names the page, does; where it does not, nothing does).
TEST_F(RettungKarten, RandomDamageOfEveryShapeKeepsEachLiveRowInItsOwnTable) {
    db::closeAll();
    const auto seitenart = [](const QString& file) {
        std::map<int, QString> art;
        for (const QString& z :
             rohAbfrage(file, QStringLiteral("SELECT pageno || ' ' || pagetype || ' ' || name FROM dbstat")))
            art[z.section(QLatin1Char(' '), 0, 0).toInt()] = z.section(QLatin1Char(' '), 1);
        return art;
    };
    // Which tree each page freed by the deletion below was of.
    const std::map<int, QString> vorher = seitenart(horos);
    loesche(101, 160, true);
    merke_heil();
    const std::map<int, QString> nachher = seitenart(original);
    std::vector<std::pair<int, QString>> innen, blatt, frei;
    for (const auto& [nr, art] : nachher) {
        if (art.startsWith(QLatin1String("internal ")))
            innen.emplace_back(nr, art.section(QLatin1Char(' '), 1));
        else if (art.startsWith(QLatin1String("leaf ")))
            blatt.emplace_back(nr, art.section(QLatin1Char(' '), 1));
    }
    for (int nr = 2; nr <= heil.size() / 4096; ++nr)
        if (!nachher.count(nr) && vorher.count(nr) && vorher.at(nr).section(QLatin1Char(' '), 0, 0) != "overflow")
            frei.emplace_back(nr, vorher.at(nr).section(QLatin1Char(' '), 1));
    ASSERT_FALSE(innen.empty());
    ASSERT_FALSE(frei.empty());
    const int stamm = static_cast<int>(rt_be32(heil, 32));

    for (int seed = 1; seed <= 40; ++seed) {
        QRandomGenerator z(static_cast<quint32>(seed));
        QByteArray d = heil;
        QSet<int> kaputt;
        QString was;
        // A child pointer of a random interior page bent to a leaf of a tree, or to a freed page
        // of another tree.
        const auto biege = [&](bool nach_frei) {
            const auto& ziel = nach_frei ? frei[z.bounded(static_cast<int>(frei.size()))]
                                         : blatt[z.bounded(static_cast<int>(blatt.size()))];
            std::vector<std::pair<int, QString>> wahl;
            for (const auto& i : innen)
                if (!nach_frei || i.second != ziel.second) wahl.push_back(i);
            const auto& [nr, name] = wahl[z.bounded(static_cast<int>(wahl.size()))];
            const int n = rt_be16(d, rt_lage(nr) + 3), k = static_cast<int>(z.bounded(n + 1));
            // An index's interior cell begins with its child's number as a table's does.
            const qsizetype o = k == n ? rt_lage(nr) + 8 : rt_lage(nr) + rt_be16(d, rt_lage(nr) + 12 + 2 * k);
            rt_setze32(d, o, static_cast<quint32>(ziel.first));
            was += QStringLiteral("child %1 of %2 (%3) bent to %4 (%5); ")
                       .arg(k)
                       .arg(nr)
                       .arg(name)
                       .arg(ziel.first)
                       .arg(ziel.second);
        };
        switch (z.bounded(7)) {
            case 0:
                biege(false);
                break;
            case 1:
                biege(true);
                break;
            case 2: {
                const auto& [nr, name] = blatt[z.bounded(static_cast<int>(blatt.size()))];
                ueberschreibe(d, nr, '\0');
                kaputt << nr;
                was += QStringLiteral("leaf %1 (%2) zeroed; ").arg(nr).arg(name);
                break;
            }
            case 3:
                d.replace(32, 8, QByteArray(8, '\0'));
                ueberschreibe(d, stamm, '\0');
                was += QStringLiteral("free list zeroed; ");
                biege(false);
                break;
            case 4: {
                const auto& [nr, name] = innen[z.bounded(static_cast<int>(innen.size()))];
                const qsizetype bei = rt_lage(nr) + z.bounded(4092);
                for (int i = 0; i < 4; ++i) d[bei + i] = static_cast<char>(z.bounded(256));
                was += QStringLiteral("4 random bytes at %1 of %2 (%3); ").arg(bei - rt_lage(nr)).arg(nr).arg(name);
                break;
            }
            case 5: {
                const auto& [nr, name] = innen[z.bounded(static_cast<int>(innen.size()))];
                ueberschreibe(d, nr, '\0');
                was += QStringLiteral("interior %1 (%2) zeroed; ").arg(nr).arg(name);
                break;
            }
            default:
                rt_von_Freiliste(d, [&](int nr) { return nr % 3 == seed % 3; });
                was += QStringLiteral("a third of the free list's leaves dropped; ");
                biege(false);
                break;
        }
        SCOPED_TRACE((QStringLiteral("seed %1: ").arg(seed) + was).toStdString());
        const wartung::Ergebnis r = repariere_Datei(d);
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        beurteile(horos, kaputt, &r);
    }
}

// Chart 20 saved twice: the rows of its first save (row ids just below the current save's) stand
// on a page outside every tree, a copy of their leaf where the free list lost its head, and
// Planet's indexes are garbled, so that only the chart vouches for them. The
// current save's first row in the tree has its key garbled (Planet_ID an empty blob, or a text
// that reads as 99 where a number is asked for, above every key of the earlier save, Länge's
// bytes shortened to make room; the text "99" the new file's column even stores as that number):
// that row still stands for the current save, but no row outside the tree joins it, so the
// earlier save stays apart and goes to lost_and_found, nothing of it dropped, and the chart keeps
// exactly its twelve current rows.
TEST_F(RettungKarten, AGarbledKeyInTheTreeJoinsNoEarlierSaveOfItsChartOutsideTheTree) {
    const struct {
        const char* was;
        QByteArray typen;   // the serial types of Planet_ID and on, from Planet_ID's
        QByteArray inhalt;  // the values of Planet_ID and Länge (none: as they were)
        const char* soll;   // how the garbled row's Planet_ID and Länge read then
    } faelle[] = {
        {"an empty blob", QByteArray(1, 12), {}, "X''|13.5"},
        {"a text that reads above the earlier save's keys", QByteArray("\x15\x04", 2), QByteArray("99ab\0\0\0*", 8),
         "'99ab'|42.0"},
        // SQLite's affinity makes the text a number in the new file's INTEGER column: the page
        // still holds a text where the key asks for a number.
        {"a text the new file takes for the number 99", QByteArray("\x11\x05", 2), QByteArray("99\0\0\0\0\0*", 8),
         "99|42.0"},
    };
    db::closeAll();
    constexpr int kKarte = 20;
    // A save writes the chart's rows anew, in the order of their key, above every row id.
    const auto speichere = [this](int mal) {
        rt_sql(horos, QStringLiteral("PRAGMA secure_delete = OFF; BEGIN; CREATE TEMP TABLE m AS SELECT max(rowid) "
                                     "AS m FROM Planet; DELETE FROM Planet WHERE Person_ID = %1; INSERT INTO Planet "
                                     "(rowid, Person_ID, Planet_ID, Länge, Speed, Haus) SELECT "
                                     "(SELECT m FROM temp.m) + i, %1, i, i * 11.5 + %2, 0.25, "
                                     "1 + i % 12 FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM "
                                     "n WHERE i < 12) SELECT i FROM n); COMMIT")
                          .arg(kKarte)
                          .arg(mal));
    };
    speichere(1);
    const QStringList frueher =
        rohAbfrage(horos, QStringLiteral("SELECT rowid FROM Planet WHERE Person_ID = %1 ORDER BY rowid").arg(kKarte));
    ASSERT_EQ(frueher.size(), 12);
    int alt = 0;
    for (const RtBlatt& b : rt_blaetter(horos, QStringLiteral("Planet")))
        if (std::find(b.ids.begin(), b.ids.end(), frueher.front().toLongLong()) != b.ids.end() &&
            std::find(b.ids.begin(), b.ids.end(), frueher.back().toLongLong()) != b.ids.end())
            alt = b.nr;
    ASSERT_GT(alt, 0);
    const QByteArray altes_Blatt = rt_inhalt(horos).mid(rt_lage(alt), 4096);
    speichere(2);
    merke_heil();
    const QStringList jetzt = rohAbfrage(
        original, QStringLiteral("SELECT rowid FROM Planet WHERE Person_ID = %1 ORDER BY rowid").arg(kKarte));
    ASSERT_EQ(jetzt.size(), 12);
    ASSERT_GT(jetzt.front().toLongLong(), frueher.back().toLongLong());
    // The current save's first row: its leaf and cell, and the serial type of Planet_ID (1: no
    // bytes in the record) behind the header's length and Person_ID's type.
    int blatt = 0, zelle = -1;
    for (const RtBlatt& b : rt_blaetter(original, QStringLiteral("Planet")))
        for (size_t k = 0; k < b.ids.size(); ++k)
            if (b.ids[k] == jetzt.front().toLongLong()) {
                blatt = b.nr;
                zelle = static_cast<int>(k);
            }
    ASSERT_GT(blatt, 0);
    qsizetype typ = rt_zeilen_id_lage(heil, blatt, zelle);
    while (quint8(heil.at(typ)) & 0x80) ++typ;
    typ += 3;
    ASSERT_EQ(heil.mid(typ, 2), QByteArray("\x09\x07", 2));
    // A freed page of the deleted charts, which the free list's head named.
    const QSet<int> frei = [&] {
        QSet<int> s;
        for (const RtFreieZeile& z : rt_freie_Kartenzeilen(heil)) s << z.seite;
        return s;
    }();
    ASSERT_FALSE(frei.isEmpty());
    const std::map<QString, QStringList> live = vorher_live;

    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        QByteArray kaputt = heil;
        kaputt.replace(typ, f.typen.size(), f.typen);
        // The record's values begin behind its header of five types: Person_ID's one byte, then
        // Planet_ID's and Länge's.
        if (!f.inhalt.isEmpty()) kaputt.replace(typ + 5, f.inhalt.size(), f.inhalt);
        kaputt.replace(rt_lage(*frei.begin()), 4096, altes_Blatt);
        kaputt.replace(32, 8, QByteArray(8, '\0'));
        for (const char* index : {"sqlite_autoindex_Planet_1", "Planet_Punkt"}) ueberschreibe(kaputt, wurzel(index));
        const wartung::Ergebnis r = repariere_Datei(kaputt);
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        // Every live row stays, the garbled one as the damage left it.
        vorher_live = live;
        QStringList& planet = vorher_live[QStringLiteral("Planet")];
        const qsizetype i = planet.indexOf(QRegularExpression(QStringLiteral("%1\\|.*").arg(jetzt.front())));
        ASSERT_GE(i, 0);
        planet[i].replace(QStringLiteral("|%1|1|13.5|").arg(kKarte),
                          QStringLiteral("|%1|%2|").arg(kKarte).arg(QString::fromUtf8(f.soll)));
        beurteile(horos);
        EXPECT_EQ(
            rohAbfrage(horos,
                       QStringLiteral("SELECT rowid FROM Planet WHERE Person_ID = %1 ORDER BY rowid").arg(kKarte)),
            jetzt);
        EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM lost_and_found WHERE Tabelle = 'Planet' AND "
                                                   "Zeile BETWEEN %1 AND %2 AND c0 = %3")
                                        .arg(frueher.front(), frueher.back())
                                        .arg(kKarte)),
                  QStringList{QStringLiteral("12")});
        // Nothing read is dropped: each row of the earlier save stands in Planet or in lost_and_found.
        EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM (SELECT rowid AS z FROM Planet UNION SELECT "
                                                   "Zeile FROM lost_and_found WHERE Tabelle = 'Planet') WHERE z "
                                                   "BETWEEN %1 AND %2")
                                        .arg(frueher.front(), frueher.back())),
                  QStringList{QStringLiteral("12")});
    }
}

// Tables of the same form (C_Energie_Aspekt and C_Energie_Planet, C_Energie_Herrscher and
// C_Energie_Haus, C_Horoskop_Arten_Planeten and C_Horoskop_Arten_Aspekte), whose whole indexes
// name many of each other's key values under the same row ids, with the one table's index
// garbled: its first leaf cut off its tree, or another table's root page in its schema row. The
// other table's index vouches only for rows its table lacks: no row goes into a table that
// holds other values under its row id, none is taken for the other table's, every row of an
// intact leaf stays in its own table or in lost_and_found with the tables it may be of, and the
// report names each table that lacks rows.
TEST_F(RettungKarten, AnotherTablesIndexNeverDecidesARowItsTableHoldsOtherwiseAndEveryLossIsNamed) {
    const auto garble = [this](QByteArray& d, const char* index) {
        ueberschreibe(d, wurzel(QString::fromUtf8(index)));
    };
    const auto biege_Wurzel = [this](QByteArray& d, const char* tabelle, const char* nach) {
        const QByteArray name(tabelle);
        const qsizetype zeile = heil.indexOf(QByteArray("table") + name + name);
        ASSERT_GT(zeile, 0) << tabelle;
        d[zeile + 5 + 2 * name.size()] = static_cast<char>(wurzel(QString::fromUtf8(nach)));
    };
    const int aspekt = wurzel(QStringLiteral("C_Energie_Aspekt"));
    ASSERT_EQ(static_cast<quint8>(heil.at(rt_lage(aspekt))), 0x05);
    const std::vector<RtBlatt> aspekt_blaetter = rt_blaetter(original, QStringLiteral("C_Energie_Aspekt"));
    ASSERT_GE(aspekt_blaetter.size(), 2u);
    const struct {
        const char* was;
        std::function<void(QByteArray&)> schade;
        // The table that lost rows, with their number, as the report must name it.
        const char* tabelle;
        qint64 verloren;
    } faelle[] = {
        {"C_Energie_Aspekt's first leaf cut off, its index garbled",
         [&](QByteArray& d) {
             rt_schneide_ab(d, aspekt, 0);
             garble(d, "sqlite_autoindex_C_Energie_Aspekt_1");
         },
         "C_Energie_Aspekt", static_cast<qint64>(aspekt_blaetter.front().ids.size())},
        {"C_Energie_Herrscher's root bent to C_Energie_Haus's, its index garbled",
         [&](QByteArray& d) {
             biege_Wurzel(d, "C_Energie_Herrscher", "C_Energie_Haus");
             garble(d, "sqlite_autoindex_C_Energie_Herrscher_1");
         },
         nullptr, 0},
        {"C_Energie_Aspekt's root bent to C_Energie_Planet's, its index garbled",
         [&](QByteArray& d) {
             biege_Wurzel(d, "C_Energie_Aspekt", "C_Energie_Planet");
             garble(d, "sqlite_autoindex_C_Energie_Aspekt_1");
         },
         nullptr, 0},
        {"C_Horoskop_Arten_Planeten's root bent to C_Horoskop_Arten_Aspekte's, its index garbled",
         [&](QByteArray& d) {
             biege_Wurzel(d, "C_Horoskop_Arten_Planeten", "C_Horoskop_Arten_Aspekte");
             garble(d, "sqlite_autoindex_C_Horoskop_Arten_Planeten_1");
         },
         nullptr, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        QByteArray kaputt = heil;
        f.schade(kaputt);
        const wartung::Ergebnis r = repariere_Datei(kaputt);
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        daheim_oder_abseits(r);
        if (f.tabelle) {
            const qint64 vorher = vorher_live.at(QString::fromUtf8(f.tabelle)).size();
            EXPECT_TRUE(r.deutsch.contains(QStringLiteral("\n  %1: %2 von %3 Zeilen")
                                               .arg(QString::fromUtf8(f.tabelle))
                                               .arg(f.verloren)
                                               .arg(vorher)))
                << r.deutsch.toStdString();
        }
    }
}

// A leaf of one table written over another table's leaf of the same form (a misdirected write):
// the one leaf of C_Horoskop_Arten_Aspekte over the one of C_Horoskop_Arten_Planeten, the first
// leaf of C_Energie_Aspekt over the one of C_Energie_Planet. Their rows are not the overwritten
// table's: its whole index does not name them, the other table's does, and that table still holds
// them; the overwritten table's rows are lost, and the report names them. No chart setting takes
// another table's values.
TEST_F(RettungKarten, ALeafWrittenOverAnotherTablesLeafIsNotThatTablesContentAndItsLossIsNamed) {
    const struct {
        const char* von;
        const char* ueber;
    } faelle[] = {
        {"C_Horoskop_Arten_Aspekte", "C_Horoskop_Arten_Planeten"},
        {"C_Energie_Aspekt", "C_Energie_Planet"},
    };
    for (const auto& f : faelle) {
        const QString von = QString::fromUtf8(f.von), ueber = QString::fromUtf8(f.ueber);
        SCOPED_TRACE((von + QStringLiteral(" over ") + ueber).toStdString());
        const std::vector<RtBlatt> quelle = rt_blaetter(original, von), ziel_blatt = rt_blaetter(original, ueber);
        ASSERT_EQ(ziel_blatt.size(), 1u);
        QByteArray kaputt = heil;
        kaputt.replace(rt_lage(ziel_blatt.front().nr), 4096, heil.mid(rt_lage(quelle.front().nr), 4096));
        const wartung::Ergebnis r = repariere_Datei(kaputt);
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        daheim_oder_abseits(r, {ziel_blatt.front().nr});
        const qint64 n = vorher_live.at(ueber).size();
        // A settings table the loss left empty is filled from the shipped file afterwards: those
        // rows were not the damaged file's.
        const QRegularExpressionMatch ausgeliefert =
            QRegularExpression(
                QStringLiteral("\n  %1: \\d+ von \\d+ Zeilen \\((\\d+) Zeilen aus der ausgelieferten").arg(ueber))
                .match(r.deutsch);
        const qint64 da =
            rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(ueber)).value(0).toLongLong() -
            (ausgeliefert.hasMatch() ? ausgeliefert.captured(1).toLongLong() : 0);
        EXPECT_TRUE(r.deutsch.contains(QStringLiteral("\n  %1: %2 von %3 Zeilen").arg(ueber).arg(n - da).arg(n)))
            << r.deutsch.toStdString();
    }
}

// Two damages at once on a fixed list of seeds, of three shapes: a leaf cut off the tree of a table
// with the root of its index garbled; a schema row's root bent to another table's of the same
// form, its own index garbled or not; a leaf of one table written over a leaf of another. Every
// row of an intact leaf ends in its own table or in lost_and_found with that table among those
// it may be of, no table takes another's rows, and the report names every table that lacks a row
// and never says over it that all of the file's content was copied.
TEST_F(RettungKarten, TwoDamagesAtOnceKeepEveryRowOfAnIntactLeafInItsTableOrInLostAndFound) {
    const QStringList mit_Baum{QStringLiteral("Person"), QStringLiteral("Planet"), QStringLiteral("Aspekt"),
                               QStringLiteral("Verteilung"), QStringLiteral("C_Energie_Aspekt")};
    for (const QString& t : mit_Baum)
        ASSERT_EQ(static_cast<quint8>(heil.at(rt_lage(wurzel(t)))), 0x05) << t.toStdString();
    const std::vector<std::pair<const char*, const char*>> gleiche_Form{
        {"C_Energie_Aspekt", "C_Energie_Planet"},
        {"C_Energie_Planet", "C_Energie_Aspekt"},
        {"C_Energie_Herrscher", "C_Energie_Haus"},
        {"C_Energie_Haus", "C_Energie_Herrscher"},
        {"C_Horoskop_Arten_Planeten", "C_Horoskop_Arten_Aspekte"},
        {"C_Horoskop_Arten_Aspekte", "C_Horoskop_Arten_Planeten"},
        {"C_Horoskop_Arten_Aspekte_Default", "C_Horoskop_Arten_Aspekte"}};
    // The indexes of each table, and the leaves of every table's tree.
    std::map<QString, QStringList> indexe;
    for (const QString& z : rohAbfrage(original, QStringLiteral("SELECT tbl_name || '|' || name FROM sqlite_master "
                                                                "WHERE type = 'index'")))
        indexe[z.section(QLatin1Char('|'), 0, 0)] << z.section(QLatin1Char('|'), 1);
    // An empty leaf written over a table's only leaf empties the table as a user could: no page
    // tells it. Only leaves with rows are written over others.
    std::vector<std::pair<QString, RtBlatt>> blaetter;
    for (const QString& t : tabellen)
        for (const RtBlatt& b : rt_blaetter(original, t))
            if (!b.ids.empty()) blaetter.emplace_back(t, b);
    const auto garble = [&](QByteArray& d, const QString& tabelle) {
        for (const QString& i : indexe[tabelle]) ueberschreibe(d, wurzel(i));
    };

    const int seeds[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                         21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};
    for (const int seed : seeds) {
        QRandomGenerator z(static_cast<quint32>(seed));
        QByteArray d = heil;
        QSet<int> kaputt;
        QString was;
        bool geschnitten = false;
        for (int schaden = 0; schaden < 2; ++schaden) switch (z.bounded(3)) {
                case 0: {
                    // One table's leaf cut off at a time: where a Person leaf and a leaf of another
                    // chart table are cut off together, with their indexes garbled, no whole tree
                    // holds the chart of the other table's rows any more.
                    if (geschnitten) break;
                    geschnitten = true;
                    const QString& t = mit_Baum[z.bounded(mit_Baum.size())];
                    const int innen = wurzel(t), k = static_cast<int>(z.bounded(rt_be16(d, rt_lage(innen) + 3)));
                    rt_schneide_ab(d, innen, k);
                    garble(d, t);
                    was += QStringLiteral("child %1 of %2's root cut off, its indexes garbled; ").arg(k).arg(t);
                    break;
                }
                case 1: {
                    const auto& [von, nach] = gleiche_Form[z.bounded(static_cast<int>(gleiche_Form.size()))];
                    const QByteArray name(von);
                    const qsizetype zeile = d.indexOf(QByteArray("table") + name + name);
                    if (zeile < 0) break;
                    d[zeile + 5 + 2 * name.size()] = static_cast<char>(wurzel(QString::fromUtf8(nach)));
                    const bool ohne_Index = z.bounded(2) == 1;
                    if (ohne_Index) garble(d, QString::fromUtf8(von));
                    was += QStringLiteral("%1's root bent to %2's%3; ")
                               .arg(QString::fromUtf8(von), QString::fromUtf8(nach),
                                    ohne_Index ? QStringLiteral(", its indexes garbled") : QString());
                    break;
                }
                default: {
                    const auto& [von, quelle] = blaetter[z.bounded(static_cast<int>(blaetter.size()))];
                    const auto& [ueber, ziel] = blaetter[z.bounded(static_cast<int>(blaetter.size()))];
                    // Written over a table with an index: where none tells two tables of the same
                    // form apart, identical rows in both are what such tables may hold. A table
                    // Version that lost its row takes the version the tables show, a row of the
                    // repair's own.
                    if (von == ueber || indexe[ueber].isEmpty() || ueber == QLatin1String("Version")) break;
                    d.replace(rt_lage(ziel.nr), 4096, heil.mid(rt_lage(quelle.nr), 4096));
                    kaputt << ziel.nr;
                    was += QStringLiteral("leaf %1 (%2) written over leaf %3 (%4); ")
                               .arg(quelle.nr)
                               .arg(von)
                               .arg(ziel.nr)
                               .arg(ueber);
                    break;
                }
            }
        SCOPED_TRACE((QStringLiteral("seed %1: ").arg(seed) + was).toStdString());
        const wartung::Ergebnis r = repariere_Datei(d);
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        daheim_oder_abseits(r, kaputt);
    }
}

// A Person leaf and a leaf of another chart table that holds rows of the same charts, both cut off
// their trees with their tables' indexes garbled: no whole tree holds those charts when the other
// table's rows are judged. Every row ends in its table or in lost_and_found under its table's
// name, and the report names each table that lacks rows with their count.
TEST_F(RettungKarten, APersonLeafAndAChartTablesLeafCutOffTogetherNameEveryRowTheyKeepApart) {
    const auto indexe = [&](const QString& tabelle) {
        return rohAbfrage(
            original,
            QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = '%1'").arg(tabelle));
    };
    // A Person leaf of live charts past the deleted ones, and for each chart table the leaf that
    // holds most of those charts' rows.
    const RtBlatt* person = nullptr;
    for (const RtBlatt& b : person_blaetter)
        if (!person && b.ids.size() >= 3 && b.ids.front() > 100 &&
            rt_eltern(heil, b.nr).first == wurzel(QStringLiteral("Person")))
            person = &b;
    ASSERT_NE(person, nullptr);
    const QString karten = rt_ids(QList<qint64>(person->ids.begin(), person->ids.end())).join(QLatin1Char(','));
    for (const char* t : {"Verteilung", "Planet", "Aspekt"}) {
        const QString tabelle = QString::fromUtf8(t);
        SCOPED_TRACE(t);
        // Held for as long as `blatt` points into it.
        const std::vector<RtBlatt> blaetter = rt_blaetter(original, tabelle);
        const RtBlatt* blatt = nullptr;
        int meiste = 0;
        for (const RtBlatt& b : blaetter) {
            const int n =
                rohAbfrage(
                    original,
                    QStringLiteral("SELECT count(*) FROM \"%1\" WHERE rowid IN (%2) AND "
                                   "Person_ID IN (%3)")
                        .arg(tabelle, rt_ids(QList<qint64>(b.ids.begin(), b.ids.end())).join(QLatin1Char(',')), karten))
                    .value(0)
                    .toInt();
            if (n > meiste && rt_eltern(heil, b.nr).first == wurzel(tabelle)) {
                meiste = n;
                blatt = &b;
            }
        }
        ASSERT_NE(blatt, nullptr);
        QByteArray d = heil;
        for (const auto& [seite, name] : {std::pair{person->nr, QStringLiteral("Person")}, {blatt->nr, tabelle}}) {
            const auto [innen, k] = rt_eltern(d, seite);
            rt_schneide_ab(d, innen, k);
            for (const QString& i : indexe(name)) ueberschreibe(d, i.toInt());
        }
        const wartung::Ergebnis r = repariere_Datei(d);
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        daheim_oder_abseits(r);
    }
}

}  // namespace

// A settings table that the program needs to save and compute a chart (the chart kinds with
// their planets, house systems, displays and print layouts) whose every leaf the damage took: the
// repair takes it back from the shipped file and names it, so that the repaired folder is one the
// program works on, backs up and restores. Left empty, it started and backed up with "OK", and no
// restore took the backup.
TEST_F(RettungKarten, ASettingsTableTheRepairLeftEmptyComesFromTheShippedFileAndTheFolderBacksUpAndRestores) {
    const QString sicherung = tempPath(QStringLiteral("sicherung/")),
                  umkodiert = tempPath(QStringLiteral("kodiert.db"));
    // In each text encoding: the shipped rows go into a file of another one.
    const std::pair<const char*, const char*> faelle[] = {
        {"C_Horoskop_Arten_Planeten", "UTF-8"}, {"C_Horoskop_Arten_Def", "UTF-16le"}, {"C_Druckbilder", "UTF-16be"}};
    for (const auto& [name, kodierung] : faelle) {
        const QString t = QString::fromUtf8(name);
        SCOPED_TRACE(name);
        QString datei = original;
        if (QByteArray(kodierung) != "UTF-8") {
            rt_umkodiere(original, umkodiert, kodierung);
            datei = umkodiert;
        }
        const std::vector<RtBlatt> blaetter = rt_blaetter(datei, t);
        ASSERT_FALSE(blaetter.empty());
        QByteArray kaputt = rt_inhalt(datei);
        for (const RtBlatt& b : blaetter) ueberschreibe(kaputt, b.nr);
        const wartung::Ergebnis r = repariere_Datei(kaputt);
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        const std::map<QString, QStringList> nachher = inhalt(horos), ausgeliefert = inhalt(shipped);
        EXPECT_EQ(nachher.at(t), ausgeliefert.at(t));
        // The loss is named, and where the rows in the table's place come from.
        const qint64 n = ausgeliefert.at(t).size();
        const auto zeile = [&t](const QString& text) {
            for (const QString& z : text.split(QLatin1Char('\n')))
                if (z.startsWith(QStringLiteral("  %1: ").arg(t))) return z;
            return QString();
        };
        EXPECT_TRUE(zeile(r.englisch).endsWith(QStringLiteral("(%1 rows taken from the shipped file)").arg(n)))
            << r.englisch.toStdString();
        EXPECT_TRUE(
            zeile(r.deutsch).endsWith(QStringLiteral("(%1 Zeilen aus der ausgelieferten Datei übernommen)").arg(n)))
            << r.deutsch.toStdString();
        EXPECT_FALSE(zeile(r.englisch).contains(QStringLiteral("%1 saved").arg(n))) << r.englisch.toStdString();
        EXPECT_FALSE(r.englisch.contains(QStringLiteral("cannot be opened"))) << r.englisch.toStdString();
        EXPECT_EQ(nachher.at(QStringLiteral("Person")), vorher_live.at(QStringLiteral("Person")));
        EXPECT_EQ(rohAbfrage(horos, QStringLiteral("PRAGMA encoding")), QStringList{QLatin1String(kodierung)});

        ASSERT_TRUE(rt_oeffne_alle(dataFolder()));
        ASSERT_TRUE(DBService2::Migrate_DB().ok);
        QDir(sicherung).removeRecursively();
        QDir().mkpath(sicherung);
        rt_sichern_und_wiederherstellen(dataFolder(), sicherung);
        if (HasFatalFailure()) return;
        EXPECT_GT(Muenchen_Horoskop(QStringLiteral("Neu"), 1, 2, 3, 1970, QTime(9, 0), 0, 1), 240);
        db::closeAll();
    }
}

// Settings the repair cannot make whole from the shipped file (a chart kind whose planets were
// deleted, the table not empty): the report says, with the backup's reason, that the repaired
// file can be neither backed up nor restored, and the backup then refuses it with that reason.
TEST_F(RettungKarten, ARepairedFileWhoseSettingsTheBackupWouldRefuseIsNamedWithTheReason) {
    rt_sql(horos, QStringLiteral("DELETE FROM C_Horoskop_Arten_Planeten WHERE Horoskop_Art_ID = 1"));
    QByteArray kaputt = rt_inhalt(horos);
    ueberschreibe(kaputt, wurzel(QStringLiteral("Person")));
    const wartung::Ergebnis r = repariere_Datei(kaputt);
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    EXPECT_TRUE(r.englisch.contains(QStringLiteral("The repaired horoscope database %1 can neither be backed up nor "
                                                   "restored as it is.\nReason: chart kind 1 has no planets")
                                        .arg(horos)))
        << r.englisch.toStdString();
    EXPECT_TRUE(r.deutsch.contains(QStringLiteral("Die reparierte Horoskop-Datenbank %1 lässt sich so weder sichern "
                                                  "noch wiederherstellen.\nGrund: Horoskopart 1 hat keine Planeten")
                                       .arg(horos)))
        << r.deutsch.toStdString();
    EXPECT_FALSE(r.deutsch.contains(QStringLiteral("Reason"))) << r.deutsch.toStdString();
    ASSERT_TRUE(rt_oeffne_alle(dataFolder()));
    const QString sicherung = tempPath(QStringLiteral("sicherung/"));
    QDir().mkpath(sicherung);
    const wartung::Ergebnis s = wartung::Sichere(dataFolder(), sicherung);
    EXPECT_FALSE(s.ok);
    EXPECT_TRUE(s.englisch.contains(QStringLiteral("Reason: chart kind 1 has no planets"))) << s.englisch.toStdString();
    db::closeAll();
}

namespace {

// One leaf of Person garbled: its charts are lost, and the report names each of them with its
// kind and name as Person's index of kinds and names still holds them, and no other chart. Their
// computed rows (Planet, Aspekt, Häuser, Verteilung, Suchwörter) belong to no chart any more: they
// go into lost_and_found under their tables' names, counted in the report, and the rows of the
// other charts stay where they are.
TEST_F(RettungKarten, TheReportNamesTheLostChartsAndTheirRowsAreKeptApart) {
    db::closeAll();
    rt_sql(horos, QStringLiteral("INSERT INTO Suchwörter (Person_ID, Suchwort) SELECT id, 'Wort ' || id FROM Person; "
                                 "INSERT INTO Suchwörter (Person_ID, Suchwort) SELECT id, 'Zweites' FROM Person "
                                 "WHERE id % 2 = 0"));
    merke_heil();
    const std::vector<RtBlatt> blaetter = rt_blaetter(original, QStringLiteral("Person"));
    const RtBlatt* blatt = nullptr;
    for (const RtBlatt& b : blaetter)
        if (!blatt && b.ids.size() >= 3 && b.ids.front() > 100) blatt = &b;
    ASSERT_NE(blatt, nullptr);
    const QStringList verloren = rt_ids(QList<qint64>(blatt->ids.begin(), blatt->ids.end()));
    const QString liste = verloren.join(QLatin1Char(','));
    // The leaf garbled, and every other table leaf that holds one of its rows (a leaf freed when
    // its rows moved by a split still holds them): these charts are gone from the file, their
    // index entries stay.
    QByteArray kaputt = heil;
    for (int seite = 2; seite <= kaputt.size() / 4096; ++seite) {
        const QByteArray inhalt = kaputt.mid(static_cast<qsizetype>(seite - 1) * 4096, 4096);
        bool mit = seite == blatt->nr;
        for (const QString& id : verloren)
            mit =
                mit || (inhalt.at(0) == '\x0d' &&
                        inhalt.contains(QStringLiteral("Karte %1 ").arg(id.toInt(), 4, 10, QLatin1Char('0')).toUtf8()));
        if (mit) ueberschreibe(kaputt, seite);
    }
    const wartung::Ergebnis r = repariere_Datei(kaputt);
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    const int n = static_cast<int>(verloren.size());
    const int live = rohAbfrage(original, QStringLiteral("SELECT count(*) FROM Person")).value(0).toInt();
    ASSERT_EQ(rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM Person")), QStringList{QString::number(live - n)})
        << blatt->nr << " " << liste.toStdString() << "\n"
        << r.deutsch.toStdString();
    EXPECT_TRUE(r.deutsch.contains(QStringLiteral("Person: %1 von %2 Zeilen").arg(n).arg(live)))
        << r.deutsch.toStdString();

    // Each lost chart named with its kind, name and number; no chart that stayed.
    for (const QString& id : verloren) {
        const QString name = QStringLiteral("Karte %1 ").arg(id.toInt(), 4, 10, QLatin1Char('0'));
        EXPECT_TRUE(r.deutsch.contains(QStringLiteral("RAD „%1").arg(name))) << id.toStdString();
        EXPECT_TRUE(r.deutsch.contains(QStringLiteral("(Nr. %1)").arg(id))) << id.toStdString();
        EXPECT_TRUE(r.englisch.contains(QStringLiteral("RAD \"%1").arg(name))) << id.toStdString();
        EXPECT_TRUE(r.englisch.contains(QStringLiteral("(no. %1)").arg(id))) << id.toStdString();
    }
    for (const QString& id : rohAbfrage(horos, QStringLiteral("SELECT id FROM Person")))
        EXPECT_FALSE(r.deutsch.contains(QStringLiteral("(Nr. %1)").arg(id))) << id.toStdString();

    // Their computed rows kept apart, each table's counted; every other chart keeps all of its rows.
    for (const char* t : {"Planet", "Aspekt", "Häuser", "Verteilung", "Suchwörter"}) {
        const QString tabelle = QString::fromUtf8(t);
        SCOPED_TRACE(t);
        const QString zahl = QStringLiteral("SELECT count(*) FROM \"%1\" WHERE Person_ID IN (%2)").arg(tabelle, liste);
        const QString andere =
            QStringLiteral("SELECT count(*) FROM \"%1\" WHERE Person_ID NOT IN (%2)").arg(tabelle, liste);
        const QString weg = rohAbfrage(original, zahl).value(0);
        ASSERT_GT(weg.toInt(), 0);
        EXPECT_EQ(rohAbfrage(horos, zahl), QStringList{"0"});
        EXPECT_EQ(rohAbfrage(horos, andere), rohAbfrage(original, andere));
        EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM lost_and_found WHERE Tabelle = '%1' AND "
                                                   "Seite IS NULL")
                                        .arg(tabelle)),
                  QStringList{weg});
        EXPECT_TRUE(r.deutsch.contains(QStringLiteral("%1: %2 Zeilen").arg(tabelle, weg))) << r.deutsch.toStdString();
        EXPECT_TRUE(r.englisch.contains(QStringLiteral("%1: %2 rows").arg(tabelle, weg))) << r.englisch.toStdString();
    }
    EXPECT_FALSE(r.englisch.contains(QStringLiteral("all of its content"))) << r.englisch.toStdString();
    EXPECT_EQ(rohAbfrage(horos, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
}

}  // namespace

// ---- Pages the disk wrote back from an older state of the file, and cells it garbled ------------

namespace {

// The leaf of table t in the file as it is now that holds the most rows, all of them above `ab`;
// none when no leaf of it has `mindestens` rows.
std::optional<RtBlatt> rt_blatt_mit(const std::vector<RtBlatt>& blaetter, size_t mindestens, qint64 ab = 0) {
    std::optional<RtBlatt> b;
    for (const RtBlatt& x : blaetter)
        if (x.ids.size() >= mindestens && x.ids.front() > ab && (!b || x.ids.size() > b->ids.size())) b = x;
    return b;
}

// The charts whose rows table t keeps on a leaf, in the order of their rows.
QList<qint64> rt_karten_auf(const QString& file, const QString& t, const RtBlatt& b) {
    QList<qint64> karten;
    for (const qint64 id : b.ids) {
        const qint64 k =
            rohAbfrage(file, QStringLiteral("SELECT Person_ID FROM \"%1\" WHERE rowid = %2").arg(t).arg(id))
                .value(0)
                .toLongLong();
        if (!karten.contains(k)) karten << k;
    }
    return karten;
}

}  // namespace

// A write the disk lost: a page of a table's leaf as it stood before the program changed the
// file (deleted charts, renamed them, saved their rows anew, changed a value), the rest of the file
// as it is after. SQLite's quick check finds nothing; only the whole indexes know the change. The
// repair holds every row against them: no row a whole index names otherwise, or no longer names
// (a deleted chart, an earlier save of a chart's rows), comes back, the loss of what the page
// held since is named, and the indexes are never rebuilt over such rows in place.
TEST_F(RettungKarten, APageFromBeforeTheLastChangesBringsNoDeletedChartOrEarlierRowBack) {
    const auto neu_gespeichert = [](const QString& t, const QList<qint64>& karten) {
        QStringList sql{QStringLiteral("BEGIN")};
        for (const qint64 k : karten) {
            sql << QStringLiteral("DELETE FROM \"%1\" WHERE Person_ID = %2").arg(t).arg(k);
            if (t == QLatin1String("Aspekt"))
                sql << QStringLiteral(
                           "INSERT INTO Aspekt (RefNo, Person_ID, Planet1_ID, Planet2_ID, Aspekt_ID, Orbis, "
                           "Applikativ) SELECT 0, %1, i, i + 1, 1 + i % 5, i * 10 + 3, 1 - i % 2 FROM (WITH "
                           "RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6) SELECT i "
                           "FROM n)")
                           .arg(k);
            else
                sql << QStringLiteral(
                           "INSERT INTO Verteilung (Person_ID, Verteilung_Typ_ID, Feuer, Erde, Luft, Wasser, "
                           "Kardinal, Fix, Veränderlich, Yang, Yin, Quadrant_1, Quadrant_2, Quadrant_3, "
                           "Quadrant_4) SELECT %1, i, 9.5, 2.25, 3.5, i + 0.75, 4.5, 1.25, 2.5, 6.5, 3.75, "
                           "1.25, 1.5, 2.75, 3.25 FROM (SELECT 1 AS i UNION ALL SELECT 2)")
                           .arg(k);
        }
        return (sql << QStringLiteral("COMMIT")).join(QStringLiteral("; "));
    };
    const struct {
        const char* was;
        const char* tabelle;
        std::function<QString(const RtBlatt&)> aendere;
        // A torn write: only the leaf's first n bytes from before (n > 0), or its last -n bytes.
        int teil = 4096;
    } faelle[] = {
        {"a Person leaf from before ten of its charts were deleted", "Person",
         [](const RtBlatt& b) {
             QStringList ids;
             for (size_t i = 1; i <= 10; ++i) ids << QString::number(b.ids[i]);
             const QString l = ids.join(QLatin1Char(','));
             return QStringLiteral(
                        "DELETE FROM Aspekt WHERE Person_ID IN (%1); DELETE FROM Planet WHERE Person_ID IN "
                        "(%1); DELETE FROM Häuser WHERE Person_ID IN (%1); DELETE FROM Verteilung WHERE "
                        "Person_ID IN (%1); DELETE FROM Person WHERE id IN (%1)")
                 .arg(l);
         }},
        {"a Person leaf from before twenty of its charts were renamed", "Person",
         [](const RtBlatt& b) {
             QStringList ids;
             for (size_t i = 0; i < 20 && i < b.ids.size(); ++i) ids << QString::number(b.ids[i]);
             return QStringLiteral("UPDATE Person SET Name = printf('Umbenannt %04d', id) WHERE id IN (%1)")
                 .arg(ids.join(QLatin1Char(',')));
         }},
        {"an Aspekt leaf from before three of its charts were saved anew", "Aspekt",
         [&](const RtBlatt& b) {
             return neu_gespeichert(QStringLiteral("Aspekt"),
                                    rt_karten_auf(horos, QStringLiteral("Aspekt"), b).mid(1, 3));
         }},
        {"a Verteilung leaf from before one of its charts was saved anew", "Verteilung",
         [&](const RtBlatt& b) {
             return neu_gespeichert(QStringLiteral("Verteilung"),
                                    rt_karten_auf(horos, QStringLiteral("Verteilung"), b).mid(2, 1));
         }},
        {"a Planet leaf from before a Länge changed by 1.5°", "Planet",
         [](const RtBlatt& b) {
             return QStringLiteral("UPDATE Planet SET Länge = Länge + 1.5 WHERE rowid = %1").arg(b.ids[5]);
         }},
        {"the first sector of a Person leaf from before ten of its charts were deleted", "Person",
         [](const RtBlatt& b) {
             QStringList ids;
             for (size_t i = 1; i <= 10; ++i) ids << QString::number(b.ids[i]);
             return QStringLiteral("DELETE FROM Person WHERE id IN (%1)").arg(ids.join(QLatin1Char(',')));
         },
         512},
        {"the second half of an Aspekt leaf from before three of its charts were saved anew", "Aspekt",
         [&](const RtBlatt& b) {
             return neu_gespeichert(QStringLiteral("Aspekt"),
                                    rt_karten_auf(horos, QStringLiteral("Aspekt"), b).mid(0, 3));
         },
         -2048},
    };
    const QByteArray anfang = heil;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        db::closeAll();
        rt_schreibe(horos, anfang);
        merke_heil();
        const QString t = QString::fromUtf8(f.tabelle);
        const std::optional<RtBlatt> b =
            rt_blatt_mit(rt_blaetter(original, t), 12, t == QLatin1String("Person") ? 100 : 0);
        ASSERT_TRUE(b);
        const int seite = b->nr;
        rt_sql(horos, QStringLiteral("PRAGMA secure_delete = OFF; ") + f.aendere(*b));
        merke_heil();
        ASSERT_EQ(rohAbfrage(original, QStringLiteral("SELECT name FROM dbstat WHERE pageno = %1").arg(seite)),
                  QStringList{t});
        QByteArray kaputt = heil;
        const qsizetype von = f.teil > 0 ? 0 : 4096 + f.teil, n = f.teil > 0 ? f.teil : -f.teil;
        kaputt.replace(rt_lage(seite) + von, n, anfang.mid(rt_lage(seite) + von, n));
        ASSERT_NE(kaputt, heil);
        const wartung::Ergebnis r = repariere_Datei(kaputt);
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        daheim_oder_abseits(r, {seite});
        EXPECT_TRUE(QFileInfo::exists(horos + QStringLiteral(".defekt"))) << r.englisch.toStdString();
        EXPECT_FALSE(r.englisch.contains(QStringLiteral("it is repaired"))) << r.englisch.toStdString();
    }
}

namespace {

// A varint of the file format at `i`: its value and its length.
std::pair<quint64, int> rt_varint(const QByteArray& d, qsizetype i) {
    quint64 v = 0;
    for (int n = 0; n < 9; ++n) {
        const auto b = static_cast<quint8>(d.at(i + n));
        if (n == 8) return {(v << 8) | b, 9};
        v = (v << 7) | (b & 0x7f);
        if (!(b & 0x80)) return {v, n + 1};
    }
    return {v, 9};
}

// Where cell k of table leaf `seite` keeps its row id, and where its record keeps the serial type
// of each of its values (the last byte of each varint).
struct RtZelle {
    qsizetype id = 0;
    std::vector<qsizetype> typen;
};
RtZelle rt_zelle(const QByteArray& d, int seite, int k) {
    RtZelle z;
    qsizetype i = rt_lage(seite) + rt_be16(d, rt_lage(seite) + 8 + 2 * k);
    i += rt_varint(d, i).second;
    z.id = i;
    i += rt_varint(d, i).second;
    const auto [kopf, n] = rt_varint(d, i);
    const qsizetype ende = i + static_cast<qsizetype>(kopf);
    for (i += n; i < ende;) {
        const int l = rt_varint(d, i).second;
        z.typen.push_back(i + l - 1);
        i += l;
    }
    return z;
}

}  // namespace

// Values a cell's damage changed while the record still reads whole (the serial type of a REAL
// turned into an INTEGER's, a text into a blob, a byte of a REAL; two cells' row ids swapped):
// a whole index of the table holds each such row with its own values. The row is not placed, its
// chart is named by the name the index still holds, the indexes are not rebuilt from it, and the
// damaged file is kept.
TEST_F(RettungKarten, ARowAWholeIndexHoldsWithOtherValuesIsSetApartAndNamedAsTheIndexHoldsIt) {
    // Longitudes with fractions, as the program computes them: each is a REAL in its record.
    rt_sql(horos, QStringLiteral("UPDATE Planet SET Länge = Länge + 0.375"));
    merke_heil();
    const std::optional<RtBlatt> person = rt_blatt_mit(rt_blaetter(original, QStringLiteral("Person")), 12, 127);
    const std::optional<RtBlatt> planet = rt_blatt_mit(rt_blaetter(original, QStringLiteral("Planet")), 12);
    ASSERT_TRUE(person && planet);
    const struct {
        const char* was;
        const char* tabelle;
        std::function<void(QByteArray&)> schade;
        QList<qint64> karten;  // the charts whose rows it bent
    } faelle[] = {
        {"a Name's text turned into a blob",
         "Person",
         [&](QByteArray& d) { --d[rt_zelle(d, person->nr, 3).typen[2]]; },
         {person->ids[3]}},
        {"a byte of a Name garbled",
         "Person",
         [&](QByteArray& d) {
             // The Name's text behind the record's header and the one-byte Typ_ID before it.
             const RtZelle z = rt_zelle(d, person->nr, 7);
             d[z.typen.back() + 1 + 1 + 3] = '\xff';
         },
         {person->ids[7]}},
        {"a Länge's REAL turned into an INTEGER",
         "Planet",
         [&](QByteArray& d) {
             const qsizetype typ = rt_zelle(d, planet->nr, 4).typen[2];
             ASSERT_EQ(d.at(typ), 7);
             d[typ] = 6;
         },
         {}},
        {"a byte of a Länge changed",
         "Planet",
         [&](QByteArray& d) {
             // The REAL's bytes behind its record's header and the two integers before it.
             const RtZelle z = rt_zelle(d, planet->nr, 6);
             qsizetype wert = z.typen.back() + 1;
             for (const qsizetype typ : {z.typen[0], z.typen[1]})
                 wert += std::array{0, 1, 2, 3, 4, 6, 8, 8, 0, 0}.at(static_cast<size_t>(d.at(typ)));
             ASSERT_EQ(d.at(z.typen[2]), 7);
             d[wert + 2] = static_cast<char>(d.at(wert + 2) ^ 0x10);
         },
         {}},
        {"two Person row ids swapped",
         "Person",
         [&](QByteArray& d) {
             const qsizetype a = rt_zelle(d, person->nr, 2).id, b = rt_zelle(d, person->nr, 5).id;
             const QByteArray x = d.mid(a, 2), y = d.mid(b, 2);
             d.replace(a, 2, y);
             d.replace(b, 2, x);
         },
         {person->ids[2], person->ids[5]}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        QByteArray kaputt = heil;
        f.schade(kaputt);
        if (HasFatalFailure()) return;
        const wartung::Ergebnis r = repariere_Datei(kaputt);
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        const QString t = QString::fromUtf8(f.tabelle);
        // No row of the table holds values the file did not hold.
        const QStringList& soll = vorher_live.at(t);
        const QSet<QString> alle(soll.begin(), soll.end());
        const std::map<QString, QStringList> nachher = inhalt(horos);
        for (const QString& z : nachher.at(t)) EXPECT_TRUE(alle.contains(z)) << z.toStdString();
        EXPECT_TRUE(QFileInfo::exists(horos + QStringLiteral(".defekt"))) << r.englisch.toStdString();
        EXPECT_FALSE(r.englisch.contains(QStringLiteral("it is repaired"))) << r.englisch.toStdString();
        EXPECT_FALSE(r.englisch.contains(QStringLiteral("all of its content"))) << r.englisch.toStdString();
        // A chart is named by the name its index holds, not by what the damage left of it.
        for (const qint64 k : f.karten)
            EXPECT_TRUE(r.englisch.contains(QStringLiteral("RAD \"Karte %1 ").arg(k, 4, 10, QLatin1Char('0'))) &&
                        r.englisch.contains(QStringLiteral("\n  \"Karte %1 ").arg(k, 4, 10, QLatin1Char('0'))))
                << k << r.englisch.toStdString();
        EXPECT_FALSE(r.englisch.contains(QChar(0xfffd))) << r.englisch.toStdString();
        EXPECT_EQ(rohAbfrage(horos, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
    }
}

// A leaf whose count of cells the damage lowered (halved, or by one) still holds the cells it no
// longer counts, whole, where nothing else stands: they are read from there, as the whole indexes
// name their rows, and for a table without an index (Häuser) as their chart vouches for them. No
// chart is left without its points or houses, and the report never says all of the content was
// copied while a whole index names a row the new file lacks.
TEST_F(RettungKarten, TheCellsALeafNoLongerCountsAreReadFromItsCellArea) {
    const struct {
        const char* tabelle;
        int weniger;  // 0: halved
    } faelle[] = {{"Planet", 0}, {"Planet", 1}, {"Aspekt", 1}, {"Häuser", 1}, {"Person", 3}};
    for (const auto& f : faelle) {
        const QString t = QString::fromUtf8(f.tabelle);
        SCOPED_TRACE((t + QStringLiteral(" less ") + QString::number(f.weniger)).toStdString());
        const std::optional<RtBlatt> b = rt_blatt_mit(rt_blaetter(original, t), 8);
        ASSERT_TRUE(b);
        QByteArray kaputt = heil;
        const int n = rt_be16(kaputt, rt_lage(b->nr) + 3);
        rt_setze16(kaputt, rt_lage(b->nr) + 3, f.weniger == 0 ? n / 2 : n - f.weniger);
        const wartung::Ergebnis r = repariere_Datei(kaputt);
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        beurteile(horos);
        EXPECT_FALSE(r.englisch.contains(QStringLiteral("\n  %1: ").arg(t))) << r.englisch.toStdString();
        EXPECT_TRUE(QFileInfo::exists(horos + QStringLiteral(".defekt"))) << r.englisch.toStdString();
    }
    // A Häuser leaf whose last cell is no longer counted and whose pointer to it the damage bent:
    // the page shows bytes of a cell it no longer counts, and without an index nothing counts the
    // table's rows: the report says so, never that all of the content was copied.
    const std::optional<RtBlatt> b = rt_blatt_mit(rt_blaetter(original, QStringLiteral("Häuser")), 8);
    ASSERT_TRUE(b);
    QByteArray kaputt = heil;
    const int n = rt_be16(kaputt, rt_lage(b->nr) + 3);
    rt_setze16(kaputt, rt_lage(b->nr) + 3, n - 1);
    rt_setze16(kaputt, rt_lage(b->nr) + 8 + 2 * (n - 1), 0);
    const wartung::Ergebnis r = repariere_Datei(kaputt);
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    EXPECT_TRUE(r.englisch.contains(QStringLiteral("\n  Häuser: an unknown number of rows (%1 saved)")
                                        .arg(vorher_live.at(QStringLiteral("Häuser")).size() - 1)))
        << r.englisch.toStdString();
    EXPECT_FALSE(r.englisch.contains(QStringLiteral("all of its content"))) << r.englisch.toStdString();
}

// A zeroed cell is no chart and no chart's row: the report says that a cell of zeros stood there,
// not that a chart "" (no. 0) had no valid number or that a Häuser row belongs to no chart; and the
// count of the charts lost is the number it names.
TEST_F(RettungKarten, AZeroedCellIsNamedAsZerosAndTheCountsAgreeWithTheChartsNamed) {
    for (const char* tabelle : {"Person", "Häuser"}) {
        const QString t = QString::fromUtf8(tabelle);
        SCOPED_TRACE(tabelle);
        const std::optional<RtBlatt> b =
            rt_blatt_mit(rt_blaetter(original, t), 8, t == QLatin1String("Person") ? 100 : 0);
        ASSERT_TRUE(b);
        QByteArray kaputt = heil;
        const qsizetype zelle = rt_lage(b->nr) + rt_be16(kaputt, rt_lage(b->nr) + 8 + 2 * 4);
        const qsizetype naechste = rt_lage(b->nr) + rt_be16(kaputt, rt_lage(b->nr) + 8 + 2 * 3);
        kaputt.replace(zelle, naechste - zelle, QByteArray(naechste - zelle, '\0'));
        const wartung::Ergebnis r = repariere_Datei(kaputt);
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        EXPECT_FALSE(r.englisch.contains(QStringLiteral("\"\" (no. 0"))) << r.englisch.toStdString();
        // The rows of the chart a zeroed Person cell held belong to no chart any more; a zeroed
        // Häuser cell is no chart's row at all.
        if (t == QLatin1String("Häuser")) {
            EXPECT_FALSE(r.englisch.contains(QStringLiteral("belong to no horoscope"))) << r.englisch.toStdString();
        }
        EXPECT_TRUE(r.englisch.contains(QStringLiteral("%1: a cell of zeros on page %2").arg(t).arg(b->nr)))
            << r.englisch.toStdString();
        EXPECT_TRUE(r.deutsch.contains(QStringLiteral("%1: eine Zelle aus Nullen auf Seite %2").arg(t).arg(b->nr)))
            << r.deutsch.toStdString();
        // The chart that cell held is lost, and the one count and the one name say so.
        const qint64 weg = b->ids[4];
        const qint64 live = static_cast<qint64>(vorher_live.at(QStringLiteral("Person")).size());
        if (t == QLatin1String("Person")) {
            EXPECT_TRUE(r.englisch.contains(QStringLiteral("\n  Person: 1 of %1 rows").arg(live)))
                << r.englisch.toStdString();
            EXPECT_TRUE(r.englisch.contains(QStringLiteral("RAD \"Karte %1 ").arg(weg, 4, 10, QLatin1Char('0'))))
                << r.englisch.toStdString();
        }
    }
}

// A schema row whose text the damage bent so that it makes another column before the others
// ("INTEGER NOT NULL," read as a column of its own), in a schema SQLite no longer reads at all (a
// row beside it cut: "malformed database schema"): the rows of the table's leaf, whose values the
// program's own columns fit in number and kind, stay in their table; read in the bent text's order,
// their keys would fall on another table's entries of the same form.
TEST_F(RettungKarten, ASchemaRowWhoseTextTheDamageBentKeepsTheRowsOfItsLeafInItsTable) {
    const struct {
        const char *tabelle, *erste;  // its first column, whose type the damage bends
    } faelle[] = {
        {"C_Gewichtung_Planet", "Gewichtung_Id"},
        {"C_Horoskop_Arten_Planeten", "Horoskop_Art_ID"},
        {"C_Energie_Haus", "Energie_ID"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.tabelle);
        const QString t = QString::fromUtf8(f.tabelle);
        const QByteArray name = t.toUtf8(), spalte = QByteArray("\"") + f.erste + "\" ";
        QByteArray kaputt = heil;
        const qsizetype zeile = heil.indexOf(QByteArray("table") + name + name);
        ASSERT_GT(zeile, 0);
        const qsizetype typ = heil.indexOf(spalte + "INTEGER NOT NULL,", zeile) + spalte.size();
        ASSERT_GT(typ, zeile);
        kaputt.replace(typ, 17, QByteArray("INTEabcmO,T NULL,"));
        // Another row's text cut: SQLite reads no schema.
        const qsizetype andere = heil.indexOf("tableC_Energie_DefC_Energie_Def");
        ASSERT_GT(andere, 0);
        kaputt[andere + 5 + 2 * 12 + 1 + 8] = 'X';
        const wartung::Ergebnis r = repariere_Datei(kaputt);
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        beurteile(horos);
        EXPECT_FALSE(r.englisch.contains(QStringLiteral("\n  %1: ").arg(t))) << r.englisch.toStdString();
    }
}

// Two settings tables of the same form that the damage makes impossible to tell apart (a schema
// row's root bent to the other's tree; with the first one's own index garbled, or not): whatever
// the repair cannot place leaves a table empty or short, and the analyses read the settings as
// they stand. Such a table takes the rows it lacks from the shipped file, the report says how
// many, and the rows read from the damaged file stay in lost_and_found to compare.
TEST_F(RettungKarten, ASettingsTableTheRepairLeftEmptyOrShortTakesTheShippedRowsAndTheReportSaysSo) {
    rt_sql(horos, QStringLiteral("UPDATE C_Energie_Haus SET Wert = Wert + 7 WHERE Haus = 1 AND Zeichen = 1; "
                                 "UPDATE C_Energie_Herrscher SET Wert = Wert + 5 WHERE Haus_1 = 2"));
    merke_heil();
    const std::map<QString, QStringList> ausgeliefert = inhalt(shipped);
    const auto biege_Wurzel = [this](QByteArray& d, const char* tabelle, const char* nach) {
        const QByteArray name(tabelle);
        const qsizetype zeile = heil.indexOf(QByteArray("table") + name + name);
        ASSERT_GT(zeile, 0) << tabelle;
        d[zeile + 5 + 2 * name.size()] = static_cast<char>(wurzel(QString::fromUtf8(nach)));
    };
    for (const bool index_garbled : {false, true}) {
        SCOPED_TRACE(index_garbled ? "its index garbled" : "its index whole");
        QByteArray kaputt = heil;
        biege_Wurzel(kaputt, "C_Energie_Herrscher", "C_Energie_Haus");
        if (index_garbled) ueberschreibe(kaputt, wurzel(QStringLiteral("sqlite_autoindex_C_Energie_Herrscher_1")));
        const wartung::Ergebnis r = repariere_Datei(kaputt);
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        const std::map<QString, QStringList> nachher = inhalt(horos);
        for (const char* tabelle : {"C_Energie_Herrscher", "C_Energie_Haus"}) {
            const QString t = QString::fromUtf8(tabelle);
            SCOPED_TRACE(tabelle);
            // Every row the table holds is the damaged file's or the shipped file's, and it holds as
            // many as the file held.
            const QSet<QString> eigene(vorher_live.at(t).begin(), vorher_live.at(t).end()),
                vorlage(ausgeliefert.at(t).begin(), ausgeliefert.at(t).end());
            EXPECT_EQ(nachher.at(t).size(), vorher_live.at(t).size()) << r.englisch.toStdString();
            qint64 aus_vorlage = 0;
            for (const QString& z : nachher.at(t)) {
                EXPECT_TRUE(eigene.contains(z) || vorlage.contains(z)) << z.toStdString();
                aus_vorlage += !eigene.contains(z);
            }
            const QStringList abseits = Fundzeilen(original, horos, t);
            const QSet<QString> beiseite(abseits.begin(), abseits.end());
            for (const QString& z : vorher_live.at(t))
                EXPECT_TRUE(nachher.at(t).contains(z) || beiseite.contains(z)) << z.toStdString();
            if (nachher.at(t) != vorher_live.at(t)) {
                EXPECT_TRUE(
                    QRegularExpression(QStringLiteral("\n  %1: .*\\(\\d+ rows taken from the shipped file\\)").arg(t))
                        .match(r.englisch)
                        .hasMatch())
                    << r.englisch.toStdString();
            }
        }
    }
}

namespace {

// ---- Rows over overflow pages ------------------------------------------------------------------

// Where the cell k of the table leaf `seite` keeps the number of its first overflow page (0 when
// its payload lies on the leaf), as SQLite splits a payload between the leaf and its overflow pages.
qsizetype rt_ueberlaufzeiger(const QByteArray& d, int seite, int k) {
    qsizetype i = rt_lage(seite) + rt_be16(d, rt_lage(seite) + 8 + 2 * k);
    qint64 laenge = 0;
    for (int j = 0; j < 9; ++j, ++i) {
        laenge = (laenge << 7) | (quint8(d.at(i)) & 0x7f);
        if (!(quint8(d.at(i)) & 0x80)) break;
    }
    ++i;
    while (quint8(d.at(i)) & 0x80) ++i;  // the row id
    ++i;
    constexpr qint64 u = 4096, x = u - 35, m = ((u - 12) * 32 / 255) - 23;
    if (laenge <= x) return 0;
    const qint64 kk = m + ((laenge - m) % (u - 4));
    return i + (kk <= x ? kk : m);
}

std::vector<int> rt_kette(const QByteArray& d, quint32 erste) {
    std::vector<int> k;
    for (quint32 s = erste; s != 0 && k.size() < 64; s = rt_be32(d, rt_lage(static_cast<int>(s))))
        k.push_back(static_cast<int>(s));
    return k;
}

}  // namespace

// Charts 161 to 240 with names of 5000 characters (every fifth one of 10000), which run over one
// overflow page (two), their birth data behind the name on the last one; the chart rows of the
// other tables stay on their leaves. Charts 101 to 130 are deleted after that.
class RettungUeberlauf : public RettungKarten {
protected:
    void SetUp() override {
        RettungKarten::SetUp();
        rt_sql(horos, QStringLiteral("UPDATE Person SET Name = printf('Karte %04d ', id) || hex(zeroblob(CASE WHEN "
                                     "id % 5 = 0 THEN 5000 ELSE 2500 END)) WHERE id > 160"));
        // The charts deleted after the others grew leave a free list.
        loesche(101, 130);
        merke_heil();
        for (const RtBlatt& b : rt_blaetter(original, QStringLiteral("Person")))
            for (size_t k = 0; k < b.ids.size(); ++k)
                if (const qsizetype z = rt_ueberlaufzeiger(heil, b.nr, static_cast<int>(k))) zeiger[b.ids[k]] = z;
    }
    std::vector<int> kette(qint64 id) const { return rt_kette(heil, rt_be32(heil, zeiger.at(id))); }
    int blatt_von(qint64 id) const {
        for (const RtBlatt& b : rt_blaetter(original, QStringLiteral("Person")))
            if (std::find(b.ids.begin(), b.ids.end(), id) != b.ids.end()) return b.nr;
        return 0;
    }

    // The repair of `kaputt` keeps every other chart as it was and no row of any table takes values
    // it did not have; the charts `zweifelhaft` are in no table of charts, but in lost_and_found,
    // each named in the report, which says nowhere that nothing was lost.
    void beurteile_Ueberlauf(const QByteArray& kaputt, const QSet<qint64>& zweifelhaft) const {
        db::closeAll();
        rt_ohne_Rettungskopien(dataFolder());
        rt_schreibe(horos, kaputt);
        EXPECT_NE(rohAbfrage(horos, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
        EXPECT_TRUE(wartung::Zeilen_fehlen(horos, {}));
        EXPECT_FALSE(wartung::Kopie_haelt_alle_Zeilen(horos, shipped, {}));
        const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
        db::closeAll();
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        const std::map<QString, QStringList> nachher = inhalt(horos);
        for (const QString& n : tabellen) {
            const QSet<QString> vorher(vorher_live.at(n).begin(), vorher_live.at(n).end());
            for (const QString& z : nachher.at(n))
                EXPECT_TRUE(vorher.contains(z)) << n.toStdString() << ": " << z.toStdString();
        }
        QSet<qint64> da;
        for (const QString& z : nachher.at(QStringLiteral("Person")))
            da << z.section(QLatin1Char('|'), 0, 0).toLongLong();
        for (const QString& z : vorher_live.at(QStringLiteral("Person"))) {
            const qint64 id = z.section(QLatin1Char('|'), 0, 0).toLongLong();
            EXPECT_EQ(da.contains(id), !zweifelhaft.contains(id)) << id;
        }
        const QStringList funde = rohAbfrage(
            horos, QStringLiteral("SELECT Zeile FROM lost_and_found WHERE Tabelle = 'Person' ORDER BY Zeile"));
        for (const qint64 id : zweifelhaft) {
            EXPECT_TRUE(funde.contains(QString::number(id))) << id;
            EXPECT_TRUE(r.deutsch.contains(QStringLiteral("„Karte %1 ").arg(id, 4, 10, QLatin1Char('0'))) &&
                        r.deutsch.contains(QStringLiteral("(Nr. %1, Seite ").arg(id)))
                << id << r.deutsch.toStdString();
            EXPECT_TRUE(r.englisch.contains(QStringLiteral("(no. %1, page ").arg(id))) << r.englisch.toStdString();
        }
        EXPECT_TRUE(r.deutsch.contains(QStringLiteral("Person: %1 von %2 Zeilen")
                                           .arg(zweifelhaft.size())
                                           .arg(vorher_live.at(QStringLiteral("Person")).size())))
            << r.deutsch.toStdString();
        for (const char* erfolg :
             {"ganzer Inhalt", "jede ihrer Zeilen", "wurden neu aufgebaut", "Die Datenbanken wurden repariert"})
            EXPECT_FALSE(r.deutsch.contains(QString::fromUtf8(erfolg))) << r.deutsch.toStdString();
    }

    std::map<qint64, qsizetype> zeiger;  // where each chart's cell names its first overflow page
};

// Chart 222's overflow pointer bent into chart 239's chain (SQLite's check: "2nd reference to
// page"): both charts' values run over a page that two rows reach, neither is taken as whole, and
// chart 222 never gets chart 239's birth data. Chart 222's last overflow page zeroed (its place,
// time and date read as nothing, its key no longer the one its index names): no rebuild of the
// indexes in place over it. Chart 225's first of two overflow pages zeroed (its chain breaks off).
// Chart 222's overflow page also on the free list, or bent to a leaf of Planet.
TEST_F(RettungUeberlauf, ARowWhoseOverflowChainIsBrokenOrSharedIsNamedAndNeverTakenAsWhole) {
    ASSERT_EQ(kette(222).size(), 1u);
    ASSERT_EQ(kette(239).size(), 1u);
    ASSERT_EQ(kette(225).size(), 2u);
    const int planet = rt_blaetter(original, QStringLiteral("Planet")).front().nr;
    const std::vector<std::tuple<const char*, std::function<void(QByteArray&)>, QSet<qint64>>> faelle{
        {"222's pointer bent into 239's chain",
         [&](QByteArray& d) { rt_setze32(d, zeiger.at(222), static_cast<quint32>(kette(239).front())); },
         {222, 239}},
        {"222's overflow page zeroed", [&](QByteArray& d) { ueberschreibe(d, kette(222).back(), '\0'); }, {222}},
        {"225's first overflow page zeroed", [&](QByteArray& d) { ueberschreibe(d, kette(225).front(), '\0'); }, {225}},
        {"222's overflow page also on the free list",
         [&](QByteArray& d) { rt_auf_Freiliste(d, kette(222).front()); },
         {222}},
        {"the leaf of 222 cut off Person's tree, and 222's pointer bent into 239's chain",
         [&](QByteArray& d) {
             const auto [innen, k] = rt_eltern(heil, blatt_von(222));
             ASSERT_LT(k, rt_be16(heil, rt_lage(innen) + 3)) << "a cell's child";
             rt_schneide_ab(d, innen, k);
             rt_setze32(d, zeiger.at(222), static_cast<quint32>(kette(239).front()));
         },
         {222, 239}},
        {"222's pointer bent to a leaf of Planet",
         [&](QByteArray& d) { rt_setze32(d, zeiger.at(222), static_cast<quint32>(planet)); },
         {222}},
    };
    for (const auto& [was, schade, zweifelhaft] : faelle) {
        SCOPED_TRACE(was);
        QByteArray kaputt = heil;
        schade(kaputt);
        beurteile_Ueberlauf(kaputt, zweifelhaft);
    }
}

// A chart's last overflow page zeroed where no whole index can tell that the row changed: the
// index of the names has lost its root, or the chart's long place name is in no index (and the
// root of the index of the folders is garbled, which SQLite's check finds and a rebuild of the
// indexes would mend). The zeroed page's pointer still ends the chain, and the row reads whole
// with NUL characters in its texts (the date 0.0.0, the time and the place empty): it is set
// apart and named, and no index is rebuilt over it.
TEST_F(RettungUeberlauf, ARowWhoseLastOverflowPageIsZeroedIsSetApartWhereNoIndexTellsItChanged) {
    const auto wurzel = [this](const char* index) {
        return rohAbfrage(
                   original,
                   QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(QLatin1String(index)))
            .value(0)
            .toInt();
    };
    const std::vector<std::tuple<const char*, QString, std::function<QByteArray()>, QSet<qint64>>> faelle{
        {"222's last overflow page zeroed, the root of the index of the names garbled",
         QString(),
         [&] {
             QByteArray d = heil;
             ueberschreibe(d, kette(222).back(), '\0');
             ueberschreibe(d, wurzel("Person_Typ_Name"), '\xff');
             return d;
         },
         {222}},
        {"the last overflow page of chart 150's long place name zeroed, the root of the index of the folders "
         "garbled",
         QStringLiteral("UPDATE Person SET Ort_Name = 'München ' || hex(zeroblob(2500)) WHERE id = 150"),
         [&] {
             std::vector<int> k;
             for (const RtBlatt& b : rt_blaetter(original, QStringLiteral("Person")))
                 for (size_t i = 0; i < b.ids.size(); ++i)
                     if (b.ids[i] == 150)
                         if (const qsizetype z = rt_ueberlaufzeiger(heil, b.nr, static_cast<int>(i)))
                             k = rt_kette(heil, rt_be32(heil, z));
             EXPECT_EQ(k.size(), 1u);
             QByteArray d = heil;
             if (!k.empty()) ueberschreibe(d, k.back(), '\0');
             ueberschreibe(d, wurzel("Person_Ordner"), '\xff');
             return d;
         },
         {150}},
    };
    for (const auto& [was, vorher, schade, zweifelhaft] : faelle) {
        SCOPED_TRACE(was);
        if (!vorher.isEmpty()) {
            db::closeAll();
            rt_schreibe(horos, heil);
            rt_sql(horos, vorher);
            merke_heil();
        }
        beurteile_Ueberlauf(schade(), zweifelhaft);
    }
}

// Overflow damage of random shapes on a fixed list of seeds, one or two at once: a chart's overflow
// pointer bent into another chart's chain or to a page of another tree, the last page of a chain
// bent on into another chain, an overflow page of a chart or of the index Person_Typ_Name zeroed,
// a chart's overflow page also put on the free list or reached by a child pointer of another
// table's tree. No row of any table takes values it did not
// have, the charts whose own chain was damaged are in no table, every chart missing from Person is
// in lost_and_found and named in the report, and the report says nowhere that nothing was lost.
TEST_F(RettungUeberlauf, RandomOverflowDamageGivesNoRowAnotherRowsValuesAndNamesEveryRowItSetsApart) {
    std::vector<int> index_seiten;
    for (const QString& nr :
         rohAbfrage(original, QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'Person_Typ_Name' AND "
                                             "pagetype = 'overflow' ORDER BY pageno")))
        index_seiten.push_back(nr.toInt());
    std::vector<int> baumseiten;
    for (const QString& nr : rohAbfrage(
             original, QStringLiteral("SELECT pageno FROM dbstat WHERE pagetype IN ('leaf', 'internal') AND "
                                      "name NOT IN ('Person', 'sqlite_schema', 'sqlite_master') ORDER BY pageno")))
        baumseiten.push_back(nr.toInt());
    std::vector<int> innen;
    for (const QString& nr : rohAbfrage(original, QStringLiteral("SELECT pageno FROM dbstat WHERE pagetype = "
                                                                 "'internal' AND name <> 'Person' AND name IN (SELECT "
                                                                 "name FROM sqlite_master WHERE type = 'table')")))
        innen.push_back(nr.toInt());
    std::vector<qint64> karten;
    for (const auto& [id, z] : zeiger) karten.push_back(id);
    ASSERT_GE(karten.size(), 40u);
    ASSERT_FALSE(index_seiten.empty());
    ASSERT_FALSE(baumseiten.empty());
    ASSERT_FALSE(innen.empty());
    const QString pfad = tempPath(QStringLiteral("kaputt.db"));

    constexpr quint32 kSeeds[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                  21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};
    for (const quint32 seed : kSeeds) {
        QRandomGenerator z(seed);
        QByteArray d = heil;
        QSet<qint64> eigene;  // the charts whose own chain was damaged
        QString was;
        const auto karte = [&] { return karten[z.bounded(static_cast<quint32>(karten.size()))]; };
        const int schaeden = 1 + static_cast<int>(z.bounded(2));
        for (int s = 0; s < schaeden; ++s) {
            const qint64 a = karte();
            qint64 b = karte();
            while (b == a) b = karte();
            const std::vector<int> ka = kette(a), kb = kette(b);
            switch (z.bounded(7)) {
                case 0: {
                    const int nach = kb[z.bounded(static_cast<quint32>(kb.size()))];
                    rt_setze32(d, zeiger.at(a), static_cast<quint32>(nach));
                    was += QStringLiteral("%1's pointer bent to %2 of %3's chain; ").arg(a).arg(nach).arg(b);
                    break;
                }
                case 1: {
                    const int nach = baumseiten[z.bounded(static_cast<quint32>(baumseiten.size()))];
                    rt_setze32(d, zeiger.at(a), static_cast<quint32>(nach));
                    was += QStringLiteral("%1's pointer bent to page %2 of another tree; ").arg(a).arg(nach);
                    break;
                }
                case 2:
                    rt_setze32(d, rt_lage(ka.back()), static_cast<quint32>(kb.front()));
                    was += QStringLiteral("%1's chain runs on into %2's; ").arg(a).arg(b);
                    break;
                case 3: {
                    const int nr = ka[z.bounded(static_cast<quint32>(ka.size()))];
                    ueberschreibe(d, nr, '\0');
                    was += QStringLiteral("page %1 of %2's chain zeroed; ").arg(nr).arg(a);
                    break;
                }
                case 4: {
                    const int nr = index_seiten[z.bounded(static_cast<quint32>(index_seiten.size()))];
                    ueberschreibe(d, nr, '\0');
                    was += QStringLiteral("overflow page %1 of Person_Typ_Name zeroed; ").arg(nr);
                    continue;
                }
                case 5: {
                    // The tree that reaches the page cannot read it as one of its pages: the chart's
                    // chain still holds, and the tree loses the child.
                    const int nr = innen[z.bounded(static_cast<quint32>(innen.size()))];
                    const int k = static_cast<int>(z.bounded(static_cast<quint32>(rt_be16(d, rt_lage(nr) + 3)) + 1));
                    rt_setze32(d, rt_kind(d, nr, k), static_cast<quint32>(ka.front()));
                    was += QStringLiteral("child %1 of %2 bent to %3's overflow page; ").arg(k).arg(nr).arg(a);
                    continue;
                }
                default: {
                    const int nr = ka[z.bounded(static_cast<quint32>(ka.size()))];
                    rt_auf_Freiliste(d, nr);
                    was += QStringLiteral("page %1 of %2's chain also on the free list; ").arg(nr).arg(a);
                    break;
                }
            }
            eigene << a;
        }
        SCOPED_TRACE((QStringLiteral("seed %1: ").arg(seed) + was).toStdString());
        rt_schreibe(pfad, d);
        // An index entry's chain alone broken costs no row: a copy or a rebuild of the indexes
        // then loses nothing.
        if (!eigene.isEmpty()) {
            EXPECT_FALSE(wartung::Kopie_haelt_alle_Zeilen(pfad, shipped, {}));
        }
        const wartung::Ergebnis r = repariere_Datei(d);
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();

        const std::map<QString, QStringList> nachher = inhalt(horos);
        bool verlust = false;
        for (const QString& n : tabellen) {
            const QSet<QString> vorher(vorher_live.at(n).begin(), vorher_live.at(n).end());
            for (const QString& zeile : nachher.at(n))
                EXPECT_TRUE(vorher.contains(zeile)) << n.toStdString() << ": " << zeile.left(80).toStdString();
            const QSet<QString> da(nachher.at(n).begin(), nachher.at(n).end());
            for (const QString& zeile : vorher_live.at(n)) verlust = verlust || !da.contains(zeile);
        }
        QSet<qint64> da;
        for (const QString& zeile : nachher.at(QStringLiteral("Person")))
            da << zeile.section(QLatin1Char('|'), 0, 0).toLongLong();
        const QStringList funde =
            rohAbfrage(horos, QStringLiteral("SELECT Zeile FROM lost_and_found WHERE Tabelle = 'Person'"));
        for (const qint64 id : eigene) EXPECT_FALSE(da.contains(id)) << id;
        for (const QString& zeile : vorher_live.at(QStringLiteral("Person"))) {
            const qint64 id = zeile.section(QLatin1Char('|'), 0, 0).toLongLong();
            if (da.contains(id)) continue;
            EXPECT_TRUE(funde.contains(QString::number(id))) << id;
            EXPECT_TRUE(r.deutsch.contains(QStringLiteral("(Nr. %1, Seite ").arg(id))) << id << r.deutsch.toStdString();
        }
        if (verlust) {
            for (const char* erfolg :
                 {"ganzer Inhalt", "jede ihrer Zeilen", "wurden neu aufgebaut", "Die Datenbanken wurden repariert"})
                EXPECT_FALSE(r.deutsch.contains(QString::fromUtf8(erfolg))) << r.deutsch.toStdString();
        }
    }
}

// Two rows of Planet's tree that hold one key (Person_ID, Planet_ID): a Planet_ID on an intact leaf
// bent to its chart's planet before, and every page of Planet's indexes destroyed, so that the repair
// reads the tree. The new file refuses the second of the two for the other's key; which of them the
// file held cannot be told, but neither vanishes: each row of the tree stands in Planet or in
// lost_and_found, and the report names Planet's loss.
TEST_F(RettungKarten, TwoRowsOfATreeWithOneUniqueKeyAreBothKeptInTheTableOrInLostAndFound) {
    const auto u8 = [this](qsizetype i) { return static_cast<quint8>(heil.at(i)); };
    const std::vector<RtBlatt> blaetter = rt_blaetter(original, QStringLiteral("Planet"));
    ASSERT_GE(blaetter.size(), 3u);
    // The first cell of a leaf whose Planet_ID is a one-byte number of 3 or more (the rows stand in
    // the order of their Planet_ID).
    qsizetype planet_id = 0;
    qint64 id = 0;
    for (const RtBlatt& b : blaetter)
        for (size_t k = 0; k < b.ids.size() && planet_id == 0; ++k) {
            qsizetype h = rt_zeilen_id_lage(heil, b.nr, static_cast<int>(k));
            while (u8(h) & 0x80) ++h;
            ++h;  // past the row id: the record's header
            const quint8 person = u8(h + 1), planet = u8(h + 2);
            const qsizetype wert = h + u8(h) + (person == 1 ? 1 : person == 2 ? 2 : 0);
            if ((person == 1 || person == 2) && planet == 1 && u8(wert) >= 3) {
                planet_id = wert;
                id = b.ids[k];
            }
        }
    ASSERT_GT(planet_id, 0);
    QByteArray kaputt = heil;
    kaputt[planet_id] = static_cast<char>(u8(planet_id) - 1);
    for (const QString& s :
         rohAbfrage(original, QStringLiteral("SELECT pageno FROM dbstat WHERE name IN (SELECT name FROM sqlite_master "
                                             "WHERE type = 'index' AND tbl_name = 'Planet')")))
        ueberschreibe(kaputt, s.toInt());
    const QStringList ids = rohAbfrage(original, QStringLiteral("SELECT rowid FROM Planet ORDER BY rowid"));
    const wartung::Ergebnis r = repariere_Datei(kaputt);
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    // Planet's row ids and those lost_and_found keeps of it, once each.
    QStringList da = rohAbfrage(horos, QStringLiteral("SELECT rowid FROM Planet"));
    if (rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'lost_and_found'")) ==
        QStringList{QStringLiteral("1")})
        da << rohAbfrage(horos, QStringLiteral("SELECT Zeile FROM lost_and_found WHERE Tabelle = 'Planet'"));
    EXPECT_EQ(da.count(QString::number(id)), 1) << r.englisch.toStdString();
    std::sort(da.begin(), da.end(), [](const QString& a, const QString& b) { return a.toLongLong() < b.toLongLong(); });
    EXPECT_EQ(da, ids);
    EXPECT_TRUE(r.englisch.contains(QStringLiteral("\n  Planet: "))) << r.englisch.toStdString();
    EXPECT_FALSE(r.englisch.contains(QStringLiteral("all of its content"))) << r.englisch.toStdString();
}

// ---- Every row passes the whole indexes, on every path -----------------------------------------

namespace {

// The rows of table Kreis as "<row id>|<id>|<a quoted>|<b quoted>", as Fundzeilen reads them.
QStringList rt_kreis(const QString& file) {
    return rohAbfrage(file, QStringLiteral("SELECT rowid || '|' || id || '|' || quote(a) || '|' || quote(b) FROM "
                                           "Kreis ORDER BY rowid"));
}

}  // namespace

// A table of the user's own in the horoscope database, with two indexes, each on one page: row ids
// at the edges (-2 first, 2^31 - 2 last) and rows of some 120 bytes, so that the table's one leaf
// is filled from its end to near its start. `jetzt`: the file as it stands; `frueher`: the same
// before two rows were changed in place (the same length: the leaf keeps its layout).
class RettungTor : public Rettung {
protected:
    void SetUp() override {
        Rettung::SetUp();
        useShippedProgramFolder();
        for (const QString& f : {db::HorosFile, db::OrteFile, db::EpheFile}) copyShippedData(f);
        horos = dataFolder() + db::HorosFile;
        rt_sql(horos, QStringLiteral("PRAGMA secure_delete = OFF; BEGIN; "
                                     "CREATE TABLE Kreis (id INTEGER PRIMARY KEY, a TEXT, b TEXT); "
                                     "CREATE INDEX Kreis_a ON Kreis (a); CREATE INDEX Kreis_b ON Kreis (b); "
                                     "INSERT INTO Kreis VALUES (-2, 'a-000-', 'b-000-' || hex(zeroblob(50))); "
                                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 24) "
                                     "INSERT INTO Kreis SELECT i, printf('a-%03d-', i), printf('b-%03d-', i) || "
                                     "hex(zeroblob(50)) FROM n; "
                                     "INSERT INTO Kreis VALUES (2147483646, 'a-999-', 'b-999-' || hex(zeroblob(50))); "
                                     "COMMIT"));
        for (const char* n : {"Kreis", "Kreis_a", "Kreis_b"})
            seite[QString::fromLatin1(n)] =
                rohAbfrage(
                    horos,
                    QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(QString::fromLatin1(n)))
                    .value(0)
                    .toInt();
        frueher = rt_inhalt(horos);
        rt_sql(horos, QStringLiteral("PRAGMA secure_delete = OFF; UPDATE Kreis SET a = 'A-003-' WHERE id = 3; "
                                     "UPDATE Kreis SET a = 'A-022-' WHERE id = 22"));
        jetzt = rt_inhalt(horos);
        zeilen = rt_kreis(horos);
        ASSERT_EQ(zeilen.size(), 26);
        ASSERT_EQ(rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM dbstat WHERE name LIKE 'Kreis%'")),
                  QStringList{"3"});
    }
    // The page `nr` of the file `jetzt` after `sql` ran on it; the file is put back as it was.
    QByteArray seite_nach(const QString& sql, int nr) {
        rt_schreibe(horos, jetzt);
        rt_sql(horos, QStringLiteral("PRAGMA secure_delete = OFF; ") + sql);
        const QByteArray s = rt_inhalt(horos).mid(rt_lage(nr), 4096);
        rt_schreibe(horos, jetzt);
        return s;
    }
    // Where text `t` stands on page `nr` of `d`, from the page's start; -1 when not there.
    static qsizetype lage_von(const QByteArray& d, int nr, const char* t) {
        const qsizetype i = d.mid(rt_lage(nr), 4096).indexOf(t);
        return i;
    }

    QString horos;
    std::map<QString, int> seite;
    QByteArray frueher, jetzt;
    QStringList zeilen;
};

// A row whose tree and whole indexes disagree (a page from an older state of the file, a torn
// page, a garbled cell, a row id bent to 0, -1 or 2^31 - 1, a row one index names and another does
// not, a row two indexes hold with different values) while SQLite's quick check finds nothing: the
// compaction names the file as damaged, points to the repair and leaves it as it is; the repair
// then keeps every row the tree and the indexes agree on in its table, sets the others apart into
// lost_and_found, named, and never says that all of the content was copied.
TEST_F(RettungTor, ARowTheIndexesDoNotHoldAsItIsNeverEntersATableByACompactionOrARepair) {
    const int kreis = seite.at(QStringLiteral("Kreis"));
    const auto id_lage = [&](const QByteArray& d, int k) { return rt_zelle(d, kreis, k).id; };
    const auto letzte = [&](const QByteArray& d) { return rt_be16(d, rt_lage(kreis) + 3) - 1; };
    const struct {
        const char* was;
        std::function<void(QByteArray&)> schade;
        QStringList abseits;  // the rows of Kreis (row id) that must not stay in it
    } faelle[] = {
        {"the table's page from before the two changes",
         [&](QByteArray& d) { d.replace(rt_lage(kreis), 4096, frueher.mid(rt_lage(kreis), 4096)); },
         {"3", "22"}},
        {"a torn page: its first half new, its second half from before",
         [&](QByteArray& d) {
             // One changed row in each half.
             ASSERT_LT(lage_von(d, kreis, "A-022-"), 2048);
             ASSERT_GE(lage_von(d, kreis, "A-003-"), 2048);
             d.replace(rt_lage(kreis) + 2048, 2048, frueher.mid(rt_lage(kreis) + 2048, 2048));
         },
         {"3"}},
        {"a garbled byte in a cell's text",
         [&](QByteArray& d) {
             const qsizetype i = lage_von(d, kreis, "a-012-");
             ASSERT_GT(i, 0);
             d[rt_lage(kreis) + i + 4] = 'Z';
         },
         {"12"}},
        {"row id 1 bent to 0",
         [&](QByteArray& d) {
             const qsizetype i = id_lage(d, 1);
             ASSERT_EQ(d.at(i), 1);
             d[i] = 0;
         },
         {"1"}},
        {"row id -2 bent to -1",
         [&](QByteArray& d) {
             const qsizetype i = id_lage(d, 0) + 8;
             ASSERT_EQ(static_cast<quint8>(d.at(i)), 0xfe);
             d[i] = '\xff';
         },
         {"-2"}},
        {"row id 2^31 - 2 bent to 2^31 - 1",
         [&](QByteArray& d) {
             const qsizetype i = id_lage(d, letzte(d)) + 4;
             ASSERT_EQ(static_cast<quint8>(d.at(i)), 0x7e);
             d[i] = 0x7f;
         },
         {"2147483646"}},
        {"a row one whole index names and the other does not",
         [&](QByteArray& d) {
             const int b = seite.at(QStringLiteral("Kreis_b"));
             d.replace(rt_lage(b), 4096, seite_nach(QStringLiteral("DELETE FROM Kreis WHERE id = 17"), b));
         },
         {"17"}},
        {"a row two whole indexes hold with different values",
         [&](QByteArray& d) {
             const int a = seite.at(QStringLiteral("Kreis_a"));
             d.replace(rt_lage(a), 4096, seite_nach(QStringLiteral("UPDATE Kreis SET a = 'X-009-' WHERE id = 9"), a));
         },
         {"9"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        QByteArray kaputt = jetzt;
        f.schade(kaputt);
        if (HasFatalFailure()) return;
        db::closeAll();
        rt_ohne_Rettungskopien(dataFolder());
        for (const QString& w : {wartung::HorosOld, wartung::HorosTmp, wartung::OrteOld})
            QFile::remove(dataFolder() + w);
        rt_schreibe(horos, kaputt);
        // SQLite's quick check sees nothing: only the indexes tell.
        ASSERT_EQ(rohAbfrage(horos, QStringLiteral("PRAGMA quick_check")), QStringList{"ok"});
        ASSERT_NE(rohAbfrage(horos, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});

        ASSERT_TRUE(rt_oeffne_alle(dataFolder()));
        const wartung::Ergebnis k = wartung::Komprimiere(dataFolder(), {});
        db::closeAll();
        kompressionAbgelehnt(k, dataFolder(), horos, kaputt);
        // Its reason in the program's own words, quoted as no message of the database software.
        EXPECT_TRUE(k.englisch.contains(QStringLiteral("rows that its indexes do not hold as they are")))
            << k.englisch.toStdString();
        EXPECT_FALSE(k.englisch.contains(QStringLiteral("database software"))) << k.englisch.toStdString();

        const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
        db::closeAll();
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        // Nothing bent or mixed: every row the table holds is a row the file held as it stood.
        const QStringList da = rt_kreis(horos);
        for (const QString& z : da) EXPECT_TRUE(zeilen.contains(z)) << z.toStdString();
        // Nothing lost: each row is in the table or set apart; those in doubt are set apart.
        const QStringList fund = Fundzeilen(horos, horos, QStringLiteral("Kreis"));
        for (const QString& z : zeilen) {
            const QString id = z.section(QLatin1Char('|'), 0, 0);
            const bool abseits = f.abseits.contains(id);
            EXPECT_EQ(da.contains(z), !abseits) << z.toStdString() << "\n" << r.englisch.toStdString();
        }
        for (const QString& id : f.abseits) {
            const auto zeile = std::find_if(zeilen.begin(), zeilen.end(),
                                            [&](const QString& z) { return z.section(QLatin1Char('|'), 0, 0) == id; });
            ASSERT_NE(zeile, zeilen.end());
            // Kept by its row id, or where the damage bent that, by its values as the page held them.
            EXPECT_TRUE(std::any_of(fund.begin(), fund.end(),
                                    [&](const QString& z) {
                                        return z.section(QLatin1Char('|'), 0, 0) == id ||
                                               z.section(QLatin1Char('|'), 2) == zeile->section(QLatin1Char('|'), 2);
                                    }))
                << id.toStdString() << "\n"
                << fund.join(QLatin1Char('\n')).toStdString();
        }
        // The report says what happened: rows of Kreis set apart, not all of the content copied.
        EXPECT_TRUE(r.englisch.contains(QStringLiteral("Kreis"))) << r.englisch.toStdString();
        EXPECT_FALSE(r.englisch.contains(QStringLiteral("all of its content"))) << r.englisch.toStdString();
        EXPECT_FALSE(r.englisch.contains(QStringLiteral("it is repaired"))) << r.englisch.toStdString();
        EXPECT_EQ(rohAbfrage(horos, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
    }
}

// Places the user changed on a leaf the damage destroyed: the shipped file holds them as shipped,
// the damaged file's whole index of names holds them as the user changed them. The shipped rows
// stand in only for the places the index holds as shipped; a changed place is never put back as
// shipped (that would undo the user's change without a word): it counts as lost, and the report
// says so.
TEST_F(Rettung, AShippedPlaceTheUserChangedIsNeverPutBackAsShippedOverADamagedLeaf) {
    useShippedProgramFolder();
    const QString file = copyShippedData(db::OrteFile);
    copyShippedData(db::HorosFile);
    copyShippedData(db::EpheFile);
    const std::vector<RtBlatt> orte = rt_blaetter(file, QStringLiteral("Ort"));
    ASSERT_GT(orte.size(), 100u);
    const RtBlatt beschaedigt = orte[orte.size() / 2];
    ASSERT_GE(beschaedigt.ids.size(), 4u);
    const QList<qint64> geaendert{beschaedigt.ids[1], beschaedigt.ids[beschaedigt.ids.size() - 2]};
    // The same length: the places stay on their leaf.
    for (const qint64 id : geaendert)
        rt_sql(file, QStringLiteral("UPDATE Ort SET Name = 'Q' || substr(Name, 2) WHERE ID = %1").arg(id));
    ASSERT_EQ(rt_blaetter(file, QStringLiteral("Ort"))[orte.size() / 2].ids, beschaedigt.ids);
    ASSERT_EQ(rohAbfrage(file, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
    const QString orte_abfrage =
        QStringLiteral("SELECT %1 FROM Ort ORDER BY ID")
            .arg(rohAbfrage(file, QStringLiteral("SELECT '\"' || name || '\"' FROM pragma_table_info('Ort')"))
                     .join(QLatin1Char(',')));
    QStringList vorher = rohAbfrage(file, orte_abfrage);
    // The index of names that tells.
    ASSERT_FALSE(rohAbfrage(file, QStringLiteral("SELECT name FROM pragma_index_info((SELECT name FROM "
                                                 "pragma_index_list('Ort') WHERE origin = 'c' AND partial = 0 "
                                                 "LIMIT 1))"))
                     .isEmpty());

    QByteArray kaputt = rt_inhalt(file);
    kaputt.replace(static_cast<qsizetype>(beschaedigt.nr - 1) * 4096, 4096, QByteArray(4096, '\0'));
    rt_ohne_Rettungskopien(dataFolder());
    rt_schreibe(file, kaputt);
    const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
    db::closeAll();
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    const QStringList danach = rohAbfrage(file, orte_abfrage);
    // Every other place as it was; the changed ones nowhere in Ort, neither as changed nor as shipped.
    for (const qint64 id : geaendert)
        EXPECT_TRUE(rohAbfrage(file, QStringLiteral("SELECT Name FROM Ort WHERE ID = %1").arg(id)).isEmpty())
            << id << " " << r.englisch.toStdString();
    for (const qint64 id : geaendert) {
        const auto z = std::find_if(vorher.begin(), vorher.end(), [&](const QString& v) {
            return v.section(QLatin1Char('|'), 0, 0) == QString::number(id);
        });
        ASSERT_NE(z, vorher.end());
        vorher.erase(z);
    }
    EXPECT_TRUE(danach == vorher) << danach.size() << " " << vorher.size();
    // The report counts them as lost and the rest as taken from the shipped file.
    const QString zeile = r.englisch.split(QLatin1Char('\n')).filter(QStringLiteral("  Ort: ")).value(0);
    EXPECT_TRUE(zeile.contains(QStringLiteral("%1 rows taken from the shipped file").arg(beschaedigt.ids.size() - 2)))
        << r.englisch.toStdString();
    EXPECT_TRUE(zeile.startsWith(QStringLiteral("  Ort: 2 "))) << r.englisch.toStdString();
    EXPECT_FALSE(r.englisch.contains(QStringLiteral("all of its content"))) << r.englisch.toStdString();
}

// An index whose root's count of cells the damage lowered by one: the leaf below the lost cell
// is cut off its tree, while the index still reads whole. Its entries there still name their
// charts, which the table's tree and the other index hold: those charts stay in Person. Only the
// chart whose entry stood in the lost cell itself is named by no page of that index any more; it
// goes to lost_and_found, named, and the report never says all of the content was copied.
TEST_F(RettungKarten, AnIndexLeafCutOffItsTreeStillNamesItsChartsAndNoneOfThemIsSetApart) {
    const int wurzel_index = wurzel(QStringLiteral("Person_Typ_Name"));
    const qsizetype o = rt_lage(wurzel_index);
    ASSERT_EQ(static_cast<quint8>(heil.at(o)), 0x02) << "the index's root is an interior page";
    const int zellen = rt_be16(heil, o + 3);
    ASSERT_GE(zellen, 2);
    QByteArray kaputt = heil;
    kaputt[o + 4] = static_cast<char>(zellen - 1);
    const wartung::Ergebnis r = repariere_Datei(kaputt);
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    const QStringList& soll = vorher_live.at(QStringLiteral("Person"));
    const QStringList ist = inhalt(horos).at(QStringLiteral("Person"));
    const QStringList abseits = Fundzeilen(original, horos, QStringLiteral("Person"));
    QStringList fehlt;
    for (const QString& z : soll)
        if (!ist.contains(z)) fehlt << z;
    EXPECT_LE(fehlt.size(), 1) << r.englisch.toStdString();
    for (const QString& z : fehlt) EXPECT_TRUE(abseits.contains(z)) << z.toStdString();
    for (const QString& z : ist) EXPECT_TRUE(soll.contains(z)) << z.toStdString();
    if (!fehlt.isEmpty()) {
        EXPECT_FALSE(r.englisch.contains(QStringLiteral("all of its content"))) << r.englisch.toStdString();
    }
    // The other tables lack only the rows of that chart, and hold no row the file did not hold.
    QStringList abseits_ids;
    for (const QString& z : fehlt) abseits_ids << z.section(QLatin1Char('|'), 0, 0);
    const std::map<QString, QStringList> nachher = inhalt(horos);
    for (const char* t : {"Planet", "Häuser", "Aspekt", "Verteilung"}) {
        const QString n = QString::fromUtf8(t);
        SCOPED_TRACE(t);
        const QString ids = QStringLiteral("SELECT DISTINCT Person_ID FROM \"%1\" ORDER BY Person_ID").arg(n);
        const QStringList da = rohAbfrage(horos, ids);
        for (const QString& id : rohAbfrage(original, ids))
            EXPECT_TRUE(abseits_ids.contains(id) || da.contains(id)) << id.toStdString();
        for (const QString& z : nachher.at(n)) EXPECT_TRUE(vorher_live.at(n).contains(z)) << z.toStdString();
    }
}

// The settings tables keyed by a display or scheme and an aspect, with those two key columns.
constexpr struct {
    const char *tabelle, *gruppe, *aspekt;
} tabellen_mit_Schluessel[] = {
    {"C_Darstellungen_Aspekte_Grafik", "Darstellung_ID", "Aspekt_ID"},
    {"C_Farbschema_Aspekte", "Farbschema_ID", "Aspekt_ID"},
};

// The one leaf of table `t` in the horoscope file, holding four rows or more (a row from its middle
// stands between others).
void einzigesBlatt(const QString& horos, const QString& t, RtBlatt& blatt) {
    const std::vector<RtBlatt> blaetter = rt_blaetter(horos, t);
    ASSERT_EQ(blaetter.size(), 1u);
    blatt = blaetter.front();
    ASSERT_GE(blatt.ids.size(), 4u);
}

// A setting the user changed in a table keyed by two columns (a display's aspect, a colour scheme's
// aspect: one row's aspect set to another), and the table's leaf then lost: as it stood before the
// change (a page of an older state of the file), or zeroed. The whole index of the table's key
// still holds the row with the aspect the user set. The repair fills the table from the shipped
// file where it is short, but never with the shipped row the user changed (that would undo the
// change without a word): it stays out, the older reading stays in lost_and_found, and the report
// counts the row as lost, not as taken from the shipped file.
TEST_F(RettungKarten, ASettingTheUserChangedIsNeverPutBackAsShippedWhereAWholeIndexHoldsTheChange) {
    const QByteArray vor_der_Aenderung = rt_inhalt(horos);
    for (const auto& f : tabellen_mit_Schluessel) {
        const QString t = QString::fromUtf8(f.tabelle), gruppe = QString::fromUtf8(f.gruppe),
                      aspekt = QString::fromUtf8(f.aspekt);
        SCOPED_TRACE(f.tabelle);
        rt_schreibe(horos, vor_der_Aenderung);
        RtBlatt blatt;
        ASSERT_NO_FATAL_FAILURE(einzigesBlatt(horos, t, blatt));
        const qint64 id = blatt.ids[blatt.ids.size() / 2];
        const QStringList alt = rohAbfrage(
            horos, QStringLiteral("SELECT \"%1\", \"%2\" FROM \"%3\" WHERE rowid = %4").arg(gruppe, aspekt, t).arg(id));
        ASSERT_EQ(alt.size(), 1);
        const QString g = alt.front().section(QLatin1Char('|'), 0, 0), a = alt.front().section(QLatin1Char('|'), 1);
        // An aspect the display or scheme does not hold yet.
        rt_sql(horos, QStringLiteral("UPDATE \"%1\" SET \"%2\" = (SELECT max(\"%2\") + 1 FROM \"%1\") WHERE rowid = %3")
                          .arg(t, aspekt)
                          .arg(id));
        ASSERT_EQ(rt_blaetter(horos, t).front().ids, blatt.ids);
        ASSERT_EQ(rohAbfrage(horos, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
        merke_heil();
        const QStringList vorher = vorher_live.at(t);
        const QString geaendert = vorher.filter(QRegularExpression(QStringLiteral("^%1\\|").arg(id))).value(0);
        ASSERT_FALSE(geaendert.isEmpty());
        const struct {
            const char* was;
            QByteArray seite;
            qint64 verloren;  // as the report counts them
        } schaeden[] = {
            {"its leaf as before the change", vor_der_Aenderung.mid(rt_lage(blatt.nr), 4096), 1},
            {"its leaf zeroed", QByteArray(4096, '\0'), static_cast<qint64>(blatt.ids.size())},
        };
        for (const auto& s : schaeden) {
            SCOPED_TRACE(s.was);
            QByteArray kaputt = heil;
            kaputt.replace(rt_lage(blatt.nr), 4096, s.seite);
            const wartung::Ergebnis r = repariere_Datei(kaputt);
            ASSERT_TRUE(r.ok) << r.englisch.toStdString();
            // Neither the shipped row nor the changed one in the table; every other row as it was.
            EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM \"%1\" WHERE \"%2\" = %3 AND \"%4\" = %5")
                                            .arg(t, gruppe, g, aspekt, a)),
                      QStringList{"0"})
                << r.englisch.toStdString();
            const auto ohne_Zeilennummer = [](const QStringList& zeilen) {
                QStringList w;
                for (const QString& z : zeilen) w << z.section(QLatin1Char('|'), 1);
                w.sort();
                return w.join(QLatin1Char('\n')).toStdString();
            };
            QStringList soll = vorher;
            soll.removeOne(geaendert);
            EXPECT_EQ(ohne_Zeilennummer(inhalt(horos).at(t)), ohne_Zeilennummer(soll)) << r.englisch.toStdString();
            // The older reading is kept apart to compare.
            if (s.verloren == 1) {
                const QStringList abseits = Fundzeilen(original, horos, t);
                const QString gelesen = QStringLiteral("%1|%2|%3").arg(id).arg(g, a);
                EXPECT_TRUE(std::any_of(abseits.begin(), abseits.end(), [&](const QString& z) {
                    return z == gelesen || z.startsWith(gelesen + QLatin1Char('|'));
                })) << abseits.join(QLatin1Char('\n')).toStdString();
            }
            // The report: the changed row lost, only the others taken from the shipped file.
            const qint64 genommen = s.verloren - 1;
            const QString zeile = r.englisch.split(QLatin1Char('\n')).filter(QStringLiteral("  %1: ").arg(t)).value(0);
            EXPECT_EQ(
                zeile.toStdString(),
                (QStringLiteral("  %1: %2 of %3 rows").arg(t).arg(s.verloren).arg(vorher.size()) +
                 (genommen > 0 ? QStringLiteral(" (%1 rows taken from the shipped file)").arg(genommen) : QString()))
                    .toStdString())
                << r.englisch.toStdString();
            const QString de = r.deutsch.split(QLatin1Char('\n')).filter(QStringLiteral("  %1: ").arg(t)).value(0);
            EXPECT_EQ(
                de.toStdString(),
                (QStringLiteral("  %1: %2 von %3 Zeilen").arg(t).arg(s.verloren).arg(vorher.size()) +
                 (genommen > 0 ? QStringLiteral(" (%1 Zeilen aus der ausgelieferten Datei übernommen)").arg(genommen)
                               : QString()))
                    .toStdString())
                << r.deutsch.toStdString();
            EXPECT_FALSE(r.englisch.contains(QStringLiteral("all of its content"))) << r.englisch.toStdString();
        }
    }
}

// A Person row whose name differs from the one its whole index holds only in the case of its
// letters: a leaf from before charts were renamed so (and their years of birth changed), or one
// flipped bit of a letter. Person's names compare without regard to case, so SQLite's integrity
// check finds nothing; the repair's gate holds the row against the index as it is. Every path by
// which a file's rows are taken as sound holds them against that gate: the repair never leaves
// the file as it is and sets those rows apart, named; the compaction and the backup refuse the
// file as damaged and point to the repair; and no restore takes a backup holding it.
TEST_F(RettungKarten, ANameItsIndexHoldsInOtherCaseIsHeldAgainstTheGateByRepairCompactionBackupAndRestore) {
    const std::optional<RtBlatt> b = rt_blatt_mit(rt_blaetter(original, QStringLiteral("Person")), 12, 100);
    ASSERT_TRUE(b);
    const int seite = b->nr;
    const QList<qint64> geaendert{b->ids[2], b->ids[5], b->ids[9]};
    QStringList liste;
    for (const qint64 id : geaendert) liste << QString::number(id);
    const QByteArray anfang = heil;
    const std::vector<RtBlatt> blaetter = rt_blaetter(horos, QStringLiteral("Person"));
    rt_sql(horos, QStringLiteral("PRAGMA secure_delete = OFF; UPDATE Person SET Name = upper(Name), Jahr = Jahr + 1 "
                                 "WHERE id IN (%1)")
                      .arg(liste.join(QLatin1Char(','))));
    merke_heil();
    // Each row stays where it was: the leaf from before is one of the same rows.
    const std::vector<RtBlatt> danach = rt_blaetter(horos, QStringLiteral("Person"));
    ASSERT_EQ(danach.size(), blaetter.size());
    for (size_t i = 0; i < danach.size(); ++i) ASSERT_EQ(danach[i].ids, blaetter[i].ids);
    const QByteArray jetzt = heil;
    const struct {
        const char* was;
        std::function<void(QByteArray&)> schade;
        QList<qint64> abseits;  // the charts whose Person row must not stay in Person
    } faelle[] = {
        {"a Person leaf from before three charts were renamed in capitals and their years changed",
         [&](QByteArray& d) { d.replace(rt_lage(seite), 4096, anfang.mid(rt_lage(seite), 4096)); }, geaendert},
        {"one flipped bit turns a capital of a name into a small letter",
         [&](QByteArray& d) {
             const QByteArray name = QStringLiteral("Karte %1 ").arg(b->ids[7], 4, 10, QLatin1Char('0')).toLatin1();
             const qsizetype i = d.mid(rt_lage(seite), 4096).indexOf(name);
             ASSERT_GT(i, 0);
             d[rt_lage(seite) + i] = static_cast<char>(d.at(rt_lage(seite) + i) ^ 0x20);
         },
         {b->ids[7]}},
    };
    const QString sicherung = tempPath(QStringLiteral("sicherung/"));
    const QString fremde = tempPath(QStringLiteral("fremde_sicherung/"));
    for (const QString& o : {sicherung, fremde}) QDir().mkpath(o);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        QByteArray kaputt = jetzt;
        f.schade(kaputt);
        if (HasFatalFailure()) return;
        db::closeAll();
        rt_ohne_Rettungskopien(dataFolder());
        rt_schreibe(horos, kaputt);
        // SQLite's checks see nothing: only the gate tells.
        ASSERT_EQ(rohAbfrage(horos, QStringLiteral("PRAGMA quick_check")), QStringList{"ok"});
        ASSERT_EQ(rohAbfrage(horos, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});

        // A backup holding the file is no backup: the restore refuses it and the data folder
        // stays as it was.
        QFile::remove(fremde + db::HorosFile);
        QFile::remove(fremde + db::OrteFile);
        rt_schreibe(fremde + db::HorosFile, kaputt);
        ASSERT_TRUE(QFile::copy(dataFolder() + db::OrteFile, fremde + db::OrteFile));
        rt_schreibe(horos, jetzt);
        ASSERT_TRUE(rt_oeffne_alle(dataFolder()));
        const wartung::Ergebnis p = wartung::Pruefe_Backup(fremde);
        EXPECT_FALSE(p.ok);
        const wartung::Ergebnis w = wartung::Stelle_wieder_her(dataFolder(), fremde);
        EXPECT_FALSE(w.ok);
        wartung::Verwirf_Wiederherstellung(dataFolder());
        db::closeAll();
        EXPECT_EQ(rt_inhalt(horos), jetzt);

        // The backup and the compaction of the damaged file name it as damaged and point to the
        // repair; nothing is written in the backup folder.
        rt_schreibe(horos, kaputt);
        ASSERT_TRUE(rt_oeffne_alle(dataFolder()));
        const wartung::Ergebnis s = wartung::Sichere(dataFolder(), sicherung);
        EXPECT_FALSE(s.ok);
        EXPECT_EQ(s.beschaedigt, db::DB_Horoskop) << s.englisch.toStdString();
        EXPECT_TRUE(s.englisch.contains(QStringLiteral("File > Repair database"))) << s.englisch.toStdString();
        EXPECT_FALSE(QFileInfo::exists(sicherung + db::HorosFile));
        db::closeAll();
        for (const QString& w : {wartung::HorosOld, wartung::HorosTmp, wartung::OrteOld})
            QFile::remove(dataFolder() + w);
        ASSERT_TRUE(rt_oeffne_alle(dataFolder()));
        const wartung::Ergebnis k = wartung::Komprimiere(dataFolder(), {});
        db::closeAll();
        kompressionAbgelehnt(k, dataFolder(), horos, kaputt);

        // The repair keeps every row the tree and the indexes agree on, and sets the others apart.
        const wartung::Ergebnis r = repariere_Datei(kaputt);
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        daheim_oder_abseits(r, {seite});
        for (const qint64 id : f.abseits)
            EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM Person WHERE id = %1").arg(id)),
                      QStringList{"0"})
                << id << "\n"
                << r.englisch.toStdString();
        const QStringList fund = Fundzeilen(original, horos, QStringLiteral("Person"));
        for (const qint64 id : f.abseits)
            EXPECT_TRUE(
                std::any_of(fund.begin(), fund.end(),
                            [&](const QString& z) { return z.section(QLatin1Char('|'), 0, 0).toLongLong() == id; }))
                << id << "\n"
                << fund.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(r.englisch.contains(QStringLiteral("Person"))) << r.englisch.toStdString();
        EXPECT_TRUE(QFileInfo::exists(horos + QStringLiteral(".defekt"))) << r.englisch.toStdString();
        EXPECT_FALSE(r.englisch.contains(QStringLiteral("all of its content"))) << r.englisch.toStdString();
        EXPECT_EQ(rohAbfrage(horos, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
    }
}

// A setting the user removed (an aspect a display no longer draws, an aspect's colour in a scheme),
// then the table's one leaf destroyed: the table takes the shipped rows it lacks, but never the
// one the damaged file's whole index no longer names. It would come back without a word.
TEST_F(RettungKarten, ASettingTheUserRemovedNeverComesBackFromTheShippedFileWhereAWholeIndexShowsItGone) {
    const QByteArray vor_dem_Loeschen = rt_inhalt(horos);
    for (const auto& f : tabellen_mit_Schluessel) {
        const QString t = QString::fromUtf8(f.tabelle), gruppe = QString::fromUtf8(f.gruppe),
                      aspekt = QString::fromUtf8(f.aspekt);
        SCOPED_TRACE(f.tabelle);
        rt_schreibe(horos, vor_dem_Loeschen);
        RtBlatt blatt;
        ASSERT_NO_FATAL_FAILURE(einzigesBlatt(horos, t, blatt));
        const qint64 id = blatt.ids[blatt.ids.size() / 2];
        const QString schluessel =
            rohAbfrage(horos, QStringLiteral("SELECT \"%1\" || ' AND \"%2\" = ' || \"%2\" FROM \"%3\" WHERE rowid = %4")
                                  .arg(gruppe, aspekt, t)
                                  .arg(id))
                .value(0);
        ASSERT_FALSE(schluessel.isEmpty());
        const QString wo = QStringLiteral("\"%1\" = %2").arg(gruppe, schluessel);
        rt_sql(horos, QStringLiteral("PRAGMA secure_delete = OFF; DELETE FROM \"%1\" WHERE rowid = %2").arg(t).arg(id));
        ASSERT_EQ(rt_blaetter(horos, t).front().nr, blatt.nr);
        merke_heil();
        const QStringList vorher = vorher_live.at(t);
        ASSERT_EQ(vorher.size(), static_cast<qsizetype>(blatt.ids.size()) - 1);

        QByteArray kaputt = heil;
        kaputt.replace(rt_lage(blatt.nr), 4096, QByteArray(4096, '\0'));
        const wartung::Ergebnis r = repariere_Datei(kaputt);
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM \"%1\" WHERE %2").arg(t, wo)),
                  QStringList{"0"})
            << r.englisch.toStdString();
        // Every row it held comes back as shipped, and the report says so.
        EXPECT_EQ(rohAbfrage(horos, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t)),
                  QStringList{QString::number(vorher.size())});
        const QString zeile = r.englisch.split(QLatin1Char('\n')).filter(QStringLiteral("  %1: ").arg(t)).value(0);
        EXPECT_EQ(zeile.toStdString(), QStringLiteral("  %1: %2 of %2 rows (%2 rows taken from the shipped file)")
                                           .arg(t)
                                           .arg(vorher.size())
                                           .toStdString())
            << r.englisch.toStdString();
    }
}

// A UTF-16 file whose indexed texts hold a surrogate without its partner (a text written as bytes
// in another encoding): SQLite reads such a text one way, and the pages must read it the same way,
// else the gate holds a row against its own index entry read otherwise and sets it apart as
// changed. Its copy keeps every row in its table, each valid text exactly as it was.
TEST_F(Rettung, ATextWithASurrogateWithoutItsPartnerKeepsItsRowInItsTable) {
    for (const char* kodierung : {"UTF-16le", "UTF-16be"}) {
        SCOPED_TRACE(kodierung);
        const bool le = QByteArray(kodierung).endsWith("le");
        // The units of a text as the file's encoding writes them.
        const auto text = [le](std::initializer_list<quint16> einheiten) {
            QString hex;
            for (const quint16 e : einheiten)
                hex += QStringLiteral("%1").arg(le ? quint16((e >> 8) | (e << 8)) : e, 4, 16, QLatin1Char('0'));
            return QStringLiteral("CAST(x'%1' AS TEXT)").arg(hex);
        };
        const QString quelle = tempPath(QStringLiteral("utf16.db"));
        baueDatei(quelle, {QStringLiteral("PRAGMA encoding = '%1'").arg(QLatin1String(kodierung)),
                           QStringLiteral("CREATE TABLE Kreis (id INTEGER PRIMARY KEY, Name TEXT, Wert REAL)"),
                           QStringLiteral("CREATE INDEX Kreis_Name ON Kreis (Name)"),
                           QStringLiteral("INSERT INTO Kreis VALUES (1, 'Karte ' || %1, 0.5)").arg(text({0xD800, 'x'})),
                           QStringLiteral("INSERT INTO Kreis VALUES (2, 'Ort ' || %1, 1.5)").arg(text({0xDC00})),
                           QStringLiteral("INSERT INTO Kreis VALUES (3, %1, 2.5)").arg(text({0xD83D, 0xDE00, 'a'})),
                           QStringLiteral("INSERT INTO Kreis VALUES (4, 'München', 3.5)")});
        ASSERT_EQ(rohAbfrage(quelle, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
        ziel = tempPath(QStringLiteral("neu.db"));
        const RtLauf l = rt_rette(quelle, ziel);
        ASSERT_TRUE(l.ok) << l.fehler.toStdString();
        EXPECT_TRUE(l.verluste.empty());
        EXPECT_EQ(rohAbfrage(ziel, QStringLiteral("SELECT group_concat(id) FROM (SELECT id FROM Kreis ORDER BY id)")),
                  QStringList{"1,2,3,4"});
        EXPECT_EQ(rohAbfrage(ziel, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'lost_and_found'")),
                  QStringList{"0"});
        const QString roh = QStringLiteral("SELECT id, hex(CAST(Name AS BLOB)), Wert FROM Kreis WHERE id > 2");
        EXPECT_EQ(rohAbfrage(ziel, roh), rohAbfrage(quelle, roh));
    }
}

// Tables of the user's own with computed columns, in a sound horoscope database: one stored with
// its row (STORED, indexed), one computed as it is read (VIRTUAL) before an indexed column. The
// gate reads their rows as SQLite lays them out, so the repair leaves the file as it is, and the
// compaction and the backup take it.
TEST_F(Rettung, ASoundFileWithAStoredComputedColumnPassesTheGateOfRepairCompactionAndBackup) {
    useShippedProgramFolder();
    for (const QString& f : {db::HorosFile, db::OrteFile, db::EpheFile}) copyShippedData(f);
    const QString horos = dataFolder() + db::HorosFile;
    rt_sql(horos, QStringLiteral("CREATE TABLE Notiz (id INTEGER PRIMARY KEY, Text TEXT, Gross TEXT GENERATED ALWAYS "
                                 "AS (upper(Text)) STORED, Wert REAL); CREATE INDEX Notiz_Gross ON Notiz (Gross); "
                                 "CREATE INDEX Notiz_Wert ON Notiz (Wert); INSERT INTO Notiz (Text, Wert) VALUES "
                                 "('eins', 1.5), ('zwei', 2.5), ('drei', 3.5); "
                                 "CREATE TABLE Merkmal (id INTEGER PRIMARY KEY, Klein TEXT GENERATED ALWAYS AS "
                                 "(lower(Text)) VIRTUAL, Text TEXT, Stufe INTEGER); CREATE INDEX Merkmal_Text ON "
                                 "Merkmal (Text); INSERT INTO Merkmal (Text, Stufe) VALUES ('A', 1), ('B', 2)"));
    ASSERT_EQ(rohAbfrage(horos, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
    const QByteArray heil = rt_inhalt(horos);

    ASSERT_TRUE(rt_oeffne_alle(dataFolder()));
    const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
    db::closeAll();
    EXPECT_TRUE(r.ok) << r.englisch.toStdString();
    EXPECT_TRUE(r.englisch.isEmpty()) << r.englisch.toStdString();
    EXPECT_EQ(rt_inhalt(horos), heil);
    EXPECT_FALSE(QFileInfo::exists(horos + QStringLiteral(".defekt")));

    ASSERT_TRUE(rt_oeffne_alle(dataFolder()));
    const wartung::Ergebnis k = wartung::Komprimiere(dataFolder(), {});
    EXPECT_TRUE(k.ok) << k.englisch.toStdString();
    const QString sicherung = tempPath(QStringLiteral("sicherung/"));
    QDir().mkpath(sicherung);
    const wartung::Ergebnis s = wartung::Sichere(dataFolder(), sicherung);
    EXPECT_TRUE(s.ok) << s.englisch.toStdString();
    db::closeAll();
    EXPECT_EQ(
        rohAbfrage(horos, QStringLiteral("SELECT group_concat(Gross) FROM (SELECT Gross FROM Notiz ORDER BY id)")),
        QStringList{"EINS,ZWEI,DREI"});
}
