#pragma once
// The whole-process start-up measure (bench/bench_startup.cpp), shared by the program and the
// bare Qt window it is measured against: installed on the application, it writes the monotonic
// clock in nanoseconds and the process's peak resident memory in KiB to stdout the moment the
// window of the given object name (any window when empty) is first exposed on the screen, and
// ends the program.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QWindow>
#include <cstdio>
#include <ctime>

namespace morvalen::platform {

class Startmessung : public QObject {
public:
    explicit Startmessung(QString fenstername = QString()) : fenstername_(std::move(fenstername)) {}

    bool eventFilter(QObject* obj, QEvent* event) override {
        if (event->type() != QEvent::Expose || gemeldet_) return false;
        auto* fenster = qobject_cast<QWindow*>(obj);
        if (!fenster || !fenster->isExposed() || (!fenstername_.isEmpty() && fenster->objectName() != fenstername_))
            return false;
        gemeldet_ = true;
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        // The peak of this program's own memory: VmHWM begins anew at exec, unlike the peak
        // getrusage gives, which keeps the starting process's.
        long vmhwm = 0;
        if (FILE* f = std::fopen("/proc/self/status", "r")) {
            char zeile[256];
            while (std::fgets(zeile, sizeof zeile, f))
                if (std::sscanf(zeile, "VmHWM: %ld", &vmhwm) == 1) break;
            std::fclose(f);
        }
        std::printf("%lld %ld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec, vmhwm);
        std::fflush(stdout);
        // The windows close as when the user ends the program, so that the next measured start
        // finds the data folder as a normal end leaves it (no lock file to take over).
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] {
                QApplication::closeAllWindows();
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QString fenstername_;
    bool gemeldet_ = false;
};

}  // namespace morvalen::platform
