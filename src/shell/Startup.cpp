#include "shell/Startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSysInfo>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "astro/Sonderpunkte.h"
#include "config/clCAspekte.h"
#include "config/clCDarstellungen.h"
#include "config/clCDruckbilder.h"
#include "config/clCEnergie.h"
#include "config/clCGewichtung.h"
#include "config/clCHausersystem.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "config/clCTierkreis.h"
#include "config/clcFarbschema.h"
#include "database/Migration.h"
#include "database/Sicherung.h"
#include "database/Wartung.h"
#include "database/windows/Fortschritt.h"
#include "dbcore/Db.h"
#include "dbcore/Notizdatei.h"
#include "horoscope/SonderpunktQuellen.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "shell/Global.h"
#include "shell/QtSprache.h"
#include "wheel/Glyphs.h"

namespace morvalen::shell {

using platform::SettingsStore;

namespace {

const QString kTitel = QStringLiteral("Morvalen");
const QString kLuz = QStringLiteral("LUZ.DAT");

void trace(const QString& text) { COMMON::Write_Trace(text); }

// One message in both languages.
void melde(const QString& deutsch, const QString& english) {
    platform::MsgBox(deutsch + QStringLiteral("\n\n") + english, platform::vbOKOnly + platform::vbCritical, kTitel);
}

// The languages of the messages before the databases open (the repair offered at start-up, a data
// folder that takes no file): the interface's, as the horoscope file stores it, where it can be
// read without writing anything (the file may be the damaged one, or hold a journal of a cut-off
// save that only a write puts back); both where none is chosen yet or the file cannot be read so.
wartung::Sprachen sprachen_beim_Start(const QString& dataFolder) {
    const std::optional<double> sprache = db::Zahl_nur_lesend(
        dataFolder + db::HorosFile,
        QStringLiteral("SELECT Parameter_Value_N FROM C_Common_Parameter WHERE Parameter_ID = ?"), Par_Sprache);
    return sprache == 2.0   ? wartung::Sprachen::Englisch
           : sprache == 1.0 ? wartung::Sprachen::Deutsch
                            : wartung::Sprachen::Beide;
}

// A text in the languages given: German or English alone, or both, German first.
QString in_Sprachen(wartung::Sprachen sprachen, const QString& deutsch, const QString& english) {
    return sprachen == wartung::Sprachen::Englisch  ? english
           : sprachen == wartung::Sprachen::Deutsch ? deutsch
                                                    : deutsch + QStringLiteral("\n\n") + english;
}

// One message in the languages given.
void melde(wartung::Sprachen sprachen, const QString& deutsch, const QString& english) {
    platform::MsgBox(in_Sprachen(sprachen, deutsch, english), platform::vbOKOnly + platform::vbCritical, kTitel);
}

// Why no file can be made in the data folder, and the way out, each on a line of its own: a file
// system mounted read-only says so itself; else `ohne_Recht` (what the system answered) says the
// user lacks the permission to write there, or the reason is not known. Either the folder becomes
// writable, or the setting the data folder comes from names another one.
struct Ausweg {
    QString deutsch, englisch;
};
Ausweg nicht_beschreibbar(const QString& folder, bool ohne_Recht) {
    struct statvfs fs {};
    const bool nur_lesen = ::statvfs(QFile::encodeName(folder).constData(), &fs) == 0 && (fs.f_flag & ST_RDONLY);
    const QString datei = SettingsStore::fileName();
    Ausweg a;
    if (nur_lesen) {
        a.deutsch = QStringLiteral(
            "Grund: Das Dateisystem des Ordners ist nur zum Lesen eingehängt.\nHängen Sie es "
            "beschreibbar ein");
        a.englisch = QStringLiteral("Reason: the folder's file system is mounted read-only.\nMount it writable");
    } else if (ohne_Recht) {
        a.deutsch = QStringLiteral(
            "Grund: Sie haben in diesem Ordner kein Schreibrecht.\nGeben Sie sich dort "
            "Schreibrecht");
        a.englisch = QStringLiteral(
            "Reason: you have no permission to write in this folder.\nGive yourself write permission "
            "there");
    } else {
        a.deutsch = QStringLiteral("Sorgen Sie dafür, dass sich im Ordner Dateien anlegen lassen");
        a.englisch = QStringLiteral("Make sure files can be created in the folder");
    }
    a.deutsch += QStringLiteral(
                     ", oder tragen Sie in der Einstellung „database_path“ (Gruppe „data“ der Datei %1) "
                     "einen anderen Datenordner ein.")
                     .arg(datei);
    a.englisch += QStringLiteral(
                      ", or enter another data folder in the setting \"database_path\" (group \"data\" of "
                      "the file %1).")
                      .arg(datei);
    return a;
}

// Creates a folder with its parents; the reason of a failure in *reason.
bool lege_an(const QString& folder, QString* reason) {
    std::error_code ec;
    const std::filesystem::path p(folder.toStdString());
    std::filesystem::create_directories(p, ec);
    if (std::filesystem::is_directory(p)) return true;
    if (reason) *reason = ec ? QString::fromStdString(ec.message()) : QStringLiteral("not a folder");
    return false;
}

// Copies source to target (which must not exist); the copy is the user's own, writable file.
bool kopiere(const QString& source, const QString& target, QString* reason) {
    QFile in(source);
    if (!in.exists()) {
        if (reason) *reason = QStringLiteral("%1: No such file").arg(source);
        return false;
    }
    if (!in.copy(target)) {
        if (reason) *reason = in.errorString();
        return false;
    }
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

void melde_Kopierfehler(const QString& file, const QString& folder, const QString& reason) {
    melde(
        QStringLiteral("Die Datei %1 kann nicht in den Datenordner %2 kopiert werden.\nGrund: %3")
            .arg(file, folder, reason),
        QStringLiteral("The file %1 cannot be copied into the data folder %2.\nReason: %3").arg(file, folder, reason));
}

// A file or folder the program must write to: writable for this user, and not marked read-only
// by its permissions (which the writes of the super-user would otherwise pass over).
bool beschreibbar(const QString& path) {
    const QFileInfo fi(path);
    return fi.isWritable() && (fi.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}

// A data folder that the setting database_path names without a full path would be found from the
// folder Morvalen is started from: each start from elsewhere would make a data folder of its own,
// with charts of its own, and the uninstall would look in yet another. Such a value is refused
// with this message (German, English); empty for a full path or none.
std::pair<QString, QString> relativer_Datenordner(const QString& value) {
    if (value.isEmpty() || !QDir::isRelativePath(QDir::fromNativeSeparators(value))) return {};
    const QString datei = SettingsStore::fileName();
    const QString standard = platform::Paths::defaultDataFolder();
    return {QStringLiteral("Die Einstellung database_path (Abschnitt data) in %1 nennt den Datenordner „%2“ ohne "
                           "vollständigen Pfad: er hinge von dem Ordner ab, aus dem Morvalen gestartet wird. Bitte "
                           "tragen Sie dort einen vollständigen Pfad ein (beginnend mit /) oder löschen Sie die Zeile; "
                           "dann gilt der Datenordner %3.")
                .arg(datei, value, standard),
            QStringLiteral("The setting database_path (section data) in %1 names the data folder \"%2\" without a "
                           "full path: it would depend on the folder Morvalen is started from. Please enter a full "
                           "path there (beginning with /) or delete the line; the data folder %3 then applies.")
                .arg(datei, value, standard)};
}

}  // namespace

bool Schalter_an(const QString& value) { return value == QLatin1String("Y") || value == QLatin1String("J"); }

void Lese_Anwendungseinstellungen(const QString& programFolder) {
    using namespace Einstellung;
    if (SettingsStore::get(Anwendung, application_path).isEmpty())
        SettingsStore::set(Anwendung, application_path, programFolder);

    const QString debugWert = SettingsStore::get(Anwendung, debug);
    if (Schalter_an(debugWert)) Trace_aktiv = true;
    if (debugWert.isEmpty()) SettingsStore::set(Anwendung, debug, QStringLiteral("N"));

    // An empty value is stored as "0" for the next run; this run keeps the empty text.
    Debug_Mode = SettingsStore::get(Anwendung, debug_mode);
    if (Debug_Mode.isEmpty()) SettingsStore::set(Anwendung, debug_mode, QStringLiteral("0"));
}

bool Bestimme_Datenordner(QString& folder) {
    using namespace Einstellung;
    folder = SettingsStore::get(Daten, database_path);
    if (const auto [de, en] = relativer_Datenordner(folder); !de.isEmpty()) {
        melde(de + QStringLiteral("\nMorvalen wird beendet."), en + QStringLiteral("\nMorvalen ends."));
        return false;
    }
    if (folder.isEmpty()) {
        folder = platform::Paths::defaultDataFolder();
        if (folder.isEmpty()) {
            melde(QStringLiteral("Der Datenordner kann nicht bestimmt werden: das System nennt keinen Ordner für "
                                 "Benutzerdaten (XDG_DATA_HOME, HOME).\nMorvalen wird beendet."),
                  QStringLiteral("The data folder cannot be determined: the system names no folder for user data "
                                 "(XDG_DATA_HOME, HOME).\nMorvalen ends."));
            return false;
        }
        SettingsStore::set(Daten, database_path, folder);
    }
    folder = platform::withSlash(QDir::fromNativeSeparators(folder));
    QString reason;
    if (!lege_an(folder, &reason)) {
        melde(QStringLiteral("Der Datenordner %1 kann nicht angelegt werden.\nGrund: %2\nMorvalen wird beendet.")
                  .arg(folder, reason),
              QStringLiteral("The data folder %1 cannot be created.\nReason: %2\nMorvalen ends.").arg(folder, reason));
        return false;
    }
    if (!beschreibbar(folder)) {
        const Ausweg a = nicht_beschreibbar(folder, true);
        melde(sprachen_beim_Start(folder),
              QStringLiteral("Der Datenordner %1 ist schreibgeschützt: Morvalen kann dort weder seine Datenbanken "
                             "noch die Notizen speichern.\n%2\nMorvalen wird beendet.")
                  .arg(folder, a.deutsch),
              QStringLiteral("The data folder %1 is read-only: Morvalen can save neither its databases nor the "
                             "notes there.\n%2\nMorvalen ends.")
                  .arg(folder, a.englisch));
        return false;
    }
    platform::Paths::setDataFolder(folder);
    Datenbank_Verzeichnis = folder;
    return true;
}

namespace {

const QString kSperrdatei = QStringLiteral("morvalen.lock");

// Who holds the data folder, as far as its lock file tells.
struct Halter {
    QString text;     // "1234 / host", empty when the lock file names nobody
    QString rechner;  // the host, when it is another computer than this one
};

// The system lock on the data folder itself: the open folder, or -1. *belegt when another
// process holds it; -1 without *belegt when the folder carries no such lock (the lock file then
// holds the folder alone).
int sperre_Ordner(const QString& dataFolder, bool* belegt) {
    *belegt = false;
    const int fd = ::open(QFile::encodeName(dataFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    *belegt = errno == EWOULDBLOCK;
    ::close(fd);
    return -1;
}

// What stands at the lock file's place when it is no regular file, in both languages; empty when
// it is one or there is none. It is opened without following a link and without waiting (a named
// pipe would wait for a writer for ever), and only looked at.
struct Fremde_Sperrdatei {
    QString deutsch, englisch;
    bool da() const { return !deutsch.isEmpty(); }
};

Fremde_Sperrdatei Art_der_Sperrdatei(const QString& path) {
    const QByteArray p = QFile::encodeName(path);
    struct stat st {};
    const int fd = ::open(p.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        const int rc = ::fstat(fd, &st);
        ::close(fd);
        if (rc != 0) return {};
    } else if (::lstat(p.constData(), &st) != 0) {
        return {};  // none there: the lock file is created
    }
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return {QStringLiteral("ein Ordner"), QStringLiteral("a folder")};
    if (S_ISFIFO(st.st_mode))
        return {QStringLiteral("eine benannte Pipe (FIFO)"), QStringLiteral("a named pipe (FIFO)")};
    if (S_ISSOCK(st.st_mode)) return {QStringLiteral("ein Socket"), QStringLiteral("a socket")};
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return {QStringLiteral("eine Gerätedatei"), QStringLiteral("a device file")};
    if (S_ISLNK(st.st_mode)) {
        std::error_code ec;
        const QString ziel = QFile::decodeName(std::filesystem::read_symlink(p.constData(), ec).c_str());
        struct stat z {};
        if (::stat(p.constData(), &z) != 0)
            return {QStringLiteral("eine symbolische Verknüpfung auf %1 (dieses Ziel gibt es nicht)").arg(ziel),
                    QStringLiteral("a symbolic link to %1, which does not exist").arg(ziel)};
        return {QStringLiteral("eine symbolische Verknüpfung auf %1").arg(ziel),
                QStringLiteral("a symbolic link to %1").arg(ziel)};
    }
    return {QStringLiteral("keine gewöhnliche Datei"), QStringLiteral("no regular file")};
}

// Takes the lock of the data folder unless a live Morvalen holds it. A running holder keeps the
// system lock on the folder and the lock file's system lock (flock) for as long as it runs, so
// a lock file that names no live process (a crashed run's, or one left empty or garbled by a
// power loss at start) is taken over: Qt removes such a file only when nobody holds that system
// lock. A holder is named in *halter. A lock file that is no regular file is never opened as a lock:
// *fremd says what it is.
std::unique_ptr<Datenordner_Sperre> nimm_Sperre(const QString& dataFolder, QLockFile::LockError* fehler, Halter* halter,
                                                Fremde_Sperrdatei* fremd) {
    auto sperre = std::make_unique<QLockFile>(dataFolder + kSperrdatei);
    // A live holder keeps its lock however long it runs; only a dead one's lock is taken over.
    sperre->setStaleLockTime(0);
    const auto nenne_Halter = [&] {
        qint64 pid = 0;
        QString host, app;
        if (!sperre->getLockInfo(&pid, &host, &app)) return false;
        if (halter) {
            halter->text = QStringLiteral("%1 / %2").arg(pid).arg(host);
            if (host != QSysInfo::machineHostName()) halter->rechner = host;
        }
        return true;
    };
    bool belegt = false;
    const int ordner = sperre_Ordner(dataFolder, &belegt);
    if (belegt) {
        // A running Morvalen holds the folder, also when its lock file has been deleted.
        nenne_Halter();
        if (fehler) *fehler = QLockFile::LockFailedError;
        return nullptr;
    }
    if (const Fremde_Sperrdatei art = Art_der_Sperrdatei(dataFolder + kSperrdatei); art.da()) {
        if (fremd) *fremd = art;
        if (fehler) *fehler = QLockFile::UnknownError;
        if (ordner >= 0) ::close(ordner);
        return nullptr;
    }
    for (int versuch = 0; versuch < 2; ++versuch) {
        if (sperre->tryLock(0)) return std::make_unique<Datenordner_Sperre>(std::move(sperre), ordner);
        if (sperre->error() != QLockFile::LockFailedError) break;
        // Qt has found the named process alive (or on another machine): it holds the folder.
        if (nenne_Halter()) break;
        // A file that names no process: made readable for the owner, it is removed when no live
        // process holds its system lock, and the next round takes the lock.
        QFile::setPermissions(dataFolder + kSperrdatei, QFile::ReadOwner | QFile::WriteOwner);
        if (!sperre->removeStaleLockFile()) break;
    }
    if (fehler) *fehler = sperre->error();
    if (ordner >= 0) ::close(ordner);
    return nullptr;
}

// " (Prozess 1234 / rechner)" for a named holder, else nothing.
QString halter_Text(const Halter& halter, bool englisch) {
    if (halter.text.isEmpty()) return {};
    return (englisch ? QStringLiteral(" (process %1)") : QStringLiteral(" (Prozess %1)")).arg(halter.text);
}

// A lock file that names another computer is never taken over from here, since whether Morvalen
// still runs there cannot be seen: how the user releases it. Empty for a holder on this computer.
QString fremder_Rechner_Text(const QString& dataFolder, const Halter& halter, bool englisch) {
    if (halter.rechner.isEmpty()) return {};
    const QString datei = dataFolder + kSperrdatei;
    return englisch ? QStringLiteral(
                          "\nThe lock file %1 names another computer (%2); whether Morvalen still runs "
                          "there cannot be checked from here. If it no longer runs there, delete the "
                          "file %1.")
                          .arg(datei, halter.rechner)
                    : QStringLiteral(
                          "\nDie Sperrdatei %1 nennt einen anderen Rechner (%2); ob Morvalen dort noch "
                          "läuft, lässt sich von hier aus nicht prüfen. Läuft es dort nicht mehr, löschen "
                          "Sie die Datei %1.")
                          .arg(datei, halter.rechner);
}

}  // namespace

Datenordner_Sperre::Datenordner_Sperre(std::unique_ptr<QLockFile> datei, int ordner)
    : datei_(std::move(datei)), ordner_(ordner) {}

Datenordner_Sperre::~Datenordner_Sperre() {
    // The lock file goes first, while the folder is still held.
    datei_.reset();
    if (ordner_ >= 0) ::close(ordner_);
}

std::unique_ptr<Datenordner_Sperre> Sperre_Datenordner(const QString& dataFolder) {
    QLockFile::LockError fehler = QLockFile::NoError;
    Halter halter;
    Fremde_Sperrdatei fremd;
    auto sperre = nimm_Sperre(dataFolder, &fehler, &halter, &fremd);
    if (sperre) return sperre;
    if (fremd.da()) {
        const QString datei = dataFolder + kSperrdatei;
        melde(QStringLiteral("Die Sperrdatei %1 ist keine gewöhnliche Datei, sondern %2. Morvalen legt dort nur eine "
                             "gewöhnliche Datei an und sperrt den Datenordner nicht mit etwas anderem. Läuft kein "
                             "Morvalen mehr mit dem Datenordner %3, können Sie %1 entfernen; danach startet "
                             "Morvalen wieder.\nMorvalen wird beendet.")
                  .arg(datei, fremd.deutsch, dataFolder),
              QStringLiteral("The lock file %1 is no regular file but %2. Morvalen only ever creates a regular file "
                             "there and locks the data folder with nothing else. Once no Morvalen runs on the data "
                             "folder %3 any more, you can remove %1; Morvalen then starts again.\nMorvalen ends.")
                  .arg(datei, fremd.englisch, dataFolder));
    } else if (fehler == QLockFile::LockFailedError) {
        melde(QStringLiteral("Morvalen läuft bereits mit dem Datenordner %1%2.%3\nMorvalen wird beendet.")
                  .arg(dataFolder, halter_Text(halter, false), fremder_Rechner_Text(dataFolder, halter, false)),
              QStringLiteral("Morvalen is already running on the data folder %1%2.%3\nMorvalen ends.")
                  .arg(dataFolder, halter_Text(halter, true), fremder_Rechner_Text(dataFolder, halter, true)));
    } else {
        // The folder's permissions may look writable where the system still refuses a new file
        // (a file system mounted read-only, a folder of another user on a network share).
        const Ausweg a = nicht_beschreibbar(dataFolder, fehler == QLockFile::PermissionError);
        melde(sprachen_beim_Start(dataFolder),
              QStringLiteral("Die Sperrdatei im Datenordner %1 kann nicht angelegt werden.\n%2\nMorvalen wird "
                             "beendet.")
                  .arg(dataFolder, a.deutsch),
              QStringLiteral("The lock file in the data folder %1 cannot be created.\n%2\nMorvalen ends.")
                  .arg(dataFolder, a.englisch));
    }
    return nullptr;
}

void Raeume_Datenordner_auf(const QString& dataFolder) {
    if (!wartung::Raeume_Datenordner_auf(dataFolder)) return;
    trace(QStringLiteral("Interrupted restore undone in ") + dataFolder);
    platform::MsgBox(
        QStringLiteral("Eine Wiederherstellung der Datenbanken wurde unterbrochen. Die Datenbanken sind wieder so, "
                       "wie sie vor der Wiederherstellung waren.\n\nA restore of the databases was interrupted. The "
                       "databases are back as they were before the restore."),
        platform::vbOKOnly + platform::vbExclamation, kTitel);
}

QStringList Datenbankdateien() { return {db::EpheFile, db::OrteFile, db::HorosFile}; }

bool Erstkopie(const QString& programFolder, const QString& dataFolder) {
    const QStringList files = Datenbankdateien();
    bool fehlt = false;
    for (const QString& f : files) fehlt = fehlt || !QFileInfo::exists(dataFolder + f);
    if (fehlt) {
        QString source = programFolder + QStringLiteral("data/");
        if (QFileInfo::exists(source + db::EpheFile)) {
            trace(QStringLiteral("Copy databases from \\data\\ in new path ") + dataFolder);
        } else {
            source = programFolder;
            trace(QStringLiteral("copy databases from application to ") + dataFolder);
        }
        for (const QString& f : files) {
            if (QFileInfo::exists(dataFolder + f)) continue;
            QString reason;
            if (!kopiere(source + f, dataFolder + f, &reason)) {
                melde_Kopierfehler(f, dataFolder, reason);
                return false;
            }
        }
    }

    QString luzQuelle;
    if (QFileInfo::exists(programFolder + kLuz))
        luzQuelle = programFolder + kLuz;
    else if (QFileInfo::exists(programFolder + QStringLiteral("data/") + kLuz))
        luzQuelle = programFolder + QStringLiteral("data/") + kLuz;
    if (!luzQuelle.isEmpty() && !QFileInfo::exists(dataFolder + kLuz)) {
        QString reason;
        if (!kopiere(luzQuelle, dataFolder + kLuz, &reason)) {
            melde_Kopierfehler(kLuz, dataFolder, reason);
            return false;
        }
    }
    return true;
}

void Notizen_Ordner(const QString& programFolder, const QString& dataFolder) {
    using namespace Einstellung;
    Notizen_Verzeichnis = platform::Paths::notesFolderOf(dataFolder);
    // A notes folder that cannot be created shows up when a note is opened.
    lege_an(Notizen_Verzeichnis, nullptr);
    trace(QStringLiteral("Check notes dir ") + Notizen_Verzeichnis);

    if (SettingsStore::get(Daten, notes_migrated, QStringLiteral("N")) == QLatin1String("Yes")) return;
    trace(QStringLiteral("check if we have notes to migrate"));
    const QDir alt(programFolder + QStringLiteral("notes"));
    const QFileInfoList dateien = alt.exists() ? alt.entryInfoList(QDir::Files | QDir::Hidden) : QFileInfoList();
    QStringList fehler;
    if (!dateien.isEmpty()) {
        trace(QStringLiteral("copy old notes"));
        for (const QFileInfo& fi : dateien) {
            const QString target = Notizen_Verzeichnis + fi.fileName();
            if (QFileInfo::exists(target)) continue;
            QString reason;
            if (!kopiere(fi.absoluteFilePath(), target, &reason))
                fehler << fi.fileName() + QStringLiteral(": ") + reason;
        }
    }
    if (!fehler.isEmpty()) {
        // The old notes stay where they are; the next start tries again.
        const QString liste = fehler.join(QLatin1Char('\n'));
        melde(QStringLiteral("Einige Notizen der älteren Installation konnten nicht nach %1 kopiert werden:\n%2")
                  .arg(Notizen_Verzeichnis, liste),
              QStringLiteral("Some notes of the older installation could not be copied into %1:\n%2")
                  .arg(Notizen_Verzeichnis, liste));
        return;
    }
    SettingsStore::set(Daten, notes_migrated, QStringLiteral("Yes"));
}

void Lese_Programmordner_und_Objback(const QString& programFolder) {
    Texte_Verzeichnis = programFolder + QStringLiteral("texte/");
    trace(QStringLiteral("Read INI No_objback"));
    No_Objback = false;
    if (Schalter_an(SettingsStore::get(Einstellung::Anwendung, Einstellung::no_objback))) {
        No_Objback = true;
        trace(QStringLiteral("     - found"));
    }
}

bool Oeffne_Datenbanken(const QString& dataFolder) {
    const struct {
        const char* spur;
        const QString& name;
        const QString& file;
        bool beschrieben;  // the program writes into it (the ephemeris is only read)
    } dbs[] = {{"Open Ephe", db::DB_Ephe, db::EpheFile, false},
               {"Open Orte", db::DB_Orte, db::OrteFile, true},
               {"Open Horoskop2", db::DB_Horoskop, db::HorosFile, true}};
    for (const auto& d : dbs) {
        trace(QString::fromLatin1(d.spur));
        const QString path = dataFolder + d.file;
        if (d.beschrieben && QFileInfo::exists(path) && !beschreibbar(path)) {
            melde(QStringLiteral("Die Datenbank %1 ist schreibgeschützt: Morvalen kann in ihr nichts speichern.\n"
                                 "Morvalen wird beendet.")
                      .arg(path),
                  QStringLiteral("The database %1 is read-only: Morvalen cannot save anything in it.\nMorvalen ends.")
                      .arg(path));
            return false;
        }
        // An empty file would open as a database without tables, which the migration then refuses.
        if (wartung::Leere_Datenbank(path)) return Repariere_leere_beim_Start(dataFolder, path);
        QString reason;
        if (!db::open(d.name, path, &reason)) return Repariere_beim_Start(dataFolder, path, reason);
    }
    return true;
}

namespace {

// The repair offered at start-up: asked with No as the default, since it replaces a database
// file. On yes it runs in its progress window, where the user may cancel it (the start-up then
// ends).
bool repariere_auf_Frage(const QString& dataFolder, const QString& frage, wartung::Sprachen sprachen) {
    // The start screen has set Qt's own texts (the buttons) in German; an English question gets
    // English buttons.
    if (sprachen == wartung::Sprachen::Englisch) Qt_Sprache(true);
    if (!platform::Frage_vor_Verlust(frage, kTitel)) return false;
    trace(QStringLiteral("Repair databases at start-up"));
    // In its progress window, where the user may cancel it (the start-up then ends).
    const wartung::Ergebnis r = fortschritt::Mit_Fortschritt(
        nullptr, kTitel, dataFolder,
        [&dataFolder](const wartung::Statusanzeige& status) { return wartung::Repariere(dataFolder, status); }, {},
        true);
    if (!r.ok) {
        platform::MsgBox(in_Sprachen(sprachen, r.deutsch + QStringLiteral("\nMorvalen wird beendet."),
                                     r.englisch + QStringLiteral("\nMorvalen ends.")) +
                             wartung::Unuebersetzt(r.meldung, sprachen),
                         platform::vbOKOnly + platform::vbCritical, kTitel);
        return false;
    }
    // The repair has opened the three databases again.
    if (r.deutsch.isEmpty())
        platform::MsgBox(in_Sprachen(sprachen, QStringLiteral("Die Datenbanken wurden repariert."),
                                     QStringLiteral("The databases have been repaired.")),
                         platform::vbOKOnly + platform::vbInformation, kTitel);
    else
        platform::MsgBox(
            sprachen == wartung::Sprachen::Beide ? r.zweisprachig() : r.text(sprachen == wartung::Sprachen::Englisch),
            platform::vbOKOnly + platform::vbExclamation, kTitel);
    return true;
}

}  // namespace

bool Repariere_beim_Start(const QString& dataFolder, const QString& path, const QString& reason) {
    // The repair command lives in the main window, which a database that does not open never
    // shows: the start-up offers it here. The database engine's reason comes once, as the engine
    // gave it and without the statement it refused, and says so.
    const wartung::Sprachen sprachen = sprachen_beim_Start(dataFolder);
    const QString kopie = wartung::Rettungskopie(path);
    return repariere_auf_Frage(
        dataFolder,
        in_Sprachen(sprachen,
                    QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden.\nSoll Morvalen die Datenbanken "
                                   "reparieren? Die beschädigte Datei bleibt als %2 erhalten. Bei Nein wird Morvalen "
                                   "beendet.")
                        .arg(path, kopie),
                    QStringLiteral("The database %1 cannot be opened.\nShall Morvalen repair the databases? The "
                                   "damaged file is kept as %2. If you answer No, Morvalen ends.")
                        .arg(path, kopie)) +
            wartung::Unuebersetzt(db::Schadensgrund(reason), sprachen, wartung::Herkunft::Datenbank),
        sprachen);
}

bool Repariere_leere_beim_Start(const QString& dataFolder, const QString& path) {
    const QString name = QFileInfo(path).fileName();
    QString de, en;
    if (name == db::HorosFile) {
        de = QStringLiteral(
            "Die Horoskop-Datenbank %1 ist eine leere Datei (0 Bytes): sie enthält keine Horoskope und keine "
            "Einstellungen mehr.\nSoll Morvalen die Datenbanken reparieren? Die mitgelieferte leere "
            "Horoskop-Datenbank tritt dann an ihre Stelle; eine Sicherung Ihrer Datenbanken holen Sie danach mit "
            "„Datei > Datenbank Wiederherstellen“ zurück. Bei Nein wird Morvalen beendet.");
        en = QStringLiteral(
            "The horoscope database %1 is an empty file (0 bytes): it holds no horoscopes and no settings any "
            "more.\nShall Morvalen repair the databases? The shipped empty horoscope database then takes its place; "
            "a backup of your databases comes back afterwards with \"File > Restore databases\". If you answer No, "
            "Morvalen ends.");
    } else if (name == db::OrteFile) {
        de = QStringLiteral(
            "Die Orte-Datenbank %1 ist eine leere Datei (0 Bytes): sie enthält keine Orte mehr.\nSoll Morvalen die "
            "Datenbanken reparieren? Die mitgelieferte Orte-Datenbank tritt dann an ihre Stelle; eigene Orte holen "
            "Sie danach aus einer Sicherung mit „Datei > Datenbank Wiederherstellen“ zurück. Bei Nein wird Morvalen "
            "beendet.");
        en = QStringLiteral(
            "The places database %1 is an empty file (0 bytes): it holds no places any more.\nShall Morvalen repair "
            "the databases? The shipped places database then takes its place; places of your own come back "
            "afterwards from a backup with \"File > Restore databases\". If you answer No, Morvalen ends.");
    } else {
        de = QStringLiteral(
            "Die Ephemeriden-Datenbank %1 ist eine leere Datei (0 Bytes).\nSoll Morvalen die Datenbanken reparieren? "
            "Die mitgelieferte Ephemeriden-Datenbank tritt dann an ihre Stelle. Bei Nein wird Morvalen beendet.");
        en = QStringLiteral(
            "The ephemeris database %1 is an empty file (0 bytes).\nShall Morvalen repair the databases? The shipped "
            "ephemeris database then takes its place. If you answer No, Morvalen ends.");
    }
    const wartung::Sprachen sprachen = sprachen_beim_Start(dataFolder);
    return repariere_auf_Frage(dataFolder, in_Sprachen(sprachen, de.arg(path), en.arg(path)), sprachen);
}

void Entlade_Kataloge() {
    Config_Planeten.Unload();
    Config_Hausersystem.Unload();
    Config_Aspekte.Unload();
    Config_Horoskopart.Unload();
    Config_Farbschema.Unload();
    Config_Tierkreis.Unload();
    Config_Druckbilder.Unload();
    Config_Darstellungen.Unload();
    Config_Gewichtung.Unload();
    Config_Energie.Unload();
    Config_Parameter.Unload();
}

void Erzeuge_Objekte() {
    trace(QStringLiteral("Create Objects"));
    Entlade_Kataloge();
    Reset_Horoskop_akt();

    trace(QStringLiteral("Initialize MVMOD2"));
    MVMOD2::Sonderpunkte_Neustart();
    MVMOD2::Init_Bahnelemente();
    astro::Install_Sonderpunkt_Quellen();
}

bool Migriere_Datenbanken(QString* grund_de, QString* grund_en) {
    using namespace Einstellung;
    // At start-up the program ends after the message; a caller that goes on says so itself.
    const auto scheitert = [&](const QString& deutsch, const QString& english) {
        if (grund_de && grund_en) {
            *grund_de = deutsch;
            *grund_en = english;
        } else {
            melde(deutsch + QStringLiteral("\nMorvalen wird beendet."), english + QStringLiteral("\nMorvalen ends."));
        }
        return false;
    };
    trace(QStringLiteral("Check Databases for Migration"));
    const QSqlDatabase horos = db::handle(db::DB_Horoskop);
    QSqlQuery q(horos);
    int major = 0, minor = 0;
    if (q.exec(QStringLiteral("SELECT Version_major, version_minor FROM Version LIMIT 1")) && q.next()) {
        major = q.value(0).toInt();
        minor = q.value(1).toInt();
    }
    q.finish();
    // A database of a newer release is refused before anything writes to it, also when the
    // migration is switched off: this release would damage what it does not know.
    if (major > 2 || (major == 2 && minor > 10)) {
        const QString path = horos.databaseName();
        const QString v = QStringLiteral("%1.%2").arg(major).arg(minor);
        return scheitert(
            QStringLiteral("Die Horoskopdatenbank %1 hat die Version %2 und stammt von einer neueren Ausgabe von "
                           "Morvalen. Diese Ausgabe kennt Datenbanken bis zur Version 2.10; sie verändert die "
                           "Datenbank nicht.")
                .arg(path, v),
            QStringLiteral("The horoscope database %1 has version %2 and comes from a newer release of Morvalen. "
                           "This release knows databases up to version 2.10; it leaves the database unchanged.")
                .arg(path, v));
    }
    if (SettingsStore::get(Daten, migrate, QStringLiteral("Y")) == QLatin1String("N")) return true;
    trace(QStringLiteral("Call Migrate_DB"));
    DBService2::Migrationsergebnis r = DBService2::Migrate_DB();
    // A damaged file is neither migrated nor given a current file's upkeep, and at start-up the
    // repair command is out of reach (the main window shows only after the migration): the
    // start-up offers the repair, as for a file that does not open, and then migrates the repaired
    // file. The repair's result passes the rule the migration holds it against, so this runs once.
    if (!r.ok && !r.beschaedigt.isEmpty() && !(grund_de && grund_en)) {
        const QString path = db::handle(r.beschaedigt).databaseName();
        const QString folder = platform::withSlash(QFileInfo(path).absolutePath());
        const wartung::Sprachen sprachen = sprachen_beim_Start(folder);
        const QString kopie = wartung::Rettungskopie(path);
        if (!repariere_auf_Frage(
                folder,
                in_Sprachen(sprachen,
                            QStringLiteral("Die Datenbank %1 ist beschädigt; Morvalen schreibt daher nichts in sie, "
                                           "sie bleibt unverändert.\nSoll Morvalen die "
                                           "Datenbanken reparieren (wie mit „Datei > Datenbank reparieren“)? Die "
                                           "beschädigte Datei bleibt als %2 erhalten. Bei Nein wird Morvalen beendet.")
                                .arg(path, kopie),
                            QStringLiteral("The database %1 is damaged; Morvalen therefore writes nothing into it, it "
                                           "stays unchanged.\nShall Morvalen repair the "
                                           "databases (as with \"File > Repair database\")? The damaged file is kept "
                                           "as %2. If you answer No, Morvalen ends.")
                                .arg(path, kopie)),
                sprachen))
            return false;
        Erzeuge_Objekte();
        r = DBService2::Migrate_DB();
    }
    if (!r.ok) return scheitert(r.deutsch, r.englisch);
    SettingsStore::set(Anwendung, DBOrte_version, QStringLiteral("2.4"));
    SettingsStore::set(Anwendung, DB_version, QStringLiteral("2.6"));
    return true;
}

bool Ist_Uninstall(const QString& commandLine) {
    return commandLine == QLatin1String("u") || commandLine == QLatin1String("U");
}

void Uninstall_Data() {
    using namespace Einstellung;
    const QString titel = QStringLiteral("Uninstall");
    QString folder = SettingsStore::get(Daten, database_path);
    if (const auto [de, en] = relativer_Datenordner(folder); !de.isEmpty()) {
        platform::MsgBox(de + QStringLiteral(" Die Horoskopdaten werden nicht gelöscht.\n\n") + en +
                             QStringLiteral(" The horoscope data are not deleted."),
                         platform::vbOKOnly + platform::vbCritical, titel);
        return;
    }
    if (folder.isEmpty()) folder = platform::Paths::defaultDataFolder();
    folder = platform::withSlash(QDir::fromNativeSeparators(folder));
    // A running Morvalen would go on writing into deleted files, and a further start would run
    // beside it: its data stay while it holds the folder. The lock is held through the deletion.
    std::unique_ptr<Datenordner_Sperre> sperre;
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        QLockFile::LockError fehler = QLockFile::NoError;
        Halter halter;
        // A lock file that is no regular file holds nothing: with the folder free, no Morvalen
        // runs there, and the deletion goes on (it removes such a file like the others).
        sperre = nimm_Sperre(folder, &fehler, &halter, nullptr);
        if (!sperre && fehler == QLockFile::LockFailedError) {
            platform::MsgBox(
                QStringLiteral("Morvalen läuft noch mit dem Datenordner %1%2. Die Horoskopdaten werden nicht "
                               "gelöscht; bitte beenden Sie Morvalen zuerst.%3\n\nMorvalen is still running on "
                               "the data folder %1%4. The horoscope data are not deleted; please end Morvalen "
                               "first.%5")
                    .arg(folder, halter_Text(halter, false), fremder_Rechner_Text(folder, halter, false),
                         halter_Text(halter, true), fremder_Rechner_Text(folder, halter, true)),
                platform::vbOKOnly + platform::vbCritical, titel);
            return;
        }
    }
    if (platform::Frage_vor_Verlust(QStringLiteral("Alle Horoskopdaten löschen / delete all horoscope data?"), titel)) {
        if (!folder.isEmpty()) {
            // Only what the program itself puts there: other files, and with them the folders,
            // stay untouched.
            const QDir data(folder);
            const QStringList eintraege = data.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            for (const QString& sub : eintraege) {
                if (sub.compare(QLatin1String("notes"), Qt::CaseInsensitive) != 0) continue;
                QDir notes(folder + sub);
                // The notes set aside from a number given to a new chart are horoscope data, too.
                for (const QString& f : notes.entryList(QDir::Files | QDir::Hidden))
                    if (notiz::Vom_Programm(f)) notes.remove(f);
                data.rmdir(sub);
            }
            QStringList eigene{kLuz, QStringLiteral("Error.trc"), QStringLiteral("Horoskop.txt")};
            // The lock file goes last, with the lock itself; one this run could not take (a
            // folder it cannot write to) is removed like the other files.
            if (!sperre) eigene << kSperrdatei;
            eigene << wartung::Eigene_Dateien(folder);
            for (const QString& f : Datenbankdateien()) {
                eigene << f;
                for (const QString& ende : wartung::Begleitdateien()) eigene << f + ende;
            }
            for (const QString& f : eigene) QFile::remove(folder + f);
            sperre.reset();
            QDir().rmdir(folder);
        }
        SettingsStore::deleteAll();
    }
    // "Nein" leaves everything as it was, the settings too: the next start finds its data.
}

}  // namespace morvalen::shell
