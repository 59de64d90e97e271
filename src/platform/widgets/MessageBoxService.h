#pragma once
#include "platform/plain/MsgBox.h"

namespace morvalen::platform {

// Shows every message as a modal QMessageBox with the classic button sets and icons.
class MessageBoxService : public MessageService {
public:
    int show(const std::string& text, const std::string& title, int style) override;
};

}  // namespace morvalen::platform
