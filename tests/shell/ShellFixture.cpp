/*
 * Puts each shell test into a private environment and takes it down again. SetUp redirects the XDG
 * data home and resets the program's globals, the helpers prepare rows over a separate SQLite
 * connection, and `load` or `starten` then brings up the main window. Rows and settings must be in
 * place before that start, and TearDown releases the window before the databases beneath it. The
 * EXPECT checks in the helpers record a failure but let the test run on.
 */
#include "ShellFixture.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSqlError>
#include <QTest>
#include <QTimer>
#include <QVariant>

#include "config/clCParameter.h"
#include "dbcore/Db.h"
#include "horoscope/clHoroskop.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "shell/A_Startform.h"
#include "shell/Global.h"
#include "shell/Help.h"
#include "shell/Notizen.h"
#include "wheel/Grafik.h"

namespace morvalen::testing {

namespace {
const QString kConn = QStringLiteral("shell_fixture");
}

void ShellTest::SetUp() {
    MorvalenTest::SetUp();
    useShippedProgramFolder();
    hadXdg_ = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    // qgetenv gives an empty value both for an unset and for an empty variable, so hadXdg_ keeps
    // the two apart for the restore in TearDown.
    oldXdg_ = qgetenv("XDG_DATA_HOME");
    QDir().mkpath(xdgHome());
    qputenv("XDG_DATA_HOME", xdgHome().toUtf8());
    // Reports success without opening anything, so no test starts an outside application.
    shell::Set_Dateioeffner([](const QUrl&) { return true; });
    // These globals outlive a single test; without the reset, the chart of one test would show up
    // in the next.
    Reset_Horoskop_akt();
    Letztes_Radix_ID = 0;
    Letztes_Radix_Text.clear();
    Trace_aktiv = false;
}

void ShellTest::TearDown() {
    main.reset();
    Help::Close();
    db::closeAll();
    if (QSqlDatabase::contains(kConn)) {
        // `false` fetches the connection without opening it. The temporary handle is gone by the
        // end of the statement, as removeDatabase needs no handle still in use.
        QSqlDatabase::database(kConn, false).close();
        QSqlDatabase::removeDatabase(kConn);
    }
    COMMON::Close_Trace();
    Trace_aktiv = false;
    Notizen_Verzeichnis.clear();
    shell::Set_Dateioeffner(nullptr);
    Config_Parameter.Unload();
    if (hadXdg_)
        qputenv("XDG_DATA_HOME", oldXdg_);
    else
        qunsetenv("XDG_DATA_HOME");
    MorvalenTest::TearDown();
}

void ShellTest::useDataFolderSetting() {
    platform::SettingsStore::set(QStringLiteral("data"), QStringLiteral("database_path"), dataFolder());
}

bool ShellTest::load() {
    // Stored before the load step runs, so that TearDown also destroys a window whose load failed.
    main = std::make_unique<shell::Morvalen_Main>();
    return main->MDIForm_Load();
}

void ShellTest::copyShippedDatabases() {
    for (const char* f : {"EP1.db", "ORTE2.db", "HOROS2.db"}) copyShippedData(QString::fromLatin1(f));
}

QSqlDatabase ShellTest::horos() {
    // SQLite creates a missing file on open, so copy the databases first, or the statements meet a
    // database without tables.
    if (!QSqlDatabase::contains(kConn)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConn);
        db.setDatabaseName(dataFolder() + QStringLiteral("HOROS2.db"));
    }
    QSqlDatabase db = QSqlDatabase::database(kConn, false);
    // After `horos().close()` the connection stays registered, and the next call opens it again
    // here.
    if (!db.isOpen()) {
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    }
    return db;
}

void ShellTest::exec(const QString& sql) {
    QSqlQuery q(horos());
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

long ShellTest::addHoroskop(const QString& name, long typId, long ordner) {
    QSqlQuery q(horos());
    q.prepare(
        // A place of the shipped places database, so that the chart loads.
        QStringLiteral("INSERT INTO Person (Typ_ID, Name, Tag, Monat, Jahr, zeit, Ort_Name, Ort_Land, Ordner_ID) "
                       "VALUES (?, ?, 1, 1, 2000, '12:00:00', 'Wien', 'Österreich', ?)"));
    // Bound in column order, Typ_ID before Name, although the parameters take the name first. The
    // cast is needed because QVariant has no constructor for plain long.
    q.addBindValue(static_cast<qlonglong>(typId));
    q.addBindValue(name);
    q.addBindValue(static_cast<qlonglong>(ordner));
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    return static_cast<long>(q.lastInsertId().toLongLong());
}

void ShellTest::addRef(long from, long to) {
    QSqlQuery q(horos());
    q.prepare(QStringLiteral("INSERT INTO Person_Ref (Person_from, Person_to) VALUES (?, ?)"));
    q.addBindValue(static_cast<qlonglong>(from));
    q.addBindValue(static_cast<qlonglong>(to));
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

void ShellTest::setLanguageRow(float value) {
    QSqlQuery q(horos());
    q.prepare(
        QStringLiteral("INSERT OR REPLACE INTO C_Common_Parameter (Parameter_ID, Parameter_Value_N) "
                       "VALUES (36, ?)"));
    q.addBindValue(value);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

long ShellTest::kindId(const QString& code) {
    QSqlQuery q(horos());
    q.prepare(QStringLiteral("SELECT id FROM C_Horoskop_Arten_Def WHERE Name_kurz = ?"));
    q.addBindValue(code);
    // An unknown code fails the check and the method then returns 0.
    EXPECT_TRUE(q.exec() && q.next()) << code.toStdString();
    return static_cast<long>(q.value(0).toLongLong());
}

QString ShellTest::readFile(const QString& path) const {
    QFile f(path);
    // An unreadable file and an empty one both give an empty string.
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

QString ShellTest::cancelModalDialog(const std::function<void()>& open) {
    // Dialogs may let events run while they open: wait until one is the visible modal window.
    QString shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible()) return;
        poll.stop();
        shown = dlg->objectName() + QLatin1Char('/') + QString::fromLatin1(dlg->metaObject()->className());
        dlg->reject();
    });
    poll.start(20);
    // Usually blocks in the dialog's own event loop, where the timer keeps firing every 20 ms
    // until it rejects the dialog. Only the first dialog is cancelled, since the timer stops
    // there.
    open();
    poll.stop();
    return shown;
}

void ShellDataTest::SetUp() {
    ShellTest::SetUp();
    useDataFolderSetting();
    copyShippedDatabases();
}

void ShellDataTest::loadWithLanguage(float value) {
    setLanguageRow(value);
    // Releases the test's handle on the file before the program opens the database itself.
    horos().close();
    ASSERT_TRUE(load());
}

shell::Morvalen_Main* ShellDataTest::starten(bool aufAnzeigeWarten) {
    auto* start = new shell::A_Startform;
    EXPECT_TRUE(start->Form_Load(QString()));
    start->Timer1()->start(0);
    QPointer<shell::A_Startform> s(start);
    // Waits up to 500 times 10 ms, about 5 seconds. The QPointer turns null if the start screen is
    // deleted meanwhile; the window then comes from instance(), and the result may be null.
    for (int i = 0; i < 500 && s && !s->Hauptfenster(); ++i) QTest::qWait(10);
    shell::Morvalen_Main* m = s ? s->Hauptfenster() : shell::Morvalen_Main::instance();
    if (m && aufAnzeigeWarten) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m));
    }
    QTest::qWait(aufAnzeigeWarten ? 50 : 20);
    return m;
}

void ShellDataTest::chartZeigen(shell::Morvalen_Main& m, long id) {
    wheel::Grafik::Unload();
    Horoskop_akt.Load_Horoskop(id);
    // An ASSERT leaves only this helper, so the calling test continues after a failure.
    ASSERT_EQ(Horoskop_akt.id(), id);
    wheel::Grafik::Show(m.mdiArea());
    ASSERT_NE(wheel::Grafik::instance(), nullptr);
}

}  // namespace morvalen::testing
