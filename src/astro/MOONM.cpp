/*
 * Computes the Moon's ecliptic longitude, latitude (degrees) and distance from trigonometric
 * series in time. MOON fills one working record: init sets the mean elements and tabulates cosines
 * and sines of their multiples, and must run first because the series passes read those tables.
 * The solar passes combine the tabulated values by angle addition instead of calling cos and sin
 * per term, and add to shared sums, to which the planetary terms add in longitude. MOON finally
 * turns the sums into coordinates.
 */
#include "astro/MOONM.h"

#include <cmath>

#include "astro/MVMOD1.h"
#include "astro/Series.h"
#include "astro/SeriesRows.h"

namespace MOONM {

using MVMOD1::FRAC;
using SERIES::ADDTHE;

namespace {

constexpr double PI2 = 6.283185308;  // the lunar routine's own value of 2 pi
constexpr double ARC = 206264.81;    // arc seconds per radian

// sin of an argument in revolutions.
inline double SINE(double x) { return std::sin(PI2 * FRAC(x)); }

// The working values of one evaluation.
struct Moon {
    double T;
    double DL0, DL, DLS, DF, DD, DGAM;  // long-periodic corrections (arc seconds; DGAM dimensionless)
    double L0, l, ls, F, D;             // mean elements (radians)
    // Only the multiples filled by init are valid: |j| up to 4 for l and F, 3 for l', 6 for D. A
    // table row beyond these would read unset values.
    double CO[13][5], SI[13][5];        // [j + 6][k]: cos and sin of j times element k (1 = l, 2 = l', 3 = F, 4 = D)
    double DLAM = 0, DS = 0, GAM1C = 0, SINPI = 3422.7, N = 0;

    void longPeriodic() {
        const double S1 = SINE(0.19833 + 0.05611 * T);
        const double S2 = SINE(0.27869 + 0.04508 * T);
        const double S3 = SINE(0.16827 - 0.36903 * T);
        const double S4 = SINE(0.34734 - 5.37261 * T);
        const double S5 = SINE(0.10498 - 5.37899 * T);
        const double S6 = SINE(0.42681 - 0.41855 * T);
        const double S7 = SINE(0.14943 - 5.37511 * T);
        DL0 = 0.84 * S1 + 0.31 * S2 + 14.27 * S3 + 7.26 * S4 + 0.28 * S5 + 0.24 * S6;
        DL = 2.94 * S1 + 0.31 * S2 + 14.27 * S3 + 9.34 * S4 + 1.12 * S5 + 0.83 * S6;
        DLS = -6.40 * S1 - 1.89 * S6;
        DF = 0.21 * S1 + 0.31 * S2 + 14.27 * S3 - 88.70 * S4 - 15.30 * S5 + 0.24 * S6 - 1.86 * S7;
        DD = DL0 - DLS;
        DGAM = -3.332e-6 * SINE(0.59734 - 5.37261 * T) - 0.539e-6 * SINE(0.35498 - 5.37899 * T) -
               0.064e-6 * SINE(0.39943 - 5.37511 * T);
    }

    // The factor sits in the first multiple, so the recurrence carries it along: multiple j is
    // scaled by fac to the power j. For j = 2 and fac = 0.9975 the amplitude is about 0.995.
    void multiples(int k, double element, int max, double fac) {
        CO[6][k] = 1;
        SI[6][k] = 0;
        CO[7][k] = std::cos(element) * fac;
        SI[7][k] = std::sin(element) * fac;
        for (int j = 2; j <= max; ++j)
            ADDTHE(CO[6 + j - 1][k], SI[6 + j - 1][k], CO[7][k], SI[7][k], CO[6 + j][k], SI[6 + j][k]);
        // Cosine is even and sine odd, so negative multiples are mirrored, with the same scaling
        // as the positive ones.
        for (int j = 1; j <= max; ++j) {
            CO[6 - j][k] = CO[6 + j][k];
            SI[6 - j][k] = -SI[6 + j][k];
        }
    }

    void init() {
        // Must come first: the elements below take its corrections, and the scaling of F takes
        // DGAM.
        longPeriodic();
        const double T2 = T * T;
        L0 = PI2 * FRAC(0.60643382 + 1336.85522467 * T - 0.00000313 * T2) + DL0 / ARC;
        l = PI2 * FRAC(0.37489701 + 1325.55240982 * T + 0.00002565 * T2) + DL / ARC;
        ls = PI2 * FRAC(0.99312619 + 99.99735956 * T - 0.00000044 * T2) + DLS / ARC;
        F = PI2 * FRAC(0.25909118 + 1342.22782980 * T - 0.00000892 * T2) + DF / ARC;
        D = PI2 * FRAC(0.82736186 + 1236.85308708 * T - 0.00000397 * T2) + DD / ARC;
        multiples(1, l, 4, 1.000002208);
        multiples(2, ls, 3, 0.997504612 - 0.002495388 * T);
        multiples(3, F, 4, 1.000002708 + 139.978 * DGAM);
        multiples(4, D, 6, 1.0);
    }

    // cos and sin of p l + q l' + r F + s D, with the scalings of the tables.
    void term(int p, int q, int r, int s, double& X, double& Y) const {
        X = 1;
        Y = 0;
        // X and Y are both input and output here, so ADDTHE has to read its inputs before writing
        // results.
        if (p != 0) ADDTHE(X, Y, CO[6 + p][1], SI[6 + p][1], X, Y);
        if (q != 0) ADDTHE(X, Y, CO[6 + q][2], SI[6 + q][2], X, Y);
        if (r != 0) ADDTHE(X, Y, CO[6 + r][3], SI[6 + r][3], X, Y);
        if (s != 0) ADDTHE(X, Y, CO[6 + s][4], SI[6 + s][4], X, Y);
    }

    void addSolar(std::span<const SERIES::SolarRow> rows) {
        for (const auto& row : rows) {
            double X, Y;
            term(row.P, row.Q, row.R, row.S, X, Y);
            DLAM += row.COEFFL * Y;
            DS += row.COEFFS * Y;
            GAM1C += row.COEFFG * X;
            SINPI += row.COEFFP * X;
        }
    }

    void solarN() {
        N = 0;
        for (const auto& row : Rows::SOLARN) {
            double X, Y;
            term(row.P, row.Q, row.R, row.S, X, Y);
            N += row.COEFFN * Y;
        }
    }

    void planetary() {
        for (const auto& row : Rows::PLANETARY) DLAM += row.A * SINE(row.B + row.C * T);
    }
};

}  // namespace

void MOON(const double& T, double& L, double& B, double& R) {
    Moon m;
    m.T = T;
    m.init();
    m.addSolar(Rows::SOLAR1);
    m.addSolar(Rows::SOLAR2);
    m.addSolar(Rows::SOLAR3);
    m.solarN();
    m.planetary();

    L = 360.0 * FRAC((m.L0 + m.DLAM / ARC) / PI2);
    // Argument of latitude in radians; DS is summed in arc seconds, hence the division.
    const double S = m.F + m.DS / ARC;
    const double FAC = 1.000002708 + 139.978 * m.DGAM;
    B = (FAC * (18519.7 + m.GAM1C) * std::sin(S) - 6.24 * std::sin(3 * S) + m.N) / 3600.0;
    // SINPI is the sine of the parallax in arc seconds, so R is in Earth radii: the starting value
    // 3422.7 alone gives about 60.27.
    R = ARC / (m.SINPI * 0.999953253);
}

}  // namespace MOONM
