/*
 * Decides from the periods in vSommerzeiten_Land whether summer time applies at a typed local
 * moment. Sommerzeit_ermitteln checks the inputs, loads the country's periods, looks for the one
 * holding the moment and, if that one names another country, looks once more in the periods it
 * refers to. The result keeps the status for the text apart from the switch position, so a status
 * can be reported while the switch stays Unveraendert. Failures of the database pass through as
 * DbError from Ausfuehren.
 */
#include "entry/Sommerzeit.h"

#include <QSqlQuery>
#include <QVariant>

#include "config/DateTime.h"
#include "dbcore/Db.h"
#include "entry/OrteZugriff.h"

namespace morvalen::entry {
namespace {

// One row of the view. A filled uebernahmeLand marks a period that refers to another country;
// uebernahme is then the ID by which that country's periods are loaded.
struct Periode {
    QString von;
    QString bis;
    int verschiebung = 0;
    QVariant uebernahme;
    QString uebernahmeLand;
};

// Ends in WHERE, so a condition must be appended; lesen relies on this column order.
const QString Spalten = QStringLiteral(
    "SELECT Datum_von, Datum_bis, Verschiebung, Übernahme, \"Land_1.Name\" FROM vSommerzeiten_Land WHERE ");

std::vector<Periode> lesen(QSqlQuery q) {
    std::vector<Periode> out;
    while (q.next()) {
        Periode p;
        p.von = q.value(0).toString();
        p.bis = q.value(1).toString();
        p.verschiebung = q.value(2).toInt();
        p.uebernahme = q.value(3);
        p.uebernahmeLand = q.value(4).toString();
        out.push_back(p);
    }
    return out;
}

// The first period holding the moment; the periods and the moment are ISO texts of local clock
// time, which compare in time order.
const Periode* finde(const std::vector<Periode>& perioden, const QString& moment) {
    // If periods overlap, the earlier row wins. The result points into perioden, which must
    // outlive it.
    for (const Periode& p : perioden)
        if (p.von <= moment && moment <= p.bis) return &p;
    return nullptr;
}

}  // namespace

Sommerzeit_Ergebnis Sommerzeit_ermitteln(const QString& datum, const QString& zeit, const QString& land) {
    Sommerzeit_Ergebnis e;
    QString z = zeit;
    const bool zeitOk = DateTime::Check_Zeitstring(z) == 1;
    QString d = datum;
    // The year starts at -1, so that a date the check gives up on without a year is not taken for
    // an early one.
    int jahr = -1, monat = 0, tag = 0;
    const bool datumOk = DateTime::Check_Datumstring(d, jahr, monat, tag);
    // The date check refuses years below 100, for which there are no periods anyway; such a date
    // still switches the automatic off instead of being ignored.
    const bool fruehesJahr = jahr >= 0 && jahr < 100 && monat >= 1 && monat <= 12 && tag >= 1 && tag <= 31;
    if ((!datumOk && !fruehesJahr) || land.isEmpty() || !zeitOk) return e;

    if (jahr < 100) {
        e.status = Sommerzeit_Ergebnis::Status::Jahr_unter_100;
        e.schalter = Sommerzeit_Ergebnis::Schalter::Aus;
        return e;
    }

    // The country label names the country; it is compared as a name, not as a pattern.
    const auto perioden =
        lesen(Ausfuehren(db::DB_Orte, Spalten + QStringLiteral("\"Land.Name\" = ? COLLATE JETNOCASE"), {land}));
    if (perioden.empty()) {
        // The switch stays Unveraendert: without periods there is no answer, whereas a moment
        // outside known periods gives Aus.
        e.status = Sommerzeit_Ergebnis::Status::Keine_Daten;
        e.land = land;
        return e;
    }
    e.status = Sommerzeit_Ergebnis::Status::Aktiviert;
    // For 1 July 1985 the text begins with 1985-07-01T, followed by the time as the check left it
    // in z.
    const QString moment = QDate(jahr, monat, tag).toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') + z;

    const Periode* p = finde(perioden, moment);
    if (!p) {
        e.schalter = Sommerzeit_Ergebnis::Schalter::Aus;
        return e;
    }
    if (p->uebernahmeLand.isEmpty()) {
        e.schalter = Sommerzeit_Ergebnis::Schalter::An;
        e.stunden = p->verschiebung;
        return e;
    }
    // The same moment is looked up in the periods referred to, and the hours then come from the
    // period found there, not from p.
    const auto fremd = lesen(Ausfuehren(db::DB_Orte, Spalten + QStringLiteral("ID = ?"), {p->uebernahme}));
    if (fremd.empty()) {
        // Replaces the Aktiviert set above; the switch stays Unveraendert and land names the
        // country referred to, not the one entered.
        e.status = Sommerzeit_Ergebnis::Status::Verweis_ohne_Daten;
        e.land = p->uebernahmeLand;
        return e;
    }
    // One step only: the other country's own take-over is not followed.
    if (const Periode* q = finde(fremd, moment)) {
        e.schalter = Sommerzeit_Ergebnis::Schalter::An;
        e.stunden = q->verschiebung;
    } else {
        e.schalter = Sommerzeit_Ergebnis::Schalter::Aus;
    }
    return e;
}

QString Sommerzeit_Statustext(const Sommerzeit_Ergebnis& e, bool englisch) {
    using S = Sommerzeit_Ergebnis::Status;
    switch (e.status) {
        case S::Keiner:
            return QString();
        case S::Jahr_unter_100:
            return englisch ? QStringLiteral("No automatic daylight saving settings")
                            : QStringLiteral("Keine automatischen Sommerzeitdaten");
        case S::Aktiviert:
            return englisch ? QStringLiteral("Automatic daylight saving settings activated")
                            : QStringLiteral("Sommerzeitautomatik aktiviert");
        case S::Keine_Daten:
            return (englisch ? QStringLiteral("No automatic daylight saving settings for country ")
                             : QStringLiteral("Keine automatischen Sommerzeitdaten für Land ")) +
                   e.land;
        case S::Verweis_ohne_Daten:
            return englisch ? QStringLiteral("No automatic daylight saving settings for country ") + e.land +
                                  QStringLiteral(" which is referenced")
                            : QStringLiteral("Keine automatischen Sommerzeitdaten für Land ") + e.land +
                                  QStringLiteral(" auf das es einen Verweis gibt");
    }
    // Reached only by a value outside the enumeration, since every Status returns above.
    return QString();
}

}  // namespace morvalen::entry
