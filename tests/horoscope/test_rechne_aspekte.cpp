// The aspect search on the shipped aspect catalogue: matches, multiples, applying, the cut orb,
// mirror points, the reference layers and a catalogue without mirror entries.
#include <functional>

#include "HoroskopFixture.h"

using namespace morvalen::testing;

namespace {

using namespace morvalen::testing::Aspekt;

struct Paar {
    double l1, s1, l2, s2;  // Sun and Mars: longitude and speed
    long id;                // layer 0
    float orb;
    bool applikativ;
    long spiegel_id;  // layer 2
    float spiegel_orb;
    const char* was;
};

void pruefe(const clHoroskop& h, int p1, int p2, int layer, long id, float orb, const char* was) {
    EXPECT_EQ(h.Aspekt_ID(p1, p2, layer), id) << was << " (layer " << layer << ")";
    EXPECT_NEAR(h.Aspekt_Orbis(p1, p2, layer), orb, 1e-4) << was << " (layer " << layer << ")";
}

class Aspektsuche : public HoroskopTest {
protected:
    // A new radix with only Sun and Mars placed as the case says, its aspects searched; checks layer 0.
    static const clHoroskop& rechnePaar(const Paar& f) {
        Reset_Horoskop_akt();
        clHoroskop& h = Horoskop_akt;
        h.Typ_ID(Art::RAD);
        setPoints(h, {{Punkt::SON, f.l1, f.s1}, {Punkt::MAR, f.l2, f.s2}});
        COMMON::Rechne_Aspekte(h);
        pruefe(h, Punkt::SON, Punkt::MAR, 0, f.id, f.orb, f.was);
        if (f.id) {
            EXPECT_EQ(h.Aspekt_Applikativ(Punkt::SON, Punkt::MAR, 0), f.applikativ) << f.was;
        }
        return h;
    }

    // A new copy of the shipped database whose aspect catalogue lacks one entry.
    void freshCatalogueWithout(int id) {
        resetCatalogues();
        morvalen::db::close(morvalen::db::DB_Horoskop);
        QString err;
        ASSERT_TRUE(morvalen::db::open(morvalen::db::DB_Horoskop, copyShippedData(QStringLiteral("HOROS2.db")), &err));
        exec(QStringLiteral("DELETE FROM C_Aspekte WHERE ID = %1").arg(id));
        messages.clear();
    }
};

TEST_F(Aspektsuche, PairsWithinTheChart) {
    const Paar faelle[] = {
        {10, 0, 108, 0, QUA, 8.0f, false, 0, 0, "exactly the widest orb away counts"},
        {10, 0, 108.01, 0, 0, 0, false, 0, 0, "a hundredth beyond it does not"},
        {10, 0, 131, 0, TRI, 1.0f, false, 0, 0, "trine and 3 x 40: the lower id wins"},
        {10, 0, 90, 0, NON, 0.0f, false, 0, 0, "a multiple of an angle that allows them"},
        {10, 0, 102.37, 0, QUA, 2.3f, false, 0, 0, "the orb is cut to tenths"},
        {10, 1, 102, 0, QUA, 2.0f, true, 0, 0, "closer one day later: applying"},
        {10, -1, 102, 0, QUA, 2.0f, false, 0, 0, "farther one day later: separating"},
        {10, 1, 100, 0, QUA, 0.0f, false, 0, 0, "exact: separating"},
        {359.5, 1, 0.2, 0, KON, 0.7f, true, SP0, 0.3f, "conjunction across 0 Aries, applying"},
        {10, 0, 350, 0, 0, 0, false, SP0, 0.0f, "mirrored about 0/180"},
        {170, 0, 190, 0, 0, 0, false, SP0, 0.0f, "mirrored about 0/180, other side"},
        {100, 0, 80, 0, 0, 0, false, SP0, 0.0f, "mirrored about 90/270"},
        {89, 0, 88, 0, KON, 1.0f, false, 0, 0, "both on one side of 90: no mirror point"},
        {89, 0, 91, 0, KON, 2.0f, false, SP0, 0.0f, "89 and 91 mirror about 90"},
        {40, 0, 50, 0, KON, 10.0f, false, SP1, 0.0f, "mirrored about 45/225"},
        {130, 0, 140, 0, KON, 10.0f, false, SP1, 0.0f, "mirrored about 135/315"},
        {228.525, 0, 128.525, 0, 0, 0, false, SP0, 2.95f, "a mirror orb is not cut"},
    };
    for (const Paar& f : faelle) {
        const clHoroskop& h = rechnePaar(f);
        pruefe(h, Punkt::SON, Punkt::MAR, 2, f.spiegel_id, f.spiegel_orb, f.was);
        if (f.spiegel_id) {
            EXPECT_EQ(h.Aspekt_Applikativ(Punkt::SON, Punkt::MAR, 2), false) << f.was;
        }
        // Nothing else: the reverse cell, the reference layers.
        for (int layer = 0; layer <= 3; ++layer) EXPECT_EQ(h.Aspekt_ID(Punkt::MAR, Punkt::SON, layer), 0) << f.was;
        EXPECT_EQ(h.Aspekt_ID(Punkt::SON, Punkt::MAR, 1), 0) << f.was;
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Aspektsuche, MultiplesOfAQuintileBelow360) {
    exec(QStringLiteral("UPDATE C_Aspekte SET Vielfache = 1, Max_Orbis = 1 WHERE ID = 9"));
    Config_Aspekte.Invalidate();
    const Paar faelle[] = {
        {10, 0, 154.5, 0, QTL, 0.5f, false, 0, 0, "144.5 is 0.5 from 2 x 72 (before the biquintile's id)"},
        {10, 0, 225, 0, QTL, 1.0f, false, 0, 0, "215 folds to 145"},
        {10, 0.8, 154.5, 0, QTL, 0.5f, true, 0, 0, "143.7 one day later lies closer to 144"},
        {10, 0, 156.5, 0, 0, 0, false, 0, 0, "146.5 is beyond the orb of 144 and 150"},
    };
    for (const Paar& f : faelle) {
        rechnePaar(f);
    }
}

// The search keeps its copy of the catalogue between charts: a table read again after a change
// must reach the next chart, in both the orbs and the angles.
TEST_F(Aspektsuche, TheNextChartAfterTheCatalogueIsReadAgainUsesItsNewRows) {
    rechnePaar({10, 0, 105, 0, QUA, 5.0f, false, 0, 0, "95 within the square's shipped orb of 8"});
    exec(QStringLiteral("UPDATE C_Aspekte SET Max_Orbis = 4 WHERE ID = 4"));
    Config_Aspekte.Invalidate();
    rechnePaar({10, 0, 105, 0, 0, 0, false, 0, 0, "95 beyond the square's new orb of 4"});
    exec(QStringLiteral("UPDATE C_Aspekte SET Winkel = 95 WHERE ID = 9"));
    Config_Aspekte.Invalidate();
    rechnePaar({10, 0, 105, 0, QTL, 0.0f, false, 0, 0, "the quintile moved to 95"});
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Aspektsuche, InactivePointsAndTheAxesInMirrorLayers) {
    clHoroskop& h = Horoskop_akt;
    Config_Horoskopart.Find_ID(Art::RAD);
    Config_Horoskopart.Planet_aktiv(Punkt::VEN, false);  // switched off for the radix, in memory
    setPoints(h, {{Punkt::SON, 10}, {Punkt::VEN, 350}, {Punkt::MAR, 100}, {Punkt::AC, 15}, {Punkt::MC, 80}});
    h.Haeusersystem_ID(System::PLA);  // houses, so that the chart has its AC and MC
    h.Haus_Laenge(1, 15);
    h.Planet_Laenge(Punkt::MER, 0.0);  // a longitude of 0 counts as no position
    COMMON::Rechne_Aspekte(h);
    // Venus and Mercury take part in nothing, not even a mirror point.
    for (int layer : {0, 2}) {
        EXPECT_EQ(h.Aspekt_ID(Punkt::SON, Punkt::VEN, layer), 0);
        EXPECT_EQ(h.Aspekt_ID(Punkt::SON, Punkt::MER, layer), 0);
    }
    // The Sun and the AC form a conjunction; Mars and the MC would be mirror points, but the axes
    // never take part in those.
    EXPECT_EQ(h.Aspekt_ID(Punkt::SON, Punkt::AC, 0), KON);
    EXPECT_EQ(h.Aspekt_ID(Punkt::MAR, Punkt::MC, 2), 0);
    EXPECT_EQ(h.Aspekt_ID(Punkt::SON, Punkt::MAR, 0), QUA);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Aspektsuche, ASearchStartsFromEmptyLayersAndLeavesTheChartsKindCurrent) {
    clHoroskop& h = Horoskop_akt;
    setPoints(h, {{Punkt::SON, 10}, {Punkt::MAR, 100}});
    h.Add_Aspekt(Punkt::MON, Punkt::VEN, KON, 1, false);
    h.Add_Aspekt_zus(Punkt::MON, Punkt::VEN, KON, 1, false);
    Config_Horoskopart.Find_ID(Art::SYN);
    COMMON::Rechne_Aspekte(h);
    EXPECT_EQ(h.Aspekt_ID(Punkt::MON, Punkt::VEN, 0), 0);
    EXPECT_EQ(h.Aspekt_ID(Punkt::MON, Punkt::VEN, 1), 0);
    EXPECT_EQ(h.Aspekt_ID(Punkt::SON, Punkt::MAR, 0), QUA);
    EXPECT_EQ(Config_Horoskopart.id(), Art::RAD);
}

// A transit against its radix: every ordered pair, the same point of both charts included; the
// radix point is held still for the applying test.
TEST_F(Aspektsuche, ATransitMeetsItsRadixPointByPoint) {
    storeChart(42, Art::RAD, QStringLiteral("Radix"));
    clHoroskop& h = Horoskop_akt;
    h.Typ_ID(Art::TRA);
    h.Add_Referenz(42, true);
    h.id(0);
    clHoroskop* radix = h.ReferenzHoroskop(1);
    setPoints(*radix, {{Punkt::SON, 10, 1}, {Punkt::VEN, 80, 1}});
    setPoints(h, {{Punkt::SON, 9.5, 0.6}, {Punkt::MAR, 100, 0}});
    COMMON::Rechne_Aspekte(h);
    pruefe(h, Punkt::SON, Punkt::SON, 1, KON, 0.5f, "transit Sun on radix Sun");
    EXPECT_EQ(h.Aspekt_Applikativ(Punkt::SON, Punkt::SON, 1), true);
    pruefe(h, Punkt::MAR, Punkt::SON, 1, QUA, 0.0f, "transit Mars square radix Sun");
    pruefe(h, Punkt::MAR, Punkt::VEN, 3, SP0, 0.0f, "transit Mars mirrors radix Venus about 90");
    pruefe(h, Punkt::VEN, Punkt::MAR, 3, 0, 0.0f, "the layer is ordered: chart point first");
    pruefe(h, Punkt::SON, Punkt::MAR, 0, QUA, 0.5f, "the chart's own aspects are there as well");
    EXPECT_EQ(messages.count(), 0);
}

// The AC and MC of a chart without houses keep what an earlier computation left (or -1 beyond the
// polar circle, or the AC hidden by a detail level while the MC stays): no aspect is measured to
// them, within the chart, from a transit to its radix, or between the partners of a synastry.
TEST_F(Aspektsuche, NoAspectsToTheAxesOfAChartWithoutHouses) {
    const struct {
        const char* fall;
        std::function<void(clHoroskop&)> ohne;
    } ohneHaeuser[] = {
        {"no house system", [](clHoroskop& h) { h.Haeusersystem_ID(0); }},
        {"Placidus beyond the polar circle",
         [](clHoroskop& h) {
             h.Haeusersystem_ID(System::PLA);
             h.Haus_Laenge(1, -1);
         }},
    };
    storeChart(42, Art::RAD, QStringLiteral("Radix"));
    storeChart(43, Art::RAD, QStringLiteral("Partner"));
    for (const auto& f : ohneHaeuser) {
        SCOPED_TRACE(f.fall);
        // Within the chart.
        Reset_Horoskop_akt();
        clHoroskop& h = Horoskop_akt;
        h.Typ_ID(Art::RAD);
        setPoints(h, {{Punkt::SON, 10}, {Punkt::AC, 12}, {Punkt::MC, 100}});
        f.ohne(h);
        COMMON::Rechne_Aspekte(h);
        EXPECT_EQ(h.Aspekt_ID(Punkt::SON, Punkt::AC, 0), 0);
        EXPECT_EQ(h.Aspekt_ID(Punkt::SON, Punkt::MC, 0), 0);

        // A transit to its radix, and a synastry to its second partner.
        for (long art : {Art::TRA, Art::SYN}) {
            Reset_Horoskop_akt();
            h.Typ_ID(art);
            h.New_Horoskop();
            h.Add_Referenz(42, false);
            if (art == Art::SYN) h.Add_Referenz(43, false);
            clHoroskop& erster = art == Art::SYN ? *h.ReferenzHoroskop(1) : h;
            clHoroskop& zweiter = *h.ReferenzHoroskop(art == Art::SYN ? 2 : 1);
            setPoints(erster, {{Punkt::SON, 10}});
            setPoints(zweiter, {{Punkt::MON, 190}, {Punkt::AC, 12}, {Punkt::MC, 100}});
            f.ohne(zweiter);
            COMMON::Rechne_Aspekte(h);
            EXPECT_EQ(h.Aspekt_ID(Punkt::SON, Punkt::AC, 1), 0) << art;
            EXPECT_EQ(h.Aspekt_ID(Punkt::SON, Punkt::MC, 1), 0) << art;
            EXPECT_EQ(h.Aspekt_ID(Punkt::SON, Punkt::MON, 1), 2) << art;  // its planets count: opposition
            EXPECT_EQ(h.Aspekt_ID(Punkt::SON, Punkt::AC, 3) + h.Aspekt_ID(Punkt::SON, Punkt::MC, 3), 0) << art;
        }
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Aspektsuche, ASynastryHasOnlyTheAspectsBetweenItsPartners) {
    clHoroskop& h = newSynastryOfAnnaAndBernd();
    setPoints(*h.ReferenzHoroskop(1), {{Punkt::SON, 10}, {Punkt::MON, 12}});
    setPoints(*h.ReferenzHoroskop(2), {{Punkt::VEN, 100}, {Punkt::MAR, 80}});
    setPoints(h, {{Punkt::SON, 10}, {Punkt::MON, 12}});  // a synastry's own points play no part
    COMMON::Rechne_Aspekte(h);
    EXPECT_EQ(h.Aspekt_ID(Punkt::SON, Punkt::MON, 0), 0);
    EXPECT_EQ(h.Aspekt_ID(Punkt::SON, Punkt::VEN, 1), QUA);
    EXPECT_EQ(h.Aspekt_ID(Punkt::VEN, Punkt::SON, 1), 0);
    pruefe(h, Punkt::MON, Punkt::MAR, 1, 0, 0, "68 degrees: nothing");
    for (int a = 1; a <= 16; ++a)
        for (int b = 1; b <= 16; ++b) {
            EXPECT_EQ(h.Aspekt_ID(a, b, 0), 0);
            EXPECT_EQ(h.Aspekt_ID(a, b, 2), 0);
        }
    EXPECT_EQ(messages.count(), 0);
}

// A chart whose reference is missing keeps its own aspects; the reference layers stay empty and
// the user is told once.
TEST_F(Aspektsuche, AMissingReferenceIsReportedAndSkipped) {
    struct Fall {
        long kind;
        bool neu;  // made new: placeholder in slot 1
        int refs;  // stored references added
        const char* meldung;
    } faelle[] = {
        {Art::TRA, false, 0, "Referenz-Horoskop nicht gefunden; RfNr = 1"},
        {Art::PRO, true, 0, nullptr},  // the placeholder is a chart without points: nothing found
        {Art::SYN, true, 1, "Referenz-Horoskop nicht gefunden; RfNr = 2"},
        {Art::SYN, false, 0, "Referenz-Horoskop nicht gefunden; RfNr = 1"},
    };
    storeChart(42, Art::RAD, QStringLiteral("Anna"));
    for (const Fall& f : faelle) {
        Reset_Horoskop_akt();
        messages.clear();
        clHoroskop& h = Horoskop_akt;
        h.Typ_ID(f.kind);
        if (f.neu) h.New_Horoskop();
        if (f.refs) h.Add_Referenz(42, false);
        setPoints(h, {{Punkt::SON, 10}, {Punkt::MAR, 100}});
        COMMON::Rechne_Aspekte(h);
        if (f.meldung) {
            ASSERT_EQ(messages.count(), 1) << f.kind;
            EXPECT_EQ(messages.last().text, QString::fromUtf8(f.meldung));
            EXPECT_EQ(messages.last().title, QStringLiteral("Fehler in clcHoroskop.ReferenzHoroskop"));
        } else {
            EXPECT_EQ(messages.count(), 0) << f.kind;
        }
        EXPECT_EQ(h.Aspekt_ID(Punkt::SON, Punkt::MAR, 0), f.kind == Art::SYN ? 0 : QUA) << f.kind;
        for (int a = 1; a <= 16; ++a)
            for (int b = 1; b <= 16; ++b) EXPECT_EQ(h.Aspekt_ID(a, b, 1) + h.Aspekt_ID(a, b, 3), 0) << f.kind;
    }
}

TEST_F(Aspektsuche, ACatalogueWithoutMirrorEntriesEndsTheSearchAtTheFirstPair) {
    struct Fall {
        int fehlt;  // catalogue id removed
        double sonne, mond;
        long spiegel;  // layer 2 of Sun and Moon
        const char* meldung;
    } faelle[] = {
        {13, 10, 12, 0, "Fehler in Konfiguration, Spiegelpunkt 0 nicht gefunden"},
        {14, 178, 183, SP0, "Fehler in Konfiguration, Spiegelpunkt 45 nicht gefunden"},
    };
    for (const Fall& f : faelle) {
        freshCatalogueWithout(f.fehlt);
        Reset_Horoskop_akt();
        clHoroskop& h = Horoskop_akt;
        h.Typ_ID(Art::TRA);
        setPoints(h, {{Punkt::SON, f.sonne}, {Punkt::MON, f.mond}, {Punkt::MAR, 100}});
        COMMON::Rechne_Aspekte(h);
        ASSERT_EQ(messages.count(), 1) << f.fehlt;  // once, and no reference lookup after it
        EXPECT_EQ(messages.last().text, QString::fromUtf8(f.meldung));
        EXPECT_EQ(messages.last().title, QStringLiteral("Fehler in Konfiguration"));
        EXPECT_EQ(h.Aspekt_ID(Punkt::SON, Punkt::MON, 0), KON);  // the first pair's aspect is kept
        EXPECT_EQ(h.Aspekt_ID(Punkt::SON, Punkt::MON, 2), f.spiegel);
        EXPECT_EQ(h.Aspekt_ID(Punkt::SON, Punkt::MAR, 0), 0);  // no later pair
    }
}

}  // namespace
