#pragma once
// A chart of the given kind for München (Placidus houses) computed by the chart's own computation
// and stored; Horoskop_akt is fresh afterwards. Needs the horoscope, places and ephemeris
// databases open. Returns the stored id (0 when the computation stored nothing).
#include <QString>
#include <QTime>

#include "dbcore/DBService2_Orte.h"
#include "horoscope/clHoroskop.h"

namespace morvalen::testing {

inline long Muenchen_Horoskop(const QString& name, long typ, int tag, int monat, int jahr, QTime zeit, int sommer,
                              long ordner) {
    Reset_Horoskop_akt();
    Ort_Daten od;
    od.Ort = QStringLiteral("München");
    od.Land = QStringLiteral("Deutschland");
    if (DBService2::Find_Ort(od) < 1) return 0;
    clHoroskop& h = Horoskop_akt;
    h.Typ_ID(typ);
    h.New_Horoskop();
    h.Name(name);
    h.Tag(tag);
    h.Monat(monat);
    h.Jahr(jahr);
    h.zeit(zeit);
    h.Ort_ID(od.Ort_ID);
    h.Ort(od.Ort);
    h.Land(od.Land);
    h.Sommerzeit(sommer);
    h.Haeusersystem_ID(1);
    h.Ordner_ID(ordner);
    h.Rechne_Horoskop(true);
    const long id = h.id();
    Reset_Horoskop_akt();
    return id;
}

}  // namespace morvalen::testing
