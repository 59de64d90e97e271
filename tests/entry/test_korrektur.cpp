// The time correction's step: each step size forwards and backwards across month, year and day
// ends, and a date that does not exist moving on in the step's direction.
#include <QComboBox>
#include <QPushButton>

#include "EntryFixture.h"
#include "entry/Korrektur.h"

using namespace morvalen::testing;
using Korrektur::Moment;

namespace {

// One row of the table: a single Schritt call with von, schritt and richtung must give nach.
// richtung is 1 for forwards and -1 for backwards, and the rows fill a Moment in the order year,
// month, day, hour, minute, second.
struct Fall {
    const char* name;
    Moment von;
    int schritt;
    int richtung;
    Moment nach;
};

TEST(KorrekturSchritt, StepsCarryAndMoveToADateThatExists) {
    using namespace Korrektur;
    // A month or year step changes that field first and then repairs a day the new month lacks, in
    // the direction of travel. 31 January plus a month would be 31 February 2023 and goes on to 1
    // March, while 31 March 2024 less a month falls back to 29 February.
    const Fall faelle[] = {
        {"day forwards from 31 January", {2023, 1, 31, 12, 0, 0}, Tag, 1, {2023, 2, 1, 12, 0, 0}},
        {"day backwards from 1 March 2023", {2023, 3, 1, 12, 0, 0}, Tag, -1, {2023, 2, 28, 12, 0, 0}},
        {"day backwards from 1 March 2024", {2024, 3, 1, 12, 0, 0}, Tag, -1, {2024, 2, 29, 12, 0, 0}},
        {"week forwards from 28 February 2023", {2023, 2, 28, 8, 0, 0}, Woche, 1, {2023, 3, 7, 8, 0, 0}},
        {"week backwards from 3 March 2023", {2023, 3, 3, 8, 0, 0}, Woche, -1, {2023, 2, 24, 8, 0, 0}},
        {"month forwards from 31 January", {2023, 1, 31, 8, 0, 0}, Monat, 1, {2023, 3, 1, 8, 0, 0}},
        {"month backwards from 31 March 2024", {2024, 3, 31, 8, 0, 0}, Monat, -1, {2024, 2, 29, 8, 0, 0}},
        {"month forwards from December", {2024, 12, 15, 8, 0, 0}, Monat, 1, {2025, 1, 15, 8, 0, 0}},
        {"month backwards from January", {2024, 1, 15, 8, 0, 0}, Monat, -1, {2023, 12, 15, 8, 0, 0}},
        {"year forwards from 29 February 2024", {2024, 2, 29, 8, 0, 0}, Jahr, 1, {2025, 3, 1, 8, 0, 0}},
        {"year backwards from 29 February 2024", {2024, 2, 29, 8, 0, 0}, Jahr, -1, {2023, 2, 28, 8, 0, 0}},
        {"hour forwards over the year end", {2024, 12, 31, 23, 30, 0}, Stunde, 1, {2025, 1, 1, 0, 30, 0}},
        {"10 minutes backwards over the month end", {2024, 5, 1, 0, 5, 0}, Minuten10, -1, {2024, 4, 30, 23, 55, 0}},
        {"1 minute forwards into the next hour", {2024, 5, 1, 10, 59, 30}, Minute1, 1, {2024, 5, 1, 11, 0, 30}},
        {"10 seconds forwards over midnight", {2024, 5, 31, 23, 59, 55}, Sekunden10, 1, {2024, 6, 1, 0, 0, 5}},
        {"1 second backwards over the year start", {2024, 1, 1, 0, 0, 0}, Sekunde1, -1, {2023, 12, 31, 23, 59, 59}},
    };
    for (const Fall& f : faelle) {
        const Moment m = Schritt(f.von, f.schritt, f.richtung);
        EXPECT_EQ(m, f.nach) << f.name << ": " << m.Tag << "." << m.Monat << "." << m.Jahr << " " << m.Stunde << ":"
                             << m.Minute << ":" << m.Sekunde;
    }
}

class KorrekturTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        useFixturePlaces();
    }
};

TEST_F(KorrekturTest, StepListOffersOnlyTheYearForASolarReturnAndOpensOnTheWeek) {
    for (bool en : {false, true}) {
        setEnglish(en);
        // Find_Short is called for its effect on the shared Config_Horoskopart: FillStepCombo gets
        // only the combo box, so the chart type must be current, and the language set, before it
        // runs.
        ASSERT_NE(Config_Horoskopart.Find_Short(QStringLiteral("RAD")), 0);
        QComboBox alle;
        Korrektur::FillStepCombo(&alle);
        ASSERT_EQ(alle.count(), 10);
        EXPECT_EQ(alle.currentText(), en ? QStringLiteral("week") : QStringLiteral("Woche"));
        EXPECT_EQ(alle.itemText(9), en ? QStringLiteral("Fertility Cycle") : QStringLiteral("Fruchtbarkeitszyklus"));

        ASSERT_NE(Config_Horoskopart.Find_Short(QStringLiteral("SOL")), 0);
        // A fresh combo box, so that the count cannot include rows filled for the previous type.
        QComboBox sol;
        Korrektur::FillStepCombo(&sol);
        ASSERT_EQ(sol.count(), 1);
        EXPECT_EQ(sol.currentText(), en ? QStringLiteral("year") : QStringLiteral("Jahr"));
    }
}

TEST_F(KorrekturTest, WindowStepsKeepsSummerTimeAndRestoresTheStartMoment) {
    ASSERT_NE(Config_Horoskopart.Find_Short(QStringLiteral("RAD")), 0);
    Horoskop_akt.Typ_ID(Config_Horoskopart.id());
    Horoskop_akt.Ort_ID(Orte::Muenchen);
    Horoskop_akt.Ort(QStringLiteral("München"));
    // Two day steps from here pass 31 March 1985, when summer time began in Germany, and also
    // cross the month end.
    Horoskop_akt.Tag(30);
    Horoskop_akt.Monat(3);
    Horoskop_akt.Jahr(1985);
    Horoskop_akt.zeit(QTime(12, 0, 0));
    Horoskop_akt.Sommerzeit(0);

    // The chart is filled before the window opens, because this is the moment Com_original must
    // bring back.
    auto* w = Korrektur::Fenster::Load(nullptr);
    EXPECT_EQ(Korrektur::Fenster::Load(nullptr), w);  // a second opening only brings it to the front
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Korrektur"));
    // The buttons are found by object name; findChild gives null for an unknown name, and the
    // lines below use the pointers unchecked.
    auto* save = w->findChild<QPushButton*>(QStringLiteral("Com_save"));
    auto* original = w->findChild<QPushButton*>(QStringLiteral("Com_original"));
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(original->isEnabled());
    // The step constant serves as row number, so the list's rows must keep the order of the
    // constants. Left on the opening choice, the week, two clicks would reach 13 April instead of
    // 1 April.
    w->Combo_Step()->setCurrentIndex(Korrektur::Tag);
    w->findChild<QPushButton*>(QStringLiteral("Com_forward"))->click();
    w->findChild<QPushButton*>(QStringLiteral("Com_forward"))->click();
    // Each click writes straight into Horoskop_akt; nothing has been saved at this point.
    EXPECT_EQ(Horoskop_akt.Tag(), 1);
    EXPECT_EQ(Horoskop_akt.Monat(), 4);
    // Across the start of summer time the chart's summer time stays as entered.
    EXPECT_EQ(Horoskop_akt.Sommerzeit(), 0);
    EXPECT_TRUE(save->isEnabled());
    original->click();
    EXPECT_EQ(Horoskop_akt.Tag(), 30);
    EXPECT_EQ(Horoskop_akt.Monat(), 3);
    EXPECT_EQ(Horoskop_akt.zeit(), QTime(12, 0, 0));
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(original->isEnabled());

    setEnglish(true);
    // The open window is relabelled in place, so w and save stay valid.
    w->Init_Language();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Time adjustment"));
    EXPECT_EQ(save->text(), QStringLiteral("save"));
    Korrektur::Fenster::Unload();
    // No event loop runs here, so pending deferred deletions are delivered by hand. After this, w,
    // save and original must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Korrektur::Fenster::instance(), nullptr);
}

}  // namespace
