#pragma once
// The transit scan of the time graphics: for one moving point over a period, every aspect it
// makes to the points of a radix (the moment it comes into orb, becomes exact and leaves the
// orb), the moments it changes direction and its ingresses into the radix houses. The moving
// point moves as the kind of the graphic says: transits (TRZ) follow the sky day by day,
// progressions (PRZ) one day of the sky for each year of the period, directions (DRZ) add the
// progressed Sun's arc to every radix point.
//
// Everything the scan reads (the radix, the orbs, the aspect angles, the point ids) is copied
// into Scan_Daten once per graphic (Scan_Daten_aus), so the scan itself is a plain function of
// its inputs: no catalogue, chart or window is touched inside its loop and nothing is allocated
// there. The window draws and prints what it returns; the planetary clock and the seven-year
// rhythm build on the same rows and the same period rules.
//
// Moments are day numbers: Modified Julian Dates in UT.
#include <QString>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "astro/Bodies.h"
#include "astro/Haeuser.h"

class clHoroskop;

namespace morvalen::timegraphics {

// Kinds of a transit time graphic.
enum class Zeitart { TRZ, PRZ, DRZ };

// Radix points 1..16 (15 AC, 16 MC), then the direction row and the house row.
inline constexpr int kPunkte = 16;
inline constexpr int kZeile_Richtung = 17;
inline constexpr int kZeile_Haus = 18;
inline constexpr int kZeilen = 18;
// Entries a row holds at most.
inline constexpr int kEintraege = 60;

// One event row. Point rows: per entry the aspect id, the moments it came into orb, became exact
// (0 while none was found) and left the orb (0 while it has not). Row 17: Aspekt +1 direct / -1
// retrograde from the step Exakt on. Row 18: Aspekt the radix house (0 without cusps) entered at
// Exakt. Entries are in the order found; only the first Anzahl are valid.
struct Transit_Zeile {
    bool Aktiv = false;
    int Anzahl = 0;
    std::array<std::int32_t, kEintraege> Aspekt{};
    std::array<double, kEintraege> Exakt{};
    std::array<double, kEintraege> Beginn{};
    std::array<double, kEintraege> Ende{};
};

// Rows 1..18 (index 0 unused).
struct Transit_Zeilen {
    std::array<Transit_Zeile, kZeilen + 1> Zeile;
    Transit_Zeile& operator[](int i) { return Zeile[i]; }
    const Transit_Zeile& operator[](int i) const { return Zeile[i]; }
    // Aktiv false and Anzahl 0 in every row (the entry arrays keep their values).
    void Leeren();
    // Number of rows 1..18 with at least one entry.
    int Mit_Eintraegen() const;
};

// The radix cusps as the house lookup reads them.
struct Radix_Haeuser : MVMOD2::HausQuelle {
    std::array<double, 13> Spitze{};  // 1..12
    long System_ID = 0;
    double Haus_Laenge(int& Haus) const override;
    long Haeusersystem_ID() const override { return System_ID; }
};

// One moment of a scan: the day number the point positions are computed for (the progressed one
// for PRZ and DRZ) and the Sun then, which every moving point needs.
struct Scan_Moment {
    double JD = 0;
    ::astro::SunState Sonne;
};

// What a scan reads, copied from the window state, the radix and the catalogues.
struct Scan_Daten {
    Zeitart Art = Zeitart::TRZ;
    // PRZ and DRZ: forwards ("progressiv") or backwards from the birth.
    bool progressiv = true;
    // Birth moment as Modified Julian Date + 0.5 (the window's JD_Radix) and its UT hour.
    double JD_Radix = 0;
    double UT_Radix = 0;
    // The radix's house-system code ("PLA", "REG", "KOC", "EQU"; empty without one) and place
    // (longitude west positive, latitude north positive), for the moving AC and MC.
    std::string Haeusersystem;
    double Laenge = 0;
    double Breite = 0;
    // Point id of each code (0 where the point catalogue lacks it).
    int ID_SON = 0, ID_MON = 0, ID_MER = 0, ID_VEN = 0, ID_MAR = 0, ID_JUP = 0, ID_SAT = 0, ID_URA = 0, ID_NEP = 0,
        ID_PLU = 0, ID_MKN = 0, ID_LIL = 0, ID_LUZ = 0, ID_CHI = 0, ID_AC = 0, ID_MC = 0;
    // Radix points the scan runs over: 1..Anzahl_Punkte (14 without houses: no AC and MC), and
    // whether the radix has each (clHoroskop::Hat_Punkt).
    int Anzahl_Punkte = kPunkte;
    std::array<bool, kPunkte + 1> Radix_aktiv{};
    std::array<double, kPunkte + 1> Radix_Laenge{};
    Radix_Haeuser Haeuser;
    // Aspect ids 1..Anzahl_Aspekte: exact angle, and the orb per (moving point, radix point,
    // aspect), 0 where the kind has the aspect off.
    int Anzahl_Aspekte = 0;
    std::vector<float> Asp_Winkel;  // index = aspect id
    // Whether multiples of the angle count as the same aspect (index = aspect id; missing = no).
    std::vector<char> Asp_Vielfache;
    std::vector<float> Orben;  // see Orbis()
    float Orbis(int p, int q, int a) const { return Orben[(p * (kPunkte + 1) + q) * (Anzahl_Aspekte + 1) + a]; }
    float& Orbis(int p, int q, int a) { return Orben[(p * (kPunkte + 1) + q) * (Anzahl_Aspekte + 1) + a]; }

    // The moments of the last step grid scanned, kept so that the scans of the other moving points
    // of the same graphic find each day's Sun computed (filled by Calculate_Transit).
    struct Momente_Speicher {
        double von = 0, bis = 0, JD_Radix = 0;
        Zeitart Art = Zeitart::TRZ;
        bool progressiv = true;
        std::vector<Scan_Moment> Momente;
    };
    mutable Momente_Speicher Momente;
};

// The moment of day number JD for the kind of d.
Scan_Moment Moment_aus(const Scan_Daten& d, double JD);

// The scan's inputs for Horoskop_akt: its kind (current in Config_Horoskopart afterwards) against
// its reference chart 1, the progression direction Richtung. False when the chart has no
// reference chart 1.
bool Scan_Daten_aus(const clHoroskop& horoskop, const QString& Richtung, Scan_Daten& d);
// The same for a radix `radix` and the period kind `typ` (current in Config_Horoskopart
// afterwards).
void Scan_Daten_fuer(const clHoroskop& radix, long typ, const QString& Richtung, Scan_Daten& d);

// Position of point Planet at day number JD for the kind: longitude in degrees (0 <= l < 360);
// negative when the point has no position then (Chiron or Luzifer outside their tables, an axis
// without a house system it can use, a directed point that the radix lacks).
double Calculate_Planet(const Scan_Daten& d, int Planet, double JD);
// The same at a moment computed once for all moving points.
double Calculate_Planet(const Scan_Daten& d, int Planet, const Scan_Moment& m);

// How a scan ended.
enum class Scan_Ende {
    Fertig,         // ran to the end of the period
    Ohne_Position,  // the moving point had no position at a step: the scan stopped there
    Zu_viele,       // a row would have had a 61st entry: the scan stopped there
};

// The steps of a scan from von to bis: von, von + s, ... as long as they lie in the period, and
// then bis itself, so that the last day is scanned to its end. s is one day, or a two-hundredth of
// a period under 50 days.
struct Raster {
    double von = 0, bis = 0;
    float s = 1;
    long regulaer = 0;  // steps von + i * s
    bool ende = false;  // one more step at bis
    long Anzahl() const { return regulaer + (ende ? 1 : 0); }
    double Moment(long i) const { return i < regulaer ? von + static_cast<double>(i) * s : bis; }
};
Raster Raster_aus(double von, double bis);

// Signed distance (degrees) from the exact aspect of angle w for the separation x of two
// longitudes folded into -180 < x <= 180: for 0 and 180 a signed difference that passes zero at
// exactness (and jumps by 360 on the far side, which is no aspect), otherwise |x| - w.
float Abstand_Aspekt(float x, float w);
// Whether the distance passed exactness between two steps: a change of sign that is not the jump.
inline bool Exakt_zwischen(float vorher, float jetzt) {
    return (vorher >= 0) != (jetzt >= 0) && std::fabs(jetzt - vorher) < 180.0f;
}

// Enters the exact moment t, found between the previous step and the step `tag`, into entry i of
// row z; the entry then spans at least the day of t. An entry that is already exact is exact a
// second time within one passage through the orb (a loop of a retrograde motion): it is split
// halfway between its exact moment and this step, and the second half takes t. Returns the index
// of the entry that holds t, -1 when the row is full.
int Exakt_eintragen(Transit_Zeile& z, int i, double t, double tag, const Raster& r);
// An aspect exact at t between two steps that both lie outside its orb: an entry of its own that
// spans the day of t. False when the row is full.
bool Nur_exakt(Transit_Zeile& z, int a, double t, const Raster& r);

// Scans point Planet from JD_von to JD_bis and appends its events to `zeilen`, which the caller
// has emptied (Leeren). Steps of one day; a period under 50 days is scanned in 200 steps; the end
// of the period is always a step. An aspect is exact wherever its distance changes sign between
// two steps, also when neither step lies in its orb: its bar then spans the day of that moment.
Scan_Ende Calculate_Transit(const Scan_Daten& d, int Planet, double JD_von, double JD_bis, Transit_Zeilen& zeilen);

// ---- The period of a time graphic --------------------------------------------------------------

// The period globals as day numbers: from 0:00 of day 1 of the start month to 0.00001 day before
// the first of the month after the end month.
struct Zeitraum {
    double von = 0;
    double bis = 0;
};
Zeitraum Zeitraum_aus(int Monat_von, int Jahr_von, int Monat_bis, int Jahr_bis);

// Time-axis labels: 1 full month names, 2 three letters, 3 month numbers, by the span.
int Get_Monatsformat(double von, double bis);

}  // namespace morvalen::timegraphics
