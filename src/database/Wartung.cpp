#include "database/Wartung.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>
#include <filesystem>
#include <system_error>

#include "database/Migration.h"
#include "database/Rettung.h"
#include "dbcore/Db.h"

namespace morvalen::wartung {

namespace {

namespace fs = std::filesystem;

fs::path pfad(const QString& p) { return fs::path(p.toStdString()); }

Ergebnis Fehler(const QString& deutsch, const QString& englisch) { return {false, deutsch, englisch}; }

// Forces a file's (or a folder's) content to the disk, so that a rename that follows never
// names a file whose content is still only in memory.
bool auf_Platte(const QString& path, bool folder = false) {
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A connection of its own on one file, for the checks and copies outside the program's
// connections.
class Eigene_Verbindung {
public:
    Eigene_Verbindung(const QString& file, bool readOnly) {
        static std::atomic<int> zaehler{0};
        name_ = QStringLiteral("Wartung_%1").arg(++zaehler);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(file);
        db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY") : QString());
        ok_ = QFileInfo::exists(file) && db.open();
        if (!ok_) fehler_ = QFileInfo::exists(file) ? db.lastError().text() : file + QStringLiteral(": No such file");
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
    QString fehler() const { return fehler_; }
    // Runs one statement; false with the reason in fehler() when it fails.
    bool exec(const QString& sql, const QVariant& bind = QVariant(), QStringList* rows = nullptr) {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        bool ok = q.prepare(sql);
        if (ok && bind.isValid()) q.addBindValue(bind);
        ok = ok && q.exec();
        if (!ok) {
            fehler_ = q.lastError().text();
            return false;
        }
        while (rows && q.next()) *rows << q.value(0).toString();
        return true;
    }
    // PRAGMA integrity_check; true for "ok".
    bool intakt() {
        QStringList rows;
        if (!exec(QStringLiteral("PRAGMA integrity_check"), QVariant(), &rows)) return false;
        if (rows == QStringList{QStringLiteral("ok")}) return true;
        fehler_ = rows.mid(0, 3).join(QStringLiteral("; "));
        return false;
    }

private:
    QString name_;
    QString fehler_;
    bool ok_ = false;
};

bool intakt(const QString& file, QString* fehler) {
    Eigene_Verbindung c(file, true);
    if (c.ok() && c.intakt()) return true;
    if (fehler) *fehler = c.fehler();
    return false;
}

// Opens the file once read-write, so that SQLite rolls back a transaction an earlier run left
// unfinished (its journal beside the file) before the file is copied or replaced.
bool beruhige(const QString& file, QString* fehler) {
    if (!QFileInfo::exists(file)) return true;
    Eigene_Verbindung c(file, false);
    if (c.ok() && c.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) return true;
    if (fehler) *fehler = c.fehler();
    return false;
}

void entferne(const QString& file) {
    std::error_code ec;
    fs::remove(pfad(file), ec);
}

// Makes `ziel` a complete, checked copy of `quelle` under its own name by one rename; a file
// named `ziel` stays whole until then. The copy is written beside the target as `arbeit`.
bool kopiere_sicher(const QString& quelle, const QString& ziel, const QString& arbeit, QString* fehler) {
    entferne(arbeit);
    std::error_code ec;
    fs::copy_file(pfad(quelle), pfad(arbeit), fs::copy_options::overwrite_existing, ec);
    if (ec) {
        if (fehler) *fehler = QString::fromStdString(ec.message());
        entferne(arbeit);
        return false;
    }
    if (!intakt(arbeit, fehler) || !auf_Platte(arbeit)) {
        entferne(arbeit);
        return false;
    }
    fs::rename(pfad(arbeit), pfad(ziel), ec);
    if (ec) {
        if (fehler) *fehler = QString::fromStdString(ec.message());
        entferne(arbeit);
        return false;
    }
    auf_Platte(QFileInfo(ziel).absolutePath(), true);
    return true;
}

// Puts the checked work file in the database's place: the present file is kept as `alt` first
// (a second name of the same file where the file system allows it, else a copy), then the
// work file takes the database's name by one rename.
bool ersetze(const QString& file, const QString& arbeit, const QString& alt, QString* fehler) {
    std::error_code ec;
    entferne(alt);
    fs::create_hard_link(pfad(file), pfad(alt), ec);
    if (ec && !kopiere_sicher(file, alt, alt + QStringLiteral(".teil"), fehler)) return false;
    fs::rename(pfad(arbeit), pfad(file), ec);
    if (ec) {
        if (fehler) *fehler = QString::fromStdString(ec.message());
        return false;
    }
    auf_Platte(QFileInfo(file).absolutePath(), true);
    return true;
}

// A compacted copy of `file` in `arbeit`, checked. The work file is removed on failure.
bool verdichte(const QString& file, const QString& arbeit, QString* fehler) {
    entferne(arbeit);
    {
        Eigene_Verbindung c(file, false);
        if (!c.ok() || !c.exec(QStringLiteral("VACUUM INTO ?"), arbeit)) {
            if (fehler) *fehler = c.fehler();
            entferne(arbeit);
            return false;
        }
    }
    if (!intakt(arbeit, fehler) || !auf_Platte(arbeit)) {
        entferne(arbeit);
        return false;
    }
    return true;
}

// The readable content of a damaged file in `arbeit`, checked and on the disk.
bool rette(const QString& file, const QString& arbeit, std::vector<Tabellenverlust>& verluste, QString* fehler) {
    if (Rette_Lesbares(file, arbeit, verluste, fehler) && auf_Platte(arbeit)) return true;
    entferne(arbeit);
    return false;
}

// The repair's report on one database whose damaged pages cost rows.
QString Verlustbericht(bool englisch, const QString& art, const QString& file, const QString& defekt,
                       const std::vector<Tabellenverlust>& verluste) {
    const QString zeilen = QStringLiteral("  ") + Verlustzeilen(verluste, englisch).join(QStringLiteral("\n  "));
    if (englisch)
        return QStringLiteral(
                   "The %1 database %2 was damaged. Everything readable was copied into a new file; these "
                   "rows could not be saved:\n%3\nThe damaged file is kept as %4.")
            .arg(art, file, zeilen, defekt);
    return QStringLiteral(
               "Die %1-Datenbank %2 war beschädigt. Alles Lesbare wurde in eine neue Datei übernommen; "
               "nicht zu retten waren:\n%3\nDie beschädigte Datei bleibt als %4 erhalten.")
        .arg(art, file, zeilen, defekt);
}

// The work file of the repair of a database file.
QString Reparaturdatei(const QString& file) { return file + QStringLiteral(".rep"); }

struct Dateien {
    QString datei, arbeit, alt;
    const char *de, *en;
};

bool oeffne_wieder(const QString& folder, const QStringList& connections, QString* fehler) {
    for (const QString& c : connections) {
        const QString file = c == db::DB_Orte ? db::OrteFile : c == db::DB_Horoskop ? db::HorosFile : db::EpheFile;
        if (!db::open(c, folder + file, fehler)) return false;
    }
    return true;
}

Ergebnis Oeffnungsfehler(const QString& fehler) {
    return Fehler(QStringLiteral("Die Datenbanken können nicht wieder geöffnet werden.\nGrund: %1").arg(fehler),
                  QStringLiteral("The databases cannot be opened again.\nReason: %1").arg(fehler));
}

QString mitSchraegstrich(const QString& folder) {
    QString f = QDir::fromNativeSeparators(folder);
    if (!f.endsWith(QLatin1Char('/'))) f += QLatin1Char('/');
    return f;
}

}  // namespace

Ergebnis Komprimiere(const QString& dataFolder, const Statusanzeige& status) {
    const QString folder = mitSchraegstrich(dataFolder);
    db::close(db::DB_Orte);
    db::close(db::DB_Horoskop);
    const Dateien dateien[] = {{db::OrteFile, OrteTmp, OrteOld, "Orte", "places"},
                               {db::HorosFile, HorosTmp, HorosOld, "Horoskop", "horoscope"}};
    Ergebnis r;
    for (const Dateien& d : dateien) {
        if (status) status(QStringLiteral("%1-Datenbank wird komprimiert").arg(QString::fromLatin1(d.de)));
        QString fehler;
        if (!verdichte(folder + d.datei, folder + d.arbeit, &fehler) ||
            !ersetze(folder + d.datei, folder + d.arbeit, folder + d.alt, &fehler)) {
            r = Fehler(QStringLiteral("Die %1-Datenbank %2 kann nicht komprimiert werden; sie bleibt unverändert.\n"
                                      "Grund: %3")
                           .arg(QString::fromLatin1(d.de), folder + d.datei, fehler),
                       QStringLiteral("The %1 database %2 cannot be compacted; it stays unchanged.\nReason: %3")
                           .arg(QString::fromLatin1(d.en), folder + d.datei, fehler));
            break;
        }
    }
    QString fehler;
    if (!oeffne_wieder(folder, {db::DB_Orte, db::DB_Horoskop}, &fehler) && r.ok) r = Oeffnungsfehler(fehler);
    if (status) status(QString());
    return r;
}

Ergebnis Repariere(const QString& dataFolder, const Statusanzeige& status) {
    const QString folder = mitSchraegstrich(dataFolder);
    db::close(db::DB_Orte);
    db::close(db::DB_Horoskop);
    db::close(db::DB_Ephe);
    const Dateien dateien[] = {
        {db::OrteFile, Reparaturdatei(db::OrteFile), db::OrteFile + QStringLiteral(".defekt"), "Orte", "places"},
        {db::HorosFile, Reparaturdatei(db::HorosFile), db::HorosFile + QStringLiteral(".defekt"), "Horoskop",
         "horoscope"},
        {db::EpheFile, Reparaturdatei(db::EpheFile), db::EpheFile + QStringLiteral(".defekt"), "Ephemeriden",
         "ephemeris"}};
    Ergebnis r;
    QStringList verlust_de, verlust_en;
    for (const Dateien& d : dateien) {
        if (status) status(QStringLiteral("%1-Datenbank wird repariert").arg(QString::fromLatin1(d.de)));
        const QString file = folder + d.datei;
        QString fehler;
        bool ok = beruhige(file, &fehler);
        if (ok && !intakt(file, &fehler)) {
            // Damaged indexes are the common case: rebuilding them repairs the file in place.
            {
                Eigene_Verbindung c(file, false);
                ok = c.ok() && c.exec(QStringLiteral("REINDEX"));
                if (!ok) fehler = c.fehler();
            }
            if (!ok || !intakt(file, &fehler)) {
                std::vector<Tabellenverlust> verluste;
                ok = (verdichte(file, folder + d.arbeit, &fehler) ||
                      rette(file, folder + d.arbeit, verluste, &fehler)) &&
                     ersetze(file, folder + d.arbeit, folder + d.alt, &fehler);
                if (ok && !verluste.empty()) {
                    verlust_de << Verlustbericht(false, QString::fromLatin1(d.de), file, folder + d.alt, verluste);
                    verlust_en << Verlustbericht(true, QString::fromLatin1(d.en), file, folder + d.alt, verluste);
                }
            }
        }
        if (!ok) {
            r = Fehler(QStringLiteral("Die %1-Datenbank %2 kann nicht repariert werden.\nGrund: %3")
                           .arg(QString::fromLatin1(d.de), file, fehler),
                       QStringLiteral("The %1 database %2 cannot be repaired.\nReason: %3")
                           .arg(QString::fromLatin1(d.en), file, fehler));
            break;
        }
    }
    QString fehler;
    if (!oeffne_wieder(folder, {db::DB_Orte, db::DB_Horoskop, db::DB_Ephe}, &fehler) && r.ok)
        r = Oeffnungsfehler(fehler);
    // Rows that could not be saved are reported also when the repair went on to its end.
    if (!verlust_de.isEmpty()) {
        r.deutsch = (verlust_de + QStringList{r.deutsch}).join(QStringLiteral("\n\n")).trimmed();
        r.englisch = (verlust_en + QStringList{r.englisch}).join(QStringLiteral("\n\n")).trimmed();
    }
    if (status) status(QString());
    return r;
}

QStringList Eigene_Dateien() {
    QStringList f{OrteTmp, OrteOld, HorosTmp, HorosOld};
    for (const QString& db : {db::OrteFile, db::HorosFile, db::EpheFile})
        f << db + QStringLiteral(".defekt") << db + QStringLiteral(".neu") << db + QStringLiteral(".teil")
          << Reparaturdatei(db);
    for (const QString& alt : {OrteOld, HorosOld}) f << alt + QStringLiteral(".teil");
    return f;
}

bool Gleicher_Ordner(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

bool Hat_Datenbankdateien(const QString& folder) {
    const QString f = mitSchraegstrich(folder);
    return QFileInfo::exists(f + db::HorosFile) || QFileInfo::exists(f + db::OrteFile);
}

Ergebnis Sichere(const QString& dataFolder, const QString& targetFolder) {
    const QString data = mitSchraegstrich(dataFolder), ziel = mitSchraegstrich(targetFolder);
    if (!QFileInfo(ziel).isDir())
        return Fehler(QStringLiteral("Das Verzeichnis %1 existiert nicht.").arg(ziel),
                      QStringLiteral("The folder %1 does not exist.").arg(ziel));
    if (Gleicher_Ordner(data, ziel))
        return Fehler(QStringLiteral("Das Zielverzeichnis muss unterschiedlich vom Datenbankverzeichnis sein. Bitte "
                                     "ein anderes Zielverzeichnis wählen"),
                      QStringLiteral("The targetfolder must be different from the database folder. Please select "
                                     "another target folder"));
    db::close(db::DB_Orte);
    db::close(db::DB_Horoskop);
    Ergebnis r;
    for (const QString& f : {db::OrteFile, db::HorosFile}) {
        QString fehler;
        if (!beruhige(data + f, &fehler) ||
            !kopiere_sicher(data + f, ziel + f, ziel + f + QStringLiteral(".teil"), &fehler)) {
            r = Fehler(
                QStringLiteral("Die Datenbank %1 kann nicht nach %2 kopiert werden.\nGrund: %3").arg(f, ziel, fehler),
                QStringLiteral("The database %1 cannot be copied into %2.\nReason: %3").arg(f, ziel, fehler));
            break;
        }
    }
    QString fehler;
    if (!oeffne_wieder(data, {db::DB_Orte, db::DB_Horoskop}, &fehler) && r.ok) r = Oeffnungsfehler(fehler);
    return r;
}

Ergebnis Pruefe_Backup(const QString& sourceFolder) {
    const QString quelle = mitSchraegstrich(sourceFolder);
    if (!QFileInfo::exists(quelle + db::HorosFile) || !QFileInfo::exists(quelle + db::OrteFile))
        return Fehler(QStringLiteral("In diesem Verzeichnis konnten keine Datenbank Dateien gefunden werden"),
                      QStringLiteral("No databases backup found in the selected folder"));
    const auto unbrauchbar = [&](const QString& file, const QString& grund) {
        return Fehler(QStringLiteral("Die Sicherung %1 ist keine brauchbare Datenbank; es wurde nichts "
                                     "wiederhergestellt.\nGrund: %2")
                          .arg(quelle + file, grund),
                      QStringLiteral("The backup %1 is no usable database; nothing was restored.\nReason: %2")
                          .arg(quelle + file, grund));
    };
    for (const QString& f : {db::OrteFile, db::HorosFile}) {
        Eigene_Verbindung c(quelle + f, true);
        if (!c.ok() || !c.intakt()) return unbrauchbar(f, c.fehler());
        QStringList rows;
        if (f == db::OrteFile) {
            if (!c.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name IN ('Ort', "
                                       "'Land') ORDER BY name"),
                        QVariant(), &rows) ||
                rows.size() != 2)
                return unbrauchbar(f, QStringLiteral("Tabelle Ort oder Land fehlt / table Ort or Land is missing"));
            continue;
        }
        if (!c.exec(QStringLiteral("SELECT Version_major * 1000 + version_minor FROM Version ORDER BY rowid LIMIT 1"),
                    QVariant(), &rows) ||
            rows.size() != 1)
            return unbrauchbar(f, QStringLiteral("keine Versionsangabe / no version"));
        const int v = rows.first().toInt();
        if (rows.first().isEmpty() || v < 2000 ||
            v > DBService2::Version_major_aktuell * 1000 + DBService2::Version_minor_aktuell)
            return unbrauchbar(f, QStringLiteral("Version %1.%2").arg(v / 1000).arg(v % 1000));
    }
    return {};
}

Ergebnis Stelle_wieder_her(const QString& dataFolder, const QString& sourceFolder) {
    const QString data = mitSchraegstrich(dataFolder), quelle = mitSchraegstrich(sourceFolder);
    if (Gleicher_Ordner(data, quelle))
        return Fehler(QStringLiteral("Das Verzeichnis mit dem Backup muss unterschiedlich vom Datenbankverzeichnis "
                                     "sein. Bitte ein anderes Quellverzeichnis wählen"),
                      QStringLiteral("The backupfolder must be different from the database folder. Please select "
                                     "another source folder"));
    Ergebnis r = Pruefe_Backup(quelle);
    if (!r.ok) return r;
    db::close(db::DB_Orte);
    db::close(db::DB_Horoskop);
    // Both copies are made and checked beside the databases first; only then do the two renames
    // replace the databases, so a failure before them changes nothing.
    QString fehler;
    QStringList bereit;
    for (const QString& f : {db::OrteFile, db::HorosFile}) {
        const QString arbeit = data + f + QStringLiteral(".neu");
        if (!kopiere_sicher(quelle + f, arbeit, data + f + QStringLiteral(".teil"), &fehler)) break;
        bereit << f;
    }
    if (bereit.size() == 2) {
        const QStringList plan = bereit;
        for (const QString& f : plan) {
            std::error_code ec;
            if (!beruhige(data + f, &fehler)) break;
            fs::rename(pfad(data + f + QStringLiteral(".neu")), pfad(data + f), ec);
            if (ec) {
                fehler = QString::fromStdString(ec.message());
                break;
            }
            bereit.removeOne(f);
        }
        auf_Platte(data, true);
    }
    for (const QString& f : {db::OrteFile, db::HorosFile}) entferne(data + f + QStringLiteral(".neu"));
    if (!bereit.isEmpty())
        r = Fehler(QStringLiteral("Die Datenbanken können nicht wiederhergestellt werden.\nGrund: %1").arg(fehler),
                   QStringLiteral("The databases cannot be restored.\nReason: %1").arg(fehler));
    if (!oeffne_wieder(data, {db::DB_Orte, db::DB_Horoskop}, &fehler) && r.ok) r = Oeffnungsfehler(fehler);
    return r;
}

}  // namespace morvalen::wartung
