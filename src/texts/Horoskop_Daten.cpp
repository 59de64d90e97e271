#include "texts/Horoskop_Daten.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabWidget>
#include <cmath>

#include "config/clCGewichtung.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "database/windows/Dialogregister.h"
#include "entry/fTools.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/widgets/SurfaceWidget.h"
#include "wheel/Grafik.h"
#include "wheel/GrafikHost.h"

namespace morvalen::texts {

namespace {

// Window positions and sizes are kept in twips; the pictures have 15 twips to the pixel.
constexpr double kTwipsPerPixel = 15.0;
// The designed layout, twips.
constexpr double kPersonBreite = 4035, kPersonHoehe = 855;
constexpr double kTabOben = 900, kTabBreite = 4035;
constexpr double kAspektOben = 300, kAspektHoehe = 5415;
constexpr double kPlanetsLinks = 120, kPlanetsOben = 480, kPlanetsBreite = 3795, kPlanetsHoehe = 5055;
constexpr double kVerteilungOben = 720, kVerteilungHoehe = 4815;
constexpr double kZuHLinks = 360, kZuHOben = 360, kZuHBreite = 3255, kZuHHoehe = 375;
// The tab control's row of tabs; the pages' controls are placed below it.
constexpr double kReiter = 300;

Horoskop_Daten* g_instance = nullptr;

int px(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
QRect rectTwips(double left, double top, double width, double height) {
    return {px(left), px(top), std::max(1, px(width)), std::max(1, px(height))};
}

double heightTwips(const QWidget* w) { return w && w->isVisible() ? w->height() * kTwipsPerPixel : 0.0; }

bool englisch() { return Config_Parameter.PSingle(Par_Sprache) == 2.0f; }

void infotext(const QString& text) {
    if (auto& hook = wheel::grafikHost().Write_Infotext) hook(text);
}

// The tab control, which tells where its pages stand at a given size: its row of tabs and the
// frame around the pages take what the style and the font need, not the designed 300 twips.
class Reiter : public QTabWidget {
public:
    using QTabWidget::QTabWidget;
    QRect Seitenflaeche(QSize groesse) const {
        QStyleOptionTabWidgetFrame opt;
        initStyleOption(&opt);
        opt.rect = QRect(QPoint(0, 0), groesse);
        return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &opt, this);
    }
};

morvalen::platform::SurfaceWidget* bild(QWidget* parent, const char* name, morvalen::platform::RgbColor back) {
    auto* w = new morvalen::platform::SurfaceWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    auto& s = w->surface();
    s.BackColor(back);
    s.FontName(QStringLiteral("MS Sans Serif"));
    s.FontSize(8.25);
    return w;
}

}  // namespace

Horoskop_Daten* Horoskop_Daten::instance() { return g_instance; }

Horoskop_Daten* Horoskop_Daten::Load(QMdiArea* area) {
    if (g_instance) return g_instance;
    auto* panel = new Horoskop_Daten(area);
    panel->Form_Load();
    return panel;
}

void Horoskop_Daten::Unload() {
    if (!g_instance) return;
    if (g_instance->frame_)
        g_instance->frame_->close();
    else
        g_instance->close();
}

std::function<void(const QString&)>& Horoskop_Daten::Text_Hook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

Horoskop_Daten::Horoskop_Daten(QMdiArea* area) : area_(area) {
    g_instance = this;
    setObjectName(QStringLiteral("Horoskop_Daten"));
    // F1 over the panel finds its help page by this property.
    setProperty("HelpContextID", HelpContextID());

    picPerson_ = bild(this, "Pic_Person", 0xD8F0F0);
    picPerson_->setGeometry(rectTwips(0, 0, kPersonBreite, kPersonHoehe));
    cmdEdit_ = new QPushButton(QStringLiteral("E"), picPerson_);
    cmdEdit_->setObjectName(QStringLiteral("cmdEdit"));
    cmdEdit_->setGeometry(rectTwips(3720, 480, 255, 255));
    QFont fett = cmdEdit_->font();
    fett.setBold(true);
    cmdEdit_->setFont(fett);
    const QRect knopf = cmdEdit_->geometry();
    zeichnung_.Person_Aussparung = QRectF(knopf.x() * kTwipsPerPixel, knopf.y() * kTwipsPerPixel,
                                          knopf.width() * kTwipsPerPixel, knopf.height() * kTwipsPerPixel);

    tab_ = new Reiter(this);
    tab_->setObjectName(QStringLiteral("SSTab1"));
    tab_->setGeometry(rectTwips(0, kTabOben, kTabBreite, kAspektOben + kAspektHoehe));
    QWidget* seiten[3];
    for (QWidget*& seite : seiten) {
        seite = new QWidget;
        tab_->addTab(seite, QString());
    }
    picAspekt_ = bild(seiten[0], "Pic_Aspekt", 0xF0F0F0);
    picAspekt_->setGeometry(rectTwips(0, kAspektOben - kReiter, kTabBreite, kAspektHoehe));
    picPlanets_ = bild(seiten[1], "Pic_Planets", 0xF0F8F0);
    picPlanets_->setGeometry(rectTwips(kPlanetsLinks, kPlanetsOben - kReiter, kPlanetsBreite, kPlanetsHoehe));
    chkZuH_ = new QCheckBox(seiten[2]);
    chkZuH_->setObjectName(QStringLiteral("chkZuH"));
    chkZuH_->setGeometry(rectTwips(kZuHLinks, kZuHOben - kReiter, kZuHBreite, kZuHHoehe));
    picVerteilung_ = bild(seiten[2], "Pic_Verteilung", 0xE0F1F1);
    picVerteilung_->setGeometry(rectTwips(kPlanetsLinks, kVerteilungOben - kReiter, kPlanetsBreite, kVerteilungHoehe));

    connect(picPerson_, &morvalen::platform::SurfaceWidget::mouseUp, this, [this] { Pic_Person_Click(); });
    connect(cmdEdit_, &QPushButton::clicked, this, [this] { Pic_Person_Click(); });
    connect(chkZuH_, &QCheckBox::clicked, this, [this] { chkZuH_Click(); });
    connect(picAspekt_, &morvalen::platform::SurfaceWidget::mouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, double x, double y) { Pic_Aspekt_MouseDown(x, y); });
    connect(picAspekt_, &morvalen::platform::SurfaceWidget::mouseUp, this,
            [](Qt::MouseButton, Qt::KeyboardModifiers, double, double) { infotext(QString()); });

    if (area_) {
        frame_ = area_->addSubWindow(this);
        frame_->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        setAttribute(Qt::WA_DeleteOnClose);
    }
}

Horoskop_Daten::~Horoskop_Daten() {
    if (g_instance == this) g_instance = nullptr;
}

void Horoskop_Daten::setFrameTwips(double left, double top, double width, double height) {
    const QRect r = rectTwips(left, top, width, height);
    if (frame_)
        frame_->setGeometry(r);
    else
        setGeometry(r);
}

void Horoskop_Daten::Rechts_von(int x) {
    QWidget* w = frame_ ? static_cast<QWidget*>(frame_) : this;
    const int dx = x - w->x();
    if (dx <= 0) return;
    w->move(x, w->y());
    if (morvalen::entry::fTools* werkzeuge = morvalen::entry::fTools::instance()) {
        QWidget* t = qobject_cast<QMdiSubWindow*>(werkzeuge->parentWidget()) ? werkzeuge->parentWidget() : werkzeuge;
        t->move(t->x() + dx, t->y());
    }
}

double Horoskop_Daten::BreiteTwips() const {
    const QWidget* w = frame_ ? static_cast<const QWidget*>(frame_) : this;
    return w->width() * kTwipsPerPixel;
}

void Horoskop_Daten::Init_Language() {
    const bool en = englisch();
    zeichnung_.Texte = DatenTexte::forLanguage(en);
    setWindowTitle(en ? QStringLiteral("Horoscope data") : QStringLiteral("Horoskop-Daten"));
    const char* reiter[2][3] = {{"Aspekte", "Daten", "Verteilung"}, {"Aspects", "Data", "Distribution"}};
    for (int i = 0; i < 3; ++i) tab_->setTabText(i, QString::fromLatin1(reiter[en ? 1 : 0][i]));
    chkZuH_->setText(en ? QStringLiteral("Display sign and house separated")
                        : QStringLiteral("Zeichen und Haus getrennt anzeigen"));
    picPerson_->setToolTip(en ? QStringLiteral("Click to edit horoscope data")
                              : QStringLiteral("Klick zum Bearbeiten der Daten"));
    cmdEdit_->setToolTip(en ? QStringLiteral("Edit/modify horoskop data")
                            : QStringLiteral("Editieren der Horoskopdaten"));
    tab_->setCurrentIndex(0);
    // The compass words and the zone stand in the person box: drawn again in the new language.
    if (gefuellt_) zeichnung_.Person_Update(picPerson_->surface());
}

void Horoskop_Daten::Form_Load() {
    Init_Language();
    // The tab control is as high as the grid picture plus the room above its pages (the tab row
    // and the frame, which take what the style and the font need): so the whole grid shows, down
    // to its MC row. The check box of the distribution reaches to the page's right edge.
    const QRect probe = static_cast<Reiter*>(tab_)->Seitenflaeche(tab_->size());
    // The grid's lines end 50 twips before the picture's right and bottom edges.
    const int gitterBreite = static_cast<int>(std::ceil((picAspekt_->width() * kTwipsPerPixel - 50) / kTwipsPerPixel));
    tab_->resize(std::max(tab_->width(), tab_->width() - probe.width() + gitterBreite + 1),
                 tab_->height() - probe.height() + picAspekt_->height());
    const QRect seite = static_cast<Reiter*>(tab_)->Seitenflaeche(tab_->size());
    chkZuH_->resize(std::max(chkZuH_->width(), seite.width() - chkZuH_->x()), chkZuH_->height());
    const double tabHoehe = tab_->height() * kTwipsPerPixel;
    double hoehe = tabHoehe + kTabOben + 480;
    const double breite = kPersonBreite + 150;
    QWidget* main = area_ ? area_->window() : nullptr;
    const double mainW = main ? main->frameGeometry().width() * kTwipsPerPixel : breite + 200;

    // A window too low for the pictures shortens them and takes a smaller font.
    double werkzeuge = 0;
    if (tabHoehe > hoehe) {
        const double h = hoehe - (tabHoehe - kAspektHoehe);
        for (QWidget* w : {static_cast<QWidget*>(picAspekt_), static_cast<QWidget*>(picPlanets_),
                           static_cast<QWidget*>(picVerteilung_)})
            w->resize(w->width(), std::max(1, px(h)));
        zeichnung_.Fontsize_Offset = 1;
    } else {
        zeichnung_.Fontsize_Offset = 0;
    }

    if (main) {
        const double mainH = main->frameGeometry().height() * kTwipsPerPixel;
        const double toolbar = heightTwips(main->findChild<QWidget*>(QStringLiteral("Toolbar")));
        const double status = heightTwips(main->findChild<QStatusBar*>(QStringLiteral("sbrMain")));
        const double frei = mainH - 900 - toolbar - status;
        // With little room below, the panel takes the whole free height; else the tool panel
        // takes the rest below it.
        if (frei - hoehe < 2900)
            hoehe = frei;
        else
            werkzeuge = frei - hoehe;
    }
    setFrameTwips(mainW - breite - 200, 0, breite, hoehe);
    if (werkzeuge > 0 && area_)
        morvalen::entry::fTools::Load(area_, rectTwips(mainW - breite - 200, hoehe, breite, werkzeuge));
    if (frame_) frame_->show();
    show();
    picAspekt_->raise();
    tab_->setCurrentIndex(0);
    // The controls stand where they were placed, without a layout: dragged smaller than they
    // reach, the window would cut lines and grid rows off, so it goes no smaller.
    setMinimumSize(childrenRect().bottomRight().x() + 1, childrenRect().bottomRight().y() + 1);
    // Nor does it open smaller: a main window with less free height than the panel needs gets a
    // panel that reaches below its area, which scrolls to it.
    if (frame_) frame_->resize(frame_->size().expandedTo(frame_->minimumSizeHint()));

    Config_Gewichtung.Reload();
    const QSignalBlocker still(chkZuH_);
    chkZuH_->setChecked(Config_Gewichtung.Planeten_ZuH);
}

void Horoskop_Daten::Horoskop_Daten_Update() {
    gefuellt_ = true;
    // Every change of the chart on show comes here; the tool panel below shows that chart's notes
    // too, never those of the chart before, which a chart computed over it would keep there.
    if (morvalen::entry::fTools* werkzeuge = morvalen::entry::fTools::instance()) werkzeuge->Horoskop_folgen();
    zeichnung_.Horoskop_Daten_Update(picPerson_->surface(), picAspekt_->surface(), picPlanets_->surface(),
                                     picVerteilung_->surface());
}

void Horoskop_Daten::Pic_Aspekt_MouseDown(double x, double y) {
    clVector& list = zeichnung_.Hotspot_List();
    const QString text = list.Find(static_cast<float>(x), static_cast<float>(y));
    // A click outside every hot spot leaves the status text and the text panel as they are.
    if (text.isEmpty()) return;
    infotext(text);
    if (auto& hook = Text_Hook()) hook(list.getKey());
}

void Horoskop_Daten::chkZuH_Click() {
    Config_Gewichtung.Planeten_ZuH = chkZuH_->isChecked();
    Config_Gewichtung.Write_Gewichtung();
    Horoskop_Daten_Update();
}

void Horoskop_Daten::Pic_Person_Click() {
    const long alteId = Horoskop_akt.id();
    if (Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID()) == 0) {
        morvalen::platform::MsgBox(
            QStringLiteral("Horoskopart nicht gefunden: ") + QString::number(Horoskop_akt.Typ_ID()),
            morvalen::platform::vbOKOnly, QStringLiteral("Fehler in Horoskop_DAten.Pic_Person"));
        return;
    }
    if (const auto dialog = dialoge::Bearbeiten_Dialog(Config_Horoskopart.Name_kurz())) dialoge::Zeige(*dialog, this);
    if (Horoskop_akt.id() == 0) {
        // The dialog was cancelled: the chart stays as it was shown.
        Horoskop_akt.id(alteId);
        return;
    }
    Horoskop_Daten_Update();
    if (wheel::Grafik* grafik = wheel::Grafik::instance()) grafik->Draw_Chart();
}

void Horoskop_Daten::closeEvent(QCloseEvent* event) {
    if (g_instance == this) g_instance = nullptr;
    morvalen::entry::fTools::Unload();
    QWidget::closeEvent(event);
}

}  // namespace morvalen::texts
