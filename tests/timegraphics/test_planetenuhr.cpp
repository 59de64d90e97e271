// The planetary clock's computation: the moving planets of the sky among themselves, their
// stations and sign ingresses. The 2024 clock against Swiss Ephemeris lives in the _swe file.
#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

#include <cmath>

#include "ZeitgrafikFixture.h"
#include "astro/Bodies.h"
#include "astro/MVMOD1.h"
#include "astro/MVMOD2.h"
#include "config/DateTime.h"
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
        if (e.Planeten[k] == 2) {
            for (int q = 1; q <= 14; ++q) EXPECT_FALSE(e.Zeilen[k][q].Aktiv) << q;
        }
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

// A sky of its own: points 1..16 with the usual ids, the given aspect angles (with or without
// multiples) each with orb `orbis` between every pair.
Scan_Daten himmel(std::vector<std::pair<float, bool>> winkel, float orbis) {
    Scan_Daten d;
    d.Art = Zeitart::TRZ;
    int* ids[] = {&d.ID_SON, &d.ID_MON, &d.ID_MER, &d.ID_VEN, &d.ID_MAR, &d.ID_JUP, &d.ID_SAT, &d.ID_URA,
                  &d.ID_NEP, &d.ID_PLU, &d.ID_MKN, &d.ID_LIL, &d.ID_LUZ, &d.ID_CHI, &d.ID_AC,  &d.ID_MC};
    for (int i = 0; i < 16; ++i) *ids[i] = i + 1;
    d.Anzahl_Aspekte = static_cast<int>(winkel.size());
    d.Asp_Winkel.assign(1, 0.0f);
    d.Asp_Vielfache.assign(1, 0);
    for (const auto& [w, v] : winkel) {
        d.Asp_Winkel.push_back(w);
        d.Asp_Vielfache.push_back(v ? 1 : 0);
    }
    d.Orben.assign((kPunkte + 1) * (kPunkte + 1) * (d.Anzahl_Aspekte + 1), 0.0f);
    for (int p = 1; p <= kPunkte; ++p)
        for (int q = 1; q <= kPunkte; ++q)
            for (int a = 1; a <= d.Anzahl_Aspekte; ++a) d.Orbis(p, q, a) = orbis;
    return d;
}

double laenge(int punkt, double mjd) {
    return ::astro::computeBody(static_cast<::astro::Body>(punkt - 1), mjd + 2400000.5).lon;
}

// The moments at which points p and q (Sun ... Pluto) stand at angle w, by fine stepping of the
// program's own positions.
std::vector<double> exakt_zwischen(int p, int q, float w, double von, double bis) {
    std::vector<double> t;
    const double h = 0.01;
    auto f = [&](double x) { return abstand_zu(MVMOD2::Winkel_Differenz(laenge(p, x), laenge(q, x)), w); };
    double f0 = f(von);
    for (double x = von + h; x <= bis; x += h) {
        const double f1 = f(x);
        if (passiert(f0, f1)) t.push_back(x - h + h * std::fabs(f0 / (f1 - f0)));
        f0 = f1;
    }
    return t;
}

// The exact moments of aspect a in row q of planet p.
std::vector<double> exakt_in(const PUZ_Ergebnis& e, int p, int q, int a) {
    const size_t k = static_cast<size_t>(std::find(e.Planeten.begin(), e.Planeten.end(), p) - e.Planeten.begin());
    std::vector<double> t;
    const Transit_Zeile& z = e.Zeilen[k][q];
    for (int i = 0; i < z.Anzahl; ++i) {
        if (z.Aspekt[i] != a || z.Exakt[i] == 0) continue;
        t.push_back(z.Exakt[i]);
        // The bar reaches its exact moment.
        if (z.Ende[i] != 0) {
            EXPECT_GE(z.Ende[i], z.Exakt[i]);
        }
    }
    return t;
}

TEST(PlanetenuhrAspekte, EveryExactMomentIsKeptWhateverTheOrbAtTheStepsAndAtEveryMultiple) {
    // Orbs far below the day's relative motion of Mercury and Venus; an aspect of 72 degrees with
    // multiples also stands at 144; a trine orb wide enough to hold Mercury's whole loop of
    // February and March past Jupiter's trine point, which it passes three times in one passage.
    const struct {
        float winkel;
        bool vielfache;
        float orbis;
        int p, q;
        bool schleife;
    } faelle[] = {
        {0, false, 0.3f, 1, 3, false}, {60, false, 0.3f, 3, 4, false},  {90, false, 0.2f, 4, 5, false},
        {72, true, 0.3f, 1, 6, false}, {180, false, 0.3f, 3, 6, false}, {120, false, 8.f, 3, 6, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.p << "-" << f.q << " angle " << f.winkel << " orb " << f.orbis);
        const Scan_Daten d = himmel({{f.winkel, f.vielfache}}, f.orbis);
        std::array<bool, 15> aktiv{};
        aktiv[static_cast<size_t>(f.p)] = aktiv[static_cast<size_t>(f.q)] = true;
        const Zeitraum zr = Zeitraum_aus(1, 2026, 12, 2026);
        const PUZ_Ergebnis e = Calculate_PUZ(d, aktiv, zr.von, zr.bis);
        std::vector<double> wahr;
        size_t vielfache = 0;
        for (float w = f.winkel; w <= 180; w += f.winkel) {
            const std::vector<double> bei = exakt_zwischen(f.p, f.q, w, zr.von, zr.bis);
            wahr.insert(wahr.end(), bei.begin(), bei.end());
            if (w > f.winkel) vielfache += bei.size();
            if (!f.vielfache || f.winkel == 0) break;
        }
        if (f.vielfache) {
            EXPECT_GT(vielfache, 0u);
        }
        if (f.schleife) {
            ASSERT_GE(wahr.size(), 3u);
            EXPECT_LT(wahr[2] - wahr[0], 60);
        }
        ASSERT_GE(wahr.size(), 1u);
        for (auto [p, q] : {std::pair{f.p, f.q}, std::pair{f.q, f.p}}) {
            const std::vector<double> uhr = exakt_in(e, p, q, 1);
            EXPECT_EQ(uhr.size(), wahr.size()) << "row of " << p;
            for (double t : wahr) {
                int treffer = 0;
                for (double u : uhr) treffer += std::fabs(u - t) < 0.002;
                EXPECT_EQ(treffer, 1) << "row of " << p << ": exact at MJD " << t;
            }
        }
    }
}

TEST(PlanetenuhrAspekte, APointWithoutAPositionTakesPartInNothing) {
    // Point 13 (Luzifer) has no source here, as without its file: no position at any moment.
    Scan_Daten d = himmel({{0, false}, {90, false}}, 8);
    d.ID_LUZ = 0;
    const Zeitraum zr = Zeitraum_aus(1, 2026, 12, 2026);
    ASSERT_LT(Calculate_Planet(d, 13, zr.von), 0);
    std::array<bool, 15> aktiv{};
    aktiv[1] = aktiv[3] = aktiv[13] = true;
    const PUZ_Ergebnis e = Calculate_PUZ(d, aktiv, zr.von, zr.bis);
    ASSERT_EQ(e.Planeten, (std::vector<int>{1, 3, 13}));
    for (int r = 1; r <= kPUZ_Zeichen; ++r) EXPECT_EQ(e.Zeilen[2][r].Anzahl, 0) << "Luzifer's row " << r;
    EXPECT_EQ(e.Zeilen[0][13].Anzahl, 0);
    EXPECT_EQ(e.Zeilen[1][13].Anzahl, 0);
    // The others go on as ever: the Sun and Mercury meet.
    EXPECT_GT(e.Zeilen[0][3].Anzahl, 0);
    EXPECT_GT(e.Zeilen[1][kPUZ_Zeichen].Anzahl, 1);
}

TEST(PlanetenuhrAspekte, AFullRowGivesItsOwnMessageInBothLanguages) {
    // Ten years of Mercury: over sixty stations; the Moon changes sign every two and a half days.
    const Scan_Daten d = himmel({{0, false}}, 1);
    std::array<bool, 15> aktiv{};
    aktiv[2] = aktiv[3] = true;
    const Zeitraum zr = Zeitraum_aus(1, 2020, 12, 2030);
    const PUZ_Ergebnis e = Calculate_PUZ(d, aktiv, zr.von, zr.bis);
    EXPECT_TRUE(e.Zu_viele_Richtungswechsel);
    EXPECT_TRUE(e.Zu_viele_Zeichenwechsel);
    EXPECT_EQ(PUZ_Meldungen(e, false),
              (QStringList{QStringLiteral("Zu viele Richtungswechsel. Verkleinern Sie den Zeitraum"),
                           QStringLiteral("Zu viele Zeichenwechsel. Verkleinern Sie den Zeitraum")}));
    EXPECT_EQ(PUZ_Meldungen(e, true),
              (QStringList{QStringLiteral("Too many direction changes, please shorten the time period"),
                           QStringLiteral("Too many sign transitions, please shorten the time period")}));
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
    img.save(QStringLiteral(MORVALEN_TEST_ARTIFACTS) + QStringLiteral("/planetenuhr_bildschirm.png"));
    int dunkel = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) dunkel += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(dunkel, 100);

    // A click on a bar of the first block names its exact moment.
    const PUZ_Ergebnis& e = w->PUZ();
    const Transit_Zeilen& z = e.Zeilen[0];
    int r = 1;
    while (r <= 14 && !z[r].Aktiv) ++r;
    ASSERT_LE(r, 14);
    int j = 0;
    while (j < z[r].Anzahl && z[r].Exakt[j] == 0) ++j;
    ASSERT_LT(j, z[r].Anzahl);
    const Zeitraum zr = w->Periode();
    const double W = std::round(w->Seite(0)->surface().visibleSize().width() * 15.0 - 300);
    const double t = z[r].Exakt[j];
    const QString text = w->Hotspot_Text((W - 400) / (zr.bis - zr.von) * (t - zr.von) + 400, 150 + 600);
    int tag, monat, jahr;
    double h;
    MVMOD1::CALDAT(t, tag, monat, jahr, h);
    EXPECT_TRUE(text.contains(QStringLiteral("exakt ") + DateTime::FormatDatumstring(jahr, monat, tag)))
        << text.toStdString();

    const QString pdf = tempPath(QStringLiteral("planetenuhr.pdf"));
    auto printer = pdfDrucker(pdf);
    {
        platform::PrinterSurface s(*printer);
        w->Print_auf(s, QString());
        s.EndDoc();
    }
    const QString gedruckt = PrintTest::text(pdf);
    EXPECT_TRUE(gedruckt.contains(QStringLiteral("Planetenuhr Zeitraum"))) << gedruckt.toStdString();
    EXPECT_TRUE(gedruckt.contains(QRegularExpression(QStringLiteral("Januar +2024 - Dezember +2024"))))
        << gedruckt.toStdString();
    EXPECT_TRUE(gedruckt.contains(QRegularExpression(QStringLiteral("Seite: +1\\b")))) << gedruckt.toStdString();
    EXPECT_TRUE(gedruckt.contains(QRegularExpression(QStringLiteral("Seite: +2\\b")))) << gedruckt.toStdString();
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
