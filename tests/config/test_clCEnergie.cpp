// Energy tables: the built-in "System 123", stored systems, switching between them and the
// combo fill.
#include "Katalog2Fixture.h"
#include "VectorCombo.h"

namespace morvalen::testing {
namespace {

// Checks one global energy catalogue against the rows of the test database. A case selects a
// system by assigning Energie_Art; the readers called next must return that system's values, and
// Geladen must then name it. Tables without rows show up as recorded messages, so the message
// count is checked beside the values. Cases that read before assigning anything expect system 0 to
// be current at their start.
class EnergieTest : public Katalog2Test {};

clCEnergie& E = Config_Energie;

TEST_F(EnergieTest, System123GivesTheSameValueInEveryCellAndZeroOutside) {
    ASSERT_EQ(E.Energie_Art, 0);
    // Bounds come from the two catalogues, so the loops and the out-of-range reads below follow
    // the number of rows in them.
    const int punkte = Config_Planeten.Anzahl(), aspekte = Config_Aspekte.Anzahl();
    for (int a = 1; a <= 12; ++a) {
        for (int b = 1; b <= 12; ++b) {
            ASSERT_EQ(E.Herrscher(a, b), 1);
            ASSERT_EQ(E.Haus(a, b), 1);
        }
    }
    for (int p = 1; p <= punkte; ++p) {
        for (int n = 1; n <= 12; ++n) {
            ASSERT_EQ(E.Planet_Zeichen(p, n), 2);
            ASSERT_EQ(E.Planet_Haus(p, n), 2);
        }
        // The pair p == q is included: a point combined with itself also reads 3.
        for (int q = 1; q <= punkte; ++q)
            for (int a = 1; a <= aspekte; ++a) ASSERT_EQ(E.Aspekt(p, q, a), 3);
    }
    // Each row puts a single index one step outside its range, below (0) or above (13, punkte + 1,
    // aspekte + 1).
    const struct {
        const char* call;
        int value;
    } outside[] = {
        {"Planet_Zeichen(0,1)", E.Planet_Zeichen(0, 1)},
        {"Planet_Zeichen(1,13)", E.Planet_Zeichen(1, 13)},
        {"Planet_Haus(17,1)", E.Planet_Haus(punkte + 1, 1)},
        {"Herrscher(13,1)", E.Herrscher(13, 1)},
        {"Haus(1,0)", E.Haus(1, 0)},
        {"Aspekt(1,1,0)", E.Aspekt(1, 1, 0)},
        {"Aspekt above the catalogue", E.Aspekt(1, 2, aspekte + 1)},
    };
    for (const auto& o : outside) EXPECT_EQ(o.value, 0) << o.call;
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(EnergieTest, SwitchingTheSystemRebuildsTheTablesAtTheNextRead) {
    // System 0 is current beforehand, so the order 1, 0, 1 makes every row a real change, and the
    // last row shows that system 1 comes back complete.
    const struct {
        long art;
        int zeichen, haus, herrscher, hausInZeichen, konjunktion, quintil;
    } cases[] = {
        {1, 3, 2, 2, 1, 5, 2},  // the shipped "Aspektbetont"
        {0, 2, 2, 1, 1, 3, 3},
        {1, 3, 2, 2, 1, 5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.art);
        E.Energie_Art = c.art;
        EXPECT_EQ(E.Planet_Zeichen(4, 9), c.zeichen);
        EXPECT_EQ(E.Planet_Haus(12, 1), c.haus);
        EXPECT_EQ(E.Herrscher(3, 11), c.herrscher);
        EXPECT_EQ(E.Haus(12, 12), c.hausInZeichen);
        EXPECT_EQ(E.Aspekt(1, 7, 1), c.konjunktion);
        EXPECT_EQ(E.Aspekt(7, 1, 9), c.quintil);
        // Asked after the readers, because they are what triggers the load.
        EXPECT_EQ(E.Geladen(), c.art);
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(EnergieTest, StoredSystemWithSomeCellsReadsZeroElsewhereAndForgetsTheSystemBefore) {
    exec("INSERT INTO C_Energie_Def (Energie_ID, Name) VALUES (5, 'Teilweise')");
    // The row for point 99 must be tolerated without a message. 300 and -4 test the byte limits:
    // they are clamped to 255 and 0, where plain wrapping would give 44 and 252.
    exec("INSERT INTO C_Energie_Planet VALUES (5, 1, 1, 7, 8), (5, 99, 1, 9, 9), (5, 2, 2, 300, -4)");
    exec("INSERT INTO C_Energie_Aspekt VALUES (5, 1, 2, 3, 6)");
    // Neither rulership nor house rows: the cells must not keep the values of System 123.
    EXPECT_EQ(E.Herrscher(1, 1), 1);
    E.Energie_Art = 5;
    EXPECT_EQ(E.Herrscher(1, 1), 0);
    EXPECT_EQ(E.Haus(6, 6), 0);
    EXPECT_EQ(E.Planet_Zeichen(1, 1), 7);
    EXPECT_EQ(E.Planet_Haus(1, 1), 8);
    EXPECT_EQ(E.Planet_Zeichen(1, 2), 0);
    EXPECT_EQ(E.Planet_Zeichen(2, 2), 255);  // values are bytes
    EXPECT_EQ(E.Planet_Haus(2, 2), 0);
    EXPECT_EQ(E.Aspekt(1, 2, 3), 6);
    // Pairs are directed: the row stored for (1, 2) does not answer for (2, 1).
    EXPECT_EQ(E.Aspekt(2, 1, 3), 0);
    // The missing tables are reported once for this change of system, in table order.
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.messages()[0].text, QStringLiteral("Kein Eintrag in C_Energie_Herrscher für ID 5"));
    EXPECT_EQ(messages.messages()[1].text, QStringLiteral("Kein Eintrag in C_Energie_Haus für ID 5"));
    EXPECT_EQ(messages.last().title, QStringLiteral("clCEnergie.LoadEnergie"));

    // A system id without any row: four messages, every value 0.
    messages.clear();
    E.Energie_Art = 77;
    EXPECT_EQ(E.Aspekt(1, 1, 1), 0);
    EXPECT_EQ(E.Planet_Zeichen(1, 1), 0);
    // All four come from the load at the first read; the second read adds none.
    ASSERT_EQ(messages.count(), 4);
    EXPECT_EQ(messages.messages()[0].text, QStringLiteral("Keine Einträge in C_Energie_Planet für ID 77"));
    EXPECT_EQ(messages.messages()[2].text, QStringLiteral("Kein Eintrag in C_Energie_Aspekt für ID 77"));
}

TEST_F(EnergieTest, FillComboClearsFirstAndSelectsTheCurrentSystem) {
    // System 99 is not among the entries, so nothing is selected (-1).
    const struct {
        long art;
        int current;
    } cases[] = {{0, 0}, {1, 1}, {99, -1}};
    for (const auto& c : cases) {
        VectorCombo combo;
        combo.addItem(QStringLiteral("alt"), 3);
        E.Energie_Art = c.art;
        E.Fill_Combo(combo);
        // The second fill would double the entries if the combo were not emptied first.
        E.Fill_Combo(combo);
        EXPECT_EQ(combo.texts, (std::vector<QString>{"System 123", "Aspektbetont"}));
        EXPECT_EQ(combo.data, (std::vector<qint64>{0, 1}));
        EXPECT_EQ(combo.current, c.current) << "system " << c.art;
    }
    // Without stored systems only the built-in one is offered.
    exec("DELETE FROM C_Energie_Def");
    VectorCombo combo;
    E.Energie_Art = 0;
    E.Fill_Combo(combo);
    EXPECT_EQ(combo.texts, (std::vector<QString>{"System 123"}));
    EXPECT_EQ(combo.current, 0);
}

}  // namespace
}  // namespace morvalen::testing
