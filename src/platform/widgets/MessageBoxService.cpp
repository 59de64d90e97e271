#include "platform/widgets/MessageBoxService.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace morvalen::platform {

namespace {

// The screen room a message has.
QRect Bildschirm(const QWidget* fenster) {
    const QScreen* s = fenster && fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Whether a message box of this text stands on the screen whole: the box wraps its text at about
// 500 pixels and adds its icon, margins and buttons below.
bool Passt(const QMessageBox& box, const QRect& bildschirm) {
    const QFontMetrics fm(box.font());
    const int hoehe =
        fm.boundingRect(QRect(0, 0, 500, 1'000'000), Qt::TextWordWrap | Qt::AlignLeft, box.text()).height();
    return hoehe + 8 * fm.height() <= bildschirm.height() * 85 / 100;
}

// A message too long for the screen (a repair's report naming many lost charts): its text in a
// box that scrolls, so that the buttons below it stand on the screen; the box's title, icon,
// buttons and default button. Returns the button pressed, 0 for Esc or the close box.
int Langer_Text(const QMessageBox& box, const QRect& bildschirm) {
    QDialog d(box.parentWidget());
    d.setObjectName(QStringLiteral("Meldung_mit_Bildlauf"));
    d.setWindowTitle(box.windowTitle());
    auto* symbol = new QLabel(&d);
    symbol->setPixmap(box.iconPixmap());
    symbol->setAlignment(Qt::AlignTop);
    auto* text = new QPlainTextEdit(box.text(), &d);
    text->setObjectName(QStringLiteral("Meldungstext"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* leiste = new QDialogButtonBox(QDialogButtonBox::StandardButtons(static_cast<int>(box.standardButtons())), &d);
    for (QAbstractButton* b : box.buttons()) {
        QPushButton* k = leiste->button(static_cast<QDialogButtonBox::StandardButton>(box.standardButton(b)));
        if (!k) continue;
        k->setText(b->text());
        if (b == box.defaultButton()) {
            k->setDefault(true);
            k->setFocus();
        }
    }
    QObject::connect(leiste, &QDialogButtonBox::clicked, &d,
                     [&d, leiste](QAbstractButton* b) { d.done(leiste->standardButton(b)); });
    auto* oben = new QHBoxLayout;
    oben->addWidget(symbol);
    oben->addWidget(text, 1);
    auto* spalte = new QVBoxLayout(&d);
    spalte->addLayout(oben, 1);
    spalte->addWidget(leiste);
    const QFontMetrics fm(text->font());
    d.resize(std::min(bildschirm.width() * 9 / 10, 80 * fm.averageCharWidth() + 120), bildschirm.height() * 85 / 100);
    d.move(bildschirm.center() - d.rect().center());
    return d.exec();
}

}  // namespace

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
    const QRect bildschirm = Bildschirm(box.parentWidget());
    const int r = Passt(box, bildschirm) ? box.exec() : Langer_Text(box, bildschirm);
    for (const auto& b : buttons)
        if (r == b.b) return b.result;
    // Closed by Esc or the close box: the cancel answer where there is one, else the first.
    for (const auto& b : buttons)
        if (b.result == vbCancel) return vbCancel;
    return buttons.size() == 2 && (style & 7) == vbYesNo ? vbNo : buttons.front().result;
}

}  // namespace morvalen::platform
