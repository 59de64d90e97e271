#pragma once
// A chart started from nothing, for the tests and the developer tools that draw charts: the
// catalogues forgotten as a fresh start has them, and the current chart's fields set for a place
// and a moment.
#include <QString>
#include <QTime>

#include "config/clCAspekte.h"
#include "config/clCGewichtung.h"
#include "config/clCHausersystem.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "dbcore/DBService2_Orte.h"
#include "horoscope/clHoroskop.h"

namespace morvalen::testing {

// The catalogues a chart reads and the current chart, as a fresh start has them.
inline void katalogeVergessen() {
    Config_Horoskopart.Unload();
    Config_Parameter.Unload();
    Config_Planeten.Unload();
    Config_Aspekte.Unload();
    Config_Hausersystem.Unload();
    Config_Gewichtung.Unload();
    Reset_Horoskop_akt();
}

// Horoskop_akt's fields for a chart of kind `typ` at place `od` and the moment given, in folder 1;
// not yet computed.
inline void kartenfelderSetzen(const QString& name, long typ, int tag, int monat, int jahr, QTime zeit,
                               const Ort_Daten& od, long haeusersystem, int sommerzeit) {
    Horoskop_akt.Typ_ID(typ);
    Horoskop_akt.Name(name);
    Horoskop_akt.Tag(tag);
    Horoskop_akt.Monat(monat);
    Horoskop_akt.Jahr(jahr);
    Horoskop_akt.zeit(zeit);
    Horoskop_akt.Ort_ID(od.Ort_ID);
    Horoskop_akt.Ort(od.Ort);
    Horoskop_akt.Land(od.Land);
    Horoskop_akt.Sommerzeit(sommerzeit);
    Horoskop_akt.Haeusersystem_ID(haeusersystem);
    Horoskop_akt.Ordner_ID(1);
}

}  // namespace morvalen::testing
