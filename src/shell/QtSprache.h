#pragma once
// Qt's own texts (the buttons of message boxes and standard dialogs: "Ja", "Nein", "Abbrechen")
// in the program's language: German from Qt's translation files (Debian qt6-translations-l10n),
// English as Qt has them built in.
class QString;

namespace morvalen::shell {

// Installs Qt's German translation, or removes it for English. Without the translation files
// Qt's texts stay English; false then for German.
bool Qt_Sprache(bool englisch);
// The folder of Qt's translation files.
QString Qt_Uebersetzungsordner();

}  // namespace morvalen::shell
