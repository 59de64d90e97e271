// Runs the program's own start-up in this process (the test binary already has the application
// object) and closes its main window the way the user does: the event loop must end with 0.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#define main morvalen_program_main
#include "../../src/main.cpp"
#undef main

TEST(Startup, MainWindowOpensAndClosingItEndsTheEventLoopWithZero) {
    QString title, name;
    bool visible = false;
    int mainWindows = 0;
    QTimer::singleShot(50, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<QMainWindow*>(w);
            if (!window || !window->isVisible()) continue;
            ++mainWindows;
            title = window->windowTitle();
            name = window->objectName();
            visible = true;
            window->close();
        }
    });
    // Should the window never appear or never close, end the loop with a code the test reports.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(99); });
    guard.start(20000);

    EXPECT_EQ(runMorvalen(), 0);
    EXPECT_EQ(mainWindows, 1);
    EXPECT_TRUE(visible);
    EXPECT_EQ(title, QStringLiteral("Morvalen"));
    EXPECT_EQ(name, QStringLiteral("Morvalen_Main"));
    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("morvalen"));
}
