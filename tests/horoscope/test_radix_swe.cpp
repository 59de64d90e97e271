// A radix of a known moment computed end to end (birth data, Julian date, points, cusps, aspects,
// distribution) against Swiss Ephemeris (test-only): the positions agree within the accuracy of
// the series, the cusps within that of the house routines, and the aspects, mirror points and
// weights are those that Swiss Ephemeris' positions imply under the shipped catalogues.
#ifdef MORVALEN_HAVE_SWE

#include "Swe.h"

#include <QSqlQuery>
#include <cmath>
#include <vector>

#include "HoroskopFixture.h"
#include "astro/MVMOD1.h"
#include "astro/MVMOD2.h"

using namespace morvalen::testing;

namespace {

double falte(double a, double b) {
    const double s = std::fabs(a - b);
    return s > 180 ? 360 - s : s;
}

struct Katalogzeile {
    long id;
    double winkel;
    bool vielfache;
    double orb;
};

// The shipped aspect catalogue, read directly.
std::vector<Katalogzeile> katalog() {
    std::vector<Katalogzeile> k;
    QSqlQuery q(morvalen::db::handle(morvalen::db::DB_Horoskop));
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT ID, Winkel, Vielfache, Max_Orbis FROM C_Aspekte ORDER BY ID")));
    while (q.next())
        k.push_back({q.value(0).toLongLong(), q.value(1).toDouble(), q.value(2).toInt() != 0, q.value(3).toDouble()});
    return k;
}

class RadixSwe : public HoroskopTest {
protected:
    // 17 May 1990, 14:35 summer time (zone +1, summer time 1) in Wien: 12:35 UT.
    static constexpr float kLaenge = -16.3725f, kBreite = 48.2085f;

    void SetUp() override {
        HoroskopTest::SetUp();
        swe_set_ephe_path(const_cast<char*>(SWE_EPHE_PATH));
        clHoroskop& h = Horoskop_akt;
        h.Typ_ID(Art::RAD);
        h.Tag(17);
        h.Monat(5);
        h.Jahr(1990);
        h.zeit(QTime(14, 35));
        h.Zeitzone(1);
        h.Sommerzeit(1);
        h.Laenge(kLaenge);
        h.Breite(kBreite);
        h.Haeusersystem_ID(System::PLA);
        const QTime z = h.zeit();
        const double ut = z.hour() + z.minute() / 60.0 + z.second() / 3600.0 - h.Zeitzone() - h.Sommerzeit();
        jd = MVMOD1::MJD(h.Tag(), h.Monat(), h.Jahr(), ut) + 2400000.5;
        COMMON::Rechne_Planeten(jd, h);
        COMMON::Rechne_Haeuser(jd, h.Laenge(), h.Breite(), h);
        COMMON::Rechne_Aspekte(h);
        COMMON::Rechnen_Verteilung(h);

        // Swiss Ephemeris' places of the same points (index = point id), and the accuracy each is
        // expected to have (degrees).
        const struct {
            int punkt, swe;
            double toleranz;
        } koerper[] = {
            {Punkt::SON, SE_SUN, 6 / 3600.0},      {Punkt::MON, SE_MOON, 15 / 3600.0},
            {Punkt::MER, SE_MERCURY, 10 / 3600.0}, {Punkt::VEN, SE_VENUS, 16 / 3600.0},
            {Punkt::MAR, SE_MARS, 28 / 3600.0},    {Punkt::JUP, SE_JUPITER, 12 / 3600.0},
            {Punkt::SAT, SE_SATURN, 14 / 3600.0},  {Punkt::URA, SE_URANUS, 11 / 3600.0},
            {Punkt::NEP, SE_NEPTUNE, 45 / 3600.0}, {Punkt::PLU, SE_PLUTO, 18 / 3600.0},
        };
        char err[AS_MAXCH];
        double xx[6], xx1[6];
        for (const auto& k : koerper) {
            // The series take the Julian date in UT as their time (no Delta T): compare at the
            // same date. The Sun is its apparent place, the others without nutation.
            const int flags = SEFLG_SWIEPH | (k.punkt == Punkt::SON ? 0 : SEFLG_NONUT);
            ASSERT_GE(swe_calc(jd, k.swe, flags, xx, err), 0) << err;
            ASSERT_GE(swe_calc(jd + 1, k.swe, flags, xx1, err), 0) << err;
            soll[k.punkt] = xx[0];
            sollSpeed[k.punkt] = MVMOD2::Winkel_Differenz(xx1[0], xx[0]);
            toleranz[k.punkt] = k.toleranz;
        }
        const struct {
            int punkt, swe, flags;
        } sonder[] = {
            {Punkt::MKN, SE_MEAN_NODE, SEFLG_SWIEPH | SEFLG_NONUT},
            {Punkt::LIL, SE_MEAN_APOG, SEFLG_SWIEPH | SEFLG_NONUT},
            {Punkt::CHI, SE_CHIRON, SEFLG_SWIEPH},
        };
        for (const auto& s : sonder) {
            ASSERT_GE(swe_calc_ut(jd, s.swe, s.flags, xx, err), 0) << err;
            ASSERT_GE(swe_calc_ut(jd + 1, s.swe, s.flags, xx1, err), 0) << err;
            soll[s.punkt] = xx[0];
            sollSpeed[s.punkt] = MVMOD2::Winkel_Differenz(xx1[0], xx[0]);
            toleranz[s.punkt] = 0.01;
        }
        // Placidus for the sidereal time of the moment at the place, with the house routines'
        // obliquity of 23.45 degrees.
        const double armc = std::fmod(swe_sidtime(jd) * 15.0 - kLaenge + 360.0, 360.0);
        double ascmc[10];
        ASSERT_EQ(swe_houses_armc(armc, kBreite, 23.45, 'P', sollSpitze, ascmc), morvalen::testing::kSweOk);
        soll[Punkt::AC] = sollSpitze[1];
        soll[Punkt::MC] = sollSpitze[10];
        toleranz[Punkt::AC] = toleranz[Punkt::MC] = 0.05;
        aktiv = std::vector<bool>(17, true);
        aktiv[0] = false;
        aktiv[Punkt::LUZ] = false;  // no Luzifer file, and off in the factory settings
    }
    void TearDown() override {
        swe_close();
        HoroskopTest::TearDown();
    }

    double jd = 0;
    double soll[17] = {}, sollSpeed[17] = {}, toleranz[17] = {}, sollSpitze[13] = {};
    std::vector<bool> aktiv;
};

TEST_F(RadixSwe, PointsAndMotionsAgreeWithSwissEphemeris) {
    const clHoroskop& h = Horoskop_akt;
    EXPECT_NEAR(jd, 2448029.024306, 1e-6);
    for (int p = 1; p <= 16; ++p) {
        ASSERT_EQ(h.Planet_aktiv(p), aktiv[p]) << p;
        if (!aktiv[p]) continue;
        EXPECT_LE(std::fabs(MVMOD2::Winkel_Differenz(h.Planet_Laenge(p), soll[p])), toleranz[p]) << "point " << p;
        if (p <= 10) {
            EXPECT_NEAR(h.Planet_Speed(p), sollSpeed[p], 2 * toleranz[p]) << "point " << p;
        }
    }
    EXPECT_NEAR(h.Planet_Speed(Punkt::CHI), sollSpeed[Punkt::CHI], 0.002);
    // The node and Lilith move at their fixed mean rates; the true mean motions are close to them.
    EXPECT_NEAR(h.Planet_Speed(Punkt::MKN), sollSpeed[Punkt::MKN], 0.001);
    EXPECT_NEAR(h.Planet_Speed(Punkt::LIL), sollSpeed[Punkt::LIL], 0.001);
    EXPECT_EQ(h.Planet_Laenge(Punkt::LUZ), 0);  // switched off: nothing reads back
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(RadixSwe, CuspsAgreeWithSwissEphemeris) {
    for (int i = 1; i <= 12; ++i)
        EXPECT_LE(std::fabs(MVMOD2::Winkel_Differenz(Horoskop_akt.Haus_Laenge(i), sollSpitze[i])), 0.05)
            << "cusp " << i;
}

// For every pair the aspect (or none) and the mirror point that Swiss Ephemeris' places imply;
// a pair whose separation lies within the positions' accuracy of an orb limit is left out.
TEST_F(RadixSwe, AspectsAreThoseTheReferencePositionsImply) {
    const std::vector<Katalogzeile> k = katalog();
    const clHoroskop& h = Horoskop_akt;
    int geprueft = 0, aspekte = 0, spiegel = 0, ausgelassen = 0;
    for (int i = 1; i <= 16; ++i)
        for (int j = i + 1; j <= 16; ++j) {
            if (!aktiv[i] || !aktiv[j]) continue;
            const double rand = 2 * (toleranz[i] + toleranz[j]);
            const double s = falte(soll[i], soll[j]);
            bool unklar = false;
            long id = 0;
            double orb = 0;
            long spId = 0;
            double spOrb = 0;
            for (const Katalogzeile& e : k) {
                if (e.winkel >= 400) {
                    if (i >= Punkt::AC || j >= Punkt::AC) continue;
                    const double achsen[2] = {e.winkel == 400 ? 0.0 : 45.0, e.winkel == 400 ? 90.0 : 135.0};
                    for (double a : achsen) {
                        const double x = std::fmod(soll[i] - a + 360, 360), y = std::fmod(soll[j] - a + 360, 360);
                        const double o = std::fabs(360 - x - y);
                        if (std::fabs(o - e.orb) < rand) unklar = true;
                        if (o <= e.orb) spId = e.id, spOrb = o;
                    }
                    continue;
                }
                for (int u = 1; u == 1 || (e.vielfache && e.winkel > 0 && u * e.winkel < 360); ++u) {
                    const double o = std::fabs(s - u * e.winkel);
                    if (std::fabs(o - e.orb) < rand) unklar = true;
                    if (!id && o <= e.orb) id = e.id, orb = o;
                }
            }
            if (unklar) {
                ++ausgelassen;
                continue;
            }
            ++geprueft;
            EXPECT_EQ(h.Aspekt_ID(i, j, 0), id) << i << "-" << j << " at " << s;
            if (id) {
                ++aspekte;
                EXPECT_NEAR(h.Aspekt_Orbis(i, j, 0), std::floor(orb * 10) / 10, 0.1 + 1e-6) << i << "-" << j;
            }
            EXPECT_EQ(h.Aspekt_ID(i, j, 2), spId) << i << "-" << j;
            if (spId) {
                ++spiegel;
                EXPECT_NEAR(h.Aspekt_Orbis(i, j, 2), spOrb, rand) << i << "-" << j;
            }
        }
    EXPECT_GE(geprueft, 100);
    EXPECT_LE(ausgelassen, 5);
    EXPECT_GE(aspekte, 10);
    EXPECT_GE(spiegel, 1);
    RecordProperty("aspects", aspekte);
    RecordProperty("mirror_points", spiegel);
}

// The weights by sign, quadrant and house that Swiss Ephemeris' places and cusps imply under the
// shipped weighting (no point of this chart lies near a sign or house boundary).
TEST_F(RadixSwe, DistributionFollowsTheReferencePositions) {
    const int gruppen[13][6] = {{1, 5, 9},     {2, 6, 10},    {3, 7, 11},          {4, 8, 12},          {1, 4, 7, 10},
                                {2, 5, 8, 11}, {3, 6, 9, 12}, {1, 3, 5, 7, 9, 11}, {2, 4, 6, 8, 10, 12}};
    float S[13] = {}, H[13] = {}, Q[5] = {};
    for (int p = 1; p <= 16; ++p) {
        if (!aktiv[p]) continue;
        const double r = std::fmod(soll[p], 30.0);
        ASSERT_GT(std::min(r, 30 - r), 2 * toleranz[p]) << "point " << p << " on a sign boundary";
        S[static_cast<int>(soll[p] / 30) + 1] += Config_Gewichtung.Planet_Zeichen(p);
        if (p >= Punkt::AC) continue;
        int haus = 0;
        for (int i = 1; i <= 12; ++i) {
            const double von = sollSpitze[i], bis = sollSpitze[i % 12 + 1];
            const double d = std::fmod(soll[p] - von + 360, 360), w = std::fmod(bis - von + 360, 360);
            ASSERT_GT(std::min(std::fabs(d), std::fabs(360 - d)), toleranz[p] + 0.05)
                << "point " << p << " on cusp " << i;
            if (d < w) haus = i;
        }
        ASSERT_GE(haus, 1);
        H[haus] += Config_Gewichtung.Planet_Haus(p);
        // Quadrants 1..4 are houses 1-3, 4-6, 7-9 and 10-12.
        Q[(haus - 1) / 3 + 1] += Config_Gewichtung.Planet_Zeichen(p);
    }
    for (int g = 1; g <= 9; ++g) {
        float zs = 0, hs = 0;
        for (int z : gruppen[g - 1])
            if (z) zs += S[z], hs += H[z];
        EXPECT_EQ(Horoskop_akt.GewichtungZeichen(g, false), zs) << "group " << g;
        EXPECT_EQ(Horoskop_akt.GewichtungHaus(g), hs) << "group " << g;
    }
    for (int q = 1; q <= 4; ++q) EXPECT_EQ(Horoskop_akt.GewichtungZeichen(9 + q, false), Q[q]) << "quadrant " << q;

    float el[4][3], qu[3][3], yy[2][3], quad[4];
    COMMON::Rechnen_Verteilung_Prozent(el, qu, yy, quad);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(el[0][c] + el[1][c] + el[2][c] + el[3][c], 100) << c;
        EXPECT_EQ(qu[0][c] + qu[1][c] + qu[2][c], 100) << c;
        EXPECT_EQ(yy[0][c] + yy[1][c], 100) << c;
    }
    EXPECT_EQ(quad[0] + quad[1] + quad[2] + quad[3], 100);
}

}  // namespace

#endif  // MORVALEN_HAVE_SWE
