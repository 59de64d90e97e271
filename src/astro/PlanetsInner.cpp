// Mercury, Venus, Mars and Jupiter.
#include <cmath>

#include "astro/MVMOD1.h"
#include "astro/Planets.h"
#include "astro/Series.h"
#include "astro/SeriesRows.h"

using MVMOD1::FRAC;
using SERIES::P2;
using SERIES::RunGroup;

namespace MER200M {

// Crosses a table of Mercury's own multiples with one table that is refilled for each perturber.
// Each RunGroup must come before the next refill, because it reads the entries as they stand. The
// sums collect over the groups and become L, B and R only at the end.
void MER200(double T, double& L, double& B, double& R) {
    SERIES::Sums sum;
    // The anomalies are formed in revolutions; FRAC drops the whole turns before the scaling to
    // radians, so the trigonometric calls get small arguments.
    const double M1 = P2 * FRAC(0.4855407 + 415.2014314 * T);
    const double M2 = P2 * FRAC(0.1394222 + 162.5490444 * T);
    const double M3 = P2 * FRAC(0.9937861 + 99.9978139 * T);
    const double M5 = P2 * FRAC(0.0558417 + 8.4298417 * T);
    const double M6 = P2 * FRAC(0.8823333 + 3.3943333 * T);

    SERIES::Vielfache<-1, 9> planet;
    planet.fillUp(M1, 9);
    // Must follow fillUp, since it copies entry 1 into entry -1.
    planet.mirror(1);

    SERIES::Vielfache<-5, 0> stoerer;
    // Entry 0 is set once: fillDown writes only negative entries, so the unit pair survives the
    // refills.
    stoerer.setUnit();
    stoerer.fillDown(M2, -5);
    RunGroup(planet, stoerer, T, Rows::PERTVEN, sum);
    stoerer.fillDown(M3, -4);
    RunGroup(planet, stoerer, T, Rows::PERTEAR, sum);
    stoerer.fillDown(M5, -3);
    RunGroup(planet, stoerer, T, Rows::PERTJUP, sum);
    // Saturn's one row needs only the double multiple.
    stoerer.set(-2, std::cos(2 * M6), -std::sin(2 * M6));
    // Only entry -2 belongs to Saturn here; -1 and -3 still hold Jupiter's multiples.
    RunGroup(planet, stoerer, T, Rows::PERTSAT, sum);

    sum.DL += 2.8 + 3.2 * T;
    // The pieces are added in revolutions: M1 / P2 undoes the scaling to radians, and 1296000 is
    // the number of arc seconds in a turn. A sum.DL of 3600 therefore moves L by one degree.
    L = 360.0 * FRAC(0.2151379 + M1 / P2 + ((5601.7 + 1.1 * T) * T + sum.DL) / 1296000.0);
    R = 0.3952829 + 0.0000016 * T + sum.DR * 1e-6;
    B = (-2522.15 + (-30.18 + 0.04 * T) * T + sum.DB) / 3600.0;
}

}  // namespace MER200M

namespace VEN200M {

// Same scheme as MER200, but the own table starts at 0, so rows here can use no negative multiple
// of Venus' anomaly.
void VEN200(double T, double& L, double& B, double& R) {
    SERIES::Sums sum;
    const double M1 = P2 * FRAC(0.4861431 + 415.2018375 * T);
    const double M2 = P2 * FRAC(0.1400197 + 162.5494552 * T);
    const double M3 = P2 * FRAC(0.9944153 + 99.9982208 * T);
    const double M4 = P2 * FRAC(0.0556297 + 53.1674631 * T);
    const double M5 = P2 * FRAC(0.0567028 + 8.4305083 * T);
    const double M6 = P2 * FRAC(0.8830539 + 3.3947206 * T);

    SERIES::Vielfache<0, 8> planet;
    planet.fillUp(M2, 8);

    SERIES::Vielfache<-8, 0> stoerer;
    stoerer.setUnit();  // set by the first group; Venus' Keplerian rows (in PERTEAR) read it
    // Only the entries down to the given limit are written. Rows of this group must not reach
    // below -2, where the table is still unset.
    stoerer.fillDown(M1, -2);
    RunGroup(planet, stoerer, T, Rows::PERTMER, sum);
    stoerer.fillDown(M3, -8);
    RunGroup(planet, stoerer, T, Rows::PERTEAR, sum);
    stoerer.fillDown(M4, -3);
    RunGroup(planet, stoerer, T, Rows::PERTMAR, sum);
    stoerer.fillDown(M5, -3);
    RunGroup(planet, stoerer, T, Rows::PERTJUP, sum);
    // A limit of -1 writes that single entry; -2 to -8 keep values of earlier perturbers.
    stoerer.fillDown(M6, -1);
    RunGroup(planet, stoerer, T, Rows::PERTSAT, sum);

    // Slow terms with arguments in revolutions: 0.4174 turns per century is a period of about 240
    // years. They must be in sum.DL before L is formed.
    sum.DL += 2.74 * std::sin(P2 * (0.0764 + 0.4174 * T)) + 0.27 * std::sin(P2 * (0.9201 + 0.3307 * T));
    sum.DL += 1.9 + 1.8 * T;
    L = 360.0 * FRAC(0.3654783 + M2 / P2 + ((5071.2 + 1.1 * T) * T + sum.DL) / 1296000.0);
    R = 0.7233482 - 0.0000002 * T + sum.DR * 1e-6;
    B = (-67.70 + (0.04 + 0.01 * T) * T + sum.DB) / 3600.0;
}

}  // namespace VEN200M

namespace MAR200M {

// The own table reaches to 16 and also needs -1 and -2, which the two mirror calls copy from
// entries already filled.
void MAR200(double T, double& L, double& B, double& R) {
    SERIES::Sums sum;
    const double M2 = P2 * FRAC(0.1382208 + 162.5482542 * T);
    const double M3 = P2 * FRAC(0.9926208 + 99.9970236 * T);
    const double M4 = P2 * FRAC(0.0538553 + 53.1662736 * T);
    const double M5 = P2 * FRAC(0.0548944 + 8.4290611 * T);
    const double M6 = P2 * FRAC(0.8811167 + 3.3935250 * T);

    SERIES::Vielfache<-2, 16> planet;
    planet.fillUp(M4, 16);
    planet.mirror(2);
    planet.mirror(1);

    SERIES::Vielfache<-9, 0> stoerer;
    stoerer.setUnit();  // set by the first group; Mars' Keplerian rows (in PERTEAR) read it
    stoerer.fillDown(M2, -2);
    RunGroup(planet, stoerer, T, Rows::PERTVEN, sum);
    stoerer.fillDown(M3, -9);
    RunGroup(planet, stoerer, T, Rows::PERTEAR, sum);
    stoerer.fillDown(M5, -5);
    RunGroup(planet, stoerer, T, Rows::PERTJUP, sum);
    // Entries -5 to -9 are left from Jupiter and the Earth, so Saturn's rows may go down to -4
    // only.
    stoerer.fillDown(M6, -4);
    RunGroup(planet, stoerer, T, Rows::PERTSAT, sum);

    // The leading term turns 0.0549 times per century, a period of about 1800 years, so over a
    // lifetime it acts almost like a constant offset.
    sum.DL += 52.49 * std::sin(P2 * (0.1868 + 0.0549 * T)) + 0.61 * std::sin(P2 * (0.9220 + 0.3307 * T)) +
              0.32 * std::sin(P2 * (0.4731 + 2.1485 * T)) + 0.28 * std::sin(P2 * (0.9467 + 0.1133 * T));
    sum.DL += 0.14 + 0.87 * T - 0.11 * T * T;
    L = 360.0 * FRAC(0.9334591 + M4 / P2 + ((6615.5 + 1.1 * T) * T + sum.DL) / 1296000.0);
    R = 1.5303352 + 0.0000131 * T + sum.DR * 1e-6;
    B = (596.32 + (-2.92 - 0.10 * T) * T + sum.DB) / 3600.0;
}

}  // namespace MAR200M

namespace JUP200M {

// Runs two perturber groups, then adds terms whose argument mixes three anomalies and so fits
// neither table.
void JUP200(double T, double& L, double& B, double& R) {
    SERIES::Sums sum;
    const double M5 = P2 * FRAC(0.0565314 + 8.4302963 * T);
    const double M6 = P2 * FRAC(0.8829867 + 3.3947688 * T);
    const double M7 = P2 * FRAC(0.3969537 + 1.1902586 * T);

    SERIES::Vielfache<-1, 5> planet;
    planet.fillUp(M5, 5);
    planet.mirror(1);

    SERIES::Vielfache<-10, 0> stoerer;
    stoerer.setUnit();
    stoerer.fillDown(M6, -10);
    RunGroup(planet, stoerer, T, Rows::PERTSAT, sum);
    stoerer.fillDown(M7, -2);
    RunGroup(planet, stoerer, T, Rows::PERTURA, sum);

    // Combined perturbation of Saturn and Uranus.
    const double phi = 2 * M5 - 6 * M6 + 3 * M7;
    double X = std::cos(phi), Y = std::sin(phi);
    sum.DL += -0.8 * X + 8.5 * Y;
    sum.DR += -0.1 * X;
    // Adds M5 to the argument, giving 3 M5 - 6 M6 + 3 M7. Writing the result over X and Y works
    // because ADDTHE takes its inputs by value.
    SERIES::ADDTHE(X, Y, planet.C(1), planet.S(1), X, Y);
    sum.DL += 0.4 * X + 0.5 * Y;
    sum.DR += -0.7 * X + 0.5 * Y;
    sum.DB += -0.1 * X;

    L = 360.0 * FRAC(0.0388910 + M5 / P2 + ((5025.2 + 0.8 * T) * T + sum.DL) / 1296000.0);
    // The radius sum counts in units of 1e-5 AU here, against 1e-6 for Mercury, Venus and Mars;
    // coefficients cannot be moved between them unscaled.
    R = 5.208873 + 0.000041 * T + sum.DR * 1e-5;
    B = (227.3 - 0.3 * T + sum.DB) / 3600.0;
}

}  // namespace JUP200M
