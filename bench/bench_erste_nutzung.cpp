// What a user waits for the first time after the program has opened its database: the horoscope
// browser opened on all kinds (by itself, and from the click on the main window's menu entry to
// its list drawn on the screen), and the first extended search by an aspect. Each measurement opens
// the database afresh, as the program's start does, so no page of it is in SQLite's cache; with
// `kalt` the file is also dropped from the operating system's cache first (posix_fadvise), as
// after a reboot or when other work has pushed it out. The charts are stored one after another
// with their points, houses, aspects, distribution and three keywords, as the program stores
// them, so the rows of one table lie spread over the whole file.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QPointer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "BenchHilfen.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "database/Erweiterte_Suche.h"
#include "database/windows/fHorosDB.h"
#include "dbcore/Db.h"
#include "dbcore/clVektorID.h"
#include "horoscope/clHoroskop.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/plain/MsgBox.h"
#include "shell/A_Startform.h"
#include "shell/Notizen.h"

namespace {

namespace db = morvalen::db;

class StummErsteNutzung : public morvalen::platform::MessageService {
public:
    int show(const std::string&, const std::string&, int) override { return morvalen::platform::vbOK; }
};

// A horoscope database of n charts, written once per size for the whole run, in a folder of its
// own. The charts are of the first six kinds in turn, or all radix charts (`nurRadix`), as the
// list the main window's radix command opens then holds every chart.
class Erstnutzungsbestand {
public:
    static const Erstnutzungsbestand& von(int n, bool nurRadix = false) {
        static std::map<std::pair<int, bool>, std::unique_ptr<Erstnutzungsbestand>> bestaende;
        auto& b = bestaende[{n, nurRadix}];
        if (!b) b.reset(new Erstnutzungsbestand(n, nurRadix));
        return *b;
    }
    bool ok = false;
    QString datei;
    QString ordner() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    Erstnutzungsbestand(int n, bool nurRadix) {
        ok = morvalen::bench::Kopie_oeffnen(dir_.path(), db::DB_Horoskop, db::HorosFile);
        if (!ok) return;
        {
            QSqlDatabase h = db::handle(db::DB_Horoskop);
            datei = h.databaseName();
            ok = schreibe(h, n, nurRadix);
        }
        db::close(db::DB_Horoskop);
    }
    static bool schreibe(QSqlDatabase& h, int n, bool nurRadix) {
        db::Transaction t(h);
        QSqlQuery person(h), verteilung(h), wort(h);
        morvalen::bench::Kartenschreiber karten(h);
        person.prepare(QStringLiteral(
            "INSERT INTO Person (id, Typ_ID, Name, Tag, Monat, Jahr, zeit, Sommerzeit, Ort_ID, Ort_Name, Ort_Land, "
            "Ordner_ID) VALUES (?, ?, ?, ?, ?, ?, '12:34:00', 0, 4711, 'München', 'Deutschland', ?)"));
        verteilung.prepare(QStringLiteral(
            "INSERT INTO Verteilung VALUES (?, ?, 1.5, 2.5, 3.5, 4.5, 1.25, 2.25, 3.25, 4.75, 5.75, 1, 2, 3, 4)"));
        wort.prepare(QStringLiteral("INSERT INTO \"Suchwörter\" (Person_ID, Suchwort) VALUES (?, ?)"));
        static const char* const silben[] = {"mü", "Ber", "an", "Öz", "ka", "Lin", "de", "ß", "Ro", "sa", "ä", "Tim"};
        unsigned x = 4711;
        auto zufall = [&x](unsigned m) {
            x = x * 1103515245u + 12345u;
            return (x >> 8) % m;
        };
        for (int i = 1; i <= n; ++i) {
            QString name;
            for (int s = 0; s < 3; ++s) name += QString::fromUtf8(silben[zufall(12)]);
            person.addBindValue(i);
            person.addBindValue(nurRadix ? 1 : 1 + i % 6);
            person.addBindValue(name + QStringLiteral(" ") + QString::number(i));
            person.addBindValue(1 + i % 28);
            person.addBindValue(1 + i % 12);
            person.addBindValue(1900 + i % 120);
            person.addBindValue(i % 7 == 0 ? 9999 : 1);
            person.exec();
            karten.Schreibe(i, zufall);
            for (int v = 1; v <= 2; ++v) {
                verteilung.addBindValue(i);
                verteilung.addBindValue(v);
                verteilung.exec();
            }
            for (int w = 0; w < 3; ++w) {
                wort.addBindValue(i);
                wort.addBindValue(QStringLiteral("stichwort %1").arg(zufall(50000)));
                wort.exec();
            }
        }
        return t.commit();
    }
};

// The database opened as at the program's start, with the catalogues the start reads.
bool oeffnen(const Erstnutzungsbestand& b, bool kalt) {
    morvalen::bench::Kataloge_entladen();
    db::close(db::DB_Horoskop);
    if (kalt) morvalen::bench::Aus_dem_Cache(b.datei);
    if (!db::open(db::DB_Horoskop, b.datei)) return false;
    Config_Parameter.PSingle(Par_Sprache);
    Config_Horoskopart.Find_ID(1);
    Reset_Horoskop_akt();
    Horoskop_akt.Typ_ID(0);
    return true;
}

// One first use per repetition: the figures are the median, least and greatest of the repetitions.
// What `vorher` does (a search whose result the use shows) runs before the clock, and before the
// file is dropped from the system's cache.
void erste_Nutzung(benchmark::State& state, const std::function<void()>& nutzung,
                   const std::function<void()>& vorher = {}) {
    StummErsteNutzung stumm;
    morvalen::platform::setMessageService(&stumm);
    const Erstnutzungsbestand& b = Erstnutzungsbestand::von(static_cast<int>(state.range(0)));
    const bool kalt = state.range(1) == 1;
    for (auto _ : state) {
        if (!b.ok || !oeffnen(b, kalt && !vorher)) {
            state.SkipWithError("database not available");
            break;
        }
        if (vorher) {
            vorher();
            if (kalt) morvalen::bench::Aus_dem_Cache(b.datei);
        }
        QElapsedTimer uhr;
        uhr.start();
        nutzung();
        state.SetIterationTime(static_cast<double>(uhr.nsecsElapsed()) / 1e9);
    }
    morvalen::bench::Kataloge_entladen();
    Reset_Horoskop_akt();
    db::close(db::DB_Horoskop);
    morvalen::platform::setMessageService(nullptr);
}

// The browser shown with the lines of its first screen.
void browser_zeigen() {
    fHorosDB::Form f;
    f.show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(f.findChild<QListView*>(QStringLiteral("ListHoroskope"))->model()->rowCount());
}

}  // namespace

// From the click to the browser shown with the lines of its first screen: the kinds box, the
// query of all charts, the sorting, the window and its list drawn.
static void BM_ErsteBrowseroeffnung(benchmark::State& state) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("no widget application");
        return;
    }
    erste_Nutzung(state, browser_zeigen);
}

namespace {

// The program as its start leaves it: its own settings file, the benchmark's database folder as the
// data folder, and the main window loaded by the start screen, with every command, and shown.
class Gestartetes_Programm {
public:
    explicit Gestartetes_Programm(const QString& datenordner) {
        morvalen::platform::Paths::setProgramFolder(QStringLiteral(MORVALEN_BUILD_SHARE "/"));
        morvalen::platform::SettingsStore::useFile(einstellungen_.path() + QStringLiteral("/settings.ini"));
        morvalen::platform::SettingsStore::set(QStringLiteral("data"), QStringLiteral("database_path"),
                                               datenordner + QLatin1Char('/'));
        morvalen::shell::Set_Dateioeffner([](const QUrl&) { return true; });
        morvalen::bench::Kataloge_entladen();
        Reset_Horoskop_akt();
        auto* start = new morvalen::shell::A_Startform;
        if (!start->Form_Load(QString())) return;
        start->Timer1()->start(0);
        QElapsedTimer frist;
        frist.start();
        while (frist.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            main_ = morvalen::shell::Morvalen_Main::instance();
            if (main_ && main_->windowHandle() && main_->windowHandle()->isExposed()) break;
        }
        // The window's first paint and whatever the start left queued are done before a click.
        QCoreApplication::processEvents();
    }
    ~Gestartetes_Programm() {
        // Without the shutdown's writes: the temporary charts stay for the next repetition.
        if (main_) main_->Beenden_ohne_Datenbanken();
        delete main_.data();
        QCoreApplication::processEvents();
        morvalen::bench::Kataloge_entladen();
        Reset_Horoskop_akt();
        morvalen::platform::SettingsStore::useFile(QString());
        morvalen::platform::Paths::setProgramFolder(QString());
    }
    morvalen::shell::Morvalen_Main* main() const { return main_; }

private:
    QTemporaryDir einstellungen_;
    QPointer<morvalen::shell::Morvalen_Main> main_;
};

// Watches for the first paint of the browser's list on the screen; after that paint (queued behind
// it) the clock stops and the browser is cancelled, as a user's Esc would.
class Erste_Listenmalung : public QObject {
public:
    explicit Erste_Listenmalung(const QElapsedTimer& uhr) : uhr_(uhr) { qApp->installEventFilter(this); }
    ~Erste_Listenmalung() override { qApp->removeEventFilter(this); }
    qint64 ns = -1;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Paint || gesehen_) return false;
        auto* w = qobject_cast<QWidget*>(o);
        auto* liste = w ? qobject_cast<QListView*>(w->parentWidget()) : nullptr;
        if (!liste || liste->viewport() != w || liste->objectName() != QLatin1String("ListHoroskope")) return false;
        gesehen_ = true;
        QPointer<QDialog> browser = qobject_cast<QDialog*>(liste->window());
        QMetaObject::invokeMethod(
            this,
            [this, browser] {
                ns = uhr_.nsecsElapsed();
                if (browser) browser->reject();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    const QElapsedTimer& uhr_;
    bool gesehen_ = false;
};

}  // namespace

// From the click on the main window's menu entry for a stored radix (every chart is a radix, so the
// browser lists them all) to the browser's list drawn on the screen: what the command does before
// the browser, the browser's making, its query and sorting, the modal window and its list's first
// paint. The main window is started anew for each repetition, as the program's start does.
static void BM_ErsteBrowseroeffnungVomMenue(benchmark::State& state) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("no widget application");
        return;
    }
    StummErsteNutzung stumm;
    morvalen::platform::setMessageService(&stumm);
    const Erstnutzungsbestand& b = Erstnutzungsbestand::von(static_cast<int>(state.range(0)), true);
    const bool kalt = state.range(1) == 1;
    for (auto _ : state) {
        Gestartetes_Programm programm(b.ordner());
        QAction* eintrag = programm.main() ? programm.main()->action(QStringLiteral("Men_Radix_best")) : nullptr;
        if (!b.ok || !eintrag || !eintrag->isEnabled()) {
            state.SkipWithError("main window or its command not available");
            break;
        }
        if (kalt) morvalen::bench::Aus_dem_Cache(b.datei);
        QElapsedTimer uhr;
        Erste_Listenmalung malung(uhr);
        // A browser that never draws its list is closed, and the repetition fails.
        QTimer notbremse;
        notbremse.setSingleShot(true);
        QObject::connect(&notbremse, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        notbremse.start(60000);
        uhr.start();
        eintrag->trigger();
        if (malung.ns < 0) {
            state.SkipWithError("the browser's list was not drawn");
            break;
        }
        state.SetIterationTime(static_cast<double>(malung.ns) / 1e9);
    }
    morvalen::platform::setMessageService(nullptr);
}

// The first extended search after the start: the Sun with any aspect to any point.
static void BM_ErsteSucheAspektVonSonne(benchmark::State& state) {
    erste_Nutzung(state, [] {
        morvalen::suche::Kriterien k;
        k.aspPlanet1 = 1;
        clVektorID ergebnis;
        morvalen::suche::Suchen(k, ergebnis);
        benchmark::DoNotOptimize(ergebnis.ItemCount());
    });
}

// The browser's list refilled from the first extended search's result (the Sun with any aspect to
// any point, 7,000 / 36,000 charts at 10,000 / 50,000), as when the search window closes: each
// chart's row looked up by its id, the lines sorted and drawn. The search itself is not timed.
static void BM_BrowserNachErsterSuche(benchmark::State& state) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("no widget application");
        return;
    }
    erste_Nutzung(state, browser_zeigen, [] {
        morvalen::suche::Kriterien k;
        k.aspPlanet1 = 1;
        Suchergebnis = std::make_unique<clVektorID>();
        morvalen::suche::Suchen(k, *Suchergebnis);
    });
}

namespace {
// Charts 10,000 and 50,000; file kept in the operating system's cache (0) or dropped (1).
void ersteNutzungsfaelle(benchmark::internal::Benchmark* b) {
    b->ArgNames({"charts", "cold"});
    for (int n : {10000, 50000})
        for (int kalt : {0, 1}) b->Args({n, kalt});
    b->UseManualTime()
        ->Iterations(1)
        ->Repetitions(7)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}
}  // namespace

BENCHMARK(BM_ErsteBrowseroeffnung)->Apply(ersteNutzungsfaelle);
BENCHMARK(BM_ErsteBrowseroeffnungVomMenue)->Apply(ersteNutzungsfaelle);
BENCHMARK(BM_ErsteSucheAspektVonSonne)->Apply(ersteNutzungsfaelle);
BENCHMARK(BM_BrowserNachErsterSuche)->Apply(ersteNutzungsfaelle);
