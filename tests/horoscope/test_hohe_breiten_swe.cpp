// Charts at high latitudes, beyond the polar circles and up to 80 degrees in both hemispheres, at
// every hour of a day, against Swiss Ephemeris (test-only) at the program's sidereal time and
// obliquity: the ascendant is the point rising in the east in every system that has one, Placidus
// and Koch have either no cusps (and say so) or twelve in order, Regiomontanus turns with its
// ascendant, and the equal houses count from it.
#ifdef MORVALEN_HAVE_SWE

#include "Swe.h"

#include <cmath>
#include <vector>

#include "HoroskopFixture.h"
#include "Zufallsgeburten.h"
#include "astro/MVMOD1.h"
#include "astro/MVMOD2.h"
#include "horoscope/HaeuserMeldung.h"

using namespace morvalen::testing;

namespace {

constexpr double kRad = 3.14159265358979 / 180;

double Abstand(double a, double b) { return std::fabs(MVMOD2::Winkel_Differenz(a, b)); }

class HoheBreitenSwe : public HoroskopTest {
protected:
    void SetUp() override {
        HoroskopTest::SetUp();
        swe_set_ephe_path(const_cast<char*>(SWE_EPHE_PATH));
    }
    void TearDown() override {
        swe_close();
        HoroskopTest::TearDown();
    }
};

// Drawn births at high latitudes, and the first three of them moved to 70 N, 75 N and 70 S.
std::vector<Zufallsgeburt> hoheGeburten() {
    std::vector<Zufallsgeburt> g = zufallsGeburtenHoch(12);
    const double fest[] = {70, 75, -70};
    for (int i = 0; i < 3; ++i) {
        Zufallsgeburt f = g[static_cast<size_t>(i)];
        f.breite = fest[i];
        g.push_back(f);
    }
    return g;
}

TEST_F(HoheBreitenSwe, EveryHourOfADayAtHighLatitudesAgreesWithSwissEphemeris) {
    const struct {
        long id;
        char swe;
    } systeme[] = {{System::PLA, 'P'}, {System::KOC, 'K'}, {System::REG, 'R'}, {System::EQU, 'E'}};
    const double tan_eps = std::tan(23.45 * kRad);
    int polar = 0, verglichen = 0, jenseits = 0;
    for (const Zufallsgeburt& g : hoheGeburten()) {
        const auto laenge = static_cast<float>(g.laenge), breite = static_cast<float>(g.breite);
        const double phi = breite;  // the chart's latitude, a Single
        if (std::fabs(phi) > 66.56) ++jenseits;
        for (int stunde = 0; stunde < 24; ++stunde) {
            const double jd = MVMOD1::MJD(g.tag, g.monat, g.jahr, stunde) + 2400000.5;
            const double ramc = MVMOD1::LMST(jd - 2400000.5, laenge) * 15.0;
            const double T1900 = (jd - 2415020.5) / 36525.0;
            const double eps_datum = 23.452294 - 0.0130125 * T1900;
            for (const auto& s : systeme) {
                SCOPED_TRACE(::testing::Message()
                             << "system " << s.swe << " at " << phi << ", " << laenge << " on " << g.tag << "."
                             << g.monat << "." << g.jahr << " " << stunde << " h UT");
                Reset_Horoskop_akt();
                clHoroskop& h = Horoskop_akt;
                h.Typ_ID(Art::RAD);
                h.Haeusersystem_ID(s.id);
                messages.clear();
                COMMON::Rechne_Haeuser(jd, laenge, breite, h);

                const double eps = s.swe == 'K' ? eps_datum : 23.45;
                const bool ohne = (s.swe == 'P' && std::fabs(std::tan(phi * kRad) * tan_eps) > 1) ||
                                  (s.swe == 'K' && std::fabs(std::tan(phi * kRad) * std::tan(eps * kRad)) > 1);
                if (ohne) {
                    ++polar;
                    EXPECT_EQ(h.Haus_Laenge(1), -1);
                    EXPECT_FALSE(h.Planet_aktiv(Punkt::AC));
                    EXPECT_FALSE(h.Planet_aktiv(Punkt::MC));
                    ASSERT_EQ(messages.count(), 1);
                    EXPECT_EQ(messages.last().text, morvalen::astro::Meldung_Haeuser_polar(false));
                    continue;
                }
                EXPECT_EQ(messages.count(), 0);
                ++verglichen;
                double c[13], ascmc[10];
                ASSERT_GE(swe_houses_armc(ramc, phi, eps, s.swe, c, ascmc), 0);
                // The ascendant: Swiss Ephemeris' point on the eastern horizon.
                EXPECT_LT(Abstand(h.Haus_Laenge(1), ascmc[0]), 1e-4) << "AC " << h.Haus_Laenge(1);
                EXPECT_EQ(h.Planet_Laenge(Punkt::AC), h.Haus_Laenge(1));
                EXPECT_EQ(h.Planet_Laenge(Punkt::MC), h.Haus_Laenge(10));

                if (s.swe == 'P' || s.swe == 'K') {
                    // Twelve cusps in order: every house between 0 and 180 degrees wide.
                    for (int i = 1; i <= 12; ++i) {
                        const double breite_haus = MVMOD2::Norm_360_Int(h.Haus_Laenge(i % 12 + 1) - h.Haus_Laenge(i));
                        EXPECT_GT(breite_haus, 0) << "house " << i;
                        EXPECT_LT(breite_haus, 180) << "house " << i;
                    }
                    for (int n : {10, 11, 12, 2, 3})
                        EXPECT_LT(Abstand(h.Haus_Laenge(n), c[n]), s.swe == 'P' ? 0.001 : 0.05) << "cusp " << n;
                } else if (s.swe == 'R') {
                    // The MC and the cusps turn with the ascendant; cusps 11, 12, 2, 3 are
                    // computed with the obliquity of date and turn by it.
                    EXPECT_LT(Abstand(h.Haus_Laenge(10), c[10]), 1e-4) << "MC";
                    double cd[13], ascmc_d[10];
                    ASSERT_GE(swe_houses_armc(ramc, phi, eps_datum, 'R', cd, ascmc_d), 0);
                    for (int n : {11, 12, 2, 3}) EXPECT_LT(Abstand(h.Haus_Laenge(n), cd[n]), 1e-4) << "cusp " << n;
                } else {
                    for (int n = 1; n <= 12; ++n) EXPECT_LT(Abstand(h.Haus_Laenge(n), c[n]), 1e-4) << "cusp " << n;
                }
            }
        }
    }
    EXPECT_GE(jenseits, 6);  // drawn and fixed births beyond the polar circles
    EXPECT_GT(polar, 100);
    EXPECT_GT(verglichen, 700);
}

}  // namespace

#endif
