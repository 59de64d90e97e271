// The aspect finder against Swiss Ephemeris (test-only): every exact Sun-Saturn aspect of 2024 of
// the kinds the finder searches for a radix, and every exact aspect of the transiting Sun to the
// radix Saturn, each found once and within one minute of the moment Swiss Ephemeris gives; the
// fast points likewise: the Moon against the Sun over three months and Mercury against a radix
// point over a year.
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
#include <vector>

#include "AnalyseFixture.h"
#include "analysis/AspektSuche.h"
#include "astro/MVMOD1.h"
#include "horoscope/DerivedMath.h"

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

// Every moment in [von, bis] at which f crosses zero (f continuous there, |f| < 90 on both sides).
std::vector<double> nullstellen(const std::function<double(double)>& f, double von, double bis) {
    std::vector<double> t;
    const double h = 0.25;
    double a = von, fa = f(a);
    for (double b = von + h; b <= bis; b += h) {
        const double fb = f(b);
        if ((fa <= 0) != (fb <= 0) && std::fabs(fa) < 90 && std::fabs(fb) < 90) {
            double lo = a, hi = b, flo = fa;
            for (int i = 0; i < 60; ++i) {
                const double m = 0.5 * (lo + hi);
                const double fm = f(m);
                if ((fm <= 0) == (flo <= 0)) {
                    lo = m;
                    flo = fm;
                } else {
                    hi = m;
                }
            }
            t.push_back(0.5 * (lo + hi));
        }
        a = b;
        fa = fb;
    }
    return t;
}

struct Soll {
    int aspekt;
    double tag;
    double reihenfehler = 0;  // days: the series' separation error over the relative motion
};

// The exact moments of every searched aspect between the signed distance of two points.
std::vector<Soll> sollMomente(const Suchrahmen& r, int p1, int p2, const std::function<double(double)>& abstand,
                              double von, double bis) {
    std::vector<Soll> soll;
    for (int a = 1; a <= r.aspekte; ++a) {
        const double w = r.winkel[static_cast<size_t>(a)];
        if (r.Orb(p1, p2, a) <= 0 || w > 180) continue;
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
    static void vergleiche(const std::vector<Treffer>& ist, std::vector<Soll> soll, double von, double bis,
                           const std::function<double(double)>& eigenerAbstand,
                           const std::function<double(double)>& sweAbstand) {
        for (Soll& s : soll) {
            const double fehler = std::fabs(Winkel_180(eigenerAbstand(s.tag) - sweAbstand(s.tag)));
            const double bewegung = std::fabs(Winkel_180(sweAbstand(s.tag + 0.5) - sweAbstand(s.tag - 0.5)));
            s.reihenfehler = fehler / bewegung;
            EXPECT_LT(fehler, 4 / 3600.0) << "series at " << s.tag;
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

}  // namespace

#endif
