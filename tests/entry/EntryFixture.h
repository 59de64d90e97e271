#pragma once
// Fixture of the entry-dialog tests: a fresh copy of the shipped horoscope database, a places
// database (a small one built from the shipped schema, or a copy of the shipped one), German
// unless a test switches, the catalogues and Horoskop_akt as after start-up, and recorders for
// the status bar and the help.
//
// The dialogs are modal: a test arranges with onDialog<T>() what to do once the dialog shows and
// then opens it; the arranged step must close it.
#include <sqlite3.h>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <memory>

#include "TestEnv.h"
#include "config/clCAspekte.h"
#include "config/clCHausersystem.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "dbcore/Db.h"
#include "entry/EntryHooks.h"
#include "horoscope/clHoroskop.h"

namespace morvalen::testing {

// Ids of the small places database.
namespace Orte {
enum : qint32 {
    BadAibling = 1,
    BadEms = 2,
    BadToelz = 3,
    Berlin = 4,
    Bonn = 5,
    Muenchen = 6,
    NeustadtDe = 7,
    Wien = 10,
    NeustadtAt = 11,
    Salzburg = 12,
    Graz = 13,
    Vaduz = 20,
    Zuerich = 21,
    Sydney = 30,
    Einsam = 40,
    Ohnezone = 41,
};
}
namespace Laender {
enum : qint32 {
    Oesterreich = 1,
    Deutschland = 2,
    Schweiz = 3,
    Liechtenstein = 4,
    Australien = 5,
    Leerland = 6,
    Insel = 7
};
}

class EntryTest : public MorvalenTest {
protected:
    void SetUp() override {
        MorvalenTest::SetUp();
        resetGlobals();
        QString err;
        ASSERT_TRUE(db::open(db::DB_Horoskop, copyShippedData(QStringLiteral("HOROS2.db")), &err)) << err.toStdString();
        setEnglish(false);
        entry::hooks().Write_Infotext = [this](const QString& t) { status << t; };
        entry::hooks().Show_Help_Keyword = [this](const QString& k) { help << k; };
    }
    void TearDown() override {
        pollers_.reset();  // a step arranged for a dialog that never showed must not catch the next test's
        entry::hooks() = entry::Hooks();
        resetGlobals();
        db::closeAll();
        MorvalenTest::TearDown();
    }

    static void resetGlobals() {
        Config_Planeten.Unload();
        Config_Hausersystem.Unload();
        Config_Aspekte.Unload();
        Config_Horoskopart.Unload();
        Config_Parameter.Unload();
        Reset_Horoskop_akt();
    }

    void setEnglish(bool en) { Config_Parameter.PSingle(Par_Sprache, en ? 2.0f : 1.0f); }

    // The small places database: the countries, zones and places the tests name, and summer-time
    // periods of 1985 for Deutschland and Schweiz (Liechtenstein takes those of Schweiz; Insel
    // refers to Leerland, which has none).
    void useFixturePlaces() {
        const QString path = tempPath(QStringLiteral("ORTE2.db"));
        QFile::remove(path);
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
        QFile schema(sourceFolder() + QStringLiteral("data/orte2/schema.sql"));
        ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
        sqlite(h, schema.readAll());
        sqlite(h,
               "INSERT INTO Zeitzone VALUES (1, 'WEZ (GMT)', 0), (2, 'MEZ (GMT+1)', 1), (3, 'OEZ (GMT+2)', 2),"
               " (4, 'AEST (GMT+10)', 10);"
               "INSERT INTO Land VALUES (1, 'Österreich', 2, 'AT'), (2, 'Deutschland', 2, 'DE'),"
               " (3, 'Schweiz', 2, 'CH'), (4, 'Liechtenstein', 2, 'LI'), (5, 'Australien', 4, 'AU'),"
               " (6, 'Leerland', 1, 'LL'), (7, 'Insel', 1, 'IS');"
               "INSERT INTO Ort VALUES"
               " (1, 'Bad Aibling', 'Bayern', 2, 2, -12.01, 47.86, 9),"
               " (2, 'Bad Ems', 'Rheinland-Pfalz', 2, 2, -7.71, 50.33, 9),"
               " (3, 'Bad Tölz', 'Bayern', 2, 2, -11.56, 47.76, 9),"
               " (4, 'Berlin', 'Berlin', 2, 2, -13.41, 52.52, 1),"
               " (5, 'Bonn', 'Nordrhein-Westfalen', 2, 2, -7.10, 50.73, 3),"
               " (6, 'München', 'Bayern', 2, 2, -11.5755, 48.1374, 2),"
               " (7, 'Neustadt', 'Hessen', 2, 2, -9.1, 50.2, 10),"
               " (10, 'Wien', 'Wien', 1, 2, -16.37, 48.21, 1),"
               " (11, 'Neustadt', 'Steiermark', 1, 2, -15.5, 47.1, 10),"
               " (12, 'Salzburg', 'Salzburg', 1, 2, -13.04, 47.8, 4),"
               " (13, 'Graz', NULL, 1, 2, -15.44, 47.07, 4),"
               " (20, 'Vaduz', NULL, 4, 2, -9.52, 47.14, 6),"
               " (21, 'Zürich', 'Zürich', 3, 2, -8.54, 47.37, 2),"
               " (30, 'Sydney', 'New South Wales', 5, 4, -151.2, -33.8667, 1),"
               " (40, 'Einsam', 'Nirgends', 7, 1, 10.0, 60.0, 10),"
               " (41, 'Ohnezone', 'Nirgends', 7, 99, 10.0, 60.0, 10);"
               "INSERT INTO Sommerzeit (Land_ID, Datum_von, Datum_bis, Verschiebung, Übernahme) VALUES"
               " (2, '1985-03-31T02:00:00', '1985-09-29T03:00:00', 1, NULL),"
               " (3, '1985-03-31T02:00:00', '1985-09-29T03:00:00', 1, NULL),"
               " (4, '1890-01-01T00:00:00', '2100-12-31T23:59:59', 0, 3),"
               " (7, '1890-01-01T00:00:00', '2100-12-31T23:59:59', 0, 6);");
        sqlite3_close(h);
        QString err;
        ASSERT_TRUE(db::open(db::DB_Orte, path, &err)) << err.toStdString();
    }

    void useShippedPlaces() {
        QString err;
        ASSERT_TRUE(db::open(db::DB_Orte, copyShippedData(QStringLiteral("ORTE2.db")), &err)) << err.toStdString();
    }

    static void sqlite(sqlite3* h, const QByteArray& sql) {
        char* err = nullptr;
        ASSERT_EQ(sqlite3_exec(h, sql.constData(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    }

    static void exec(const QString& connection, const QString& sql, const QVariantList& binds = {}) {
        QSqlQuery q(db::handle(connection));
        ASSERT_TRUE(q.prepare(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        for (const QVariant& v : binds) q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    static QVariant scalar(const QString& connection, const QString& sql, const QVariantList& binds = {}) {
        QSqlQuery q(db::handle(connection));
        if (!q.prepare(sql)) return QVariant();
        for (const QVariant& v : binds) q.addBindValue(v);
        if (!q.exec() || !q.next()) return QVariant();
        return q.value(0);
    }

    // Runs step on the next modal dialog of type T once it shows (also inside a dialog opened from
    // another one). Returns a flag that tells whether it ran.
    template <class T>
    std::shared_ptr<bool> onDialog(std::function<void(T&)> step) {
        auto ran = std::make_shared<bool>(false);
        if (!pollers_) pollers_ = std::make_unique<QObject>();
        auto* timer = new QTimer(pollers_.get());
        auto tries = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, [timer, tries, ran, step] {
            auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
            if (w && w->isVisible()) {
                timer->stop();
                timer->deleteLater();
                *ran = true;
                w->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(w, 1000));
                step(*w);
            } else if (++*tries > 400) {
                timer->stop();
                timer->deleteLater();
            }
        });
        timer->start(5);
        return ran;
    }

    template <class W>
    static W* child(QWidget& parent, const char* name) {
        W* w = parent.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Leaves a field for another one as the Tab key does, with the focus events a user causes.
    static void leave(QWidget* from, QWidget* to) {
        from->setFocus(Qt::TabFocusReason);
        to->setFocus(Qt::TabFocusReason);
    }

    QStringList status;
    QStringList help;

private:
    std::unique_ptr<QObject> pollers_;
};

}  // namespace morvalen::testing

// Readable QString values in failure reports.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE
