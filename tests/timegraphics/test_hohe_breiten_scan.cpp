// A progression chart and the scans of the same moment, at high latitudes beyond the polar
// circles and up to 80 degrees in both hemispheres: the progression period's scan and the aspect
// finder (on a progression chart) have an AC and an MC exactly where the progression chart of that
// moment has them, and the same ones.
#include <QDate>
#include <cmath>
#include <vector>

#include "ZeitgrafikFixture.h"
#include "analysis/AspektSuche.h"
#include "astro/MVMOD1.h"

namespace morvalen::testing {
namespace {

using namespace timegraphics;

double abstand(double a, double b) { return std::fabs(MVMOD2::Winkel_Differenz(a, b)); }

class HoheBreitenScan : public ZeitgrafikTest {
protected:
    // The radix of birth g in house system `system`, computed and stored; its id.
    long radix(Zufallsgeburt& g, long system) {
        Reset_Horoskop_akt();
        clHoroskop& h = Horoskop_akt;
        h.Typ_ID(art("RAD"));
        h.New_Horoskop();
        h.Name(QStringLiteral("Nord"));
        h.Tag(g.tag);
        h.Monat(g.monat);
        h.Jahr(g.jahr);
        h.zeit(g.zeit);
        h.Ort_ID(ortFuer(g));
        h.Ort(g.ort);
        h.Land(g.land);
        h.Sommerzeit(0);
        h.Alt_Zeitzone(0);
        h.Haeusersystem_ID(system);
        h.Ordner_ID(1);
        h.Rechne_Horoskop(true);
        return h.id();
    }

    // Horoskop_akt as the progression chart of the radix for `datum` at 6:00 UT; the day number
    // (MJD) of 0:00 UT of that date, the moment the chart is progressed for.
    static double progression(long radixId, QDate datum) {
        Reset_Horoskop_akt();
        clHoroskop& h = Horoskop_akt;
        h.Typ_ID(art("PRO"));
        h.New_Horoskop();
        h.Add_Referenz(radixId, true);
        const clHoroskop* r = h.ReferenzHoroskop(1);
        const double zone = r ? r->Zeitzone() : 0;
        // 6:00 UT as the clock time of the radix's zone, on the day before or after if need be.
        double stunde = 6 + zone;
        QDate tag = datum;
        if (stunde < 0) {
            stunde += 24;
            tag = tag.addDays(-1);
        } else if (stunde >= 24) {
            stunde -= 24;
            tag = tag.addDays(1);
        }
        h.Name(QStringLiteral("Progression"));
        h.Ort(QStringLiteral("progressiv"));
        h.Tag(tag.day());
        h.Monat(tag.month());
        h.Jahr(tag.year());
        h.zeit(QTime(static_cast<int>(stunde), static_cast<int>(std::round((stunde - std::floor(stunde)) * 60))));
        h.Sommerzeit(0);
        h.Haeusersystem_ID(r ? r->Haeusersystem_ID() : 0);
        h.Rechne_Horoskop(false);
        return MVMOD1::MJD(datum.day(), datum.month(), datum.year(), 0);
    }
};

TEST_F(HoheBreitenScan, AProgressionChartAndTheScansOfItsMomentHaveTheSameAxes) {
    std::vector<Zufallsgeburt> geburten = zufallsGeburtenHoch(6, 7);
    const double fest[] = {70, 75, -70};
    for (int i = 0; i < 3; ++i) {
        Zufallsgeburt f = geburten[static_cast<size_t>(i + 1)];  // typed by hand: no place yet
        f.ortID = 0;
        f.breite = fest[i];
        geburten.push_back(f);
    }
    const long systeme[] = {1, 2, 3, 4};  // PLA, KOC, REG, EQU
    int mit = 0, ohne = 0;
    for (Zufallsgeburt& g : geburten) {
        for (long system : systeme) {
            const long id = radix(g, system);
            ASSERT_GT(id, 0);
            messages.clear();
            const clHoroskop* rad = nullptr;
            // Ten dates of a progression period of ten years, from the 20th birthday on.
            for (int k = 0; k < 10; ++k) {
                const QDate datum = QDate(g.jahr + 20 + k, 1 + (k * 5) % 12, 1 + (k * 7) % 28);
                SCOPED_TRACE(::testing::Message()
                             << "system " << system << " at " << g.breite << ", " << g.laenge << " born " << g.tag
                             << "." << g.monat << "." << g.jahr << ", " << datum.toString(Qt::ISODate).toStdString());
                const double tag = progression(id, datum);
                const clHoroskop& p = Horoskop_akt;
                rad = p.ReferenzHoroskop(1);
                ASSERT_NE(rad, nullptr);
                const bool achsen = p.Haus_Laenge(1) >= 0;
                EXPECT_EQ(p.Planet_aktiv(Punkt::AC), achsen);
                achsen ? ++mit : ++ohne;

                // The progression period's scan of the same radix.
                Scan_Daten d;
                Scan_Daten_fuer(*rad, art("PRZ"), QStringLiteral("progressiv"), d);
                // The aspect finder opened on the progression chart.
                const analysis::Suchrahmen r = analysis::Init_Suche();
                for (int punkt : {Punkt::AC, Punkt::MC}) {
                    const double scan = Calculate_Planet(d, punkt, tag);
                    const double finder = analysis::Calculate_Planet(r, punkt, tag + 0.5).Laenge;
                    if (!achsen) {
                        EXPECT_LT(scan, 0) << "point " << punkt;
                        EXPECT_LT(finder, 0) << "point " << punkt;
                        continue;
                    }
                    const double chart = p.Planet_Laenge(punkt);
                    EXPECT_LT(abstand(scan, chart), 0.02)
                        << "point " << punkt << " scan " << scan << " chart " << chart;
                    EXPECT_LT(abstand(finder, chart), 0.02)
                        << "point " << punkt << " finder " << finder << " chart " << chart;
                }
            }
        }
    }
    // Both kinds of chart occur: Placidus and Koch have no axes beyond the polar circles.
    EXPECT_GT(mit, 100);
    EXPECT_GT(ohne, 40);
    for (const auto& m : messages.messages())
        EXPECT_TRUE(m.text == QStringLiteral("Häuser für diese Breite nicht berechenbar") ||
                    m.text.endsWith(QStringLiteral("Luzifer kann nicht berechnet werden.")))
            << m.text.toStdString();
}

}  // namespace
}  // namespace morvalen::testing
