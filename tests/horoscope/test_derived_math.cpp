// The arithmetic of the derived charts without a horoscope object: midpoints, progression, solar
// arc, the solar-return and lunation searches, the lunar-phase return, horizon coordinates and the
// composite's sidereal time.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Katalog.h"
#include "astro/Bodies.h"
#include "astro/Haeuser.h"
#include "astro/MVMOD1.h"
#include "horoscope/DerivedMath.h"

using namespace morvalen::horoscope;

namespace {

constexpr double kMJD = 2400000.5;

using morvalen::testing::abstand;
using morvalen::testing::jd;
using morvalen::testing::sonne;

// The moment a solar-return chart is computed for: the cut date and time text read back as UT.
double zeitpunkt_des_charts(double t) {
    const Kalenderzeit k = Kalenderzeit_aus_JD(t);
    return jd(k.Tag, k.Monat, k.Jahr, k.Stunde + k.Minute / 60.0 + k.Sekunde / 3600.0);
}

}  // namespace

TEST(Halbsumme, NearerMidpointAndOppositePoints) {
    struct Fall {
        double a, b, m;
    };
    const Fall faelle[] = {
        {350, 10, 0}, {10, 350, 0}, {10, 190, 100}, {190, 10, 100}, {359, 359, 359},
        {0, 180, 90}, {180, 0, 90}, {20, 40, 30},   {300, 100, 20}, {0, 0, 0},
    };
    for (const Fall& f : faelle) EXPECT_NEAR(COMMON::Halbsumme(f.a, f.b), f.m, 1e-12) << f.a << " / " << f.b;
}

TEST(Progression, OneYearOfLifeIsOneDay) {
    const double R = 2447892.25;  // any radix moment
    const double Y = 365.25636042;
    struct Fall {
        double jd;
        const char* richtung;
        double erwartet;
    };
    const Fall faelle[] = {
        {R, "progressiv", R},         {R, "regressiv", R},
        {R + Y, "progressiv", R + 1}, {R + Y, "regressiv", R - 1},
        {R + Y, "Progressiv", R - 1},  // only the exact word goes forward
        {R + Y, "", R - 1},           {R + 30 * Y, "progressiv", R + 30},
        {R - Y, "progressiv", R - 1},
    };
    for (const Fall& f : faelle) {
        double out = 0, alias = 0;
        COMMON::Rechne_Progressiv_JD(R, f.jd, QString::fromUtf8(f.richtung), out);
        Service::Rechne_Progressiv_JD(R, f.jd, QString::fromUtf8(f.richtung), alias);
        EXPECT_NEAR(out, f.erwartet, 1e-9) << f.richtung << " " << f.jd - R;
        EXPECT_EQ(out, alias);
    }
}

TEST(RadixMoment, ClockTimeToUniversalTimeAcrossMidnight) {
    struct Fall {
        int d, m, y;
        double uhr, zone;
        int sz;
        int ed, em, ey;
        double eh;
    };
    const Fall faelle[] = {
        {15, 6, 1990, 1.5, 2, 0, 14, 6, 1990, 23.5},   // 01:30 in zone +2: 23:30 UT the day before
        {1, 1, 1990, 1.5, 1, 1, 31, 12, 1989, 23.5},   // summer time counts too; across the year
        {1, 3, 2024, 0.5, 1, 0, 29, 2, 2024, 23.5},    // into a leap day
        {15, 6, 1990, 22.0, -5, 0, 16, 6, 1990, 3.0},  // 22:00 in zone -5: 03:00 UT the next day
        {15, 6, 1990, 12.0, 0, 0, 15, 6, 1990, 12.0},
    };
    for (const Fall& f : faelle) {
        EXPECT_NEAR(UT_JD(f.d, f.m, f.y, f.uhr, f.zone, f.sz), jd(f.ed, f.em, f.ey, f.eh), 1e-9)
            << f.d << "." << f.m << "." << f.y << " " << f.uhr;
    }
    EXPECT_DOUBLE_EQ(Uhrzeit_Stunden(QTime(13, 30, 36)), 13.51);
}

TEST(SolarArc, SignedArcAndDirectedLongitudes) {
    struct Bogen {
        double sonne, radix, bogen;
    };
    const Bogen boegen[] = {
        {10, 350, 20},    {350, 10, -20}, {280, 100, -180},  // exactly half a circle counts as -180
        {100, 280, -180}, {100, 100, 0},  {100.5, 70.25, 30.25},
    };
    for (const Bogen& b : boegen) EXPECT_NEAR(Sonnenbogen(b.sonne, b.radix), b.bogen, 1e-12) << b.sonne;

    struct Punkt {
        double laenge, bogen, erwartet;
    };
    const Punkt punkte[] = {{355, 20, 15}, {5, -20, 345}, {0, -180, 180}, {180, 180, 0}, {100, 0, 100}};
    for (const Punkt& p : punkte) EXPECT_NEAR(Dirigiere(p.laenge, p.bogen), p.erwartet, 1e-12) << p.laenge;
}

TEST(CalendarTime, PartsAreCutNeverRoundedUp) {
    struct Fall {
        double jd;
        int d, m, y;
        const char* text;
    };
    const double mitternacht = jd(1, 1, 2000, 0.0);
    const Fall faelle[] = {
        {mitternacht - 0.1 / 86400, 31, 12, 1999, "23:59:59"},  // 23:59:59.9 stays on its day
        {mitternacht + 0.5 / 86400, 1, 1, 2000, "00:00:00"},
        {jd(10, 7, 2024, 13.999999), 10, 7, 2024, "13:59:59"},
        {jd(10, 7, 2024, 6.5), 10, 7, 2024, "06:30:00"},
        {jd(4, 10, 1582, 20.25), 4, 10, 1582, "20:15:00"},  // Julian calendar before the reform
    };
    for (const Fall& f : faelle) {
        const Kalenderzeit k = Kalenderzeit_aus_JD(f.jd);
        EXPECT_EQ(Zeittext(k), QString::fromLatin1(f.text));
        EXPECT_EQ(k.Tag, f.d);
        EXPECT_EQ(k.Monat, f.m);
        EXPECT_EQ(k.Jahr, f.y);
    }
}

TEST(SolarReturn, WindowCentreOfALeapDayBirthday) {
    struct Fall {
        int jahr;
        double mitte;
    };
    const Fall faelle[] = {
        {2024, jd(29, 2, 2024, 12)}, {2023, jd(1, 3, 2023, 0)},   {1900, jd(1, 3, 1900, 0)},  // not leap
        {2000, jd(29, 2, 2000, 12)}, {1500, jd(29, 2, 1500, 12)},                             // Julian leap year
    };
    for (const Fall& f : faelle) EXPECT_DOUBLE_EQ(Solar_Fenstermitte(29, 2, f.jahr), f.mitte) << f.jahr;
    EXPECT_DOUBLE_EQ(Solar_Fenstermitte(28, 2, 2023), jd(28, 2, 2023, 12));
}

TEST(SolarReturn, SunNearZeroAriesIsFoundAcrossTheWrap) {
    // A radix Sun just after and just before 0 degrees: the return lies at the spring equinox.
    for (double L0 : {0.00005, 359.99995}) {
        const auto t = Suche_Solardatum(L0, Solar_Fenstermitte(20, 3, 2024));
        ASSERT_TRUE(t.has_value()) << L0;
        EXPECT_LT(abstand(sonne(*t), L0), 0.0001);
        const Kalenderzeit k = Kalenderzeit_aus_JD(*t);
        EXPECT_EQ(k.Monat, 3);
        EXPECT_EQ(k.Tag, 20);  // equinox 2024: 20 March 03:06 UT
        EXPECT_EQ(k.Stunde, 3);
    }
}

TEST(SolarReturn, ReturnInTheBirthYearIsTheBirthMoment) {
    const double geburt = jd(17, 8, 1975, 9.75);
    const auto t = Suche_Solardatum(sonne(geburt), Solar_Fenstermitte(17, 8, 1975));
    ASSERT_TRUE(t.has_value());
    EXPECT_LT(std::fabs(*t - geburt) * 86400, 10.0);  // the tolerance is about 9 seconds of time
}

TEST(SolarReturn, NoResultWhenTheSunDoesNotPassInsideTheWindow) {
    // A birthday of the Julian calendar: the same calendar date lies ten days away in the modern
    // calendar, so the Sun is nowhere near the birth longitude in the window.
    const double geburt = jd(10, 5, 1500, 12);
    EXPECT_FALSE(Suche_Solardatum(sonne(geburt), Solar_Fenstermitte(10, 5, 2000)).has_value());
}

TEST(SolarReturn, TwentyBirthsAcrossTwoCenturiesReturnWithinOneArcsecond) {
    struct Geburt {
        int d, m, y;
        double ut;
        int rueckkehr;
    };
    const Geburt geburten[] = {
        {1, 1, 1900, 0.25, 2100},  {31, 12, 1900, 23.9, 1950}, {29, 2, 1904, 6.0, 1905},  {29, 2, 1960, 18.5, 2023},
        {29, 2, 2000, 12.0, 2100}, {29, 2, 2096, 3.0, 1900},   {28, 2, 1901, 22.0, 2000}, {1, 3, 1999, 0.1, 2004},
        {20, 3, 1971, 11.0, 2031}, {21, 6, 1966, 4.5, 1967},   {23, 9, 2010, 15.0, 1920}, {22, 12, 1988, 21.7, 2099},
        {15, 5, 1930, 8.0, 1930},  {7, 11, 2050, 13.2, 2075},  {30, 4, 1945, 2.0, 2001},  {12, 7, 2100, 19.0, 1901},
        {3, 10, 1915, 10.5, 2088}, {18, 1, 2077, 23.0, 2000},  {9, 9, 1999, 9.9, 2100},   {25, 12, 1962, 0.0, 1963},
    };
    for (const Geburt& g : geburten) {
        const double L0 = sonne(jd(g.d, g.m, g.y, g.ut));
        const auto t = Suche_Solardatum(L0, Solar_Fenstermitte(g.d, g.m, g.rueckkehr));
        ASSERT_TRUE(t.has_value()) << g.d << "." << g.m << "." << g.y << " in " << g.rueckkehr;
        // Near the birthday (a 1 January birth may return on 31 December of the year before).
        EXPECT_LT(std::fabs(*t - Solar_Fenstermitte(g.d, g.m, g.rueckkehr)), 2.5);
        EXPECT_LT(abstand(sonne(zeitpunkt_des_charts(*t)), L0) * 3600, 1.0)
            << g.d << "." << g.m << "." << g.y << " in " << g.rueckkehr;
    }
}

TEST(Lunations, EclipseByDistanceFromEitherNode) {
    struct Fall {
        double mond, knoten;
        bool finsternis;
    };
    const Fall faelle[] = {
        {359, 2, true},    // 3 degrees along the circle
        {100, 275, true},  // 5 degrees from the opposite node
        {100, 120, false}, {100, 114.9, true}, {100, 115, false}, {10, 190, true}, {90, 0, false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Nahe_Mondknoten(f.mond, f.knoten), f.finsternis) << f.mond << " " << f.knoten;
}

TEST(Lunations, YearBoundariesAndCounts) {
    struct Fall {
        int jahr;
        int neumonde, vollmonde;              // -1: not checked (12 or 13)
        int erster_neumond, erster_vollmond;  // entry of the year's first new and full moon
    };
    const Fall faelle[] = {
        {2025, 12, 12, 2, 15},               // 1 January two days after the new moon of 30 December 2024
        {2020, 12, 13, 2, 15},               // thirteen full moons, 10 January ... 30 December
        {2024, 13, 12, 1, 16},               // thirteen new moons, 11 January ... 30 December
        {kLunationsjahr_min, -1, -1, 0, 0},  // the dialog's limits still compute and end
        {kLunationsjahr_max, -1, -1, 0, 0},
    };
    for (const Fall& f : faelle) {
        const Lunationstabelle tab = Rechne_Lunationen(f.jahr);
        int neu = 0, voll = 0, erster_neu = 0, erster_voll = 0;
        double vorher = 0;
        for (int i = 0; i < 28; ++i) {
            if (i == 14) vorher = 0;
            const Lunation& e = tab[i];
            if (e.Laenge == -1) continue;
            EXPECT_EQ(e.Vollmond, i >= 14) << f.jahr << " entry " << i + 1;
            EXPECT_EQ(Kalenderzeit_aus_JD(e.JD).Jahr, f.jahr);
            // Filled entries follow each other without a gap, one lunation apart.
            if (vorher != 0) {
                EXPECT_NEAR(e.JD - vorher, 29.53, 0.5) << f.jahr << " entry " << i + 1;
            }
            vorher = e.JD;
            if (i < 14) {
                ++neu;
                if (!erster_neu) erster_neu = i + 1;
            } else {
                ++voll;
                if (!erster_voll) erster_voll = i + 1;
            }
        }
        if (f.neumonde > 0) {
            EXPECT_EQ(neu, f.neumonde) << f.jahr;
            EXPECT_EQ(voll, f.vollmonde) << f.jahr;
            EXPECT_EQ(erster_neu, f.erster_neumond) << f.jahr;
            EXPECT_EQ(erster_voll, f.erster_vollmond) << f.jahr;
        } else {
            EXPECT_GE(neu, 12) << f.jahr;
            EXPECT_GE(voll, 12) << f.jahr;
        }
        EXPECT_TRUE(tab[0].Laenge == -1 || tab[13].Laenge == -1) << f.jahr;  // one of each half empty
        EXPECT_TRUE(tab[14].Laenge == -1 || tab[27].Laenge == -1) << f.jahr;
    }
}

TEST(Lunations, EachMomentIsWithinOneSecondOfTheZeroOfItsOwnSunAndMoon) {
    // The zeros of the program's own Sun-Moon angle, found independently: steps of a tenth of a
    // day over the year, each sign change halved down to a millisecond.
    auto phase = [](double t, bool voll) {
        const Mondstand m = Mondstand_bei(t);
        return Winkel_180(m.Sonne + (voll ? 180.0 : 0.0) - m.Mond);
    };
    for (const int jahr : {1951, 2027}) {
        const Lunationstabelle tab = Rechne_Lunationen(jahr);
        for (const bool voll : {false, true}) {
            std::vector<double> soll;
            const double von = jd(1, 1, jahr, 0), bis = jd(1, 1, jahr + 1, 0);
            for (double t = von; t < bis; t += 0.1) {
                double a = t, b = t + 0.1, fa = phase(a, voll);
                const double fb = phase(b, voll);
                if ((fa >= 0) == (fb >= 0) || std::fabs(fa) > 90) continue;
                while (b - a > 1e-3 / 86400) {
                    const double m = 0.5 * (a + b);
                    const double fm = phase(m, voll);
                    if ((fm >= 0) == (fa >= 0)) {
                        a = m;
                        fa = fm;
                    } else {
                        b = m;
                    }
                }
                if (a >= von && a < bis) soll.push_back(a);
            }
            std::vector<double> ist;
            for (int i = voll ? 14 : 0; i < (voll ? 28 : 14); ++i)
                if (tab[i].Laenge != -1) ist.push_back(tab[i].JD);
            ASSERT_EQ(ist.size(), soll.size()) << jahr << (voll ? " full" : " new");
            for (size_t k = 0; k < ist.size(); ++k)
                EXPECT_NEAR((ist[k] - soll[k]) * 86400, 0, 1.0) << jahr << (voll ? " full moon " : " new moon ") << k;
        }
    }
}

TEST(Lunations, DialogYearInput) {
    struct Fall {
        const char* text;
        bool gueltig;
        int jahr;
    };
    const Fall faelle[] = {
        {"2024", true, 2024},   {" 2024 ", true, 2024}, {"-999", true, -999}, {"2999", true, 2999},
        {"2998.5", true, 2998}, {"0.5", true, 0},       {"1.5", true, 2},     {"-1000", false, 0},
        {"3000", false, 0},     {"2999.5", false, 0},   {"-999.5", false, 0}, {"abc", false, 0},
        {"", false, 0},         {"20 24", false, 0},    {"2024x", false, 0},
    };
    for (const Fall& f : faelle) {
        int jahr = 4711;
        EXPECT_EQ(Lunationsjahr_lesen(QString::fromLatin1(f.text), jahr), f.gueltig) << f.text;
        EXPECT_EQ(jahr, f.gueltig ? f.jahr : 4711) << f.text;
    }
}

TEST(LunarPhaseReturn, PhaseAngleAndReturnsNearANewMoon) {
    EXPECT_DOUBLE_EQ(Phasenwinkel(100, 40), 60);
    EXPECT_DOUBLE_EQ(Phasenwinkel(40, 100), 300);
    EXPECT_DOUBLE_EQ(Phasenwinkel(10, 10), 0);

    // Birth angles just before and just after a new moon: the return found lies within half a
    // month of the start and close to a new moon, never months away.
    const double t0 = jd(15, 6, 2024, 12);
    for (double A0 : {0.3, 359.9, 0.0, 180.0, 90.0}) {
        for (bool vorwaerts : {false, true}) {
            const double start = vorwaerts ? t0 + 28 : t0 - 31;
            const double t = Suche_Mondphasen_Wiederkehr(A0, t0, vorwaerts);
            EXPECT_LT(std::fabs(t - start), 15.5) << A0 << " " << vorwaerts;
            const astro::SunState s = astro::sunAt(t);
            const double A = Phasenwinkel(s.apparent.lon, astro::planetAt(astro::Body::MOON, s).lon);
            EXPECT_LE(abstand(A, A0), 0.001) << A0 << " " << vorwaerts;
        }
    }
}

TEST(LunarPhaseReturn, FromAReturnOneMonthBackOrForward) {
    const double t0 = jd(3, 2, 1985, 7.25);
    const astro::SunState s = astro::sunAt(t0);
    const double A0 = Phasenwinkel(s.apparent.lon, astro::planetAt(astro::Body::MOON, s).lon);
    EXPECT_NEAR(Suche_Mondphasen_Wiederkehr(A0, t0, false) - t0, -29.5, 0.5);
    EXPECT_NEAR(Suche_Mondphasen_Wiederkehr(A0, t0, true) - t0, 29.5, 0.5);
}

namespace {

// A moment near t at which the local mean sidereal time at longitude 0 is `stunden`.
double bei_Sternzeit(double t, double stunden) {
    for (int i = 0; i < 5; ++i) {
        const double d = std::fmod(stunden - MVMOD1::LMST(t - kMJD, 0.0) + 36.0, 24.0) - 12.0;
        t += d / 24.0 / 1.00273790935;
    }
    return t;
}

}  // namespace

TEST(Horizon, MeridianAndWestOfABodyOnTheEcliptic) {
    // The equinox point (right ascension 0h, declination 0) on the meridian at sidereal time 0h:
    // azimuth 0 (south), altitude 90 - latitude; six sidereal hours later (hour angle 90) it
    // stands in the west (azimuth 90) on the horizon.
    const double phi = 50.0;
    const double t0 = bei_Sternzeit(jd(1, 6, 2000, 0), 0.0);
    double h, az;
    Horizont(2000, 0.0, phi, t0, 1.0, 0.0, 0.0, h, az);
    EXPECT_NEAR(std::fabs(Winkel_180(az)), 0.0, 1e-5);
    EXPECT_NEAR(h, 90.0 - phi, 1e-5);
    Horizont(2000, 0.0, phi, t0 + 0.25 / 1.00273790935, 1.0, 0.0, 0.0, h, az);
    EXPECT_NEAR(az, 90.0, 1e-3);
    EXPECT_NEAR(h, 0.0, 1e-3);

    // The solstice point (right ascension 6h, declination = obliquity) on the meridian at
    // sidereal time 6h: altitude 90 - latitude + obliquity.
    const double t = bei_Sternzeit(jd(1, 6, 2000, 0), 6.0);
    Horizont(2000, 0.0, phi, t, 1.0, 0.0, 90.0, h, az);
    EXPECT_NEAR(std::fabs(Winkel_180(az)), 0.0, 1e-5);
    EXPECT_NEAR(h, 90.0 - phi + MVMOD1::Obliquity(0.0), 1e-5);

    // The obliquity is that of the chart's civil year: 1900 uses T = -1.
    Horizont(1900, 0.0, phi, t, 1.0, 0.0, 90.0, h, az);
    EXPECT_NEAR(h, 90.0 - phi + MVMOD1::Obliquity(-1.0), 1e-5);
    EXPECT_GT(MVMOD1::Obliquity(-1.0) - MVMOD1::Obliquity(0.0), 0.01);

    // The geographic longitude is west positive: 15 degrees west sees the same sky one hour later.
    double h2, az2;
    Horizont(2000, 15.0, phi, t + 1.0 / 24 / 1.00273790935, 1.0, 0.0, 90.0, h2, az2);
    EXPECT_NEAR(std::fabs(Winkel_180(az2)), 0.0, 1e-3);
}

TEST(Horizon, EquinoxSunCulminatesAtNinetyMinusLatitude) {
    // 20 March 2024 at Greenwich, latitude 50 N: the Sun's highest altitude is about 40 degrees.
    double hoechste = -90;
    for (int minute = 11 * 60; minute <= 13 * 60; ++minute) {
        const double t = jd(20, 3, 2024, minute / 60.0);
        const astro::Position s = astro::sunAt(t).apparent;
        double h, az;
        Horizont(2024, 0.0, 50.0, t, s.dist, s.lat, s.lon, h, az);
        hoechste = std::max(hoechste, h);
    }
    EXPECT_NEAR(hoechste, 40.0, 0.5);
}

TEST(Composite, SiderealTimeOfTheMidpointMC) {
    EXPECT_EQ(Komposit_Sternzeit(0.05), 0.0);  // within 0.1 of the start: no search at all
    for (double mc : {0.2, 45.0, 90.0, 123.4, 269.99, 270.0, 300.0, 359.8, 359.95}) {
        const double s = Komposit_Sternzeit(mc);
        EXPECT_GE(s, 0.0) << mc;
        EXPECT_LE(s, 24.0) << mc;
        EXPECT_LE(abstand(PLACIDUSM::Calc_MC(s * 15.0), mc), 0.1) << mc;
    }
}

TEST(Composite, PlacidusEqualAndPolarHouses) {
    const double s = Komposit_Sternzeit(123.4), ramc = s * 15, phi = 48.2;
    const auto pla = Komposit_Haeuser(false, s, phi);
    EXPECT_DOUBLE_EQ(pla[9], PLACIDUSM::Calc_MC(ramc));
    EXPECT_DOUBLE_EQ(pla[0], PLACIDUSM::Calc_Aszendent(ramc, phi));
    EXPECT_DOUBLE_EQ(pla[10], PLACIDUSM::Haus_Placidus_11(ramc, phi));
    EXPECT_DOUBLE_EQ(pla[2], PLACIDUSM::Haus_Placidus_3(ramc, phi));

    const auto equ = Komposit_Haeuser(true, s, phi);
    EXPECT_DOUBLE_EQ(equ[0], pla[0]);
    EXPECT_NEAR(abstand(equ[9], equ[0] + 270), 0, 1e-9);  // cusp 10 is AC + 270, not the MC
    EXPECT_NEAR(abstand(equ[1], equ[0] + 30), 0, 1e-9);

    for (const auto& c : {pla, equ}) {
        for (int n = 4; n <= 9; ++n) {
            const int gegen = n <= 6 ? n + 6 : n - 6;
            EXPECT_NEAR(abstand(c[n - 1], c[gegen - 1] + 180), 0, 1e-9) << n;
            EXPECT_GE(c[n - 1], 0);
            EXPECT_LE(c[n - 1], 360);
        }
    }

    const auto polar = Komposit_Haeuser(false, s, 75.0);
    EXPECT_EQ(polar[0], -1);
    const auto polar_equ = Komposit_Haeuser(true, s, 75.0);
    EXPECT_GE(polar_equ[0], 0);
}

TEST(Combin, MeanMomentAndPlace) {
    const std::vector<Combin_Glied> zwei = {
        {MVMOD1::MJD(10, 5, 1980, 6.0), 10.0f, 40.0f},
        {MVMOD1::MJD(10, 5, 1980, 18.0), -20.0f, 50.0f},
    };
    const Combin_Glied m = Combin_Mittel(zwei);
    EXPECT_DOUBLE_EQ(m.MJD_UT, MVMOD1::MJD(10, 5, 1980, 12.0));
    EXPECT_FLOAT_EQ(m.Laenge, -5.0f);  // 10 W and 20 E give 5 E
    EXPECT_FLOAT_EQ(m.Breite, 45.0f);

    // Places are not averaged on the circle: 170 E and 170 W give 0.
    const Combin_Glied g = Combin_Mittel({{0, -170.0f, 0}, {0, 170.0f, 0}, {3, 0.0f, 30.0f}});
    EXPECT_FLOAT_EQ(g.Laenge, 0.0f);
    EXPECT_FLOAT_EQ(g.Breite, 10.0f);
    EXPECT_DOUBLE_EQ(g.MJD_UT, 1.0);
}
