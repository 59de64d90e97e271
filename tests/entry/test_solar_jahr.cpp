// A solar return keeps the year it was asked for: births near the new year, whose return often
// falls into the calendar year next to the one asked for, in zones around the world. Each return
// is asked for through the dialog and then computed again as the user can: once more on show
// ("Neu Rechnen" stores it again), loaded from the database, edited in the dialog without a
// change, and stepped by the time correction a year forwards and back. Swiss Ephemeris finds the
// moments on its own: the Sun back at the radix Sun next to the birthday of the year (within
// three minutes: in the decades ahead the two reckon Universal Time apart by a minute or more,
// while a return of the wrong year lies a year away).
#include <QDate>
#include <random>

#include "AbleitungFixture.h"
#include "entry/Datein_Solar.h"
#include "entry/Korrektur.h"

#ifdef MORVALEN_HAVE_SWE
#include "Swe.h"

using namespace morvalen;
using namespace morvalen::testing;

namespace {

struct SolarGeburt {
    int tag, monat, jahr;
    QTime zeit;
    double zone;  // hours east of Greenwich, as a free offset of the radix
};

double sjSonne(double jdUT) {
    double x[6];
    char err[256];
    swe_calc_ut(jdUT, SE_SUN, SEFLG_SWIEPH, x, err);
    return x[0];
}

double sjWinkel180(double d) {
    while (d > 180) d -= 360;
    while (d <= -180) d += 360;
    return d;
}

// Swiss Ephemeris' moment (JD UT) at which the Sun stands at L next to jdStart.
double sjRueckkehr(double L, double jdStart) {
    double t = jdStart;
    for (int i = 0; i < 20; ++i) t -= sjWinkel180(sjSonne(t) - L) / 0.9856;
    return t;
}

// The moment Horoskop_akt holds, as a Julian date in UT (a return is kept in GMT).
double sjMoment(const clHoroskop& h) {
    const QDate d(h.Jahr(), h.Monat(), h.Tag());
    return static_cast<double>(d.toJulianDay()) - 0.5 + h.zeit().msecsSinceStartOfDay() / 86400000.0 -
           (h.Zeitzone() + h.Sommerzeit()) / 24.0;
}

class SolarJahrTest : public AbleitungTest {
protected:
    void SetUp() override {
        AbleitungTest::SetUp();
        useFixturePlaces();
        swe_set_ephe_path(const_cast<char*>(SWE_EPHE_PATH));
    }
    void TearDown() override {
        Korrektur::Fenster::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        swe_close();
        AbleitungTest::TearDown();
    }

    // A radix in München with the birth's zone as a free offset, stored.
    long radixMitZone(const SolarGeburt& g, const QString& name) {
        Reset_Horoskop_akt();
        clHoroskop& h = Horoskop_akt;
        h.Typ_ID(art("RAD"));
        h.New_Horoskop();
        h.Name(name);
        h.Tag(g.tag);
        h.Monat(g.monat);
        h.Jahr(g.jahr);
        h.zeit(g.zeit);
        h.Ort_ID(Orte::Muenchen);
        h.Ort(QStringLiteral("München"));
        h.Land(QStringLiteral("Deutschland"));
        h.Sommerzeit(0);
        h.Alt_Zeitzone(100000 + std::lround(g.zone * 3600));
        h.Haeusersystem_ID(1);
        h.Ordner_ID(1);
        h.Rechne_Horoskop(true);
        const long id = h.id();
        EXPECT_GT(id, 0) << name.toStdString();
        messages.clear();
        return id;
    }

    // The return of `jahr` asked for through the dialog, stored; its id.
    long neuesSolar(long radix, int jahr, const QString& name) {
        abgeleitet("SOL", radix);
        onDialog<Datein_Solar::Form>([&](Datein_Solar::Form& f) {
            w<QLineEdit>(f, "Inp_Sol_Name")->setText(name);
            tippen(f, "Inp_Jahr", QString::number(jahr), "Inp_Ort");
            tippen(f, "Inp_Ort", QStringLiteral("Wien"), "Inp_Sol_Name");
            w<QCheckBox>(f, "chk_Save")->setChecked(true);
            klick(f, "Com_OK");
        });
        Datein_Solar::Show();
        return Horoskop_akt.id();
    }

    // The messages of the computations but the notice that Luzifer has no data here.
    QStringList andereMeldungen() const {
        QStringList m;
        for (const QString& t : meldungen())
            if (!t.endsWith(QStringLiteral("Luzifer kann nicht berechnet werden."))) m << t;
        return m;
    }

    // The stored date and clock time of a chart.
    static QString gespeichert(long id) {
        return feld("SELECT printf('%02d.%02d.%d ', Tag, Monat, Jahr) || zeit FROM Person WHERE id = ?", id).toString();
    }
};

TEST_F(SolarJahrTest, AReturnComputedAgainOrSteppedByAYearKeepsItsSolarYear) {
    std::vector<SolarGeburt> geburten = {
        {1, 1, 1990, QTime(0, 30), 1},     {31, 12, 1975, QTime(23, 40), -10}, {31, 12, 1975, QTime(23, 40), 1},
        {31, 12, 1975, QTime(23, 40), 13}, {1, 1, 1961, QTime(0, 10), 14},     {1, 1, 1961, QTime(0, 10), -5},
        {29, 12, 2003, QTime(7, 5), 5.5},
    };
    // Births nobody picked, all within a few days of the new year.
    std::mt19937 zufall(8303);
    const int tage[][2] = {{27, 12}, {28, 12}, {29, 12}, {30, 12}, {31, 12}, {1, 1}, {2, 1}, {3, 1}, {4, 1}};
    const double zonen[] = {-11, -8, -5, -3.5, 0, 1, 2, 5.5, 8, 9.5, 12, 13};
    for (int i = 0; i < 9; ++i) {
        const auto& t = tage[zufall() % std::size(tage)];
        geburten.push_back({t[0], t[1], 1925 + static_cast<int>(zufall() % 90),
                            QTime(static_cast<int>(zufall() % 24), static_cast<int>(zufall() % 60)),
                            zonen[zufall() % std::size(zonen)]});
    }

    int nr = 0;
    for (const SolarGeburt& g : geburten) {
        ++nr;
        const long radix = radixMitZone(g, QStringLiteral("Neujahr %1").arg(nr));
        ASSERT_GT(radix, 0);
        const double radixUT = static_cast<double>(QDate(g.jahr, g.monat, g.tag).toJulianDay()) - 0.5 +
                               g.zeit.msecsSinceStartOfDay() / 86400000.0 - g.zone / 24.0;
        const double L0 = sjSonne(radixUT);
        // Swiss Ephemeris' return of a solar year: the one next to the birthday of that year.
        const auto sweJahr = [&](int jahr) {
            return sjRueckkehr(L0, static_cast<double>(QDate(jahr, g.monat, g.tag).toJulianDay()));
        };
        std::vector<int> jahre = {nr == 1 ? 2021 : 1950 + static_cast<int>(zufall() % 120)};
        jahre.push_back(jahre[0] + 1 + static_cast<int>(zufall() % 7));
        for (const int jahr : jahre) {
            const std::string fall = QStringLiteral("%1.%2.%3 %4 zone %5, solar year %6")
                                         .arg(g.tag)
                                         .arg(g.monat)
                                         .arg(g.jahr)
                                         .arg(g.zeit.toString())
                                         .arg(g.zone)
                                         .arg(jahr)
                                         .toStdString();
            const long id = neuesSolar(radix, jahr, QStringLiteral("Solar %1 %2").arg(nr).arg(jahr));
            ASSERT_GT(id, 0) << fall;
            ASSERT_TRUE(andereMeldungen().isEmpty()) << fall << ": " << andereMeldungen().join(' ').toStdString();
            const double m = sjMoment(Horoskop_akt);
            EXPECT_NEAR((m - sweJahr(jahr)) * 86400, 0, 180) << fall;
            const QString datum = gespeichert(id);

            // "Neu Rechnen": the same moment, stored as it was.
            Horoskop_akt.Rechne_Horoskop(true);
            EXPECT_EQ(sjMoment(Horoskop_akt), m) << fall;
            EXPECT_EQ(gespeichert(id), datum) << fall;

            // Loaded from the database and computed again.
            Reset_Horoskop_akt();
            Horoskop_akt.Load_Horoskop(id);
            Horoskop_akt.Rechne_Horoskop(false);
            EXPECT_EQ(sjMoment(Horoskop_akt), m) << fall;

            // Edited in the dialog: it offers the year asked for, and OK keeps the moment.
            onDialog<Datein_Solar::Form>([&](Datein_Solar::Form& f) {
                EXPECT_EQ(w<QLineEdit>(f, "Inp_Jahr")->text().trimmed(), QString::number(jahr)) << fall;
                klick(f, "Com_OK");
            });
            Datein_Solar::Show();
            EXPECT_EQ(Horoskop_akt.id(), id) << fall;
            EXPECT_EQ(gespeichert(id), datum) << fall;

            // The time correction: ">>" the next solar year, about one tropical year on; "<<"
            // back to the same moment, and once more the year before.
            auto* k = Korrektur::Fenster::Load(nullptr);
            ASSERT_EQ(k->Combo_Step()->count(), 1);
            auto* vor = k->findChild<QPushButton*>(QStringLiteral("Com_forward"));
            auto* zurueck = k->findChild<QPushButton*>(QStringLiteral("Com_back"));
            vor->click();
            const double naechstes = sjMoment(Horoskop_akt);
            EXPECT_NEAR((naechstes - sweJahr(jahr + 1)) * 86400, 0, 180) << fall;
            EXPECT_NEAR(naechstes - m, 365.2422, 0.01) << fall;
            vor->click();
            EXPECT_NEAR((sjMoment(Horoskop_akt) - sweJahr(jahr + 2)) * 86400, 0, 180) << fall;
            zurueck->click();
            zurueck->click();
            EXPECT_EQ(sjMoment(Horoskop_akt), m) << fall;
            zurueck->click();
            EXPECT_NEAR((sjMoment(Horoskop_akt) - sweJahr(jahr - 1)) * 86400, 0, 180) << fall;
            Korrektur::Fenster::Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Stepping stores nothing.
            EXPECT_EQ(gespeichert(id), datum) << fall;
            EXPECT_TRUE(andereMeldungen().isEmpty()) << fall << ": " << andereMeldungen().join(' ').toStdString();
        }
    }
}

}  // namespace

#endif
