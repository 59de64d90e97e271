// The aspect finder against Swiss Ephemeris (test-only): every exact Sun-Saturn aspect of 2024 of
// the kinds the finder searches for a radix, and every exact aspect of the transiting Sun to the
// radix Saturn, each found once and within one minute of the moment Swiss Ephemeris gives; the
// fast points likewise: the Moon against the Sun over three months and Mercury against a radix
// point over a year; the moving AC and MC of radix charts in every house system against the
// Moon; and the moving angle of radix charts drawn at every latitude, beyond the polar circles
// too, against several bodies, compared as whole lists.
//
// The series themselves differ from Swiss Ephemeris by one or two arc seconds per body (the Sun
// by up to 1.7", Saturn by up to 2" in 2024); at a relative motion of about one degree a day
// three arc seconds of separation are 1.2 minutes of time. Each comparison therefore allows one
// minute plus the time the separation's own difference at that moment stands for: what is left
// is the finder's error.
#ifdef MORVALEN_HAVE_SWE

#include "Swe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "AnalyseFixture.h"
#include "Zufallsgeburten.h"
#include "analysis/AspektSuche.h"
#include "astro/MVMOD1.h"
#include "dbcore/DBService2_Orte.h"
#include "horoscope/DerivedMath.h"
#include "timegraphics/Transitscan.h"

using namespace morvalen::testing;
using namespace morvalen::analysis;
using morvalen::horoscope::Winkel_180;

namespace {

constexpr double kMinute = 1.0 / 1440.0;

// Positions as the series give them: the Sun's apparent place, the planets without nutation, at
// the Julian date in UT taken as the series' time.
double swe(int body, double d) {
    double xx[6];
    char err[AS_MAXCH];
    const int flags = SEFLG_SWIEPH | (body == SE_SUN ? 0 : SEFLG_NONUT);
    swe_calc(d + 2400000.0, body, flags, xx, err);
    return xx[0];
}

// The zero of f between lo and hi, where f has the value flo at lo and the other sign at hi,
// halved `schritte` times.
double halbieren(const std::function<double(double)>& f, double lo, double hi, double flo, int schritte) {
    for (int i = 0; i < schritte; ++i) {
        const double m = 0.5 * (lo + hi);
        const double fm = f(m);
        if ((fm <= 0) == (flo <= 0)) {
            lo = m;
            flo = fm;
        } else {
            hi = m;
        }
    }
    return 0.5 * (lo + hi);
}

// Every moment in [von, bis] at which f crosses zero (f continuous there, |f| < 90 on both sides).
std::vector<double> nullstellen(const std::function<double(double)>& f, double von, double bis) {
    std::vector<double> t;
    const double h = 0.25;
    double a = von, fa = f(a);
    for (double b = von + h; b <= bis; b += h) {
        const double fb = f(b);
        if ((fa <= 0) != (fb <= 0) && std::fabs(fa) < 90 && std::fabs(fb) < 90) t.push_back(halbieren(f, a, b, fa, 60));
        a = b;
        fa = fb;
    }
    return t;
}

// The place and birth hour that move a radix chart's angles, as the chart holds them, and the
// house system by its letter in Swiss Ephemeris.
struct Radixort {
    double u = 0;       // the birth's hour in UT
    double westen = 0;  // longitude, west positive
    double phi = 0;
    char system = 'P';
};

Radixort radixort(const clHoroskop& h, char system) {
    const QTime z = h.zeit();
    const double uhr = z.hour() + z.minute() / 60.0 + z.second() / 3600.0 - h.Zeitzone() - h.Sommerzeit();
    return {uhr < 0 ? uhr + 24 : uhr, h.Laenge(), h.Breite(), system};
}

// A radix chart's moving AC or MC by Swiss Ephemeris: its houses at the mean sidereal time of the
// birth's hour of the day (plus the day's hours since, over 360), at the program's obliquity.
double sweWinkel(const Radixort& o, int punkt, double d) {
    const double mjd = d - 0.5, tag0 = std::floor(mjd), stunden = (mjd - tag0) * 24;
    const double jd = tag0 + o.u / 24 + 2400000.5;
    const double eps = o.system == 'K' ? 23.452294 - 0.0130125 * (jd - 2415020.5) / 36525.0 : 23.45;
    const double ramc = swe_sidtime0(jd, eps, 0) * 15 - o.westen + (stunden - o.u) / 360 * 15;
    double c[13], ascmc[10];
    swe_houses_armc(std::fmod(ramc + 720, 360), o.phi, eps, o.system, c, ascmc);
    return punkt == Punkt::AC ? c[1] : c[10];
}

struct Soll {
    int aspekt;
    double tag;
    double reihenfehler = 0;  // days: the series' separation error over the relative motion
};

// The exact moments of every searched aspect between the signed distance of two points.
std::vector<Soll> sollMomente(const Suchrahmen& r, int p1, int p2, const std::function<double(double)>& abstand,
                              double von, double bis, const std::vector<bool>* sel = nullptr) {
    std::vector<Soll> soll;
    for (int a = 1; a <= r.aspekte; ++a) {
        const double w = r.winkel[static_cast<size_t>(a)];
        if (r.Orb(p1, p2, a) <= 0 || w > 180) continue;
        if (sel && !(*sel)[static_cast<size_t>(a)]) continue;
        for (const double s : {1.0, -1.0}) {
            if (s < 0 && (w == 0 || w == 180)) continue;
            for (const double t : nullstellen([&](double d) { return Winkel_180(abstand(d) - s * w); }, von, bis))
                soll.push_back({a, t});
        }
    }
    return soll;
}

class AspektSucheSwe : public AnalyseTest {
protected:
    void SetUp() override {
        AnalyseTest::SetUp();
        swe_set_ephe_path(const_cast<char*>(SWE_EPHE_PATH));
    }
    void TearDown() override {
        swe_close();
        AnalyseTest::TearDown();
    }

    // Each expected moment inside the range is listed exactly once, and every listed moment is an
    // expected one (a result may lie outside the range: the walk follows the aspect there).
    // `reihe`: how far (degrees) the series may stand from Swiss Ephemeris.
    static void vergleiche(const std::vector<Treffer>& ist, std::vector<Soll> soll, double von, double bis,
                           const std::function<double(double)>& eigenerAbstand,
                           const std::function<double(double)>& sweAbstand, double reihe = 4 / 3600.0) {
        for (Soll& s : soll) {
            const double fehler = std::fabs(Winkel_180(eigenerAbstand(s.tag) - sweAbstand(s.tag)));
            const double bewegung = std::fabs(Winkel_180(sweAbstand(s.tag + 0.5) - sweAbstand(s.tag - 0.5)));
            s.reihenfehler = fehler / bewegung;
            EXPECT_LT(fehler, reihe) << "series at " << s.tag;
        }
        for (const Soll& s : soll) {
            if (s.tag < von || s.tag > bis + 1) continue;
            int gefunden = 0;
            for (const Treffer& t : ist)
                if (t.aspekt == s.aspekt && std::fabs(t.tag - s.tag) < 10 * kMinute) {
                    ++gefunden;
                    EXPECT_NEAR(t.tag, s.tag, kMinute + s.reihenfehler) << "aspect " << s.aspekt << " at " << s.tag;
                }
            EXPECT_EQ(gefunden, 1) << "aspect " << s.aspekt << " at " << s.tag;
        }
        for (const Treffer& t : ist) {
            const bool bekannt = std::any_of(soll.begin(), soll.end(), [&](const Soll& s) {
                return s.aspekt == t.aspekt && std::fabs(t.tag - s.tag) < kMinute + s.reihenfehler;
            });
            EXPECT_TRUE(bekannt) << "aspect " << t.aspekt << " listed at " << t.tag;
        }
    }
};

TEST_F(AspektSucheSwe, SunSaturnAspectsOf2024ForARadix) {
    gespeichertesRadix();
    const Suchrahmen r = Init_Suche();
    ASSERT_TRUE(r.radix);
    Suchauftrag a;
    a.punkt1 = Punkt::SON;
    a.punkt2 = Punkt::SAT;
    a.sel = Aspektauswahl(0, r.aspekte);
    a.start = MVMOD1::MJD(1, 1, 2024, 0) + 0.5;
    a.ende = MVMOD1::MJD(31, 12, 2024, 0) + 0.5;
    const std::vector<Treffer> ist = Suche(r, a);

    const auto sweAbstand = [](double d) { return Winkel_180(swe(SE_SUN, d) - swe(SE_SATURN, d)); };
    const auto eigenerAbstand = [&](double d) {
        return Winkel_180(Calculate_Planet(r, Punkt::SON, d).Laenge - Calculate_Planet(r, Punkt::SAT, d).Laenge);
    };
    const auto soll = sollMomente(r, Punkt::SON, Punkt::SAT, sweAbstand, a.start - 30, a.ende + 30);
    ASSERT_GE(soll.size(), 8u);
    vergleiche(ist, soll, a.start, a.ende, eigenerAbstand, sweAbstand);
}

TEST_F(AspektSucheSwe, TransitingSunToTheRadixSaturnIn2024) {
    const long radix = gespeichertesRadix();
    ASSERT_GT(radix, 0);
    const double saturn = Horoskop_akt.Planet_Laenge(Punkt::SAT);
    geburt(TRA, QStringLiteral("Transit"));
    Horoskop_akt.Add_Referenz(radix, true);
    const Suchrahmen r = Init_Suche();
    ASSERT_FALSE(r.radix);
    Suchauftrag a;
    a.punkt1 = Punkt::SON;
    a.punkt2 = Punkt::SAT;
    a.sel = Aspektauswahl(0, r.aspekte);
    a.L2fix = Horoskop_akt.ReferenzHoroskop(1)->Planet_Laenge(Punkt::SAT);
    ASSERT_NEAR(a.L2fix, saturn, 1e-6);
    a.start = MVMOD1::MJD(1, 1, 2024, 0) + 0.5;
    a.ende = MVMOD1::MJD(31, 12, 2024, 0) + 0.5;
    const std::vector<Treffer> ist = Suche(r, a);

    const auto sweAbstand = [&](double d) { return Winkel_180(swe(SE_SUN, d) - saturn); };
    const auto eigenerAbstand = [&](double d) {
        return Winkel_180(Calculate_Planet(r, Punkt::SON, d).Laenge - saturn);
    };
    const auto soll = sollMomente(r, Punkt::SON, Punkt::SAT, sweAbstand, a.start - 30, a.ende + 30);
    ASSERT_GE(soll.size(), 8u);
    vergleiche(ist, soll, a.start, a.ende, eigenerAbstand, sweAbstand);
}

// A radix chart's own AC and MC move with its place and house system: at the birth's hour of each
// day, as the transit time graphics move them. Radix charts of the four systems (two beyond 60
// degrees), the angle as point 1 and as point 2 against the Moon over a year: every moment Swiss
// Ephemeris gives (its houses at the program's sidereal time and obliquity) is listed once, and at
// every listed moment the angle of the transit scan stands in the aspect. The finder took the
// place and house system from a reference a radix does not have and found nothing.
TEST_F(AspektSucheSwe, TheMovingAnglesOfARadixChartInEveryHouseSystem) {
    const struct {
        const char* fall;
        long ort;
        const char *name, *land;
        int tag, monat, jahr, stunde, minute, sommerzeit;
        long system;
        char swe;
        int p1, p2, jahrSuche;
    } faelle[] = {
        {"Berlin, Placidus, Moon to the AC", 8016, "Berlin", "Deutschland", 15, 3, 1980, 14, 30, 0, System::PLA, 'P',
         Punkt::MON, Punkt::AC, 2027},
        {"Wien, Koch, the MC to the Moon", kWien, "Wien", "Österreich", 17, 5, 1990, 14, 35, 1, System::KOC, 'K',
         Punkt::MC, Punkt::MON, 2026},
        {"Trondheim, Regiomontanus, Moon to the MC", 24856, "Trondheim", "Norwegen", 2, 11, 1971, 5, 10, 0, System::REG,
         'R', Punkt::MON, Punkt::MC, 2025},
        {"Sydney, equal houses, the AC to the Moon", 1707, "Sydney", "Australien", 30, 6, 2001, 22, 5, 0, System::EQU,
         'E', Punkt::AC, Punkt::MON, 2030},
        {"Reykjavik, Placidus, the AC to the Moon", 21065, "Reykjavík", "Island", 21, 12, 1965, 9, 45, 0, System::PLA,
         'P', Punkt::AC, Punkt::MON, 2028},
        {"Trondheim, equal houses, Moon to the MC", 24856, "Trondheim", "Norwegen", 8, 8, 1999, 23, 50, 1, System::EQU,
         'E', Punkt::MON, Punkt::MC, 2024},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        clHoroskop& h = Horoskop_akt;
        h.Typ_ID(Art::RAD);
        h.New_Horoskop();
        h.Name(QString::fromUtf8(f.fall));
        h.Tag(f.tag);
        h.Monat(f.monat);
        h.Jahr(f.jahr);
        h.zeit(QTime(f.stunde, f.minute));
        h.Sommerzeit(f.sommerzeit);
        h.Alt_Zeitzone(0);
        h.Ort_ID(f.ort);
        h.Ort(QString::fromUtf8(f.name));
        h.Land(QString::fromUtf8(f.land));
        h.Haeusersystem_ID(f.system);
        h.Ordner_ID(1);
        h.Rechne_Horoskop(true);
        ASSERT_GT(h.id(), 0);
        ASSERT_TRUE(h.Hat_Punkt(Punkt::AC));

        const Suchrahmen r = Init_Suche();
        ASSERT_TRUE(r.radix);
        Suchauftrag a;
        a.punkt1 = f.p1;
        a.punkt2 = f.p2;
        a.L2fix = Radixpunkt(&h, f.p2);
        a.sel = Aspektauswahl(-1, r.aspekte);
        a.start = MVMOD1::MJD(1, 1, f.jahrSuche, 0) + 0.5;
        a.ende = MVMOD1::MJD(31, 12, f.jahrSuche, 0) + 0.5;
        ASSERT_EQ(Fehlender_Punkt(r, a), 0);
        const std::vector<Treffer> ist = Suche(r, a);

        const Radixort ort = radixort(h, f.swe);
        const auto sweOrt = [&](int punkt, double d) {
            return punkt == Punkt::MON ? swe(SE_MOON, d) : sweWinkel(ort, punkt, d);
        };
        const auto sweAbstand = [&](double d) { return Winkel_180(sweOrt(f.p1, d) - sweOrt(f.p2, d)); };
        const auto eigenerAbstand = [&](double d) {
            return Winkel_180(Calculate_Planet(r, f.p1, d).Laenge - Calculate_Planet(r, f.p2, d).Laenge);
        };
        const auto soll = sollMomente(r, f.p1, f.p2, sweAbstand, a.start - 3, a.ende + 4, &a.sel);
        ASSERT_GE(soll.size(), 80u);
        // The Moon's series are good to a few arc seconds.
        vergleiche(ist, soll, a.start, a.ende, eigenerAbstand, sweAbstand, 15 / 3600.0);

        // The angle the transit time graphics move, at each listed moment, within the finder's
        // tolerance: the angle steps by about a hundredth of a degree at 0:00 UT, where the day
        // whose birth hour it stands for changes, and a crossing over that step is listed there.
        timegraphics::Scan_Daten sd;
        timegraphics::Scan_Daten_fuer(h, Art::TRZ, QStringLiteral("progressiv"), sd);
        ASSERT_EQ(sd.Haeusersystem, r.hausCode);
        for (const Treffer& t : ist) {
            const auto ort = [&](int p) {
                return p == Punkt::MON ? Calculate_Planet(r, p, t.tag).Laenge
                                       : timegraphics::Calculate_Planet(sd, p, t.tag - 0.5);
            };
            const double w = r.winkel[static_cast<size_t>(t.aspekt)];
            EXPECT_LT(Abweichung(ort(t.p1), ort(t.p2), w), 0.01) << "aspect " << t.aspekt << " at " << t.tag;
        }
    }
}

// Matched, missing, duplicated and extra results of the fast points against Swiss Ephemeris.
TEST_F(AspektSucheSwe, FastPointsMoonToTheSunAndMercuryToARadixPoint) {
    const long radix = gespeichertesRadix();
    const double mars = Horoskop_akt.Planet_Laenge(Punkt::MAR);
    const struct {
        const char* fall;
        bool transit;
        int p1, koerper1, p2, koerper2;
        int t1, m1, j1, t2, m2, j2;
    } faelle[] = {
        {"Moon to the Sun", false, Punkt::MON, SE_MOON, Punkt::SON, SE_SUN, 1, 7, 2027, 30, 9, 2027},
        {"Mercury to the radix Mars", true, Punkt::MER, SE_MERCURY, Punkt::MAR, -1, 1, 1, 2029, 31, 12, 2029},
    };
    for (const auto& f : faelle) {
        if (f.transit) {
            geburt(TRA, QStringLiteral("Transit"));
            Horoskop_akt.Add_Referenz(radix, true);
        } else {
            Horoskop_akt.Load_Horoskop(radix);
        }
        const Suchrahmen r = Init_Suche();
        ASSERT_EQ(r.radix, !f.transit);
        Suchauftrag a;
        a.punkt1 = f.p1;
        a.punkt2 = f.p2;
        a.sel = Aspektauswahl(0, r.aspekte);
        a.L2fix = mars;
        a.start = MVMOD1::MJD(f.t1, f.m1, f.j1, 0) + 0.5;
        a.ende = MVMOD1::MJD(f.t2, f.m2, f.j2, 0) + 0.5;
        const std::vector<Treffer> ist = Suche(r, a);

        const auto zweiter = [&](double d) { return f.koerper2 < 0 ? mars : swe(f.koerper2, d); };
        const auto sweAbstand = [&](double d) { return Winkel_180(swe(f.koerper1, d) - zweiter(d)); };
        const auto eigenerAbstand = [&](double d) {
            const double L2 = f.transit ? mars : Calculate_Planet(r, f.p2, d).Laenge;
            return Winkel_180(Calculate_Planet(r, f.p1, d).Laenge - L2);
        };
        std::vector<Soll> soll = sollMomente(r, f.p1, f.p2, sweAbstand, a.start - 2, a.ende + 3);
        int gefunden = 0, fehlend = 0, doppelt = 0, extra = 0, gezaehlt = 0;
        for (Soll& s : soll) {
            const double fehler = std::fabs(Winkel_180(eigenerAbstand(s.tag) - sweAbstand(s.tag)));
            const double bewegung = std::fabs(Winkel_180(sweAbstand(s.tag + 0.5) - sweAbstand(s.tag - 0.5)));
            s.reihenfehler = fehler / bewegung;
            // The Moon's series are good to a few arc seconds, the planets' to one or two.
            EXPECT_LT(fehler, 15 / 3600.0) << f.fall << ": series at " << s.tag;
        }
        for (const Soll& s : soll) {
            // Moments within the tolerance of the borders may fall on either side of them.
            const double tol = kMinute + s.reihenfehler;
            if (s.tag < a.start + tol || s.tag > a.ende + 1 - tol) continue;
            ++gezaehlt;
            const auto n = std::count_if(ist.begin(), ist.end(), [&](const Treffer& t) {
                return t.aspekt == s.aspekt && std::fabs(t.tag - s.tag) < tol;
            });
            if (n == 0) ++fehlend;
            if (n == 1) ++gefunden;
            if (n > 1) ++doppelt;
            EXPECT_EQ(n, 1) << f.fall << ": aspect " << s.aspekt << " at " << s.tag;
        }
        for (const Treffer& t : ist) {
            const bool bekannt = std::any_of(soll.begin(), soll.end(), [&](const Soll& s) {
                return s.aspekt == t.aspekt && std::fabs(t.tag - s.tag) < kMinute + s.reihenfehler;
            });
            if (!bekannt) ++extra;
            EXPECT_TRUE(bekannt) << f.fall << ": aspect " << t.aspekt << " listed at " << t.tag;
        }
        std::printf("%s: %d expected, %d matched, %d missing, %d duplicated, %d extra\n", f.fall, gezaehlt, gefunden,
                    fehlend, doppelt, extra);
        EXPECT_GE(gezaehlt, 15) << f.fall;
        EXPECT_EQ(fehlend, 0) << f.fall;
    }
}

// The moments at which a radix chart's moving angle makes the chosen aspects to a body, by Swiss
// Ephemeris alone, with a search of its own: the angle sampled every half hour, each stretch halved
// while the angle moves more than a degree in it. A stretch that stays that wide at a ten-millionth
// of a day is a jump of the angle (beyond the polar circles the AC turns to the other horizon point
// at once), and no crossing; so is the angle's step at 0:00 UT, where the day whose birth hour it
// stands for changes, from 0.02 degrees (twice the finder's precision; smaller steps join the two
// days). In every other stretch a change of sign of the signed distance to the aspect is narrowed,
// and is a crossing where the distance really reaches the aspect.
struct Winkelsoll {
    int aspekt;
    double tag;
    double toleranz;  // days
};

std::vector<Winkelsoll> winkelMomente(const Suchrahmen& r, int p1, int p2, const std::vector<bool>& sel,
                                      const std::function<double(double)>& winkel,
                                      const std::function<double(double)>& abstand, double fehler, double von,
                                      double bis) {
    struct Probe {
        double t, w, a;
    };
    const auto probe = [&](double t) { return Probe{t, winkel(t), abstand(t)}; };
    std::vector<std::pair<Probe, Probe>> stuecke;
    std::function<void(const Probe&, const Probe&)> teilen = [&](const Probe& a, const Probe& b) {
        if (std::fabs(Winkel_180(b.w - a.w)) <= 1.0) {
            stuecke.emplace_back(a, b);
            return;
        }
        if (b.t - a.t < 1e-7) return;
        const Probe m = probe(0.5 * (a.t + b.t));
        teilen(a, m);
        teilen(m, b);
    };
    // von is 0:00 UT: every 48th sample stands at a change of day.
    Probe a = probe(von);
    for (int i = 1; von + i / 48.0 <= bis; ++i) {
        const Probe b = probe(von + i / 48.0);
        if (i % 48 == 0) {
            const Probe links = probe(b.t - 1e-7);
            if (std::fabs(Winkel_180(b.w - links.w)) >= 0.02) {
                teilen(a, links);
                a = b;
                continue;
            }
        }
        teilen(a, b);
        a = b;
    }
    std::vector<Winkelsoll> soll;
    for (int asp = 1; asp <= r.aspekte; ++asp) {
        const double w = r.winkel[static_cast<size_t>(asp)];
        if (!sel[static_cast<size_t>(asp)] || r.Orb(p1, p2, asp) <= 0 || w > 180) continue;
        for (const double s : {1.0, -1.0}) {
            if (s < 0 && (w == 0 || w == 180)) continue;
            const auto g = [&](double t) { return Winkel_180(abstand(t) - s * w); };
            for (const auto& [pa, pb] : stuecke) {
                const double ga = Winkel_180(pa.a - s * w), gb = Winkel_180(pb.a - s * w);
                if ((ga <= 0) == (gb <= 0) || std::fabs(ga) > 90 || std::fabs(gb) > 90) continue;
                const double t = halbieren(g, pa.t, pb.t, ga, 40);
                if (std::fabs(g(t)) > 0.01) continue;
                // How far the two ephemerides' positions stand apart, in time at this motion.
                const double bewegung = std::fabs(Winkel_180(abstand(t + 1e-4) - abstand(t - 1e-4))) / 2e-4;
                soll.push_back({asp, t, 2 * kMinute + fehler / std::max(bewegung, 1e-3)});
            }
        }
    }
    return soll;
}

struct Bilanz {
    int erwartet = 0, gefunden = 0, fehlend = 0, doppelt = 0, extra = 0;
};

// The finder's list against the oracle's moments as whole lists: every moment inside the searched
// days listed once, nothing listed that is none of them.
Bilanz vergleicheListen(const std::vector<Treffer>& ist, const std::vector<Winkelsoll>& soll, double von, double bis,
                        const std::string& fall) {
    Bilanz b;
    for (const Winkelsoll& s : soll) {
        // Moments within the tolerance of the borders may fall on either side of them.
        if (s.tag < von + s.toleranz || s.tag > bis - s.toleranz) continue;
        ++b.erwartet;
        const auto n = std::count_if(ist.begin(), ist.end(), [&](const Treffer& t) {
            return t.aspekt == s.aspekt && std::fabs(t.tag - s.tag) < s.toleranz;
        });
        if (n == 0) ++b.fehlend;
        if (n == 1) ++b.gefunden;
        if (n > 1) ++b.doppelt;
        EXPECT_EQ(n, 1) << fall << ": aspect " << s.aspekt << " at " << std::fixed << s.tag;
    }
    for (const Treffer& t : ist) {
        const bool bekannt = std::any_of(soll.begin(), soll.end(), [&](const Winkelsoll& s) {
            return s.aspekt == t.aspekt && std::fabs(t.tag - s.tag) < s.toleranz;
        });
        if (!bekannt) ++b.extra;
        EXPECT_TRUE(bekannt) << fall << ": aspect " << t.aspekt << " listed at " << std::fixed << t.tag;
    }
    return b;
}

// A radix chart's moving AC or MC wherever it is born: fast beyond the polar circles, where it
// moves farther than the scan step allows and turns to the other horizon point at once. Radix
// charts drawn by the fixed-seed generator at every latitude (Central Europe, 60 to 80 degrees in
// both hemispheres with Regiomontanus and equal houses beyond the polar circles, and typed places
// nearer the equator), the angle as point 1 and as point 2 against a body: the finder's list and
// Swiss Ephemeris' moments (its own houses and search) compared as whole lists, matched, missing,
// duplicated and extra. With them two births beyond the polar circles where the finder missed
// crossings the angle makes: the node to the AC of a Regiomontanus radix at 66.66 S, and the AC
// of an equal-houses radix at 79.6 S to the Moon, each way round.
TEST_F(AspektSucheSwe, TheMovingAngleAtEveryLatitudeAsAWholeList) {
    struct Fall {
        std::string name;
        Zufallsgeburt g;
        long system;
        char swe;
        int p1, p2;
        int monat, jahr, monate;
    };
    std::vector<Fall> faelle;
    const auto genannt = [](double breite, double westen, int tag, int monat, int jahr, int stunde, int minute) {
        Zufallsgeburt g;
        g.breite = breite;
        g.laenge = westen;
        g.zeitzone = 1;
        g.tag = tag;
        g.monat = monat;
        g.jahr = jahr;
        g.zeit = QTime(stunde, minute);
        return g;
    };
    const Zufallsgeburt sued66 = genannt(-66.6615, -34.4036, 15, 11, 1939, 13, 56);
    const Zufallsgeburt sued79 = genannt(-79.6017, 100.9798, 8, 11, 1932, 1, 1);
    faelle.push_back(
        {"node to the AC, Regiomontanus at 66.66 S", sued66, System::REG, 'R', Punkt::MKN, Punkt::AC, 1, 2061, 12});
    faelle.push_back(
        {"the AC to the Moon, equal houses at 79.6 S", sued79, System::EQU, 'E', Punkt::AC, Punkt::MON, 5, 2059, 3});
    faelle.push_back(
        {"the Moon to the AC, equal houses at 79.6 S", sued79, System::EQU, 'E', Punkt::MON, Punkt::AC, 5, 2059, 3});

    const int partner[] = {Punkt::MON, Punkt::MKN, Punkt::MER, Punkt::MON, Punkt::MAR, Punkt::JUP};
    const struct {
        long id;
        char swe;
    } systeme[] = {{System::PLA, 'P'}, {System::KOC, 'K'}, {System::REG, 'R'}, {System::EQU, 'E'}};
    int i = 0;
    auto dazu = [&](Zufallsgeburt g, const char* wo) {
        const bool polar = std::fabs(g.breite) > 66;
        const auto& sys = polar ? systeme[2 + i % 2] : systeme[i % 4];
        const int winkel = i % 3 == 2 ? Punkt::MC : Punkt::AC;
        const int anderer = partner[i % 6];
        const bool zuerst = i % 2 == 0;
        char name[120];
        std::snprintf(name, sizeof name, "%s birth %d at %.2f, %.2f (%c)", wo, i, g.breite, -g.laenge, sys.swe);
        faelle.push_back({name, g, sys.id, sys.swe, zuerst ? winkel : anderer, zuerst ? anderer : winkel,
                          1 + (i * 5) % 12, 2020 + (i * 7) % 50, 12});
        ++i;
    };
    for (Zufallsgeburt g : zufallsGeburten(6, 8301)) {
        Ort_Daten od;
        od.Ort = g.ort;
        od.Land = g.land;
        if (DBService2::Find_Ort(od) < 1) continue;
        g.ortID = od.Ort_ID;
        g.breite = od.Breite;
        g.laenge = od.Laenge;
        dazu(g, "Central Europe");
    }
    int k = 0;
    for (Zufallsgeburt g : zufallsGeburtenHoch(30, 8302)) {
        // Every fourth place typed by hand moves towards the equator: 18 to 32 degrees, both ways.
        if (g.ortID == 0 && k++ % 2 == 1) g.breite *= 0.4;
        dazu(g, "drawn");
    }

    Bilanz summe;
    for (Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        clHoroskop& h = Horoskop_akt;
        h.Typ_ID(Art::RAD);
        h.New_Horoskop();
        h.Name(QString::fromStdString(f.name));
        h.Tag(f.g.tag);
        h.Monat(f.g.monat);
        h.Jahr(f.g.jahr);
        h.zeit(f.g.zeit);
        h.Sommerzeit(0);
        h.Alt_Zeitzone(0);
        ASSERT_GT(ortFuer(f.g), 0);
        h.Ort_ID(f.g.ortID);
        h.Ort(f.g.ort);
        h.Land(f.g.land);
        h.Haeusersystem_ID(f.system);
        h.Ordner_ID(1);
        h.Rechne_Horoskop(true);
        ASSERT_GT(h.id(), 0);
        ASSERT_TRUE(h.Hat_Punkt(Punkt::AC));

        const Suchrahmen r = Init_Suche();
        Suchauftrag a;
        a.punkt1 = f.p1;
        a.punkt2 = f.p2;
        a.L2fix = Radixpunkt(&h, f.p2);
        a.sel = Aspektauswahl(-1, r.aspekte);
        a.start = MVMOD1::MJD(1, f.monat, f.jahr, 0) + 0.5;
        const int ende = f.monat + f.monate;
        a.ende = MVMOD1::MJD(1, (ende - 1) % 12 + 1, f.jahr + (ende - 1) / 12, 0) + 0.5 - 1;
        ASSERT_EQ(Fehlender_Punkt(r, a), 0);
        const std::vector<Treffer> ist = Suche(r, a);

        const Radixort ort = radixort(h, f.swe);
        const int winkel = f.p1 == Punkt::AC || f.p1 == Punkt::MC ? f.p1 : f.p2;
        const auto koerper = [](int p) {
            switch (p) {
                case Punkt::MON:
                    return SE_MOON;
                case Punkt::MKN:
                    return SE_MEAN_NODE;
                case Punkt::MER:
                    return SE_MERCURY;
                case Punkt::MAR:
                    return SE_MARS;
                default:
                    return SE_JUPITER;
            }
        };
        const auto sweOrt = [&](int p, double d) { return p == winkel ? sweWinkel(ort, p, d) : swe(koerper(p), d); };
        const auto sweAbstand = [&](double d) { return Winkel_180(sweOrt(f.p1, d) - sweOrt(f.p2, d)); };
        // The Moon's series are good to a few arc seconds, the planets' to one or two; the mean
        // node's shorter polynomials stay within a hundredth of a degree of Swiss Ephemeris'.
        const int anderer = f.p1 == winkel ? f.p2 : f.p1;
        const double fehler = anderer == Punkt::MON ? 15 / 3600.0 : anderer == Punkt::MKN ? 0.01 : 5 / 3600.0;
        const auto soll = winkelMomente(
            r, f.p1, f.p2, a.sel, [&](double d) { return sweWinkel(ort, winkel, d); }, sweAbstand, fehler, a.start - 1,
            a.ende + 2);
        const Bilanz b = vergleicheListen(ist, soll, a.start, a.ende + 1, f.name);
        std::printf("%s: %d expected, %d matched, %d missing, %d duplicated, %d extra\n", f.name.c_str(), b.erwartet,
                    b.gefunden, b.fehlend, b.doppelt, b.extra);
        summe.erwartet += b.erwartet;
        summe.gefunden += b.gefunden;
        summe.fehlend += b.fehlend;
        summe.doppelt += b.doppelt;
        summe.extra += b.extra;
        EXPECT_GE(b.erwartet, 1);
    }
    std::printf("all %zu charts: %d expected, %d matched, %d missing, %d duplicated, %d extra\n", faelle.size(),
                summe.erwartet, summe.gefunden, summe.fehlend, summe.doppelt, summe.extra);
}

}  // namespace

#endif
