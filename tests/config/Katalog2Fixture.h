#pragma once
// Fixture of the colour, layout, weighting and energy catalogue tests.
#include "ShippedDatabaseTest.h"

namespace morvalen::testing {

using Katalog2Test = ShippedDatabaseTest;

}  // namespace morvalen::testing
