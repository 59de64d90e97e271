#include "analysis/FormGeo.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QStatusBar>
#include <cmath>

#include "analysis/Kindfenster.h"
#include "config/DateTime.h"
#include "config/Ortstexte.h"
#include "config/clCParameter.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/Services.h"
#include "platform/widgets/Eingabesperre.h"
#include "platform/widgets/PrinterSurface.h"
#include "platform/widgets/ShellHooks.h"
#include "platform/widgets/SurfaceWidget.h"
#include "print/Druckausgabe.h"
#include "print/Print.h"

namespace morvalen::analysis {

using namespace morvalen::platform;

bool FormGeo_offen = false;

namespace {

// Window sizes are kept in twips; the picture has 15 twips to the pixel.
constexpr double kTwipsPerPixel = 15.0;
// A window without a main window around it (tests): the size of a small main window.
constexpr double kOhneHauptfensterBreite = 15000, kOhneHauptfensterHoehe = 11000;

FormGeo* g_instance = nullptr;

int px(double twips) { return std::max(1, static_cast<int>(std::lround(twips / kTwipsPerPixel))); }
double heightTwips(const QWidget* w) { return w && w->isVisible() ? w->height() * kTwipsPerPixel : 0.0; }
bool englisch() { return Config_Parameter.PSingle(Par_Sprache) == 2.0f; }

// The clock time in the PC's long time format, without a zone name (the zone follows).
QString uhrzeit(const QTime& t) {
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return QLocale().toString(t, format.trimmed());
}

}  // namespace

FormGeo* FormGeo::instance() { return g_instance; }

std::function<void()>& FormGeo::Ereignisse_Hook() {
    static std::function<void()> hook;
    return hook;
}

FormGeo* FormGeo::Show(QMdiArea* area) {
    if (g_instance) {
        if (g_instance->frame_) g_instance->frame_->show();
        g_instance->show();
        return g_instance;
    }
    auto* w = new FormGeo(area);
    if (!w->Form_Load()) return nullptr;
    return w;
}

void FormGeo::Unload() {
    if (!g_instance) return;
    if (g_instance->frame_)
        g_instance->frame_->close();
    else
        g_instance->close();
}

FormGeo::FormGeo(QMdiArea* area) : area_(area) {
    setObjectName(QStringLiteral("FormGeo"));
    Set_HelpContextID(this, HelpContextID());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    picGeo_ = new SurfaceWidget(this);
    picGeo_->setObjectName(QStringLiteral("PicGeo"));
    picGeo_->move(0, 0);
    picGeo_->surface().BackColor(vbWhite);
    connect(picGeo_, &SurfaceWidget::mouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, double x, double y) { PicGeo_MouseDown(b, x, y); });
    if (area_) {
        frame_ = area_->addSubWindow(this);
        frame_->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        setAttribute(Qt::WA_DeleteOnClose);
    }
}

FormGeo::~FormGeo() {
    if (g_instance == this) {
        g_instance = nullptr;
        FormGeo_offen = false;
    }
}

void FormGeo::Init_Language() {
    const bool en = englisch();
    setWindowTitle(en ? QStringLiteral("Geographic chart") : QStringLiteral("Geografische Darstellung"));
    titelVorsatz_ = en ? QStringLiteral("Geographic chart: ") : QStringLiteral("Geographische Darstellung: ");
    fehlerText_ = en ? QStringLiteral("No horoscope selected") : QStringLiteral("Kein Horoskop ausgewählt");
    fehlerTitel_ = en ? QStringLiteral("Error in Geo") : QStringLiteral("Fehler in Geo");
}

bool FormGeo::Form_Load() {
    COMMON::Write_Trace(QStringLiteral("------- GEO start --------"));
    Init_Language();
    if (Horoskop_akt.id() <= 0) {
        MsgBox(fehlerText_, fehlerTitel_);
        geschlossen_ = true;
        if (frame_)
            frame_->close();
        else
            close();
        return false;
    }
    g_instance = this;

    // The whole client area of the main window below the tool bar.
    QWidget* main = area_ ? area_->window() : nullptr;
    double breite = kOhneHauptfensterBreite - 200, hoehe = kOhneHauptfensterHoehe - 890;
    if (main && main != this && main != frame_) {
        breite = main->frameGeometry().width() * kTwipsPerPixel - 200;
        hoehe = main->frameGeometry().height() * kTwipsPerPixel - 890 -
                heightTwips(main->findChild<QWidget*>(QStringLiteral("Toolbar"))) -
                heightTwips(main->findChild<QStatusBar*>(QStringLiteral("sbrMain")));
    }
    const QRect r(0, 0, px(breite), px(hoehe));
    if (frame_)
        frame_->setGeometry(r);
    else
        setGeometry(r);
    // The picture fills what the window shows inside its frame, so that both label bands and
    // the map's edges are in view.
    picGeo_->resize(frame_ ? frame_->contentsRect().size() : r.size());

    karte_ = Kartenzustand::Anfang(bildBreite(), bildHoehe());
    if (frame_) frame_->show();
    show();
    FormGeo_offen = true;
    setWindowTitle(titelVorsatz_ + Horoskop_akt.Name());
    Zeichnen();
    COMMON::Write_Trace(QStringLiteral("Nach GeoPrintBeschriftung"));
    return true;
}

double FormGeo::bildBreite() const { return picGeo_->width() * kTwipsPerPixel; }
double FormGeo::bildHoehe() const { return picGeo_->height() * kTwipsPerPixel; }

const Umrisse& FormGeo::umrisse() {
    // The shipped outlines never change while the program runs: read once per window.
    if (!umrisseGelesen_) {
        umrisse_ = Lies_Umrisse();
        umrisseGelesen_ = true;
    }
    return umrisse_;
}

void FormGeo::Zeichnen() {
    if (zeichnet_) {
        // The running drawing ends at its next step and starts over with the new state.
        nochmal_ = true;
        return;
    }
    zeichnet_ = true;
    QPointer<FormGeo> selbst(this);
    // No failure of the drawing leaves the map drawing for good (its clicks and close waiting).
    const auto ende = qScopeGuard([selbst] {
        if (selbst) selbst->zeichnet_ = false;
    });
    // Input reaches the map alone while it draws (a click on it starts the drawing over, its close
    // box ends it); a chart picked meanwhile would leave the map drawn for the chart before.
    const Eingabesperre sperre({frame_ ? static_cast<QWidget*>(frame_) : this});
    const Weiter weiter = [selbst] {
        if (!selbst) return false;
        if (auto& hook = Ereignisse_Hook()) {
            hook();
        } else if (!selbst->seitEreignissen_.isValid() || selbst->seitEreignissen_.elapsed() >= 20) {
            QCoreApplication::processEvents();
            if (selbst) selbst->seitEreignissen_.restart();
        }
        return selbst && !selbst->nochmal_ && !selbst->geschlossen_;
    };
    do {
        nochmal_ = false;
        ImageSurface& s = picGeo_->surface();
        s.Cls();
        Planetenlinien linien;
        const bool fertig =
            Zeichne_Geo(s, Geostil::Bildschirm(karte_), umrisse(), Linieneingabe_aus(Horoskop_akt), linien, weiter);
        // The window may be gone when the drawing returns (its main window was deleted).
        if (!selbst) return;
        if (fertig) linien_ = std::move(linien);
    } while (nochmal_ && !geschlossen_);
    zeichnet_ = false;
    // A close that came while drawing waited for the drawing to return.
    if (geschlossen_) {
        if (frame_)
            frame_->close();
        else
            close();
    }
}

void FormGeo::PicGeo_MouseDown(Qt::MouseButton button, double x, double y) {
    if (geschlossen_) return;
    // Screen values: the picture's size (the label bands keep theirs).
    karte_.Offset_X = 0;
    karte_.Offset_Y = 0;
    karte_.Karte_Breite = bildBreite();
    karte_.Karte_Hoehe = bildHoehe();
    karte_.Klick(button == Qt::LeftButton, x, y, bildBreite(), bildHoehe());
    Zeichnen();
}

void FormGeo::closeEvent(QCloseEvent* event) {
    geschlossen_ = true;
    if (g_instance == this) {
        g_instance = nullptr;
        FormGeo_offen = false;
    }
    if (zeichnet_) {
        // Closed from an event that the drawing let run: hidden now, closed when it returns.
        event->ignore();
        Verbergen(this, frame_);
        return;
    }
    QWidget::closeEvent(event);
}

void FormGeo::PrintGeo(const QString& Drucktitel) {
    auto drucker = Print::Druckauftrag(this, Print::Druckname(Drucktitel, QStringLiteral("Geo")));
    if (!drucker) return;
    drucker->Orientation(vbPRORLandscape);
    Drucke(*drucker, Drucktitel);
    drucker->Orientation(vbPRORPortrait);
    if (drucker->Failed()) MsgBox(QStringLiteral("Druckerfehler"), QStringLiteral("Morvalen"));
}

void FormGeo::Drucke(Surface& d, const QString& Drucktitel) {
    d.FontName(QStringLiteral("Arial"));
    d.FontSize(12);
    d.FontBold(true);
    const Geostil st =
        Geostil::Papier(karte_, bildBreite(), bildHoehe(), d.Width(), d.Height(), d.TextHeight(QStringLiteral("A")));
    Planetenlinien linien;
    // On paper the map is drawn at once: no events run in between.
    Zeichne_Geo(d, st, umrisse(), Linieneingabe_aus(Horoskop_akt), linien, nullptr);

    const clHoroskop& h = Horoskop_akt;
    const double ox = st.Karte.Offset_X, oy = st.Karte.Offset_Y;
    d.DrawWidth(1);
    d.ForeColor(vbBlack);
    d.FillStyle(vbFSTransparent);
    d.FontName(QStringLiteral("Arial"));
    d.FontSize(12);
    d.FontBold(true);
    // The three parts of the line are continued one after the other; each after the first begins
    // with four blanks, or the title would run into the date and the zone into the place.
    const QString abstand = QStringLiteral("    ");
    const QString datum = abstand + DateTime::FormatDatumstring(h.Jahr(), h.Monat(), h.Tag()) + QStringLiteral("    ") +
                          uhrzeit(h.zeit()) + QStringLiteral("  ") + QStringLiteral("      ") +
                          config::Ortstexte::forLanguage(englisch()).Zone(h.Zeitzone_Kurzname());
    const QString ort = abstand + h.Ort() + QStringLiteral("    ") + QStringLiteral("      ") + h.Land();
    // The title takes what the line leaves inside the frame over the map; a longer one is set
    // smaller and cut.
    d.FontSize(10);
    d.FontBold(false);
    double daten = d.TextWidth(datum);
    d.FontBold(true);
    daten += d.TextWidth(ort);
    d.FontSize(12);
    const QString vorne = QStringLiteral("       ");
    d.CurrentX(d.TextWidth(QStringLiteral("A")) + ox);
    d.CurrentY(oy - 1.3 * d.TextHeight(QStringLiteral("A")));
    d.Print(vorne, false);
    Print::Print_Titel(d, Drucktitel,
                       ox + st.Karte.Karte_Breite - d.TextWidth(QStringLiteral("A")) - d.CurrentX() - daten, false);
    d.FontBold(false);
    d.FontSize(10);
    d.CurrentY(d.CurrentY() + 0.1 * d.TextHeight(QStringLiteral("A")));
    d.Print(datum, false);
    d.FontBold(true);
    d.Print(ort, false);
    d.FontBold(false);
    const double hA = d.TextHeight(QStringLiteral("A"));
    d.DrawWidth(2);
    d.Line(ox, oy - 1.6 * hA, ox + st.Karte.Karte_Breite, oy - 0.2 * hA, vbBlack, Surface::Box);
    d.EndDoc();
}

}  // namespace morvalen::analysis
