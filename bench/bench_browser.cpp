// The horoscope browser over a large database: opening it on all kinds (the query, the sorting of
// the list and the lines it shows), and the name search while the user types.
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "database/windows/Namenssuche.h"
#include "database/windows/fHorosDB.h"
#include "dbcore/Db.h"
#include "horoscope/clHoroskop.h"
#include "platform/plain/MsgBox.h"

namespace {

class Stumm : public morvalen::platform::MessageService {
public:
    int show(const std::string&, const std::string&, int) override { return morvalen::platform::vbOK; }
};

// A copy of the shipped horoscope database with n charts of mixed kinds, names and folders.
struct Datenbank {
    QTemporaryDir dir;
    Stumm stumm;
    explicit Datenbank(int n) {
        const QString datei = dir.path() + QStringLiteral("/HOROS2.db");
        QFile::copy(QStringLiteral(MORVALEN_BUILD_SHARE "/data/HOROS2.db"), datei);
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
        morvalen::db::open(morvalen::db::DB_Horoskop, datei);
        morvalen::platform::setMessageService(&stumm);
        static const char* const silben[] = {"mü", "Ber", "an", "Öz", "ka", "Lin", "de", "ß", "Ro", "sa", "ä", "Tim"};
        QSqlDatabase db = morvalen::db::handle(morvalen::db::DB_Horoskop);
        morvalen::db::Transaction t(db);
        QSqlQuery q(db);
        q.prepare(
            QStringLiteral("INSERT INTO Person (Typ_ID, Name, Tag, Monat, Jahr, Ordner_ID) VALUES (?, ?, ?, ?, ?, ?)"));
        unsigned x = 12345;
        for (int i = 0; i < n; ++i) {
            QString name;
            for (int s = 0; s < 3; ++s) {
                x = x * 1103515245u + 12345u;
                name += QString::fromUtf8(silben[(x >> 16) % 12]);
            }
            q.addBindValue(1 + (i % 6));
            q.addBindValue(name + QStringLiteral(" ") + QString::number(i));
            q.addBindValue(1 + i % 28);
            q.addBindValue(1 + i % 12);
            q.addBindValue(1900 + i % 120);
            q.addBindValue(i % 7 == 0 ? 9999 : 1);
            q.exec();
        }
        t.commit();
        Config_Horoskopart.Unload();
        Config_Parameter.Unload();
        Reset_Horoskop_akt();
    }
    ~Datenbank() {
        Config_Horoskopart.Unload();
        Config_Parameter.Unload();
        morvalen::db::closeAll();
        morvalen::platform::setMessageService(nullptr);
    }
};

bool widgets(benchmark::State& state) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) return true;
    state.SkipWithError("no widget application");
    return false;
}

}  // namespace

static void BM_BrowserOpenAllKinds(benchmark::State& state) {
    if (!widgets(state)) return;
    Datenbank d(static_cast<int>(state.range(0)));
    Horoskop_akt.Typ_ID(0);
    for (auto _ : state) {
        fHorosDB::Form f;
        // Shown, so that the lines on the screen are formed as well.
        f.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(f.findChild<QListView*>(QStringLiteral("ListHoroskope"))->model()->rowCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Two seconds of openings per figure: a single slow opening (the library's first probe may be
// one) is then never the whole figure at 50,000 charts.
BENCHMARK(BM_BrowserOpenAllKinds)->Arg(1000)->Arg(5000)->Arg(50000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

static void BM_BrowserNameSearch(benchmark::State& state) {
    if (!widgets(state)) return;
    Datenbank d(static_cast<int>(state.range(0)));
    Horoskop_akt.Typ_ID(0);
    fHorosDB::Form f;
    auto* liste = f.findChild<QListView*>(QStringLiteral("ListHoroskope"));
    const QStringList texte = {QStringLiteral("m"), QStringLiteral("mü"), QStringLiteral("müber"), QStringLiteral("zz"),
                               QStringLiteral("ö")};
    int i = 0;
    for (auto _ : state) {
        morvalen::dbfenster::Namen_suchen(liste, texte[i++ % texte.size()], true);
        benchmark::DoNotOptimize(liste->currentIndex().row());
    }
}
BENCHMARK(BM_BrowserNameSearch)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);
