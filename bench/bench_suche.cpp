// The extended search by an aspect over a database of stored radix charts, each with its
// positions, cusps and some thirty aspect rows: the query, and the test of every candidate
// against the orbs and the layer of its kind. And the search by a long keyword list over charts
// with three keywords each. And what a check of the whole file at the start would cost.
#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QTemporaryDir>

#include "BenchHilfen.h"
#include "database/Erweiterte_Suche.h"
#include "dbcore/Db.h"
#include "dbcore/clVektorID.h"
#include "horoscope/clHoroskop.h"

namespace {

namespace db = morvalen::db;

struct Bestand {
    QTemporaryDir dir;
    bool ok = false;
    // With `nurWorte`, the charts hold their keywords alone (no positions, cusps or aspects).
    explicit Bestand(int n, bool nurWorte = false) {
        ok = morvalen::bench::Kopie_oeffnen(dir.path(), db::DB_Horoskop, QStringLiteral("HOROS2.db"));
        if (!ok) return;
        QString datei;
        {
            QSqlDatabase h = db::handle(db::DB_Horoskop);
            db::Transaction t(h);
            QSqlQuery person(h), wort(h);
            morvalen::bench::Kartenschreiber karten(h);
            wort.prepare(QStringLiteral("INSERT INTO \"Suchwörter\" (Person_ID, Suchwort) VALUES (?, ?)"));
            person.prepare(QStringLiteral("INSERT INTO Person (id, Typ_ID, Name, Ordner_ID) VALUES (?, 1, ?, 1)"));
            unsigned x = 4711;
            auto zufall = [&x](unsigned m) {
                x = x * 1103515245u + 12345u;
                return (x >> 8) % m;
            };
            for (int i = 1; i <= n; ++i) {
                person.addBindValue(i);
                person.addBindValue(QStringLiteral("Person %1").arg(i));
                person.exec();
                if (nurWorte) {
                    // Three of 5,000 keywords, one of them with a capital and an umlaut.
                    for (int w = 0; w < 3; ++w) {
                        wort.addBindValue(i);
                        wort.addBindValue(w == 0 ? QStringLiteral("Übung %1").arg(zufall(5000))
                                                 : QStringLiteral("stichwort %1").arg(zufall(5000)));
                        wort.exec();
                    }
                    continue;
                }
                karten.Schreibe(i, zufall);
            }
            ok = t.commit();
            datei = h.databaseName();
        }
        // Opened again, as the program opens a database of that size at its start.
        ok = ok && db::open(db::DB_Horoskop, datei);
    }
    ~Bestand() {
        morvalen::bench::Kataloge_entladen();
        Reset_Horoskop_akt();
        db::closeAll();
    }
};

void suche(benchmark::State& state, const morvalen::suche::Kriterien& k, bool nurWorte = false) {
    Bestand b(static_cast<int>(state.range(0)), nurWorte);
    if (!b.ok) {
        state.SkipWithError("no database copy");
        return;
    }
    // One search first: it reads the file into the page cache, once in the program's run. Left
    // in the loop it would count once per run of the loop, a share that shrinks with the number
    // of iterations, which the benchmark library picks by size.
    clVektorID ergebnis;
    morvalen::suche::Suchen(k, ergebnis);
    for (auto _ : state) {
        morvalen::suche::Suchen(k, ergebnis);
        benchmark::DoNotOptimize(ergebnis.ItemCount());
    }
    state.counters["gefunden"] = ergebnis.ItemCount();
}

}  // namespace

// Sun with any aspect to any point: every candidate's cells are tried point by point.
static void BM_SucheAspektVonSonne(benchmark::State& state) {
    morvalen::suche::Kriterien k;
    k.aspPlanet1 = 1;
    suche(state, k);
}
BENCHMARK(BM_SucheAspektVonSonne)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Sun square Moon.
static void BM_SucheSonneQuadratMond(benchmark::State& state) {
    morvalen::suche::Kriterien k;
    k.aspPlanet1 = 1;
    k.aspekt = 4;
    k.aspPlanet2 = 2;
    suche(state, k);
}
BENCHMARK(BM_SucheSonneQuadratMond)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// A keyword list of range(1) items, as one pastes it: "Stichwort k" for every third k (found in
// either case), every seventh an umlaut word; with range(2) = 1, one item in ten ends with "*".
static void BM_SucheSchluesselwoerter(benchmark::State& state) {
    QStringList items;
    for (int i = 0; i < state.range(1); ++i) {
        QString item = i % 7 == 0 ? QStringLiteral("übung %1").arg(i * 3 % 6000)
                                  : QStringLiteral("Stichwort %1").arg(i * 3 % 6000);
        if (state.range(2) == 1 && i % 10 == 0) item += QLatin1Char('*');
        items << item;
    }
    morvalen::suche::Kriterien k;
    k.schluesselwoerter = items.join(QStringLiteral(", "));
    suche(state, k, true);
}
BENCHMARK(BM_SucheSchluesselwoerter)
    ->Args({50000, 1000, 0})
    ->Args({50000, 20000, 0})
    ->Args({50000, 1000, 1})
    ->Unit(benchmark::kMillisecond);

// What a check of the horoscope file's indexes at every start would cost, on a file of range(0)
// stored charts: PRAGMA quick_check (every page and index tree of the file, without comparing the
// index entries with their rows) for range(1) = 0, integrity_check (with that comparison) for 1;
// range(2) = 1 drops the file from the system's cache before each check, as at the first start
// after the machine's.
static void BM_StartPruefungHoroskopdatei(benchmark::State& state) {
    Bestand b(static_cast<int>(state.range(0)));
    if (!b.ok) {
        state.SkipWithError("no database copy");
        return;
    }
    const QString datei = db::handle(db::DB_Horoskop).databaseName();
    const QString pragma =
        state.range(1) == 0 ? QStringLiteral("PRAGMA quick_check") : QStringLiteral("PRAGMA integrity_check");
    const bool kalt = state.range(2) == 1;
    QString ergebnis;
    for (auto _ : state) {
        if (kalt) {
            state.PauseTiming();
            db::close(db::DB_Horoskop);
            morvalen::bench::Aus_dem_Cache(datei);
            db::open(db::DB_Horoskop, datei);
            state.ResumeTiming();
        }
        QSqlQuery q(db::handle(db::DB_Horoskop));
        q.exec(pragma);
        ergebnis = q.next() ? q.value(0).toString() : QString();
    }
    if (ergebnis != QLatin1String("ok")) state.SkipWithError("the check found the file damaged");
}
BENCHMARK(BM_StartPruefungHoroskopdatei)
    ->Args({50000, 0, 0})
    ->Args({50000, 0, 1})
    ->Args({50000, 1, 0})
    ->Args({50000, 1, 1})
    ->Unit(benchmark::kMillisecond);
