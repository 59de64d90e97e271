#include "shell/Befehle_Aktuell.h"

#include <QSqlQuery>
#include <QTime>

#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "dbcore/Db.h"
#include "dbcore/HoroskopTabellen.h"
#include "horoscope/HoroskopStore.h"
#include "horoscope/clHoroskop.h"
#include "shell/Horoskopbefehle.h"
#include "shell/Morvalen_Main.h"
#include "wheel/Grafik.h"
#include "wheel/GrafikHost.h"

namespace morvalen::shell {

namespace {

using wheel::Grafik;

bool Gespeichert_gleich(const clHoroskop& akt) {
    const QSqlDatabase db = db::handle(db::DB_Horoskop);
    QSqlQuery p = db::execBound(db,
                                QStringLiteral("SELECT \"Typ_ID\", \"Name\", \"Tag\", \"Monat\", \"Jahr\", \"zeit\", "
                                               "\"Sommerzeit\", \"Ort_ID\", \"Alt_Zeitzone\" "
                                               "FROM \"Person\" WHERE \"id\" = ?"),
                                {QVariant::fromValue<qlonglong>(akt.id())});
    if (!p.next()) return false;
    const long alt = p.value(8).isNull() ? 0 : static_cast<long>(p.value(8).toLongLong());
    if (p.value(0).toLongLong() != akt.Typ_ID() || p.value(1).toString() != akt.Name() ||
        p.value(2).toInt() != akt.Tag() || p.value(3).toInt() != akt.Monat() || p.value(4).toInt() != akt.Jahr() ||
        horoscope::Zeit_lesen(p.value(5)) != QTime(akt.zeit().hour(), akt.zeit().minute(), akt.zeit().second()) ||
        p.value(6).toInt() != akt.Sommerzeit() || p.value(7).toLongLong() != akt.Ort_ID() || alt != akt.Alt_Zeitzone())
        return false;

    // The houses as stored against those in memory, by the one test of whether a chart has
    // houses: a chart born beyond the polar circles keeps its system with a cusp 1 of -1 in both,
    // while houses hidden in memory leave a stored chart that has them.
    QSqlQuery h = db::execBound(db,
                                QStringLiteral("SELECT \"Häusersystem_ID\", \"H_1\", \"H_2\", \"H_3\", \"H_10\", "
                                               "\"H_11\", \"H_12\" FROM \"Häuser\" WHERE \"Person_ID\" = ?"),
                                {QVariant::fromValue<qlonglong>(akt.id())});
    horoscope::Gespeicherte_Haeuser gespeichert;
    if (h.next()) {
        gespeichert.System_ID = static_cast<long>(h.value(0).toLongLong());
        for (int c = 0; c < 6; ++c) gespeichert.H[c] = h.value(c + 1).toDouble();
    }
    return gespeichert.System_ID == akt.Haeusersystem_ID() && gespeichert.Hat_Haeuser() == akt.Hat_Haeuser();
}

}  // namespace

bool Wie_gespeichert() {
    const clHoroskop& akt = Horoskop_akt;
    if (akt.id() <= 0) return false;
    // A detail level lowers the orbs and may hide the houses of a radix, in memory only.
    if (akt.Orbisfaktor() != 1.0f) return false;

    try {
        return Gespeichert_gleich(akt);
    } catch (const db::DbError&) {
        // What cannot be compared is not written over.
        return false;
    }
}

void Aktuelles_Horoskop(Morvalen_Main& main, bool animiert) {
    const QString code = animiert ? QStringLiteral("AKA") : QStringLiteral("AKT");
    Grafik::Unload();
    const long art = Config_Horoskopart.Find_Short(code);
    if (art == 0) {
        Horoskopart_fehlt(code, animiert ? QStringLiteral("Morvalen_Main.Men_aktuell_ani")
                                         : QStringLiteral("Morvalen_Main.Men_aktuell_ein"));
        return;
    }
    Horoskop_akt.Typ_ID(art);
    // The sky stands over the place of the settings in that place's own zone: a free time offset
    // left from the chart before would shift it.
    Horoskop_akt.Alt_Zeitzone(0);
    Horoskop_akt.Rechne_Horoskop(false);
    Grafik::Show(main.mdiArea());
}

void Neu_Rechnen(Morvalen_Main& main) {
    if (Horoskop_akt.id() <= 0) return;
    const bool speichern = Wie_gespeichert();
    Horoskop_akt.Rechne_Horoskop(speichern);
    if (Grafik* g = Grafik::instance()) {
        wheel::GrafikHost& host = wheel::grafikHost();
        if (host.Daten_Anzeigen) host.Daten_Anzeigen();
        g->Draw_Chart();
    } else {
        // Opening the window fills the data panel and draws the wheel.
        Grafik::Show(main.mdiArea());
    }
    // What only memory holds is drawn but not written: the user learns that the stored chart
    // stays as it was.
    if (!speichern)
        main.Write_Infotext(Config_Parameter.PSingle(Par_Sprache) == 2.0f
                                ? QStringLiteral("Chart recalculated, not saved")
                                : QStringLiteral("Horoskop neu berechnet, nicht gespeichert"));
}

void Installiere_Aktuellbefehle(Morvalen_Main& main) {
    Morvalen_Main* m = &main;
    main.Befehl(QStringLiteral("Men_aktuell_ein"), [m] { Aktuelles_Horoskop(*m, false); });
    const auto animiert = [m] { Aktuelles_Horoskop(*m, true); };
    main.Befehl(QStringLiteral("Men_aktuell_ani"), animiert);
    main.Befehl(QStringLiteral("TB_Com_aktuell_ani"), animiert);
    const auto rechnen = [m] { Neu_Rechnen(*m); };
    main.Befehl(QStringLiteral("Men_Extra_Rechnen"), rechnen);
    main.Befehl(QStringLiteral("TB_Com_Rechnen"), rechnen);
}

}  // namespace morvalen::shell
