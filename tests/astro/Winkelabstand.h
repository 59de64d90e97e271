#pragma once
// The series tests compare longitudes that may lie on either side of 0 Aries.
#include <cmath>

namespace morvalen::testing {

// An angle difference in degrees folded into (-180, 180].
inline double wrap180(double d) {
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

}  // namespace morvalen::testing
