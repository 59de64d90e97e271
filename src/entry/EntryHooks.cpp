#include "entry/EntryHooks.h"

#include <QWidget>

#include "config/clCParameter.h"
#include "shell/Help.h"
#include "shell/Morvalen_Main.h"

namespace morvalen::entry {

Hooks& hooks() {
    static Hooks h;
    return h;
}

void Write_Infotext(const QString& text) {
    if (hooks().Write_Infotext)
        hooks().Write_Infotext(text);
    else if (auto* main = morvalen::shell::Morvalen_Main::instance())
        main->Write_Infotext(text);
}

void Show_Help_Keyword(const QString& keyword) {
    if (hooks().Show_Help_Keyword)
        hooks().Show_Help_Keyword(keyword);
    else
        Help::Show_Help_Keyword(keyword);
}

void Set_HelpContextID(QWidget* window, int id) { Help::Set_HelpContextID(window, id); }

bool Englisch() { return Config_Parameter.PSingle(Par_Sprache) == 2; }

}  // namespace morvalen::entry
