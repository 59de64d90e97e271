#pragma once
// House cusps of the Placidus, Koch, Regiomontanus and equal systems, and the house and quadrant
// of a longitude in a chart.
//
// Inputs: RAMC, the right ascension of the MC in degrees (local mean sidereal time in hours times
// 15, 0 <= RAMC < 360); phi, the geographic latitude in degrees (north positive); T, Julian
// centuries from JD 2415020.5 (only Koch and Regiomontanus use it, for the obliquity of date).
// The ascendant, the MC and the Placidus cusps use a fixed obliquity of 23.45 degrees.
// Results are ecliptic longitudes in degrees, 0 <= result < 360 (a cusp that comes out as exactly
// 360 is given as 0).
//
// Polar latitudes: Placidus cusps do not exist beyond |phi| = 90 - 23.45 degrees, nor Koch cusps
// beyond 90 degrees less the obliquity of date (there Koch's MC semi-arc exists only for part of
// the day, and where it does the cusps come out of order). There the Placidus and Koch routines
// answer -1, the value that marks a chart without houses, never NaN. The chart computation asks
// Haeuser_berechenbar first and, when it says no, stores -1 as cusp 1 and shows the message
// Meldung_polar_de / Meldung_polar_en in the current language.
// The ascendant is the ecliptic point rising on the eastern horizon at every latitude: beyond the
// polar circles, while the MC stands below the horizon, the plain formula gives the western point,
// and Calc_Aszendent turns it by 180 degrees. The Regiomontanus division (cusps 11, 12, 2, 3 and its
// MC, see Achsen_fuer) turns with it wherever its MC stands below the horizon, each cusp by the
// obliquity it is computed with; the equal houses follow the ascendant anyway. The turned
// Regiomontanus cusps run clockwise for part of the day (see Haeuser_Richtung).
#include <array>
#include <string_view>

namespace PLACIDUSM {

double Calc_Aszendent(double RAMC, double phi);
double Calc_MC(double RAMC);

// The Placidus intermediate cusps, from two passes of the semi-arc trisection.
double Haus_Placidus_11(double RAMC, double phi);
double Haus_Placidus_12(double RAMC, double phi);
double Haus_Placidus_2(double RAMC, double phi);
double Haus_Placidus_3(double RAMC, double phi);

// Koch cusp n (10, 11, 12, 1, 2, 3, or any other n; n = 1 is the ascendant, n = 10 the MC).
double Haus_Koch(double T, double RAMC, int n, double phi);
// Regiomontanus cusp n (11, 12, 2, 3).
double Haus_Regiomontanus(double T, double RAMC, int n, double phi);

// The angle of the point (X, Y) in radians, 0 <= angle < 2 pi; (0, 0) gives pi/2.
double ATN2_Rad(double X, double Y);

// Whether the house system of the given short code ("PLA", "KOC", "REG", "EQU") has cusps at this
// moment and latitude. Codes other than "PLA" and "KOC" are always computable here (an unknown code
// is the caller's -1 case, not a polar one).
bool Haeuser_berechenbar(std::string_view code, double T, double RAMC, double phi);

inline constexpr const char* Meldung_polar_de = "Häuser für diese Breite nicht berechenbar";
inline constexpr const char* Meldung_polar_en = "Houses cannot be computed for this latitude";

// The AC and MC of a chart in the house system of the given short code at this moment and
// latitude: cusp 1 and cusp 10 as the chart computation sets them (Koch's own, the equal houses'
// MC at AC + 270). Both are -1 where the system has no cusps (Haeuser_berechenbar) or the code is
// none of the four. Charts, the time graphics and the aspect finder all take their axes from
// here, so that a scan has the axes exactly where a chart of the same moment has them.
struct Achsen {
    double AC = -1;
    double MC = -1;
};
Achsen Achsen_fuer(std::string_view code, double T, double RAMC, double phi);

}  // namespace PLACIDUSM

namespace GEOCENM {
// Equal-house cusp n: ASC + (n - 1) * 30 degrees, 0 <= result < 360.
double Haus_Equal(double ASC, int n);
}  // namespace GEOCENM

namespace MVMOD2 {

// The two things the house lookup reads of a chart. The horoscope class clHoroskop implements this
// interface (its property accessors of the same names), so Get_Haus works on any chart and tests
// can hand it a plain table of cusps.
struct HausQuelle {
    virtual ~HausQuelle() = default;
    // Cusp Haus (1..12) in degrees; -1 in cusp 1 marks a chart without houses. 13 is read as 1 and
    // sets Haus to 1; any other value outside 1..12 is reported, set to 1 and read as 1.
    virtual double Haus_Laenge(int& Haus) const = 0;
    // The chart's house system; 0 or less means the chart has no houses.
    virtual long Haeusersystem_ID() const = 0;

    // Whether the chart has houses: a house system and cusps. A chart with a system but a cusp 1
    // below 0 has none (Placidus beyond the polar circles, or houses the detail level hides), and
    // shows no cusps, axes, house numbers or house positions anywhere, as one without a system.
    bool Hat_Haeuser() const;
};

// The twelve cusps of a chart, cusp n at index n (index 0 unused).
using Hausspitzen = std::array<double, 13>;
Hausspitzen Spitzen_von(const HausQuelle& chart);

// The direction the cusps run: +1 when they follow each other with increasing longitude, -1 when
// they run the other way round (the Regiomontanus division beyond the polar circles does so for
// part of the sidereal day). A house is the arc from its cusp to the next cusp in this direction;
// every reader of houses (house of a point, house numbers on the wheel, arcs through a house) goes
// by it.
int Haeuser_Richtung(const Hausspitzen& Spitze);
// The house 1..12 whose arc holds the longitude; a longitude exactly on cusp k belongs to house k.
int Haus_von(double Laenge, const Hausspitzen& Spitze);
// The longitude in the middle of house n's arc, 0 <= result < 360.
double Haus_Mitte(const Hausspitzen& Spitze, int n);
// How far the longitude lies from cusp n in the direction the cusps run, 0 <= result < 360.
double Bogen_ab_Spitze(double Laenge, const Hausspitzen& Spitze, int n);

// The house 1..12 of a longitude among the chart's cusps (Haus_von); 0 for a chart without houses.
void Get_Haus(double Laenge, const HausQuelle& chart, int& Haus);

// The quadrant 1..4 of a longitude: 1 from the AC to the IC, 2 from the IC to AC + 180, 3 from
// there to the MC, 4 from the MC to the AC, each in the direction the cusps run (the IC lies less
// than half a circle after the AC in that direction). A longitude exactly on an axis belongs to
// the quadrant that begins there.
void Get_Quadrant(double AC, double MC, double Laenge, int& Quadrant);

}  // namespace MVMOD2
