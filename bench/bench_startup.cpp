// From the start of the main window's load step to the window shown: with the databases already
// in the data folder (every later start), and with the first-run copy of the shipped databases.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include "dbcore/Db.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/plain/MsgBox.h"
#include "shell/Morvalen_Main.h"
#include "shell/Notizen.h"

namespace {

// The main window needs a widget application. It is made before the other benchmark files make
// a GUI or core application at their static initialisation (they use the one that exists).
struct WidgetApp {
    WidgetApp() {
        static int argc = 1;
        static char name[] = "morvalen_bench";
        static char* argv[] = {name, nullptr};
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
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
