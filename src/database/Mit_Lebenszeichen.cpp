/*
 * Runs a long blocking step on a second thread while the calling thread keeps calling a heartbeat,
 * and builds on that the running of one SQLite statement, the integrity check and the fsync of a
 * path. The step writes its results into the caller's locals by reference, and these are read only
 * after the thread has been joined, so they need no lock. A no from the heartbeat does not end the
 * wait: it asks the step to stop at most once, and the call returns when the step has ended.
 */
#include "database/Mit_Lebenszeichen.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <chrono>
#include <future>
#include <system_error>
#include <thread>

namespace morvalen::wartung {

void Mit_Lebenszeichen(const std::function<void()>& schritt, const std::function<bool()>& lebenszeichen,
                       const std::function<void()>& abbrechen) {
    if (!lebenszeichen) {
        schritt();
        return;
    }
    std::promise<void> ende;
    std::future<void> fertig = ende.get_future();
    std::thread faden;
    try {
        // An exception that leaves `schritt` on this thread would end the program, so a step
        // reports failure through the variables it captures.
        faden = std::thread([&schritt, &ende] {
            schritt();
            ende.set_value();
        });
    } catch (const std::system_error&) {
        // The thread never started, so the step has not run yet and runs exactly once here.
        schritt();
        return;
    }
    bool abgebrochen = false;
    while (fertig.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
        if (!abgebrochen && !lebenszeichen()) {
            abgebrochen = true;
            if (abbrechen) abbrechen();
        }
    faden.join();
}

bool Fuehre_aus(sqlite3* h, const QString& sql, const std::function<bool()>& lebenszeichen, QStringList* zeilen,
                QString* fehler, const QString& wert) {
    if (!h) {
        if (fehler) *fehler = QStringLiteral("out of memory");
        return false;
    }
    sqlite3_progress_handler(h, 0, nullptr, nullptr);
    const QByteArray text = sql.toUtf8(), gebunden = wert.toUtf8();
    QStringList gelesen;
    QString meldung;
    bool ok = false;
    Mit_Lebenszeichen(
        [&] {
            sqlite3_stmt* s = nullptr;
            int rc = sqlite3_prepare_v2(h, text.constData(), -1, &s, nullptr);
            // Null and empty differ here: an empty `wert` is still bound as text.
            if (rc == SQLITE_OK && !wert.isNull())
                rc = sqlite3_bind_text(s, 1, gebunden.constData(), static_cast<int>(gebunden.size()), SQLITE_STATIC);
            if (rc == SQLITE_OK && s)
                while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
                    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
                    gelesen << (t ? QString::fromUtf8(t) : QString());
                }
            // Text that holds no statement (blank or only a comment) prepares to a null `s` and
            // counts as success; an interrupted one ends with another code and fails.
            ok = rc == SQLITE_DONE || (rc == SQLITE_OK && !s);
            // The message belongs to this thread's last call on the connection.
            if (!ok) meldung = QString::fromUtf8(sqlite3_errmsg(h));
            sqlite3_finalize(s);
        },
        lebenszeichen, [h] { sqlite3_interrupt(h); });
    if (zeilen) *zeilen = gelesen;
    if (!ok && fehler) *fehler = meldung;
    return ok;
}

bool Pruefe_Integritaet(sqlite3* h, QString* fehler, const std::function<bool()>& lebenszeichen) {
    QStringList zeilen;
    if (!Fuehre_aus(h, QStringLiteral("PRAGMA integrity_check"), lebenszeichen, &zeilen, fehler)) return false;
    if (zeilen == QStringList{QStringLiteral("ok")}) return true;
    if (fehler) *fehler = zeilen.mid(0, 3).join(QStringLiteral("; "));
    return false;
}

bool Auf_Platte(const QString& path, bool folder, const std::function<bool()>& lebenszeichen) {
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0) return false;
    bool ok = false;
    Mit_Lebenszeichen([fd, &ok] { ok = ::fsync(fd) == 0; }, lebenszeichen);
    ::close(fd);
    return ok;
}

}  // namespace morvalen::wartung
