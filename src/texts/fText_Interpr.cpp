/*
 * Runs the one text panel that lies below the chart. Load builds it, and Form_Load then measures
 * and shrinks the chart window, restores the stored font and sets a hook on the data panel,
 * through which key lists reach NewText. NewText cuts a list into keys, reads their sections
 * through a cached reader and splits the result between the wide and the narrow box. Closing and
 * destroying both lead to Form_Unload, which takes the hook away and gives the chart its height
 * back. Geometry is calculated in twips and becomes pixels only when it is set.
 */
#include "texts/fText_Interpr.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <cmath>

#include "config/clCParameter.h"
#include "dbcore/Db.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/widgets/Schriftdialog.h"
#include "texts/FormText.h"
#include "texts/Horoskop_Daten.h"
#include "texts/clTextFile.h"
#include "texts/fAssistent.h"
#include "wheel/Grafik.h"

namespace morvalen::texts {

bool fText_Interpr_offen = false;

namespace {

constexpr double kTwipsPerPixel = 15.0;
constexpr double kMainBreite = 5055, kShortLinks = 5160, kShortBreite = 3015, kTextHoehe = 2175;
constexpr double kKnopf = 255;

fText_Interpr* g_instance = nullptr;

// Rounds to the nearest pixel at 15 twips each, so 5055 twips give 337.
int px(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
// Width and height are at least one pixel, even when the calculated size is zero or negative.
QRect rectTwips(double left, double top, double width, double height) {
    return {px(left), px(top), std::max(1, px(width)), std::max(1, px(height))};
}

// The widget whose height the panel changes: the chart's subwindow if it has one, else the chart
// itself. Callers must expect nullptr when no chart is open.
QWidget* grafikRahmen() {
    wheel::Grafik* g = wheel::Grafik::instance();
    if (!g) return nullptr;
    return g->Frame() ? static_cast<QWidget*>(g->Frame()) : g;
}

// The text as a text box shows it: CR LF as its line break.
QString anzeigen(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// The keys of the data panel's hot spots in sort order, one a line; empty without a panel.
QString hotspotKeys() {
    Horoskop_Daten* panel = Horoskop_Daten::instance();
    if (!panel) return QString();
    clVector liste = panel->Export_Hotspot_List();
    QString out;
    // The list keeps the position of the walk itself, and an empty key ends it. Sorting makes the
    // result independent of the order of insertion, so leser() can compare two states as plain
    // strings.
    for (QString k = liste.GetKeySorted_First(); !k.isEmpty(); k = liste.GetKeySorted_Next())
        out += k + QLatin1Char('\n');
    return out;
}

QPlainTextEdit* textbox(QWidget* parent, const char* name) {
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setReadOnly(true);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f;
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    f.setPointSizeF(9.75);
    t->setFont(f);
    t->setToolTip(QStringLiteral("Doppelklick für Schriftart"));
    return t;
}

}  // namespace

fText_Interpr* fText_Interpr::instance() { return g_instance; }

std::function<std::optional<QFont>(const QFont&, QWidget*)>& fText_Interpr::Schriftdialog() {
    static std::function<std::optional<QFont>(const QFont&, QWidget*)> dialog = [](const QFont& start,
                                                                                   QWidget* parent) {
        return platform::Schrift_waehlen(start, true, Config_Parameter.PSingle(Par_Sprache) == 2.0f, parent);
    };
    return dialog;
}

fText_Interpr* fText_Interpr::Load(QMdiArea* area) {
    if (g_instance) {
        if (g_instance->frame_) g_instance->frame_->raise();
        return g_instance;
    }
    auto* panel = new fText_Interpr(area);
    panel->Form_Load();
    return panel;
}

void fText_Interpr::Unload() {
    if (!g_instance) return;
    // Closing the subwindow also closes the panel inside it, so closeEvent runs on both paths.
    if (g_instance->frame_)
        g_instance->frame_->close();
    else
        g_instance->close();
}

fText_Interpr::fText_Interpr(QMdiArea* area) : area_(area) {
    g_instance = this;
    setObjectName(QStringLiteral("fText_Interpr"));
    setWindowTitle(QStringLiteral("Interpretationshilfe"));
    main_ = textbox(this, "TextMain");
    main_->setGeometry(rectTwips(0, 0, kMainBreite, kTextHoehe));
    short_ = textbox(this, "TextShort");
    short_->setGeometry(rectTwips(kShortLinks, 0, kShortBreite, kTextHoehe));
    comX_ = new QPushButton(QStringLiteral("X"), this);
    comX_->setObjectName(QStringLiteral("comX"));
    comX_->setToolTip(QStringLiteral("Textfenster schliessen"));
    comSize_ = new QPushButton(QStringLiteral("G"), this);
    comSize_->setObjectName(QStringLiteral("comSize"));
    comSize_->setToolTip(QStringLiteral("Größe des Textfensters ändern"));
    // Qt defers the deletion on close, so the button can close its own window from within its
    // click signal.
    connect(comX_, &QPushButton::clicked, this, [] { Unload(); });
    connect(comSize_, &QPushButton::clicked, this, [this] { comSize_Click(); });
    // Mouse events of a scroll area arrive at its viewport, so the filter has to sit there and not
    // on the text box.
    main_->viewport()->installEventFilter(this);
    short_->viewport()->installEventFilter(this);

    if (area_) {
        // The subwindow becomes the parent of the panel and deletes it along with itself.
        // Delete-on-close therefore belongs to the outermost widget, which is the panel only when
        // there is no area.
        frame_ = area_->addSubWindow(this, Qt::FramelessWindowHint);
        frame_->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        setAttribute(Qt::WA_DeleteOnClose);
    }
}

fText_Interpr::~fText_Interpr() {
    Form_Unload();
    if (g_instance == this) g_instance = nullptr;
}

void fText_Interpr::setFrameTwips(double left, double top, double width, double height) {
    const QRect r = rectTwips(left, top, width, height);
    if (frame_)
        frame_->setGeometry(r);
    else
        setGeometry(r);
}

void fText_Interpr::Form_Load() {
    setFrameTwips(0, 0, kShortLinks + kShortBreite + kKnopf, kTextHoehe);
    const QWidget* grafik = grafikRahmen();
    // Must be measured before ResizeWindow shrinks the chart, because this height is given back on
    // unload. With neither chart nor area the value is 2175 / 0.2 = 10875 twips, whose 0.2 share
    // is the designed text height again.
    grafikHoehe_ =
        grafik ? grafik->height() * kTwipsPerPixel : (area_ ? area_->height() * kTwipsPerPixel : kTextHoehe / 0.2);
    ResizeWindow(false);

    // A font that is not stored or not installed leaves the designed one.
    const QString name = Config_Parameter.PString(Par_Bildschirm_Fontname);
    const float groesse = Config_Parameter.PSingle(Par_Bildschirm_Fontsize);
    if (!name.isEmpty() && groesse > 0 && QFontDatabase::hasFamily(name)) {
        QFont f(name);
        f.setPointSizeF(groesse);
        main_->setFont(f);
    }
    short_->setFont(main_->font());

    fText_Interpr_offen = true;
    // The hook captures no pointer and looks up the open panel at each call, so it cannot reach
    // one that is already closed.
    Horoskop_Daten::Text_Hook() = [](const QString& key) {
        if (g_instance) g_instance->NewText(key);
    };
    if (Horoskop_Daten* daten = Horoskop_Daten::instance()) daten->SSTab1()->setCurrentIndex(0);

    if (frame_) frame_->show();
    show();
    fAssistent::Anzeigen(this);
    NewText(QStringLiteral("Intro"));
}

void fText_Interpr::Form_Unload() {
    // Reached from closeEvent and again from the destructor. Without the flag, the deferred
    // destruction of a closed panel could remove the hook and the open flag of a panel loaded in
    // the meantime.
    if (entladen_) return;
    entladen_ = true;
    fText_Interpr_offen = false;
    Horoskop_Daten::Text_Hook() = nullptr;
    // Only the height goes back; the chart keeps its current width.
    if (QWidget* grafik = grafikRahmen()) grafik->resize(grafik->width(), std::max(1, px(grafikHoehe_)));
    leser_.reset();
}

void fText_Interpr::closeEvent(QCloseEvent* event) {
    Form_Unload();
    // The object lives on until its deferred deletion, so the pointer is cleared now and a Load in
    // between builds a new panel.
    if (g_instance == this) g_instance = nullptr;
    QWidget::closeEvent(event);
}

clTextFile& fText_Interpr::leser() {
    const QString keys = hotspotKeys();
    // The returned reference holds only until a later call finds other keys and replaces the
    // reader.
    if (!leser_ || keys != leserKeys_) {
        leser_ = std::make_unique<clTextFile>();
        leserKeys_ = keys;
    }
    return *leser_;
}

void fText_Interpr::NewText(const QString& pKey) {
    main_->clear();
    short_->clear();
    clTextFile& r = leser();
    const int datei = static_cast<int>(Horoskop_akt.Typ_ID());
    const QString absatz = FormText::Get_NewLine() + FormText::Get_NewLine();
    QString text, kurz;
    // For "A|B" both keys add to the same two texts, A first. Each key gives its section, then its
    // subsections, then its case sections, and each inner loop ends at the first empty text. Only
    // the section is looked up with the kind of the chart.
    for (const QString& token : pKey.split(QLatin1Char('|'))) {
        text += FormText::Remove_Tags(r.GetSection(token, datei));
        QString titel;
        for (QString t = r.GetSubSection_First(token, titel); !t.isEmpty(); t = r.GetSubSection_Next(titel))
            (titel == QLatin1String("Short") ? kurz : text) += FormText::Remove_Tags(t) + absatz;
        for (QString t = r.GetCaseSection_First(token, titel); !t.isEmpty(); t = r.GetCaseSection_Next(titel))
            text += FormText::Remove_Tags(t) + FormText::Get_NewLine();
    }
    main_->setPlainText(anzeigen(text));
    short_->setPlainText(anzeigen(kurz));
}

void fText_Interpr::ResizeWindow(bool big) {
    // Sizes derive from the height stored at load, so switching back and forth does not shrink the
    // chart further.
    const double h0 = grafikHoehe_;
    QWidget* grafik = grafikRahmen();
    const double breite = grafik ? grafik->width() * kTwipsPerPixel
                                 : (area_ ? area_->width() * kTwipsPerPixel : kShortLinks + kShortBreite + kKnopf);
    double hoehe, oben;
    if (!big) {
        // With a chart of 600 pixels h0 is 9000: the chart goes to 480 pixels, and the panel
        // starts at 7200 twips with a height of 1800, which is 120 pixels.
        hoehe = 0.2 * h0;
        if (grafik) grafik->resize(grafik->width(), std::max(1, px(0.8 * h0)));
        oben = grafik ? grafik->height() * kTwipsPerPixel : 0.8 * h0;
        // A chart window at its least size stays taller than that: the panel takes what is left
        // below it in the main window.
        if (area_) hoehe = std::max(kTwipsPerPixel, std::min(hoehe, area_->height() * kTwipsPerPixel - oben));
    } else {
        // The chart is not resized here but partly covered. At 480 pixels (7200 twips) the panel
        // becomes 5760 high and starts at 9000 - 5760 = 3240, so it still ends at the chart's old
        // lower edge.
        hoehe = 0.8 * (grafik ? grafik->height() * kTwipsPerPixel : 0.8 * h0);
        oben = h0 - hoehe;
    }
    setFrameTwips(0, oben, breite, hoehe);
    // The buttons take a strip of 255 twips at the right, the short box keeps its fixed width
    // beside it, and the main box gets the rest.
    const double xLinks = breite - kKnopf;
    comX_->setGeometry(rectTwips(xLinks, 120, kKnopf, kKnopf));
    comSize_->setGeometry(rectTwips(xLinks, 480, kKnopf, kKnopf));
    short_->setGeometry(rectTwips(breite - kKnopf - kShortBreite, 0, kShortBreite, 0.98 * hoehe));
    main_->setGeometry(rectTwips(30, 0, breite - kKnopf - kShortBreite - 100, 0.98 * hoehe));
}

void fText_Interpr::comSize_Click() {
    gross_ = !gross_;
    ResizeWindow(gross_);
}

bool fText_Interpr::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == main_->viewport() || watched == short_->viewport())) {
        Text_DblClick();
        // Consuming the event keeps the text box from selecting the word under the pointer.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void fText_Interpr::Text_DblClick() {
    const std::optional<QFont> wahl = Schriftdialog()(main_->font(), this);
    if (!wahl) return;
    // Only family and size are taken over, since only these are stored. Other choices such as bold
    // are dropped, so the font looks the same after a restart.
    QFont f(wahl->family());
    f.setPointSizeF(wahl->pointSizeF());
    main_->setFont(f);
    short_->setFont(f);
    try {
        Config_Parameter.PSingle(Par_Bildschirm_Fontsize, static_cast<float>(f.pointSizeF()));
        Config_Parameter.PString(Par_Bildschirm_Fontname, f.family());
    } catch (const db::DbError& e) {
        // The font stays for this session; the next start takes the design font.
        platform::MsgBox(e.text(), platform::vbOKOnly, QStringLiteral("Morvalen"));
    }
}

}  // namespace morvalen::texts
