// The Extras commands on the chart on show, through the whole program: the horizon chart turns
// the open chart window into its horizon diagram without storing anything, the new and full moons
// come from the menu entry and the toolbar button, the fertility cycle opens its dialog; all of
// them only while a radix or combin is shown.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>

#include "BefehlFixture.h"
#include "entry/fTools.h"
#include "shell/Befehle_Mond_Horizont.h"
#include "shell/Datenpanel.h"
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

// A fertility chart computed over the chart on show is a new chart, not saved: the tool panel under
// the data panel follows it. What was typed for the chart before is in that chart's file; the new
// chart keeps no notes while it is not saved, so nothing typed beside it lands in another chart's
// file; the panel's steps start from its moment; and its save (the panel's own "neue Zeit
// speichern") gives it notes of its own.
TEST_F(MondHorizont, TheToolPanelFollowsAFertilityChartComputedOverTheChartOnShow) {
    // The data panel with the tool panel below it, as the program has them, in a window with
    // room for both.
    shell::Installiere_Datenpanel(*main);
    main->resize(1280, 1024);
    const long id = chart(QStringLiteral("Anna"));
    zeigen(id);
    entry::fTools* p = entry::fTools::instance();
    ASSERT_NE(p, nullptr);
    const QString annas = p->Notizdatei();
    EXPECT_EQ(p->inpNotiz()->toPlainText(), QStringLiteral("Anna"));
    const auto tippen = [p](const QString& text) {
        p->inpNotiz()->moveCursor(QTextCursor::End);
        QTest::keyClicks(p->inpNotiz(), text);
    };
    const auto lies = [](const QString& datei) {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
    };
    tippen(QStringLiteral(" ist Annas"));

    beimNaechstenDialog([](QDialog* d) {
        d->findChild<QLineEdit*>(QStringLiteral("inpJahr"))->setText(QStringLiteral("2024"));
        klicke(d, "comOK");
    });
    befehl("Men_Extra_Frucht");
    ASSERT_EQ(Horoskop_akt.id(), 0);
    ASSERT_EQ(entry::fTools::instance(), p);
    EXPECT_EQ(lies(annas), QStringLiteral("Anna ist Annas\n"));
    EXPECT_TRUE(p->inpNotiz()->isReadOnly());
    EXPECT_EQ(p->inpNotiz()->toPlainText(), QString());
    EXPECT_EQ(p->inpNotiz()->placeholderText(),
              QStringLiteral("Notizen gibt es nur zu gespeicherten Horoskopen. Bitte speichern Sie das Horoskop "
                             "zuerst."));
    tippen(QStringLiteral(" und nicht des Zyklus"));
    EXPECT_EQ(p->inpNotiz()->toPlainText(), QString());

    // The steps start from the new chart's moment: its original is not Anna's birth.
    const auto moment = [] {
        return QDateTime(QDate(Horoskop_akt.Jahr(), Horoskop_akt.Monat(), Horoskop_akt.Tag()), Horoskop_akt.zeit());
    };
    const QDateTime zyklusMoment = moment();
    p->findChild<QPushButton*>(QStringLiteral("Com_forward"))->click();
    ASSERT_NE(moment(), zyklusMoment);
    p->findChild<QPushButton*>(QStringLiteral("Com_original"))->click();
    EXPECT_EQ(moment(), zyklusMoment);
    EXPECT_EQ(Horoskop_akt.Name(), QStringLiteral("Anna F-Zyklus"));

    // A step and its save: the chart is stored, and the panel offers its own notes.
    p->findChild<QPushButton*>(QStringLiteral("Com_forward"))->click();
    p->findChild<QPushButton*>(QStringLiteral("Com_save"))->click();
    const long zyklus = Horoskop_akt.id();
    ASSERT_GT(zyklus, 0);
    ASSERT_NE(zyklus, id);
    EXPECT_NE(p->Notizdatei(), annas);
    EXPECT_FALSE(p->inpNotiz()->isReadOnly());
    EXPECT_EQ(p->inpNotiz()->toPlainText(), Horoskop_akt.Name());
    tippen(QStringLiteral(" ist der Zyklus"));
    const QString zyklus_datei = p->Notizdatei();

    // Back on Anna's chart: her notes.
    zeigen(id);
    p = entry::fTools::instance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Notizdatei(), annas);
    EXPECT_EQ(p->inpNotiz()->toPlainText(), QStringLiteral("Anna ist Annas"));
    EXPECT_EQ(lies(annas), QStringLiteral("Anna ist Annas\n"));
    EXPECT_EQ(lies(zyklus_datei), QStringLiteral("Anna F-Zyklus ist der Zyklus\n"));
    EXPECT_EQ(messages.count(), 0) << messages.last().text.toStdString();
}

}  // namespace
}  // namespace morvalen::testing
