#pragma once
// Fixture of the chart wheel tests: a fresh copy of the shipped horoscope database, every
// catalogue unloaded, the chart window's hooks empty, and a fixed radix chart to draw (points
// about 25 degrees apart, so that no glyph has to give way to another).
#include <QLineF>
#include <QRectF>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cmath>
#include <initializer_list>

#include "TestEnv.h"
#include "config/clCAspekte.h"
#include "config/clCDarstellungen.h"
#include "config/clCGewichtung.h"
#include "config/clCHausersystem.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "config/clcFarbschema.h"
#include "dbcore/Db.h"
#include "horoscope/Rechnen.h"
#include "horoscope/clHoroskop.h"
#include "wheel/Grafik.h"
#include "wheel/GrafikHost.h"

namespace morvalen::testing {

namespace Kind {
constexpr long RAD = 1, SOL = 2, TRA = 3, SYN = 6, TRZ = 7, AKT = 12, AKA = 13, HOR = 15;
}

// The fixed radix: longitude and daily motion of the points 1..14; Mercury, Jupiter and the node
// are retrograde.
struct Punkt_t {
    int id;
    double laenge, speed;
};
inline const Punkt_t kRadix[] = {{1, 15.0, 0.98},   {2, 42.0, 13.1},   {3, 68.0, -0.6},    {4, 93.0, 1.2},
                                 {5, 118.0, 0.7},   {6, 145.0, -0.1},  {7, 170.0, 0.05},   {8, 196.0, 0.03},
                                 {9, 222.0, 0.02},  {10, 248.0, 0.01}, {11, 274.0, -0.05}, {12, 300.0, 0.11},
                                 {13, 325.0, 0.02}, {14, 350.0, 0.04}};
// Cusps 1..12: ascendant 100°, midheaven 10°.
inline const double kCusps[13] = {0, 100, 125, 152, 190, 225, 258, 280, 305, 332, 10, 45, 78};

class WheelTest : public MorvalenTest {
protected:
    void SetUp() override {
        MorvalenTest::SetUp();
        resetCatalogues();
        QString err;
        ASSERT_TRUE(db::open(db::DB_Horoskop, copyShippedData(QStringLiteral("HOROS2.db")), &err)) << err.toStdString();
        // The fixed radix draws all fourteen points: Luzifer switched on for the radix (its
        // factory setting is off), as a user with a Luzifer data file of their own has it.
        QSqlQuery luzifer(db::handle(db::DB_Horoskop));
        ASSERT_TRUE(luzifer.exec(QStringLiteral(
            "UPDATE C_Horoskop_Arten_Planeten SET Aktiv = 1 WHERE Planet_ID = 13 AND Horoskop_Art_ID IN (1, 12, 13)")));
        Reset_Horoskop_akt();
        wheel::grafikHost() = wheel::GrafikHost{};
    }
    void TearDown() override {
        wheel::Grafik::Unload();
        wheel::grafikHost() = wheel::GrafikHost{};
        Reset_Horoskop_akt();
        resetCatalogues();
        db::close(db::DB_Horoskop);
        MorvalenTest::TearDown();
    }

    static void resetCatalogues() {
        Config_Farbschema.Unload();
        Config_Darstellungen.Unload();
        Config_Gewichtung.Unload();
        Config_Hausersystem.Unload();
        Config_Horoskopart.Unload();
        Config_Aspekte.Unload();
        Config_Planeten.Unload();
        Config_Parameter.Unload();
    }

    // Fills a chart of the given kind with the fixed radix (points, and cusps unless `houses` is
    // off), and its aspects within the chart.
    static void fillRadix(clHoroskop& h, long kind, bool houses = true, double shift = 0) {
        h.Typ_ID(kind);
        h.Haeusersystem_ID(houses ? 1 : 0);
        for (const Punkt_t& p : kRadix) {
            h.Planet_Laenge(p.id, std::fmod(p.laenge + shift, 360.0));
            h.Planet_Speed(p.id, p.speed);
        }
        for (int i = 1; i <= 12; ++i) h.Haus_Laenge(i, houses ? std::fmod(kCusps[i] + shift, 360.0) : 0.0);
        if (houses) {
            h.Planet_Laenge(15, std::fmod(kCusps[1] + shift, 360.0));
            h.Planet_Laenge(16, std::fmod(kCusps[10] + shift, 360.0));
        }
    }

    // Horoskop_akt as the fixed radix, its kind and screen layout current, aspects computed.
    static void makeRadix(long kind = Kind::RAD, bool houses = true) {
        fillRadix(Horoskop_akt, kind, houses);
        COMMON::Rechne_Aspekte(Horoskop_akt);
        makeCurrent(kind);
    }

    // A two-ring chart: Horoskop_akt of `kind` with the radix as its reference chart 1. The
    // chart itself is the radix turned by `shift` degrees.
    static void makeTwoRing(long kind, double shift) {
        Horoskop_akt.Typ_ID(kind);
        Horoskop_akt.New_Horoskop();
        clHoroskop* radix = Horoskop_akt.ReferenzHoroskop(1);
        fillRadix(*radix, Kind::RAD);
        fillRadix(Horoskop_akt, kind, true, shift);
        COMMON::Rechne_Aspekte(Horoskop_akt);
        makeCurrent(kind);
    }

    // What the chart window's load makes current before it draws.
    static void makeCurrent(long kind) {
        Config_Horoskopart.Find_ID(kind);
        if (Config_Darstellungen.Find_ID(Config_Horoskopart.Darstellung()) == 0)
            Config_Darstellungen.Find_ID(Config_Darstellungen.Default_ID());
    }

    static void setEnglish(bool english) { Config_Parameter.PSingle(Par_Sprache, english ? 2.0f : 1.0f); }

    static void exec(const QString& sql) {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
};

// One primitive of a recording: its kind, the numbers in order of appearance, and the rest.
struct Prim {
    QString kind;
    std::vector<double> n;
    QString text;  // the printed text of a Print
    QString line;

    static Prim parse(const QString& line) {
        Prim p;
        p.line = line;
        p.kind = line.section(QLatin1Char(' '), 0, 0);
        QString rest = line;
        const int q1 = line.indexOf(QLatin1Char('"'));
        if (q1 >= 0) {
            const int q2 = line.indexOf(QLatin1Char('"'), q1 + 1);
            p.text = line.mid(q1 + 1, q2 - q1 - 1);
            rest = line.left(q1) + line.mid(q2 + 1);
        }
        static const QRegularExpression num(QStringLiteral("-?\\d+(\\.\\d+)?"));
        for (auto it = num.globalMatch(rest); it.hasNext();) p.n.push_back(it.next().captured(0).toDouble());
        return p;
    }
    bool has(const QString& attr) const { return line.contains(attr); }
};

// Whether the segment a-b crosses the rectangle.
inline bool segmentInRect(QPointF a, QPointF b, const QRectF& r) {
    if (r.contains(a) || r.contains(b)) return true;
    const QLineF l(a, b);
    const QPointF ecken[4] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    for (int i = 0; i < 4; ++i)
        if (l.intersects(QLineF(ecken[i], ecken[(i + 1) % 4]), nullptr) == QLineF::BoundedIntersection) return true;
    return false;
}

inline std::vector<Prim> parseLog(const QStringList& log) {
    std::vector<Prim> out;
    for (const QString& l : log) out.push_back(Prim::parse(l));
    return out;
}

}  // namespace morvalen::testing
