// The time-graphic window and its printout: a one-year TRZ of the München radix drawn on the
// picture pages and printed to PDF, each read back as a picture whose bars begin and end in the
// pixel columns of their days; the page buttons, the hot spots, a period that cannot be drawn,
// and a window closed while it computes.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "ZeitgrafikFixture.h"
#include "astro/MVMOD1.h"
#include "config/DateTime.h"
#include "config/clcFarbschema.h"
#include "platform/widgets/RecordingSurface.h"
#include "platform/widgets/ShellHooks.h"
#include "platform/widgets/SurfaceWidget.h"

namespace morvalen::testing {
namespace {

using namespace timegraphics;

constexpr platform::RgbColor kBlau = platform::RGB(0, 0, 255);

// Blue ink, also where a line covers only part of a pixel.
bool blau(QRgb c) { return qBlue(c) > qRed(c) + 25 && qBlue(c) > qGreen(c) + 25; }

class TransGrafik : public ZeitgrafikTest {
protected:
    // Every aspect blue on screen and paper, so that the bars stand out from the black frame,
    // month lines and bands.
    static void alleBlau() {
        for (int a = 1; a <= Config_Aspekte.Anzahl(); ++a)
            for (int schema : {1, 2}) Config_Farbschema.Farbe_Aspekt(schema, a, false, static_cast<float>(kBlau));
    }
    // The first moving point's scan, as the first block shows it: its first radix point with
    // aspects and that row's first entry (Beginn, Ende clamped to the period).
    static void ersterBalken(Trans_Grafik& w, double& beginn, double& ende) {
        Transit_Zeilen z;
        z.Leeren();
        const Zeitraum zr = w.Periode();
        Calculate_Transit(w.Daten(), 1, zr.von, zr.bis, z);
        for (int p = 1; p <= kPunkte; ++p)
            if (z[p].Anzahl > 0) {
                beginn = z[p].Beginn[0] != 0 ? z[p].Beginn[0] : zr.von;
                ende = z[p].Ende[0] != 0 ? z[p].Ende[0] : zr.bis;
                return;
            }
        FAIL() << "no aspect of the first point";
    }
    // The blue run of the top-most row with blue pixels: first and last column, and the row.
    static bool ersterBlauerLauf(const QImage& img, int& x1, int& x2, int& y) {
        for (y = 0; y < img.height(); ++y) {
            x1 = -1;
            for (int x = 0; x < img.width(); ++x) {
                if (!blau(img.pixel(x, y))) {
                    if (x1 >= 0) return true;
                    continue;
                }
                if (x1 < 0) x1 = x;
                x2 = x;
            }
            if (x1 >= 0) return true;
        }
        return false;
    }
};

TEST_F(TransGrafik, ScreenBarsStandInTheColumnsOfTheirDays) {
    periode("TRZ", 1, 2024, 12, 2024);
    alleBlau();
    bool druck = false;
    zeitgrafikHooks().Druck_enabled = [&druck](bool an) { druck = an; };
    Trans_Grafik* w = Trans_Grafik::Show(nullptr);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Geladen());
    EXPECT_TRUE(druck);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Transite für Zeitraum"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Lab_Daten"))->text(),
              QStringLiteral("Januar  2024 - Dezember  2024"));
    EXPECT_TRUE(
        w->findChild<QLabel*>(QStringLiteral("Lab_Name"))->text().startsWith(QStringLiteral("Anna; 15.07.1985")));

    double beginn = 0, ende = 0;
    ersterBalken(*w, beginn, ende);
    const QImage img = w->Seite(0)->surface().image().convertToFormat(QImage::Format_RGB32);
    img.save(QStringLiteral(MORVALEN_TEST_ARTIFACTS) + QStringLiteral("/zeitgrafik_bildschirm.png"));
    int x1 = 0, x2 = 0, y = 0;
    ASSERT_TRUE(ersterBlauerLauf(img, x1, x2, y));
    // The time axis: 400 twips for the moment `von`, the page width less 300 for `bis`; 15
    // twips to the pixel. A day is a couple of pixel columns wide at this width.
    const Zeitraum zr = w->Periode();
    const double W = std::round(w->Seite(0)->surface().visibleSize().width() * 15.0 - 300);
    auto spalte = [&](double t) { return ((W - 400) / (zr.bis - zr.von) * (t - zr.von) + 400) / 15.0; };
    ASSERT_GT(spalte(zr.von + 1) - spalte(zr.von), 1.5);
    EXPECT_NEAR(x1, spalte(beginn), 1.5);
    EXPECT_NEAR(x2, spalte(ende), 1.5);
    // The first aspect line of the first block: 150 + 300 + 300 twips down.
    EXPECT_NEAR(y, 600.0 / 15 + 150.0 / 15, 1.0);

    // A click on the bar names it with its dates.
    const QString t = w->Hotspot_Text((spalte(beginn) + spalte(ende)) / 2 * 15, y * 15.0);
    int tag, monat, jahr;
    double h;
    MVMOD1::CALDAT(beginn, tag, monat, jahr, h);
    EXPECT_TRUE(t.startsWith(QStringLiteral("Sonne "))) << t.toStdString();
    EXPECT_TRUE(t.contains(DateTime::FormatDatumstring(jahr, monat, tag))) << t.toStdString();
    EXPECT_TRUE(w->Hotspot_Text(10, 10).isEmpty());
}

// The month names of the window's head and of the month labels above each block speak the
// program's language, whatever the PC's locale says.
TEST_F(TransGrafik, MonthNamesFollowTheProgramsLanguageNotTheLocale) {
    const struct {
        const char* locale;
        float sprache;
        const char* kopf;
        const char* maerz;  // the March label, full or in three letters
        const char* fremd;  // the other language's
    } faelle[] = {{"C", 1, "Januar  2024 - Dezember  2024", "März", "March"},
                  {"en_US", 1, "Januar  2024 - Dezember  2024", "März", "March"},
                  {"de_DE", 2, "January  2024 - December  2024", "March", "März"}};
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.locale);
        setLocale(QString::fromLatin1(c.locale));
        Config_Parameter.PSingle(Par_Sprache, c.sprache);
        periode("TRZ", 1, 2024, 12, 2024);
        Trans_Grafik* w = Trans_Grafik::Show(nullptr);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Lab_Daten"))->text(), QString::fromUtf8(c.kopf));
        platform::RecordingSurface papier(QSize(4960, 7016), false, 600);
        ASSERT_TRUE(w->Print_auf(papier, QStringLiteral("Anna")));
        // Each printed text: Print (x,y) "text" ...
        QStringList texte;
        static const QRegularExpression print(QStringLiteral("^Print \\([^)]*\\) \"(.*)\" font="));
        for (const QString& zeile : papier.log())
            if (const auto m = print.match(zeile); m.hasMatch()) texte << m.captured(1);
        const auto steht = [&texte](const QString& name) {
            return texte.contains(name) || texte.contains(name.left(3));
        };
        EXPECT_TRUE(steht(QString::fromUtf8(c.maerz))) << texte.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(steht(QString::fromUtf8(c.fremd))) << texte.join(QLatin1Char('|')).toStdString();
        Trans_Grafik::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Config_Parameter.PSingle(Par_Sprache, 1);
}

TEST_F(TransGrafik, PageButtonsTurnThroughAllFifteenPages) {
    periode("TRZ", 3, 2024, 3, 2024);
    Trans_Grafik* w = Trans_Grafik::Show(nullptr);
    ASSERT_NE(w, nullptr);
    auto* vor = w->findChild<QPushButton*>(QStringLiteral("Com_vor"));
    auto* zurueck = w->findChild<QPushButton*>(QStringLiteral("Com_Zurück"));
    auto* seite = w->findChild<QLabel*>(QStringLiteral("Lab_Seite"));
    zurueck->click();
    EXPECT_EQ(w->Seite_Anzeige(), 15);
    EXPECT_EQ(seite->text(), QStringLiteral("Seite 15"));
    vor->click();
    EXPECT_EQ(w->Seite_Anzeige(), 1);
    EXPECT_EQ(seite->text(), QStringLiteral("Seite 1"));
}

// The main window's switch of language sets every open window's texts again: the page label
// keeps the number of the page in front, in either direction.
TEST_F(TransGrafik, TheLanguageSwitchKeepsThePageNumber) {
    periode("TRZ", 3, 2024, 3, 2024);
    Trans_Grafik* w = Trans_Grafik::Show(nullptr);
    ASSERT_NE(w, nullptr);
    auto* seite = w->findChild<QLabel*>(QStringLiteral("Lab_Seite"));
    w->findChild<QPushButton*>(QStringLiteral("Com_vor"))->click();
    w->findChild<QPushButton*>(QStringLiteral("Com_vor"))->click();
    const struct {
        float sprache;
        const char* text;
    } faelle[] = {{2, "page 3"}, {1, "Seite 3"}};
    for (const auto& f : faelle) {
        Config_Parameter.PSingle(Par_Sprache, f.sprache);
        ASSERT_TRUE(QMetaObject::invokeMethod(w, "Init_Language", Qt::DirectConnection));
        EXPECT_EQ(seite->text(), QString::fromLatin1(f.text));
        EXPECT_EQ(w->Seite_Anzeige(), 3);
    }
}

TEST_F(TransGrafik, APeriodThatCannotBeDrawnIsReportedAndOpensNoWindow) {
    const struct {
        int m1, j1, m2, j2;
        const char* meldung;
    } faelle[] = {{5, 2025, 3, 2025, "Ende-Zeitpunkt muß größer als Beginn-Zeipunkt sein"},
                  {1, 1900, 12, 2100, "Der Zeitraum ist zu lang (höchstens 100 Jahre). Verkleinern Sie den Zeitraum."}};
    for (const auto& f : faelle) {
        vergessen();
        periode("TRZ", f.m1, f.j1, f.m2, f.j2);
        EXPECT_EQ(Trans_Grafik::Show(nullptr), nullptr);
        EXPECT_EQ(Trans_Grafik::instance(), nullptr);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text, QString::fromUtf8(f.meldung));
        messages.clear();
    }
}

TEST_F(TransGrafik, ClosingTheWindowWhileItComputesStopsTheRun) {
    periode("TRZ", 1, 2024, 12, 2024);
    bool druck = false;
    zeitgrafikHooks().Druck_enabled = [&druck](bool an) { druck = druck || an; };
    int texte = 0;
    platform::shellHooks().Write_Infotext = [&texte](const QString& t) {
        // The status bar counts the points; the user closes the window at the third.
        if (!t.isEmpty() && ++texte == 3) Trans_Grafik::Unload();
    };
    Trans_Grafik* w = Trans_Grafik::Show(nullptr);
    platform::shellHooks().Write_Infotext = nullptr;
    EXPECT_EQ(texte, 3);
    EXPECT_FALSE(druck);
    EXPECT_EQ(Trans_Grafik::instance(), nullptr);
    (void)w;
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(TransGrafik, PrintedPagesKeepTheirWordsApartAndOnThePaper) {
    struct Fall {
        const char* art;
        int m1, j1, m2, j2;
        const char* titel;
    };
    // A year of transits (twelve month names side by side), two years of directions whose
    // long period title shares the first line with the name, date and time, and a century of
    // transits whose blocks mark where their full rows stopped the scan.
    const Fall faelle[] = {{"TRZ", 1, 2024, 12, 2024, "Anna Druck"},
                           {"DRZ", 1, 2025, 12, 2026, "Anna Maria Musterfrau-Beispiel"},
                           {"TRZ", 1, 2026, 12, 2125, "Anna Jahrhundert"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        periode(f.art, f.m1, f.j1, f.m2, f.j2);
        Trans_Grafik* w = Trans_Grafik::Show(nullptr);
        ASSERT_NE(w, nullptr);
        const QString pdf = tempPath(QStringLiteral("zeitgrafik-%1-%2.pdf").arg(QLatin1String(f.art)).arg(f.j2));
        auto printer = pdfDrucker(pdf);
        {
            platform::PrinterSurface s(*printer);
            w->Print_auf(s, QString::fromUtf8(f.titel));
            s.EndDoc();
        }
        pruefeSeiten(pdf, druckbereich(*printer), f.art);
        Trans_Grafik::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Closed between two blocks of its printout (a close passes the print's lock), the window's
// print stops there: the blocks still to come would read the scan data the window gave up.
TEST_F(TransGrafik, APrintoutStopsWhenItsWindowIsClosedBetweenBlocks) {
    periode("TRZ", 1, 2024, 12, 2024);
    Trans_Grafik* w = Trans_Grafik::Show(nullptr);
    ASSERT_NE(w, nullptr);
    auto printer = pdfDrucker(tempPath(QStringLiteral("geschlossen.pdf")));
    platform::PrinterSurface s(*printer);
    int bloecke = 0;
    QTimer schliessen;
    QObject::connect(&schliessen, &QTimer::timeout, [&bloecke] {
        // The first time window events run: before the first block.
        if (++bloecke == 1) Trans_Grafik::Unload();
    });
    schliessen.start(0);
    EXPECT_FALSE(w->Print_auf(s, QStringLiteral("Anna Druck")));
    schliessen.stop();
    EXPECT_EQ(bloecke, 1);
    s.KillDoc();
}

TEST_F(TransGrafik, PrintedBarsStandInTheColumnsOfTheirDays) {
    periode("TRZ", 1, 2024, 12, 2024);
    alleBlau();
    Trans_Grafik* w = Trans_Grafik::Show(nullptr);
    ASSERT_NE(w, nullptr);
    const QString pdf = tempPath(QStringLiteral("zeitgrafik.pdf"));
    auto printer = pdfDrucker(pdf);
    {
        platform::PrinterSurface s(*printer);
        w->Print_auf(s, QStringLiteral("Anna Druck"));
        s.EndDoc();
    }
    const QString text = PrintTest::text(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Anna Druck"))) << text.toStdString();
    // (pdftotext writes one blank where the header has two.)
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Transite: Januar +2024 - Dezember +2024"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Seite: +1\\b")))) << text.toStdString();
    // The printed title names the radix in memory too.
    EXPECT_EQ(Horoskop_akt.Referenz_ohne_Meldung(1)->Name(), QStringLiteral("Anna Druck"));

    constexpr int kFein = 300;
    const QImage img = bild(pdf, kFein);
    int x1 = 0, x2 = 0, y = 0;
    ASSERT_TRUE(ersterBlauerLauf(img, x1, x2, y));
    double beginn = 0, ende = 0;
    ersterBalken(*w, beginn, ende);
    const Seitenbild b = Seitenbild::von(*printer, kFein);
    const Zeitraum zr = w->Periode();
    platform::PrinterSurface masse(*printer);
    const double Wp = masse.Width() - 900;
    auto spalte = [&](double t) { return b.px((Wp - 500) / (zr.bis - zr.von) * (t - zr.von) + 500, 0).x(); };
    // A day is about six columns here; the renderer may leave a bar's last partial pixel blank.
    ASSERT_GT(spalte(zr.von + 1) - spalte(zr.von), 4);
    EXPECT_NEAR(x1, spalte(beginn), 2);
    EXPECT_NEAR(x2, spalte(ende), 2);
}

TEST_F(TransGrafik, ThePrintDialogPrintsTheOpenGraphicAndNothingOnceItIsClosed) {
    periode("DRZ", 1, 2024, 6, 2024);
    Trans_Grafik* w = Trans_Grafik::Show(nullptr);
    ASSERT_NE(w, nullptr);
    const QString pdf = tempPath(QStringLiteral("dialog.pdf"));
    auto drucker = pdfDrucker(QString());
    Print::Set_Drucker(drucker.get());
    int wahlen = 0;
    Print::Set_Dateiwahl([&wahlen, pdf](QWidget*, const QString&) {
        ++wahlen;
        return pdf;
    });
    {
        Druck_Layout::Form d;
        d.findChild<QLineEdit*>(QStringLiteral("Inp_Drucktitel"))->setText(QStringLiteral("Direktion Anna"));
        d.findChild<QPushButton*>(QStringLiteral("Com_Druck"))->click();
    }
    EXPECT_EQ(wahlen, 1);
    const QString text = PrintTest::text(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Direktion Anna"))) << text.toStdString();
    EXPECT_TRUE(text.contains(
        QRegularExpression(QStringLiteral("Sonnenbogendirektion: Januar +2024 - Juni +2024 +\\(progressiv\\)"))))
        << text.toStdString();

    // Closed, the window leaves the print dialog nothing of it to print.
    Trans_Grafik::Unload();
    EXPECT_FALSE(static_cast<bool>(Druck_Layout::ansichten().Print_Grafik_Transit_Zeitraum));
}

// The printout lets the windows be drawn between its blocks, but no click or key reaches a
// window meanwhile: a second click on "Drucken" or Return in the print dialog would begin a second
// job on the printer the first is drawing on (after asking to overwrite the file being written).
// The print comes out as it does undisturbed, and the file is chosen once.
TEST_F(TransGrafik, WhileTheGraphicPrintsNoSecondPrintBegins) {
    periode("TRZ", 1, 2024, 12, 2024);
    ASSERT_NE(Trans_Grafik::Show(nullptr), nullptr);
    auto drucker = pdfDrucker(QString());
    Print::Set_Drucker(drucker.get());
    QString ziel;
    int wahlen = 0;
    Print::Set_Dateiwahl([&wahlen, &ziel](QWidget*, const QString&) {
        ++wahlen;
        return ziel;
    });
    const auto drucken = [&](const QString& datei, const std::function<void(Druck_Layout::Form&)>& dazwischen) {
        ziel = datei;
        wahlen = 0;
        Druck_Layout::Form d;
        d.findChild<QLineEdit*>(QStringLiteral("Inp_Drucktitel"))->setText(QStringLiteral("Transite Anna"));
        d.show();
        int bloecke = 0;
        platform::shellHooks().Write_Infotext = [&](const QString& t) {
            if (t.startsWith(QStringLiteral("Druck für ")) && ++bloecke == 2 && dazwischen) dazwischen(d);
        };
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Com_Druck")), Qt::LeftButton);
        platform::shellHooks().Write_Infotext = nullptr;
        EXPECT_GT(bloecke, 2);
        EXPECT_EQ(wahlen, 1);
    };
    const QString ungestoert = tempPath(QStringLiteral("ungestoert.pdf"));
    drucken(ungestoert, nullptr);
    const QString gestoert = tempPath(QStringLiteral("gestoert.pdf"));
    drucken(gestoert, [](Druck_Layout::Form& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Com_Druck")), Qt::LeftButton);
        QTest::keyClick(&d, Qt::Key_Return);
    });
    EXPECT_TRUE(messages.messages().empty());
    const QString text = PrintTest::text(gestoert);
    EXPECT_TRUE(text.contains(QStringLiteral("Transite Anna")));
    EXPECT_EQ(text, PrintTest::text(ungestoert));
}

// The head's texts keep apart from the page buttons in both languages: the radix's name, date and
// time and the period end a gap before "<<", and the page number begins a gap after it. (The
// name's line ran up against "<<", so that its time read as part of the button.)
TEST_F(TransGrafik, TheHeadKeepsAGapToThePageButtons) {
    for (const bool englisch : {false, true}) {
        SCOPED_TRACE(englisch ? "English" : "German");
        Config_Parameter.PSingle(Par_Sprache, englisch ? 2.0f : 1.0f);
        const long radix =
            radixSpeichern(QStringLiteral("Anna Maria Katharina Musterfrau-Beispielsweise"), 3, 11, 1975, QTime(7, 45));
        Horoskop_akt.Typ_ID(art("TRZ"));
        Horoskop_akt.Add_Referenz(radix, true);
        Horoskop_akt.id(0);
        Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
        Zeitraum_Monat_von = 1;
        Zeitraum_Jahr_von = 2024;
        Zeitraum_Monat_bis = 3;
        Zeitraum_Jahr_bis = 2024;
        Trans_Grafik* w = Trans_Grafik::Show(nullptr);
        ASSERT_NE(w, nullptr);
        QCoreApplication::processEvents();
        const auto* zurueck = w->findChild<QPushButton*>(QStringLiteral("Com_Zurück"));
        const auto* vor = w->findChild<QPushButton*>(QStringLiteral("Com_vor"));
        const auto* seite = w->findChild<QLabel*>(QStringLiteral("Lab_Seite"));
        ASSERT_TRUE(zurueck && vor && seite);
        // Where a label's text begins and ends in the window, as the label draws it.
        const auto links = [w](const QLabel* l) { return l->mapTo(w, l->contentsRect().topLeft()).x(); };
        const auto rechts = [&](const QLabel* l) { return links(l) + l->fontMetrics().horizontalAdvance(l->text()); };
        const int luecke = 4;
        for (const char* name : {"Lab_Name", "Lab_Daten"}) {
            const auto* l = w->findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_NE(l, nullptr);
            EXPECT_LE(rechts(l) + luecke, zurueck->mapTo(w, QPoint()).x()) << name << " " << l->text().toStdString();
        }
        EXPECT_TRUE(
            w->findChild<QLabel*>(QStringLiteral("Lab_Name"))->text().endsWith(QStringLiteral("03.11.1975, 07:45")));
        EXPECT_GE(links(seite), zurueck->mapTo(w, QPoint(zurueck->width(), 0)).x() + luecke);
        EXPECT_LE(rechts(seite) + luecke, vor->mapTo(w, QPoint()).x());
        Trans_Grafik::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
}  // namespace morvalen::testing
