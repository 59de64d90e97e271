#pragma once
// The summer-time automatic of the birth-data dialog: from the summer-time periods of the place's
// country, whether summer time applies at the entered local date and clock time, and by how many
// hours.
#include <QString>

namespace morvalen::entry {

struct Sommerzeit_Ergebnis {
    enum class Status {
        Keiner,             // date, time or country missing or invalid: nothing to say
        Jahr_unter_100,     // "Keine automatischen Sommerzeitdaten"
        Aktiviert,          // "Sommerzeitautomatik aktiviert"
        Keine_Daten,        // the country has no periods
        Verweis_ohne_Daten  // the country refers to another one that has none
    };
    enum class Schalter { Unveraendert, Aus, An };
    Status status = Status::Keiner;
    Schalter schalter = Schalter::Unveraendert;
    int stunden = 0;  // with An
    QString land;     // the country the status text names
};

// datum and zeit as typed (the PC's date order, a clock time), land the country of the resolved
// place. The periods are local clock times, both ends inclusive; a country whose period names
// another country takes that country's periods, one step only.
Sommerzeit_Ergebnis Sommerzeit_ermitteln(const QString& datum, const QString& zeit, const QString& land);

// The status-bar text of a result; empty for Status::Keiner.
QString Sommerzeit_Statustext(const Sommerzeit_Ergebnis& e, bool englisch);

}  // namespace morvalen::entry
