// What a user waits for the first time after the program has opened its database: the horoscope
// browser opened on all kinds, and the first extended search by an aspect. Each measurement opens
// the database afresh, as the program's start does, so no page of it is in SQLite's cache; with
// `kalt` the file is also dropped from the operating system's cache first (posix_fadvise), as
// after a reboot or when other work has pushed it out. The charts are stored one after another
// with their points, houses, aspects, distribution and three keywords, as the program stores
// them, so the rows of one table lie spread over the whole file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "BenchHilfen.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "database/Erweiterte_Suche.h"
#include "database/windows/fHorosDB.h"
#include "dbcore/Db.h"
#include "dbcore/clVektorID.h"
#include "horoscope/clHoroskop.h"
#include "platform/plain/MsgBox.h"

namespace {

namespace db = morvalen::db;

class StummErsteNutzung : public morvalen::platform::MessageService {
public:
    int show(const std::string&, const std::string&, int) override { return morvalen::platform::vbOK; }
};

// A horoscope database of n charts, written once per size for the whole run.
class Erstnutzungsbestand {
public:
    static const Erstnutzungsbestand& von(int n) {
        static std::map<int, std::unique_ptr<Erstnutzungsbestand>> bestaende;
        auto& b = bestaende[n];
        if (!b) b.reset(new Erstnutzungsbestand(n));
        return *b;
    }
    bool ok = false;
    QString datei;

private:
    QTemporaryDir dir_;
    explicit Erstnutzungsbestand(int n) {
        ok = morvalen::bench::Kopie_oeffnen(dir_.path(), db::DB_Horoskop, db::HorosFile);
        if (!ok) return;
        {
            QSqlDatabase h = db::handle(db::DB_Horoskop);
            datei = h.databaseName();
            ok = schreibe(h, n);
        }
        db::close(db::DB_Horoskop);
    }
    static bool schreibe(QSqlDatabase& h, int n) {
        db::Transaction t(h);
        QSqlQuery person(h), verteilung(h), wort(h);
        morvalen::bench::Kartenschreiber karten(h);
        person.prepare(QStringLiteral(
            "INSERT INTO Person (id, Typ_ID, Name, Tag, Monat, Jahr, zeit, Sommerzeit, Ort_ID, Ort_Name, Ort_Land, "
            "Ordner_ID) VALUES (?, ?, ?, ?, ?, ?, '12:34:00', 0, 4711, 'München', 'Deutschland', ?)"));
        verteilung.prepare(QStringLiteral(
            "INSERT INTO Verteilung VALUES (?, ?, 1.5, 2.5, 3.5, 4.5, 1.25, 2.25, 3.25, 4.75, 5.75, 1, 2, 3, 4)"));
        wort.prepare(QStringLiteral("INSERT INTO \"Suchwörter\" (Person_ID, Suchwort) VALUES (?, ?)"));
        static const char* const silben[] = {"mü", "Ber", "an", "Öz", "ka", "Lin", "de", "ß", "Ro", "sa", "ä", "Tim"};
        unsigned x = 4711;
        auto zufall = [&x](unsigned m) {
            x = x * 1103515245u + 12345u;
            return (x >> 8) % m;
        };
        for (int i = 1; i <= n; ++i) {
            QString name;
            for (int s = 0; s < 3; ++s) name += QString::fromUtf8(silben[zufall(12)]);
            person.addBindValue(i);
            person.addBindValue(1 + i % 6);
            person.addBindValue(name + QStringLiteral(" ") + QString::number(i));
            person.addBindValue(1 + i % 28);
            person.addBindValue(1 + i % 12);
            person.addBindValue(1900 + i % 120);
            person.addBindValue(i % 7 == 0 ? 9999 : 1);
            person.exec();
            karten.Schreibe(i, zufall);
            for (int v = 1; v <= 2; ++v) {
                verteilung.addBindValue(i);
                verteilung.addBindValue(v);
                verteilung.exec();
            }
            for (int w = 0; w < 3; ++w) {
                wort.addBindValue(i);
                wort.addBindValue(QStringLiteral("stichwort %1").arg(zufall(50000)));
                wort.exec();
            }
        }
        return t.commit();
    }
};

// The database opened as at the program's start, with the catalogues the start reads.
bool oeffnen(const Erstnutzungsbestand& b, bool kalt) {
    morvalen::bench::Kataloge_entladen();
    db::close(db::DB_Horoskop);
    if (kalt) morvalen::bench::Aus_dem_Cache(b.datei);
    if (!db::open(db::DB_Horoskop, b.datei)) return false;
    Config_Parameter.PSingle(Par_Sprache);
    Config_Horoskopart.Find_ID(1);
    Reset_Horoskop_akt();
    Horoskop_akt.Typ_ID(0);
    return true;
}

// One first use per repetition: the figures are the median, least and greatest of the repetitions.
void erste_Nutzung(benchmark::State& state, const std::function<void()>& nutzung) {
    StummErsteNutzung stumm;
    morvalen::platform::setMessageService(&stumm);
    const Erstnutzungsbestand& b = Erstnutzungsbestand::von(static_cast<int>(state.range(0)));
    const bool kalt = state.range(1) == 1;
    for (auto _ : state) {
        if (!b.ok || !oeffnen(b, kalt)) {
            state.SkipWithError("database not available");
            break;
        }
        QElapsedTimer uhr;
        uhr.start();
        nutzung();
        state.SetIterationTime(static_cast<double>(uhr.nsecsElapsed()) / 1e9);
    }
    morvalen::bench::Kataloge_entladen();
    Reset_Horoskop_akt();
    db::close(db::DB_Horoskop);
    morvalen::platform::setMessageService(nullptr);
}

}  // namespace

// From the click to the browser shown with the lines of its first screen: the kinds box, the
// query of all charts, the sorting, the window and its list drawn.
static void BM_ErsteBrowseroeffnung(benchmark::State& state) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("no widget application");
        return;
    }
    erste_Nutzung(state, [] {
        fHorosDB::Form f;
        f.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(f.findChild<QListView*>(QStringLiteral("ListHoroskope"))->model()->rowCount());
    });
}

// The first extended search after the start: the Sun with any aspect to any point.
static void BM_ErsteSucheAspektVonSonne(benchmark::State& state) {
    erste_Nutzung(state, [] {
        morvalen::suche::Kriterien k;
        k.aspPlanet1 = 1;
        clVektorID ergebnis;
        morvalen::suche::Suchen(k, ergebnis);
        benchmark::DoNotOptimize(ergebnis.ItemCount());
    });
}

namespace {
// Charts 10,000 and 50,000; file kept in the operating system's cache (0) or dropped (1).
void ersteNutzungsfaelle(benchmark::internal::Benchmark* b) {
    b->ArgNames({"charts", "cold"});
    for (int n : {10000, 50000})
        for (int kalt : {0, 1}) b->Args({n, kalt});
    b->UseManualTime()
        ->Iterations(1)
        ->Repetitions(7)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}
}  // namespace

BENCHMARK(BM_ErsteBrowseroeffnung)->Apply(ersteNutzungsfaelle);
BENCHMARK(BM_ErsteSucheAspektVonSonne)->Apply(ersteNutzungsfaelle);
