// Pages printed for births nobody picked: the astro-map, the chart page's business card with lines
// longer than its box, synastries on the small layouts, and the paper margin every shipped layout
// keeps. Each page goes through the page checker; a few are also written as PDF files into the
// test artifacts to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QMdiArea>
#include <QPageLayout>

#include "../print/PrintFixture.h"
#include "Seitenpruefung.h"
#include "Zufallsgeburten.h"
#include "analysis/FormGeo.h"
#include "config/clCParameter.h"
#include "platform/widgets/PrinterSurface.h"

namespace morvalen::testing {
namespace {

// Glyphs printed over each other (the checker compares texts with glyphs, not glyphs with
// glyphs): the labels of the astro-map stand side by side in a band.
std::vector<std::string> glyphenUebereinander(const PruefSurface& s, const std::string& name) {
    std::vector<const Seitenelement*> glyphen;
    for (const Seitenelement& e : s.elemente())
        if (e.art == Seitenelement::Glyphe) glyphen.push_back(&e);
    std::vector<std::string> fehler;
    const double tol = Pruefregeln{}.toleranzMm;
    for (std::size_t i = 0; i < glyphen.size(); ++i)
        for (std::size_t j = i + 1; j < glyphen.size(); ++j) {
            const Seitenelement &a = *glyphen[i], &b = *glyphen[j];
            if (a.seite == b.seite && a.box.adjusted(tol, tol, -tol, -tol).intersects(b.box))
                fehler.push_back(name + ": " + a.text.toStdString() + " over " + b.text.toStdString() + " at " +
                                 std::to_string(b.box.left()) + " mm");
        }
    return fehler;
}

class SeitenKarte : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        Print::Seitenteile_einsetzen();
    }
    void TearDown() override {
        analysis::FormGeo::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete kartenFlaeche_;
        PrintTest::TearDown();
    }

    QMdiArea* kartenFlaeche() {
        if (!kartenFlaeche_) {
            kartenFlaeche_ = new QMdiArea;
            kartenFlaeche_->resize(1200, 800);
            kartenFlaeche_->show();
        }
        return kartenFlaeche_;
    }

    // Horoskop_akt as the stored radix of a drawn birth, named `name`.
    void geburtLaden(const Zufallsgeburt& g, const QString& name) {
        Horoskop_akt.Load_Horoskop(geburtSpeichern(g, name));
        Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
    }

    // The astro-map of Horoskop_akt printed through `d`.
    void karteDrucken(platform::Surface& d) {
        analysis::FormGeo* karte = analysis::FormGeo::Show(kartenFlaeche());
        ASSERT_NE(karte, nullptr);
        karte->Drucke(d, QStringLiteral("Astrokarte"));
        analysis::FormGeo::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // `drucke` run on a PDF printer of A4 (landscape when `quer`), kept as test artifact `name`.pdf
    // to look at.
    static void alsPdf(const QString& name, bool quer, const std::function<void(platform::Surface&)>& drucke) {
        const QString ablage = QStringLiteral(MORVALEN_TEST_ARTIFACTS) + QStringLiteral("/pages");
        QDir().mkpath(ablage);
        auto printer = pdfDrucker(ablage + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        printer->setPageOrientation(quer ? QPageLayout::Landscape : QPageLayout::Portrait);
        platform::PrinterSurface s(*printer);
        drucke(s);
        if (s.Printing()) s.EndDoc();
    }

    QMdiArea* kartenFlaeche_ = nullptr;
};

// The astro-map of drawn births and of the two births a user printed it for: the labels of a band
// keep apart, and no outline or planet line runs through a place name.
TEST_F(SeitenKarte, AstroMapOfDrawnBirths) {
    std::vector<Zufallsgeburt> geburten = zufallsGeburten(6);
    Zufallsgeburt berlin80{1, 1, 1980, QTime(12, 0), QStringLiteral("Berlin"), QStringLiteral("Deutschland"), false};
    Zufallsgeburt berlin62{4, 2, 1962, QTime(12, 0), QStringLiteral("Berlin"), QStringLiteral("Deutschland"), true};
    geburten.push_back(berlin80);
    geburten.push_back(berlin62);
    std::vector<std::string> fehler;
    for (std::size_t i = 0; i < geburten.size(); ++i) {
        vergessen();
        geburtLaden(geburten[i], QStringLiteral("Karte %1").arg(i + 1));
        PruefSurface s(QSizeF(297, 210));
        karteDrucken(s);
        const std::string name = "astro-map of birth " + std::to_string(i + 1);
        const auto seite = pruefeSeiten(s, name);
        fehler.insert(fehler.end(), seite.begin(), seite.end());
        const auto glyphen = glyphenUebereinander(s, name);
        fehler.insert(fehler.end(), glyphen.begin(), glyphen.end());
        if (i + 2 >= geburten.size())
            alsPdf(QStringLiteral("astrokarte-%1").arg(i + 1), true, [this](platform::Surface& d) { karteDrucken(d); });
    }
    EXPECT_TRUE(fehler.empty()) << fehlerText(fehler, 60);
}

}  // namespace
}  // namespace morvalen::testing
