// The history list and the related-horoscope list of the toolbar: filling at start-up, adding
// with its limits, the last radix, the related charts of both directions, and the clicks.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>

#include "ShellFixture.h"
#include "dbcore/Db.h"
#include "horoscope/clHoroskop.h"
#include "shell/Global.h"

using namespace morvalen;

namespace {

// Checks the toolbar's two drop-down lists from the database up to the opened chart. Each test
// first writes its rows and charts through the fixture and closes that connection, then has load()
// build the window that reads them. After that the lists are driven either by Add_History, as when
// a chart is shown, or by choose, as when the user picks an entry. The outcome is read from the
// boxes and from the shared globals Horoskop_akt, Letztes_Radix_ID and Letztes_Radix_Text. Tests
// that load more than once reset main before db::closeAll.
class History : public morvalen::testing::ShellDataTest {
protected:
    // Looked up by object name in the current window, so it needs a successful load(), and a
    // pointer kept from before main.reset() must not be used afterwards.
    QComboBox* list() { return main->findChild<QComboBox*>("TB_Combo_History"); }
    QComboBox* related() { return main->findChild<QComboBox*>("TB_Combo_RefHor"); }
    QStringList texts(QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
    // Row i gets the number i, the text "RAD: Hi" and the chart id 1000 + i, so row 3 is "RAD: H3"
    // with id 1003. The single arg(i) fills both places of %1. With 0 rows nothing is inserted and
    // only the connection is closed.
    void fillTable(int rows) {
        for (int i = 1; i <= rows; ++i)
            exec(QString("INSERT INTO History (Nummer, Text, Person_ID) VALUES (%1, 'RAD: H%1', %2)")
                     .arg(i)
                     .arg(1000 + i));
        horos().close();
    }
    // Chooses an entry as the user does (the list reacts to the user's choice only).
    void choose(QComboBox* box, int index) {
        box->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so
        // the signal is sent by hand. It also arrives when the index was already the current one.
        emit box->activated(index);
    }
};

TEST_F(History, StartUpFillsTheListInOrderOfNummerWithoutLimit) {
    // Number 7 goes in before number 2, so a list filled in order of insertion would fail the
    // comparison below.
    exec("INSERT INTO History (Nummer, Text, Person_ID) VALUES (7, 'SOL: B', 12)");
    exec("INSERT INTO History (Nummer, Text, Person_ID) VALUES (2, 'RAD: A', 11)");
    fillTable(0);
    ASSERT_TRUE(load());
    EXPECT_EQ(texts(list()), (QStringList{"RAD: A", "SOL: B"}));
    EXPECT_EQ(list()->itemData(0).toLongLong(), 11);
    EXPECT_EQ(list()->itemData(1).toLongLong(), 12);
}

TEST_F(History, AddingKeepsTheLengthLimits) {
    // The limit is 19, but a longer list is not cut down to it. 18 rows and the new entry make 19;
    // with 19 rows H19 drops out; with 25 rows the list stays at 25, the new entry above H1 to
    // H24.
    const struct {
        int rows;
        int expected;
    } cases[] = {{0, 1}, {18, 19}, {19, 19}, {25, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        // The table outlasts the round, so the rows of the previous count must go before the next
        // ones are numbered from 1 again.
        exec("DELETE FROM History");
        fillTable(c.rows);
        ASSERT_TRUE(load());
        main->Add_History("RAD: Neu", 1);
        ASSERT_EQ(list()->count(), c.expected);
        EXPECT_EQ(list()->itemText(0), "RAD: Neu");
        EXPECT_EQ(list()->currentIndex(), 0);
        // Below the new entry the former ones in their order, the oldest dropped first.
        for (int i = 1; i < c.expected; ++i) EXPECT_EQ(list()->itemText(i), QString("RAD: H%1").arg(i));
        main.reset();
        db::closeAll();
    }
}

TEST_F(History, AnEntryOfTheSameIdMovesToTheTopWhateverItsText) {
    fillTable(5);
    ASSERT_TRUE(load());
    // The id 1003 belongs to the third row, so that entry moves up and the list still has five
    // entries.
    main->Add_History("RAD: H3", 1003);
    EXPECT_EQ(texts(list()), (QStringList{"RAD: H3", "RAD: H1", "RAD: H2", "RAD: H4", "RAD: H5"}));
    // Only the id is compared: 1004 finds "RAD: H4", which is taken out although the texts differ,
    // and the new text stands at the top.
    main->Add_History("RAD: Umbenannt", 1004);
    EXPECT_EQ(texts(list()), (QStringList{"RAD: Umbenannt", "RAD: H3", "RAD: H1", "RAD: H2", "RAD: H5"}));
}

TEST_F(History, TheLastRadixFollowsTheCurrentRadixOrCombinOnly) {
    const long rad = addHoroskop("Anna", kindId("RAD"), 1);
    const long com = addHoroskop("Anna & Bert", kindId("COM"), 1);
    const long sol = addHoroskop("Anna Solar", kindId("SOL"), 1);
    horos().close();
    ASSERT_TRUE(load());
    clHoroskop& akt = Horoskop_akt;

    // Added while another chart is current: not recorded.
    akt.id(sol);
    // The kind of the current chart decides, not the text or id handed to Add_History: a solar is
    // current here, so even a "RAD:" entry leaves the last radix at 0.
    akt.Typ_ID(kindId("SOL"));
    main->Add_History("RAD: Anna", rad);
    EXPECT_EQ(Letztes_Radix_ID, 0);

    akt.id(rad);
    akt.Typ_ID(kindId("RAD"));
    main->Add_History("RAD: Anna", rad);
    EXPECT_EQ(Letztes_Radix_ID, rad);
    EXPECT_EQ(Letztes_Radix_Text, "RAD: Anna");

    akt.id(sol);
    akt.Typ_ID(kindId("SOL"));
    main->Add_History("SOL: Anna Solar", sol);
    EXPECT_EQ(Letztes_Radix_ID, rad);

    akt.id(com);
    akt.Typ_ID(kindId("COM"));
    // The text is recorded exactly as passed, with its "Tmp: " in front.
    main->Add_History("Tmp: COM: Anna & Bert", com);
    EXPECT_EQ(Letztes_Radix_ID, com);
    EXPECT_EQ(Letztes_Radix_Text, "Tmp: COM: Anna & Bert");
}

TEST_F(History, RelatedListShowsReferredChartsFirstThenReferringOnes) {
    const long rad = addHoroskop("Anna", kindId("RAD"), 1);
    const long rad2 = addHoroskop("Bert", kindId("RAD"), 1);
    const long tra1 = addHoroskop("Anna Transit 1", kindId("TRA"), 1);
    const long tra2 = addHoroskop("Anna Transit 2", kindId("TRA"), 1);
    const long com = addHoroskop("Anna & Bert", kindId("COM"), 1);
    const long einsam = addHoroskop("Ohne Bezug", kindId("RAD"), 1);
    // The first chart refers to the second. Anna's radix is thus referred to by three charts and
    // refers to none itself, while the combin refers to two.
    addRef(tra1, rad);
    addRef(tra2, rad);
    addRef(com, rad);
    addRef(com, rad2);
    horos().close();
    ASSERT_TRUE(load());

    main->Add_History("RAD: Anna", rad);
    EXPECT_EQ(texts(related()), (QStringList{"TRA: Anna Transit 1", "TRA: Anna Transit 2", "COM: Anna & Bert"}));
    EXPECT_EQ(related()->itemData(0).toLongLong(), tra1);

    main->Add_History("COM: Anna & Bert", com);
    EXPECT_EQ(texts(related()), (QStringList{"RAD: Anna", "RAD: Bert"}));

    main->Add_History("TRA: Anna Transit 1", tra1);
    // The second transit shares the same radix but is not listed, because only direct references
    // count.
    EXPECT_EQ(texts(related()), (QStringList{"RAD: Anna"}));

    main->Add_History("RAD: Ohne Bezug", einsam);
    EXPECT_EQ(related()->count(), 0);
}

TEST_F(History, ChoosingADeletedChartRemovesItsEntryAndOpensNothing) {
    const long rad = addHoroskop("Anna", kindId("RAD"), 1);
    exec(QString("INSERT INTO History (Nummer, Text, Person_ID) VALUES (1, 'RAD: Anna', %1)").arg(rad));
    exec("INSERT INTO History (Nummer, Text, Person_ID) VALUES (2, 'RAD: Geloescht', 99999)");
    horos().close();
    ASSERT_TRUE(load());
    int closed = 0, opened = 0;
    // The two callbacks take the place of closing and opening the chart windows, so the counters
    // show which of them a choice has reached.
    main->Set_Grafik([&] { ++closed; }, [&] { ++opened; });

    choose(list(), 1);
    // The closing callback runs even though the chart is not found; the opening one runs only for
    // a chart that could be loaded.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(messages.contains("Horoskop nicht gefunden ID = 99999"));
    EXPECT_EQ(texts(list()), (QStringList{"RAD: Anna"}));

    choose(list(), 0);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Horoskop_akt.id(), rad);
    EXPECT_EQ(Letztes_Radix_ID, rad);
    // A choice from the list records the chart's name without the kind in front, unlike
    // Add_History, which records the entry's text.
    EXPECT_EQ(Letztes_Radix_Text, "Anna");
}

// Choosing the entry of a chart deleted meanwhile removes it, and the list then shows no entry as
// the chart on show: the entry after the removed one, shown in its place, would read as the chart
// just opened, which no window shows.
TEST_F(History, AfterADeletedChartsEntryGoesNoOtherEntryShowsAsCurrent) {
    // First, middle and last place: after the first two an entry follows that could move up into
    // the gap, after the last one none does.
    for (int geloescht : {0, 1, 2}) {
        SCOPED_TRACE(geloescht);
        exec("DELETE FROM History");
        QStringList bleiben;
        for (int i = 0; i < 3; ++i) {
            const QString name = QString("Karte %1").arg(i);
            const long id = i == geloescht ? 99990 + i : addHoroskop(name, kindId("RAD"), 1);
            exec(QString("INSERT INTO History (Nummer, Text, Person_ID) VALUES (%1, 'RAD: %2', %3)")
                     .arg(i + 1)
                     .arg(name)
                     .arg(id));
            if (i != geloescht) bleiben << "RAD: " + name;
        }
        horos().close();
        ASSERT_TRUE(load());
        main->Set_Grafik([] {}, [] {});
        choose(list(), geloescht);
        EXPECT_EQ(texts(list()), bleiben);
        // QComboBox moves on to a neighbouring entry when its current one is removed, so the index
        // -1, meaning no choice, has to be set on purpose.
        EXPECT_EQ(list()->currentIndex(), -1);
        EXPECT_EQ(list()->currentText(), QString());
        main.reset();
        db::closeAll();
    }
}

// The closed lists show a name too long for them cut after its last letter that fits, ending in
// "…", as every cut name does; the entry keeps its whole text (the history stores it so), and a
// name that fits is shown whole. Judged by the text the style is asked to draw.
TEST_F(History, ANameTooLongForTheClosedListEndsInAnEllipsis) {
    // drawControl is const, hence the cast to store the text. The drawing itself is passed on to
    // the base style.
    struct Zeichenprotokoll : QProxyStyle {
        QString text;
        void drawControl(ControlElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override {
            if (e == CE_ComboBoxLabel)
                const_cast<Zeichenprotokoll*>(this)->text = static_cast<const QStyleOptionComboBox*>(o)->currentText;
            QProxyStyle::drawControl(e, o, p, w);
        }
    };
    ASSERT_TRUE(load());
    const QString lang = "RAD: Müller-Lüdenscheidt, Anna-Katharina Maria";
    for (QComboBox* box : {list(), related()}) {
        SCOPED_TRACE(box->objectName().toStdString());
        auto* stil = new Zeichenprotokoll;
        box->setStyle(stil);
        for (const QString& name : {lang, QString("RAD: Eva")}) {
            box->clear();
            box->addItem(name, 1);
            box->setCurrentIndex(0);
            // grab() paints the box into a pixmap at once, even if it is not on screen, so the
            // style has noted its text by the next line.
            box->grab();
            const QString gezeigt = stil->text;
            EXPECT_EQ(box->itemText(0), name);
            if (name == lang) {
                ASSERT_TRUE(gezeigt.endsWith(QString::fromUtf8("…"))) << gezeigt.toStdString();
                EXPECT_TRUE(name.startsWith(gezeigt.chopped(1))) << gezeigt.toStdString();
                // "RAD: " has five characters and the ellipsis is one, so more than 6 means that
                // at least one letter of the name is left.
                EXPECT_GT(gezeigt.size(), 6);
                QStyleOptionComboBox opt;
                opt.initFrom(box);
                const QRect feld =
                    box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
                EXPECT_LE(box->fontMetrics().horizontalAdvance(gezeigt), feld.width());
            } else {
                EXPECT_EQ(gezeigt, name);
            }
        }
        // A widget does not own the style set on it, so the box must be given another one before
        // this one is deleted, or it would keep a dangling pointer.
        box->setStyle(QApplication::style());
        delete stil;
    }
}

TEST_F(History, ChoosingARelatedChartLoadsAndOpensIt) {
    const long rad = addHoroskop("Anna", kindId("RAD"), 1);
    const long tra = addHoroskop("Anna Transit", kindId("TRA"), 1);
    addRef(tra, rad);
    horos().close();
    ASSERT_TRUE(load());
    int opened = 0;
    main->Set_Grafik([] {}, [&] { ++opened; });
    // The related list is filled for the chart added here; the transit refers to it and becomes
    // the only entry.
    main->Add_History("RAD: Anna", rad);
    ASSERT_EQ(related()->count(), 1);
    choose(related(), 0);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Horoskop_akt.id(), tra);
    EXPECT_EQ(Horoskop_akt.Name(), "Anna Transit");
}

}  // namespace
