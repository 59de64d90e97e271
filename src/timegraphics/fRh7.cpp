#include "timegraphics/fRh7.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <cmath>

#include "config/Ortstexte.h"
#include "config/clCDruckbilder.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "config/clCTierkreis.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/widgets/PrinterSurface.h"
#include "platform/widgets/SurfaceWidget.h"
#include "print/Druckausgabe.h"
#include "print/Print.h"
#include "timegraphics/RH7.h"

namespace morvalen::timegraphics {

namespace {

constexpr double kTwipsPerPixel = 15.0;
constexpr platform::RgbColor kRot = 0x0000FF;
// Room the window keeps right of the widest text of its table (the rule ends there too).
constexpr double kRechterRand = 100;

fRh7* g_instance = nullptr;

int px(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
QRect rectTwips(double left, double top, double width, double height) {
    return {px(left), px(top), std::max(1, px(width)), std::max(1, px(height))};
}

bool englisch() { return Config_Parameter.PSingle(Par_Sprache) == 2.0f; }

struct Texte {
    QString haus, herrscher, ausloesung, direkt, alter, uebergaenge, zu, bis, titel, rueck_titel, direkt_titel, periode;
};

Texte texte() {
    if (englisch())
        return {QStringLiteral("house "),
                QStringLiteral("  ruler "),
                QStringLiteral("activation"),
                QStringLiteral("direct"),
                QStringLiteral("age"),
                QStringLiteral("Sign transition"),
                QStringLiteral("to "),
                QStringLiteral("   until  "),
                QStringLiteral("Seven Year Cycle"),
                QStringLiteral("retrograde progression"),
                QStringLiteral("direct progression"),
                QStringLiteral("age period from ")};
    return {QStringLiteral("Haus "),
            QStringLiteral("  Herrscher "),
            QStringLiteral("Auslösung"),
            QStringLiteral("Direkt"),
            QStringLiteral("Alter"),
            QStringLiteral("Zeichenübergänge"),
            QStringLiteral("zu "),
            QStringLiteral("   bis  "),
            QStringLiteral("Sieben Jahres Rhythmus"),
            QStringLiteral("Rückläufige Progression"),
            QStringLiteral("Direkte Progression"),
            QStringLiteral("Altersperiode von ")};
}

QString planetName(int id) {
    Config_Planeten.Find_Zeichen(id);
    return Config_Planeten.Name();
}

// "##0.0" with the PC's decimal sign.
QString alterText(double a) { return QLocale().toString(a, 'f', 1); }

void printCenter(platform::Surface& s, const QString& text) {
    s.CurrentX((s.ScaleWidth() - s.TextWidth(text)) / 2);
    s.Print(text);
}

// A point of the period is listed when it is activated in it: every such point with the secondary
// activations, else only the ruler and the points in the period's house.
bool gezeigt(const RH7::Rh7_Planet& p, bool sekundaer) {
    return p.Alter > 0 && (sekundaer || p.Herrscher || p.Im_Haus);
}

// Lines of the period just computed below its house line: the listed points and the sign changes.
int Zeilen_der_Periode() {
    const RH7::Rh7_Ergebnis& r = RH7::Ergebnis();
    const bool sekundaer = std::lround(Config_Parameter.PSingle(Par_RH7_sekundaer)) == 1;
    int n = 0;
    for (size_t k = 1; k <= 14; ++k) n += gezeigt(r.Planeten[k], sekundaer) ? 1 : 0;
    for (size_t i = 1; i <= 2; ++i) n += r.Zeichen[i] >= 1 ? 1 : 0;
    return n;
}

// The house and ruler line is printed by the caller; this draws the column heads, the rule, the
// activated points and the sign changes of the period `start` (already computed) from y on, with
// the columns x[0..3]. Returns y below the last line; `rechts`, when given, grows to the right end
// of the widest text drawn.
double Zeichne_Tabelle(platform::Surface& s, const Texte& t, int start, const double x[4], double breite, double lh,
                       int strich, double nachStrich, double* rechts = nullptr) {
    double ende = 0;
    // Printed without a line break, the current point stands behind the text.
    const auto zelle = [&](double zx, double zy, const QString& text) {
        s.CurrentX(zx);
        s.CurrentY(zy);
        s.Print(text, false);
        ende = std::max(ende, s.CurrentX());
    };
    const RH7::Rh7_Ergebnis& r = RH7::Ergebnis();
    const double y0 = s.CurrentY();
    const std::pair<double, QString> koepfe[] = {
        {x[0], QStringLiteral("Planet")}, {x[1], t.ausloesung}, {x[2], t.direkt}, {x[3], t.alter}};
    for (const auto& [kx, text] : koepfe) zelle(kx, y0, text);
    double y = y0 + lh;
    s.DrawWidth(strich);
    s.Line(x[0], y, x[0] + breite, y, platform::vbBlack);
    y += nachStrich;
    const bool sekundaer = std::lround(Config_Parameter.PSingle(Par_RH7_sekundaer)) == 1;
    for (size_t k = 1; k <= 14; ++k) {
        const RH7::Rh7_Planet& p = r.Planeten[k];
        if (!gezeigt(p, sekundaer)) continue;
        s.ForeColor(p.Herrscher ? kRot : platform::vbBlack);
        s.FontBold(p.Im_Haus);
        const double a = start + static_cast<double>(p.Alter);
        const QString zellen[] = {planetName(p.Planet_ID), RH7::Convert_Alter_to_Datum(static_cast<float>(a)),
                                  p.Im_Haus ? t.direkt : QString(), alterText(a)};
        for (int i = 0; i < 4; ++i) zelle(x[i], y, zellen[i]);
        y += lh;
    }
    s.ForeColor(platform::vbBlack);
    s.FontBold(false);
    y += lh;
    s.CurrentX(x[0]);
    s.CurrentY(y);
    s.FontUnderline(true);
    ende = std::max(ende, x[0] + s.TextWidth(t.uebergaenge));
    s.Print(t.uebergaenge);
    s.FontUnderline(false);
    y = s.CurrentY() + lh / 2;
    const double datumX = x[0] + s.TextWidth(QStringLiteral("zu Wassermann   "));
    for (size_t i = 1; i <= 2; ++i) {
        if (r.Zeichen[i] < 1) continue;
        const double a = r.Zeichen_Alter[i];
        const std::pair<double, QString> zellen[] = {{x[0], t.zu + Config_Tierkreis.Name_Lang(r.Zeichen[i])},
                                                     {datumX, RH7::Convert_Alter_to_Datum(r.Zeichen_Alter[i])},
                                                     {x[3], alterText(a)}};
        for (const auto& [zx, text] : zellen) zelle(zx, y, text);
        y += lh;
    }
    s.CurrentX(x[0]);
    s.CurrentY(y);
    if (rechts) *rechts = std::max(*rechts, ende);
    return y;
}

QString hausZeile(const Texte& t) {
    const RH7::Rh7_Ergebnis& r = RH7::Ergebnis();
    return t.haus + QString::number(r.Haus) + t.herrscher + (r.Herrscher > 0 ? planetName(r.Herrscher) : QString());
}

}  // namespace

fRh7* fRh7::instance() { return g_instance; }

fRh7* fRh7::Show(QMdiArea* area) {
    if (g_instance) {
        if (g_instance->frame_) {
            g_instance->frame_->show();
            g_instance->frame_->raise();
        }
        g_instance->Rh7_Show();
        return g_instance;
    }
    auto* w = new fRh7(area);
    w->Form_Load();
    return w;
}

void fRh7::Unload() {
    if (!g_instance) return;
    if (g_instance->frame_)
        g_instance->frame_->close();
    else
        g_instance->close();
}

void fRh7::Richtung_Texte(QRadioButton* rueck, QRadioButton* direkt) {
    const bool en = englisch();
    rueck->setText(en ? QStringLiteral("retrograd") : QStringLiteral("rückläufig"));
    rueck->setToolTip(en ? QStringLiteral("progression clockwise")
                         : QStringLiteral("Progression im Uhrzeigersinn (gegenläufg)"));
    direkt->setText(en ? QStringLiteral("direct move") : QStringLiteral("gleichlaufend"));
    direkt->setToolTip(en ? QStringLiteral("progression anti-clockwise")
                          : QStringLiteral("progression gegen den Uhrzeigersinn (direktläufig)"));
}

void fRh7::Optionen_zeigen(QCheckBox* sekundaer, QRadioButton* rueck, QRadioButton* direkt) {
    sekundaer->setChecked(std::lround(Config_Parameter.PSingle(Par_RH7_sekundaer)) == 1);
    (Config_Parameter.PBoolean(Par_RH7_retrograd) ? rueck : direkt)->setChecked(true);
}

bool fRh7::Option_schreiben(const std::function<void()>& schreiben, const QString& titel, QCheckBox* sekundaer,
                            QRadioButton* rueck, QRadioButton* direkt) {
    if (Parameter_schreiben(schreiben, titel)) return true;
    Optionen_zeigen(sekundaer, rueck, direkt);
    return false;
}

fRh7::fRh7(QMdiArea* area) : area_(area) {
    g_instance = this;
    setObjectName(QStringLiteral("fRh7"));
    setProperty("HelpContextID", 20440);
    resize(px(9360), px(7260));

    rahmen_ = new QGroupBox(this);
    rahmen_->setGeometry(rectTwips(120, 120, 3855, 1455));
    QFont fett = rahmen_->font();
    fett.setBold(true);
    rahmen_->setFont(fett);
    periode_ = new QComboBox(rahmen_);
    periode_->setObjectName(QStringLiteral("comPeriode"));
    periode_->setGeometry(rectTwips(240, 360, 1695, 315));
    down_ = new QPushButton(QStringLiteral("<<<"), rahmen_);
    down_->setObjectName(QStringLiteral("comDown"));
    down_->setGeometry(rectTwips(240, 720, 855, 255));
    up_ = new QPushButton(QStringLiteral(">>>"), rahmen_);
    up_->setObjectName(QStringLiteral("comUp"));
    up_->setGeometry(rectTwips(1080, 720, 855, 255));
    sekundaer_ = new QCheckBox(rahmen_);
    sekundaer_->setObjectName(QStringLiteral("chkSekundaer"));
    // The check box has the frame's whole width below the option buttons, and the option
    // buttons the room right of the period list: their texts need more than the designed widths
    // in the fonts installed here.
    sekundaer_->setGeometry(rectTwips(240, 990, 3495, 375));
    rueck_ = new QRadioButton(rahmen_);
    rueck_->setObjectName(QStringLiteral("optRichtung_0"));
    rueck_->setGeometry(rectTwips(2040, 240, 1740, 375));
    direkt_ = new QRadioButton(rahmen_);
    direkt_->setObjectName(QStringLiteral("optRichtung_1"));
    direkt_->setGeometry(rectTwips(2040, 600, 1740, 375));
    for (QWidget* w : std::initializer_list<QWidget*>{periode_, down_, up_, sekundaer_, rueck_, direkt_}) {
        QFont f = w->font();
        f.setBold(false);
        w->setFont(f);
    }
    pic_ = new platform::SurfaceWidget(this);
    pic_->setObjectName(QStringLiteral("picRh7"));
    pic_->surface().BackColor(0xD0E0F0);

    connect(periode_, &QComboBox::currentIndexChanged, this, [this] { Rh7_Show(); });
    connect(down_, &QPushButton::clicked, this, [this] {
        if (periode_->currentIndex() > 0) periode_->setCurrentIndex(periode_->currentIndex() - 1);
    });
    connect(up_, &QPushButton::clicked, this, [this] {
        const int i = periode_->currentIndex();
        if (i + 1 < periode_->count()) {
            periode_->setCurrentIndex(i + 1);
            return;
        }
        // Start ages are 16-bit numbers: the list ends with the last period that fits.
        const int start = Start() + 7;
        if (start > 32760) return;
        Periode_anhaengen(start);
        periode_->setCurrentIndex(periode_->count() - 1);
    });
    connect(sekundaer_, &QCheckBox::clicked, this, [this] {
        Option_schreiben([this] { Config_Parameter.PSingle(Par_RH7_sekundaer, sekundaer_->isChecked() ? 1.0f : 0.0f); },
                         QStringLiteral("Morvalen"), sekundaer_, rueck_, direkt_);
        Rh7_Show();
    });
    const auto richtung = [this] {
        Option_schreiben([this] { Config_Parameter.PBoolean(Par_RH7_retrograd, rueck_->isChecked()); },
                         QStringLiteral("Morvalen"), sekundaer_, rueck_, direkt_);
        Rh7_Show();
    };
    connect(rueck_, &QRadioButton::clicked, this, richtung);
    connect(direkt_, &QRadioButton::clicked, this, richtung);

    if (area_) {
        frame_ = area_->addSubWindow(this);
        frame_->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        setAttribute(Qt::WA_DeleteOnClose);
    }
}

fRh7::~fRh7() {
    if (g_instance == this) g_instance = nullptr;
}

int fRh7::Start() const { return periode_->currentIndex() < 0 ? 0 : periode_->currentData().toInt(); }

void fRh7::Periode_anhaengen(int start) {
    periode_->addItem(QString::number(start) + texte().bis + QString::number(start + 7), start);
}

void fRh7::Form_Load() {
    Init_Language();
    // Exactly over the data panel when it is open.
    QWidget* panel = area_ ? area_->findChild<QWidget*>(QStringLiteral("Horoskop_Daten")) : nullptr;
    QWidget* panelRahmen = panel ? panel->parentWidget() : nullptr;
    QWidget* aussen = frame_ ? static_cast<QWidget*>(frame_) : this;
    if (panelRahmen && panelRahmen->inherits("QMdiSubWindow"))
        aussen->setGeometry(panelRahmen->geometry());
    else
        aussen->resize(px(9360), px(7260));
    Bild_anpassen();

    {
        const QSignalBlocker b(periode_);
        periode_->clear();
        for (int start = 0; start <= 147; start += 7) Periode_anhaengen(start);
        periode_->setCurrentIndex(0);
    }
    Optionen_zeigen(sekundaer_, rueck_, direkt_);
    if (frame_) frame_->show();
    show();
    Rh7_Show();
}

void fRh7::Init_Language() {
    const bool en = englisch();
    setWindowTitle(en ? QStringLiteral("7 year Cycle") : QStringLiteral("7er Rhythmus"));
    rahmen_->setTitle(en ? QStringLiteral("Activations for age") : QStringLiteral("Auslösung für Alter"));
    sekundaer_->setText(en ? QStringLiteral("secondary activation") : QStringLiteral("sekundäre Auslösung"));
    Richtung_Texte(rueck_, direkt_);
}

void fRh7::Rh7_Show() {
    platform::Surface& s = pic_->surface();
    double rechts = Rh7_Zeichnen(s, Start());
    // A table wider than the picture (the panel it lies over is narrow for the fonts installed
    // here) widens the window, and is drawn again in the room it then has.
    if (rechts + kRechterRand > s.ScaleWidth() && Verbreitern(rechts + kRechterRand)) Rh7_Zeichnen(s, Start());
    pic_->update();
}

double fRh7::Rh7_Zeichnen(platform::Surface& s, int start) {
    RH7::Rechne_Rh7(start, true);
    s.Cls();
    const Texte t = texte();
    const double lh = s.TextHeight(QStringLiteral("A"));
    s.ForeColor(platform::vbBlack);
    s.CurrentY(lh / 2);
    s.CurrentX(200);
    s.FontBold(true);
    const QString haus = hausZeile(t);
    double rechts = 200 + s.TextWidth(haus);
    s.Print(haus);
    const double x[4] = {200, s.TextWidth(QStringLiteral("Mondknoten  ")) + 200,
                         s.TextWidth(QStringLiteral("Mondknoten  22.12.2000   ")) + 200,
                         s.TextWidth(QStringLiteral("Mondknoten  22.12.2000  Direkt   ")) + 200};
    s.FontBold(false);
    s.CurrentY(s.CurrentY() + lh / 2);
    Zeichne_Tabelle(s, t, start, x, s.ScaleWidth() - 200 - 100, lh, 1, lh / 2, &rechts);
    return rechts;
}

void fRh7::Bild_anpassen() {
    const double breite = width() * kTwipsPerPixel, hoehe = height() * kTwipsPerPixel;
    pic_->setGeometry(rectTwips(120, 1680, std::abs(breite - 3 * 120), std::abs(hoehe - 1680 - 500)));
}

bool fRh7::Verbreitern(double bildBreite) {
    const int fehlt = static_cast<int>(std::ceil(bildBreite / kTwipsPerPixel)) - pic_->width();
    if (fehlt <= 0) return false;
    QWidget* aussen = frame_ ? static_cast<QWidget*>(frame_) : this;
    QRect g = aussen->geometry();
    // Within the main window's client area (or the screen): moved to the left when the wider
    // window would reach past its right edge.
    int platz = 0;
    if (area_)
        platz = area_->viewport()->width();
    else if (const QScreen* schirm = screen())
        platz = schirm->availableGeometry().width();
    const int neu = platz > 0 ? std::min(g.width() + fehlt, platz) : g.width() + fehlt;
    if (neu <= g.width()) return false;
    g.setWidth(neu);
    if (platz > 0 && g.right() >= platz) g.moveLeft(std::max(0, platz - neu));
    const int vorher = pic_->width();
    // The picture follows the window here; the caller draws again, not the resize event.
    zeichnen_ = false;
    aussen->setGeometry(g);
    zeichnen_ = true;
    Bild_anpassen();
    return pic_->width() > vorher;
}

void fRh7::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (!pic_) return;  // still being built
    // The picture keeps its margins when the window changes size (the client area holds it
    // only once it is laid out, or the user drags its border).
    Bild_anpassen();
    if (zeichnen_ && isVisible() && periode_->count() > 0) Rh7_Show();
}

bool fRh7::Rh7_Print(platform::Surface& s, int pStart, int pEnd) {
    const Texte t = texte();
    const bool retro = Config_Parameter.PBoolean(Par_RH7_retrograd);
    int spalte = 6;
    if (std::lround(Config_Parameter.PSingle(Par_RH7_sekundaer)) == 1) {
        spalte = 4;
        if (pEnd - pStart > 42) pEnd = pStart + 42;
    }
    const double F = s.ScaleWidth() / 1000.0;
    const long id = Config_Druckbilder.ID_first(false);
    if (Config_Druckbilder.Load_Druckbild(id) == 0) {
        platform::MsgBox((englisch() ? QStringLiteral("Error reading print layout for ID=")
                                     : QStringLiteral("Fehler beim Einlesen des Druckbildes mit ID=")) +
                             QString::number(id),
                         platform::vbOKOnly, QStringLiteral("fRht.Rh7_Print"));
        return false;
    }
    const clHoroskop& h = Horoskop_akt;
    const double links = s.ScaleWidth() / 8;
    double X = links;
    const auto kopf = [&] {
        s.CurrentX(X);
        s.CurrentY(F * Config_Druckbilder.Y0);
        s.FontName(Config_Druckbilder.FontName);
        s.FontSize(12.6);
        s.FontBold(false);
        s.ForeColor(platform::vbBlack);
        s.Print(QString());
        printCenter(s, t.titel + QStringLiteral(" - ") + (retro ? t.rueck_titel : t.direkt_titel));
        s.CurrentY(s.CurrentY() + 0.3 * s.TextHeight(QStringLiteral("A")));
        s.FontBold(true);
        // The name keeps within the columns' width; a longer one is set smaller and cut.
        const Print::Eingepasst name = Print::Titel_einpassen(s, h.Name(), s.ScaleWidth() - 2 * links);
        s.FontSize(name.groesse);
        printCenter(s, name.text);
        s.FontBold(false);
        s.FontSize(9);
        // Zone and compass words as the data panel gives them in the language in use.
        const config::Ortstexte daten = config::Ortstexte::forLanguage(englisch());
        printCenter(s, Print::Datumtext(h) + QStringLiteral("  ") + Print::Uhrzeittext(h) + QStringLiteral("  ") +
                           daten.Zone(h.Zeitzone_Kurzname_SZ()) + QStringLiteral(";  ") + h.Ort() +
                           QStringLiteral(", ") + h.Land() + QStringLiteral(";  ") +
                           daten.Koordinate(Print::Laengentext(h).toStdString()) + QStringLiteral(",  ") +
                           daten.Koordinate(Print::Breitentext(h).toStdString()));
        s.Print(QString());
    };
    const auto fuss = [&](bool messen) {
        s.FontBold(false);
        s.FontName(QStringLiteral("Arial"));
        s.FontSize(6);
        const double oben = s.ScaleHeight() - 2 * F * Config_Druckbilder.Y0 - s.TextHeight(QStringLiteral("C"));
        if (!messen) {
            s.CurrentY(oben);
            printCenter(s, QStringLiteral("Morvalen - ") + t.titel);
        }
        return oben;
    };
    // Periods end a line above the footer; one that would not goes to the right column, and from
    // there to a new page with the head again, rather than over the footer and off the paper.
    const double fussOben = fuss(true);
    kopf();
    // The columns measured in bold: a point in its house prints its line bold, and the longest
    // name then needs the wider room before its date.
    s.FontBold(true);
    const double c1 = s.TextWidth(QStringLiteral("Mondknoten   "));
    const double c2 = s.TextWidth(QStringLiteral("Mondknoten   22.12.2000   "));
    const double c3 = s.TextWidth(QStringLiteral("Mondknoten   22.12.2000  Direkt    "));
    const double breite = c3 + s.TextWidth(QStringLiteral("Alter"));
    s.FontBold(false);
    const double lh = s.TextHeight(QStringLiteral("A"));
    const double T = s.CurrentY();
    double y = T;
    int k = 0;
    bool rechts = false;
    for (int p = pStart; p <= pEnd - 7; p += 7) {
        ++k;
        if (k == spalte && !rechts) {
            X = s.ScaleWidth() / 2;
            y = T;
            rechts = true;
        }
        RH7::Rechne_Rh7(p, true);
        // From the rule to the last line's foot: rule, heading and house line with their gaps,
        // column heads with their rule, the listed lines, the sign-change heading.
        const double hoehe = (6.0 + 5.0 / 6.0 + Zeilen_der_Periode()) * lh;
        if (y > T && y + hoehe > fussOben - lh) {
            if (!rechts) {
                X = s.ScaleWidth() / 2;
                rechts = true;
            } else {
                fuss(false);
                s.NewPage();
                X = links;
                rechts = false;
                k = 1;
                kopf();
            }
            y = T;
        }
        s.DrawWidth(6);
        s.Line(X, y, X + (k == 1 ? s.ScaleWidth() - 2.5 * X : breite), y, platform::vbBlack);
        s.CurrentY(y + lh / 2);
        s.CurrentX(X);
        s.FontBold(true);
        s.Print(t.periode + QString::number(p) + t.bis + QString::number(p + 7));
        s.FontBold(false);
        s.CurrentX(X);
        s.Print(hausZeile(t));
        s.CurrentY(s.CurrentY() + lh / 2);
        const double x[4] = {X, X + c1, X + c2, X + c3};
        y = Zeichne_Tabelle(s, t, p, x, breite, lh, 2, lh / 3) + lh;
        s.DrawWidth(1);
    }
    fuss(false);
    return true;
}

bool fRh7::Rh7_Print(QWidget* parent, int pStart, int pEnd) {
    auto drucker = Print::Druckauftrag(
        parent,
        Print::Druckname(Horoskop_akt.Name(), texte().titel + QStringLiteral(" %1\u2013%2").arg(pStart).arg(pEnd)));
    if (!drucker) return false;
    bool gedruckt = false;
    try {
        gedruckt = Rh7_Print(*drucker, pStart, pEnd);
    } catch (const std::exception&) {
        gedruckt = false;
    }
    if (!gedruckt) {
        // A page that broke off is thrown away rather than sent half-drawn; a missing layout
        // has said so itself.
        drucker->KillDoc();
        return false;
    }
    drucker->EndDoc();
    // A job that could not begin (no printer, a file that cannot be written) must not pass for a
    // printed page.
    if (drucker->Failed()) {
        platform::MsgBox(QStringLiteral("Druckerfehler"), platform::vbOKOnly, QStringLiteral("Morvalen"));
        return false;
    }
    return true;
}

}  // namespace morvalen::timegraphics
