#pragma once
// The calculation steps of a chart, in the order the chart computation runs them: positions of
// the points 1..14, house cusps with AC and MC, aspects in all layers, distribution weights. Each
// works on the chart handed to it through its accessors only; the percentage tables read the
// current chart Horoskop_akt.
//
// Catalogues used: Config_Planeten (point ids by code), Config_Horoskopart (the chart's kind, its
// active points), Config_Hausersystem, Config_Aspekte, Config_Gewichtung, and Config_Parameter
// for the language of the house message. Chiron and Luzifer come through the readers installed
// by morvalen::astro::Install_Sonderpunkt_Quellen().

#include "astro/Bodies.h"

class clHoroskop;

namespace COMMON {

// Geocentric longitude and daily motion (degrees per day, negative while retrograde) of the points
// 1..14 at the Julian date JD (UT). The Sun is computed once per instant (JD and JD + 1) and shared
// by every body. A point without data for the moment (Chiron outside its table, Luzifer outside
// its file) gets longitude -1 and speed -1, and so counts as inactive.
void Rechne_Planeten(double JD, clHoroskop& Horoskop);

// The four points that come from neither series, in the order of their point ids 11..14.
enum class Sonderpunkt { MKN, LIL, LUZ, CHI };
// Geocentric longitude and daily motion of one of them at JD, with the Sun of JD and of JD + 1
// (sonne0, sonne1) already computed: the chart and the aspect finder take these points from here
// alike. -1 and -1 when the point has no data for the moment (Chiron outside its table, Luzifer
// outside its file).
void Sonderpunkt_Bewegung(Sonderpunkt punkt, double JD, const ::astro::SunState& sonne0,
                          const ::astro::SunState& sonne1, double& Laenge, double& Speed);

// The twelve house cusps in the chart's house system, and the AC and MC points from cusps 1 and 10
// (their speeds are not written). Laenge: geographic longitude, west positive; Breite: latitude.
// No house system (id 0 or less): twelve cusps of 0. An id the catalogue lacks: a message, then
// Placidus. A system that cannot serve this latitude or is unknown: cusp 1 (and 2, 3, 10, 11, 12,
// AC, MC) -1, the marker of a chart without houses.
void Rechne_Haeuser(double JD, float Laenge, float Breite, clHoroskop& Horoskop);

// Empties the four aspect layers and fills them: aspects and mirror points within the chart (not
// for a synastry), and for the kinds DIR, PRO, TRA, SOL and SYN to the reference chart. A missing
// reference chart is reported and its layers stay empty.
void Rechne_Aspekte(clHoroskop& Horoskop);

// The sign-side weights (groups 1..13) and house-side weights (groups 1..9) of the chart's active
// points. AC and MC count in the signs only.
void Rechnen_Verteilung(clHoroskop& Horoskop);

// Whole percentages of the weights of Horoskop_akt, each column adding up to 100. Rows are the
// groups (elements Feuer, Erde, Luft, Wasser; qualities Kardinal, Fix, Veraenderlich; Yang, Yin;
// quadrants 1..4), columns [0] sign side, [1] house side, [2] sign and house together. A column
// whose weights are all 0 stays 0 throughout.
void Rechnen_Verteilung_Prozent(float (&Elemente)[4][3], float (&Qualitaeten)[3][3], float (&Yang_Yin)[2][3],
                                float (&Quadranten)[4]);

}  // namespace COMMON
