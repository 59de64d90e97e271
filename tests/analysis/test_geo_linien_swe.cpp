// The planetary lines of the München radix against an independent computation (Swiss Ephemeris,
// test-only): the Sun's MC line stands on the meridian where the Sun culminated at birth, and
// its AC and DC curves run where the Sun stood on the horizon, rising and setting.
#ifdef MORVALEN_HAVE_SWE

#include <gtest/gtest.h>

// The ephemeris defines OK and ERR as macros: after the fixture.
#include "GeoFixture.h"

#include "Swe.h"

namespace morvalen::testing {
namespace {

using analysis::Geopunkt;

class GeoLinienSwe : public GeoTest {
protected:
    void SetUp() override {
        GeoTest::SetUp();
        swe_set_ephe_path(const_cast<char*>(SWE_EPHE_PATH));
        muenchenRadix();
        ein = analysis::Linieneingabe_aus(Horoskop_akt);
        karte = analysis::Kartenzustand::Anfang(24000, 15000);
        linien = analysis::Berechne_Planetenlinien(karte, ein);
    }

    // The Sun's true altitude and azimuth (from the south, clockwise) at a place.
    void sonne(const Geopunkt& g, double& hoehe, double& azimut) const {
        double xx[6];
        char err[AS_MAXCH] = "";
        ASSERT_GE(swe_calc_ut(ein.JD, SE_SUN, SEFLG_SWIEPH, xx, err), 0) << err;
        double geopos[3] = {-g.Laenge, g.Breite, 0};
        double xaz[3];
        swe_azalt(ein.JD, SE_ECL2HOR, geopos, 0, 10, xx, xaz);
        azimut = xaz[0];
        hoehe = xaz[1];
    }
    // The latitude near `breite` on the meridian `laenge` where the Sun's altitude is 0.
    double horizontBreite(double laenge, double breite) const {
        double a = breite - 3, b = breite + 3, ha = 0, hb = 0, az = 0;
        sonne({laenge, a}, ha, az);
        sonne({laenge, b}, hb, az);
        EXPECT_LT(ha * hb, 0) << "no horizon crossing near " << breite;
        for (int i = 0; i < 60; ++i) {
            const double m = (a + b) / 2;
            double hm = 0;
            sonne({laenge, m}, hm, az);
            if ((hm < 0) == (ha < 0)) {
                a = m;
                ha = hm;
            } else {
                b = m;
            }
        }
        return (a + b) / 2;
    }
    // The curve's vertices inside the map area (not where it was clipped), nearest to these
    // latitudes.
    std::vector<Geopunkt> punkteNahe(int element, std::initializer_list<double> breiten) const {
        std::vector<Geopunkt> alle;
        for (const auto& stueck : linien.Linien[element])
            for (std::size_t i = 1; i + 1 < stueck.size(); ++i) alle.push_back(geo(karte, stueck[i]));
        std::vector<Geopunkt> wahl;
        for (double b : breiten) {
            const Geopunkt* best = nullptr;
            for (const Geopunkt& g : alle)
                if (!best || std::fabs(g.Breite - b) < std::fabs(best->Breite - b)) best = &g;
            if (best) wahl.push_back(*best);
        }
        return wahl;
    }

    analysis::Linieneingabe ein;
    analysis::Kartenzustand karte;
    analysis::Planetenlinien linien;
};

TEST_F(GeoLinienSwe, TheSunsMcLineStandsWhereTheSunCulminated) {
    double xx[6];
    char err[AS_MAXCH] = "";
    ASSERT_GE(swe_calc_ut(ein.JD, SE_SUN, SEFLG_SWIEPH | SEFLG_EQUATORIAL, xx, err), 0) << err;
    // West positive: where the local sidereal time equals the Sun's right ascension.
    const double kulmination = differenz(swe_sidtime(ein.JD) * 15.0 - xx[0], 0);
    ASSERT_EQ(linien.Linien[1].size(), 1u);
    const auto& mc = linien.Linien[1][0];
    EXPECT_NEAR(differenz(geo(karte, mc.front()).Laenge, kulmination), 0, 0.1);
    EXPECT_DOUBLE_EQ(mc.front().x, mc.back().x);  // a meridian
    EXPECT_NEAR(mc.front().y, karte.Feld_oben, 1e-6);
    EXPECT_NEAR(mc.back().y, karte.Feld_unten, 1e-6);
    // The IC line on the opposite meridian.
    ASSERT_EQ(linien.Linien[ein.Anzahl + 1].size(), 1u);
    EXPECT_NEAR(differenz(geo(karte, linien.Linien[ein.Anzahl + 1][0].front()).Laenge, kulmination + 180), 0, 0.1);
    // Born 10:00 UT, two hours and six minutes (the equation of time) before the Sun culminated
    // at Greenwich: the meridian lies 31.5 degrees east, west positive -31.5.
    EXPECT_NEAR(kulmination, -31.5, 0.3);
}

TEST_F(GeoLinienSwe, TheSunsAcAndDcCurvesRunWhereTheSunStoodOnTheHorizon) {
    const int A = ein.Anzahl;
    struct Fall {
        int element;
        bool aufgang;
    };
    for (const Fall f : {Fall{2 * A + 1, true}, Fall{3 * A + 1, false}}) {
        SCOPED_TRACE(f.aufgang ? "AC curve" : "DC curve");
        const auto punkte = punkteNahe(f.element, {-35.0, 15.0, 55.0});
        ASSERT_EQ(punkte.size(), 3u);
        for (const Geopunkt& g : punkte) {
            SCOPED_TRACE(::testing::Message() << "at " << g.Laenge << " W, " << g.Breite << " N");
            EXPECT_NEAR(g.Breite, horizontBreite(g.Laenge, g.Breite), 0.2);
            double h = 0, az = 0;
            sonne(g, h, az);
            // Azimuth from the south towards the west: rising in the east (180..360), setting in
            // the west.
            EXPECT_EQ(az > 180, f.aufgang) << az;
        }
    }
}

}  // namespace
}  // namespace morvalen::testing

#endif
