/*
 * Gives the Sun's place in two stages that callers can also use separately. The first sums the
 * perturbation series and direct lunar terms into a geometric place; the second corrects that
 * place as a vector. Both write through L, B and R, and the second reads what the first left
 * there.
 */
#include "astro/SUN200M.h"

#include <cmath>

#include "astro/GEOCENM.h"
#include "astro/MVMOD1.h"
#include "astro/Series.h"
#include "astro/SeriesRows.h"

namespace SUN200M {

using MVMOD1::FRAC;
using SERIES::P2;

void SUN200_Geometric(double T, double& L, double& B, double& R) {
    SERIES::Sums sum;

    const double M2 = P2 * FRAC(0.1387306 + 162.5485917 * T);
    const double M3 = P2 * FRAC(0.9931266 + 99.9973604 * T);
    const double M4 = P2 * FRAC(0.0543250 + 53.1666028 * T);
    const double M5 = P2 * FRAC(0.0551750 + 8.4293972 * T);
    const double M6 = P2 * FRAC(0.8816500 + 3.3938722 * T);
    const double D = P2 * FRAC(0.8274 + 1236.8531 * T);
    const double A = P2 * FRAC(0.3749 + 1325.5524 * T);
    const double UU = P2 * FRAC(0.2591 + 1342.2278 * T);

    SERIES::Vielfache<-1, 7> planet;
    planet.fillUp(M3, 7);
    // The own table covers -1 to 7, so entry -1 has to be copied from entry 1 once that is filled.
    planet.mirror(1);

    SERIES::Vielfache<-8, 0> stoerer;
    stoerer.setUnit();  // the Earth's Keplerian rows (I = 0) of the first group read it
    stoerer.fillDown(M2, -6);
    SERIES::RunGroup(planet, stoerer, T, Rows::PERTVEN, sum);
    stoerer.fillDown(M4, -8);
    SERIES::RunGroup(planet, stoerer, T, Rows::PERTMAR, sum);
    // Stops at -4; the entries below still belong to Mars.
    stoerer.fillDown(M5, -4);
    SERIES::RunGroup(planet, stoerer, T, Rows::PERTJUP, sum);
    stoerer.fillDown(M6, -2);
    SERIES::RunGroup(planet, stoerer, T, Rows::PERTSAT, sum);

    // The Moon's pull on the Earth, as direct terms.
    sum.DL += 6.45 * std::sin(D) - 0.42 * std::sin(D - A) + 0.18 * std::sin(D + A) + 0.17 * std::sin(D - M3) -
              0.06 * std::sin(D + M3);
    sum.DR += 30.76 * std::cos(D) - 3.06 * std::cos(D - A) + 0.85 * std::cos(D + A) - 0.58 * std::cos(D + M3) +
              0.57 * std::cos(D - M3);
    sum.DB += 0.576 * std::sin(UU);

    // Long-period terms (their arguments are not reduced).
    sum.DL += 6.40 * std::sin(P2 * (0.6983 + 0.0561 * T)) + 1.87 * std::sin(P2 * (0.5764 + 0.4174 * T)) +
              0.27 * std::sin(P2 * (0.4189 + 0.3306 * T)) + 0.20 * std::sin(P2 * (0.3581 + 2.4814 * T));

    L = 360.0 * FRAC(0.7859453 + M3 / P2 + ((6191.2 + 1.1 * T) * T + sum.DL) / 1296000.0);
    R = 1.0001398 - 0.0000007 * T + sum.DR * 1e-6;
    // Latitude has no constant or polynomial part, only the collected small terms in arc seconds.
    B = sum.DB / 3600.0;
}

void Apparent_Place(double T, double& L, double& B, double& R) {
    double XP, YP, ZP, XS, YS, ZS, XG, YG, ZG, DELTA;
    GEOCENM::GEOCEN(T, 0, 0, 0, L, B, R, GEOCENM::Sonne, 2, XP, YP, ZP, XS, YS, ZS, XG, YG, ZG, DELTA);
    // NUTEQU works on equatorial coordinates, so the vector goes to the equator and back around
    // it.
    MVMOD1::ECLEQU(T, XG, YG, ZG);
    MVMOD1::NUTEQU(T, XG, YG, ZG);
    MVMOD1::EQUECL(T, XG, YG, ZG);
    // POLAR returns distance, elevation, azimuth, hence the order R, B, L.
    MVMOD1::POLAR(XG, YG, ZG, R, B, L);
}

void SUN200(double T, double& L, double& B, double& R) {
    SUN200_Geometric(T, L, B, R);
    // Reads the geometric values and overwrites them; a second call on the result would apply the
    // corrections twice.
    Apparent_Place(T, L, B, R);
}

}  // namespace SUN200M
