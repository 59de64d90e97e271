/*
 * Keeps the aspect rows in memory beside the horoscope database and changes both in step. Laden
 * fills the copy and fixes which name column later writes use; Schreiben and Loeschen look a row
 * up in that copy to decide what is allowed. Both then run their statements in one transaction and
 * touch the copy only after the commit, so a failed write leaves it as it was. UpdateGL runs last
 * in each, because the highest id may have moved.
 */
#include "settings/Aspekttabelle.h"

#include <QSqlError>
#include <QSqlQuery>

#include "config/clCParameter.h"
#include "dbcore/Db.h"
#include "platform/Messages.h"
#include "settings/Einstellungen.h"

namespace morvalen::settings {
namespace {

using platform::MsgBox;

QSqlDatabase horoskop() { return db::handle(db::DB_Horoskop); }

// Cuts only what is too long: with a length of 15, a text of 15 characters stays whole and one of
// 18 keeps its first 15.
QString geschnitten(const QString& text, int laenge) { return text.size() > laenge ? text.left(laenge) : text; }

// Runs one statement with its values; the error text on failure, else empty.
QString ausfuehren(QSqlQuery& q, const QString& sql, const QVariantList& werte) {
    q.prepare(sql);
    // Values are bound by position, so their order in the list must match the order of the
    // question marks in the statement.
    for (const QVariant& w : werte) q.addBindValue(w);
    return q.exec() ? QString() : db::Meldung(q.lastError());
}

}  // namespace

bool Ja_Text(const QString& text) {
    // Both words count whatever the language in use, so " yes " and "JA" are true; an empty text
    // is false.
    const QString t = text.trimmed();
    return t.compare(QStringLiteral("Ja"), Qt::CaseInsensitive) == 0 ||
           t.compare(QStringLiteral("Yes"), Qt::CaseInsensitive) == 0;
}

bool Aspekttabelle::Laden(bool englisch) {
    // Remembered for Schreiben, so that a name read from one language column goes back into the
    // same one.
    englisch_ = englisch;
    // Emptied before the query runs: when it fails, the list is empty rather than out of date.
    zeilen_.clear();
    QSqlQuery q(horoskop());
    q.setForwardOnly(true);
    // The column name is put into the text itself, since a placeholder can stand only for a value.
    const QString name = englisch ? QStringLiteral("\"Name_en\"") : QStringLiteral("\"Name\"");
    if (!q.exec(QStringLiteral("SELECT \"ID\", %1, \"Name_kurz\", \"Winkel\", \"Vielfache\", \"Max_Orbis\", \"Char\", "
                               "\"System\" FROM \"C_Aspekte\" ORDER BY \"ID\"")
                    .arg(name)))
        return false;
    while (q.next()) {
        Aspektzeile z;
        z.id = static_cast<long>(q.value(0).toLongLong());
        z.Name = q.value(1).toString();
        z.Name_kurz = q.value(2).toString();
        // Winkel, Max_Orbis and Zeichen stay variants so that a Null in the table is not mistaken
        // for 0 or an empty text.
        z.Winkel = q.value(3);
        z.Vielfache = q.value(4).toInt() != 0;
        z.Max_Orbis = q.value(5);
        z.Zeichen = q.value(6);
        z.System = q.value(7).toInt() != 0;
        zeilen_.push_back(z);
    }
    UpdateGL();
    return true;
}

long Aspekttabelle::UpdateGL() {
    QSqlQuery q(horoskop());
    // An aggregate over an empty table still gives one row, holding Null, so the value is tested
    // as well as the row.
    if (!q.exec(QStringLiteral("SELECT \"Max von ID\" FROM \"vCAspekt_MaxNr\"")) || !q.next() || q.value(0).isNull()) {
        MsgBox(QStringLiteral("Kein Eintrag in vCAspekt_MaxNr"), QStringLiteral("fConf_Aspekte.UpdateGL"));
        return hoechste_;
    }
    hoechste_ = static_cast<long>(q.value(0).toLongLong());
    return hoechste_;
}

// The pointer leads into zeilen_ and is good only until that vector grows or loses a row.
const Aspektzeile* Aspekttabelle::gespeichert(long id) const {
    for (const Aspektzeile& z : zeilen_)
        if (z.id == id) return &z;
    return nullptr;
}

// The rules are applied to z before the write, so after a failure z may already hold cut or
// restored texts; its id changes only on success.
bool Aspekttabelle::Schreiben(Aspektzeile& z) {
    if (Schaden_melden(T(englisch_, "Aspekte", "Aspects"))) return false;
    // An id that is not in the loaded rows counts as new as well and is replaced by the next free
    // one.
    const Aspektzeile* alt = z.id != 0 ? gespeichert(z.id) : nullptr;
    // The standard flag is the stored one; a new row is never standard.
    z.System = alt ? alt->System : false;
    // Vielfache and Max_Orbis are not put back: these two can be changed on a standard aspect too.
    if (z.System) {
        z.Name = alt->Name;
        z.Name_kurz = alt->Name_kurz;
        z.Winkel = alt->Winkel;
        z.Zeichen = alt->Zeichen;
    } else {
        z.Name = geschnitten(z.Name, 15);
        z.Name_kurz = geschnitten(z.Name_kurz, 3);
        // A Null glyph is passed over, as the conversion to text would lose the Null.
        if (!z.Zeichen.isNull()) z.Zeichen = geschnitten(z.Zeichen.toString(), 2);
    }
    const QString nameFeld = englisch_ ? QStringLiteral("\"Name_en\"") : QStringLiteral("\"Name\"");
    QSqlDatabase d = horoskop();
    // Transaction and query share the handle d, so the statements below belong to this
    // transaction.
    db::Transaction tx(d);
    QSqlQuery q(d);
    QString fehler;
    // Worked on as a local copy until the commit. With a highest id of 12 a new aspect becomes 13;
    // a Null maximum reads as 0 and gives 1.
    long id = z.id;
    // An update sets the name of the loaded language only, and leaves the other name and the
    // System flag alone.
    if (alt) {
        fehler = ausfuehren(
            q,
            QStringLiteral("UPDATE \"C_Aspekte\" SET %1 = ?, \"Name_kurz\" = ?, \"Winkel\" = ?, "
                           "\"Vielfache\" = ?, \"Max_Orbis\" = ?, \"Char\" = ? WHERE \"ID\" = ?")
                .arg(nameFeld),
            {z.Name, z.Name_kurz, z.Winkel, z.Vielfache ? 1 : 0, z.Max_Orbis, z.Zeichen, static_cast<qint64>(id)});
    } else {
        // The next free id, taken inside the write so that it is still free when the row goes in.
        if (!q.exec(QStringLiteral("SELECT \"Max von ID\" FROM \"vCAspekt_MaxNr\"")) || !q.next())
            fehler = db::Meldung(q.lastError());
        else
            id = static_cast<long>(q.value(0).toLongLong()) + 1;
        // Ends the SELECT so that no open result is left when the same query object is prepared
        // again.
        q.finish();
        if (fehler.isEmpty())
            fehler = ausfuehren(
                q,
                QStringLiteral("INSERT INTO \"C_Aspekte\" (\"ID\", %1, \"Name_kurz\", \"Winkel\", "
                               "\"Vielfache\", \"Max_Orbis\", \"Char\", \"System\") "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, 0)")
                    .arg(nameFeld),
                {static_cast<qint64>(id), z.Name, z.Name_kurz, z.Winkel, z.Vielfache ? 1 : 0, z.Max_Orbis, z.Zeichen});
        // Each INSERT takes its rows from a SELECT over the chart kinds: five kinds give five
        // inactive rows with an orb of 50 in each table. An earlier error stops the loop before
        // its first statement.
        for (const char* tabelle : {"C_Horoskop_Arten_Aspekte", "C_Horoskop_Arten_Aspekte_Default"}) {
            if (!fehler.isEmpty()) break;
            fehler = ausfuehren(q,
                                QStringLiteral("INSERT INTO \"%1\" (\"Horoskop_Art_ID\", \"Aspekt_ID\", \"Orbis\", "
                                               "\"Aktiv\") SELECT \"id\", ?, 50, 0 FROM \"vCHoroskopart_ID\"")
                                    .arg(QString::fromLatin1(tabelle)),
                                {static_cast<qint64>(id)});
        }
        if (fehler.isEmpty())
            fehler =
                ausfuehren(q,
                           QStringLiteral("INSERT INTO \"C_Farbschema_Aspekte\" (\"Farbschema_ID\", \"Aspekt_ID\", "
                                          "\"Farbe\") SELECT \"Farbschema_ID\", ?, 0 FROM \"vCFarbschema_Aspekt_ID\""),
                           {static_cast<qint64>(id)});
    }
    // A commit that fails is treated like a failed statement and ends in the same rollback and
    // message.
    if (fehler.isEmpty() && !tx.commit()) fehler = db::Meldung(d.lastError());
    if (!fehler.isEmpty()) {
        tx.rollback();
        MsgBox(T(englisch_, "Der Aspekt konnte nicht gespeichert werden; es wurde nichts geändert: ",
                 "The aspect could not be saved; nothing was changed: ") +
                   fehler,
               platform::vbOKOnly | platform::vbExclamation, T(englisch_, "Aspekte", "Aspects"));
        return false;
    }
    z.id = id;
    // The const_cast is allowed because zeilen_ itself is not const in this method. A new row has
    // the highest id, so adding it at the end keeps the id order.
    if (Aspektzeile* s = const_cast<Aspektzeile*>(gespeichert(id)))
        *s = z;
    else
        zeilen_.push_back(z);
    UpdateGL();
    return true;
}

bool Aspekttabelle::Loeschen(long id) {
    if (Schaden_melden(T(englisch_, "Aspekte", "Aspects"))) return false;
    const Aspektzeile* alt = gespeichert(id);
    // An id that is not loaded is refused without a message.
    if (!alt) return false;
    if (alt->System) {
        MsgBox(T(englisch_, "Die Standard-Aspekte können nicht gelöscht werden",
                 "The standard aspects can not be deleted"),
               platform::vbOKOnly, QStringLiteral("Morvalen"));
        return false;
    }
    QSqlDatabase d = horoskop();
    db::Transaction tx(d);
    QSqlQuery q(d);
    QString fehler;
    // The rows that name the aspect go with it: a later aspect may get its id again.
    const char* abhaengig[][2] = {{"C_Horoskop_Arten_Aspekte", "Aspekt_ID"},
                                  {"C_Horoskop_Arten_Aspekte_Default", "Aspekt_ID"},
                                  {"C_Farbschema_Aspekte", "Aspekt_ID"},
                                  {"C_Darstellungen_Aspekte_Grafik", "Aspekt_ID"},
                                  {"C_Aspekte", "ID"}};
    // The order of the list matters: the rows that refer to the aspect go first and the aspect
    // itself last, so no reference outlives it.
    for (const auto& t : abhaengig) {
        fehler = ausfuehren(q,
                            QStringLiteral("DELETE FROM \"%1\" WHERE \"%2\" = ?")
                                .arg(QString::fromLatin1(t[0]), QString::fromLatin1(t[1])),
                            {static_cast<qint64>(id)});
        if (!fehler.isEmpty()) break;
    }
    if (fehler.isEmpty() && !tx.commit()) fehler = db::Meldung(d.lastError());
    if (!fehler.isEmpty()) {
        tx.rollback();
        MsgBox(T(englisch_, "Der Aspekt konnte nicht gelöscht werden; es wurde nichts geändert: ",
                 "The aspect could not be deleted; nothing was changed: ") +
                   fehler,
               platform::vbOKOnly | platform::vbExclamation, T(englisch_, "Aspekte", "Aspects"));
        return false;
    }
    for (auto it = zeilen_.begin(); it != zeilen_.end(); ++it)
        if (it->id == id) {
            zeilen_.erase(it);
            // The loop must end here, since erase makes the iterator invalid; alt may not be used
            // after it either.
            break;
        }
    // Deleting the aspect with the highest id lowers Hoechste_ID, and the next new aspect takes
    // that number again.
    UpdateGL();
    return true;
}

}  // namespace morvalen::settings
