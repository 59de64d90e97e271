/*
 * Holds the colours of two schemes, 1 for the screen and 2 for the printer, and moves them between
 * memory and the database. The first access reads both tables; after that the getters and setters
 * work on memory alone. A changed colour reaches the database only through Write_Farbschema, which
 * stores both schemes in one transaction. The aspect colours are sized by the aspect catalogue, so
 * a load here also asks Config_Aspekte for its count.
 */
#include "config/clcFarbschema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

#include "config/clCAspekte.h"
#include "config/clCParameter.h"
#include "dbcore/Db.h"
#include "platform/Messages.h"

clcFarbschema Config_Farbschema;

namespace {

using morvalen::platform::MsgBox;

// A stray row with an absurd aspect id must not make the table huge; real ids stay far below.
constexpr long kMaxAspektId = 9999;

const QString kTitelWrite = QStringLiteral("clcFarbschema.Write_Farbschema");

QSqlDatabase horoskopDb() { return morvalen::db::handle(morvalen::db::DB_Horoskop); }

// NULL reads as 0. A float holds whole numbers exactly up to 16777216, so colour numbers up to
// there are not rounded.
float toColour(const QVariant& v) { return v.isNull() ? 0.0f : static_cast<float>(v.toDouble()); }

}  // namespace

// Colours set since the last Write_Farbschema are lost; clearing loaded_ makes the next access
// read the tables again.
void clcFarbschema::Unload() {
    schemata_ = {};
    loaded_ = false;
}

// Stays false while C_Farbschema yields no row, so each further access tries the read, and shows
// its message, again.
bool clcFarbschema::ensureLoaded() {
    if (!loaded_) Load_Farbschema();
    return loaded_;
}

// Turns scheme number 1 or 2 into array index 0 or 1. Callers test for nullptr before they load,
// so a wrong number costs a message but no database read. They keep the pointer across the load,
// which therefore has to fill schemata_ in place.
clcFarbschema::Schema_t* clcFarbschema::schema(int Schema) {
    if (Schema != 1 && Schema != 2) {
        MsgBox(QStringLiteral("Ungültiges Farbschema: ") + QString::number(Schema),
               QStringLiteral("Fehler in clCFarbschema"));
        return nullptr;
    }
    return &schemata_[Schema - 1];
}

void clcFarbschema::Load_Farbschema() {
    QSqlQuery q(horoskopDb());
    q.setForwardOnly(true);
    bool any = false;
    if (q.exec(QStringLiteral("SELECT id, Name, Schwarzweis, Farbe_Feuer, Farbe_Erde, Farbe_Luft, Farbe_Wasser, "
                              "Farbe_Planeten, Farbe_Planetenzus FROM C_Farbschema ORDER BY id"))) {
        while (q.next()) {
            // Memory is cleared only when the first row has arrived, so a failed or empty read
            // leaves it as it was.
            if (!any) schemata_ = {};
            any = true;
            // Only the screen scheme is recognised by name; every other row is the printer's.
            Schema_t& s = schemata_[q.value(1).toString() == QStringLiteral("Bildschirm") ? 0 : 1];
            long n = Config_Aspekte.Anzahl();
            // Index 0 stays unused so that an aspect id is its own index: 20 aspects make 21
            // elements. The max keeps a negative count from turning into a huge size_t.
            s.Aspekt.assign(static_cast<size_t>(std::max(0L, n)) + 1, 0.0f);
            s.Schwarzweis = q.value(2).toDouble() != 0;
            // The slots are filled by position, from column 3 on, so the order of the Slot values
            // and the order of the colour columns in the SELECT must change together.
            for (int k = 0; k < SlotCount; ++k) s.Farbe[k] = toColour(q.value(3 + k));

            QSqlQuery a(horoskopDb());
            a.setForwardOnly(true);
            a.prepare(QStringLiteral("SELECT Aspekt_ID, Farbe FROM C_Farbschema_Aspekte WHERE Farbschema_ID = ?"));
            a.addBindValue(q.value(0));
            // Without its aspect rows the scheme keeps its basic colours, and its aspect colours
            // stay 0.
            if (!a.exec()) continue;
            while (a.next()) {
                long id = a.value(0).toLongLong();
                if (id < 1 || id > kMaxAspektId) continue;
                // Rows of aspects added after the aspect catalogue was read widen the table.
                if (static_cast<size_t>(id) >= s.Aspekt.size()) s.Aspekt.resize(static_cast<size_t>(id) + 1, 0.0f);
                s.Aspekt[static_cast<size_t>(id)] = toColour(a.value(1));
            }
        }
    }
    if (!any) {
        MsgBox(QStringLiteral("Tabelle C_Farbschema leer"), QStringLiteral("Fehler in clcFarbschema:Load_Farbschema"));
        return;
    }
    loaded_ = true;
}

float clcFarbschema::read(int Schema, Slot slot, bool SWmode) {
    Schema_t* s = schema(Schema);
    if (!s || !ensureLoaded()) return 0;
    // Only both together give 0: the caller asks for black-and-white mode and the scheme is marked
    // for it. With either one false the stored colour is returned.
    if (SWmode && s->Schwarzweis) return 0;
    return s->Farbe[slot];
}

void clcFarbschema::write(int Schema, Slot slot, float Farbe) {
    Schema_t* s = schema(Schema);
    if (!s || !ensureLoaded()) return;
    s->Farbe[slot] = Farbe;
}

// Signs four apart share an element, so 2, 6 and 10 all read Erde.
float clcFarbschema::Farbe_Zeichen(int Schema, int Zeichen, bool SWmode) {
    switch (Zeichen) {
        case 1:
        case 5:
        case 9:
            return read(Schema, Feuer, SWmode);
        case 2:
        case 6:
        case 10:
            return read(Schema, Erde, SWmode);
        case 3:
        case 7:
        case 11:
            return read(Schema, Luft, SWmode);
        default:
            return read(Schema, Wasser, SWmode);  // 4, 8, 12 and any number outside 1-12
    }
}

float clcFarbschema::Farbe_Feuer(int Schema, bool SWmode) { return read(Schema, Feuer, SWmode); }
// The unnamed bool is ignored in this and the other setters: the colour is stored whatever the
// mode, and shows up again once a getter is called without it.
void clcFarbschema::Farbe_Feuer(int Schema, bool, float Farbe) { write(Schema, Feuer, Farbe); }
float clcFarbschema::Farbe_Erde(int Schema, bool SWmode) { return read(Schema, Erde, SWmode); }
void clcFarbschema::Farbe_Erde(int Schema, bool, float Farbe) { write(Schema, Erde, Farbe); }
float clcFarbschema::Farbe_Luft(int Schema, bool SWmode) { return read(Schema, Luft, SWmode); }
void clcFarbschema::Farbe_Luft(int Schema, bool, float Farbe) { write(Schema, Luft, Farbe); }
float clcFarbschema::Farbe_Wasser(int Schema, bool SWmode) { return read(Schema, Wasser, SWmode); }
void clcFarbschema::Farbe_Wasser(int Schema, bool, float Farbe) { write(Schema, Wasser, Farbe); }
float clcFarbschema::Farbe_Planeten(int Schema, bool SWmode) { return read(Schema, Planeten, SWmode); }
void clcFarbschema::Farbe_Planeten(int Schema, bool, float Farbe) { write(Schema, Planeten, Farbe); }
float clcFarbschema::Farbe_Planetenzus(int Schema, bool SWmode) { return read(Schema, Planetenzus, SWmode); }
void clcFarbschema::Farbe_Planetenzus(int Schema, bool, float Farbe) { write(Schema, Planetenzus, Farbe); }

float clcFarbschema::Farbe_Aspekt(int Schema, long Aspekt_ID, bool SWmode) {
    Schema_t* s = schema(Schema);
    if (!s || !ensureLoaded()) return 0;
    if (SWmode && s->Schwarzweis) return 0;
    // An id without a slot reads as 0 and gives no message, unlike a wrong scheme number.
    if (Aspekt_ID < 1 || static_cast<size_t>(Aspekt_ID) >= s->Aspekt.size()) return 0;
    return s->Aspekt[static_cast<size_t>(Aspekt_ID)];
}

void clcFarbschema::Farbe_Aspekt(int Schema, long Aspekt_ID, bool, float Farbe) {
    Schema_t* s = schema(Schema);
    if (!s || !ensureLoaded()) return;
    if (Aspekt_ID < 1 || Aspekt_ID > kMaxAspektId) return;
    // Setting id 30 in a table of 21 elements widens it to 31, with 21 to 29 at 0. The limit
    // checked before keeps it at 10000 elements or fewer.
    if (static_cast<size_t>(Aspekt_ID) >= s->Aspekt.size()) s->Aspekt.resize(static_cast<size_t>(Aspekt_ID) + 1, 0.0f);
    s->Aspekt[static_cast<size_t>(Aspekt_ID)] = Farbe;
}

bool clcFarbschema::Schwarzweis(int Schema) {
    Schema_t* s = schema(Schema);
    if (!s || !ensureLoaded()) return false;
    return s->Schwarzweis;
}

void clcFarbschema::Schwarzweis(int Schema, bool Wert) {
    Schema_t* s = schema(Schema);
    if (!s || !ensureLoaded()) return;
    s->Schwarzweis = Wert;
}

bool clcFarbschema::Write_Farbschema() {
    // Checked first, so that a damaged file is reported once with its reason and no statement is
    // tried on it.
    if (Schaden_melden(kTitelWrite)) return false;
    // Writing an unread catalogue would overwrite the stored colours with zeros.
    if (!ensureLoaded()) return false;
    QSqlDatabase db = horoskopDb();
    morvalen::db::Transaction tx(db);
    QString fehler;
    bool ohneZeile = false;  // a scheme row is missing: nothing is stored
    // A filled fehler also ends this loop, so an error in the first scheme keeps the second from
    // being tried.
    for (int nr = 1; nr <= 2 && fehler.isEmpty(); ++nr) {
        const Schema_t& s = schemata_[nr - 1];
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT id FROM C_Farbschema WHERE Name = ? ORDER BY id"));
        q.addBindValue(nr == 1 ? QStringLiteral("Bildschirm") : QStringLiteral("Drucker"));
        if (!q.exec()) {
            fehler = morvalen::db::Meldung(q.lastError());
            break;
        }
        if (!q.next()) {
            // Neither this scheme nor a later one is written.
            MsgBox(QStringLiteral("Anzahl der gefundenen Records <> 1; Anz=0"), kTitelWrite);
            ohneZeile = true;
            break;
        }
        const qint64 id = q.value(0).toLongLong();
        // Closes the SELECT before the same table is updated.
        q.finish();

        QSqlQuery u(db);
        u.prepare(
            QStringLiteral("UPDATE C_Farbschema SET Schwarzweis = ?, Farbe_Feuer = ?, Farbe_Erde = ?, "
                           "Farbe_Luft = ?, Farbe_Wasser = ?, Farbe_Planeten = ?, Farbe_Planetenzus = ? "
                           "WHERE id = ?"));
        u.addBindValue(s.Schwarzweis ? 1 : 0);
        // Bound by position as in the load: the slot order must match the column order of the
        // UPDATE, between Schwarzweis and the id.
        for (int k = 0; k < SlotCount; ++k) u.addBindValue(static_cast<double>(s.Farbe[k]));
        u.addBindValue(id);
        if (!u.exec()) {
            fehler = morvalen::db::Meldung(u.lastError());
            break;
        }

        QSqlQuery a(db);
        a.prepare(QStringLiteral("SELECT Aspekt_ID FROM C_Farbschema_Aspekte WHERE Farbschema_ID = ?"));
        a.addBindValue(id);
        if (!a.exec()) {
            fehler = morvalen::db::Meldung(a.lastError());
            break;
        }
        // The ids are collected before the first UPDATE, so the table is not changed while it is
        // being read. Only these rows are updated and none is inserted: a colour set for an aspect
        // without a row stays in memory only.
        std::vector<long> ids;
        while (a.next()) ids.push_back(static_cast<long>(a.value(0).toLongLong()));
        a.finish();
        if (ids.empty()) {
            MsgBox(QStringLiteral(
                       "Keine Aspekte gefunden; Sql=select * from C_Farbschema_Aspekte where Farbschema_ID = ") +
                       QString::number(id),
                   kTitelWrite);
            // The scheme's own row is already updated at this point. The message does not count as
            // an error, so the next scheme follows and the result is not affected.
            continue;
        }
        QSqlQuery w(db);
        w.prepare(
            QStringLiteral("UPDATE C_Farbschema_Aspekte SET Farbe = ? WHERE Farbschema_ID = ? AND Aspekt_ID = ?"));
        for (long aid : ids) {
            // A row of an aspect the table has no slot for keeps its stored colour.
            if (aid < 1 || static_cast<size_t>(aid) >= s.Aspekt.size()) continue;
            // The statement is prepared once and bound anew for each aspect, in the order of its
            // placeholders: colour, scheme, aspect.
            w.addBindValue(static_cast<double>(s.Aspekt[static_cast<size_t>(aid)]));
            w.addBindValue(id);
            w.addBindValue(static_cast<qint64>(aid));
            if (!w.exec()) {
                fehler = morvalen::db::Meldung(w.lastError());
                // Leaves only the loop over the aspects; the outer loop then stops on fehler.
                break;
            }
        }
    }
    // A scheme without its row keeps what was written before it, as reported.
    if (fehler.isEmpty() && tx.ok() && !tx.commit()) fehler = morvalen::db::Meldung(db.lastError());
    if (!fehler.isEmpty()) {
        // Takes back the changes to both schemes, even when only the second one failed. Memory
        // keeps the new colours, so the write can be tried again.
        tx.rollback();
        MsgBox(QStringLiteral("Fehler beim Speichern der Farbschemata: ") + fehler, kTitelWrite);
        return false;
    }
    // A missing row sets no fehler and so causes no rollback: with only the Drucker row missing,
    // the result is false although the Bildschirm scheme was written.
    return !ohneZeile;
}
