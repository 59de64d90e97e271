#pragma once
// Fixture of the analysis tests: the chart fixture (fresh shipped databases, catalogues unloaded)
// plus stored charts of a known birth in Wien to search from.
#include <QTime>

#include "../horoscope/HoroskopFixture.h"

namespace morvalen::testing {

class AnalyseTest : public HoroskopTest {
protected:
    static constexpr long kWien = 1589;
    static constexpr long TRA = 3, DIR = 10;

    // Horoskop_akt as a new chart of kind `typ` born 17 May 1990, 14:35 summer time in Wien.
    static void geburt(long typ, const QString& name) {
        clHoroskop& h = Horoskop_akt;
        h.Typ_ID(typ);
        h.New_Horoskop();
        h.Name(name);
        h.Tag(17);
        h.Monat(5);
        h.Jahr(1990);
        h.zeit(QTime(14, 35));
        h.Sommerzeit(1);
        h.Alt_Zeitzone(0);
        h.Ort_ID(kWien);
        h.Ort(QStringLiteral("Wien"));
        h.Land(QStringLiteral("Österreich"));
        h.Haeusersystem_ID(System::PLA);
        h.Ordner_ID(1);
    }
    // The radix computed and stored; its id.
    static long gespeichertesRadix() {
        geburt(Art::RAD, QStringLiteral("Anna"));
        Horoskop_akt.Rechne_Horoskop(true);
        return Horoskop_akt.id();
    }
};

}  // namespace morvalen::testing
