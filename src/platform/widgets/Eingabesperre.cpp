#include "platform/widgets/Eingabesperre.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenuBar>

namespace morvalen::platform {

namespace {

bool ist_Eingabe(QEvent::Type t) {
    switch (t) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return true;
        default:
            return false;
    }
}

// Whether `o` is `fenster` or lies in it, also in a window of its own (a drop-down list, a menu).
bool liegt_in(const QObject* o, const QWidget* fenster) {
    for (; o; o = o->parent())
        if (o == fenster) return true;
    return false;
}

// The buttons of a maximized child window stand in the main window's menu bar, at its corners.
bool in_Menueleiste_von(const QWidget* w, const QMdiSubWindow* kind) {
    if (!kind->isMaximized()) return false;
    const auto* haupt = qobject_cast<const QMainWindow*>(kind->window());
    QMenuBar* leiste = haupt ? haupt->menuBar() : nullptr;
    if (!leiste) return false;
    for (Qt::Corner ecke : {Qt::TopLeftCorner, Qt::TopRightCorner})
        if (const QWidget* c = leiste->cornerWidget(ecke); c && liegt_in(w, c)) return true;
    return false;
}

}  // namespace

Eingabesperre::Eingabesperre(std::initializer_list<QWidget*> offen, QWidget* gehalten)
    : gehalten_(gehalten), modalVorher_(QApplication::activeModalWidget()) {
    for (QWidget* w : offen)
        if (w) offen_.emplace_back(w);
    QCoreApplication::instance()->installEventFilter(this);
}

Eingabesperre::~Eingabesperre() { QCoreApplication::instance()->removeEventFilter(this); }

bool Eingabesperre::erreicht_Widget(const QWidget* w) const {
    for (const QPointer<QWidget>& o : offen_) {
        if (!o || !o->isVisible()) continue;
        if (liegt_in(w, o)) return true;
        if (const auto* kind = qobject_cast<const QMdiSubWindow*>(o.data()); kind && in_Menueleiste_von(w, kind))
            return true;
    }
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != modalVorher_ && liegt_in(w, modal);
}

bool Eingabesperre::erreicht(const QObject* ziel) const {
    if (ziel->isWidgetType()) return erreicht_Widget(static_cast<const QWidget*>(ziel));
    // A shortcut goes to its action (or its shortcut object): it reaches what the action belongs
    // to, a menu of the main window or a window left open.
    if (const auto* aktion = qobject_cast<const QAction*>(ziel)) {
        for (const QObject* o : aktion->associatedObjects())
            if (o->isWidgetType() && erreicht_Widget(static_cast<const QWidget*>(o))) return true;
        return false;
    }
    for (const QObject* o = ziel->parent(); o; o = o->parent())
        if (o->isWidgetType()) return erreicht_Widget(static_cast<const QWidget*>(o));
    return false;
}

bool Eingabesperre::eventFilter(QObject* ziel, QEvent* e) {
    if (e->type() == QEvent::Close) {
        if (!gehalten_ || ziel != gehalten_) return false;
        e->ignore();
        return true;
    }
    if (!ist_Eingabe(e->type())) return false;
    // The window system's windows pass the input on to their widgets, where it is judged.
    if (!ziel->isWidgetType() && e->type() != QEvent::Shortcut) return false;
    return !erreicht(ziel);
}

}  // namespace morvalen::platform
