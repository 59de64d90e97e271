#pragma once
// A write killed at every file operation: one test of this binary runs as a child under strace,
// which kills it with SIGKILL at the n-th of its file system calls, for every n from the first
// call that names the folder under test to the last of the run. The caller looks at the folder
// after each. Where strace is missing or may not trace here, the test is skipped.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <map>
#include <vector>

namespace morvalen::testing {

class Abbruchlauf {
public:
    // `filter`: the child's test (it does its work when `env` asks it to).
    Abbruchlauf(QString filter, QProcessEnvironment env) : filter_(std::move(filter)), env_(std::move(env)) {
        // Run as one shard of several, the child would find its test in another shard.
        env_.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env_.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    }

    static QString strace() { return QStandardPaths::findExecutable(QStringLiteral("strace")); }

    // One file system call of the child: its name and which call of that name it is (strace
    // counts each system call on its own).
    struct Schritt {
        QString aufruf;
        int nummer = 0;
    };

    // Runs the child once, unharmed, noting its file system calls from the first that names
    // `ordner` to the one after the last that does. False where strace cannot run it (missing, or tracing refused) or
    // no call names the folder.
    bool vermessen(const QString& ordner, std::vector<Schritt>& schritte) const {
        schritte.clear();
        if (strace().isEmpty()) return false;
        QTemporaryFile protokoll;
        if (!protokoll.open()) return false;
        if (!lauf({QStringLiteral("-o"), protokoll.fileName()})) return false;
        QFile f(protokoll.fileName());
        if (!f.open(QIODevice::ReadOnly)) return false;
        static const QRegularExpression aufruf(QStringLiteral("^([a-z0-9_]+)\\("));
        std::map<QString, int> gezaehlt;
        bool begonnen = false;
        std::size_t letzter = 0;
        while (!f.atEnd()) {
            const QString zeile = QString::fromLocal8Bit(f.readLine());
            const QRegularExpressionMatch m = aufruf.match(zeile);
            if (!m.hasMatch()) continue;
            const int nummer = ++gezaehlt[m.captured(1)];
            const bool nennt = zeile.contains(ordner);
            begonnen = begonnen || nennt;
            if (begonnen) schritte.push_back({m.captured(1), nummer});
            if (nennt) letzter = schritte.size();
        }
        // Up to the call after the last that names the folder: what comes after touches it no more.
        schritte.resize(std::min(schritte.size(), letzter + 1));
        return !schritte.empty();
    }

    // Runs the child killed as it enters that call, before the call does anything: false when it
    // was killed there, true when it ran to its end without.
    bool toetet_bei(const Schritt& s) const {
        return lauf({QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-e"),
                     QStringLiteral("inject=%1:signal=SIGKILL:when=%2").arg(s.aufruf).arg(s.nummer)});
    }

private:
    // The calls that touch files; the child's main thread alone is traced and counted.
    static inline const QString kAufrufe = QStringLiteral(
        "open,openat,creat,write,pwrite64,writev,fsync,fdatasync,rename,renameat,renameat2,link,linkat,unlink,"
        "unlinkat,ftruncate,fallocate,close,mkdir,mkdirat");

    bool lauf(QStringList argumente) const {
        argumente = QStringList{QStringLiteral("-qq"), QStringLiteral("-e"), QStringLiteral("trace=") + kAufrufe} +
                    argumente +
                    QStringList{QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=") + filter_};
        QProcess kind;
        kind.setProcessEnvironment(env_);
        kind.setStandardOutputFile(QProcess::nullDevice());
        kind.setStandardErrorFile(QProcess::nullDevice());
        kind.start(strace(), argumente);
        if (!kind.waitForFinished(60000)) kind.kill();
        return kind.exitStatus() == QProcess::NormalExit && kind.exitCode() == 0;
    }

    QString filter_;
    QProcessEnvironment env_;
};

}  // namespace morvalen::testing
