// The detail levels on the München radix: what the chart shows (aspects on layer 0, houses and
// ascendant) for each slider at 0, 5 and 10, the redraw after each real level, and the rows of
// the stored chart, which no level may change, also when the chart is computed again afterwards.
#include <gtest/gtest.h>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "HoroskopFixture.h"
#include "MuenchenHoroskop.h"

using namespace morvalen::testing;

namespace {

constexpr int kAC = 15;

struct Gezeigt {
    std::set<std::tuple<int, int, long>> aspekte;  // first point, second point, aspect id
    long haeusersystem = 0;
    double haus1 = 0;
    bool acAktiv = false;
    double ac = 0;
};

// What the wheel and the panel show of Horoskop_akt: the aspects that pass the display test.
Gezeigt gezeigt() {
    const clHoroskop& h = Horoskop_akt;
    Gezeigt g;
    const int n = h.Max_Planet();
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (h.Aspekt_Aktiv(i, j, 0)) g.aspekte.insert({i, j, h.Aspekt_ID(i, j, 0)});
    g.haeusersystem = h.Haeusersystem_ID();
    g.haus1 = h.Haus_Laenge(1);
    g.acAktiv = h.Planet_aktiv(kAC);
    g.ac = h.Planet_Laenge(kAC);
    return g;
}

bool teilmenge(const std::set<std::tuple<int, int, long>>& a, const std::set<std::tuple<int, int, long>>& b) {
    return std::includes(b.begin(), b.end(), a.begin(), a.end());
}

class Detailstufen : public HoroskopTest {
protected:
    void SetUp() override {
        HoroskopTest::SetUp();
        id_ = Muenchen_Horoskop(QStringLiteral("München 1985"), Art::RAD, 15, 7, 1985, QTime(12, 0), 1, 1);
        ASSERT_GT(id_, 0);
        messages.clear();
        zeilenVorher_ = gespeichert();
        Detail_Neu_Zeichnen() = [this] { ++gezeichnet_; };
        oeffnen(id_);
    }
    void TearDown() override {
        Detail_Neu_Zeichnen() = nullptr;
        HoroskopTest::TearDown();
    }

    // The chart loaded as the chart window shows it (its kind current), and the detail view
    // opening: every level to its normal state.
    void oeffnen(long id) {
        Horoskop_akt.Load_Horoskop(id);
        ASSERT_EQ(Horoskop_akt.id(), id);
        Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
        Horoskop_akt.Detail_Allgemein(-1);
        Horoskop_akt.Detail_Aspekte(-1);
        Horoskop_akt.Detail_Orbis(-1);
    }

    // Every row of the tables that hold a chart, as text, in a fixed order.
    static QStringList gespeichert() {
        QStringList out;
        for (const char* t : {"Person", "Planet", "Häuser", "Aspekt", "Verteilung"}) {
            QSqlQuery q(morvalen::db::handle(morvalen::db::DB_Horoskop));
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(QString::fromUtf8(t))));
            QStringList zeilen;
            while (q.next()) {
                QStringList felder;
                for (int i = 0; i < q.record().count(); ++i) felder << q.value(i).toString();
                zeilen << QString::fromUtf8(t) + QLatin1Char(':') + felder.join(QLatin1Char('|'));
            }
            zeilen.sort();
            out << zeilen;
        }
        return out;
    }

    long id_ = 0;
    QStringList zeilenVorher_;
    int gezeichnet_ = 0;
};

TEST_F(Detailstufen, EachSliderAtZeroFiveAndTenChangesWhatTheRadixShows) {
    const Gezeigt normal = gezeigt();
    ASSERT_EQ(normal.haeusersystem, System::PLA);
    ASSERT_TRUE(normal.acAktiv);
    ASSERT_GT(normal.haus1, 0);
    ASSERT_FALSE(normal.aspekte.empty());
    // The findings of the aspect search, shown or not.
    std::set<std::tuple<int, int, long>> gefunden;
    for (int i = 1; i <= 16; ++i)
        for (int j = 1; j <= 16; ++j)
            if (long a = Horoskop_akt.Aspekt_ID(i, j, 0)) gefunden.insert({i, j, a});
    ASSERT_GT(gefunden.size(), normal.aspekte.size()) << "the fixture needs findings that the orbs hide";
    bool normalMitAC = false;
    for (const auto& [p1, p2, a] : normal.aspekte) normalMitAC |= p1 == kAC || p2 == kAC;
    ASSERT_TRUE(normalMitAC);

    using Setzen = void (clHoroskop::*)(int);
    struct Fall {
        const char* regler;
        Setzen setzen;
        int stufe;
    };
    const Fall faelle[] = {
        {"Allgemein", &clHoroskop::Detail_Allgemein, 0},  {"Allgemein", &clHoroskop::Detail_Allgemein, 5},
        {"Allgemein", &clHoroskop::Detail_Allgemein, 10}, {"Aspekte", &clHoroskop::Detail_Aspekte, 0},
        {"Aspekte", &clHoroskop::Detail_Aspekte, 5},      {"Aspekte", &clHoroskop::Detail_Aspekte, 10},
        {"Orbis", &clHoroskop::Detail_Orbis, 0},          {"Orbis", &clHoroskop::Detail_Orbis, 5},
        {"Orbis", &clHoroskop::Detail_Orbis, 10},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.regler) + " " + std::to_string(f.stufe));
        gezeichnet_ = 0;
        (Horoskop_akt.*f.setzen)(f.stufe);
        EXPECT_EQ(gezeichnet_, 1);
        const Gezeigt g = gezeigt();
        const bool haeuserAus = f.setzen == &clHoroskop::Detail_Allgemein && f.stufe < 5;
        EXPECT_EQ(g.haeusersystem, haeuserAus ? 0 : System::PLA);
        EXPECT_EQ(g.acAktiv, !haeuserAus);
        EXPECT_DOUBLE_EQ(g.haus1, haeuserAus ? -1.0 : normal.haus1);
        if (!haeuserAus) {
            EXPECT_DOUBLE_EQ(g.ac, normal.ac);
        }

        std::set<std::tuple<int, int, long>> erwartet = normal.aspekte;
        if (haeuserAus) {
            // Without the ascendant its aspects go; everything else stays.
            std::erase_if(erwartet, [](const auto& t) { return std::get<0>(t) == kAC || std::get<1>(t) == kAC; });
            EXPECT_EQ(g.aspekte, erwartet);
        } else if (f.setzen == &clHoroskop::Detail_Aspekte && f.stufe == 0) {
            EXPECT_TRUE(g.aspekte.empty());
        } else if (f.setzen == &clHoroskop::Detail_Aspekte && f.stufe == 10) {
            // Aspect ids 1..20 all count: what was shown stays, and no higher id appears.
            EXPECT_TRUE(teilmenge(normal.aspekte, g.aspekte));
            for (const auto& [p1, p2, a] : g.aspekte) EXPECT_LE(a, 20);
        } else if (f.setzen == &clHoroskop::Detail_Orbis && f.stufe == 0) {
            // A tenth of every orb: only close aspects remain.
            EXPECT_TRUE(teilmenge(g.aspekte, normal.aspekte));
            EXPECT_LT(g.aspekte.size(), normal.aspekte.size());
            for (const auto& [p1, p2, a] : g.aspekte) EXPECT_LT(Horoskop_akt.Aspekt_Orbis(p1, p2, 0), 1.0f);
        } else if (f.setzen == &clHoroskop::Detail_Orbis && f.stufe == 10) {
            // Ten times every orb: every finding of an aspect that counts is shown.
            EXPECT_TRUE(teilmenge(normal.aspekte, g.aspekte));
            EXPECT_GT(g.aspekte.size(), normal.aspekte.size());
            EXPECT_TRUE(teilmenge(g.aspekte, gefunden));
        } else {
            EXPECT_EQ(g.aspekte, normal.aspekte);
        }
        // Back to the normal state shows the chart as it was.
        (Horoskop_akt.*f.setzen)(5);
        const Gezeigt zurueck = gezeigt();
        EXPECT_EQ(zurueck.aspekte, normal.aspekte);
        EXPECT_EQ(zurueck.haeusersystem, normal.haeusersystem);
        EXPECT_DOUBLE_EQ(zurueck.haus1, normal.haus1);
        EXPECT_DOUBLE_EQ(zurueck.ac, normal.ac);
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Detailstufen, AspectLevelsCountTwoAspectIdsPerStepFromTheStoredSettingsOn) {
    // Coming from the normal state (the stored switches, read afresh) each level still holds.
    for (int stufe : {4, 1, 7}) {
        SCOPED_TRACE(stufe);
        Horoskop_akt.Detail_Aspekte(5);
        Horoskop_akt.Detail_Aspekte(stufe);
        for (long a = 1; a <= 20; ++a) EXPECT_EQ(Config_Horoskopart.Aspekt_Aktiv(a), a <= 2 * stufe) << a;
    }
}

TEST_F(Detailstufen, OpeningDrawsOnlyForTheAspectLevelAndOrbFactorsFollowTheTable) {
    gezeichnet_ = 0;
    Horoskop_akt.Detail_Allgemein(-1);
    Horoskop_akt.Detail_Orbis(-1);
    EXPECT_EQ(gezeichnet_, 0);
    Horoskop_akt.Detail_Aspekte(-1);
    EXPECT_EQ(gezeichnet_, 1);
    const std::pair<int, float> tabelle[] = {{0, 0.1f}, {2, 0.251f}, {5, 1.0f}, {7, 2.512f}, {10, 10.0f}};
    for (const auto& [stufe, faktor] : tabelle) {
        Horoskop_akt.Detail_Orbis(stufe);
        EXPECT_NEAR(Horoskop_akt.Orbisfaktor(), faktor, 0.001f) << stufe;
    }
    Horoskop_akt.Detail_Orbis(-1);
    EXPECT_FLOAT_EQ(Horoskop_akt.Orbisfaktor(), 1.0f);
}

TEST_F(Detailstufen, GeneralLevelLeavesAChartOfAnotherKindAsItIs) {
    Config_Horoskopart.Find_ID(Art::TRA);
    const Gezeigt vorher = gezeigt();
    gezeichnet_ = 0;
    Horoskop_akt.Detail_Allgemein(3);
    EXPECT_EQ(gezeichnet_, 1);
    EXPECT_EQ(Horoskop_akt.Detail_Stufe(), 3);
    Config_Horoskopart.Find_ID(Art::RAD);
    const Gezeigt nachher = gezeigt();
    EXPECT_EQ(nachher.haeusersystem, vorher.haeusersystem);
    EXPECT_DOUBLE_EQ(nachher.haus1, vorher.haus1);
    EXPECT_DOUBLE_EQ(nachher.ac, vorher.ac);
}

TEST_F(Detailstufen, MovingEverySliderNeverChangesTheStoredRows) {
    for (int stufe = 0; stufe <= 10; ++stufe) {
        Horoskop_akt.Detail_Allgemein(stufe);
        Horoskop_akt.Detail_Aspekte(10 - stufe);
        Horoskop_akt.Detail_Orbis(stufe);
    }
    Horoskop_akt.Detail_Allgemein(0);
    Horoskop_akt.Detail_Aspekte(0);
    Horoskop_akt.Detail_Orbis(0);
    EXPECT_EQ(gespeichert(), zeilenVorher_);
}

TEST_F(Detailstufen, ComputingAgainWithHiddenHousesStoresTheChartAsItWas) {
    const Gezeigt normal = gezeigt();
    Horoskop_akt.Detail_Allgemein(2);
    Horoskop_akt.Detail_Aspekte(0);
    Horoskop_akt.Detail_Orbis(0);
    ASSERT_EQ(Horoskop_akt.Haeusersystem_ID(), 0);

    Horoskop_akt.Rechne_Horoskop(true);
    for (const auto& m : messages.messages())
        EXPECT_TRUE(m.text.endsWith(QStringLiteral("Luzifer kann nicht berechnet werden."))) << m.text.toStdString();
    EXPECT_EQ(Horoskop_akt.id(), id_);
    EXPECT_EQ(gespeichert(), zeilenVorher_);
    // The chart in memory has its houses and ascendant again.
    const Gezeigt danach = gezeigt();
    EXPECT_EQ(danach.haeusersystem, System::PLA);
    EXPECT_DOUBLE_EQ(danach.haus1, normal.haus1);
    EXPECT_DOUBLE_EQ(danach.ac, normal.ac);
}

TEST_F(Detailstufen, AChartLoadedWhileHousesAreHiddenKeepsItsOwnHouses) {
    const long abend = Muenchen_Horoskop(QStringLiteral("München abends"), Art::RAD, 15, 7, 1985, QTime(21, 0), 1, 1);
    ASSERT_GT(abend, 0);
    messages.clear();
    Horoskop_akt.Load_Horoskop(abend);
    Config_Horoskopart.Find_ID(Art::RAD);
    const Gezeigt eigen = gezeigt();
    oeffnen(id_);
    const Gezeigt mittag = gezeigt();
    ASSERT_GT(std::abs(eigen.ac - mittag.ac), 1.0);

    Horoskop_akt.Detail_Allgemein(3);
    Horoskop_akt.Load_Horoskop(abend);
    Config_Horoskopart.Find_ID(Art::RAD);
    EXPECT_EQ(gezeigt().haeusersystem, System::PLA);
    // The level moves on: the evening chart's own houses and ascendant, never the noon chart's.
    for (int stufe : {6, 2, 8}) {
        Horoskop_akt.Detail_Allgemein(stufe);
        const Gezeigt g = gezeigt();
        if (stufe < 5) {
            EXPECT_EQ(g.haeusersystem, 0);
            continue;
        }
        EXPECT_EQ(g.haeusersystem, System::PLA);
        EXPECT_DOUBLE_EQ(g.ac, eigen.ac);
        EXPECT_DOUBLE_EQ(g.haus1, eigen.haus1);
    }
}

}  // namespace
