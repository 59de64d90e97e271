// The extended search over a fixture of 50 stored charts with known positions, cusps, aspects
// and keywords: a table of searches with the exact ids each returns, the keyword items, and that
// a search leaves the stored rows and the current horoscope alone.
#include <sqlite3.h>

#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <optional>

#include "ShippedDatabaseTest.h"
#include "database/Erweiterte_Suche.h"
#include "dbcore/Db.h"
#include "dbcore/SqliteHandle.h"
#include "dbcore/clVektorID.h"
#include "horoscope/clHoroskop.h"

using namespace morvalen;
using morvalen::suche::Kriterien;

namespace {

constexpr long RAD = 1, TRA = 3, SYN = 6;
constexpr int SON = 1, MON = 2, MAR = 5, PUNKT13 = 13;  // point 13 is not shown in a radix
constexpr long KON = 1, QUA = 4;

class Suche : public morvalen::testing::ShippedDatabaseTest {
protected:
    void SetUp() override {
        ShippedDatabaseTest::SetUp();
        Reset_Horoskop_akt();
        baueFixture();
    }
    void TearDown() override {
        Reset_Horoskop_akt();
        ShippedDatabaseTest::TearDown();
    }

    static void run(const QString& sql, const QVariantList& werte) {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        ASSERT_TRUE(q.prepare(sql)) << sql.toStdString();
        for (const QVariant& v : werte) q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << sql.toStdString();
    }
    static void aspekt(int person, int ebene, int p1, int p2, long asp, int orbisZehntel) {
        run(QStringLiteral("INSERT INTO Aspekt (RefNo, Person_ID, Planet1_ID, Planet2_ID, Aspekt_ID, Orbis) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {ebene, person, p1, p2, QVariant::fromValue<qlonglong>(asp), orbisZehntel});
    }

    // Charts 1-50. Kinds: radix, except 40 and 41 (transits on 39) and 45 (a synastry of 43 and
    // 44, with no points of its own). Sun at 7i + 0.25 degrees (chart 4 exactly at 30), in house
    // 2 for even i and 1 for odd; Moon in house i mod 12 + 1. Cusp 1 at 11i mod 360 + 0.5; no
    // cusps for 7, 14 and the synastry, and 21 with house system 0.
    static void baueFixture() {
        auto name = [](int i) {
            switch (i) {
                case 3:
                    return QStringLiteral("Anna");
                case 8:
                    return QStringLiteral("anna maria");
                case 15:
                    return QStringLiteral("Änne");
                case 33:
                    return QStringLiteral("50% Rabatt");
                case 34:
                    return QStringLiteral("50 Rabatt");
                default:
                    return QStringLiteral("Kunde %1").arg(i, 2, 10, QLatin1Char('0'));
            }
        };
        db::Transaction t(db::handle(db::DB_Horoskop));
        for (int i = 1; i <= 50; ++i) {
            const long art = (i == 40 || i == 41) ? TRA : i == 45 ? SYN : RAD;
            run(QStringLiteral("INSERT INTO Person (id, Typ_ID, Name, Tag, Monat, Jahr, zeit, Ort_ID, Ort_Name, "
                               "Ort_Land, Ordner_ID) VALUES (?, ?, ?, 1, 1, 1980, '12:00', 1, 'München', "
                               "'Deutschland', 1)"),
                {i, QVariant::fromValue<qlonglong>(art), name(i)});
            if (art == SYN) continue;
            const double sonne = i == 4 ? 30.0 : i * 7 + 0.25;
            run(QStringLiteral("INSERT INTO Planet (Person_ID, Planet_ID, \"Länge\", Speed, Haus) VALUES "
                               "(?, 1, ?, 1, ?), (?, 2, ?, 13, ?), (?, 5, ?, 0.5, 3), (?, 13, 100, 0, 4)"),
                {i, sonne, 2 - i % 2, i, (i * 13) % 360 + 1.0, i % 12 + 1, i, (i * 29) % 360 + 1.0, i});
            if (i == 7 || i == 14) continue;
            const double h1 = (i * 11) % 360 + 0.5;
            run(QStringLiteral("INSERT INTO \"Häuser\" (Person_ID, \"Häusersystem_ID\", H_1, H_2, H_3, H_10, H_11, "
                               "H_12) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {i, i == 21 ? 0 : 1, h1, std::fmod(h1 + 30, 360), std::fmod(h1 + 60, 360), std::fmod(h1 + 270, 360),
                 std::fmod(h1 + 300, 360), std::fmod(h1 + 330, 360)});
        }
        run(QStringLiteral("INSERT INTO Person_Ref (Person_from, Person_to) VALUES (40, 39), (41, 39), (45, 43), "
                           "(45, 44)"),
            {});
        // Sun conjunct Moon in charts 1-30 with an orb of i mod 15 degrees: a radix shows it up
        // to 10 degrees.
        for (int i = 1; i <= 30; ++i) aspekt(i, 0, SON, MON, KON, (i % 15) * 10);
        // Sun square Mars in charts 31-39 with an orb of i - 31 degrees (38: 6.8 and 39: 6.9
        // around the radix limit of 6.8).
        for (int i = 31; i <= 37; ++i) aspekt(i, 0, SON, MAR, QUA, (i - 31) * 10);
        aspekt(38, 0, SON, MAR, QUA, 68);
        aspekt(39, 0, SON, MAR, QUA, 69);
        // The transits show the layer to their radix: Sun on the radix Sun within 2 degrees for
        // 40, beyond for 41; their Sun-Moon conjunctions within the chart are not shown.
        aspekt(40, 1, SON, SON, KON, 15);
        aspekt(41, 1, SON, SON, KON, 25);
        aspekt(40, 0, SON, MON, KON, 0);
        aspekt(41, 0, SON, MON, KON, 0);
        // A point the radix does not show.
        aspekt(42, 0, SON, PUNKT13, KON, 0);
        // The synastry's Sun (partner 43) on the Moon of partner 44.
        aspekt(45, 1, SON, MON, KON, 0);

        for (const auto& [id, wort] : std::initializer_list<std::pair<int, const char*>>{{3, "Beruf"},
                                                                                         {3, "Musik"},
                                                                                         {5, "musiker"},
                                                                                         {8, "Sport"},
                                                                                         {9, "Übung"},
                                                                                         {10, ""},
                                                                                         {11, " a"},
                                                                                         {12, "b "},
                                                                                         {13, "100%"},
                                                                                         {16, "1000"}})
            run(QStringLiteral("INSERT INTO \"Suchwörter\" (Person_ID, Suchwort) VALUES (?, ?)"),
                {id, QString::fromUtf8(wort)});
        ASSERT_TRUE(t.commit());
    }

    static std::vector<long> suche(const Kriterien& k) {
        clVektorID liste;
        liste.AddItem(999);  // a previous result goes
        suche::Suchen(k, liste);
        std::vector<long> ids;
        for (liste.MoveFirst(); !liste.EOF_(); liste.MoveNext()) ids.push_back(liste.Item());
        return ids;
    }
    static std::vector<long> bereich(std::initializer_list<std::pair<int, int>> von_bis, std::vector<long> dazu = {}) {
        std::vector<long> ids;
        for (const auto& [a, b] : von_bis)
            for (int i = a; i <= b; ++i) ids.push_back(i);
        ids.insert(ids.end(), dazu.begin(), dazu.end());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

struct Fall {
    const char* was;
    Kriterien k;
    std::vector<long> ids;
};

Kriterien name(const char* muster) {
    Kriterien k;
    k.name = QString::fromUtf8(muster);
    return k;
}
Kriterien worte(const char* text) {
    Kriterien k;
    k.schluesselwoerter = QString::fromUtf8(text);
    return k;
}
Kriterien aspektVon(int p1, long asp, int p2) {
    Kriterien k;
    k.aspPlanet1 = p1;
    k.aspekt = asp;
    k.aspPlanet2 = p2;
    return k;
}

TEST_F(Suche, EachSearchReturnsExactlyTheExpectedCharts) {
    Kriterien sonneStier;
    sonneStier.planet = SON;
    sonneStier.zeichenPlanet = 2;
    Kriterien sonneWidder = sonneStier;
    sonneWidder.zeichenPlanet = 1;
    Kriterien sonneFische = sonneStier;
    sonneFische.zeichenPlanet = 12;
    Kriterien mondHaus3;
    mondHaus3.planet = MON;
    mondHaus3.hausPlanet = 3;
    Kriterien sonneHaus2;  // sign "- alle -": any sign
    sonneHaus2.planet = SON;
    sonneHaus2.hausPlanet = 2;
    Kriterien spitze1Widder;
    spitze1Widder.haus = 1;
    spitze1Widder.zeichenHaus = 1;
    Kriterien spitze7Waage;
    spitze7Waage.haus = 7;
    spitze7Waage.zeichenHaus = 7;
    Kriterien spitze1Alle;
    spitze1Alle.haus = 1;
    Kriterien musikAnna = worte("musik*");
    musikAnna.name = QStringLiteral("anna*");
    Kriterien transitKunden = name("Kunde*");
    transitKunden.art = TRA;
    Kriterien leereArt = worte("musik*");
    leereArt.art = 12;  // no chart of this kind
    Kriterien kundeSonneKonMond = aspektVon(SON, KON, MON);
    kundeSonneKonMond.name = QStringLiteral("Kunde 1?");
    Kriterien widderSpitzeSonneMond = aspektVon(SON, KON, MON);
    widderSpitzeSonneMond.haus = 1;
    widderSpitzeSonneMond.zeichenHaus = 1;

    const std::vector<long> sonneKonMond = bereich({{1, 10}, {15, 25}}, {30, 45});
    const Fall faelle[] = {
        {"name, case and umlauts alike", name("anna*"), {3, 8}},
        {"name with an umlaut", name("ÄN*"), {15}},
        {"name: ? is one character", name("Kunde 0?"), {1, 2, 4, 5, 6, 7, 9}},
        {"name: % stands for itself", name("50%*"), {33}},
        {"name: quotes are text", name("x' OR '1'='1"), {}},
        {"keyword pattern", worte("musik*"), {3, 5}},
        {"keywords, umlaut and case", worte("SPORT, übung"), {8, 9}},
        {"keyword items keep inner blanks", worte(" a , b "), {11, 12}},
        {"an empty item finds the empty keyword", worte("x,,y"), {10}},
        {"keyword: % stands for itself", worte("1*%"), {13}},
        {"keyword: statement text is no keyword", worte("'; DROP TABLE Person; --"), {}},
        {"keywords and name", musikAnna, {3}},
        {"kind and name", transitKunden, {40, 41}},
        {"a criterion without charts empties", leereArt, {}},
        {"Sun in Aries", sonneWidder, {1, 2, 3}},
        {"Sun in Taurus from 30 degrees on", sonneStier, {4, 5, 6, 7, 8}},
        {"Sun in Pisces", sonneFische, {48, 49, 50}},
        {"Moon in house 3", mondHaus3, {2, 14, 26, 38, 50}},
        {"Sun in house 2 in any sign", sonneHaus2,
         bereich({}, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 48, 50})},
        {"Sun conjunct Moon within the orb and layer of the kind", aspektVon(SON, KON, MON), sonneKonMond},
        {"Sun square Mars up to the limit of 6.8", aspektVon(SON, QUA, MAR), bereich({{31, 38}})},
        {"Sun square, any second point", aspektVon(SON, QUA, 0), bereich({{31, 38}})},
        {"Sun to Moon, any aspect", aspektVon(SON, 0, MON), sonneKonMond},
        {"any shown aspect from the Sun", aspektVon(SON, 0, 0), bereich({{1, 10}, {15, 25}, {30, 38}}, {40, 45})},
        {"a point the kind does not show", aspektVon(SON, 0, PUNKT13), {}},
        {"transit Sun on radix Sun", aspektVon(SON, KON, SON), {40}},
        {"aspect and name", kundeSonneKonMond, {10, 16, 17, 18, 19}},
        {"cusp 1 in Aries", spitze1Widder, {1, 2, 33, 34, 35}},
        {"cusp 7 in Libra", spitze7Waage, {1, 2, 33, 34, 35}},
        {"cusp 1 in any sign: charts with houses", spitze1Alle,
         bereich({{1, 6}, {8, 13}, {15, 20}, {22, 44}, {46, 50}})},
        {"aspect and cusp", widderSpitzeSonneMond, {1, 2}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(suche(f.k), f.ids) << f.was;
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Suche, NoInputEndsTheSearchAndNoResultIsCut) {
    // Thousands of keyword items, the one that matches last.
    for (int n : {1000, 20000}) {
        QStringList items;
        for (int i = 0; i < n; ++i) items << QStringLiteral("kein%1").arg(i);
        items << QStringLiteral("musik*");
        std::vector<long> ids;
        EXPECT_NO_THROW(ids = suche(worte(items.join(QStringLiteral(", ")).toUtf8().constData()))) << n;
        EXPECT_EQ(ids, (std::vector<long>{3, 5})) << n;
    }
    // More matches than a 16-bit list holds: every one, in id order.
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1001 UNION ALL SELECT i + 1 FROM n WHERE i < 41000) "
                       "INSERT INTO Person (id, Typ_ID, Name, Tag, Monat, Jahr, zeit, Ort_ID, Ort_Name, Ort_Land, "
                       "Ordner_ID) SELECT i, 1, 'Masse ' || i, 1, 1, 1980, '12:00', 1, 'München', 'Deutschland', 1 "
                       "FROM n"),
        {});
    Kriterien masse = name("Masse*");
    masse.art = RAD;
    const std::vector<long> ids = suche(masse);
    ASSERT_EQ(ids.size(), 40000u);
    for (size_t i = 0; i < ids.size(); ++i) ASSERT_EQ(ids[i], static_cast<long>(1001 + i));
}

// The keyword list goes to the database as a table joined once. It finds what one LIKE per item,
// the items joined by OR, finds: the case folded alike for ASCII, umlauts and ß, the wildcards,
// the escaped characters, the empty item, a keyword stored as a number, duplicates in the list.
TEST_F(Suche, KeywordListFindsWhatTheItemsJoinedByOrFind) {
    db::Transaction t(db::handle(db::DB_Horoskop));
    for (const auto& [id, wort] : std::initializer_list<std::pair<int, QVariant>>{{17, QStringLiteral("Straße")},
                                                                                  {18, QStringLiteral("STRASSE")},
                                                                                  {19, QStringLiteral("ärztin")},
                                                                                  {20, QStringLiteral("ÄRZTIN")},
                                                                                  {21, QStringLiteral("a_b")},
                                                                                  {22, QStringLiteral("axb")},
                                                                                  {23, QStringLiteral("[x]")},
                                                                                  {24, QStringLiteral("Musik")},
                                                                                  {25, QVariant()},
                                                                                  {26, 4711},
                                                                                  {27, QStringLiteral("Ölmaler")},
                                                                                  {28, QStringLiteral("x")},
                                                                                  {29, QStringLiteral("#1")},
                                                                                  {30, QStringLiteral("Ǆemal")}})
        run(QStringLiteral("INSERT INTO \"Suchwörter\" (Person_ID, Suchwort) VALUES (?, ?)"), {id, wort});
    ASSERT_TRUE(t.commit());

    // The items joined by OR, as the search asked before.
    auto oder = [](const QString& text) {
        QStringList items = suche::Schluesselwort_Items(text);
        items.removeDuplicates();
        QStringList terme;
        QVariantList werte;
        for (const QString& item : items) {
            terme << QStringLiteral("Suchwort LIKE ? ESCAPE ?");
            const db::LikePattern p = db::likeFromUserPattern(item);
            werte << p.pattern << QString(p.escape);
        }
        QSqlQuery q(db::handle(db::DB_Horoskop));
        EXPECT_TRUE(
            q.prepare(QStringLiteral("SELECT DISTINCT Person_ID FROM \"Suchwörter\" WHERE %1 ORDER BY Person_ID")
                          .arg(terme.join(QStringLiteral(" OR ")))));
        for (const QVariant& v : werte) q.addBindValue(v);
        EXPECT_TRUE(q.exec());
        std::vector<long> ids;
        while (q.next()) ids.push_back(static_cast<long>(q.value(0).toLongLong()));
        return ids;
    };

    const struct {
        const char* text;
        std::vector<long> ids;
    } faelle[] = {
        {"strasse", {17, 18}},
        {"STRASSE, straße", {17, 18}},
        {"ÄrZtIn", {19, 20}},
        {"ölmaler, musik", {3, 24, 27}},
        {"a_b", {21}},
        {"a?b", {21, 22}},
        {"[[]x]", {23}},
        {"[a-c]xb", {22}},
        {"[!a]xb", {}},
        {"#1", {}},
        {"[#]1", {29}},
        {"##1", {}},
        {"4711", {26}},
        {"47*", {26}},
        {"x,,y", {10, 28}},
        {"musik, MUSIK, Musik*", {3, 5, 24}},
        {"*", {3, 5, 8, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 28, 29, 30}},
        {"ǆemal, ǅEMAL", {30}},
        {"' OR 1=1 --", {}},
        {"100%, 100", {13}},
    };
    for (const auto& f : faelle) {
        const QString text = QString::fromUtf8(f.text);
        EXPECT_EQ(suche(worte(f.text)), oder(text)) << f.text;
        EXPECT_EQ(suche(worte(f.text)), f.ids) << f.text;
    }
    // The search's tables go with it.
    EXPECT_TRUE(dump(QStringLiteral("SELECT name FROM temp.sqlite_master")).isEmpty());
}

// A search broken off answers false with an empty list; the connection, the caller's open
// transaction and the kinds cursor stay as they were, and the next search finds as always.
TEST_F(Suche, ABreakEndsTheSearchAndLeavesEverythingAsItWas) {
    QStringList items;
    for (int i = 0; i < 2000; ++i) items << QStringLiteral("kein%1*").arg(i);
    items << QStringLiteral("musik*");
    const Kriterien viele = worte(items.join(QStringLiteral(", ")).toUtf8().constData());
    Kriterien aspekt = aspektVon(SON, 0, 0);
    aspekt.haus = 1;
    Kriterien sonneHaus2;
    sonneHaus2.planet = SON;
    sonneHaus2.hausPlanet = 2;
    const std::vector<Kriterien> faelle{viele, aspekt, name("Kunde*"), sonneHaus2};
    std::vector<std::vector<long>> vorher;
    for (const Kriterien& k : faelle) vorher.push_back(suche(k));
    Config_Horoskopart.Find_ID(TRA);

    for (const bool inTransaktion : {false, true}) {
        SCOPED_TRACE(inTransaktion ? "inside a transaction" : "on its own");
        std::optional<db::Transaction> t;
        if (inTransaktion) t.emplace(db::handle(db::DB_Horoskop));
        for (size_t i = 0; i < faelle.size(); ++i) {
            int gefragt = 0;
            clVektorID liste;
            liste.AddItem(999);
            EXPECT_FALSE(suche::Suchen(faelle[i], liste, [&] { return ++gefragt > 1; })) << i;
            EXPECT_EQ(gefragt, 1) << i;
            EXPECT_EQ(liste.ItemCount(), 0) << i;
            EXPECT_EQ(Config_Horoskopart.id(), TRA) << i;
        }
        for (size_t i = 0; i < faelle.size(); ++i) {
            int gefragt = 0;
            clVektorID liste;
            EXPECT_TRUE(suche::Suchen(faelle[i], liste, [&] { return ++gefragt > 0; })) << i;
            EXPECT_GE(gefragt, 1) << i;
            EXPECT_EQ(suche(faelle[i]), vorher[i]) << i;
        }
        if (t) {
            EXPECT_EQ(sqlite3_get_autocommit(db::sqliteHandle(db::handle(db::DB_Horoskop))), 0);
            EXPECT_TRUE(t->commit());
        }
        EXPECT_TRUE(dump(QStringLiteral("SELECT name FROM temp.sqlite_master")).isEmpty());
    }
    EXPECT_EQ(vorher[0], (std::vector<long>{3, 5}));
    EXPECT_EQ(messages.count(), 0);
}

// The search's pass over most of the file reads it through a memory map (a cold first search
// took five times as long without), and the map ends with the search. The size is the engine's
// own limit for the file, read without a statement, from within the search's progress question.
TEST_F(Suche, TheSearchReadsTheFileThroughAMemoryMapWhileItRuns) {
    sqlite3* h = db::sqliteHandle(db::handle(db::DB_Horoskop));
    const auto karte = [h] {
        sqlite3_int64 groesse = -1;  // -1 asks without changing it
        return sqlite3_file_control(h, "main", SQLITE_FCNTL_MMAP_SIZE, &groesse) == SQLITE_OK ? groesse : -2;
    };
    ASSERT_EQ(karte(), 0);
    const Kriterien faelle[] = {aspektVon(SON, 0, 0), worte("musik*")};
    for (const Kriterien& k : faelle) {
        std::vector<sqlite3_int64> gesehen;
        clVektorID liste;
        ASSERT_TRUE(suche::Suchen(k, liste, [&] {
            gesehen.push_back(karte());
            return true;
        }));
        ASSERT_FALSE(gesehen.empty());
        for (const sqlite3_int64 g : gesehen) EXPECT_GE(g, sqlite3_int64(1) << 30);
        EXPECT_EQ(karte(), 0);
    }
}

// Two rows of one cell (layer and pair of points): the later one is what the chart shows, whether
// the search walks all rows of the first point or reads the rows of a fully given aspect chart by
// chart; and a search inside the caller's open transaction leaves it open.
TEST_F(Suche, TheLaterRowOfACellCounts) {
    aspekt(46, 0, SON, MON, KON, 0);
    aspekt(46, 0, SON, MON, QUA, 0);
    aspekt(47, 0, SON, MON, QUA, 0);
    aspekt(47, 0, SON, MON, KON, 0);
    const std::vector<long> sonneKonMond = bereich({{1, 10}, {15, 25}}, {30, 45, 47});
    const Fall faelle[] = {
        {"conjunction, fully given", aspektVon(SON, KON, MON), sonneKonMond},
        {"square, fully given", aspektVon(SON, QUA, MON), {46}},
        {"square, any second point", aspektVon(SON, QUA, 0), bereich({{31, 38}}, {46})},
        {"any aspect to the Moon", aspektVon(SON, 0, MON), bereich({{1, 10}, {15, 25}}, {30, 45, 46, 47})},
    };
    for (const Fall& f : faelle) EXPECT_EQ(suche(f.k), f.ids) << f.was;

    db::Transaction t(db::handle(db::DB_Horoskop));
    EXPECT_EQ(suche(aspektVon(SON, QUA, MON)), (std::vector<long>{46}));
    run(QStringLiteral("DELETE FROM Aspekt WHERE Person_ID = 46"), {});
    EXPECT_TRUE(t.commit());
    EXPECT_TRUE(suche(aspektVon(SON, QUA, MON)).empty());
}

// A Placidus chart born beyond the polar circles is stored with its house system and cusps of
// -1: it has no houses, and no cusp of it lies in any sign (cusps 4-9, the opposites of -1, would
// read 179 degrees, in Virgo).
TEST_F(Suche, AChartStoredWithoutCuspsHasNoHousesToFind) {
    {
        db::Transaction t(db::handle(db::DB_Horoskop));
        for (int id : {51, 52}) {
            run(QStringLiteral("INSERT INTO Person (id, Typ_ID, Name, Tag, Monat, Jahr, zeit, Ort_ID, Ort_Name, "
                               "Ort_Land, Ordner_ID) VALUES (?, ?, 'Polar', 3, 3, 1990, '07:00', 1, 'Tromsø', "
                               "'Norwegen', 1)"),
                {id, QVariant::fromValue<qlonglong>(RAD)});
            run(QStringLiteral("INSERT INTO Planet (Person_ID, Planet_ID, \"Länge\", Speed, Haus) VALUES "
                               "(?, 1, 342.3, 1, 0), (?, 2, 120.5, 13, 0)"),
                {id, id});
        }
        // 51 beyond the polar circle (Placidus), 52 the same birth in equal houses.
        run(QStringLiteral("INSERT INTO \"Häuser\" (Person_ID, \"Häusersystem_ID\", H_1, H_2, H_3, H_10, H_11, "
                           "H_12) VALUES (51, 1, -1, -1, -1, -1, -1, -1), (52, 4, 1.9, 31.9, 61.9, 271.9, 301.9, "
                           "331.9)"),
            {});
        ASSERT_TRUE(t.commit());
    }
    Kriterien alle;
    alle.haus = 1;
    Kriterien spitze7;  // the equal chart's cusp 7 at 181.9 in Libra, the polar one's would be 179
    spitze7.haus = 7;
    const std::vector<long> mitHaeusern = bereich({{1, 6}, {8, 13}, {15, 20}, {22, 44}, {46, 50}}, {52});
    for (int haus : {1, 4, 7, 10, 12}) {
        alle.haus = haus;
        EXPECT_EQ(suche(alle), mitHaeusern) << "cusp " << haus << " in any sign";
    }
    for (int zeichen = 1; zeichen <= 12; ++zeichen) {
        spitze7.zeichenHaus = zeichen;
        const std::vector<long> ids = suche(spitze7);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), 51), 0) << "cusp 7 in sign " << zeichen;
        EXPECT_EQ(std::count(ids.begin(), ids.end(), 52), zeichen == 7 ? 1 : 0) << "cusp 7 in sign " << zeichen;
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Suche, NothingToSearchByLeavesAnEmptyList) {
    Kriterien nurArt;
    nurArt.art = RAD;
    Kriterien punktOhneZeichen;
    punktOhneZeichen.planet = SON;
    for (const Kriterien& k : {nurArt, punktOhneZeichen, Kriterien{}}) {
        EXPECT_FALSE(suche::Hat_Kriterium(k));
        EXPECT_TRUE(suche(k).empty());
    }
}

TEST_F(Suche, KeywordItems) {
    struct {
        const char* text;
        QStringList items;
    } faelle[] = {
        {" a , b ", {QStringLiteral(" a"), QStringLiteral("b ")}},
        {"x,,y", {QStringLiteral("x"), QString(), QStringLiteral("y")}},
        {"x,", {QStringLiteral("x"), QString()}},
        {"a  ,  b", {QStringLiteral("a"), QStringLiteral("b")}},
        {"Rot Grün", {QStringLiteral("Rot Grün")}},
    };
    for (const auto& f : faelle) EXPECT_EQ(suche::Schluesselwort_Items(QString::fromUtf8(f.text)), f.items) << f.text;
}

TEST_F(Suche, LeavesStoredRowsAndTheCurrentHoroscopeAlone) {
    const QStringList tabellen = {
        QStringLiteral("SELECT * FROM Person ORDER BY id"),
        QStringLiteral("SELECT * FROM Planet ORDER BY Person_ID, Planet_ID"),
        QStringLiteral("SELECT * FROM \"Häuser\" ORDER BY Person_ID"),
        QStringLiteral("SELECT rowid, * FROM Aspekt ORDER BY rowid"),
        QStringLiteral("SELECT * FROM Verteilung ORDER BY Person_ID, Verteilung_Typ_ID"),
        QStringLiteral("SELECT * FROM Person_Ref ORDER BY id"),
        QStringLiteral("SELECT * FROM \"Suchwörter\" ORDER BY id"),
    };
    QStringList vorher;
    for (const QString& sql : tabellen) vorher << dump(sql);

    // The current horoscope is one of the candidates, and the setting asks for recomputing on
    // every load: nothing may be loaded, computed or stored for the search.
    Config_Parameter.PSingle(Par_Immer_neu_berechnen, 1.0f);
    Horoskop_akt.id(2);
    Horoskop_akt.Typ_ID(TRA);
    Horoskop_akt.Name(QStringLiteral("Aktuell"));
    Config_Horoskopart.Find_ID(TRA);

    Kriterien k = aspektVon(SON, 0, 0);
    k.haus = 1;
    k.zeichenHaus = 1;
    EXPECT_EQ(suche(k), (std::vector<long>{1, 2, 33, 34, 35}));
    Kriterien mondHaus;
    mondHaus.planet = MON;
    mondHaus.hausPlanet = 3;
    mondHaus.haus = 10;
    EXPECT_EQ(suche(mondHaus), (std::vector<long>{2, 26, 38, 50}));

    QStringList nachher;
    for (const QString& sql : tabellen) nachher << dump(sql);
    EXPECT_EQ(nachher, vorher);
    EXPECT_EQ(Horoskop_akt.id(), 2);
    EXPECT_EQ(Horoskop_akt.Typ_ID(), TRA);
    EXPECT_EQ(Horoskop_akt.Name(), QStringLiteral("Aktuell"));
    // The kind catalogue is back on the current horoscope's kind.
    EXPECT_EQ(Config_Horoskopart.id(), TRA);
    EXPECT_EQ(messages.count(), 0);
}

}  // namespace
