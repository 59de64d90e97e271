#pragma once
// Where a print goes. Every print job of the program runs on one printer, the one the printer
// set-up changes: the print module's own, made at its first use so that the start loads no print
// support (a test may hand in another). A job goes to the system printer when one is installed
// and the set-up has not chosen a file; otherwise to a PDF file the user picks.
#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;
class clHoroskop;

namespace morvalen::platform {
class PrinterSurface;
}

namespace Print {

// The printer of every job (nullptr: a printer of this module's own).
void Set_Drucker(QPrinter* printer);
QPrinter& Drucker();

// How the PDF file is chosen: a save-file dialog, or what tests put in its place. It gets the
// proposed path and answers the chosen one, "" for Cancel.
using Dateiwahl = std::function<QString(QWidget* parent, const QString& vorschlag)>;
void Set_Dateiwahl(Dateiwahl wahl);

// True when the job would go to a system printer rather than a file.
bool Systemdrucker();

// The name of a print of `ansicht` (what is printed) for `person`, which its PDF file is proposed
// under: "<person> – <ansicht>", so that the chart, the rhythm, the texts and the time graphic of
// one person do not propose the same file; without a person the view alone.
QString Druckname(const QString& person, const QString& ansicht);

// What a print of the chart `h` shows, as a file name tells it: the kind's name (current
// language), with the chart's day for the kinds of a moment (solar return, transit, progression,
// direction, current sky) and the period (with a regressive direction) for the period kinds.
QString Ansicht(const clHoroskop& h);

// Readies the printer for one job and gives the surface to draw it on; the job begins with the
// first stroke and ends with the surface's EndDoc (or KillDoc). For a file the user is asked at
// every job, with "<name>.pdf" proposed (characters that separate folders or upset file systems
// made "_") in the folder of the last file, which the settings keep from one run to the next (at
// first the home folder); an existing file is replaced only after a yes. nullptr when the user
// cancels, and then nothing has changed.
std::unique_ptr<morvalen::platform::PrinterSurface> Druckauftrag(QWidget* parent, const QString& name);

}  // namespace Print
