#pragma once
// Stands in for the message boxes in tests: records every message and answers from a queue
// (the first button of the set when the queue is empty).
#include <QString>
#include <deque>
#include <string>
#include <vector>

#include "platform/plain/MsgBox.h"

namespace morvalen::testing {

struct RecordedMessage {
    QString text;
    QString title;
    int style = 0;
    // The answer of the default button, the one Enter would press (platform::Standardantwort).
    int standard = 0;
};

class MessageRecorder : public platform::MessageService {
public:
    int show(const std::string& text, const std::string& title, int style) override;

    void answerNext(int result) { answers_.push_back(result); }
    const std::vector<RecordedMessage>& messages() const { return messages_; }
    int count() const { return static_cast<int>(messages_.size()); }
    const RecordedMessage& last() const { return messages_.back(); }
    bool contains(const QString& textPart) const;
    void clear() {
        messages_.clear();
        answers_.clear();
    }

private:
    std::vector<RecordedMessage> messages_;
    std::deque<int> answers_;
};

}  // namespace morvalen::testing
