#pragma once
// The program's own schema of a database: the tables, indexes, views and triggers of the file as
// the program ships it. A restore builds its files from it, and a repair the program's own tables
// and what belongs to them: no definition read from a user's file goes live in their place.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "database/Migration.h"

namespace morvalen::wartung {

struct Eigene_Tabelle {
    QString name;
    QString sql;  // without its comments
    QStringList spalten;
    QStringList typen;  // the declared type of each column
};

struct Programmschema {
    QString fehler;  // why the shipped file could not be read; empty when it was
    std::vector<Eigene_Tabelle> tabellen;
    // CREATE statements of the indexes (with their table and columns), views and triggers, in the
    // order the shipped file has them.
    struct Objekt {
        QString typ, name, tabelle, sql;
        QStringList spalten;
    };
    std::vector<Objekt> objekte;

    // The program's table or object of that name (SQLite's names ignore ASCII case); null when
    // the program has none.
    const Eigene_Tabelle* tabelle(const QString& name) const;
    const Objekt* objekt(const QString& name) const;
};

// The schema of the shipped database file `file`.
Programmschema Lies_Programmschema(const QString& file);

// The column of the places (`orte`) or the horoscope database that a step of the migration adds
// to an older file; null for the others.
const DBService2::Spaetere_Spalte* Spaeter_hinzugefuegt(const QString& tabelle, const QString& spalte, bool orte);

// The statements that create the program's table `t` (in the file's main schema) for a file whose
// table has the columns `vorhanden` (in its order): a column the migration adds is left out where
// the file lacks it, so that the migration adds it and does what goes with it; where the file has
// it, it comes at the end with the migration's definition, as the migration puts it. With
// `reihenfolge_der_Datei` (a repair, which keeps the file as it was) a file whose columns stand in
// the program's order keeps them there, each with the program's definition.
QStringList Tabelle_anlegen(const Eigene_Tabelle& t, const QStringList& vorhanden, bool orte,
                            bool reihenfolge_der_Datei = false);

// The statement that creates a program's index, view or trigger in a file whose tables are built
// (`spalten_von` answers the columns of a table there, none when it has no such table); empty for
// an index on a table or column the file lacks (the migration adds it with them). The place
// queries of a file whose places lack their region lack it too, as in the files of that time.
QString Objekt_anlegen(const Programmschema::Objekt& o, const std::function<QStringList(const QString&)>& spalten_von,
                       bool orte);

// A name as an SQL identifier, in double quotes.
QString Bezeichner(QString name);

// Whether two names are one to SQLite: ASCII letters compare without regard to case, every other
// character as it is ("Länge" and "länge" are one column, "Länge" and "LÄNGE" two).
bool Gleicher_Name(const QString& a, const QString& b);

// Adds to the program's table `tabelle`, built in a new file with the columns `angelegt`, the
// columns of the file it is made from (`spalten` with their declared `typen`, in the file's
// order) that it lacks: those the user added. Each comes after the program's columns with its
// name and its type; nothing else of its definition (a default, a constraint) comes along, so
// that no save of the program's can fail on it, and a type that is not plain words and numbers is
// left out, since nothing read from the file may run as a statement of its own. `fuehre_aus` runs
// one statement on the new file. The repair and the restore carry a user's columns so; the
// columns that cannot be added so are returned.
QStringList Lege_Spalten_des_Benutzers_an(const QString& tabelle, const QStringList& angelegt,
                                          const QStringList& spalten, const QStringList& typen,
                                          const std::function<bool(const QString&)>& fuehre_aus);

// The place queries' region column, which the migration inserts in front of the country id.
extern const char* const kOhneRegion;

}  // namespace morvalen::wartung
