#pragma once
// Export of stored horoscopes to a text file: one line per chart of query vPerson_short with
// name, day, month, year, clock time and the kind's name, separated by commas, texts between
// double quotes (a quote inside doubled, so any CSV reader reads the texts back unchanged),
// lines ending in CR LF, UTF-8.
#include <QString>

namespace morvalen::exportdaten {

enum class Status { Geschrieben, Keine_Daten, Fehler };

struct Ergebnis {
    Status status = Status::Fehler;
    int zeilen = 0;
    QString fehler;  // Status::Fehler: the reason
};

// One text item: the text between double quotes, quotes inside doubled.
QString Textfeld(const QString& text);

// Writes the charts of kind typId (0: of every kind) to path. The file is written beside the
// target and takes its name only when complete, so an existing file stays whole until then,
// and stays untouched when no chart matches.
Ergebnis Exportiere(long typId, const QString& path);

}  // namespace morvalen::exportdaten
