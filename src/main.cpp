#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

#include "platform/widgets/MessageBoxService.h"

namespace {

// Everything the program does once its application object exists, up to the end of the event
// loop (tests/shell runs it in-process).
int runMorvalen() {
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
    const int rc = QApplication::exec();
    morvalen::platform::setMessageService(nullptr);
    return rc;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return runMorvalen();
}
