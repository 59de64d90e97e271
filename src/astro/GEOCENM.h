#pragma once
// Geocentric position of a body from its heliocentric place and the Sun's geocentric place,
// corrected for light time and aberration with a short velocity series per body.

namespace GEOCENM {

// Body numbers of GEOCEN.
enum Planet : int {
    Sonne = 0,
    Merkur = 1,
    Venus = 2,
    Erde = 3,
    Mars = 4,
    Jupiter = 5,
    Saturn = 6,
    Uranus = 7,
    Neptun = 8,
    Pluto = 9,
};

// T: Julian centuries from J2000. LP, BP, RP: the body's heliocentric ecliptic longitude and
// latitude (degrees) and radius (AU); LS, BS, RS: the Sun's geocentric ecliptic longitude,
// latitude (degrees) and distance (AU). IPLAN: body number (0..9; others get zero rates).
// IMODE: 0 geometric, 1 corrected for the body's motion during the light time, 2 corrected for
// light time and aberration.
// Out: XP, YP, ZP the body's heliocentric position; XS, YS, ZS the Sun's geocentric position;
// XG, YG, ZG the geocentric position after the IMODE correction; DELTA the geocentric distance
// before that correction. Everything in AU, ecliptic and equinox of the inputs.
void GEOCEN(double T, double LP, double BP, double RP, double LS, double BS, double RS, int IPLAN, int IMODE,
            double& XP, double& YP, double& ZP, double& XS, double& YS, double& ZS, double& XG, double& YG, double& ZG,
            double& DELTA);

// The Sun's part of GEOCEN: its geocentric position and velocity (1e-4 AU per day) and the
// Earth's rates. It depends only on the moment and the mode, so a caller that turns several
// bodies of one moment geocentric computes it once.
struct Sonnenteil {
    double dLs = 0, dRs = 0;
    double XS = 0, YS = 0, ZS = 0;
    double VXS = 0, VYS = 0, VZS = 0;
};
Sonnenteil Sonnenteil_berechnen(double T, double LS, double BS, double RS, int IMODE);

// GEOCEN with the Sun's part already computed for the same T and IMODE; the results are those
// of GEOCEN to the last bit.
void GEOCEN(double T, double LP, double BP, double RP, const Sonnenteil& sonne, int IPLAN, int IMODE, double& XP,
            double& YP, double& ZP, double& XG, double& YG, double& ZG, double& DELTA);

// Cartesian position and velocity from polar place (degrees, AU) and its rates (dL, dB in
// 1e-4 radians per day, dR in 1e-4 AU per day; the velocity comes out in 1e-4 AU per day).
void POSVEL(double L, double B, double R, double dL, double dB, double dR, double& X, double& Y, double& Z, double& VX,
            double& VY, double& VZ);

}  // namespace GEOCENM
