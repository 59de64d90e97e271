// The solar-return dialog through its window: opening for a new and a stored solar return, the
// place lookup with and without the place list, the year field, the checks of OK and the name
// rule, what OK writes, and that every way out but OK leaves Horoskop_akt as it was. The
// computation at OK is a recorder here, except where the place the chart is cast for is checked.
#include <QDate>
#include <QGroupBox>
#include <QListWidget>

#include "AbleitungFixture.h"
#include "entry/Datein_Solar.h"
#include "entry/fOrteList.h"
#include "shell/Help.h"

using namespace morvalen;
using namespace morvalen::testing;

namespace {

// Show works on the global Horoskop_akt, so each test fills that chart first, through abgeleitet
// for a new return or gespeichert for a stored one. Steps for the window, and for the place list
// it may open, are arranged with onDialog before the call that opens them.
class SolarTest : public AbleitungTest {
protected:
    void SetUp() override {
        AbleitungTest::SetUp();
        useFixturePlaces();
        // Rosa is left with the fixture's default birth data. The tests below count on 15 July,
        // noon and the country Deutschland.
        rosa = radix(QStringLiteral("Rosa"));
        // Puts the recorder in place of the computation: gerechnet then counts the OKs that got
        // through. The last test replaces it with the real computation.
        rechnenAufzeichnen();
    }
    // A stored solar return of Rosa as the browser loads it (only the fields the dialog shows).
    void gespeichert(long id, long haeuser, long ordner) {
        // Starts from a new return of Rosa, so the link to the base chart is there, and then
        // overwrites the fields. The id other than 0 is what makes the dialog treat the chart as
        // stored.
        abgeleitet("SOL", rosa);
        clHoroskop& h = Horoskop_akt;
        h.id(id);
        h.Name(QStringLiteral("Rosa Solar"));
        h.Jahr(2020);
        h.Ort_ID(Orte::Wien);
        h.Ort(QStringLiteral("Wien"));
        h.Land(QStringLiteral("Österreich"));
        // East is negative here, north positive. The labels show degrees and rounded minutes: 0.37
        // * 60 = 22.2 gives 22', and 0.21 * 60 = 12.6 gives 13'.
        h.Laenge(-16.37f);
        h.Breite(48.21f);
        // A bare zone name without an offset. A place lookup writes a label ending in "Std", so
        // "GMT" on screen proves that the stored text is shown and no lookup has run.
        h.Zeitzone_Kurzname(QStringLiteral("GMT"));
        h.Haeusersystem_ID(haeuser);
        h.Ordner_ID(ordner);
    }
    static QLabel* lab(Datein_Solar::Form& f, const char* n) { return w<QLabel>(f, n); }
    static QLineEdit* edit(Datein_Solar::Form& f, const char* n) { return w<QLineEdit>(f, n); }

    long rosa = 0;
};

TEST_F(SolarTest, NewSolarReturnOpensWithTheBaseNameThisYearAndTheKindsDefaults) {
    abgeleitet("SOL", rosa);
    // Save default off for the kind, the opposite of what the progression test uses, so the box
    // must open cleared.
    Config_Horoskopart.ParameterN(Art_Par_Speichern, 0.0f);
    onDialog<Datein_Solar::Form>([](Datein_Solar::Form& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Dateneingabe für Solar"));
        EXPECT_EQ(Help::HelpContextID(&f), 20200);
        EXPECT_EQ(w<QGroupBox>(f, "Frame_Ort")->title(), QStringLiteral("Solarort"));
        EXPECT_EQ(edit(f, "Inp_Sol_Name")->text(), QStringLiteral("Rosa"));
        EXPECT_EQ(edit(f, "Inp_Sol_Name")->selectedText(), QStringLiteral("Rosa"));
        EXPECT_EQ(edit(f, "Inp_Jahr")->text(), QString::number(QDate::currentDate().year()));
        EXPECT_EQ(edit(f, "Inp_Ort")->text(), QString());
        EXPECT_EQ(lab(f, "Lab_Land")->text(), QString());
        // 0 stands for no place found yet; OK refuses the chart as long as it stays so.
        EXPECT_EQ(f.Ort_ID(), 0);
        EXPECT_TRUE(w<QCheckBox>(f, "Chk_Haeuser")->isChecked());
        // isHidden asks for the widget's own state. isVisible would also depend on whether its
        // parents are shown.
        EXPECT_FALSE(w<QComboBox>(f, "Combo_Haeusersystem")->isHidden());
        EXPECT_EQ(w<QComboBox>(f, "Combo_Haeusersystem")->currentText(), QStringLiteral("Placidus"));
        EXPECT_FALSE(w<QCheckBox>(f, "chk_Save")->isChecked());
        // Being the default button is what lets Enter in a text field trigger OK, which later
        // tests rely on.
        EXPECT_TRUE(w<QPushButton>(f, "Com_OK")->isDefault());
        klick(f, "Com_cancel");
    });
    Datein_Solar::Show();
    EXPECT_EQ(Horoskop_akt.id(), 0);
    EXPECT_EQ(gerechnet, 0);
}

TEST_F(SolarTest, EnglishCaptions) {
    // Has to come before Show, since the captions are expected in English from the moment the
    // window opens.
    setEnglish(true);
    abgeleitet("SOL", rosa);
    onDialog<Datein_Solar::Form>([](Datein_Solar::Form& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Data input for Solar"));
        EXPECT_EQ(w<QLabel>(f, "Label1")->text(), QStringLiteral("Solaryear"));
        EXPECT_EQ(w<QGroupBox>(f, "Frame_Ort")->title(), QStringLiteral("Solar location"));
        EXPECT_EQ(w<QPushButton>(f, "Com_cancel")->text(), QStringLiteral("Cancel"));
        EXPECT_EQ(w<QCheckBox>(f, "chk_Save")->text(), QStringLiteral("Store horoscope in database"));
        klick(f, "Com_cancel");
    });
    Datein_Solar::Show();
}

// In English the solar place's coordinates and a zone of Europe are English; the unit "Std" and
// the texts of an unknown place are the same in both languages.
TEST_F(SolarTest, EnglishPlaceLabelsHaveNoGermanCompassWordsOrZoneNames) {
    const struct {
        const char* fall;
        const char* getippt;  // nullptr: a stored solar return as it opens
        const char* laenge;
        const char* breite;
        const char* zone;
    } faelle[] = {
        {"stored, east and north", nullptr, "16°  22' East", "48 °  13' North", "CET (GMT+1)"},
        {"typed, east and south", "Sydney", "151°  12' East", "33 °  52' South", "AEST (GMT+10)  10,0 Std"},
        {"typed, west, western Europe", "Einsam", "10°  0' West", "60 °  0' North", "WET (GMT)  0,0 Std"},
        {"unknown", "Atlantis", "0° 0'", "0° 0'", "... 0 Std"},
    };
    // Each pass prepares the chart in German and switches to English only before the window opens.
    // The stored zone "MEZ (GMT+1)" is therefore German data that must be translated for display,
    // to "CET (GMT+1)".
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.fall);
        setEnglish(false);
        if (c.getippt) {
            abgeleitet("SOL", rosa);
        } else {
            // Id 31, no houses, folder 1: only the place labels matter in this test.
            gespeichert(31, 0, 1);
            Horoskop_akt.Zeitzone_Kurzname(QStringLiteral("MEZ (GMT+1)"));
        }
        setEnglish(true);
        // A name that is not in the list, such as Atlantis, opens the place list, and this step
        // closes it without a choice.
        auto liste = onDialog<fOrteList::Form>([](fOrteList::Form& l) { l.close(); });
        onDialog<Datein_Solar::Form>([&c](Datein_Solar::Form& f) {
            if (c.getippt) tippen(f, "Inp_Ort", QString::fromUtf8(c.getippt), "Inp_Sol_Name");
            // For Sydney the signs are the reverse of a western, northern place: latitude -33.8667
            // becomes 33° South, and 0.8667 * 60 gives 52'.
            EXPECT_EQ(lab(f, "Lab_Laenge")->text(), QString::fromUtf8(c.laenge));
            EXPECT_EQ(lab(f, "Lab_Breite")->text(), QString::fromUtf8(c.breite));
            EXPECT_EQ(lab(f, "Lab_Zeitzone")->text(), QString::fromUtf8(c.zone));
            klick(f, "Com_cancel");
        });
        Datein_Solar::Show();
    }
}

TEST_F(SolarTest, PlaceLookupWithAndWithoutThePlaceList) {
    struct Fall {
        const char* getippt;
        // Whether the place list should open: yes for a name with several places or none, no for a
        // name that fits exactly one.
        bool listeErwartet;
        const char* land;
        qint32 ort;
        const char* feld;
    };
    // Rosa's country (Deutschland) is where the list starts, so a cancelled list for Neustadt
    // finds the German one. The case without a list comes last: its arranged step never runs.
    const Fall faelle[] = {
        {"Neustadt", true, "Deutschland", Orte::NeustadtDe, "Neustadt"},
        {"Atlantis", true, "(unbekannt)", 0, ""},
        {"München", false, "Deutschland", Orte::Muenchen, "München"},
    };
    for (const Fall& c : faelle) {
        abgeleitet("SOL", rosa);
        // The result is kept and read after Show, because it tells whether the list really opened
        // while the dialog ran.
        auto liste = onDialog<fOrteList::Form>([](fOrteList::Form& l) { l.close(); });
        onDialog<Datein_Solar::Form>([&c](Datein_Solar::Form& f) {
            tippen(f, "Inp_Ort", QString::fromUtf8(c.getippt), "Inp_Sol_Name");
            EXPECT_EQ(lab(f, "Lab_Land")->text(), QString::fromUtf8(c.land)) << c.getippt;
            EXPECT_EQ(f.Ort_ID(), c.ort) << c.getippt;
            EXPECT_EQ(edit(f, "Inp_Ort")->text(), QString::fromUtf8(c.feld)) << c.getippt;
            // For an unknown place the typed text is cleared as well, and the labels fall back to
            // zero. No coordinates of an earlier place may remain beside an id of 0.
            if (c.ort == 0) {
                EXPECT_EQ(lab(f, "Lab_Laenge")->text(), QStringLiteral("0° 0'"));
                EXPECT_EQ(lab(f, "Lab_Breite")->text(), QStringLiteral("0° 0'"));
                EXPECT_EQ(lab(f, "Lab_Zeitzone")->text(), QStringLiteral("... 0 Std"));
            } else {
                EXPECT_EQ(lab(f, "Lab_Zeitzone")->text(), QStringLiteral("MEZ (GMT+1)  1,0 Std"));
            }
            klick(f, "Com_cancel");
        });
        Datein_Solar::Show();
        // This is the check that tells Neustadt from München: both end with a German place, but
        // only Neustadt goes through the list.
        EXPECT_EQ(*liste, c.listeErwartet) << c.getippt;
    }
}

TEST_F(SolarTest, LeavingThePlaceUnchangedLooksNothingUpAndDoubleClickAlwaysGoesToTheList) {
    // House system 1 and folder 1; the stored place is Wien, with the zone text "GMT".
    gespeichert(77, 1, 1);
    onDialog<Datein_Solar::Form>([this](Datein_Solar::Form& f) {
        QLineEdit* ort = edit(f, "Inp_Ort");
        // The focus enters the place field and leaves it with nothing typed. A lookup at this
        // point would replace the zone text of the stored chart.
        ort->setFocus(Qt::TabFocusReason);
        edit(f, "Inp_Jahr")->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(f.Ort_ID(), Orte::Wien);
        EXPECT_EQ(lab(f, "Lab_Zeitzone")->text(), QStringLiteral("GMT"));
        // The list opens although Wien is the only Wien; choosing in it takes Salzburg.
        onDialog<fOrteList::Form>([](fOrteList::Form& l) {
            auto* liste = l.findChild<QListWidget*>(QStringLiteral("listOrte"));
            ASSERT_NE(liste, nullptr);
            // Rows are matched by the start of their text, and the last match wins. Without a
            // match the list would keep the row it opened on, and OK would take that place.
            for (int i = 0; i < liste->count(); ++i)
                if (liste->item(i)->text().startsWith(QStringLiteral("Salzburg"))) liste->setCurrentRow(i);
            l.findChild<QPushButton*>(QStringLiteral("comOK"))->click();
        });
        // The step for the list must be arranged before this line, because the double click opens
        // the list at once.
        QTest::mouseDClick(ort, Qt::LeftButton);
        EXPECT_EQ(ort->text(), QStringLiteral("Salzburg"));
        EXPECT_EQ(f.Ort_ID(), Orte::Salzburg);
        klick(f, "Com_OK");
    });
    Datein_Solar::Show();
    // Id, name and country must all come from the chosen place; none of them may remain from Wien.
    EXPECT_EQ(Horoskop_akt.Ort_ID(), Orte::Salzburg);
    EXPECT_EQ(Horoskop_akt.Ort(), QStringLiteral("Salzburg"));
    EXPECT_EQ(Horoskop_akt.Land(), QStringLiteral("Österreich"));
}

// Leaving the year keeps the whole part of its leading number. A text that gives no year OK
// takes ("abc", which became the year 0 without a word) is refused at once, with the years the
// field takes, and stays as typed, selected, the focus in the field.
TEST_F(SolarTest, LeavingTheYearKeepsTheWholePartOfItsLeadingNumberOrRefusesIt) {
    abgeleitet("SOL", rosa);
    onDialog<Datein_Solar::Form>([this](Datein_Solar::Form& f) {
        const struct {
            const char* getippt;
            // An accepted year is written back with a leading blank. The fraction is cut and not
            // rounded: 987.6 becomes 987, where rounding would give 988.
            const char* danach;  // null: refused
        } faelle[] = {{"2024abc", " 2024"}, {"987.6", " 987"}, {"abc", nullptr},
                      {"-12", nullptr},     {"0", nullptr},    {"10000", nullptr}};
        // "-12" and "0" do start with a number but lie below 100, and "10000" lies just above
        // 9999. They are refused for their range, "abc" because it has no number at all.
        QLineEdit* jahr = edit(f, "Inp_Jahr");
        for (const auto& c : faelle) {
            SCOPED_TRACE(c.getippt);
            messages.clear();
            // The step only leaves the field and never presses OK, so the message checked below
            // comes from leaving it.
            tippen(f, "Inp_Jahr", QString::fromLatin1(c.getippt), "Inp_Sol_Name");
            if (c.danach) {
                EXPECT_EQ(jahr->text(), QString::fromLatin1(c.danach));
                EXPECT_EQ(messages.count(), 0);
                // Accepted years end here; the checks that follow are for refused ones only.
                continue;
            }
            if (messages.count() != 1) {
                ADD_FAILURE() << messages.count() << " messages";  // the dialog must still close
                continue;
            }
            EXPECT_EQ(messages.last().text,
                      QStringLiteral("Solarjahr ist ungültig\n\nErlaubt sind die Jahre von 100 bis 9999."));
            EXPECT_EQ(messages.last().title, QStringLiteral("Eingabe ungültig"));
            EXPECT_EQ(jahr->text(), QString::fromLatin1(c.getippt));
            EXPECT_EQ(QApplication::focusWidget(), jahr);
            EXPECT_EQ(jahr->selectedText(), QString::fromLatin1(c.getippt));
        }
        klick(f, "Com_cancel");
    });
    Datein_Solar::Show();
    EXPECT_EQ(gerechnet, 0);
}

// Each row gets past the checks before the one it is meant for. The first has a valid year and no
// place, yet only the missing name is reported, so OK stops at the first failure.
TEST_F(SolarTest, OkChecksNameYearAndPlaceInTurn) {
    abgeleitet("SOL", rosa);
    onDialog<Datein_Solar::Form>([this](Datein_Solar::Form& f) {
        struct Fall {
            const char* name;
            const char* jahr;
            const char* text;
            const char* fokus;
        };
        const char* ungueltig = "Solarjahr ist ungültig\n\nErlaubt sind die Jahre von 100 bis 9999.";
        // "2024abc" is refused here, although leaving the field would have cut it to 2024: Enter
        // reaches OK while the focus is still in the year field, before that rewriting. The last
        // row has a good name and year, so the place is the first thing missing.
        const Fall faelle[] = {
            {"", "2024", "Bitte einen Namen für das Solar eingeben", "Inp_Sol_Name"},
            {"Rosa 2024", "2024abc", ungueltig, "Inp_Jahr"},  // Enter in the year field
            {"Rosa 2024", "", ungueltig, "Inp_Jahr"},
            {"Rosa 2024", "40000", ungueltig, "Inp_Jahr"},  // no 16-bit year
            // Years no date of the program has.
            {"Rosa 2024", " 0", ungueltig, "Inp_Jahr"},
            {"Rosa 2024", " 99", ungueltig, "Inp_Jahr"},
            {"Rosa 2024", "-2024", ungueltig, "Inp_Jahr"},
            {"Rosa 2024", " 10000", ungueltig, "Inp_Jahr"},
            {"Rosa 2024", " 2024", "Bitte Solarort eingeben", "Inp_Ort"},
        };
        for (const Fall& c : faelle) {
            messages.clear();
            edit(f, "Inp_Sol_Name")->setText(QString::fromUtf8(c.name));
            QLineEdit* jahr = edit(f, "Inp_Jahr");
            // Focus first, then text: the year stays in the field being edited when Enter is
            // pressed, as when a user types it.
            jahr->setFocus(Qt::TabFocusReason);
            jahr->setText(QString::fromLatin1(c.jahr));
            QTest::keyClick(jahr, Qt::Key_Return);
            // Exactly one message per Enter. A second would mean that the checks went on after a
            // failure, or that leaving the field reported the year again.
            ASSERT_EQ(messages.count(), 1) << c.text;
            EXPECT_EQ(messages.last().text, QString::fromUtf8(c.text));
            EXPECT_EQ(messages.last().title, QStringLiteral("Eingabe ungültig"));
            // The focus moves to the field at fault, so for an empty name or a missing place it
            // has to leave the year field.
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.fokus)) << c.text;
            EXPECT_TRUE(f.isVisible());
        }
        klick(f, "Com_cancel");
    });
    Datein_Solar::Show();
    EXPECT_EQ(gerechnet, 0);
}

// The message of OK does not change what leaving the year field does: Tab after it rewrites the
// year as Tab does without it.
TEST_F(SolarTest, LeavingTheYearAfterItsMessageKeepsTheWholePartOfItsLeadingNumber) {
    abgeleitet("SOL", rosa);
    onDialog<Datein_Solar::Form>([this](Datein_Solar::Form& f) {
        QLineEdit* jahr = edit(f, "Inp_Jahr");
        jahr->setFocus(Qt::TabFocusReason);
        // With the current year selected, the typed keys replace it instead of being added to it.
        jahr->selectAll();
        QTest::keyClicks(jahr, QStringLiteral("2021abc"));
        QTest::keyClick(jahr, Qt::Key_Return);
        ASSERT_EQ(meldungen(), QStringList{QStringLiteral("Eingabe ungültig: Solarjahr ist ungültig\n\nErlaubt sind "
                                                          "die Jahre von 100 bis 9999.")});
        // The Tab below is only a test of leaving the field if the message has put the focus back
        // into it.
        ASSERT_EQ(QApplication::focusWidget(), jahr);
        QTest::keyClick(jahr, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), jahr);
        // The same result as for "2024abc" typed and left without OK: digits kept, rest dropped,
        // leading blank.
        EXPECT_EQ(jahr->text(), QStringLiteral(" 2021"));
        klick(f, "Com_cancel");
    });
    Datein_Solar::Show();
}

TEST_F(SolarTest, OkWritesTheReturnsYearPlaceHousesAndFolderAndTheSaveDefault) {
    abgeleitet("SOL", rosa);
    onDialog<Datein_Solar::Form>([](Datein_Solar::Form& f) {
        edit(f, "Inp_Sol_Name")->setText(QStringLiteral("Rosa 2024"));
        // Moving on to the place field rewrites the year to 2024. OK therefore finds a clean
        // number and not the typed text.
        tippen(f, "Inp_Jahr", QStringLiteral("2024abc"), "Inp_Ort");
        tippen(f, "Inp_Ort", QStringLiteral("Zürich"), "Inp_Sol_Name");
        // Houses are on for a new return, so one click turns them off. The list of systems
        // disappears, and OK must write house system 0.
        w<QCheckBox>(f, "Chk_Haeuser")->click();
        EXPECT_TRUE(w<QComboBox>(f, "Combo_Haeusersystem")->isHidden());
        // As in the progression dialog, the cleared box sends the chart to folder 9999 and is
        // remembered as the kind's new default.
        w<QCheckBox>(f, "chk_Save")->setChecked(false);
        klick(f, "Com_OK");
    });
    Datein_Solar::Show();
    const clHoroskop& h = Horoskop_akt;
    EXPECT_EQ(gerechnet, 1);
    EXPECT_EQ(h.id(), 4711);
    EXPECT_EQ(h.Name(), QStringLiteral("Rosa 2024"));
    // The question of the year: the base chart's birthday (15 July) in it, at noon.
    EXPECT_EQ(h.Jahr(), 2024);
    EXPECT_EQ(h.Monat(), 7);
    EXPECT_EQ(h.Tag(), 15);
    EXPECT_EQ(h.zeit(), QTime(12, 0));
    EXPECT_EQ(h.Ort(), QStringLiteral("Zürich"));
    EXPECT_EQ(h.Land(), QStringLiteral("Schweiz"));
    EXPECT_EQ(h.Ort_ID(), Orte::Zuerich);
    EXPECT_EQ(h.Haeusersystem_ID(), 0);
    EXPECT_EQ(h.Ordner_ID(), 9999);
    EXPECT_EQ(h.Typ_ID(), art("SOL"));
    // The new return must still point to Rosa as its first reference, since OK takes the birthday
    // from that base chart.
    EXPECT_EQ(h.Referenz_ohne_Meldung(1)->id(), rosa);
    // The entry is looked up again before reading, so the check does not depend on where
    // Config_Horoskopart was left.
    Config_Horoskopart.Find_ID(art("SOL"));
    EXPECT_EQ(Config_Horoskopart.ParameterN(Art_Par_Speichern), 0.0f);
}

TEST_F(SolarTest, EnterWhileTypingAPlaceLooksItUpBeforeTheChartUsesIt) {
    abgeleitet("SOL", rosa);
    onDialog<Datein_Solar::Form>([](Datein_Solar::Form& f) {
        // Wien is found first so that the dialog holds a valid but outdated place id when the next
        // name is typed.
        tippen(f, "Inp_Ort", QStringLiteral("Wien"), "Inp_Sol_Name");
        ASSERT_EQ(f.Ort_ID(), Orte::Wien);
        QLineEdit* ort = edit(f, "Inp_Ort");
        ort->setFocus(Qt::TabFocusReason);
        ort->selectAll();
        QTest::keyClicks(ort, QStringLiteral("Graz"));
        // Enter triggers OK while the focus is still in the place field. If OK relied on the field
        // being left first, the chart would carry the name Graz with the id of Wien.
        QTest::keyClick(ort, Qt::Key_Return);
    });
    Datein_Solar::Show();
    // The chart names Graz and is cast for Graz, not for the Wien found before.
    EXPECT_EQ(Horoskop_akt.Ort(), QStringLiteral("Graz"));
    EXPECT_EQ(Horoskop_akt.Ort_ID(), Orte::Graz);
    EXPECT_EQ(gerechnet, 1);
}

TEST_F(SolarTest, NameOfANewReturnIsRefusedOrNumberedAsTheSaveBoxSays) {
    // With "Rosa" and "Rosa #1" both taken, the first free number is 2.
    exec(db::DB_Horoskop,
         QStringLiteral("INSERT INTO Person (Typ_ID, Name, Ordner_ID) VALUES (?, 'Rosa', 1), (?, 'Rosa #1', 1)"),
         {static_cast<int>(art("SOL")), static_cast<int>(art("SOL"))});
    // "Theo" is taken only by a chart of another kind, so a solar return of that name can be saved
    // unchanged.
    exec(db::DB_Horoskop, QStringLiteral("INSERT INTO Person (Typ_ID, Name, Ordner_ID) VALUES (?, 'Theo', 1)"),
         {static_cast<int>(art("TRA"))});
    struct Fall {
        const char* name;
        bool speichern;
        const char* gespeichert;  // "" = refused
    };
    const Fall faelle[] = {{"Rosa", true, ""}, {"Rosa", false, "Rosa #2"}, {"Theo", true, "Theo"}};
    for (const Fall& c : faelle) {
        abgeleitet("SOL", rosa);
        messages.clear();
        gerechnet = 0;
        onDialog<Datein_Solar::Form>([&c](Datein_Solar::Form& f) {
            edit(f, "Inp_Sol_Name")->setText(QString::fromLatin1(c.name));
            tippen(f, "Inp_Ort", QStringLiteral("München"), "Inp_Jahr");
            w<QCheckBox>(f, "chk_Save")->setChecked(c.speichern);
            klick(f, "Com_OK");
            // Only a refused OK leaves the window open; without this Cancel the dialog would not
            // end.
            if (f.isVisible()) klick(f, "Com_cancel");
        });
        Datein_Solar::Show();
        // An empty expected name marks a refusal, where nothing may be computed and the message
        // must appear.
        if (*c.gespeichert) {
            EXPECT_EQ(gerechnet, 1) << c.name;
            EXPECT_EQ(Horoskop_akt.Name(), QString::fromLatin1(c.gespeichert));
        } else {
            EXPECT_EQ(gerechnet, 0) << c.name;
            EXPECT_EQ(meldungen(),
                      QStringList{QStringLiteral("Eingabe ungültig: Ein Horoskop mit gleichen Namen "
                                                 "existiert bereits. Bitte einen anderen Namen eingeben")});
        }
    }
}

TEST_F(SolarTest, StoredReturnShowsItsDataAndKeepsItsNameAndPlace) {
    // The name is already taken for this kind, and the step ticks the save box. A new return would
    // be refused in this state, so an OK without a message shows that a stored one skips the name
    // check.
    exec(db::DB_Horoskop, QStringLiteral("INSERT INTO Person (Typ_ID, Name, Ordner_ID) VALUES (?, 'Rosa Solar', 1)"),
         {static_cast<int>(art("SOL"))});
    struct Fall {
        long haeuser;
        long ordner;
        bool haeuserAn;
        bool speichern;
    };
    // The first case has neither houses nor a saving folder, so both boxes open cleared. In the
    // second, system 2 shows as Koch, and folder 1 ticks the save box.
    for (const Fall& c : {Fall{0, 9999, false, false}, Fall{2, 1, true, true}}) {
        gespeichert(77, c.haeuser, c.ordner);
        onDialog<Datein_Solar::Form>([&c](Datein_Solar::Form& f) {
            EXPECT_EQ(edit(f, "Inp_Sol_Name")->text(), QStringLiteral("Rosa Solar"));
            EXPECT_EQ(edit(f, "Inp_Jahr")->text(), QStringLiteral("2020"));
            EXPECT_EQ(edit(f, "Inp_Ort")->text(), QStringLiteral("Wien"));
            EXPECT_EQ(lab(f, "Lab_Land")->text(), QStringLiteral("Österreich"));
            EXPECT_EQ(f.Ort_ID(), Orte::Wien);
            EXPECT_EQ(w<QCheckBox>(f, "Chk_Haeuser")->isChecked(), c.haeuserAn);
            EXPECT_EQ(w<QComboBox>(f, "Combo_Haeusersystem")->isHidden(), !c.haeuserAn);
            if (c.haeuserAn) {
                EXPECT_EQ(w<QComboBox>(f, "Combo_Haeusersystem")->currentText(), QStringLiteral("Koch"));
            }
            EXPECT_EQ(w<QCheckBox>(f, "chk_Save")->isChecked(), c.speichern);
            // Ticked in both cases, so the first one also shows the change from folder 9999 to 1
            // at OK.
            w<QCheckBox>(f, "chk_Save")->setChecked(true);
            klick(f, "Com_OK");
        });
        Datein_Solar::Show();
        EXPECT_EQ(Horoskop_akt.Name(), QStringLiteral("Rosa Solar"));
        EXPECT_EQ(Horoskop_akt.Ort_ID(), Orte::Wien);
        EXPECT_EQ(Horoskop_akt.Ordner_ID(), 1);
        // The house system must come through unchanged: 0 stays 0 with the list hidden, and 2
        // stays 2.
        EXPECT_EQ(Horoskop_akt.Haeusersystem_ID(), c.haeuser);
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(SolarTest, StoredReturnWithAnUnknownHouseSystemOpensWithoutHouses) {
    // No house system has the id 99. The dialog must still open, with houses off, and report the
    // id once.
    gespeichert(77, 99, 1);
    onDialog<Datein_Solar::Form>([](Datein_Solar::Form& f) {
        EXPECT_FALSE(w<QCheckBox>(f, "Chk_Haeuser")->isChecked());
        klick(f, "Com_cancel");
    });
    Datein_Solar::Show();
    EXPECT_EQ(meldungen(),
              QStringList{QStringLiteral("Datein_Solar.Get_Sol_To_Form: Häusersystem nicht gefunden ID=99")});
}

TEST_F(SolarTest, CancelEscapeAndTheCloseBoxLeaveTheChartAsItWas) {
    enum Weg { Abbruch, Escape, Schliessfeld };
    for (Weg weg : {Abbruch, Escape, Schliessfeld}) {
        gespeichert(77, 1, 1);
        // The place list is opened from inside the dialog, so its step is arranged within the
        // outer one, just before the double click.
        onDialog<Datein_Solar::Form>([this, weg](Datein_Solar::Form& f) {
            // The place list writes the place it opens on and the one chosen into Horoskop_akt.
            onDialog<fOrteList::Form>([](fOrteList::Form& l) {
                auto* liste = l.findChild<QListWidget*>(QStringLiteral("listOrte"));
                for (int i = 0; i < liste->count(); ++i)
                    if (liste->item(i)->text().startsWith(QStringLiteral("Graz"))) liste->setCurrentRow(i);
                l.findChild<QPushButton*>(QStringLiteral("comOK"))->click();
            });
            QTest::mouseDClick(edit(f, "Inp_Ort"), Qt::LeftButton);
            // Makes sure that Horoskop_akt really holds Graz before the dialog is left. Without
            // this, the Wien expected below could simply never have been overwritten.
            EXPECT_EQ(Horoskop_akt.Ort_ID(), Orte::Graz);
            if (weg == Abbruch)
                klick(f, "Com_cancel");
            else if (weg == Escape)
                QTest::keyClick(&f, Qt::Key_Escape);
            else
                f.close();
        });
        Datein_Solar::Show();
        // Cancel and Escape set the id to 0, while the close box keeps 77. The place goes back to
        // Wien in all three cases.
        EXPECT_EQ(Horoskop_akt.id(), weg == Schliessfeld ? 77 : 0) << weg;
        EXPECT_EQ(Horoskop_akt.Ort_ID(), Orte::Wien) << weg;
        EXPECT_EQ(Horoskop_akt.Ort(), QStringLiteral("Wien")) << weg;
        EXPECT_EQ(Horoskop_akt.Land(), QStringLiteral("Österreich")) << weg;
        EXPECT_EQ(gerechnet, 0);
    }
}

// The chart is cast for the place the dialog names: its houses are those of that place at the
// moment of the return, not those of the radix's place.
TEST_F(SolarTest, TheReturnIsCastForTheDialogsPlace) {
    // Replaces the recorder from SetUp, so that OK stores a real chart whose positions can be read
    // back from the database.
    entry::Rechne_Horoskop_Hook() = [] { Horoskop_akt.Rechne_Horoskop(true); };
    long ids[2] = {0, 0};
    const char* orte[2] = {"München", "Sydney"};
    for (int i = 0; i < 2; ++i) {
        abgeleitet("SOL", rosa);
        onDialog<Datein_Solar::Form>([i, &orte](Datein_Solar::Form& f) {
            // The names "Rosa 0" and "Rosa 1" keep the second chart from running into the name
            // rule because of the first.
            edit(f, "Inp_Sol_Name")->setText(QStringLiteral("Rosa %1").arg(i));
            tippen(f, "Inp_Jahr", QStringLiteral("2024"), "Inp_Ort");
            tippen(f, "Inp_Ort", QString::fromUtf8(orte[i]), "Inp_Sol_Name");
            klick(f, "Com_OK");
        });
        Datein_Solar::Show();
        ids[i] = Horoskop_akt.id();
        // Both ids are used in the queries below, so without a stored chart there is no point in
        // going on.
        ASSERT_GT(ids[i], 0);
        EXPECT_EQ(Horoskop_akt.Ort_ID(), i == 0 ? Orte::Muenchen : Orte::Sydney);
        // Munich lies north and Sydney south of the equator, so a latitude kept from the base
        // chart or from the first pass would fail here.
        EXPECT_FLOAT_EQ(Horoskop_akt.Breite(), i == 0 ? 48.1374f : -33.8667f);
    }
    // The same moment and Sun, other houses.
    EXPECT_EQ(feld("SELECT zeit FROM Person WHERE id = ?", ids[0]),
              feld("SELECT zeit FROM Person WHERE id = ?", ids[1]));
    // The moment of the return depends on the Sun and not on the place, so both charts must agree
    // here almost exactly.
    EXPECT_NEAR(laenge(ids[0], 1), laenge(ids[1], 1), 1e-9);
    // The sign of the difference does not matter, only its size. More than 10 degrees is far
    // beyond rounding, so the two charts cannot have been cast for the same place.
    EXPECT_GT(std::fabs(MVMOD2::Winkel_Differenz(laenge(ids[0], 15), laenge(ids[1], 15))), 10.0);
}

}  // namespace
