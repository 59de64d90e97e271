#pragma once
// Fixture of the wheel tests that compute charts: the wheel fixture plus fresh copies of the
// shipped places and ephemeris databases, Chiron from its table and no Luzifer file, a chart
// window in a main window with a status bar, and a radix of Wien computed (and stored) at a
// given moment in Universal Time.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTime>
#include <QTimer>
#include <functional>
#include <memory>

#include "WheelFixture.h"
#include "Zufallsgeburten.h"
#include "astro/MVMOD1.h"
#include "astro/Sonderpunkte.h"
#include "horoscope/DerivedMath.h"
#include "horoscope/SonderpunktQuellen.h"
#include "platform/widgets/SurfaceWidget.h"

namespace morvalen::testing {

// Wien in the shipped places database (zone +1).
constexpr long kWien = 1589;
constexpr double kWienLaengeOst = 16.37, kWienBreite = 48.21;

class RechenTest : public WheelTest {
protected:
    void SetUp() override {
        WheelTest::SetUp();
        QString err;
        ASSERT_TRUE(db::open(db::DB_Orte, copyShippedData(db::OrteFile), &err)) << err.toStdString();
        ASSERT_TRUE(db::open(db::DB_Ephe, copyShippedData(db::EpheFile), &err)) << err.toStdString();
        MVMOD2::Sonderpunkte_Neustart();
        astro::Install_Sonderpunkt_Quellen();
        MVMOD2::Set_Luzifer_Quelle(nullptr);
        main = std::make_unique<QMainWindow>();
        main->resize(1200, 900);
        auto* status = new QStatusBar;
        status->setObjectName(QStringLiteral("sbrMain"));
        main->setStatusBar(status);
        area = new QMdiArea;
        main->setCentralWidget(area);
        main->show();
        wheel::grafikHost().Write_Infotext = [this](const QString& t) { status_ = t; };
    }
    void TearDown() override {
        wheel::Grafik::Unload();
        main.reset();
        MVMOD2::Set_Chiron_Quelle(nullptr);
        MVMOD2::Sonderpunkte_Neustart();
        db::close(db::DB_Orte);
        db::close(db::DB_Ephe);
        WheelTest::TearDown();
    }

    // Horoskop_akt as a chart of `kind` in Wien at the moment jdUt, its clock time that of the
    // zone +1 without summer time, computed; stored in folder 1 when `store` is set.
    void wien(long kind, double jdUt, bool store, const QString& name = QStringLiteral("Wien")) {
        const horoscope::Kalenderzeit k = horoscope::Kalenderzeit_aus_JD(jdUt + 1.0 / 24);
        Horoskop_akt.Typ_ID(kind);
        Horoskop_akt.New_Horoskop();
        Horoskop_akt.Name(name);
        Horoskop_akt.Tag(k.Tag);
        Horoskop_akt.Monat(k.Monat);
        Horoskop_akt.Jahr(k.Jahr);
        Horoskop_akt.zeit(QTime(k.Stunde, k.Minute, k.Sekunde));
        Horoskop_akt.Sommerzeit(0);
        Horoskop_akt.Alt_Zeitzone(0);
        Horoskop_akt.Ort_ID(kWien);
        Horoskop_akt.Ort(QStringLiteral("Wien"));
        Horoskop_akt.Land(QStringLiteral("Österreich"));
        Horoskop_akt.Haeusersystem_ID(1);
        Horoskop_akt.Ordner_ID(1);
        Horoskop_akt.Rechne_Horoskop(store);
    }

    // Horoskop_akt as a radix at a drawn birth (its place stored where it was typed by hand), or
    // with `g` empty at the place and moment already set, in house system `system`, computed.
    void radixRechnen(long system, const Zufallsgeburt* g = nullptr) {
        if (g) {
            Zufallsgeburt ort = *g;
            ASSERT_GT(ortFuer(ort), 0);
            Reset_Horoskop_akt();
            Horoskop_akt.Typ_ID(Kind::RAD);
            Horoskop_akt.New_Horoskop();
            Horoskop_akt.Tag(ort.tag);
            Horoskop_akt.Monat(ort.monat);
            Horoskop_akt.Jahr(ort.jahr);
            Horoskop_akt.zeit(ort.zeit);
            Horoskop_akt.Ort_ID(ort.ortID);
            Horoskop_akt.Ort(ort.ort);
            Horoskop_akt.Land(ort.land);
        }
        Horoskop_akt.Haeusersystem_ID(system);
        Horoskop_akt.Sommerzeit(0);
        Horoskop_akt.Alt_Zeitzone(0);
        Horoskop_akt.Ordner_ID(1);
        Horoskop_akt.Rechne_Horoskop(false);
        messages.clear();
        makeCurrent(Kind::RAD);
    }

    // Opens the chart window on Horoskop_akt (drawn at once) and waits until it shows.
    wheel::Grafik* fenster() {
        wheel::Grafik* g = wheel::Grafik::Show(area);
        EXPECT_NE(g, nullptr);
        if (g) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(g));
        }
        return g;
    }
    // The visible part of the window's picture.
    static QImage bild(wheel::Grafik& g) {
        platform::ImageSurface& s = g.Picture()->surface();
        return s.image().copy(QRect(QPoint(0, 0), s.visibleSize()));
    }
    // A click with the left button at a pixel of the window's picture; the status text it gave.
    QString klick(wheel::Grafik& g, QPoint pixel) {
        status_.clear();
        QTest::mousePress(g.Picture(), Qt::LeftButton, {}, pixel);
        const QString text = status_;
        QTest::mouseRelease(g.Picture(), Qt::LeftButton, {}, pixel);
        return text;
    }

    // Runs `step` on the next modal dialog of type T once it is up (from its own event loop).
    template <class T>
    static void beimDialog(std::function<void(T&)> step) {
        auto versuch = std::make_shared<std::function<void()>>();
        *versuch = [step, versuch] {
            auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) {
                QTimer::singleShot(10, *versuch);
                return;
            }
            step(*d);
        };
        QTimer::singleShot(0, *versuch);
    }
    static void klicke(QWidget& dialog, const char* knopf) {
        auto* b = dialog.findChild<QPushButton*>(QString::fromLatin1(knopf));
        ASSERT_NE(b, nullptr) << knopf;
        b->click();
    }

    std::unique_ptr<QMainWindow> main;
    QMdiArea* area = nullptr;
    QString status_;
};

// A direction on the horizon diagram or an angle on the wheel, folded into (-180, 180].
inline double winkelAbstand(double a, double b) { return horoscope::Winkel_180(a - b); }

}  // namespace morvalen::testing
