#pragma once
// The scheme every analytical series (Sun, planets, Moon) is built on: the addition theorem
// ADDTHE, the tables of multiples of a mean anomaly (Vielfache_Planet / Vielfache_Stoerer), the
// term accumulator TERM and the sums DL, DR, DB.
//
// The published routines keep these working values at module level. Here they live on the stack
// of one evaluation instead: the result is the same, nothing is allocated, and two evaluations can
// never disturb each other.

#include <cmath>
#include <cstddef>
#include <span>

namespace SERIES {

// 2 pi as the series use it (the published value, not the full-precision one).
constexpr double P2 = 6.283185307;

// One coefficient row: multiples I1 of the body's own mean anomaly and I of the perturber's
// (or, in a combined group, the entry of a combined argument), the power IT of T, and the cosine
// and sine coefficients of the contributions to DL, DR and DB. A row with IT = k > 0 follows the
// row of the same (I1, I) with IT = k - 1 and reuses its term pair times T.
struct Row {
    int I1, I, IT;
    double DLC, DLS, DRC, DRS, DBC, DBS;
};

// Cosine and sine of the sum of two angles from their cosines and sines.
inline void ADDTHE(double c1, double s1, double c2, double s2, double& c, double& s) {
    c = c1 * c2 - s1 * s2;
    s = s1 * c2 + c1 * s2;
}

// cos and sin of i*M for i in [LO, HI], cosine part and sine part.
template <int LO, int HI>
struct Vielfache {
    static_assert(LO <= 0 && HI >= 0);
    double c[HI - LO + 1];
    double s[HI - LO + 1];

    double C(int i) const { return c[i - LO]; }
    double S(int i) const { return s[i - LO]; }
    void set(int i, double cc, double ss) {
        c[i - LO] = cc;
        s[i - LO] = ss;
    }
    void setUnit() { set(0, 1.0, 0.0); }
    // Entry -i as the conjugate of entry i (cosine copied, sine negated).
    void mirror(int i) { set(-i, C(i), -S(i)); }

    // The own body's table: entry 0 = (1, 0), entry 1 from M, entries 2..hi by the addition theorem.
    void fillUp(double M, int hi) {
        setUnit();
        set(1, std::cos(M), std::sin(M));
        for (int i = 2; i <= hi; ++i) {
            double cc, ss;
            ADDTHE(C(i - 1), S(i - 1), C(1), S(1), cc, ss);
            set(i, cc, ss);
        }
    }
    // A perturber's table: entry -1 = (cos M', -sin M'), then downwards to lo.
    void fillDown(double Mp, int lo) {
        set(-1, std::cos(Mp), -std::sin(Mp));
        for (int i = -1; i > lo; --i) {
            double cc, ss;
            ADDTHE(C(i), S(i), C(-1), S(-1), cc, ss);
            set(i - 1, cc, ss);
        }
    }
};

// The sums of one evaluation and the term pair (U, V) kept from row to row.
struct Sums {
    double DL = 0, DR = 0, DB = 0;
    double U = 0, V = 0;
};

// Feeds one row to the sums: a row with IT = 0 forms the term pair of I1*M + I*M', a row with a
// power of T scales the pair of the row before it.
template <class Planet, class Stoerer>
inline void TERM(const Planet& planet, const Stoerer& stoerer, double T, const Row& r, Sums& sum) {
    if (r.IT == 0) {
        ADDTHE(planet.C(r.I1), planet.S(r.I1), stoerer.C(r.I), stoerer.S(r.I), sum.U, sum.V);
    } else {
        sum.U *= T;
        sum.V *= T;
    }
    sum.DL += r.DLC * sum.U + r.DLS * sum.V;
    sum.DR += r.DRC * sum.U + r.DRS * sum.V;
    sum.DB += r.DBC * sum.U + r.DBS * sum.V;
}

// Feeds a group's rows, in order, to TERM.
template <class Planet, class Stoerer>
inline void RunGroup(const Planet& planet, const Stoerer& stoerer, double T, std::span<const Row> rows, Sums& sum) {
    for (const Row& r : rows) TERM(planet, stoerer, T, r, sum);
}

// A solar term row of the lunar series: coefficients of longitude, argument of latitude,
// latitude factor and parallax, then the multiples of l, l', F and D.
struct SolarRow {
    double COEFFL, COEFFS, COEFFG, COEFFP;
    int P, Q, R, S;
};

// A latitude term row of the lunar series.
struct LatitudeRow {
    double COEFFN;
    int P, Q, R, S;
};

// A planetary term of the lunar longitude: A * sin(2 pi * (B + C * T)), A in arc seconds, B in
// revolutions, C in revolutions per Julian century.
struct PlanetaryRow {
    double A, B, C;
};

}  // namespace SERIES
