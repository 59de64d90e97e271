// The page reader of database files: on a sound file it reads what SQLite reads, and on files
// with random damage every read ends and stays inside the file.
#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <map>

#include "Rechenzeit.h"
#include "RohSql.h"
#include "dbcore/SqliteSeiten.h"

using morvalen::db::SqliteSeiten;
using namespace morvalen::testing;

namespace {

// A small file: 300 rows (every seventh over overflow pages), an index, and rows 50 to 80
// deleted, so that the free list holds pages.
QByteArray kleine_Datei(const QString& file) {
    QStringList sql{QStringLiteral("CREATE TABLE T (id INTEGER PRIMARY KEY, Name TEXT, Wert REAL, Daten BLOB)"),
                    QStringLiteral("CREATE INDEX T_Name ON T (Name)"), QStringLiteral("BEGIN")};
    for (int i = 1; i <= 300; ++i)
        sql << QStringLiteral("INSERT INTO T VALUES (%1, '%2', %3, x'0102')")
                   .arg(i)
                   .arg(QStringLiteral("Name %1 ").arg(i) + QString(i % 7 ? 60 : 5000, QLatin1Char('n')))
                   .arg(i * 0.25);
    sql << QStringLiteral("COMMIT") << QStringLiteral("DELETE FROM T WHERE id BETWEEN 50 AND 80");
    baueDatei(file, sql);
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

quint32 wurzel(const QString& file, const char* name) {
    return rohAbfrage(file,
                      QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(QLatin1String(name)))
        .value(0)
        .toUInt();
}

TEST(SqliteSeiten, ReadsTheRowsOfASoundFileAsSqliteDoesAndFindsNoLeafOutsideItsTreesAndFreeList) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.db"));
    const QByteArray d = kleine_Datei(file);
    ASSERT_GT(rohAbfrage(file, QStringLiteral("PRAGMA freelist_count")).value(0).toInt(), 0);
    SqliteSeiten s(file);
    ASSERT_TRUE(s.ok());
    EXPECT_TRUE(s.kopf_heil());
    EXPECT_EQ(s.groesse(), 4096);
    EXPECT_EQ(s.anzahl(), static_cast<quint32>(d.size() / 4096));

    EXPECT_TRUE(s.gehe(1).vollstaendig);
    const SqliteSeiten::Baum t = s.gehe(wurzel(file, "T"));
    EXPECT_TRUE(t.vollstaendig);
    QStringList gelesen;
    for (const quint32 nr : t.blaetter)
        for (const SqliteSeiten::Zeile& z : s.zeilen(nr)) {
            ASSERT_EQ(z.werte.size(), 4u);
            EXPECT_EQ(z.werte[0].typ, SQLITE_NULL);  // the row id is the key
            EXPECT_EQ(z.werte[3].b, QByteArray("\x01\x02", 2));
            gelesen << QStringLiteral("%1|%2|%3")
                           .arg(z.rowid)
                           .arg(QString::fromUtf8(z.werte[1].b))
                           // A whole number in a REAL column is stored as an integer.
                           .arg(z.werte[2].typ == SQLITE_FLOAT ? z.werte[2].r : static_cast<double>(z.werte[2].i), 0,
                                'f', 2);
        }
    const QStringList sqlite =
        rohAbfrage(file, QStringLiteral("SELECT id, Name, printf('%.2f', Wert) FROM T ORDER BY id"));
    ASSERT_EQ(sqlite.size(), 300 - 31);
    qsizetype erste = 0;
    while (erste < std::min(gelesen.size(), sqlite.size()) && gelesen[erste] == sqlite[erste]) ++erste;
    EXPECT_TRUE(gelesen == sqlite) << gelesen.size()
                                   << " rows read, the first different: " << gelesen.value(erste).left(20).toStdString()
                                   << " ... " << gelesen.value(erste).right(10).toStdString() << " for "
                                   << sqlite.value(erste).left(20).toStdString() << " ... "
                                   << sqlite.value(erste).right(10).toStdString();
    EXPECT_EQ(t.eintraege, gelesen.size());

    const SqliteSeiten::Baum index = s.gehe(wurzel(file, "T_Name"), true);
    EXPECT_TRUE(index.vollstaendig);
    EXPECT_EQ(index.eintraege, gelesen.size());
    std::vector<sqlite3_int64> ids = index.zeilen_ids;
    std::sort(ids.begin(), ids.end());
    QStringList ids_text;
    for (const sqlite3_int64 i : ids) ids_text << QString::number(i);
    EXPECT_TRUE(ids_text == rohAbfrage(file, QStringLiteral("SELECT id FROM T ORDER BY id")));

    // The freed pages still hold deleted rows: outside every tree, but on the free list.
    EXPECT_FALSE(s.verwaiste().empty());
    s.markiere_Freiliste();
    EXPECT_TRUE(s.freiliste_heil());
    EXPECT_TRUE(s.verwaiste().empty());
}

// A tree followed on its own takes none of its pages until they are given to it; the storage
// classes of a leaf's rows are read from their headers as SQLite stored them (a whole number in a
// REAL column as an integer, the row-id column empty), and an index's entries give the row ids of
// the table's rows.
TEST(SqliteSeiten, FollowsATreeOnItsOwnAndReadsTheStorageClassesOfItsRowsAsStored) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.db"));
    kleine_Datei(file);
    SqliteSeiten s(file);
    ASSERT_TRUE(s.ok());
    s.gehe(1);
    const SqliteSeiten::Baum t = s.folge(wurzel(file, "T"));
    ASSERT_TRUE(t.vollstaendig);
    ASSERT_GE(t.blaetter.size(), 2u);
    for (const quint32 nr : t.blaetter)
        EXPECT_NE(std::find(t.seiten.begin(), t.seiten.end(), nr), t.seiten.end()) << nr;
    const std::vector<quint32> vorher = s.verwaiste();
    for (const quint32 nr : t.blaetter)
        EXPECT_NE(std::find(vorher.begin(), vorher.end(), nr), vorher.end()) << "taken: " << nr;

    QStringList klassen, ids;
    const char* namen[] = {"", "integer", "real", "text", "blob", "null"};
    std::vector<sqlite3_int64> zeilen_ids;
    for (const quint32 nr : t.blaetter) {
        const SqliteSeiten::Klassen k = s.klassen(nr);
        for (size_t i = 0; i < k.zeilen(); ++i) {
            QStringList zeile;
            for (size_t j = k.anfang(i); j < k.ende[i]; ++j) zeile << QString::fromLatin1(namen[int(k.typen[j])]);
            klassen << zeile.join(QLatin1Char(' '));
        }
        s.zeilen_ids(nr, zeilen_ids);
    }
    for (const sqlite3_int64 id : zeilen_ids) ids << QString::number(id);
    EXPECT_TRUE(ids == rohAbfrage(file, QStringLiteral("SELECT id FROM T ORDER BY id")));
    EXPECT_TRUE(klassen == rohAbfrage(file, QStringLiteral("SELECT 'null ' || typeof(Name) || ' ' || CASE WHEN Wert = "
                                                           "CAST(Wert AS INTEGER) THEN 'integer' ELSE typeof(Wert) "
                                                           "END || ' ' || typeof(Daten) FROM T ORDER BY id")))
        << klassen.value(0).toStdString();

    const SqliteSeiten::Baum index = s.folge(wurzel(file, "T_Name"));
    ASSERT_TRUE(index.vollstaendig);
    std::vector<sqlite3_int64> aus_Index = s.index_ids(index.seiten);
    std::sort(aus_Index.begin(), aus_Index.end());
    EXPECT_EQ(aus_Index, zeilen_ids);

    s.nimm(t.seiten);
    s.nimm(index.seiten);
    const std::vector<quint32> frei = s.freiliste();
    EXPECT_EQ(static_cast<int>(frei.size()),
              rohAbfrage(file, QStringLiteral("PRAGMA freelist_count")).value(0).toInt());
    // Outside the trees only freed pages are left.
    for (const quint32 nr : s.verwaiste()) EXPECT_NE(std::find(frei.begin(), frei.end(), nr), frei.end()) << nr;
}

// Where the cell of row `id` in a leaf of the tree at `wurzel` names its first overflow page (the
// payload split as SQLite splits it on a page of 4096 bytes); -1 when the row has none.
qsizetype ueberlaufzeiger(const QByteArray& d, SqliteSeiten& s, quint32 wurzel, qint64 id) {
    const auto u8 = [&d](qsizetype i) { return static_cast<quint8>(d.at(i)); };
    const auto varint = [&](qsizetype& i) {
        qint64 v = 0;
        for (int j = 0; j < 9; ++j)
            if (!((v = (v << 7) | (u8(i) & 0x7f)), u8(i++) & 0x80)) break;
        return v;
    };
    for (const quint32 nr : s.gehe_noch_einmal(wurzel)) {
        const qsizetype o = static_cast<qsizetype>(nr - 1) * 4096;
        for (int k = 0; k < ((u8(o + 3) << 8) | u8(o + 4)); ++k) {
            qsizetype i = o + ((u8(o + 8 + 2 * k) << 8) | u8(o + 9 + 2 * k));
            const qint64 laenge = varint(i);
            if (varint(i) != id) continue;
            constexpr qint64 u = 4096, x = u - 35, m = ((u - 12) * 32 / 255) - 23;
            if (laenge <= x) return -1;
            const qint64 kk = m + ((laenge - m) % (u - 4));
            return i + (kk <= x ? kk : m);
        }
    }
    return -1;
}

// A row over overflow pages is marked as such; its chain is in doubt where it reaches a page that
// another row's chain reaches as well (both rows), or breaks off (its pointer zeroed): such a row is
// left out, or with `mit_Zerrissenen` given with the values read before the break.
TEST(SqliteSeiten, MarksRowsWhoseOverflowChainBreaksOffOrSharesAPage) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.db"));
    const QByteArray heil = kleine_Datei(file);
    const quint32 t = wurzel(file, "T");
    const auto zeilen = [&](const QByteArray& d, bool mit_Zerrissenen) {
        SqliteSeiten s(d);
        std::map<qint64, SqliteSeiten::Zeile> z;
        for (const quint32 nr : s.gehe(t).blaetter)
            for (SqliteSeiten::Zeile& zeile : s.zeilen(nr, mit_Zerrissenen)) z[zeile.rowid] = std::move(zeile);
        return z;
    };
    for (const auto& [id, z] : zeilen(heil, false)) {
        EXPECT_EQ(z.ueberlauf, id % 7 == 0) << id;
        EXPECT_FALSE(z.zerrissen) << id;
    }
    SqliteSeiten s(heil);
    const qsizetype z7 = ueberlaufzeiger(heil, s, t, 7), z14 = ueberlaufzeiger(heil, s, t, 14),
                    z21 = ueberlaufzeiger(heil, s, t, 21);
    ASSERT_GT(z7, 0);
    ASSERT_GT(z14, 0);
    ASSERT_GT(z21, 0);

    QByteArray d = heil;
    d.replace(z7, 4, heil.mid(z14, 4));      // row 7's chain bent into row 14's
    d.replace(z21, 4, QByteArray(4, '\0'));  // row 21's chain broken off at its start
    for (const bool mit : {false, true}) {
        SCOPED_TRACE(mit);
        const auto z = zeilen(d, mit);
        for (const auto& [id, zeile] : z) EXPECT_EQ(zeile.zerrissen, id == 7 || id == 14 || id == 21) << id;
        ASSERT_EQ(z.count(21), mit ? 1u : 0u);
        if (mit) {
            ASSERT_EQ(z.at(21).werte.size(), 2u);
            EXPECT_TRUE(z.at(21).werte[1].b.startsWith("Name 21 nnn"));
        }
    }
}

// A chain whose last page the disk never wrote still ends there (its pointer is zero) and reads
// whole, with NUL characters in its texts: a page of zeros all through where a text runs puts the
// row in doubt, in UTF-8 and UTF-16 files alike. A blob may be zeros: its pages say nothing, even
// where they follow a long text.
TEST(SqliteSeiten, MarksARowWhoseTextRunsOverAnOverflowPageOfZeros) {
    for (const char* kodierung : {"UTF-8", "UTF-16le"}) {
        SCOPED_TRACE(kodierung);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("t.db"));
        baueDatei(file, {QStringLiteral("PRAGMA encoding = '%1'").arg(QLatin1String(kodierung)),
                         QStringLiteral("CREATE TABLE U (id INTEGER PRIMARY KEY, Text TEXT, Daten BLOB, Zahl INTEGER)"),
                         // 1: a text to the end of its chain; 2: a short text and a blob of zeros;
                         // 3: a long text, then a blob of zeros that fills the last pages.
                         QStringLiteral("INSERT INTO U VALUES (1, printf('%.5000c', 't'), NULL, 7), "
                                        "(2, 'kurz', zeroblob(9000), 7), "
                                        "(3, printf('%.5000c', 'x'), zeroblob(9000), 7)")});
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray heil = f.readAll();
        const quint32 u = wurzel(file, "U");
        const auto zweifel = [u](const QByteArray& d) {
            SqliteSeiten s(d);
            std::map<qint64, bool> z;
            bool heil = true;
            for (const quint32 nr : s.gehe(u).blaetter) {
                heil = heil && s.ueberlauf(nr).heil;
                for (const SqliteSeiten::Zeile& zeile : s.zeilen(nr)) z[zeile.rowid] = zeile.zerrissen;
            }
            return std::make_pair(z, heil);
        };
        const std::map<qint64, bool> keiner{{1, false}, {2, false}, {3, false}};
        EXPECT_EQ(zweifel(heil), std::make_pair(keiner, true));

        SqliteSeiten s(heil);
        const qsizetype zeiger = ueberlaufzeiger(heil, s, u, 1);
        ASSERT_GT(zeiger, 0);
        const auto be32 = [&heil](qsizetype i) {
            return (quint32(quint8(heil.at(i))) << 24) | (quint32(quint8(heil.at(i + 1))) << 16) |
                   (quint32(quint8(heil.at(i + 2))) << 8) | quint8(heil.at(i + 3));
        };
        quint32 letzte = be32(zeiger);
        while (be32(static_cast<qsizetype>(letzte - 1) * 4096) != 0)
            letzte = be32(static_cast<qsizetype>(letzte - 1) * 4096);
        QByteArray d = heil;
        d.replace(static_cast<qsizetype>(letzte - 1) * 4096, 4096, QByteArray(4096, '\0'));
        const std::map<qint64, bool> nur_1{{1, true}, {2, false}, {3, false}};
        EXPECT_EQ(zweifel(d), std::make_pair(nur_1, false));
    }
}

// The header is believed only as far as the pages bear it out: a changed page size is found
// out, and a free list that no longer names every freed page is known not to be whole.
TEST(SqliteSeiten, AHeaderThePagesDoNotBearOutIsNotBelieved) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.db"));
    const QByteArray heil = kleine_Datei(file);
    const quint32 t = wurzel(file, "T"), index = wurzel(file, "T_Name");
    const auto be32 = [&heil](qsizetype i) {
        return (quint32(quint8(heil.at(i))) << 24) | (quint32(quint8(heil.at(i + 1))) << 16) |
               (quint32(quint8(heil.at(i + 2))) << 8) | quint8(heil.at(i + 3));
    };
    const quint32 stamm = be32(32);
    ASSERT_GT(stamm, 1u);
    const auto zeilen_von = [&](SqliteSeiten& s) {
        QStringList z;
        for (const quint32 nr : s.gehe(t).blaetter)
            for (const SqliteSeiten::Zeile& zeile : s.zeilen(nr))
                z << QString::number(zeile.rowid) + QString::fromUtf8(zeile.werte.at(1).b);
        return z;
    };
    SqliteSeiten gesund(heil);
    const QStringList alle = zeilen_von(gesund);
    ASSERT_EQ(alle.size(), 300 - 31);

    const struct {
        const char* was;
        qsizetype an;
        QByteArray mit;
        bool freiliste;  // the free list is still whole
    } faelle[] = {
        {"page size 1024", 16, QByteArray("\x04\x00", 2), false},
        {"page size 512", 16, QByteArray("\x02\x00", 2), false},
        {"page size 2048", 16, QByteArray("\x08\x00", 2), false},
        {"page size 8192", 16, QByteArray("\x20\x00", 2), false},
        {"page size 65536", 16, QByteArray("\x00\x01", 2), false},
        {"free-list fields zeroed", 32, QByteArray(8, '\0'), false},
        {"free-list count one less", 36, QByteArray(), false},
        {"trunk page garbled", static_cast<qsizetype>(stamm - 1) * 4096, QByteArray(4096, '\x3c'), false},
        {"nothing", 0, QByteArray(), true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        QByteArray d = heil;
        d.replace(f.an, f.mit.size(), f.mit);
        if (f.an == 36) {
            const quint32 n = be32(36) - 1;
            for (int b = 0; b < 4; ++b) d[36 + b] = static_cast<char>(n >> (24 - 8 * b));
        }
        SqliteSeiten s(d);
        ASSERT_TRUE(s.ok());
        EXPECT_EQ(s.groesse(), 4096);
        EXPECT_EQ(s.kopf_heil(), f.an != 16);
        EXPECT_EQ(zeilen_von(s), alle);
        s.gehe(1);
        s.gehe(index);
        s.markiere_Freiliste();
        EXPECT_EQ(s.freiliste_heil(), f.freiliste);
        // A free list that does not hold together takes no page: its freed leaves are among
        // the leaves outside every tree, where a repair keeps their rows of unknown status.
        EXPECT_EQ(s.verwaiste().empty(), f.freiliste);
    }
}

// A file of many pages: 6000 rows of some 300 bytes under an index.
QByteArray grosse_Datei(const QString& file) {
    baueDatei(file, {QStringLiteral("CREATE TABLE T (id INTEGER PRIMARY KEY, Name TEXT)"),
                     QStringLiteral("CREATE INDEX T_Name ON T (Name)"),
                     QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
                                    "INSERT INTO T SELECT i, printf('Name %05d ', i) || hex(zeroblob(140)) FROM n")});
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(SqliteSeiten, TheWalkCallsItsHeartbeatEveryFewDozenPagesAndStopsAtItsNo) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.db"));
    const QByteArray d = grosse_Datei(file);
    const quint32 seiten = static_cast<quint32>(d.size() / 4096);
    ASSERT_GT(seiten, 600u);
    const quint32 wurzel_t = wurzel(file, "T"), wurzel_index = wurzel(file, "T_Name");

    // Every stretch of the walk gives a sign of life: a tree, an index with its row ids, the
    // leaves outside every tree.
    int schlaege = 0;
    SqliteSeiten s(file, [&] {
        ++schlaege;
        return true;
    });
    ASSERT_TRUE(s.ok());
    schlaege = 0;
    const SqliteSeiten::Baum t = s.gehe(wurzel_t);
    EXPECT_TRUE(t.vollstaendig);
    EXPECT_GE(schlaege, static_cast<int>(t.blaetter.size() / 64)) << "the tree";
    schlaege = 0;
    const SqliteSeiten::Baum index = s.gehe(wurzel_index, true);
    EXPECT_TRUE(index.vollstaendig);
    EXPECT_EQ(index.zeilen_ids.size(), 6000u);
    EXPECT_GE(schlaege, static_cast<int>(seiten - t.blaetter.size()) / 64 - 2) << "the index";
    schlaege = 0;
    EXPECT_TRUE(s.verwaiste().empty());
    EXPECT_GE(schlaege, static_cast<int>(seiten / 64)) << "the leaves outside every tree";
    EXPECT_FALSE(s.abgebrochen());

    // A no stops the walk at once, and every later one.
    int bis_nein = 3;
    SqliteSeiten abbruch(file, [&] { return --bis_nein > 0; });
    const SqliteSeiten::Baum halb = abbruch.gehe(wurzel_t);
    EXPECT_TRUE(abbruch.abgebrochen());
    EXPECT_FALSE(halb.vollstaendig);
    EXPECT_LT(halb.blaetter.size(), t.blaetter.size());
    EXPECT_TRUE(abbruch.verwaiste().empty());
    EXPECT_TRUE(abbruch.zeilen(t.blaetter.front()).empty());
}

TEST(SqliteSeiten, RandomDamageToManySmallFilesEveryReadEndsAndStaysInTheFile) {
    QTemporaryDir dir;
    const QByteArray heil = kleine_Datei(dir.filePath(QStringLiteral("t.db")));
    const int seiten = static_cast<int>(heil.size() / 4096);
    ASSERT_GT(seiten, 20);
    QRandomGenerator zufall(20261215), anders(64);
    Rechenzeit uhr;
    uhr.start();
    for (int runde = 0; runde < 1000; ++runde) {
        SCOPED_TRACE(runde);
        QByteArray d = heil;
        for (int k = 0; k < 1 + runde % 4; ++k) {
            const qsizetype o = static_cast<qsizetype>(zufall.bounded(seiten)) * 4096;
            switch (zufall.bounded(4)) {
                case 0:  // page numbers of the file where pointers and counts stand
                    for (int i = 0; i < 16; ++i) {
                        const quint32 nr = zufall.bounded(static_cast<quint32>(seiten + 2));
                        const qsizetype at = o + static_cast<qsizetype>(zufall.bounded(4092));
                        for (int b = 0; b < 4; ++b) d[at + b] = static_cast<char>(nr >> (24 - 8 * b));
                    }
                    break;
                case 1: {  // random bytes over a stretch, the page's type byte kept
                    const int von = 1 + static_cast<int>(zufall.bounded(4095));
                    const int laenge = 1 + static_cast<int>(zufall.bounded(4096 - von));
                    for (int i = 0; i < laenge; ++i) d[o + von + i] = static_cast<char>(zufall.bounded(256));
                    break;
                }
                case 2:  // large cell counts and cell pointers at the page's end
                    d[o + 3] = static_cast<char>(zufall.bounded(256));
                    d[o + 4] = static_cast<char>(zufall.bounded(256));
                    d[o + 8] = '\x0f';
                    d[o + 9] = '\xfc';
                    break;
                default:  // the file header
                    for (int i = 16; i < 100; ++i)
                        if (zufall.bounded(4) == 0) d[i] = static_cast<char>(zufall.bounded(256));
            }
        }
        if (runde % 10 == 9) d.chop(static_cast<qsizetype>(zufall.bounded(4096)));  // cut off
        // Every third round, beside that: the header's free list or page size, or the schema
        // rows on page 1.
        if (runde % 3 == 1) {
            switch (anders.bounded(4)) {
                case 0:
                    for (int i = 32; i < 40; ++i) d[i] = '\0';
                    break;
                case 1:
                    for (int i = 32; i < 40; ++i) d[i] = static_cast<char>(anders.bounded(256));
                    break;
                case 2:
                    d[16] = static_cast<char>(1 << anders.bounded(8));
                    d[17] = static_cast<char>(anders.bounded(2));
                    break;
                default:
                    for (int k = 0; k < 4; ++k)
                        d[100 + static_cast<qsizetype>(anders.bounded(3996))] = static_cast<char>(anders.bounded(256));
            }
        }

        SqliteSeiten s(d);
        const quint32 n = s.anzahl();
        const auto in_der_Datei = [n](quint32 nr) { return nr >= 1 && nr <= n; };
        // Each tree on its own first, every page read as a leaf and as an index's page.
        for (quint32 nr = 0; nr <= n + 1; ++nr) {
            const SqliteSeiten::Baum b = s.folge(nr);
            EXPECT_TRUE(std::all_of(b.seiten.begin(), b.seiten.end(), in_der_Datei));
            EXPECT_LE(b.seiten.size(), n);
            const SqliteSeiten::Klassen k = s.klassen(nr);
            EXPECT_TRUE(k.zeilen() == 0 || k.ende.back() == k.typen.size());
            EXPECT_LE(s.index_ids({nr}).size(), static_cast<size_t>(d.size()));
        }
        const std::vector<quint32> frei = s.freiliste();
        EXPECT_TRUE(std::all_of(frei.begin(), frei.end(), in_der_Datei));
        for (quint32 nr = 0; nr <= n + 1; ++nr) {
            const SqliteSeiten::Baum b = s.gehe(nr);
            EXPECT_TRUE(std::all_of(b.blaetter.begin(), b.blaetter.end(), in_der_Datei));
            EXPECT_LE(b.blaetter.size(), n);
        }
        s.markiere_Freiliste();
        const std::vector<quint32> waisen = s.verwaiste();
        EXPECT_TRUE(std::all_of(waisen.begin(), waisen.end(), in_der_Datei));
        for (quint32 nr = 0; nr <= n + 1; ++nr)
            for (const SqliteSeiten::Zeile& z : s.zeilen(nr)) {
                qsizetype bytes = 0;
                for (const SqliteSeiten::Wert& w : z.werte) bytes += w.b.size();
                EXPECT_LE(bytes, d.size());
            }
        const std::vector<quint32> noch = s.gehe_noch_einmal(1);
        EXPECT_TRUE(std::all_of(noch.begin(), noch.end(), in_der_Datei));
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_LT(uhr.elapsed(), 20000) << "every read ends";
}

}  // namespace
