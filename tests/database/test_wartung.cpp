// Repair, compaction, backup and restore of the database files, and the export: in process, and
// for crash safety in a child process (this test binary run again) that is killed at random
// moments in the middle of a compaction or a restore.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <set>
#include <vector>

#include "AlteSchemata.h"
#include "MuenchenHoroskop.h"
#include "TestEnv.h"
#include "database/Erweiterte_Suche.h"
#include "database/Export.h"
#include "database/Migration.h"
#include "database/Sicherung.h"
#include "database/Wartung.h"
#include "dbcore/DBService2_Horoskop.h"
#include "dbcore/DBService2_Orte.h"
#include "dbcore/Db.h"
#include "dbcore/HoroskopTabellen.h"
#include "dbcore/clVektorID.h"
#include "horoscope/clHoroskop.h"
#include "shell/QtSprache.h"

using namespace morvalen;
using namespace morvalen::testing;

namespace {

QByteArray inhalt(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void schreibe(const QString& file, const QByteArray& data) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QStringList ersteSpalte(const QString& connection, const QString& sql) {
    QSqlQuery q(db::handle(connection));
    QStringList out;
    if (!q.exec(sql)) return {QStringLiteral("ERROR")};
    while (q.next()) out << q.value(0).toString();
    return out;
}

// The number of the first leaf of the table or index `name` in the open horoscope database.
int erstes_Blatt(const char* name) {
    return ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT pageno FROM dbstat WHERE name = '%1' AND pagetype = "
                                                       "'leaf' ORDER BY path")
                                            .arg(QLatin1String(name)))
        .value(0)
        .toInt();
}

// Page `nr` of a file's bytes overwritten with bytes no page has.
void ueberschreibe(QByteArray& d, int nr) {
    d.replace(static_cast<qsizetype>(nr - 1) * 4096, 4096, QByteArray(4096, '\xff'));
}

// Opens a file on a connection of its own and tells whether it is whole, with its charts (and
// their notes, where the user added a column Notiz for them).
struct Befund {
    bool intakt = false;
    QStringList namen, notizen;
};
Befund pruefe(const QString& file) {
    Befund b;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("Befund"));
        c.setDatabaseName(file);
        if (QFileInfo::exists(file) && c.open()) {
            QSqlQuery q(c);
            b.intakt = q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next() &&
                       q.value(0).toString() == QLatin1String("ok");
            if (q.exec(QStringLiteral("SELECT Name FROM Person ORDER BY id")))
                while (q.next()) b.namen << q.value(0).toString();
            if (q.exec(QStringLiteral("SELECT quote(Notiz) FROM Person ORDER BY id")))
                while (q.next()) b.notizen << q.value(0).toString();
        }
        c.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("Befund"));
    return b;
}

class Wartung : public MorvalenTest {
protected:
    struct ZweiSaetze;
    ZweiSaetze zweiSaetze();
    void sichereMitVollerPlatte(const QList<int>& schritte, const QMap<QString, QByteArray>& vorher,
                                const std::function<void(const wartung::Ergebnis&)>& pruefe);

    void SetUp() override {
        MorvalenTest::SetUp();
        // The restore builds its files from the shipped ones.
        useShippedProgramFolder();
        copyShippedData(db::HorosFile);
        copyShippedData(db::OrteFile);
        copyShippedData(db::EpheFile);
        oeffne();
    }
    void TearDown() override {
        db::closeAll();
        MorvalenTest::TearDown();
    }
    void oeffne() {
        for (const auto& [c, f] :
             {std::pair{db::DB_Orte, db::OrteFile}, {db::DB_Horoskop, db::HorosFile}, {db::DB_Ephe, db::EpheFile}})
            ASSERT_TRUE(db::open(c, dataFolder() + f));
    }
    static void sql(const QString& s, const QString& connection = db::DB_Horoskop) {
        QSqlQuery q(db::handle(connection));
        ASSERT_TRUE(q.exec(s)) << s.toStdString();
    }
    // n charts named "Chart 1" ... in one transaction.
    static void charts(int n, int von = 1) {
        db::Transaction t(db::handle(db::DB_Horoskop));
        for (int i = von; i < von + n; ++i)
            sql(QStringLiteral("INSERT INTO Person (Typ_ID, Name, Tag, Monat, Jahr, zeit, Ordner_ID) VALUES "
                               "(1, 'Chart %1', 1, 2, 1990, '12:00:00', %2)")
                    .arg(i)
                    .arg(i % 2 ? 1 : 9999));
        ASSERT_TRUE(t.commit());
    }
    static QStringList namen() {
        return ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT Name FROM Person ORDER BY id"));
    }
    // A small places database keeps the tests and the rounds of the crash tests short; the operations treat it as any
    // other. It is the shipped one with a few places and no outlines.
    void kleineOrte() {
        db::close(db::DB_Orte);
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("klein"));
            c.setDatabaseName(dataFolder() + db::OrteFile);
            ASSERT_TRUE(c.open());
            for (const char* t : {"DELETE FROM Umriss", "DELETE FROM Ort WHERE ID > 20 AND Name <> 'München'",
                                  "DELETE FROM Sommerzeit WHERE Land_ID > 20", "VACUUM"})
                EXPECT_TRUE(QSqlQuery(c).exec(QString::fromUtf8(t))) << t;
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("klein"));
        ASSERT_TRUE(db::open(db::DB_Orte, dataFolder() + db::OrteFile));
    }
    QString backupOrdner() {
        const QString b = tempPath(QStringLiteral("backup/"));
        QDir().mkpath(b);
        return b;
    }
};

// ---- Compaction and repair --------------------------------------------------------------------

TEST_F(Wartung, CompactionKeepsThePreviousStateAsOldFileAndLeavesNoWorkFile) {
    charts(60);
    sql(QStringLiteral("DELETE FROM Person WHERE id % 3 = 0"));
    const QStringList vorher = namen();
    // A work file left by an interrupted run.
    schreibe(dataFolder() + wartung::HorosTmp, "Rest");
    const qint64 groesse = QFileInfo(dataFolder() + db::HorosFile).size();
    QStringList status;
    const wartung::Ergebnis r = wartung::Komprimiere(dataFolder(), [&](const QString& s) { status << s; });
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    EXPECT_EQ(status, (QStringList{"Orte-Datenbank wird komprimiert", "Horoskop-Datenbank wird komprimiert", ""}));
    EXPECT_TRUE(db::isOpen(db::DB_Horoskop) && db::isOpen(db::DB_Orte) && db::isOpen(db::DB_Ephe));
    EXPECT_EQ(namen(), vorher);
    EXPECT_LE(QFileInfo(dataFolder() + db::HorosFile).size(), groesse);
    for (const QString& f : {wartung::HorosTmp, wartung::OrteTmp}) EXPECT_FALSE(QFileInfo::exists(dataFolder() + f));
    EXPECT_TRUE(pruefe(dataFolder() + db::OrteFile).intakt);

    // The second compaction's old file holds the state after the first.
    charts(1, 100);
    ASSERT_TRUE(wartung::Komprimiere(dataFolder(), {}).ok);
    EXPECT_EQ(pruefe(dataFolder() + wartung::HorosOld).namen, vorher + QStringList{"Chart 100"});
    EXPECT_TRUE(pruefe(dataFolder() + wartung::OrteOld).intakt);
}

TEST_F(Wartung, ACompactionThatFailsLeavesTheDatabaseAsItWasAndSaysSo) {
    db::close(db::DB_Horoskop);
    schreibe(dataFolder() + db::HorosFile, QByteArray(4096, 'x'));
    const wartung::Ergebnis r = wartung::Komprimiere(dataFolder(), {});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.deutsch.contains(QStringLiteral("kann nicht komprimiert werden"))) << r.deutsch.toStdString();
    EXPECT_EQ(inhalt(dataFolder() + db::HorosFile), QByteArray(4096, 'x'));
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + wartung::HorosTmp));
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + wartung::HorosOld));
}

TEST_F(Wartung, RepairRebuildsADamagedIndexAndKeepsEveryRow) {
    charts(20);
    const QStringList vorher = namen();
    // The index on the folder now claims to index the kind: its entries no longer match.
    sql(QStringLiteral("PRAGMA writable_schema = ON"));
    sql(
        QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX \"Person_Ordner\" ON \"Person\" (\"Typ_ID\")' "
                       "WHERE name = 'Person_Ordner'"));
    sql(QStringLiteral("PRAGMA writable_schema = OFF"));
    db::closeAll();
    ASSERT_FALSE(pruefe(dataFolder() + db::HorosFile).intakt);
    oeffne();

    QStringList status;
    const wartung::Ergebnis r = wartung::Repariere(dataFolder(), [&](const QString& s) { status << s; });
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    EXPECT_EQ(status, (QStringList{"Orte-Datenbank wird repariert", "Horoskop-Datenbank wird repariert",
                                   "Ephemeriden-Datenbank wird repariert", ""}));
    const Befund b = pruefe(dataFolder() + db::HorosFile);
    EXPECT_TRUE(b.intakt);
    EXPECT_EQ(b.namen, vorher);
    EXPECT_TRUE(db::isOpen(db::DB_Horoskop) && db::isOpen(db::DB_Orte) && db::isOpen(db::DB_Ephe));
}

TEST_F(Wartung, RepairNeverReportsSuccessForAFileItCannotRepair) {
    db::closeAll();
    schreibe(dataFolder() + db::HorosFile, QByteArray(8192, '\x5a'));
    const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.englisch.contains(QStringLiteral("cannot be repaired"))) << r.englisch.toStdString();
    // It says why: in its own words or in the quoted words of the database software.
    EXPECT_TRUE(!r.meldung.isEmpty() || r.englisch.contains(QStringLiteral("\nReason: ")))
        << r.text(true).toStdString();
    EXPECT_EQ(inhalt(dataFolder() + db::HorosFile), QByteArray(8192, '\x5a'));
}

// A page of a table's tree in a database file: its number and the row ids (von, bis] it holds.
struct Seite {
    int nr = 0;
    qint64 von = 0, bis = 0;
};

// The root page of a table, or the leaf in the middle of the root's children, read from the file
// itself (a table tree of two levels: an interior root over leaves).
Seite seite_von(const QString& file, int root, bool blatt) {
    const QByteArray d = inhalt(file);
    const auto u8 = [&d](qsizetype i) { return static_cast<quint8>(d.at(i)); };
    const auto be16 = [&](qsizetype i) { return (u8(i) << 8) | u8(i + 1); };
    const int groesse = be16(16) == 1 ? 65536 : be16(16);
    const auto varint = [&](qsizetype i) {
        qint64 v = 0;
        for (int n = 0; n < 9; ++n, ++i) {
            if (n == 8) return (v << 8) | u8(i);
            v = (v << 7) | (u8(i) & 0x7f);
            if (!(u8(i) & 0x80)) break;
        }
        return v;
    };
    const qsizetype off = static_cast<qsizetype>(root - 1) * groesse;
    EXPECT_EQ(u8(off), 0x05) << "the table's root is an interior page";
    if (!blatt) return {root, 0, 0};
    const int zellen = be16(off + 3);
    EXPECT_GE(zellen, 3);
    const auto zelle = [&](int k) { return off + be16(off + 12 + 2 * k); };
    const int k = zellen / 2;
    const qsizetype z = zelle(k);
    const int kind = static_cast<int>((u8(z) << 24) | (u8(z + 1) << 16) | (u8(z + 2) << 8) | u8(z + 3));
    EXPECT_EQ(u8(static_cast<qsizetype>(kind - 1) * groesse), 0x0D) << "a leaf below the root";
    return {kind, varint(zelle(k - 1) + 4), varint(z + 4)};
}

TEST_F(Wartung, RepairSavesEveryReadableRowPastADamagedPageAndNamesWhatWasLost) {
    // Charts (with two indexes) and history lines (none besides the row id) over many pages.
    charts(900);
    {
        db::Transaction t(db::handle(db::DB_Horoskop));
        for (int i = 1; i <= 900; ++i)
            sql(QStringLiteral("INSERT INTO History (Nummer, Text, Person_ID) VALUES (%1, 'RAD: Verlauf %1 %2', %1)")
                    .arg(i)
                    .arg(QString(40, QLatin1Char('x'))));
        ASSERT_TRUE(t.commit());
    }
    const auto rootpage = [](const char* tabelle) {
        return ersteSpalte(
                   db::DB_Horoskop,
                   QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(QLatin1String(tabelle)))
            .value(0)
            .toInt();
    };
    const int person = rootpage("Person"), history = rootpage("History");
    const QString file = dataFolder() + db::HorosFile;
    const QStringList planeten = ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT * FROM C_Planeten ORDER BY 1"));
    db::closeAll();
    const QByteArray heil = inhalt(file);

    struct Fall {
        const char* was;
        const char* tabelle;
        Seite seite;
        const char* bericht_de;  // the line on the table, %1 the rows lost
        const char* bericht_en;
    } faelle[] = {
        {"a leaf of an indexed table: the indexes count the loss", "Person", seite_von(file, person, true),
         "Person: %1 von 900 Zeilen", "Person: %1 of 900 rows"},
        {"a leaf of a table without an index: the loss cannot be counted", "History", seite_von(file, history, true),
         "History: eine unbekannte Zahl von Zeilen (%2 gerettet)", "History: an unknown number of rows (%2 saved)"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString spalte = QLatin1String(f.tabelle) == QLatin1String("Person") ? "id" : "Nummer";
        db::closeAll();
        schreibe(file, heil);
        QFile::remove(file + QStringLiteral(".defekt"));
        ASSERT_GT(f.seite.nr, 0);
        // The rows the page holds: ids from 1 on without gaps.
        const qint64 weg = f.seite.bis - f.seite.von;
        ASSERT_GT(weg, 0);
        QByteArray kaputt = heil;
        kaputt.replace(static_cast<qsizetype>(f.seite.nr - 1) * 4096, 4096, QByteArray(4096, '\xff'));
        schreibe(file, kaputt);
        oeffne();

        const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        const auto bericht = [weg](const char* text) {
            return QString::fromUtf8(text)
                .replace(QStringLiteral("%1"), QString::number(weg))
                .replace(QStringLiteral("%2"), QString::number(900 - weg));
        };
        const QString zeile_de = bericht(f.bericht_de), zeile_en = bericht(f.bericht_en);
        EXPECT_TRUE(r.deutsch.contains(zeile_de)) << r.deutsch.toStdString();
        EXPECT_TRUE(r.englisch.contains(zeile_en)) << r.englisch.toStdString();
        EXPECT_TRUE(r.deutsch.contains(file + QStringLiteral(".defekt"))) << r.deutsch.toStdString();
        // Only the damaged table lost rows, exactly those of the damaged page.
        EXPECT_EQ(r.deutsch.count(QStringLiteral(" Zeilen")), 1) << r.deutsch.toStdString();
        EXPECT_TRUE(pruefe(file).intakt);
        // The damaged file is kept, with its damaged page.
        EXPECT_EQ(inhalt(file + QStringLiteral(".defekt")).mid(static_cast<qsizetype>(f.seite.nr - 1) * 4096, 4096),
                  QByteArray(4096, '\xff'));
        ASSERT_TRUE(db::isOpen(db::DB_Horoskop));
        for (const char* t : {"Person", "History"}) {
            const bool beschaedigt = QLatin1String(t) == QLatin1String(f.tabelle);
            const QString id = QLatin1String(t) == QLatin1String("Person") ? "id" : "Nummer";
            const QStringList ids =
                ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(id, QLatin1String(t)));
            QStringList erwartet;
            for (int i = 1; i <= 900; ++i)
                if (!beschaedigt || i <= f.seite.von || i > f.seite.bis) erwartet << QString::number(i);
            EXPECT_EQ(ids, erwartet) << t;
        }
        EXPECT_EQ(ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT * FROM C_Planeten ORDER BY 1")), planeten);
        // The saved rows keep their values, and new rows never take the ids of lost ones.
        EXPECT_EQ(ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT Name FROM Person WHERE id = 900")),
                  QStringList{"Chart 900"});
        EXPECT_EQ(ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'Person'")),
                  QStringList{"900"});
    }
}

// A table's tree as the file holds it: its interior pages below the root, and the row ids on
// each of its leaves, read with the file format alone.
struct Baumbild {
    std::vector<int> innere;
    std::vector<std::pair<int, std::vector<qint64>>> blaetter;
};
Baumbild baum_von(const QString& file, int root) {
    const QByteArray d = inhalt(file);
    const auto u8 = [&d](qsizetype i) { return static_cast<quint8>(d.at(i)); };
    const auto be16 = [&](qsizetype i) { return (u8(i) << 8) | u8(i + 1); };
    const int groesse = be16(16) == 1 ? 65536 : be16(16);
    const auto varint = [&](qsizetype& i) {
        qint64 v = 0;
        for (int n = 0; n < 9; ++n) {
            const quint8 c = u8(i++);
            if (n == 8) return (v << 8) | c;
            v = (v << 7) | (c & 0x7f);
            if (!(c & 0x80)) break;
        }
        return v;
    };
    Baumbild b;
    std::vector<int> stapel{root};
    while (!stapel.empty()) {
        const int nr = stapel.back();
        stapel.pop_back();
        const qsizetype off = static_cast<qsizetype>(nr - 1) * groesse;
        const qsizetype kopf = off + (nr == 1 ? 100 : 0);
        const int n = be16(kopf + 3);
        if (u8(kopf) == 0x05) {
            if (nr != root) b.innere.push_back(nr);
            std::vector<int> kinder;
            for (int k = 0; k < n; ++k) {
                const qsizetype z = off + be16(kopf + 12 + 2 * k);
                kinder.push_back(static_cast<int>((u8(z) << 24) | (u8(z + 1) << 16) | (u8(z + 2) << 8) | u8(z + 3)));
            }
            kinder.push_back(
                static_cast<int>((u8(kopf + 8) << 24) | (u8(kopf + 9) << 16) | (u8(kopf + 10) << 8) | u8(kopf + 11)));
            stapel.insert(stapel.end(), kinder.rbegin(), kinder.rend());
        } else {
            EXPECT_EQ(u8(kopf), 0x0D) << "page " << nr;
            std::vector<qint64> ids;
            for (int k = 0; k < n; ++k) {
                qsizetype z = off + be16(kopf + 8 + 2 * k);
                varint(z);
                ids.push_back(varint(z));
            }
            b.blaetter.push_back({nr, ids});
        }
    }
    return b;
}

TEST_F(Wartung, RepairSavesTheRowsOfEveryIntactLeafUnderADamagedRootInteriorOrFirstPage) {
    // Charts with long names fill a tree of three levels: root, interior pages, leaves.
    constexpr int kCharts = 8000;
    {
        db::Transaction t(db::handle(db::DB_Horoskop));
        for (int i = 1; i <= kCharts; ++i)
            sql(QStringLiteral("INSERT INTO Person (Typ_ID, Name, Tag, Monat, Jahr, zeit, Ordner_ID) VALUES "
                               "(1, 'Chart %1 %2', 1, 2, 1990, '12:00:00', 1)")
                    .arg(i)
                    .arg(QString(400, QLatin1Char('n'))));
        ASSERT_TRUE(t.commit());
    }
    const int person =
        ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Person'"))
            .value(0)
            .toInt();
    const QStringList planeten = ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT * FROM C_Planeten ORDER BY 1"));
    const QStringList history = ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT * FROM History ORDER BY 1"));
    const QString file = dataFolder() + db::HorosFile;
    db::closeAll();
    const QByteArray heil = inhalt(file);
    const Baumbild baum = baum_von(file, person);
    ASSERT_GE(baum.innere.size(), 2u) << "a tree of three levels";
    ASSERT_EQ(baum.blaetter.size() > 0, true);
    // A leaf under the last interior page, which the damage of the first does not hide.
    const auto& blatt = baum.blaetter.back();

    const struct {
        const char* was;
        std::vector<int> seiten;  // overwritten
        std::vector<qint64> verloren;
    } faelle[] = {
        {"the root of Person", {person}, {}},
        {"an interior page of Person, and a leaf under another one", {baum.innere.front(), blatt.first}, blatt.second},
        {"page 1, the root of the schema: SQLite cannot open the file", {1}, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        db::closeAll();
        QFile::remove(file + QStringLiteral(".defekt"));
        QByteArray kaputt = heil;
        for (const int nr : f.seiten)
            kaputt.replace(static_cast<qsizetype>(nr - 1) * 4096, 4096, QByteArray(4096, '\xff'));
        schreibe(file, kaputt);

        const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        if (f.verloren.empty()) {
            EXPECT_FALSE(r.deutsch.contains(QStringLiteral(" Zeilen"))) << r.deutsch.toStdString();
        } else {
            EXPECT_TRUE(
                r.deutsch.contains(QStringLiteral("Person: %1 von %2 Zeilen").arg(f.verloren.size()).arg(kCharts)))
                << r.deutsch.toStdString();
            EXPECT_TRUE(
                r.englisch.contains(QStringLiteral("Person: %1 of %2 rows").arg(f.verloren.size()).arg(kCharts)));
            EXPECT_EQ(r.deutsch.count(QStringLiteral(" Zeilen")), 1) << r.deutsch.toStdString();
        }
        EXPECT_TRUE(pruefe(file).intakt);
        EXPECT_EQ(inhalt(file + QStringLiteral(".defekt")), kaputt);
        ASSERT_TRUE(db::isOpen(db::DB_Horoskop));
        // Every row of an intact leaf is back, with its values; none of a damaged leaf is made up.
        QStringList erwartet;
        for (const auto& [nr, ids] : baum.blaetter)
            for (const qint64 id : ids)
                if (std::find(f.verloren.begin(), f.verloren.end(), id) == f.verloren.end())
                    erwartet << QString::number(id);
        std::sort(erwartet.begin(), erwartet.end(),
                  [](const QString& a, const QString& b) { return a.toLongLong() < b.toLongLong(); });
        EXPECT_EQ(erwartet.size(), kCharts - static_cast<qsizetype>(f.verloren.size()));
        EXPECT_EQ(ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT id FROM Person ORDER BY id")), erwartet);
        EXPECT_EQ(ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT Name FROM Person WHERE id = 4321")),
                  QStringList{QStringLiteral("Chart 4321 ") + QString(400, QLatin1Char('n'))});
        EXPECT_EQ(ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT count(*) FROM Person INDEXED BY "
                                                              "Person_Typ_Name")),
                  QStringList{QString::number(erwartet.size())});
        EXPECT_EQ(ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT * FROM C_Planeten ORDER BY 1")), planeten);
        EXPECT_EQ(ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT * FROM History ORDER BY 1")), history);
        EXPECT_EQ(ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'Person'")),
                  QStringList{QString::number(kCharts)});
    }
}

TEST_F(Wartung, RepairRunsNothingButTheCreateStatementOfASchemaRow) {
    charts(900);
    const int person =
        ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Person'"))
            .value(0)
            .toInt();
    // SQLite reads only the first statement of a schema row; what follows it must not run.
    const QString angriff = tempPath(QStringLiteral("angriff.db"));
    sql(QStringLiteral("PRAGMA writable_schema = ON"));
    sql(QStringLiteral("UPDATE sqlite_master SET sql = sql || '; ATTACH DATABASE ''%1'' AS a; CREATE TABLE a.t(x)' "
                       "WHERE name = 'History'")
            .arg(angriff));
    sql(QStringLiteral("PRAGMA writable_schema = OFF"));
    const QString file = dataFolder() + db::HorosFile;
    db::closeAll();
    const Seite blatt = seite_von(file, person, true);
    QByteArray kaputt = inhalt(file);
    kaputt.replace(static_cast<qsizetype>(blatt.nr - 1) * 4096, 4096, QByteArray(4096, '\xff'));
    schreibe(file, kaputt);

    const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    EXPECT_TRUE(r.deutsch.contains(QStringLiteral("Person: %1 von 900 Zeilen").arg(blatt.bis - blatt.von)));
    EXPECT_FALSE(QFileInfo::exists(angriff));
    EXPECT_TRUE(pruefe(file).intakt);
    EXPECT_EQ(ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT count(*) FROM History")), QStringList{"0"});
}

TEST_F(Wartung, RepairOfGarbledPagesNeverCallsABrokenFileRepairedAndLeavesWhatItCannotRepair) {
    charts(600);
    const QString file = dataFolder() + db::HorosFile;
    db::closeAll();
    const QByteArray heil = inhalt(file);
    const int seiten = static_cast<int>(heil.size() / 4096);
    QRandomGenerator zufall(4711);
    for (int runde = 0; runde < 12; ++runde) {
        SCOPED_TRACE(runde);
        // Random bytes over random stretches of three pages, page 1 every third round; every
        // other round a garbled page still carries the type byte of a b-tree page, so that the
        // page reader meets garbage cell pointers, lengths and overflow chains.
        QByteArray kaputt = heil;
        for (int k = 0; k < 3; ++k) {
            const int nr = runde % 3 == 0 && k == 0 ? 1 : 2 + static_cast<int>(zufall.bounded(seiten - 1));
            const qsizetype seite = static_cast<qsizetype>(nr - 1) * 4096;
            const int von = static_cast<int>(zufall.bounded(4096));
            const int laenge = 1 + static_cast<int>(zufall.bounded(4096 - von));
            for (int i = 0; i < laenge; ++i) kaputt[seite + von + i] = static_cast<char>(zufall.bounded(256));
            if (runde % 2 && nr > 1) kaputt[seite] = static_cast<char>(k % 2 ? 0x0D : 0x05);
        }
        db::closeAll();
        QFile::remove(file + QStringLiteral(".defekt"));
        schreibe(file, kaputt);
        const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
        if (r.ok)
            EXPECT_TRUE(pruefe(file).intakt);
        else
            EXPECT_EQ(inhalt(file), kaputt);
    }
}

// A cell of a chart whose number is garbled to 0 (SQLite still reads it, out of order): the
// repair's copy holds no chart numbered 0, which would never load.
TEST_F(Wartung, RepairKeepsNoChartNumberedZero) {
    charts(20);
    const QString file = dataFolder() + db::HorosFile;
    const int person =
        ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Person'"))
            .value(0)
            .toInt();
    db::closeAll();
    QByteArray kaputt = inhalt(file);
    const qsizetype seite = static_cast<qsizetype>(person - 1) * 4096;
    ASSERT_EQ(static_cast<quint8>(kaputt.at(seite)), 0x0D) << "Person's table is one leaf";
    // The tenth cell: its payload size (one or two bytes), then its row id 10 in one byte.
    const auto u8 = [&](qsizetype i) { return static_cast<quint8>(kaputt.at(i)); };
    const qsizetype zelle = seite + ((u8(seite + 8 + 18) << 8) | u8(seite + 8 + 19));
    const qsizetype id = zelle + ((u8(zelle) & 0x80) ? 2 : 1);
    ASSERT_EQ(u8(id), 10);
    kaputt[id] = 0;
    schreibe(file, kaputt);
    ASSERT_FALSE(pruefe(file).intakt);

    const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    EXPECT_EQ(ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT count(*) FROM Person WHERE id < 1")),
              QStringList{"0"});
    EXPECT_EQ(ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT count(*) FROM Person")), QStringList{"19"});
}

TEST_F(Wartung, RepairOfAFirstPageThatAloneHeldTheSchemaTakesTheSchemaOfTheShippedFile) {
    useShippedProgramFolder();
    const QString file = dataFolder() + db::OrteFile;
    const QStringList orte = ersteSpalte(db::DB_Orte, QStringLiteral("SELECT ID || Name FROM Ort ORDER BY ID"));
    ASSERT_GT(orte.size(), 1000);
    db::closeAll();
    QByteArray kaputt = inhalt(file);
    kaputt.replace(0, 4096, QByteArray(4096, '\0'));
    schreibe(file, kaputt);

    const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    EXPECT_TRUE(pruefe(file).intakt);
    EXPECT_EQ(inhalt(file + QStringLiteral(".defekt")), kaputt);
    ASSERT_TRUE(db::isOpen(db::DB_Orte));
    EXPECT_EQ(ersteSpalte(db::DB_Orte, QStringLiteral("SELECT ID || Name FROM Ort ORDER BY ID")), orte);
}

// ---- Backup and restore -----------------------------------------------------------------------

TEST_F(Wartung, BackupDeleteRestoreBringsBackExactlyTheChartsOfTheBackup) {
    charts(3);
    const QStringList gesichert = namen();
    const QByteArray ephe = inhalt(dataFolder() + db::EpheFile);
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    EXPECT_TRUE(db::isOpen(db::DB_Horoskop));
    sql(QStringLiteral("DELETE FROM Person WHERE Name IN ('Chart 1', 'Chart 3')"));
    charts(1, 7);
    ASSERT_NE(namen(), gesichert);

    const wartung::Ergebnis r = wartung::Stelle_wieder_her(dataFolder(), backupOrdner());
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    EXPECT_TRUE(db::isOpen(db::DB_Horoskop) && db::isOpen(db::DB_Orte));
    EXPECT_EQ(namen(), gesichert);
    EXPECT_EQ(inhalt(dataFolder() + db::EpheFile), ephe);
    EXPECT_TRUE(QDir(dataFolder()).entryList({"*.neu", "*.teil"}, QDir::Files).isEmpty());
}

TEST_F(Wartung, UnusableBackupsAreRefusedAndNothingChanges) {
    charts(2);
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    charts(1, 5);
    const QStringList jetzt = namen();
    const QByteArray orte = inhalt(dataFolder() + db::OrteFile);
    const QByteArray horos = inhalt(backupOrdner() + db::HorosFile);
    const struct {
        const char* fall;
        std::function<void(const QString&)> verderbe;
        const char* meldung;
    } faelle[] = {
        {"truncated", [&](const QString& b) { schreibe(b + db::HorosFile, horos.left(horos.size() / 2)); },
         "no usable database"},
        {"newer version",
         [&](const QString& b) {
             schreibe(b + db::HorosFile, horos);
             QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("neu"));
             c.setDatabaseName(b + db::HorosFile);
             ASSERT_TRUE(c.open());
             QSqlQuery(c).exec(QStringLiteral("UPDATE Version SET Version_major = 3"));
             c.close();
         },
         "Version 3."},
        {"one file missing", [&](const QString& b) { QFile::remove(b + db::OrteFile); }, "No databases backup found"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        f.verderbe(backupOrdner());
        QSqlDatabase::removeDatabase(QStringLiteral("neu"));
        const wartung::Ergebnis r = wartung::Stelle_wieder_her(dataFolder(), backupOrdner());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.text(true).contains(QString::fromLatin1(f.meldung))) << r.text(true).toStdString();
        EXPECT_EQ(namen(), jetzt);
        EXPECT_EQ(inhalt(dataFolder() + db::OrteFile), orte);
    }
}

TEST_F(Wartung, TheDataFolderUnderAnotherFormOfItsPathIsNoBackupFolder) {
    charts(2);
    const QString link = tempPath(QStringLiteral("verweis"));
    ASSERT_TRUE(QFile::link(QDir::cleanPath(dataFolder()), link));
    const QByteArray horos = inhalt(dataFolder() + db::HorosFile);
    for (const QString& anders :
         {link, dataFolder() + QStringLiteral("../data"), dataFolder() + QStringLiteral("./")}) {
        SCOPED_TRACE(anders.toStdString());
        const wartung::Ergebnis s = wartung::Sichere(dataFolder(), anders);
        EXPECT_FALSE(s.ok);
        EXPECT_TRUE(s.englisch.startsWith(QStringLiteral("The targetfolder must be different")));
        const wartung::Ergebnis r = wartung::Stelle_wieder_her(dataFolder(), anders);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.englisch.startsWith(QStringLiteral("The backupfolder must be different")));
        EXPECT_EQ(inhalt(dataFolder() + db::HorosFile), horos);
    }
}

const QStringList Paar_der_Tests{db::OrteFile, db::HorosFile};

// What a folder holds as a pair: the last time zone of its places database and the charts of its
// horoscope database. The tests mark each set by its own country.
struct Satz {
    QString land;
    QStringList namen, notizen;
    bool operator==(const Satz&) const = default;
};
Satz satz(const QString& folder) {
    Satz s;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("Satz"));
        c.setDatabaseName(folder + db::OrteFile);
        c.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (QFileInfo::exists(folder + db::OrteFile) && c.open()) {
            QSqlQuery q(c);
            if (q.exec(QStringLiteral("SELECT Name_kurz FROM Zeitzone ORDER BY ID DESC LIMIT 1")) && q.next())
                s.land = q.value(0).toString();
        }
        c.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("Satz"));
    const Befund b = pruefe(folder + db::HorosFile);
    s.namen = b.namen;
    s.notizen = b.notizen;
    return s;
}
std::ostream& operator<<(std::ostream& o, const Satz& s) {
    return o << s.land.toStdString() << " + " << s.namen.size() << " charts, " << s.notizen.size() << " notes";
}

// The files of a folder by name, to put a state back exactly.
using Abbild = QMap<QString, QByteArray>;
Abbild abbild(const QString& folder) {
    Abbild a;
    for (const QString& f : QDir(folder).entryList(QDir::Files | QDir::Hidden)) a.insert(f, inhalt(folder + f));
    return a;
}
void setze(const QString& folder, const Abbild& a) {
    for (const QString& f : QDir(folder).entryList(QDir::Files | QDir::Hidden)) QFile::remove(folder + f);
    for (auto it = a.begin(); it != a.end(); ++it) schreibe(folder + it.key(), it.value());
}

// Sets the data folder's pair apart from others: a time zone of its own in the places database.
void markiere(const QString& land) {
    QSqlQuery q(db::handle(db::DB_Orte));
    q.prepare(QStringLiteral("INSERT INTO Zeitzone (Name_kurz, Verschiebung) VALUES (?, 0)"));
    q.addBindValue(land);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

// Set A backed up, then set B in the data folder: what the backup folder holds and both sets.
struct Wartung::ZweiSaetze {
    Abbild vorher;
    Satz a, b;
};
Wartung::ZweiSaetze Wartung::zweiSaetze() {
    kleineOrte();
    charts(3);
    markiere(QStringLiteral("Satz A"));
    EXPECT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    charts(2, 10);
    markiere(QStringLiteral("Satz B"));
    ZweiSaetze z;
    z.vorher = abbild(backupOrdner());
    db::closeAll();
    z.a = satz(backupOrdner());
    z.b = satz(dataFolder());
    oeffne();
    return z;
}

// Backs set B up once for each of `schritte`, that file step meeting a full disk, the backup
// folder put back to `vorher` before each; `pruefe` judges each result.
void Wartung::sichereMitVollerPlatte(const QList<int>& schritte, const Abbild& vorher,
                                     const std::function<void(const wartung::Ergebnis&)>& pruefe) {
    for (const int voll : schritte) {
        SCOPED_TRACE(voll);
        setze(backupOrdner(), vorher);
        wartung::Setze_Dateischritt([voll](int n, const QString&) { return n != voll; });
        const wartung::Ergebnis r = wartung::Sichere(dataFolder(), backupOrdner());
        wartung::Setze_Dateischritt({});
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.text(true).contains(QStringLiteral("No space left on device"))) << r.text(true).toStdString();
        pruefe(r);
        EXPECT_TRUE(db::isOpen(db::DB_Horoskop));
    }
}

TEST_F(Wartung, ABackupIsOneSetAndAPairThatDoesNotBelongTogetherIsRefused) {
    kleineOrte();
    charts(3);
    markiere(QStringLiteral("Satz A"));
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    EXPECT_TRUE(QFileInfo::exists(backupOrdner() + wartung::Manifest));
    EXPECT_EQ(QDir(backupOrdner()).entryList(QDir::Files), (QStringList{"HOROS2.db", "ORTE2.db", "Sicherung.txt"}));
    EXPECT_LE(qAbs(wartung::Sicherungszeit(backupOrdner()).secsTo(QDateTime::currentDateTime())), 60);
    charts(2, 10);
    const QByteArray jetzt = inhalt(dataFolder() + db::HorosFile);
    // The charts of now beside the places of the backup: what a backup cut off between its two
    // files used to leave.
    db::closeAll();
    schreibe(backupOrdner() + db::HorosFile, jetzt);
    oeffne();
    const wartung::Ergebnis r = wartung::Stelle_wieder_her(dataFolder(), backupOrdner());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.englisch.contains(QStringLiteral("do not belong to one backup"))) << r.englisch.toStdString();
    EXPECT_EQ(inhalt(dataFolder() + db::HorosFile), jetzt);
    EXPECT_TRUE(QDir(dataFolder()).entryList({"*.neu", "*.vorher", "Wiederherstellung*"}, QDir::Files).isEmpty());
}

// A manifest that cannot be read is named as the file at fault, not one of the databases.
TEST_F(Wartung, AManifestThatCannotBeReadIsNamed) {
    charts(1);
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    const QString manifest = backupOrdner() + wartung::Manifest;
    std::vector<std::pair<const char*, std::function<void()>>> faelle{
        {"garbled", [&] { schreibe(manifest, "kein Manifest\n"); }},
        {"empty", [&] { schreibe(manifest, ""); }},
    };
    // The super-user reads every file whatever its permissions.
    if (::geteuid() != 0) faelle.emplace_back("unreadable", [&] { QFile::setPermissions(manifest, {}); });
    for (const auto& [fall, verderbe] : faelle) {
        SCOPED_TRACE(fall);
        verderbe();
        const wartung::Ergebnis r = wartung::Stelle_wieder_her(dataFolder(), backupOrdner());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.englisch.contains(
            QStringLiteral("The file Sicherung.txt of the backup in %1 cannot be read").arg(backupOrdner())))
            << r.englisch.toStdString();
        EXPECT_TRUE(r.deutsch.contains(QStringLiteral("Die Datei Sicherung.txt der Sicherung")))
            << r.deutsch.toStdString();
        EXPECT_FALSE(r.englisch.contains(QStringLiteral("does not match"))) << r.englisch.toStdString();
        QFile::setPermissions(manifest, QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(Wartung, HostileBackupFoldersAreRefusedWithAMessageAndTheDataFolderStaysUntouched) {
    kleineOrte();
    charts(2);
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    const Abbild gut = abbild(backupOrdner());
    db::closeAll();
    const Abbild daten = abbild(dataFolder());
    oeffne();
    const auto sqlite = [](const QString& file, const QStringList& sql) {
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("feind"));
            c.setDatabaseName(file);
            ASSERT_TRUE(c.open());
            for (const QString& s : sql) ASSERT_TRUE(QSqlQuery(c).exec(s)) << s.toStdString();
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("feind"));
    };
    // Whether a write on the restored pair goes through, as a save does it.
    const auto schreibt = [](const QString& connection, const QString& s) {
        QSqlQuery q(db::handle(connection));
        return q.exec(s);
    };
    const auto schema = [](const QString& connection) {
        return ersteSpalte(connection, QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('index', "
                                                      "'view') ORDER BY name"));
    };
    const QStringList gesichert = namen(), schemaHoroskop = schema(db::DB_Horoskop), schemaOrte = schema(db::DB_Orte);
    struct Fall {
        const char* fall;
        std::function<void(const QString&)> verderbe;
        // The refusal; none for a backup that is taken in without what is foreign in it.
        const char* meldung;
        // Checks on the restored pair of a backup taken in.
        std::function<void()> danach = {};
        // The charts the case adds to those of the backup.
        QStringList dazu = {};
    };
    const QString neuerChart = QStringLiteral(
        "INSERT INTO Person (Typ_ID, Name, Ort_Name) VALUES (1, 'Chart 1', "
        "'Berlin')");
    const Fall faelle[] = {
        {"a UNIQUE index on the chart's name that fails the next save of a name already there",
         [&](const QString& b) { sqlite(b + db::HorosFile, {"CREATE UNIQUE INDEX ein_Name ON Person (Name)"}); },
         nullptr, [&] { EXPECT_TRUE(schreibt(db::DB_Horoskop, neuerChart)); }},
        {"an own index made UNIQUE",
         [&](const QString& b) {
             sqlite(b + db::HorosFile,
                    {"DROP INDEX Person_Typ_Name", "CREATE UNIQUE INDEX Person_Typ_Name ON Person (Name)"});
         },
         nullptr, [&] { EXPECT_TRUE(schreibt(db::DB_Horoskop, neuerChart)); }},
        {"an index on an expression that fails for every place name",
         [&](const QString& b) { sqlite(b + db::HorosFile, {"CREATE INDEX ort_json ON Person (json(Ort_Name))"}); },
         nullptr, [&] { EXPECT_TRUE(schreibt(db::DB_Horoskop, neuerChart)); }},
        {"a UNIQUE index and a view in the places database",
         [&](const QString& b) {
             sqlite(b + db::OrteFile,
                    {"CREATE UNIQUE INDEX land_einmal ON Land (Name)", "CREATE VIEW alle_Orte AS SELECT * FROM Ort"});
         },
         nullptr,
         [&] { EXPECT_TRUE(schreibt(db::DB_Orte, QStringLiteral("INSERT INTO Land (Name) VALUES ('A'), ('A')"))); }},
        {"a view that reads the charts",
         [&](const QString& b) {
             sqlite(b + db::HorosFile, {"CREATE VIEW \"alle \"\"Charts\"\"\" AS SELECT * FROM Person"});
         },
         nullptr},
        {"an own view with another text",
         [&](const QString& b) {
             sqlite(b + db::HorosFile, {"DROP VIEW vPerson_short",
                                        "CREATE VIEW vPerson_short AS SELECT id, Name AS \"Person.Name\" FROM "
                                        "Person WHERE 0"});
         },
         "foreign view vPerson_short"},
        {"only a Version row",
         [&](const QString& b) {
             QFile::remove(b + db::HorosFile);
             sqlite(b + db::HorosFile, {"CREATE TABLE Version (Version_major INTEGER, version_minor INTEGER)",
                                        "INSERT INTO Version VALUES (2, 10)"});
         },
         "is missing"},
        {"a places database without its places",
         [&](const QString& b) { sqlite(b + db::OrteFile, {"DROP TABLE Sommerzeit"}); }, "table Sommerzeit"},
        {"a version 2.7 file without the column of 2.7",
         [&](const QString& b) {
             sqlite(b + db::HorosFile, {"UPDATE Version SET version_minor = 7",
                                        "ALTER TABLE Person RENAME COLUMN Alt_Zeitzone TO Zeitzone_alt"});
         },
         "column Person.Alt_Zeitzone"},
        {"a trigger that deletes the charts at the next save",
         [&](const QString& b) {
             sqlite(b + db::HorosFile, {"CREATE TRIGGER leeren AFTER INSERT ON Person BEGIN DELETE FROM Person; END"});
         },
         "foreign trigger leeren"},
        {"a trigger in the places database",
         [&](const QString& b) {
             sqlite(b + db::OrteFile, {"CREATE TRIGGER orte_weg AFTER UPDATE ON Land BEGIN DELETE FROM Ort; END"});
         },
         "foreign trigger orte_weg"},
        {"a version that is no number",
         [&](const QString& b) { sqlite(b + db::HorosFile, {"UPDATE Version SET version_minor = 'zehn'"}); },
         "Version 2.zehn"},
        {"another schema version",
         [&](const QString& b) { sqlite(b + db::HorosFile, {"UPDATE Version SET Version_major = 3"}); }, "Version 3."},
        // Configuration the program cannot use: no chart could be saved after the restore.
        {"no chart kinds", [&](const QString& b) { sqlite(b + db::HorosFile, {"DELETE FROM C_Horoskop_Arten_Def"}); },
         "no chart kinds (table C_Horoskop_Arten_Def is empty)"},
        {"a chart kind whose display is none",
         [&](const QString& b) {
             sqlite(b + db::HorosFile, {"UPDATE C_Horoskop_Arten_Def SET Darstellung = 99 WHERE id = 3"});
         },
         "chart kind 3: Darstellung names no entry of table C_Darstellungen_Def"},
        {"a chart kind whose house system is a text",
         [&](const QString& b) {
             sqlite(b + db::HorosFile, {"UPDATE C_Horoskop_Arten_Def SET \"Häusersystem\" = 'Placidus'"});
         },
         "chart kind 1: Häusersystem names no entry of table C_Häusersysteme"},
        {"a chart kind without its planets",
         [&](const QString& b) {
             sqlite(b + db::HorosFile, {"DELETE FROM C_Horoskop_Arten_Planeten WHERE Horoskop_Art_ID = 1"});
         },
         "chart kind 1 has no planets"},
        {"a text file named HOROS2.db",
         [&](const QString& b) { schreibe(b + db::HorosFile, "Das ist kein Horoskop.\n"); }, "no usable database"},
        {"one file missing", [&](const QString& b) { QFile::remove(b + db::OrteFile); }, "No databases backup found"},
        {"a symlink loop",
         [&](const QString& b) {
             QFile::remove(b + db::HorosFile);
             ASSERT_TRUE(QFile::link(b + db::HorosFile, b + db::HorosFile));
         },
         "No databases backup found"},
        {"a folder named HOROS2.db",
         [&](const QString& b) {
             QFile::remove(b + db::HorosFile);
             QDir().mkdir(b + db::HorosFile);
         },
         "No databases backup found"},
        // The numbering goes on from the highest number: at the top of the range every save of a
        // chart, a place or a country fails as a full disk.
        {"a chart numbered at the top of the range",
         [&](const QString& b) {
             sqlite(b + db::HorosFile,
                    {"INSERT INTO Person (id, Typ_ID, Name) VALUES (9223372036854775807, 1, 'Ganz oben')"});
         },
         "table Person: the id 9223372036854775807 leaves no room for new rows"},
        {"a place numbered at the top of the range",
         [&](const QString& b) {
             sqlite(b + db::OrteFile, {"INSERT INTO Ort (ID, Name, Land_ID, Zeitzone_ID) VALUES "
                                       "(9223372036854775807, 'Ganz oben', 1, 1)"});
         },
         "table Ort: the id 9223372036854775807 leaves no room for new rows"},
        {"a country numbered past what the numbering takes over",
         [&](const QString& b) {
             sqlite(b + db::OrteFile, {"INSERT INTO Land (ID, Name, Landeskennzeichen) VALUES "
                                       "(1099511627777, 'Ganz oben', 'GO')"});
         },
         "table Land: the id 1099511627777 leaves no room for new rows (at most 1099511627775)"},
        // The user's own table is numbered as the user writes it: the program gives it no number.
        {"a table of the user's own numbered past the program's range",
         [&](const QString& b) {
             sqlite(b + db::HorosFile, {"CREATE TABLE Kreis (id INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT)",
                                        "INSERT INTO Kreis VALUES (9223372036854775000, 'eigene')"});
         },
         nullptr},
        // A chart numbered below 1 never opens: each attempt saves a copy of it.
        {"a chart numbered 0",
         [&](const QString& b) {
             sqlite(b + db::HorosFile, {"INSERT INTO Person (id, Typ_ID, Name) VALUES (0, 1, 'Null')"});
         },
         "the horoscope \"Null\" bears the number 0; horoscopes are numbered from 1"},
        {"a chart numbered below 0",
         [&](const QString& b) {
             sqlite(b + db::HorosFile, {"INSERT INTO Person (id, Typ_ID, Name) VALUES (-7, 1, 'Minus sieben')"});
         },
         "the horoscope \"Minus sieben\" bears the number -7; horoscopes are numbered from 1"},
        // Numbers past 31 and 32 bits are taken over: the program carries them whole.
        {"charts numbered past 31 and 32 bits",
         [&](const QString& b) {
             sqlite(b + db::HorosFile, {"INSERT INTO Person (id, Typ_ID, Name) VALUES (2147483653, 1, 'Jenseits 31')",
                                        "INSERT INTO Person (id, Typ_ID, Name) VALUES (4294967297, 1, 'Jenseits 32')"});
         },
         nullptr,
         [&] {
             EXPECT_TRUE(schreibt(db::DB_Horoskop, neuerChart));
             EXPECT_EQ(ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT max(id) FROM Person")),
                       QStringList{"4294967298"});
         },
         {"Jenseits 31", "Jenseits 32"}},
    };
    std::vector<Fall> alle(std::begin(faelle), std::end(faelle));
    // The super-user reads every file whatever its permissions.
    if (::geteuid() != 0)
        alle.push_back({"an unreadable file", [&](const QString& b) { QFile::setPermissions(b + db::OrteFile, {}); },
                        "not readable"});
    for (const auto& f : alle) {
        SCOPED_TRACE(f.fall);
        QFile::setPermissions(backupOrdner() + db::OrteFile, QFile::ReadOwner | QFile::WriteOwner);
        QDir().rmdir(backupOrdner() + db::HorosFile);
        QFile::remove(backupOrdner() + db::HorosFile);
        setze(backupOrdner(), gut);
        // As a backup from before the manifest: the check of the files themselves must find it.
        QFile::remove(backupOrdner() + wartung::Manifest);
        f.verderbe(backupOrdner());
        const wartung::Ergebnis r = wartung::Stelle_wieder_her(dataFolder(), backupOrdner());
        if (f.meldung) {
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.text(true).contains(QString::fromUtf8(f.meldung))) << r.text(true).toStdString();
            EXPECT_FALSE(r.deutsch.isEmpty());
        } else {
            // Taken in with the charts and without a single index or view of its own making.
            ASSERT_TRUE(r.ok) << r.englisch.toStdString();
            EXPECT_EQ(namen(), gesichert + f.dazu);
            for (const auto& [connection, vorher] :
                 {std::pair{db::DB_Horoskop, schemaHoroskop}, std::pair{db::DB_Orte, schemaOrte}})
                for (const QString& n : schema(connection)) EXPECT_TRUE(vorher.contains(n)) << n.toStdString();
            if (f.danach) f.danach();
            ASSERT_TRUE(wartung::Verwirf_Wiederherstellung(dataFolder()).ok);
        }
        db::closeAll();
        EXPECT_EQ(abbild(dataFolder()).keys(), daten.keys());
        EXPECT_TRUE(abbild(dataFolder()) == daten);
        oeffne();
    }
}

// Runs SQL on a closed database file; false with the reason when a statement fails.
::testing::AssertionResult fuehre_in_Datei_aus(const QString& file, const QStringList& statements) {
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return ::testing::AssertionFailure() << file.toStdString();
    for (const QString& s : statements) {
        char* err = nullptr;
        if (sqlite3_exec(h, s.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            const std::string text = err ? err : "";
            sqlite3_free(err);
            sqlite3_close(h);
            return ::testing::AssertionFailure() << s.toStdString() << ": " << text;
        }
    }
    sqlite3_close(h);
    return ::testing::AssertionSuccess();
}

// Column names of a table of a closed database file, quoted (computed columns left out).
QStringList spalten_in_Datei(const QString& file, const QString& tabelle) {
    QStringList spalten;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("um"));
        c.setDatabaseName(file);
        if (c.open()) {
            QSqlQuery q(c);
            q.exec(QStringLiteral("SELECT '\"' || name || '\"' FROM pragma_table_info('%1')").arg(tabelle));
            while (q.next()) spalten << q.value(0).toString();
        }
        c.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("um"));
    return spalten;
}

// Gives a table of a closed database file another definition with the same rows: the text of its
// definition as `anders` makes it, its rows copied by the columns both definitions have, its
// indexes made again.
void definiere_um(const QString& file, const QString& tabelle, const std::function<QString(QString)>& anders) {
    QStringList definition, indizes;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("um"));
        c.setDatabaseName(file);
        ASSERT_TRUE(c.open());
        QSqlQuery q(c);
        q.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(tabelle));
        while (q.next()) definition << q.value(0).toString();
        q.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = '%1' AND sql IS NOT "
                              "NULL")
                   .arg(tabelle));
        while (q.next()) indizes << q.value(0).toString();
        q.finish();
        c.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("um"));
    ASSERT_EQ(definition.size(), 1);
    QString neu = anders(definition.first());
    neu.replace(QRegularExpression(QStringLiteral("^CREATE TABLE \"?%1\"? ").arg(tabelle)),
                QStringLiteral("CREATE TABLE \"Umbau\" "));
    ASSERT_TRUE(fuehre_in_Datei_aus(file, {neu}));
    QStringList beide;
    const QStringList alt = spalten_in_Datei(file, tabelle);
    for (const QString& sp : spalten_in_Datei(file, QStringLiteral("Umbau")))
        if (alt.contains(sp)) beide << sp;
    ASSERT_TRUE(fuehre_in_Datei_aus(
        file,
        QStringList{
            QStringLiteral("PRAGMA legacy_alter_table = ON"),
            QStringLiteral("INSERT INTO Umbau (%1) SELECT %1 FROM \"%2\"").arg(beide.join(QLatin1Char(',')), tabelle),
            QStringLiteral("DROP TABLE \"%1\"").arg(tabelle),
            QStringLiteral("ALTER TABLE Umbau RENAME TO \"%1\"").arg(tabelle)} +
            indizes));
}

// Every message of the repair, the compaction, the backup and the restore keeps its languages
// apart: what the database software or the system said comes once, untranslated and marked as
// such, after the message in the user's language, never inside it and never with the driver's
// sentence that Qt translates; the program's own reasons are in the message's language.
TEST_F(Wartung, EachUpkeepMessageIsInOneLanguageAndQuotesTheEnginesWordsOnceMarked) {
    const QString keinDatenbank = QStringLiteral("Das ist keine Datenbank.\n");
    const struct Fall {
        const char* was;
        std::function<wartung::Ergebnis()> tue;
        const char* zitat;               // the untranslated words, none: no quote
        const char *deutsch, *englisch;  // the program's own reason in each language
    } faelle[] = {
        {"a repair of a file that is no database",
         [&] {
             db::closeAll();
             schreibe(dataFolder() + db::OrteFile, keinDatenbank.toUtf8());
             return wartung::Repariere(dataFolder(), {});
         },
         "file is not a database", "kann nicht repariert werden", "cannot be repaired"},
        {"a compaction of a file that is no database",
         [&] {
             db::closeAll();
             schreibe(dataFolder() + db::HorosFile, keinDatenbank.toUtf8());
             return wartung::Komprimiere(dataFolder(), {});
         },
         "file is not a database", "kann nicht komprimiert werden", "cannot be compacted"},
        {"a backup onto a full disk",
         [&] {
             wartung::Setze_Dateischritt([](int n, const QString&) { return n != 1; });
             const wartung::Ergebnis r = wartung::Sichere(dataFolder(), backupOrdner());
             wartung::Setze_Dateischritt({});
             return r;
         },
         "No space left on device", "Die Sicherung ist fehlgeschlagen", "The backup failed"},
        {"a restore of a backup that is no database",
         [&] {
             EXPECT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
             QFile::remove(backupOrdner() + wartung::Manifest);
             schreibe(backupOrdner() + db::HorosFile, keinDatenbank.toUtf8());
             return wartung::Stelle_wieder_her(dataFolder(), backupOrdner());
         },
         "file is not a database", "ist keine brauchbare Datenbank", "is no usable database"},
        {"a restore of a backup without a table",
         [&] {
             EXPECT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
             QFile::remove(backupOrdner() + wartung::Manifest);
             EXPECT_TRUE(fuehre_in_Datei_aus(backupOrdner() + db::OrteFile, {"DROP TABLE Sommerzeit"}));
             return wartung::Stelle_wieder_her(dataFolder(), backupOrdner());
         },
         nullptr, "Grund: Tabelle Sommerzeit fehlt", "Reason: table Sommerzeit is missing"},
    };
    const QString marke_de = QStringLiteral("\n\nMeldung der Datenbank-Software oder des Systems, unübersetzt:\n");
    const QString marke_en = QStringLiteral("\n\nMessage of the database software or of the system, untranslated:\n");
    // As the start screen sets it: Qt's own texts in German.
    ASSERT_TRUE(shell::Qt_Sprache(false));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QByteArray orte = inhalt(dataFolder() + db::OrteFile), horos = inhalt(dataFolder() + db::HorosFile);
        const wartung::Ergebnis r = f.tue();
        ASSERT_FALSE(r.ok);
        const QString de = r.text(false), en = r.text(true);
        EXPECT_TRUE(de.contains(QString::fromUtf8(f.deutsch))) << de.toStdString();
        EXPECT_TRUE(en.contains(QString::fromUtf8(f.englisch))) << en.toStdString();
        if (f.zitat) {
            const QString zitat = QString::fromUtf8(f.zitat);
            EXPECT_EQ(de.count(zitat), 1) << de.toStdString();
            EXPECT_EQ(en.count(zitat), 1) << en.toStdString();
            EXPECT_TRUE(de.contains(marke_de + zitat)) << de.toStdString();
            EXPECT_TRUE(en.contains(marke_en + zitat)) << en.toStdString();
        } else {
            EXPECT_FALSE(de.contains(QStringLiteral("unübersetzt"))) << de.toStdString();
        }
        // The message itself, before the quote, in its own language alone.
        const QString nur_de = de.left(de.indexOf(marke_de)), nur_en = en.left(en.indexOf(marke_en));
        for (const char* englisches : {"Reason", "cannot", "table", " / "})
            EXPECT_FALSE(nur_de.contains(QString::fromUtf8(englisches))) << englisches << "\n" << de.toStdString();
        for (const char* deutsches : {"Grund", "Tabelle", "fehlt", " / "})
            EXPECT_FALSE(nur_en.contains(QString::fromUtf8(deutsches))) << deutsches << "\n" << en.toStdString();
        for (const QString& text : {de, en})
            for (const char* qt : {"Unable to", "konnte nicht ausgeführt", "Die Zeile", "Der Befehl"})
                EXPECT_FALSE(text.contains(QString::fromUtf8(qt))) << qt << "\n" << text.toStdString();
        db::closeAll();
        schreibe(dataFolder() + db::OrteFile, orte);
        schreibe(dataFolder() + db::HorosFile, horos);
        for (const QString& rest : QDir(dataFolder()).entryList({QStringLiteral("*.defekt*")}, QDir::Files))
            QFile::remove(dataFolder() + rest);
        oeffne();
    }
    shell::Qt_Sprache(true);
}

// A folder the program works on that no restore would take is no backup: the backup refuses it
// when it writes, with the reason in the interface's language, and the earlier backup in the
// folder stays as it was. The check of a backup and the restore give the same reason for those
// files: one rule judges all three.
TEST_F(Wartung, ABackupThatNoRestoreWouldTakeIsRefusedWhenItIsWrittenWithTheReason) {
    kleineOrte();
    charts(2);
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    const Abbild frueher = abbild(backupOrdner());
    db::closeAll();
    const Abbild daten = abbild(dataFolder());
    oeffne();
    const QString geprueft = tempPath(QStringLiteral("von_Hand/"));
    const struct {
        const char* fall;
        const char* datei;
        QStringList sql;
        const char *deutsch, *englisch;
    } faelle[] = {
        {"the planets of every chart kind deleted outside the program",
         "HOROS2.db",
         {"DELETE FROM C_Horoskop_Arten_Planeten"},
         "Grund: Horoskopart 1 hat keine Planeten (Tabelle C_Horoskop_Arten_Planeten)",
         "Reason: chart kind 1 has no planets (table C_Horoskop_Arten_Planeten)"},
        {"no chart kinds",
         "HOROS2.db",
         {"DELETE FROM C_Horoskop_Arten_Def"},
         "Grund: keine Horoskoparten (Tabelle C_Horoskop_Arten_Def ist leer)",
         "Reason: no chart kinds (table C_Horoskop_Arten_Def is empty)"},
        {"a trigger of the user's",
         "HOROS2.db",
         {"CREATE TRIGGER leeren AFTER INSERT ON Person BEGIN DELETE FROM Person; END"},
         "Grund: fremder Trigger leeren",
         "Reason: foreign trigger leeren"},
        {"a program's view with another text",
         "ORTE2.db",
         {"DROP VIEW V_Ort_Land", "CREATE VIEW V_Ort_Land AS SELECT * FROM Ort"},
         "Grund: fremde Sicht V_Ort_Land",
         "Reason: foreign view V_Ort_Land"},
        // A restore makes a column the user added with its name, type and values alone: a
        // computed one would lose its values.
        {"a computed column the user added to the charts",
         "HOROS2.db",
         {"ALTER TABLE Person ADD COLUMN Alter_2000 INTEGER GENERATED ALWAYS AS (2000 - Jahr) VIRTUAL"},
         "Grund: die Spalte Person.Alter_2000 (berechnet; 2 Werte), die Sie selbst angelegt haben, käme bei einer "
         "Wiederherstellung nicht mit",
         "Reason: the column Person.Alter_2000 (generated; 2 values) that you added yourself would not come along "
         "with a restore"},
        {"computed columns the user added to the places and countries",
         "ORTE2.db",
         {"ALTER TABLE Ort ADD COLUMN Kurz TEXT GENERATED ALWAYS AS (CASE WHEN Name = 'München' THEN 'M' END)",
          "ALTER TABLE Land ADD COLUMN Gross TEXT GENERATED ALWAYS AS (upper(Name))"},
         "Grund: die Spalten Land.Gross (berechnet; ",
         "Ort.Kurz (generated; 1 value) that you added yourself would not come along with a restore"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        db::closeAll();
        ASSERT_TRUE(fuehre_in_Datei_aus(dataFolder() + QString::fromUtf8(f.datei), f.sql));
        oeffne();
        const wartung::Ergebnis r = wartung::Sichere(dataFolder(), backupOrdner());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.beschaedigt.isEmpty());
        const QString de = r.text(false), en = r.text(true);
        EXPECT_TRUE(
            de.startsWith(QStringLiteral("Die Sicherung ist fehlgeschlagen; eine frühere Sicherung in %1 bleibt, "
                                         "wie sie war.")
                              .arg(backupOrdner())))
            << de.toStdString();
        EXPECT_TRUE(de.contains(QString::fromUtf8(f.deutsch))) << de.toStdString();
        EXPECT_TRUE(en.contains(QString::fromUtf8(f.englisch))) << en.toStdString();
        EXPECT_FALSE(de.contains(QStringLiteral("Reason"))) << de.toStdString();
        EXPECT_FALSE(en.contains(QStringLiteral("Grund"))) << en.toStdString();
        EXPECT_TRUE(abbild(backupOrdner()) == frueher);
        EXPECT_TRUE(db::isOpen(db::DB_Horoskop) && db::isOpen(db::DB_Orte));
        // The same files copied by hand: the check of a backup and the restore say the same.
        QDir(geprueft).removeRecursively();
        QDir().mkpath(geprueft);
        for (const QString& d : Paar_der_Tests) ASSERT_TRUE(QFile::copy(dataFolder() + d, geprueft + d));
        const wartung::Ergebnis p = wartung::Pruefe_Backup(geprueft);
        EXPECT_FALSE(p.ok);
        EXPECT_TRUE(p.text(true).contains(QString::fromUtf8(f.englisch))) << p.text(true).toStdString();
        // Said before anything is replaced: the data folder stays as it was.
        const Abbild vor_dem_Versuch = abbild(dataFolder());
        const wartung::Ergebnis w = wartung::Stelle_wieder_her(dataFolder(), geprueft);
        EXPECT_FALSE(w.ok);
        EXPECT_TRUE(w.text(false).contains(QString::fromUtf8(f.deutsch))) << w.text(false).toStdString();
        EXPECT_TRUE(abbild(dataFolder()) == vor_dem_Versuch);
        db::closeAll();
        setze(dataFolder(), daten);
        oeffne();
    }
}

// A backup whose tables have other definitions than the program's own is refused with a message
// naming what is wrong, or restored so that the program works on it as on its own files: a new
// chart saves (and grows the file by less than 1 MB), every chart of the backup loads.
TEST_F(Wartung, ABackupWithTableDefinitionsOfItsOwnIsRefusedOrGoesLiveWithTheProgramsOwn) {
    kleineOrte();
    const long rad = 1;
    const long anna = Muenchen_Horoskop(QStringLiteral("Anna"), rad, 15, 7, 1985, QTime(12, 0), 1, 1);
    const long bert = Muenchen_Horoskop(QStringLiteral("Bert"), rad, 3, 11, 1990, QTime(8, 30), 0, 1);
    ASSERT_GT(anna, 0);
    ASSERT_GT(bert, anna);
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    QFile::remove(backupOrdner() + wartung::Manifest);
    const Abbild gut = abbild(backupOrdner());
    db::closeAll();
    const Abbild daten = abbild(dataFolder());
    oeffne();
    const QString horos = backupOrdner() + db::HorosFile, orte = backupOrdner() + db::OrteFile;
    // One more column or constraint at the end of the definition (after a comment line there).
    const auto mehr = [](const QString& spalte) {
        return
            [spalte](QString t) { return t.replace(QStringLiteral("\n)"), QStringLiteral("\n  , ") + spalte + ")"); };
    };
    // A column the backup's rows fill, whose definition then changes as `anders` says.
    const auto spalte_mit = [&](const char* spalte, const char* anders) {
        ASSERT_TRUE(fuehre_in_Datei_aus(
            horos, {QStringLiteral("ALTER TABLE Person ADD COLUMN %1").arg(QString::fromUtf8(spalte)),
                    QStringLiteral("UPDATE Person SET %1 = %1").arg(QString::fromUtf8(spalte).section(' ', 0, 0)),
                    QStringLiteral("PRAGMA writable_schema = ON"),
                    QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, '%1', '%2') WHERE name = 'Person'")
                        .arg(QString::fromUtf8(spalte), QString::fromUtf8(anders))}));
    };
    const struct {
        const char* fall;
        std::function<void()> verderbe;
        // The refusal; none for a backup that goes live.
        const char* meldung;
    } faelle[] = {
        {"the charts a view over a renamed table",
         [&] {
             ASSERT_TRUE(
                 fuehre_in_Datei_aus(horos, {"PRAGMA legacy_alter_table = ON", "ALTER TABLE Person RENAME TO Leute",
                                             "CREATE VIEW Person AS SELECT * FROM Leute"}));
         },
         "table Person is no table"},
        {"the reference links a view",
         [&] {
             ASSERT_TRUE(fuehre_in_Datei_aus(
                 horos, {"PRAGMA legacy_alter_table = ON", "ALTER TABLE Person_Ref RENAME TO Verweise",
                         "CREATE VIEW Person_Ref AS SELECT * FROM Verweise"}));
         },
         "table Person_Ref is no table"},
        {"a column with a default of 1.5 GB, which fails every save",
         [&] { spalte_mit("Bild BLOB", "Bild BLOB DEFAULT (zeroblob(1500000000))"); }, nullptr},
        {"a column with a default of 30 MB at every save",
         [&] { spalte_mit("Bild BLOB", "Bild BLOB DEFAULT (randomblob(3e7))"); }, nullptr},
        {"a column too many that every new row must fill",
         [&] { spalte_mit("Pflicht TEXT NOT NULL DEFAULT 0", "Pflicht TEXT NOT NULL"); }, nullptr},
        {"a CHECK that rejects every new chart",
         [&] { definiere_um(horos, "Person", mehr(QStringLiteral("CHECK (\"id\" <= %1)").arg(bert))); }, nullptr},
        {"UNIQUE names in the table's definition", [&] { definiere_um(horos, "Person", mehr("UNIQUE (\"Name\")")); },
         nullptr},
        {"a CHECK in the places that rejects every new place",
         [&] { definiere_um(orte, "Ort", mehr("CHECK (\"ID\" <= 20 OR \"Name\" = 'München')")); }, nullptr},
        {"a column too few",
         [&] { ASSERT_TRUE(fuehre_in_Datei_aus(horos, {"ALTER TABLE Person DROP COLUMN Ort_Land"})); },
         "column Person.Ort_Land is missing"},
        {"a column too few in the places",
         [&] { ASSERT_TRUE(fuehre_in_Datei_aus(orte, {"ALTER TABLE Land DROP COLUMN Default_Zeitzone"})); },
         "column Land.Default_Zeitzone is missing"},
        {"a column whose values are computed",
         [&] {
             definiere_um(horos, "Person", [](QString t) {
                 return t.replace(QStringLiteral("\"Ort_Land\" TEXT COLLATE NOCASE"),
                                  QStringLiteral("\"Ort_Land\" TEXT GENERATED ALWAYS AS (upper(\"Ort_Name\"))"));
             });
         },
         "column Person.Ort_Land is generated"},
        {"a table of the user's own with a default of 30 MB",
         [&] {
             ASSERT_TRUE(
                 fuehre_in_Datei_aus(horos, {"CREATE TABLE Eigenes (a BLOB DEFAULT (randomblob(3e7)), b UNIQUE)",
                                             "INSERT INTO Eigenes (a, b) VALUES (1, 'eins')"}));
         },
         nullptr},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        setze(backupOrdner(), gut);
        f.verderbe();
        const wartung::Ergebnis r = wartung::Stelle_wieder_her(dataFolder(), backupOrdner());
        if (f.meldung) {
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.text(true).contains(QString::fromUtf8(f.meldung))) << r.text(true).toStdString();
            EXPECT_FALSE(r.deutsch.isEmpty());
        } else {
            ASSERT_TRUE(r.ok) << r.englisch.toStdString();
            for (const long id : {anna, bert}) {
                clHoroskop h;
                EXPECT_EQ(h.Load_Horoskop(id), 1);
                EXPECT_EQ(h.id(), id);
            }
            const qint64 vorher = QFileInfo(dataFolder() + db::HorosFile).size();
            const long neu = Muenchen_Horoskop(QStringLiteral("Anna"), rad, 1, 1, 2000, QTime(6, 0), 0, 1);
            EXPECT_GT(neu, bert);
            EXPECT_LT(QFileInfo(dataFolder() + db::HorosFile).size() - vorher, 1 << 20);
            QSqlQuery q(db::handle(db::DB_Orte));
            EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO Ort (Name, Land_ID, Zeitzone_ID) VALUES ('Neuort', 1, 1)")))
                << q.lastError().text().toStdString();
            // The user's own table keeps its rows and nothing of its definition.
            if (QByteArray(f.fall).contains("own")) {
                EXPECT_EQ(ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT b FROM Eigenes")), QStringList{"eins"});
                EXPECT_EQ(ersteSpalte(db::DB_Horoskop,
                                      QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Eigenes'")),
                          QStringList{"CREATE TABLE \"Eigenes\" (\"a\", \"b\")"});
            }
            ASSERT_TRUE(wartung::Verwirf_Wiederherstellung(dataFolder()).ok);
        }
        db::closeAll();
        EXPECT_TRUE(abbild(dataFolder()) == daten);
        oeffne();
    }
}

// Columns the user added to Morvalen's own tables, filled, come back through a backup and a
// restore with every value and its storage class, and a chart is saved afterwards. "LÄNGE" is a
// column of its own beside the program's "Länge" (SQLite folds the case of ASCII letters alone),
// and its type, which is no plain word, is left out while its values stay as they were.
TEST_F(Wartung, ColumnsTheUserAddedComeBackWithTheirValuesThroughABackupAndARestore) {
    kleineOrte();
    ASSERT_GT(Muenchen_Horoskop(QStringLiteral("Anna"), 1, 15, 7, 1985, QTime(12, 0), 1, 1), 0);
    ASSERT_GT(Muenchen_Horoskop(QStringLiteral("Bert"), 1, 3, 11, 1990, QTime(8, 30), 0, 1), 0);
    sql(QStringLiteral("ALTER TABLE Person ADD COLUMN Notiz TEXT"));
    sql(QStringLiteral("UPDATE Person SET Notiz = 'Notiz zu ' || Name WHERE Name = 'Anna'"));
    sql(QStringLiteral("ALTER TABLE Planet ADD COLUMN Markiert INTEGER"));
    sql(QStringLiteral("UPDATE Planet SET Markiert = Planet_ID % 2"));
    sql(QStringLiteral("ALTER TABLE Planet ADD COLUMN \"LÄNGE\" GRAD°"));
    sql(
        QStringLiteral("UPDATE Planet SET \"LÄNGE\" = CASE WHEN Planet_ID % 3 = 0 THEN Länge * 2 WHEN Planet_ID % 3 = "
                       "1 THEN 'L' || Planet_ID END"));
    sql(QStringLiteral("ALTER TABLE Ort ADD COLUMN Notiz TEXT"), db::DB_Orte);
    sql(QStringLiteral("UPDATE Ort SET Notiz = 'Ort ' || ID WHERE Name = 'München'"), db::DB_Orte);
    // Every value with its storage class (quote() writes a text in quotes, a number without), one
    // line each.
    const auto stand = [] {
        return (ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT quote(id) || quote(Name) || quote(Notiz) FROM "
                                                            "Person ORDER BY id")) +
                ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT quote(Person_ID) || quote(Planet_ID) || "
                                                            "quote(Länge) || quote(Markiert) || quote(\"LÄNGE\") "
                                                            "FROM Planet ORDER BY Person_ID, Planet_ID")) +
                ersteSpalte(db::DB_Orte, QStringLiteral("SELECT quote(ID) || quote(Notiz) FROM Ort ORDER BY ID")))
            .join(QLatin1Char('\n'))
            .toStdString();
    };
    const std::string vorher = stand();
    ASSERT_NE(vorher.find("'Notiz zu Anna'"), std::string::npos);
    ASSERT_NE(vorher.find("'L4'"), std::string::npos);
    ASSERT_NE(vorher.find("'Ort "), std::string::npos);
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    sql(QStringLiteral("UPDATE Person SET Notiz = NULL"));
    sql(QStringLiteral("UPDATE Planet SET Markiert = NULL, \"LÄNGE\" = NULL"));
    sql(QStringLiteral("UPDATE Ort SET Notiz = NULL"), db::DB_Orte);
    const wartung::Ergebnis p = wartung::Pruefe_Backup(backupOrdner());
    EXPECT_TRUE(p.ok) << p.englisch.toStdString();
    const wartung::Ergebnis r = wartung::Stelle_wieder_her(dataFolder(), backupOrdner());
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    EXPECT_EQ(stand(), vorher);
    // The program's saves leave the user's columns empty.
    const long neu = Muenchen_Horoskop(QStringLiteral("Clara"), 1, 1, 1, 2000, QTime(6, 0), 0, 1);
    ASSERT_GT(neu, 0);
    EXPECT_EQ(ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT quote(Notiz) FROM Person WHERE id = %1").arg(neu)),
              QStringList{"NULL"});
}

// The restore builds its files anew; what the migration did once in the backup's file (the
// printer colours filled, then set to black by the user) must not run again on the restored pair.
TEST_F(Wartung, ARestoredPairKeepsTheStepsTheMigrationRanOnce) {
    kleineOrte();
    ASSERT_TRUE(DBService2::Migrate_DB().ok);
    const auto druckerfarben = [] {
        return ersteSpalte(
            db::DB_Horoskop,
            QStringLiteral("SELECT CAST(Farbe_Feuer AS INTEGER) || ':' || CAST(Farbe_Erde AS INTEGER) || "
                           "':' || CAST(Farbe_Luft AS INTEGER) || ':' || CAST(Farbe_Wasser AS INTEGER) "
                           "FROM C_Farbschema WHERE Name = 'Drucker'"));
    };
    QSqlQuery q(db::handle(db::DB_Horoskop));
    ASSERT_TRUE(
        q.exec(QStringLiteral("UPDATE C_Farbschema SET Farbe_Feuer = 0, Farbe_Erde = 0, Farbe_Luft = 0, "
                              "Farbe_Wasser = 0 WHERE Name = 'Drucker'")));
    ASSERT_EQ(druckerfarben(), QStringList{"0:0:0:0"});
    const QStringList version = ersteSpalte(db::DB_Horoskop, QStringLiteral("PRAGMA user_version"));
    ASSERT_NE(version, QStringList{"0"});
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    ASSERT_TRUE(wartung::Stelle_wieder_her(dataFolder(), backupOrdner()).ok);
    EXPECT_EQ(ersteSpalte(db::DB_Horoskop, QStringLiteral("PRAGMA user_version")), version);
    ASSERT_TRUE(DBService2::Migrate_DB().ok);
    EXPECT_EQ(druckerfarben(), QStringList{"0:0:0:0"});
}

TEST_F(Wartung, BackupsOfEveryOlderVersionAreAcceptedAndRestoredWithTheirCharts) {
    charts(2);
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    const Abbild gut = abbild(backupOrdner());
    const QStringList gesichert = namen();
    // The tables differ between the versions (and with them the indexes of their constraints); the
    // indexes, views and triggers of their own do not.
    const auto schema = [](const QString& connection) {
        return ersteSpalte(connection, QStringLiteral("SELECT type || ' ' || name FROM sqlite_master WHERE type <> "
                                                      "'table' AND sql IS NOT NULL ORDER BY name"))
            .join(QLatin1Char(','))
            .toStdString();
    };
    const std::string schemaHoroskop = schema(db::DB_Horoskop), schemaOrte = schema(db::DB_Orte);
    charts(1, 5);
    for (int minor = 0; minor <= 7; ++minor) {
        SCOPED_TRACE(minor);
        setze(backupOrdner(), gut);
        // As made by that version: before the manifest existed; the earliest with the place
        // queries from before the place's region.
        QFile::remove(backupOrdner() + wartung::Manifest);
        Alte_Horoskopversion(backupOrdner() + db::HorosFile, minor);
        if (minor == 0) {
            sqlite3* h = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(backupOrdner() + db::OrteFile).constData(), &h), SQLITE_OK);
            fuehre_Skript_aus(h, altes_Schema(QStringLiteral("orte2_alt.sql")));
            sqlite3_close(h);
        }
        const wartung::Ergebnis p = wartung::Pruefe_Backup(backupOrdner());
        EXPECT_TRUE(p.ok) << p.englisch.toStdString();
        const wartung::Ergebnis r = wartung::Stelle_wieder_her(dataFolder(), backupOrdner());
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        EXPECT_EQ(namen(), gesichert);
        EXPECT_EQ(ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT version_minor FROM Version")),
                  QStringList{QString::number(minor)});
        // Every index, view and trigger of Morvalen's own stays (the places database of 2.0 lacks
        // the index of the country code).
        EXPECT_EQ(schema(db::DB_Horoskop), schemaHoroskop);
        EXPECT_EQ(schema(db::DB_Orte), minor > 0 ? schemaOrte
                                                 : QString::fromStdString(schemaOrte)
                                                       .remove(QStringLiteral("index Land_Landeskennzeichen,"))
                                                       .toStdString());
        ASSERT_TRUE(wartung::Verwirf_Wiederherstellung(dataFolder()).ok);
    }
}

// A backup of another program in WAL mode keeps its latest rows in its -wal file.
TEST_F(Wartung, ABackupInWalModeIsRestoredWithWhatOnlyItsWalFileHolds) {
    kleineOrte();
    charts(2);
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    QFile::remove(backupOrdner() + wartung::Manifest);
    const QString wal = tempPath(QStringLiteral("wal/"));
    QDir().mkpath(wal);
    ASSERT_TRUE(QFile::copy(backupOrdner() + db::OrteFile, wal + db::OrteFile));
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(backupOrdner() + db::HorosFile).constData(), &h), SQLITE_OK);
        for (const char* s : {"PRAGMA journal_mode=WAL", "PRAGMA wal_autocheckpoint=0",
                              "INSERT INTO Person (Typ_ID, Name) VALUES (1, 'Nur im WAL')"})
            ASSERT_EQ(sqlite3_exec(h, s, nullptr, nullptr, nullptr), SQLITE_OK) << s;
        // Copied while open: the file without the new row, the row only in the -wal file.
        for (const QString& f : {db::HorosFile, db::HorosFile + QStringLiteral("-wal")})
            ASSERT_TRUE(QFile::copy(backupOrdner() + f, wal + f)) << f.toStdString();
        sqlite3_close(h);
    }
    ASSERT_GT(QFileInfo(wal + db::HorosFile + QStringLiteral("-wal")).size(), 0);
    const QByteArray quelle = inhalt(wal + db::HorosFile) + inhalt(wal + db::HorosFile + QStringLiteral("-wal"));

    const wartung::Ergebnis r = wartung::Stelle_wieder_her(dataFolder(), wal);
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    wartung::Bestaetige_Wiederherstellung(dataFolder());
    EXPECT_TRUE(namen().contains(QStringLiteral("Nur im WAL")));
    EXPECT_EQ(ersteSpalte(db::DB_Horoskop, QStringLiteral("PRAGMA journal_mode")), QStringList{"delete"});
    db::closeAll();
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), (QStringList{"EP1.db", "HOROS2.db", "ORTE2.db"}));
    // The backup is only read.
    EXPECT_EQ(inhalt(wal + db::HorosFile) + inhalt(wal + db::HorosFile + QStringLiteral("-wal")), quelle);
    oeffne();
}

// A backup Morvalen wrote names its files in its manifest, and a WAL file is never one of them:
// one from another database beside it would be played into the restored file.
TEST_F(Wartung, AWalFileBesideABackupWithItsManifestIsRefused) {
    kleineOrte();
    charts(2);
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    const QStringList gesichert = namen();
    charts(1, 5);
    db::closeAll();
    const Abbild daten = abbild(dataFolder());
    // Other databases in WAL mode, their latest pages only in their -wal files.
    const QString fremd = tempPath(QStringLiteral("fremd/"));
    QDir().mkpath(fremd);
    QMap<QString, QByteArray> wal;
    for (const auto& [f, sql] :
         {std::pair{db::HorosFile, "INSERT INTO Person (Typ_ID, Name) SELECT 1, 'Fremd' FROM Person"},
          std::pair{db::OrteFile, "UPDATE Ort SET Name = 'Fremdort'"}}) {
        ASSERT_TRUE(QFile::copy(dataFolder() + f, fremd + f));
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(fremd + f).constData(), &h), SQLITE_OK);
        for (const char* s : {"PRAGMA journal_mode=WAL", "PRAGMA wal_autocheckpoint=0", sql})
            ASSERT_EQ(sqlite3_exec(h, s, nullptr, nullptr, nullptr), SQLITE_OK) << s;
        wal.insert(f, inhalt(fremd + f + QStringLiteral("-wal")));
        sqlite3_close(h);
        ASSERT_GT(wal.value(f).size(), 0);
    }
    oeffne();
    const QByteArray manifest = inhalt(backupOrdner() + wartung::Manifest);
    for (const QString& f : {db::HorosFile, db::OrteFile}) {
        SCOPED_TRACE(f.toStdString());
        schreibe(backupOrdner() + f + QStringLiteral("-wal"), wal.value(f));
        // Also when the manifest names it: a backup Morvalen writes has none.
        for (const bool genannt : {false, true}) {
            schreibe(backupOrdner() + wartung::Manifest,
                     genannt ? manifest + f.toUtf8() + "-wal " + QByteArray::number(wal.value(f).size()) + " 00\n"
                             : manifest);
            const wartung::Ergebnis r = wartung::Stelle_wieder_her(dataFolder(), backupOrdner());
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.englisch.contains(
                QStringLiteral("%1-wal. A backup that Morvalen writes with its Sicherung.txt has no such file").arg(f)))
                << r.englisch.toStdString();
            EXPECT_TRUE(r.deutsch.contains(
                QStringLiteral("%1-wal. Eine Sicherung, die Morvalen mit ihrer Sicherung.txt schreibt, hat keine")
                    .arg(f)))
                << r.deutsch.toStdString();
            EXPECT_FALSE(r.englisch.contains(QStringLiteral("does not name"))) << r.englisch.toStdString();
        }
        schreibe(backupOrdner() + wartung::Manifest, manifest);
        db::closeAll();
        EXPECT_TRUE(abbild(dataFolder()) == daten);
        oeffne();
        // Without it the backup restores as Morvalen wrote it.
        ASSERT_TRUE(QFile::remove(backupOrdner() + f + QStringLiteral("-wal")));
        const wartung::Ergebnis ohne = wartung::Stelle_wieder_her(dataFolder(), backupOrdner());
        ASSERT_TRUE(ohne.ok) << ohne.englisch.toStdString();
        EXPECT_EQ(namen(), gesichert);
        EXPECT_EQ(ersteSpalte(db::DB_Orte, QStringLiteral("SELECT count(*) FROM Ort WHERE Name = 'Fremdort'")),
                  QStringList{"0"});
        ASSERT_TRUE(wartung::Verwirf_Wiederherstellung(dataFolder()).ok);
    }
}

// Notes files are named by chart id and a backup holds only the databases. Charts made after the
// backup (one with a confidential note, one deleted again), a note of the user's from long ago and
// files of the user's own in the notes folder: after the restore the new charts are numbered above
// every one of them, the notes stay where they are, and the result says how many belong to no
// chart of the restored pair.
TEST_F(Wartung, ARestoreNeverHandsOutANumberTheReplacedPairOrANotesFileStillUses) {
    kleineOrte();
    charts(12);
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    charts(4, 13);
    ASSERT_EQ(ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT max(id) FROM Person")), QStringList{"16"});
    sql(QStringLiteral("DELETE FROM Person WHERE id > 14"));
    const QString notizen = dataFolder() + QStringLiteral("Notes/");
    QDir().mkpath(notizen);
    const QMap<QString, QByteArray> dateien{
        {DBService2::Notizdateiname(14), "Chart 14\nvertraulich\n"},
        {DBService2::Notizdateiname(5), "Chart 5\n"},
        {DBService2::Notizdateiname(40), "Aus alter Zeit\n"},
        // Files of the user's own: no chart's notes.
        {QStringLiteral("N77.TXT"), "eigen"},
        {QStringLiteral("N00000090.TXT"), "eigen"},
        {QStringLiteral("Notiz.TXT"), "eigen"},
        {QStringLiteral("n0000060.txt"), "eigen"},
    };
    for (auto it = dateien.begin(); it != dateien.end(); ++it) schreibe(notizen + it.key(), it.value());

    const wartung::Ergebnis r = wartung::Stelle_wieder_her(dataFolder(), backupOrdner());
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    wartung::Bestaetige_Wiederherstellung(dataFolder());
    // The notes of charts 14 and 40, not that of chart 5, which the backup holds.
    EXPECT_EQ(r.englisch, QStringLiteral("2 notes files in the folder %1 belong to no horoscope of the restored "
                                         "database. They stay there; no new horoscope gets their numbers.")
                              .arg(QDir::toNativeSeparators(notizen)));
    EXPECT_TRUE(r.deutsch.startsWith(QStringLiteral("2 Notizdateien im Ordner"))) << r.deutsch.toStdString();
    EXPECT_EQ(ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT max(id) FROM Person")), QStringList{"12"});
    for (const char* name : {"Andere 1", "Andere 2"}) {
        const long id = Muenchen_Horoskop(QString::fromUtf8(name), 1, 2, 3, 1970, QTime(9, 0), 0, 1);
        EXPECT_GT(id, 40) << name;
        EXPECT_FALSE(QFileInfo::exists(notizen + DBService2::Notizdateiname(id))) << name;
    }
    for (auto it = dateien.begin(); it != dateien.end(); ++it)
        EXPECT_EQ(inhalt(notizen + it.key()), it.value()) << it.key().toStdString();
}

// Numbers past 31 and 32 bits (a backup whose chart numbering stands at 2^32, a chart past 2^31,
// a place past 2^32) stay whole wherever an id goes: the new chart's number, the extended
// search's hit, loading, its notes file, deleting, and the place lookups.
TEST_F(Wartung, IdsPast32BitsStayWholeAfterARestore) {
    kleineOrte();
    charts(1);
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    QFile::remove(backupOrdner() + wartung::Manifest);
    const qint64 jenseits31 = (qint64(1) << 31) + 5, oben = qint64(1) << 32, fernort = (qint64(1) << 32) + 7;
    ASSERT_TRUE(fuehre_in_Datei_aus(
        backupOrdner() + db::HorosFile,
        {QStringLiteral("INSERT INTO Person (id, Typ_ID, Name) VALUES (%1, 1, 'Jenseits 31')").arg(jenseits31),
         QStringLiteral("UPDATE sqlite_sequence SET seq = %1 WHERE name = 'Person'").arg(oben)}));
    ASSERT_TRUE(fuehre_in_Datei_aus(
        backupOrdner() + db::OrteFile,
        {QStringLiteral("INSERT INTO Ort (ID, Name, Land_ID, Zeitzone_ID, Länge, Breite) SELECT %1, 'Fernort', "
                        "Land_ID, Zeitzone_ID, Länge, Breite FROM Ort WHERE Name = 'München'")
             .arg(fernort)}));
    const wartung::Ergebnis r = wartung::Stelle_wieder_her(dataFolder(), backupOrdner());
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    wartung::Bestaetige_Wiederherstellung(dataFolder());

    const long neu = Muenchen_Horoskop(QStringLiteral("Neu"), 1, 2, 3, 1970, QTime(9, 0), 0, 1);
    ASSERT_EQ(neu, oben + 1);
    for (const auto& [muster, id] : {std::pair{"Neu", qint64(neu)}, std::pair{"Jenseits*", jenseits31}}) {
        SCOPED_TRACE(muster);
        suche::Kriterien k;
        k.name = QString::fromUtf8(muster);
        clVektorID treffer;
        ASSERT_TRUE(suche::Suchen(k, treffer));
        ASSERT_EQ(treffer.ItemCount(), 1);
        treffer.MoveFirst();
        EXPECT_EQ(treffer.Item(), id);
    }
    clHoroskop h;
    h.Load_Horoskop(neu);
    EXPECT_EQ(h.id(), neu);
    EXPECT_EQ(h.Name(), QStringLiteral("Neu"));
    EXPECT_EQ(DBService2::Notizdateiname(neu), QStringLiteral("N4294967297.TXT"));
    EXPECT_EQ(DBService2::Notiz_ID(QStringLiteral("N4294967297.TXT")), neu);
    const QString notiz = DBService2::Notizdatei(neu);
    QDir().mkpath(QFileInfo(notiz).absolutePath());
    schreibe(notiz, "Neu\n");
    schreibe(DBService2::Notizdatei(1), "Chart 1\n");
    DBService2::Delete_Horoskop(neu);
    EXPECT_EQ(namen(), (QStringList{"Chart 1", "Jenseits 31"}));
    // Its notes stay under its own name, as every deleted chart's do; chart 1's are not touched.
    EXPECT_EQ(inhalt(notiz), "Neu\n");
    EXPECT_EQ(inhalt(DBService2::Notizdatei(1)), "Chart 1\n");

    Ort_Daten od;
    od.Ort_ID = fernort;
    ASSERT_EQ(DBService2::Load_Ort(od), 1);
    EXPECT_EQ(od.Ort, QStringLiteral("Fernort"));
    Ort_Daten gesucht;
    gesucht.Ort = QStringLiteral("Fernort");
    ASSERT_EQ(DBService2::Find_Ort(gesucht), 1);
    EXPECT_EQ(gesucht.Ort_ID, fernort);
}

// At the highest number a chart may carry (2^40 - 1): a restore that reports success leaves a
// number for a new chart; the folder saves new charts up to the highest number and no further, and
// at every point it is backed up, its backup from before the top restores into it, and a new chart
// is saved there again. The replaced pair's numbers give way where they leave no room: a folder
// whose charts reached the top is restored from a backup numbered below it. A restore that would
// leave no number for a new chart is refused with the reason (naming the notes file), and the
// data folder keeps its charts; so is the backup of the full folder, whose restore would leave it.
TEST_F(Wartung, AtTheHighestNumberARestoreLeavesANumberForANewChartOrIsRefused) {
    kleineOrte();
    charts(2);
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    QFile::remove(backupOrdner() + wartung::Manifest);
    db::closeAll();
    const Abbild sicherung = abbild(backupOrdner()), daten = abbild(dataFolder());
    const QString notizen = dataFolder() + QStringLiteral("Notes/"), zweite = tempPath(QStringLiteral("zweite/")),
                  dritte = tempPath(QStringLiteral("dritte/"));
    const qint64 grenze = db::Hoechste_Nummer;
    ASSERT_EQ(grenze + 1, qint64(1) << 40);
    const auto notiz = [&](qint64 id) {
        QDir().mkpath(notizen);
        schreibe(notizen + DBService2::Notizdateiname(id), "Notiz\n");
    };
    const auto in_Sicherung = [&](const QStringList& s) {
        ASSERT_TRUE(fuehre_in_Datei_aus(backupOrdner() + db::HorosFile, s));
    };
    const auto oben = [](qint64 id) {
        return QStringLiteral("INSERT INTO Person (id, Typ_ID, Name) VALUES (%1, 1, 'Oben')").arg(id);
    };
    const auto folge = [](qint64 seq) {
        return QStringLiteral("UPDATE sqlite_sequence SET seq = %1 WHERE name = 'Person'").arg(seq);
    };
    const QString ohne_Folge = QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'Person'");
    const auto neuer_Chart = [](const QString& name) {
        return Muenchen_Horoskop(name, 1, 2, 3, 1970, QTime(9, 0), 0, 1);
    };
    const auto leere = [](const QString& ordner) {
        QDir(ordner).removeRecursively();
        QDir().mkpath(ordner);
    };
    const struct {
        const char* fall;
        std::function<void()> setze;
        // The refusal, or the number the restored folder gives its first new chart.
        const char* meldung;
        qint64 naechste = 0;
    } faelle[] = {
        {"a notes file named 2 below it", [&] { notiz(grenze - 2); }, nullptr, grenze - 1},
        {"a notes file named 1 below it", [&] { notiz(grenze - 1); }, nullptr, grenze},
        {"a chart numbered 1 below it in the replaced pair", [&] { sql(oben(grenze - 1)); }, nullptr, grenze},
        {"a chart numbered 1 below it in the backup", [&] { in_Sicherung({oben(grenze - 1)}); }, nullptr, grenze},
        {"the backup's numbering 1 below it", [&] { in_Sicherung({folge(grenze - 1)}); }, nullptr, grenze},
        // A folder whose charts reached the top: the backup's numbering and the notes count.
        {"a chart numbered by it in the replaced pair", [&] { sql(oben(grenze)); }, nullptr, 3},
        {"a chart numbered above it in the replaced pair", [&] { sql(oben(grenze + 1)); }, nullptr, 3},
        {"the replaced pair's numbering above it, with a notes file 1 below it",
         [&] {
             sql(folge(grenze + 1));
             notiz(grenze - 1);
         },
         nullptr, grenze},
        {"a notes file named by it", [&] { notiz(grenze); },
         "the notes file %1N1099511627775.TXT bears the number 1099511627775; new horoscopes would be numbered "
         "above it"},
        {"a notes file named above it", [&] { notiz(grenze + 1); },
         "the notes file %1N1099511627776.TXT bears the number 1099511627776"},
        {"a chart numbered by it in the backup", [&] { in_Sicherung({oben(grenze)}); },
         "table Person: the id 1099511627775 leaves no room for new rows"},
        {"a chart numbered by it in a backup without its numbering",
         [&] {
             in_Sicherung({oben(grenze), ohne_Folge});
         },
         "table Person: the id 1099511627775 leaves no room for new rows"},
        {"the backup's numbering at it", [&] { in_Sicherung({folge(grenze)}); },
         "table Person: the numbering stands at 1099511627775"},
        {"the backup's numbering above it", [&] { in_Sicherung({folge(grenze + 1)}); },
         "table Person: the numbering stands at 1099511627776"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        db::closeAll();
        QDir(notizen).removeRecursively();
        setze(backupOrdner(), sicherung);
        setze(dataFolder(), daten);
        oeffne();
        f.setze();
        const QStringList vorher = namen();
        const wartung::Ergebnis r = wartung::Stelle_wieder_her(dataFolder(), backupOrdner());
        if (f.meldung) {
            QString meldung = QString::fromUtf8(f.meldung);
            if (meldung.contains(QLatin1String("%1"))) meldung = meldung.arg(QDir::toNativeSeparators(notizen));
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.englisch.contains(meldung)) << r.englisch.toStdString();
            EXPECT_EQ(namen(), vorher);
            continue;
        }
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        wartung::Bestaetige_Wiederherstellung(dataFolder());
        const QStringList wiederhergestellt = namen();
        // The restored folder's own backup restores.
        leere(zweite);
        const wartung::Ergebnis b = wartung::Sichere(dataFolder(), zweite);
        ASSERT_TRUE(b.ok) << b.englisch.toStdString();
        const wartung::Ergebnis wieder = wartung::Stelle_wieder_her(dataFolder(), zweite);
        ASSERT_TRUE(wieder.ok) << wieder.englisch.toStdString();
        wartung::Bestaetige_Wiederherstellung(dataFolder());
        EXPECT_EQ(namen(), wiederhergestellt);
        // New charts up to the highest number, the next one not.
        const qint64 letzte = f.naechste >= grenze - 2 ? grenze : f.naechste;
        for (qint64 id = f.naechste; id <= letzte; ++id) EXPECT_EQ(neuer_Chart(QStringLiteral("Neu %1").arg(id)), id);
        if (letzte < grenze) continue;
        EXPECT_EQ(neuer_Chart(QStringLiteral("Zu viel")), 0);
        EXPECT_EQ(ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT count(*) FROM Person WHERE id > %1").arg(grenze)),
                  QStringList{"0"});
        EXPECT_FALSE(namen().contains(QStringLiteral("Zu viel")));
        // Full now, it is still backed up; that backup would leave no number for a new chart, and
        // its restore is refused.
        const QStringList voll = namen();
        leere(dritte);
        const wartung::Ergebnis sicherung_voll = wartung::Sichere(dataFolder(), dritte);
        ASSERT_TRUE(sicherung_voll.ok) << sicherung_voll.englisch.toStdString();
        const wartung::Ergebnis nicht = wartung::Stelle_wieder_her(dataFolder(), dritte);
        EXPECT_FALSE(nicht.ok);
        EXPECT_TRUE(
            nicht.englisch.contains(QStringLiteral("table Person: the id %1 leaves no room for new rows").arg(grenze)))
            << nicht.englisch.toStdString();
        EXPECT_EQ(namen(), voll);
        // The backup from below the top restores into the full folder, which saves a new chart again.
        const wartung::Ergebnis zurueck = wartung::Stelle_wieder_her(dataFolder(), zweite);
        ASSERT_TRUE(zurueck.ok) << zurueck.englisch.toStdString();
        wartung::Bestaetige_Wiederherstellung(dataFolder());
        EXPECT_EQ(namen(), wiederhergestellt);
        EXPECT_EQ(neuer_Chart(QStringLiteral("Wieder neu")), f.naechste);
    }
}

// A data folder numbered above the highest number (a chart numbered there by hand; no save goes
// past it) gives no backup: where it is restored no new chart could be saved. Nor does one holding
// a chart numbered below 1 (brought in by hand or by a restore of an earlier version): no restore
// takes such a chart, which never opens.
TEST_F(Wartung, ABackupNumberedAboveTheHighestNumberOrBelow1IsNotWritten) {
    charts(1);
    const struct {
        qint64 id;
        const char* name;
        const char* meldung;
    } faelle[] = {
        {db::Hoechste_Nummer + 1, "Zu hoch", "table Person: the id 1099511627776 leaves no room for new rows"},
        {db::Hoechste_Nummer + 2, "Zu hoch", "table Person: the id 1099511627777 leaves no room for new rows"},
        {0, "Null", "the horoscope \"Null\" bears the number 0; horoscopes are numbered from 1"},
        {-7, "Minus sieben", "the horoscope \"Minus sieben\" bears the number -7; horoscopes are numbered from 1"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.id);
        sql(QStringLiteral("INSERT INTO Person (id, Typ_ID, Name) VALUES (%1, 1, '%2')")
                .arg(f.id)
                .arg(QString::fromUtf8(f.name)));
        const wartung::Ergebnis r = wartung::Sichere(dataFolder(), backupOrdner());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.englisch.contains(QString::fromUtf8(f.meldung))) << r.englisch.toStdString();
        EXPECT_TRUE(QDir(backupOrdner()).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(db::isOpen(db::DB_Horoskop));
        sql(QStringLiteral("DELETE FROM Person WHERE id = %1").arg(f.id));
        sql(QStringLiteral("UPDATE sqlite_sequence SET seq = 1 WHERE name = 'Person'"));
    }
    // Without them the folder is backed up.
    EXPECT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
}

TEST_F(Wartung, ABackupOfReadOnlyFilesRestoresFilesMorvalenCanWrite) {
    charts(2);
    db::closeAll();
    for (const QString& f : {db::OrteFile, db::HorosFile})
        QFile::setPermissions(dataFolder() + f, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    oeffne();
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    for (const QString& f : {db::OrteFile, db::HorosFile}) {
        QFile::setPermissions(dataFolder() + f, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        QFile::setPermissions(backupOrdner() + f, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    const wartung::Ergebnis r = wartung::Stelle_wieder_her(dataFolder(), backupOrdner());
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    for (const QString& f : {db::OrteFile, db::HorosFile})
        EXPECT_TRUE(QFileInfo(dataFolder() + f).permissions() & QFile::WriteOwner) << f.toStdString();
    charts(1, 50);
    EXPECT_TRUE(namen().contains("Chart 50"));
}

TEST_F(Wartung, ARestoreKeepsTheReplacedPairUntilConfirmedAndAStartUpPutsItBack) {
    kleineOrte();
    charts(3);
    markiere(QStringLiteral("Satz A"));
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    charts(4, 10);
    markiere(QStringLiteral("Satz B"));
    db::closeAll();
    const Satz a = satz(backupOrdner()), b = satz(dataFolder());
    ASSERT_NE(a, b);
    oeffne();

    // Restored, not yet confirmed: a start-up now puts the pair from before back.
    ASSERT_TRUE(wartung::Stelle_wieder_her(dataFolder(), backupOrdner()).ok);
    EXPECT_EQ(namen(), a.namen);
    EXPECT_TRUE(QFileInfo::exists(dataFolder() + wartung::Wiederherstellungsmarke));
    db::closeAll();
    EXPECT_TRUE(wartung::Raeume_Datenordner_auf(dataFolder()));
    EXPECT_EQ(satz(dataFolder()), b);
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), (QStringList{"EP1.db", "HOROS2.db", "ORTE2.db"}));
    oeffne();

    // Dropped in the running program: the same.
    ASSERT_TRUE(wartung::Stelle_wieder_her(dataFolder(), backupOrdner()).ok);
    ASSERT_TRUE(wartung::Verwirf_Wiederherstellung(dataFolder()).ok);
    EXPECT_EQ(namen(), b.namen);
    EXPECT_TRUE(db::isOpen(db::DB_Orte));

    // Confirmed: the kept pair goes and a start-up keeps the restored one.
    ASSERT_TRUE(wartung::Stelle_wieder_her(dataFolder(), backupOrdner()).ok);
    wartung::Bestaetige_Wiederherstellung(dataFolder());
    db::closeAll();
    EXPECT_FALSE(wartung::Raeume_Datenordner_auf(dataFolder()));
    EXPECT_EQ(satz(dataFolder()), a);
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), (QStringList{"EP1.db", "HOROS2.db", "ORTE2.db"}));
    oeffne();
}

TEST_F(Wartung, TheStartUpRemovesTheWorkFilesACutOffRunLeft) {
    db::closeAll();
    const QByteArray horos = inhalt(dataFolder() + db::HorosFile);
    const QStringList reste = {"orte2tmp.db",        "orte2tmp.db-journal",
                               "horos2tmp.db",       "horos2tmp.db-journal",
                               "HOROS2.db.teil",     "ORTE2.db.neu",
                               "HOROS2.db.neu",      "HOROS2.db.neu-journal",
                               "ORTE2.db.teil",      "horos2old.db.teil",
                               "EP1.db.teil",        "ORTE2.db.vorher",
                               "HOROS2.db.zwischen", "HOROS2.db.zwischen-journal",
                               "ORTE2.db-journal",   "HOROS2.db.rep",
                               "HOROS2.db.rep.teil", "EP1.db.rep.teil"};
    // A journal whose database is missing would be played back into the next file of that name.
    ASSERT_TRUE(QFile::remove(dataFolder() + db::OrteFile));
    for (const QString& f : reste) schreibe(dataFolder() + f, "Rest");
    // A journal whose header a transaction cut off early never wrote: SQLite never plays it back.
    schreibe(dataFolder() + QStringLiteral("HOROS2.db-journal"), QByteArray(512, '\0') + "Seite");
    // What is not a work file of Morvalen's stays: the old files of the compaction, the rescue
    // copies a repair finished, the user's own (also under the names of rescue copies), and a
    // journal SQLite plays back (its header written).
    const QStringList bleiben = {"horos2old.db",
                                 "eigene.db.neu.txt",
                                 "Notiz.teil.txt",
                                 "HOROS2.db.defekt",
                                 "HOROS2.db.defekt3",
                                 "ORTE2.db.defekt",
                                 "HOROS2.db.defekt.teil.txt",
                                 "HOROS2.db.defekt3.teil",
                                 "ORTE2.db.defekt13.teil"};
    for (const QString& f : bleiben) schreibe(dataFolder() + f, "bleibt");
    const QByteArray heiss = QByteArray::fromHex("d9d505f920a163d7") + QByteArray(504, '\0');
    schreibe(dataFolder() + QStringLiteral("EP1.db-journal"), heiss);
    EXPECT_FALSE(wartung::Raeume_Datenordner_auf(dataFolder()));
    for (const QString& f : reste + QStringList{"HOROS2.db-journal"})
        EXPECT_FALSE(QFileInfo::exists(dataFolder() + f)) << f.toStdString();
    for (const QString& f : bleiben) EXPECT_EQ(inhalt(dataFolder() + f), "bleibt") << f.toStdString();
    EXPECT_EQ(inhalt(dataFolder() + QStringLiteral("EP1.db-journal")), heiss);
    QFile::remove(dataFolder() + QStringLiteral("EP1.db-journal"));
    EXPECT_EQ(inhalt(dataFolder() + db::HorosFile), horos);
}

TEST_F(Wartung, ABackupThatCannotWriteSaysSoAndKeepsThePreviousBackup) {
    const ZweiSaetze z = zweiSaetze();
    // The steps that write, counted on a backup of the same state; then each in turn meets a
    // full disk.
    QList<int> schreibend;
    wartung::Setze_Dateischritt([&](int n, const QString& was) {
        if (was.startsWith(QLatin1String("copy")) || was.startsWith(QLatin1String("write"))) schreibend << n;
        return true;
    });
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    ASSERT_EQ(schreibend.size(), 3);  // the two databases and the manifest
    sichereMitVollerPlatte(schreibend, z.vorher, [&](const wartung::Ergebnis& r) {
        EXPECT_TRUE(r.englisch.startsWith(QStringLiteral("The backup failed"))) << r.englisch.toStdString();
        EXPECT_TRUE(r.deutsch.startsWith(QStringLiteral("Die Sicherung ist fehlgeschlagen")));
        EXPECT_EQ(abbild(backupOrdner()), z.vorher);
        EXPECT_TRUE(wartung::Pruefe_Backup(backupOrdner()).ok);
        EXPECT_EQ(satz(backupOrdner()), z.a);
    });
}

TEST_F(Wartung, ARestoreThatFailsAtAnyFileStepLeavesTheDataFolderAsItWas) {
    kleineOrte();
    charts(3);
    markiere(QStringLiteral("Satz A"));
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    charts(2, 10);
    markiere(QStringLiteral("Satz B"));
    db::closeAll();
    const Abbild b = abbild(dataFolder());
    oeffne();
    // The restore's file steps; the last one ("end") comes after the work.
    int schritte = 0;
    wartung::Setze_Dateischritt([&](int n, const QString& was) {
        if (was == QLatin1String("end") && schritte == 0) schritte = n;
        return true;
    });
    ASSERT_TRUE(wartung::Stelle_wieder_her(dataFolder(), backupOrdner()).ok);
    ASSERT_TRUE(wartung::Verwirf_Wiederherstellung(dataFolder()).ok);
    ASSERT_GE(schritte, 8);
    for (int k = 1; k < schritte; ++k) {
        SCOPED_TRACE(k);
        wartung::Setze_Dateischritt([k](int n, const QString&) { return n != k; });
        const wartung::Ergebnis r = wartung::Stelle_wieder_her(dataFolder(), backupOrdner());
        wartung::Setze_Dateischritt({});
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.englisch.startsWith(QStringLiteral("The databases cannot be restored; they stay as they were")))
            << r.englisch.toStdString();
        EXPECT_TRUE(db::isOpen(db::DB_Horoskop) && db::isOpen(db::DB_Orte));
        db::closeAll();
        EXPECT_EQ(abbild(dataFolder()).keys(), b.keys());
        EXPECT_TRUE(abbild(dataFolder()) == b);
        oeffne();
    }
}

// A disk that stays full from one file step of a restore on: the roll-back fails too. The message
// says what the data folder then holds, database by database, and the next start puts the pair
// from before back.
TEST_F(Wartung, ARestoreWhoseRollBackFailsSaysWhatTheDataFolderHoldsAndTheStartUpPutsThePairBack) {
    kleineOrte();
    charts(3);
    markiere(QStringLiteral("Satz A"));
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    charts(2, 10);
    markiere(QStringLiteral("Satz B"));
    db::closeAll();
    const Abbild b = abbild(dataFolder());
    oeffne();
    int schritte = 0;
    wartung::Setze_Dateischritt([&](int n, const QString& was) {
        if (was == QLatin1String("end") && schritte == 0) schritte = n;
        return true;
    });
    ASSERT_TRUE(wartung::Stelle_wieder_her(dataFolder(), backupOrdner()).ok);
    ASSERT_TRUE(wartung::Verwirf_Wiederherstellung(dataFolder()).ok);
    int teilweise = 0;
    for (int k = 1; k < schritte; ++k) {
        SCOPED_TRACE(k);
        wartung::Setze_Dateischritt([k](int n, const QString&) { return n < k; });
        const wartung::Ergebnis r = wartung::Stelle_wieder_her(dataFolder(), backupOrdner());
        wartung::Setze_Dateischritt({});
        EXPECT_FALSE(r.ok);
        db::closeAll();
        const bool wie_vorher = std::all_of(Paar_der_Tests.begin(), Paar_der_Tests.end(),
                                            [&](const QString& f) { return inhalt(dataFolder() + f) == b.value(f); });
        if (wie_vorher) {
            EXPECT_TRUE(
                r.englisch.startsWith(QStringLiteral("The databases cannot be restored; they stay as they were")))
                << r.englisch.toStdString();
        } else {
            ++teilweise;
            EXPECT_TRUE(
                r.englisch.startsWith(QStringLiteral("The databases cannot be restored, and those from before")))
                << r.englisch.toStdString();
            for (const QString& f : Paar_der_Tests) {
                const bool vorher = inhalt(dataFolder() + f) == b.value(f);
                EXPECT_TRUE(r.englisch.contains(f + (vorher ? QStringLiteral(": the database from before the restore")
                                                            : QStringLiteral(": the database from the backup"))))
                    << f.toStdString() << "\n"
                    << r.englisch.toStdString();
            }
        }
        wartung::Raeume_Datenordner_auf(dataFolder());
        EXPECT_TRUE(abbild(dataFolder()) == b);
        oeffne();
    }
    EXPECT_GT(teilweise, 0);
}

// Two restores in one dialog before the first is confirmed: a second that fails leaves the first
// in place, and a start-up still goes back to the pair from before both.
TEST_F(Wartung, ASecondRestoreThatFailsLeavesTheFirstRestoreInPlace) {
    kleineOrte();
    charts(3);
    markiere(QStringLiteral("Satz A"));
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    charts(2, 10);
    markiere(QStringLiteral("Satz C"));
    const QString zweite = tempPath(QStringLiteral("zweite/"));
    QDir().mkpath(zweite);
    ASSERT_TRUE(wartung::Sichere(dataFolder(), zweite).ok);
    charts(2, 20);
    markiere(QStringLiteral("Satz B"));
    db::closeAll();
    const Satz a = satz(backupOrdner()), b = satz(dataFolder()), c = satz(zweite);
    const Abbild datenB = abbild(dataFolder());
    oeffne();

    ASSERT_TRUE(wartung::Stelle_wieder_her(dataFolder(), backupOrdner()).ok);
    db::closeAll();
    const Abbild erste = abbild(dataFolder());
    oeffne();
    int k = 1;
    for (;; ++k) {
        SCOPED_TRACE(k);
        ASSERT_LT(k, 40);
        wartung::Setze_Dateischritt([k](int n, const QString& was) { return n != k || was == QLatin1String("end"); });
        const wartung::Ergebnis r = wartung::Stelle_wieder_her(dataFolder(), zweite);
        wartung::Setze_Dateischritt({});
        if (r.ok) break;
        EXPECT_TRUE(r.englisch.startsWith(QStringLiteral("The databases cannot be restored; they stay as they were")))
            << r.englisch.toStdString();
        EXPECT_TRUE(db::isOpen(db::DB_Horoskop) && db::isOpen(db::DB_Orte));
        db::closeAll();
        EXPECT_EQ(abbild(dataFolder()).keys(), erste.keys());
        EXPECT_TRUE(abbild(dataFolder()) == erste);
        EXPECT_EQ(satz(dataFolder()), a);
        oeffne();
    }
    EXPECT_GE(k, 6);
    // The second one in place, not confirmed: the start-up goes back to the pair from before both.
    db::closeAll();
    EXPECT_EQ(satz(dataFolder()), c);
    EXPECT_TRUE(wartung::Raeume_Datenordner_auf(dataFolder()));
    EXPECT_EQ(satz(dataFolder()), b);
    EXPECT_TRUE(abbild(dataFolder()) == datenB);
    oeffne();
}

TEST_F(Wartung, ABackupCutOffAfterItsSetIsCompleteSaysTheNewSetIsThere) {
    const ZweiSaetze z = zweiSaetze();
    // The renames that put the complete set in place, after its manifest is written.
    QList<int> umbenennen;
    bool geschrieben = false;
    wartung::Setze_Dateischritt([&](int n, const QString& was) {
        if (geschrieben && was.startsWith(QLatin1String("rename")) && !was.contains(QLatin1String(".teil")))
            umbenennen << n;
        geschrieben = geschrieben || was.startsWith(QLatin1String("write"));
        return true;
    });
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    ASSERT_EQ(umbenennen.size(), 3);
    // The earlier backup from long ago, so that the question before a restore shows which set it
    // takes.
    Abbild vorher = z.vorher;
    QByteArray& manifest = vorher[wartung::Manifest];
    const qsizetype zeit = manifest.indexOf("Zeit ");
    ASSERT_GE(zeit, 0);
    manifest.replace(zeit, manifest.indexOf('\n', zeit) - zeit, "Zeit 2001-01-01T00:00:00Z");
    sichereMitVollerPlatte(umbenennen, vorher, [&](const wartung::Ergebnis& r) {
        EXPECT_LE(qAbs(wartung::Sicherungszeit(backupOrdner()).secsTo(QDateTime::currentDateTime())), 60);
        EXPECT_TRUE(r.englisch.startsWith(QStringLiteral("The backup in %1 is completely written").arg(backupOrdner())))
            << r.englisch.toStdString();
        EXPECT_TRUE(r.englisch.contains(QStringLiteral("the earlier backup there is replaced")));
        EXPECT_TRUE(r.deutsch.startsWith(
            QStringLiteral("Die Sicherung in %1 ist vollständig geschrieben").arg(backupOrdner())));
        // What the message says: the next look at the folder finds the new set.
        EXPECT_TRUE(wartung::Pruefe_Backup(backupOrdner()).ok);
        EXPECT_EQ(satz(backupOrdner()), z.b);
    });
}

// ---- Crash safety -----------------------------------------------------------------------------

// The file layer of the crash tests. The process is killed, never the machine, so what SQLite
// has written is in the system's cache whether synced or not: the layer skips every sync, which
// costs the tests most of their time and changes nothing they see. With a halt set, it kills the
// process (SIGKILL) right after the n-th sync of a rollback journal: the journal is then complete
// and hot while the database file itself is not yet written, the moment a journal beside the wrong
// file does the most harm. SQLite's own file layer does all other work.
namespace journal_halt {
int halt = 0, syncs = 0;
sqlite3_vfs* echt = nullptr;
sqlite3_vfs huelle;
// The method tables of SQLite's files (journals and database files have tables of their own),
// each copied twice with the sync replaced: for journals and for the other files.
struct Methoden {
    const sqlite3_io_methods* echt = nullptr;
    sqlite3_io_methods journal{}, andere{};
};
Methoden tabellen[4];

int sync(sqlite3_file* f, int) {
    for (const Methoden& m : tabellen)
        if (f->pMethods == &m.journal && ++syncs == halt) ::raise(SIGKILL);
    return SQLITE_OK;
}

int oeffne(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out) {
    const int rc = echt->xOpen(echt, name, f, flags, out);
    if (rc != SQLITE_OK || !f->pMethods) return rc;
    for (Methoden& m : tabellen) {
        if (!m.echt) {
            m.echt = f->pMethods;
            m.journal = m.andere = *f->pMethods;
            m.journal.xSync = m.andere.xSync = sync;
        }
        if (m.echt == f->pMethods) {
            f->pMethods = (flags & SQLITE_OPEN_MAIN_JOURNAL) ? &m.journal : &m.andere;
            break;
        }
    }
    // A file of a fifth kind of table keeps its own (and its syncs).
    return rc;
}

// Whether the maintenance's own syncs of files and folders are skipped too (see fsync below).
bool ohne_fsync = false;

// Makes the layer the default for every connection opened from now on; halt 0 never kills.
void setze(int n) {
    halt = n;
    syncs = 0;
    ohne_fsync = true;
    if (echt) return;
    echt = sqlite3_vfs_find(nullptr);
    huelle = *echt;
    huelle.zName = "journal_halt";
    huelle.xOpen = oeffne;
    sqlite3_vfs_register(&huelle, 1);
}

void entferne() {
    ohne_fsync = false;
    if (!echt) return;
    sqlite3_vfs_unregister(&huelle);
    echt = nullptr;
    for (Methoden& m : tabellen) m.echt = nullptr;
}
}  // namespace journal_halt

// Single steps that take seconds on a file of some hundred megabytes, made long on small files:
// SQLite's check of a file (its first read of a file the repair only checks), fsync, and the end
// of a transaction, which deletes its rollback journal (a rollback has played the journal back and
// forced the file to the disk just before). Each waits until the heartbeat has come, at most 3 s,
// and counts whether it came: a step that holds the thread the heartbeat runs on never sees it.
namespace langer_schritt {
std::atomic<bool> aktiv{false};
std::atomic<int> schlaege{0}, mit{0}, ohne{0};
// How long a step waits for the heartbeat, in steps of 10 ms.
std::atomic<int> geduld{300};
// Whether a step waits now.
std::atomic<bool> wartet{false};

void warte() {
    const int vorher = schlaege;
    wartet = true;
    for (int i = 0; i < geduld && schlaege == vorher; ++i) ::usleep(10000);
    wartet = false;
    ++(schlaege == vorher ? ohne : mit);
}

sqlite3_vfs* echt = nullptr;
sqlite3_vfs huelle;
struct Methoden {
    const sqlite3_io_methods* echt = nullptr;
    sqlite3_io_methods lang{};
};
Methoden tabellen[4];
// The files opened for a check whose first read is still to come.
std::set<sqlite3_file*> ungelesen;
std::mutex sperre;

const sqlite3_io_methods* echte(sqlite3_file* f) {
    for (const Methoden& m : tabellen)
        if (f->pMethods == &m.lang) return m.echt;
    return f->pMethods;
}

// The first read of a page (the open reads the header's 100 bytes alone).
int lies(sqlite3_file* f, void* p, int n, sqlite3_int64 ab) {
    bool erste = false;
    if (n > 100) {
        const std::lock_guard<std::mutex> l(sperre);
        erste = ungelesen.erase(f) > 0;
    }
    if (erste) warte();
    return echte(f)->xRead(f, p, n, ab);
}

int schliesse(sqlite3_file* f) {
    {
        const std::lock_guard<std::mutex> l(sperre);
        ungelesen.erase(f);
    }
    return echte(f)->xClose(f);
}

// The repair opens the places and ephemeris database and its copy of a damaged file (".rep")
// read-only for nothing but their check.
int oeffne(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out) {
    const int rc = echt->xOpen(echt, name, f, flags, out);
    const QString datei = name ? QString::fromUtf8(name) : QString();
    if (rc != SQLITE_OK || !f->pMethods || !(flags & SQLITE_OPEN_MAIN_DB) || !(flags & SQLITE_OPEN_READONLY) ||
        !(datei.endsWith(QLatin1String("/ORTE2.db")) || datei.endsWith(QLatin1String("/EP1.db")) ||
          datei.endsWith(QLatin1String(".rep"))))
        return rc;
    for (Methoden& m : tabellen) {
        if (!m.echt) {
            m.echt = f->pMethods;
            m.lang = *f->pMethods;
            m.lang.xRead = lies;
            m.lang.xClose = schliesse;
        }
        if (m.echt == f->pMethods) {
            f->pMethods = &m.lang;
            const std::lock_guard<std::mutex> l(sperre);
            ungelesen.insert(f);
            break;
        }
    }
    return rc;
}

int loesche(sqlite3_vfs*, const char* name, int sync) {
    if (name && QByteArray(name).endsWith("-journal")) warte();
    return echt->xDelete(echt, name, sync);
}

void setze(int geduld_ms = 3000) {
    schlaege = mit = ohne = 0;
    geduld = geduld_ms / 10;
    aktiv = true;
    echt = sqlite3_vfs_find(nullptr);
    huelle = *echt;
    huelle.zName = "langer_schritt";
    huelle.xOpen = oeffne;
    huelle.xDelete = loesche;
    sqlite3_vfs_register(&huelle, 1);
}

void entferne() {
    aktiv = false;
    sqlite3_vfs_unregister(&huelle);
    for (Methoden& m : tabellen) m.echt = nullptr;
}
}  // namespace langer_schritt

}  // namespace

// The maintenance forces its copies and renames to the disk by fsync; in this binary the crash
// tests skip that as they skip SQLite's syncs, and every other caller gets the system's.
extern "C" int fsync(int fd) {
    if (journal_halt::ohne_fsync) return 0;
    if (langer_schritt::aktiv) langer_schritt::warte();
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

// Whether the file system refuses a second name of a file, as FAT, exFAT and many network shares do.
namespace ohne_link {
std::atomic<bool> aktiv{false};
}  // namespace ohne_link

extern "C" int link(const char* von, const char* nach) {
    if (ohne_link::aktiv) {
        errno = EPERM;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_linkat, AT_FDCWD, von, AT_FDCWD, nach, 0));
}

namespace {

// Where no file gets a second name the damaged file is kept by a copy, which is checked byte for
// byte against it (it can never pass an integrity check): the repair ends as it does elsewhere,
// with no work file left behind. The compaction's old file, a copy too, is whole.
TEST_F(Wartung, WithoutHardLinksTheRepairKeepsTheDamagedFileAsACopyOfItsBytes) {
    charts(300);
    const QStringList erwartet = namen();
    const QString file = dataFolder() + db::HorosFile;
    const int person =
        ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Person'"))
            .value(0)
            .toInt();
    db::closeAll();
    QByteArray kaputt = inhalt(file);
    kaputt.replace(static_cast<qsizetype>(person - 1) * 4096, 4096, QByteArray(4096, '\xff'));
    schreibe(file, kaputt);

    ohne_link::aktiv = true;
    const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
    const wartung::Ergebnis k = wartung::Komprimiere(dataFolder(), {});
    ohne_link::aktiv = false;
    ASSERT_TRUE(r.ok) << r.englisch.toStdString();
    EXPECT_TRUE(r.englisch.contains(file + QStringLiteral(".defekt"))) << r.englisch.toStdString();
    EXPECT_EQ(inhalt(file + QStringLiteral(".defekt")), kaputt);
    EXPECT_EQ(namen(), erwartet);
    ASSERT_TRUE(k.ok) << k.englisch.toStdString();
    EXPECT_EQ(pruefe(dataFolder() + wartung::HorosOld).namen, erwartet);
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files),
              (QStringList{"EP1.db", "HOROS2.db", "HOROS2.db.defekt", "horos2old.db", "ORTE2.db", "orte2old.db"}));
}

// The heartbeat goes on while a repair checks a file, rolls back the rebuild of its indexes that
// failed, and forces its copy to the disk, steps that take seconds on a large file: the progress
// window stays alive and its cancel button works.
TEST_F(Wartung, TheHeartbeatGoesOnWhileARepairChecksRollsBackOrForcesAFileToTheDisk) {
    charts(300);
    const QStringList erwartet = namen();
    const QString file = dataFolder() + db::HorosFile;
    const int wurzel = ersteSpalte(db::DB_Horoskop,
                                   QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Person'"))
                           .value(0)
                           .toInt(),
              indexblatt = erstes_Blatt("Person_Typ_Name"), personblatt = erstes_Blatt("Person");
    const struct {
        const char* was;
        std::function<void(QByteArray&)> beschaedige;
        const char* fehlt = nullptr;
    } faelle[] = {
        // Its rows come from its leaves into a copy, which is checked and forced to the disk.
        {"the root of Person", [&](QByteArray& d) { ueberschreibe(d, wurzel); }},
        // The indexes are rebuilt in place, which fails on it and is rolled back; the file is
        // then copied.
        {"a leaf of Person_Typ_Name", [&](QByteArray& d) { ueberschreibe(d, indexblatt); }},
        // The copy holds a chart numbered 0, which is deleted from it.
        {"the number of chart 10 garbled to 0",
         [&](QByteArray& d) {
             const qsizetype o = static_cast<qsizetype>(personblatt - 1) * 4096;
             const auto u8 = [&](qsizetype i) { return static_cast<quint8>(d.at(i)); };
             // The tenth cell: its payload size (one or two bytes), then its row id 10 in one byte.
             const qsizetype zelle = o + ((u8(o + 8 + 18) << 8) | u8(o + 8 + 19));
             const qsizetype id = zelle + ((u8(zelle) & 0x80) ? 2 : 1);
             ASSERT_EQ(u8(id), 10);
             d[id] = 0;
         },
         "Chart 10"},
    };
    db::closeAll();
    const Abbild vorher = abbild(dataFolder());
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        setze(dataFolder(), vorher);
        QByteArray kaputt = inhalt(file);
        f.beschaedige(kaputt);
        ASSERT_NE(kaputt, inhalt(file));
        schreibe(file, kaputt);

        langer_schritt::setze();
        wartung::Setze_Lebenszeichen([] {
            ++langer_schritt::schlaege;
            return true;
        });
        const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
        wartung::Setze_Lebenszeichen({});
        langer_schritt::entferne();
        ASSERT_TRUE(r.ok) << r.englisch.toStdString();
        // The checks of the places and the ephemeris database and of the copy, the copy's fsync and
        // the folder's after the renames at least.
        EXPECT_GE(langer_schritt::mit, 5);
        EXPECT_EQ(langer_schritt::ohne, 0);
        QStringList bleiben = erwartet;
        if (f.fehlt) bleiben.removeOne(QString::fromUtf8(f.fehlt));
        EXPECT_EQ(namen(), bleiben);
        EXPECT_EQ(inhalt(file + QStringLiteral(".defekt")), kaputt);
        db::closeAll();
    }
    oeffne();
}

// A repair whose rebuild of the indexes in place fails and is rolled back before the file is
// copied, cancelled at each heartbeat that comes while one of its long steps runs (each holds on
// until a heartbeat has come, so that one falls into it: the check of each file, the rollback,
// fsync) and at forty others spread over the run: every file is exactly as it was, or repaired
// with the damaged one kept; no work file or journal stays behind, and the heartbeat is not asked
// again after its no.
TEST_F(Wartung, ARepairCancelledAtAnyHeartbeatLeavesEachFileAsItWasOrRepaired) {
    charts(300);
    const QStringList erwartet = namen();
    const QString file = dataFolder() + db::HorosFile;
    const int blatt = erstes_Blatt("Person_Typ_Name");
    ASSERT_GT(blatt, 1);
    db::closeAll();
    QByteArray kaputt = inhalt(file);
    ueberschreibe(kaputt, blatt);
    schreibe(file, kaputt);
    const Abbild vorher = abbild(dataFolder());

    // Repairs the damaged folder, its heartbeat saying no at its n-th call (never for 0; for
    // kNachErsatz at its first call after the repaired file has taken the damaged one's place);
    // the heartbeats that came while a long step waited go to *lang.
    constexpr int kNachErsatz = -1;
    const auto repariere = [&](int n, bool& abgebrochen, std::set<int>* lang) {
        setze(dataFolder(), vorher);
        int schlag = 0, danach = 0;
        abgebrochen = false;
        langer_schritt::setze(100);
        wartung::Setze_Lebenszeichen([&] {
            if (abgebrochen) ++danach;
            ++langer_schritt::schlaege;
            if (lang && langer_schritt::wartet) lang->insert(schlag + 1);
            ++schlag;
            const bool ersetzt = n == kNachErsatz && QFileInfo::exists(file) && inhalt(file) != kaputt;
            abgebrochen = abgebrochen || schlag == n || ersetzt;
            return !abgebrochen;
        });
        const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
        wartung::Setze_Lebenszeichen({});
        langer_schritt::entferne();
        db::closeAll();
        EXPECT_EQ(danach, 0) << "the heartbeat was asked again after its no";
        return std::pair{r, schlag};
    };
    bool abgebrochen = false;
    std::set<int> abbrueche;
    const auto [ganz, schlaege] = repariere(0, abgebrochen, &abbrueche);
    ASSERT_TRUE(ganz.ok) << ganz.englisch.toStdString();
    ASSERT_GE(abbrueche.size(), 5u);
    for (int i = 0; i < 40; ++i) abbrueche.insert(1 + i * schlaege / 40);
    // How many heartbeats a run gets depends on the machine's load: the cancel after the file was
    // replaced is asked for by what happened, not by a count.
    abbrueche.insert(kNachErsatz);

    QSet<QString> gesehen;
    for (const int n : abbrueche) {
        SCOPED_TRACE(n);
        const wartung::Ergebnis r = repariere(n, abgebrochen, nullptr).first;
        const bool repariert = inhalt(file) != kaputt;
        gesehen << QString::number(abgebrochen) + QString::number(repariert);
        if (abgebrochen) {
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.englisch.contains(QStringLiteral("The repair was cancelled. The ")))
                << r.englisch.toStdString();
        } else {
            ASSERT_TRUE(r.ok) << r.englisch.toStdString();
            EXPECT_TRUE(repariert);
        }
        QStringList dateien{"EP1.db", "HOROS2.db", "ORTE2.db"};
        if (repariert) {
            dateien.insert(2, QStringLiteral("HOROS2.db.defekt"));
            EXPECT_EQ(inhalt(file + QStringLiteral(".defekt")), kaputt);
            const Befund b = pruefe(file);
            EXPECT_TRUE(b.intakt);
            EXPECT_EQ(b.namen, erwartet);
        }
        EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), dateien);
        for (const QString& f : {db::OrteFile, db::EpheFile}) EXPECT_EQ(inhalt(dataFolder() + f), vorher.value(f));
    }
    // Cancelled with the horoscope file as it was and after its repair (a run with fewer heartbeats
    // than the first one may end before its no, but not the run that waits for the replacement).
    EXPECT_TRUE(gesehen.contains(QStringLiteral("10")) && gesehen.contains(QStringLiteral("11")));
    oeffne();
}

// A repair cancelled at the first heartbeat after the damaged horoscope file was made whole (its
// indexes rebuilt in place, or the repaired copy put in its place): the report says what became
// of each file, and the horoscope file, marked damaged before, takes writes again at once.
TEST_F(Wartung, ARepairCancelledJustAfterTheHoroscopeFileWasMadeWholeSaysSoAndLiftsItsMark) {
    charts(300);
    const QStringList erwartet = namen();
    const QString file = dataFolder() + db::HorosFile, ephe = dataFolder() + db::EpheFile;
    const int blatt = erstes_Blatt("Person_Typ_Name");
    db::closeAll();
    const Abbild vorher = abbild(dataFolder());
    const struct {
        const char* was;
        std::function<void()> beschaedige;
        const char* bericht;
        bool kopie;
    } faelle[] = {
        {"an index that no longer matches its rows",
         [&] {
             // The index on the folder now claims to index the kind: the rebuild mends it in place.
             ASSERT_TRUE(fuehre_in_Datei_aus(file, {QStringLiteral("PRAGMA writable_schema = ON"),
                                                    QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX "
                                                                   "\"Person_Ordner\" ON \"Person\" (\"Typ_ID\")' "
                                                                   "WHERE name = 'Person_Ordner'")}));
         },
         "The indexes of the horoscope database %1 were rebuilt; it is repaired.", false},
        {"a leaf of an index overwritten",
         [&] {
             QByteArray d = inhalt(file);
             ueberschreibe(d, blatt);
             schreibe(file, d);
         },
         "The horoscope database %1 was damaged; all of its content was copied into a new file. The damaged file "
         "is kept as %1.defekt.",
         true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        db::closeAll();
        setze(dataFolder(), vorher);
        f.beschaedige();
        const QByteArray kaputt = inhalt(file);
        ASSERT_FALSE(pruefe(file).intakt);
        oeffne();
        db::Schreibschutz_wegen_Schaden(db::DB_Horoskop);

        // The heartbeat says no at its first call once the horoscope file is whole: changed, and
        // no journal beside it that a commit still has to delete.
        bool abgebrochen = false;
        langer_schritt::setze(100);
        wartung::Setze_Lebenszeichen([&] {
            ++langer_schritt::schlaege;
            abgebrochen = abgebrochen ||
                          (QFileInfo::exists(file) && !QFileInfo::exists(file + "-journal") && inhalt(file) != kaputt);
            return !abgebrochen;
        });
        const wartung::Ergebnis r = wartung::Repariere(dataFolder(), {});
        wartung::Setze_Lebenszeichen({});
        langer_schritt::entferne();

        ASSERT_TRUE(abgebrochen);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.englisch.contains(QString::fromUtf8(f.bericht).arg(file))) << r.englisch.toStdString();
        EXPECT_TRUE(r.englisch.contains(QStringLiteral("The repair was cancelled.")));
        EXPECT_FALSE(r.englisch.contains(QStringLiteral("database %1 is unchanged").arg(file)))
            << r.englisch.toStdString();
        EXPECT_TRUE(r.englisch.contains(QStringLiteral("The ephemeris database %1").arg(ephe) +
                                        QStringLiteral(" was not checked and is unchanged.")) ||
                    r.englisch.contains(QStringLiteral("The ephemeris database %1 is unchanged.").arg(ephe)))
            << r.englisch.toStdString();
        EXPECT_TRUE(r.deutsch.contains(QStringLiteral("Die Reparatur wurde abgebrochen.")));
        EXPECT_EQ(inhalt(ephe), vorher.value(db::EpheFile));
        EXPECT_EQ(QFileInfo::exists(file + QStringLiteral(".defekt")), f.kopie);
        const Befund b = pruefe(file);
        EXPECT_TRUE(b.intakt);
        EXPECT_EQ(b.namen, erwartet);
        // Its mark is lifted: a new chart is saved.
        EXPECT_FALSE(db::Beschaedigt(db::DB_Horoskop));
        charts(1, 1000);
        EXPECT_EQ(namen(), erwartet + QStringList{"Chart 1000"});
    }
    db::closeAll();
    oeffne();
}

// The environment of a child that runs one test of this binary: the parent's without what
// GoogleTest reads from it (the shards of a sharded run, a filter, a repeat, an output file), so
// that the child runs exactly the test its command line names, however the parent is run.
QProcessEnvironment Kindumgebung() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : env.keys())
        if (name.startsWith(QLatin1String("GTEST_")) || name.startsWith(QLatin1String("TESTBRIDGE_")) ||
            name == QLatin1String("XML_OUTPUT_FILE"))
            env.remove(name);
    return env;
}

// The child's part: runs the operation named by MORVALEN_KIND over and over until it is killed.
TEST(Kindprozess, Arbeit) {
    const QByteArray auftrag = qgetenv("MORVALEN_KIND");
    if (auftrag.isEmpty()) GTEST_SKIP() << "only as the child of the crash tests";
    const QString data = QString::fromLocal8Bit(qgetenv("MORVALEN_KIND_DATEN"));
    const QString quelle = QString::fromLocal8Bit(qgetenv("MORVALEN_KIND_QUELLE"));
    journal_halt::setze(0);
    fputs("los\n", stdout);
    fflush(stdout);
    for (;;) {
        if (auftrag == "komprimieren")
            wartung::Komprimiere(data, {});
        else
            wartung::Stelle_wieder_her(data, quelle);
    }
}

class Absturz : public Wartung {
protected:
    void SetUp() override {
        journal_halt::setze(0);
        Wartung::SetUp();
    }
    void TearDown() override {
        Wartung::TearDown();
        journal_halt::entferne();
    }
    // Runs the operation in a child and kills it (SIGKILL) at a random moment, many times; after
    // each kill the databases must open whole with every chart.
    void toete_oft(const char* auftrag, int runden) {
        const QStringList erwartet = namen();
        // How long one run takes here, to spread the kills over all its steps.
        QElapsedTimer uhr;
        uhr.start();
        if (QByteArray(auftrag) == "komprimieren")
            ASSERT_TRUE(wartung::Komprimiere(dataFolder(), {}).ok);
        else
            ASSERT_TRUE(wartung::Stelle_wieder_her(dataFolder(), backupOrdner()).ok);
        const int dauer_us = static_cast<int>(uhr.nsecsElapsed() / 1000);
        db::closeAll();
        QProcessEnvironment env = Kindumgebung();
        env.insert(QStringLiteral("MORVALEN_KIND"), QString::fromLatin1(auftrag));
        env.insert(QStringLiteral("MORVALEN_KIND_DATEN"), dataFolder());
        env.insert(QStringLiteral("MORVALEN_KIND_QUELLE"), backupOrdner());
        for (int i = 0; i < runden; ++i) {
            SCOPED_TRACE(i);
            QProcess kind;
            kind.setProcessEnvironment(env);
            kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=Kindprozess.Arbeit")});
            ASSERT_TRUE(kind.waitForStarted(5000));
            QByteArray ausgabe;
            while (!ausgabe.contains("los\n")) {
                ASSERT_TRUE(kind.waitForReadyRead(5000));
                ausgabe += kind.readAllStandardOutput();
            }
            // Any moment of the first few runs of the operation.
            QThread::usleep(QRandomGenerator::global()->bounded(3 * dauer_us + 2000));
            kind.kill();  // SIGKILL
            ASSERT_TRUE(kind.waitForFinished(5000));
            for (const QString& f : {db::HorosFile, db::OrteFile}) {
                const Befund b = pruefe(dataFolder() + f);
                EXPECT_TRUE(b.intakt) << f.toStdString();
                if (f == db::HorosFile) {
                    EXPECT_EQ(b.namen, erwartet);
                }
            }
        }
        oeffne();
    }
};

TEST_F(Absturz, KilledInTheMiddleOfACompactionTheDatabasesStayWhole) {
    kleineOrte();
    charts(300);
    sql(QStringLiteral("DELETE FROM Person WHERE id % 4 = 0"));
    toete_oft("komprimieren", 15);
}

TEST_F(Absturz, KilledInTheMiddleOfARestoreTheDatabasesStayWhole) {
    kleineOrte();
    charts(200);
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    toete_oft("wiederherstellen", 15);
}

// The child's part for the kills at exact steps: runs a backup, or a restore with its
// confirmation (after the migration for "migrieren"), once, and kills itself (SIGKILL) just
// before file step MORVALEN_KIND_SCHRITT, before commit MORVALEN_KIND_COMMIT or just after
// journal sync MORVALEN_KIND_SYNC.
TEST(Kindprozess, Schritt) {
    const QByteArray auftrag = qgetenv("MORVALEN_KIND");
    const int halt = qEnvironmentVariableIntValue("MORVALEN_KIND_SCHRITT");
    const int sync = qEnvironmentVariableIntValue("MORVALEN_KIND_SYNC");
    static int commit = 0;
    commit = qEnvironmentVariableIntValue("MORVALEN_KIND_COMMIT");
    if (auftrag.isEmpty() || (halt == 0 && sync == 0 && commit == 0))
        GTEST_SKIP() << "only as the child of the crash tests";
    const QString data = QString::fromLocal8Bit(qgetenv("MORVALEN_KIND_DATEN"));
    const QString quelle = QString::fromLocal8Bit(qgetenv("MORVALEN_KIND_QUELLE"));
    journal_halt::setze(sync);
    wartung::Setze_Dateischritt([halt](int n, const QString&) {
        if (n == halt) ::raise(SIGKILL);
        return true;
    });
    if (auftrag == "sichern") {
        wartung::Sichere(data, quelle);
    } else if (auftrag == "reparieren") {
        wartung::Repariere(data, {});
    } else if (wartung::Stelle_wieder_her(data, quelle).ok) {
        // Just before the commit-th commit of the migration, in either database.
        for (const QString& c : {db::DB_Horoskop, db::DB_Orte})
            if (commit > 0)
                sqlite3_commit_hook(
                    *static_cast<sqlite3**>(db::handle(c).driver()->handle().data()),
                    [](void*) {
                        if (--commit == 0) ::raise(SIGKILL);
                        return 0;
                    },
                    nullptr);
        if (auftrag != "migrieren" || DBService2::Migrate_DB().ok) wartung::Bestaetige_Wiederherstellung(data);
    }
    db::closeAll();
}

TEST_F(Absturz, KilledAtEveryFileStepABackupAndARestoreLeaveOneCompleteSet) {
    kleineOrte();
    charts(30);
    // A column of the user's own comes along with the set it belongs to.
    sql(QStringLiteral("ALTER TABLE Person ADD COLUMN Notiz TEXT"));
    sql(QStringLiteral("UPDATE Person SET Notiz = 'Notiz ' || id WHERE id % 3 = 0"));
    markiere(QStringLiteral("Satz A"));
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    charts(7, 100);
    markiere(QStringLiteral("Satz B"));
    db::closeAll();
    const Abbild sicherungA = abbild(backupOrdner()), datenB = abbild(dataFolder());
    const Satz a = satz(backupOrdner()), b = satz(dataFolder());
    ASSERT_NE(a, b);

    QProcessEnvironment env = Kindumgebung();
    env.insert(QStringLiteral("MORVALEN_KIND_DATEN"), dataFolder());
    env.insert(QStringLiteral("MORVALEN_KIND_QUELLE"), backupOrdner());
    // Runs the child until it dies at step `halt`; false when it finished without reaching it.
    const auto stirb_bei = [&](const char* auftrag, int halt) {
        env.insert(QStringLiteral("MORVALEN_KIND"), QString::fromLatin1(auftrag));
        env.insert(QStringLiteral("MORVALEN_KIND_SCHRITT"), QString::number(halt));
        QProcess kind;
        kind.setProcessEnvironment(env);
        kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=Kindprozess.Schritt")});
        EXPECT_TRUE(kind.waitForFinished(20000));
        return kind.exitStatus() == QProcess::CrashExit;
    };

    // Backup of B over A: the check finds one complete set, A or B, and the data folder as it was.
    QSet<QString> gesehen;
    int schritte = 0;
    for (int halt = 1;; ++halt) {
        SCOPED_TRACE(halt);
        setze(backupOrdner(), sicherungA);
        if (!stirb_bei("sichern", halt)) break;
        schritte = halt;
        const wartung::Ergebnis r = wartung::Pruefe_Backup(backupOrdner());
        EXPECT_TRUE(r.ok) << r.englisch.toStdString();
        const Satz s = satz(backupOrdner());
        EXPECT_TRUE(s == a || s == b) << s;
        gesehen << s.land;
        EXPECT_EQ(abbild(dataFolder()), datenB);
        EXPECT_TRUE(QDir(backupOrdner()).entryList({"*.neu", "*.teil"}, QDir::Files).isEmpty());
    }
    EXPECT_GE(schritte, 6);
    EXPECT_EQ(gesehen, (QSet<QString>{"Satz A", "Satz B"}));

    // Restore of A over B: after the start-up's clean-up one pair, A or B, with all its charts.
    setze(backupOrdner(), sicherungA);
    gesehen.clear();
    schritte = 0;
    for (int halt = 1;; ++halt) {
        SCOPED_TRACE(halt);
        setze(dataFolder(), datenB);
        if (!stirb_bei("wiederherstellen", halt)) break;
        schritte = halt;
        wartung::Raeume_Datenordner_auf(dataFolder());
        const Satz s = satz(dataFolder());
        EXPECT_TRUE(s == a || s == b) << s;
        gesehen << s.land;
        for (const QString& f : {db::OrteFile, db::HorosFile}) EXPECT_TRUE(pruefe(dataFolder() + f).intakt);
        EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), (QStringList{"EP1.db", "HOROS2.db", "ORTE2.db"}));
        EXPECT_EQ(abbild(backupOrdner()), sicherungA);
    }
    EXPECT_GE(schritte, 8);
    EXPECT_EQ(gesehen, (QSet<QString>{"Satz A", "Satz B"}));
    setze(dataFolder(), datenB);
    oeffne();
}

// A repair killed before each of its file steps (the rollback of the failed rebuild of the
// indexes in place among them), beside the rescue copy of an earlier repair: the damaged file
// stays under its own name, or the repaired file takes that name and the damaged one is a rescue
// copy of its own; the earlier copy stays as it was.
TEST_F(Absturz, KilledAtEveryFileStepARepairKeepsTheDamagedFileAndEveryEarlierRescueCopy) {
    kleineOrte();
    charts(200);
    const QStringList erwartet = namen();
    const QString file = dataFolder() + db::HorosFile;
    const int blatt = erstes_Blatt("Person_Typ_Name");
    ASSERT_GT(blatt, 1);
    db::closeAll();
    const QByteArray heil = inhalt(file);
    const Abbild anfang = abbild(dataFolder());
    const struct {
        const char* was;
        qsizetype von, bis;  // garbled bytes
    } faelle[] = {
        {"the first page but its header: only the pages are read", 100, 4096},
        {"a leaf of Person_Typ_Name: the rebuild of the indexes fails and is rolled back",
         static_cast<qsizetype>(blatt - 1) * 4096, static_cast<qsizetype>(blatt) * 4096},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        setze(dataFolder(), anfang);
        QByteArray kaputt = heil;
        kaputt.replace(f.von, f.bis - f.von, QByteArray(f.bis - f.von, '\xff'));
        schreibe(file, kaputt);
        const QByteArray frueher = "the damaged file an earlier repair kept";
        schreibe(file + QStringLiteral(".defekt"), frueher);
        const Abbild vorher = abbild(dataFolder());

        QProcessEnvironment env = Kindumgebung();
        env.insert(QStringLiteral("MORVALEN_KIND"), QStringLiteral("reparieren"));
        env.insert(QStringLiteral("MORVALEN_KIND_DATEN"), dataFolder());
        QSet<QString> gesehen;
        int schritte = 0;
        for (int halt = 1;; ++halt) {
            SCOPED_TRACE(halt);
            setze(dataFolder(), vorher);
            env.insert(QStringLiteral("MORVALEN_KIND_SCHRITT"), QString::number(halt));
            QProcess kind;
            kind.setProcessEnvironment(env);
            kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=Kindprozess.Schritt")});
            EXPECT_TRUE(kind.waitForFinished(30000));
            const bool getoetet = kind.exitStatus() == QProcess::CrashExit;
            if (getoetet) {
                schritte = halt;
                wartung::Raeume_Datenordner_auf(dataFolder());
            }
            // Opened, as by the next start, a file plays back what a cut-off transaction left.
            const Befund b = pruefe(file);
            EXPECT_EQ(inhalt(file + QStringLiteral(".defekt")), frueher);
            const QStringList dateien = QDir(dataFolder()).entryList(QDir::Files);
            if (inhalt(file) == kaputt) {
                gesehen << QStringLiteral("beschädigt");
                EXPECT_TRUE(dateien == (QStringList{"EP1.db", "HOROS2.db", "HOROS2.db.defekt", "ORTE2.db"}) ||
                            (dateien == (QStringList{"EP1.db", "HOROS2.db", "HOROS2.db.defekt", "HOROS2.db.defekt2",
                                                     "ORTE2.db"}) &&
                             inhalt(file + QStringLiteral(".defekt2")) == kaputt))
                    << dateien.join(QLatin1Char(' ')).toStdString();
            } else {
                gesehen << QStringLiteral("repariert");
                EXPECT_TRUE(b.intakt);
                EXPECT_EQ(b.namen, erwartet);
                EXPECT_TRUE(inhalt(file + QStringLiteral(".defekt2")) == kaputt);
                EXPECT_EQ(dateien,
                          (QStringList{"EP1.db", "HOROS2.db", "HOROS2.db.defekt", "HOROS2.db.defekt2", "ORTE2.db"}));
            }
            if (!getoetet) break;
        }
        EXPECT_GE(schritte, 2);
        EXPECT_EQ(gesehen, (QSet<QString>{QStringLiteral("beschädigt"), QStringLiteral("repariert")}));
    }
    oeffne();
}

// A restore of an older backup whose migration writes, killed before each file step, before
// each commit and right after each journal sync: after the start-up one consistent pair is there, the one from before
// or the restored one migrated, whole and with every chart.
TEST_F(Absturz, KilledAtEveryStepOfARestoreThatMigratesTheDatabasesStayOneWholePair) {
    kleineOrte();
    charts(30);
    markiere(QStringLiteral("Satz A"));
    ASSERT_TRUE(wartung::Sichere(dataFolder(), backupOrdner()).ok);
    charts(7, 100);
    markiere(QStringLiteral("Satz B"));
    db::closeAll();
    // The backup as version 2.3 made it, its places without region and country code: the migration
    // writes in both files.
    QFile::remove(backupOrdner() + wartung::Manifest);
    Alte_Horoskopversion(backupOrdner() + db::HorosFile, 3);
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(backupOrdner() + db::OrteFile).constData(), &h), SQLITE_OK);
        fuehre_Skript_aus(h, altes_Schema(QStringLiteral("orte2_alt.sql")));
        sqlite3_close(h);
    }
    const Abbild sicherungA = abbild(backupOrdner()), datenB = abbild(dataFolder());
    const Satz a = satz(backupOrdner()), b = satz(dataFolder());
    ASSERT_NE(a, b);

    QProcessEnvironment env = Kindumgebung();
    env.insert(QStringLiteral("MORVALEN_KIND"), QStringLiteral("migrieren"));
    env.insert(QStringLiteral("MORVALEN_KIND_DATEN"), dataFolder());
    env.insert(QStringLiteral("MORVALEN_KIND_QUELLE"), backupOrdner());
    // Runs the child until it dies at the given point; false when it finished without reaching it.
    const auto stirb_bei = [&](const char* art, int halt) {
        env.insert(QStringLiteral("MORVALEN_KIND_SCHRITT"), QStringLiteral("0"));
        env.insert(QStringLiteral("MORVALEN_KIND_SYNC"), QStringLiteral("0"));
        env.insert(QStringLiteral("MORVALEN_KIND_COMMIT"), QStringLiteral("0"));
        env.insert(QString::fromLatin1(art), QString::number(halt));
        QProcess kind;
        kind.setProcessEnvironment(env);
        kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=Kindprozess.Schritt")});
        EXPECT_TRUE(kind.waitForFinished(30000));
        return kind.exitStatus() == QProcess::CrashExit;
    };
    // The journal syncs all come before the confirmation: a kill there always goes back.
    const struct {
        const char* art;
        QSet<QString> saetze;
    } arten[] = {{"MORVALEN_KIND_SCHRITT", {"Satz A", "Satz B"}},
                 {"MORVALEN_KIND_COMMIT", {"Satz B"}},
                 {"MORVALEN_KIND_SYNC", {"Satz B"}}};
    for (const auto& [art, saetze] : arten) {
        SCOPED_TRACE(art);
        QSet<QString> gesehen;
        int punkte = 0;
        for (int halt = 1; halt < 200; ++halt) {
            SCOPED_TRACE(halt);
            setze(dataFolder(), datenB);
            if (!stirb_bei(art, halt)) break;
            punkte = halt;
            wartung::Raeume_Datenordner_auf(dataFolder());
            // No journal beside a file it does not belong to, before anything opens them.
            EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), (QStringList{"EP1.db", "HOROS2.db", "ORTE2.db"}));
            for (const QString& f : {db::OrteFile, db::HorosFile}) EXPECT_TRUE(pruefe(dataFolder() + f).intakt);
            const Satz s = satz(dataFolder());
            EXPECT_TRUE(s == a || s == b) << s;
            gesehen << s.land;
            ASSERT_TRUE(db::open(db::DB_Horoskop, dataFolder() + db::HorosFile));
            EXPECT_EQ(ersteSpalte(db::DB_Horoskop, QStringLiteral("SELECT Version_major || '.' || version_minor "
                                                                  "FROM Version")),
                      QStringList{"2.10"});
            db::closeAll();
            EXPECT_EQ(abbild(backupOrdner()), sicherungA);
        }
        EXPECT_GE(punkte, 8);
        EXPECT_EQ(gesehen, saetze);
    }
    setze(dataFolder(), datenB);
    oeffne();
}

// ---- Export -----------------------------------------------------------------------------------

// A CSV reader after RFC 4180: fields separated by commas, quoted fields with "" for a quote,
// records ending in CR LF.
QList<QStringList> lies_csv(const QString& text) {
    QList<QStringList> records;
    QStringList rec;
    QString feld;
    bool inQuotes = false, warQuoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                feld += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else {
                feld += c;
            }
        } else if (c == QLatin1Char('"') && feld.isEmpty() && !warQuoted) {
            inQuotes = warQuoted = true;
        } else if (c == QLatin1Char(',')) {
            rec << feld;
            feld.clear();
            warQuoted = false;
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            rec << feld;
            records << rec;
            rec.clear();
            feld.clear();
            warQuoted = false;
            ++i;
        } else {
            feld += c;
        }
    }
    if (!rec.isEmpty() || !feld.isEmpty()) records << (rec << feld);
    return records;
}

TEST_F(Wartung, ExportReadsBackWithACsvReaderUnchanged) {
    const QStringList namen = {QString::fromUtf8("Müller, \"Hans\""), QString::fromUtf8("Ünal \"\" Özgür, ß"),
                               QStringLiteral("\"ganz zitiert\""), QStringLiteral("schlicht")};
    for (const QString& n : namen) {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        q.prepare(
            QStringLiteral("INSERT INTO Person (Typ_ID, Name, Tag, Monat, Jahr, zeit) VALUES (1, ?, 9, 11, -44, "
                           "'07:05:09')"));
        q.addBindValue(n);
        ASSERT_TRUE(q.exec());
    }
    const QString datei = dataFolder() + QStringLiteral("Horoskop.txt");
    schreibe(datei, "alter Inhalt, der ganz verschwinden muss\r\n");
    const exportdaten::Ergebnis r = exportdaten::Exportiere(0, datei);
    ASSERT_EQ(r.status, exportdaten::Status::Geschrieben) << r.fehler.toStdString();
    const QString text = QString::fromUtf8(inhalt(datei));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    const QList<QStringList> records = lies_csv(text);
    ASSERT_EQ(records.size(), namen.size());
    for (int i = 0; i < namen.size(); ++i)
        EXPECT_EQ(records[i], (QStringList{namen[i], "9", "11", "-44", "07:05:09", "Radix"}));
    EXPECT_TRUE(QDir(dataFolder()).entryList({"Horoskop.txt?*"}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(Wartung, ExportOfAKindWithoutChartsOrToAnUnwritablePathLeavesTheFileAlone) {
    charts(2);
    const QString datei = dataFolder() + QStringLiteral("Horoskop.txt");
    schreibe(datei, "bleibt");
    EXPECT_EQ(exportdaten::Exportiere(15, datei).status, exportdaten::Status::Keine_Daten);
    EXPECT_EQ(inhalt(datei), "bleibt");
    const exportdaten::Ergebnis r = exportdaten::Exportiere(1, dataFolder() + QStringLiteral("fehlt/Horoskop.txt"));
    EXPECT_EQ(r.status, exportdaten::Status::Fehler);
    EXPECT_FALSE(r.fehler.isEmpty());
    EXPECT_EQ(exportdaten::Exportiere(1, QString()).status, exportdaten::Status::Fehler);
}

}  // namespace
