#pragma once
// What the entry dialogs need from windows that live elsewhere: the main window's status bar, the
// help, the web map. Each call goes to a hook when one is set (tests record through them) and
// otherwise to the shell's hooks (platform/widgets/ShellHooks.h). The web map opens its own
// dialog (fGMap) unless a hook stands in for it.
#include <QString>
#include <functional>

class QWidget;
namespace Edit_Ort {
class Form;
}

namespace morvalen::entry {

struct Hooks {
    // The text of the main window's status bar (empty clears it).
    std::function<void(const QString&)> Write_Infotext;
    // Opens the help at a keyword of the index.
    std::function<void(const QString&)> Show_Help_Keyword;
    // Shows the web-map dialog over the place editor; it fills the editor's fields and sets
    // Edit_Ort::GMapOK / GMapDefaultTimezone.
    std::function<void(Edit_Ort::Form&)> Show_GMap;
    // Morvalen_Main.Notizblock(CreateFileOnly = true): the notes file of the current chart,
    // created holding its name when missing; empty after a failure the shell has reported.
    std::function<QString()> Notizblock;
    // Opens a page of the program folder in the user's web browser; false when none opens.
    std::function<bool(const QString& path)> Oeffne_Seite;
};

Hooks& hooks();

// The hook when it is set, else the shell's hook (the main window's status bar / the help).
void Write_Infotext(const QString& text);
void Show_Help_Keyword(const QString& keyword);

// Sets the help context id of a window (F1 opens its page).
void Set_HelpContextID(QWidget* window, int id);

// True while the windows speak English (common parameter 36 is 2).
bool Englisch();

// The line a message of a refused year ends with: the years the field takes.
QString Jahresbereich(bool englisch, int von, int bis);

}  // namespace morvalen::entry
