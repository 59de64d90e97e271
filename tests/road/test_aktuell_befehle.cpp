// The current sky, once and animated, and "Neu Rechnen": the sky is computed for the place of its
// settings and the clock and never stored; the animated sky recomputes, refills the data panel and
// redraws the wheel on every tick; the recomputation stores a chart only as the user saved it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QSqlRecord>
#include <QTimer>

#include "BefehlFixture.h"
#include "database/Erweiterte_Suche.h"
#include "dbcore/DBService2_Orte.h"
#include "dbcore/HoroskopTabellen.h"
#include "dbcore/SqliteHandle.h"
#include "shell/Befehle_Aktuell.h"
#include "shell/Datenpanel.h"
#include "texts/Horoskop_Daten.h"
#include "wheel/GrafikHost.h"

namespace morvalen::testing {
namespace {

class Aktuell : public BefehlTest {
protected:
    void SetUp() override {
        BefehlTest::SetUp();
        shell::Installiere_Datenpanel(*main);
        shell::Installiere_Aktuellbefehle(*main);
    }
    void TearDown() override {
        wheel::grafikHost().Rechne_Aktuell = nullptr;
        BefehlTest::TearDown();
    }
    static double gespeicherteSonne(long id) {
        QSqlQuery q = run(QStringLiteral("SELECT \"Länge\" FROM Planet WHERE Person_ID = ? AND Planet_ID = 1"),
                          {QVariant::fromValue<qlonglong>(id)});
        return q.next() ? q.value(0).toDouble() : -999;
    }
};

TEST_F(Aktuell, OnceShowsTheSkyOverThePlaceOfTheSettingsWithoutStoringIt) {
    const long id = chart(QStringLiteral("Anna"));
    zeigen(id);
    Horoskop_akt.Alt_Zeitzone(100000 + 5 * 3600);
    const QStringList vorher = historyTexte();
    const QString gespeichert = speicher();

    befehl("Men_aktuell_ein");

    EXPECT_EQ(messages.count(), 0) << messages.last().text.toStdString();
    ASSERT_TRUE(fensterOffen());
    EXPECT_EQ(Horoskop_akt.Typ_ID(), art("AKT"));
    EXPECT_EQ(Horoskop_akt.id(), id);                       // the chart before stays the current id
    EXPECT_EQ(Horoskop_akt.Ort(), QStringLiteral("Wien"));  // the factory settings
    EXPECT_EQ(Horoskop_akt.Jahr(), QDate::currentDate().year());
    // The place's own zone, not the free offset of the chart before.
    EXPECT_EQ(Horoskop_akt.Alt_Zeitzone(), 0);
    EXPECT_FLOAT_EQ(Horoskop_akt.Zeitzone(), 1.0f);
    EXPECT_FALSE(wheel::Grafik::instance()->Timer1()->isActive());
    EXPECT_EQ(historyTexte(), vorher);
    EXPECT_EQ(speicher(), gespeichert);
}

TEST_F(Aktuell, AnimatedRecomputesRefillsThePanelAndRedrawsOnEveryTick) {
    zeigen(chart(QStringLiteral("Anna")));
    const QStringList vorher = historyTexte();
    befehl("TB_Com_aktuell_ani");
    ASSERT_EQ(messages.count(), 0) << messages.last().text.toStdString();
    wheel::Grafik* g = wheel::Grafik::instance();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Horoskop_akt.Typ_ID(), art("AKA"));
    EXPECT_TRUE(g->Timer1()->isActive());
    EXPECT_EQ(g->Timer1()->interval(), 5000);
    ASSERT_NE(texts::Horoskop_Daten::instance(), nullptr);

    // Each tick moves the clock a minute on: the wheel and the panel must show the new sky.
    int minuten = 0, panel = 0;
    wheel::GrafikHost& host = wheel::grafikHost();
    host.Rechne_Aktuell = [&] {
        Horoskop_akt.Rechne_Horoskop(false);
        ++minuten;
        Horoskop_akt.Planet_Laenge(2, 100.0 + minuten);  // the Moon as the clock would move it
    };
    const auto anzeigen = host.Daten_Anzeigen;
    host.Daten_Anzeigen = [&] {
        ++panel;
        anzeigen();
    };
    for (int tick = 1; tick <= 3; ++tick) {
        g->Drawing().Reset_Drawn();
        g->Timer1_Timer();
        EXPECT_EQ(minuten, tick);
        EXPECT_EQ(panel, tick);
        EXPECT_EQ(g->Drawing().Drawn(), 1) << "tick " << tick;
        EXPECT_TRUE(g->Timer1()->isActive());
    }
    host.Daten_Anzeigen = anzeigen;
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(historyTexte(), vorher);
    wheel::Grafik::Unload();
    EXPECT_EQ(texts::Horoskop_Daten::instance(), nullptr);
}

// A long extended search lets the windows run from within its statements (its progress window
// is drawn and can be cancelled). A tick of the animated current sky that falls meanwhile must run
// no statement on the horoscope connection, which the engine forbids then: the sky waits for its
// next tick, and the search finds what it would find without the tick.
TEST_F(Aktuell, ATickDuringALongExtendedSearchLeavesTheSearchsConnectionAlone) {
    const long anna = chart(QStringLiteral("Anna"));
    run(QStringLiteral("INSERT INTO \"Suchwörter\" (Person_ID, Suchwort) VALUES (?, 'Musik')"),
        {QVariant::fromValue<qlonglong>(anna)});
    zeigen(anna);
    befehl("TB_Com_aktuell_ani");
    wheel::Grafik* g = wheel::Grafik::instance();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->Timer1()->isActive());

    // The statements begun on the horoscope connection while the search lets the windows run.
    struct Spur {
        bool drin = false;
        QStringList begonnen;
    } spur;
    sqlite3* h = db::sqliteHandle(db::horoskopDb());
    ASSERT_NE(h, nullptr);
    sqlite3_trace_v2(
        h, SQLITE_TRACE_STMT,
        [](unsigned, void* selbst, void* stmt, void*) {
            auto* s = static_cast<Spur*>(selbst);
            if (s->drin) s->begonnen << QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
            return 0;
        },
        &spur);

    suche::Kriterien k;
    QStringList items;
    for (int i = 0; i < 2000; ++i) items << QStringLiteral("kein%1*").arg(i);
    items << QStringLiteral("musik");
    k.schluesselwoerter = items.join(QStringLiteral(", "));
    // The sky's timer is due at once whenever the search lets the windows run; a tick sets it
    // back to its five seconds.
    int ticks = 0;
    g->Timer1()->start(0);
    const auto weiter = [&] {
        spur.drin = true;
        QCoreApplication::processEvents();
        spur.drin = false;
        if (g->Timer1()->interval() == 5000) {
            ++ticks;
            g->Timer1()->start(0);
        }
        return true;
    };
    clVektorID ergebnis;
    const bool fertig = suche::Suchen(k, ergebnis, weiter);
    sqlite3_trace_v2(h, 0, nullptr, nullptr);

    EXPECT_TRUE(fertig);
    EXPECT_GE(ticks, 1);
    EXPECT_TRUE(spur.begonnen.isEmpty()) << spur.begonnen.join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(ergebnis.ItemCount(), 1);
    ergebnis.MoveFirst();
    EXPECT_EQ(ergebnis.Item(), anna);
    // After the search the sky ticks again as before.
    g->Drawing().Reset_Drawn();
    g->Timer1_Timer();
    EXPECT_EQ(g->Drawing().Drawn(), 1);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Aktuell, MissingKindIsReportedUnderTheEntryAndTheChartWindowIsClosed) {
    const struct {
        const char* code;
        const char* eintrag;
    } faelle[] = {{"AKT", "Men_aktuell_ein"}, {"AKA", "Men_aktuell_ani"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.code);
        zeigen(chart(QStringLiteral("Anna")));
        artFehlt(f.code);
        messages.clear();
        befehl(f.eintrag);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("Horoskopart %1 nicht gefunden").arg(f.code));
        EXPECT_EQ(messages.last().title, QStringLiteral("Morvalen_Main.") + f.eintrag);
        EXPECT_FALSE(fensterOffen());
        artFehlt("");
        messages.clear();
    }
}

TEST_F(Aktuell, RecomputeWithoutAStoredChartDoesNothing) {
    befehl("Men_Extra_Rechnen");
    befehl("TB_Com_Rechnen");
    EXPECT_FALSE(fensterOffen());
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Aktuell, RecomputeStoresTheChartAsSavedAndOpensItsWindowsAgain) {
    const long id = chart(QStringLiteral("Anna"));
    zeigen(id);
    const double sonne = gespeicherteSonne(id);
    run(QStringLiteral("UPDATE Planet SET \"Länge\" = 1.5 WHERE Person_ID = ? AND Planet_ID = 1"),
        {QVariant::fromValue<qlonglong>(id)});
    wheel::Grafik::Unload();
    ASSERT_EQ(texts::Horoskop_Daten::instance(), nullptr);
    main->Write_Infotext(QString());

    befehl("Men_Extra_Rechnen");
    EXPECT_TRUE(main->Infotext().isEmpty()) << main->Infotext().toStdString();

    EXPECT_EQ(messages.count(), 0) << messages.last().text.toStdString();
    EXPECT_NEAR(gespeicherteSonne(id), sonne, 1e-6);
    EXPECT_TRUE(fensterOffen());
    EXPECT_NE(texts::Horoskop_Daten::instance(), nullptr);
    EXPECT_EQ(Horoskop_akt.id(), id);
}

// A Placidus chart born beyond the polar circle is stored with its house system and a cusp 1 of
// -1. Shown as it was saved, it is recomputed and stored like any other, without the notice of an
// unsaved recomputation.
TEST_F(Aktuell, RecomputeStoresAChartSavedWithoutCuspsAsItWasSaved) {
    const long id = chart(QStringLiteral("Tromsø"));
    ASSERT_TRUE(Horoskop_akt.Load_Horoskop(id) >= 0);
    Ort_Daten od;
    od.Ort = QStringLiteral("Tromsø");
    od.Land = QStringLiteral("Norwegen");
    ASSERT_GE(DBService2::Find_Ort(od), 1);
    Horoskop_akt.Ort_ID(od.Ort_ID);
    Horoskop_akt.Ort(od.Ort);
    Horoskop_akt.Land(od.Land);
    Horoskop_akt.Tag(3);
    Horoskop_akt.Monat(3);
    Horoskop_akt.Jahr(1990);
    Horoskop_akt.zeit(QTime(7, 0));
    Horoskop_akt.Sommerzeit(0);
    Horoskop_akt.Haeusersystem_ID(1);  // Placidus
    Horoskop_akt.Rechne_Horoskop(true);
    ASSERT_EQ(Horoskop_akt.Haus_Laenge(1), -1.0);
    messages.clear();
    zeigen(id);
    EXPECT_TRUE(shell::Wie_gespeichert());

    const double sonne = gespeicherteSonne(id);
    run(QStringLiteral("UPDATE Planet SET \"Länge\" = 1.5 WHERE Person_ID = ? AND Planet_ID = 1"),
        {QVariant::fromValue<qlonglong>(id)});
    main->Write_Infotext(QString());
    befehl("Men_Extra_Rechnen");
    EXPECT_TRUE(main->Infotext().isEmpty()) << main->Infotext().toStdString();
    EXPECT_NEAR(gespeicherteSonne(id), sonne, 1e-6);
    EXPECT_EQ(Horoskop_akt.Haus_Laenge(1), -1.0);
    messages.clear();

    // Cusps in memory that the stored chart does not have are no longer as it was saved.
    Horoskop_akt.Haus_Laenge(1, 100.0);
    EXPECT_FALSE(shell::Wie_gespeichert());
}

// What only memory holds never reaches the stored chart: the recomputation draws it, but the rows
// stay as the user saved them.
TEST_F(Aktuell, RecomputeNeverStoresWhatWasChangedInMemoryOnly) {
    const struct {
        const char* fall;
        std::function<void(shell::Morvalen_Main&)> aendern;
    } faelle[] = {
        {"current sky once", [](shell::Morvalen_Main& m) { shell::Aktuelles_Horoskop(m, false); }},
        {"current sky animated", [](shell::Morvalen_Main& m) { shell::Aktuelles_Horoskop(m, true); }},
        {"horizon chart", [](shell::Morvalen_Main&) { Horoskop_akt.Typ_ID(art("HOR")); }},
        {"detail level: lower orbs", [](shell::Morvalen_Main&) { Horoskop_akt.Orbisfaktor(0.5f); }},
        {"detail level: hidden houses", [](shell::Morvalen_Main&) { Horoskop_akt.Haus_Laenge(1, -1); }},
        {"dialog: another hour", [](shell::Morvalen_Main&) { Horoskop_akt.zeit(QTime(15, 0)); }},
        {"dialog: free time offset", [](shell::Morvalen_Main&) { Horoskop_akt.Alt_Zeitzone(100000 + 3600); }},
        {"dialog: no houses", [](shell::Morvalen_Main&) { Horoskop_akt.Haeusersystem_ID(0); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const long id = chart(QStringLiteral("Anna"));
        zeigen(id);
        ASSERT_TRUE(shell::Wie_gespeichert());
        const QString gespeichert = speicher();
        f.aendern(*main);
        EXPECT_FALSE(shell::Wie_gespeichert());
        main->Write_Infotext(QString());
        befehl("Men_Extra_Rechnen");
        EXPECT_EQ(speicher(), gespeichert);
        EXPECT_TRUE(fensterOffen());
        // Said in the status bar, not left for the user to guess.
        EXPECT_EQ(main->Infotext(), QStringLiteral("Horoskop neu berechnet, nicht gespeichert"));
        messages.clear();
        Horoskop_akt.Orbisfaktor(1.0f);
    }
}

// The notice of an unsaved recomputation speaks of the chart it was written for: once another
// chart is chosen, or the chart window is closed, the status bar no longer shows it.
TEST_F(Aktuell, TheNoticeOfAnUnsavedRecomputeLeavesWithItsChart) {
    const long bert = chart(QStringLiteral("Bert"));
    const long anna = chart(QStringLiteral("Anna"));
    const struct {
        const char* fall;
        std::function<void()> weiter;
        long danach;  // the chart on show afterwards, 0 for none
    } faelle[] = {
        {"another chart from the history list",
         [this] {
             const int i = history()->findText(QStringLiteral("RAD: Bert"));
             ASSERT_GE(i, 0);
             emit history()->activated(i);
         },
         bert},
        {"chart window closed", [] { wheel::Grafik::Unload(); }, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        zeigen(bert);
        zeigen(anna);
        Horoskop_akt.zeit(QTime(15, 0));
        befehl("Men_Extra_Rechnen");
        ASSERT_EQ(main->Infotext(), QStringLiteral("Horoskop neu berechnet, nicht gespeichert"));
        f.weiter();
        EXPECT_EQ(fensterOffen(), f.danach != 0);
        if (f.danach != 0) {
            EXPECT_EQ(Horoskop_akt.id(), f.danach);
        }
        EXPECT_TRUE(main->Infotext().isEmpty()) << main->Infotext().toStdString();
        messages.clear();
    }
}

}  // namespace
}  // namespace morvalen::testing
