/*
 * Forwards calls from windows to the shell through one shared set of callbacks, and keeps help ids
 * as a dynamic property on the widgets themselves.
 */
#include "platform/widgets/ShellHooks.h"

#include <QVariant>
#include <QWidget>

namespace morvalen::platform {
namespace {

const char* const kContextProperty = "HelpContextID";

}  // namespace

ShellHooks& shellHooks() {
    static ShellHooks h;
    return h;
}

void Write_Infotext(const QString& text) {
    if (shellHooks().Write_Infotext) shellHooks().Write_Infotext(text);
}

void Show_Help_Keyword(const QString& keyword) {
    if (shellHooks().Show_Help_Keyword) shellHooks().Show_Help_Keyword(keyword);
}

void Set_HelpContextID(QWidget* window, int id) {
    if (window) window->setProperty(kContextProperty, id);
}

int HelpContextID(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        // A widget without the property yields 0, so the search goes on to its parent; an id of 0
        // or less is passed over likewise.
        const int id = w->property(kContextProperty).toInt();
        if (id > 0) return id;
    }
    return 0;
}

}  // namespace morvalen::platform
