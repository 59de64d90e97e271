// Weightings: the shipped sets, loading with its single fallback, the factory restore and the
// transactional rewrite of the user's set.
#include "Katalog2Fixture.h"

namespace morvalen::testing {
namespace {

class GewichtungTest : public Katalog2Test {};

clCGewichtung& G = Config_Gewichtung;

// Traditional weights of the factory set: point id -> sign, house.
const int kFabrikGewichte[17][2] = {{0, 0}, {4, 4}, {4, 4}, {3, 3}, {3, 3}, {3, 3}, {2, 2}, {2, 2}, {1, 1},
                                    {1, 1}, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {1, 1}, {4, 0}, {2, 0}};

void expectFactory(const char* what) {
    for (int p = 1; p <= 16; ++p) {
        EXPECT_EQ(G.Planet_Zeichen(p), kFabrikGewichte[p][0]) << what << " point " << p;
        EXPECT_EQ(G.Planet_Haus(p), kFabrikGewichte[p][1]) << what << " point " << p;
    }
}

TEST_F(GewichtungTest, UserAndFactorySetsShipWithTheTraditionalWeights) {
    EXPECT_FALSE(G.Planeten_ZuH);  // reading the flag loads nothing
    EXPECT_FALSE(G.Loaded());
    expectFactory("user");
    EXPECT_TRUE(G.Loaded());
    EXPECT_FALSE(G.Planeten_ZuH);
    G.Standard();
    expectFactory("factory");
    // Point ids outside the table read 0.
    for (int p : {0, -1, 17, 1000}) {
        EXPECT_EQ(G.Planet_Zeichen(p), 0) << p;
        EXPECT_EQ(G.Planet_Haus(p), 0) << p;
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(GewichtungTest, PointWithoutRowBelowTheHighestReadsZero) {
    exec("DELETE FROM C_Gewichtung_Planet WHERE Gewichtung_Id = 2 AND Planet_ID IN (3, 16)");
    exec("UPDATE C_Gewichtung_Def SET Planet_im_haus = 1 WHERE id = 2");
    EXPECT_EQ(G.Planet_Zeichen(3), 0);
    EXPECT_EQ(G.Planet_Haus(3), 0);
    EXPECT_EQ(G.Planet_Zeichen(16), 0);  // beyond the highest row now
    EXPECT_EQ(G.Planet_Zeichen(15), 4);
    EXPECT_TRUE(G.Planeten_ZuH);
}

TEST_F(GewichtungTest, StandardThenWriteMakesTheFactorySetTheUsersSet) {
    exec("UPDATE C_Gewichtung_Planet SET Gewichtung_Zeichen = 9, Gewichtung_Haus = 8 WHERE Gewichtung_Id = 2");
    exec("DELETE FROM C_Gewichtung_Planet WHERE Gewichtung_Id = 2 AND Planet_ID = 5");
    exec("UPDATE C_Gewichtung_Def SET Planet_im_haus = 1 WHERE id = 2");
    exec("UPDATE C_Gewichtung_Def SET Planet_im_haus = 0 WHERE id = 1");
    G.Reload();
    EXPECT_EQ(G.Planet_Zeichen(1), 9);
    EXPECT_TRUE(G.Planeten_ZuH);
    G.Standard();
    G.Write_Gewichtung();
    EXPECT_EQ(messages.count(), 0);
    G.Reload();
    expectFactory("after restore");
    EXPECT_FALSE(G.Planeten_ZuH);
    EXPECT_EQ(count("C_Gewichtung_Planet WHERE Gewichtung_Id = 2"), 16);
    // The factory set itself is never written.
    EXPECT_EQ(count("C_Gewichtung_Planet WHERE Gewichtung_Id = 1"), 16);
}

TEST_F(GewichtungTest, WriteStoresFlagAndEveryWeightIncludingLuzifer) {
    for (int p = 1; p <= 16; ++p) {
        G.Planet_Zeichen(p, static_cast<int16_t>(p * 2));
        G.Planet_Haus(p, static_cast<int16_t>(-p));
    }
    G.Planeten_ZuH = true;  // the data panel's check box stores the flag with the weights
    G.Write_Gewichtung();
    EXPECT_EQ(messages.count(), 0);
    G.Unload();
    EXPECT_FALSE(G.Planeten_ZuH);
    G.Reload();
    EXPECT_TRUE(G.Planeten_ZuH);
    for (int p = 1; p <= 16; ++p) {
        EXPECT_EQ(G.Planet_Zeichen(p), p * 2) << p;
        EXPECT_EQ(G.Planet_Haus(p), -p) << p;
    }
    EXPECT_EQ(
        scalar("SELECT Gewichtung_Zeichen FROM C_Gewichtung_Planet WHERE Gewichtung_Id = 2 AND Planet_ID = 13").toInt(),
        26);
    // Writers ignore ids below 1; the factory set is unchanged.
    G.Planet_Zeichen(0, 5);
    EXPECT_EQ(G.Planet_Zeichen(0), 0);
    G.Standard();
    expectFactory("factory");
}

TEST_F(GewichtungTest, EmptySetsFallBackOnceWithOneMessage) {
    const struct {
        const char* sql;
        bool standard;  // load through Standard instead of a reader
        int messages;
        int sonne;
    } cases[] = {
        // The user's set is empty: message, then the factory set.
        {"DELETE FROM C_Gewichtung_Planet WHERE Gewichtung_Id = 2", false, 1, 4},
        // Both empty: one message, no second fallback, weights 0.
        {"DELETE FROM C_Gewichtung_Planet", false, 1, 0},
        // The factory set asked for directly and empty.
        {"DELETE FROM C_Gewichtung_Planet WHERE Gewichtung_Id = 1", true, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // One row of the Sun in each set, then the case's deletion.
        exec("DELETE FROM C_Gewichtung_Planet");
        exec(
            "INSERT INTO C_Gewichtung_Planet (Gewichtung_Id, Planet_ID, Gewichtung_Zeichen, Gewichtung_Haus) "
            "VALUES (1, 1, 4, 4), (2, 1, 4, 4)");
        exec(QString::fromUtf8(c.sql));
        G.Unload();
        messages.clear();
        if (c.standard) G.Standard();
        EXPECT_EQ(G.Planet_Zeichen(1), c.sonne);
        EXPECT_EQ(G.Planet_Haus(1), c.sonne);
        EXPECT_EQ(G.Planet_Zeichen(2), 0);
        ASSERT_EQ(messages.count(), c.messages);
        EXPECT_EQ(messages.last().text, QStringLiteral("Kein Eintrag in vGewichtung_Planeten"));
        EXPECT_EQ(messages.last().title, QStringLiteral("clCGewichtung.Load_Gewichtung"));
    }
}

TEST_F(GewichtungTest, MissingUserRowIsReportedAndNothingIsWritten) {
    exec("DELETE FROM C_Gewichtung_Def WHERE Standard = 0");
    G.Planet_Zeichen(1, 99);
    G.Write_Gewichtung();
    ASSERT_GE(messages.count(), 1);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Keinen Eintrag für Gewichtung: select * from C_Gewichtung_Def where Standard = 0"));
    EXPECT_EQ(messages.last().title, QStringLiteral("clCGewichtung.Write_Gewichtung"));
    EXPECT_EQ(count("C_Gewichtung_Planet WHERE Gewichtung_Zeichen = 99"), 0);
    EXPECT_EQ(count("C_Gewichtung_Planet"), 32);
}

TEST_F(GewichtungTest, FailedRewriteKeepsTheStoredSet) {
    exec(
        "CREATE TRIGGER kaputt BEFORE INSERT ON C_Gewichtung_Planet WHEN NEW.Planet_ID = 16 "
        "BEGIN SELECT RAISE(ABORT, 'kaputt'); END");
    G.Planet_Zeichen(1, 42);
    G.Planeten_ZuH = true;
    G.Write_Gewichtung();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Fehler beim Speichern der Gewichtung")));
    EXPECT_EQ(count("C_Gewichtung_Planet WHERE Gewichtung_Id = 2"), 16);
    EXPECT_EQ(
        scalar("SELECT Gewichtung_Zeichen FROM C_Gewichtung_Planet WHERE Gewichtung_Id = 2 AND Planet_ID = 1").toInt(),
        4);
    EXPECT_EQ(scalar("SELECT Planet_im_haus FROM C_Gewichtung_Def WHERE id = 2").toInt(), 0);
}

}  // namespace
}  // namespace morvalen::testing
