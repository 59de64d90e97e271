/*
 * Fetches the notice about houses that cannot be computed in German or English, separately from
 * the warning box that shows it.
 */
#include "horoscope/HaeuserMeldung.h"

#include "astro/Haeuser.h"
#include "config/clCParameter.h"
#include "platform/Messages.h"

namespace morvalen::astro {

QString Meldung_Haeuser_polar(bool englisch) {
    return QString::fromUtf8(englisch ? PLACIDUSM::Meldung_polar_en : PLACIDUSM::Meldung_polar_de);
}

void Melde_Haeuser_polar() {
    // Only the value 2 selects English; every other setting falls back to the German text.
    const bool englisch = Config_Parameter.PSingle(Par_Sprache) == 2;
    platform::MsgBox(Meldung_Haeuser_polar(englisch), platform::vbExclamation, QStringLiteral("Morvalen"));
}

}  // namespace morvalen::astro
