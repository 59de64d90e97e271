// The birth-data dialog through its window: opening for a new and a stored chart, the checks of
// OK and of the fields on leaving them, the name rule, the place check with the chooser, the
// summer-time automatic, "Heute", and that only OK changes Horoskop_akt. The computation at OK is
// replaced by a recorder here; the whole road with the real computation is in test_neues_radix.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "EntryFixture.h"
#include "entry/Dateneingabe.h"
#include "entry/fAlt_Timezone.h"
#include "entry/fOrteList.h"

using namespace morvalen;
using namespace morvalen::testing;

namespace {

// Runs the birth-data dialog through its widgets and checks both what they show and what reaches
// the shared Horoskop_akt. newChart() or storedChart() prepares that chart, onDialog registers a
// callback, and Dateneingabe::Show() opens the window and returns once the callback has closed it.
// A dialog opened from inside, such as the place chooser or the time zone, needs its own onDialog
// before the click that opens it. The dialog writes into Horoskop_akt while it is still open, so
// the tests look at the chart inside the callback as well as after Show(). A recorder in place of
// the computation counts in computed how often OK got through.
constexpr long RAD = 1, TRA = 3;
// Ids of house systems as a chart stores them; the list shows them as "Placidus" and "Koch".
constexpr long PLA = 1, KOC = 2;

// Swaps the computation hook for the time of one test and offers helpers to prepare charts and to
// work the fields. Expectations on computed mean accepted OKs: 0 after a refusal or a cancelled
// dialog.
class DateneingabeTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        // The accessor gives access to the one shared hook, so the former function is copied
        // before it is overwritten. The new lambda captures this and must not stay installed
        // longer than the test object lives.
        savedHook_ = Dateneingabe::Rechne_Horoskop_Hook();
        Dateneingabe::Rechne_Horoskop_Hook() = [this] {
            ++computed;
            Horoskop_akt.id(4711);  // what storing a chart does to the id
        };
    }
    void TearDown() override {
        // The hook is put back before the base fixture is taken down, which ends the use of the
        // lambda bound to this object.
        Dateneingabe::Rechne_Horoskop_Hook() = savedHook_;
        EntryTest::TearDown();
    }

    // As the chart commands prepare a new chart of a kind.
    static void newChart(long kind) {
        // The chart's kind and the current entry of Config_Horoskopart have to agree, since the
        // dialog takes defaults such as the save box and the house system from the kind.
        // New_Horoskop runs after both are set.
        Horoskop_akt.Typ_ID(kind);
        Config_Horoskopart.Find_ID(kind);
        Horoskop_akt.New_Horoskop();
    }
    // A stored chart loaded into Horoskop_akt (only the fields the dialog shows).
    static void storedChart(long id, int ordner, long haeuser) {
        // The fields are set one by one and nothing is read from the database. Fields that are not
        // listed, such as the free time shift, keep the value they had before, so a test that
        // depends on one sets it itself.
        clHoroskop& h = Horoskop_akt;
        h.Typ_ID(RAD);
        Config_Horoskopart.Find_ID(RAD);
        h.id(id);
        h.Name(QStringLiteral("Huber Eva"));
        h.Tag(5);
        h.Monat(3);
        h.Jahr(1970);
        h.zeit(QTime(7, 5, 9));
        h.Ort_ID(Orte::Wien);
        h.Ort(QStringLiteral("Wien"));
        h.Land(QStringLiteral("Österreich"));
        // East is negative and north positive. In the labels -16.37 becomes 16° 22' Ost, as 0.37 *
        // 60 = 22.2, and 48.21 becomes 48° 13' Nord, as 0.21 * 60 = 12.6 is rounded up.
        h.Laenge(-16.37f);
        h.Breite(48.21f);
        h.Zeitzone(1);
        h.Zeitzone_Kurzname(QStringLiteral("MEZ (GMT+1)"));
        h.Sommerzeit(0);
        h.Haeusersystem_ID(haeuser);
        h.Ordner_ID(ordner);
    }
    // Stores a bare row with kind and name in folder 1, which is enough for the name check: that
    // check looks at names within one kind.
    static void storePerson(const QString& name, long kind) {
        exec(db::DB_Horoskop, QStringLiteral("INSERT INTO Person (Typ_ID, Name, Ordner_ID) VALUES (?, ?, 1)"),
             {static_cast<int>(kind), name});
    }

    static QLineEdit* field(Dateneingabe::Form& f, const char* name) { return child<QLineEdit>(f, name); }
    static QLabel* lab(Dateneingabe::Form& f, const char* name) { return child<QLabel>(f, name); }
    static QCheckBox* box(Dateneingabe::Form& f, const char* name) { return child<QCheckBox>(f, name); }
    // QPushButton::click() does not move the focus, so the field last edited is not left by it. A
    // test that wants the check on leaving a field uses type() instead.
    static void click(Dateneingabe::Form& f, const char* name) { child<QPushButton>(f, name)->click(); }
    // Types a text into a field and leaves it for the next one, as the user does.
    static void type(Dateneingabe::Form& f, const char* name, const QString& text, const char* next) {
        // The field must own the focus before the text is set, because the dialog's checks hang on
        // losing it; handing the focus to the next widget is what sets them off.
        QLineEdit* e = field(f, name);
        e->setFocus(Qt::TabFocusReason);
        e->setText(text);
        f.findChild<QWidget*>(QString::fromLatin1(next))->setFocus(Qt::TabFocusReason);
    }
    // Name, date and time of a new chart (no place yet).
    static void fillBasics(Dateneingabe::Form& f, const QString& name, const QString& datum, const QString& zeit) {
        // The focus ends in the place field, with date and time already filled. The summer-time
        // automatic that runs on leaving the place needs both of them.
        type(f, "Inp_Name", name, "Inp_Datum");
        type(f, "Inp_Datum", datum, "Inp_Zeit");
        type(f, "Inp_Zeit", zeit, "Inp_Ort");
    }

    // Number of accepted OKs; a test with several rounds sets it back to 0 itself if it counts per
    // round.
    int computed = 0;

private:
    // The hook as it was before SetUp, put back in TearDown.
    std::function<void()> savedHook_;
};

// ---- Opening ------------------------------------------------------------------------------------

TEST_F(DateneingabeTest, NewRadixOpensEmptyWithHousesAndTheKindsSaveDefault) {
    useFixturePlaces();
    newChart(RAD);
    Horoskop_akt.Alt_Zeitzone(105400);  // left by the chart shown before
    onDialog<Dateneingabe::Form>([](Dateneingabe::Form& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Dateneingabe für Radix"));
        EXPECT_EQ(lab(f, "Lab_Datum")->text(), QStringLiteral("Geburtsdatum"));
        EXPECT_EQ(child<QGroupBox>(f, "Frame_Ort")->title(), QStringLiteral("Geburtsort"));
        EXPECT_EQ(field(f, "Inp_Name")->text(), QString());
        EXPECT_EQ(field(f, "Inp_Datum")->toolTip(), QStringLiteral("Format: TT.MM.JJJJ"));
        EXPECT_FALSE(box(f, "Chk_Sommerzeit")->isChecked());
        // The hours field and its label belong to the summer-time box and stay hidden until it is
        // ticked.
        EXPECT_TRUE(field(f, "Inp_Sommer_Std")->isHidden());
        EXPECT_TRUE(lab(f, "Lab_Stunden")->isHidden());
        EXPECT_TRUE(box(f, "Chk_Haeuser")->isChecked());
        EXPECT_FALSE(child<QComboBox>(f, "Combo_Haeusersystem")->isHidden());
        EXPECT_EQ(child<QComboBox>(f, "Combo_Haeusersystem")->currentText(), QStringLiteral("Placidus"));
        EXPECT_TRUE(box(f, "chk_Save")->isChecked());  // parameter 6 of the radix kind is 1
        EXPECT_TRUE(child<QPushButton>(f, "com_OK")->isDefault());
        EXPECT_EQ(Horoskop_akt.Alt_Zeitzone(), 0);  // a new chart starts without a free shift
        click(f, "com_Cancel");
    });
    Dateneingabe::Show();
    EXPECT_EQ(Horoskop_akt.Alt_Zeitzone(), 105400);  // Cancel puts it back
    // Cancel answers with the id 0, whereas the recorder would have left 4711 after OK.
    EXPECT_EQ(Horoskop_akt.id(), 0);
}

TEST_F(DateneingabeTest, CaptionsFollowTheKindAndTheLanguage) {
    useFixturePlaces();
    // The three texts checked vary independently of each other: the title follows the language for
    // kind 8 too, while its date and place captions do not.
    struct Case {
        long kind;
        bool english;
        const char* title;
        const char* datum;
        const char* frame;
    };
    // Kinds 1, 3 and 4 have captions of their own for date and place; kind 8 stands for the
    // remaining ones and falls back to the words of the birth chart.
    const Case cases[] = {
        {TRA, false, "Dateneingabe für Transit", "Transitdatum", "Transitort"},
        {4, true, "Data entry for Combine", "Combine date", "Combine place"},
        {RAD, true, "Data entry for Radix", "Date of birth", "Place of birth"},
        {8, true, "Data entry for Progression", "Geburtsdatum", "Geburtsort"},  // any other kind: German
    };
    for (const Case& c : cases) {
        setEnglish(c.english);
        newChart(c.kind);
        onDialog<Dateneingabe::Form>([&c](Dateneingabe::Form& f) {
            EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.title));
            EXPECT_EQ(lab(f, "Lab_Datum")->text(), QString::fromUtf8(c.datum));
            EXPECT_EQ(child<QGroupBox>(f, "Frame_Ort")->title(), QString::fromUtf8(c.frame));
            click(f, "com_Cancel");
        });
        Dateneingabe::Show();
    }
    // The table covers the captions that depend on the kind; this round checks the texts that
    // depend on the language alone, the message box included.
    setEnglish(true);
    newChart(RAD);
    onDialog<Dateneingabe::Form>([](Dateneingabe::Form& f) {
        EXPECT_EQ(child<QPushButton>(f, "Com_Jetzt")->text(), QStringLiteral("Today"));
        EXPECT_EQ(box(f, "chk_Save")->text(), QStringLiteral("Save horoscope in database"));
        EXPECT_EQ(field(f, "Inp_Zeit")->toolTip(), QStringLiteral("Time in 24-hours format"));
        // OK on an untouched form is refused and leaves the window open, so the Cancel that
        // follows is needed to let Show() return.
        click(f, "com_OK");
        click(f, "com_Cancel");
    });
    Dateneingabe::Show();
    EXPECT_EQ(messages.last().text, QStringLiteral("Please enter data for the horoscope or click Cancel"));
    EXPECT_EQ(messages.last().title, QStringLiteral("No data entered"));
}

TEST_F(DateneingabeTest, NewTransitStartsWithTheBaseChartsName) {
    useFixturePlaces();
    newChart(TRA);
    // The name goes to reference chart 1 after New_Horoskop, and the dialog must offer it as the
    // name of the transit.
    Horoskop_akt.ReferenzHoroskop(1)->Name(QStringLiteral("Basis Berta"));
    onDialog<Dateneingabe::Form>([](Dateneingabe::Form& f) {
        EXPECT_EQ(field(f, "Inp_Name")->text(), QStringLiteral("Basis Berta"));
        EXPECT_FALSE(box(f, "chk_Save")->isChecked());  // parameter 6 of the transit kind is 0
        click(f, "com_Cancel");
    });
    Dateneingabe::Show();
}

TEST_F(DateneingabeTest, StoredChartShowsItsDataAndOkStoresItAgainAtOnce) {
    useFixturePlaces();
    // Folder 9999 marks a chart that is not kept. The save box has to follow the folder, even
    // though the radix kind would tick it for a new chart.
    storedChart(17, 9999, KOC);
    onDialog<Dateneingabe::Form>([](Dateneingabe::Form& f) {
        EXPECT_EQ(field(f, "Inp_Name")->text(), QStringLiteral("Huber Eva"));
        EXPECT_EQ(field(f, "Inp_Datum")->text(), QStringLiteral("05.03.1970"));
        EXPECT_EQ(field(f, "Inp_Datum")->toolTip(), QStringLiteral("5. März 1970"));
        EXPECT_EQ(field(f, "Inp_Zeit")->text(), QStringLiteral("07:05:09"));
        EXPECT_EQ(field(f, "Inp_Ort")->text(), QStringLiteral("Wien"));
        EXPECT_EQ(lab(f, "Lab_Land")->text(), QStringLiteral("Österreich"));
        EXPECT_EQ(lab(f, "Lab_Laenge")->text(), QString::fromUtf8("16°  22' Ost"));
        EXPECT_EQ(lab(f, "Lab_Breite")->text(), QString::fromUtf8("48 °  13' Nord"));
        EXPECT_EQ(lab(f, "Lab_Zeitzone")->text(), QStringLiteral("MEZ (GMT+1)"));
        EXPECT_EQ(f.Ort_ID(), Orte::Wien);
        EXPECT_EQ(child<QComboBox>(f, "Combo_Haeusersystem")->currentText(), QStringLiteral("Koch"));
        EXPECT_FALSE(box(f, "chk_Save")->isChecked());  // folder 9999, whatever the kind's default
        // A stored chart counts as changed from the start. Without that, OK would ask for data as
        // it does on an untouched new chart.
        EXPECT_TRUE(f.Datenaenderung());
        click(f, "com_OK");
    });
    Dateneingabe::Show();
    // OK went through at once and without a message; since the save box stayed unticked, the
    // folder remains 9999.
    EXPECT_EQ(computed, 1);
    EXPECT_EQ(Horoskop_akt.Ordner_ID(), 9999);
    EXPECT_EQ(Horoskop_akt.Haeusersystem_ID(), KOC);
    EXPECT_EQ(Horoskop_akt.zeit(), QTime(7, 5, 9));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(DateneingabeTest, StoredChartWithAnUnknownHouseSystemOpensWithoutHouses) {
    useFixturePlaces();
    // House system 77 is not in the catalogue. The dialog must report it and open without houses,
    // not with some other system silently selected.
    storedChart(17, 1, 77);
    onDialog<Dateneingabe::Form>([](Dateneingabe::Form& f) {
        EXPECT_FALSE(box(f, "Chk_Haeuser")->isChecked());
        EXPECT_TRUE(child<QComboBox>(f, "Combo_Haeusersystem")->isHidden());
        click(f, "com_Cancel");
    });
    Dateneingabe::Show();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Häusersystem nicht gefunden ID=77"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Fehler bei Dateneingabe"));
}

// ---- OK -----------------------------------------------------------------------------------------

TEST_F(DateneingabeTest, OkOnAnUntouchedNewRadixAsksForData) {
    useFixturePlaces();
    newChart(RAD);
    onDialog<Dateneingabe::Form>([this](Dateneingabe::Form& f) {
        // Name, date, time and place are all empty, yet one general message appears and not a
        // question for the name: the test for unchanged data comes before the tests of the single
        // fields.
        click(f, "com_OK");
        EXPECT_TRUE(f.isVisible());
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text,
                  QStringLiteral("Bitte die Daten für das Horoskop eingeben oder Abbruch clicken"));
        EXPECT_EQ(messages.last().title, QStringLiteral("Keine Daten eingegeben"));
        EXPECT_EQ(QApplication::focusWidget(), field(f, "Inp_Name"));
        click(f, "com_Cancel");
    });
    Dateneingabe::Show();
    EXPECT_EQ(computed, 0);
}

TEST_F(DateneingabeTest, OkAsksForEachMissingFieldInTurn) {
    useFixturePlaces();
    // One of the three texts is left empty per row; message and focus belong to that field.
    struct Case {
        const char* name;
        const char* datum;
        const char* zeit;
        const char* message;
        const char* focus;
    };
    // The place is empty in all three rows and is still not asked for, so name, date and time come
    // before the place in the checks of OK.
    const Case cases[] = {
        {"", "1.1.1990", "12:00", "Bitte einen Namen eingeben", "Inp_Name"},
        {"Meier", "", "12:00", "Bitte Datum eingeben", "Inp_Datum"},
        {"Meier", "1.1.1990", "", "Bitte Zeit eingeben", "Inp_Zeit"},
    };
    for (const Case& c : cases) {
        newChart(RAD);
        messages.clear();
        onDialog<Dateneingabe::Form>([&c](Dateneingabe::Form& f) {
            // The texts are set without entering or leaving the fields, so the refusal expected is
            // that of OK and not that of a field losing the focus.
            field(f, "Inp_Name")->setText(QString::fromUtf8(c.name));
            field(f, "Inp_Datum")->setText(QString::fromUtf8(c.datum));
            field(f, "Inp_Zeit")->setText(QString::fromUtf8(c.zeit));
            click(f, "com_OK");
            EXPECT_EQ(QApplication::focusWidget(), f.findChild<QWidget*>(QString::fromLatin1(c.focus))) << c.message;
            click(f, "com_Cancel");
        });
        Dateneingabe::Show();
        // The first message is the one that counts; further ones may follow while the dialog is
        // being left, so the number is only bounded from below.
        ASSERT_GE(messages.count(), 1);
        EXPECT_EQ(messages.messages().front().text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.messages().front().title, QStringLiteral("Dateneingabe unvollständig"));
    }
    EXPECT_EQ(computed, 0);
}

TEST_F(DateneingabeTest, OkRefusesAnUnknownPlaceAndInvalidDateOrTime) {
    useFixturePlaces();
    newChart(RAD);
    onDialog<Dateneingabe::Form>([this](Dateneingabe::Form& f) {
        // Place, date and time are wrong together. OK names one fault per click, in the order
        // place, date, time, and the test mends them one after the other.
        field(f, "Inp_Name")->setText(QStringLiteral("Meier"));
        field(f, "Inp_Datum")->setText(QStringLiteral("31.2.1990"));
        field(f, "Inp_Zeit")->setText(QStringLiteral("25:00"));
        field(f, "Inp_Ort")->setText(QStringLiteral("Nirgendwo"));
        // The unknown place opens the chooser, which the user cancels.
        onDialog<fOrteList::Form>([](fOrteList::Form& l) { child<QPushButton>(l, "comCancel")->click(); });
        click(f, "com_OK");
        f.activateWindow();  // the window system gives the focus back once the chooser closed
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        EXPECT_EQ(messages.last().text, QStringLiteral("Bitte Ort eingeben bzw. Ort unbekannt"));
        // An unresolved place name is cleared and its country shown as unknown, while a wrong date
        // or time stays in its field.
        EXPECT_EQ(field(f, "Inp_Ort")->text(), QString());
        EXPECT_EQ(lab(f, "Lab_Land")->text(), QStringLiteral("(unbekannt)"));

        // "Graz" has one match among the fixture places, so no chooser opens and OK gets as far as
        // the date.
        field(f, "Inp_Ort")->setText(QStringLiteral("Graz"));
        click(f, "com_OK");
        EXPECT_EQ(messages.last().text, QStringLiteral("Geburtsdatum ungültig\n\nDatumsformat: TT.MM.JJJJ"));
        EXPECT_EQ(messages.last().title, QStringLiteral("Fehler bei Dateneingabe"));
        EXPECT_EQ(QApplication::focusWidget(), field(f, "Inp_Datum"));
        // The refused text is left selected, so that typing replaces it at once.
        EXPECT_EQ(field(f, "Inp_Datum")->selectedText(), QStringLiteral("31.2.1990"));

        field(f, "Inp_Datum")->setText(QStringLiteral("28.2.1990"));
        click(f, "com_OK");
        EXPECT_EQ(messages.last().text, QStringLiteral("Geburtszeit ungültig\n\nZeitformat HH:MM:SS"));
        EXPECT_EQ(QApplication::focusWidget(), field(f, "Inp_Zeit"));
        click(f, "com_Cancel");
    });
    Dateneingabe::Show();
    EXPECT_EQ(computed, 0);
}

TEST_F(DateneingabeTest, NewNamesOfTheSameKindBecomeUniqueOnlyWhenTemporary) {
    useFixturePlaces();
    // The stored names leave a gap between #1 and #7 and include one whose text after the # is no
    // number.
    for (const char* n : {"Meier", "Meier #1", "Meier #7", "A#B"}) storePerson(QString::fromUtf8(n), RAD);
    storePerson(QStringLiteral("Transitname"), TRA);
    // typed is what the user enters and save the state of the save box; an unsaved chart is
    // renamed where a saved one is refused.
    struct Case {
        const char* typed;
        bool save;
        const char* stored;  // nullptr: refused
    };
    // "Meier" and "Meier #1" are taken, so "Meier" becomes "Meier #2" although #7 exists. "Meier
    // #7" counts on from its own number to 8. In "A#B" the part after the # is no number, so
    // counting starts behind "A" with "A#1", without a blank because the typed name had none.
    const Case cases[] = {
        {"Meier", false, "Meier #2"},
        {"meier", false, "meier #2"},  // names compare without case
        {"Meier #7", false, "Meier #8"},
        {"A#B", false, "A#1"},
        {"Meier", true, nullptr},
        {"Meier #7", true, nullptr},
        {"Transitname", true, "Transitname"},  // another kind may bear the same name
    };
    for (const Case& c : cases) {
        newChart(RAD);
        messages.clear();
        computed = 0;
        onDialog<Dateneingabe::Form>([&c](Dateneingabe::Form& f) {
            box(f, "chk_Save")->setChecked(c.save);
            fillBasics(f, QString::fromUtf8(c.typed), QStringLiteral("1.1.1990"), QStringLiteral("12:00"));
            type(f, "Inp_Ort", QStringLiteral("Graz"), "Inp_Name");
            click(f, "com_OK");
            // A refusal keeps the window open and it has to be cancelled; after an accepted OK it
            // is closed already.
            if (f.isVisible()) click(f, "com_Cancel");
        });
        Dateneingabe::Show();
        if (c.stored) {
            EXPECT_EQ(computed, 1) << c.typed;
            EXPECT_EQ(Horoskop_akt.Name(), QString::fromUtf8(c.stored)) << c.typed;
            // The save box decides the folder: 1 for a chart to keep, 9999 for a temporary one.
            EXPECT_EQ(Horoskop_akt.Ordner_ID(), c.save ? 1 : 9999);
        } else {
            EXPECT_EQ(computed, 0) << c.typed;
            // A single message shows that the name was refused before anything else was objected
            // to.
            ASSERT_EQ(messages.count(), 1) << c.typed;
            EXPECT_EQ(messages.last().text,
                      QStringLiteral(
                          "Ein Horoskop mit gleichen Namen existiert bereits. Bitte einen anderen Namen eingeben"));
        }
    }
}

TEST_F(DateneingabeTest, StoredChartKeepsANameAnotherChartBears) {
    useFixturePlaces();
    storePerson(QStringLiteral("Meier"), RAD);
    // The chart has an id and lies in folder 1. A new chart to be saved under this name would be
    // refused; a stored one may take it and is not renamed either.
    storedChart(17, 1, PLA);
    onDialog<Dateneingabe::Form>([](Dateneingabe::Form& f) {
        type(f, "Inp_Name", QStringLiteral("Meier"), "Inp_Datum");
        click(f, "com_OK");
    });
    Dateneingabe::Show();
    EXPECT_EQ(Horoskop_akt.Name(), QStringLiteral("Meier"));
    EXPECT_EQ(computed, 1);
}

TEST_F(DateneingabeTest, OkWritesTheFieldsAndTheSaveBoxBecomesTheKindsDefault) {
    useFixturePlaces();
    struct Case {
        bool haeuser;
        bool save;
        long system;
        long ordner;
        float par6;
    };
    // The second row switches houses and saving off: house system 0 and folder 9999 are stored,
    // and parameter 6 of the kind falls from the 1 of the first row to 0.
    const Case cases[] = {{true, true, PLA, 1, 1}, {false, false, 0, 9999, 0}};
    for (const Case& c : cases) {
        newChart(RAD);
        onDialog<Dateneingabe::Form>([&c](Dateneingabe::Form& f) {
            // The time is typed with a dot and must arrive as 12:30.
            fillBasics(f, QStringLiteral("Neu Nina"), QStringLiteral("15.7.1985"), QStringLiteral("12.30"));
            type(f, "Inp_Ort", QStringLiteral("graz"), "Inp_Name");
            // A new radix opens with houses on, so one click switches them off.
            if (!c.haeuser) box(f, "Chk_Haeuser")->click();
            // The box is set in both rows because its state at opening depends on the default the
            // round before has left.
            box(f, "chk_Save")->setChecked(c.save);
            click(f, "com_OK");
        });
        Dateneingabe::Show();
        const clHoroskop& h = Horoskop_akt;
        EXPECT_EQ(h.Name(), QStringLiteral("Neu Nina"));
        EXPECT_EQ(h.Tag(), 15);
        EXPECT_EQ(h.Monat(), 7);
        EXPECT_EQ(h.Jahr(), 1985);
        EXPECT_EQ(h.zeit(), QTime(12, 30));
        EXPECT_EQ(h.Ort(), QStringLiteral("graz"));  // the typed text of a single match
        EXPECT_EQ(h.Land(), QStringLiteral("Österreich"));
        EXPECT_EQ(h.Ort_ID(), Orte::Graz);
        EXPECT_EQ(h.Zeitzone(), 1.0f);
        EXPECT_EQ(h.Haeusersystem_ID(), c.system);
        EXPECT_EQ(h.Ordner_ID(), c.ordner);
        // The configuration has to stand on the radix kind again before its parameter is read.
        Config_Horoskopart.Find_ID(RAD);
        EXPECT_EQ(Config_Horoskopart.ParameterN(6), c.par6);
    }
}

TEST_F(DateneingabeTest, HousesOnWithoutASelectableSystemStoreTheKindsSystem) {
    useFixturePlaces();
    // configured is the house system entered for the kind, stored the one the chart must receive.
    struct Case {
        long configured;
        long stored;
    };
    // The kind's system 2 is in the catalogue though the box has nothing selected; system 77 is not.
    const Case cases[] = {{KOC, KOC}, {77, 0}};
    for (const Case& c : cases) {
        newChart(RAD);
        onDialog<Dateneingabe::Form>([&c](Dateneingabe::Form& f) {
            fillBasics(f, QStringLiteral("Ohne System"), QStringLiteral("1.1.1990"), QStringLiteral("12:00"));
            type(f, "Inp_Ort", QStringLiteral("Graz"), "Inp_Name");
            // Index -1 leaves the list without a selection while the houses box stays ticked, so
            // OK has to look for the system elsewhere.
            child<QComboBox>(f, "Combo_Haeusersystem")->setCurrentIndex(-1);
            // Changed while the dialog is open and directly before OK, which shows that OK reads
            // the kind's setting at that moment. A system outside the catalogue, 77, ends as 0 for
            // no houses.
            Config_Horoskopart.Haeusersystem(c.configured);
            click(f, "com_OK");
        });
        Dateneingabe::Show();
        EXPECT_EQ(Horoskop_akt.Haeusersystem_ID(), c.stored) << c.configured;
    }
}

// ---- Ways out without OK ------------------------------------------------------------------------

TEST_F(DateneingabeTest, CancelEscapeAndTheCloseBoxTakeBackWhatTheDialogWrote) {
    useFixturePlaces();
    // Gives "Heute" a place that differs from the chart's Wien and from the Sydney typed before,
    // so that each write can be told apart.
    exec(db::DB_Horoskop, QStringLiteral("UPDATE C_Aktuelles_Horoskop SET Ort_ID = ?, Sommerzeit = 0"),
         {Orte::Salzburg});
    enum Weg { Abbruch, Escape, Schliessen };
    for (Weg weg : {Abbruch, Escape, Schliessen}) {
        // The chart is prepared afresh per round, as Cancel and Escape change its id and the
        // recorded values must start from Wien.
        storedChart(17, 1, PLA);
        Horoskop_akt.Alt_Zeitzone(0);
        onDialog<Dateneingabe::Form>([this, weg](Dateneingabe::Form& f) {
            // The place check, "Heute" and the time zone all write into Horoskop_akt meanwhile.
            type(f, "Inp_Ort", QStringLiteral("Sydney"), "Inp_Name");
            // The place is in the chart as soon as the field is left, long before OK. This early
            // writing is what every way out has to undo.
            EXPECT_EQ(Horoskop_akt.Ort_ID(), Orte::Sydney);
            click(f, "Com_Jetzt");
            EXPECT_EQ(Horoskop_akt.Ort_ID(), Orte::Salzburg);
            // Registered before the click on the button, because the time zone window opens inside
            // that click.
            onDialog<fAlt_Timezone::Form>([](fAlt_Timezone::Form& z) {
                child<QRadioButton>(z, "opt_beliebig")->click();
                child<QLineEdit>(z, "text_Verschiebung")->setText(QStringLiteral("03:00:00"));
                child<QPushButton>(z, "com_OK")->click();
            });
            click(f, "Com_Alt_Zeitzone");
            // The typed 03:00:00 is 10800 seconds, and the value kept is 100000 + 10800 = 110800.
            EXPECT_EQ(Horoskop_akt.Alt_Zeitzone(), 110800);
            EXPECT_EQ(lab(f, "Lab_Zeitzone")->text(), QStringLiteral("Zeitdifferenz: 03:00:00"));
            if (weg == Abbruch)
                click(f, "com_Cancel");
            else if (weg == Escape)
                QTest::keyClick(&f, Qt::Key_Escape);
            else
                f.close();
        });
        Dateneingabe::Show();
        const clHoroskop& h = Horoskop_akt;
        EXPECT_EQ(h.id(), weg == Schliessen ? 17 : 0) << weg;  // Cancel answers 0, the close box nothing
        // Place id, coordinates, zone, zone name, free shift and place name must all be back at
        // the values of storedChart(); a restore that forgets one would leave a chart mixed from
        // two places.
        EXPECT_EQ(h.Ort_ID(), Orte::Wien) << weg;
        EXPECT_EQ(h.Laenge(), -16.37f) << weg;
        EXPECT_EQ(h.Breite(), 48.21f) << weg;
        EXPECT_EQ(h.Zeitzone(), 1.0f) << weg;
        EXPECT_EQ(h.Zeitzone_Kurzname(), QStringLiteral("MEZ (GMT+1)")) << weg;
        EXPECT_EQ(h.Alt_Zeitzone(), 0) << weg;
        EXPECT_EQ(h.Ort(), QStringLiteral("Wien")) << weg;
        EXPECT_EQ(computed, 0);
        EXPECT_EQ(status.last(), QString());  // the status text is cleared on closing
    }
}

TEST_F(DateneingabeTest, StoredChartOfAnUnknownKindOpensUnfilledAndOkClosesAtOnce) {
    useFixturePlaces();
    storedChart(17, 1, PLA);
    // Changed after storedChart() has filled the rest: the configuration stands on the radix kind
    // while the chart names a kind that does not exist.
    Horoskop_akt.Typ_ID(99);
    onDialog<Dateneingabe::Form>([this](Dateneingabe::Form& f) {
        // The message is there before the callback does anything, so it comes from the opening.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("Horoskopart nicht gefunden; Typ_ID=99"));
        EXPECT_EQ(messages.last().title, QStringLiteral("Fehler bei Dateneingabe"));
        // The chart has the name "Huber Eva", but the fields stay empty and the data count as
        // unchanged, unlike with a stored chart of a known kind.
        EXPECT_EQ(field(f, "Inp_Name")->text(), QString());
        EXPECT_FALSE(f.Datenaenderung());
        // A zone chosen meanwhile is no change of the data and is not kept either.
        onDialog<fAlt_Timezone::Form>([](fAlt_Timezone::Form& z) {
            child<QRadioButton>(z, "opt_beliebig")->click();
            child<QPushButton>(z, "com_OK")->click();
        });
        click(f, "Com_Alt_Zeitzone");
        EXPECT_FALSE(f.Datenaenderung());
        // With a new chart an unchanged form makes OK ask for data; with this stored one OK just
        // closes and computes nothing.
        click(f, "com_OK");
    });
    Dateneingabe::Show();
    EXPECT_EQ(computed, 0);
    // The id stays 17, so this is not the answer of Cancel, which would be 0; the zone chosen in
    // between is taken back all the same.
    EXPECT_EQ(Horoskop_akt.id(), 17);
    EXPECT_EQ(Horoskop_akt.Alt_Zeitzone(), 0);
}

// ---- Fields -------------------------------------------------------------------------------------

TEST_F(DateneingabeTest, LeavingDateTimeAndHoursRewritesOrRefusesTheirText) {
    useFixturePlaces();
    newChart(RAD);
    onDialog<Dateneingabe::Form>([this](Dateneingabe::Form& f) {
        type(f, "Inp_Datum", QStringLiteral("05.03.1970"), "Inp_Zeit");
        EXPECT_EQ(field(f, "Inp_Datum")->text(), QStringLiteral("05.03.1970"));
        EXPECT_EQ(field(f, "Inp_Datum")->toolTip(), QStringLiteral("5. März 1970"));
        // The dot counts as separator, pm adds 12 hours and the seconds are filled up: "7.30 pm"
        // becomes 19:30:00.
        type(f, "Inp_Zeit", QStringLiteral("7.30 pm"), "Inp_Ort");
        EXPECT_EQ(field(f, "Inp_Zeit")->text(), QStringLiteral("19:30:00"));
        EXPECT_EQ(messages.count(), 0);

        // 61 minutes are refused on leaving: the focus comes back to the field and the text is
        // kept and selected for retyping.
        type(f, "Inp_Zeit", QStringLiteral("7:61"), "Inp_Ort");
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("Geburtszeit ungültig\n\nZeitformat HH:MM:SS"));
        EXPECT_EQ(QApplication::focusWidget(), field(f, "Inp_Zeit"));
        EXPECT_EQ(field(f, "Inp_Zeit")->selectedText(), QStringLiteral("7:61"));

        // Entering the date leaves the time field a second time with its unchanged "7:61". That
        // must give no further message, so the count goes from 1 to 2 for the date alone.
        type(f, "Inp_Datum", QStringLiteral("32.1.1970"), "Inp_Zeit");
        ASSERT_EQ(messages.count(), 2);
        EXPECT_EQ(messages.last().text, QStringLiteral("Geburtsdatum ungültig\n\nDatumsformat: TT.MM.JJJJ"));
        EXPECT_EQ(QApplication::focusWidget(), field(f, "Inp_Datum"));
        EXPECT_EQ(field(f, "Inp_Datum")->selectedText(), QStringLiteral("32.1.1970"));

        // Ticking the box brings up the hours field with 1 as the usual shift.
        box(f, "Chk_Sommerzeit")->click();
        EXPECT_FALSE(field(f, "Inp_Sommer_Std")->isHidden());
        EXPECT_EQ(field(f, "Inp_Sommer_Std")->text(), QStringLiteral("1"));
        // Leaving the hours keeps the leading number, so "2 Std" becomes 2; a text without a
        // number becomes 0.
        type(f, "Inp_Sommer_Std", QStringLiteral("2 Std"), "Inp_Name");
        EXPECT_EQ(field(f, "Inp_Sommer_Std")->text(), QStringLiteral("2"));
        type(f, "Inp_Sommer_Std", QStringLiteral("abc"), "Inp_Name");
        EXPECT_EQ(field(f, "Inp_Sommer_Std")->text(), QStringLiteral("0"));
        box(f, "Chk_Sommerzeit")->click();
        EXPECT_TRUE(field(f, "Inp_Sommer_Std")->isHidden());
        // Unticking the houses hides the list of systems, just as the summer-time box governs its
        // hours field.
        box(f, "Chk_Haeuser")->click();
        EXPECT_TRUE(child<QComboBox>(f, "Combo_Haeusersystem")->isHidden());
        click(f, "com_Cancel");
    });
    Dateneingabe::Show();
}

TEST_F(DateneingabeTest, EachKindOfEntryCountsAsAChange) {
    useFixturePlaces();
    // act does one thing to a fresh form, and changed says whether Datenaenderung() must be true
    // afterwards.
    struct Case {
        const char* what;
        std::function<void(Dateneingabe::Form&)> act;
        bool changed;
    };
    // Passing through a field without altering it is no change, and neither is opening and closing
    // the time zone window. The hours count as soon as their text changes, even though the field
    // is hidden at that point.
    const std::vector<Case> cases = {
        {"name typed", [](Dateneingabe::Form& f) { type(f, "Inp_Name", QStringLiteral("X"), "Inp_Datum"); }, true},
        {"name left unchanged", [](Dateneingabe::Form& f) { type(f, "Inp_Name", QString(), "Inp_Datum"); }, false},
        {"hours", [](Dateneingabe::Form& f) { field(f, "Inp_Sommer_Std")->setText(QStringLiteral("2")); }, true},
        {"summer box", [](Dateneingabe::Form& f) { box(f, "Chk_Sommerzeit")->click(); }, true},
        {"houses box", [](Dateneingabe::Form& f) { box(f, "Chk_Haeuser")->click(); }, true},
        {"zone",
         [this](Dateneingabe::Form& f) {
             onDialog<fAlt_Timezone::Form>([](fAlt_Timezone::Form& z) { z.close(); });
             click(f, "Com_Alt_Zeitzone");
         },
         false},
    };
    for (const Case& c : cases) {
        newChart(RAD);
        onDialog<Dateneingabe::Form>([&c](Dateneingabe::Form& f) {
            // Asserted before the action, so that a true afterwards can only come from act.
            EXPECT_FALSE(f.Datenaenderung());
            c.act(f);
            EXPECT_EQ(f.Datenaenderung(), c.changed) << c.what;
            click(f, "com_Cancel");
        });
        Dateneingabe::Show();
    }
}

// ---- Place check --------------------------------------------------------------------------------

TEST_F(DateneingabeTest, OneMatchResolvesWithoutTheChooserAndKeepsTheTypedText) {
    useFixturePlaces();
    newChart(RAD);
    // onDialog returns a flag that tells whether its callback ran. The pointer is declared outside
    // the callback so that it can be read after the entry dialog has closed.
    auto chooser = std::make_shared<bool>(false);
    onDialog<Dateneingabe::Form>([&](Dateneingabe::Form& f) {
        // Set up as a trap: a chooser that opens against expectation is rejected instead of
        // blocking the test, and the flag gives it away.
        chooser = onDialog<fOrteList::Form>([](fOrteList::Form& l) { l.reject(); });
        type(f, "Inp_Ort", QStringLiteral("BERLIN"), "Inp_Name");
        EXPECT_EQ(field(f, "Inp_Ort")->text(), QStringLiteral("BERLIN"));
        EXPECT_EQ(lab(f, "Lab_Land")->text(), QStringLiteral("Deutschland"));
        // The place has the longitude -13.41, and 0.41 * 60 = 24.6 is shown as 25 minutes. After
        // typing, the zone label also carries the hours, which a stored chart's label does not.
        EXPECT_EQ(lab(f, "Lab_Laenge")->text(), QString::fromUtf8("13°  25' Ost"));
        EXPECT_EQ(lab(f, "Lab_Breite")->text(), QString::fromUtf8("52 °  31' Nord"));
        EXPECT_EQ(lab(f, "Lab_Zeitzone")->text(), QStringLiteral("MEZ (GMT+1) 1,0 Std"));
        EXPECT_EQ(f.Ort_ID(), Orte::Berlin);
        EXPECT_EQ(Horoskop_akt.Ort_ID(), Orte::Berlin);
        EXPECT_FLOAT_EQ(Horoskop_akt.Laenge(), -13.41f);
        EXPECT_EQ(Horoskop_akt.Zeitzone(), 1.0f);
        // Editing the text forgets the place.
        field(f, "Inp_Ort")->setText(QStringLiteral("BERLI"));
        // Without this the id of Berlin would stay attached to a text that no longer names it.
        EXPECT_EQ(f.Ort_ID(), 0);
        click(f, "com_Cancel");
    });
    Dateneingabe::Show();
    // Leaves a chooser opened with a delay the time to appear before the flag is read.
    QTest::qWait(20);
    EXPECT_FALSE(*chooser);
}

TEST_F(DateneingabeTest, AmbiguousNameIsResolvedInTheChooserByNameAndCountry) {
    useFixturePlaces();
    newChart(RAD);
    onDialog<Dateneingabe::Form>([this](Dateneingabe::Form& f) {
        onDialog<fOrteList::Form>([](fOrteList::Form& l) {
            EXPECT_EQ(Horoskop_akt.Ort(), QStringLiteral("Neustadt"));  // handed over to the chooser
            auto* combo = child<QComboBox>(l, "comboLand");
            // Choosing the country narrows the list to its places and selects one, so OK can
            // follow without a click in the list.
            combo->setCurrentIndex(combo->findText(QStringLiteral("Österreich")));
            // Only the first eight characters are compared, the length of "Neustadt", because the
            // entry may carry more text after the name.
            EXPECT_EQ(child<QListWidget>(l, "listOrte")->currentItem()->text().left(8), QStringLiteral("Neustadt"));
            child<QPushButton>(l, "comOK")->click();
        });
        type(f, "Inp_Ort", QStringLiteral("Neustadt"), "Inp_Name");
        EXPECT_EQ(lab(f, "Lab_Land")->text(), QStringLiteral("Österreich"));
        EXPECT_EQ(f.Ort_ID(), Orte::NeustadtAt);

        // The button opens the chooser on request; its zone label has two blanks before the hours.
        onDialog<fOrteList::Form>([](fOrteList::Form& l) {
            auto* combo = child<QComboBox>(l, "comboLand");
            combo->setCurrentIndex(combo->findText(QStringLiteral("Australien")));
            child<QPushButton>(l, "comOK")->click();
        });
        click(f, "comOrt");
        // The chooser's own spelling goes into the field, whereas a single match on a typed name
        // keeps what the user wrote.
        EXPECT_EQ(field(f, "Inp_Ort")->text(), QStringLiteral("Sydney"));
        EXPECT_EQ(lab(f, "Lab_Zeitzone")->text(), QStringLiteral("AEST (GMT+10)  10,0 Std"));
        EXPECT_EQ(lab(f, "Lab_Breite")->text(), QString::fromUtf8("33 °  52' Süd"));
        EXPECT_EQ(f.Ort_ID(), Orte::Sydney);
        // Leaving the field afterwards does not check the place again.
        QLineEdit* ort = field(f, "Inp_Ort");
        // The focus enters and leaves the field without an edit. A new check could open the
        // chooser again or replace the place just chosen.
        ort->setFocus();
        field(f, "Inp_Name")->setFocus();
        EXPECT_EQ(f.Ort_ID(), Orte::Sydney);
        click(f, "com_Cancel");
    });
    Dateneingabe::Show();
}

TEST_F(DateneingabeTest, CancelledChooserForAnUnknownNameLeavesThePlaceUnknown) {
    useFixturePlaces();
    newChart(RAD);
    // The language is switched after the chart was prepared and before the window opens, so the
    // texts for an unknown place must come in English.
    setEnglish(true);
    onDialog<Dateneingabe::Form>([this](Dateneingabe::Form& f) {
        onDialog<fOrteList::Form>([](fOrteList::Form& l) {
            // The unknown name is handed to the chooser as its search text, so the user need not
            // type it again.
            EXPECT_EQ(child<QLineEdit>(l, "inpText")->text(), QStringLiteral("Atlantis"));
            child<QPushButton>(l, "comCancel")->click();
        });
        type(f, "Inp_Ort", QStringLiteral("Atlantis"), "Inp_Name");
        // Cancelling the chooser clears the name and sets country, coordinates, zone and id to
        // their unknown values, so nothing of an earlier place remains visible.
        EXPECT_EQ(field(f, "Inp_Ort")->text(), QString());
        EXPECT_EQ(lab(f, "Lab_Land")->text(), QStringLiteral("(unknown)"));
        EXPECT_EQ(lab(f, "Lab_Laenge")->text(), QString::fromUtf8("0° 0'"));
        EXPECT_EQ(lab(f, "Lab_Breite")->text(), QString::fromUtf8("0° 0'"));
        EXPECT_EQ(lab(f, "Lab_Zeitzone")->text(), QStringLiteral("... 0 hours"));
        EXPECT_EQ(f.Ort_ID(), 0);
        click(f, "com_Cancel");
    });
    Dateneingabe::Show();
}

// The place chooser lets the windows be drawn once before it fills, so that the hourglass shows;
// what the user does in that moment reaches no window. A second click on "Ort" would open a second
// chooser inside the first; Esc would end the entry dialog, after which the place chosen in the
// list still went into the chart; Return would compute the chart before its place was chosen.
// Each way, one chooser opens, its place is shown, and Cancel leaves the chart as it was.
TEST_F(DateneingabeTest, WhileThePlaceChooserOpensNoClickOrKeyReachesTheEntryDialog) {
    useFixturePlaces();
    // was names the round in a failure, and tun is the input sent while the chooser is just
    // opening.
    const struct {
        const char* was;
        std::function<void(Dateneingabe::Form&)> tun;
    } faelle[] = {
        {"a second click on Ort",
         [](Dateneingabe::Form& f) { QTest::mouseClick(child<QPushButton>(f, "comOrt"), Qt::LeftButton); }},
        {"Esc", [](Dateneingabe::Form& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"Return", [](Dateneingabe::Form& f) { QTest::keyClick(&f, Qt::Key_Return); }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        // A stored chart in Wien gives Cancel a place to return to, which is checked after Show().
        storedChart(17, 1, PLA);
        int listen = 0;
        onDialog<Dateneingabe::Form>([&](Dateneingabe::Form& f) {
            // Before the chooser is on the screen, in its first round of window events.
            QTimer::singleShot(0, &f, [&f, &fall] { fall.tun(f); });
            // Every chooser that opens is answered, so that a second one is counted, not waited on.
            auto ende = std::make_shared<bool>(false);
            // The function schedules itself anew, so it is held through a shared pointer that its
            // own copies in the timer can still reach after the callback has returned.
            auto waehlen = std::make_shared<std::function<void()>>();
            *waehlen = [&listen, waehlen, ende] {
                // Stops the polling once the click has returned. A timer that is still pending
                // must not touch listen, which lives for one round only.
                if (*ende) return;
                // The cast gives null while the entry dialog itself is the active window, so that
                // is not taken for a chooser.
                auto* l = qobject_cast<fOrteList::Form*>(QApplication::activeModalWidget());
                if (l && l->isVisible()) {
                    ++listen;
                    auto* combo = child<QComboBox>(*l, "comboLand");
                    combo->setCurrentIndex(combo->findText(QStringLiteral("Australien")));
                    child<QPushButton>(*l, "comOK")->click();
                }
                // Goes on polling after a chooser was answered; otherwise a second one would wait
                // for input and the test would hang instead of counting 2.
                QTimer::singleShot(10, *waehlen);
            };
            QTimer::singleShot(10, *waehlen);
            // The chooser runs inside this click, so the line after it is reached only when the
            // chooser has closed.
            QTest::mouseClick(child<QPushButton>(f, "comOrt"), Qt::LeftButton);
            *ende = true;
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(field(f, "Inp_Ort")->text(), QStringLiteral("Sydney"));
            EXPECT_EQ(f.Ort_ID(), Orte::Sydney);
            // If the key did end the dialog, the expectation above has failed already and there is
            // nothing left to cancel.
            if (f.isVisible()) click(f, "com_Cancel");
        });
        Dateneingabe::Show();
        // One chooser, no computation and the place back at Wien: the early input was dropped and
        // not merely delayed until the chooser had gone.
        EXPECT_EQ(listen, 1);
        EXPECT_EQ(computed, 0);
        EXPECT_EQ(Horoskop_akt.Ort_ID(), Orte::Wien);
        EXPECT_EQ(Horoskop_akt.Ort(), QStringLiteral("Wien"));
    }
}

// In English the place's coordinates name their directions in English and the zones of Europe
// their English names, whichever way the place came in; the unit and the offset zones stay.
TEST_F(DateneingabeTest, PlaceLabelsInEnglishHaveNoGermanCompassWordsOrZoneNames) {
    useFixturePlaces();
    // getippt decides how the place comes in: a typed name runs the place check, nullptr shows the
    // stored chart's own fields.
    const struct {
        const char* fall;
        const char* getippt;  // nullptr: the stored chart as it opens
        const char* laenge;
        const char* breite;
        const char* zone;
    } faelle[] = {
        {"stored chart", nullptr, "16°  22' East", "48 °  13' North", "CET (GMT+1)"},
        {"typed, east and north", "Berlin", "13°  25' East", "52 °  31' North", "CET (GMT+1) 1,0 hours"},
        {"typed, east and south", "Sydney", "151°  12' East", "33 °  52' South", "AEST (GMT+10) 10,0 hours"},
        {"typed, west, western Europe", "Einsam", "10°  0' West", "60 °  0' North", "WET (GMT) 0,0 hours"},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.fall);
        // The chart is prepared in German and shown in English. The stored zone name is therefore
        // "MEZ (GMT+1)" and must be translated for display, not just chosen by language when it is
        // entered.
        setEnglish(false);
        if (c.getippt) {
            newChart(RAD);
        } else {
            storedChart(17, 1, KOC);
        }
        setEnglish(true);
        onDialog<Dateneingabe::Form>([this, &c](Dateneingabe::Form& f) {
            if (c.getippt) type(f, "Inp_Ort", QString::fromUtf8(c.getippt), "Inp_Name");
            EXPECT_EQ(lab(f, "Lab_Laenge")->text(), QString::fromUtf8(c.laenge));
            EXPECT_EQ(lab(f, "Lab_Breite")->text(), QString::fromUtf8(c.breite));
            EXPECT_EQ(lab(f, "Lab_Zeitzone")->text(), QString::fromUtf8(c.zone));
            // "Zeitzone ändern" names the place's zone in English, and back the label names the
            // chart's zone anew.
            onDialog<fAlt_Timezone::Form>([&c](fAlt_Timezone::Form& a) {
                // Cuts the expected label after its first bracket, so "CET (GMT+1) 1,0 hours"
                // gives "CET (GMT+1)", the part the zone window shows without the hours.
                const QString zone = QString::fromUtf8(c.zone).section(QLatin1Char(')'), 0, 0) + QLatin1Char(')');
                EXPECT_EQ(child<QRadioButton>(a, "opt_Zeitzone")->text(),
                          QStringLiteral("Use default timezone: ") + zone);
                a.reject();
            });
            click(f, "Com_Alt_Zeitzone");
            // Even after a rejected zone window the label is written anew, and this must not bring
            // the German name back.
            EXPECT_FALSE(lab(f, "Lab_Zeitzone")->text().contains(QStringLiteral("MEZ")));
            click(f, "com_Cancel");
        });
        Dateneingabe::Show();
    }
    // No round may have raised a message; the list is not cleared in between, so this holds for
    // all four.
    EXPECT_EQ(messages.count(), 0);
}

// ---- Summer-time automatic ----------------------------------------------------------------------

TEST_F(DateneingabeTest, SummerTimeFollowsThePeriodsOfTheCountry) {
    useFixturePlaces();
    // on is the state expected after the place was left, and status the text that must have
    // appeared in the status line.
    struct Case {
        const char* ort;
        const char* datum;
        const char* zeit;
        bool on;
        const char* status;
    };
    // Both ends belong to the period: on 29.9.1985 the time 03:00:00 still counts as summer time,
    // one second later no longer.
    const Case cases[] = {
        {"Berlin", "15.7.1985", "12:00", true, "Sommerzeitautomatik aktiviert"},
        {"Berlin", "15.1.1985", "12:00", false, "Sommerzeitautomatik aktiviert"},
        {"Berlin", "31.3.1985", "02:00:00", true, "Sommerzeitautomatik aktiviert"},  // first moment inside
        {"Berlin", "29.9.1985", "03:00:00", true, "Sommerzeitautomatik aktiviert"},  // last moment inside
        {"Berlin", "29.9.1985", "03:00:01", false, "Sommerzeitautomatik aktiviert"},
        {"Vaduz", "15.7.1985", "12:00", true, "Sommerzeitautomatik aktiviert"},  // periods of Schweiz
        {"Vaduz", "15.1.1985", "12:00", false, "Sommerzeitautomatik aktiviert"},
    };
    for (const Case& c : cases) {
        newChart(RAD);
        status.clear();
        onDialog<Dateneingabe::Form>([&c](Dateneingabe::Form& f) {
            if (!c.on) {  // starts on, so that switching off shows
                box(f, "Chk_Sommerzeit")->click();
                // With 2 hours entered and the box ticked beforehand, the automatic has something
                // to take away; a box that was off all along would prove nothing.
                field(f, "Inp_Sommer_Std")->setText(QStringLiteral("2"));
            }
            fillBasics(f, QStringLiteral("S"), QString::fromUtf8(c.datum), QString::fromUtf8(c.zeit));
            // Date and time are in place by now, so leaving the place field is the step that runs
            // the automatic for the country found.
            type(f, "Inp_Ort", QString::fromUtf8(c.ort), "Inp_Name");
            EXPECT_EQ(box(f, "Chk_Sommerzeit")->isChecked(), c.on) << c.ort << " " << c.datum << " " << c.zeit;
            EXPECT_EQ(field(f, "Inp_Sommer_Std")->isHidden(), !c.on);
            if (c.on) {
                EXPECT_EQ(field(f, "Inp_Sommer_Std")->text(), QStringLiteral("1"));
            }
            click(f, "com_Cancel");
        });
        Dateneingabe::Show();
        // The text says that periods were found and applied. It appears also where the result is
        // no summer time, so it is no sign of the box being ticked.
        EXPECT_TRUE(status.contains(QString::fromUtf8(c.status))) << c.ort << " " << c.datum;
    }
}

TEST_F(DateneingabeTest, SummerTimeStaysWhereThereAreNoPeriods) {
    useFixturePlaces();
    struct Case {
        const char* ort;
        const char* datum;
        const char* zeit;
        const char* status;  // nullptr: none
    };
    // Leerland is reached through a reference from another country and gets the longer text.
    // Without a date or a time the automatic does not start at all and writes no status.
    const Case cases[] = {
        {"Sydney", "15.7.1985", "12:00", "Keine automatischen Sommerzeitdaten für Land Australien"},
        {"Einsam", "15.7.1985", "12:00",
         "Keine automatischen Sommerzeitdaten für Land Leerland auf das es einen Verweis gibt"},
        {"Berlin", "15.7.1985", "", nullptr},  // no time: nothing happens
        {"Berlin", "", "12:00", nullptr},      // no date: nothing happens
    };
    for (const Case& c : cases) {
        newChart(RAD);
        status.clear();
        onDialog<Dateneingabe::Form>([&c](Dateneingabe::Form& f) {
            // Ticked and set to 2 hours by hand; the automatic would either untick the box or
            // write 1, so any interference shows.
            box(f, "Chk_Sommerzeit")->click();
            field(f, "Inp_Sommer_Std")->setText(QStringLiteral("2"));
            field(f, "Inp_Datum")->setText(QString::fromUtf8(c.datum));
            field(f, "Inp_Zeit")->setText(QString::fromUtf8(c.zeit));
            type(f, "Inp_Ort", QString::fromUtf8(c.ort), "Inp_Name");
            EXPECT_TRUE(box(f, "Chk_Sommerzeit")->isChecked()) << c.ort;
            EXPECT_EQ(field(f, "Inp_Sommer_Std")->text(), QStringLiteral("2")) << c.ort;
            click(f, "com_Cancel");
        });
        Dateneingabe::Show();
        // Other texts may pass through the status line as well, so only those about summer time
        // are compared.
        const QStringList gesetzt = status.filter(QStringLiteral("Sommer"));
        if (c.status)
            EXPECT_EQ(gesetzt, QStringList{QString::fromUtf8(c.status)}) << c.ort;
        else
            EXPECT_TRUE(gesetzt.isEmpty()) << c.ort;
    }
}

TEST_F(DateneingabeTest, YearBelowHundredSwitchesSummerTimeOff) {
    useFixturePlaces();
    newChart(RAD);
    onDialog<Dateneingabe::Form>([](Dateneingabe::Form& f) {
        box(f, "Chk_Sommerzeit")->click();
        // The year is taken literally as 99, not as 1999. The box is then switched off, unlike the
        // case of a country without periods, where it keeps the user's choice.
        field(f, "Inp_Datum")->setText(QStringLiteral("15.7.99"));
        field(f, "Inp_Zeit")->setText(QStringLiteral("12:00"));
        type(f, "Inp_Ort", QStringLiteral("Berlin"), "Inp_Name");
        EXPECT_FALSE(box(f, "Chk_Sommerzeit")->isChecked());
        click(f, "com_Cancel");
    });
    Dateneingabe::Show();
    // The status names no country here, because the year alone rules the automatic out.
    EXPECT_TRUE(status.contains(QStringLiteral("Keine automatischen Sommerzeitdaten")));
}

TEST_F(DateneingabeTest, DateLeavingRunsTheAutomaticButTimeLeavingDoesNot) {
    useFixturePlaces();
    newChart(RAD);
    onDialog<Dateneingabe::Form>([](Dateneingabe::Form& f) {
        // January lies outside the period, so the box starts unticked and the later change can be
        // put down to the new date.
        fillBasics(f, QStringLiteral("S"), QStringLiteral("15.1.1985"), QStringLiteral("12:00"));
        type(f, "Inp_Ort", QStringLiteral("Berlin"), "Inp_Name");
        EXPECT_FALSE(box(f, "Chk_Sommerzeit")->isChecked());
        type(f, "Inp_Datum", QStringLiteral("15.7.1985"), "Inp_Zeit");
        EXPECT_TRUE(box(f, "Chk_Sommerzeit")->isChecked());
        // The last day of the period, just before its end at 03:00; leaving the time does not
        // run the automatic, leaving the date does.
        type(f, "Inp_Zeit", QStringLiteral("01:00"), "Inp_Name");
        // On 29.9.1985 at 01:00 the period has two hours left, so the automatic run by the date
        // keeps the box ticked.
        type(f, "Inp_Datum", QStringLiteral("29.9.1985"), "Inp_Zeit");
        EXPECT_TRUE(box(f, "Chk_Sommerzeit")->isChecked());
        // Only the time moves across the end of the period: summer time stays as it is.
        type(f, "Inp_Zeit", QStringLiteral("23:00"), "Inp_Name");
        // At 23:00 the period is over. A run on leaving the time would have unticked the box.
        EXPECT_TRUE(box(f, "Chk_Sommerzeit")->isChecked());
        // Unchanged text (as the field shows the date since it was left): not tested again.
        type(f, "Inp_Datum", QStringLiteral("29.09.1985"), "Inp_Zeit");
        // The field had rewritten "29.9.1985" to "29.09.1985", so this text is no change. A new
        // test would now use 23:00 and untick the box, which is how a needless run would show.
        EXPECT_TRUE(box(f, "Chk_Sommerzeit")->isChecked());
        click(f, "com_Cancel");
    });
    Dateneingabe::Show();
}

TEST_F(DateneingabeTest, ShippedPeriodsOfGermanyIn1985) {
    // Uses the shipped places and periods instead of the small fixture set, so this checks the
    // data together with the dialog.
    useShippedPlaces();
    struct Case {
        const char* datum;
        bool on;
    };
    // One day well inside and one well outside the summer of 1985, so the exact limits of the
    // shipped period do not matter.
    for (const Case& c : {Case{"15.07.1985", true}, Case{"15.01.1985", false}}) {
        newChart(RAD);
        status.clear();
        onDialog<Dateneingabe::Form>([&c](Dateneingabe::Form& f) {
            fillBasics(f, QStringLiteral("S"), QString::fromUtf8(c.datum), QStringLiteral("12:00"));
            type(f, "Inp_Ort", QStringLiteral("München"), "Inp_Name");
            EXPECT_EQ(lab(f, "Lab_Land")->text(), QStringLiteral("Deutschland"));
            EXPECT_EQ(box(f, "Chk_Sommerzeit")->isChecked(), c.on) << c.datum;
            click(f, "com_Cancel");
        });
        Dateneingabe::Show();
        EXPECT_TRUE(status.contains(QStringLiteral("Sommerzeitautomatik aktiviert"))) << c.datum;
    }
}

// ---- Heute --------------------------------------------------------------------------------------

TEST_F(DateneingabeTest, TodayTakesThePlaceAndSummerTimeOfTheCurrentSkySettings) {
    useFixturePlaces();
    // The place and the summer-time flag of "Heute" come from this settings row, not from the
    // chart being entered.
    exec(db::DB_Horoskop, QStringLiteral("UPDATE C_Aktuelles_Horoskop SET Ort_ID = ?, Sommerzeit = 1"),
         {Orte::Salzburg});
    newChart(RAD);
    onDialog<Dateneingabe::Form>([](Dateneingabe::Form& f) {
        click(f, "Com_Jetzt");
        // The standard name is filled in because the field was empty; a name already typed is
        // kept.
        EXPECT_EQ(field(f, "Inp_Name")->text(), QStringLiteral("Aktuelles Horoskop"));
        EXPECT_EQ(field(f, "Inp_Ort")->text(), QStringLiteral("Salzburg"));
        EXPECT_EQ(lab(f, "Lab_Land")->text(), QStringLiteral("Österreich"));
        EXPECT_EQ(lab(f, "Lab_Zeitzone")->text(), QStringLiteral("MEZ (GMT+1)"));
        EXPECT_EQ(f.Ort_ID(), Orte::Salzburg);
        EXPECT_TRUE(box(f, "Chk_Sommerzeit")->isChecked());
        EXPECT_EQ(field(f, "Inp_Sommer_Std")->text(), QStringLiteral("1"));
        const QDate heute = QDate::currentDate();
        // The date is written without leading zeros. The field has not been left since, so it was
        // not yet rewritten to the two-digit form.
        EXPECT_EQ(field(f, "Inp_Datum")->text(),
                  QStringLiteral("%1.%2.%3").arg(heute.day()).arg(heute.month()).arg(heute.year()));
        // The clock runs on during the test, so only the length of HH:MM:SS is checked and not the
        // time itself.
        EXPECT_EQ(field(f, "Inp_Zeit")->text().size(), 8);
        EXPECT_EQ(QApplication::focusWidget(), field(f, "Inp_Name"));
        EXPECT_TRUE(f.Datenaenderung());
        // "Heute" has filled in everything OK asks for, so the chart is accepted without further
        // input.
        click(f, "com_OK");
    });
    Dateneingabe::Show();
    EXPECT_EQ(computed, 1);
    EXPECT_EQ(Horoskop_akt.Ort_ID(), Orte::Salzburg);
    EXPECT_EQ(Horoskop_akt.Sommerzeit(), 1);
    EXPECT_FLOAT_EQ(Horoskop_akt.Breite(), 47.8f);
}

TEST_F(DateneingabeTest, TodayWithoutSettingsStopsAfterItsMessage) {
    useFixturePlaces();
    // Without the settings row there is neither a place nor a summer-time flag to take.
    exec(db::DB_Horoskop, QStringLiteral("DELETE FROM C_Aktuelles_Horoskop"));
    newChart(RAD);
    onDialog<Dateneingabe::Form>([this](Dateneingabe::Form& f) {
        box(f, "Chk_Sommerzeit")->click();
        click(f, "Com_Jetzt");
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("Ort für Aktuelles Horoskop nicht gefunden"));
        EXPECT_EQ(messages.last().title, QStringLiteral("DB-Fehler bei Dateneingabe"));
        // The date is still empty and the box still ticked by hand: after the message, nothing
        // more is filled in.
        EXPECT_EQ(field(f, "Inp_Datum")->text(), QString());
        EXPECT_TRUE(box(f, "Chk_Sommerzeit")->isChecked());
        click(f, "com_Cancel");
    });
    Dateneingabe::Show();
}

TEST_F(DateneingabeTest, TodayWithAPlaceMissingFromThePlacesStillFillsDateAndTime) {
    useFixturePlaces();
    // The id 999 is not among the fixture places; the names in the row serve the message, which
    // quotes them.
    exec(db::DB_Horoskop,
         QStringLiteral("UPDATE C_Aktuelles_Horoskop SET Ort_ID = 999, Ort = 'Alt', Land = 'Weg', Sommerzeit = 0"));
    newChart(RAD);
    onDialog<Dateneingabe::Form>([this](Dateneingabe::Form& f) {
        type(f, "Inp_Name", QStringLiteral("Jetzt"), "Inp_Datum");
        click(f, "Com_Jetzt");
        EXPECT_EQ(messages.last().text, QStringLiteral("Ort, Land nicht gefunden (Alt, Weg)"));
        // The typed name survives, and date and time are still filled in. Only the place stays
        // open, with the id 0, so that the user can enter it.
        EXPECT_EQ(field(f, "Inp_Name")->text(), QStringLiteral("Jetzt"));
        EXPECT_FALSE(field(f, "Inp_Datum")->text().isEmpty());
        EXPECT_EQ(f.Ort_ID(), 0);
        click(f, "com_Cancel");
    });
    Dateneingabe::Show();
}

}  // namespace
