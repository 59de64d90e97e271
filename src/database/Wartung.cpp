#include "database/Wartung.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "database/Migration.h"
#include "database/Mit_Lebenszeichen.h"
#include "database/Programmschema.h"
#include "database/Sicherung.h"
#include "database/Wartung_gemeinsam.h"
#include "database/rettung/Aufraeumen.h"
#include "database/rettung/Hauptbuch.h"
#include "database/rettung/Rettung.h"
#include "dbcore/DBService2_Horoskop.h"
#include "dbcore/Db.h"
#include "dbcore/SqliteHandle.h"
#include "platform/Paths.h"

namespace morvalen::wartung {

fs::path pfad(const QString& p) { return fs::path(p.toStdString()); }

Grund Eigener_Grund(const QString& deutsch, const QString& englisch) { return {deutsch, englisch, {}}; }

// A failure's message in each language, the program's own reason after it, and what the software
// beneath said, which the message quotes once, untranslated.
Ergebnis Fehler(const QString& deutsch, const QString& englisch, const Grund& grund) {
    Ergebnis r{false, deutsch, englisch, grund.meldung, {}};
    if (!grund.deutsch.isEmpty()) {
        r.deutsch += QStringLiteral("\nGrund: ") + grund.deutsch;
        r.englisch += QStringLiteral("\nReason: ") + grund.englisch;
    }
    return r;
}

Ergebnis Fehler(const QString& deutsch, const QString& englisch, const QString& meldung) {
    return Fehler(deutsch, englisch, Grund{{}, {}, meldung});
}

// The heartbeat, and whether the running work stops when it says no: only the repair does.
struct Herzschlag {
    std::function<bool()> f;
    bool abbrechbar = false;
    bool abgebrochen = false;
};

Herzschlag& herz() {
    static Herzschlag h;
    return h;
}

// Calls the heartbeat; false once the repair is to stop (the user cancelled it).
bool lebe() {
    Herzschlag& h = herz();
    if (h.abgebrochen) return false;
    if (h.f && !h.f() && h.abbrechbar) h.abgebrochen = true;
    return !h.abgebrochen;
}

// While it lives the heartbeat's no stops the work.
class Abbrechbar {
public:
    Abbrechbar() {
        herz().abbrechbar = true;
        herz().abgebrochen = false;
    }
    ~Abbrechbar() {
        herz().abbrechbar = false;
        herz().abgebrochen = false;
    }
    Abbrechbar(const Abbrechbar&) = delete;
    Abbrechbar& operator=(const Abbrechbar&) = delete;
    static bool abgebrochen() { return herz().abgebrochen; }
};

// The heartbeat for the steps that run on a thread of their own (Mit_Lebenszeichen.h); none
// when no window waits for it, and the step then runs here.
std::function<bool()> herzschlag() { return herz().f ? std::function<bool()>(lebe) : std::function<bool()>(); }

std::function<bool()> herzschlag_bis_zum_Ende() {
    if (!herz().f) return {};
    return [] {
        lebe();
        return true;
    };
}

// Forces a file's (or a folder's) content to the disk, so that a rename that follows never
// names a file whose content is still only in memory.
bool auf_Platte(const QString& path, bool folder) { return Auf_Platte(path, folder, herzschlag()); }

// The same for a work file, with the reason when it fails: every failed step names its reason.
bool auf_Platte_mit_Grund(const QString& file, QString* fehler) {
    if (auf_Platte(file)) return true;
    if (fehler) *fehler = file + QStringLiteral(": fsync failed");
    return false;
}

// Long statements (a compaction, an integrity check) give a sign of life now and then; a
// statement of a cancelled repair stops as interrupted (a write rolls back).
void lebt_mit(const QSqlDatabase& db) {
    if (sqlite3* h = db::sqliteHandle(db))
        sqlite3_progress_handler(
            h, 200000, [](void*) { return lebe() ? 0 : 1; }, nullptr);
}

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

// True when both files hold the same bytes; else false with the reason.
bool gleicher_Inhalt(const QString& a, const QString& b, QString* fehler) {
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = (fa.isOpen() ? b + QStringLiteral(": ") + fb.errorString()
                                   : a + QStringLiteral(": ") + fa.errorString());
        return false;
    }
    bool gleich = fa.size() == fb.size();
    while (gleich) {
        const QByteArray sa = fa.read(1 << 20), sb = fb.read(1 << 20);
        gleich = sa == sb && fa.error() == QFileDevice::NoError && fb.error() == QFileDevice::NoError && lebe();
        if (sa.isEmpty()) break;
    }
    if (!gleich && fehler) *fehler = b + QStringLiteral(": not the same bytes as ") + a;
    return gleich;
}

// Makes `ziel` a complete, checked copy of `quelle` under its own name by one rename; a file
// named `ziel` stays whole until then. The copy is written beside the target as `arbeit`. The
// copy of a database must pass the integrity check; that of a damaged one (`bytegleich`), which
// never can, must hold the same bytes as the file it copies.
bool kopiere_sicher(const QString& quelle, const QString& ziel, const QString& arbeit, QString* fehler,
                    bool bytegleich = false) {
    entferne(arbeit);
    std::error_code ec;
    Mit_Lebenszeichen([&] { fs::copy_file(pfad(quelle), pfad(arbeit), fs::copy_options::overwrite_existing, ec); },
                      herzschlag());
    if (ec) {
        if (fehler) *fehler = QString::fromStdString(ec.message());
        entferne(arbeit);
        return false;
    }
    if (!(bytegleich ? gleicher_Inhalt(quelle, arbeit, fehler) : intakt(arbeit, fehler)) ||
        !auf_Platte_mit_Grund(arbeit, fehler)) {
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

// Puts the checked work file of a repair in the place of the damaged `file`, which stays as
// `kopie`, the next free rescue name (a second name of the same file where the file system
// allows it, else a copy, written under the repair's own work name, so that the start-up removes
// a partial one and nothing of the user's): the rescue copies of earlier repairs stay as they are. A cut-off
// leaves the damaged file under its own name, or the repaired one there and the damaged one as
// its rescue copy.
bool ersetze_Defekte(const QString& file, const QString& arbeit, QString& kopie, QString* fehler) {
    kopie = Rettungskopie(file);
    if (!schritt(QStringLiteral("link %1 %2").arg(file, kopie), fehler)) return false;
    std::error_code ec;
    fs::create_hard_link(pfad(file), pfad(kopie), ec);
    if (ec == std::errc::file_exists) {
        if (fehler) *fehler = kopie + QStringLiteral(": ") + QString::fromStdString(ec.message());
        return false;
    }
    if (ec && !kopiere_sicher(file, kopie, teil(Reparaturdatei(file)), fehler, true)) return false;
    if (!benenne_um(arbeit, file, fehler)) return false;
    auf_Platte(QFileInfo(file).absolutePath(), true);
    return true;
}

// PRAGMA quick_check of a file on a connection of its own: every page and tree, not the content
// of the indexes. False with the reason.
bool schnell_intakt(const QString& file, QString* fehler) {
    Eigene_Verbindung c(file, true);
    QStringList zeilen;
    if (!c.ok()) {
        if (fehler) *fehler = c.fehler();
        return false;
    }
    if (!Fuehre_aus(db::sqliteHandle(c.db()), QStringLiteral("PRAGMA quick_check"), herzschlag(), &zeilen, fehler))
        return false;
    if (zeilen == QStringList{QStringLiteral("ok")}) return true;
    if (fehler) *fehler = zeilen.mid(0, 3).join(QStringLiteral("; "));
    return false;
}

std::optional<Grund> zeilen_ausser_dem_Tor(const QString& file, const QString& name) {
    if (Kopie_haelt_alle_Zeilen(file, ausgeliefert(name), herzschlag_bis_zum_Ende())) return std::nullopt;
    return Eigener_Grund(QStringLiteral("Zeilen, die ihre Indizes nicht so halten, wie sie sind"),
                         QStringLiteral("rows that its indexes do not hold as they are"));
}

std::optional<Grund> Schaden(const QString& file, const QString& name) {
    QString fehler;
    if (!intakt(file, &fehler)) return Grund{{}, {}, fehler};
    return zeilen_ausser_dem_Tor(file, name);
}

// A compacted copy of `file` in `arbeit`, checked. The work file is removed on failure.
bool verdichte(const QString& file, const QString& arbeit, QString* fehler) {
    entferne(arbeit);
    {
        Eigene_Verbindung c(file, false);
        if (!c.ok() || !c.lang(QStringLiteral("VACUUM INTO ?"), arbeit)) {
            if (fehler) *fehler = c.fehler();
            entferne(arbeit);
            return false;
        }
    }
    if (!intakt(arbeit, fehler) || !auf_Platte_mit_Grund(arbeit, fehler)) {
        entferne(arbeit);
        return false;
    }
    return true;
}

// The file as shipped with the program, where the first start copies it from: the schema of
// what a damaged first page no longer holds.
QString ausgeliefert(const QString& name) {
    const QString programm = platform::Paths::programFolder();
    const QString daten = programm + QStringLiteral("data/") + name;
    return QFileInfo::exists(daten) ? daten : programm + name;
}

// A horoscope file copied without its header's record of the steps the migration ran once: the
// record comes from its rows, so that no such step runs a second time over what the user set.
bool vermerke_einmalige_Schritte(const QString& arbeit, QString* fehler) {
    Eigene_Verbindung c(arbeit, false);
    if (c.ok() && DBService2::Vermerke_einmalige_Schritte(c.db(), fehler)) return true;
    if (!c.ok() && fehler) *fehler = c.fehler();
    return false;
}

// A settings table of the horoscope database (C_...): the rule brauchbar takes the shipped
// file's tables by.
bool Einstellungstabelle(const QString& tabelle) {
    return tabelle.startsWith(QLatin1String("C_"), Qt::CaseInsensitive);
}

// The readable content of a damaged file in `arbeit`, checked and on the disk.
bool rette(const QString& file, const QString& arbeit, rettung::Hauptbuch& buch, QString* fehler) {
    const QString name = QFileInfo(file).fileName();
    // The places and the ephemeris database are shipped data: what a damaged page held comes back
    // from the shipped file.
    Rettungsweise weise{name == db::OrteFile || name == db::EpheFile, lebe, {}};
    // The settings tables take shipped rows after the copy (brauchbar): the copy holds them
    // against the damaged file's whole indexes first.
    if (name == db::HorosFile) weise.vorlage_spaeter = Einstellungstabelle;
    bool version_gelesen = true;
    if (rettung::Rette_Lesbares(file, arbeit, ausgeliefert(name), buch, fehler, weise, &version_gelesen) &&
        (version_gelesen || name != db::HorosFile || vermerke_einmalige_Schritte(arbeit, fehler)) &&
        auf_Platte_mit_Grund(arbeit, fehler))
        return true;
    entferne(arbeit);
    return false;
}

// The copy of a damaged horoscope file whose table Version lost its row or holds no readable one
// (the next start would refuse it) gets the version its tables show; `gesetzt` then names it.
bool mit_Version(const QString& arbeit, QString& gesetzt, QString* fehler) {
    bool ok = false;
    {
        Eigene_Verbindung c(arbeit, false);
        if (!c.ok() && fehler) *fehler = c.fehler();
        ok = c.ok() && DBService2::Setze_lesbare_Version(c.db(), &gesetzt, fehler);
    }
    if (!ok) entferne(arbeit);
    return ok;
}

// The settings tables without which the program saves and computes no chart (the rule
// Unbrauchbar asks for chart kinds, each with its house system, display, print layout and
// planets).
const char* const kNoetigeEinstellungen[] = {"C_Horoskop_Arten_Def", "C_Horoskop_Arten_Planeten", "C_Häusersysteme",
                                             "C_Darstellungen_Def", "C_Druckbilder"};

// The repaired copy `arbeit` of the horoscope database as the program takes it everywhere (the
// same rule as the backup and the restore): a settings table the program needs that is empty
// there (its pages lost, or emptied before), which the rule never passes, takes the rows of the
// shipped file, and `verluste` says so. So does every other settings table (C_...) the repair
// left empty or short (the ledger books rows of it lost), which the analyses would read as it
// stands: it takes the shipped rows whose key it lacks (all of them where it has no key and is
// empty); the rows read from the damaged file stay in lost_and_found to compare. A shipped row the
// damaged file's whole indexes hold otherwise (the ledger's `widerlegt`: the user changed it) is
// never taken: it would undo the change, and the row counts as lost. Nor is one they show deleted
// (`geloescht`: the user deleted it), but where a table the program needs would stay empty without
// it (the damaged file held none of the shipped rows). What the rule
// still refuses of the settings (rows the repair lost) is left in `rest` for the report; what the
// user made (a trigger of their own) the backup names when it meets it. False with the reason when
// the copy cannot be written; the work file then goes.
bool brauchbar(const QString& arbeit, rettung::Hauptbuch& buch, std::optional<Grund>& rest, QString* fehler) {
    bool ok = false, ergaenzt = false;
    QString grund;
    {
        Eigene_Verbindung c(arbeit, false);
        // The shipped file on a connection of its own: SQLite attaches no file of another text
        // encoding, and a repaired file keeps the damaged one's.
        Eigene_Verbindung v(ausgeliefert(db::HorosFile), true);
        // Without it (unreadable) nothing is taken, and the report names what the rule refuses.
        ok = c.ok() && c.exec(QStringLiteral("BEGIN"));
        QStringList einstellungen;
        ok = ok && v.ok() &&
             v.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'C\\_%' "
                                   "ESCAPE '\\' ORDER BY rowid"),
                    QVariant(), &einstellungen);
        for (const QString& t : einstellungen) {
            if (!ok || !v.ok()) break;
            const QString q = Bezeichner(t);
            const bool noetig = std::any_of(std::begin(kNoetigeEinstellungen), std::end(kNoetigeEinstellungen),
                                            [&t](const char* n) { return t == QString::fromUtf8(n); });
            const rettung::Hauptbuch::Konto* konto = buch.finde(t);
            const bool kurz = konto && konto->verloren() != 0;
            if (!noetig && !kurz) continue;
            QStringList hier, dort, anzahl, schluessel, typen;
            // Its key: a unique index, or a column that is the row id.
            ok = c.exec(QStringLiteral("SELECT name FROM pragma_table_info(?)"), t, &hier) &&
                 v.exec(QStringLiteral("SELECT name FROM pragma_table_info(?)"), t, &dort) &&
                 c.exec(QStringLiteral("SELECT 1 FROM pragma_index_list(?) WHERE \"unique\""), t, &schluessel) &&
                 c.exec(QStringLiteral("SELECT upper(type) FROM pragma_table_info(?) WHERE pk > 0"), t, &typen);
            if (typen == QStringList{QStringLiteral("INTEGER")}) schluessel << QStringLiteral("rowid");
            if (!ok || hier.isEmpty() || dort.isEmpty()) continue;
            ok = c.exec(QStringLiteral("SELECT count(*) FROM %1").arg(q), QVariant(), &anzahl);
            const bool leer = anzahl.value(0) == QLatin1String("0");
            // A table the program needs is taken only where it is empty; another only where its key
            // says which shipped rows it lacks, or where it is empty.
            if (!ok || (!leer && (noetig || schluessel.isEmpty()))) continue;
            QStringList spalten;
            for (const QString& s : hier)
                if (dort.contains(s, Qt::CaseInsensitive)) spalten << Bezeichner(s);
            // The shipped rows the damaged file's whole indexes hold otherwise (the user changed
            // them, Hauptbuch::widerlegt) or show deleted (Hauptbuch::geloescht) stay out: the copy
            // held them against the gate.
            const auto von = [&t](const std::map<QString, std::set<qint64>>& zeilen) -> const std::set<qint64>* {
                const auto w = std::find_if(zeilen.begin(), zeilen.end(), [&t](const auto& x) {
                    return x.first.compare(t, Qt::CaseInsensitive) == 0 && !x.second.empty();
                });
                return w == zeilen.end() ? nullptr : &w->second;
            };
            const std::set<qint64>* widerlegt = von(buch.widerlegt);
            const std::set<qint64>* geloescht = von(buch.geloescht);
            // A table the program needs takes every shipped row where the damaged file held none.
            QStringList ausgeliefert_zahl;
            if (geloescht && noetig &&
                (!v.exec(QStringLiteral("SELECT count(*) FROM %1").arg(q), QVariant(), &ausgeliefert_zahl) ||
                 ausgeliefert_zahl.value(0).toLongLong() <= static_cast<qint64>(geloescht->size())))
                geloescht = nullptr;
            const bool mit_Zeile = widerlegt || geloescht;
            const int erste = mit_Zeile ? 1 : 0;
            QSqlQuery lies(v.db()), schreib(c.db());
            ok = lies.exec(QStringLiteral("SELECT %1%2 FROM %3")
                               .arg(mit_Zeile ? QStringLiteral("rowid, ") : QString(),
                                    spalten.join(QStringLiteral(", ")), q)) &&
                 schreib.prepare(QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                                     .arg(q, spalten.join(QStringLiteral(", ")),
                                          QStringList(spalten.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
            qint64 n = 0;
            while (ok && lies.next()) {
                const qint64 zeile = mit_Zeile ? lies.value(0).toLongLong() : 0;
                if ((widerlegt && widerlegt->count(zeile)) || (geloescht && geloescht->count(zeile))) continue;
                for (int i = 0; i < spalten.size(); ++i) schreib.bindValue(i, lies.value(erste + i));
                ok = schreib.exec();
                n += schreib.numRowsAffected() > 0;
            }
            if (!ok) {
                grund = db::Meldung(lies.lastError().isValid() ? lies.lastError() : schreib.lastError());
                break;
            }
            if (n == 0) continue;
            ergaenzt = true;
            // None of them is a row of the damaged file saved; a table the copy read whole held none.
            const bool neu = !buch.finde(t);
            rettung::Hauptbuch::Konto& k = buch.konto(t);
            if (neu) k.vorher = 0;
            k.nachgefuellt += n;
        }
        ok = ok && c.lang(QStringLiteral("COMMIT"));
        if (!ok && grund.isEmpty()) grund = c.fehler();
    }
    if (!ok && fehler) *fehler = grund;
    ok = ok && (!ergaenzt || auf_Platte_mit_Grund(arbeit, fehler));
    if (!ok) {
        entferne(arbeit);
        return false;
    }
    bool einstellungen = false;
    rest = Unbrauchbar(arbeit, false, &einstellungen);
    if (!einstellungen) rest.reset();
    return true;
}

// The repair's note on a repaired file whose settings the rule of a usable database still
// refuses: it takes writes, but no backup of it is written and no restore takes it until the
// settings are whole again.
QString Unbrauchbarbericht(bool englisch, const QString& art, const QString& file, const std::optional<Grund>& rest) {
    if (!rest) return {};
    const QString eigen = englisch ? rest->englisch : rest->deutsch;
    const QString grund =
        (eigen.isEmpty() ? QString()
                         : (englisch ? QStringLiteral("\nReason: ") : QStringLiteral("\nGrund: ")) + eigen) +
        Unuebersetzt(rest->meldung, englisch ? Sprachen::Englisch : Sprachen::Deutsch);
    if (englisch)
        return QStringLiteral("The repaired %1 database %2 can neither be backed up nor restored as it is.%3")
            .arg(art, file, grund);
    return QStringLiteral("Die reparierte %1-Datenbank %2 lässt sich so weder sichern noch wiederherstellen.%3")
        .arg(art, file, grund);
}

// The repair's note on a version it took from the tables.
QString Versionsbericht(bool englisch, const QString& version) {
    if (version.isEmpty()) return {};
    if (englisch)
        return QStringLiteral(
                   "\nThe version in its table Version could not be read; it was set to %1, as its tables show, "
                   "and the next start brings the file up to the present version.")
            .arg(version);
    return QStringLiteral(
               "\nDie Versionsangabe in ihrer Tabelle Version war nicht lesbar; sie wurde auf %1 gesetzt, wie ihre "
               "Tabellen zeigen, und der nächste Start bringt die Datei auf den heutigen Stand.")
        .arg(version);
}

// A copy SQLite made of a damaged file: whole only when it holds every row the file's pages hold
// (Seitenbefund); otherwise it goes, and the pages are read.
bool ganze_Kopie(const Seitenbefund& befund, const QString& arbeit) {
    if (befund.kopie_haelt_alle) return true;
    entferne(arbeit);
    return false;
}

// A chart numbered below 1 in the copy of a damaged horoscope file (a garbled cell that SQLite
// still reads, its number 0) opens nowhere: it goes into lost_and_found with its page, number and
// values, and the report names it. The copy is then forced to the disk, the heartbeat going on.
bool ohne_Horoskope_unter_1(const QString& file, const QString& arbeit, std::vector<Verschoben>& verschoben,
                            QString* fehler) {
    if (Verschiebe_Horoskope_unter_1(file, arbeit, verschoben, fehler, lebe) && auf_Platte_mit_Grund(arbeit, fehler))
        return true;
    entferne(arbeit);
    return false;
}

// The charts of the damaged horoscope file that its copy in `arbeit` lost, and the rows there
// whose chart it lost, moved apart.
bool ohne_verlorene(const QString& file, const QString& arbeit, std::vector<Verlorenes_Horoskop>& verlorene,
                    std::vector<Ohne_Horoskop>& ohne, QString& fundtabelle, QString* fehler) {
    if (Verlorene_Horoskope(file, arbeit, verlorene, fehler, lebe) &&
        Verschiebe_Zeilen_ohne_Horoskop(arbeit, ohne, &fundtabelle, fehler, lebe) &&
        auf_Platte_mit_Grund(arbeit, fehler))
        return true;
    entferne(arbeit);
    return false;
}

// The charts of a repaired horoscope database in `arbeit` that the program cannot open.
bool unoeffenbare(const QString& arbeit, const QString& orte, std::vector<Unoeffenbar>& horoskope, QString* fehler) {
    if (Unoeffenbare_Horoskope(arbeit, orte, horoskope, fehler)) return true;
    entferne(arbeit);
    return false;
}

// The repair's report on the charts it kept that the program cannot open.
QString Unoeffenbarbericht(bool englisch, const QString& file, const std::vector<Unoeffenbar>& horoskope) {
    const QString zeilen = QStringLiteral("  ") + Unoeffenbarzeilen(horoskope, englisch).join(QStringLiteral("\n  "));
    if (englisch)
        return QStringLiteral(
                   "These horoscopes of the horoscope database %1 cannot be opened. They were kept as they were "
                   "read, so that you can correct or delete them:\n%2")
            .arg(file, zeilen);
    return QStringLiteral(
               "Diese Horoskope der Horoskop-Datenbank %1 lassen sich nicht öffnen. Sie wurden so übernommen, wie "
               "sie gelesen wurden, damit Sie sie korrigieren oder löschen können:\n%2")
        .arg(file, zeilen);
}

// The repair's report on one database whose indexes it rebuilt in place.
QString Neuindexbericht(bool englisch, const QString& art, const QString& file) {
    if (englisch)
        return QStringLiteral("The indexes of the %1 database %2 were rebuilt; it is repaired.").arg(art, file);
    return QStringLiteral("Die Indizes der %1-Datenbank %2 wurden neu aufgebaut; sie ist repariert.").arg(art, file);
}

// The repair's report on a database that was an empty file: the shipped file stands in its place,
// and what the user had in it can only come back from a backup (which holds no ephemeris).
QString Leerbericht(bool englisch, const QString& name, const QString& file) {
    if (name == db::HorosFile)
        return englisch ? QStringLiteral(
                              "The horoscope database %1 was an empty file (0 bytes): it held no horoscopes and no "
                              "settings any more. The shipped empty horoscope database now stands in its place. A "
                              "backup of your databases comes back with \"File > Restore databases\".")
                              .arg(file)
                        : QStringLiteral(
                              "Die Horoskop-Datenbank %1 war eine leere Datei (0 Bytes): sie enthielt keine "
                              "Horoskope und keine Einstellungen mehr. An ihrer Stelle steht jetzt die mitgelieferte "
                              "leere Horoskop-Datenbank. Eine Sicherung Ihrer Datenbanken holen Sie mit „Datei > "
                              "Datenbank Wiederherstellen“ zurück.")
                              .arg(file);
    if (name == db::OrteFile)
        return englisch ? QStringLiteral(
                              "The places database %1 was an empty file (0 bytes): it held no places any more. The "
                              "shipped places database now stands in its place; places of your own come back from a "
                              "backup with \"File > Restore databases\".")
                              .arg(file)
                        : QStringLiteral(
                              "Die Orte-Datenbank %1 war eine leere Datei (0 Bytes): sie enthielt keine Orte mehr. An "
                              "ihrer Stelle steht jetzt die mitgelieferte Orte-Datenbank; eigene Orte holen Sie aus "
                              "einer Sicherung mit „Datei > Datenbank Wiederherstellen“ zurück.")
                              .arg(file);
    return englisch ? QStringLiteral(
                          "The ephemeris database %1 was an empty file (0 bytes). The shipped ephemeris database now "
                          "stands in its place.")
                          .arg(file)
                    : QStringLiteral(
                          "Die Ephemeriden-Datenbank %1 war eine leere Datei (0 Bytes). An ihrer Stelle steht jetzt "
                          "die mitgelieferte Ephemeriden-Datenbank.")
                          .arg(file);
}

// The work file of the repair of a database file.
QString Reparaturdatei(const QString& file) { return file + QStringLiteral(".rep"); }

struct Dateien {
    QString datei, arbeit, alt;
    const char *de, *en;
};

// The rescue copies of the damaged files earlier repairs replaced: "<name>.defekt", then
// "<name>.defekt2", "<name>.defekt3" ...
const QString kDefekt = QStringLiteral(".defekt");

bool belegt(const QString& file) { return QFileInfo::exists(file) || QFileInfo(file).isSymLink(); }

bool oeffne_wieder(const QString& folder, const QStringList& connections, QString* fehler) {
    for (const QString& c : connections) {
        const QString file = c == db::DB_Orte ? db::OrteFile : c == db::DB_Horoskop ? db::HorosFile : db::EpheFile;
        if (!db::open(c, folder + file, fehler)) return false;
    }
    return true;
}

Ergebnis Oeffnungsfehler(const QString& fehler) {
    return Fehler(QStringLiteral("Die Datenbanken können nicht wieder geöffnet werden."),
                  QStringLiteral("The databases cannot be opened again."), fehler);
}

QString mitSchraegstrich(const QString& folder) {
    QString f = QDir::fromNativeSeparators(folder);
    if (!f.endsWith(QLatin1Char('/'))) f += QLatin1Char('/');
    return f;
}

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
        // A copy of a damaged file holds only the rows its trees still reach, and nothing checks
        // it against what the pages hold: a damaged file is the repair's, never the compaction's.
        // SQLite's quick check reads the pages and trees, not whether a row agrees with the
        // indexes: a row whose page came from an older state of the file, or whose value or row
        // id the damage changed, passes it, and the compaction would then fail at the copy's
        // check without a word that the file is damaged or how to mend it. Every row passes the
        // repair's gate first (each whole index holds it as it is), so such a file is named as
        // damaged and left to the repair.
        const QString verbindung = d.datei == db::OrteFile ? db::DB_Orte : db::DB_Horoskop;
        std::optional<Grund> schaden;
        if (db::Beschaedigt(verbindung) || !schnell_intakt(folder + d.datei, &fehler))
            schaden = Grund{{}, {}, fehler};
        else
            schaden = zeilen_ausser_dem_Tor(folder + d.datei, d.datei);
        if (schaden) {
            r = Fehler(QStringLiteral("Die %1-Datenbank %2 kann nicht komprimiert werden, denn sie ist beschädigt; sie "
                                      "bleibt unverändert. Reparieren Sie sie mit „Datei > Datenbank reparieren“.")
                           .arg(QString::fromLatin1(d.de), folder + d.datei),
                       QStringLiteral("The %1 database %2 cannot be compacted, as it is damaged; it stays unchanged. "
                                      "Repair it with \"File > Repair database\".")
                           .arg(QString::fromLatin1(d.en), folder + d.datei),
                       *schaden);
            r.beschaedigt = verbindung;
            break;
        }
        if (!verdichte(folder + d.datei, folder + d.arbeit, &fehler) ||
            !ersetze(folder + d.datei, folder + d.arbeit, folder + d.alt, &fehler)) {
            r = Fehler(QStringLiteral("Die %1-Datenbank %2 kann nicht komprimiert werden; sie bleibt unverändert.")
                           .arg(QString::fromLatin1(d.de), folder + d.datei),
                       QStringLiteral("The %1 database %2 cannot be compacted; it stays unchanged.")
                           .arg(QString::fromLatin1(d.en), folder + d.datei),
                       fehler);
            break;
        }
    }
    QString fehler;
    if (!oeffne_wieder(folder, {db::DB_Orte, db::DB_Horoskop}, &fehler) && r.ok) r = Oeffnungsfehler(fehler);
    // A damaged file met here is held as wherever else it is met: nothing more is written to it.
    if (!r.beschaedigt.isEmpty()) db::Schreibschutz_wegen_Schaden(r.beschaedigt);
    if (status) status(QString());
    return r;
}

QString Reparaturfrage(const Ergebnis& r, bool englisch) {
    const QString kopie = Rettungskopie(db::handle(r.beschaedigt).databaseName());
    const QString frage =
        englisch ? QStringLiteral(
                       "Shall Morvalen repair the databases now? The damaged file is kept as %1. Until it "
                       "is repaired, Morvalen writes nothing more to this file.")
                       .arg(kopie)
                 : QStringLiteral(
                       "Soll Morvalen die Datenbanken jetzt reparieren? Die beschädigte Datei bleibt als %1 "
                       "erhalten. Bis zur Reparatur schreibt Morvalen nichts mehr in diese Datei.")
                       .arg(kopie);
    return (englisch ? r.englisch : r.deutsch) + QStringLiteral("\n\n") + frage +
           Unuebersetzt(r.meldung, englisch ? Sprachen::Englisch : Sprachen::Deutsch);
}

QString Rettungskopie(const QString& file) {
    QString kopie = file + kDefekt;
    for (int n = 2; belegt(kopie); ++n) kopie = file + kDefekt + QString::number(n);
    return kopie;
}

Ergebnis Repariere(const QString& dataFolder, const Statusanzeige& status) {
    const QString folder = mitSchraegstrich(dataFolder);
    db::close(db::DB_Orte);
    db::close(db::DB_Horoskop);
    db::close(db::DB_Ephe);
    schrittzaehler() = 0;
    const struct {
        QString datei, arbeit, verbindung;
        const char *de, *en;
    } dateien[] = {{db::OrteFile, Reparaturdatei(db::OrteFile), db::DB_Orte, "Orte", "places"},
                   {db::HorosFile, Reparaturdatei(db::HorosFile), db::DB_Horoskop, "Horoskop", "horoscope"},
                   {db::EpheFile, Reparaturdatei(db::EpheFile), db::DB_Ephe, "Ephemeriden", "ephemeris"}};
    Ergebnis r;
    QStringList verlust_de, verlust_en, kopie_de, kopie_en, neu_indiziert_de, neu_indiziert_en;
    // The user may cancel: the file being worked on then stays exactly as it was (the steps that
    // write into it keep what they wrote only when it repaired the file) and its work file goes.
    const Abbrechbar abbrechbar;
    const auto weiter = [] { return !Abbrechbar::abgebrochen(); };
    for (auto d = std::begin(dateien); d != std::end(dateien); ++d) {
        if (status) status(QStringLiteral("%1-Datenbank wird repariert").arg(QString::fromLatin1(d->de)));
        const QString file = folder + d->datei;
        QString fehler;
        // A file SQLite cannot open (its first page damaged) is only read page by page.
        const bool oeffnet = lebe() && beruhige(file, &fehler);
        // Whole only when checked so (a cancel before or during the check leaves that open), by
        // the rule every step that takes a file's rows as sound applies (Schaden): SQLite's
        // integrity check, and the gate over the pages, which also tells what the steps below
        // need (read once for all of them). The integrity check alone passes a row whose name
        // its index holds in other case: left as it is, the file would keep that row live, and
        // the compaction would go on refusing it.
        const bool sqlite_intakt = oeffnet && weiter() && intakt(file, &fehler);
        const Seitenbefund befund =
            oeffnet && weiter() ? Pruefe_Seiten(file, ausgeliefert(d->datei), lebe) : Seitenbefund{};
        // An empty file (0 bytes) holds no page for the gate to read and nothing to copy: the
        // shipped file takes its place below, and the report says that it was empty.
        bool ok = (sqlite_intakt && weiter() && befund.kopie_haelt_alle) || (oeffnet && Leere_Datenbank(file));
        // Whether the repair has made the file whole: its indexes rebuilt, or a sound file in its
        // place.
        bool geaendert = false;
        if (!ok && weiter()) {
            // Damaged indexes are the common case: rebuilding them repairs the file in place.
            // What the rebuild wrote is kept only when it made the file whole; otherwise the
            // copy below reads the file as it was. An index that names rows its table lacks
            // shows rows missing, not the index wrong: a rebuild would drop what it still names,
            // and the copy below looks for those rows on every leaf. Indexes SQLite finds whole
            // are not rebuilt: only the gate failed, and a rebuild would take the rows it held
            // back as they stand.
            if (oeffnet && !sqlite_intakt && weiter() && !befund.zeilen_fehlen && weiter()) {
                Eigene_Verbindung c(file, false);
                ok = c.ok() && c.exec(QStringLiteral("BEGIN")) && c.lang(QStringLiteral("REINDEX")) && c.intakt() &&
                     weiter() && c.lang(QStringLiteral("COMMIT"));
                if (!ok) {
                    fehler = c.fehler();
                    // It writes back what the rebuild wrote, as long on a large file as the
                    // rebuild itself: a file step of its own, run with the heartbeat going on.
                    schritt(QStringLiteral("rollback %1").arg(file), nullptr);
                    c.bis_zum_Ende(QStringLiteral("ROLLBACK"));
                } else {
                    geaendert = true;
                    neu_indiziert_de << Neuindexbericht(false, QString::fromLatin1(d->de), file);
                    neu_indiziert_en << Neuindexbericht(true, QString::fromLatin1(d->en), file);
                }
            }
            if (!ok && weiter()) {
                // What became of the file's rows, as each step books it; the report reads it alone.
                rettung::Hauptbuch buch;
                std::vector<Unoeffenbar> unoeffenbar;
                QString kopie, version;
                std::optional<Grund> rest;
                const bool horoskope = d->datei == db::HorosFile;
                // Only a copy past damaged pages loses charts; SQLite's whole copy holds every row.
                bool gerettet = false;
                const auto rettet = [&] {
                    gerettet = rette(file, folder + d->arbeit, buch, &fehler);
                    return gerettet;
                };
                ok = ((oeffnet && verdichte(file, folder + d->arbeit, &fehler) && weiter() &&
                       ganze_Kopie(befund, folder + d->arbeit)) ||
                      (weiter() && rettet())) &&
                     (!horoskope || (mit_Version(folder + d->arbeit, version, &fehler) &&
                                     ohne_Horoskope_unter_1(file, folder + d->arbeit, buch.verschoben, &fehler) &&
                                     (!gerettet || ohne_verlorene(file, folder + d->arbeit, buch.verlorene, buch.ohne,
                                                                  buch.ohne_fundtabelle, &fehler)))) &&
                     // The horoscope database as the backup and the restore take it; its charts
                     // are judged with the settings it then holds.
                     (!horoskope || (weiter() && brauchbar(folder + d->arbeit, buch, rest, &fehler) &&
                                     unoeffenbare(folder + d->arbeit, folder + db::OrteFile, unoeffenbar, &fehler))) &&
                     weiter() && ersetze_Defekte(file, folder + d->arbeit, kopie, &fehler);
                geaendert = ok;
                if (ok) {
                    // A report of loss goes after the reports of files repaired whole.
                    QStringList& de = buch.ohne_Verlust() ? kopie_de : verlust_de;
                    QStringList& en = buch.ohne_Verlust() ? kopie_en : verlust_en;
                    de << rettung::Rettungsbericht(buch, false, QString::fromLatin1(d->de), file, kopie,
                                                   version.isEmpty()) +
                              Versionsbericht(false, version);
                    en << rettung::Rettungsbericht(buch, true, QString::fromLatin1(d->en), file, kopie,
                                                   version.isEmpty()) +
                              Versionsbericht(true, version);
                }
                if (ok && !unoeffenbar.empty()) {
                    verlust_de << Unoeffenbarbericht(false, file, unoeffenbar);
                    verlust_en << Unoeffenbarbericht(true, file, unoeffenbar);
                }
                if (ok && rest) {
                    verlust_de << Unbrauchbarbericht(false, QString::fromLatin1(d->de), file, rest);
                    verlust_en << Unbrauchbarbericht(true, QString::fromLatin1(d->en), file, rest);
                }
            }
        }
        if (ok && weiter() && Leere_Datenbank(file)) {
            ok = kopiere_sicher(ausgeliefert(d->datei), file, folder + d->arbeit, &fehler);
            geaendert = ok;
            if (ok) {
                verlust_de << Leerbericht(false, d->datei, file);
                verlust_en << Leerbericht(true, d->datei, file);
            }
        }
        // Found whole, its indexes rebuilt or replaced by a sound file, it takes writes again,
        // whatever happens to the files after it (a cancel just after the replacement included).
        const bool fertig = ok && !Leere_Datenbank(file);
        if (fertig) db::Schaden_behoben(d->verbindung);
        if (!weiter()) {
            entferne(folder + d->arbeit);
            // What became of each file: those it repaired before are reported above, then this
            // one as it stands.
            const QString de_art = QString::fromLatin1(d->de), en_art = QString::fromLatin1(d->en);
            QStringList de{QStringLiteral("Die Reparatur wurde abgebrochen.")},
                en{QStringLiteral("The repair was cancelled.")};
            if (!fertig) {
                de << QStringLiteral("Die %1-Datenbank %2 ist unverändert.").arg(de_art, file);
                en << QStringLiteral("The %1 database %2 is unchanged.").arg(en_art, file);
            } else if (geaendert) {
                de << QStringLiteral("Die %1-Datenbank %2 war schon repariert.").arg(de_art, file);
                en << QStringLiteral("The %1 database %2 had already been repaired.").arg(en_art, file);
            } else {
                de << QStringLiteral("Die %1-Datenbank %2 ist unbeschädigt und unverändert.").arg(de_art, file);
                en << QStringLiteral("The %1 database %2 is undamaged and unchanged.").arg(en_art, file);
            }
            // Where it stopped after this file was done, the files after it were not reached.
            for (auto e = d + 1; fertig && e != std::end(dateien); ++e) {
                de << QStringLiteral("Die %1-Datenbank %2 wurde nicht geprüft und ist unverändert.")
                          .arg(QString::fromLatin1(e->de), folder + e->datei);
                en << QStringLiteral("The %1 database %2 was not checked and is unchanged.")
                          .arg(QString::fromLatin1(e->en), folder + e->datei);
            }
            r = Fehler(de.join(QLatin1Char(' ')), en.join(QLatin1Char(' ')));
            break;
        }
        if (!ok) {
            r = Fehler(QStringLiteral("Die %1-Datenbank %2 kann nicht repariert werden.")
                           .arg(QString::fromLatin1(d->de), file),
                       QStringLiteral("The %1 database %2 cannot be repaired.").arg(QString::fromLatin1(d->en), file),
                       fehler);
            break;
        }
    }
    QString fehler;
    if (!oeffne_wieder(folder, {db::DB_Orte, db::DB_Horoskop, db::DB_Ephe}, &fehler) && r.ok)
        r = Oeffnungsfehler(fehler);
    // Rows that could not be saved, and where each damaged file is kept, are reported also when
    // the repair did not go on to its end, and so are the files whose indexes it rebuilt.
    QStringList einleitung_de, einleitung_en;
    if (r.ok && verlust_de.isEmpty() && (!kopie_de.isEmpty() || !neu_indiziert_de.isEmpty())) {
        einleitung_de << QStringLiteral("Die Datenbanken wurden repariert.");
        einleitung_en << QStringLiteral("The databases have been repaired.");
    }
    if (!verlust_de.isEmpty() || !kopie_de.isEmpty() || !neu_indiziert_de.isEmpty()) {
        r.deutsch = (einleitung_de + neu_indiziert_de + kopie_de + verlust_de + QStringList{r.deutsch})
                        .join(QStringLiteral("\n\n"))
                        .trimmed();
        r.englisch = (einleitung_en + neu_indiziert_en + kopie_en + verlust_en + QStringList{r.englisch})
                         .join(QStringLiteral("\n\n"))
                         .trimmed();
    }
    if (status) status(QString());
    return r;
}

QStringList Eigene_Dateien(const QString& dataFolder) {
    QStringList f{OrteTmp,
                  OrteOld,
                  HorosTmp,
                  HorosOld,
                  Wiederherstellungsmarke,
                  Wiederherstellungsmarke + QStringLiteral(".teil")};
    const QStringList vorhanden = QDir(dataFolder).entryList(QDir::Files | QDir::System | QDir::Hidden);
    for (const QString& db : {db::OrteFile, db::HorosFile, db::EpheFile}) {
        f << db + QStringLiteral(".neu") << db + QStringLiteral(".teil") << Reparaturdatei(db)
          << teil(Reparaturdatei(db));
        // The rescue copies.
        const QRegularExpression kopie(QStringLiteral("^%1\\d*$").arg(QRegularExpression::escape(db + kDefekt)));
        f << vorhanden.filter(kopie);
    }
    for (const QString& alt : {OrteOld, HorosOld}) f << alt + QStringLiteral(".teil");
    for (const QString& db : {db::OrteFile, db::HorosFile})
        f << db + QStringLiteral(".vorher") << db + QStringLiteral(".vorher.teil") << db + QStringLiteral(".zwischen")
          << db + QStringLiteral(".zwischen.teil");
    return f;
}

bool Leere_Datenbank(const QString& file) {
    const QFileInfo fi(file);
    // A journal beside it puts back what a cut-off transaction took (SQLite drops a WAL beside an
    // empty file unread).
    return fi.isFile() && fi.size() == 0 && QFileInfo(file + QStringLiteral("-journal")).size() == 0;
}

const QStringList& Begleitdateien() {
    static const QStringList e{QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};
    return e;
}

bool Gleicher_Ordner(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

bool Hat_Datenbankdateien(const QString& folder) {
    const QString f = mitSchraegstrich(folder);
    return QFileInfo::exists(f + db::HorosFile) || QFileInfo::exists(f + db::OrteFile);
}

// ---- File steps the tests can stop or fail -------------------------------------------------

namespace {

Dateischritt& dateischritt() {
    static Dateischritt haken;
    return haken;
}

}  // namespace

int& schrittzaehler() {
    static int n = 0;
    return n;
}

// Every file step of backup and restore passes here first (the tests stop or fail it).
bool schritt(const QString& was, QString* fehler) {
    if (!dateischritt()) return true;
    if (dateischritt()(++schrittzaehler(), was)) return true;
    if (fehler) *fehler = QString::fromStdString(std::make_error_code(std::errc::no_space_on_device).message());
    return false;
}

QString teil(const QString& file) { return file + QStringLiteral(".teil"); }

bool benenne_um(const QString& von, const QString& nach, QString* fehler) {
    if (!schritt(QStringLiteral("rename %1 %2").arg(von, nach), fehler)) return false;
    std::error_code ec;
    fs::rename(pfad(von), pfad(nach), ec);
    if (ec && fehler) *fehler = QString::fromStdString(ec.message());
    return !ec;
}

void Setze_Dateischritt(Dateischritt haken) { dateischritt() = std::move(haken); }
void Setze_Lebenszeichen(std::function<bool()> f) { herz().f = std::move(f); }

QString Unuebersetzt(const QString& meldung, Sprachen sprachen, Herkunft herkunft) {
    if (meldung.isEmpty()) return {};
    const bool system = herkunft == Herkunft::Datenbank_oder_System;
    const QString de = system ? QStringLiteral("Meldung der Datenbank-Software oder des Systems, unübersetzt")
                              : QStringLiteral("Meldung der Datenbank-Software, unübersetzt");
    const QString en = system ? QStringLiteral("Message of the database software or of the system, untranslated")
                              : QStringLiteral("Message of the database software, untranslated");
    const QString marke = sprachen == Sprachen::Deutsch    ? de
                          : sprachen == Sprachen::Englisch ? en
                                                           : de + QStringLiteral(" / ") + en;
    return QStringLiteral("\n\n") + marke + QStringLiteral(":\n") + meldung;
}

}  // namespace morvalen::wartung
