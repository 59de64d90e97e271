#include "platform/Settings.h"

#include <QFile>
#include <QFileDevice>
#include <QHash>
#include <QSet>
#include <QSettings>
#include <QTemporaryFile>
#include <memory>
#include <optional>

#include "platform/Messages.h"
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
// reads and writes as it always does, so that the syntax stays its own. A file in UTF-8 with a
// line an editor saved in the code page is read line by line, each line as the user wrote it.

// The form of the file at `path`; none for a file of lines in both UTF-8 and the code page, which
// no one form writes back as it was.
std::optional<textform::Form> form_der_Datei(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return textform::Form{};
    qsizetype gemischt = -1;
    const textform::Form form = textform::Lies_Zeilenweise(f.readAll(), &gemischt).form;
    if (gemischt >= 0) return std::nullopt;
    return form;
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
    const textform::Text t = textform::Lies_Zeilenweise(geraet.readAll());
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
    const std::optional<textform::Form> form = datei ? form_der_Datei(datei->fileName()) : textform::Form{};
    // Lines in two encodings are left as they are, whichever way the write came here (set() tells
    // the user): in one encoding the bytes of the lines in the other would change.
    if (!form) return false;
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
    const QByteArray bytes = textform::Bytes(text, *form);
    // Every byte or a failure: a write the disk cuts short returns fewer bytes without an error.
    for (qint64 geschrieben = 0; geschrieben < bytes.size();) {
        const qint64 n = geraet.write(bytes.constData() + geschrieben, bytes.size() - geschrieben);
        if (n <= 0) return false;
        geschrieben += n;
    }
    return true;
}

// A line of the settings as it says what it holds: without the blanks at its ends and around
// its first '=' (QSettings writes "key=value" for "key = value").
QString kern(const QString& zeile) {
    const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
    if (gleich < 0) return zeile.trimmed();
    return zeile.left(gleich).trimmed() + QLatin1Char('=') + zeile.mid(gleich + 1).trimmed();
}

// A line of the settings file that a write would lose or change.
struct Fremde_Zeile {
    QString zeile;
    // The line is in the code page beside lines in UTF-8: its text would stay, its bytes not.
    bool kodierung = false;
};

// The first line of the settings file at `path` that a write would lose or change: QSettings
// writes back only what it understood, in its own words, so a comment, a line it cannot read, a
// NUL, a value it reads as a list, or a file torn in its encoding would be gone or bent after
// the write. Each line of the file that holds something must stand among the lines QSettings
// writes for the same settings, in any order. A file of lines in UTF-8 and lines in the code
// page is written in one encoding, which would change the bytes of the lines in the other: its
// first line in the code page is such a line. None where every line does (a file Morvalen wrote
// always does) or where there is no file.
std::optional<Fremde_Zeile> fremde_Zeile(const QString& path) {
    QFile f(path);
    if (!f.exists()) return std::nullopt;
    if (!f.open(QIODevice::ReadOnly)) return Fremde_Zeile{f.errorString()};
    const QByteArray roh = f.readAll();
    if (f.error() != QFileDevice::NoError) return Fremde_Zeile{f.errorString()};
    qsizetype gemischt = -1;
    const textform::Text t = textform::Lies_Zeilenweise(roh, &gemischt);
    if (gemischt >= 0) return Fremde_Zeile{t.text.split(QLatin1Char('\n')).value(gemischt), true};
    QTemporaryFile gelesen, geschrieben;
    if (!zwischendatei(gelesen, f) || !zwischendatei(geschrieben, f))
        return Fremde_Zeile{QStringLiteral("no temporary file")};
    const QByteArray bytes = (t.text + QLatin1Char('\n')).toUtf8();
    if (gelesen.write(bytes) != bytes.size() || !gelesen.flush()) return Fremde_Zeile{gelesen.errorString()};
    {
        const QSettings ein(gelesen.fileName(), QSettings::IniFormat);
        QSettings aus(geschrieben.fileName(), QSettings::IniFormat);
        for (const QString& k : ein.allKeys()) aus.setValue(k, ein.value(k));
        aus.sync();
    }
    QFile g(geschrieben.fileName());
    if (!g.open(QIODevice::ReadOnly)) return Fremde_Zeile{g.errorString()};
    QHash<QString, int> zeilen;
    for (const QString& z : QString::fromUtf8(g.readAll()).split(QLatin1Char('\n'))) ++zeilen[kern(z)];
    for (const QString& z : t.text.split(QLatin1Char('\n'))) {
        const QString k = kern(z);
        if (k.isEmpty()) continue;
        if (zeilen.value(k) <= 0) return Fremde_Zeile{z};
        --zeilen[k];
    }
    return std::nullopt;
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

// Values the user set in this run that their settings file could not take without losing a line
// of it (see set): they hold until the program ends, by file.
static QHash<QString, QHash<QString, QString>>& nur_in_dieser_Sitzung() {
    static QHash<QString, QHash<QString, QString>> werte;
    return werte;
}

QString SettingsStore::get(const QString& group, const QString& key, const QString& def) {
    auto s = open();
    const QString name = group + QLatin1Char('/') + key;
    const QHash<QString, QString>& sitzung = nur_in_dieser_Sitzung().value(s->fileName());
    if (const auto da = sitzung.constFind(name); da != sitzung.cend()) return *da;
    return s->value(name, def).toString();
}

void SettingsStore::set(const QString& group, const QString& key, const QString& value) {
    auto s = open();
    const QString name = group + QLatin1Char('/') + key;
    // A value set again replaces the one this run held without the file.
    nur_in_dieser_Sitzung()[s->fileName()].remove(name);
    // Every write rewrites the whole file through a lock file, both synced to the disk: a value
    // that is already stored (the versions the start records each time) leaves the file alone.
    if (s->contains(name) && s->value(name).toString() == value) return;
    // A file that could not be read at all would be written holding this value alone: every other
    // setting in it (the data folder) would be gone.
    if (s->status() != QSettings::NoError) return;
#ifndef Q_OS_WIN
    // A file edited by hand that holds what QSettings would not write back as it stands stays as
    // it is: the value holds for this run only, and the user is told once.
    if (const std::optional<Fremde_Zeile> zeile = fremde_Zeile(s->fileName())) {
        nur_in_dieser_Sitzung()[s->fileName()][name] = value;
        static QSet<QString> gemeldet;
        if (!gemeldet.contains(s->fileName())) {
            gemeldet.insert(s->fileName());
            QString gezeigt = zeile->zeile.left(80);
            gezeigt.replace(QChar(0), QStringLiteral("\\0"));
            // A line of the code page among lines of UTF-8 reads as the user wrote it: the message
            // says why it could not stay so, and how the user settles it.
            const QString grund_de = zeile->kodierung
                                         ? QStringLiteral(
                                               "Sie ist in Windows-1252 gespeichert, andere Zeilen in UTF-8; "
                                               "beim Schreiben käme die ganze Datei in eine Kodierung. "
                                               "Speichern Sie die Datei ganz in einer Kodierung.\n")
                                         : QString();
            const QString grund_en = zeile->kodierung
                                         ? QStringLiteral(
                                               "It is stored in Windows-1252, other lines in UTF-8; writing "
                                               "would put the whole file in one encoding. Save the file in "
                                               "one encoding throughout.\n")
                                         : QString();
            MsgBox(QStringLiteral("Die Einstellungsdatei %1 enthält eine Zeile, die Morvalen beim Schreiben nicht so "
                                  "erhalten könnte, wie sie steht:\n%2\n%3Morvalen ändert die Datei daher nicht; "
                                  "Einstellungen dieser Sitzung werden nicht gespeichert.\n\nThe settings file %1 "
                                  "holds a line that Morvalen could not keep as it stands when writing:\n%2\n%4"
                                  "Morvalen therefore leaves the file unchanged; settings of this session are not "
                                  "saved.")
                       .arg(s->fileName(), gezeigt, grund_de, grund_en),
                   vbOKOnly + vbExclamation);
        }
        return;
    }
#endif
    s->setValue(name, value);
    s->sync();
}

bool SettingsStore::contains(const QString& group, const QString& key) {
    auto s = open();
    const QString name = group + QLatin1Char('/') + key;
    return nur_in_dieser_Sitzung().value(s->fileName()).contains(name) || s->contains(name);
}

void SettingsStore::deleteAll() {
    auto s = open();
    nur_in_dieser_Sitzung().remove(s->fileName());
    s->clear();
    s->sync();
}

void SettingsStore::useFile(const QString& iniPath) { g_file = iniPath; }

QString SettingsStore::fileName() { return open()->fileName(); }

}  // namespace morvalen::platform
