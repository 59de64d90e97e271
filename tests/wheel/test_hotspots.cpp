// The hot-spot list: hit test, cursor, sorted walk and growth.
#include <gtest/gtest.h>

#include "wheel/clVector.h"

namespace {
void add(clVector& v, float x, float y, float w, float h, const char* info, const char* key, int sortKey = 0) {
    v.AddItem(x, y, w, h, QString::fromUtf8(info), QString::fromLatin1(key), static_cast<std::int16_t>(sortKey),
              QStringLiteral("D-") + QString::fromLatin1(key));
}
}  // namespace

TEST(clVector, HitTestIncludesTheBorderAndTheFirstAddedWins) {
    clVector v;
    add(v, 100, 100, 50, 50, "Sonne  12°", "SON");
    add(v, 120, 120, 50, 50, "Mond  3°", "MON");
    add(v, 300, 300, 10, 10, "", "LEER");  // no info: never hit
    struct Case {
        float x, y;
        const char* info;
        const char* key;  // the key under the cursor afterwards
    };
    const Case cases[] = {
        {100, 100, "Sonne  12°", "SON"},  // top-left corner
        {150, 150, "Sonne  12°", "SON"},  // bottom-right corner, also inside the second
        {160, 160, "Mond  3°", "MON"},   {170, 170, "Mond  3°", "MON"},
        {305, 305, "", "LEER"},  // a miss leaves the cursor on the last item
        {99.9f, 100, "", "LEER"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(v.Find(c.x, c.y), QString::fromUtf8(c.info)) << c.x << "," << c.y;
        EXPECT_EQ(v.getKey(), QString::fromLatin1(c.key)) << c.x << "," << c.y;
        EXPECT_EQ(v.getDescription(), QStringLiteral("D-") + QString::fromLatin1(c.key));
    }
    clVector empty;
    EXPECT_EQ(empty.Find(0, 0), QString());
    EXPECT_EQ(empty.GetActIndex().toInt(), 0);
    EXPECT_EQ(empty.getKey(), QString());
}

TEST(clVector, SortedWalkIsStableAndLaterHitsFollowTheSortedOrder) {
    clVector v;
    add(v, 0, 0, 10, 10, "erste drei", "A", 3);
    add(v, 0, 0, 10, 10, "eins", "B", 1);
    add(v, 0, 0, 10, 10, "zweite drei", "C", 3);
    add(v, 0, 0, 10, 10, "zwei", "D", 2);
    EXPECT_EQ(v.GetKeySorted_First(), QStringLiteral("B"));
    EXPECT_EQ(v.GetActSortKey().toInt(), 1);
    EXPECT_EQ(v.GetKeySorted_Next(), QStringLiteral("D"));
    EXPECT_EQ(v.GetKeySorted_Next(), QStringLiteral("A"));
    // Save and restore the cursor around another walk.
    const QVariant saved = v.GetActIndex();
    EXPECT_EQ(saved.toInt(), 3);
    EXPECT_EQ(v.GetKeySorted_First(), QStringLiteral("B"));
    v.SetActIndex(saved);
    EXPECT_EQ(v.GetKeySorted_Next(), QStringLiteral("C"));
    EXPECT_EQ(v.GetActSortKey().toInt(), 3);
    // At the end: "" and the cursor stays on the last item.
    EXPECT_EQ(v.GetKeySorted_Next(), QString());
    EXPECT_EQ(v.GetActIndex().toInt(), 4);
    EXPECT_EQ(v.getKey(), QStringLiteral("C"));
    // The sorted order replaces the stored one: the overlapping rectangles now hit "eins".
    EXPECT_EQ(v.Find(5, 5), QStringLiteral("eins"));

    clVector empty;
    EXPECT_EQ(empty.GetKeySorted_First(), QString());
    EXPECT_EQ(empty.GetKeySorted_Next(), QString());
    EXPECT_FALSE(empty.GetActSortKey().isValid());
}

TEST(clVector, CursorOutsideTheItemsAnswersEmpty) {
    clVector v;
    add(v, 0, 0, 1, 1, "x", "K1");
    for (int idx : {0, 2, -1}) {
        v.SetActIndex(idx);
        EXPECT_EQ(v.getKey(), QString()) << idx;
        EXPECT_EQ(v.getDescription(), QString()) << idx;
        EXPECT_FALSE(v.GetActSortKey().isValid()) << idx;
    }
    v.SetActIndex(1);
    EXPECT_EQ(v.getKey(), QStringLiteral("K1"));
}

TEST(clVector, GrowsByTenAndClearStartsOver) {
    clVector v;
    EXPECT_EQ(v.Capacity(), 10);
    for (int i = 1; i <= 10; ++i) add(v, i * 10.f, 0, 5, 5, "i", "k");
    EXPECT_EQ(v.Capacity(), 10);
    add(v, 500, 0, 5, 5, "elf", "K11");
    EXPECT_EQ(v.Capacity(), 21);
    EXPECT_EQ(v.Count(), 11);
    EXPECT_EQ(v.Find(502, 2), QStringLiteral("elf"));
    v.clear();
    EXPECT_EQ(v.Count(), 0);
    EXPECT_EQ(v.Capacity(), 10);
    EXPECT_EQ(v.GetActIndex().toInt(), 0);
    EXPECT_EQ(v.Find(502, 2), QString());
}
