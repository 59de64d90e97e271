#pragma once
// A measure of the year's lunation marks on recorded pages and pictures: to compare two builds'
// placement (TINTE_MONDE), and for the tests that want every mark joined to its tick. Geometry of
// its own, as the ink check's: each lunation's date is found by its text, its disc as the moon
// glyph nearest the date, its tick as the stretches of line running radially at its longitude,
// and the lines joined end to end (or in line, across the gaps where a line goes around a glyph)
// to the tick as its joining line.
#include <string>
#include <vector>

#include "Seitenpruefung.h"
#include "Tintenpruefung.h"

namespace morvalen::testing {

struct Mondmass {
    int marken = 0;               // lunations whose disc was found
    double weitesteGrad = 0;      // the largest distance of a disc from its longitude along the ring
    double summeGrad = 0;         // the sum of those distances (over `marken`)
    int ohneLinie = 0;            // discs farther than their width from their tick's and line's ink
    int kreuzend = 0;             // joining lines across another lunation's tick
    std::vector<std::string> wo;  // the marks counted in the last two, one line each
    void dazu(const Mondmass& m);
};

// The marks of the wheels of `s` (in the order raederDerSeiten finds them) showing `karten`.
Mondmass mondeMessen(const PruefSurface& s, const std::vector<Radkarte>& karten);

// With TINTE_MONDE naming a file, appends a line for page `name` (when it holds marks): its
// measure and its ink faults, tab-separated: name, marks, largest and summed distance (degrees),
// marks without a joining line, lines across another's tick, ink faults.
void mondmassAblegen(const PruefSurface& s, const std::string& name, const std::vector<Radkarte>& karten,
                     size_t tintenfehler);

}  // namespace morvalen::testing
