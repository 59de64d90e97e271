// The midpoint list: the pairs, their midpoints and the points that aspect them for a chart of
// hand-checked longitudes, under the slider and the aspect boxes; the drawing of the rows in two
// columns; the printed page.
#include <QCheckBox>
#include <QCoreApplication>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStandardPaths>
#include <functional>

#include "AnalyseFixture.h"
#include "Tinte.h"
#include "analysis/Halbsummen.h"
#include "analysis/fHalbsummen.h"
#include "config/DateTime.h"
#include "config/clCDruckbilder.h"
#include "platform/widgets/PrinterSurface.h"
#include "platform/widgets/RecordingSurface.h"

using namespace morvalen;
using namespace morvalen::analysis;
using namespace morvalen::testing;

namespace {

// Sun 10, Moon 50, Mercury 122, Venus 210, Mars 31, AC 300; the rest inactive. Aspects by id:
// 1 at 92 degrees that the kind does not use, 2 conjunction, 3 opposition, 4 square, 5 a mirror
// entry (400); orb percent 100 for the used ones.
Halbsummen_Eingabe beispiel(int regler, std::vector<bool> gewaehlt = {false, true, true, true, true, true}) {
    Halbsummen_Eingabe e;
    const std::pair<int, double> punkte[] = {{1, 10}, {2, 50}, {3, 122}, {4, 210}, {5, 31}, {15, 300}};
    for (const auto& [p, l] : punkte) {
        e.aktiv[static_cast<size_t>(p)] = true;
        e.laenge[static_cast<size_t>(p)] = l;
    }
    const float winkel[] = {92, 0, 180, 90, 400};
    for (int a = 1; a <= 5; ++a)
        e.aspekte.push_back({a, winkel[a - 1], a == 1 ? -1.0f : 100.0f, gewaehlt[static_cast<size_t>(a)]});
    e.regler = regler;
    return e;
}

// "i/j@midpoint: k aspect, ..." per row.
std::vector<std::string> text(const std::vector<Halbsummen_Zeile>& zeilen) {
    std::vector<std::string> t;
    for (const auto& z : zeilen) {
        std::string s =
            std::to_string(z.i) + "/" + std::to_string(z.j) + "@" + QString::number(z.mitte).toStdString() + ":";
        for (const auto& h : z.treffer) s += " " + std::to_string(h.punkt) + "a" + std::to_string(h.aspekt);
        t.push_back(s);
    }
    return t;
}

TEST(Halbsummen, PairsMidpointsAndAspectingPointsOfAHandCheckedChart) {
    using V = std::vector<std::string>;
    const struct {
        const char* fall;
        int regler;
        std::vector<bool> gewaehlt;
        V soll;
    } faelle[] = {
        // Orb 2.5: Mercury 92 from 30 is a square (the 92-degree entry is not used by the kind),
        // Venus exactly opposite, Mars 1 off, the AC exactly square; Venus/Mars have their
        // midpoint 120.5 (not 300.5: it lies within 90 of Venus) with Mercury and the AC.
        {"slider 10", 10, {false, true, true, true, true, true}, V{"1/2@30: 3a4 4a3 5a2 15a4", "4/5@120.5: 3a2 15a3"}},
        // Orb 0.25: only the exact opposition and the exact square remain.
        {"slider 1", 1, {false, true, true, true, true, true}, V{"1/2@30: 4a3 15a4"}},
        {"opposition not ticked",
         10,
         {false, true, true, false, true, true},
         V{"1/2@30: 3a4 5a2 15a4", "4/5@120.5: 3a2"}},
        {"nothing ticked", 10, {false, false, false, false, false, false}, V{}},
    };
    for (const auto& f : faelle) EXPECT_EQ(text(Rechne_Halbsummen(beispiel(f.regler, f.gewaehlt))), f.soll) << f.fall;
}

TEST(Halbsummen, OfTwoAspectsWithinOrbTheLowerIdIsDrawnAndAxesFormNoPairs) {
    Halbsummen_Eingabe e = beispiel(20);
    // An aspect of 1 degree after the conjunction: Mars (1 from the midpoint) keeps the
    // conjunction.
    e.aspekte.push_back({6, 1, 100, true});
    // The MC active at the midpoint of Sun and Moon: it aspects, but pairs end at point 14.
    e.aktiv[16] = true;
    e.laenge[16] = 30;
    const auto zeilen = Rechne_Halbsummen(e);
    ASSERT_FALSE(zeilen.empty());
    EXPECT_EQ(text(zeilen)[0], "1/2@30: 3a4 4a3 5a2 15a4 16a2");
    for (const auto& z : zeilen) EXPECT_LE(z.j, 14);
}

TEST(Halbsummen, RowsFillTwoColumnsAndStop) {
    const auto zeilen = Rechne_Halbsummen(beispiel(10));
    std::vector<Halbsummen_Zeile> viele;
    for (int i = 0; i < 5; ++i) viele.push_back(zeilen[0]);
    platform::RecordingSurface links, rechts;
    // Room for two rows per column: the column ends once rows * 336 * 1.05 + 200 passes the
    // limit, which is after the second row.
    const int n = Zeichne_Halbsummen(viele, {&links, &rechts}, {200, 200}, 200, 200 + 1.5 * 336 * 1.05, {1, 2, 1});
    EXPECT_EQ(n, 4);
    // The stroke after each pair: at 464, rows 336 apart, two per picture.
    const QString strich = QStringLiteral("Line (464,%1)-(464,%2) color=0 width=2");
    for (auto* s : {&links, &rechts}) {
        EXPECT_TRUE(s->log().contains(strich.arg(200).arg(440))) << s->log().join('\n').toStdString();
        EXPECT_TRUE(s->log().contains(strich.arg(536).arg(776)));
        EXPECT_FALSE(s->log().contains(strich.arg(872).arg(1112)));
    }
}

// AC and MC are letters in the list's font: set like the other glyphs of size 12 (at most 16
// units high), they stay left of the stroke after the pair and clear of the next glyph, where in
// the printed list's 10 points "AC" reached across the stroke.
TEST(Halbsummen, AcAndMcAreNoLargerThanTheGlyphsBesideThem) {
    Halbsummen_Zeile z;
    z.i = 15;
    z.j = 16;
    z.treffer = {{15, 1, 90}, {16, 1, 0}};
    for (double groesse : {8.25, 10.0, 14.0}) {
        SCOPED_TRACE(groesse);
        Tinte s;
        s.FontName(QStringLiteral("Arial"));
        s.FontSize(groesse);
        ASSERT_EQ(Zeichne_Halbsummen({z}, {&s, &s}, {200, 200}, 200, 10000, {6, 6, 5}), 1);
        int marken = 0;
        for (const Tinte::Text& t : s.texte) {
            if (t.text != QLatin1String("AC") && t.text != QLatin1String("MC")) continue;
            ++marken;
            EXPECT_LE(t.box.height(), 16 * 12) << Tinte::zeige(t);
            EXPECT_LE(t.box.width(), 18 * 12) << Tinte::zeige(t);
        }
        EXPECT_EQ(marken, 4);
        // The pair's stroke at 200 + 264.
        for (const std::string& g : s.textAufLinie(QLineF(464, 200, 464, 440))) ADD_FAILURE() << g;
        for (const std::string& g : s.textUeberText()) ADD_FAILURE() << g;
        EXPECT_DOUBLE_EQ(s.FontSize(), groesse);  // the list's font is left as it was
    }
}

class HalbsummenFenster : public AnalyseTest {};

// The AC and MC aspect midpoints only while the chart has houses: hidden by a detail level (the
// MC keeps its longitude), or beyond the polar circle (cusps of -1), they are no points of it.
TEST_F(HalbsummenFenster, TheAxesOfAChartWithoutHousesAspectNoMidpoint) {
    gespeichertesRadix();
    clHoroskop& h = Horoskop_akt;
    ASSERT_TRUE(h.Hat_Punkt(Punkt::AC));
    ASSERT_TRUE(h.Hat_Punkt(Punkt::MC));
    const std::vector<bool> alle(static_cast<size_t>(Config_Aspekte.Anzahl() + 1), true);
    EXPECT_TRUE(Halbsummen_Eingabe_aus(h, alle, 4).aktiv[Punkt::MC]);
    const struct {
        const char* fall;
        std::function<void()> ohne;
    } faelle[] = {
        {"houses hidden by the detail level",
         [] {
             Config_Horoskopart.Find_ID(Art::RAD);
             Horoskop_akt.Detail_Allgemein(-1);
             Horoskop_akt.Detail_Allgemein(2);
         }},
        {"Placidus beyond the polar circle", [] { Horoskop_akt.Haus_Laenge(1, -1); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        gespeichertesRadix();
        f.ohne();
        ASSERT_FALSE(Horoskop_akt.Hat_Haeuser());
        const Halbsummen_Eingabe e = Halbsummen_Eingabe_aus(Horoskop_akt, alle, 4);
        EXPECT_FALSE(e.aktiv[Punkt::AC]);
        EXPECT_FALSE(e.aktiv[Punkt::MC]);
        for (const Halbsummen_Zeile& z : Rechne_Halbsummen(e))
            for (const Halbsummen_Treffer& t : z.treffer) EXPECT_LT(t.punkt, Punkt::AC) << z.i << "/" << z.j;
        Horoskop_akt.Detail_Allgemein(5);
    }
}

TEST_F(HalbsummenFenster, PrintedPageHoldsHeadDataLineRuleAndTheList) {
    gespeichertesRadix();
    Config_Parameter.PSingle(Par_Sprache, 2);
    const QString pdf = tempPath(QStringLiteral("halbsummen.pdf"));
    fHalbsummen::Druck_Hook() = [&](const QString&, const std::function<void(platform::Surface&)>& seite) {
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
        platform::PrinterSurface s(drucker);
        seite(s);
    };
    fHalbsummen* w = fHalbsummen::Show(nullptr);
    ASSERT_TRUE(w);
    EXPECT_GT(w->Zeilen(), 0);
    w->cmdPrint()->click();
    fHalbsummen::Unload();
    fHalbsummen::Druck_Hook() = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished());
    const QString seite = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(seite.contains(QStringLiteral("Halfsums"))) << seite.toStdString();
    EXPECT_TRUE(seite.contains(QStringLiteral("Anna")));
    EXPECT_TRUE(seite.contains(QStringLiteral("17.05.1990"))) << seite.toStdString();
    EXPECT_TRUE(seite.contains(QStringLiteral("14:35:00")));
    EXPECT_TRUE(seite.contains(QStringLiteral("Wien, Österreich")));
}

// The clock time of the data line follows the PC's time format, as the date follows its date format.
TEST_F(HalbsummenFenster, TheDataLineWritesTheClockTimeInThePCsTimeFormat) {
    gespeichertesRadix();
    const struct {
        const char* locale;
        const char* zeit;  // pattern
    } faelle[] = {{"C", "14:35:00"}, {"de_DE", "14:35:00"}, {"en_US", "2:35:00\\s?PM"}, {"en_GB", "14:35:00"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.locale);
        setLocale(QString::fromLatin1(f.locale));
        const QString zeile = Halbsummen_Datenzeile(Horoskop_akt);
        const QRegularExpression soll(QStringLiteral("^") +
                                          QRegularExpression::escape(DateTime::FormatDatumstring(1990, 5, 17)) +
                                          QStringLiteral("  ") + QString::fromLatin1(f.zeit) + QStringLiteral("  "),
                                      QRegularExpression::UseUnicodePropertiesOption);
        EXPECT_TRUE(soll.match(zeile).hasMatch()) << zeile.toStdString();
    }
}

TEST_F(HalbsummenFenster, ThePageOnARecordingSurfaceEndsWithTheListAndEndDoc) {
    platform::RecordingSurface s(QSize(1000, 1400), false);
    const auto zeilen = Rechne_Halbsummen(beispiel(10));
    Drucke_Halbsummen(
        s, {QStringLiteral("Halbsummen"), QStringLiteral("Anna"), QStringLiteral("Daten"), QStringLiteral("Arial"), 50},
        zeilen);
    const QStringList& log = s.log();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last(), QStringLiteral("EndDoc"));
    const double breite = s.Width();
    const QString regel = QStringLiteral("Line (%1,").arg(platform::RecordingSurface::num(breite / 10));
    const auto rule = std::find_if(log.begin(), log.end(), [&](const QString& l) {
        return l.startsWith(regel) && l.contains(QStringLiteral("width=10"));
    });
    ASSERT_NE(rule, log.end()) << log.join('\n').toStdString();
    // The pair strokes of the two rows, at x0 + 264 in print width 6, below the rule.
    const QString strich = QStringLiteral("Line (%1,").arg(platform::RecordingSurface::num(breite / 10 + 264));
    EXPECT_EQ(
        std::count_if(rule, log.end(),
                      [&](const QString& l) { return l.startsWith(strich) && l.contains(QStringLiteral("width=6")); }),
        2);
}

TEST_F(HalbsummenFenster, ClosingStoresTheBoxesAndTheSliderAndAShortStoreIsReplaced) {
    gespeichertesRadix();
    const int N = Config_Aspekte.Anzahl();
    Config_Parameter.PString(Par_Halbsummen_Aspekte, QStringLiteral("1"));
    fHalbsummen* w = fHalbsummen::Show(nullptr);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->chkAspekt(0)->isChecked());
    EXPECT_TRUE(w->chkAspekt(1)->isChecked());
    EXPECT_FALSE(w->chkAspekt(2)->isChecked());
    EXPECT_EQ(w->slOrbis()->value(), 10);
    for (int i = 0; i < std::min(N, fHalbsummen::kBoxen); ++i)
        if (w->chkAspekt(i)->isChecked()) w->chkAspekt(i)->click();
    EXPECT_EQ(w->Zeilen(), 0);
    w->slOrbis()->setValue(7);
    w->cmdClose()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fHalbsummen::instance(), nullptr);
    EXPECT_EQ(Config_Parameter.PString(Par_Halbsummen_Aspekte), QString(N, QLatin1Char('0')));
    EXPECT_EQ(Config_Parameter.PSingle(Par_Halbsummen_Orbis), 7.0f);
}

// Closing while the database refuses the choice: the window goes without a word, the program
// goes on, and the stored choice stays.
TEST_F(HalbsummenFenster, ClosingWhileTheDatabaseRefusesTheChoiceKeepsTheStoredOne) {
    gespeichertesRadix();
    Config_Parameter.PSingle(Par_Halbsummen_Orbis, 10.0f);
    fHalbsummen* w = fHalbsummen::Show(nullptr);
    ASSERT_TRUE(w);
    w->slOrbis()->setValue(7);
    for (const char* art : {"INSERT", "UPDATE"})
        exec(QStringLiteral("CREATE TRIGGER sperre_%1 BEFORE %1 ON C_Common_Parameter "
                            "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                 .arg(QString::fromLatin1(art)));
    messages.clear();
    w->cmdClose()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fHalbsummen::instance(), nullptr);
    EXPECT_EQ(messages.count(), 0);
    Config_Parameter.Unload();
    EXPECT_EQ(Config_Parameter.PSingle(Par_Halbsummen_Orbis), 10.0f);
}

TEST_F(HalbsummenFenster, WithoutAPrintLayoutTheMessageNamesTheKindAndNothingPrints) {
    gespeichertesRadix();
    exec(QStringLiteral("DELETE FROM C_Druckbilder"));
    Config_Druckbilder.Unload();
    bool gedruckt = false;
    fHalbsummen::Druck_Hook() = [&](const QString&, const std::function<void(platform::Surface&)>&) {
        gedruckt = true;
    };
    fHalbsummen* w = fHalbsummen::Show(nullptr);
    w->cmdPrint()->click();
    fHalbsummen::Unload();
    fHalbsummen::Druck_Hook() = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(gedruckt);
    EXPECT_TRUE(messages.contains(QStringLiteral("Fehler beim Laden von Druckbild 1")));
}

}  // namespace
