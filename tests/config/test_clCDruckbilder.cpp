// Print layouts: the factory layouts and their geometry, loading and storing the record, the
// name lists and their iteration, the combo fill and the search by name.
#include <algorithm>

#include "Katalog2Fixture.h"
#include "VectorCombo.h"

namespace morvalen::testing {
namespace {

// Checks the print layouts as one shared record whose public fields are filled by Load_Druckbild
// and stored by Write_Druckbild. Beside the record the catalogue keeps two name lists, one for
// single charts and one for series, which the iteration, the names, the search and the combo fill
// use. Writing a layout refreshes these lists, while a direct change of the table needs
// Load_Druckbild_Namen before they show it. The factory layouts are also tested by geometry: wheel
// and tables must fit the page without covering each other.
class DruckbilderTest : public Katalog2Test {};

// The tests read and write the fields of this global object directly, so a load replaces whatever
// a test has set in them before.
clCDruckbilder& D = Config_Druckbilder;

// What is expected of a factory layout. The counts and the page orientation are compared only for
// series layouts, so their values in the other rows have no effect.
struct Fabrik {
    long id;
    const char* name;
    const char* name_en;
    bool serie;
    int anzahlX, anzahlY;
    bool quer;
};
const Fabrik kFabrik[] = {
    {1, "Standard", "Standard", false, 0, 0, false},
    {2, "Organizer", "Organizer", false, 0, 0, false},
    {3, "Mini", "Mini", false, 0, 0, false},
    {4, "Fett", "Bold", false, 0, 0, false},
    {5, "2 Horoskope im Querformat", "2 horoscopes in landscape", true, 2, 1, true},
    {6, "4 Horoskope im Hochformat", "4 horoscopes in portrait", true, 2, 2, false},
    {7, "TextanalyseDeckblatt", "Textanalysis cover", false, 0, 0, false},
};

// Right edge of the table block as far as its tables are printed (0 without tables).
double tabellenRechts(const clCDruckbilder& d) {
    // The tables stand side by side from Pladata_X with a gap of 10. A later table keeps its place
    // even if an earlier one is not printed, so the earlier widths are always added.
    double r = 0;
    if (d.Pladata_Ja) r = d.Pladata_X + d.Pladata_X_WID;
    if (d.Asptab_Ja) r = std::max(r, d.Pladata_X + 10.0 + d.Pladata_X_WID + d.Asptab_X_WID);
    // For the standard layout this is 40 + 20 + 180 + 450 + 180 = 870, within the page width of
    // 1000.
    if (d.Vert_Ja) r = std::max(r, d.Pladata_X + 20.0 + d.Pladata_X_WID + d.Asptab_X_WID + d.Vert_X_WID);
    return r;
}

// Checks ranges and relations instead of single values, so a factory layout may change its numbers
// as long as it still fits its page.
TEST_F(DruckbilderTest, EveryFactoryLayoutLoadsWithAllValuesInRangeAndFitsItsPage) {
    for (const Fabrik& f : kFabrik) {
        SCOPED_TRACE(f.name);
        ASSERT_EQ(D.Load_Druckbild(f.id), 1);
        EXPECT_EQ(D.Druckbildname, QString::fromUtf8(f.name));
        EXPECT_EQ(D.Druckbildname_en, QString::fromUtf8(f.name_en));
        EXPECT_EQ(D.id, f.id);
        EXPECT_TRUE(D.Is_Predefined);
        EXPECT_FALSE(D.FontName.isEmpty());
        EXPECT_FALSE(D.Fontname_Gradzahl.isEmpty());
        for (int16_t size : {D.Fontsize_Name, D.Fontsize_Achsen, D.Fontsize_Daten, D.Fontsize_Zeichen,
                             D.Fontsize_Haeuser, D.Fontsize_Tabelle, D.Fontsize_Gradzahl}) {
            EXPECT_GE(size, 1);
            EXPECT_LE(size, 72);
        }
        // The rings from the centre outwards, with the radii that follow from the zodiac ring.
        EXPECT_LT(0, D.Kreis_innen);
        EXPECT_LT(D.Kreis_innen, D.Kreis_Haeuser);
        EXPECT_LT(D.Kreis_Haeuser, D.Kreis_Planeten);
        // In the standard layout the zodiac ring of 300 gives 280 for the planets and 320 for the
        // scale; the outer circle of 380 gives 395 and 420.
        EXPECT_EQ(D.Kreis_Planeten, D.Kreis_aussen_klein - 20);
        EXPECT_EQ(D.Kreis_aussen_skala, D.Kreis_aussen_klein + 20);
        EXPECT_LT(D.Kreis_aussen_skala, D.Kreis_aussen);
        EXPECT_EQ(D.Kreis_Planeten_zus, D.Kreis_aussen + 15);
        EXPECT_EQ(D.Kreis_Achsen, D.Kreis_aussen + 40);
        // The wheel stays on the page.
        EXPECT_GE(D.Kreis_X - D.Kreis_Achsen, 0);
        // The page is 1000 units wide. The axis circle is the outermost radius, so it decides: 500
        // + 420 = 920 in the standard layout.
        EXPECT_LE(D.Kreis_X + D.Kreis_Achsen, 1000);
        EXPECT_GE(D.Kreis_Y - D.Kreis_Achsen, 0);
        for (float w : {D.Strich_dick, D.Strich_duenn, D.Strich_Asp, D.Obj_strich}) {
            EXPECT_GT(w, 0);
            EXPECT_LE(w, 20);
        }
        EXPECT_GE(D.Strich_dick, D.Strich_duenn);
        EXPECT_GT(D.Objectsize, 0);
        EXPECT_LE(D.Objectsize, 10);
        EXPECT_GE(D.X0, 0);
        EXPECT_LE(D.X0, 100);
        EXPECT_GE(D.Y0, 0);
        EXPECT_LE(D.Y0, 100);
        // The casts give the list a single element type, which the loop over a braced list needs.
        for (double v : {double(D.Pladata_X), double(D.Pladata_Y), double(D.Pladata_Y_WID), double(D.Pladata_X_WID),
                         double(D.Asptab_X_WID), double(D.Vert_X_WID)})
            EXPECT_GE(v, 0);
        // Printed tables have a size, stay on the page and leave the wheel free.
        if (D.Pladata_Ja || D.Asptab_Ja || D.Vert_Ja) {
            EXPECT_GT(D.Pladata_Y_WID, 0);
            if (D.Pladata_Ja) {
                EXPECT_GT(D.Pladata_X_WID, 0);
            }
            if (D.Asptab_Ja) {
                EXPECT_GT(D.Asptab_X_WID, 0);
            }
            if (D.Vert_Ja) {
                EXPECT_GT(D.Vert_X_WID, 0);
            }
            EXPECT_LE(tabellenRechts(D), 1000);
            // The table block must lie below the wheel or to its right. In the standard layout it
            // begins at 880, just below the wheel's lower edge of 450 + 420 = 870.
            EXPECT_TRUE(D.Pladata_Y >= D.Kreis_Y + D.Kreis_Achsen || D.Pladata_X >= D.Kreis_X + D.Kreis_Achsen);
        }
        // Lower edge of whatever reaches furthest down. In the standard layout the tables end at
        // 880 + 370 = 1250, and with Y0 = 10 this gives 1260 of the 1414 available.
        const double unten = std::max<double>(D.Kreis_Y + D.Kreis_Achsen, D.Pladata_Y + D.Pladata_Y_WID);
        EXPECT_EQ(D.Serie, f.serie);
        if (!f.serie) {
            EXPECT_LE(D.Y0 + unten, 1414) << "an A4 portrait page is 1414 thousandths of its width high";
            // A single-chart layout ends here, because the series fields may still hold the values
            // of a series layout loaded earlier.
            continue;
        }
        EXPECT_EQ(D.Anzahl_X, f.anzahlX);
        EXPECT_EQ(D.Anzahl_Y, f.anzahlY);
        EXPECT_EQ(D.Querformat, f.quer);
        // The series print scales a chart to 1 / (1.1 * Anzahl_X) of the page width and steps
        // about 1034 units to the right; the rows must fit the page height in those units.
        const double breite = 1100.0 * D.Anzahl_X;
        // Two charts side by side give 2200 units of width. The height is then about 1556 in
        // landscape and about 3111 in portrait.
        const double hoehe = breite * (D.Querformat ? 210.0 / 297.0 : 297.0 / 210.0);
        // Only the last chart of a row has to be checked: it starts Anzahl_X - 1 steps to the
        // right, and its own right edge comes on top.
        EXPECT_LE(D.X0 + (D.Anzahl_X - 1) * 1034.0 + std::max<double>(tabellenRechts(D), D.Kreis_X + D.Kreis_Achsen),
                  breite);
        if (D.Anzahl_Y > 1) {
            // A step smaller than the lower edge of a chart would print the next row over it. With
            // a single row the step is not used.
            EXPECT_GE(D.Schritt_Y, unten);
        }
        // Only the last row counts here. Layout 6 has a step of 1540, so its second row starts
        // there and must end before about 3111.
        EXPECT_LE(D.Y0 + (D.Anzahl_Y - 1) * double(D.Schritt_Y) + unten, hoehe);
    }
    EXPECT_EQ(messages.count(), 0);
}

// Compares each field with its exact value, where the test before only checks relations. The table
// copies the fields while it is built, so the layout must be loaded first.
TEST_F(DruckbilderTest, StandardLayoutHoldsTheStandardValuesOfTheLayoutEditor) {
    ASSERT_EQ(D.Load_Druckbild(1), 1);
    EXPECT_EQ(D.FontName, QStringLiteral("Times New Roman"));
    EXPECT_EQ(D.Fontname_Gradzahl, QStringLiteral("Arial"));
    const struct {
        const char* feld;
        // Everything is compared as double. The object size is therefore written as 2.3f: the
        // float nearest to 2.3 is not equal to the double 2.3.
        double ist, soll;
    } cases[] = {
        {"Fontsize_Name", double(D.Fontsize_Name), 14},
        {"Fontsize_Achsen", double(D.Fontsize_Achsen), 14},
        {"Fontsize_Daten", double(D.Fontsize_Daten), 11},
        {"Fontsize_Zeichen", double(D.Fontsize_Zeichen), 20},
        {"Fontsize_Häuser", double(D.Fontsize_Haeuser), 9},
        {"Fontsize_Gradzahl", double(D.Fontsize_Gradzahl), 6},
        {"Y0", double(D.Y0), 10},
        {"X0", double(D.X0), 10},
        {"Kreis_außen", double(D.Kreis_aussen), 380},
        {"Kreis_außen_klein", double(D.Kreis_aussen_klein), 300},
        {"Kreis_X", double(D.Kreis_X), 500},
        {"Kreis_Y", double(D.Kreis_Y), 450},
        {"Objectsize", double(D.Objectsize), 2.3f},
        {"Obj_strich", double(D.Obj_strich), 5},
        {"Kreis_innen", double(D.Kreis_innen), 55},
        {"Kreis_Häuser", double(D.Kreis_Haeuser), 70},
        {"Strich_dick", double(D.Strich_dick), 8},
        {"Strich_dünn", double(D.Strich_duenn), 2},
        {"Strich_Asp", double(D.Strich_Asp), 1},
        {"Pladata_X", double(D.Pladata_X), 40},
        {"Pladata_Y", double(D.Pladata_Y), 880},
        {"Pladata_Y_WID", double(D.Pladata_Y_WID), 370},
        {"Pladata_X_WID", double(D.Pladata_X_WID), 180},
        {"Asptab_X_WID", double(D.Asptab_X_WID), 450},
        {"Vert_X_WID", double(D.Vert_X_WID), 180},
        {"Kreis_Achsen", double(D.Kreis_Achsen), 420},
        {"Kreis_außen_skala", double(D.Kreis_aussen_skala), 320},
        {"Kreis_Planeten", double(D.Kreis_Planeten), 280},
        {"Kreis_Planeten_zus", double(D.Kreis_Planeten_zus), 395},
    };
    for (const auto& c : cases) EXPECT_EQ(c.ist, c.soll) << c.feld;
    EXPECT_TRUE(D.Pladata_Ja);
    EXPECT_TRUE(D.Asptab_Ja);
    EXPECT_TRUE(D.Vert_Ja);
    EXPECT_FALSE(D.Serie);
}

TEST_F(DruckbilderTest, CoverLayoutHoldsTheValuesOfTheTextPrint) {
    // The layout is found by its German name, as id 7, before it is loaded.
    ASSERT_EQ(D.SearchDruckbild_Name(QStringLiteral("TextanalyseDeckblatt")), 7);
    ASSERT_EQ(D.Load_Druckbild(7), 1);
    EXPECT_EQ(D.FontName, QStringLiteral("Arial"));
    EXPECT_EQ(D.Fontname_Gradzahl, QStringLiteral("Arial"));
    // Both arrays list the fields in the same order, and a failure gives only the index. Index 9,
    // for example, is Kreis_aussen_klein with 150, from which 130 and 170 follow at 12 and 11.
    const int16_t ist[] = {D.Fontsize_Name,    D.Fontsize_Daten,     D.Fontsize_Gradzahl, D.Fontsize_Achsen,
                           D.Fontsize_Zeichen, D.Fontsize_Haeuser,   D.Kreis_X,           D.Kreis_Y,
                           D.Kreis_aussen,     D.Kreis_aussen_klein, D.Kreis_Achsen,      D.Kreis_aussen_skala,
                           D.Kreis_Planeten,   D.Kreis_Planeten_zus, D.Kreis_innen,       D.Kreis_Haeuser};
    const int16_t soll[] = {1, 1, 1, 7, 10, 5, 500, 919, 200, 150, 240, 170, 130, 215, 28, 37};
    for (size_t i = 0; i < std::size(soll); ++i) EXPECT_EQ(ist[i], soll[i]) << "field " << i;
    EXPECT_EQ(D.Strich_dick, 5);
    EXPECT_EQ(D.Strich_duenn, 1);
    EXPECT_EQ(D.Strich_Asp, 1);
    EXPECT_EQ(D.Objectsize, 1.15f);
    EXPECT_EQ(D.Obj_strich, 2);
    EXPECT_FALSE(D.Pladata_Ja || D.Asptab_Ja || D.Vert_Ja);
    // The cover prints no tables, so their position and sizes are all zero.
    for (double v : {double(D.Pladata_X), double(D.Pladata_Y), double(D.Pladata_Y_WID), double(D.Pladata_X_WID),
                     double(D.Asptab_X_WID), double(D.Vert_X_WID)})
        EXPECT_EQ(v, 0);
}

// ID_first starts a list from the beginning and ID_next moves on until it answers 0, which can
// therefore never be the id of a layout.
TEST_F(DruckbilderTest, ListsIterateSingleAndSeriesLayoutsInTableOrder) {
    const struct {
        bool serie;
        std::vector<long> ids;
    } cases[] = {{false, {1, 2, 3, 4, 7}}, {true, {5, 6}}};
    for (const auto& c : cases) {
        std::vector<long> got;
        // The series flag must be the same in both calls, because each kind of layout has a list
        // of its own.
        for (long id = D.ID_first(c.serie); id != 0; id = D.ID_next(c.serie)) got.push_back(id);
        EXPECT_EQ(got, c.ids) << "series " << c.serie;
        // Asking once more after the end still answers 0 and does not start again at the first
        // layout.
        EXPECT_EQ(D.ID_next(c.serie), 0);
    }
    // Names by list: a single-chart id is not in the series list and vice versa.
    EXPECT_EQ(D.Name(4, false), QStringLiteral("Fett"));
    // An id that exists but belongs to the other list gets an empty name, just like the unknown id
    // 99.
    EXPECT_EQ(D.Name(4, true), QString());
    EXPECT_EQ(D.Name(5, true), QStringLiteral("2 Horoskope im Querformat"));
    EXPECT_EQ(D.Name(5, false), QString());
    EXPECT_EQ(D.Name(99, false), QString());
    // No list is read again after the switch, so both languages must already be held in memory.
    setEnglish(true);
    EXPECT_EQ(D.Name(4, false), QStringLiteral("Bold"));
    EXPECT_EQ(D.Name(6, true), QStringLiteral("4 horoscopes in portrait"));

    // An empty table gives empty lists.
    exec("DELETE FROM C_Druckbilder");
    // The name lists do not notice the deletion by themselves and have to be read again
    // explicitly.
    D.Load_Druckbild_Namen();
    EXPECT_EQ(D.ID_first(false), 0);
    EXPECT_EQ(D.ID_next(false), 0);
    EXPECT_EQ(D.ID_first(true), 0);
}

// Loading a single-chart layout leaves the series fields as the last series layout set them, here
// 1540 for the row step. They mean something only while Serie is true.
TEST_F(DruckbilderTest, SingleLayoutLoadedAfterSeriesLayoutKeepsTheSeriesFields) {
    ASSERT_EQ(D.Load_Druckbild(6), 1);
    ASSERT_EQ(D.Load_Druckbild(1), 1);
    EXPECT_FALSE(D.Serie);
    EXPECT_EQ(D.Schritt_X, 1034);
    EXPECT_EQ(D.Schritt_Y, 1540);
    EXPECT_EQ(D.Anzahl_X, 2);
    EXPECT_EQ(D.Anzahl_Y, 2);
    EXPECT_FALSE(D.Querformat);
    // Storing the single-chart layout leaves its series columns alone.
    D.Write_Druckbild(false);
    EXPECT_EQ(scalar("SELECT Schritt_Y FROM C_Druckbilder WHERE id = 1").toLongLong(), 0);
}

TEST_F(DruckbilderTest, MissingLayoutIsReportedWhenLoadedOrEditedAndNothingChanges) {
    ASSERT_EQ(D.Load_Druckbild(3), 1);
    // A failed load must leave the record whole, so that layout 3 is still the one a later write
    // refers to.
    EXPECT_EQ(D.Load_Druckbild(999), 0);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Druckbild nicht gefunden ID=999"));
    EXPECT_EQ(messages.last().title, QStringLiteral("clCDruckbilder.Load_Druckbild"));
    EXPECT_EQ(D.Druckbildname, QStringLiteral("Mini"));
    EXPECT_EQ(D.id, 3);

    // The layout was deleted while it was shown: storing it adds nothing.
    exec("DELETE FROM C_Druckbilder WHERE id = 3");
    // With false the write changes an existing row and never adds one. Six rows remain of the
    // seven after the deletion.
    D.Write_Druckbild(false);
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.last().text, QStringLiteral("Druckbild nicht gefunden ID=3"));
    EXPECT_EQ(messages.last().title, QStringLiteral("clCDruckbilder.Write_Druckbild"));
    EXPECT_EQ(count("C_Druckbilder"), 6);
}

// Each round stores the current record as a new layout. Each copy becomes the current record
// itself, so the second is made from the first and not from the standard layout directly.
TEST_F(DruckbilderTest, InsertStoresNamesByTheNameRulesAndReadsTheNewIdBack) {
    const struct {
        // If one name is empty, the other fills both; if both are empty, a placeholder is stored.
        // Names are cut at 30 characters, as the row with 40 shows.
        QString de, en, sollDe, sollEn;
    } cases[] = {
        {"", "", "<no name>", "<no name>"},
        {"", "Wide", "Wide", "Wide"},
        {"Breit", "", "Breit", "Breit"},
        {"Breit", "Wide", "Breit", "Wide"},
        {QString(40, QLatin1Char('x')), "y", QString(30, QLatin1Char('x')), "y"},
    };
    ASSERT_EQ(D.Load_Druckbild(1), 1);
    // The factory layouts use the ids 1 to 7, so the first new one is 8.
    long erwartet = 8;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.de.toStdString() + "/" + c.en.toStdString());
        D.Druckbildname = c.de;
        D.Druckbildname_en = c.en;
        // The copy was made from a factory layout and would otherwise carry its mark along.
        D.Is_Predefined = false;
        D.Write_Druckbild(true);
        EXPECT_EQ(D.id, erwartet);
        // The fields themselves take on the adjusted names, so the record matches its row without
        // another load.
        EXPECT_EQ(D.Druckbildname, c.sollDe);
        EXPECT_EQ(D.Druckbildname_en, c.sollEn);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM C_Druckbilder WHERE id = %1").arg(erwartet)).toString(),
                  c.sollDe);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Name_en FROM C_Druckbilder WHERE id = %1").arg(erwartet)).toString(),
                  c.sollEn);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Is_Predefined FROM C_Druckbilder WHERE id = %1").arg(erwartet)),
                  QVariant(0));
        // Listed at once, behind the factory layouts.
        long letzte = 0;
        // The list has no access from its end, so the loop runs through it and keeps the last id.
        for (long id = D.ID_first(false); id != 0; id = D.ID_next(false)) letzte = id;
        EXPECT_EQ(letzte, erwartet);
        ++erwartet;
    }
    // The copy carries every value of the layout it was made from.
    ASSERT_EQ(D.Load_Druckbild(8), 1);
    EXPECT_FALSE(D.Is_Predefined);
    EXPECT_EQ(D.Kreis_aussen, 380);
    EXPECT_EQ(D.Objectsize, 2.3f);
    EXPECT_TRUE(D.Vert_Ja);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(DruckbilderTest, RenamedLayoutShowsItsNewNameAtOnce) {
    // This question makes sure that the name list is in memory before the renaming, so an outdated
    // list would give "Fett" again below.
    EXPECT_EQ(D.Name(4, false), QStringLiteral("Fett"));
    ASSERT_EQ(D.Load_Druckbild(4), 1);
    D.Druckbildname = QStringLiteral("Schwer");
    D.Strich_dick = 12.5f;
    D.Write_Druckbild(false);
    EXPECT_EQ(D.Name(4, false), QStringLiteral("Schwer"));
    EXPECT_EQ(D.SearchDruckbild_Name(QStringLiteral("Schwer")), 4);
    EXPECT_EQ(D.SearchDruckbild_Name(QStringLiteral("Fett")), 0);
    // Spoils the value in memory, so that 12.5 can only have come from the table through the load.
    D.Strich_dick = 0;
    ASSERT_EQ(D.Load_Druckbild(4), 1);
    EXPECT_EQ(D.Strich_dick, 12.5f);
}

// Layouts 3 and 4 now share one name and the later one wins. The search covers the single-chart
// list only, so the name of a series layout answers 0.
TEST_F(DruckbilderTest, SearchComparesExactlyAndTakesTheLastOfSeveral) {
    exec("UPDATE C_Druckbilder SET Name = 'Mini' WHERE id = 4");
    const struct {
        const char* name;
        int id;
    } cases[] = {{"Mini", 4},     {"mini", 0}, {"Mini ", 0},
                 {"Standard", 1}, {"", 0},     {"2 Horoskope im Querformat", 0} /* a series layout */};
    for (const auto& c : cases) EXPECT_EQ(D.SearchDruckbild_Name(QString::fromUtf8(c.name)), c.id) << c.name;
}

TEST_F(DruckbilderTest, StoredValuesConvertToTheRecordTypes) {
    // An empty mark counts as a factory layout; an empty Serie as a single-chart layout; numbers
    // round half to even into the integer fields.
    exec(
        "UPDATE C_Druckbilder SET Is_Predefined = NULL, Serie = NULL, Kreis_X = 500.5, Kreis_Y = 451.5, "
        "Fontsize_Tabelle = NULL WHERE id = 5");
    // A stored 0 is the contrast to the empty mark: only this one makes layout 2 a layout of the
    // user.
    exec("UPDATE C_Druckbilder SET Is_Predefined = 0 WHERE id = 2");
    ASSERT_EQ(D.Load_Druckbild(5), 1);
    EXPECT_TRUE(D.Is_Predefined);
    EXPECT_FALSE(D.Serie);
    // 500.5 goes down to the even 500 and 451.5 up to the even 452; rounding halves up would give
    // 501.
    EXPECT_EQ(D.Kreis_X, 500);
    EXPECT_EQ(D.Kreis_Y, 452);
    EXPECT_EQ(D.Fontsize_Tabelle, 0);
    // The name list follows the same rule for an empty Serie, so layout 5 is now found among the
    // single charts.
    EXPECT_EQ(D.Name(5, false), QStringLiteral("2 Horoskope im Querformat"));
    ASSERT_EQ(D.Load_Druckbild(2), 1);
    EXPECT_FALSE(D.Is_Predefined);
}

// The counterpart to the single-chart case: here Serie is true, so the write must carry the step,
// the count and the orientation into the table.
TEST_F(DruckbilderTest, SeriesFieldsAreStoredForSeriesLayoutsOnly) {
    ASSERT_EQ(D.Load_Druckbild(5), 1);
    D.Schritt_Y = 1200;
    D.Anzahl_Y = 3;
    D.Querformat = false;
    D.Write_Druckbild(false);
    // Drops what is in memory, so that the values below are those read from the table.
    D.Unload();
    ASSERT_EQ(D.Load_Druckbild(5), 1);
    EXPECT_EQ(D.Schritt_Y, 1200);
    EXPECT_EQ(D.Anzahl_Y, 3);
    EXPECT_FALSE(D.Querformat);
}

TEST_F(DruckbilderTest, FillComboListsSingleLayoutsAndSelectsTheLayoutOfTheKind) {
    VectorCombo combo;
    combo.addItem(QStringLiteral("alt"), 42);
    // Kind 2 points to layout 4, which is at position 3 of the list 1, 2, 3, 4, 7.
    exec("UPDATE C_Horoskop_Arten_Def SET Druckbild = 4 WHERE id = 2");
    D.Fill_Combo(combo, 2);
    EXPECT_EQ(combo.texts, (std::vector<QString>{"Standard", "Organizer", "Mini", "Fett", "TextanalyseDeckblatt"}));
    EXPECT_EQ(combo.data, (std::vector<qint64>{1, 2, 3, 4, 7}));
    ASSERT_EQ(combo.current, 3);
    // The fill also leaves the kind it looked up as the current one in the chart-kind catalogue.
    EXPECT_EQ(Config_Horoskopart.id(), 2);

    const struct {
        long art;
        int current;
    } cases[] = {{1, 0}, {0, -1}, {999, -1}};
    for (const auto& c : cases) {
        // The combo is used again, so its selection is reset by hand. Otherwise an index left from
        // the round before could pass for a new answer.
        combo.current = -1;
        D.Fill_Combo(combo, c.art);
        EXPECT_EQ(combo.current, c.current) << "kind " << c.art;
        // Five entries after each further fill show that the combo is cleared and not appended to.
        EXPECT_EQ(combo.count(), 5);
    }
    // A layout without a German name is not listed; English names in English.
    exec("UPDATE C_Druckbilder SET Name = '' WHERE id = 3");
    // The table was changed directly, so the name lists have to be read again before the fill can
    // leave the layout out.
    D.Load_Druckbild_Namen();
    setEnglish(true);
    D.Fill_Combo(combo, 0);
    // "Mini" is missing although its English name is still stored: the German name decides whether
    // a layout is listed, even in English.
    EXPECT_EQ(combo.texts, (std::vector<QString>{"Standard", "Organizer", "Bold", "Textanalysis cover"}));
}

}  // namespace
}  // namespace morvalen::testing
