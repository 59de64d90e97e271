#pragma once
// The period commands of "H&oroskopgrafik": transits, progressions and directions for a period
// ("Transite für &Zeitraum", "Progression für Z&eitraum", "Sonnenbogendirektion für Ze&itraum"),
// each on the last radix, a stored radix or a stored combin. Each closes the time graphic,
// chooses the base chart, makes it the only reference of Horoskop_akt under the period kind,
// asks for the period and opens the time graphic, which computes and draws as it opens.

namespace morvalen::shell {

class Morvalen_Main;

void Installiere_Zeitraumbefehle(Morvalen_Main& main);

}  // namespace morvalen::shell
