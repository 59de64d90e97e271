#include "analysis/fAspektFinder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "astro/MVMOD1.h"
#include "config/DateTime.h"
#include "config/clCAspekte.h"
#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "config/clCPlaneten.h"
#include "entry/Datein_Transite.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/widgets/ComboAdapters.h"
#include "platform/widgets/Eingabesperre.h"
#include "wheel/Grafik.h"
#include "wheel/GrafikHost.h"

namespace morvalen::analysis {

namespace {

constexpr double kTwipsPerPixel = 15.0;
// While a search runs, the grid and the progress bar are drawn anew at most this often. Drawing
// the grid after every result costs about a millisecond: every point against the Sun over two
// centuries (146,000 scan dates, 61,000 results) took a minute for two seconds of computing.
constexpr qint64 kAnzeigeTakt_ms = 50;
fAspektFinder* g_instance = nullptr;

int px(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
QRect rectTwips(double left, double top, double width, double height) {
    return {px(left), px(top), std::max(1, px(width)), std::max(1, px(height))};
}

bool englisch() { return Config_Parameter.PSingle(Par_Sprache) == 2.0f; }

QString kindCode() {
    Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
    return Config_Horoskopart.Name_kurz();
}

}  // namespace

fAspektFinder* fAspektFinder::instance() { return g_instance; }

fAspektFinder* fAspektFinder::Show(QMdiArea* area) {
    fAspektFinder* w = g_instance;
    if (!w) {
        w = new fAspektFinder(area);
        w->Form_Load();
    }
    if (w->frame_) {
        w->frame_->show();
        w->frame_->raise();
        if (area) area->setActiveSubWindow(w->frame_);
    }
    w->show();
    w->raise();
    return w;
}

void fAspektFinder::Unload() {
    if (!g_instance) return;
    if (g_instance->frame_)
        g_instance->frame_->close();
    else
        g_instance->close();
}

fAspektFinder::fAspektFinder(QMdiArea* area) : area_(area) {
    g_instance = this;
    setObjectName(QStringLiteral("fAspektFinder"));
    QFont fett(QStringLiteral("MS Sans Serif"));
    fett.setPointSizeF(8.25);
    fett.setBold(true);

    frame1_ = new QGroupBox(this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setGeometry(rectTwips(240, 120, 6255, 2055));
    const double labelOrt[5][2] = {{360, 360}, {2040, 360}, {4200, 360}, {360, 1200}, {2040, 1200}};
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(frame1_);
        l->setObjectName(QStringLiteral("Label1_%1").arg(i));
        l->setFont(fett);
        l->setGeometry(rectTwips(labelOrt[i][0] - 240, labelOrt[i][1] - 120, 1575, 255));
        label_[static_cast<size_t>(i)] = l;
    }
    label_[2]->setText(QStringLiteral("Radix Planet"));
    auto combo = [&](const char* name, double left, double width) {
        auto* c = new QComboBox(frame1_);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(rectTwips(left - 240, 600 - 120, width, 315));
        return c;
    };
    planet1_ = combo("Combo_Planet1", 360, 1575);
    aspekt_ = combo("Combo_Aspekt", 2040, 2055);
    planet2_ = combo("Combo_Planet2", 4200, 1575);
    auto datum = [&](const char* name, double left) {
        auto* e = new QLineEdit(frame1_);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(rectTwips(left - 240, 1440 - 120, 1575, 285));
        e->installEventFilter(this);
        return e;
    };
    datStart_ = datum("Inp_DatStart", 360);
    datEnde_ = datum("Inp_DatEnde", 2040);
    suche_ = new QPushButton(frame1_);
    suche_->setObjectName(QStringLiteral("Com_Suche"));
    suche_->setFont(fett);
    suche_->setGeometry(rectTwips(4440 - 240, 1320 - 120, 1095, 495));

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("Grid_Aspekte"));
    grid_->setGeometry(rectTwips(240, 2400, 6255, 3975));
    grid_->setColumnCount(4);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);

    cancel_ = new QPushButton(this);
    cancel_->setObjectName(QStringLiteral("com_Cancel"));
    cancel_->setFont(fett);
    cancel_->setGeometry(rectTwips(3840, 6480, 1215, 495));
    ende_ = new QPushButton(this);
    ende_->setObjectName(QStringLiteral("Com_end"));
    ende_->setFont(fett);
    ende_->setGeometry(rectTwips(5280, 6480, 1215, 495));
    // Left of "Abbrechen", on the height of the buttons' middle; it never covers them.
    fortschritt_ = new QProgressBar(this);
    fortschritt_->setObjectName(QStringLiteral("Suchfortschritt"));
    fortschritt_->setGeometry(rectTwips(240, 6585, 3360, 285));
    fortschritt_->setRange(0, 1000);
    fortschritt_->setTextVisible(true);
    fortschritt_->setAlignment(Qt::AlignCenter);
    fortschritt_->hide();

    connect(suche_, &QPushButton::clicked, this, [this] { Com_Suche_Click(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { com_Cancel_Click(); });
    connect(ende_, &QPushButton::clicked, this, [this] {
        if (frame_)
            frame_->close();
        else
            close();
    });
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { Grid_Aspekte_Click(row); });

    if (area_) {
        frame_ = area_->addSubWindow(this);
        frame_->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        setAttribute(Qt::WA_DeleteOnClose);
    }
}

fAspektFinder::~fAspektFinder() {
    if (g_instance == this) g_instance = nullptr;
}

void fAspektFinder::Form_Load() {
    const double breite = 6255 * 1.1;
    const double hoehe = 3975 + 2055 + 3 * 495;
    resize(px(breite), px(hoehe));
    if (frame_) frame_->resize(frame_->sizeHint().expandedTo(QSize(px(breite), px(hoehe))));
    if (QWidget* w = area_ ? area_->viewport() : nullptr) {
        QWidget* f = frame_ ? static_cast<QWidget*>(frame_) : this;
        f->move(std::max(0, (w->width() - f->width()) / 2), std::max(0, (w->height() - f->height()) / 2));
    }

    art_ = kindCode();
    Init_Language();
    initAspektTable();
    cancel_->setEnabled(false);
    abbruch_ = false;
    rahmen_ = Init_Suche(Zeitraum_Richtung);

    const bool en = englisch();
    platform::ComboBoxTarget p1(planet1_), p2(planet2_), as(aspekt_);
    planet1_->clear();
    planet1_->addItem(en ? QStringLiteral(" - all -") : QStringLiteral(" - alle -"), QVariant::fromValue<qint64>(0));
    Config_Planeten.Fill_Combo(p1, false);
    planet1_->setCurrentIndex(0);
    Config_Planeten.Fill_Combo(p2, true);
    planet2_->setCurrentIndex(0);
    aspekt_->clear();
    aspekt_->addItem(en ? QStringLiteral(" - all -") : QStringLiteral(" - alle -"), QVariant::fromValue<qint64>(0));
    aspekt_->addItem(en ? QStringLiteral("- Main aspects -") : QStringLiteral("- Hauptaspekte -"),
                     QVariant::fromValue<qint64>(-1));
    aspekt_->addItem(en ? QStringLiteral("- Main aspects ext. -") : QStringLiteral("- erw. Hauptaspekte -"),
                     QVariant::fromValue<qint64>(-2));
    Config_Aspekte.Fill_Combo(as, false);
    aspekt_->setCurrentIndex(0);

    const QDate heute = QDate::currentDate();
    const QDate spaeter = heute.addDays(30);
    datStart_->setText(DateTime::FormatDatumstring(heute.year(), heute.month(), heute.day()));
    datEnde_->setText(DateTime::FormatDatumstring(spaeter.year(), spaeter.month(), spaeter.day()));

    label_[2]->setText(QStringLiteral("Radix Planet"));
    if (frame_) frame_->show();
    show();
}

void fAspektFinder::Init_Language() {
    const bool en = englisch();
    setWindowTitle(en ? QStringLiteral("Find aspects") : QStringLiteral("Aspekte finden"));
    label_[1]->setText(en ? QStringLiteral("Aspect") : QStringLiteral("Aspekt"));
    label_[3]->setText(en ? QStringLiteral("Start Date") : QStringLiteral("Start Datum"));
    label_[4]->setText(en ? QStringLiteral("End Date") : QStringLiteral("Ende Datum"));
    suche_->setText(en ? QStringLiteral("Find") : QStringLiteral("Finden"));
    cancel_->setText(en ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
    ende_->setText(en ? QStringLiteral("End") : QStringLiteral("Ende"));
    kopfDatum_ = en ? QStringLiteral("Date") : QStringLiteral("Datum");
    kopfAspekt_ = en ? QStringLiteral("Aspect") : QStringLiteral("Aspekt");
    // The title of point 1 follows the kind the window was opened on.
    const QString& art = art_;
    if (art == QLatin1String("TRA") || art == QLatin1String("TRZ"))
        label_[0]->setText(QStringLiteral("Transit Planet"));
    else if (art == QLatin1String("PRO") || art == QLatin1String("PRZ"))
        label_[0]->setText(QStringLiteral("Progression Planet"));
    else if (art == QLatin1String("DIR") || art == QLatin1String("DRZ"))
        label_[0]->setText(en ? QStringLiteral("Direction Planet") : QStringLiteral("Direktions Planet"));
    else
        label_[0]->setText(QStringLiteral("Radix Planet"));
}

void fAspektFinder::initAspektTable() {
    grid_->clearContents();
    grid_->setRowCount(2);
    const int breite = px(std::round(grid_->width() * kTwipsPerPixel / 4.25));
    for (int c = 0; c < 4; ++c) grid_->setColumnWidth(c, breite);
    const QString kopf[4] = {kopfDatum_, QStringLiteral("Planet 1"), kopfAspekt_, QStringLiteral("Planet 2")};
    for (int c = 0; c < 4; ++c) {
        auto* item = new QTableWidgetItem(kopf[c]);
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
        grid_->setItem(0, c, item);
    }
    leereZeile_ = true;
}

void fAspektFinder::Liste(const Treffer& t) {
    const QString titel = QStringLiteral("fAspektFinder.addAspekt");
    if (!Config_Planeten.Find_Zeichen(t.p1)) {
        platform::MsgBox(QStringLiteral("Planet 1 nicht gefunden ID=") + QString::number(t.p1), titel);
        return;
    }
    const QString name1 = Config_Planeten.Name();
    if (!Config_Planeten.Find_Zeichen(t.p2)) {
        platform::MsgBox(QStringLiteral("Planet 2 nicht gefunden ID=") + QString::number(t.p2), titel);
        return;
    }
    const QString name2 = Config_Planeten.Name();
    if (!Config_Aspekte.Find_ID(t.aspekt)) {
        platform::MsgBox(QStringLiteral("Aspekt nicht gefunden ID=") + QString::number(t.aspekt), titel);
        return;
    }
    const QString aspekt = Config_Aspekte.Name();
    const auto k = Lokale_Zeit(t.tag, Horoskop_akt.Zeitzone(), Horoskop_akt.Sommerzeit());
    const QString datum = DateTime::FormatDatumstring(k.Jahr, k.Monat, k.Tag);
    ergebnisse_.push_back(t);
    const int row = grid_->rowCount();
    grid_->insertRow(row);
    const QString zellen[4] = {datum, name1, aspekt, name2};
    for (int c = 0; c < 4; ++c) grid_->setItem(row, c, new QTableWidgetItem(zellen[c]));
    if (leereZeile_) {
        leereZeile_ = false;
        grid_->removeRow(1);
    }
}

void fAspektFinder::Com_Suche_Click() {
    if (laeuft_) return;
    cancel_->setEnabled(true);
    abbruch_ = false;
    initAspektTable();
    ergebnisse_.clear();

    Suchauftrag auftrag;
    auftrag.sel = Aspektauswahl(aspekt_->currentData().toLongLong(), rahmen_.aspekte);
    auftrag.punkt1 = static_cast<int>(planet1_->currentData().toLongLong());
    auftrag.punkt2 = static_cast<int>(planet2_->currentData().toLongLong());
    // The radix of a radix chart is the chart itself: a point it lacks is refused as in a chart
    // that refers to its radix, rather than searched for at every date in vain.
    const clHoroskop* radix = Radix_von(Horoskop_akt, rahmen_);
    auftrag.L2fix = Radixpunkt(radix, auftrag.punkt2);

    QString start = datStart_->text(), ende = datEnde_->text();
    int j1, m1, t1, j2, m2, t2;
    if (!DateTime::Check_Datumstring(start, j1, m1, t1) || !DateTime::Check_Datumstring(ende, j2, m2, t2)) {
        cancel_->setEnabled(false);
        return;
    }
    // A chart without a radix, or a point the radix does not have, forms no aspects: said rather
    // than searched for.
    const int fehlt = radix ? Fehlender_Punkt(rahmen_, auftrag) : 0;
    if (!radix || fehlt) {
        cancel_->setEnabled(false);
        const bool en = englisch();
        QString text;
        if (!radix) {
            text = en ? QStringLiteral("This chart has no radix: there are no aspects to find.")
                      : QStringLiteral("Dieses Horoskop hat kein Radix: es gibt keine Aspekte zu finden.");
        } else {
            const QString name = Config_Planeten.Find_Zeichen(fehlt) ? Config_Planeten.Name() : QString::number(fehlt);
            text = (en ? QStringLiteral("The radix does not have the point %1: there are no aspects to find.")
                       : QStringLiteral("Das Radix hat den Punkt %1 nicht: es gibt keine Aspekte zu finden."))
                       .arg(name);
        }
        platform::MsgBox(text, platform::vbExclamation,
                         en ? QStringLiteral("Find aspects") : QStringLiteral("Aspekte finden"));
        return;
    }
    auftrag.start = MVMOD1::MJD(t1, m1, j1, 0) + 0.5;
    auftrag.ende = MVMOD1::MJD(t2, m2, j2, 0) + 0.5;

    laeuft_ = true;
    {
        // However the search ends (a failure thrown through it too), the window is idle again: not
        // searching (its "Finden" not dead for good), "Abbrechen" off, the grid drawn, no bar.
        const auto zuruecksetzen = qScopeGuard([this] {
            laeuft_ = false;
            abbruch_ = false;
            suche_->setEnabled(true);
            cancel_->setEnabled(false);
            grid_->doItemsLayout();
            grid_->setUpdatesEnabled(true);
            fortschritt_->hide();
        });
        // Input reaches this window alone while it searches ("Abbrechen", its close box), and
        // "Finden" waits for the search to end: a chart picked meanwhile would date the results
        // still to come by another zone.
        const platform::Eingabesperre sperre({frame_ ? static_cast<QWidget*>(frame_) : this});
        suche_->setEnabled(false);
        if (auftrag.start <= auftrag.ende) {
            Zeige_Fortschritt(auftrag.start, auftrag.start, auftrag.ende);
            fortschritt_->show();
        }
        // Events run at every scan date, so that "Abbrechen" is seen at once; the grid and the bar
        // are drawn at the pace of kAnzeigeTakt_ms.
        QElapsedTimer takt;
        takt.start();
        grid_->setUpdatesEnabled(false);
        Suchmeldungen m;
        m.gefunden = [this](const Treffer& t) { Liste(t); };
        m.weiter = [this, &takt, &auftrag](double d) {
            const bool zeigen = takt.elapsed() >= kAnzeigeTakt_ms;
            if (zeigen) {
                Zeige_Fortschritt(d, auftrag.start, auftrag.ende);
                // The rows listed since the last showing are laid out before the grid is drawn:
                // laid out by the grid's own timer after the drawing, they drew it again at once.
                grid_->doItemsLayout();
                grid_->setUpdatesEnabled(true);
            }
            QApplication::processEvents();
            if (zeigen) {
                grid_->setUpdatesEnabled(false);
                takt.restart();
                emit Gezeigt();
            }
            return !abbruch_;
        };
        Suche(rahmen_, auftrag, m);
    }
    // A close asked for while the search ran takes effect now.
    if (schliessen_) QTimer::singleShot(0, this, [] { Unload(); });
}

void fAspektFinder::Zeige_Fortschritt(double d, double start, double ende) {
    // The scan starts a step before the first day and ends a step after the last: the date shown
    // is one of the searched days, the share that of the days from 0:00 UT of the first to the end
    // of the last. An empty range is not scanned.
    if (start > ende) return;
    const double tag = std::clamp(d, start, ende);
    int t = 0, m = 0, j = 0;
    double stunde = 0;
    MVMOD1::CALDAT(tag - 0.5, t, m, j, stunde);
    fortschritt_->setFormat(DateTime::FormatDatumstring(j, m, t));
    const double anteil = std::clamp((d - start) / (ende + 1 - start), 0.0, 1.0);
    fortschritt_->setValue(static_cast<int>(std::lround(anteil * fortschritt_->maximum())));
}

void fAspektFinder::Grid_Aspekte_Click(int row) {
    if (row < 1 || row > static_cast<int>(ergebnisse_.size()) || leereZeile_) return;
    const Treffer& t = ergebnisse_[static_cast<size_t>(row - 1)];
    clHoroskop& h = Horoskop_akt;
    const auto k = Lokale_Zeit(t.tag, h.Zeitzone(), h.Sommerzeit());
    // The chart of that moment is shown as a temporary chart: under the stored chart's id the
    // next "Neu Rechnen" or any later store would write the moved data over the stored chart.
    if (h.id() > 0) {
        h.id(0);
        h.Ordner_ID(9999);
    }
    h.Jahr(k.Jahr);
    h.Monat(k.Monat);
    h.Tag(k.Tag);
    h.zeit(QTime(k.Stunde, k.Minute, k.Sekunde));
    h.Rechne_Horoskop(false);
    if (auto& anzeigen = wheel::grafikHost().Daten_Anzeigen) anzeigen();
    if (wheel::Grafik* g = wheel::Grafik::instance()) g->Draw_Chart();
}

bool fAspektFinder::eventFilter(QObject* watched, QEvent* event) {
    auto* feld = qobject_cast<QLineEdit*>(watched);
    if (feld && (feld == datStart_ || feld == datEnde_)) {
        if (event->type() == QEvent::FocusIn) {
            textBeimEintritt_ = feld->text();
        } else if (event->type() == QEvent::FocusOut && feld->text() != textBeimEintritt_) {
            QString text = feld->text();
            int j, m, t;
            if (!DateTime::Check_Datumstring(text, j, m, t)) {
                QTimer::singleShot(0, feld, [feld] {
                    feld->setFocus();
                    feld->selectAll();
                });
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void fAspektFinder::closeEvent(QCloseEvent* event) {
    // The search runs inside a click handler of this window: it ends first, then the window goes.
    if (laeuft_) {
        abbruch_ = true;
        schliessen_ = true;
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace morvalen::analysis
