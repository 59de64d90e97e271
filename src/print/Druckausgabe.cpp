#include "print/Druckausgabe.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include "config/clCParameter.h"
#include "platform/Messages.h"
#include "platform/widgets/PrinterSurface.h"

namespace Print {

namespace {

QPrinter* s_drucker = nullptr;
Dateiwahl s_wahl;

bool englisch() { return Config_Parameter.PSingle(Par_Sprache) == 2.0f; }

// The dialog leaves the question about an existing file to the caller, which asks it once for
// every way of choosing.
QString dialogWahl(QWidget* parent, const QString& vorschlag) {
    return QFileDialog::getSaveFileName(
        parent, englisch() ? QStringLiteral("Print to PDF file") : QStringLiteral("Druck in PDF-Datei"), vorschlag,
        QStringLiteral("PDF (*.pdf)"), nullptr, QFileDialog::DontConfirmOverwrite);
}

// The PDF file of one job: chosen anew for every job, an existing file replaced only when the
// user says so (a no goes back to the choice). "" when the user cancels.
QString pdfDatei(QWidget* parent, QString vorschlag) {
    for (;;) {
        const QString datei = s_wahl ? s_wahl(parent, vorschlag) : dialogWahl(parent, vorschlag);
        if (datei.isEmpty() || !QFileInfo::exists(datei)) return datei;
        const QString pfad = QDir::toNativeSeparators(datei);
        const QString frage = englisch()
                                  ? QStringLiteral("The file %1 already exists.\nDo you want to replace it?").arg(pfad)
                                  : QStringLiteral("Die Datei %1 gibt es schon.\nSoll sie ersetzt werden?").arg(pfad);
        const int antwort = morvalen::platform::MsgBox(
            frage, morvalen::platform::vbYesNo + morvalen::platform::vbQuestion + morvalen::platform::vbDefaultButton2,
            englisch() ? QStringLiteral("Print") : QStringLiteral("Drucken"));
        if (antwort == morvalen::platform::vbYes) return datei;
        vorschlag = datei;
    }
}

// A chart name as a file name: characters that separate folders or upset file systems become "_".
QString dateiname(const QString& name) {
    static const QRegularExpression verboten(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    QString n = name.trimmed();
    n.replace(verboten, QStringLiteral("_"));
    if (n.isEmpty() || n.startsWith(QLatin1Char('.'))) n.prepend(QStringLiteral("Morvalen"));
    return n + QStringLiteral(".pdf");
}

}  // namespace

void Set_Drucker(QPrinter* printer) { s_drucker = printer; }

QPrinter& Drucker() {
    if (s_drucker) return *s_drucker;
    static QPrinter eigener(QPrinter::HighResolution);
    return eigener;
}

void Set_Dateiwahl(Dateiwahl wahl) { s_wahl = std::move(wahl); }

bool Systemdrucker() {
    return Drucker().outputFormat() == QPrinter::NativeFormat && !QPrinterInfo::availablePrinterNames().isEmpty();
}

std::unique_ptr<morvalen::platform::PrinterSurface> Druckauftrag(QWidget* parent, const QString& name) {
    QPrinter& p = Drucker();
    if (!Systemdrucker()) {
        const QString bisher = p.outputFileName();
        const QString vorschlag = bisher.isEmpty() ? QDir::home().filePath(dateiname(name))
                                                   : QFileInfo(bisher).dir().filePath(dateiname(name));
        const QString datei = pdfDatei(parent, vorschlag);
        if (datei.isEmpty()) return nullptr;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(datei);
    }
    return std::make_unique<morvalen::platform::PrinterSurface>(p);
}

}  // namespace Print
