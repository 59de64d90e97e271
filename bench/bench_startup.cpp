// From the start of the main window's load step to the window shown: with the databases already
// in the data folder (every later start), and with the first-run copy of the shipped databases.
// And the whole process: from starting the program to its main window on the screen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "dbcore/Db.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/plain/MsgBox.h"
#include "shell/Morvalen_Main.h"
#include "shell/Notizen.h"

namespace {

// Whether whoever started the benchmarks chose a platform; the benchmarks themselves run
// offscreen otherwise. Read before the line below sets it.
bool g_plattformGewaehlt = false;

// The main window needs a widget application. It is made before the other benchmark files make
// a GUI or core application at their static initialisation (they use the one that exists).
struct WidgetApp {
    WidgetApp() {
        static int argc = 1;
        static char name[] = "morvalen_bench";
        static char* argv[] = {name, nullptr};
        g_plattformGewaehlt = std::getenv("QT_QPA_PLATFORM") != nullptr;
        if (!g_plattformGewaehlt) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (!QCoreApplication::instance()) new QApplication(argc, argv);
    }
};
[[maybe_unused]] WidgetApp kWidgetApp __attribute__((init_priority(200)));

// A message during the start-up means it failed; the benchmark reports it.
class Stumm : public morvalen::platform::MessageService {
public:
    int show(const std::string& text, const std::string&, int) override {
        last = text;
        return morvalen::platform::vbOK;
    }
    std::string last;
};

struct Umgebung {
    QTemporaryDir dir;
    QString data;
    Stumm meldungen;
    Umgebung() {
        data = dir.path() + QStringLiteral("/data/");
        QDir().mkpath(data);
        morvalen::platform::Paths::setProgramFolder(QStringLiteral(MORVALEN_BUILD_SHARE "/"));
        morvalen::platform::SettingsStore::useFile(dir.path() + QStringLiteral("/settings.ini"));
        morvalen::platform::SettingsStore::set(QStringLiteral("data"), QStringLiteral("database_path"), data);
        morvalen::platform::setMessageService(&meldungen);
        morvalen::shell::Set_Dateioeffner([](const QUrl&) { return true; });
    }
    ~Umgebung() {
        morvalen::platform::setMessageService(nullptr);
        morvalen::platform::SettingsStore::useFile(QString());
        morvalen::platform::Paths::setProgramFolder(QString());
    }
    void loescheDatenbanken() {
        for (const QString& f : {morvalen::db::EpheFile, morvalen::db::OrteFile, morvalen::db::HorosFile})
            QFile::remove(data + f);
    }
};

void starte(benchmark::State& state, bool ersterStart) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("no widget application");
        return;
    }
    Umgebung u;
    if (!ersterStart) {
        // The first start of this data folder copies the databases: not part of this measure.
        morvalen::shell::Morvalen_Main erster;
        if (!erster.MDIForm_Load()) {
            state.SkipWithError(u.meldungen.last.c_str());
            return;
        }
        erster.MDIForm_Unload();
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (ersterStart) u.loescheDatenbanken();
        state.ResumeTiming();

        auto main = std::make_unique<morvalen::shell::Morvalen_Main>();
        if (!main->MDIForm_Load()) {
            state.SkipWithError(u.meldungen.last.c_str());
            return;
        }
        main->showMaximized();
        QApplication::processEvents();

        state.PauseTiming();
        main->close();
        main.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

}  // namespace

static void BM_StartupToMainWindow(benchmark::State& state) { starte(state, false); }
BENCHMARK(BM_StartupToMainWindow)->Unit(benchmark::kMillisecond);

static void BM_StartupWithFirstRunCopy(benchmark::State& state) { starte(state, true); }
BENCHMARK(BM_StartupWithFirstRunCopy)->Unit(benchmark::kMillisecond);

namespace {

// The start screen waits this long before it begins the main window's load step (the precise
// timer of A_Startform::Form_Load); the whole-process measure leaves it out. Drawing the start
// screen falls into that second and is not counted; work that makes the timer fire late is.
constexpr double kStartbild_s = 1.0;

long long monotonNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

}  // namespace

namespace {

struct Prozessstart {
    double sekunden = 0;     // from the start of the process to its window exposed
    double speicher_MB = 0;  // peak resident memory then
};

// Starts `programm` with `env` and reads the moment and the memory it reports at its first
// expose. False when it did not report or failed.
bool starte_Prozess(const QString& programm, const QProcessEnvironment& env, Prozessstart& ergebnis,
                    const QStringList& argumente = {}) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    const long long start = monotonNs();
    p.start(programm, argumente);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    const QList<QByteArray> felder = p.readAllStandardOutput().trimmed().split('\n').last().split(' ');
    bool ok = false, okSpeicher = false;
    const long long gezeigt = felder.value(0).toLongLong(&ok);
    const double kib = felder.value(1).toDouble(&okSpeicher);
    if (!ok || !okSpeicher || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return false;
    ergebnis.sekunden = (gezeigt - start) / 1e9;
    ergebnis.speicher_MB = kib / 1024.0;
    return true;
}

double median_von(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    if (n == 0) return 0;
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

// The program as a user starts it, in a home of its own, with the databases already in its data
// folder: from the start of the process (loading, the application, the start screen) to its main
// window exposed on the screen, less the start screen's second. The program tells the moment on
// the monotonic clock (MORVALEN_STARTMESSUNG) and ends. It runs on the screen of the desktop
// (DISPLAY or WAYLAND_DISPLAY, e.g. under xvfb-run) unless a platform was chosen for the
// benchmarks.
//
// Against it, in turn with each start so that all meet the same load, a bare Qt main window
// (bench/qt-leerfenster) started the same way, and the same window with a menu bar and a line of
// text ("--text"), which shows what the first use of the fonts costs any program with words on
// its window: the counters give the least, median and greatest of the program's starts, the
// medians of the two bare windows' and the ratios of the medians of time and peak memory.
static void BM_StartupWholeProcess(benchmark::State& state) {
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const QString pfad = dir.path() + QLatin1Char('/') + QString::fromLatin1(var);
        QDir().mkpath(pfad);
        env.insert(QString::fromLatin1(var), pfad);
    }
    if (!g_plattformGewaehlt) {
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("WAYLAND_DISPLAY"))) {
            state.SkipWithError("no screen: run under a display (DISPLAY), e.g. with xvfb-run");
            return;
        }
    }
    env.insert(QStringLiteral("MORVALEN_STARTMESSUNG"), QStringLiteral("1"));
    const QString programm = QStringLiteral(MORVALEN_PROGRAM);
    const QString leer = QStringLiteral(MORVALEN_QT_LEERFENSTER);
    const QStringList mitText{QStringLiteral("--text")};
    Prozessstart m, q, t;
    // The first start copies the shipped databases into the data folder: not part of the measure.
    if (!starte_Prozess(programm, env, m) || !starte_Prozess(leer, env, q) || !starte_Prozess(leer, env, t, mitText)) {
        state.SkipWithError("the program or the bare Qt window did not show its main window");
        return;
    }
    std::vector<double> zeiten, speicher, qtZeiten, qtSpeicher, textZeiten, textSpeicher;
    for (auto _ : state) {
        if (!starte_Prozess(programm, env, m) || !starte_Prozess(leer, env, q) ||
            !starte_Prozess(leer, env, t, mitText)) {
            state.SkipWithError("the program or the bare Qt window did not show its main window");
            return;
        }
        const double s = m.sekunden - kStartbild_s;
        state.SetIterationTime(s);
        zeiten.push_back(s);
        speicher.push_back(m.speicher_MB);
        qtZeiten.push_back(q.sekunden);
        qtSpeicher.push_back(q.speicher_MB);
        textZeiten.push_back(t.sekunden);
        textSpeicher.push_back(t.speicher_MB);
    }
    const double median = median_von(zeiten), qtMedian = median_von(qtZeiten);
    state.counters["min_ms"] = *std::min_element(zeiten.begin(), zeiten.end()) * 1e3;
    state.counters["median_ms"] = median * 1e3;
    state.counters["max_ms"] = *std::max_element(zeiten.begin(), zeiten.end()) * 1e3;
    state.counters["qt_median_ms"] = qtMedian * 1e3;
    state.counters["vs_qt"] = qtMedian > 0 ? median / qtMedian : 0;
    state.counters["MB"] = median_von(speicher);
    state.counters["qt_MB"] = median_von(qtSpeicher);
    state.counters["MB_vs_qt"] = median_von(qtSpeicher) > 0 ? median_von(speicher) / median_von(qtSpeicher) : 0;
    const double textMedian = median_von(textZeiten);
    state.counters["qt_text_median_ms"] = textMedian * 1e3;
    state.counters["vs_qt_text"] = textMedian > 0 ? median / textMedian : 0;
    state.counters["qt_text_MB"] = median_von(textSpeicher);
    state.counters["MB_vs_qt_text"] =
        median_von(textSpeicher) > 0 ? median_von(speicher) / median_von(textSpeicher) : 0;
}
BENCHMARK(BM_StartupWholeProcess)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
