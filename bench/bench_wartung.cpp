// The database maintenance over a large horoscope database (50,000 stored charts with their
// points, houses and aspects): compaction, backup, and restore with its check of the backup.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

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

void BM_Komprimieren(benchmark::State& state) {
    Datenordner d(static_cast<int>(state.range(0)));
    if (!d.ok) {
        state.SkipWithError("data folder not available");
        return;
    }
    for (auto _ : state)
        if (!wartung::Komprimiere(d.data, {}).ok) state.SkipWithError("compaction failed");
    state.counters["MB"] = QFileInfo(d.data + db::HorosFile).size() / 1e6;
}
BENCHMARK(BM_Komprimieren)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Sichern(benchmark::State& state) {
    Datenordner d(static_cast<int>(state.range(0)));
    if (!d.ok) {
        state.SkipWithError("data folder not available");
        return;
    }
    for (auto _ : state)
        if (!wartung::Sichere(d.data, d.sicherung).ok) state.SkipWithError("backup failed");
}
BENCHMARK(BM_Sichern)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Wiederherstellen(benchmark::State& state) {
    Datenordner d(static_cast<int>(state.range(0)));
    if (!d.ok || !wartung::Sichere(d.data, d.sicherung).ok) {
        state.SkipWithError("data folder not available");
        return;
    }
    for (auto _ : state) {
        if (!wartung::Stelle_wieder_her(d.data, d.sicherung).ok) state.SkipWithError("restore failed");
        wartung::Bestaetige_Wiederherstellung(d.data);
    }
}
BENCHMARK(BM_Wiederherstellen)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
