// Ids of the shipped catalogue and helpers the chart tests share: one definition each, since the
// test files of a binary are compiled together.
#pragma once

#include <cmath>

#include "astro/Bodies.h"
#include "astro/MVMOD1.h"
#include "horoscope/DerivedMath.h"

namespace morvalen::testing {

// Chart kinds (table Horoskoparten), and an id that names none of them.
namespace Art {
inline constexpr long RAD = 1, SOL = 2, TRA = 3, COM = 4, KST = 5, SYN = 6, TRZ = 7, PRO = 8, PRZ = 9, DIR = 10,
                      DRZ = 11, AKT = 12, AKA = 13, PUZ = 14, HOR = 15, KEINE_ART = 99;
}
// Aspects (table Aspekte).
namespace Aspekt {
inline constexpr long KON = 1, TRI = 3, QUA = 4, QTL = 9, NON = 11, SP0 = 13, SP1 = 14;
}
// Wien in the shipped places database.
inline constexpr long WIEN = 1589;

// The Julian date (UT) of a calendar date and hour.
inline double jd(int d, int m, int y, double h) { return MVMOD1::MJD(d, m, y, h) + 2400000.5; }
// The Sun's apparent longitude at t.
inline double sonne(double t) { return ::astro::sunAt(t).apparent.lon; }
// The distance of two longitudes, 0 .. 180 degrees.
inline double abstand(double a, double b) { return std::fabs(morvalen::horoscope::Winkel_180(a - b)); }

}  // namespace morvalen::testing
