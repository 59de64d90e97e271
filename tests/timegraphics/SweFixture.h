#pragma once
// The time-graphics fixture with Swiss Ephemeris opened as the independent check (test-only).
#ifdef MORVALEN_HAVE_SWE

#include "ZeitgrafikFixture.h"

// After the fixture: Swiss Ephemeris defines OK as a macro.
#include <swephexp.h>

namespace morvalen::testing {

class ZeitgrafikSweTest : public ZeitgrafikTest {
protected:
    void SetUp() override {
        ZeitgrafikTest::SetUp();
        swe_set_ephe_path(const_cast<char*>(SWE_EPHE_PATH));
    }
    void TearDown() override {
        swe_close();
        ZeitgrafikTest::TearDown();
    }
    // Geocentric longitude and speed at day number t; mean equinox of date like the series.
    static void se(int koerper, double t, double& lon, double& tempo) {
        double xx[6];
        char err[AS_MAXCH];
        ASSERT_GE(swe_calc_ut(t + 2400000.5, koerper, SEFLG_SWIEPH | SEFLG_NONUT | SEFLG_SPEED, xx, err), 0) << err;
        lon = xx[0];
        tempo = xx[3];
    }
};

}  // namespace morvalen::testing

#endif
