// The place chooser: the prefix search, the lists by country and over all countries, taking a
// place into Horoskop_akt, deleting places and countries (refused while stored horoscopes use
// them), and the refresh after the place editor stored a place.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "EntryFixture.h"
#include "entry/Edit_Ort.h"
#include "entry/fOrteList.h"
#include "platform/Auslassung.h"

using namespace morvalen;
using namespace morvalen::testing;

namespace {

const QStringList FuenfOrte{QStringLiteral("Bad Aibling"), QStringLiteral("Bad Ems"), QStringLiteral("Bad Tölz"),
                            QStringLiteral("Berlin"), QStringLiteral("Bonn")};

TEST(PraefixSuche, StopsAtTheFirstProbeThatMatches) {
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"bad", 2},              // the first probe (entry 2) already begins with it
        {"Be", 3},               // probes at 2 and 4, then lo = hi = 3
        {"Bad E", 1},            // 2 is after it, then 0 and 1
        {"Bon", 4},   {"A", 0},  // before every entry
        {"Bas", 3},              // no entry begins with it: a neighbour of where it would stand
        {"Zz", 4},               // after every entry: the last one, never past it
        {"BAD T", 2},            // case does not count
    };
    for (const Case& c : cases)
        EXPECT_EQ(fOrteList::Praefix_Suche(FuenfOrte, QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(PraefixSuche, APlaceOfExactlyTheTypedNameWinsOverLongerNames) {
    // Lines as the list shows them: the name padded to 27, the region, the country.
    QStringList zeilen;
    for (const char* name :
         {"Bad Aibling", "Bad Ems", "Bad Tölz", "Berlin", "Berlin Köpenick", "Berlin Treptow", "Berlingerode", "Bonn",
          "Bonndorf", "Hamburg", "Hamburg-Altona", "Hamburg-Harburg", "München", "Neustadt"})
        zeilen << QString::fromUtf8(name).leftJustified(27, QLatin1Char(' ')) +
                      QStringLiteral("Region      Deutschland");
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"Berlin", 3},                // the binary search first meets Berlingerode
        {"berlin", 3},                // case does not count
        {"BONN", 7},                  // the search meets Bonndorf
        {"Hamburg", 9},               // the search meets Hamburg-Altona
        {"Berlin K", 4}, {"bad", 2},  // no place of that name: the first probe that begins with it, as before
        {"Hamb", 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fOrteList::Praefix_Suche(zeilen, QString::fromUtf8(c.text)), c.expected) << c.text;
}

// A place name longer than its column ends in "…" in its line. The text typed to the place
// field's end (25 characters), or the whole name the chart holds, still finds its line: the
// letters the line shows stand for the whole name.
TEST(PraefixSuche, ACutNameIsFoundByItsWholeNameAndByTheTextTypedToTheFieldsEnd) {
    QStringList zeilen;
    for (const char* name : {"Communauté d'agglo", "Communauté d'agglomération du Pays de Gex", "Commune", "Compiègne"})
        zeilen << morvalen::platform::Spaltentext(QString::fromUtf8(name), 25).leftJustified(27, QLatin1Char(' ')) +
                      QStringLiteral("Region      France");
    ASSERT_TRUE(zeilen[1].startsWith(QStringLiteral("Communauté d'agglomérati…  ")));
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"Communauté d'agglomératio", 1},                  // typed to the field's end
        {"Communauté d'agglomération du Pays de Gex", 1},  // the name as the chart holds it
        {"communauté d'agglomération", 1},                 // case does not count
        {"Communauté d'agglo", 0},                         // the shorter name of exactly that text
        {"Compi", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fOrteList::Praefix_Suche(zeilen, QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(PraefixSuche, TextAfterEveryEntrySelectsTheLastForAnyLength) {
    QStringList zeilen;
    for (int n = 1; n <= 9; ++n) {
        zeilen << QStringLiteral("Ort %1").arg(n);
        EXPECT_EQ(fOrteList::Praefix_Suche(zeilen, QStringLiteral("Zz")), n - 1) << n;
        EXPECT_EQ(fOrteList::Praefix_Suche(zeilen, QStringLiteral("A")), 0) << n;
    }
    EXPECT_EQ(fOrteList::Praefix_Suche({}, QStringLiteral("A")), -1);
}

class OrteListTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        useFixturePlaces();
        fOrteList::NewLand.clear();
    }

    static QListWidget* list(fOrteList::Form& f) { return child<QListWidget>(f, "listOrte"); }
    static QComboBox* combo(fOrteList::Form& f) { return child<QComboBox>(f, "comboLand"); }
    static QLineEdit* text(fOrteList::Form& f) { return child<QLineEdit>(f, "inpText"); }
    static void click(fOrteList::Form& f, const char* name) { child<QPushButton>(f, name)->click(); }
    static QString selectedName(fOrteList::Form& f) {
        const QListWidgetItem* item = list(f)->currentItem();
        return item ? item->text().left(27).trimmed() : QString();
    }
    static QStringList names(fOrteList::Form& f) {
        QStringList out;
        for (int i = 0; i < list(f)->count(); ++i) out << list(f)->item(i)->text().left(27).trimmed();
        return out;
    }
    static bool placeExists(qint32 id) {
        return scalar(db::DB_Orte, QStringLiteral("SELECT count(*) FROM Ort WHERE ID = ?"), {id}).toInt() == 1;
    }
    static bool countryExists(qint32 id) {
        return scalar(db::DB_Orte, QStringLiteral("SELECT count(*) FROM Land WHERE ID = ?"), {id}).toInt() == 1;
    }
    static void storeHoroscope(const QString& name, qint32 ortId, const QString& land) {
        exec(db::DB_Horoskop,
             QStringLiteral(
                 "INSERT INTO Person (Typ_ID, Name, Ort_ID, Ort_Name, Ort_Land, Ordner_ID) VALUES (1, ?, ?, '', ?, 1)"),
             {name, ortId, land});
    }
};

TEST_F(OrteListTest, OpensOnTheHoroscopesCountryAndPlaceAndSearchesByPrefix) {
    Horoskop_akt.Land(QStringLiteral("deutschland"));
    Horoskop_akt.Ort(QStringLiteral("Bonn"));
    onDialog<fOrteList::Form>([](fOrteList::Form& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Ort auswählen"));
        EXPECT_EQ(combo(f)->currentText(), QStringLiteral("Deutschland"));
        EXPECT_EQ(names(f), (QStringList{QStringLiteral("Bad Aibling"), QStringLiteral("Bad Ems"),
                                         QStringLiteral("Bad Tölz"), QStringLiteral("Berlin"), QStringLiteral("Bonn"),
                                         QStringLiteral("München"), QStringLiteral("Neustadt")}));
        EXPECT_EQ(selectedName(f), QStringLiteral("Bonn"));
        EXPECT_EQ(list(f)->font().family(), QStringLiteral("Courier New"));
        EXPECT_TRUE(list(f)->isEnabled());

        text(f)->setText(QStringLiteral("bad"));
        EXPECT_EQ(selectedName(f), QStringLiteral("Bad Ems"));  // seven entries: the first probe is 3, then 1
        text(f)->setText(QStringLiteral("Be"));
        EXPECT_EQ(selectedName(f), QStringLiteral("Berlin"));
        text(f)->clear();  // emptying leaves the selection
        EXPECT_EQ(selectedName(f), QStringLiteral("Berlin"));

        // Another country fills the list with its places.
        combo(f)->setCurrentIndex(combo(f)->findText(QStringLiteral("Österreich")));
        EXPECT_EQ(names(f), (QStringList{QStringLiteral("Graz"), QStringLiteral("Neustadt"), QStringLiteral("Salzburg"),
                                         QStringLiteral("Wien")}));
        click(f, "comCancel");
    });
    fOrteList::Show();
    EXPECT_EQ(Horoskop_akt.Ort_ID(), 0);  // Cancel writes nothing
    EXPECT_EQ(Horoskop_akt.Ort(), QStringLiteral("Bonn"));
}

TEST_F(OrteListTest, PrefixSearchOnTheFiveEntriesOfTheExample) {
    // Only the five places of the example in the list.
    exec(db::DB_Orte, QStringLiteral("UPDATE Ort SET Land_ID = 1 WHERE ID IN (6, 7)"));
    Horoskop_akt.Land(QStringLiteral("Deutschland"));
    onDialog<fOrteList::Form>([](fOrteList::Form& f) {
        ASSERT_EQ(names(f), FuenfOrte);
        text(f)->setText(QStringLiteral("bad"));
        EXPECT_EQ(selectedName(f), QStringLiteral("Bad Tölz"));
        text(f)->setText(QStringLiteral("Be"));
        EXPECT_EQ(selectedName(f), QStringLiteral("Berlin"));
        text(f)->setText(QStringLiteral("Zz"));
        EXPECT_EQ(selectedName(f), QStringLiteral("Bonn"));
        click(f, "comCancel");
    });
    fOrteList::Show();
}

TEST_F(OrteListTest, SearchInAllCountriesNeedsTwoCharactersAndKeepsTheCountry) {
    Horoskop_akt.Land(QStringLiteral("Schweiz"));
    onDialog<fOrteList::Form>([this](fOrteList::Form& f) {
        text(f)->setText(QStringLiteral("n"));
        click(f, "comSearchall");
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("Bitte zuerste mindestens 2 Zeichen eines Ortsnamen angeben"));
        EXPECT_EQ(messages.last().title, QStringLiteral("Ort suchen"));
        EXPECT_EQ(names(f), QStringList{QStringLiteral("Zürich")});
        EXPECT_EQ(QApplication::focusWidget(), text(f));

        text(f)->setText(QStringLiteral("NEU"));
        click(f, "comSearchall");
        const QStringList found = names(f);
        EXPECT_EQ(found, (QStringList{QStringLiteral("Neustadt"), QStringLiteral("Neustadt")}));
        EXPECT_TRUE(list(f)->item(0)->text().endsWith(QStringLiteral("Deutschland")));
        EXPECT_TRUE(list(f)->item(1)->text().endsWith(QStringLiteral("Österreich")));
        EXPECT_EQ(combo(f)->currentText(), QStringLiteral("Schweiz"));
        click(f, "comCancel");
    });
    fOrteList::Show();
}

TEST_F(OrteListTest, OkWritesOnlyIdNameAndCountryOfTheChosenPlace) {
    Horoskop_akt.Land(QStringLiteral("Österreich"));
    Horoskop_akt.Ort(QStringLiteral("sal"));
    Horoskop_akt.Laenge(5.0f);
    Horoskop_akt.Zeitzone(3.0f);
    onDialog<fOrteList::Form>([](fOrteList::Form& f) {
        EXPECT_EQ(selectedName(f), QStringLiteral("Salzburg"));  // the first name that begins with the text
        click(f, "comOK");
    });
    fOrteList::Show();
    EXPECT_EQ(Horoskop_akt.Ort_ID(), Orte::Salzburg);
    EXPECT_EQ(Horoskop_akt.Ort(), QStringLiteral("Salzburg"));
    EXPECT_EQ(Horoskop_akt.Land(), QStringLiteral("Österreich"));
    EXPECT_EQ(Horoskop_akt.Laenge(), 5.0f);
    EXPECT_EQ(Horoskop_akt.Zeitzone(), 3.0f);

    // The close box acts like Cancel.
    Horoskop_akt.Ort(QStringLiteral("Wien"));
    onDialog<fOrteList::Form>([](fOrteList::Form& f) { f.close(); });
    fOrteList::Show();
    EXPECT_EQ(Horoskop_akt.Ort_ID(), Orte::Salzburg);
}

TEST_F(OrteListTest, DeletingTheLastPlaceAsksForTheCountry) {
    Horoskop_akt.Land(QStringLiteral("Liechtenstein"));
    // Yes to the place, No to the country: the country stays with an empty list, and OK then
    // closes without a choice.
    messages.answerNext(platform::vbYes);
    messages.answerNext(platform::vbNo);
    onDialog<fOrteList::Form>([this](fOrteList::Form& f) {
        click(f, "comDelete");
        ASSERT_EQ(messages.count(), 2);
        EXPECT_EQ(messages.messages()[0].text,
                  QStringLiteral("Soll der Eintrag für 'Vaduz', 'Liechtenstein' wirklich gelöscht werden ?"));
        EXPECT_EQ(messages.messages()[0].title, QStringLiteral("Ort löschen"));
        EXPECT_EQ(messages.messages()[1].text,
                  QStringLiteral(
                      "Für das Land 'Liechtenstein' ist kein Ort mehr vorhanden.\n\nSoll das Land gelöscht werden?"));
        EXPECT_EQ(messages.messages()[1].title, QStringLiteral("Land nicht verwendet"));
        // Enter keeps the place and the country: "Nein" is the default answer of both.
        EXPECT_EQ(messages.messages()[0].standard, platform::vbNo);
        EXPECT_EQ(messages.messages()[1].standard, platform::vbNo);
        EXPECT_EQ(list(f)->count(), 0);
        EXPECT_EQ(combo(f)->currentText(), QStringLiteral("Liechtenstein"));
        click(f, "ComDetails");  // nothing to show: no failure
        click(f, "comDelete");
        click(f, "comOK");
    });
    fOrteList::Show();
    EXPECT_FALSE(placeExists(Orte::Vaduz));
    EXPECT_TRUE(countryExists(Laender::Liechtenstein));
    EXPECT_EQ(Horoskop_akt.Ort_ID(), 0);
}

TEST_F(OrteListTest, DeletingTheHoroscopesCountryLeavesTheFirstCountrySelected) {
    Horoskop_akt.Land(QStringLiteral("Liechtenstein"));
    messages.answerNext(platform::vbYes);
    messages.answerNext(platform::vbYes);
    onDialog<fOrteList::Form>([](fOrteList::Form& f) {
        click(f, "comDelete");
        EXPECT_EQ(combo(f)->findText(QStringLiteral("Liechtenstein")), -1);
        EXPECT_EQ(combo(f)->currentIndex(), 0);
        EXPECT_EQ(combo(f)->currentText(), QStringLiteral("Australien"));
        EXPECT_EQ(names(f), QStringList{QStringLiteral("Sydney")});
        click(f, "comCancel");
    });
    fOrteList::Show();
    EXPECT_FALSE(countryExists(Laender::Liechtenstein));
}

TEST_F(OrteListTest, AnsweringNoKeepsThePlace) {
    Horoskop_akt.Land(QStringLiteral("Schweiz"));
    messages.answerNext(platform::vbNo);
    onDialog<fOrteList::Form>([](fOrteList::Form& f) {
        click(f, "comDelete");
        EXPECT_EQ(names(f), QStringList{QStringLiteral("Zürich")});
        click(f, "comCancel");
    });
    fOrteList::Show();
    EXPECT_TRUE(placeExists(Orte::Zuerich));
}

TEST_F(OrteListTest, PlacesAndCountriesThatStoredHoroscopesUseAreNotDeleted) {
    storeHoroscope(QStringLiteral("Anna"), Orte::Vaduz, QStringLiteral("Liechtenstein"));
    storeHoroscope(QStringLiteral("Bert"), Orte::Vaduz, QStringLiteral("Liechtenstein"));
    Horoskop_akt.Land(QStringLiteral("Liechtenstein"));
    onDialog<fOrteList::Form>([this](fOrteList::Form& f) {
        click(f, "comDelete");
        ASSERT_EQ(messages.count(), 1);  // refused before the question
        EXPECT_EQ(messages.last().text, QStringLiteral("Der Ort 'Vaduz', 'Liechtenstein' wird von 2 gespeicherten "
                                                       "Horoskop(en) verwendet und kann nicht gelöscht werden."));
        EXPECT_EQ(names(f), QStringList{QStringLiteral("Vaduz")});
        click(f, "comCancel");
    });
    fOrteList::Show();
    EXPECT_TRUE(placeExists(Orte::Vaduz));

    // A country named by a stored horoscope stays after its last place went.
    messages.clear();
    storeHoroscope(QStringLiteral("Carl"), 0, QStringLiteral("SCHWEIZ"));
    Horoskop_akt.Land(QStringLiteral("Schweiz"));
    messages.answerNext(platform::vbYes);
    onDialog<fOrteList::Form>([this](fOrteList::Form& f) {
        click(f, "comDelete");
        ASSERT_EQ(messages.count(), 2);
        EXPECT_TRUE(messages.last().text.contains(QStringLiteral("1 gespeicherte(s) Horoskop(e)")));
        EXPECT_EQ(list(f)->count(), 0);
        click(f, "comCancel");
    });
    fOrteList::Show();
    EXPECT_FALSE(placeExists(Orte::Zuerich));
    EXPECT_TRUE(countryExists(Laender::Schweiz));
}

// Places are numbered with 64 bits. A place whose number goes past 32 bits, where its low bits name
// another place: chosen, it is taken as itself; deleting it is refused while a horoscope is cast
// for it, and then removes it alone.
TEST_F(OrteListTest, APlaceNumberedPast32BitsIsChosenAndDeletedAsItself) {
    const qint64 salzburg = Orte::Salzburg, fern = (qint64(1) << 32) + salzburg;
    exec(db::DB_Orte,
         QStringLiteral("INSERT INTO Ort (ID, Name, Region, Land_ID, Zeitzone_ID, Länge, Breite, Priorität) SELECT ?, "
                        "'Salzach', Region, Land_ID, Zeitzone_ID, Länge, Breite, Priorität FROM Ort WHERE ID = ?"),
         {fern, salzburg});
    Horoskop_akt.Land(QStringLiteral("Österreich"));
    Horoskop_akt.Ort(QStringLiteral("Salzach"));
    onDialog<fOrteList::Form>([](fOrteList::Form& f) {
        EXPECT_EQ(selectedName(f), QStringLiteral("Salzach"));
        click(f, "comOK");
    });
    fOrteList::Show();
    EXPECT_EQ(Horoskop_akt.Ort_ID(), fern);
    EXPECT_EQ(Horoskop_akt.Ort(), QStringLiteral("Salzach"));

    exec(db::DB_Horoskop,
         QStringLiteral("INSERT INTO Person (Typ_ID, Name, Ort_ID, Ort_Name, Ort_Land, Ordner_ID) VALUES (1, 'Anna', "
                        "?, 'Salzach', 'Österreich', 1)"),
         {fern});
    onDialog<fOrteList::Form>([this](fOrteList::Form& f) {
        click(f, "comDelete");
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("Der Ort 'Salzach', 'Österreich' wird von 1 gespeicherten "
                                                       "Horoskop(en) verwendet und kann nicht gelöscht werden."));
        click(f, "comCancel");
    });
    fOrteList::Show();
    EXPECT_EQ(scalar(db::DB_Orte, QStringLiteral("SELECT count(*) FROM Ort WHERE ID = ?"), {fern}).toInt(), 1);

    messages.clear();
    exec(db::DB_Horoskop, QStringLiteral("DELETE FROM Person WHERE Name = 'Anna'"));
    messages.answerNext(platform::vbYes);
    onDialog<fOrteList::Form>([](fOrteList::Form& f) {
        click(f, "comDelete");
        click(f, "comCancel");
    });
    fOrteList::Show();
    EXPECT_EQ(scalar(db::DB_Orte, QStringLiteral("SELECT count(*) FROM Ort WHERE ID = ?"), {fern}).toInt(), 0);
    EXPECT_TRUE(placeExists(Orte::Salzburg));
}

TEST_F(OrteListTest, DetailsKeepThePlaceThatWasSelected) {
    Horoskop_akt.Land(QStringLiteral("Deutschland"));
    Horoskop_akt.Ort(QString());
    onDialog<fOrteList::Form>([this](fOrteList::Form& f) {
        list(f)->setCurrentRow(static_cast<int>(names(f).indexOf(QStringLiteral("Bonn"))));
        onDialog<Edit_Ort::Form>([](Edit_Ort::Form& e) {
            child<QLineEdit>(e, "Inp_Region")->setText(QStringLiteral("NRW"));
            child<QPushButton>(e, "Com_OK")->click();
        });
        click(f, "ComDetails");
        EXPECT_EQ(selectedName(f), QStringLiteral("Bonn"));  // not the first place of the country
        EXPECT_TRUE(list(f)->currentItem()->text().contains(QStringLiteral("NRW")));
        click(f, "comOK");
    });
    fOrteList::Show();
    EXPECT_EQ(Horoskop_akt.Ort_ID(), Orte::Bonn);
}

TEST_F(OrteListTest, ANameNotFoundStandsInTheSearchFieldAndAnExactNameIsSelected) {
    exec(db::DB_Orte, QStringLiteral("INSERT INTO Ort VALUES (50, 'Berlin Köpenick', 'Berlin', 2, 2, -13.58, 52.44, 9),"
                                     " (51, 'Berlingerode', 'Thüringen', 2, 2, -10.2, 51.5, 10),"
                                     " (52, 'Bonndorf', 'Baden-Württemberg', 2, 2, -8.3, 47.8, 10)"));
    Horoskop_akt.Land(QStringLiteral("Deutschland"));
    for (const char* name : {"Berlin", "bonn"}) {
        Horoskop_akt.Ort(QString::fromUtf8(name));
        onDialog<fOrteList::Form>([name](fOrteList::Form& f) {
            EXPECT_EQ(text(f)->text(), QString::fromUtf8(name));
            EXPECT_EQ(selectedName(f).toLower(), QString::fromUtf8(name).toLower());
            click(f, "comCancel");
        });
        fOrteList::Show(nullptr, QString::fromUtf8(name));
    }
    // Without a search text the field stays empty (the menu command, an ambiguous name).
    onDialog<fOrteList::Form>([](fOrteList::Form& f) {
        EXPECT_EQ(text(f)->text(), QString());
        EXPECT_EQ(selectedName(f), QStringLiteral("Bonn"));
        click(f, "comCancel");
    });
    fOrteList::Show();
}

TEST_F(OrteListTest, EditorStoringAPlaceShowsItsCountry) {
    Horoskop_akt.Land(QStringLiteral("Österreich"));
    Horoskop_akt.Ort(QStringLiteral("Wien"));
    onDialog<fOrteList::Form>([this](fOrteList::Form& f) {
        EXPECT_EQ(selectedName(f), QStringLiteral("Wien"));
        // Details: the place moves to Deutschland.
        onDialog<Edit_Ort::Form>([](Edit_Ort::Form& e) {
            EXPECT_EQ(e.Inp_Ort()->text(), QStringLiteral("Wien"));
            e.Inp_Land()->setText(QStringLiteral("deutschland"));
            child<QPushButton>(e, "Com_OK")->click();
        });
        click(f, "ComDetails");
        EXPECT_EQ(combo(f)->currentText(), QStringLiteral("Deutschland"));
        EXPECT_TRUE(names(f).contains(QStringLiteral("Wien")));

        // New with an empty search text: the editor gets no name and the selected country.
        onDialog<Edit_Ort::Form>([](Edit_Ort::Form& e) {
            EXPECT_EQ(e.Inp_Ort()->text(), QString());
            EXPECT_EQ(e.Inp_Land()->text(), QStringLiteral("Deutschland"));
            child<QPushButton>(e, "Com_Cancel")->click();
        });
        click(f, "comNeu");
        click(f, "comCancel");
    });
    fOrteList::Show();
}

TEST_F(OrteListTest, EnglishTexts) {
    setEnglish(true);
    Horoskop_akt.Land(QStringLiteral("Schweiz"));
    messages.answerNext(platform::vbNo);
    onDialog<fOrteList::Form>([this](fOrteList::Form& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Select place"));
        EXPECT_EQ(child<QPushButton>(f, "comSearchall")->text(), QStringLiteral("Search all countries"));
        EXPECT_EQ(child<QPushButton>(f, "comCancel")->text(), QStringLiteral("Cancel"));
        click(f, "comDelete");
        EXPECT_EQ(messages.last().text, QStringLiteral("Do you want to delete the entry for 'Zürich', 'Schweiz'?"));
        EXPECT_EQ(messages.last().title, QStringLiteral("Delete place"));
        click(f, "comSearchall");
        EXPECT_EQ(messages.last().text, QStringLiteral("Please enter at least 2 character of a location name"));
        click(f, "comCancel");
    });
    fOrteList::Show();
}

// Every line stands whole in the list, from the place name through the region cut to ten
// characters to the country, also for the longest country names of the shipped database.
TEST_F(OrteListTest, EveryLineShowsWholeFromNameThroughRegionToCountry) {
    exec(db::DB_Orte,
         QStringLiteral("INSERT INTO Land VALUES (8, 'Südgeorgien und die Südlichen Sandwichinseln', 1, 'GS'),"
                        " (9, 'Britisches Territorium im Indischen Ozean', 1, 'IO')"));
    exec(db::DB_Orte,
         QStringLiteral("INSERT INTO Ort VALUES (60, 'Grytviken an der King Edward Cove', 'Baden-Württemberg', 8, 1, "
                        "36.5, -54.28, 10), (61, 'Diego Garcia', 'Chagos-Archipel', 9, 1, -72.4, -7.3, 10),"
                        " (62, 'Mühlheim am Bach', 'Baden-Württemberg', 2, 2, -8.6, 48.2, 10)"));
    struct Fall {
        const char* land;
        const char* suche;  // searched in all countries when given
    };
    const Fall faelle[] = {{"Südgeorgien und die Südlichen Sandwichinseln", nullptr},
                           {"Britisches Territorium im Indischen Ozean", nullptr},
                           {"Deutschland", nullptr},
                           {"Deutschland", "ia"}};
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.land);
        Horoskop_akt.Land(QString::fromUtf8(c.land));
        Horoskop_akt.Ort(QString());
        onDialog<fOrteList::Form>([&c](fOrteList::Form& f) {
            if (c.suche) {
                text(f)->setText(QString::fromUtf8(c.suche));
                click(f, "comSearchall");
            }
            QListWidget* l = list(f);
            ASSERT_GT(l->count(), 0);
            // The item keeps a margin of the focus frame and one pixel on each side of its text.
            const int rand = 2 * (l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1);
            const int platz = l->viewport()->width();
            for (int i = 0; i < l->count(); ++i) {
                const QString zeile = l->item(i)->text();
                EXPECT_LE(l->fontMetrics().horizontalAdvance(zeile) + rand, platz) << zeile.toStdString();
            }
            click(f, "comCancel");
        });
        fOrteList::Show();
    }
}

// A region shows as long as its field (15 characters) while the line has room to its right:
// neither "Oberösterr" nor "Rheinland-", and the country still follows in its own column.
TEST_F(OrteListTest, RegionsShowWholeAndTheCountryFollowsInItsColumn) {
    exec(db::DB_Orte, QStringLiteral("INSERT INTO Ort VALUES (70, 'Linz', 'Oberösterreich', 1, 1, -14.29, 48.31, 10),"
                                     " (71, 'Mainz', 'Rheinland-Pfalz', 2, 2, -8.27, 50.0, 10)"));
    const struct {
        const char* land;
        const char* ort;
        const char* region;
    } faelle[] = {{"Österreich", "Linz", "Oberösterreich"}, {"Deutschland", "Mainz", "Rheinland-Pfalz"}};
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.ort);
        Horoskop_akt.Land(QString::fromUtf8(c.land));
        Horoskop_akt.Ort(QString::fromUtf8(c.ort));
        onDialog<fOrteList::Form>([&c](fOrteList::Form& f) {
            QListWidget* l = list(f);
            ASSERT_EQ(selectedName(f), QString::fromUtf8(c.ort));
            const QString zeile = l->currentItem()->text();
            EXPECT_EQ(zeile, QString::fromUtf8(c.ort).leftJustified(27) +
                                 QString::fromUtf8(c.region).leftJustified(17) + QString::fromUtf8(c.land));
            // Every column stands one under the other, and every line fits the list.
            const int rand = 2 * (l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1);
            for (int i = 0; i < l->count(); ++i) {
                const QString z = l->item(i)->text();
                EXPECT_TRUE(z.at(42) == u' ' && z.at(43) == u' ' && z.at(44) != u' ') << z.toStdString();
                EXPECT_LE(l->fontMetrics().horizontalAdvance(z) + rand, l->viewport()->width()) << z.toStdString();
            }
            click(f, "comCancel");
        });
        fOrteList::Show();
    }
}

}  // namespace
