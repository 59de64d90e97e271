// Loading a stored chart: its Person row, its place and time zone, its reference charts (each
// loaded the same way), the positions of its points, its cusps, its aspect layers and its
// distribution. The stored values are taken as they are; the current chart is computed again
// when rows are missing or the common setting asks for it.
//
// A load that fails leaves id 0, so no caller opens a half-loaded chart. The reference links
// are followed with a guard: a link back to a chart that is being loaded, or a chain deeper
// than kMaxReferenzTiefe generations, ends with a message instead of endless recursion.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <string>
#include <vector>

#include "astro/CoordText.h"
#include "config/DateTime.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "dbcore/DBService2_Orte.h"
#include "dbcore/DBService2_OrteFilter.h"
#include "dbcore/Db.h"
#include "dbcore/HoroskopTabellen.h"
#include "horoscope/HoroskopStore.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"

using morvalen::db::execBound;
using morvalen::db::horoskopDb;
using morvalen::db::zahl;
using morvalen::platform::MsgBox;

namespace {

// The ids of the charts being loaded, outermost first (loading runs on one thread).
std::vector<long>& ladeKette() {
    static std::vector<long> kette;
    return kette;
}

// Keeps newID in the chain while its load runs, whichever way the load ends.
class KettenGlied {
public:
    explicit KettenGlied(long id) { ladeKette().push_back(id); }
    ~KettenGlied() { ladeKette().pop_back(); }
    KettenGlied(const KettenGlied&) = delete;
    KettenGlied& operator=(const KettenGlied&) = delete;
};

bool englisch() { return Config_Parameter.PSingle(Par_Sprache) == 2.0f; }

}  // namespace

void clHoroskop::Zeitzone_uebernehmen(const Ort_Daten& od) {
    if (alt_Zeitzone_ != 0) {
        zeitzone_ = static_cast<float>((alt_Zeitzone_ - 100000) / 3600.0);
        zeitzone_Kurzname_ = QStringLiteral("Zeitdifferenz: ") +
                             DateTime::Convert_Zeitdifferenz_to_String(static_cast<int32_t>(alt_Zeitzone_));
    } else {
        zeitzone_ = od.Zeitzone;
        zeitzone_Kurzname_ = od.Zeitzone_Kurzname;
    }
}

int clHoroskop::Load_Horoskop(long newID) {
    // A detail level only changes what is shown; the chart is computed, stored and loaded as it is.
    Detail_Normalzustand();
    KettenGlied glied(newID);
    const QSqlDatabase db = horoskopDb();

    // 1. Whether the current chart is to be computed again in any case.
    bool neuRechnen = Config_Parameter.PSingle(Par_Immer_neu_berechnen) != 0;

    // 2. The chart's row.
    QSqlQuery person =
        execBound(db,
                  QStringLiteral("SELECT \"Typ_ID\", \"Name\", \"Tag\", \"Monat\", \"Jahr\", \"zeit\", "
                                 "\"Sommerzeit\", \"Ort_ID\", \"Ort_Name\", \"Ort_Land\", \"Ordner_ID\", "
                                 "\"Alt_Zeitzone\" FROM \"Person\" WHERE \"id\" = ?"),
                  {zahl(newID)});
    if (!person.next()) {
        MsgBox(QStringLiteral("Horoskop nicht gefunden ID = ") + QString::number(newID),
               QStringLiteral("DB-Fehler in clHoroskop"));
        id_ = 0;
        return 0;
    }

    // 3. Its kind.
    typ_ID_ = static_cast<long>(person.value(0).toLongLong());
    if (Config_Horoskopart.Find_ID(typ_ID_) == 0) {
        MsgBox(QStringLiteral("Horoskopart nicht gefunden; Typ=") + QString::number(typ_ID_),
               QStringLiteral("Fehler bei clHoroskop.Load_Horoskop"));
        id_ = 0;
        return 0;
    }
    const QString kurz = Config_Horoskopart.Name_kurz();
    const bool syn = kurz == QLatin1String("SYN");

    // 4. Birth data.
    id_ = newID;
    name_ = person.value(1).toString();
    tag_ = person.value(2).toInt();
    monat_ = person.value(3).toInt();
    jahr_ = person.value(4).toInt();
    zeit_ = morvalen::horoscope::Zeit_lesen(person.value(5));
    sommerzeit_ = person.value(6).toInt();
    ort_ID_ = static_cast<long>(person.value(7).toLongLong());
    ort_ = person.value(8).toString();
    land_ = person.value(9).toString();
    ordner_ID_ = static_cast<long>(person.value(10).toLongLong());
    alt_Zeitzone_ = person.value(11).isNull() ? 0 : static_cast<long>(person.value(11).toLongLong());
    person.finish();

    // 5. Place and time zone.
    if (kurz == QLatin1String("COM")) {
        const qsizetype trenner = ort_.indexOf(QLatin1Char(';'));
        if (trenner < 0) {
            MsgBox(QStringLiteral("Fehler beim ermitteln der Koordinaten für Combin. Ort=") + ort_ +
                       QStringLiteral(", Land=") + land_,
                   QStringLiteral("clHoroskop.Load_Horoskop"));
            laenge_ = 0.0001f;
            breite_ = 0.0001f;
            zeitzone_ = 0;
            id_ = 0;
            return 0;
        }
        MVMOD2::Convert_String_kurz_to_Breite(ort_.left(trenner).toStdString(), breite_);
        COMMON::Convert_String_kurz_to_Laenge(ort_.mid(trenner + 1).toStdString(), laenge_);
        alt_Zeitzone_ = 0;
        zeitzone_ = 0;
        zeitzone_Kurzname_ = QStringLiteral("GMT");
    } else if (kurz != QLatin1String("DIR") && kurz != QLatin1String("PRO") && !syn && kurz != QLatin1String("KST")) {
        Ort_Daten od;
        od.Ort_ID = static_cast<qint32>(ort_ID_);
        qint16 gefunden = DBService2::Load_Ort(od);
        if (gefunden == 0) {
            od = Ort_Daten{};
            od.Ort = DBService2::alsMuster(ort_);
            od.Land = DBService2::alsMuster(land_);
            gefunden = DBService2::Find_Ort(od);
        }
        if (gefunden == 0) {
            MsgBox(QStringLiteral("Ort nicht gefunden: ") + ort_ + QStringLiteral("; ") + land_,
                   QStringLiteral("DB-Fehler in clHoroskop"));
            id_ = 0;
            return 0;
        }
        laenge_ = od.Laenge;
        breite_ = od.Breite;
        Zeitzone_uebernehmen(od);
        // A stored solar return holds its date and time in UT.
        if (kurz == QLatin1String("SOL")) {
            zeitzone_ = 0;
            zeitzone_Kurzname_ = QStringLiteral("GMT");
            alt_Zeitzone_ = 0;
        }
    }

    // 6. References, each loaded the same way, in the order their links were added.
    std::vector<long> ziele;
    {
        QSqlQuery refs = execBound(
            db, QStringLiteral("SELECT \"Person_to\" FROM \"Person_Ref\" WHERE \"Person_from\" = ? ORDER BY \"id\""),
            {zahl(newID)});
        while (refs.next()) ziele.push_back(static_cast<long>(refs.value(0).toLongLong()));
    }
    referenz_.clear();
    hatReferenzListe_ = true;
    if (ziele.empty()) {
        referenz_.push_back(std::make_unique<clHoroskop>());
        referenz_.back()->id(-1);
    }
    for (long ziel : ziele) {
        auto ref = std::make_unique<clHoroskop>();
        const std::vector<long>& kette = ladeKette();
        const bool kreis = std::find(kette.begin(), kette.end(), ziel) != kette.end();
        // The chain holds this chart and the generations above it.
        if (kreis || static_cast<int>(kette.size()) > morvalen::horoscope::kMaxReferenzTiefe) {
            MsgBox((englisch() ? QStringLiteral("The reference horoscopes form a cycle or a chain of more than %1 "
                                                "generations; reference not loaded. ID = ")
                               : QStringLiteral("Die Referenz-Horoskope bilden einen Kreis oder eine Kette von mehr "
                                                "als %1 Generationen; Referenz nicht geladen. ID = "))
                           .arg(morvalen::horoscope::kMaxReferenzTiefe) +
                       QString::number(ziel),
                   QStringLiteral("DB-Fehler in clHoroskop"));
            ref->id(0);
        } else {
            ref->Load_Horoskop(ziel);
        }
        referenz_.push_back(std::move(ref));
    }

    // 7. The chart's own kind again: the references made theirs current.
    Config_Horoskopart.Find_ID(typ_ID_);

    bool weiter = true;
    // 8. Points and houses.
    if (syn) {
        haeusersystem_ID_ = 0;
        haeuser_[0] = -1;
    } else {
        ensurePlaneten();
        QSqlQuery punkte = execBound(
            db, QStringLiteral("SELECT \"id\", \"Länge\", \"Speed\" FROM \"vPlanet_Person\" WHERE \"Person_ID\" = ?"),
            {zahl(newID)});
        bool zeilen = false;
        while (punkte.next()) {
            if (!zeilen) {
                for (Punkt& p : planeten_) p.aktiv = false;
                zeilen = true;
            }
            const int pID = punkte.value(0).toInt();
            if (pID < 1 || pID > static_cast<int>(planeten_.size())) continue;  // no such point
            Punkt& p = planeten_[static_cast<size_t>(pID - 1)];
            p.aktiv = Config_Horoskopart.Planet_aktiv(pID);
            p.Laenge = punkte.value(1).toDouble();
            p.Speed = punkte.value(2).toDouble();
        }
        if (!zeilen) {
            neuRechnen = true;
            weiter = false;
        } else {
            QSqlQuery haus =
                execBound(db,
                          QStringLiteral("SELECT \"Häusersystem_ID\", \"H_1\", \"H_2\", \"H_3\", \"H_10\", "
                                         "\"H_11\", \"H_12\" FROM \"Häuser\" WHERE \"Person_ID\" = ?"),
                          {zahl(newID)});
            if (!haus.next()) {
                haeusersystem_ID_ = 0;
                haeuser_[0] = -1;
            } else {
                morvalen::horoscope::Gespeicherte_Haeuser g;
                g.System_ID = static_cast<long>(haus.value(0).toLongLong());
                for (int c = 0; c < 6; ++c) g.H[c] = haus.value(c + 1).toDouble();
                haeusersystem_ID_ = g.System_ID;
                for (int n = 1; n <= 12; ++n) {
                    int k = n;
                    haeuser_[static_cast<size_t>(n - 1)] = g.Haus_Laenge(k);
                }
                const double h1 = g.H[0], h10 = g.H[3];
                const int ac = Config_Planeten.Find_Name_kurz(QStringLiteral("AC"));
                const int mc = Config_Planeten.Find_Name_kurz(QStringLiteral("MC"));
                for (const auto& [pID, laenge] : {std::pair{ac, h1}, std::pair{mc, h10}}) {
                    if (pID < 1 || pID > static_cast<int>(planeten_.size())) continue;
                    Punkt& p = planeten_[static_cast<size_t>(pID - 1)];
                    if (h1 >= 0) {
                        p.Laenge = laenge;
                        p.aktiv = true;
                    } else {
                        p.aktiv = false;
                    }
                }
            }
        }
    }

    // 9. Aspects.
    if (weiter) {
        QSqlQuery asp = execBound(db,
                                  QStringLiteral("SELECT \"RefNo\", \"Planet1_ID\", \"Planet2_ID\", \"Aspekt_ID\", "
                                                 "\"Orbis\", \"Applikativ\" FROM \"Aspekt\" WHERE \"Person_ID\" = ?"),
                                  {zahl(newID)});
        bool zeilen = false;
        while (asp.next()) {
            if (!zeilen) {
                Asp_Clear();
                zeilen = true;
            }
            const int refNo = asp.value(0).isNull() ? 0 : asp.value(0).toInt();
            const int p1 = asp.value(1).toInt();
            const int p2 = asp.value(2).toInt();
            // Rows outside the points and layers of a chart are left out without a message.
            if (refNo < 0 || refNo > 3 || p1 < 1 || p1 > aspekteN_ || p2 < 1 || p2 > aspekteN_) continue;
            addAspekt(refNo, p1, p2, static_cast<long>(asp.value(3).toLongLong()),
                      static_cast<float>(asp.value(4).toDouble() / 10.0), asp.value(5).toInt() != 0,
                      "Fehler in clHoroskop.Load_Horoskop");
        }
        if (!zeilen) {
            neuRechnen = true;
            weiter = false;
        }
    }

    // 10. Distribution.
    if (weiter && !syn) {
        QSqlQuery vert = execBound(db,
                                   QStringLiteral("SELECT \"Verteilung_Typ_ID\", \"Feuer\", \"Erde\", \"Luft\", "
                                                  "\"Wasser\", \"Kardinal\", \"Fix\", \"Veränderlich\", \"Yang\", "
                                                  "\"Yin\", \"Quadrant_1\", \"Quadrant_2\", \"Quadrant_3\", "
                                                  "\"Quadrant_4\" FROM \"Verteilung\" WHERE \"Person_ID\" = ?"),
                                   {zahl(newID)});
        bool zeilen = false;
        while (vert.next()) {
            zeilen = true;
            if (vert.value(0).toInt() == 1) {
                for (int g = 0; g < 13; ++g) gewZeichen_[static_cast<size_t>(g)] = vert.value(g + 1).toFloat();
            } else {
                for (int g = 0; g < 9; ++g) gewHaus_[static_cast<size_t>(g)] = vert.value(g + 1).toFloat();
            }
        }
        if (!zeilen) neuRechnen = true;
    }

    // 11. The current chart is computed again (and stored) when asked or incomplete; a chart
    // loaded as a reference never is.
    if (neuRechnen && id_ == Horoskop_akt.id() && ladeKette().size() == 1) Rechne_Horoskop(true);
    return 1;
}
