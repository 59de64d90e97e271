#pragma once
// What the upkeep's files share: the compaction and repair (Wartung.cpp) and the backup and
// restore (Sicherung.cpp) give their reasons in one form, call one heartbeat, check and copy
// through connections of their own and take every file step through one gate the tests can stop.
#include <sqlite3.h>

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>

#include "database/Mit_Lebenszeichen.h"
#include "database/Wartung.h"
#include "dbcore/Db.h"
#include "dbcore/SqliteHandle.h"

namespace morvalen::wartung {

namespace fs = std::filesystem;

fs::path pfad(const QString& p);

// Why a step failed: in the program's own words, German and English, and what the database
// software or the system said of it, untranslated. Each may be empty.
struct Grund {
    QString deutsch, englisch, meldung;
};

Grund Eigener_Grund(const QString& deutsch, const QString& englisch);

// A failure's message in each language, the program's own reason after it, and what the software
// beneath said, which the message quotes once, untranslated.
Ergebnis Fehler(const QString& deutsch, const QString& englisch, const Grund& grund = {});
Ergebnis Fehler(const QString& deutsch, const QString& englisch, const QString& meldung);

// Calls the heartbeat; false once the repair is to stop (the user cancelled it).
bool lebe();
// The heartbeat for the steps that run on a thread of their own; none when no window waits.
std::function<bool()> herzschlag();
// The same for a step that must run to its end (a rollback): it never stops it, and a cancel
// meanwhile stops the work once the step is done.
std::function<bool()> herzschlag_bis_zum_Ende();
// Forces a file's (or a folder's) content to the disk.
bool auf_Platte(const QString& path, bool folder = false);
// Long statements give a sign of life now and then; those of a cancelled repair stop.
void lebt_mit(const QSqlDatabase& db);

// A connection of its own on one file (or on a database in memory), for the checks and copies
// outside the program's connections.
class Eigene_Verbindung {
public:
    Eigene_Verbindung(const QString& file, bool readOnly) {
        static std::atomic<int> zaehler{0};
        name_ = QStringLiteral("Wartung_%1").arg(++zaehler);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(file);
        db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY") : QString());
        // ":memory:" is a database in memory of this connection alone.
        ok_ = (file == QLatin1String(":memory:") || QFileInfo::exists(file)) && db.open();
        if (!ok_)
            fehler_ = QFileInfo::exists(file) ? db::Meldung(db.lastError()) : file + QStringLiteral(": No such file");
        // Every statement on a damaged file whose schema SQLite reads for ever would wait for the
        // user's cancel: such a file is one that does not open. The read is the connection's
        // first, a single step of its own on a large file, with the heartbeat going on.
        if (ok_) {
            sqlite3* h = db::sqliteHandle(db);
            Mit_Lebenszeichen([&] { ok_ = db::Lies_Schema(h, &fehler_); }, herzschlag(), [h] { sqlite3_interrupt(h); });
        }
        if (ok_) lebt_mit(db);
    }
    ~Eigene_Verbindung() {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    Eigene_Verbindung(const Eigene_Verbindung&) = delete;
    Eigene_Verbindung& operator=(const Eigene_Verbindung&) = delete;

    bool ok() const { return ok_; }
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }
    QString fehler() const { return fehler_; }
    // Runs one statement; false with the reason in fehler() when it fails.
    bool exec(const QString& sql, const QVariant& bind = QVariant(), QStringList* rows = nullptr) {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        bool ok = q.prepare(sql);
        if (ok && bind.isValid()) q.addBindValue(bind);
        ok = ok && q.exec();
        if (!ok) {
            fehler_ = db::Meldung(q.lastError());
            return false;
        }
        while (rows && q.next()) *rows << q.value(0).toString();
        return true;
    }
    // A statement that may run long in one step of SQLite's (a check, the sort of an index, a
    // commit that forces the file to the disk), on a thread of its own with the heartbeat going
    // on; `wert` is bound to its one parameter when not null.
    bool lang(const QString& sql, const QString& wert = QString()) {
        const bool ok = Fuehre_aus(db::sqliteHandle(db()), sql, herzschlag(), nullptr, &fehler_, wert);
        lebt_mit(db());
        return ok;
    }
    // A statement that must run to its end whatever the user does (the rollback of what a failed
    // step wrote: it plays the journal back, forces the file to the disk and deletes the journal),
    // on a thread of its own with the heartbeat going on.
    bool bis_zum_Ende(const QString& sql) {
        const bool ok = Fuehre_aus(db::sqliteHandle(db()), sql, herzschlag_bis_zum_Ende(), nullptr, &fehler_);
        lebt_mit(db());
        return ok;
    }
    // PRAGMA integrity_check; true for "ok".
    bool intakt() {
        const bool ok = Pruefe_Integritaet(db::sqliteHandle(db()), &fehler_, herzschlag());
        lebt_mit(db());
        return ok;
    }

private:
    QString name_;
    QString fehler_;
    bool ok_ = false;
};

// PRAGMA integrity_check of a file on a connection of its own; false with the reason.
bool intakt(const QString& file, QString* fehler);
// Whether SQLite's copy of `file` would hold every row its pages hold and no other, each row
// passing the repair's gate (Kopie_haelt_alle_Zeilen; the forms of the program's tables from the
// shipped file of the database named `name`); else the reason, in the program's own words.
// SQLite's integrity check does not see all of it: it holds a text against an index on a column
// that compares without regard to case (Person's names) under that collation, so a name whose
// case alone differs from its index entry (a page from an older state of the file, one flipped
// bit) passes it.
std::optional<Grund> zeilen_ausser_dem_Tor(const QString& file, const QString& name);
// The one rule by which the rows of a database file (named `name` in the data folder) are taken
// as sound wherever a step takes them so: the backup, the check of a backup, the copy a restore
// builds from, and the repair, which leaves a file as it is only where it holds. SQLite's
// integrity check passes and every row passes the gate (zeilen_ausser_dem_Tor). The reason, or
// none.
std::optional<Grund> Schaden(const QString& file, const QString& name);
// Opens the file once read-write, so that SQLite rolls back what an earlier run left unfinished.
bool beruhige(const QString& file, QString* fehler);
void entferne(const QString& file);
// The file as shipped with the program.
QString ausgeliefert(const QString& name);
// The work file of the repair of a database file.
QString Reparaturdatei(const QString& file);
bool oeffne_wieder(const QString& folder, const QStringList& connections, QString* fehler);
Ergebnis Oeffnungsfehler(const QString& fehler);
QString mitSchraegstrich(const QString& folder);

// What makes a database file of the pair unusable to the program, the horoscope database or (`orte`)
// the places database: the one rule that the backup (on its copy), the check of a backup, the
// restore and the repair's result share, so that a folder the program works on, backs up and
// repairs is one a restore takes. The file must be readable and pass the integrity check and the
// repair's gate (zeilen_ausser_dem_Tor; a file with a WAL beside it is held against the gate once
// the restore has played the WAL into its copy), hold no trigger and no view of the program's
// names that is not the program's own, have a version the program knows (horoscope database) and
// the tables and columns of that version, chart kinds with their house system, display, print
// layout and planets, no numbering past the highest number and no chart below 1, and a restore
// must be able to build its file from it. The reason, or none; *einstellungen says whether the
// reason lies in the settings the charts need.
std::optional<Grund> Unbrauchbar(const QString& file, bool orte, bool* einstellungen = nullptr);

// The file steps of backup, restore and repair, counted per operation; each passes schritt first
// (Setze_Dateischritt).
int& schrittzaehler();
bool schritt(const QString& was, QString* fehler);
QString teil(const QString& file);
bool benenne_um(const QString& von, const QString& nach, QString* fehler);

}  // namespace morvalen::wartung
