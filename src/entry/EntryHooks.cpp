/*
 * Passes status texts and help requests to a hook if one is set and to the platform layer
 * otherwise, and supplies the language test and year-range text for messages.
 */
#include "entry/EntryHooks.h"

#include <QWidget>

#include "config/clCParameter.h"
#include "platform/widgets/ShellHooks.h"

namespace morvalen::entry {

// One shared instance, created on the first call; a hook assigned through the reference stays in
// force until it is replaced.
Hooks& hooks() {
    static Hooks h;
    return h;
}

void Write_Infotext(const QString& text) {
    if (hooks().Write_Infotext)
        hooks().Write_Infotext(text);
    else
        platform::Write_Infotext(text);
}

void Show_Help_Keyword(const QString& keyword) {
    if (hooks().Show_Help_Keyword)
        hooks().Show_Help_Keyword(keyword);
    else
        platform::Show_Help_Keyword(keyword);
}

void Set_HelpContextID(QWidget* window, int id) { platform::Set_HelpContextID(window, id); }

bool Englisch() { return Config_Parameter.PSingle(Par_Sprache) == 2; }

QString Jahresbereich(bool englisch, int von, int bis) {
    return (englisch ? QStringLiteral("Years from %1 to %2 are accepted.")
                     : QStringLiteral("Erlaubt sind die Jahre von %1 bis %2."))
        .arg(von)
        .arg(bis);
}

}  // namespace morvalen::entry
