#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

#include "platform/widgets/MessageBoxService.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("morvalen"));
    QApplication::setOrganizationName(QStringLiteral("morvalen"));
    morvalen::platform::MessageBoxService messages;
    morvalen::platform::setMessageService(&messages);

    QMainWindow window;
    window.setObjectName(QStringLiteral("Morvalen_Main"));
    window.setWindowTitle(QStringLiteral("Morvalen"));
    window.setCentralWidget(new QMdiArea(&window));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
