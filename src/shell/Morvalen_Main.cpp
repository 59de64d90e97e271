/*
 * Builds and runs the main window: menu, toolbar, MDI area and status bar, with entries and
 * buttons registered by object name. The constructor also installs the hooks through which other
 * windows reach it; MDIForm_Load then locks the data folder, opens the databases and fills the
 * history. Befehl connects a command, and one that depends on the chart is enabled only while
 * Druck_enabled permits it too. The two chart lists load their choice into the shared Horoskop_akt
 * between closing and opening the chart window. Closing waits for long work, saves the history,
 * deletes temporary charts and releases the lock.
 */
#include "shell/Morvalen_Main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "config/clCHoroskopart.h"
#include "config/clCParameter.h"
#include "database/windows/Fortschritt.h"
#include "dbcore/DBService2_Horoskop.h"
#include "dbcore/Db.h"
#include "dbcore/Notizdatei.h"
#include "entry/fOrteList.h"
#include "entry/fTools.h"
#include "horoscope/SonderpunktQuellen.h"
#include "horoscope/clHoroskop.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Services.h"
#include "platform/widgets/CenterForm.h"
#include "platform/widgets/Eingabesperre.h"
#include "platform/widgets/Gekuerzte_Liste.h"
#include "platform/widgets/ShellHooks.h"
#include "shell/Drucker.h"
#include "shell/Global.h"
#include "shell/Help.h"
#include "shell/Info.h"
#include "shell/MenueTexte.h"
#include "shell/Notizen.h"
#include "shell/QtSprache.h"
#include "shell/Startup.h"
#include "shell/Symbole.h"
#include "wheel/Grafik.h"
#include "wheel/GrafikHost.h"

namespace morvalen::shell {

namespace {

// The hooks installed in the constructor ask for this pointer at each call instead of keeping the
// window itself, so a hook that fires after the window has gone does nothing.
Morvalen_Main* s_instance = nullptr;

void trace(const QString& text) { COMMON::Write_Trace(text); }

// The language parameter is 2 for English; every other value, also the 0 of a first run, counts as
// German.
bool englisch() { return Config_Parameter.PSingle(Par_Sprache) == 2.0f; }

// The chart-dependent commands (Druck_enabled): A with any chart or time graphic, B with a radix
// or combin, C with a solar return, radix, transit, progression or direction.
const QStringList kGruppeA = {QStringLiteral("Men_Druck_Grafik"),        QStringLiteral("TB_Com_Print"),
                              QStringLiteral("Men_Extra_Aspektfinder"),  QStringLiteral("Men_Texte_Interpr"),
                              QStringLiteral("Men_Texte_Interpr_Druck"), QStringLiteral("Men_Druck_Texte_Interpr"),
                              QStringLiteral("Men_Druck_Rh7"),           QStringLiteral("TB_Com_IntrText"),
                              QStringLiteral("Men_Extra_Detail")};
// None of these names may be missing from the lists when a command depends on the chart:
// Druck_enabled walks through the lists, and Befehl asks them through inGruppe whether a command
// has to wait for a chart.
const QStringList kGruppeB = {
    QStringLiteral("TB_Com_Geo"),         QStringLiteral("TB_Com_Mond"),        QStringLiteral("TB_Com_Diagram"),
    QStringLiteral("TB_Com_RH7"),         QStringLiteral("TB_Com_Halbsumme"),   QStringLiteral("Men_Extra_Geo"),
    QStringLiteral("Men_Extra_Mond"),     QStringLiteral("Men_Extra_Frucht"),   QStringLiteral("Men_Extra_Diagram"),
    QStringLiteral("Men_Extra_Rhythmus"), QStringLiteral("Men_Extra_Horizont"), QStringLiteral("Men_Extra_Halbsummen")};
const QStringList kGruppeC = {QStringLiteral("Men_Extra_Korrektur")};

// Commands that work already; every other command waits for its window (Befehl).
const QSet<QString> kVerfuegbar = {
    QStringLiteral("Dat_Druckerein"), QStringLiteral("Men_Beenden"),         QStringLiteral("Men_Toolbar"),
    QStringLiteral("Men_Notiz"),      QStringLiteral("Men_Extra_Zeitzonen"), QStringLiteral("Men_Help_Contents"),
    QStringLiteral("Men_Hilfe_Info"), QStringLiteral("TB_Com_Notes"),        QStringLiteral("Men_Extra_OrteDB")};

// The toolbar's text button opens the panel of the "Texte" menu, which serves German only: in
// English it is disabled with that menu.
bool nurDeutsch(const QString& name) { return name == QLatin1String("TB_Com_IntrText") && englisch(); }

// A name in none of the groups does not depend on the chart, and Befehl enables it at once.
bool inGruppe(const QString& name) {
    return kGruppeA.contains(name) || kGruppeB.contains(name) || kGruppeC.contains(name);
}

// Converts a designed length in twips to whole pixels, rounded. At 15 twips per pixel 495 becomes
// 33 and 160 becomes 11 (10.67 rounded).
int px(double twips, double tpp) { return qRound(twips / tpp); }

}  // namespace

Morvalen_Main::Morvalen_Main(QWidget* parent) : QMainWindow(parent) {
    s_instance = this;
    setObjectName(QStringLiteral("Morvalen_Main"));
    setWindowTitle(QStringLiteral("Morvalen"));
    setWindowIcon(Programm_Symbol());
    // Every toolbar measure below is divided by this factor, so it has to be set before the first
    // call of px.
    tpp_ = MVMOD2::Twips_per_Pixel(screen());

    auto* zentral = new QWidget(this);
    auto* v = new QVBoxLayout(zentral);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    toolbar_ = new QWidget(zentral);
    toolbar_->setObjectName(QStringLiteral("Toolbar"));
    toolbar_->setFixedHeight(px(495, tpp_));
    mdi_ = new QMdiArea(zentral);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    // A window made smaller than the windows in it (the chart window keeps its least size) cuts
    // none of them off: the area scrolls to whatever stands beyond its edges.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    v->addWidget(toolbar_);
    v->addWidget(mdi_, 1);
    setCentralWidget(zentral);

    // The menu and the toolbar enter their controls in actions_ and buttons_ as they are built.
    // The hooks and the later calls of Befehl, Druck_enabled and Init_Language rely on both being
    // filled.
    baueMenue();
    baueToolbar();
    baueStatusbar();
    Help::Install_F1();
    resize(1024, 768);

    // The chart window and the other windows reach the main window through their hooks.
    grafikSchliessen_ = [] { wheel::Grafik::Unload(); };
    // Unlike the hooks below, this function may hold the window directly: it is a member and goes
    // with it.
    grafikOeffnen_ = [this] { wheel::Grafik::Show(mdi_); };
    auto infotext = [](const QString& text) {
        if (Morvalen_Main* m = instance()) m->Write_Infotext(text);
    };
    wheel::GrafikHost& host = wheel::grafikHost();
    host.Write_Infotext = infotext;
    host.Druck_enabled = [](bool enable) {
        if (Morvalen_Main* m = instance()) m->Druck_enabled(enable);
    };
    host.Add_History = [](const QString& text, long id) {
        if (Morvalen_Main* m = instance()) m->Add_History(text, id);
    };
    // A status text written for the chart on show (a recomputation that was not saved) says
    // nothing about the next chart: it goes with the chart window, beside the windows that close
    // with it.
    host.Begleiter_Schliessen = [andere = host.Begleiter_Schliessen] {
        if (Morvalen_Main* m = instance()) m->Write_Infotext(QString());
        // The hook that was installed before is copied into the capture before the assignment
        // replaces it, and runs after the status text is cleared. Without that copy, whatever was
        // registered earlier would no longer be called.
        if (andere) andere();
    };
    platform::ShellHooks& fenster = platform::shellHooks();
    fenster.Write_Infotext = infotext;
    fenster.Show_Help_Keyword = [](const QString& keyword) { Help::Show_Help_Keyword(keyword); };
    // Such a notice comes while a chart is computed, mostly inside an entry dialog whose closing
    // clears the status bar: it is shown once the dialog has gone.
    astro::Set_Statushinweis([infotext](const QString& text) { QTimer::singleShot(0, [=] { infotext(text); }); });
}

Morvalen_Main::~Morvalen_Main() {
    // Clears the pointer only if it still means this window, so the end of an older window does
    // not cut off a newer one.
    if (s_instance == this) s_instance = nullptr;
}

Morvalen_Main* Morvalen_Main::instance() { return s_instance; }

// ---- Layout ---------------------------------------------------------------------------------

QMenu* Morvalen_Main::menue(QWidget* parent, const QString& name) {
    // Creates a submenu and hangs it into a menu bar or another menu, whichever the parent is. The
    // menu is also owned by that parent.
    auto* m = new QMenu(parent);
    m->setObjectName(name);
    // The title's action gets the name too and goes into actions_, so a submenu title receives its
    // caption, and can be disabled, in the same way as a plain entry.
    m->menuAction()->setObjectName(name);
    actions_.insert(name, m->menuAction());
    if (auto* bar = qobject_cast<QMenuBar*>(parent))
        bar->addMenu(m);
    else if (auto* oben = qobject_cast<QMenu*>(parent))
        oben->addMenu(m);
    return m;
}

QAction* Morvalen_Main::eintrag(QMenu* menu, const QString& name) {
    QAction* a = menu->addAction(QString());
    a->setObjectName(name);
    // Starts disabled unless the command works without registration; Befehl enables the others
    // when their command arrives. The caption is empty here and is set at the end of baueMenue.
    a->setEnabled(kVerfuegbar.contains(name));
    actions_.insert(name, a);
    return a;
}

void Morvalen_Main::baueMenue() {
    QMenuBar* bar = menuBar();
    // The two short helpers add an entry and a submenu. The order of the calls below is the order
    // on the screen, and the names are the keys that captions, enabling and commands use later.
    auto E = [this](QMenu* m, const char* n) { return eintrag(m, QString::fromLatin1(n)); };
    auto M = [this](QWidget* p, const char* n) { return menue(p, QString::fromLatin1(n)); };

    QMenu* datei = M(bar, "Men_Datei");
    E(datei, "Dat_Druckerein");
    datei->addSeparator();
    E(datei, "Men_Datei_DB_kompress");
    E(datei, "Men_Dat_Repair");
    datei->addSeparator();
    E(datei, "Men_Datei_Backup");
    E(datei, "Men_Datei_Restore");
    datei->addSeparator();
    E(datei, "Men_Datei_Export");
    datei->addSeparator();
    E(datei, "Men_Beenden");

    QMenu* horo = M(bar, "Men_Horoskope");
    QMenu* radix = M(horo, "Men_Radix");
    E(radix, "Men_Radix_best");
    E(radix, "Men_Radix_neu");
    horo->addSeparator();
    QMenu* solar = M(horo, "Men_Solar");
    E(solar, "Men_Solar_bestehend");
    QMenu* solarNeu = M(solar, "Men_Solar_neu");
    E(solarNeu, "Men_Solar_neu_Radix_sel");
    E(solarNeu, "Men_Solar_neu_Radix_best");
    E(solarNeu, "Men_Solar_neu_Combin_best");
    QMenu* transit = M(horo, "Men_Transit");
    E(transit, "Men_Transit_best");
    QMenu* transitNeu = M(transit, "Men_Transit_neu");
    E(transitNeu, "Men_Transit_neu_Radix_sel");
    E(transitNeu, "Men_Transit_neu_Radix_best");
    E(transitNeu, "Men_Transit_neu_Combin_best");
    QMenu* tra1 = M(horo, "Men_Tra1");
    E(tra1, "Men_Tra1_Radix_sel");
    E(tra1, "Men_Tra1_Radix_best");
    E(tra1, "Men_Tra1_Combin_best");
    QMenu* prog = M(horo, "Men_Prog");
    E(prog, "Men_Prog_best");
    QMenu* progNeu = M(prog, "Men_Prog_neu");
    E(progNeu, "Men_Prog_neu_sel");
    E(progNeu, "Men_Prog_neu_best");
    E(progNeu, "Men_Prog_neu_Combin_best");
    QMenu* prog1 = M(horo, "Men_Prog1");
    E(prog1, "Men_Prog1_sel");
    E(prog1, "Men_Prog1_best");
    E(prog1, "Men_Prog1_Combin_best");
    QMenu* dir = M(horo, "Men_Dir");
    E(dir, "Men_Dir_best");
    QMenu* dirNeu = M(dir, "Men_Dir_neu");
    E(dirNeu, "Men_Dir_neu_sel");
    E(dirNeu, "Men_Dir_neu_best");
    E(dirNeu, "Men_Dir_neu_Combin_best");
    QMenu* dir1 = M(horo, "Men_Dir1");
    E(dir1, "Men_Dir1_sel");
    E(dir1, "Men_Dir1_best");
    E(dir1, "Men_Dir1_Combin_best");
    horo->addSeparator();
    QMenu* combin = M(horo, "Men_Combin");
    E(combin, "Men_Combin_best");
    E(combin, "Men_Combin_neu");
    QMenu* komposit = M(horo, "Men_Komposit");
    E(komposit, "Men_Komposit_best");
    E(komposit, "Men_Komposit_neu");
    QMenu* synastrie = M(horo, "Men_Synastrie");
    E(synastrie, "Men_Synastrie_best");
    E(synastrie, "Men_Synastrie_neu");
    horo->addSeparator();
    QMenu* energie = M(horo, "Men_Energie");
    E(energie, "Men_Energie_sel");
    E(energie, "Men_Energie_best");
    E(energie, "Men_Energie_Combin_best");
    horo->addSeparator();
    QMenu* aktuell = M(horo, "Men_aktuell");
    E(aktuell, "Men_aktuell_ein");
    E(aktuell, "Men_aktuell_ani");
    E(horo, "Men_aktuell_zeitraum");

    QMenu* config = M(bar, "Men_Config");
    E(config, "Men_Conf_Horoskoparten");
    E(config, "Men_Orb");
    E(config, "Men_Gewichtung");
    E(config, "Men_Conf_Aspekte");
    config->addSeparator();
    E(config, "Men_Ein_Aktuell");
    config->addSeparator();
    E(config, "Men_Farben");
    E(config, "Men_Darstellungen");
    E(config, "Men_Grafikparameter");
    config->addSeparator();
    E(config, "Men_Visitenkarte");
    QAction* tb = E(config, "Men_Toolbar");
    tb->setCheckable(true);
    tb->setChecked(true);
    config->addSeparator();
    E(config, "Men_Common");

    QMenu* druck = M(bar, "Men_Druck");
    E(druck, "Men_Druck_Grafik");
    E(druck, "Men_Druck_Rh7");
    QMenu* druckTexte = M(druck, "Men_Druck_Texte");
    E(druckTexte, "Men_Druck_Texte_Interpr");
    druck->addSeparator();
    E(druck, "Men_Seriendruck");

    QMenu* extra = M(bar, "Men_Extra");
    E(extra, "Men_Extra_Rechnen");
    E(extra, "Men_Notiz");
    E(extra, "Men_Extra_OrteDB");
    E(extra, "Men_Extra_Zeitzonen");
    extra->addSeparator();
    E(extra, "Men_Extra_Korrektur");
    E(extra, "Men_Extra_Aspektfinder");
    // Hidden until sbrMain_PanelDblClick shows it.
    E(extra, "Men_Extra_Detail")->setVisible(false);
    // The full-screen view is enabled as designed once it exists; until then it waits.
    E(extra, "Men_Extra_Fullscreen")->setVisible(false);
    extra->addSeparator();
    E(extra, "Men_Extra_Halbsummen");
    E(extra, "Men_Extra_Rhythmus");
    E(extra, "Men_Extra_Mond");
    E(extra, "Men_Extra_Diagram");
    E(extra, "Men_Extra_Frucht");
    extra->addSeparator();
    E(extra, "Men_Extra_Geo");
    E(extra, "Men_Extra_Horizont");

    QMenu* texte = M(bar, "Men_Texte");
    E(texte, "Men_Texte_allgemein");
    E(texte, "Men_Texte_Interpr")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    E(texte, "Men_Texte_Interpr_Druck");

    // The empty, disabled spacer between "Texte" and "Hilfe".
    QAction* spacer = bar->addAction(QString());
    // The spacer has no row in either caption table, so its text stays empty in both languages.
    spacer->setObjectName(QStringLiteral("Men_Spacer"));
    spacer->setEnabled(false);
    actions_.insert(spacer->objectName(), spacer);

    QMenu* hilfe = M(bar, "Men_Hilfe");
    E(hilfe, "Men_Help_Contents");
    hilfe->addSeparator();
    E(hilfe, "Men_Hilfe_Info");

    // Designed captions: those of the very first run.
    for (const MenueText& t : Menuetexte())
        if (QAction* a = actions_.value(t.name)) a->setText(t.erstlauf);
    // These captions are the same in both languages. They are set here only, since Init_Language
    // goes through Menuetexte alone.
    for (const FesterText& t : Feste_Menuetexte())
        if (QAction* a = actions_.value(t.name)) a->setText(t.text);

    // The entry closes the window instead of ending the program, so it passes through closeEvent
    // and waits for long work just as the close box does.
    connect(action(QStringLiteral("Men_Beenden")), &QAction::triggered, this, &QWidget::close);
    connect(tb, &QAction::triggered, this, &Morvalen_Main::Men_Toolbar_Click);
    connect(action(QStringLiteral("Dat_Druckerein")), &QAction::triggered, this, &Morvalen_Main::Dat_Druckerein_Click);
    // False asks for the editor as well as for the file.
    connect(action(QStringLiteral("Men_Notiz")), &QAction::triggered, this, [this] { Notizblock(false); });
    connect(action(QStringLiteral("Men_Extra_Zeitzonen")), &QAction::triggered, this,
            &Morvalen_Main::Men_Extra_Zeitzonen_Click);
    connect(action(QStringLiteral("Men_Help_Contents")), &QAction::triggered, this, [] { Help::Show_Help_Contents(); });
    connect(action(QStringLiteral("Men_Hilfe_Info")), &QAction::triggered, this, &Morvalen_Main::Men_Hilfe_Info_Click);
    // The place list turns the hourglass on and off itself.
    connect(action(QStringLiteral("Men_Extra_OrteDB")), &QAction::triggered, this, [this] { fOrteList::Show(this); });
}

QToolButton* Morvalen_Main::knopf(const QString& name, int left, const QIcon& icon) {
    auto* b = new QToolButton(toolbar_);
    b->setObjectName(name);
    // The print button is wider than the others: 37 pixels against 33 at 15 twips per pixel.
    const int breite = name == QLatin1String("TB_Com_Print") ? 555 : 495;
    b->setGeometry(px(left, tpp_), 0, px(breite, tpp_), px(435, tpp_));
    b->setAutoRaise(true);
    if (!icon.isNull()) {
        b->setIcon(icon);
        b->setIconSize(QSize(px(330, tpp_), px(330, tpp_)));
    }
    // The same rule as for menu entries: a button without a working command waits for Befehl.
    b->setEnabled(kVerfuegbar.contains(name));
    buttons_.insert(name, b);
    return b;
}

void Morvalen_Main::baueToolbar() {
    // Names too long for the lists end in "…" there.
    history_ = new platform::Gekuerzte_Liste(toolbar_);
    history_->setObjectName(QStringLiteral("TB_Combo_History"));
    history_->setGeometry(px(60, tpp_), px(60, tpp_), px(2595, tpp_), px(315, tpp_));
    // Uses activated, which Qt emits for a choice by the user and not for setCurrentIndex.
    // Add_History can therefore put a new chart at the top without loading it a second time.
    connect(history_, qOverload<int>(&QComboBox::activated), this, &Morvalen_Main::TB_Combo_History_Click);

    const struct {
        const char* name;
        int left;
    } knoepfe[] = {{"TB_Com_Radix_neu", 2880}, {"TB_Com_Radix_best", 3360}, {"TB_Com_aktuell_ani", 3840},
                   {"TB_Com_Print", 4500},     {"TB_Com_Printserie", 5040}, {"TB_Com_Geo", 5760},
                   {"TB_Com_Mond", 6240},      {"TB_Com_Diagram", 6720},    {"TB_Com_RH7", 7200},
                   {"TB_Com_Halbsumme", 7680}, {"TB_Com_Rechnen", 8160},    {"TB_Com_Notes", 9240},
                   {"TB_Com_IntrText", 9720}};
    // The positions are twips from the left edge of the toolbar, so 2880 lies at pixel 192 with 15
    // twips per pixel. TB_Com_Rechnen gets a bold letter instead of a picture.
    for (const auto& k : knoepfe) {
        const QString name = QString::fromLatin1(k.name);
        const bool rechnen = name == QLatin1String("TB_Com_Rechnen");
        QToolButton* b = knopf(name, k.left, rechnen ? QIcon() : Toolbar_Symbol(name));
        if (rechnen) {
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            b->setText(QStringLiteral("R"));
            QFont f = b->font();
            f.setBold(true);
            f.setPointSizeF(f.pointSizeF() * 1.3);
            b->setFont(f);
        }
    }
    connect(button(QStringLiteral("TB_Com_Notes")), &QToolButton::clicked, this, [this] { Notizblock(false); });

    refHor_ = new platform::Gekuerzte_Liste(toolbar_);
    refHor_->setObjectName(QStringLiteral("TB_Combo_RefHor"));
    refHor_->setGeometry(px(10440, tpp_), px(60, tpp_), px(2475, tpp_), px(315, tpp_));
    connect(refHor_, qOverload<int>(&QComboBox::activated), this, &Morvalen_Main::TB_Combo_RefHor_Click);

    auto sprachlabel = [this](const char* name, const char* text, const char* tip, int left) {
        auto* l = new QLabel(QString::fromLatin1(text), toolbar_);
        l->setObjectName(QString::fromLatin1(name));
        l->setToolTip(QString::fromLatin1(tip));
        l->setGeometry(px(left, tpp_), px(120, tpp_), px(735, tpp_), px(255, tpp_));
        l->setCursor(Qt::PointingHandCursor);
        setzeSprachlabel(l, true);
        // Wide enough for the name in bold (the language in use), whatever the font.
        l->resize(std::max(l->width(), l->sizeHint().width()), l->height());
        l->installEventFilter(this);
        return l;
    };
    labDeutsch_ = sprachlabel("Lab_Lang_Deutsch", "Deutsch", "Sprache Deutsch", 13320);
    labEnglisch_ = sprachlabel("Lab_Lang_Englisch", "English", "Language English", 14160);
    // Kept as the left limit: Place_Language_Labels moves the label to the right with a wider
    // window but never to the left of this place.
    labEnglischDesignLeft_ = labEnglisch_->x();

    // Holds the controls from left to right. Ordne_Toolbar hides those that do not fit, and
    // Fuelle_Ueberlauf lists the hidden ones in this order. The overflow button is not in the
    // list, since its visibility follows from the others.
    toolbarTeile_ << history_;
    for (const auto& k : knoepfe) toolbarTeile_ << buttons_.value(QString::fromLatin1(k.name));
    toolbarTeile_ << refHor_ << labDeutsch_ << labEnglisch_;
    ueberlauf_ = new QToolButton(toolbar_);
    ueberlauf_->setObjectName(QStringLiteral("TB_Ueberlauf"));
    ueberlauf_->setText(QStringLiteral("»"));
    ueberlauf_->setAutoRaise(true);
    ueberlauf_->setPopupMode(QToolButton::InstantPopup);
    ueberlauf_->setGeometry(0, 0, px(330, tpp_), px(435, tpp_));
    ueberlaufMenue_ = new QMenu(ueberlauf_);
    ueberlauf_->setMenu(ueberlaufMenue_);
    connect(ueberlaufMenue_, &QMenu::aboutToShow, this, &Morvalen_Main::Fuelle_Ueberlauf);
    ueberlauf_->hide();
    ueberlauf_->setEnabled(false);
    buttons_.insert(ueberlauf_->objectName(), ueberlauf_);
}

// Hides what does not fit into the given width and offers it under the overflow button. If
// everything fits, the whole width counts. Otherwise the button's own width is taken off first, so
// that it covers no control. With 800 pixels at 15 twips per pixel the limit is 800 - 22 = 778:
// TB_Com_IntrText ends at 680 and stays, while the related list ends at 860 and moves into the
// menu.
void Morvalen_Main::Ordne_Toolbar(int breite) {
    const auto passt = [](const QWidget* w, int rand) { return w->geometry().right() < rand; };
    const bool alle =
        std::all_of(toolbarTeile_.begin(), toolbarTeile_.end(), [&](const QWidget* w) { return passt(w, breite); });
    const int rand = alle ? breite : breite - ueberlauf_->width();
    for (QWidget* w : toolbarTeile_) w->setVisible(passt(w, rand));
    ueberlauf_->move(breite - ueberlauf_->width(), 0);
    ueberlauf_->setVisible(!alle);
    ueberlauf_->setEnabled(!alle);
    // The button was placed over the right end of the toolbar, so it has to lie on top of its
    // siblings.
    ueberlauf_->raise();
}

void Morvalen_Main::Fuelle_Ueberlauf() {
    // The submenus of the lists made at the last showing go with their entries.
    qDeleteAll(ueberlaufMenue_->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly));
    ueberlaufMenue_->clear();
    const bool en = englisch();
    for (QWidget* w : toolbarTeile_) {
        // Asks isHidden, which tells what Ordne_Toolbar decided for this control. isVisible would
        // also be false for a control that fits while its parent is not on show.
        if (!w->isHidden()) continue;
        if (auto* b = qobject_cast<QToolButton*>(w)) {
            QAction* a = ueberlaufMenue_->addAction(b->icon(), b->toolTip());
            a->setEnabled(b->isEnabled());
            // The entry clicks the real button, so whatever is connected to the button runs, also
            // commands that Befehl registers later.
            connect(a, &QAction::triggered, b, &QToolButton::click);
        } else if (auto* liste = qobject_cast<QComboBox*>(w)) {
            // The list's entries, each chosen as in the list itself.
            QMenu* m = ueberlaufMenue_->addMenu(liste->toolTip());
            m->setEnabled(liste->count() > 0);
            for (int i = 0; i < liste->count(); ++i)
                connect(m->addAction(liste->itemText(i)), &QAction::triggered, liste, [liste, i] {
                    liste->setCurrentIndex(i);
                    // setCurrentIndex alone does not emit activated, so the signal is sent by
                    // hand; the click handlers of the lists hang on it.
                    emit liste->activated(i);
                });
        } else if (w == labDeutsch_ || w == labEnglisch_) {
            const bool deutsch = w == labDeutsch_;
            if (deutsch) ueberlaufMenue_->addSeparator();
            QAction* a = ueberlaufMenue_->addAction(static_cast<QLabel*>(w)->text());
            a->setCheckable(true);
            // The check mark stands on the language in use: the German entry is checked while en
            // is false, the English entry while en is true.
            a->setChecked(deutsch != en);
            connect(a, &QAction::triggered, this, [this, deutsch] { Lab_Lang_Click(deutsch ? 1.0f : 2.0f); });
        }
    }
}

void Morvalen_Main::baueStatusbar() {
    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("sbrMain"));
    status_->setSizeGripEnabled(false);
    panel1_ = new QLabel(status_);
    panel1_->setObjectName(QStringLiteral("sbrMain_Panel1"));
    status_->addWidget(panel1_, 1);
    // Both the bar and the label are watched, because a double click on the text reaches the label
    // first and one beside it reaches the bar.
    status_->installEventFilter(this);
    panel1_->installEventFilter(this);
    setStatusBar(status_);
}

// Bold marks the language in use; the underline stays on in both states and shows that the label
// can be clicked.
void Morvalen_Main::setzeSprachlabel(QLabel* label, bool bold) {
    QFont f = label->font();
    f.setBold(bold);
    f.setUnderline(true);
    label->setFont(f);
}

// Sets the English label at the right edge with a tenth of its width as margin, and the German one
// to its left with the same kind of gap. With a width of 1280 and labels of 49 pixels they start
// at 1226 and 1172. In a narrow window the English label stays at its designed place, even if that
// lies outside; Ordne_Toolbar then hides it.
void Morvalen_Main::Place_Language_Labels(int width) {
    int left = qRound(width - 1.1 * labEnglisch_->width());
    if (left < labEnglischDesignLeft_) left = labEnglischDesignLeft_;
    labEnglisch_->move(left, labEnglisch_->y());
    labDeutsch_->move(qRound(left - 1.1 * labDeutsch_->width()), labDeutsch_->y());
}

void Morvalen_Main::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The labels are moved first, because Ordne_Toolbar judges by their position whether they fit.
    Place_Language_Labels(width());
    Ordne_Toolbar(width());
}

// Serves the widgets that have no click signal of their own: a left release on a language label
// changes the language, a double click on the status bar reveals the hidden entries. Returning
// true ends the event there; everything else goes to the base class.
bool Morvalen_Main::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == labDeutsch_) {
            Lab_Lang_Click(1.0f);
            return true;
        }
        if (watched == labEnglisch_) {
            Lab_Lang_Click(2.0f);
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick && (watched == status_ || watched == panel1_)) {
        sbrMain_PanelDblClick();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Load step --------------------------------------------------------------------------------

namespace {

// Passes each message on after the start screen has gone (see Startbild_verbergen).
class Meldung_ohne_Startbild : public platform::MessageService {
public:
    // Puts itself in front of the current message service for as long as the object lives, but
    // only if there is a function to hide the start screen. Without one the service stays as it
    // was and show is never reached through it.
    explicit Meldung_ohne_Startbild(std::function<void()> verbergen)
        : verbergen_(std::move(verbergen)), weiter_(platform::messageService()) {
        if (verbergen_) platform::setMessageService(this);
    }
    // Restores the former service on each way out of MDIForm_Load, also on an early return.
    ~Meldung_ohne_Startbild() override {
        if (verbergen_) platform::setMessageService(weiter_);
    }
    int show(const std::string& text, const std::string& title, int style) override {
        verbergen_();
        // The former service is put back while the message is on show. Otherwise MsgBox would come
        // back to this object and call show again without end. Afterwards this object takes its
        // place again for the next message.
        platform::setMessageService(weiter_);
        const int antwort = platform::MsgBox(text, style, title);
        platform::setMessageService(this);
        return antwort;
    }

private:
    std::function<void()> verbergen_;
    platform::MessageService* weiter_;
};

}  // namespace

// Runs the start steps in a fixed order and returns false as soon as one fails or is declined.
// Once the databases have been opened, a failure closes them all before returning.
bool Morvalen_Main::MDIForm_Load() {
    const Meldung_ohne_Startbild meldungen(Startbild_verbergen);
    // A new trace file begins with every run's first trace line.
    COMMON::Close_Trace();
    const QString program = platform::Paths::programFolder();
    Lese_Anwendungseinstellungen(program);
    QString folder;
    if (!Bestimme_Datenordner(folder)) return false;
    // The lock is taken before the clean-up, the first copy and the opening below, which work on
    // the files in the folder. It is kept in a member so that it holds until MDIForm_Unload
    // releases it.
    sperre_ = Sperre_Datenordner(folder);
    if (!sperre_) return false;
    Raeume_Datenordner_auf(folder);
    trace(QStringLiteral("Checking databases in directory ") + folder);
    if (!Erstkopie(program, folder)) return false;
    Notizen_Ordner(program, folder);
    Lese_Programmordner_und_Objback(program);
    if (!Oeffne_Datenbanken(folder)) {
        db::closeAll();
        return false;
    }
    // A file that opens sound may still hold a damaged page that only a read meets (an index the
    // history reads): the repair is offered as for a file that does not open, and after it the
    // steps run once more.
    for (bool repariert = false;;) {
        // The whole block can run a second time after a repair, so its steps must bear repeating;
        // Fill_History, for one, empties the list before it fills it.
        try {
            Erzeuge_Objekte();
            if (!Migriere_Datenbanken()) {
                db::closeAll();
                return false;
            }
            trace(QStringLiteral("Read History"));
            Fill_History();
            Global::Init_Month_Strings();
            Druck_enabled(false);
            // The window may not have its final size yet, so the labels are placed by the width of
            // the screen. The next resize event places them by the width of the window.
            const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
            Place_Language_Labels(s ? s->geometry().width() : width());
            Init_Language();
            break;
        } catch (const db::DbError& e) {
            // A repair is offered only where the error text reports damage and the damaged
            // connection is known. Any other database error, and any error after a repair has been
            // made, is shown and ends the start.
            const QString verbindung = db::Meldet_Schaden(e.text()) ? db::Beschaedigte_Verbindung() : QString();
            if (repariert || verbindung.isEmpty()) {
                platform::MsgBox(QStringLiteral("Beim Start ist ein Datenbankfehler aufgetreten:\n%1\n\n"
                                                "A database error occurred at start-up:\n%1")
                                     .arg(e.text()),
                                 platform::vbOKOnly + platform::vbCritical, QStringLiteral("Morvalen"));
                db::closeAll();
                return false;
            }
            if (!Repariere_beim_Start(folder, db::handle(verbindung).databaseName(), e.text())) {
                db::closeAll();
                return false;
            }
            repariert = true;
        }
    }
    trace(QStringLiteral("End Morvalen_Main.MDIForm.Load"));
    // Only from here on does MDIForm_Unload do its work. After a failed start it returns at once,
    // so a history that was not read completely cannot replace the stored one.
    geladen_ = true;
    return true;
}

// ---- Language ---------------------------------------------------------------------------------

void Morvalen_Main::Init_Language() {
    // Sets every text of the main window for the stored language. It runs at the start and,
    // through Lab_Lang_Click, after each change.
    Help::Set_Help_File();
    const float sprache = Config_Parameter.PSingle(Par_Sprache);
    Qt_Sprache(sprache == 2.0f);
    Global::Fill_Month_Strings();
    // Exactly the language in use is marked, from the very first start on (German then).
    setzeSprachlabel(labDeutsch_, sprache != 2.0f);
    setzeSprachlabel(labEnglisch_, sprache == 2.0f);
    // Only on the very first run is the parameter 0. The first-run captions are shown and 1 is
    // stored, so the next run takes the German column. The local value stays 0, while englisch(),
    // used further down, already reads the stored 1 and gives German tool tips.
    if (sprache == 0.0f) {
        Config_Parameter.PSingle(Par_Sprache, 1.0f);
        for (const MenueText& t : Menuetexte())
            if (QAction* a = actions_.value(t.name)) a->setText(t.erstlauf);
    } else if (sprache == 2.0f) {
        for (const MenueText& t : Menuetexte())
            if (QAction* a = actions_.value(t.name)) a->setText(t.englisch);
        // The texts serve German only, so the whole menu is off in English; the German branch
        // turns it on again.
        action(QStringLiteral("Men_Texte"))->setEnabled(false);
    } else {
        for (const MenueText& t : Menuetexte())
            if (QAction* a = actions_.value(t.name)) a->setText(t.deutsch);
        action(QStringLiteral("Men_Texte"))->setEnabled(true);
    }
    const QString textKnopf = QStringLiteral("TB_Com_IntrText");
    // The text button needs three things: a chart that allows it, a registered command and a
    // language other than English. The same test stands in Druck_enabled, and the two must agree,
    // or the button would change its state with the order of the calls.
    setEnabledByName(textKnopf,
                     chartErlaubt_.contains(textKnopf) && befehle_.contains(textKnopf) && !nurDeutsch(textKnopf));

    const bool en = englisch();
    ueberlauf_->setToolTip(en ? QStringLiteral("More buttons") : QStringLiteral("Weitere Schaltflächen"));
    for (const Tooltip& t : Tooltips()) {
        const QString tip = en ? t.englisch : t.deutsch;
        // The buttons are looked up first; the two lists are no buttons and are found by their
        // names.
        if (QToolButton* b = buttons_.value(t.name))
            b->setToolTip(tip);
        else if (t.name == QLatin1String("TB_Combo_History"))
            history_->setToolTip(tip);
        else if (t.name == QLatin1String("TB_Combo_RefHor"))
            refHor_->setToolTip(tip);
    }

    const Rh7Texte rh7 = Rh7_Texte(englisch());
    rh7Meldung_ = rh7.meldung;
    rh7Titel_ = rh7.titel;
}

// Stores the language before anything on the screen changes, because each window reads the
// parameter again in its own Init_Language. If storing fails, the error is reported and all texts
// stay as they are.
void Morvalen_Main::Lab_Lang_Click(float sprache) {
    try {
        Config_Parameter.PSingle(Par_Sprache, sprache);
    } catch (const db::DbError& e) {
        Parameter_Fehler_melden(e.text(), QStringLiteral("Morvalen"));
        return;
    }
    setzeSprachlabel(labDeutsch_, sprache != 2.0f);
    setzeSprachlabel(labEnglisch_, sprache == 2.0f);

    // Every visible window sets its own texts; a window without Init_Language, or one whose
    // operation fails, is skipped.
    QList<QWidget*> fenster = QApplication::topLevelWidgets();
    // Windows inside the MDI area are not top-level widgets, so the first list lacks them. Both
    // the frame and the widget in it are added, since either may have the method.
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        fenster << sub;
        if (sub->widget()) fenster << sub->widget();
    }
    for (QWidget* w : fenster) {
        if (!w->isVisible() && w != this) continue;
        // The method is found only if it is a slot or marked Q_INVOKABLE and takes no arguments. A
        // window that declares it as an ordinary method would keep its old language without
        // notice.
        if (w->metaObject()->indexOfMethod("Init_Language()") < 0) continue;
        try {
            // The direct connection runs the method inside this call, so its exception reaches the
            // handler here and the loop goes on to the next window.
            QMetaObject::invokeMethod(w, "Init_Language", Qt::DirectConnection);
        } catch (...) {
        }
    }
}

// ---- Status text and enabling -------------------------------------------------------------------

void Morvalen_Main::Write_Infotext(const QString& text) { panel1_->setText(text); }

QString Morvalen_Main::Infotext() const { return panel1_->text(); }

// A menu entry and a button may be meant by the same call; a name that neither table knows is
// passed over.
void Morvalen_Main::setEnabledByName(const QString& name, bool enabled) {
    if (QAction* a = actions_.value(name)) a->setEnabled(enabled);
    if (QToolButton* b = buttons_.value(name)) b->setEnabled(enabled);
}

// Records in chartErlaubt_ what the current chart allows and then sets all grouped controls by it.
// A solar return ("SOL") gets group A and Men_Extra_Korrektur; a combin ("COM") gets groups A and
// B without it; a radix ("RAD") gets all three. With false nothing is allowed and every grouped
// control goes off.
void Morvalen_Main::Druck_enabled(bool enable) {
    chartErlaubt_.clear();
    if (enable) {
        for (const QString& n : kGruppeA) chartErlaubt_.insert(n);
        // Find_ID moves the shared kind object to the chart's kind; Name_kurz on the next line
        // reads the code from there, so the two calls belong together.
        Config_Horoskopart.Find_ID(Horoskop_akt.Typ_ID());
        const QString code = Config_Horoskopart.Name_kurz();
        if (code == QLatin1String("RAD") || code == QLatin1String("COM"))
            for (const QString& n : kGruppeB) chartErlaubt_.insert(n);
        static const QStringList korrektur = {QStringLiteral("SOL"), QStringLiteral("RAD"), QStringLiteral("TRA"),
                                              QStringLiteral("PRO"), QStringLiteral("DIR")};
        if (korrektur.contains(code)) chartErlaubt_.insert(QStringLiteral("Men_Extra_Korrektur"));
    }
    // A command that is not there yet would do nothing: its entry stays disabled.
    for (const QStringList* gruppe : {&kGruppeA, &kGruppeB, &kGruppeC})
        for (const QString& n : *gruppe)
            setEnabledByName(n, chartErlaubt_.contains(n) && befehle_.contains(n) && !nurDeutsch(n));
}

// Connects a command to the menu entry and the button of that name and enables them as far as
// chart and language permit. An empty function is accepted and does nothing when called. Each name
// should come once: a second call adds a second connection, and one click would then run both
// commands.
void Morvalen_Main::Befehl(const QString& name, std::function<void()> command) {
    auto run = [command] {
        if (command) command();
    };
    befehle_.insert(name);
    // Uses what Druck_enabled last recorded, so a command registered while a chart is already on
    // show is enabled at once and not only with the next chart.
    const bool an = (!inGruppe(name) || chartErlaubt_.contains(name)) && !nurDeutsch(name);
    if (QAction* a = actions_.value(name)) {
        connect(a, &QAction::triggered, this, run);
        a->setEnabled(an);
    }
    if (QToolButton* b = buttons_.value(name)) {
        connect(b, &QToolButton::clicked, this, run);
        b->setEnabled(an);
    }
}

// Replaces the functions that the two lists use to close and open the chart window. Either may be
// empty; the lists test each before the call.
void Morvalen_Main::Set_Grafik(std::function<void()> schliessen, std::function<void()> oeffnen) {
    grafikSchliessen_ = std::move(schliessen);
    grafikOeffnen_ = std::move(oeffnen);
}

// ---- History and related horoscopes --------------------------------------------------------

void Morvalen_Main::Fill_History() {
    // While this is not 1, TB_Combo_History_Click ignores every choice, so the list can be rebuilt
    // without loading a chart.
    History_bereit = 0;
    history_->clear();
    QSqlQuery q(db::handle(db::DB_Horoskop));
    // Nummer gives the order in which Speichere_History_und_Temp wrote the entries, newest first.
    // The chart's id travels with each entry as its data, and the text is for display.
    if (!q.exec(QStringLiteral("SELECT Nummer, Text, Person_ID FROM History ORDER BY Nummer")))
        throw db::DbError(db::Meldung(q.lastError()));
    while (q.next()) history_->addItem(q.value(1).toString(), QVariant::fromValue<qlonglong>(q.value(2).toLongLong()));
    History_bereit = 1;
}

// Puts a chart at the top of the history, updates the related charts and remembers the last radix
// or combin.
void Morvalen_Main::Add_History(const QString& text, long id) {
    history_->insertItem(0, text, QVariant::fromValue<qlonglong>(id));
    History_bereit = 0;
    history_->setCurrentIndex(0);
    // The search begins after the new entry, so it finds the older entry of the same chart. One
    // removal is enough, because each call leaves a chart in the list only once.
    for (int i = 1; i < history_->count(); ++i) {
        if (history_->itemData(i).toLongLong() == id) {
            history_->removeItem(i);
            break;
        }
    }
    // Keeps at most 19 entries: with 19 in the list a new chart makes 20 and the last one goes. A
    // chart that was already listed leaves the count at 19, since its old entry has just been
    // removed, and nothing is dropped.
    if (history_->count() >= 20) history_->removeItem(history_->count() - 1);
    History_bereit = 1;
    Add_Referenz(id);
    clHoroskop& akt = Horoskop_akt;
    // Only the chart that is loaded now can become the base for "&Selbes Radix", because its kind
    // is read from Horoskop_akt and not from the id passed in. Other kinds leave the last radix
    // unchanged.
    if (id == akt.id() && Config_Horoskopart.Find_ID(akt.Typ_ID()) == 1) {
        const QString code = Config_Horoskopart.Name_kurz();
        if (code == QLatin1String("RAD") || code == QLatin1String("COM")) {
            Letztes_Radix_ID = id;
            Letztes_Radix_Text = text;
        }
    }
}

namespace {

// Removes an entry of a toolbar list. Where it was the entry shown, the box shows none: the entry
// after it would read as the chart on show.
void entferne_Eintrag(QComboBox* box, int index) {
    // Asked before the removal, since removing an entry shifts the current index.
    const bool gezeigt = box->currentIndex() == index;
    box->removeItem(index);
    if (gezeigt) box->setCurrentIndex(-1);
}

}  // namespace

void Morvalen_Main::Remove_History(long id) {
    // The former value is put back instead of 1, so a call made while the list is blocked does not
    // open it too early.
    const int alt = History_bereit;
    History_bereit = 0;
    for (int i = 0; i < history_->count(); ++i) {
        if (history_->itemData(i).toLongLong() == id) {
            entferne_Eintrag(history_, i);
            break;
        }
    }
    History_bereit = alt;
}

void Morvalen_Main::Nach_Wiederherstellung() {
    // The open windows show data from before the restoration, so they are closed before the lists
    // are compared with the restored database. The related list belongs to the chart that was on
    // show and is emptied whole.
    mdi_->closeAllSubWindows();
    Nur_gehaltene_Horoskope();
    RefHor_bereit = 0;
    refHor_->clear();
    RefHor_bereit = 1;
}

void Morvalen_Main::Nur_gehaltene_Horoskope() {
    // An entry stays where the database holds its chart under the name it shows: a number the
    // restored pair gives another chart (a backup of another computer) must not open that one.
    QSqlQuery q(db::handle(db::DB_Horoskop));
    q.prepare(QStringLiteral("SELECT Name FROM Person WHERE id = ?"));
    const auto gehalten = [&q](qlonglong id, const QString& text) {
        q.addBindValue(id);
        // A failed query counts like a missing chart: the entry is dropped, as nothing shows that
        // its number still means the same chart.
        if (!q.exec() || !q.next()) return false;
        const QString name = q.value(0).toString();
        q.finish();
        // An entry shows either the bare name or a prefix ending in a colon and a blank. For a
        // chart stored as "Test" both "Test" and "RAD: Test" stay, while "RAD: Test2" goes.
        return text == name || text.endsWith(QStringLiteral(": ") + name);
    };
    const auto nur_gehaltene = [&gehalten](QComboBox* box, int& bereit) {
        const int vorher = bereit;
        bereit = 0;
        // Runs from the end, because a removal moves up the entries behind it and a forward loop
        // would skip one.
        for (int i = box->count() - 1; i >= 0; --i)
            if (!gehalten(box->itemData(i).toLongLong(), box->itemText(i))) entferne_Eintrag(box, i);
        bereit = vorher;
    };
    nur_gehaltene(history_, History_bereit);
    nur_gehaltene(refHor_, RefHor_bereit);
    // The remembered base chart is checked by the same test as the lists. Its id 0 stands for no
    // chart.
    if (Letztes_Radix_ID != 0 && !gehalten(Letztes_Radix_ID, Letztes_Radix_Text)) {
        Letztes_Radix_ID = 0;
        Letztes_Radix_Text.clear();
    }
}

// Fills the second list with the charts linked to the given one, each shown as its kind's code and
// its name. An empty result leaves the list empty.
void Morvalen_Main::Add_Referenz(long id) {
    RefHor_bereit = 0;
    refHor_->clear();
    // First the charts this one refers to, then those that refer to it; each group by kind.
    const struct {
        const char* eigen;
        const char* anderer;
    } richtungen[] = {{"Person_from", "Person_to"}, {"Person_to", "Person_from"}};
    for (const auto& r : richtungen) {
        QSqlQuery q(db::handle(db::DB_Horoskop));
        // The same query serves both directions with the two columns exchanged. In the first pass
        // the id is sought in Person_from and the charts in Person_to are listed; in the second
        // pass it is the other way round. Column names cannot be bound as values, so they are
        // inserted from the fixed table above, while the id is bound.
        q.prepare(QStringLiteral("SELECT p.id, p.Name, d.Name_kurz FROM Person_Ref r "
                                 "JOIN Person p ON p.id = r.%1 "
                                 "JOIN C_Horoskop_Arten_Def d ON d.id = p.Typ_ID "
                                 "WHERE r.%2 = ? ORDER BY p.Typ_ID, r.id")
                      .arg(QString::fromLatin1(r.anderer), QString::fromLatin1(r.eigen)));
        q.addBindValue(static_cast<qlonglong>(id));
        if (!q.exec()) throw db::DbError(db::Meldung(q.lastError()));
        while (q.next())
            refHor_->addItem(q.value(2).toString() + QStringLiteral(": ") + q.value(1).toString(),
                             QVariant::fromValue<qlonglong>(q.value(0).toLongLong()));
    }
    // The first entry added to an empty box becomes its current one; -1 takes that back, so no
    // related chart reads as the one on show.
    refHor_->setCurrentIndex(-1);
    RefHor_bereit = 1;
}

void Morvalen_Main::TB_Combo_History_Click(int index) {
    if (History_bereit != 1 || index < 0) return;
    const long id = static_cast<long>(history_->itemData(index).toLongLong());
    // The chart window is closed before the load overwrites Horoskop_akt, which is shared by the
    // whole program.
    if (grafikSchliessen_) grafikSchliessen_();
    clHoroskop& akt = Horoskop_akt;
    akt.Load_Horoskop(id);
    // No valid id after loading means that the chart is not in the database any more; its entry is
    // removed and no window opens.
    if (akt.id() <= 0) {
        Remove_History(id);
        return;
    }
    if (Config_Horoskopart.Find_ID(akt.Typ_ID()) != 1) return;
    const QString code = Config_Horoskopart.Name_kurz();
    if (code == QLatin1String("RAD") || code == QLatin1String("COM")) {
        // Stores the bare name, whereas Add_History stores the text of the list.
        // Nur_gehaltene_Horoskope accepts both forms.
        Letztes_Radix_ID = akt.id();
        Letztes_Radix_Text = akt.Name();
    }
    if (grafikOeffnen_) grafikOeffnen_();
}

void Morvalen_Main::TB_Combo_RefHor_Click(int index) {
    // Works like the history list, except that it leaves Letztes_Radix_ID alone and keeps the
    // entry of a chart that could not be loaded.
    if (RefHor_bereit != 1 || index < 0) return;
    const long id = static_cast<long>(refHor_->itemData(index).toLongLong());
    if (grafikSchliessen_) grafikSchliessen_();
    clHoroskop& akt = Horoskop_akt;
    akt.Load_Horoskop(id);
    // A chart deleted meanwhile opens nothing.
    if (akt.id() > 0 && grafikOeffnen_) grafikOeffnen_();
}

// ---- Toolbar, status bar, notes, printer, help, about ----------------------------------------

void Morvalen_Main::Men_Toolbar_Click() {
    QAction* a = action(QStringLiteral("Men_Toolbar"));
    // The check mark has already flipped when the entry is triggered: it shows the new state.
    if (!a->isChecked()) {
        toolbar_->hide();
        toolbar_->setFixedHeight(0);
    } else {
        toolbar_->show();
        // The height follows the history list: at 15 twips per pixel 21 + 11 = 32 pixels. The
        // fixed height of 0 set on hiding has to be replaced here, or the toolbar would come back
        // without any.
        toolbar_->setFixedHeight(history_->height() + px(160, tpp_));
    }
}

// Only makes the entries visible; whether they can be used still depends on their commands and the
// chart. Nothing here hides them again.
void Morvalen_Main::sbrMain_PanelDblClick() {
    action(QStringLiteral("Men_Extra_Detail"))->setVisible(true);
    action(QStringLiteral("Men_Extra_Fullscreen"))->setVisible(true);
    action(QStringLiteral("Men_Extra_Halbsummen"))->setVisible(true);
}

// Returns the path of the current chart's notes file, creating the file if needed, or an empty
// string if the chart is unsaved or the file cannot be created. With CreateFileOnly no editor is
// opened and the message about an unsaved chart is left out, but a failure to create the file is
// still reported.
QString Morvalen_Main::Notizblock(bool CreateFileOnly) {
    // The folder from the settings comes first; the default one serves only where none is set.
    const QString folder = Notizen_Verzeichnis.isEmpty() ? platform::Paths::notesFolder() : Notizen_Verzeichnis;
    clHoroskop& akt = Horoskop_akt;
    // The editor opens the file as it is on disk: the notes typed in the tool panel go there first.
    if (!CreateFileOnly)
        if (entry::fTools* werkzeuge = entry::fTools::instance()) werkzeuge->Sichern();
    const notiz::Anlage anlage = notiz::Anlegen(folder, akt.id(), akt.Name());
    const bool en = englisch();
    if (anlage.ergebnis == notiz::Anlage::Ungespeichert) {
        // The tool panel says it in its notes box; the command says it when asked.
        if (!CreateFileOnly)
            platform::MsgBox(notiz::Ungespeichert_Text(en), platform::vbOKOnly + platform::vbInformation,
                             en ? QStringLiteral("Notes") : QStringLiteral("Notizblock"));
        return QString();
    }
    const QString path = anlage.path;
    const QString datei = DBService2::Notizdateiname(akt.id());
    const QString titel = en ? QStringLiteral("Application error") : QStringLiteral("Anwendungsfehler");
    if (anlage.ergebnis == notiz::Anlage::Fehler) {
        platform::MsgBox(en ? QStringLiteral("The notes file %1 cannot be created in the folder %2.\nReason: %3")
                                  .arg(datei, folder, anlage.grund)
                            : QStringLiteral("Die Notizdatei %1 kann im Ordner %2 nicht angelegt werden.\nGrund: %3")
                                  .arg(datei, folder, anlage.grund),
                         platform::vbOKOnly, titel);
        return QString();
    }
    // The note itself is there: the user can open it with an editor of his own.
    const auto keinEditor = [en, datei, folder, titel] {
        platform::MsgBox(en ? QStringLiteral("No text editor was found to open the notes file %1.\nThe notes are "
                                             "kept in the folder %2.")
                                  .arg(datei, folder)
                            : QStringLiteral("Es wurde kein Texteditor gefunden, der die Notizdatei %1 öffnet.\nDie "
                                             "Notizen liegen im Ordner %2.")
                                  .arg(datei, folder),
                         platform::vbOKOnly, titel);
    };
    // The message is used in two ways: called here if Oeffne_Datei returns false, and handed over
    // for Oeffne_Datei to call itself. It holds copies of its texts, so it does not depend on the
    // variables of this call. The path is returned in either case, because the file exists.
    if (!CreateFileOnly && !Oeffne_Datei(path, keinEditor)) keinEditor();
    return path;
}

void Morvalen_Main::Dat_Druckerein_Click() {
    // The print dialog serves as the set-up: it also works where no printer is installed (the
    // page set-up dialog refuses the PDF printer), and its options page holds paper and
    // orientation. Nothing is printed here: its OK only keeps the choice.
    QPrintDialog dlg(&Programm_Drucker(), this);
    dlg.setObjectName(QStringLiteral("CommonDialog1"));
    dlg.setWindowTitle(englisch() ? QStringLiteral("Printer setup") : QStringLiteral("Drucker einrichten"));
    dlg.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // The button that accepts the dialog is made to read "OK", as nothing is printed by it. The
    // box is searched for and may be absent; the dialog then keeps its own buttons.
    if (auto* knoepfe = dlg.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = knoepfe->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
    dlg.exec();
}

void Morvalen_Main::Men_Extra_Zeitzonen_Click() {
    // The keyword is given in the current language, matching the help file that Init_Language
    // selects.
    Help::Show_Help_Keyword(englisch() ? QStringLiteral("Timezones") : QStringLiteral("Zeitzonen"));
}

void Morvalen_Main::Men_Hilfe_Info_Click() {
    Info info(this);
    info.exec();
}

// ---- Shutdown ----------------------------------------------------------------------------------

void Morvalen_Main::closeEvent(QCloseEvent* event) {
    // A long work (the maintenance of the database files, a search, the aspect finder, a time
    // graphic, a print) ends first, or is cancelled in its window: the databases it reads stay
    // open under it. The window closes after it.
    if (fortschritt::Laeuft() || platform::Eingabesperre::Haelt()) {
        event->ignore();
        // Several attempts to close during one long work leave a single request behind, so the
        // window is closed once when the work ends.
        if (!schliessenWartet_) {
            schliessenWartet_ = true;
            QPointer<Morvalen_Main> selbst(this);
            platform::Eingabesperre::Nach_Ende([selbst] {
                // The window may be gone by the time the work ends; the guarded pointer is then
                // null and nothing happens.
                if (!selbst) return;
                QMetaObject::invokeMethod(
                    selbst,
                    [selbst] {
                        selbst->schliessenWartet_ = false;
                        // Closing is queued and so runs from the event loop, after the code that
                        // reported the end of the work has returned. The flag is reset first,
                        // because the new attempt may meet another long work and has to be able to
                        // wait again.
                        selbst->close();
                    },
                    Qt::QueuedConnection);
            });
        }
        return;
    }
    // The windows in the area go first, while the databases they may read are still open;
    // MDIForm_Unload closes those next.
    mdi_->closeAllSubWindows();
    MDIForm_Unload();
    event->accept();
}

void Morvalen_Main::Beenden_ohne_Datenbanken() {
    // The shutdown's writes (history, temporary charts) would go to that database: left out.
    entladen_ = true;
    // Closed here already; the flag set above makes MDIForm_Unload return at once when close
    // reaches it, so nothing tries to use the closed connections.
    db::closeAll();
    close();
    // The program's event loop ends with code 1; the window driven without one (tests) is closed
    // and that is all, so that no later loop of the process returns at once.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(1);
}

// Does its work at most once, and only after a complete start. Beenden_ohne_Datenbanken uses the
// same flag to skip it altogether.
void Morvalen_Main::MDIForm_Unload() {
    if (!geladen_ || entladen_) return;
    entladen_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    db::close(db::DB_Orte);
    // Nothing more is written to a damaged file until it is repaired: its history and temporary
    // charts wait for the next run.
    if (!db::Beschaedigt(db::DB_Horoskop)) Speichere_History_und_Temp();
    // This database has to stay open until the history and the temporary charts have been dealt
    // with above.
    db::close(db::DB_Horoskop);
    db::close(db::DB_Ephe);
    Help::Close();
    // The lock is released last, after the databases are closed, so another start cannot take the
    // folder while its files are still in use here.
    sperre_.reset();
    QApplication::restoreOverrideCursor();
}

// Does two separate jobs, each in its own transaction: it writes the history list and deletes the
// temporary charts. If the first fails, a message is shown and the second still runs.
void Morvalen_Main::Speichere_History_und_Temp() {
    const QSqlDatabase horos = db::handle(db::DB_Horoskop);
    const QString titel = QStringLiteral("Morvalen");
    const bool en = englisch();

    // The history list, without temporary entries, in one transaction: a failure keeps the
    // history of the last run.
    {
        db::Transaction t(horos);
        QSqlQuery q(horos);
        // From here on ok carries the result: after the first failure the remaining steps are
        // skipped, the commit included.
        bool ok = t.ok() && q.exec(QStringLiteral("DELETE FROM History"));
        if (ok) ok = q.prepare(QStringLiteral("INSERT INTO History (Nummer, Text, Person_ID) VALUES (?, ?, ?)"));
        for (int i = 0; ok && i < history_->count(); ++i) {
            const QString text = history_->itemText(i);
            // Charts marked this way are in general deleted below, so an entry for one would lead
            // nowhere at the next start.
            if (text.left(4) == QLatin1String("Tmp:")) continue;
            // The number comes from the place in the list, so skipped entries leave gaps: with a
            // temporary chart at the top the next two get 2 and 3. Fill_History only sorts by it,
            // so gaps do no harm.
            q.addBindValue(i + 1);
            q.addBindValue(text);
            q.addBindValue(history_->itemData(i).toLongLong());
            ok = q.exec();
        }
        if (ok) ok = t.commit();
        if (!ok)
            platform::MsgBox(
                (en ? QStringLiteral("The list of the last horoscopes could not be saved.\n%1")
                    : QStringLiteral("Die Liste der letzten Horoskope konnte nicht gespeichert werden.\n%1"))
                    .arg(db::Meldung(q.lastError())),
                platform::vbOKOnly + platform::vbExclamation, titel);
    }

    // The temporary horoscopes (folder 9999) with their rows. A temporary chart that a saved
    // chart refers to, directly or through other such charts, would leave that chart without its
    // base: it moves to folder 1 instead.
    {
        db::Transaction t(horos);
        QSqlQuery q(horos);
        // Starts with the temporary charts that a saved chart refers to and follows their
        // references to further temporary ones. If saved chart A refers to temporary B and B to
        // temporary C, the first part finds B and the second finds C, and both move to folder 1.
        // UNION drops repeated rows, so charts that refer to each other in a ring do not keep it
        // running.
        bool ok =
            t.ok() &&
            q.exec(QStringLiteral("WITH RECURSIVE halten(id) AS ("
                                  " SELECT r.Person_to FROM Person_Ref r"
                                  "  JOIN Person von ON von.id = r.Person_from JOIN Person zu ON zu.id = r.Person_to"
                                  "  WHERE von.Ordner_ID <> 9999 AND zu.Ordner_ID = 9999"
                                  " UNION"
                                  " SELECT r.Person_to FROM Person_Ref r JOIN halten h ON r.Person_from = h.id"
                                  "  JOIN Person zu ON zu.id = r.Person_to WHERE zu.Ordner_ID = 9999)"
                                  " UPDATE Person SET Ordner_ID = 1 WHERE id IN (SELECT id FROM halten)"));
        // The order matters: every statement finds its charts through folder 9999 in Person, so
        // Person is emptied last. Deleted first, it would leave the rows in the other tables with
        // no way to find them.
        static const char* const zeilen[] = {
            "DELETE FROM Person_Ref WHERE Person_from IN (%1)", "DELETE FROM Planet WHERE Person_ID IN (%1)",
            "DELETE FROM \"Häuser\" WHERE Person_ID IN (%1)",   "DELETE FROM Energie_Beziehung WHERE Person_ID IN (%1)",
            "DELETE FROM Verteilung WHERE Person_ID IN (%1)",   "DELETE FROM \"Suchwörter\" WHERE Person_ID IN (%1)",
            "DELETE FROM Aspekt WHERE Person_ID IN (%1)",       "DELETE FROM Person WHERE id IN (%1)"};
        const QString auswahl = QStringLiteral("SELECT id FROM Person WHERE Ordner_ID = 9999");
        // Has to run after the update above, which has taken the charts still needed out of folder
        // 9999. The table names with umlauts are the reason for reading the statements as UTF-8.
        for (const char* z : zeilen) {
            if (!ok) break;
            ok = q.exec(QString::fromUtf8(z).arg(auswahl));
        }
        // The notes typed for a temporary chart stay in the notes folder under their own name, as
        // a deleted chart's do: they are the user's text.
        if (ok) ok = t.commit();
        if (!ok) {
            platform::MsgBox((en ? QStringLiteral("The temporary horoscopes could not be deleted; they stay until "
                                                  "Morvalen ends the next time.\n%1")
                                 : QStringLiteral("Die temporären Horoskope konnten nicht gelöscht werden; sie bleiben "
                                                  "bis zum nächsten Beenden.\n%1"))
                                 .arg(db::Meldung(q.lastError())),
                             platform::vbOKOnly + platform::vbExclamation, titel);
        }
    }
}

}  // namespace morvalen::shell
