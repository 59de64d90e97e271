#include "settings/Grafik_Test.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPageSize>
#include <QPainter>
#include <QScreen>
#include <cmath>
#include <exception>

#include "config/clCDarstellungen.h"
#include "config/clCDruckbilder.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "entry/Dialogbau.h"
#include "horoscope/Mauszeiger.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "print/Print.h"

using morvalen::platform::MsgBox;

namespace Grafik_Test {

namespace {
// An upright A4 sheet as the printer has it, at the picture's 96 dpi.
QSize seitenPixel() {
    return QPageSize(QPageSize::A4).sizePixels(static_cast<int>(morvalen::platform::ImageSurface::kDpi));
}
}  // namespace

Form::Form(QWidget* parent) : QDialog(parent), seite_(seitenPixel()) {
    morvalen::entry::Dialog_einrichten(this, QStringLiteral("Grafik_Test"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    Init_Language();

    // Upright page proportions at the right edge of the screen, over its full height.
    if (const QScreen* sc = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect frei = sc->availableGeometry();
        const int hoehe = frei.height();
        const int breite = static_cast<int>(std::lround(hoehe / 1.4142));
        resize(breite, hoehe);
        move(frei.right() - breite + 1, frei.top());
    }

    // The kind on show decides which aspects are drawn and whether the middle stays empty.
    const long darstellung = Config_Horoskopart.Darstellung();
    if (Config_Darstellungen.Find_ID(darstellung) == 0 &&
        Config_Darstellungen.Find_ID(Config_Darstellungen.Default_ID()) == 0) {
        MsgBox(QStringLiteral("Darstellung nicht gefunden ID=") + QString::number(darstellung),
               QStringLiteral("Grafik_Test.Form_Load"));
    } else {
        Show_Grafik_Test();
    }
    morvalen::horoscope::Mauszeiger(false);
}

Form::~Form() { zurueck(); }

void Form::Init_Language() {
    setWindowTitle(Config_Parameter.PSingle(Par_Sprache) == 2.0f
                       ? QStringLiteral("Graphic Test (close with mouse click)")
                       : QStringLiteral("Grafik Test (Beenden mit Maus-Klick)"));
}

void Form::Show_Grafik_Test() {
    // The sample: the current sky in the current chart, which keeps its id and name; the chart
    // the user had waits aside, untouched, until the page closes.
    if (!gesichert_) {
        gesichert_ = std::make_unique<clHoroskop>(std::move(Horoskop_akt));
        Horoskop_akt = clHoroskop();
        Horoskop_akt.id(gesichert_->id());
        Horoskop_akt.Name(gesichert_->Name());
    }
    if (Config_Horoskopart.Find_Short(QStringLiteral("AKT")) != 0) Horoskop_akt.Typ_ID(Config_Horoskopart.id());
    Horoskop_akt.Rechne_Horoskop(false);

    seite_.Cls();
    const float faktor = static_cast<float>(std::lround(seite_.Width())) / 1000.0f;
    try {
        Print::Print_Grafik_Muster(seite_, faktor, QStringLiteral("Aktuelles Horoskop"));
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), QStringLiteral("Grafik_Test.Show_Grafik_Test"));
    }
    gezeichnet_ = true;
    update();
}

void Form::zurueck() {
    if (!gesichert_) return;
    Horoskop_akt = std::move(*gesichert_);
    gesichert_.reset();
    Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
}

void Form::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!gezeichnet_) return;
    // The whole sheet, scaled to the window, so the page keeps the printed proportions.
    const QImage& bild = seite_.image();
    const QSize groesse = bild.size().scaled(size(), Qt::KeepAspectRatio);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(QRect(QPoint(0, 0), groesse), bild);
}

void Form::mousePressEvent(QMouseEvent*) { close(); }

void Form::closeEvent(QCloseEvent* event) {
    zurueck();
    QDialog::closeEvent(event);
}

void Show(QWidget* parent) {
    Form f(parent);
    f.exec();
}

}  // namespace Grafik_Test
