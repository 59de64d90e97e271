// The progression and direction dialog through its window: captions by kind and language, a new
// and a stored chart, the date field, the checks of OK with the name rule, what OK takes from the
// base chart, and the ways out.
#include <QRadioButton>

#include "AbleitungFixture.h"
#include "config/DateTime.h"
#include "entry/Datein_Progressiv.h"
#include "shell/Help.h"

using namespace morvalen;
using namespace morvalen::testing;

namespace {

// Each test prepares Horoskop_akt first, hands onDialog the step to run in the window, and only
// then calls Show. What the dialog wrote is checked after Show returns; what it displays is
// checked inside the step.
class ProgressivTest : public AbleitungTest {
protected:
    void SetUp() override {
        AbleitungTest::SetUp();
        useShippedPlaces();
        // A radix with summer time and Koch houses, so that what OK takes from it shows.
        rosa = radix(QStringLiteral("Rosa"), 15, 7, 1985, QTime(12, 0), 1);
        // House system 2 is written straight into Rosa's row. The test of OK later puts 1 into
        // Horoskop_akt, so a 2 found there afterwards can only have come from this base chart.
        exec(db::DB_Horoskop, QStringLiteral("UPDATE \"Häuser\" SET \"Häusersystem_ID\" = 2 WHERE \"Person_ID\" = ?"),
             {QVariant::fromValue<qlonglong>(rosa)});
        rechnenAufzeichnen();
    }
    static QLineEdit* edit(Datein_Progressiv::Form& f, const char* n) { return w<QLineEdit>(f, n); }

    // Id of the base chart, created anew in SetUp for each test. Every derived chart here refers
    // to it through abgeleitet.
    long rosa = 0;
};

TEST_F(ProgressivTest, CaptionsAndHelpFollowTheKindAndTheLanguage) {
    struct Fall {
        const char* code;
        bool englisch;
        const char* titel;
        int hilfe;
        const char* datum;
        const char* abbruch;
    };
    // Both kinds appear in both languages, so a caption that depends on only one of the two shows
    // up. The help number belongs to the kind alone: 20130 for PRO and 20140 for DIR, whatever the
    // language.
    const Fall faelle[] = {
        {"PRO", false, "Dateneingabe für Progression", 20130, "Datum", "Abbruch"},
        {"DIR", false, "Dateneingabe für Sonnenbogendirektion", 20140, "Datum", "Abbruch"},
        {"DIR", true, "Data entry for heliac arc direction", 20140, "Date", "Cancel"},
        {"PRO", true, "Data entry for Progression", 20130, "Date", "Cancel"},
    };
    for (const Fall& c : faelle) {
        // The language is switched before the chart is prepared and the window opened, because the
        // captions are read from a window built afterwards.
        setEnglish(c.englisch);
        abgeleitet(c.code, rosa);
        onDialog<Datein_Progressiv::Form>([&c](Datein_Progressiv::Form& f) {
            EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.titel));
            EXPECT_EQ(Help::HelpContextID(&f), c.hilfe);
            // This column and the next are read as Latin-1 and so have to stay plain ASCII. A text
            // with an umlaut needs fromUtf8, as the title uses.
            EXPECT_EQ(w<QLabel>(f, "Lab_Datum")->text(), QString::fromLatin1(c.datum));
            EXPECT_EQ(w<QPushButton>(f, "Com_Cancel")->text(), QString::fromLatin1(c.abbruch));
            EXPECT_EQ(w<QRadioButton>(f, "Opt_Regressiv")->text(), QStringLiteral("Regressiv"));  // both languages
            // The step has to end by leaving the dialog, so that Show returns and the next case
            // can open a new one.
            klick(f, "Com_Cancel");
        });
        Datein_Progressiv::Show();
    }
}

TEST_F(ProgressivTest, NewChartOffersTheBaseNameAndAnEmptyDateThatOkRefuses) {
    abgeleitet("PRO", rosa);
    // Sets the kind's save default to on before the window opens; the ticked box checked below
    // comes from it.
    Config_Horoskopart.ParameterN(Art_Par_Speichern, 1.0f);
    onDialog<Datein_Progressiv::Form>([this](Datein_Progressiv::Form& f) {
        EXPECT_EQ(edit(f, "Inp_Name")->text(), QStringLiteral("Rosa"));
        EXPECT_EQ(edit(f, "Inp_Name")->selectedText(), QStringLiteral("Rosa"));
        EXPECT_EQ(edit(f, "Inp_Datum")->text(), QString());
        EXPECT_TRUE(w<QRadioButton>(f, "Opt_Progressiv")->isChecked());
        EXPECT_TRUE(w<QCheckBox>(f, "chk_Save")->isChecked());
        // The name is already filled with "Rosa", so the first check that can fail is the one on
        // the empty date.
        klick(f, "Com_OK");
        EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Eingabefehler: Datum ungültig")});
        EXPECT_EQ(QApplication::focusWidget(), edit(f, "Inp_Datum"));
        messages.clear();
        // Now name and date are both empty, yet exactly one message is expected. That fixes the
        // order: the name is checked before the date, and the first failure ends the checks.
        edit(f, "Inp_Name")->clear();
        klick(f, "Com_OK");
        EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Eingabefehler: Bitte Name eingeben")});
        klick(f, "Com_Cancel");
    });
    Datein_Progressiv::Show();
    // Two refused OKs and a Cancel must compute nothing. The id 0 tells the caller that no chart
    // came out of the dialog.
    EXPECT_EQ(gerechnet, 0);
    EXPECT_EQ(Horoskop_akt.id(), 0);
}

TEST_F(ProgressivTest, LeavingTheDateRewritesAValidOneAndKeepsTheFocusOnAnInvalidOne) {
    abgeleitet("DIR", rosa);
    onDialog<Datein_Progressiv::Form>([this](Datein_Progressiv::Form& f) {
        tippen(f, "Inp_Datum", QStringLiteral("01.01.2000"), "Inp_Name");
        EXPECT_EQ(edit(f, "Inp_Datum")->text(), DateTime::FormatDatumstring(2000, 1, 1));
        EXPECT_EQ(QApplication::focusWidget(), edit(f, "Inp_Name"));
        // February 2000 has 29 days, so the 31st does not exist although the text has the right
        // form. The field must take the focus back from Inp_Name and select its text for retyping.
        tippen(f, "Inp_Datum", QStringLiteral("31.02.2000"), "Inp_Name");
        EXPECT_EQ(QApplication::focusWidget(), edit(f, "Inp_Datum"));
        EXPECT_EQ(edit(f, "Inp_Datum")->selectedText(), edit(f, "Inp_Datum")->text());
        EXPECT_TRUE(messages.messages().empty());  // refused without a message
        // Enter walks from the date to the direction and on to OK.
        QTest::keyClick(edit(f, "Inp_Datum"), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w<QRadioButton>(f, "Opt_Progressiv"));
        QTest::keyClick(w<QRadioButton>(f, "Opt_Progressiv"), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w<QPushButton>(f, "Com_OK"));
        // Enter on the direction only moves the focus to OK and does not press it, so the window
        // must still be open.
        EXPECT_TRUE(f.isVisible());
        klick(f, "Com_Cancel");
    });
    Datein_Progressiv::Show();
}

TEST_F(ProgressivTest, OkWritesTheDateDirectionAndTheBaseChartsTimeSummerTimeAndHouses) {
    struct Fall {
        const char* code;
        bool englisch;
        bool regressiv;
        // Expected text in the Land field, which for these charts holds the kind's name in the
        // current language. It is shorter than the window title: "Direktion", not
        // "Sonnenbogendirektion".
        const char* land;
    };
    const Fall faelle[] = {
        {"PRO", true, false, "Progression"}, {"DIR", false, true, "Direktion"}, {"DIR", true, false, "Direction"}};
    for (const Fall& c : faelle) {
        setEnglish(c.englisch);
        abgeleitet(c.code, rosa);
        // Fields of the chart shown before that OK must not take over.
        Horoskop_akt.zeit(QTime(3, 3));
        // These values differ on purpose from the base chart's: 3:03 against 12:00, summer time 0
        // against 1, house system 1 against 2. If OK left one of them in place, the checks below
        // would see it.
        Horoskop_akt.Sommerzeit(0);
        Horoskop_akt.Haeusersystem_ID(1);
        onDialog<Datein_Progressiv::Form>([&c](Datein_Progressiv::Form& f) {
            edit(f, "Inp_Name")->setText(QStringLiteral("   "));  // blanks are a name
            tippen(f, "Inp_Datum", QStringLiteral("01.01.2000"), "Inp_Name");
            // Only the regressive case needs a click, since a new chart opens with the progressive
            // direction chosen.
            if (c.regressiv) w<QRadioButton>(f, "Opt_Regressiv")->click();
            // The cleared box has two effects checked below: the chart goes to folder 9999, and
            // the kind's save default becomes 0.
            w<QCheckBox>(f, "chk_Save")->setChecked(false);
            klick(f, "Com_OK");
        });
        Datein_Progressiv::Show();
        const clHoroskop& h = Horoskop_akt;
        EXPECT_EQ(h.id(), 4711) << c.code;
        // The three blanks must arrive untrimmed. Only a really empty name is refused.
        EXPECT_EQ(h.Name(), QStringLiteral("   "));
        EXPECT_EQ(h.Tag(), 1);
        EXPECT_EQ(h.Monat(), 1);
        EXPECT_EQ(h.Jahr(), 2000);
        // The direction travels in the Ort field as a German word, in the English cases too. A
        // stored chart is read back by this word, so it must not be translated.
        EXPECT_EQ(h.Ort(), c.regressiv ? QStringLiteral("regressiv") : QStringLiteral("progressiv"));
        EXPECT_EQ(h.Land(), QString::fromLatin1(c.land)) << c.code << c.englisch;
        EXPECT_EQ(h.Ordner_ID(), 9999);
        EXPECT_EQ(h.zeit(), QTime(12, 0));
        EXPECT_EQ(h.Sommerzeit(), 1);
        EXPECT_EQ(h.Haeusersystem_ID(), 2);
        // Find_ID selects the kind's entry first, so that the parameter read next belongs to the
        // kind of this case.
        Config_Horoskopart.Find_ID(art(c.code));
        EXPECT_EQ(Config_Horoskopart.ParameterN(Art_Par_Speichern), 0.0f);
    }
    EXPECT_TRUE(messages.messages().empty()) << meldungen().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ProgressivTest, NewNameTakenForTheKindIsRefusedOrNumbered) {
    // For PRO both "Rosa" and "Rosa #1" are taken, while DIR gets only "Rosa" below. The next
    // number is therefore 2 for PRO and 1 for DIR, which shows that names are compared within one
    // kind.
    for (const char* n : {"Rosa", "Rosa #1"})
        exec(db::DB_Horoskop, QStringLiteral("INSERT INTO Person (Typ_ID, Name, Ordner_ID) VALUES (?, ?, 1)"),
             {static_cast<int>(art("PRO")), QString::fromLatin1(n)});
    exec(db::DB_Horoskop, QStringLiteral("INSERT INTO Person (Typ_ID, Name, Ordner_ID) VALUES (?, 'Rosa', 1)"),
         {static_cast<int>(art("DIR"))});
    struct Fall {
        const char* code;
        // Decides what a taken name leads to: a chart to be saved is refused, one that is not to
        // be saved gets the next free number.
        bool speichern;
        const char* name;  // "" = refused
    };
    const Fall faelle[] = {{"PRO", true, ""}, {"PRO", false, "Rosa #2"}, {"DIR", false, "Rosa #1"}};
    for (const Fall& c : faelle) {
        abgeleitet(c.code, rosa);
        messages.clear();
        // Message list and counter would otherwise carry over from the case before and spoil the
        // checks for a refusal.
        gerechnet = 0;
        onDialog<Datein_Progressiv::Form>([&c](Datein_Progressiv::Form& f) {
            tippen(f, "Inp_Datum", QStringLiteral("1.1.2000"), "Inp_Name");
            w<QCheckBox>(f, "chk_Save")->setChecked(c.speichern);
            klick(f, "Com_OK");
            // A refused OK leaves the window open, and then Cancel has to close it. After an
            // accepted OK it is already gone.
            if (f.isVisible()) klick(f, "Com_Cancel");
        });
        Datein_Progressiv::Show();
        if (*c.name) {
            EXPECT_EQ(Horoskop_akt.Name(), QString::fromLatin1(c.name)) << c.code;
        } else {
            EXPECT_EQ(gerechnet, 0);
            EXPECT_EQ(meldungen(),
                      QStringList{QStringLiteral("Eingabefehler: Ein Horoskop mit gleichen Namen existiert "
                                                 "bereits. Bitte einen anderen Namen eingeben")});
        }
    }
}

TEST_F(ProgressivTest, StoredChartShowsItsOwnDataAndWaysOutLeaveItAsItWas) {
    // This row has the same kind and name as the chart opened below, so the name is taken in the
    // sense of the name rule.
    exec(db::DB_Horoskop, QStringLiteral("INSERT INTO Person (Typ_ID, Name, Ordner_ID) VALUES (?, 'Rosa P', 1)"),
         {static_cast<int>(art("PRO"))});
    enum Weg { OK, Abbruch, Escape, Schliessfeld };
    for (Weg weg : {OK, Abbruch, Escape, Schliessfeld}) {
        abgeleitet("PRO", rosa);
        // A reference to the global chart, so the checks after Show see what the dialog left in
        // it.
        clHoroskop& h = Horoskop_akt;
        h.id(55);
        h.Name(QStringLiteral("Rosa P"));
        h.Tag(3);
        h.Monat(4);
        h.Jahr(2010);
        // A text that is neither direction word. OK replaces it with "regressiv", and every other
        // way out must leave it standing.
        h.Ort(QStringLiteral("irgendwas"));
        h.Ordner_ID(9999);
        // The kind's default says save, while folder 9999 says not saved. The two disagree, so the
        // state of the box shows which one the dialog follows.
        Config_Horoskopart.ParameterN(Art_Par_Speichern, 1.0f);
        onDialog<Datein_Progressiv::Form>([weg](Datein_Progressiv::Form& f) {
            EXPECT_EQ(edit(f, "Inp_Name")->text(), QStringLiteral("Rosa P"));
            EXPECT_EQ(edit(f, "Inp_Datum")->text(), DateTime::FormatDatumstring(2010, 4, 3));
            EXPECT_TRUE(w<QRadioButton>(f, "Opt_Regressiv")->isChecked());  // any text but "progressiv"
            EXPECT_FALSE(w<QCheckBox>(f, "chk_Save")->isChecked());         // its folder, not the default
            if (weg == OK)
                klick(f, "Com_OK");
            else if (weg == Abbruch)
                klick(f, "Com_Cancel");
            else if (weg == Escape)
                QTest::keyClick(&f, Qt::Key_Escape);
            else
                f.close();
        });
        Datein_Progressiv::Show();
        // The name check does not apply to a stored chart.
        EXPECT_EQ(h.id(), weg == OK ? 4711 : weg == Schliessfeld ? 55 : 0) << weg;
        EXPECT_EQ(h.Ort(), weg == OK ? QStringLiteral("regressiv") : QStringLiteral("irgendwas")) << weg;
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ProgressivTest, UnknownKindIsReportedAndOkLeavesAsCancel) {
    abgeleitet("PRO", rosa);
    // The kind is overwritten after abgeleitet has prepared a proper chart, so the unknown kind is
    // the only thing wrong with it.
    Horoskop_akt.Typ_ID(99);
    onDialog<Datein_Progressiv::Form>([](Datein_Progressiv::Form& f) {
        // A valid date is needed here; otherwise OK would stop at the date check and never get as
        // far as the kind.
        tippen(f, "Inp_Datum", QStringLiteral("1.1.2000"), "Inp_Name");
        klick(f, "Com_OK");  // nothing to compute: it leaves as Cancel
    });
    Datein_Progressiv::Show();
    // One message for the whole run: the unknown kind is reported once, and OK adds nothing to it.
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Eingabefehler: Horoskopart nicht gefunden; Typ_ID=99")});
    EXPECT_EQ(gerechnet, 0);
    EXPECT_EQ(Horoskop_akt.id(), 0);
}

}  // namespace
