// An empty QMainWindow, shown maximized like the program's main window. On its first expose it
// writes the moment and its peak memory to stdout exactly as the program does under
// MORVALEN_STARTMESSUNG, and ends.
//
// With the argument "--text" the window carries a menu bar with one menu and a line of text in
// its middle: the least a program with words on its window shows, so that what the first use of
// the fonts costs is seen apart from what the program itself adds.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include "platform/widgets/Startmessung.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    morvalen::platform::Startmessung messung;
    app.installEventFilter(&messung);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Qt"));
    if (QCoreApplication::arguments().contains(QStringLiteral("--text"))) {
        w.menuBar()->addMenu(QStringLiteral("&Datei"));
        w.setCentralWidget(new QLabel(QStringLiteral("Ein Fenster mit Text")));
    }
    w.showMaximized();
    return QApplication::exec();
}
