#pragma once
// Geocentric positions of the Sun, the Moon and the planets for one moment, exactly as a chart
// uses them. Every caller that needs these bodies (chart computation, time graphics, aspect
// finder, the morvalen-ephem tool) goes through this file, so that all of them compute alike.
//
// How a moment is computed:
//   T = (JD - 2451545) / 36525 from the Julian date in UT; no other time scale enters.
//   Sun:     SUN200 once. Its own position is the APPARENT place (light time, aberration and
//            nutation applied: true equinox of date).
//   Planets: the planet's heliocentric series (MER200 ... PLU200), then GEOCEN mode 2 with the
//            Sun's GEOMETRIC place (SUN200 before its apparent-place step), then POLAR. GEOCEN
//            mode 2 applies light time and aberration itself, so the geometric Sun is the right
//            input; the apparent Sun would count the aberration twice (Venus and Mars would be
//            off by up to 2'). Mean equinox of date, no nutation.
//   Moon:    MOONM.MOON. Mean equinox of date, no nutation.
//
// Units: lon and lat in degrees (0 <= lon < 360, lat north positive); dist in AU for the Sun and
// the planets, in Earth radii for the Moon.
//
// The functions are plain computations: no state, no allocation, safe to call from any thread.
// A daily speed is MVMOD2::Winkel_Differenz(lon at jd + 1, lon at jd).

#include <array>

#include "astro/GEOCENM.h"

namespace astro {

// The ten bodies, in the order of the chart points 1..10 (point id = index + 1).
enum class Body : int { SUN = 0, MOON, MER, VEN, MAR, JUP, SAT, URA, NEP, PLU };
constexpr int kBodyCount = 10;

// Short code of a body as the morvalen-ephem tool writes it: "SUN", "MOON", "MER", ... "PLU".
const char* bodyCode(Body body);

struct Position {
    double lon = 0;   // degrees, 0 <= lon < 360
    double lat = 0;   // degrees
    double dist = 0;  // AU (Moon: Earth radii)
};

struct Positions {
    std::array<Position, kBodyCount> body{};
    const Position& operator[](Body b) const { return body[static_cast<int>(b)]; }
    Position& operator[](Body b) { return body[static_cast<int>(b)]; }
};

// Julian centuries from J2000 for a Julian date in UT.
constexpr double centuries(double jdUt) { return (jdUt - 2451545.0) / 36525.0; }

// The Sun for one moment: its apparent position and the geometric place that turns planets
// geocentric. Compute it once per moment and hand it to planetAt for each planet.
struct SunState {
    double T = 0;
    Position apparent;
    double L = 0, B = 0, R = 0;  // geometric place: longitude, latitude (degrees), distance (AU)
    GEOCENM::Sonnenteil geocen;  // the Sun's part of GEOCEN mode 2 from the geometric place
};
SunState sunAt(double jdUt);

// One planet (MER ... PLU) for the moment of `sun`. For SUN it returns sun.apparent; for MOON
// the Moon at sun.T.
Position planetAt(Body body, const SunState& sun);

// The Moon for a Julian date in UT.
Position moonAt(double jdUt);

// All ten bodies for one moment (the Sun evaluated once).
Positions computeBodies(double jdUt);

// A single body; for several bodies of one moment use computeBodies or sunAt + planetAt, which
// evaluate the Sun only once.
Position computeBody(Body body, double jdUt);

}  // namespace astro
