#pragma once
// The one message service of the program. Code of every layer (also the plain C++ astronomy)
// reports through MsgBox; the program installs a service that shows QMessageBox, the tests
// install a recorder that captures the message and answers from a queue.
#include <string>

namespace morvalen::platform {

// Button sets, icons and default-button flags with the classic values, so that call sites can
// combine them the way the dialogs were described (vbYesNo + vbQuestion).
enum MsgStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

class MessageService {
public:
    virtual ~MessageService() = default;
    // text and title are UTF-8; returns one of MsgResult
    virtual int show(const std::string& text, const std::string& title, int style) = 0;
};

// Installs the service (not owned). With none installed, messages go to stderr and answer the
// default button.
void setMessageService(MessageService* service);
MessageService* messageService();

int MsgBox(const std::string& text, int style = vbOKOnly, const std::string& title = "Morvalen");

// The answer of a message's default button, the one that Enter presses: the button its
// vbDefaultButton flag names, the first one when the set has no such button.
int Standardantwort(int style);

// Asks a question whose yes deletes or overwrites what the user keeps (charts, places, layouts,
// settings, a backup, the databases): Yes and No, with No the default, so that an Enter
// pressed out of habit keeps everything. True only when the user answered yes.
bool Frage_vor_Verlust(const std::string& text, const std::string& title = "Morvalen");

}  // namespace morvalen::platform
