#include "shell/Befehle_Analyse.h"

#include <QFileDialog>
#include <QMdiArea>
#include <QPrinter>
#include <QPrinterInfo>

#include "analysis/fAspektFinder.h"
#include "analysis/fHalbsummen.h"
#include "config/clCParameter.h"
#include "platform/Messages.h"
#include "platform/widgets/PrinterSurface.h"
#include "shell/Drucker.h"
#include "shell/Morvalen_Main.h"
#include "wheel/GrafikHost.h"

namespace morvalen::shell {

namespace {

// One page on the program's printer; with no printer installed, into a PDF file the user picks
// (a cancelled file choice prints nothing).
void Drucke(Morvalen_Main& main, const std::function<void(platform::Surface&)>& seite) {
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

}  // namespace

void Installiere_Analysebefehle(Morvalen_Main& main) {
    using analysis::fAspektFinder;
    using analysis::fHalbsummen;
    const auto halbsummen = [&main] { fHalbsummen::Show(main.mdiArea()); };
    main.Befehl(QStringLiteral("Men_Extra_Halbsummen"), halbsummen);
    main.Befehl(QStringLiteral("TB_Com_Halbsumme"), halbsummen);
    main.Befehl(QStringLiteral("Men_Extra_Aspektfinder"), [&main] { fAspektFinder::Show(main.mdiArea()); });
    fHalbsummen::Druck_Hook() = [&main](const std::function<void(platform::Surface&)>& seite) { Drucke(main, seite); };

    // The midpoint list closes with the chart window; the aspect finder stays.
    wheel::GrafikHost& host = wheel::grafikHost();
    auto andere = host.Begleiter_Schliessen;
    host.Begleiter_Schliessen = [andere] {
        fHalbsummen::Unload();
        if (andere) andere();
    };
}

}  // namespace morvalen::shell
