#include "platform/plain/MsgBox.h"

#include <cstdio>

namespace morvalen::platform {
namespace {
MessageService* g_service = nullptr;

int firstButton(int style) {
    switch (style & 7) {
        case vbOKCancel:
            return vbOK;
        case vbAbortRetryIgnore:
            return vbAbort;
        case vbYesNoCancel:
        case vbYesNo:
            return vbYes;
        case vbRetryCancel:
            return vbRetry;
        default:
            return vbOK;
    }
}
}  // namespace

void setMessageService(MessageService* service) { g_service = service; }
MessageService* messageService() { return g_service; }

int MsgBox(const std::string& text, int style, const std::string& title) {
    if (g_service) return g_service->show(text, title, style);
    std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
    return firstButton(style);
}

}  // namespace morvalen::platform
