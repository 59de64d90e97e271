#pragma once
// Fixture of the storage tests: fresh copies of the shipped horoscope, places and ephemeris
// databases opened under their connection names, Chiron from the shipped table, no Luzifer file,
// no pointer function, catalogues and the current chart reset before and after.
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <initializer_list>

#include "Kartenstart.h"
#include "Katalog.h"
#include "TestEnv.h"
#include "TestSql.h"
#include "astro/Sonderpunkte.h"
#include "config/clCAspekte.h"
#include "config/clCGewichtung.h"
#include "config/clCHausersystem.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "dbcore/Db.h"
#include "horoscope/Mauszeiger.h"
#include "horoscope/SonderpunktQuellen.h"
#include "horoscope/clHoroskop.h"

namespace morvalen::testing {

class StoreTest : public MorvalenTest {
protected:
    void SetUp() override {
        MorvalenTest::SetUp();
        QString err;
        ASSERT_TRUE(db::open(db::DB_Horoskop, copyShippedData(db::HorosFile), &err)) << err.toStdString();
        ASSERT_TRUE(db::open(db::DB_Orte, copyShippedData(db::OrteFile), &err)) << err.toStdString();
        ASSERT_TRUE(db::open(db::DB_Ephe, copyShippedData(db::EpheFile), &err)) << err.toStdString();
        MVMOD2::Sonderpunkte_Neustart();
        astro::Install_Sonderpunkt_Quellen();
        MVMOD2::Set_Luzifer_Quelle(nullptr);
        horoscope::Set_Mauszeiger_Funktion(nullptr);
        vergessen();
    }
    void TearDown() override {
        vergessen();
        horoscope::Set_Mauszeiger_Funktion(nullptr);
        MVMOD2::Set_Chiron_Quelle(nullptr);
        MVMOD2::Set_Luzifer_Quelle(nullptr);
        MVMOD2::Sonderpunkte_Neustart();
        db::closeAll();
        MorvalenTest::TearDown();
    }
    // Catalogues and the current chart start from nothing in every test.
    static void vergessen() { katalogeVergessen(); }

    static QSqlQuery run(const QString& sql, std::initializer_list<QVariant> values = {}) {
        return runSql(sql, values);
    }
    static QVariant scalar(const QString& sql, std::initializer_list<QVariant> values = {}) {
        QSqlQuery q = run(sql, values);
        return q.next() ? q.value(0) : QVariant();
    }
    static int zahl(const QString& sql, std::initializer_list<QVariant> values = {}) {
        return scalar(sql, values).toInt();
    }
    // Makes the next INSERT into table fail, as a full or locked database file would.
    static void insertScheitertIn(const QString& table) {
        run(QStringLiteral("CREATE TRIGGER \"test_scheitern\" BEFORE INSERT ON \"%1\" "
                           "BEGIN SELECT RAISE(ABORT, 'forced failure'); END")
                .arg(table));
    }
    static QString integritaet() { return scalar(QStringLiteral("PRAGMA integrity_check")).toString(); }
};

}  // namespace morvalen::testing
