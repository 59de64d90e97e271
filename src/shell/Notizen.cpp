#include "shell/Notizen.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "dbcore/DBService2_Horoskop.h"

namespace morvalen::shell {
namespace {
Dateioeffner g_oeffner;
}  // namespace

QString Notizdatei_anlegen(const QString& notesFolder, long id, const QString& name, QString* reason) {
    QDir().mkpath(notesFolder);
    const QString path = notesFolder + DBService2::Notizdateiname(id);
    if (QFileInfo::exists(path)) return path;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Text)) {
        if (reason) *reason = f.errorString();
        return QString();
    }
    if (f.write((name + QLatin1Char('\n')).toUtf8()) < 0 || !f.flush()) {
        // Only the file just created is taken away again.
        if (reason) *reason = f.errorString();
        f.close();
        f.remove();
        return QString();
    }
    return path;
}

void Set_Dateioeffner(Dateioeffner opener) { g_oeffner = std::move(opener); }

bool Oeffne_Datei(const QString& path) {
    const QUrl url = QUrl::fromLocalFile(path);
    return g_oeffner ? g_oeffner(url) : QDesktopServices::openUrl(url);
}

}  // namespace morvalen::shell
