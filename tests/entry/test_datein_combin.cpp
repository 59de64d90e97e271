// The combin and composite dialog through its window, and the synastry dialog, which both choose
// stored radix charts in the base-chart chooser: opening new and stored charts, choosing and
// removing radix charts (the dialog's own chart is current again afterwards, on every path), the
// checks of OK, what OK writes as references, and the ways out.
#include <QListView>
#include <QListWidget>

#include "AbleitungFixture.h"
#include "database/windows/fHorosDBRad.h"
#include "entry/Datein_Combin.h"
#include "entry/Datein_Synastrie.h"
#include "shell/Help.h"

using namespace morvalen;
using namespace morvalen::testing;

namespace {

// The combin and synastry dialogs are opened on a chart of their kind in Horoskop_akt, and stored
// radix charts are picked in a second modal dialog, the chooser. waehle() arranges the chooser's
// answer and must come before the click that opens it. While the chooser is open Horoskop_akt
// holds a radix chart, and the dialog's own chart has to be back afterwards. The picks stay in the
// dialog until OK writes them as references, which the tests read with referenzen() once Show()
// has returned.
class RadixListeTest : public AbleitungTest {
protected:
    void SetUp() override {
        AbleitungTest::SetUp();
        useShippedPlaces();
        rosa = radix(QStringLiteral("Rosa"));
        theo = radix(QStringLiteral("Theo"), 1, 2, 1990, QTime(8, 15), 0);
        uli = radix(QStringLiteral("Uli"), 9, 9, 1999, QTime(23, 5), 1);
        rechnenAufzeichnen();
    }
    // Arranges the chooser's answer: the chart with that name, "" for Cancel, "x" for the close box.
    void waehle(const QString& name) {
        // This only arranges the answer, and the step runs later, inside the click that opens the
        // chooser; the name is therefore captured by value.
        onDialog<fHorosDBRad::Form>([name](fHorosDBRad::Form& c) {
            // The dialog's own chart is aside: the chooser sees a fresh radix chart.
            EXPECT_EQ(Horoskop_akt.Typ_ID(), art("RAD"));
            if (name == QLatin1String("x")) {
                c.close();
                return;
            }
            if (name.isEmpty()) {
                child<QPushButton>(c, "comCancel")->click();
                return;
            }
            // A row fits if its text, without blanks around it, starts with the name, so further
            // text may follow. The loop runs on after a hit, so with several fitting rows the last
            // one is taken; the names of the three charts differ from their first letter.
            auto* liste = child<QListView>(c, "ListHoroskope");
            const QAbstractItemModel* m = liste->model();
            for (int i = 0; i < m->rowCount(); ++i)
                if (m->index(i, 0).data().toString().trimmed().startsWith(name)) liste->setCurrentIndex(m->index(i, 0));
            child<QPushButton>(c, "comOK")->click();
        });
    }
    // The texts in row order, so that one comparison covers count, content and order.
    static QStringList eintraege(QListWidget* l) {
        QStringList t;
        for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
        return t;
    }
    // References count from 1. An empty slot gives 0, so a gap shows in the comparison instead of
    // being skipped.
    static QList<long> referenzen() {
        QList<long> r;
        for (int i = 1; i <= Horoskop_akt.Max_Referenzhoroskop(); ++i) {
            const clHoroskop* h = Horoskop_akt.Referenz_ohne_Meldung(i);
            r << (h ? h->id() : 0);
        }
        return r;
    }

    // Ids of the stored radix charts, filled in SetUp(); the tests compare references with them.
    long rosa = 0, theo = 0, uli = 0;
};

// ---- Combin and composite -----------------------------------------------------------------------

TEST_F(RadixListeTest, NewCombinOrCompositeOpensEmpty) {
    struct Fall {
        const char* code;
        bool englisch;
        const char* titel;
    };
    // One dialog serves both kinds; the kind of the current chart and the language decide its
    // title.
    const Fall faelle[] = {{"COM", false, "Dateneingabe für Combin"},
                           {"KST", false, "Dateneingabe für Komposit"},
                           {"KST", true, "Data entry for Composit"}};
    for (const Fall& c : faelle) {
        // The language is set before the chart and the dialog are made, and again in each pass,
        // because it is a global setting.
        setEnglish(c.englisch);
        neu(c.code);
        // A name left in the chart must not appear in the empty dialog, and after Cancel it must
        // still be there: the empty field is not written back.
        Horoskop_akt.Name(QStringLiteral("Vorher"));
        onDialog<Datein_Combin::Form>([&c](Datein_Combin::Form& f) {
            EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.titel));
            EXPECT_EQ(Help::HelpContextID(&f), 170);
            EXPECT_EQ(w<QLineEdit>(f, "Inp_Comb_Name")->text(), QString());
            EXPECT_EQ(w<QListWidget>(f, "List_Einzelhoroskope")->count(), 0);
            EXPECT_TRUE(w<QPushButton>(f, "Com_add_best")->isEnabled());
            // An empty list has nothing to remove, so the button starts disabled.
            EXPECT_FALSE(w<QPushButton>(f, "Com_loeschen")->isEnabled());
            EXPECT_TRUE(w<QCheckBox>(f, "Chk_Haeuser")->isChecked());
            EXPECT_FALSE(w<QComboBox>(f, "Combo_Haeusersystem")->isHidden());
            klick(f, "Com_cancel");
        });
        Datein_Combin::Show();
        EXPECT_EQ(Horoskop_akt.id(), 0);
        EXPECT_EQ(Horoskop_akt.Name(), QStringLiteral("Vorher"));
    }
}

TEST_F(RadixListeTest, AddingRemovingAndOkWriteTheReferencesInListOrder) {
    neu("COM");
    onDialog<Datein_Combin::Form>([this](Datein_Combin::Form& f) {
        auto* liste = w<QListWidget>(f, "List_Einzelhoroskope");
        // Chosen, cancelled, closed, chosen twice: the same radix may stand twice.
        for (const char* wahl : {"Theo", "", "x", "Rosa", "Theo"}) {
            // Cancel and the close box add nothing, which leaves Theo, Rosa, Theo from five
            // attempts.
            waehle(QString::fromLatin1(wahl));
            klick(f, "Com_add_best");
            // The dialog's own chart is current again, with its kind and id.
            EXPECT_EQ(Horoskop_akt.Typ_ID(), art("COM")) << wahl;
            EXPECT_EQ(Horoskop_akt.id(), 0) << wahl;
            // The catalogue of kinds has a current entry of its own, which must return to COM
            // together with the chart; checking Typ_ID alone would not show it.
            EXPECT_EQ(Config_Horoskopart.Name_kurz(), QStringLiteral("COM"));
        }
        EXPECT_EQ(eintraege(liste), (QStringList{"Theo", "Rosa", "Theo"}));

        // Removing needs a selected entry; a click on one enables the button.
        w<QPushButton>(f, "Com_loeschen")->setEnabled(true);
        // A disabled button ignores clicks, so the test enables it by hand to reach the message
        // for a missing selection.
        klick(f, "Com_loeschen");
        EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Fehler: Kein Einzelhoroskop zum Löschen ausgewählt")});
        // Disabled again, so that the check after the mouse click shows that selecting an entry is
        // what enables it.
        w<QPushButton>(f, "Com_loeschen")->setEnabled(false);
        // Row 2 is the second Theo. The rectangle is in coordinates of the viewport, so the click
        // has to go there and not to the list itself.
        const QRect zeile = liste->visualItemRect(liste->item(2));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, zeile.center());
        EXPECT_TRUE(w<QPushButton>(f, "Com_loeschen")->isEnabled());
        klick(f, "Com_loeschen");
        // Removal goes by row, not by name or chart: taking out the first Theo instead would leave
        // Rosa, Theo.
        EXPECT_EQ(eintraege(liste), (QStringList{"Theo", "Rosa"}));
        // The button stays enabled as long as entries are left.
        EXPECT_TRUE(w<QPushButton>(f, "Com_loeschen")->isEnabled());

        w<QLineEdit>(f, "Inp_Comb_Name")->setText(QStringLiteral("Theo & Rosa"));
        // The box starts ticked, so one click clears it; OK then stores a house system of 0.
        w<QCheckBox>(f, "Chk_Haeuser")->click();
        klick(f, "Com_OK");
    });
    Datein_Combin::Show();
    EXPECT_EQ(gerechnet, 1);
    // Reference 1 is the first entry of the list and reference 2 the second; the removed entry
    // leaves no trace.
    EXPECT_EQ(referenzen(), (QList<long>{theo, rosa}));
    EXPECT_EQ(Horoskop_akt.Name(), QStringLiteral("Theo & Rosa"));
    // Such a chart has no place; OK writes a single blank into both texts, not an empty string.
    EXPECT_EQ(Horoskop_akt.Ort(), QStringLiteral(" "));
    EXPECT_EQ(Horoskop_akt.Land(), QStringLiteral(" "));
    EXPECT_EQ(Horoskop_akt.Haeusersystem_ID(), 0);
    // The chart is dated with the present day, of which the test checks the year.
    EXPECT_EQ(Horoskop_akt.Jahr(), QDate::currentDate().year());
}

TEST_F(RadixListeTest, CombinOkChecksNameAndTwoChartsAndTheNameRule) {
    // A stored chart of the same kind with the name Paar, against which the name rule is tested.
    exec(db::DB_Horoskop, QStringLiteral("INSERT INTO Person (Typ_ID, Name, Ordner_ID) VALUES (?, 'Paar', 1)"),
         {static_cast<int>(art("KST"))});
    neu("KST");
    onDialog<Datein_Combin::Form>([this](Datein_Combin::Form& f) {
        const QString titel = QStringLiteral("Eingabe unvollständig: ");
        // OK checks in a fixed order and stops at the first fault: here name and charts are both
        // missing, but only the name is reported.
        klick(f, "Com_OK");
        waehle(QStringLiteral("Rosa"));
        klick(f, "Com_add_best");
        w<QLineEdit>(f, "Inp_Comb_Name")->setText(QStringLiteral("Paar"));
        // Name given, one chart: now the number of charts is refused. The name is already taken,
        // but that is not yet reported.
        klick(f, "Com_OK");
        waehle(QStringLiteral("Uli"));
        klick(f, "Com_add_best");
        // The rule about equal names refuses only a chart that is to be saved, so the box has to
        // be ticked to reach it.
        w<QCheckBox>(f, "chk_Save")->setChecked(true);
        klick(f, "Com_OK");
        EXPECT_EQ(meldungen(), (QStringList{titel + QStringLiteral("Bitte Name eingeben"),
                                            titel + QStringLiteral("Es müssen mindestens zwei Einzelhoroskope "
                                                                   "angegeben sein"),
                                            titel + QStringLiteral("Ein Horoskop mit gleichen Namen existiert "
                                                                   "bereits. Bitte einen anderen Namen eingeben")}));
        // None of the three refused attempts started the calculation.
        EXPECT_EQ(gerechnet, 0);
        // Without saving, the same name is accepted and made distinct: Paar becomes "Paar #1".
        w<QCheckBox>(f, "chk_Save")->setChecked(false);
        klick(f, "Com_OK");
    });
    Datein_Combin::Show();
    EXPECT_EQ(Horoskop_akt.Name(), QStringLiteral("Paar #1"));
    // Folder 9999 goes with a chart that is not saved; the dialog shows chk_Save unticked for it.
    EXPECT_EQ(Horoskop_akt.Ordner_ID(), 9999);
    EXPECT_EQ(referenzen(), (QList<long>{rosa, uli}));
}

TEST_F(RadixListeTest, StoredCombinOfThreeLosesOneAndKeepsExactlyTwo) {
    neu("COM");
    Horoskop_akt.Name(QStringLiteral("Drei"));
    Horoskop_akt.Clear_Referenz();
    for (long id : {rosa, theo, uli}) Horoskop_akt.Add_Referenz(id, false);
    // An id other than 0 makes the dialog open the chart as a stored one, with its name and
    // references.
    Horoskop_akt.id(66);
    // House system 0 is what unticks Chk_Haeuser when the dialog opens, the counterpart of what OK
    // writes for an unticked box.
    Horoskop_akt.Haeusersystem_ID(0);
    Horoskop_akt.Ordner_ID(9999);
    enum Weg { Abbruch, Escape, Schliessfeld, OK };
    // OK comes last because it alone changes the references; the three ways before it must leave
    // all three charts for the next pass.
    for (Weg weg : {Abbruch, Escape, Schliessfeld, OK}) {
        // Cancel and Escape set the id to 0, so it has to be given again for each pass.
        Horoskop_akt.id(66);
        onDialog<Datein_Combin::Form>([weg](Datein_Combin::Form& f) {
            auto* liste = w<QListWidget>(f, "List_Einzelhoroskope");
            EXPECT_EQ(w<QLineEdit>(f, "Inp_Comb_Name")->text(), QStringLiteral("Drei"));
            EXPECT_EQ(eintraege(liste), (QStringList{"Rosa", "Theo", "Uli"}));
            EXPECT_TRUE(w<QPushButton>(f, "Com_loeschen")->isEnabled());
            EXPECT_FALSE(w<QCheckBox>(f, "Chk_Haeuser")->isChecked());
            EXPECT_FALSE(w<QCheckBox>(f, "chk_Save")->isChecked());
            // Row 1 is Theo; Rosa and Uli remain, just the two charts that OK demands.
            liste->setCurrentRow(1);
            klick(f, "Com_loeschen");
            if (weg == OK)
                klick(f, "Com_OK");
            else if (weg == Abbruch)
                klick(f, "Com_cancel");
            else if (weg == Escape)
                QTest::keyClick(&f, Qt::Key_Escape);
            else
                f.close();
        });
        Datein_Combin::Show();
        // The id tells the caller how the dialog ended: Cancel and Escape answer 0, the close box
        // leaves the id as it was, and OK ends with the id set by the recorded calculation.
        EXPECT_EQ(Horoskop_akt.id(), weg == OK ? 4711 : weg == Schliessfeld ? 66 : 0) << weg;
        EXPECT_EQ(referenzen(), weg == OK ? (QList<long>{rosa, uli}) : (QList<long>{rosa, theo, uli})) << weg;
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(RadixListeTest, WithoutTheRadixKindNothingIsAddedAndTheDialogsChartStays) {
    neu("COM");
    onDialog<Datein_Combin::Form>([this](Datein_Combin::Form& f) {
        // The radix kind is renamed while the dialog is open, so that opening it and its own kind
        // COM are not affected. Reset() below makes the catalogue drop what it had read.
        exec(db::DB_Horoskop,
             QStringLiteral("UPDATE C_Horoskop_Arten_Def SET Name_kurz = 'XRAD' WHERE Name_kurz = 'RAD'"));
        Config_Horoskopart.Reset();
        // No answer is arranged here: the click has to return with the message and without opening
        // the chooser.
        klick(f, "Com_add_best");
        EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Com_add_best.Click: Horoskopart RAD nicht gefunden")});
        EXPECT_EQ(w<QListWidget>(f, "List_Einzelhoroskope")->count(), 0);
        EXPECT_EQ(Horoskop_akt.Typ_ID(), art("COM"));
        klick(f, "Com_cancel");
    });
    Datein_Combin::Show();
}

TEST_F(RadixListeTest, CombinOfAnUnknownKindIsReportedAndOkLeavesAsCancel) {
    neu("COM");
    // No kind has the id 99. The dialog still opens, so that the user sees the message and can
    // leave.
    Horoskop_akt.Typ_ID(99);
    // OK is pressed on an empty dialog, yet the list below holds only the message about the kind:
    // OK does not get as far as asking for a name, and ends with id 0 like Cancel.
    onDialog<Datein_Combin::Form>([](Datein_Combin::Form& f) { klick(f, "Com_OK"); });
    Datein_Combin::Show();
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Datein_Combin.Form: Horoskopart nicht gefunden; Typ_ID=99")});
    EXPECT_EQ(gerechnet, 0);
    EXPECT_EQ(Horoskop_akt.id(), 0);
}

// ---- Synastry -----------------------------------------------------------------------------------

TEST_F(RadixListeTest, NewSynastryChoosesTwoRadixChartsAndOkWritesThem) {
    neu("SYN");
    // The setting of the kind for saving is turned off, which is why chk_Save starts unticked
    // below.
    Config_Horoskopart.ParameterN(Art_Par_Speichern, 0.0f);
    onDialog<Datein_Synastrie::Form>([this](Datein_Synastrie::Form& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Dateneingabe für Synastrie"));
        EXPECT_EQ(Help::HelpContextID(&f), 180);
        EXPECT_EQ(w<QLabel>(f, "Lab_Rad_0")->text(), QStringLiteral("kein Radix ausgewählt"));
        EXPECT_EQ(w<QLabel>(f, "Lab_Rad_1")->text(), QStringLiteral("kein Radix ausgewählt"));
        EXPECT_EQ(w<QPushButton>(f, "Com_best_1")->text(), QStringLiteral("Radix 2"));
        EXPECT_FALSE(w<QCheckBox>(f, "chk_Save")->isChecked());
        const QString titel = QStringLiteral("Eingabe unvollständig: ");

        klick(f, "Com_OK");
        w<QLineEdit>(f, "Inp_Name")->setText(QStringLiteral("Theo und Uli"));
        klick(f, "Com_OK");  // neither radix chosen: the first one is asked for
        // After a refusal the focus goes to the button that repairs the fault, here the one for
        // the first radix.
        EXPECT_EQ(QApplication::focusWidget(), w<QPushButton>(f, "Com_best_0"));
        waehle(QStringLiteral("Theo"));
        klick(f, "Com_best_0");
        f.activateWindow();  // the window system gives the focus back once the chooser closed
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        // The first radix is set now, so the same OK moves on to ask for the second.
        klick(f, "Com_OK");
        EXPECT_EQ(QApplication::focusWidget(), w<QPushButton>(f, "Com_best_1"));
        EXPECT_EQ(meldungen(), (QStringList{titel + QStringLiteral("Bitte Name eingeben"),
                                            titel + QStringLiteral("Bitte erstes Radix angeben"),
                                            titel + QStringLiteral("Bitte zweites Radix angeben")}));
        // The second choice opens on the chart chosen before; cancelling keeps it.
        waehle(QStringLiteral("Rosa"));
        klick(f, "Com_best_1");
        onDialog<fHorosDBRad::Form>([](fHorosDBRad::Form& c) {
            auto* liste = child<QListView>(c, "ListHoroskope");
            EXPECT_TRUE(liste->currentIndex().data().toString().startsWith(QStringLiteral("Rosa")));
            child<QPushButton>(c, "comCancel")->click();
        });
        klick(f, "Com_best_1");
        // The cancelled second choice leaves the label at Rosa, and the chart is a synastry again.
        EXPECT_EQ(w<QLabel>(f, "Lab_Rad_1")->text(), QStringLiteral("Rosa"));
        EXPECT_EQ(Horoskop_akt.Typ_ID(), art("SYN"));
        klick(f, "Com_OK");
    });
    Datein_Synastrie::Show();
    EXPECT_EQ(gerechnet, 1);
    // The slots decide the order: Com_best_0 gives reference 1, Com_best_1 reference 2.
    EXPECT_EQ(referenzen(), (QList<long>{theo, rosa}));
    EXPECT_EQ(Horoskop_akt.Ordner_ID(), 9999);
    EXPECT_EQ(Horoskop_akt.Ort(), QStringLiteral(" "));
}

TEST_F(RadixListeTest, StoredSynastryOpensWithItsChartsOrEmptyWithFewerThanTwo) {
    neu("SYN");
    Horoskop_akt.Name(QStringLiteral("Paar"));
    Horoskop_akt.Clear_Referenz();
    Horoskop_akt.Add_Referenz(uli, false);
    Horoskop_akt.Add_Referenz(uli, false);  // the same chart in both slots
    Horoskop_akt.id(88);
    // A chart in a folder other than 9999 counts as saved, so the dialog opens with chk_Save
    // ticked.
    Horoskop_akt.Ordner_ID(1);
    onDialog<Datein_Synastrie::Form>([](Datein_Synastrie::Form& f) {
        EXPECT_EQ(w<QLineEdit>(f, "Inp_Name")->text(), QStringLiteral("Paar"));
        EXPECT_EQ(w<QLabel>(f, "Lab_Rad_0")->text(), QStringLiteral("Uli"));
        EXPECT_EQ(w<QLabel>(f, "Lab_Rad_1")->text(), QStringLiteral("Uli"));
        EXPECT_TRUE(w<QCheckBox>(f, "chk_Save")->isChecked());
        klick(f, "Com_OK");
    });
    Datein_Synastrie::Show();
    EXPECT_EQ(referenzen(), (QList<long>{uli, uli}));
    EXPECT_TRUE(messages.messages().empty());

    // Only one reference: the message, an empty dialog; two choices and OK store it under its id.
    rechnenAufzeichnen(88);
    // Down to one reference, which is too few for a synastry; the chart keeps its name, yet the
    // dialog below has to open with an empty one.
    Horoskop_akt.Clear_Referenz();
    Horoskop_akt.Add_Referenz(rosa, true);
    onDialog<Datein_Synastrie::Form>([this](Datein_Synastrie::Form& f) {
        // The message is already there when the step starts, so it came up while the dialog was
        // opening.
        EXPECT_EQ(meldungen(),
                  QStringList{QStringLiteral("Datein_Synastrie.Form_Load: Keine zwei Referenzhoroskope gefunden")});
        EXPECT_EQ(w<QLineEdit>(f, "Inp_Name")->text(), QString());
        w<QLineEdit>(f, "Inp_Name")->setText(QStringLiteral("Paar"));
        // Both slots get the same chart; the dialog does not demand two different ones.
        for (const char* b : {"Com_best_0", "Com_best_1"}) {
            waehle(QStringLiteral("Theo"));
            klick(f, b);
        }
        klick(f, "Com_OK");
    });
    Datein_Synastrie::Show();
    EXPECT_EQ(Horoskop_akt.id(), 88);
    EXPECT_EQ(referenzen(), (QList<long>{theo, theo}));
}

TEST_F(RadixListeTest, SynastryCancelAnswersZeroAndLeavesTheChart) {
    enum Weg { Abbruch, Escape, Schliessfeld };
    for (Weg weg : {Abbruch, Escape, Schliessfeld}) {
        // A new chart in each pass, because Cancel and Escape change the id of the one before.
        neu("SYN");
        Horoskop_akt.Clear_Referenz();
        Horoskop_akt.Add_Referenz(rosa, false);
        Horoskop_akt.Add_Referenz(theo, false);
        Horoskop_akt.id(90);
        onDialog<Datein_Synastrie::Form>([this, weg](Datein_Synastrie::Form& f) {
            // Uli takes the first slot in place of Rosa, so there is a change that leaving without
            // OK has to discard.
            waehle(QStringLiteral("Uli"));
            klick(f, "Com_best_0");
            if (weg == Abbruch)
                klick(f, "Com_cancel");
            else if (weg == Escape)
                QTest::keyClick(&f, Qt::Key_Escape);
            else
                f.close();
        });
        Datein_Synastrie::Show();
        // As in the combin dialog, the close box differs from Cancel and Escape: it keeps the id
        // 90 instead of answering 0.
        EXPECT_EQ(Horoskop_akt.id(), weg == Schliessfeld ? 90 : 0) << weg;
        // Rosa and Theo are still the references, since a choice reaches the chart only through
        // OK.
        EXPECT_EQ(referenzen(), (QList<long>{rosa, theo})) << weg;
    }
    EXPECT_EQ(gerechnet, 0);
}

}  // namespace
