#pragma once
// The number rules of the stored horoscope tables, shared by saving and loading.
#include <QTime>
#include <QVariant>

#include "astro/Haeuser.h"

namespace morvalen::horoscope {

// A clock time as stored in Person.zeit ("HH:mm:ss", also without seconds or a leading zero);
// midnight for text that is no time.
QTime Zeit_lesen(const QVariant& gespeichert);

// An orb as stored in Aspekt.Orbis: tenths of a degree, the orb times 10 plus 0.1 rounded down
// (2.35 degrees is 23, 2.39 is 24, 1.99 is 20). Loading divides by 10.
int Orbis_Zehntel(float Orbis);

// The cusp opposite a stored one (cusps 4-9 from 10-12 and 1-3): plus 180 degrees, less 360 only
// when the sum exceeds 360, so a cusp of 180 gives 360, not 0.
double Gegenspitze(double Spitze);

// A chart's houses as table Häuser keeps them: the house system and the cusps H_1, H_2, H_3,
// H_10, H_11 and H_12 (the other six are their opposites). Loading a chart and the readers of
// stored rows that load none (the extended search, the recomputation's comparison with what is
// stored) read the twelve cusps here, and ask Hat_Haeuser of them as of a loaded chart: a system
// with a cusp 1 below 0 (Placidus beyond the polar circles) is no chart with houses.
struct Gespeicherte_Haeuser : MVMOD2::HausQuelle {
    long System_ID = 0;                // 0 without a row
    double H[6] = {0, 0, 0, 0, 0, 0};  // H_1, H_2, H_3, H_10, H_11, H_12
    // Cusp 1..12; 13 and any other house read as house 1 (and set Haus to 1).
    double Haus_Laenge(int& Haus) const override;
    long Haeusersystem_ID() const override { return System_ID; }
};

// How many generations of reference charts a load follows before it stops with a message.
inline constexpr int kMaxReferenzTiefe = 10;

}  // namespace morvalen::horoscope
