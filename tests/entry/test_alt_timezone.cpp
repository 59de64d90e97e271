// The alternative time zone: its opening mode, the shift texts and what OK stores, the local mean
// time of the place, the test of the shift on leaving the field and at OK, and its position
// beside the birth-data dialog; through the birth-data dialog, which place it takes the local time
// of and what becomes of a shift when the place changes.
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "EntryFixture.h"
#include "entry/Dateneingabe.h"
#include "entry/fAlt_Timezone.h"
#include "entry/fOrteList.h"

using namespace morvalen;
using namespace morvalen::testing;

namespace {

// These tests run the time zone window against the global Horoskop_akt. A test sets the chart's
// fields, arranges a step with onDialog() and calls Show(), which returns once the step has closed
// the window; what OK wrote, or Cancel left alone, is then read back from Horoskop_akt. The fields
// that count together are Ort_ID, Laenge, Zeitzone, Zeitzone_Kurzname and Alt_Zeitzone. An
// Alt_Zeitzone of 0 means the zone of the place; a free shift is kept as 100000 plus its seconds,
// so that a shift of zero stays distinct from none.
class AltTimezoneTest : public EntryTest {
protected:
    // The base set-up comes first because it resets Horoskop_akt and the catalogues; chart values
    // set before it would be lost.
    void SetUp() override {
        EntryTest::SetUp();
        useFixturePlaces();
        // The chart stands in Wien as the place check left it.
        Horoskop_akt.Ort_ID(Orte::Wien);
        // East is negative here: Wien at 16.37 degrees east has -16.37, as in its row of the small
        // places database.
        Horoskop_akt.Laenge(-16.37f);
        // The zone is held in hours and, below, by its name; both match the zone row 2 that Wien
        // refers to, so a test can tell a restored zone from a cleared one.
        Horoskop_akt.Zeitzone(1.0f);
        Horoskop_akt.Zeitzone_Kurzname(QStringLiteral("MEZ (GMT+1)"));
    }
    static QLineEdit* shift(fAlt_Timezone::Form& f) { return child<QLineEdit>(f, "text_Verschiebung"); }
    // click() does nothing on a disabled button, so opt_beliebig has to be chosen before
    // com_Lokalzeit can act. It also leaves the keyboard focus where it is, so a button pressed
    // this way does not set off the check made on leaving the shift field.
    static void click(fAlt_Timezone::Form& f, const char* name) { child<QPushButton>(f, name)->click(); }
    static QRadioButton* option(fAlt_Timezone::Form& f, const char* name) { return child<QRadioButton>(f, name); }
};

// With Alt_Zeitzone at 0 the window opens on the zone of the place. Switching to the free shift
// only enables the controls; Cancel afterwards must leave the chart without a shift.
TEST_F(AltTimezoneTest, OpensInZoneModeShowingThePresentZone) {
    Horoskop_akt.Zeitzone(1.0f);
    onDialog<fAlt_Timezone::Form>([](fAlt_Timezone::Form& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Zeitzone festlegen"));
        EXPECT_TRUE(option(f, "opt_Zeitzone")->isChecked());
        EXPECT_EQ(option(f, "opt_Zeitzone")->text(), QStringLiteral("Vorgegebene Zeitzone: MEZ (GMT+1)"));
        // The disabled field still shows the present zone as a shift: 1.0 hours becomes 01:00:00.
        EXPECT_EQ(shift(f)->text(), QStringLiteral("01:00:00"));
        EXPECT_FALSE(shift(f)->isEnabled());
        EXPECT_FALSE(child<QPushButton>(f, "com_Lokalzeit")->isEnabled());
        option(f, "opt_beliebig")->click();
        EXPECT_TRUE(shift(f)->isEnabled());
        EXPECT_TRUE(child<QPushButton>(f, "com_Lokalzeit")->isEnabled());
        click(f, "com_Cancel");
    });
    fAlt_Timezone::Show();
    EXPECT_EQ(Horoskop_akt.Alt_Zeitzone(), 0);
}

// Each text goes through OK without the field being left first, so OK itself has to read the short
// forms and write the name in the full form.
TEST_F(AltTimezoneTest, FreeShiftTextsAreStoredAsOffsetAndZoneName) {
    struct Case {
        const char* typed;
        long stored;
        const char* name;
    };
    // The stored value is 100000 plus the shift in seconds: -01:30:00 is -5400 and gives 94600,
    // 02:00:00 is 7200 and gives 107200. In "-0.45" the point parts hours from minutes and the
    // sign holds although the hour is zero: -2700 seconds, thus 97300.
    const Case cases[] = {
        {"-01:30:00", 94600, "Zeitdifferenz: -01:30:00"}, {"02:00:00", 107200, "Zeitdifferenz: 02:00:00"},
        {"", 100000, "Zeitdifferenz: 00:00:00"},  // a shift of zero, not the zone of the place
        {"1:30", 105400, "Zeitdifferenz: 01:30:00"},      {"-0.45", 97300, "Zeitdifferenz: -00:45:00"},
    };
    for (const Case& c : cases) {
        // The pass before left a free shift and a zone of 0 in the chart; both are put back so
        // that each text starts from the zone of the place.
        Horoskop_akt.Alt_Zeitzone(0);
        Horoskop_akt.Zeitzone(1.0f);
        onDialog<fAlt_Timezone::Form>([&c](fAlt_Timezone::Form& f) {
            option(f, "opt_beliebig")->click();
            shift(f)->setText(QString::fromUtf8(c.typed));
            click(f, "com_OK");
        });
        fAlt_Timezone::Show();
        EXPECT_EQ(Horoskop_akt.Alt_Zeitzone(), c.stored) << c.typed;
        // With a free shift the whole offset lies in Alt_Zeitzone, and the 1.0 set above is
        // cleared to 0.
        EXPECT_EQ(Horoskop_akt.Zeitzone(), 0.0f) << c.typed;
        EXPECT_EQ(Horoskop_akt.Zeitzone_Kurzname(), QString::fromUtf8(c.name)) << c.typed;
    }
    // None of the texts is refused, not even the empty one.
    EXPECT_EQ(messages.count(), 0);

    // Opened again, the free shift shows as its text.
    Horoskop_akt.Alt_Zeitzone(94600);
    // The way back from the stored value: 94600 less 100000 is -5400 seconds, shown as -01:30:00,
    // and any value other than 0 opens the window in free mode.
    onDialog<fAlt_Timezone::Form>([](fAlt_Timezone::Form& f) {
        EXPECT_TRUE(option(f, "opt_beliebig")->isChecked());
        EXPECT_EQ(shift(f)->text(), QStringLiteral("-01:30:00"));
        click(f, "com_Cancel");
    });
    fAlt_Timezone::Show();
}

// The check on leaving the field has two outcomes: a readable text is rewritten as hh:mm:ss
// without a message, an unreadable one is reported and the field takes the focus back.
TEST_F(AltTimezoneTest, LeavingTheFieldRewritesOrRefusesTheShift) {
    onDialog<fAlt_Timezone::Form>([this](fAlt_Timezone::Form& f) {
        option(f, "opt_beliebig")->click();
        QLineEdit* t = shift(f);
        // The focus can only move to an enabled widget; com_Lokalzeit is one now because the free
        // shift was chosen just before.
        QWidget* weiter = child<QPushButton>(f, "com_Lokalzeit");
        t->setText(QStringLiteral("1:30"));
        leave(t, weiter);
        EXPECT_EQ(t->text(), QStringLiteral("01:30:00"));
        // The part after the point counts as minutes, not as a fraction of an hour: -2.5 is two
        // hours and five minutes, not two and a half hours.
        t->setText(QStringLiteral("-2.5"));
        leave(t, weiter);
        EXPECT_EQ(t->text(), QStringLiteral("-02:05:00"));
        EXPECT_EQ(messages.count(), 0);

        // 25 hours has the right form but lies out of range, so it is refused like a text that is
        // no time.
        t->setText(QStringLiteral("25:00"));
        leave(t, weiter);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("Ungültige Zeitverschiebung"));
        EXPECT_EQ(messages.last().title, QStringLiteral("Eingabefehler"));
        // The refused text stays, selected as a whole, so that the next key typed replaces it.
        EXPECT_EQ(QApplication::focusWidget(), t);
        EXPECT_EQ(t->selectedText(), QStringLiteral("25:00"));
        // Cancel has to close the window although the field still holds the refused text;
        // otherwise the user could not get out without correcting it.
        click(f, "com_Cancel");
    });
    fAlt_Timezone::Show();
    EXPECT_EQ(Horoskop_akt.Alt_Zeitzone(), 0);
}

TEST_F(AltTimezoneTest, OkRefusesAnInvalidShiftAndKeepsTheChart) {
    onDialog<fAlt_Timezone::Form>([this](fAlt_Timezone::Form& f) {
        option(f, "opt_beliebig")->click();
        // The focus must be in the field first: the line edit passes Enter on to the dialog, which
        // presses its default button while the field keeps the focus.
        shift(f)->setFocus();
        shift(f)->setText(QStringLiteral("abc"));
        QTest::keyClick(shift(f), Qt::Key_Return);  // Enter takes OK without leaving the field
        EXPECT_TRUE(f.isVisible());
        // Exactly one message: the check of OK reports the text once, and the check on leaving the
        // field adds no second one.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("Ungültige Zeitverschiebung"));
        click(f, "com_Cancel");
    });
    fAlt_Timezone::Show();
    // A refused OK writes nothing, so offset, zone and zone name are checked together for a
    // half-done change.
    EXPECT_EQ(Horoskop_akt.Alt_Zeitzone(), 0);
    EXPECT_EQ(Horoskop_akt.Zeitzone(), 1.0f);
    EXPECT_EQ(Horoskop_akt.Zeitzone_Kurzname(), QStringLiteral("MEZ (GMT+1)"));
}

// Local mean time is four minutes, or 240 seconds, for each degree of longitude, with the sign
// turned because east is negative in the chart.
TEST_F(AltTimezoneTest, LocalTimeFollowsTheLongitude) {
    struct Case {
        float laenge;
        const char* expected;
    };
    // -15 degrees give 3600 seconds; 7.5 degrees west give -1800. For -16.37 the product is 3928.8
    // seconds, and the fraction is dropped, not rounded: 3928 seconds are 01:05:28.
    const Case cases[] = {{-15.0f, "01:00:00"}, {7.5f, "-00:30:00"}, {-16.37f, "01:05:28"}};
    for (const Case& c : cases) {
        // Only the longitude changes while Ort_ID stays that of Wien. The differing results show
        // that the window reads Laenge of the chart and not the coordinates of the place's row.
        Horoskop_akt.Laenge(c.laenge);
        onDialog<fAlt_Timezone::Form>([&c](fAlt_Timezone::Form& f) {
            option(f, "opt_beliebig")->click();
            click(f, "com_Lokalzeit");
            EXPECT_EQ(shift(f)->text(), QString::fromUtf8(c.expected)) << c.laenge;
            click(f, "com_Cancel");
        });
        fAlt_Timezone::Show();
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(AltTimezoneTest, WithoutAPlaceLocalTimeIsRefusedAndZoneModeStoresNothingOfAPlace) {
    // Laenge, Zeitzone and the zone name of Wien stay in the chart. Ort_ID alone decides whether
    // there is a place, so none of these leftovers may show or be stored.
    Horoskop_akt.Ort_ID(0);
    // A stored shift of 5400 seconds opens the window in free mode, so com_Lokalzeit is enabled
    // without a click on opt_beliebig.
    Horoskop_akt.Alt_Zeitzone(105400);
    onDialog<fAlt_Timezone::Form>([this](fAlt_Timezone::Form& f) {
        EXPECT_EQ(option(f, "opt_Zeitzone")->text(), QStringLiteral("Vorgegebene Zeitzone: "));
        click(f, "com_Lokalzeit");
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("Kein Ort ausgewählt, Lokalzeit kann nicht ermittelt werden"));
        EXPECT_EQ(messages.last().title, QStringLiteral("Fehler bei Lokalzeit ermitteln"));
        // The refused request leaves the shift in the field as it was.
        EXPECT_EQ(shift(f)->text(), QStringLiteral("01:30:00"));
        option(f, "opt_Zeitzone")->click();
        click(f, "com_OK");
    });
    fAlt_Timezone::Show();
    EXPECT_EQ(Horoskop_akt.Alt_Zeitzone(), 0);
    // Without a place, zone mode has no zone to take: the 1.0 and the name that set-up put into
    // the chart are replaced by 0 and an empty name.
    EXPECT_EQ(Horoskop_akt.Zeitzone(), 0.0f);
    EXPECT_EQ(Horoskop_akt.Zeitzone_Kurzname(), QString());
}

// The chart is put into the state that OK leaves after a free shift of -01:30:00: zone 0 and the
// shift text as name. The zone of the place no longer stands in the chart, so OK has to fetch it
// again by Ort_ID.
TEST_F(AltTimezoneTest, BackToThePlacesZoneRestoresItsZone) {
    Horoskop_akt.Alt_Zeitzone(94600);
    Horoskop_akt.Zeitzone(0.0f);
    Horoskop_akt.Zeitzone_Kurzname(QStringLiteral("Zeitdifferenz: -01:30:00"));
    onDialog<fAlt_Timezone::Form>([](fAlt_Timezone::Form& f) {
        option(f, "opt_Zeitzone")->click();
        click(f, "com_OK");
    });
    fAlt_Timezone::Show();
    EXPECT_EQ(Horoskop_akt.Alt_Zeitzone(), 0);
    EXPECT_EQ(Horoskop_akt.Zeitzone(), 1.0f);
    EXPECT_EQ(Horoskop_akt.Zeitzone_Kurzname(), QStringLiteral("MEZ (GMT+1)"));
}

// Escape and the close box must act as Cancel does: a valid shift that was typed but not confirmed
// is dropped.
TEST_F(AltTimezoneTest, EscapeAndTheCloseBoxChangeNothing) {
    for (bool escape : {true, false}) {
        onDialog<fAlt_Timezone::Form>([escape](fAlt_Timezone::Form& f) {
            option(f, "opt_beliebig")->click();
            shift(f)->setText(QStringLiteral("03:00:00"));
            if (escape)
                QTest::keyClick(&f, Qt::Key_Escape);
            else
                f.close();
        });
        fAlt_Timezone::Show();
        EXPECT_EQ(Horoskop_akt.Alt_Zeitzone(), 0);
        EXPECT_EQ(Horoskop_akt.Zeitzone(), 1.0f);
    }
}

// The window opens to the right of the dialog handed to Show(), its top at half that dialog's
// height, and is pushed back when it would pass the right edge of the screen.
TEST_F(AltTimezoneTest, OpensBesideTheEntryDialogAndStaysOnScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // A plain dialog is enough as the neighbour, because the test uses nothing but its frame.
    QDialog daten;
    daten.resize(300, 200);
    daten.show();
    for (bool amRand : {false, true}) {
        // In the second pass the dialog, 300 wide, starts 320 before the right edge, which leaves
        // about 20 pixels beside it, too few for the window.
        daten.move(amRand ? screen.right() - 320 : 100, 100);
        // Lets the window system carry out the move before frame positions are read.
        QTest::qWait(10);
        onDialog<fAlt_Timezone::Form>([&](fAlt_Timezone::Form& f) {
            const QRect d = daten.frameGeometry();
            const QRect g = f.frameGeometry();
            // QRect::right() is the last pixel inside, so flush means equal right() values. Beside
            // the dialog, left plus width is the first pixel past its frame.
            if (amRand)
                EXPECT_EQ(g.right(), screen.right());  // flush with the right edge
            else
                EXPECT_EQ(g.left(), d.left() + d.width());
            EXPECT_EQ(g.top(), d.top() + d.height() / 2);
            click(f, "com_Cancel");
        });
        fAlt_Timezone::Show(&daten);
    }
}

TEST_F(AltTimezoneTest, EnglishTextsAndZoneNamePrefix) {
    // The language has to stand before Show(), as the texts are checked as soon as the window is
    // up. The chart still holds the German zone name from set-up, so the English one must come
    // from elsewhere than Zeitzone_Kurzname.
    setEnglish(true);
    onDialog<fAlt_Timezone::Form>([](fAlt_Timezone::Form& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Define Timezone"));
        // The place's zone by its English name.
        EXPECT_EQ(option(f, "opt_Zeitzone")->text(), QStringLiteral("Use default timezone: CET (GMT+1)"));
        EXPECT_EQ(option(f, "opt_beliebig")->text(), QStringLiteral("Use alternate time shift"));
        EXPECT_EQ(child<QPushButton>(f, "com_Lokalzeit")->text(), QStringLiteral("Local time"));
        click(f, "cmdI");
        option(f, "opt_beliebig")->click();
        shift(f)->setText(QStringLiteral("05:30:00"));
        click(f, "com_OK");
    });
    fAlt_Timezone::Show();
    // The prefix goes into the chart in the language in use at OK, as part of the stored name.
    EXPECT_EQ(Horoskop_akt.Zeitzone_Kurzname(), QStringLiteral("Time shift: 05:30:00"));
    // Comparing the whole list also shows that the help was asked for once only.
    EXPECT_EQ(help, QStringList{QStringLiteral("Timezones")});
}

// ---- Through the birth-data dialog ---------------------------------------------------------------

class AltTimezoneEntryTest : public AltTimezoneTest {
protected:
    // Replaces the calculation that OK of the entry dialog starts. The hook is global, so the
    // present one is kept for TearDown().
    void SetUp() override {
        AltTimezoneTest::SetUp();
        savedHook_ = Dateneingabe::Rechne_Horoskop_Hook();
        Dateneingabe::Rechne_Horoskop_Hook() = [this] {
            // Takes place and shift at the moment of OK, before anything after the dialog can
            // change Horoskop_akt.
            stored = {Horoskop_akt.Ort_ID(), Horoskop_akt.Alt_Zeitzone()};
            Horoskop_akt.id(4711);
        };
        // A new radix after the chart in Wien: the chart commands keep its place in Horoskop_akt.
        Horoskop_akt.Typ_ID(1);
        Config_Horoskopart.Find_ID(1);
        Horoskop_akt.New_Horoskop();
    }
    void TearDown() override {
        // The hook set by this fixture holds its this pointer and must be gone before the test
        // object is.
        Dateneingabe::Rechne_Horoskop_Hook() = savedHook_;
        AltTimezoneTest::TearDown();
    }
    static QLineEdit* field(Dateneingabe::Form& f, const char* name) { return child<QLineEdit>(f, name); }
    static QString zoneLabel(Dateneingabe::Form& f) { return child<QLabel>(f, "Lab_Zeitzone")->text(); }
    // Enters a text as a user would: focus on the field, text, then focus on the next widget. The
    // last step matters, since setText() alone does not count as finished editing and the checks
    // run on leaving. The next widget must be another one that can take the focus.
    static void type(Dateneingabe::Form& f, const char* name, const QString& text, const char* next) {
        QLineEdit* e = field(f, name);
        e->setFocus(Qt::TabFocusReason);
        e->setText(text);
        f.findChild<QWidget*>(QString::fromLatin1(next))->setFocus(Qt::TabFocusReason);
    }
    // "Zeitzone ändern", and in its window the free shift with the local time of the place, or
    // the text given.
    void chooseShift(Dateneingabe::Form& f, const QString& text = QString()) {
        // The step is arranged before the click that opens the window, because that click returns
        // only after the window has closed again.
        onDialog<fAlt_Timezone::Form>([text](fAlt_Timezone::Form& z) {
            option(z, "opt_beliebig")->click();
            if (text.isEmpty())
                click(z, "com_Lokalzeit");
            else
                shift(z)->setText(text);
            click(z, "com_OK");
        });
        child<QPushButton>(f, "Com_Alt_Zeitzone")->click();
        // The entry dialog takes the focus again once the window has closed.
        f.activateWindow();
        // Later calls of type() depend on focus events, which need an active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f, 1000));
    }

    // The -1 values stand for a hook that never ran; 0 is a real result, namely no shift.
    struct Gespeichert {
        qint64 ort = -1;
        long alt = -1;
    } stored;

private:
    std::function<void()> savedHook_;
};

// The window takes the local time of the place the entry dialog shows: none while its place field
// is empty or names no place found, whatever place the chart shown before stood in.
TEST_F(AltTimezoneEntryTest, LocalTimeIsRefusedWhileTheEntryDialogShowsNoPlace) {
    // The empty case leaves the place field untouched; the other one enters a name that no place
    // has.
    for (const char* ort : {"", "Atlantis"}) {
        // Messages add up over the passes, and the counts below are meant for one pass.
        messages.clear();
        onDialog<Dateneingabe::Form>([this, ort](Dateneingabe::Form& f) {
            if (*ort) {
                // Leaving the field with an unknown name opens the list of places, a further modal
                // dialog, so its answer has to be ready before type() is called.
                onDialog<fOrteList::Form>([](fOrteList::Form& l) { child<QPushButton>(l, "comCancel")->click(); });
                type(f, "Inp_Ort", QString::fromUtf8(ort), "Inp_Name");
            }
            onDialog<fAlt_Timezone::Form>([this, ort](fAlt_Timezone::Form& z) {
                EXPECT_EQ(option(z, "opt_Zeitzone")->text(), QStringLiteral("Vorgegebene Zeitzone: ")) << ort;
                option(z, "opt_beliebig")->click();
                // Taken after the switch to free mode, so that the comparison below concerns the
                // click on com_Lokalzeit alone.
                const QString vorher = shift(z)->text();
                click(z, "com_Lokalzeit");
                EXPECT_EQ(messages.count(), 1) << ort;
                // The text is read only if there is a message. A failed count does not end the
                // step, which still has to reach com_Cancel to close the window.
                if (messages.count() > 0) {
                    EXPECT_EQ(messages.last().text,
                              QStringLiteral("Kein Ort ausgewählt, Lokalzeit kann nicht ermittelt werden"));
                    EXPECT_EQ(messages.last().title, QStringLiteral("Fehler bei Lokalzeit ermitteln"));
                }
                EXPECT_EQ(shift(z)->text(), vorher) << ort;
                click(z, "com_Cancel");
            });
            child<QPushButton>(f, "Com_Alt_Zeitzone")->click();
            child<QPushButton>(f, "com_Cancel")->click();
        });
        Dateneingabe::Show();
    }
}

// A shift chosen for one place does not stay unseen when another place is entered: it goes, the
// user is told, and the zone label shows the zone the chart is then computed with. The place
// entered again keeps it, and the label shows the shift.
TEST_F(AltTimezoneEntryTest, AShiftGoesWithThePlaceItWasChosenFor) {
    // Berlin is another place and drops the shift. "WIEN" is found as Wien whatever the case of
    // its letters, thus the same Ort_ID, and the shift stays.
    const struct {
        const char* danach;
        bool bleibt;
        const char* label;
        qint64 ort;
    } cases[] = {
        {"Berlin", false, "MEZ (GMT+1) 1,0 Std", Orte::Berlin},
        {"WIEN", true, "Zeitdifferenz: 01:05:28", Orte::Wien},
    };
    for (const auto& c : cases) {
        messages.clear();
        stored = {};
        onDialog<Dateneingabe::Form>([this, &c](Dateneingabe::Form& f) {
            // Name, date and time are filled in as well because OK at the end has to be accepted;
            // each call names the field typed next, and the last one leaves Inp_Ort so that the
            // place is looked up.
            type(f, "Inp_Name", QStringLiteral("Probe"), "Inp_Datum");
            type(f, "Inp_Datum", QStringLiteral("1.2.1970"), "Inp_Zeit");
            type(f, "Inp_Zeit", QStringLiteral("12:00"), "Inp_Ort");
            type(f, "Inp_Ort", QStringLiteral("Wien"), "Inp_Name");
            chooseShift(f);
            EXPECT_EQ(zoneLabel(f), QStringLiteral("Zeitdifferenz: 01:05:28"));
            // Nothing was reported so far, so a message counted further down comes from the second
            // entry of a place.
            EXPECT_EQ(messages.count(), 0);

            type(f, "Inp_Ort", QString::fromUtf8(c.danach), "Inp_Name");
            EXPECT_EQ(zoneLabel(f), QString::fromUtf8(c.label)) << c.danach;
            if (c.bleibt) {
                EXPECT_EQ(messages.count(), 0) << c.danach;
            } else if (messages.count() != 1) {
                ADD_FAILURE() << messages.count() << " messages after " << c.danach;
            } else {
                EXPECT_EQ(messages.last().text,
                          QStringLiteral("Die Zeitverschiebung 01:05:28 war für den vorigen Ort gewählt und gilt "
                                         "nicht mehr: das Horoskop nimmt die Zeitzone des Ortes. Eine andere "
                                         "Zeitverschiebung wählt „Zeitzone ändern“."));
                EXPECT_EQ(messages.last().title, QStringLiteral("Zeitzone festlegen"));
            }
            child<QPushButton>(f, "com_OK")->click();
        });
        Dateneingabe::Show();
        EXPECT_EQ(stored.ort, c.ort) << c.danach;
        // 103928 is 100000 plus the 3928 seconds of 01:05:28; after Berlin the chart goes to the
        // calculation with 0, the zone of the place.
        EXPECT_EQ(stored.alt, c.bleibt ? 103928 : 0) << c.danach;
    }
}

// A shift typed before any place was found belongs to no place: the first place found takes its
// own zone, and "Heute" changes the place as typing does. The message says what happened: no place
// was chosen when the shift was set (there was no place before this one).
TEST_F(AltTimezoneEntryTest, AShiftChosenWithoutAPlaceGoesWhenAPlaceIsTaken) {
    // Com_Jetzt takes a place without one being typed. This gives it a place that the small places
    // database knows.
    exec(db::DB_Horoskop, QStringLiteral("UPDATE C_Aktuelles_Horoskop SET Ort_ID = ?"), {Orte::Salzburg});
    const struct {
        bool heute;
        bool englisch;
        const char* meldung;
        const char* titel;
    } faelle[] = {
        {false, false,
         "Die Zeitverschiebung 02:00:00 wurde gewählt, als noch kein Ort ausgewählt war, und gilt nicht mehr: das "
         "Horoskop nimmt die Zeitzone des Ortes. Eine andere Zeitverschiebung wählt „Zeitzone ändern“.",
         "Zeitzone festlegen"},
        {true, false,
         "Die Zeitverschiebung 02:00:00 wurde gewählt, als noch kein Ort ausgewählt war, und gilt nicht mehr: das "
         "Horoskop nimmt die Zeitzone des Ortes. Eine andere Zeitverschiebung wählt „Zeitzone ändern“.",
         "Zeitzone festlegen"},
        {false, true,
         "The time shift 02:00:00 was chosen while no place was chosen and no longer applies: the horoscope takes "
         "the time zone of the place. \"change timezone\" chooses another time shift.",
         "Define Timezone"},
    };
    for (const auto& c : faelle) {
        // The traces name the case in every failure of this pass, also in those raised inside the
        // steps.
        SCOPED_TRACE(c.heute ? "Heute" : "place typed");
        SCOPED_TRACE(c.englisch ? "English" : "German");
        setEnglish(c.englisch);
        messages.clear();
        onDialog<Dateneingabe::Form>([this, &c](Dateneingabe::Form& f) {
            // A shift typed as a text needs no place, unlike the local time.
            chooseShift(f, QStringLiteral("02:00:00"));
            // Only the end is compared, since the prefix depends on the language.
            EXPECT_TRUE(zoneLabel(f).endsWith(QStringLiteral("02:00:00"))) << zoneLabel(f).toStdString();
            if (c.heute)
                child<QPushButton>(f, "Com_Jetzt")->click();
            else
                type(f, "Inp_Ort", QStringLiteral("Salzburg"), "Inp_Name");
            if (messages.count() == 1) {
                EXPECT_EQ(messages.last().text, QString::fromUtf8(c.meldung));
                EXPECT_EQ(messages.last().title, QString::fromUtf8(c.titel));
            } else {
                ADD_FAILURE() << messages.count() << " messages";
            }
            // The hours follow the zone name in the label, as in "MEZ (GMT+1) 1,0 Std", so only
            // its beginning is compared.
            EXPECT_TRUE(
                zoneLabel(f).startsWith(c.englisch ? QStringLiteral("CET (GMT+1)") : QStringLiteral("MEZ (GMT+1)")))
                << zoneLabel(f).toStdString();
            // Read while the dialog is still open: the shift leaves the chart as soon as the place
            // is taken, not at OK.
            EXPECT_EQ(Horoskop_akt.Alt_Zeitzone(), 0);
            child<QPushButton>(f, "com_Cancel")->click();
        });
        Dateneingabe::Show();
    }
}

}  // namespace
