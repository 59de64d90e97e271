#include "shell/Drucker.h"

#include <QPrinter>

#include "platform/Messages.h"
#include "platform/widgets/PrinterSurface.h"
#include "print/Druckausgabe.h"

namespace morvalen::shell {

QPrinter& Programm_Drucker() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

void Drucke_Seite(QWidget& main, const QString& name, const std::function<void(platform::Surface&)>& seite) {
    // The job runs as every other print job does: on the print module's printer, which is the
    // program's one, with the file chosen anew.
    Print::Set_Drucker(&Programm_Drucker());
    const auto s = Print::Druckauftrag(&main, name);
    if (!s) return;
    seite(*s);
    if (s->Printing()) s->EndDoc();
    if (s->Failed())
        platform::MsgBox(QStringLiteral("Druckfehler: ") + Programm_Drucker().outputFileName(),
                         QStringLiteral("Drucken"));
}

}  // namespace morvalen::shell
