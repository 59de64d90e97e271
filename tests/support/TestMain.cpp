// Test entry point for every binary that touches Qt: the offscreen platform unless the caller
// chose one (so Xvfb runs can show real windows), and one QApplication for the whole binary.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleMock(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("morvalen"));
    QApplication::setOrganizationName(QStringLiteral("morvalen"));
    return RUN_ALL_TESTS();
}
