/*
 * Lists the half sums of Horoskop_akt on two white pictures beside a column with aspect boxes, an
 * orb slider and buttons. A click on a box, a move of the slider or a repeated opening collects
 * the inputs, computes the rows and redraws both pictures. The controls start no computation until
 * Form_Load has given them the stored choice and set bereit_. Printing computes the rows afresh
 * and hands a drawing function to an installed hook. The choice is written back once, on closing
 * or at the latest in the destructor.
 */
#include "analysis/fHalbsummen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <cmath>

#include "analysis/Halbsummen.h"
#include "config/Ortstexte.h"
#include "config/clCAspekte.h"
#include "config/clCDruckbilder.h"
#include "config/clCParameter.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/widgets/SurfaceWidget.h"
#include "print/Druckausgabe.h"
#include "print/Print.h"
#include "wheel/GrafikHost.h"

namespace morvalen::analysis {

namespace {

constexpr double kTwipsPerPixel = 15.0;
// The controls stand in a column left of the two pictures.
constexpr double kPapierLinks = 2520, kPapierOben = 120;

fHalbsummen* g_instance = nullptr;

// Rounds to whole pixels, 2280 twips giving 152; rectTwips keeps width and height at 1 pixel or
// more.
int px(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
QRect rectTwips(double left, double top, double width, double height) {
    return {px(left), px(top), std::max(1, px(width)), std::max(1, px(height))};
}
double heightTwips(const QWidget* w) { return w && w->isVisible() ? w->height() * kTwipsPerPixel : 0.0; }

bool englisch() { return Config_Parameter.PSingle(Par_Sprache) == 2.0f; }

}  // namespace

fHalbsummen* fHalbsummen::instance() { return g_instance; }

fHalbsummen* fHalbsummen::Show(QMdiArea* area) {
    if (g_instance) {
        if (g_instance->frame_) {
            g_instance->frame_->show();
            g_instance->frame_->raise();
        }
        // An open window is computed again, since Horoskop_akt may have changed since the last
        // drawing.
        g_instance->RechneHalbsummen();
        return g_instance;
    }
    auto* w = new fHalbsummen(area);
    w->Form_Load();
    return w;
}

void fHalbsummen::Unload() {
    if (!g_instance) return;
    if (g_instance->frame_)
        g_instance->frame_->close();
    else
        g_instance->close();
}

// Returns a reference to the one static function, so that it can be assigned from outside. While
// it is empty, RechneHalbsummen_Printer prints nothing.
std::function<void(const QString&, const std::function<void(platform::Surface&)>&)>& fHalbsummen::Druck_Hook() {
    static std::function<void(const QString&, const std::function<void(platform::Surface&)>&)> hook;
    return hook;
}

fHalbsummen::fHalbsummen(QMdiArea* area) : area_(area) {
    g_instance = this;
    setObjectName(QStringLiteral("fHalbsummen"));
    setProperty("HelpContextID", 20450);

    frameAspekte_ = new QGroupBox(this);
    frameAspekte_->setObjectName(QStringLiteral("Frame_aspekte"));
    // Room for 18 rows of 240 twips and 360 more, 4680 in all. Box i stands at 240 + i * 240
    // inside the frame, so box 2 at 720.
    frameAspekte_->setGeometry(rectTwips(120, 60, 2280, 18 * 240 + 360));
    for (int i = 0; i < kBoxen; ++i) {
        auto* c = new QCheckBox(frameAspekte_);
        c->setObjectName(QStringLiteral("chkAspekt_%1").arg(i));
        c->setLayoutDirection(Qt::RightToLeft);  // the text on the left
        c->setAutoFillBackground(true);
        QPalette pal = c->palette();
        pal.setColor(QPalette::Window, i % 2 == 0 ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xE0, 0xE0, 0xE0));
        c->setPalette(pal);
        c->setGeometry(rectTwips(60, 240 + i * 240, 2160, 240));
        connect(c, &QCheckBox::clicked, this, [this] {
            if (bereit_) RechneHalbsummen();
        });
        chk_[static_cast<size_t>(i)] = c;
    }
    // Gives 4800, just below the aspect frame, which ends at 4740. The buttons then start at 5700,
    // 6135 and 6570, and the last ends at 6945, within the least window height of 7200 that
    // Form_Load sets.
    const double unterAspekten = 60 + 18 * 240 + 360 + 60;
    frame1_ = new QGroupBox(QStringLiteral("Orbis"), this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setGeometry(rectTwips(120, unterAspekten, 2280, 840));
    slider_ = new QSlider(Qt::Horizontal, frame1_);
    slider_->setObjectName(QStringLiteral("slOrbis"));
    slider_->setGeometry(rectTwips(60, 240, 2160, 300));
    slider_->setRange(1, 20);
    // This signal also fires when the program sets the value, so bereit_ keeps the setValue in
    // Form_Load from starting a computation of its own.
    connect(slider_, &QSlider::valueChanged, this, [this] {
        if (bereit_) RechneHalbsummen();
    });
    label2_ = new QLabel(frame1_);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setGeometry(rectTwips(60, 540, 2160, 240));

    const double knoepfe = unterAspekten + 900;
    auto knopf = [this](const char* name, double top) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(rectTwips(120, top, 2280, 375));
        return b;
    };
    calc_ = knopf("cmdCalculate", knoepfe);
    print_ = knopf("cmdPrint", knoepfe + 435);
    close_ = knopf("cmdClose", knoepfe + 870);
    connect(calc_, &QPushButton::clicked, this, [this] { RechneHalbsummen(); });
    connect(print_, &QPushButton::clicked, this, [this] { RechneHalbsummen_Printer(); });
    connect(close_, &QPushButton::clicked, this, [this] {
        if (frame_)
            frame_->close();
        else
            close();
    });

    for (int i = 0; i < 2; ++i) {
        auto* p = new platform::SurfaceWidget(this);
        p->setObjectName(QStringLiteral("picPaper_%1").arg(i));
        p->surface().BackColor(platform::vbWhite);
        pic_[static_cast<size_t>(i)] = p;
    }

    if (area_) {
        // The frame deletes itself on closing, and this widget with it as its child; without an
        // MDI area the widget has to do so itself.
        frame_ = area_->addSubWindow(this);
        frame_->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        setAttribute(Qt::WA_DeleteOnClose);
    }
}

// Saves the choice if no close event came before. The boxes and the slider can still be read here,
// because Qt deletes child widgets only after this body has run.
fHalbsummen::~fHalbsummen() {
    Form_Unload();
    if (g_instance == this) g_instance = nullptr;
}

void fHalbsummen::Form_Load() {
    // The window fills the main window's client area left of the data panel.
    double breite = 12000, hoehe = 8000;
    if (QWidget* main = area_ ? area_->window() : nullptr) {
        const auto& daten = wheel::grafikHost().Daten_Breite;
        const double panel = daten ? daten() : wheel::kDatenPanelBreite;
        breite = main->frameGeometry().width() * kTwipsPerPixel - panel - 200;
        hoehe = main->frameGeometry().height() * kTwipsPerPixel - 850 -
                heightTwips(main->findChild<QWidget*>(QStringLiteral("Toolbar"))) -
                heightTwips(main->findChild<QStatusBar*>(QStringLiteral("sbrMain")));
    }
    breite = std::max(breite, 8000.0);
    hoehe = std::max(hoehe, 7200.0);
    const QRect r = rectTwips(0, 0, breite, hoehe);
    if (frame_)
        frame_->setGeometry(r);
    else
        setGeometry(r);
    // At a width of 12000 each picture is 4440 wide; the second starts at 7060 and ends at 11500,
    // which leaves 500 free on the right.
    const double spalte = (breite - kPapierLinks) / 2 - 300;
    pic_[0]->setGeometry(rectTwips(kPapierLinks, kPapierOben, spalte, hoehe - 800));
    pic_[1]->setGeometry(rectTwips(kPapierLinks + spalte + 100, kPapierOben, spalte, hoehe - 800));

    if (frame_) frame_->show();
    show();
    Init_Language();

    QString s = Config_Parameter.PString(Par_Halbsummen_Aspekte);
    const int N = Config_Aspekte.Anzahl();
    // The stored string holds one character per aspect. One shorter than the number of aspects is
    // replaced whole by the default, as the loop reads character n - 1 for box n.
    if (s.length() < N) s = ParDefault::Halbsummen_Aspekte;
    for (QCheckBox* c : chk_) c->hide();
    for (int n = 1; n <= std::min(N, kBoxen); ++n) {
        QCheckBox* c = chk_[static_cast<size_t>(n - 1)];
        Config_Aspekte.Find_ID(n);
        c->setText(Config_Aspekte.Name());
        c->setChecked(s.at(n - 1) == QLatin1Char('1'));
        c->show();
    }
    const float orbis = Config_Parameter.PSingle(Par_Halbsummen_Orbis);
    // A stored orb of 0 or less gives 10. Others are rounded, and the slider holds them within 1
    // to 20: 0.4 rounds to 0 and ends as 1.
    slider_->setValue(orbis > 0 ? static_cast<int>(std::lround(orbis)) : 10);

    bereit_ = true;
    RechneHalbsummen();
}

// The aspect names on the boxes are not renewed here; Form_Load reads them once.
void fHalbsummen::Init_Language() {
    const bool en = englisch();
    setWindowTitle(en ? QStringLiteral("Half Sum") : QStringLiteral("Halbsumme"));
    calc_->setText(en ? QStringLiteral("Refresh") : QStringLiteral("Berechnen"));
    print_->setText(en ? QStringLiteral("Print") : QStringLiteral("Drucken"));
    close_->setText(en ? QStringLiteral("Close") : QStringLiteral("Schließen"));
    frameAspekte_->setTitle(en ? QStringLiteral("Aspects") : QStringLiteral("Aspekte"));
    label2_->setText(en ? QStringLiteral("small              wide") : QStringLiteral("klein              groß"));
}

// Shifts the boxes to aspect numbers counted from 1: box 0 goes to entry 1, and entry 0 stays
// false.
std::vector<bool> fHalbsummen::Gewaehlt() const {
    std::vector<bool> g(kBoxen + 1, false);
    for (int i = 0; i < kBoxen; ++i) g[static_cast<size_t>(i + 1)] = chk_[static_cast<size_t>(i)]->isChecked();
    return g;
}

// Both surfaces take their widgets' size and are cleared first, so nothing of the last list
// remains. Form_Load gives the two pictures the same height, so the left one's ScaleHeight serves
// for both.
void fHalbsummen::RechneHalbsummen() {
    const auto zeilen = Rechne_Halbsummen(Halbsummen_Eingabe_aus(Horoskop_akt, Gewaehlt(), slider_->value()));
    for (auto* p : pic_) {
        p->surface().resize(p->size());
        p->surface().Cls();
    }
    platform::Surface& links = pic_[0]->surface();
    zeilen_ = Zeichne_Halbsummen(zeilen, {&links, &pic_[1]->surface()}, {200, 200}, 200, links.ScaleHeight(),
                                 Listenstil{1, 2, 1});
}

void fHalbsummen::RechneHalbsummen_Printer() {
    const bool en = englisch();
    const long id = Config_Druckbilder.ID_first(false);
    // The layout must be loaded before kopf is built, which takes the font name and Y0 from it; a
    // result of 0 ends the printing with a message.
    if (Config_Druckbilder.Load_Druckbild(id) == 0) {
        // Str() of a positive number leads with a blank.
        const long art = Horoskop_akt.Typ_ID();
        const QString zahl = (art >= 0 ? QStringLiteral(" ") : QString()) + QString::number(art);
        platform::MsgBox(
            (en ? QStringLiteral("Error loading printlayout") : QStringLiteral("Fehler beim Laden von Druckbild")) +
                zahl,
            platform::vbOKOnly, QStringLiteral("RechneHalbsummen_Printer"));
        return;
    }
    const Halbsummen_Kopf kopf{en ? QStringLiteral("Halfsums") : QStringLiteral("Halbsummen"), Horoskop_akt.Name(),
                               Print::Datenzeile(Horoskop_akt, config::Ortstexte::forLanguage(en)),
                               Config_Druckbilder.FontName, static_cast<double>(Config_Druckbilder.Y0)};
    const auto zeilen = Rechne_Halbsummen(Halbsummen_Eingabe_aus(Horoskop_akt, Gewaehlt(), slider_->value()));
    // The lambda refers to kopf and zeilen, which live only as long as this call, so the hook has
    // to draw before it returns.
    if (auto& hook = Druck_Hook())
        hook(Print::Druckname(kopf.name, kopf.titel),
             [&](platform::Surface& s) { Drucke_Halbsummen(s, kopf, zeilen); });
}

// Runs from closeEvent and from the destructor; entladen_ lets only the first call save. Until
// bereit_ is set the controls may not hold the stored choice yet, and saving them would overwrite
// it.
void fHalbsummen::Form_Unload() {
    if (entladen_ || !bereit_) return;
    entladen_ = true;
    QString s;
    const int N = Config_Aspekte.Anzahl();
    // Writes a character for each aspect, with 0 for those beyond the boxes, so that the string is
    // long enough for the check in Form_Load. With five aspects and the first and third chosen it
    // is "10100".
    for (int n = 1; n <= N; ++n)
        s += (n <= kBoxen && chk_[static_cast<size_t>(n - 1)]->isChecked()) ? QLatin1Char('1') : QLatin1Char('0');
    // The window is going and has no place left to say so: a choice the database does not take
    // is passed over, and the next opening shows the stored one.
    Parameter_schreiben(
        [&] {
            Config_Parameter.PString(Par_Halbsummen_Aspekte, s);
            Config_Parameter.PSingle(Par_Halbsummen_Orbis, static_cast<float>(slider_->value()));
        },
        QString());
}

void fHalbsummen::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

}  // namespace morvalen::analysis
