/*
 * Points the program's paths, settings, message service and default locale at per-test state, with
 * the files in one temporary folder. SetUp creates that folder before any path is derived from it;
 * TearDown detaches the globals, then deletes it. The path helpers dereference the folder, so they
 * need a test in progress.
 */
#include "TestEnv.h"

#include <QDir>
#include <QFile>

#include "platform/Paths.h"
#include "platform/Settings.h"

namespace morvalen::testing {

// The macro must expand to a string literal, since the slash is joined to it by literal
// concatenation.
QString buildShareFolder() { return QStringLiteral(MORVALEN_BUILD_SHARE "/"); }
QString sourceFolder() { return QStringLiteral(MORVALEN_SOURCE_DIR "/"); }

void MorvalenTest::SetUp() {
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    QDir root(dir_->path());
    root.mkpath(QStringLiteral("data"));
    root.mkpath(QStringLiteral("program"));
    platform::Paths::setDataFolder(dataFolder());
    platform::Paths::setProgramFolder(programFolder());
    platform::SettingsStore::useFile(tempPath(QStringLiteral("settings.ini")));
    platform::setMessageService(&messages);
    setLocale(QStringLiteral("de_DE"));
}

void MorvalenTest::TearDown() {
    // The recorder is a fixture member, so the global pointer must not outlive the test.
    platform::setMessageService(nullptr);
    platform::SettingsStore::useFile(QString());
    platform::Paths::setProgramFolder(QString());
    platform::Paths::setDataFolder(QString());
    QLocale::setDefault(QLocale::c());
    dir_.reset();
}

void MorvalenTest::setLocale(const QString& name) { QLocale::setDefault(QLocale(name)); }

QString MorvalenTest::tempPath(const QString& name) const { return dir_->path() + QLatin1Char('/') + name; }
QString MorvalenTest::dataFolder() const { return dir_->path() + QStringLiteral("/data/"); }
QString MorvalenTest::programFolder() const { return dir_->path() + QStringLiteral("/program/"); }

// Lasts until TearDown resets the program folder.
void MorvalenTest::useShippedProgramFolder() { platform::Paths::setProgramFolder(buildShareFolder()); }

QString MorvalenTest::copyShippedData(const QString& fileName) {
    QString target = dataFolder() + fileName;
    // QFile::copy refuses to overwrite, so a repeated copy within one test, as in freshDatabase(),
    // needs the old file gone.
    QFile::remove(target);
    QString source = buildShareFolder() + QStringLiteral("data/") + fileName;
    EXPECT_TRUE(QFile::copy(source, target)) << source.toStdString();
    // The copy inherits the source's permissions; a read-only source would otherwise leave a
    // database that tests cannot change.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

}  // namespace morvalen::testing
