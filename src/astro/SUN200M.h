#pragma once
// The Sun's geocentric ecliptic place from the SUN200 series of Montenbruck and Pfleger.

namespace SUN200M {

// Apparent place for T (Julian centuries from J2000): L longitude in degrees (0 <= L < 360) of the
// true equinox of date (nutation in longitude included), B latitude in degrees, R distance in AU.
// Light time and aberration are applied; the latitude also carries the nutation in obliquity,
// because the return to the ecliptic uses the mean obliquity.
void SUN200(double T, double& L, double& B, double& R);

// Geometric place for T, before light time, aberration and nutation: mean equinox of date.
// This is the Sun's place that turns a planet's heliocentric place geocentric (GEOCEN mode 2
// adds the aberration itself; handing it the apparent place would count aberration twice).
void SUN200_Geometric(double T, double& L, double& B, double& R);

// Turns a geometric place from SUN200_Geometric into the apparent place, in place.
void Apparent_Place(double T, double& L, double& B, double& R);

}  // namespace SUN200M
