#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/widgets/CenterForm.h"

TEST(Center_Form, TwipsPerPixelFollowTheScreensDpi) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_DOUBLE_EQ(MVMOD2::Twips_per_Pixel(screen), 1440.0 / screen->logicalDotsPerInch());
    EXPECT_DOUBLE_EQ(MVMOD2::Twips_per_Pixel(nullptr), 15.0);
}

TEST(Center_Form, WindowIsCentredOnItsScreenAndKeepsItsSize) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->geometry();
    const QSize sizes[] = {{200, 100}, {201, 101}, {area.width() + 100, area.height() + 40}};
    for (const QSize& s : sizes) {
        QWidget w;
        w.resize(s);
        MVMOD2::Center_Form(&w);
        EXPECT_EQ(w.size(), s);
        EXPECT_NEAR(w.pos().x(), area.x() + (area.width() - s.width()) / 2.0, 0.5) << s.width();
        EXPECT_NEAR(w.pos().y(), area.y() + (area.height() - s.height()) / 2.0, 0.5) << s.height();
    }
    MVMOD2::Center_Form(nullptr);  // nothing to centre, no crash
}

TEST(Center_Form, ChildWidgetIsPlacedRelativeToItsParent) {
    QWidget parent;
    parent.resize(4000, 3000);
    QWidget child(&parent);
    child.resize(300, 200);
    MVMOD2::Center_Form(&child);
    const QRect area = child.screen()->geometry();
    EXPECT_NEAR(child.pos().x(), (area.width() - 300) / 2.0, 0.5);
    EXPECT_NEAR(child.pos().y(), (area.height() - 200) / 2.0, 0.5);
}

// A dialog laid out by its layout gets its size only when it shows; centred before that, it must
// still stand in the middle once shown, unless it was moved elsewhere meanwhile.
TEST(Center_Form, WindowCentredBeforeItsLayoutSizedItStandsInTheMiddleWhenShown) {
    struct Fall {
        const char* was;
        QSize inhalt;
        bool danachVerschoben;
    };
    for (const Fall& f : {Fall{"small dialog", {150, 90}, false}, Fall{"wide dialog", {700, 120}, false},
                          Fall{"moved after centring", {150, 90}, true}}) {
        SCOPED_TRACE(f.was);
        QDialog d;
        auto* l = new QVBoxLayout(&d);
        auto* inhalt = new QLabel(QStringLiteral("x"));
        inhalt->setFixedSize(f.inhalt);
        l->addWidget(inhalt);
        MVMOD2::Center_Form(&d);
        if (f.danachVerschoben) d.move(7, 9);
        d.show();
        QCoreApplication::processEvents();
        const QRect area = d.screen()->geometry();
        const QRect r = d.frameGeometry();
        EXPECT_GE(r.width(), f.inhalt.width());
        if (f.danachVerschoben) {
            EXPECT_EQ(r.topLeft(), QPoint(7, 9));
        } else {
            EXPECT_NEAR(r.x(), area.x() + (area.width() - r.width()) / 2.0, 1.0);
            EXPECT_NEAR(r.y(), area.y() + (area.height() - r.height()) / 2.0, 1.0);
        }
    }
}
