#include "database/Sicherung.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "database/Migration.h"
#include "database/Programmschema.h"
#include "database/Wartung_gemeinsam.h"
#include "dbcore/DBService2_Horoskop.h"
#include "dbcore/Db.h"
#include "dbcore/HoroskopTabellen.h"
#include "platform/Paths.h"

namespace morvalen::wartung {

namespace {

const QStringList& Paar() {
    static const QStringList p{db::OrteFile, db::HorosFile};
    return p;
}

QString neu(const QString& file) { return file + QStringLiteral(".neu"); }
QString vorher(const QString& file) { return file + QStringLiteral(".vorher"); }
// The pair a second restore replaces while the first one is not yet confirmed.
QString zwischen(const QString& file) { return file + QStringLiteral(".zwischen"); }

bool loesche(const QString& file, QString* fehler = nullptr) {
    if (!QFileInfo::exists(file) && !QFileInfo(file).isSymLink()) return true;
    if (!schritt(QStringLiteral("remove %1").arg(file), fehler)) return false;
    std::error_code ec;
    fs::remove(pfad(file), ec);
    if (ec && fehler) *fehler = QString::fromStdString(ec.message());
    return !ec;
}

// Removes a database file with its journal, WAL and shared-memory files; those go first, so that
// a cut-off never leaves a journal that a later file of the same name would take for its own.
bool loesche_Datenbank(const QString& file, QString* fehler = nullptr) {
    for (const QString& ende : Begleitdateien())
        if (!loesche(file + ende, fehler)) return false;
    return loesche(file, fehler);
}

// Gives database file `von` the name `nach` with its journal, WAL and shared-memory files. What
// stands beside `nach` belongs to the file being replaced and goes first: a journal of a
// restored file left beside the file put back would be played back into it.
bool verschiebe_Datenbank(const QString& von, const QString& nach, QString* fehler) {
    for (const QString& ende : Begleitdateien())
        if (!loesche(nach + ende, fehler)) return false;
    if (!benenne_um(von, nach, fehler)) return false;
    for (const QString& ende : Begleitdateien())
        if (QFileInfo::exists(von + ende) && !benenne_um(von + ende, nach + ende, fehler)) return false;
    return true;
}

// The permissions Morvalen gives the database files it places in the data folder.
constexpr QFile::Permissions kNormal =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;

struct Abdruck {
    qint64 groesse = -1;
    QByteArray sha256;
};

// Copies quelle to ziel in pieces (a sign of life between them), forces it to the disk and
// returns its size and checksum; ziel has the normal permissions. ziel is removed on failure.
bool kopiere_Datei(const QString& quelle, const QString& ziel, Abdruck* abdruck, QString* fehler) {
    if (!schritt(QStringLiteral("copy %1 %2").arg(quelle, ziel), fehler)) return false;
    entferne(ziel);
    QFile in(quelle);
    QFile out(ziel);
    if (!in.open(QIODevice::ReadOnly)) {
        if (fehler) *fehler = quelle + QStringLiteral(": ") + in.errorString();
        return false;
    }
    if (!out.open(QIODevice::WriteOnly)) {
        if (fehler) *fehler = ziel + QStringLiteral(": ") + out.errorString();
        return false;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray puffer;
    bool ok = true;
    while (ok) {
        puffer = in.read(1 << 20);
        if (puffer.isEmpty()) {
            ok = in.error() == QFileDevice::NoError;
            if (!ok && fehler) *fehler = quelle + QStringLiteral(": ") + in.errorString();
            break;
        }
        hash.addData(puffer);
        ok = out.write(puffer) == puffer.size();
        if (!ok && fehler) *fehler = ziel + QStringLiteral(": ") + out.errorString();
        lebe();
    }
    ok = ok && out.flush();
    out.close();
    if (ok) ok = out.error() == QFileDevice::NoError && auf_Platte(ziel);
    if (!ok) {
        if (fehler && fehler->isEmpty()) *fehler = ziel + QStringLiteral(": ") + out.errorString();
        entferne(ziel);
        return false;
    }
    QFile::setPermissions(ziel, kNormal);
    if (abdruck) *abdruck = {in.size(), hash.result().toHex()};
    return true;
}

Abdruck abdruck_von(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (QByteArray b = f.read(1 << 20); !b.isEmpty(); b = f.read(1 << 20)) {
        hash.addData(b);
        lebe();
    }
    return {f.size(), hash.result().toHex()};
}

// Writes a small text file under its own name by a work name and one rename.
bool schreibe_klein(const QString& file, const QByteArray& inhalt, QString* fehler) {
    const QString arbeit = teil(file);
    if (!schritt(QStringLiteral("write %1").arg(arbeit), fehler)) return false;
    {
        QFile f(arbeit);
        if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size() || !f.flush()) {
            if (fehler) *fehler = arbeit + QStringLiteral(": ") + f.errorString();
            f.close();
            entferne(arbeit);
            return false;
        }
    }
    if (!auf_Platte(arbeit) || !benenne_um(arbeit, file, fehler)) {
        entferne(arbeit);
        return false;
    }
    auf_Platte(QFileInfo(file).absolutePath(), true);
    return true;
}

// Copies the database `name` of a backup to `ziel`, with what its WAL file holds taken in when
// `mitWal` (a backup made by another program may keep its latest rows there): the copy is a file in
// rollback-journal mode, as Morvalen keeps its databases, and its rows are sound by the rule every
// step applies that takes them so (Schaden): the restore builds its file from them. Removed on
// failure, with the reason in *grund.
bool kopiere_Sicherung(const QString& quelle, const QString& ziel, const QString& name, bool mitWal, Grund* grund) {
    QString* const fehler = &grund->meldung;
    const auto weg = [&] {
        for (const QString& ende : Begleitdateien()) entferne(ziel + ende);
        entferne(ziel);
        return false;
    };
    for (const QString& ende : Begleitdateien()) entferne(ziel + ende);
    if (!kopiere_Datei(quelle, ziel, nullptr, fehler)) return weg();
    const QString wal = quelle + QStringLiteral("-wal");
    if (mitWal && QFileInfo(wal).size() > 0 && !kopiere_Datei(wal, ziel + QStringLiteral("-wal"), nullptr, fehler))
        return weg();
    {
        Eigene_Verbindung c(ziel, false);
        QStringList modus;
        if (!c.ok() || !c.exec(QStringLiteral("PRAGMA journal_mode=DELETE"), QVariant(), &modus) ||
            modus != QStringList{QStringLiteral("delete")}) {
            if (fehler)
                *fehler =
                    c.fehler().isEmpty() ? QStringLiteral("journal_mode %1").arg(modus.join(QString())) : c.fehler();
            return weg();
        }
    }
    for (const QString& ende : Begleitdateien()) entferne(ziel + ende);
    if (const std::optional<Grund> schaden = Schaden(ziel, name)) {
        *grund = *schaden;
        return weg();
    }
    if (!auf_Platte(ziel)) return weg();
    return true;
}

// ---- Manifest ---------------------------------------------------------------------------------

struct Manifestinhalt {
    bool gelesen = false;
    QDateTime zeit;
    QHash<QString, Abdruck> dateien;
};

QByteArray manifest_text(const QDateTime& zeit, const QHash<QString, Abdruck>& dateien) {
    QByteArray t = "Morvalen-Sicherung 1\nZeit " + zeit.toUTC().toString(Qt::ISODate).toLatin1() + '\n';
    for (const QString& f : Paar())
        t += f.toUtf8() + ' ' + QByteArray::number(dateien.value(f).groesse) + ' ' + dateien.value(f).sha256 + '\n';
    return t;
}

Manifestinhalt lies_manifest(const QString& file) {
    Manifestinhalt m;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return m;
    const QList<QByteArray> zeilen = f.read(4096).split('\n');
    if (zeilen.value(0) != "Morvalen-Sicherung 1") return m;
    for (const QByteArray& z : zeilen) {
        const QList<QByteArray> w = z.split(' ');
        if (w.size() == 2 && w[0] == "Zeit")
            m.zeit = QDateTime::fromString(QString::fromLatin1(w[1]), Qt::ISODate);
        else if (w.size() == 3 && Paar().contains(QString::fromUtf8(w[0])))
            m.dateien.insert(QString::fromUtf8(w[0]), {w[1].toLongLong(), w[2]});
    }
    m.gelesen = m.zeit.isValid() && m.dateien.size() == Paar().size();
    return m;
}

// A backup that was cut off after its new set and manifest were complete is put in place; the
// pieces of one cut off before are removed. Failures are left for the check to find.
void vollende_Sicherung(const QString& ziel) {
    if (QFileInfo::exists(neu(ziel + Manifest))) {
        for (const QString& f : Paar())
            if (QFileInfo::exists(neu(ziel + f))) benenne_um(neu(ziel + f), ziel + f, nullptr);
        benenne_um(neu(ziel + Manifest), ziel + Manifest, nullptr);
        auf_Platte(ziel, true);
    }
    for (const QString& f : Paar()) loesche(neu(ziel + f));
    loesche(teil(neu(ziel + Manifest)));
}

// ---- Checks -----------------------------------------------------------------------------------

// The triggers Morvalen's own databases have, with their text; any other trigger in a backup
// would run on Morvalen's writes and do what it says.
struct Eigener_Trigger {
    const char* name;
    const char* sql;
};
const Eigener_Trigger kOrteTrigger[] = {
    {"V_Ort_all_Delete",
     "CREATE TRIGGER V_Ort_all_Delete INSTEAD OF DELETE ON V_Ort_all BEGIN DELETE FROM Ort WHERE ID = "
     "OLD.\"Ort.ID\"; END"},
};

// The first trigger of the file that is not one of `eigene`, empty when none.
QString fremder_Trigger(Eigene_Verbindung& c, const Eigener_Trigger* von, const Eigener_Trigger* bis) {
    QStringList namen;
    if (!c.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' ORDER BY name"), QVariant(),
                &namen))
        return c.fehler();
    for (const QString& n : namen) {
        QStringList text;
        c.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ?"), n, &text);
        const QString sql = text.value(0).simplified();
        const bool eigen = std::any_of(von, bis, [&](const Eigener_Trigger& t) {
            return n == QLatin1String(t.name) && sql == QString::fromUtf8(t.sql);
        });
        if (!eigen) return n;
    }
    return {};
}

// The views with their text as SQLite keeps it, whitespace simplified.
struct Eigene_Sicht {
    const char* name;
    const char* sql;
};
const Eigene_Sicht kHoroskopSichten[] = {
    {"vPlanet_Person",
     R"(CREATE VIEW "vPlanet_Person" AS SELECT "Person_ID", "Planet_ID" AS "id", "Länge", "Speed" FROM "Planet")"},
    {"vPerson_short",
     R"(CREATE VIEW "vPerson_short" AS SELECT "Person"."id" AS "id", "Person"."Name" AS "Person.Name", )"
     R"("Person"."Typ_ID" AS "Typ_ID", "Person"."Ordner_ID" AS "Ordner_ID", "Person"."Tag" AS "Tag", )"
     R"("Person"."Monat" AS "Monat", "Person"."Jahr" AS "Jahr", "Person"."zeit" AS "zeit", )"
     R"("C_Horoskop_Arten_Def"."Name" AS "C_Horoskop_Arten_Def.Name" FROM "Person" INNER JOIN )"
     R"("C_Horoskop_Arten_Def" ON "Person"."Typ_ID" = "C_Horoskop_Arten_Def"."id")"},
    {"vCAspekt_MaxNr", R"(CREATE VIEW "vCAspekt_MaxNr" AS SELECT max("ID") AS "Max von ID" FROM "C_Aspekte")"},
    {"vCHoroskopart_ID", R"(CREATE VIEW "vCHoroskopart_ID" AS SELECT "id" FROM "C_Horoskop_Arten_Def" ORDER BY "id")"},
    {"vCFarbschema_Aspekt_ID",
     R"(CREATE VIEW "vCFarbschema_Aspekt_ID" AS SELECT "id" AS "Farbschema_ID" FROM "C_Farbschema" ORDER BY "id")"},
    {"vGewichtung_Planeten",
     R"(CREATE VIEW "vGewichtung_Planeten" AS SELECT d."Standard" AS "Standard", p."Planet_ID" AS "Planet_ID", )"
     R"(p."Gewichtung_Zeichen" AS "Gewichtung_Zeichen", p."Gewichtung_Haus" AS "Gewichtung_Haus", )"
     R"(d."Planet_im_haus" AS "Planet_im_haus", d."id" AS "Gewichtung_Id" FROM "C_Gewichtung_Def" d JOIN )"
     R"("C_Gewichtung_Planet" p ON p."Gewichtung_Id" = d."id")"},
};
// The place queries of a database from before the place's region lack the region column
// (kOhneRegion, which the migration inserts in front of the country id).
const Eigene_Sicht kOrteSichten[] = {
    {"V_Ort_Land",
     R"(CREATE VIEW V_Ort_Land AS SELECT Ort.ID AS "Ort.ID", Ort.Name AS "Ort.Name", Ort.Region AS Region, )"
     R"(Land.ID AS "Land.ID", Land.Name AS "Land.Name" FROM Ort INNER JOIN Land ON Ort.Land_ID = Land.ID)"},
    {"V_Ort_all",
     R"(CREATE VIEW V_Ort_all AS SELECT Ort.ID AS "Ort.ID", Ort.Name AS "Ort.Name", Ort.Region AS Region, )"
     R"(Land.ID AS "Land.ID", Land.Name AS "Land.Name", Ort.Länge AS Länge, Ort.Breite AS Breite, )"
     R"(Zeitzone.ID AS "Zeitzone.ID", Zeitzone.Name_kurz AS Name_kurz, Zeitzone.Verschiebung AS Verschiebung )"
     R"(FROM (Ort INNER JOIN Land ON Ort.Land_ID = Land.ID) INNER JOIN Zeitzone ON Ort.Zeitzone_ID = Zeitzone.ID)"},
    {"vSommerzeiten_Land",
     R"(CREATE VIEW vSommerzeiten_Land AS SELECT Land.ID AS ID, Land.Name AS "Land.Name", )"
     R"(Sommerzeit.Datum_von AS Datum_von, Sommerzeit.Datum_bis AS Datum_bis, )"
     R"(Sommerzeit.Verschiebung AS Verschiebung, Sommerzeit.Übernahme AS Übernahme, Land_1.Name AS "Land_1.Name" )"
     R"(FROM (Sommerzeit INNER JOIN Land ON Sommerzeit.Land_ID = Land.ID) LEFT JOIN Land AS Land_1 ON )"
     R"(Sommerzeit.Übernahme = Land_1.ID ORDER BY Land.ID, Sommerzeit.Datum_von, Sommerzeit.ID)"},
};

// The first view of an own name whose text is not the own one, empty when none.
QString fremde_Sicht(Eigene_Verbindung& c, bool orte) {
    const auto [von, bis] = orte ? std::pair{std::begin(kOrteSichten), std::end(kOrteSichten)}
                                 : std::pair{std::begin(kHoroskopSichten), std::end(kHoroskopSichten)};
    for (const Eigene_Sicht* v = von; v != bis; ++v) {
        QStringList text;
        if (!c.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ?"),
                    QString::fromUtf8(v->name), &text))
            return c.fehler();
        if (text.isEmpty()) continue;
        const QString ist = text.first().simplified(), eigen = QString::fromUtf8(v->sql);
        if (ist != eigen && ist != QString(eigen).remove(QLatin1String(kOhneRegion))) return QString::fromUtf8(v->name);
    }
    return {};
}

// ---- The program's own schema -----------------------------------------------------------------

// The tables, indexes, views and triggers of a database as the program ships it, read from the
// shipped file: the only definitions a restored pair goes live with.
using Vorlage = Programmschema;

Vorlage lies_Vorlage(bool orte) { return Lies_Programmschema(ausgeliefert(orte ? db::OrteFile : db::HorosFile)); }

QString zitiert(const QString& name) { return Bezeichner(name); }

// The version from which on the horoscope database has the table (0: every version).
int Tabelle_ab(const QString& tabelle) {
    for (const DBService2::Spaetere_Tabelle& t : DBService2::Spaetere_Tabellen())
        if (tabelle == QString::fromUtf8(t.tabelle)) return t.ab;
    return 0;
}

// Whether the file of connection `c` (schema `schema`, "main" or an attached one) has a table of
// that name, and its columns with their declared types.
bool hat_Tabelle(Eigene_Verbindung& c, const QString& schema, const QString& tabelle, QStringList* spalten = nullptr,
                 QStringList* typen = nullptr) {
    QStringList typ;
    c.exec(QStringLiteral("SELECT type || '|' || coalesce(sql, '') FROM %1.sqlite_master WHERE name = ? COLLATE NOCASE")
               .arg(zitiert(schema)),
           tabelle, &typ);
    if (typ.size() != 1 || !typ.first().startsWith(QLatin1String("table|")) ||
        typ.first().mid(6).simplified().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
        return false;
    if (spalten) c.exec(QStringLiteral("SELECT name FROM pragma_table_info(?, '%1')").arg(schema), tabelle, spalten);
    if (typen) c.exec(QStringLiteral("SELECT type FROM pragma_table_info(?, '%1')").arg(schema), tabelle, typen);
    return true;
}

Grund Tabelle_fehlt(const QString& tabelle) {
    return Eigener_Grund(QStringLiteral("Tabelle %1 fehlt").arg(tabelle),
                         QStringLiteral("table %1 is missing").arg(tabelle));
}

// What the file lacks of the tables and columns of the program's own schema of its version
// (horoscope database: major * 1000 + minor; the places database has no version and takes the
// migration's columns whenever they are missing), or an own table it holds as something else (a
// view, a virtual table) or an own column whose values it computes; empty when none of these.
std::optional<Grund> fehlt(Eigene_Verbindung& c, const Vorlage& v, bool orte, int version) {
    for (const Eigene_Tabelle& t : v.tabellen) {
        QStringList typ;
        c.exec(QStringLiteral("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE"), t.name, &typ);
        if (typ.isEmpty()) {
            if (!orte && version < Tabelle_ab(t.name)) continue;
            return Tabelle_fehlt(t.name);
        }
        if (!hat_Tabelle(c, QStringLiteral("main"), t.name))
            return Eigener_Grund(QStringLiteral("Tabelle %1 ist keine Tabelle (%2)").arg(t.name, typ.first()),
                                 QStringLiteral("table %1 is no table (%2)").arg(t.name, typ.first()));
        QStringList spalten, berechnet;
        c.exec(QStringLiteral("SELECT name FROM pragma_table_xinfo(?) WHERE hidden = 0"), t.name, &spalten);
        c.exec(QStringLiteral("SELECT name FROM pragma_table_xinfo(?) WHERE hidden <> 0"), t.name, &berechnet);
        for (const QString& s : t.spalten) {
            const DBService2::Spaetere_Spalte* neu = Spaeter_hinzugefuegt(t.name, s, orte);
            if (berechnet.contains(s, Qt::CaseInsensitive))
                return Eigener_Grund(QStringLiteral("Spalte %1.%2 wird berechnet").arg(t.name, s),
                                     QStringLiteral("column %1.%2 is generated").arg(t.name, s));
            if (!spalten.contains(s, Qt::CaseInsensitive) && !(neu && (orte || version < neu->ab)))
                return Eigener_Grund(QStringLiteral("Spalte %1.%2 fehlt").arg(t.name, s),
                                     QStringLiteral("column %1.%2 is missing").arg(t.name, s));
        }
    }
    return std::nullopt;
}

// What the program cannot use of its own configuration in a horoscope database: it needs chart
// kinds (without them no chart is saved or loaded), each naming a house system, a display and a
// print layout the file defines, and each with its planets. The reason, or none.
std::optional<Grund> Konfiguration_unbrauchbar(Eigene_Verbindung& c) {
    const auto erste = [&c](const QString& sql) {
        QStringList zeilen;
        return c.exec(sql, QVariant(), &zeilen) ? zeilen.value(0) : QString();
    };
    if (erste(QStringLiteral("SELECT count(*) FROM C_Horoskop_Arten_Def")) == QLatin1String("0"))
        return Eigener_Grund(QStringLiteral("keine Horoskoparten (Tabelle C_Horoskop_Arten_Def ist leer)"),
                             QStringLiteral("no chart kinds (table C_Horoskop_Arten_Def is empty)"));
    for (const auto& [spalte, tabelle] :
         {std::pair{"Häusersystem", "C_Häusersysteme"}, std::pair{"Darstellung", "C_Darstellungen_Def"},
          std::pair{"Druckbild", "C_Druckbilder"}}) {
        const QString sp = QString::fromUtf8(spalte), ta = QString::fromUtf8(tabelle);
        if (!hat_Tabelle(c, QStringLiteral("main"), ta)) continue;
        const QString art = erste(QStringLiteral("SELECT id FROM C_Horoskop_Arten_Def WHERE %1 NOT IN (SELECT rowid "
                                                 "FROM %2) ORDER BY id LIMIT 1")
                                      .arg(zitiert(sp), zitiert(ta)));
        if (!art.isEmpty())
            return Eigener_Grund(
                QStringLiteral("Horoskopart %1: %2 nennt keinen Eintrag der Tabelle %3").arg(art, sp, ta),
                QStringLiteral("chart kind %1: %2 names no entry of table %3").arg(art, sp, ta));
    }
    const QString ohne =
        erste(QStringLiteral("SELECT id FROM C_Horoskop_Arten_Def d WHERE NOT EXISTS (SELECT 1 FROM "
                             "C_Horoskop_Arten_Planeten p WHERE p.Horoskop_Art_ID = d.id) ORDER BY id LIMIT 1"));
    if (!ohne.isEmpty())
        return Eigener_Grund(
            QStringLiteral("Horoskopart %1 hat keine Planeten (Tabelle C_Horoskop_Arten_Planeten)").arg(ohne),
            QStringLiteral("chart kind %1 has no planets (table C_Horoskop_Arten_Planeten)").arg(ohne));
    return std::nullopt;
}

// The highest number a row of a backup and a new chart may carry (HoroskopTabellen.h).
constexpr qint64 kHoechsteNummer = db::Hoechste_Nummer;

// Whether table `tabelle` of schema `schema` ("main" or an attached one), numbered by
// AUTOINCREMENT, holds a row or has handed out a number past the highest, or, `mit_Platz`, at it:
// a restored table must leave a number for its next row (a restored folder must be able to save a
// new chart, and then be backed up), a backup need not (no save takes a chart past the highest
// number, so every folder can be backed up). The reason, or none.
std::optional<Grund> ueber_der_Grenze(Eigene_Verbindung& c, const QString& schema, const QString& tabelle,
                                      bool mit_Platz) {
    const qint64 grenze = mit_Platz ? kHoechsteNummer : kHoechsteNummer + 1;
    QStringList zeile, folge;
    if (!c.exec(QStringLiteral("SELECT max(rowid) FROM %1.%2").arg(zitiert(schema), zitiert(tabelle)), QVariant(),
                &zeile))
        return Grund{{}, {}, c.fehler()};
    if (!zeile.value(0).isEmpty() && zeile.value(0).toLongLong() >= grenze)
        return Eigener_Grund(
            QStringLiteral("Tabelle %1: die Nummer %2 lässt keinen Platz für neue Zeilen (höchstens %3)")
                .arg(tabelle, zeile.value(0))
                .arg(kHoechsteNummer),
            QStringLiteral("table %1: the id %2 leaves no room for new rows (at most %3)")
                .arg(tabelle, zeile.value(0))
                .arg(kHoechsteNummer));
    // A file without a numbered table has no sequence table.
    c.exec(QStringLiteral("SELECT max(seq) FROM %1.sqlite_sequence WHERE name = ? COLLATE NOCASE AND typeof(seq) = "
                          "'integer'")
               .arg(zitiert(schema)),
           tabelle, &folge);
    if (!folge.value(0).isEmpty() && folge.value(0).toLongLong() >= grenze)
        return Eigener_Grund(QStringLiteral("Tabelle %1: die Nummerierung steht bei %2 und lässt keinen Platz für "
                                            "neue Zeilen (höchstens %3)")
                                 .arg(tabelle, folge.value(0))
                                 .arg(kHoechsteNummer),
                             QStringLiteral("table %1: the numbering stands at %2 and leaves no room for new rows (at "
                                            "most %3)")
                                 .arg(tabelle, folge.value(0))
                                 .arg(kHoechsteNummer));
    return std::nullopt;
}

// A chart of table Person of schema `schema` numbered below 1: no chart of such a number opens
// (each attempt saves a copy of it), so a backup holding one is neither written nor restored. The
// reason, or none.
std::optional<Grund> Horoskop_unter_1(Eigene_Verbindung& c, const QString& schema) {
    QStringList zeile;
    if (!c.exec(QStringLiteral("SELECT id || '|' || coalesce(Name, '') FROM %1.Person WHERE id < 1 ORDER BY id "
                               "LIMIT 1")
                    .arg(zitiert(schema)),
                QVariant(), &zeile))
        return Grund{{}, {}, c.fehler()};
    if (zeile.isEmpty()) return std::nullopt;
    const QString id = zeile.first().section(QLatin1Char('|'), 0, 0), name = zeile.first().section(QLatin1Char('|'), 1);
    return Eigener_Grund(QStringLiteral("das Horoskop „%1“ trägt die Nummer %2; Horoskope sind ab 1 nummeriert, und "
                                        "eines mit einer Nummer unter 1 lässt sich nicht öffnen")
                             .arg(name, id),
                         QStringLiteral("the horoscope \"%1\" bears the number %2; horoscopes are numbered from 1, "
                                        "and one numbered below 1 cannot be opened")
                             .arg(name, id));
}

// What a backup does not take of the file: one of the program's tables numbered by AUTOINCREMENT
// past the highest number, or a chart numbered below 1. No restore would take such a backup. A
// table of the user's own is numbered by the user and never built by a restore: its numbers are
// its own. The reason, or none.
std::optional<Grund> Nummerierung_unbrauchbar(Eigene_Verbindung& c, const Vorlage& vorlage) {
    QStringList tabellen;
    if (!c.ok() || !c.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND sql LIKE "
                                          "'%AUTOINCREMENT%' ORDER BY rowid"),
                           QVariant(), &tabellen))
        return Grund{{}, {}, c.fehler()};
    for (const QString& t : tabellen)
        if (vorlage.tabelle(t))
            if (std::optional<Grund> g = ueber_der_Grenze(c, QStringLiteral("main"), t, false)) return g;
    if (hat_Tabelle(c, QStringLiteral("main"), QStringLiteral("Person")))
        return Horoskop_unter_1(c, QStringLiteral("main"));
    return std::nullopt;
}

// Builds `ziel` from the program's own schema and copies the rows of the backup `roh` into it,
// table by table and column by column. Nothing of the backup's definitions goes live (its
// defaults, constraints, indexes, views, triggers): a column the migration adds gets the
// migration's definition, and is left out when the backup lacks it, so that the migration adds
// it. A column the user added to one of the program's tables comes along with its name, type and
// values after the program's columns, as the repair carries it; one that cannot be made so (a
// computed one) fails the build with its name and the number of its values, which would be lost.
// A table of the user's own (neither the program's nor virtual) comes along as a plain table of
// its columns and rows, without its definition. A table numbered by AUTOINCREMENT whose highest
// number leaves no room for new rows
// fails the build: every save of a row there would fail. The charts' numbering of the horoscope
// database starts above `belegt` (numbers in use outside the backup). The new file has the text
// encoding of the backup (SQLite attaches no file of another one). The work file is removed on
// failure.
//
// As a `Probe` the same steps run on a database in memory with no row copied and the rules on the
// rows' numbers left to the build itself; the backup is only read: whether a restore can build its
// file from this one, which the backup and the check of a backup prove.
// A column of a program's table in a backup that the restored table lacks: one the user added
// that cannot be made as the repair makes it, with the number of values it holds.
struct Zurueckgelassen {
    QString spalte;  // "Tabelle.Spalte"
    bool berechnet = false;
    qint64 werte = 0;
};

// Adds to `zurueck` the columns of table `tabelle` of the backup (attached as `quelle`) that the
// new table (its columns `ziel`) lacks; SQLite lists a computed column apart from the others.
void zurueck_von(Eigene_Verbindung& z, const QString& quelle, const QString& tabelle, const QStringList& ziel,
                 std::vector<Zurueckgelassen>& zurueck) {
    QStringList alle, berechnet;
    z.exec(QStringLiteral("SELECT name FROM pragma_table_xinfo(?, '%1')").arg(quelle), tabelle, &alle);
    z.exec(QStringLiteral("SELECT name FROM pragma_table_xinfo(?, '%1') WHERE hidden <> 0").arg(quelle), tabelle,
           &berechnet);
    for (const QString& c : alle) {
        if (std::any_of(ziel.begin(), ziel.end(), [&](const QString& s) { return Gleicher_Name(s, c); })) continue;
        QStringList werte;
        z.exec(QStringLiteral("SELECT count(%1) FROM %2.%3").arg(zitiert(c), zitiert(quelle), zitiert(tabelle)),
               QVariant(), &werte);
        zurueck.push_back({tabelle + QLatin1Char('.') + c, berechnet.contains(c), werte.value(0).toLongLong()});
    }
}

// Why a backup holding such columns is no backup: their names and values, which a restore would lose.
Grund Kaemen_nicht_mit(const std::vector<Zurueckgelassen>& zurueck) {
    QStringList de, en;
    for (const Zurueckgelassen& z : zurueck) {
        // The name as it is: a "%1" in it stays what the user wrote.
        de << z.spalte + QStringLiteral(" (%1%2 %3)")
                             .arg(z.berechnet ? QStringLiteral("berechnet; ") : QString())
                             .arg(z.werte)
                             .arg(z.werte == 1 ? QStringLiteral("Wert") : QStringLiteral("Werte"));
        en << z.spalte + QStringLiteral(" (%1%2 %3)")
                             .arg(z.berechnet ? QStringLiteral("generated; ") : QString())
                             .arg(z.werte)
                             .arg(z.werte == 1 ? QStringLiteral("value") : QStringLiteral("values"));
    }
    const bool eine = zurueck.size() == 1;
    return Eigener_Grund(
        QStringLiteral("%1 %2, die Sie selbst angelegt haben, %3 bei einer Wiederherstellung nicht mit: eine eigene "
                       "Spalte in Morvalens Tabellen kommt mit Namen, Typ und Werten, aber ohne eigene Vorgabe oder "
                       "Bedingung, und so %4 sich nicht anlegen")
            .arg(eine ? QStringLiteral("die Spalte") : QStringLiteral("die Spalten"), de.join(QStringLiteral(", ")),
                 eine ? QStringLiteral("käme") : QStringLiteral("kämen"),
                 eine ? QStringLiteral("lässt sie") : QStringLiteral("lassen sie")),
        QStringLiteral("%1 %2 that you added yourself would not come along with a restore: a column of your own in "
                       "Morvalen's tables comes with its name, type and values but without a default or constraint "
                       "of its own, and %3 cannot be made so")
            .arg(eine ? QStringLiteral("the column") : QStringLiteral("the columns"), en.join(QStringLiteral(", ")),
                 eine ? QStringLiteral("it") : QStringLiteral("they")));
}

enum class Aufbau { Datei, Probe };
bool baue_neu(const QString& roh, const QString& ziel, bool orte, Grund* fehler, qint64 belegt = 0,
              Aufbau aufbau = Aufbau::Datei) {
    const bool probe = aufbau == Aufbau::Probe;
    const Vorlage v = lies_Vorlage(orte);
    if (!v.fehler.isEmpty()) {
        if (fehler) fehler->meldung = v.fehler;
        return false;
    }
    QStringList kodierung;
    {
        Eigene_Verbindung r(roh, true);
        if (!r.ok() || !r.exec(QStringLiteral("PRAGMA encoding"), QVariant(), &kodierung) || kodierung.size() != 1) {
            if (fehler) fehler->meldung = r.fehler();
            return false;
        }
    }
    if (!probe) {
        for (const QString& ende : Begleitdateien()) entferne(ziel + ende);
        entferne(ziel);
    }
    Grund g;
    QString& grund = g.meldung;
    bool ok = false;
    // An empty file is an empty database.
    if (!probe) QFile(ziel).open(QIODevice::WriteOnly);
    {
        Eigene_Verbindung z(probe ? QStringLiteral(":memory:") : ziel, false);
        const auto tu = [&](const QString& sql, const QVariant& bind = QVariant()) {
            if (z.exec(sql, bind)) return true;
            grund = sql.left(120) + QStringLiteral(": ") + z.fehler();
            return false;
        };
        // The attach reads the attached file's schema, its first read: a step of its own, with the
        // heartbeat going on, as long on a large or slow file as any.
        const auto lang = [&](const QString& sql, const QString& wert) {
            if (z.lang(sql, wert)) return true;
            grund = sql + QStringLiteral(": ") + z.fehler();
            return false;
        };
        const QString quelle = QStringLiteral("quelle");
        // The probe opens the backup for reading only (an SQLite URI name with mode=ro): it leaves a
        // backup's files as they are, a journal or WAL file beside them included.
        QUrl nur_lesen = QUrl::fromLocalFile(QFileInfo(roh).absoluteFilePath());
        nur_lesen.setQuery(QStringLiteral("mode=ro"));
        // No row of the probe is copied.
        const QString zeilen = probe ? QStringLiteral(" LIMIT 0") : QString();
        // A work file: a cut-off leaves it to the start-up's clean-up, and it reaches the disk in
        // one piece once built.
        ok =
            z.ok() && tu(QStringLiteral("PRAGMA encoding = '%1'").arg(kodierung.first())) &&
            tu(QStringLiteral("PRAGMA journal_mode = OFF")) && tu(QStringLiteral("PRAGMA synchronous = OFF")) &&
            lang(QStringLiteral("ATTACH DATABASE ? AS quelle"), probe ? nur_lesen.toString(QUrl::FullyEncoded) : roh) &&
            tu(QStringLiteral("BEGIN"));
        if (!z.ok()) grund = z.fehler();
        QStringList eigene;
        std::vector<Zurueckgelassen> zurueck;
        for (const Eigene_Tabelle& t : v.tabellen) {
            if (!ok) break;
            eigene << t.name.toLower();
            QStringList spalten, typen;
            if (!hat_Tabelle(z, quelle, t.name, &spalten, &typen)) {
                if (!orte && Tabelle_ab(t.name) > 0) continue;
                g = Tabelle_fehlt(t.name);
                ok = false;
                break;
            }
            for (const QString& sql : Tabelle_anlegen(t, spalten, orte)) ok = ok && tu(sql);
            QStringList ziel_spalten;
            ok = ok && hat_Tabelle(z, QStringLiteral("main"), t.name, &ziel_spalten);
            if (ok)
                Lege_Spalten_des_Benutzers_an(t.name, ziel_spalten, spalten, typen,
                                              [&z](const QString& sql) { return z.exec(sql); });
            ziel_spalten.clear();
            ok = ok && hat_Tabelle(z, QStringLiteral("main"), t.name, &ziel_spalten);
            if (ok) zurueck_von(z, quelle, t.name, ziel_spalten, zurueck);
            for (QString& s : ziel_spalten) s = zitiert(s);
            const QString liste = ziel_spalten.join(QStringLiteral(", "));
            ok = ok && tu(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM quelle.%1%3")
                              .arg(zitiert(t.name), liste, zeilen));
            if (ok && !probe && t.sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive))
                if (const std::optional<Grund> ueber = ueber_der_Grenze(z, quelle, t.name, true)) {
                    g = *ueber;
                    ok = false;
                }
            if (ok && !probe && !orte && t.name == QLatin1String("Person"))
                if (const std::optional<Grund> unter = Horoskop_unter_1(z, quelle)) {
                    g = *unter;
                    ok = false;
                }
        }
        // Values of the user's own are never dropped behind a restore that says it succeeded.
        if (ok && !zurueck.empty()) {
            g = Kaemen_nicht_mit(zurueck);
            ok = false;
        }
        // Tables of the user's own: their rows under their names, nothing of their definitions.
        QStringList fremde;
        ok = ok && z.exec(QStringLiteral("SELECT name FROM quelle.sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                         "'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"),
                          QVariant(), &fremde);
        for (const QString& t : fremde) {
            QStringList spalten;
            if (!ok || eigene.contains(t.toLower()) || !hat_Tabelle(z, quelle, t, &spalten) || spalten.isEmpty())
                continue;
            for (QString& s : spalten) s = zitiert(s);
            const QString liste = spalten.join(QStringLiteral(", "));
            ok = tu(QStringLiteral("CREATE TABLE main.%1 (%2)").arg(zitiert(t), liste)) &&
                 tu(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM quelle.%1%3")
                        .arg(zitiert(t), liste, zeilen));
        }
        // The indexes (those whose columns this version has; the migration adds the others with
        // their columns), views and triggers.
        const auto spalten_von = [&z](const QString& tabelle) {
            QStringList spalten;
            hat_Tabelle(z, QStringLiteral("main"), tabelle, &spalten);
            return spalten;
        };
        for (const Vorlage::Objekt& o : v.objekte) {
            if (!ok) break;
            const QString sql = Objekt_anlegen(o, spalten_von, orte);
            if (!sql.isEmpty()) ok = tu(sql);
        }
        // The steps the migration ran once (recorded in the file's user version) stay done: printer
        // colours a user set to black after their one-time fill are not filled again.
        QStringList einmalig;
        ok = ok && z.exec(QStringLiteral("PRAGMA quelle.user_version"), QVariant(), &einmalig) &&
             (einmalig.isEmpty() ||
              tu(QStringLiteral("PRAGMA main.user_version = %1").arg(einmalig.first().toLongLong())));
        // The numbers of deleted rows stay used (a chart's notes file is named by its number).
        ok = ok &&
             tu(QStringLiteral("UPDATE main.sqlite_sequence SET seq = (SELECT max(q.seq) FROM quelle.sqlite_sequence q "
                               "WHERE q.name = sqlite_sequence.name COLLATE NOCASE AND typeof(q.seq) = 'integer' AND "
                               "q.seq BETWEEN sqlite_sequence.seq AND %1) WHERE EXISTS (SELECT 1 FROM "
                               "quelle.sqlite_sequence q WHERE q.name = sqlite_sequence.name COLLATE NOCASE AND "
                               "typeof(q.seq) = 'integer' AND q.seq BETWEEN sqlite_sequence.seq AND %1)")
                    .arg(kHoechsteNummer)) &&
             tu(QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) SELECT m.name, max(q.seq) FROM "
                               "main.sqlite_master m JOIN quelle.sqlite_sequence q ON q.name = m.name COLLATE NOCASE "
                               "WHERE m.type = 'table' AND m.sql LIKE '%AUTOINCREMENT%' AND typeof(q.seq) = 'integer' "
                               "AND q.seq BETWEEN 1 AND %1 AND m.name NOT IN (SELECT name FROM main.sqlite_sequence) "
                               "GROUP BY m.name")
                    .arg(kHoechsteNummer));
        // A number the data folder still uses (a chart of the replaced pair, a notes file) is not
        // handed out again: a new chart would open another person's notes.
        if (ok && !orte && belegt > 0)
            ok = tu(QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) SELECT 'Person', 0 WHERE NOT EXISTS "
                                   "(SELECT 1 FROM main.sqlite_sequence WHERE name = 'Person')")) &&
                 tu(QStringLiteral("UPDATE main.sqlite_sequence SET seq = %1 WHERE name = 'Person' AND seq < %1")
                        .arg(belegt));
        if (probe) {
            ok = ok && tu(QStringLiteral("ROLLBACK")) && tu(QStringLiteral("DETACH DATABASE quelle"));
            if (!ok && fehler) *fehler = g;
            return ok;
        }
        ok = ok && schritt(QStringLiteral("build %1").arg(ziel), &grund) && tu(QStringLiteral("COMMIT")) &&
             tu(QStringLiteral("DETACH DATABASE quelle")) && tu(QStringLiteral("PRAGMA journal_mode = DELETE"));
    }
    ok = ok && intakt(ziel, &grund) && auf_Platte(ziel);
    if (!ok) {
        if (fehler) *fehler = g;
        for (const QString& ende : Begleitdateien()) entferne(ziel + ende);
        entferne(ziel);
    }
    return ok;
}

// The chart ids of the notes files in the data folder's notes folder.
std::vector<qint64> Notiz_IDs(const QString& data) {
    std::vector<qint64> ids;
    const QDir notizen(platform::Paths::notesFolderOf(data));
    for (const QString& name : notizen.entryList({QStringLiteral("N*.TXT")}, QDir::Files | QDir::Hidden))
        if (const qint64 id = DBService2::Notiz_ID(name); id > 0) ids.push_back(id);
    return ids;
}

// The highest chart number the data folder still uses before a restore, which a restored pair
// numbers new charts above: the ids of the notes files, named by chart number (a new chart of such
// a number would open another one's notes), and the numbering of the horoscope database about to
// be replaced (also of charts it deleted). That numbering counts only while it leaves a number for
// a new chart: of its charts nothing outside the databases stays but their notes files, counted
// themselves, so a folder whose charts reached the highest number is restored from a backup
// numbered below it and numbers its new charts above the backup's and the notes. An unreadable
// database counts with its notes alone.
struct Vergeben {
    qint64 nummer = 0;
    QString notiz;  // the notes file that holds it, empty when the database does
};
Vergeben vergebene_Nummern(const QString& data) {
    Vergeben v;
    {
        Eigene_Verbindung c(data + db::HorosFile, true);
        qint64 ersetzt = 0;
        for (const char* sql : {"SELECT max(seq) FROM sqlite_sequence WHERE name = 'Person' COLLATE NOCASE AND "
                                "typeof(seq) = 'integer'",
                                "SELECT max(id) FROM Person WHERE typeof(id) = 'integer'"}) {
            QStringList zeilen;
            if (c.ok() && c.exec(QString::fromLatin1(sql), QVariant(), &zeilen))
                ersetzt = std::max(ersetzt, zeilen.value(0).toLongLong());
        }
        if (ersetzt < kHoechsteNummer) v.nummer = ersetzt;
    }
    for (const qint64 id : Notiz_IDs(data))
        if (id > v.nummer) v = {id, DBService2::Notizdateiname(id)};
    return v;
}

// A restore whose new charts would be numbered past the highest number (a notes file uses it or
// one above) is refused: no new chart could be saved there.
std::optional<Grund> Nummerierung_voll(const QString& data, const Vergeben& v) {
    if (v.nummer < kHoechsteNummer) return std::nullopt;
    const QString datei = QDir::toNativeSeparators(platform::Paths::notesFolderOf(data) + v.notiz);
    return Eigener_Grund(QStringLiteral("die Notizdatei %1 trägt die Nummer %2; neue Horoskope bekämen Nummern "
                                        "darüber und damit über der höchsten Nummer eines Horoskops (%3). Ohne "
                                        "diese Datei im Notizordner lässt sich die Sicherung wiederherstellen.")
                             .arg(datei)
                             .arg(v.nummer)
                             .arg(kHoechsteNummer),
                         QStringLiteral("the notes file %1 bears the number %2; new horoscopes would be "
                                        "numbered above it and so above the highest number of a horoscope (%3). "
                                        "Without this file in the notes folder the backup can be restored.")
                             .arg(datei)
                             .arg(v.nummer)
                             .arg(kHoechsteNummer));
}

// The notice after a restore on the notes files whose charts the restored pair does not hold:
// they stay (they are the user's), and no new chart takes their number.
Ergebnis Notizen_ohne_Horoskop(const QString& data) {
    int anzahl = 0;
    QSqlQuery q(db::handle(db::DB_Horoskop));
    q.prepare(QStringLiteral("SELECT 1 FROM Person WHERE id = ?"));
    for (const qint64 id : Notiz_IDs(data)) {
        q.addBindValue(static_cast<qlonglong>(id));
        if (q.exec() && !q.next()) ++anzahl;
    }
    if (anzahl == 0) return {};
    const QString ordner = QDir::toNativeSeparators(platform::Paths::notesFolderOf(data));
    if (anzahl == 1)
        return {true,
                QStringLiteral("Eine Notizdatei im Ordner %1 gehört zu keinem Horoskop der wiederhergestellten "
                               "Datenbank. Sie bleibt dort; kein neues Horoskop erhält ihre Nummer.")
                    .arg(ordner),
                QStringLiteral("One notes file in the folder %1 belongs to no horoscope of the restored database. "
                               "It stays there; no new horoscope gets its number.")
                    .arg(ordner),
                {},
                {}};
    return {true,
            QStringLiteral("%1 Notizdateien im Ordner %2 gehören zu keinem Horoskop der wiederhergestellten "
                           "Datenbank. Sie bleiben dort; kein neues Horoskop erhält ihre Nummern.")
                .arg(anzahl)
                .arg(ordner),
            QStringLiteral("%1 notes files in the folder %2 belong to no horoscope of the restored database. They "
                           "stay there; no new horoscope gets their numbers.")
                .arg(anzahl)
                .arg(ordner),
            {},
            {}};
}

Ergebnis Keine_Sicherung() {
    return Fehler(QStringLiteral("In diesem Verzeichnis konnten keine Datenbank Dateien gefunden werden"),
                  QStringLiteral("No databases backup found in the selected folder"));
}

// ---- Restore in the data folder ----------------------------------------------------------------

// Puts the pair kept under `name` back (each file by one rename with its side files, so every
// database stays whole under its name and no journal of the replaced file stays beside it) and
// removes the copies of the restore. Repeating it after a cut-off is harmless.
bool lege_zurueck(const QString& data, QString (*name)(const QString&), QString* fehler) {
    for (const QString& f : Paar()) {
        const QString alt = name(data + f);
        std::error_code ec;
        // Still the database's second name (it was not replaced yet): a rename onto the same file
        // would do nothing, so the second name just goes.
        const bool gleich = QFileInfo::exists(alt) && fs::equivalent(pfad(alt), pfad(data + f), ec);
        if (gleich ? !loesche(alt, fehler) : QFileInfo::exists(alt) && !verschiebe_Datenbank(alt, data + f, fehler))
            return false;
        if (!loesche_Datenbank(neu(data + f), fehler)) return false;
    }
    auf_Platte(data, true);
    return true;
}

// Puts the pair from before an unconfirmed restore back and then drops the mark.
bool nimm_zurueck(const QString& data, QString* fehler) {
    if (!lege_zurueck(data, vorher, fehler)) return false;
    for (const QString& f : Paar())
        if (!loesche_Datenbank(zwischen(data + f), fehler)) return false;
    if (!loesche(data + Wiederherstellungsmarke, fehler)) return false;
    auf_Platte(data, true);
    return true;
}

// Keeps `file` also as `alt` (a second name of the same file, or a copy), without the database
// ever missing under its own name.
bool behalte(const QString& file, const QString& alt, QString* fehler) {
    if (!loesche(alt, fehler)) return false;
    if (!schritt(QStringLiteral("link %1 %2").arg(file, alt), fehler)) return false;
    std::error_code ec;
    fs::create_hard_link(pfad(file), pfad(alt), ec);
    if (!ec) return true;
    return kopiere_Datei(file, teil(alt), nullptr, fehler) && benenne_um(teil(alt), alt, fehler);
}

// Whether the database `f` of the data folder is still (or again) the one from before a restore
// that keeps it under the name `behalten` gives.
bool von_vorher(const QString& data, QString (*behalten)(const QString&), const QString& f) {
    const QString alt = behalten(data + f);
    std::error_code ec;
    return !QFileInfo::exists(alt) || fs::equivalent(pfad(alt), pfad(data + f), ec);
}

// A restore failed and so did putting the pair from before back: what each database name holds
// now, and that the next start puts back what the mark keeps.
Ergebnis Zuruecklegefehler(const QString& data, QString (*behalten)(const QString&), Grund grund,
                           const QString& zurueck_fehler) {
    QStringList de, en;
    for (const QString& f : Paar()) {
        const QString alt = behalten(data + f);
        const bool vorher = von_vorher(data, behalten, f);
        de << f + (vorher ? QStringLiteral(": die Datenbank von vor der Wiederherstellung")
                          : QStringLiteral(": die Datenbank aus der Sicherung (die von vorher ist als %1 erhalten)")
                                .arg(QFileInfo(alt).fileName()));
        en << f + (vorher ? QStringLiteral(": the database from before the restore")
                          : QStringLiteral(": the database from the backup (the one from before is kept as %1)")
                                .arg(QFileInfo(alt).fileName()));
    }
    // What the software beneath said of the restore and of putting the pair back, both quoted.
    if (!zurueck_fehler.isEmpty())
        grund.meldung += (grund.meldung.isEmpty() ? QString() : QStringLiteral("\n")) + zurueck_fehler;
    Ergebnis r = Fehler(QStringLiteral("Die Datenbanken können nicht wiederhergestellt werden, und die von vor der "
                                       "Wiederherstellung können nicht ganz zurückgelegt werden."),
                        QStringLiteral("The databases cannot be restored, and those from before the restore cannot "
                                       "all be put back."),
                        grund);
    r.deutsch += QStringLiteral(
                     "\nIm Datenordner stehen jetzt:\n  %1\nDer nächste Start von Morvalen legt die "
                     "Datenbanken von vor der Wiederherstellung zurück; was bis dahin geändert wird, geht "
                     "dabei verloren. Bitte beenden Sie Morvalen jetzt.")
                     .arg(de.join(QStringLiteral("\n  ")));
    r.englisch += QStringLiteral(
                      "\nThe data folder now holds:\n  %1\nThe next start of Morvalen puts the databases "
                      "from before the restore back; what is changed until then is lost. Please end "
                      "Morvalen now.")
                      .arg(en.join(QStringLiteral("\n  ")));
    return r;
}

// A rollback journal that SQLite takes for no hot one: empty, or its first byte 0 (the header
// is written only once the journal's pages are on the disk).
bool Kalte_Journaldatei(const QString& journal) {
    QFile f(journal);
    if (!f.open(QIODevice::ReadOnly)) return false;
    char erstes = 0;
    return f.read(&erstes, 1) < 1 || erstes == 0;
}

Ergebnis Wiederherstellungsfehler(const Grund& grund) {
    return Fehler(QStringLiteral("Die Datenbanken können nicht wiederhergestellt werden; sie bleiben, wie sie waren."),
                  QStringLiteral("The databases cannot be restored; they stay as they were."), grund);
}

}  // namespace

std::optional<Grund> Unbrauchbar(const QString& file, bool orte, bool* einstellungen) {
    if (einstellungen) *einstellungen = false;
    if (!QFileInfo(file).isReadable())
        return Eigener_Grund(QStringLiteral("nicht lesbar"), QStringLiteral("not readable"));
    Eigene_Verbindung c(file, true);
    if (!c.ok() || !c.intakt()) return Grund{{}, {}, c.fehler()};
    lebe();
    const QString fremd = orte ? fremder_Trigger(c, std::begin(kOrteTrigger), std::end(kOrteTrigger))
                               : fremder_Trigger(c, nullptr, nullptr);
    if (!fremd.isEmpty())
        return Eigener_Grund(QStringLiteral("fremder Trigger %1").arg(fremd),
                             QStringLiteral("foreign trigger %1").arg(fremd));
    const QString sicht = fremde_Sicht(c, orte);
    if (!sicht.isEmpty())
        return Eigener_Grund(QStringLiteral("fremde Sicht %1").arg(sicht),
                             QStringLiteral("foreign view %1").arg(sicht));
    const Vorlage vorlage = lies_Vorlage(orte);
    if (!vorlage.fehler.isEmpty())
        return Grund{QStringLiteral("die mitgelieferte Datenbank ist nicht lesbar"),
                     QStringLiteral("the database shipped with Morvalen cannot be read"), vorlage.fehler};
    // The version as stored (the places database has none): a text that is no number is no
    // version, whatever SQLite's arithmetic would make of it.
    int version = 0;
    if (!orte) {
        const auto nur = [](const QString& wort) { return Eigener_Grund(wort, wort); };
        QStringList rows;
        if (!hat_Tabelle(c, QStringLiteral("main"), QStringLiteral("Version")))
            return Tabelle_fehlt(QStringLiteral("Version"));
        if (!c.exec(QStringLiteral("SELECT Version_major || '|' || version_minor FROM Version ORDER BY rowid LIMIT 1"),
                    QVariant(), &rows) ||
            rows.size() != 1)
            return Eigener_Grund(QStringLiteral("keine Versionsangabe"), QStringLiteral("no version"));
        const QStringList teile = rows.first().split(QLatin1Char('|'));
        bool zahlMajor = false, zahlMinor = false;
        const double dMajor = teile.value(0).toDouble(&zahlMajor), dMinor = teile.value(1).toDouble(&zahlMinor);
        const bool ganz = zahlMajor && zahlMinor && qAbs(dMajor) < 1e6 && qAbs(dMinor) < 1e6;
        const int major = ganz ? static_cast<int>(dMajor) : 0, minor = ganz ? static_cast<int>(dMinor) : 0;
        if (!ganz || major != dMajor || minor != dMinor)
            return nur(QStringLiteral("Version %1").arg(rows.first().replace(QLatin1Char('|'), QLatin1Char('.'))));
        version = major * 1000 + minor;
        if (major != 2 || minor < 0 ||
            version > DBService2::Version_major_aktuell * 1000 + DBService2::Version_minor_aktuell)
            return nur(QStringLiteral("Version %1.%2").arg(major).arg(minor));
    }
    if (std::optional<Grund> luecke = fehlt(c, vorlage, orte, version)) return luecke;
    if (!orte)
        if (std::optional<Grund> konfig = Konfiguration_unbrauchbar(c)) {
            if (einstellungen) *einstellungen = true;
            return konfig;
        }
    if (std::optional<Grund> nummer = Nummerierung_unbrauchbar(c, vorlage)) return nummer;
    // Every row passes the gate, as wherever a file's rows are taken as sound (Schaden); after
    // the checks above, whose reasons say more of a file of another form. The pages of a file
    // with a WAL beside it are not what SQLite reads: the restore holds the copy it plays the
    // WAL into against the gate (kopiere_Sicherung).
    if (QFileInfo(file + QStringLiteral("-wal")).size() <= 0)
        if (std::optional<Grund> tor = zeilen_ausser_dem_Tor(file, orte ? db::OrteFile : db::HorosFile)) return tor;
    // The restore builds its file from this one with the program's schema: the same steps,
    // without the rows, prove that it can.
    Grund aufbau;
    if (!baue_neu(file, QString(), orte, &aufbau, 0, Aufbau::Probe)) return aufbau;
    return std::nullopt;
}

Ergebnis Sichere(const QString& dataFolder, const QString& targetFolder, const Statusanzeige& status) {
    schrittzaehler() = 0;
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
    vollende_Sicherung(ziel);
    // Whether the folder holds files of an earlier backup, which a failure leaves as they are and
    // a new backup replaces: the messages speak of it only then.
    const bool frueher = Hat_Datenbankdateien(ziel);
    Grund grund;
    QString& fehler = grund.meldung;
    QHash<QString, Abdruck> abdruecke;
    bool ok = true;
    // The new set under work names; the previous backup stays whole beside it. A set numbered
    // past the highest number, or holding a chart numbered below 1, could not be restored: it is
    // no backup.
    // A damaged file is no backup: the backup says which one and how to repair it, and that file
    // takes no more writes, as wherever the damage is met.
    QString beschaedigt;
    for (const QString& f : Paar()) {
        if (status) status(QStringLiteral("%1 wird gesichert").arg(f));
        const QString verbindung = f == db::OrteFile ? db::DB_Orte : db::DB_Horoskop;
        Abdruck a;
        ok = !db::Beschaedigt(verbindung) && beruhige(data + f, &fehler) &&
             kopiere_Datei(data + f, neu(ziel + f), &a, &fehler);
        // A copy the restore would refuse is no backup: the same rule judges it here, at once,
        // and the message gives its reason.
        if (const std::optional<Grund> unbrauchbar =
                ok ? Unbrauchbar(neu(ziel + f), f == db::OrteFile) : std::nullopt) {
            grund = *unbrauchbar;
            ok = false;
        }
        // Whether the file itself failed, not the copy (a full disk, say).
        if (!ok && (db::Beschaedigt(verbindung) || (QFileInfo::exists(data + f) && Schaden(data + f, f))))
            beschaedigt = verbindung;
        if (!ok) break;
        abdruecke.insert(f, a);
    }
    // The manifest under its work name completes the new set: from here on it replaces the
    // previous one, also when the rest is cut off (the check then finishes it).
    ok = ok && schreibe_klein(neu(ziel + Manifest), manifest_text(QDateTime::currentDateTimeUtc(), abdruecke), &fehler);
    const bool vollstaendig = ok;
    if (ok) {
        for (const QString& f : Paar()) ok = ok && benenne_um(neu(ziel + f), ziel + f, &fehler);
        ok = ok && benenne_um(neu(ziel + Manifest), ziel + Manifest, &fehler);
        auf_Platte(ziel, true);
    } else {
        for (const QString& f : Paar()) entferne(neu(ziel + f));
        entferne(teil(neu(ziel + Manifest)));
    }
    schritt(QStringLiteral("end"), nullptr);
    if (status) status(QString());
    Ergebnis r;
    if (!ok && vollstaendig)
        // The new set is complete, partly still under its work names; the previous one is
        // replaced already, as the next look at the folder finishes the new one.
        r = Fehler(
            QStringLiteral("Die Sicherung in %1 ist vollständig geschrieben, aber noch nicht ganz an ihren "
                           "Platz gebracht%2. Die neue Sicherung wird beim nächsten Sichern oder "
                           "Wiederherstellen mit diesem Verzeichnis vervollständigt.")
                .arg(ziel, frueher ? QStringLiteral("; die frühere Sicherung dort ist damit ersetzt") : QString()),
            QStringLiteral("The backup in %1 is completely written but not yet wholly in place%2. The new "
                           "backup is completed the next time this folder is used for a backup or a restore.")
                .arg(ziel, frueher ? QStringLiteral("; the earlier backup there is replaced by it") : QString()),
            fehler);
    else if (!ok && !beschaedigt.isEmpty()) {
        const bool orte = beschaedigt == db::DB_Orte;
        const QString file = data + (orte ? db::OrteFile : db::HorosFile);
        r = Fehler(QStringLiteral("Die Sicherung ist fehlgeschlagen, denn die %1-Datenbank %2 ist beschädigt; %3 "
                                  "Reparieren Sie sie mit „Datei > Datenbank reparieren“.")
                       .arg(orte ? QStringLiteral("Orte") : QStringLiteral("Horoskop"), file,
                            frueher ? QStringLiteral("eine frühere Sicherung in %1 bleibt, wie sie war.").arg(ziel)
                                    : QStringLiteral("in %1 wurde nichts gesichert.").arg(ziel)),
                   QStringLiteral("The backup failed, as the %1 database %2 is damaged; %3 Repair it with \"File > "
                                  "Repair database\".")
                       .arg(orte ? QStringLiteral("places") : QStringLiteral("horoscope"), file,
                            frueher ? QStringLiteral("an earlier backup in %1 stays as it was.").arg(ziel)
                                    : QStringLiteral("nothing was saved in %1.").arg(ziel)),
                   grund);
        r.beschaedigt = beschaedigt;
    } else if (!ok && frueher)
        r = Fehler(QStringLiteral("Die Sicherung ist fehlgeschlagen; eine frühere Sicherung in %1 bleibt, wie sie war.")
                       .arg(ziel),
                   QStringLiteral("The backup failed; an earlier backup in %1 stays as it was.").arg(ziel), grund);
    else if (!ok)
        r = Fehler(QStringLiteral("Die Sicherung ist fehlgeschlagen; in %1 wurde nichts gesichert.").arg(ziel),
                   QStringLiteral("The backup failed; nothing was saved in %1.").arg(ziel), grund);
    if (!oeffne_wieder(data, {db::DB_Orte, db::DB_Horoskop}, &fehler) && r.ok) r = Oeffnungsfehler(fehler);
    if (!r.beschaedigt.isEmpty()) db::Schreibschutz_wegen_Schaden(r.beschaedigt);
    return r;
}

QDateTime Sicherungszeit(const QString& folder) {
    const QString quelle = mitSchraegstrich(folder);
    // A backup cut off once its set was complete has its manifest still under the work name: that
    // set is the one a restore takes (the check finishes it), with its time.
    const Manifestinhalt fertig = lies_manifest(neu(quelle + Manifest));
    if (fertig.gelesen) return fertig.zeit.toLocalTime();
    const Manifestinhalt m = lies_manifest(quelle + Manifest);
    return m.gelesen ? m.zeit.toLocalTime() : QFileInfo(quelle + db::HorosFile).lastModified();
}

Ergebnis Pruefe_Backup(const QString& sourceFolder) {
    const QString quelle = mitSchraegstrich(sourceFolder);
    vollende_Sicherung(quelle);
    for (const QString& f : Paar())
        if (!QFileInfo(quelle + f).isFile()) return Keine_Sicherung();
    // A backup Morvalen wrote (the one with its manifest) never has a WAL file, whatever the
    // manifest says: one beside it comes from elsewhere, and SQLite would play its pages into the
    // restored file.
    if (QFileInfo::exists(quelle + Manifest))
        for (const QString& f : Paar()) {
            const QString wal = f + QStringLiteral("-wal");
            if (QFileInfo(quelle + wal).size() > 0)
                return Fehler(QStringLiteral("Neben der Sicherung in %1 liegt die Datei %2. Eine Sicherung, die "
                                             "Morvalen mit ihrer %3 schreibt, hat keine solche Datei: sie gehört "
                                             "nicht zu dieser Sicherung. Es wurde nichts wiederhergestellt; ohne die "
                                             "Datei %2 lässt sich die Sicherung wiederherstellen.")
                                  .arg(quelle, wal, Manifest),
                              QStringLiteral("Beside the backup in %1 lies the file %2. A backup that Morvalen "
                                             "writes with its %3 has no such file: it does not belong to this "
                                             "backup. Nothing was restored; without the file %2 the backup can be "
                                             "restored.")
                                  .arg(quelle, wal, Manifest));
        }
    const auto unbrauchbar = [&](const QString& file, const Grund& grund) {
        return Fehler(QStringLiteral("Die Sicherung %1 ist keine brauchbare Datenbank; es wurde nichts "
                                     "wiederhergestellt.")
                          .arg(quelle + file),
                      QStringLiteral("The backup %1 is no usable database; nothing was restored.").arg(quelle + file),
                      grund);
    };
    for (const QString& f : Paar())
        if (!QFileInfo(quelle + f).isReadable())
            return unbrauchbar(f, Eigener_Grund(QStringLiteral("nicht lesbar"), QStringLiteral("not readable")));
    for (const QString& f : Paar()) {
        const bool orte = f == db::OrteFile;
        const Vorlage vorlage = lies_Vorlage(orte);
        if (!vorlage.fehler.isEmpty())
            return Fehler(
                QStringLiteral("Die mitgelieferte Datenbank ist nicht lesbar; es wurde nichts wiederhergestellt."),
                QStringLiteral("The database shipped with Morvalen cannot be read; nothing was restored."),
                vorlage.fehler);
        if (const std::optional<Grund> grund = Unbrauchbar(quelle + f, orte)) return unbrauchbar(f, *grund);
    }
    // Each file is sound on its own; the manifest tells whether they are one backup.
    if (QFileInfo::exists(quelle + Manifest)) {
        const Manifestinhalt m = lies_manifest(quelle + Manifest);
        if (!m.gelesen)
            return Fehler(QStringLiteral("Die Datei %2 der Sicherung in %1 ist nicht lesbar; ob die Dateien dort zu "
                                         "einer Sicherung gehören, lässt sich nicht prüfen. Es wurde nichts "
                                         "wiederhergestellt.")
                              .arg(quelle, Manifest),
                          QStringLiteral("The file %2 of the backup in %1 cannot be read; whether the files there "
                                         "belong to one backup cannot be checked. Nothing was restored.")
                              .arg(quelle, Manifest));
        for (const QString& f : Paar()) {
            const Abdruck a = abdruck_von(quelle + f);
            if (a.groesse != m.dateien.value(f).groesse || a.sha256 != m.dateien.value(f).sha256)
                return Fehler(
                    QStringLiteral("Die Dateien in %1 gehören nicht zu einer Sicherung: %2 passt nicht zu %3; es "
                                   "wurde nichts wiederhergestellt.")
                        .arg(quelle, f, Manifest),
                    QStringLiteral("The files in %1 do not belong to one backup: %2 does not match %3; nothing "
                                   "was restored.")
                        .arg(quelle, f, Manifest));
        }
    }
    return {};
}

Ergebnis Stelle_wieder_her(const QString& dataFolder, const QString& sourceFolder, const Statusanzeige& status) {
    schrittzaehler() = 0;
    const QString data = mitSchraegstrich(dataFolder), quelle = mitSchraegstrich(sourceFolder);
    if (Gleicher_Ordner(data, quelle))
        return Fehler(QStringLiteral("Das Verzeichnis mit dem Backup muss unterschiedlich vom Datenbankverzeichnis "
                                     "sein. Bitte ein anderes Quellverzeichnis wählen"),
                      QStringLiteral("The backupfolder must be different from the database folder. Please select "
                                     "another source folder"));
    if (status) status(QStringLiteral("Sicherung wird geprüft"));
    Ergebnis r = Pruefe_Backup(quelle);
    if (!r.ok) {
        if (status) status(QString());
        return r;
    }
    const Vergeben belegt = vergebene_Nummern(data);
    if (const std::optional<Grund> voll = Nummerierung_voll(data, belegt)) {
        if (status) status(QString());
        return Wiederherstellungsfehler(*voll);
    }
    db::close(db::DB_Orte);
    db::close(db::DB_Horoskop);
    // Every step says what the software beneath said; the build also in its own words.
    Grund grund;
    QString& fehler = grund.meldung;
    // A restore before this one that is not confirmed yet keeps the pair from before it under
    // its mark; this one keeps the live pair apart, so that a failure puts exactly that back.
    const bool frueher = QFileInfo::exists(data + Wiederherstellungsmarke);
    QString (*const behalten)(const QString&) = frueher ? zwischen : vorher;
    // A backup Morvalen wrote has no WAL file (the check refuses one beside it).
    const bool mitWal = !QFileInfo::exists(quelle + Manifest);
    bool ok = true;
    // 1. Both databases built anew beside the live ones from the program's own schema with the
    //    rows of the backup, checked; a failure up to here changes nothing.
    for (const QString& f : Paar()) {
        if (!ok) break;
        if (status) status(QStringLiteral("%1 wird wiederhergestellt").arg(f));
        ok = kopiere_Sicherung(quelle + f, teil(data + f), f, mitWal, &grund) &&
             baue_neu(teil(data + f), neu(data + f), f == db::OrteFile, &grund, belegt.nummer) &&
             loesche_Datenbank(teil(data + f), &fehler) && beruhige(data + f, &fehler);
    }
    // 2. The mark: from here on a start-up puts the pair from before back unless it was confirmed.
    ok = ok && (frueher || schreibe_klein(data + Wiederherstellungsmarke, QByteArray(), &fehler));
    // 3. The present pair is kept under a second name, then each copy takes its database's name
    //    by one rename.
    for (const QString& f : Paar())
        ok = ok && (!QFileInfo::exists(data + f) || behalte(data + f, behalten(data + f), &fehler));
    for (const QString& f : Paar()) ok = ok && verschiebe_Datenbank(neu(data + f), data + f, &fehler);
    auf_Platte(data, true);
    // 4. The restored pair must open; else the kept pair comes back.
    if (ok && !oeffne_wieder(data, {db::DB_Orte, db::DB_Horoskop}, &fehler)) {
        ok = false;
        db::close(db::DB_Orte);
        db::close(db::DB_Horoskop);
    }
    QString egal;
    if (!ok) {
        QString zurueck_fehler;
        const bool zurueck =
            frueher ? lege_zurueck(data, zwischen, &zurueck_fehler)
                    : !QFileInfo::exists(data + Wiederherstellungsmarke) || nimm_zurueck(data, &zurueck_fehler);
        // Work files left here are removed by the next start.
        for (const QString& f : Paar()) loesche_Datenbank(neu(data + f), &egal);
        for (const QString& f : Paar()) loesche_Datenbank(teil(data + f), &egal);
        // A roll-back cut short after both databases were back (their second names or the mark
        // left, which the next start removes) leaves them as they were.
        const bool beide =
            std::all_of(Paar().begin(), Paar().end(), [&](const QString& f) { return von_vorher(data, behalten, f); });
        r = zurueck || beide ? Wiederherstellungsfehler(grund)
                             : Zuruecklegefehler(data, behalten, grund, zurueck_fehler);
        QString oeffnen;
        if (!oeffne_wieder(data, {db::DB_Orte, db::DB_Horoskop}, &oeffnen)) {
            const Ergebnis o = Oeffnungsfehler(oeffnen);
            r.deutsch += QStringLiteral("\n\n") + o.deutsch;
            r.englisch += QStringLiteral("\n\n") + o.englisch;
            r.meldung = r.meldung.isEmpty() ? o.meldung : r.meldung + QLatin1Char('\n') + o.meldung;
        }
    } else {
        // The restored pair replaces a damaged one: it takes writes.
        for (const QString& c : {db::DB_Orte, db::DB_Horoskop}) db::Schaden_behoben(c);
        // The pair of the restore before this one is replaced for good.
        if (frueher)
            for (const QString& f : Paar()) loesche_Datenbank(zwischen(data + f), &egal);
        r = Notizen_ohne_Horoskop(data);
    }
    schritt(QStringLiteral("end"), nullptr);
    if (status) status(QString());
    return r;
}

void Bestaetige_Wiederherstellung(const QString& dataFolder) {
    const QString data = mitSchraegstrich(dataFolder);
    if (!QFileInfo::exists(data + Wiederherstellungsmarke)) return;
    if (!loesche(data + Wiederherstellungsmarke)) return;
    auf_Platte(data, true);
    for (const QString& f : Paar()) loesche_Datenbank(vorher(data + f));
}

Ergebnis Verwirf_Wiederherstellung(const QString& dataFolder) {
    const QString data = mitSchraegstrich(dataFolder);
    db::close(db::DB_Orte);
    db::close(db::DB_Horoskop);
    QString fehler;
    Ergebnis r;
    if (QFileInfo::exists(data + Wiederherstellungsmarke) && !nimm_zurueck(data, &fehler))
        r = Fehler(QStringLiteral("Die Datenbanken von vor der Wiederherstellung können jetzt nicht zurückgelegt "
                                  "werden; der nächste Start von Morvalen legt sie zurück."),
                   QStringLiteral("The databases from before the restore cannot be put back now; the next start of "
                                  "Morvalen puts them back."),
                   fehler);
    if (!oeffne_wieder(data, {db::DB_Orte, db::DB_Horoskop}, &fehler) && r.ok) r = Oeffnungsfehler(fehler);
    return r;
}

bool Raeume_Datenordner_auf(const QString& dataFolder) {
    const QString data = mitSchraegstrich(dataFolder);
    bool zurueck = false;
    if (QFileInfo::exists(data + Wiederherstellungsmarke)) {
        zurueck = nimm_zurueck(data, nullptr);
        // The kept pair is all there is of the data from before: nothing goes while it is needed.
        if (!zurueck) return false;
    }
    // With the repair's work file the partial copy of its rescue copy (written where the file
    // system gives no second name); a finished rescue copy is the damaged file itself and stays
    // until the user removes it.
    QStringList arbeit{OrteTmp, HorosTmp, teil(Wiederherstellungsmarke)};
    for (const QString& f : {db::OrteFile, db::HorosFile, db::EpheFile})
        arbeit << neu(f) << teil(f) << Reparaturdatei(f) << teil(Reparaturdatei(f));
    for (const QString& f : Paar()) arbeit << vorher(f) << teil(vorher(f)) << zwischen(f) << teil(zwischen(f));
    for (const QString& alt : {OrteOld, HorosOld}) arbeit << teil(alt);
    for (const QString& f : arbeit) loesche_Datenbank(data + f);
    for (const QString& f : {db::OrteFile, db::HorosFile, db::EpheFile}) {
        // A journal without its database would be played back into the file the first start
        // copies there.
        if (!QFileInfo::exists(data + f))
            for (const QString& ende : Begleitdateien()) entferne(data + f + ende);
        // A journal SQLite never plays back (its header not yet written when a transaction was
        // cut off, as in the repair's rebuild of the indexes) would stay for ever: the data
        // folder is locked for this run, so no other connection writes it.
        else if (Kalte_Journaldatei(data + f + QStringLiteral("-journal")))
            entferne(data + f + QStringLiteral("-journal"));
    }
    return zurueck;
}

}  // namespace morvalen::wartung
