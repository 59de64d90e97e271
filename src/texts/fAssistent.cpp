/*
 * Shows a small frameless hint and, while it is open, makes the aspect grid of the data panel
 * blink. Anzeigen runs it modally; the constructor builds the widgets and ends in Form_Load, which
 * notes the grid's colour, places the window and starts the timer. Timer1_Timer then swaps two
 * colours through faerben until comClose_Click stops it, stores the check box and puts the old
 * colour back. These steps share alteFarbe_, which has to be read before the first recolouring.
 */
#include "texts/fAssistent.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

#include "config/clCParameter.h"
#include "platform/Services.h"
#include "platform/widgets/SurfaceWidget.h"
#include "texts/Horoskop_Daten.h"

namespace morvalen::texts {

namespace {

// Positions are in twips at a fixed 15 to the pixel: the window of 3615 by 2790 twips is 241 by
// 186 pixels.
constexpr double kTwipsPerPixel = 15.0;
constexpr double kBreite = 3615, kHoehe = 2790;

int px(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
QRect rectTwips(double left, double top, double width, double height) {
    return {px(left), px(top), px(width), px(height)};
}

void trace(const char* text) { COMMON::Write_Trace(QString::fromLatin1(text)); }

}  // namespace

fAssistent::fAssistent(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("fAssistent"));
    setModal(true);
    setFixedSize(px(kBreite), px(kHoehe));
    auto* rahmen = new QFrame(this);
    rahmen->setObjectName(QStringLiteral("Frame1"));
    rahmen->setGeometry(0, 0, px(kBreite), px(kHoehe));
    rahmen->setFrameShape(QFrame::Box);
    rahmen->setAutoFillBackground(true);
    QPalette gelb = rahmen->palette();
    gelb.setColor(QPalette::Window, platform::toQColor(0x0080FFFF));
    rahmen->setPalette(gelb);

    labText_ = new QLabel(rahmen);
    labText_->setObjectName(QStringLiteral("labText"));
    labText_->setGeometry(rectTwips(120, 120, 3375, 1335));
    labText_->setFrameShape(QFrame::Box);
    labText_->setWordWrap(true);
    labText_->setAlignment(Qt::AlignCenter);
    QFont fett = labText_->font();
    fett.setBold(true);
    labText_->setFont(fett);
    chk_ = new QCheckBox(rahmen);
    chk_->setObjectName(QStringLiteral("chkNeverAgain"));
    chk_->setGeometry(rectTwips(120, 1560, 3375, 375));
    close_ = new QPushButton(rahmen);
    close_->setObjectName(QStringLiteral("comClose"));
    close_->setGeometry(rectTwips(1080, 2040, 1455, 495));
    connect(close_, &QPushButton::clicked, this, &fAssistent::comClose_Click);

    timer_.setObjectName(QStringLiteral("Timer1"));
    connect(&timer_, &QTimer::timeout, this, &fAssistent::Timer1_Timer);
    Form_Load();
}

void fAssistent::Anzeigen(QWidget* parent) {
    if (Config_Parameter.PSingle(Par_Assistent_aus) == 1.0f) return;
    fAssistent hinweis(parent);
    hinweis.exec();
}

void fAssistent::Init_Language() {
    const bool en = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
    labText_->setText(en ? QStringLiteral("Click on planet or aspect symbol in the aspect table to show the "
                                          "interpretation text")
                         : QStringLiteral("Clicken Sie auf ein Planeten- oder Aspekt-Symbol im Aspektdiagramm um "
                                          "den dazugehörigen Text anzuzeigen"));
    chk_->setText(en ? QStringLiteral("Don't show message any more") : QStringLiteral("Meldung nicht mehr anzeigen"));
    close_->setText(en ? QStringLiteral("Close") : QStringLiteral("Schließen"));
}

void fAssistent::Form_Load() {
    trace("Entering fAssistent.FormLoad");
    Init_Language();
    Horoskop_Daten* panel = Horoskop_Daten::instance();
    if (panel) {
        // Bottom edges level; the hint overlaps the panel's left edge by 1000 twips.
        QWidget* rahmen = panel->Frame() ? static_cast<QWidget*>(panel->Frame()) : panel;
        // Global coordinates, because the hint is a window of its own. With the frame at (800,
        // 100) and 600 high, the hint goes to x = 800 - 241 + 67 = 626 and y = 100 + 600 - 186 =
        // 514.
        const QPoint oben = rahmen->mapToGlobal(QPoint(0, 0));
        move(oben.x() - width() + px(1000), oben.y() + rahmen->height() - height());
        // Read before faerben runs below, or the highlight itself would be kept as the colour to
        // restore.
        alteFarbe_ = panel->Pic_Aspekt()->surface().BackColor();
    }
    faerben(kHervorhebung);
    zaehler_ = 0;
    trace("enabling timer");
    timer_.start(400);
}

// Looks the panel up on each call; without one the hint still runs and colours nothing.
void fAssistent::faerben(platform::RgbColor farbe) {
    Horoskop_Daten* panel = Horoskop_Daten::instance();
    if (!panel) return;
    panel->Pic_Aspekt()->surface().BackColor(farbe);
    panel->Horoskop_Daten_Update();
}

void fAssistent::Timer1_Timer() {
    trace("Timer1");
    // Counts 0 to 9. Odd values show the old colour; as 10 is even, the step from 9 back to 0
    // keeps the alternation.
    zaehler_ = (zaehler_ + 1) % 10;
    faerben(zaehler_ % 2 == 1 ? alteFarbe_ : kHervorhebung);
}

void fAssistent::comClose_Click() {
    trace("comClose_Click");
    // Stopped first, so that no later tick highlights the grid again once its old colour is back.
    timer_.stop();
    if (chk_->isChecked())
        Parameter_schreiben([] { Config_Parameter.PSingle(Par_Assistent_aus, 1.0f); }, QStringLiteral("Morvalen"));
    faerben(alteFarbe_);
    trace("leave fAssistent");
    // Set before accept, so that closeEvent lets a close event through from here on; until then it
    // ignores them.
    geschlossen_ = true;
    accept();
}

void fAssistent::closeEvent(QCloseEvent* event) {
    if (geschlossen_)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

}  // namespace morvalen::texts
