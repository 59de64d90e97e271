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
#include <cstdlib>
#include <ctime>
#include <memory>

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

// The program as a user starts it, in a home of its own, with the databases already in its data
// folder: from the start of the process (loading, the application, the start screen) to its main
// window exposed on the screen, less the start screen's second. The program tells the moment on
// the monotonic clock (MORVALEN_STARTMESSUNG) and ends. It runs on the screen of the desktop
// (DISPLAY or WAYLAND_DISPLAY, e.g. under xvfb-run) unless a platform was chosen for the
// benchmarks.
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
    auto lauf = [&](double& sekunden) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setStandardInputFile(QProcess::nullDevice());
        const long long start = monotonNs();
        p.start(QStringLiteral(MORVALEN_PROGRAM), {});
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return false;
        }
        bool ok = false;
        const long long gezeigt = p.readAllStandardOutput().trimmed().split('\n').last().toLongLong(&ok);
        if (!ok || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return false;
        sekunden = (gezeigt - start) / 1e9 - kStartbild_s;
        return true;
    };
    double sekunden = 0;
    // The first start copies the shipped databases into the data folder: not part of the measure.
    if (!lauf(sekunden)) {
        state.SkipWithError("the program did not show its main window");
        return;
    }
    for (auto _ : state) {
        if (!lauf(sekunden)) {
            state.SkipWithError("the program did not show its main window");
            return;
        }
        state.SetIterationTime(sekunden);
    }
}
BENCHMARK(BM_StartupWholeProcess)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
