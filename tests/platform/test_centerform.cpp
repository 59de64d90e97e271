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

// A child window (a dialog inside the main window) stands in the middle of the screen, wherever
// its parent lies, but never above or left of the parent, where its title bar could not be reached.
TEST(Center_Form, ChildWidgetIsCentredOnTheScreenInsideItsParent) {
    struct Fall {
        const char* was;
        QPoint elternPos;  // the parent window's place on the screen
        QSize kind;
    };
    for (const Fall& f : {Fall{"parent at the screen's corner", {0, 0}, {300, 200}},
                          Fall{"parent below a menu and a toolbar", {40, 72}, {300, 200}},
                          Fall{"child nearly as high as the screen", {40, 72}, {300, 0}}}) {
        SCOPED_TRACE(f.was);
        QWidget parent;
        parent.setGeometry(QRect(f.elternPos, QSize(4000, 3000)));
        parent.show();
        QWidget child(&parent);
        const QRect area = child.screen()->geometry();
        const QSize groesse = f.kind.height() > 0 ? f.kind : QSize(f.kind.width(), area.height() - 20);
        child.resize(groesse);
        MVMOD2::Center_Form(&child);
        const QPoint global = child.mapToGlobal(QPoint(0, 0));
        EXPECT_NEAR(global.x(), area.x() + (area.width() - groesse.width()) / 2.0, 0.5);
        if (f.kind.height() > 0) {
            EXPECT_NEAR(global.y(), area.y() + (area.height() - groesse.height()) / 2.0, 0.5);
        } else {
            EXPECT_EQ(child.pos().y(), 0);
        }
    }
}

// In a main window smaller than the screen (a wider screen, the window at its left edge), the
// middle of the screen can lie near or past the parent's right edge: the child then moves left and
// up until it lies wholly inside the parent, or stands at its corner when it is larger.
TEST(Center_Form, ChildWidgetStaysWhollyInsideAParentSmallerThanTheScreen) {
    struct Fall {
        const char* was;
        QPoint elternPos;
        QSize eltern, kind;
    };
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->geometry();
    const int w = area.width(), h = area.height();
    for (const Fall& f : {Fall{"parent two thirds of the screen", {0, 0}, {2 * w / 3, 2 * h / 3}, {w / 2, h / 2}},
                          Fall{"parent below a toolbar", {0, 60}, {2 * w / 3, h / 2}, {w / 2, h / 3}},
                          Fall{"room in the middle", {0, 0}, {w - 40, h - 20}, {w / 3, h / 3}},
                          Fall{"child larger than the parent", {0, 0}, {w / 2, h / 2}, {w / 2 + 40, h / 2 + 30}}}) {
        SCOPED_TRACE(f.was);
        QWidget parent;
        parent.setGeometry(QRect(f.elternPos, f.eltern));
        parent.show();
        QWidget child(&parent);
        child.resize(f.kind);
        MVMOD2::Center_Form(&child);
        EXPECT_EQ(child.size(), f.kind);
        const QRect mitte(area.topLeft() + QPoint((w - f.kind.width()) / 2, (h - f.kind.height()) / 2), f.kind);
        if (QRect(parent.mapToGlobal(QPoint(0, 0)), f.eltern).contains(mitte)) {
            // Where it fits, the screen's middle stays.
            const QPoint global = child.mapToGlobal(QPoint(0, 0));
            EXPECT_NEAR(global.x(), mitte.x(), 1);
            EXPECT_NEAR(global.y(), mitte.y(), 1);
        } else if (f.kind.width() <= f.eltern.width() && f.kind.height() <= f.eltern.height()) {
            EXPECT_TRUE(parent.rect().contains(child.geometry()))
                << child.x() << "," << child.y() << " in " << f.eltern.width() << "x" << f.eltern.height();
        } else {
            EXPECT_EQ(child.pos(), QPoint(0, 0));
        }
    }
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
