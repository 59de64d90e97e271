// Colour schemes: element colours of the signs, the black-and-white mode, the scheme check, the
// writer, and aspect ids beyond the table read at start.
#include <cmath>
#include <functional>

#include "Katalog2Fixture.h"

namespace morvalen::testing {
namespace {

// Checks the two colour schemes behind the global Config_Farbschema: scheme 1 for the screen and
// scheme 2 for the printer. The getters load the tables on demand, and the setters, which take the
// new colour as an extra last argument, change memory only. Write_Farbschema stores both schemes,
// and Unload forces the next getter to read the database again. The bool argument of the colour
// functions asks for black-and-white reading, which has an effect only in a scheme whose
// Schwarzweis flag is set.
class FarbschemaTest : public Katalog2Test {};

enum Element { Feuer, Erde, Luft, Wasser };

// Maps an element to its own getter, so a sign's colour can be compared with the colour it should
// have taken. It reads with black-and-white off, because black would make all elements equal.
float element(int schema, Element e) {
    switch (e) {
        case Feuer:
            return Config_Farbschema.Farbe_Feuer(schema, false);
        case Erde:
            return Config_Farbschema.Farbe_Erde(schema, false);
        case Luft:
            return Config_Farbschema.Farbe_Luft(schema, false);
        default:
            return Config_Farbschema.Farbe_Wasser(schema, false);
    }
}

TEST_F(FarbschemaTest, SignsTakeTheColourOfTheirElementAndOutOfRangeSignsAreWater) {
    // Make the printer's element colours distinct too, so that a wrong element shows.
    Config_Farbschema.Farbe_Feuer(2, false, 11);
    Config_Farbschema.Farbe_Erde(2, false, 22);
    Config_Farbschema.Farbe_Luft(2, false, 33);
    Config_Farbschema.Farbe_Wasser(2, false, 44);
    // The elements repeat every four signs, so 1, 5 and 9 are fire. Sign 13 would be fire again if
    // the number simply wrapped round, but it is expected to be water, like 0 and -5.
    const struct {
        int zeichen;
        Element e;
    } cases[] = {{1, Feuer}, {2, Erde},  {3, Luft},  {4, Wasser},  {5, Feuer},   {6, Erde},   {7, Luft},   {8, Wasser},
                 {9, Feuer}, {10, Erde}, {11, Luft}, {12, Wasser}, {13, Wasser}, {0, Wasser}, {-5, Wasser}};
    for (int schema : {1, 2}) {
        for (const auto& c : cases) {
            EXPECT_EQ(Config_Farbschema.Farbe_Zeichen(schema, c.zeichen, false), element(schema, c.e))
                << "scheme " << schema << " sign " << c.zeichen;
        }
    }
    // The shipped screen scheme tells the four elements apart.
    EXPECT_NE(element(1, Feuer), element(1, Erde));
    // These checks keep the loop above meaningful: if the elements shared one colour, a sign with
    // the wrong element would still pass.
    EXPECT_NE(element(1, Luft), element(1, Wasser));
    EXPECT_NE(element(1, Feuer), element(1, Wasser));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(FarbschemaTest, ShippedAspectColoursCarryTheLineStyleOfTheirAspect) {
    // Main aspects solid (0), minor aspects dashed (1), mirror points dotted (2); the printer's
    // scheme prints everything black with the same styles.
    const int n = Config_Aspekte.Anzahl();
    ASSERT_GE(n, 14);
    for (long id = 1; id <= 14; ++id) {
        const int stil = id <= 5 ? 0 : id <= 12 ? 1 : 2;
        for (int schema : {1, 2}) {
            const float f = Config_Farbschema.Farbe_Aspekt(schema, id, true);
            // Colours are held as float, so the value must be whole before the cast below. The
            // upper limit 16777215 is the largest 24-bit colour, and a float still holds it
            // exactly.
            ASSERT_EQ(f, std::floor(f)) << "aspect " << id;
            ASSERT_GE(f, 0);
            ASSERT_LE(f, 16777215);
            // The line style is the remainder of the colour divided by 3. The shipped colour 36093
            // of aspect 1, for example, leaves 0 and is drawn solid.
            EXPECT_EQ(static_cast<long>(f) % 3, stil) << "scheme " << schema << " aspect " << id;
        }
        // A printer colour below 3 can only be 0, 1 or 2, so it is the bare line style on what is
        // practically black.
        EXPECT_LT(Config_Farbschema.Farbe_Aspekt(2, id, true), 3) << "printer colour of aspect " << id;
    }
    EXPECT_FALSE(Config_Farbschema.Schwarzweis(1));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(FarbschemaTest, BlackAndWhiteSchemeReadsBlackOnlyInBlackAndWhiteMode) {
    // Colours other than 0 are stored first, so a 0 read later must come from the mode and not
    // from the data.
    Config_Farbschema.Farbe_Planeten(2, false, 255);
    Config_Farbschema.Farbe_Aspekt(2, 3, false, 16711680);
    Config_Farbschema.Schwarzweis(2, true);
    EXPECT_TRUE(Config_Farbschema.Schwarzweis(2));
    EXPECT_EQ(Config_Farbschema.Farbe_Planeten(2, true), 0);
    // The stored colour survives the mode and comes back as soon as the caller passes false.
    EXPECT_EQ(Config_Farbschema.Farbe_Planeten(2, false), 255);
    EXPECT_EQ(Config_Farbschema.Farbe_Aspekt(2, 3, true), 0);
    EXPECT_EQ(Config_Farbschema.Farbe_Aspekt(2, 3, false), 16711680);
    EXPECT_EQ(Config_Farbschema.Farbe_Zeichen(2, 1, true), 0);
    // The screen scheme is not affected.
    EXPECT_EQ(Config_Farbschema.Farbe_Feuer(1, true), Config_Farbschema.Farbe_Feuer(1, false));
    // Without this check the comparison above could hold because both sides were black.
    EXPECT_NE(Config_Farbschema.Farbe_Feuer(1, true), 0);
}

TEST_F(FarbschemaTest, SchemeOtherThanOneOrTwoIsReportedAndChangesNothing) {
    const float feuer1 = Config_Farbschema.Farbe_Feuer(1, false);
    // Wrapping each call lets getters and setters share one loop. The setters return nothing, so
    // their wrappers hand back 0 to satisfy the same check.
    const struct {
        int schema;
        std::function<float()> call;
    } cases[] = {
        {3, [] { return Config_Farbschema.Farbe_Feuer(3, false); }},
        {0, [] { return Config_Farbschema.Farbe_Zeichen(0, 1, false); }},
        {-1, [] { return Config_Farbschema.Farbe_Aspekt(-1, 1, false); }},
        {3, [] { return Config_Farbschema.Schwarzweis(3) ? 1.0f : 0.0f; }},
        {3,
         [] {
             Config_Farbschema.Farbe_Erde(3, false, 99);
             return 0.0f;
         }},
        {0,
         [] {
             Config_Farbschema.Farbe_Aspekt(0, 1, false, 99);
             return 0.0f;
         }},
    };
    for (const auto& c : cases) {
        // Every case must produce exactly one message, so those of the case before it are cleared.
        messages.clear();
        EXPECT_EQ(c.call(), 0);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("Ungültiges Farbschema: ") + QString::number(c.schema));
        EXPECT_EQ(messages.last().title, QStringLiteral("Fehler in clCFarbschema"));
    }
    // Neither the rejected setters nor the rejected getters may have altered scheme 1, and the 99
    // passed above must not turn up anywhere in it.
    EXPECT_EQ(Config_Farbschema.Farbe_Feuer(1, false), feuer1);
    EXPECT_EQ(Config_Farbschema.Farbe_Aspekt(1, 1, false), 36093);
}

TEST_F(FarbschemaTest, WritersChangeMemoryUntilWriteFarbschemaStoresBothSchemes) {
    Config_Farbschema.Farbe_Feuer(1, false, 123);
    Config_Farbschema.Farbe_Planetenzus(2, false, 456);
    Config_Farbschema.Farbe_Aspekt(1, 4, false, 789);
    Config_Farbschema.Farbe_Aspekt(2, 13, false, 5);
    Config_Farbschema.Schwarzweis(2, true);
    EXPECT_EQ(Config_Farbschema.Farbe_Feuer(1, false), 123);
    // The database still holds 220 while memory already says 123, so the setter did not write
    // through.
    EXPECT_EQ(scalar("SELECT Farbe_Feuer FROM C_Farbschema WHERE id = 1").toDouble(), 220);

    Config_Farbschema.Write_Farbschema();
    EXPECT_EQ(messages.count(), 0);
    // Unloading drops the edited values, so the checks below see what was really stored.
    Config_Farbschema.Unload();
    EXPECT_EQ(Config_Farbschema.Farbe_Feuer(1, false), 123);
    EXPECT_EQ(Config_Farbschema.Farbe_Planetenzus(2, false), 456);
    EXPECT_EQ(Config_Farbschema.Farbe_Aspekt(1, 4, false), 789);
    EXPECT_EQ(Config_Farbschema.Farbe_Aspekt(2, 13, false), 5);
    EXPECT_TRUE(Config_Farbschema.Schwarzweis(2));
    EXPECT_FALSE(Config_Farbschema.Schwarzweis(1));
    // Untouched values are written back unchanged.
    EXPECT_EQ(Config_Farbschema.Farbe_Aspekt(1, 1, false), 36093);
    // Fourteen aspects in two schemes make 28 rows. The count is unchanged, so the writer did not
    // add rows beside the existing ones.
    EXPECT_EQ(count("C_Farbschema_Aspekte"), 28);
}

TEST_F(FarbschemaTest, RowNamedNeitherWayIsThePrinterSchemeButTheWriterStillLooksForDrucker) {
    exec("UPDATE C_Farbschema SET Name = 'Sonstiges', Farbe_Feuer = 77 WHERE id = 2");
    // The reader takes a row whose name is neither of the known ones as scheme 2, so 77 is found
    // here.
    EXPECT_EQ(Config_Farbschema.Farbe_Feuer(2, false), 77);
    Config_Farbschema.Farbe_Feuer(1, false, 1);
    Config_Farbschema.Farbe_Feuer(2, false, 2);
    // The writer selects the printer row by its name. After the rename it finds none, which is the
    // Anz=0 in the message, and the 2 set above stays in memory.
    Config_Farbschema.Write_Farbschema();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Anzahl der gefundenen Records <> 1; Anz=0"));
    EXPECT_EQ(messages.last().title, QStringLiteral("clcFarbschema.Write_Farbschema"));
    // The screen scheme, written first, is stored; the printer scheme is not.
    EXPECT_EQ(scalar("SELECT Farbe_Feuer FROM C_Farbschema WHERE id = 1").toDouble(), 1);
    EXPECT_EQ(scalar("SELECT Farbe_Feuer FROM C_Farbschema WHERE id = 2").toDouble(), 77);
}

TEST_F(FarbschemaTest, SchemeWithoutAspectRowsReadsZeroAndIsReportedWhenWritten) {
    exec("DELETE FROM C_Farbschema_Aspekte WHERE Farbschema_ID = 2");
    // Missing aspect rows are not reported when read, since the single message expected below
    // comes from the writer.
    for (long id = 1; id <= Config_Aspekte.Anzahl(); ++id) EXPECT_EQ(Config_Farbschema.Farbe_Aspekt(2, id, false), 0);
    Config_Farbschema.Farbe_Wasser(2, false, 9);
    Config_Farbschema.Write_Farbschema();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Keine Aspekte gefunden; Sql=select * from C_Farbschema_Aspekte where Farbschema_ID = 2"));
    // The scheme row itself is written all the same.
    EXPECT_EQ(scalar("SELECT Farbe_Wasser FROM C_Farbschema WHERE id = 2").toDouble(), 9);
}

TEST_F(FarbschemaTest, EmptyTableIsReportedAtEveryCallUntilRowsExist) {
    exec("DELETE FROM C_Farbschema");
    EXPECT_EQ(Config_Farbschema.Farbe_Feuer(1, false), 0);
    EXPECT_EQ(Config_Farbschema.Farbe_Aspekt(2, 1, false), 0);
    // Neither call leaves anything loaded, so each one tries the table again and reports it as
    // empty.
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.last().text, QStringLiteral("Tabelle C_Farbschema leer"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Fehler in clcFarbschema:Load_Farbschema"));
    EXPECT_FALSE(Config_Farbschema.Loaded());
    // Writing an unread catalogue stores nothing.
    Config_Farbschema.Write_Farbschema();
    EXPECT_EQ(count("C_Farbschema"), 0);

    exec("INSERT INTO C_Farbschema (id, Name, Farbe_Feuer) VALUES (1, 'Bildschirm', 5)");
    messages.clear();
    // The failed loads left no lasting mark: the first call after the insert reads the new row
    // without an Unload.
    EXPECT_EQ(Config_Farbschema.Farbe_Feuer(1, false), 5);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(FarbschemaTest, AspectAddedAfterLoadingHasColourZeroAndCanBeColouredAndStored) {
    // The first free ID after the known aspects stands for one added while the program is running.
    const long neu = Config_Aspekte.Anzahl() + 1;
    // An aspect without a colour reads 0 and raises no message. The same holds for 0 and for an ID
    // far outside the table.
    EXPECT_EQ(Config_Farbschema.Farbe_Aspekt(1, neu, false), 0);
    EXPECT_EQ(Config_Farbschema.Farbe_Aspekt(1, 0, false), 0);
    EXPECT_EQ(Config_Farbschema.Farbe_Aspekt(1, 100000, false), 0);
    // The aspect editor adds a colour row with 0 for every scheme; the colour dialog then sets it.
    exec(QStringLiteral("INSERT INTO C_Farbschema_Aspekte (Farbschema_ID, Aspekt_ID, Farbe) "
                        "SELECT Farbschema_ID, %1, 0 FROM vCFarbschema_Aspekt_ID")
             .arg(neu));
    Config_Farbschema.Farbe_Aspekt(1, neu, false, 258);
    EXPECT_EQ(Config_Farbschema.Farbe_Aspekt(1, neu, false), 258);
    // Colouring the new aspect in scheme 1 must not spill over into scheme 2.
    EXPECT_EQ(Config_Farbschema.Farbe_Aspekt(2, neu, false), 0);
    Config_Farbschema.Write_Farbschema();
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Farbe FROM C_Farbschema_Aspekte WHERE Farbschema_ID = 1 AND Aspekt_ID = %1")
                         .arg(neu))
                  .toDouble(),
              258);
    // At the next start the stored row is read although the aspect lies beyond the table.
    Config_Farbschema.Unload();
    // The catalogue of aspects still does not contain this ID, so loading has to go by the colour
    // rows and not by the number of known aspects.
    EXPECT_EQ(Config_Farbschema.Farbe_Aspekt(1, neu, false), 258);
}

}  // namespace
}  // namespace morvalen::testing
