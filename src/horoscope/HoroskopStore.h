#pragma once
// The number rules of the stored horoscope tables, shared by saving and loading.
#include <QTime>
#include <QVariant>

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

// How many generations of reference charts a load follows before it stops with a message.
inline constexpr int kMaxReferenzTiefe = 10;

}  // namespace morvalen::horoscope
