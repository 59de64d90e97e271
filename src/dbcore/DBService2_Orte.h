#pragma once
// The place lookups on the places database (connection DB_Orte): the place list and the country
// box of the place dialogs, the lookup of a place by name pattern and by id, and the place
// record that carries a place between them and their callers.
//
// Names and patterns compare without regard to case (also for umlauts) through the database
// layer's LIKE; patterns are the user's: "*" any run, "?" one character, "#" one digit, "[...]"
// one of a list. Every pattern reaches the database as a bound parameter. A database failure
// (a missing table, query or column, no open DB_Orte) throws morvalen::db::DbError.
#include <QString>
#include <QtGlobal>

#include "platform/ComboFill.h"

// One place as the lookups hand it out. Callers start from a cleared record and set only the
// input fields: Ort (and Land) for Find_Ort, Ort_ID for Load_Ort.
struct Ort_Daten {
    qint64 Ort_ID = 0;          // Ort.ID; 0 = no place
    QString Ort;                // place name; for Find_Ort the name pattern
    QString Land;               // country name; for Find_Ort the country pattern, empty = any
    float Laenge = 0;           // degrees, west positive
    float Breite = 0;           // degrees, north positive
    QString Zeitzone_Kurzname;  // Zeitzone.Name_kurz, e.g. "MEZ (GMT+1)"
    float Zeitzone = 0;         // hours east of Greenwich
};

namespace DBService2 {

// The columns of a place list's line: the place name in 25 characters (a longer one cut, ending
// in "…") padded with blanks to 27, the region in 15 the same way and padded to 17, then the
// country in full.
inline constexpr int Namensspalte = 27;
inline constexpr int Regionsspalte = 17;

// Fills the list with the places of the country (landId > 0), or those whose name matches the
// pattern, or both; one line per place in the columns above (a blank for a place without a
// region), ordered by name.
// Item data = Ort.ID. Selects the last line whose place name equals currentPlace (the current
// horoscope's place) ignoring case, else the first whose name begins with it, else the first
// line; an empty result selects nothing. Neither a country nor a pattern gives an empty list.
void Fill_ListOrte(morvalen::platform::ComboTarget& list, qint64 landId, const QString& pattern,
                   const QString& currentPlace);

// Fills the box with all countries ordered by name (item data = Land.ID) and selects the last
// whose name equals land ignoring case, else the first. An empty land is first replaced by the
// country of the current-sky place (table C_Aktuelles_Horoskop of DB_Horoskop) or, when there
// is none, by "Österreich"; the caller's variable receives that default.
void Fill_Combo_Land(morvalen::platform::ComboTarget& combo, QString& land);

// Looks a place up by od.Ort (name pattern) and od.Land (country pattern, empty = any).
// 0 = none found (od untouched, or only Ort_ID set when the place could not be loaded),
// 1 = exactly one, 2 = several; for 1 and 2 od holds the place, for 2 the first of the matches
// ordered by name, then country, then id.
qint16 Find_Ort(Ort_Daten& od);

// Fills od from the place with id od.Ort_ID (name, country, coordinates, zone): 1. A missing
// place or one whose zone row is missing: 0, od untouched.
qint16 Load_Ort(Ort_Daten& od);

}  // namespace DBService2
