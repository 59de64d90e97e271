// The place editor through its window: showing, changing and creating a place, the checks of OK,
// creating a country, the coordinate fields on leaving them, Escape against the close box, and
// what a save writes into the places database.
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>

#include "EntryFixture.h"
#include "entry/Edit_Ort.h"
#include "entry/fGMap.h"
#include "entry/fOrteList.h"

using namespace morvalen;
using namespace morvalen::testing;

namespace {

// One row of the table Ort as it is stored. The defaults matter: a row that cannot be read stays
// at empty texts and zeros, so a test expecting real values fails on the comparison.
struct OrtRow {
    QString name, region;
    qint32 land = 0, zone = 0;
    double laenge = 0, breite = 0;
    int prioritaet = 0;
};

// Each test registers with onDialog what is to happen in the window, then calls Edit_Ort or
// New_Ort, which returns once the window has closed. Inside the window the tests work the widgets
// by their object names; afterwards they compare the return value, the recorded messages and the
// rows in the places database. A window left open would keep the call from returning, so wherever
// OK is expected to refuse, the handler goes on to press Com_Cancel.
class EditOrtTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        useFixturePlaces();
        // NewLand is static and outlives a single test, so a country left there by an earlier test
        // could otherwise satisfy a later check.
        fOrteList::NewLand.clear();
    }

    static OrtRow row(qint32 id) {
        QSqlQuery q(db::handle(db::DB_Orte));
        q.prepare(QStringLiteral(
            "SELECT Name, Region, Land_ID, Zeitzone_ID, Länge, Breite, Priorität FROM Ort WHERE ID = ?"));
        q.addBindValue(id);
        OrtRow r;
        if (q.exec() && q.next()) {
            // The values are taken by position: the columns of the SELECT and the members of
            // OrtRow must stay in the same order.
            r = {q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt(),
                 q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toInt()};
        }
        return r;
    }
    // A newly stored place is recognised by having the highest ID. The same number before and
    // after a refused OK shows that no place was added.
    static qint32 lastPlaceId() { return scalar(db::DB_Orte, QStringLiteral("SELECT max(ID) FROM Ort")).toInt(); }
    static long long countries() {
        return scalar(db::DB_Orte, QStringLiteral("SELECT count(*) FROM Land")).toLongLong();
    }

    static void click(Edit_Ort::Form& f, const char* name) { child<QPushButton>(f, name)->click(); }
    static QLineEdit* field(Edit_Ort::Form& f, const char* name) { return child<QLineEdit>(f, name); }
};

TEST_F(EditOrtTest, StoredPlaceShowsItsFieldsWithDirectionsAndZone) {
    // The handler is registered before the editor opens. The returned flag tells afterwards
    // whether it ran; without it, the checks inside could be skipped unnoticed.
    auto ran = onDialog<Edit_Ort::Form>([](Edit_Ort::Form& f) {
        EXPECT_EQ(field(f, "Inp_Ort")->text(), QStringLiteral("Sydney"));
        EXPECT_EQ(field(f, "Inp_Region")->text(), QStringLiteral("New South Wales"));
        EXPECT_EQ(field(f, "Inp_Land")->text(), QStringLiteral("Australien"));
        // The fields show degrees without a sign; the direction is given only by the radio
        // buttons. Sydney lies south, so its latitude is negative in the database but reads 33
        // here.
        EXPECT_EQ(field(f, "Inp_Breite")->text(), QString::fromUtf8("33 °  52'"));
        EXPECT_EQ(field(f, "Inp_Laenge")->text(), QString::fromUtf8("151 °  12'"));
        EXPECT_TRUE(child<QRadioButton>(f, "But_Sued")->isChecked());
        EXPECT_TRUE(child<QRadioButton>(f, "But_Ost")->isChecked());
        EXPECT_EQ(child<QComboBox>(f, "Combo_Zeitzone")->currentText(), QStringLiteral("AEST (GMT+10)"));
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Ortdaten"));
        EXPECT_FALSE(f.Changed());
        click(f, "Com_OK");  // nothing changed
    });
    // False although OK was pressed: with nothing changed there is nothing to store.
    EXPECT_FALSE(Edit_Ort::Edit_Ort(Orte::Sydney));
    EXPECT_TRUE(*ran);
    EXPECT_EQ(row(Orte::Sydney).prioritaet, 1);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(EditOrtTest, ChangedPlaceIsStoredWithWholeMinutesAndKeepsItsPriority) {
    onDialog<Edit_Ort::Form>([](Edit_Ort::Form& f) {
        field(f, "Inp_Region")->setText(QStringLiteral("NSW"));
        click(f, "Com_OK");
    });
    EXPECT_TRUE(Edit_Ort::Edit_Ort(Orte::Sydney));
    const OrtRow r = row(Orte::Sydney);
    EXPECT_EQ(r.region, QStringLiteral("NSW"));
    // Only the region was edited, yet the coordinates are written back from the texts in the
    // fields, which hold whole minutes: 33° 52' south becomes -(33 + 52/60), about -33.8667. The
    // cast to float matches the precision in which the expected value is computed.
    EXPECT_FLOAT_EQ(static_cast<float>(r.breite), -(33.0f + 52.0f / 60.0f));
    // East is stored as negative and west as positive, the reverse of the usual sign: 151° 12'
    // east becomes -151.2.
    EXPECT_FLOAT_EQ(static_cast<float>(r.laenge), -(151.0f + 12.0f / 60.0f));
    EXPECT_EQ(r.zone, 4);
    EXPECT_EQ(r.prioritaet, 1);  // the map priority of a stored place stays
    EXPECT_EQ(fOrteList::NewLand, QStringLiteral("Australien"));
}

TEST_F(EditOrtTest, StoredPlaceWithoutRegionCountsTheBlankAsAChange) {
    // OK is pressed without any edit. The save writes an empty region as a single blank, which
    // differs from what is stored for Graz, so the editor returns true here, unlike for Sydney.
    onDialog<Edit_Ort::Form>([](Edit_Ort::Form& f) { click(f, "Com_OK"); });
    EXPECT_TRUE(Edit_Ort::Edit_Ort(Orte::Graz));
    EXPECT_EQ(row(Orte::Graz).region, QStringLiteral(" "));
}

TEST_F(EditOrtTest, DamagedCoordinateShowsAnEmptyFieldThatOkAsksFor) {
    exec(db::DB_Orte, QStringLiteral("UPDATE Ort SET Breite = 1e999 WHERE ID = ?"),
         {static_cast<qint32>(Orte::Sydney)});  // 1e999 is read as infinity
    onDialog<Edit_Ort::Form>([](Edit_Ort::Form& f) {
        EXPECT_EQ(field(f, "Inp_Breite")->text(), QString());
        EXPECT_EQ(field(f, "Inp_Laenge")->text(), QString::fromUtf8("151 °  12'"));
        // The edited region gives OK something to store, so it is the empty latitude alone that
        // holds the save back.
        field(f, "Inp_Region")->setText(QStringLiteral("NSW"));
        click(f, "Com_OK");
        click(f, "Com_Cancel");
    });
    EXPECT_FALSE(Edit_Ort::Edit_Ort(Orte::Sydney));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Bitte die geografische Breite des Ortes eingeben"));
    // A save would have replaced the infinity with a value from the field, so finding it still
    // there proves the row was left alone.
    EXPECT_TRUE(std::isinf(row(Orte::Sydney).breite));  // nothing stored
}

TEST_F(EditOrtTest, MissingPlaceIsReportedAndTheWindowNeverShows) {
    // Should the window appear after all, reject closes it, so the test fails on the flag below
    // and does not hang.
    auto ran = onDialog<Edit_Ort::Form>([](Edit_Ort::Form& f) { f.reject(); });
    for (qint32 id : {999, static_cast<qint32>(Orte::Ohnezone)}) {  // gone, or its zone is missing
        messages.clear();
        EXPECT_FALSE(Edit_Ort::Edit_Ort(id));
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("Ort nicht gefunden; ID=") + QString::number(id));
        EXPECT_EQ(messages.last().title, QStringLiteral("DB-Fehler in Edit_Ort"));
    }
    // Runs the event loop for a moment, so that a window opening late would still set the flag
    // before it is checked.
    QTest::qWait(50);
    EXPECT_FALSE(*ran);
    setEnglish(true);
    messages.clear();
    EXPECT_FALSE(Edit_Ort::Edit_Ort(999));
    EXPECT_EQ(messages.last().text, QStringLiteral("Place not found; ID=999"));
    EXPECT_EQ(messages.last().title, QStringLiteral("DB-error in Edit_Ort"));
}

TEST_F(EditOrtTest, NewPlaceStartsAtZeroNorthEastInCentralEuropeanTime) {
    onDialog<Edit_Ort::Form>([](Edit_Ort::Form& f) {
        EXPECT_EQ(field(f, "Inp_Ort")->text(), QStringLiteral("Perchtoldsdorf"));
        EXPECT_EQ(field(f, "Inp_Land")->text(), QStringLiteral("Österreich"));
        EXPECT_EQ(field(f, "Inp_Region")->text(), QString());
        EXPECT_EQ(field(f, "Inp_Laenge")->text(), QString::fromUtf8("0° 0'"));
        EXPECT_EQ(field(f, "Inp_Breite")->text(), QString::fromUtf8("0° 0'"));
        EXPECT_TRUE(child<QRadioButton>(f, "But_Nord")->isChecked());
        EXPECT_TRUE(child<QRadioButton>(f, "But_Ost")->isChecked());
        EXPECT_EQ(child<QComboBox>(f, "Combo_Zeitzone")->currentText(), QStringLiteral("MEZ (GMT+1)"));
        // A new place counts as changed from the start, so OK stores it even when the user edits
        // nothing.
        EXPECT_TRUE(f.Changed());
        field(f, "Inp_Laenge")->setText(QString::fromUtf8(" 16°  17'"));
        field(f, "Inp_Breite")->setText(QString::fromUtf8(" 48°  7'"));
        click(f, "Com_OK");
    });
    EXPECT_TRUE(Edit_Ort::New_Ort(QStringLiteral("Perchtoldsdorf"), QStringLiteral("Österreich")));
    const OrtRow r = row(lastPlaceId());
    EXPECT_EQ(r.name, QStringLiteral("Perchtoldsdorf"));
    EXPECT_EQ(r.region, QStringLiteral(" "));
    EXPECT_EQ(r.land, Laender::Oesterreich);
    // Zone 2 is the row shown as "MEZ (GMT+1)", the choice a new place starts with.
    EXPECT_EQ(r.zone, 2);
    EXPECT_FLOAT_EQ(static_cast<float>(r.laenge), -(16.0f + 17.0f / 60.0f));
    EXPECT_FLOAT_EQ(static_cast<float>(r.breite), 48.0f + 7.0f / 60.0f);
    // A new place gets map priority 10, whereas an edited one keeps its own, as Sydney keeps 1.
    EXPECT_EQ(r.prioritaet, 10);
}

TEST_F(EditOrtTest, CountryIsFoundIgnoringCaseButNeverAsPattern) {
    // Lower case finds the stored country; NewLand keeps the typed text.
    onDialog<Edit_Ort::Form>([](Edit_Ort::Form& f) { click(f, "Com_OK"); });
    EXPECT_TRUE(Edit_Ort::New_Ort(QStringLiteral("Baden"), QStringLiteral("österreich")));
    EXPECT_EQ(row(lastPlaceId()).land, Laender::Oesterreich);
    EXPECT_EQ(fOrteList::NewLand, QStringLiteral("österreich"));
    EXPECT_EQ(messages.count(), 0);

    // Wildcards in the typed country are letters: "Ö*" is no country, so the editor asks.
    const long long before = countries();
    const qint32 lastBefore = lastPlaceId();
    // The answer has to be queued before the window opens, because the question comes up while OK
    // is being handled.
    messages.answerNext(platform::vbNo);
    onDialog<Edit_Ort::Form>([](Edit_Ort::Form& f) {
        click(f, "Com_OK");  // No: the window stays with the focus on the country
        EXPECT_TRUE(f.isVisible());
        click(f, "Com_Cancel");
    });
    // Taken as a pattern, "Ö*" would match Österreich, and the place would be stored there without
    // a question.
    EXPECT_FALSE(Edit_Ort::New_Ort(QStringLiteral("Baden"), QStringLiteral("Ö*")));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QString::fromUtf8("Das Land 'Ö*' wurde nicht in der Datenbank gefunden.\n\n"
                                                      "Wollen Sie das Land neu anlegen?"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Unbekanntes Land"));
    EXPECT_EQ(countries(), before);
    EXPECT_EQ(lastPlaceId(), lastBefore);
}

TEST_F(EditOrtTest, NewCountryIsCreatedOnYesWithThePlacesZone) {
    messages.answerNext(platform::vbYes);
    onDialog<Edit_Ort::Form>([](Edit_Ort::Form& f) {
        auto* zone = child<QComboBox>(f, "Combo_Zeitzone");
        // The zone is looked up by its text, not by a fixed index. A text not in the list gives
        // -1, which leaves no zone selected, and OK would then ask for one.
        zone->setCurrentIndex(zone->findText(QStringLiteral("OEZ (GMT+2)")));
        click(f, "Com_OK");
    });
    EXPECT_TRUE(Edit_Ort::New_Ort(QStringLiteral("Athen"), QStringLiteral("Griechenland")));
    const QVariant landId = scalar(db::DB_Orte, QStringLiteral("SELECT ID FROM Land WHERE Name = 'Griechenland'"));
    ASSERT_TRUE(landId.isValid());
    // The zone chosen for the place also becomes the default of the new country: "OEZ (GMT+2)" is
    // zone 3.
    EXPECT_EQ(scalar(db::DB_Orte, QStringLiteral("SELECT Default_Zeitzone FROM Land WHERE ID = ?"), {landId}).toInt(),
              3);
    EXPECT_EQ(row(lastPlaceId()).land, landId.toInt());
    EXPECT_EQ(fOrteList::NewLand, QStringLiteral("Griechenland"));
}

TEST_F(EditOrtTest, OkChecksEachRequiredFieldInTurn) {
    // One round of the loop: the object name of the widget to empty, the message OK must give, and
    // the widget that must have the focus afterwards.
    struct Case {
        const char* emptied;
        const char* message;
        const char* focus;
    };
    // Each round empties a single field while the others keep the valid values a new place starts
    // with, so exactly one message is expected and it belongs to that field.
    const Case cases[] = {
        {"Inp_Ort", "Bitte einen Namen für den Ort eingeben", "Inp_Ort"},
        {"Inp_Land", "Bitte ein Land eingeben", "Inp_Land"},
        {"Inp_Laenge", "Bitte die geografische Länge des Ortes eingeben", "Inp_Laenge"},
        {"Inp_Breite", "Bitte die geografische Breite des Ortes eingeben", "Inp_Breite"},
        {"Combo_Zeitzone", "Bitte eine Zeitzone für den Ort auswählen", "Combo_Zeitzone"},
    };
    const qint32 lastBefore = lastPlaceId();
    for (const Case& c : cases) {
        messages.clear();
        onDialog<Edit_Ort::Form>([&c](Edit_Ort::Form& f) {
            // Combo_Zeitzone is no QLineEdit, so findChild returns null for it and the else branch
            // deselects the zone instead.
            if (auto* e = f.findChild<QLineEdit*>(QString::fromLatin1(c.emptied)))
                e->clear();
            else
                child<QComboBox>(f, "Combo_Zeitzone")->setCurrentIndex(-1);
            click(f, "Com_OK");
            EXPECT_TRUE(f.isVisible()) << c.emptied;
            EXPECT_EQ(QApplication::focusWidget(), f.findChild<QWidget*>(QString::fromLatin1(c.focus))) << c.emptied;
            click(f, "Com_Cancel");
        });
        EXPECT_FALSE(Edit_Ort::New_Ort(QStringLiteral("Baden"), QStringLiteral("Österreich")));
        ASSERT_EQ(messages.count(), 1) << c.emptied;
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.last().title, QStringLiteral("Eingabefehler"));
    }
    // Checked once after the loop: none of the five refusals may have added a place.
    EXPECT_EQ(lastPlaceId(), lastBefore);
}

TEST_F(EditOrtTest, CoordinateFieldsAreNormalisedOnLeaving) {
    onDialog<Edit_Ort::Form>([this](Edit_Ort::Form& f) {
        QLineEdit* breite = field(f, "Inp_Breite");
        QLineEdit* laenge = field(f, "Inp_Laenge");
        // 95 is too many degrees for a latitude. The degrees fall back to 0, the minutes stay, and
        // no message appears.
        breite->setText(QStringLiteral("95 30"));
        leave(breite, laenge);
        EXPECT_EQ(breite->text(), QString::fromUtf8(" 0°  30'"));
        // The point separates degrees from minutes and is no decimal point: "48.5" becomes 48° 5',
        // not 48° 30'.
        laenge->setText(QStringLiteral("48.5"));
        leave(laenge, breite);
        EXPECT_EQ(laenge->text(), QString::fromUtf8(" 48°  5'"));
        EXPECT_EQ(messages.count(), 0);

        // Unlike "95 30", this text is refused outright: it stays in the field, a message appears
        // and the focus returns.
        breite->setText(QStringLiteral("99999"));
        leave(breite, laenge);
        EXPECT_EQ(breite->text(), QStringLiteral("99999"));  // kept for correction
        EXPECT_EQ(QApplication::focusWidget(), breite);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QString::fromUtf8("Ungültiger Wert für Breite"));
        EXPECT_EQ(messages.last().title, QStringLiteral("Eingabefehler"));

        // Still wrong, leaving it again complains again; corrected, it passes.
        leave(breite, laenge);
        EXPECT_EQ(messages.count(), 2);
        EXPECT_EQ(QApplication::focusWidget(), breite);
        // Both fields are set before the next leave. "47" without minutes becomes 47° 0', and the
        // one new message concerns the longitude, so the corrected latitude has passed.
        breite->setText(QStringLiteral("47"));
        laenge->setText(QStringLiteral("99999"));
        leave(laenge, breite);
        EXPECT_EQ(breite->text(), QString::fromUtf8(" 47°  0'"));
        ASSERT_EQ(messages.count(), 3);
        EXPECT_EQ(messages.last().text, QString::fromUtf8("Ungültiger Wert für Länge"));

        // A text that is no number is refused the same way, never taken for 0 degrees.
        laenge->setText(QStringLiteral("abc"));
        leave(laenge, breite);
        EXPECT_EQ(laenge->text(), QStringLiteral("abc"));
        EXPECT_EQ(QApplication::focusWidget(), laenge);
        ASSERT_EQ(messages.count(), 4);
        EXPECT_EQ(messages.last().text, QString::fromUtf8("Ungültiger Wert für Länge"));
        click(f, "Com_OK");  // OK normalises the focused field first: refused again, nothing stored
        // The count so far: two for the latitude 99999, one for the longitude 99999, and two for
        // "abc", once on leaving and once on OK.
        EXPECT_EQ(messages.count(), 5);
        EXPECT_TRUE(f.isVisible());
        click(f, "Com_Cancel");
    });
    EXPECT_FALSE(Edit_Ort::New_Ort(QStringLiteral("X"), QStringLiteral("Österreich")));
}

TEST_F(EditOrtTest, EnterStoresAndNeverOpensTheMap) {
    int mapOpened = 0;
    // Takes the place of the map and only counts. In a QDialog, Enter can press an auto-default
    // button, so a key meant for the coordinate field could end up on comGMap.
    entry::hooks().Show_GMap = [&](Edit_Ort::Form&) { ++mapOpened; };
    onDialog<Edit_Ort::Form>([](Edit_Ort::Form& f) {
        QLineEdit* breite = field(f, "Inp_Breite");
        breite->setFocus();
        breite->setText(QStringLiteral("47 3"));
        QTest::keyClick(breite, Qt::Key_Return);  // normalised as if left, then stored
    });
    EXPECT_TRUE(Edit_Ort::New_Ort(QStringLiteral("Enterdorf"), QStringLiteral("Österreich")));
    EXPECT_EQ(mapOpened, 0);
    EXPECT_EQ(row(lastPlaceId()).name, QStringLiteral("Enterdorf"));
    // "47 3" is 47 degrees and 3 minutes: 47 + 3/60 = 47.05, positive because the place lies
    // north.
    EXPECT_FLOAT_EQ(static_cast<float>(row(lastPlaceId()).breite), 47.05f);
}

TEST_F(EditOrtTest, EscapeCancelsButTheCloseBoxGivesTheFlagAsItStands) {
    onDialog<Edit_Ort::Form>([](Edit_Ort::Form& f) {
        field(f, "Inp_Region")->setText(QStringLiteral("Anders"));
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    // Escape discards the edit and returns false, although the region was changed.
    EXPECT_FALSE(Edit_Ort::Edit_Ort(Orte::Wien));

    onDialog<Edit_Ort::Form>([](Edit_Ort::Form& f) {
        field(f, "Inp_Region")->setText(QStringLiteral("Anders"));
        f.close();
    });
    // The close box returns the changed flag, so true does not prove that anything was stored; the
    // row below shows the old region.
    EXPECT_TRUE(Edit_Ort::Edit_Ort(Orte::Wien));
    // Neither stored anything.
    EXPECT_EQ(row(Orte::Wien).region, QStringLiteral("Wien"));
}

TEST_F(EditOrtTest, MapFillsTheFieldsAndChoosesDirectionsAndZone) {
    // Plays the part of the map dialog: it writes signed texts into the editor's fields and
    // reports success through the two static values. GMapOK tells the editor to take them over.
    entry::hooks().Show_GMap = [](Edit_Ort::Form& f) {
        f.Inp_Ort()->setText(QStringLiteral("Quito"));
        f.Inp_Land()->setText(QStringLiteral("Insel"));
        f.Inp_Laenge()->setText(QStringLiteral("-78 31"));
        // The minus stands before a zero. The sign has to be read from the text, since -0 as a
        // whole number would lose the south.
        f.Inp_Breite()->setText(QStringLiteral("-0 13"));
        Edit_Ort::GMapDefaultTimezone = 1;
        Edit_Ort::GMapOK = true;
    };
    onDialog<Edit_Ort::Form>([](Edit_Ort::Form& f) {
        click(f, "comGMap");
        EXPECT_TRUE(child<QRadioButton>(f, "But_West")->isChecked());
        EXPECT_TRUE(child<QRadioButton>(f, "But_Sued")->isChecked());
        // The sign has moved to the radio buttons and is gone from the text, so it cannot count
        // twice on saving.
        EXPECT_EQ(f.Inp_Laenge()->text(), QStringLiteral("78 31"));
        EXPECT_EQ(f.Inp_Breite()->text(), QStringLiteral("0 13"));
        EXPECT_EQ(child<QComboBox>(f, "Combo_Zeitzone")->currentText(), QStringLiteral("WEZ (GMT)"));
        click(f, "Com_OK");
    });
    // Opened without a name: OK gets through only because the map supplied one.
    EXPECT_TRUE(Edit_Ort::New_Ort(QString(), QStringLiteral("Österreich")));
    const OrtRow r = row(lastPlaceId());
    EXPECT_EQ(r.name, QStringLiteral("Quito"));
    // West is stored as positive: 78° 31' becomes about 78.5167, while the southern latitude
    // becomes about -0.2167.
    EXPECT_FLOAT_EQ(static_cast<float>(r.laenge), 78.0f + 31.0f / 60.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(r.breite), -(13.0f / 60.0f));
    EXPECT_EQ(r.land, Laender::Insel);

    // A cancelled map changes nothing.
    entry::hooks().Show_GMap = [](Edit_Ort::Form& f) { f.Inp_Ort()->setText(QStringLiteral("Nein")); };
    onDialog<Edit_Ort::Form>([](Edit_Ort::Form& f) {
        click(f, "comGMap");
        EXPECT_TRUE(child<QRadioButton>(f, "But_Nord")->isChecked());
        click(f, "Com_Cancel");
    });
    EXPECT_FALSE(Edit_Ort::New_Ort(QString(), QStringLiteral("Österreich")));
}

TEST_F(EditOrtTest, TheMapButtonOpensTheMapDialog) {
    entry::hooks().Oeffne_Seite = [](const QString&) { return false; };  // no browser: the dialog still opens
    bool enabled = false;
    std::shared_ptr<bool> gmap;
    onDialog<Edit_Ort::Form>([&](Edit_Ort::Form& f) {
        enabled = child<QPushButton>(f, "comGMap")->isEnabled();
        // The handler for the map dialog must be registered before the click, because the dialog
        // opens and closes while the click is being handled.
        gmap = onDialog<fGMap::Form>([](fGMap::Form& g) { child<QPushButton>(g, "comCancel")->click(); });
        click(f, "comGMap");
        EXPECT_FALSE(Edit_Ort::GMapOK);
        click(f, "Com_Cancel");
    });
    Edit_Ort::New_Ort(QStringLiteral("Mitkarte"), QStringLiteral("Österreich"));
    EXPECT_TRUE(enabled);
    // The pointer stays null if the editor's handler never ran; stopping here keeps the next line
    // from dereferencing it.
    ASSERT_TRUE(gmap);
    EXPECT_TRUE(*gmap);
}

TEST_F(EditOrtTest, EnglishTextsAndTheHelpKeyword) {
    // The language is switched before the editor opens, so the window is built with the English
    // texts.
    setEnglish(true);
    onDialog<Edit_Ort::Form>([](Edit_Ort::Form& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Place data"));
        EXPECT_EQ(child<QRadioButton>(f, "But_Ost")->text(), QStringLiteral("east"));
        EXPECT_EQ(child<QPushButton>(f, "comGMap")->text(), QStringLiteral("Map"));
        EXPECT_EQ(child<QPushButton>(f, "cmdI")->toolTip(),
                  QStringLiteral("Information about the timezones of countries"));
        click(f, "cmdI");
        field(f, "Inp_Ort")->clear();
        click(f, "Com_OK");
        click(f, "Com_Cancel");
    });
    Edit_Ort::New_Ort(QString(), QStringLiteral("Österreich"));
    // The button cmdI must ask for help exactly once, with this keyword, and without showing a
    // message: the only message comes from the empty name.
    EXPECT_EQ(help, QStringList{QStringLiteral("Timezones")});
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Please enter a name for the place"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Data entry error"));
}

}  // namespace
