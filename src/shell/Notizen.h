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
// when the desktop has none to start. The program uses QDesktopServices; tests put a recorder in
// its place.
using Dateioeffner = std::function<bool(const QUrl&)>;
void Set_Dateioeffner(Dateioeffner opener);
bool Oeffne_Datei(const QString& path);

}  // namespace morvalen::shell
