#include "dbcore/Notizdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <filesystem>
#include <optional>

#include "dbcore/DBService2_Horoskop.h"

namespace morvalen::notiz {

bool Lies(const QString& path, Notiz& notiz, QString* grund) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (grund) *grund = f.errorString();
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (grund) *grund = f.errorString();
        return false;
    }
    notiz = Lies_Bytes(bytes);
    return true;
}

namespace {

// The file's bytes, or none where it cannot be read whole.
std::optional<QByteArray> inhalt(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray b = f.readAll();
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    return b;
}

// The new files of saves of the note at `path` cut off before their rename (Schreibe): removed
// where each byte stands at the start of `vorher` or `jetzt`, else named in *liegen.
void raeume_Reste_auf(const QString& path, const std::optional<QByteArray>& vorher, const QByteArray& jetzt,
                      QStringList* liegen) {
    const QFileInfo note(path);
    const QRegularExpression rest(
        QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(note.fileName())));
    const QDir ordner = note.absoluteDir();
    for (const QFileInfo& fi : ordner.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!rest.match(fi.fileName()).hasMatch()) continue;
        // A link or anything but a plain file is none of the saves' files.
        if (fi.isSymLink() || !fi.isFile()) continue;
        const std::optional<QByteArray> b = inhalt(fi.filePath());
        const bool gedeckt = b && (jetzt.startsWith(*b) || (vorher && vorher->startsWith(*b)));
        if (gedeckt && QFile::remove(fi.filePath())) continue;
        if (liegen) *liegen << fi.filePath();
    }
}

}  // namespace

bool Schreibe(const QString& path, const Notiz& notiz, QString* grund, QStringList* liegen_geblieben) {
    // The notes command makes a deleted notes folder again; saving a note does the same.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // What the note held before: a save cut off earlier that left only words the note had then
    // loses nothing when its file goes.
    const std::optional<QByteArray> vorher = inhalt(path);
    QSaveFile f(path);
    // Unbuffered, and written until every byte is taken: a write the disk cuts short (it is full)
    // only returns fewer bytes, which a buffered save would commit as the whole note. The next
    // write then fails with the system's reason, and the old file stays.
    bool ok = f.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    const QByteArray bytes = Bytes(notiz.text, notiz.form);
    for (qint64 geschrieben = 0; ok && geschrieben < bytes.size();) {
        const qint64 n = f.write(bytes.constData() + geschrieben, bytes.size() - geschrieben);
        ok = n > 0;
        geschrieben += n;
    }
    ok = ok && f.commit();
    if (!ok && grund) *grund = f.errorString();
    if (ok) raeume_Reste_auf(path, vorher, bytes, liegen_geblieben);
    return ok;
}

Anlage Anlegen(const QString& folder, qint64 id, const QString& name) {
    Anlage a;
    // Every chart that is not stored would otherwise share the notes of number 0, headed with
    // the name of whichever came first.
    if (id <= 0) {
        a.ergebnis = Anlage::Ungespeichert;
        return a;
    }
    a.path = folder + DBService2::Notizdateiname(id);
    const QFileInfo fi(a.path);
    if ((fi.exists() && !fi.isDir()) || Schreibe(a.path, Notiz{name, Form{}}, &a.grund)) a.ergebnis = Anlage::Da;
    return a;
}

QString Beiseite_Pfad(const QString& folder, qint64 id, const QString& name) {
    // Neither the separators nor the characters Windows refuses in a name: the folder may be
    // shared with the older installation.
    QString wer;
    for (const QChar c : name.simplified()) {
        const bool verboten = c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c);
        wer += verboten ? QLatin1Char('_') : c;
    }
    // A long name is cut, never inside a character of two code units.
    if (wer.size() > 60) wer.truncate(wer.at(59).isHighSurrogate() ? 59 : 60);
    wer = wer.trimmed();
    const QString stamm = DBService2::Notizdateiname(id).chopped(4) + QStringLiteral(" gelöscht") +
                          (wer.isEmpty() ? QString() : QStringLiteral(" (") + wer + QLatin1Char(')'));
    QString path = folder + stamm + QStringLiteral(".TXT");
    for (int n = 2; QFileInfo::exists(path); ++n) path = folder + stamm + QStringLiteral(" %1.TXT").arg(n);
    return path;
}

bool Beiseitelegen(const QString& folder, qint64 id, const QString& name, QString* grund) {
    if (id <= 0 || folder.isEmpty()) return true;
    QFile f(folder + DBService2::Notizdateiname(id));
    // Only a file that is not there has nothing to set aside: one the folder hides (no right to
    // look into it) is there all the same and stays.
    std::error_code fehler;
    const auto art = std::filesystem::status(QFile::encodeName(f.fileName()).toStdString(), fehler).type();
    if (art == std::filesystem::file_type::not_found) return true;
    if (fehler) {
        if (grund) *grund = QString::fromStdString(fehler.message());
        return false;
    }
    // The rename never replaces a note set aside before (Beiseite_Pfad chose a free name).
    if (f.rename(Beiseite_Pfad(folder, id, name))) return true;
    if (grund) *grund = f.errorString();
    return false;
}

bool Fremde_beiseitelegen(const QString& folder, qint64 id, QString* grund) {
    if (id <= 0 || folder.isEmpty()) return true;
    Notiz n;
    Lies(folder + DBService2::Notizdateiname(id), n);
    return Beiseitelegen(folder, id, n.text.section(QLatin1Char('\n'), 0, 0), grund);
}

bool Vom_Programm(const QString& dateiname) {
    static const QRegularExpression muster(QStringLiteral("^N\\d{7,}( gelöscht( \\(.*\\))?( \\d+)?)?\\.TXT$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return muster.match(dateiname).hasMatch();
}

QString Ungespeichert_Text(bool englisch) {
    return englisch ? QStringLiteral("Notes are kept for saved charts only. Please save the chart first.")
                    : QStringLiteral(
                          "Notizen gibt es nur zu gespeicherten Horoskopen. Bitte speichern Sie das "
                          "Horoskop zuerst.");
}

}  // namespace morvalen::notiz
