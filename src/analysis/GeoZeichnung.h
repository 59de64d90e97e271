#pragma once
// Drawing the astro-map on a surface (the window's picture or the printer): the base map with
// Greenwich meridian, equator and country outlines, the planetary lines of the current chart,
// the lines' labels, and the places, in this order. The geometry comes from GeoKarte.h; the outlines are
// read once (Lies_Umrisse) and handed in, the places are read per drawing for the zoom.
//
// A drawing lets the caller run pending window events between its steps through `weiter`, which
// answers false to end the drawing early (a new request or a closed window).
#include <QString>
#include <functional>
#include <vector>

#include "analysis/GeoKarte.h"
#include "platform/widgets/Surface.h"

class clHoroskop;

namespace morvalen::analysis {

using morvalen::platform::RgbColor;
using morvalen::platform::Surface;

// Every outline of table Umriss: outline k is Punkte[Anfang[k] .. Anfang[k + 1]).
struct Umrisse {
    std::vector<Geopunkt> Punkte;
    std::vector<std::size_t> Anfang;
    std::size_t Anzahl() const { return Anfang.empty() ? 0 : Anfang.size() - 1; }
};
// Reads table Umriss of the places database in one ordered query: outlines 1, 2, 3, ... up to the
// first number without rows, each outline's points in their stored order.
Umrisse Lies_Umrisse();

struct Ortpunkt {
    QString Name;
    double Laenge, Breite;
};
// The places of table Ort with coordinates that show at this zoom (priority 1 at zoom 1, up to 2
// at 2, 3 at 4, 5 at 8, 9 at 16; a missing or 0 priority counts as 10, never shown), in stored order.
std::vector<Ortpunkt> Lies_Orte(int Zoom);

// The style of one drawing: screen or paper values.
struct Geostil {
    Kartenzustand Karte;
    int Strich_Umriss = 3;
    int Strich_Linien = 1;
    RgbColor Farbe_Umriss = 0xC0C0C0;
    int Schema = 1;  // colour scheme: 1 screen, 2 printer

    static Geostil Bildschirm(const Kartenzustand& k);
    // The paper values on a page of this size, for the map k of a picture of that size.
    static Geostil Papier(const Kartenzustand& k, double bildBreite, double bildHoehe, double seitenBreite,
                          double seitenHoehe, double hoeheA);
};

// The lines' inputs from a chart: its moment in UT and the points that take part (active in the
// current kind and in the chart).
Linieneingabe Linieneingabe_aus(const clHoroskop& h);

using Weiter = std::function<bool()>;

// The steps of a drawing; each answers false when `weiter` ended it.
// The base map: Greenwich meridian, equator and the country outlines.
bool GeoPrintOrte(Surface& s, const Geostil& st, const Umrisse& umrisse, const Weiter& weiter);
// The places, last: a name on a white ground for each that covers no name written before, and a
// circle for each place not under another one's name.
void GeoPrintNamen(Surface& s, const Geostil& st, const std::vector<Ortpunkt>& orte);
bool GeoPrintMC(Surface& s, const Geostil& st, const Planetenlinien& linien, const Weiter& weiter);
bool GeoPrintAC(Surface& s, const Geostil& st, const Planetenlinien& linien, const Weiter& weiter);
// Clears the label bands and labels the lines; fills the label table's text positions.
void GeoBeschriftung(Surface& s, const Geostil& st, Planetenlinien& linien);

// The whole map: base map, lines, labels. `linien` receives the lines as drawn. False when
// `weiter` ended it.
bool Zeichne_Geo(Surface& s, const Geostil& st, const Umrisse& umrisse, const Linieneingabe& ein,
                 Planetenlinien& linien, const Weiter& weiter);

}  // namespace morvalen::analysis
