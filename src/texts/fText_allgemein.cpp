/*
 * Shows a window with buttons for signs, planets, houses and aspects and displays the description
 * of the one clicked. The constructor builds the buttons from tables and stores group, text key
 * and normal colour on each as dynamic properties; the click and hover handlers work from these
 * properties alone. A click looks its key up in a text reader that is created on first use.
 * Hovering turns a button yellow through the event filter, and moving over the free area of the
 * window resets them all. Load must run Form_Load after construction, which sizes, shows and
 * labels the window.
 */
#include "texts/fText_allgemein.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

#include "config/clCParameter.h"
#include "platform/widgets/CenterForm.h"
#include "platform/widgets/ImageSurface.h"
#include "texts/clTextFile.h"
#include "wheel/Glyphs.h"

namespace morvalen::texts {

namespace {

constexpr double kTwipsPerPixel = 15.0;
// Colours as the window's design gives them (&H00BBGGRR).
constexpr unsigned kHellblau = 0xFFFFC0, kRosa = 0xFFC0FF, kGelb = 0x00FFFF;
// kKopf leaves room for a frame's title and kRand for its lower edge. A frame with two rows of
// large buttons is thus 360 + 2 * 615 + 120 = 1710 twips high.
constexpr double kRand = 120, kKopf = 360;
constexpr double kKnopfB = 735, kKnopfH = 615, kKleinH = 495;
constexpr double kSpalte = 6 * kKnopfB + 2 * kRand;  // width of every frame
// The text box starts right of the frames: 4650 + 240 = 4890 twips.
constexpr double kTextLinks = kSpalte + 2 * kRand, kTextBreite = 6255, kTextHoehe = 6495;

fText_allgemein* g_instance = nullptr;

int px(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
QRect rectTwips(double left, double top, double width, double height) {
    return {px(left), px(top), std::max(1, px(width)), std::max(1, px(height))};
}

// The point ids of the planet buttons, in button order.
constexpr std::int16_t kPunkte[fText_allgemein::kPlaneten] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 11};
// The aspect angles in the order of the aspect ids; 0 where the button carries letters.
constexpr std::int16_t kWinkel[fText_allgemein::kAspekte] = {0, 180, 120, 90, 60, 45, 135, 150, -1, -1, -1, 30};

// A button picture: the figure drawn black on white, white made transparent (the mask colour).
QIcon bild(const std::function<void(platform::Surface&)>& zeichnen) {
    platform::ImageSurface s(QSize(36, 32));
    s.BackColor(platform::vbWhite);
    s.Cls();
    zeichnen(s);
    QPixmap p = QPixmap::fromImage(s.image().copy(0, 0, 36, 32));
    // White becomes transparent, so the button's background, and with it the hover colour, shows
    // around the figure.
    p.setMask(p.createMaskFromColor(Qt::white));
    return QIcon(p);
}

}  // namespace

fText_allgemein* fText_allgemein::instance() { return g_instance; }

fText_allgemein* fText_allgemein::Load(QMdiArea* area) {
    if (g_instance) {
        if (g_instance->frame_) {
            g_instance->frame_->show();
            g_instance->frame_->raise();
        }
        return g_instance;
    }
    auto* w = new fText_allgemein(area);
    w->Form_Load();
    return w;
}

void fText_allgemein::Unload() {
    if (!g_instance) return;
    if (g_instance->frame_)
        g_instance->frame_->close();
    else
        g_instance->close();
}

fText_allgemein::fText_allgemein(QMdiArea* area) : area_(area) {
    g_instance = this;
    setObjectName(QStringLiteral("fText_allgemein"));
    // Without tracking, Qt reports moves only while a mouse button is held. The window, the frames
    // and the buttons all need it for the hover colours.
    setMouseTracking(true);

    const char* namen[4] = {"Frame_Zeichen", "Frame_Planeten", "Frame_Haeuser", "Frame_Aspekte"};
    // The heights allow for two rows of signs, three of planets, two of houses and one of aspects.
    // Stacked with a gap of 120, the frames start at 120, 1950, 4395 and 5985 twips. Another row
    // of buttons needs a larger height here.
    const double hoehen[4] = {kKopf + 2 * kKnopfH + kRand, kKopf + 3 * kKnopfH + kRand, kKopf + 2 * kKleinH + kRand,
                              kKopf + kKleinH + kRand};
    double oben = kRand;
    for (int i = 0; i < 4; ++i) {
        rahmen_[i] = new QGroupBox(this);
        rahmen_[i]->setObjectName(QString::fromLatin1(namen[i]));
        rahmen_[i]->setGeometry(rectTwips(kRand, oben, kSpalte, hoehen[i]));
        rahmen_[i]->setMouseTracking(true);
        // The filter swallows moves over a frame, which would otherwise travel on to the window
        // and reset the colours.
        rahmen_[i]->installEventFilter(this);
        oben += hoehen[i] + kRand;
    }

    // Creates one button with everything the handlers need later: "gruppe" decides which buttons
    // lose their highlight together, "key" names the text section, and "normal" is the colour to
    // return to. The position is relative to the frame.
    auto knopf = [this](QGroupBox* rahmen, const QString& name, int gruppe, const QString& key, double x, double y,
                        double b, double h, unsigned farbe) {
        auto* k = new QPushButton(rahmen);
        k->setObjectName(name);
        k->setGeometry(rectTwips(x, y, b, h));
        k->setProperty("gruppe", gruppe);
        k->setProperty("key", key);
        k->setProperty("normal", farbe);
        k->setMouseTracking(true);
        k->installEventFilter(this);
        k->setIconSize(QSize(px(b) - 8, px(h) - 8));
        faerben(k, farbe);
        connect(k, &QPushButton::clicked, this, [this, k] { Knopf_Click(k); });
        return k;
    };

    // Six buttons to a row: index 7 lands in column 1 of row 1. The text keys count from 1, the
    // object names from 0.
    for (int i = 0; i < kZeichen; ++i) {
        QPushButton* k =
            knopf(rahmen_[0], QStringLiteral("Command1_%1").arg(i), 0, QStringLiteral("Zeichen %1").arg(i + 1),
                  kRand + (i % 6) * kKnopfB, kKopf + (i / 6) * kKnopfH, kKnopfB, kKnopfH, kHellblau);
        k->setIcon(bild([i](platform::Surface& s) {
            s.FontName(QStringLiteral("Wingdings"));
            s.FontSize(16);
            s.CurrentX(90);
            s.CurrentY(0);
            // The signs are consecutive characters of the Wingdings font, starting at code 94.
            s.Print(QString(QChar(static_cast<char16_t>(94 + i))));
        }));
        command1_[i] = k;
    }
    for (int j = 0; j < kPlaneten; ++j) {
        // Planets stand five to a row, while signs and houses stand six to a row.
        const int reihe = j / 5, spalte = j % 5;
        QPushButton* k = knopf(rahmen_[1], QStringLiteral("Command1_%1").arg(kZeichen + j), 0,
                               QStringLiteral("Planet %1").arg(j + 1), kRand + spalte * kKnopfB,
                               kKopf + reihe * kKnopfH, kKnopfB, kKnopfH, kHellblau);
        // The picture follows the point id but the text key follows the button order: index 10
        // draws point 12 and asks for "Planet 11".
        const std::int16_t id = kPunkte[j];
        k->setIcon(bild([id](platform::Surface& s) {
            s.CurrentX(60);
            s.CurrentY(30);
            COMMON::Draw_Symbol(s, id, 0.0f, 20);
        }));
        // Planets share the array and group 0 with the signs and follow directly after them.
        command1_[kZeichen + j] = k;
    }
    const char* haeuser[kHaeuser] = {"AC", "2", "3", "IC", "5", "6", "DC", "8", "9", "MC", "11", "12"};
    for (int i = 0; i < kHaeuser; ++i) {
        haus_[i] = knopf(rahmen_[2], QStringLiteral("Com_Haus_%1").arg(i), 1, QStringLiteral("Haus %1").arg(i + 1),
                         kRand + (i % 6) * kKnopfB, kKopf + (i / 6) * kKleinH, kKnopfB, kKleinH, kRosa);
        haus_[i]->setText(QString::fromLatin1(haeuser[i]));
    }
    // Divides the inner frame width evenly among the aspects; twelve of them get 4410 / 12 = 367.5
    // twips each.
    const double schmal = (kSpalte - 2 * kRand) / kAspekte;
    const char* buchstaben[3] = {"Q", "BQ", "N"};
    for (int i = 0; i < kAspekte; ++i) {
        QPushButton* k =
            knopf(rahmen_[3], QStringLiteral("Com_Aspekt_%1").arg(i), 2, QStringLiteral("Aspekt %1").arg(i + 1),
                  kRand + i * schmal, kKopf, schmal, kKleinH, kRosa);
        // A negative angle marks a button with letters. These are the indexes 8 to 10, so index 8
        // takes "Q" and index 10 "N". Angle 0 is a real aspect and gets a drawn symbol.
        if (kWinkel[i] < 0) {
            k->setText(QString::fromLatin1(buchstaben[i - 8]));
        } else {
            // Replaces the icon size set by knopf, which leaves a wider margin than these narrow
            // buttons can spare.
            k->setIconSize(QSize(px(schmal) - 4, px(kKleinH) - 6));
            const std::int16_t winkel = kWinkel[i];
            k->setIcon(bild([winkel](platform::Surface& s) {
                s.CurrentX(0);
                s.CurrentY(0);
                COMMON::Draw_Aspektsymbol(s, winkel, 0.0f, 20);
            }));
        }
        aspekt_[i] = k;
    }

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("TextBox"));
    text_->setReadOnly(true);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f;
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    f.setPointSizeF(9.75);
    text_->setFont(f);
    text_->setGeometry(rectTwips(kTextLinks, kRand, kTextBreite, kTextHoehe));
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("Com_OK"));
    ok_->setGeometry(rectTwips(kTextLinks + kTextBreite - 1215, kRand + kTextHoehe + 60, 1215, 375));
    connect(ok_, &QPushButton::clicked, this, [] { Unload(); });

    if (area_) {
        frame_ = area_->addSubWindow(this);
        // Delete-on-close goes to the outermost widget: the subwindow deletes the content along
        // with itself.
        frame_->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        setAttribute(Qt::WA_DeleteOnClose);
    }
}

fText_allgemein::~fText_allgemein() {
    // A newer window may already be registered when this one is finally deleted, so only its own
    // entry is cleared.
    if (g_instance == this) g_instance = nullptr;
}

void fText_allgemein::Form_Load() {
    const QRect aspekte = rahmen_[3]->geometry();
    // The aspect frame is the lowest one, so its lower edge plus a margin gives the height: 65 +
    // 399 + 24 = 488 pixels.
    const QSize innen(px(kTextBreite + kTextLinks + 3 * kRand), aspekte.height() + aspekte.y() + px(3 * kRand));
    if (frame_) {
        // Outer size minus contents area is the thickness of the title bar and borders. Adding it
        // gives the content exactly the size calculated above.
        frame_->resize(frame_->size() - frame_->contentsRect().size() + innen);
        frame_->show();
        MVMOD2::Center_Form(frame_);
    } else {
        resize(innen);
        show();
        MVMOD2::Center_Form(this);
    }
    Init_Language();
}

void fText_allgemein::Init_Language() {
    // Language value 2 selects English; every other value gives German.
    const bool en = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
    setWindowTitle(en ? QStringLiteral("The horoscope elements") : QStringLiteral("Die Horoskopelemente"));
    const char* de[4] = {"Die Tierkreiszeichen", "Die Planeten", "Die Häuser", "Die Aspekte"};
    const char* eng[4] = {"The zodiac signs", "The planets", "The houses", "The aspects"};
    for (int i = 0; i < 4; ++i) rahmen_[i]->setTitle(QString::fromUtf8(en ? eng[i] : de[i]));
    // The invitation stands until the first description replaces it.
    if (!geklickt_)
        text_->setPlainText(en ? QStringLiteral("Click on the astrologicals symbols on this form to geht a short "
                                                "description")
                               : QStringLiteral("Klicken Sie auf die nebenstehenden Symbole um eine Beschreibung "
                                                "zu erhalten"));
}

QString fText_allgemein::Key(const QPushButton* knopf) { return knopf->property("key").toString(); }

void fText_allgemein::Knopf_Click(QPushButton* knopf) {
    // The reader is created at the first click and then kept for the life of the window.
    if (!leser_) leser_ = std::make_unique<clTextFile>();
    // From now on Init_Language leaves the text box alone, so a change of language does not wipe
    // the description.
    geklickt_ = true;
    QString text = leser_->GetSection(Key(knopf), 0);
    // The text comes with CR LF, while the box is given plain line feeds.
    text_->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void fText_allgemein::faerben(QPushButton* knopf, unsigned farbe) {
    // Hover events come in quick succession, and setting a style sheet makes Qt restyle the
    // button, so an unchanged colour is skipped.
    if (knopf->property("farbe").isValid() && knopf->property("farbe").toUInt() == farbe) return;
    knopf->setProperty("farbe", farbe);
    // The constants hold blue in the high byte and red in the low one: 0x00FFFF is full green and
    // red, hence yellow.
    const QColor c = platform::toQColor(static_cast<platform::RgbColor>(farbe));
    knopf->setStyleSheet(QStringLiteral("background-color: %1").arg(c.name()));
}

// Highlights one button, or none when given nullptr.
void fText_allgemein::hervorheben(QPushButton* knopf) {
    const int gruppe = knopf ? knopf->property("gruppe").toInt() : -1;
    auto alle = [&](QPushButton* k) {
        const int g = k->property("gruppe").toInt();
        if (k == knopf)
            faerben(k, kGelb);
        else if (knopf == nullptr || g == gruppe)
            faerben(k, k->property("normal").toUInt());
    };
    for (QPushButton* k : command1_) alle(k);
    for (QPushButton* k : haus_) alle(k);
    for (QPushButton* k : aspekt_) alle(k);
}

bool fText_allgemein::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::Enter)
        return QWidget::eventFilter(watched, event);
    // Frames pass through this filter too but carry no "gruppe" property, so moving over one
    // leaves the colours as they are.
    if (auto* k = qobject_cast<QPushButton*>(watched); k && k->property("gruppe").isValid()) hervorheben(k);
    // A move over a button or a frame stays there: only the window's free area resets the colours.
    return event->type() == QEvent::MouseMove;
}

void fText_allgemein::mouseMoveEvent(QMouseEvent* event) {
    // Reached only for moves that no button or frame has consumed.
    hervorheben(nullptr);
    QWidget::mouseMoveEvent(event);
}

void fText_allgemein::closeEvent(QCloseEvent* event) {
    // Deletion is deferred, so the entry is cleared here already; a Load right after closing then
    // builds a new window and does not return the dying one.
    if (g_instance == this) g_instance = nullptr;
    QWidget::closeEvent(event);
}

}  // namespace morvalen::texts
