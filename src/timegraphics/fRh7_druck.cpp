#include "timegraphics/fRh7_druck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "config/clCParameter.h"
#include "entry/Dialogbau.h"
#include "platform/widgets/CenterForm.h"
#include "timegraphics/fRh7.h"

namespace morvalen::timegraphics {

using entry::Benannt;

namespace {

fRh7_druck* g_instance = nullptr;

// The start list runs to 150, or further when the rhythm window shows a later period.
constexpr int kBis = 150;

}  // namespace

fRh7_druck* fRh7_druck::instance() { return g_instance; }

fRh7_druck* fRh7_druck::Show(QMdiArea* area) {
    if (g_instance) {
        if (g_instance->frame_) {
            g_instance->frame_->show();
            g_instance->frame_->raise();
        }
        g_instance->show();
        return g_instance;
    }
    auto* w = new fRh7_druck(area);
    w->Form_Load();
    return w;
}

void fRh7_druck::Unload() {
    if (!g_instance) return;
    g_instance->Schliessen();
}

void fRh7_druck::Schliessen() {
    if (frame_)
        frame_->close();
    else
        close();
}

fRh7_druck::fRh7_druck(QMdiArea* area) : area_(area) {
    g_instance = this;
    setObjectName(QStringLiteral("fRh7_druck"));
    const double tpp = MVMOD2::Twips_per_Pixel(screen());
    const auto px = [tpp](double twips) { return static_cast<int>(std::lround(twips / tpp)); };
    const auto setze = [&px](QWidget* w, double l, double t, double b, double h) {
        w->setGeometry(px(l), px(t), px(b), px(h));
    };

    rahmen_ = new QGroupBox(this);
    setze(rahmen_, 360, 240, 3855, 2535);
    QFont fett = rahmen_->font();
    fett.setBold(true);
    QFont normal = fett;
    normal.setBold(false);
    rahmen_->setFont(fett);
    label1_ = Benannt<QLabel>(QStringLiteral("Label1"), rahmen_);
    setze(label1_, 240, 600, 495, 255);
    start_ = Benannt<QComboBox>(QStringLiteral("comboStart"), rahmen_);
    setze(start_, 720, 600, 975, 315);
    label2_ = Benannt<QLabel>(QStringLiteral("Label2"), rahmen_);
    setze(label2_, 1920, 600, 495, 255);
    ende_ = Benannt<QComboBox>(QStringLiteral("comboEnd"), rahmen_);
    setze(ende_, 2400, 600, 975, 315);
    sekundaer_ = Benannt<QCheckBox>(QStringLiteral("chkSekundaer"), rahmen_);
    setze(sekundaer_, 240, 1200, 3495, 255);  // the frame's width: its text needs more than designed
    rueck_ = Benannt<QRadioButton>(QStringLiteral("optRichtung_0"), rahmen_);
    setze(rueck_, 720, 1680, 1575, 375);
    direkt_ = Benannt<QRadioButton>(QStringLiteral("optRichtung_1"), rahmen_);
    setze(direkt_, 720, 2040, 1575, 375);
    for (QWidget* w : std::initializer_list<QWidget*>{start_, ende_, sekundaer_, rueck_, direkt_}) w->setFont(normal);
    druck_ = entry::Knopf(QStringLiteral("comDruck"), this);
    setze(druck_, 720, 3120, 1215, 495);
    druck_->setFont(fett);
    abbruch_ = entry::Knopf(QStringLiteral("comCancel"), this);
    setze(abbruch_, 2520, 3120, 1215, 495);
    abbruch_->setFont(fett);
    resize(px(2.5 * 360 + 3855), px(2.5 * 495 + 3120));
    // The controls are placed by hand, so the window has no size of its own to offer its frame:
    // without a minimum the frame in the main window shrinks to its title bar.
    setMinimumSize(size());

    // The end list follows the start only when the user goes to it.
    ende_->installEventFilter(this);
    connect(sekundaer_, &QCheckBox::clicked, this, [this] {
        fRh7::Option_schreiben(
            [this] { Config_Parameter.PSingle(Par_RH7_sekundaer, sekundaer_->isChecked() ? 1.0f : 0.0f); },
            QStringLiteral("Morvalen"), sekundaer_, rueck_, direkt_);
    });
    const auto richtung = [this] {
        fRh7::Option_schreiben([this] { Config_Parameter.PBoolean(Par_RH7_retrograd, rueck_->isChecked()); },
                               QStringLiteral("Morvalen"), sekundaer_, rueck_, direkt_);
    };
    connect(rueck_, &QRadioButton::clicked, this, richtung);
    connect(direkt_, &QRadioButton::clicked, this, richtung);
    connect(druck_, &QPushButton::clicked, this, [this] {
        const int von = start_->currentIndex() < 0 ? 0 : start_->currentData().toInt();
        const int bis = ende_->currentIndex() < 0 ? von : ende_->currentData().toInt();
        fRh7::Rh7_Print(this, von, bis);
        Schliessen();
    });
    connect(abbruch_, &QPushButton::clicked, this, [this] { Schliessen(); });

    if (area_) {
        frame_ = area_->addSubWindow(this);
        frame_->setAttribute(Qt::WA_DeleteOnClose);
        frame_->resize(frame_->sizeHint());
    } else {
        setAttribute(Qt::WA_DeleteOnClose);
    }
}

fRh7_druck::~fRh7_druck() {
    if (g_instance == this) g_instance = nullptr;
}

void fRh7_druck::Form_Load() {
    MVMOD2::Center_Form(frame_ ? static_cast<QWidget*>(frame_) : this);
    Init_Language();
    // The list starts at the period the rhythm window shows, which opens it when it is closed.
    fRh7* rhythmus = fRh7::instance();
    if (!rhythmus) rhythmus = fRh7::Show(area_);
    const int gewaehlt = rhythmus ? rhythmus->Start() : 0;
    const int bis = std::max(kBis, gewaehlt);
    for (int alter = 0; alter <= bis; alter += 7) start_->addItem(QString::number(alter), alter);
    start_->setCurrentIndex(std::max(0, start_->findData(gewaehlt)));
    sekundaer_->setChecked(std::lround(Config_Parameter.PSingle(Par_RH7_sekundaer)) == 1);
    (Config_Parameter.PBoolean(Par_RH7_retrograd) ? rueck_ : direkt_)->setChecked(true);
    if (frame_) {
        frame_->show();
        frame_->raise();
    }
    show();
    // Going to the end list fills it (the event filter), also where focus events do not come.
    ende_->setFocus();
    Ende_fuellen();
    start_->setFocus();
}

bool fRh7_druck::eventFilter(QObject* watched, QEvent* event) {
    // Closing the drop-down list gives the focus back to the list as well; refilling it then
    // would throw away the end age just chosen. So the list follows only a changed start.
    if (watched == ende_ && event->type() == QEvent::FocusIn) {
        const int von = start_->currentIndex() < 0 ? 0 : start_->currentData().toInt();
        if (von != endeFuer_) Ende_fuellen();
    }
    return QWidget::eventFilter(watched, event);
}

void fRh7_druck::Ende_fuellen() {
    const int von = start_->currentIndex() < 0 ? 0 : start_->currentData().toInt();
    endeFuer_ = von;
    const QSignalBlocker b(ende_);
    ende_->clear();
    for (int k = 1; k <= 10; ++k) ende_->addItem(QString::number(von + 7 * k), von + 7 * k);
    ende_->setCurrentIndex(0);
}

void fRh7_druck::Init_Language() {
    const bool en = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
    const auto t = [en](const char* de, const char* eng) { return QString::fromUtf8(en ? eng : de); };
    setWindowTitle(t("7er Rhythmus drucken", "Print 7year Cycle"));
    rahmen_->setTitle(t("Auslösungen für Alter", "Activations for age"));
    label1_->setText(t("von", "from"));
    label2_->setText(t("bis", "to"));
    fRh7::Richtung_Texte(rueck_, direkt_);
    sekundaer_->setText(t("sekundäre Auslösungen drucken", "print secondary activations"));
    abbruch_->setText(t("Abbruch", "Cancel"));
    druck_->setText(t("Drucken", "Print"));
}

}  // namespace morvalen::timegraphics
