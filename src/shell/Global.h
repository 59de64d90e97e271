#pragma once
// The program's shared values that the start-up sets and other windows read. They live until
// the process ends. Trace_aktiv (platform/Services.h) and No_Objback (wheel/Glyphs.h) are
// declared beside their readers.
#include <QString>

// The setting "debug_mode" as read at start-up (empty on the very first run); the time graphics
// print error-tolerantly with it.
extern QString Debug_Mode;
// The data folder, its notes folder and the program's text folder, each ending in '/'.
extern QString Datenbank_Verzeichnis;
extern QString Notizen_Verzeichnis;
extern QString Texte_Verzeichnis;
// Per month 1..12: [m][1] the month's name in the program's language, [m][2] its first three
// characters,
// [m][3] the month number as text ("1" .. "12"). Row and column 0 are unused.
extern QString Month_Strings[13][4];
// 1 while the energy view is open (the print dialog prints it instead of a chart).
extern int Energie_Grafik_offen;
// The last radix or combin chart shown: its id (0 = none yet) and its history text. Written by
// the history list only, never reset during a run.
extern long Letztes_Radix_ID;
extern QString Letztes_Radix_Text;

namespace Global {

// Fills Month_Strings in the program's language (DateTime::Monatsname), again at each switch of
// the language.
void Fill_Month_Strings();
// Fill_Month_Strings at start-up; also resets Energie_Grafik_offen.
void Init_Month_Strings();

}  // namespace Global
