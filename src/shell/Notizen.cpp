#include "shell/Notizen.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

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

namespace {

// How long the opener may take to say that it found no application: a longer run is the
// application itself, which the opener waits for.
constexpr int kOeffnerAntwort_ms = 5000;

// xdg-open as the desktop services start it, watched: they take its start as success, also when
// it ends at once for want of an application (its exit code 3 or 4), and the command then does
// nothing and says nothing.
bool Oeffne_mit_xdg_open(const QString& xdg, const QString& path, std::function<void()> gescheitert) {
    auto* p = new QProcess(QCoreApplication::instance());
    p->setProgram(xdg);
    p->setArguments({path});
    p->setStandardInputFile(QProcess::nullDevice());
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    auto uhr = std::make_shared<QElapsedTimer>();
    QObject::connect(p, &QProcess::finished, p, [p, uhr, gescheitert](int code, QProcess::ExitStatus art) {
        if (art == QProcess::NormalExit && code != 0 && uhr->elapsed() < kOeffnerAntwort_ms && gescheitert)
            gescheitert();
        p->deleteLater();
    });
    uhr->start();
    p->start();
    if (p->waitForStarted()) return true;
    delete p;
    return false;
}

}  // namespace

bool Oeffne_Datei(const QString& path, std::function<void()> gescheitert) {
    const QUrl url = QUrl::fromLocalFile(path);
    if (g_oeffner) return g_oeffner(url);
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (const QString xdg = QStandardPaths::findExecutable(QStringLiteral("xdg-open")); !xdg.isEmpty())
        return Oeffne_mit_xdg_open(xdg, path, std::move(gescheitert));
#endif
    return QDesktopServices::openUrl(url);
}

}  // namespace morvalen::shell
