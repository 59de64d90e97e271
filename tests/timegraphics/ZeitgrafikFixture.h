#pragma once
// Fixture of the time-graphic tests: the print fixture's databases and helpers, the München radix
// of 15 July 1985, 12:00 stored, and Horoskop_akt made a period chart on it as the period
// commands leave it before the period dialog.
#include <cmath>
#include <string>
#include <vector>

#include "../print/PrintFixture.h"
#include "astro/MVMOD2.h"
#include "entry/Datein_Transite.h"
#include "timegraphics/Trans_Grafik.h"
#include "timegraphics/Transitscan.h"

namespace morvalen::testing {

class ZeitgrafikTest : public PrintTest {
protected:
    void TearDown() override {
        timegraphics::Trans_Grafik::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        timegraphics::zeitgrafikHooks() = timegraphics::Zeitgrafik_Hooks{};
        PrintTest::TearDown();
    }

    // Horoskop_akt as a period chart of `code` on the stored München radix, with the period
    // globals set; the radix's id.
    long periode(const char* code, int m1, int j1, int m2, int j2,
                 const QString& richtung = QStringLiteral("progressiv")) {
        const long radix = radixSpeichern(QStringLiteral("Anna"), 15, 7, 1985, QTime(12, 0));
        Horoskop_akt.Typ_ID(art(code));
        Horoskop_akt.Add_Referenz(radix, true);
        Horoskop_akt.id(0);
        Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
        Zeitraum_Monat_von = static_cast<qint16>(m1);
        Zeitraum_Jahr_von = static_cast<qint16>(j1);
        Zeitraum_Monat_bis = static_cast<qint16>(m2);
        Zeitraum_Jahr_bis = static_cast<qint16>(j2);
        Zeitraum_Richtung = richtung;
        messages.clear();
        return radix;
    }

    // The scan's inputs for Horoskop_akt.
    static timegraphics::Scan_Daten daten() {
        timegraphics::Scan_Daten d;
        EXPECT_TRUE(timegraphics::Scan_Daten_aus(Horoskop_akt, Zeitraum_Richtung, d));
        return d;
    }
};

// Signed distance from the exact aspect of angle w for the separation x (-180 < x <= 180) of two
// longitudes: it passes zero at exactness; for 0 and 180 it jumps by 360 on the far side.
inline double abstand_zu(double x, double w) {
    if (w == 0) return x;
    if (w == 180) return MVMOD2::Winkel_Differenz(x, 180);
    return std::fabs(x) - w;
}
inline bool passiert(double vorher, double jetzt) {
    return (vorher >= 0) != (jetzt >= 0) && std::fabs(jetzt - vorher) < 180;
}

}  // namespace morvalen::testing
