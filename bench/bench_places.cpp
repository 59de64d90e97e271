// Place lookups over the shipped places database: a full name and a three-letter prefix, as the
// entry dialogs and the place chooser ask them.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "dbcore/DBService2_Orte.h"
#include "dbcore/Db.h"

namespace {

// A private copy of the shipped ORTE2.db, open as DB_Orte while a place benchmark runs: each
// benchmark opens its own, so that the suite runs in any order (other benchmarks close every
// connection when they end).
struct Orte {
    QTemporaryDir dir;
    bool ok = false;
    Orte() {
        static int argc = 1;
        static char name[] = "morvalen_bench";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
        const QString copy = dir.path() + QStringLiteral("/ORTE2.db");
        ok = QFile::copy(QStringLiteral(MORVALEN_BUILD_SHARE "/data/ORTE2.db"), copy) &&
             QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner) &&
             morvalen::db::open(morvalen::db::DB_Orte, copy);
    }
    ~Orte() { morvalen::db::close(morvalen::db::DB_Orte); }
};

void findOrt(benchmark::State& state, const QString& pattern) {
    const Orte orte;
    if (!orte.ok) {
        state.SkipWithError("ORTE2.db not available");
        return;
    }
    qint16 result = 0;
    for (auto _ : state) {
        Ort_Daten od;
        od.Ort = pattern;
        result = DBService2::Find_Ort(od);
        benchmark::DoNotOptimize(od.Ort_ID);
    }
    if (result == 0) state.SkipWithError("no place found");
}

void BM_FindOrt_FullName(benchmark::State& state) { findOrt(state, QStringLiteral("München")); }
BENCHMARK(BM_FindOrt_FullName)->Unit(benchmark::kMicrosecond);

void BM_FindOrt_Prefix3(benchmark::State& state) { findOrt(state, QStringLiteral("Sal*")); }
BENCHMARK(BM_FindOrt_Prefix3)->Unit(benchmark::kMicrosecond);

// The place chooser's search in all countries: "*" + text + "*" cannot use the name index.
void BM_FillListOrte_Contains(benchmark::State& state) {
    const Orte orte;
    if (!orte.ok) {
        state.SkipWithError("ORTE2.db not available");
        return;
    }
    struct Target : morvalen::platform::ComboTarget {
        int n = 0, cur = -1;
        void clear() override { n = 0; }
        void addItem(const QString&, qint64) override { ++n; }
        int count() const override { return n; }
        QString itemText(int) const override { return {}; }
        qint64 itemData(int) const override { return 0; }
        int currentIndex() const override { return cur; }
        void setCurrentIndex(int i) override { cur = i; }
    } list;
    for (auto _ : state) {
        DBService2::Fill_ListOrte(list, 0, QStringLiteral("*wien*"), QStringLiteral("Wien"));
        benchmark::DoNotOptimize(list.n);
    }
}
BENCHMARK(BM_FillListOrte_Contains)->Unit(benchmark::kMillisecond);

}  // namespace
