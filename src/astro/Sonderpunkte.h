#pragma once
// The four chart points that come from neither the planetary nor the lunar series:
//   Chiron (point 14)      heliocentric, interpolated in the ephemeris table `Chiron`;
//   Lilith (point 12)      geocentric mean lunar apogee, from the mean elements of the lunar orbit;
//   mean node (point 11)   geocentric, from the same elements;
//   Luzifer (point 13)     heliocentric, interpolated in the text table "LUZ.DAT".
//
// The astronomy stays free of Qt and of file and database access: Chiron's table and Luzifer's
// file are reached through the two small interfaces below. The program installs their Qt readers
// once at start-up with morvalen::astro::Install_Sonderpunkt_Quellen()
// (horoscope/SonderpunktQuellen.h); after that every caller simply calls MVMOD2::Calc_Chiron and
// MVMOD2::Calc_Luzifer. Without an installed reader both points are "not available" (Chiron 999,
// Luzifer -1), as for a date outside their tables.
//
#include <istream>
#include <string>

// All state here (cached lunar elements, the cached Luzifer pair, the "already reported" flags)
// belongs to the one user-interface thread.

namespace MVMOD2 {

// One record of table Chiron as stored (see the storage transformation in Sonderpunkte.cpp).
struct Chiron_Satz {
    double JD = 0;
    double L = 0;
    double R = 0;
    double B = 0;
};

// Read access to table Chiron, ordered by its ascending, distinct JD.
class Chiron_Quelle {
public:
    enum class Ergebnis { Gefunden, Ausserhalb, Fehler };
    virtual ~Chiron_Quelle() = default;
    // spaeter: the first record whose JD is greater than key; frueher: the record before it.
    // Ausserhalb when one of the two does not exist; Fehler when the table cannot be read.
    virtual Ergebnis Nachbarn(double key, Chiron_Satz& frueher, Chiron_Satz& spaeter) = 0;
    // Tells the user that the table cannot be read; called at most once per run.
    virtual void Melde_Fehler() = 0;
};

// Sequential read access to "LUZ.DAT": entries of a Modified Julian Date and a longitude.
class Luzifer_Quelle {
public:
    enum class Lesen { Eintrag, Ende, Fehler };
    enum class Fehlerart { Fehlt, Unlesbar, Zu_kurz };
    virtual ~Luzifer_Quelle() = default;
    // Opens the file for reading from its beginning; false when it is missing or cannot be opened
    // (Fehlt then tells which).
    virtual bool Oeffnen(Fehlerart& grund) = 0;
    // The next entry; Ende when the file holds no further number, Fehler for text that is no
    // number or a date without its longitude.
    virtual Lesen Lese_Eintrag(double& mjd, float& laenge) = 0;
    virtual void Schliessen() = 0;
    // Tells the user that Luzifer cannot be computed; called at most once per run.
    virtual void Melde_Fehler(Fehlerart art) = 0;
    // Forgets what the source keeps between openings (Sonderpunkte_Neustart).
    virtual void Neustart() {}
};

// Installs the readers (not owned; nullptr removes). Installing does not reset any cache.
void Set_Chiron_Quelle(Chiron_Quelle* quelle);
void Set_Luzifer_Quelle(Luzifer_Quelle* quelle);

// Chiron's heliocentric longitude L (degrees; just after the passage through 0 it may be 360 or
// more), distance R and height above the ecliptic B (AU) at the Julian date JD (UT), interpolated
// linearly between the two records around JD. 999 in all three when JD lies before the first
// record, at or after the last, or when the table cannot be read (then one message per run).
void Calc_Chiron(double JD, double& L, double& R, double& B);

// Chiron and Luzifer seen from the Earth: their heliocentric place from the tables above turned
// geocentric with the Sun's apparent longitude L_Sonne and distance R_Sonne of the same moment.
// The chart computation and the time graphics both take these two points from here, so that a
// moment gives them the same place everywhere. False (L and R untouched) when the table has no
// value for the date.
bool Chiron_Geo(double JD, double L_Sonne, double R_Sonne, double& L, double& R);
bool Luzifer_Geo(double JD, double L_Sonne, double R_Sonne, double& L, double& R);
// Lilith, the mean lunar apogee: geocentric longitude L (0 <= L < 360), latitude B (degrees),
// distance R = 2 a e (AU), Speed 0.111404 degrees per day.
void Calc_Lilith(double JD, double& L, double& R, double& B, double& Speed);

// The mean ascending lunar node: L (0 <= L < 360), R = the semi-major axis, B = 0,
// Speed -0.053 degrees per day.
void Calc_Mondknoten(double JD, double& L, double& R, double& B, double& Speed);

// Luzifer's heliocentric longitude L (0 <= L < 360) and its fixed distance R = 59.9 AU,
// interpolated in "LUZ.DAT". L = R = -1 when no pair of entries brackets the date, and when the
// file is missing, unreadable or holds fewer than two entries (then one message per run).
// Luzifer has no latitude: callers pass 0 as its height above the ecliptic.
void Calc_Luzifer(double JD, double& L, double& R);

// Sets the constants of the lunar orbit. The start-up calls it once before any chart is computed;
// Calc_Lilith and Calc_Mondknoten also set them on first use should that call be missing.
void Init_Bahnelemente();

// The mean elements of the lunar orbit at one time (degrees where angular).
struct Mond_Elemente {
    double Perigaeum = 0;
    double Exzentrizitaet = 0;
    double Knoten = 0;
    double Neigung = 0;
};
// The elements of the last time computed, and how many times they were computed this run (the
// node and Lilith of one date share one computation).
const Mond_Elemente& Mond_Elemente_akt();
long Bahnelemente_Berechnungen();

// Forgets everything kept between calls, as at the start of a run: the lunar elements of the last
// time, the cached Luzifer pair, what the Luzifer source keeps, and the "already reported" flags
// of Chiron and Luzifer (tests).
void Sonderpunkte_Neustart();

// Reads the text of "LUZ.DAT": plain decimal numbers (an optional sign, digits with an optional
// decimal point, an optional exponent) separated by any run of commas, blanks, tabs and line
// ends, taken two at a time: the date as a Double, the longitude as a Single.
class Luz_Text_Leser {
public:
    explicit Luz_Text_Leser(std::istream& in) : in_(in) {}
    Luzifer_Quelle::Lesen Lese_Eintrag(double& mjd, float& laenge);

private:
    // The next number as text; false at the end of the text.
    bool Naechste_Zahl(std::string& text);
    std::istream& in_;
};

}  // namespace MVMOD2
