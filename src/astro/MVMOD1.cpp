/*
 * Converts between calendar dates and Modified Julian Dates, derives sidereal time, and turns
 * vectors between ecliptic, equatorial and horizontal axes. The rotations overwrite their
 * arguments, so a caller can chain them on one vector: to the equator, nutation, back to the
 * ecliptic, then POLAR for the angles. One chain must keep the same T, or the way back does not
 * undo the way out.
 */
#include "astro/MVMOD1.h"

#include <cmath>
#include <cstdint>

namespace MVMOD1 {
namespace {
constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185307;
inline double fix(double v) { return std::trunc(v); }
}  // namespace

double FRAC(double x) {
    double f = x - std::floor(x);
    if (f < 0) f += 1.0;
    if (f >= 1.0) f = 0.0;  // x just below an integer can round up to 1 in the subtraction
    return f;
}

double MJD(int day, int month, int year, double hour) {
    // The date as one comparable number, 4 Oct 1582 being 15821004. It must be formed before
    // January and February move to the previous year as months 13 and 14.
    const double a = 100.0 * month + 10000.0 * year + day;
    if (month <= 2) {
        month += 12;
        year -= 1;
    }
    // The Julian branch shifts the year by 4716 so that truncation acts as floor for years after
    // -4716; 1179 = 4716 / 4 takes the shift out again.
    double b;
    if (a > 15821004.1)
        b = fix(year / 400.0) - fix(year / 100.0) + fix(year / 4.0);
    else
        b = fix((year + 4716) / 4.0) - 2 - 1179;
    // 1 Jan 2000, 0 h, counts as month 13 of 1999: b = 4 - 19 + 499 = 484, and 729635 - 679004 +
    // 484 + 428 + 1 = 51544.
    return 365.0 * year - 679004.0 + b + fix(30.6001 * (month + 1)) + day + hour / 24.0;
}

void CALDAT(double mjd, int& day, int& month, int& year, double& hour) {
    const double jd = mjd + 2400000.5;
    // JD changes at noon, so half a day is added to get a number that holds from midnight to
    // midnight.
    const double jd0 = std::floor(jd + 0.5);
    double c;
    if (jd0 < 2299161.0) {
        c = jd0 + 1524.0;
    } else {
        const double b = fix((jd0 - 1867216.25) / 36524.25);
        c = jd0 + (b - fix(b / 4.0)) + 1525.0;
    }
    const double d = fix((c - 122.1) / 365.25);
    const double e = 365.0 * d + fix(d / 4.0);
    const double f = fix((c - e) / 30.6001);
    // MJD 51544.25 gives c = 2453082, d = 6715, e = 2452653, f = 14: day 429 - 428 = 1, month 1,
    // year 2000, hour 6.
    day = static_cast<int>(fix(c - e + 0.5) - fix(30.6001 * f));
    month = static_cast<int>(f - 1 - 12 * fix(f / 14.0));
    year = static_cast<int>(d - 4715 - fix((7 + month) / 10.0));
    hour = 24.0 * (jd + 0.5 - jd0);
}

double LMST(double mjd, double lambda) {
    const double mjd0 = std::floor(mjd);
    const double ut = 24.0 * (mjd - mjd0);
    const double t0 = (mjd0 - 51544.5) / 36525.0;
    const double gmst =
        6.697374558 + 1.0027379093 * ut + (8640184.812866 + (0.093104 - 0.0000062 * t0) * t0) * t0 / 3600.0;
    // Fifteen degrees of west longitude take off one hour, and FRAC brings a negative result back
    // into the day (-1 h becomes 23 h).
    return 24.0 * FRAC((gmst - lambda / 15.0) / 24.0);
}

double Obliquity(double T) { return 23.43929111 - (46.815 + (0.00059 - 0.001813 * T) * T) * T / 3600.0; }

void ECLEQU(double T, double /*x*/, double& y, double& z) {
    const double eps = Obliquity(T);
    const double c = CS(eps), s = SN(eps);
    // Both new components need both old ones, hence the temporaries; x lies on the rotation axis
    // and stays as it is.
    const double yy = c * y - s * z;
    const double zz = s * y + c * z;
    y = yy;
    z = zz;
}

void EQUECL(double T, double /*x*/, double& y, double& z) {
    const double eps = Obliquity(T);
    const double c = CS(eps), s = SN(eps);
    const double yy = c * y + s * z;
    const double zz = -s * y + c * z;
    y = yy;
    z = zz;
}

// Expects equatorial coordinates. The shifts are first order in dpsi and deps (radians), and are
// taken from the old vector before any component changes.
void NUTEQU(double T, double& x, double& y, double& z) {
    const double ls = kTwoPi * FRAC(0.993133 + 99.997306 * T);
    const double d = kTwoPi * FRAC(0.827362 + 1236.853087 * T);
    const double f = kTwoPi * FRAC(0.259089 + 1342.227826 * T);
    const double n = kTwoPi * FRAC(0.347346 - 5.372447 * T);
    const double eps = 0.4090928 - 0.00022696 * T;
    const double dpsi = (-17.200 * std::sin(n) - 1.319 * std::sin(2 * (f - d + n)) - 0.227 * std::sin(2 * (f + n)) +
                         0.206 * std::sin(2 * n) + 0.143 * std::sin(ls)) /
                        206264.8062;
    const double deps = (9.203 * std::cos(n) + 0.574 * std::cos(2 * (f - d + n)) + 0.098 * std::cos(2 * (f + n)) -
                         0.090 * std::cos(2 * n)) /
                        206264.8062;
    const double c = dpsi * std::cos(eps), s = dpsi * std::sin(eps);
    const double dx = -(c * y + s * z);
    const double dy = c * x - deps * z;
    const double dz = s * x + deps * y;
    x += dx;
    y += dy;
    z += dz;
}

void POLAR(double x, double y, double z, double& r, double& theta, double& phi) {
    const double rho2 = x * x + y * y;
    r = std::sqrt(rho2 + z * z);
    phi = ATN2(y, x);
    if (phi < 0) phi += 360.0;
    // theta is the elevation above the xy plane, not the angle from the z axis; CART uses the same
    // convention.
    theta = ATN2(z, std::sqrt(rho2));
}

void CART(double r, double theta, double phi, double& x, double& y, double& z) {
    const double rcst = r * CS(theta);
    x = rcst * CS(phi);
    y = rcst * SN(phi);
    z = r * SN(theta);
}

void EQUHOR(double dec, double tau, double phi, double& h, double& az) {
    const double cs_dec = CS(dec), sn_dec = SN(dec);
    const double cs_phi = CS(phi), sn_phi = SN(phi);
    const double cs_tau = CS(tau);
    // The x axis points south and y west: dec = 0, tau = 0, phi = 50 gives az = 0 and h = 40.
    const double x = cs_dec * sn_phi * cs_tau - sn_dec * cs_phi;
    const double y = cs_dec * SN(tau);
    const double z = cs_dec * cs_phi * cs_tau + sn_dec * sn_phi;
    double r;
    POLAR(x, y, z, r, h, az);
}

double CS(double degrees) { return std::cos(degrees * Rad_pro_Grad); }
double SN(double degrees) { return std::sin(degrees * Rad_pro_Grad); }

double ATN2(double y, double x) {
    if (x == 0 && y == 0) return 0.0;
    const double ax = std::fabs(x), ay = std::fabs(y);
    double phi;
    // Dividing the smaller by the larger keeps the ratio at most 1 and the divisor nonzero. For y
    // = 1, x = -1 the base angle 45 becomes 135.
    if (ax > ay)
        phi = std::atan(ay / ax) / Rad_pro_Grad;
    else
        phi = 90.0 - std::atan(ax / ay) / Rad_pro_Grad;
    if (x < 0) phi = 180.0 - phi;
    if (y < 0) phi = -phi;
    return phi;
}

double ASN(double x) {
    // Rounding in callers can push |x| a hair past 1; that is the pole, not an error.
    if (x >= 1.0) return 90.0;
    if (x <= -1.0) return -90.0;
    // The product (1 - x) * (1 + x) keeps more digits near |x| = 1 than 1 - x * x would.
    if (std::fabs(x) > 0.0000001) return std::atan(x / std::sqrt((1 - x) * (1 + x))) / Rad_pro_Grad;
    return x / Rad_pro_Grad;
}

double ASN_Rad(double x) {
    if (x >= 1.0) return kPi / 2;
    if (x <= -1.0) return -kPi / 2;
    if (std::fabs(x) > 0.0000001) return std::atan(x / std::sqrt((1 - x) * (1 + x)));
    return x;
}

}  // namespace MVMOD1
