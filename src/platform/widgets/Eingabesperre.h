#pragma once
// Long work on the program's one thread (a search, a time graphic, a printout) lets pending window
// events run between its steps, so that the windows are drawn and the timers run. What the user
// does meanwhile must not start other work inside it: a second run in the first, a command that
// changes the chart the work reads, a print that draws with the state of a drawing half done.
//
// While an Eingabesperre lives, no click, key, wheel, touch or shortcut reaches a window other
// than those it leaves open (each with everything in it, its drop-down lists and menus too, and,
// when it is a maximized child window, its buttons in the main window's menu bar), or a modal
// window that opened after the lock (a message of the work itself). What is dropped is lost, as
// a modal window drops it. Paint events, timers and closes pass; a window named as held refuses
// to close. No other window comes forward or takes the focus by a click: a child window by a
// click on it, a top-level window by the window system's focus.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <initializer_list>
#include <vector>

namespace morvalen::platform {

class Eingabesperre : public QObject {
public:
    // `offen`: the windows that still take input (null entries are left out). `gehalten`: a
    // window that cannot be closed while the lock lives (may be null).
    explicit Eingabesperre(std::initializer_list<QWidget*> offen = {}, QWidget* gehalten = nullptr);
    ~Eingabesperre() override;
    Eingabesperre(const Eingabesperre&) = delete;
    Eingabesperre& operator=(const Eingabesperre&) = delete;

    // Whether a long work holds a lock now (the main window's close waits for it).
    static bool Haelt();
    // Runs `danach` once no lock is held any more: at once when none is.
    static void Nach_Ende(std::function<void()> danach);

protected:
    bool eventFilter(QObject* ziel, QEvent* e) override;

private:
    bool erreicht(const QObject* ziel) const;
    bool erreicht_Widget(const QWidget* w) const;

    std::vector<QPointer<QWidget>> offen_;
    QPointer<QWidget> gehalten_;
    // The modal window that was up when the lock began: input to it stays dropped.
    QPointer<QWidget> modalVorher_;
    // The window of the window system that had the focus last among those that may have it.
    QPointer<QWindow> fensterVorher_;
};

}  // namespace morvalen::platform
