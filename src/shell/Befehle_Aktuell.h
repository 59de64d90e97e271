#pragma once
// The current sky, once ("&Einmalig", kind AKT) and animated ("&Animiert", kind AKA, also the
// toolbar button), and the recomputation of the chart on show ("Neu &Rechnen" and its toolbar
// button "R").
//
// The current sky is computed for the place of its settings (table C_Aktuelles_Horoskop) and the
// clock, and never stored: the current horoscope keeps the id of the chart shown before. So the
// recomputation stores the chart only when what it holds in memory is what was stored for that
// id; a chart that a dialog, a detail level, the current sky or the horizon command changed in
// memory only is recomputed and redrawn, but the stored chart stays as the user saved it.

namespace morvalen::shell {

class Morvalen_Main;

// Connects the current-sky and recompute commands to their menu entries and toolbar buttons.
void Installiere_Aktuellbefehle(Morvalen_Main& main);

// The current sky: `animiert` for kind AKA, else AKT. `titel` names the missing-kind message.
void Aktuelles_Horoskop(Morvalen_Main& main, bool animiert);

// "Neu &Rechnen": nothing without a stored chart; otherwise the chart is recomputed (and stored
// when nothing of it was changed in memory only), the data panel refilled and the wheel redrawn,
// which opens both again when they were closed.
void Neu_Rechnen(Morvalen_Main& main);

// True when the current horoscope in memory is the chart stored under its id: the same kind,
// birth data, place, summer time, free time offset and house system, no lowered orb factor and
// no hidden houses.
bool Wie_gespeichert();

}  // namespace morvalen::shell
