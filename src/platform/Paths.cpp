/*
 * Builds folder texts from two process-wide settings, each stored with its trailing slash. The
 * program folder falls back to a path derived from the executable, while the data folder stays
 * empty until it is set.
 */
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace morvalen::platform {
namespace {
QString g_programFolder;
QString g_dataFolder;
}  // namespace

QString withSlash(const QString& folder) {
    // Empty stays empty; a slash added here would turn "not set" into the root folder.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder;
    return folder + QLatin1Char('/');
}

QString Paths::programFolder() {
    if (!g_programFolder.isEmpty()) return g_programFolder;
    QString bin = QCoreApplication::applicationDirPath();
    // cleanPath resolves the ".." and drops a trailing slash, so /usr/bin gives
    // /usr/share/morvalen/.
    return withSlash(QDir::cleanPath(bin + QStringLiteral("/../share/morvalen")));
}

QString Paths::defaultDataFolder() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) return QString();
    return withSlash(base) + QStringLiteral("Morvalen/");
}

QString Paths::dataFolder() { return g_dataFolder; }
void Paths::setDataFolder(const QString& folder) { g_dataFolder = withSlash(folder); }
// Without this test an unset data folder would yield the relative path "Notes/".
QString Paths::notesFolder() { return g_dataFolder.isEmpty() ? QString() : notesFolderOf(g_dataFolder); }
QString Paths::notesFolderOf(const QString& dataFolder) { return withSlash(dataFolder) + QStringLiteral("Notes/"); }
QString Paths::textsFolder() { return programFolder() + QStringLiteral("texte/"); }
void Paths::setProgramFolder(const QString& folder) { g_programFolder = withSlash(folder); }

}  // namespace morvalen::platform
