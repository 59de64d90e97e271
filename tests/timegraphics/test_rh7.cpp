// The seven-year rhythm on a chart of known cusps, and its window and print on a stored chart.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include "ZeitgrafikFixture.h"
#include "config/DateTime.h"
#include "config/clCParameter.h"
#include "config/clCTierkreis.h"
#include "platform/widgets/PrinterSurface.h"
#include "platform/widgets/RecordingSurface.h"
#include "platform/widgets/SurfaceWidget.h"
#include "texts/Horoskop_Daten.h"
#include "timegraphics/RH7.h"
#include "timegraphics/fRh7.h"

namespace morvalen::testing {
namespace {

using timegraphics::fRh7;
namespace RH7 = timegraphics::RH7;

// Cusps 10, 40, 65, 100, 130, 160, 190, 220, 245, 280, 310, 355: house 12 runs over 0° Widder.
// The ruler of a sign is made the point of the same number, so the ruler names the cusp's sign.
// Sun at 25 (house 1), Mercury at 50 (house 2), Venus at 0 (house 12), Mars exactly on cusp 1;
// the other points are not active.
RH7::Rh7_Eingabe chart(bool retro) {
    RH7::Rh7_Eingabe e;
    const double c[] = {10, 40, 65, 100, 130, 160, 190, 220, 245, 280, 310, 355};
    for (int k = 1; k <= 12; ++k) e.Spitzen[static_cast<size_t>(k)] = c[k - 1];
    const std::pair<int, double> punkte[] = {{1, 25}, {3, 50}, {4, 0}, {5, 10}};
    for (const auto& [p, l] : punkte) {
        e.Laenge[static_cast<size_t>(p)] = l;
        e.aktiv[static_cast<size_t>(p)] = true;
    }
    e.Haeuser = true;
    e.retrograd = retro;
    e.Herrscher_von = [](int s) { return s; };
    return e;
}

TEST(Rh7, AgesGiveTheHouseAndRulerOfTheirPeriodBothWays) {
    struct Fall {
        double alter;
        bool retro;
        int haus, herrscher;
    };
    const Fall faelle[] = {
        {0, false, 1, 1},     {6.99, false, 2, 2}, {7, false, 2, 2},     {41, false, 7, 7},
        {83.99, false, 1, 1}, {84, false, 1, 1},   {0, true, 12, 1},     {6.99, true, 11, 12},
        {7, true, 11, 12},    {41, true, 6, 7},    {83.99, true, 12, 1}, {84, true, 12, 1},
    };
    for (const Fall& f : faelle) {
        const RH7::Rh7_Ergebnis r = RH7::Rechne(chart(f.retro), f.alter, false);
        EXPECT_EQ(r.Haus, f.haus) << f.alter << (f.retro ? " retro" : " direct");
        EXPECT_EQ(r.Herrscher, f.herrscher) << f.alter << (f.retro ? " retro" : " direct");
    }
}

TEST(Rh7, PointsAreActivatedAtTheirPlaceWithinTheirOwnHouse) {
    struct Fall {
        int p, haus;
        float direkt, retro;
    };
    // Venus: house 12 from 355 to 370, at 360. Mars on its own cusp: 0 direct, 7 retrograde.
    const Fall faelle[] = {{1, 1, 3.5f, 3.5f}, {3, 2, 2.8f, 4.2f}, {4, 12, 7.f * 5 / 15, 7.f * 10 / 15}, {5, 1, 0, 7}};
    for (bool retro : {false, true}) {
        const RH7::Rh7_Ergebnis r = RH7::Rechne(chart(retro), 0, false);
        for (const Fall& f : faelle) {
            const RH7::Rh7_Planet& p = r.Planeten[static_cast<size_t>(f.p)];
            EXPECT_EQ(p.Planet_ID, f.p);
            EXPECT_EQ(p.Haus, f.haus) << f.p;
            EXPECT_NEAR(p.Alter, retro ? f.retro : f.direkt, 1e-5) << f.p << retro;
            EXPECT_EQ(p.Im_Haus, f.haus == r.Haus) << f.p << retro;
        }
        EXPECT_EQ(r.Planeten[2].Alter, -1.0f);  // the Moon is not active
        // The ruler of period 0 is point 1 (the sign of cusp 1) both ways.
        EXPECT_TRUE(r.Planeten[1].Herrscher);
        EXPECT_FALSE(r.Planeten[3].Herrscher);
    }
}

TEST(Rh7, SortingPutsInactivePointsFirstThenRisingOffsets) {
    const RH7::Rh7_Ergebnis r = RH7::Rechne(chart(false), 0, true);
    for (size_t k = 1; k <= 10; ++k) EXPECT_EQ(r.Planeten[k].Alter, -1.0f) << k;
    const int erwartet[] = {5, 4, 3, 1};  // offsets 0, 2.33, 2.8, 3.5
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(r.Planeten[11 + k].Planet_ID, erwartet[k]) << k;
}

TEST(Rh7, SignChangesInsideThePeriodsHouse) {
    // The period from 14 runs through house 3, here from 355 to 35: two boundaries.
    RH7::Rh7_Eingabe e = chart(false);
    e.Spitzen[3] = 355;
    e.Spitzen[4] = 35;
    RH7::Rh7_Ergebnis r = RH7::Rechne(e, 14, false);
    EXPECT_EQ(r.Haus, 3);
    EXPECT_EQ(r.Zeichen[1], 1);
    EXPECT_NEAR(r.Zeichen_Alter[1], 14.875, 1e-4);
    EXPECT_EQ(r.Zeichen[2], 2);
    EXPECT_NEAR(r.Zeichen_Alter[2], 20.125, 1e-4);
    // Retrograde, the period from 7 runs back through house 11, here from cusp 12 (35) to cusp 11 (355).
    e = chart(true);
    e.Spitzen[11] = 355;
    e.Spitzen[12] = 35;
    r = RH7::Rechne(e, 7, false);
    EXPECT_EQ(r.Haus, 11);
    EXPECT_EQ(r.Zeichen[1], 1);
    EXPECT_NEAR(r.Zeichen_Alter[1], 7 + 7.0 * 5 / 40, 1e-4);
    EXPECT_EQ(r.Zeichen[2], 12);
    EXPECT_NEAR(r.Zeichen_Alter[2], 7 + 7.0 * 35 / 40, 1e-4);
    // A house inside one sign: none.
    e = chart(false);
    e.Spitzen[8] = 205;
    r = RH7::Rechne(e, 42, false);  // house 7, 190..205
    EXPECT_EQ(r.Haus, 7);
    EXPECT_EQ(r.Zeichen[1], -1);
    EXPECT_EQ(r.Zeichen[2], -1);
}

// Cusps that run clockwise (Regiomontanus beyond the polar circle): the chart above mirrored
// (every longitude L as 360 - L) runs through the same houses in the same years, each point at
// the same place in its house; the signs met on the way are the mirrored ones.
TEST(Rh7, CuspsThatRunClockwiseAreRunThroughTheWayTheyRun) {
    const auto spiegel = [](RH7::Rh7_Eingabe e) {
        for (size_t k = 1; k <= 12; ++k) e.Spitzen[k] = std::fmod(360 - e.Spitzen[k], 360.0);
        for (size_t p = 1; p <= 14; ++p) e.Laenge[p] = std::fmod(360 - e.Laenge[p], 360.0);
        return e;
    };
    for (bool retro : {false, true})
        for (double alter : {0.0, 7.0, 14.0, 41.0, 80.0}) {
            SCOPED_TRACE(::testing::Message() << alter << (retro ? " retro" : " direct"));
            RH7::Rh7_Eingabe e = chart(retro);
            e.Spitzen[3] = 355;  // house 3 from 355 to 35 meets two signs
            e.Spitzen[4] = 35;
            const RH7::Rh7_Ergebnis r = RH7::Rechne(e, alter, false);
            const RH7::Rh7_Ergebnis m = RH7::Rechne(spiegel(e), alter, false);
            EXPECT_EQ(m.Haus, r.Haus);
            for (size_t p = 1; p <= 14; ++p) {
                EXPECT_EQ(m.Planeten[p].Haus, r.Planeten[p].Haus) << p;
                EXPECT_NEAR(m.Planeten[p].Alter, r.Planeten[p].Alter, 1e-5) << p;
            }
            for (size_t k = 1; k <= 2; ++k) {
                EXPECT_EQ(m.Zeichen[k], r.Zeichen[k] > 0 ? 13 - r.Zeichen[k] : r.Zeichen[k]) << k;
                EXPECT_NEAR(m.Zeichen_Alter[k], r.Zeichen_Alter[k], 1e-4) << k;
            }
        }
}

TEST(Rh7, AChartWithoutHousesGivesAnEmptyResultNotZeroCusps) {
    RH7::Rh7_Eingabe e = chart(false);
    e.Haeuser = false;
    const RH7::Rh7_Ergebnis r = RH7::Rechne(e, 7, true);
    EXPECT_EQ(r.Haus, 0);
    EXPECT_EQ(r.Herrscher, 0);
    for (size_t k = 1; k <= 14; ++k) EXPECT_EQ(r.Planeten[k].Alter, -1.0f) << k;
    EXPECT_EQ(r.Zeichen[1], -1);
}

class Rh7Fenster : public ZeitgrafikTest {
protected:
    void TearDown() override {
        fRh7::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ZeitgrafikTest::TearDown();
    }
};

TEST_F(Rh7Fenster, EveryChartWithHousesHasARhythmWhateverItsKind) {
    muenchenRadix();
    EXPECT_TRUE(RH7::Rhythmus_moeglich(Horoskop_akt));
    EXPECT_EQ(RH7::Convert_Alter_to_Datum(0), DateTime::FormatDatumstring(1985, 7, 15));
    EXPECT_EQ(RH7::Convert_Alter_to_Datum(1), DateTime::FormatDatumstring(1986, 7, 15));
    Horoskop_akt.Haeusersystem_ID(0);
    EXPECT_FALSE(RH7::Rhythmus_moeglich(Horoskop_akt));
    RH7::Rechne_Rh7(0, true);
    EXPECT_EQ(RH7::Ergebnis().Haus, 0);
    // A transit with its house system and cusps runs through its own houses.
    muenchenTransit();
    ASSERT_GT(Horoskop_akt.Haeusersystem_ID(), 0);
    ASSERT_NE(Horoskop_akt.Haus_Laenge(1), -1.0);
    EXPECT_TRUE(RH7::Rhythmus_moeglich(Horoskop_akt));
    // The first period starts at its cusp 1 either way: forwards in house 1, backwards in house 12.
    const int herrscher = Config_Tierkreis.Herrscher_ID(static_cast<int>(Horoskop_akt.Haus_Laenge(1) / 30) + 1);
    const struct {
        bool rueckwaerts;
        int haus;
    } richtungen[] = {{true, 12}, {false, 1}};
    for (const auto& r : richtungen) {
        Config_Parameter.PBoolean(Par_RH7_retrograd, r.rueckwaerts);
        RH7::Rechne_Rh7(0, true);
        EXPECT_EQ(RH7::Ergebnis().Haus, r.haus) << r.rueckwaerts;
        EXPECT_EQ(RH7::Ergebnis().Herrscher, herrscher) << r.rueckwaerts;
    }
    // Without houses the same transit has none.
    Horoskop_akt.Haus_Laenge(1, -1);
    EXPECT_FALSE(RH7::Rhythmus_moeglich(Horoskop_akt));
}

// A point of the kind that the chart lacks (Chiron outside its table) is not active in the
// rhythm: it has no house and no place in a period.
TEST_F(Rh7Fenster, APointTheChartLacksHasNoPlaceInTheRhythm) {
    muenchenRadix();
    RH7::Rechne_Rh7(30, false);
    ASSERT_GE(RH7::Ergebnis().Planeten[Punkt::CHI].Haus, 1);
    Horoskop_akt.Planet_Laenge(Punkt::CHI, -1);
    Horoskop_akt.Planet_Speed(Punkt::CHI, -1);
    RH7::Rechne_Rh7(30, false);
    const RH7::Rh7_Planet& chiron = RH7::Ergebnis().Planeten[Punkt::CHI];
    EXPECT_EQ(chiron.Haus, 0);
    EXPECT_EQ(chiron.Alter, -1.0f);
    EXPECT_FALSE(chiron.Im_Haus);
    EXPECT_GE(RH7::Ergebnis().Planeten[Punkt::SON].Haus, 1);
}

TEST_F(Rh7Fenster, OpensOnTheFirstPeriodAndStepsThroughTheList) {
    muenchenRadix();
    Config_Parameter.PBoolean(Par_RH7_retrograd, true);
    fRh7* w = fRh7::Show(nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->comPeriode()->count(), 22);
    EXPECT_EQ(w->Start(), 0);
    EXPECT_TRUE(w->optRichtung(0)->isChecked());
    EXPECT_EQ(RH7::Ergebnis().Haus, 12);
    w->comDown()->click();
    EXPECT_EQ(w->Start(), 0);
    w->comPeriode()->setCurrentIndex(21);
    EXPECT_EQ(w->Start(), 147);
    w->comUp()->click();
    EXPECT_EQ(w->comPeriode()->count(), 23);
    EXPECT_EQ(w->Start(), 154);
    EXPECT_EQ(w->comPeriode()->currentText(), QStringLiteral("154   bis  161"));
    // Switching the direction stores it and counts the same period the other way.
    w->comPeriode()->setCurrentIndex(0);
    w->optRichtung(1)->click();
    EXPECT_FALSE(Config_Parameter.PBoolean(Par_RH7_retrograd));
    EXPECT_EQ(RH7::Ergebnis().Haus, 1);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(Rh7Fenster, PrintedPageNamesTitleChartAndPeriods) {
    muenchenRadix();
    Config_Parameter.PBoolean(Par_RH7_retrograd, false);
    Config_Parameter.PSingle(Par_RH7_sekundaer, 1.0f);
    fRh7* w = fRh7::Show(nullptr);
    ASSERT_NE(w, nullptr);
    const QString pdf = tempPath(QStringLiteral("rh7.pdf"));
    auto printer = pdfDrucker(pdf);
    {
        platform::PrinterSurface s(*printer);
        EXPECT_TRUE(w->Rh7_Print(s, 0, 70));
        s.EndDoc();
    }
    const QString text = PrintTest::text(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Sieben Jahres Rhythmus - Direkte Progression"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Anna")));
    EXPECT_TRUE(text.contains(DateTime::FormatDatumstring(1985, 7, 15)));
    // Secondary activations on: six periods at most, the last from 35 to 42.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Altersperiode von 35 +bis +42"))))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Altersperiode von 42")));
    const QImage img = bild(pdf);
    EXPECT_FALSE(img.isNull());
}

// The heading of the sign changes is underlined, and only it.
TEST_F(Rh7Fenster, TheSignChangesHeadingIsUnderlinedOnThePage) {
    muenchenRadix();
    fRh7* w = fRh7::Show(nullptr);
    ASSERT_NE(w, nullptr);
    for (const float sprache : {1.0f, 2.0f}) {
        SCOPED_TRACE(sprache);
        Config_Parameter.PSingle(Par_Sprache, sprache);
        const QString kopf = sprache == 2.0f ? QStringLiteral("Sign transition") : QStringLiteral("Zeichenübergänge");
        platform::RecordingSurface s(QSize(794, 1123), false);
        ASSERT_TRUE(w->Rh7_Print(s, 0, 14));
        int unterstrichen = 0, koepfe = 0;
        for (const QString& zeile : s.log()) {
            if (!zeile.startsWith(QStringLiteral("Print"))) continue;
            const bool istKopf = zeile.contains(QLatin1Char('"') + kopf + QLatin1Char('"'));
            koepfe += istKopf;
            if (zeile.contains(QStringLiteral(" underline"))) {
                ++unterstrichen;
                EXPECT_TRUE(istKopf) << zeile.toStdString();
            }
        }
        EXPECT_EQ(koepfe, 2);  // one per period
        EXPECT_EQ(unterstrichen, 2);
    }
}

// An option the database refuses: said under the window's name, the box and the buttons show the
// stored options again, and the table is drawn with them.
TEST_F(Rh7Fenster, ARefusedOptionIsReportedAndTheStoredOneShows) {
    muenchenRadix();
    Config_Parameter.PSingle(Par_RH7_sekundaer, 0.0f);
    Config_Parameter.PBoolean(Par_RH7_retrograd, true);
    fRh7* w = fRh7::Show(nullptr);
    ASSERT_NE(w, nullptr);
    for (const char* art : {"INSERT", "UPDATE"})
        run(QStringLiteral("CREATE TRIGGER sperre_%1 BEFORE %1 ON C_Common_Parameter "
                           "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                .arg(QString::fromLatin1(art)));
    const struct {
        const char* knopf;
        std::function<void()> klick;
        const char* titel;
    } faelle[] = {
        {"chkSekundaer", [w] { w->chkSekundaer()->click(); }, "Morvalen"},
        {"optRichtung(1)", [w] { w->optRichtung(1)->click(); }, "Morvalen"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.knopf);
        messages.clear();
        f.klick();
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(messages.last().text.contains(QStringLiteral("gesperrt")));
        EXPECT_EQ(messages.last().title, QString::fromLatin1(f.titel));
        EXPECT_FALSE(w->chkSekundaer()->isChecked());
        EXPECT_TRUE(w->optRichtung(0)->isChecked());
        EXPECT_EQ(RH7::Ergebnis().Haus, 12);  // still counted backwards
    }
}

// Every text and line of the drawn table ends inside the picture: the window opens over the
// data panel, which is narrower than the table in the fonts installed here.
TEST_F(Rh7Fenster, TheTableOverTheDataPanelFitsInsideItsPicture) {
    muenchenRadix();
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    ASSERT_NE(texts::Horoskop_Daten::Load(&area), nullptr);
    struct Fall {
        float sprache;  // common parameter 36
        float sekundaer;
        bool retro;
        int periode;  // list entry: start age 7 times it
    };
    const Fall faelle[] = {{1, 0, false, 0}, {1, 1, true, 0}, {1, 1, false, 21}, {2, 1, true, 21}, {2, 0, false, 3}};
    const QRegularExpression druck(
        QStringLiteral(R"re(^Print \(([-\d.]+),[-\d.]+\) "(.*)" font=(.*) size=([\d.]+)( bold)?)re"));
    const QRegularExpression linie(QStringLiteral(R"re(^Line \(([-\d.]+),[-\d.]+\)-\(([-\d.]+),)re"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message()
                     << "language " << f.sprache << " secondary " << f.sekundaer << " period " << f.periode);
        Config_Parameter.PSingle(Par_Sprache, f.sprache);
        Config_Parameter.PSingle(Par_RH7_sekundaer, f.sekundaer);
        Config_Parameter.PBoolean(Par_RH7_retrograd, f.retro);
        fRh7::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fRh7* w = fRh7::Show(&area);
        ASSERT_NE(w, nullptr);
        w->comPeriode()->setCurrentIndex(f.periode);
        platform::SurfaceWidget* pic = w->picRh7();
        // The picture inside its window, the window inside the client area.
        EXPECT_LE(pic->geometry().right(), w->rect().right());
        EXPECT_TRUE(area.viewport()->rect().contains(w->Frame()->geometry())) << w->Frame()->geometry().width();

        platform::RecordingSurface rec(pic->size());
        rec.FontName(pic->surface().FontName());
        rec.FontSize(pic->surface().FontSize());
        fRh7::Rh7_Zeichnen(rec, w->Start());
        const double breite = rec.ScaleWidth();
        int texte = 0;
        for (const QString& zeile : rec.log()) {
            if (const auto m = druck.match(zeile); m.hasMatch()) {
                ++texte;
                rec.FontName(m.captured(3));
                rec.FontSize(m.captured(4).toDouble());
                rec.FontBold(!m.captured(5).isEmpty());
                const double ende = m.captured(1).toDouble() + rec.TextWidth(m.captured(2));
                EXPECT_LE(ende, breite) << zeile.toStdString();
            } else if (const auto l = linie.match(zeile); l.hasMatch()) {
                EXPECT_LE(std::max(l.captured(1).toDouble(), l.captured(2).toDouble()), breite) << zeile.toStdString();
            }
        }
        EXPECT_GE(texte, 6);
    }
    Config_Parameter.PSingle(Par_Sprache, 1);
    fRh7::Unload();
    texts::Horoskop_Daten::Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace morvalen::testing
