// The period dialog through its window: what each period kind shows, the period offered from the
// globals, the checks of OK (reversed periods, years that are no number), the point selection
// written only once a box was clicked, and that Cancel, Escape and the close box answer -1 and
// change nothing.
#include <QGroupBox>
#include <QRadioButton>

#include "AbleitungFixture.h"
#include "entry/Datein_Transite.h"
#include "shell/Help.h"

using namespace morvalen;
using namespace morvalen::testing;

namespace {

// Drives the period dialog as a user would and reads the outcome from shared program state. A test
// prepares Horoskop_akt through periode(), registers a callback with onDialog and then calls
// Show(), which answers once the callback has closed the window. The callback must therefore be
// registered first, and it must end the dialog. Results are read from the Zeitraum_ globals, from
// Horoskop_akt.id() and from the stored point selection. These globals outlive a single test, so
// the fixture resets them on both sides of it.
class TransiteTest : public AbleitungTest {
protected:
    // The base fixture has to stand before places are loaded and the chart "Rosa" is made; the
    // period globals are cleared last, so that the test body finds them at zero.
    void SetUp() override {
        AbleitungTest::SetUp();
        useShippedPlaces();
        rosa = radix(QStringLiteral("Rosa"));
        zuruecksetzen();
    }
    // Clears the globals again so that a following test in the same process is not offered this
    // test's period.
    void TearDown() override {
        zuruecksetzen();
        AbleitungTest::TearDown();
    }
    // Four zeros are the state in which the dialog offers the current year. The changed flag is
    // static on the form and stays set after a written selection, so it has to be reset by hand.
    static void zuruecksetzen() {
        Zeitraum_Monat_von = Zeitraum_Jahr_von = Zeitraum_Monat_bis = Zeitraum_Jahr_bis = 0;
        Zeitraum_Richtung.clear();
        Datein_Transite::Form::Punkte_geaendert(false);
    }
    // As a period command prepares Horoskop_akt (the planetary clock has no base chart).
    void periode(const char* code) {
        // The planetary clock gets an emptied chart with its kind and the id 0; the other kinds
        // are derived from the chart "Rosa".
        if (QLatin1String(code) == QLatin1String("PUZ")) {
            Reset_Horoskop_akt();
            Horoskop_akt.Typ_ID(art(code));
            Horoskop_akt.id(0);
        } else {
            abgeleitet(code, rosa);
        }
    }
    // Months are passed as 1 to 12 while the lists count from 0, so 12 selects index 11. setText
    // does not move the focus, so a text such as "abc" reaches OK just as it was given.
    static void setze(Datein_Transite::Form& f, int von, const char* jahrVon, int bis, const char* jahrBis) {
        w<QComboBox>(f, "Combo_von")->setCurrentIndex(von - 1);
        w<QLineEdit>(f, "Inp_Jahr_von")->setText(QString::fromLatin1(jahrVon));
        w<QComboBox>(f, "Combo_bis")->setCurrentIndex(bis - 1);
        w<QLineEdit>(f, "Inp_Jahr_bis")->setText(QString::fromLatin1(jahrBis));
    }
    // The order is month and year of the beginning, then month and year of the end: {12, 2024, 1,
    // 2025} is December 2024 to January 2025.
    static QList<int> zeitraum() {
        return {Zeitraum_Monat_von, Zeitraum_Jahr_von, Zeitraum_Monat_bis, Zeitraum_Jahr_bis};
    }

    // Id of the base chart, made anew for each test; a cancelled dialog must leave it as reference
    // chart 1.
    long rosa = 0;
};

TEST_F(TransiteTest, EachKindShowsItsCaptionDirectionAxesMoonAndHelp) {
    // The flags say what the kind offers: richtung the visible direction buttons, achsen the
    // enabled AC and MC boxes, mond the enabled Moon box. hilfe is the help context, name the text
    // of the name label.
    struct Fall {
        const char* code;
        bool englisch;
        const char* titel;
        bool richtung, achsen, mond;
        int hilfe;
        const char* name;
    };
    // The planetary clock has no base chart, so its name label keeps the neutral text "Radix -
    // Name". The one English row checks the second language for the captions of the frame and the
    // lunar node too.
    const Fall faelle[] = {
        {"TRZ", false, "Dateneingabe für Transite - Zeitraum", false, false, true, 20300, "Rosa"},
        {"PRZ", false, "Dateneingabe für Progressiv - Zeitraum", true, true, true, 20310, "Rosa"},
        {"DRZ", true, "Data entry for Direction period", true, true, true, 20320, "Rosa"},
        {"PUZ", false, "Dateneingabe für Planetenuhr - Zeitraum", false, false, false, 20330, "Radix - Name"},
    };
    for (const Fall& c : faelle) {
        setEnglish(c.englisch);
        periode(c.code);
        // Capturing c by reference holds because the callback runs inside the Show() of the same
        // round.
        onDialog<Datein_Transite::Form>([&c](Datein_Transite::Form& f) {
            EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.titel));
            EXPECT_EQ(Help::HelpContextID(&f), c.hilfe);
            EXPECT_EQ(w<QLabel>(f, "Lab_Name")->text(), QString::fromLatin1(c.name));
            // isHidden asks for the button's own state, whatever its parents do. The progressive
            // direction is preselected even where the buttons are hidden.
            EXPECT_EQ(!w<QRadioButton>(f, "Opt_Progressiv")->isHidden(), c.richtung) << c.code;
            EXPECT_TRUE(w<QRadioButton>(f, "Opt_Progressiv")->isChecked());
            EXPECT_EQ(w<QCheckBox>(f, "Chk_AC")->isEnabled(), c.achsen) << c.code;
            EXPECT_EQ(w<QCheckBox>(f, "Chk_MC")->isEnabled(), c.achsen) << c.code;
            EXPECT_EQ(w<QCheckBox>(f, "Chk_Mond")->isEnabled(), c.mond) << c.code;
            // A disabled Moon box must also be unticked; where the box is enabled, its tick is
            // left unchecked by this test.
            if (!c.mond) {
                EXPECT_FALSE(w<QCheckBox>(f, "Chk_Mond")->isChecked());
            }
            EXPECT_EQ(w<QCheckBox>(f, "Chk_Mondknoten")->text(),
                      c.englisch ? QStringLiteral("Lunar node") : QStringLiteral("Mondknoten"));
            EXPECT_EQ(w<QGroupBox>(f, "Frame_Planeten")->title(),
                      c.englisch ? QStringLiteral("Planets") : QStringLiteral("Planeten"));
            klick(f, "com_Cancel");
        });
        Datein_Transite::Show();
    }
}

TEST_F(TransiteTest, FirstOpeningOffersThisYearAndThenThePeriodConfirmedLast) {
    periode("TRZ");
    // With both month lists at their ends, index 0 and index 11, the period offered is the whole
    // current year.
    const QString jahr = QString::number(QDate::currentDate().year());
    onDialog<Datein_Transite::Form>([&jahr](Datein_Transite::Form& f) {
        EXPECT_EQ(w<QComboBox>(f, "Combo_von")->currentIndex(), 0);
        EXPECT_EQ(w<QComboBox>(f, "Combo_bis")->currentIndex(), 11);
        EXPECT_EQ(w<QComboBox>(f, "Combo_von")->itemText(2), QStringLiteral("März"));
        EXPECT_EQ(w<QLineEdit>(f, "Inp_Jahr_von")->text(), jahr);
        EXPECT_EQ(w<QLineEdit>(f, "Inp_Jahr_bis")->text(), jahr);
        // The beginning month 12 is greater than the ending month 1, yet the period runs forward:
        // the years have to be compared before the months.
        setze(f, 12, "2024", 1, "2025");
        w<QRadioButton>(f, "Opt_Regressiv")->setChecked(true);  // hidden for TRZ: not taken
        klick(f, "Com_OK");
    });
    EXPECT_TRUE(Datein_Transite::Show());
    // The id stays 0 after OK; a cancelled dialog would have set it to -1.
    EXPECT_EQ(Horoskop_akt.id(), 0);
    EXPECT_EQ(zeitraum(), (QList<int>{12, 2024, 1, 2025}));
    EXPECT_EQ(Zeitraum_Richtung, QString());

    // A PRZ period opens on it and sets the direction.
    periode("PRZ");
    // The globals are not reset between the two rounds, so this dialog must open on December 2024
    // to January 2025.
    onDialog<Datein_Transite::Form>([](Datein_Transite::Form& f) {
        EXPECT_EQ(w<QComboBox>(f, "Combo_von")->currentIndex(), 11);
        EXPECT_EQ(w<QLineEdit>(f, "Inp_Jahr_bis")->text(), QStringLiteral("2025"));
        w<QRadioButton>(f, "Opt_Regressiv")->setChecked(true);
        setze(f, 5, "2025", 5, "2025");  // one month
        // Return in a year field has to work as OK, since this round clicks no button and still
        // expects Show() to answer true.
        QTest::keyClick(w<QLineEdit>(f, "Inp_Jahr_bis"), Qt::Key_Return);
    });
    EXPECT_TRUE(Datein_Transite::Show());
    EXPECT_EQ(zeitraum(), (QList<int>{5, 2025, 5, 2025}));
    EXPECT_EQ(Zeitraum_Richtung, QStringLiteral("regressiv"));
}

// The month lists speak the program's language, whatever the PC's locale says.
TEST_F(TransiteTest, MonthNamesFollowTheProgramsLanguageNotTheLocale) {
    // Locale and program language are set against each other, for example de_DE with English month
    // names, so a list filled from the locale would fail. March is index 2 and differs between the
    // languages also by its umlaut.
    const struct {
        const char* locale;
        bool englisch;
        const char* januar;
        const char* maerz;
    } faelle[] = {{"C", false, "Januar", "März"},
                  {"en_US", false, "Januar", "März"},
                  {"de_DE", true, "January", "March"},
                  {"fr_FR", true, "January", "March"}};
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.locale);
        setLocale(QString::fromLatin1(c.locale));
        setEnglish(c.englisch);
        periode("TRZ");
        onDialog<Datein_Transite::Form>([&c](Datein_Transite::Form& f) {
            for (const char* liste : {"Combo_von", "Combo_bis"}) {
                ASSERT_EQ(w<QComboBox>(f, liste)->count(), 12);
                EXPECT_EQ(w<QComboBox>(f, liste)->itemText(0), QString::fromUtf8(c.januar)) << liste;
                EXPECT_EQ(w<QComboBox>(f, liste)->itemText(2), QString::fromUtf8(c.maerz)) << liste;
            }
            klick(f, "com_Cancel");
        });
        Datein_Transite::Show();
    }
}

// Each refusal keeps the dialog open on what was typed, with the focus on the field to mend: also a
// period over 100 years, which the time graphic cannot draw (said once the dialog had closed).
TEST_F(TransiteTest, OkRefusesAReversedOrTooLongPeriodAndAYearThatIsNoNumber) {
    // A period already in the globals shows that refused input leaves it alone; with zeros, a
    // reset could not be told from an untouched period.
    Zeitraum_Monat_von = 1;
    Zeitraum_Jahr_von = 2020;
    Zeitraum_Monat_bis = 2;
    Zeitraum_Jahr_bis = 2021;
    periode("DRZ");
    onDialog<Datein_Transite::Form>([this](Datein_Transite::Form& f) {
        // Months count from 1. text is the message without its leading "Dateneingabefehler: ", and
        // fokus is the object name of the field that must receive the focus.
        struct Fall {
            int von;
            const char* jahrVon;
            int bis;
            const char* jahrBis;
            const char* text;
            const char* fokus;
        };
        // The first row is reversed by its years although the months rise, the second by its
        // months within one year. The numbers 0 and 40000 are refused as years just like "abc".
        // January 1950 to January 2050 is 100 * 12 + 1 = 1201 months with both ends counted, one
        // too many.
        const Fall faelle[] = {
            {3, "2025", 5, "2024", "Ende-Zeitpunkt muß größer als Beginn-Zeipunkt sein", "Combo_bis"},
            {6, "2025", 5, "2025", "Ende-Zeitpunkt muß größer als Beginn-Zeipunkt sein", "Combo_bis"},
            {1, "abc", 5, "2025", "Bitte ein gültiges Jahr eingeben", "Inp_Jahr_von"},
            {1, "2025", 5, "", "Bitte ein gültiges Jahr eingeben", "Inp_Jahr_bis"},
            {1, "0", 5, "2025", "Bitte ein gültiges Jahr eingeben", "Inp_Jahr_von"},
            {1, "2025", 5, "40000", "Bitte ein gültiges Jahr eingeben", "Inp_Jahr_bis"},
            {1, "1900", 12, "2100", "Der Zeitraum ist zu lang (höchstens 100 Jahre). Verkleinern Sie den Zeitraum.",
             "Inp_Jahr_bis"},
            {1, "1950", 1, "2050", "Der Zeitraum ist zu lang (höchstens 100 Jahre). Verkleinern Sie den Zeitraum.",
             "Inp_Jahr_bis"},
        };
        for (const Fall& c : faelle) {
            // Emptied for each row, so that comparing with a list of one text proves a single
            // message per click.
            messages.clear();
            setze(f, c.von, c.jahrVon, c.bis, c.jahrBis);
            klick(f, "Com_OK");
            EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Dateneingabefehler: ") + QString::fromUtf8(c.text)})
                << c.jahrVon << " " << c.jahrBis;
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.fokus));
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(w<QLineEdit>(f, "Inp_Jahr_von")->text(), QString::fromLatin1(c.jahrVon));
            EXPECT_EQ(w<QLineEdit>(f, "Inp_Jahr_bis")->text(), QString::fromLatin1(c.jahrBis));
            EXPECT_EQ(w<QComboBox>(f, "Combo_bis")->currentIndex(), c.bis - 1);
        }
        // Leaving a year field keeps its leading number; a text without one stays for OK to refuse.
        tippen(f, "Inp_Jahr_von", QStringLiteral("2024abc"), "Inp_Jahr_bis");
        EXPECT_EQ(w<QLineEdit>(f, "Inp_Jahr_von")->text(), QStringLiteral("2024"));
        tippen(f, "Inp_Jahr_von", QStringLiteral("abc"), "Inp_Jahr_bis");
        EXPECT_EQ(w<QLineEdit>(f, "Inp_Jahr_von")->text(), QStringLiteral("abc"));
        // Nothing refused reached the period; exactly 100 years are a period to draw.
        EXPECT_EQ(zeitraum(), (QList<int>{1, 2020, 2, 2021}));
        // January 1950 to December 2049 is 1200 months, the longest period accepted; the row
        // ending in January 2050 was one month longer.
        setze(f, 1, "1950", 12, "2049");
        messages.clear();
        klick(f, "Com_OK");
        EXPECT_TRUE(meldungen().isEmpty());
    });
    EXPECT_TRUE(Datein_Transite::Show());
    EXPECT_EQ(zeitraum(), (QList<int>{1, 1950, 12, 2049}));
}

TEST_F(TransiteTest, CancelEscapeAndTheCloseBoxAnswerMinusOneAndKeepThePeriod) {
    // The value is streamed into the failure text as a number: 0 for the button, 1 for Escape, 2
    // for the close box.
    enum Weg { Abbruch, Escape, Schliessfeld };
    for (Weg weg : {Abbruch, Escape, Schliessfeld}) {
        periode("TRZ");
        onDialog<Datein_Transite::Form>([weg](Datein_Transite::Form& f) {
            // Both the period and a point box are changed first, so that there is something to
            // throw away.
            setze(f, 2, "2030", 3, "2031");
            w<QCheckBox>(f, "Chk_Venus")->click();
            if (weg == Abbruch)
                klick(f, "com_Cancel");
            else if (weg == Escape)
                QTest::keyClick(w<QLineEdit>(f, "Inp_Jahr_von"), Qt::Key_Escape);
            else
                f.close();
        });
        EXPECT_FALSE(Datein_Transite::Show());
        // The id -1 tells the caller that the dialog was left without OK, while reference chart 1
        // stays "Rosa".
        EXPECT_EQ(Horoskop_akt.id(), -1) << weg;
        EXPECT_EQ(zeitraum(), (QList<int>{0, 0, 0, 0})) << weg;
        EXPECT_EQ(Horoskop_akt.Referenz_ohne_Meldung(1)->id(), rosa);
    }
}

TEST_F(TransiteTest, PointSelectionIsWrittenOnlyAfterABoxWasClicked) {
    const long puz = art("PUZ");
    auto aktiv = [puz](const char* code) {
        Config_Horoskopart.Find_ID(puz);
        return Config_Horoskopart.Planet_aktiv(Config_Planeten.Find_Name_kurz(QString::fromLatin1(code)));
    };
    // Unload drops the loaded configuration so that Find_ID has to fetch it again; otherwise a
    // change held in memory could pass for a stored one.
    auto inDb = [puz](const char* code) {
        Config_Horoskopart.Unload();
        Config_Horoskopart.Find_ID(puz);
        return Config_Horoskopart.Planet_aktiv(Config_Planeten.Find_Name_kurz(QString::fromLatin1(code)));
    };
    // The state before is read rather than assumed, so the expectations do not depend on the
    // shipped selection.
    const bool mondVorher = aktiv("MON");
    const bool venusVorher = aktiv("VEN");
    // OK without a click writes nothing, not even the Moon the planetary clock unticks.
    periode("PUZ");
    onDialog<Datein_Transite::Form>([](Datein_Transite::Form& f) { klick(f, "Com_OK"); });
    EXPECT_TRUE(Datein_Transite::Show());
    EXPECT_EQ(inDb("MON"), mondVorher);

    periode("PUZ");
    onDialog<Datein_Transite::Form>([](Datein_Transite::Form& f) {
        // One click on Venus makes OK write the whole selection. That is why the Moon, unticked by
        // the dialog itself, is stored as inactive too.
        w<QCheckBox>(f, "Chk_Venus")->click();
        klick(f, "Com_OK");
    });
    EXPECT_TRUE(Datein_Transite::Show());
    EXPECT_EQ(inDb("VEN"), !venusVorher);
    EXPECT_FALSE(inDb("MON"));
    EXPECT_TRUE(Datein_Transite::Form::Punkte_geaendert());
}

TEST_F(TransiteTest, UnknownKindIsReportedAndOkLeavesAsCancel) {
    periode("TRZ");
    // The kind is overwritten after periode() has prepared a complete chart, so nothing but the
    // unknown kind can stop the loading.
    Horoskop_akt.Typ_ID(99);
    onDialog<Datein_Transite::Form>([](Datein_Transite::Form& f) {
        // No month is selected because the loading ended before the period was filled in; OK then
        // answers as Cancel does, with false and -1, and adds no second message.
        EXPECT_EQ(w<QComboBox>(f, "Combo_von")->currentIndex(), -1);
        klick(f, "Com_OK");
    });
    EXPECT_FALSE(Datein_Transite::Show());
    EXPECT_EQ(meldungen(),
              QStringList{QStringLiteral("Datein_Transite.Form.Load: Horoskopart nicht gefunden; Typ_ID=99")});
    EXPECT_EQ(Horoskop_akt.id(), -1);
}

}  // namespace
