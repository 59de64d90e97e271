// The transit scan on its own: the moving point takes the chart computation's path at the birth
// moment for every kind, the period rules, and the scan's entries on small hand-made radixes
// (a conjunction across 0 Aries, a retrograde loop inside one orb, a wide opposition, a full row,
// the step of a short period).
#include <gtest/gtest.h>

#include <cmath>

#include "ZeitgrafikFixture.h"
#include "astro/Bodies.h"
#include "astro/MVMOD1.h"
#include "astro/MVMOD2.h"

namespace morvalen::testing {
namespace {

using namespace timegraphics;

// A radix of its own: points 1..16 with the usual ids, all inactive until set, no houses, and
// the given aspect angles each with orb `orbis` between every pair of points.
Scan_Daten handgemacht(Zeitart art, std::vector<float> winkel, float orbis) {
    Scan_Daten d;
    d.Art = art;
    int* ids[] = {&d.ID_SON, &d.ID_MON, &d.ID_MER, &d.ID_VEN, &d.ID_MAR, &d.ID_JUP, &d.ID_SAT, &d.ID_URA,
                  &d.ID_NEP, &d.ID_PLU, &d.ID_MKN, &d.ID_LIL, &d.ID_LUZ, &d.ID_CHI, &d.ID_AC,  &d.ID_MC};
    for (int i = 0; i < 16; ++i) *ids[i] = i + 1;
    d.Anzahl_Punkte = 14;
    d.Anzahl_Aspekte = static_cast<int>(winkel.size());
    d.Asp_Winkel.assign(1, 0.0f);
    d.Asp_Winkel.insert(d.Asp_Winkel.end(), winkel.begin(), winkel.end());
    d.Orben.assign((kPunkte + 1) * (kPunkte + 1) * (d.Anzahl_Aspekte + 1), 0.0f);
    for (int p = 1; p <= kPunkte; ++p)
        for (int q = 1; q <= kPunkte; ++q)
            for (int a = 1; a <= d.Anzahl_Aspekte; ++a) d.Orbis(p, q, a) = orbis;
    return d;
}

double laenge(::astro::Body b, double mjd) { return ::astro::computeBody(b, mjd + 2400000.5).lon; }

TEST(Zeitraum, PeriodBoundsAndMonthFormats) {
    // A period of one month ends 0.00001 day before the next month; December runs into January.
    const Zeitraum mai = Zeitraum_aus(5, 2025, 5, 2025);
    EXPECT_DOUBLE_EQ(mai.von, MVMOD1::MJD(1, 5, 2025, 0));
    EXPECT_DOUBLE_EQ(mai.bis, MVMOD1::MJD(1, 6, 2025, 0) - 0.00001);
    EXPECT_DOUBLE_EQ(Zeitraum_aus(1, 2024, 12, 2024).bis, MVMOD1::MJD(1, 1, 2025, 0) - 0.00001);

    const struct {
        double spanne;
        int format;
    } formate[] = {{30, 1}, {370, 1}, {370.5, 2}, {735, 2}, {735.5, 3}};
    for (const auto& f : formate) EXPECT_EQ(Get_Monatsformat(100, 100 + f.spanne), f.format) << f.spanne;
}

TEST(Transitscan, ConjunctionAcrossZeroAriesIsExactBetweenTheTwoSteps) {
    Scan_Daten d = handgemacht(Zeitart::TRZ, {0}, 1);
    d.Radix_aktiv[5] = true;
    d.Radix_Laenge[5] = 0.5;
    const Zeitraum zr = Zeitraum_aus(3, 2024, 4, 2024);
    Transit_Zeilen z;
    z.Leeren();
    ASSERT_EQ(Calculate_Transit(d, d.ID_SON, zr.von, zr.bis, z), Scan_Ende::Fertig);
    ASSERT_EQ(z[5].Anzahl, 1);
    const double t = z[5].Exakt[0];
    ASSERT_NE(t, 0);
    // The Sun stands at 0.5 degrees within the day the scan names, and it passes from below 0.5
    // (just under 360 a step before the step that found it) to above.
    EXPECT_NEAR(MVMOD2::Winkel_Differenz(laenge(::astro::Body::SUN, t), 0.5), 0, 0.02);
    EXPECT_LT(z[5].Beginn[0], t);
    EXPECT_GT(z[5].Ende[0], t);
}

TEST(Transitscan, RetrogradeLoopInsideOneOrbSplitsThePassageAtTheMidpoint) {
    // Saturn's station of mid-2024: a point 0.6 degrees short of it is met, touched again on the
    // way back, all inside a 1-degree orb.
    double station = 0, tStation = 0;
    for (double t = MVMOD1::MJD(1, 5, 2024, 0); t < MVMOD1::MJD(1, 9, 2024, 0); t += 0.25) {
        const double l = laenge(::astro::Body::SAT, t);
        if (l > station) {
            station = l;
            tStation = t;
        }
    }
    Scan_Daten d = handgemacht(Zeitart::TRZ, {0}, 1);
    d.Radix_aktiv[3] = true;
    d.Radix_Laenge[3] = station - 0.6;
    const Zeitraum zr = Zeitraum_aus(1, 2024, 12, 2024);
    Transit_Zeilen z;
    z.Leeren();
    ASSERT_EQ(Calculate_Transit(d, d.ID_SAT, zr.von, zr.bis, z), Scan_Ende::Fertig);
    ASSERT_EQ(z[3].Anzahl, 2);
    const Transit_Zeile& r = z[3];
    EXPECT_LT(r.Exakt[0], tStation);
    EXPECT_GT(r.Exakt[1], tStation);
    // Split halfway between the first exact moment and the step that found the second.
    const double schritt = std::ceil(r.Exakt[1] - zr.von) + zr.von;
    EXPECT_NEAR(r.Ende[0], r.Exakt[0] + (schritt - r.Exakt[0]) / 2, 1e-9);
    EXPECT_DOUBLE_EQ(r.Beginn[1], r.Ende[0]);
    EXPECT_NE(r.Ende[1], 0);
    // Row 17: direct at the start, retrograde from the station, direct again in November.
    ASSERT_EQ(z[kZeile_Richtung].Anzahl, 3);
    EXPECT_EQ(z[kZeile_Richtung].Aspekt[0], 1);
    EXPECT_DOUBLE_EQ(z[kZeile_Richtung].Exakt[0], zr.von + 1);
    EXPECT_EQ(z[kZeile_Richtung].Aspekt[1], -1);
    EXPECT_NEAR(z[kZeile_Richtung].Exakt[1], tStation, 1.5);
    // No cusps: one house entry, house 0, at the second step.
    ASSERT_EQ(z[kZeile_Haus].Anzahl, 1);
    EXPECT_EQ(z[kZeile_Haus].Aspekt[0], 0);
    EXPECT_DOUBLE_EQ(z[kZeile_Haus].Exakt[0], zr.von + 1);
}

// A Regiomontanus radix beyond the polar circle whose cusps run clockwise (9 Apr 1992 at
// 70.2467 N): the Sun of January 2024 goes from house 3 over cusp 3 into house 2 and over cusp 2
// into house 1 (the scan named the house after cusp 2 "house 12").
TEST(Transitscan, HousesThatRunClockwiseAreEnteredTheWayTheyRun) {
    Scan_Daten d = handgemacht(Zeitart::TRZ, {0}, 1);
    const double c[13] = {0,      332.36, 290.23, 281.09, 275.40, 268.86, 253.38,
                          152.36, 110.23, 101.09, 95.40,  88.86,  73.38};
    for (size_t k = 1; k <= 12; ++k) d.Haeuser.Spitze[k] = c[k];
    d.Haeuser.System_ID = 1;
    const Zeitraum zr = Zeitraum_aus(1, 2024, 1, 2024);
    Transit_Zeilen z;
    z.Leeren();
    ASSERT_EQ(Calculate_Transit(d, d.ID_SON, zr.von, zr.bis, z), Scan_Ende::Fertig);
    const Transit_Zeile& h = z[kZeile_Haus];
    ASSERT_EQ(h.Anzahl, 3);
    EXPECT_EQ(h.Aspekt[0], 3);
    EXPECT_EQ(h.Aspekt[1], 2);
    EXPECT_EQ(h.Aspekt[2], 1);
    // Each entry at the first step past its cusp.
    EXPECT_NEAR(laenge(::astro::Body::SUN, h.Exakt[1]), c[3] + 0.5, 0.55);
    EXPECT_NEAR(laenge(::astro::Body::SUN, h.Exakt[2]), c[2] + 0.5, 0.55);
}

TEST(Transitscan, WideOppositionIsExactOnlyWhereTheMoonIsOpposite) {
    // With an orb past 5 degrees the separation is folded inside the orb (at 185); that fold is
    // no exact moment.
    Scan_Daten d = handgemacht(Zeitart::TRZ, {180}, 20);
    d.Radix_aktiv[1] = true;
    d.Radix_Laenge[1] = 100;
    const Zeitraum zr = Zeitraum_aus(1, 2024, 6, 2024);
    Transit_Zeilen z;
    z.Leeren();
    ASSERT_EQ(Calculate_Transit(d, d.ID_MON, zr.von, zr.bis, z), Scan_Ende::Fertig);
    int wahr = 0;
    for (double t = zr.von; t < zr.bis; t += 0.01) {
        const double a = MVMOD2::Winkel_Differenz(laenge(::astro::Body::MOON, t), 280);
        const double b = MVMOD2::Winkel_Differenz(laenge(::astro::Body::MOON, t + 0.01), 280);
        if ((a >= 0) != (b >= 0) && std::fabs(a - b) < 90) ++wahr;
    }
    int exakt = 0;
    for (int e = 0; e < z[1].Anzahl; ++e) {
        if (z[1].Exakt[e] == 0) continue;
        ++exakt;
        EXPECT_NEAR(MVMOD2::Winkel_Differenz(laenge(::astro::Body::MOON, z[1].Exakt[e]), 280), 0, 0.5);
    }
    EXPECT_EQ(exakt, wahr);
    EXPECT_GE(wahr, 5);
}

TEST(Transitscan, AFullRowEndsTheScanWithSixtyEntries) {
    Scan_Daten d = handgemacht(Zeitart::TRZ, {0}, 10);
    d.Radix_aktiv[1] = true;
    d.Radix_Laenge[1] = 45;
    const Zeitraum zr = Zeitraum_aus(1, 2020, 12, 2025);
    Transit_Zeilen z;
    z.Leeren();
    EXPECT_EQ(Calculate_Transit(d, d.ID_MON, zr.von, zr.bis, z), Scan_Ende::Zu_viele);
    EXPECT_EQ(z[1].Anzahl, kEintraege);
    // Every entry is one passage of the Moon, in the order of the passages.
    for (int e = 1; e < kEintraege; ++e) {
        EXPECT_GT(z[1].Beginn[e] - z[1].Beginn[e - 1], 25) << e;
        EXPECT_EQ(z[1].Aspekt[e], 1);
    }
}

TEST(Transitscan, AShortPeriodIsScannedInTwoHundredSteps) {
    Scan_Daten d = handgemacht(Zeitart::TRZ, {0}, 1);
    const Zeitraum zr = Zeitraum_aus(2, 2024, 2, 2024);
    Transit_Zeilen z;
    z.Leeren();
    ASSERT_EQ(Calculate_Transit(d, d.ID_MON, zr.von, zr.bis, z), Scan_Ende::Fertig);
    ASSERT_EQ(z[kZeile_Richtung].Anzahl, 1);
    const float s = static_cast<float>((zr.bis - zr.von) / 200);
    EXPECT_DOUBLE_EQ(z[kZeile_Richtung].Exakt[0], zr.von + s);
    EXPECT_EQ(z.Mit_Eintraegen(), 2);
}

TEST(Transitscan, ADirectedPointPastAriesWrapsAndAMissingRadixPointHasNoPosition) {
    Scan_Daten d = handgemacht(Zeitart::DRZ, {0}, 1);
    d.JD_Radix = MVMOD1::MJD(1, 1, 1990, 12) + 0.5;
    d.UT_Radix = 12;
    d.Radix_aktiv[1] = true;
    d.Radix_Laenge[1] = laenge(::astro::Body::SUN, d.JD_Radix - 0.5);
    d.Radix_aktiv[4] = true;
    d.Radix_Laenge[4] = 359.9;
    // Thirty years on the arc is about thirty degrees: the point wraps past 0.
    const double l = Calculate_Planet(d, 4, MVMOD1::MJD(1, 1, 2020, 0));
    EXPECT_GT(l, 25);
    EXPECT_LT(l, 35);
    // A point the radix lacks (Luzifer without its file) gets no directed position.
    EXPECT_LT(Calculate_Planet(d, 13, MVMOD1::MJD(1, 1, 2020, 0)), 0);
}

// The moments at which `body` stands at angle w from the fixed point `radix`, by fine stepping of
// the program's own positions: the scan must find each of these exactly once.
std::vector<double> exakte_Momente(::astro::Body body, double radix, float w, double von, double bis) {
    std::vector<double> t;
    const double h = 0.02;
    auto f = [&](double x) { return abstand_zu(MVMOD2::Winkel_Differenz(laenge(body, x), radix), w); };
    double f0 = f(von);
    for (double x = von + h; x <= bis; x += h) {
        const double f1 = f(x);
        if (passiert(f0, f1)) t.push_back(x - h + h * std::fabs(f0 / (f1 - f0)));
        f0 = f1;
    }
    return t;
}

TEST(Transitscan, EveryExactMomentIsFoundAlsoWhenTheOrbIsPassedBetweenTwoSteps) {
    // Orbs smaller than half the day's motion: most passages have no step inside the orb. The
    // conjunction and opposition of the Moon pass the far side each month, which is no aspect.
    const struct {
        ::astro::Body body;
        int id;
        float winkel, orbis;
        double radix;
    } faelle[] = {
        {::astro::Body::SUN, 1, 0, 0.3f, 123.4},   {::astro::Body::MER, 3, 90, 0.4f, 17.0},
        {::astro::Body::VEN, 4, 180, 0.4f, 250.0}, {::astro::Body::MOON, 2, 0, 1.0f, 200.0},
        {::astro::Body::MOON, 2, 120, 2.0f, 33.3}, {::astro::Body::MOON, 2, 180, 1.0f, 300.0},
    };
    const Zeitraum zr = Zeitraum_aus(1, 2026, 12, 2026);
    for (const auto& f : faelle) {
        SCOPED_TRACE(::testing::Message() << "body " << f.id << " angle " << f.winkel);
        Scan_Daten d = handgemacht(Zeitart::TRZ, {f.winkel}, f.orbis);
        d.Radix_aktiv[5] = true;
        d.Radix_Laenge[5] = f.radix;
        Transit_Zeilen z;
        z.Leeren();
        ASSERT_EQ(Calculate_Transit(d, f.id, zr.von, zr.bis, z), Scan_Ende::Fertig);
        const std::vector<double> wahr = exakte_Momente(f.body, f.radix, f.winkel, zr.von, zr.bis);
        ASSERT_GE(wahr.size(), 1u);
        std::vector<int> gefunden(wahr.size(), 0);
        for (int e = 0; e < z[5].Anzahl; ++e) {
            const double t = z[5].Exakt[e];
            ASSERT_NE(t, 0) << "entry " << e << " without an exact moment";
            // The bar spans its exact moment, at least its day.
            EXPECT_LE(z[5].Beginn[e], std::max(zr.von, std::floor(t)));
            EXPECT_GE(z[5].Ende[e], std::min(zr.bis, std::floor(t) + 1));
            int treffer = 0;
            for (size_t i = 0; i < wahr.size(); ++i)
                if (std::fabs(wahr[i] - t) < 0.05) {
                    ++gefunden[i];
                    ++treffer;
                }
            EXPECT_EQ(treffer, 1) << "exact at MJD " << t;
        }
        for (size_t i = 0; i < wahr.size(); ++i) EXPECT_EQ(gefunden[i], 1) << "exact at MJD " << wahr[i];
    }
}

TEST(Transitscan, TheLastDayOfThePeriodIsScannedToItsEnd) {
    // A point the Sun reaches late on the period's last day; periods of day steps and of 200 steps
    // (one month), whose scan ended at 00:00 of that day or in its evening.
    const struct {
        int m1, j1, m2, j2;
    } perioden[] = {{1, 2025, 12, 2025}, {2, 2024, 2, 2024}, {4, 2025, 4, 2025}, {6, 2025, 9, 2025}};
    for (const auto& p : perioden) {
        const Zeitraum zr = Zeitraum_aus(p.m1, p.j1, p.m2, p.j2);
        SCOPED_TRACE(zr.bis);
        const double spaet = std::floor(zr.bis) + 0.96;
        Scan_Daten d = handgemacht(Zeitart::TRZ, {0}, 0.2f);
        d.Radix_aktiv[7] = true;
        d.Radix_Laenge[7] = laenge(::astro::Body::SUN, spaet);
        Transit_Zeilen z;
        z.Leeren();
        ASSERT_EQ(Calculate_Transit(d, d.ID_SON, zr.von, zr.bis, z), Scan_Ende::Fertig);
        ASSERT_EQ(z[7].Anzahl, 1);
        EXPECT_NEAR(z[7].Exakt[0], spaet, 0.01);
        EXPECT_LE(z[7].Ende[0], zr.bis);
    }
}

class TransitscanRadix : public ZeitgrafikTest {};

TEST_F(TransitscanRadix, AtTheBirthMomentEveryKindGivesTheChartsPositionsChironIncluded) {
    // The scan takes Chiron (and every other point) through the chart computation's own path:
    // at the birth moment transits, progressions and directions all stand on the radix.
    for (const char* art : {"TRZ", "PRZ", "DRZ"}) {
        SCOPED_TRACE(art);
        vergessen();
        periode(art, 1, 2024, 12, 2024);
        const Scan_Daten d = daten();
        const clHoroskop* r = Horoskop_akt.Referenz_ohne_Meldung(1);
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(r->Planet_aktiv(d.ID_CHI));
        int geprueft = 0;
        for (int p = 1; p <= d.Anzahl_Punkte; ++p) {
            if (!r->Planet_aktiv(p)) continue;
            const double l = Calculate_Planet(d, p, d.JD_Radix - 0.5);
            EXPECT_NEAR(MVMOD2::Winkel_Differenz(l, r->Planet_Laenge(p)), 0, 1e-6) << "point " << p;
            ++geprueft;
        }
        EXPECT_EQ(geprueft, 15);  // all but Luzifer
    }
}

}  // namespace
}  // namespace morvalen::testing
