#pragma once
// What a window needs of the shell: the main window's status bar and the help. The main window
// fills these hooks in when it starts; a window calls the functions below and never includes the
// shell, so windows sit below it. A hook left empty does nothing, so a window also works alone
// (tests, a program without the shell parts).
//
// The help context id of a window is a plain property of the widget and needs no hook: F1 in
// any window opens the page of the nearest id (the help installs the F1 handler).
#include <QString>
#include <functional>

class QWidget;

namespace morvalen::platform {

struct ShellHooks {
    // The text of the main window's status bar (empty clears it).
    std::function<void(const QString&)> Write_Infotext;
    // Opens the help at a keyword of the index.
    std::function<void(const QString&)> Show_Help_Keyword;
};

// The one set of hooks of the program.
ShellHooks& shellHooks();

// Call the hook when it is set.
void Write_Infotext(const QString& text);
void Show_Help_Keyword(const QString& keyword);

// Sets the help context id of a window (F1 opens its page).
void Set_HelpContextID(QWidget* window, int id);
// The help context id of a widget or its nearest parent that has one; 0 for none.
int HelpContextID(const QWidget* widget);

}  // namespace morvalen::platform
