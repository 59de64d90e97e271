#pragma once
// Fixture of the tests that work on the shipped horoscope database: a fresh copy opened as
// DB_Horoskop, German as the language, and every global catalogue back in its state after
// construction before and after each test, with small SQL helpers for checking tables.
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include "HoroskopAbfragen.h"
#include "TestEnv.h"
#include "config/clCAspekte.h"
#include "config/clCDarstellungen.h"
#include "config/clCDruckbilder.h"
#include "config/clCEnergie.h"
#include "config/clCGewichtung.h"
#include "config/clCHausersystem.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "config/clCTierkreis.h"
#include "config/clcFarbschema.h"
#include "dbcore/Db.h"

namespace morvalen::testing {

class ShippedDatabaseTest : public MorvalenTest, protected HoroskopAbfragen {
protected:
    void SetUp() override {
        MorvalenTest::SetUp();
        resetCatalogues();
        openFreshCopy();
    }
    void TearDown() override {
        resetCatalogues();
        db::close(db::DB_Horoskop);
        MorvalenTest::TearDown();
    }

    // Starts over with a new copy of the shipped database and unloaded catalogues (for tables of
    // cases that change the database).
    void freshDatabase() {
        resetCatalogues();
        db::close(db::DB_Horoskop);
        openFreshCopy();
        messages.clear();
    }

    static void resetCatalogues() {
        Config_Planeten.Unload();
        Config_Hausersystem.Unload();
        Config_Aspekte.Unload();
        Config_Horoskopart.Unload();
        Config_Tierkreis.Unload();
        Config_Farbschema.Unload();
        Config_Druckbilder.Unload();
        Config_Darstellungen.Unload();
        Config_Gewichtung.Unload();
        Config_Energie.Unload();
        Config_Parameter.Unload();
    }

    // Runs one statement on the horoscope database; fails the test when it fails.
    static void exec(const QString& sql) {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    static void setEnglish(bool english) { Config_Parameter.PSingle(Par_Sprache, english ? 2.0f : 1.0f); }

private:
    void openFreshCopy() {
        QString err;
        ASSERT_TRUE(db::open(db::DB_Horoskop, copyShippedData(QStringLiteral("HOROS2.db")), &err)) << err.toStdString();
        setEnglish(false);
    }
};

}  // namespace morvalen::testing
