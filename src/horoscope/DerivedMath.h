#pragma once
// The arithmetic of the derived charts, free of any horoscope object: midpoints, the progressed
// date, the solar arc, the searches for the solar return, the new and full moons and the
// lunar-phase return, horizon coordinates and the sidereal time of a composite. The chart-bound
// operations (DerivedCharts.h and the clHoroskop members) read the charts and call these; the
// time graphics, the aspect finder and the midpoint list call them directly.
//
// Every moment here is a Julian date in Universal Time, as the series take it (no Delta T).
// Searches on angles compare a signed difference folded into (-180, 180], so that they work
// across 0 degrees Aries. Each search has a bound on its number of steps: a search that cannot
// converge (a window without the wanted angle, a year far outside the series' range) gives up
// instead of hanging the program.
#include <QString>
#include <QTime>
#include <array>
#include <optional>
#include <vector>

namespace COMMON {

// Midpoint of two longitudes (degrees): the nearer of the two midpoints, except that two points
// exactly opposite keep (A + B) / 2. Halbsumme(350, 10) = 0, (10, 190) = 100, (0, 180) = 90.
double Halbsumme(double A, double B);

// The progressed (or, for any direction text other than exactly "progressiv", the regressed)
// Julian date: one year of 365.25636042 days after the radix maps onto one day after it.
void Rechne_Progressiv_JD(double JD_Radix, double JD, const QString& Richtung, double& JD_prog);

}  // namespace COMMON

namespace Service {

// The same rule under the name the time graphics and the aspect finder use.
inline void Rechne_Progressiv_JD(double JD_Radix, double JD, const QString& Richtung, double& JD_prog) {
    COMMON::Rechne_Progressiv_JD(JD_Radix, JD, Richtung, JD_prog);
}

}  // namespace Service

namespace morvalen::horoscope {

// Days of life that one progressed day stands for.
inline constexpr double kTage_pro_Progressionsjahr = 365.25636042;

// a - b folded into (-180, 180].
double Winkel_180(double d);

// Hours of a clock time: hour + minute / 60 + second / 3600.
double Uhrzeit_Stunden(const QTime& zeit);

// Julian date (UT) of a local clock time: UT = clock hours - zone - summer time; a UT below 0
// counts into the previous day (the same instant).
double UT_JD(int Tag, int Monat, int Jahr, double Uhrzeit, double Zeitzone, int Sommerzeit);

// Solar arc from the radix Sun L0 to the Sun L at the progressed date, in [-180, 180): an arc of
// exactly 180 degrees counts as -180.
double Sonnenbogen(double L, double L0);
// A longitude moved by an arc, brought back into 0..360.
double Dirigiere(double Laenge, double Bogen);

// A moment as calendar date and clock time, each part of the time cut (never rounded up into the
// next minute or day). Dates before 15 October 1582 are in the Julian calendar.
struct Kalenderzeit {
    int Tag = 0, Monat = 0, Jahr = 0;
    int Stunde = 0, Minute = 0, Sekunde = 0;
};
Kalenderzeit Kalenderzeit_aus_JD(double JD);
// "hh:mm:ss", two digits each.
QString Zeittext(const Kalenderzeit& k);

// ---- Solar return ---------------------------------------------------------------------------

// Centre of the search window: 12:00 UT of the birthday in the year. A 29 February birthday in
// a year without that date is centred on midnight between 28 February and 1 March, where the Sun
// passes the birth longitude in those years.
double Solar_Fenstermitte(int Tag, int Monat, int Jahr);
// The moment within four days of JD_Mitte at which the Sun's apparent longitude is within
// 0.0001 degree of L0, by bisection; none when the Sun does not pass L0 inside the window.
std::optional<double> Suche_Solardatum(double L0, double JD_Mitte);
// The solar year a chart at moment JD (UT) with the date year Jahr answers, for a birthday
// Tag.Monat: of Jahr - 1, Jahr and Jahr + 1 the year whose window centre lies nearest JD, within
// ten days; Jahr itself when none is that near. A return near the new year carries the date of
// another year than the one it was asked for; read back this way it gives its own year again,
// and moved by a calendar year it gives the next or the previous year.
int Solarjahr(int Tag, int Monat, int Jahr, double JD);

// ---- New and full moons ----------------------------------------------------------------------

// Sun (apparent), Moon and mean lunar node at one moment; the Sun is evaluated once.
struct Mondstand {
    double Sonne = 0, Mond = 0, Knoten = 0;
};
Mondstand Mondstand_bei(double JD);

// One entry of the year's table: the Moon's longitude (-1 = empty), full or new moon, possible
// eclipse, and the moment in double precision (a single-precision Julian date resolves only a
// quarter of a day).
struct Lunation {
    double Laenge = -1;
    bool Vollmond = false;
    bool Finsternis = false;
    double JD = 0;
};
// 1..14 new moons, 15..28 full moons (index 0 = entry 1).
using Lunationstabelle = std::array<Lunation, 28>;

// A lunation counts as a possible eclipse when the Moon stands within 15 degrees of either node.
inline constexpr double kFinsternisgrenze = 15.0;
bool Nahe_Mondknoten(double Mond, double Knoten);

// The new and full moons that fall into calendar year Jahr (UT); the other entries stay empty.
Lunationstabelle Rechne_Lunationen(int Jahr);

// The year typed into the lunation dialog: a number (blanks around it allowed), rounded to a
// whole year with halves to the even neighbour, accepted from -999 to 2999.
inline constexpr int kLunationsjahr_min = -999;
inline constexpr int kLunationsjahr_max = 2999;
bool Lunationsjahr_lesen(const QString& text, int& Jahr);

// ---- Lunar-phase return ----------------------------------------------------------------------

// The angle by which the Sun leads the Moon, 0 <= angle < 360.
double Phasenwinkel(double Sonne, double Mond);
// The moment near t0 at which the phase angle is within 0.001 degree of A0: the start lies 31
// days before t0 (vorwaerts false) or 28 days after it, and the search finds the return within
// half a lunar month of that start.
double Suche_Mondphasen_Wiederkehr(double A0, double t0, bool vorwaerts);

// ---- Horizon ------------------------------------------------------------------------------

// Altitude and azimuth (degrees; azimuth from the south point through the west) of a body at
// geocentric ecliptic longitude L, latitude B and distance R, seen from a place (longitude west
// positive, latitude north positive) at the moment JD. The obliquity is that of the civil year.
void Horizont(int Jahr, double Laenge, double Breite, double JD, double R, double B, double L, double& Hoehe,
              double& Azimut);

// ---- Combin and composite ----------------------------------------------------------------------

// Birth moment and place of one member of a combin.
struct Combin_Glied {
    double MJD_UT = 0;  // Modified Julian Date of the birth in UT
    float Laenge = 0;   // west positive
    float Breite = 0;
};
// The plain means of moments, longitudes and latitudes (places summed in single precision; the
// longitude is not averaged on the circle). Needs at least one member.
Combin_Glied Combin_Mittel(const std::vector<Combin_Glied>& glieder);

// The sidereal time (hours, 0..24) whose medium coeli lies within 0.1 degree of MC.
double Komposit_Sternzeit(double MC);
// The twelve cusps of a composite at a sidereal time (hours) and latitude: Placidus, or equal
// houses from the ascendant (cusp 10 = ascendant + 270). Cusps 4..9 are the opposites of 10..3.
// Beyond the polar circle Placidus has no cusps: then cusps 1, 2, 3, 10, 11 and 12 are -1, the
// mark of a chart without houses.
std::array<double, 12> Komposit_Haeuser(bool gleich, double Sternzeit, double Breite);

}  // namespace morvalen::horoscope
