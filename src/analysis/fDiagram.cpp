/*
 * Builds, draws and prints the distribution charts of Horoskop_akt, reached through one
 * module-wide window pointer. Opening sizes the window, loads the texts, lays out the three bar
 * charts, fills them with percentages and only then draws them. Filling and drawing are separate
 * steps: the bar charts hold their data, so a resize redraws without computing again. Printing
 * uses the same filled charts with other colours, font sizes and positions, so the window must
 * have been filled first.
 */
#include "analysis/fDiagram.h"

#include <QCloseEvent>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <cmath>

#include "analysis/EkChartnew.h"
#include "analysis/Kindfenster.h"
#include "config/DateTime.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clcFarbschema.h"
#include "horoscope/Rechnen.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/widgets/PrinterSurface.h"
#include "platform/widgets/ShellHooks.h"
#include "print/Druckausgabe.h"
#include "print/Print.h"
#include "wheel/GrafikHost.h"

namespace morvalen::analysis {

using platform::Surface;

namespace {

fDiagram* g_instance = nullptr;
bool g_offen = false;

const QString kSchrift = QStringLiteral("Times New Roman");

// The element chart's row colours from colour scheme 1 (screen) or 2 (printer).
void elementFarben(EkChartnew& c, int schema) {
    c.Set_Color(1, Config_Farbschema.Farbe_Feuer(schema, false));
    c.Set_Color(2, Config_Farbschema.Farbe_Erde(schema, false));
    c.Set_Color(3, Config_Farbschema.Farbe_Luft(schema, false));
    c.Set_Color(4, Config_Farbschema.Farbe_Wasser(schema, false));
}

// The clock time in the PC's long time format, without a zone name (the zone follows).
QString uhrzeit(const QTime& zeit) {
    // In Qt's time formats t stands for the zone, so a long format such as "HH:mm:ss t" becomes
    // "HH:mm:ss " here; trimmed() then drops the blank left at the end.
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return QLocale().toString(zeit, format.trimmed());
}

}  // namespace

DiagrammTexte DiagrammTexte::forLanguage(bool e) {
    DiagrammTexte t;
    t.Caption = e ? QStringLiteral("Element distribution") : QStringLiteral("Grafik der Verteilung");
    t.Lang[0] = e ? QStringLiteral("Planetes in sign") : QStringLiteral("Planeten im Zeichen");
    t.Lang[1] = e ? QStringLiteral("Planetes in house") : QStringLiteral("Planeten im Haus");
    t.Lang[2] = e ? QStringLiteral("Sum sign + house") : QStringLiteral("Summe Zeichen + Haus");
    t.Mittel[0] = e ? QStringLiteral("Plan. in sign") : QStringLiteral("Plan. im Zeichen");
    t.Mittel[1] = e ? QStringLiteral("Plan. in house") : QStringLiteral("Plan. im Haus");
    t.Mittel[2] = e ? QStringLiteral("sign + house") : QStringLiteral("Zeichen+Haus");
    t.Kurz[0] = e ? QStringLiteral("Sign") : QStringLiteral("Zeichen");
    t.Kurz[1] = e ? QStringLiteral("House") : QStringLiteral("Haus");
    t.Kurz[2] = t.Mittel[2];
    const char* de[] = {"Feuer", "Erde", "Luft", "Wasser"};
    const char* en[] = {"Fire", "Earth", "Air", "Water"};
    for (int i = 0; i < 4; ++i) t.Elemente[i] = QString::fromLatin1(e ? en[i] : de[i]);
    t.Kreuze[0] = QStringLiteral("Kardinal");
    t.Kreuze[1] = e ? QStringLiteral("Fixed") : QStringLiteral("Fix");
    t.Kreuze[2] = e ? QStringLiteral("Mutable") : QStringLiteral("Veränderlich");
    t.Druckkopf = e ? QStringLiteral("Distribution chart for ") : QStringLiteral("Verteilungsdiagramm für ");
    t.Ort = config::Ortstexte::forLanguage(e);
    return t;
}

fDiagram* fDiagram::instance() { return g_instance; }

bool fDiagram::fDiagram_offen() { return g_offen; }

fDiagram* fDiagram::Show(QMdiArea* area) {
    if (g_instance) {
        // Open already: shown again, not recomputed.
        if (g_instance->frame_) g_instance->frame_->show();
        g_instance->show();
        return g_instance;
    }
    auto* w = new fDiagram(area);
    w->Form_Load();
    // Returns the shared pointer and not w: if the window were closed during Form_Load, closeEvent
    // would have cleared it and the caller would get null.
    return g_instance;
}

void fDiagram::Unload() {
    if (g_instance) Schliessen(g_instance, g_instance->frame_);
}

// The three charts must exist before the window is embedded and sized, because a resize event runs
// Form_Resize, which uses all of them.
fDiagram::fDiagram(QMdiArea* area) : area_(area) {
    g_instance = this;
    setObjectName(QStringLiteral("fDiagram"));
    setAutoFillBackground(true);
    element_ = new EkChartnew(this);
    element_->setObjectName(QStringLiteral("ChartElementNew"));
    kreuz_ = new EkChartnew(this);
    kreuz_->setObjectName(QStringLiteral("ChartKreuzNew"));
    pol_ = new EkChartnew(this);
    pol_->setObjectName(QStringLiteral("ChartPolNew"));
    frame_ = Einbetten(this, area_);
    Setze_Twips(frame_ ? static_cast<QWidget*>(frame_) : this, 0, 0, 6330, 7245);
}

// The comparison matters when this object is destroyed after its closing: a new window may have
// registered itself by then, and its pointer and open flag must stay.
fDiagram::~fDiagram() {
    if (g_instance == this) {
        g_instance = nullptr;
        g_offen = false;
    }
}

// Changes only the stored texts and the window title; the titles and legends inside the charts are
// copied from texte_ by the next UpdateGrafik.
void fDiagram::Init_Language() {
    texte_ = DiagrammTexte::forLanguage(Config_Parameter.PSingle(Par_Sprache) == 2.0f);
    setWindowTitle(texte_.Caption);
}

// The order counts: UpdateGrafik needs the texts and the frame's width to choose the titles, and
// zeigen needs the data. gezeichnet_ is set last, so that resize events during the first showing
// draw no unfilled charts.
void fDiagram::Form_Load() {
    const Hauptfenster haupt = Hauptfenster::von(area_);
    if (haupt.da) {
        const wheel::GrafikHost& host = wheel::grafikHost();
        const double daten = host.Daten_Breite ? host.Daten_Breite() : wheel::kDatenPanelBreite;
        Setze_Twips(frame_ ? static_cast<QWidget*>(frame_) : this, 0, 0, haupt.breite - daten,
                    haupt.hoehe - 750 - haupt.toolbar - haupt.status);
    }
    Init_Language();
    if (frame_) frame_->show();
    show();
    Form_Resize();
    UpdateGrafik();
    zeigen();
    gezeichnet_ = true;
    g_offen = true;
    platform::Set_HelpContextID(this, 20400);
}

void fDiagram::zeigen() {
    element_->Show_BalkenDiagram();
    kreuz_->Show_BalkenDiagram();
    pol_->Show_BalkenDiagram();
}

void fDiagram::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

// With an outer height of 600 pixels the charts start at 30, 210 and 390 and are 150 high, which
// leaves 30 between them. Width and height stay at 1 pixel or more, however small the window gets.
void fDiagram::Form_Resize() {
    // Fractions of the window's outer size.
    const QSize aussen = frame_ ? frame_->size() : size();
    const double W = aussen.width(), H = aussen.height();
    const double tops[] = {0.05, 0.35, 0.65};
    EkChartnew* charts[] = {element_, kreuz_, pol_};
    for (int i = 0; i < 3; ++i) {
        charts[i]->setGeometry(static_cast<int>(std::lround(0.03 * W)), static_cast<int>(std::lround(tops[i] * H)),
                               std::max(1, static_cast<int>(std::lround(0.9 * W))),
                               std::max(1, static_cast<int>(std::lround(0.25 * H))));
        charts[i]->surface().resize(charts[i]->size());
    }
    // Resizes before the charts are filled draw nothing.
    if (gezeichnet_) zeigen();
}

// In the first three arrays the first index is the row, such as fire or fixed, and the second the
// group: 0 by sign, 1 by house, 2 both.
void fDiagram::UpdateGrafik() {
    float elemente[4][3], kreuze[3][3], pol[2][3], quadranten[4];
    COMMON::Rechnen_Verteilung_Prozent(elemente, kreuze, pol, quadranten);

    // The titles that fit: the three long ones written together within 0.6 of the window's
    // width, else the medium ones, else the short ones; measured in Times New Roman 8.
    Surface& mass = element_->surface();
    mass.FontName(kSchrift);
    mass.FontSize(8);
    mass.FontBold(false);
    // The text widths are compared in twips, so the pixel width is converted. A window 500 pixels
    // wide lets the three titles take 300 pixels together, with no gap counted between them.
    const double grenze = 0.6 * (frame_ ? frame_->width() : width()) * kTwipsProPixel;
    auto breite = [&mass](const QString(&t)[3]) { return mass.TextWidth(t[0] + t[1] + t[2]); };
    const QString(*titel)[3] = &texte_.Lang;
    if (breite(texte_.Lang) > grenze) titel = breite(texte_.Mittel) > grenze ? &texte_.Kurz : &texte_.Mittel;

    const QString polNamen[] = {QStringLiteral("Yang"), QStringLiteral("Yin")};
    // Fills one chart with three groups of zeilen bars. The chart counts groups and rows from 1
    // and the arrays from 0, and Set_Data takes the group first: werte[1][2] goes to group 3, row
    // 2.
    auto fuellen = [&](EkChartnew& c, int zeilen, const QString* legenden, const float(*werte)[3]) {
        c.Init(3, zeilen);
        for (int r = 1; r <= zeilen; ++r) c.Legende(r, legenden[r - 1]);
        c.FontName = kSchrift;
        c.BeschrDataY = true;
        c.BeschrSkalaY = true;
        for (int g = 1; g <= 3; ++g) c.ChartTitle(g, (*titel)[g - 1]);
        c.ChSize = 70;
        c.EinheitY = QStringLiteral("%");
        c.FontSizeBeschr = 7;
        c.FontSizeTitle = 8;
        c.ShowLegende = true;
        c.SkalaY = true;
        c.BackColor(platform::vbWhite);
        for (int r = 1; r <= zeilen; ++r)
            for (int s = 1; s <= 3; ++s) c.Set_Data(s, r, werte[r - 1][s - 1]);
    };
    fuellen(*element_, 4, texte_.Elemente, elemente);
    elementFarben(*element_, 1);
    fuellen(*kreuz_, 3, texte_.Kreuze, kreuze);
    fuellen(*pol_, 2, polNamen, pol);
}

void fDiagram::PrintDiagram(const QString& Drucktitel) {
    auto drucker =
        Print::Druckauftrag(this, Print::Druckname(Drucktitel, texte_.Druckkopf + Config_Horoskopart.Name()));
    if (!drucker) return;
    PrintDiagram(*drucker, Drucktitel);
    // Asked only after the other overload has ended the document, so that a failure in ending the
    // job can show as well.
    if (drucker->Failed()) platform::MsgBox(QStringLiteral("Druckerfehler"), QStringLiteral("Morvalen"));
}

void fDiagram::PrintDiagram(Surface& s, const QString& Drucktitel) {
    const double W = std::lround(s.ScaleWidth()), H = std::lround(s.ScaleHeight());
    s.ForeColor(platform::vbBlack);
    s.FontName(kSchrift);
    s.FontSize(14);
    s.FontBold(true);
    const QString kopf = texte_.Druckkopf + Config_Horoskopart.Name();
    // Centres the heading: a text 4000 wide on a page 10000 wide starts at 3000. The font must be
    // set before, as the text width depends on it.
    s.CurrentX((W - s.TextWidth(kopf)) / 2);
    s.CurrentY(0.05 * H);
    s.Print(kopf);
    s.Print(QString());

    s.FontSize(12);
    s.CurrentX(0.1 * W);
    // The title keeps the page's margin on the right as on the left; a longer one is set smaller
    // and cut.
    Print::Print_Titel(s, Drucktitel, 0.8 * W);
    s.FontBold(false);
    s.FontSize(10);
    const clHoroskop& C = Horoskop_akt;
    // Three lines: date, time and zone; place and country; longitude and latitude. They are read
    // from Horoskop_akt at the time of printing, while the bars hold what the last UpdateGrafik
    // computed.
    const QString zeilen[] = {DateTime::FormatDatumstring(C.Jahr(), C.Monat(), C.Tag()) + QStringLiteral("    ") +
                                  uhrzeit(C.zeit()) + QStringLiteral("  ") + texte_.Ort.Zone(C.Zeitzone_Kurzname()),
                              C.Ort() + QStringLiteral("    ") + C.Land(),
                              texte_.Ort.Laenge(C.Laenge()) + QStringLiteral("    ") + texte_.Ort.Breite(C.Breite())};
    for (const QString& z : zeilen) {
        s.CurrentX(0.1 * W);
        s.Print(z);
    }
    for (int i = 0; i < 3; ++i) s.Print(QString());

    const double Y = s.CurrentY();
    // Each chart gets a fifth of the height left below the text and starts 1.2 chart heights after
    // the one before. With H 16000 and Y 4000 the charts are 2400 high and start at 4000, 6880 and
    // 9760, so the last ends at 12160.
    const double Hc = (H - Y) * 0.2;
    elementFarben(*element_, 2);
    EkChartnew* charts[] = {element_, kreuz_, pol_};
    for (int i = 0; i < 3; ++i) {
        EkChartnew& c = *charts[i];
        c.PrintLeft = static_cast<float>(0.1 * W);
        c.PrintWidth = static_cast<float>(0.8 * W);
        c.PrintTop = static_cast<float>(Y + 1.2 * i * Hc);
        c.PrintHeight = static_cast<float>(Hc);
        c.FontSizeBeschr = 8;
        c.FontSizeTitle = 10;
        c.Print_BalkenDiagram(s);
    }
    s.EndDoc();
}

void fDiagram::closeEvent(QCloseEvent* event) {
    // unloaded_ lets the cleanup run once even if further close events arrive. The pointer is
    // cleared here and not only in the destructor, so that a Show after the closing builds a new
    // window.
    if (!unloaded_) {
        unloaded_ = true;
        gezeichnet_ = false;
        if (g_instance == this) {
            g_offen = false;
            g_instance = nullptr;
        }
    }
    QWidget::closeEvent(event);
}

}  // namespace morvalen::analysis
