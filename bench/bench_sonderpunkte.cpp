// Special points and house cusps as one chart computation asks for them: Chiron from the shipped
// ephemeris table (twice per chart: at JD and JD + 1), the node and Lilith of one date, and the
// six computed cusps of each house system.
#include <benchmark/benchmark.h>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include "astro/Haeuser.h"
#include "astro/Sonderpunkte.h"
#include "dbcore/Db.h"
#include "horoscope/SonderpunktQuellen.h"

using namespace morvalen;

namespace {

void BM_ChironLookup(benchmark::State& state) {
    QTemporaryDir dir;
    const QString target = dir.path() + QStringLiteral("/EP1.db");
    if (!QFile::copy(QStringLiteral(MORVALEN_BUILD_SHARE "/data/EP1.db"), target) ||
        !QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner) || !db::open(db::DB_Ephe, target)) {
        state.SkipWithError("EP1.db not available");
        return;
    }
    // Every lookup inside the table, however many iterations run: the dates step through it and
    // begin again at its start.
    double erstes = 0, letztes = 0;
    {
        QSqlQuery q(db::handle(db::DB_Ephe));
        if (!q.exec(QStringLiteral("SELECT min(JD), max(JD) FROM Chiron")) || !q.next()) {
            state.SkipWithError("table Chiron not readable");
            db::close(db::DB_Ephe);
            return;
        }
        erstes = q.value(0).toDouble();
        letztes = q.value(1).toDouble();
    }
    astro::Install_Sonderpunkt_Quellen();
    double jd = erstes + 0.3, L, R, B;
    long ausserhalb = 0;
    for (auto _ : state) {
        MVMOD2::Calc_Chiron(jd, L, R, B);
        benchmark::DoNotOptimize(L);
        ausserhalb += L == 999.0;
        jd += 0.7;  // a new date each time, as the time graphics step
        if (jd >= letztes) jd = erstes + (jd - letztes);
    }
    if (ausserhalb > 0) state.SkipWithError("a lookup fell outside the table");
    MVMOD2::Set_Chiron_Quelle(nullptr);
    db::close(db::DB_Ephe);
}
BENCHMARK(BM_ChironLookup);

void BM_NodeAndLilith(benchmark::State& state) {
    MVMOD2::Init_Bahnelemente();
    double jd = 2446000.3, L, R, B, S;
    for (auto _ : state) {
        MVMOD2::Calc_Mondknoten(jd, L, R, B, S);
        MVMOD2::Calc_Lilith(jd, L, R, B, S);
        benchmark::DoNotOptimize(L);
        jd += 0.7;
    }
}
BENCHMARK(BM_NodeAndLilith);

void BM_CuspsPlacidus(benchmark::State& state) {
    double ramc = 0.3, s = 0;
    for (auto _ : state) {
        s += PLACIDUSM::Calc_MC(ramc) + PLACIDUSM::Calc_Aszendent(ramc, 48.2) +
             PLACIDUSM::Haus_Placidus_11(ramc, 48.2) + PLACIDUSM::Haus_Placidus_12(ramc, 48.2) +
             PLACIDUSM::Haus_Placidus_2(ramc, 48.2) + PLACIDUSM::Haus_Placidus_3(ramc, 48.2);
        benchmark::DoNotOptimize(s);
        ramc = ramc > 359 ? 0.3 : ramc + 1.1;
    }
}
BENCHMARK(BM_CuspsPlacidus);

void BM_CuspsKoch(benchmark::State& state) {
    double ramc = 0.3, s = 0;
    for (auto _ : state) {
        for (int n : {10, 1, 11, 12, 2, 3}) s += PLACIDUSM::Haus_Koch(1.0, ramc, n, 48.2);
        benchmark::DoNotOptimize(s);
        ramc = ramc > 359 ? 0.3 : ramc + 1.1;
    }
}
BENCHMARK(BM_CuspsKoch);

}  // namespace
