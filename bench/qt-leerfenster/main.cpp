// An empty QMainWindow, shown maximized like the program's main window. On its first expose it
// writes the moment and its peak memory to stdout exactly as the program does under
// MORVALEN_STARTMESSUNG, and ends.
#include <QApplication>
#include <QMainWindow>

#include "platform/widgets/Startmessung.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    morvalen::platform::Startmessung messung;
    app.installEventFilter(&messung);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Qt"));
    w.showMaximized();
    return QApplication::exec();
}
