#include "platform/Settings.h"

#include <QSettings>
#include <memory>

namespace morvalen::platform {
namespace {
QString g_file;

std::unique_ptr<QSettings> open() {
    if (!g_file.isEmpty()) return std::make_unique<QSettings>(g_file, QSettings::IniFormat);
    return std::make_unique<QSettings>(QStringLiteral("morvalen"), QStringLiteral("morvalen"));
}
}  // namespace

QString SettingsStore::get(const QString& group, const QString& key, const QString& def) {
    auto s = open();
    return s->value(group + QLatin1Char('/') + key, def).toString();
}

void SettingsStore::set(const QString& group, const QString& key, const QString& value) {
    auto s = open();
    const QString name = group + QLatin1Char('/') + key;
    // Every write rewrites the whole file through a lock file, both synced to the disk: a value
    // that is already stored (the versions the start records each time) leaves the file alone.
    if (s->contains(name) && s->value(name).toString() == value) return;
    s->setValue(name, value);
    s->sync();
}

bool SettingsStore::contains(const QString& group, const QString& key) {
    return open()->contains(group + QLatin1Char('/') + key);
}

void SettingsStore::deleteAll() {
    auto s = open();
    s->clear();
    s->sync();
}

void SettingsStore::useFile(const QString& iniPath) { g_file = iniPath; }

QString SettingsStore::fileName() { return open()->fileName(); }

}  // namespace morvalen::platform
