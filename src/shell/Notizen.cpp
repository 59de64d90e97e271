#include "shell/Notizen.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

namespace morvalen::shell {
namespace {
Dateioeffner g_oeffner;
}  // namespace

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
