#pragma once
// The rules of a period that the period dialog and the time graphics both apply before a
// graphic is drawn: the start month must come before the end month, and the period must not be
// longer than a graphic can show.
#include <QString>

namespace morvalen::entry {

// The longest period a time graphic takes, in months. A longer one would scan (and draw month
// lines) for minutes without the graphic showing anything readable.
inline constexpr int kMonate_max = 100 * 12;

// Why a period cannot be drawn; Gut when it can.
enum class Zeitraum_Fehler { Gut, Umgekehrt, Zu_lang };
Zeitraum_Fehler Zeitraum_pruefen(int Monat_von, int Jahr_von, int Monat_bis, int Jahr_bis);
// The message of a period that cannot be drawn, in German or English.
QString Zeitraum_Meldung(Zeitraum_Fehler f, bool englisch);

}  // namespace morvalen::entry
