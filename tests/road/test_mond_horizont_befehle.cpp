// The Extras commands on the chart on show, through the whole program: the horizon chart turns
// the open chart window into its horizon diagram without storing anything, the new and full moons
// come from the menu entry and the toolbar button, the fertility cycle opens its dialog; all of
// them only while a radix or combin is shown.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSqlRecord>

#include "BefehlFixture.h"
#include "shell/Befehle_Mond_Horizont.h"
#include "wheel/FormJahr.h"

namespace morvalen::testing {
namespace {

class MondHorizont : public BefehlTest {
protected:
    void SetUp() override {
        BefehlTest::SetUp();
        shell::Installiere_Mond_Horizont_Befehle(*main);
        // Stand-ins for the print and time-correction commands, so that their entries follow the
        // kind of the chart on show.
        main->Befehl(QStringLiteral("Men_Druck_Grafik"), [] {});
        main->Befehl(QStringLiteral("Men_Extra_Korrektur"), [] {});
    }
    bool an(const char* name) const {
        const QString n = QString::fromLatin1(name);
        if (QAction* a = main->action(n)) return a->isEnabled();
        return main->button(n)->isEnabled();
    }
};

TEST_F(MondHorizont, HorizonCommandRedrawsTheOpenWindowAsItsDiagramAndStoresNothing) {
    const long id = chart(QStringLiteral("Anna"));
    zeigen(id);
    wheel::Grafik* g = wheel::Grafik::instance();
    const QString titel = g->windowTitle();
    const QString radixName = Config_Horoskopart.Name();
    EXPECT_TRUE(an("Men_Extra_Korrektur"));
    const QString vorher = speicher();

    befehl("Men_Extra_Horizont");

    EXPECT_EQ(messages.count(), 0) << messages.last().text.toStdString();
    EXPECT_EQ(wheel::Grafik::instance(), g);  // not closed and reopened
    EXPECT_EQ(g->windowTitle(), titel);
    EXPECT_EQ(g->HelpContextID(), 20420);
    EXPECT_EQ(Horoskop_akt.Typ_ID(), art("HOR"));
    EXPECT_EQ(Config_Horoskopart.Store.toString(), radixName);
    // The diagram's hot spots name azimuth and altitude.
    EXPECT_EQ(g->Drawing().OuterRing()->Count(), g->Drawing().Hotspots().Count());
    EXPECT_GT(g->Drawing().Hotspots().Count(), 10);
    EXPECT_EQ(speicher(), vorher);
    // Printing stays; what only a radix offers, and the time correction, do not.
    EXPECT_TRUE(an("Men_Druck_Grafik"));
    for (const char* n :
         {"Men_Extra_Korrektur", "Men_Extra_Horizont", "Men_Extra_Mond", "TB_Com_Mond", "Men_Extra_Frucht"})
        EXPECT_FALSE(an(n)) << n;
}

TEST_F(MondHorizont, HorizonCommandWithoutTheKindChangesNothing) {
    const long id = chart(QStringLiteral("Anna"));
    zeigen(id);
    artFehlt("HOR");
    befehl("Men_Extra_Horizont");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Horoskopart HOR nicht gefunden"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Morvalen_Main.Men_Extra_Horizont"));
    EXPECT_EQ(Horoskop_akt.Typ_ID(), art("RAD"));
    EXPECT_EQ(Horoskop_akt.id(), id);
    EXPECT_TRUE(an("Men_Extra_Korrektur"));
}

TEST_F(MondHorizont, MoonsFromTheMenuEntryAndTheToolbarButton) {
    zeigen(chart(QStringLiteral("Anna")));
    for (const char* n : {"Men_Extra_Mond", "TB_Com_Mond"}) {
        SCOPED_TRACE(n);
        wheel::Grafik* g = wheel::Grafik::instance();
        g->Draw_Chart();
        Horoskop_akt.Eklipsen(false);
        const long spots = g->Drawing().Hotspots().Count();
        beimNaechstenDialog([](QDialog* d) {
            EXPECT_EQ(d->objectName(), QStringLiteral("FormJahr"));
            d->findChild<QLineEdit*>(QStringLiteral("Inp_Jahr"))->setText(QStringLiteral("2024"));
            klicke(d, "Com_OK");
        });
        befehl(n);
        EXPECT_TRUE(Horoskop_akt.Eklipsen());
        // 13 new and 12 full moons, each with its hot spot.
        EXPECT_EQ(g->Drawing().Hotspots().Count(), spots + 25);
    }
}

TEST_F(MondHorizont, FertilityCycleOpensItsDialogOnlyForARadix) {
    zeigen(chart(QStringLiteral("Anna")));
    beimNaechstenDialog([](QDialog* d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("fFruchtb"));
        klicke(d, "comCancel");
    });
    befehl("Men_Extra_Frucht");
    EXPECT_EQ(Horoskop_akt.Name(), QStringLiteral("Anna"));

    zeigen(chart(QStringLiteral("Transit"), "TRA"));
    for (const char* n : {"Men_Extra_Frucht", "Men_Extra_Mond", "TB_Com_Mond", "Men_Extra_Horizont"})
        EXPECT_FALSE(an(n)) << n;
    wheel::Grafik::Unload();
    EXPECT_FALSE(an("Men_Extra_Frucht"));
}

}  // namespace
}  // namespace morvalen::testing
