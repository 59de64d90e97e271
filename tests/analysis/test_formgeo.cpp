// The astro-map window: refusal of a chart that is not stored, opening and closing with its flag,
// the picture (Europe's outlines and München's place where the projection puts them), clicks and
// closes while a drawing lets events run, and the printed page.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include "GeoFixture.h"
#include "PdfWoerter.h"
#include "platform/Services.h"
#include "platform/widgets/ImageSurface.h"
#include "platform/widgets/SurfaceWidget.h"
#include "print/Druckausgabe.h"

namespace morvalen::testing {
namespace {

using analysis::FormGeo;
using analysis::FormGeo_offen;

class FormGeoTest : public GeoTest {
protected:
    void TearDown() override {
        Print::Set_Drucker(nullptr);
        Print::Set_Dateiwahl(nullptr);
        GeoTest::TearDown();
    }

    // The München place as the projection puts it into a picture of 15 twips to the pixel.
    static QPointF muenchen(const analysis::Kartenzustand& k) { return QPointF(k.X(-11.57549), k.Y(48.13743)) / 15.0; }
    static bool weiss(const QImage& img, QPointF p, int r) {
        for (int y = int(p.y()) - r; y <= int(p.y()) + r; ++y)
            for (int x = int(p.x()) - r; x <= int(p.x()) + r; ++x)
                if (x >= 0 && y >= 0 && x < img.width() && y < img.height() && img.pixel(x, y) != qRgb(255, 255, 255))
                    return false;
        return true;
    }
};

TEST_F(FormGeoTest, AChartThatIsNotStoredIsRefusedInTheCurrentLanguage) {
    struct Fall {
        bool englisch;
        const char* text;
        const char* titel;
    };
    for (const Fall f : {Fall{false, "Kein Horoskop ausgewählt", "Fehler in Geo"},
                         Fall{true, "No horoscope selected", "Error in Geo"}}) {
        SCOPED_TRACE(f.titel);
        messages.clear();
        muenchenRadix();
        Config_Parameter.PSingle(Par_Sprache, f.englisch ? 2.0f : 1.0f);
        Horoskop_akt.id(0);
        messages.clear();
        EXPECT_EQ(FormGeo::Show(flaeche()), nullptr);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, QString::fromUtf8(f.text));
        EXPECT_EQ(messages.last().title, QString::fromUtf8(f.titel));
        EXPECT_FALSE(FormGeo_offen);
        EXPECT_EQ(FormGeo::instance(), nullptr);
        schliessenAbwarten();
        EXPECT_TRUE(flaeche()->subWindowList().isEmpty());
    }
}

TEST_F(FormGeoTest, OpensWithItsFlagAndCaptionAndShowsMuenchenOnceZoomedIn) {
    muenchenRadix();
    FormGeo* w = FormGeo::Show(flaeche());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_TRUE(FormGeo_offen);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Geographische Darstellung: Anna"));
    EXPECT_EQ(w->HelpContextID(), 20410);
    EXPECT_EQ(w->Karte().Zoom, 1);
    EXPECT_FALSE(w->Linien().Linien[1].empty());  // the Sun's MC line

    // München (priority 2) shows from zoom 2 on: its dot and name start at its place.
    const QPointF vorher = muenchen(w->Karte());
    w->PicGeo_MouseDown(Qt::LeftButton, vorher.x() * 15, vorher.y() * 15);
    EXPECT_EQ(w->Karte().Zoom, 2);
    const QImage bild = w->PicGeo()->surface().image();
    EXPECT_FALSE(weiss(bild, muenchen(w->Karte()), 1));

    // A language switch sets the bare caption of the new language.
    Config_Parameter.PSingle(Par_Sprache, 2.0f);
    w->Init_Language();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Geographic chart"));

    FormGeo::Unload();
    EXPECT_FALSE(FormGeo_offen);
    schliessenAbwarten();
    EXPECT_EQ(FormGeo::instance(), nullptr);
    EXPECT_TRUE(flaeche()->subWindowList().isEmpty());
}

TEST_F(FormGeoTest, EuropesOutlinesLieWhereTheProjectionPutsThem) {
    const analysis::Umrisse umrisse = analysis::Lies_Umrisse();
    ASSERT_GT(umrisse.Anzahl(), 100u);
    // Points of the outlines in Europe, west positive.
    std::vector<analysis::Geopunkt> europa;
    for (const auto& g : umrisse.Punkte)
        if (g.Laenge > -30 && g.Laenge < 10 && g.Breite > 36 && g.Breite < 70) europa.push_back(g);
    ASSERT_GT(europa.size(), 500u);

    struct Fall {
        const char* was;
        int klicks;  // left clicks on München
    };
    for (const Fall f : {Fall{"whole world", 0}, Fall{"zoomed twice on München", 2}}) {
        SCOPED_TRACE(f.was);
        analysis::Kartenzustand k = analysis::Kartenzustand::Anfang(1600 * 15, 1000 * 15);
        for (int i = 0; i < f.klicks; ++i) {
            const QPointF m = muenchen(k) * 15;
            k.Klick(true, m.x(), m.y(), 1600 * 15, 1000 * 15);
        }
        platform::ImageSurface bild(QSize(1600, 1000));
        ASSERT_TRUE(analysis::GeoPrintOrte(bild, analysis::Geostil::Bildschirm(k), umrisse, nullptr));
        const QImage img = bild.image();
        int geprueft = 0;
        for (std::size_t i = 0; i < europa.size(); i += 37) {
            const auto& g = europa[i];
            if (!k.Sichtbar(g.Laenge, g.Breite)) continue;
            const QPointF p(k.X(g.Laenge) / 15.0, k.Y(g.Breite) / 15.0);
            if (p.x() < 2 || p.y() < 2 || p.x() > 1597 || p.y() > 997) continue;
            EXPECT_FALSE(weiss(img, p, 1)) << g.Laenge << " W, " << g.Breite << " N";
            ++geprueft;
        }
        EXPECT_GT(geprueft, 20);
        // The open Atlantic, the Bay of Biscay and the middle of Algeria hold no outline.
        for (const analysis::Geopunkt leer :
             {analysis::Geopunkt{40, 30}, analysis::Geopunkt{6, 46}, analysis::Geopunkt{-3, 28}}) {
            if (!k.Sichtbar(leer.Laenge, leer.Breite)) continue;
            EXPECT_TRUE(weiss(img, QPointF(k.X(leer.Laenge), k.Y(leer.Breite)) / 15.0, 3))
                << leer.Laenge << " W, " << leer.Breite << " N";
        }
    }
}

// With the trace on, the labelling of the map writes every step and the size and passes of each
// of its three sorts: all 4A line ends, then the labels of the upper and of the lower band.
TEST_F(FormGeoTest, TheLabelTraceNamesEveryStepAndEverySort) {
    muenchenRadix();
    QFile::remove(dataFolder() + QStringLiteral("Error.trc"));
    COMMON::Close_Trace();
    Trace_aktiv = true;
    FormGeo* w = FormGeo::Show(flaeche());
    Trace_aktiv = false;
    COMMON::Close_Trace();
    ASSERT_NE(w, nullptr);

    QFile f(dataFolder() + QStringLiteral("Error.trc"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList zeilen;
    bool drin = false;
    for (QByteArray z : f.readAll().split('\n')) {
        const QString t = QString::fromUtf8(z.trimmed()).remove(QLatin1Char('"'));
        if (t == QStringLiteral("----- Geo Beschriftung start ----")) drin = true;
        if (drin) zeilen << t;
        if (t == QStringLiteral("----- GeoBeschriftung ende -----")) break;
    }
    const analysis::Planetenlinien& l = w->Linien();
    const int A = l.Anzahl;
    int nOben = 0, nUnten = 0;
    for (int e = 1; e <= 4 * A; ++e) {
        if (l.Beschriftung[e].Text_X_oben >= 0)
            ++nOben;
        else if (l.Beschriftung[e].Text_X_unten >= 0)
            ++nUnten;
    }
    ASSERT_GT(nOben, 1);
    ASSERT_GT(nUnten, 1);
    const QString anzahl = QStringLiteral("     Anzahl: %1; Count: ");
    const QStringList soll = {QStringLiteral("----- Geo Beschriftung start ----"),
                              QStringLiteral("Init 1"),
                              QStringLiteral("Sort index"),
                              anzahl.arg(4 * A),
                              QStringLiteral("Clear Beschriftungsfelder"),
                              QStringLiteral("Loop 1"),
                              QStringLiteral("Loop 2"),
                              QStringLiteral("Loop 3"),
                              QStringLiteral("sort index1"),
                              anzahl.arg(nOben),
                              QStringLiteral("sort index2"),
                              anzahl.arg(nUnten),
                              QStringLiteral("while loop"),
                              QStringLiteral("while loop2"),
                              QStringLiteral("loop Beschriftung oben"),
                              QStringLiteral("loop Beschriftung unten"),
                              QStringLiteral("----- GeoBeschriftung ende -----")};
    ASSERT_EQ(zeilen.size(), soll.size()) << zeilen.join(QLatin1Char('|')).toStdString();
    for (qsizetype i = 0; i < soll.size(); ++i) {
        if (soll[i].startsWith(QStringLiteral("     Anzahl"))) {
            // A sort of n elements ends within n passes, and runs at least one.
            ASSERT_TRUE(zeilen[i].startsWith(soll[i])) << i << ": " << zeilen[i].toStdString();
            const int n = soll[i].mid(13).section(QLatin1Char(';'), 0, 0).toInt();
            const int passes = zeilen[i].mid(soll[i].size()).toInt();
            EXPECT_GE(passes, 1) << i;
            EXPECT_LE(passes, n) << i;
        } else {
            EXPECT_EQ(zeilen[i], soll[i]) << i;
        }
    }
}

TEST_F(FormGeoTest, AClickWhileDrawingRestartsTheDrawingWithoutRecursion) {
    muenchenRadix();
    int aufrufe = 0, tiefe = 0, tiefsteTiefe = 0;
    FormGeo::Ereignisse_Hook() = [&] {
        ++tiefe;
        tiefsteTiefe = std::max(tiefsteTiefe, tiefe);
        if (++aufrufe == 5) FormGeo::instance()->PicGeo_MouseDown(Qt::LeftButton, 9000, 4000);
        if (aufrufe == 9) FormGeo::instance()->PicGeo_MouseDown(Qt::LeftButton, 9000, 4000);
        --tiefe;
    };
    FormGeo* w = FormGeo::Show(flaeche());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(tiefsteTiefe, 1);
    EXPECT_FALSE(w->Zeichnet());
    EXPECT_EQ(w->Karte().Zoom, 4);
    // The lines kept are those of the last drawing, at zoom 4.
    const auto neu = analysis::Berechne_Planetenlinien(w->Karte(), analysis::Linieneingabe_aus(Horoskop_akt));
    EXPECT_DOUBLE_EQ(w->Linien().AC_oben, neu.AC_oben);
    EXPECT_DOUBLE_EQ(w->Linien().Beschriftung[1].X_oben, neu.Beschriftung[1].X_oben);
    EXPECT_GT(aufrufe, 1600);  // the last drawing ran to its end
}

// While the map draws, a click on another window is dropped (a chart picked there would leave
// the map drawn for the chart before); afterwards it reaches that window.
TEST_F(FormGeoTest, WhileTheMapDrawsNoOtherWindowTakesAClick) {
    muenchenRadix();
    auto* anderes = new QPushButton(QStringLiteral("Anderes Fenster"));
    int klicks = 0;
    QObject::connect(anderes, &QPushButton::clicked, [&klicks] { ++klicks; });
    flaeche()->addSubWindow(anderes)->show();
    int aufrufe = 0;
    FormGeo::Ereignisse_Hook() = [&] {
        if (++aufrufe == 3) QTest::mouseClick(anderes, Qt::LeftButton);
    };
    ASSERT_NE(FormGeo::Show(flaeche()), nullptr);
    FormGeo::Ereignisse_Hook() = nullptr;
    EXPECT_GE(aufrufe, 3);
    EXPECT_EQ(klicks, 0);
    QTest::mouseClick(anderes, Qt::LeftButton);
    EXPECT_EQ(klicks, 1);
}

// A failure inside the drawing leaves the map not drawing: a later click draws it again.
TEST_F(FormGeoTest, AFailureInsideTheDrawingLeavesTheMapNotDrawing) {
    muenchenRadix();
    FormGeo* w = FormGeo::Show(flaeche());
    ASSERT_NE(w, nullptr);
    FormGeo::Ereignisse_Hook() = [] { throw std::runtime_error("Fehler beim Zeichnen"); };
    EXPECT_THROW(w->PicGeo_MouseDown(Qt::LeftButton, 9000, 4000), std::runtime_error);
    FormGeo::Ereignisse_Hook() = nullptr;
    EXPECT_FALSE(w->Zeichnet());
}

TEST_F(FormGeoTest, AClosedWindowEndsItsDrawingAndGoesOnlyAfterwards) {
    muenchenRadix();
    int aufrufe = 0, nachSchluss = 0;
    QPointer<FormGeo> fenster;
    FormGeo::Ereignisse_Hook() = [&] {
        ++aufrufe;
        if (!FormGeo::instance() && aufrufe > 3) ++nachSchluss;
        if (aufrufe == 3) {
            fenster = FormGeo::instance();
            FormGeo::Unload();
            EXPECT_FALSE(FormGeo_offen);
            EXPECT_TRUE(fenster);  // still there while its drawing runs
        }
    };
    FormGeo::Show(flaeche());
    EXPECT_EQ(aufrufe, 3);  // the drawing ended at the close
    EXPECT_EQ(nachSchluss, 0);
    EXPECT_EQ(FormGeo::instance(), nullptr);
    schliessenAbwarten();
    EXPECT_FALSE(fenster);
    EXPECT_TRUE(flaeche()->subWindowList().isEmpty());
    // A new map opens normally.
    FormGeo::Ereignisse_Hook() = nullptr;
    ASSERT_NE(FormGeo::Show(flaeche()), nullptr);
    EXPECT_TRUE(FormGeo_offen);
}

TEST_F(FormGeoTest, PrintsTheMapOnALandscapePageWithTitleAndBirthData) {
    muenchenRadix();
    FormGeo* w = FormGeo::Show(flaeche());
    ASSERT_NE(w, nullptr);
    const QString datei = tempPath(QStringLiteral("geo.pdf"));
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setPageSize(QPageSize(QPageSize::A4));
    drucker.setOutputFileName(datei);
    Print::Set_Drucker(&drucker);
    Print::Set_Dateiwahl([datei](QWidget*, const QString&) { return datei; });
    const auto karteVorher = w->Karte();

    w->PrintGeo(QStringLiteral("Anna in der Welt"));

    EXPECT_EQ(messages.count(), 0);
    ASSERT_TRUE(QFile::exists(datei));
    EXPECT_EQ(drucker.pageLayout().orientation(), QPageLayout::Portrait);  // back after the page
    // The window keeps its map.
    EXPECT_EQ(w->Karte().Ursprung_X, karteVorher.Ursprung_X);
    EXPECT_EQ(w->Karte().Feld_unten, karteVorher.Feld_unten);

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString inhalt = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* t : {"Anna in der Welt", "15.07.1985", "München", "Deutschland"})
        EXPECT_TRUE(inhalt.contains(QString::fromUtf8(t))) << t << "\n" << inhalt.toStdString();
    QProcess bild;
    const QString stamm = tempPath(QStringLiteral("geo"));
    bild.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"),
                                            QStringLiteral("-singlefile"), datei, stamm});
    ASSERT_TRUE(bild.waitForFinished(60000));
    const QImage seite(stamm + QStringLiteral(".png"));
    ASSERT_FALSE(seite.isNull());
    EXPECT_GT(seite.width(), seite.height());

    // Word by word: nothing over anything else, nothing off the landscape page.
    drucker.setPageOrientation(QPageLayout::Landscape);
    pruefeSeiten(datei, druckbereich(drucker), "astro-map page");
}

}  // namespace
}  // namespace morvalen::testing
