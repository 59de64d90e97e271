#pragma once
// Births nobody picked: drawn by a fixed-seed generator over 1900-2040 and a handful of shipped
// places, the first half of them crowded (five or more of the ten bodies within 30 degrees), so
// that a page check meets the charts a user brings and not only the ones its code was tuned on.
// The same seed always gives the same births, so a fault found once can be found again.
// zufallsGeburtenHoch draws births at high latitudes instead: the shipped places beyond 60
// degrees and coordinates typed by hand up to 80 degrees in both hemispheres;
// zufallsGeburtenUnterPolarkreis births just below the polar circles.
#include <QFile>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "astro/Bodies.h"
#include "astro/MVMOD1.h"
#include "dbcore/Db.h"

namespace morvalen::testing {

struct Zufallsgeburt {
    int tag = 1, monat = 1, jahr = 2000;
    QTime zeit;
    QString ort, land;
    bool gedraengt = false;  // five or more bodies within 30 degrees
    // Filled by zufallsGeburtenHoch and zufallsGeburtenUnterPolarkreis: the place's id in the places database (0 for
    // coordinates typed by hand, which have no place name either), latitude (north positive), longitude (west positive)
    // and standard time zone (hours east of Greenwich).
    long ortID = 0;
    double breite = 0, laenge = 0, zeitzone = 0;
};

// The largest number of the ten bodies that stand within one 30-degree stretch at `mjd` (UT).
inline int meisteKoerperIn30Grad(double mjd) {
    const ::astro::Positions p = ::astro::computeBodies(mjd + 2400000.5);
    std::array<double, ::astro::kBodyCount> lon{};
    for (int i = 0; i < ::astro::kBodyCount; ++i) lon[i] = p.body[i].lon;
    int meiste = 0;
    for (double start : lon) {
        int n = 0;
        for (double l : lon) {
            double d = l - start;
            if (d < 0) d += 360;
            if (d <= 30) ++n;
        }
        meiste = std::max(meiste, n);
    }
    return meiste;
}

// `anzahl` births for `seed`: the first (anzahl + 1) / 2 crowded, the rest as they fall (they may
// be crowded too). Days run 1-28 so that every month has them.
inline std::vector<Zufallsgeburt> zufallsGeburten(int anzahl, unsigned seed = 20261215) {
    static const std::array<std::pair<const char*, const char*>, 6> orte{{
        {"Berlin", "Deutschland"},
        {"München", "Deutschland"},
        {"Hamburg", "Deutschland"},
        {"Wien", "Österreich"},
        {"Zürich", "Schweiz"},
        {"Köln", "Deutschland"},
    }};
    std::mt19937 zufall(seed);
    auto bis = [&zufall](int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall); };
    std::vector<Zufallsgeburt> geburten;
    const int gedraengtSoll = (anzahl + 1) / 2;
    int gedraengt = 0;
    while (static_cast<int>(geburten.size()) < anzahl) {
        Zufallsgeburt g;
        g.jahr = bis(1900, 2040);
        g.monat = bis(1, 12);
        g.tag = bis(1, 28);
        g.zeit = QTime(bis(0, 23), bis(0, 59));
        const auto& o = orte[static_cast<size_t>(bis(0, static_cast<int>(orte.size()) - 1))];
        g.ort = QString::fromUtf8(o.first);
        g.land = QString::fromUtf8(o.second);
        // Central Europe is one or two hours ahead of UT; an hour off changes no 30-degree cluster
        // by more than the Moon's half a degree.
        const double stunde = g.zeit.hour() + g.zeit.minute() / 60.0 - 1;
        g.gedraengt = meisteKoerperIn30Grad(MVMOD1::MJD(g.tag, g.monat, g.jahr, stunde)) >= 5;
        // Until the crowded half is full, only crowded births are taken.
        if (gedraengt < gedraengtSoll && !g.gedraengt) continue;
        if (g.gedraengt) ++gedraengt;
        geburten.push_back(g);
    }
    return geburten;
}

// The shipped places at latitudes beyond `grenze` and up to `bis` (either hemisphere), read from the
// places database's source files (data/orte2): id, name, country, coordinates and zone.
inline std::vector<Zufallsgeburt> versandteOrteJenseits(double grenze, double bis = 90) {
    const QString ordner = QStringLiteral(MORVALEN_SOURCE_DIR) + QStringLiteral("/data/orte2/");
    auto zeilen = [&ordner](const char* datei) {
        QFile f(ordner + QString::fromLatin1(datei));
        std::vector<QStringList> z;
        if (!f.open(QIODevice::ReadOnly)) return z;
        const QStringList alle = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (qsizetype i = 1; i < alle.size(); ++i) z.push_back(alle[i].trimmed().split(QLatin1Char('\t')));
        return z;
    };
    std::map<long, QString> laender;
    for (const QStringList& l : zeilen("land.tsv"))
        if (l.size() >= 2) laender[l[0].toLong()] = l[1];
    std::map<long, double> zonen;
    for (const QStringList& z : zeilen("zeitzone.tsv"))
        if (z.size() >= 3) zonen[z[0].toLong()] = z[2].toDouble();
    std::vector<Zufallsgeburt> orte;
    // ID, Name, Region, Land_ID, Zeitzone_ID, Länge, Breite, Priorität
    for (const QStringList& o : zeilen("ort.tsv")) {
        if (o.size() < 7 || std::fabs(o[6].toDouble()) <= grenze || std::fabs(o[6].toDouble()) > bis) continue;
        Zufallsgeburt g;
        g.ortID = o[0].toLong();
        g.ort = o[1];
        g.land = laender[o[3].toLong()];
        g.zeitzone = zonen[o[4].toLong()];
        g.laenge = o[5].toDouble();
        g.breite = o[6].toDouble();
        orte.push_back(g);
    }
    return orte;
}

// `anzahl` births for `seed`: every other one at one of the places `orte`, the others at
// coordinates typed by hand, `breiteVon` to `breiteBis` hundredths of a degree north or south at
// any longitude, in the zone of their longitude. Years 1900-2040, days 1-28, any minute of the day.
inline std::vector<Zufallsgeburt> zufallsGeburtenBei(int anzahl, unsigned seed, const std::vector<Zufallsgeburt>& orte,
                                                     int breiteVon, int breiteBis) {
    std::mt19937 zufall(seed);
    auto bis = [&zufall](int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall); };
    std::vector<Zufallsgeburt> geburten;
    for (int i = 0; i < anzahl; ++i) {
        Zufallsgeburt g;
        if (i % 2 == 0 && !orte.empty()) {
            g = orte[static_cast<size_t>(bis(0, static_cast<int>(orte.size()) - 1))];
        } else {
            // Typed to the hundredth of a degree, as the place editor takes them.
            g.breite = bis(breiteVon, breiteBis) / 100.0 * (bis(0, 1) == 0 ? 1 : -1);
            g.laenge = bis(-18000, 17999) / 100.0;
            g.zeitzone = std::clamp(std::round(-g.laenge / 15.0), -11.0, 12.0);
        }
        g.jahr = bis(1900, 2040);
        g.monat = bis(1, 12);
        g.tag = bis(1, 28);
        g.zeit = QTime(bis(0, 23), bis(0, 59));
        geburten.push_back(g);
    }
    return geburten;
}

// `anzahl` births at high latitudes for `seed`: every other one at a shipped place beyond 60
// degrees, the others at coordinates typed by hand, 60 to 80 degrees north or south.
inline std::vector<Zufallsgeburt> zufallsGeburtenHoch(int anzahl, unsigned seed = 20261215) {
    static const std::vector<Zufallsgeburt> orte = versandteOrteJenseits(60.0);
    return zufallsGeburtenBei(anzahl, seed, orte, 6000, 8000);
}

// `anzahl` births just below the polar circles for `seed`, where Placidus houses (of a radix, and
// more often of a solar return cast there) narrow to a degree or two beside the axes: every other
// one at a shipped place from 65.5 degrees up to the polar circle, the others at coordinates typed
// by hand, 65.6 to 66.55 degrees north or south.
inline std::vector<Zufallsgeburt> zufallsGeburtenUnterPolarkreis(int anzahl, unsigned seed) {
    static const std::vector<Zufallsgeburt> orte = versandteOrteJenseits(65.5, 66.56);
    return zufallsGeburtenBei(anzahl, seed, orte, 6560, 6655);
}

// A birth beyond the polar circle with narrow houses: 9 April 1992 01:55:37 (zone +1) at 70.2467 N
// 64.4512 E, whose houses 3, 4, 9 and 10 are 5.7 to 6.5 degrees wide in Regiomontanus and whose
// cusps run clockwise there.
inline Zufallsgeburt polargeburtSchmaleHaeuser() {
    Zufallsgeburt g;
    g.tag = 9;
    g.monat = 4;
    g.jahr = 1992;
    g.zeit = QTime(1, 55, 37);
    g.breite = 70.2467;
    g.laenge = -64.4512;
    g.zeitzone = 1;
    return g;
}

// The id of the place of a drawn birth in the open places database (DB_Orte): the shipped place,
// or for coordinates typed by hand a place entered with them as the place editor stores one (in
// Norway, named "Handort" and the coordinates), whose id, name and country then go into g.
inline long ortFuer(Zufallsgeburt& g) {
    if (g.ortID > 0) return g.ortID;
    QSqlQuery q(db::handle(db::DB_Orte));
    q.prepare(QStringLiteral("SELECT ID FROM Zeitzone WHERE Verschiebung = ?"));
    q.addBindValue(g.zeitzone);
    if (!q.exec() || !q.next()) return 0;
    const long zone = q.value(0).toLongLong();
    q.prepare(
        QStringLiteral("INSERT INTO Ort (Name, Region, Land_ID, Zeitzone_ID, Länge, Breite, Priorität) "
                       "VALUES (?, NULL, (SELECT ID FROM Land WHERE Landeskennzeichen = 'NO'), ?, ?, ?, 10)"));
    const QString name = QStringLiteral("Handort %1 %2").arg(g.breite).arg(g.laenge);
    q.addBindValue(name);
    q.addBindValue(static_cast<qlonglong>(zone));
    q.addBindValue(g.laenge);
    q.addBindValue(g.breite);
    if (!q.exec()) return 0;
    g.ortID = q.lastInsertId().toLongLong();
    g.ort = name;
    g.land = QStringLiteral("Norwegen");
    return g.ortID;
}

// A name of 73 letters and a place of 51, as a user may enter them: together they fill a chart
// page's head down to the wheel's top.
inline const QString kLangerName =
    QStringLiteral("Maximiliane Theodora Friederike von Hohenzollern-Sigmaringen-Wuerttemberg");
inline const QString kOrt51 = QStringLiteral("Sankt Kanzian am Klopeiner See bei Völkermarkt Nord");

// A place named `name` entered in the open places database (DB_Orte) where the shipped place
// `vorbild` lies; whether it was.
inline bool ortWie(const QString& name, const QString& vorbild) {
    QSqlQuery q(db::handle(db::DB_Orte));
    q.prepare(
        QStringLiteral("INSERT INTO Ort (Name, Region, Land_ID, Zeitzone_ID, Länge, Breite, Priorität) "
                       "SELECT ?, Region, Land_ID, Zeitzone_ID, Länge, Breite, Priorität FROM Ort "
                       "WHERE Name = ? LIMIT 1"));
    q.addBindValue(name);
    q.addBindValue(vorbild);
    return q.exec() && q.numRowsAffected() == 1;
}

}  // namespace morvalen::testing
