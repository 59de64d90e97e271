// The main window after its load step: the menu tree and its captions in both languages and on
// the first run, the language switch across windows, the enabling of the chart commands by kind,
// the toolbar toggle, the status bar, and the language labels' places.
#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "ShellFixture.h"
#include "config/clCParameter.h"
#include "dbcore/Db.h"
#include "horoscope/clHoroskop.h"
#include "platform/widgets/CenterForm.h"
#include "shell/MenueTexte.h"
#include "shell/QtSprache.h"

using namespace morvalen;

namespace {

// A window of another subsystem with its own language operation.
class AndereSprache : public QWidget {
    Q_OBJECT
public:
    // Counts the calls, so a test can tell a window that was told once from one told twice or not
    // at all.
    int aufrufe = 0;
    // Q_INVOKABLE enters the method in the meta-object, so it can be called by its name without
    // knowing this class. That needs the Q_OBJECT macro and the moc file included at the end.
    Q_INVOKABLE void Init_Language() { ++aufrufe; }
};

class MainWindow : public morvalen::testing::ShellDataTest {
protected:
    QString caption(const char* name) { return main->action(name)->text(); }
    bool bold(const char* label) { return main->findChild<QLabel*>(label)->font().bold(); }
    // Reads the language from the database itself and not from the parameters in memory. A missing
    // row gives -1, which no test expects, so it cannot pass for a stored language.
    float storedLanguage() {
        QSqlQuery q(horos());
        EXPECT_TRUE(q.exec("SELECT Parameter_Value_N FROM C_Common_Parameter WHERE Parameter_ID = 36"));
        return q.next() ? q.value(0).toFloat() : -1;
    }
    void click(const char* label) { QTest::mouseClick(main->findChild<QLabel*>(label), Qt::LeftButton); }
    // Menu entries and toolbar buttons share this check: the name is tried as an action first and
    // as a button second, so it has to belong to one of the two.
    bool enabled(const QString& name) {
        if (QAction* a = main->action(name)) return a->isEnabled();
        return main->button(name)->isEnabled();
    }
};

TEST_F(MainWindow, MenuBarHoldsTheMenusInOrderWithTheDisabledSpacer) {
    loadWithLanguage(1);
    QStringList names;
    for (QAction* a : main->menuBar()->actions()) names << a->objectName();
    EXPECT_EQ(names, (QStringList{"Men_Datei", "Men_Horoskope", "Men_Config", "Men_Druck", "Men_Extra", "Men_Texte",
                                  "Men_Spacer", "Men_Hilfe"}));
    EXPECT_FALSE(main->action("Men_Spacer")->isEnabled());
    EXPECT_TRUE(main->action("Men_Spacer")->text().isEmpty());

    // Every entry of the caption table exists in the tree.
    for (const shell::MenueText& t : shell::Menuetexte())
        EXPECT_NE(main->action(t.name), nullptr) << t.name.toStdString();

    // The Extras menu in its designed order, hidden entries included.
    QStringList extra;
    // Separators are written as "-", so that their places in the menu are compared along with the
    // entries.
    for (QAction* a : main->findChild<QMenu*>("Men_Extra")->actions())
        extra << (a->isSeparator() ? QString("-") : a->objectName());
    EXPECT_EQ(extra,
              (QStringList{"Men_Extra_Rechnen", "Men_Notiz", "Men_Extra_OrteDB", "Men_Extra_Zeitzonen", "-",
                           "Men_Extra_Korrektur", "Men_Extra_Aspektfinder", "Men_Extra_Detail", "Men_Extra_Fullscreen",
                           "-", "Men_Extra_Halbsummen", "Men_Extra_Rhythmus", "Men_Extra_Mond", "Men_Extra_Diagram",
                           "Men_Extra_Frucht", "-", "Men_Extra_Geo", "Men_Extra_Horizont"}));
    EXPECT_FALSE(main->action("Men_Extra_Detail")->isVisible());
    EXPECT_FALSE(main->action("Men_Extra_Fullscreen")->isVisible());
    EXPECT_TRUE(main->action("Men_Toolbar")->isChecked());
}

TEST_F(MainWindow, CaptionsAndToolTipsByLanguage) {
    const struct {
        float stored;
        const char* info;
        const char* repair;
        const char* sameRadix;
        const char* transit;
        const char* tipNotes;
        bool texteEnabled;
        bool deutschBold, englischBold;
    } cases[] = {
        // Never set: the designed captions, German tips, German marked, 1 written.
        {0, "Inf&o", "Darenbank &reparieren", "&Selbes Radix", "&Transit für Zeitpunkt", "Notizblock starten", true,
         true, false},
        {1, "&Info zu Morvalen", "Datenbank &reparieren", "&Selbes Radix", "&Transite für Zeitpunkt",
         "Notizblock starten", true, true, false},
        {2, "&Info to Morvalen", "&Repair database", "&Same Radix", "&Transits for a moment", "Notes to a horoscope",
         false, false, true},
        // Any value but 2 is German.
        {3, "&Info zu Morvalen", "Datenbank &reparieren", "&Selbes Radix", "&Transite für Zeitpunkt",
         "Notizblock starten", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        loadWithLanguage(c.stored);
        EXPECT_EQ(caption("Men_Hilfe_Info"), QString::fromUtf8(c.info));
        EXPECT_EQ(caption("Men_Dat_Repair"), QString::fromUtf8(c.repair));
        EXPECT_EQ(caption("Men_Dir1_sel"), QString::fromUtf8(c.sameRadix));
        EXPECT_EQ(caption("Men_Transit"), QString::fromUtf8(c.transit));
        EXPECT_EQ(main->button("TB_Com_Notes")->toolTip(), QString::fromUtf8(c.tipNotes));
        EXPECT_EQ(main->action("Men_Texte")->isEnabled(), c.texteEnabled);
        EXPECT_EQ(bold("Lab_Lang_Deutsch"), c.deutschBold);
        EXPECT_EQ(bold("Lab_Lang_Englisch"), c.englischBold);
        // Captions that never change.
        EXPECT_EQ(caption("Men_Radix"), "&Radix");
        EXPECT_EQ(caption("Men_Extra_Fullscreen"), "&Ansicht Fullscreen");
        // The window and the connections are closed first, so that the check below reads what has
        // really reached the file.
        main.reset();
        db::closeAll();
        // Only the value 0 is replaced, by 1. A stored 3 is treated as German but stays 3 in the
        // file.
        EXPECT_FLOAT_EQ(storedLanguage(), c.stored == 0 ? 1 : c.stored);
    }
}

TEST_F(MainWindow, SecondStartAfterTheFirstShowsTheGermanCaptions) {
    horos().close();
    ASSERT_TRUE(load());
    // On the first start the designed caption is still shown, although German is already marked
    // and stored. Only the next start finds the stored 1 and takes the caption from the German
    // texts.
    EXPECT_EQ(caption("Men_Hilfe_Info"), "Inf&o");
    EXPECT_TRUE(bold("Lab_Lang_Deutsch"));
    EXPECT_FALSE(bold("Lab_Lang_Englisch"));
    main.reset();
    db::closeAll();
    ASSERT_TRUE(load());
    EXPECT_EQ(caption("Men_Hilfe_Info"), "&Info zu Morvalen");
    EXPECT_TRUE(bold("Lab_Lang_Deutsch"));
    EXPECT_FALSE(bold("Lab_Lang_Englisch"));
}

TEST_F(MainWindow, LanguageLabelsSwitchEveryVisibleWindowAndStoreTheChoice) {
    loadWithLanguage(1);
    // Three kinds of window: one shown with a language operation, one with it but never shown, and
    // below a plain one without it, which the switch has to pass over.
    AndereSprache offen, versteckt;
    QWidget ohne;
    offen.show();
    ohne.show();

    click("Lab_Lang_Englisch");
    EXPECT_EQ(Config_Parameter.PSingle(Par_Sprache), 2.0f);
    EXPECT_EQ(caption("Men_Datei"), "&File");
    EXPECT_EQ(caption("Men_Beenden"), "E&xit");
    EXPECT_FALSE(main->action("Men_Texte")->isEnabled());
    EXPECT_EQ(main->button("TB_Com_Print")->toolTip(), "Print chart");
    EXPECT_EQ(main->findChild<QComboBox*>("TB_Combo_RefHor")->toolTip(), "Show related horoscopes");
    EXPECT_EQ(main->Rh7_Titel(), "Error in calculation of Seven Year Cycle");
    EXPECT_FALSE(bold("Lab_Lang_Deutsch"));
    EXPECT_TRUE(bold("Lab_Lang_Englisch"));
    // Only the visible window has been called. The hidden one stays at 0 through the switch.
    EXPECT_EQ(offen.aufrufe, 1);
    EXPECT_EQ(versteckt.aufrufe, 0);

    click("Lab_Lang_Deutsch");
    EXPECT_EQ(Config_Parameter.PSingle(Par_Sprache), 1.0f);
    EXPECT_EQ(caption("Men_Datei"), "&Datei");
    EXPECT_TRUE(main->action("Men_Texte")->isEnabled());
    EXPECT_EQ(main->button("TB_Com_Print")->toolTip(), "Grafik drucken");
    EXPECT_EQ(main->Rh7_Meldung(),
              QString::fromUtf8("7er Rhythmus kann nur berechnet werden, wenn im Horoskop die Häuser aktiviert sind."));
    EXPECT_TRUE(bold("Lab_Lang_Deutsch"));
    EXPECT_FALSE(bold("Lab_Lang_Englisch"));
    EXPECT_EQ(offen.aufrufe, 2);

    // The language already in use: stored again, texts applied again.
    click("Lab_Lang_Deutsch");
    // Clicking the language already in use is not skipped: the count goes from 2 to 3.
    EXPECT_EQ(offen.aufrufe, 3);
    EXPECT_EQ(caption("Men_Datei"), "&Datei");
    main.reset();
    db::closeAll();
    EXPECT_FLOAT_EQ(storedLanguage(), 1);
}

// The horoscope file found damaged and held read-only (its repair was declined): the language,
// a setting that file keeps, stays as it is, and the user is told why in the words of the
// windows, with the file and the way out, not with the engine's refusal of a write, which reads
// as a matter of permissions.
TEST_F(MainWindow, ALanguageTheDamagedFileCannotKeepIsRefusedSayingWhy) {
    const struct {
        float sprache;
        const char* label;
        const char* text;
    } faelle[] = {
        {1, "Lab_Lang_Englisch",
         "Die Einstellung konnte nicht gespeichert werden: die Horoskop-Datenbank %1 ist beschädigt; bis sie "
         "repariert ist („Datei > Datenbank reparieren“), schreibt Morvalen nichts in sie."},
        {2, "Lab_Lang_Deutsch",
         "The setting could not be saved: the horoscope database %1 is damaged; until it is repaired (\"File > "
         "Repair database\"), Morvalen writes nothing to it."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.label);
        loadWithLanguage(f.sprache);
        // The path is needed for the %1 in the expected text, since the message must name the file
        // concerned.
        const QString datei = db::handle(db::DB_Horoskop).databaseName();
        // The write protection is set directly, so the file itself stays intact and the window can
        // load normally before it.
        db::Schreibschutz_wegen_Schaden(db::DB_Horoskop);
        // Anything reported while loading is dropped, so that the count of 1 below belongs to the
        // click alone.
        messages.clear();
        click(f.label);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text.toStdString(), QString::fromUtf8(f.text).arg(datei).toStdString());
        // The refusal must leave no half-made switch: the parameter in memory, the marked label
        // and the menu captions all still show the language from before the click.
        EXPECT_EQ(Config_Parameter.PSingle(Par_Sprache), f.sprache);
        EXPECT_EQ(bold("Lab_Lang_Englisch"), f.sprache == 2);
        EXPECT_EQ(caption("Men_Datei"), f.sprache == 2 ? "&File" : "&Datei");
        // The protection is lifted before the window goes, so that the next round can store its
        // own language again.
        db::Schaden_behoben(db::DB_Horoskop);
        main.reset();
        db::closeAll();
    }
}

TEST_F(MainWindow, QtsOwnButtonsFollowTheLanguage) {
    // Checked first, so that a missing translation package is reported as such and not as a wrong
    // button text further down.
    ASSERT_TRUE(QFileInfo::exists(shell::Qt_Uebersetzungsordner() + "/qtbase_de.qm"))
        << "Qt's translations are missing (qt6-translations-l10n)";
    // The box is created before any language is loaded and lives through all the switches, so its
    // buttons must change their texts while they exist and not just when they are made.
    QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    auto texte = [&box] {
        // The windows learn of the change by posted events.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        // The ampersand marking the shortcut letter is taken out, so "&Yes" compares as "Yes"
        // whether or not the style sets one.
        QStringList t;
        for (auto b : {QDialogButtonBox::Yes, QDialogButtonBox::No, QDialogButtonBox::Cancel})
            t << box.button(b)->text().remove(QLatin1Char('&'));
        return t;
    };
    const QStringList deutsch = {"Ja", "Nein", "Abbrechen"}, englisch = {"Yes", "No", "Cancel"};
    loadWithLanguage(2);
    EXPECT_EQ(texte(), englisch);
    click("Lab_Lang_Deutsch");
    EXPECT_EQ(texte(), deutsch);
    click("Lab_Lang_Englisch");
    EXPECT_EQ(texte(), englisch);
    main.reset();
    db::closeAll();
    // A fresh window loaded in German has to bring Qt's translation back without any click, after
    // English was the last language in use.
    loadWithLanguage(1);
    EXPECT_EQ(texte(), deutsch);
}

TEST_F(MainWindow, ChartCommandsFollowTheKindOfTheCurrentChart) {
    loadWithLanguage(1);
    // These commands are allowed for every kind in the table below.
    const QStringList a = {"Men_Druck_Grafik",        "TB_Com_Print",
                           "Men_Extra_Aspektfinder",  "Men_Texte_Interpr",
                           "Men_Texte_Interpr_Druck", "Men_Druck_Texte_Interpr",
                           "Men_Druck_Rh7",           "TB_Com_IntrText",
                           "Men_Extra_Detail"};
    // These are allowed for a radix and a combin only.
    const QStringList b = {"TB_Com_Geo",        "TB_Com_Mond",        "TB_Com_Diagram",     "TB_Com_RH7",
                           "TB_Com_Halbsumme",  "Men_Extra_Geo",      "Men_Extra_Mond",     "Men_Extra_Frucht",
                           "Men_Extra_Diagram", "Men_Extra_Rhythmus", "Men_Extra_Horizont", "Men_Extra_Halbsummen"};
    // This one is allowed for RAD, SOL, TRA, PRO and DIR, so a combin has the second group without
    // it and a solar has it without the second group.
    const QStringList c = {"Men_Extra_Korrektur"};
    const struct {
        const char* kind;
        bool a, b, c;
    } cases[] = {{"RAD", true, true, true},   {"COM", true, true, false},  {"SOL", true, false, true},
                 {"TRA", true, false, true},  {"PRO", true, false, true},  {"DIR", true, false, true},
                 {"KST", true, false, false}, {"SYN", true, false, false}, {"AKT", true, false, false},
                 {"HOR", true, false, false}, {"TRZ", true, false, false}, {"PUZ", true, false, false}};
    auto check = [&](bool ea, bool eb, bool ec) {
        for (const QString& n : a) EXPECT_EQ(enabled(n), ea) << n.toStdString();
        for (const QString& n : b) EXPECT_EQ(enabled(n), eb) << n.toStdString();
        for (const QString& n : c) EXPECT_EQ(enabled(n), ec) << n.toStdString();
    };
    // Every command is there, so that the kind alone decides.
    for (const QStringList* g : {&a, &b, &c})
        for (const QString& n : *g) main->Befehl(n, [] {});
    // The hidden entry "Detail Grad" can only be chosen once it is shown.
    QTest::mouseDClick(main->findChild<QLabel*>("sbrMain_Panel1"), Qt::LeftButton);
    // Radix first, so that every later kind must switch off what it does not need.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.kind);
        // The kind must be set before Druck_enabled, which works from the current chart; in the
        // other order the commands would still follow the previous kind.
        Horoskop_akt.Typ_ID(kindId(k.kind));
        main->Druck_enabled(true);
        check(k.a, k.b, k.c);
    }
    // The last kind left the first group enabled, so this call has something to switch off.
    main->Druck_enabled(false);
    check(false, false, false);
    // Commands outside the three groups are not touched.
    EXPECT_TRUE(enabled("Men_Notiz"));
    EXPECT_TRUE(main->action("Men_Texte")->isEnabled());
}

TEST_F(MainWindow, TheTextButtonGoesWithTheTextsMenuInEnglish) {
    loadWithLanguage(1);
    // An empty command is enough. Without one the button would stay disabled in each step and the
    // test could not tell the languages apart.
    main->Befehl("TB_Com_IntrText", [] {});
    Horoskop_akt.Typ_ID(kindId("RAD"));
    main->Druck_enabled(true);
    // Each step: the language label clicked (or none), then a new chart on show (or not).
    const struct {
        const char* label;
        // "an" is the state expected after the step, for the button and the texts menu alike.
        bool neuesHoroskop, an;
    } schritte[] = {{nullptr, false, true},
                    {"Lab_Lang_Englisch", false, false},
                    {nullptr, true, false},
                    {"Lab_Lang_Deutsch", false, true},
                    {nullptr, true, true}};
    // The steps build on each other and cannot be reordered. The third is the critical one: a new
    // chart in English calls Druck_enabled(true), which must not bring the button back.
    for (const auto& s : schritte) {
        SCOPED_TRACE(s.label ? s.label : "chart");
        if (s.label) click(s.label);
        if (s.neuesHoroskop) main->Druck_enabled(true);
        EXPECT_EQ(enabled("TB_Com_IntrText"), s.an);
        EXPECT_EQ(main->action("Men_Texte")->isEnabled(), s.an);
    }
    // Without a chart it stays off in either language.
    main->Druck_enabled(false);
    EXPECT_FALSE(enabled("TB_Com_IntrText"));
}

TEST_F(MainWindow, CommandsWaitingForTheirWindowsAreDisabledUntilConnected) {
    loadWithLanguage(1);
    // None of these has been given a command through Befehl, and that alone keeps them disabled.
    for (const char* n :
         {"Men_Radix_neu", "Men_Conf_Aspekte", "Men_Seriendruck", "Men_Datei_Backup", "TB_Com_Radix_neu"})
        EXPECT_FALSE(enabled(n)) << n;
    for (const char* n : {"Dat_Druckerein", "Men_Beenden", "Men_Toolbar", "Men_Notiz", "Men_Extra_Zeitzonen",
                          "Men_Help_Contents", "Men_Hilfe_Info", "TB_Com_Notes"})
        EXPECT_TRUE(enabled(n)) << n;
    int runs = 0;
    main->Befehl("TB_Com_Radix_neu", [&] { ++runs; });
    main->Befehl("Men_Extra_Geo", [&] { ++runs; });
    EXPECT_TRUE(enabled("TB_Com_Radix_neu"));
    EXPECT_FALSE(enabled("Men_Extra_Geo"));  // still follows the chart on show
    main->button("TB_Com_Radix_neu")->click();
    // One run, from the button: connecting a command does not run it, and the Geo entry was never
    // triggered.
    EXPECT_EQ(runs, 1);
}

TEST_F(MainWindow, ChartCommandsWithoutTheirCommandStayDisabledWhateverTheChart) {
    loadWithLanguage(1);
    // A hidden action counts as disabled in Qt, so "Men_Extra_Detail" is revealed first; otherwise
    // its check below would pass for the wrong reason.
    QTest::mouseDClick(main->findChild<QLabel*>("sbrMain_Panel1"), Qt::LeftButton);
    Horoskop_akt.Typ_ID(kindId("RAD"));
    // A radix allows every chart command, but none of them is connected yet.
    main->Druck_enabled(true);
    const QStringList alle = {"Men_Druck_Grafik", "TB_Com_Print",       "Men_Texte_Interpr",  "TB_Com_IntrText",
                              "Men_Extra_Detail", "Men_Extra_Geo",      "TB_Com_Geo",         "Men_Extra_Mond",
                              "TB_Com_RH7",       "Men_Extra_Horizont", "Men_Extra_Korrektur"};
    // Two conditions must both hold for a chart command, a kind that allows it and a connected
    // command. Here only the first is met.
    for (const QString& n : alle) EXPECT_FALSE(enabled(n)) << n.toStdString();

    // A command connected while the radix is shown is enabled at once; its toolbar twin, still
    // without one, is not.
    int runs = 0;
    main->Befehl("Men_Extra_Geo", [&] { ++runs; });
    EXPECT_TRUE(enabled("Men_Extra_Geo"));
    EXPECT_FALSE(enabled("TB_Com_Geo"));
    main->action("Men_Extra_Geo")->trigger();
    EXPECT_EQ(runs, 1);
    // The kind still decides on top: a composite does not allow Geo.
    Horoskop_akt.Typ_ID(kindId("KST"));
    main->Druck_enabled(true);
    EXPECT_FALSE(enabled("Men_Extra_Geo"));
    // Connected while no chart is shown: waits for the chart.
    main->Druck_enabled(false);
    // The command is remembered although nothing changes yet; the next Druck_enabled(true) enables
    // the entry without a second Befehl.
    main->Befehl("Men_Druck_Grafik", [] {});
    EXPECT_FALSE(enabled("Men_Druck_Grafik"));
    main->Druck_enabled(true);
    EXPECT_TRUE(enabled("Men_Druck_Grafik"));
    EXPECT_FALSE(enabled("TB_Com_Print"));
}

TEST_F(MainWindow, ToolbarToggleHidesAndRestoresWithTheListHeightPlusMargin) {
    loadWithLanguage(1);
    // isVisible is true only if the parent windows are shown as well, so without this the toolbar
    // would count as invisible in both states.
    main->show();
    QAction* toggle = main->action("Men_Toolbar");
    toggle->trigger();
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(main->toolbar()->isVisible());
    EXPECT_EQ(main->toolbar()->height(), 0);
    toggle->trigger();
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(main->toolbar()->isVisible());
    const double tpp = MVMOD2::Twips_per_Pixel(main->screen());
    // The margin is 160 twips, a twip being 1/1440 inch. At 96 dpi a pixel has 15 twips, so 160 /
    // 15 = 10.67 is rounded to 11 pixels above the height of the list.
    EXPECT_EQ(main->toolbar()->height(), main->findChild<QComboBox*>("TB_Combo_History")->height() + qRound(160 / tpp));
}

TEST_F(MainWindow, DoubleClickOnTheStatusBarRevealsTheHiddenExtras) {
    loadWithLanguage(1);
    main->show();
    // The second round shows that the double click only reveals: it does not hide the entries
    // again.
    for (int round = 0; round < 2; ++round) {
        QTest::mouseDClick(main->findChild<QLabel*>("sbrMain_Panel1"), Qt::LeftButton);
        EXPECT_TRUE(main->action("Men_Extra_Detail")->isVisible());
        // Shown but still disabled, since it has neither a command nor a chart to work on.
        EXPECT_FALSE(main->action("Men_Extra_Detail")->isEnabled());
        EXPECT_TRUE(main->action("Men_Extra_Fullscreen")->isVisible());
        EXPECT_TRUE(main->action("Men_Extra_Halbsummen")->isVisible());
    }
}

TEST_F(MainWindow, StatusTextIsSetAndCleared) {
    loadWithLanguage(1);
    main->Write_Infotext("Berechne ...");
    EXPECT_EQ(main->Infotext(), "Berechne ...");
    EXPECT_EQ(main->findChild<QLabel*>("sbrMain_Panel1")->text(), "Berechne ...");
    // An empty text is how the status line is cleared.
    main->Write_Infotext("");
    EXPECT_TRUE(main->Infotext().isEmpty());
}

TEST_F(MainWindow, LanguageLabelsStayAtTheirDesignedPlacesOrMoveToTheRightEdge) {
    loadWithLanguage(1);
    auto* de = main->findChild<QLabel*>("Lab_Lang_Deutsch");
    auto* en = main->findChild<QLabel*>("Lab_Lang_Englisch");
    const double tpp = MVMOD2::Twips_per_Pixel(main->screen());
    // With 15 twips per pixel this is 14160 / 15 = 944 pixels.
    const int designEn = qRound(14160 / tpp);
    // The width 600 is less than the designed place needs, and the labels stay where they were
    // designed instead of moving left with the edge.
    main->Place_Language_Labels(600);
    EXPECT_EQ(en->x(), designEn);
    EXPECT_EQ(de->x(), qRound(designEn - 1.1 * de->width()));
    main->Place_Language_Labels(1600);
    // Each label keeps a gap of a tenth of its own width. If the English one is 50 pixels wide it
    // starts at 1600 - 55 = 1545, and a German one of 60 pixels then starts at 1545 - 66 = 1479.
    EXPECT_EQ(en->x(), qRound(1600 - 1.1 * en->width()));
    EXPECT_EQ(de->x(), qRound(en->x() - 1.1 * de->width()));
    EXPECT_LT(de->x(), en->x());
}

// A window narrower than the toolbar's controls (640 pixels): each control stands whole, or the
// overflow button at the toolbar's right edge offers it in its menu; the language is switched
// there. Wide enough, every control stands and the button is gone.
TEST_F(MainWindow, InANarrowWindowTheOverflowButtonOffersWhatTheToolbarCannotShow) {
    loadWithLanguage(1);
    main->show();
    main->resize(640, 480);
    // Lets the event loop deliver the resize, so that the toolbar has been laid out before it is
    // measured.
    QTest::qWait(20);
    QWidget* leiste = main->toolbar();
    auto* mehr = leiste->findChild<QToolButton*>("TB_Ueberlauf");
    ASSERT_NE(mehr, nullptr);
    ASSERT_FALSE(mehr->isHidden());
    // QRect::right() is x + width - 1, so the last pixel column inside the toolbar is its width
    // less one.
    EXPECT_LE(mehr->geometry().right(), leiste->width() - 1);
    // The signal is sent by hand so that the menu can bring its entries up to date without being
    // opened on the screen.
    emit mehr->menu()->aboutToShow();
    QStringList angeboten;
    for (QAction* a : mehr->menu()->actions())
        if (!a->isSeparator()) angeboten << a->text();
    int versteckt = 0;
    // Direct children only: the inner parts of the combo boxes are widgets too, but they are not
    // controls of the toolbar.
    for (QWidget* w : leiste->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w == mehr || !(qobject_cast<QToolButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QLabel*>(w)))
            continue;
        SCOPED_TRACE(w->objectName().toStdString());
        // A control still standing must end left of the overflow button. isHidden asks for the
        // control's own state, whatever its parents show.
        if (!w->isHidden()) {
            EXPECT_LT(w->geometry().right(), mehr->x());
            continue;
        }
        ++versteckt;
        // A label is offered under its text, a button or list under its tool tip, so a control
        // without one could not be recognised in the menu.
        const QString als = qobject_cast<QLabel*>(w) ? static_cast<QLabel*>(w)->text() : w->toolTip();
        EXPECT_TRUE(angeboten.contains(als)) << als.toStdString();
    }
    EXPECT_GE(versteckt, 3);  // the related list and both language labels at least

    QAction* englisch = nullptr;
    for (QAction* a : mehr->menu()->actions())
        if (a->text() == "English") englisch = a;
    ASSERT_NE(englisch, nullptr);
    // The menu entry must do the same as a click on the label: store the 2 and put the new
    // captions in place at once.
    englisch->trigger();
    EXPECT_EQ(Config_Parameter.PSingle(Par_Sprache), 2.0f);
    EXPECT_EQ(caption("Men_Datei"), "&File");

    // Widening the same window shows that controls hidden before come back, and not just that a
    // wide window starts out complete.
    main->resize(1100, 700);
    QTest::qWait(20);
    EXPECT_TRUE(mehr->isHidden());
    for (QWidget* w : leiste->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != mehr) {
            EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
        }
}

}  // namespace

#include "test_mainwindow.moc"
