#include "platform/widgets/CenterForm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/plain/Services.h"

namespace MVMOD2 {

double Twips_per_Pixel(const QScreen* screen) {
    const double dpi = screen ? screen->logicalDotsPerInch() : 0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

void Center_Form(QWidget* form) {
    if (!form) return;
    QScreen* screen = form->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const double tpp = Twips_per_Pixel(screen);
    const QRect area = screen->geometry();
    const QSize size = form->isWindow() ? form->frameGeometry().size() : form->size();
    const Form_Position p =
        Center_Form(area.width() * tpp, area.height() * tpp, size.width() * tpp, size.height() * tpp);
    const QPoint offset(qRound(p.Left / tpp), qRound(p.Top / tpp));
    form->move(form->isWindow() ? area.topLeft() + offset : offset);
}

}  // namespace MVMOD2
