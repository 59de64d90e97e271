#pragma once
// Fixture of the chart tests: fresh copies of the shipped horoscope, ephemeris and places databases
// opened as DB_Horoskop, DB_Ephe and DB_Orte (a reference chart loads its place), Chiron read from
// the shipped table, no Luzifer file unless a test installs one, every catalogue unloaded, and
// Horoskop_akt a new radix chart.
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <initializer_list>
#include <utility>

#include "Katalog.h"
#include "TestEnv.h"
#include "astro/Sonderpunkte.h"
#include "config/clCAspekte.h"
#include "config/clCGewichtung.h"
#include "config/clCHausersystem.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "dbcore/Db.h"
#include "horoscope/Rechnen.h"
#include "horoscope/SonderpunktQuellen.h"
#include "horoscope/clHoroskop.h"

namespace morvalen::testing {

// House systems of the shipped catalogue.
namespace System {
constexpr long PLA = 1, KOC = 2, REG = 3, EQU = 4;
}

class HoroskopTest : public MorvalenTest {
protected:
    void SetUp() override {
        MorvalenTest::SetUp();
        resetCatalogues();
        QString err;
        ASSERT_TRUE(db::open(db::DB_Horoskop, copyShippedData(QStringLiteral("HOROS2.db")), &err)) << err.toStdString();
        ASSERT_TRUE(db::open(db::DB_Ephe, copyShippedData(QStringLiteral("EP1.db")), &err)) << err.toStdString();
        ASSERT_TRUE(db::open(db::DB_Orte, copyShippedData(QStringLiteral("ORTE2.db")), &err)) << err.toStdString();
        MVMOD2::Sonderpunkte_Neustart();
        astro::Install_Sonderpunkt_Quellen();
        MVMOD2::Set_Luzifer_Quelle(nullptr);
        Reset_Horoskop_akt();
        Horoskop_akt.Typ_ID(Art::RAD);
    }
    void TearDown() override {
        Reset_Horoskop_akt();
        MVMOD2::Set_Chiron_Quelle(nullptr);
        MVMOD2::Set_Luzifer_Quelle(nullptr);
        MVMOD2::Sonderpunkte_Neustart();
        resetCatalogues();
        db::close(db::DB_Ephe);
        db::close(db::DB_Orte);
        db::close(db::DB_Horoskop);
        MorvalenTest::TearDown();
    }

    static void resetCatalogues() {
        Config_Planeten.Unload();
        Config_Hausersystem.Unload();
        Config_Aspekte.Unload();
        Config_Horoskopart.Unload();
        Config_Gewichtung.Unload();
        Config_Parameter.Unload();
    }

    static void exec(const QString& sql) {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }

    // A stored chart row of the given kind (enough for it to be loaded as a reference).
    static void storeChart(long id, long kind, const QString& name) {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        q.prepare(
            QStringLiteral("INSERT INTO Person (id, Typ_ID, Name, Tag, Monat, Jahr, zeit, Sommerzeit, Ort_ID, "
                           "Ort_Name, Ort_Land, Ordner_ID) VALUES (?, ?, ?, 17, 5, 1990, '14:35:00', 1, 1, "
                           "'Wien', 'Österreich', 1)"));
        q.addBindValue(static_cast<qlonglong>(id));
        q.addBindValue(static_cast<qlonglong>(kind));
        q.addBindValue(name);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    // Horoskop_akt as a new synastry of two stored radix charts, Anna (42) and Bernd (43), its
    // references 1 and 2.
    static clHoroskop& newSynastryOfAnnaAndBernd() {
        storeChart(42, Art::RAD, QStringLiteral("Anna"));
        storeChart(43, Art::RAD, QStringLiteral("Bernd"));
        clHoroskop& h = Horoskop_akt;
        h.Typ_ID(Art::SYN);
        h.New_Horoskop();
        h.Add_Referenz(42, false);
        h.Add_Referenz(43, false);
        return h;
    }

    // Sets the longitudes (and speeds) of the listed points; all others stay inactive.
    struct Punktwert {
        int id;
        double laenge;
        double speed = 0;
    };
    static void setPoints(clHoroskop& h, std::initializer_list<Punktwert> punkte) {
        for (const Punktwert& p : punkte) {
            h.Planet_Laenge(p.id, p.laenge);
            h.Planet_Speed(p.id, p.speed);
        }
    }
};

}  // namespace morvalen::testing
