// The four aspect layers of a chart: storing, clearing, index checks and the display tests.
#include <functional>

#include "HoroskopFixture.h"

using namespace morvalen::testing;

namespace {

using namespace morvalen::testing::Aspekt;

class Aspektschichten : public HoroskopTest {
protected:
    void SetUp() override {
        HoroskopTest::SetUp();
        // Sun and Moon (orb 10 each in a radix) and Mars (7): a conjunction shows within 10 and 8.5.
        setPoints(Horoskop_akt, {{Punkt::SON, 10.0}, {Punkt::MON, 12.0}, {Punkt::MAR, 50.0}});
    }
};

TEST_F(Aspektschichten, StoringReplacesTheCellAndClearingEmptiesEveryLayer) {
    clHoroskop& h = Horoskop_akt;
    h.Add_Aspekt(1, 2, KON, 2.5f, true);
    h.Add_Aspekt(1, 2, QUA, 1.5f, false);  // a later finding replaces the earlier one
    h.Add_Aspekt_zus(2, 1, KON, 0.3f, true);
    h.Add_Aspekt_SP(3, 4, SP0, 0.7f, false);
    h.Add_Aspekt_SP_zus(4, 3, SP0, 0.9f, false);
    struct Fall {
        int p1, p2, layer;
        long id;
        float orb;
        std::optional<bool> applikativ;
    } gefuellt[] = {
        {1, 2, 0, QUA, 1.5f, false},      {2, 1, 1, KON, 0.3f, true},       {3, 4, 2, SP0, 0.7f, false},
        {4, 3, 3, SP0, 0.9f, false},      {2, 1, 0, 0, 0.0f, std::nullopt},  // the pair is ordered
        {1, 2, 1, 0, 0.0f, std::nullopt},                                    // layers are separate
    };
    for (const Fall& f : gefuellt) {
        EXPECT_EQ(h.Aspekt_ID(f.p1, f.p2, f.layer), f.id) << f.p1 << "," << f.p2 << "," << f.layer;
        EXPECT_EQ(h.Aspekt_Orbis(f.p1, f.p2, f.layer), f.orb);
        EXPECT_EQ(h.Aspekt_Applikativ(f.p1, f.p2, f.layer), f.applikativ);
    }
    h.Asp_Clear();
    for (const Fall& f : gefuellt) {
        EXPECT_EQ(h.Aspekt_ID(f.p1, f.p2, f.layer), 0);
        EXPECT_EQ(h.Aspekt_Orbis(f.p1, f.p2, f.layer), 0);
        EXPECT_FALSE(h.Aspekt_Applikativ(f.p1, f.p2, f.layer).has_value());
        EXPECT_FALSE(h.Aspekt_Aktiv(f.p1, f.p2, f.layer));
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Aspektschichten, MirrorLayersDropTheAxesSilently) {
    clHoroskop& h = Horoskop_akt;
    h.Add_Aspekt_SP(15, 3, SP0, 1.0f, false);
    h.Add_Aspekt_SP(3, 16, SP0, 1.0f, false);
    h.Add_Aspekt_SP_zus(16, 3, SP0, 1.0f, false);
    h.Add_Aspekt_SP(17, 15, SP0, 1.0f, false);  // dropped before the index check: no message
    h.Add_Aspekt(15, 3, KON, 1.0f, false);
    EXPECT_EQ(h.Aspekt_ID(15, 3, 2), 0);
    EXPECT_EQ(h.Aspekt_ID(3, 16, 2), 0);
    EXPECT_EQ(h.Aspekt_ID(16, 3, 3), 0);
    EXPECT_EQ(h.Aspekt_ID(15, 3, 0), KON);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Aspektschichten, PointsOutsideTheArrayAreReportedWithTheMembersTitle) {
    clHoroskop& h = Horoskop_akt;
    struct Fall {
        const char* text;
        const char* titel;
        std::function<void()> zugriff;
    } faelle[] = {
        {"Planet 1 ungültig: 17", "Fehler in clHoroskop.Add_Aspekt", [&] { h.Add_Aspekt(17, 1, KON, 1, false); }},
        {"Planet 2 ungültig: 0", "Fehler in clHoroskop.Add_Aspekt", [&] { h.Add_Aspekt_zus(1, 0, KON, 1, false); }},
        {"Planet 1 ungültig: 0", "Fehler in clHoroskop.Add_Aspekt_SP", [&] { h.Add_Aspekt_SP(0, 1, SP0, 1, false); }},
        {"Planet 2 ungültig: 17", "Fehler in clHoroskop.Add_Aspekt_SP",
         [&] { h.Add_Aspekt_SP_zus(1, 17, SP0, 1, false); }},
        {"Planet 1 ungültig: 17", "Fehler in clHoroskop.Aspekt_xxx", [&] { EXPECT_EQ(h.Aspekt_ID(17, 1, 0), 0); }},
        {"Planet 2 ungültig: 17", "Fehler in clHoroskop.Aspekt_xxx", [&] { EXPECT_EQ(h.Aspekt_Orbis(1, 17, 0), 0); }},
        {"Planet 1 ungültig: -1", "Fehler in clHoroskop.Aspekt_xxx", [&] { EXPECT_FALSE(h.Aspekt_Aktiv(-1, 1, 0)); }},
        {"Planet 2 ungültig: 17", "clHoroskop.Aspekt_Applikativ",
         [&] { EXPECT_FALSE(h.Aspekt_Applikativ(1, 17, 0).has_value()); }},
        {"Planet 1 ungültig: 17", "Fehler in clHoroskop.Aspekt_Aktiv_sp",
         [&] { EXPECT_FALSE(h.Aspekt_Aktiv_sp(17, 1)); }},
    };
    for (const Fall& f : faelle) {
        messages.clear();
        f.zugriff();
        ASSERT_EQ(messages.count(), 1) << f.text;
        EXPECT_EQ(messages.last().text, QString::fromUtf8(f.text));
        EXPECT_EQ(messages.last().title, QString::fromUtf8(f.titel));
    }
    for (int p = 1; p <= 16; ++p) EXPECT_EQ(h.Aspekt_ID(1, p, 0) + h.Aspekt_ID(1, p, 1) + h.Aspekt_ID(1, p, 3), 0);
}

// Radix: Sun and Moon have orbs of 10, a conjunction 100 per cent: limit 10. Sun and Mars: the mean
// of 10 and 7 is 8.5, a square 80 per cent: limit 6.8.
TEST_F(Aspektschichten, AFindingIsShownUpToTheKindsOrbTimesTheChartsFactor) {
    clHoroskop& h = Horoskop_akt;
    struct Fall {
        int p2;
        long id;
        float orb;
        float faktor;
        bool gezeigt;
        bool uhr;  // the planetary clock's test
    } faelle[] = {
        {Punkt::MON, KON, 10.0f, 1.0f, true, true}, {Punkt::MON, KON, 10.01f, 1.0f, false, false},
        {Punkt::MAR, QUA, 6.8f, 1.0f, true, true},  {Punkt::MAR, QUA, 6.81f, 1.0f, false, false},
        {Punkt::MON, KON, 1.0f, 0.1f, true, true},  {Punkt::MON, KON, 1.01f, 0.1f, false, true},
        {Punkt::MON, 9, 0.1f, 1.0f, false, false},  // the quintile is switched off for a radix
    };
    for (const Fall& f : faelle) {
        h.Orbisfaktor(f.faktor);
        h.Add_Aspekt(Punkt::SON, f.p2, f.id, f.orb, false);
        EXPECT_EQ(h.Aspekt_Aktiv(Punkt::SON, f.p2, 0), f.gezeigt) << f.id << " orb " << f.orb << " x" << f.faktor;
        EXPECT_EQ(h.Aspekt_Aktiv_sp(Punkt::SON, f.p2), f.uhr) << f.id << " orb " << f.orb << " x" << f.faktor;
    }
}

TEST_F(Aspektschichten, SwitchingAnAspectOrAPointOffHidesItsFindingsWithoutANewSearch) {
    clHoroskop& h = Horoskop_akt;
    h.Add_Aspekt(Punkt::SON, Punkt::MON, KON, 2.0f, false);
    ASSERT_TRUE(h.Aspekt_Aktiv(Punkt::SON, Punkt::MON, 0));
    Config_Horoskopart.Modify_Aspekt(KON, false);
    EXPECT_FALSE(h.Aspekt_Aktiv(Punkt::SON, Punkt::MON, 0));
    Config_Horoskopart.Modify_Aspekt(KON, true);
    EXPECT_TRUE(h.Aspekt_Aktiv(Punkt::SON, Punkt::MON, 0));

    h.Add_Aspekt(Punkt::SON, Punkt::VEN, KON, 2.0f, false);  // Venus has no position: inactive
    EXPECT_EQ(h.Aspekt_ID(Punkt::SON, Punkt::VEN, 0), KON);
    EXPECT_FALSE(h.Aspekt_Aktiv(Punkt::SON, Punkt::VEN, 0));
}

// The layers read are those of the chart asked; the activity is that of the chart on show.
TEST_F(Aspektschichten, AReferenceChartsLayersAreShownByTheCurrentChartsPoints) {
    storeChart(42, Art::RAD, QStringLiteral("Radix"));
    Horoskop_akt.Typ_ID(Art::TRA);
    Horoskop_akt.Add_Referenz(42, true);
    clHoroskop* radix = Horoskop_akt.ReferenzHoroskop(1);
    ASSERT_NE(radix, nullptr);
    radix->Add_Aspekt(Punkt::SON, Punkt::MON, KON, 3.0f, false);
    radix->Add_Aspekt(Punkt::SON, Punkt::VEN, KON, 3.0f, false);
    radix->Orbisfaktor(0.2f);  // the reference's own factor applies to its cells
    Config_Horoskopart.Find_ID(Art::RAD);
    EXPECT_FALSE(radix->Aspekt_Aktiv(Punkt::SON, Punkt::MON, 0));
    radix->Orbisfaktor(1.0f);
    EXPECT_TRUE(radix->Aspekt_Aktiv(Punkt::SON, Punkt::MON, 0));
    EXPECT_FALSE(radix->Aspekt_Aktiv(Punkt::SON, Punkt::VEN, 0));  // Venus has no place in the chart on show

    // Layer 1: the second point is read in reference 1 of the chart on show.
    Horoskop_akt.Add_Aspekt_zus(Punkt::SON, Punkt::MAR, KON, 1.0f, false);
    EXPECT_FALSE(Horoskop_akt.Aspekt_Aktiv(Punkt::SON, Punkt::MAR, 1));
    setPoints(*radix, {{Punkt::MAR, 11.0}});
    Config_Horoskopart.Find_ID(Art::TRA);
    EXPECT_TRUE(Horoskop_akt.Aspekt_Aktiv(Punkt::SON, Punkt::MAR, 1));
}

TEST_F(Aspektschichten, ASynastryShowsTheAscendantOfOnePartnerAgainstTheOtherWithoutHouses) {
    clHoroskop& h = newSynastryOfAnnaAndBernd();
    clHoroskop* anna = h.ReferenzHoroskop(1);
    clHoroskop* bernd = h.ReferenzHoroskop(2);
    ASSERT_TRUE(anna && bernd);
    anna->Haeusersystem_ID(System::PLA);
    setPoints(*anna, {{Punkt::AC, 100.0}, {Punkt::SON, 40.0}});
    setPoints(*bernd, {{Punkt::VEN, 102.0}});  // no houses: its AC stays without position
    h.Add_Aspekt_zus(Punkt::AC, Punkt::VEN, KON, 2.0f, false);
    h.Add_Aspekt_zus(Punkt::SON, Punkt::AC, QUA, 2.0f, false);
    Config_Horoskopart.Find_ID(Art::SYN);
    EXPECT_TRUE(h.Aspekt_Aktiv(Punkt::AC, Punkt::VEN, 1));
    EXPECT_FALSE(h.Aspekt_Aktiv(Punkt::SON, Punkt::AC, 1));
    EXPECT_EQ(messages.count(), 0);
}

}  // namespace
