#pragma once
// The computation of the aspect finder: positions of the sixteen chart points at any moment (the
// plain sky, a secondary progression or a solar-arc direction, by the kind of the chart the finder
// was opened on), the scan of a date range for aspects between a first and a second point, and
// the refinement of every hit to its exact moment. Plain functions of their inputs: the window
// (fAspektFinder) only collects the inputs, lists the results and lets events run between the
// scan dates.
//
// Moments are day numbers d = Julian date - 2400000 (UT).
//
// The scan samples both points at every scan date and follows, per aspect, the signed distance
// of the pair to the aspect angle (and to its negative). The aspect is exact wherever that
// distance changes sign between two scan dates, however far outside the orb the two samples lie:
// the Moon and Mercury pass a small orb within one scan step. Near a station the distance can
// touch zero and turn back between two scan dates; a sampled minimum close to zero is searched
// for such a pair of passes. Every crossing is then narrowed on the signed distance to well under
// a second, and listed when it falls into the searched days.
//
// The moving AC and MC of the radix place can move farther between two scan dates than that
// allows: beyond the polar circles they sweep through half the zodiac within hours, and the AC
// turns to the other horizon point at once. The scan follows them: it adds samples while an angle
// moves more than a few degrees from one to the next, and tells a jump (still as far at the
// smallest spacing, or a step at 0:00 UT where the day of the birth's hour changes) from a pass;
// no aspect is listed over a jump.
#include <QString>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "horoscope/DerivedMath.h"

class clHoroskop;

namespace morvalen::analysis {

constexpr int kPunkte = 16;  // chart points 1..16 (15 AC, 16 MC)

enum class Modus { Himmel, Progression, Direktion };

// What the finder captures of the chart and the catalogues when its window opens.
struct Suchrahmen {
    // Both points move (a radix); otherwise point 2 stays at its place in the radix.
    bool radix = true;
    // The current sky ("AKT", "AKA"): a chart without a radix.
    bool himmel = false;
    Modus modus = Modus::Himmel;
    // Progression and direction: "progressiv" forwards, any other text backwards.
    QString richtung;
    // Birth moment of reference 1 (the radix) as a day number, and its UT hour.
    double radixTag = 0;
    double radixUT = 0;
    // House-system code of the radix ("PLA", "KOC", "REG", "EQU"; "" without houses) and its
    // place (longitude west positive).
    std::string hausCode;
    double ortLaenge = 0, ortBreite = 0;
    // Whether the radix has houses: a house system that has cusps at its latitude (Placidus and
    // Koch have none beyond the polar circles, and so no AC or MC to move).
    bool radixHaeuser = false;
    // Longitudes of the radix points by point id (0 = inactive there), and whether the radix has
    // the point at all (clHoroskop::Hat_Punkt, as the time graphics ask it of their radix). A
    // point the radix lacks is directed nowhere.
    std::array<double, kPunkte + 1> radixLaenge{};
    std::array<bool, kPunkte + 1> radixHat{};
    // Point id -> code index (0 SON ... 9 PLU, 10 MKN, 11 LIL, 12 LUZ, 13 CHI, 14 AC, 15 MC),
    // -1 for an id the catalogue does not know.
    std::array<int, kPunkte + 1> code{};
    // Highest aspect id N; angle and orb (degrees) per aspect id and pair of points.
    int aspekte = 0;
    std::vector<float> winkel;  // index = aspect id
    std::vector<float> orb;     // index = (p1 * 17 + p2) * (N + 1) + a
    float Orb(int p1, int p2, int a) const { return orb[static_cast<size_t>((p1 * 17 + p2) * (aspekte + 1) + a)]; }
    // Point ids of the Sun (the arc of a direction), the Moon (the short scan step) and Luzifer
    // (never scanned as point 1).
    int sonne = 1, mond = 2, luzifer = 13;
};

// A point at one moment: longitude (-1: no position at this moment) and daily motion.
struct Punktort {
    double Laenge = -1;
    double Speed = 0;
};

// One point; Laenge -1 for an id outside the catalogue.
Punktort Calculate_Planet(const Suchrahmen& r, int punkt, double d);
// Every point of one moment, by point id (the Sun computed once).
void Alle_Punkte(const Suchrahmen& r, double d, std::array<Punktort, kPunkte + 1>& orte);
// The same longitudes without the daily motion (the motion of the lunar and distant points may
// still be filled in).
void Alle_Laengen(const Suchrahmen& r, double d, std::array<Punktort, kPunkte + 1>& orte);

// Separation of two longitudes folded at 185 degrees (not 180) and its deviation from an angle.
double Abweichung(double L1, double L2, double Winkel);

struct Suchauftrag {
    int punkt1 = 0;  // 0 = every point
    int punkt2 = 1;
    std::vector<bool> sel;       // index = aspect id
    double start = 0, ende = 0;  // day numbers of 0:00 UT of the first and last date
    // Point 2 in the radix; -1: the radix lacks it. Every kind but the radix searches against this
    // place; a radix, whose point 2 moves, only refuses a point it lacks.
    double L2fix = 0;
};

// The radix of chart h searched with frame r: the chart itself for a radix, reference 1 for the
// other kinds, none for the current sky. Null where there is none.
const clHoroskop* Radix_von(const clHoroskop& h, const Suchrahmen& r);
// Point 2's longitude in the radix `radix` (reference 1 of the chart, or a radix chart itself), -1
// where there is no radix or it lacks the point.
double Radixpunkt(const clHoroskop* radix, int punkt);
// A point of the search that the radix lacks, so that the search can find nothing: point 2 of every
// kind, the AC or MC chosen alone as point 1 of a radix without houses (also one whose house
// system has no cusps at its latitude), and in a direction the Sun
// (whose arc moves every point) or point 1 chosen alone. 0 when the radix has every point the
// search needs.
int Fehlender_Punkt(const Suchrahmen& r, const Suchauftrag& a);

// 0.5 day when the first point is the Moon or every point, 2 days otherwise.
double Schrittweite(const Suchrahmen& r, int punkt1);

struct Treffer {
    int p1 = 0, p2 = 0, aspekt = 0;
    double tag = 0;  // exact moment, day number
};

struct Suchmeldungen {
    // Each new result, in the order found.
    std::function<void(const Treffer&)> gefunden;
    // Called once per scan date with that date (ascending, from a step before the first searched
    // day to a step after the last); false ends the search (cancel).
    std::function<bool(double d)> weiter;
};

// The whole search; also returns its results. The searched days run from 0:00 UT of the start
// date to the end of the end date; a moment outside them is not listed. No scan when start > ende.
std::vector<Treffer> Suche(const Suchrahmen& r, const Suchauftrag& a, const Suchmeldungen& m = {});

// ---- Set-up from the current chart and the catalogues -----------------------------------------

// The frame of the current chart Horoskop_akt: its kind, reference 1 as the radix, the point
// codes, the aspect angles and the orb matrix of the chart's own kind (the kind cursor is moved
// to it before the orbs are read, and stays there). A progression or direction chart of a single
// date ("PRO", "DIR") runs in the direction of its own place text; one of a period ("PRZ", "DRZ")
// in the direction of the period, zeitraumRichtung ("progressiv" forwards).
Suchrahmen Init_Suche(const QString& zeitraumRichtung = QString());
// The aspects chosen by an entry of the aspect list: 0 all, -1 the main aspects (KON, OPP, TRI,
// QUA, SEX), -2 those and HAQ, AHQ, QNK, a positive id that aspect alone. Codes the catalogue
// lacks are passed over. Index = aspect id, size N + 1.
std::vector<bool> Aspektauswahl(long eintrag, int N);
// Local calendar date and clock time (each part cut) of a moment for a chart's zone and summer
// time: the day before or after the UT date when the sum crosses midnight.
horoscope::Kalenderzeit Lokale_Zeit(double d, double Zeitzone, int Sommerzeit);

}  // namespace morvalen::analysis
