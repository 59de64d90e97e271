#pragma once
// Fixture of the astro-map tests: fresh copies of the shipped databases, the München radix of
// 15 July 1985, 12:00 summer time, stored and current (its kind current in the kind catalogue),
// and the map's hooks reset around every test.
#include <QCoreApplication>
#include <QMdiArea>
#include <cmath>

#include "../road/RoadFixture.h"
#include "analysis/FormGeo.h"
#include "analysis/GeoKarte.h"
#include "analysis/GeoZeichnung.h"
#include "config/clcFarbschema.h"

namespace morvalen::testing {

class GeoTest : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Config_Farbschema.Unload();
        analysis::FormGeo::Ereignisse_Hook() = nullptr;
    }
    void TearDown() override {
        analysis::FormGeo::Ereignisse_Hook() = nullptr;
        analysis::FormGeo::Unload();
        schliessenAbwarten();
        delete area;
        area = nullptr;
        Config_Farbschema.Unload();
        RoadTest::TearDown();
    }

    // The München radix as the current chart; its id.
    long muenchenRadix(const QString& name = QStringLiteral("Anna")) {
        const long id = chart(name);
        Horoskop_akt.Load_Horoskop(id);
        Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
        return id;
    }

    // A main-window area of 1200 x 800 pixels for the map.
    QMdiArea* flaeche() {
        if (!area) {
            area = new QMdiArea;
            area->resize(1200, 800);
            area->show();
        }
        return area;
    }

    // Lets closed windows go (their deletion is deferred).
    static void schliessenAbwarten() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Longitude and latitude of a map point.
    static analysis::Geopunkt geo(const analysis::Kartenzustand& k, analysis::Kartenpunkt p) {
        return {(k.Ursprung_X - p.x) / k.fx(), (k.Ursprung_Y - p.y) / k.fy()};
    }
    // The difference of two longitudes folded into -180..180.
    static double differenz(double a, double b) {
        double d = std::fmod(a - b, 360.0);
        if (d < -180) d += 360;
        if (d >= 180) d -= 360;
        return d;
    }

    QMdiArea* area = nullptr;
};

}  // namespace morvalen::testing
