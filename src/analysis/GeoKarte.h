#pragma once
// The geometry of the astro-map, as plain functions of their inputs: the map's projection and
// zoom, the clipping of polylines to the map area, and the planetary lines of a chart (the
// meridians where a point culminates and anti-culminates, the curves where it rises and sets).
// Nothing here draws; FormGeo and its print draw what these functions return.
//
// The projection is plate carrée: longitude (degrees, west positive) to x, latitude (degrees,
// north positive) to y, both in twips of the drawing surface without its offset. At zoom 1 the
// 360 degrees of longitude fill the map width with Greenwich in the middle and 180 degrees of
// latitude the picture height, so the polar caps fall into the label bands above and below the
// map area.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace morvalen::analysis {

struct Kartenzustand {
    int Zoom = 1;             // 1, 2, 4, 8 or 16
    double Ursprung_X = 0;    // surface position of longitude 0
    double Ursprung_Y = 0;    // and of latitude 0
    double Karte_Breite = 0;  // width of the map
    double Karte_Hoehe = 0;   // height of the picture, label bands included
    double Feld_oben = 0;     // y where the map area begins (below the upper band)
    double Feld_unten = 0;    // y where it ends (above the lower band)
    double Offset_X = 0;      // added to every drawn coordinate
    double Offset_Y = 0;

    // The whole world at zoom 1 on a picture of this size.
    static Kartenzustand Anfang(double breite, double hoehe);
    // The label bands of a picture of this height.
    static double Band_oben(double hoehe) { return hoehe / 12; }
    static double Band_unten(double hoehe) { return hoehe - hoehe / 12 - 700; }

    // Twips per degree of longitude and of latitude.
    double fx() const { return Zoom * Karte_Breite / 360.0; }
    double fy() const { return Zoom * Karte_Hoehe / 180.0; }
    // The visible window: longitudes at the left and right edge, latitudes at the top and the
    // bottom of the map area.
    double Lambda_L() const { return Ursprung_X / fx(); }
    double Lambda_R() const { return Lambda_L() - Karte_Breite / fx(); }
    double Phi_O() const { return (Ursprung_Y - Feld_oben) / fy(); }
    double Phi_U() const { return (Ursprung_Y - Feld_unten) / fy(); }
    double X(double lambda) const { return Ursprung_X - fx() * lambda; }
    double Y(double phi) const { return Ursprung_Y - fy() * phi; }
    // In the visible window, bounds included.
    bool Sichtbar(double lambda, double phi) const;

    // A mouse-down on a picture of this size: the left button doubles the zoom (up to 16) around
    // the clicked point, any other button shows the whole world again.
    void Klick(bool links, double x, double y, double bildBreite, double bildHoehe);
};

struct Geopunkt {
    double Laenge;  // degrees, west positive, -180..180
    double Breite;  // degrees, north positive
};
struct Kartenpunkt {
    double x, y;
};
using Linienzug = std::vector<Kartenpunkt>;

// The drawn pieces of a geographic polyline, appended to `stuecke`. Consecutive points are joined
// the short way round the globe: a segment that crosses the date line ends at the map's 180°
// meridian and goes on from the opposite one, so nothing is joined straight across the map. Every
// piece is clipped to the map area (between the label bands, within the map width); coordinates
// without the offset.
void Linienzug_auf_Karte(const Kartenzustand& k, const Geopunkt* punkte, std::size_t n,
                         std::vector<Linienzug>& stuecke);

// ---- Planetary lines ----------------------------------------------------------------------------

// The x of a line's upper and lower visible end, and of its labels in the upper and lower band;
// -1 where there is none.
struct Beschriftung_Eintrag {
    double X_oben = -1;
    double X_unten = -1;
    double Text_X_oben = -1;
    double Text_X_unten = -1;
};

// What the lines are computed from: the moment (Julian date, UT) and, by point id 1..A, the
// ecliptic longitude and whether the point takes part. Points A - 1 and A (the chart's AC and MC)
// never get lines.
struct Linieneingabe {
    double JD = 0;
    int Anzahl = 16;
    std::vector<double> Laenge;  // index = point id; index 0 unused
    std::vector<bool> aktiv;
};

// The lines of one chart on one map. Element e (1..4A) of the label table: MC line of point p
// (e = p), its IC line (A + p), AC curve (2A + p) and DC curve (3A + p); `Linien[e]` holds the
// drawn pieces of element e. The rising and setting curves run between the latitudes at
// AC_unten and AC_oben (y): the map area's, but not south of 50° south nor north of 65°.
struct Planetenlinien {
    int Anzahl = 16;
    double AC_oben = 0;
    double AC_unten = 0;
    std::vector<std::vector<Linienzug>> Linien;      // index 0 unused
    std::vector<Beschriftung_Eintrag> Beschriftung;  // index 0 unused
};

// Geographic longitude (west positive, -180 < result <= 180) of the meridian on which the
// ecliptic degree L (latitude 0) culminates at the Julian date JD (UT): where the local sidereal
// time equals L's right ascension.
double MC_Laenge(double JD, double L);
// Geographic longitudes (west positive, -180..180) at which the ecliptic degree L rises and sets
// at latitude phi, i.e. where it is the ascendant or the descendant. False where it neither rises
// nor sets there (beyond the polar circle of its declination).
bool AC_Laengen(double JD, double L, double phi, double& lambdaAC, double& lambdaDC);
// The ascendant (degrees, 0..360) at the Julian date JD (UT), local sidereal time LST (hours) and
// latitude phi, by the first cusp of the Koch houses.
double GeoCalcAC(double JD, double LST, double phi);

// All lines of the chart on the map k.
Planetenlinien Berechne_Planetenlinien(const Kartenzustand& k, const Linieneingabe& ein);

// ---- Labels -------------------------------------------------------------------------------------

// Receives the trace lines of the label steps (the map writes them to the trace file).
using Beschriftung_Spur = std::function<void(const std::string&)>;

// Sorts list[0..n) ascending by X_oben (oben) or X_unten of the label table's elements; equal
// keys keep their order. Returns the number of passes, and traces n and that number.
int Sort_Index(std::vector<int>& list, int n, bool oben, const std::vector<Beschriftung_Eintrag>& b,
               const Beschriftung_Spur& spur = {});

// Chooses the band and x of every line's label: a line visible at one end only is labelled there;
// lines visible at both ends alternate between the bands in the order of their upper ends; then
// labels closer than w in a band are pushed apart (at most 100 passes per band). Fills
// Text_X_oben / Text_X_unten and gives the elements labelled in the upper and the lower band, in
// ascending order of their label's line end. Each step is traced by its name first;
// `baender_leeren` runs between the first sort and the first loop (the drawing clears its label
// bands there, so that the trace tells the steps in the order they run).
void Setze_Beschriftung(std::vector<Beschriftung_Eintrag>& b, double w, double Karte_Breite, std::vector<int>& oben,
                        std::vector<int>& unten, const Beschriftung_Spur& spur = {},
                        const std::function<void()>& baender_leeren = {});

// One label of a band: its line's element, its x (T, where its connector ends), how far its ink
// reaches left and right of T, and its row (0, or 1 for the second row of a crowded band).
struct Etikett {
    int e = 0;
    double T = 0, links = 0, rechts = 0;
    int reihe = 0;
};
// Moves the labels of one band apart so that no two of a row come closer than `luft`, each as
// little as it can and inside the band (0 to `breite`); a band too full for one row gets a second
// row of every second label. Sorts the labels by x.
void Etiketten_trennen(std::vector<Etikett>& etiketten, double luft, double breite);

}  // namespace morvalen::analysis
