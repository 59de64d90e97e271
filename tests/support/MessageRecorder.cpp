/*
 * Logs each message box and answers it at once, so calling code runs on without a user.
 */
#include "MessageRecorder.h"

namespace morvalen::testing {

int MessageRecorder::show(const std::string& text, const std::string& title, int style) {
    messages_.push_back(
        {QString::fromStdString(text), QString::fromStdString(title), style, platform::Standardantwort(style)});
    // A queued answer is returned as it is, even if the box has no such button.
    if (!answers_.empty()) {
        int a = answers_.front();
        answers_.pop_front();
        return a;
    }
    // The low three bits hold the button set: 36 & 7 = 4. A default-button flag in the higher bits
    // changes only the recorded `standard`, not this answer.
    switch (style & 7) {
        case platform::vbOKCancel:
            return platform::vbOK;
        case platform::vbAbortRetryIgnore:
            return platform::vbAbort;
        case platform::vbYesNoCancel:
        case platform::vbYesNo:
            return platform::vbYes;
        case platform::vbRetryCancel:
            return platform::vbRetry;
        default:
            return platform::vbOK;
    }
}

// Case-sensitive, and titles are not searched.
bool MessageRecorder::contains(const QString& textPart) const {
    for (const auto& m : messages_)
        if (m.text.contains(textPart)) return true;
    return false;
}

}  // namespace morvalen::testing
