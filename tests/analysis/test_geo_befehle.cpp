// The Geo commands through the whole program: a chart without houses gets the message and no
// map; with houses the menu entry and the toolbar button open the map, the print dialog sees it,
// and the map closes with the chart window, also while it draws.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>

#include "../road/BefehlFixture.h"
#include "analysis/FormGeo.h"
#include "print/Druck_Layout.h"
#include "print/Druckausgabe.h"
#include "shell/Befehle_Geo.h"

namespace morvalen::testing {
namespace {

using analysis::FormGeo;

class GeoBefehle : public BefehlTest {
protected:
    void SetUp() override {
        BefehlTest::SetUp();
        shell::Installiere_Geobefehle(*main);
        FormGeo::Ereignisse_Hook() = nullptr;
    }
    void TearDown() override {
        FormGeo::Ereignisse_Hook() = nullptr;
        FormGeo::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Druck_Layout::ansichten() = Druck_Layout::Ansichten{};
        Print::Set_Drucker(nullptr);
        Print::Set_Dateiwahl(nullptr);
        BefehlTest::TearDown();
    }
    static bool karteOffen() {
        const auto& offen = Druck_Layout::ansichten().FormGeo_offen;
        return offen && offen();
    }
};

// A Placidus chart born beyond the polar circle keeps its house system with a cusp 1 of -1: its
// houses were not computed, and the map says so as for a chart without a house system.
TEST_F(GeoBefehle, AChartWhoseHousesCouldNotBeComputedOpensNoMap) {
    zeigen(chart(QStringLiteral("Anna")));
    ASSERT_GT(Horoskop_akt.Haeusersystem_ID(), 0);
    Horoskop_akt.Haus_Laenge(1, -1);
    befehl("Men_Extra_Geo");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, QStringLiteral("Keine Häuser berechnet"));
    EXPECT_EQ(FormGeo::instance(), nullptr);
    EXPECT_FALSE(karteOffen());
}

TEST_F(GeoBefehle, OpenTheMapOnlyForAChartWithHousesAndCloseItWithTheChartWindow) {
    zeigen(chart(QStringLiteral("Anna")));
    ASSERT_NE(wheel::Grafik::instance(), nullptr);

    Horoskop_akt.Haeusersystem_ID(0);
    befehl("TB_Com_Geo");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(
        messages.last().text,
        QStringLiteral("Die Geo-Funktion kann nur ausgeführt werden, wenn für das Horoskop Häuser berechnet wurden"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Keine Häuser berechnet"));
    EXPECT_EQ(FormGeo::instance(), nullptr);
    EXPECT_FALSE(karteOffen());

    Horoskop_akt.Haeusersystem_ID(1);
    messages.clear();
    for (const char* befehlName : {"Men_Extra_Geo", "TB_Com_Geo"}) {
        befehl(befehlName);
        FormGeo* karte = FormGeo::instance();
        ASSERT_NE(karte, nullptr) << befehlName;
        EXPECT_TRUE(main->mdiArea()->subWindowList().contains(karte->Frame()));
        EXPECT_TRUE(karteOffen());
    }
    EXPECT_EQ(messages.count(), 0);

    // The print dialog prints the map with the title typed in it.
    const QString datei = tempPath(QStringLiteral("karte.pdf"));
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    Print::Set_Drucker(&drucker);
    Print::Set_Dateiwahl([datei](QWidget*, const QString&) { return datei; });
    {
        Druck_Layout::Form dialog(main.get());
        dialog.findChild<QLineEdit*>(QStringLiteral("Inp_Drucktitel"))->setText(QStringLiteral("Annas Karte"));
        dialog.findChild<QPushButton*>(QStringLiteral("Com_Druck"))->click();
    }
    EXPECT_EQ(messages.count(), 0);
    ASSERT_TRUE(QFile::exists(datei));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {datei, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("Annas Karte")));

    // The chart window closes while a click's drawing lets events run.
    int aufrufe = 0;
    FormGeo::Ereignisse_Hook() = [&] {
        if (++aufrufe == 4) wheel::Grafik::Unload();
    };
    FormGeo::instance()->PicGeo_MouseDown(Qt::RightButton, 0, 0);
    EXPECT_EQ(aufrufe, 4);
    EXPECT_EQ(FormGeo::instance(), nullptr);
    EXPECT_FALSE(karteOffen());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(main->action(QStringLiteral("Men_Extra_Geo"))->isEnabled());
}

}  // namespace
}  // namespace morvalen::testing
