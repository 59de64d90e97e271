// The one entry point that turns a chart's birth data (or its reference charts) into a computed
// chart: place and time zone, Universal Time and Julian date, positions, houses, aspects and
// distribution, each kind by its own steps; storing the chart when asked.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTime>
#include <QVariant>
#include <cmath>

#include "astro/MVMOD1.h"
#include "config/clCHoroskopart.h"
#include "dbcore/DBService2_Orte.h"
#include "dbcore/Db.h"
#include "dbcore/HoroskopTabellen.h"
#include "horoscope/DerivedCharts.h"
#include "horoscope/Mauszeiger.h"
#include "horoscope/Rechnen.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"

using morvalen::horoscope::Mauszeiger;
using morvalen::platform::MsgBox;
namespace hc = morvalen::horoscope;

namespace {

double stunden(const QTime& t) { return t.hour() + t.minute() / 60.0 + t.second() / 3600.0; }

// The hourglass for the time of a computation; the arrow again on every way out.
class Sanduhr {
public:
    Sanduhr() { Mauszeiger(true); }
    ~Sanduhr() { Mauszeiger(false); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

const QString kFehlerIn = QStringLiteral("Fehler in Rechne_Horoskop");

}  // namespace

int clHoroskop::Rechne_Horoskop(bool writeDB) {
    // A detail level only changes what is shown; the chart is computed, stored and loaded as it is.
    Detail_Normalzustand();
    // 1.-2. The ring of moons goes with every computation; the arrays exist from here on.
    eklipsen_ = false;
    ensurePlaneten();
    ensureAspekte();

    // 3. The kind is that of the chart on show, whichever chart is computed.
    const long typ = Horoskop_akt.Typ_ID();
    if (Config_Horoskopart.Find_ID(typ) == 0) {
        MsgBox(QStringLiteral("Horoskopart nicht gefunden; Typ_ID=") + QString::number(typ),
               QStringLiteral("Fehler bei Rechne_Horoskop"));
        return 0;
    }
    const QString kurz = Config_Horoskopart.Name_kurz();
    auto ist = [&kurz](const char* k) { return kurz == QLatin1String(k); };

    // 4. The period charts are computed by their time graphics.
    if (ist("PRZ") || ist("DRZ") || ist("TRZ")) return 0;

    // 5.
    Sanduhr sanduhr;
    bool speichern = writeDB;

    if (ist("SYN")) {
        // 6. A synastry has only the aspects between its two partners.
        COMMON::Rechne_Aspekte(*this);
    } else {
        // 7. The current sky: place and house system from the settings, today and now.
        if (ist("AKT") || ist("AKA")) {
            QSqlQuery q = morvalen::db::execBound(
                morvalen::db::handle(morvalen::db::DB_Horoskop),
                QStringLiteral("SELECT \"Ort_ID\", \"Ort\", \"Land\", \"Sommerzeit\", \"Häusersystem_ID\" "
                               "FROM \"C_Aktuelles_Horoskop\" LIMIT 1"));
            if (!q.next()) {
                MsgBox(QStringLiteral("Kein Eintrag in C_Aktuelles_Horoskop gefunden"),
                       QStringLiteral("Rechne_Horoskop"));
                return 0;
            }
            ort_ID_ = static_cast<long>(q.value(0).toLongLong());
            ort_ = q.value(1).toString();
            land_ = q.value(2).toString();
            sommerzeit_ = q.value(3).toInt();
            haeusersystem_ID_ = static_cast<long>(q.value(4).toLongLong());
            const QDate heute = QDate::currentDate();
            const QTime jetzt = QTime::currentTime();
            jahr_ = heute.year();
            monat_ = heute.month();
            tag_ = heute.day();
            zeit_ = QTime(jetzt.hour(), jetzt.minute(), jetzt.second());
        }

        // The moment a solar return holds, read before the radix's zone replaces its own: it
        // names the solar year to compute, so that a return computed again, or moved by a year,
        // keeps or steps its year even where its date lies in the calendar year next to it.
        const double solarmoment =
            ist("SOL") ? hc::UT_JD(tag_, monat_, jahr_, stunden(zeit_), zeitzone_, sommerzeit_) : 0.0;

        // 8. Place and time zone.
        if (ist("SOL") || ist("DIR") || ist("PRO")) {
            // The radix's place; these kinds keep their own place text (a progression or
            // direction holds its direction word there).
            const clHoroskop* radix = Horoskop_akt.ReferenzHoroskop(1);
            if (!radix) return 0;
            laenge_ = radix->Laenge();
            breite_ = radix->Breite();
            zeitzone_ = radix->Zeitzone();
            zeitzone_Kurzname_ = radix->Zeitzone_Kurzname();
            // A solar return is cast for the place its dialog names (the houses stand there); the
            // radix's place serves a chart that names none. Its zone does not matter: the return is
            // kept in UT.
            if (ist("SOL") && ort_ID_ > 0) {
                Ort_Daten od;
                od.Ort_ID = static_cast<qint32>(ort_ID_);
                if (DBService2::Load_Ort(od) == 1) {
                    land_ = od.Land;
                    laenge_ = od.Laenge;
                    breite_ = od.Breite;
                }
            }
        } else if (!ist("KST") && !ist("COM")) {
            if (ort_ID_ == 0) {
                MsgBox(QStringLiteral("Kein Ort angegeben (ID=0)"), kFehlerIn);
                return 0;
            }
            Ort_Daten od;
            od.Ort_ID = static_cast<qint32>(ort_ID_);
            if (DBService2::Load_Ort(od) == 0) {
                MsgBox(QStringLiteral("Ort nicht gefunden; ID=") + QString::number(ort_ID_), kFehlerIn);
                return 0;
            }
            if (morvalen::db::compareNoCase(ort_, od.Ort) != 0) {
                MsgBox(QStringLiteral("Ortsname stimmt nicht überein; DB=") + od.Ort +
                           QStringLiteral("; Horoskop_akt=") + ort_,
                       kFehlerIn);
                return 0;
            }
            ort_ = od.Ort;
            land_ = od.Land;
            breite_ = od.Breite;
            laenge_ = od.Laenge;
            Zeitzone_uebernehmen(od);
        }

        // 9. Solar return: the moment of the year at which the Sun returns to the radix Sun.
        if (ist("SOL")) {
            const clHoroskop* radix = Referenz_ohne_Meldung(1);
            if (!radix || radix->id() <= 0) return 0;
            QString zeitText;
            COMMON::Datum datum;
            const int solarjahr = hc::Solarjahr(radix->Tag(), radix->Monat(), jahr_, solarmoment);
            if (!COMMON::Rechne_Solardatum(solarjahr, *radix, zeitText, datum)) return 0;
            jahr_ = datum.Jahr;
            monat_ = datum.Monat;
            tag_ = datum.Tag;
            zeit_ = QTime::fromString(zeitText, QStringLiteral("HH:mm:ss"));
            if (!zeit_.isValid()) zeit_ = QTime(0, 0);
            sommerzeit_ = 0;
            zeitzone_ = 0;
            zeitzone_Kurzname_ = QStringLiteral("GMT");
        }

        if (ist("KST")) {
            // 10. The composite's points and houses come from its references alone.
            COMMON::Rechnen_Komposit();
        } else {
            // 11. A combin lives at the mean moment and place of its references.
            if (ist("COM")) COMMON::Rechnen_Comb();

            // 12. Universal Time and Julian date; a UT before midnight counts into the day before.
            double UT = stunden(zeit_) - zeitzone_ - sommerzeit_;
            double JD;
            if (UT < 0) {
                UT += 24;
                JD = MVMOD1::MJD(tag_, monat_, jahr_, UT) + 2400000.5 - 1;
            } else {
                JD = MVMOD1::MJD(tag_, monat_, jahr_, UT) + 2400000.5;
            }

            // 13. Progression and direction start from 0 h UT and move to the progressed date.
            if (ist("DIR") || ist("PRO")) {
                JD = std::floor(JD) + 0.5;
                Rechne_Progressivdatum(JD);
            }

            // 14. Positions.
            double bogen = 0;
            bool weiter = true;
            if (ist("DIR")) {
                COMMON::Rechne_Direktion(JD, bogen);
            } else if (ist("HOR")) {
                // A horizon chart has altitudes and azimuths only, and is never stored.
                COMMON::Rechne_Planeten_Horizont(JD, *this);
                speichern = false;
                weiter = false;
            } else {
                COMMON::Rechne_Planeten(JD, *this);
            }

            // 15. Houses.
            if (weiter) {
                if (ist("PRO")) {
                    // The houses of the progressed date at the radix's time of day.
                    const clHoroskop* radix = Referenz_ohne_Meldung(1);
                    double r = 0;
                    if (radix) r = stunden(radix->zeit()) - radix->Zeitzone() - radix->Sommerzeit();
                    if (r < 0) r += 24;
                    int d = 0, m = 0, y = 0;
                    double p = 0;
                    MVMOD1::CALDAT(JD - 2400000.5, d, m, y, p);
                    const double JDh = MVMOD1::MJD(d, m, y, r) + 2400000.5 + (p - r) / 8640.0;
                    COMMON::Rechne_Haeuser(JDh, laenge_, breite_, *this);
                } else if (ist("DIR")) {
                    COMMON::Rechne_Direktion_Haeuser(bogen);
                } else {
                    COMMON::Rechne_Haeuser(JD, laenge_, breite_, *this);
                }
            }
            if (!weiter) {
                // Straight on to storing (which a horizon chart has switched off).
                if (speichern) Write_Horoskop(true);
                return 0;
            }
        }

        // 16.
        COMMON::Rechne_Aspekte(*this);
        COMMON::Rechnen_Verteilung(*this);
    }

    // 17.
    if (speichern) Write_Horoskop(true);
    // 18. The arrow comes back as the hourglass goes out of scope.
    return 0;
}
