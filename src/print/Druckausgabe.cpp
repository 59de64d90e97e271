#include "print/Druckausgabe.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "entry/Datein_Transite.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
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
        if (morvalen::platform::Frage_vor_Verlust(frage,
                                                  englisch() ? QStringLiteral("Print") : QStringLiteral("Drucken")))
            return datei;
        vorschlag = datei;
    }
}

// The settings key of the folder of the last PDF file, kept from one run to the next.
const QString kGruppe = QStringLiteral("data");
const QString kOrdner = QStringLiteral("print_folder");

// A print's name as a file name: characters that separate folders or upset file systems become
// "_", and a name that would be a hidden file or none gets a word in front.
QString dateiname(const QString& name) {
    static const QRegularExpression verboten(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    QString n = name.simplified();
    n.replace(verboten, QStringLiteral("_"));
    if (n.isEmpty() || n.startsWith(QLatin1Char('.'))) n.prepend(QStringLiteral("Morvalen"));
    return n + QStringLiteral(".pdf");
}

// The folder a file is proposed in: the one of the file this run printed last (or the printer
// set-up chose), else the one kept from an earlier run while it still exists, else the home folder.
QDir vorschlagsordner(const QPrinter& p) {
    const QString bisher = p.outputFileName();
    if (!bisher.isEmpty()) return QFileInfo(bisher).dir();
    const QString gemerkt = morvalen::platform::SettingsStore::get(kGruppe, kOrdner);
    if (!gemerkt.isEmpty() && QFileInfo(gemerkt).isDir()) return QDir(gemerkt);
    return QDir::home();
}

// A day and a month as file names write them, sorting by date.
QString tagText(int jahr, int monat, int tag) {
    return QStringLiteral("%1-%2-%3")
        .arg(jahr, 4, 10, QLatin1Char('0'))
        .arg(monat, 2, 10, QLatin1Char('0'))
        .arg(tag, 2, 10, QLatin1Char('0'));
}

QString monatText(int jahr, int monat) {
    return QStringLiteral("%1-%2").arg(jahr, 4, 10, QLatin1Char('0')).arg(monat, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString Druckname(const QString& person, const QString& ansicht) {
    const QString p = person.simplified(), a = ansicht.simplified();
    return p.isEmpty() ? a : a.isEmpty() ? p : p + QStringLiteral(" \u2013 ") + a;
}

QString Ansicht(const clHoroskop& h) {
    if (Config_Horoskopart.Find_ID(h.Typ_ID()) == 0) return QString();
    const QString kurz = Config_Horoskopart.Name_kurz();
    QString a = Config_Horoskopart.Name();
    static const QStringList moment = {QStringLiteral("SOL"), QStringLiteral("TRA"), QStringLiteral("PRO"),
                                       QStringLiteral("DIR"), QStringLiteral("AKT"), QStringLiteral("AKA")};
    static const QStringList periode = {QStringLiteral("TRZ"), QStringLiteral("PRZ"), QStringLiteral("DRZ"),
                                        QStringLiteral("PUZ")};
    if (moment.contains(kurz)) {
        a += QLatin1Char(' ') + tagText(h.Jahr(), h.Monat(), h.Tag());
    } else if (periode.contains(kurz)) {
        const QString von = monatText(Zeitraum_Jahr_von, Zeitraum_Monat_von);
        const QString bis = monatText(Zeitraum_Jahr_bis, Zeitraum_Monat_bis);
        a += QLatin1Char(' ') + von;
        if (bis != von) a += QStringLiteral("\u2013") + bis;
        if ((kurz == QLatin1String("PRZ") || kurz == QLatin1String("DRZ")) &&
            Zeitraum_Richtung == QLatin1String("regressiv"))
            a += QStringLiteral(" regressiv");
    }
    return a;
}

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
        const QString datei = pdfDatei(parent, vorschlagsordner(p).filePath(dateiname(name)));
        if (datei.isEmpty()) return nullptr;
        morvalen::platform::SettingsStore::set(kGruppe, kOrdner, QFileInfo(datei).absolutePath());
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(datei);
    }
    return std::make_unique<morvalen::platform::PrinterSurface>(p);
}

}  // namespace Print
