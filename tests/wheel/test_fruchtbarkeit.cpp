// The fertility cycle: the first chart in January of a chosen year at which the Sun leads the
// Moon by the chart's own angle, at the chart's place and clock settings; a new temporary chart
// that leaves the stored chart's rows exactly as they were.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDataStream>
#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>

#include "RechenFixture.h"
#include "TestSql.h"
#include "wheel/fFruchtb.h"

using morvalen::wheel::fFruchtb;

namespace morvalen::testing {
namespace {

constexpr long COM = 4;

class Fruchtbarkeit : public RechenTest {
protected:
    // Every row of the chart tables, each value with its type, in storage order.
    static QByteArray zeilen() {
        QByteArray out;
        QDataStream s(&out, QIODevice::WriteOnly);
        for (const char* t : {"Person", "Person_Ref", "Planet", "Häuser", "Aspekt", "Verteilung"}) {
            QSqlQuery q = runSql(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(QString::fromUtf8(t)));
            int n = 0;
            while (q.next()) {
                ++n;
                for (int i = 0; i < q.record().count(); ++i) s << q.value(i);
            }
            s << QString::fromUtf8(t) << n;
        }
        return out;
    }
    static double winkel(const clHoroskop& h) {
        return horoscope::Phasenwinkel(h.Planet_Laenge(Punkt::SON), h.Planet_Laenge(Punkt::MON));
    }
    // A radix of Wien stored at a moment near `start` (UT) at which the Sun leads the Moon by A0.
    long radix(double A0, double start, const QString& name) {
        const double t = horoscope::Suche_Mondphasen_Wiederkehr(A0, start + 31, false);
        wien(Kind::RAD, t, true, name);
        EXPECT_GT(Horoskop_akt.id(), 0);
        EXPECT_NEAR(winkelAbstand(winkel(Horoskop_akt), A0), 0, 0.01);
        messages.clear();  // the notice that Luzifer has no data
        return Horoskop_akt.id();
    }
    // The current chart is the first fertility chart of `jahr` for the angle A0.
    static void istErsteImJanuar(int jahr, double A0) {
        EXPECT_EQ(Horoskop_akt.Jahr(), jahr);
        EXPECT_EQ(Horoskop_akt.Monat(), 1);
        // A lunar month earlier lies in December.
        EXPECT_LE(Horoskop_akt.Tag(), 30);
        EXPECT_NEAR(winkelAbstand(winkel(Horoskop_akt), A0), 0, 0.02);
    }
};

TEST_F(Fruchtbarkeit, FirstJanuaryChartOfTheYearAtTheRadixAngleLeavesTheStoredRadixAsItWas) {
    const long id = radix(90.0, MVMOD1::MJD(10, 5, 1990, 0) + 2400000.5, QStringLiteral("Eva"));
    const double A0 = winkel(Horoskop_akt);
    wheel::Grafik* g = fenster();
    ASSERT_NE(g, nullptr);
    int gezeigt = 0;
    wheel::grafikHost().Daten_Anzeigen = [&gezeigt] { ++gezeigt; };
    const QImage wheelVorher = bild(*g);
    const QByteArray vorher = zeilen();

    beimDialog<fFruchtb>([](fFruchtb& d) {
        auto* jahr = d.findChild<QLineEdit*>(QStringLiteral("inpJahr"));
        EXPECT_EQ(jahr->text(), QString::number(QDate::currentDate().year()));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Fruchtbarkeitszyklus"));
        jahr->setText(QStringLiteral("2030"));
        klicke(d, "comOK");
    });
    wheel::Zeige_fFruchtb(main.get());

    for (const auto& m : messages.messages())
        EXPECT_TRUE(m.text.endsWith(QStringLiteral("Luzifer kann nicht berechnet werden."))) << m.text.toStdString();
    istErsteImJanuar(2030, A0);
    EXPECT_EQ(Horoskop_akt.Name(), QStringLiteral("Eva F-Zyklus"));
    // The chart's place and clock settings.
    EXPECT_EQ(Horoskop_akt.Ort(), QStringLiteral("Wien"));
    EXPECT_EQ(Horoskop_akt.Zeitzone(), 1.0f);
    EXPECT_EQ(Horoskop_akt.Sommerzeit(), 0);
    // A new temporary chart, not the stored one: nothing can store it over the radix.
    EXPECT_EQ(Horoskop_akt.id(), 0);
    EXPECT_EQ(Horoskop_akt.Ordner_ID(), 9999);
    EXPECT_EQ(zeilen(), vorher);
    // The data panel and the wheel show the new chart.
    EXPECT_EQ(gezeigt, 1);
    EXPECT_NE(bild(*g), wheelVorher);

    // The stored radix loads as it was.
    Horoskop_akt.Load_Horoskop(id);
    EXPECT_EQ(Horoskop_akt.Name(), QStringLiteral("Eva"));
    EXPECT_NEAR(winkelAbstand(winkel(Horoskop_akt), A0), 0, 1e-9);
}

// Whether the first search lands in December of the year before or in January, the result is
// the first return in January; a second use appends the mark again.
TEST_F(Fruchtbarkeit, EveryYearGivesItsFirstJanuaryReturn) {
    const long id = radix(300.0, MVMOD1::MJD(3, 11, 1975, 0) + 2400000.5, QStringLiteral("Ida"));
    const double A0 = winkel(Horoskop_akt);
    const QByteArray vorher = zeilen();
    for (int jahr = 2026; jahr <= 2033; ++jahr) {
        SCOPED_TRACE(jahr);
        Horoskop_akt.Load_Horoskop(id);
        wheel::Rechne_Fruchtbarkeit(jahr);
        istErsteImJanuar(jahr, A0);
    }
    wheel::Rechne_Fruchtbarkeit(2034);
    EXPECT_EQ(Horoskop_akt.Name(), QStringLiteral("Ida F-Zyklus F-Zyklus"));
    EXPECT_EQ(zeilen(), vorher);
}

// A combin: its fertility chart keeps its own January moment at the combin's place instead of
// being moved back to the mean moment of its references.
TEST_F(Fruchtbarkeit, CombinKeepsTheJanuaryMoment) {
    const long a = radix(45.0, MVMOD1::MJD(1, 4, 1980, 0) + 2400000.5, QStringLiteral("A"));
    const long b = radix(200.0, MVMOD1::MJD(1, 9, 1984, 0) + 2400000.5, QStringLiteral("B"));
    Horoskop_akt.Typ_ID(COM);
    Horoskop_akt.New_Horoskop();
    Horoskop_akt.Add_Referenz(a, true);
    Horoskop_akt.Add_Referenz(b, false);
    Horoskop_akt.Name(QStringLiteral("A & B"));
    Horoskop_akt.Haeusersystem_ID(1);
    Horoskop_akt.Ordner_ID(1);
    Horoskop_akt.Rechne_Horoskop(true);
    ASSERT_GT(Horoskop_akt.id(), 0);
    const float laenge = Horoskop_akt.Laenge(), breite = Horoskop_akt.Breite();
    const double A0 = winkel(Horoskop_akt);
    messages.clear();
    const QByteArray vorher = zeilen();

    wheel::Rechne_Fruchtbarkeit(2031);
    istErsteImJanuar(2031, A0);
    EXPECT_EQ(Horoskop_akt.Laenge(), laenge);
    EXPECT_EQ(Horoskop_akt.Breite(), breite);
    EXPECT_EQ(zeilen(), vorher);
}

TEST_F(Fruchtbarkeit, NoWholeYearIsRefusedAndCancelChangesNothing) {
    radix(90.0, MVMOD1::MJD(10, 5, 1990, 0) + 2400000.5, QStringLiteral("Eva"));
    const QDate datum(Horoskop_akt.Jahr(), Horoskop_akt.Monat(), Horoskop_akt.Tag());
    const long id = Horoskop_akt.id();
    for (const char* text : {"abc", "2030.5", "3000", "", "-1000"}) {
        SCOPED_TRACE(text);
        messages.clear();
        bool offen = false;
        beimDialog<fFruchtb>([&](fFruchtb& d) {
            d.findChild<QLineEdit*>(QStringLiteral("inpJahr"))->setText(QString::fromUtf8(text));
            klicke(d, "comOK");
            offen = d.isVisible();
            klicke(d, "comCancel");
        });
        wheel::Zeige_fFruchtb(main.get());
        EXPECT_TRUE(offen);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("Ungültiges Jahr\n\nErlaubt sind die Jahre von -999 bis 2999."));
        EXPECT_EQ(Horoskop_akt.Name(), QStringLiteral("Eva"));
        EXPECT_EQ(QDate(Horoskop_akt.Jahr(), Horoskop_akt.Monat(), Horoskop_akt.Tag()), datum);
        EXPECT_EQ(Horoskop_akt.id(), id);
    }
}

TEST_F(Fruchtbarkeit, DialogSpeaksEnglish) {
    setEnglish(true);
    beimDialog<fFruchtb>([](fFruchtb& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Fertility Cycle"));
        EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("Label1"))->text().startsWith(QStringLiteral("Please enter")));
        EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("comCancel"))->text(), QStringLiteral("Cancel"));
        EXPECT_EQ(d.property("HelpContextID").toInt(), 200);
        klicke(d, "comCancel");
    });
    wheel::Zeige_fFruchtb(main.get());
}

}  // namespace
}  // namespace morvalen::testing
