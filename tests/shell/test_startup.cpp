// The main window's load step: settings written on the first start, the data folder, the
// first-run copy, the notes migration, the trace, the database check, the failures that end
// the start-up, the month names, and the uninstall of the command line "u".
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "RohSql.h"
#include "ShellFixture.h"
#include "Zeitgrenze.h"
#include "database/windows/Fortschritt.h"
#include "dbcore/Db.h"
#include "platform/Paths.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/widgets/MessageBoxService.h"
#include "shell/A_Startform.h"
#include "shell/Global.h"
#include "shell/Morvalen_Main.h"
#include "shell/QtSprache.h"
#include "shell/Startup.h"
#include "wheel/Glyphs.h"

using namespace morvalen;
using morvalen::platform::SettingsStore;

namespace {

class Startup : public morvalen::testing::ShellTest {
protected:
    QStringList settingsKeys() {
        QSettings s(SettingsStore::fileName(), QSettings::IniFormat);
        QStringList keys = s.allKeys();
        keys.sort();
        return keys;
    }
    void write(const QString& path, const QByteArray& content) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray content(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // A second start on the data folder while the loaded one runs: refused with one message, and
    // the running one keeps its databases.
    void zweiterStartAbgewiesen() {
        auto zweiter = std::make_unique<shell::Morvalen_Main>();
        EXPECT_FALSE(zweiter->MDIForm_Load());
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(messages.last().text.contains("Morvalen läuft bereits mit dem Datenordner " + dataFolder()));
        EXPECT_TRUE(messages.last().text.contains("Morvalen is already running on the data folder " + dataFolder()));
        zweiter.reset();
        EXPECT_TRUE(db::isOpen(db::DB_Horoskop));
    }
};

TEST_F(Startup, FirstStartWithEmptySettingsWritesExactlyTheListedValues) {
    ASSERT_TRUE(settingsKeys().isEmpty());
    ASSERT_TRUE(load());

    const QString folder = xdgHome() + QStringLiteral("/Morvalen/");
    EXPECT_EQ(settingsKeys(), (QStringList{"application/DBOrte_version", "application/DB_version",
                                           "application/application_path", "application/debug",
                                           "application/debug_mode", "data/database_path", "data/notes_migrated"}));
    EXPECT_EQ(SettingsStore::get("application", "application_path"), platform::Paths::programFolder());
    EXPECT_EQ(SettingsStore::get("application", "debug"), "N");
    EXPECT_EQ(SettingsStore::get("application", "debug_mode"), "0");
    EXPECT_EQ(SettingsStore::get("data", "database_path"), folder);
    EXPECT_EQ(SettingsStore::get("data", "notes_migrated"), "Yes");
    EXPECT_EQ(SettingsStore::get("application", "DB_version"), "2.6");
    EXPECT_EQ(SettingsStore::get("application", "DBOrte_version"), "2.4");
    // This run keeps the empty debug_mode; the store holds "0" for the next one.
    EXPECT_EQ(Debug_Mode, "");
    EXPECT_FALSE(Trace_aktiv);

    for (const char* f : {"EP1.db", "ORTE2.db", "HOROS2.db"}) EXPECT_TRUE(QFileInfo::exists(folder + f)) << f;
    EXPECT_TRUE(QFileInfo(folder + "Notes").isDir());
    EXPECT_FALSE(QFileInfo::exists(folder + "Error.trc"));
    EXPECT_EQ(platform::Paths::dataFolder(), folder);
    EXPECT_EQ(Datenbank_Verzeichnis, folder);
    EXPECT_EQ(Notizen_Verzeichnis, folder + "Notes/");
    EXPECT_EQ(Texte_Verzeichnis, platform::Paths::programFolder() + "texte/");
    for (const QString& c : {db::DB_Ephe, db::DB_Orte, db::DB_Horoskop}) EXPECT_TRUE(db::isOpen(c));
    EXPECT_EQ(messages.count(), 0);

    // The second start finds every value set and changes none; it does not even rewrite the
    // file (each write goes through a lock file and two syncs to the disk). A rewrite would drop
    // the comment line put at its end.
    main.reset();
    db::closeAll();
    const QStringList before = settingsKeys();
    {
        QFile f(SettingsStore::fileName());
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("; untouched\n");
    }
    ASSERT_TRUE(load());
    EXPECT_EQ(settingsKeys(), before);
    EXPECT_EQ(Debug_Mode, "0");
    EXPECT_TRUE(content(SettingsStore::fileName()).endsWith("; untouched\n")) << "the settings file was written anew";
}

TEST_F(Startup, TraceOfTheLoadStepWithDebugYOrJ) {
    useDataFolderSetting();
    const struct {
        const char* debug;
        bool trace;
    } cases[] = {{"J", true}, {"Y", true}, {"y", false}, {"j", false}, {"N", false}, {"Yes", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.debug);
        QFile::remove(dataFolder() + "Error.trc");
        SettingsStore::set("application", "debug", c.debug);
        Trace_aktiv = false;
        ASSERT_TRUE(load());
        COMMON::Close_Trace();
        EXPECT_EQ(Trace_aktiv, c.trace);
        EXPECT_EQ(SettingsStore::get("application", "debug"), c.debug);
        const QString trace = readFile(dataFolder() + "Error.trc");
        if (!c.trace) {
            EXPECT_TRUE(trace.isEmpty());
        } else {
            QStringList lines = trace.split("\r\n", Qt::SkipEmptyParts);
            ASSERT_GE(lines.size(), 3);
            EXPECT_TRUE(lines[0].startsWith('"') && lines[0].contains("\",\"")) << lines[0].toStdString();
            EXPECT_EQ(lines[1], "\"Checking databases in directory " + dataFolder() + "\"");
            EXPECT_EQ(lines.last(), "\"End Morvalen_Main.MDIForm.Load\"");
            for (const char* step : {"\"Open Ephe\"", "\"Open Orte\"", "\"Open Horoskop2\"", "\"Create Objects\"",
                                     "\"Initialize MVMOD2\"", "\"Check Databases for Migration\"",
                                     "\"Call Migrate_DB\"", "\"Read History\"", "\"Initialize Month-Strings\""})
                EXPECT_TRUE(lines.contains(step)) << step;
            EXPECT_LT(lines.indexOf("\"Open Horoskop2\""), lines.indexOf("\"Create Objects\""));
            EXPECT_LT(lines.indexOf("\"Create Objects\""), lines.indexOf("\"Read History\""));
        }
        main.reset();
        db::closeAll();
    }
}

TEST_F(Startup, PartialDataFolderIsCompletedWithoutOverwriting) {
    useDataFolderSetting();
    copyShippedData("HOROS2.db");
    const long marker = addHoroskop("Bestehender Eintrag", 1, 1);
    horos().close();
    ASSERT_TRUE(load());
    for (const char* f : {"EP1.db", "ORTE2.db"}) EXPECT_TRUE(QFileInfo::exists(dataFolder() + f)) << f;
    QSqlQuery q(db::handle(db::DB_Horoskop));
    ASSERT_TRUE(q.exec(QString("SELECT Name FROM Person WHERE id = %1").arg(marker)) && q.next());
    EXPECT_EQ(q.value(0).toString(), "Bestehender Eintrag");
}

TEST_F(Startup, OneMorvalenPerDataFolderAndALockLeftByACrashedRunIsTakenOver) {
    useDataFolderSetting();
    copyShippedDatabases();
    ASSERT_TRUE(load());
    const QByteArray horos = content(dataFolder() + "HOROS2.db");
    // A second start on the same folder while the first runs.
    zweiterStartAbgewiesen();
    main.reset();
    db::closeAll();
    EXPECT_EQ(content(dataFolder() + "HOROS2.db"), horos);

    // The lock of a run that was killed names a process that no longer exists.
    QProcess tot;
    tot.start("true");
    ASSERT_TRUE(tot.waitForStarted());
    const qint64 pid = tot.processId();
    ASSERT_TRUE(tot.waitForFinished());
    write(dataFolder() + "morvalen.lock",
          QByteArray::number(pid) + "\nmorvalen\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    ASSERT_TRUE(load());
    EXPECT_EQ(messages.count(), 1);
}

TEST_F(Startup, ALockFileThatNamesNoLiveProcessIsTakenOverButALiveHolderNeverIs) {
    useDataFolderSetting();
    copyShippedDatabases();
    const QString lock = dataFolder() + "morvalen.lock";
    // What a power loss at start leaves: an empty file, a cut-off one, garbage, one without
    // read permission.
    const struct {
        const char* was;
        QByteArray inhalt;
        bool unlesbar;
    } faelle[] = {{"empty", "", false},
                  {"cut off", "12", false},
                  {"garbage", QByteArray("\xff\xfe\0\x01zz\n\n", 8), false},
                  {"no read permission", "", true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        messages.clear();
        write(lock, f.inhalt);
        if (f.unlesbar) QFile::setPermissions(lock, QFileDevice::Permissions());
        ASSERT_TRUE(load());
        EXPECT_EQ(messages.count(), 0) << messages.last().text.toStdString();
        main.reset();
        db::closeAll();
    }

    // A running Morvalen whose lock file has lost its content still holds the folder.
    QLockFile laeuft(lock);
    ASSERT_TRUE(laeuft.tryLock(0));
    write(lock, "");
    messages.clear();
    EXPECT_FALSE(load());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.contains("Morvalen läuft bereits mit dem Datenordner " + dataFolder()));
    EXPECT_TRUE(QFileInfo::exists(lock));
}

// The running Morvalen holds the data folder itself as well: a lock file deleted meanwhile lets
// no second start in, and once the first has ended the next start runs and has its lock file.
TEST_F(Startup, ADeletedLockFileLetsNoSecondMorvalenOntoTheFolder) {
    useDataFolderSetting();
    copyShippedDatabases();
    ASSERT_TRUE(load());
    const QString lock = dataFolder() + "morvalen.lock";
    ASSERT_TRUE(QFile::remove(lock));
    zweiterStartAbgewiesen();

    // The uninstall deletes nothing meanwhile either.
    messages.clear();
    shell::Uninstall_Data();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.contains("Morvalen läuft noch mit dem Datenordner " + dataFolder()));
    EXPECT_TRUE(QFileInfo::exists(dataFolder() + "HOROS2.db"));

    main.reset();
    db::closeAll();
    messages.clear();
    ASSERT_TRUE(load());
    EXPECT_EQ(messages.count(), 0) << messages.last().text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(lock));
}

// A lock file that names another computer is never taken over: whether Morvalen still runs
// there cannot be seen from here. The message says which file to delete to release the folder;
// once it is gone, Morvalen starts.
TEST_F(Startup, ALockOfAnotherComputerIsRefusedWithHowToReleaseIt) {
    useDataFolderSetting();
    copyShippedDatabases();
    const QString lock = dataFolder() + "morvalen.lock";
    const QByteArray fremd = "4242\nmorvalen\nanderer-rechner-x\n";
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        write(lock, fremd);
        messages.clear();
        EXPECT_FALSE(load());
        ASSERT_EQ(messages.count(), 1);
        const QString text = messages.last().text;
        EXPECT_TRUE(text.contains("(Prozess 4242 / anderer-rechner-x)")) << text.toStdString();
        EXPECT_TRUE(text.contains("Die Sperrdatei " + lock + " nennt einen anderen Rechner (anderer-rechner-x)"))
            << text.toStdString();
        EXPECT_TRUE(text.contains("löschen Sie die Datei " + lock + "."));
        EXPECT_TRUE(text.contains("If it no longer runs there, delete the file " + lock + "."));
        EXPECT_EQ(content(lock), fremd);
        main.reset();
    }
    messages.clear();
    shell::Uninstall_Data();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.contains("delete the file " + lock + ".")) << messages.last().text.toStdString();

    ASSERT_TRUE(QFile::remove(lock));
    messages.clear();
    ASSERT_TRUE(load());
    EXPECT_EQ(messages.count(), 0) << messages.last().text.toStdString();
}

// A lock file that is no regular file (a named pipe, a folder, a link, also one whose target is
// missing) is never opened as the lock, so nothing waits for a pipe's writer: the start-up says
// what stands there and that it can be removed once no Morvalen runs there, and leaves it as it
// is. Once it is gone, Morvalen starts. The uninstall does not wait for it either.
TEST_F(Startup, ALockFileThatIsNoRegularFileIsNamedAndNeverWaitedFor) {
    useDataFolderSetting();
    copyShippedDatabases();
    const QString lock = dataFolder() + "morvalen.lock";
    const QByteArray lockPfad = QFile::encodeName(lock);
    // A start that opens the pipe waits for its other end: when a start or the uninstall takes
    // longer than ten seconds, the pipe is opened and closed again now and then, which lets it go
    // on, so that the test fails instead of hanging.
    using Uhr = std::chrono::steady_clock;
    std::atomic<bool> fertig{false}, gewartet{false};
    std::atomic<Uhr::rep> seit{0};  // when the running start began, 0 when none runs
    const auto laeuft = [&](const std::function<void()>& schritt) {
        seit = Uhr::now().time_since_epoch().count();
        schritt();
        seit = 0;
    };
    std::thread waechter([&] {
        while (!fertig) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const Uhr::rep s = seit;
            if (s == 0 || Uhr::now() - Uhr::time_point(Uhr::duration(s)) < std::chrono::seconds(10)) continue;
            const int fd = ::open(lockPfad.constData(), O_RDWR | O_NONBLOCK | O_NOFOLLOW);
            if (fd < 0) continue;
            gewartet = true;
            ::close(fd);
        }
    });
    struct Ende {
        std::atomic<bool>& fertig;
        std::thread& waechter;
        ~Ende() {
            fertig = true;
            waechter.join();
        }
    } ende{fertig, waechter};
    const struct {
        const char* was;
        std::function<bool()> anlegen;
        const char* de;
        const char* en;
    } faelle[] = {
        {"named pipe", [&] { return ::mkfifo(lockPfad.constData(), 0600) == 0; }, "eine benannte Pipe (FIFO)",
         "a named pipe (FIFO)"},
        {"folder", [&] { return QDir().mkdir(lock); }, "ein Ordner", "a folder"},
        {"link whose target is missing", [&] { return QFile::link(dataFolder() + "weg/morvalen.lock", lock); },
         "eine symbolische Verknüpfung auf %1weg/morvalen.lock (dieses Ziel gibt es nicht)",
         "a symbolic link to %1weg/morvalen.lock, which does not exist"},
        // Followed, the link would be taken for the lock file: its target is the user's file.
        {"link to a regular file",
         [&] {
             QFile ziel(dataFolder() + "ziel.txt");
             return ziel.open(QIODevice::WriteOnly) && ziel.write("Brief\n") > 0 &&
                    QFile::link(dataFolder() + "ziel.txt", lock);
         },
         "eine symbolische Verknüpfung auf %1ziel.txt", "a symbolic link to %1ziel.txt"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        ASSERT_TRUE(f.anlegen());
        messages.clear();
        laeuft([&] { EXPECT_FALSE(load()); });
        ASSERT_EQ(messages.count(), 1);
        const QString text = messages.last().text;
        const auto art = [this](const char* text) {
            QString t = QString::fromUtf8(text);
            return t.replace(QStringLiteral("%1"), dataFolder());
        };
        EXPECT_TRUE(text.contains(
            QStringLiteral("Die Sperrdatei %1 ist keine gewöhnliche Datei, sondern %2.").arg(lock, art(f.de))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("The lock file %1 is no regular file but %2.").arg(lock, art(f.en))))
            << text.toStdString();
        EXPECT_TRUE(text.contains("Läuft kein Morvalen mehr mit dem Datenordner " + dataFolder() + ", können Sie " +
                                  lock + " entfernen"));
        EXPECT_TRUE(text.contains("Once no Morvalen runs on the data folder " + dataFolder() +
                                  " any more, you can remove " + lock));
        EXPECT_TRUE(QFileInfo(lock).isSymLink() || QFileInfo::exists(lock));
        if (QFileInfo::exists(dataFolder() + "ziel.txt")) {
            EXPECT_EQ(content(dataFolder() + "ziel.txt"), "Brief\n");
        }
        main.reset();

        // The uninstall asks its question and, on No, leaves everything.
        messages.clear();
        messages.answerNext(platform::vbNo);
        laeuft([] { shell::Uninstall_Data(); });
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QString::fromUtf8("Alle Horoskopdaten löschen / delete all horoscope data?"));
        EXPECT_TRUE(QFileInfo::exists(dataFolder() + "HOROS2.db"));

        // Removed, Morvalen starts.
        if (QFileInfo(lock).isDir() && !QFileInfo(lock).isSymLink())
            ASSERT_TRUE(QDir().rmdir(lock));
        else
            ASSERT_TRUE(QFile::remove(lock));
        messages.clear();
        EXPECT_TRUE(load());
        EXPECT_EQ(messages.count(), 0) << messages.last().text.toStdString();
        main.reset();
        db::closeAll();
    }
    EXPECT_FALSE(gewartet) << "the start waited for the other end of the named pipe";
}

// The questions asked before the horoscope database is open (the uninstall's and the repair
// offer) show Qt's buttons in German, the interface's first language: "Ja", not "Yes"; the repair
// offer asked in English, since the horoscope file names English, shows English ones.
TEST_F(Startup, TheQuestionsBeforeTheDatabasesOpenHaveGermanButtons) {
    struct Knoepfe : platform::MessageService {
        QStringList ja;  // the Yes button's text at each question
        int show(const std::string&, const std::string&, int) override {
            QMessageBox frage(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
            ja << frage.button(QMessageBox::Yes)->text().remove(QLatin1Char('&'));
            return platform::vbNo;
        }
    } knoepfe;
    const struct {
        const char* was;
        const char* kommandozeile;
        float sprache;  // stored in the horoscope file; 0: none
        const char* ja;
    } faelle[] = {{"uninstall", "u", 0, "Ja"},
                  {"repair offer", "", 0, "Ja"},
                  {"repair offer, German chosen", "", 1, "Ja"},
                  {"repair offer, English chosen", "", 2, "Yes"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        useDataFolderSetting();
        copyShippedDatabases();
        if (f.sprache != 0) {
            {
                QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", "sprache");
                c.setDatabaseName(dataFolder() + "HOROS2.db");
                ASSERT_TRUE(c.open());
                EXPECT_TRUE(QSqlQuery(c).exec(QString("INSERT OR REPLACE INTO C_Common_Parameter (Parameter_ID, "
                                                      "Parameter_Value_N) VALUES (36, %1)")
                                                  .arg(f.sprache)));
                c.close();
            }
            QSqlDatabase::removeDatabase("sprache");
        }
        write(dataFolder() + "ORTE2.db", "this is no database");
        // As in a new process: Qt's texts in English until a translation is loaded.
        shell::Qt_Sprache(true);
        knoepfe.ja.clear();
        platform::setMessageService(&knoepfe);
        auto* start = new shell::A_Startform;
        QSignalSpy fehlgeschlagen(start, &shell::A_Startform::Start_fehlgeschlagen);
        if (start->Form_Load(QString::fromUtf8(f.kommandozeile))) {
            start->Timer1()->start(0);
            EXPECT_TRUE(fehlgeschlagen.wait(5000));
        } else {
            delete start;
        }
        platform::setMessageService(&messages);
        EXPECT_EQ(knoepfe.ja, QStringList{QString::fromUtf8(f.ja)});
        db::closeAll();
    }
}

// The refused second start: its start screen, which stays on top of the other windows, is gone
// when the message says why the start ends.
// The start screen stays on top of every window: each message of the load step (a start refused,
// a copy that failed, an undone restore on a start that goes on) must find it gone.
TEST_F(Startup, EveryMessageOfTheLoadStepComesAfterTheStartScreenHasGone) {
    struct Pruefer : platform::MessageService {
        QPointer<QWidget> start;
        QStringList gesehen;  // each message with whether the start screen was visible then
        int show(const std::string& text, const std::string&, int) override {
            gesehen << QString::fromStdString(text).section('\n', 0, 0) +
                           (start && start->isVisible() ? " | start screen visible" : " | no start screen");
            return platform::vbOK;
        }
    };
    const struct {
        const char* name;
        std::function<void()> vorbereiten;
        QString meldung;  // how the one message begins
        bool gestartet;
    } faelle[] = {
        {"another Morvalen runs on the data folder",
         [this] {
             useDataFolderSetting();
             copyShippedDatabases();
             ASSERT_TRUE(load());
         },
         "Morvalen läuft bereits mit dem Datenordner ", false},
        {"the first-run copy fails",
         [this] {
             platform::Paths::setProgramFolder(programFolder());
             write(programFolder() + "EP1.db", "x");
             useDataFolderSetting();
         },
         "Die Datei ORTE2.db kann nicht in den Datenordner ", false},
        {"an interrupted restore is undone",
         [this] {
             useDataFolderSetting();
             copyShippedDatabases();
             write(dataFolder() + "ORTE2.db.neu", "halb");
             write(dataFolder() + "Wiederherstellung.laeuft", "");
         },
         "Eine Wiederherstellung der Datenbanken wurde unterbrochen", true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        f.vorbereiten();
        Pruefer pruefer;
        auto* start = new shell::A_Startform;
        pruefer.start = start;
        QSignalSpy fehlgeschlagen(start, &shell::A_Startform::Start_fehlgeschlagen);
        ASSERT_TRUE(start->Form_Load(QString()));
        ASSERT_TRUE(start->isVisible());
        platform::setMessageService(&pruefer);
        start->Timer1()->start(0);
        QPointer<shell::A_Startform> s(start);
        const bool zuEnde =
            QTest::qWaitFor([&] { return fehlgeschlagen.count() > 0 || !s || s->Hauptfenster() != nullptr; }, 5000);
        platform::setMessageService(&messages);
        ASSERT_TRUE(zuEnde);
        EXPECT_EQ(fehlgeschlagen.count() == 0, f.gestartet);
        ASSERT_EQ(pruefer.gesehen.size(), 1) << pruefer.gesehen.join(" / ").toStdString();
        EXPECT_TRUE(pruefer.gesehen[0].startsWith(f.meldung)) << pruefer.gesehen[0].toStdString();
        EXPECT_TRUE(pruefer.gesehen[0].endsWith(" | no start screen")) << pruefer.gesehen[0].toStdString();
        // A start that went through leaves its main window up (the start screen closed itself
        // then); it must be gone before the next case or test, or the program's close of a later
        // main window does not end the event loop, as this one still stands.
        QPointer<QWidget> hauptfenster = f.gestartet ? shell::Morvalen_Main::instance() : nullptr;
        if (hauptfenster) hauptfenster->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !hauptfenster && !s; }, 5000));
        main.reset();
        db::closeAll();
        for (const QString& ordner : {dataFolder(), programFolder()}) {
            QDir(ordner).removeRecursively();
            QDir().mkpath(ordner);
        }
        platform::Paths::setProgramFolder(programFolder());
    }
}

TEST_F(Startup, AnInterruptedRestoreIsUndoneBeforeAnythingOpensAndSaysSo) {
    useDataFolderSetting();
    copyShippedDatabases();
    const long vorher = addHoroskop("Vor der Wiederherstellung", 1, 1);
    horos().close();
    // The restore had kept the pair from before and put half of the backup in place.
    for (const char* f : {"HOROS2.db", "ORTE2.db"})
        ASSERT_TRUE(QFile::copy(dataFolder() + f, dataFolder() + f + ".vorher"));
    QFile::remove(dataFolder() + "HOROS2.db");
    copyShippedData("HOROS2.db");
    write(dataFolder() + "ORTE2.db.neu", "halb");
    write(dataFolder() + "Wiederherstellung.laeuft", "");
    ASSERT_TRUE(load());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.contains("Eine Wiederherstellung der Datenbanken wurde unterbrochen"));
    EXPECT_TRUE(messages.last().text.contains("A restore of the databases was interrupted"));
    QSqlQuery q(db::handle(db::DB_Horoskop));
    ASSERT_TRUE(q.exec(QString("SELECT Name FROM Person WHERE id = %1").arg(vorher)) && q.next());
    EXPECT_EQ(q.value(0).toString(), "Vor der Wiederherstellung");
    EXPECT_TRUE(QDir(dataFolder()).entryList({"*.vorher", "*.neu", "Wiederherstellung*"}, QDir::Files).isEmpty());
}

// The copy itself, with small stand-in files: where each file comes from, and what is never
// replaced.
TEST_F(Startup, FirstRunCopyChoosesItsSourceAndNeverOverwrites) {
    const QString prog = programFolder();
    const QString data = dataFolder();
    struct Case {
        const char* name;
        QStringList inProgram, inProgramData, inData;
        // expected content of EP1, ORTE2, HOROS2, LUZ.DAT in the data folder afterwards
        QStringList expected;
    };
    const Case cases[] = {
        {"everything from data/ when EP1 stands there",
         {"EP1.db", "ORTE2.db", "HOROS2.db"},
         {"EP1.db", "ORTE2.db", "HOROS2.db"},
         {},
         {"sub:EP1.db", "sub:ORTE2.db", "sub:HOROS2.db", "<missing>"}},
        {"everything from the program folder when data/ lacks EP1",
         {"EP1.db", "ORTE2.db", "HOROS2.db"},
         {"ORTE2.db", "HOROS2.db"},
         {},
         {"top:EP1.db", "top:ORTE2.db", "top:HOROS2.db", "<missing>"}},
        {"only the missing ones, existing files untouched",
         {"EP1.db", "ORTE2.db", "HOROS2.db"},
         {"EP1.db", "ORTE2.db", "HOROS2.db"},
         {"HOROS2.db", "LUZ.DAT"},
         {"sub:EP1.db", "sub:ORTE2.db", "own:HOROS2.db", "own:LUZ.DAT"}},
        {"LUZ.DAT of the program folder before that of data/",
         {"EP1.db", "ORTE2.db", "HOROS2.db", "LUZ.DAT"},
         {"LUZ.DAT"},
         {},
         {"top:EP1.db", "top:ORTE2.db", "top:HOROS2.db", "top:LUZ.DAT"}},
        {"LUZ.DAT of data/ when the program folder has none",
         {},
         {"EP1.db", "ORTE2.db", "HOROS2.db", "LUZ.DAT"},
         {"EP1.db", "ORTE2.db", "HOROS2.db"},
         {"own:EP1.db", "own:ORTE2.db", "own:HOROS2.db", "sub:LUZ.DAT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(prog).removeRecursively();
        QDir(data).removeRecursively();
        QDir().mkpath(prog + "data");
        QDir().mkpath(data);
        for (const QString& f : c.inProgram) write(prog + f, "top:" + f.toUtf8());
        for (const QString& f : c.inProgramData) write(prog + "data/" + f, "sub:" + f.toUtf8());
        for (const QString& f : c.inData) write(data + f, "own:" + f.toUtf8());
        ASSERT_TRUE(shell::Erstkopie(prog, data));
        const QStringList files{"EP1.db", "ORTE2.db", "HOROS2.db", "LUZ.DAT"};
        for (int i = 0; i < files.size(); ++i)
            EXPECT_EQ(content(data + files[i]), c.expected[i].toUtf8()) << files[i].toStdString();
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Startup, FailedCopyEndsTheStartUpWithFileAndReason) {
    platform::Paths::setProgramFolder(programFolder());
    write(programFolder() + "EP1.db", "x");  // ORTE2.db and HOROS2.db are missing
    useDataFolderSetting();
    EXPECT_FALSE(load());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.contains("ORTE2.db"));
    EXPECT_TRUE(messages.last().text.contains("No such file"));
    EXPECT_TRUE(messages.last().text.contains(dataFolder()));
    EXPECT_FALSE(db::isOpen(db::DB_Ephe));
}

TEST_F(Startup, DataFolderThatCannotBeCreatedEndsTheStartUpNamingIt) {
    write(tempPath("plainfile"), "x");
    const QString folder = tempPath("plainfile") + "/Morvalen/";
    SettingsStore::set("data", "database_path", folder);
    EXPECT_FALSE(load());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.contains(folder));
    EXPECT_TRUE(messages.last().text.contains("Datenordner"));
    EXPECT_TRUE(messages.last().text.contains("data folder"));
    for (const QString& c : {db::DB_Ephe, db::DB_Orte, db::DB_Horoskop}) EXPECT_FALSE(db::isOpen(c));
}

// A data folder named without a full path would be found from the folder Morvalen is started
// from: two starts from two folders would make two data folders with charts of their own. Every
// start refuses it alike, naming the setting, and so does the uninstall.
TEST_F(Startup, ARelativeDataFolderIsRefusedAlikeFromEveryFolderMorvalenStartsIn) {
    struct Zurueck {
        QString ordner = QDir::currentPath();
        ~Zurueck() { QDir::setCurrent(ordner); }
    } zurueck;
    SettingsStore::set("data", "database_path", "relDaten");
    QStringList meldungen;
    for (const char* ort : {"start1", "start2"}) {
        SCOPED_TRACE(ort);
        ASSERT_TRUE(QDir().mkpath(tempPath(ort)));
        ASSERT_TRUE(QDir::setCurrent(tempPath(ort)));
        EXPECT_FALSE(load());
        ASSERT_EQ(messages.count(), 1);
        const QString text = messages.last().text;
        meldungen << text;
        EXPECT_TRUE(text.contains(QString::fromUtf8("Die Einstellung database_path (Abschnitt data) in %1 nennt den "
                                                    "Datenordner „relDaten“ ohne vollständigen Pfad")
                                      .arg(SettingsStore::fileName())))
            << text.toStdString();
        EXPECT_TRUE(text.contains("The setting database_path (section data) in " + SettingsStore::fileName() +
                                  " names the data folder \"relDaten\" without a full path"));
        EXPECT_TRUE(text.endsWith("Morvalen ends."));
        EXPECT_FALSE(QFileInfo::exists(tempPath(ort) + "/relDaten"));
        for (const QString& c : {db::DB_Ephe, db::DB_Orte, db::DB_Horoskop}) EXPECT_FALSE(db::isOpen(c));
        main.reset();
        messages.clear();
    }
    EXPECT_EQ(meldungen[0], meldungen[1]);
    EXPECT_EQ(SettingsStore::get("data", "database_path"), "relDaten");

    // The uninstall deletes nothing from a folder found so, and asks nothing.
    ASSERT_TRUE(QDir::setCurrent(tempPath("start1")));
    write(tempPath("start1/relDaten/HOROS2.db"), "Horoskope");
    messages.answerNext(platform::vbYes);
    shell::Uninstall_Data();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, "Uninstall");
    EXPECT_TRUE(messages.last().text.contains("database_path"));
    EXPECT_TRUE(messages.last().text.contains("The horoscope data are not deleted."));
    EXPECT_EQ(content(tempPath("start1/relDaten/HOROS2.db")), "Horoskope");
    EXPECT_EQ(SettingsStore::get("data", "database_path"), "relDaten");
}

TEST_F(Startup, DatabaseThatCannotBeOpenedOffersTheRepairAndOtherwiseEndsTheStartUpNamingFileAndReason) {
    const struct {
        const char* was;
        int antwort;
        int meldungen;
        const char* zuletzt;  // in the last message
    } faelle[] = {
        {"No ends the start-up", platform::vbNo, 1, "Soll Morvalen die Datenbanken reparieren?"},
        {"Yes: what is no database at all cannot be repaired", platform::vbYes, 2, "kann nicht repariert werden"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        messages.clear();
        useDataFolderSetting();
        copyShippedDatabases();
        write(dataFolder() + "ORTE2.db", "this is no database");
        messages.answerNext(f.antwort);
        EXPECT_FALSE(load());
        ASSERT_EQ(messages.count(), f.meldungen);
        const auto& frage = messages.messages().front();
        EXPECT_TRUE(frage.text.contains(dataFolder() + "ORTE2.db"));
        EXPECT_TRUE(frage.text.contains("Message of the database software, untranslated:\nfile is not a database"))
            << frage.text.toStdString();
        EXPECT_TRUE(frage.text.contains("Shall Morvalen repair the databases?"));
        // The repair replaces the file: Enter answers No.
        EXPECT_EQ(frage.style, platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2);
        EXPECT_EQ(frage.standard, platform::vbNo);
        EXPECT_TRUE(messages.last().text.contains(QString::fromUtf8(f.zuletzt))) << messages.last().text.toStdString();
        for (const QString& c : {db::DB_Ephe, db::DB_Orte, db::DB_Horoskop}) EXPECT_FALSE(db::isOpen(c));
        // The broken file is left as it was.
        EXPECT_EQ(content(dataFolder() + "ORTE2.db"), "this is no database");
        main.reset();
    }
}

// The repair question says each half in its own language, and the engine's reason once, as the
// engine gave it and marked as such: never the driver's sentence that Qt translates after it
// ("Der Befehl konnte nicht ausgeführt werden" under German Qt texts).
TEST_F(Startup, TheRepairQuestionKeepsItsLanguagesApartAndGivesTheEnginesReasonOnce) {
    const struct {
        const char* was;
        const char* grund;  // SQLite's own text
    } faelle[] = {{"no database at all", "file is not a database"},
                  {"schema page garbled", "malformed database schema"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        messages.clear();
        useDataFolderSetting();
        copyShippedDatabases();
        const QString file = dataFolder() + "HOROS2.db";
        if (QString::fromUtf8(f.was) == "no database at all") {
            write(file, "this is no database");
        } else {
            // The first table's CREATE text on page 1 made unreadable.
            QByteArray k = content(file);
            const int i = k.indexOf("CREATE TABLE");
            ASSERT_GT(i, 0);
            k.replace(i, 12, "CREATE TABLX");
            write(file, k);
        }
        // As the start screen sets it: Qt's own texts in German.
        ASSERT_TRUE(shell::Qt_Sprache(false));
        messages.answerNext(platform::vbNo);
        EXPECT_FALSE(load());
        shell::Qt_Sprache(true);
        ASSERT_EQ(messages.count(), 1);
        const QString text = messages.last().text;
        const int en = text.indexOf("\n\nThe database ");
        const int grund = text.indexOf("\n\nMeldung der Datenbank-Software");
        ASSERT_GT(en, 0) << text.toStdString();
        ASSERT_GT(grund, en) << text.toStdString();
        const QString deutsch = text.left(en), englisch = text.mid(en, grund - en), zusatz = text.mid(grund);
        EXPECT_TRUE(deutsch.startsWith("Die Datenbank " + file + " kann nicht geöffnet werden.")) << text.toStdString();
        EXPECT_TRUE(deutsch.endsWith("Bei Nein wird Morvalen beendet.")) << text.toStdString();
        EXPECT_TRUE(englisch.endsWith("If you answer No, Morvalen ends.")) << text.toStdString();
        for (const char* deutschesWort : {"Grund", "Datenbank ", "Bei Nein", "Befehl", "werden"})
            EXPECT_FALSE(englisch.contains(QString::fromUtf8(deutschesWort))) << deutschesWort << text.toStdString();
        for (const char* englischesWort : {"Reason", "cannot", "Shall", "database "})
            EXPECT_FALSE(deutsch.contains(QString::fromUtf8(englischesWort))) << englischesWort << text.toStdString();
        EXPECT_EQ(text.count(QString::fromUtf8(f.grund)), 1) << text.toStdString();
        EXPECT_TRUE(zusatz.contains("unübersetzt / Message of the database software, untranslated:\n" +
                                    QString::fromUtf8(f.grund)))
            << text.toStdString();
        EXPECT_FALSE(text.contains("Der Befehl konnte nicht ausgeführt werden")) << text.toStdString();
        EXPECT_FALSE(text.contains("Unable to")) << text.toStdString();
        main.reset();
    }
}

// The repair offered at start-up asks in the interface's language where the horoscope file names
// one and can be read without writing (the file that did not open is another, or a read of the
// horoscope file met a damaged page elsewhere), and says what it did in that language; the
// engine's reason comes without the statement it refused. Where the horoscope file cannot be read
// so (its first page garbled, a journal of a cut-off save beside it), or names no language yet,
// both languages stand, and the horoscope file and the journal stay as they were.
TEST_F(Startup, TheRepairQuestionAtStartUpStandsInTheLanguageTheHoroscopeFileNames) {
    enum Schaden { OrteKeineDatenbank, HistoryKaputt, ErsteSeiteKaputt };
    enum Sprachen { Deutsch, Englisch, Beide };
    const struct {
        const char* was;
        float sprache;  // the stored language; 0: none stored
        Schaden schaden;
        bool journal;  // a journal beside the horoscope file
        int antwort;
        Sprachen erwartet;
    } faelle[] = {
        {"English, the places file no database, No", 2, OrteKeineDatenbank, false, platform::vbNo, Englisch},
        {"English, the places file no database, Yes (the repair fails)", 2, OrteKeineDatenbank, false, platform::vbYes,
         Englisch},
        {"German, the places file no database, Yes", 1, OrteKeineDatenbank, false, platform::vbYes, Deutsch},
        {"English, the history's page garbled, Yes", 2, HistoryKaputt, false, platform::vbYes, Englisch},
        {"German, the history's page garbled, No", 1, HistoryKaputt, false, platform::vbNo, Deutsch},
        {"none chosen yet, the places file no database", 0, OrteKeineDatenbank, false, platform::vbNo, Beide},
        {"English, the horoscope file's first page garbled", 2, ErsteSeiteKaputt, false, platform::vbNo, Beide},
        {"English, a journal beside the horoscope file", 2, OrteKeineDatenbank, true, platform::vbNo, Beide},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        messages.clear();
        useDataFolderSetting();
        copyShippedDatabases();
        const QString horos = dataFolder() + "HOROS2.db", orte = dataFolder() + "ORTE2.db";
        int history = 0;
        {
            QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", "vorher");
            c.setDatabaseName(horos);
            ASSERT_TRUE(c.open());
            QSqlQuery q(c);
            if (f.sprache != 0) {
                ASSERT_TRUE(q.exec(QString("INSERT OR REPLACE INTO C_Common_Parameter (Parameter_ID, "
                                           "Parameter_Value_N) VALUES (36, %1)")
                                       .arg(f.sprache)));
            }
            ASSERT_TRUE(q.exec("SELECT rootpage FROM sqlite_master WHERE name = 'History'") && q.next());
            history = q.value(0).toInt();
            q.finish();
            c.close();
        }
        QSqlDatabase::removeDatabase("vorher");
        QByteArray h = content(horos);
        if (f.schaden == OrteKeineDatenbank) write(orte, "this is no database");
        if (f.schaden == HistoryKaputt) h.replace((history - 1) * 4096, 4096, QByteArray(4096, '\xff'));
        if (f.schaden == ErsteSeiteKaputt) h.replace(100, 4096 - 100, QByteArray(4096 - 100, '\xff'));
        write(horos, h);
        const QByteArray journal(512, '\x5a');
        if (f.journal) write(horos + "-journal", journal);
        const QString file = f.schaden == OrteKeineDatenbank ? orte : horos;

        messages.answerNext(f.antwort);
        load();
        ASSERT_GE(messages.count(), 1);
        const QString frage = messages.messages().front().text;
        const bool de = frage.contains("Die Datenbank " + file + " kann nicht geöffnet werden."),
                   en = frage.contains("The database " + file + " cannot be opened.");
        EXPECT_EQ(de, f.erwartet != Englisch) << frage.toStdString();
        EXPECT_EQ(en, f.erwartet != Deutsch) << frage.toStdString();
        EXPECT_EQ(frage.contains("Meldung der Datenbank-Software"), f.erwartet != Englisch) << frage.toStdString();
        EXPECT_EQ(frage.contains("Message of the database software"), f.erwartet != Deutsch) << frage.toStdString();
        EXPECT_EQ(frage.count(f.schaden == OrteKeineDatenbank ? "file is not a database"
                                                              : "database disk image is malformed"),
                  1)
            << frage.toStdString();
        EXPECT_FALSE(frage.contains("SELECT")) << frage.toStdString();
        if (f.antwort == platform::vbYes) {
            ASSERT_EQ(messages.count(), 2);
            const QString danach = messages.last().text;
            const bool fertig_de = danach.contains("Die Datenbanken wurden repariert.") ||
                                   danach.contains("Morvalen wird beendet.") || danach.contains("war beschädigt"),
                       fertig_en = danach.contains("The databases have been repaired.") ||
                                   danach.contains("Morvalen ends.") || danach.contains("was damaged");
            EXPECT_EQ(fertig_de, f.erwartet != Englisch) << danach.toStdString();
            EXPECT_EQ(fertig_en, f.erwartet != Deutsch) << danach.toStdString();
        } else {
            EXPECT_EQ(messages.count(), 1);
        }
        // A horoscope file that opened has been written to by the start-up before it met the damage.
        if (f.schaden != HistoryKaputt && f.antwort == platform::vbNo) {
            EXPECT_EQ(content(horos), h);
        }
        if (f.journal) {
            EXPECT_EQ(content(horos + "-journal"), journal);
        }
        main.reset();
        db::closeAll();
        for (const QString& rest : {horos + "-journal", horos + ".defekt", orte + ".defekt"}) QFile::remove(rest);
    }
}

// A horoscope database whose schema tree names the same page hundreds of times on each of its
// levels, which SQLite would read for ever: the start-up offers the repair as for any damaged file,
// and the repair, never cancelled, ends by itself and starts the program.
TEST_F(Startup, AHoroscopeDatabaseWhoseSchemaTreeLoopsIsOfferedTheRepairWhichEndsByItself) {
    for (const int antwort : {platform::vbNo, platform::vbYes}) {
        SCOPED_TRACE(antwort == platform::vbYes ? "yes" : "no");
        messages.clear();
        useDataFolderSetting();
        copyShippedDatabases();
        const QString file = dataFolder() + "HOROS2.db";
        ASSERT_NO_FATAL_FAILURE(morvalen::testing::Schema_im_Kreis(file));
        messages.answerNext(antwort);
        {
            const morvalen::testing::Zeitgrenze grenze("the start-up with a schema tree that loops");
            EXPECT_EQ(load(), antwort == platform::vbYes);
        }
        ASSERT_GE(messages.count(), 1);
        const QString frage = messages.messages().front().text;
        EXPECT_TRUE(frage.startsWith("Die Datenbank " + file + " kann nicht geöffnet werden.")) << frage.toStdString();
        EXPECT_TRUE(frage.contains("Shall Morvalen repair the databases?")) << frage.toStdString();
        EXPECT_TRUE(frage.contains("untranslated:\ndatabase disk image is malformed")) << frage.toStdString();
        if (antwort == platform::vbYes) {
            ASSERT_EQ(messages.count(), 2);
            EXPECT_TRUE(messages.last().text.contains("The horoscope database " + file + " was damaged"))
                << messages.last().text.toStdString();
            for (const QString& c : {db::DB_Ephe, db::DB_Orte, db::DB_Horoskop}) EXPECT_TRUE(db::isOpen(c));
        } else {
            EXPECT_EQ(messages.count(), 1);
            for (const QString& c : {db::DB_Ephe, db::DB_Orte, db::DB_Horoskop}) EXPECT_FALSE(db::isOpen(c));
        }
        main.reset();
        db::closeAll();
    }
}

// An empty database file (0 bytes) opens as a database without tables. The start-up says that
// the file is empty and offers the repair, which puts the shipped file in its place and says
// how to restore a backup; No ends the start-up and leaves the file as it was.
TEST_F(Startup, AnEmptyDatabaseFileIsNamedAsSuchAndTheShippedOneTakesItsPlaceOnYes) {
    const struct {
        const char* datei;
        const char* frage_de;
        const char* frage_en;
        bool sicherung;  // the restore is named
    } faelle[] = {
        {"HOROS2.db", "Die Horoskop-Datenbank %1 ist eine leere Datei (0 Bytes)",
         "The horoscope database %1 is an empty file (0 bytes)", true},
        {"ORTE2.db", "Die Orte-Datenbank %1 ist eine leere Datei (0 Bytes)",
         "The places database %1 is an empty file (0 bytes)", true},
        {"EP1.db", "Die Ephemeriden-Datenbank %1 ist eine leere Datei (0 Bytes)",
         "The ephemeris database %1 is an empty file (0 bytes)", false},
    };
    for (const auto& f : faelle) {
        for (const int antwort : {platform::vbNo, platform::vbYes}) {
            SCOPED_TRACE(std::string(f.datei) + (antwort == platform::vbYes ? " yes" : " no"));
            messages.clear();
            useDataFolderSetting();
            copyShippedDatabases();
            const QString file = dataFolder() + f.datei;
            write(file, QByteArray());
            messages.answerNext(antwort);
            EXPECT_EQ(load(), antwort == platform::vbYes);
            ASSERT_GE(messages.count(), 1);
            const auto& frage = messages.messages().front();
            EXPECT_TRUE(frage.text.contains(QString::fromUtf8(f.frage_de).arg(file))) << frage.text.toStdString();
            EXPECT_TRUE(frage.text.contains(QString::fromUtf8(f.frage_en).arg(file))) << frage.text.toStdString();
            EXPECT_EQ(frage.text.contains("„Datei > Datenbank Wiederherstellen“"), f.sicherung);
            EXPECT_EQ(frage.text.contains("\"File > Restore databases\""), f.sicherung);
            EXPECT_EQ(frage.standard, platform::vbNo);
            if (antwort == platform::vbNo) {
                EXPECT_EQ(messages.count(), 1);
                EXPECT_EQ(QFileInfo(file).size(), 0);
                main.reset();
                db::closeAll();
                continue;
            }
            // The shipped file, as the first start copies it (the start-up has written to it since);
            // the report says so.
            const auto schema = [](const QString& path) {
                QStringList namen;
                {
                    QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", "schema");
                    c.setDatabaseName(path);
                    c.setConnectOptions("QSQLITE_OPEN_READONLY");
                    if (c.open()) {
                        QSqlQuery q(c);
                        q.exec("SELECT type || ' ' || name FROM sqlite_master ORDER BY 1");
                        while (q.next()) namen << q.value(0).toString();
                    }
                }
                QSqlDatabase::removeDatabase("schema");
                return namen;
            };
            const QStringList geliefert = schema(morvalen::testing::buildShareFolder() + "data/" + f.datei);
            EXPECT_GT(geliefert.size(), 0);
            EXPECT_EQ(schema(file), geliefert);
            ASSERT_EQ(messages.count(), 2);
            EXPECT_TRUE(messages.last().text.contains("war eine leere Datei (0 Bytes)"))
                << messages.last().text.toStdString();
            EXPECT_TRUE(messages.last().text.contains("was an empty file (0 bytes)"));
            for (const QString& c : {db::DB_Ephe, db::DB_Orte, db::DB_Horoskop}) EXPECT_TRUE(db::isOpen(c));
            main.reset();
            db::closeAll();
            // The next start runs without a word.
            messages.clear();
            EXPECT_TRUE(load());
            EXPECT_EQ(messages.count(), 0) << messages.last().text.toStdString();
            main.reset();
            db::closeAll();
        }
    }
}

// The repair offered at start-up runs in its progress window; cancelled there, it leaves the
// damaged file as it was and the start-up ends.
TEST_F(Startup, ARepairAtStartUpCancelledFromItsProgressWindowLeavesTheFileAndEndsTheStartUp) {
    useDataFolderSetting();
    copyShippedDatabases();
    const QString file = dataFolder() + "HOROS2.db";
    QByteArray kaputt = content(file);
    kaputt.replace(0, 4096, QByteArray(4096, '\xff'));
    write(file, kaputt);
    bool gedrueckt = false;
    QTimer blick;
    QObject::connect(&blick, &QTimer::timeout, [&] {
        fortschritt::Fenster* f = fortschritt::Aktuelles_Fenster();
        if (gedrueckt || !f || !f->Abbruchknopf()) return;
        gedrueckt = true;
        QTest::mouseClick(f->Abbruchknopf(), Qt::LeftButton);
    });
    blick.start(0);
    messages.answerNext(platform::vbYes);
    EXPECT_FALSE(load());
    blick.stop();
    EXPECT_TRUE(gedrueckt);
    ASSERT_EQ(messages.count(), 2);
    EXPECT_TRUE(messages.last().text.contains("Die Reparatur wurde abgebrochen."))
        << messages.last().text.toStdString();
    EXPECT_TRUE(messages.last().text.contains("Morvalen wird beendet."));
    EXPECT_EQ(content(file), kaputt);
    EXPECT_FALSE(QFileInfo::exists(file + ".defekt"));
    EXPECT_FALSE(QFileInfo::exists(file + ".rep"));
}

TEST_F(Startup, AHoroscopeDatabaseWithADamagedFirstPageIsRepairedAtStartUpWithItsCharts) {
    useDataFolderSetting();
    copyShippedDatabases();
    const QString file = dataFolder() + "HOROS2.db";
    QStringList namen;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", "vorher");
        c.setDatabaseName(file);
        ASSERT_TRUE(c.open());
        QSqlQuery q(c);
        for (int i = 1; i <= 300; ++i)
            ASSERT_TRUE(q.exec(QString("INSERT INTO Person (Typ_ID, Name, Tag, Monat, Jahr, zeit, Ort_ID, Ort_Name, "
                                       "Ort_Land, Ordner_ID) VALUES (1, 'Chart %1', 1, 2, 1990, '12:00:00', 11635, "
                                       "'München', 'Deutschland', 1)")
                                   .arg(i)));
        ASSERT_TRUE(q.exec("SELECT Name FROM Person ORDER BY id"));
        while (q.next()) namen << q.value(0).toString();
        q.finish();
        c.close();
    }
    QSqlDatabase::removeDatabase("vorher");
    QByteArray kaputt = content(file);
    kaputt.replace(0, 4096, QByteArray(4096, '\xff'));
    write(file, kaputt);

    ASSERT_TRUE(load());
    ASSERT_EQ(messages.count(), 2);
    EXPECT_TRUE(messages.messages().front().text.contains("Soll Morvalen die Datenbanken reparieren?"));
    EXPECT_TRUE(messages.last().text.contains("Die Datenbanken wurden repariert."))
        << messages.last().text.toStdString();
    EXPECT_EQ(content(file + ".defekt"), kaputt);
    QSqlQuery q(db::handle(db::DB_Horoskop));
    QStringList danach;
    ASSERT_TRUE(q.exec("SELECT Name FROM Person ORDER BY id"));
    while (q.next()) danach << q.value(0).toString();
    EXPECT_EQ(danach, namen);
}

// A horoscope file whose history table a disk has garbled opens as sound; the start-up's own read
// of the history meets the damage. The repair is offered as for a file that does not open: No
// ends the start-up and leaves the file, Yes repairs it and the start-up goes on. (Damaged index
// pages the start-up does not read: they are met in use.)
TEST_F(Startup, AHoroscopeDatabaseWhoseHistoryIsDamagedIsOfferedTheRepairAtStartUp) {
    for (const int antwort : {platform::vbNo, platform::vbYes}) {
        SCOPED_TRACE(antwort);
        useDataFolderSetting();
        copyShippedDatabases();
        const QString file = dataFolder() + "HOROS2.db";
        std::vector<int> wurzeln;
        {
            QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", "vorher");
            c.setDatabaseName(file);
            ASSERT_TRUE(c.open());
            QSqlQuery q(c);
            ASSERT_TRUE(q.exec("SELECT rootpage FROM sqlite_master WHERE name = 'History'"));
            while (q.next()) wurzeln.push_back(q.value(0).toInt());
            q.finish();
            c.close();
        }
        QSqlDatabase::removeDatabase("vorher");
        ASSERT_EQ(wurzeln.size(), 1u);
        QByteArray kaputt = content(file);
        for (int w : wurzeln) kaputt.replace((w - 1) * 4096, 4096, QByteArray(4096, '\xff'));
        write(file, kaputt);

        messages.clear();
        messages.answerNext(antwort);
        EXPECT_EQ(load(), antwort == platform::vbYes);
        ASSERT_GE(messages.count(), 1);
        const auto& frage = messages.messages().front();
        EXPECT_TRUE(frage.text.contains(file)) << frage.text.toStdString();
        EXPECT_TRUE(frage.text.contains("Soll Morvalen die Datenbanken reparieren?"));
        EXPECT_TRUE(frage.text.contains("database disk image is malformed"));
        EXPECT_EQ(frage.standard, platform::vbNo);
        if (antwort == platform::vbNo) {
            EXPECT_EQ(messages.count(), 1);
            EXPECT_FALSE(QFileInfo::exists(file + ".defekt"));
        } else {
            EXPECT_TRUE(QFileInfo::exists(file + ".defekt"));
            QSqlQuery q(db::handle(db::DB_Horoskop));
            ASSERT_TRUE(q.exec("PRAGMA quick_check"));
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toString(), "ok");
        }
        main.reset();
        db::closeAll();
        QFile::remove(file + ".defekt");
    }
}

// Printer colours a user set to black stay black through a repair at start-up: the one-time fill
// of the printer's scheme does not run again over them, whether the damaged file's header is
// readable or not.
TEST_F(Startup, ARepairAtStartUpKeepsPrinterColoursTheUserSetToBlack) {
    useDataFolderSetting();
    copyShippedDatabases();
    ASSERT_TRUE(load());
    const auto druckerfarben = [] {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        if (!q.exec("SELECT CAST(Farbe_Feuer AS INTEGER) || ':' || CAST(Farbe_Erde AS INTEGER) || ':' || "
                    "CAST(Farbe_Luft AS INTEGER) || ':' || CAST(Farbe_Wasser AS INTEGER) FROM C_Farbschema "
                    "WHERE Name = 'Drucker'") ||
            !q.next())
            return QString("<none>");
        return q.value(0).toString();
    };
    ASSERT_TRUE(QSqlQuery(db::handle(db::DB_Horoskop))
                    .exec("UPDATE C_Farbschema SET Farbe_Feuer = 0, Farbe_Erde = 0, Farbe_Luft = 0, Farbe_Wasser = 0 "
                          "WHERE Name = 'Drucker'"));
    ASSERT_EQ(druckerfarben(), "0:0:0:0");
    main.reset();
    db::closeAll();
    const QString file = dataFolder() + "HOROS2.db";
    const QByteArray heil = content(file);
    for (const int von : {100, 0}) {
        SCOPED_TRACE(von == 0 ? "the file header damaged too" : "page 1 behind the file header");
        messages.clear();
        QByteArray kaputt = heil;
        kaputt.replace(von, 4096 - von, QByteArray(4096 - von, '\xff'));
        write(file, kaputt);
        messages.answerNext(platform::vbYes);
        ASSERT_TRUE(load());
        ASSERT_EQ(messages.count(), 2);
        EXPECT_TRUE(messages.last().text.contains("Die Datenbanken wurden repariert."))
            << messages.last().text.toStdString();
        EXPECT_EQ(druckerfarben(), "0:0:0:0");
        // The second repair keeps the first one's rescue copy: the question and the report name
        // the copy it makes.
        const QString kopie = file + (von == 0 ? ".defekt2" : ".defekt");
        for (const auto& m : messages.messages()) EXPECT_TRUE(m.text.contains(kopie)) << m.text.toStdString();
        if (von != 0) {
            EXPECT_FALSE(messages.messages().front().text.contains(file + ".defekt2"));
        }
        EXPECT_EQ(content(kopie), kaputt);
        main.reset();
        db::closeAll();
    }
}

TEST_F(Startup, NotesOfAnOlderInstallationAreCopiedOnce) {
    platform::Paths::setProgramFolder(programFolder());
    QDir().mkpath(programFolder() + "data");
    for (const char* f : {"EP1.db", "ORTE2.db", "HOROS2.db"})
        QFile::copy(morvalen::testing::buildShareFolder() + "data/" + f, programFolder() + "data/" + f);
    write(programFolder() + "notes/N0000001.TXT", "alt 1");
    write(programFolder() + "notes/N0000002.TXT", "alt 2");
    write(dataFolder() + "Notes/N0000002.TXT", "neu 2");
    useDataFolderSetting();
    ASSERT_TRUE(load());
    EXPECT_EQ(content(dataFolder() + "Notes/N0000001.TXT"), "alt 1");
    EXPECT_EQ(content(dataFolder() + "Notes/N0000002.TXT"), "neu 2");
    EXPECT_EQ(SettingsStore::get("data", "notes_migrated"), "Yes");

    // Once recorded, the migration does not run again.
    main.reset();
    db::closeAll();
    write(programFolder() + "notes/N0000003.TXT", "alt 3");
    ASSERT_TRUE(load());
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + "Notes/N0000003.TXT"));

    // Any other value than "Yes" runs it.
    main.reset();
    db::closeAll();
    SettingsStore::set("data", "notes_migrated", "yes");
    ASSERT_TRUE(load());
    EXPECT_EQ(content(dataFolder() + "Notes/N0000003.TXT"), "alt 3");
}

TEST_F(Startup, MigrationCheckRunsUnlessMigrateIsExactlyN) {
    useDataFolderSetting();
    copyShippedDatabases();
    const struct {
        const char* migrate;
        bool runs;
    } cases[] = {{"N", false}, {"n", true}, {"", true}, {"Y", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.migrate);
        SettingsStore::set("application", "DB_version", "");
        SettingsStore::set("data", "migrate", c.migrate);
        ASSERT_TRUE(load());
        EXPECT_EQ(SettingsStore::get("application", "DB_version"), c.runs ? "2.6" : "");
        main.reset();
        db::closeAll();
    }
}

TEST_F(Startup, NewerHoroscopeDatabaseEndsTheStartUpNamingBothVersions) {
    useDataFolderSetting();
    copyShippedDatabases();
    exec("UPDATE Version SET version_minor = 11");
    horos().close();
    EXPECT_FALSE(load());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.contains("2.11"));
    EXPECT_TRUE(messages.last().text.contains("2.10"));
    EXPECT_TRUE(messages.last().text.contains(dataFolder() + "HOROS2.db"));
    for (const QString& c : {db::DB_Ephe, db::DB_Orte, db::DB_Horoskop}) EXPECT_FALSE(db::isOpen(c));
}

TEST_F(Startup, OlderDatabaseIsMigratedAndAFailingStepEndsTheStartUpAtItsLastGoodVersion) {
    useDataFolderSetting();
    copyShippedDatabases();
    exec("UPDATE Version SET version_minor = 5");
    // Step 2.5 -> 2.6 cannot find the sign table.
    exec("ALTER TABLE C_Tierkreiszeichen RENAME TO Zeichen_weg");
    horos().close();
    EXPECT_FALSE(load());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.contains("von Version 2.5 auf 2.6")) << messages.last().text.toStdString();
    EXPECT_TRUE(messages.last().text.contains("from version 2.5 to 2.6"));
    for (const QString& c : {db::DB_Ephe, db::DB_Orte, db::DB_Horoskop}) EXPECT_FALSE(db::isOpen(c));
    main.reset();

    exec("ALTER TABLE Zeichen_weg RENAME TO C_Tierkreiszeichen");
    horos().close();
    messages.clear();
    ASSERT_TRUE(load());
    EXPECT_EQ(messages.count(), 0);
    QSqlQuery q(db::handle(db::DB_Horoskop));
    ASSERT_TRUE(q.exec("SELECT Version_major || '.' || version_minor FROM Version") && q.next());
    EXPECT_EQ(q.value(0).toString(), "2.10");
}

// An older horoscope database with a damage no read of the start meets (a chart's name on its
// table's page other than in the index of names) is not migrated: the start-up says that it is
// damaged and offers the repair. On No it ends and the file stays byte for byte; on Yes the
// repaired file is migrated and the program starts.
TEST_F(Startup, ADamagedOlderDatabaseIsNotMigratedButOfferedTheRepair) {
    for (const int antwort : {platform::vbNo, platform::vbYes}) {
        SCOPED_TRACE(antwort);
        useDataFolderSetting();
        copyShippedDatabases();
        const QString file = dataFolder() + "HOROS2.db";
        exec("UPDATE Version SET version_minor = 5");
        exec("INSERT INTO Person (Typ_ID, Name) VALUES (1, 'Zeilenprobe')");
        horos().close();
        QSet<int> seiten;
        for (const QString& nr : morvalen::testing::rohAbfrage(file, "SELECT pageno FROM dbstat WHERE name = 'Person'"))
            seiten.insert(nr.toInt());
        QByteArray d = content(file);
        qsizetype wo = -1;
        for (qsizetype i = d.indexOf("Zeilenprobe"); i >= 0 && wo < 0; i = d.indexOf("Zeilenprobe", i + 1))
            if (seiten.contains(static_cast<int>(i / 4096) + 1)) wo = i;
        ASSERT_GE(wo, 0);
        d[wo] = 'Q';
        write(file, d);

        messages.clear();
        messages.answerNext(antwort);
        EXPECT_EQ(load(), antwort == platform::vbYes);
        ASSERT_GE(messages.count(), 1);
        const auto& frage = messages.messages().front();
        EXPECT_TRUE(frage.text.contains(file + " ist beschädigt")) << frage.text.toStdString();
        EXPECT_TRUE(frage.text.contains("Soll Morvalen die Datenbanken reparieren"));
        EXPECT_TRUE(frage.text.contains("„Datei > Datenbank reparieren“"));
        EXPECT_EQ(frage.standard, platform::vbNo);
        if (antwort == platform::vbNo) {
            EXPECT_EQ(messages.count(), 1);
            for (const QString& c : {db::DB_Ephe, db::DB_Orte, db::DB_Horoskop}) EXPECT_FALSE(db::isOpen(c));
            EXPECT_TRUE(content(file) == d);
        } else {
            EXPECT_TRUE(QFileInfo::exists(file + ".defekt"));
            QSqlQuery q(db::handle(db::DB_Horoskop));
            ASSERT_TRUE(q.exec("SELECT Version_major || '.' || version_minor FROM Version") && q.next());
            EXPECT_EQ(q.value(0).toString(), "2.10");
        }
        main.reset();
        db::closeAll();
        QFile::remove(file + ".defekt");
    }
}

TEST_F(Startup, NewerHoroscopeDatabaseIsRefusedUntouchedNamingBothVersions) {
    useDataFolderSetting();
    copyShippedDatabases();
    const struct {
        int major, minor;
        const char* migrate;
        const char* version;
    } cases[] = {{2, 99, "Y", "2.99"}, {3, 0, "Y", "3.0"}, {2, 11, "N", "2.11"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        exec(QString("UPDATE Version SET Version_major = %1, version_minor = %2").arg(c.major).arg(c.minor));
        horos().close();
        SettingsStore::set("data", "migrate", c.migrate);
        SettingsStore::set("application", "DB_version", "");
        const QByteArray vorher = content(dataFolder() + "HOROS2.db");
        messages.clear();
        EXPECT_FALSE(load());
        ASSERT_EQ(messages.count(), 1);
        const QString text = messages.last().text;
        for (const QString& teil : {QString(c.version), QString("2.10"), dataFolder() + "HOROS2.db",
                                    QString("neueren Ausgabe"), QString("newer release")})
            EXPECT_TRUE(text.contains(teil)) << teil.toStdString() << " in " << text.toStdString();
        EXPECT_EQ(content(dataFolder() + "HOROS2.db"), vorher);
        EXPECT_EQ(SettingsStore::get("application", "DB_version"), "");
        for (const QString& conn : {db::DB_Ephe, db::DB_Orte, db::DB_Horoskop}) EXPECT_FALSE(db::isOpen(conn));
    }
}

TEST_F(Startup, ReadOnlyDataFolderOrDatabaseEndsTheStartUpNamingIt) {
    useDataFolderSetting();
    copyShippedDatabases();
    const QFileDevice::Permissions lesen = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const struct {
        QString path;
        QFileDevice::Permissions nurLesen;
        const char* deutsch;
        const char* english;
    } cases[] = {
        {dataFolder(), lesen | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther, "Der Datenordner",
         "The data folder"},
        {dataFolder() + "HOROS2.db", lesen, "Die Datenbank", "The database"},
        {dataFolder() + "ORTE2.db", lesen, "Die Datenbank", "The database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QFileDevice::Permissions vorher = QFile::permissions(c.path);
        ASSERT_TRUE(QFile::setPermissions(c.path, c.nurLesen));
        messages.clear();
        EXPECT_FALSE(load());
        QFile::setPermissions(c.path, vorher);
        ASSERT_EQ(messages.count(), 1);
        const QString text = messages.last().text;
        EXPECT_TRUE(text.contains(c.path + " ist schreibgeschützt")) << text.toStdString();
        EXPECT_TRUE(text.contains(c.path + " is read-only")) << text.toStdString();
        EXPECT_TRUE(text.contains(c.deutsch) && text.contains(c.english));
        for (const QString& conn : {db::DB_Ephe, db::DB_Orte, db::DB_Horoskop}) EXPECT_FALSE(db::isOpen(conn));
    }
    // Writable again: the start goes on.
    messages.clear();
    EXPECT_TRUE(load());
    EXPECT_EQ(messages.count(), 0);
}

// Takes from this thread the power to write past a file's permissions (which the super-user
// has) for as long as it lives, and gives it back: so the permissions decide, as for any user.
class Ohne_Schreibmacht {
public:
    Ohne_Schreibmacht() {
        if (syscall(SYS_capget, &kopf_, vorher_) != 0) return;
        __user_cap_data_struct ohne[2] = {vorher_[0], vorher_[1]};
        ohne[CAP_DAC_OVERRIDE / 32].effective &= ~(1u << (CAP_DAC_OVERRIDE % 32));
        ok_ = syscall(SYS_capset, &kopf_, ohne) == 0;
    }
    ~Ohne_Schreibmacht() {
        if (ok_) syscall(SYS_capset, &kopf_, vorher_);
    }
    Ohne_Schreibmacht(const Ohne_Schreibmacht&) = delete;
    Ohne_Schreibmacht& operator=(const Ohne_Schreibmacht&) = delete;
    bool ok() const { return ok_; }

private:
    __user_cap_header_struct kopf_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct vorher_[2]{};
    bool ok_ = false;
};

// A data folder Morvalen cannot write to ends the start-up with the reason and the way out, in
// the language the horoscope file names (both where none is chosen yet), and nothing is made
// there. A folder without write permission is found before anything else; a folder whose
// permissions look writable but whose system refuses a new file (here: another user's folder,
// for a super-user without the power to write past permissions) fails at the lock file.
TEST_F(Startup, ADataFolderMorvalenCannotWriteToEndsTheStartUpWithTheReasonAndTheWayOut) {
    useDataFolderSetting();
    copyShippedDatabases();
    const QString folder = dataFolder();
    const QFileDevice::Permissions vorher = QFile::permissions(folder);
    enum Sprachen { Deutsch, Englisch, Beide };
    const struct {
        const char* was;
        bool sperrdatei;  // the folder looks writable; the lock file is refused
        float sprache;    // the stored language; 0: none stored
        Sprachen erwartet;
    } faelle[] = {
        {"no write permission, none chosen yet", false, 0, Beide},
        {"no write permission, German", false, 1, Deutsch},
        {"no write permission, English", false, 2, Englisch},
        {"another user's folder, English", true, 2, Englisch},
        {"another user's folder, none chosen yet", true, 0, Beide},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        messages.clear();
        if (f.sprache > 0)
            setLanguageRow(f.sprache);
        else
            exec(QStringLiteral("DELETE FROM C_Common_Parameter WHERE Parameter_ID = 36"));
        horos().close();
        std::unique_ptr<Ohne_Schreibmacht> ohne;
        if (f.sperrdatei) {
            // Only the super-user hands a folder to another user; for any other user the system
            // answers as the permissions say, and the folder check above finds what this case makes.
            if (::geteuid() != 0) {
                std::cout << "  not made here (" << f.was << "): only the super-user hands a folder to another user\n";
                continue;
            }
            ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
            ohne = std::make_unique<Ohne_Schreibmacht>();
            ASSERT_TRUE(ohne->ok());
        } else {
            ASSERT_TRUE(QFile::setPermissions(
                folder, vorher & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther)));
        }
        const bool geladen = load();
        main.reset();
        ohne.reset();
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), ::geteuid(), ::getegid()), 0);
        QFile::setPermissions(folder, vorher);
        EXPECT_FALSE(geladen);
        EXPECT_FALSE(QFileInfo::exists(folder + "morvalen.lock"));
        for (const QString& conn : {db::DB_Ephe, db::DB_Orte, db::DB_Horoskop}) EXPECT_FALSE(db::isOpen(conn));
        ASSERT_EQ(messages.count(), 1);
        const QString text = messages.last().text;
        const QString de = f.sperrdatei ? "Die Sperrdatei im Datenordner " + folder + " kann nicht angelegt werden."
                                        : "Der Datenordner " + folder + " ist schreibgeschützt";
        const QString en = f.sperrdatei ? "The lock file in the data folder " + folder + " cannot be created."
                                        : "The data folder " + folder + " is read-only";
        const QString datei = SettingsStore::fileName();
        EXPECT_EQ(text.contains(de), f.erwartet != Englisch) << text.toStdString();
        EXPECT_EQ(text.contains("Grund: Sie haben in diesem Ordner kein Schreibrecht.\nGeben Sie sich dort "
                                "Schreibrecht, oder tragen Sie in der Einstellung „database_path“ (Gruppe „data“ der "
                                "Datei " +
                                datei + ") einen anderen Datenordner ein.\nMorvalen wird beendet."),
                  f.erwartet != Englisch)
            << text.toStdString();
        EXPECT_EQ(text.contains(en), f.erwartet != Deutsch) << text.toStdString();
        EXPECT_EQ(text.contains("Reason: you have no permission to write in this folder.\nGive yourself write "
                                "permission there, or enter another data folder in the setting \"database_path\" "
                                "(group \"data\" of the file " +
                                datei + ").\nMorvalen ends."),
                  f.erwartet != Deutsch)
            << text.toStdString();
    }
    // Writable again: the start goes on.
    messages.clear();
    EXPECT_TRUE(load());
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Startup, NoObjbackFollowsTheSettingAndIsResetOtherwise) {
    useDataFolderSetting();
    const struct {
        const char* value;
        bool expected;
    } cases[] = {{"J", true}, {"Y", true}, {"y", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        No_Objback = !c.expected;
        SettingsStore::set("application", "no_objback", c.value);
        ASSERT_TRUE(load());
        EXPECT_EQ(No_Objback, c.expected);
        main.reset();
        db::closeAll();
    }
    No_Objback = false;
}

// The month names follow the program's language, not the PC's locale.
TEST_F(Startup, MonthStringsFollowTheProgramsLanguage) {
    const struct {
        const char* locale;
        float sprache;
        int month;
        const char* name;
        const char* kurz;
    } cases[] = {{"de_DE", 1, 3, "März", "Mär"},    {"C", 1, 12, "Dezember", "Dez"}, {"en_US", 1, 1, "Januar", "Jan"},
                 {"en_US", 2, 1, "January", "Jan"}, {"de_DE", 2, 5, "May", "May"},   {"de_DE", 2, 3, "March", "Mar"}};
    useDataFolderSetting();
    ASSERT_TRUE(load());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        SCOPED_TRACE(c.sprache);
        setLocale(c.locale);
        Config_Parameter.PSingle(Par_Sprache, c.sprache);
        Energie_Grafik_offen = 1;
        Global::Init_Month_Strings();
        EXPECT_EQ(Month_Strings[c.month][1], QString::fromUtf8(c.name));
        EXPECT_EQ(Month_Strings[c.month][2], QString::fromUtf8(c.kurz));
        EXPECT_EQ(Month_Strings[c.month][3], QString::number(c.month));
        EXPECT_EQ(Energie_Grafik_offen, 0);
        // The switch of language sets the main window's texts anew, the month names with them.
        Config_Parameter.PSingle(Par_Sprache, c.sprache == 2 ? 1 : 2);
        main->Init_Language();
        EXPECT_EQ(Month_Strings[c.month][1], QLocale(c.sprache == 2 ? QLocale::German : QLocale::English)
                                                 .standaloneMonthName(c.month, QLocale::LongFormat));
    }
}

TEST_F(Startup, AfterLoadNoChartCommandIsEnabledAndTheStatusIsEmpty) {
    useDataFolderSetting();
    ASSERT_TRUE(load());
    for (const char* n : {"Men_Druck_Grafik", "Men_Extra_Aspektfinder", "Men_Extra_Geo", "Men_Extra_Korrektur",
                          "Men_Extra_Detail", "Men_Texte_Interpr"})
        EXPECT_FALSE(main->action(n)->isEnabled()) << n;
    for (const char* n : {"TB_Com_Print", "TB_Com_Geo", "TB_Com_IntrText", "TB_Com_Halbsumme"})
        EXPECT_FALSE(main->button(n)->isEnabled()) << n;
    EXPECT_TRUE(main->Infotext().isEmpty());
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 0);
}

TEST(StartCommandLine, OnlyExactlyUOrUpperUIsTheUninstall) {
    const struct {
        const char* line;
        bool uninstall;
    } cases[] = {{"u", true},   {"U", true}, {"-u", false},       {"uu", false},
                 {"u ", false}, {"", false}, {"uninstall", false}};
    for (const auto& c : cases) EXPECT_EQ(shell::Ist_Uninstall(c.line), c.uninstall) << c.line;
}

// The start screen stays one second, and a coarse timer would make that anything from 950 to
// 1,050 ms. Showing a start screen paints it at once; that drawing (the first use of the fonts
// among it) belongs to its second, so the second is already running at the first paint.
TEST_F(Startup, TheStartScreenStaysOneSecondOnAPreciseTimer) {
    auto* start = new shell::A_Startform;
    struct Erster_Anstrich : QObject {
        const QTimer* timer = nullptr;
        int anstriche = 0;
        bool sekundeLief = false;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint && anstriche++ == 0) sekundeLief = timer->isActive();
            return false;
        }
    } anstrich;
    anstrich.timer = start->Timer1();
    start->installEventFilter(&anstrich);
    ASSERT_TRUE(start->Form_Load(QString()));
    EXPECT_TRUE(start->isVisible());
    if (anstrich.anstriche == 0) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return anstrich.anstriche > 0; }, 5000));
    }
    EXPECT_TRUE(anstrich.sekundeLief) << "the start screen was drawn before its second began";
    start->removeEventFilter(&anstrich);
    const QTimer* t = start->Timer1();
    EXPECT_TRUE(t->isActive());
    EXPECT_TRUE(t->isSingleShot());
    EXPECT_EQ(t->interval(), 1000);
    EXPECT_EQ(t->timerType(), Qt::PreciseTimer);
    start->Timer1()->stop();
    delete start;
}

class Uninstall : public Startup {};

TEST_F(Uninstall, CommandLineUShowsNoWindowAndNoKeepsDataAndSettings) {
    useDataFolderSetting();
    copyShippedDatabases();
    messages.answerNext(platform::vbNo);
    auto* start = new shell::A_Startform;
    EXPECT_FALSE(start->Form_Load("u"));
    EXPECT_FALSE(start->isVisible());
    EXPECT_FALSE(start->Timer1()->isActive());
    delete start;
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, "Uninstall");
    EXPECT_EQ(messages.last().text, QString::fromUtf8("Alle Horoskopdaten löschen / delete all horoscope data?"));
    EXPECT_TRUE(SettingsStore::contains("data", "database_path"));
    EXPECT_TRUE(QFileInfo::exists(dataFolder() + "HOROS2.db"));
}

// Enter at the uninstall's question, in the real message box, answers "Nein": nothing is deleted.
TEST_F(Uninstall, EnterAtTheQuestionDeletesNothing) {
    useDataFolderSetting();
    copyShippedDatabases();
    platform::MessageBoxService kasten;
    platform::setMessageService(&kasten);
    ASSERT_TRUE(shell::Qt_Sprache(false));
    QString titel, standard;
    QTimer blick;
    QObject::connect(&blick, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !titel.isEmpty()) return;
        titel = box->windowTitle();
        standard = box->defaultButton() ? box->defaultButton()->text().remove(QLatin1Char('&')) : QString();
        QTest::keyClick(box, Qt::Key_Return);
    });
    blick.start(10);
    shell::Uninstall_Data();
    blick.stop();
    platform::setMessageService(&messages);
    shell::Qt_Sprache(true);
    EXPECT_EQ(titel, "Uninstall");
    EXPECT_EQ(standard, "Nein");
    for (const char* f : {"EP1.db", "ORTE2.db", "HOROS2.db"}) EXPECT_TRUE(QFileInfo::exists(dataFolder() + f)) << f;
    EXPECT_TRUE(SettingsStore::contains("data", "database_path"));
}

TEST_F(Uninstall, YesDeletesOnlyTheProgramsOwnFiles) {
    useDataFolderSetting();
    copyShippedDatabases();
    for (const char* f : {"LUZ.DAT", "Error.trc", "Notes/N0000012.TXT", "Notes/N12345678.TXT", "horos2old.db",
                          "orte2old.db", "Horoskop.txt", "HOROS2.db.defekt", "HOROS2.db.defekt2", "ORTE2.db.defekt3"}) {
        QDir().mkpath(dataFolder() + "Notes");
        QFile w(dataFolder() + f);
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    }
    messages.answerNext(platform::vbYes);
    shell::Uninstall_Data();
    for (const char* f : {"EP1.db", "ORTE2.db", "HOROS2.db", "LUZ.DAT", "Error.trc", "horos2old.db", "orte2old.db",
                          "Horoskop.txt", "HOROS2.db.defekt", "HOROS2.db.defekt2", "ORTE2.db.defekt3"})
        EXPECT_FALSE(QFileInfo::exists(dataFolder() + f)) << f;
    EXPECT_FALSE(QFileInfo::exists(dataFolder()));
    EXPECT_TRUE(settingsKeys().isEmpty());
}

TEST_F(Uninstall, WhileAnotherMorvalenHoldsTheFolderNothingIsDeletedAndTheHolderIsNamed) {
    useDataFolderSetting();
    copyShippedDatabases();
    QLockFile laeuft(dataFolder() + "morvalen.lock");
    ASSERT_TRUE(laeuft.tryLock(0));
    shell::Uninstall_Data();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, "Uninstall");
    const QString pid = QString::number(QCoreApplication::applicationPid());
    EXPECT_TRUE(
        messages.last().text.contains("Morvalen läuft noch mit dem Datenordner " + dataFolder() + " (Prozess " + pid))
        << messages.last().text.toStdString();
    EXPECT_TRUE(messages.last().text.contains("Morvalen is still running on the data folder " + dataFolder() +
                                              " (process " + pid));
    for (const char* f : {"EP1.db", "ORTE2.db", "HOROS2.db", "morvalen.lock"})
        EXPECT_TRUE(QFileInfo::exists(dataFolder() + f)) << f;
    EXPECT_TRUE(SettingsStore::contains("data", "database_path"));

    // Once it has ended, the data go; a lock a crashed run left behind goes with them.
    laeuft.unlock();
    write(dataFolder() + "morvalen.lock", "");
    messages.clear();
    messages.answerNext(platform::vbYes);
    shell::Uninstall_Data();
    EXPECT_EQ(messages.count(), 1);
    EXPECT_FALSE(QFileInfo::exists(dataFolder()));
}

TEST_F(Uninstall, FilesOfTheUsersOwnStayAndKeepTheirFolders) {
    useDataFolderSetting();
    copyShippedDatabases();
    QDir().mkpath(dataFolder() + "Notes");
    for (const char* f : {"Meine Liste.txt", "Notes/N0000012.TXT", "Notes/privat.txt"}) {
        QFile w(dataFolder() + f);
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    }
    messages.answerNext(platform::vbYes);
    shell::Uninstall_Data();
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + "HOROS2.db"));
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + "Notes/N0000012.TXT"));
    EXPECT_TRUE(QFileInfo::exists(dataFolder() + "Meine Liste.txt"));
    EXPECT_TRUE(QFileInfo::exists(dataFolder() + "Notes/privat.txt"));
}

// The notes of deleted charts, set aside in the notes folder, are horoscope data like the charts'
// own notes: they go, files of the user's own that look alike stay.
TEST_F(Uninstall, TheNotesOfDeletedChartsSetAsideGoWithTheOthers) {
    useDataFolderSetting();
    copyShippedDatabases();
    QDir().mkpath(dataFolder() + "Notes");
    const struct {
        const char* datei;
        bool bleibt;
    } faelle[] = {
        {"Notes/N0000012 gelöscht (Anna Müller).TXT", false},
        {"Notes/N0000012 gelöscht (Anna Müller) 2.TXT", false},
        {"Notes/N0000013 gelöscht.TXT", false},
        {"Notes/N12 gelöscht (Anna).TXT", true},
        {"Notes/N0000012 gelöscht (Anna).txt.bak", true},
        {"Notes/Anna gelöscht.TXT", true},
    };
    for (const auto& f : faelle) {
        QFile w(dataFolder() + QString::fromUtf8(f.datei));
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    }
    messages.answerNext(platform::vbYes);
    shell::Uninstall_Data();
    for (const auto& f : faelle)
        EXPECT_EQ(QFileInfo::exists(dataFolder() + QString::fromUtf8(f.datei)), f.bleibt) << f.datei;
}

}  // namespace
