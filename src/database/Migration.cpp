#include "database/Migration.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <initializer_list>

#include "config/clCHoroskopart.h"
#include "database/Wartung.h"
#include "database/Wartung_gemeinsam.h"
#include "dbcore/DBService2.h"
#include "dbcore/Db.h"
#include "platform/Services.h"

namespace DBService2 {

namespace {

using morvalen::db::DbError;

void trace(const QString& text) { COMMON::Write_Trace(text); }

QSqlQuery run(const QSqlDatabase& db, const QString& sql, std::initializer_list<QVariant> values = {}) {
    QSqlQuery q(db);
    if (!q.prepare(sql)) throw DbError(sql + QStringLiteral(": ") + morvalen::db::Meldung(q.lastError()));
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) throw DbError(sql + QStringLiteral(": ") + morvalen::db::Meldung(q.lastError()));
    return q;
}

QVariant scalar(const QSqlDatabase& db, const QString& sql, std::initializer_list<QVariant> values = {}) {
    QSqlQuery q = run(db, sql, values);
    return q.next() ? q.value(0) : QVariant();
}

bool hatTabelle(const QSqlDatabase& db, const QString& name) {
    return scalar(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"), {name})
               .toInt() > 0;
}

// SQLite matches field names without regard to ASCII case, so a field "region" is the field
// "Region": adding it a second time would fail.
bool hatFeld(const QSqlDatabase& db, const QString& table, const QString& field) {
    QSqlQuery q = run(db, QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
    while (q.next())
        if (q.value(1).toString().compare(field, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The definition a later column gets, from the one list of them.
QString definition(const QString& table, const QString& field) {
    for (const Spaetere_Spalte& s : Spaetere_Spalten())
        if (table == QString::fromUtf8(s.tabelle) && field == QString::fromUtf8(s.spalte))
            return QString::fromUtf8(s.definition);
    throw DbError(QStringLiteral("%1.%2").arg(table, field));
}

QString neueSpalte(const QString& table, const QString& field) {
    return QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN \"%2\" %3").arg(table, field, definition(table, field));
}

void neuesFeld(const QSqlDatabase& db, const QString& table, const QString& field) {
    if (!hatTabelle(db, table)) throw DbError(QStringLiteral("Tabelle %1 fehlt / table %1 is missing").arg(table));
    if (!hatFeld(db, table, field)) run(db, neueSpalte(table, field));
}

// ---- Version row ------------------------------------------------------------------------------

struct Versionszeile {
    bool vorhanden = false;
    QVariant major, minor;
    QString text() const {
        return QStringLiteral("%1.%2").arg(major.isNull() ? QStringLiteral("?") : major.toString(),
                                           minor.isNull() ? QStringLiteral("?") : minor.toString());
    }
};

Versionszeile lies_Version(const QSqlDatabase& db) {
    Versionszeile v;
    if (!hatTabelle(db, QStringLiteral("Version"))) return v;
    QSqlQuery q =
        run(db, QStringLiteral("SELECT \"Version_major\", \"version_minor\" FROM \"Version\" ORDER BY rowid LIMIT 1"));
    if (!q.next()) return v;
    v.vorhanden = true;
    v.major = q.value(0);
    v.minor = q.value(1);
    return v;
}

const QString kErsteZeile = QStringLiteral("(SELECT min(rowid) FROM \"Version\")");

void schreibe_Minor(const QSqlDatabase& db, int minor) {
    run(db,
        QStringLiteral("UPDATE \"Version\" SET \"Version_major\" = 2, \"version_minor\" = ? WHERE rowid = ") +
            kErsteZeile,
        {minor});
}

// ---- Ladder steps -----------------------------------------------------------------------------

void schritt_Parameter(const QSqlDatabase& db) {
    // The same definition as the shipped database.
    run(db, QStringLiteral("CREATE TABLE IF NOT EXISTS \"C_Horoskop_Arten_Parameter\" ("
                           "\"Horoskop_Art_ID\" INTEGER NOT NULL, \"Parameter_ID\" INTEGER NOT NULL, "
                           "\"Parameter_Value_N\" REAL, \"Parameter_Value_S\" TEXT, "
                           "PRIMARY KEY (\"Horoskop_Art_ID\", \"Parameter_ID\"))"));
}

void schritt_Temp_Ordner(const QSqlDatabase& db) {
    run(db, QStringLiteral("INSERT INTO \"Ordner\" (\"id\", \"Name\") SELECT 9999, 'Temp' "
                           "WHERE NOT EXISTS (SELECT 1 FROM \"Ordner\" WHERE \"id\" = 9999)"));
}

// A new chart kind: its definition from the radix kind (house system, screen and print layout),
// its factory point and aspect rows copied from the radix kind's, and its live rows set to its
// factory rows. Rows that exist already stay as they are. Without a radix kind no kind is added.
void neue_Art(const QSqlDatabase& db, int id, const QString& name, const QString& code) {
    const bool hatArt =
        scalar(db, QStringLiteral("SELECT count(*) FROM \"C_Horoskop_Arten_Def\" WHERE \"id\" = ?"), {id}).toInt() > 0;
    if (!hatArt) {
        run(db,
            QStringLiteral("INSERT INTO \"C_Horoskop_Arten_Def\" (\"id\", \"Name\", \"Name_kurz\", \"Häusersystem\", "
                           "\"Darstellung\", \"Druckbild\", \"Radix_innen\", \"Aspekt_zu_Radix\") "
                           "SELECT ?, ?, ?, \"Häusersystem\", \"Darstellung\", \"Druckbild\", 0, 0 "
                           "FROM \"C_Horoskop_Arten_Def\" WHERE \"id\" = 1"),
            {id, name, code});
        if (scalar(db, QStringLiteral("SELECT count(*) FROM \"C_Horoskop_Arten_Def\" WHERE \"id\" = ?"), {id})
                .toInt() == 0)
            return;
    }
    const struct {
        const char* table;
        const char* column;
    } tabellen[] = {{"C_Horoskop_Arten_Planeten", "Planet_ID"}, {"C_Horoskop_Arten_Aspekte", "Aspekt_ID"}};
    for (const auto& t : tabellen) {
        const QString table = QString::fromLatin1(t.table), col = QString::fromLatin1(t.column);
        run(db,
            QStringLiteral("INSERT INTO \"%1_Default\" (\"Horoskop_Art_ID\", \"%2\", \"Orbis\", \"Aktiv\") "
                           "SELECT ?, d.\"%2\", d.\"Orbis\", d.\"Aktiv\" FROM \"%1_Default\" d "
                           "WHERE d.\"Horoskop_Art_ID\" = 1 AND NOT EXISTS (SELECT 1 FROM \"%1_Default\" e "
                           "WHERE e.\"Horoskop_Art_ID\" = ? AND e.\"%2\" = d.\"%2\") ORDER BY d.rowid")
                .arg(table, col),
            {id, id});
        // The live rows become the factory rows of the kind, as the "Standard" button makes them.
        if (!hatArt) {
            run(db, QStringLiteral("DELETE FROM \"%1\" WHERE \"Horoskop_Art_ID\" = ?").arg(table), {id});
            run(db,
                QStringLiteral("INSERT INTO \"%1\" (\"Horoskop_Art_ID\", \"%2\", \"Aktiv\", \"Orbis\") "
                               "SELECT \"Horoskop_Art_ID\", \"%2\", \"Aktiv\", \"Orbis\" FROM \"%1_Default\" "
                               "WHERE \"Horoskop_Art_ID\" = ? ORDER BY rowid")
                    .arg(table, col),
                {id});
        }
    }
}

void schritt_Planetenuhr(const QSqlDatabase& db) {
    trace(QStringLiteral("Upgrade V2.2 -> V2.3"));
    neue_Art(db, 14, QStringLiteral("Planetenuhr Zeitraumgrafik"), QStringLiteral("PUZ"));
    // The loader of the common parameters creates the table whenever the migration is off.
    if (!hatTabelle(db, QStringLiteral("C_Common_Parameter"))) Create_Common_Parameter();
}

void schritt_Horizont(const QSqlDatabase& db) {
    trace(QStringLiteral("Upgrade V2.3 -> V2.4"));
    neue_Art(db, 15, QStringLiteral("Horizontsystem"), QStringLiteral("HOR"));
}

void schritt_Spiegelpunkte(const QSqlDatabase& db) {
    trace(QStringLiteral("Upgrade V2.4 -> V2.5"));
    if (scalar(db, QStringLiteral("SELECT count(*) FROM \"C_Aspekte\" WHERE \"Winkel\" IN (400, 445)")).toInt() > 0)
        return;
    const int m = scalar(db, QStringLiteral("SELECT coalesce(max(\"ID\"), 0) FROM \"C_Aspekte\"")).toInt();
    // Char is the glyph text the print shows for an aspect without a drawn symbol.
    const bool mitChar = hatFeld(db, QStringLiteral("C_Aspekte"), QStringLiteral("Char"));
    const QString insert = mitChar ? QStringLiteral(
                                         "INSERT INTO \"C_Aspekte\" (\"ID\", \"Name\", \"Name_kurz\", \"Winkel\", "
                                         "\"Vielfache\", \"Max_Orbis\", \"System\", \"Char\") VALUES (?, ?, ?, ?, 0, "
                                         "8, 1, ?)")
                                   : QStringLiteral(
                                         "INSERT INTO \"C_Aspekte\" (\"ID\", \"Name\", \"Name_kurz\", \"Winkel\", "
                                         "\"Vielfache\", \"Max_Orbis\", \"System\") VALUES (?, ?, ?, ?, 0, 8, 1)");
    const struct {
        int id;
        const char *name, *code, *zeichen;
        int winkel;
    } neu[] = {{m + 1, "Spiegelp.0/90", "SP0", "S0", 400}, {m + 2, "Spiegelp.45/135", "SP1", "S1", 445}};
    for (const auto& a : neu) {
        if (mitChar)
            run(db, insert,
                {a.id, QString::fromLatin1(a.name), QString::fromLatin1(a.code), a.winkel,
                 QString::fromLatin1(a.zeichen)});
        else
            run(db, insert, {a.id, QString::fromLatin1(a.name), QString::fromLatin1(a.code), a.winkel});
    }
    run(db, QStringLiteral("DELETE FROM \"C_Horoskop_Arten_Aspekte\" WHERE \"Aspekt_ID\" IN (?, ?)"), {m + 1, m + 2});
    for (const QString& table :
         {QStringLiteral("C_Horoskop_Arten_Aspekte"), QStringLiteral("C_Horoskop_Arten_Aspekte_Default")})
        for (int aspekt : {m + 1, m + 2})
            run(db,
                QStringLiteral("INSERT INTO \"%1\" (\"Horoskop_Art_ID\", \"Aspekt_ID\", \"Orbis\", \"Aktiv\") "
                               "SELECT DISTINCT d.\"Horoskop_Art_ID\", ?, 75, 0 FROM "
                               "\"C_Horoskop_Arten_Aspekte_Default\" d WHERE d.\"Aspekt_ID\" = 1 AND NOT EXISTS "
                               "(SELECT 1 FROM \"%1\" e WHERE e.\"Horoskop_Art_ID\" = d.\"Horoskop_Art_ID\" AND "
                               "e.\"Aspekt_ID\" = ?) ORDER BY d.\"Horoskop_Art_ID\"")
                    .arg(table),
                {aspekt, aspekt});
}

void schritt_Englisch(const QSqlDatabase& db) {
    neuesFeld(db, QStringLiteral("C_Aspekte"), QStringLiteral("Name_en"));
    // By the aspect's code: an aspect table whose ids stand otherwise still gets the right names.
    const struct {
        const char *code, *name;
    } aspekte[] = {{"KON", "Conjunction"},  {"OPP", "Opposition"},    {"TRI", "Trine"},          {"QUA", "Square"},
                   {"SEX", "Sextile"},      {"HAQ", "Semisquare"},    {"AHQ", "Sesquiquadrate"}, {"QNK", "Quincunx"},
                   {"QTL", "Quintile"},     {"BQT", "Biquintil"},     {"NON", "Novile"},         {"HSE", "Semisextile"},
                   {"SP0", "Mirrorp.0/90"}, {"SP1", "Mirrorp.45/135"}};
    for (const auto& a : aspekte)
        run(db,
            QStringLiteral("UPDATE \"C_Aspekte\" SET \"Name_en\" = ? WHERE \"Name_kurz\" = ? COLLATE NOCASE AND "
                           "(\"Name_en\" IS NULL OR \"Name_en\" = '')"),
            {QString::fromLatin1(a.name), QString::fromLatin1(a.code)});

    neuesFeld(db, QStringLiteral("C_Tierkreiszeichen"), QStringLiteral("Name_lang_en"));
    const char* zeichen[] = {"Aries", "Taurus",  "Gemini",      "Cancer",    "Leo",      "Virgo",
                             "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
    for (int i = 0; i < 12; ++i)
        run(db,
            QStringLiteral("UPDATE \"C_Tierkreiszeichen\" SET \"Name_lang_en\" = ? WHERE \"id\" = ? AND "
                           "(\"Name_lang_en\" IS NULL OR \"Name_lang_en\" = '')"),
            {QString::fromLatin1(zeichen[i]), i + 1});

    const QString druck = QStringLiteral("C_Druckbilder");
    const bool hatteMarke = hatTabelle(db, druck) && hatFeld(db, druck, QStringLiteral("Is_Predefined"));
    neuesFeld(db, druck, QStringLiteral("Name_en"));
    neuesFeld(db, druck, QStringLiteral("Is_Predefined"));
    run(db, QStringLiteral("UPDATE \"C_Druckbilder\" SET \"Name_en\" = \"Name\" WHERE \"Name_en\" IS NULL"));
    if (!hatteMarke) {
        run(db, QStringLiteral("UPDATE \"C_Druckbilder\" SET \"Is_Predefined\" = 0"));
        const struct {
            const char *name, *en;
        } werk[] = {{"Standard", "Standard"},
                    {"Organizer", "Organizer"},
                    {"Mini", "Mini"},
                    {"Fett", "Bold"},
                    {"2 Horoskope im Querformat", "2 horoscopes in landscape"},
                    {"4 Horoskope im Hochformat", "4 horoscopes in portrait"},
                    {"TextanalyseDeckblatt", "Textanalysis cover"}};
        for (const auto& w : werk)
            run(db,
                QStringLiteral("UPDATE \"C_Druckbilder\" SET \"Name_en\" = ?, \"Is_Predefined\" = 1 "
                               "WHERE \"Name\" = ? COLLATE BINARY"),
                {QString::fromLatin1(w.en), QString::fromLatin1(w.name)});
    }
}

void schritt_Alt_Zeitzone(const QSqlDatabase& db) {
    neuesFeld(db, QStringLiteral("Person"), QStringLiteral("Alt_Zeitzone"));
}

// ---- Places -----------------------------------------------------------------------------------

// The place queries gain the place's region in front of the country id (where the shipped
// queries have it); a text without "Land.ID" stays as it is.
void erweitere_Abfrage(const QSqlDatabase& db, const QString& view) {
    const QString sql =
        scalar(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ?"), {view}).toString();
    const qsizetype at = sql.indexOf(QStringLiteral("Land.ID"));
    if (sql.isEmpty() || at < 0) return;
    const QString neu = sql.left(at) + QStringLiteral("Ort.Region AS Region, ") + sql.mid(at);
    // Dropping a view drops its triggers: they are created again with it.
    QStringList trigger;
    QSqlQuery t = run(db,
                      QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ? "
                                     "ORDER BY name"),
                      {view});
    while (t.next()) trigger << t.value(0).toString();
    t.finish();
    run(db, QStringLiteral("DROP VIEW \"%1\"").arg(view));
    run(db, neu);
    for (const QString& s : trigger) run(db, s);
}

void schritt_Region(const QSqlDatabase& orte) {
    run(orte, neueSpalte(QStringLiteral("Ort"), QStringLiteral("Region")));
    erweitere_Abfrage(orte, QStringLiteral("V_Ort_Land"));
    erweitere_Abfrage(orte, QStringLiteral("V_Ort_all"));
}

void schritt_Landeskennzeichen(const QSqlDatabase& orte) {
    run(orte, neueSpalte(QStringLiteral("Land"), QStringLiteral("Landeskennzeichen")));
    run(orte, QStringLiteral("CREATE INDEX IF NOT EXISTS \"Land_Landeskennzeichen\" ON \"Land\" "
                             "(\"Landeskennzeichen\")"));
}

// The indexes the extended search reads through (as in the shipped schema); a database made before
// them gets them at its next start, once.
void schritt_Suchindizes(const QSqlDatabase& db) {
    run(db, QStringLiteral("CREATE INDEX IF NOT EXISTS \"Aspekt_Planet1_Person\" ON \"Aspekt\" "
                           "(\"Planet1_ID\", \"Person_ID\")"));
    run(db, QStringLiteral("CREATE INDEX IF NOT EXISTS \"Planet_Punkt\" ON \"Planet\" "
                           "(\"Planet_ID\", \"Person_ID\", \"Länge\", \"Haus\")"));
}

// Luzifer's catalogue row and its per-kind rows (active in the radix only), each only when absent;
// kinds 12 and 13 use the radix rows, the horizon chart has none.
void schritt_Luzifer(const QSqlDatabase& db) {
    if (scalar(db, QStringLiteral("SELECT count(*) FROM \"C_Planeten\" WHERE \"id\" = 13")).toInt() > 0) return;
    run(db, QStringLiteral("INSERT INTO \"C_Planeten\" (\"id\", \"Name_Lang\", \"Name_kurz\") VALUES "
                           "(13, 'Luzifer', 'LUZ')"));
    for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14})
        for (const QString& table :
             {QStringLiteral("C_Horoskop_Arten_Planeten"), QStringLiteral("C_Horoskop_Arten_Planeten_Default")})
            run(db,
                QStringLiteral("INSERT INTO \"%1\" (\"Horoskop_Art_ID\", \"Planet_ID\", \"Aktiv\", \"Orbis\") "
                               "SELECT ?, 13, ?, 2 WHERE NOT EXISTS (SELECT 1 FROM \"%1\" WHERE "
                               "\"Horoskop_Art_ID\" = ? AND \"Planet_ID\" = 13)")
                    .arg(table),
                {k, k == 1 ? 1 : 0, k});
}

// Steps that must run once and not again at every start record that they ran as bits of the
// file's own user version (the schema version in table Version stays 2.10 throughout): what the
// user sets after such a step is never set back by a later start.
constexpr long long kDruckerfarben_gefuellt = 1;

long long einmalige_Schritte(const QSqlDatabase& db) {
    return scalar(db, QStringLiteral("PRAGMA user_version")).toLongLong();
}

void schreibe_einmalige_Schritte(const QSqlDatabase& db, long long bits) {
    // The pragma takes no bound value; bits is our own number.
    run(db, QStringLiteral("PRAGMA user_version = %1").arg(bits));
}

// The printer's colour scheme shipped with all four element colours 0, which prints the
// distribution diagrams' bars and legend squares solid black. A scheme still in that state gets
// the element colours of the screen, once: a user who sets all four to black afterwards keeps
// them. One with any element colour of its own is left alone.
void schritt_Druckerfarben(const QSqlDatabase& db) {
    const long long erledigt = einmalige_Schritte(db);
    if (erledigt & kDruckerfarben_gefuellt) return;
    run(db, QStringLiteral("UPDATE \"C_Farbschema\" SET \"Farbe_Feuer\" = 220, \"Farbe_Erde\" = 35840, "
                           "\"Farbe_Luft\" = 41160, \"Farbe_Wasser\" = 14417920 WHERE \"Name\" = 'Drucker' AND "
                           "\"Farbe_Feuer\" = 0 AND \"Farbe_Erde\" = 0 AND \"Farbe_Luft\" = 0 AND "
                           "\"Farbe_Wasser\" = 0"));
    schreibe_einmalige_Schritte(db, erledigt | kDruckerfarben_gefuellt);
}

// The one-time steps whose traces a horoscope database's rows hold.
long long einmalige_Schritte_laut_Zeilen(const QSqlDatabase& db) {
    long long bits = 0;
    if (hatTabelle(db, QStringLiteral("C_Farbschema")) &&
        scalar(db, QStringLiteral("SELECT count(*) FROM \"C_Farbschema\" WHERE \"Name\" = 'Drucker'")).toInt() > 0)
        bits |= kDruckerfarben_gefuellt;
    return bits;
}

// What the last step of every start (schritt_Suchindizes, schritt_Luzifer, schritt_Druckerfarben
// and the version row) would still change in a horoscope database of the current version: rows
// (it reads rows and writes them back, or builds an index from them), only the record of the
// one-time steps in the file's header (the printer's colours are not black, so the fill changes no
// row), or nothing. Where it changes nothing the start writes nothing; where it changes rows the
// file is held against the rule of a sound file first, which costs a read of the whole file, once.
// What cannot be read says that rows are due: the rule then names the damage.
enum class Pflege { Nichts, Nur_Kopf, Zeilen };

Pflege Pflege_faellig(const QSqlDatabase& db, const QVariant& major, const QVariant& minor) {
    const auto ganz = [](const QVariant& w, long long soll) {
        return (w.typeId() == QMetaType::LongLong || w.typeId() == QMetaType::Int) && w.toLongLong() == soll;
    };
    if (!ganz(major, Version_major_aktuell) || !ganz(minor, Version_minor_aktuell)) return Pflege::Zeilen;
    try {
        if (scalar(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN "
                                      "('Aspekt_Planet1_Person', 'Planet_Punkt')"))
                .toInt() != 2)
            return Pflege::Zeilen;
        if (scalar(db, QStringLiteral("SELECT count(*) FROM \"C_Planeten\" WHERE \"id\" = 13")).toInt() == 0)
            return Pflege::Zeilen;
        if (einmalige_Schritte(db) & kDruckerfarben_gefuellt) return Pflege::Nichts;
        return scalar(db, QStringLiteral("SELECT count(*) FROM \"C_Farbschema\" WHERE \"Name\" = 'Drucker' AND "
                                         "\"Farbe_Feuer\" = 0 AND \"Farbe_Erde\" = 0 AND \"Farbe_Luft\" = 0 AND "
                                         "\"Farbe_Wasser\" = 0"))
                           .toInt() > 0
                   ? Pflege::Zeilen
                   : Pflege::Nur_Kopf;
    } catch (const DbError&) {
        return Pflege::Zeilen;
    }
}

// ---- Frame ------------------------------------------------------------------------------------

// Runs one step with its closing write in one transaction; a failure rolls both back.
template <typename F>
void in_Transaktion(const QSqlDatabase& db, F&& arbeit) {
    morvalen::db::Transaction t(db);
    if (!t.ok()) throw DbError(morvalen::db::Meldung(db.lastError()));
    arbeit();
    if (!t.commit()) throw DbError(morvalen::db::Meldung(db.lastError()));
}

Migrationsergebnis Fehler(const QString& deutsch, const QString& englisch) {
    trace(QStringLiteral("--- DBService2.Migrate_DB --- failed: ") + englisch);
    return {false, deutsch, englisch, {}};
}

}  // namespace

bool Vermerke_einmalige_Schritte(const QSqlDatabase& db, QString* fehler) {
    try {
        schreibe_einmalige_Schritte(db, einmalige_Schritte(db) | einmalige_Schritte_laut_Zeilen(db));
        return true;
    } catch (const DbError& e) {
        if (fehler) *fehler = e.text();
        return false;
    }
}

namespace {

// The rows the ladder's step `nummer` adds, there (its tables and columns are in the lists of
// them). A table that is missing shows none.
bool zeilen_von_Schritt(const QSqlDatabase& db, int nummer) {
    const auto gibt = [&db](const char* tabelle, const char* bedingung) {
        return hatTabelle(db, QString::fromUtf8(tabelle)) &&
               scalar(db, QStringLiteral("SELECT count(*) FROM \"%1\" WHERE %2")
                              .arg(QString::fromUtf8(tabelle), QString::fromUtf8(bedingung)))
                       .toInt() > 0;
    };
    switch (nummer) {
        case 2:
            return gibt("Ordner", "\"id\" = 9999");
        case 3:
            return gibt("C_Horoskop_Arten_Def", "\"id\" = 14");
        case 4:
            return gibt("C_Horoskop_Arten_Def", "\"id\" = 15");
        case 5:
            return gibt("C_Aspekte", "\"Winkel\" IN (400, 445)");
        default:
            return true;
    }
}

}  // namespace

int Version_nach_Tabellen(const QSqlDatabase& db) {
    int stand = 0;
    try {
        // The steps of the ladder, 2.1 to 2.7; the last one (2.10) leaves nothing of its own.
        for (int nummer = 1; nummer <= 7; ++nummer) {
            const int ab = Version_major_aktuell * 1000 + nummer;
            bool da = zeilen_von_Schritt(db, nummer);
            for (const Spaetere_Tabelle& t : Spaetere_Tabellen())
                if (t.ab == ab) da = da && hatTabelle(db, QString::fromUtf8(t.tabelle));
            for (const Spaetere_Spalte& s : Spaetere_Spalten())
                if (!s.orte && s.ab == ab)
                    da = da && hatTabelle(db, QString::fromUtf8(s.tabelle)) &&
                         hatFeld(db, QString::fromUtf8(s.tabelle), QString::fromUtf8(s.spalte));
            if (!da) break;
            stand = nummer;
        }
    } catch (const DbError&) {
        // What cannot be read shows no step: the migration runs it again.
    }
    return Version_major_aktuell * 1000 + stand;
}

bool Setze_lesbare_Version(const QSqlDatabase& db, QString* gesetzt, QString* fehler) {
    if (gesetzt) gesetzt->clear();
    try {
        // A file without the table is none of the program's horoscope databases.
        if (!hatTabelle(db, QStringLiteral("Version"))) return true;
        const Versionszeile v = lies_Version(db);
        const auto ganz = [](const QVariant& w) {
            return w.typeId() == QMetaType::LongLong || w.typeId() == QMetaType::Int;
        };
        if (v.vorhanden && ganz(v.major) && ganz(v.minor) && v.major.toLongLong() >= 2 && v.minor.toLongLong() >= 0)
            return true;
        const int version = Version_nach_Tabellen(db);
        const int major = version / 1000, minor = version % 1000;
        if (v.vorhanden)
            run(db,
                QStringLiteral("UPDATE \"Version\" SET \"Version_major\" = ?, \"version_minor\" = ? WHERE rowid = ") +
                    kErsteZeile,
                {major, minor});
        else
            run(db, QStringLiteral("INSERT INTO \"Version\" (\"Version_major\", \"version_minor\") VALUES (?, ?)"),
                {major, minor});
        if (gesetzt) *gesetzt = QStringLiteral("%1.%2").arg(major).arg(minor);
        return true;
    } catch (const DbError& e) {
        if (fehler) *fehler = e.text();
        return false;
    }
}

const std::vector<Spaetere_Spalte>& Spaetere_Spalten() {
    static const std::vector<Spaetere_Spalte> s{
        {"C_Aspekte", "Name_en", "VARCHAR(15)", 2006, false},
        {"C_Tierkreiszeichen", "Name_lang_en", "VARCHAR(15)", 2006, false},
        {"C_Druckbilder", "Name_en", "VARCHAR(30)", 2006, false},
        {"C_Druckbilder", "Is_Predefined", "INTEGER DEFAULT 0", 2006, false},
        {"Person", "Alt_Zeitzone", "INTEGER", 2007, false},
        {"Ort", "Region", "VARCHAR(15) COLLATE NOCASE", 0, true},
        {"Land", "Landeskennzeichen", "VARCHAR(10) COLLATE NOCASE", 0, true},
    };
    return s;
}

const std::vector<Spaetere_Tabelle>& Spaetere_Tabellen() {
    static const std::vector<Spaetere_Tabelle> t{{"C_Horoskop_Arten_Parameter", 2001}, {"C_Common_Parameter", 2003}};
    return t;
}

Migrationsergebnis Migrate_DB() {
    using namespace morvalen::db;
    trace(QStringLiteral("--- DB2Service2.Migrate_DB  --- Start ---"));
    const QSqlDatabase horos = handle(DB_Horoskop);
    const QSqlDatabase orte = handle(DB_Orte);
    const QString aktuell = QStringLiteral("%1.%2").arg(Version_major_aktuell).arg(Version_minor_aktuell);

    Versionszeile v;
    try {
        v = lies_Version(horos);
    } catch (const DbError& e) {
        return Fehler(QStringLiteral("Die Version der Horoskopdatenbank %1 kann nicht gelesen werden:\n%2")
                          .arg(horos.databaseName(), e.text()),
                      QStringLiteral("The version of the horoscope database %1 cannot be read:\n%2")
                          .arg(horos.databaseName(), e.text()));
    }
    bool zahlMajor = false, zahlMinor = false;
    const int major = v.major.toInt(&zahlMajor), minor = v.minor.toInt(&zahlMinor);
    if (!v.vorhanden || v.major.isNull() || v.minor.isNull() || !zahlMajor || !zahlMinor || major < 2 || minor < 0)
        return Fehler(QStringLiteral("Die Horoskopdatenbank %1 trägt keine bekannte Versionsangabe (%2); sie wird "
                                     "nicht verändert.")
                          .arg(horos.databaseName(), v.vorhanden ? v.text() : QStringLiteral("keine")),
                      QStringLiteral("The horoscope database %1 carries no known version (%2); it is left "
                                     "unchanged.")
                          .arg(horos.databaseName(), v.vorhanden ? v.text() : QStringLiteral("none")));
    if (major > Version_major_aktuell || (major == Version_major_aktuell && minor > Version_minor_aktuell))
        return Fehler(QStringLiteral("Die Horoskopdatenbank %1 hat die Version %2, neuer als die Version %3, mit "
                                     "der diese Ausgabe von Morvalen arbeitet. Sie wird nicht verändert; bitte "
                                     "eine neuere Ausgabe von Morvalen verwenden.")
                          .arg(horos.databaseName(), v.text(), aktuell),
                      QStringLiteral("The horoscope database %1 has version %2, newer than version %3 this release "
                                     "of Morvalen works with. It is left unchanged; please use a newer release of "
                                     "Morvalen.")
                          .arg(horos.databaseName(), v.text(), aktuell));

    // The steps copy rows between tables (the settings of each chart kind above all): a row the
    // damage made up or bent would be copied on as the user's, and the damaged file would be
    // changed before the repair could read what it held. A file a step changes is held against the
    // rule of a sound file first; where that fails, neither file is touched and the repair is
    // named. This holds for the upkeep of every start as well: it changes a file of the current
    // version only where something is due (Pflege_faellig), once, and that file passes the rule
    // first; a file with nothing due is not written, and left to the checks that meet it
    // otherwise, since the whole rule on every start would cost the time of reading the whole file.
    const bool region_fehlt = !hatFeld(orte, QStringLiteral("Ort"), QStringLiteral("Region"));
    const bool orte_alt = region_fehlt || !hatFeld(orte, QStringLiteral("Land"), QStringLiteral("Landeskennzeichen"));
    // The places' first step records itself in the horoscope database's version row.
    const Pflege pflege = Pflege_faellig(horos, v.major, v.minor);
    const bool horos_geschrieben = minor < Version_minor_aktuell || region_fehlt || pflege == Pflege::Zeilen;
    const struct {
        bool umgestellt;
        const QString& verbindung;
        const QString& datei;
        const char *de, *en;
    } pruefungen[] = {{horos_geschrieben, DB_Horoskop, HorosFile, "Horoskopdatenbank", "horoscope database"},
                      {orte_alt, DB_Orte, OrteFile, "Ortsdatenbank", "places database"}};
    for (const auto& p : pruefungen) {
        if (!p.umgestellt) continue;
        const QString file = handle(p.verbindung).databaseName();
        const std::optional<morvalen::wartung::Grund> schaden = morvalen::wartung::Schaden(file, p.datei);
        if (!schaden) continue;
        using morvalen::wartung::Sprachen;
        // A file of the current version is not converted, only kept up.
        const bool umstellung = minor < Version_minor_aktuell || orte_alt;
        const morvalen::wartung::Ergebnis e = morvalen::wartung::Fehler(
            QStringLiteral("Die %1 %2 ist beschädigt; ").arg(QString::fromUtf8(p.de), file) +
                (umstellung ? QStringLiteral("Morvalen stellt die Datenbanken daher nicht auf Version %1 um, sie "
                                             "bleiben unverändert.")
                                  .arg(aktuell)
                            : QStringLiteral("Morvalen schreibt daher nichts in die Datenbanken, sie bleiben "
                                             "unverändert.")) +
                QStringLiteral(" Reparieren Sie sie mit „Datei > Datenbank reparieren“."),
            QStringLiteral("The %1 %2 is damaged; ").arg(QString::fromUtf8(p.en), file) +
                (umstellung ? QStringLiteral("Morvalen therefore does not convert the databases to version %1, they "
                                             "stay unchanged.")
                                  .arg(aktuell)
                            : QStringLiteral("Morvalen therefore writes nothing into the databases, they stay "
                                             "unchanged.")) +
                QStringLiteral(" Repair it with \"File > Repair database\"."),
            *schaden);
        Migrationsergebnis r = Fehler(e.deutsch + morvalen::wartung::Unuebersetzt(e.meldung, Sprachen::Deutsch),
                                      e.englisch + morvalen::wartung::Unuebersetzt(e.meldung, Sprachen::Englisch));
        r.beschaedigt = p.verbindung;
        return r;
    }

    const struct {
        int nummer;
        bool (*laeuft)(int minor);
        void (*arbeit)(const QSqlDatabase&);
    } leiter[] = {
        {1, [](int m) { return m == 0; }, schritt_Parameter},    {2, [](int m) { return m < 2; }, schritt_Temp_Ordner},
        {3, [](int m) { return m < 3; }, schritt_Planetenuhr},   {4, [](int m) { return m < 4; }, schritt_Horizont},
        {5, [](int m) { return m < 5; }, schritt_Spiegelpunkte}, {6, [](int m) { return m < 6; }, schritt_Englisch},
        {7, [](int m) { return m < 7; }, schritt_Alt_Zeitzone},
    };
    bool artenGeaendert = false;
    int stand = minor;
    for (const auto& s : leiter) {
        if (!s.laeuft(stand)) continue;
        if (s.nummer <= 2) trace(QStringLiteral("Upgrade V2.%1 -> V2.%2").arg(s.nummer - 1).arg(s.nummer));
        try {
            in_Transaktion(horos, [&] {
                s.arbeit(horos);
                schreibe_Minor(horos, s.nummer);
            });
        } catch (const DbError& e) {
            if (artenGeaendert) Config_Horoskopart.Reset();
            const QString von = QStringLiteral("2.%1").arg(stand), nach = QStringLiteral("2.%1").arg(s.nummer);
            return Fehler(QStringLiteral("Die Horoskopdatenbank %1 kann nicht von Version %2 auf %3 umgestellt "
                                         "werden; sie bleibt bei Version %2.\nGrund: %4")
                              .arg(horos.databaseName(), von, nach, e.text()),
                          QStringLiteral("The horoscope database %1 cannot be converted from version %2 to %3; it "
                                         "stays at version %2.\nReason: %4")
                              .arg(horos.databaseName(), von, nach, e.text()));
        }
        stand = s.nummer;
        artenGeaendert = artenGeaendert || s.nummer == 3 || s.nummer == 4;
    }
    // The catalogue may have loaded the kinds before a step added PUZ or HOR.
    if (artenGeaendert) Config_Horoskopart.Reset();

    const auto ortsfehler = [&](const DbError& e) {
        return Fehler(QStringLiteral("Die Ortsdatenbank %1 kann nicht umgestellt werden; sie bleibt, wie sie war.\n"
                                     "Grund: %2")
                          .arg(orte.databaseName(), e.text()),
                      QStringLiteral("The places database %1 cannot be converted; it stays as it was.\nReason: %2")
                          .arg(orte.databaseName(), e.text()));
    };
    try {
        if (!hatTabelle(orte, QStringLiteral("Ort")) || !hatTabelle(orte, QStringLiteral("Land")))
            throw DbError(QStringLiteral("Tabelle Ort oder Land fehlt / table Ort or Land is missing"));
        if (!hatFeld(orte, QStringLiteral("Ort"), QStringLiteral("Region"))) {
            in_Transaktion(orte, [&] { schritt_Region(orte); });
            // The version stays where the ladder left it: writing 2.4 here would make a start
            // that ends before the final write run the later steps a second time.
            in_Transaktion(horos, [&] {
                run(horos, QStringLiteral("UPDATE \"Version\" SET \"Migration\" = 1 WHERE rowid = ") + kErsteZeile);
            });
        }
        if (!hatFeld(orte, QStringLiteral("Land"), QStringLiteral("Landeskennzeichen")))
            in_Transaktion(orte, [&] { schritt_Landeskennzeichen(orte); });
    } catch (const DbError& e) {
        return ortsfehler(e);
    }

    if (!horos_geschrieben) {
        // The record alone, in the header: no row is read or written.
        if (pflege == Pflege::Nur_Kopf) try {
                in_Transaktion(horos, [&] {
                    schreibe_einmalige_Schritte(horos, einmalige_Schritte(horos) | kDruckerfarben_gefuellt);
                });
            } catch (const DbError& e) {
                return Fehler(QStringLiteral("Die Horoskopdatenbank %1 kann nicht beschrieben werden.\nGrund: %2")
                                  .arg(horos.databaseName(), e.text()),
                              QStringLiteral("The horoscope database %1 cannot be written.\nReason: %2")
                                  .arg(horos.databaseName(), e.text()));
            }
        trace(QStringLiteral("--- DBService2.Migrate_DB --- End ---"));
        return {};
    }
    try {
        in_Transaktion(horos, [&] {
            schritt_Suchindizes(horos);
            schritt_Luzifer(horos);
            schritt_Druckerfarben(horos);
            schreibe_Minor(horos, Version_minor_aktuell);
        });
    } catch (const DbError& e) {
        const QString von = QStringLiteral("2.%1").arg(stand);
        return Fehler(QStringLiteral("Die Horoskopdatenbank %1 kann nicht auf Version %2 umgestellt werden; sie "
                                     "bleibt bei Version %3.\nGrund: %4")
                          .arg(horos.databaseName(), aktuell, von, e.text()),
                      QStringLiteral("The horoscope database %1 cannot be converted to version %2; it stays at "
                                     "version %3.\nReason: %4")
                          .arg(horos.databaseName(), aktuell, von, e.text()));
    }
    trace(QStringLiteral("--- DBService2.Migrate_DB --- End ---"));
    return {};
}

}  // namespace DBService2
