// The search result list: a record-set-like walk over chart ids with deletion under the cursor,
// growth by 100 positions, and the bounds of its count and cursor.
#include <gtest/gtest.h>

#include <vector>

#include "dbcore/clVektorID.h"

namespace {

std::vector<int64_t> inhalt(clVektorID& v) {
    std::vector<int64_t> out;
    for (v.MoveFirst(); !v.EOF_(); v.MoveNext()) out.push_back(v.Item());
    return out;
}

TEST(VektorID, NewAndClearedListsAreEmpty) {
    clVektorID neu;
    clVektorID geleert;
    for (int i = 1; i <= 300; ++i) geleert.AddItem(i);
    EXPECT_EQ(geleert.Kapazitaet(), 300);
    geleert.clear();
    for (clVektorID* v : {&neu, &geleert}) {
        EXPECT_EQ(v->ItemCount(), 0);
        EXPECT_EQ(v->Kapazitaet(), 100);
        // Before any MoveFirst the cursor is 0: no id, and not yet past the end.
        EXPECT_EQ(v->Item(), 0);
        EXPECT_FALSE(v->EOF_());
        v->MoveFirst();
        EXPECT_TRUE(v->EOF_());
        EXPECT_EQ(v->Item(), 0);
    }
}

TEST(VektorID, GrowsByHundredKeepingOrderAndCursor) {
    clVektorID v;
    for (int i = 1; i <= 100; ++i) v.AddItem(1000 + i);
    EXPECT_EQ(v.Kapazitaet(), 100);
    v.MoveFirst();
    v.MoveNext();  // cursor 2
    v.AddItem(1101);
    EXPECT_EQ(v.Kapazitaet(), 200);
    EXPECT_EQ(v.ItemCount(), 101);
    EXPECT_EQ(v.Item(), 1002) << "adding does not move the cursor";
    const std::vector<int64_t> ids = inhalt(v);
    ASSERT_EQ(ids.size(), 101u);
    for (int i = 0; i < 101; ++i) EXPECT_EQ(ids[static_cast<size_t>(i)], 1001 + i);
}

TEST(VektorID, FilterWalkDeletesUnderTheCursor) {
    struct Fall {
        std::vector<int64_t> ids;
        std::vector<int64_t> bleiben;
    } faelle[] = {
        {{1, 2, 3, 4}, {1, 3}},
        // Chart ids are 64-bit numbers: one past 32 bits is itself, never the chart its low bits name.
        {{4294967297, 4294967296, 2147483649, 9223372036854775807}, {4294967297, 2147483649, 9223372036854775807}},
        {{2, 4, 6}, {}},
        {{1, 3, 5}, {1, 3, 5}},
        {{4, 4, 7, 8}, {7}},  // the same id twice is allowed and dropped twice
        {{}, {}},
    };
    for (const Fall& f : faelle) {
        clVektorID v;
        for (int64_t id : f.ids) v.AddItem(id);
        v.MoveFirst();
        int schritte = 0;
        while (!v.EOF_()) {
            ASSERT_LT(++schritte, 20) << "walk must end";
            if (v.Item() % 2 == 0)
                v.Delete();
            else
                v.MoveNext();
        }
        EXPECT_EQ(v.ItemCount(), static_cast<int16_t>(f.bleiben.size()));
        EXPECT_EQ(inhalt(v), f.bleiben);
    }
}

TEST(VektorID, DeleteOutsideTheListChangesNothing) {
    clVektorID v;
    v.AddItem(7);
    v.Delete();  // cursor 0
    EXPECT_EQ(v.ItemCount(), 1);
    v.MoveFirst();
    v.MoveNext();  // past the end
    v.Delete();
    EXPECT_EQ(v.ItemCount(), 1);
    v.MoveFirst();
    v.Delete();  // the only id
    EXPECT_EQ(v.ItemCount(), 0);
    EXPECT_TRUE(v.EOF_());
    EXPECT_EQ(v.Kapazitaet(), 100);
}

TEST(VektorID, FullListStillEndsEveryWalk) {
    clVektorID v(1000);
    for (int i = 0; i < 1005; ++i) v.AddItem(i + 1);
    EXPECT_EQ(v.ItemCount(), 1000);
    int n = 0;
    for (v.MoveFirst(); !v.EOF_(); v.MoveNext()) ASSERT_LE(++n, 1000);
    EXPECT_EQ(n, 1000);
    // MoveNext at the largest cursor stays past the end.
    v.MoveNext();
    v.MoveNext();
    EXPECT_TRUE(v.EOF_());
    EXPECT_EQ(v.Item(), 0);
}

TEST(VektorID, HoldsMoreIdsThanASixteenBitCount) {
    // A search over a large database: every match is kept and walked, in order.
    clVektorID v;
    for (int32_t i = 1; i <= 70000; ++i) v.AddItem(i);
    EXPECT_EQ(v.ItemCount(), 70000);
    int32_t erwartet = 1;
    for (v.MoveFirst(); !v.EOF_(); v.MoveNext()) ASSERT_EQ(v.Item(), erwartet++);
    EXPECT_EQ(erwartet, 70001);
    // Deleting under the cursor far behind the old bound.
    v.MoveFirst();
    for (int i = 1; i < 40000; ++i) v.MoveNext();
    EXPECT_EQ(v.Item(), 40000);
    v.Delete();
    EXPECT_EQ(v.Item(), 40001);
    EXPECT_EQ(v.ItemCount(), 69999);
}

}  // namespace
