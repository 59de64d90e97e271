#pragma once
// The time-graphics fixture with Swiss Ephemeris opened as the independent check (test-only).
#ifdef MORVALEN_HAVE_SWE

#include "ZeitgrafikFixture.h"

// After the fixture: Swiss Ephemeris defines OK as a macro.
#include "Swe.h"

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

// Swiss Ephemeris at the program's time convention: the day number taken as the series take it
// (no delta T); the Sun's apparent place on the true equinox, the planets on the mean equinox.
inline void se_programm(int koerper, double t, double& lon, double& tempo) {
    double xx[6];
    char err[AS_MAXCH];
    const int flags = SEFLG_SWIEPH | SEFLG_SPEED | (koerper == SE_SUN ? 0 : SEFLG_NONUT);
    ASSERT_GE(swe_calc(t + 2400000.5, koerper, flags, xx, err), 0) << err;
    lon = xx[0];
    tempo = xx[3];
}

}  // namespace morvalen::testing

#endif
