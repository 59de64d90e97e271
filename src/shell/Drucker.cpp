#include "shell/Drucker.h"

#include <QPrinter>

#include "platform/Messages.h"
#include "platform/widgets/PrinterSurface.h"
#include "print/Druckausgabe.h"

namespace morvalen::shell {

// The print module's printer, made at its first use: making a printer loads the system's print
// support and asks the print service for its printers, which the start of the program need not
// wait for.
QPrinter& Programm_Drucker() { return Print::Drucker(); }

void Drucke_Seite(QWidget& main, const QString& name, const std::function<void(platform::Surface&)>& seite) {
    // The job runs as every other print job does: on the program's printer, with the file chosen
    // anew.
    const auto s = Print::Druckauftrag(&main, name);
    if (!s) return;
    seite(*s);
    if (s->Printing()) s->EndDoc();
    if (s->Failed())
        platform::MsgBox(QStringLiteral("Druckfehler: ") + Programm_Drucker().outputFileName(),
                         QStringLiteral("Drucken"));
}

}  // namespace morvalen::shell
