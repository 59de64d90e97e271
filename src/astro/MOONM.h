#pragma once
// The Moon's geocentric place from the lunar series of Montenbruck and Pfleger (routine MOON, an
// abridgement of Brown's theory).

namespace MOONM {

// For T (Julian centuries from J2000): L longitude in degrees (0 <= L < 360), B latitude in
// degrees (north positive), R distance in Earth radii; ecliptic and mean equinox of date, no
// nutation, light time or aberration. T is read only.
void MOON(const double& T, double& L, double& B, double& R);

}  // namespace MOONM
