/*
 * Keeps two things apart: one current layout with its aspect flags, and the list of all layout
 * names. Find_ID or Insert makes a layout current, the setters change it in memory, and Write_Data
 * stores it under aktId_. Default_ID and Fill_Combo load the name list when needed; storing,
 * adding or deleting a layout marks it as stale. aktId_ alone does not prove that a row exists,
 * since bestaetigt_ records that.
 */
#include "config/clCDarstellungen.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "dbcore/Db.h"
#include "platform/Messages.h"

clCDarstellungen Config_Darstellungen;

namespace {

using morvalen::platform::MsgBox;

// A stray row with an absurd aspect id must not make the flag table huge.
constexpr long kMaxAspektId = 9999;

QSqlDatabase horoskopDb() { return morvalen::db::handle(morvalen::db::DB_Horoskop); }

}  // namespace

void clCDarstellungen::Unload() { *this = clCDarstellungen(); }

int clCDarstellungen::Find_ID(long id) {
    // Flags changed in memory but not yet stored survive a repeated call, because nothing is read.
    // bestaetigt_ is needed since aktId_ also keeps an id that was not found.
    if (id == aktId_ && bestaetigt_) return 1;

    QSqlQuery q(horoskopDb());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT Name, Mittelkreis_leer FROM C_Darstellungen_Def WHERE ID = ?"));
    q.addBindValue(static_cast<qint64>(id));
    const bool gefunden = q.exec() && q.next();
    // The id is taken over even without a row, while the name and the circle flag keep their
    // earlier values.
    aktId_ = id;
    if (gefunden) {
        aktName_ = q.value(0).toString();
        mittelkreisLeer_ = q.value(1).toDouble() != 0;
    }

    // Read whether or not the layout row exists, so the flags never remain those of the previous
    // layout. A failed query counts as no aspects.
    QSqlQuery a(horoskopDb());
    a.setForwardOnly(true);
    a.prepare(QStringLiteral(
        "SELECT Aspekt_ID FROM C_Darstellungen_Aspekte_Grafik WHERE Darstellung_ID = ? ORDER BY Aspekt_ID"));
    a.addBindValue(static_cast<qint64>(id));
    std::vector<long> ids;
    if (a.exec()) {
        while (a.next()) {
            long aid = static_cast<long>(a.value(0).toLongLong());
            if (aid >= 1 && aid <= kMaxAspektId) ids.push_back(aid);
        }
    }
    if (ids.empty()) {
        aspekte_.assign(2, false);  // one entry (aspect 1), not drawn
    } else {
        // The query sorts by aspect id, so the last is the highest: ids 1, 3 and 7 give eight
        // entries, with those three set.
        aspekte_.assign(static_cast<size_t>(ids.back()) + 1, false);
        for (long aid : ids) aspekte_[static_cast<size_t>(aid)] = true;
    }
    bestaetigt_ = gefunden;
    return gefunden ? 1 : 0;
}

bool clCDarstellungen::Aspekt_Darstellung_Aktiv(long Aspekt_ID) const {
    if (Aspekt_ID < 1 || static_cast<size_t>(Aspekt_ID) >= aspekte_.size()) return false;
    return aspekte_[static_cast<size_t>(Aspekt_ID)];
}

void clCDarstellungen::Aspekt_Darstellung_Aktiv(long Aspekt_ID, bool Wert) {
    if (Aspekt_ID < 1 || Aspekt_ID > kMaxAspektId) return;
    // Growing keeps the flags already set and fills the gap with false: from two entries, setting
    // aspect 5 gives six, with 2 to 4 off.
    if (static_cast<size_t>(Aspekt_ID) >= aspekte_.size()) aspekte_.resize(static_cast<size_t>(Aspekt_ID) + 1, false);
    aspekte_[static_cast<size_t>(Aspekt_ID)] = Wert;
}

bool clCDarstellungen::Write_Data() {
    const QString titel = QStringLiteral("Morvalen");
    if (Schaden_melden(titel)) return false;
    QSqlDatabase db = horoskopDb();
    {
        QSqlQuery probe(db);
        probe.prepare(QStringLiteral("SELECT ID FROM C_Darstellungen_Def WHERE ID = ?"));
        probe.addBindValue(static_cast<qint64>(aktId_));
        if (!probe.exec() || !probe.next()) {
            // For instance after the layout was deleted: writing its aspect rows would leave
            // orphans behind.
            MsgBox(QStringLiteral("Darstellung nicht gefunden ID=") + QString::number(aktId_), titel);
            return false;
        }
    }
    morvalen::db::Transaction tx(db);
    QString fehler;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE C_Darstellungen_Def SET Name = ?, Mittelkreis_leer = ? WHERE ID = ?"));
    q.addBindValue(aktName_);
    q.addBindValue(mittelkreisLeer_ ? 1 : 0);
    q.addBindValue(static_cast<qint64>(aktId_));
    if (!q.exec()) fehler = morvalen::db::Meldung(q.lastError());
    // An empty fehler means success so far. Each later step checks it, so the first error stops
    // the rest and its text reaches the message.
    if (fehler.isEmpty()) {
        // The old rows go first, so an aspect switched off in memory leaves no row; the loop below
        // then adds a row for each flag that is set.
        q.prepare(QStringLiteral("DELETE FROM C_Darstellungen_Aspekte_Grafik WHERE Darstellung_ID = ?"));
        q.addBindValue(static_cast<qint64>(aktId_));
        if (!q.exec()) fehler = morvalen::db::Meldung(q.lastError());
    }
    if (fehler.isEmpty()) {
        q.prepare(
            QStringLiteral("INSERT INTO C_Darstellungen_Aspekte_Grafik (Darstellung_ID, Aspekt_ID) VALUES (?, ?)"));
        for (size_t aid = 1; aid < aspekte_.size() && fehler.isEmpty(); ++aid) {
            if (!aspekte_[aid]) continue;
            q.addBindValue(static_cast<qint64>(aktId_));
            q.addBindValue(static_cast<qint64>(aid));
            if (!q.exec()) fehler = morvalen::db::Meldung(q.lastError());
        }
    }
    // The commit is tried only when no statement failed. If fehler is still empty in the message,
    // the commit itself failed and the text comes from the connection.
    if (!fehler.isEmpty() || (tx.ok() && !tx.commit())) {
        tx.rollback();
        MsgBox(QStringLiteral("Fehler beim Speichern der Darstellung ID=") + QString::number(aktId_) +
                   QStringLiteral(": ") + (fehler.isEmpty() ? morvalen::db::Meldung(db.lastError()) : fehler),
               titel);
        return false;
    }
    // The name may have changed: lists read it again at their next use.
    namenLoaded_ = false;
    return true;
}

long clCDarstellungen::Insert(const QString& Name) {
    if (Schaden_melden(QStringLiteral("Morvalen"))) return 0;
    QSqlQuery q(horoskopDb());
    q.prepare(QStringLiteral("INSERT INTO C_Darstellungen_Def (Name) VALUES (?)"));
    q.addBindValue(Name);
    if (!q.exec()) {
        MsgBox(QStringLiteral("Fehler beim Anlegen der Darstellung: ") + morvalen::db::Meldung(q.lastError()),
               QStringLiteral("Morvalen"));
        return 0;
    }
    // The flags and the circle setting in memory are not reset. A Write_Data right after this
    // stores them under the new id, which makes the new layout a copy of the one held before.
    aktId_ = static_cast<long>(q.lastInsertId().toLongLong());
    aktName_ = Name;
    bestaetigt_ = true;
    namenLoaded_ = false;
    return aktId_;
}

bool clCDarstellungen::Verwendet(long id) {
    QSqlQuery q(horoskopDb());
    q.prepare(QStringLiteral("SELECT count(*) FROM C_Horoskop_Arten_Def WHERE Darstellung = ?"));
    q.addBindValue(static_cast<qint64>(id));
    // When the kinds cannot be read, the layout counts as used: it is kept.
    return !q.exec() || !q.next() || q.value(0).toLongLong() > 0;
}

bool clCDarstellungen::Loeschen(long id) {
    QSqlDatabase db = horoskopDb();
    morvalen::db::Transaction tx(db);
    QSqlQuery q(db);
    bool gut = true;
    for (const char* sql : {"DELETE FROM C_Darstellungen_Aspekte_Grafik WHERE Darstellung_ID = ?",
                            "DELETE FROM C_Darstellungen_Def WHERE ID = ?"}) {
        q.prepare(QString::fromLatin1(sql));
        q.addBindValue(static_cast<qint64>(id));
        // Once one statement has failed, the next is not run. The aspect rows go before the layout
        // they belong to.
        gut = gut && q.exec();
    }
    if (!gut || !tx.commit()) {
        tx.rollback();
        return false;
    }
    Invalidate();
    return true;
}

// The name and the flags stay in memory, but with bestaetigt_ false the next Find_ID reads the
// database again, whatever the id.
void clCDarstellungen::Invalidate() {
    namenLoaded_ = false;
    aktId_ = 0;
    bestaetigt_ = false;
}

void clCDarstellungen::Load_Namen_arr() {
    namen_.clear();
    namenLoaded_ = false;
    defaultId_ = 0;
    QSqlQuery q(horoskopDb());
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("SELECT ID, Name FROM C_Darstellungen_Def ORDER BY ID"))) {
        while (q.next()) {
            Eintrag e{static_cast<long>(q.value(0).toLongLong()), q.value(1).toString()};
            // Rows come by ascending id, so among several layouts of this name the highest id
            // wins. Without one, defaultId_ stays 0 although the list is loaded.
            if (e.Name == QStringLiteral("Standard")) defaultId_ = e.id;
            namen_.push_back(e);
        }
    }
    // A failed query looks the same as an empty table here; the next use tries to load again.
    if (namen_.empty()) {
        MsgBox(QStringLiteral("Kein Eintrag in C_Darstellungen_Def"),
               QStringLiteral("clCDarstellungen.Load_Namen_arr"));
        return;
    }
    namenLoaded_ = true;
}

long clCDarstellungen::Default_ID() {
    if (!namenLoaded_) Load_Namen_arr();
    return namenLoaded_ ? defaultId_ : 0;
}

void clCDarstellungen::Fill_Combo(morvalen::platform::ComboTarget& combo, long Art) {
    if (!namenLoaded_) Load_Namen_arr();
    if (!namenLoaded_) return;
    combo.clear();
    long auswahl = 0;
    if (Config_Horoskopart.Find_ID(Art) != 0) auswahl = Config_Horoskopart.Darstellung();
    for (const Eintrag& e : namen_) {
        combo.addItem(e.Name, e.id);
        // The item was just appended, so its index is the count less one. A kind naming a layout
        // that is not in the list selects nothing here.
        if (auswahl != 0 && e.id == auswahl) combo.setCurrentIndex(combo.count() - 1);
    }
}
