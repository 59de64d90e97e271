// The alternative time zone: its opening mode, the shift texts and what OK stores, the local mean
// time of the place, the test of the shift on leaving the field and at OK, and its position
// beside the birth-data dialog.
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "EntryFixture.h"
#include "entry/fAlt_Timezone.h"

using namespace morvalen;
using namespace morvalen::testing;

namespace {

class AltTimezoneTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        useFixturePlaces();
        // The chart stands in Wien as the place check left it.
        Horoskop_akt.Ort_ID(Orte::Wien);
        Horoskop_akt.Laenge(-16.37f);
        Horoskop_akt.Zeitzone(1.0f);
        Horoskop_akt.Zeitzone_Kurzname(QStringLiteral("MEZ (GMT+1)"));
    }
    static QLineEdit* shift(fAlt_Timezone::Form& f) { return child<QLineEdit>(f, "text_Verschiebung"); }
    static void click(fAlt_Timezone::Form& f, const char* name) { child<QPushButton>(f, name)->click(); }
    static QRadioButton* option(fAlt_Timezone::Form& f, const char* name) { return child<QRadioButton>(f, name); }
};

TEST_F(AltTimezoneTest, OpensInZoneModeShowingThePresentZone) {
    Horoskop_akt.Zeitzone(1.0f);
    onDialog<fAlt_Timezone::Form>([](fAlt_Timezone::Form& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Zeitzone festlegen"));
        EXPECT_TRUE(option(f, "opt_Zeitzone")->isChecked());
        EXPECT_EQ(option(f, "opt_Zeitzone")->text(), QStringLiteral("Vorgegebene Zeitzone: MEZ (GMT+1)"));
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

TEST_F(AltTimezoneTest, FreeShiftTextsAreStoredAsOffsetAndZoneName) {
    struct Case {
        const char* typed;
        long stored;
        const char* name;
    };
    const Case cases[] = {
        {"-01:30:00", 94600, "Zeitdifferenz: -01:30:00"}, {"02:00:00", 107200, "Zeitdifferenz: 02:00:00"},
        {"", 100000, "Zeitdifferenz: 00:00:00"},  // a shift of zero, not the zone of the place
        {"1:30", 105400, "Zeitdifferenz: 01:30:00"},      {"-0.45", 97300, "Zeitdifferenz: -00:45:00"},
    };
    for (const Case& c : cases) {
        Horoskop_akt.Alt_Zeitzone(0);
        Horoskop_akt.Zeitzone(1.0f);
        onDialog<fAlt_Timezone::Form>([&c](fAlt_Timezone::Form& f) {
            option(f, "opt_beliebig")->click();
            shift(f)->setText(QString::fromUtf8(c.typed));
            click(f, "com_OK");
        });
        fAlt_Timezone::Show();
        EXPECT_EQ(Horoskop_akt.Alt_Zeitzone(), c.stored) << c.typed;
        EXPECT_EQ(Horoskop_akt.Zeitzone(), 0.0f) << c.typed;
        EXPECT_EQ(Horoskop_akt.Zeitzone_Kurzname(), QString::fromUtf8(c.name)) << c.typed;
    }
    EXPECT_EQ(messages.count(), 0);

    // Opened again, the free shift shows as its text.
    Horoskop_akt.Alt_Zeitzone(94600);
    onDialog<fAlt_Timezone::Form>([](fAlt_Timezone::Form& f) {
        EXPECT_TRUE(option(f, "opt_beliebig")->isChecked());
        EXPECT_EQ(shift(f)->text(), QStringLiteral("-01:30:00"));
        click(f, "com_Cancel");
    });
    fAlt_Timezone::Show();
}

TEST_F(AltTimezoneTest, LeavingTheFieldRewritesOrRefusesTheShift) {
    onDialog<fAlt_Timezone::Form>([this](fAlt_Timezone::Form& f) {
        option(f, "opt_beliebig")->click();
        QLineEdit* t = shift(f);
        QWidget* weiter = child<QPushButton>(f, "com_Lokalzeit");
        t->setText(QStringLiteral("1:30"));
        leave(t, weiter);
        EXPECT_EQ(t->text(), QStringLiteral("01:30:00"));
        t->setText(QStringLiteral("-2.5"));
        leave(t, weiter);
        EXPECT_EQ(t->text(), QStringLiteral("-02:05:00"));
        EXPECT_EQ(messages.count(), 0);

        t->setText(QStringLiteral("25:00"));
        leave(t, weiter);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("Ungültige Zeitverschiebung"));
        EXPECT_EQ(messages.last().title, QStringLiteral("Eingabefehler"));
        EXPECT_EQ(QApplication::focusWidget(), t);
        EXPECT_EQ(t->selectedText(), QStringLiteral("25:00"));
        click(f, "com_Cancel");
    });
    fAlt_Timezone::Show();
    EXPECT_EQ(Horoskop_akt.Alt_Zeitzone(), 0);
}

TEST_F(AltTimezoneTest, OkRefusesAnInvalidShiftAndKeepsTheChart) {
    onDialog<fAlt_Timezone::Form>([this](fAlt_Timezone::Form& f) {
        option(f, "opt_beliebig")->click();
        shift(f)->setFocus();
        shift(f)->setText(QStringLiteral("abc"));
        QTest::keyClick(shift(f), Qt::Key_Return);  // Enter takes OK without leaving the field
        EXPECT_TRUE(f.isVisible());
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("Ungültige Zeitverschiebung"));
        click(f, "com_Cancel");
    });
    fAlt_Timezone::Show();
    EXPECT_EQ(Horoskop_akt.Alt_Zeitzone(), 0);
    EXPECT_EQ(Horoskop_akt.Zeitzone(), 1.0f);
    EXPECT_EQ(Horoskop_akt.Zeitzone_Kurzname(), QStringLiteral("MEZ (GMT+1)"));
}

TEST_F(AltTimezoneTest, LocalTimeFollowsTheLongitude) {
    struct Case {
        float laenge;
        const char* expected;
    };
    const Case cases[] = {{-15.0f, "01:00:00"}, {7.5f, "-00:30:00"}, {-16.37f, "01:05:28"}};
    for (const Case& c : cases) {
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
    Horoskop_akt.Ort_ID(0);
    Horoskop_akt.Alt_Zeitzone(105400);
    onDialog<fAlt_Timezone::Form>([this](fAlt_Timezone::Form& f) {
        EXPECT_EQ(option(f, "opt_Zeitzone")->text(), QStringLiteral("Vorgegebene Zeitzone: "));
        click(f, "com_Lokalzeit");
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("Kein Ort ausgewählt, Lokalzeit kann nicht ermittelt werden"));
        EXPECT_EQ(messages.last().title, QStringLiteral("Fehler bei Lokalzeit ermitteln"));
        EXPECT_EQ(shift(f)->text(), QStringLiteral("01:30:00"));
        option(f, "opt_Zeitzone")->click();
        click(f, "com_OK");
    });
    fAlt_Timezone::Show();
    EXPECT_EQ(Horoskop_akt.Alt_Zeitzone(), 0);
    EXPECT_EQ(Horoskop_akt.Zeitzone(), 0.0f);
    EXPECT_EQ(Horoskop_akt.Zeitzone_Kurzname(), QString());
}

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

TEST_F(AltTimezoneTest, OpensBesideTheEntryDialogAndStaysOnScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QDialog daten;
    daten.resize(300, 200);
    daten.show();
    for (bool amRand : {false, true}) {
        daten.move(amRand ? screen.right() - 320 : 100, 100);
        QTest::qWait(10);
        onDialog<fAlt_Timezone::Form>([&](fAlt_Timezone::Form& f) {
            const QRect d = daten.frameGeometry();
            const QRect g = f.frameGeometry();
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
    EXPECT_EQ(Horoskop_akt.Zeitzone_Kurzname(), QStringLiteral("Time shift: 05:30:00"));
    EXPECT_EQ(help, QStringList{QStringLiteral("Timezones")});
}

}  // namespace
