/*
 * Builds a window with two collapsible side panes, a chart and two test buttons, and reckons its
 * layout in twips. Show creates the one instance: the constructor makes the controls at their
 * design places, then Form_Load fits them to the main window and opens both panes. Switching a
 * pane changes its size, and the resize event caught in eventFilter moves the separator and arrow
 * button along. Command1_Click lets events run while it draws, so it shares zeichnet_ and
 * geschlossen_ with closeEvent to put off the window's destruction until its loop has ended.
 */
#include "shell/fFullScreen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

#include "analysis/EkChartnew.h"
#include "analysis/Kindfenster.h"
#include "platform/widgets/Eingabesperre.h"
#include "platform/widgets/SurfaceWidget.h"

namespace morvalen::shell {

namespace {

using analysis::kTwipsProPixel;
using analysis::pixel;
using platform::vbBlack;
using platform::vbWhite;

constexpr double kDesignBreite = 12480, kDesignHoehe = 11100;
// Widths of the opened panes; they replace the 2775 twips the constructor gives both.
constexpr double kLinksBreite = 3000, kRechtsBreite = 5000;
// Pending window events run this often between drawing and erasing a pair of circles.
constexpr int kWarteRunden = 5000;

// Does not own the window, which deletes itself on closing. Set in the constructor, cleared in the
// destructor, or earlier by closeEvent when a close is put off.
fFullScreen* g_instance = nullptr;

// The helpers below read and write geometry in twips, but widgets keep whole pixels: a value read
// back can differ slightly from the one set.
double tw(int pixels) { return pixels * kTwipsProPixel; }
double leftTw(const QWidget* w) { return tw(w->x()); }
double widthTw(const QWidget* w) { return tw(w->width()); }
double heightTw(const QWidget* w) { return tw(w->height()); }
void setLeft(QWidget* w, double left) { w->move(pixel(left), w->y()); }
void setWidth(QWidget* w, double width) { w->resize(std::max(0, pixel(width)), w->height()); }
void setHeight(QWidget* w, double height) { w->resize(w->width(), std::max(0, pixel(height))); }
void setTw(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(pixel(left), pixel(top), pixel(width), pixel(height));
}

QWidget* trennlinie(QWidget* parent, const QString& name) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    // Takes the highlight colour of the active state for every state, so the bar keeps its colour
    // when the window loses the focus.
    p.setColor(QPalette::Window, p.color(QPalette::Active, QPalette::Highlight));
    w->setPalette(p);
    return w;
}

QPushButton* knopf(QWidget* parent, const QString& name, const QString& text, bool fett) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    if (fett) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    return b;
}

}  // namespace

fFullScreen* fFullScreen::instance() { return g_instance; }

fFullScreen* fFullScreen::Show(QMdiArea* area) {
    if (g_instance) {
        // Inside an area the subwindow is the outer widget, and showing or raising the inner one
        // would not bring it forward.
        QWidget* aussen = g_instance->frame_ ? static_cast<QWidget*>(g_instance->frame_) : g_instance;
        aussen->show();
        aussen->raise();
        return g_instance;
    }
    auto* w = new fFullScreen(area);
    w->Form_Load();
    return w;
}

void fFullScreen::Unload() {
    if (g_instance) analysis::Schliessen(g_instance, g_instance->frame_);
}

// Siblings created later lie above earlier ones, so the order of creation below is also the
// stacking order.
fFullScreen::fFullScreen(QMdiArea* area) : area_(area) {
    g_instance = this;
    setObjectName(QStringLiteral("fFullScreen"));
    setWindowTitle(QStringLiteral("Form1"));
    setAutoFillBackground(true);
    QPalette weiss = palette();
    weiss.setColor(QPalette::Window, Qt::white);
    setPalette(weiss);
    // resizeEvent uses flaeche_, which does not exist yet. The widget is still hidden, and Qt
    // holds the resize event back until it is shown.
    setTw(this, 0, 0, kDesignBreite, kDesignHoehe);

    // The window's own drawing lies under every control.
    flaeche_ = new platform::SurfaceWidget(this);
    flaeche_->setObjectName(QStringLiteral("Flaeche"));
    flaeche_->surface().BackColor(vbWhite);
    flaeche_->surface().Cls();

    pLeftBox_ = new platform::SurfaceWidget(this);
    pLeftBox_->setObjectName(QStringLiteral("pLeftBox"));
    setTw(pLeftBox_, 0, 0, 2775, 11055);
    vscroll_ = new QScrollBar(Qt::Vertical, this);
    vscroll_->setObjectName(QStringLiteral("VScrollLeft"));
    setTw(vscroll_, 2760, 0, 255, 11055);
    trennLinks_ = trennlinie(this, QStringLiteral("pTrennlinieLinks"));
    setTw(trennLinks_, 3000, 120, 75, 10935);
    cmdLeft_ = knopf(this, QStringLiteral("cmdLeftSlider"), QStringLiteral("<"), true);
    setTw(cmdLeft_, 3000, 0, 255, 375);
    command1_ = knopf(this, QStringLiteral("Command1"), QStringLiteral("Command1"), false);
    setTw(command1_, 3720, 600, 1215, 855);
    chart_ = new analysis::EkChartnew(this);
    chart_->setObjectName(QStringLiteral("ChartElement"));
    setTw(chart_, 3600, 3240, 5055, 4815);
    command2_ = knopf(this, QStringLiteral("Command2"), QStringLiteral("Chart"), false);
    setTw(command2_, 7440, 2400, 1215, 855);
    cmdRight_ = knopf(this, QStringLiteral("cmdRightSlider"), QStringLiteral(">"), true);
    setTw(cmdRight_, 9480, 0, 255, 375);
    trennRechts_ = trennlinie(this, QStringLiteral("pTrennlinieRechts"));
    setTw(trennRechts_, 9720, 120, 75, 10935);
    pRightBox_ = new platform::SurfaceWidget(this);
    pRightBox_->setObjectName(QStringLiteral("pRightBox"));
    setTw(pRightBox_, 9720, 0, 2775, 11055);

    // The separators are plain widgets without a click signal, and the panes' resizes must move
    // their neighbours; both reach this window through eventFilter.
    for (platform::SurfaceWidget* box : {pLeftBox_, pRightBox_}) {
        box->surface().BackColor(platform::RGB(255, 255, 255));
        box->surface().ForeColor(vbBlack);
        box->installEventFilter(this);
    }
    trennLinks_->installEventFilter(this);
    trennRechts_->installEventFilter(this);
    connect(pLeftBox_, &platform::SurfaceWidget::mouseUp, this, [this] { pLeftBox_Click(); });
    connect(cmdLeft_, &QPushButton::clicked, this, [this] { LeftToggle_Click(); });
    connect(cmdRight_, &QPushButton::clicked, this, [this] { RightToggle_Click(); });
    connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // In an area the subwindow takes ownership, so deleting it on close deletes this widget too;
    // alone, the widget has to delete itself.
    if (area) {
        frame_ = area->addSubWindow(this);
        frame_->setAttribute(Qt::WA_DeleteOnClose);
        frame_->setWindowTitle(windowTitle());
    } else {
        setAttribute(Qt::WA_DeleteOnClose);
    }
}

fFullScreen::~fFullScreen() {
    // After a postponed close a newer window may already be registered here, and it must stay so.
    if (g_instance == this) g_instance = nullptr;
}

double fFullScreen::Hauptfensterbreite() const {
    const analysis::Hauptfenster h = analysis::Hauptfenster::von(area_);
    return h.da ? h.breite : kDesignBreite;
}

void fFullScreen::Form_Load() {
    const analysis::Hauptfenster h = analysis::Hauptfenster::von(area_);
    // Without a main window the designed height is used. A main window smaller than the deductions
    // gives a negative rest, which the next step raises to 0.
    hoehe_ = h.da ? h.hoehe - 850 - h.toolbar - h.status : kDesignHoehe;
    // Kept in whole pixels, so that a pane given this height is not taller than the window.
    hoehe_ = tw(pixel(std::max(0.0, hoehe_)));
    // The window fills the client area; its own drawing surface goes with it.
    if (frame_)
        frame_->showMaximized();
    else
        show();
    flaeche_->setGeometry(rect());
    flaeche_->lower();

    // hoehe_ has to be final by now, because pLeftBox_Resize compares the pane's height with it to
    // decide on the scroll bar.
    setHeight(pLeftBox_, hoehe_);
    setHeight(vscroll_, hoehe_);
    setHeight(trennLinks_, hoehe_);
    LeftBox_offen = 1;
    SwitchLeftbox(false);

    setHeight(pRightBox_, hoehe_);
    setHeight(trennRechts_, hoehe_);
    RightBox_offen = 1;
    SwitchRightbox(false);
}

// Leaves LeftBox_offen to the caller, who must keep it in step. Separator, arrow button and scroll
// bar follow through pLeftBox_Resize once the width really changes.
void fFullScreen::SwitchLeftbox(bool hide) {
    setWidth(pLeftBox_, hide ? 0 : kLinksBreite);
    cmdLeft_->setText(hide ? QStringLiteral(">") : QStringLiteral("<"));
}

void fFullScreen::SwitchRightbox(bool hide) {
    const double hauptbreite = Hauptfensterbreite();
    if (hide) {
        // Moved before it is narrowed: the resize triggers pRightBox_Resize, which reads the
        // pane's left edge to place separator and button.
        setLeft(pRightBox_, hauptbreite);
        setWidth(pRightBox_, 0);
        cmdRight_->setText(QStringLiteral("<"));
        return;
    }
    setWidth(pRightBox_, kRechtsBreite);
    setLeft(pRightBox_, hauptbreite - kRechtsBreite);
    // The resize handler may already have placed these two from the pane's old left edge, with a
    // gap. They are set again flush with the new edge: for a main window 15360 wide the pane
    // starts at 10360, the separator at 10285 and the button at 10105, before rounding to pixels.
    setLeft(trennRechts_, leftTw(pRightBox_) - widthTw(trennRechts_));
    setLeft(cmdRight_, leftTw(trennRechts_) - widthTw(cmdRight_) + widthTw(trennRechts_));
    cmdRight_->setText(QStringLiteral(">"));
}

// Reached from the arrow button and from a mouse release on the separator. A value other than 1
// counts as hidden and opens the pane.
void fFullScreen::LeftToggle_Click() {
    if (LeftBox_offen == 1) {
        LeftBox_offen = 0;
        SwitchLeftbox(true);
    } else {
        LeftBox_offen = 1;
        SwitchLeftbox(false);
    }
}

void fFullScreen::RightToggle_Click() {
    if (RightBox_offen != 1) {
        RightBox_offen = 1;
        SwitchRightbox(false);
    } else {
        SwitchRightbox(true);
        RightBox_offen = 0;
    }
}

// Grows the pane by a fifth per click, 9000 to 10800 twips for example, which takes it past hoehe_
// and brings up the scroll bar. The toggles change just the width, so the growth stays.
void fFullScreen::pLeftBox_Click() { setHeight(pLeftBox_, heightTw(pLeftBox_) * 1.2); }

// The scroll bar lies inside the pane's right edge, separator and button start at that edge. With
// the pane at width 0 they move to the window's left side, where they can still be clicked to open
// it again.
void fFullScreen::pLeftBox_Resize() {
    const double rechts = leftTw(pLeftBox_) + widthTw(pLeftBox_);
    if (heightTw(pLeftBox_) > hoehe_) {
        setLeft(vscroll_, rechts - widthTw(vscroll_));
        vscroll_->show();
        vscroll_->raise();
    } else {
        vscroll_->hide();
    }
    setLeft(trennLinks_, rechts);
    setLeft(cmdLeft_, leftTw(trennLinks_));
}

void fFullScreen::pRightBox_Resize() {
    // Keeps 100 twips clear of the pane. With the pane hidden at 15360 the separator lands at
    // 15185 and the button at 15005, their right edges aligned.
    setLeft(trennRechts_, leftTw(pRightBox_) - widthTw(trennRechts_) - 100);
    setLeft(cmdRight_, leftTw(trennRechts_) - widthTw(cmdRight_) + widthTw(trennRechts_));
}

// Reacts without consuming: the base class's answer is returned, so the watched widget still gets
// its event. At a resize the pane already has its new size when this runs.
bool fFullScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == pLeftBox_) pLeftBox_Resize();
        if (watched == pRightBox_) pRightBox_Resize();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == trennLinks_) LeftToggle_Click();
        if (watched == trennRechts_) RightToggle_Click();
    }
    return QWidget::eventFilter(watched, event);
}

void fFullScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout manages the drawing surface, so it has to follow the window here.
    flaeche_->setGeometry(rect());
}

void fFullScreen::closeEvent(QCloseEvent* event) {
    if (zeichnet_) {
        // Closed from an event the drawing test let run: hidden now, closed when its loop returns.
        geschlossen_ = true;
        // From now on Show creates a new window instead of bringing back this one, which is about
        // to go.
        if (g_instance == this) g_instance = nullptr;
        // An accepted close would delete the object while Command1_Click is still running on it.
        event->ignore();
        analysis::Verbergen(this, frame_);
        return;
    }
    QWidget::closeEvent(event);
}

// Moves a pair of concentric circles over the left pane and the window's surface in 36 steps: draw
// in black, let events run, draw again in white to erase, go on by 200 twips.
void fFullScreen::Command1_Click() {
    // A click that the running test lets through starts no second one inside it.
    if (zeichnet_ || geschlossen_) return;
    zeichnet_ = true;
    // Turns null when the window is destroyed during processEvents; it must be tested there before
    // any member is touched, the loop conditions included.
    QPointer<fFullScreen> selbst(this);
    // Input reaches this window alone while the test draws (its close box ends it): no other
    // work starts inside it.
    const platform::Eingabesperre sperre({frame_ ? static_cast<QWidget*>(frame_) : this});
    platform::Surface& links = pLeftBox_->surface();
    platform::Surface& fenster = flaeche_->surface();
    links.Line(100, 100, 500, 500, std::nullopt, platform::Surface::Box);
    pLeftBox_->update();
    for (int x = 1000; x <= 8000 && !geschlossen_; x += 200) {
        // At x = 1000 this gives y = 2500 with radii 1000 and 600, at x = 8000 y = 6000 with radii
        // 2400 and 2000.
        const double y = x / 2.0 + 2000, r1 = x / 5.0 + 800, r2 = x / 5.0 + 400;
        auto kreise = [&](platform::RgbColor farbe) {
            for (platform::Surface* s : {&links, &fenster}) {
                s->Circle(x, y, r1, farbe);
                s->Circle(x, y, r2, farbe);
            }
            // update merely schedules a repaint; the circles appear when the loop below lets
            // events run.
            pLeftBox_->update();
            flaeche_->update();
        };
        kreise(vbBlack);
        for (int i = 0; i < kWarteRunden && !geschlossen_; ++i) {
            QApplication::processEvents();
            // Gone with its main window while the events ran: nothing of it is left to draw on.
            if (!selbst) return;
        }
        kreise(vbWhite);
    }
    // Must be reset before the close below, or closeEvent would put that one off as well.
    zeichnet_ = false;
    if (geschlossen_) {
        if (frame_)
            frame_->close();
        else
            close();
        return;
    }
    // Leaves the first pair of the run standing in the pane and the last pair on the window's
    // surface.
    links.Circle(1000, 2500, 1000, vbBlack);
    links.Circle(1000, 2500, 600, vbBlack);
    fenster.Circle(8000, 6000, 2400, vbBlack);
    fenster.Circle(8000, 6000, 2000, vbBlack);
    pLeftBox_->update();
    flaeche_->update();
}

// Fills the chart control with fixed texts and settings and hands over no values before it is
// shown. Legends and titles are numbered from 1.
void fFullScreen::Command2_Click() {
    analysis::EkChartnew& c = *chart_;
    c.Init(3, 4);
    c.Legende(1, QStringLiteral("Feuer"));
    c.Legende(2, QStringLiteral("Erde"));
    c.Legende(3, QStringLiteral("Luft"));
    c.Legende(4, QStringLiteral("Wasser"));
    c.FontName = QStringLiteral("Times New Roman");
    c.BeschrDataY = true;
    c.BeschrSkalaY = true;
    c.ChartTitle(1, QStringLiteral("Titel1"));
    c.ChartTitle(2, QStringLiteral("Titel2"));
    c.ChartTitle(3, QStringLiteral("Titel3"));
    c.ChSize = 70;
    c.EinheitY = QStringLiteral("%");
    c.FontSizeBeschr = 7;
    c.FontSizeTitle = 8;
    c.ShowLegende = true;
    c.SkalaY = true;
    c.BackColor(0xFFFFFF);
    c.Show_BalkenDiagram();
}

}  // namespace morvalen::shell
