#include "BenchHilfen.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdlib>

#include "config/clCAspekte.h"
#include "config/clCGewichtung.h"
#include "config/clCHausersystem.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "dbcore/Db.h"

namespace {
// Fonts need a GUI application; it is made before any benchmark runs, so that benchmarks which
// only need a core application find it there. The start-up benchmark makes a widget application
// earlier still, and then this one is not needed.
QGuiApplication* guiApp() {
    static int argc = 1;
    static char name[] = "morvalen_bench";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication* app = QCoreApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    return app;
}
[[maybe_unused]] QGuiApplication* const kApp = guiApp();
}  // namespace

namespace morvalen::bench {

bool Kopie_oeffnen(const QString& ordner, const QString& connection, const QString& file) {
    const QString target = ordner + QLatin1Char('/') + file;
    return QFile::copy(QStringLiteral(MORVALEN_BUILD_SHARE "/data/") + file, target) &&
           QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner) && db::open(connection, target);
}

void Kataloge_entladen() {
    Config_Planeten.Unload();
    Config_Hausersystem.Unload();
    Config_Aspekte.Unload();
    Config_Horoskopart.Unload();
    Config_Gewichtung.Unload();
    Config_Parameter.Unload();
}

}  // namespace morvalen::bench
