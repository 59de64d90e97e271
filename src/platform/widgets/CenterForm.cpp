#include "platform/widgets/CenterForm.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "platform/plain/Services.h"

namespace MVMOD2 {

namespace {

// Where the rule puts the window now, with the size it has now.
QPoint zentriert(QWidget* form) {
    QScreen* screen = form->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return form->pos();
    const double tpp = Twips_per_Pixel(screen);
    const QRect area = screen->geometry();
    const QSize size = form->isWindow() ? form->frameGeometry().size() : form->size();
    const Form_Position p =
        Center_Form(area.width() * tpp, area.height() * tpp, size.width() * tpp, size.height() * tpp);
    const QPoint mitte = area.topLeft() + QPoint(qRound(p.Left / tpp), qRound(p.Top / tpp));
    QWidget* eltern = form->parentWidget();
    if (form->isWindow() || !eltern) return mitte;
    // A child window stands in the middle of the screen as well, as far as it then lies wholly
    // inside its parent (the main window's client area, which may be smaller than the screen);
    // else it moves in, never above or left of the parent, where its title bar stays in reach.
    const QPoint innen = eltern->mapFromGlobal(mitte);
    const Form_Position q = In_Bereich({innen.x() * tpp, innen.y() * tpp}, eltern->width() * tpp,
                                       eltern->height() * tpp, size.width() * tpp, size.height() * tpp);
    return QPoint(qRound(q.Left / tpp), qRound(q.Top / tpp));
}

// A window centred before it is first shown has not got its size yet when its layout sizes it:
// showing it does that, and it would then grow from the centre to the right and down. So it is
// centred once more when it shows, with its final size, unless it was moved elsewhere meanwhile.
class NochmalBeimZeigen : public QObject {
public:
    NochmalBeimZeigen(QWidget* form, QPoint gesetzt) : QObject(form), form_(form), gesetzt_(gesetzt) {
        setObjectName(QString::fromLatin1(kName));
        form->installEventFilter(this);
    }
    static constexpr const char* kName = "Center_Form_beim_Zeigen";
    void gesetzt(QPoint p) { gesetzt_ = p; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == form_ && e->type() == QEvent::Show) {
            form_->removeEventFilter(this);
            if (form_->pos() == gesetzt_) form_->move(zentriert(form_));
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> form_;
    QPoint gesetzt_;
};

}  // namespace

double Twips_per_Pixel(const QScreen* screen) {
    const double dpi = screen ? screen->logicalDotsPerInch() : 0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

void Center_Form(QWidget* form) {
    if (!form) return;
    const QPoint p = zentriert(form);
    form->move(p);
    if (!form->isWindow() || form->isVisible()) return;
    // (Found by name: the class has no meta-object of its own for findChild to tell it apart.)
    auto* schon = dynamic_cast<NochmalBeimZeigen*>(
        form->findChild<QObject*>(QLatin1String(NochmalBeimZeigen::kName), Qt::FindDirectChildrenOnly));
    if (schon)
        schon->gesetzt(p);
    else
        new NochmalBeimZeigen(form, p);
}

}  // namespace MVMOD2
