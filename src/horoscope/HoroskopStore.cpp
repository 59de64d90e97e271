// Saving a chart: its Person row, the positions of its active points, its cusps, its aspect
// layers 0-2, its distribution and its links to its reference charts.
//
// All rows of one chart are replaced inside one savepoint: a failing statement (a full or locked
// database file) rolls the whole save back, the chart stored before stays as it was, and the
// user is told that nothing was saved. A new chart that failed to save keeps id 0, so no caller
// opens it as if it were stored.
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <cmath>

#include "astro/CoordText.h"
#include "astro/Haeuser.h"
#include "astro/MVMOD2.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "dbcore/DBService2_Horoskop.h"
#include "dbcore/Db.h"
#include "dbcore/HoroskopTabellen.h"
#include "dbcore/Notizdatei.h"
#include "horoscope/HoroskopStore.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/Paths.h"

using morvalen::db::DbError;
using morvalen::db::execBound;
using morvalen::db::Hoechste_Nummer;
using morvalen::db::horoskopDb;
using morvalen::db::Savepoint;
using morvalen::db::zahl;
using morvalen::platform::MsgBox;

namespace morvalen::horoscope {

QTime Zeit_lesen(const QVariant& gespeichert) {
    const QString text = gespeichert.toString().trimmed();
    for (const char* format : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"}) {
        const QTime t = QTime::fromString(text, QString::fromLatin1(format));
        if (t.isValid()) return t;
    }
    return QTime(0, 0);
}

int Orbis_Zehntel(float Orbis) { return static_cast<int>(std::floor(static_cast<double>(Orbis) * 10.0 + 0.1)); }

double Gegenspitze(double Spitze) {
    const double g = Spitze + 180.0;
    return g > 360.0 ? g - 360.0 : g;
}

double Gespeicherte_Haeuser::Haus_Laenge(int& Haus) const {
    if (Haus < 1 || Haus > 12) Haus = 1;
    // Cusps 1-3 and 10-12 as stored; 4-9 opposite 10-12 and 1-3.
    static constexpr int kGespeichert[13] = {0, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5};
    const double c = H[kGespeichert[Haus]];
    return Haus >= 4 && Haus <= 9 ? Gegenspitze(c) : c;
}

}  // namespace morvalen::horoscope

void clHoroskop::Write_Aspekte(int RefNo) {
    const QSqlDatabase db = horoskopDb();
    Savepoint sp(db, QStringLiteral("Write_Aspekte"));
    execBound(db, QStringLiteral("DELETE FROM \"Aspekt\" WHERE \"RefNo\" = ? AND \"Person_ID\" = ?"),
              {RefNo, zahl(id_)});
    ensureAspekte();
    QSqlQuery ins(db);
    ins.prepare(
        QStringLiteral("INSERT INTO \"Aspekt\" (\"RefNo\", \"Person_ID\", \"Planet1_ID\", \"Planet2_ID\", "
                       "\"Aspekt_ID\", \"Orbis\", \"Applikativ\") VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (int p1 = 1; p1 <= aspekteN_; ++p1) {
        for (int p2 = 1; p2 <= aspekteN_; ++p2) {
            const Zelle* z = zelle(p1, p2, RefNo, "Fehler in clHoroskop.Write_Aspekte");
            if (!z || !z->aktiv) continue;
            ins.addBindValue(RefNo);
            ins.addBindValue(zahl(id_));
            ins.addBindValue(p1);
            ins.addBindValue(p2);
            ins.addBindValue(zahl(z->Aspekt_ID));
            ins.addBindValue(morvalen::horoscope::Orbis_Zehntel(z->Orbis));
            ins.addBindValue(z->Applikativ ? 1 : 0);
            if (!ins.exec()) throw DbError(QStringLiteral("Aspekt: ") + morvalen::db::Meldung(ins.lastError()));
        }
    }
    sp.release();
}

void clHoroskop::Meldung_Datei_beschaedigt(bool nurGerechnet) {
    const QString datei = morvalen::db::handle(morvalen::db::DB_Horoskop).databaseName();
    const bool englisch = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
    // A computed chart the user did not ask to save is kept in the file for the session all the
    // same, and shown from there: "not saved" would read as if it had been computed.
    const QString text =
        nurGerechnet
            ? (englisch ? QStringLiteral("The horoscope cannot be computed while the horoscope database %1 is "
                                         "damaged: Morvalen keeps every horoscope it shows in this file, one that is "
                                         "not to be saved too. Repair the file first, with \"File > Repair "
                                         "database\"; until then Morvalen writes nothing to it.")
                        : QStringLiteral("Das Horoskop kann nicht berechnet werden, solange die Horoskop-Datenbank %1 "
                                         "beschädigt ist: Morvalen legt jedes Horoskop, das es zeigt, in dieser Datei "
                                         "ab, auch eines, das nicht gespeichert werden soll. Reparieren Sie die Datei "
                                         "zuerst, mit „Datei > Datenbank reparieren“; bis dahin schreibt Morvalen "
                                         "nichts in sie."))
            : (englisch
                   ? QStringLiteral("The horoscope was not saved: the horoscope database %1 is damaged and must be "
                                    "repaired first, with \"File > Repair database\". Until then Morvalen writes "
                                    "nothing to this file.")
                   : QStringLiteral("Das Horoskop wurde nicht gespeichert: die Horoskop-Datenbank %1 ist "
                                    "beschädigt und muss zuerst repariert werden, mit „Datei > Datenbank "
                                    "reparieren“. Bis dahin schreibt Morvalen nichts in diese Datei."));
    MsgBox(text.arg(datei), morvalen::platform::vbCritical, QStringLiteral("Morvalen"));
}

int clHoroskop::Write_Horoskop(bool beimRechnen) {
    // A detail level only changes what is shown; the chart is computed, stored and loaded as it is.
    Detail_Normalzustand();
    // The kind first: without it nothing is stored, not even the Person row.
    if (Config_Horoskopart.Find_ID(typ_ID_) == 0) {
        MsgBox(QStringLiteral("Horoskopart nicht gefunden; Typ=") + QString::number(typ_ID_),
               QStringLiteral("Fehler bei clHoroskop.Write_Horoskop"));
        return 0;
    }
    const QString kurz = Config_Horoskopart.Name_kurz();
    const bool syn = kurz == QLatin1String("SYN");

    // What the object itself takes over from the saving.
    if (kurz == QLatin1String("COM")) {
        ort_ = QString::fromStdString(MVMOD2::Convert_Breite_to_String_kurz(breite_)) + QLatin1Char(';') +
               QString::fromStdString(MVMOD2::Convert_Laenge_to_String_kurz(laenge_));
        land_ = QStringLiteral(" ");
        ort_ID_ = 0;
    } else if (syn) {
        ort_ = QStringLiteral(" ");
        land_ = QStringLiteral(" ");
        ort_ID_ = 0;
    }
    if (ordner_ID_ < 1) ordner_ID_ = 1;
    // A free time shift belongs to the chart it was typed for. The kinds that take their zone from
    // their radix (a solar return, a progression, a direction) or have none (a combin, a
    // composite, a synastry) keep none: a new one of these starts from the chart shown before,
    // whose shift would otherwise be stored with it.
    if (kurz == QLatin1String("SOL") || kurz == QLatin1String("PRO") || kurz == QLatin1String("DIR") ||
        kurz == QLatin1String("COM") || kurz == QLatin1String("KST") || syn)
        alt_Zeitzone_ = 0;

    // A horoscope file found damaged takes no writes until it is repaired (or replaced by a
    // restore): the user learns that, not the engine's refusal of a write, which reads as a
    // matter of file permissions.
    if (morvalen::db::Beschaedigt(morvalen::db::DB_Horoskop)) {
        Meldung_Datei_beschaedigt(beimRechnen && ordner_ID_ == 9999);
        return 0;
    }

    const long altId = id_;
    try {
        const QSqlDatabase db = horoskopDb();
        Savepoint sp(db, QStringLiteral("Write_Horoskop"));

        // The Person row: the stored one when it still exists, else a new one with a number
        // never given out before.
        bool vorhanden = false;
        if (id_ > 0)
            vorhanden = execBound(db, QStringLiteral("SELECT 1 FROM \"Person\" WHERE \"id\" = ?"), {zahl(id_)}).next();
        const QVariantList felder = {zahl(typ_ID_),
                                     name_.isNull() ? QString(QLatin1String("")) : name_,
                                     tag_,
                                     monat_,
                                     jahr_,
                                     zeit_.toString(QStringLiteral("HH:mm:ss")),
                                     sommerzeit_,
                                     zahl(alt_Zeitzone_),
                                     zahl(ort_ID_),
                                     ort_.isNull() ? QString(QLatin1String("")) : ort_,
                                     land_.isNull() ? QString(QLatin1String("")) : land_,
                                     zahl(ordner_ID_)};
        QSqlQuery q(db);
        if (vorhanden) {
            q.prepare(
                QStringLiteral("UPDATE \"Person\" SET \"Typ_ID\" = ?, \"Name\" = ?, \"Tag\" = ?, \"Monat\" = ?, "
                               "\"Jahr\" = ?, \"zeit\" = ?, \"Sommerzeit\" = ?, \"Alt_Zeitzone\" = ?, "
                               "\"Ort_ID\" = ?, \"Ort_Name\" = ?, \"Ort_Land\" = ?, \"Ordner_ID\" = ? "
                               "WHERE \"id\" = ?"));
        } else {
            q.prepare(
                QStringLiteral("INSERT INTO \"Person\" (\"Typ_ID\", \"Name\", \"Tag\", \"Monat\", \"Jahr\", "
                               "\"zeit\", \"Sommerzeit\", \"Alt_Zeitzone\", \"Ort_ID\", \"Ort_Name\", "
                               "\"Ort_Land\", \"Ordner_ID\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        }
        for (const QVariant& v : felder) q.addBindValue(v);
        if (vorhanden) q.addBindValue(zahl(id_));
        if (!q.exec()) throw DbError(QStringLiteral("Person: ") + morvalen::db::Meldung(q.lastError()));
        if (!vorhanden) {
            const QVariant neu = q.lastInsertId();
            if (!neu.isValid()) throw DbError(QStringLiteral("Person: keine neue ID"));
            // Past the limit a backup of the database could not be restored: the save is undone.
            if (neu.toLongLong() > Hoechste_Nummer)
                throw DbError((Config_Parameter.PSingle(Par_Sprache) == 2.0f
                                   ? QStringLiteral("The number %1 lies above the highest number of a horoscope (%2); "
                                                    "no new horoscope can be saved any more.")
                                   : QStringLiteral("Die Nummer %1 liegt über der höchsten Nummer eines Horoskops "
                                                    "(%2); es kann kein neues Horoskop mehr gespeichert werden."))
                                  .arg(neu.toLongLong())
                                  .arg(Hoechste_Nummer));
            id_ = static_cast<long>(neu.toLongLong());
        }
        const QVariant vid = zahl(id_);

        if (!syn) {
            // Positions of the active points, with their house when the chart has houses.
            execBound(db, QStringLiteral("DELETE FROM \"Planet\" WHERE \"Person_ID\" = ?"), {vid});
            QSqlQuery pl(db);
            pl.prepare(
                QStringLiteral("INSERT INTO \"Planet\" (\"Person_ID\", \"Planet_ID\", \"Länge\", \"Speed\", "
                               "\"Haus\") VALUES (?, ?, ?, ?, ?)"));
            for (int p = 1; p <= Max_Planet(); ++p) {
                // The points the chart has: not the AC or MC of a chart without houses, which
                // keep what an earlier chart left there and would come back from the store.
                if (!Hat_Punkt(p)) continue;
                int haus = 0;
                if (haeusersystem_ID_ != 0) MVMOD2::Get_Haus(Planet_Laenge(p), *this, haus);
                pl.addBindValue(vid);
                pl.addBindValue(p);
                pl.addBindValue(Planet_Laenge(p));
                pl.addBindValue(Planet_Speed(p));
                pl.addBindValue(haus);
                if (!pl.exec()) throw DbError(QStringLiteral("Planet: ") + morvalen::db::Meldung(pl.lastError()));
            }

            // Cusps 1-3 and 10-12; the others are their opposites.
            execBound(db, QStringLiteral("DELETE FROM \"Häuser\" WHERE \"Person_ID\" = ?"), {vid});
            if (haeusersystem_ID_ != 0) {
                execBound(
                    db,
                    QStringLiteral("INSERT INTO \"Häuser\" (\"Person_ID\", \"Häusersystem_ID\", \"H_1\", \"H_2\", "
                                   "\"H_3\", \"H_10\", \"H_11\", \"H_12\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {vid, zahl(haeusersystem_ID_), haeuser_[0], haeuser_[1], haeuser_[2], haeuser_[9], haeuser_[10],
                     haeuser_[11]});
            }
            Write_Aspekte(0);
        }

        // Layer 1 belongs to the reference chart in slot 1; without a stored reference there is
        // nothing it could refer to, so rows left from an earlier reference go.
        const clHoroskop* ref1 = Referenz_ohne_Meldung(1);
        if (ref1 && ref1->id() > 0)
            Write_Aspekte(1);
        else
            execBound(db, QStringLiteral("DELETE FROM \"Aspekt\" WHERE \"RefNo\" = 1 AND \"Person_ID\" = ?"), {vid});
        Write_Aspekte(2);

        if (!syn) {
            execBound(db, QStringLiteral("DELETE FROM \"Verteilung\" WHERE \"Person_ID\" = ?"), {vid});
            execBound(
                db,
                QStringLiteral("INSERT INTO \"Verteilung\" (\"Person_ID\", \"Verteilung_Typ_ID\", \"Feuer\", "
                               "\"Erde\", \"Luft\", \"Wasser\", \"Kardinal\", \"Fix\", \"Veränderlich\", \"Yang\", "
                               "\"Yin\", \"Quadrant_1\", \"Quadrant_2\", \"Quadrant_3\", \"Quadrant_4\") "
                               "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {vid, gewZeichen_[0], gewZeichen_[1], gewZeichen_[2], gewZeichen_[3], gewZeichen_[4], gewZeichen_[5],
                 gewZeichen_[6], gewZeichen_[7], gewZeichen_[8], gewZeichen_[9], gewZeichen_[10], gewZeichen_[11],
                 gewZeichen_[12]});
            execBound(
                db,
                QStringLiteral("INSERT INTO \"Verteilung\" (\"Person_ID\", \"Verteilung_Typ_ID\", \"Feuer\", "
                               "\"Erde\", \"Luft\", \"Wasser\", \"Kardinal\", \"Fix\", \"Veränderlich\", \"Yang\", "
                               "\"Yin\") VALUES (?, 2, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {vid, gewHaus_[0], gewHaus_[1], gewHaus_[2], gewHaus_[3], gewHaus_[4], gewHaus_[5], gewHaus_[6],
                 gewHaus_[7], gewHaus_[8]});
        }

        // Links to the reference charts in slot order. A slot whose chart is not stored (the
        // placeholder, or a reference that failed to load) gets no link.
        execBound(db, QStringLiteral("DELETE FROM \"Person_Ref\" WHERE \"Person_from\" = ?"), {vid});
        if (hatReferenzListe_) {
            for (const auto& slot : referenz_) {
                if (!slot || slot->id() <= 0) continue;
                execBound(db,
                          QStringLiteral("INSERT INTO \"Person_Ref\" (\"Person_from\", \"Person_to\", \"Type_ID\") "
                                         "VALUES (?, ?, 1)"),
                          {vid, zahl(slot->id())});
            }
        }
        // A number new to this chart may have been another chart's, whose notes file is still
        // there (a repaired file whose numbering lost its highest chart): the new chart never
        // shows those notes as its own. Where they cannot be set aside (a notes folder that
        // refuses the rename), the chart does not take the number: its save is undone, and the
        // message says why.
        if (id_ != altId) {
            QString grund;
            if (!morvalen::notiz::Fremde_beiseitelegen(morvalen::platform::Paths::notesFolder(), id_, &grund)) {
                const bool en = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
                const QString datei = QDir::toNativeSeparators(morvalen::platform::Paths::notesFolder() +
                                                               DBService2::Notizdateiname(id_));
                throw DbError((en ? QStringLiteral("The notes file %1 of an earlier horoscope with the number %2 "
                                                   "cannot be set aside (%3); the new horoscope would show those "
                                                   "notes as its own.")
                                  : QStringLiteral("Die Notizdatei %1 eines früheren Horoskops mit der Nummer %2 "
                                                   "lässt sich nicht beiseitelegen (%3); das neue Horoskop zeigte "
                                                   "diese Notizen als seine eigenen."))
                                  .arg(datei)
                                  .arg(id_)
                                  .arg(grund));
            }
        }
        sp.release();
    } catch (const DbError& e) {
        id_ = altId;
        // The save met a damaged page: the program's handler of such failures holds the file and
        // offers the repair, as wherever else the damage is met (the save is undone, and a dialog
        // that saved keeps what was typed). The chart is refused in the words of every later save
        // first: the question alone leaves open whether it was saved.
        if (morvalen::db::Meldet_Schaden(e.text())) {
            Config_Horoskopart.Find_ID(typ_ID_);
            Meldung_Datei_beschaedigt(beimRechnen && ordner_ID_ == 9999);
            throw;
        }
        const bool englisch = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
        MsgBox((englisch ? QStringLiteral("The horoscope could not be saved; nothing was changed in the database.\n")
                         : QStringLiteral("Das Horoskop konnte nicht gespeichert werden; die Datenbank blieb "
                                          "unverändert.\n")) +
                   e.text(),
               morvalen::platform::vbCritical, QStringLiteral("Morvalen"));
    }
    // Loading the references may have moved the kind cursor; the saved chart's kind is current.
    Config_Horoskopart.Find_ID(typ_ID_);
    return 0;
}
