// The planetary clock's computation: the moving planets of the sky among themselves, their
// stations and sign ingresses. The 2024 clock against Swiss Ephemeris lives in the _swe file.
#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

#include "ZeitgrafikFixture.h"
#include "platform/Services.h"
#include "platform/widgets/PrinterSurface.h"
#include "platform/widgets/RecordingSurface.h"
#include "platform/widgets/SurfaceWidget.h"
#include "timegraphics/Planetenuhr.h"

namespace morvalen::testing {
namespace {

using namespace timegraphics;

class Planetenuhr : public ZeitgrafikTest {
protected:
    // The sky data of the kind "PUZ" and its moving planets.
    void uhr(Scan_Daten& d, std::array<bool, 15>& aktiv) {
        muenchenRadix();
        const long puz = art("PUZ");
        ASSERT_GT(puz, 0);
        Scan_Daten_fuer(Horoskop_akt, puz, QStringLiteral("progressiv"), d);
        Config_Horoskopart.Find_ID(puz);
        for (int p = 1; p <= 14; ++p) aktiv[static_cast<size_t>(p)] = Config_Horoskopart.Planet_aktiv(p);
    }
};

TEST_F(Planetenuhr, AMonthRunsInTwoHundredStepsAndTheStartStateOpensEachRow) {
    Scan_Daten d;
    std::array<bool, 15> aktiv{};
    uhr(d, aktiv);
    const Zeitraum zr = Zeitraum_aus(3, 2024, 3, 2024);
    const PUZ_Ergebnis e = Calculate_PUZ(d, aktiv, zr.von, zr.bis);
    // 31 days / 200 per step: the last step lies at or just before the end.
    EXPECT_GE(e.Schritte, 200);
    EXPECT_LE(e.Schritte, 201);
    ASSERT_FALSE(e.Planeten.empty());
    for (size_t k = 0; k < e.Planeten.size(); ++k) {
        EXPECT_GE(e.Zeilen[k][kPUZ_Richtung].Anzahl, 1);
        EXPECT_EQ(e.Zeilen[k][kPUZ_Richtung].Exakt[0], zr.von);
        EXPECT_EQ(e.Zeilen[k][kPUZ_Zeichen].Exakt[0], zr.von);
    }
    // The Moon has no aspect row, and nobody has one for it.
    for (size_t k = 0; k < e.Planeten.size(); ++k) {
        EXPECT_FALSE(e.Zeilen[k][2].Aktiv) << e.Planeten[k];
        if (e.Planeten[k] == 2)
            for (int q = 1; q <= 14; ++q) EXPECT_FALSE(e.Zeilen[k][q].Aktiv) << q;
    }
    // Pluto stays in Aquarius and direct all month: one entry in each of its two rows.
    const auto pl = std::find(e.Planeten.begin(), e.Planeten.end(), d.ID_PLU);
    ASSERT_NE(pl, e.Planeten.end());
    const Transit_Zeilen& z = e.Zeilen[static_cast<size_t>(pl - e.Planeten.begin())];
    EXPECT_EQ(z[kPUZ_Zeichen].Anzahl, 1);
    EXPECT_EQ(z[kPUZ_Zeichen].Aspekt[0], 11);
    EXPECT_EQ(z[kPUZ_Richtung].Anzahl, 1);
    EXPECT_EQ(z[kPUZ_Richtung].Aspekt[0], 1);
}

TEST_F(Planetenuhr, ACancelStopsTheRunAtTheStepAndNoPlanetsRecordNothing) {
    Scan_Daten d;
    std::array<bool, 15> aktiv{};
    uhr(d, aktiv);
    const Zeitraum zr = Zeitraum_aus(1, 2024, 12, 2024);
    int schritte = 0;
    const PUZ_Ergebnis e = Calculate_PUZ(d, aktiv, zr.von, zr.bis, [&](double) { return ++schritte < 3; });
    EXPECT_EQ(e.Schritte, 3);
    const PUZ_Ergebnis leer = Calculate_PUZ(d, std::array<bool, 15>{}, zr.von, zr.bis);
    EXPECT_TRUE(leer.Planeten.empty());
    EXPECT_TRUE(leer.Zeilen.empty());
}

}  // namespace
}  // namespace morvalen::testing

namespace morvalen::testing {
namespace {

class PlanetenuhrFenster : public ZeitgrafikTest {
protected:
    // Horoskop_akt as the planetary clock of a period, as its command leaves it before the window.
    void uhrPeriode(int m1, int j1, int m2, int j2) {
        muenchenRadix();
        Horoskop_akt.Typ_ID(art("PUZ"));
        Horoskop_akt.id(0);
        Zeitraum_Monat_von = static_cast<qint16>(m1);
        Zeitraum_Jahr_von = static_cast<qint16>(j1);
        Zeitraum_Monat_bis = static_cast<qint16>(m2);
        Zeitraum_Jahr_bis = static_cast<qint16>(j2);
        messages.clear();
    }
};

TEST_F(PlanetenuhrFenster, OpensWithoutBaseChartDrawsAndPrintsTheClock) {
    uhrPeriode(1, 2024, 12, 2024);
    timegraphics::Trans_Grafik* w = timegraphics::Trans_Grafik::Show(nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Geladen());
    EXPECT_FALSE(w->PUZ().Planeten.empty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Planetenuhr Zeitraum"));
    EXPECT_TRUE(messages.messages().empty());
    // Something was drawn on the first page: dark pixels of the frames and bars.
    const QImage& img = w->Seite(0)->surface().image();
    int dunkel = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) dunkel += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(dunkel, 100);

    const QString pdf = tempPath(QStringLiteral("planetenuhr.pdf"));
    auto printer = pdfDrucker(pdf);
    {
        platform::PrinterSurface s(*printer);
        w->Print_auf(s, QString());
        s.EndDoc();
    }
    const QString text = PrintTest::text(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Planetenuhr Zeitraum"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Januar +2024 - Dezember +2024"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Seite: +1\\b")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Seite: +2\\b")))) << text.toStdString();
    EXPECT_FALSE(bild(pdf).isNull());
}

// A printer that refuses to print one text.
class Stoerdrucker : public platform::RecordingSurface {
public:
    explicit Stoerdrucker(QString stoerer) : RecordingSurface(QSize(794, 1123), false), stoerer_(std::move(stoerer)) {}

protected:
    void drawText(QPointF topLeft, const QString& text, platform::RgbColor color) override {
        if (text == stoerer_) throw std::runtime_error("Druckerfehler");
        RecordingSurface::drawText(topLeft, text, color);
    }

private:
    QString stoerer_;
};

// The page head of the printed clock: traced, and in the tolerant mode a head step that fails is
// passed over, the rest of the head still printed; otherwise the failure ends the printout.
TEST_F(PlanetenuhrFenster, APageHeadStepThatFailsIsSkippedOnlyInTheTolerantMode) {
    uhrPeriode(3, 2024, 3, 2024);
    timegraphics::Trans_Grafik* w = timegraphics::Trans_Grafik::Show(nullptr);
    ASSERT_NE(w, nullptr);
    const struct {
        const char* modus;
        bool weiter;
    } faelle[] = {{"RESUME", true}, {"0", false}, {"", false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.modus);
        timegraphics::zeitgrafikHooks().Debug_Mode = [m = QString::fromLatin1(f.modus)] { return m; };
        COMMON::Close_Trace();
        Trace_aktiv = true;
        Stoerdrucker s(QStringLiteral("Planetenuhr Zeitraum"));
        if (f.weiter) {
            EXPECT_NO_THROW(w->Print_auf(s, QString()));
        } else {
            EXPECT_THROW(w->Print_auf(s, QString()), std::runtime_error);
        }
        Trace_aktiv = false;
        COMMON::Close_Trace();
        const QString log = s.log().join(QLatin1Char('\n'));
        // The period and the page number stand in the head only when it went on past the title.
        EXPECT_EQ(log.contains(QRegularExpression(QStringLiteral("\"M.rz +2024 - M.rz +2024\""))), f.weiter)
            << log.toStdString();
        EXPECT_EQ(log.contains(QRegularExpression(QStringLiteral("\"Seite: +1\""))), f.weiter);
        QFile trace(dataFolder() + QStringLiteral("Error.trc"));
        ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
        const QString spur = QString::fromLatin1(trace.readAll());
        EXPECT_TRUE(spur.contains(QStringLiteral("\"Enter Print_PUZ_Header\""))) << spur.toStdString();
        EXPECT_EQ(spur.contains(QStringLiteral("\"Print_Header: Seite\"")), f.weiter);
        EXPECT_EQ(spur.contains(QStringLiteral("\"Exit Print_PUZ_Header\"")), f.weiter);
    }
}

}  // namespace
}  // namespace morvalen::testing
