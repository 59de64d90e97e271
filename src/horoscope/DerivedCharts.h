#pragma once
// The derived charts built from reference charts: solar-arc direction (DIR), solar return (SOL),
// combin (COM), composite (KST), the horizon chart (HOR), and the lunar-phase return of the
// fertility cycle. The progressed date and the lunation table are members of clHoroskop
// (Rechne_Progressivdatum, CalcMond, Rechne_Eklipsen, defined in DerivedMembers.cpp); the pure
// arithmetic they share is in DerivedMath.h.
//
// Like the other calculation steps these write into the chart through its accessors. The chart
// computation calls them on Horoskop_akt; the operations that name no chart work on Horoskop_akt
// and its references. A point that has no data in a reference chart (longitude -1: Chiron outside
// its table, Luzifer outside its file, the AC of a chart without houses) has no data in the chart
// derived from it either; it is never moved or averaged as if it stood at -1 degrees.
#include <QString>

#include "horoscope/DerivedMath.h"

class clHoroskop;

namespace COMMON {

// Solar arc from reference 1's Sun to the Sun at the progressed date JD, in [-180, 180); every
// point except AC and MC of reference 1 is moved by it into Horoskop_akt, with the arc itself as
// its daily motion (a regressive arc marks every point retrograde). Without "SON" in the point
// catalogue nothing changes and Bogen keeps the caller's value.
void Rechne_Direktion(double JD, double& Bogen);
// Reference 1's cusps moved by the arc, and the AC and MC points set to cusps 1 and 10. A
// reference without houses passes its cusps on unchanged and the directed AC and MC have no data.
void Rechne_Direktion_Haeuser(double Bogen);

// A calendar date (of the Julian calendar before 15 October 1582).
struct Datum {
    int Tag = 0, Monat = 0, Jahr = 0;
};
// The moment of the year at which the Sun returns to the radix Sun, as a date and a time text
// "hh:mm:ss" in UT (parts cut). False, after a message, when "SON" is missing or the Sun does not
// pass the radix longitude near the birthday (a birth date of the Julian calendar): then Zeit and
// Datum are left alone and the caller must not compute the chart. A 29 February birthday finds
// its return in every year.
bool Rechne_Solardatum(int Jahr, const clHoroskop& Radix, QString& Zeit, Datum& Datum);
// The solar year of a solar-return chart Sol from its date, clock time, zone and summer time
// (hc::Solarjahr with the radix's birthday). Computing the chart finds the return of this year.
int Solarjahr(const clHoroskop& Sol, const clHoroskop& Radix);
// Writes the question for the return of year Jahr into Sol: the birthday of Radix in that year
// (1 March for 29 February in a year without it) at 12:00. Without a radix 1 January.
void Solar_Frage(clHoroskop& Sol, int Jahr, const clHoroskop* Radix);

// Combin: the mean moment (UT, zone and summer time 0) and mean place of the references 1 to
// Max_Referenzhoroskop of Horoskop_akt; the place text is the short latitude and longitude
// joined by ";" and the country a single blank.
void Rechnen_Comb();

// Composite: every point the midpoint of the references' points taken in succession (daily
// motions added), cusp 10 likewise, then the houses around it at reference 1's latitude.
void Rechnen_Komposit();
// The composite's twelve cusps from the sidereal time whose MC is its cusp 10: Placidus, or equal
// houses for "EQU" (Regiomontanus and Koch are built as Placidus); AC and MC from cusps 1 and 10.
// No house system: twelve cusps of 0. Beyond the polar circle: the notice of a chart without
// houses, and cusps 1, 2, 3, 10, 11, 12 and AC and MC -1.
void Rechnen_Komposit_Haeuser(float Breite);

// Altitude and azimuth of one body (geocentric ecliptic longitude and latitude in degrees) for
// the place and civil year of the chart H at the moment JD.
void Rechne_Horizont(const clHoroskop& H, double JD, double Distanz, double Breite, double Laenge, double& Hoehe,
                     double& Azimut);
// Altitude and azimuth of Sun, Moon, planets, node, Lilith and Chiron into H (longitudes are not
// written). Ends silently at the first code the point catalogue lacks. Chiron outside its table
// gets no horizon place: it is marked as without data (longitude -1) and drops out of the diagram.
void Rechne_Planeten_Horizont(double JD, clHoroskop& H);

}  // namespace COMMON

namespace Service {

// The moment near the given date and clock time at which the Sun leads the Moon by the same
// angle as in Horoskop_akt: about one lunar month back (Flag 0) or forward (other flags). The
// parameters come back as the clock time at the chart's place (zone and summer time of
// Horoskop_akt), seconds cut. Without "SON" or "MON" in the point catalogue they stay unchanged.
void Rechne_Mondphasen_Wiederkehr(int Flag, int& Jahr, int& Monat, int& Tag, int& Stunde, int& Minute, int& Sekunde);

}  // namespace Service
