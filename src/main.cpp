#include <QApplication>
#include <QWindow>
#include <cstdio>
#include <ctime>
#include <exception>

#include "dbcore/Db.h"
#include "platform/Messages.h"
#include "platform/widgets/MessageBoxService.h"
#include "shell/A_Startform.h"

namespace {

// An unexpected failure inside an event handler (a database error nobody handled) ends the
// program with an error report instead of a crash; what was committed stays committed.
void fehlerbericht(const QString& text) {
    morvalen::platform::MsgBox(QStringLiteral("Morvalen wird wegen eines Fehlers beendet:\n%1\n\n"
                                              "Morvalen ends because of an error:\n%1")
                                   .arg(text),
                               morvalen::platform::vbOKOnly + morvalen::platform::vbCritical,
                               QStringLiteral("Morvalen"));
    QCoreApplication::exit(1);
}

class MorvalenApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const morvalen::db::DbError& e) {
            fehlerbericht(e.text());
        } catch (const std::exception& e) {
            fehlerbericht(QString::fromLocal8Bit(e.what()));
        }
        return false;
    }
};

// The whole-process start-up measure (bench/bench_startup.cpp): with MORVALEN_STARTMESSUNG set,
// the program writes the monotonic clock in nanoseconds and its peak resident memory in KiB to
// stdout the moment its main window is first exposed on the screen, and ends.
class Startmessung : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* event) override {
        if (event->type() == QEvent::Expose && !gemeldet_) {
            auto* fenster = qobject_cast<QWindow*>(obj);
            if (fenster && fenster->isExposed() && fenster->objectName() == QLatin1String("Morvalen_MainWindow")) {
                gemeldet_ = true;
                timespec t{};
                clock_gettime(CLOCK_MONOTONIC, &t);
                // The peak of this program's own memory: VmHWM begins anew at exec, unlike the
                // peak getrusage gives, which keeps the starting process's.
                long vmhwm = 0;
                if (FILE* f = std::fopen("/proc/self/status", "r")) {
                    char zeile[256];
                    while (std::fgets(zeile, sizeof zeile, f))
                        if (std::sscanf(zeile, "VmHWM: %ld", &vmhwm) == 1) break;
                    std::fclose(f);
                }
                std::printf("%lld %ld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec, vmhwm);
                std::fflush(stdout);
                QMetaObject::invokeMethod(
                    qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    bool gemeldet_ = false;
};

// Everything the program does once its application object exists, up to the end of the event
// loop (tests/shell runs it in-process with a message recorder of its own).
int runMorvalen() {
    QApplication::setApplicationName(QStringLiteral("morvalen"));
    QApplication::setOrganizationName(QStringLiteral("morvalen"));
    morvalen::platform::MessageBoxService messages;
    const bool eigeneMeldungen = morvalen::platform::messageService() == nullptr;
    if (eigeneMeldungen) morvalen::platform::setMessageService(&messages);

    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty()) args.removeFirst();
    int rc = 0;
    auto* start = new morvalen::shell::A_Startform;
    if (start->Form_Load(args.join(QLatin1Char(' ')))) {
        QObject::connect(start, &morvalen::shell::A_Startform::Start_fehlgeschlagen,
                         [](int code) { QCoreApplication::exit(code); });
        rc = QApplication::exec();
    } else {
        delete start;
    }
    if (eigeneMeldungen) morvalen::platform::setMessageService(nullptr);
    return rc;
}

}  // namespace

int main(int argc, char* argv[]) {
    MorvalenApplication app(argc, argv);
    Startmessung messung;
    if (qEnvironmentVariableIsSet("MORVALEN_STARTMESSUNG")) app.installEventFilter(&messung);
    return runMorvalen();
}
