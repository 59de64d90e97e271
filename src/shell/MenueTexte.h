#pragma once
// The captions of the main window's menu entries and the tool tips of its toolbar in German and
// English, and the captions the menu shows on the very first run (the language parameter never
// set), and the two texts of the seven-year-rhythm message.
#include <QString>
#include <vector>

namespace morvalen::shell {

struct MenueText {
    QString name;  // objectName of the menu entry
    QString deutsch;
    QString englisch;
    QString erstlauf;  // the caption on the very first run
};

struct Tooltip {
    QString name;  // objectName of the toolbar control
    QString deutsch;
    QString englisch;
};

// Every menu entry whose caption follows the language, in the order they are set.
const std::vector<MenueText>& Menuetexte();
const std::vector<Tooltip>& Tooltips();

// Menu entries that keep their designed caption in both languages.
struct FesterText {
    QString name;
    QString text;
};
const std::vector<FesterText>& Feste_Menuetexte();

struct Rh7Texte {
    QString meldung;
    QString titel;
};
Rh7Texte Rh7_Texte(bool englisch);

}  // namespace morvalen::shell
