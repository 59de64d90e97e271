#include "shell/Drucker.h"

#include <QFileDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "config/clCParameter.h"
#include "platform/Messages.h"
#include "platform/widgets/PrinterSurface.h"

namespace morvalen::shell {

QPrinter& Programm_Drucker() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

void Drucke_Seite(QWidget& main, const std::function<void(platform::Surface&)>& seite) {
    QPrinter& drucker = Programm_Drucker();
    if (QPrinterInfo::availablePrinterNames().isEmpty() && drucker.outputFormat() != QPrinter::PdfFormat) {
        const bool en = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
        const QString datei = QFileDialog::getSaveFileName(
            &main, en ? QStringLiteral("Print to PDF file") : QStringLiteral("Als PDF-Datei drucken"), QString(),
            QStringLiteral("PDF (*.pdf)"));
        if (datei.isEmpty()) return;
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(datei);
    }
    platform::PrinterSurface s(drucker);
    seite(s);
    if (s.Printing()) s.EndDoc();
    if (s.Failed())
        platform::MsgBox(QStringLiteral("Druckfehler: ") + drucker.outputFileName(), QStringLiteral("Drucken"));
}

}  // namespace morvalen::shell
