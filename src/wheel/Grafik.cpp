#include "wheel/Grafik.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "config/clCDarstellungen.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "dbcore/Db.h"
#include "horoscope/SonderpunktQuellen.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/widgets/SurfaceWidget.h"
#include "wheel/FormJahr.h"
#include "wheel/GrafikHost.h"

namespace morvalen::wheel {

namespace {

// Window positions and sizes are kept in twips; the screen has 15 twips to the pixel.
constexpr double kTwipsPerPixel = 15.0;

Grafik* g_instance = nullptr;

// The main window's toolbar and status bar, by the names the main window gives them.
double heightTwips(const QWidget* w) { return w && w->isVisible() ? w->height() * kTwipsPerPixel : 0.0; }

}  // namespace

GrafikHost& grafikHost() {
    static GrafikHost host;
    return host;
}

Grafik* Grafik::instance() { return g_instance; }

Grafik* Grafik::Show(QMdiArea* area) {
    if (g_instance) {
        if (g_instance->frame_) g_instance->frame_->show();
        return g_instance;
    }
    auto* window = new Grafik(area);
    window->Form_Load();
    return g_instance;
}

void Grafik::Unload() {
    if (!g_instance) return;
    if (g_instance->frame_)
        g_instance->frame_->close();
    else
        g_instance->close();
}

Grafik::Grafik(QMdiArea* area) : area_(area) {
    g_instance = this;
    setObjectName(QStringLiteral("Grafik"));
    picture_ = new morvalen::platform::SurfaceWidget(this);
    picture_->setObjectName(QStringLiteral("Grafik_Bild"));
    // The picture is the whole client area.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture_);
    auto& s = picture_->surface();
    s.BackColor(morvalen::platform::vbWhite);
    s.FontName(QStringLiteral("MS Sans Serif"));
    s.FontSize(8.25);
    s.FontBold(true);
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));

    connect(picture_, &morvalen::platform::SurfaceWidget::resized, this, &Grafik::onResize);
    connect(picture_, &morvalen::platform::SurfaceWidget::mouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, double x, double y) { onMouseDown(x, y); });
    connect(picture_, &morvalen::platform::SurfaceWidget::mouseUp, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, double, double) { onMouseUp(); });
    connect(timer_, &QTimer::timeout, this, &Grafik::Timer1_Timer);

    if (area_) {
        frame_ = area_->addSubWindow(this);
        frame_->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        setAttribute(Qt::WA_DeleteOnClose);
    }
    setFrameTwips(0, 0, kDesignWidth, kDesignHeight);
}

Grafik::~Grafik() {
    if (g_instance == this) g_instance = nullptr;
}

void Grafik::setFrameTwips(double left, double top, double width, double height) {
    const QRect r(static_cast<int>(std::lround(left / kTwipsPerPixel)),
                  static_cast<int>(std::lround(top / kTwipsPerPixel)),
                  std::max(1, static_cast<int>(std::lround(width / kTwipsPerPixel))),
                  std::max(1, static_cast<int>(std::lround(height / kTwipsPerPixel))));
    if (frame_)
        frame_->setGeometry(r);
    else
        setGeometry(r);
}

void Grafik::Init_Language() {
    const bool english = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
    drawing_.Texte = GrafikTexte::forLanguage(english);
    // A chart on show keeps the name of its kind, now in the new language; the kind cursor
    // stays where it was.
    clCHoroskopart& arten = Config_Horoskopart;
    const long vorher = arten.id();
    if (artId_ > 0 && arten.Find_ID(artId_) == 1) {
        setWindowTitle(arten.Name());
        arten.Find_ID(vorher);
    } else {
        setWindowTitle(drawing_.Texte.Caption);
    }
}

void Grafik::Form_Load() {
    GrafikHost& host = grafikHost();
    helpContext_ = 21020;
    Init_Language();
    drawing_.Reset_Drawn();
    Horoskop_akt.Eklipsen(false);

    if (Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID()) == 0) {
        morvalen::platform::MsgBox(drawing_.Texte.Unbekannter_Typ + QString::number(Horoskop_akt.Typ_ID()),
                                   morvalen::platform::vbOKOnly, QStringLiteral("Grafik.Form_Load"));
        if (frame_) frame_->show();
        show();
        return;
    }

    // Never smaller than the least picture, its frame around it (kKleinstesBild).
    setMinimumSize(kKleinstesBild, kKleinstesBild);
    if (frame_) {
        const QMargins rand = frame_->contentsMargins();
        frame_->setMinimumSize(minimumSize() + QSize(rand.left() + rand.right(), rand.top() + rand.bottom()));
    }

    // Beside the data panel, below the toolbar and above the status bar of the main window.
    QWidget* main = area_ ? area_->window() : nullptr;
    if (main) {
        const double datenBreite = host.Daten_Breite ? host.Daten_Breite() : kDatenPanelBreite;
        // The main window's outer size, frame and title bar included.
        const double mainW = main->frameGeometry().width() * kTwipsPerPixel;
        const double mainH = main->frameGeometry().height() * kTwipsPerPixel;
        const double toolbar = heightTwips(main->findChild<QWidget*>(QStringLiteral("Toolbar")));
        const double status = heightTwips(main->findChild<QStatusBar*>(QStringLiteral("sbrMain")));
        setFrameTwips(0, 0, mainW - datenBreite - 200, mainH - 850 - toolbar - status);
        // Where the least size made the window wider than that, the panel stands beside it; the
        // main window's area scrolls to both.
        if (host.Daten_Rechts_von) {
            const QWidget* aussen = frame_ ? static_cast<const QWidget*>(frame_) : this;
            host.Daten_Rechts_von(aussen->x() + aussen->width());
        }
    }
    if (frame_) frame_->show();
    show();

    const long layout = Config_Horoskopart.Darstellung();
    if (Config_Darstellungen.Find_ID(layout) == 0 &&
        Config_Darstellungen.Find_ID(Config_Darstellungen.Default_ID()) == 0) {
        morvalen::platform::MsgBox(drawing_.Texte.Darstellung_fehlt + QString::number(layout),
                                   morvalen::platform::vbOKOnly, QStringLiteral("Grafik.Form_Load"));
        return;
    }
    setWindowTitle(Config_Horoskopart.Name());
    artId_ = Config_Horoskopart.id();

    if (host.Daten_Anzeigen) host.Daten_Anzeigen();
    Draw_Chart();
    if (host.Druck_enabled) host.Druck_enabled(true);
    // A chart opened from the database is not computed again, and a computed one told of the
    // missing file only once a run: the chart on show says it itself.
    if (const QString hinweis = morvalen::astro::Luzifer_Hinweis(Horoskop_akt);
        !hinweis.isEmpty() && host.Write_Infotext)
        host.Write_Infotext(hinweis);

    const QString kind = Config_Horoskopart.Name_kurz();
    if (kind == QLatin1String("AKA")) timer_->start(5000);
    // The current sky is never entered into the history.
    if (kind == QLatin1String("AKT") || kind == QLatin1String("AKA")) return;
    QString text = kind + QStringLiteral(": ") + Horoskop_akt.Name();
    if (Horoskop_akt.Ordner_ID() == 9999) text = QStringLiteral("Tmp: ") + text;
    if (host.Add_History) host.Add_History(text, Horoskop_akt.id());
}

void Grafik::Draw_Chart(bool monde) {
    drawing_.Draw_Chart(picture_->surface(), monde);
    if (drawing_.HelpContext() != 0) helpContext_ = drawing_.HelpContext();
}

void Grafik::Monde() {
    Zeige_FormJahr(this);
    // The wheel is drawn anew under them: the numbers of the narrow houses set outside the ring
    // make room for their marks, and the window shows the moons of the year chosen, as the print
    // does, not drawn over those of a year chosen before, which they would not keep clear of.
    if (FormJahr_Jahr != kKein_Jahr && Horoskop_akt.Rechne_Eklipsen(static_cast<float>(FormJahr_Jahr)))
        Draw_Chart(true);
}

void Grafik::onResize() {
    // Resizes during the load steps (before the first drawing) draw nothing. The year's moons on
    // show stay: the wheel is drawn anew for the new size with them.
    if (drawing_.Drawn() == 1) Draw_Chart(drawing_.MitMonden());
}

void Grafik::onMouseDown(double x, double y) {
    const QString text = drawing_.Find(static_cast<float>(x), static_cast<float>(y));
    if (!text.isEmpty() && grafikHost().Write_Infotext) grafikHost().Write_Infotext(text);
}

void Grafik::onMouseUp() {
    // The status text shows only while the button is held.
    if (grafikHost().Write_Infotext) grafikHost().Write_Infotext(QString());
}

void Grafik::Timer1_Timer() {
    if (Config_Horoskopart.Name_kurz() != QLatin1String("AKA")) return;
    // While the database maintenance has the files closed, or a long search runs on the horoscope
    // connection with the windows drawn meanwhile, the current sky waits for the next tick.
    if (morvalen::db::timersWait()) {
        timer_->start(5000);
        return;
    }
    GrafikHost& host = grafikHost();
    if (host.Rechne_Aktuell)
        host.Rechne_Aktuell();
    else
        Horoskop_akt.Rechne_Horoskop(false);
    if (host.Daten_Anzeigen) host.Daten_Anzeigen();
    Draw_Chart();
    timer_->start(5000);
}

void Grafik::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QWidget::closeEvent(event);
}

void Grafik::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    timer_->stop();
    GrafikHost& host = grafikHost();
    if (host.Druck_enabled) host.Druck_enabled(false);
    if (host.Begleiter_Schliessen) host.Begleiter_Schliessen();
    drawing_.Clear_Hotspots();
    Horoskop_akt.Eklipsen(false);
    if (g_instance == this) g_instance = nullptr;
}

}  // namespace morvalen::wheel
