#pragma once
// The birth beyond the polar circle the house tests come back to: Tromsø, 3 March 1990, 07:00
// winter time, where Placidus and Koch have no cusps and the plain ascendant formula gives the
// western horizon. Sets place and moment of the chart; the caller picks the house system and
// computes. False when the shipped places lack Tromsø. Needs the places database open.
#include <QString>
#include <QTime>

#include "dbcore/DBService2_Orte.h"
#include "horoscope/clHoroskop.h"

namespace morvalen::testing {

inline bool Tromsoe_1990_setzen(clHoroskop& h) {
    Ort_Daten od;
    od.Ort = QStringLiteral("Tromsø");
    od.Land = QStringLiteral("Norwegen");
    if (DBService2::Find_Ort(od) < 1) return false;
    h.Ort_ID(od.Ort_ID);
    h.Ort(od.Ort);
    h.Land(od.Land);
    h.Tag(3);
    h.Monat(3);
    h.Jahr(1990);
    h.zeit(QTime(7, 0));
    h.Sommerzeit(0);
    return true;
}

}  // namespace morvalen::testing
