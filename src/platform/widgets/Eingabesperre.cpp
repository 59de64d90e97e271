#include "platform/widgets/Eingabesperre.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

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

// The widget a click or wheel turn on a window of the window system lands on, as that window
// will pass it on; null when the window holds no widget.
QWidget* widget_unter(const QObject* ziel, QEvent* e) {
    const auto* fenster = qobject_cast<const QWindow*>(ziel);
    if (!fenster) return nullptr;
    QPointF stelle;
    if (e->type() == QEvent::Wheel)
        stelle = static_cast<QWheelEvent*>(e)->position();
    else
        stelle = static_cast<QMouseEvent*>(e)->position();
    for (QWidget* oben : QApplication::topLevelWidgets()) {
        if (oben->windowHandle() != fenster) continue;
        QWidget* w = oben->childAt(stelle.toPoint());
        return w ? w : oben;
    }
    return nullptr;
}

int g_gehalten = 0;
std::vector<std::function<void()>> g_danach;

}  // namespace

bool Eingabesperre::Haelt() { return g_gehalten > 0; }

void Eingabesperre::Nach_Ende(std::function<void()> danach) {
    if (g_gehalten == 0) {
        danach();
        return;
    }
    g_danach.push_back(std::move(danach));
}

Eingabesperre::Eingabesperre(std::initializer_list<QWidget*> offen, QWidget* gehalten)
    : gehalten_(gehalten), modalVorher_(QApplication::activeModalWidget()) {
    for (QWidget* w : offen)
        if (w) offen_.emplace_back(w);
    ++g_gehalten;
    QCoreApplication::instance()->installEventFilter(this);
    // The window system gives a top-level window the focus on a click of its own (xcb asks for
    // it before Qt sees the click): the window that had it last while the lock lived, or before,
    // takes it back.
    fensterVorher_ = QGuiApplication::focusWindow();
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* neu) {
        if (!neu || neu == fensterVorher_ || neu->type() == Qt::Popup || neu->type() == Qt::ToolTip) return;
        for (QWidget* oben : QApplication::topLevelWidgets())
            if (oben->windowHandle() == neu && erreicht_Widget(oben)) {
                fensterVorher_ = neu;
                return;
            }
        // A message of the work that has closed gives the focus back to whom the system chooses.
        if (fensterVorher_ && fensterVorher_->isVisible())
            fensterVorher_->requestActivate();
        else
            fensterVorher_ = neu;
    });
}

Eingabesperre::~Eingabesperre() {
    QCoreApplication::instance()->removeEventFilter(this);
    if (--g_gehalten > 0) return;
    const std::vector<std::function<void()>> danach = std::move(g_danach);
    g_danach.clear();
    for (const auto& f : danach) f();
}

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
    if (!ziel->isWidgetType() && e->type() != QEvent::Shortcut) {
        // A press or wheel turn gives the widget under the mouse the focus before any filter of
        // that widget sees it, and a child window with the focus comes to the front over the
        // windows left open: judged here already, on its way from the window system's window.
        const QEvent::Type t = e->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick && t != QEvent::Wheel) return false;
        const QWidget* w = widget_unter(ziel, e);
        return w && !erreicht_Widget(w);
    }
    return !erreicht(ziel);
}

}  // namespace morvalen::platform
