#pragma once
// Where a print goes. Every print job of the program runs on one printer, the one the printer
// set-up changes (the shell hands it in). A job goes to the system printer when one is installed
// and the set-up has not chosen a file; otherwise to a PDF file the user picks.
#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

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

// Readies the printer for one job and gives the surface to draw it on; the job begins with the
// first stroke and ends with the surface's EndDoc (or KillDoc). For a file the user is asked at
// every job, with "<name>.pdf" proposed in the folder of the last file (at first the home
// folder); an existing file is replaced only after a yes. nullptr when the user cancels, and
// then nothing has changed.
std::unique_ptr<morvalen::platform::PrinterSurface> Druckauftrag(QWidget* parent, const QString& name);

}  // namespace Print
