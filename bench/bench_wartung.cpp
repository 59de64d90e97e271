// The database maintenance over a large horoscope database (50,000 stored charts with their
// points, houses and aspects): compaction, backup, and restore with its check of the backup.
// Every run works on input of its own, as the user meets it: a data folder copied afresh from
// one written at the start (never a file the run before has just compacted), an empty backup
// folder (never over the backup just made), and with `cold` the files dropped from the operating
// system's cache before the clock starts.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "BenchHilfen.h"
#include "database/Migration.h"
#include "database/Sicherung.h"
#include "database/Wartung.h"
#include "dbcore/Db.h"

namespace {

using namespace morvalen;

// A data folder with the shipped places and ephemeris databases and a horoscope database of n
// charts, each with 14 points, houses and 30 aspects; and an empty folder for a backup.
struct Datenordner {
    QTemporaryDir dir;
    QString data, sicherung;
    bool ok = false;
    explicit Datenordner(int n) {
        data = dir.path() + QStringLiteral("/data/");
        sicherung = dir.path() + QStringLiteral("/sicherung/");
        QDir().mkpath(data);
        QDir().mkpath(sicherung);
        for (const QString& f : {db::EpheFile, db::OrteFile, db::HorosFile}) {
            if (!QFile::copy(QStringLiteral(MORVALEN_BUILD_SHARE "/data/") + f, data + f)) return;
            QFile::setPermissions(data + f, QFile::ReadOwner | QFile::WriteOwner);
        }
        if (!db::open(db::DB_Horoskop, data + db::HorosFile) || !db::open(db::DB_Orte, data + db::OrteFile)) return;
        QSqlDatabase h = db::handle(db::DB_Horoskop);
        db::Transaction t(h);
        QSqlQuery person(h), planet(h), haus(h), aspekt(h);
        person.prepare(
            QStringLiteral("INSERT INTO Person (id, Typ_ID, Name, Tag, Monat, Jahr, zeit, Ordner_ID) "
                           "VALUES (?, 1, ?, 1, 2, 1990, '12:00:00', 1)"));
        planet.prepare(
            QStringLiteral("INSERT INTO Planet (Person_ID, Planet_ID, \"Länge\", Speed, Haus) VALUES (?, ?, ?, 1, ?)"));
        haus.prepare(QStringLiteral("INSERT INTO \"Häuser\" VALUES (?, 1, ?, ?, ?, ?, ?, ?)"));
        aspekt.prepare(
            QStringLiteral("INSERT INTO Aspekt (RefNo, Person_ID, Planet1_ID, Planet2_ID, Aspekt_ID, "
                           "Orbis) VALUES (0, ?, ?, ?, ?, ?)"));
        const int erste = 100000;
        for (int i = 0; i < n; ++i) {
            const int id = erste + i;
            person.addBindValue(id);
            person.addBindValue(QStringLiteral("Horoskop %1").arg(i));
            person.exec();
            for (int p = 1; p <= 14; ++p) {
                planet.addBindValue(id);
                planet.addBindValue(p);
                planet.addBindValue((i * 7 + p * 29) % 360 + 0.5);
                planet.addBindValue(1 + p % 12);
                planet.exec();
            }
            haus.addBindValue(id);
            for (int c = 0; c < 6; ++c) haus.addBindValue((i + c * 30) % 360 + 0.25);
            haus.exec();
            for (int a = 0; a < 30; ++a) {
                aspekt.addBindValue(id);
                aspekt.addBindValue(1 + a % 14);
                aspekt.addBindValue(1 + (a * 3 + 1) % 14);
                aspekt.addBindValue(1 + a % 5);
                aspekt.addBindValue((i + a) % 600);
                aspekt.exec();
            }
        }
        ok = t.commit();
    }
    ~Datenordner() { db::closeAll(); }
};

// The folder written once per run, and nothing open on it.
const Datenordner& Vorlage(int n) {
    static std::unique_ptr<Datenordner> vorlage;
    if (!vorlage) {
        vorlage = std::make_unique<Datenordner>(n);
        db::closeAll();
    }
    return *vorlage;
}

// A fresh copy of the template's data folder (and, with `mitSicherung`, a backup of it) under a
// new temporary folder, its databases opened as the program has them open.
struct Lauf {
    QTemporaryDir dir;
    QString data, sicherung;
    bool ok = false;
    Lauf(const Datenordner& v, bool mitSicherung, bool kalt) {
        data = dir.path() + QStringLiteral("/data/");
        sicherung = dir.path() + QStringLiteral("/sicherung/");
        QDir().mkpath(data);
        QDir().mkpath(sicherung);
        for (const QString& f : {db::EpheFile, db::OrteFile, db::HorosFile})
            if (!QFile::copy(v.data + f, data + f)) return;
        if (mitSicherung && !wartung::Sichere(data, sicherung).ok) return;
        if (kalt)
            for (const QString& f : {db::OrteFile, db::HorosFile}) {
                morvalen::bench::Aus_dem_Cache(data + f);
                morvalen::bench::Aus_dem_Cache(sicherung + f);
            }
        ok = db::open(db::DB_Horoskop, data + db::HorosFile) && db::open(db::DB_Orte, data + db::OrteFile);
    }
    ~Lauf() { db::closeAll(); }
};

// One maintenance step per iteration on fresh input, made ready by `vorbereiten` out of the
// timing; range(1) = 1: cold.
template <typename Schritt, typename Vorbereiten>
void wartung_messen(benchmark::State& state, bool mitSicherung, Schritt schritt, Vorbereiten vorbereiten) {
    const Datenordner& v = Vorlage(static_cast<int>(state.range(0)));
    if (!v.ok) {
        state.SkipWithError("data folder not available");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto lauf = std::make_unique<Lauf>(v, mitSicherung, state.range(1) == 1);
        if (!lauf->ok || !vorbereiten(*lauf)) {
            state.SkipWithError("data folder not available");
            break;
        }
        state.ResumeTiming();
        if (!schritt(*lauf)) {
            state.SkipWithError("maintenance step failed");
            break;
        }
        state.PauseTiming();
        lauf.reset();
        state.ResumeTiming();
    }
}

template <typename Schritt>
void wartung_messen(benchmark::State& state, bool mitSicherung, Schritt schritt) {
    wartung_messen(state, mitSicherung, schritt, [](Lauf&) { return true; });
}

void wartungsfaelle(benchmark::internal::Benchmark* b) {
    b->ArgNames({"charts", "cold"})->Args({50000, 0})->Args({50000, 1});
    b->UseRealTime()->MeasureProcessCPUTime()->Iterations(3)->Unit(benchmark::kMillisecond);
}

void BM_Komprimieren(benchmark::State& state) {
    wartung_messen(state, false, [](Lauf& l) { return wartung::Komprimiere(l.data, {}).ok; });
}
BENCHMARK(BM_Komprimieren)->Apply(wartungsfaelle);

void BM_Sichern(benchmark::State& state) {
    wartung_messen(state, false, [](Lauf& l) { return wartung::Sichere(l.data, l.sicherung).ok; });
}
BENCHMARK(BM_Sichern)->Apply(wartungsfaelle);

void BM_Wiederherstellen(benchmark::State& state) {
    wartung_messen(state, true, [](Lauf& l) {
        if (!wartung::Stelle_wieder_her(l.data, l.sicherung).ok) return false;
        wartung::Bestaetige_Wiederherstellung(l.data);
        return true;
    });
}
BENCHMARK(BM_Wiederherstellen)->Apply(wartungsfaelle);

// The upkeep every start runs on the databases after opening them (Migrate_DB), on a horoscope
// database of the current version: with nothing left to do (every later start), and with a search
// index to make again (`due`), which first holds the file against the rule of a sound one.
void BM_Pflege_beim_Start(benchmark::State& state) {
    const auto vorbereiten = [&state](Lauf& l) {
        // The start before this one did its upkeep (the one-time steps of the shipped file among it).
        bool ok = DBService2::Migrate_DB().ok;
        if (ok && state.range(2) == 1)
            ok = QSqlQuery(db::handle(db::DB_Horoskop)).exec(QStringLiteral("DROP INDEX \"Planet_Punkt\""));
        db::closeAll();
        if (state.range(1) == 1)
            for (const QString& f : {db::OrteFile, db::HorosFile}) morvalen::bench::Aus_dem_Cache(l.data + f);
        return ok && db::open(db::DB_Horoskop, l.data + db::HorosFile) && db::open(db::DB_Orte, l.data + db::OrteFile);
    };
    wartung_messen(
        state, false, [](Lauf&) { return DBService2::Migrate_DB().ok; }, vorbereiten);
}
BENCHMARK(BM_Pflege_beim_Start)
    ->ArgNames({"charts", "cold", "due"})
    ->Args({50000, 0, 0})
    ->Args({50000, 1, 0})
    ->Args({50000, 0, 1})
    ->UseRealTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
