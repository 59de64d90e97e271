/*
 * Builds the window of the time graphic, runs the scan for each active moving point and paints the
 * results onto stacked pages. Show checks the period, creates the widget and calls Form_Load,
 * which selects the chart kind, measures the pages and calls Draw_Transit_Grafik point by point;
 * drawn bars are kept as hotspots for later mouse clicks. Pending events are handled between
 * points, so the window can be closed in the middle of its own load, and a shared stop flag plus a
 * QPointer guard that case. The configuration objects keep a current record, so a Find call has to
 * come before each read that depends on it.
 */
#include "timegraphics/Trans_Grafik.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

#include "astro/MVMOD1.h"
#include "config/DateTime.h"
#include "config/clCAspekte.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "entry/Datein_Transite.h"
#include "entry/Zeitraum.h"
#include "horoscope/Mauszeiger.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/widgets/Eingabesperre.h"
#include "platform/widgets/ShellHooks.h"
#include "platform/widgets/SurfaceWidget.h"
#include "print/Druck_Layout.h"

namespace morvalen::timegraphics {

namespace {

// The screen has 15 twips to the pixel (96 dots per inch).
constexpr double kTpp = 15.0;

// The one open window: set by the constructor, cleared by Form_Unload. It does not own the widget.
Trans_Grafik* g_instance = nullptr;

// Rounds to the nearest pixel: 675 twips give 45, and 50 twips (3.33) give 3.
int px(double twips) { return static_cast<int>(std::lround(twips / kTpp)); }

QFont knopfFont() {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

}  // namespace

// The hooks are built on the first call, so they can be used at any point of start-up; callers
// fill them in through the returned reference.
Zeitgrafik_Hooks& zeitgrafikHooks() {
    static Zeitgrafik_Hooks h;
    return h;
}

Trans_Grafik* Trans_Grafik::instance() { return g_instance; }

Trans_Grafik* Trans_Grafik::Show(QMdiArea* area) {
    // The old window goes before the period is checked, so a refused period leaves no time graphic
    // open at all.
    Unload();
    const bool englisch = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
    const entry::Zeitraum_Fehler f =
        entry::Zeitraum_pruefen(Zeitraum_Monat_von, Zeitraum_Jahr_von, Zeitraum_Monat_bis, Zeitraum_Jahr_bis);
    if (f != entry::Zeitraum_Fehler::Gut) {
        platform::MsgBox(entry::Zeitraum_Meldung(f, englisch), platform::vbOKOnly,
                         englisch ? QStringLiteral("Data entry error") : QStringLiteral("Dateneingabefehler"));
        return nullptr;
    }
    // Form_Load handles events, and the window may be destroyed in them; the QPointer then turns
    // null and the caller gets nullptr instead of a dangling pointer.
    QPointer<Trans_Grafik> w = new Trans_Grafik(area);
    w->Form_Load();
    return w.data();
}

void Trans_Grafik::Unload() {
    if (!g_instance) return;
    // Form_Unload clears g_instance, so the pointer is kept here for the close that follows. The
    // close reaches Form_Unload again through closeEvent, where entladen_ makes it return at once.
    Trans_Grafik* w = g_instance;
    w->Form_Unload();
    if (w->frame_)
        w->frame_->close();
    else
        w->close();
}

Trans_Grafik::Trans_Grafik(QMdiArea* area) : area_(area) {
    g_instance = this;
    setObjectName(QStringLiteral("Trans_Grafik"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    platform::Set_HelpContextID(this, 20300);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(px(60), 0, 0, 0);
    v->setSpacing(0);
    auto* kopf = new QHBoxLayout;
    // The designed gap between the head's texts and buttons (105 twips): without it the name's
    // line ran up against "<<" and its time read as part of the button.
    kopf->setSpacing(px(105));
    auto* namen = new QVBoxLayout;
    labName_ = new QLabel(this);
    labName_->setObjectName(QStringLiteral("Lab_Name"));
    labDaten_ = new QLabel(this);
    labDaten_->setObjectName(QStringLiteral("Lab_Daten"));
    labName_->setMinimumWidth(px(4875));
    namen->addWidget(labName_);
    namen->addWidget(labDaten_);
    kopf->addLayout(namen);
    comZurueck_ = new QPushButton(QStringLiteral("<<"), this);
    comZurueck_->setObjectName(QStringLiteral("Com_Zurück"));
    comVor_ = new QPushButton(QStringLiteral(">>"), this);
    comVor_->setObjectName(QStringLiteral("Com_vor"));
    labSeite_ = new QLabel(this);
    labSeite_->setObjectName(QStringLiteral("Lab_Seite"));
    // The casts give the braced list a single element type; with QPushButton* and QLabel* mixed it
    // could not be deduced.
    for (QWidget* w :
         {static_cast<QWidget*>(comZurueck_), static_cast<QWidget*>(labSeite_), static_cast<QWidget*>(comVor_)})
        w->setFont(knopfFont());
    comZurueck_->setFixedSize(px(675), px(375));
    comVor_->setFixedSize(px(675), px(375));
    labSeite_->setFixedWidth(px(1035));
    kopf->addWidget(comZurueck_);
    kopf->addWidget(labSeite_);
    kopf->addWidget(comVor_);
    kopf->addStretch(1);
    v->addLayout(kopf);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("Tra_Scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // Created without a parent: scroll_ takes ownership in setWidget below, as the stack does with
    // each page added to it.
    stapel_ = new QStackedWidget;
    stapel_->setObjectName(QStringLiteral("Tra_Pic_Stapel"));
    for (int k = 0; k < kSeiten; ++k) {
        auto* seite = new platform::SurfaceWidget;
        seite->setObjectName(QStringLiteral("Tra_Pic_%1").arg(k));
        seite->surface().BackColor(platform::vbWhite);
        seiten_[k] = seite;
        stapel_->addWidget(seite);
        connect(seite, &platform::SurfaceWidget::mouseDown, this,
                [this](Qt::MouseButton, Qt::KeyboardModifiers, double x, double y) {
                    // Off the bars the text is empty and the status line stays as it is; releasing
                    // the button clears it in either case.
                    const QString t = Hotspot_Text(x, y);
                    if (!t.isEmpty()) platform::Write_Infotext(t);
                });
        connect(seite, &platform::SurfaceWidget::mouseUp, this,
                [](Qt::MouseButton, Qt::KeyboardModifiers, double, double) { platform::Write_Infotext(QString()); });
    }
    scroll_->setWidget(stapel_);
    v->addWidget(scroll_, 1);

    connect(comVor_, &QPushButton::clicked, this, &Trans_Grafik::Com_vor_Click);
    connect(comZurueck_, &QPushButton::clicked, this, &Trans_Grafik::Com_Zurueck_Click);

    // In an MDI area the frame is what gets closed and deleted, and it takes this widget with it
    // as its child; standing alone, the widget deletes itself.
    if (area_) {
        frame_ = area_->addSubWindow(this);
        frame_->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        setAttribute(Qt::WA_DeleteOnClose);
    }
    // The print dialog prints this window while it is open.
    Druck_Layout::ansichten().Print_Grafik_Transit_Zeitraum = [](const QString& titel) {
        // The window is looked up at each call rather than captured, so the stored function never
        // holds a pointer to a deleted window.
        if (g_instance) g_instance->Print_Grafik_Transit_Zeitraum(titel);
    };
}

// Covers a window deleted without having been closed; after a normal close Form_Unload has nothing
// left to do.
Trans_Grafik::~Trans_Grafik() {
    Form_Unload();
    if (g_instance == this) g_instance = nullptr;
}

void Trans_Grafik::Init_Language() {
    englisch_ = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
    const bool e = englisch_;
    txtZuVieleAspekte_ = e ? QStringLiteral("Too many aspects, please shorten the time period")
                           : QStringLiteral("Zu viele Aspekte. Verkleinern Sie den Zeitraum");
    txtFehlerIn_ = e ? QStringLiteral("Error in ") : QStringLiteral("Fehler in ");
    txtKeineFreieSeite_ = e ? QStringLiteral("No free page left") : QStringLiteral("Keine freie Seite mehr");
    txtSonnenbogendirektion_ = e ? QStringLiteral("Heliac arch direction:") : QStringLiteral("Sonnenbogendirektion:");
    txtSeite_ = e ? QStringLiteral("page") : QStringLiteral("Seite");
    txtTitelTRZ_ = e ? QStringLiteral("Transits for time period") : QStringLiteral("Transite für Zeitraum");
    txtTitelPRZ_ = e ? QStringLiteral("Progression for time period") : QStringLiteral("Progression für Zeitraum");
    txtTitelDRZ_ = e ? QStringLiteral("Heliac arch direction for time period")
                     : QStringLiteral("Sonnebogendirektion für Zeitraum");
    txtTitelPUZ_ = e ? QStringLiteral("Planets clock for period") : QStringLiteral("Planetenuhr Zeitraum");
    txtBerechnung_ = e ? QStringLiteral("Calculation ") : QStringLiteral("Berechnung ");
    txtBerechnetBis_ = e ? QStringLiteral("Computed up to") : QStringLiteral("Berechnet bis");
    setWindowTitle(txtTitelTRZ_);
    // The switch of language on an open window keeps the number of the page shown.
    Seite_beschriften();
}

QString Trans_Grafik::Monatsname(int m, int f) const {
    // Calling an empty std::function throws, hence the test before the call.
    if (zeitgrafikHooks().Monatsname) return zeitgrafikHooks().Monatsname(m, f);
    return DateTime::Monatsname(m, f);
}

// Reports the overflow once per load or printout, however many points run into it; Form_Load and
// Print_auf reset the flag. It is set before the box opens, so a call arriving while the box is up
// stays silent.
void Trans_Grafik::Zu_viele_melden() {
    if (zuVieleGemeldet_) return;
    zuVieleGemeldet_ = true;
    platform::MsgBox(txtZuVieleAspekte_, platform::vbOKOnly, txtFehlerIn_ + QStringLiteral("Calculate_Transit"));
}

QString Trans_Grafik::Periodentext() const {
    return Monatsname(Zeitraum_Monat_von, 1) + QStringLiteral("  ") + QString::number(Zeitraum_Jahr_von) +
           QStringLiteral(" - ") + Monatsname(Zeitraum_Monat_bis, 1) + QStringLiteral("  ") +
           QString::number(Zeitraum_Jahr_bis);
}

// Returns true only when the run reached its end. On an unknown chart kind or a missing base chart
// the window is still shown, but empty, and the result is false.
bool Trans_Grafik::Form_Load() {
    abbruch_ = std::make_shared<bool>(false);
    zuVieleGemeldet_ = false;
    // A share of the flag held by this call: it stays readable even if the window and its abbruch_
    // are gone, which is why the checks below ask it first.
    const std::shared_ptr<bool> abbruch = abbruch_;
    QPointer<Trans_Grafik> selbst(this);
    // While it computes, input reaches this window alone (its pages, its close box, which stops
    // the run): a print or another chart started meanwhile would draw with the state of the
    // graphic half done, or take the chart away it belongs to.
    const platform::Eingabesperre sperre({frame_ ? static_cast<QWidget*>(frame_) : this});
    Init_Language();

    // Beside nothing: the whole client area of the main window, less a margin.
    if (area_) {
        const QSize a = area_->viewport()->size();
        // For a viewport of 1000 x 700 pixels the frame becomes 997 x 697; it never gets smaller
        // than 333 x 267.
        frame_->setGeometry(0, 0, std::max(px(5000), a.width() - px(50)), std::max(px(4000), a.height() - px(50)));
    } else {
        resize(px(12000), px(8000));
    }

    const long typ = Horoskop_akt.Typ_ID();
    if (Config_Horoskopart.Find_ID(typ) == 0) {
        platform::MsgBox(QStringLiteral("Horoskopart nicht gefunden; Typ_ID=") + QString::number(typ),
                         platform::vbOKOnly, QStringLiteral("Trans_Grafik.Form.Load"));
        if (frame_) frame_->show();
        show();
        return false;
    }
    const QString kurz = Config_Horoskopart.Name_kurz();
    // The planetary clock needs no base chart: the sky among itself.
    const bool puz = kurz == QLatin1String("PUZ");
    // For PUZ the scan data are not read at all, so daten_ is not filled by this load.
    if (!puz && !Scan_Daten_aus(Horoskop_akt, Zeitraum_Richtung, daten_)) {
        platform::MsgBox(englisch_ ? QStringLiteral("No base chart") : QStringLiteral("Kein Basishoroskop"),
                         platform::vbOKOnly, QStringLiteral("Trans_Grafik.Form.Load"));
        if (frame_) frame_->show();
        show();
        return false;
    }
    setWindowTitle(kurz == QLatin1String("TRZ")   ? txtTitelTRZ_
                   : kurz == QLatin1String("PRZ") ? txtTitelPRZ_
                   : kurz == QLatin1String("DRZ") ? txtTitelDRZ_
                                                  : txtTitelPUZ_);
    if (frame_) frame_->show();
    show();

    // Pages: as wide and high as the window leaves below its head.
    const QSize sicht = scroll_->viewport()->size();
    seiteBreite_ = std::max(1, sicht.width()) * kTpp;
    seiteHoehe_ = std::max(1, sicht.height()) * kTpp;
    stapel_->setFixedSize(sicht);
    for (platform::SurfaceWidget* s : seiten_) {
        s->surface().resize(sicht);
        s->surface().Cls();
    }
    hotspots_.clear();
    // Two page counters with different bases: seiteAkt_ is the page being filled, from 0, and
    // seiteAnzeige_ the page in front, from 1.
    seiteAkt_ = 0;
    seiteAnzeige_ = 1;
    posY_ = 150;
    Seite_zeigen();
    horoscope::Mauszeiger(true);
    if (puz) return Form_Load_PUZ(typ);

    // Reached only after Scan_Daten_aus has succeeded; r is used without a null test on the
    // strength of that.
    const clHoroskop* r = Horoskop_akt.Referenz_ohne_Meldung(1);
    labName_->setText(r->Name() + QStringLiteral("; ") + DateTime::FormatDatumstring(r->Jahr(), r->Monat(), r->Tag()) +
                      QStringLiteral(", ") + QLocale().toString(r->zeit(), QLocale::ShortFormat));
    QString daten = Periodentext();
    if (daten_.Art != Zeitart::TRZ) daten += QStringLiteral("  (") + Zeitraum_Richtung + QStringLiteral(")");
    labDaten_->setText(daten);
    zeitraum_ = Zeitraum_aus(Zeitraum_Monat_von, Zeitraum_Jahr_von, Zeitraum_Monat_bis, Zeitraum_Jahr_bis);
    // Lets the head appear before the long computation. A close handled here is caught by the
    // check at the top of the loop.
    QCoreApplication::processEvents();

    for (int p = 1; p <= daten_.Anzahl_Punkte; ++p) {
        if (*abbruch || !selbst) break;
        // Looked up anew in each round: Planet_aktiv answers for the record found last, and events
        // handled in between may have moved it.
        Config_Horoskopart.Find_ID(typ);
        if (!Config_Horoskopart.Planet_aktiv(p)) continue;
        Config_Planeten.Find_Zeichen(p);
        platform::Write_Infotext(txtBerechnung_ + Config_Planeten.Name());
        QCoreApplication::processEvents();
        // The window was closed meanwhile: the run ends without touching it again.
        if (*abbruch || !selbst) {
            platform::Write_Infotext(QString());
            horoscope::Mauszeiger(false);
            return false;
        }
        Draw_Transit_Grafik(p);
    }
    platform::Write_Infotext(QString());
    horoscope::Mauszeiger(false);
    // The status line and mouse pointer are restored on every way out, but members may be written
    // only while the window still exists.
    if (*abbruch || !selbst) return false;
    geladen_ = true;
    if (zeitgrafikHooks().Druck_enabled) zeitgrafikHooks().Druck_enabled(true);
    return true;
}

// Scans one point into zeilen_, picks the page, lengthens it if needed, draws the block and moves
// posY_ below it. When the scan stops for too many aspects, the lines found so far are still
// drawn.
void Trans_Grafik::Draw_Transit_Grafik(int Planet) {
    zeilen_.Leeren();
    const Scan_Ende ende = Calculate_Transit(daten_, Planet, zeitraum_.von, zeitraum_.bis, zeilen_);
    if (ende == Scan_Ende::Zu_viele) Zu_viele_melden();

    const double W = std::round(seiteBreite_ - 300);
    const int n = zeilen_.Mit_Eintraegen();
    // Only the lines count here, at 300 twips each: on a page of 9000 twips with posY_ at 7500,
    // five lines stay (9000) and six (9300) start the next page.
    if (n * 300 + posY_ > seiteHoehe_) {
        // On the last page the block is dropped, while page and position stay unchanged, so a
        // later point with fewer lines may still fit.
        if (seiteAkt_ >= kSeiten - 1) {
            platform::MsgBox(txtKeineFreieSeite_, platform::vbOKOnly,
                             txtFehlerIn_ + QStringLiteral("Draw_Transit_Grafik"));
            return;
        }
        ++seiteAkt_;
        posY_ = 150;
    }
    platform::SurfaceWidget* seite = seiten_[seiteAkt_];
    Blockmasse m;
    m.links = 400;
    m.rechts = W;
    m.y0 = posY_;
    m.Monat_oben = 150;
    m.Farbschema = 1;
    m.Monatsname = [this](int mo, int f) { return Monatsname(mo, f); };
    m.Text_Abbruch = txtBerechnetBis_;

    // A block taller than the page makes the page longer; the window scrolls it.
    const double hoehe = posY_ + 300.0 * (n + 3) + 300;
    if (hoehe > seite->surface().image().height() * kTpp) {
        const QSize gross(stapel_->width(), px(hoehe));
        seite->surface().resize(gross);
        // The pages share the height of the stack, so it only grows here: a shorter page must not
        // cut off a longer one drawn earlier.
        stapel_->setFixedHeight(std::max(stapel_->height(), gross.height()));
    }

    std::vector<Balken> balken;
    const double H = Zeichne_Block(seite->surface(), zeilen_, daten_, Planet, zeitraum_, m, &balken);
    // The bars are stored with the page index and the moving point, since their coordinates alone
    // repeat from page to page.
    for (const Balken& b : balken) hotspots_.push_back(Hotspot{seiteAkt_, b, Planet});
    posY_ = posY_ + H + 300;
}

// The first bar that contains the point wins, edges included. Each planet name is read right after
// its own Find_Zeichen, because the next lookup replaces the current record.
QString Trans_Grafik::Hotspot_Text(double x, double y) const {
    for (const Hotspot& h : hotspots_) {
        if (h.seite != seiteAnzeige_ - 1) continue;
        const Balken& b = h.b;
        if (x < b.x1 || x > b.x2 || y < b.y1 || y > b.y2) continue;
        Config_Planeten.Find_Zeichen(h.planet);
        QString t = Config_Planeten.Name();
        if (Config_Aspekte.Find_ID(b.Aspekt) != 0) t += QStringLiteral(" ") + Config_Aspekte.Name();
        Config_Planeten.Find_Zeichen(b.Radixpunkt);
        t += QStringLiteral(" ") + Config_Planeten.Name() + QStringLiteral(": ");
        // CALDAT splits the day number into date and hour; the hour is dropped.
        auto datum = [](double tag) {
            int d, m, j;
            double std;
            MVMOD1::CALDAT(tag, d, m, j, std);
            return DateTime::FormatDatumstring(j, m, d);
        };
        t += datum(b.Beginn) + QStringLiteral(" - ") + datum(b.Ende);
        // An Exakt of 0 means the bar has no exact date, and that part is left out.
        if (b.Exakt != 0) t += (englisch_ ? QStringLiteral(", exact ") : QStringLiteral(", exakt ")) + datum(b.Exakt);
        return t;
    }
    return {};
}

void Trans_Grafik::Seite_zeigen() {
    stapel_->setCurrentIndex(seiteAnzeige_ - 1);
    Seite_beschriften();
}

void Trans_Grafik::Seite_beschriften() {
    labSeite_->setText(txtSeite_ + QStringLiteral(" ") + QString::number(seiteAnzeige_));
}

void Trans_Grafik::Com_vor_Click() {
    // Wraps from page 15 to page 1; pages without a drawing are turned to as well.
    if (++seiteAnzeige_ > kSeiten) seiteAnzeige_ = 1;
    Seite_zeigen();
}

void Trans_Grafik::Com_Zurueck_Click() {
    if (--seiteAnzeige_ < 1) seiteAnzeige_ = kSeiten;
    Seite_zeigen();
}

void Trans_Grafik::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QWidget::closeEvent(event);
}

// Called from Unload, closeEvent and the destructor; entladen_ lets only the first call act, and
// Print_auf reads it to stop a print.
void Trans_Grafik::Form_Unload() {
    if (entladen_) return;
    entladen_ = true;
    // The run of this load stops at its next check; a later load has a request of its own.
    if (abbruch_) *abbruch_ = true;
    // Only the current window may take back the print function; otherwise an old one going away
    // late would remove that of its successor. g_instance is cleared before Geschlossen runs, so
    // the shell already finds no open window.
    if (g_instance == this) {
        g_instance = nullptr;
        Druck_Layout::ansichten().Print_Grafik_Transit_Zeitraum = nullptr;
        if (zeitgrafikHooks().Geschlossen) zeitgrafikHooks().Geschlossen();
    }
}

}  // namespace morvalen::timegraphics
