#pragma once
// The notice that a chart gets no houses because its house system has no cusps at the chart's
// latitude (see PLACIDUSM::Haeuser_berechenbar in astro/Haeuser.h).
#include <QString>

namespace morvalen::astro {

// "Häuser für diese Breite nicht berechenbar" / "Houses cannot be computed for this latitude".
QString Meldung_Haeuser_polar(bool englisch);

// Shows that notice in the current language (common parameter 36), title "COMMON.Rechne_Häuser".
// The chart computation calls it once per chart it leaves without houses.
void Melde_Haeuser_polar();

}  // namespace morvalen::astro
