// Saving a chart: the rows of every table for each kind, replacing what was stored before, the
// orb in tenths, the links to the reference charts, and a save that fails half-way.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <tuple>

#include "StoreFixture.h"
#include "Unveraenderlich.h"
#include "dbcore/DBService2_Horoskop.h"
#include "horoscope/HoroskopStore.h"
#include "platform/Paths.h"

using namespace morvalen;

namespace {

using namespace morvalen::testing::Art;
using morvalen::testing::unveraenderlich;

class WriteHoroskop : public morvalen::testing::StoreTest {
protected:
    // The number of a chart a repair lost together with its numbering's highest value, its notes
    // ("Verlorene Anna") left in the notes folder: the next new chart is given that number.
    long verloreneNummerMitNotizen() {
        clHoroskop a;
        beispiel(a);
        a.Write_Horoskop();
        const long nummer = a.id();
        run(QStringLiteral("DELETE FROM Person WHERE id = ?"), {qlonglong(nummer)});
        run(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = 'Person'"), {qlonglong(nummer - 1)});
        QDir().mkpath(platform::Paths::notesFolder());
        QFile f(DBService2::Notizdatei(nummer));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_EQ(f.write("Verlorene Anna\nihre Notiz\n"), 26);
        return nummer;
    }
    // A radix in Wien with a few points, houses, one finding in each layer and weights.
    static void beispiel(clHoroskop& h, long typ = RAD) {
        h.Typ_ID(typ);
        h.New_Horoskop();
        h.Name(QStringLiteral("Beispiel"));
        h.Tag(17);
        h.Monat(5);
        h.Jahr(1990);
        h.zeit(QTime(14, 35, 7));
        h.Sommerzeit(1);
        h.Alt_Zeitzone(0);
        h.Ort_ID(1589);
        h.Ort(QStringLiteral("Wien"));
        h.Land(QStringLiteral("Österreich"));
        h.Laenge(-16.37208f);
        h.Breite(48.20849f);
        h.Ordner_ID(1);
        h.Haeusersystem_ID(1);
        const double spitzen[12] = {100, 130, 160, 190, 220, 250, 280, 310, 340, 10, 40, 70};
        for (int i = 1; i <= 12; ++i) h.Haus_Laenge(i, spitzen[i - 1]);
        // Sun in house 1, Moon in house 10, Mars retrograde in house 5; AC and MC on cusps 1 and 10.
        const std::tuple<int, double, double> punkte[] = {
            {1, 105.5, 0.96}, {2, 12.25, 13.1}, {5, 225.0, -0.2}, {15, 100, 0}, {16, 10, 0}};
        for (const auto& [id, l, s] : punkte) {
            h.Planet_Laenge(id, l);
            h.Planet_Speed(id, s);
        }
        h.Asp_Clear();
        h.Add_Aspekt(1, 2, 4, 2.35f, true);
        h.Add_Aspekt_zus(1, 5, 3, 1.99f, false);
        h.Add_Aspekt_SP(2, 5, 13, 2.39f, false);
        h.Add_Aspekt_SP_zus(1, 2, 14, 0.5f, true);
        for (int g = 1; g <= 13; ++g) h.GewichtungZeichen(g, false, static_cast<float>(g) + 0.5f);
        for (int g = 1; g <= 9; ++g) h.GewichtungHaus(g, static_cast<float>(g) * 2);
    }
    // A stored radix in Wien with only its Person row (enough to be loaded as a reference).
    static long personZeile(const char* name) {
        run(QStringLiteral("INSERT INTO Person (Typ_ID, Name, Tag, Monat, Jahr, zeit, Sommerzeit, Ort_ID, Ort_Name, "
                           "Ort_Land, Ordner_ID) VALUES (1, ?, 1, 1, 1980, '12:00:00', 0, 1589, 'Wien', "
                           "'Österreich', 1)"),
            {QString::fromUtf8(name)});
        return scalar(QStringLiteral("SELECT max(id) FROM Person")).toLongLong();
    }
    static int zeilen(const char* table, long id, const char* column = "Person_ID") {
        return zahl(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE \"%2\" = ?")
                        .arg(QString::fromUtf8(table), QString::fromUtf8(column)),
                    {static_cast<qlonglong>(id)});
    }
    // Layer -> (point 1, point 2, aspect, orb in tenths, applying) of the stored aspect rows.
    static std::multimap<int, std::tuple<int, int, int, int, bool>> aspektZeilen(long id) {
        std::multimap<int, std::tuple<int, int, int, int, bool>> out;
        QSqlQuery q = run(QStringLiteral("SELECT RefNo, Planet1_ID, Planet2_ID, Aspekt_ID, Orbis, Applikativ FROM "
                                         "Aspekt WHERE Person_ID = ?"),
                          {static_cast<qlonglong>(id)});
        while (q.next())
            out.emplace(q.value(0).toInt(), std::tuple{q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                                                       q.value(4).toInt(), q.value(5).toInt() != 0});
        return out;
    }
};

TEST(OrbisZehntel, RoundsDownAfterAddingATenth) {
    const struct {
        float orb;
        int zehntel;
    } faelle[] = {{2.35f, 23}, {2.39f, 24}, {1.99f, 20}, {0.0f, 0}, {0.04f, 0}, {0.95f, 9}, {9.96f, 99}, {9.9f, 99}};
    for (const auto& f : faelle) EXPECT_EQ(horoscope::Orbis_Zehntel(f.orb), f.zehntel) << f.orb;
}

TEST(Gegenspitze, AddsHalfACircleAndWrapsOnlyAbove360) {
    const struct {
        double spitze, gegen;
    } faelle[] = {{0, 180}, {10, 190}, {179.5, 359.5}, {180, 360}, {180.25, 0.25}, {359, 179}};
    for (const auto& f : faelle) EXPECT_DOUBLE_EQ(horoscope::Gegenspitze(f.spitze), f.gegen) << f.spitze;
}

TEST_F(WriteHoroskop, NewRadixWritesEveryTable) {
    clHoroskop h;
    beispiel(h);
    EXPECT_EQ(h.Write_Horoskop(), 0);
    const long id = h.id();
    ASSERT_GT(id, 0);
    EXPECT_EQ(messages.count(), 0) << messages.last().text.toStdString();

    QSqlQuery p = run(QStringLiteral("SELECT Typ_ID, Name, Tag, Monat, Jahr, zeit, Sommerzeit, Alt_Zeitzone, Ort_ID, "
                                     "Ort_Name, Ort_Land, Ordner_ID FROM Person WHERE id = ?"),
                      {static_cast<qlonglong>(id)});
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.value(0).toInt(), RAD);
    EXPECT_EQ(p.value(1).toString(), QStringLiteral("Beispiel"));
    EXPECT_EQ(p.value(2).toInt() * 10000 + p.value(3).toInt() * 100 + p.value(4).toInt() % 100, 170590);
    EXPECT_EQ(p.value(4).toInt(), 1990);
    EXPECT_EQ(p.value(5).toString(), QStringLiteral("14:35:07"));
    EXPECT_EQ(p.value(6).toInt(), 1);
    EXPECT_EQ(p.value(7).toInt(), 0);
    EXPECT_EQ(p.value(8).toInt(), 1589);
    EXPECT_EQ(p.value(9).toString(), QStringLiteral("Wien"));
    EXPECT_EQ(p.value(10).toString(), QStringLiteral("Österreich"));
    EXPECT_EQ(p.value(11).toInt(), 1);

    // Active points with their house among the cusps; inactive points have no row.
    std::map<int, std::tuple<double, double, int>> planeten;
    QSqlQuery pl = run(QStringLiteral("SELECT Planet_ID, Länge, Speed, Haus FROM Planet WHERE Person_ID = ?"),
                       {static_cast<qlonglong>(id)});
    while (pl.next())
        planeten[pl.value(0).toInt()] = {pl.value(1).toDouble(), pl.value(2).toDouble(), pl.value(3).toInt()};
    const std::map<int, std::tuple<double, double, int>> erwartet = {
        {1, {105.5, 0.96, 1}}, {2, {12.25, 13.1, 10}}, {5, {225.0, -0.2, 5}}, {15, {100, 0, 1}}, {16, {10, 0, 10}}};
    EXPECT_EQ(planeten, erwartet);

    QSqlQuery hs = run(QStringLiteral("SELECT Häusersystem_ID, H_1, H_2, H_3, H_10, H_11, H_12 FROM Häuser WHERE "
                                      "Person_ID = ?"),
                       {static_cast<qlonglong>(id)});
    ASSERT_TRUE(hs.next());
    const double spitzen[] = {1, 100, 130, 160, 10, 40, 70};
    for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(hs.value(i).toDouble(), spitzen[i]) << "column " << i;

    // Layers 0 and 2; layer 1 needs a stored reference, layer 3 is never stored.
    const std::multimap<int, std::tuple<int, int, int, int, bool>> aspekte = {{0, {1, 2, 4, 23, true}},
                                                                              {2, {2, 5, 13, 24, false}}};
    EXPECT_EQ(aspektZeilen(id), aspekte);

    QSqlQuery v = run(QStringLiteral("SELECT Verteilung_Typ_ID, Feuer, Yin, Quadrant_1, Quadrant_4 FROM Verteilung "
                                     "WHERE Person_ID = ? ORDER BY Verteilung_Typ_ID"),
                      {static_cast<qlonglong>(id)});
    ASSERT_TRUE(v.next());
    EXPECT_EQ(v.value(0).toInt(), 1);
    EXPECT_FLOAT_EQ(v.value(1).toFloat(), 1.5f);
    EXPECT_FLOAT_EQ(v.value(2).toFloat(), 9.5f);
    EXPECT_FLOAT_EQ(v.value(3).toFloat(), 10.5f);
    EXPECT_FLOAT_EQ(v.value(4).toFloat(), 13.5f);
    ASSERT_TRUE(v.next());
    EXPECT_EQ(v.value(0).toInt(), 2);
    EXPECT_FLOAT_EQ(v.value(1).toFloat(), 2.0f);
    EXPECT_FLOAT_EQ(v.value(2).toFloat(), 18.0f);
    EXPECT_TRUE(v.value(3).isNull()) << "quadrants only in the sign row";
    EXPECT_FALSE(v.next());
    EXPECT_EQ(zeilen("Person_Ref", id, "Person_from"), 0);
    // The saved chart's kind is the current kind.
    EXPECT_EQ(Config_Horoskopart.id(), RAD);
}

TEST_F(WriteHoroskop, SavingAgainReplacesEveryRow) {
    clHoroskop h;
    beispiel(h);
    h.Write_Horoskop();
    const long id = h.id();

    // Mars off, no houses any more, another aspect, new weights.
    h.Planet_Laenge(5, -1);
    h.Haeusersystem_ID(0);
    for (int i = 1; i <= 12; ++i) h.Haus_Laenge(i, 0);
    h.Asp_Clear();
    h.Add_Aspekt(2, 1, 1, 0.95f, false);
    h.GewichtungZeichen(1, false, 7);
    h.Ordner_ID(0);
    h.Write_Horoskop();

    EXPECT_EQ(h.id(), id);
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM Person")), 1);
    // The Sun and the Moon: no Mars, and without houses no AC or MC, though the chart keeps
    // their longitudes from before (a load would bring them back as points of the chart).
    EXPECT_EQ(zeilen("Planet", id), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM Planet WHERE Person_ID = ? AND Planet_ID IN (5, 15, 16)"),
                   {qlonglong(id)}),
              0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT max(Haus) FROM Planet WHERE Person_ID = ?"), {qlonglong(id)}), 0);
    EXPECT_EQ(zeilen("Häuser", id), 0);
    const std::multimap<int, std::tuple<int, int, int, int, bool>> aspekte = {{0, {2, 1, 1, 9, false}}};
    EXPECT_EQ(aspektZeilen(id), aspekte);
    EXPECT_FLOAT_EQ(scalar(QStringLiteral("SELECT Feuer FROM Verteilung WHERE Person_ID = ? AND Verteilung_Typ_ID = 1"),
                           {qlonglong(id)})
                        .toFloat(),
                    7.0f);
    EXPECT_EQ(zeilen("Verteilung", id), 2);
    // A folder below 1 is stored as 1, and the object holds 1 afterwards.
    EXPECT_EQ(h.Ordner_ID(), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Ordner_ID FROM Person WHERE id = ?"), {qlonglong(id)}), 1);
}

// A number given out again (a repaired file whose numbering lost its highest chart) may still
// carry the notes of the chart that had it: the new chart never shows them as its own. They are
// set aside under the name of the chart they were written for; the new chart's own notes, once it
// has them, stay when it is saved again.
TEST_F(WriteHoroskop, ANotesFileLeftUnderTheNumberOfANewChartIsSetAside) {
    const auto schreibe = [](const QString& path, const QByteArray& inhalt) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    };
    const auto lies = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    const long nummer = verloreneNummerMitNotizen();

    clHoroskop b;
    beispiel(b);
    b.Write_Horoskop();
    ASSERT_EQ(b.id(), nummer);
    EXPECT_FALSE(QFileInfo::exists(DBService2::Notizdatei(nummer)));
    EXPECT_EQ(lies(platform::Paths::notesFolder() +
                   QStringLiteral("N%1 gelöscht (Verlorene Anna).TXT").arg(nummer, 7, 10, QLatin1Char('0'))),
              "Verlorene Anna\nihre Notiz\n");

    schreibe(DBService2::Notizdatei(nummer), "Beispiel\nneu\n");
    b.Write_Horoskop();
    EXPECT_EQ(b.id(), nummer);
    EXPECT_EQ(lies(DBService2::Notizdatei(nummer)), "Beispiel\nneu\n");
}

// Where the notes left under the number cannot be set aside (the notes folder refuses the rename),
// the new chart does not take that number: its save is undone and the user is told why, the notes
// stay as they were. Once the folder lets them go, the chart is saved and they are set aside.
TEST_F(WriteHoroskop, ANewChartNeverTakesANumberWhoseNotesCannotBeSetAside) {
    const long nummer = verloreneNummerMitNotizen();
    const QString ordner = platform::Paths::notesFolder();
    if (!unveraenderlich(ordner, true)) GTEST_SKIP() << "no immutable folders here";
    clHoroskop b;
    beispiel(b);
    messages.clear();
    b.Write_Horoskop();
    EXPECT_TRUE(unveraenderlich(ordner, false));
    EXPECT_EQ(b.id(), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM Person WHERE Name = 'Beispiel'")), 0);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.contains(DBService2::Notizdateiname(nummer)))
        << messages.last().text.toStdString();
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), QStringList{DBService2::Notizdateiname(nummer)});

    b.Write_Horoskop();
    EXPECT_EQ(b.id(), nummer);
    EXPECT_FALSE(QFileInfo::exists(DBService2::Notizdatei(nummer)));
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files),
              QStringList{QStringLiteral("N%1 gelöscht (Verlorene Anna).TXT").arg(nummer, 7, 10, QLatin1Char('0'))});
}

// A free time shift is stored with the chart it was typed for. A chart of a kind that takes its
// zone from its radix, or has none, is made from the chart shown before, shift and all: it is
// stored without that shift, and keeps none in memory either.
TEST_F(WriteHoroskop, OnlyTheKindsThatTakeAFreeTimeShiftStoreOne) {
    const struct {
        long typ;
        long gespeichert;
    } faelle[] = {{RAD, 105400}, {TRA, 105400}, {SOL, 0}, {PRO, 0}, {DIR, 0}, {COM, 0}, {KST, 0}, {SYN, 0}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.typ);
        clHoroskop h;
        beispiel(h, f.typ);
        h.Alt_Zeitzone(105400);  // the shift of the chart shown before
        h.Write_Horoskop();
        ASSERT_GT(h.id(), 0);
        EXPECT_EQ(zahl(QStringLiteral("SELECT Alt_Zeitzone FROM Person WHERE id = ?"), {qlonglong(h.id())}),
                  f.gespeichert);
        EXPECT_EQ(h.Alt_Zeitzone(), f.gespeichert);
    }
}

TEST_F(WriteHoroskop, IdsAreNeverGivenOutTwice) {
    clHoroskop a;
    beispiel(a);
    a.Write_Horoskop();
    clHoroskop b;
    beispiel(b);
    b.Write_Horoskop();
    EXPECT_EQ(b.id(), a.id() + 1);

    // The row of b is deleted behind its back: saving b again gives it a new, higher id, and the
    // deleted number is not used again.
    const long alt = b.id();
    run(QStringLiteral("DELETE FROM Person WHERE id = ?"), {qlonglong(alt)});
    b.Write_Horoskop();
    EXPECT_GT(b.id(), alt);
    EXPECT_EQ(zeilen("Planet", b.id()), 5);
    clHoroskop c;
    beispiel(c);
    c.Write_Horoskop();
    EXPECT_GT(c.id(), b.id());
}

TEST_F(WriteHoroskop, ReferenceLinksAndLayerOne) {
    const long radix = personZeile("Radix");
    const long zweiter = personZeile("Zweiter");
    struct Fall {
        const char* name;
        std::vector<long> referenzen;  // empty: only the placeholder; 0: a reference that failed to load
        std::vector<long> links;
        bool schicht1;
    } faelle[] = {
        {"placeholder", {}, {}, false},
        {"one reference", {radix}, {radix}, true},
        {"two references in slot order", {zweiter, radix}, {zweiter, radix}, true},
        {"second reference failed to load", {radix, 0}, {radix}, true},
        {"only reference failed to load", {0}, {}, false},
    };
    clHoroskop h;
    beispiel(h, SOL);
    h.Write_Horoskop();
    const long id = h.id();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Every case starts from a stored layer 1 and stored links, which the save must replace.
        run(QStringLiteral("INSERT INTO Aspekt (RefNo, Person_ID, Planet1_ID, Planet2_ID, Aspekt_ID, Orbis) "
                           "VALUES (1, ?, 3, 3, 1, 1)"),
            {qlonglong(id)});
        run(QStringLiteral("INSERT INTO Person_Ref (Person_from, Person_to, Type_ID) VALUES (?, 77, 1)"),
            {qlonglong(id)});
        h.New_Horoskop();
        h.id(id);
        for (size_t i = 0; i < f.referenzen.size(); ++i)
            h.Add_Referenz(f.referenzen[i] == 0 ? 999999 : f.referenzen[i], i == 0);
        h.Add_Aspekt_zus(1, 5, 3, 1.99f, false);
        messages.clear();
        h.Write_Horoskop();
        EXPECT_EQ(h.id(), id);

        std::vector<long> links;
        QSqlQuery q = run(QStringLiteral("SELECT Person_to, Type_ID FROM Person_Ref WHERE Person_from = ? ORDER BY id"),
                          {qlonglong(id)});
        while (q.next()) {
            links.push_back(q.value(0).toLongLong());
            EXPECT_EQ(q.value(1).toInt(), 1);
        }
        EXPECT_EQ(links, f.links);
        std::multimap<int, std::tuple<int, int, int, int, bool>> schicht1;
        if (f.schicht1) schicht1.emplace(1, std::tuple{1, 5, 3, 20, false});
        auto alle = aspektZeilen(id);
        std::multimap<int, std::tuple<int, int, int, int, bool>> nur1;
        for (const auto& [r, a] : alle)
            if (r == 1) nur1.emplace(r, a);
        EXPECT_EQ(nur1, schicht1);
    }
}

TEST_F(WriteHoroskop, CombinStoresItsMeanCoordinatesAsPlaceText) {
    const struct {
        float breite, laenge;
        const char* text;
    } faelle[] = {
        {48.2f, -16.3667f, "48N12;16E22"},
        {-33.45f, 70.6667f, "33S27;70W40"},
        {51.9999f, 0.0f, "52N0;0W0"},
    };
    for (const auto& f : faelle) {
        clHoroskop h;
        beispiel(h, COM);
        h.Breite(f.breite);
        h.Laenge(f.laenge);
        h.Write_Horoskop();
        EXPECT_EQ(h.Ort().toStdString(), f.text);
        EXPECT_EQ(h.Land(), QStringLiteral(" "));
        EXPECT_EQ(h.Ort_ID(), 0);
        QSqlQuery q =
            run(QStringLiteral("SELECT Ort_Name, Ort_Land, Ort_ID FROM Person WHERE id = ?"), {qlonglong(h.id())});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString().toStdString(), f.text);
        EXPECT_EQ(q.value(1).toString(), QStringLiteral(" "));
        EXPECT_EQ(q.value(2).toInt(), 0);
        EXPECT_EQ(zeilen("Verteilung", h.id()), 2);
    }
}

TEST_F(WriteHoroskop, SynastryWritesPersonLinksAndLayerOneOnly) {
    const long p1 = personZeile("Partner 1");
    const long p2 = personZeile("Partner 2");
    clHoroskop h;
    beispiel(h, SYN);
    h.Add_Referenz(p1, true);
    h.Add_Referenz(p2, false);
    h.Write_Horoskop();
    const long id = h.id();
    ASSERT_GT(id, 0);
    EXPECT_EQ(h.Ort(), QStringLiteral(" "));
    EXPECT_EQ(h.Land(), QStringLiteral(" "));
    EXPECT_EQ(h.Ort_ID(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Ort_Name || '|' || Ort_Land || '|' || Ort_ID FROM Person WHERE id = ?"),
                     {qlonglong(id)})
                  .toString(),
              QStringLiteral(" | |0"));
    EXPECT_EQ(zeilen("Person_Ref", id, "Person_from"), 2);
    EXPECT_EQ(zeilen("Planet", id), 0);
    EXPECT_EQ(zeilen("Häuser", id), 0);
    EXPECT_EQ(zeilen("Verteilung", id), 0);
    // Layer 1 as computed; layer 0 is never written for a synastry, layer 2 is (and holds what
    // the object holds).
    std::multimap<int, std::tuple<int, int, int, int, bool>> erwartet = {{1, {1, 5, 3, 20, false}},
                                                                         {2, {2, 5, 13, 24, false}}};
    EXPECT_EQ(aspektZeilen(id), erwartet);

    // Rows a synastry does not own are neither written nor deleted by its saving.
    run(QStringLiteral("INSERT INTO Planet (Person_ID, Planet_ID, Länge) VALUES (?, 1, 5)"), {qlonglong(id)});
    run(QStringLiteral("INSERT INTO Verteilung (Person_ID, Verteilung_Typ_ID) VALUES (?, 1)"), {qlonglong(id)});
    run(QStringLiteral("INSERT INTO Aspekt (RefNo, Person_ID, Planet1_ID, Planet2_ID, Aspekt_ID, Orbis) VALUES (0, "
                       "?, 1, 1, 1, 1)"),
        {qlonglong(id)});
    h.Write_Horoskop();
    EXPECT_EQ(zeilen("Planet", id), 1);
    EXPECT_EQ(zeilen("Verteilung", id), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM Aspekt WHERE RefNo = 0 AND Person_ID = ?"), {qlonglong(id)}),
              1);
}

TEST_F(WriteHoroskop, UnknownKindStoresNothing) {
    clHoroskop h;
    beispiel(h, KEINE_ART);
    h.Write_Horoskop();
    EXPECT_EQ(h.id(), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM Person")), 0);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Horoskopart nicht gefunden; Typ=99"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Fehler bei clHoroskop.Write_Horoskop"));
}

TEST_F(WriteHoroskop, FailureHalfWayKeepsTheEarlierVersion) {
    clHoroskop h;
    beispiel(h);
    h.Write_Horoskop();
    const long id = h.id();
    const auto vorher = aspektZeilen(id);

    // The second save fails at the distribution, after Person, Planet, Häuser and the aspects
    // were already replaced inside the transaction.
    insertScheitertIn(QStringLiteral("Verteilung"));
    h.Name(QStringLiteral("Geändert"));
    h.Planet_Laenge(2, -1);
    h.Asp_Clear();
    messages.clear();
    h.Write_Horoskop();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, QStringLiteral("Morvalen"));
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("forced failure")));
    EXPECT_EQ(h.id(), id);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM Person WHERE id = ?"), {qlonglong(id)}).toString(),
              QStringLiteral("Beispiel"));
    EXPECT_EQ(zeilen("Planet", id), 5);
    EXPECT_EQ(aspektZeilen(id), vorher);
    EXPECT_EQ(zeilen("Verteilung", id), 2);
    EXPECT_EQ(integritaet().toStdString(), "ok");

    // A new chart whose save fails keeps id 0 and leaves no row behind.
    clHoroskop neu;
    beispiel(neu);
    neu.Write_Horoskop();
    EXPECT_EQ(neu.id(), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM Person")), 1);

    // No transaction is left open: the next save goes through.
    run(QStringLiteral("DROP TRIGGER test_scheitern"));
    h.Write_Horoskop();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM Person WHERE id = ?"), {qlonglong(id)}).toString(),
              QStringLiteral("Geändert"));
    EXPECT_EQ(zeilen("Planet", id), 4);
}

}  // namespace
