/*
 * Turns the pairs from Energie_calc_array into text rows, either on five stacked picture pages of
 * a child window or on a printer surface. Both ways share Draw_Energie_Zeile, which may lengthen a
 * row by continuation lines and reports that through y. Show builds the window and runs Form_Load,
 * which sizes it, fills the system list, computes and draws. A new choice in the list stores the
 * system in Config_Energie and draws again. Two file-wide variables hold the registered window and
 * whether loading has finished; closing or destroying that window resets both.
 */
#include "analysis/Energie_Grafik.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <cmath>

#include "analysis/Kindfenster.h"
#include "config/clCEnergie.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "config/clCTierkreis.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/plain/BasicText.h"
#include "platform/widgets/ComboAdapters.h"
#include "platform/widgets/ShellHooks.h"
#include "platform/widgets/SurfaceWidget.h"
#include "wheel/GrafikHost.h"

namespace morvalen::analysis {

using platform::Surface;
using platform::vbBlack;

namespace {

Energie_Grafik* g_instance = nullptr;
// Becomes 1 only at the end of Form_Load. Until then g_instance is already set, so this is what
// tells a loading window from a ready one.
int g_offen = 0;

const QString kSymbol = QStringLiteral("Wingdings");
const QString kText = QStringLiteral("Arial");

// The zodiac glyph of field n in the symbol font, and the two-headed arrow between two glyphs.
QString G(int n) { return QString(QChar(static_cast<char16_t>(93 + n))); }
const QChar kPfeil(static_cast<char16_t>(243));

// A number as Basic's Str writes it: a blank before a number that is not negative.
QString Str(double n) { return QString::fromStdString(basic::Str(n)); }

// Moves the shared Config_Planeten to the entry for punkt and leaves it there, so code that relies
// on its current entry must select it again afterwards.
QString N(int punkt) {
    Config_Planeten.Find_Zeichen(punkt);
    return Config_Planeten.Name();
}

// Rounds to whole units, halves away from zero, so that row positions built by adding these
// measures stay on whole steps.
double rund(double v) { return static_cast<double>(std::lround(v)); }

// Design measures of the window, twips.
constexpr double kFrame1Breite = 3900;
constexpr double kFrame1Hoehe = 495;

}  // namespace

EnergieTexte EnergieTexte::forLanguage(bool e) {
    EnergieTexte t;
    t.Caption = e ? QStringLiteral("Energy-Relations") : QStringLiteral("Energie-Beziehungen");
    t.Seite = e ? QStringLiteral("Page") : QStringLiteral("Seite");
    t.Label1 = e ? QStringLiteral("   Energy     Value   Constellation")
                 : QStringLiteral("   Energie    Wert    Konstellationen");
    t.Kopf_Druck = e ? QStringLiteral("  Energy       Value       Constellation")
                     : QStringLiteral("  Energie       Wert       Konstallationen");
    t.Seiten_voll = e ? QStringLiteral("All five pages are full!") : QStringLiteral("Alle fünf Seiten sind voll!");
    t.Seiten_voll_Titel = e ? QStringLiteral("Display error") : QStringLiteral("Anzeigefehler");
    t.In_Haus = e ? QStringLiteral(" in house") : QStringLiteral(" in Haus");
    t.Haus = e ? QStringLiteral("house ") : QStringLiteral("Haus ");
    t.In = QStringLiteral(" in ");
    t.Herrscher_von = e ? QStringLiteral("Ruler of") : QStringLiteral("Herrscher von");
    t.Aspekt = e ? QStringLiteral(" Aspect ") : QStringLiteral(" Aspekt ");
    t.Spiegelpunkt = e ? QStringLiteral(" Mirrorpoint ") : QStringLiteral(" Spiegelpunkt ");
    return t;
}

Energie_Grafik* Energie_Grafik::instance() { return g_instance; }

int Energie_Grafik::Energie_Grafik_offen() { return g_offen; }

// A window that is already open is only brought back into view; its rows are neither recomputed
// nor redrawn.
Energie_Grafik* Energie_Grafik::Show(QMdiArea* area) {
    if (g_instance) {
        if (g_instance->frame_) g_instance->frame_->show();
        g_instance->show();
        return g_instance;
    }
    auto* w = new Energie_Grafik(area);
    w->Form_Load();
    return g_instance;
}

// With a frame around it the frame is closed, which passes the close on to this widget and so
// reaches closeEvent.
void Energie_Grafik::Unload() {
    if (!g_instance) return;
    if (g_instance->frame_)
        g_instance->frame_->close();
    else
        g_instance->close();
}

Energie_Grafik::Energie_Grafik(QMdiArea* area) : area_(area) {
    g_instance = this;
    setObjectName(QStringLiteral("Energie_Grafik"));
    setAutoFillBackground(true);
    // The pages are siblings that later get the same rectangle; turning a page only raises one of
    // them over the others.
    for (int n = 0; n < kSeiten; ++n) {
        auto* pic = new platform::SurfaceWidget(this);
        pic->setObjectName(QStringLiteral("En_Pic_%1").arg(n));
        pic->surface().BackColor(platform::vbWhite);
        pic->surface().FontName(kText);
        pics_[static_cast<size_t>(n)] = pic;
    }
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    frame1_ = new QFrame(this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    combo_ = new QComboBox(frame1_);
    combo_->setObjectName(QStringLiteral("combo_Art"));
    seite1_ = new QPushButton(QStringLiteral("<<"), frame1_);
    seite1_->setObjectName(QStringLiteral("Com_Seite1"));
    labSeite_ = new QLabel(frame1_);
    labSeite_->setObjectName(QStringLiteral("Lab_Seite"));
    labSeite_->setAlignment(Qt::AlignCenter);
    seite2_ = new QPushButton(QStringLiteral(">>"), frame1_);
    seite2_->setObjectName(QStringLiteral("Com_Seite2"));
    // Positions are relative to Frame1 and join without gaps from the first button on: 2100 + 450
    // = 2550, 2550 + 900 = 3450, and 3450 + 450 = 3900, the width kFrame1Breite.
    Setze_Twips(combo_, 0, 60, 2000, 315);
    Setze_Twips(seite1_, 2100, 30, 450, 375);
    Setze_Twips(labSeite_, 2550, 60, 900, 315);
    Setze_Twips(seite2_, 3450, 30, 450, 375);

    // Connected before the list is filled, so filling it can already call combo_Art_Click, which
    // returns while g_offen is 0.
    connect(combo_, &QComboBox::currentIndexChanged, this, [this] { combo_Art_Click(); });
    connect(seite1_, &QPushButton::clicked, this, [this] { Blaettern(-1); });
    connect(seite2_, &QPushButton::clicked, this, [this] { Blaettern(1); });

    frame_ = Einbetten(this, area_);
    // A starting size that Form_Load replaces when a main window is found; without a frame the
    // widget itself is sized.
    Setze_Twips(frame_ ? static_cast<QWidget*>(frame_) : this, 0, 0, 10000, 7500);
}

// Also covers a window destroyed without a close event. The comparison keeps a late deletion of a
// closed window from clearing a newer one that Show has registered since.
Energie_Grafik::~Energie_Grafik() {
    if (g_instance == this) {
        g_instance = nullptr;
        g_offen = 0;
    }
}

// Must run before the page label and the rows are written, since both take their words from
// texte_.
void Energie_Grafik::Init_Language() {
    texte_ = EnergieTexte::forLanguage(Config_Parameter.PSingle(Par_Sprache) == 2.0f);
    setWindowTitle(texte_.Caption);
    label1_->setText(texte_.Label1);
}

void Energie_Grafik::Form_Load() {
    wheel::GrafikHost& host = wheel::grafikHost();
    const Hauptfenster haupt = Hauptfenster::von(area_);
    if (haupt.da) {
        const double daten = host.Daten_Breite ? host.Daten_Breite() : wheel::kDatenPanelBreite;
        Setze_Twips(frame_ ? static_cast<QWidget*>(frame_) : this, 0, 0, haupt.breite - daten - 200,
                    haupt.hoehe - 850 - haupt.toolbar - haupt.status);
    }
    if (frame_) frame_->show();
    show();
    platform::Set_HelpContextID(this, 20430);
    Init_Language();

    // The client area in twips; the pages fill it below the header and the page buttons.
    const double breite = width() * kTwipsProPixel;
    const double hoehe = (frame_ ? frame_->height() : height()) * kTwipsProPixel;
    const double frameLinks = breite - 250 - kFrame1Breite;
    // Right-aligned with 250 twips to spare; in a very narrow window it stops at the left edge
    // instead of going negative.
    Setze_Twips(frame1_, std::max(0.0, frameLinks), 0, kFrame1Breite, kFrame1Hoehe);
    Setze_Twips(label1_, 100, kFrame1Hoehe + 30, std::max(1.0, breite - 300), 255);
    for (platform::SurfaceWidget* pic : pics_) {
        // The height is taken from the frame, title bar included. The top lies at 495 + 330 = 825
        // and the height is hoehe - 1395, so the page ends 570 twips short of the frame's height.
        Setze_Twips(pic, 100, kFrame1Hoehe + 330, std::max(1.0, breite - 200),
                    std::max(1.0, hoehe - kFrame1Hoehe - 900));
        // The picture takes its size now, not only at the next layout pass.
        pic->surface().resize(pic->size());
    }
    nachVorne(0);
    seiteAkt_ = 0;
    labSeite_->setText(texte_.Seite + QStringLiteral(" 1"));

    platform::ComboBoxTarget ziel(combo_);
    Config_Energie.Fill_Combo(ziel);
    // Switched off before Energie_calc, which switches it on again once it moves to a second page.
    seite2_->setEnabled(false);

    if (host.Daten_Anzeigen) host.Daten_Anzeigen();
    Energie_calc();
    nachVorne(0);
    g_offen = 1;
}

void Energie_Grafik::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QWidget::closeEvent(event);
}

// Gives up the registration at the first close, so Show can build a new window even while this
// object still exists. Further close events change nothing.
void Energie_Grafik::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    if (g_instance == this) {
        g_offen = 0;
        g_instance = nullptr;
    }
}

void Energie_Grafik::nachVorne(int n) {
    vorne_ = n;
    pics_[static_cast<size_t>(n)]->raise();
}

// The order matters: Energie_calc neither erases the pages nor goes back to the first one, and it
// computes with the system stored in Energie_Art at that moment.
void Energie_Grafik::combo_Art_Click() {
    // The selection made while loading draws nothing.
    if (g_offen == 0 || g_instance != this) return;
    for (platform::SurfaceWidget* pic : pics_) pic->surface().Cls();
    nachVorne(0);
    seiteAkt_ = 0;
    labSeite_->setText(texte_.Seite + QStringLiteral(" 1"));
    Config_Energie.Energie_Art = combo_->currentData().toLongLong();
    seite2_->setEnabled(false);
    Energie_calc();
}

// The clamp keeps the index within 0..4, so "<<" on the first page stays there. Str brings its own
// blank: index 1 gives "Page 2".
void Energie_Grafik::Blaettern(int schritt) {
    seiteAkt_ = std::clamp(seiteAkt_ + schritt, 0, kSeiten - 1);
    nachVorne(seiteAkt_);
    labSeite_->setText(texte_.Seite + Str(seiteAkt_ + 1));
}

// Starts on page seiteAkt_ and uses it as the drawing position, so callers set it to 0 and clear
// the pages first.
void Energie_Grafik::Energie_calc() {
    paare_ = Energie_calc_array(Horoskop_akt, Config_Energie);
    // One size on all pages, because the row height and column unit are measured on the first page
    // only.
    for (platform::SurfaceWidget* pic : pics_) pic->surface().FontSize(10);
    Surface& erste = pics_[0]->surface();
    erste.FontName(kText);
    const double lh = rund(erste.TextHeight(QStringLiteral("A")) * 1.1);
    const double w = rund(erste.TextWidth(QStringLiteral("W")) * 1.1);
    const double x0 = rund(w / 2);
    double y = 10;
    Surface* s = &pics_[static_cast<size_t>(seiteAkt_)]->surface();
    for (size_t k = 0; k < paare_.size(); ++k) {
        Draw_Energie_Zeile(*s, x0, w, y, lh, paare_[k], s->ScaleWidth());
        y += lh;
        // Asks for room for a row and one continuation line. With lh 200 and a page height of
        // 4000, rows of one line start at 10, 210 and so on; after the 18th y is 3610, and 3610 +
        // 400 reaches the limit.
        if (y + 2 * lh >= s->ScaleHeight()) {
            ++seiteAkt_;
            // Leaves the loop before pics_ would be indexed with 5. As the pairs are sorted by
            // total, those left undrawn are the lowest.
            if (seiteAkt_ > kSeiten - 1) {
                platform::MsgBox(texte_.Seiten_voll, texte_.Seiten_voll_Titel);
                break;
            }
            s = &pics_[static_cast<size_t>(seiteAkt_)]->surface();
            y = 10;
            seite2_->setEnabled(true);
        }
    }
    // Back from drawing position to page shown, so that paging starts from the first page.
    seiteAkt_ = 0;
}

// Prints in three columns: glyphs at x0, total at x0 + 6w, constellations from x0 + 9w, where
// continuation lines begin too. On return y is the row's last line, so the caller still adds one
// lh.
void Energie_Grafik::Draw_Energie_Zeile(Surface& s, double x0, double w, double& y, double lh, const Energie_Paar& p,
                                        double rechts) const {
    s.ForeColor(vbBlack);
    s.CurrentX(x0);
    s.CurrentY(y);
    s.FontName(kSymbol);
    s.Print(G(p.Zeichen1) + QLatin1Char(' ') + kPfeil + QLatin1Char(' ') + G(p.Zeichen2), false);
    s.CurrentX(x0 + 6 * w);
    s.FontName(kText);
    s.Print(Str(p.Summe), false);
    s.CurrentX(x0 + 9 * w);

    const int R1 = static_cast<int>(Config_Tierkreis.Herrscher_ID(p.Zeichen1));
    const int R2 = static_cast<int>(Config_Tierkreis.Herrscher_ID(p.Zeichen2));
    const QString komma = QStringLiteral(",  ");
    const EnergieTexte& T = texte_;
    // One constellation: its text, the width it must leave free behind it, the share of the
    // row's width it may reach, and the sign glyph printed behind it (0: none).
    auto element = [&](bool gesetzt, const QString& text, const QString& rest, double anteil, int glyphe,
                       const QString& schluss) {
        if (!gesetzt) return;
        // Measured in the text font, which is therefore set again after each glyph.
        const double frei = rest.isEmpty() ? 0.0 : s.TextWidth(rest);
        // For example, with rechts 10000 and anteil 0.8 a text that would end beyond 8000 goes to
        // the next line. A text too wide for a whole line is still printed there uncut.
        if (s.CurrentX() + s.TextWidth(text) + frei > anteil * rechts) {
            y += lh;
            s.CurrentY(y);
            s.CurrentX(x0 + 9 * w);
        }
        s.Print(text, false);
        if (glyphe != 0) {
            s.FontName(kSymbol);
            s.Print(G(glyphe), false);
            s.FontName(kText);
        }
        if (!schluss.isEmpty()) s.Print(schluss, false);
    };
    // Stands in for the width of the sign glyph, which is printed after the text in the other font
    // and is not measured itself.
    const QString ww = QStringLiteral("WW");
    const QString wwKomma = QStringLiteral("WW,  ");
    // The text arguments are built before element looks at its flag, so N moves Config_Planeten
    // even for constellations that are not printed.
    element(p.Herrscher1_in_Zeichen2, N(R1) + T.In, wwKomma, 1.0, p.Zeichen2, komma);
    element(p.Herrscher2_in_Zeichen1, N(R2) + T.In, ww, 1.0, p.Zeichen1, komma);
    // In_Haus has no blank at its end because Str supplies it: " in house" and 7 give " in house
    // 7".
    element(p.Herrscher1_in_Haus2, N(R1) + T.In_Haus + Str(p.Zeichen2) + komma, QString(), 0.8, 0, QString());
    element(p.Herrscher2_in_Haus1, N(R2) + T.In_Haus + Str(p.Zeichen1) + komma, QString(), 0.8, 0, QString());
    element(p.Haus1_in_Zeichen2, T.Haus + Str(p.Zeichen1) + T.In, wwKomma, 1.0, p.Zeichen2, komma);
    element(p.Haus2_in_Zeichen1, T.Haus + Str(p.Zeichen2) + T.In, wwKomma, 1.0, p.Zeichen1, komma);
    element(p.Hausherrscher1_in_Haus2, T.Herrscher_von + Str(p.Zeichen1) + T.In + Str(p.Zeichen2) + komma, QString(),
            1.0, 0, QString());
    element(p.Hausherrscher2_in_Haus1, T.Herrscher_von + Str(p.Zeichen2) + T.In + Str(p.Zeichen1) + komma, QString(),
            1.0, 0, QString());
    // These two fields hold aspect ids rather than 0 or 1, hence the comparison; the id itself is
    // not printed.
    element(p.Herrscher_Aspekt != 0, N(R1) + T.Aspekt + N(R2) + QStringLiteral(", "), QString(), 1.0, 0, QString());
    element(p.Herrscher_Spiegelpunkt != 0, N(R1) + T.Spiegelpunkt + N(R2), QString(), 1.0, 0, QString());
}

// y0 is the height of the column header; the title stands two rows above it and the rule a third
// of a row above. With y0 1800 and lh 240 that is 1320 and 1720.
void Energie_Grafik::Druckkopf(Surface& s, double x0, double y0, double lh) const {
    const double W = s.ScaleWidth();
    s.ForeColor(vbBlack);
    s.FontName(kText);
    s.FontSize(12);
    s.FontBold(true);
    s.CurrentY(y0 - 2 * lh);
    // The printed title is German in both languages.
    const QString titel = QStringLiteral("Energie-Beziehungen nach ") + combo_->currentText();
    s.CurrentX((W - s.TextWidth(titel)) / 2);
    s.Print(titel);
    s.CurrentY(y0);
    s.CurrentX(x0);
    s.Print(texte_.Kopf_Druck);
    // The rows that follow are printed in this size, as Draw_Energie_Zeile changes only the font
    // name.
    s.FontSize(9);
    s.Line(x0, y0 - lh / 3, 0.9 * W, y0 - lh / 3, vbBlack);
    s.FontBold(false);
}

void Energie_Grafik::Energie_Print(Surface& s) {
    // Computed afresh, so the print follows the present chart and system even if the pages were
    // drawn earlier; Paare() returns this list from then on.
    paare_ = Energie_calc_array(Horoskop_akt, Config_Energie);
    const double W = s.ScaleWidth(), H = s.ScaleHeight();
    s.FontName(kText);
    s.FontSize(10);
    s.FontBold(false);
    // Measured at size 10, not bold, before Druckkopf changes the font; the same measures then
    // serve every page.
    const double lh = rund(s.TextHeight(QStringLiteral("A")) * 1.2);
    const double w = rund(s.TextWidth(QStringLiteral("W")) * 1.3);
    const double y0 = rund(s.TextHeight(QStringLiteral("W")) * 9);
    const double links = 2 * w;
    // The second column begins at this height and width of the page.
    const double spalte2X = rund(W / 1.95);
    const double spalte2Y = rund(0.75 * H);
    Druckkopf(s, links, y0, lh);

    double x0 = links;
    double y = rund(y0 + 1.5 * lh);
    bool zweite = false;
    for (size_t k = 0; k < paare_.size(); ++k) {
        // Rows of the first column beside the second one stop short of it, so that the two
        // columns never print over each other.
        const double rechts = !zweite && y >= spalte2Y ? spalte2X - w : W;
        Draw_Energie_Zeile(s, x0, w, y, lh, paare_[k], rechts);
        y += lh;
        // The last pair never opens a column or page, which would stay empty. With H 16000 and lh
        // 240 the column goes on while y is below 14720, since y + 480 must stay under 15200.
        if (y + 2 * lh < 0.95 * H || k + 1 == paare_.size()) continue;
        if (!zweite) {
            zweite = true;
            x0 = spalte2X;
            y = spalte2Y;
        } else {
            // Both columns are full: the list goes on on a new page under the same header.
            s.NewPage();
            // Gets the same y0 and lh as on the first page, so the rows start at the same height
            // again.
            Druckkopf(s, links, y0, lh);
            zweite = false;
            x0 = links;
            y = rund(y0 + 1.5 * lh);
        }
    }
}

}  // namespace morvalen::analysis
