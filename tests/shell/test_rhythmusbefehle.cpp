// The rhythm print entry of the main window: enabled while a chart window is open, it opens the
// print dialog for a chart with houses and otherwise says why, in the language in use; the dialog
// closes with the chart window.
#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "MuenchenHoroskop.h"
#include "ShellFixture.h"
#include "horoscope/clHoroskop.h"
#include "shell/Befehle_Rhythmus.h"
#include "timegraphics/RH7.h"
#include "timegraphics/fRh7.h"
#include "timegraphics/fRh7_druck.h"
#include "wheel/Grafik.h"
#include "wheel/GrafikHost.h"

using namespace morvalen;
using timegraphics::fRh7;
using timegraphics::fRh7_druck;

namespace {

class Rhythmusbefehle : public morvalen::testing::ShellDataTest {
protected:
    void TearDown() override {
        fRh7_druck::Unload();
        fRh7::Unload();
        wheel::Grafik::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        wheel::grafikHost() = wheel::GrafikHost{};
        ShellDataTest::TearDown();
    }
    bool imBereich(QWidget* w) {
        const auto fenster = main->mdiArea()->subWindowList();
        return std::any_of(fenster.begin(), fenster.end(), [w](QMdiSubWindow* s) { return s->widget() == w; });
    }
};

TEST_F(Rhythmusbefehle, PrintEntryOpensTheDialogForAChartWithHousesOtherwiseSaysWhy) {
    const long rad = kindId("RAD");
    loadWithLanguage(1);
    shell::Installiere_Rhythmusbefehle(*main);
    main->show();
    QAction* eintrag = main->action("Men_Druck_Rh7");
    ASSERT_NE(eintrag, nullptr);
    EXPECT_FALSE(eintrag->isEnabled());

    const long id = morvalen::testing::Muenchen_Horoskop(QStringLiteral("Anna"), rad, 15, 7, 1985, QTime(12, 0), 1, 1);
    ASSERT_GT(id, 0);
    main->Add_History(QStringLiteral("RAD: Anna"), id);
    auto* history = main->findChild<QComboBox*>("TB_Combo_History");
    history->setCurrentIndex(0);
    emit history->activated(0);
    messages.clear();
    ASSERT_NE(wheel::Grafik::instance(), nullptr);
    ASSERT_TRUE(timegraphics::RH7::Rhythmus_moeglich(Horoskop_akt));
    EXPECT_TRUE(eintrag->isEnabled());
    eintrag->trigger();
    fRh7_druck* d = fRh7_druck::instance();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(imBereich(d));
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("7er Rhythmus drucken"));
    // The rhythm window it takes the period from has opened beside it.
    ASSERT_NE(fRh7::instance(), nullptr);
    EXPECT_TRUE(imBereich(fRh7::instance()));
    // The language switch reaches the open dialog.
    QTest::mouseClick(main->findChild<QLabel*>("Lab_Lang_Englisch"), Qt::LeftButton);
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Print 7year Cycle"));
    EXPECT_TRUE(messages.messages().empty());
    fRh7_druck::Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Without houses, the message of the language in use and no dialog.
    struct Fall {
        const char *label, *text, *titel;
    };
    const Fall faelle[] = {
        {"Lab_Lang_Englisch", "Seven Year Cycle is only possible if houses are activated in the horoscope",
         "Error in calculation of Seven Year Cycle"},
        {"Lab_Lang_Deutsch", "7er Rhythmus kann nur berechnet werden, wenn im Horoskop die Häuser aktiviert sind.",
         "Fehler beim Berechnen des 7er Rhythmus"},
    };
    const long haeuser = Horoskop_akt.Haeusersystem_ID();
    Horoskop_akt.Haeusersystem_ID(0);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.label);
        QTest::mouseClick(main->findChild<QLabel*>(f.label), Qt::LeftButton);
        messages.clear();
        eintrag->trigger();
        EXPECT_EQ(fRh7_druck::instance(), nullptr);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QString::fromUtf8(f.text));
        EXPECT_EQ(messages.last().title, QString::fromUtf8(f.titel));
    }

    // The dialog prints the chart on show: closing the chart window closes it.
    Horoskop_akt.Haeusersystem_ID(haeuser);
    eintrag->trigger();
    ASSERT_NE(fRh7_druck::instance(), nullptr);
    wheel::Grafik::Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fRh7_druck::instance(), nullptr);
    EXPECT_EQ(fRh7::instance(), nullptr);
    EXPECT_FALSE(eintrag->isEnabled());
    main->close();
}

}  // namespace
