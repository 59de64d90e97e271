// An empty QMainWindow, shown maximized like the program's main window. On its first expose it
// writes the monotonic clock in nanoseconds and its peak resident memory in KiB to stdout, in the
// form the program writes under MORVALEN_STARTMESSUNG, and ends.
#include <QApplication>
#include <QMainWindow>
#include <QWindow>
#include <cstdio>
#include <ctime>

namespace {

class Messung : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* event) override {
        if (event->type() == QEvent::Expose && !gemeldet_) {
            auto* fenster = qobject_cast<QWindow*>(obj);
            if (fenster && fenster->isExposed()) {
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

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Messung messung;
    app.installEventFilter(&messung);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Qt"));
    w.showMaximized();
    return QApplication::exec();
}
