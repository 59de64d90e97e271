#pragma once
// The processor time this process has used, in milliseconds, read like a QElapsedTimer: what a
// piece of work costs, which the load of other processes on the machine does not stretch as it
// stretches the time on the clock. For bounds of tests whose fault is a loop that does not end or
// a long stretch of work without a heartbeat; a run of tests side by side must not turn them red.
#include <QtGlobal>
#include <ctime>

namespace morvalen::testing {

class Rechenzeit {
public:
    Rechenzeit() : beginn_(jetzt()) {}
    void start() { beginn_ = jetzt(); }
    // The time since the start or the last restart; starts again.
    qint64 restart() {
        const qint64 t = jetzt();
        const qint64 vergangen = t - beginn_;
        beginn_ = t;
        return vergangen;
    }
    qint64 elapsed() const { return jetzt() - beginn_; }

private:
    static qint64 jetzt() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<qint64>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
    }
    qint64 beginn_;
};

}  // namespace morvalen::testing
