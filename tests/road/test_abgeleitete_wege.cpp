// The derived charts end to end through the menu commands, the real base chooser and entry dialogs
// and the chart window, each checked against Swiss Ephemeris: a solar return, a progression and a
// direction, a composite and a combin of two stored charts, and a synastry drawn with both rings.
#ifdef MORVALEN_HAVE_SWE

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <cmath>

#include "BefehlFixture.h"
#include "astro/MVMOD1.h"
#include "astro/MVMOD2.h"
#include "config/DateTime.h"
#include "shell/A_Startform.h"
#include "shell/Befehle_Eingabe.h"
#include "wheel/clPosKreis.h"

// After the fixture: Swiss Ephemeris defines OK as a macro.
#include "Swe.h"

using namespace morvalen;
using morvalen::dialoge::Dialog;

namespace {

class Wege : public morvalen::testing::BefehlTest {
protected:
    void SetUp() override {
        BefehlTest::SetUp();
        // The real dialogs in place of the stand-ins.
        dialoge::Alle_entfernen();
        shell::Installiere_Eingabedialoge();
        swe_set_ephe_path(const_cast<char*>(SWE_EPHE_PATH));
    }
    void TearDown() override {
        swe_close();
        BefehlTest::TearDown();
    }

    // Queues steps for the modal dialogs the next command opens, each run once the dialog of
    // that object name is the active modal window.
    void danach(std::vector<std::pair<QString, std::function<void(QDialog*)>>> schritte) {
        auto rest = std::make_shared<decltype(schritte)>(std::move(schritte));
        auto versuch = std::make_shared<std::function<void()>>();
        *versuch = [rest, versuch] {
            if (rest->empty()) return;
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || d->objectName() != rest->front().first) {
                QTimer::singleShot(10, *versuch);
                return;
            }
            auto schritt = rest->front().second;
            rest->erase(rest->begin());
            QTimer::singleShot(10, *versuch);
            schritt(d);
        };
        QTimer::singleShot(0, *versuch);
    }
    // The chooser's step that takes the chart with that name.
    static std::pair<QString, std::function<void(QDialog*)>> waehle(const QString& name) {
        return {QStringLiteral("fHorosDBRad"), [name](QDialog* d) {
                    QListView* l = liste(d);
                    const QStringList z = zeilen(l);
                    for (int i = 0; i < z.size(); ++i)
                        if (z[i].trimmed().startsWith(name)) zeileWaehlen(l, i);
                    klicke(d, "comOK");
                }};
    }
    static void tippen(QDialog* d, const char* feld, const QString& text, const char* weiter) {
        auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(feld));
        ASSERT_NE(e, nullptr) << feld;
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        e->insert(text);
        d->findChild<QWidget*>(QString::fromLatin1(weiter))->setFocus(Qt::TabFocusReason);
    }
    QStringList meldungenAusserLuzifer() const {
        QStringList m;
        for (const auto& r : messages.messages())
            if (!r.text.endsWith(QStringLiteral("Luzifer kann nicht berechnet werden.")))
                m << r.title + QStringLiteral(": ") + r.text;
        return m;
    }
    static double laenge(long id, int punkt) {
        QSqlQuery q = run(QStringLiteral("SELECT Länge FROM Planet WHERE Person_ID = ? AND Planet_ID = ?"),
                          {QVariant::fromValue<qlonglong>(id), punkt});
        return q.next() ? q.value(0).toDouble() : -1;
    }
    // The stored moment of a chart as a Julian date in UT.
    static double jdUT(long id) {
        QSqlQuery q = run(QStringLiteral("SELECT Tag, Monat, Jahr, zeit, Sommerzeit FROM Person WHERE id = ?"),
                          {QVariant::fromValue<qlonglong>(id)});
        if (!q.next()) return 0;
        const QTime t = QTime::fromString(q.value(3).toString().left(8), QStringLiteral("HH:mm:ss"));
        return MVMOD1::MJD(q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(),
                           t.hour() + t.minute() / 60.0 + t.second() / 3600.0) +
               2400000.5;
    }
    static double sweSonne(double jd) {
        double xx[6];
        char err[AS_MAXCH];
        EXPECT_GE(swe_calc(jd, SE_SUN, SEFLG_SWIEPH | SEFLG_SPEED, xx, err), 0) << err;
        return xx[0];
    }
    static double bogensekunden(double a, double b) { return std::fabs(MVMOD2::Winkel_Differenz(a, b)) * 3600.0; }

    // Rosa: München, 15.07.1985 12:00 summer time = 10:00 UT (the fixture's chart).
    static double rosaJD() { return MVMOD1::MJD(15, 7, 1985, 10.0) + 2400000.5; }
};

TEST_F(Wege, SolarReturn2024OfA1985MuenchenRadix) {
    chart(QStringLiteral("Rosa"));
    danach({waehle(QStringLiteral("Rosa")),
            {QStringLiteral("Datein_Solar"), [](QDialog* d) {
                 tippen(d, "Inp_Jahr", QStringLiteral("2024"), "Inp_Ort");
                 tippen(d, "Inp_Ort", QStringLiteral("München"), "Inp_Sol_Name");
                 d->findChild<QLineEdit*>(QStringLiteral("Inp_Sol_Name"))->setText(QStringLiteral("Rosa 2024"));
                 klicke(d, "Com_OK");
             }}});
    befehl("Men_Solar_neu_Radix_best");
    ASSERT_TRUE(fensterOffen()) << meldungenAusserLuzifer().join(QLatin1Char('\n')).toStdString();
    const long id = Horoskop_akt.id();
    EXPECT_EQ(historyTexte().value(0), QStringLiteral("SOL: Rosa 2024"));
    EXPECT_EQ(Horoskop_akt.Ort(), QStringLiteral("München"));

    // Swiss Ephemeris' own return: the moment of 2024 at which its Sun stands where its radix Sun stood.
    const double ziel = sweSonne(rosaJD());
    double t = MVMOD1::MJD(15, 7, 2024, 0.0) + 2400000.5;
    for (int i = 0; i < 20; ++i) {
        double xx[6];
        char err[AS_MAXCH];
        swe_calc(t, SE_SUN, SEFLG_SWIEPH | SEFLG_SPEED, xx, err);
        t -= MVMOD2::Winkel_Differenz(xx[0], ziel) / xx[3];
    }
    EXPECT_LT(std::fabs(jdUT(id) - t) * 86400.0, 60.0) << "stored " << jdUT(id) << ", Swiss Ephemeris " << t;
    EXPECT_LT(bogensekunden(laenge(id, 1), ziel), 10.0);
}

TEST_F(Wege, ProgressionAndDirectionTo2000OnTheSameRadix) {
    const long rosa = chart(QStringLiteral("Rosa"));
    zeigen(rosa);  // the last radix shown: "&Selbes Radix"
    // One day of life after birth for every year: the progressed moment of 1 January 2000, 0 h UT.
    const double ziel = MVMOD1::MJD(1, 1, 2000, 0.0) + 2400000.5;
    const double progressiert = rosaJD() + (ziel - rosaJD()) / 365.25636042;
    const double sonne = sweSonne(progressiert);
    for (const char* befehlName : {"Men_Prog_neu_sel", "Men_Dir_neu_sel"}) {
        danach({{QStringLiteral("Datein_Progressiv"), [](QDialog* d) {
                     tippen(d, "Inp_Datum", DateTime::FormatDatumstring(2000, 1, 1), "Inp_Name");
                     klicke(d, "Com_OK");
                 }}});
        befehl(befehlName);
        ASSERT_TRUE(fensterOffen()) << befehlName << meldungenAusserLuzifer().join(QLatin1Char('\n')).toStdString();
        const long id = Horoskop_akt.id();
        EXPECT_EQ(Horoskop_akt.Referenz_ohne_Meldung(1)->id(), rosa);
        EXPECT_EQ(Horoskop_akt.Ort(), QStringLiteral("progressiv"));
        // The directed Sun moves by the solar arc, which is the progressed Sun's own path.
        EXPECT_LT(bogensekunden(laenge(id, 1), sonne), 10.0)
            << befehlName << ": stored " << laenge(id, 1) << ", Swiss Ephemeris " << sonne;
        // 14.46 days of life after birth: the Sun of late July has moved on by about 13.8 degrees.
        EXPECT_NEAR(MVMOD2::Winkel_Differenz(laenge(id, 1), laenge(rosa, 1)), 13.8, 0.1);
        zeigen(rosa);
    }
}

TEST_F(Wege, CompositeAndCombinOfTwoStoredCharts) {
    const long rosa = chart(QStringLiteral("Rosa"));
    // Theo: 01.02.1990 08:15 without summer time = 07:15 UT, also München.
    const long theo = chart(QStringLiteral("Theo"), "RAD", 1, 1, 2, 1990, QTime(8, 15), 0);
    ASSERT_GT(theo, 0);

    auto eingabe = [](const QString& name) {
        return std::pair<QString, std::function<void(QDialog*)>>{
            QStringLiteral("Datein_Combin"), [name](QDialog* d) {
                d->findChild<QLineEdit*>(QStringLiteral("Inp_Comb_Name"))->setText(name);
                klicke(d, "Com_add_best");
            }};
    };
    auto weiter = [](QDialog* d) { klicke(d, "Com_add_best"); };
    auto ok = [](QDialog* d) { klicke(d, "Com_OK"); };
    // Composite: every point is the midpoint of the two charts' points.
    danach({eingabe(QStringLiteral("Paar K")),
            waehle(QStringLiteral("Rosa")),
            {QStringLiteral("Datein_Combin"), weiter},
            waehle(QStringLiteral("Theo")),
            {QStringLiteral("Datein_Combin"), ok}});
    befehl("Men_Komposit_neu");
    ASSERT_TRUE(fensterOffen()) << meldungenAusserLuzifer().join(QLatin1Char('\n')).toStdString();
    const long komposit = Horoskop_akt.id();
    int geprueft = 0;
    for (int p = 1; p <= 14; ++p) {
        const double a = laenge(rosa, p), b = laenge(theo, p);
        if (a < 0 || b < 0) continue;  // no data (Luzifer without its file)
        const double mitte = std::fmod(a + MVMOD2::Winkel_Differenz(b, a) / 2.0 + 360.0, 360.0);
        EXPECT_LT(bogensekunden(laenge(komposit, p), mitte), 1.0) << "point " << p;
        ++geprueft;
    }
    EXPECT_GE(geprueft, 12);

    // Combin: the chart of the mean moment at the mean place.
    danach({eingabe(QStringLiteral("Paar C")),
            waehle(QStringLiteral("Rosa")),
            {QStringLiteral("Datein_Combin"), weiter},
            waehle(QStringLiteral("Theo")),
            {QStringLiteral("Datein_Combin"), ok}});
    befehl("Men_Combin_neu");
    ASSERT_TRUE(fensterOffen()) << meldungenAusserLuzifer().join(QLatin1Char('\n')).toStdString();
    const long combin = Horoskop_akt.id();
    const double mitteJD = (rosaJD() + MVMOD1::MJD(1, 2, 1990, 7.25) + 2400000.5) / 2.0;
    EXPECT_LT(std::fabs(jdUT(combin) - mitteJD) * 86400.0, 1.0);
    EXPECT_LT(bogensekunden(laenge(combin, 1), sweSonne(jdUT(combin))), 10.0);
    EXPECT_EQ(historyTexte().value(0), QStringLiteral("COM: Paar C"));
}

TEST_F(Wege, SynastryShowsBothRings) {
    const long rosa = chart(QStringLiteral("Rosa"));
    const long theo = chart(QStringLiteral("Theo"));
    auto radix = [](const char* knopf) {
        return std::pair<QString, std::function<void(QDialog*)>>{QStringLiteral("Datein_Synastrie"),
                                                                 [knopf](QDialog* d) { klicke(d, knopf); }};
    };
    danach({{QStringLiteral("Datein_Synastrie"),
             [](QDialog* d) {
                 d->findChild<QLineEdit*>(QStringLiteral("Inp_Name"))->setText(QStringLiteral("Rosa und Theo"));
                 klicke(d, "Com_best_0");
             }},
            waehle(QStringLiteral("Rosa")),
            radix("Com_best_1"),
            waehle(QStringLiteral("Theo")),
            {QStringLiteral("Datein_Synastrie"), [](QDialog* d) { klicke(d, "Com_OK"); }}});
    befehl("Men_Synastrie_neu");
    ASSERT_TRUE(fensterOffen()) << meldungenAusserLuzifer().join(QLatin1Char('\n')).toStdString();
    wheel::WheelDrawing& rad = wheel::Grafik::instance()->Drawing();
    ASSERT_NE(rad.InnerChart(), nullptr);
    ASSERT_NE(rad.OuterChart(), nullptr);
    EXPECT_EQ(rad.InnerChart()->id(), rosa);
    EXPECT_EQ(rad.OuterChart()->id(), theo);
    ASSERT_NE(rad.InnerRing(), nullptr);
    ASSERT_NE(rad.OuterRing(), nullptr);
    EXPECT_EQ(historyTexte().value(0), QStringLiteral("SYN: Rosa und Theo"));
}

TEST_F(Wege, CancelledEntryDialogsOpenNoChart) {
    chart(QStringLiteral("Rosa"));
    struct Fall {
        const char* befehl;
        const char* dialog;
        const char* abbruch;
    };
    const Fall faelle[] = {{"Men_Solar_neu_Radix_best", "Datein_Solar", "Com_cancel"},
                           {"Men_Dir_neu_best", "Datein_Progressiv", "Com_Cancel"},
                           {"Men_Komposit_neu", "Datein_Combin", "Com_cancel"},
                           {"Men_Synastrie_neu", "Datein_Synastrie", "Com_cancel"}};
    for (const Fall& c : faelle) {
        std::vector<std::pair<QString, std::function<void(QDialog*)>>> schritte;
        if (QString::fromLatin1(c.befehl).endsWith(QLatin1String("_best")))
            schritte.push_back(waehle(QStringLiteral("Rosa")));
        const char* abbruch = c.abbruch;
        schritte.push_back({QString::fromLatin1(c.dialog), [abbruch](QDialog* d) { klicke(d, abbruch); }});
        danach(std::move(schritte));
        befehl(c.befehl);
        EXPECT_FALSE(fensterOffen()) << c.befehl;
        // The synastry answers 0 like the others.
        EXPECT_EQ(Horoskop_akt.id(), 0) << c.befehl;
    }
}

// The program as it starts: the commands of the derived charts are there and enabled.
class Start : public morvalen::testing::ProgrammTest {
protected:
    void TearDown() override {
        if (shell::Morvalen_Main* m = shell::Morvalen_Main::instance()) m->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgrammTest::TearDown();
    }
};

TEST_F(Start, TheCommandsOfTheDerivedChartsAreEnabled) {
    auto* start = new shell::A_Startform;
    ASSERT_TRUE(start->Form_Load(QString()));
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return shell::Morvalen_Main::instance() && shell::Morvalen_Main::instance()->isVisible(); }, 5000));
    shell::Morvalen_Main* m = shell::Morvalen_Main::instance();
    for (const char* befehl :
         {"Men_Solar_bestehend", "Men_Solar_neu_Radix_best", "Men_Solar_neu_Combin_best", "Men_Prog_best",
          "Men_Prog_neu_best", "Men_Prog_neu_Combin_best", "Men_Dir_best", "Men_Dir_neu_best", "Men_Combin_best",
          "Men_Combin_neu", "Men_Komposit_best", "Men_Komposit_neu", "Men_Synastrie_best", "Men_Synastrie_neu"}) {
        QAction* a = m->action(QString::fromLatin1(befehl));
        ASSERT_NE(a, nullptr) << befehl;
        EXPECT_TRUE(a->isEnabled()) << befehl;
    }
    for (Dialog d : {Dialog::Datein_Solar, Dialog::Datein_Progressiv, Dialog::Datein_Combin, Dialog::Datein_Synastrie})
        EXPECT_TRUE(dialoge::Vorhanden(d));
}

}  // namespace

#endif  // MORVALEN_HAVE_SWE
