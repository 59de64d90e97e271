#include "shell/fDetails.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSlider>
#include <cmath>

#include "config/clCParameter.h"
#include "horoscope/clHoroskop.h"

namespace morvalen::shell {

namespace {

constexpr double kTwipsProPixel = 15.0;
constexpr int kLeft = 60, kTop = 345;
constexpr int kLabelLeft = 120, kLabelBreite = 1095, kLabelHoehe = 255;
constexpr int kSliderLeft = 960, kSliderBreite = 2415, kSliderHoehe = 495;
constexpr int kZeilen[3] = {240, 720, 1200};

int px(double twips) { return static_cast<int>(std::lround(twips / kTwipsProPixel)); }

fDetails* g_instance = nullptr;

}  // namespace

fDetails* fDetails::instance() { return g_instance; }

fDetails* fDetails::Show(QMdiArea* area) {
    if (g_instance) {
        g_instance->nachVorn();
        return g_instance;
    }
    auto* w = new fDetails(area);
    w->Form_Load();
    return w;
}

void fDetails::Unload() {
    if (!g_instance) return;
    if (g_instance->frame_)
        g_instance->frame_->close();
    else
        g_instance->close();
}

fDetails::fDetails(QMdiArea* area) {
    g_instance = this;
    setObjectName(QStringLiteral("fDetails"));
    QFont fett = font();
    fett.setBold(true);
    for (int i = 0; i < 3; ++i) {
        QLabel* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Label1_%1").arg(i));
        l->setFont(fett);
        l->setGeometry(px(kLabelLeft), px(kZeilen[i]), px(kLabelBreite), px(kLabelHoehe));
        label_[static_cast<size_t>(i)] = l;
        QSlider* s = new QSlider(Qt::Horizontal, this);
        s->setObjectName(QStringLiteral("Slider_%1").arg(i));
        s->setRange(0, 10);
        s->setValue(0);
        s->setTickPosition(QSlider::TicksBelow);
        s->setTickInterval(1);
        s->setPageStep(1);
        s->setGeometry(px(kSliderLeft), px(kZeilen[i]), px(kSliderBreite), px(kSliderHoehe));
        slider_[static_cast<size_t>(i)] = s;
        connect(s, &QSlider::valueChanged, this, [this, i] { Slider_Change(i); });
    }
    // The view opens with the texts of its design; the language switch sets them while it is open.
    setWindowTitle(QStringLiteral("Horoskop Details"));
    label_[0]->setText(QStringLiteral("Allgemein"));
    label_[1]->setText(QStringLiteral("Aspekte"));
    label_[2]->setText(QStringLiteral("Orbis"));

    if (area) {
        frame_ = area->addSubWindow(this);
        frame_->setAttribute(Qt::WA_DeleteOnClose);
        frame_->setWindowTitle(windowTitle());
    } else {
        setAttribute(Qt::WA_DeleteOnClose);
    }
}

fDetails::~fDetails() {
    if (g_instance == this) g_instance = nullptr;
}

void fDetails::Form_Load() {
    // Each slider moves from 0 to the middle of its range; while the view loads that sets its
    // level to the normal state. Only the aspect level draws then, so it comes last: the one
    // drawing already shows the orb factor and the houses of the normal state.
    for (int i : {0, 2, 1}) {
        QSlider* s = slider_[static_cast<size_t>(i)];
        s->setValue(static_cast<int>(std::lround((s->maximum() - s->minimum()) / 2.0)));
    }
    geladen_ = true;
    const int breite = px(kSliderBreite + kLabelBreite);
    const int hoehe = px(kSliderHoehe * 4.2);
    QWidget* aussen = frame_ ? static_cast<QWidget*>(frame_) : this;
    aussen->setGeometry(px(kLeft), px(kTop), breite, hoehe);
    aussen->show();
    nachVorn();
}

void fDetails::Init_Language() {
    const bool en = Config_Parameter.PSingle(Par_Sprache) == 2.0f;
    setWindowTitle(en ? QStringLiteral("Horoscope Details") : QStringLiteral("Horoskop Details"));
    if (frame_) frame_->setWindowTitle(windowTitle());
    label_[0]->setText(en ? QStringLiteral("Common") : QStringLiteral("Allgemein"));
    label_[1]->setText(en ? QStringLiteral("Aspects") : QStringLiteral("Aspekte"));
    label_[2]->setText(en ? QStringLiteral("Orb") : QStringLiteral("Orbis"));
}

void fDetails::Slider_Change(int i) {
    const int stufe = geladen_ ? slider_[static_cast<size_t>(i)]->value() : -1;
    clHoroskop& h = Horoskop_akt;
    if (i == 0)
        h.Detail_Allgemein(stufe);
    else if (i == 1)
        h.Detail_Aspekte(stufe);
    else
        h.Detail_Orbis(stufe);
    // While the view loads it comes to the front once it has its size.
    if (geladen_) nachVorn();
}

void fDetails::nachVorn() {
    QWidget* aussen = frame_ ? static_cast<QWidget*>(frame_) : this;
    aussen->show();
    aussen->raise();
    if (frame_ && frame_->mdiArea()) frame_->mdiArea()->setActiveSubWindow(frame_);
}

}  // namespace morvalen::shell
