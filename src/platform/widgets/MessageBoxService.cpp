#include "platform/widgets/MessageBoxService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace morvalen::platform {

int MessageBoxService::show(const std::string& text, const std::string& title, int style) {
    QMessageBox box(QApplication::activeWindow());
    box.setText(QString::fromStdString(text));
    box.setWindowTitle(QString::fromStdString(title));
    switch (style & 0x70) {
        case vbCritical:
            box.setIcon(QMessageBox::Critical);
            break;
        case vbQuestion:
            box.setIcon(QMessageBox::Question);
            break;
        case vbExclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case vbInformation:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
    }
    struct B {
        QMessageBox::StandardButton b;
        int result;
    };
    std::vector<B> buttons;
    switch (style & 7) {
        case vbOKCancel:
            buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbAbortRetryIgnore:
            buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
            break;
        case vbYesNoCancel:
            buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbYesNo:
            buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
            break;
        case vbRetryCancel:
            buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
            break;
        default:
            buttons = {{QMessageBox::Ok, vbOK}};
            break;
    }
    QMessageBox::StandardButtons set;
    for (const auto& b : buttons) set |= b.b;
    box.setStandardButtons(set);
    const int standard = Standardantwort(style);
    for (const auto& b : buttons)
        if (b.result == standard) box.setDefaultButton(b.b);
    int r = box.exec();
    for (const auto& b : buttons)
        if (r == b.b) return b.result;
    // Closed by Esc or the close box: the cancel answer where there is one, else the first.
    for (const auto& b : buttons)
        if (b.result == vbCancel) return vbCancel;
    return buttons.size() == 2 && (style & 7) == vbYesNo ? vbNo : buttons.front().result;
}

}  // namespace morvalen::platform
