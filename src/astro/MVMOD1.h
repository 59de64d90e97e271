#pragma once
// Time, calendar and coordinate primitives after Montenbruck and Pfleger: Modified Julian Date,
// calendar date, sidereal time, ecliptic/equatorial rotations, nutation, polar and Cartesian
// coordinates, horizontal coordinates and trigonometry in degrees. Pure functions, no state.

namespace MVMOD1 {

constexpr double Rad_pro_Grad = 0.0174532925199433;

// Fractional part, 0 <= result < 1 for every finite x (FRAC(-0.25) = 0.75).
double FRAC(double x);

// Modified Julian Date of a calendar date (Julian up to 4 Oct 1582, Gregorian from 15 Oct 1582).
double MJD(int day, int month, int year, double hour);
// Calendar date and hour of an MJD.
void CALDAT(double mjd, int& day, int& month, int& year, double& hour);
// Local mean sidereal time in hours (0..24) for an MJD in UT and a longitude west positive.
double LMST(double mjd, double lambda);

// Obliquity of the ecliptic of date in degrees (IAU 1976).
double Obliquity(double T);
void ECLEQU(double T, double x, double& y, double& z);
void EQUECL(double T, double x, double& y, double& z);
void NUTEQU(double T, double& x, double& y, double& z);

void POLAR(double x, double y, double z, double& r, double& theta, double& phi);
void CART(double r, double theta, double phi, double& x, double& y, double& z);
void EQUHOR(double dec, double tau, double phi, double& h, double& az);

double CS(double degrees);
double SN(double degrees);
double ATN2(double y, double x);
// Arcsine in degrees / radians; |x| > 1 is clamped to +-1 (+-90 degrees) instead of NaN.
double ASN(double x);
double ASN_Rad(double x);

}  // namespace MVMOD1
