#pragma once
// Fixture of the analysis-view tests: the chart print fixture (fresh shipped databases, charts
// for München, PDF print and read-back) with the catalogues these views read reset as well, and
// a small chart built point by point, so that every link between two fields is known by hand.
#include <QSqlDatabase>

#include "../print/PrintFixture.h"
#include "analysis/Energie_Grafik.h"
#include "analysis/fDiagram.h"
#include "config/clCEnergie.h"
#include "config/clCTierkreis.h"
#include "config/clcFarbschema.h"

namespace morvalen::testing {

class AnsichtenTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        leeren();
    }
    void TearDown() override {
        analysis::Energie_Grafik::Unload();
        analysis::fDiagram::Unload();
        QApplication::processEvents();
        leeren();
        PrintTest::TearDown();
    }
    static void leeren() {
        Config_Energie.Unload();
        Config_Energie.Energie_Art = 0;
        Config_Tierkreis.Unload();
        Config_Farbschema.Unload();
    }

    // A radix of four points, positions in degrees: the Sun 110 (Cancer), the Moon 195 (Libra),
    // Venus 10 (Aries) and Mars 45 (Taurus); every other point inactive. Venus and Mars form a
    // square (stored as Venus, Mars), the Sun and the Moon a mirror point (stored as Sun, Moon).
    // With houses the cusps are 20, 50, 95, 100, 125, 155, 190, 230, 260, 280, 305, 335: each in
    // its own sign but cusp 3, which lies in Cancer. Then the Sun stands in house 4, the Moon in
    // house 7, Venus in house 12 and Mars in house 1.
    void vierPunkte(bool mitHaeusern) {
        Reset_Horoskop_akt();
        Horoskop_akt.Typ_ID(art("RAD"));
        Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
        Horoskop_akt.Haeusersystem_ID(mitHaeusern ? 1 : 0);
        Horoskop_akt.Planet_Laenge(1, 110.0);
        Horoskop_akt.Planet_Laenge(2, 195.0);
        Horoskop_akt.Planet_Laenge(4, 10.0);
        Horoskop_akt.Planet_Laenge(5, 45.0);
        if (mitHaeusern) {
            const double spitzen[] = {20, 50, 95, 100, 125, 155, 190, 230, 260, 280, 305, 335};
            for (int h = 1; h <= 12; ++h) Horoskop_akt.Haus_Laenge(h, spitzen[h - 1]);
        }
        Horoskop_akt.Add_Aspekt(4, 5, quadrat(), 1.0f, false);
        Horoskop_akt.Add_Aspekt_SP(1, 2, konjunktion(), 0.5f, false);
        ASSERT_EQ(messages.count(), 0) << messages.last().text.toStdString();
    }

public:
    static long quadrat() { return std::lround(Config_Aspekte.Find_Winkel(90)); }
    static long konjunktion() { return std::lround(Config_Aspekte.Find_Winkel(0)); }
};

}  // namespace morvalen::testing
