// The aspect finder beside the ephemeris: the orbs of the kind searched, the capped walk, the
// local date of a result, the result grid, and the click that shows a result's moment as a
// temporary chart.
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <cmath>

#include "AnalyseFixture.h"
#include "analysis/AspektSuche.h"
#include "analysis/fAspektFinder.h"
#include "astro/MVMOD1.h"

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

TEST_F(AspektFinder, AWalkThatCannotReachTheAspectEndsAsApproximate) {
    gespeichertesRadix();
    Suchrahmen r = Init_Suche();
    const int konj = Config_Aspekte.Find_kurz(QStringLiteral("KON"));
    const double d = tag(1, 1, 2024, 0);
    const struct {
        const char* fall;
        Modus modus;
        bool radix;
        double L2fix;
    } faelle[] = {
        // Two directed points move by the same arc: their distance never changes.
        {"same arc", Modus::Direktion, true, 0},
        // A directed Sun 15 degrees short of a radix point: about 5500 days at one day a step.
        {"slow arc", Modus::Direktion, false, 0},
    };
    for (const auto& f : faelle) {
        r.modus = f.modus;
        r.radix = f.radix;
        r.richtung = QStringLiteral("progressiv");
        const double sonne = Calculate_Planet(r, Punkt::SON, d).Laenge;
        const double L2 = std::fmod(sonne + 15, 360.0);
        if (f.radix) r.radixLaenge[Punkt::MON] = std::fmod(r.radixLaenge[Punkt::SON] + 1, 360.0);
        const Verfeinerung v = Verfeinere(r, Punkt::SON, f.radix ? Punkt::MON : Punkt::SAT, konj, L2, d);
        EXPECT_TRUE(v.gefunden) << f.fall;
        EXPECT_TRUE(v.treffer.ungefaehr) << f.fall;
        EXPECT_LE(std::fabs(v.endeTag - d), kMaxSchritte + 1.0) << f.fall;
    }
}

TEST_F(AspektFinder, RefinedFromEitherSideOneAspectHasOneMomentAndANearMissHasNone) {
    gespeichertesRadix();
    Suchrahmen r = Init_Suche();
    r.radix = false;
    const int quadrat = Config_Aspekte.Find_kurz(QStringLiteral("QUA"));
    const int konj = Config_Aspekte.Find_kurz(QStringLiteral("KON"));
    const double d = tag(1, 3, 2024, 0);
    const double sonne = Calculate_Planet(r, Punkt::SON, d).Laenge;
    // A fixed point the Sun squares about three days later: from a scan date before and one
    // after, the refinement ends on the same moment, where the square is exact.
    const double L2 = std::fmod(sonne + 3 + 90, 360.0);
    const Verfeinerung vor = Verfeinere(r, Punkt::SON, Punkt::SAT, quadrat, L2, d);
    const Verfeinerung nach = Verfeinere(r, Punkt::SON, Punkt::SAT, quadrat, L2, d + 6);
    ASSERT_TRUE(vor.gefunden);
    ASSERT_TRUE(nach.gefunden);
    EXPECT_FALSE(vor.treffer.ungefaehr);
    EXPECT_NEAR(vor.treffer.tag, nach.treffer.tag, 1e-6);
    EXPECT_NEAR(Abweichung(Calculate_Planet(r, Punkt::SON, vor.treffer.tag).Laenge, L2, 90), 0, 1e-5);

    // Mercury stations early in April 2024: a point 0.3 degree beyond its station is neared but
    // never reached, so the walk halves its step down and lists nothing.
    double station = 0, bei = 0;
    for (double t = tag(25, 3, 2024, 0); t < tag(10, 4, 2024, 0); t += 0.01) {
        const double l = Calculate_Planet(r, Punkt::MER, t).Laenge;
        if (l > station) station = l, bei = t;
    }
    const Verfeinerung knapp = Verfeinere(r, Punkt::MER, Punkt::SAT, konj, station + 0.3, bei - 3);
    EXPECT_FALSE(knapp.gefunden);
    EXPECT_LT(std::fabs(knapp.endeTag - bei), 10);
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
    if (haq > 0) EXPECT_TRUE(Aspektauswahl(-2, N)[static_cast<size_t>(haq)]);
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
