// The Qt readers behind Chiron and Luzifer: table Chiron on the ephemeris connection and
// "LUZ.DAT" in the data folder, with small fixture files; and the shipped EP1.db.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include <cmath>

#include "TestEnv.h"
#include "astro/MVMOD2.h"
#include "astro/Sonderpunkte.h"
#include "config/clCParameter.h"
#include "dbcore/Db.h"
#include "horoscope/HaeuserMeldung.h"
#include "horoscope/SonderpunktQuellen.h"
#include "platform/Paths.h"
#include "platform/Services.h"

#ifdef MORVALEN_HAVE_SWE
#include "Swe.h"
#endif

namespace {

using morvalen::testing::MorvalenTest;
namespace db = morvalen::db;

// Runs SQL statements on a new SQLite file.
void Schreibe_Db(const QString& pfad, const QStringList& sql) {
    // The connection name is free again after each call because removeDatabase takes it out at the
    // end, so the helper can write several files one after the other.
    const QString name = QStringLiteral("fixture_writer");
    {
        // The handle and the query live in this inner block so that both are gone before
        // removeDatabase. Qt warns that a connection is still in use if either one outlives the
        // block.
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        d.setDatabaseName(pfad);
        ASSERT_TRUE(d.open());
        QSqlQuery q(d);
        for (const QString& s : sql) ASSERT_TRUE(q.exec(s)) << s.toStdString();
        d.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// The column order JD, L, R, B is the order in which the tests write their rows as plain value
// lists. The unique index makes the fixture itself fail on two rows with the same JD.
const QStringList kChironSchema = {
    QStringLiteral("CREATE TABLE Chiron (JD REAL, L REAL, R REAL, B REAL)"),
    QStringLiteral("CREATE UNIQUE INDEX \"JD\" ON Chiron (JD)"),
};

// Sets up both readers on temporary files, with German as the starting language. The sources, the
// parameter catalogue and the database connections are global, so TearDown resets them for the
// next test.
class SonderpunktQuellen : public MorvalenTest {
protected:
    void SetUp() override {
        MorvalenTest::SetUp();
        // Starts a new run, so that a message already given in an earlier test does not keep this
        // test's first one from appearing.
        MVMOD2::Sonderpunkte_Neustart();
        morvalen::astro::Install_Sonderpunkt_Quellen();
        Sprache(1);
    }
    void TearDown() override {
        db::closeAll();
        Config_Parameter.Unload();
        MVMOD2::Set_Chiron_Quelle(nullptr);
        MVMOD2::Set_Luzifer_Quelle(nullptr);
        MVMOD2::Sonderpunkte_Neustart();
        MorvalenTest::TearDown();
    }
    // A horoscope database that holds only the language parameter (1 German, 2 English).
    void Sprache(int sprache) {
        db::close(db::DB_Horoskop);
        const QString pfad = tempPath(QStringLiteral("horos_%1.db").arg(sprache));
        // The file is written once per language. SetUp has already made horos_1.db when a test
        // case asks for German again, and a second CREATE TABLE on it would fail.
        if (!QFile::exists(pfad))
            Schreibe_Db(pfad, {QStringLiteral("CREATE TABLE C_Common_Parameter (Parameter_ID INTEGER PRIMARY KEY, "
                                              "Parameter_Value_N REAL, Parameter_Value_S TEXT)"),
                               QStringLiteral("INSERT INTO C_Common_Parameter VALUES (36, %1, '')").arg(sprache)});
        ASSERT_TRUE(db::open(db::DB_Horoskop, pfad));
        // Drops the parameters held from the previous database, so that the language is read from
        // the one just opened.
        Config_Parameter.Unload();
    }
    // An ephemeris database with the given rows, opened as the ephemeris connection.
    void Ephemeride(const QString& name, const QStringList& zeilen, bool mit_tabelle = true) {
        // Without the Chiron table the file is still a valid database that opens normally; the
        // failure then comes when the table is read. Such a case must pass no rows, as their
        // INSERT would fail here.
        QStringList sql = mit_tabelle ? kChironSchema : QStringList{QStringLiteral("CREATE TABLE Sonst (x)")};
        for (const QString& z : zeilen) sql << QStringLiteral("INSERT INTO Chiron VALUES (%1)").arg(z);
        const QString pfad = tempPath(name);
        // The name must be new within the test: the schema statements fail on a file that already
        // holds the table. To go back to an earlier file, call db::open on it directly.
        Schreibe_Db(pfad, sql);
        ASSERT_TRUE(db::open(db::DB_Ephe, pfad));
    }
    void Luz_Dat(const QByteArray& inhalt) {
        // Opened without text mode, so line ends reach the file exactly as the test wrote them.
        // The file is flushed and closed when f goes out of scope, before the next computation
        // reads it.
        QFile f(dataFolder() + QStringLiteral("LUZ.DAT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
    }
};

struct Chiron {
    double L, R, B;
};
Chiron Calc_Chiron(double jd) {
    // Starts at zero, so that an expected 999 must really have been written by the computation.
    Chiron c{};
    MVMOD2::Calc_Chiron(jd, c.L, c.R, c.B);
    return c;
}

// ---- Chiron -----------------------------------------------------------------------------------

TEST_F(SonderpunktQuellen, ChironReadsTheTwoRecordsAroundTheDate) {
    Ephemeride(QStringLiteral("ep.db"),
               {QStringLiteral("2451500.5, 359.8, 9.0, 0.5"), QStringLiteral("2451510.5, 0.2, 9.2, 0.3"),
                QStringLiteral("2451520.5, 0.6, 9.6, -0.1")});
    struct Fall {
        double jd, L, R, B;
    };
    // L, R and B are interpolated linearly between two records. At 2451508.0, 7.5 of 10 days have
    // passed; 0.2 after 359.8 counts as 360.2, so L = 359.8 + 0.75 * 0.4 = 360.1. R = 9.0 + 0.75 *
    // 0.2 = 9.15 and B = 0.5 - 0.75 * 0.2 = 0.35. The last record's date gives 999 because no
    // record follows it.
    const Fall faelle[] = {
        {2451500.5, 359.8, 9.0, 0.5},    // the first record
        {2451505.5, 360.0, 9.1, 0.4},    // across 0 degrees: not brought back below 360
        {2451508.0, 360.1, 9.15, 0.35},  // three quarters
        {2451510.5, 0.2, 9.2, 0.3},      // a record in the middle
        {2451515.5, 0.4, 9.4, 0.1},      //
        {2451500.0, 999, 999, 999},      // before the first record
        {2451520.5, 999, 999, 999},      // the last record's date
        {2460000.5, 999, 999, 999},      // after the last
    };
    for (const auto& f : faelle) {
        const Chiron c = Calc_Chiron(f.jd);
        EXPECT_NEAR(c.L, f.L, 1e-9) << f.jd;
        EXPECT_NEAR(c.R, f.R, 1e-9) << f.jd;
        EXPECT_NEAR(c.B, f.B, 1e-9) << f.jd;
    }
    // A date outside the table is an ordinary answer of 999, not an error to report.
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SonderpunktQuellen, ChironFollowsTheConnectionWhenTheDatabaseIsReopened) {
    Ephemeride(QStringLiteral("a.db"), {QStringLiteral("100.5, 10, 1, 0"), QStringLiteral("110.5, 20, 1, 0")});
    EXPECT_NEAR(Calc_Chiron(105.5).L, 15, 1e-12);
    // Closed (a maintenance command at work): not available, and reported.
    db::close(db::DB_Ephe);
    EXPECT_EQ(Calc_Chiron(105.5).L, 999);
    EXPECT_EQ(messages.count(), 1);
    // Opened again, on another file: read through the new connection.
    Ephemeride(QStringLiteral("b.db"), {QStringLiteral("100.5, 30, 2, 0"), QStringLiteral("110.5, 40, 2, 0")});
    // Both files cover the same dates with different longitudes, so 35 can come only from b.db;
    // records kept from a.db would give 15.
    EXPECT_NEAR(Calc_Chiron(105.5).L, 35, 1e-12);
    // Opened while b.db is still the ephemeris connection: the change of file must be noticed
    // without a close in between.
    ASSERT_TRUE(db::open(db::DB_Ephe, tempPath(QStringLiteral("a.db"))));
    EXPECT_NEAR(Calc_Chiron(105.5).L, 15, 1e-12);
    // Still the one message from the closed connection; the successful reads added none.
    EXPECT_EQ(messages.count(), 1);
}

TEST_F(SonderpunktQuellen, UnreadableChironTableGives999AndOneMessageInTheCurrentLanguage) {
    struct Fall {
        const char* name;
        bool mit_tabelle;
        QStringList zeilen;
        int sprache;
    };
    // A missing table, an empty field and a text in a number field must all end the same way. The
    // file names differ because Ephemeride cannot write the same file twice.
    const Fall faelle[] = {
        {"ohne_tabelle.db", false, {}, 1},
        {"ohne_tabelle_en.db", false, {}, 2},
        {"leeres_feld.db", true, {QStringLiteral("100.5, NULL, 1, 0"), QStringLiteral("110.5, 20, 1, 0")}, 1},
        {"text_im_feld.db", true, {QStringLiteral("100.5, 10, 'x', 0"), QStringLiteral("110.5, 20, 1, 0")}, 2},
    };
    for (const auto& f : faelle) {
        MVMOD2::Sonderpunkte_Neustart();  // a new run
        messages.clear();
        // The language is set before the first computation, since the message is worded when the
        // failure is met.
        Sprache(f.sprache);
        Ephemeride(QString::fromLatin1(f.name), f.zeilen, f.mit_tabelle);
        // Three dates in the same interval meet the same failure three times, yet one message is
        // expected for the run.
        for (double jd : {105.5, 106.5, 107.5}) {
            const Chiron c = Calc_Chiron(jd);
            EXPECT_EQ(c.L, 999) << f.name;
            EXPECT_EQ(c.R, 999) << f.name;
            EXPECT_EQ(c.B, 999) << f.name;
        }
        ASSERT_EQ(messages.count(), 1) << f.name;
        EXPECT_EQ(messages.last().title, QStringLiteral("Morvalen"));
        EXPECT_EQ(messages.last().text, morvalen::astro::Meldung_Chiron(f.sprache == 2)) << f.name;
    }
    // The comparison in the loop uses Meldung_Chiron on both sides and would pass even if its two
    // languages were swapped. These fixed beginnings tie each language to its text.
    EXPECT_TRUE(morvalen::astro::Meldung_Chiron(true).startsWith(QStringLiteral("The Chiron ephemeris")));
    EXPECT_TRUE(morvalen::astro::Meldung_Chiron(false).startsWith(QStringLiteral("Die Chiron-Ephemeride")));
}

// ---- Luzifer ----------------------------------------------------------------------------------

TEST_F(SonderpunktQuellen, LuziferFromTheDataFolder) {
    Luz_Dat("51544.5, 120.5\r\n51554.5, 121.5\r\n");
    double L, R;
    // The file counts days from JD 2400000.5, while Calc_Luzifer takes a full Julian date. 51549.5
    // lies halfway between the two entries, hence 121.0.
    MVMOD2::Calc_Luzifer(51549.5 + 2400000.5, L, R);
    EXPECT_NEAR(L, 121.0, 1e-9);
    // The file holds pairs of date and longitude, so R is not read from it: it is 59.9 on success
    // and -1 on failure.
    EXPECT_EQ(R, 59.9);
    // Past the last entry at 51554.5 both values are -1, and no message is given.
    MVMOD2::Calc_Luzifer(51600 + 2400000.5, L, R);
    EXPECT_EQ(L, -1);
    EXPECT_EQ(R, -1);
    EXPECT_EQ(messages.count(), 0);
}

// The program ships no LUZ.DAT: its absence is the normal state, told once per run in the trace
// and the status bar, never as a message.
TEST_F(SonderpunktQuellen, MissingLuziferFileIsANoticeNotAMessage) {
    struct Fall {
        int sprache;
        const char* text_teil;
    };
    const QString pfad = dataFolder() + QStringLiteral("LUZ.DAT");
    const QString trace = dataFolder() + QStringLiteral("Error.trc");
    QStringList hinweise;
    // The callback writes into a local list, so it is taken out again at the end of the test.
    morvalen::astro::Set_Statushinweis([&hinweise](const QString& t) { hinweise << t; });
    Trace_aktiv = true;
    for (const Fall& f : {Fall{1, "Die Datei %1 fehlt. Luzifer kann nicht berechnet werden."},
                          Fall{2, "The file %1 is missing. Lucifer cannot be computed."}}) {
        // Without a new run the second language would get no notice, because the first case has
        // already used it up.
        MVMOD2::Sonderpunkte_Neustart();
        COMMON::Close_Trace();
        hinweise.clear();
        Sprache(f.sprache);
        QFile::remove(pfad);
        for (double mjd : {51549.0, 51550.0, 60000.0}) {
            double L = 0, R = 0;
            MVMOD2::Calc_Luzifer(mjd + 2400000.5, L, R);
            EXPECT_EQ(L, -1);
            EXPECT_EQ(R, -1);
        }
        const QString text = QString::fromUtf8(f.text_teil).arg(pfad);
        EXPECT_EQ(messages.count(), 0);
        // Exactly one notice for three computations, and it names the full path.
        EXPECT_EQ(hinweise, QStringList{text});
        // The trace is closed before it is read, so that its lines are in the file.
        COMMON::Close_Trace();
        QFile t(trace);
        ASSERT_TRUE(t.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(t.readAll()).count(text), 1);
    }
    Trace_aktiv = false;
    COMMON::Close_Trace();
    morvalen::astro::Set_Statushinweis(nullptr);
}

// Every chart, time-graphic step and aspect-search date asks for Luzifer: a missing file is looked
// for once, and again only when its folder changed or another data folder is in use, so that a
// file placed later is still found.
TEST_F(SonderpunktQuellen, AMissingLuziferFileIsLookedForAgainOnlyWhenItsFolderChanged) {
    // A reader of the test's own replaces the installed one, so that its count of looks at the
    // disk can be checked. It must outlive the computations below; TearDown takes the pointer out.
    morvalen::astro::LuzDatei quelle;
    MVMOD2::Set_Luzifer_Quelle(&quelle);
    const auto luzifer = [](double mjd) {
        double L = 0, R = 0;
        MVMOD2::Calc_Luzifer(mjd + 2400000.5, L, R);
        return L;
    };
    QFile::remove(dataFolder() + QStringLiteral("LUZ.DAT"));
    // One hundred dates from 51600 to 51600.99 cost a single look at the folder.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(luzifer(51600 + i * 0.01), -1);
    EXPECT_EQ(quelle.Nachgesehen(), 1);

    // Another data folder holding the file: found at once.
    const QString anderer = tempPath(QStringLiteral("anderer/"));
    ASSERT_TRUE(QDir().mkpath(anderer));
    {
        // The block closes the file before it is read. Its entries stand on one line, separated by
        // blanks: line breaks and commas are not required.
        QFile f(anderer + QStringLiteral("LUZ.DAT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("51544.5 120.5 51554.5 121.5");
    }
    morvalen::platform::Paths::setDataFolder(anderer);
    EXPECT_NEAR(luzifer(51549.5), 121.0, 1e-9);
    EXPECT_EQ(quelle.Nachgesehen(), 2);

    // Back in the first folder the file is missing again; placed there, it is found at the next
    // computation after the folder's change came in through the event loop.
    morvalen::platform::Paths::setDataFolder(dataFolder());
    EXPECT_EQ(luzifer(51600), -1);
    EXPECT_EQ(luzifer(51600), -1);
    // Changing the folder back costs one more look; the second computation there costs none.
    EXPECT_EQ(quelle.Nachgesehen(), 3);
    Luz_Dat("51590.5, 130.5\n51610.5, 131.5\n");
    double L = -1;
    // The change of the folder is reported through the event loop, so events are processed between
    // the attempts. If nothing arrives within ten seconds, L stays -1 and the check below fails.
    // 51600.5 is halfway between the entries, hence 131.0.
    for (QDeadlineTimer frist(10000); L == -1 && !frist.hasExpired();) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        L = luzifer(51600.5);
    }
    EXPECT_NEAR(L, 131.0, 1e-9);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SonderpunktQuellen, UnusableLuziferFileGivesOneMessageInTheCurrentLanguage) {
    enum Art { Leer, Kurz, Kaputt, Ordner };
    struct Fall {
        Art art;
        int sprache;
        const char* text_teil;
    };
    const Fall faelle[] = {
        {Leer, 1, "weniger als zwei Einträge"},
        {Kurz, 2, "fewer than two entries"},
        {Kaputt, 1, "nicht lesbar"},
        {Ordner, 2, "cannot be read"},
    };
    const QString pfad = dataFolder() + QStringLiteral("LUZ.DAT");
    for (const auto& f : faelle) {
        MVMOD2::Sonderpunkte_Neustart();
        messages.clear();
        Sprache(f.sprache);
        // The previous case may have left a file or a folder under this name; the first call
        // removes the one, the second the other.
        QFile::remove(pfad);
        QDir(pfad).removeRecursively();
        switch (f.art) {
            case Leer:
                Luz_Dat("");
                break;
            case Kurz:
                Luz_Dat("51544.5, 120.5\n");
                break;
            case Kaputt:
                // The first line is good and the second is malformed: the file counts as
                // unreadable, not as one with too few entries.
                Luz_Dat("51544.5, 120.5\n51554,5; 121.5\n");
                break;
            case Ordner:
                // A folder named LUZ.DAT exists but cannot be opened as a file, so it is reported
                // as unreadable and not treated as missing.
                ASSERT_TRUE(QDir().mkpath(pfad));
                break;
        }
        for (double mjd : {51549.0, 51550.0}) {
            double L = 0, R = 0;
            MVMOD2::Calc_Luzifer(mjd + 2400000.5, L, R);
            EXPECT_EQ(L, -1) << f.text_teil;
            EXPECT_EQ(R, -1) << f.text_teil;
        }
        ASSERT_EQ(messages.count(), 1) << f.text_teil;
        EXPECT_EQ(messages.last().title, QStringLiteral("Morvalen"));
        EXPECT_TRUE(messages.last().text.contains(QString::fromUtf8(f.text_teil)))
            << messages.last().text.toStdString();
        EXPECT_TRUE(messages.last().text.contains(pfad)) << messages.last().text.toStdString();
        EXPECT_TRUE(messages.last().text.contains(f.sprache == 2 ? QStringLiteral("Lucifer cannot be computed")
                                                                 : QStringLiteral("Luzifer kann nicht berechnet")));
    }
    // Placing a good file later makes Luzifer appear, without another message.
    QDir(pfad).removeRecursively();
    Luz_Dat("51544.5 120.5 51554.5 121.5");
    double L, R;
    MVMOD2::Calc_Luzifer(51549.5 + 2400000.5, L, R);
    EXPECT_NEAR(L, 121.0, 1e-9);
    EXPECT_EQ(messages.count(), 1);
}

// ---- Houses at polar latitudes ----------------------------------------------------------------

TEST_F(SonderpunktQuellen, PolarHouseNoticeInTheCurrentLanguage) {
    struct Fall {
        int sprache;
        const char* text;
    };
    // No new run is started between the two languages, and yet both calls must give a message.
    for (const Fall& f : {Fall{1, "Häuser für diese Breite nicht berechenbar"},
                          Fall{2, "Houses cannot be computed for this latitude"}}) {
        messages.clear();
        Sprache(f.sprache);
        morvalen::astro::Melde_Haeuser_polar();
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QString::fromUtf8(f.text));
        EXPECT_EQ(messages.last().title, QStringLiteral("Morvalen"));
    }
}

// ---- The shipped table ------------------------------------------------------------------------

class ShippedEphemeris : public SonderpunktQuellen {
protected:
    // The base class installs the readers first; then a copy of the shipped ephemeris becomes the
    // connection they read.
    void SetUp() override {
        SonderpunktQuellen::SetUp();
        ASSERT_TRUE(db::open(db::DB_Ephe, copyShippedData(db::EpheFile)));
    }
};

TEST_F(ShippedEphemeris, HoldsChironEveryTenDaysFrom1800To2399) {
    QSqlQuery q(db::handle(db::DB_Ephe));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*), min(JD), max(JD), count(DISTINCT JD) FROM Chiron")));
    ASSERT_TRUE(q.next());
    // 21915 records ten days apart reach from 2378504.5 to 2378504.5 + 21914 * 10 = 2597644.5. The
    // equal count of distinct dates rules out duplicates.
    EXPECT_EQ(q.value(0).toInt(), 21915);
    EXPECT_EQ(q.value(1).toDouble(), 2378504.5);
    EXPECT_GT(q.value(2).toDouble(), 2597640.5);  // covers the whole of 31 December 2399
    EXPECT_EQ(q.value(3).toInt(), 21915);
    // Pairs each record with the one exactly ten days later. All but the last have such a partner,
    // so 21914 pairs mean there is no gap. Dates ending in .5 are exact as doubles, so they can be
    // compared for equality.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM Chiron a JOIN Chiron b ON b.JD = a.JD + 10")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 21914);  // no gap
    ASSERT_TRUE(q.exec(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = 'JD' AND tbl_name = 'Chiron'")));
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).toString().contains(QStringLiteral("UNIQUE")));

    // This date is itself a record, 7304 steps of ten days after the first, so the stored values
    // must come back exactly, without a tolerance.
    const Chiron c = Calc_Chiron(2451544.5);
    EXPECT_EQ(c.L, 248.8349806);
    EXPECT_EQ(c.R, 9.8143779);
    EXPECT_EQ(c.B, 0.7568603);
    EXPECT_EQ(Calc_Chiron(2378504.0).L, 999);
    EXPECT_LT(Calc_Chiron(2597640.4).L, 999);
    EXPECT_EQ(messages.count(), 0);
}

#ifdef MORVALEN_HAVE_SWE
// Chiron as a chart shows it: the table's heliocentric place turned geocentric with the Sun's
// geocentric place, against Swiss Ephemeris' apparent geocentric Chiron, at 500 dates spread over
// 1800-2399 (between the table's records).
TEST_F(ShippedEphemeris, TurnedGeocentricAgreesWithSwissEphemeris) {
    swe_set_ephe_path(const_cast<char*>(SWE_EPHE_PATH));
    const double von = 2378504.5, bis = 2597640.5;
    double groesste = 0;
    for (int i = 0; i < 500; ++i) {
        // The step is 219135 / 500 = 438.27 days. As it is no multiple of ten, the dates fall at
        // changing places between two records, and the last one stays below bis.
        const double jd = von + 0.37 + i * (bis - von - 1) / 500.0;
        const Chiron c = Calc_Chiron(jd);
        // Stops before a 999 for "not available" is turned geocentric as if it were a longitude.
        ASSERT_LT(c.L, 999) << jd;
        // Swiss Ephemeris fills six values, of which longitude [0] and distance [2] are used here.
        // A negative return value means failure, with the reason in err.
        double sonne[6], chiron[6];
        char err[256];
        ASSERT_GE(swe_calc_ut(jd, SE_SUN, SEFLG_SWIEPH, sonne, err), 0) << err;
        ASSERT_GE(swe_calc_ut(jd, SE_CHIRON, SEFLG_SWIEPH, chiron, err), 0) << err;
        double L_geo, R_geo;
        MVMOD2::Helio_to_Geo(sonne[0], sonne[2], c.L, c.R, c.B, L_geo, R_geo);
        // An angle difference rather than a plain subtraction: 359.999 and 0.001 degrees are 0.002
        // apart, not 359.998.
        const double d = std::fabs(MVMOD2::Winkel_Differenz(L_geo, chiron[0]));
        groesste = std::max(groesste, d);
        EXPECT_LT(d, 0.01) << "JD " << jd;
        EXPECT_NEAR(R_geo, chiron[2], 1e-3) << "JD " << jd;
    }
    // Puts the largest deviation into the test report, so that a drift is visible even while it
    // stays below the limit of 0.01 degrees.
    RecordProperty("max_deviation_deg", std::to_string(groesste));
}
#endif

}  // namespace
