// The reference list of a chart: new charts, adding, clearing, the count and missing slots.
#include <vector>

#include "HoroskopFixture.h"

using namespace morvalen::testing;

namespace {

// Three radix charts are stored before each test, so a reference can be added by id alone and is
// loaded from the store. An id that was never stored, such as 999, makes that load fail.
class Referenzen : public HoroskopTest {
protected:
    void SetUp() override {
        HoroskopTest::SetUp();
        for (long id : {42, 43, 44}) storeChart(id, Art::RAD, QStringLiteral("Chart %1").arg(id));
    }
    // The ids of slots 1..n (0 for an empty slot), without any message.
    static std::vector<long> belegung(const clHoroskop& h, int n) {
        std::vector<long> ids;
        for (int i = 1; i <= n; ++i) {
            const clHoroskop* r = h.Referenz_ohne_Meldung(i);
            // A 0 stands for a null slot as well as for a chart object whose id is 0, as a failed
            // load leaves it; the placeholder of a new chart would show as -1.
            ids.push_back(r ? r->id() : 0);
        }
        return ids;
    }
};

TEST_F(Referenzen, ANewChartHasOnlyThePlaceholder) {
    clHoroskop h;
    h.id(17);
    h.Name(QStringLiteral("Bleibt"));
    EXPECT_EQ(h.New_Horoskop(), 0);
    // New_Horoskop resets the id from 17 to 0 but leaves the name alone, so a caller that wants an
    // empty name has to set it.
    EXPECT_EQ(h.id(), 0);
    EXPECT_EQ(h.Name(), QStringLiteral("Bleibt"));
    EXPECT_EQ(h.Max_Referenzhoroskop(), 0);
    ASSERT_NE(h.ReferenzHoroskop(1), nullptr);
    EXPECT_EQ(h.ReferenzHoroskop(1)->id(), -1);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Referenzen, AddingFillsTheFirstFreeSlotOrAppends) {
    clHoroskop h;
    h.New_Horoskop();
    h.Add_Referenz(42, false);  // replaces the placeholder
    EXPECT_EQ(belegung(h, 1), (std::vector<long>{42}));
    EXPECT_EQ(h.Max_Referenzhoroskop(), 1);
    EXPECT_EQ(h.ReferenzHoroskop(1)->Name(), QStringLiteral("Chart 42"));
    h.Add_Referenz(43, false);
    EXPECT_EQ(belegung(h, 2), (std::vector<long>{42, 43}));
    EXPECT_EQ(h.Max_Referenzhoroskop(), 2);
    h.Add_Referenz(44, false);
    EXPECT_EQ(h.Max_Referenzhoroskop(), 3);

    h.Add_Referenz(43, true);  // one reference only
    EXPECT_EQ(h.Max_Referenzhoroskop(), 1);
    EXPECT_EQ(belegung(h, 1), (std::vector<long>{43}));
    // The three slots shrink to one, so slot 2 is now outside the list; Referenz_ohne_Meldung
    // returns null for it without a message, where ReferenzHoroskop would report it.
    EXPECT_EQ(h.Referenz_ohne_Meldung(2), nullptr);
    EXPECT_EQ(messages.count(), 0);
}

// Emptied slots keep the list's length; slots left empty at its end are not counted, so that the
// readers that walk 1..Max_Referenzhoroskop find a chart in every slot.
TEST_F(Referenzen, ClearingKeepsTheSlotsButEmptyOnesAtTheEndDoNotCount) {
    clHoroskop h;
    h.New_Horoskop();
    for (long id : {42, 43, 44}) h.Add_Referenz(id, false);
    h.Clear_Referenz();
    EXPECT_EQ(h.Max_Referenzhoroskop(), 0);
    EXPECT_EQ(h.ReferenzHoroskop(2), nullptr);
    EXPECT_EQ(messages.count(), 0);  // an empty slot is no failure

    h.Add_Referenz(44, false);
    h.Add_Referenz(42, false);
    // The clearing left three null slots, so 44 takes slot 1 and 42 slot 2 while slot 3 stays
    // empty; the count ends at the last filled slot, 2.
    EXPECT_EQ(belegung(h, 3), (std::vector<long>{44, 42, 0}));
    EXPECT_EQ(h.Max_Referenzhoroskop(), 2);
}

TEST_F(Referenzen, ASlotOutsideTheListIsReportedAndGivesNoChart) {
    // Without New_Horoskop there is no list and no placeholder, so even slot 1 counts as outside.
    clHoroskop ohneListe;
    EXPECT_EQ(ohneListe.ReferenzHoroskop(1), nullptr);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Referenz-Horoskop nicht gefunden; RfNr = 1"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Fehler in clcHoroskop.ReferenzHoroskop"));
    EXPECT_EQ(ohneListe.Max_Referenzhoroskop(), 0);

    clHoroskop h;
    h.New_Horoskop();
    h.Add_Referenz(42, false);
    h.Add_Referenz(43, false);
    for (int rf : {5, 0, -1}) {
        // Each pass expects exactly one message, so the earlier ones have to go first; 5 lies past
        // the two slots, 0 and -1 before the first.
        messages.clear();
        EXPECT_EQ(h.ReferenzHoroskop(rf), nullptr);
        ASSERT_EQ(messages.count(), 1) << rf;
        EXPECT_EQ(messages.last().text,
                  QStringLiteral("Referenz-Horoskop nicht gefunden; RfNr = ") + QString::number(rf));
    }
}

TEST_F(Referenzen, AChartThatCannotBeLoadedStaysInItsSlotWithIdZero) {
    clHoroskop h;
    h.New_Horoskop();
    h.Add_Referenz(999, false);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Horoskop nicht gefunden ID = 999"));
    ASSERT_NE(h.ReferenzHoroskop(1), nullptr);
    EXPECT_EQ(h.ReferenzHoroskop(1)->id(), 0);
    EXPECT_EQ(h.Max_Referenzhoroskop(), 0);
    // The failed slot is free for the next chart.
    h.Add_Referenz(42, false);
    // 42 took over slot 1. Had it been appended, the list would read 0, 42 and the count would be
    // 2.
    EXPECT_EQ(belegung(h, 2), (std::vector<long>{42, 0}));
    EXPECT_EQ(h.Max_Referenzhoroskop(), 1);
}

TEST_F(Referenzen, AddingToAChartWithoutAListStartsOne) {
    clHoroskop h;
    h.Add_Referenz(43, false);
    EXPECT_EQ(belegung(h, 1), (std::vector<long>{43}));
    EXPECT_EQ(h.Max_Referenzhoroskop(), 1);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Referenzen, LoadingAReferenceMakesItsKindCurrent) {
    storeChart(50, Art::SOL, QStringLiteral("Solar"));
    clHoroskop h;
    h.Typ_ID(Art::TRA);
    h.Add_Referenz(50, true);
    // Adding loads the solar chart, and the load moves the global Config_Horoskopart to its kind
    // although h itself is a transit; code that adds a reference must not expect the earlier kind
    // afterwards.
    EXPECT_EQ(Config_Horoskopart.id(), Art::SOL);
    const clHoroskop* r = h.ReferenzHoroskop(1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Typ_ID(), Art::SOL);
    EXPECT_EQ(r->Ort(), QStringLiteral("Wien"));
    EXPECT_EQ(r->zeit(), QTime(14, 35));
}

}  // namespace
