/*
 * Sets up the state the benchmarks run on and takes it down again. Database files are copied into
 * a caller's folder and opened there; then the data folder and the special point readers are set,
 * and the global current chart is filled with fixed values. Chart, catalogues, readers and
 * connections are shared by the whole process, so each set-up needs its matching teardown before
 * the folder goes. Radixumgebung ties that sequence to one object's lifetime.
 */
#include "BenchHilfen.h"

#include <fcntl.h>
#include <unistd.h>
#include <QFile>
#include <QGuiApplication>
#include <cstdlib>

#include "astro/Sonderpunkte.h"
#include "config/clCAspekte.h"
#include "config/clCGewichtung.h"
#include "config/clCHausersystem.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "dbcore/Db.h"
#include "horoscope/Rechnen.h"
#include "horoscope/SonderpunktQuellen.h"
#include "horoscope/clHoroskop.h"
#include "platform/Paths.h"

namespace {
// Fonts need a GUI application; it is made before any benchmark runs, so that benchmarks which
// only need a core application find it there. The start-up benchmark makes a widget application
// earlier still, and then this one is not needed.
QGuiApplication* guiApp() {
    // Static because QGuiApplication keeps referring to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "morvalen_bench";
    static char* argv[] = {name, nullptr};
    // Must precede the constructor below, which picks the platform plugin; a value already in the
    // environment wins.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication* app = QCoreApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    return app;
}
[[maybe_unused]] QGuiApplication* const kApp = guiApp();
}  // namespace

namespace morvalen::bench {

// The steps stop at the first failure. QFile::copy does not overwrite, so a second call with the
// same folder and file returns false. The copy takes over the source's permissions, hence the
// owner's write permission is set before opening.
bool Kopie_oeffnen(const QString& ordner, const QString& connection, const QString& file) {
    const QString target = ordner + QLatin1Char('/') + file;
    return QFile::copy(QStringLiteral(MORVALEN_BUILD_SHARE "/data/") + file, target) &&
           QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner) && db::open(connection, target);
}

void Programm_Datenordner(const QString& ordner) {
    platform::Paths::setDataFolder(ordner);
    MVMOD2::Sonderpunkte_Neustart();
    MVMOD2::Init_Bahnelemente();
    astro::Install_Sonderpunkt_Quellen();
}

void Programm_Datenordner_verlassen() {
    MVMOD2::Set_Chiron_Quelle(nullptr);
    MVMOD2::Set_Luzifer_Quelle(nullptr);
    platform::Paths::setDataFolder(QString());
}

void Aus_dem_Cache(const QString& datei) {
    // The sync comes before the advice because POSIX_FADV_DONTNEED leaves unwritten pages in the
    // cache; length 0 means up to the end of the file. A file that cannot be opened is skipped
    // silently.
    const int fd = ::open(QFile::encodeName(datei).constData(), O_RDONLY);
    if (fd < 0) return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

Kartenschreiber::Kartenschreiber(const QSqlDatabase& h) : planet_(h), haus_(h), aspekt_(h) {
    planet_.prepare(
        QStringLiteral("INSERT INTO Planet (Person_ID, Planet_ID, \"Länge\", Speed, Haus) VALUES (?, ?, ?, 1, ?)"));
    haus_.prepare(QStringLiteral("INSERT INTO \"Häuser\" VALUES (?, 1, ?, ?, ?, ?, ?, ?)"));
    aspekt_.prepare(
        QStringLiteral("INSERT INTO Aspekt (RefNo, Person_ID, Planet1_ID, Planet2_ID, Aspekt_ID, Orbis) VALUES (0, "
                       "?, ?, ?, ?, ?)"));
}

// Runs 46 inserts per chart: 15 points, one row of cusps, 30 aspects. Values bind by position, and
// reordering the draws changes the data a seeded generator yields.
void Kartenschreiber::Schreibe(int id, const std::function<unsigned(unsigned)>& zufall) {
    for (int p = 1; p <= 16; ++p) {
        if (p == 13) continue;
        planet_.addBindValue(id);
        planet_.addBindValue(p);
        // Draws 0..35999 become 0.01..360.00; 12345 gives 123.46.
        planet_.addBindValue(zufall(36000) / 100.0 + 0.01);
        planet_.addBindValue(static_cast<int>(zufall(12)) + 1);
        planet_.exec();
    }
    haus_.addBindValue(id);
    for (int c = 0; c < 6; ++c) haus_.addBindValue(zufall(36000) / 100.0);
    haus_.exec();
    for (int a = 0; a < 30; ++a) {
        const int p1 = static_cast<int>(zufall(12)) + 1;
        aspekt_.addBindValue(id);
        aspekt_.addBindValue(p1);
        // Lies 1 to 4 above the first point, so no point is paired with itself; 12 with a draw of
        // 3 gives 16.
        aspekt_.addBindValue(p1 + 1 + static_cast<int>(zufall(4)));
        aspekt_.addBindValue(static_cast<int>(zufall(8)) + 1);
        aspekt_.addBindValue(static_cast<int>(zufall(100)));
        aspekt_.exec();
    }
}

void Kataloge_entladen() {
    Config_Planeten.Unload();
    Config_Hausersystem.Unload();
    Config_Aspekte.Unload();
    Config_Horoskopart.Unload();
    Config_Gewichtung.Unload();
    Config_Parameter.Unload();
}

bool Voller_Radix() {
    if (Config_Horoskopart.Find_ID(1) == 0) return false;
    Horoskop_akt.Typ_ID(1);
    Horoskop_akt.Haeusersystem_ID(1);
    // Index 0 is a filler, so that indices equal point numbers.
    const double lon[15] = {0,     55.2,  131.7, 70.4,  28.9,  190.3, 101.8, 312.4,
                            280.1, 288.6, 226.3, 301.5, 182.2, 14.8,  96.7};
    for (int i = 1; i <= 14; ++i) {
        Horoskop_akt.Planet_Laenge(i, lon[i]);
        Horoskop_akt.Planet_Speed(i, i == 3 ? -0.4 : 0.5);
    }
    // Cusps 7 to 12 lie opposite 1 to 6: 163.2 + 180 = 343.2.
    const double cusps[13] = {0, 163.2, 187.9, 216.4, 250.8, 286.1, 317.5, 343.2, 7.9, 36.4, 70.8, 106.1, 137.5};
    for (int h = 1; h <= 12; ++h) Horoskop_akt.Haus_Laenge(h, cusps[h]);
    // Points 15 and 16 take cusps 1 and 10 (163.2 and 70.8), set before the aspects are computed.
    Horoskop_akt.Planet_Laenge(15, cusps[1]);
    Horoskop_akt.Planet_Laenge(16, cusps[10]);
    COMMON::Rechne_Aspekte(Horoskop_akt);
    // Looked up again so that kind 1 is current on return, whatever the calls above looked up.
    return Config_Horoskopart.Find_ID(1) != 0;
}

Radixumgebung::Radixumgebung(benchmark::State& state) {
    if (!Kopie_oeffnen(dir_.path(), db::DB_Horoskop, db::HorosFile) ||
        !Kopie_oeffnen(dir_.path(), db::DB_Ephe, db::EpheFile)) {
        state.SkipWithError("shipped databases not available");
        return;
    }
    Programm_Datenordner(dir_.path());
    Reset_Horoskop_akt();
    if (!Voller_Radix()) {
        state.SkipWithError("no radix kind");
        return;
    }
    bereit_ = true;
}

// Members are destroyed after this body, so both connections are closed before dir_ deletes the
// files.
Radixumgebung::~Radixumgebung() {
    Reset_Horoskop_akt();
    Programm_Datenordner_verlassen();
    Kataloge_entladen();
    db::close(db::DB_Ephe);
    db::close(db::DB_Horoskop);
}

}  // namespace morvalen::bench
