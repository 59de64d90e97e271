/*
 * Holds one set of point weights in memory, lets callers read and change it, and stores it as the
 * user's set. Readers and writers reach a weight through slot(), which loads the user's set on
 * first use. Load_Gewichtung replaces the whole memory state, so Standard and Reload discard
 * changes not yet stored. Changes reach the database only through Write_Gewichtung, which also
 * saves a factory set loaded by Standard as the user's own.
 */
#include "config/clCGewichtung.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "dbcore/Db.h"
#include "platform/Messages.h"
#include "platform/plain/BasicText.h"

clCGewichtung Config_Gewichtung;

namespace {

using morvalen::platform::MsgBox;

// Point ids are 1-16; a stray row or call with an absurd id must not make the table huge.
constexpr int kMaxPunkt = 99;

QSqlDatabase horoskopDb() { return morvalen::db::handle(morvalen::db::DB_Horoskop); }

// One row of the view; the flag ZuH belongs to the whole set but comes with each row.
struct Zeile {
    int Planet_ID;
    int16_t Zeichen;
    int16_t Haus;
    bool ZuH;
};

std::vector<Zeile> readSet(int standard) {
    std::vector<Zeile> rows;
    QSqlQuery q(horoskopDb());
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT Planet_ID, Gewichtung_Zeichen, Gewichtung_Haus, Planet_im_haus "
                       "FROM vGewichtung_Planeten WHERE Standard = ? ORDER BY Planet_ID"));
    q.addBindValue(standard);
    // A failed query looks the same to the caller as a set without rows.
    if (!q.exec()) return rows;
    while (q.next()) {
        rows.push_back({static_cast<int>(q.value(0).toLongLong()), morvalen::basic::CInt(q.value(1).toDouble()),
                        morvalen::basic::CInt(q.value(2).toDouble()), q.value(3).toDouble() != 0});
    }
    return rows;
}

}  // namespace

void clCGewichtung::Unload() { *this = clCGewichtung(); }

void clCGewichtung::Load_Gewichtung(int standard) {
    std::vector<Zeile> rows = readSet(standard);
    if (rows.empty()) {
        MsgBox(QStringLiteral("Kein Eintrag in vGewichtung_Planeten"), QStringLiteral("clCGewichtung.Load_Gewichtung"));
        // The user's set falls back to the factory set once; an empty factory set ends the load.
        if (standard == 0) rows = readSet(1);
    }
    // Starting again from the unused index 0 drops the old weights, so points the new set leaves
    // out read 0.
    gewichte_.assign(1, Gewicht{});
    // Taken from the first row, even if that row's point id is skipped below.
    Planeten_ZuH = rows.empty() ? false : rows.front().ZuH;
    for (const Zeile& z : rows) {
        if (z.Planet_ID < 1 || z.Planet_ID > kMaxPunkt) continue;
        // Grows to the id, not by one: after point 1, a row for point 16 makes the size 17 and
        // leaves 2 to 15 at zero weights.
        if (static_cast<size_t>(z.Planet_ID) >= gewichte_.size())
            gewichte_.resize(static_cast<size_t>(z.Planet_ID) + 1);
        gewichte_[static_cast<size_t>(z.Planet_ID)] = {z.Zeichen, z.Haus};
    }
    // Marked loaded even when both sets are empty, so that the readers of a distribution (32
    // reads) do not repeat the message; Reload or Standard try again.
    loaded_ = true;
}

bool clCGewichtung::ensureLoaded() {
    if (!loaded_) Load_Gewichtung(0);
    return loaded_;
}

void clCGewichtung::Standard() { Load_Gewichtung(1); }
void clCGewichtung::Reload() { Load_Gewichtung(0); }

// Gives the cell of point Pl, or null when there is none. Only writers pass grow, so reading an
// unknown point does not lengthen the table. The pointer must be used at once, because a later
// resize or load can invalidate it.
clCGewichtung::Gewicht* clCGewichtung::slot(int Pl, bool grow) {
    // Needed for writers too: a value set before the first load would be overwritten when a later
    // read triggered that load.
    ensureLoaded();
    if (Pl < 1) return nullptr;
    if (static_cast<size_t>(Pl) >= gewichte_.size()) {
        if (!grow || Pl > kMaxPunkt) return nullptr;
        gewichte_.resize(static_cast<size_t>(Pl) + 1);
    }
    return &gewichte_[static_cast<size_t>(Pl)];
}

int16_t clCGewichtung::Planet_Zeichen(int Pl) {
    const Gewicht* g = slot(Pl, false);
    return g ? g->Zeichen : 0;
}

void clCGewichtung::Planet_Zeichen(int Pl, int16_t Wert) {
    // A point below 1, or above 99 and outside the table, is ignored without a message.
    if (Gewicht* g = slot(Pl, true)) g->Zeichen = Wert;
}

int16_t clCGewichtung::Planet_Haus(int Pl) {
    const Gewicht* g = slot(Pl, false);
    return g ? g->Haus : 0;
}

void clCGewichtung::Planet_Haus(int Pl, int16_t Wert) {
    if (Gewicht* g = slot(Pl, true)) g->Haus = Wert;
}

bool clCGewichtung::Write_Gewichtung() {
    const QString titel = QStringLiteral("clCGewichtung.Write_Gewichtung");
    if (Schaden_melden(titel)) return false;
    // Writing an unread set would replace the stored weights with nothing.
    ensureLoaded();
    QSqlDatabase db = horoskopDb();
    qint64 setId = 0;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT id FROM C_Gewichtung_Def WHERE Standard = 0 ORDER BY id")) || !q.next()) {
            MsgBox(QStringLiteral("Keinen Eintrag für Gewichtung: select * from C_Gewichtung_Def where Standard = 0"),
                   titel);
            return false;
        }
        // With several user sets, the one with the lowest id is written. The braces end this
        // SELECT before the transaction starts.
        setId = q.value(0).toLongLong();
    }

    morvalen::db::Transaction tx(db);
    // Collects the first error text; while it is empty the next step runs, so one failure skips
    // everything after it.
    QString fehler;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE C_Gewichtung_Def SET Planet_im_haus = ? WHERE id = ?"));
    q.addBindValue(Planeten_ZuH ? 1 : 0);
    q.addBindValue(setId);
    if (!q.exec()) fehler = morvalen::db::Meldung(q.lastError());
    if (fehler.isEmpty()) {
        // The old rows go first so that the inserts do not add a second weight for the same point.
        // Sharing a transaction with the inserts lets a rollback bring them back.
        q.prepare(QStringLiteral("DELETE FROM C_Gewichtung_Planet WHERE Gewichtung_Id = ?"));
        q.addBindValue(setId);
        if (!q.exec()) fehler = morvalen::db::Meldung(q.lastError());
    }
    if (fehler.isEmpty()) {
        q.prepare(
            QStringLiteral("INSERT INTO C_Gewichtung_Planet (Gewichtung_Id, Planet_ID, Gewichtung_Zeichen, "
                           "Gewichtung_Haus) VALUES (?, ?, ?, ?)"));
        // Every point the points catalogue knows is stored, Luzifer included.
        for (size_t p = 1; p < gewichte_.size() && fehler.isEmpty(); ++p) {
            // Points unknown to the catalogue are left out, and the delete above has removed their
            // old rows as well. A weight set for such a point lasts only until the next load.
            if (Config_Planeten.Find_Zeichen(static_cast<int>(p)) != 1) continue;
            q.addBindValue(setId);
            q.addBindValue(static_cast<int>(p));
            q.addBindValue(gewichte_[p].Zeichen);
            q.addBindValue(gewichte_[p].Haus);
            if (!q.exec()) fehler = morvalen::db::Meldung(q.lastError());
        }
    }
    // If fehler is still empty inside this branch, it was the commit that failed, so the text is
    // taken from the connection instead of a query.
    if (!fehler.isEmpty() || (tx.ok() && !tx.commit())) {
        tx.rollback();
        MsgBox(QStringLiteral("Fehler beim Speichern der Gewichtung: ") +
                   (fehler.isEmpty() ? morvalen::db::Meldung(db.lastError()) : fehler),
               titel);
        return false;
    }
    return true;
}
