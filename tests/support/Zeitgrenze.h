#pragma once
// A guard for a test whose fault is a hang: a test run that never ends fails nothing and holds up
// every test after it.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace morvalen::testing {

// While it lives, a run longer than `sekunden` (far beyond what the work takes) ends the test
// binary with a message naming `was`, which fails the test.
class Zeitgrenze {
public:
    explicit Zeitgrenze(const char* was, int sekunden = 120)
        : faden_([this, was, sekunden] {
              std::unique_lock<std::mutex> l(m_);
              if (!cv_.wait_for(l, std::chrono::seconds(sekunden), [this] { return fertig_; })) {
                  std::fprintf(stderr, "%s has not ended after %d s\n", was, sekunden);
                  std::fflush(stderr);
                  std::_Exit(1);
              }
          }) {}
    ~Zeitgrenze() {
        {
            const std::lock_guard<std::mutex> l(m_);
            fertig_ = true;
        }
        cv_.notify_one();
        faden_.join();
    }
    Zeitgrenze(const Zeitgrenze&) = delete;
    Zeitgrenze& operator=(const Zeitgrenze&) = delete;

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool fertig_ = false;
    std::thread faden_;
};

}  // namespace morvalen::testing
