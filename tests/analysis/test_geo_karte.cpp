// The astro-map's geometry without a window: zoom by clicks, polylines clipped at the map area
// and split at the date line, the planetary lines of a chart and the placing of their labels.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/GeoKarte.h"
#include "astro/MVMOD1.h"

namespace morvalen::testing {
namespace {

using namespace analysis;

// A map of 3600 x 1800 twips: 10 twips per degree at zoom 1; its map area reaches from 75° north
// to 5° south (the lower band is a twelfth of the height plus 700 twips).
Kartenzustand karte() { return Kartenzustand::Anfang(3600, 1800); }

TEST(GeoKarte, ClicksZoomAroundThePointUpTo16AndOtherButtonsShowTheWholeWorld) {
    Kartenzustand k = karte();
    k.Klick(true, 2700, 450, 3600, 1800);
    EXPECT_EQ(k.Zoom, 2);
    EXPECT_DOUBLE_EQ(k.Ursprung_X, 1800 - 1.5 * 900);
    EXPECT_DOUBLE_EQ(k.Ursprung_Y, 900 + 1.5 * 450);
    for (int zoom : {4, 8, 16}) {
        const double ux = k.Ursprung_X;
        k.Klick(true, 1000, 1000, 3600, 1800);
        EXPECT_EQ(k.Zoom, zoom);
        EXPECT_DOUBLE_EQ(k.Ursprung_X, ux - (1.0 + 1.0 / zoom) * (1000 - ux));
    }
    const Kartenzustand bei16 = k;
    k.Klick(true, 300, 300, 3600, 1800);
    EXPECT_EQ(k.Zoom, 16);
    EXPECT_EQ(k.Ursprung_X, bei16.Ursprung_X);
    EXPECT_EQ(k.Ursprung_Y, bei16.Ursprung_Y);
    k.Klick(false, 5, 5, 3000, 1500);
    EXPECT_EQ(k.Zoom, 1);
    EXPECT_EQ(k.Ursprung_X, 1500);
    EXPECT_EQ(k.Ursprung_Y, 750);
    // The label bands keep their places.
    EXPECT_EQ(k.Feld_oben, 150);
    EXPECT_EQ(k.Feld_unten, 1800 - 150 - 700);
}

TEST(GeoKarte, PolylinesAreSplitAtTheDateLineAndClippedToTheMapArea) {
    const Kartenzustand k = karte();
    struct Fall {
        const char* was;
        std::vector<Geopunkt> punkte;
        std::vector<Linienzug> erwartet;
    };
    const Fall faelle[] = {
        {"across the date line westwards: to the left edge, on from the right edge",
         {{178, 10}, {-178, 14}},
         {{{k.X(178), k.Y(10)}, {0, k.Y(12)}}, {{3600, k.Y(12)}, {k.X(-178), k.Y(14)}}}},
        {"across it eastwards",
         {{-179, -2}, {179, -4}},
         {{{k.X(-179), k.Y(-2)}, {3600, k.Y(-3)}}, {{0, k.Y(-3)}, {k.X(179), k.Y(-4)}}}},
        {"into the upper band: ends at the map area's edge", {{0, 0}, {0, 80}}, {{{1800, 900}, {1800, k.Feld_oben}}}},
        {"back out of the lower band: starts at its edge",
         {{10, -89}, {10, 0}},
         {{{k.X(10), k.Feld_unten}, {k.X(10), 900}}}},
        {"along the south pole from the date line to itself: nothing", {{180, -89}, {-180, -89}}, {}},
        {"a polyline stays one piece", {{0, 0}, {-10, 5}, {-20, 0}}, {{{1800, 900}, {1900, 850}, {2000, 900}}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        std::vector<Linienzug> stuecke;
        Linienzug_auf_Karte(k, f.punkte.data(), f.punkte.size(), stuecke);
        ASSERT_EQ(stuecke.size(), f.erwartet.size());
        for (std::size_t i = 0; i < stuecke.size(); ++i) {
            ASSERT_EQ(stuecke[i].size(), f.erwartet[i].size()) << i;
            for (std::size_t j = 0; j < stuecke[i].size(); ++j) {
                EXPECT_NEAR(stuecke[i][j].x, f.erwartet[i][j].x, 1e-6) << i << "/" << j;
                EXPECT_NEAR(stuecke[i][j].y, f.erwartet[i][j].y, 1e-6) << i << "/" << j;
            }
        }
    }

    // Zoomed in, a segment that leaves the visible window ends at its edge instead of vanishing.
    Kartenzustand z = k;
    z.Klick(true, 1800, 900, 3600, 1800);
    const Geopunkt innen{0, 0}, aussen{-170, 0};
    std::vector<Linienzug> stuecke;
    const Geopunkt seg[2] = {innen, aussen};
    Linienzug_auf_Karte(z, seg, 2, stuecke);
    ASSERT_EQ(stuecke.size(), 1u);
    EXPECT_NEAR(stuecke[0].back().x, 3600, 1e-6);
}

// A chart moment and every point 1..14 at its own longitude.
Linieneingabe eingabe() {
    Linieneingabe ein;
    ein.JD = MVMOD1::MJD(15, 7, 1985, 10.0) + 2400000.5;
    ein.Laenge.assign(17, -1);
    ein.aktiv.assign(17, false);
    for (int p = 1; p <= 16; ++p) {
        ein.Laenge[p] = std::fmod(25.0 * p + 7, 360.0);
        ein.aktiv[p] = true;
    }
    return ein;
}

TEST(GeoLinien, EveryActivePointButTheChartsAcAndMcHasFourLines) {
    Linieneingabe ein = eingabe();
    ein.aktiv[5] = false;  // switched off in the kind
    ein.Laenge[13] = -1;   // no data (Luzifer without its file)
    const Kartenzustand k = Kartenzustand::Anfang(24000, 15000);
    const Planetenlinien l = Berechne_Planetenlinien(k, ein);
    const int A = 16;
    for (int p = 1; p <= A; ++p) {
        const bool linien = p <= 14 && p != 5 && p != 13;
        for (int e : {p, A + p, 2 * A + p, 3 * A + p}) {
            EXPECT_EQ(!l.Linien[e].empty(), linien) << "element " << e;
            EXPECT_EQ(l.Beschriftung[e].X_oben >= 0 || l.Beschriftung[e].X_unten >= 0, linien) << "element " << e;
        }
    }
    // No segment of any line jumps across the map.
    for (int e = 1; e <= 4 * A; ++e)
        for (const Linienzug& z : l.Linien[e])
            for (std::size_t i = 1; i < z.size(); ++i) EXPECT_LT(std::fabs(z[i].x - z[i - 1].x), 24000 / 3.0) << e;
}

TEST(GeoLinien, RisingCurvesLieWhereTheKochAscendantIsThePoint) {
    const Linieneingabe ein = eingabe();
    const Kartenzustand k = Kartenzustand::Anfang(24000, 15000);
    const Planetenlinien l = Berechne_Planetenlinien(k, ein);
    for (int p : {1, 4, 9}) {
        int geprueft = 0;
        for (const Linienzug& z : l.Linien[2 * 16 + p])
            for (const Kartenpunkt& q : z) {
                const double lambda = (k.Ursprung_X - q.x) / k.fx(), phi = (k.Ursprung_Y - q.y) / k.fy();
                const double ac = GeoCalcAC(ein.JD, MVMOD1::LMST(ein.JD - 2400000.5, lambda), phi);
                double d = std::fmod(ac - ein.Laenge[p] + 540.0, 360.0) - 180.0;
                EXPECT_LT(std::fabs(d), 0.05) << "point " << p << " at " << lambda << ", " << phi;
                ++geprueft;
            }
        EXPECT_GT(geprueft, 20) << p;
    }
}

TEST(GeoLinien, CurvesEndAt65NorthAnd50SouthOrTheMapAreaAndAMeridianOnTheLeftEdgeIsDrawn) {
    const Linieneingabe ein = eingabe();
    struct Fall {
        double hoehe;
        double phiNord, phiSued;
    };
    // A tall picture reaches beyond 50 south; in a low one the lower band ends the map above it.
    for (const Fall f : {Fall{15000, 65, -50}, Fall{3000, 65, (1500.0 - 2050.0) / (3000.0 / 180.0)}}) {
        const Kartenzustand k = Kartenzustand::Anfang(24000, f.hoehe);
        const Planetenlinien l = Berechne_Planetenlinien(k, ein);
        EXPECT_NEAR(l.AC_oben, k.Y(f.phiNord), 1e-6) << f.hoehe;
        EXPECT_NEAR(l.AC_unten, k.Y(f.phiSued), 1e-6) << f.hoehe;
    }
    Kartenzustand k = Kartenzustand::Anfang(24000, 15000);
    const double M = MC_Laenge(ein.JD, ein.Laenge[1]);
    k.Ursprung_X = M * k.fx();  // the map's left edge on the Sun's MC meridian
    const Planetenlinien l = Berechne_Planetenlinien(k, ein);
    ASSERT_EQ(l.Linien[1].size(), 1u);
    EXPECT_NEAR(l.Beschriftung[1].X_oben, 0, 1e-6);
}

TEST(GeoBeschriftung, LabelsChooseTheirBandAndGiveWayToEachOther) {
    constexpr double w = 90, breite = 3600;
    struct Linie {
        double oben, unten;
    };
    struct Fall {
        const char* was;
        std::vector<Linie> linien;                // elements 1..n
        std::vector<double> textOben, textUnten;  // expected, -1 none
    };
    const Fall faelle[] = {
        {"no visible line", {{-1, -1}, {-1, -1}}, {-1, -1}, {-1, -1}},
        {"one label stays at its line", {{500, -1}}, {500}, {-1}},
        {"two labels 10 apart in the middle", {{1000, -1}, {1010, -1}}, {970, 1060}, {-1, -1}},
        {"close to the left edge only the right one moves", {{20, -1}, {30, -1}}, {20, 110}, {-1, -1}},
        {"close to the right edge only the left one moves", {{3550, -1}, {3560, -1}}, {3470, 3560}, {-1, -1}},
        {"visible below only: labelled below", {{-1, 700}}, {-1}, {700}},
        {"visible at both ends: odd positions below, even above, counted over all lines",
         {{100, 100}, {200, 200}, {-1, -1}, {300, 300}},
         {100, -1, -1, 300},
         {-1, 200, -1, -1}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        std::vector<Beschriftung_Eintrag> b(f.linien.size() + 1);
        for (std::size_t i = 0; i < f.linien.size(); ++i) {
            b[i + 1].X_oben = f.linien[i].oben;
            b[i + 1].X_unten = f.linien[i].unten;
        }
        std::vector<int> oben, unten;
        Setze_Beschriftung(b, w, breite, oben, unten);
        for (std::size_t i = 0; i < f.linien.size(); ++i) {
            EXPECT_NEAR(b[i + 1].Text_X_oben, f.textOben[i], 1e-9) << "element " << i + 1;
            EXPECT_NEAR(b[i + 1].Text_X_unten, f.textUnten[i], 1e-9) << "element " << i + 1;
        }
        std::size_t nOben = 0, nUnten = 0;
        for (double t : f.textOben) nOben += t >= 0;
        for (double t : f.textUnten) nUnten += t >= 0;
        EXPECT_EQ(oben.size(), nOben);
        EXPECT_EQ(unten.size(), nUnten);
    }
}

// Labels as wide as their glyphs: after the moving, no two of a row come closer than the air
// between them, each stays inside the band and moves no further than it must; a band too full
// for one row takes every second label into a second row.
TEST(GeoBeschriftung, LabelsOfARowKeepApartByTheirWidth) {
    constexpr double luft = 10, breite = 1000;
    struct Fall {
        const char* was;
        std::vector<double> T;
        std::vector<double> erwartet;  // -1: only the rows' spacing is checked
        bool zweiReihen;
    };
    const Fall faelle[] = {
        {"apart already: nobody moves", {100, 300, 500}, {100, 300, 500}, false},
        {"three on one spot move right of each other", {400, 400, 400}, {400, 470, 540}, false},
        {"at the right edge they move left", {990, 995}, {910, 980}, false},
        {"at the left edge the first moves in", {0, 5}, {40, 110}, false},
        {"more than a row holds", std::vector<double>(16, 500), std::vector<double>(16, -1), true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        std::vector<Etikett> e;
        for (std::size_t i = 0; i < f.T.size(); ++i) e.push_back({static_cast<int>(i + 1), f.T[i], -40, 20, 0});
        Etiketten_trennen(e, luft, breite);
        bool zweite = false;
        for (std::size_t i = 0; i < e.size(); ++i) {
            if (f.erwartet[i] >= 0) {
                EXPECT_NEAR(e[i].T, f.erwartet[i], 1e-9) << "label " << i;
            }
            EXPECT_GE(e[i].T + e[i].links, -1e-9);
            EXPECT_LE(e[i].T + e[i].rechts, breite + 1e-9);
            zweite = zweite || e[i].reihe == 1;
            for (std::size_t j = 0; j < i; ++j) {
                if (e[j].reihe == e[i].reihe) {
                    EXPECT_GE(std::fabs(e[i].T - e[j].T), 60 + luft - 1e-9) << i << " and " << j;
                }
            }
        }
        EXPECT_EQ(zweite, f.zweiReihen);
    }
}

}  // namespace
}  // namespace morvalen::testing
