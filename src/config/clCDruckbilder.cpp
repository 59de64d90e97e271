/*
 * Holds one print layout as a record in its members, and beside it two name lists, one for
 * single-chart and one for series layouts. Load_Druckbild fills the record from a row;
 * Write_Druckbild stores it as a new or an existing row and then reads the lists again. The list
 * methods load the lists on first use and do not touch the record. The column lists and the values
 * bound in Write_Druckbild have to keep the same order, since they are matched by position alone.
 */
#include "config/clCDruckbilder.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "config/Sprachindex.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "dbcore/Db.h"
#include "platform/Messages.h"
#include "platform/plain/BasicText.h"

clCDruckbilder Config_Druckbilder;

namespace {

using morvalen::platform::MsgBox;

QSqlDatabase horoskopDb() { return morvalen::db::handle(morvalen::db::DB_Horoskop); }

// Column contents are converted to the variable's type the way a typed assignment would: numbers
// round half to even into the integer range, an empty or non-numeric value reads as 0.
int16_t asInt16(const QVariant& v) { return v.isNull() ? 0 : morvalen::basic::CInt(v.toDouble()); }
int32_t asInt32(const QVariant& v) { return v.isNull() ? 0 : morvalen::basic::CLng(v.toDouble()); }
float asSingle(const QVariant& v) { return v.isNull() ? 0.0f : static_cast<float>(v.toDouble()); }
// Both 1 and -1 read as true; a text that is not a number converts to 0 and reads as false.
bool asBool(const QVariant& v) { return !v.isNull() && v.toDouble() != 0; }
QString asText(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Columns 1, 2 and 4 to 40 of the record, in the order the values are bound when storing.
const QStringList kSpalten = {
    QStringLiteral("Name"),
    QStringLiteral("Name_en"),
    QStringLiteral("Is_Predefined"),
    QStringLiteral("FontName"),
    QStringLiteral("Fontsize_Name"),
    QStringLiteral("Fontsize_Achsen"),
    QStringLiteral("Fontsize_Daten"),
    QStringLiteral("Fontsize_Zeichen"),
    QStringLiteral("Fontsize_Häuser"),
    QStringLiteral("Fontsize_Tabelle"),
    QStringLiteral("Fontsize_Gradzahl"),
    QStringLiteral("Fontname_Gradzahl"),
    QStringLiteral("Kreis_Achsen"),
    QStringLiteral("Kreis_außen"),
    QStringLiteral("Kreis_außen_klein"),
    QStringLiteral("Kreis_außen_skala"),
    QStringLiteral("Kreis_Planeten"),
    QStringLiteral("Kreis_Planeten_zus"),
    QStringLiteral("Kreis_innen"),
    QStringLiteral("Kreis_Häuser"),
    QStringLiteral("Kreis_X"),
    QStringLiteral("Kreis_Y"),
    QStringLiteral("Strich_dick"),
    QStringLiteral("Strich_dünn"),
    QStringLiteral("Strich_Asp"),
    QStringLiteral("Objectsize"),
    QStringLiteral("Obj_strich"),
    QStringLiteral("Pladata_Y"),
    QStringLiteral("Pladata_X"),
    QStringLiteral("Pladata_Y_WID"),
    QStringLiteral("Pladata_X_WID"),
    QStringLiteral("Asptab_X_WID"),
    QStringLiteral("Vert_X_WID"),
    QStringLiteral("Planetendaten"),
    QStringLiteral("Aspekttabelle"),
    QStringLiteral("Elementbetonung"),
    QStringLiteral("seitenrand_x"),
    QStringLiteral("seitenrand_y"),
    QStringLiteral("Serie"),
};
// Variables 41 to 45, stored only for a series layout.
const QStringList kSerienSpalten = {
    QStringLiteral("Schritt_X"), QStringLiteral("Schritt_Y"),  QStringLiteral("Anzahl_X"),
    QStringLiteral("Anzahl_Y"),  QStringLiteral("Querformat"),
};

// Joins the names for an SQL column list: Name and Serie become "Name", "Serie". The double quotes
// mark them as identifiers.
QString quoted(const QStringList& names) {
    QStringList out;
    for (const QString& n : names) out << QLatin1Char('"') + n + QLatin1Char('"');
    return out.join(QStringLiteral(", "));
}

}  // namespace

void clCDruckbilder::Unload() { *this = clCDruckbilder(); }

long clCDruckbilder::Load_Druckbild(long pID) {
    QSqlQuery q(horoskopDb());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM C_Druckbilder WHERE id = ?"));
    q.addBindValue(static_cast<qint64>(pID));
    // Leaves before the first assignment, so a missing row keeps the layout loaded earlier intact.
    if (!q.exec() || !q.next()) {
        MsgBox(QStringLiteral("Druckbild nicht gefunden ID=") + QString::number(pID),
               QStringLiteral("clCDruckbilder.Load_Druckbild"));
        return 0;
    }
    // Values are fetched by column name, so SELECT * does not tie this method to the column order
    // of the table.
    auto v = [&q](const char16_t* name) { return q.value(QString::fromUtf16(name)); };
    Druckbildname = asText(v(u"Name"));
    Druckbildname_en = asText(v(u"Name_en"));
    id = asInt32(v(u"id"));
    // Only a stored 0 marks a user layout; an empty value counts as a factory layout.
    const QVariant pre = v(u"Is_Predefined");
    // The empty text has to be tested before the number, because it would convert to 0 and pass
    // for a user layout.
    Is_Predefined = pre.isNull() || pre.toString().isEmpty() || pre.toDouble() != 0;
    FontName = asText(v(u"FontName"));
    Fontsize_Name = asInt16(v(u"Fontsize_Name"));
    Fontsize_Achsen = asInt16(v(u"Fontsize_Achsen"));
    Fontsize_Daten = asInt16(v(u"Fontsize_Daten"));
    Fontsize_Zeichen = asInt16(v(u"Fontsize_Zeichen"));
    // The members spell umlauts and ß out while the columns keep them, so Fontsize_Haeuser belongs
    // to Fontsize_Häuser and Kreis_aussen to Kreis_außen.
    Fontsize_Haeuser = asInt16(v(u"Fontsize_Häuser"));
    Fontsize_Tabelle = asInt16(v(u"Fontsize_Tabelle"));
    Fontsize_Gradzahl = asInt16(v(u"Fontsize_Gradzahl"));
    Fontname_Gradzahl = asText(v(u"Fontname_Gradzahl"));
    Kreis_Achsen = asInt16(v(u"Kreis_Achsen"));
    Kreis_aussen = asInt16(v(u"Kreis_außen"));
    Kreis_aussen_klein = asInt16(v(u"Kreis_außen_klein"));
    Kreis_aussen_skala = asInt16(v(u"Kreis_außen_skala"));
    Kreis_Planeten = asInt16(v(u"Kreis_Planeten"));
    Kreis_Planeten_zus = asInt16(v(u"Kreis_Planeten_zus"));
    Kreis_innen = asInt16(v(u"Kreis_innen"));
    Kreis_Haeuser = asInt16(v(u"Kreis_Häuser"));
    Kreis_X = asInt16(v(u"Kreis_X"));
    Kreis_Y = asInt16(v(u"Kreis_Y"));
    Strich_dick = asSingle(v(u"Strich_dick"));
    Strich_duenn = asSingle(v(u"Strich_dünn"));
    Strich_Asp = asSingle(v(u"Strich_Asp"));
    Objectsize = asSingle(v(u"Objectsize"));
    Obj_strich = asSingle(v(u"Obj_strich"));
    Pladata_Y = asSingle(v(u"Pladata_Y"));
    Pladata_X = asSingle(v(u"Pladata_X"));
    Pladata_Y_WID = asInt32(v(u"Pladata_Y_WID"));
    Pladata_X_WID = asInt32(v(u"Pladata_X_WID"));
    Asptab_X_WID = asInt32(v(u"Asptab_X_WID"));
    Vert_X_WID = asInt32(v(u"Vert_X_WID"));
    // From here on some columns have names unlike their members: Planetendaten, Aspekttabelle and
    // Elementbetonung fill the three switches, and seitenrand_x and seitenrand_y fill X0 and Y0.
    // Write_Druckbild has to use the same pairs.
    Pladata_Ja = asBool(v(u"Planetendaten"));
    Asptab_Ja = asBool(v(u"Aspekttabelle"));
    Vert_Ja = asBool(v(u"Elementbetonung"));
    X0 = asInt32(v(u"seitenrand_x"));
    Y0 = asInt32(v(u"seitenrand_y"));
    Serie = asBool(v(u"Serie"));
    // For a single-chart layout these five members keep what an earlier load or assignment left
    // there, so read them only when Serie is true.
    if (Serie) {
        Schritt_X = asInt32(v(u"Schritt_X"));
        Schritt_Y = asInt32(v(u"Schritt_Y"));
        Anzahl_X = asInt16(v(u"Anzahl_X"));
        Anzahl_Y = asInt16(v(u"Anzahl_Y"));
        Querformat = asBool(v(u"Querformat"));
    }
    // The result only tells success; the id of the layout is in the member.
    return 1;
}

bool clCDruckbilder::Write_Druckbild(bool Insert) {
    const QString titel = QStringLiteral("clCDruckbilder.Write_Druckbild");
    if (Schaden_melden(titel)) return false;
    // Each name stands in for the other when one is empty. With only an English name "Wheel", both
    // become "Wheel"; with neither, both become "<no name>".
    if (Druckbildname.isEmpty()) {
        Druckbildname = Druckbildname_en.isEmpty() ? QStringLiteral("<no name>") : Druckbildname_en;
        if (Druckbildname_en.isEmpty()) Druckbildname_en = Druckbildname;
    } else if (Druckbildname_en.isEmpty()) {
        Druckbildname_en = Druckbildname;
    }
    // Cut after the substitution above, so a name taken from the other language is limited too.
    // The members themselves are shortened and thus agree with the row.
    Druckbildname.truncate(NameMaxLen);
    Druckbildname_en.truncate(NameMaxLen);

    QSqlDatabase db = horoskopDb();
    // The look-up of the row and its write belong together: a row deleted in between is not
    // written half.
    morvalen::db::Transaction tx(db);
    QStringList spalten = kSpalten;
    // The series columns go at the end, where their values are bound too. Updating a single-chart
    // layout does not name them, so the row keeps what it held there.
    if (Serie) spalten << kSerienSpalten;

    QSqlQuery q(db);
    if (Insert) {
        QStringList marks;
        // One mark for each column: 39 for a single-chart layout, 44 for a series.
        for (int i = 0; i < spalten.size(); ++i) marks << QStringLiteral("?");
        q.prepare(QStringLiteral("INSERT INTO C_Druckbilder (%1) VALUES (%2)").arg(quoted(spalten), marks.join(',')));
    } else {
        QSqlQuery probe(db);
        probe.prepare(QStringLiteral("SELECT id FROM C_Druckbilder WHERE id = ?"));
        probe.addBindValue(static_cast<qint64>(id));
        // An UPDATE that matches no row is no error in SQL, so a missing layout has to be found by
        // asking first.
        if (!probe.exec() || !probe.next()) {
            MsgBox(QStringLiteral("Druckbild nicht gefunden ID=") + QString::number(id), titel);
            return false;
        }
        QStringList sets;
        for (const QString& s : spalten) sets << QLatin1Char('"') + s + QStringLiteral("\" = ?");
        q.prepare(QStringLiteral("UPDATE C_Druckbilder SET %1 WHERE id = ?").arg(sets.join(QStringLiteral(", "))));
    }
    // Has to follow kSpalten entry by entry. Nothing checks this: two swapped numbers would be
    // stored in each other's columns without an error. Switches are stored as 1 or 0, which
    // Load_Druckbild reads back as not 0.
    const QVariantList werte = {
        Druckbildname,
        Druckbildname_en,
        Is_Predefined ? 1 : 0,
        FontName,
        Fontsize_Name,
        Fontsize_Achsen,
        Fontsize_Daten,
        Fontsize_Zeichen,
        Fontsize_Haeuser,
        Fontsize_Tabelle,
        Fontsize_Gradzahl,
        Fontname_Gradzahl,
        Kreis_Achsen,
        Kreis_aussen,
        Kreis_aussen_klein,
        Kreis_aussen_skala,
        Kreis_Planeten,
        Kreis_Planeten_zus,
        Kreis_innen,
        Kreis_Haeuser,
        Kreis_X,
        Kreis_Y,
        static_cast<double>(Strich_dick),
        static_cast<double>(Strich_duenn),
        static_cast<double>(Strich_Asp),
        static_cast<double>(Objectsize),
        static_cast<double>(Obj_strich),
        static_cast<double>(Pladata_Y),
        static_cast<double>(Pladata_X),
        Pladata_Y_WID,
        Pladata_X_WID,
        Asptab_X_WID,
        Vert_X_WID,
        Pladata_Ja ? 1 : 0,
        Asptab_Ja ? 1 : 0,
        Vert_Ja ? 1 : 0,
        X0,
        Y0,
        Serie ? 1 : 0,
    };
    for (const QVariant& w : werte) q.addBindValue(w);
    if (Serie) {
        for (const QVariant& w : {QVariant(Schritt_X), QVariant(Schritt_Y), QVariant(Anzahl_X), QVariant(Anzahl_Y),
                                  QVariant(Querformat ? 1 : 0)})
            q.addBindValue(w);
    }
    // Bound last, because the mark in the WHERE clause follows those of the SET list.
    if (!Insert) q.addBindValue(static_cast<qint64>(id));
    if (!q.exec()) {
        MsgBox(QStringLiteral("Fehler beim Speichern des Druckbildes: ") + morvalen::db::Meldung(q.lastError()), titel);
        return false;
    }
    // The new id is taken from the query that inserted the row, but it reaches the member only
    // after the commit. A failed commit therefore leaves the old id in place.
    const long neu = Insert ? static_cast<long>(q.lastInsertId().toLongLong()) : 0;
    if (tx.ok() && !tx.commit()) {
        MsgBox(QStringLiteral("Fehler beim Speichern des Druckbildes: ") + morvalen::db::Meldung(db.lastError()),
               titel);
        return false;
    }
    if (Insert) id = static_cast<int32_t>(neu);
    // A new or renamed layout shows in every list at once.
    Load_Druckbild_Namen();
    return true;
}

void clCDruckbilder::Load_Druckbild_Namen() {
    einzel_.clear();
    serie_.clear();
    namenLoaded_ = false;
    QSqlQuery q(horoskopDb());
    q.setForwardOnly(true);
    // After a failed query both lists are empty and namenLoaded_ is false, so the next use tries
    // again.
    if (!q.exec(QStringLiteral("SELECT id, Name, Name_en, Serie FROM C_Druckbilder ORDER BY id"))) return;
    std::vector<Cell> einzel, serie;
    while (q.next()) {
        Cell c{asText(q.value(1)), asText(q.value(2)), static_cast<long>(q.value(0).toLongLong())};
        // An empty Serie counts as a single-chart layout.
        (asBool(q.value(3)) ? serie : einzel).push_back(c);
    }
    // Both lists are padded with blank cells to the same length: three single-chart and two series
    // layouts give five cells in each. Loops over a list have to expect such cells at its end.
    const size_t rows = einzel.size() + serie.size();
    einzel.resize(rows);
    serie.resize(rows);
    einzel_ = std::move(einzel);
    serie_ = std::move(serie);
    namenLoaded_ = true;
}

void clCDruckbilder::ensureNamen() {
    if (!namenLoaded_) Load_Druckbild_Namen();
}

long clCDruckbilder::ID_first(bool Serie) {
    ensureNamen();
    // Both lists share this one position, so a walk through one must end before a walk through the
    // other begins.
    iter_ = 0;
    const auto& col = column(Serie);
    return col.empty() ? 0 : col.front().id;
}

long clCDruckbilder::ID_next(bool Serie) {
    ensureNamen();
    const auto& col = column(Serie);
    // The position stops at the length of the list, so further calls after the end keep answering
    // 0. Start with ID_first, since this steps on before it reads: with ids 3 and 8, ID_first
    // gives 3 and the first call here gives 8.
    if (iter_ < static_cast<int>(col.size())) ++iter_;
    return iter_ < static_cast<int>(col.size()) ? col[static_cast<size_t>(iter_)].id : 0;
}

// The parameters hide the members id and Serie, so the loaded layout plays no part. An id that
// stands in the other list is not found.
QString clCDruckbilder::Name(long id, bool Serie) {
    ensureNamen();
    if (id == 0) return QString();
    for (const Cell& c : column(Serie)) {
        if (c.id == id) return Sprachindex() == 2 ? c.Name_en : c.Name;
    }
    return QString();
}

void clCDruckbilder::Fill_Combo(morvalen::platform::ComboTarget& combo, long Art) {
    ensureNamen();
    long auswahl = 0;
    if (Config_Horoskopart.Find_ID(Art) != 0) auswahl = Config_Horoskopart.Druckbild();
    // Cleared even when no names could be loaded, in which case the combo ends up empty.
    combo.clear();
    const bool englisch = Sprachindex() == 2;
    for (const Cell& c : einzel_) {
        // Passes over the padding cells. The German name decides this in either language.
        if (c.Name.isEmpty()) continue;
        combo.addItem(englisch ? c.Name_en : c.Name, c.id);
        if (auswahl != 0 && c.id == auswahl) combo.setCurrentIndex(combo.count() - 1);
    }
}

int clCDruckbilder::SearchDruckbild_Name(const QString& Name) {
    ensureNamen();
    int gefunden = 0;
    for (const Cell& c : einzel_) {
        // Compares the German name only, whatever the current language, and looks at single-chart
        // layouts alone. The loop runs to the end, so among equal names the one with the highest
        // id wins.
        if (c.id != 0 && c.Name == Name) gefunden = static_cast<int>(c.id);
    }
    return gefunden;
}
