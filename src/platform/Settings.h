#pragma once
// The per-user settings store of application "morvalen", groups "application" and "data".
// The program uses QSettings' native store; tests point it at a file of their own.
#include <QString>

namespace morvalen::platform {

class SettingsStore {
public:
    // Reads a value, or def when the key is absent.
    static QString get(const QString& group, const QString& key, const QString& def = QString());
    static void set(const QString& group, const QString& key, const QString& value);
    static bool contains(const QString& group, const QString& key);
    // Deletes the whole application key (every group).
    static void deleteAll();
    // Tests (and only tests) keep the store in a file of their own; empty restores the default.
    static void useFile(const QString& iniPath);
    static QString fileName();
};

}  // namespace morvalen::platform
