/*
 * Turns a heliocentric place into a geocentric vector and corrects it for light time.
 * Sonnenteil_berechnen prepares the Sun's position and velocity; GEOCEN gets the body's own from
 * bodyRates and POSVEL, adds the two positions and moves the sum back along the velocity. IMODE
 * picks the correction: 1 uses the body's motion, 2 the body's and the Sun's together, and 0
 * leaves the vector geometric. The Sonnenteil must come from the same T and IMODE as the GEOCEN
 * call that reads it.
 */
#include "astro/GEOCENM.h"

#include <cmath>

#include "astro/MVMOD1.h"
#include "astro/Series.h"

namespace GEOCENM {

using MVMOD1::CS;
using MVMOD1::FRAC;
using MVMOD1::SN;
using SERIES::P2;

namespace {

// The body's rates dL, dR, dB (1e-4 rad/day, 1e-4 AU/day) from its own mean anomaly.
void bodyRates(double T, int IPLAN, double dLs, double dRs, double& dL, double& dR, double& dB) {
    // Cleared first so that a number without a case below returns zero rates.
    dL = dR = dB = 0;
    double M;
    switch (IPLAN) {
        case Merkur:
            // The angle is counted in turns: 0.4855407 at T = 0, plus about 415.2 per century.
            // FRAC drops the whole turns before P2 scales the rest to radians.
            M = P2 * FRAC(0.4855407 + 415.2014314 * T);
            // The constant is the mean daily motion: 714.00 * 1e-4 rad is about 4.09 degrees a
            // day. The periodic terms make it faster or slower along the orbit.
            dL = 714.00 + 292.66 * std::cos(M) + 71.96 * std::cos(2 * M) + 18.16 * std::cos(3 * M) +
                 4.61 * std::cos(4 * M) + 3.81 * std::sin(2 * M) + 2.43 * std::sin(3 * M) + 1.08 * std::sin(4 * M);
            dR = 55.94 * std::sin(M) + 11.36 * std::sin(2 * M) + 2.60 * std::sin(3 * M);
            dB = 73.40 * std::cos(M) + 29.82 * std::cos(2 * M) + 10.22 * std::cos(3 * M) + 3.28 * std::cos(4 * M) -
                 40.44 * std::sin(M) - 16.55 * std::sin(2 * M) - 5.56 * std::sin(3 * M) - 1.72 * std::sin(4 * M);
            break;
        case Venus:
            M = P2 * FRAC(0.1400197 + 162.5494552 * T);
            dL = 280.00 + 3.79 * std::cos(M);
            dR = 1.37 * std::sin(M);
            dB = 9.54 * std::cos(M) - 13.57 * std::sin(M);
            break;
        case Erde:
            // The Earth seen from the Sun lies opposite the Sun seen from the Earth, at the same
            // distance, so both share the rates of longitude and distance.
            dL = dLs;
            dR = dRs;
            dB = 0;
            break;
        case Mars:
            M = P2 * FRAC(0.0538553 + 53.1662736 * T);
            dL = 91.50 + 17.07 * std::cos(M) + 2.03 * std::cos(2 * M);
            dR = 12.98 * std::sin(M) + 1.21 * std::cos(2 * M);
            dB = 0.83 * std::cos(M) + 2.80 * std::sin(M);
            break;
        case Jupiter:
            M = P2 * FRAC(0.0565314 + 8.4302963 * T);
            dL = 14.50 + 1.41 * std::cos(M);
            dR = 3.66 * std::sin(M);
            dB = 0.33 * std::sin(M);
            break;
        case Saturn:
            M = P2 * FRAC(0.8829867 + 3.3947688 * T);
            dL = 5.84 + 0.65 * std::cos(M);
            dR = 3.09 * std::sin(M);
            dB = 0.24 * std::cos(M);
            break;
        case Uranus:
            M = P2 * FRAC(0.3967117 + 1.1902849 * T);
            dL = 2.05 + 0.19 * std::cos(M);
            dR = 1.86 * std::sin(M);
            dB = -0.03 * std::sin(M);
            break;
        case Neptun:
            M = P2 * FRAC(0.7214906 + 0.6068526 * T);
            dL = 1.04 + 0.02 * std::cos(M);
            dR = 0.27 * std::sin(M);
            dB = 0.03 * std::sin(M);
            break;
        case Pluto:
            M = P2 * FRAC(0.0385795 + 0.4026667 * T);
            dL = 0.69 + 0.34 * std::cos(M) + 0.12 * std::cos(2 * M) + 0.05 * std::cos(3 * M);
            dR = 6.66 * std::sin(M) + 1.64 * std::sin(2 * M);
            dB = -0.08 * std::cos(M) - 0.17 * std::sin(M) - 0.09 * std::sin(2 * M);
            break;
        default:  // the Sun itself and unknown numbers: no motion of their own
            break;
    }
}

}  // namespace

void POSVEL(double L, double B, double R, double dL, double dB, double dR, double& X, double& Y, double& Z, double& VX,
            double& VY, double& VZ) {
    // L and B are in degrees, while dL and dB are in radians per day, as the derivatives below
    // require.
    const double cl = CS(L), sl = SN(L), cb = CS(B), sb = SN(B);
    X = R * cl * cb;
    Y = R * sl * cb;
    Z = R * sb;
    // Product rule applied to X, Y and Z. At L = 0, B = 0, R = 1 the velocity is simply (dR, dL,
    // dB). It keeps the 1e-4 scale of the rates, which FAC in GEOCEN takes out again.
    VX = dR * cl * cb - dL * R * sl * cb - dB * R * cl * sb;
    VY = dR * sl * cb + dL * R * cl * cb - dB * R * sl * sb;
    VZ = dR * sb + dB * R * cb;
}

Sonnenteil Sonnenteil_berechnen(double T, double LS, double BS, double RS, int IMODE) {
    Sonnenteil s;
    double dBs = 0;
    if (IMODE > 0) {
        const double M = P2 * FRAC(0.9931266 + 99.9973604 * T);
        // 172.00 * 1e-4 rad is about 0.985 degrees a day, the Sun's mean motion.
        s.dLs = 172.00 + 5.75 * std::sin(M);
        s.dRs = 2.87 * std::cos(M);
        dBs = 0;
    }
    POSVEL(LS, BS, RS, s.dLs, dBs, s.dRs, s.XS, s.YS, s.ZS, s.VXS, s.VYS, s.VZS);
    return s;
}

void GEOCEN(double T, double LP, double BP, double RP, const Sonnenteil& sonne, int IPLAN, int IMODE, double& XP,
            double& YP, double& ZP, double& XG, double& YG, double& ZG, double& DELTA) {
    double dL = 0, dB = 0, dR = 0;
    if (IMODE > 0) bodyRates(T, IPLAN, sonne.dLs, sonne.dRs, dL, dR, dB);

    double VX, VY, VZ;
    POSVEL(LP, BP, RP, dL, dB, dR, XP, YP, ZP, VX, VY, VZ);

    // Sun to body plus Earth to Sun gives Earth to body. A body at longitude 0 and 1.5 AU, with
    // the Sun at longitude 180 and 1 AU, ends up at X = 1.5 - 1 = 0.5.
    XG = XP + sonne.XS;
    YG = YP + sonne.YS;
    ZG = ZP + sonne.ZS;
    DELTA = std::sqrt(XG * XG + YG * YG + ZG * ZG);
    // The sum would leave rounding residue instead of exact zeros. This has to stand before FAC,
    // which then becomes 0 and switches off the shift below.
    if (IPLAN == Erde) {
        XG = YG = ZG = DELTA = 0;
    }

    // Light time: 0.00578 days per AU, times the 1e-4 of the rates.
    const double FAC = 0.00578 * DELTA * 0.0001;
    // First-order step: the place one light time ago is taken as the present place minus velocity
    // times time, without iterating. At 1 AU the time is 0.00578 days, about 8.3 minutes. DELTA
    // keeps the uncorrected distance.
    if (IMODE == 1) {
        XG -= FAC * VX;
        YG -= FAC * VY;
        ZG -= FAC * VZ;
    } else if (IMODE == 2) {
        // The sum of both velocities is the rate of the geocentric vector itself, so the Earth's
        // motion is included.
        XG -= FAC * (VX + sonne.VXS);
        YG -= FAC * (VY + sonne.VYS);
        ZG -= FAC * (VZ + sonne.VZS);
    }
}

// Works out the Sun's part anew on each call; for several bodies at one moment, compute a
// Sonnenteil once and use the overload above.
void GEOCEN(double T, double LP, double BP, double RP, double LS, double BS, double RS, int IPLAN, int IMODE,
            double& XP, double& YP, double& ZP, double& XS, double& YS, double& ZS, double& XG, double& YG, double& ZG,
            double& DELTA) {
    const Sonnenteil sonne = Sonnenteil_berechnen(T, LS, BS, RS, IMODE);
    XS = sonne.XS;
    YS = sonne.YS;
    ZS = sonne.ZS;
    GEOCEN(T, LP, BP, RP, sonne, IPLAN, IMODE, XP, YP, ZP, XG, YG, ZG, DELTA);
}

}  // namespace GEOCENM
