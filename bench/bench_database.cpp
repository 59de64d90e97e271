// Database layer: a common-parameter read after the first load (the catalogues read the
// language at every name lookup, so it must come from memory), and the case-insensitive LIKE
// over the places table as the place chooser runs it ("*text*").
#include <benchmark/benchmark.h>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "BenchHilfen.h"
#include "config/clCParameter.h"
#include "dbcore/Db.h"

using namespace morvalen;

namespace {

// A private copy of a shipped database, opened under the given connection name.
struct OpenCopy {
    QTemporaryDir dir;
    bool ok = false;
    OpenCopy(const QString& connection, const QString& file) {
        ok = bench::Kopie_oeffnen(dir.path(), connection, file);
    }
};

void BM_ParameterRead(benchmark::State& state) {
    OpenCopy horos(db::DB_Horoskop, db::HorosFile);
    if (!horos.ok) {
        state.SkipWithError("HOROS2.db not available");
        return;
    }
    Config_Parameter.Unload();
    Config_Parameter.PSingle(Par_Sprache);  // the one load of the run
    for (auto _ : state) benchmark::DoNotOptimize(Config_Parameter.PSingle(Par_Sprache));
    Config_Parameter.Unload();
    db::close(db::DB_Horoskop);
}
BENCHMARK(BM_ParameterRead);

void BM_LikePlacesContaining(benchmark::State& state) {
    OpenCopy orte(db::DB_Orte, db::OrteFile);
    if (!orte.ok) {
        state.SkipWithError("ORTE2.db not available");
        return;
    }
    const db::LikePattern p = db::likeFromUserPattern(QStringLiteral("*wien*"));
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q(db::handle(db::DB_Orte));
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT ID FROM Ort WHERE Name LIKE ? ESCAPE ?"));
        q.addBindValue(p.pattern);
        q.addBindValue(QString(p.escape));
        q.exec();
        rows = 0;
        while (q.next()) ++rows;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["found"] = rows;
    db::close(db::DB_Orte);
}
BENCHMARK(BM_LikePlacesContaining)->Unit(benchmark::kMillisecond);

}  // namespace
