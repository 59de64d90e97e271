#pragma once
// The program's one printer object: the printer set-up changes it, and all printing uses it.
#include <functional>

class QPrinter;
class QString;
class QWidget;

namespace morvalen::platform {
class Surface;
}

namespace morvalen::shell {

QPrinter& Programm_Drucker();

// One page on the program's printer; with no printer installed, into a PDF file the user picks
// for this job, `name` proposing its file name (a cancelled file choice prints nothing).
void Drucke_Seite(QWidget& parent, const QString& name, const std::function<void(platform::Surface&)>& seite);

}  // namespace morvalen::shell
