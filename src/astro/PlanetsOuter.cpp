// Saturn, Uranus, Neptune and Pluto.
#include <cmath>

#include "astro/MVMOD1.h"
#include "astro/Planets.h"
#include "astro/Series.h"
#include "astro/SeriesRows.h"

using MVMOD1::FRAC;
using SERIES::ADDTHE;
using SERIES::P2;
using SERIES::RunGroup;

namespace SAT200M {

// Runs three perturber groups over one table, then adds the mixed terms by hand. T enters through
// the anomalies, through rows with a power of T and through the closing polynomials.
void SAT200(double T, double& L, double& B, double& R) {
    SERIES::Sums sum;
    const double M5 = P2 * FRAC(0.0565314 + 8.4302963 * T);
    const double M6 = P2 * FRAC(0.8829867 + 3.3947688 * T);
    const double M7 = P2 * FRAC(0.3969537 + 1.1902586 * T);
    const double M8 = P2 * FRAC(0.7208473 + 0.6068623 * T);

    SERIES::Vielfache<0, 11> planet;
    planet.fillUp(M6, 11);

    // Jupiter's rows also use the positive multiple +1 of its anomaly.
    SERIES::Vielfache<-6, 1> stoerer;
    stoerer.setUnit();
    stoerer.set(1, std::cos(M5), std::sin(M5));
    // Leaves entry 1 alone, as fillDown starts at -1. That entry stays Jupiter's through the later
    // refills, so only this group may use it.
    stoerer.fillDown(M5, -6);
    RunGroup(planet, stoerer, T, Rows::PERTJUP, sum);
    // Stops at -5, so entry -6 still belongs to Jupiter.
    stoerer.fillDown(M7, -5);
    RunGroup(planet, stoerer, T, Rows::PERTURA, sum);
    stoerer.fillDown(M8, -2);
    RunGroup(planet, stoerer, T, Rows::PERTNEP, sum);

    // Combined terms of Jupiter and Uranus.
    const double phi = -2 * M5 + 5 * M6 - 3 * M7;
    double X = std::cos(phi), Y = std::sin(phi);
    sum.DL += -0.8 * X - 0.1 * Y;
    sum.DR += -0.2 * X + 1.8 * Y;
    sum.DB += 0.3 * X + 0.5 * Y;
    // Each of the two ADDTHE steps adds one M6: the argument goes from -2 M5 + 5 M6 - 3 M7 to 6 M6
    // and then 7 M6. The sums after each step belong to that argument, so the blocks cannot be
    // reordered.
    ADDTHE(X, Y, planet.C(1), planet.S(1), X, Y);
    // The only mixed terms whose coefficients change with T; the others have fixed amplitudes.
    sum.DL += (2.4 - 0.7 * T) * X + (27.8 - 0.4 * T) * Y;
    sum.DR += 2.1 * X - 0.2 * Y;
    ADDTHE(X, Y, planet.C(1), planet.S(1), X, Y);
    sum.DL += 0.1 * X + 1.6 * Y;
    sum.DR += -3.6 * X + 0.3 * Y;
    sum.DB += -0.2 * X + 0.6 * Y;

    L = 360.0 * FRAC(0.2561136 + M6 / P2 + ((5018.6 + 1.9 * T) * T + sum.DL) / 1296000.0);
    // Radius corrections are in 1e-5 AU: a sum.DR of 100 adds 0.001 AU.
    R = 9.557584 - 0.000186 * T + sum.DR * 1e-5;
    B = (175.1 - 10.2 * T + sum.DB) / 3600.0;
}

}  // namespace SAT200M

namespace URA200M {

// Three ordinary perturber groups come first. The same table is then partly overwritten with
// combined arguments for a fourth group, so that group has to run last.
void URA200(double T, double& L, double& B, double& R) {
    SERIES::Sums sum;
    const double M5 = P2 * FRAC(0.0564472 + 8.4302889 * T);
    const double M6 = P2 * FRAC(0.8829611 + 3.3947583 * T);
    const double M7 = P2 * FRAC(0.3967117 + 1.1902849 * T);
    const double M8 = P2 * FRAC(0.7216833 + 0.6068528 * T);

    SERIES::Vielfache<-2, 7> planet;
    planet.fillUp(M7, 7);
    // The two mirrors are independent of each other, but both need fillUp to have run.
    planet.mirror(1);
    planet.mirror(2);

    SERIES::Vielfache<-8, 0> stoerer;
    stoerer.setUnit();  // set by the first group; Uranus' Keplerian rows (in PERTNEP) read it
    stoerer.fillDown(M5, -2);
    RunGroup(planet, stoerer, T, Rows::PERTJUP, sum);
    stoerer.fillDown(M6, -4);
    RunGroup(planet, stoerer, T, Rows::PERTSAT, sum);
    stoerer.fillDown(M8, -8);
    RunGroup(planet, stoerer, T, Rows::PERTNEP, sum);

    // Combined terms of Jupiter and Saturn: entries -4, -5, -6 hold the arguments
    // 2 M5 - 4 M6, 2 M5 - 5 M6 and 2 M5 - 6 M6.
    stoerer.set(-1, std::cos(M6), -std::sin(M6));
    // Not reduced again: both anomalies already lie within one turn, so the argument stays between
    // -8 pi and 4 pi.
    const double arg = 2 * M5 - 4 * M6;
    stoerer.set(-4, std::cos(arg), std::sin(arg));
    double c, s;
    // Entry -1 carries the angle -M6, so each addition lowers the argument by one M6. Going from
    // -4 to -5 and then to -6 needs this order.
    ADDTHE(stoerer.C(-4), stoerer.S(-4), stoerer.C(-1), stoerer.S(-1), c, s);
    stoerer.set(-5, c, s);
    ADDTHE(stoerer.C(-5), stoerer.S(-5), stoerer.C(-1), stoerer.S(-1), c, s);
    stoerer.set(-6, c, s);
    RunGroup(planet, stoerer, T, Rows::PERTJSU, sum);

    L = 360.0 * FRAC(0.4734843 + M7 / P2 + ((5082.3 + 34.2 * T) * T + sum.DL) / 1296000.0);
    R = 19.211991 + (-0.000333 - 0.000005 * T) * T + sum.DR * 1e-5;
    B = (-130.61 + (-0.54 + 0.04 * T) * T + sum.DB) / 3600.0;
}

}  // namespace URA200M

namespace NEP200M {

// Uses the plain scheme, with no combined terms and no negative multiples of Neptune's own
// anomaly.
void NEP200(double T, double& L, double& B, double& R) {
    SERIES::Sums sum;
    const double M5 = P2 * FRAC(0.0563867 + 8.4298907 * T);
    const double M6 = P2 * FRAC(0.8825086 + 3.3957748 * T);
    const double M7 = P2 * FRAC(0.3965358 + 1.1902851 * T);
    const double M8 = P2 * FRAC(0.7214906 + 0.6068526 * T);

    SERIES::Vielfache<0, 6> planet;
    planet.fillUp(M8, 6);

    SERIES::Vielfache<-6, 0> stoerer;
    stoerer.setUnit();
    stoerer.fillDown(M5, -2);
    RunGroup(planet, stoerer, T, Rows::PERTJUP, sum);
    // Entry 0 still holds (1, 0) from the first call, so repeating setUnit changes no value.
    stoerer.setUnit();
    stoerer.fillDown(M6, -2);
    RunGroup(planet, stoerer, T, Rows::PERTSAT, sum);
    stoerer.setUnit();
    // The longest refill of the three, filling the table down to its lower end.
    stoerer.fillDown(M7, -6);
    RunGroup(planet, stoerer, T, Rows::PERTURA, sum);

    L = 360.0 * FRAC(0.1254046 + M8 / P2 + ((4982.8 - 21.3 * T) * T + sum.DL) / 1296000.0);
    R = 30.072984 + (0.001234 + 0.000003 * T) * T + sum.DR * 1e-5;
    B = (54.77 + (0.26 + 0.06 * T) * T + sum.DB) / 3600.0;
}

}  // namespace NEP200M

namespace PLU200M {

namespace {

// Pluto's rows carry no power of T: every row forms its own term pair.
template <class Planet, class Stoerer>
void plutoRows(const Planet& planet, const Stoerer& stoerer, std::span<const SERIES::Row> rows, SERIES::Sums& sum) {
    // The power IT is not looked at: a row with IT above 0 would be summed as if it were 0. The
    // term pair is local, so the rows do not depend on their order.
    for (const SERIES::Row& r : rows) {
        double U, V;
        ADDTHE(planet.C(r.I1), planet.S(r.I1), stoerer.C(r.I), stoerer.S(r.I), U, V);
        sum.DL += r.DLC * U + r.DLS * V;
        sum.DR += r.DRC * U + r.DRS * V;
        sum.DB += r.DBC * U + r.DBS * V;
    }
}

// A perturber's entries 1, -1 and -2.
template <class Stoerer>
void fillPerturber(Stoerer& stoerer, double M) {
    const double c = std::cos(M), s = std::sin(M);
    stoerer.set(1, c, s);
    double cc, ss;
    ADDTHE(stoerer.C(0), stoerer.S(0), c, -s, cc, ss);
    stoerer.set(-1, cc, ss);
    ADDTHE(stoerer.C(-1), stoerer.S(-1), c, -s, cc, ss);
    stoerer.set(-2, cc, ss);
}

}  // namespace

// Turns the direction into a unit vector measured from the node PI_, tilts it by the small angle
// pi between the two ecliptics, and reads the angles back with the precession p added. L and B are
// both input and output.
void PREC(double T, double& L, double& B) {
    constexpr double kDeg = 57.2957795;
    // T = -0.5 gives D = 0. Then pi and p vanish, y / x is the tangent of PI_ - l, and L and B
    // come back unchanged apart from rounding and the fold into one turn.
    const double D = T + 0.5;  // Julian centuries from 1950.0
    const double l = L / kDeg, b = B / kDeg;
    const double PI_ = 3.044;
    const double pi = 0.000228 * D;
    const double p = (0.0243764 + 0.00000539 * D) * D;
    const double c1 = std::cos(pi), s1 = std::sin(pi);
    const double c2 = std::cos(b), s2 = std::sin(b);
    const double c3 = std::cos(PI_ - l), s3 = std::sin(PI_ - l);
    const double x = c2 * c3;
    const double y = c1 * c2 * s3 - s1 * s2;
    const double z = s1 * c2 * s3 + c1 * s2;
    // Arcsine of z written as an arc tangent; the factored root keeps its accuracy for large
    // latitudes.
    B = kDeg * std::atan(z / std::sqrt((1 - z) * (1 + z)));
    // The two-argument arc tangent gives the angle the published quadrant rule (arc tan(y/x), plus
    // half a turn when x <= 0) gives, and stays defined at x = 0.
    L = 360.0 * FRAC((PI_ + p - std::atan2(y, x)) / P2);
}

// The series gives a place for the fixed equinox of 1950.0, which PREC then carries to the equinox
// of date. That is why, unlike the other planets, the closing formulas have no polynomial in T.
void PLU200(double T, double& L, double& B, double& R) {
    SERIES::Sums sum;
    const double M5 = P2 * FRAC(0.0565314 + 8.4302963 * T);
    const double M6 = P2 * FRAC(0.8829867 + 3.3947688 * T);
    const double M9 = P2 * FRAC(0.0385795 + 0.4026667 * T);

    SERIES::Vielfache<0, 6> planet;
    planet.fillUp(M9, 6);

    SERIES::Vielfache<-3, 2> stoerer;
    // Has to come before the first fillPerturber, which reads entry 0; the second call finds it
    // unchanged.
    stoerer.setUnit();
    fillPerturber(stoerer, M5);
    plutoRows(planet, stoerer, Rows::PERTJUP, sum);
    fillPerturber(stoerer, M6);
    plutoRows(planet, stoerer, Rows::PERTSAT, sum);

    // Combined terms of Jupiter and Saturn.
    const double phi = M5 - M6;
    double X = std::cos(phi), Y = std::sin(phi);
    sum.DL += -9.11 * X + 0.12 * Y;
    sum.DR += -3.4 * X - 3.3 * Y;
    sum.DB += 0.81 * X + 0.78 * Y;
    // Moves the argument from M5 - M6 to M5 - M6 + M9 for the next three sums.
    ADDTHE(X, Y, planet.C(1), planet.S(1), X, Y);
    sum.DL += 5.92 * X + 0.25 * Y;
    sum.DR += 2.3 * X - 3.8 * Y;
    sum.DB += -0.67 * X - 0.51 * Y;

    // The series refer to the ecliptic and equinox of 1950.0.
    L = 360.0 * FRAC(0.6232469 + M9 / P2 + sum.DL / 1296000.0);
    B = -3.909434 + sum.DB / 3600.0;
    R = 40.7247248 + sum.DR * 1e-5;
    // Must come last, when L and B are complete in degrees. R needs no change, because a rotation
    // keeps distances.
    PREC(T, L, B);
}

}  // namespace PLU200M
