// The commands of the analysis views through the whole program: the distribution diagrams with a
// radix on show, the energy view on the same radix, a stored radix or a stored combin, their
// print hooks, and their closing with the chart window; the aspect finder's own buttons while it
// searches.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableWidget>

#include "BefehlFixture.h"
#include "analysis/EkChartnew.h"
#include "analysis/Energie_Grafik.h"
#include "analysis/fAspektFinder.h"
#include "analysis/fDiagram.h"
#include "horoscope/Rechnen.h"
#include "print/Druck_Layout.h"
#include "print/Print.h"
#include "shell/Befehle_Analyse.h"
#include "shell/Befehle_Ansichten.h"

namespace morvalen::testing {
namespace {

using analysis::Energie_Grafik;
using analysis::fDiagram;

class AnalyseBefehle : public BefehlTest {
protected:
    void SetUp() override {
        BefehlTest::SetUp();
        shell::Installiere_Ansichtenbefehle(*main);
    }
    void TearDown() override {
        Energie_Grafik::Unload();
        fDiagram::Unload();
        analysis::fAspektFinder::Unload();
        QApplication::processEvents();
        Print::seitenteile() = Print::Seitenteile{};
        Druck_Layout::ansichten() = Druck_Layout::Ansichten{};
        BefehlTest::TearDown();
    }
    bool an(const char* name) const {
        const QString n = QString::fromLatin1(name);
        if (QAction* a = main->action(n)) return a->isEnabled();
        return main->button(n)->isEnabled();
    }
    static bool energieOffen() { return Print::seitenteile().Energie_Grafik_offen(); }
    // Takes the chart of that name in the base chooser once it is open.
    static void waehlen(const QString& name) {
        beimNaechstenDialog([name](QDialog* d) {
            QListView* l = liste(d);
            const QStringList z = zeilen(l);
            for (int i = 0; i < z.size(); ++i)
                if (z[i].trimmed().startsWith(name)) zeileWaehlen(l, i);
            klicke(d, "comOK");
        });
    }
};

TEST_F(AnalyseBefehle, DiagramsOpenOnTheRadixOnShowAndCloseWithItsWindow) {
    EXPECT_FALSE(an("Men_Extra_Diagram"));
    EXPECT_FALSE(an("TB_Com_Diagram"));
    const long id = chart(QStringLiteral("Anna"));
    zeigen(id);
    befehl("Men_Extra_Diagram");
    fDiagram* d = fDiagram::instance();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(main->mdiArea()->subWindowList().contains(d->Frame()));
    float e[4][3], q[3][3], p[2][3], quad[4];
    COMMON::Rechnen_Verteilung_Prozent(e, q, p, quad);
    EXPECT_EQ(d->ChartElementNew()->Data(3, 2), e[1][2]);
    EXPECT_EQ(d->ChartPolNew()->Data(2, 1), p[0][1]);
    // The button shows the open window again; the print dialog now prints the diagrams.
    befehl("TB_Com_Diagram");
    EXPECT_EQ(fDiagram::instance(), d);
    EXPECT_TRUE(Druck_Layout::ansichten().fDiagram_offen());
    EXPECT_TRUE(static_cast<bool>(Druck_Layout::ansichten().PrintDiagram));

    wheel::Grafik::Unload();
    QApplication::processEvents();
    EXPECT_EQ(fDiagram::instance(), nullptr);
    EXPECT_FALSE(Druck_Layout::ansichten().fDiagram_offen());
    EXPECT_FALSE(an("Men_Extra_Diagram"));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(AnalyseBefehle, EnergyOnTheSameRadixLoadsItAndLeavesTheChartWindow) {
    const long anna = chart(QStringLiteral("Anna"));
    const long bert = chart(QStringLiteral("Bert"), "RAD", 1, 3, 11, 1979, QTime(6, 45));
    zeigen(anna);
    // Another chart became current since Anna was shown; the same-radix entry names Anna.
    Horoskop_akt.Load_Horoskop(bert);
    befehl("Men_Energie_sel");
    EXPECT_TRUE(main->action(QStringLiteral("Men_Energie_sel"))->text().contains(QStringLiteral("Anna")));
    Energie_Grafik* e = Energie_Grafik::instance();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Horoskop_akt.id(), anna);
    EXPECT_TRUE(fensterOffen());
    EXPECT_TRUE(energieOffen());
    EXPECT_FALSE(e->Paare().empty());

    // Closing the chart window closes the view, and the chart page prints a wheel again.
    wheel::Grafik::Unload();
    QApplication::processEvents();
    EXPECT_EQ(Energie_Grafik::instance(), nullptr);
    EXPECT_FALSE(energieOffen());
}

TEST_F(AnalyseBefehle, EnergyOnAStoredRadixReplacesTheChartWindow) {
    const long anna = chart(QStringLiteral("Anna"));
    const long bert = chart(QStringLiteral("Bert"), "RAD", 1, 3, 11, 1979, QTime(6, 45));
    zeigen(anna);
    waehlen(QStringLiteral("Bert"));
    befehl("Men_Energie_best");
    EXPECT_FALSE(fensterOffen());
    ASSERT_NE(Energie_Grafik::instance(), nullptr);
    EXPECT_EQ(Horoskop_akt.id(), bert);
    EXPECT_TRUE(energieOffen());

    // The kind missing: its message; the view and the chart window are closed already.
    artFehlt("RAD");
    befehl("Men_Energie_best");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Horoskopart RAD nicht gefunden"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Morvalen_Main.Men_Energie_best"));
    EXPECT_EQ(Energie_Grafik::instance(), nullptr);
    EXPECT_FALSE(fensterOffen());
}

// While the aspect finder searches, input reaches its own window alone (what reaches no other
// window is shown with the other long works): "Abbrechen" stops the search, its close box and
// "Ende" stop it and close the window once it has ended. What was found until then stays.
TEST_F(AnalyseBefehle, WhileTheAspectFinderSearchesItsCancelAndCloseStillWork) {
    using analysis::fAspektFinder;
    shell::Installiere_Analysebefehle(*main);
    const long rosa = chart(QStringLiteral("Rosa"));
    const auto zeilen = [](const fAspektFinder& w) {
        QStringList z;
        const QTableWidget* g = w.Grid_Aspekte();
        for (int r = 1; r < g->rowCount(); ++r) {
            QString t;
            for (int c = 0; c < 4; ++c) t += (g->item(r, c) ? g->item(r, c)->text() : QString()) + QLatin1Char('|');
            z << t;
        }
        return z;
    };
    const auto oeffnen = [&] {
        zeigen(rosa);
        befehl("Men_Extra_Aspektfinder");
        fAspektFinder* w = fAspektFinder::instance();
        // Every point, every aspect, to Rosa's Sun, over 2024.
        w->Inp_DatStart()->setText(QStringLiteral("1.1.2024"));
        w->Inp_DatEnde()->setText(QStringLiteral("31.12.2024"));
        return w;
    };
    fAspektFinder* w = oeffnen();
    ASSERT_NE(w, nullptr);
    w->Com_Suche()->click();
    const QStringList ungestoert = zeilen(*w);
    ASSERT_GT(ungestoert.size(), 100);

    const struct {
        const char* was;
        std::function<void(fAspektFinder&)> tun;
        bool schliesst;
    } faelle[] = {
        {"Abbrechen", [](fAspektFinder& f) { QTest::mouseClick(f.com_Cancel(), Qt::LeftButton); }, false},
        {"its close box", [this](fAspektFinder& f) { schliessfeld(f.Frame()); }, true},
        {"Ende", [](fAspektFinder& f) { QTest::mouseClick(f.Com_end(), Qt::LeftButton); }, true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        w = fAspektFinder::instance() ? fAspektFinder::instance() : oeffnen();
        ASSERT_NE(w, nullptr);
        QPointer<fAspektFinder> fenster(w);
        int runden = 0;
        QTimer uhr;
        QObject::connect(&uhr, &QTimer::timeout, [&] {
            if (++runden == 3) fall.tun(*w);
        });
        uhr.start(0);
        QTest::mouseClick(w->Com_Suche(), Qt::LeftButton);
        uhr.stop();
        ASSERT_GE(runden, 3);
        EXPECT_EQ(Horoskop_akt.id(), rosa);
        ASSERT_TRUE(fenster) << "the window went while its search ran";
        EXPECT_FALSE(w->Sucht());
        EXPECT_FALSE(w->com_Cancel()->isEnabled());
        EXPECT_TRUE(w->Com_Suche()->isEnabled());
        const QStringList z = zeilen(*w);
        EXPECT_LT(z.size(), ungestoert.size());
        EXPECT_EQ(z, ungestoert.mid(0, z.size()));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(fenster.isNull(), fall.schliesst);
        EXPECT_EQ(messages.count(), 0);
    }
}

}  // namespace
}  // namespace morvalen::testing
