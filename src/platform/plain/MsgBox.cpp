/*
 * Shows a message through the installed service, or writes it to stderr and answers with the
 * style's default button. Both paths depend on one shared pointer, which is null until a service
 * is installed.
 */
#include "platform/plain/MsgBox.h"

#include <cstdio>
#include <vector>

namespace morvalen::platform {
namespace {
MessageService* g_service = nullptr;

// The answers of a style's buttons, in their order.
std::vector<int> antworten(int style) {
    // The low three bits hold the button set; icons and default flags start at 16. For example, 4
    // + 32 + 256 = 292, and 292 & 7 = 4, which is vbYesNo.
    switch (style & 7) {
        case vbOKCancel:
            return {vbOK, vbCancel};
        case vbAbortRetryIgnore:
            return {vbAbort, vbRetry, vbIgnore};
        case vbYesNoCancel:
            return {vbYes, vbNo, vbCancel};
        case vbYesNo:
            return {vbYes, vbNo};
        case vbRetryCancel:
            return {vbRetry, vbCancel};
        default:
            return {vbOK};
    }
}
}  // namespace

void setMessageService(MessageService* service) { g_service = service; }
MessageService* messageService() { return g_service; }

int Standardantwort(int style) {
    const std::vector<int> a = antworten(style);
    // The third-button flag wins if both are set.
    const size_t i = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    return i < a.size() ? a[i] : a.front();
}

bool Frage_vor_Verlust(const std::string& text, const std::string& title) {
    return MsgBox(text, vbYesNo + vbQuestion + vbDefaultButton2, title) == vbYes;
}

int MsgBox(const std::string& text, int style, const std::string& title) {
    if (g_service) return g_service->show(text, title, style);
    std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
    return Standardantwort(style);
}

}  // namespace morvalen::platform
