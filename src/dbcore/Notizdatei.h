#pragma once
// Reading and writing a chart's notes file: the one way every window and command opens, creates
// and saves notes.
//
// A notes file is the user's own text and may come from elsewhere (platform/Textform.h): reading
// tells the text and how the file holds it; writing puts the text back the same way.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "platform/Textform.h"

namespace morvalen::notiz {

using textform::Form;
using textform::Kodierung;
// A note as the notes box shows it: lines divided by '\n', without the line end after the last
// one (writing adds it again).
using Notiz = textform::Text;
using textform::Bytes;
using textform::Lies_Bytes;
using textform::Schreibform;

// Reads the notes file at `path`. False, with the system's reason in *grund, when it cannot be
// read (missing, a folder, no permission).
bool Lies(const QString& path, Notiz& notiz, QString* grund = nullptr);

// Writes the note whole into a new file that then takes the place of the old one, so that a
// write cut short (a full disk, a folder where the file should be, no permission) leaves the
// file as it was. A notes folder that is missing is created again first. False, with the
// system's reason in *grund, when the note could not be written.
//
// A save cut off between its new file and the rename (the program killed, the machine off) leaves
// that new file beside the note, named after it with six letters or digits after a dot
// ("N0000042.TXT.a1B2c3"). The next save of the note that succeeds removes such a file where every
// byte of it stands at the start of the note as it was before this save or as this save wrote it:
// then it holds no word the user would lose. Any other file of that name may hold words the note
// lacks (typed in the session the save was cut off in, or the user's own file): it stays, and its
// path is added to *liegen_geblieben.
bool Schreibe(const QString& path, const Notiz& notiz, QString* grund = nullptr,
              QStringList* liegen_geblieben = nullptr);

// The notes file of chart `id` in `folder`, created holding the chart's name as its only line
// when missing; an existing file is never touched.
struct Anlage {
    enum Ergebnis {
        Da,             // the file exists (or was just created): `path`
        Ungespeichert,  // the chart has no stored id (0 or below): it keeps no notes, nothing is touched
        Fehler,         // the file cannot be created at `path`: the reason in `grund`
    } ergebnis = Fehler;
    QString path;
    QString grund;
};
Anlage Anlegen(const QString& folder, qint64 id, const QString& name);

// Notes found under a number that now belongs to another chart (Fremde_beiseitelegen) are the
// user's text and stay, but no longer under that chart's notes file name, or it would show them as
// its own. They are set aside in the same folder under a name that says whose they were,
// "N0000042 gelöscht (Anna).TXT", which no chart's notes file has; a name already taken gets
// " 2", " 3" ... before ".TXT". The chart's name loses what a file name cannot hold. (Deleting a
// chart leaves its notes file under its own name: a restored backup brings the chart back.)
QString Beiseite_Pfad(const QString& folder, qint64 id, const QString& name);

// Moves the notes file of chart number `id` in `folder` aside (Beiseite_Pfad) in one rename,
// so that a cut at any moment leaves the note whole under one of its two names. True when there
// is none or it was moved; false, with the system's reason in *grund, when it stays where it was.
bool Beiseitelegen(const QString& folder, qint64 id, const QString& name, QString* grund = nullptr);

// A chart has just been given number `id` that another chart had before (a repaired or restored
// database numbers anew): a notes file under that number holds the other chart's notes, never
// this one's. It is set aside as Beiseitelegen does, under the name of the chart it was made
// for, its first line.
bool Fremde_beiseitelegen(const QString& folder, qint64 id, QString* grund = nullptr);

// Whether a file of the notes folder is one Morvalen made: a chart's notes file (N and at least
// seven digits, .TXT, in any case) or notes set aside (Beiseite_Pfad).
// Files of the user's own there are none of these.
bool Vom_Programm(const QString& dateiname);

// What the notes box and the notes command say for a chart without a stored id.
QString Ungespeichert_Text(bool englisch);

}  // namespace morvalen::notiz
