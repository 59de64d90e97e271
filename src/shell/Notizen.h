#pragma once
// The notes file of a horoscope: "N" + the id with at least seven digits + ".TXT" in the notes
// folder; a new file holds the horoscope's name as its only line.
#include <QString>
#include <QUrl>
#include <functional>

namespace morvalen::shell {

// Makes sure the notes folder and the notes file exist (a new file gets the name line) and
// returns the file's path; empty, with the reason in *reason, when it cannot be created.
QString Notizdatei_anlegen(const QString& notesFolder, long id, const QString& name, QString* reason = nullptr);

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
