#pragma once
// The planetary clock: the moving planets of the sky among themselves over a period. For each
// moving planet (points 1-14 the kind "PUZ" marks active) it records the aspects to the other
// moving planets with their exact moments, its stations and its sign ingresses, in the event
// rows of the time graphics: row q (1..14) the aspects to point q, row kPUZ_Richtung the
// direction (+1 direct, -1 retrograde) from each moment on, row kPUZ_Zeichen the sign (1..12)
// entered. The first entry of those two rows is the state at the start of the period.
//
// The sky is sampled once a day (200 steps for a period under 50 days) and at the end of the
// period; each event found between two steps is then narrowed down by bisection with a fixed
// number of halvings, so a moment is known to well under a minute and no event can keep the scan
// busy. An aspect (at its angle, or a multiple of it where the catalogue allows multiples) is
// exact wherever its distance changes sign between two steps, also when neither step lies in its
// orb; every exact moment of one passage is kept. A point without a position at a step (Luzifer
// without its file) takes part in nothing at that step.
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "timegraphics/Transitscan.h"

namespace morvalen::timegraphics {

inline constexpr int kPUZ_Richtung = 15;
inline constexpr int kPUZ_Zeichen = 16;

struct PUZ_Ergebnis {
    // Point id of each moving planet, in ascending order (index k = 0..n-1).
    std::vector<int> Planeten;
    std::vector<Transit_Zeilen> Zeilen;  // per moving planet, rows 1..16 used
    // A row would have had a 61st entry (aspects, direction changes, sign changes).
    bool Zu_viele_Aspekte = false, Zu_viele_Richtungswechsel = false, Zu_viele_Zeichenwechsel = false;
    // Steps computed (the run stops early when cancelled).
    long Schritte = 0;
};

// The clock of the moving planets `aktiv` (1..14) from JD_von to JD_bis, with the sky positions
// of `d` (Art TRZ; only the point ids, aspect angles and orbs are read). `weiter`, when set, runs
// after every step and ends the run by answering false.
PUZ_Ergebnis Calculate_PUZ(const Scan_Daten& d, const std::array<bool, 15>& aktiv, double JD_von, double JD_bis,
                           const std::function<bool(double anteil)>& weiter = {});

// The messages of the rows that would have taken a 61st entry, in the order direction changes,
// sign changes, aspects; German or English.
QStringList PUZ_Meldungen(const PUZ_Ergebnis& e, bool englisch);

}  // namespace morvalen::timegraphics
