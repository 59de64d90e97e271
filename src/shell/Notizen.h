#pragma once
// Opening a file in the desktop's application for it: the notes command's text editor. The
// notes files themselves are read, created and written by dbcore/Notizdatei.h.
#include <QString>
#include <QUrl>
#include <functional>

namespace morvalen::shell {

// Opens a file in the desktop's application for it (the text editor for a notes file); false
// when the desktop has none to start. The program uses the desktop's opener; tests put a recorder
// in its place.
using Dateioeffner = std::function<bool(const QUrl&)>;
void Set_Dateioeffner(Dateioeffner opener);
// `gescheitert`, when given, is called later should the desktop's opener, once started, report
// within a few seconds that it found no application for the file (on X11 desktops the opener is
// xdg-open, which starts at once and only then looks for one).
bool Oeffne_Datei(const QString& path, std::function<void()> gescheitert = {});

}  // namespace morvalen::shell
