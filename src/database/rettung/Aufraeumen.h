#pragma once
// The repair's clean-up of a horoscope database's new file, after its rows are written and before
// the report: the charts numbered below 1, which open nowhere, and the rows of charts the new file
// does not hold are moved into lost_and_found; the charts the damaged file's indexes name that the
// new file lacks are looked up; and the charts it kept that the program cannot open are found.
// Each step hands back what it did, for the report to name.

#include <QString>
#include <functional>
#include <vector>

namespace morvalen::wartung {

// A chart the repair moved out of Person: its number below 1 (a garbled row id), so that no
// chart of it opens.
struct Verschoben {
    qint64 id = 0;
    QString name;
    quint32 seite = 0;    // the page of the damaged file it was found on; 0 when not found
    QString fundtabelle;  // the table it went to
};

// Moves the rows of Person numbered below 1 in the copy `kopie` of the damaged file `quelle`
// into lost_and_found (a table of that form that is there already takes them after its rows),
// with the page of `quelle` each was found on, its number and its values. False with the reason
// when the copy cannot be written or the heartbeat said no.
bool Verschiebe_Horoskope_unter_1(const QString& quelle, const QString& kopie, std::vector<Verschoben>& verschoben,
                                  QString* fehler, const std::function<bool()>& lebenszeichen);

// A chart of the damaged file that its copy lacks, as an index of Person in the damaged file
// still names it.
struct Verlorenes_Horoskop {
    qint64 id = 0;
    QString name;  // null when no index that names it holds the name
    QString art;   // the kind's short code; empty when unknown
};

// The charts an index of Person in the damaged file `quelle` names (read from its pages, each
// entry that reads whole) and the copy `kopie` does not hold, in the order of their numbers,
// with name and kind where an index holds them. False with the reason when the copy cannot be
// read or the heartbeat said no; a damaged file whose indexes cannot be read names none.
bool Verlorene_Horoskope(const QString& quelle, const QString& kopie, std::vector<Verlorenes_Horoskop>& verlorene,
                         QString* fehler, const std::function<bool()>& lebenszeichen);

// Rows of a chart table whose chart the copy does not hold, moved into lost_and_found.
struct Ohne_Horoskop {
    QString tabelle;
    qint64 zeilen = 0;
};

// Moves the rows of Planet, Aspekt, Häuser, Verteilung and Suchwörter in the copy `kopie` whose
// chart (Person_ID) its table Person does not hold into lost_and_found (a table of that form
// that is there already takes them after its rows), each with its table and row id: rows of no
// chart are never computed values of a live one. *fundtabelle receives the table's name. False
// with the reason when the copy cannot be written or the heartbeat said no.
bool Verschiebe_Zeilen_ohne_Horoskop(const QString& kopie, std::vector<Ohne_Horoskop>& ohne, QString* fundtabelle,
                                     QString* fehler, const std::function<bool()>& lebenszeichen);

// A chart the repair kept that the program cannot open, as its load would fail: its kind is none
// of the file's, a combin's place holds no coordinates, or its place is found neither by its
// number nor by its name and country in the places database.
struct Unoeffenbar {
    enum class Grund { Art, Koordinaten, Ort };
    qint64 id = 0;
    QString name;
    QString art;  // the kind's short code; empty when the kind is none of the file's
    Grund grund = Grund::Ort;
    qint64 typ = 0;
    QString ort, land;
};

// The charts of the horoscope database `horos` that the program cannot open with the places
// database `orte`, in the order of their numbers: one statement over all charts, and a lookup by
// name for the few whose place number names no place. False with the reason when the files
// cannot be read or the heartbeat said no.
bool Unoeffenbare_Horoskope(const QString& horos, const QString& orte, std::vector<Unoeffenbar>& horoskope,
                            QString* fehler);

}  // namespace morvalen::wartung
