#pragma once
// The extended search over the stored horoscopes: by name and keyword patterns, kind, a point in
// a sign or a house, an aspect from a point and a house cusp in a sign. It narrows a result list
// criterion by criterion, each criterion one query with every value bound.
//
// The aspect and cusp tests are answered from the stored rows (Aspekt, Planet, Häuser,
// Person_Ref) the way a loaded chart would show them: the layer and the orbs of the chart's own
// kind, the points active in the chart (and in its reference charts). No chart is loaded,
// computed or written for it, so the current horoscope and every stored chart stay as they were.
#include <QString>
#include <QStringList>
#include <functional>

class clVektorID;

namespace morvalen::suche {

// The chosen entries of the search window's lists: 0 is "- alle -" (any), 1 and above a choice.
struct Kriterien {
    QString name;               // name pattern as the user types it ("*" any run of characters)
    QString schluesselwoerter;  // keyword patterns separated by commas
    long art = 0;               // kind id
    int planet = 0;             // point whose sign or house is asked
    int zeichenPlanet = 0;      // its sign 1..12
    int hausPlanet = 0;         // its house 1..12
    int aspPlanet1 = 0;         // first point of an aspect
    long aspekt = 0;            // the aspect
    int aspPlanet2 = 0;         // second point of an aspect
    int haus = 0;               // house whose cusp is asked
    int zeichenHaus = 0;        // sign of that cusp
};

// The keyword text as its list of patterns: blanks next to commas go, then every comma splits;
// every piece, empty or not, is one item.
QStringList Schluesselwort_Items(const QString& text);

// True when the criteria hold something to search by (a kind alone is none; a point counts only
// with its sign or house).
bool Hat_Kriterium(const Kriterien& k);

// Asked now and then while a search runs (at once when it starts, then about every 50 ms), so
// that a window can stay drawn; answers false to break the search off.
using Weiter = std::function<bool()>;

// Empties ergebnis and fills it with the ids of the stored horoscopes that meet every criterion,
// in ascending id order. False when `weiter` broke the search off; ergebnis is empty then.
bool Suchen(const Kriterien& k, clVektorID& ergebnis, const Weiter& weiter = {});

}  // namespace morvalen::suche
