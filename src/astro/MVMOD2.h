#pragma once
// Angle helpers shared by the series, the special points and the house cusps.

namespace MVMOD2 {

double Cos_Grad(double a);
double Sin_Grad(double a);
double Tan_Grad(double a);

// Four ways of bringing an angle into 0 <= x < 360; they give the same result and differ only
// in method (each caller keeps the one it was written with).
double Norm_360_Vorzeichen(double x);
double Norm_360_Int(double x);
double Norm_360_Schritt(double x);
double Norm_360_Schleife(double x);

double Rad_to_Grad(double x);
double Grad_to_Rad(double x);
// x kept at least 1e-16 away from zero, with its sign.
double Nicht_Null(double x);

// Geocentric longitude and distance of a body given heliocentrically (longitude, distance and
// height above the ecliptic), from the Sun's geocentric longitude and distance. A height larger
// than the distance is treated as a body on the ecliptic's pole (in-plane distance 0).
void Helio_to_Geo(double L_Sonne, double R_Sonne, double L_helio, double R_helio, double Z_helio, double& L_geo,
                  double& R_geo);

// A - B folded into (-180, 180]; the daily speed of a point is Winkel_Differenz(pos(JD+1), pos(JD)).
double Winkel_Differenz(double A, double B);

}  // namespace MVMOD2
