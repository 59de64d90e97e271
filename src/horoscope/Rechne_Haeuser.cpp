// House cusps of a chart and its AC and MC points.
#include <QString>
#include <string>

#include "astro/Haeuser.h"
#include "astro/MVMOD1.h"
#include "astro/Vektorzustand.h"
#include "config/clCHausersystem.h"
#include "config/clCPlaneten.h"
#include "horoscope/HaeuserMeldung.h"
#include "horoscope/Rechnen.h"
#include "horoscope/clHoroskop.h"

namespace COMMON {

void Rechne_Haeuser(double JD, float Laenge, float Breite, clHoroskop& H) {
    astro::Vektorzustand_bereinigen();

    const double MJD = JD - 2400000.5;
    const double RAMC = MVMOD1::LMST(MJD, Laenge) / 24.0 * 360.0;
    const double T1900 = (JD - 2415020.5) / 36525.0;
    const double phi = Breite;

    for (int i = 1; i <= 12; ++i) H.Haus_Laenge(i, 0.0);
    const long system = H.Haeusersystem_ID();
    if (system <= 0) return;

    if (!Config_Hausersystem.Find_ID_gemeldet(system, QStringLiteral("Häusersystem nicht gefunden, ID="),
                                              QStringLiteral("Fehler in Rechne_Häuser")))
        Config_Hausersystem.Find_Name_kurz(QStringLiteral("PLA"));
    const QString code = Config_Hausersystem.Name_kurz();
    const bool bekannt = code == QLatin1String("PLA") || code == QLatin1String("REG") || code == QLatin1String("KOC") ||
                         code == QLatin1String("EQU");

    // Cusps 1, 2, 3, 10, 11, 12; -1 throughout marks a chart without houses. The axes come from
    // the routine the time graphics and the aspect finder use for the same moment.
    const std::string kurz = code.toStdString();
    const PLACIDUSM::Achsen achsen = PLACIDUSM::Achsen_fuer(kurz, T1900, RAMC, phi);
    double c1 = achsen.AC, c2 = -1, c3 = -1, c10 = achsen.MC, c11 = -1, c12 = -1;
    if (bekannt && !PLACIDUSM::Haeuser_berechenbar(kurz, T1900, RAMC, phi)) {
        // Beyond the polar circles some systems have no cusps at all: no houses rather than
        // cusps that are no numbers.
        morvalen::astro::Melde_Haeuser_polar();
    } else if (code == QLatin1String("PLA")) {
        c11 = PLACIDUSM::Haus_Placidus_11(RAMC, phi);
        c12 = PLACIDUSM::Haus_Placidus_12(RAMC, phi);
        c2 = PLACIDUSM::Haus_Placidus_2(RAMC, phi);
        c3 = PLACIDUSM::Haus_Placidus_3(RAMC, phi);
    } else if (code == QLatin1String("REG")) {
        c11 = PLACIDUSM::Haus_Regiomontanus(T1900, RAMC, 11, phi);
        c12 = PLACIDUSM::Haus_Regiomontanus(T1900, RAMC, 12, phi);
        c2 = PLACIDUSM::Haus_Regiomontanus(T1900, RAMC, 2, phi);
        c3 = PLACIDUSM::Haus_Regiomontanus(T1900, RAMC, 3, phi);
    } else if (code == QLatin1String("KOC")) {
        c11 = PLACIDUSM::Haus_Koch(T1900, RAMC, 11, phi);
        c12 = PLACIDUSM::Haus_Koch(T1900, RAMC, 12, phi);
        c2 = PLACIDUSM::Haus_Koch(T1900, RAMC, 2, phi);
        c3 = PLACIDUSM::Haus_Koch(T1900, RAMC, 3, phi);
    } else if (code == QLatin1String("EQU")) {
        c11 = GEOCENM::Haus_Equal(c1, 11);
        c12 = GEOCENM::Haus_Equal(c1, 12);
        c2 = GEOCENM::Haus_Equal(c1, 2);
        c3 = GEOCENM::Haus_Equal(c1, 3);
    }

    H.Haus_Laenge(1, c1);
    H.Haus_Laenge(2, c2);
    H.Haus_Laenge(3, c3);
    H.Haus_Laenge(10, c10);
    H.Haus_Laenge(11, c11);
    H.Haus_Laenge(12, c12);
    // Each opposite cusp is its partner plus 180; a sum of exactly 360 stays 360.
    const int partner[6] = {10, 11, 12, 1, 2, 3};
    for (int i = 4; i <= 9; ++i) {
        double c = H.Haus_Laenge(partner[i - 4]) + 180.0;
        if (c > 360.0) c -= 360.0;
        H.Haus_Laenge(i, c);
    }

    // The point catalogue is a fixed table: AC and MC have fixed ids, and the MC stays its current
    // point as it was after a lookup by code.
    H.Planet_Laenge(Punkt::AC, c1);
    H.Planet_Laenge(Punkt::MC, c10);
    Config_Planeten.Find_Zeichen(Punkt::MC);
}

}  // namespace COMMON
