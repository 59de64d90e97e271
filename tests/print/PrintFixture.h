#pragma once
// Fixture of the chart print tests: fresh copies of the shipped databases, catalogues and the
// current horoscope reset around every test, charts computed for München, a print of the current
// chart to a PDF file, and the PDF read back with poppler (pdftoppm as a picture, pdftotext).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>
#include <cmath>
#include <memory>
#include <vector>

#include "../road/RoadFixture.h"
#include "Druckstart.h"
#include "Kartenstart.h"
#include "PdfWoerter.h"
#include "TestEnv.h"
#include "Zufallsgeburten.h"
#include "config/clCAspekte.h"
#include "config/clCDarstellungen.h"
#include "config/clCDruckbilder.h"
#include "config/clCGewichtung.h"
#include "config/clCHausersystem.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "config/clcFarbschema.h"
#include "dbcore/DBService2_Orte.h"
#include "dbcore/Db.h"
#include "horoscope/SonderpunktQuellen.h"
#include "horoscope/clHoroskop.h"
#include "platform/widgets/PrinterSurface.h"
#include "print/Druck_Layout.h"
#include "print/Druckausgabe.h"
#include "print/Print.h"

namespace morvalen::testing {

// Pi as the print module computes its angles with.
inline constexpr double kPi = 3.141592654;

// The road fixture's databases and helpers, with the print module's state reset as well.
class PrintTest : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        vergessen();
    }
    void TearDown() override {
        vergessen();
        RoadTest::TearDown();
    }

    static void vergessen() {
        RoadBasis::vergessen();
        druckVergessen();
    }

    // Horoskop_akt as a chart of `code` for the place (München unless named) at the given moment
    // (summer time unless told), with Placidus houses unless another house system is named,
    // computed and, when `speichern`, stored. The notice about Luzifer (no LUZ.DAT) is dropped.
    long rechne(const QString& name, const char* code, int tag, int monat, int jahr, QTime zeit, bool speichern,
                const QString& ort = QStringLiteral("München"), const QString& land = QStringLiteral("Deutschland"),
                long haeusersystem = 1, int sommerzeit = 1) {
        Ort_Daten od;
        od.Ort = ort;
        od.Land = land;
        EXPECT_GE(DBService2::Find_Ort(od), 1);
        kartenfelderSetzen(name, art(code), tag, monat, jahr, zeit, od, haeusersystem, sommerzeit);
        Horoskop_akt.Rechne_Horoskop(speichern);
        for (const auto& m : messages.messages())
            EXPECT_TRUE(m.text.endsWith(QStringLiteral("Luzifer kann nicht berechnet werden.")))
                << m.text.toStdString();
        messages.clear();
        Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
        return Horoskop_akt.id();
    }

    // A stored radix for München; Horoskop_akt is fresh afterwards.
    long radixSpeichern(const QString& name, int tag, int monat, int jahr, QTime zeit) {
        Reset_Horoskop_akt();
        Horoskop_akt.New_Horoskop();
        const long id = rechne(name, "RAD", tag, monat, jahr, zeit, true);
        EXPECT_GT(id, 0);
        Reset_Horoskop_akt();
        return id;
    }

    // A drawn birth (Zufallsgeburten.h) stored as a radix named `name` (with Placidus houses
    // unless another house system is named); Horoskop_akt is fresh afterwards.
    long geburtSpeichern(const Zufallsgeburt& g, const QString& name, long haeusersystem = 1) {
        Reset_Horoskop_akt();
        Horoskop_akt.New_Horoskop();
        const long id = rechne(name, "RAD", g.tag, g.monat, g.jahr, g.zeit, true, g.ort, g.land, haeusersystem);
        EXPECT_GT(id, 0);
        Reset_Horoskop_akt();
        return id;
    }

    // The München radix of 15 July 1985, 12:00, as Horoskop_akt.
    void muenchenRadix(const QString& name = QStringLiteral("Anna")) {
        Reset_Horoskop_akt();
        Horoskop_akt.New_Horoskop();
        rechne(name, "RAD", 15, 7, 1985, QTime(12, 0), false);
    }

    // A transit of 1 March 2024, 9:30, on the München radix.
    void muenchenTransit() {
        aufRadix("TRA", radixSpeichern(QStringLiteral("Anna"), 15, 7, 1985, QTime(12, 0)),
                 QStringLiteral("Transit Anna"), 1, 3, 2024);
    }

    // Horoskop_akt as a chart of `code` on the stored radix `radix`, computed for the given day
    // at 9:30 in München.
    void aufRadix(const char* code, long radix, const QString& name, int tag, int monat, int jahr) {
        Horoskop_akt.Typ_ID(art(code));
        Horoskop_akt.New_Horoskop();
        Horoskop_akt.Add_Referenz(radix, true);
        rechne(name, code, tag, monat, jahr, QTime(9, 30), false);
    }

    // A synastry of Anna (the München radix) and Bert (3 November 1979, 6:45, München).
    void muenchenSynastrie() {
        const long anna = radixSpeichern(QStringLiteral("Anna"), 15, 7, 1985, QTime(12, 0));
        const long bert = radixSpeichern(QStringLiteral("Bert"), 3, 11, 1979, QTime(6, 45));
        synastrie(anna, bert, QStringLiteral("Anna und Bert"));
    }

    // Horoskop_akt as the synastry of the stored charts `erster` and `zweiter`.
    void synastrie(long erster, long zweiter, const QString& name) {
        Horoskop_akt.Typ_ID(art("SYN"));
        Horoskop_akt.New_Horoskop();
        Horoskop_akt.Add_Referenz(erster, true);
        Horoskop_akt.Add_Referenz(zweiter, false);
        Horoskop_akt.Typ_ID(art("SYN"));
        Horoskop_akt.Name(name);
        Horoskop_akt.Rechne_Horoskop(false);
        messages.clear();
        Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
    }

    // The horizon chart of the München radix.
    void muenchenHorizont() {
        muenchenRadix();
        Config_Horoskopart.Store = QStringLiteral("Radix");
        Horoskop_akt.Typ_ID(art("HOR"));
        Horoskop_akt.Rechne_Horoskop(false);
        messages.clear();
        Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
    }

    // The shipped print layouts of single charts, by id.
    static std::vector<long> einzelLayouts() {
        std::vector<long> ids;
        QSqlQuery q(db::handle(db::DB_Horoskop));
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT id FROM C_Druckbilder WHERE Serie = 0 ORDER BY id")));
        while (q.next()) ids.push_back(q.value(0).toLongLong());
        return ids;
    }

    // A PDF printer on an A4 page, writing to `datei`.
    static std::unique_ptr<QPrinter> pdfDrucker(const QString& datei) {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setPageSize(QPageSize(QPageSize::A4));
        p->setOutputFileName(datei);
        return p;
    }

    // The printer the print dialog gives keeps Qt's margins of 10 points and draws from their
    // corner: that corner (mm from the paper's).
    static QPointF druckerEcke() {
        return pdfDrucker(QStringLiteral("ecke.pdf"))->pageLayout().paintRect(QPageLayout::Millimeter).topLeft();
    }

    // Prints the current chart with layout `layout` into the test folder's `name`.pdf; the path.
    QString drucke(const QString& name, long layout = 1, const QString& titel = QStringLiteral("Druckprobe")) {
        const QString datei = tempPath(name + QStringLiteral(".pdf"));
        auto printer = pdfDrucker(datei);
        platform::PrinterSurface s(*printer);
        EXPECT_TRUE(Print::Print_Grafik(s, layout, titel)) << name.toStdString();
        EXPECT_FALSE(s.Printing());
        const QString ablage = QStringLiteral(MORVALEN_TEST_ARTIFACTS) + QStringLiteral("/print");
        QDir().mkpath(ablage);
        QFile::remove(ablage + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        QFile::copy(datei, ablage + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        return datei;
    }

    // The first page rendered at `dpi`.
    QImage bild(const QString& pdf, int dpi = kDpi) {
        const QString stamm = pdf + QStringLiteral("-bild");
        QProcess p;
        p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), pdf, stamm});
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        QImage img(stamm + QStringLiteral(".png"));
        EXPECT_FALSE(img.isNull()) << pdf.toStdString();
        // Kept as a test artifact to look at when a check fails.
        const QString ablage = QStringLiteral(MORVALEN_TEST_ARTIFACTS) + QStringLiteral("/print");
        QDir().mkpath(ablage);
        img.save(ablage + QLatin1Char('/') + QFileInfo(pdf).completeBaseName() + QStringLiteral(".png"));
        return img.convertToFormat(QImage::Format_RGB32);
    }

    static QString text(const QString& pdf) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(60000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    static constexpr int kDpi = 100;
};

// Where the page's twips land in a picture of the page rendered at `dpi`: the printer draws
// from the corner of its printable area.
struct Seitenbild {
    double dpi;
    QPointF ecke;  // printable area's corner, pixels
    float F;       // twips per layout unit

    static Seitenbild von(const QPrinter& p, double dpi) {
        const QRectF paint = p.pageLayout().paintRect(QPageLayout::Millimeter);
        const double twips = std::lround(p.pageLayout().fullRect(QPageLayout::Millimeter).width() / 25.4 * 1440.0);
        return {dpi, paint.topLeft() / 25.4 * dpi, static_cast<float>(twips / 1000.0)};
    }
    QPointF px(double xTwips, double yTwips) const { return ecke + QPointF(xTwips, yTwips) * dpi / 1440.0; }
    double laenge(double twips) const { return twips * dpi / 1440.0; }
};

// Ink: a thin pen covers only part of a pixel, which then comes out grey.
inline bool dunkel(QRgb c) { return qGray(c) < 215; }

// Darkest pixel within `r` pixels of p.
inline bool dunkelNahe(const QImage& img, QPointF p, int r = 1) {
    for (int y = int(std::lround(p.y())) - r; y <= int(std::lround(p.y())) + r; ++y)
        for (int x = int(std::lround(p.x())) - r; x <= int(std::lround(p.x())) + r; ++x)
            if (x >= 0 && y >= 0 && x < img.width() && y < img.height() && dunkel(img.pixel(x, y))) return true;
    return false;
}

}  // namespace morvalen::testing
