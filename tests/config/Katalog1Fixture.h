#pragma once
// Fixture of the tests of the point, house-system, aspect, chart-kind and sign catalogues.
#include "ShippedDatabaseTest.h"
#include "VectorCombo.h"

namespace morvalen::testing {

using Katalog1Test = ShippedDatabaseTest;

}  // namespace morvalen::testing
