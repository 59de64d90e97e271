// Storing and loading charts: saving one computed radix again (all its rows replaced in one
// transaction), loading it into a fresh object (Person row, place, references, points, houses,
// aspects, distribution), and loading by id from databases of 100 and 10,000 stored charts, which
// must take the same time (every statement finds the chart's rows by an index).
#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <random>

#include "BenchHilfen.h"
#include "dbcore/Db.h"
#include "dbcore/HoroskopTabellen.h"
#include "horoscope/clHoroskop.h"

using namespace morvalen;

namespace {

// Copies of the three shipped databases, opened for the run, and one computed radix in Wien
// stored in it (Horoskop_akt).
class Ablage {
public:
    bool ok = false;
    long radix = 0;
    Ablage() {
        if (!bench::Kopie_oeffnen(dir_.path(), db::DB_Horoskop, db::HorosFile) ||
            !bench::Kopie_oeffnen(dir_.path(), db::DB_Orte, db::OrteFile) ||
            !bench::Kopie_oeffnen(dir_.path(), db::DB_Ephe, db::EpheFile))
            return;
        bench::Programm_Datenordner(dir_.path());
        Reset_Horoskop_akt();
        clHoroskop& h = Horoskop_akt;
        h.Typ_ID(1);
        h.New_Horoskop();
        h.Name(QStringLiteral("Benchmark"));
        h.Tag(17);
        h.Monat(5);
        h.Jahr(1990);
        h.zeit(QTime(14, 35));
        h.Sommerzeit(1);
        h.Ort_ID(1589);
        h.Ort(QStringLiteral("Wien"));
        h.Land(QStringLiteral("Österreich"));
        h.Haeusersystem_ID(1);
        h.Ordner_ID(1);
        h.Rechne_Horoskop(true);
        radix = h.id();
        ok = radix > 0;
    }
    ~Ablage() {
        Reset_Horoskop_akt();
        bench::Programm_Datenordner_verlassen();
        bench::Kataloge_entladen();
        db::closeAll();
    }

    // Copies of the stored radix, rows and all, until `anzahl` charts are stored.
    bool fuellen(int anzahl) {
        const QSqlDatabase h = db::handle(db::DB_Horoskop);
        try {
            db::Savepoint sp(h, QStringLiteral("fuellen"));
            const QVariant quelle(static_cast<qlonglong>(radix));
            for (int i = 1; i < anzahl; ++i) {
                QSqlQuery p = db::execBound(h,
                                            QStringLiteral("INSERT INTO Person (Typ_ID, Name, Tag, Monat, Jahr, zeit, "
                                                           "Sommerzeit, Alt_Zeitzone, Ort_ID, Ort_Name, Ort_Land, "
                                                           "Ordner_ID) SELECT Typ_ID, Name || ?, Tag, Monat, Jahr, "
                                                           "zeit, Sommerzeit, Alt_Zeitzone, Ort_ID, Ort_Name, "
                                                           "Ort_Land, Ordner_ID FROM Person WHERE id = ?"),
                                            {QString::number(i), quelle});
                const QVariant neu = p.lastInsertId();
                for (const char* sql :
                     {"INSERT INTO Planet SELECT ?, Planet_ID, Länge, Speed, Haus FROM Planet WHERE Person_ID = ?",
                      "INSERT INTO Häuser SELECT ?, Häusersystem_ID, H_1, H_2, H_3, H_10, H_11, H_12 FROM Häuser "
                      "WHERE Person_ID = ?",
                      "INSERT INTO Aspekt SELECT RefNo, ?, Planet1_ID, Planet2_ID, Aspekt_ID, Orbis, Applikativ "
                      "FROM Aspekt WHERE Person_ID = ?",
                      "INSERT INTO Verteilung SELECT ?, Verteilung_Typ_ID, Feuer, Erde, Luft, Wasser, Kardinal, Fix, "
                      "Veränderlich, Yang, Yin, Quadrant_1, Quadrant_2, Quadrant_3, Quadrant_4 FROM Verteilung "
                      "WHERE Person_ID = ?"})
                    db::execBound(h, QString::fromUtf8(sql), {neu, quelle});
            }
            sp.release();
        } catch (const db::DbError&) {
            return false;
        }
        QSqlQuery q(h);
        return q.exec(QStringLiteral("SELECT count(*) FROM Person")) && q.next() && q.value(0).toInt() == anzahl;
    }

private:
    QTemporaryDir dir_;
};

void BM_SaveRadix(benchmark::State& state) {
    Ablage ablage;
    if (!ablage.ok) {
        state.SkipWithError("shipped databases not available");
        return;
    }
    for (auto _ : state) {
        Horoskop_akt.Write_Horoskop();
        benchmark::DoNotOptimize(Horoskop_akt.id());
    }
}
BENCHMARK(BM_SaveRadix)->Unit(benchmark::kMicrosecond);

void BM_LoadRadix(benchmark::State& state) {
    Ablage ablage;
    if (!ablage.ok) {
        state.SkipWithError("shipped databases not available");
        return;
    }
    for (auto _ : state) {
        clHoroskop h;
        h.Load_Horoskop(ablage.radix);
        benchmark::DoNotOptimize(h.Planet_Laenge(1));
    }
}
BENCHMARK(BM_LoadRadix)->Unit(benchmark::kMicrosecond);

// One chart by id among state.range(0) stored charts, a different one on each iteration.
void BM_LoadById(benchmark::State& state) {
    Ablage ablage;
    const int anzahl = static_cast<int>(state.range(0));
    if (!ablage.ok || !ablage.fuellen(anzahl)) {
        state.SkipWithError("could not store the charts");
        return;
    }
    std::mt19937 zufall(42);
    std::uniform_int_distribution<long> ids(ablage.radix, ablage.radix + anzahl - 1);
    clHoroskop h;
    for (auto _ : state) {
        h.Load_Horoskop(ids(zufall));
        benchmark::DoNotOptimize(h.Planet_Laenge(1));
    }
    state.counters["charts"] = anzahl;
}
BENCHMARK(BM_LoadById)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
