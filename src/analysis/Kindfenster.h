#pragma once
// What the analysis windows share as child windows of the main window: their frame in the main
// window's client area, placed and sized in twips (15 to the screen pixel), and the outer sizes
// of the main window, its toolbar and its status bar, from which they size themselves.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <algorithm>
#include <cmath>

namespace morvalen::analysis {

constexpr double kTwipsProPixel = 15.0;

inline int pixel(double twips) { return static_cast<int>(std::lround(twips / kTwipsProPixel)); }

// The window in its frame in `area`, deleted when closed; alone (tests) the window itself.
inline QMdiSubWindow* Einbetten(QWidget* fenster, QMdiArea* area) {
    if (!area) {
        fenster->setAttribute(Qt::WA_DeleteOnClose);
        return nullptr;
    }
    QMdiSubWindow* rahmen = area->addSubWindow(fenster);
    rahmen->setAttribute(Qt::WA_DeleteOnClose);
    return rahmen;
}

// Closes a child window: its frame when it has one (which deletes both), else the lone window.
inline void Schliessen(QWidget* fenster, QMdiSubWindow* rahmen) {
    if (rahmen)
        rahmen->close();
    else
        fenster->close();
}

// Hides a child window that cannot close yet (its drawing is still running): its frame when it has
// one, else the lone window.
inline void Verbergen(QWidget* fenster, QMdiSubWindow* rahmen) {
    if (rahmen)
        rahmen->hide();
    else
        fenster->hide();
}

// Places the frame (or the lone window) at (left, top) with the outer size (width, height).
inline void Setze_Twips(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(pixel(left), pixel(top), std::max(1, pixel(width)), std::max(1, pixel(height)));
}

// The main window around `area`: outer width and height, toolbar and status-bar heights, twips.
struct Hauptfenster {
    bool da = false;
    double breite = 0, hoehe = 0, toolbar = 0, status = 0;

    static Hauptfenster von(QMdiArea* area) {
        Hauptfenster h;
        QWidget* main = area ? area->window() : nullptr;
        if (!main || main == area) return h;
        auto hoehe = [](const QWidget* w) { return w && w->isVisible() ? w->height() * kTwipsProPixel : 0.0; };
        h.da = true;
        h.breite = main->frameGeometry().width() * kTwipsProPixel;
        h.hoehe = main->frameGeometry().height() * kTwipsProPixel;
        h.toolbar = hoehe(main->findChild<QWidget*>(QStringLiteral("Toolbar")));
        h.status = hoehe(main->findChild<QStatusBar*>(QStringLiteral("sbrMain")));
        return h;
    }
};

}  // namespace morvalen::analysis
