/*
 * Steps the moment of the shared chart Horoskop_akt and brings the display up to date. Step reads
 * the moment into a plain Moment, Schritt works out the new one, Setze_Moment writes it back and
 * Neu_Zeichnen recomputes before it redraws. The window puts buttons on this path and keeps the
 * moment found at its construction, so that original can return to it. g_fenster holds the open
 * window: the constructor sets it, and closing or destroying the window clears it.
 */
#include "entry/Korrektur.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "config/clCHoroskopart.h"
#include "entry/Dialogbau.h"
#include "entry/EntryHooks.h"
#include "horoscope/DerivedCharts.h"
#include "horoscope/clHoroskop.h"
#include "texts/Horoskop_Daten.h"
#include "wheel/Grafik.h"

using namespace morvalen::entry;

namespace Korrektur {

namespace {

// Does not own the window; WA_DeleteOnClose and the Qt parent see to its lifetime.
Fenster* g_fenster = nullptr;

struct Eintrag {
    const char* de;
    const char* en;
};
// The order must follow Schrittweite: FillStepCombo reads the texts by those values and stores the
// same values as item data, which Schritt switches on.
const Eintrag kSchritte[] = {{"Jahr", "year"},          {"Monat", "month"},
                             {"Woche", "week"},         {"Tag", "day"},
                             {"Stunde", "hour"},        {"10 Minuten", "10 minutes"},
                             {"1 Minute", "1 minute"},  {"10 Sekunden", "10 seconds"},
                             {"1 Sekunde", "1 second"}, {"Fruchtbarkeitszyklus", "Fertility Cycle"}};

// One carry of a clock part into the next larger one.
void uebertrag(int& teil, int& naechster, int umfang) {
    // A single carry corrects a part that is off by up to one umfang: with 60, second 65 becomes 5
    // and adds a minute, second -5 becomes 55 and takes one away.
    if (teil < 0) {
        teil += umfang;
        --naechster;
    } else if (teil >= umfang) {
        teil -= umfang;
        ++naechster;
    }
}

}  // namespace

Moment Schritt(Moment m, int position, int Direction) {
    // Zero counts as forwards, so r is never 0 and the day loop below has a way to go.
    const int r = Direction < 0 ? -1 : 1;
    switch (position) {
        case Jahr:
            m.Jahr += r;
            break;
        case Monat:
            // The day is kept even if the new month is shorter; the loop at the end repairs it.
            // From 31 January forwards comes 31 February, then 1 March; from 31 March backwards
            // comes 28 or 29 February.
            m.Monat += r;
            if (m.Monat > 12) {
                m.Monat = 1;
                ++m.Jahr;
            } else if (m.Monat < 1) {
                m.Monat = 12;
                --m.Jahr;
            }
            break;
        case Woche: {
            // QDate counts the seven days across month and year ends. From a date that does not
            // exist it yields an invalid one, and m then keeps its date.
            const QDate d = QDate(m.Jahr, m.Monat, m.Tag).addDays(7 * r);
            if (d.isValid()) {
                m.Jahr = d.year();
                m.Monat = d.month();
                m.Tag = d.day();
            }
            break;
        }
        case Tag:
            m.Tag += r;
            break;
        case Stunde:
            m.Stunde += r;
            break;
        case Minuten10:
            m.Minute += 10 * r;
            break;
        case Minute1:
            m.Minute += r;
            break;
        case Sekunden10:
            m.Sekunde += 10 * r;
            break;
        case Sekunde1:
            m.Sekunde += r;
            break;
        case Fruchtbarkeitszyklus:
            // The direction goes in as 1 or 0 here, not as +1 or -1.
            Service::Rechne_Mondphasen_Wiederkehr(r > 0 ? 1 : 0, m.Jahr, m.Monat, m.Tag, m.Stunde, m.Minute, m.Sekunde);
            break;
        default:
            break;
    }
    // Smallest part first, so that a carry can run on: 23:59:55 plus 10 seconds gives second 65,
    // then minute 60, then hour 24, and ends as 00:00:05 with the day raised by one. The day may
    // now be 0 or 32, which the loop below settles.
    uebertrag(m.Sekunde, m.Minute, 60);
    uebertrag(m.Minute, m.Stunde, 60);
    uebertrag(m.Stunde, m.Tag, 24);
    // A day that does not exist moves on in the step's direction to the nearest one that does.
    // The bound keeps a year outside the calendar from looping for ever.
    for (int i = 0; i < 64 && !QDate::isValid(m.Jahr, m.Monat, m.Tag); ++i) {
        m.Tag += r;
        if (m.Tag < 1) {
            // From 1 March backwards the step gives day 0; this pass makes it -1 and then 31
            // February, and further passes reach 28 or 29 February.
            m.Tag += 32;
            if (--m.Monat < 1) {
                m.Monat = 12;
                --m.Jahr;
            }
        } else if (m.Tag > 31) {
            // From 30 April forwards the step gives day 31; this pass makes it 32 and then day 0
            // of May, and the next pass reaches 1 May.
            m.Tag -= 32;
            if (++m.Monat > 12) {
                m.Monat = 1;
                ++m.Jahr;
            }
        }
    }
    return m;
}

void FillStepCombo(QComboBox* Combo_Step) {
    const bool en = Englisch();
    const auto text = [en](const Eintrag& e) { return QString::fromUtf8(en ? e.en : e.de); };
    if (Config_Horoskopart.Name_kurz() == QStringLiteral("SOL")) {
        Combo_Step->addItem(text(kSchritte[Jahr]), int(Jahr));
        Combo_Step->setCurrentIndex(Combo_Step->count() - 1);
        return;
    }
    // The box may already hold entries, so Woche is selected relative to the first new one: index
    // 2 with none before it, index 5 with three.
    const int erster = Combo_Step->count();
    for (int i = 0; i <= Fruchtbarkeitszyklus; ++i) Combo_Step->addItem(text(kSchritte[i]), i);
    Combo_Step->setCurrentIndex(erster + Woche);
}

Moment Aktueller_Moment() {
    const QTime t = Horoskop_akt.zeit();
    return {Horoskop_akt.Jahr(), Horoskop_akt.Monat(), Horoskop_akt.Tag(), t.hour(), t.minute(), t.second()};
}

// Both callers, Step and Fenster::original, follow this with Neu_Zeichnen, so that the chart is
// recomputed from the new values.
void Setze_Moment(const Moment& m) {
    Horoskop_akt.Tag(m.Tag);
    Horoskop_akt.Monat(m.Monat);
    Horoskop_akt.Jahr(m.Jahr);
    Horoskop_akt.zeit(QTime(m.Stunde, m.Minute, m.Sekunde));
}

void Neu_Zeichnen() {
    // The recomputation comes first because the panel and the wheel show its results. Either of
    // them may be absent and is then skipped.
    Horoskop_akt.Rechne_Horoskop(false);
    if (auto* panel = morvalen::texts::Horoskop_Daten::instance()) panel->Horoskop_Daten_Update();
    if (auto* grafik = morvalen::wheel::Grafik::instance()) grafik->Draw_Chart();
}

void Step(QComboBox* Combo_Step, int Direction) {
    if (!Combo_Step || Combo_Step->currentIndex() < 0) return;
    Setze_Moment(Schritt(Aktueller_Moment(), Combo_Step->currentData().toInt(), Direction));
    Neu_Zeichnen();
}

Fenster* Fenster::instance() { return g_fenster; }

Fenster* Fenster::Load(QMdiArea* area) {
    if (!g_fenster) {
        // The constructor enters the window in g_fenster, so the pointer is set for the lines
        // after this block.
        auto* f = new Fenster(area);
        if (f->frame_) f->frame_->show();
        f->show();
    }
    if (g_fenster->frame_) {
        g_fenster->frame_->raise();
        if (QMdiArea* a = g_fenster->frame_->mdiArea()) a->setActiveSubWindow(g_fenster->frame_);
    } else {
        g_fenster->raise();
        g_fenster->activateWindow();
    }
    return g_fenster;
}

void Fenster::Unload() {
    if (!g_fenster) return;
    // Inside an MDI area the frame is the one deleted on close, so it has to be closed; it closes
    // the window within it.
    if (g_fenster->frame_)
        g_fenster->frame_->close();
    else
        g_fenster->close();
}

Fenster::Fenster(QMdiArea* area) {
    g_fenster = this;
    setObjectName(QStringLiteral("Korrektur"));
    back_ = Knopf(QStringLiteral("Com_back"), this);
    forward_ = Knopf(QStringLiteral("Com_forward"), this);
    combo_ = Benannt<QComboBox>(QStringLiteral("Combo_Step"), this);
    save_ = Knopf(QStringLiteral("Com_save"), this);
    original_ = Knopf(QStringLiteral("Com_original"), this);
    back_->setText(QStringLiteral("<<"));
    forward_->setText(QStringLiteral(">>"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(back_, 0, 0);
    grid->addWidget(combo_, 0, 1);
    grid->addWidget(forward_, 0, 2);
    grid->addWidget(save_, 1, 0, 1, 2);
    grid->addWidget(original_, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(back_, &QPushButton::clicked, this, [this] { schritt(-1); });
    connect(forward_, &QPushButton::clicked, this, [this] { schritt(1); });
    connect(save_, &QPushButton::clicked, this, [] { Horoskop_akt.Write_Horoskop(); });
    connect(original_, &QPushButton::clicked, this, [this] { original(); });

    Set_HelpContextID(this, 21200);
    Init_Language();
    FillStepCombo(combo_);
    // Taken before a step from this window can change the chart; original writes this value back.
    start_ = Aktueller_Moment();
    // There is nothing to store or take back until schritt has run, which turns both buttons on;
    // original turns them off again.
    save_->setEnabled(false);
    original_->setEnabled(false);

    if (area) {
        frame_ = area->addSubWindow(this, Qt::SubWindow | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        // The frame is now the parent of this window and deletes it along with itself, so the
        // attribute goes on the frame. A window without an area needs it on itself.
        frame_->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        setAttribute(Qt::WA_DeleteOnClose);
    }
}

Fenster::~Fenster() {
    if (g_fenster == this) g_fenster = nullptr;
}

void Fenster::closeEvent(QCloseEvent* e) {
    // Deletion on close comes later, through the event loop. Clearing the pointer here lets Load
    // build a new window meanwhile, and the test against this keeps the old one's destructor from
    // clearing the entry of the new one.
    if (g_fenster == this) g_fenster = nullptr;
    QWidget::closeEvent(e);
}

void Fenster::Init_Language() {
    const bool en = Englisch();
    setWindowTitle(en ? QStringLiteral("Time adjustment") : QStringLiteral("Korrektur"));
    save_->setText(en ? QStringLiteral("save") : QStringLiteral("speichern"));
    original_->setText(en ? QStringLiteral("original") : QStringLiteral("Original"));
}

void Fenster::schritt(int richtung) {
    save_->setEnabled(true);
    original_->setEnabled(true);
    Step(combo_, richtung);
}

void Fenster::original() {
    Setze_Moment(start_);
    save_->setEnabled(false);
    original_->setEnabled(false);
    Neu_Zeichnen();
}

}  // namespace Korrektur
