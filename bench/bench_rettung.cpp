// The repair of a large horoscope database whose trees SQLite can no longer follow: 100,000
// stored charts with their points, houses and aspects, the roots of Person and Aspekt garbled, so
// that every row of these two tables is read from the pages themselves; and of one of 50,000
// charts with one leaf of the index Person_Typ_Name overwritten, where the rebuild of the indexes
// in place fails and is rolled back before the file is copied. Besides the time it
// reports what the user feels: the longest stretch without a heartbeat (the progress window
// frozen, its cancel button dead), and the memory the repair takes (the largest amount of
// anonymous memory seen at a heartbeat, and the peak resident size with the file's mapped pages).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "BenchHilfen.h"
#include "database/Wartung.h"
#include "database/rettung/Rettung.h"
#include "dbcore/Db.h"

namespace {

using namespace morvalen;

// A value of /proc/self/status in megabytes ("VmHWM", "RssAnon").
double status_mb(const char* feld) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray name = QByteArray(feld) + ':';
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith(name)) return zeile.mid(name.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Sets the peak resident size back to the present one.
void hwm_zuruecksetzen() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

enum class Schaden { Wurzeln, Indexblatt };

// A data folder with the shipped places and ephemeris databases and a horoscope database of n
// charts whose roots of Person and Aspekt are garbled, or one leaf of Person_Typ_Name.
struct Beschaedigt {
    QTemporaryDir dir;
    QString data;
    bool ok = false;
    Beschaedigt(int n, Schaden schaden) {
        data = dir.path() + QStringLiteral("/data/");
        QDir().mkpath(data);
        for (const QString& f : {db::EpheFile, db::OrteFile, db::HorosFile}) {
            if (!QFile::copy(QStringLiteral(MORVALEN_BUILD_SHARE "/data/") + f, data + f)) return;
            QFile::setPermissions(data + f, QFile::ReadOwner | QFile::WriteOwner);
        }
        const QString horos = data + db::HorosFile;
        QList<qint64> wurzeln;
        {
            if (!db::open(db::DB_Horoskop, horos)) return;
            QSqlDatabase h = db::handle(db::DB_Horoskop);
            db::Transaction t(h);
            QSqlQuery person(h);
            person.prepare(
                QStringLiteral("INSERT INTO Person (id, Typ_ID, Name, Tag, Monat, Jahr, zeit, Sommerzeit, Ort_ID, "
                               "Ort_Name, Ort_Land, Ordner_ID) VALUES (?, 1, ?, ?, ?, ?, '12:00:00', 0, 1, "
                               "'München', 'Deutschland', 1)"));
            bench::Kartenschreiber karten(h);
            QRandomGenerator zufall(20261215);
            const auto z = [&zufall](unsigned n) { return zufall.bounded(n); };
            for (int id = 1; id <= n; ++id) {
                person.addBindValue(id);
                person.addBindValue(QStringLiteral("Horoskop %1").arg(id));
                person.addBindValue(1 + static_cast<int>(z(28)));
                person.addBindValue(1 + static_cast<int>(z(12)));
                person.addBindValue(1900 + static_cast<int>(z(120)));
                person.exec();
                karten.Schreibe(id, z);
            }
            if (!t.commit()) return;
            QSqlQuery w(h);
            w.exec(schaden == Schaden::Wurzeln
                       ? QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name IN ('Person', 'Aspekt')")
                       : QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'Person_Typ_Name' AND pagetype = "
                                        "'leaf' ORDER BY path LIMIT 1 OFFSET (SELECT count(*) / 2 FROM dbstat WHERE "
                                        "name = 'Person_Typ_Name' AND pagetype = 'leaf')"));
            while (w.next()) wurzeln << w.value(0).toLongLong();
            db::closeAll();
        }
        QFile f(horos);
        if (wurzeln.size() != (schaden == Schaden::Wurzeln ? 2 : 1) || !f.open(QIODevice::ReadWrite)) return;
        QRandomGenerator zufall(64);
        for (const qint64 w : wurzeln) {
            QByteArray muell(4096, '\0');
            for (char& c : muell) c = static_cast<char>(zufall.bounded(256));
            muell[0] = '\x07';  // no page type
            f.seek((w - 1) * 4096);
            f.write(muell);
        }
        ok = true;
    }
};

const Beschaedigt& Vorlage(int n, Schaden schaden) {
    static std::map<std::pair<int, Schaden>, std::unique_ptr<Beschaedigt>> v;
    std::unique_ptr<Beschaedigt>& b = v[{n, schaden}];
    if (!b) b = std::make_unique<Beschaedigt>(n, schaden);
    return *b;
}

void reparieren(benchmark::State& state, Schaden schaden) {
    const Beschaedigt& v = Vorlage(static_cast<int>(state.range(0)), schaden);
    if (!v.ok) {
        state.SkipWithError("damaged data folder not available");
        return;
    }
    double laengste = 0, anon = 0, hwm = 0, anon_vorher = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString data = dir.path() + QStringLiteral("/data/");
        QDir().mkpath(data);
        for (const QString& f : {db::EpheFile, db::OrteFile, db::HorosFile}) QFile::copy(v.data + f, data + f);
        anon_vorher = status_mb("RssAnon");
        hwm_zuruecksetzen();
        QElapsedTimer pause, probe;
        double spitze = anon_vorher;
        qint64 luecke = 0;
        wartung::Setze_Lebenszeichen([&] {
            luecke = std::max(luecke, pause.restart());
            if (probe.elapsed() >= 20) {
                spitze = std::max(spitze, status_mb("RssAnon"));
                probe.restart();
            }
            return true;
        });
        pause.start();
        probe.start();
        state.ResumeTiming();
        const wartung::Ergebnis r = wartung::Repariere(data, {});
        state.PauseTiming();
        luecke = std::max(luecke, pause.elapsed());
        wartung::Setze_Lebenszeichen({});
        db::closeAll();
        if (!r.ok) {
            state.SkipWithError(qPrintable(QStringLiteral("repair failed: ") + r.englisch));
            break;
        }
        laengste = std::max(laengste, luecke / 1000.0);
        anon = std::max(anon, spitze);
        hwm = std::max(hwm, status_mb("VmHWM"));
        state.ResumeTiming();
    }
    state.counters["longest_gap_s"] = laengste;
    state.counters["anon_before_MB"] = anon_vorher;
    state.counters["anon_peak_MB"] = anon;
    state.counters["rss_peak_MB"] = hwm;
    state.counters["file_MB"] = static_cast<double>(QFileInfo(v.data + db::HorosFile).size()) / (1024.0 * 1024.0);
}

void BM_Reparieren(benchmark::State& state) { reparieren(state, Schaden::Wurzeln); }
BENCHMARK(BM_Reparieren)->ArgName("charts")->Arg(100000)->UseRealTime()->Iterations(1)->Unit(benchmark::kSecond);

void BM_Reparieren_Indexblatt(benchmark::State& state) { reparieren(state, Schaden::Indexblatt); }
BENCHMARK(BM_Reparieren_Indexblatt)
    ->ArgName("charts")
    ->Arg(50000)
    ->UseRealTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The charts a repair keeps that the program cannot open, looked for in a horoscope database of n
// charts beside the shipped places database: every chart's kind and place as its load finds them.
// One statement over all charts, the places database attached, and a lookup by name only for the
// charts whose place number names no place (`by_name_pct` of them here, each found); against it
// the way a chart's load goes, one lookup of its place per chart through the places connection,
// which is the least any check chart by chart costs. The places found by name are all Munich, or
// (`distinct_places`) each chart another of the shipped places, in turn.
struct Karten {
    QTemporaryDir dir;
    QString horos, orte;
    bool ok = false;
    Karten(int n, int nach_namen_prozent, bool verschiedene = false) {
        const QString data = dir.path() + QStringLiteral("/");
        horos = data + db::HorosFile;
        orte = data + db::OrteFile;
        for (const QString& f : {db::OrteFile, db::HorosFile}) {
            if (!QFile::copy(QStringLiteral(MORVALEN_BUILD_SHARE "/data/") + f, data + f)) return;
            QFile::setPermissions(data + f, QFile::ReadOwner | QFile::WriteOwner);
        }
        if (!db::open(db::DB_Horoskop, horos) || !db::open(db::DB_Orte, orte)) return;
        QList<QPair<QString, QString>> orte_namen{{QStringLiteral("München"), QStringLiteral("Deutschland")}};
        if (verschiedene) {
            orte_namen.clear();
            QSqlQuery o(db::handle(db::DB_Orte));
            o.exec(QStringLiteral("SELECT \"Ort.Name\", \"Land.Name\" FROM V_Ort_all ORDER BY \"Ort.ID\""));
            while (o.next()) orte_namen.append({o.value(0).toString(), o.value(1).toString()});
        }
        {
            QSqlDatabase h = db::handle(db::DB_Horoskop);
            db::Transaction t(h);
            QSqlQuery person(h);
            person.prepare(
                QStringLiteral("INSERT INTO Person (id, Typ_ID, Name, Tag, Monat, Jahr, zeit, Sommerzeit, Ort_ID, "
                               "Ort_Name, Ort_Land, Ordner_ID) VALUES (?, 1, ?, 1, 2, 1990, '12:00:00', 0, ?, ?, ?, "
                               "1)"));
            for (int id = 1; id <= n; ++id) {
                const QPair<QString, QString>& o = orte_namen[id % orte_namen.size()];
                person.addBindValue(id);
                person.addBindValue(QStringLiteral("Horoskop %1").arg(id));
                person.addBindValue(id % 100 < nach_namen_prozent ? 0 : 11635);
                person.addBindValue(o.first);
                person.addBindValue(o.second);
                person.exec();
            }
            ok = t.commit();
        }
        db::closeAll();
    }
};

void BM_UnoeffenbareHoroskope(benchmark::State& state) {
    const Karten k(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    if (!k.ok) {
        state.SkipWithError("horoscope database not available");
        return;
    }
    std::vector<wartung::Unoeffenbar> liste;
    for (auto _ : state) {
        QString fehler;
        if (!wartung::Unoeffenbare_Horoskope(k.horos, k.orte, liste, &fehler) || !liste.empty()) {
            state.SkipWithError(qPrintable(QStringLiteral("check failed: ") + fehler));
            break;
        }
    }
}
BENCHMARK(BM_UnoeffenbareHoroskope)
    ->ArgNames({"charts", "by_name_pct", "distinct_places"})
    ->Args({50000, 1, 0})
    ->Args({50000, 100, 0})
    ->Args({50000, 100, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_UnoeffenbareHoroskopeEinzeln(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Karten k(n, 0);
    if (!k.ok || !db::open(db::DB_Orte, k.orte) || !db::open(db::DB_Horoskop, k.horos)) {
        state.SkipWithError("databases not available");
        return;
    }
    for (auto _ : state) {
        QSqlQuery person(db::handle(db::DB_Horoskop));
        person.setForwardOnly(true);
        person.exec(QStringLiteral("SELECT Ort_ID FROM Person ORDER BY id"));
        QSqlQuery ort(db::handle(db::DB_Orte));
        ort.setForwardOnly(true);
        ort.prepare(QStringLiteral("SELECT 1 FROM V_Ort_all WHERE \"Ort.ID\" = ?"));
        int gefunden = 0;
        while (person.next()) {
            ort.addBindValue(person.value(0));
            ort.exec();
            gefunden += ort.next();
        }
        if (gefunden != n) {
            state.SkipWithError("a place was not found");
            break;
        }
    }
    db::closeAll();
}
BENCHMARK(BM_UnoeffenbareHoroskopeEinzeln)->ArgName("charts")->Arg(50000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
