// The period commands end to end through the menu, the real period dialog and the time-graphic
// window: transits and progressions on the last radix, a cancelled period dialog, a period kind
// missing from the catalogue, and what the user does while a graphic computes.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPageSize>
#include <QPrinter>
#include <vector>

#include "BefehlFixture.h"
#include "platform/widgets/ShellHooks.h"
#include "platform/widgets/SurfaceWidget.h"
#include "print/Druckausgabe.h"
#include "shell/Befehle_Analyse.h"
#include "shell/Befehle_Ansichten.h"
#include "shell/Befehle_Druck.h"
#include "shell/Befehle_Eingabe.h"
#include "shell/Befehle_Geo.h"
#include "shell/Befehle_Korrektur.h"
#include "shell/Befehle_Mond_Horizont.h"
#include "shell/Befehle_Rhythmus.h"
#include "shell/Befehle_Texte.h"
#include "shell/Befehle_Zeitraum.h"
#include "timegraphics/Trans_Grafik.h"

namespace morvalen::testing {
namespace {

using timegraphics::Trans_Grafik;

class Zeitraumbefehle : public BefehlTest {
protected:
    void SetUp() override {
        BefehlTest::SetUp();
        dialoge::Alle_entfernen();
        shell::Installiere_Eingabedialoge();
        shell::Installiere_Zeitraumbefehle(*main);
        // Printing the graphic needs the print command registered, as at start-up.
        shell::Installiere_Druckbefehle(*main);
    }
    void TearDown() override {
        Trans_Grafik::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        timegraphics::zeitgrafikHooks() = timegraphics::Zeitgrafik_Hooks{};
        Print::Set_Drucker(nullptr);
        Print::Set_Dateiwahl(nullptr);
        BefehlTest::TearDown();
    }
    // Answers the period dialog, once it is open, with the years given (January to December)
    // or with Cancel.
    static void periodendialog(bool ok, const char* von = "2024", const char* bis = "2024") {
        auto versuch = std::make_shared<std::function<void()>>();
        *versuch = [ok, versuch, von, bis] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || d->objectName() != QStringLiteral("Datein_Transite")) {
                QTimer::singleShot(10, *versuch);
                return;
            }
            if (!ok) {
                klicke(d, "com_Cancel");
                return;
            }
            d->findChild<QComboBox*>(QStringLiteral("Combo_von"))->setCurrentIndex(0);
            d->findChild<QComboBox*>(QStringLiteral("Combo_bis"))->setCurrentIndex(11);
            d->findChild<QLineEdit*>(QStringLiteral("Inp_Jahr_von"))->setText(QString::fromLatin1(von));
            d->findChild<QLineEdit*>(QStringLiteral("Inp_Jahr_bis"))->setText(QString::fromLatin1(bis));
            klicke(d, "Com_OK");
        };
        QTimer::singleShot(0, *versuch);
    }
    // The fifteen picture pages of the graphic.
    static std::vector<QImage> seiten(const Trans_Grafik& w) {
        std::vector<QImage> s;
        for (int k = 0; k < Trans_Grafik::kSeiten; ++k) s.push_back(w.Seite(k)->surface().image());
        return s;
    }
    // Whether two drawn pages show the same: a page the user turned to while the graphic was
    // drawn may have kept a taller blank foot.
    static bool gleich(const QImage& a, const QImage& b) {
        if (a.width() != b.width()) return false;
        const int h = std::min(a.height(), b.height());
        if (a.copy(0, 0, a.width(), h) != b.copy(0, 0, b.width(), h)) return false;
        const QImage& laenger = a.height() > h ? a : b;
        for (int y = h; y < laenger.height(); ++y)
            for (int x = 0; x < laenger.width(); ++x)
                if (laenger.pixel(x, y) != qRgb(255, 255, 255)) return false;
        return true;
    }
    // Runs `tun` at the n-th status text of a computing graphic (the points or the percentage
    // it has reached) until the guard goes; the status bar shows each text as before.
    struct Beim_Statustext {
        Beim_Statustext(int n, std::function<void()> tun) : vorher(platform::shellHooks().Write_Infotext) {
            platform::shellHooks().Write_Infotext = [this, n, tun](const QString& t) {
                if (vorher) vorher(t);
                if (!t.isEmpty() && ++texte == n) tun();
            };
        }
        ~Beim_Statustext() { platform::shellHooks().Write_Infotext = vorher; }
        std::function<void(const QString&)> vorher;
        int texte = 0;
    };
};

TEST_F(Zeitraumbefehle, TransitsProgressionsAndDirectionsOnTheLastRadixOpenTheTimeGraphic) {
    const long rosa = chart(QStringLiteral("Rosa"));
    const struct {
        const char* befehl;
        const char* art;
        const char* titel;
        const char* daten;
    } faelle[] = {
        {"Men_Tra1_Radix_sel", "TRZ", "Transite für Zeitraum", "Januar  2024 - Dezember  2024"},
        {"Men_Prog1_sel", "PRZ", "Progression für Zeitraum", "Januar  2024 - Dezember  2024  (progressiv)"},
        {"Men_Dir1_sel", "DRZ", "Sonnebogendirektion für Zeitraum", "Januar  2024 - Dezember  2024  (progressiv)"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.befehl);
        zeigen(rosa);
        periodendialog(true);
        befehl(f.befehl);
        Trans_Grafik* w = Trans_Grafik::instance();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->Geladen());
        EXPECT_EQ(Horoskop_akt.Typ_ID(), art(f.art));
        EXPECT_EQ(Horoskop_akt.Referenz_ohne_Meldung(1)->id(), rosa);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(f.titel));
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Lab_Daten"))->text(), QString::fromUtf8(f.daten));
        // The chart window stays under the time graphic; printing prints the graphic.
        EXPECT_TRUE(fensterOffen());
        EXPECT_TRUE(main->action(QStringLiteral("Men_Druck_Grafik"))->isEnabled());
    }
}

// A century of transits: the rows of the fast planets fill up decades before its end. The
// message comes once for the whole graphic, and each block whose scan stopped shows where: a red
// line across the block at the last day scanned.
TEST_F(Zeitraumbefehle, ACenturyOfTransitsSaysOnceThatItStoppedAndMarksWhere) {
    const long rosa = chart(QStringLiteral("Rosa"));
    for (const bool englisch : {false, true}) {
        SCOPED_TRACE(englisch ? "English" : "German");
        Config_Parameter.PSingle(Par_Sprache, englisch ? 2.0f : 1.0f);
        zeigen(rosa);
        messages.clear();
        periodendialog(true, "2026", "2125");
        befehl("Men_Tra1_Radix_sel");
        Trans_Grafik* w = Trans_Grafik::instance();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->Geladen());
        QStringList meldungen;
        for (const auto& m : messages.messages()) meldungen << m.title + QStringLiteral(": ") + m.text;
        EXPECT_EQ(meldungen.join(QLatin1Char('\n')).toStdString(),
                  englisch ? "Error in Calculate_Transit: Too many aspects, please shorten the time period"
                           : "Fehler in Calculate_Transit: Zu viele Aspekte. Verkleinern Sie den Zeitraum");
        QDir().mkpath(QStringLiteral(MORVALEN_TEST_ARTIFACTS));
        const QString sprache = englisch ? QStringLiteral("en") : QStringLiteral("de");
        w->grab().save(QStringLiteral(MORVALEN_TEST_ARTIFACTS "/zeitgrafik_jahrhundert_%1.png").arg(sprache));
        for (int k = 0; k < 2; ++k)
            w->Seite(k)->surface().image().save(
                QStringLiteral(MORVALEN_TEST_ARTIFACTS "/zeitgrafik_jahrhundert_%1_seite%2.png")
                    .arg(sprache)
                    .arg(k + 1));

        // Where each moving point's scan stopped, found again by the scan itself.
        const timegraphics::Zeitraum zr = w->Periode();
        std::vector<double> abbrueche;
        Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
        for (int p = 1; p <= w->Daten().Anzahl_Punkte; ++p) {
            if (!Config_Horoskopart.Planet_aktiv(p)) continue;
            timegraphics::Transit_Zeilen z;
            z.Leeren();
            if (timegraphics::Calculate_Transit(w->Daten(), p, zr.von, zr.bis, z) != timegraphics::Scan_Ende::Zu_viele)
                continue;
            EXPECT_GT(z.Abbruch, zr.von) << p;
            EXPECT_LT(z.Abbruch, zr.bis) << p;
            abbrueche.push_back(z.Abbruch);
        }
        ASSERT_GE(abbrueche.size(), 2u);
        // Each cut is a red run down its pixel column on one of the pages, taller than any glyph.
        const double W = std::round(w->Seite(0)->surface().visibleSize().width() * 15.0 - 300);
        const auto rot = [](QRgb c) { return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90; };
        for (const double t : abbrueche) {
            const int x = static_cast<int>(std::floor(((W - 400) / (zr.bis - zr.von) * (t - zr.von) + 400) / 15.0));
            int laengster = 0;
            for (const QImage& img : seiten(*w))
                for (int sx = std::max(0, x - 1); sx <= std::min(img.width() - 1, x + 1); ++sx) {
                    int lauf = 0;
                    for (int y = 0; y < img.height(); ++y) {
                        lauf = rot(img.pixel(sx, y)) ? lauf + 1 : 0;
                        laengster = std::max(laengster, lauf);
                    }
                }
            EXPECT_GE(laengster, 30) << "cut at day " << t << ", column " << x;
        }
        Trans_Grafik::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Config_Parameter.PSingle(Par_Sprache, 1.0f);
}

TEST_F(Zeitraumbefehle, ClosingTheTimeGraphicLeavesTheCommandsOfTheViewOnScreen) {
    shell::Installiere_Rhythmusbefehle(*main);
    shell::Installiere_Geobefehle(*main);
    shell::Installiere_Mond_Horizont_Befehle(*main);
    shell::Installiere_Korrekturbefehle(*main);
    shell::Installiere_Textbefehle(*main);
    shell::Installiere_Analysebefehle(*main);
    shell::Installiere_Ansichtenbefehle(*main);
    // Printing, the rhythm print, Geo, moons, rhythm, horizon, correction and the text button:
    // every group a radix enables, the Extras entries as well as their toolbar buttons.
    const char* const radixbefehle[] = {
        "Men_Druck_Grafik",     "TB_Com_Print",      "Men_Druck_Rh7",       "TB_Com_Geo",     "TB_Com_Mond",
        "TB_Com_RH7",           "TB_Com_Halbsumme",  "TB_Com_Diagram",      "Men_Extra_Geo",  "Men_Extra_Horizont",
        "Men_Extra_Halbsummen", "Men_Extra_Diagram", "Men_Extra_Korrektur", "TB_Com_IntrText"};
    const long rosa = chart(QStringLiteral("Rosa"));
    const struct {
        const char* befehl;
        bool fensterZuerstZu;  // the user closes the chart window before the time graphic
        // A period command whose period dialog the user cancelled on the same chart window just
        // before: it left its period kind in the current chart.
        const char* zuvorAbgebrochen;
    } faelle[] = {{"Men_Tra1_Radix_sel", false, nullptr},
                  {"Men_Prog1_sel", false, nullptr},
                  {"Men_aktuell_zeitraum", false, nullptr},
                  {"Men_Tra1_Radix_sel", true, nullptr},
                  {"Men_Tra1_Radix_sel", false, "Men_Tra1_Radix_sel"},
                  {"Men_Prog1_sel", false, "Men_aktuell_zeitraum"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.befehl << (f.fensterZuerstZu ? ", chart window closed first" : "")
                                          << (f.zuvorAbgebrochen ? ", after a cancelled " : "")
                                          << (f.zuvorAbgebrochen ? f.zuvorAbgebrochen : ""));
        zeigen(rosa);
        if (f.zuvorAbgebrochen) {
            periodendialog(false);
            befehl(f.zuvorAbgebrochen);
            ASSERT_EQ(Trans_Grafik::instance(), nullptr);
            ASSERT_TRUE(fensterOffen());
        }
        periodendialog(true);
        befehl(f.befehl);
        Trans_Grafik* w = Trans_Grafik::instance();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->Geladen());
        if (f.fensterZuerstZu) wheel::Grafik::Unload();
        // The window's close box.
        auto* rahmen = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(rahmen, nullptr);
        rahmen->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Trans_Grafik::instance(), nullptr);
        if (f.fensterZuerstZu) {
            EXPECT_FALSE(fensterOffen());
            for (const char* b : radixbefehle) EXPECT_FALSE(enabled(b)) << b;
            continue;
        }
        // The radix under the graphic is the current chart again, and its commands are there.
        ASSERT_TRUE(fensterOffen());
        EXPECT_EQ(Horoskop_akt.id(), rosa);
        EXPECT_EQ(Horoskop_akt.Typ_ID(), art("RAD"));
        EXPECT_EQ(Config_Horoskopart.Name_kurz(), QStringLiteral("RAD"));
        for (const char* b : radixbefehle) EXPECT_TRUE(enabled(b)) << b;
    }
}

TEST_F(Zeitraumbefehle, ACancelledPeriodDialogOpensNoTimeGraphic) {
    const long rosa = chart(QStringLiteral("Rosa"));
    zeigen(rosa);
    periodendialog(false);
    befehl("Men_Tra1_Radix_sel");
    EXPECT_EQ(Trans_Grafik::instance(), nullptr);
    EXPECT_EQ(Horoskop_akt.id(), -1);
    EXPECT_EQ(Horoskop_akt.Typ_ID(), art("TRZ"));
    EXPECT_EQ(Horoskop_akt.Referenz_ohne_Meldung(1)->id(), rosa);
}

TEST_F(Zeitraumbefehle, AMissingPeriodKindIsReported) {
    const long rosa = chart(QStringLiteral("Rosa"));
    zeigen(rosa);
    artFehlt("PRZ");
    befehl("Men_Prog1_sel");
    artFehlt("");
    EXPECT_EQ(Trans_Grafik::instance(), nullptr);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, QStringLiteral("Horoskopart PRZ nicht gefunden"));
    EXPECT_EQ(messages.messages()[0].title, QStringLiteral("Morvalen_Main.Men_Prog1_sel"));
}

// While a time graphic computes, the windows are drawn, but a click or key reaches the graphic's
// own window alone. A print started from the toolbar would run inside the computation and leave
// it drawing its later blocks where the printout had left page and position; a chart picked from
// the history would replace the chart the graphic belongs to. The graphic comes out as it does
// undisturbed, and its own page buttons work meanwhile.
TEST_F(Zeitraumbefehle, WhileATimeGraphicComputesOnlyItsOwnWindowTakesInput) {
    const long rosa = chart(QStringLiteral("Rosa"));
    const long otto = chart(QStringLiteral("Otto"), "RAD", 1, 3, 2, 1961);
    auto drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
    drucker->setPageSize(QPageSize(QPageSize::A4));
    Print::Set_Drucker(drucker.get());
    int gedruckt = 0;
    const QString pdf = tempPath(QStringLiteral("zeitgrafik.pdf"));
    Print::Set_Dateiwahl([&gedruckt, pdf](QWidget*, const QString&) {
        ++gedruckt;
        return pdf;
    });
    const struct {
        const char* befehl;
        const char* art;
    } faelle[] = {{"Men_Tra1_Radix_sel", "TRZ"}, {"Men_aktuell_zeitraum", "PUZ"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.befehl);
        zeigen(otto);
        zeigen(rosa);
        periodendialog(true);
        befehl(f.befehl);
        ASSERT_NE(Trans_Grafik::instance(), nullptr);
        const std::vector<QImage> ungestoert = seiten(*Trans_Grafik::instance());

        // A print dialog that opens all the same prints.
        auto ende = std::make_shared<bool>(false);
        auto drucken = std::make_shared<std::function<void()>>();
        *drucken = [ende, drucken] {
            if (*ende) return;
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (d && d->isVisible() && d->objectName() == QStringLiteral("Druck_Layout")) klicke(d, "Com_Druck");
            QTimer::singleShot(10, *drucken);
        };
        QTimer::singleShot(10, *drucken);
        zeigen(rosa);
        {
            Beim_Statustext beim(3, [this] {
                Trans_Grafik* w = Trans_Grafik::instance();
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Com_vor")), Qt::LeftButton);
                QTest::mouseClick(main->button(QStringLiteral("TB_Com_Print")), Qt::LeftButton);
                QTest::keyClick(history(), Qt::Key_Down);
            });
            periodendialog(true);
            befehl(f.befehl);
            *ende = true;
            EXPECT_GT(beim.texte, 3);
        }
        Trans_Grafik* w = Trans_Grafik::instance();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->Geladen());
        EXPECT_EQ(gedruckt, 0) << "a print ran while the graphic computed";
        EXPECT_EQ(Horoskop_akt.Typ_ID(), art(f.art));
        EXPECT_EQ(w->Seite_Anzeige(), 2);
        const std::vector<QImage> nachher = seiten(*w);
        for (int k = 0; k < Trans_Grafik::kSeiten; ++k)
            EXPECT_TRUE(gleich(nachher[static_cast<size_t>(k)], ungestoert[static_cast<size_t>(k)]))
                << "page " << k + 1;
        EXPECT_TRUE(messages.messages().empty());
        Trans_Grafik::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Closing the time graphic stops its computation, also while no other window takes input: by the
// close box of its title bar, and by the one in the main window's menu bar when it is maximized.
TEST_F(Zeitraumbefehle, ItsCloseBoxStopsAComputingTimeGraphic) {
    const long rosa = chart(QStringLiteral("Rosa"));
    for (const bool maximiert : {false, true}) {
        SCOPED_TRACE(maximiert ? "maximized" : "in its frame");
        zeigen(rosa);
        auto& druckHook = timegraphics::zeitgrafikHooks().Druck_enabled;
        const auto druckVorher = druckHook;
        bool druck = false;
        druckHook = [&druck, druckVorher](bool an) {
            druck = druck || an;
            if (druckVorher) druckVorher(an);
        };
        {
            Beim_Statustext beim(3, [this, maximiert] {
                auto* rahmen = qobject_cast<QMdiSubWindow*>(Trans_Grafik::instance()->parentWidget());
                ASSERT_NE(rahmen, nullptr);
                if (maximiert) rahmen->showMaximized();
                schliessfeld(rahmen);
            });
            periodendialog(true);
            befehl("Men_Tra1_Radix_sel");
            EXPECT_EQ(beim.texte, 3) << "the run went on after its window closed";
        }
        druckHook = druckVorher;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Trans_Grafik::instance(), nullptr);
        EXPECT_FALSE(druck);
        EXPECT_TRUE(messages.messages().empty());
        if (QMdiSubWindow* f = main->mdiArea()->activeSubWindow()) f->showNormal();
    }
}

}  // namespace
}  // namespace morvalen::testing
