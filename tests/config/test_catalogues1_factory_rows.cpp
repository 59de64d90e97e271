// The shipped rows of the point, house-system, aspect, kind and sign tables: complete, identical
// in the live and factory tables, and consistent with each other and with the layout tables.
#include <cmath>
#include <map>

#include "Katalog1Fixture.h"

using namespace morvalen::testing;

namespace {

using FactoryRowsTest = Katalog1Test;

// The later tests join these tables by kind and id, and an inner join silently drops a row without
// a partner. Completeness is therefore pinned here.
TEST_F(FactoryRowsTest, EveryKindHasEveryPointAspectAndParameterInLiveAndFactoryTables) {
    struct Table {
        const char* name;
        const char* idCol;
        int ids;
    };
    // The last number is the highest id expected, with ids running from 1 without gaps. The
    // parameter table is listed in its live form alone.
    const Table tables[] = {
        {"C_Horoskop_Arten_Planeten", "Planet_ID", 16},    {"C_Horoskop_Arten_Planeten_Default", "Planet_ID", 16},
        {"C_Horoskop_Arten_Aspekte", "Aspekt_ID", 14},     {"C_Horoskop_Arten_Aspekte_Default", "Aspekt_ID", 14},
        {"C_Horoskop_Arten_Parameter", "Parameter_ID", 7},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.name);
        for (int kind = 1; kind <= 15; ++kind) {
            // The ordered ids of one kind come back as one string such as "1,2,3" and are split
            // again, so a gap, a duplicate and a surplus id all fail the same comparison. A kind
            // without rows gives a single empty string, which fails too.
            EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(%1) FROM (SELECT %1 FROM %2 WHERE Horoskop_Art_ID = "
                                            "%3 ORDER BY %1)")
                                 .arg(QString::fromLatin1(t.idCol), QString::fromLatin1(t.name))
                                 .arg(kind))
                          .toString()
                          .split(QLatin1Char(',')),
                      [&] {
                          QStringList ids;
                          for (int i = 1; i <= t.ids; ++i) ids << QString::number(i);
                          return ids;
                      }())
                << "kind " << kind;
        }
        // The loop above asks for kinds 1 to 15 and would not notice rows stored under another
        // number.
        EXPECT_EQ(
            count(QStringLiteral("%1 WHERE Horoskop_Art_ID NOT BETWEEN 1 AND 15").arg(QString::fromLatin1(t.name))), 0);
    }
    // Equal ids do not mean equal settings, so the whole rows are compared as well, sorted by the
    // first two columns to make the order of storage irrelevant.
    for (const char* t : {"Planeten", "Aspekte"}) {
        EXPECT_EQ(
            dump(QStringLiteral("SELECT * FROM C_Horoskop_Arten_%1 ORDER BY 1, 2").arg(QString::fromLatin1(t))),
            dump(QStringLiteral("SELECT * FROM C_Horoskop_Arten_%1_Default ORDER BY 1, 2").arg(QString::fromLatin1(t))))
            << t;
    }
}

TEST_F(FactoryRowsTest, TransitsAndProgressionsUseSmallerOrbsThanTheRadixAndTrzHasNoAcMc) {
    for (int kind : {3, 7, 8, 9, 10, 11, 14}) {
        // Pairs each point of the kind with the same point of kind 1 and counts the violations.
        // Because of >=, an orb equal to the radix orb fails as well.
        EXPECT_EQ(count(QStringLiteral("C_Horoskop_Arten_Planeten k JOIN C_Horoskop_Arten_Planeten r ON r.Planet_ID = "
                                       "k.Planet_ID AND r.Horoskop_Art_ID = 1 WHERE k.Horoskop_Art_ID = %1 AND "
                                       "k.Orbis >= r.Orbis")
                            .arg(kind)),
                  0)
            << kind;
    }
    // Counts the rows that are off and expects 2, so a missing row fails just like an active one.
    EXPECT_EQ(count(QStringLiteral("C_Horoskop_Arten_Planeten WHERE Horoskop_Art_ID = 7 AND Planet_ID IN (15, 16) AND "
                                   "Aktiv = 0")),
              2);
    // Luzifer is off in every kind, in the rows and in the factory settings: the program ships no
    // data file for it. AKT and AKA mirror the radix rows they share.
    for (const char* t : {"C_Horoskop_Arten_Planeten", "C_Horoskop_Arten_Planeten_Default"})
        EXPECT_EQ(dump(QStringLiteral("SELECT Horoskop_Art_ID FROM %1 WHERE Planet_ID = 13 AND Aktiv <> 0 ORDER BY 1")
                           .arg(QString::fromLatin1(t))),
                  QStringList())
            << t;
    // The table suffix goes into %1 twice and the matching id column into %2; the first letter of
    // the suffix picks that column. A difference in either the active flag or the orb counts as a
    // violation.
    for (const char* t : {"Planeten", "Aspekte"}) {
        EXPECT_EQ(count(QStringLiteral("C_Horoskop_Arten_%1 a JOIN C_Horoskop_Arten_%1 r ON r.Horoskop_Art_ID = 1 AND "
                                       "r.%2 = a.%2 WHERE a.Horoskop_Art_ID IN (12, 13) AND (a.Aktiv <> r.Aktiv OR "
                                       "a.Orbis <> r.Orbis)")
                            .arg(QString::fromLatin1(t),
                                 t[0] == 'P' ? QStringLiteral("Planet_ID") : QStringLiteral("Aspekt_ID"))),
                  0)
            << t;
    }
}

// Ids and short names are pinned as one string, because other tests address kinds by number. In
// the last check the two switches stand side by side after the colon: "SYN:03" is Radix_innen 0
// and Aspekt_zu_Radix 3.
TEST_F(FactoryRowsTest, KindDefinitionsReferToExistingHouseSystemsAndLayouts) {
    EXPECT_EQ(
        dump(QStringLiteral("SELECT id || Name_kurz FROM C_Horoskop_Arten_Def ORDER BY id")).join(QLatin1Char(' ')),
        QStringLiteral("1RAD 2SOL 3TRA 4COM 5KST 6SYN 7TRZ 8PRO 9PRZ 10DIR 11DRZ 12AKT 13AKA 14PUZ 15HOR"));
    EXPECT_EQ(count(QStringLiteral("C_Horoskop_Arten_Def WHERE \"Häusersystem\" NOT IN (SELECT ID FROM "
                                   "\"C_Häusersysteme\")")),
              0);
    EXPECT_EQ(count(QStringLiteral("C_Horoskop_Arten_Def WHERE Darstellung NOT IN (SELECT ID FROM "
                                   "C_Darstellungen_Def)")),
              0);
    // The default print layout of a kind is one for a single chart.
    EXPECT_EQ(count(QStringLiteral("C_Horoskop_Arten_Def WHERE Druckbild NOT IN (SELECT id FROM C_Druckbilder "
                                   "WHERE Serie = 0)")),
              0);
    // The two-chart kinds offer the radix switches; SYN always shows the aspects between the partners.
    EXPECT_EQ(dump(QStringLiteral("SELECT Name_kurz || ':' || Radix_innen || Aspekt_zu_Radix FROM "
                                  "C_Horoskop_Arten_Def WHERE Radix_innen <> 0 OR Aspekt_zu_Radix <> 0 ORDER BY id")),
              (QStringList{"SOL:22", "TRA:11", "SYN:03", "PRO:11", "DIR:11"}));
}

TEST_F(FactoryRowsTest, EveryAspectIsFoundAtItsOwnAngleAndCoversWhatTheKindsShow) {
    struct Aspect {
        int id;
        double angle;
        bool multiples;
        double maxOrb;
    };
    // Filled in order of ID, which the search below relies on: where two orbs overlap, the earlier
    // entry wins.
    std::vector<Aspect> aspects;
    QSqlQuery q(morvalen::db::handle(morvalen::db::DB_Horoskop));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ID, Winkel, Vielfache, Max_Orbis FROM C_Aspekte ORDER BY ID")));
    while (q.next())
        aspects.push_back({q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toInt() != 0, q.value(3).toDouble()});
    // Stops the test here, since the loops below would pass without checking anything on an empty
    // list.
    ASSERT_EQ(aspects.size(), 14u);
    // The search of the aspect computation: lowest id within its largest orb, multiples included.
    auto match = [&](double s) {
        for (const Aspect& a : aspects) {
            if (std::fabs(s - a.angle) <= a.maxOrb) return a.id;
            // The test for an angle above 0 is needed for the inner loop to end: with a step of 0,
            // m would never reach 360. The aspect's own angle is already tried above, so the
            // multiples start at twice the angle.
            if (a.multiples && a.angle > 0)
                for (double m = 2 * a.angle; m < 360; m += a.angle)
                    if (std::fabs(s - m) <= a.maxOrb) return a.id;
        }
        return 0;
    };
    for (const Aspect& a : aspects) {
        if (a.angle > 180) continue;  // the mirror points are no separations
        EXPECT_EQ(match(a.angle), a.id) << a.angle;
        // Just inside the edge of the orb, so that rounding cannot decide the result. With an
        // angle of 90 and an orb of 8 this would ask for 97.92. It fails if an aspect with a lower
        // id reaches into this range.
        EXPECT_EQ(match(a.angle + a.maxOrb * 0.99), a.id) << a.angle;
        // A separation is not negative, so an aspect at 0 has no lower side to try.
        if (a.angle > 0) {
            EXPECT_EQ(match(a.angle - a.maxOrb * 0.99), a.id) << a.angle;
        }
    }
    // What a kind can show (percent of the mean orb of two points) lies within what the search keeps.
    std::map<int, double> maxOrb;
    // The lookup further down uses operator[], which yields 0 for an unknown aspect id; any
    // positive orb shown for such an id then fails.
    for (const Aspect& a : aspects) maxOrb[a.id] = a.maxOrb;
    QSqlQuery k(morvalen::db::handle(morvalen::db::DB_Horoskop));
    // The subquery takes the largest orb among the active points of the kind. The mean of two
    // points cannot exceed it, so it stands for the worst case of all pairs.
    ASSERT_TRUE(
        k.exec(QStringLiteral("SELECT a.Horoskop_Art_ID, a.Aspekt_ID, a.Orbis, (SELECT max(Orbis) FROM "
                              "C_Horoskop_Arten_Planeten p WHERE p.Horoskop_Art_ID = a.Horoskop_Art_ID AND "
                              "p.Aktiv <> 0) FROM C_Horoskop_Arten_Aspekte a WHERE a.Aktiv <> 0")));
    int checked = 0;
    while (k.next()) {
        ++checked;
        // Orbis of an aspect is a percentage: 50 with a largest point orb of 10 gives 5 degrees.
        const double shown = k.value(2).toDouble() * k.value(3).toDouble() / 100;
        EXPECT_LE(shown, maxOrb[k.value(1).toInt()])
            << "kind " << k.value(0).toInt() << " aspect " << k.value(1).toInt();
    }
    // Guards against a query that returns few or no rows, which would let the loop pass unnoticed.
    // Fifteen kinds with 14 aspects allow 210 rows at most.
    EXPECT_GT(checked, 100);
}

TEST_F(FactoryRowsTest, SignRulersArePointsAndTheAspectEditorViewsAnswer) {
    // The second ruler may be 0, the first may not. As the count of violations is also 0 for an
    // empty table, the number of signs is checked next.
    EXPECT_EQ(count(QStringLiteral("C_Tierkreiszeichen WHERE Herrscher_ID NOT BETWEEN 1 AND 14 OR "
                                   "Nebenherrscher_ID NOT BETWEEN 0 AND 14")),
              0);
    EXPECT_EQ(count(QStringLiteral("C_Tierkreiszeichen")), 12);
    // The view's column name contains spaces and must be quoted. Its answer has to match the 14
    // aspects the other tests count on.
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"Max von ID\" FROM vCAspekt_MaxNr")).toInt(), 14);
    EXPECT_EQ(dump(QStringLiteral("SELECT id FROM vCHoroskopart_ID")).size(), 15);
    // The points table has the row of Luzifer, so the schema upgrade adds no second set of rows.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name_kurz FROM C_Planeten WHERE id = 13")).toString(),
              QStringLiteral("LUZ"));
    EXPECT_EQ(count(QStringLiteral("C_Aspekte WHERE System = 0")), 0);
}

}  // namespace
