// The windows of the interpretation texts in the main window with the München radix: the text
// panel under the chart window (clicked grid elements, keywords, sizes, font, closing), the hint
// window with its blinking grid, and the general texts window with its 49 buttons.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "DatenFixture.h"
#include "database/windows/Dialogregister.h"
#include "platform/Services.h"
#include "platform/widgets/SurfaceWidget.h"
#include "shell/Befehle_Texte.h"
#include "shell/Datenpanel.h"
#include "shell/Morvalen_Main.h"
#include "texts/Horoskop_Daten.h"
#include "texts/clTextFile.h"
#include "texts/fAssistent.h"
#include "texts/fTextDruck.h"
#include "texts/fText_Interpr.h"
#include "texts/fText_allgemein.h"
#include "wheel/Grafik.h"

namespace morvalen::testing {
namespace {

using texts::clTextFile;
using texts::fAssistent;
using texts::fText_allgemein;
using texts::fText_Interpr;
using texts::Horoskop_Daten;
using wheel::Grafik;

// Each test runs against a live main window with the data panel, the text commands and the chart
// window open. Tests drive it through menu actions, clicks and the windows' own accessors, then
// compare the plain text of the panel's two boxes. The texts come from small files of the test
// folder, so the expected strings can be exact.
class TextFenster : public DatenTest {
protected:
    void SetUp() override {
        DatenTest::SetUp();
        // Called on the class, not on a reader, so what it clears outlives a single test. Clearing
        // it here and in TearDown keeps a message reported in one test from silencing the same
        // message in the next.
        clTextFile::Meldungen_vergessen();
        ASSERT_TRUE(QDir().mkpath(programFolder() + "texte"));
        installiere("panel.TXT", 1);
        installiere("basis.TXT", 0);
        muenchen1985();
        Horoskop_akt.id(42);
        // With this parameter at 1 the hint stays away. It is modal, so opening the texts would
        // otherwise block until someone closes it; the tests of the hint set the parameter to 0
        // themselves.
        Config_Parameter.PSingle(Par_Assistent_aus, 1.0f);
        main = std::make_unique<shell::Morvalen_Main>();
        main->resize(1200, 900);
        main->show();
        shell::Installiere_Datenpanel(*main);
        shell::Installiere_Textbefehle(*main);
        Grafik::Show(main->mdiArea());
        daten = Horoskop_Daten::instance();
        ASSERT_NE(daten, nullptr);
        // Taken before any text panel opens, since opening one shrinks the chart window. All 80/20
        // checks refer to this height.
        hoehe0 = Grafik::instance()->Frame()->height();
    }
    // The child windows go before the main window that holds them, and the events their closing
    // posts are processed while it still exists. Resetting main earlier would leave the Unload
    // calls working on windows already destroyed with it.
    void TearDown() override {
        fText_allgemein::Unload();
        Grafik::Unload();
        Horoskop_Daten::Unload();
        QCoreApplication::processEvents();
        dialoge::Alle_entfernen();
        main.reset();
        clTextFile::Meldungen_vergessen();
        DatenTest::TearDown();
    }

    // QFile::copy refuses to overwrite, so an existing target is removed first; the result of
    // remove is ignored because the target need not exist. The index picks the name the reader
    // expects, so index 1 puts a test file in the place of the radix texts.
    void installiere(const char* datei, int index) {
        const QString ziel = programFolder() + "texte/" + clTextFile::Dateiname(index);
        QFile::remove(ziel);
        ASSERT_TRUE(QFile::copy(sourceFolder() + "tests/texts/dateien/" + datei, ziel));
    }
    // The action runs synchronously, so the panel exists on return. If the hint is switched on,
    // the call returns only after the hint is closed, and whatever closes it must be scheduled
    // beforehand.
    fText_Interpr* oeffnen() {
        main->action("Men_Texte_Interpr")->trigger();
        return fText_Interpr::instance();
    }
    // A click on grid cell (c, r), or with c = 0 on the left-column glyph of point r.
    void klick(int c, int r) {
        // The surface measures in units of 15 per pixel and leaves 50 units of margin; the rest is
        // divided into 16 columns and 17 rows. With a ScaleWidth of 4035, w is 3985 / 16 = 249.06,
        // and column 1 is hit at 1.5 * 249.06 / 15, which is cut to pixel 24.
        const double w = (daten->Pic_Aspekt()->surface().ScaleWidth() - 50) / 16;
        const double h = (daten->Pic_Aspekt()->surface().ScaleHeight() - 50) / 17;
        const QPoint p = c == 0 ? QPoint(static_cast<int>(0.5 * w / 15), static_cast<int>((r + 0.6) * h / 15))
                                : QPoint(static_cast<int>((c + 0.5) * w / 15), static_cast<int>((r + 0.5) * h / 15));
        QTest::mousePress(daten->Pic_Aspekt(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(daten->Pic_Aspekt(), Qt::LeftButton, {}, p);
    }
    // toPlainText ends lines with a bare LF, which is why the expected strings hold "\n" although
    // the text files use CR LF.
    static QString haupt(const fText_Interpr* t) { return t->TextMain()->toPlainText(); }
    static QString kurz(const fText_Interpr* t) { return t->TextShort()->toPlainText(); }

    std::unique_ptr<shell::Morvalen_Main> main;
    // Not owned: the instance belongs to Horoskop_Daten and is gone after its Unload in TearDown.
    Horoskop_Daten* daten = nullptr;
    int hoehe0 = 0;
};

TEST_F(TextFenster, PanelShowsTheClickedGridElementWithItsKeywords) {
    // Starts on another tab on purpose, so that the check for tab 0 below proves that opening the
    // texts brings the grid to the front.
    daten->SSTab1()->setCurrentIndex(2);
    fText_Interpr* t = oeffnen();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(texts::fText_Interpr_offen);
    EXPECT_EQ(daten->SSTab1()->currentIndex(), 0);
    EXPECT_EQ(haupt(t), QStringLiteral("Willkommen bei den Texten.\n"));

    // The Sun-Mars conjunction: "KON Sonne Mars" is missing, "HARM Sonne Mars" answers; of its
    // case sections only the one whose key the chart has (the AC in Libra) shows.
    klick(1, 5);
    // Column and row count the points from 1, so cell (1, 5) joins the Sun and Mars.
    EXPECT_EQ(haupt(t).toStdString(),
              "Sonne und Mars\nTatkraft und Wille.\nRuhe bewahren.\n\n\nMit dem Aszendenten in der Waage.\n\n");
    // Keywords end with three line ends per section. With two sections, as for the Sun's glyph
    // below, the second block simply follows the first after that gap.
    EXPECT_EQ(kurz(t).toStdString(), "Energie\nWille\n\n\n");

    // The Sun's glyph: both parts of "Sonne 4|Sonne H10", one after the other.
    klick(0, 1);
    EXPECT_EQ(haupt(t).toStdString(), "Sonne im Krebs.\nSonne im zehnten Haus.\n");
    EXPECT_EQ(kurz(t).toStdString(), "Gefühl\n\n\nBeruf\n\n\n");

    // An element without text empties both boxes.
    klick(1, 2);  // no aspect: nothing happens
    EXPECT_FALSE(haupt(t).isEmpty());
    // Handed over directly, without a click, because the chart need not have this aspect. The text
    // still shown from the Sun's glyph must disappear, and a key without a section must neither
    // show a placeholder nor raise a message.
    t->NewText(QStringLiteral("[OPP ][SPAN ][ASP ][]Merkur Jupiter"));
    EXPECT_EQ(haupt(t), QString());
    EXPECT_EQ(kurz(t), QString());
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(TextFenster, PanelLiesUnderTheChartWindowAndGivesItsHeightBack) {
    QMdiSubWindow* grafik = Grafik::instance()->Frame();
    fText_Interpr* t = oeffnen();
    ASSERT_NE(t, nullptr);
    // The panel remembers the chart's old height in units of 15 per pixel: a window of 600 pixels
    // is kept as 9000. This is the height the chart gets back on closing.
    EXPECT_NEAR(t->Grafik_Hoehe(), hoehe0 * 15.0, 1);
    // The small layout, checked after opening and again after shrinking back. For an original
    // height of 700 the chart takes 560 and the panel starts at 560 with a height of 140, so both
    // together fill the old space.
    auto klein = [&] {
        EXPECT_NEAR(grafik->height(), 0.8 * hoehe0, 1);
        EXPECT_NEAR(t->Frame()->y(), grafik->height(), 1);
        EXPECT_NEAR(t->Frame()->height(), 0.2 * hoehe0, 1);
        EXPECT_EQ(t->Frame()->width(), grafik->width());
    };
    klein();
    // Both buttons share a column 17 pixels wide at the right edge; the keyword box ends where it
    // starts, and the main text stays left of the keywords without overlapping them.
    EXPECT_NEAR(t->comX()->x(), t->width() - 17, 1);
    EXPECT_EQ(t->comSize()->x(), t->comX()->x());
    EXPECT_NEAR(t->TextShort()->x() + t->TextShort()->width(), t->comX()->x(), 1);
    EXPECT_LT(t->TextMain()->x() + t->TextMain()->width(), t->TextShort()->x());

    t->comSize()->click();
    EXPECT_TRUE(t->Gross());
    // Measured on the chart as already shrunk, so the enlarged panel has 0.8 * 0.8 = 0.64 of the
    // original height. For 700 that is 448 pixels, from 252 down to 700, which covers the chart
    // between 252 and 560.
    EXPECT_NEAR(t->Frame()->height(), 0.8 * grafik->height(), 1);
    EXPECT_NEAR(t->Frame()->y() + t->Frame()->height(), hoehe0, 1) << "over the chart's lower part";
    t->comSize()->click();
    klein();

    // Opening again only brings it to the front.
    EXPECT_EQ(oeffnen(), t);
    t->comX()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(fText_Interpr::instance(), nullptr);
    EXPECT_FALSE(texts::fText_Interpr_offen);
    // Compared exactly, unlike the tolerant checks above: opening and closing the panel must not
    // lose a pixel, or the chart would shrink a little each time.
    EXPECT_EQ(grafik->height(), hoehe0);
    EXPECT_FALSE(Horoskop_Daten::Text_Hook()) << "clicks go nowhere now";
}

TEST_F(TextFenster, ClosingTheChartWindowClosesThePanelAndTheToolbarButtonOpensIt) {
    main->button("TB_Com_IntrText")->click();
    ASSERT_NE(fText_Interpr::instance(), nullptr);
    // Only the chart window is unloaded here; the panel must follow by itself, and the global flag
    // must fall with it, since no one clicked the panel's own close button.
    Grafik::Unload();
    QCoreApplication::processEvents();
    EXPECT_EQ(fText_Interpr::instance(), nullptr);
    EXPECT_FALSE(texts::fText_Interpr_offen);
}

TEST_F(TextFenster, DoubleClickTakesAFontForBothBoxesAndStoresIt) {
    // The replacement dialog captures this by reference, so one stub plays both roles: while it is
    // empty the dialog counts as cancelled, and once a font is assigned the dialog returns that
    // font.
    std::optional<QFont> antwort;
    // Schriftdialog() gives a reference to the function shared by all panels, so the old one is
    // kept here and put back at the end of the test.
    auto alt = fText_Interpr::Schriftdialog();
    fText_Interpr::Schriftdialog() = [&antwort](const QFont&, QWidget*) { return antwort; };
    fText_Interpr* t = oeffnen();
    ASSERT_NE(t, nullptr);
    const QFont vorher = t->TextMain()->font();
    // Text boxes receive their mouse events at the viewport, so the double click goes there. The
    // keyword box takes the cancelled one and the main box the accepted one, which shows that
    // either box opens the dialog and that the font reaches both.
    QTest::mouseDClick(t->TextShort()->viewport(), Qt::LeftButton);
    EXPECT_EQ(t->TextMain()->font(), vorher) << "cancel changes nothing";

    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPointSizeF(12);
    antwort = f;
    QTest::mouseDClick(t->TextMain()->viewport(), Qt::LeftButton);
    EXPECT_EQ(t->TextShort()->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(t->TextMain()->font().pointSizeF(), 12);
    EXPECT_EQ(Config_Parameter.PString(Par_Bildschirm_Fontname), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(Config_Parameter.PSingle(Par_Bildschirm_Fontsize), 12.0f);

    // The next opening takes the stored font.
    t->comX()->click();
    QCoreApplication::processEvents();
    t = oeffnen();
    EXPECT_EQ(t->TextShort()->font().family(), QStringLiteral("DejaVu Serif"));
    fText_Interpr::Schriftdialog() = alt;
}

TEST_F(TextFenster, ANewChartGetsItsOwnCaseSections) {
    fText_Interpr* t = oeffnen();
    ASSERT_NE(t, nullptr);
    const QString key = QStringLiteral("[KON ][HARM ][ASP ][]Sonne Mars");
    t->NewText(key);
    ASSERT_TRUE(haupt(t).contains(QStringLiteral("Aszendenten")));
    // Another chart: its keys hold Pluto in Aries and no AC in Libra.
    clVector& list = daten->Export_Hotspot_List();
    // The list is a reference to the one the panel consults, so replacing its content stands for a
    // change of chart. The panel stays open and gets the same key again: a choice of case sections
    // kept from the first call would show up as the old text about the AC.
    list.clear();
    list.AddItem(0, 0, 10, 10, "i", "Pluto 1|Pluto H5", 1000, "");
    t->NewText(key);
    EXPECT_FALSE(haupt(t).contains(QStringLiteral("Aszendenten")));
    EXPECT_TRUE(haupt(t).contains(QStringLiteral("Mit Pluto im Widder.")));
}

TEST_F(TextFenster, AMissingTextFileIsReportedOnceNotPerClick) {
    // Removed before the panel opens, so no content can have been read yet. Two clicks on
    // different elements then ask for the missing file, and the count must still be one.
    ASSERT_TRUE(QFile::remove(programFolder() + "texte/RadixIntr.TXT"));
    fText_Interpr* t = oeffnen();
    ASSERT_NE(t, nullptr);
    klick(1, 5);
    klick(0, 1);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, "Datei mit Texten nicht gefunden: " + programFolder() + "texte/RadixIntr.TXT");
    EXPECT_EQ(haupt(t), QString());
}

TEST_F(TextFenster, HintBlinksTheGridUntilClosedAndCanBeSwitchedOff) {
    Config_Parameter.PSingle(Par_Assistent_aus, 0.0f);
    COMMON::Close_Trace();
    Trace_aktiv = true;
    const platform::RgbColor normal = daten->Pic_Aspekt()->surface().BackColor();
    struct Runde {
        bool ankreuzen;
        int gezeigt = 0;
        std::vector<platform::RgbColor> farben;
    };
    // The first round closes the hint without ticking the box and must leave the parameter at 0,
    // otherwise the second round would see no hint. The second round ticks it, which the last part
    // of the test relies on.
    for (const bool ankreuzen : {false, true}) {
        Runde runde{ankreuzen, 0, {}};
        // Scheduled before opening because the hint's modal loop blocks the action; the callback
        // runs inside that loop. If no hint is active it leaves at once, and the count of 0 makes
        // the test fail.
        QTimer::singleShot(0, [&] {
            auto* hinweis = qobject_cast<fAssistent*>(QApplication::activeModalWidget());
            if (!hinweis) return;
            ++runde.gezeigt;
            EXPECT_EQ(hinweis->labText()->text(),
                      QStringLiteral("Clicken Sie auf ein Planeten- oder Aspekt-Symbol im Aspektdiagramm um den "
                                     "dazugehörigen Text anzuzeigen"));
            EXPECT_TRUE(hinweis->Timer1()->isActive());
            EXPECT_EQ(hinweis->Timer1()->interval(), 400);
            // The grid is highlighted as soon as the hint shows; one tick returns it to normal and
            // the second highlights it again. The hint is thus closed in the highlighted state, so
            // the check after closing proves that the colour is restored.
            runde.farben.push_back(daten->Pic_Aspekt()->surface().BackColor());
            hinweis->Timer1_Timer();
            runde.farben.push_back(daten->Pic_Aspekt()->surface().BackColor());
            hinweis->Timer1_Timer();
            runde.farben.push_back(daten->Pic_Aspekt()->surface().BackColor());
            QTest::keyClick(hinweis, Qt::Key_Escape);  // no way out but the button
            EXPECT_TRUE(hinweis->isVisible());
            hinweis->chkNeverAgain()->setChecked(runde.ankreuzen);
            hinweis->comClose()->click();
        });
        fText_Interpr* t = oeffnen();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(runde.gezeigt, 1);
        EXPECT_EQ(runde.farben,
                  (std::vector<platform::RgbColor>{fAssistent::kHervorhebung, normal, fAssistent::kHervorhebung}));
        EXPECT_EQ(daten->Pic_Aspekt()->surface().BackColor(), normal) << "closed while highlighted";
        EXPECT_EQ(Config_Parameter.PSingle(Par_Assistent_aus), runde.ankreuzen ? 1.0f : 0.0f);
        EXPECT_EQ(haupt(t), QStringLiteral("Willkommen bei den Texten.\n"));
        t->comX()->click();
        QCoreApplication::processEvents();
    }
    Trace_aktiv = false;
    COMMON::Close_Trace();
    QFile trace(dataFolder() + "Error.trc");
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    // Two rounds with two ticks called by hand make 4 lines; the test never waits for the 400 ms
    // of the timer itself.
    EXPECT_EQ(QString::fromLatin1(trace.readAll()).count(QStringLiteral("\"Timer1\"")), 4) << "a line per tick";

    // Switched off: the next opening shows no hint.
    bool gezeigt = false;
    // Should a hint appear after all, this closes it, so the test fails instead of hanging in the
    // modal loop.
    QTimer::singleShot(0, [&] {
        if (auto* w = QApplication::activeModalWidget()) {
            gezeigt = true;
            w->findChild<QPushButton*>("comClose")->click();
        }
    });
    ASSERT_NE(oeffnen(), nullptr);
    // Without a modal loop the scheduled callback may still be pending. It writes to a local
    // variable, so it has to run before the test ends.
    QCoreApplication::processEvents();
    EXPECT_FALSE(gezeigt);
}

// Switching the hint off while the database refuses it: said, the hint closes and the texts open;
// the switch stays as stored.
TEST_F(TextFenster, ARefusedSwitchOffOfTheHintIsReportedAndTheTextsStillOpen) {
    // Stored before the triggers exist, since they refuse every later write to the table. Both
    // INSERT and UPDATE are blocked, so it does not matter which statement the storing uses.
    Config_Parameter.PSingle(Par_Assistent_aus, 0.0f);
    for (const char* art : {"INSERT", "UPDATE"})
        exec(QStringLiteral("CREATE TRIGGER sperre_%1 BEFORE %1 ON C_Common_Parameter "
                            "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                 .arg(QString::fromLatin1(art)));
    bool gezeigt = false;
    QTimer::singleShot(0, [&] {
        auto* hinweis = qobject_cast<fAssistent*>(QApplication::activeModalWidget());
        if (!hinweis) return;
        gezeigt = true;
        hinweis->chkNeverAgain()->setChecked(true);
        hinweis->comClose()->click();
    });
    messages.clear();
    ASSERT_NE(oeffnen(), nullptr);
    EXPECT_TRUE(gezeigt);
    const auto& alle = messages.messages();
    // Searched by title rather than by position, so other messages given during opening do not
    // disturb the check. The text must carry the database's own reason from the trigger.
    const auto m =
        std::find_if(alle.begin(), alle.end(), [](const auto& x) { return x.title == QStringLiteral("Morvalen"); });
    ASSERT_NE(m, alle.end());
    EXPECT_TRUE(m->text.contains(QStringLiteral("gesperrt")));
    // Unloaded first, so that the value read next is not one left in memory by the refused switch.
    Config_Parameter.Unload();
    EXPECT_EQ(Config_Parameter.PSingle(Par_Assistent_aus), 0.0f);
}

TEST_F(TextFenster, GeneralTextsWindowShowsTheDescriptionOfEachButtonAsItStands) {
    main->action("Men_Texte_allgemein")->trigger();
    fText_allgemein* w = fText_allgemein::instance();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Die Horoskopelemente"));
    EXPECT_EQ(w->TextBox()->toPlainText(),
              QStringLiteral("Klicken Sie auf die nebenstehenden Symbole um eine Beschreibung zu erhalten"));
    // Buttons count from 0 and keys from 1. Command1 holds two groups in a row: 0 to 11 are the
    // signs and 12 to 24 the planets, so button 12 gives "Planet 1" and button 24 "Planet 13". The
    // last two rows have no section in the test file and show the reader's placeholder.
    const struct {
        QPushButton* knopf;
        const char* key;
        const char* text;
    } faelle[] = {
        {w->Com_Haus(3), "Haus 4", "Das vierte Haus: <BOLD>Herkunft</BOLD>.\n"},  // tags as they stand
        {w->Command1(12), "Planet 1", "Die Sonne.\n"},
        {w->Command1(24), "Planet 13", "Der Mondknoten.\n"},
        {w->Command1(0), "Zeichen 1", "<TEXT NOT FOUND>"},
        {w->Com_Aspekt(11), "Aspekt 12", "<TEXT NOT FOUND>"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.key);
        EXPECT_EQ(fText_allgemein::Key(f.knopf), QString::fromLatin1(f.key));
        f.knopf->click();
        EXPECT_EQ(w->TextBox()->toPlainText().toStdString(), f.text);
    }
    // The sixth click, on a key already shown once, so the count of 1 covers both different and
    // repeated keys.
    w->Com_Haus(3)->click();
    EXPECT_EQ(w->Leser()->Dateilesungen(), 1) << "the file is read once";

    const char* haeuser[] = {"AC", "2", "3", "IC", "5", "6", "DC", "8", "9", "MC", "11", "12"};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(w->Com_Haus(i)->text(), QString::fromLatin1(haeuser[i]));
    EXPECT_EQ(w->Com_Aspekt(8)->text(), QStringLiteral("Q"));
    EXPECT_EQ(w->Com_Aspekt(10)->text(), QStringLiteral("N"));
    EXPECT_FALSE(w->Command1(5)->icon().isNull());
    EXPECT_FALSE(w->Com_Aspekt(0)->icon().isNull());
    EXPECT_EQ(w->findChildren<QPushButton*>().size(), 50) << "49 element buttons and OK";

    // The language is switched while the window is open; Init_Language has to relabel it in place.
    setEnglish(true);
    w->Init_Language();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("The horoscope elements"));
    w->Com_OK()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(fText_allgemein::instance(), nullptr);
}

TEST_F(TextFenster, GeneralTextsButtonsTurnYellowUnderTheMouseGroupByGroup) {
    fText_allgemein* w = fText_allgemein::Load(main->mdiArea());
    // Colours are stored with red in the lowest byte: 0x00FFFF is full red and green without blue,
    // which is yellow, and 0xFFC0FF is a light pink.
    auto farbe = [](QPushButton* k) { return k->property("farbe").toUInt(); };
    // Mouse moves as the window receives them.
    auto bewegen = [](QWidget* ueber) {
        // A move without any button pressed, delivered directly to the widget, so the result does
        // not depend on where the real pointer is.
        QMouseEvent e(QEvent::MouseMove, QPointF(3, 3), ueber->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(ueber, &e);
    };
    bewegen(w->Command1(3));
    bewegen(w->Com_Haus(2));
    EXPECT_EQ(farbe(w->Command1(3)), 0x00FFFFu) << "another group keeps its highlight";
    EXPECT_EQ(farbe(w->Com_Haus(2)), 0x00FFFFu);
    bewegen(w->Command1(20));
    EXPECT_EQ(farbe(w->Command1(3)), 0xFFFFC0u) << "signs and planets are one group";
    EXPECT_EQ(farbe(w->Command1(20)), 0x00FFFFu);
    // Moving over the bare window clears the highlight in both groups at once, whereas moving
    // within one group leaves the other alone.
    bewegen(w);
    for (QPushButton* k : {w->Command1(20), w->Com_Haus(2)})
        EXPECT_NE(farbe(k), 0x00FFFFu) << k->objectName().toStdString();
    EXPECT_EQ(farbe(w->Com_Haus(2)), 0xFFC0FFu);
}

// In English the texts menu is off; the print menu's entry stays and prints the same German texts,
// the only ones there are.
TEST_F(TextFenster, BothPrintEntriesOpenTheTextPrintWhichPrintsThePanelsHotSpots) {
    const QString ziel = tempPath(QStringLiteral("menue.txt"));
    const struct {
        bool englisch;
        const char* eintrag;
    } faelle[] = {
        {false, "Men_Texte_Interpr_Druck"}, {false, "Men_Druck_Texte_Interpr"}, {true, "Men_Druck_Texte_Interpr"}};
    for (const auto& [englisch, eintrag] : faelle) {
        SCOPED_TRACE(std::string(englisch ? "English: " : "German: ") + eintrag);
        setEnglish(englisch);
        main->Init_Language();
        EXPECT_EQ(main->action("Men_Texte")->isEnabled(), !englisch);
        // Removed before each case, so a file left by the previous entry cannot pass for the
        // output of this one.
        QFile::remove(ziel);
        ASSERT_TRUE(main->action(eintrag)->isEnabled());
        bool gesehen = false;
        // The print window is modal, so its operation is scheduled before the action is triggered.
        // Cancel after printing ends the modal loop and lets the trigger return.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<texts::fTextDruck*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            gesehen = true;
            d->findChild<QCheckBox*>(QStringLiteral("chkTextfile"))->click();
            d->findChild<QLineEdit*>(QStringLiteral("inpDateiname"))->setText(ziel);
            d->findChild<QPushButton*>(QStringLiteral("Com_Druck"))->click();
            d->findChild<QPushButton*>(QStringLiteral("Com_Cancel"))->click();
        });
        main->action(eintrag)->trigger();
        EXPECT_TRUE(gesehen);
        QFile f(ziel);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = clTextFile::Dekodieren(f.readAll());
        // The Sun's two keys print one after the other, each with its keywords, the Sun-Mars
        // aspect after them.
        EXPECT_TRUE(text.contains(
            QStringLiteral("Sonne im Krebs. \r\nGefühl \r\n\r\n\r\n\r\nSonne im zehnten Haus. \r\nBeruf ")))
            << text.toStdString();
        // If the aspect text were missing, indexOf would give -1, which is smaller than the
        // position found for the Sun, so this line also fails when the text is absent.
        EXPECT_LT(text.indexOf(QStringLiteral("Sonne im zehnten Haus")),
                  text.indexOf(QStringLiteral("Sonne und Mars")));
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(TextFenster, TextsMenuWorksInGermanOnly) {
    main->Init_Language();
    EXPECT_TRUE(main->action("Men_Texte")->isEnabled());
    EXPECT_TRUE(main->action("Men_Texte_allgemein")->isEnabled());
    EXPECT_TRUE(main->action("Men_Texte_Interpr")->isEnabled());
    setEnglish(true);
    // Changing the language alone does not touch the menu; the main window applies it in
    // Init_Language.
    main->Init_Language();
    EXPECT_FALSE(main->action("Men_Texte")->isEnabled());
}

}  // namespace
}  // namespace morvalen::testing
