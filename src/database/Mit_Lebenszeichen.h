#pragma once
// Single steps of the upkeep that give no sign of life while they run: SQLite's check of the pages
// of a whole file (one step of its machine, in which it calls no progress handler), the sort of a
// rebuilt index, the commit that forces a file to the disk, the copy of a file and fsync (one
// system call each). On a file of hundreds of megabytes each takes a second or more, and the
// progress window would freeze with its cancel button. Such a step runs on a thread of its own
// while the calling thread calls the heartbeat; the step touches nothing
// but its own file or connection, which nothing else uses meanwhile.
#include <sqlite3.h>

#include <QString>
#include <QStringList>
#include <functional>

namespace morvalen::wartung {

// Runs `schritt` on a thread of its own and returns once it has ended; meanwhile calls
// `lebenszeichen` on this thread every 20 ms (as often as a statement's progress handler calls it;
// the heartbeat itself decides how often it draws). Its first no calls `abbrechen` (when given), which
// must be safe to call from this thread while `schritt` runs. Without a heartbeat, or when no
// thread can be started, `schritt` runs here.
void Mit_Lebenszeichen(const std::function<void()>& schritt, const std::function<bool()>& lebenszeichen,
                       const std::function<void()>& abbrechen = {});

// Runs one statement on the connection `h` as such a step, `wert` bound to its one parameter when
// not null; a no of the heartbeat interrupts it. The rows' first values go to *zeilen; false with
// SQLite's message in *fehler when the statement fails. The connection's progress handler is
// taken for the step (it would call the heartbeat on the other thread) and left unset.
bool Fuehre_aus(sqlite3* h, const QString& sql, const std::function<bool()>& lebenszeichen,
                QStringList* zeilen = nullptr, QString* fehler = nullptr, const QString& wert = QString());

// PRAGMA integrity_check on `h` as above: true for "ok", else the first rows of its report (or
// SQLite's message) in *fehler.
bool Pruefe_Integritaet(sqlite3* h, QString* fehler, const std::function<bool()>& lebenszeichen);

// Forces a file's (or a folder's) content to the disk, so that a rename that follows never names
// a file whose content is still only in memory. fsync can be neither split nor stopped: the
// heartbeat goes on while it runs, and a cancel takes effect once it has returned.
bool Auf_Platte(const QString& path, bool folder, const std::function<bool()>& lebenszeichen);

}  // namespace morvalen::wartung
