// The compiled coefficient rows against the published tables: row counts, the rows that identify
// each table, and the structure the evaluation relies on (powers of T follow their base row,
// every index lies inside the entries the routine fills).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "astro/SeriesRows.h"

using SERIES::Row;

namespace {

struct Group {
    const char* name;
    std::span<const Row> rows;
    size_t count;
    int i1Lo, i1Hi;  // entries of the own body's table the routine fills
    int iLo, iHi;    // entries of the perturber's table the group may read
};

// Every group, with the published row count and the table entries its routine fills.
const std::vector<Group>& groups() {
    // Built once, on the first call, and kept until the program ends, so the references and spans
    // handed out by groups() and group() stay valid between tests. The names act as keys: group()
    // returns the first match, so a second entry with the same name would be unreachable through
    // it.
    static const std::vector<Group> g = {
        {"SUN PERTVEN", SUN200M::Rows::PERTVEN, 23, -1, 7, -6, 0},
        {"SUN PERTMAR", SUN200M::Rows::PERTMAR, 13, -1, 7, -8, 0},
        {"SUN PERTJUP", SUN200M::Rows::PERTJUP, 12, -1, 7, -4, 0},
        {"SUN PERTSAT", SUN200M::Rows::PERTSAT, 4, -1, 7, -2, 0},
        {"MER PERTVEN", MER200M::Rows::PERTVEN, 36, -1, 9, -5, 0},
        {"MER PERTEAR", MER200M::Rows::PERTEAR, 7, -1, 9, -4, 0},
        {"MER PERTJUP", MER200M::Rows::PERTJUP, 10, -1, 9, -3, 0},
        {"MER PERTSAT", MER200M::Rows::PERTSAT, 1, -1, 9, -2, -2},  // only entry -2 is refilled
        {"VEN PERTMER", VEN200M::Rows::PERTMER, 4, 0, 8, -2, 0},
        {"VEN PERTEAR", VEN200M::Rows::PERTEAR, 27, 0, 8, -8, 0},
        {"VEN PERTMAR", VEN200M::Rows::PERTMAR, 3, 0, 8, -3, 0},
        {"VEN PERTJUP", VEN200M::Rows::PERTJUP, 6, 0, 8, -3, 0},
        {"VEN PERTSAT", VEN200M::Rows::PERTSAT, 2, 0, 8, -1, 0},
        {"MAR PERTVEN", MAR200M::Rows::PERTVEN, 12, -2, 16, -2, 0},
        {"MAR PERTEAR", MAR200M::Rows::PERTEAR, 53, -2, 16, -9, 0},
        {"MAR PERTJUP", MAR200M::Rows::PERTJUP, 29, -2, 16, -5, 0},
        {"MAR PERTSAT", MAR200M::Rows::PERTSAT, 12, -2, 16, -4, 0},
        {"JUP PERTSAT", JUP200M::Rows::PERTSAT, 48, -1, 5, -10, 0},
        {"JUP PERTURA", JUP200M::Rows::PERTURA, 2, -1, 5, -2, 0},
        {"SAT PERTJUP", SAT200M::Rows::PERTJUP, 54, 0, 11, -6, 1},
        {"SAT PERTURA", SAT200M::Rows::PERTURA, 14, 0, 11, -5, 0},
        {"SAT PERTNEP", SAT200M::Rows::PERTNEP, 3, 0, 11, -2, 0},
        {"URA PERTJUP", URA200M::Rows::PERTJUP, 7, -2, 7, -2, 0},
        {"URA PERTSAT", URA200M::Rows::PERTSAT, 19, -2, 7, -4, 0},
        {"URA PERTNEP", URA200M::Rows::PERTNEP, 35, -2, 7, -8, 0},
        {"URA PERTJSU", URA200M::Rows::PERTJSU, 9, -2, 7, -6, -4},  // the combined arguments
        {"NEP PERTJUP", NEP200M::Rows::PERTJUP, 5, 0, 6, -2, 0},
        {"NEP PERTSAT", NEP200M::Rows::PERTSAT, 6, 0, 6, -2, 0},
        {"NEP PERTURA", NEP200M::Rows::PERTURA, 24, 0, 6, -6, 0},
        {"PLU PERTJUP", PLU200M::Rows::PERTJUP, 18, 0, 6, -2, 1},
        {"PLU PERTSAT", PLU200M::Rows::PERTSAT, 8, 0, 6, -2, 1},
    };
    return g;
}

// Looks a group up by its full label, such as "SAT PERTJUP", comparing text and not pointers. An
// unknown label throws, so a misspelt name in a test's case table ends that test with a failure
// instead of quietly checking nothing. The result refers into the static list and need not be
// copied.
const Group& group(const std::string& name) {
    for (const auto& g : groups())
        if (name == g.name) return g;
    throw std::runtime_error("no group " + name);
}

// Compares all nine fields exactly, with no tolerance. That works because both sides come straight
// from decimal literals: the same decimal text gives the same double, and nothing is computed in
// between. A table that was scaled or converted before the comparison would no longer match. A
// coefficient written 0.00 also equals -0.00.
bool sameRow(const Row& a, const Row& b) {
    return a.I1 == b.I1 && a.I == b.I && a.IT == b.IT && a.DLC == b.DLC && a.DLS == b.DLS && a.DRC == b.DRC &&
           a.DRS == b.DRS && a.DBC == b.DBC && a.DBS == b.DBS;
}

// Formats a row for failure messages, in the same order as the initialisers in the tables. The %g
// conversion keeps six significant digits, so 100924.08 is shown as 100924; two rows can therefore
// print alike although sameRow() finds them different. The buffer holds three integers and six
// such numbers with room to spare.
std::string show(const Row& r) {
    char buf[200];
    std::snprintf(buf, sizeof buf, "(%d, %d, %d; %g, %g, %g, %g, %g, %g)", r.I1, r.I, r.IT, r.DLC, r.DLS, r.DRC, r.DRS,
                  r.DBC, r.DBS);
    return buf;
}

double magnitude(const Row& r) {
    return std::max(
        {std::fabs(r.DLC), std::fabs(r.DLS), std::fabs(r.DRC), std::fabs(r.DRS), std::fabs(r.DBC), std::fabs(r.DBS)});
}

}  // namespace

TEST(SeriesRows, EveryGroupHasItsPublishedRowCount) {
    // The two sums are a second check, independent of the single counts: a group dropped from
    // groups(), or a count altered there to suit a changed table, still upsets the total. The
    // Sun's four groups belong to neither sum and are covered by their own counts alone.
    size_t inner = 0, outer = 0;
    for (const auto& g : groups()) {
        EXPECT_EQ(g.rows.size(), g.count) << g.name;
        const std::string n = g.name;
        // Sorted by the three-letter prefix of the label. Mercury 54, Venus 42, Mars 106 and
        // Jupiter 50 make 252; Saturn 71, Uranus 70, Neptune 35 and Pluto 26 make 202.
        if (n.starts_with("MER") || n.starts_with("VEN") || n.starts_with("MAR") || n.starts_with("JUP"))
            inner += g.rows.size();
        if (n.starts_with("SAT") || n.starts_with("URA") || n.starts_with("NEP") || n.starts_with("PLU"))
            outer += g.rows.size();
    }
    EXPECT_EQ(inner, 252u);
    EXPECT_EQ(outer, 202u);
}

// Rows with a power of T reuse the term pair of the row before: a misplaced one silently
// multiplies the wrong argument. And a row reading a table entry its routine never fills reads
// a stale value.
TEST(SeriesRows, PowersOfTFollowTheirBaseRowAndIndexesStayInsideTheFilledEntries) {
    for (const auto& g : groups()) {
        // Must stop the test here, because the next line reads the first row. The first row has no
        // predecessor whose term pair it could reuse, hence the demand that its IT is 0.
        ASSERT_FALSE(g.rows.empty()) << g.name;
        EXPECT_EQ(g.rows[0].IT, 0) << g.name << " must begin with a row without T";
        // Messages give k + 1, so row numbers count from 1 as in the case tables further down.
        for (size_t k = 0; k < g.rows.size(); ++k) {
            const Row& r = g.rows[k];
            EXPECT_GE(r.I1, g.i1Lo) << g.name << " row " << k + 1;
            EXPECT_LE(r.I1, g.i1Hi) << g.name << " row " << k + 1;
            EXPECT_GE(r.I, g.iLo) << g.name << " row " << k + 1;
            EXPECT_LE(r.I, g.iHi) << g.name << " row " << k + 1;
            EXPECT_GE(r.IT, 0) << g.name << " row " << k + 1;
            EXPECT_LE(r.IT, 3) << g.name << " row " << k + 1;
            // Powers must climb one at a time on unchanged multiples, so a run reads IT 0, 1, 2, 3
            // with no gap. In URA PERTNEP the multiples (1, 0) run through IT 0 to 3 in this way;
            // a row with IT 2 directly after one with IT 0 fails. The test on k keeps k - 1 from
            // wrapping below zero; a first row with IT above 0 has already been reported.
            if (r.IT > 0 && k > 0) {
                const Row& prev = g.rows[k - 1];
                EXPECT_EQ(prev.IT, r.IT - 1) << g.name << " row " << k + 1;
                EXPECT_EQ(prev.I1, r.I1) << g.name << " row " << k + 1;
                EXPECT_EQ(prev.I, r.I) << g.name << " row " << k + 1;
            }
        }
    }
    // Pluto's rows have no power of T at all.
    for (const char* name : {"PLU PERTJUP", "PLU PERTSAT"})
        for (const Row& r : group(name).rows) EXPECT_EQ(r.IT, 0) << name;
}

// Which (I1, I) carry rows with powers of T, and which Keplerian rows (I = 0) each group holds.
TEST(SeriesRows, RowsWithPowersOfTAndKeplerianRowsAreThePublishedOnes) {
    using Key = std::tuple<int, int, int>;  // I1, I, IT
    // Expected structure of one group, as sets: the order of the rows does not matter here, and a
    // repeated key counts once. Order is checked by the test above and the number of rows by the
    // count test. An empty set is a real expectation, meaning that the group must hold no such
    // row.
    struct Case {
        const char* group;
        std::set<Key> withT;     // every row with IT > 0
        std::set<int> keplerI1;  // I1 of the rows with I = 0 and IT = 0
    };
    // A selection of groups, not the full list. SAT PERTURA and URA PERTJUP are listed with two
    // empty sets, so a power of T or a Keplerian row that strays into them is noticed.
    const Case cases[] = {
        {"SUN PERTVEN", {{1, 0, 1}, {1, 0, 2}, {2, 0, 1}}, {1, 2, 3}},
        {"MER PERTVEN",
         {{1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 1}, {5, 0, 1}, {6, 0, 1}, {1, 0, 2}, {2, 0, 2}},
         {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"VEN PERTEAR", {{1, 0, 1}, {2, 0, 1}, {1, 0, 2}}, {1, 2, 3}},
        {"MAR PERTEAR", {{1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 1}, {1, 0, 2}, {2, 0, 2}}, {1, 2, 3, 4, 5, 6}},
        {"SAT PERTJUP",
         {{1, 0, 1},
          {2, 0, 1},
          {2, -1, 1},
          {3, 0, 1},
          {3, -1, 1},
          {3, -2, 1},
          {4, -2, 1},
          {5, -2, 1},
          {6, -2, 1},
          {7, -2, 1},
          {9, -4, 1},
          {10, -4, 1},
          {1, 0, 2},
          {5, -2, 2}},
         {1, 2, 3, 4}},
        {"SAT PERTURA", {}, {}},
        {"URA PERTJUP", {}, {}},
        {"URA PERTSAT", {{2, -1, 1}, {3, -1, 1}}, {}},
        {"URA PERTNEP", {{1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {1, 0, 2}, {2, 0, 2}, {1, 0, 3}}, {1, 2, 3, 4}},
        {"URA PERTJSU", {{2, -6, 1}, {3, -6, 1}}, {}},
        {"NEP PERTURA", {{1, 0, 1}, {2, 0, 1}, {1, 0, 2}}, {1, 2, 3}},
        {"PLU PERTJUP", {}, {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        std::set<Key> withT;
        std::set<int> kepler;
        for (const Row& r : group(c.group).rows) {
            // The two conditions exclude each other, and many rows meet neither. From SAT PERTJUP,
            // (5, -2, 2) goes into withT, (1, 0, 0) puts 1 into kepler, and (11, -4, 0) is passed
            // over.
            if (r.IT > 0) withT.insert({r.I1, r.I, r.IT});
            if (r.I == 0 && r.IT == 0) kepler.insert(r.I1);
        }
        // Set equality works in both directions: a missing key fails, and so does an extra one.
        EXPECT_EQ(withT, c.withT) << c.group;
        EXPECT_EQ(kepler, c.keplerI1) << c.group;
    }
    // Pluto's Keplerian rows are its first six, in order; every Neptune group has a row with I = 0.
    for (int k = 0; k < 6; ++k) {
        // Pins the places as well, which the set comparison above cannot do: row 1 has I1 = 1, and
        // so on to row 6 with I1 = 6.
        EXPECT_EQ(PLU200M::Rows::PERTJUP[k].I1, k + 1);
        EXPECT_EQ(PLU200M::Rows::PERTJUP[k].I, 0);
    }
    // Searches the whole group because the row with I = 0 need not come first: NEP PERTJUP, for
    // example, opens with (0, -1, 0). The local variable copies the span, not the rows.
    for (const char* name : {"NEP PERTJUP", "NEP PERTSAT", "NEP PERTURA"}) {
        const auto rows = group(name).rows;
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const Row& r) { return r.I == 0; })) << name;
    }
    // Mercury's Saturn group is its one row on twice Saturn's anomaly.
    EXPECT_EQ(MER200M::Rows::PERTSAT[0].I, -2);
    // The Sun's first group opens with the Earth's six Keplerian rows.
    const std::tuple<int, int, int> sunKepler[] = {{1, 0, 0}, {1, 0, 1}, {1, 0, 2}, {2, 0, 0}, {2, 0, 1}, {3, 0, 0}};
    // Compares place by place, so the rows with T must stand directly behind their base: (1, 0)
    // with IT 0, 1, 2, then (2, 0) with IT 0, 1, then (3, 0).
    for (int k = 0; k < 6; ++k) {
        const Row& r = SUN200M::Rows::PERTVEN[k];
        EXPECT_EQ(std::make_tuple(r.I1, r.I, r.IT), sunKepler[k]) << "SUN PERTVEN row " << k + 1;
    }
}

TEST(SeriesRows, QuotedRowsHaveExactlyTheirPublishedValues) {
    // How a quoted row is located. Nth takes its place from n, and Nth with n = 0 means that the
    // place is not known and the row is searched for. The other three ignore n.
    enum Where { First, Second, Last, Nth };
    struct Case {
        const char* group;
        Where where;
        size_t n;  // 1-based row for Nth
        Row row;
        bool largest;  // also the group's row with the largest coefficient
    };
    // Entries may be added in any order, and a group may appear several times. The flag at the end
    // belongs on the row holding the group's largest coefficient; set on another row it makes the
    // test fail, as the larger rows exceed the limit.
    const Case cases[] = {
        {"SUN PERTVEN", First, 0, {1, 0, 0, -0.22, 6892.76, -16707.37, -0.54, 0.00, 0.00}, false},
        {"SUN PERTVEN", Second, 0, {1, 0, 1, -0.06, -17.35, 42.04, -0.15, 0.00, 0.00}, false},
        {"SUN PERTMAR", First, 0, {1, -1, 0, -0.22, 0.17, -0.21, -0.27, 0.00, 0.00}, false},
        {"SUN PERTJUP", First, 0, {-1, -1, 0, 0.01, 0.07, 0.18, -0.02, 0.00, -0.02}, false},
        {"SUN PERTSAT", First, 0, {0, -1, 0, 0.00, 0.32, 0.01, 0.00, 0.00, 0.00}, false},
        {"MER PERTVEN", First, 0, {1, 0, 0, 259.74, 84547.39, -78342.34, 0.01, 11683.22, 21203.79}, true},
        {"VEN PERTEAR", First, 0, {1, 0, 0, 2.37, 2793.23, -4899.07, 0.11, 9995.27, 7027.22}, true},
        {"MAR PERTEAR", First, 0, {1, 0, 0, -5.32, 38481.97, -141856.04, 0.40, -6321.67, 1876.89}, true},
        {"JUP PERTSAT", Nth, 0, {1, 0, 0, -113.1, 19998.6, -25208.2, -142.2, -4670.7, 288.9}, true},
        {"MAR PERTVEN", First, 0, {0, -1, 0, -0.01, -0.03, 0.10, -0.04, 0.00, 0.00}, false},
        {"MAR PERTJUP", First, 0, {-2, -1, 0, 0.05, 0.03, 0.08, -0.14, 0.01, -0.01}, false},
        {"MAR PERTSAT", First, 0, {-1, -1, 0, 0.03, 0.13, 0.48, -0.13, 0.02, 0.00}, false},
        {"SAT PERTJUP", First, 0, {0, -1, 0, 12.0, -1.4, -13.9, 6.4, 1.2, -1.8}, false},
        {"SAT PERTJUP", Nth, 0, {1, 0, 0, -348.3, 22907.7, -52915.5, -752.2, -3266.5, 8314.4}, true},
        {"SAT PERTJUP", Last, 0, {11, -4, 0, 1.6, -1.3, 3.0, 3.7, 0.8, -0.2}, false},
        {"SAT PERTURA", First, 0, {0, -1, 0, 1.0, 0.7, 0.4, -1.5, 0.1, 0.0}, false},
        {"SAT PERTURA", Nth, 0, {2, -3, 0, 19.1, 10.0, -22.1, 42.1, 0.1, -1.1}, true},
        {"SAT PERTURA", Last, 0, {3, -5, 0, -0.1, -0.4, 1.1, -0.3, 0.0, 0.0}, false},
        {"SAT PERTNEP", Nth, 1, {1, -1, 0, -1.3, -1.2, 2.3, -2.5, 0.0, 0.0}, false},
        {"SAT PERTNEP", Nth, 2, {1, -2, 0, 1.0, -0.1, 0.1, 1.4, 0.0, 0.0}, false},
        {"SAT PERTNEP", Nth, 3, {2, -2, 0, 1.1, -0.1, 0.2, 3.3, 0.0, 0.0}, false},
        {"URA PERTJUP", First, 0, {-1, -1, 0, 0.0, 0.0, -0.1, 1.7, -0.1, 0.0}, false},
        {"URA PERTJUP", Nth, 0, {1, -1, 0, -21.2, 48.7, -455.5, -198.8, 0.0, 0.0}, true},
        {"URA PERTJUP", Last, 0, {3, -1, 0, 0.0, 0.2, -1.8, 0.4, 0.0, 0.0}, false},
        {"URA PERTSAT", First, 0, {0, -1, 0, 1.4, -0.5, -6.4, 9.0, -0.4, -0.8}, false},
        {"URA PERTSAT", Nth, 0, {2, -1, 0, 20.0, -141.6, -587.1, -107.0, 3.1, -0.8}, true},
        {"URA PERTSAT", Last, 0, {6, -2, 0, -0.2, -0.6, 1.4, -0.7, 0.0, 0.0}, false},
        {"URA PERTNEP", First, 0, {1, 0, 0, -78.1, 19518.1, -90718.2, -334.7, 2759.5, -311.9}, true},
        {"URA PERTNEP", Nth, 9, {3, 0, 1, -0.2, 0.4, -1.4, -0.8, 0.1, -0.1}, false},
        {"URA PERTNEP", Last, 0, {7, -8, 0, 0.1, 0.0, 0.4, 0.9, 0.0, 0.0}, false},
        {"URA PERTJSU", First, 0, {-2, -4, 0, -0.7, 0.4, -1.5, -2.5, 0.0, 0.0}, false},
        {"URA PERTJSU", Nth, 0, {3, -6, 0, -1.4, 29.2, -11.4, 1.1, 0.0, 0.0}, true},
        {"URA PERTJSU", Last, 0, {4, -6, 0, 0.0, 1.3, -6.0, -0.1, 0.0, 0.0}, false},
        {"NEP PERTJUP", First, 0, {0, -1, 0, 0.1, 0.1, -3.0, 1.8, -0.3, -0.3}, false},
        {"NEP PERTJUP", Nth, 0, {1, -1, 0, -17.6, -29.3, 416.1, -250.0, 0.0, 0.0}, true},
        {"NEP PERTJUP", Last, 0, {2, -1, 0, -0.2, -0.4, 2.4, -1.4, 0.4, -0.3}, false},
        {"NEP PERTSAT", First, 0, {0, -1, 0, -0.1, 0.0, 0.2, -1.8, -0.1, -0.5}, false},
        {"NEP PERTSAT", Nth, 0, {1, -1, 0, 13.6, -12.7, 187.5, 201.1, 0.0, 0.0}, true},
        {"NEP PERTSAT", Last, 0, {2, -2, 0, -0.1, 0.0, -0.2, 2.7, 0.0, 0.0}, false},
        {"NEP PERTURA", First, 0, {1, 0, 0, 32.3, 3549.5, -25880.2, 235.8, -6360.5, 374.0}, true},
        {"NEP PERTURA", Nth, 6, {3, 0, 0, 0.1, 1.0, -0.7, 0.0, -0.8, 0.1}, false},
        {"NEP PERTURA", Last, 0, {6, -6, 0, -0.1, 0.1, 1.4, 0.7, 0.0, 0.0}, false},
        {"PLU PERTJUP", First, 0, {1, 0, 0, 0.06, 100924.08, -960396, 15965.1, 51987.68, -24288.76}, true},
        {"PLU PERTJUP", Last, 0, {0, -2, 0, -0.04, -0.07, 2.6, -1.5, 0.07, -0.02}, false},
        {"PLU PERTSAT", First, 0, {1, -1, 0, -29.47, 75.97, -106.4, -204.9, -40.71, -17.55}, true},
        {"PLU PERTSAT", Last, 0, {0, -2, 0, 4.25, 2.48, -5.9, -3.3, 0.58, 0.02}, false},
    };
    for (const auto& c : cases) {
        // The emptiness check comes first because the last row is found as size() - 1, which would
        // wrap round to a huge index for an empty group.
        const auto rows = group(c.group).rows;
        ASSERT_FALSE(rows.empty()) << c.group;
        if (c.where == Nth && c.n == 0) {
            // A row quoted without its place: it must be in the group exactly once.
            const auto hits = std::count_if(rows.begin(), rows.end(), [&](const Row& r) { return sameRow(r, c.row); });
            // Zero hits mean that the row is absent or differs in some field; two or more mean
            // that it was entered twice.
            EXPECT_EQ(hits, 1) << c.group << " " << show(c.row);
        } else {
            // Turns the 1-based place into an index: n = 9 for URA PERTNEP gives k = 8. Here c.n -
            // 1 cannot wrap, since Nth with n = 0 took the other branch. The assertion below
            // guards the access against a group shorter than the quoted place.
            const size_t k = c.where == First ? 0 : c.where == Second ? 1 : c.where == Last ? rows.size() - 1 : c.n - 1;
            ASSERT_LT(k, rows.size()) << c.group;
            EXPECT_TRUE(sameRow(rows[k], c.row))
                << c.group << " row " << k + 1 << ": " << show(rows[k]) << " expected " << show(c.row);
        }
        // The quoted row sets an upper limit for its whole group, so rows that are not quoted get
        // a rough check too. In SAT PERTURA the limit is 42.1; a coefficient there that lost its
        // decimal point, say 421 for 42.1, would exceed it. The row itself passes because equality
        // is allowed.
        if (c.largest) {
            for (const Row& r : rows) EXPECT_LE(magnitude(r), magnitude(c.row)) << c.group << " " << show(r);
        }
    }
}

// The first three counts add up to 104, the number of distinct terms the next test expects, so the
// two tests must be changed together.
TEST(MoonRows, CountsAndQuotedRows) {
    EXPECT_EQ(std::size(MOONM::Rows::SOLAR1), 35u);
    EXPECT_EQ(std::size(MOONM::Rows::SOLAR2), 46u);
    EXPECT_EQ(std::size(MOONM::Rows::SOLAR3), 23u);
    EXPECT_EQ(std::size(MOONM::Rows::SOLARN), 10u);
    EXPECT_EQ(std::size(MOONM::Rows::PLANETARY), 11u);

    // One quoted row of a lunar table. SolarRow has other fields than Row, so sameRow() and show()
    // do not apply, and the fields are compared one by one below.
    struct Case {
        std::span<const SERIES::SolarRow> table;
        const char* name;
        size_t row;  // 1-based; 0 = last
        SERIES::SolarRow expected;
    };
    const Case cases[] = {
        {MOONM::Rows::SOLAR1, "SOLAR1", 1, {13.902, 14.06, -0.001, 0.2607, 0, 0, 0, 4}},
        {MOONM::Rows::SOLAR1, "SOLAR1", 3, {2369.912, 2373.36, 0.601, 28.2333, 0, 0, 0, 2}},
        {MOONM::Rows::SOLAR1, "SOLAR1", 8, {22639.500, 22609.07, 0.079, 186.5398, 1, 0, 0, 0}},
        {MOONM::Rows::SOLAR1, "SOLAR1", 10, {-4586.465, -4578.13, -0.077, 34.3117, 1, 0, 0, -2}},
        {MOONM::Rows::SOLAR1, "SOLAR1", 17, {-668.146, -126.98, -1.302, -0.3997, 0, 1, 0, 0}},
        {MOONM::Rows::SOLAR1, "SOLAR1", 0, {-4.391, -9.66, -0.471, 0.0673, 1, 1, 0, -4}},
        {MOONM::Rows::SOLAR2, "SOLAR2", 1, {0.283, 1.53, -0.111, 0.0060, 1, -1, 0, 4}},
        {MOONM::Rows::SOLAR2, "SOLAR2", 13, {-411.608, -0.20, 0.0, -0.0124, 0, 0, 2, 0}},
        {MOONM::Rows::SOLAR2, "SOLAR2", 29, {-0.352, -0.37, 0.001, -0.0028, 2, -1, 0, -1}},
        {MOONM::Rows::SOLAR2, "SOLAR2", 0, {0.202, 0.02, 0.0, 0.0, 1, 0, -2, -4}},
        {MOONM::Rows::SOLAR3, "SOLAR3", 1, {0.415, 0.10, 0.0, 0.0013, 0, 1, 2, 0}},
        {MOONM::Rows::SOLAR3, "SOLAR3", 0, {-0.330, -0.04, 0.0, 0.0, 3, 0, 2, 0}},
    };
    for (const auto& c : cases) {
        // Row 1 becomes index 0, and row 0 selects the last entry: index 34 for SOLAR1, which has
        // 35 rows.
        const auto& r = c.table[c.row == 0 ? c.table.size() - 1 : c.row - 1];
        const auto& e = c.expected;
        EXPECT_TRUE(r.COEFFL == e.COEFFL && r.COEFFS == e.COEFFS && r.COEFFG == e.COEFFG && r.COEFFP == e.COEFFP &&
                    r.P == e.P && r.Q == e.Q && r.R == e.R && r.S == e.S)
            << c.name << " row " << (c.row ? c.row : c.table.size());
    }

    const auto& n = MOONM::Rows::SOLARN;
    // Indexes 0 and 9 are the first and the last of the ten rows; quoting both ends reveals a row
    // lost or inserted between them.
    EXPECT_EQ(n[0].COEFFN, -526.069);
    EXPECT_EQ(std::make_tuple(n[0].P, n[0].Q, n[0].R, n[0].S), std::make_tuple(0, 0, 1, -2));
    EXPECT_EQ(n[9].COEFFN, 10.985);
    EXPECT_EQ(std::make_tuple(n[9].P, n[9].Q, n[9].R, n[9].S), std::make_tuple(0, -1, 1, -2));
    // Holds for the whole table and not just the two quoted rows: R is 1 throughout.
    for (const auto& r : n) EXPECT_EQ(r.R, 1);

    const auto& p = MOONM::Rows::PLANETARY;
    EXPECT_EQ(std::make_tuple(p[0].A, p[0].B, p[0].C), std::make_tuple(0.82, 0.7736, -62.5512));
    EXPECT_EQ(std::make_tuple(p[10].A, p[10].B, p[10].C), std::make_tuple(0.33, 0.3132, 6.3368));
}

// The multiples index tables filled only up to l: 4, l': 3, F: 4, D: 6; a row outside reads
// garbage, and two rows with the same multiples mean one was mistyped.
TEST(MoonRows, MultiplesStayInsideTheTablesAndNoTermRepeats) {
    // One set for three tables, so a term repeated in another table is found as well as one
    // repeated within its own.
    std::set<std::tuple<int, int, int, int>> seen;
    // Starting values outside any range expected here, so the first row read replaces both the
    // lower and the upper bound.
    int pLo = 99, pHi = -99, qLo = 99, qHi = -99, rLo = 99, rHi = -99, sLo = 99, sHi = -99;
    // The three arrays differ in length and therefore in type; converting them to spans of one
    // type lets a single loop run over them.
    for (std::span<const SERIES::SolarRow> t : {std::span<const SERIES::SolarRow>(MOONM::Rows::SOLAR1),
                                                std::span<const SERIES::SolarRow>(MOONM::Rows::SOLAR2),
                                                std::span<const SERIES::SolarRow>(MOONM::Rows::SOLAR3)}) {
        for (const auto& r : t) {
            // insert() reports false in second when the key is already present, so the failure
            // names the later of two equal rows. The coefficients are not part of the key: equal
            // multiples count as a repeat even if the numbers differ.
            EXPECT_TRUE(seen.insert({r.P, r.Q, r.R, r.S}).second) << r.P << "," << r.Q << "," << r.R << "," << r.S;
            pLo = std::min(pLo, r.P), pHi = std::max(pHi, r.P);
            qLo = std::min(qLo, r.Q), qHi = std::max(qHi, r.Q);
            rLo = std::min(rLo, r.R), rHi = std::max(rHi, r.R);
            sLo = std::min(sLo, r.S), sHi = std::max(sHi, r.S);
        }
    }
    EXPECT_EQ(seen.size(), 104u);
    // Exact ranges, narrower than the filled tables in places: S runs from -6 to 4 although
    // entries up to 6 exist. A wrong sign that stays inside the table, such as S = 6 for -6, is
    // therefore still caught. Adding a term that widens a range means changing the expected pair
    // here.
    EXPECT_EQ(std::make_pair(pLo, pHi), std::make_pair(0, 4));
    EXPECT_EQ(std::make_pair(qLo, qHi), std::make_pair(-2, 3));
    EXPECT_EQ(std::make_pair(rLo, rHi), std::make_pair(-2, 4));
    EXPECT_EQ(std::make_pair(sLo, sHi), std::make_pair(-6, 4));
    // These rows carry a different coefficient and form a table of their own, so they stay out of
    // the set of seen terms and are held to the index limits. Taking absolute values applies one
    // limit to both signs.
    for (const auto& r : MOONM::Rows::SOLARN) {
        EXPECT_LE(std::abs(r.P), 4);
        EXPECT_LE(std::abs(r.Q), 3);
        EXPECT_LE(std::abs(r.R), 4);
        EXPECT_LE(std::abs(r.S), 6);
    }
}
