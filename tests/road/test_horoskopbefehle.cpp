// The chart commands: missing kinds with their titles, the id protocol of new, stored and derived
// charts, the base-chart choice, the "&Selbes Radix" entries, and the close box of the choosers.
#include <QLineEdit>

#include "BefehlFixture.h"

using namespace morvalen;
using morvalen::dialoge::Dialog;

namespace {

class Befehle : public morvalen::testing::BefehlTest {};

TEST_F(Befehle, MissingKindIsReportedUnderTheCommandsTitle) {
    const long radix = chart(QStringLiteral("Rosa"));
    const long radixArt = art("RAD");
    Letztes_Radix_ID = radix;
    Letztes_Radix_Text = QStringLiteral("RAD: Rosa");
    struct Fall {
        const char* befehl;
        const char* fehlt;
        const char* titel;
        bool fensterBleibt;
    } faelle[] = {
        {"Men_Radix_neu", "RAD", "Morvalen_Main.Men_Radix_neu", true},
        {"TB_Com_Radix_neu", "RAD", "Morvalen_Main.Men_Radix_neu", true},
        {"Men_Radix_best", "RAD", "Morvalen_Main.Men_Radix_best", false},
        {"Men_Solar_bestehend", "SOL", "Fehler in Morvalen_Main.Men_Solar_bestehend", false},
        {"Men_Transit_best", "TRA", "Fehler in Morvalen_Main.Men_Transit_bestehend", false},
        {"Men_Transit_neu_Radix_best", "RAD", "Fehler in Morvalen_Main.Men_Transit_neu_Radix_best", false},
        {"Men_Solar_neu_Radix_sel", "SOL", "Fehler in Morvalen_Main.Men_Solar_neu_Radix_sel", false},
        {"Men_Prog_neu_Combin_best", "COM", "Morvalen_Main.Men.Prog_neu_Combin_best", false},
        {"Men_Dir_neu_sel", "DIR", "Morvalen_Main.Men_Dir_neu_sel", false},
        {"Men_Combin_neu", "COM", "Morvalen_Main.Men_Combin_neu", true},
        {"Men_Komposit_best", "KST", "Morvalen_Main.Men_Komposit_best", false},
        {"Men_Synastrie_best", "SYN", "Morvalen_Main.Men_Synastrie_best", true},
        {"Men_Synastrie_neu", "SYN", "Morvalen_Main.Men_Synastrie_neu", true},
    };
    for (const Fall& f : faelle) {
        zeigen(radix);
        artFehlt(f.fehlt);
        messages.clear();
        befehl(f.befehl);
        ASSERT_EQ(messages.count(), 1) << f.befehl;
        EXPECT_EQ(messages.last().text, QStringLiteral("Horoskopart %1 nicht gefunden").arg(QLatin1String(f.fehlt)));
        EXPECT_EQ(messages.last().title, QString::fromLatin1(f.titel));
        EXPECT_EQ(fensterOffen(), f.fensterBleibt) << f.befehl;
        // No dialog opened; a command that looks up first leaves the current chart unchanged.
        EXPECT_TRUE(eingaben.empty()) << f.befehl;
        if (f.fensterBleibt) {
            EXPECT_EQ(Horoskop_akt.id(), radix);
            EXPECT_EQ(Horoskop_akt.Typ_ID(), radixArt);
        }
        artFehlt("");
    }
}

TEST_F(Befehle, NewRadixOpensTheChartWindowOnlyForAStoredChart) {
    // Cancelled in the entry dialog (the id stays 0): no chart window.
    befehl("Men_Radix_neu");
    ASSERT_EQ(eingaben.size(), 1u);
    EXPECT_EQ(eingaben[0].dialog, Dialog::Dateneingabe);
    EXPECT_EQ(eingaben[0].art, art("RAD"));
    EXPECT_EQ(eingaben[0].id, 0);
    EXPECT_FALSE(fensterOffen());

    // A print command stands in for the commands whose windows come later.
    main->Befehl(QStringLiteral("Men_Druck_Grafik"), [] {});
    eingabeAktion = speichern(QStringLiteral("Nora"));
    befehl("TB_Com_Radix_neu");
    ASSERT_TRUE(fensterOffen());
    EXPECT_GT(Horoskop_akt.id(), 0);
    EXPECT_EQ(historyTexte().value(0), QStringLiteral("RAD: Nora"));
    EXPECT_EQ(Letztes_Radix_ID, Horoskop_akt.id());
    // The chart-dependent commands follow the open window, where they exist.
    EXPECT_TRUE(main->action(QStringLiteral("Men_Druck_Grafik"))->isEnabled());
    for (const char* n : {"TB_Com_Print", "Men_Extra_Geo", "Men_Extra_Korrektur", "Men_Texte_Interpr"})
        EXPECT_EQ(enabled(n), main->Hat_Befehl(QString::fromLatin1(n))) << n;
}

TEST_F(Befehle, StoredChartCancelledOrTakenUnderItsOwnKind) {
    const long transit = chart(QStringLiteral("Theo"), "TRA");
    // Cancelled: no window, id 0, the command's kind.
    beimNaechstenDialog([](QDialog* d) { klicke(d, "comCancel"); });
    befehl("Men_Radix_best");
    EXPECT_FALSE(fensterOffen());
    EXPECT_EQ(Horoskop_akt.id(), 0);
    EXPECT_EQ(Horoskop_akt.Typ_ID(), art("RAD"));

    // The user switches the kind list and takes a transit: it opens as a transit.
    beimNaechstenDialog([this](QDialog* d) {
        auto* arten = d->findChild<QComboBox*>(QStringLiteral("Combo_Typ"));
        EXPECT_EQ(arten->currentText(), QStringLiteral("Radix"));
        arten->setCurrentIndex(arten->findData(QVariant::fromValue<qlonglong>(art("TRA"))));
        zeileWaehlen(liste(d), 0);
        klicke(d, "comOK");
    });
    befehl("Men_Radix_best");
    ASSERT_TRUE(fensterOffen());
    EXPECT_EQ(Horoskop_akt.id(), transit);
    EXPECT_EQ(Horoskop_akt.Typ_ID(), art("TRA"));
    EXPECT_EQ(historyTexte().value(0), QStringLiteral("TRA: Theo"));
    EXPECT_EQ(Letztes_Radix_ID, 0);
}

TEST_F(Befehle, ToolbarBrowserOpensOnTheCurrentKindOrOnRadix) {
    const long solar = zeile(QStringLiteral("Sol"), "SOL");
    QString offen;
    auto merken = [&offen](QDialog* d) {
        offen = d->findChild<QComboBox*>(QStringLiteral("Combo_Typ"))->currentText();
        klicke(d, "comCancel");
    };
    Horoskop_akt.Typ_ID(art("SOL"));
    Horoskop_akt.id(solar);
    beimNaechstenDialog(merken);
    befehl("TB_Com_Radix_best");
    EXPECT_EQ(offen, QStringLiteral("Solar"));
    // Cancel left id 0: the next opening is on the radix kind.
    beimNaechstenDialog(merken);
    befehl("TB_Com_Radix_best");
    EXPECT_EQ(offen, QStringLiteral("Radix"));
}

TEST_F(Befehle, DerivedChartOnAStoredRadixWithTheDerivedKindMissing) {
    const long radix = chart(QStringLiteral("Rosa"));
    artFehlt("DIR");
    beimNaechstenDialog([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Radix auswählen"));
        zeileWaehlen(liste(d), 0);
        klicke(d, "comOK");
    });
    befehl("Men_Dir_neu_best");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Horoskopart DIR nicht gefunden"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Morvalen_Main.Men_Dir_neu_best"));
    // The chosen radix is the current horoscope with its own kind; no dialog, no window.
    EXPECT_EQ(Horoskop_akt.id(), radix);
    EXPECT_EQ(Horoskop_akt.Typ_ID(), art("RAD"));
    EXPECT_TRUE(eingaben.empty());
    EXPECT_FALSE(fensterOffen());
}

TEST_F(Befehle, DerivedChartOnAStoredBaseGetsItAsItsOnlyReference) {
    const long combin = zeile(QStringLiteral("Conny"), "COM");
    const long radix = chart(QStringLiteral("Rosa"));
    // A stored combin, chooser cancelled: no second lookup (SOL is missing, yet no message), no
    // dialog, id 0 with the combin kind.
    artFehlt("SOL");
    beimNaechstenDialog([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Combin auswählen"));
        klicke(d, "comCancel");
    });
    befehl("Men_Solar_neu_Combin_best");
    EXPECT_EQ(messages.count(), 0);
    EXPECT_TRUE(eingaben.empty());
    EXPECT_EQ(Horoskop_akt.id(), 0);
    EXPECT_EQ(Horoskop_akt.Typ_ID(), art("COM"));
    artFehlt("");
    (void)combin;

    // A transit on a stored radix: the dialog gets the transit kind, id 0, the radix as its one
    // reference and the radix's data as starting values.
    beimNaechstenDialog([](QDialog* d) {
        zeileWaehlen(liste(d), 0);
        klicke(d, "comOK");
    });
    eingabeAktion = speichern(QStringLiteral("Transit zu Rosa"), 9999);
    befehl("Men_Transit_neu_Radix_best");
    ASSERT_EQ(eingaben.size(), 1u);
    EXPECT_EQ(eingaben[0].dialog, Dialog::Dateneingabe);
    EXPECT_EQ(eingaben[0].art, art("TRA"));
    EXPECT_EQ(eingaben[0].id, 0);
    EXPECT_EQ(eingaben[0].referenz, radix);
    EXPECT_EQ(eingaben[0].referenzen, 1);
    EXPECT_EQ(eingaben[0].name, QStringLiteral("Rosa"));
    ASSERT_TRUE(fensterOffen());
    EXPECT_EQ(historyTexte().value(0), QStringLiteral("Tmp: TRA: Transit zu Rosa"));
    // Only a chart that is shown becomes the last radix, and a transit is none.
    EXPECT_EQ(Letztes_Radix_ID, 0);
}

TEST_F(Befehle, SameRadixIsTheLastRadixShownWhateverIsCurrent) {
    const long radix = chart(QStringLiteral("Rosa"));
    const long anderer = chart(QStringLiteral("Theo"), "TRA");
    zeigen(radix);
    zeigen(anderer);
    ASSERT_EQ(Letztes_Radix_ID, radix);
    befehl("Men_Prog_neu_sel");
    ASSERT_EQ(eingaben.size(), 1u);
    EXPECT_EQ(eingaben[0].dialog, Dialog::Datein_Progressiv);
    EXPECT_EQ(eingaben[0].art, art("PRO"));
    EXPECT_EQ(eingaben[0].id, 0);
    EXPECT_EQ(eingaben[0].referenz, radix);
    EXPECT_EQ(eingaben[0].referenzen, 1);
    // The current horoscope's own fields are those of the chart that was current.
    EXPECT_EQ(eingaben[0].name, QStringLiteral("Theo"));
    EXPECT_FALSE(fensterOffen());
    // The kind cursor stands on the derived kind while the dialog is open.
    EXPECT_EQ(Config_Horoskopart.Name_kurz(), QStringLiteral("PRO"));
}

TEST_F(Befehle, SameRadixOfADeletedChartOffersNothing) {
    const long radix = chart(QStringLiteral("Rosa"));
    zeigen(radix);
    wheel::Grafik::Unload();
    run(QStringLiteral("DELETE FROM Person WHERE id = ?"), {QVariant::fromValue<qlonglong>(radix)});
    QMenu* menu = main->findChild<QMenu*>(QStringLiteral("Men_Solar_neu"));
    emit menu->aboutToShow();
    QAction* sel = main->action(QStringLiteral("Men_Solar_neu_Radix_sel"));
    EXPECT_FALSE(sel->isEnabled());
    EXPECT_EQ(sel->text(), QStringLiteral("RAD: Rosa"));
    // Even when run, it computes nothing against an empty reference.
    sel->setEnabled(true);
    sel->trigger();
    EXPECT_TRUE(eingaben.empty());
    EXPECT_FALSE(fensterOffen());
}

TEST_F(Befehle, NewSynastryCancelledInItsDialog) {
    eingabeAktion = [] { Horoskop_akt.id(-1); };
    befehl("Men_Synastrie_neu");
    ASSERT_EQ(eingaben.size(), 1u);
    EXPECT_EQ(eingaben[0].dialog, Dialog::Datein_Synastrie);
    EXPECT_EQ(Horoskop_akt.id(), -1);
    EXPECT_FALSE(fensterOffen());
}

TEST_F(Befehle, SameRadixEntriesFollowTheLastRadixOrCombinShown) {
    auto entries = [this] {
        QStringList texte;
        for (const char* parent : {"Men_Solar_neu", "Men_Transit_neu", "Men_Prog_neu", "Men_Dir_neu", "Men_Tra1",
                                   "Men_Prog1", "Men_Dir1", "Men_Energie"})
            emit main->findChild<QMenu*>(QString::fromLatin1(parent))->aboutToShow();
        for (const char* e :
             {"Men_Solar_neu_Radix_sel", "Men_Transit_neu_Radix_sel", "Men_Prog_neu_sel", "Men_Dir_neu_sel",
              "Men_Tra1_Radix_sel", "Men_Prog1_sel", "Men_Dir1_sel", "Men_Energie_sel"}) {
            QAction* a = main->action(QString::fromLatin1(e));
            texte << (a->isEnabled() ? QStringLiteral("an ") : QStringLiteral("aus ")) + a->text();
        }
        return texte;
    };
    const QStringList aus(8, QStringLiteral("aus &Selbes Radix"));
    EXPECT_EQ(entries(), aus);

    const long radix = chart(QStringLiteral("Rosa"));
    zeigen(radix);
    // The period and energy commands do not exist yet: their entries stay off but name the chart.
    const QStringList rosa = {"an RAD: Rosa",  "an RAD: Rosa",  "an RAD: Rosa",  "an RAD: Rosa",
                              "aus RAD: Rosa", "aus RAD: Rosa", "aus RAD: Rosa", "aus RAD: Rosa"};
    EXPECT_EQ(entries(), rosa);

    // A transit shown afterwards changes nothing; a temporary combin does.
    zeigen(chart(QStringLiteral("Theo"), "TRA"));
    EXPECT_EQ(entries(), rosa);
    const long combin = zeile(QStringLiteral("Conny & Co"), "COM", 9999);
    Horoskop_akt.Typ_ID(art("COM"));
    Horoskop_akt.id(combin);
    main->Add_History(QStringLiteral("Tmp: COM: Conny & Co"), combin);
    EXPECT_EQ(entries().value(0), QStringLiteral("an Tmp: COM: Conny && Co"));

    // English before any radix: "&Same Radix".
    Letztes_Radix_ID = 0;
    Config_Parameter.PSingle(Par_Sprache, 2.0f);
    EXPECT_EQ(entries().value(3), QStringLiteral("aus &Same Radix"));
}

TEST_F(Befehle, ChooserClosedByItsCloseBoxLeavesThePreviousChartAsItWas) {
    const long radix = chart(QStringLiteral("Rosa"));
    chart(QStringLiteral("Theo"), "TRA");
    for (const char* b : {"Men_Transit_best", "Men_Transit_neu_Radix_best", "TB_Com_Radix_best"}) {
        zeigen(radix);
        beimNaechstenDialog([](QDialog* d) { d->close(); });
        befehl(b);
        // The radix is current under its own kind and shown again; no chart opened under the
        // command's kind.
        EXPECT_EQ(Horoskop_akt.id(), radix) << b;
        EXPECT_EQ(Horoskop_akt.Typ_ID(), art("RAD")) << b;
        ASSERT_TRUE(fensterOffen()) << b;
        EXPECT_EQ(historyTexte().value(0), QStringLiteral("RAD: Rosa")) << b;
        EXPECT_TRUE(eingaben.empty());
    }
    // Without a chart window before, none opens.
    wheel::Grafik::Unload();
    beimNaechstenDialog([](QDialog* d) { d->close(); });
    befehl("Men_Radix_best");
    EXPECT_FALSE(fensterOffen());
    EXPECT_EQ(Horoskop_akt.id(), radix);
}

TEST_F(Befehle, ChartDeletedInTheBrowserLeavesTheHistoryAndRelatedLists) {
    const long radix = chart(QStringLiteral("Rosa"));
    const long transit = chart(QStringLiteral("Theo"), "TRA");
    run(QStringLiteral("INSERT INTO Person_Ref (Person_from, Person_to, Type_ID) VALUES (?, ?, 1)"),
        {QVariant::fromValue<qlonglong>(transit), QVariant::fromValue<qlonglong>(radix)});
    zeigen(transit);
    zeigen(radix);
    auto* verwandte = main->findChild<QComboBox*>(QStringLiteral("TB_Combo_RefHor"));
    ASSERT_EQ(verwandte->count(), 1);
    ASSERT_EQ(historyTexte(), (QStringList{"RAD: Rosa", "TRA: Theo"}));

    beimNaechstenDialog([this](QDialog* d) {
        auto* arten = d->findChild<QComboBox*>(QStringLiteral("Combo_Typ"));
        arten->setCurrentIndex(arten->findData(QVariant::fromValue<qlonglong>(art("TRA"))));
        zeileWaehlen(liste(d), 0);
        messages.answerNext(platform::vbYes);
        klicke(d, "comDelete");
        klicke(d, "comCancel");
    });
    befehl("Men_Radix_best");
    EXPECT_EQ(historyTexte(), QStringList{QStringLiteral("RAD: Rosa")});
    EXPECT_EQ(verwandte->count(), 0);
}

TEST_F(Befehle, ChartDeletedInTheBrowserStaysGoneAfterItsCloseBox) {
    const long rosa = chart(QStringLiteral("Rosa"));
    const long theo = chart(QStringLiteral("Theo"));
    // The chart deleted was the one shown before the command, or the one Edit made current.
    const struct {
        const char* name;
        long id;
        bool bearbeiten;
    } faelle[] = {{"Theo", theo, true}, {"Rosa", rosa, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        zeigen(rosa);
        beimNaechstenDialog([&](QDialog* d) {
            auto waehlen = [&] {
                const QStringList z = zeilen(liste(d));
                for (int i = 0; i < z.size(); ++i)
                    if (z[i].startsWith(QString::fromLatin1(f.name) + QLatin1Char(' '))) zeileWaehlen(liste(d), i);
            };
            waehlen();
            if (f.bearbeiten) {
                klicke(d, "comEdit");
                waehlen();
            }
            messages.answerNext(platform::vbYes);
            klicke(d, "comDelete");
            d->close();
        });
        befehl("Men_Radix_best");
        ASSERT_EQ(
            zahl(QStringLiteral("SELECT count(*) FROM Person WHERE id = ?"), {QVariant::fromValue<qlonglong>(f.id)}),
            0);
        // Not shown again, not current, not in the history that the shutdown stores.
        EXPECT_FALSE(fensterOffen());
        EXPECT_NE(Horoskop_akt.id(), f.id);
        for (const QString& t : historyTexte())
            EXPECT_FALSE(t.contains(QString::fromLatin1(f.name))) << t.toStdString();
    }
}

TEST_F(Befehle, CommandsWaitForTheirEntryDialogs) {
    // A program without the solar, progression, combin and synastry dialogs.
    main.reset();
    dialoge::Alle_entfernen();
    main = std::make_unique<shell::Morvalen_Main>();
    ASSERT_TRUE(main->MDIForm_Load());
    shell::Installiere_Horoskopbefehle(*main);
    for (const char* an : {"Men_Radix_neu", "Men_Radix_best", "Men_Transit_best", "Men_Transit_neu_Radix_best",
                           "Men_Transit_neu_Combin_best", "TB_Com_Radix_neu", "TB_Com_Radix_best"}) {
        const QString n = QString::fromLatin1(an);
        EXPECT_TRUE(main->action(n) ? main->action(n)->isEnabled() : main->button(n)->isEnabled()) << an;
    }
    for (const char* aus : {"Men_Solar_bestehend", "Men_Solar_neu_Radix_best", "Men_Prog_best", "Men_Dir_neu_best",
                            "Men_Combin_neu", "Men_Komposit_best", "Men_Synastrie_neu", "Men_Tra1_Radix_best"})
        EXPECT_FALSE(main->action(QString::fromLatin1(aus))->isEnabled()) << aus;
    EXPECT_TRUE(dialoge::Vorhanden(Dialog::Dateneingabe));
}

}  // namespace
