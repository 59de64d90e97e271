// radbilder: pictures of the chart wheel to look at, and records of what it draws, for a
// developer who changes the placement of its labels, numbers and moons. On fresh copies of the
// shipped databases in a folder of its own (German locale, as the tests see the program):
//
//   radbilder fenster ORDNER   the chart window itself, as a PNG per birth and size: the births that
//                              showed faults (Köln 1983, Murmansk 1988 with the moons of 2027,
//                              Tromsø 1990 with those of 2028, Berlin 1980 with those of 2031, two
//                              polar births with moons by an axis) at 500 x 500, 730 x 730,
//                              800 x 800 and 1366 x 768 pixels, and as it sizes itself in
//                              a main window of 500 x 500 pixels beside the data panel. On a real
//                              display: xvfb-run -a env QT_QPA_PLATFORM=xcb radbilder fenster ORDNER
//   radbilder seiten ORDNER    the same births' radix pages with those moons on every single-chart
//                              layout, and both serial sheets of the four, as PDFs on the whole
//                              paper as the ink check sees it (pdftoppm -r 300 -png to look at them);
//                              and a head as long as a user fills it (a name of 73 letters born at a
//                              place of 51) on its transit cast there, on every single-chart layout,
//                              and both serial sheets of the five births' transits
//   radbilder aufnahme ORDNER  every primitive drawn (the recording surface's log) of the radix and
//                              transit pages of ordinary births on every single-chart layout, with
//                              and without the moons of 2026, and of the wheel's picture at 500, 800
//                              and 1366 pixels: one .log per page or picture. Two builds' folders
//                              compare with diff -r.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTime>
#include <QToolBar>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Druckstart.h"
#include "Kartenstart.h"
#include "Zufallsgeburten.h"
#include "config/clCAspekte.h"
#include "config/clCDarstellungen.h"
#include "config/clCDruckbilder.h"
#include "config/clCGewichtung.h"
#include "config/clCHausersystem.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "config/clcFarbschema.h"
#include "dbcore/DBService2_Orte.h"
#include "dbcore/Db.h"
#include "horoscope/SonderpunktQuellen.h"
#include "horoscope/clHoroskop.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/plain/MsgBox.h"
#include "platform/widgets/PrinterSurface.h"
#include "platform/widgets/RecordingSurface.h"
#include "platform/widgets/SurfaceWidget.h"
#include "print/Druck_Layout.h"
#include "print/Druckausgabe.h"
#include "print/Print.h"
#include "print/Seriendruck.h"
#include "wheel/Grafik.h"
#include "wheel/WheelDrawing.h"

namespace {

using namespace morvalen;

// Messages go to stderr, answered by their default button; the notice that Luzifer cannot be
// computed (no LUZ.DAT is shipped) is left out.
class Meldungen : public platform::MessageService {
public:
    int show(const std::string& text, const std::string& title, int style) override {
        if (QString::fromStdString(text).endsWith(QStringLiteral("Luzifer kann nicht berechnet werden.")))
            return platform::Standardantwort(style);
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        return platform::Standardantwort(style);
    }
};

// A birth as the user enters it.
struct Geburt {
    QString name, ort, land;
    int tag, monat, jahr;
    QTime zeit;
    int sommerzeit;
    long haeuser;  // 1 Placidus, 3 Regiomontanus
    int mondjahr;  // the year whose moons the pictures show (0: none)
};

// The births that showed faults of the wheel's placement.
std::vector<Geburt> gezeigteGeburten() {
    return {
        {QStringLiteral("Köln 1983"), QStringLiteral("Köln"), QStringLiteral("Deutschland"), 17, 8, 1983, QTime(14, 5),
         1, 1, 0},
        {QStringLiteral("Murmansk 1988"), QStringLiteral("Murmansk"), QStringLiteral("Russland"), 7, 11, 1988,
         QTime(15, 38), 0, 3, 2027},
        {QStringLiteral("Tromsø 1990"), QStringLiteral("Tromsø"), QStringLiteral("Norwegen"), 20, 6, 1990, QTime(3, 0),
         1, 3, 2028},
        {QStringLiteral("Berlin 1980"), QStringLiteral("Berlin"), QStringLiteral("Deutschland"), 15, 3, 1980,
         QTime(14, 30), 0, 1, 2031},
    };
}

// The catalogues and the print's state forgotten, as a fresh start has them.
void vergessen() {
    testing::katalogeVergessen();
    testing::druckVergessen();
}

long art(const char* code) {
    QSqlQuery q(db::handle(db::DB_Horoskop));
    q.prepare(QStringLiteral("SELECT id FROM C_Horoskop_Arten_Def WHERE Name_kurz = ?"));
    q.addBindValue(QString::fromLatin1(code));
    return q.exec() && q.next() ? q.value(0).toLongLong() : 0;
}

// Horoskop_akt as a chart of `code` for the place at the moment given, computed and, when
// `speichern`, stored; its id.
long rechne(const QString& name, const char* code, int tag, int monat, int jahr, QTime zeit, bool speichern,
            const QString& ort = QStringLiteral("München"), const QString& land = QStringLiteral("Deutschland"),
            long haeuser = 1, int sommerzeit = 1) {
    Ort_Daten od;
    od.Ort = ort;
    od.Land = land;
    if (DBService2::Find_Ort(od) < 1) std::fprintf(stderr, "place not found: %s\n", qPrintable(ort));
    testing::kartenfelderSetzen(name, art(code), tag, monat, jahr, zeit, od, haeuser, sommerzeit);
    Horoskop_akt.Rechne_Horoskop(speichern);
    Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
    return Horoskop_akt.id();
}

// A stored radix; Horoskop_akt is fresh afterwards.
long radixSpeichern(const QString& name, int tag, int monat, int jahr, QTime zeit,
                    const QString& ort = QStringLiteral("München"), const QString& land = QStringLiteral("Deutschland"),
                    long haeuser = 1, int sommerzeit = 1) {
    Reset_Horoskop_akt();
    Horoskop_akt.New_Horoskop();
    const long id = rechne(name, "RAD", tag, monat, jahr, zeit, true, ort, land, haeuser, sommerzeit);
    Reset_Horoskop_akt();
    return id;
}

long speichern(const Geburt& g) {
    return radixSpeichern(g.name, g.tag, g.monat, g.jahr, g.zeit, g.ort, g.land, g.haeuser, g.sommerzeit);
}

// Horoskop_akt as the stored radix `id`, its kind current.
void laden(long id) {
    Reset_Horoskop_akt();
    Horoskop_akt.Load_Horoskop(id);
    Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
}

// Horoskop_akt as a chart of `code` on the stored radix, for the given day at 9:30 in München.
void aufRadix(const char* code, long radix, const QString& name, int tag, int monat, int jahr) {
    Horoskop_akt.Typ_ID(art(code));
    Horoskop_akt.New_Horoskop();
    Horoskop_akt.Add_Referenz(radix, true);
    rechne(name, code, tag, monat, jahr, QTime(9, 30), false);
}

std::vector<long> einzelLayouts() {
    std::vector<long> ids;
    QSqlQuery q(db::handle(db::DB_Horoskop));
    q.exec(QStringLiteral("SELECT id FROM C_Druckbilder WHERE Serie = 0 ORDER BY id"));
    while (q.next()) ids.push_back(q.value(0).toLongLong());
    return ids;
}

QString dateiname(const QString& name) {
    QString d = name;
    d.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    return d;
}

// The chart window in an area of its own, as the moon command leaves it once its year is chosen.
void fenster(const QString& ordner) {
    const auto ablegen = [&](wheel::Grafik* f, const Geburt& g, const QString& groesse) {
        QCoreApplication::processEvents();
        // The window's opening forgets a chart's moons: they are computed on the window shown.
        if (g.mondjahr && Horoskop_akt.Rechne_Eklipsen(static_cast<float>(g.mondjahr))) f->Draw_Chart(true);
        f->Picture()->update();
        QCoreApplication::processEvents();
        const QString datei = dateiname(g.name + QLatin1Char('_') + groesse +
                                        (g.mondjahr ? QStringLiteral("_moons_%1").arg(g.mondjahr) : QString()));
        f->Frame()->grab().save(ordner + QLatin1Char('/') + datei + QStringLiteral(".png"));
        wheel::Grafik::Unload();
    };
    // The pictures the ink check looks at: the window's picture of each size; and two Regiomontanus
    // births by the polar circle whose moons lie by an axis, found by a seeded search (the ink
    // tests' births 0 and 10 of seed 12 at 65.5-67°), where a moon without a place that reads as
    // its own is left out.
    std::vector<Geburt> geburten = gezeigteGeburten();
    const std::vector<testing::Zufallsgeburt> polar =
        testing::zufallsGeburtenBei(11, 12, testing::versandteOrteJenseits(65.5, 67), 6550, 6700);
    for (const auto& [nr, jahr] : {std::pair{0, 2026}, std::pair{10, 2028}}) {
        testing::Zufallsgeburt z = polar[static_cast<size_t>(nr)];
        if (testing::ortFuer(z) < 1) std::fprintf(stderr, "place not entered: %s\n", qPrintable(z.ort));
        geburten.push_back(
            {QStringLiteral("Polar %1").arg(nr), z.ort, z.land, z.tag, z.monat, z.jahr, z.zeit, 0, 3, jahr});
    }
    QMdiArea flaeche;
    for (const Geburt& g : geburten) {
        const long id = speichern(g);
        for (const QSize pixel : {QSize(500, 500), QSize(730, 730), QSize(800, 800), QSize(1366, 768)}) {
            vergessen();
            laden(id);
            flaeche.resize(pixel + QSize(40, 60));
            flaeche.show();
            wheel::Grafik* f = wheel::Grafik::Show(&flaeche);
            f->Frame()->resize(pixel + QSize(10, 30));
            ablegen(f, g, QString::number(pixel.width()));
        }
    }
    flaeche.hide();
    // The window as it sizes itself in a main window of 500 x 500 pixels with its tool and status
    // bars, beside the data panel.
    QMainWindow haupt;
    auto* bereich = new QMdiArea(&haupt);
    haupt.setCentralWidget(bereich);
    haupt.addToolBar(QStringLiteral("Toolbar"))->setObjectName(QStringLiteral("Toolbar"));
    haupt.statusBar()->setObjectName(QStringLiteral("sbrMain"));
    haupt.resize(500, 500);
    haupt.show();
    for (const Geburt& g : gezeigteGeburten()) {
        const long id = speichern(g);
        vergessen();
        laden(id);
        ablegen(wheel::Grafik::Show(bereich), g, QStringLiteral("main500"));
    }
}

// A PDF on the whole A4 paper of `name` in `ordner`, drawn by `drucke`.
void alsPdf(const QString& ordner, const QString& name, bool quer,
            const std::function<void(platform::Surface&)>& drucke) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(quer ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The whole paper, as the pages the ink check looks at: with the printer's margins the wheel
    // would be smaller and its marks placed otherwise.
    printer.setFullPage(true);
    printer.setOutputFileName(ordner + QLatin1Char('/') + dateiname(name) + QStringLiteral(".pdf"));
    platform::PrinterSurface d(printer);
    drucke(d);
    if (d.Printing()) d.EndDoc();
}

// Horoskop_akt as the transit of the stored birth g (`radix`) of 19 July 2026, 9:30, cast at its
// place with its houses, stored when `speichern`; its id.
long transitAmOrt(const Geburt& g, long radix, bool speichern) {
    Reset_Horoskop_akt();
    Horoskop_akt.Typ_ID(art("TRA"));
    Horoskop_akt.New_Horoskop();
    Horoskop_akt.Add_Referenz(radix, true);
    const long id = rechne(g.name, "TRA", 19, 7, 2026, QTime(9, 30), speichern, g.ort, g.land, g.haeuser, 1);
    return id;
}

void seiten(const QString& ordner) {
    std::vector<long> ids, transite;
    // A name of 73 letters born at a place of 51 fill the head down to the wheel's top; the
    // transit cast there names the place twice above it.
    if (!testing::ortWie(testing::kOrt51, QStringLiteral("Klagenfurt"))) std::fprintf(stderr, "place not made\n");
    const Geburt lang{
        testing::kLangerName, testing::kOrt51, QStringLiteral("Österreich"), 20, 2, 1949, QTime(20, 38), 0, 1, 0};
    const long langId = speichern(lang);
    for (const long layout : einzelLayouts())
        alsPdf(ordner, QStringLiteral("long head, transit, layout %1").arg(layout), false, [&](platform::Surface& d) {
            vergessen();
            Print::Seitenteile_einsetzen();
            transitAmOrt(lang, langId, false);
            Print::Print_Grafik(d, layout, lang.name);
        });
    transite.push_back(transitAmOrt(lang, langId, true));
    for (const Geburt& g : gezeigteGeburten()) {
        const long id = speichern(g);
        ids.push_back(id);
        transite.push_back(transitAmOrt(g, id, true));
        for (const long layout : einzelLayouts())
            alsPdf(ordner,
                   g.name + QStringLiteral(", layout %1").arg(layout) +
                       (g.mondjahr ? QStringLiteral(", moons of %1").arg(g.mondjahr) : QString()),
                   false, [&](platform::Surface& d) {
                       vergessen();
                       Print::Seitenteile_einsetzen();
                       laden(id);
                       if (g.mondjahr) Horoskop_akt.Rechne_Eklipsen(static_cast<float>(g.mondjahr));
                       Print::Print_Grafik(d, layout, g.name);
                   });
    }
    for (const long layout : {5L, 6L}) {
        vergessen();
        Config_Druckbilder.Load_Druckbild(layout);
        for (const auto& [was, satz] :
             {std::pair{QStringLiteral(""), ids}, std::pair{QStringLiteral(", transits"), transite}})
            alsPdf(ordner, QStringLiteral("serial layout %1").arg(layout) + was, Config_Druckbilder.Querformat,
                   [&](platform::Surface& d) {
                       vergessen();
                       Print::Seitenteile_einsetzen();
                       Config_Druckbilder.Load_Druckbild(layout);
                       Seriendruck::Serie_zeichnen(d, satz);
                   });
    }
}

void schreiben(const QString& ordner, const QString& name, const QStringList& log) {
    QFile f(ordner + QLatin1Char('/') + name + QStringLiteral(".log"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QTextStream(&f) << log.join(QLatin1Char('\n')) << '\n';
}

void aufnahme(const QString& ordner) {
    // The births the generator draws as they fall (the second half), and the München radix.
    const std::vector<testing::Zufallsgeburt> g = testing::zufallsGeburten(16);
    std::vector<long> ids{radixSpeichern(QStringLiteral("Anna"), 15, 7, 1985, QTime(12, 0))};
    for (size_t i = 8; i < g.size(); ++i)
        ids.push_back(radixSpeichern(QStringLiteral("A%1").arg(i + 1), g[i].tag, g[i].monat, g[i].jahr, g[i].zeit,
                                     g[i].ort, g[i].land));
    for (size_t i = 0; i < ids.size(); ++i)
        for (const char* code : {"RAD", "TRA"})
            for (const int jahr : {0, 2026}) {
                const auto rechnen = [&] {
                    vergessen();
                    Print::Seitenteile_einsetzen();
                    Reset_Horoskop_akt();
                    if (QByteArray(code) == "RAD")
                        laden(ids[i]);
                    else
                        aufRadix(code, ids[i], QStringLiteral("T%1").arg(i), 3, 4, 2024);
                    if (jahr && QByteArray(code) == "RAD") Horoskop_akt.Rechne_Eklipsen(static_cast<float>(jahr));
                };
                const QString name = QStringLiteral("%1-%2-%3").arg(QLatin1String(code)).arg(i).arg(jahr);
                for (const long layout : einzelLayouts()) {
                    rechnen();
                    // A4 at 1,200 dots per inch, as a printer.
                    platform::RecordingSurface s(QSize(9921, 14031), false, 1200);
                    Print::Print_Grafik(s, layout, QStringLiteral("Druckprobe"));
                    schreiben(ordner, name + QStringLiteral("-layout%1").arg(layout), s.log());
                }
                for (const int pixel : {500, 800, 1366}) {
                    rechnen();
                    platform::RecordingSurface s(QSize(pixel, pixel * 3 / 4));
                    wheel::WheelDrawing w;
                    w.Draw_Chart(s);
                    if (jahr) {
                        Horoskop_akt.Rechne_Eklipsen(static_cast<float>(jahr));
                        w.Gra_Mond(s);
                    }
                    schreiben(ordner, name + QStringLiteral("-screen%1").arg(pixel), s.log());
                }
            }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("morvalen"));
    QApplication::setOrganizationName(QStringLiteral("morvalen"));
    const QStringList args = QApplication::arguments();
    const QString art = args.size() == 3 ? args[1] : QString();
    if (art != QLatin1String("fenster") && art != QLatin1String("seiten") && art != QLatin1String("aufnahme")) {
        std::fprintf(stderr, "usage: radbilder fenster|seiten|aufnahme ORDNER\n");
        return 2;
    }
    const QString ordner = QDir(args[2]).absolutePath();
    if (!QDir().mkpath(ordner)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(ordner));
        return 1;
    }
    QTemporaryDir tmp;
    const QString daten = tmp.path() + QStringLiteral("/data/");
    QDir().mkpath(daten);
    QDir().mkpath(tmp.path() + QStringLiteral("/program"));
    platform::Paths::setDataFolder(daten);
    platform::Paths::setProgramFolder(tmp.path() + QStringLiteral("/program/"));
    platform::SettingsStore::useFile(tmp.path() + QStringLiteral("/settings.ini"));
    Meldungen meldungen;
    platform::setMessageService(&meldungen);
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    for (const auto& [verbindung, datei] : {std::pair{db::DB_Ephe, db::EpheFile}, std::pair{db::DB_Orte, db::OrteFile},
                                            std::pair{db::DB_Horoskop, db::HorosFile}}) {
        const QString ziel = daten + datei;
        QString fehler;
        if (!QFile::copy(QStringLiteral(MORVALEN_BUILD_SHARE "/data/") + datei, ziel) ||
            !QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner) ||
            !db::open(verbindung, ziel, &fehler)) {
            std::fprintf(stderr, "%s not opened: %s\n", qPrintable(datei), qPrintable(fehler));
            return 1;
        }
    }
    morvalen::astro::Install_Sonderpunkt_Quellen();
    vergessen();
    Print::Seitenteile_einsetzen();
    if (art == QLatin1String("fenster")) fenster(ordner);
    if (art == QLatin1String("seiten")) seiten(ordner);
    if (art == QLatin1String("aufnahme")) aufnahme(ordner);
    vergessen();
    db::closeAll();
    platform::setMessageService(nullptr);
    return 0;
}
