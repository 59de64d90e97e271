// The keywords editor and the extended search window: their lists and enabling rules, the
// message without criteria, the count, what each way of closing leaves in Suchergebnis, and both
// windows reached from the horoscope browser's buttons.
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "RoadFixture.h"
#include "database/windows/fHorosDB.h"
#include "database/windows/fKeywords.h"
#include "database/windows/fSearchDB.h"
#include "shell/Befehle_Eingabe.h"

using namespace morvalen;
using morvalen::dialoge::Dialog;

namespace {

// Drives the search and keywords windows as a user would and compares what they leave behind in
// the database, in the recorded messages and in Suchergebnis, the global result that the search
// window fills and the browser lists. A test first stores its charts and keywords, then builds the
// window, sets fields found by object name and clicks. Expectations read the results back through
// ergebnis() and worte() rather than through the windows. Work that must happen while a search or
// dialog is running is queued before the click that starts it, because that click returns only
// when the search or dialog has ended.
class SucheFenster : public morvalen::testing::RoadTest {
protected:
    // EXPECT_NE records a missing list under its name but does not stop the test, so null is still
    // returned. Object names are case-sensitive: "ComboPlanetAsp2" and "comboPlanetAsp1" are
    // spelled as the window has them.
    static QComboBox* box(QWidget* w, const char* name) {
        auto* c = w->findChild<QComboBox*>(QString::fromUtf8(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // The name is read as UTF-8 because "inpSchlüsselwort" contains an umlaut. A field that is not
    // found comes back as null without a recorded failure.
    static QLineEdit* feld(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(QString::fromUtf8(name)); }
    static QLabel* gefunden(QWidget* w) { return w->findChild<QLabel*>(QStringLiteral("labFound")); }
    // Gives the same empty list for a null Suchergebnis and for one without entries, so a test
    // using it cannot tell these apart. The walk moves the position inside the shared object and
    // leaves it at the end.
    static std::vector<long> ergebnis() {
        std::vector<long> ids;
        if (!Suchergebnis) return ids;
        for (Suchergebnis->MoveFirst(); !Suchergebnis->EOF_(); Suchergebnis->MoveNext())
            ids.push_back(Suchergebnis->Item());
        return ids;
    }
    // Sorting by id gives the keywords in the order they were stored, which lets tests compare
    // whole lists. The table name holds an umlaut and is therefore quoted in the SQL.
    static QStringList worte(long person) {
        QStringList w;
        QSqlQuery q = run(QStringLiteral("SELECT Suchwort FROM \"Suchwörter\" WHERE Person_ID = ? ORDER BY id"),
                          {QVariant::fromValue<qlonglong>(person)});
        while (q.next()) w << q.value(0).toString();
        return w;
    }
    // Writes the row straight into the table, so a test's starting data does not depend on the
    // keywords window it may be testing.
    static void wort(long person, const char* text) {
        run(QStringLiteral("INSERT INTO \"Suchwörter\" (Person_ID, Suchwort) VALUES (?, ?)"),
            {QVariant::fromValue<qlonglong>(person), QString::fromUtf8(text)});
    }
};

TEST_F(SucheFenster, ListsStartOnAllAndEnableWithAChoice) {
    fSearchDB::Form f;
    EXPECT_FALSE(gefunden(&f)->isVisibleTo(&f));
    QComboBox* arten = box(&f, "ComboArt");
    EXPECT_EQ(arten->currentText(), QStringLiteral("alle Horoskoparten"));
    // The entry for all kinds carries the id 0, while a real kind carries its own id as item data.
    EXPECT_EQ(arten->currentData().toLongLong(), 0);
    // findText gives -1 for a text that is not in the list: this kind is not offered for
    // searching.
    EXPECT_EQ(arten->findText(QStringLiteral("Transit Zeitraum")), -1);
    for (const char* name : {"comboPlanet", "comboZeichenPlanet", "comboHausPlanet", "comboPlanetAsp1", "comboAspekt",
                             "ComboPlanetAsp2", "ComboHaus", "comboZeichenHaus"}) {
        QComboBox* c = box(&f, name);
        EXPECT_EQ(c->currentIndex(), 0) << name;
        EXPECT_EQ(c->itemText(0), QStringLiteral("- alle -")) << name;
        EXPECT_EQ(c->itemData(0).toLongLong(), 0) << name;
    }
    // One "- alle -" entry plus twelve houses makes 13, so the index of an entry equals its house
    // number: index 12 is "Haus 12".
    EXPECT_EQ(box(&f, "ComboHaus")->count(), 13);
    EXPECT_EQ(box(&f, "ComboHaus")->itemText(12), QStringLiteral("Haus 12"));
    EXPECT_EQ(box(&f, "comboZeichenPlanet")->itemText(1), QStringLiteral("Widder"));

    // Each rule names a leading list and the lists that can be used only once the leading one has
    // a choice. The front entry of each group is also the one whose kept choice is checked below.
    struct {
        const char* liste;
        std::vector<const char*> abhaengig;
    } regeln[] = {{"comboPlanet", {"comboZeichenPlanet", "comboHausPlanet"}},
                  {"comboPlanetAsp1", {"comboAspekt", "ComboPlanetAsp2"}},
                  {"ComboHaus", {"comboZeichenHaus"}}};
    for (const auto& r : regeln) {
        for (const char* a : r.abhaengig) EXPECT_FALSE(box(&f, a)->isEnabled()) << a;
        // Index 2 stands for any real choice; index 0 is "- alle -" and disables the dependent
        // lists again.
        box(&f, r.liste)->setCurrentIndex(2);
        for (const char* a : r.abhaengig) EXPECT_TRUE(box(&f, a)->isEnabled()) << a;
        // The dependent list gets a choice before its leading list goes back to 0, so the check
        // for index 3 can tell a list that was merely disabled from one that was also reset.
        box(&f, r.abhaengig.front())->setCurrentIndex(3);
        box(&f, r.liste)->setCurrentIndex(0);
        // Disabled again, keeping its choice.
        EXPECT_FALSE(box(&f, r.abhaengig.front())->isEnabled()) << r.liste;
        EXPECT_EQ(box(&f, r.abhaengig.front())->currentIndex(), 3) << r.liste;
    }
}

TEST_F(SucheFenster, WithoutCriteriaTheMessageShowsAndTheResultStays) {
    Suchergebnis = std::make_unique<clVektorID>();
    // 77 marks an earlier result. It must still be there after both refused searches, which shows
    // that the criteria are checked before Suchergebnis is replaced or emptied.
    Suchergebnis->AddItem(77);
    fSearchDB::Form f;
    // A kind alone, and a point without its sign or house, are no criteria.
    box(&f, "ComboArt")->setCurrentIndex(0);
    klicke(&f, "comSearch");
    // Choosing a point enables its sign list, but without a sign or house the search is refused
    // again. The refusal also puts the point list back to index 0, and with it the sign list is
    // disabled, as the next checks show.
    box(&f, "comboPlanet")->setCurrentIndex(1);
    klicke(&f, "comSearch");
    EXPECT_EQ(box(&f, "comboPlanet")->currentIndex(), 0);
    EXPECT_FALSE(box(&f, "comboZeichenPlanet")->isEnabled());
    // One message for each of the two clicks.
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.last().text, QStringLiteral("Bitte Auswahlkriterien eingeben"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Dateneingabe"));
    EXPECT_EQ(ergebnis(), std::vector<long>{77});
    EXPECT_FALSE(gefunden(&f)->isVisibleTo(&f));
}

// Of the three names, "AN*" matches Anna and anton whatever their case, so the first search counts
// 2. With the kind SOL added only anton is left, and the count falls to 1. That one entry must
// survive the "comClose" button and be gone after the close box or Esc.
TEST_F(SucheFenster, CloseButtonKeepsTheResultAnyOtherWayEmptiesIt) {
    zeile(QStringLiteral("Anna"), "RAD");
    zeile(QStringLiteral("Bert"), "RAD");
    const long anton = zeile(QStringLiteral("anton"), "SOL");
    enum class Weg { Beenden, Schliessfeld, Esc };
    for (const Weg weg : {Weg::Beenden, Weg::Schliessfeld, Weg::Esc}) {
        // Each pass starts with an empty result and a new window, since the pass before has closed
        // its window and may have left anton in the result.
        Suchergebnis = std::make_unique<clVektorID>();
        fSearchDB::Form f;
        f.show();
        feld(&f, "inpName")->setText(QStringLiteral("AN*"));
        klicke(&f, "comSearch");
        // isVisibleTo asks whether the label itself is shown within the window, whatever the state
        // of the window on screen.
        EXPECT_TRUE(gefunden(&f)->isVisibleTo(&f));
        EXPECT_EQ(gefunden(&f)->text(), QStringLiteral("2"));
        // A second search replaces the first.
        feld(&f, "inpName")->setText(QStringLiteral("an*"));
        // The kind is found by the id in its item data, so the test does not depend on the order
        // or wording of the list.
        box(&f, "ComboArt")->setCurrentIndex(box(&f, "ComboArt")->findData(QVariant::fromValue<qlonglong>(art("SOL"))));
        klicke(&f, "comSearch");
        EXPECT_EQ(gefunden(&f)->text(), QStringLiteral("1"));
        EXPECT_EQ(ergebnis(), std::vector<long>{anton});
        if (weg == Weg::Beenden)
            klicke(&f, "comClose");
        else if (weg == Weg::Schliessfeld)
            f.close();
        else
            QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(ergebnis(), weg == Weg::Beenden ? std::vector<long>{anton} : std::vector<long>{})
            << static_cast<int>(weg);
    }
}

// A search that runs a while shows a progress window whose cancel button breaks it off: no
// number shows and Suchergebnis is empty; the next search runs to its end and hides the window.
// A short search shows none.
TEST_F(SucheFenster, ProgressWindowCancelsALongSearch) {
    const long anna = zeile(QStringLiteral("Anna"), "RAD");
    wort(anna, "Musik");
    Suchergebnis = std::make_unique<clVektorID>();
    Suchergebnis->AddItem(77);
    fSearchDB::Form f;
    f.show();
    QStringList items;
    // The 2000 patterns "kein0*" to "kein1999*" match no stored keyword and only make the search
    // long. The one matching word stands last, so finding Anna shows that the list was worked
    // through to its end.
    for (int i = 0; i < 2000; ++i) items << QStringLiteral("kein%1*").arg(i);
    items << QStringLiteral("musik");
    feld(&f, "inpSchlüsselwort")->setText(items.join(QStringLiteral(", ")));

    // Starts as true, so the expectation below also fails if the timer never ran during the
    // search.
    bool kurzGezeigt = true;
    // A zero timer fires as soon as an event loop runs. Queued before the click, it runs inside
    // the search, when that processes events, and finds the progress window created but still
    // hidden.
    QTimer::singleShot(0, [&] {
        auto* fenster = f.findChild<QProgressDialog*>(QStringLiteral("Suchfortschritt"));
        kurzGezeigt = fenster == nullptr || fenster->isVisible();
    });
    klicke(&f, "comSearch");
    EXPECT_FALSE(kurzGezeigt);
    EXPECT_EQ(ergebnis(), std::vector<long>{anna});

    // Fortschritt_nach_ms() hands out a reference to a value that outlasts the window. The old
    // value is kept here and written back at the end, or later tests would run with the changed
    // delay.
    const int vorher = fSearchDB::Fortschritt_nach_ms();
    // With a delay of 0 the progress window shows at once, so the timer below can find it visible
    // without a search that really takes long.
    fSearchDB::Fortschritt_nach_ms() = 0;

    QString sichtbar;
    QTimer::singleShot(0, [&] {
        auto* fenster = f.findChild<QProgressDialog*>(QStringLiteral("Suchfortschritt"));
        // ASSERT inside a lambda leaves only the lambda. The test itself goes on and then fails at
        // the check of sichtbar, which is still empty.
        ASSERT_NE(fenster, nullptr);
        // Stays empty for a hidden window, so the one comparison after the click checks both that
        // the window was visible and what it said.
        sichtbar = fenster->isVisible() ? fenster->labelText() : QString();
        auto* abbrechen = fenster->findChild<QPushButton*>();
        ASSERT_NE(abbrechen, nullptr);
        EXPECT_EQ(abbrechen->text(), QStringLiteral("Abbrechen"));
        abbrechen->click();
    });
    klicke(&f, "comSearch");
    EXPECT_EQ(sichtbar, QStringLiteral("Die Datenbank wird durchsucht ..."));
    EXPECT_FALSE(gefunden(&f)->isVisibleTo(&f));
    // The first search had left Anna in the result, so an empty one here means that cancelling
    // cleared it and did not restore the earlier find.
    EXPECT_TRUE(ergebnis().empty());

    // The delay is still 0 but no timer presses cancel now, so the same search runs to its end and
    // shows that the cancellation does not carry over.
    klicke(&f, "comSearch");
    EXPECT_TRUE(gefunden(&f)->isVisibleTo(&f));
    EXPECT_EQ(gefunden(&f)->text(), QStringLiteral("1"));
    EXPECT_EQ(ergebnis(), std::vector<long>{anna});
    auto* fenster = f.findChild<QProgressDialog*>(QStringLiteral("Suchfortschritt"));
    // The progress window may be gone or merely hidden after the search; both are accepted.
    EXPECT_TRUE(fenster == nullptr || !fenster->isVisible());
    EXPECT_EQ(messages.count(), 0);
    fSearchDB::Fortschritt_nach_ms() = vorher;
}

// While a search runs, nothing the user does reaches the search window, also in the moment before
// its progress window shows: a second click on "Finden" or Enter starts no second search inside
// the first, and Esc, the close box or "Beenden" do not end the window. The search finds its one
// chart and shows it.
TEST_F(SucheFenster, NoClickOrKeyReachesTheSearchWindowWhileASearchRuns) {
    const long anna = zeile(QStringLiteral("Anna"), "RAD");
    wort(anna, "Musik");
    // Bert lacks the keyword "musik". If the running search picked up the name "Bert" typed below,
    // the result could no longer be Anna alone.
    const long bert = zeile(QStringLiteral("Bert"), "RAD");
    wort(bert, "Sport");
    QStringList items;
    for (int i = 0; i < 2000; ++i) items << QStringLiteral("kein%1*").arg(i);
    items << QStringLiteral("musik");
    // Each case is one user action, run from the timer while the search is under way. The text in
    // "was" names the case in a failure message.
    const struct {
        const char* was;
        std::function<void(fSearchDB::Form&)> tun;
    } faelle[] = {
        {"a second click on Finden",
         [](fSearchDB::Form& f) {
             // Sends mouse events to the button, as a user's click does, whereas click() would
             // trigger it directly and bypass any blocking of input.
             QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("comSearch")), Qt::LeftButton);
         }},
        {"Enter on the window", [](fSearchDB::Form& f) { QTest::keyClick(&f, Qt::Key_Return); }},
        {"Enter in the name field", [](fSearchDB::Form& f) { QTest::keyClick(feld(&f, "inpName"), Qt::Key_Enter); }},
        {"Esc", [](fSearchDB::Form& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"the close box", [](fSearchDB::Form& f) { f.close(); }},
        {"a click on Beenden",
         [](fSearchDB::Form& f) {
             QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("comClose")), Qt::LeftButton);
         }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        // A fresh result and window for each action, so that nothing an earlier case did can hide
        // a failure in this one.
        Suchergebnis = std::make_unique<clVektorID>();
        fSearchDB::Form f;
        f.show();
        feld(&f, "inpSchlüsselwort")->setText(items.join(QStringLiteral(", ")));
        // Becomes true only if the timer ran while the progress window existed but was not yet
        // visible, which is the moment this test is about. Without that check a case could pass
        // although its action came after the search.
        bool waehrend = false;
        QTimer::singleShot(0, [&] {
            auto* fenster = f.findChild<QProgressDialog*>(QStringLiteral("Suchfortschritt"));
            waehrend = fenster != nullptr && !fenster->isVisible();
            // The search sees the name field as it was when it began.
            feld(&f, "inpName")->setText(QStringLiteral("Bert"));
            fall.tun(f);
        });
        QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("comSearch")), Qt::LeftButton);
        EXPECT_TRUE(waehrend) << "the search ran no event loop before its progress window";
        // Still open after Esc, the close box or "comClose" during the search: the action was
        // dropped, not put off until the search had ended.
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(ergebnis(), std::vector<long>{anna});
        EXPECT_TRUE(gefunden(&f)->isVisibleTo(&f));
        EXPECT_EQ(gefunden(&f)->text(), QStringLiteral("1"));
        EXPECT_EQ(messages.count(), 0);
        // Afterwards the window takes input again.
        QTest::keyClick(&f, Qt::Key_Escape);
        // The same Esc that had no effect during the search now closes the window, so the block on
        // input ended with the search.
        EXPECT_FALSE(f.isVisible());
    }

    // The progress window, once it shows, takes the click on its cancel button.
    const int vorher = fSearchDB::Fortschritt_nach_ms();
    // Lets the progress window show at once for this last part; the old value goes back right
    // after the click, ahead of the expectations.
    fSearchDB::Fortschritt_nach_ms() = 0;
    Suchergebnis = std::make_unique<clVektorID>();
    fSearchDB::Form f;
    f.show();
    feld(&f, "inpSchlüsselwort")->setText(items.join(QStringLiteral(", ")));
    bool geklickt = false;
    QTimer::singleShot(0, [&] {
        auto* fenster = f.findChild<QProgressDialog*>(QStringLiteral("Suchfortschritt"));
        auto* abbrechen = fenster ? fenster->findChild<QPushButton*>() : nullptr;
        // Leaves without clicking if the window is missing or hidden. geklickt then stays false
        // and the test fails on that, not on a null pointer.
        if (!abbrechen || !fenster->isVisible()) return;
        geklickt = true;
        QTest::mouseClick(abbrechen, Qt::LeftButton);
    });
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("comSearch")), Qt::LeftButton);
    fSearchDB::Fortschritt_nach_ms() = vorher;
    EXPECT_TRUE(geklickt);
    EXPECT_FALSE(gefunden(&f)->isVisibleTo(&f));
    EXPECT_TRUE(ergebnis().empty());
}

// A pasted keyword list longer than a text field usually keeps (32,767 characters) is kept and
// searched whole: the word at its end finds its chart.
TEST_F(SucheFenster, AKeywordListBeyondTheFieldsUsualLimitIsSearchedWhole) {
    const long anna = zeile(QStringLiteral("Anna"), "RAD");
    wort(anna, "Zielwort");
    QStringList items;
    // Pads the number to five digits, from "wort00000" to "wort03999", so every filler word has
    // nine characters and the length of the list is predictable.
    for (int i = 0; i < 4000; ++i) items << QStringLiteral("wort%1").arg(i, 5, 10, QLatin1Char('0'));
    items << QStringLiteral("zielwort");
    const QString liste = items.join(QStringLiteral(", "));
    // 4000 words of 9 characters, "zielwort" with 8 and 4000 separators of 2 make 44008
    // characters. This guards the test itself: a shorter list would fit into the usual limit and
    // prove nothing.
    ASSERT_GT(liste.size(), 40000);
    Suchergebnis = std::make_unique<clVektorID>();
    fSearchDB::Form f;
    QLineEdit* schluessel = feld(&f, "inpSchlüsselwort");
    ASSERT_NE(schluessel, nullptr);
    // Text can enter the field by setText or by insert, and QLineEdit applies its maximum length
    // to both, so both are tried.
    for (const bool eingefuegt : {false, true}) {
        SCOPED_TRACE(eingefuegt ? "inserted as a paste does" : "set");
        schluessel->clear();
        if (eingefuegt)
            schluessel->insert(liste);
        else
            schluessel->setText(liste);
        // Checks the length before searching, so a cut-off list shows up here and not merely as a
        // chart that was not found.
        EXPECT_EQ(schluessel->text().size(), liste.size());
        klicke(&f, "comSearch");
        EXPECT_EQ(ergebnis(), std::vector<long>{anna});
        EXPECT_EQ(gefunden(&f)->text(), QStringLiteral("1"));
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SucheFenster, EnglishTexts) {
    // The language is set before the windows are built, because their titles and list entries are
    // checked without any further switch.
    Config_Parameter.PSingle(Par_Sprache, 2.0f);
    fSearchDB::Form f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Extended Search"));
    EXPECT_EQ(box(&f, "ComboHaus")->itemText(1), QStringLiteral("house 1"));
    EXPECT_EQ(box(&f, "comboPlanet")->itemText(0), QStringLiteral("- all -"));
    EXPECT_EQ(box(&f, "ComboArt")->currentText(), QStringLiteral("all horoscope types"));
    // No criteria are set, so this click brings up the English form of the refusal message.
    klicke(&f, "comSearch");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Please enter search criteria"));
    fKeywords::Form k;
    EXPECT_EQ(k.windowTitle(), QStringLiteral("Keywords"));
    EXPECT_EQ(k.modell()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Keyword"));
}

TEST_F(SucheFenster, KeywordGridEditsTheRowsOfTheCurrentHoroscopeOnly) {
    const long a = zeile(QStringLiteral("Anna"), "RAD");
    const long b = zeile(QStringLiteral("Bert"), "RAD");
    wort(a, "Beruf");
    // Bert's keyword is stored between Anna's two, so the grid shows the right rows only if it
    // selects by person and not by a run of neighbouring ids.
    wort(b, "Fremd");
    wort(a, "Musik");
    // The keywords window takes its horoscope from Horoskop_akt, so the id must be set before the
    // window is built.
    Horoskop_akt.id(a);
    fKeywords::Form f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Schlüsselwörter"));
    fKeywords::Modell* m = f.modell();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Suchwort"));
    ASSERT_EQ(m->rowCount(), 3);  // two keywords and the new line
    EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("Beruf"));
    EXPECT_EQ(m->index(1, 0).data().toString(), QStringLiteral("Musik"));
    EXPECT_EQ(m->index(2, 0).data().toString(), QString());

    // A new keyword in the new line, a changed one, a line deleted with the Delete key.
    EXPECT_TRUE(m->setData(m->index(2, 0), QStringLiteral("Sport")));
    // Filling the new line turned it into a stored keyword, and another empty line follows it:
    // three keywords and one new line.
    EXPECT_EQ(m->rowCount(), 4);
    // Holds a single quote and double quotes, both with a meaning in SQL. The text must arrive in
    // the table unchanged.
    EXPECT_TRUE(m->setData(m->index(1, 0), QStringLiteral("Musik's \"Jazz\"")));
    auto* grid = f.findChild<QTableView*>(QStringLiteral("DBGrid1"));
    // Row 0 is "Beruf". The whole row is selected first, as the Delete key acts on the selected
    // line.
    grid->selectRow(0);
    QTest::keyClick(grid, Qt::Key_Delete);
    // The changed keyword still comes before "Sport" when sorted by id, so the change updated its
    // row and did not store a new one.
    EXPECT_EQ(worte(a), (QStringList{QStringLiteral("Musik's \"Jazz\""), QStringLiteral("Sport")}));
    EXPECT_EQ(worte(b), QStringList{QStringLiteral("Fremd")});
    EXPECT_EQ(m->rowCount(), 3);
    // Nothing typed into the new line stores nothing.
    EXPECT_FALSE(m->setData(m->index(2, 0), QString()));
    // Anna's two keywords and Bert's one; the refused empty text added no row.
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM \"Suchwörter\"")), 3);
    EXPECT_EQ(messages.count(), 0);

    // A horoscope without keywords: only the new line.
    Horoskop_akt.id(zeile(QStringLiteral("Clara"), "RAD"));
    fKeywords::Form leer;
    EXPECT_EQ(leer.modell()->rowCount(), 1);
}

// Keywords given to a temporary horoscope (a "-Tmp" line of the browser) go with it at exit: the
// keywords window says so, and how to keep it, in both languages; for a saved one it says nothing.
TEST_F(SucheFenster, KeywordsOfATemporaryHoroscopeSayThatItGoesAtExitAndHowToKeepIt) {
    shell::Installiere_Eingabedialoge();
    chart(QStringLiteral("Anna"), "RAD", 9999);
    chart(QStringLiteral("Bert"));
    // The texts are compared in parts: the first must open the hint and the second may stand
    // anywhere after it, so the wording between them is free to change.
    const struct {
        float sprache;
        const char* hinweis;
        const char* behalten;
    } faelle[] = {{1.0f,
                   "Dieses Horoskop ist nur vorübergehend gespeichert (-Tmp): Morvalen löscht es beim Beenden "
                   "mit seinen Suchwörtern.",
                   "„Horoskop in Datenbank speichern“ ankreuzen"},
                  {2.0f,
                   "This horoscope is only kept for the time being (-Tmp): Morvalen deletes it with its "
                   "keywords when it ends.",
                   "tick \"Save horoscope in database\""}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.sprache);
        Config_Parameter.PSingle(Par_Sprache, f.sprache);
        Horoskop_akt.Typ_ID(0);
        // A new browser for each language, built after the language has been set.
        fHorosDB::Form browser;
        for (const char* name : {"Anna", "Bert"}) {
            SCOPED_TRACE(name);
            // The row is looked up by name, so the test does not rely on the order of the
            // browser's list.
            zeileWaehlen(liste(&browser), namen(liste(&browser)).indexOf(QString::fromUtf8(name)));
            bool sichtbar = false;
            QString text;
            // Must be queued before the click, since the handler also closes the dialog.
            // Visibility and text are copied out while the dialog is open, because isVisible() is
            // false for a label in a closed window.
            beimNaechstenDialog([&](QDialog* d) {
                auto* hinweis = d->findChild<QLabel*>(QStringLiteral("labTemporaer"));
                sichtbar = hinweis && hinweis->isVisible();
                text = hinweis ? hinweis->text() : QString();
                klicke(d, "comClose");
            });
            klicke(&browser, "comKeywords");
            // The hint must show for Anna and stay away for Bert; the text checks that follow are
            // therefore skipped for Bert.
            EXPECT_EQ(sichtbar, QString::fromUtf8(name) == QStringLiteral("Anna"));
            if (!sichtbar) continue;
            EXPECT_TRUE(text.startsWith(QString::fromUtf8(f.hinweis))) << text.toStdString();
            EXPECT_TRUE(text.contains(QString::fromUtf8(f.behalten))) << text.toStdString();
        }
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SucheFenster, BrowserButtonsOpenKeywordsAndSearch) {
    shell::Installiere_Eingabedialoge();
    const long anna = chart(QStringLiteral("Anna"));
    chart(QStringLiteral("Bert"));
    Horoskop_akt.Typ_ID(0);
    fHorosDB::Form browser;
    ASSERT_TRUE(browser.findChild<QPushButton*>(QStringLiteral("comKeywords"))->isEnabled());
    ASSERT_TRUE(browser.findChild<QPushButton*>(QStringLiteral("comSearch"))->isEnabled());

    // Keywords of the selected chart.
    zeileWaehlen(liste(&browser), namen(liste(&browser)).indexOf(QStringLiteral("Anna")));
    beimNaechstenDialog([](QDialog* d) {
        auto* k = qobject_cast<fKeywords::Form*>(d);
        ASSERT_NE(k, nullptr);
        // Anna has no keywords yet, so row 0 is the empty new line and setting it stores a new
        // keyword.
        k->modell()->setData(k->modell()->index(0, 0), QStringLiteral("Gesang"));
        klicke(d, "comClose");
    });
    klicke(&browser, "comKeywords");
    EXPECT_EQ(worte(anna), QStringList{QStringLiteral("Gesang")});

    // The search by that keyword lists Anna alone.
    beimNaechstenDialog([](QDialog* d) {
        // "ges*" finds "Gesang", so the keyword search ignores case and accepts the star as it
        // does for names.
        feld(d, "inpSchlüsselwort")->setText(QStringLiteral("ges*"));
        klicke(d, "comSearch");
        klicke(d, "comClose");
    });
    klicke(&browser, "comSearch");
    // The browser takes over the result once the search window is closed with "comClose"; Bert,
    // listed before, is gone from the list.
    EXPECT_EQ(namen(liste(&browser)), QStringList{QStringLiteral("Anna")});
    EXPECT_EQ(messages.count(), 0);
}

// The database numbers charts with 64 bits. A chart whose number goes past 32 bits, where its low
// 32 bits name another stored chart: the search finds it, the browser lists it, opens it and
// deletes it as itself, never as that other chart.
TEST_F(SucheFenster, AChartNumberedPast32BitsIsFoundOpenedAndDeletedAsItself) {
    shell::Installiere_Eingabedialoge();
    const long eins = chart(QStringLiteral("Eins"));
    // SQLite keeps the last number given out for an AUTOINCREMENT table in sqlite_sequence. If
    // eins is 1, seq becomes 4294967296 and the next chart gets 4294967297, whose low 32 bits are
    // 1 again, the number of "Eins".
    run(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = 'Person'"),
        {QVariant::fromValue<qlonglong>((qlonglong(1) << 32) + eins - 1)});
    const long jenseits = chart(QStringLiteral("Jenseits"));
    // Makes sure the two numbers really collide in their low 32 bits, without which the rest would
    // prove nothing. The shift needs a long of 64 bits.
    ASSERT_EQ(jenseits, (1L << 32) + eins);
    Horoskop_akt.Typ_ID(0);
    fHorosDB::Form browser;
    beimNaechstenDialog([](QDialog* d) {
        feld(d, "inpName")->setText(QStringLiteral("Jenseits"));
        klicke(d, "comSearch");
        EXPECT_EQ(gefunden(d)->text(), QStringLiteral("1"));
        klicke(d, "comClose");
    });
    klicke(&browser, "comSearch");
    EXPECT_EQ(ergebnis(), std::vector<long>{jenseits});
    ASSERT_EQ(namen(liste(&browser)), QStringList{QStringLiteral("Jenseits")});
    zeileWaehlen(liste(&browser), 0);
    klicke(&browser, "comOK");
    // Cut to 32 bits, the id would have opened "Eins"; number and name are both checked.
    EXPECT_EQ(Horoskop_akt.id(), jenseits);
    EXPECT_EQ(Horoskop_akt.Name(), QStringLiteral("Jenseits"));

    // A second browser lists the stored charts afresh, so "Eins" is there as the chart that a
    // shortened number would hit.
    fHorosDB::Form wieder;
    zeileWaehlen(liste(&wieder), namen(liste(&wieder)).indexOf(QStringLiteral("Jenseits")));
    // The answer to the delete question is queued before the click that asks it.
    messages.answerNext(platform::vbYes);
    klicke(&wieder, "comDelete");
    EXPECT_EQ(namen(liste(&wieder)), QStringList{QStringLiteral("Eins")});
    // Counts the row of "Eins" in the table itself, so the check does not rest on the browser's
    // list alone.
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM Person WHERE id = ?"), {QVariant::fromValue<qlonglong>(eins)}),
              1);
}

}  // namespace
