#include "platform/Settings.h"

#include <QFile>
#include <QFileDevice>
#include <QSettings>
#include <QTemporaryFile>
#include <memory>

#include "platform/Textform.h"

namespace morvalen::platform {
namespace {
QString g_file;

#ifndef Q_OS_WIN
// The settings file is the user's, too: one edited by hand may be in the Windows code page or
// carry a byte-order mark and CR LF. QSettings reads every file as UTF-8 and writes it back so:
// a data folder named with an umlaut in the code page would be read as another folder, and the
// next value written would put the replacement character in its place for good. The file is read
// and written in its own form (platform/Textform.h) by way of a file in UTF-8 that QSettings
// reads and writes as it always does, so that the syntax stays its own.

textform::Form form_der_Datei(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return textform::Lies_Bytes(f.readAll()).form;
}

// A file of its own for the text in UTF-8: in the temporary folder, or beside the settings file
// where that has no room.
bool zwischendatei(QTemporaryFile& datei, const QIODevice& geraet) {
    if (datei.open()) return true;
    const auto* echt = qobject_cast<const QFileDevice*>(&geraet);
    if (!echt) return false;
    datei.setFileTemplate(echt->fileName() + QStringLiteral(".XXXXXX"));
    return datei.open();
}

bool lies_in_form(QIODevice& geraet, QSettings::SettingsMap& werte) {
    const textform::Text t = textform::Lies_Bytes(geraet.readAll());
    QTemporaryFile utf8;
    if (!zwischendatei(utf8, geraet)) return false;
    const QByteArray bytes = (t.text + QLatin1Char('\n')).toUtf8();
    if (utf8.write(bytes) != bytes.size() || !utf8.flush()) return false;
    // What QSettings reads of a file it finds flawed (a group's name without its bracket) it reads
    // here too, and keeps when the file is written.
    const QSettings ini(utf8.fileName(), QSettings::IniFormat);
    for (const QString& k : ini.allKeys()) werte.insert(k, ini.value(k));
    return true;
}

bool schreibe_in_form(QIODevice& geraet, const QSettings::SettingsMap& werte) {
    if (werte.isEmpty()) return true;
    // The file about to be replaced tells the form; it is still in place while this runs.
    const auto* datei = qobject_cast<QFileDevice*>(&geraet);
    const textform::Form form = datei ? form_der_Datei(datei->fileName()) : textform::Form{};
    QTemporaryFile utf8;
    if (!zwischendatei(utf8, geraet)) return false;
    const QString pfad = utf8.fileName();
    {
        QSettings ini(pfad, QSettings::IniFormat);
        for (auto it = werte.cbegin(); it != werte.cend(); ++it) ini.setValue(it.key(), it.value());
        ini.sync();
        if (ini.status() != QSettings::NoError) return false;
    }
    QFile gelesen(pfad);
    if (!gelesen.open(QIODevice::ReadOnly)) return false;
    QString text = QString::fromUtf8(gelesen.readAll());
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    const QByteArray bytes = textform::Bytes(text, form);
    // Every byte or a failure: a write the disk cuts short returns fewer bytes without an error.
    for (qint64 geschrieben = 0; geschrieben < bytes.size();) {
        const qint64 n = geraet.write(bytes.constData() + geschrieben, bytes.size() - geschrieben);
        if (n <= 0) return false;
        geschrieben += n;
    }
    return true;
}

QSettings::Format eigene_Form() {
    static const QSettings::Format form =
        QSettings::registerFormat(QStringLiteral("conf"), lies_in_form, schreibe_in_form);
    return form;
}
#endif

std::unique_ptr<QSettings> open() {
#ifdef Q_OS_WIN
    if (!g_file.isEmpty()) return std::make_unique<QSettings>(g_file, QSettings::IniFormat);
    return std::make_unique<QSettings>(QStringLiteral("morvalen"), QStringLiteral("morvalen"));
#else
    // The same file as QSettings' native store (its extension is .conf, too).
    if (!g_file.isEmpty()) return std::make_unique<QSettings>(g_file, eigene_Form());
    return std::make_unique<QSettings>(eigene_Form(), QSettings::UserScope, QStringLiteral("morvalen"),
                                       QStringLiteral("morvalen"));
#endif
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
    // A file that could not be read at all would be written holding this value alone: every other
    // setting in it (the data folder) would be gone.
    if (s->status() != QSettings::NoError) return;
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
