#pragma once
// Fixture of the colour, layout, weighting and energy catalogue tests: a fresh copy of the
// shipped horoscope database opened as DB_Horoskop, and every global catalogue back in its state
// after construction before and after each test.
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "TestEnv.h"
#include "config/clCAspekte.h"
#include "config/clCDarstellungen.h"
#include "config/clCDruckbilder.h"
#include "config/clCEnergie.h"
#include "config/clCGewichtung.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "config/clcFarbschema.h"
#include "database/Db.h"

namespace morvalen::testing {

class Katalog2Test : public MorvalenTest {
protected:
    void SetUp() override {
        MorvalenTest::SetUp();
        resetCatalogues();
        QString err;
        ASSERT_TRUE(db::open(db::DB_Horoskop, copyShippedData(QStringLiteral("HOROS2.db")), &err)) << err.toStdString();
    }
    void TearDown() override {
        resetCatalogues();
        db::close(db::DB_Horoskop);
        MorvalenTest::TearDown();
    }

    static void resetCatalogues() {
        Config_Farbschema.Unload();
        Config_Druckbilder.Unload();
        Config_Darstellungen.Unload();
        Config_Gewichtung.Unload();
        Config_Energie.Unload();
        Config_Horoskopart.Unload();
        Config_Aspekte.Unload();
        Config_Planeten.Unload();
        Config_Parameter.Unload();
    }

    // Runs one statement on the horoscope database; fails the test when it fails.
    static void exec(const QString& sql) {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    // First column of the first row of a select (invalid when there is none).
    static QVariant scalar(const QString& sql) {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        if (!q.exec(sql) || !q.next()) return QVariant();
        return q.value(0);
    }
    static long long count(const QString& sqlFromWhere) {
        return scalar(QStringLiteral("SELECT count(*) FROM ") + sqlFromWhere).toLongLong();
    }
    static void setEnglish(bool english) { Config_Parameter.PSingle(Par_Sprache, english ? 2.0f : 1.0f); }
};

}  // namespace morvalen::testing
