// The aspect finder beside the ephemeris: the orbs of the kind searched, every crossing of fast
// points found once and only inside the searched days, passes near a station, directed points
// that reach an aspect slowly or never, the direction of a period chart, the local date of a
// result, the result grid, and the click that shows a result's moment as a temporary chart.
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <map>

#include "AnalyseFixture.h"
#include "Zufallsgeburten.h"
#include "analysis/AspektSuche.h"
#include "analysis/fAspektFinder.h"
#include "astro/MVMOD1.h"
#include "config/DateTime.h"
#include "entry/Datein_Transite.h"
#include "horoscope/DerivedMath.h"

using namespace morvalen;
using namespace morvalen::analysis;
using namespace morvalen::testing;

namespace {

class AspektFinder : public AnalyseTest {
protected:
    void TearDown() override {
        fAspektFinder::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AnalyseTest::TearDown();
    }
    static double tag(int t, int m, int j, double stunde) { return MVMOD1::MJD(t, m, j, stunde) + 0.5; }
};

TEST_F(AspektFinder, TheOrbsAreThoseOfTheKindSearchedWhereverTheKindCursorStood) {
    gespeichertesRadix();
    const int N = Config_Aspekte.Anzahl();
    const long konj = Config_Aspekte.Find_kurz(QStringLiteral("KON"));
    ASSERT_GT(konj, 0);
    Config_Horoskopart.Find_ID(Art::RAD);
    const float soll = (Config_Horoskopart.Planet_Orbis(Punkt::SON) + Config_Horoskopart.Planet_Orbis(Punkt::MON)) / 2 *
                       Config_Horoskopart.Aspekt_Orbis(konj) / 100;
    // A kind with other orbs under the cursor, as another window may have left it.
    Config_Horoskopart.Find_ID(Art::TRA);
    const float fremd = (Config_Horoskopart.Planet_Orbis(Punkt::SON) + Config_Horoskopart.Planet_Orbis(Punkt::MON)) /
                        2 * Config_Horoskopart.Aspekt_Orbis(konj) / 100;
    ASSERT_NE(soll, fremd) << "the shipped kinds must differ for this test";
    const Suchrahmen r = Init_Suche();
    EXPECT_EQ(r.aspekte, N);
    EXPECT_FLOAT_EQ(r.Orb(Punkt::SON, Punkt::MON, static_cast<int>(konj)), soll);
    EXPECT_EQ(Config_Horoskopart.id(), Art::RAD);
}

TEST_F(AspektFinder, ADirectedDistanceListsOnlyTheMomentItReachesInsideTheDays) {
    const long radix = gespeichertesRadix();
    geburt(DIR, QStringLiteral("Direktion"));
    Horoskop_akt.Add_Referenz(radix, true);
    // A single-date direction runs in the direction of its own place text.
    Horoskop_akt.Ort(QStringLiteral("progressiv"));
    const Suchrahmen basis = Init_Suche();
    ASSERT_EQ(basis.modus, Modus::Direktion);
    const int konj = Config_Aspekte.Find_kurz(QStringLiteral("KON"));
    const double start = tag(1, 1, 2024, 0), ende = tag(31, 12, 2024, 0);
    const double sonne = Calculate_Planet(basis, Punkt::SON, start).Laenge;
    // Half a degree apart the pair stands within orb: being there lists nothing by itself.
    ASSERT_GT(basis.Orb(Punkt::SON, Punkt::MON, konj), 0.5);
    // The directed points move about a degree a year, all by the same arc.
    const struct {
        const char* fall;
        bool beideGerichtet;  // point 2 directed as well: the distance never changes
        double vorsprung;     // point 2 ahead of the directed Sun at the start (degrees)
        size_t anzahl;
    } faelle[] = {
        {"reached about four months in", false, 0.3, 1},
        {"reached some fifteen years after the days", false, 15, 0},
        {"two directed points half a degree apart", true, 0.5, 0},
    };
    for (const auto& f : faelle) {
        Suchrahmen r = basis;
        Suchauftrag a;
        a.punkt1 = Punkt::SON;
        a.punkt2 = Punkt::MON;
        a.sel = Aspektauswahl(konj, r.aspekte);
        a.start = start;
        a.ende = ende;
        a.L2fix = std::fmod(sonne + f.vorsprung, 360.0);
        if (f.beideGerichtet) {
            r.radix = true;
            r.radixLaenge[Punkt::MON] = std::fmod(r.radixLaenge[Punkt::SON] + f.vorsprung, 360.0);
        }
        const auto ist = Suche(r, a);
        ASSERT_EQ(ist.size(), f.anzahl) << f.fall;
        for (const Treffer& t : ist) {
            EXPECT_GT(t.tag, start + 60) << f.fall;
            EXPECT_LT(t.tag, start + 200) << f.fall;
            EXPECT_NEAR(horoscope::Winkel_180(Calculate_Planet(r, Punkt::SON, t.tag).Laenge - a.L2fix), 0, 1e-6)
                << f.fall;
        }
    }
}

TEST_F(AspektFinder, LocalDateAndTimeOfAResult) {
    const struct {
        double stundeUT;
        double zone;
        int sommer;
        int tag, stunde, minute, sekunde;
    } faelle[] = {
        {23.5, 1, 0, 2, 0, 30, 0},                            // across midnight into the next day
        {11.5, 12, 1, 2, 0, 30, 0},                           // zone + summer time 13 hours
        {10 + 15 / 60.0 + 59.9 / 3600, 0, 0, 1, 10, 15, 59},  // seconds cut, not rounded
        {0.5, -1, 0, 31, 23, 30, 0},                          // into the day before
    };
    for (const auto& f : faelle) {
        const auto k = Lokale_Zeit(tag(1, 6, 2024, f.stundeUT), f.zone, f.sommer);
        EXPECT_EQ(k.Tag, f.tag) << f.stundeUT;
        EXPECT_EQ(k.Stunde, f.stunde) << f.stundeUT;
        EXPECT_EQ(k.Minute, f.minute) << f.stundeUT;
        EXPECT_EQ(k.Sekunde, f.sekunde) << f.stundeUT;
    }
}

TEST_F(AspektFinder, MainAspectGroupsPassOverMissingCodes) {
    gespeichertesRadix();
    const int N = Config_Aspekte.Anzahl();
    const int opp = Config_Aspekte.Find_kurz(QStringLiteral("OPP"));
    const int haq = Config_Aspekte.Find_kurz(QStringLiteral("HAQ"));
    ASSERT_GT(opp, 0);
    auto zahl = [](const std::vector<bool>& v) { return std::count(v.begin(), v.end(), true); };
    EXPECT_EQ(zahl(Aspektauswahl(0, N)), N);
    EXPECT_EQ(zahl(Aspektauswahl(-1, N)), 5);
    EXPECT_EQ(zahl(Aspektauswahl(opp, N)), 1);
    if (haq > 0) {
        EXPECT_TRUE(Aspektauswahl(-2, N)[static_cast<size_t>(haq)]);
    }
    // Without its opposition the catalogue still gives the other four.
    exec(QStringLiteral("UPDATE C_Aspekte SET Name_kurz = 'XXX' WHERE ID = %1").arg(opp));
    Config_Aspekte.Invalidate();
    EXPECT_EQ(zahl(Aspektauswahl(-1, N)), 4);
}

TEST_F(AspektFinder, TheGridHoldsOneRowPerResultAndAClickShowsATemporaryChart) {
    const long radix = gespeichertesRadix();
    Horoskop_akt.Load_Horoskop(radix);
    ASSERT_EQ(Horoskop_akt.id(), radix);
    fAspektFinder* w = fAspektFinder::Show(nullptr);
    ASSERT_TRUE(w);
    QTableWidget* grid = w->Grid_Aspekte();
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Datum"));
    EXPECT_EQ(w->Label1(0)->text(), QStringLiteral("Radix Planet"));
    EXPECT_FALSE(w->com_Cancel()->isEnabled());

    // Sun to Saturn over 2024.
    w->Combo_Planet1()->setCurrentIndex(w->Combo_Planet1()->findData(QVariant::fromValue<qint64>(Punkt::SON)));
    w->Combo_Planet2()->setCurrentIndex(w->Combo_Planet2()->findData(QVariant::fromValue<qint64>(Punkt::SAT)));
    w->Inp_DatStart()->setText(QStringLiteral("1.1.2024"));
    w->Inp_DatEnde()->setText(QStringLiteral("31.12.2024"));
    // A click on the empty row before any result does nothing.
    w->Grid_Aspekte_Click(1);
    EXPECT_EQ(Horoskop_akt.id(), radix);
    w->Com_Suche()->click();
    const auto& e = w->Ergebnisse();
    ASSERT_GE(e.size(), 8u);
    EXPECT_EQ(grid->rowCount(), static_cast<int>(e.size()) + 1);
    EXPECT_FALSE(w->com_Cancel()->isEnabled());
    for (size_t k = 1; k < e.size(); ++k) EXPECT_GT(e[k].tag, e[k - 1].tag - 3) << "scan order";

    // Result 3: the current chart moves to its local moment, as a new temporary chart.
    const auto ort = Lokale_Zeit(e[2].tag, Horoskop_akt.Zeitzone(), Horoskop_akt.Sommerzeit());
    w->Grid_Aspekte_Click(3);
    EXPECT_EQ(Horoskop_akt.id(), 0);
    EXPECT_EQ(Horoskop_akt.Ordner_ID(), 9999);
    EXPECT_EQ(Horoskop_akt.Jahr(), ort.Jahr);
    EXPECT_EQ(Horoskop_akt.Monat(), ort.Monat);
    EXPECT_EQ(Horoskop_akt.Tag(), ort.Tag);
    EXPECT_EQ(Horoskop_akt.zeit(), QTime(ort.Stunde, ort.Minute, ort.Sekunde));
    // Recomputed for that moment: its Sun and Saturn stand in the aspect.
    const double winkel = w->Rahmen().winkel[static_cast<size_t>(e[2].aspekt)];
    EXPECT_LT(Abweichung(Horoskop_akt.Planet_Laenge(Punkt::SON), Horoskop_akt.Planet_Laenge(Punkt::SAT), winkel), 0.01);
    // The stored radix keeps its birth data.
    QSqlQuery q(db::handle(db::DB_Horoskop));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Tag, Monat, Jahr FROM Person WHERE id = %1").arg(radix)));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 17);
    EXPECT_EQ(q.value(1).toInt(), 5);
    EXPECT_EQ(q.value(2).toInt(), 1990);
    // Rows beyond the results and the header do nothing.
    const int jahr = Horoskop_akt.Jahr(), tagakt = Horoskop_akt.Tag();
    w->Grid_Aspekte_Click(0);
    w->Grid_Aspekte_Click(static_cast<int>(e.size()) + 1);
    EXPECT_EQ(Horoskop_akt.Jahr(), jahr);
    EXPECT_EQ(Horoskop_akt.Tag(), tagakt);
}

// A long search shows how far it has come: left of "Abbrechen" a bar whose share of the searched
// days and whose text, the date the scan has reached, go forward while the search runs; it is gone
// once the search has ended. Every point against the Sun over two centuries (a minute's search
// before the grid was drawn at a pace), cancelled after the bar has moved a few times.
TEST_F(AspektFinder, ALongSearchShowsTheDateItHasReached) {
    gespeichertesRadix();
    fAspektFinder* w = fAspektFinder::Show(nullptr);
    ASSERT_TRUE(w);
    auto* balken = w->findChild<QProgressBar*>(QStringLiteral("Suchfortschritt"));
    ASSERT_NE(balken, nullptr) << "the finder has no progress bar";
    EXPECT_FALSE(balken->isVisible()) << "a bar while nothing is searched";
    for (const QWidget* knopf : {static_cast<QWidget*>(w->com_Cancel()), static_cast<QWidget*>(w->Com_end())}) {
        const QRect b(balken->mapTo(w, QPoint(0, 0)), balken->size());
        const QRect k(knopf->mapTo(w, QPoint(0, 0)), knopf->size());
        EXPECT_FALSE(b.intersects(k)) << knopf->objectName().toStdString() << " covered";
    }
    w->Inp_DatStart()->setText(QStringLiteral("1.1.1900"));
    w->Inp_DatEnde()->setText(QStringLiteral("31.12.2100"));
    const double von = tag(1, 1, 1900, 0), bis = tag(31, 12, 2100, 0) + 1;

    // What the user sees of the bar each time the search lets the window be drawn, as it changes.
    struct Blick {
        bool sichtbar;
        int wert;
        QString text;
    };
    std::vector<Blick> gesehen;
    QTimer blick;
    QObject::connect(&blick, &QTimer::timeout, [&] {
        if (!w->Sucht() || gesehen.size() >= 5) return;
        const Blick b{balken->isVisible(), balken->value(), balken->text()};
        if (!gesehen.empty() && gesehen.back().wert == b.wert && gesehen.back().text == b.text) return;
        gesehen.push_back(b);
        if (gesehen.size() == 5) w->com_Cancel()->click();
    });
    blick.start(0);
    w->Com_Suche()->click();
    blick.stop();
    ASSERT_EQ(gesehen.size(), 5u) << "the bar did not move while the search ran";
    double erster = 0, vorher = 0;
    for (const Blick& b : gesehen) {
        SCOPED_TRACE(b.text.toStdString());
        EXPECT_TRUE(b.sichtbar);
        QString text = b.text;
        int j = 0, m = 0, t = 0;
        ASSERT_TRUE(DateTime::Check_Datumstring(text, j, m, t)) << "not a date";
        const double d = tag(t, m, j, 0);
        EXPECT_GE(d, von);
        EXPECT_LT(d, bis);
        EXPECT_GE(d, vorher) << "the date went back";
        // The share of the searched days that lie before that date, in thousandths.
        EXPECT_NEAR(b.wert, (d - von) / (bis - von) * balken->maximum(), 1.0);
        if (erster == 0) erster = d;
        vorher = d;
    }
    EXPECT_GT(vorher, erster) << "the date did not advance";
    EXPECT_FALSE(w->Sucht());
    EXPECT_FALSE(balken->isVisible()) << "the bar stays after the search";
    EXPECT_FALSE(w->Ergebnisse().empty());
}

// Each time the search lets the window be drawn, the grid is drawn once: rows laid out only after
// the grid was drawn drew it a second time at once, in about half of the showings. The paints are
// counted per showing as the search reports each one, not between changes of the bar, which a
// busy machine makes fewer than the showings.
TEST_F(AspektFinder, TheGridIsDrawnOnceEachTimeALongSearchShowsIt) {
    gespeichertesRadix();
    fAspektFinder* w = fAspektFinder::Show(nullptr);
    ASSERT_TRUE(w);
    w->Inp_DatStart()->setText(QStringLiteral("1.1.1900"));
    w->Inp_DatEnde()->setText(QStringLiteral("31.12.2100"));
    struct Malzaehler : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++n;
            return false;
        }
    } gemalt;
    w->Grid_Aspekte()->viewport()->installEventFilter(&gemalt);
    // The grid's drawings in each showing, and whether rows came since the one before.
    std::vector<int> jeAnzeige;
    int bisher = 0;
    size_t zeilen = 0, mitNeuenZeilen = 0;
    QObject::connect(w, &fAspektFinder::Gezeigt, w, [&] {
        jeAnzeige.push_back(gemalt.n - bisher);
        bisher = gemalt.n;
        if (w->Ergebnisse().size() > zeilen) ++mitNeuenZeilen;
        zeilen = w->Ergebnisse().size();
        if (jeAnzeige.size() == 60) w->com_Cancel()->click();
    });
    bisher = gemalt.n;
    w->Com_Suche()->click();
    ASSERT_EQ(jeAnzeige.size(), 60u) << "the search ended before it was cancelled";
    ASSERT_GT(mitNeuenZeilen, 20u) << "too few showings had new rows to lay out";
    std::map<int, int> verteilung;  // drawings in a showing -> showings
    for (int n : jeAnzeige) ++verteilung[n];
    EXPECT_EQ(verteilung, (std::map<int, int>{{1, 60}}));
}

TEST_F(AspektFinder, InvalidDatesOrAnEmptyRangeScanNothing) {
    gespeichertesRadix();
    fAspektFinder* w = fAspektFinder::Show(nullptr);
    const struct {
        const char* start;
        const char* ende;
    } faelle[] = {{"31.2.2024", "1.3.2024"}, {"1.1.2024", "kein Datum"}, {"1.3.2024", "1.1.2024"}};
    for (const auto& f : faelle) {
        w->Inp_DatStart()->setText(QString::fromLatin1(f.start));
        w->Inp_DatEnde()->setText(QString::fromLatin1(f.ende));
        w->Com_Suche()->click();
        EXPECT_TRUE(w->Ergebnisse().empty()) << f.start;
        EXPECT_EQ(w->Grid_Aspekte()->rowCount(), 2) << f.start;
        EXPECT_FALSE(w->com_Cancel()->isEnabled());
    }
    EXPECT_TRUE(messages.messages().empty());
}

// A point the radix does not have forms no aspects, and the finder names it in the user's
// language instead of searching: Luzifer (off in every shipped kind) was read as 0 degrees, so that
// the transiting Sun stood "conjunct" it at the equinox, and the AC of a radix without houses as 0,
// or in a direction as the arc itself. On a radix chart, the radix itself, the same: it searched in
// vain and listed nothing without a word.
TEST_F(AspektFinder, APointTheRadixLacksGivesNoAspectsAndTheFinderNamesIt) {
    const struct {
        const char* fall;
        long art;
        long haeuser;
        int p1, p2;
        const char* von;
        const char* bis;
        bool englisch;
        int fehlt;
        bool luziferAn = false;  // the radix kind shows Luzifer (without its file)
        // A radix at these coordinates (north positive, east positive) instead of Wien: beyond the
        // polar circles, where the house system names its cusps and has none.
        double breite = 0, ostLaenge = 0;
    } faelle[] = {
        {"moving Sun to Luzifer of a radix showing it without its file", Art::RAD, System::PLA, Punkt::SON, Punkt::LUZ,
         "1.1.2025", "31.12.2025", false, Punkt::LUZ, true},
        {"every moving point to Luzifer of a radix", Art::RAD, System::PLA, 0, Punkt::LUZ, "1.1.2025", "31.12.2025",
         true, Punkt::LUZ},
        {"moving Sun to the AC of a radix without houses", Art::RAD, 0, Punkt::SON, Punkt::AC, "1.1.2025", "31.12.2025",
         false, Punkt::AC},
        {"moving Moon to the MC of a radix without houses", Art::RAD, 0, Punkt::MON, Punkt::MC, "1.1.2025", "31.1.2025",
         true, Punkt::MC},
        {"transiting Sun to Luzifer", TRA, System::PLA, Punkt::SON, Punkt::LUZ, "1.1.2025", "31.12.2025", false,
         Punkt::LUZ},
        {"every transiting point to Luzifer", TRA, System::PLA, 0, Punkt::LUZ, "1.1.2025", "31.12.2025", true,
         Punkt::LUZ},
        {"transiting Sun to the AC of a radix without houses", TRA, 0, Punkt::SON, Punkt::AC, "1.1.2025", "31.12.2025",
         false, Punkt::AC},
        {"the moving AC of a radix without houses to the Sun", Art::RAD, 0, Punkt::AC, Punkt::SON, "1.1.2025",
         "31.12.2025", true, Punkt::AC},
        {"the transiting MC of a radix without houses to the Moon", TRA, 0, Punkt::MC, Punkt::MON, "1.1.2025",
         "31.1.2025", false, Punkt::MC},
        {"directed AC of a radix without houses to the Sun", DIR, 0, Punkt::AC, Punkt::SON, "1.1.1990", "31.12.2089",
         true, Punkt::AC},
        {"directed Sun to Luzifer", DIR, System::PLA, Punkt::SON, Punkt::LUZ, "1.1.1990", "31.12.2089", false,
         Punkt::LUZ},
        {"the moving AC of a Placidus radix at 70 N to the Sun", Art::RAD, System::PLA, Punkt::AC, Punkt::SON,
         "1.1.2025", "31.12.2025", false, Punkt::AC, false, 70.0, 18.95},
        {"the moving MC of a Placidus radix at 70 N to the Sun", Art::RAD, System::PLA, Punkt::MC, Punkt::SON,
         "1.1.2025", "31.12.2025", true, Punkt::MC, false, 70.0, 18.95},
        {"the moving AC of a Koch radix at 72 N to the Moon", Art::RAD, System::KOC, Punkt::AC, Punkt::MON, "1.1.2025",
         "31.3.2025", false, Punkt::AC, false, 72.5, 25.0},
        {"the moving MC of a Placidus radix at 70 S to the Sun", Art::RAD, System::PLA, Punkt::MC, Punkt::SON,
         "1.1.2025", "31.12.2025", false, Punkt::MC, false, -70.0, 34.4},
        {"the transiting AC of a Koch radix at 78 S to the Sun", TRA, System::KOC, Punkt::AC, Punkt::SON, "1.1.2025",
         "31.12.2025", true, Punkt::AC, false, -78.0, -100.98},
        {"the transiting MC of a Placidus radix at 70 N to the Moon", TRA, System::PLA, Punkt::MC, Punkt::MON,
         "1.1.2025", "31.1.2025", false, Punkt::MC, false, 70.0, 18.95},
        {"the progressed AC of a Placidus radix at 70 N to the Sun", Art::PRO, System::PLA, Punkt::AC, Punkt::SON,
         "1.1.1990", "31.12.2089", false, Punkt::AC, false, 70.0, 18.95},
        {"the progressed MC of a Koch radix at 69 S to the Sun", Art::PRO, System::KOC, Punkt::MC, Punkt::SON,
         "1.1.1990", "31.12.2089", true, Punkt::MC, false, -69.0, 140.0},
    };
    for (const auto& f : faelle) {
        Config_Horoskopart.Find_ID(Art::RAD);
        Config_Horoskopart.Planet_aktiv(Punkt::LUZ, f.luziferAn);
        geburt(Art::RAD, QStringLiteral("Anna"));
        Horoskop_akt.Haeusersystem_ID(f.haeuser);
        if (f.breite != 0) {
            // 12 December 1988, 10:00 at a place typed in with its coordinates (zone +1).
            Zufallsgeburt polar;
            polar.breite = f.breite;
            polar.laenge = -f.ostLaenge;
            polar.zeitzone = 1;
            ASSERT_GT(ortFuer(polar), 0) << f.fall;
            Horoskop_akt.Ort_ID(polar.ortID);
            Horoskop_akt.Ort(polar.ort);
            Horoskop_akt.Land(polar.land);
            Horoskop_akt.Tag(12);
            Horoskop_akt.Monat(12);
            Horoskop_akt.Jahr(1988);
            Horoskop_akt.zeit(QTime(10, 0));
            Horoskop_akt.Sommerzeit(0);
        }
        Horoskop_akt.Rechne_Horoskop(true);
        const long radix = Horoskop_akt.id();
        ASSERT_GT(radix, 0) << f.fall;
        // The chart keeps the house system it names, and has no cusps at that latitude.
        ASSERT_EQ(Horoskop_akt.Haeusersystem_ID(), f.haeuser) << f.fall;
        // Without a house system the radix keeps the axes of the chart computed before it.
        ASSERT_FALSE(Horoskop_akt.Hat_Punkt(f.fehlt)) << f.fall;
        if (f.art != Art::RAD) {
            geburt(f.art, QString::fromLatin1(f.fall));
            Horoskop_akt.Add_Referenz(radix, true);
            Horoskop_akt.Ort(QStringLiteral("progressiv"));
        }
        Config_Parameter.PSingle(Par_Sprache, f.englisch ? 2.0f : 1.0f);
        messages.clear();

        fAspektFinder* w = fAspektFinder::Show(nullptr);
        ASSERT_TRUE(w);
        w->Combo_Planet1()->setCurrentIndex(w->Combo_Planet1()->findData(QVariant::fromValue<qint64>(f.p1)));
        w->Combo_Planet2()->setCurrentIndex(w->Combo_Planet2()->findData(QVariant::fromValue<qint64>(f.p2)));
        w->Inp_DatStart()->setText(QString::fromLatin1(f.von));
        w->Inp_DatEnde()->setText(QString::fromLatin1(f.bis));
        w->Com_Suche()->click();
        EXPECT_TRUE(w->Ergebnisse().empty()) << f.fall << ": " << w->Ergebnisse().size() << " results";
        EXPECT_EQ(w->Grid_Aspekte()->rowCount(), 2) << f.fall;
        EXPECT_FALSE(w->com_Cancel()->isEnabled()) << f.fall;
        ASSERT_TRUE(Config_Planeten.Find_Zeichen(f.fehlt));
        const QString name = Config_Planeten.Name();
        ASSERT_EQ(messages.count(), 1) << f.fall;
        EXPECT_TRUE(messages.last().text.contains(name)) << f.fall << ": " << messages.last().text.toStdString();
        EXPECT_TRUE(
            messages.last().text.startsWith(f.englisch ? QStringLiteral("The radix") : QStringLiteral("Das Radix")))
            << f.fall;
        EXPECT_EQ(messages.last().title,
                  f.englisch ? QStringLiteral("Find aspects") : QStringLiteral("Aspekte finden"));
        fAspektFinder::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The example of the user who found nothing: a radix born 15 March 1980, 14:30 in Berlin with
// Placidus houses, the Moon conjunct its AC over 2027: the AC moves at the birth's hour of each
// day, about a degree a day, and the Moon meets it about once a month, 12 times that year (the
// radix AC of a transit, which stands still, 13 times). As point 1 the MC moves the same way.
TEST_F(AspektFinder, ARadixChartFindsItsOwnMovingAngles) {
    clHoroskop& h = Horoskop_akt;
    geburt(Art::RAD, QStringLiteral("Berlin"));
    h.Tag(15);
    h.Monat(3);
    h.Jahr(1980);
    h.zeit(QTime(14, 30));
    h.Sommerzeit(0);
    h.Ort_ID(8016);
    h.Ort(QStringLiteral("Berlin"));
    h.Land(QStringLiteral("Deutschland"));
    h.Rechne_Horoskop(true);
    ASSERT_GT(h.id(), 0);
    fAspektFinder* w = fAspektFinder::Show(nullptr);
    const long konj = Config_Aspekte.Find_kurz(QStringLiteral("KON"));
    const struct {
        int p1, p2;
        std::size_t anzahl;
    } faelle[] = {{Punkt::MON, Punkt::AC, 12}, {Punkt::MC, Punkt::MON, 13}};
    for (const auto& f : faelle) {
        w->Combo_Planet1()->setCurrentIndex(w->Combo_Planet1()->findData(QVariant::fromValue<qint64>(f.p1)));
        w->Combo_Aspekt()->setCurrentIndex(w->Combo_Aspekt()->findData(QVariant::fromValue<qint64>(konj)));
        w->Combo_Planet2()->setCurrentIndex(w->Combo_Planet2()->findData(QVariant::fromValue<qint64>(f.p2)));
        w->Inp_DatStart()->setText(QStringLiteral("1.1.2027"));
        w->Inp_DatEnde()->setText(QStringLiteral("31.12.2027"));
        w->Com_Suche()->click();
        EXPECT_EQ(w->Ergebnisse().size(), f.anzahl) << f.p1;
        EXPECT_EQ(w->Grid_Aspekte()->rowCount(), static_cast<int>(f.anzahl) + 1);
        for (const Treffer& t : w->Ergebnisse()) {
            EXPECT_LT(Abweichung(Calculate_Planet(w->Rahmen(), t.p1, t.tag).Laenge,
                                 Calculate_Planet(w->Rahmen(), t.p2, t.tag).Laenge, 0),
                      0.01);
            EXPECT_GE(t.tag, tag(1, 1, 2027, 0));
            EXPECT_LT(t.tag, tag(1, 1, 2028, 0));
        }
        // About a month apart: the angle moves on by about a degree a day, not once round a day.
        for (std::size_t i = 1; i < w->Ergebnisse().size(); ++i) {
            const double abstand = w->Ergebnisse()[i].tag - w->Ergebnisse()[i - 1].tag;
            EXPECT_GT(abstand, 24);
            EXPECT_LT(abstand, 40);
        }
    }
    EXPECT_TRUE(messages.messages().empty());
}

// The current sky has no radix (a radix chart before it left an empty reference, a transit its
// radix): the finder says so in the user's language, whatever point 2, instead of claiming that a
// radix lacks a point the chart shows, or searching against the radix of the chart before.
TEST_F(AspektFinder, TheCurrentSkyHasNoRadixAndTheFinderSaysSo) {
    const long radix = gespeichertesRadix();
    const struct {
        const char* fall;
        bool nachTransit;
        int p2;
        bool englisch;
    } faelle[] = {
        {"after a radix, point 2 the AC", false, Punkt::AC, false},
        {"after a radix, point 2 the Sun", false, Punkt::SON, true},
        {"after a transit, point 2 the MC", true, Punkt::MC, false},
        {"after a transit, point 2 the Moon", true, Punkt::MON, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        Horoskop_akt.Load_Horoskop(radix);
        if (f.nachTransit) {
            geburt(TRA, QStringLiteral("Transit"));
            Horoskop_akt.Add_Referenz(radix, true);
            Horoskop_akt.Rechne_Horoskop(false);
        }
        // As the command of the current sky makes it.
        Horoskop_akt.Typ_ID(Art::AKT);
        Horoskop_akt.Rechne_Horoskop(false);
        ASSERT_TRUE(Horoskop_akt.Hat_Punkt(f.p2));
        Config_Parameter.PSingle(Par_Sprache, f.englisch ? 2.0f : 1.0f);
        messages.clear();
        fAspektFinder* w = fAspektFinder::Show(nullptr);
        w->Combo_Planet1()->setCurrentIndex(w->Combo_Planet1()->findData(QVariant::fromValue<qint64>(Punkt::MON)));
        w->Combo_Planet2()->setCurrentIndex(w->Combo_Planet2()->findData(QVariant::fromValue<qint64>(f.p2)));
        w->Inp_DatStart()->setText(QStringLiteral("1.1.2025"));
        w->Inp_DatEnde()->setText(QStringLiteral("31.3.2025"));
        w->Com_Suche()->click();
        EXPECT_TRUE(w->Ergebnisse().empty()) << w->Ergebnisse().size() << " results";
        EXPECT_FALSE(w->com_Cancel()->isEnabled());
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text,
                  f.englisch ? QStringLiteral("This chart has no radix: there are no aspects to find.")
                             : QStringLiteral("Dieses Horoskop hat kein Radix: es gibt keine Aspekte zu finden."));
        EXPECT_EQ(messages.last().title,
                  f.englisch ? QStringLiteral("Find aspects") : QStringLiteral("Aspekte finden"));
        fAspektFinder::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Every directed point at once against the Sun: the points the radix lacks (Luzifer, and the AC and
// MC of a radix without houses) are directed nowhere, the others as before.
TEST_F(AspektFinder, AllDirectedPointsPassOverThoseTheRadixLacks) {
    geburt(Art::RAD, QStringLiteral("Anna"));
    Horoskop_akt.Haeusersystem_ID(0);
    Horoskop_akt.Rechne_Horoskop(true);
    const long radix = Horoskop_akt.id();
    geburt(DIR, QStringLiteral("Direktion"));
    Horoskop_akt.Add_Referenz(radix, true);
    Horoskop_akt.Ort(QStringLiteral("progressiv"));
    const Suchrahmen r = Init_Suche();
    ASSERT_EQ(r.modus, Modus::Direktion);
    for (int p : {Punkt::LUZ, Punkt::AC, Punkt::MC})
        EXPECT_LT(Calculate_Planet(r, p, tag(1, 1, 2030, 0)).Laenge, 0) << p;
    Suchauftrag a;
    a.punkt1 = 0;
    a.punkt2 = Punkt::SON;
    a.L2fix = r.radixLaenge[Punkt::SON];
    a.sel = Aspektauswahl(-1, r.aspekte);
    a.start = tag(1, 1, 1990, 0);
    a.ende = tag(31, 12, 2089, 0);
    const auto treffer = Suche(r, a);
    EXPECT_GE(treffer.size(), 10u);
    for (const Treffer& t : treffer) {
        EXPECT_NE(t.p1, Punkt::AC);
        EXPECT_NE(t.p1, Punkt::MC);
        EXPECT_NE(t.p1, Punkt::LUZ);
    }
}

TEST_F(AspektFinder, LuziferAloneAsFirstPointIsNeverScanned) {
    gespeichertesRadix();
    const Suchrahmen r = Init_Suche();
    Suchauftrag a;
    a.punkt1 = r.luzifer;
    a.punkt2 = Punkt::SON;
    a.sel = Aspektauswahl(0, r.aspekte);
    a.start = tag(1, 1, 2024, 0);
    a.ende = tag(31, 12, 2024, 0);
    EXPECT_TRUE(Suche(r, a).empty());
}

}  // namespace

namespace {

TEST_F(AspektFinder, BothPassesAroundAStationWithinOrbAreListedOnce) {
    const long radix = gespeichertesRadix();
    geburt(TRA, QStringLiteral("Transit"));
    Horoskop_akt.Add_Referenz(radix, true);
    const Suchrahmen r = Init_Suche();
    const int konj = Config_Aspekte.Find_kurz(QStringLiteral("KON"));
    // Mercury stations early in April 2024; a point one degree short of the station is passed
    // forwards, again backwards and, weeks later, forwards once more, while Mercury may stay
    // within orb of it in between.
    double station = 0;
    for (double t = tag(25, 3, 2024, 0); t < tag(10, 4, 2024, 0); t += 0.01)
        station = std::max(station, Calculate_Planet(r, Punkt::MER, t).Laenge);
    Suchauftrag a;
    a.punkt1 = Punkt::MER;
    a.punkt2 = Punkt::SAT;
    a.sel = Aspektauswahl(konj, r.aspekte);
    a.L2fix = station - 1;
    a.start = tag(1, 3, 2024, 0);
    a.ende = tag(31, 5, 2024, 0);
    ASSERT_GT(r.Orb(Punkt::MER, Punkt::SAT, konj), 1);
    const auto ist = Suche(r, a);

    std::vector<double> soll;
    auto f = [&](double t) { return horoscope::Winkel_180(Calculate_Planet(r, Punkt::MER, t).Laenge - a.L2fix); };
    for (double t = a.start; t < a.ende; t += 0.05)
        if ((f(t) <= 0) != (f(t + 0.05) <= 0)) soll.push_back(t);
    ASSERT_EQ(soll.size(), 3u);
    ASSERT_EQ(ist.size(), 3u);
    for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(ist[k].tag, soll[k], 0.05) << k;
}

}  // namespace

namespace {

TEST_F(AspektFinder, LeavingAChangedDateFieldWithNoDateTakesTheFocusBack) {
    gespeichertesRadix();
    fAspektFinder* w = fAspektFinder::Show(nullptr);
    QLineEdit* start = w->Inp_DatStart();
    const struct {
        const char* text;
        bool zurueck;
    } faelle[] = {{"31.2.2024", true}, {"3.3.2024", false}, {"morgen", true}};
    for (const auto& f : faelle) {
        QFocusEvent rein(QEvent::FocusIn);
        QCoreApplication::sendEvent(start, &rein);
        start->setText(QString::fromLatin1(f.text));
        start->deselect();
        QFocusEvent raus(QEvent::FocusOut);
        QCoreApplication::sendEvent(start, &raus);
        QCoreApplication::processEvents();
        // A valid date stays as typed; a field that is no date gets its whole text selected.
        EXPECT_EQ(start->text(), QString::fromLatin1(f.text));
        EXPECT_EQ(start->selectedText() == start->text(), f.zurueck) << f.text;
    }
}

}  // namespace

namespace {

// The exact moments of every aspect the search looks for, from the finder's own positions: fine
// steps over the signed distance of the two points to each angle (and its negative), each sign
// change narrowed by bisection. Moments between von and bis.
struct Moment {
    int aspekt;
    double tag;
};
std::vector<Moment> eigeneMomente(const Suchrahmen& r, const Suchauftrag& a, double von, double bis, double h) {
    std::vector<double> zeiten, abstand;
    for (double t = von; t <= bis; t += h) zeiten.push_back(t);
    auto sep = [&](double t) {
        const double L2 = r.radix ? Calculate_Planet(r, a.punkt2, t).Laenge : a.L2fix;
        return horoscope::Winkel_180(Calculate_Planet(r, a.punkt1, t).Laenge - L2);
    };
    for (const double t : zeiten) abstand.push_back(sep(t));
    std::vector<Moment> soll;
    for (int asp = 1; asp <= r.aspekte; ++asp) {
        const double w = r.winkel[static_cast<size_t>(asp)];
        if (!a.sel[static_cast<size_t>(asp)] || r.Orb(a.punkt1, a.punkt2, asp) <= 0 || w > 180) continue;
        for (const double s : {1.0, -1.0}) {
            if (s < 0 && (w == 0 || w == 180)) continue;
            auto g = [&](double x) { return horoscope::Winkel_180(x - s * w); };
            for (size_t k = 1; k < zeiten.size(); ++k) {
                const double ga = g(abstand[k - 1]), gb = g(abstand[k]);
                if ((ga <= 0) == (gb <= 0) || std::fabs(ga - gb) > 90) continue;
                double lo = zeiten[k - 1], hi = zeiten[k], glo = ga;
                for (int i = 0; i < 50; ++i) {
                    const double m = 0.5 * (lo + hi);
                    const double gm = g(sep(m));
                    if ((gm <= 0) == (glo <= 0)) {
                        lo = m;
                        glo = gm;
                    } else {
                        hi = m;
                    }
                }
                soll.push_back({asp, 0.5 * (lo + hi)});
            }
        }
    }
    return soll;
}

TEST_F(AspektFinder, EveryCrossingOfAFastPointIsListedOnce) {
    const long radix = gespeichertesRadix();
    const struct {
        const char* fall;
        long art;
        int p1, p2;
        double L2fix;
        int t1, m1, j1, t2, m2, j2;
        double h;  // oracle step (days)
    } faelle[] = {
        // The Moon passes the small orbs of the minor aspects within one half-day scan step.
        {"Moon to a radix point", TRA, Punkt::MON, Punkt::SAT, 123.4, 1, 3, 2025, 30, 4, 2025, 0.02},
        {"Moon to the moving Sun", Art::RAD, Punkt::MON, Punkt::SON, 0, 1, 2, 2026, 31, 3, 2026, 0.02},
        // Mercury near the Sun moves up to two degrees a day: within a two-day scan step.
        {"Mercury to a radix point", TRA, Punkt::MER, Punkt::VEN, 200, 1, 1, 2026, 31, 12, 2026, 0.05},
    };
    for (const auto& f : faelle) {
        geburt(f.art, QString::fromLatin1(f.fall));
        if (f.art != Art::RAD) Horoskop_akt.Add_Referenz(radix, true);
        const Suchrahmen r = Init_Suche();
        Suchauftrag a;
        a.punkt1 = f.p1;
        a.punkt2 = f.p2;
        a.L2fix = f.L2fix;
        a.sel = Aspektauswahl(0, r.aspekte);
        a.start = tag(f.t1, f.m1, f.j1, 0);
        a.ende = tag(f.t2, f.m2, f.j2, 0);
        const auto ist = Suche(r, a);
        const auto soll = eigeneMomente(r, a, a.start, a.ende + 1, f.h);
        ASSERT_GE(soll.size(), 15u) << f.fall;
        int fehlend = 0;
        for (const Moment& s : soll) {
            const auto n = std::count_if(ist.begin(), ist.end(), [&](const Treffer& t) {
                return t.aspekt == s.aspekt && std::fabs(t.tag - s.tag) < 2.0 / 86400;
            });
            if (n == 0) ++fehlend;
            EXPECT_LE(n, 1) << f.fall << ": aspect " << s.aspekt << " at " << s.tag << " listed twice";
        }
        EXPECT_EQ(fehlend, 0) << f.fall << ": " << fehlend << " of " << soll.size() << " missing";
        EXPECT_EQ(ist.size(), soll.size()) << f.fall;
    }
}

TEST_F(AspektFinder, BothPassesJustShortOfAStationWithinOneScanStepAreListedAndNoneJustBeyondIt) {
    const long radix = gespeichertesRadix();
    geburt(TRA, QStringLiteral("Transit"));
    Horoskop_akt.Add_Referenz(radix, true);
    const Suchrahmen r = Init_Suche();
    const int konj = Config_Aspekte.Find_kurz(QStringLiteral("KON"));
    // Mercury stations early in April 2024 and again late in April. Points a hundredth and a
    // thousandth of a degree short of the first station are passed twice within hours, between
    // two scan dates of the two-day step, where neither sample changes sign. Points as far beyond
    // it are neared within orb but not reached before Mercury is direct again in May.
    double station = 0;
    for (double t = tag(25, 3, 2024, 0); t < tag(10, 4, 2024, 0); t += 0.001)
        station = std::max(station, Calculate_Planet(r, Punkt::MER, t).Laenge);
    const struct {
        double kurz;  // degrees short of the station; negative: beyond it
        size_t anzahl;
    } faelle[] = {{0.01, 2}, {0.001, 2}, {-0.001, 0}, {-0.3, 0}};
    for (const auto& f : faelle) {
        Suchauftrag a;
        a.punkt1 = Punkt::MER;
        a.punkt2 = Punkt::SAT;
        a.sel = Aspektauswahl(konj, r.aspekte);
        a.L2fix = station - f.kurz;
        a.start = tag(20, 3, 2024, 0);
        a.ende = tag(15, 4, 2024, 0);
        const auto ist = Suche(r, a);
        ASSERT_EQ(ist.size(), f.anzahl) << f.kurz;
        if (f.anzahl == 2) {
            EXPECT_LT(ist[1].tag - ist[0].tag, 2) << f.kurz;
        }
        for (const Treffer& t : ist)
            EXPECT_LT(std::fabs(horoscope::Winkel_180(Calculate_Planet(r, Punkt::MER, t.tag).Laenge - a.L2fix)), 1e-6)
                << f.kurz;
    }
}

TEST_F(AspektFinder, OnlyMomentsInsideTheSearchedDaysAreListed) {
    const long radix = gespeichertesRadix();
    geburt(TRA, QStringLiteral("Transit"));
    Horoskop_akt.Add_Referenz(radix, true);
    const Suchrahmen r = Init_Suche();
    const int quadrat = Config_Aspekte.Find_kurz(QStringLiteral("QUA"));
    Suchauftrag a;
    a.punkt1 = Punkt::SON;
    a.punkt2 = Punkt::SAT;
    a.sel = Aspektauswahl(quadrat, r.aspekte);
    a.start = tag(10, 3, 2025, 0);
    a.ende = tag(20, 3, 2025, 0);
    // A fixed point the Sun squares at a chosen moment: the Sun is within orb at the first or
    // last scan date, so a walk from there would follow it out of the days.
    const struct {
        const char* fall;
        double moment;
        bool gelistet;
    } faelle[] = {
        {"seven hours before the first day", a.start - 0.3, false},
        {"early on the first day", a.start + 0.1, true},
        {"late on the last day", a.ende + 0.9, true},
        {"seven hours after the last day", a.ende + 1.3, false},
    };
    for (const auto& f : faelle) {
        a.L2fix = std::fmod(Calculate_Planet(r, Punkt::SON, f.moment).Laenge + 270, 360.0);
        const auto ist = Suche(r, a);
        ASSERT_EQ(ist.size(), f.gelistet ? 1u : 0u) << f.fall;
        if (f.gelistet) {
            EXPECT_NEAR(ist[0].tag, f.moment, 1.0 / 86400) << f.fall;
        }
    }
}

TEST_F(AspektFinder, APeriodChartRunsInThePeriodsDirectionAndASingleDateChartInItsOwn) {
    const long radix = gespeichertesRadix();
    constexpr long PRZ = 9;
    // A progression chart is cast for 0:00 UT of its date.
    const double d = tag(1, 7, 2034, 0);
    // The progressed points of a progression chart computed forwards for the same moment.
    geburt(Art::PRO, QStringLiteral("Progression"));
    Horoskop_akt.Add_Referenz(radix, true);
    Horoskop_akt.Ort(QStringLiteral("progressiv"));
    Horoskop_akt.Tag(1);
    Horoskop_akt.Monat(7);
    Horoskop_akt.Jahr(2034);
    Horoskop_akt.zeit(QTime(12, 0));
    Horoskop_akt.Sommerzeit(0);
    Horoskop_akt.Zeitzone(0);
    Horoskop_akt.Rechne_Horoskop(false);
    std::array<double, 11> vorwaerts{};
    for (int p = Punkt::SON; p <= 10; ++p) vorwaerts[static_cast<size_t>(p)] = Horoskop_akt.Planet_Laenge(p);

    const struct {
        const char* fall;
        long art;
        const char* ort;
        const char* zeitraum;
        bool progressiv;
    } faelle[] = {
        {"period forwards", PRZ, "Wien", "progressiv", true},
        {"period backwards", PRZ, "Wien", "regressiv", false},
        // A single date follows its own text whatever an earlier period left behind.
        {"single date backwards", Art::PRO, "regressiv", "progressiv", false},
        {"single date forwards", Art::PRO, "progressiv", "regressiv", true},
    };
    for (const auto& f : faelle) {
        geburt(f.art, QString::fromLatin1(f.fall));
        Horoskop_akt.Add_Referenz(radix, true);
        Horoskop_akt.Ort(QString::fromLatin1(f.ort));
        Zeitraum_Richtung = QString::fromLatin1(f.zeitraum);
        fAspektFinder* w = fAspektFinder::Show(nullptr);
        ASSERT_TRUE(w);
        const Suchrahmen& r = w->Rahmen();
        EXPECT_EQ(r.modus, Modus::Progression) << f.fall;
        for (int p = Punkt::SON; p <= 10; ++p) {
            const double L = Calculate_Planet(r, p, d).Laenge;
            if (f.progressiv) {
                EXPECT_NEAR(horoscope::Winkel_180(L - vorwaerts[static_cast<size_t>(p)]), 0, 1e-6)
                    << f.fall << " " << p;
            } else {
                EXPECT_GT(std::fabs(horoscope::Winkel_180(L - vorwaerts[static_cast<size_t>(p)])), 1e-3)
                    << f.fall << " " << p;
            }
        }
        fAspektFinder::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Zeitraum_Richtung.clear();
}

}  // namespace
