#pragma once
// The seven-year rhythm of a chart: a life runs in periods of seven years, each through one house,
// in house order (direct) or backwards (retrograde), twelve periods to a cycle. Within a period a
// moving point crosses the house evenly; a chart point is "activated" when the moving point
// reaches the point's place within the point's own house. The results of the last computation are
// kept here for the rhythm window, its print and the printed planet table.
//
// Rechne aus Eingabe is the whole computation on plain inputs; Rechne_Rh7 feeds it from
// Horoskop_akt and the catalogues.
#include <QString>
#include <array>
#include <functional>

class clHoroskop;

namespace morvalen::timegraphics::RH7 {

struct Rh7_Planet {
    int Planet_ID = 0;
    float Alter = -1.0f;  // offset within the period in years; -1: point not active
    bool Herrscher = false;
    int Haus = 0;
    bool Im_Haus = false;
};

struct Rh7_Ergebnis {
    std::array<Rh7_Planet, 15> Planeten{};  // 1..14 used
    int Haus = 0;                           // 0 when the chart has no houses
    int Herrscher = 0;
    std::array<int, 3> Zeichen{0, -1, -1};  // 1..2 used
    std::array<float, 3> Zeichen_Alter{};
};

struct Rh7_Eingabe {
    std::array<double, 13> Spitzen{};  // cusps 1..12, degrees
    std::array<double, 15> Laenge{};   // points 1..14, degrees
    std::array<bool, 15> aktiv{};      // points 1..14
    bool Haeuser = false;              // the chart has cusps this rhythm may use
    bool retrograd = false;
    std::function<int(int)> Herrscher_von;  // sign 1..12 -> ruling point id
};

// The rhythm of the period starting at age Alter (0, 7, 14, ...). The age counts in whole years,
// a fraction rounded to the nearest (a half to the even one): 6.99 is the period from 7. Without
// houses the result holds no house, no ruler, no activations and no sign changes.
Rh7_Ergebnis Rechne(const Rh7_Eingabe& e, double Alter, bool Sortieren);

// True for a chart with a house system and its cusps, of whatever kind; the rhythm needs them.
bool Rhythmus_moeglich(const clHoroskop& h);

// The last results (of Rechne_Rh7).
const Rh7_Ergebnis& Ergebnis();

// Computes the period starting at Alter for Horoskop_akt with the current kind's active points,
// the zodiac's rulers and common parameter 37 (retrograde count).
void Rechne_Rh7(double Alter, bool Sortieren);

// The date on which the person of Horoskop_akt reaches the age, in the PC's short-date format.
QString Convert_Alter_to_Datum(float Alter);

}  // namespace morvalen::timegraphics::RH7
